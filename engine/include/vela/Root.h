// The engine's single top object. Creating it brings the engine up in a fixed order of named steps; it then
// owns the render systems, the plug-ins, the frame listeners, the frame statistics and the engine's work
// queue, and drives frames. Destroying it shuts all of this down in a fixed order.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/FrameListener.h"
#include "vela/RenderTarget.h"
#include "vela/Singleton.h"
#include "vela/String.h"
#include "vela/VelaName.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <vector>

namespace Vela
{

class BaseRoot;
class ColourValue;
class DynLib;
class HighLevelGpuProgramManager;
class MaterialManager;
class MovableObjectFactory;
class ObjectFactory;
class Plugin;
class RenderQueueInvocationSequence;
class RenderSystem;
class MaterialManager;
class MeshManager;
class SkeletonManager;
class SceneManager;
class ResourceBackgroundQueue;
class ResourceGroupManager;
class Timer;
class WorkQueue;

class Root : public Singleton<Root>, public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // One step of the start-up or shut-down lists; a pending step stands for a subsystem that does not exist
    // yet and does nothing.
    struct Step
    {
        const char* name;
        void (Root::*run)();
        bool pending;
    };

    enum FrameEventTimeType
    {
        FETT_ANY = 0,
        FETT_STARTED = 1,
        FETT_ENDED = 2
    };

    // An empty plug-in file name reads no plug-in list; an empty configuration file name disables
    // restoreConfig and saveConfig.
    Root(const TVelaName& pluginFileName, const TVelaName& configFileName, const TVelaName& logFileName);
    ~Root();

    // The step lists in the order they run.
    static const std::vector<Step>& constructionSteps();
    static const std::vector<Step>& shutdownSteps();
    static const std::vector<Step>& destructionSteps();

    // Render-system configuration, from and to the configuration file.
    bool restoreConfig();
    void saveConfig();
    void logRenderSystemConfig();
    // "Mipmap Bias" and "Num Mipmaps" as restoreConfig read them (-1: not set).
    float getMipmapBias() const { return mipmapBias; }
    int getDefaultMipmapCount() const { return defaultMipmapCount; }

    void addRenderSystem(RenderSystem* system);
    const std::vector<RenderSystem*>& getAvailableRenderers() const { return renderSystems; }
    // Null for an empty name or none installed.
    RenderSystem* getRenderSystemByName(const TVelaName& name) const;
    void setRenderSystem(RenderSystem* system);
    RenderSystem* getRenderSystem() const { return activeRenderer; }

    // Throws InvalidStateException without an active render system.
    RenderWindow* initialise(bool autoCreateWindow, const String& windowTitle = "Vela Render Window");
    bool isInitialised() const { return initialised; }
    void shutdown();
    // Runs once, by initialise with a window or by the first createRenderWindow.
    void oneTimePostWindowInit();
    RenderWindow* createRenderWindow(const String& name, uint32_t width, uint32_t height, bool fullScreen,
                                     const NameValuePairList* miscParams = nullptr);
    RenderTarget* getRenderWindow(const String& name);
    void destroyRenderWindow(const String& name);
    void destroyRenderWindow(RenderTarget* target);
    RenderWindow* getAutoCreatedWindow() const { return autoWindow; }
    void convertColourValue(const ColourValue& colour, uint32_t* dest);
    String getErrorDescription(long errorNumber) const;
    const TVelaName& getVersion() const { return version; }

    // Plug-ins.
    void loadPlugins(const TVelaName& pluginFileName);
    void loadPlugin(const TVelaName& libraryName);
    void unloadPlugin(const TVelaName& libraryName);
    void unloadPlugins();
    void installPlugin(Plugin* plugin);
    void uninstallPlugin(Plugin* plugin);
    bool executePluginCommand(String* errorText, const String& command, const String& argument);
    const std::vector<Plugin*>& getInstalledPlugins() const { return plugins; }

    // Movable-object factories and their type flags.
    void addMovableObjectFactory(MovableObjectFactory* factory);
    void removeMovableObjectFactory(MovableObjectFactory* factory);
    bool hasMovableObjectFactory(const TVelaName& type) const;
    MovableObjectFactory* getMovableObjectFactory(const TVelaName& type) const;
    uint32_t _allocateNextMovableObjectTypeFlag();
    void getMovableObjectFactoriesByCategory(std::vector<MovableObjectFactory*>& out, const TVelaName& category);

    RenderQueueInvocationSequence* createRenderQueueInvocationSequence(const TVelaName& name);
    RenderQueueInvocationSequence* getRenderQueueInvocationSequence(const TVelaName& name);
    void destroyRenderQueueInvocationSequence(const TVelaName& name);
    void destroyAllRenderQueueInvocationSequences();

    // The file index's resource locations.
    void addResourceLocation(const TVelaName& name, const TVelaName& locType, bool recursive = false);
    void removeResourceLocation(const TVelaName& name);

    // The scene manager rendering now; its objects read it while they draw.
    void _setCurrentSceneManager(SceneManager* manager) { currentSceneManager = manager; }
    SceneManager* _getCurrentSceneManager() const { return currentSceneManager; }

    Timer* getTimer() const { return timer; }
    MeshManager* getMeshManager() const { return meshManager; }
    WorkQueue* getWorkQueue() const { return workQueue; }
    // Deletes the current queue; the new one is started when the root is initialised.
    void setWorkQueue(WorkQueue* queue);

    // Frames.
    void addFrameListener(FrameListener* listener);
    // Takes effect at the next event, so removal from inside a callback is safe.
    void removeFrameListener(FrameListener* listener);
    void queueEndRendering() { queuedEnd = true; }
    void startRendering();
    bool renderOneFrame();
    bool renderOneFrame(float timeSinceLastFrame);
    bool _fireFrameStarted(FrameEvent& evt);
    bool _fireFrameRenderingQueued(FrameEvent& evt);
    bool _fireFrameEnded(FrameEvent& evt);
    bool _fireFrameStarted();
    bool _fireFrameRenderingQueued();
    bool _fireFrameEnded();
    bool _updateAllRenderTargets();
    bool _updateAllRenderTargets(FrameEvent& evt);
    // Seconds per event over the smoothing period (the last interval when it is 0).
    float calculateEventTime(unsigned long now, int type);
    uint32_t getNextFrameNumber() const { return frameNumber; }
    void setFrameSmoothingPeriod(float seconds) { frameSmoothingTime = seconds; }
    float getFrameSmoothingPeriod() const { return frameSmoothingTime; }

    const FrameStats& getStatistics() const { return stats; }
    void _addRenderStatistics(uint32_t triangles, uint32_t batches);
    void _clearRenderStatistics();
    void resetStatistics();
    void updateStatistics();

private:
    // The per-frame updates between the frame-started event and the render targets.
    void updateFrameServices();
    // The work queue's responses, within its time limit.
    void processWorkQueueResponses();

    // Construction steps.
    void makeBaseRoot();
    void registerComputeNodes();
    void makeVersion();
    void makeResourceGroupManager();
    void makeWorkQueue();
    void makeResourceBackgroundQueue();
    void makeSceneManagerEnumerator();
    void makeShadowTextureManager();
    void makeMaterialManager();
    void makeMeshManager();
    void makeSkeletonManager();
    void makeParticleSystemManager();
    void makeResourceFileManager();
    void makeTimer();
    void startImageCodecs();
    void makeHighLevelGpuProgramManager();
    void makeBufferPolicy();
    void makeTextureSourceRegistry();
    void makeCompositorManager();
    void makeFixedFuncEmuShaderManager();
    void makeMovableObjectFadeManager();
    void registerMovableObjectFactories();
    void makeCameraShakeManager();
    void makeAnimTreeResourceManager();
    void makeCursorManager();
    void registerPropertySets();
    void registerMovableObjectsAsObjectFactories();
    void registerObjectFactories();
    void readPluginList();
    void logStart();

    // Shut-down steps.
    void deleteMovableObjectFadeManager();
    void deleteColourIdPicker();
    void shutdownResourceBackgroundQueue();
    void shutdownWorkQueue();
    void deleteNodeGraphs();
    void shutdownSceneManagers();
    void shutdownPlugins();
    void releaseSharedGpuPrograms();
    void shutdownResourceGroups();
    void releaseHardwareBufferArrays();
    void logShutdown();

    // Destruction steps.
    void runShutdown();
    void deleteSceneManagers();
    void deleteRenderQueueInvocationSequences();
    void deleteCompositorManager();
    void stopDDSCodec();
    void deleteResourceFileManager();
    void deleteResourceManagers();
    void unregisterPropertySets();
    void runUnloadPlugins();
    void deleteMaterialManager();
    void processPendingPasses();
    void deleteResourceGroups();
    void deleteFactories();
    void deleteWorkQueueAndTimer();
    void clearWindowState();
    void clearParameterDictionaries();
    void unregisterComputeNodes();
    void stopBaseRoot();

    std::vector<RenderSystem*> renderSystems;
    RenderSystem* activeRenderer = nullptr;
    TVelaName version;
    TVelaName configFileName;
    TVelaName pluginFileName;
    TVelaName logFileName;
    bool queuedEnd = false;
    bool firstTimePostWindowInit = false;
    ResourceGroupManager* resourceGroupManager = nullptr;
    ResourceBackgroundQueue* resourceBackgroundQueue = nullptr;
    MaterialManager* materialManager = nullptr;
    HighLevelGpuProgramManager* highLevelGpuProgramManager = nullptr;
    Timer* timer = nullptr;
    RenderWindow* autoWindow = nullptr;
    uint32_t frameNumber = 0;
    float frameSmoothingTime = 0.0f;
    std::vector<DynLib*> pluginLibs;
    std::vector<Plugin*> plugins;
    std::map<TVelaName, MovableObjectFactory*> movableObjectFactories;
    uint32_t nextMovableObjectTypeFlag = 1;
    std::vector<ObjectFactory*> objectFactories;
    // The class names this root registered object factories under.
    std::vector<TVelaName> objectFactoryNames;
    std::vector<MovableObjectFactory*> builtinMovableFactories;
    MeshManager* meshManager = nullptr;
    SkeletonManager* skeletonManager = nullptr;
    std::map<TVelaName, RenderQueueInvocationSequence*> rqisMap;
    bool initialised = false;
    WorkQueue* workQueue = nullptr;
    std::set<FrameListener*> frameListeners;
    std::set<FrameListener*> removedFrameListeners;
    // Listeners in the order they were added; the set above only answers membership.
    std::vector<FrameListener*> listenerOrder;
    std::deque<unsigned long> eventTimes[3];
    FrameStats stats;
    FrameTiming timing;
    bool imageCodecsStarted = false;
    SceneManager* currentSceneManager = nullptr;
    // Read by restoreConfig for the material manager and the texture manager, kept until they exist.
    float mipmapBias = 0.0f;
    int defaultMipmapCount = -1;
};

} // namespace Vela
