// Material script keywords of texture units.
#include "MaterialScriptParsers.h"

#include "vela/Exception.h"
#include "vela/Math.h"
#include "vela/StringConverter.h"
#include "vela/TextureEffect.h"
#include "vela/TextureUnitState.h"

namespace Vela::script
{

namespace
{

// Frame counts above this are refused: a script's count must not decide how much memory the reader takes.
constexpr unsigned kMaxAnimFrames = 4096;

void logError(MaterialScriptContext& context, const String& error)
{
    MaterialSerializer::logParseError(context, error);
}

bool convertAddressMode(const String& word, TextureAddressingMode& mode)
{
    static const char* const names[] = {"wrap", "mirror", "clamp", "border"};
    for (int i = 0; i < 4; ++i)
    {
        if (word == names[i])
        {
            mode = TextureAddressingMode(i);
            return true;
        }
    }
    mode = TAM_WRAP;
    return false;
}

void logWrongCount(MaterialScriptContext& context, const char* keyword, const String& expected)
{
    logError(context, String("Bad ") + keyword + " attribute, wrong number of parameters (expected " + expected + ")");
}

// The words of a keyword that takes exactly `count` of them; another count is logged and answers false.
bool exactWords(const String& params, MaterialScriptContext& context, const char* keyword, size_t count,
                StringVector& v)
{
    v = words(params);
    if (v.size() == count)
        return true;
    logWrongCount(context, keyword, StringConverter::toString(unsigned(count)));
    return false;
}

// At least `need` words for the manual arguments of a blend; fewer are logged and answer false.
bool enoughWords(const StringVector& v, size_t need, MaterialScriptContext& context, const char* keyword)
{
    if (v.size() >= need)
        return true;
    logWrongCount(context, keyword, StringConverter::toString(unsigned(need)));
    return false;
}

// The operation and its two sources that open colour_op_ex and alpha_op_ex.
bool convertOpAndSources(const StringVector& v, MaterialScriptContext& context, const char* keyword,
                         LayerBlendOperationEx& op, LayerBlendSource& source1, LayerBlendSource& source2)
{
    try
    {
        op = convertBlendOpEx(v[0]);
        source1 = convertBlendSource(v[1]);
        source2 = convertBlendSource(v[2]);
    }
    catch (const Exception& e)
    {
        logError(context, String("Bad ") + keyword + " attribute, " + e.getDescription());
        return false;
    }
    return true;
}

// Keywords that take two reals for one setter of the unit.
template <class Setter>
bool parseTwoReals(String& params, MaterialScriptContext& context, const char* keyword, Setter set)
{
    StringVector v;
    if (exactWords(params, context, keyword, 2, v))
        set(*context.textureUnit, StringConverter::parseReal(v[0]), StringConverter::parseReal(v[1]));
    return false;
}

FilterOptions convertFiltering(const String& word)
{
    if (word == "none")
        return FO_NONE;
    if (word == "point")
        return FO_POINT;
    if (word == "linear")
        return FO_LINEAR;
    if (word == "anisotropic")
        return FO_ANISOTROPIC;
    return FO_POINT;
}

} // namespace

bool parseTextureSource(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    if (words(params).size() != 1)
        logError(context, "Invalid texture source attribute - expected 1 parameter.");
    // No external texture source is registered: the block's lines are read and ignored.
    context.section = MSS_TEXTURESOURCE;
    return true;
}

void parseTextureSourceParameter(const String& line, MaterialScriptContext& context)
{
    if (StringUtil::split(line, " \t", 1).size() != 2)
        logError(context, "Invalid texture parameter entry; there must be a parameter name and at least one value.");
}

bool parseTexture(String& params, MaterialScriptContext& context)
{
    StringVector v = words(params);
    if (v.size() > 5)
        logError(context, "Invalid texture attribute - expected only up to 5 parameters.");
    TextureType type = TEX_TYPE_2D;
    int mipmaps = MIP_DEFAULT;
    bool isAlpha = false;
    PixelFormat format = PF_UNKNOWN;
    for (size_t i = 1; i < v.size(); ++i)
    {
        String option = v[i];
        StringUtil::toLowerCase(option);
        if (option == "1d")
            type = TEX_TYPE_1D;
        else if (option == "2d")
            type = TEX_TYPE_2D;
        else if (option == "3d")
            type = TEX_TYPE_3D;
        else if (option == "cubic")
            type = TEX_TYPE_CUBE_MAP;
        else if (option == "unlimited")
            mipmaps = 0xFFFF;
        else if (option == "from_file")
            mipmaps = MIP_UNLIMITED;
        else if (StringConverter::isNumber(option))
            mipmaps = StringConverter::parseInt(option);
        else if (option == "to_alpha")
            isAlpha = true;
        else
        {
            const PixelFormat named = PixelUtil::getFormatFromName(option);
            if (named != PF_UNKNOWN)
                format = named;
            else
                logError(context, "Invalid texture option - " + option + ".");
        }
    }
    TextureUnitState* unit = context.textureUnit;
    unit->setTextureName(TVelaName(v[0]), type);
    unit->setNumMipmaps(mipmaps);
    unit->setIsAlpha(isAlpha);
    unit->setDesiredFormat(format);
    return false;
}

bool parseAnimTexture(String& params, MaterialScriptContext& context)
{
    StringVector v = words(params);
    if (v.size() < 3)
    {
        logWrongCount(context, "anim_texture", "at least 3");
        return false;
    }
    const int frames = v.size() == 3 ? StringConverter::parseInt(v[1]) : 0;
    if (v.size() == 3 && frames != 0)
    {
        if (frames < 0 || unsigned(frames) > kMaxAnimFrames)
        {
            logError(context, "Bad anim_texture attribute, frame count out of range");
            return false;
        }
        context.textureUnit->setAnimatedTextureName(TVelaName(v[0]), unsigned(frames),
                                                    StringConverter::parseReal(v[2]));
        return false;
    }
    std::vector<TVelaName> names;
    names.reserve(v.size());
    for (const String& word : v)
        names.emplace_back(word);
    context.textureUnit->setAnimatedTextureName(names.data(), unsigned(v.size() - 1),
                                                StringConverter::parseReal(v.back()));
    return false;
}

bool parseCubicTexture(String& params, MaterialScriptContext& context)
{
    StringVector v = words(params);
    String last = v.back();
    StringUtil::toLowerCase(last);
    bool forUVW;
    if (last == "combineduvw")
        forUVW = true;
    else if (last == "separateuv")
        forUVW = false;
    else
    {
        logError(context, "Bad cubic_texture attribute, final parameter must be 'combinedUVW' or 'separateUV'.");
        return false;
    }
    if (v.size() == 2)
        context.textureUnit->setCubicTextureName(TVelaName(v[0]), forUVW);
    else if (v.size() == 7)
    {
        TVelaName names[7];
        for (size_t i = 0; i < 7; ++i)
            names[i] = TVelaName(v[i]);
        context.textureUnit->setCubicTextureName(names, forUVW);
    }
    else
        logWrongCount(context, "cubic_texture", "2 or 7");
    return false;
}

bool parseBindingType(String& params, MaterialScriptContext& context)
{
    if (params == "fragment")
        context.textureUnit->setBindingType(TextureUnitState::BT_FRAGMENT);
    else if (params == "vertex")
        context.textureUnit->setBindingType(TextureUnitState::BT_VERTEX);
    else
        logError(context, "Invalid binding_type option - " + params + ".");
    return false;
}

bool parseTexCoord(String& params, MaterialScriptContext& context)
{
    context.textureUnit->setTextureCoordSet(unsigned(StringConverter::parseInt(params)));
    return false;
}

bool parseTexAddressMode(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    StringVector v = words(params);
    if (v.size() > 3)
        logError(context, "Invalid number of parameters to tex_address_mode - must be between 1 and 3");
    TextureAddressingMode modes[3] = {TAM_WRAP, TAM_WRAP, TAM_WRAP};
    const size_t given = v.size() > 3 ? 2 : v.size();
    for (size_t i = 0; i < given; ++i)
        if (!convertAddressMode(v[i], modes[i]))
            logError(context,
                     "Bad tex_address_mode attribute, valid parameters are 'wrap', 'mirror', 'clamp' or 'border'.");
    if (v.size() == 1)
        modes[1] = modes[0];
    context.textureUnit->setTextureAddressingMode(modes[0], modes[1], modes[2]);
    return false;
}

bool parseTexBorderColour(String& params, MaterialScriptContext& context)
{
    StringVector v = words(params);
    if (v.size() != 3 && v.size() != 4)
    {
        logWrongCount(context, "tex_border_colour", "3 or 4");
        return false;
    }
    context.textureUnit->setTextureBorderColour(
        ColourValue(StringConverter::parseReal(v[0]), StringConverter::parseReal(v[1]),
                    StringConverter::parseReal(v[2]), v.size() == 4 ? StringConverter::parseReal(v[3]) : 1.0f));
    return false;
}

bool parseColourOp(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    static const char* const names[] = {"replace", "add", "modulate", "alpha_blend"};
    for (int i = 0; i < 4; ++i)
    {
        if (params == names[i])
        {
            context.textureUnit->setColourOperation(LayerBlendOperation(i));
            return false;
        }
    }
    logError(context, "Bad colour_op attribute, valid parameters are 'replace', 'add', 'modulate' or 'alpha_blend'.");
    return false;
}

bool parseColourOpEx(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    StringVector v = words(params);
    if (v.size() < 3 || v.size() > 10)
    {
        logWrongCount(context, "colour_op_ex", "3 to 10");
        return false;
    }
    ColourValue colour1 = ColourValue::White;
    ColourValue colour2 = ColourValue::White;
    float manual = 0.0f;
    LayerBlendOperationEx op;
    LayerBlendSource source1, source2;
    if (!convertOpAndSources(v, context, "colour_op_ex", op, source1, source2))
        return false;
    auto colourAt = [&v](size_t p)
    {
        return ColourValue(StringConverter::parseReal(v[p]), StringConverter::parseReal(v[p + 1]),
                           StringConverter::parseReal(v[p + 2]),
                           v.size() > p + 3 ? StringConverter::parseReal(v[p + 3]) : 1.0f);
    };
    if (op == LBX_BLEND_MANUAL)
    {
        if (v.size() < 4)
        {
            logWrongCount(context, "colour_op_ex", "4 for manual blend");
            return false;
        }
        manual = StringConverter::parseReal(v[3]);
    }
    const size_t p = op == LBX_BLEND_MANUAL ? 4 : 3;
    if (source1 == LBS_MANUAL)
    {
        if (!enoughWords(v, p + 3, context, "colour_op_ex"))
            return false;
        colour1 = colourAt(p);
    }
    if (source2 == LBS_MANUAL)
    {
        const size_t q = source1 == LBS_MANUAL ? p + 3 : p;
        if (!enoughWords(v, q + 3, context, "colour_op_ex"))
            return false;
        colour2 = colourAt(q);
    }
    context.textureUnit->setColourOperationEx(op, source1, source2, colour1, colour2, manual);
    return false;
}

bool parseColourOpFallback(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    StringVector v;
    if (!exactWords(params, context, "colour_op_multipass_fallback", 2, v))
        return false;
    try
    {
        const SceneBlendFactor source = convertBlendFactor(v[0]);
        const SceneBlendFactor dest = convertBlendFactor(v[1]);
        context.textureUnit->setColourOpMultipassFallback(source, dest);
    }
    catch (const Exception& e)
    {
        logError(context, "Bad colour_op_multipass_fallback attribute, " + e.getDescription());
    }
    return false;
}

bool parseAlphaOpEx(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    StringVector v = words(params);
    if (v.size() < 3 || v.size() > 6)
    {
        logWrongCount(context, "alpha_op_ex", "3 to 6");
        return false;
    }
    float manual = 0.0f, arg1 = 1.0f, arg2 = 1.0f;
    LayerBlendOperationEx op;
    LayerBlendSource source1, source2;
    if (!convertOpAndSources(v, context, "alpha_op_ex", op, source1, source2))
        return false;
    if (op == LBX_BLEND_MANUAL)
    {
        if (v.size() != 4)
        {
            logWrongCount(context, "alpha_op_ex", "4 for manual blend");
            return false;
        }
        manual = StringConverter::parseReal(v[3]);
    }
    const size_t p = op == LBX_BLEND_MANUAL ? 4 : 3;
    if (source1 == LBS_MANUAL)
    {
        if (!enoughWords(v, p + 1, context, "alpha_op_ex"))
            return false;
        arg1 = StringConverter::parseReal(v[p]);
    }
    if (source2 == LBS_MANUAL)
    {
        const size_t q = source1 == LBS_MANUAL ? p + 1 : p;
        if (!enoughWords(v, q + 1, context, "alpha_op_ex"))
            return false;
        arg2 = StringConverter::parseReal(v[q]);
    }
    context.textureUnit->setAlphaOperation(op, source1, source2, arg1, arg2, manual);
    return false;
}

bool parseEnvMap(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    if (params == "off")
        context.textureUnit->setEnvironmentMap(false);
    else if (params == "spherical")
        context.textureUnit->setEnvironmentMap(true, EnviromentMapEffect::ENV_CURVED);
    else if (params == "planar")
        context.textureUnit->setEnvironmentMap(true, EnviromentMapEffect::ENV_PLANAR);
    else if (params == "cubic_reflection")
        context.textureUnit->setEnvironmentMap(true, EnviromentMapEffect::ENV_REFLECTION);
    else if (params == "cubic_normal")
        context.textureUnit->setEnvironmentMap(true, EnviromentMapEffect::ENV_NORMAL);
    else
        logError(context, "Bad env_map attribute, valid parameters are 'off', 'spherical', 'planar', "
                          "'cubic_reflection' and 'cubic_normal'.");
    return false;
}

bool parseScroll(String& params, MaterialScriptContext& context)
{
    return parseTwoReals(params, context, "scroll",
                         [](TextureUnitState& unit, float u, float v) { unit.setTextureScroll(u, v); });
}

bool parseScrollAnim(String& params, MaterialScriptContext& context)
{
    return parseTwoReals(params, context, "scroll_anim",
                         [](TextureUnitState& unit, float u, float v) { unit.setScrollAnimation(u, v); });
}

bool parseUVAnim(String& params, MaterialScriptContext& context)
{
    StringVector v;
    if (!exactWords(params, context, "uv_anim", 3, v))
        return false;
    context.textureUnit->setTextureUVAnimation(0, -1, int(StringConverter::parseUnsignedInt(v[0])),
                                               int(StringConverter::parseUnsignedInt(v[1])),
                                               StringConverter::parseReal(v[2]));
    return false;
}

bool parseRotate(String& params, MaterialScriptContext& context)
{
    context.textureUnit->setTextureRotate(Radian(Math::AngleUnitsToRadians(StringConverter::parseReal(params))));
    return false;
}

bool parseRotateAnim(String& params, MaterialScriptContext& context)
{
    context.textureUnit->setRotateAnimation(StringConverter::parseReal(params));
    return false;
}

bool parseScale(String& params, MaterialScriptContext& context)
{
    return parseTwoReals(params, context, "scale",
                         [](TextureUnitState& unit, float u, float v) { unit.setTextureScale(u, v); });
}

bool parseWaveXform(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    StringVector v;
    if (!exactWords(params, context, "wave_xform", 6, v))
        return false;
    static const char* const types[] = {"scroll_x", "scroll_y", "scale_x", "scale_y", "rotate"};
    static const char* const waves[] = {"sine", "triangle", "square", "sawtooth", "inverse_sawtooth"};
    int type = -1, wave = -1;
    for (int i = 0; i < 5; ++i)
    {
        if (v[0] == types[i])
            type = i;
        if (v[1] == waves[i])
            wave = i;
    }
    if (type < 0)
    {
        logError(context, "Bad wave_xform attribute, parameter 1 must be 'scroll_x', 'scroll_y', 'rotate', "
                          "'scale_x' or 'scale_y'");
        return false;
    }
    if (wave < 0)
    {
        logError(context, "Bad wave_xform attribute, parameter 2 must be 'sine', 'triangle', 'square', 'sawtooth' "
                          "or 'inverse_sawtooth'");
        return false;
    }
    context.textureUnit->setTransformAnimation(type, wave, StringConverter::parseReal(v[2]),
                                               StringConverter::parseReal(v[3]), StringConverter::parseReal(v[4]),
                                               StringConverter::parseReal(v[5]));
    return false;
}

bool parseTransform(String& params, MaterialScriptContext& context)
{
    StringVector v;
    if (!exactWords(params, context, "transform", 16, v))
        return false;
    Matrix4 m;
    for (size_t i = 0; i < 16; ++i)
        m[i / 4][i % 4] = StringConverter::parseReal(v[i]);
    context.textureUnit->setTextureTransform(m);
    return false;
}

bool parseFiltering(String& params, MaterialScriptContext& context)
{
    StringUtil::toLowerCase(params);
    StringVector v = words(params);
    if (v.size() == 1)
    {
        if (v[0] == "none")
            context.textureUnit->setTextureFiltering(FO_POINT, FO_POINT, FO_NONE);
        else if (v[0] == "bilinear")
            context.textureUnit->setTextureFiltering(TFO_BILINEAR);
        else if (v[0] == "trilinear")
            context.textureUnit->setTextureFiltering(TFO_TRILINEAR);
        else if (v[0] == "anisotropic")
            context.textureUnit->setTextureFiltering(TFO_ANISOTROPIC);
        else
            logError(context, "Bad filtering attribute, valid parameters for simple format are 'none', 'bilinear', "
                              "'trilinear' or 'anisotropic'.");
    }
    else if (v.size() == 3)
        context.textureUnit->setTextureFiltering(convertFiltering(v[0]), convertFiltering(v[1]),
                                                 convertFiltering(v[2]));
    else
        logWrongCount(context, "filtering", "1 or 3");
    return false;
}

bool parseAnisotropy(String& params, MaterialScriptContext& context)
{
    context.textureUnit->setTextureAnisotropy(unsigned(StringConverter::parseInt(params)));
    return false;
}

bool parseTextureAlias(String& params, MaterialScriptContext& context)
{
    context.textureUnit->setTextureNameAlias(TVelaName(params));
    return false;
}

bool parseMipmapBias(String& params, MaterialScriptContext& context)
{
    context.textureUnit->setTextureMipmapBias(StringConverter::parseReal(params));
    return false;
}

bool parseContentType(String& params, MaterialScriptContext& context)
{
    if (params == "named")
        context.textureUnit->setContentType(TextureUnitState::CONTENT_NAMED);
    else if (params == "shadow")
        context.textureUnit->setContentType(TextureUnitState::CONTENT_SHADOW);
    else
        logError(context, "Invalid content_type specified.");
    return false;
}

} // namespace Vela::script
