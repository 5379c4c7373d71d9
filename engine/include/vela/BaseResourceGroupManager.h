// The engine's single file index: the resource locations (archives added with a type and a recursive option),
// an index from a file's base name to the archive that holds it, and optionally a record of every file opened.
// Groups are not known here: a file is found by its base name in whichever location indexed it last.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/Archive.h"
#include "vela/DataStream.h"
#include "vela/ListIterator.h"
#include "vela/STLAllocator.h"
#include "vela/SharedPtr.h"
#include "vela/Singleton.h"
#include "vela/String.h"
#include "vela/VelaName.h"

#include "plat/sync.h"

#include <atomic>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

namespace Vela
{

using DataStreamList = std::list<DataStreamPtr, STLAllocator<DataStreamPtr>>;
using DataStreamListPtr = SharedPtr<DataStreamList>;

class BaseResourceGroupManager : public Singleton<BaseResourceGroupManager>,
                                 public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    struct ResourceLocation : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
    {
        ResourceLocation(Archive* archive, bool recursive) : archive(archive), recursive(recursive) {}
        Archive* archive;
        bool recursive;
        // Set once the location's scripts have been parsed; read by other threads' listings.
        std::atomic<bool> parsed{false};
    };

    struct ArchiveIndexEntry
    {
        ResourceLocation* location = nullptr;
        Archive* archive = nullptr;
        // The file's name inside the archive, with its sub-directories.
        TVelaName fileName;
    };

    struct PathLocationInfo
    {
        TVelaName locationName;
        TVelaName archiveType;
        bool parsed = false;
        bool recursive = false;
        // For a recursive location, the requested directory below the archive's name.
        TVelaName subPath;
    };

    struct LoadedFile
    {
        Archive* archive;
        TVelaName fileName;
        // Kept with the record: the archive may be gone when the record is written.
        TVelaName archiveType;
    };

    using LocationList = std::list<ResourceLocation*, STLAllocator<ResourceLocation*>>;
    using ResourceLocationIndex = std::map<TVelaName, ArchiveIndexEntry, std::less<TVelaName>,
                                           STLAllocator<std::pair<const TVelaName, ArchiveIndexEntry>>>;
    using PathLocationInfoList = std::vector<PathLocationInfo, STLAllocator<PathLocationInfo>>;
    using PathLocationInfoListPtr = SharedPtr<PathLocationInfoList>;
    using LoadedFileList = std::list<LoadedFile, STLAllocator<LoadedFile>>;

    BaseResourceGroupManager();
    // Deletes the location records (the archives stay with the archive manager) and, when recording, writes
    // "log\\FileLoading.xml".
    ~BaseResourceGroupManager();

    // Loads the archive through the archive manager and indexes every file of it; a name already added is
    // ignored.
    void addResourceLocation(const TVelaName& name, const TVelaName& locType, bool recursive = false);
    // Drops the location and its index entries and unloads the archive.
    void removeResourceLocation(const TVelaName& name);
    bool hasResourceLocation(const TVelaName& name);

    // The file indexed under the base name of name; throws FileNotFoundException when there is none.
    DataStreamPtr openResource(const TVelaName& name, bool readOnly = true);
    bool resourceExists(const TVelaName& name);
    // "archive/file" of the indexed name, else of the first archive whose search finds it, else empty.
    String findFileLocation(const TVelaName& name);

    // Creates the file in the first writable location matching the pattern (any when empty) and indexes it;
    // throws ItemIdentityException when there is none.
    DataStreamPtr createResource(const TVelaName& fileName, const String& locationPattern = "");
    void deleteResource(const TVelaName& fileName, const String& locationPattern = "");
    void deleteMatchingResources(const String& filePattern, const String& locationPattern = "");
    // Opens for writing in the location that covers the name's directory.
    DataStreamPtr openResourceByPath(const TVelaName& name);
    PathLocationInfoListPtr getPathLocationInfos(const TVelaName& path);
    // Adds every location covering the directory again, so files written there since are indexed.
    bool refreshPathLocations(const TVelaName& path);

    VelaNameVectorPtr findResourceNames(const String& pattern);
    FileInfoListPtr findResourceFileInfo(const String& pattern, bool dirs = false, bool skipParsed = false);
    VelaNameVectorPtr listResourceNames(bool dirs = false, bool skipParsed = false);
    FileInfoListPtr listResourceFileInfo(bool dirs = false, bool skipParsed = false);
    DataStreamListPtr openResources(const String& pattern);

    void _addToIndex(const TVelaName& fileName, Archive* archive, ResourceLocation* location);
    void _removeFromIndex(const TVelaName& fileName, Archive* archive);
    void _removeArchiveFromIndex(Archive* archive);
    void _recordFileLoad(const TVelaName& fileName, Archive* archive);
    void _setIndexEntry(const TVelaName& key, const TVelaName& fileName, Archive* archive, ResourceLocation* location);

    // Both hold their lock while any copy lives.
    MutexMapIterator<ResourceLocationIndex> getArchiveIndexIterator()
    {
        return MutexMapIterator<ResourceLocationIndex>(indexLock, index);
    }
    MutexListIterator<LocationList> getLocationIterator()
    {
        return MutexListIterator<LocationList>(locationLock, locations);
    }

    bool getRecordLoading() const { return recordLoading.load(std::memory_order_relaxed); }
    void setRecordLoading(bool on) { recordLoading.store(on, std::memory_order_relaxed); }
    // A copy of the loaded-file record, oldest first.
    LoadedFileList getLoadedFiles();

    // The key a file is indexed under: its name without directories.
    static TVelaName baseNameOf(const TVelaName& name);

private:
    LocationList copyLocations();
    // The answers of every location's archive, in location order.
    template <class List, class Ask>
    SharedPtr<List> collect(bool skipParsed, Ask ask);
    // Locations that may be written and whose archive name matches the pattern (any when empty).
    LocationList writableLocations(const String& locationPattern);
    bool findEntry(const TVelaName& key, ArchiveIndexEntry& out);
    void writeLoadingLog();

    LoadedFileList loadedFiles;
    plat::CriticalSection recordLock{4000};
    std::atomic<bool> recordLoading{false};
    LocationList locations;
    plat::CriticalSection locationLock{4000};
    ResourceLocationIndex index;
    // The entries of index by key again, hashed: a lookup among 100,000 files costs one probe, not a tree walk.
    std::unordered_map<TVelaName, ResourceLocationIndex::iterator, std::hash<TVelaName>, std::equal_to<TVelaName>,
                       STLAllocator<std::pair<const TVelaName, ResourceLocationIndex::iterator>>>
        lookup;
    plat::CriticalSection indexLock{4000};
};

// Enters each file an archive walks in the index under its base name.
class AddResourceLocationVisitor : public Archive::Visitor
{
public:
    AddResourceLocationVisitor(BaseResourceGroupManager& manager, BaseResourceGroupManager::ResourceLocation* location,
                               Archive* archive)
        : manager(manager), location(location), archive(archive)
    {
    }
    bool visit(const FileInfo& info) override;

private:
    BaseResourceGroupManager& manager;
    BaseResourceGroupManager::ResourceLocation* location;
    Archive* archive;
};

} // namespace Vela
