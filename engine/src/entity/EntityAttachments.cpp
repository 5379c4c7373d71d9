// Objects on an entity's bones, and skeleton instances shared between entities.
#include "vela/Bone.h"
#include "vela/Entity.h"
#include "vela/Exception.h"
#include "vela/SkeletonInstance.h"
#include "vela/TagPoint.h"

namespace Vela
{

void freeBoneMatrices(Matrix4* block);
Matrix4* newBoneMatrices(size_t count);

TagPoint* Entity::attachObjectToBone(const TVelaName& boneName, MovableObject* object,
                                     const Quaternion& offsetOrientation, const Vector3& offsetPosition)
{
    if (meshLodIndex > 0 && mesh->isLodManual())
        if (Entity* lod = getCurrentLodEntity(); lod != this)
            return lod->attachObjectToBone(boneName, object, offsetOrientation, offsetPosition);
    if (childObjectList && childObjectList->count(object->getName()))
        raise(Exception::ERR_DUPLICATE_ITEM,
              "An object with the name " + object->getName().toString() + " already attached." + nameTag(),
              "Entity::attachObjectToBone", 1318);
    if (object->isAttached())
        raise(Exception::ERR_INVALIDPARAMS, "Object already attached to a sceneNode or a Bone." + nameTag(),
              "Entity::attachObjectToBone", 1323);
    if (!skeletonInstance)
        raise(Exception::ERR_INVALIDPARAMS, "This entity's mesh has no skeleton to attach object to." + nameTag(),
              "Entity::attachObjectToBone", 1328);
    const SkeletonPtr& skeleton = skeletonInstance->getSkeleton();
    if (!skeleton->hasBone(boneName))
        raise(Exception::ERR_INVALIDPARAMS, "Cannot locate bone named " + boneName.toString() + nameTag(),
              "Entity::attachObjectToBone", 1334);
    Bone* bone = skeleton->getBone(boneName);
    TagPoint* tagPoint = skeletonInstance->createTagPointOnBone(bone, offsetOrientation, offsetPosition);
    tagPoint->setParentEntity(this);
    tagPoint->setChildObject(object);
    (*childObjectList)[object->getName()] = object;
    object->_notifyAttached(tagPoint, true);
    tagPoint->_update(true, true);
    bone->addChild(tagPoint);
    if (parentNode)
        parentNode->needUpdate();
    for (EntityListener* l : listeners)
        l->objectAttached(this, object, tagPoint);
    return tagPoint;
}

MovableObject* Entity::detachObjectFromBone(const TVelaName& objectName)
{
    if (meshLodIndex > 0 && mesh->isLodManual())
        if (Entity* lod = getCurrentLodEntity(); lod != this)
            return lod->detachObjectFromBone(objectName);
    auto it = childObjectList ? childObjectList->find(objectName) : ChildObjectList::iterator();
    if (!childObjectList || it == childObjectList->end())
        raise(Exception::ERR_ITEM_NOT_FOUND, "No child object entry found named " + objectName.toString() + nameTag(),
              "Entity::detachObjectFromBone", 1383);
    MovableObject* object = it->second;
    for (EntityListener* l : listeners)
        l->objectDetached(this, object);
    if (skeletonInstance && object->isParentTagPoint())
        skeletonInstance->freeTagPoint(static_cast<TagPoint*>(object->getParentNode()));
    object->_notifyAttached(nullptr, false);
    childObjectList->erase(it);
    if (parentNode)
        parentNode->needUpdate();
    return object;
}

void Entity::detachObjectFromBone(MovableObject* object)
{
    if (!childObjectList)
        return;
    for (auto it = childObjectList->begin(); it != childObjectList->end(); ++it)
    {
        if (it->second != object)
            continue;
        if (skeletonInstance && object->isParentTagPoint())
            skeletonInstance->freeTagPoint(static_cast<TagPoint*>(object->getParentNode()));
        object->_notifyAttached(nullptr, false);
        childObjectList->erase(it);
        if (parentNode)
            parentNode->needUpdate();
        return;
    }
}

void Entity::releaseAttachedObjects()
{
    if (!childObjectList)
        return;
    for (auto& entry : *childObjectList)
    {
        MovableObject* object = entry.second;
        if (skeletonInstance && object->isParentTagPoint())
            skeletonInstance->freeTagPoint(static_cast<TagPoint*>(object->getParentNode()));
        object->_notifyAttached(nullptr, false);
    }
    childObjectList->clear();
}

void Entity::detachAllObjectsFromBone()
{
    if (!childObjectList)
        return;
    releaseAttachedObjects();
    if (parentNode)
        parentNode->needUpdate();
}

Entity::ChildObjectListIterator Entity::getAttachedObjectIterator()
{
    if (!childObjectList)
        childObjectList = ChildObjectListPtr(new ChildObjectList);
    return ChildObjectListIterator(*childObjectList);
}

void Entity::shareSkeletonWith(Entity* entity)
{
    shareSkeletonWithImpl(entity, false);
}

void Entity::shareSkeletonWithImpl(Entity* entity, bool strict)
{
    const int line = strict ? 2144 : 2094;
    if (strict && !skeletonInstance)
        raise(Exception::ERR_RT_ASSERTION_FAILED, "This entity has no skeleton." + nameTag(),
              "Entity::shareSkeletonWith", 2150);
    if (entity->mesh->getSkeleton() != mesh->getSkeleton())
        raise(Exception::ERR_RT_ASSERTION_FAILED, "The supplied entity has a different skeleton." + nameTag(),
              "Entity::shareSkeletonWith", line);
    if (sharedSkeletonEntities)
    {
        if (entity->sharedSkeletonEntities)
            raise(Exception::ERR_RT_ASSERTION_FAILED,
                  "Both entities already shares their SkeletonInstances! At least one of the instances must not "
                  "share it's instance." +
                      nameTag(),
                  "Entity::shareSkeletonWith", strict ? 2157 : 2101);
        entity->shareSkeletonWithImpl(this, true);
        return;
    }
    deleteOwnSkeletonState();
    skeletonInstance = entity->skeletonInstance;
    numBoneMatrices = entity->numBoneMatrices;
    boneMatrices = entity->boneMatrices;
    animationState = entity->animationState;
    frameBonesLastUpdated = entity->frameBonesLastUpdated;
    if (!entity->sharedSkeletonEntities)
    {
        entity->sharedSkeletonEntities = new EntitySet();
        entity->sharedSkeletonEntities->insert(entity);
    }
    sharedSkeletonEntities = entity->sharedSkeletonEntities;
    sharedSkeletonEntities->insert(this);
    childObjectList = entity->childObjectList;
}

void Entity::newOwnSkeletonState()
{
    skeletonInstance = new SkeletonInstance(mesh->getSkeleton());
    animationState = new AnimationStateSet();
    mesh->_initAnimationState(animationState);
    frameBonesLastUpdated = new unsigned long(0xFFFFFFFF);
    numBoneMatrices = skeletonInstance->getNumBones();
    boneMatrices = newBoneMatrices(numBoneMatrices);
}

void Entity::stopSharingSkeletonInstance()
{
    if (!sharedSkeletonEntities)
        raise(Exception::ERR_RT_ASSERTION_FAILED, "This entity is not sharing it's skeletoninstance." + nameTag(),
              "Entity::shareSkeletonWith", 2196);
    if (sharedSkeletonEntities->size() == 1)
        delete sharedSkeletonEntities;
    else
    {
        EntitySet* set = sharedSkeletonEntities;
        set->erase(this);
        sharedSkeletonEntities = nullptr;
        newOwnSkeletonState();
        if (set->size() == 1)
            (*set->begin())->stopSharingSkeletonInstance();
    }
    sharedSkeletonEntities = nullptr;
}

} // namespace Vela
