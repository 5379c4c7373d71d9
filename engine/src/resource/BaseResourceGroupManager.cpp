#include "vela/BaseResourceGroupManager.h"

#include "vela/Exception.h"
#include "vela/StringUtil.h"

#include "base/DefaultLog.h"
#include "plat/file.h"

#include <tinyxml.h>

#include <cstring>

namespace Vela
{

namespace
{

String lowerCase(String text)
{
    StringUtil::toLowerCase(text);
    return text;
}

} // namespace

BaseResourceGroupManager::BaseResourceGroupManager() = default;

BaseResourceGroupManager::~BaseResourceGroupManager()
{
    {
        plat::CriticalSectionGuard guard(locationLock);
        for (ResourceLocation* location : locations)
            delete location;
        locations.clear();
    }
    if (getRecordLoading())
        writeLoadingLog();
}

TVelaName BaseResourceGroupManager::baseNameOf(const TVelaName& name)
{
    // Most names are plain file names: the stored text tells without making a string.
    const NameEntry* entry = name.getEntry();
    if (entry && !std::memchr(entry->getText(), '/', entry->getNameLength()) &&
        !std::memchr(entry->getText(), '\\', entry->getNameLength()))
        return name;
    String base, path;
    StringUtil::splitFilename(name.toString(), base, path);
    return TVelaName(base);
}

BaseResourceGroupManager::LocationList BaseResourceGroupManager::copyLocations()
{
    plat::CriticalSectionGuard guard(locationLock);
    return locations;
}

bool BaseResourceGroupManager::hasResourceLocation(const TVelaName& name)
{
    plat::CriticalSectionGuard guard(locationLock);
    for (const ResourceLocation* location : locations)
        if (location->archive->getName() == name)
            return true;
    return false;
}

void BaseResourceGroupManager::addResourceLocation(const TVelaName& name, const TVelaName& locType, bool recursive)
{
    if (hasResourceLocation(name))
        return;
    Archive* archive = ArchiveManager::getSingleton().load(name, locType);
    auto* location = new ResourceLocation(archive, recursive);
    {
        plat::CriticalSectionGuard guard(locationLock);
        locations.push_back(location);
    }
    AddResourceLocationVisitor visitor(*this, location, archive);
    archive->visit(&visitor);
    String message = "Added resource location '" + name.toString() + "' of type '" + locType.toString();
    if (recursive)
        message += " with recursive option";
    logDefault(message);
}

void BaseResourceGroupManager::removeResourceLocation(const TVelaName& name)
{
    Archive* archive = nullptr;
    {
        plat::CriticalSectionGuard guard(locationLock);
        for (auto it = locations.begin(); it != locations.end(); ++it)
            if ((*it)->archive->getName() == name)
            {
                archive = (*it)->archive;
                delete *it;
                locations.erase(it);
                break;
            }
    }
    if (archive)
    {
        _removeArchiveFromIndex(archive);
        ArchiveManager::getSingleton().unload(archive);
    }
    logDefault("Removed resource location " + name.toString());
}

void BaseResourceGroupManager::_removeArchiveFromIndex(Archive* archive)
{
    plat::CriticalSectionGuard guard(indexLock);
    for (auto it = index.begin(); it != index.end();)
    {
        if (it->second.archive != archive)
        {
            ++it;
            continue;
        }
        lookup.erase(it->first);
        it = index.erase(it);
    }
}

bool BaseResourceGroupManager::findEntry(const TVelaName& key, ArchiveIndexEntry& out)
{
    plat::CriticalSectionGuard guard(indexLock);
    auto it = lookup.find(key);
    if (it == lookup.end())
        return false;
    out = it->second->second;
    return true;
}

DataStreamPtr BaseResourceGroupManager::openResource(const TVelaName& name, bool readOnly)
{
    ArchiveIndexEntry entry;
    if (!findEntry(baseNameOf(name), entry))
        VELA_EXCEPT(Exception::ERR_FILE_NOT_FOUND, "在所有资源组里找不到资源:" + name.toString(),
                    "BaseResourceGroupManager::openResource");
    if (getRecordLoading())
        _recordFileLoad(entry.fileName, entry.archive);
    return entry.archive->open(entry.fileName, readOnly);
}

bool BaseResourceGroupManager::resourceExists(const TVelaName& name)
{
    const TVelaName key = baseNameOf(name);
    plat::CriticalSectionGuard guard(indexLock);
    return lookup.find(key) != lookup.end();
}

String BaseResourceGroupManager::findFileLocation(const TVelaName& name)
{
    ArchiveIndexEntry entry;
    if (findEntry(name, entry))
        return entry.archive->getName().toString() + "/" + entry.fileName.toString();
    for (ResourceLocation* location : copyLocations())
    {
        FileInfoListPtr found = location->archive->findFileInfo(name.toString(), true, false);
        if (!found->empty())
            return location->archive->getName().toString() + "/" + found->front().filename.toString();
    }
    return String();
}

BaseResourceGroupManager::LocationList BaseResourceGroupManager::writableLocations(const String& locationPattern)
{
    LocationList out;
    const String pattern = lowerCase(locationPattern);
    for (ResourceLocation* location : copyLocations())
    {
        if (location->archive->isReadOnly())
            continue;
        if (!pattern.empty() && !StringUtil::match(lowerCase(location->archive->getName().toString()), pattern))
            continue;
        out.push_back(location);
    }
    return out;
}

DataStreamPtr BaseResourceGroupManager::createResource(const TVelaName& fileName, const String& locationPattern)
{
    LocationList candidates = writableLocations(locationPattern);
    if (candidates.empty())
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                    "Cannot find a writable location with file : " + fileName.toString() +
                        " in locationPattern : " + locationPattern,
                    "BaseResourceGroupManager::createResource");
    ResourceLocation* location = candidates.front();
    DataStreamPtr stream = location->archive->create(fileName);
    _addToIndex(fileName, location->archive, location);
    return stream;
}

void BaseResourceGroupManager::deleteResource(const TVelaName& fileName, const String& locationPattern)
{
    for (ResourceLocation* location : writableLocations(locationPattern))
        if (location->archive->exists(fileName))
        {
            location->archive->remove(fileName);
            _removeFromIndex(fileName, location->archive);
            return;
        }
}

void BaseResourceGroupManager::deleteMatchingResources(const String& filePattern, const String& locationPattern)
{
    for (ResourceLocation* location : writableLocations(locationPattern))
    {
        VelaNameVectorPtr names = location->archive->find(filePattern, true, false);
        for (const TVelaName& name : *names)
        {
            location->archive->remove(name);
            _removeFromIndex(name, location->archive);
        }
    }
}

DataStreamPtr BaseResourceGroupManager::openResourceByPath(const TVelaName& name)
{
    String base, directory;
    StringUtil::splitFilename(name.toString(), base, directory);
    if (directory.empty())
        return openResource(name, false);
    PathLocationInfoListPtr infos = getPathLocationInfos(TVelaName(directory));
    if (infos->empty())
        return openResource(name, false);
    const PathLocationInfo& first = infos->front();
    return createResource(TVelaName(first.subPath.toString() + base), first.locationName.toString());
}

BaseResourceGroupManager::PathLocationInfoListPtr BaseResourceGroupManager::getPathLocationInfos(const TVelaName& path)
{
    String base, directory;
    StringUtil::splitFilename(StringUtil::toRelativePath(path.toString(), true), base, directory);
    PathLocationInfoListPtr infos(new PathLocationInfoList);
    for (ResourceLocation* location : copyLocations())
    {
        const String name = location->archive->getName().toString();
        const bool matches =
            location->recursive ? !name.empty() && directory.compare(0, name.size(), name) == 0 : directory == name;
        if (!matches)
            continue;
        PathLocationInfo info;
        info.locationName = location->archive->getName();
        info.archiveType = location->archive->getType();
        info.parsed = location->parsed;
        info.recursive = location->recursive;
        if (location->recursive)
        {
            String below = directory.substr(name.size());
            if (!below.empty() && below[0] == '/')
                below.erase(0, 1);
            info.subPath = below.empty() ? TVelaName() : TVelaName(below);
        }
        infos->push_back(info);
    }
    return infos;
}

bool BaseResourceGroupManager::refreshPathLocations(const TVelaName& path)
{
    PathLocationInfoListPtr infos = getPathLocationInfos(path);
    for (const PathLocationInfo& info : *infos)
    {
        removeResourceLocation(info.locationName);
        addResourceLocation(info.locationName, info.archiveType, info.recursive);
        if (info.parsed)
        {
            plat::CriticalSectionGuard guard(locationLock);
            for (ResourceLocation* location : locations)
                if (location->archive->getName() == info.locationName)
                    location->parsed = true;
        }
    }
    return !infos->empty();
}

template <class List, class Ask>
SharedPtr<List> BaseResourceGroupManager::collect(bool skipParsed, Ask ask)
{
    SharedPtr<List> out(new List);
    for (ResourceLocation* location : copyLocations())
    {
        if (skipParsed && location->parsed.load(std::memory_order_relaxed))
            continue;
        SharedPtr<List> found = ask(location);
        out->insert(out->end(), found->begin(), found->end());
    }
    return out;
}

VelaNameVectorPtr BaseResourceGroupManager::findResourceNames(const String& pattern)
{
    return collect<VelaNameVector>(false,
                                   [&](ResourceLocation* l) { return l->archive->find(pattern, l->recursive, false); });
}

FileInfoListPtr BaseResourceGroupManager::findResourceFileInfo(const String& pattern, bool dirs, bool skipParsed)
{
    return collect<FileInfoList>(skipParsed, [&](ResourceLocation* l)
                                 { return l->archive->findFileInfo(pattern, l->recursive, dirs); });
}

VelaNameVectorPtr BaseResourceGroupManager::listResourceNames(bool dirs, bool skipParsed)
{
    return collect<VelaNameVector>(skipParsed,
                                   [&](ResourceLocation* l) { return l->archive->list(l->recursive, dirs); });
}

FileInfoListPtr BaseResourceGroupManager::listResourceFileInfo(bool dirs, bool skipParsed)
{
    return collect<FileInfoList>(skipParsed,
                                 [&](ResourceLocation* l) { return l->archive->listFileInfo(l->recursive, dirs); });
}

DataStreamListPtr BaseResourceGroupManager::openResources(const String& pattern)
{
    DataStreamListPtr out(new DataStreamList);
    for (ResourceLocation* location : copyLocations())
    {
        VelaNameVectorPtr names = location->archive->find(pattern, location->recursive, false);
        for (const TVelaName& name : *names)
        {
            if (getRecordLoading())
                _recordFileLoad(name, location->archive);
            DataStreamPtr stream = location->archive->open(name, true);
            if (stream)
                out->push_back(stream);
        }
    }
    return out;
}

void BaseResourceGroupManager::_addToIndex(const TVelaName& fileName, Archive* archive, ResourceLocation* location)
{
    _setIndexEntry(baseNameOf(fileName), fileName, archive, location);
}

void BaseResourceGroupManager::_removeFromIndex(const TVelaName& fileName, Archive* archive)
{
    const TVelaName key = baseNameOf(fileName);
    plat::CriticalSectionGuard guard(indexLock);
    auto it = lookup.find(key);
    if (it != lookup.end() && it->second->second.archive == archive)
    {
        index.erase(it->second);
        lookup.erase(it);
    }
}

void BaseResourceGroupManager::_setIndexEntry(const TVelaName& key, const TVelaName& fileName, Archive* archive,
                                              ResourceLocation* location)
{
    plat::CriticalSectionGuard guard(indexLock);
    auto [it, added] = index.try_emplace(key);
    if (added)
        lookup.emplace(key, it);
    ArchiveIndexEntry& entry = it->second;
    entry.location = location;
    entry.archive = archive;
    entry.fileName = fileName;
}

void BaseResourceGroupManager::_recordFileLoad(const TVelaName& fileName, Archive* archive)
{
    plat::CriticalSectionGuard guard(recordLock);
    loadedFiles.push_back({archive, fileName, archive->getType()});
}

BaseResourceGroupManager::LoadedFileList BaseResourceGroupManager::getLoadedFiles()
{
    plat::CriticalSectionGuard guard(recordLock);
    return loadedFiles;
}

void BaseResourceGroupManager::writeLoadingLog()
{
    TiXmlDocument document;
    TiXmlNode* root = document.InsertEndChild(TiXmlElement("Root"));
    TiXmlNode* files = root->InsertEndChild(TiXmlElement("Files"));
    LoadedFileList record = getLoadedFiles();
    for (auto it = record.rbegin(); it != record.rend(); ++it)
    {
        TiXmlElement file(it->archiveType.toString());
        file.SetAttribute("PathName", it->fileName.toString());
        files->InsertEndChild(file);
    }
    std::FILE* out = plat::fopen("log\\FileLoading.xml", "w");
    if (!out)
        return;
    document.SaveFile(out);
    std::fclose(out);
}

bool AddResourceLocationVisitor::visit(const FileInfo& info)
{
    // Package entries list their whole name as base name; the index keys on the part after the directories.
    manager._setIndexEntry(BaseResourceGroupManager::baseNameOf(info.basename), info.filename, archive, location);
    return true;
}

} // namespace Vela
