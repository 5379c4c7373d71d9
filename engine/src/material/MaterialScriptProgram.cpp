// Material script program definitions, program references and their parameters.
#include "MaterialScriptParsers.h"

#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/GpuProgramManager.h"
#include "vela/HighLevelGpuProgramManager.h"
#include "vela/Stream.h"
#include "vela/StringConverter.h"

#include <algorithm>
#include <map>

namespace Vela::script
{

namespace
{

// Parameter types above this many values are refused: a script must not decide how much memory a line takes.
constexpr int kMaxParameterCount = 1024;

void logError(MaterialScriptContext& context, const String& error)
{
    MaterialSerializer::logParseError(context, error);
}

bool startProgram(String& params, MaterialScriptContext& context, GpuProgramType type, const char* keyword)
{
    context.section = MSS_PROGRAM;
    context.programDef = std::make_unique<MaterialScriptProgramDefinition>();
    context.programDef->progType = type;
    StringVector v = words(params);
    if (v.size() == 2)
    {
        context.programDef->name = v[0];
        context.programDef->language = v[1];
        StringUtil::toLowerCase(context.programDef->language);
    }
    else
        logError(context, String("Invalid ") + keyword + " entry - expected 2 parameters.");
    return true;
}

GpuProgramPtr findProgram(const TVelaName& name)
{
    if (GpuProgramManager* manager = GpuProgramManager::getSingletonPtr())
        return manager->getProgram(name);
    if (HighLevelGpuProgramManager* highLevel = HighLevelGpuProgramManager::getSingletonPtr())
        return staticPointerCast<GpuProgram>(highLevel->getByName(name));
    return GpuProgramPtr();
}

enum class RefKind
{
    Vertex,
    Fragment,
    ShadowCaster,
    ShadowReceiverVertex,
    ShadowReceiverFragment
};

bool parseProgramRef(String& params, MaterialScriptContext& context, RefKind kind, const char* keyword)
{
    context.section = MSS_PROGRAM_REF;
    Pass* pass = context.pass;
    const bool vertexKind =
        kind == RefKind::Vertex || kind == RefKind::ShadowCaster || kind == RefKind::ShadowReceiverVertex;
    context.program.setNull();
    if (kind == RefKind::Vertex && pass->hasVertexProgram() &&
        (params.empty() || pass->getVertexProgramName().isEqual(params)))
        context.program = pass->getVertexProgram();
    else if (kind == RefKind::Fragment && pass->hasFragmentProgram() &&
             (params.empty() || pass->getFragmentProgramName().isEqual(params)))
        context.program = pass->getFragmentProgram();
    if (!context.program)
    {
        const TVelaName name(params);
        GpuProgramPtr program = findProgram(name);
        if (!program)
        {
            logError(context, String("Invalid ") + keyword + " entry - " + (vertexKind ? "vertex" : "fragment") +
                                  " program " + params + " has not been defined.");
            return true;
        }
        try
        {
            switch (kind)
            {
            case RefKind::Vertex:
                pass->setVertexProgram(name, true);
                break;
            case RefKind::Fragment:
                pass->setFragmentProgram(name, true);
                break;
            case RefKind::ShadowCaster:
                pass->setShadowCasterVertexProgram(name);
                break;
            case RefKind::ShadowReceiverVertex:
                pass->setShadowReceiverVertexProgram(name);
                break;
            case RefKind::ShadowReceiverFragment:
                pass->setShadowReceiverFragmentProgram(name);
                break;
            }
        }
        catch (const Exception& e)
        {
            logError(context, String("Invalid ") + keyword + " entry - " + e.getDescription());
            return true;
        }
        context.program = program;
    }
    switch (kind)
    {
    case RefKind::Vertex:
        context.isProgramShadowCaster = false;
        context.isVertexProgramShadowReceiver = false;
        context.isFragmentProgramShadowReceiver = false;
        break;
    case RefKind::ShadowCaster:
        context.isProgramShadowCaster = true;
        context.isVertexProgramShadowReceiver = false;
        context.isFragmentProgramShadowReceiver = false;
        break;
    case RefKind::ShadowReceiverVertex:
        context.isProgramShadowCaster = false;
        context.isVertexProgramShadowReceiver = true;
        context.isFragmentProgramShadowReceiver = false;
        break;
    case RefKind::ShadowReceiverFragment:
        context.isProgramShadowCaster = false;
        context.isVertexProgramShadowReceiver = false;
        context.isFragmentProgramShadowReceiver = true;
        break;
    case RefKind::Fragment:
        break;
    }
    if (context.program->isSupported())
    {
        switch (kind)
        {
        case RefKind::Vertex:
            context.programParams = pass->getVertexProgramParameters();
            break;
        case RefKind::Fragment:
            context.programParams = pass->getFragmentProgramParameters();
            break;
        case RefKind::ShadowCaster:
            context.programParams = pass->getShadowCasterVertexProgramParameters();
            break;
        case RefKind::ShadowReceiverVertex:
            context.programParams = pass->getShadowReceiverVertexProgramParameters();
            break;
        case RefKind::ShadowReceiverFragment:
            context.programParams = pass->getShadowReceiverFragmentProgramParameters();
            break;
        }
        context.numAnimationParametrics = 0;
    }
    return true;
}

bool programReady(const MaterialScriptContext& context)
{
    return context.program && context.program->isSupported() && context.programParams;
}

// The count after the letters of prefix ("float4" gives 4), 1 when nothing follows them.
int typeCount(const String& type, const char* letters)
{
    const size_t start = type.find_first_not_of(letters);
    return start == String::npos ? 1 : StringConverter::parseInt(type.substr(start));
}

void applyManualParameter(MaterialScriptContext& context, bool named, const char* keyword, const StringVector& v,
                          size_t index, const TVelaName& name)
{
    String type = v[1];
    StringUtil::toLowerCase(type);
    bool isMatrix = false, isReal = false;
    int count;
    if (type == "matrix4x4")
    {
        isMatrix = isReal = true;
        count = 16;
    }
    else if (type.find("float") != String::npos)
    {
        isReal = true;
        count = typeCount(type, "float");
    }
    else if (type.find("int") != String::npos)
        count = typeCount(type, "int");
    else
    {
        logError(context, String("Invalid ") + keyword + " attribute - unrecognised parameter type " + type);
        return;
    }
    if (count < 0 || count > kMaxParameterCount)
    {
        logError(context, String("Invalid ") + keyword + " attribute - unrecognised parameter type " + type);
        return;
    }
    if (v.size() != size_t(count) + 2)
        logError(context, String("Invalid ") + keyword + " attribute - you need " +
                              StringConverter::toString(count + 2) + " parameters for a parameter of type " + type);
    GpuProgramParameters& params = *context.programParams;
    if (named)
        params.clearNamedAutoConstant(name);
    else
        params.clearAutoConstant(index);
    // Values not given are 0.
    const size_t rounded = (size_t(count) + 3) / 4 * 4;
    std::vector<float> reals(rounded, 0.0f);
    std::vector<int> ints(rounded, 0);
    for (size_t i = 0; i < size_t(count) && i + 2 < v.size(); ++i)
    {
        if (isReal)
            reals[i] = StringConverter::parseReal(v[i + 2]);
        else
            ints[i] = StringConverter::parseInt(v[i + 2]);
    }
    if (named)
    {
        const GpuConstantDefinition* def = params._findNamedConstantDefinition(name, !params.getIgnoreMissingParams());
        if (!def)
            return;
        const size_t space = def->elementSize * std::max<size_t>(def->arraySize, 1);
        const size_t written = std::min(isMatrix ? std::min<size_t>(def->elementSize, 16) : size_t(count), space);
        if (isReal)
            params._writeRawConstants(def->physicalIndex, reals.data(), written);
        else
            params._writeRawConstants(def->physicalIndex, ints.data(), written);
        return;
    }
    if (isMatrix)
    {
        Matrix4 m;
        for (size_t i = 0; i < 16; ++i)
            m[i / 4][i % 4] = reals[i];
        params.setConstant(index, m);
    }
    else if (isReal)
        params._writeRawConstants(params._getFloatConstantPhysicalIndex(index, rounded), reals.data(), rounded);
    else
        params._writeRawConstants(params._getIntConstantPhysicalIndex(index, rounded), ints.data(), rounded);
}

void applyAutoParameter(MaterialScriptContext& context, bool named, const char* keyword, const StringVector& v,
                        size_t index, const TVelaName& name)
{
    String autoName = v[1];
    StringUtil::toLowerCase(autoName);
    const GpuProgramParameters::AutoConstantDefinition* def =
        GpuProgramParameters::getAutoConstantDefinition(TVelaName(autoName));
    if (!def)
    {
        logError(context, String("Invalid ") + keyword + " attribute - " + autoName);
        return;
    }
    GpuProgramParameters& params = *context.programParams;
    switch (def->dataType)
    {
    case GpuProgramParameters::ACDT_NONE:
        if (named)
            params.setNamedAutoConstant(name, def->acType, 0);
        else
            params.setAutoConstant(index, def->acType, 0);
        break;
    case GpuProgramParameters::ACDT_INT:
    {
        uint32_t extra;
        if (def->acType == GpuProgramParameters::ACT_ANIMATION_PARAMETRIC)
            extra = context.numAnimationParametrics++;
        else if (def->acType == GpuProgramParameters::ACT_TEXTURE_VIEWPROJ_MATRIX && v.size() == 2)
            extra = 0;
        else
        {
            if (v.size() != 3)
            {
                logError(context, String("Invalid ") + keyword + " attribute - expected 3 parameters.");
                return;
            }
            extra = uint32_t(StringConverter::parseInt(v[2]));
        }
        if (named)
            params.setNamedAutoConstant(name, def->acType, extra);
        else
            params.setAutoConstant(index, def->acType, extra);
        break;
    }
    case GpuProgramParameters::ACDT_REAL:
    {
        float factor = 1.0f;
        const bool timeLike =
            def->acType == GpuProgramParameters::ACT_TIME || def->acType == GpuProgramParameters::ACT_FRAME_TIME;
        if (v.size() == 3)
            factor = StringConverter::parseReal(v[2]);
        else if (!timeLike)
        {
            logError(context, String("Invalid ") + keyword + " attribute - expected 3 parameters.");
            return;
        }
        if (named)
            params.setNamedAutoConstantReal(name, def->acType, factor);
        else
            params.setAutoConstantReal(index, def->acType, factor);
        break;
    }
    }
}

// A parameter keyword: index or name, then the rest; exceptions of the parameters become log lines.
template <class Apply>
bool parameterLine(String& params, MaterialScriptContext& context, bool named, bool isAuto, const char* keyword,
                   Apply apply)
{
    if (!programReady(context))
        return false;
    if (!named)
        StringUtil::toLowerCase(params);
    StringVector v = words(params);
    if (isAuto ? (v.size() != 2 && v.size() != 3) : v.size() < 3)
    {
        logError(context, String("Invalid ") + keyword + " attribute - " +
                              (isAuto ? "expected 2 or 3 parameters." : "expected at least 3 parameters."));
        return false;
    }
    try
    {
        TVelaName name;
        size_t index = 0;
        if (named)
        {
            name = TVelaName(v[0]);
            context.programParams->getConstantDefinition(name);
        }
        else
            index = size_t(StringConverter::parseInt(v[0]));
        apply(context, named, keyword, v, index, name);
    }
    catch (const Exception& e)
    {
        logError(context, String("Invalid ") + keyword + " attribute - " + e.getDescription());
    }
    return false;
}

const std::map<String, MaterialAttributeParser>& defaultParamParsers()
{
    static const std::map<String, MaterialAttributeParser> parsers = {{"param_indexed", parseParamIndexed},
                                                                      {"param_indexed_auto", parseParamIndexedAuto},
                                                                      {"param_named", parseParamNamed},
                                                                      {"param_named_auto", parseParamNamedAuto}};
    return parsers;
}

} // namespace

bool parseVertexProgram(String& params, MaterialScriptContext& context)
{
    return startProgram(params, context, GPT_VERTEX_PROGRAM, "vertex_program");
}

bool parseFragmentProgram(String& params, MaterialScriptContext& context)
{
    return startProgram(params, context, GPT_FRAGMENT_PROGRAM, "fragment_program");
}

bool parseProgramSource(String& params, MaterialScriptContext& context)
{
    context.programDef->source = params;
    return false;
}

bool parseProgramSyntax(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    context.programDef->syntax = params;
    return false;
}

bool parseProgramSkeletalAnimation(String& params, MaterialScriptContext& context)
{
    context.programDef->supportsSkeletalAnimation = StringConverter::parseBool(params);
    return false;
}

bool parseProgramMorphAnimation(String& params, MaterialScriptContext& context)
{
    context.programDef->supportsMorphAnimation = StringConverter::parseBool(params);
    return false;
}

bool parseProgramPoseAnimation(String& params, MaterialScriptContext& context)
{
    context.programDef->supportsPoseAnimation = uint16_t(StringConverter::parseInt(params));
    return false;
}

bool parseProgramVertexTextureFetch(String& params, MaterialScriptContext& context)
{
    context.programDef->usesVertexTextureFetch = StringConverter::parseBool(params);
    return false;
}

bool parseProgramFixedFuncShaderDefinition(String& params, MaterialScriptContext& context)
{
    // An unusable text sets nothing; a usable one sets the definition it holds, or none.
    if (!hexStringToDataStream(params))
        return false;
    delete context.programDef->fixedFuncShaderDefinition;
    context.programDef->fixedFuncShaderDefinition = loadFixedFuncShaderDefinition(params);
    return false;
}

bool parseDefaultParams(String&, MaterialScriptContext& context)
{
    context.section = MSS_DEFAULT_PARAMETERS;
    return true;
}

bool addCustomProgramParameter(const String& line, MaterialScriptContext& context)
{
    StringVector v = StringUtil::split(line, " \t", 1);
    if (v.size() != 2)
    {
        logError(context, "Invalid custom program parameter entry; there must be a parameter name and at least one "
                          "value.");
        return false;
    }
    context.programDef->customParameters.emplace_back(v[0], v[1]);
    return false;
}

void finishProgramDefinition(MaterialScriptContext& context)
{
    MaterialScriptProgramDefinition* def = context.programDef.get();
    if (!def)
        return;
    GpuProgramPtr program;
    try
    {
        if (def->language != "asm")
        {
            if (def->source.empty() && def->language != "unified")
                logError(context, "Invalid program definition for " + def->name + ", you must specify a source file.");
            HighLevelGpuProgramManager* manager = HighLevelGpuProgramManager::getSingletonPtr();
            if (!manager)
                VELA_EXCEPT(Exception::ERR_INVALID_STATE, "There is no high-level GPU program manager",
                            "MaterialSerializer::finishProgramDefinition");
            HighLevelGpuProgramPtr highLevel =
                manager->createProgram(TVelaName(def->name), TVelaName(def->language), def->progType);
            highLevel->setSourceFile(TVelaName(def->source));
            program = staticPointerCast<GpuProgram>(highLevel);
            for (const auto& [paramName, value] : def->customParameters)
                if (!program->setParameter(paramName, value))
                    logError(context, "Error in program " + def->name + " parameter " + paramName + " is not valid.");
        }
        else
        {
            if (def->source.empty())
                logError(context, "Invalid program definition for " + def->name + ", you must specify a source file.");
            if (def->syntax.empty())
                logError(context, "Invalid program definition for " + def->name + ", you must specify a syntax code.");
            GpuProgramManager* manager = GpuProgramManager::getSingletonPtr();
            if (!manager)
                VELA_EXCEPT(Exception::ERR_INVALID_STATE, "There is no GPU program manager",
                            "MaterialSerializer::finishProgramDefinition");
            program = manager->createProgram(TVelaName(def->name), TVelaName(def->source), def->progType,
                                             TVelaName(def->syntax));
        }
    }
    catch (const Exception& e)
    {
        logError(context,
                 "Could not create GPU program '" + def->name + "', error reported was: " + e.getDescription());
        context.program.setNull();
        context.programParams.setNull();
        return;
    }
    program->setSkeletalAnimationIncluded(def->supportsSkeletalAnimation);
    program->setMorphAnimationIncluded(def->supportsMorphAnimation);
    program->setPoseAnimationIncluded(def->supportsPoseAnimation);
    program->setVertexTextureFetchRequired(def->usesVertexTextureFetch);
    program->setFixedFuncShaderDefinition(def->fixedFuncShaderDefinition);
    def->fixedFuncShaderDefinition = nullptr;
    program->_notifyOrigin(context.filename);
    if (program->isSupported() && !context.defaultParamLines.empty())
    {
        context.programParams = program->getDefaultParameters();
        context.numAnimationParametrics = 0;
        context.program = program;
        for (const String& line : context.defaultParamLines)
        {
            StringVector v = StringUtil::split(line, " \t", 1);
            auto it = defaultParamParsers().find(v[0]);
            if (it == defaultParamParsers().end())
                continue;
            String rest = v.size() > 1 ? v[1] : String();
            it->second(rest, context);
        }
        context.program.setNull();
        context.programParams.setNull();
    }
}

bool parseVertexProgramRef(String& params, MaterialScriptContext& context)
{
    return parseProgramRef(params, context, RefKind::Vertex, "vertex_program_ref");
}

bool parseFragmentProgramRef(String& params, MaterialScriptContext& context)
{
    return parseProgramRef(params, context, RefKind::Fragment, "fragment_program_ref");
}

bool parseShadowCasterVertexProgramRef(String& params, MaterialScriptContext& context)
{
    return parseProgramRef(params, context, RefKind::ShadowCaster, "shadow_caster_vertex_program_ref");
}

bool parseShadowReceiverVertexProgramRef(String& params, MaterialScriptContext& context)
{
    return parseProgramRef(params, context, RefKind::ShadowReceiverVertex, "shadow_receiver_vertex_program_ref");
}

bool parseShadowReceiverFragmentProgramRef(String& params, MaterialScriptContext& context)
{
    return parseProgramRef(params, context, RefKind::ShadowReceiverFragment, "shadow_receiver_fragment_program_ref");
}

bool parseParamIndexed(String& params, MaterialScriptContext& context)
{
    return parameterLine(params, context, false, false, "param_indexed", applyManualParameter);
}

bool parseParamIndexedAuto(String& params, MaterialScriptContext& context)
{
    return parameterLine(params, context, false, true, "param_indexed_auto", applyAutoParameter);
}

bool parseParamNamed(String& params, MaterialScriptContext& context)
{
    return parameterLine(params, context, true, false, "param_named", applyManualParameter);
}

bool parseParamNamedAuto(String& params, MaterialScriptContext& context)
{
    return parameterLine(params, context, true, true, "param_named_auto", applyAutoParameter);
}

} // namespace Vela::script
