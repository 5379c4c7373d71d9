#include "vela/FileSystemArchive.h"

#include "vela/Exception.h"
#include "vela/StringUtil.h"

#include "plat/file.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <new>

namespace Vela
{

const char kFileSystemArchiveType[] = "FileSystem";

VELA_IMPLEMENT_CLASS(FileSystemArchive, "FileSystemArchive", Archive);

namespace
{

// Standard streams a data stream owns live in engine memory; close destroys and frees them.
template <class T>
T* newStandardStream()
{
    void* mem = getMalloc()->malloc(sizeof(T));
    if (!mem)
        throw std::bad_alloc();
    return new (mem) T();
}

template <class T>
void deleteStandardStream(T* stream)
{
    stream->~T();
    getMalloc()->free(stream);
}

String lowerCase(String text)
{
    StringUtil::toLowerCase(text);
    return text;
}

bool isHidden(const plat::WIN32_FIND_DATA& data)
{
    return (data.dwFileAttributes & plat::FILE_ATTRIBUTE_HIDDEN) != 0;
}

bool isDirectory(const plat::WIN32_FIND_DATA& data)
{
    return (data.dwFileAttributes & plat::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Calls f for every entry of a find pattern.
template <class F>
void forEachEntry(const String& pattern, F f)
{
    plat::WIN32_FIND_DATA data;
    plat::HANDLE find = plat::findFirstFile(pattern.c_str(), &data);
    if (find == plat::INVALID_HANDLE_VALUE)
        return;
    do
        f(data);
    while (plat::findNextFile(find, &data));
    plat::findClose(find);
}

} // namespace

bool FileSystemArchive::isAbsolute(const String& name)
{
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z')))
        return true;
    return !name.empty() && (name[0] == '/' || name[0] == '\\');
}

String FileSystemArchive::fullPath(const String& name) const
{
    const String folder = getName().toString();
    if (folder.empty() || isAbsolute(name))
        return name;
    return folder + "/" + name;
}

void FileSystemArchive::load()
{
    plat::CriticalSectionGuard guard(lock);
    const String testPath = StringUtil::normalizePath(fullPath("__testwrite.vela"));
    std::FILE* test = plat::fopen(testPath.c_str(), "wb");
    if (!test)
    {
        readOnly = true;
        return;
    }
    std::fclose(test);
    plat::deleteFile(testPath.c_str());
    readOnly = false;
}

DataStreamPtr FileSystemArchive::open(const TVelaName& filename, bool readOnlyWish)
{
    const String full = fullPath(filename.toString());
    const String path = StringUtil::normalizePath(full);
    const std::string native = plat::nativePath(path);
    const int64_t size = plat::getFileSize(path.c_str());
    if (readOnlyWish || readOnly)
    {
        auto* in = newStandardStream<std::ifstream>();
        in->open(native, std::ios::in | std::ios::binary);
        if (!in->is_open())
        {
            deleteStandardStream(in);
            VELA_EXCEPT(Exception::ERR_FILE_NOT_FOUND, "Cannot open file: " + path, "FileSystemArchive::open");
        }
        return DataStreamPtr(new FileStreamDataStream(TVelaName(full), in, size_t(size > 0 ? size : 0), true));
    }
    auto* io = newStandardStream<std::fstream>();
    io->open(native, std::ios::in | std::ios::out | std::ios::binary);
    if (!io->is_open())
    {
        deleteStandardStream(io);
        VELA_EXCEPT(Exception::ERR_FILE_NOT_FOUND, "Cannot open file: " + path, "FileSystemArchive::open");
    }
    return DataStreamPtr(new FileStreamDataStream(TVelaName(full), io, size_t(size > 0 ? size : 0)));
}

DataStreamPtr FileSystemArchive::create(const TVelaName& filename)
{
    if (readOnly)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Cannot create a file in a read-only archive",
                    "FileSystemArchive::create");
    const String name = filename.toString();
    const String full = fullPath(name);
    auto* io = newStandardStream<std::fstream>();
    io->open(plat::nativePath(full), std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
    if (!io->is_open())
    {
        deleteStandardStream(io);
        VELA_EXCEPT(Exception::ERR_FILE_NOT_FOUND, "Cannot open file: " + name, "FileSystemArchive::create");
    }
    plat::flushPathCache();
    return DataStreamPtr(new FileStreamDataStream(TVelaName(full), io, 0));
}

void FileSystemArchive::remove(const TVelaName& filename)
{
    if (readOnly)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Cannot remove a file from a read-only archive",
                    "FileSystemArchive::remove");
    plat::deleteFile(fullPath(filename.toString()).c_str());
}

bool FileSystemArchive::exists(const TVelaName& filename)
{
    const String name = filename.toString();
    const String full = fullPath(name);
    std::FILE* file = plat::fopen(StringUtil::normalizePath(full).c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    // An absolute name counts only inside the folder.
    return !isAbsolute(name) || lowerCase(full).rfind(lowerCase(getName().toString()), 0) == 0;
}

int64_t FileSystemArchive::getModifiedTime(const TVelaName& filename)
{
    struct stat status;
    if (::stat(plat::nativePath(fullPath(filename.toString())).c_str(), &status) != 0)
        return 0;
    return int64_t(status.st_mtime);
}

VelaNameVectorPtr FileSystemArchive::list(bool recursive, bool dirs)
{
    return find("*", recursive, dirs);
}

FileInfoListPtr FileSystemArchive::listFileInfo(bool recursive, bool dirs)
{
    return findFileInfo("*", recursive, dirs);
}

VelaNameVectorPtr FileSystemArchive::find(const String& pattern, bool recursive, bool dirs)
{
    VelaNameVectorPtr names(new VelaNameVector);
    search(pattern, recursive, dirs, names.get(), nullptr);
    return names;
}

FileInfoListPtr FileSystemArchive::findFileInfo(const String& pattern, bool recursive, bool dirs)
{
    FileInfoListPtr details(new FileInfoList);
    search(pattern, recursive, dirs, nullptr, details.get());
    return details;
}

void FileSystemArchive::search(const String& pattern, bool recursive, bool dirs, VelaNameVector* names,
                               FileInfoList* details)
{
    const size_t slash = pattern.find_last_of("/\\");
    const String directory = slash == String::npos ? String() : pattern.substr(0, slash + 1);
    const TVelaName directoryName = directory.empty() ? TVelaName() : TVelaName(directory);

    forEachEntry(fullPath(pattern),
                 [&](const plat::WIN32_FIND_DATA& data)
                 {
                     if (isDirectory(data) != dirs || isHidden(data) || (dirs && isDotEntry(data.cFileName)))
                         return;
                     const String filename = directory + data.cFileName;
                     if (names)
                         names->push_back(TVelaName(filename));
                     if (details)
                     {
                         FileInfo info;
                         info.archive = this;
                         info.filename = TVelaName(filename);
                         info.path = directoryName;
                         info.basename = TVelaName(data.cFileName);
                         info.compressedSize = info.uncompressedSize = data.nFileSizeLow;
                         details->push_back(info);
                     }
                 });

    if (!recursive)
        return;
    const String folder =
        directory.empty() ? getName().toString() : fullPath(directory.substr(0, directory.size() - 1));
    const String mask = "/" + (slash == String::npos ? pattern : pattern.substr(slash + 1));
    forEachEntry(folder.empty() ? String("*") : folder + "/*",
                 [&](const plat::WIN32_FIND_DATA& data)
                 {
                     if (isDirectory(data) && !isHidden(data) && !isDotEntry(data.cFileName))
                         search(directory + data.cFileName + mask, recursive, dirs, names, details);
                 });
}

} // namespace Vela
