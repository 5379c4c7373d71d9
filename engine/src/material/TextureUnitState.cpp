#include "vela/TextureUnitState.h"

#include "vela/Exception.h"
#include "vela/MaterialManager.h"
#include "vela/Pass.h"
#include "vela/StringConverter.h"
#include "vela/TextureEffect.h"
#include "vela/TextureManager.h"

#include "base/DefaultLog.h"

#include <algorithm>
#include <cmath>

namespace Vela
{

VELA_IMPLEMENT_CLASS(TextureUnitState, "TextureUnitState", VelaObject);

namespace
{

const TexturePtr& nullTexture()
{
    static const TexturePtr none;
    return none;
}

const TVelaName& emptyName()
{
    static const TVelaName none;
    return none;
}

// Splits at the last dot: the stem before it, the extension from it on (empty without a dot).
void splitStem(const TVelaName& name, String& stem, String& ext)
{
    const String text = name.toString();
    const size_t dot = text.find_last_of('.');
    stem = dot == String::npos ? text : text.substr(0, dot);
    ext = dot == String::npos ? String() : text.substr(dot);
}

// Effect kinds a unit holds at most one of.
bool isUniqueEffect(const ClassInfo* record)
{
    return record == &EnviromentMapEffect::sClassInfo || record == &UVScrollEffect::sClassInfo ||
           record == &UScrollEffect::sClassInfo || record == &VScrollEffect::sClassInfo ||
           record == &RotateEffect::sClassInfo || record == &TextureUVAnimationEffect::sClassInfo ||
           record == &ProjectiveTextureEffect::sClassInfo;
}

} // namespace

TextureUnitState::TextureUnitState(Pass* parent) : parent(parent)
{
    init();
    if (parent)
        _dirtyParentPass();
}

TextureUnitState::TextureUnitState(Pass* parent, const TVelaName& textureName, unsigned texCoordSet) : parent(parent)
{
    init();
    setTextureName(textureName);
    setTextureCoordSet(texCoordSet);
    if (parent)
        _dirtyParentPass();
}

TextureUnitState::TextureUnitState(const TextureUnitState& other, Pass* parent) : VelaObject(), parent(parent)
{
    *this = other;
}

void TextureUnitState::init()
{
    if (MaterialManager* materials = MaterialManager::getSingletonPtr())
    {
        maxAniso = materials->getDefaultAnisotropy();
        mipmapBias = materials->getDefaultMipmapBias();
    }
    setColourOperation(LBO_MODULATE);
    setTextureAddressingMode(TAM_WRAP);
    alphaBlendMode.blendType = LBT_ALPHA;
    alphaBlendMode.operation = LBX_MODULATE;
    alphaBlendMode.source1 = LBS_TEXTURE;
    alphaBlendMode.source2 = LBS_CURRENT;
    alphaBlendMode.factor = 1.0f;
}

TextureUnitState& TextureUnitState::operator=(const TextureUnitState& other)
{
    if (this == &other)
        return *this;
    currentFrame = other.currentFrame;
    animDuration = other.animDuration;
    cubic = other.cubic;
    textureType = other.textureType;
    desiredFormat = other.desiredFormat;
    textureSrcMipmaps = other.textureSrcMipmaps;
    textureCoordSetIndex = other.textureCoordSetIndex;
    addressMode = other.addressMode;
    borderColour = other.borderColour;
    colourBlendMode = other.colourBlendMode;
    colourBlendFallbackSrc = other.colourBlendFallbackSrc;
    colourBlendFallbackDest = other.colourBlendFallbackDest;
    alphaBlendMode = other.alphaBlendMode;
    blank = other.blank;
    isAlpha = other.isAlpha;
    recalcTexMatrix = other.recalcTexMatrix;
    uMod = other.uMod;
    vMod = other.vMod;
    uScale = other.uScale;
    vScale = other.vScale;
    rotate = other.rotate;
    texModMatrix = other.texModMatrix;
    minFilter = other.minFilter;
    magFilter = other.magFilter;
    mipFilter = other.mipFilter;
    maxAniso = other.maxAniso;
    mipmapBias = other.mipmapBias;
    isDefaultAnisoFlag = other.isDefaultAnisoFlag;
    isDefaultFilteringFlag = other.isDefaultFilteringFlag;
    isDefaultMipmapBiasFlag = other.isDefaultMipmapBiasFlag;
    bindingType = other.bindingType;
    contentType = other.contentType;
    frames = other.frames;
    framePtrs = other.framePtrs;
    name = other.name;
    removeAllEffects();
    effects.resize(other.effects.size(), nullptr);
    for (size_t i = 0; i < other.effects.size(); ++i)
        if (other.effects[i])
            effects[i] = TextureEffect::createCopy(*other.effects[i]);
    textureNameAlias = other.textureNameAlias;
    reloadFrames();
    return *this;
}

TextureUnitState::~TextureUnitState()
{
    _unload();
    removeAllEffects();
}

void TextureUnitState::setName(const TVelaName& newName)
{
    VelaObject::setName(newName);
    if (textureNameAlias.isEmpty())
        textureNameAlias = newName;
}

bool TextureUnitState::load(Stream& stream, Linker* linker)
{
    return VelaObject::load(stream, linker);
}

bool TextureUnitState::save(Stream& stream)
{
    return VelaObject::save(stream);
}

bool TextureUnitState::addToStream(Stream& stream, uint8_t flag)
{
    return VelaObject::addToStream(stream, flag);
}

void TextureUnitState::_dirtyParentPass()
{
    if (parent)
        parent->_dirtyHash();
}

void TextureUnitState::_notifyNeedsRecompile()
{
    if (parent && parent->getParent())
        parent->_notifyNeedsRecompile();
}

bool TextureUnitState::isLoaded() const
{
    return parent && parent->isLoaded();
}

void TextureUnitState::reloadFrames()
{
    if (isLoaded())
        _load();
    _dirtyParentPass();
}

// Names and frames.

void TextureUnitState::setTextureName(const TVelaName& textureName, TextureType type)
{
    contentType = CONTENT_NAMED;
    if (type == TEX_TYPE_CUBE_MAP)
    {
        setCubicTextureName(&textureName, true);
        return;
    }
    frames.assign(1, textureName);
    framePtrs.assign(1, TexturePtr());
    currentFrame = 0;
    cubic = false;
    textureType = type;
    if (textureName.isEmpty())
    {
        blank = true;
        return;
    }
    reloadFrames();
}

void TextureUnitState::setCubicTextureName(const TVelaName& textureName, bool forUVW)
{
    if (forUVW)
    {
        setCubicTextureName(&textureName, true);
        return;
    }
    contentType = CONTENT_NAMED;
    String stem, ext;
    splitStem(textureName, stem, ext);
    static const char* const suffixes[6] = {"_fr", "_bk", "_lf", "_rt", "_up", "_dn"};
    TVelaName faces[6];
    for (int i = 0; i < 6; ++i)
        faces[i] = TVelaName(stem + suffixes[i] + ext);
    setCubicTextureName(faces, false);
}

void TextureUnitState::setCubicTextureName(const TVelaName* names, bool forUVW)
{
    contentType = CONTENT_NAMED;
    const size_t count = forUVW ? 1 : 6;
    frames.assign(names, names + count);
    framePtrs.assign(count, TexturePtr());
    currentFrame = 0;
    cubic = true;
    textureType = forUVW ? TEX_TYPE_CUBE_MAP : TEX_TYPE_2D;
    _notifyNeedsRecompile();
}

void TextureUnitState::setAnimatedTextureName(const TVelaName& textureName, unsigned numFrames, float duration)
{
    String stem, ext;
    splitStem(textureName, stem, ext);
    std::vector<TVelaName> names;
    names.reserve(numFrames);
    for (unsigned i = 0; i < numFrames; ++i)
        names.emplace_back(stem + "_" + StringConverter::toString(i) + ext);
    setAnimatedTextureName(names.data(), numFrames, duration);
}

void TextureUnitState::setAnimatedTextureName(const TVelaName* names, unsigned numFrames, float duration)
{
    contentType = CONTENT_NAMED;
    frames.assign(names, names + numFrames);
    framePtrs.assign(numFrames, TexturePtr());
    animDuration = duration;
    currentFrame = 0;
    cubic = false;
    reloadFrames();
}

void TextureUnitState::addFrameTextureName(const TVelaName& textureName)
{
    contentType = CONTENT_NAMED;
    frames.push_back(textureName);
    framePtrs.push_back(TexturePtr());
    reloadFrames();
}

namespace
{

[[noreturn]] void frameOutOfRange(const char* source)
{
    VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "frameNumber paramter value exceeds number of stored frames.", source);
}

} // namespace

void TextureUnitState::setFrameTextureName(const TVelaName& textureName, unsigned frameNumber)
{
    if (frameNumber >= frames.size())
        frameOutOfRange("TextureUnitState::setFrameTextureName");
    frames[frameNumber] = textureName;
    if (frameNumber < framePtrs.size())
        framePtrs[frameNumber].setNull();
    reloadFrames();
}

void TextureUnitState::deleteFrameTextureName(unsigned frameNumber)
{
    if (frameNumber >= frames.size())
        frameOutOfRange("TextureUnitState::deleteFrameTextureName");
    frames.erase(frames.begin() + frameNumber);
    if (frameNumber < framePtrs.size())
        framePtrs.erase(framePtrs.begin() + frameNumber);
    if (frames.empty())
        blank = true;
    reloadFrames();
}

const TVelaName& TextureUnitState::getFrameTextureName(unsigned frameNumber) const
{
    if (frameNumber >= frames.size())
        frameOutOfRange("TextureUnitState::getFrameTextureName");
    return frames[frameNumber];
}

void TextureUnitState::setCurrentFrame(unsigned frameNumber)
{
    if (frameNumber >= frames.size())
        frameOutOfRange("TextureUnitState::setCurrentFrame");
    currentFrame = frameNumber;
    _dirtyParentPass();
}

const TVelaName& TextureUnitState::getTextureName() const
{
    return currentFrame < frames.size() ? frames[currentFrame] : emptyName();
}

void TextureUnitState::setContentType(ContentType type)
{
    contentType = type;
    if (type == CONTENT_SHADOW)
    {
        frames.clear();
        framePtrs.assign(1, TexturePtr());
    }
}

bool TextureUnitState::applyTextureAliases(const AliasTextureNamePairList& aliases, bool apply)
{
    if (textureNameAlias.isEmpty())
        return false;
    auto it = aliases.find(textureNameAlias);
    if (it == aliases.end())
        return false;
    if (!apply)
        return true;
    if (cubic)
        setCubicTextureName(it->second, textureType == TEX_TYPE_CUBE_MAP);
    else if (frames.size() < 2)
        setTextureName(it->second, textureType);
    else
        setAnimatedTextureName(it->second, unsigned(frames.size()), animDuration);
    return true;
}

// Addressing, colour and filtering.

void TextureUnitState::setTextureAddressingMode(TextureAddressingMode mode)
{
    addressMode.u = addressMode.v = addressMode.w = mode;
}

void TextureUnitState::setTextureAddressingMode(TextureAddressingMode u, TextureAddressingMode v,
                                                TextureAddressingMode w)
{
    addressMode.u = u;
    addressMode.v = v;
    addressMode.w = w;
}

void TextureUnitState::setColourOperation(LayerBlendOperation op)
{
    static const LayerBlendOperationEx operations[4] = {LBX_SOURCE1, LBX_ADD, LBX_MODULATE, LBX_BLEND_TEXTURE_ALPHA};
    static const SceneBlendFactor fallbacks[4][2] = {{SBF_ONE, SBF_ZERO},
                                                     {SBF_ONE, SBF_ONE},
                                                     {SBF_DEST_COLOUR, SBF_ZERO},
                                                     {SBF_SOURCE_ALPHA, SBF_ONE_MINUS_SOURCE_ALPHA}};
    if (op < LBO_REPLACE || op > LBO_ALPHA_BLEND)
        return;
    setColourOperationEx(operations[op], LBS_TEXTURE, LBS_CURRENT);
    setColourOpMultipassFallback(fallbacks[op][0], fallbacks[op][1]);
}

void TextureUnitState::setColourOperationEx(LayerBlendOperationEx op, LayerBlendSource source1,
                                            LayerBlendSource source2, const ColourValue& arg1, const ColourValue& arg2,
                                            float manualBlend)
{
    colourBlendMode.operation = op;
    colourBlendMode.source1 = source1;
    colourBlendMode.source2 = source2;
    colourBlendMode.colourArg1 = arg1;
    colourBlendMode.colourArg2 = arg2;
    colourBlendMode.factor = manualBlend;
}

void TextureUnitState::setColourOpMultipassFallback(SceneBlendFactor source, SceneBlendFactor dest)
{
    colourBlendFallbackSrc = source;
    colourBlendFallbackDest = dest;
}

void TextureUnitState::setAlphaOperation(LayerBlendOperationEx op, LayerBlendSource source1, LayerBlendSource source2,
                                         float arg1, float arg2, float manualBlend)
{
    alphaBlendMode.operation = op;
    alphaBlendMode.source1 = source1;
    alphaBlendMode.source2 = source2;
    alphaBlendMode.alphaArg1 = arg1;
    alphaBlendMode.alphaArg2 = arg2;
    alphaBlendMode.factor = manualBlend;
}

void TextureUnitState::setTextureFiltering(TextureFilterOptions preset)
{
    switch (preset)
    {
    case TFO_NONE:
        setTextureFiltering(FO_POINT, FO_POINT, FO_NONE);
        break;
    case TFO_BILINEAR:
        setTextureFiltering(FO_LINEAR, FO_LINEAR, FO_POINT);
        break;
    case TFO_TRILINEAR:
        setTextureFiltering(FO_LINEAR, FO_LINEAR, FO_LINEAR);
        break;
    case TFO_ANISOTROPIC:
        setTextureFiltering(FO_ANISOTROPIC, FO_ANISOTROPIC, FO_LINEAR);
        break;
    default:
        break;
    }
    isDefaultFilteringFlag = false;
}

void TextureUnitState::setTextureFiltering(FilterOptions minOption, FilterOptions magOption, FilterOptions mipOption)
{
    minFilter = minOption;
    magFilter = magOption;
    mipFilter = mipOption;
    isDefaultFilteringFlag = false;
}

void TextureUnitState::setTextureFiltering(FilterType type, FilterOptions option)
{
    switch (type)
    {
    case FT_MIN:
        minFilter = option;
        break;
    case FT_MAG:
        magFilter = option;
        break;
    case FT_MIP:
        mipFilter = option;
        break;
    }
    isDefaultFilteringFlag = false;
}

FilterOptions TextureUnitState::getTextureFiltering(FilterType type) const
{
    if (isDefaultFilteringFlag)
    {
        MaterialManager* materials = MaterialManager::getSingletonPtr();
        if (materials)
            return materials->getDefaultTextureFiltering(type);
    }
    switch (type)
    {
    case FT_MAG:
        return magFilter;
    case FT_MIP:
        return mipFilter;
    default:
        return minFilter;
    }
}

void TextureUnitState::setTextureAnisotropy(unsigned value)
{
    maxAniso = value;
    isDefaultAnisoFlag = false;
}

void TextureUnitState::setTextureMipmapBias(float bias)
{
    mipmapBias = bias;
    isDefaultMipmapBiasFlag = false;
}

// Texture-coordinate transform.

void TextureUnitState::setTextureScroll(float u, float v)
{
    uMod = u;
    vMod = v;
    recalcTexMatrix = true;
}

void TextureUnitState::setTextureUScroll(float value)
{
    uMod = value;
    recalcTexMatrix = true;
}

void TextureUnitState::setTextureVScroll(float value)
{
    vMod = value;
    recalcTexMatrix = true;
}

void TextureUnitState::setTextureScale(float u, float v)
{
    uScale = u;
    vScale = v;
    recalcTexMatrix = true;
}

void TextureUnitState::setTextureUScale(float value)
{
    uScale = value;
    recalcTexMatrix = true;
}

void TextureUnitState::setTextureVScale(float value)
{
    vScale = value;
    recalcTexMatrix = true;
}

void TextureUnitState::setTextureRotate(const Radian& angle)
{
    rotate = angle;
    recalcTexMatrix = true;
}

void TextureUnitState::setTextureTransform(const Matrix4& xform)
{
    texModMatrix = xform;
    recalcTexMatrix = false;
}

const Matrix4& TextureUnitState::getTextureTransform() const
{
    if (recalcTexMatrix)
        recalcTextureMatrix();
    return texModMatrix;
}

void TextureUnitState::recalcTextureMatrix() const
{
    Matrix4 m = Matrix4::IDENTITY;
    if (uScale != 1.0f || vScale != 1.0f)
    {
        m[0][0] = 1.0f / uScale;
        m[1][1] = 1.0f / vScale;
        m[0][3] = 0.5f - 0.5f / uScale;
        m[1][3] = 0.5f - 0.5f / vScale;
    }
    if (uMod != 0.0f || vMod != 0.0f)
    {
        Matrix4 t = Matrix4::IDENTITY;
        t[0][3] = uMod;
        t[1][3] = vMod;
        m = t * m;
    }
    const float theta = rotate.valueRadians();
    if (theta != 0.0f)
    {
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        Matrix4 r = Matrix4::IDENTITY;
        r[0][0] = c;
        r[0][1] = -s;
        r[1][0] = s;
        r[1][1] = c;
        r[0][3] = 0.5f - 0.5f * c + 0.5f * s;
        r[1][3] = 0.5f - 0.5f * s - 0.5f * c;
        m = r * m;
    }
    texModMatrix = m;
    recalcTexMatrix = false;
}

// Effects.

void TextureUnitState::addEffect(TextureEffect* effect)
{
    if (!effect)
        return;
    if (isUniqueEffect(effect->getClassInfo()))
        removeEffect(effect->getClassInfo());
    if (isLoaded())
        effect->createController(this);
    effects.push_back(effect);
}

void TextureUnitState::removeEffect(const ClassInfo* effectClass)
{
    auto doomed =
        std::stable_partition(effects.begin(), effects.end(),
                              [effectClass](TextureEffect* e) { return !e || e->getClassInfo() != effectClass; });
    for (auto it = doomed; it != effects.end(); ++it)
        delete *it;
    effects.erase(doomed, effects.end());
}

void TextureUnitState::removeAllEffects()
{
    for (TextureEffect* effect : effects)
        delete effect;
    effects.clear();
}

void TextureUnitState::replaceEffect(const ClassInfo* effectClass, TextureEffect* effect)
{
    removeEffect(effectClass);
    addEffect(effect);
}

void TextureUnitState::setScrollAnimation(float uSpeed, float vSpeed)
{
    removeEffect(&UVScrollEffect::sClassInfo);
    removeEffect(&UScrollEffect::sClassInfo);
    removeEffect(&VScrollEffect::sClassInfo);
    if (uSpeed == vSpeed)
    {
        addEffect(new UVScrollEffect(uSpeed));
        return;
    }
    if (uSpeed != 0.0f)
        addEffect(new UScrollEffect(uSpeed));
    if (vSpeed != 0.0f)
        addEffect(new VScrollEffect(vSpeed));
}

void TextureUnitState::setRotateAnimation(float speed)
{
    replaceEffect(&RotateEffect::sClassInfo, new RotateEffect(speed));
}

void TextureUnitState::setTransformAnimation(int transformType, int waveType, float base, float frequency, float phase,
                                             float amplitude)
{
    replaceEffect(&TransformEffect::sClassInfo,
                  new TransformEffect(transformType, waveType, base, frequency, phase, amplitude));
}

void TextureUnitState::setTextureUVAnimation(int gridStart, int gridCount, int gridCols, int gridRows, float playSpeed)
{
    replaceEffect(&TextureUVAnimationEffect::sClassInfo,
                  new TextureUVAnimationEffect(gridStart, gridCount, gridCols, gridRows, playSpeed));
}

void TextureUnitState::setEnvironmentMap(bool enable, int envMapType)
{
    if (enable)
        replaceEffect(&EnviromentMapEffect::sClassInfo, new EnviromentMapEffect(envMapType));
    else
        removeEffect(&EnviromentMapEffect::sClassInfo);
}

void TextureUnitState::setProjectiveTexturing(bool enable, const Frustum* projector)
{
    if (enable)
        replaceEffect(&ProjectiveTextureEffect::sClassInfo, new ProjectiveTextureEffect(projector));
    else
        removeEffect(&ProjectiveTextureEffect::sClassInfo);
}

bool TextureUnitState::hasViewRelativeTexCoordGen() const
{
    for (const TextureEffect* effect : effects)
    {
        if (!effect)
            continue;
        if (effect->getClassInfo() == &ProjectiveTextureEffect::sClassInfo)
            return true;
        if (effect->getClassInfo() == &EnviromentMapEffect::sClassInfo &&
            static_cast<const EnviromentMapEffect*>(effect)->getEnvType() == EnviromentMapEffect::ENV_REFLECTION)
            return true;
    }
    return false;
}

// Loading.

void TextureUnitState::sizeFrameTextures() const
{
    framePtrs.resize(frames.size());
}

void TextureUnitState::loadFrame(unsigned frame) const
{
    if (frame >= frames.size() || frames[frame].isEmpty())
        return;
    if (frame < framePtrs.size() && framePtrs[frame])
    {
        framePtrs[frame]->load(false);
        return;
    }
    TextureManager* textures = TextureManager::getSingletonPtr();
    if (!textures)
        return;
    try
    {
        TexturePtr texture =
            textures->load(frames[frame], textureType, textureSrcMipmaps, 1.0f, isAlpha, desiredFormat);
        sizeFrameTextures();
        framePtrs[frame] = texture;
        blank = false;
    }
    catch (const Exception& e)
    {
        logDefault("Error loading texture " + frames[frame].toString() +
                   ". Texture layer will be blank. Loading the texture failed with the following exception: " +
                   e.getFullDescription());
        textures->unload(frames[frame]);
        blank = true;
    }
}

void TextureUnitState::_load()
{
    _unload();
    sizeFrameTextures();
    for (unsigned i = 0; i < frames.size(); ++i)
        loadFrame(i);
    for (TextureEffect* effect : effects)
        if (effect)
            effect->createController(this);
}

void TextureUnitState::releaseFrameTextures()
{
    TextureManager* textures = TextureManager::getSingletonPtr();
    for (TexturePtr& texture : framePtrs)
    {
        if (!texture)
            continue;
        const TVelaName textureName = texture->getName();
        texture.setNull();
        if (textures)
            textures->unloadUnreferenced(textureName);
    }
    framePtrs.clear();
}

void TextureUnitState::_unload()
{
    animController = nullptr;
    for (TextureEffect* effect : effects)
        if (effect)
            effect->destroyController();
    releaseFrameTextures();
}

const TexturePtr& TextureUnitState::_getTexturePtr(unsigned frame) const
{
    if (contentType == CONTENT_SHADOW)
        return frame < framePtrs.size() ? framePtrs[frame] : nullTexture();
    if (frame >= frames.size())
        return nullTexture();
    sizeFrameTextures();
    loadFrame(frame);
    return framePtrs[frame];
}

void TextureUnitState::_setTexturePtr(const TexturePtr& texture, unsigned frame)
{
    if (frame < framePtrs.size())
        framePtrs[frame] = texture;
}

std::pair<uint32_t, uint32_t> TextureUnitState::getTextureDimensions(unsigned frame) const
{
    const TexturePtr& texture = _getTexturePtr(frame);
    if (!texture)
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                    "Could not find texture " + (frame < frames.size() ? frames[frame] : emptyName()).toString(),
                    "TextureUnitState::getTextureDimensions");
    return {texture->getWidth(), texture->getHeight()};
}

VelaObject* TextureUnitStateFactory::createObject(const TVelaName&)
{
    return new TextureUnitState(nullptr);
}

} // namespace Vela
