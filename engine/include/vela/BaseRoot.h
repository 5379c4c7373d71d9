// The engine's base services, which exist before and apart from the 3D root: the archive codec, the property
// system, the timer, the log manager, the dynamic-object manager, the archive manager with its factories and
// the file index. It also reads the resource configuration that fills the file index.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/Singleton.h"
#include "vela/String.h"
#include "vela/VelaName.h"

#include "plat/types.h"

namespace Vela
{

class ArchiveFactory;
class ArchiveManager;
class BaseResourceGroupManager;
class ComputeNodeManager;
class DynLibManager;
class DynamicObjectManager;
class LogManager;
class PropertySystem;
class Timer;
class VemrixCodec;

class BaseRoot : public Singleton<BaseRoot>, public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    BaseRoot() = default;
    // Does not shut down; the owner calls shutdown first.
    virtual ~BaseRoot();

    // Creates the base services; later calls return at once. Makes a log manager with a default log of the
    // given file only when none exists.
    void initialise(const String& logFileName);
    // Deletes the services in the reverse order of need; nothing when not initialised.
    void shutdown();
    bool isInitialised() const { return initialised; }

    // Reads a resource configuration on the calling thread: each setting names an archive type and a value
    // "location[,recursive]". A missing file throws FileNotFoundException and adds nothing.
    void parseResourceFile(const TVelaName& fileName);

    // The thread that called initialise, taken for the engine's main thread.
    plat::DWORD getCreatingThread() const { return creatingThread; }
    Timer* getTimer() const { return timer; }

private:
    LogManager* logManager = nullptr;
    ArchiveManager* archiveManager = nullptr;
    ArchiveFactory* filePackageFactory = nullptr;
    ArchiveFactory* fileSystemFactory = nullptr;
    BaseResourceGroupManager* fileIndex = nullptr;
    DynamicObjectManager* dynamicObjectManager = nullptr;
    DynLibManager* dynLibManager = nullptr;
    ComputeNodeManager* nodeGraphs = nullptr;
    Timer* timer = nullptr;
    bool initialised = false;
    plat::DWORD creatingThread = 0;
    PropertySystem* propertySystem = nullptr;
    VemrixCodec* codec = nullptr;
};

// A base root made and initialised when none exists; destroyBaseRoot shuts it down and deletes it.
void createBaseRoot(const String& logFileName);
void destroyBaseRoot();

} // namespace Vela
