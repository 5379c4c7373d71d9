// The constants a GPU program reads: a float register file written by index, and the automatic constants
// whose values the engine fills in per renderable.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/Matrix4.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vela
{

class GpuProgramParameters : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    enum AutoConstantType : uint32_t
    {
        ACT_WORLD_MATRIX_ARRAY_3x4 = 6,
        ACT_WORLDVIEWPROJ_MATRIX = 24,
        ACT_LIGHT_POSITION_OBJECT_SPACE = 42,
        ACT_SHADOW_EXTRUSION_DISTANCE = 67,
        ACT_ANIMATION_PARAMETRIC = 103,
        ACT_CUSTOM_WORLDVIEWPROJ_MATRIX = 114
    };

    struct AutoConstantEntry
    {
        AutoConstantType paramType;
        size_t physicalIndex;
        size_t data;
    };

    // The register file grows to hold what is written.
    void writeRawConstants(size_t physicalIndex, const float* values, size_t count);
    void _writeRawConstant(size_t physicalIndex, const Matrix4& m);
    const std::vector<float>& getFloatConstantList() const { return floatConstants; }

private:
    std::vector<float> floatConstants;
};

} // namespace Vela
