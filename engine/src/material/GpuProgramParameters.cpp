#include "vela/GpuProgramParameters.h"

#include <algorithm>

namespace Vela
{

void GpuProgramParameters::writeRawConstants(size_t physicalIndex, const float* values, size_t count)
{
    if (floatConstants.size() < physicalIndex + count)
        floatConstants.resize(physicalIndex + count, 0.0f);
    std::copy(values, values + count, floatConstants.begin() + ptrdiff_t(physicalIndex));
}

void GpuProgramParameters::_writeRawConstant(size_t physicalIndex, const Matrix4& m)
{
    writeRawConstants(physicalIndex, m[0], 16);
}

} // namespace Vela
