// The one manager of assembler-level GPU programs: creates them by name, type and syntax, knows the syntaxes
// the device accepts, makes parameter sets, and finds programs of either manager by name (high-level first).
#pragma once

#include "vela/GpuProgram.h"
#include "vela/ResourceManager.h"
#include "vela/Singleton.h"

#include <set>

namespace Vela
{

class GpuProgramManager : public ResourceManager, public Singleton<GpuProgramManager>
{
public:
    using SyntaxCodes = std::set<TVelaName>;

    GpuProgramManager();
    ~GpuProgramManager() override;

    using Singleton<GpuProgramManager>::getSingleton;
    using Singleton<GpuProgramManager>::getSingletonPtr;

    using ResourceManager::load; // the by-name form stays callable
    virtual GpuProgramPtr load(const TVelaName& name, const TVelaName& fileName, GpuProgramType type,
                               const TVelaName& syntax);
    virtual GpuProgramPtr loadFromString(const TVelaName& name, const String& code, GpuProgramType type,
                                         const TVelaName& syntax);
    virtual const SyntaxCodes& getSupportedSyntax() const { return syntaxCodes; }
    virtual bool isSyntaxSupported(const TVelaName& syntax) const { return syntaxCodes.count(syntax) != 0; }
    virtual GpuProgramParametersSharedPtr createParameters();
    virtual GpuProgramPtr createProgram(const TVelaName& name, const TVelaName& fileName, GpuProgramType type,
                                        const TVelaName& syntax);
    virtual GpuProgramPtr createProgramFromString(const TVelaName& name, const String& code, GpuProgramType type,
                                                  const TVelaName& syntax);
    virtual ResourcePtr create(const TVelaName& name, GpuProgramType type, const TVelaName& syntax,
                               bool isManual = false, ManualResourceLoader* loader = nullptr);
    using ResourceManager::create;
    virtual void _pushSyntaxCode(const TVelaName& syntax) { syntaxCodes.insert(syntax); }

    // The high-level program of the name, else the assembler-level one, else null; every lookup of a program
    // by name goes through here.
    GpuProgramPtr getProgram(const TVelaName& name);

protected:
    // The render system's manager makes its own program class. Without one, assembler programs are made that
    // fail to assemble, so that techniques using them fall back.
    virtual Resource* createImpl(const TVelaName& name, ResourceHandle handle, bool isManual,
                                 ManualResourceLoader* loader, GpuProgramType type, const TVelaName& syntax);
    Resource* createImpl(const TVelaName& name, ResourceHandle handle, bool isManual, ManualResourceLoader* loader,
                         const NameValuePairList* params) override;

    SyntaxCodes syntaxCodes;
};

} // namespace Vela
