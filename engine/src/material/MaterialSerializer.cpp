#include "vela/MaterialSerializer.h"

#include "MaterialScriptParsers.h"

#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/MaterialManager.h"
#include "vela/StringConverter.h"

#include "base/DefaultLog.h"

namespace Vela
{

using namespace script;

MaterialSerializer::MaterialSerializer()
{
    rootAttribParsers = {{"material", parseMaterial},
                         {"vertex_program", parseVertexProgram},
                         {"fragment_program", parseFragmentProgram}};
    materialAttribParsers = {{"lod_distances", parseLodDistances},
                             {"receive_shadows", parseReceiveShadow},
                             {"transparency_casts_shadows", parseTransparencyCastsShadows},
                             {"technique", parseTechnique},
                             {"set_texture_alias", parseSetTextureAlias}};
    techniqueAttribParsers = {{"lod_index", parseLodIndex}, {"scheme", parseScheme}, {"pass", parsePass}};
    passAttribParsers = {{"ambient", parseAmbient},
                         {"diffuse", parseDiffuse},
                         {"specular", parseSpecular},
                         {"emissive", parseEmissive},
                         {"scene_blend", parseSceneBlend},
                         {"depth_check", parseDepthCheck},
                         {"depth_write", parseDepthWrite},
                         {"depth_func", parseDepthFunc},
                         {"alpha_rejection", parseAlphaRejection},
                         {"colour_write", parseColourWrite},
                         {"cull_hardware", parseCullHardware},
                         {"cull_software", parseCullSoftware},
                         {"lighting", parseLighting},
                         {"fog_override", parseFogging},
                         {"shading", parseShading},
                         {"polygon_mode", parsePolygonMode},
                         {"depth_bias", parseDepthBias},
                         {"texture_unit", parseTextureUnit},
                         {"vertex_program_ref", parseVertexProgramRef},
                         {"shadow_caster_vertex_program_ref", parseShadowCasterVertexProgramRef},
                         {"shadow_receiver_vertex_program_ref", parseShadowReceiverVertexProgramRef},
                         {"shadow_receiver_fragment_program_ref", parseShadowReceiverFragmentProgramRef},
                         {"fragment_program_ref", parseFragmentProgramRef},
                         {"max_lights", parseMaxLights},
                         {"start_light", parseStartLight},
                         {"iteration", parseIteration},
                         {"point_size", parsePointSize},
                         {"point_sprites", parsePointSprites},
                         {"point_size_attenuation", parsePointAttenuation},
                         {"point_size_min", parsePointSizeMin},
                         {"point_size_max", parsePointSizeMax}};
    textureUnitAttribParsers = {{"texture_source", parseTextureSource},
                                {"texture", parseTexture},
                                {"anim_texture", parseAnimTexture},
                                {"cubic_texture", parseCubicTexture},
                                {"binding_type", parseBindingType},
                                {"tex_coord_set", parseTexCoord},
                                {"tex_address_mode", parseTexAddressMode},
                                {"tex_border_colour", parseTexBorderColour},
                                {"colour_op", parseColourOp},
                                {"colour_op_ex", parseColourOpEx},
                                {"colour_op_multipass_fallback", parseColourOpFallback},
                                {"alpha_op_ex", parseAlphaOpEx},
                                {"env_map", parseEnvMap},
                                {"scroll", parseScroll},
                                {"scroll_anim", parseScrollAnim},
                                {"uv_anim", parseUVAnim},
                                {"rotate", parseRotate},
                                {"rotate_anim", parseRotateAnim},
                                {"scale", parseScale},
                                {"wave_xform", parseWaveXform},
                                {"transform", parseTransform},
                                {"filtering", parseFiltering},
                                {"max_anisotropy", parseAnisotropy},
                                {"texture_alias", parseTextureAlias},
                                {"mipmap_bias", parseMipmapBias},
                                {"content_type", parseContentType}};
    programRefAttribParsers = {{"param_indexed", parseParamIndexed},
                               {"param_indexed_auto", parseParamIndexedAuto},
                               {"param_named", parseParamNamed},
                               {"param_named_auto", parseParamNamedAuto}};
    programAttribParsers = {{"source", parseProgramSource},
                            {"syntax", parseProgramSyntax},
                            {"includes_skeletal_animation", parseProgramSkeletalAnimation},
                            {"fixed_func_shader_definition", parseProgramFixedFuncShaderDefinition},
                            {"includes_morph_animation", parseProgramMorphAnimation},
                            {"includes_pose_animation", parseProgramPoseAnimation},
                            {"uses_vertex_texture_fetch", parseProgramVertexTextureFetch},
                            {"default_params", parseDefaultParams}};
    programDefaultParamAttribParsers = programRefAttribParsers;
}

void MaterialSerializer::resetContext(const TVelaName& fileName)
{
    context.section = MSS_NONE;
    context.material.setNull();
    context.technique = nullptr;
    context.pass = nullptr;
    context.textureUnit = nullptr;
    context.program.setNull();
    context.isProgramShadowCaster = false;
    context.isVertexProgramShadowReceiver = false;
    context.isFragmentProgramShadowReceiver = false;
    context.programParams.setNull();
    context.numAnimationParametrics = 0;
    context.programDef.reset();
    context.techLev = context.passLev = context.stateLev = -1;
    context.defaultParamLines.clear();
    context.lineNo = 0;
    context.filename = fileName;
    context.textureAliases.clear();
}

void MaterialSerializer::parseScript(DataStreamPtr& stream)
{
    resetContext(stream->getName());
    bool expectBrace = false;
    while (!stream->eof())
    {
        const String line = stream->getLine(true);
        ++context.lineNo;
        if (line.empty() || line.compare(0, 2, "//") == 0)
            continue;
        if (expectBrace)
        {
            if (line != "{")
                logParseError(context, "Expecting '{' but got " + line + " instead.");
            expectBrace = false;
        }
        else
            expectBrace = parseScriptLine(line);
    }
    if (context.section != MSS_NONE)
        logParseError(context, "Unexpected end of file.");
    // What the script left open stays with it.
    resetContext(TVelaName());
}

bool MaterialSerializer::parseScriptLine(const String& line)
{
    const bool closing = line == "}";
    switch (context.section)
    {
    case MSS_NONE:
        if (closing)
        {
            logParseError(context, "Unexpected terminating brace.");
            return false;
        }
        return invokeParser(line, rootAttribParsers);
    case MSS_MATERIAL:
        if (!closing)
            return invokeParser(line, materialAttribParsers);
        if (!context.textureAliases.empty() && context.material)
            context.material->applyTextureAliases(context.textureAliases, true);
        context.section = MSS_NONE;
        context.material.setNull();
        context.techLev = context.passLev = context.stateLev = -1;
        context.textureAliases.clear();
        return false;
    case MSS_TECHNIQUE:
        if (!closing)
            return invokeParser(line, techniqueAttribParsers);
        context.section = MSS_MATERIAL;
        context.technique = nullptr;
        context.passLev = -1;
        return false;
    case MSS_PASS:
        if (!closing)
            return invokeParser(line, passAttribParsers);
        context.section = MSS_TECHNIQUE;
        context.pass = nullptr;
        context.stateLev = -1;
        return false;
    case MSS_TEXTUREUNIT:
        if (!closing)
            return invokeParser(line, textureUnitAttribParsers);
        context.section = MSS_PASS;
        context.textureUnit = nullptr;
        return false;
    case MSS_PROGRAM_REF:
        if (!closing)
            return invokeParser(line, programRefAttribParsers);
        context.section = MSS_PASS;
        context.program.setNull();
        return false;
    case MSS_PROGRAM:
        if (closing)
        {
            finishProgramDefinition();
            context.section = MSS_NONE;
            context.programDef.reset();
            context.defaultParamLines.clear();
            return false;
        }
        {
            StringVector split = StringUtil::split(line, " \t", 1);
            auto it = programAttribParsers.find(split[0]);
            if (it == programAttribParsers.end())
                return addCustomProgramParameter(line, context);
            String rest = split.size() > 1 ? split[1] : String();
            return it->second(rest, context);
        }
    case MSS_DEFAULT_PARAMETERS:
        if (closing)
            context.section = MSS_PROGRAM;
        else
            context.defaultParamLines.push_back(line);
        return false;
    case MSS_TEXTURESOURCE:
        // There is no external texture source to hand the block to.
        if (closing)
            context.section = MSS_TEXTUREUNIT;
        else
            parseTextureSourceParameter(line, context);
        return false;
    }
    return false;
}

bool MaterialSerializer::invokeParser(const String& line, const AttribParserList& parsers)
{
    StringVector split = StringUtil::split(line, " \t", 1);
    auto it = parsers.find(split[0]);
    if (it == parsers.end())
    {
        logParseError(context, "Unrecognised command: " + split[0]);
        return false;
    }
    String rest = split.size() > 1 ? split[1] : String();
    return it->second(rest, context);
}

void MaterialSerializer::finishProgramDefinition()
{
    script::finishProgramDefinition(context);
}

void MaterialSerializer::logParseError(const MaterialScriptContext& context, const String& error)
{
    const String line = StringConverter::toString(context.lineNo);
    String text;
    if (context.material)
    {
        if (!context.filename.isEmpty())
            text = "Error in material " + context.material->getName().toString() + " at line " + line + " of " +
                   context.filename.toString() + ": " + error;
        else
            text = "Error in material " + context.material->getName().toString() + " : " + error;
    }
    else
        text = "Error at line " + line + " of " + context.filename.toString() + ": " + error;
    logDefault(text, LML_NORMAL);
}

// Converters.

LayerBlendSource convertBlendSource(const String& param)
{
    static const char* const names[] = {"src_current", "src_texture", "src_diffuse", "src_specular", "src_manual"};
    for (int i = 0; i < 5; ++i)
        if (param == names[i])
            return LayerBlendSource(i);
    VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Invalid blend source", "convertBlendSource");
}

LayerBlendOperationEx convertBlendOpEx(const String& param)
{
    static const char* const names[] = {"source1",
                                        "source2",
                                        "modulate",
                                        "modulate_x2",
                                        "modulate_x4",
                                        "add",
                                        "add_signed",
                                        "add_smooth",
                                        "subtract",
                                        "blend_diffuse_alpha",
                                        "blend_texture_alpha",
                                        "blend_current_alpha",
                                        "blend_manual",
                                        "dotproduct",
                                        "blend_diffuse_colour"};
    for (int i = 0; i < 15; ++i)
        if (param == names[i])
            return LayerBlendOperationEx(i);
    VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Invalid blend function", "convertBlendOpEx");
}

CompareFunction convertCompareFunction(const String& param)
{
    static const char* const names[] = {"always_fail", "always_pass", "less",          "less_equal",
                                        "equal",       "not_equal",   "greater_equal", "greater"};
    for (int i = 0; i < 8; ++i)
        if (param == names[i])
            return CompareFunction(i);
    VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Invalid compare function", "convertCompareFunction");
}

SceneBlendFactor convertBlendFactor(const String& param)
{
    static const char* const names[] = {"one",
                                        "zero",
                                        "dest_colour",
                                        "src_colour",
                                        "one_minus_dest_colour",
                                        "one_minus_src_colour",
                                        "dest_alpha",
                                        "src_alpha",
                                        "one_minus_dest_alpha",
                                        "one_minus_src_alpha"};
    for (int i = 0; i < 10; ++i)
        if (param == names[i])
            return SceneBlendFactor(i);
    VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Invalid blend factor.", "convertBlendFactor");
}

// The material keyword.

bool script::parseMaterial(String& params, MaterialScriptContext& context)
{
    StringVector pieces = StringUtil::split(params, ":", 1);
    if (pieces.empty()) // nothing but colons: a nameless material
        pieces.emplace_back();
    MaterialManager& manager = MaterialManager::getSingleton();
    MaterialPtr parent;
    if (pieces.size() > 1)
    {
        String parentName = pieces[1];
        StringUtil::trim(parentName);
        parent = manager.getMaterial(TVelaName(parentName));
        if (!parent)
            MaterialSerializer::logParseError(context, "parent material: " + parentName +
                                                           " not found for new material:" + pieces[0]);
    }
    String materialName = pieces[0];
    StringUtil::trim(materialName);
    const TVelaName name(materialName);
    try
    {
        context.material = staticPointerCast<Material>(manager.create(name));
    }
    catch (const Exception&)
    {
        // The name is taken: the definition is read into a material nobody keeps.
        context.material = MaterialPtr(new Material(&manager, name, 0, false, nullptr, true));
    }
    if (parent)
        parent->copyDetailsTo(context.material);
    else
        context.material->removeAllTechniques();
    context.material->_notifyOrigin(context.filename);
    context.section = MSS_MATERIAL;
    return true;
}

} // namespace Vela
