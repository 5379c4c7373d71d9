#include "vela/Archive.h"

#include "vela/Exception.h"

#include "base/DefaultLog.h"

namespace Vela
{

namespace
{
constexpr const char* kArchiveHeader = "include/velabase/VelaArchive";
} // namespace

VELA_IMPLEMENT_CLASS(Archive, "Archive", VelaObject);

DataStreamPtr Archive::create(const TVelaName&)
{
    throw ExceptionFactory::create<Exception::ERR_NOT_IMPLEMENTED>("This archive does not support creation of files.",
                                                                   "Archive::create", kArchiveHeader, 180);
}

void Archive::remove(const TVelaName&)
{
    throw ExceptionFactory::create<Exception::ERR_NOT_IMPLEMENTED>("This archive does not support removal of files.",
                                                                   "Archive::remove", kArchiveHeader, 190);
}

void Archive::visit(Visitor* visitor)
{
    FileInfoListPtr files = listFileInfo(true, false);
    for (const FileInfo& info : *files)
        if (!visitor->visit(info))
            break;
}

ArchiveManager::~ArchiveManager()
{
    // A destructor cannot pass the missing-factory exception on: the archive is dropped, already logged.
    while (!archives.empty())
    {
        try
        {
            destroy(archives.begin(), "ArchiveManager::~ArchiveManager");
        }
        catch (const Exception&)
        {
            archives.erase(archives.begin());
        }
    }
    factories.clear();
}

Archive* ArchiveManager::load(const TVelaName& name, const TVelaName& archiveType)
{
    auto kept = archives.find(name);
    if (kept != archives.end())
        return kept->second;
    auto factory = factories.find(archiveType);
    if (factory == factories.end())
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                    "Cannot find an archive factory to deal with archive of type " + archiveType.toString(),
                    "ArchiveManager::load");
    Archive* archive = factory->second->createInstance(name);
    try
    {
        archive->load();
    }
    catch (...)
    {
        factory->second->destroyInstance(archive);
        throw;
    }
    archives[name] = archive;
    return archive;
}

void ArchiveManager::unload(const TVelaName& name)
{
    auto it = archives.find(name);
    if (it != archives.end())
        destroy(it, "ArchiveManager::~ArchiveManager");
}

void ArchiveManager::unload(Archive* archive)
{
    unload(archive->getName());
}

void ArchiveManager::destroy(ArchiveMap::iterator it, const char* source)
{
    Archive* archive = it->second;
    archive->unload();
    auto factory = factories.find(archive->getType());
    if (factory == factories.end())
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                    "Cannot find an archive factory to deal with archive of type " + archive->getType().toString(),
                    source);
    factory->second->destroyInstance(archive);
    archives.erase(it);
}

void ArchiveManager::addArchiveFactory(ArchiveFactory* factory)
{
    const TVelaName& type = factory->getType();
    factories.emplace(type, factory);
    logDefault("ArchiveFactory for archive type " + type.toString() + " registered.");
}

} // namespace Vela
