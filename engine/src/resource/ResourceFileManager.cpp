#include "vela/ResourceFileManager.h"

#include "vela/ResourceGroupManager.h"
#include "vela/StreamSerialiser.h"
#include "vela/StringUtil.h"

#include <algorithm>

namespace Vela
{
namespace
{

constexpr uint16_t kVersion = 1;

uint32_t chunkId()
{
    static const uint32_t id = StreamSerialiser::makeIdentifier("CRFM");
    return id;
}

// The base name of a file as the map keeps it: after the last slash, backslashes counting as slashes.
TVelaName baseName(String path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    const size_t slash = path.find_last_of('/');
    return TVelaName(slash == String::npos ? path : path.substr(slash + 1));
}

// Whether a resource name passes the prefix filter: one non-empty prefix equals the start of the name in
// path form, in lower case.
bool passes(const TVelaName& resource, const StringVector* prefixes)
{
    if (!prefixes)
        return true;
    String path = resource.toString();
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path.back() != '/')
        path += '/';
    StringUtil::toLowerCase(path);
    for (const String& prefix : *prefixes)
        if (!prefix.empty() && prefix.size() <= path.size() && path.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

} // namespace

ResourceFileManager::ResourceFileManager()
{
    ResourceGroupManager::getSingleton()._registerScriptLoader(this);
}

ResourceFileManager::~ResourceFileManager()
{
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_unregisterScriptLoader(this);
}

const StringVector& ResourceFileManager::getScriptPatterns() const
{
    static const StringVector patterns{"*.rfm"};
    return patterns;
}

void ResourceFileManager::parseScript(DataStreamPtr& stream)
{
    plat::CriticalSectionGuard guard(lock);
    StreamSerialiser serialiser(stream);
    if (!serialiser.readChunkBegin(chunkId(), kVersion))
        return;
    uint32_t typeCount = 0;
    serialiser.readData(&typeCount, sizeof typeCount, 1);
    for (uint32_t t = 0; t < typeCount && !serialiser.eof(); ++t)
    {
        String typeName;
        serialiser.read(&typeName);
        auto& resources = types[TVelaName(typeName)];
        uint32_t resourceCount = 0;
        serialiser.readData(&resourceCount, sizeof resourceCount, 1);
        for (uint32_t r = 0; r < resourceCount && !serialiser.eof(); ++r)
        {
            String resourceName;
            serialiser.read(&resourceName);
            ResInfo& info = resources[TVelaName(resourceName)];
            uint32_t fileCount = 0;
            serialiser.readData(&fileCount, sizeof fileCount, 1);
            for (uint32_t f = 0; f < fileCount && !serialiser.eof(); ++f)
            {
                String file;
                serialiser.read(&file);
                info.files.insert(baseName(file));
            }
        }
    }
    serialiser.readChunkEnd(chunkId());
}

const ResourceFileManager::FileSet& ResourceFileManager::getResourceFiles(const TVelaName& resourceType,
                                                                          const TVelaName& resourceName)
{
    static const FileSet none;
    plat::CriticalSectionGuard guard(lock);
    auto type = types.find(resourceType);
    if (type == types.end())
        return none;
    auto resource = type->second.find(resourceName);
    return resource == type->second.end() ? none : resource->second.files;
}

void ResourceFileManager::setResourceFiles(const TVelaName& resourceType, const TVelaName& resourceName,
                                           const TVelaName& name, const FileSet& files)
{
    plat::CriticalSectionGuard guard(lock);
    ResInfo& info = types[resourceType][resourceName];
    info.name = name;
    info.files = files;
}

void ResourceFileManager::saveResourceFiles(DataStreamPtr& stream, const StringVector* prefixes)
{
    plat::CriticalSectionGuard guard(lock);
    StreamSerialiser serialiser(stream);
    serialiser.writeChunkBegin(chunkId(), kVersion);
    const uint32_t typeCount = uint32_t(types.size());
    serialiser.writeData(&typeCount, sizeof typeCount, 1);
    for (const auto& type : types)
    {
        const String typeName = type.first.toString();
        serialiser.write(&typeName);
        uint32_t passing = 0;
        for (const auto& resource : type.second)
            passing += passes(resource.first, prefixes);
        serialiser.writeData(&passing, sizeof passing, 1);
        for (const auto& resource : type.second)
        {
            if (!passes(resource.first, prefixes))
                continue;
            const String resourceName = resource.first.toString();
            serialiser.write(&resourceName);
            const uint32_t fileCount = uint32_t(resource.second.files.size());
            serialiser.writeData(&fileCount, sizeof fileCount, 1);
            for (const TVelaName& file : resource.second.files)
            {
                const String fileName = file.toString();
                serialiser.write(&fileName);
            }
        }
    }
    serialiser.writeChunkEnd(chunkId());
}

} // namespace Vela
