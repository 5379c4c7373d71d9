// A pass's reference to one GPU program and the parameter set the pass drives it with.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/GpuProgram.h"

namespace Vela
{

class GpuProgramUsage : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    explicit GpuProgramUsage(GpuProgramType type) : type(type) {}
    // Shares the program and holds a copy of the parameters of its own.
    GpuProgramUsage(const GpuProgramUsage& other);
    GpuProgramUsage& operator=(const GpuProgramUsage&) = delete;

    // Looks the program up (high-level first); ItemIdentityException when there is none. The parameters are
    // made anew when asked or when there are none yet.
    void setProgramName(const TVelaName& name, bool resetParams = true);
    void setProgram(const GpuProgramPtr& program);
    const GpuProgramPtr& getProgram() const { return program; }
    // The program's name, or the empty name.
    const TVelaName& getProgramName() const;
    // InvalidParametersException before a program was set.
    GpuProgramParametersSharedPtr getParameters() const;
    void setParameters(const GpuProgramParametersSharedPtr& params) { parameters = params; }
    GpuProgramType getType() const { return type; }
    // Loads the program when it is not loaded.
    void _load();

private:
    GpuProgramType type;
    GpuProgramPtr program;
    GpuProgramParametersSharedPtr parameters;
};

} // namespace Vela
