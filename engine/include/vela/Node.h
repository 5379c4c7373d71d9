// The transform hierarchy: a node's local position, orientation and scale relative to its parent, its world
// ("derived") values brought up to date on demand, children kept by name, and the dirty flags through which a
// change anywhere reaches the root so that one pass from the root touches only what changed. A change asked for
// while the node or an ancestor is inside its update is queued and replayed before the next pass.
#pragma once

#include "vela/ListIterator.h"
#include "vela/Matrix3.h"
#include "vela/Matrix4.h"
#include "vela/ObjectFactory.h"
#include "vela/Quaternion.h"
#include "vela/Vector3.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Vela
{

class Camera;
class StreamSerialiser;

class Node : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    enum TransformSpace : int32_t
    {
        TS_LOCAL = 0,
        TS_PARENT = 1,
        TS_WORLD = 2
    };

    using ChildNodeMap = std::map<TVelaName, Node*>;
    using ChildNodeIterator = MapIterator<ChildNodeMap>;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void nodeUpdated(const Node*) {}
        virtual void nodeDestroyed(const Node*) {}
        virtual void nodeAttached(const Node*) {}
        virtual void nodeDetached(const Node*) {}
    };

    // The axes a node can show; defined with the debug drawing.
    class DebugRenderable;

    // Unnamed nodes are called "Unnamed_" and the next value of a process-wide counter starting at 1.
    Node();
    explicit Node(const TVelaName& name);
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Reflection: any property written through it dirties the node.
    void onPropertyChanged(Property* property) override;
    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;
    bool addToStream(Stream& stream, uint8_t flag) override;
    bool linkReferences(Stream& stream, Linker* linker) override;

    virtual Node* getParent() const { return parent; }

    virtual const Quaternion& getOrientation() const { return orientation; }
    virtual void setOrientation(Real w, Real x, Real y, Real z);
    virtual void setOrientation(const Quaternion& q);
    // Degrees about X, Y and Z, applied as yaw, then pitch, then roll.
    virtual void setEulerRotation(const Vector3& degrees);
    virtual Vector3 getEulerRotation() const;
    virtual void resetOrientation();

    virtual void setPosition(Real x, Real y, Real z);
    virtual void setPosition(const Vector3& pos);
    virtual const Vector3& getPosition() const { return position; }

    virtual void setScale(Real x, Real y, Real z);
    virtual void setScale(const Vector3& s);
    virtual const Vector3& getScale() const { return scaleValue; }

    virtual void setInheritOrientation(bool inherit);
    virtual bool getInheritOrientation() const { return inheritOrientation; }
    virtual void setInheritScale(bool inherit);
    virtual bool getInheritScale() const { return inheritScale; }

    // Multiplies the local scale component by component.
    virtual void scale(Real x, Real y, Real z);
    virtual void scale(const Vector3& s);

    virtual void translate(const Matrix3& axes, Real x, Real y, Real z, TransformSpace space = TS_PARENT);
    virtual void translate(const Matrix3& axes, const Vector3& move, TransformSpace space = TS_PARENT);
    virtual void translate(Real x, Real y, Real z, TransformSpace space = TS_PARENT);
    virtual void translate(const Vector3& d, TransformSpace space = TS_PARENT);

    virtual void roll(const Radian& angle, TransformSpace space = TS_LOCAL);
    virtual void pitch(const Radian& angle, TransformSpace space = TS_LOCAL);
    virtual void yaw(const Radian& angle, TransformSpace space = TS_LOCAL);
    // The quaternion is not normalised.
    virtual void rotate(const Quaternion& q, TransformSpace space = TS_LOCAL);
    virtual void rotate(const Vector3& axis, const Radian& angle, TransformSpace space = TS_LOCAL);

    // Columns: the orientation rotating the three unit axes.
    virtual Matrix3 getLocalAxes() const;

    virtual Node* createChild(const TVelaName& name, const Vector3& translate = Vector3::ZERO,
                              const Quaternion& rotate = Quaternion::IDENTITY);
    virtual Node* createChild(const Vector3& translate = Vector3::ZERO,
                              const Quaternion& rotate = Quaternion::IDENTITY);

    // Throws InvalidParametersException when the child already has a parent. A name already used by another
    // child is refused the same way, so that no child names a parent that does not list it.
    virtual void addChild(Node* child);
    virtual uint16_t numChildren() const { return uint16_t(children.size()); }
    // Throws ItemIdentityException for an unknown name.
    virtual Node* getChild(const TVelaName& name) const;
    // Null at or beyond the count.
    virtual Node* getChild(uint16_t index) const;
    virtual ChildNodeIterator getChildIterator() { return ChildNodeIterator(children); }
    virtual ChildNodeIterator getChildIterator() const
    {
        return ChildNodeIterator(const_cast<ChildNodeMap&>(children));
    }

    virtual Node* removeChild(const TVelaName& name);
    // Only unlinks a node that this node lists under its name; answers the argument in every case.
    virtual Node* removeChild(Node* child);
    // Throws InvalidParametersException at or beyond the count.
    virtual Node* removeChild(uint16_t index);
    // Refused (InvalidStateException) inside the node's own update.
    virtual void removeAllChildren();

    virtual const Quaternion& _getDerivedOrientation() const;
    virtual const Vector3& _getDerivedPosition() const;
    virtual const Vector3& _getDerivedScale() const;
    virtual void _setDerivedPosition(const Vector3& pos);
    virtual void _setDerivedScale(const Vector3& s);
    virtual void _setDerivedOrientation(const Quaternion& q);

    virtual const Matrix4& _getFullTransform() const;
    virtual void _update(bool updateChildren, bool parentHasChanged);

    virtual void setListener(Listener* l) { listener = l; }
    virtual Listener* getListener() const { return listener; }

    virtual void setInitialState();
    virtual void resetToInitialState();
    virtual const Vector3& getInitialPosition() const { return initialPosition; }
    virtual const Quaternion& getInitialOrientation() const { return initialOrientation; }
    virtual const Vector3& getInitialScale() const { return initialScale; }

    virtual void needUpdate(bool forceParentUpdate = false);
    // Made on first request and owned by the node.
    virtual DebugRenderable* getDebugRenderable(Real scaling);
    virtual void requestUpdate(Node* child, bool forceParentUpdate = false);
    // Refused (InvalidStateException) inside the node's own update.
    virtual void cancelUpdate(Node* child);

    // The node's own updating flag, or an ancestor's.
    bool isUpdating() const;
    Real getSquaredViewDepth(const Camera* cam) const;

    static void queueNeedUpdate(Node* n);
    static void processQueuedUpdates();
    // The queued-updates list, for tests and diagnostics.
    static const std::vector<Node*>& getQueuedUpdates();

    bool isQueuedForUpdate() const { return queuedForUpdate; }
    bool isParentNotified() const { return parentNotified; }
    bool getNeedParentUpdate() const { return needParentUpdate; }
    bool getNeedChildUpdate() const { return needChildUpdate; }
    const std::set<Node*>& getChildrenToUpdate() const { return childrenToUpdate; }

    // The class's property table, registered by the engine root at start-up.
    static void registerProperties();
    static void unregisterProperties();

protected:
    // Called by the hierarchy operations only.
    virtual void setParent(Node* newParent);
    virtual void _updateFromParent() const;
    // Derives the world values from the parent's (or copies the local ones), marks the cached transform stale,
    // clears the need-parent-update flag and tells the listener.
    virtual void updateFromParentImpl() const;
    virtual Node* createChildImpl(const TVelaName& name);
    virtual Node* createChildImpl();

    // Loading fills this node's part; a failed base record fails the whole load.
    bool loadNodeRecord(Stream& stream, Linker* linker);
    // Consumes the child count and ids stored by load and adds the children found.
    bool linkChildren(Stream& stream, class LinkReader& ids);

    Node* parent = nullptr;
    ChildNodeMap children;
    std::set<Node*> childrenToUpdate;
    mutable bool needParentUpdate = false;
    bool needChildUpdate = false;
    bool parentNotified = false;
    bool queuedForUpdate = false;
    bool updating = false;

    Quaternion orientation;
    Vector3 position{0, 0, 0};
    Vector3 scaleValue{1, 1, 1};
    bool inheritOrientation = true;
    bool inheritScale = true;

    mutable Quaternion derivedOrientation;
    mutable Vector3 derivedPosition{0, 0, 0};
    mutable Vector3 derivedScale{1, 1, 1};

    Vector3 initialPosition{0, 0, 0};
    Quaternion initialOrientation;
    Vector3 initialScale{1, 1, 1};

    mutable Matrix4 cachedTransform;
    mutable bool cachedTransformOutOfDate = true;

    Listener* listener = nullptr;
    DebugRenderable* debug = nullptr;

private:
    static TVelaName nextUnnamed();
};

// Makes named nodes, and unnamed ones that load from an object stream.
class NodeFactory : public ObjectFactory
{
public:
    VelaObject* createObject(const TVelaName& objectName) override;
};

// Reads a count and that many object ids into the linker, count first; answers the count.
uint32_t readIdList(StreamSerialiser& s, Linker* linker);

// A cursor over the ids a load stored in a linker, consumed in order; 0 once exhausted.
class LinkReader
{
public:
    explicit LinkReader(Linker* linker, size_t start = 0);
    uint32_t next();
    size_t position() const { return cursor; }

private:
    Linker* linker;
    size_t cursor;
};

} // namespace Vela
