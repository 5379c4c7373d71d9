// The manager of skeletons, loaded by name.
#pragma once

#include "vela/ResourceManager.h"
#include "vela/Singleton.h"

namespace Vela
{

class Skeleton;

class SkeletonManager : public ResourceManager, public Singleton<SkeletonManager>
{
public:
    // Registers under "Skeleton" with the resource group manager when one exists.
    SkeletonManager();
    ~SkeletonManager() override;

    using Singleton<SkeletonManager>::getSingleton;
    using Singleton<SkeletonManager>::getSingletonPtr;

    // Made or found, then loaded.
    SharedPtr<Skeleton> loadSkeleton(const TVelaName& name);
    SharedPtr<Skeleton> getSkeleton(const TVelaName& name);

protected:
    Resource* createImpl(const TVelaName& name, ResourceHandle handle, bool isManual, ManualResourceLoader* loader,
                         const NameValuePairList* params) override;
};

} // namespace Vela
