#include "vela/SkeletonManager.h"

#include "vela/ResourceGroupManager.h"
#include "vela/Skeleton.h"

#include <new>

namespace Vela
{

SkeletonManager::SkeletonManager()
{
    loadingOrder = 300.0f;
    resourceType = TVelaName("Skeleton");
    createMissing = true;
    removeOnUnload = true;
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_registerResourceManager(resourceType, this);
}

SkeletonManager::~SkeletonManager()
{
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_unregisterResourceManager(resourceType);
    removeAll();
}

Resource* SkeletonManager::createImpl(const TVelaName& name, ResourceHandle handle, bool isManual,
                                      ManualResourceLoader* loader, const NameValuePairList*)
{
    return new Skeleton(this, name, handle, isManual, loader);
}

SharedPtr<Skeleton> SkeletonManager::loadSkeleton(const TVelaName& name)
{
    return staticPointerCast<Skeleton>(load(name));
}

SharedPtr<Skeleton> SkeletonManager::getSkeleton(const TVelaName& name)
{
    return staticPointerCast<Skeleton>(getByName(name));
}

} // namespace Vela
