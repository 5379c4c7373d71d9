// The manager of high-level GPU programs: one factory per shader language makes them; programs of a language
// without a factory are null programs, which load without doing anything and report themselves unsupported;
// unified programs stand for the first supported of a list of others. Compiled program files ("*.prgbin") are
// object streams of high-level programs.
#pragma once

#include "vela/GpuProgram.h"
#include "vela/ObjectFactory.h"
#include "vela/ResourceManager.h"
#include "vela/Singleton.h"

#include <map>
#include <vector>

namespace Vela
{

class HighLevelGpuProgramFactory : public ObjectFactory
{
public:
    // A program of the factory's class, made by the manager under its next handle.
    VelaObject* createObject(const TVelaName& name) override;
    virtual const TVelaName& getLanguage() const = 0;
    virtual HighLevelGpuProgram* create(ResourceManager* creator, const TVelaName& name, ResourceHandle handle,
                                        const TVelaName& group, bool isManual) = 0;
    virtual void destroy(HighLevelGpuProgram* program) { delete program; }
    // The class record of the programs it makes.
    virtual const ClassInfo* getProductClass() const = 0;
};

// The program of a language nobody compiles.
class NullProgram : public HighLevelGpuProgram
{
    VELA_DECLARE_CLASS()

public:
    using HighLevelGpuProgram::HighLevelGpuProgram;

    bool isSupported() const override { return false; }
    const TVelaName& getLanguage() const override;
    GpuProgramParametersSharedPtr createParameters() override;

protected:
    void loadFromSource() override {}
    void createLowLevelImpl() override {}
    void unloadHighLevelImpl() override {}
    void buildConstantDefinitions() override {}
};

class NullProgramFactory : public HighLevelGpuProgramFactory
{
public:
    const TVelaName& getLanguage() const override;
    HighLevelGpuProgram* create(ResourceManager* creator, const TVelaName& name, ResourceHandle handle,
                                const TVelaName& group, bool isManual) override;
    const ClassInfo* getProductClass() const override { return &NullProgram::sClassInfo; }
};

// Stands for the first of its delegates that exists and is supported; every query and loading operation goes
// to it, and without one the program is unsupported.
class UnifiedHighLevelGpuProgram : public HighLevelGpuProgram
{
    VELA_DECLARE_CLASS()

public:
    UnifiedHighLevelGpuProgram(ResourceManager* creator, const TVelaName& name, ResourceHandle handle,
                               const TVelaName& group, bool isManual = false, ManualResourceLoader* loader = nullptr);
    ~UnifiedHighLevelGpuProgram() override;

    void addDelegateProgram(const TVelaName& name);
    void clearDelegatePrograms();
    // Chosen on first use after the list changed; null without a supported delegate.
    const HighLevelGpuProgramPtr& getDelegate();
    const std::vector<TVelaName>& getDelegateNames() const { return delegateNames; }

    // "delegate" appends a name; reading it gives an empty text.
    bool setParameter(const String& name, const String& value) override;
    String getParameter(const String& name) const override;
    const std::vector<ParameterDef>& getParameters() const override;

    void load(bool background = false) override;
    using HighLevelGpuProgram::load;
    void reload() override;
    void unload() override;
    void touch() override;
    bool isLoaded() const override;
    bool isLoading() const override;
    LoadingState getLoadingState() const override;
    void resetCompileError() override;
    bool isSkeletalAnimationIncluded() const override;
    bool isMorphAnimationIncluded() const override;
    bool isPoseAnimationIncluded() const override;
    bool isVertexTextureFetchRequired() const override;
    GpuProgramParametersSharedPtr getDefaultParameters() override;
    bool hasDefaultParameters() const override;
    bool getStateFlag() const override;
    bool hasCompileError() const override;
    GpuProgram* _getBindingDelegate() override;
    bool isSupported() const override;
    GpuProgramParametersSharedPtr createParameters() override;
    const TVelaName& getLanguage() const override;
    bool isReloadable();

protected:
    void loadFromSource() override;
    void createLowLevelImpl() override;
    void unloadHighLevelImpl() override;
    void buildConstantDefinitions() override;

private:
    void chooseDelegate();
    HighLevelGpuProgram* delegate() const;

    std::vector<TVelaName> delegateNames;
    HighLevelGpuProgramPtr chosenDelegate;
    // Set while the choice is made: a delegate that leads back here counts as unsupported.
    bool choosing = false;
    bool chosen = false;
};

class UnifiedHighLevelGpuProgramFactory : public HighLevelGpuProgramFactory
{
public:
    const TVelaName& getLanguage() const override;
    HighLevelGpuProgram* create(ResourceManager* creator, const TVelaName& name, ResourceHandle handle,
                                const TVelaName& group, bool isManual) override;
    const ClassInfo* getProductClass() const override { return &UnifiedHighLevelGpuProgram::sClassInfo; }
};

class HighLevelGpuProgramManager : public ResourceManager, public Singleton<HighLevelGpuProgramManager>
{
public:
    HighLevelGpuProgramManager();
    ~HighLevelGpuProgramManager() override;

    using Singleton<HighLevelGpuProgramManager>::getSingleton;
    using Singleton<HighLevelGpuProgramManager>::getSingletonPtr;

    // Also the object factory of the factory's program class; a later factory of a language replaces the earlier.
    void addFactory(HighLevelGpuProgramFactory* factory);
    void removeFactory(HighLevelGpuProgramFactory* factory);
    // The null factory for a language nobody registered.
    HighLevelGpuProgramFactory* getFactory(const TVelaName& language);
    bool isLanguageSupported(const TVelaName& language) const { return factories.count(language) != 0; }
    // Registered with the manager: ItemIdentityException when the name is taken.
    virtual HighLevelGpuProgramPtr createProgram(const TVelaName& name, const TVelaName& language, GpuProgramType type);
    // Adds the high-level programs of a compiled program file.
    void parseScript(DataStreamPtr& stream) override;
    ResourceHandle getNextHandle() { return nextHandle.fetch_add(1); }
    HighLevelGpuProgramPtr getProgram(const TVelaName& name)
    {
        return staticPointerCast<HighLevelGpuProgram>(getByName(name));
    }

protected:
    // Needs the creation parameter "language".
    Resource* createImpl(const TVelaName& name, ResourceHandle handle, bool isManual, ManualResourceLoader* loader,
                         const NameValuePairList* params) override;

private:
    std::map<TVelaName, HighLevelGpuProgramFactory*> factories;
    NullProgramFactory* nullFactory;
    UnifiedHighLevelGpuProgramFactory* unifiedFactory;
};

} // namespace Vela
