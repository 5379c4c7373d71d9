// Nodes of the scene graph that carry movable objects: objects by name, world bounds of the objects and the
// subtree, the search for visible objects into the render queue, bounding-box display, scene-graph membership,
// a fixed yaw axis, pointing at a direction or a point, and tracking of another node.
#pragma once

#include "vela/AxisAlignedBox.h"
#include "vela/MovableObject.h"
#include "vela/Node.h"

#include <map>

namespace Vela
{

class Camera;
class RenderQueue;
class SceneManager;
class VisibleObjectsBoundsInfo;
class WireBoundingBox;

class SceneNode : public Node
{
    VELA_DECLARE_CLASS()

public:
    using ObjectMap = std::map<TVelaName, MovableObject*>;
    using ObjectIterator = MapIterator<ObjectMap>;

    explicit SceneNode(SceneManager* creator);
    SceneNode(SceneManager* creator, const TVelaName& name);
    // Tells every attached object it is detached; deletes the wire bounding box.
    ~SceneNode() override;

    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;
    bool addToStream(Stream& stream, uint8_t flag) override;
    bool linkReferences(Stream& stream, Linker* linker) override;

    void yaw(const Radian& angle, TransformSpace space = TS_LOCAL) override;
    void _update(bool updateChildren, bool parentHasChanged) override;

    virtual void setInSceneGraph(bool inGraph);
    // Throws InvalidParametersException when the object hangs elsewhere already.
    virtual void attachObject(MovableObject* obj);
    virtual uint16_t numAttachedObjects() const { return uint16_t(objects.size()); }
    virtual MovableObject* getAttachedObject(const TVelaName& name) const;
    virtual MovableObject* getAttachedObject(uint16_t index) const;
    virtual MovableObject* detachObject(const TVelaName& name);
    // Tells the object it is detached even when it was not attached here.
    virtual void detachObject(MovableObject* obj);
    virtual MovableObject* detachObject(uint16_t index);
    virtual void detachAllObjects();
    virtual bool isInSceneGraph() const { return inSceneGraph; }
    virtual void _notifyRootNode() { inSceneGraph = true; }
    virtual void _updateBounds();
    virtual void _findVisibleObjects(Camera* cam, RenderQueue* queue, VisibleObjectsBoundsInfo* visibleBounds,
                                     bool includeChildren = true, bool displayNodes = false,
                                     bool onlyShadowCasters = false);
    virtual const AxisAlignedBox& _getWorldAABB() const { return worldAABB; }
    virtual ObjectIterator getAttachedObjectIterator() { return ObjectIterator(objects); }
    const ObjectMap& getAttachedObjects() const { return objects; }
    virtual void removeAndDestroyChild(uint16_t index);
    virtual void removeAndDestroyChild(const TVelaName& name);
    virtual void removeAndDestroyAllChildren();
    virtual void showBoundingBox(bool show) { showBoundingBoxFlag = show; }
    virtual void _addBoundingBoxToQueue(RenderQueue* queue);
    virtual bool getShowBoundingBox() const { return showBoundingBoxFlag; }
    virtual SceneNode* createChildSceneNode(const TVelaName& name, const Vector3& translate = Vector3::ZERO,
                                            const Quaternion& rotate = Quaternion::IDENTITY);
    virtual SceneNode* createChildSceneNode(const Vector3& translate = Vector3::ZERO,
                                            const Quaternion& rotate = Quaternion::IDENTITY);
    virtual void findLights(LightList& destList, Real radius) const;
    virtual void setFixedYawAxis(bool useFixed, const Vector3& fixedAxis = Vector3::UNIT_Y);
    virtual void setDirection(const Vector3& vec, TransformSpace relativeTo = TS_LOCAL,
                              const Vector3& localDirectionVector = Vector3::NEGATIVE_UNIT_Z);
    virtual void setDirection(Real x, Real y, Real z, TransformSpace relativeTo = TS_LOCAL,
                              const Vector3& localDirectionVector = Vector3::NEGATIVE_UNIT_Z);
    virtual void lookAt(const Vector3& targetPoint, TransformSpace relativeTo,
                        const Vector3& localDirectionVector = Vector3::NEGATIVE_UNIT_Z);
    virtual void setAutoTracking(bool enabled, SceneNode* target = nullptr,
                                 const Vector3& localDirectionVector = Vector3::NEGATIVE_UNIT_Z,
                                 const Vector3& offset = Vector3::ZERO);
    virtual SceneNode* getAutoTrackTarget() const { return autoTrackTarget; }
    virtual const Vector3& getAutoTrackOffset() const { return autoTrackOffset; }
    virtual const Vector3& getAutoTrackLocalDirection() const { return autoTrackLocalDirection; }
    virtual void setVisible(bool visible, bool cascade = true);
    virtual void flipVisibility(bool cascade = true);
    virtual DebugRenderable* getDebugRenderable();
    using Node::getDebugRenderable;

    void _autoTrack();
    void setPickingOwner(MovableObject* owner);
    void _addSubtreeToRenderQueue(RenderQueue* queue, Camera* cam);

    SceneManager* getCreator() const { return creator; }
    bool isYawFixed() const { return yawFixed; }
    const Vector3& getFixedYawAxis() const { return yawFixedAxis; }

    static void registerProperties();
    static void unregisterProperties();

protected:
    void setParent(Node* parent) override;
    void _updateFromParent() const override;
    Node* createChildImpl(const TVelaName& name) override;
    Node* createChildImpl() override;
    void destroyChild(SceneNode* child);

    ObjectMap objects;
    WireBoundingBox* wireBoundingBox = nullptr;
    bool showBoundingBoxFlag = false;
    SceneManager* creator;
    AxisAlignedBox worldAABB;
    bool yawFixed = false;
    Vector3 yawFixedAxis{0, 0, 0};
    SceneNode* autoTrackTarget = nullptr;
    Vector3 autoTrackOffset{0, 0, 0};
    Vector3 autoTrackLocalDirection{0, 0, 0};
    bool inSceneGraph = false;
};

// Makes named scene nodes without a creator, and loads scene nodes through a stream's scene manager.
class SceneNodeFactory : public ObjectFactory
{
public:
    VelaObject* createObject(const TVelaName& objectName) override;
    VelaObject* createInstance(Stream& stream) override;
};

} // namespace Vela
