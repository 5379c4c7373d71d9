// The base of everything that hangs on a scene node: its place in the graph, its visibility (flag, rendering
// distance, per-camera veto, visibility mask), its render queue group, query and visibility flags, world
// bounds, light list, listener, user value and picking owner.
#pragma once

#include "vela/Any.h"
#include "vela/AxisAlignedBox.h"
#include "vela/MovableObjectFactory.h"
#include "vela/Renderable.h"
#include "vela/Resource.h"
#include "vela/ShadowCaster.h"
#include "vela/Sphere.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <map>

namespace Vela
{

class Camera;
class Light;
class MovableObjectFactory;
class Node;
class RenderQueue;
class SceneManager;
class SceneNode;

// A value attached to an object by user code.
class UserDefinedObject
{
public:
    virtual ~UserDefinedObject() = default;
};

class MovableObject : public VelaObject, public ShadowCaster
{
    VELA_DECLARE_CLASS()

public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void objectDestroyed(MovableObject*) {}
        virtual void objectAttached(MovableObject*) {}
        virtual void objectDetached(MovableObject*) {}
        virtual void objectMoved(MovableObject*) {}
        // False vetoes rendering for this camera.
        virtual bool objectRendering(const MovableObject*, const Camera*) { return true; }
        // Null: the object's own list.
        virtual const LightList* objectQueryLights(const MovableObject*) { return nullptr; }
    };

    MovableObject();
    explicit MovableObject(const TVelaName& name);
    // Tells the listener, then detaches from the parent.
    ~MovableObject() override;

    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;

    virtual void _notifyFade(Real, Real, Real, bool) {}
    virtual void setFadeAlpha(Real) {}
    virtual void destroySelf() { delete this; }
    virtual void detachFromParent();
    virtual void setPickingOwner(MovableObject* owner) { pickingOwner = owner; }
    virtual MovableObject* getPickingOwner() const { return pickingOwner; }
    virtual void _notifyCreator(MovableObjectFactory* factory) { creator = factory; }
    virtual MovableObjectFactory* _getCreator() const { return creator; }
    virtual void _notifyManager(SceneManager* manager) { this->manager = manager; }
    virtual SceneManager* _getManager() const { return manager; }
    virtual const TVelaName& getMovableType() const = 0;
    virtual Node* getParentNode() const { return parentNode; }
    // For a tag point parent, the parent entity's scene node.
    virtual SceneNode* getParentSceneNode() const;
    virtual void _notifyAttached(Node* parent, bool isTagPoint = false);
    virtual bool isAttached() const { return parentNode != nullptr; }
    virtual bool isInScene() const;
    virtual void _notifyMoved();
    virtual void _notifyCurrentCamera(Camera* cam);
    virtual const AxisAlignedBox& getBoundingBox() const = 0;
    virtual Real getBoundingRadius() const = 0;
    virtual const Sphere& getWorldBoundingSphere(bool derive = false) const;
    virtual void _updateRenderQueue(RenderQueue* queue) = 0;
    virtual void setVisible(bool visible) { this->visible = visible; }
    virtual bool getVisible() const { return visible; }
    virtual bool isVisible() const;
    virtual void setRenderingDistance(Real dist)
    {
        upperDistance = dist;
        squaredUpperDistance = dist * dist;
    }
    virtual Real getRenderingDistance() const { return upperDistance; }
    virtual void setUserObject(UserDefinedObject* obj) { userAny = Any(obj); }
    // Null when empty; InvalidParametersException when the value is of another type.
    virtual UserDefinedObject* getUserObject() const;
    virtual void setUserAny(const Any& any) { userAny = any; }
    virtual const Any& getUserAny() const { return userAny; }
    virtual void setRenderQueueGroup(uint8_t queueID);
    virtual uint8_t getRenderQueueGroup() const { return renderQueueID; }
    virtual const Matrix4& _getParentNodeFullTransform() const;
    virtual void setQueryFlags(uint32_t flags) { queryFlags = flags; }
    virtual void addQueryFlags(uint32_t flags) { queryFlags |= flags; }
    virtual void removeQueryFlags(uint32_t flags) { queryFlags &= ~flags; }
    virtual uint32_t getQueryFlags() const { return queryFlags; }
    virtual void setVisibilityFlags(uint32_t flags) { visibilityFlags = flags; }
    virtual void addVisibilityFlags(uint32_t flags) { visibilityFlags |= flags; }
    virtual void removeVisibilityFlags(uint32_t flags) { visibilityFlags &= ~flags; }
    virtual uint32_t getVisibilityFlags() const { return visibilityFlags; }
    virtual void setListener(Listener* l) { listener = l; }
    virtual Listener* getListener() const { return listener; }
    virtual const LightList& queryLights() const;
    virtual uint32_t getTypeFlags() const;
    virtual ResourcePtr getBaseResource() const { return ResourcePtr(); }

    // ShadowCaster.
    bool getCastShadows() const override { return castShadows; }
    const AxisAlignedBox& getWorldBoundingBox(bool derive = false) const override;
    const AxisAlignedBox& getLightCapBounds() const override;
    const AxisAlignedBox& getDarkCapBounds(const Light& light, Real extrusionDistance) const override;
    ShadowRenderableListIterator getShadowVolumeRenderableIterator(int shadowTechnique, const Light* light,
                                                                   HardwareIndexBufferSharedPtr* indexBuffer,
                                                                   bool extrudeVertices, Real extrusionDist,
                                                                   unsigned long flags = 0) override;
    Real getPointExtrusionDistance(const Light* light) const override;

    void setCastShadows(bool on) { castShadows = on; }
    bool isParentTagPoint() const { return parentIsTagPoint; }
    bool isBeyondFarDistance() const { return beyondFarDistance; }
    bool isRenderingDisabled() const { return renderingDisabled; }
    bool isRenderQueueGroupSet() const { return renderQueueIDSet; }

    // The name's text followed by "Unique", numbered by a process-wide counter from 0.
    static TVelaName makeUniqueName(const TVelaName& name);

    static void registerProperties();
    static void unregisterProperties();

protected:
    MovableObjectFactory* creator = nullptr;
    SceneManager* manager = nullptr;
    Node* parentNode = nullptr;
    bool parentIsTagPoint = false;
    bool visible = true;
    Real upperDistance = 0;
    Real squaredUpperDistance = 0;
    bool beyondFarDistance = false;
    Any userAny;
    uint8_t renderQueueID = 55;
    bool renderQueueIDSet = false;
    uint32_t queryFlags = 0xFFFFFFFF;
    uint32_t visibilityFlags = 0xFFFFFFFF;
    mutable AxisAlignedBox worldAABB;
    mutable Sphere worldBoundingSphere;
    mutable AxisAlignedBox worldDarkCapBounds;
    bool castShadows = false;
    bool renderingDisabled = false;
    Listener* listener = nullptr;
    mutable LightList lightList;
    mutable uint32_t lightListUpdated = 0;
    MovableObject* pickingOwner;
};

// Makes and destroys the movable objects of one type for scene managers.

} // namespace Vela
