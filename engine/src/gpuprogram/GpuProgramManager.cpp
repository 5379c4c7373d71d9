#include "vela/GpuProgramManager.h"

#include "vela/Exception.h"
#include "vela/HighLevelGpuProgramManager.h"
#include "vela/ResourceGroupManager.h"

namespace Vela
{

namespace
{

// An assembler program with nobody to assemble it.
class UnassembledProgram : public GpuProgram
{
public:
    using GpuProgram::GpuProgram;

protected:
    void loadFromSource() override
    {
        VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "No assembler for " + syntaxCode.toString() + " programs",
                    "GpuProgram::loadFromSource");
    }
};

// A program just made, given its type and syntax.
GpuProgramPtr typedProgram(const ResourcePtr& made, GpuProgramType type, const TVelaName& syntax)
{
    GpuProgramPtr program = staticPointerCast<GpuProgram>(made);
    program->setType(type);
    program->setSyntaxCode(syntax);
    return program;
}

// The program of that name found under the manager's lock, or made there by `make`; loaded outside the lock.
template <class Make>
GpuProgramPtr findOrMakeThenLoad(GpuProgramManager& manager, plat::CriticalSection& lock, const TVelaName& name,
                                 const Make& make)
{
    GpuProgramPtr program;
    {
        plat::CriticalSectionGuard guard(lock);
        program = manager.getProgram(name);
        if (!program)
            program = make();
    }
    program->load(false);
    return program;
}

} // namespace

GpuProgramManager::GpuProgramManager()
{
    resourceType = TVelaName("GpuProgram");
    loadingOrder = 50.0f;
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_registerResourceManager(resourceType, this);
}

GpuProgramManager::~GpuProgramManager()
{
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_unregisterResourceManager(resourceType);
}

GpuProgramParametersSharedPtr GpuProgramManager::createParameters()
{
    return GpuProgramParametersSharedPtr(new GpuProgramParameters);
}

ResourcePtr GpuProgramManager::create(const TVelaName& name, GpuProgramType type, const TVelaName& syntax,
                                      bool isManual, ManualResourceLoader* loader)
{
    ResourcePtr program(createImpl(name, nextHandle.fetch_add(1), isManual, loader, type, syntax));
    add(program);
    return program;
}

GpuProgramPtr GpuProgramManager::createProgram(const TVelaName& name, const TVelaName& fileName, GpuProgramType type,
                                               const TVelaName& syntax)
{
    GpuProgramPtr program = typedProgram(create(name, type, syntax, false, nullptr), type, syntax);
    program->setSourceFile(fileName);
    return program;
}

GpuProgramPtr GpuProgramManager::createProgramFromString(const TVelaName& name, const String& code, GpuProgramType type,
                                                         const TVelaName& syntax)
{
    GpuProgramPtr program = typedProgram(create(name, type, syntax, false, nullptr), type, syntax);
    program->setSource(code);
    return program;
}

GpuProgramPtr GpuProgramManager::load(const TVelaName& name, const TVelaName& fileName, GpuProgramType type,
                                      const TVelaName& syntax)
{
    return findOrMakeThenLoad(*this, lock, name, [&] { return createProgram(name, fileName, type, syntax); });
}

GpuProgramPtr GpuProgramManager::loadFromString(const TVelaName& name, const String& code, GpuProgramType type,
                                                const TVelaName& syntax)
{
    return findOrMakeThenLoad(*this, lock, name, [&] { return createProgramFromString(name, code, type, syntax); });
}

GpuProgramPtr GpuProgramManager::getProgram(const TVelaName& name)
{
    if (HighLevelGpuProgramManager* highLevel = HighLevelGpuProgramManager::getSingletonPtr())
        if (ResourcePtr found = highLevel->getByName(name))
            return staticPointerCast<GpuProgram>(found);
    return staticPointerCast<GpuProgram>(getByName(name));
}

Resource* GpuProgramManager::createImpl(const TVelaName& name, ResourceHandle handle, bool isManual,
                                        ManualResourceLoader* loader, GpuProgramType type, const TVelaName& syntax)
{
    auto* program = new UnassembledProgram(this, name, handle, TVelaName(), isManual, loader);
    program->setType(type);
    program->setSyntaxCode(syntax);
    return program;
}

Resource* GpuProgramManager::createImpl(const TVelaName& name, ResourceHandle handle, bool isManual,
                                        ManualResourceLoader* loader, const NameValuePairList* params)
{
    if (!params)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Params can't be null", "GpuProgramManager::createImpl");
    auto syntax = params->find("syntax");
    auto type = params->find("type");
    if (syntax == params->end() || type == params->end())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "You must supply 'syntax' and 'type' parameters",
                    "GpuProgramManager::createImpl");
    return createImpl(name, handle, isManual, loader,
                      type->second == "vertex_program" ? GPT_VERTEX_PROGRAM : GPT_FRAGMENT_PROGRAM,
                      TVelaName(syntax->second));
}

} // namespace Vela
