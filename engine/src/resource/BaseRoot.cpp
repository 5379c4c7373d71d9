#include "vela/BaseRoot.h"

#include "vela/Archive.h"
#include "vela/BaseResourceGroupManager.h"
#include "vela/ComputeNodeClasses.h"
#include "vela/ComputeNodeManager.h"
#include "vela/ConfigFile.h"
#include "vela/DynLib.h"
#include "vela/DynamicObject.h"
#include "vela/FilePackageArchive.h"
#include "vela/FileSystemArchive.h"
#include "vela/LogManager.h"
#include "vela/PropertySystem.h"
#include "vela/StringUtil.h"
#include "vela/Timer.h"
#include "vela/VemrixCodec.h"

#include "base/DefaultLog.h"
#include "plat/thread.h"

#include <algorithm>

namespace Vela
{

BaseRoot::~BaseRoot() = default;

void BaseRoot::initialise(const String& logFileName)
{
    if (initialised)
        return;
    creatingThread = plat::getCurrentThreadId();
    codec = new VemrixCodec;
    propertySystem = new PropertySystem;
    timer = new Timer;
    if (!LogManager::getSingletonPtr())
    {
        logManager = new LogManager;
        logManager->createLog(logFileName);
    }
    // A manager that already exists (a test's) is used as it is.
    if (!DynLibManager::getSingletonPtr())
        dynLibManager = new DynLibManager;
    dynamicObjectManager = new DynamicObjectManager;
    archiveManager = new ArchiveManager;
    fileSystemFactory = new FileSystemArchiveFactory;
    filePackageFactory = new FilePackageArchiveFactory;
    archiveManager->addArchiveFactory(fileSystemFactory);
    archiveManager->addArchiveFactory(filePackageFactory);
    fileIndex = new BaseResourceGroupManager;
    if (!ComputeNodeManager::getSingletonPtr())
        nodeGraphs = new ComputeNodeManager;
    registerComputeNodeClasses();
    initialised = true;
}

void BaseRoot::shutdown()
{
    if (!initialised)
        return;
    delete nodeGraphs;
    nodeGraphs = nullptr;
    unregisterComputeNodeClasses();
    delete fileIndex;
    delete archiveManager;
    delete filePackageFactory;
    delete fileSystemFactory;
    delete timer;
    delete dynamicObjectManager;
    delete dynLibManager;
    dynLibManager = nullptr;
    delete logManager;
    delete propertySystem;
    delete codec;
    fileIndex = nullptr;
    archiveManager = nullptr;
    filePackageFactory = fileSystemFactory = nullptr;
    timer = nullptr;
    dynamicObjectManager = nullptr;
    logManager = nullptr;
    propertySystem = nullptr;
    codec = nullptr;
    initialised = false;
}

void BaseRoot::parseResourceFile(const TVelaName& fileName)
{
    Timer clock;
    ConfigFile config;
    config.load(fileName, "\t:=", true);
    BaseResourceGroupManager& index = BaseResourceGroupManager::getSingleton();
    for (ConfigFile::SectionIterator sections = config.getSectionIterator(); sections.hasMoreElements();)
    {
        const ConfigFile::SettingsMultiMap* settings = sections.getNext();
        for (const auto& [type, value] : *settings)
        {
            StringVector pieces;
            size_t start = 0;
            // Split at every comma, empty pieces dropped, nothing trimmed.
            while (start <= value.size())
            {
                const size_t comma = std::min(value.find(',', start), value.size());
                if (comma > start)
                    pieces.push_back(value.substr(start, comma - start));
                start = comma + 1;
            }
            if (pieces.empty())
                continue;
            const bool recursive = pieces.size() >= 2 && pieces[1] == "recursive";
            // Locations are written Windows-style; the archive names keep '/' as the rest of the index does.
            String location = pieces[0];
            std::replace(location.begin(), location.end(), '\\', '/');
            index.addResourceLocation(TVelaName(location), TVelaName(type), recursive);
        }
    }
    logDefault(StringUtil::format("parseResourceFile 耗时：%d", int(clock.getMilliseconds())));
}

void createBaseRoot(const String& logFileName)
{
    if (BaseRoot::getSingletonPtr())
        return;
    (new BaseRoot)->initialise(logFileName);
}

void destroyBaseRoot()
{
    if (BaseRoot* root = BaseRoot::getSingletonPtr())
    {
        root->shutdown();
        delete root;
    }
}

} // namespace Vela
