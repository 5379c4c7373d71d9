// A folder on disk as an archive, type "FileSystem": the only kind that creates and removes files. Its name is
// the folder path; names are joined to it with '/' unless they are absolute.
#pragma once

#include "vela/Archive.h"

#include "plat/sync.h"

namespace Vela
{

class FileSystemArchive : public Archive
{
    VELA_DECLARE_CLASS()

public:
    FileSystemArchive(const TVelaName& name, const TVelaName& archType) : Archive(name, archType) {}

    bool isCaseSensitive() const override { return false; }
    // Writable when a test file can be created in the folder.
    void load() override;
    void unload() override {}
    DataStreamPtr open(const TVelaName& filename, bool readOnly = true) override;
    DataStreamPtr create(const TVelaName& filename) override;
    void remove(const TVelaName& filename) override;
    VelaNameVectorPtr list(bool recursive = true, bool dirs = false) override;
    FileInfoListPtr listFileInfo(bool recursive = true, bool dirs = false) override;
    VelaNameVectorPtr find(const String& pattern, bool recursive = true, bool dirs = false) override;
    FileInfoListPtr findFileInfo(const String& pattern, bool recursive = true, bool dirs = false) override;
    bool exists(const TVelaName& filename) override;
    int64_t getModifiedTime(const TVelaName& filename) override;

    // The folder path + '/' + name, or name itself when the folder path is empty or name is absolute.
    String fullPath(const String& name) const;
    static bool isAbsolute(const String& name);

private:
    void search(const String& pattern, bool recursive, bool dirs, VelaNameVector* names, FileInfoList* details);

    plat::CriticalSection lock{4000};
};

extern const char kFileSystemArchiveType[];
using FileSystemArchiveFactory = TArchiveFactory<FileSystemArchive, kFileSystemArchiveType>;

} // namespace Vela
