#include "weft/ResourceProvider.h"

#include "weft/Exceptions.h"

#include "vela/FMalloc.h"

#include "plat/file.h"
#include "plat/text.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftDefaultResourceProvider";
}

void RawDataContainer::setData(const void* data, size_t size)
{
    uint8_t* block = allocate(size);
    if (size)
        std::memcpy(block, data, size);
}

uint8_t* RawDataContainer::allocate(size_t size)
{
    release();
    d_data = static_cast<uint8_t*>(Vela::getMalloc()->malloc(size ? size : 1));
    if (!d_data)
        throw std::bad_alloc();
    std::memset(d_data, 0, size ? size : 1);
    d_size = size;
    return d_data;
}

void RawDataContainer::release()
{
    if (d_data)
        Vela::getMalloc()->free(d_data);
    d_data = nullptr;
    d_size = 0;
}

void DefaultResourceProvider::setResourceGroupDirectory(const String& resourceGroup, const String& directory)
{
    if (directory.empty())
        return;
    const utf16 last = directory[directory.length() - 1];
    d_resourceGroups[resourceGroup] = (last == '/' || last == '\\') ? directory : directory + "/";
}

const String& DefaultResourceProvider::getResourceGroupDirectory(const String& resourceGroup) const
{
    static const String none;
    auto it = d_resourceGroups.find(resourceGroup);
    return it == d_resourceGroups.end() ? none : it->second;
}

void DefaultResourceProvider::clearResourceGroupDirectory(const String& resourceGroup)
{
    d_resourceGroups.erase(resourceGroup);
}

String DefaultResourceProvider::getFinalFilename(const String& filename, const String& resourceGroup) const
{
    auto it = d_resourceGroups.find(resourceGroup.empty() ? d_defaultResourceGroup : resourceGroup);
    return it == d_resourceGroups.end() ? filename : it->second + filename;
}

void DefaultResourceProvider::loadRawDataContainer(const String& filename, RawDataContainer& output,
                                                   const String& resourceGroup)
{
    if (filename.empty())
        WEFT_THROW(InvalidRequestException,
                   "DefaultResourceProvider::load: Filename supplied for data loading must be valid");
    const String path = getFinalFilename(filename, resourceGroup);
    std::FILE* file = std::fopen(plat::nativePath(path.toU16()).c_str(), "rb");
    if (!file)
        WEFT_THROW(InvalidRequestException, "DefaultResourceProvider::load: " + path + " does not exist");
    const int64_t size = plat::getFileSize(file);
    RawDataContainer data;
    // Sizes of the GUI's data are 32-bit: a file of 2 GiB or more is refused as unreadable.
    bool ok = size >= 0 && size <= INT32_MAX;
    if (ok)
    {
        uint8_t* block = data.allocate(size_t(size));
        ok = std::fread(block, 1, size_t(size), file) == size_t(size);
    }
    std::fclose(file);
    if (!ok)
        WEFT_THROW(GenericException,
                   "DefaultResourceProvider::loadRawDataContainer: A problem occurred while reading file: " + path);
    output.setData(data.getDataPtr(), data.getSize());
}

size_t DefaultResourceProvider::getResourceGroupFileNames(std::vector<String>& outNames, const String& filePattern,
                                                          const String& resourceGroup)
{
    auto it = d_resourceGroups.find(resourceGroup.empty() ? d_defaultResourceGroup : resourceGroup);
    const String dir = it == d_resourceGroups.end() ? String("./") : it->second;
    const std::string pattern = plat::wideToGbk((dir + filePattern).toU16());
    plat::WIN32_FIND_DATA data;
    plat::HANDLE find = plat::findFirstFile(pattern.c_str(), &data);
    if (find == plat::INVALID_HANDLE_VALUE)
        return 0;
    size_t count = 0;
    do
    {
        if (!(data.dwFileAttributes & plat::FILE_ATTRIBUTE_DIRECTORY))
        {
            outNames.push_back(String(plat::gbkToWide(data.cFileName).c_str()));
            ++count;
        }
    } while (plat::findNextFile(find, &data));
    plat::findClose(find);
    return count;
}

} // namespace Weft
