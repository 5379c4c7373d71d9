// Which files each resource of each resource type refers to, read from resource file maps ("*.rfm") that the
// resource groups hand over at start-up, so that those files can be found or fetched before the resource
// loads. It can also write such a map.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/DataStream.h"
#include "vela/ScriptLoader.h"
#include "vela/Singleton.h"
#include "vela/String.h"
#include "vela/VelaName.h"

#include "plat/sync.h"

#include <map>
#include <set>

namespace Vela
{

class ResourceFileManager : public Singleton<ResourceFileManager>,
                            public ScriptLoader,
                            public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_RESOURCE>>
{
public:
    using FileSet = std::set<TVelaName>;

    struct ResInfo
    {
        TVelaName name;
        FileSet files;
    };

    // Registers with the resource group manager as the loader of "*.rfm".
    ResourceFileManager();
    ~ResourceFileManager() override;

    const StringVector& getScriptPatterns() const override;
    // Merges a map file into the map; file names keep only their base name.
    void parseScript(DataStreamPtr& stream) override;
    float getLoadingOrder() const override { return 0.0f; }

    // The files of a resource, or a shared empty set when the type or the resource is unknown. The reference
    // must not be kept across a later change of the same entry.
    const FileSet& getResourceFiles(const TVelaName& resourceType, const TVelaName& resourceName);
    void setResourceFiles(const TVelaName& resourceType, const TVelaName& resourceName, const TVelaName& name,
                          const FileSet& files);
    // Writes the whole map, or only the resources whose path starts with one of the prefixes (given in lower
    // case with slashes).
    void saveResourceFiles(DataStreamPtr& stream, const StringVector* prefixes = nullptr);

private:
    std::map<TVelaName, std::map<TVelaName, ResInfo>> types;
    plat::CriticalSection lock{4000};
};

} // namespace Vela
