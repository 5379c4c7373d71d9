// File packages, type "FilePackage": one large file holding many resource files, each stored plainly, LZMA- or
// snappy-compressed, behind a scrambled head checked by its MD5 digest. The head is read once at load; the
// package file stays open for compressed entries, and each stored entry is streamed through a handle of its own.
#pragma once

#include "vela/Archive.h"

#include "plat/sync.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace Vela
{

// One entry of a package head (the entry list of net archives has the same records).
struct PackageFileInfo
{
    enum Kind : uint8_t
    {
        STORED = 0,
        LZMA = 1,
        SNAPPY = 2
    };
    enum Check : uint8_t
    {
        UNCHECKED,
        DIGEST_OK,
        DIGEST_BAD
    };

    uint64_t offset = 0;
    TVelaName name;
    uint32_t storedSize = 0;
    uint32_t contentSize = 0;
    uint8_t kind = STORED;
    uint8_t digest[16] = {};
    // Whether the stored bytes matched the digest when the entry was first opened.
    uint8_t check = UNCHECKED;
};

using PackageFileInfoList = std::vector<PackageFileInfo, STLAllocator<PackageFileInfo>>;

class FilePackageArchiveBase : public Archive
{
    VELA_DECLARE_CLASS()

public:
    FilePackageArchiveBase(const TVelaName& name, const TVelaName& archType) : Archive(name, archType) {}
    ~FilePackageArchiveBase() override;

    bool isCaseSensitive() const override { return false; }
    DataStreamPtr create(const TVelaName& filename) override;
    void remove(const TVelaName&) override {}
    VelaNameVectorPtr list(bool recursive = true, bool dirs = false) override;
    FileInfoListPtr listFileInfo(bool recursive = true, bool dirs = false) override;
    // Walks the entry table without the lock; must not run beside load or unload.
    void visit(Visitor* visitor) override;
    VelaNameVectorPtr find(const String& pattern, bool recursive = true, bool dirs = false) override;
    FileInfoListPtr findFileInfo(const String& pattern, bool recursive = true, bool dirs = false) override;
    bool exists(const TVelaName& filename) override;
    int64_t getModifiedTime(const TVelaName&) override { return 0; }

    // Reads the descrambled entry list (a u32 count, then the records) into entries, in name order. False when
    // the list ends inside a record or describes bytes outside a file of fileSize bytes.
    static bool parseEntryList(const uint8_t* data, size_t size, uint64_t fileSize, PackageFileInfoList& entries);

    size_t getEntryCount() const { return entries.size(); }

protected:
    // The entry of a name, or null (the caller holds the lock).
    PackageFileInfo* findEntry(const TVelaName& filename);
    FileInfo detailsOf(const PackageFileInfo& entry);

    PackageFileInfoList entries;
    plat::CriticalSection lock{4000};
};

class FilePackageArchive : public FilePackageArchiveBase
{
    VELA_DECLARE_CLASS()

public:
    FilePackageArchive(const TVelaName& name, const TVelaName& archType) : FilePackageArchiveBase(name, archType) {}
    ~FilePackageArchive() override;

    // Reads and checks the head once; throws CrashException when the package cannot be read.
    void load() override;
    void unload() override;
    // Stored entries stream from the package through a handle of their own; compressed ones are unpacked into
    // memory. An entry whose stored bytes fail their digest gives a null stream.
    DataStreamPtr open(const TVelaName& filename, bool readOnly = true) override;

    bool isLoaded() const { return package != nullptr; }

private:
    void readPackage(std::FILE* file, const String& path);
    // Both check the entry's digest on its first open (the verdict is kept while the archive stays loaded).
    DataStreamPtr openStored(PackageFileInfo& entry);
    DataStreamPtr openCompressed(PackageFileInfo& entry);
    bool verify(PackageFileInfo& entry);

    std::FILE* package = nullptr;
    uint64_t packageSize = 0;
    // The normalised path the package was read from; stored entries open it again.
    String packagePath;
};

extern const char kFilePackageArchiveType[];
using FilePackageArchiveFactory = TArchiveFactory<FilePackageArchive, kFilePackageArchiveType>;

} // namespace Vela
