#include "vela/GpuProgramUsage.h"

#include "vela/Exception.h"
#include "vela/GpuProgramManager.h"
#include "vela/HighLevelGpuProgramManager.h"

namespace Vela
{

GpuProgramUsage::GpuProgramUsage(const GpuProgramUsage& other)
    : AllocatedObject(other), type(other.type), program(other.program)
{
    if (other.parameters)
        parameters = GpuProgramParametersSharedPtr(new GpuProgramParameters(*other.parameters));
}

namespace
{

GpuProgramPtr findProgram(const TVelaName& name)
{
    if (GpuProgramManager* manager = GpuProgramManager::getSingletonPtr())
        return manager->getProgram(name);
    if (HighLevelGpuProgramManager* highLevel = HighLevelGpuProgramManager::getSingletonPtr())
        return staticPointerCast<GpuProgram>(highLevel->getByName(name));
    return GpuProgramPtr();
}

} // namespace

void GpuProgramUsage::setProgramName(const TVelaName& name, bool resetParams)
{
    program = findProgram(name);
    if (!program)
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                    "Unable to locate " + String(type == GPT_VERTEX_PROGRAM ? "vertex" : "fragment") +
                        " program called " + name.toString() + ".",
                    "GpuProgramUsage::setProgramName");
    if (resetParams || !parameters)
        parameters = program->createParameters();
}

void GpuProgramUsage::setProgram(const GpuProgramPtr& newProgram)
{
    program = newProgram;
    parameters = program ? program->createParameters() : GpuProgramParametersSharedPtr();
}

const TVelaName& GpuProgramUsage::getProgramName() const
{
    static const TVelaName empty;
    return program ? program->getName() : empty;
}

GpuProgramParametersSharedPtr GpuProgramUsage::getParameters() const
{
    if (!parameters)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "You must specify a program before you can retrieve parameters.",
                    "GpuProgramUsage::getParameters");
    return parameters;
}

void GpuProgramUsage::_load()
{
    if (program && !program->isLoaded())
        program->load(false);
}

} // namespace Vela
