#include "vela/GpuProgramParameters.h"

#include "vela/DynamicObject.h"
#include "vela/Exception.h"
#include "vela/Stream.h"
#include "vela/StringConverter.h"
#include "vela/Vector2.h"

#include <algorithm>
#include <cstring>

namespace Vela
{

VELA_IMPLEMENT_CLASS(GpuProgramParameters, "GpuProgramParameters", VelaObject);

GpuProgramParameters::GpuProgramParameters() = default;

GpuProgramParameters::GpuProgramParameters(const GpuProgramParameters& other)
    : VelaObject(other), IPropertyNotifier(), constants(other.constants),
      floatLogicalToPhysical(other.floatLogicalToPhysical), intLogicalToPhysical(other.intLogicalToPhysical),
      namedConstants(other.namedConstants), autoConstants(other.autoConstants),
      transposeMatrices(other.transposeMatrices), ignoreMissingParams(other.ignoreMissingParams),
      passIterationPhysicalIndex(other.passIterationPhysicalIndex)
{
}

GpuProgramParameters& GpuProgramParameters::operator=(const GpuProgramParameters& other)
{
    if (this == &other)
        return *this;
    constants = other.constants;
    autoConstants = other.autoConstants;
    floatLogicalToPhysical = other.floatLogicalToPhysical;
    intLogicalToPhysical = other.intLogicalToPhysical;
    namedConstants = other.namedConstants;
    transposeMatrices = other.transposeMatrices;
    ignoreMissingParams = other.ignoreMissingParams;
    passIterationPhysicalIndex = other.passIterationPhysicalIndex;
    return *this;
}

GpuProgramParameters::~GpuProgramParameters()
{
    destroyDynamicObject();
}

void GpuProgramParameters::copyConstantsFrom(const GpuProgramParameters& source)
{
    constants = source.constants;
    autoConstants = source.autoConstants;
}

void GpuProgramParameters::_setNamedConstants(const GpuNamedConstants* named)
{
    namedConstants = named;
    if (named && constants.size() < named->floatBufferSize + named->intBufferSize)
        constants.resize(named->floatBufferSize + named->intBufferSize, 0.0f);
}

void GpuProgramParameters::_setLogicalIndexes(GpuLogicalBufferStruct* floatIndexMap,
                                              GpuLogicalBufferStruct* intIndexMap)
{
    floatLogicalToPhysical = floatIndexMap;
    intLogicalToPhysical = intIndexMap;
}

float* GpuProgramParameters::writable(size_t index, size_t count)
{
    if (index > constants.max_size() || count > constants.max_size() - index)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Constant index out of range", "GpuProgramParameters::writable");
    if (constants.size() < index + count)
        constants.resize(index + count, 0.0f);
    return constants.data() + index;
}

size_t GpuProgramParameters::physicalIndex(GpuLogicalBufferStruct* layout, size_t logicalIndex, size_t requestedSize,
                                           const char* source)
{
    if (!layout)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "This is not a low-level parameter parameter object", source);
    plat::CriticalSectionGuard guard(layout->mutex);
    auto it = layout->map.find(logicalIndex);
    if (it == layout->map.end())
    {
        if (requestedSize == 0)
            return size_t(-1);
        const size_t physical = constants.size();
        writable(physical, requestedSize);
        for (size_t k = 0; k < requestedSize / 4; ++k)
            layout->map.emplace(logicalIndex + k, GpuLogicalIndexUse{physical + 4 * k, requestedSize});
        if (requestedSize >= 4)
            layout->bufferSize += requestedSize;
        return physical;
    }
    GpuLogicalIndexUse& use = it->second;
    const size_t physical = use.physicalIndex;
    if (use.currentSize < requestedSize)
    {
        // Grow in place: everything behind the register moves up.
        const size_t extra = requestedSize - use.currentSize;
        if (constants.size() < physical)
            constants.resize(physical, 0.0f);
        constants.insert(constants.begin() + ptrdiff_t(physical), extra, 0.0f);
        for (auto& entry : layout->map)
            if (entry.second.physicalIndex > physical)
                entry.second.physicalIndex += extra;
        for (AutoConstantEntry& entry : autoConstants)
            if (entry.physicalIndex > physical)
                entry.physicalIndex += extra;
        use.currentSize = requestedSize;
        layout->bufferSize += extra;
    }
    // A sibling set may have grown the shared layout: make sure the place exists in this buffer.
    writable(physical, use.currentSize);
    return physical;
}

size_t GpuProgramParameters::_getFloatConstantPhysicalIndex(size_t logicalIndex, size_t requestedSize)
{
    return physicalIndex(floatLogicalToPhysical, logicalIndex, requestedSize,
                         "GpuProgramParameters::_getFloatConstantPhysicalIndex");
}

size_t GpuProgramParameters::_getIntConstantPhysicalIndex(size_t logicalIndex, size_t requestedSize)
{
    return physicalIndex(intLogicalToPhysical, logicalIndex, requestedSize,
                         "GpuProgramParameters::_getIntConstantPhysicalIndex");
}

// By logical register.

void GpuProgramParameters::setConstant(size_t index, const float* values, size_t count)
{
    _writeRawConstants(_getFloatConstantPhysicalIndex(index, count * 4), values, count * 4);
}

void GpuProgramParameters::setConstant(size_t index, const double* values, size_t count)
{
    _writeRawConstants(_getFloatConstantPhysicalIndex(index, count * 4), values, count * 4);
}

void GpuProgramParameters::setConstant(size_t index, const int* values, size_t count)
{
    _writeRawConstants(_getIntConstantPhysicalIndex(index, count * 4), values, count * 4);
}

void GpuProgramParameters::setConstant(size_t index, const Vector4& vec)
{
    const float v[4] = {vec.x, vec.y, vec.z, vec.w};
    setConstant(index, v, 1);
}

void GpuProgramParameters::setConstant(size_t index, const ColourValue& colour)
{
    const float v[4] = {colour.r, colour.g, colour.b, colour.a};
    setConstant(index, v, 1);
}

void GpuProgramParameters::setConstant(size_t index, const Vector3& vec)
{
    setConstant(index, Vector4(vec.x, vec.y, vec.z, 1.0f));
}

void GpuProgramParameters::setConstant(size_t index, float value)
{
    setConstant(index, Vector4(value, 0.0f, 0.0f, 0.0f));
}

void GpuProgramParameters::setConstant(size_t index, const Matrix4& m)
{
    _writeRawConstant(_getFloatConstantPhysicalIndex(index, 16), m);
}

void GpuProgramParameters::setConstant(size_t index, const Matrix4* matrices, size_t count)
{
    if (!transposeMatrices)
    {
        _writeRawConstants(_getFloatConstantPhysicalIndex(index, 16 * count), &matrices[0][0][0], 16 * count);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        _writeRawConstant(_getFloatConstantPhysicalIndex(index + 4 * i, 16), matrices[i]);
}

// Raw writes.

void GpuProgramParameters::_writeRawConstants(size_t physical, const float* values, size_t count)
{
    if (count)
        std::memcpy(writable(physical, count), values, count * sizeof(float));
}

void GpuProgramParameters::_writeRawConstants(size_t physical, const double* values, size_t count)
{
    float* dest = writable(physical, count);
    for (size_t i = 0; i < count; ++i)
        dest[i] = float(values[i]);
}

void GpuProgramParameters::_writeRawConstants(size_t physical, const int* values, size_t count)
{
    if (count)
        std::memcpy(writable(physical, count), values, count * sizeof(int));
}

void GpuProgramParameters::_writeRawConstant(size_t physical, const Vector4& vec, size_t count)
{
    const float v[4] = {vec.x, vec.y, vec.z, vec.w};
    _writeRawConstants(physical, v, std::min<size_t>(count, 4));
}

void GpuProgramParameters::_writeRawConstant(size_t physical, float value)
{
    _writeRawConstants(physical, &value, 1);
}

void GpuProgramParameters::_writeRawConstant(size_t physical, int value)
{
    _writeRawConstants(physical, &value, 1);
}

void GpuProgramParameters::_writeRawConstant(size_t physical, const ColourValue& colour, size_t count)
{
    const float v[4] = {colour.r, colour.g, colour.b, colour.a};
    _writeRawConstants(physical, v, std::min<size_t>(count, 4));
}

void GpuProgramParameters::_writeRawConstant(size_t physical, const Matrix4& m, size_t count)
{
    const Matrix4 written = transposeMatrices ? m.transpose() : m;
    _writeRawConstants(physical, &written[0][0], std::min<size_t>(count, 16));
}

void GpuProgramParameters::_writeRawConstant(size_t physical, const Matrix4* matrices, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        _writeRawConstant(physical + 16 * i, matrices[i]);
}

void GpuProgramParameters::_readRawConstants(size_t physical, size_t count, float* dest) const
{
    for (size_t i = 0; i < count; ++i)
        dest[i] = physical + i < constants.size() ? constants[physical + i] : 0.0f;
}

void GpuProgramParameters::_readRawConstants(size_t physical, size_t count, int* dest) const
{
    for (size_t i = 0; i < count; ++i)
    {
        dest[i] = 0;
        if (physical + i < constants.size())
            std::memcpy(&dest[i], &constants[physical + i], sizeof(int));
    }
}

// Named constants.

const GpuNamedConstants& GpuProgramParameters::getConstantDefinitions() const
{
    if (!namedConstants)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "This params object is not based on a program with named parameters.",
                    "GpuProgramParameters::getConstantDefinitionIterator");
    return *namedConstants;
}

const GpuConstantDefinition& GpuProgramParameters::getConstantDefinition(const TVelaName& name) const
{
    getConstantDefinitions();
    return *_findNamedConstantDefinition(name, true);
}

const GpuConstantDefinition* GpuProgramParameters::_findNamedConstantDefinition(const TVelaName& name,
                                                                                bool throwIfMissing) const
{
    if (namedConstants)
    {
        auto it = namedConstants->map.find(name);
        if (it != namedConstants->map.end())
            return &it->second;
    }
    if (throwIfMissing)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Parameter called " + name.toString() + " does not exist. ",
                    "GpuProgramParameters::_findNamedConstantDefinition");
    return nullptr;
}

namespace
{

// A named write stays inside the constant it names.
size_t namedSpace(const GpuConstantDefinition& def, size_t count)
{
    const size_t space = def.elementSize * std::max<size_t>(def.arraySize, 1);
    return std::min(count, space);
}

} // namespace

void GpuProgramParameters::setNamedConstant(const TVelaName& name, float value)
{
    if (const GpuConstantDefinition* def = _findNamedConstantDefinition(name, !ignoreMissingParams))
        _writeRawConstants(def->physicalIndex, &value, namedSpace(*def, 1));
}

void GpuProgramParameters::setNamedConstant(const TVelaName& name, int value)
{
    if (const GpuConstantDefinition* def = _findNamedConstantDefinition(name, !ignoreMissingParams))
        _writeRawConstants(def->physicalIndex, &value, namedSpace(*def, 1));
}

void GpuProgramParameters::setNamedConstant(const TVelaName& name, const Vector3& vec)
{
    const float v[3] = {vec.x, vec.y, vec.z};
    if (const GpuConstantDefinition* def = _findNamedConstantDefinition(name, !ignoreMissingParams))
        _writeRawConstants(def->physicalIndex, v, namedSpace(*def, 3));
}

void GpuProgramParameters::setNamedConstant(const TVelaName& name, const Vector4& vec)
{
    const float v[4] = {vec.x, vec.y, vec.z, vec.w};
    if (const GpuConstantDefinition* def = _findNamedConstantDefinition(name, !ignoreMissingParams))
        _writeRawConstants(def->physicalIndex, v, namedSpace(*def, std::min<size_t>(def->elementSize, 4)));
}

void GpuProgramParameters::setNamedConstant(const TVelaName& name, const ColourValue& colour)
{
    setNamedConstant(name, Vector4(colour.r, colour.g, colour.b, colour.a));
}

void GpuProgramParameters::setNamedConstant(const TVelaName& name, const Matrix4& m)
{
    if (const GpuConstantDefinition* def = _findNamedConstantDefinition(name, !ignoreMissingParams))
        _writeRawConstants(def->physicalIndex, &m[0][0], namedSpace(*def, std::min<size_t>(def->elementSize, 16)));
}

void GpuProgramParameters::setNamedConstant(const TVelaName& name, const Matrix4* matrices, size_t count)
{
    const GpuConstantDefinition* def = _findNamedConstantDefinition(name, !ignoreMissingParams);
    if (!def)
        return;
    const size_t each = std::min<size_t>(def->elementSize, 16);
    const size_t space = namedSpace(*def, SIZE_MAX);
    for (size_t i = 0; i < count && (i + 1) * def->elementSize <= space; ++i)
        _writeRawConstants(def->physicalIndex + i * def->elementSize, &matrices[i][0][0], each);
}

void GpuProgramParameters::setNamedConstant(const TVelaName& name, const float* values, size_t count)
{
    if (const GpuConstantDefinition* def = _findNamedConstantDefinition(name, !ignoreMissingParams))
        _writeRawConstants(def->physicalIndex, values, namedSpace(*def, count));
}

void GpuProgramParameters::setNamedConstant(const TVelaName& name, const float* values, size_t count, size_t multiple)
{
    if (const GpuConstantDefinition* def = _findNamedConstantDefinition(name, !ignoreMissingParams))
        _writeRawConstants(def->physicalIndex, values, namedSpace(*def, count * multiple));
}

void GpuProgramParameters::setNamedConstant(const TVelaName& name, const int* values, size_t count, size_t multiple)
{
    if (const GpuConstantDefinition* def = _findNamedConstantDefinition(name, !ignoreMissingParams))
        _writeRawConstants(def->physicalIndex, values, namedSpace(*def, count * multiple));
}

void GpuProgramParameters::setNamedConstant(const TVelaName& name, const double* values, size_t count, size_t multiple)
{
    if (const GpuConstantDefinition* def = _findNamedConstantDefinition(name, !ignoreMissingParams))
        _writeRawConstants(def->physicalIndex, values, namedSpace(*def, count * multiple));
}

void GpuProgramParameters::generateConstantDefinitionArrayEntries(GpuNamedConstants& named, const TVelaName& name,
                                                                  const GpuConstantDefinition& base)
{
    const size_t n = base.arraySize > 16 ? 1 : base.arraySize;
    for (size_t i = 0; i < n; ++i)
    {
        GpuConstantDefinition element = base;
        element.arraySize = 1;
        element.physicalIndex = base.physicalIndex + i * base.elementSize;
        named.map.emplace(TVelaName(name.toString() + "[" + std::to_string(i) + "]"), element);
    }
}

// Object stream record.

bool GpuProgramParameters::save(Stream& stream)
{
    if (!VelaObject::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.writeUInt32(uint32_t(constants.size()));
    if (!constants.empty())
        s.writeData(constants.data(), sizeof(float), constants.size());
    s.writeUInt32(uint32_t(autoConstants.size()));
    for (const AutoConstantEntry& e : autoConstants)
    {
        const uint32_t words[4] = {uint32_t(e.paramType), uint32_t(e.physicalIndex), uint32_t(e.elementCount), e.data};
        s.writeData(words, sizeof(uint32_t), 4);
    }
    s.writeBool(transposeMatrices);
    s.writeBool(ignoreMissingParams);
    s.writeUInt32(uint32_t(passIterationPhysicalIndex));
    return true;
}

bool GpuProgramParameters::load(Stream& stream, Linker* linker)
{
    if (!VelaObject::load(stream, linker))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    const uint32_t words = s.readUInt32();
    if (size_t(words) > s.getBytesLeft() / sizeof(float))
        return false;
    constants.assign(words, 0.0f);
    if (words)
        s.readData(constants.data(), sizeof(float), words);
    const uint32_t entries = s.readUInt32();
    if (size_t(entries) > s.getBytesLeft() / 16)
        return false;
    autoConstants.clear();
    for (uint32_t i = 0; i < entries; ++i)
    {
        uint32_t w[4] = {};
        s.readData(w, sizeof(uint32_t), 4);
        // Codes past the table and places past the buffer are dropped.
        if (w[0] >= ACT_COUNT || w[1] >= constants.size())
            continue;
        AutoConstantEntry e(AutoConstantType(w[0]), w[1], w[3], w[2], 0);
        autoConstants.push_back(e);
    }
    transposeMatrices = s.readBool();
    ignoreMissingParams = s.readBool();
    const uint32_t pass = s.readUInt32();
    passIterationPhysicalIndex = pass == 0xFFFFFFFFu || pass >= constants.size() ? size_t(-1) : pass;
    return true;
}

// Tools.

DynamicObject* GpuProgramParameters::getDynamicObject()
{
    if (dynamicObject || !namedConstants)
        return dynamicObject;
    DynamicObjectManager* manager = DynamicObjectManager::getSingletonPtr();
    if (!manager)
        return nullptr;
    const TVelaName templateName("GpuProgramParameters_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    dynamicTemplate = manager->createTemplate(templateName);
    struct Made
    {
        Property* property;
        const GpuConstantDefinition* def;
    };
    std::vector<Made> made;
    for (const auto& [constantName, def] : namedConstants->map)
    {
        int type;
        switch (def.constType)
        {
        case GCT_FLOAT1:
            type = PT_Real;
            break;
        case GCT_FLOAT2:
            type = PT_Vector2;
            break;
        case GCT_FLOAT3:
            type = PT_Vector3;
            break;
        case GCT_FLOAT4:
            type = PT_Vector4;
            break;
        case GCT_INT1:
            type = PT_Int;
            break;
        default:
            continue;
        }
        bool automatic = false;
        for (const AutoConstantEntry& e : autoConstants)
            automatic = automatic || e.physicalIndex == def.physicalIndex;
        if (automatic || constantName.toString().find('[') != String::npos)
            continue;
        made.push_back({dynamicTemplate->createProperty(templateName, constantName, type, String(), this), &def});
    }
    dynamicObject = manager->createDynamicObject(templateName);
    for (const Made& m : made)
    {
        float v[4] = {};
        _readRawConstants(m.def->physicalIndex, 4, v);
        switch (m.property->getType())
        {
        case PT_Real:
            dynamicObject->setBufferValue(m.property, v[0]);
            break;
        case PT_Vector2:
            dynamicObject->setBufferValue(m.property, Vector2(v[0], v[1]));
            break;
        case PT_Vector3:
            dynamicObject->setBufferValue(m.property, Vector3(v[0], v[1], v[2]));
            break;
        case PT_Vector4:
            dynamicObject->setBufferValue(m.property, Vector4(v[0], v[1], v[2], v[3]));
            break;
        default:
        {
            int i = 0;
            _readRawConstants(m.def->physicalIndex, 1, &i);
            dynamicObject->setBufferValue(m.property, int32_t(i));
        }
        }
    }
    return dynamicObject;
}

void GpuProgramParameters::destroyDynamicObject()
{
    if (!dynamicObject)
        return;
    const TVelaName templateName = dynamicTemplate->getName();
    delete dynamicObject;
    dynamicObject = nullptr;
    dynamicTemplate = nullptr;
    if (DynamicObjectManager* manager = DynamicObjectManager::getSingletonPtr())
        manager->destroyTemplate(templateName);
}

void GpuProgramParameters::notify(VelaObject* object, Property* property)
{
    if (!dynamicObject || object != dynamicObject || (property->getFlags() & 1))
        return;
    const TVelaName& constant = property->getName();
    switch (property->getType())
    {
    case PT_Int:
        setNamedConstant(constant, int(dynamicObject->getBufferValue<int32_t>(property)));
        break;
    case PT_Real:
        setNamedConstant(constant, dynamicObject->getBufferValue<float>(property));
        break;
    case PT_Vector2:
    {
        const Vector2& v = dynamicObject->getBufferValue<Vector2>(property);
        const float w[2] = {v.x, v.y};
        setNamedConstant(constant, w, 2);
        break;
    }
    case PT_Vector3:
        setNamedConstant(constant, dynamicObject->getBufferValue<Vector3>(property));
        break;
    case PT_Vector4:
        setNamedConstant(constant, dynamicObject->getBufferValue<Vector4>(property));
        break;
    default:
        break;
    }
}

} // namespace Vela
