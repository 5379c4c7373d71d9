#include "vela/GpuProgram.h"

#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/GpuProgramManager.h"
#include "vela/RenderSystem.h"
#include "vela/ResourceGroupManager.h"
#include "vela/Root.h"
#include "vela/Stream.h"
#include "vela/StringConverter.h"

#include "base/DefaultLog.h"
#include "reflect/LoadedObjects.h"

#include <sstream>

namespace Vela
{

VELA_IMPLEMENT_CLASS(GpuProgram, "GpuProgram", Resource);
VELA_IMPLEMENT_CLASS(HighLevelGpuProgram, "HighLevelGpuProgram", GpuProgram);

namespace
{

// The definition's class, when the fixed-function emulation is built.
bool isFixedFuncDefinition(const VelaObject* object)
{
    const ClassInfo* record = ClassInfo::find(TVelaName("FixedFuncEmuShaderDefinition", NAME_FIND));
    return object && record && object->isKindOf(record);
}

const char* const kHex = "0123456789ABCDEF";

} // namespace

DataStreamPtr hexStringToDataStream(const String& text)
{
    if (text.size() < 2 || text.size() % 2)
        return DataStreamPtr();
    auto nibble = [](char c) -> uint8_t
    {
        if (c >= '0' && c <= '9')
            return uint8_t(c - '0');
        if (c >= 'A' && c <= 'F')
            return uint8_t(c - 'A' + 10);
        return 0;
    };
    auto* stream = new MemoryDataStream(text.size() / 2);
    unsigned char* out = stream->getPtr();
    for (size_t i = 0; i < text.size() / 2; ++i)
        out[i] = uint8_t(nibble(text[2 * i]) << 4 | nibble(text[2 * i + 1]));
    return DataStreamPtr(stream);
}

VelaObject* loadFixedFuncShaderDefinition(const String& hexText)
{
    DataStreamPtr data = hexStringToDataStream(hexText);
    if (!data)
        return nullptr;
    try
    {
        Stream stream(data, StreamSerialiser::ENDIAN_AUTO, true);
        LoadedObjectSet loaded(stream);
        loaded.load();
        VelaObject* first = stream.getFirstObject();
        VelaObject* kept = isFixedFuncDefinition(first) && !loaded.sharedOwner(first) ? first : nullptr;
        loaded.release([kept](const VelaObject* object) { return object == kept; });
        return kept;
    }
    catch (const Exception&)
    {
        // Bytes that are no object stream give no definition; the exception reported itself.
        return nullptr;
    }
}

GpuProgram::GpuProgram(ResourceManager* creator, const TVelaName& name, ResourceHandle handle,
                       const TVelaName& groupName, bool isManual, ManualResourceLoader* loader)
    : Resource(creator, name, handle, isManual, loader)
{
    group = groupName;
}

GpuProgram::~GpuProgram()
{
    delete fixedFuncShaderDefinition;
}

const std::vector<GpuProgram::ParameterDef>& GpuProgram::baseParameters()
{
    static const std::vector<ParameterDef> defs = {
        {"type", "'vertex_program' or 'fragment_program'", 8},
        {"syntax", "Syntax code, e.g. vs_1_1", 8},
        {"includes_skeletal_animation", "Whether this vertex program includes skeletal animation", 0},
        {"includes_morph_animation", "Whether this vertex program includes morph animation", 0},
        {"includes_pose_animation", "The number of poses this vertex program supports for pose animation", 2},
        {"uses_vertex_texture_fetch", "Whether this vertex program requires vertex texture fetch support.", 0},
        {"fixed_func_shader_definition", "", 8},
    };
    return defs;
}

const std::vector<GpuProgram::ParameterDef>& GpuProgram::getParameters() const
{
    return baseParameters();
}

bool GpuProgram::setParameter(const String& name, const String& value)
{
    if (name == "type")
        setType(value == "vertex_program" ? GPT_VERTEX_PROGRAM : GPT_FRAGMENT_PROGRAM);
    else if (name == "syntax")
        setSyntaxCode(TVelaName(value));
    else if (name == "includes_skeletal_animation")
        setSkeletalAnimationIncluded(StringConverter::parseBool(value));
    else if (name == "includes_morph_animation")
        setMorphAnimationIncluded(StringConverter::parseBool(value));
    else if (name == "includes_pose_animation")
    {
        std::istringstream in(value);
        unsigned count = 0;
        if (!(in >> count))
            count = 0;
        setPoseAnimationIncluded(uint16_t(count));
    }
    else if (name == "uses_vertex_texture_fetch")
        setVertexTextureFetchRequired(StringConverter::parseBool(value));
    else if (name == "fixed_func_shader_definition")
    {
        if (value.empty())
        {
            setFixedFuncShaderDefinition(nullptr);
            return true;
        }
        setFixedFuncShaderDefinition(loadFixedFuncShaderDefinition(value));
    }
    else
        return false;
    return true;
}

String GpuProgram::getParameter(const String& name) const
{
    if (name == "type")
        return type == GPT_VERTEX_PROGRAM ? "vertex_program" : "fragment_program";
    if (name == "syntax")
        return syntaxCode.toString();
    if (name == "includes_skeletal_animation")
        return StringConverter::toString(isSkeletalAnimationIncluded());
    if (name == "includes_morph_animation")
        return StringConverter::toString(isMorphAnimationIncluded());
    if (name == "includes_pose_animation")
        return StringConverter::toString(unsigned(getNumberOfPosesIncluded()));
    if (name == "uses_vertex_texture_fetch")
        return StringConverter::toString(isVertexTextureFetchRequired());
    if (name == "fixed_func_shader_definition" && fixedFuncShaderDefinition)
    {
        DataStreamPtr data(new DynamicMemoryDataStream(256));
        {
            Stream writer(data, StreamSerialiser::ENDIAN_AUTO, true);
            fixedFuncShaderDefinition->addToStream(writer, 1);
            writer.saveFlaggedObjects();
            writer.saveObjects();
        }
        data->seek(0);
        const String bytes = data->getAsString();
        String text;
        for (unsigned char c : bytes)
        {
            text += kHex[c >> 4];
            text += kHex[c & 15];
        }
        return text;
    }
    return String();
}

void GpuProgram::setFixedFuncShaderDefinition(VelaObject* definition)
{
    if (definition == fixedFuncShaderDefinition)
        return;
    delete fixedFuncShaderDefinition;
    fixedFuncShaderDefinition = definition;
}

void GpuProgram::setSourceFile(const TVelaName& fileName)
{
    sourceFile = fileName;
    source.clear();
    loadFromFile = true;
    compileError = false;
}

void GpuProgram::setSource(const String& text)
{
    source = text;
    sourceFile = TVelaName();
    loadFromFile = false;
    compileError = false;
}

const TVelaName& GpuProgram::getLanguage() const
{
    static const TVelaName language("asm");
    return language;
}

bool GpuProgram::isSupported() const
{
    if (compileError)
        return false;
    RenderSystem* rs = Root::getSingletonPtr() ? Root::getSingleton().getRenderSystem() : nullptr;
    const RenderSystemCapabilities* caps = rs ? rs->getCapabilities() : nullptr;
    const uint32_t flags = caps ? caps->getCapabilities() : 0;
    if (skeletalAnimationIncluded && ((flags & RSC_VERTEX_FORMAT_UBYTE4) == 0 || (flags & RSC_HWTRANSFORM_LIGHT) == 0))
        return false;
    if (vertexTextureFetchRequired && (flags & RSC_VERTEX_TEXTURE_FETCH) == 0)
        return false;
    GpuProgramManager* manager = GpuProgramManager::getSingletonPtr();
    return manager && manager->isSyntaxSupported(syntaxCode);
}

GpuProgramParametersSharedPtr GpuProgram::createParameters()
{
    GpuProgramParametersSharedPtr params = GpuProgramManager::getSingletonPtr()
                                               ? GpuProgramManager::getSingleton().createParameters()
                                               : GpuProgramParametersSharedPtr(new GpuProgramParameters);
    params->_setLogicalIndexes(&floatLogicalToPhysical, &intLogicalToPhysical);
    if (params->getConstantList().size() < floatLogicalToPhysical.bufferSize)
        params->_growTo(floatLogicalToPhysical.bufferSize + intLogicalToPhysical.bufferSize);
    if (defaultParams)
        params->copyConstantsFrom(*defaultParams);
    return params;
}

GpuProgramParametersSharedPtr GpuProgram::getDefaultParameters()
{
    if (!defaultParams)
        defaultParams = createParameters();
    return defaultParams;
}

void GpuProgram::loadImpl()
{
    if (loadFromFile)
    {
        DataStreamPtr stream = ResourceGroupManager::getSingleton().openResource(sourceFile);
        source = stream->getAsString();
    }
    try
    {
        loadFromSource();
    }
    catch (const Exception&)
    {
        logDefault("Gpu program " + name.toString() + " encountered an error " +
                   "during loading and is thus not supported.");
        compileError = true;
    }
}

// Object stream record.

bool GpuProgram::save(Stream& stream)
{
    if (!Resource::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.writeUInt32(uint32_t(type));
    s.writeBool(loadFromFile);
    if (loadFromFile)
        s.writeName(sourceFile);
    else
        s.write(&source);
    s.writeName(syntaxCode);
    s.writeBool(skeletalAnimationIncluded);
    s.writeBool(morphAnimationIncluded);
    s.writeUInt16(posesIncluded);
    s.writeBool(vertexTextureFetchRequired);
    s.writeBool(stateFlag);
    s.writeUInt32(defaultParams ? stream.getObjectId(defaultParams.get()) : 0);
    s.writeUInt32(fixedFuncShaderDefinition ? stream.getObjectId(fixedFuncShaderDefinition) : 0);
    return true;
}

bool GpuProgram::load(Stream& stream, Linker* linker)
{
    if (!VelaObject::load(stream, linker))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    type = s.readUInt32() == 0 ? GPT_VERTEX_PROGRAM : GPT_FRAGMENT_PROGRAM;
    loadFromFile = s.readBool();
    if (loadFromFile)
    {
        s.readName(sourceFile);
        source.clear();
    }
    else
    {
        s.read(&source);
        sourceFile = TVelaName();
    }
    s.readName(syntaxCode);
    skeletalAnimationIncluded = s.readBool();
    morphAnimationIncluded = s.readBool();
    posesIncluded = s.readUInt16();
    vertexTextureFetchRequired = s.readBool();
    stateFlag = s.readBool();
    linker->references.push_back(s.readUInt32());
    linker->references.push_back(s.readUInt32());
    return true;
}

bool GpuProgram::addToStream(Stream& stream, uint8_t flag)
{
    if (!Resource::addToStream(stream, flag))
        return false;
    if (defaultParams)
        defaultParams->addToStream(stream, 0);
    if (fixedFuncShaderDefinition)
        fixedFuncShaderDefinition->addToStream(stream, 0);
    return true;
}

bool GpuProgram::linkReferences(Stream& stream, Linker* linker)
{
    if (!linker || linker->references.size() < 2)
        return true;
    SharedPtr<VelaObject> params = stream.getObject(linker->references[0]);
    if (classCast<GpuProgramParameters>(params.get()))
        defaultParams = staticPointerCast<GpuProgramParameters>(params);
    else
        defaultParams.setNull();
    Linker* definition = stream.findLinker(linker->references[1]);
    fixedFuncShaderDefinition = definition && isFixedFuncDefinition(definition->object) ? definition->object : nullptr;
    return true;
}

// High-level programs.

HighLevelGpuProgram::HighLevelGpuProgram(ResourceManager* creator, const TVelaName& name, ResourceHandle handle,
                                         const TVelaName& groupName, bool isManual, ManualResourceLoader* loader)
    : GpuProgram(creator, name, handle, groupName, isManual, loader)
{
}

HighLevelGpuProgram::~HighLevelGpuProgram() = default;

void HighLevelGpuProgram::loadImpl()
{
    if (!isSupported())
        return;
    if (!highLevelLoaded)
    {
        try
        {
            if (loadFromFile)
                source = ResourceGroupManager::getSingleton().openResource(sourceFile)->getAsString();
            loadFromSource();
            highLevelLoaded = true;
        }
        catch (const Exception&)
        {
            logDefault("High-level program " + name.toString() + " encountered an error " +
                       "during loading and is thus not supported.");
            compileError = true;
            return;
        }
    }
    createLowLevelImpl();
    if (assemblerProgram)
        assemblerProgram->load(false);
}

void HighLevelGpuProgram::unloadImpl()
{
    if (assemblerProgram)
    {
        if (ResourceManager* owner = assemblerProgram->getCreator())
            owner->remove(assemblerProgram->getHandle());
        assemblerProgram.setNull();
    }
    if (highLevelLoaded)
    {
        unloadHighLevelImpl();
        constantDefs = GpuNamedConstants();
        constantDefsBuilt = false;
        highLevelLoaded = false;
    }
}

const GpuNamedConstants& HighLevelGpuProgram::getConstantDefinitions()
{
    if (!constantDefsBuilt)
    {
        buildConstantDefinitions();
        constantDefsBuilt = true;
    }
    return constantDefs;
}

void HighLevelGpuProgram::populateParameterNames(GpuProgramParametersSharedPtr params)
{
    params->_setNamedConstants(&getConstantDefinitions());
    params->_setLogicalIndexes(&floatLogicalToPhysical, &intLogicalToPhysical);
}

GpuProgramParametersSharedPtr HighLevelGpuProgram::createParameters()
{
    plat::CriticalSectionGuard guard(resourceLock);
    GpuProgramParametersSharedPtr params = GpuProgramManager::getSingletonPtr()
                                               ? GpuProgramManager::getSingleton().createParameters()
                                               : GpuProgramParametersSharedPtr(new GpuProgramParameters);
    if (isSupported())
        populateParameterNames(params);
    if (defaultParams)
        params->copyConstantsFrom(*defaultParams);
    return params;
}

} // namespace Vela
