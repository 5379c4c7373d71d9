// The automatic constants of a parameter set: the table of sources, the entries and the two update passes.
#include "vela/AutoParamDataSource.h"
#include "vela/Exception.h"
#include "vela/GpuProgramParameters.h"
#include "vela/Pass.h"
#include "vela/TextureUnitState.h"

#include <algorithm>
#include <cmath>

namespace Vela
{

namespace
{

using GPP = GpuProgramParameters;

struct Row
{
    const char* name;
    uint8_t elementCount;
    uint8_t dataType;
};

// In code order; the code of a row is its position.
constexpr Row kRows[GPP::ACT_COUNT] = {
    {"world_matrix", 16, 0},
    {"world_matrix_3x4", 12, 0},
    {"inverse_world_matrix", 16, 0},
    {"transpose_world_matrix", 16, 0},
    {"inverse_transpose_world_matrix", 16, 0},
    {"world_matrix_array_3x4", 12, 0},
    {"matrix_object_space_array_3x4", 12, 0},
    {"world_matrix_array", 16, 0},
    {"view_matrix", 16, 0},
    {"inverse_view_matrix", 16, 0},
    {"transpose_view_matrix", 16, 0},
    {"inverse_transpose_view_matrix", 16, 0},
    {"projection_matrix", 16, 0},
    {"inverse_projection_matrix", 16, 0},
    {"transpose_projection_matrix", 16, 0},
    {"inverse_transpose_projection_matrix", 16, 0},
    {"viewproj_matrix", 16, 0},
    {"inverse_viewproj_matrix", 16, 0},
    {"transpose_viewproj_matrix", 16, 0},
    {"inverse_transpose_viewproj_matrix", 16, 0},
    {"worldview_matrix", 16, 0},
    {"inverse_worldview_matrix", 16, 0},
    {"transpose_worldview_matrix", 16, 0},
    {"inverse_transpose_worldview_matrix", 16, 0},
    {"worldviewproj_matrix", 16, 0},
    {"inverse_worldviewproj_matrix", 16, 0},
    {"transpose_worldviewproj_matrix", 16, 0},
    {"inverse_transpose_worldviewproj_matrix", 16, 0},
    {"render_target_flipping", 1, 0},
    {"fog_colour", 4, 0},
    {"fog_params", 4, 0},
    {"surface_ambient_colour", 4, 0},
    {"surface_diffuse_colour", 4, 0},
    {"surface_specular_colour", 4, 0},
    {"surface_emissive_colour", 4, 0},
    {"surface_shininess", 1, 0},
    {"ambient_light_colour", 4, 0},
    {"light_diffuse_colour", 4, 1},
    {"light_specular_colour", 4, 1},
    {"light_attenuation", 4, 1},
    {"spotlight_params", 4, 1},
    {"light_position", 4, 1},
    {"light_position_object_space", 4, 1},
    {"light_position_view_space", 4, 1},
    {"light_direction", 4, 1},
    {"light_direction_object_space", 4, 1},
    {"light_direction_view_space", 4, 1},
    {"light_distance_object_space", 1, 1},
    {"light_power", 1, 1},
    {"light_diffuse_colour_array", 4, 1},
    {"light_specular_colour_array", 4, 1},
    {"light_attenuation_array", 4, 1},
    {"light_position_array", 4, 1},
    {"light_position_object_space_array", 4, 1},
    {"light_position_view_space_array", 4, 1},
    {"light_direction_array", 4, 1},
    {"light_direction_object_space_array", 4, 1},
    {"light_direction_view_space_array", 4, 1},
    {"light_distance_object_space_array", 1, 1},
    {"light_power_array", 1, 1},
    {"spotlight_params_array", 4, 1},
    {"derived_ambient_light_colour", 4, 0},
    {"derived_scene_colour", 4, 0},
    {"derived_light_diffuse_colour", 4, 1},
    {"derived_light_specular_colour", 4, 1},
    {"derived_light_diffuse_colour_array", 4, 1},
    {"derived_light_specular_colour_array", 4, 1},
    {"shadow_extrusion_distance", 1, 1},
    {"camera_position", 3, 0},
    {"camera_position_object_space", 3, 0},
    {"texture_viewproj_matrix", 16, 1},
    {"custom", 4, 1},
    {"time", 1, 2},
    {"time_0_x", 4, 2},
    {"costime_0_x", 4, 2},
    {"sintime_0_x", 4, 2},
    {"tantime_0_x", 4, 2},
    {"time_0_x_packed", 4, 2},
    {"time_0_1", 4, 2},
    {"costime_0_1", 4, 2},
    {"sintime_0_1", 4, 2},
    {"tantime_0_1", 4, 2},
    {"time_0_1_packed", 4, 2},
    {"time_0_2pi", 4, 2},
    {"costime_0_2pi", 4, 2},
    {"sintime_0_2pi", 4, 2},
    {"tantime_0_2pi", 4, 2},
    {"time_0_2pi_packed", 4, 2},
    {"frame_time", 1, 2},
    {"fps", 1, 0},
    {"viewport_width", 1, 0},
    {"viewport_height", 1, 0},
    {"inverse_viewport_width", 1, 0},
    {"inverse_viewport_height", 1, 0},
    {"viewport_size", 4, 0},
    {"view_direction", 3, 0},
    {"view_side_vector", 3, 0},
    {"view_up_vector", 3, 0},
    {"fov", 1, 0},
    {"near_clip_distance", 1, 0},
    {"far_clip_distance", 1, 0},
    {"pass_number", 1, 0},
    {"pass_iteration_number", 1, 0},
    {"animation_parametric", 4, 1},
    {"texel_offsets", 4, 0},
    {"scene_depth_range", 4, 0},
    {"shadow_scene_depth_range", 4, 1},
    {"texture_size", 4, 1},
    {"inverse_texture_size", 4, 1},
    {"packed_texture_size", 4, 1},
    {"texture_transform", 16, 1},
    {"texture_transform_array", 16, 1},
    {"light_type", 1, 1},
    {"light_type_array", 1, 1},
    {"viewproj_object_space_matrix", 16, 0},
    {"nearplane_size_packed", 4, 0},
    {"worldview_matrix_3x3", 12, 0},
    {"fixed_func_vertex_program", 1, 0},
    {"fixed_func_fragment_program", 1, 0},
};

// Built before start-up code runs and never changed.
const std::vector<GPP::AutoConstantDefinition>& definitions()
{
    static const std::vector<GPP::AutoConstantDefinition> table = []
    {
        std::vector<GPP::AutoConstantDefinition> rows;
        rows.reserve(GPP::ACT_COUNT);
        for (uint32_t code = 0; code < GPP::ACT_COUNT; ++code)
            rows.push_back({GPP::AutoConstantType(code), TVelaName(kRows[code].name), kRows[code].elementCount,
                            GPP::ET_REAL, GPP::ACDataType(kRows[code].dataType)});
        return rows;
    }();
    return table;
}

bool isLightCode(uint32_t code)
{
    return (code >= GPP::ACT_LIGHT_DIFFUSE_COLOUR && code <= GPP::ACT_SPOTLIGHT_PARAMS_ARRAY) ||
           (code >= GPP::ACT_DERIVED_LIGHT_DIFFUSE_COLOUR && code <= GPP::ACT_SHADOW_EXTRUSION_DISTANCE) ||
           code == GPP::ACT_TEXTURE_VIEWPROJ_MATRIX || code == GPP::ACT_SHADOW_SCENE_DEPTH_RANGE ||
           code == GPP::ACT_LIGHT_TYPE || code == GPP::ACT_LIGHT_TYPE_ARRAY;
}

size_t roundUp4(size_t n)
{
    return (n + 3) / 4 * 4;
}

Vector4 colourVector(const ColourValue& c)
{
    return Vector4(c.r, c.g, c.b, c.a);
}

Vector4 spotlightParams(const AutoParamDataSource::LightValues& light, bool array)
{
    if (light.type == 2)
        return Vector4(std::cos(light.spotInner * 0.5f), std::cos(light.spotOuter * 0.5f), light.spotFalloff, 1.0f);
    return array ? Vector4(1.0f, 0.99999f, 0.0f, 0.0f) : Vector4(1.0f, 0.0f, 0.0f, 1.0f);
}

// The first three rows of m applied to v, and v's w.
Vector4 rows3(const Matrix4& m, const Vector4& v)
{
    return Vector4(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
                   m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
                   m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w, v.w);
}

Vector3 normalisedAbove(const Vector3& v)
{
    Vector3 n = v;
    if (n.length() > 1e-8f)
        n.normalise();
    return n;
}

// The derived direction taken as a point through m, divided by the resulting w.
Vector4 directionThrough(const Matrix4& m, const Vector3& direction)
{
    const Vector4 r = m * Vector4(direction.x, direction.y, direction.z, 1.0f);
    Vector3 n(r.x, r.y, r.z);
    if (r.w != 0.0f)
        n = Vector3(r.x / r.w, r.y / r.w, r.z / r.w);
    n = normalisedAbove(n);
    return Vector4(n.x, n.y, n.z, 1.0f);
}

Vector4 directionRows(const Matrix4& m, const Vector3& direction)
{
    const Vector4 r = rows3(m, Vector4(direction.x, direction.y, direction.z, 1.0f));
    const Vector3 n = normalisedAbove(Vector3(r.x, r.y, r.z));
    return Vector4(n.x, n.y, n.z, 1.0f);
}

float distanceObjectSpace(const AutoParamDataSource& source, const AutoParamDataSource::LightValues& light)
{
    const Vector3& p = light.derivedPosition;
    const Vector4 r = rows3(source.getInverseWorldMatrix(), Vector4(p.x, p.y, p.z, 1.0f));
    return Vector3(r.x, r.y, r.z).length();
}

Vector4 multiply(const ColourValue& a, const ColourValue& b)
{
    return Vector4(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// The texture of a pass's unit, when it has one.
Texture* unitTexture(const Pass* pass, size_t unit)
{
    if (!pass || unit >= pass->getNumTextureUnitStates())
        return nullptr;
    return const_cast<TextureUnitState*>(pass->getTextureUnitState(uint16_t(unit)))->_getTexturePtr().get();
}

} // namespace

const GpuProgramParameters::AutoConstantDefinition* GpuProgramParameters::getAutoConstantDefinition(uint32_t code)
{
    return code < ACT_COUNT ? &definitions()[code] : nullptr;
}

const GpuProgramParameters::AutoConstantDefinition*
GpuProgramParameters::getAutoConstantDefinition(const TVelaName& name)
{
    for (const AutoConstantDefinition& def : definitions())
        if (def.name == name)
            return &def;
    return nullptr;
}

void GpuProgramParameters::_setRawAutoConstant(size_t physical, AutoConstantType type, uint32_t extraInfo,
                                               size_t elementSize, size_t reserved)
{
    for (AutoConstantEntry& e : autoConstants)
    {
        if (e.physicalIndex == physical)
        {
            e.paramType = type;
            e.data = extraInfo;
            e.elementCount = elementSize;
            e.reserved = reserved;
            return;
        }
    }
    autoConstants.emplace_back(type, physical, extraInfo, elementSize, reserved);
}

void GpuProgramParameters::_setRawAutoConstantReal(size_t physical, AutoConstantType type, float rData,
                                                   size_t elementSize, size_t reserved)
{
    for (AutoConstantEntry& e : autoConstants)
    {
        if (e.physicalIndex == physical)
        {
            e.paramType = type;
            e.fData = rData;
            e.elementCount = elementSize;
            e.reserved = reserved;
            return;
        }
    }
    autoConstants.emplace_back(type, physical, rData, elementSize, reserved);
}

void GpuProgramParameters::setAutoConstant(size_t index, AutoConstantType type, uint32_t extraInfo)
{
    const AutoConstantDefinition* def = getAutoConstantDefinition(type);
    if (!def)
        return;
    const size_t size = roundUp4(def->elementCount);
    _setRawAutoConstant(_getFloatConstantPhysicalIndex(index, size), type, extraInfo, 4, size);
}

void GpuProgramParameters::setAutoConstantReal(size_t index, AutoConstantType type, float rData)
{
    const AutoConstantDefinition* def = getAutoConstantDefinition(type);
    if (!def)
        return;
    const size_t size = roundUp4(def->elementCount);
    _setRawAutoConstantReal(_getFloatConstantPhysicalIndex(index, size), type, rData, 4, size);
}

void GpuProgramParameters::clearAutoConstant(size_t index)
{
    const size_t physical = _getFloatConstantPhysicalIndex(index, 0);
    if (physical == size_t(-1))
        return;
    for (auto it = autoConstants.begin(); it != autoConstants.end(); ++it)
    {
        if (it->physicalIndex == physical)
        {
            autoConstants.erase(it);
            return;
        }
    }
}

void GpuProgramParameters::setNamedAutoConstant(const TVelaName& name, AutoConstantType type, uint32_t extraInfo)
{
    if (const GpuConstantDefinition* def = _findNamedConstantDefinition(name, !ignoreMissingParams))
        _setRawAutoConstant(def->physicalIndex, type, extraInfo, def->elementSize,
                            def->elementSize * std::max<size_t>(def->arraySize, 1));
}

void GpuProgramParameters::setNamedAutoConstantReal(const TVelaName& name, AutoConstantType type, float rData)
{
    if (const GpuConstantDefinition* def = _findNamedConstantDefinition(name, !ignoreMissingParams))
        _setRawAutoConstantReal(def->physicalIndex, type, rData, def->elementSize,
                                def->elementSize * std::max<size_t>(def->arraySize, 1));
}

void GpuProgramParameters::clearNamedAutoConstant(const TVelaName& name)
{
    const GpuConstantDefinition* def = _findNamedConstantDefinition(name, false);
    if (!def || !def->isFloat())
        return;
    for (auto it = autoConstants.begin(); it != autoConstants.end(); ++it)
    {
        if (it->physicalIndex == def->physicalIndex)
        {
            autoConstants.erase(it);
            return;
        }
    }
}

const GpuProgramParameters::AutoConstantEntry* GpuProgramParameters::findFloatAutoConstantEntry(size_t logicalIndex)
{
    const size_t physical =
        physicalIndex(floatLogicalToPhysical, logicalIndex, 0, "GpuProgramParameters::findFloatAutoConstantEntry");
    if (physical == size_t(-1))
        return nullptr;
    for (const AutoConstantEntry& e : autoConstants)
        if (e.physicalIndex == physical)
            return &e;
    return nullptr;
}

const GpuProgramParameters::AutoConstantEntry* GpuProgramParameters::findIntAutoConstantEntry(size_t logicalIndex)
{
    physicalIndex(intLogicalToPhysical, logicalIndex, 0, "GpuProgramParameters::findIntAutoConstantEntry");
    return nullptr;
}

const GpuProgramParameters::AutoConstantEntry* GpuProgramParameters::findAutoConstantEntry(const TVelaName& name)
{
    if (!namedConstants)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "This params object is not based on a program with named parameters.",
                    "GpuProgramParameters::findAutoConstantEntry");
    const GpuConstantDefinition& def = getConstantDefinition(name);
    if (!def.isFloat())
        return nullptr;
    for (const AutoConstantEntry& e : autoConstants)
        if (e.physicalIndex == def.physicalIndex)
            return &e;
    return nullptr;
}

void GpuProgramParameters::incPassIterationNumber()
{
    if (passIterationPhysicalIndex != size_t(-1) && passIterationPhysicalIndex < constants.size())
        constants[passIterationPhysicalIndex] += 1.0f;
}

// Writing an entry's values: never past the buffer's end nor past the space the entry owns.

void GpuProgramParameters::writeAutoWords(const AutoConstantEntry& entry, size_t offset, const float* values,
                                          size_t count)
{
    if (entry.physicalIndex >= constants.size())
        return;
    size_t limit = constants.size() - entry.physicalIndex;
    if (entry.reserved)
        limit = std::min(limit, entry.reserved);
    if (offset >= limit)
        return;
    count = std::min(count, limit - offset);
    std::memcpy(constants.data() + entry.physicalIndex + offset, values, count * sizeof(float));
}

void GpuProgramParameters::writeAutoVector(const AutoConstantEntry& entry, size_t offset, const Vector4& v)
{
    const float w[4] = {v.x, v.y, v.z, v.w};
    writeAutoWords(entry, offset, w, std::min<size_t>(entry.elementCount, 4));
}

void GpuProgramParameters::writeAutoMatrix(const AutoConstantEntry& entry, const Matrix4& m)
{
    const Matrix4 written = transposeMatrices ? m.transpose() : m;
    writeAutoWords(entry, 0, &written[0][0], 16);
}

void GpuProgramParameters::updateLightEntry(const AutoConstantEntry& e, const AutoParamDataSource& source)
{
    const size_t d = e.data;
    const size_t step = e.elementCount;
    // Arrays stop at the space the entry owns, so a huge count costs nothing.
    const size_t space = std::min(e.reserved ? e.reserved : constants.size(), constants.size());
    const size_t items = step ? std::min(d, space / step + 1) : 0;
    auto one = [&](float value, size_t offset) { writeAutoWords(e, offset, &value, 1); };
    switch (e.paramType)
    {
    case ACT_LIGHT_DIFFUSE_COLOUR:
        writeAutoVector(e, 0, colourVector(source.getLight(d).diffuse));
        break;
    case ACT_LIGHT_SPECULAR_COLOUR:
        writeAutoVector(e, 0, colourVector(source.getLight(d).specular));
        break;
    case ACT_LIGHT_ATTENUATION:
        writeAutoVector(e, 0, source.getLight(d).attenuation);
        break;
    case ACT_SPOTLIGHT_PARAMS:
        writeAutoVector(e, 0, spotlightParams(source.getLight(d), false));
        break;
    case ACT_LIGHT_POSITION:
        writeAutoVector(e, 0, source.getLight(d).getAs4DVector());
        break;
    case ACT_LIGHT_POSITION_OBJECT_SPACE:
        writeAutoVector(e, 0, rows3(source.getInverseWorldMatrix(), source.getLight(d).getAs4DVector()));
        break;
    case ACT_LIGHT_POSITION_VIEW_SPACE:
        writeAutoVector(e, 0, rows3(source.getViewMatrix(), source.getLight(d).getAs4DVector()));
        break;
    case ACT_LIGHT_DIRECTION:
    {
        const Vector3& dir = source.getLight(d).derivedDirection;
        writeAutoVector(e, 0, Vector4(dir.x, dir.y, dir.z, 1.0f));
        break;
    }
    case ACT_LIGHT_DIRECTION_OBJECT_SPACE:
        writeAutoVector(e, 0,
                        directionThrough(source.getWorldMatrix().transpose(), source.getLight(d).derivedDirection));
        break;
    case ACT_LIGHT_DIRECTION_VIEW_SPACE:
        writeAutoVector(e, 0,
                        directionThrough(source.getInverseTransposeViewMatrix(), source.getLight(d).derivedDirection));
        break;
    case ACT_LIGHT_DISTANCE_OBJECT_SPACE:
        one(distanceObjectSpace(source, source.getLight(d)), 0);
        break;
    case ACT_LIGHT_POWER_SCALE:
        one(source.getLight(d).powerScale, 0);
        break;
    case ACT_LIGHT_DIFFUSE_COLOUR_ARRAY:
        for (size_t i = 0; i < items; ++i)
            writeAutoVector(e, i * step, colourVector(source.getLight(i).diffuse));
        break;
    case ACT_LIGHT_SPECULAR_COLOUR_ARRAY:
        for (size_t i = 0; i < items; ++i)
            writeAutoVector(e, i * step, colourVector(source.getLight(i).specular));
        break;
    case ACT_LIGHT_ATTENUATION_ARRAY:
        for (size_t i = 0; i < items; ++i)
            writeAutoVector(e, i * step, source.getLight(i).attenuation);
        break;
    case ACT_LIGHT_POSITION_ARRAY:
        for (size_t i = 0; i < items; ++i)
            writeAutoVector(e, i * step, source.getLight(i).getAs4DVector());
        break;
    case ACT_LIGHT_POSITION_OBJECT_SPACE_ARRAY:
        for (size_t i = 0; i < items; ++i)
            writeAutoVector(e, i * step, rows3(source.getInverseWorldMatrix(), source.getLight(i).getAs4DVector()));
        break;
    case ACT_LIGHT_POSITION_VIEW_SPACE_ARRAY:
        for (size_t i = 0; i < items; ++i)
            writeAutoVector(e, i * step, rows3(source.getViewMatrix(), source.getLight(i).getAs4DVector()));
        break;
    case ACT_LIGHT_DIRECTION_ARRAY:
        for (size_t i = 0; i < items; ++i)
        {
            const Vector3& dir = source.getLight(i).derivedDirection;
            writeAutoVector(e, i * step, Vector4(dir.x, dir.y, dir.z, 1.0f));
        }
        break;
    case ACT_LIGHT_DIRECTION_OBJECT_SPACE_ARRAY:
        for (size_t i = 0; i < items; ++i)
            writeAutoVector(e, i * step,
                            directionRows(source.getInverseWorldMatrix(), source.getLight(i).derivedDirection));
        break;
    case ACT_LIGHT_DIRECTION_VIEW_SPACE_ARRAY:
        for (size_t i = 0; i < items; ++i)
            writeAutoVector(e, i * step,
                            directionRows(source.getWorldViewMatrix(), source.getLight(i).derivedDirection));
        break;
    case ACT_LIGHT_DISTANCE_OBJECT_SPACE_ARRAY:
        for (size_t i = 0; i < items; ++i)
            one(distanceObjectSpace(source, source.getLight(i)), i * step);
        break;
    case ACT_LIGHT_POWER_SCALE_ARRAY:
        for (size_t i = 0; i < items; ++i)
            one(source.getLight(i).powerScale, i * step);
        break;
    case ACT_SPOTLIGHT_PARAMS_ARRAY:
        for (size_t i = 0; i < items; ++i)
            writeAutoVector(e, i * step, spotlightParams(source.getLight(i), true));
        break;
    case ACT_DERIVED_LIGHT_DIFFUSE_COLOUR:
        if (const Pass* pass = source.getCurrentPass())
            writeAutoVector(e, 0, multiply(pass->getDiffuse(), source.getLight(d).diffuse));
        break;
    case ACT_DERIVED_LIGHT_SPECULAR_COLOUR:
        if (const Pass* pass = source.getCurrentPass())
            writeAutoVector(e, 0, multiply(pass->getSpecular(), source.getLight(d).specular));
        break;
    case ACT_DERIVED_LIGHT_DIFFUSE_COLOUR_ARRAY:
        if (const Pass* pass = source.getCurrentPass())
            for (size_t i = 0; i < items; ++i)
                writeAutoVector(e, i * step, multiply(pass->getDiffuse(), source.getLight(i).diffuse));
        break;
    case ACT_DERIVED_LIGHT_SPECULAR_COLOUR_ARRAY:
        if (const Pass* pass = source.getCurrentPass())
            for (size_t i = 0; i < items; ++i)
                writeAutoVector(e, i * step, multiply(pass->getSpecular(), source.getLight(i).specular));
        break;
    case ACT_SHADOW_EXTRUSION_DISTANCE:
        one(source.getShadowExtrusionDistance(), 0);
        break;
    case ACT_TEXTURE_VIEWPROJ_MATRIX:
        writeAutoMatrix(e, source.getTextureViewProjMatrix(d));
        break;
    case ACT_SHADOW_SCENE_DEPTH_RANGE:
    {
        const Vector4 r = source.getShadowSceneDepthRange(d);
        const float w[4] = {r.x, r.y, r.z, r.w};
        writeAutoWords(e, 0, w, 4);
        break;
    }
    case ACT_LIGHT_TYPE:
        one(source.getLightTypeValue(d), 0);
        break;
    case ACT_LIGHT_TYPE_ARRAY:
        for (size_t i = 0; i < items; ++i)
            one(source.getLightTypeValue(i), i * step);
        break;
    default:
        break;
    }
}

void GpuProgramParameters::updateNonLightEntry(const AutoConstantEntry& e, const AutoParamDataSource& source)
{
    auto one = [&](float value) { writeAutoWords(e, 0, &value, 1); };
    auto words = [&](const float* values, size_t count) { writeAutoWords(e, 0, values, count); };
    const Pass* pass = source.getCurrentPass();
    const float t = e.fData != 0.0f ? std::fmod(source.getTime(), e.fData) : 0.0f;
    const float f = e.fData != 0.0f ? t / e.fData : 0.0f;
    const float g = f * 6.2831853f;
    switch (e.paramType)
    {
    case ACT_WORLD_MATRIX:
        writeAutoMatrix(e, source.getWorldMatrix());
        break;
    case ACT_WORLD_MATRIX_3x4:
        words(&source.getWorldMatrix()[0][0], 12);
        break;
    case ACT_INVERSE_WORLD_MATRIX:
        writeAutoMatrix(e, source.getInverseWorldMatrix());
        break;
    case ACT_TRANSPOSE_WORLD_MATRIX:
        writeAutoMatrix(e, source.getWorldMatrix().transpose());
        break;
    case ACT_INVERSE_TRANSPOSE_WORLD_MATRIX:
        writeAutoMatrix(e, source.getInverseTransposeWorldMatrix());
        break;
    case ACT_WORLD_MATRIX_ARRAY_3x4:
        for (size_t i = 0; i < source.getWorldMatrixCount(); ++i)
            writeAutoWords(e, i * 12, &source.getWorldMatrixArray()[i][0][0], 12);
        break;
    case ACT_WORLD_MATRIX_ARRAY:
        for (size_t i = 0; i < source.getWorldMatrixCount(); ++i)
        {
            const Matrix4 m =
                transposeMatrices ? source.getWorldMatrixArray()[i].transpose() : source.getWorldMatrixArray()[i];
            writeAutoWords(e, i * 16, &m[0][0], 16);
        }
        break;
    case ACT_VIEW_MATRIX:
        writeAutoMatrix(e, source.getViewMatrix());
        break;
    case ACT_INVERSE_VIEW_MATRIX:
        writeAutoMatrix(e, source.getInverseViewMatrix());
        break;
    case ACT_TRANSPOSE_VIEW_MATRIX:
        writeAutoMatrix(e, source.getViewMatrix().transpose());
        break;
    case ACT_INVERSE_TRANSPOSE_VIEW_MATRIX:
        writeAutoMatrix(e, source.getInverseTransposeViewMatrix());
        break;
    case ACT_PROJECTION_MATRIX:
        writeAutoMatrix(e, source.getProjectionMatrix());
        break;
    case ACT_INVERSE_PROJECTION_MATRIX:
        writeAutoMatrix(e, source.getProjectionMatrix().inverse());
        break;
    case ACT_TRANSPOSE_PROJECTION_MATRIX:
        writeAutoMatrix(e, source.getProjectionMatrix().transpose());
        break;
    case ACT_INVERSE_TRANSPOSE_PROJECTION_MATRIX:
        writeAutoMatrix(e, source.getProjectionMatrix().inverse().transpose());
        break;
    case ACT_VIEWPROJ_MATRIX:
        writeAutoMatrix(e, source.getViewProjectionMatrix());
        break;
    case ACT_INVERSE_VIEWPROJ_MATRIX:
        writeAutoMatrix(e, source.getViewProjectionMatrix().inverse());
        break;
    case ACT_TRANSPOSE_VIEWPROJ_MATRIX:
        writeAutoMatrix(e, source.getViewProjectionMatrix().transpose());
        break;
    case ACT_INVERSE_TRANSPOSE_VIEWPROJ_MATRIX:
        writeAutoMatrix(e, source.getViewProjectionMatrix().inverse().transpose());
        break;
    case ACT_WORLDVIEW_MATRIX:
        writeAutoMatrix(e, source.getWorldViewMatrix());
        break;
    case ACT_INVERSE_WORLDVIEW_MATRIX:
        writeAutoMatrix(e, source.getInverseWorldViewMatrix());
        break;
    case ACT_TRANSPOSE_WORLDVIEW_MATRIX:
        writeAutoMatrix(e, source.getWorldViewMatrix().transpose());
        break;
    case ACT_INVERSE_TRANSPOSE_WORLDVIEW_MATRIX:
        writeAutoMatrix(e, source.getInverseTransposeWorldViewMatrix());
        break;
    case ACT_WORLDVIEWPROJ_MATRIX:
        writeAutoMatrix(e, source.getWorldViewProjMatrix());
        break;
    case ACT_INVERSE_WORLDVIEWPROJ_MATRIX:
        writeAutoMatrix(e, source.getWorldViewProjMatrix().inverse());
        break;
    case ACT_TRANSPOSE_WORLDVIEWPROJ_MATRIX:
        writeAutoMatrix(e, source.getWorldViewProjMatrix().transpose());
        break;
    case ACT_INVERSE_TRANSPOSE_WORLDVIEWPROJ_MATRIX:
        writeAutoMatrix(e, source.getWorldViewProjMatrix().inverse().transpose());
        break;
    case ACT_RENDER_TARGET_FLIPPING:
        one(source.getCurrentRenderTargetFlipping() ? -1.0f : 1.0f);
        break;
    case ACT_FOG_COLOUR:
    {
        const ColourValue& c = source.getFogColour();
        const float w[4] = {c.r, c.g, c.b, c.a};
        words(w, 4);
        break;
    }
    case ACT_FOG_PARAMS:
        writeAutoVector(e, 0, source.getFogParams());
        break;
    case ACT_SURFACE_AMBIENT_COLOUR:
        if (pass)
            writeAutoVector(e, 0, colourVector(pass->getAmbient()));
        break;
    case ACT_SURFACE_DIFFUSE_COLOUR:
        if (pass)
            writeAutoVector(e, 0, colourVector(pass->getDiffuse()));
        break;
    case ACT_SURFACE_SPECULAR_COLOUR:
        if (pass)
            writeAutoVector(e, 0, colourVector(pass->getSpecular()));
        break;
    case ACT_SURFACE_EMISSIVE_COLOUR:
        if (pass)
            writeAutoVector(e, 0, colourVector(pass->getSelfIllumination()));
        break;
    case ACT_SURFACE_SHININESS:
        if (pass)
            one(pass->getShininess());
        break;
    case ACT_AMBIENT_LIGHT_COLOUR:
        writeAutoVector(e, 0, colourVector(source.getAmbientLightColour()));
        break;
    case ACT_DERIVED_AMBIENT_LIGHT_COLOUR:
        if (pass)
            writeAutoVector(e, 0, multiply(pass->getAmbient(), source.getAmbientLightColour()));
        break;
    case ACT_DERIVED_SCENE_COLOUR:
        if (pass)
        {
            const ColourValue& a = pass->getAmbient();
            const ColourValue& em = pass->getSelfIllumination();
            const ColourValue& l = source.getAmbientLightColour();
            writeAutoVector(e, 0, Vector4(em.r + a.r * l.r, em.g + a.g * l.g, em.b + a.b * l.b, pass->getDiffuse().a));
        }
        break;
    case ACT_CAMERA_POSITION:
        writeAutoVector(e, 0, Vector4(source.getCameraPosition()));
        break;
    case ACT_CAMERA_POSITION_OBJECT_SPACE:
        writeAutoVector(e, 0, source.getCameraPositionObjectSpace());
        break;
    case ACT_MATRIX_OBJECT_SPACE_ARRAY_3x4:
    case ACT_CUSTOM:
    case ACT_ANIMATION_PARAMETRIC:
    case ACT_CUSTOM_WORLDVIEWPROJ_MATRIX:
        source.updateCustomGpuParameter(e, this);
        break;
    case ACT_TIME:
        one(source.getTime() * e.fData);
        break;
    case ACT_TIME_0_X:
        one(t);
        break;
    case ACT_COSTIME_0_X:
        one(std::cos(t));
        break;
    case ACT_SINTIME_0_X:
        one(std::sin(t));
        break;
    case ACT_TANTIME_0_X:
        one(std::tan(t));
        break;
    case ACT_TIME_0_X_PACKED:
        writeAutoVector(e, 0, Vector4(t, std::sin(t), std::cos(t), std::tan(t)));
        break;
    case ACT_TIME_0_1:
        one(f);
        break;
    case ACT_COSTIME_0_1:
        one(std::cos(f));
        break;
    case ACT_SINTIME_0_1:
        one(std::sin(f));
        break;
    case ACT_TANTIME_0_1:
        one(std::tan(f));
        break;
    case ACT_TIME_0_1_PACKED:
        writeAutoVector(e, 0, Vector4(f, std::sin(f), std::cos(f), std::tan(f)));
        break;
    case ACT_TIME_0_2PI:
        one(g);
        break;
    case ACT_COSTIME_0_2PI:
        one(std::cos(g));
        break;
    case ACT_SINTIME_0_2PI:
        one(std::sin(g));
        break;
    case ACT_TANTIME_0_2PI:
        one(std::tan(g));
        break;
    case ACT_TIME_0_2PI_PACKED:
        writeAutoVector(e, 0, Vector4(g, std::sin(g), std::cos(g), std::tan(g)));
        break;
    case ACT_FRAME_TIME:
        one(source.getFrameTime() * e.fData);
        break;
    case ACT_FPS:
        one(source.getFPS());
        break;
    case ACT_VIEWPORT_WIDTH:
        one(source.getViewportWidth());
        break;
    case ACT_VIEWPORT_HEIGHT:
        one(source.getViewportHeight());
        break;
    case ACT_INVERSE_VIEWPORT_WIDTH:
        one(1.0f / source.getViewportWidth());
        break;
    case ACT_INVERSE_VIEWPORT_HEIGHT:
        one(1.0f / source.getViewportHeight());
        break;
    case ACT_VIEWPORT_SIZE:
        writeAutoVector(e, 0,
                        Vector4(source.getViewportWidth(), source.getViewportHeight(), 1.0f / source.getViewportWidth(),
                                1.0f / source.getViewportHeight()));
        break;
    case ACT_VIEW_DIRECTION:
    {
        const Vector3& v = source.getViewDirection();
        const float w[3] = {v.x, v.y, v.z};
        words(w, 3);
        break;
    }
    case ACT_VIEW_SIDE_VECTOR:
    {
        const Vector3& v = source.getViewSideVector();
        const float w[3] = {v.x, v.y, v.z};
        words(w, 3);
        break;
    }
    case ACT_VIEW_UP_VECTOR:
    {
        const Vector3& v = source.getViewUpVector();
        const float w[3] = {v.x, v.y, v.z};
        words(w, 3);
        break;
    }
    case ACT_FOV:
        one(source.getFOV());
        break;
    case ACT_NEAR_CLIP_DISTANCE:
        one(source.getNearClipDistance());
        break;
    case ACT_FAR_CLIP_DISTANCE:
        one(source.getFarClipDistance());
        break;
    case ACT_PASS_NUMBER:
        one(float(source.getPassNumber()));
        break;
    case ACT_PASS_ITERATION_NUMBER:
        one(0.0f);
        passIterationPhysicalIndex = e.physicalIndex;
        break;
    case ACT_TEXEL_OFFSETS:
    {
        const float h = source.getHorizontalTexelOffset();
        const float v = source.getVerticalTexelOffset();
        writeAutoVector(e, 0, Vector4(h, v, h / source.getViewportWidth(), v / source.getViewportHeight()));
        break;
    }
    case ACT_SCENE_DEPTH_RANGE:
        writeAutoVector(e, 0, source.getSceneDepthRange());
        break;
    case ACT_TEXTURE_SIZE:
    case ACT_INVERSE_TEXTURE_SIZE:
    case ACT_PACKED_TEXTURE_SIZE:
    {
        Vector4 size(1, 1, 1, 1);
        if (Texture* tex = unitTexture(pass, e.data))
            size = Vector4(float(tex->getWidth()), float(tex->getHeight()), float(tex->getDepth()), 1.0f);
        if (e.paramType == ACT_INVERSE_TEXTURE_SIZE)
            size = Vector4(1.0f / size.x, 1.0f / size.y, 1.0f / size.z, 1.0f / size.w);
        else if (e.paramType == ACT_PACKED_TEXTURE_SIZE)
            size = Vector4(size.x, size.y, 1.0f / size.x, 1.0f / size.y);
        writeAutoVector(e, 0, size);
        break;
    }
    case ACT_TEXTURE_MATRIX:
    {
        Matrix4 m = Matrix4::IDENTITY;
        if (pass && e.data < pass->getNumTextureUnitStates())
            m = pass->getTextureUnitState(uint16_t(e.data))->getTextureTransform();
        writeAutoWords(e, 0, &m[0][0], std::min<size_t>(e.elementCount, 16));
        break;
    }
    case ACT_TEXTURE_MATRIX_ARRAY:
    {
        const size_t step = std::max<size_t>(e.elementCount, 1);
        const size_t items = std::min<size_t>(e.data, constants.size() / step + 1);
        for (size_t i = 0; i < items; ++i)
        {
            Matrix4 m = Matrix4::IDENTITY;
            if (pass && i < pass->getNumTextureUnitStates())
                m = pass->getTextureUnitState(uint16_t(i))->getTextureTransform();
            writeAutoWords(e, i * e.elementCount, &m[0][0], std::min<size_t>(e.elementCount, 16));
        }
        break;
    }
    case ACT_NEARPLANE_SIZE_PACKED:
        writeAutoVector(e, 0, source.getNearPlaneSizePacked());
        break;
    case ACT_WORLDVIEW_MATRIX_3x3:
        writeAutoWords(e, 0, &source.getWorldViewMatrix()[0][0], std::min<size_t>(e.elementCount, 16));
        break;
    default:
        break;
    }
}

void GpuProgramParameters::_updateAutoParamsNoLights(const AutoParamDataSource* source)
{
    if (autoConstants.empty())
        return;
    passIterationPhysicalIndex = size_t(-1);
    for (size_t i = 0; i < autoConstants.size(); ++i)
    {
        const AutoConstantEntry e = autoConstants[i];
        if (!isLightCode(e.paramType))
            updateNonLightEntry(e, *source);
    }
}

void GpuProgramParameters::_updateAutoParamsLightsOnly(const AutoParamDataSource* source)
{
    for (size_t i = 0; i < autoConstants.size(); ++i)
    {
        const AutoConstantEntry e = autoConstants[i];
        if (isLightCode(e.paramType))
            updateLightEntry(e, *source);
    }
}

} // namespace Vela
