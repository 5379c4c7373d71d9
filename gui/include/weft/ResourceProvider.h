// Turns a file name and a resource group into the file's bytes, and lists a group's file names; every data
// file of the GUI is read through the system's provider.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Weft
{

// A block of bytes the container owns.
class RawDataContainer
{
public:
    RawDataContainer() = default;
    RawDataContainer(const RawDataContainer&) = delete;
    RawDataContainer& operator=(const RawDataContainer&) = delete;
    ~RawDataContainer() { release(); }

    const uint8_t* getDataPtr() const { return d_data; }
    uint8_t* getDataPtr() { return d_data; }
    size_t getSize() const { return d_size; }
    // Replaces the content with a copy of the bytes.
    void setData(const void* data, size_t size);
    // A zeroed block of the size, to be filled by the caller.
    uint8_t* allocate(size_t size);
    void release();

private:
    uint8_t* d_data = nullptr;
    size_t d_size = 0;
};

class ResourceProvider : public GuiAllocatedObject
{
public:
    virtual ~ResourceProvider() = default;
    // The whole file; an empty group means the default group. Failures throw a GUI exception and fill nothing.
    virtual void loadRawDataContainer(const String& filename, RawDataContainer& output,
                                      const String& resourceGroup) = 0;
    // Appends the names of the group's files matching the wildcard pattern; how many were appended.
    virtual size_t getResourceGroupFileNames(std::vector<String>& outNames, const String& filePattern,
                                             const String& resourceGroup) = 0;
    void setDefaultResourceGroup(const String& group) { d_defaultResourceGroup = group; }
    const String& getDefaultResourceGroup() const { return d_defaultResourceGroup; }

protected:
    String d_defaultResourceGroup;
};

// Plain files from directories assigned to resource groups.
class DefaultResourceProvider : public ResourceProvider
{
public:
    void loadRawDataContainer(const String& filename, RawDataContainer& output, const String& resourceGroup) override;
    size_t getResourceGroupFileNames(std::vector<String>& outNames, const String& filePattern,
                                     const String& resourceGroup) override;
    // A directory without a trailing "/" or "\\" gets "/"; an empty one is ignored.
    void setResourceGroupDirectory(const String& resourceGroup, const String& directory);
    const String& getResourceGroupDirectory(const String& resourceGroup) const;
    void clearResourceGroupDirectory(const String& resourceGroup);

private:
    String getFinalFilename(const String& filename, const String& resourceGroup) const;

    GuiMap<String, String, String::FastLessCompare> d_resourceGroups;
};

} // namespace Weft
