// The constant values of one GPU program: one buffer of 32-bit words holding float and integer constants,
// addressed by physical index, by logical register through the program's shared layouts, or by name through
// a high-level program's definitions; and the automatic constants the engine fills while rendering.
#pragma once

#include "vela/ColourValue.h"
#include "vela/Matrix4.h"
#include "vela/Property.h"
#include "vela/SharedPtr.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"
#include "vela/VelaName.h"
#include "vela/VelaObject.h"

#include "plat/sync.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Vela
{

class AutoParamDataSource;
class DynamicObject;
class DynamicObjectTemplate;

enum GpuConstantType : uint32_t
{
    GCT_FLOAT1 = 0,
    GCT_FLOAT2 = 1,
    GCT_FLOAT3 = 2,
    GCT_FLOAT4 = 3,
    GCT_SAMPLER1D = 4,
    GCT_SAMPLER2D = 5,
    GCT_SAMPLER3D = 6,
    GCT_SAMPLERCUBE = 7,
    GCT_SAMPLER1DSHADOW = 8,
    GCT_SAMPLER2DSHADOW = 9,
    GCT_MATRIX_2X2 = 10,
    GCT_MATRIX_2X3 = 11,
    GCT_MATRIX_2X4 = 12,
    GCT_MATRIX_3X2 = 13,
    GCT_MATRIX_3X3 = 14,
    GCT_MATRIX_3X4 = 15,
    GCT_MATRIX_4X2 = 16,
    GCT_MATRIX_4X3 = 17,
    GCT_MATRIX_4X4 = 18,
    GCT_INT1 = 19,
    GCT_INT2 = 20,
    GCT_INT3 = 21,
    GCT_INT4 = 22,
    GCT_UNKNOWN = 23
};

struct GpuConstantDefinition
{
    GpuConstantType constType = GCT_UNKNOWN;
    size_t physicalIndex = 0;
    size_t elementSize = 0;
    size_t arraySize = 1;

    // Samplers and integers live in the integer register space; everything else is a float.
    static bool isFloat(GpuConstantType type) { return !((type >= 4 && type <= 9) || (type >= 19 && type <= 22)); }
    bool isFloat() const { return isFloat(constType); }
};

using GpuConstantDefinitionMap = std::map<TVelaName, GpuConstantDefinition>;

// The named constants of a high-level program, owned by the program.
struct GpuNamedConstants
{
    size_t floatBufferSize = 0;
    size_t intBufferSize = 0;
    GpuConstantDefinitionMap map;
};

struct GpuLogicalIndexUse
{
    size_t physicalIndex = 0;
    size_t currentSize = 0;
};

// Where the registers of a low-level program lie in a parameter set's buffer; owned by the program and shared
// by every set made for it, hence its lock.
struct GpuLogicalBufferStruct
{
    plat::CriticalSection mutex{4000};
    std::map<size_t, GpuLogicalIndexUse> map;
    size_t bufferSize = 0;
};

class GpuProgramParameters : public VelaObject, public IPropertyNotifier
{
    VELA_DECLARE_CLASS()

public:
    // The sources of automatic constants; a code is the row's position in the definition table.
    enum AutoConstantType : uint32_t
    {
        ACT_WORLD_MATRIX = 0,
        ACT_WORLD_MATRIX_3x4,
        ACT_INVERSE_WORLD_MATRIX,
        ACT_TRANSPOSE_WORLD_MATRIX,
        ACT_INVERSE_TRANSPOSE_WORLD_MATRIX,
        ACT_WORLD_MATRIX_ARRAY_3x4,
        ACT_MATRIX_OBJECT_SPACE_ARRAY_3x4,
        ACT_WORLD_MATRIX_ARRAY,
        ACT_VIEW_MATRIX,
        ACT_INVERSE_VIEW_MATRIX,
        ACT_TRANSPOSE_VIEW_MATRIX,
        ACT_INVERSE_TRANSPOSE_VIEW_MATRIX,
        ACT_PROJECTION_MATRIX,
        ACT_INVERSE_PROJECTION_MATRIX,
        ACT_TRANSPOSE_PROJECTION_MATRIX,
        ACT_INVERSE_TRANSPOSE_PROJECTION_MATRIX,
        ACT_VIEWPROJ_MATRIX,
        ACT_INVERSE_VIEWPROJ_MATRIX,
        ACT_TRANSPOSE_VIEWPROJ_MATRIX,
        ACT_INVERSE_TRANSPOSE_VIEWPROJ_MATRIX,
        ACT_WORLDVIEW_MATRIX,
        ACT_INVERSE_WORLDVIEW_MATRIX,
        ACT_TRANSPOSE_WORLDVIEW_MATRIX,
        ACT_INVERSE_TRANSPOSE_WORLDVIEW_MATRIX,
        ACT_WORLDVIEWPROJ_MATRIX,
        ACT_INVERSE_WORLDVIEWPROJ_MATRIX,
        ACT_TRANSPOSE_WORLDVIEWPROJ_MATRIX,
        ACT_INVERSE_TRANSPOSE_WORLDVIEWPROJ_MATRIX,
        ACT_RENDER_TARGET_FLIPPING,
        ACT_FOG_COLOUR,
        ACT_FOG_PARAMS,
        ACT_SURFACE_AMBIENT_COLOUR,
        ACT_SURFACE_DIFFUSE_COLOUR,
        ACT_SURFACE_SPECULAR_COLOUR,
        ACT_SURFACE_EMISSIVE_COLOUR,
        ACT_SURFACE_SHININESS,
        ACT_AMBIENT_LIGHT_COLOUR,
        ACT_LIGHT_DIFFUSE_COLOUR,
        ACT_LIGHT_SPECULAR_COLOUR,
        ACT_LIGHT_ATTENUATION,
        ACT_SPOTLIGHT_PARAMS,
        ACT_LIGHT_POSITION,
        ACT_LIGHT_POSITION_OBJECT_SPACE,
        ACT_LIGHT_POSITION_VIEW_SPACE,
        ACT_LIGHT_DIRECTION,
        ACT_LIGHT_DIRECTION_OBJECT_SPACE,
        ACT_LIGHT_DIRECTION_VIEW_SPACE,
        ACT_LIGHT_DISTANCE_OBJECT_SPACE,
        ACT_LIGHT_POWER_SCALE,
        ACT_LIGHT_DIFFUSE_COLOUR_ARRAY,
        ACT_LIGHT_SPECULAR_COLOUR_ARRAY,
        ACT_LIGHT_ATTENUATION_ARRAY,
        ACT_LIGHT_POSITION_ARRAY,
        ACT_LIGHT_POSITION_OBJECT_SPACE_ARRAY,
        ACT_LIGHT_POSITION_VIEW_SPACE_ARRAY,
        ACT_LIGHT_DIRECTION_ARRAY,
        ACT_LIGHT_DIRECTION_OBJECT_SPACE_ARRAY,
        ACT_LIGHT_DIRECTION_VIEW_SPACE_ARRAY,
        ACT_LIGHT_DISTANCE_OBJECT_SPACE_ARRAY,
        ACT_LIGHT_POWER_SCALE_ARRAY,
        ACT_SPOTLIGHT_PARAMS_ARRAY,
        ACT_DERIVED_AMBIENT_LIGHT_COLOUR,
        ACT_DERIVED_SCENE_COLOUR,
        ACT_DERIVED_LIGHT_DIFFUSE_COLOUR,
        ACT_DERIVED_LIGHT_SPECULAR_COLOUR,
        ACT_DERIVED_LIGHT_DIFFUSE_COLOUR_ARRAY,
        ACT_DERIVED_LIGHT_SPECULAR_COLOUR_ARRAY,
        ACT_SHADOW_EXTRUSION_DISTANCE,
        ACT_CAMERA_POSITION,
        ACT_CAMERA_POSITION_OBJECT_SPACE,
        ACT_TEXTURE_VIEWPROJ_MATRIX,
        ACT_CUSTOM,
        ACT_TIME,
        ACT_TIME_0_X,
        ACT_COSTIME_0_X,
        ACT_SINTIME_0_X,
        ACT_TANTIME_0_X,
        ACT_TIME_0_X_PACKED,
        ACT_TIME_0_1,
        ACT_COSTIME_0_1,
        ACT_SINTIME_0_1,
        ACT_TANTIME_0_1,
        ACT_TIME_0_1_PACKED,
        ACT_TIME_0_2PI,
        ACT_COSTIME_0_2PI,
        ACT_SINTIME_0_2PI,
        ACT_TANTIME_0_2PI,
        ACT_TIME_0_2PI_PACKED,
        ACT_FRAME_TIME,
        ACT_FPS,
        ACT_VIEWPORT_WIDTH,
        ACT_VIEWPORT_HEIGHT,
        ACT_INVERSE_VIEWPORT_WIDTH,
        ACT_INVERSE_VIEWPORT_HEIGHT,
        ACT_VIEWPORT_SIZE,
        ACT_VIEW_DIRECTION,
        ACT_VIEW_SIDE_VECTOR,
        ACT_VIEW_UP_VECTOR,
        ACT_FOV,
        ACT_NEAR_CLIP_DISTANCE,
        ACT_FAR_CLIP_DISTANCE,
        ACT_PASS_NUMBER,
        ACT_PASS_ITERATION_NUMBER,
        ACT_ANIMATION_PARAMETRIC,
        ACT_TEXEL_OFFSETS,
        ACT_SCENE_DEPTH_RANGE,
        ACT_SHADOW_SCENE_DEPTH_RANGE,
        ACT_TEXTURE_SIZE,
        ACT_INVERSE_TEXTURE_SIZE,
        ACT_PACKED_TEXTURE_SIZE,
        ACT_TEXTURE_MATRIX,
        ACT_TEXTURE_MATRIX_ARRAY,
        ACT_LIGHT_TYPE,
        ACT_LIGHT_TYPE_ARRAY,
        ACT_CUSTOM_WORLDVIEWPROJ_MATRIX,
        ACT_NEARPLANE_SIZE_PACKED,
        ACT_WORLDVIEW_MATRIX_3x3,
        ACT_FIXED_FUNC_VERTEX_PROGRAM,
        ACT_FIXED_FUNC_FRAGMENT_PROGRAM,
        ACT_COUNT
    };

    enum ElementType : uint32_t
    {
        ET_INT = 0,
        ET_REAL = 1
    };

    // The kind of an automatic constant's extra data.
    enum ACDataType : uint32_t
    {
        ACDT_NONE = 0,
        ACDT_INT = 1,
        ACDT_REAL = 2
    };

    struct AutoConstantDefinition
    {
        AutoConstantType acType;
        TVelaName name;
        size_t elementCount;
        ElementType elementType;
        ACDataType dataType;
    };

    struct AutoConstantEntry
    {
        AutoConstantType paramType = ACT_WORLD_MATRIX;
        size_t physicalIndex = 0;
        size_t elementCount = 0;
        union
        {
            uint32_t data;
            float fData;
        };
        // Words the entry may write from its physical index; 0 for up to the end of the buffer (loaded entries).
        size_t reserved = 0;

        AutoConstantEntry() : data(0) {}
        AutoConstantEntry(AutoConstantType type, size_t index, uint32_t value, size_t count, size_t space)
            : paramType(type), physicalIndex(index), elementCount(count), data(value), reserved(space)
        {
        }
        AutoConstantEntry(AutoConstantType type, size_t index, float value, size_t count, size_t space)
            : paramType(type), physicalIndex(index), elementCount(count), fData(value), reserved(space)
        {
        }
    };
    using AutoConstantList = std::vector<AutoConstantEntry>;

    GpuProgramParameters();
    // The buffer, the automatic entries, the layouts and the flags; never the dynamic object.
    GpuProgramParameters(const GpuProgramParameters& other);
    GpuProgramParameters& operator=(const GpuProgramParameters& other);
    ~GpuProgramParameters() override;

    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;
    bool linkReferences(Stream&, Linker*) override { return true; }
    // A change made through the dynamic object goes to the named constant of the property's name.
    void notify(VelaObject* object, Property* property) override;

    // The buffer and the automatic entries only.
    void copyConstantsFrom(const GpuProgramParameters& source);
    // Grows the buffer with zeros to the definitions' size.
    void _setNamedConstants(const GpuNamedConstants* constants);
    void _setLogicalIndexes(GpuLogicalBufferStruct* floatIndexMap, GpuLogicalBufferStruct* intIndexMap);
    // Zeros appended until the buffer holds that many words.
    void _growTo(size_t words)
    {
        if (constants.size() < words)
            constants.resize(words, 0.0f);
    }
    bool hasNamedParameters() const { return namedConstants != nullptr; }
    bool hasLogicalIndexedParameters() const { return floatLogicalToPhysical != nullptr; }

    // The physical index of a logical register, the space reserved when missing and size is not 0; -1 when
    // missing and size is 0.
    size_t _getFloatConstantPhysicalIndex(size_t logicalIndex, size_t requestedSize);
    size_t _getIntConstantPhysicalIndex(size_t logicalIndex, size_t requestedSize);

    // By logical register: count groups of four values.
    void setConstant(size_t index, const float* values, size_t count);
    void setConstant(size_t index, const double* values, size_t count);
    void setConstant(size_t index, const int* values, size_t count);
    void setConstant(size_t index, const Vector4& vec);
    void setConstant(size_t index, const ColourValue& colour);
    // Writes (x, y, z, 1).
    void setConstant(size_t index, const Vector3& vec);
    // Writes (value, 0, 0, 0).
    void setConstant(size_t index, float value);
    void setConstant(size_t index, const Matrix4& m);
    void setConstant(size_t index, const Matrix4* matrices, size_t count);

    // Raw words at a physical index; the buffer grows when the place lies past its end.
    void _writeRawConstants(size_t physicalIndex, const float* values, size_t count);
    void _writeRawConstants(size_t physicalIndex, const double* values, size_t count);
    void _writeRawConstants(size_t physicalIndex, const int* values, size_t count);
    void _writeRawConstant(size_t physicalIndex, const Vector4& vec, size_t count = 4);
    void _writeRawConstant(size_t physicalIndex, float value);
    void _writeRawConstant(size_t physicalIndex, int value);
    void _writeRawConstant(size_t physicalIndex, const ColourValue& colour, size_t count = 4);
    // count words of the matrix (16 at most), transposed first when matrices are transposed.
    void _writeRawConstant(size_t physicalIndex, const Matrix4& m, size_t count = 16);
    void _writeRawConstant(size_t physicalIndex, const Matrix4* matrices, size_t count);
    void _readRawConstants(size_t physicalIndex, size_t count, float* dest) const;
    void _readRawConstants(size_t physicalIndex, size_t count, int* dest) const;

    const GpuNamedConstants& getConstantDefinitions() const;
    const GpuConstantDefinitionMap& getConstantDefinitionMap() const { return getConstantDefinitions().map; }
    const GpuConstantDefinition& getConstantDefinition(const TVelaName& name) const;
    // Null, or InvalidParametersException when throwIfMissing, for a name without a definition.
    const GpuConstantDefinition* _findNamedConstantDefinition(const TVelaName& name, bool throwIfMissing) const;

    void setNamedConstant(const TVelaName& name, float value);
    void setNamedConstant(const TVelaName& name, int value);
    void setNamedConstant(const TVelaName& name, const Vector3& vec);
    void setNamedConstant(const TVelaName& name, const Vector4& vec);
    void setNamedConstant(const TVelaName& name, const ColourValue& colour);
    void setNamedConstant(const TVelaName& name, const Matrix4& m);
    void setNamedConstant(const TVelaName& name, const Matrix4* matrices, size_t count);
    void setNamedConstant(const TVelaName& name, const float* values, size_t count);
    void setNamedConstant(const TVelaName& name, const float* values, size_t count, size_t multiple);
    void setNamedConstant(const TVelaName& name, const int* values, size_t count, size_t multiple);
    void setNamedConstant(const TVelaName& name, const double* values, size_t count, size_t multiple);

    // Entries "name[i]" for the elements of an array definition (only the first past 16 elements).
    static void generateConstantDefinitionArrayEntries(GpuNamedConstants& constants, const TVelaName& name,
                                                       const GpuConstantDefinition& base);

    // Automatic constants.
    static const AutoConstantDefinition* getAutoConstantDefinition(uint32_t code);
    static const AutoConstantDefinition* getAutoConstantDefinition(const TVelaName& name);
    static size_t getNumAutoConstantDefinitions() { return ACT_COUNT; }

    void setAutoConstant(size_t index, AutoConstantType type, uint32_t extraInfo = 0);
    void setAutoConstantReal(size_t index, AutoConstantType type, float rData);
    void setConstantFromTime(size_t index, float factor) { setAutoConstantReal(index, ACT_TIME, factor); }
    void clearAutoConstant(size_t index);
    void setNamedAutoConstant(const TVelaName& name, AutoConstantType type, uint32_t extraInfo = 0);
    void setNamedAutoConstantReal(const TVelaName& name, AutoConstantType type, float rData);
    void setNamedConstantFromTime(const TVelaName& name, float factor)
    {
        setNamedAutoConstantReal(name, ACT_TIME, factor);
    }
    void clearNamedAutoConstant(const TVelaName& name);
    void clearAutoConstants() { autoConstants.clear(); }
    const AutoConstantEntry* findFloatAutoConstantEntry(size_t logicalIndex);
    const AutoConstantEntry* findIntAutoConstantEntry(size_t logicalIndex);
    const AutoConstantEntry* findAutoConstantEntry(const TVelaName& name);
    // Replace the code, data and element count of the first entry at the index, else append one.
    void _setRawAutoConstant(size_t physicalIndex, AutoConstantType type, uint32_t extraInfo, size_t elementSize,
                             size_t reserved = 0);
    void _setRawAutoConstantReal(size_t physicalIndex, AutoConstantType type, float rData, size_t elementSize,
                                 size_t reserved = 0);
    const AutoConstantList& getAutoConstantList() const { return autoConstants; }
    bool hasAutoConstants() const { return !autoConstants.empty(); }
    void _updateAutoParamsNoLights(const AutoParamDataSource* source);
    void _updateAutoParamsLightsOnly(const AutoParamDataSource* source);
    void incPassIterationNumber();
    size_t getPassIterationNumberIndex() const { return passIterationPhysicalIndex; }
    bool hasPassIterationNumber() const { return passIterationPhysicalIndex != size_t(-1); }

    void setIgnoreMissingParams(bool on) { ignoreMissingParams = on; }
    bool getIgnoreMissingParams() const { return ignoreMissingParams; }
    void setTransposeMatrices(bool on) { transposeMatrices = on; }
    bool getTransposeMatrices() const { return transposeMatrices; }

    const std::vector<float>& getConstantList() const { return constants; }
    const float* getFloatPointer(size_t physicalIndex) const { return constants.data() + physicalIndex; }
    const int* getIntPointer(size_t physicalIndex) const
    {
        return reinterpret_cast<const int*>(constants.data() + physicalIndex);
    }
    GpuLogicalBufferStruct* getFloatLogicalBufferStruct() const { return floatLogicalToPhysical; }
    GpuLogicalBufferStruct* getIntLogicalBufferStruct() const { return intLogicalToPhysical; }

    // Tools edit the named float and integer constants through this object, made on first use.
    DynamicObject* getDynamicObject();

private:
    size_t physicalIndex(GpuLogicalBufferStruct* layout, size_t logicalIndex, size_t requestedSize, const char* source);
    // The words from index to index + count, growing the buffer to hold them.
    float* writable(size_t index, size_t count);
    void writeAutoMatrix(const AutoConstantEntry& entry, const Matrix4& m);
    void writeAutoVector(const AutoConstantEntry& entry, size_t offset, const Vector4& v);
    void writeAutoWords(const AutoConstantEntry& entry, size_t offset, const float* values, size_t count);
    void updateLightEntry(const AutoConstantEntry& entry, const AutoParamDataSource& source);
    void updateNonLightEntry(const AutoConstantEntry& entry, const AutoParamDataSource& source);
    void destroyDynamicObject();

    std::vector<float> constants;
    GpuLogicalBufferStruct* floatLogicalToPhysical = nullptr;
    GpuLogicalBufferStruct* intLogicalToPhysical = nullptr;
    const GpuNamedConstants* namedConstants = nullptr;
    AutoConstantList autoConstants;
    bool transposeMatrices = false;
    bool ignoreMissingParams = false;
    size_t passIterationPhysicalIndex = size_t(-1);
    DynamicObject* dynamicObject = nullptr;
    DynamicObjectTemplate* dynamicTemplate = nullptr;
};

using GpuProgramParametersSharedPtr = SharedPtr<GpuProgramParameters>;

} // namespace Vela
