#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/Bone.h"

#include "vela/BasicProperties.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/Skeleton.h"
#include "vela/Stream.h"
#include "vela/StructProperty.h"

#include <memory>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Bone, "Bone", Node);

Bone::Bone(uint16_t handle, Skeleton* creator) : handle(handle), creator(creator) {}

Bone::Bone(const TVelaName& name, uint16_t handle, Skeleton* creator) : Node(name), handle(handle), creator(creator) {}

Bone* Bone::createChild(uint16_t childHandle, const Vector3& translate, const Quaternion& rotate)
{
    Bone* child = creator->createBone(childHandle);
    child->translate(translate);
    child->rotate(rotate);
    addChild(child);
    return child;
}

Node* Bone::createChildImpl(const TVelaName& childName)
{
    return creator->createBone(childName);
}

Node* Bone::createChildImpl()
{
    return creator->createBone();
}

void Bone::setManuallyControlled(bool manually)
{
    manuallyControlled = manually;
    if (creator)
        creator->_notifyManualBoneStateChange(this);
}

void Bone::setBindingPose()
{
    setInitialState();
    bindDerivedInversePosition = -_getDerivedPosition();
    bindDerivedInverseScale = Vector3::UNIT_SCALE / _getDerivedScale();
    bindDerivedInverseOrientation = _getDerivedOrientation().Inverse();
}

void Bone::_getOffsetTransform(Matrix4& m) const
{
    const Vector3 scale = _getDerivedScale() * bindDerivedInverseScale;
    const Quaternion rotate = _getDerivedOrientation() * bindDerivedInverseOrientation;
    const Vector3 translate = _getDerivedPosition() + rotate * (scale * bindDerivedInversePosition);
    m.makeTransform(translate, scale, rotate);
}

void Bone::needUpdate(bool forceParentUpdate)
{
    Node::needUpdate(forceParentUpdate);
    if (manuallyControlled && creator)
        creator->_notifyManualBonesDirty();
}

bool Bone::save(Stream& stream)
{
    if (!Node::save(stream))
        return false;
    stream.getSerialiser().writeData(&handle, 2, 1);
    return true;
}

bool Bone::load(Stream& stream, Linker* linker)
{
    if (!loadNodeRecord(stream, linker))
        return false;
    stream.getSerialiser().readData(&handle, 2, 1);
    return true;
}

VelaObject* BoneFactory::createObject(const TVelaName& objectName)
{
    return objectName.isEmpty() ? new Bone() : new Bone(objectName, 0, nullptr);
}

struct BoneFields : Bone
{
    static void registerAll()
    {
        const TVelaName cls("Bone");
        auto set = std::make_unique<PropertySet>(cls);
        set->addProperty(new Vector3Property(VELA_FIELD_OFFSET(BoneFields, bindDerivedInverseScale), 0,
                                             TVelaName("BindDerivedInverseScale"), cls));
        set->addProperty(new QuaternionProperty(VELA_FIELD_OFFSET(BoneFields, bindDerivedInverseOrientation), 0,
                                                TVelaName("BindDerivedInverseOrientation"), cls));
        set->addProperty(new Vector3Property(VELA_FIELD_OFFSET(BoneFields, bindDerivedInversePosition), 0,
                                             TVelaName("BindDerivedInversePosition"), cls));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void Bone::registerProperties()
{
    BoneFields::registerAll();
}

void Bone::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("Bone"));
}

} // namespace Vela
