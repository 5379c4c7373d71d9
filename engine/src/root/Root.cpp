#include "vela/Root.h"

#include "vela/Animation.h"
#include "vela/BaseResourceGroupManager.h"
#include "vela/BaseRoot.h"
#include "vela/Bone.h"
#include "vela/Camera.h"
#include "vela/ComputeNodeManager.h"
#include "vela/ConfigFile.h"
#include "vela/DDSCodec.h"
#include "vela/DynLib.h"
#include "vela/Entity.h"
#include "vela/EntityHelper.h"
#include "vela/Exception.h"
#include "vela/FreeImageCodec.h"
#include "vela/HardwareBufferManager.h"
#include "vela/HighLevelGpuProgramManager.h"
#include "vela/Light.h"
#include "vela/LogManager.h"
#include "vela/MaterialManager.h"
#include "vela/MeshManager.h"
#include "vela/MovableObjectFactory.h"
#include "vela/ObjectFactory.h"
#include "vela/Pass.h"
#include "vela/PlatformInformation.h"
#include "vela/Plugin.h"
#include "vela/RenderQueueInvocation.h"
#include "vela/RenderSystem.h"
#include "vela/ResourceBackgroundQueue.h"
#include "vela/ResourceFileManager.h"
#include "vela/ResourceGroupManager.h"
#include "vela/SceneNode.h"
#include "vela/SkeletonInstance.h"
#include "vela/SkeletonManager.h"
#include "vela/SubEntity.h"
#include "vela/Timer.h"
#include "vela/VertexAnimationTrack.h"
#include "vela/Viewport.h"
#include "vela/WorkQueue.h"

#include "plat/window.h"

#include <algorithm>

namespace Vela
{

namespace
{

// The type flags from here up belong to the scene layer's own kinds (lights first).
constexpr uint32_t USER_TYPE_MASK_LIMIT = 0x08000000;

void logNormal(const String& message)
{
    if (LogManager* log = LogManager::getSingletonPtr())
        log->logMessage(LML_NORMAL, message);
}

} // namespace

const std::vector<Root::Step>& Root::constructionSteps()
{
    static const std::vector<Step> steps = {
        {"base root", &Root::makeBaseRoot, false},
        {"scene compute-node factories", &Root::registerComputeNodes, true},
        {"version", &Root::makeVersion, false},
        {"resource group manager", &Root::makeResourceGroupManager, false},
        {"work queue", &Root::makeWorkQueue, false},
        {"resource background queue", &Root::makeResourceBackgroundQueue, false},
        {"scene-manager enumerator", &Root::makeSceneManagerEnumerator, true},
        {"shadow texture manager", &Root::makeShadowTextureManager, true},
        {"material manager", &Root::makeMaterialManager, false},
        {"mesh manager", &Root::makeMeshManager, false},
        {"skeleton manager", &Root::makeSkeletonManager, false},
        {"particle-system manager", &Root::makeParticleSystemManager, true},
        {"resource file manager", &Root::makeResourceFileManager, false},
        {"timer", &Root::makeTimer, false},
        {"image codecs", &Root::startImageCodecs, false},
        {"high-level GPU program manager", &Root::makeHighLevelGpuProgramManager, false},
        {"buffer policy", &Root::makeBufferPolicy, true},
        {"texture-source registry", &Root::makeTextureSourceRegistry, true},
        {"compositor manager", &Root::makeCompositorManager, true},
        {"fixed-function emulation manager", &Root::makeFixedFuncEmuShaderManager, true},
        {"movable-object fade manager", &Root::makeMovableObjectFadeManager, true},
        {"movable-object factories", &Root::registerMovableObjectFactories, false},
        {"camera shake manager", &Root::makeCameraShakeManager, true},
        {"animation-tree resource manager", &Root::makeAnimTreeResourceManager, true},
        {"cursor manager", &Root::makeCursorManager, true},
        {"property sets", &Root::registerPropertySets, false},
        {"movable objects as object factories", &Root::registerMovableObjectsAsObjectFactories, false},
        {"object factories", &Root::registerObjectFactories, false},
        {"plug-in list", &Root::readPluginList, false},
        {"statistics", &Root::resetStatistics, false},
        {"start-up log", &Root::logStart, false},
    };
    return steps;
}

const std::vector<Root::Step>& Root::shutdownSteps()
{
    static const std::vector<Step> steps = {
        {"movable-object fade manager", &Root::deleteMovableObjectFadeManager, true},
        {"colour-ID picker", &Root::deleteColourIdPicker, true},
        {"resource background queue", &Root::shutdownResourceBackgroundQueue, false},
        {"work queue", &Root::shutdownWorkQueue, false},
        {"node graphs", &Root::deleteNodeGraphs, false},
        {"scene managers", &Root::shutdownSceneManagers, true},
        {"plug-ins", &Root::shutdownPlugins, false},
        {"shared GPU programs", &Root::releaseSharedGpuPrograms, true},
        {"resource groups", &Root::shutdownResourceGroups, false},
        {"hardware-buffer arrays", &Root::releaseHardwareBufferArrays, true},
        {"shut-down log", &Root::logShutdown, false},
    };
    return steps;
}

const std::vector<Root::Step>& Root::destructionSteps()
{
    static const std::vector<Step> steps = {
        {"shutdown", &Root::runShutdown, false},
        {"scene managers", &Root::deleteSceneManagers, true},
        {"render-queue invocation sequences", &Root::deleteRenderQueueInvocationSequences, false},
        {"compositor manager", &Root::deleteCompositorManager, true},
        {"image codecs", &Root::stopDDSCodec, false},
        {"resource file manager", &Root::deleteResourceFileManager, false},
        {"resource managers", &Root::deleteResourceManagers, false},
        {"property sets", &Root::unregisterPropertySets, false},
        {"plug-ins", &Root::runUnloadPlugins, false},
        {"material manager", &Root::deleteMaterialManager, false},
        {"pending passes", &Root::processPendingPasses, false},
        {"resource groups", &Root::deleteResourceGroups, false},
        {"factories", &Root::deleteFactories, false},
        {"work queue and timer", &Root::deleteWorkQueueAndTimer, false},
        {"window state", &Root::clearWindowState, false},
        {"parameter dictionaries", &Root::clearParameterDictionaries, true},
        {"scene compute-node factories", &Root::unregisterComputeNodes, true},
        {"base root", &Root::stopBaseRoot, false},
    };
    return steps;
}

Root::Root(const TVelaName& pluginFile, const TVelaName& configFile, const TVelaName& logFile)
    : configFileName(configFile), pluginFileName(pluginFile), logFileName(logFile)
{
    for (const Step& step : constructionSteps())
        (this->*step.run)();
}

Root::~Root()
{
    for (const Step& step : destructionSteps())
        (this->*step.run)();
}

// ---- construction steps -------------------------------------------------------------------------------------

void Root::makeBaseRoot()
{
    createBaseRoot(logFileName.toString());
}

void Root::registerComputeNodes() {}

void Root::makeVersion()
{
    version = TVelaName(String("1.4.0") + "" + " (" + "Eihort" + ")");
}

void Root::makeResourceGroupManager()
{
    resourceGroupManager = new ResourceGroupManager;
}

void Root::makeWorkQueue()
{
    // The network file system's queue takes this place once the network file system exists.
    auto* queue = new DefaultWorkQueue("Root");
    queue->setResponseProcessingTimeLimit(10);
    queue->setWorkerThreadCount(1);
    workQueue = queue;
}

void Root::makeResourceBackgroundQueue()
{
    resourceBackgroundQueue = new ResourceBackgroundQueue(workQueue);
}
void Root::makeSceneManagerEnumerator() {}
void Root::makeShadowTextureManager() {}
void Root::makeMaterialManager()
{
    materialManager = new MaterialManager;
    materialManager->initialise();
}

void Root::makeMeshManager()
{
    meshManager = new MeshManager;
}

void Root::makeSkeletonManager()
{
    skeletonManager = new SkeletonManager;
}
void Root::makeParticleSystemManager() {}
void Root::makeResourceFileManager()
{
    new ResourceFileManager; // a singleton; the root keeps no pointer
}

void Root::makeTimer()
{
    timer = new Timer;
}

void Root::startImageCodecs()
{
    DDSCodec::startup();
    FreeImageCodec::startup();
    imageCodecsStarted = true;
}

void Root::makeHighLevelGpuProgramManager()
{
    highLevelGpuProgramManager = new HighLevelGpuProgramManager;
}
void Root::makeBufferPolicy() {}
void Root::makeTextureSourceRegistry() {}
void Root::makeCompositorManager() {}
void Root::makeFixedFuncEmuShaderManager() {}
void Root::makeMovableObjectFadeManager() {}
void Root::registerMovableObjectFactories()
{
    // The other built-in kinds (skeleton display, node objects, billboards, manual objects, chains, trails)
    // register here once they exist.
    builtinMovableFactories = {new EntityFactory, new LightFactory};
    for (MovableObjectFactory* factory : builtinMovableFactories)
        addMovableObjectFactory(factory);
}
void Root::makeCameraShakeManager() {}
void Root::makeAnimTreeResourceManager() {}
void Root::makeCursorManager() {}
namespace
{
// The property tables of the scene, mesh and skeleton classes, in registration order.
struct PropertyTable
{
    void (*registerTable)();
    void (*unregisterTable)();
};
const std::vector<PropertyTable>& sceneTables()
{
    static const std::vector<PropertyTable> tables = {
        {&Frustum::registerProperties, &Frustum::unregisterProperties},
        {&Camera::registerProperties, &Camera::unregisterProperties},
        {&Node::registerProperties, &Node::unregisterProperties},
        {&SceneNode::registerProperties, &SceneNode::unregisterProperties},
        {&MovableObject::registerProperties, &MovableObject::unregisterProperties},
        {&Entity::registerProperties, &Entity::unregisterProperties},
        {&SubEntity::registerProperties, &SubEntity::unregisterProperties},
        {&Skeleton::registerProperties, &Skeleton::unregisterProperties},
        {&SkeletonInstance::registerProperties, &SkeletonInstance::unregisterProperties},
        {&Mesh::registerProperties, &Mesh::unregisterProperties},
        {&SubMesh::registerProperties, &SubMesh::unregisterProperties},
        {&Bone::registerProperties, &Bone::unregisterProperties},
        {&ColorBlending::registerProperties, &ColorBlending::unregisterProperties},
        {&Viewport::registerProperties, &Viewport::unregisterProperties},
    };
    return tables;
}

// A factory of objects made by a function, for classes without a default constructor.
template <class T>
class MadeFactory : public ObjectFactory
{
public:
    using Make = T* (*)(const TVelaName&);
    explicit MadeFactory(Make make) : make(make) {}
    VelaObject* createObject(const TVelaName& objectName) override { return make(objectName); }

private:
    Make make;
};
} // namespace

void Root::registerPropertySets()
{
    for (const PropertyTable& table : sceneTables())
        table.registerTable();
}

void Root::registerMovableObjectsAsObjectFactories()
{
    for (MovableObjectFactory* factory : builtinMovableFactories)
    {
        registerVelaFactory(factory->getType(), factory);
        objectFactoryNames.push_back(factory->getType());
    }
}

void Root::registerObjectFactories()
{
    auto add = [&](const char* className, ObjectFactory* factory)
    {
        objectFactories.push_back(factory);
        objectFactoryNames.push_back(TVelaName(className));
        registerVelaFactory(TVelaName(className), factory);
    };
    add("Node", new NodeFactory);
    add("SceneNode", new SceneNodeFactory);
    add("Animation", new TObjectFactory<Animation>);
    add("NodeAnimationTrack", new TObjectFactory<NodeAnimationTrack>);
    add("VertexMorphAnimationTrack", new TObjectFactory<VertexMorphAnimationTrack>);
    add("VertexPoseAnimationTrack", new TObjectFactory<VertexPoseAnimationTrack>);
    add("EntityHelper", new MadeFactory<EntityHelper>(
                            [](const TVelaName& name)
                            {
                                auto* helper = new EntityHelper(nullptr);
                                helper->setName(name);
                                return helper;
                            }));
    add("Bone", new BoneFactory);
}

void Root::readPluginList()
{
    if (!pluginFileName.isEmpty())
        loadPlugins(pluginFileName);
}

void Root::logStart()
{
    logNormal("*-*-* Vela Initialising");
    logNormal("*-*-* Version " + version.toString());
}

// ---- shut-down steps ----------------------------------------------------------------------------------------

void Root::shutdown()
{
    for (const Step& step : shutdownSteps())
        (this->*step.run)();
}

void Root::deleteMovableObjectFadeManager() {}
void Root::deleteColourIdPicker() {}
void Root::shutdownResourceBackgroundQueue()
{
    if (resourceBackgroundQueue)
        resourceBackgroundQueue->shutdown();
}

void Root::shutdownWorkQueue()
{
    if (workQueue)
        workQueue->shutdown();
}
void Root::deleteNodeGraphs()
{
    if (ComputeNodeManager* graphs = ComputeNodeManager::getSingletonPtr())
        graphs->destroyAll();
}
void Root::shutdownSceneManagers() {}

void Root::shutdownPlugins()
{
    for (auto it = plugins.rbegin(); it != plugins.rend(); ++it)
        (*it)->shutdown();
}

void Root::releaseSharedGpuPrograms() {}
void Root::shutdownResourceGroups()
{
    if (resourceGroupManager)
        resourceGroupManager->shutdownAll();
}
void Root::releaseHardwareBufferArrays() {}

void Root::logShutdown()
{
    initialised = false;
    logNormal("*-*-* Vela Shutdown");
}

// ---- destruction steps --------------------------------------------------------------------------------------

void Root::runShutdown()
{
    shutdown();
}

void Root::deleteSceneManagers() {}

void Root::deleteRenderQueueInvocationSequences()
{
    destroyAllRenderQueueInvocationSequences();
}

void Root::deleteCompositorManager() {}

void Root::stopDDSCodec()
{
    DDSCodec::shutdown();
    // The FreeImage codecs leave with the DDS codec, so a later root registers them anew.
    if (imageCodecsStarted)
        FreeImageCodec::shutdown();
    imageCodecsStarted = false;
}

void Root::deleteResourceFileManager()
{
    delete ResourceFileManager::getSingletonPtr();
}
void Root::deleteResourceManagers()
{
    delete skeletonManager;
    skeletonManager = nullptr;
    delete meshManager;
    meshManager = nullptr;
    delete highLevelGpuProgramManager;
    highLevelGpuProgramManager = nullptr;
}

void Root::unregisterPropertySets()
{
    for (const PropertyTable& table : sceneTables())
        table.unregisterTable();
}

void Root::runUnloadPlugins()
{
    unloadPlugins();
}

void Root::deleteMaterialManager()
{
    delete materialManager;
    materialManager = nullptr;
}

void Root::processPendingPasses()
{
    Pass::processPendingPassUpdates();
}
void Root::deleteResourceGroups()
{
    delete resourceBackgroundQueue;
    resourceBackgroundQueue = nullptr;
    delete resourceGroupManager;
    resourceGroupManager = nullptr;
}

void Root::deleteFactories()
{
    // Every name this root registered leaves the registry before its factory goes, so that no entry is left
    // pointing at a deleted factory.
    for (const TVelaName& name : objectFactoryNames)
        unregisterVelaFactory(name);
    objectFactoryNames.clear();
    for (ObjectFactory* f : objectFactories)
        delete f;
    objectFactories.clear();
    for (MovableObjectFactory* f : builtinMovableFactories)
    {
        removeMovableObjectFactory(f);
        delete f;
    }
    builtinMovableFactories.clear();
}

void Root::deleteWorkQueueAndTimer()
{
    delete workQueue;
    workQueue = nullptr;
    delete timer;
    timer = nullptr;
}

void Root::clearWindowState()
{
    autoWindow = nullptr;
    firstTimePostWindowInit = false;
}

void Root::clearParameterDictionaries() {}
void Root::unregisterComputeNodes() {}
void Root::stopBaseRoot()
{
    destroyBaseRoot();
}

// ---- render systems and windows -----------------------------------------------------------------------------

void Root::addRenderSystem(RenderSystem* system)
{
    renderSystems.push_back(system);
}

RenderSystem* Root::getRenderSystemByName(const TVelaName& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (RenderSystem* rs : renderSystems)
        if (TVelaName(rs->getName()) == name)
            return rs;
    return nullptr;
}

void Root::setRenderSystem(RenderSystem* system)
{
    if (activeRenderer && activeRenderer != system)
        activeRenderer->shutdown();
    activeRenderer = system;
}

RenderWindow* Root::initialise(bool autoCreateWindow, const String& windowTitle)
{
    if (!activeRenderer)
        VELA_EXCEPT(Exception::ERR_INVALID_STATE, "Cannot initialise - no render system has been selected.",
                    "Root::initialise");
    if (LogManager* log = LogManager::getSingletonPtr())
        if (Log* defaultLog = log->getDefaultLog())
            PlatformInformation::log(defaultLog);
    autoWindow = activeRenderer->initialise(autoCreateWindow, windowTitle);
    if (autoCreateWindow && !firstTimePostWindowInit)
    {
        oneTimePostWindowInit();
        if (autoWindow)
            autoWindow->_setPrimary();
    }
    timer->reset();
    initialised = true;
    return autoWindow;
}

void Root::oneTimePostWindowInit()
{
    if (firstTimePostWindowInit)
        return;
    resourceBackgroundQueue->initialise();
    workQueue->startup(true);
    if (meshManager)
        meshManager->createPrefabs();
    for (Plugin* p : plugins)
        p->initialise();
    firstTimePostWindowInit = true;
}

RenderWindow* Root::createRenderWindow(const String& name, uint32_t width, uint32_t height, bool fullScreen,
                                       const NameValuePairList* miscParams)
{
    if (!activeRenderer)
        VELA_EXCEPT(Exception::ERR_INVALID_STATE, "Cannot create window - no render system has been selected.",
                    "Root::createRenderWindow");
    RenderWindow* window = activeRenderer->createRenderWindow(name, width, height, fullScreen, miscParams);
    if (!firstTimePostWindowInit)
    {
        oneTimePostWindowInit();
        window->_setPrimary();
    }
    return window;
}

RenderTarget* Root::getRenderWindow(const String& name)
{
    if (!activeRenderer)
        VELA_EXCEPT(Exception::ERR_INVALID_STATE, "Cannot create window - no render system has been selected.",
                    "Root::getRenderWindow");
    return activeRenderer->getRenderTarget(name);
}

void Root::destroyRenderWindow(RenderTarget* target)
{
    if (!activeRenderer)
        VELA_EXCEPT(Exception::ERR_INVALID_STATE, "Cannot create window - no render system has been selected.",
                    "Root::destroyRenderWindow");
    activeRenderer->detachRenderTarget(target->getName().toString());
}

void Root::destroyRenderWindow(const String& name)
{
    if (!activeRenderer)
        VELA_EXCEPT(Exception::ERR_INVALID_STATE, "Cannot create window - no render system has been selected.",
                    "Root::destroyRenderWindow");
    activeRenderer->detachRenderTarget(name);
}

void Root::convertColourValue(const ColourValue& colour, uint32_t* dest)
{
    if (activeRenderer)
        activeRenderer->convertColourValue(colour, dest);
}

String Root::getErrorDescription(long errorNumber) const
{
    return activeRenderer ? activeRenderer->getErrorDescription(errorNumber) : String();
}

void Root::setWorkQueue(WorkQueue* queue)
{
    if (queue == workQueue)
        return;
    delete workQueue;
    workQueue = queue;
    if (initialised)
        workQueue->startup(true);
}

void Root::updateFrameServices()
{
    if (ComputeNodeManager* graphs = ComputeNodeManager::getSingletonPtr())
        graphs->updateAll();
}

void Root::processWorkQueueResponses()
{
    if (workQueue)
        workQueue->processResponses();
}

// ---- plug-ins -----------------------------------------------------------------------------------------------

void Root::loadPlugins(const TVelaName& fileName)
{
    ConfigFile cfg;
    try
    {
        cfg.load(fileName, "\t:=", true);
    }
    catch (const Exception&)
    {
        logNormal(fileName.toString() + " not found, automatic plugin loading disabled.");
        return;
    }
    String folder = cfg.getSetting("PluginFolder");
    const StringVector libraries = cfg.getMultiSetting("Plugin");
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += "\\";
    for (const String& library : libraries)
        loadPlugin(TVelaName(folder + library));
}

namespace
{

using PluginEntry = void (*)();

// Calls the library's stop function when it exports one.
void stopLibrary(DynLib* library)
{
    if (auto stop = reinterpret_cast<PluginEntry>(library->getSymbol("dllStopPlugin")))
        stop();
}

} // namespace

void Root::loadPlugin(const TVelaName& libraryName)
{
    DynLib* library = DynLibManager::getSingleton().load(libraryName.toString());
    pluginLibs.push_back(library);
    auto start = reinterpret_cast<PluginEntry>(library->getSymbol("dllStartPlugin"));
    if (!start)
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                    "Cannot find symbol dllStartPlugin in library " + libraryName.toString(), "Root::loadPlugin");
    start();
}

void Root::unloadPlugin(const TVelaName& libraryName)
{
    for (auto it = pluginLibs.begin(); it != pluginLibs.end(); ++it)
    {
        if ((*it)->getName() == libraryName)
        {
            DynLib* library = *it;
            stopLibrary(library);
            pluginLibs.erase(it);
            DynLibManager::getSingleton().unload(library);
            return;
        }
    }
}

void Root::unloadPlugins()
{
    for (auto it = pluginLibs.rbegin(); it != pluginLibs.rend(); ++it)
    {
        stopLibrary(*it);
        DynLibManager::getSingleton().unload(*it);
    }
    pluginLibs.clear();
    for (auto it = plugins.rbegin(); it != plugins.rend(); ++it)
        (*it)->uninstall();
    plugins.clear();
}

void Root::installPlugin(Plugin* plugin)
{
    logNormal("Installing plugin: " + plugin->getName().toString());
    plugins.push_back(plugin);
    plugin->install();
    if (initialised)
        plugin->initialise();
    logNormal("Plugin successfully installed");
}

void Root::uninstallPlugin(Plugin* plugin)
{
    logNormal("Uninstalling plugin: " + plugin->getName().toString());
    auto it = std::find(plugins.begin(), plugins.end(), plugin);
    if (it != plugins.end())
    {
        if (initialised)
            plugin->shutdown();
        plugin->uninstall();
        plugins.erase(it);
    }
    logNormal("Plugin successfully uninstalled");
}

bool Root::executePluginCommand(String* errorText, const String& command, const String& argument)
{
    for (Plugin* p : plugins)
        if (p->executeCommand(command, argument, errorText))
            return true;
    if (errorText)
        *errorText += "没有任何插件接受消息：" + command + argument;
    return false;
}

// ---- factories and sequences --------------------------------------------------------------------------------

void Root::addMovableObjectFactory(MovableObjectFactory* factory)
{
    const TVelaName& type = factory->getType();
    if (movableObjectFactories.count(type))
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM, "A factory of type '" + type.toString() + "' already exists.",
                    "Root::addMovableObjectFactory");
    movableObjectFactories[type] = factory;
    logNormal("MovableObjectFactory for type '" + type.toString() + "' registered.");
}

void Root::removeMovableObjectFactory(MovableObjectFactory* factory)
{
    movableObjectFactories.erase(factory->getType());
}

bool Root::hasMovableObjectFactory(const TVelaName& type) const
{
    return movableObjectFactories.count(type) != 0;
}

MovableObjectFactory* Root::getMovableObjectFactory(const TVelaName& type) const
{
    auto it = movableObjectFactories.find(type);
    if (it == movableObjectFactories.end())
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                    "MovableObjectFactory of type " + type.toString() + " does not exist",
                    "Root::getMovableObjectFactory");
    return it->second;
}

uint32_t Root::_allocateNextMovableObjectTypeFlag()
{
    if (nextMovableObjectTypeFlag == USER_TYPE_MASK_LIMIT)
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM,
                    "Cannot allocate a type flag since all the available flags have been used.",
                    "Root::_allocateNextMovableObjectTypeFlag");
    const uint32_t flag = nextMovableObjectTypeFlag;
    nextMovableObjectTypeFlag <<= 1;
    return flag;
}

void Root::getMovableObjectFactoriesByCategory(std::vector<MovableObjectFactory*>& out, const TVelaName& category)
{
    for (auto& entry : movableObjectFactories)
        if (entry.second->getCategory() == category)
            out.push_back(entry.second);
}

RenderQueueInvocationSequence* Root::createRenderQueueInvocationSequence(const TVelaName& name)
{
    if (rqisMap.count(name))
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM,
                    "RenderQueueInvocationSequence with the name " + name.toString() + " already exists.",
                    "Root::createRenderQueueInvocationSequence");
    auto* sequence = new RenderQueueInvocationSequence(name);
    rqisMap[name] = sequence;
    return sequence;
}

RenderQueueInvocationSequence* Root::getRenderQueueInvocationSequence(const TVelaName& name)
{
    auto it = rqisMap.find(name);
    if (it == rqisMap.end())
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                    "RenderQueueInvocationSequence with the name " + name.toString() + " not found.",
                    "Root::getRenderQueueInvocationSequence");
    return it->second;
}

void Root::destroyRenderQueueInvocationSequence(const TVelaName& name)
{
    auto it = rqisMap.find(name);
    if (it == rqisMap.end())
        return;
    delete it->second;
    rqisMap.erase(it);
}

void Root::destroyAllRenderQueueInvocationSequences()
{
    for (auto& entry : rqisMap)
        delete entry.second;
    rqisMap.clear();
}

void Root::addResourceLocation(const TVelaName& name, const TVelaName& locType, bool recursive)
{
    BaseResourceGroupManager::getSingleton().addResourceLocation(name, locType, recursive);
}

void Root::removeResourceLocation(const TVelaName& name)
{
    BaseResourceGroupManager::getSingleton().removeResourceLocation(name);
}

} // namespace Vela
