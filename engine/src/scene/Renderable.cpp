#include "vela/Renderable.h"

namespace Vela
{

Technique* Renderable::getTechnique() const
{
    const MaterialPtr& material = getMaterial();
    return material ? material->getBestTechnique(0, this) : nullptr;
}

void Renderable::_updateCustomGpuParameter(const GpuProgramParameters::AutoConstantEntry& constantEntry,
                                           GpuProgramParameters* params) const
{
    if (const Vector4* value = getCustomParameter(uint32_t(constantEntry.data)))
        params->_writeRawConstants(constantEntry.physicalIndex, value->ptr(), 4);
}

const PlaneList& Renderable::getClipPlanes() const
{
    static const PlaneList none;
    return none;
}

const Vector4* Renderable::getCustomParameter(uint32_t index) const
{
    auto it = customParameters.find(index);
    return it == customParameters.end() ? nullptr : &it->second;
}

} // namespace Vela
