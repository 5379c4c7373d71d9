// Material script keywords of materials, techniques and passes.
#include "MaterialScriptParsers.h"

#include "vela/Exception.h"
#include "vela/MaterialManager.h"
#include "vela/StringConverter.h"

#include <sstream>

namespace Vela::script
{

namespace
{

void logError(MaterialScriptContext& context, const String& error)
{
    MaterialSerializer::logParseError(context, error);
}

bool parseOnOff(String& params, MaterialScriptContext& context, const char* keyword, bool& value)
{
    StringUtil::toLowerCase(params);
    if (params == "on")
        value = true;
    else if (params == "off")
        value = false;
    else
    {
        logError(context, String("Bad ") + keyword + " attribute, valid parameters are 'on' or 'off'.");
        return false;
    }
    return true;
}

// The colour of three or four words, alpha 1 when absent.
ColourValue colourOf(const StringVector& v, size_t first = 0)
{
    return ColourValue(StringConverter::parseReal(v[first]), StringConverter::parseReal(v[first + 1]),
                       StringConverter::parseReal(v[first + 2]),
                       v.size() > first + 3 ? StringConverter::parseReal(v[first + 3]) : 1.0f);
}

// ambient, diffuse and emissive: "vertexcolour", or a colour of three or four values.
bool parseSurfaceColour(String& params, MaterialScriptContext& context, const char* keyword, uint32_t bit,
                        void (Pass::*set)(const ColourValue&))
{
    StringVector v = words(params);
    Pass* pass = context.pass;
    if (v.size() == 1)
    {
        if (v[0] == "vertexcolour")
            pass->setVertexColourTracking(pass->getVertexColourTracking() | bit);
        else
            logError(context, String("Bad ") + keyword + " attribute, single parameter flag must be 'vertexcolour'");
    }
    else if (v.size() == 3 || v.size() == 4)
    {
        (pass->*set)(colourOf(v));
        pass->setVertexColourTracking(pass->getVertexColourTracking() & ~bit);
    }
    else
        logError(context, String("Bad ") + keyword + " attribute, wrong number of parameters (expected 1, 3 or 4)");
    return false;
}

int parseLightType(const String& word, MaterialScriptContext& context, bool& ok)
{
    ok = true;
    if (word == "point")
        return 0;
    if (word == "directional")
        return 1;
    if (word == "spot")
        return 2;
    ok = false;
    logError(context, "Bad iteration attribute, valid values for light type parameter are 'point' or 'directional' "
                      "or 'spot'.");
    return 0;
}

// Per-light iteration, restricted to the light type of typeWord when there is one.
void setPerLight(MaterialScriptContext& context, const StringVector& v, size_t typeWord, bool hasType)
{
    if (!hasType)
    {
        context.pass->setIteratePerLight(true, false);
        return;
    }
    bool ok;
    const int type = parseLightType(v[typeWord], context, ok);
    if (ok)
        context.pass->setIteratePerLight(true, true, type);
}

} // namespace

// Material.

bool parseLodDistances(String& params, MaterialScriptContext& context)
{
    Material::LodDistanceList distances;
    for (const String& piece : words(params))
    {
        std::istringstream in(piece);
        float value = 0;
        if (!(in >> value))
            value = 0;
        distances.push_back(value);
    }
    context.material->setLodLevels(distances);
    return false;
}

bool parseReceiveShadow(String& params, MaterialScriptContext& context)
{
    bool value;
    if (parseOnOff(params, context, "receive_shadows", value))
        context.material->setReceiveShadows(value);
    return false;
}

bool parseTransparencyCastsShadows(String& params, MaterialScriptContext& context)
{
    bool value;
    if (parseOnOff(params, context, "transparency_casts_shadows", value))
        context.material->setTransparencyCastsShadows(value);
    return false;
}

bool parseSetTextureAlias(String& params, MaterialScriptContext& context)
{
    StringVector v = words(params);
    if (v.size() != 2)
    {
        logError(context, "Wrong number of parameters for texture_alias, expected 2");
        return false;
    }
    context.textureAliases[TVelaName(v[0])] = TVelaName(v[1]);
    return false;
}

bool parseTechnique(String& params, MaterialScriptContext& context)
{
    Material* material = context.material.get();
    const size_t count = material->getNumTechniques();
    if (!params.empty() && count > 0)
    {
        Technique* found = material->getTechnique(TVelaName(params));
        size_t index = count;
        for (size_t i = 0; found && i < count; ++i)
            if (material->getTechnique(uint16_t(i)) == found)
                index = i;
        context.techLev = int32_t(index);
    }
    else
        ++context.techLev;
    if (context.techLev >= 0 && size_t(context.techLev) < count)
        context.technique = material->getTechnique(uint16_t(context.techLev));
    else
    {
        context.technique = material->createTechnique();
        if (!params.empty())
            context.technique->setName(TVelaName(params));
    }
    context.section = MSS_TECHNIQUE;
    return true;
}

// Technique.

bool parseLodIndex(String& params, MaterialScriptContext& context)
{
    context.technique->setLodIndex(uint16_t(StringConverter::parseInt(params)));
    return false;
}

bool parseScheme(String& params, MaterialScriptContext& context)
{
    context.technique->setSchemeName(TVelaName(params));
    return false;
}

bool parsePass(String& params, MaterialScriptContext& context)
{
    Technique* technique = context.technique;
    const size_t count = technique->getNumPasses();
    if (!params.empty() && count > 0)
    {
        Pass* found = technique->getPass(TVelaName(params));
        context.passLev = found ? int32_t(found->getIndex()) : int32_t(count);
    }
    else
        ++context.passLev;
    if (context.passLev >= 0 && size_t(context.passLev) < count)
        context.pass = technique->getPass(uint16_t(context.passLev));
    else
    {
        context.pass = technique->createPass();
        if (!params.empty())
            context.pass->setName(TVelaName(params));
    }
    context.section = MSS_PASS;
    return true;
}

// Pass.

bool parseAmbient(String& params, MaterialScriptContext& context)
{
    return parseSurfaceColour(params, context, "ambient", TVC_AMBIENT,
                              static_cast<void (Pass::*)(const ColourValue&)>(&Pass::setAmbient));
}

bool parseDiffuse(String& params, MaterialScriptContext& context)
{
    return parseSurfaceColour(params, context, "diffuse", TVC_DIFFUSE,
                              static_cast<void (Pass::*)(const ColourValue&)>(&Pass::setDiffuse));
}

bool parseEmissive(String& params, MaterialScriptContext& context)
{
    return parseSurfaceColour(params, context, "emissive", TVC_EMISSIVE,
                              static_cast<void (Pass::*)(const ColourValue&)>(&Pass::setSelfIllumination));
}

bool parseSpecular(String& params, MaterialScriptContext& context)
{
    StringVector v = words(params);
    Pass* pass = context.pass;
    if (v.size() == 2)
    {
        if (v[0] == "vertexcolour")
        {
            pass->setVertexColourTracking(pass->getVertexColourTracking() | TVC_SPECULAR);
            pass->setShininess(StringConverter::parseReal(v[1]));
        }
        else
            logError(context, "Bad specular attribute, double parameter statement must be 'vertexcolour <shininess>'");
    }
    else if (v.size() == 4 || v.size() == 5)
    {
        pass->setSpecular(ColourValue(StringConverter::parseReal(v[0]), StringConverter::parseReal(v[1]),
                                      StringConverter::parseReal(v[2]),
                                      v.size() == 5 ? StringConverter::parseReal(v[3]) : 1.0f));
        pass->setVertexColourTracking(pass->getVertexColourTracking() & ~uint32_t(TVC_SPECULAR));
        pass->setShininess(StringConverter::parseReal(v.back()));
    }
    else
        logError(context, "Bad specular attribute, wrong number of parameters (expected 2, 4 or 5)");
    return false;
}

bool parseSceneBlend(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    StringVector v = words(params);
    if (v.size() == 1)
    {
        static const char* const types[] = {"alpha_blend", "colour_blend", "add", "modulate"};
        for (int i = 0; i < 4; ++i)
        {
            if (v[0] == types[i])
            {
                context.pass->setSceneBlending(SceneBlendType(i));
                return false;
            }
        }
        logError(context, "Bad scene_blend attribute, unrecognised parameter '" + v[0] + "'");
    }
    else if (v.size() == 2)
    {
        try
        {
            const SceneBlendFactor source = convertBlendFactor(v[0]);
            const SceneBlendFactor dest = convertBlendFactor(v[1]);
            context.pass->setSceneBlending(source, dest);
        }
        catch (const Exception& e)
        {
            logError(context, "Bad scene_blend attribute, " + e.getDescription());
        }
    }
    else
        logError(context, "Bad scene_blend attribute, wrong number of parameters (expected 1 or 2)");
    return false;
}

bool parseDepthCheck(String& params, MaterialScriptContext& context)
{
    bool value;
    if (parseOnOff(params, context, "depth_check", value))
        context.pass->setDepthCheckEnabled(value);
    return false;
}

bool parseDepthWrite(String& params, MaterialScriptContext& context)
{
    bool value;
    if (parseOnOff(params, context, "depth_write", value))
        context.pass->setDepthWriteEnabled(value);
    return false;
}

bool parseDepthFunc(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    try
    {
        context.pass->setDepthFunction(convertCompareFunction(params));
    }
    catch (const Exception&)
    {
        logError(context, "Bad depth_func attribute, invalid function parameter.");
    }
    return false;
}

bool parseAlphaRejection(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    StringVector v = words(params);
    if (v.size() != 2)
    {
        logError(context, "Bad alpha_rejection attribute, wrong number of parameters (expected 2)");
        return false;
    }
    CompareFunction function;
    try
    {
        function = convertCompareFunction(v[0]);
    }
    catch (const Exception&)
    {
        logError(context, "Bad alpha_rejection attribute, invalid compare function.");
        return false;
    }
    context.pass->setAlphaRejectSettings(function, uint8_t(StringConverter::parseInt(v[1])));
    return false;
}

bool parseColourWrite(String& params, MaterialScriptContext& context)
{
    StringVector v = words(params);
    if (v.size() != 1 && v.size() != 5)
    {
        logError(context, "Bad colour_write attribute, 1 or 5 parameters expected");
        return false;
    }
    if (v[0] == "off" && v.size() == 1)
        context.pass->setColourWriteEnabled(false);
    else if (v[0] == "on" && v.size() == 1)
        context.pass->setColourWriteEnabled(true);
    else if (v[0] == "on")
        context.pass->setColourWriteEnabled(StringConverter::parseBool(v[1]), StringConverter::parseBool(v[2]),
                                            StringConverter::parseBool(v[3]), StringConverter::parseBool(v[4]));
    else
        logError(context, "Bad colour_write attribute, valid parameters are 'on' or 'off'.");
    return false;
}

bool parseCullHardware(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    if (params == "none")
        context.pass->setCullingMode(CULL_NONE);
    else if (params == "clockwise")
        context.pass->setCullingMode(CULL_CLOCKWISE);
    else if (params == "anticlockwise")
        context.pass->setCullingMode(CULL_ANTICLOCKWISE);
    else
        logError(context, "Bad cull_hardware attribute, valid parameters are 'none', 'clockwise' or 'anticlockwise'.");
    return false;
}

bool parseCullSoftware(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    if (params == "none")
        context.pass->setManualCullingMode(MANUAL_CULL_NONE);
    else if (params == "back")
        context.pass->setManualCullingMode(MANUAL_CULL_BACK);
    else if (params == "front")
        context.pass->setManualCullingMode(MANUAL_CULL_FRONT);
    else
        logError(context, "Bad cull_software attribute, valid parameters are 'none', 'front' or 'back'.");
    return false;
}

bool parseLighting(String& params, MaterialScriptContext& context)
{
    bool value;
    if (parseOnOff(params, context, "lighting", value))
        context.pass->setLightingEnabled(value);
    return false;
}

bool parseFogging(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    StringVector v = words(params);
    if (v[0] == "false")
    {
        context.pass->setFog(false);
        return false;
    }
    if (v[0] != "true")
    {
        logError(context, "Bad fog_override attribute, valid parameters are 'true' or 'false'.");
        return false;
    }
    if (v.size() != 8)
    {
        context.pass->setFog(true);
        return false;
    }
    FogMode mode;
    if (v[1] == "none")
        mode = FOG_NONE;
    else if (v[1] == "exp")
        mode = FOG_EXP;
    else if (v[1] == "exp2")
        mode = FOG_EXP2;
    else if (v[1] == "linear")
        mode = FOG_LINEAR;
    else
    {
        logError(context, "Bad fogging attribute, valid parameters are 'none', 'linear', 'exp', or 'exp2'.");
        return false;
    }
    context.pass->setFog(true, mode,
                         ColourValue(StringConverter::parseReal(v[2]), StringConverter::parseReal(v[3]),
                                     StringConverter::parseReal(v[4])),
                         StringConverter::parseReal(v[5]), StringConverter::parseReal(v[6]),
                         StringConverter::parseReal(v[7]));
    return false;
}

bool parseShading(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    if (params == "flat")
        context.pass->setShadingMode(SO_FLAT);
    else if (params == "gouraud")
        context.pass->setShadingMode(SO_GOURAUD);
    else if (params == "phong")
        context.pass->setShadingMode(SO_PHONG);
    else
        logError(context, "Bad shading attribute, valid parameters are 'flat', 'gouraud' or 'phong'.");
    return false;
}

bool parsePolygonMode(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    if (params == "solid")
        context.pass->setPolygonMode(PM_SOLID);
    else if (params == "wireframe")
        context.pass->setPolygonMode(PM_WIREFRAME);
    else if (params == "points")
        context.pass->setPolygonMode(PM_POINTS);
    else
        logError(context, "Bad polygon_mode attribute, valid parameters are 'solid', 'wireframe' or 'points'.");
    return false;
}

bool parseDepthBias(String& params, MaterialScriptContext& context)
{
    StringVector v = words(params);
    const float constant = StringConverter::parseReal(v[0]);
    const float slope = v.size() > 1 ? StringConverter::parseReal(v[1]) : 0.0f;
    context.pass->setDepthBias(constant, slope);
    return false;
}

bool parseTextureUnit(String& params, MaterialScriptContext& context)
{
    Pass* pass = context.pass;
    const size_t count = pass->getNumTextureUnitStates();
    if (!params.empty() && count > 0)
    {
        TextureUnitState* found = pass->getTextureUnitState(TVelaName(params));
        context.stateLev = found ? int32_t(pass->getTextureUnitStateIndex(found)) : int32_t(count);
    }
    else
        ++context.stateLev;
    if (context.stateLev >= 0 && size_t(context.stateLev) < count)
        context.textureUnit = pass->getTextureUnitState(uint16_t(context.stateLev));
    else
    {
        context.textureUnit = pass->createTextureUnitState();
        if (!params.empty())
            context.textureUnit->setName(TVelaName(params));
    }
    context.section = MSS_TEXTUREUNIT;
    return true;
}

bool parseMaxLights(String& params, MaterialScriptContext& context)
{
    context.pass->setMaxSimultaneousLights(uint16_t(StringConverter::parseInt(params)));
    return false;
}

bool parseStartLight(String& params, MaterialScriptContext& context)
{
    context.pass->setStartLight(uint16_t(StringConverter::parseInt(params)));
    return false;
}

bool parseIteration(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    StringVector v = words(params);
    if (v.size() < 1 || v.size() > 4)
    {
        logError(context, "Bad iteration attribute, expected 1 to 3 parameters.");
        return false;
    }
    Pass* pass = context.pass;
    if (v[0] == "once")
    {
        pass->setIteratePerLight(false, true, 0);
        return false;
    }
    if (v[0] == "once_per_light")
    {
        setPerLight(context, v, 1, v.size() == 2);
        return false;
    }
    const int count = StringConverter::parseInt(v[0]);
    if (count < 1)
    {
        logError(context, "Bad iteration attribute, valid parameters are 'once' or 'once_per_light' or <number> "
                          "[per_light|per_n_lights <num_lights>] [light type].");
        return false;
    }
    pass->setPassIterationCount(uint32_t(count));
    if (v.size() < 2)
        return false;
    if (v[1] == "per_light")
        setPerLight(context, v, 2, v.size() == 3);
    else if (v[1] == "per_n_lights")
    {
        if (v.size() < 3)
        {
            logError(context, "Bad iteration attribute, expected number of lights.");
            return false;
        }
        pass->setLightCountPerIteration(uint16_t(StringConverter::parseInt(v[2])));
        setPerLight(context, v, 3, v.size() == 4);
    }
    else
        logError(context, "Bad iteration attribute, valid parameters are <number> [per_light|per_n_lights "
                          "<num_lights>] [light type].");
    return false;
}

bool parsePointSize(String& params, MaterialScriptContext& context)
{
    context.pass->setPointSize(StringConverter::parseReal(params));
    return false;
}

bool parsePointSizeMin(String& params, MaterialScriptContext& context)
{
    context.pass->setPointMinSize(StringConverter::parseReal(params));
    return false;
}

bool parsePointSizeMax(String& params, MaterialScriptContext& context)
{
    context.pass->setPointMaxSize(StringConverter::parseReal(params));
    return false;
}

bool parsePointSprites(String& params, MaterialScriptContext& context)
{
    if (params == "on")
        context.pass->setPointSpritesEnabled(true);
    else if (params == "off")
        context.pass->setPointSpritesEnabled(false);
    else
        logError(context, "Bad point_sprites attribute, valid parameters are 'on' or 'off'.");
    return false;
}

bool parsePointAttenuation(String& params, MaterialScriptContext& context)
{
    StringVector v = words(params);
    if (v.size() != 1 && v.size() != 4)
    {
        logError(context, "Bad point_size_attenuation attribute, 1 or 4 parameters expected");
        return false;
    }
    if (v[0] == "off")
        context.pass->setPointAttenuation(false);
    else if (v[0] == "on" && v.size() == 4)
        context.pass->setPointAttenuation(true, StringConverter::parseReal(v[1]), StringConverter::parseReal(v[2]),
                                          StringConverter::parseReal(v[3]));
    else if (v[0] == "on")
        context.pass->setPointAttenuation(true);
    return false;
}

} // namespace Vela::script
