#include "vela/HighLevelGpuProgramManager.h"

#include "vela/Exception.h"
#include "vela/GpuProgramManager.h"
#include "vela/ResourceGroupManager.h"
#include "vela/Stream.h"

#include "reflect/LoadedObjects.h"

#include <algorithm>

namespace Vela
{

VELA_IMPLEMENT_CLASS(NullProgram, "NullProgram", HighLevelGpuProgram);
VELA_IMPLEMENT_CLASS(UnifiedHighLevelGpuProgram, "UnifiedHighLevelGpuProgram", HighLevelGpuProgram);

namespace
{

GpuProgramParametersSharedPtr newParameters()
{
    return GpuProgramManager::getSingletonPtr() ? GpuProgramManager::getSingleton().createParameters()
                                                : GpuProgramParametersSharedPtr(new GpuProgramParameters);
}

} // namespace

VelaObject* HighLevelGpuProgramFactory::createObject(const TVelaName& name)
{
    HighLevelGpuProgramManager* manager = HighLevelGpuProgramManager::getSingletonPtr();
    return create(manager, name, manager ? manager->getNextHandle() : 0, TVelaName(), false);
}

// Null programs.

const TVelaName& NullProgram::getLanguage() const
{
    static const TVelaName language("null");
    return language;
}

GpuProgramParametersSharedPtr NullProgram::createParameters()
{
    GpuProgramParametersSharedPtr params = newParameters();
    params->setIgnoreMissingParams(true);
    if (defaultParams)
        params->copyConstantsFrom(*defaultParams);
    return params;
}

const TVelaName& NullProgramFactory::getLanguage() const
{
    static const TVelaName language("null");
    return language;
}

HighLevelGpuProgram* NullProgramFactory::create(ResourceManager* creator, const TVelaName& name, ResourceHandle handle,
                                                const TVelaName& group, bool isManual)
{
    return new NullProgram(creator, name, handle, group, isManual);
}

// Unified programs.

UnifiedHighLevelGpuProgram::UnifiedHighLevelGpuProgram(ResourceManager* creator, const TVelaName& name,
                                                       ResourceHandle handle, const TVelaName& group, bool isManual,
                                                       ManualResourceLoader* loader)
    : HighLevelGpuProgram(creator, name, handle, group, isManual, loader)
{
}

UnifiedHighLevelGpuProgram::~UnifiedHighLevelGpuProgram() = default;

const std::vector<GpuProgram::ParameterDef>& UnifiedHighLevelGpuProgram::getParameters() const
{
    static const std::vector<ParameterDef> defs = []
    {
        std::vector<ParameterDef> all = baseParameters();
        all.push_back({"delegate", "Additional delegate programs containing implementations.", 8});
        return all;
    }();
    return defs;
}

bool UnifiedHighLevelGpuProgram::setParameter(const String& name, const String& value)
{
    if (name != "delegate")
        return HighLevelGpuProgram::setParameter(name, value);
    addDelegateProgram(TVelaName(value));
    return true;
}

String UnifiedHighLevelGpuProgram::getParameter(const String& name) const
{
    return name == "delegate" ? String() : HighLevelGpuProgram::getParameter(name);
}

void UnifiedHighLevelGpuProgram::addDelegateProgram(const TVelaName& name)
{
    plat::CriticalSectionGuard guard(resourceLock);
    delegateNames.push_back(name);
    chosenDelegate.setNull();
    chosen = false;
}

void UnifiedHighLevelGpuProgram::clearDelegatePrograms()
{
    plat::CriticalSectionGuard guard(resourceLock);
    delegateNames.clear();
    chosenDelegate.setNull();
    chosen = false;
}

void UnifiedHighLevelGpuProgram::chooseDelegate()
{
    plat::CriticalSectionGuard guard(resourceLock);
    chosenDelegate.setNull();
    HighLevelGpuProgramManager* manager = HighLevelGpuProgramManager::getSingletonPtr();
    choosing = true;
    for (const TVelaName& delegateName : delegateNames)
    {
        HighLevelGpuProgramPtr candidate = manager ? manager->getProgram(delegateName) : HighLevelGpuProgramPtr();
        if (candidate && candidate->isSupported())
        {
            chosenDelegate = candidate;
            break;
        }
    }
    choosing = false;
    chosen = true;
}

const HighLevelGpuProgramPtr& UnifiedHighLevelGpuProgram::getDelegate()
{
    if (!chosen)
        chooseDelegate();
    return chosenDelegate;
}

HighLevelGpuProgram* UnifiedHighLevelGpuProgram::delegate() const
{
    auto* self = const_cast<UnifiedHighLevelGpuProgram*>(this);
    if (choosing)
        return nullptr;
    return self->getDelegate().get();
}

void UnifiedHighLevelGpuProgram::load(bool background)
{
    if (HighLevelGpuProgram* d = delegate())
        d->load(background);
}

void UnifiedHighLevelGpuProgram::reload()
{
    if (HighLevelGpuProgram* d = delegate())
        d->reload();
}

void UnifiedHighLevelGpuProgram::unload()
{
    if (HighLevelGpuProgram* d = delegate())
        d->unload();
}

void UnifiedHighLevelGpuProgram::touch()
{
    if (HighLevelGpuProgram* d = delegate())
        d->touch();
}

bool UnifiedHighLevelGpuProgram::isLoaded() const
{
    HighLevelGpuProgram* d = delegate();
    return d && d->isLoaded();
}

bool UnifiedHighLevelGpuProgram::isLoading() const
{
    HighLevelGpuProgram* d = delegate();
    return d && d->isLoading();
}

Resource::LoadingState UnifiedHighLevelGpuProgram::getLoadingState() const
{
    HighLevelGpuProgram* d = delegate();
    return d ? d->getLoadingState() : LOADSTATE_UNLOADED;
}

void UnifiedHighLevelGpuProgram::resetCompileError()
{
    if (HighLevelGpuProgram* d = delegate())
        d->resetCompileError();
}

bool UnifiedHighLevelGpuProgram::isSkeletalAnimationIncluded() const
{
    HighLevelGpuProgram* d = delegate();
    return d && d->isSkeletalAnimationIncluded();
}

bool UnifiedHighLevelGpuProgram::isMorphAnimationIncluded() const
{
    HighLevelGpuProgram* d = delegate();
    return d && d->isMorphAnimationIncluded();
}

bool UnifiedHighLevelGpuProgram::isPoseAnimationIncluded() const
{
    HighLevelGpuProgram* d = delegate();
    return d && d->isPoseAnimationIncluded();
}

bool UnifiedHighLevelGpuProgram::isVertexTextureFetchRequired() const
{
    HighLevelGpuProgram* d = delegate();
    return d && d->isVertexTextureFetchRequired();
}

GpuProgramParametersSharedPtr UnifiedHighLevelGpuProgram::getDefaultParameters()
{
    HighLevelGpuProgram* d = delegate();
    return d ? d->getDefaultParameters() : GpuProgramParametersSharedPtr();
}

bool UnifiedHighLevelGpuProgram::hasDefaultParameters() const
{
    HighLevelGpuProgram* d = delegate();
    return d && d->hasDefaultParameters();
}

bool UnifiedHighLevelGpuProgram::getStateFlag() const
{
    HighLevelGpuProgram* d = delegate();
    return d && d->getStateFlag();
}

bool UnifiedHighLevelGpuProgram::hasCompileError() const
{
    HighLevelGpuProgram* d = delegate();
    return d && d->hasCompileError();
}

GpuProgram* UnifiedHighLevelGpuProgram::_getBindingDelegate()
{
    HighLevelGpuProgram* d = delegate();
    return d ? d->_getBindingDelegate() : nullptr;
}

bool UnifiedHighLevelGpuProgram::isSupported() const
{
    return delegate() != nullptr;
}

GpuProgramParametersSharedPtr UnifiedHighLevelGpuProgram::createParameters()
{
    if (HighLevelGpuProgram* d = delegate())
        return d->createParameters();
    GpuProgramParametersSharedPtr params = newParameters();
    params->setIgnoreMissingParams(true);
    return params;
}

const TVelaName& UnifiedHighLevelGpuProgram::getLanguage() const
{
    static const TVelaName language("unified");
    return language;
}

bool UnifiedHighLevelGpuProgram::isReloadable()
{
    HighLevelGpuProgram* d = delegate();
    return !d || d->isReloadable();
}

void UnifiedHighLevelGpuProgram::loadFromSource()
{
    VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "This method should never get called!",
                "UnifiedHighLevelGpuProgram::loadFromSource");
}

void UnifiedHighLevelGpuProgram::createLowLevelImpl()
{
    VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "This method should never get called!",
                "UnifiedHighLevelGpuProgram::createLowLevelImpl");
}

void UnifiedHighLevelGpuProgram::unloadHighLevelImpl()
{
    VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "This method should never get called!",
                "UnifiedHighLevelGpuProgram::unloadHighLevelImpl");
}

void UnifiedHighLevelGpuProgram::buildConstantDefinitions()
{
    VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "This method should never get called!",
                "UnifiedHighLevelGpuProgram::buildConstantDefinitions");
}

const TVelaName& UnifiedHighLevelGpuProgramFactory::getLanguage() const
{
    static const TVelaName language("unified");
    return language;
}

HighLevelGpuProgram* UnifiedHighLevelGpuProgramFactory::create(ResourceManager* creator, const TVelaName& name,
                                                               ResourceHandle handle, const TVelaName& group,
                                                               bool isManual)
{
    return new UnifiedHighLevelGpuProgram(creator, name, handle, group, isManual);
}

// The manager.

HighLevelGpuProgramManager::HighLevelGpuProgramManager()
    : nullFactory(new NullProgramFactory), unifiedFactory(new UnifiedHighLevelGpuProgramFactory)
{
    loadingOrder = 50.0f;
    resourceType = TVelaName("HighLevelGpuProgram");
    scriptPatterns.push_back("*.prgbin");
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
    {
        groups->_registerScriptLoader(this);
        groups->_registerResourceManager(resourceType, this);
    }
    addFactory(nullFactory);
    addFactory(unifiedFactory);
}

HighLevelGpuProgramManager::~HighLevelGpuProgramManager()
{
    // The programs go first: their destructors may still ask the manager.
    removeAll();
    for (auto& [language, factory] : factories)
        unregisterVelaFactory(factory->getProductClass());
    factories.clear();
    delete unifiedFactory;
    delete nullFactory;
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
    {
        groups->_unregisterResourceManager(resourceType);
        groups->_unregisterScriptLoader(this);
    }
}

void HighLevelGpuProgramManager::addFactory(HighLevelGpuProgramFactory* factory)
{
    registerVelaFactory(factory->getProductClass(), factory);
    factories[factory->getLanguage()] = factory;
}

void HighLevelGpuProgramManager::removeFactory(HighLevelGpuProgramFactory* factory)
{
    auto it = factories.find(factory->getLanguage());
    if (it != factories.end() && it->second == factory)
    {
        unregisterVelaFactory(factory->getProductClass());
        factories.erase(it);
    }
}

HighLevelGpuProgramFactory* HighLevelGpuProgramManager::getFactory(const TVelaName& language)
{
    auto it = factories.find(language);
    return it != factories.end() ? it->second : nullFactory;
}

HighLevelGpuProgramPtr HighLevelGpuProgramManager::createProgram(const TVelaName& name, const TVelaName& language,
                                                                 GpuProgramType type)
{
    HighLevelGpuProgramPtr program(getFactory(language)->create(this, name, getNextHandle(), TVelaName(), false));
    program->setType(type);
    program->setSyntaxCode(language);
    add(staticPointerCast<Resource>(program));
    return program;
}

Resource* HighLevelGpuProgramManager::createImpl(const TVelaName& name, ResourceHandle, bool isManual,
                                                 ManualResourceLoader*, const NameValuePairList* params)
{
    auto language = params ? params->find("language") : NameValuePairList::const_iterator();
    if (!params || language == params->end())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "You must supply a 'language' parameter",
                    "HighLevelGpuProgramManager::createImpl");
    return getFactory(TVelaName(language->second))->create(this, name, getNextHandle(), TVelaName(), isManual);
}

void HighLevelGpuProgramManager::parseScript(DataStreamPtr& dataStream)
{
    Stream stream(dataStream, StreamSerialiser::ENDIAN_AUTO, true);
    LoadedObjectSet loaded(stream);
    loaded.load();
    std::vector<HighLevelGpuProgramPtr> added;
    std::vector<const VelaObject*> taken;
    for (const Stream::ObjectBag& entry : stream.getObjectList())
    {
        HighLevelGpuProgram* program = entry.flag ? classCast<HighLevelGpuProgram>(entry.object) : nullptr;
        if (!program || std::find(taken.begin(), taken.end(), program) != taken.end())
            continue;
        taken.push_back(program);
        SharedPtr<VelaObject> shared = loaded.sharedOwner(program);
        HighLevelGpuProgramPtr owner =
            shared ? staticPointerCast<HighLevelGpuProgram>(shared) : HighLevelGpuProgramPtr(program);
        try
        {
            add(staticPointerCast<Resource>(owner));
        }
        catch (const Exception&)
        {
            // A program of that name exists: the loaded one goes with its pointer.
        }
    }
    loaded.release([&taken](const VelaObject* object)
                   { return std::find(taken.begin(), taken.end(), object) != taken.end(); });
}

} // namespace Vela
