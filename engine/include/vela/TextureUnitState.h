// One texture layer of a pass: the texture or textures it samples (one, an animated sequence of frames, or a
// cube map as one file or six faces), filtering, addressing, how its colour and alpha combine with the layers
// below, a static texture-coordinate transform and the texture effects it owns.
#pragma once

#include "vela/Math.h"
#include "vela/Matrix4.h"
#include "vela/ObjectFactory.h"
#include "vela/PixelFormat.h"
#include "vela/RenderStateTypes.h"
#include "vela/Texture.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Vela
{

class Controller;
class Frustum;
class Pass;
class TextureEffect;

class TextureUnitState : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    enum BindingType
    {
        BT_FRAGMENT = 0,
        BT_VERTEX = 1
    };
    enum ContentType
    {
        CONTENT_NAMED = 0,
        CONTENT_SHADOW = 1
    };

    using EffectList = std::vector<TextureEffect*>;
    using AliasTextureNamePairList = std::map<TVelaName, TVelaName>;

    explicit TextureUnitState(Pass* parent);
    TextureUnitState(Pass* parent, const TVelaName& textureName, unsigned texCoordSet = 0);
    TextureUnitState(const TextureUnitState& other, Pass* parent);
    TextureUnitState& operator=(const TextureUnitState& other);
    ~TextureUnitState() override;

    // The alias follows the name while it is empty.
    void setName(const TVelaName& newName) override;
    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;
    bool addToStream(Stream& stream, uint8_t flag) override;

    // Texture names and frames.
    void setTextureName(const TVelaName& name, TextureType type = TEX_TYPE_2D);
    // One 3D cube texture (forUVW) or six faces derived from the name: "_fr", "_bk", "_lf", "_rt", "_up", "_dn"
    // before the extension.
    void setCubicTextureName(const TVelaName& name, bool forUVW = false);
    void setCubicTextureName(const TVelaName* names, bool forUVW = false);
    // Frames "_0", "_1"... before the extension.
    void setAnimatedTextureName(const TVelaName& name, unsigned numFrames, float duration = 0);
    void setAnimatedTextureName(const TVelaName* names, unsigned numFrames, float duration = 0);
    void addFrameTextureName(const TVelaName& name);
    // InvalidParametersException for a frame past the last.
    void setFrameTextureName(const TVelaName& name, unsigned frameNumber);
    void deleteFrameTextureName(unsigned frameNumber);
    const TVelaName& getFrameTextureName(unsigned frameNumber) const;
    void setCurrentFrame(unsigned frameNumber);
    unsigned getCurrentFrame() const { return currentFrame; }
    unsigned getNumFrames() const { return unsigned(frames.size()); }
    // The name of the current frame, or the empty name.
    const TVelaName& getTextureName() const;
    bool isCubic() const { return cubic; }
    TextureType getTextureType() const { return textureType; }
    bool isCubeMapType() const { return textureType == TEX_TYPE_CUBE_MAP; }
    float getAnimationDuration() const { return animDuration; }
    void setContentType(ContentType type);
    ContentType getContentType() const { return contentType; }
    void setBindingType(BindingType type) { bindingType = type; }
    BindingType getBindingType() const { return bindingType; }
    void setDesiredFormat(PixelFormat format) { desiredFormat = format; }
    PixelFormat getDesiredFormat() const { return desiredFormat; }
    void setNumMipmaps(int count) { textureSrcMipmaps = count; }
    int getNumMipmaps() const { return textureSrcMipmaps; }
    void setIsAlpha(bool isAlpha) { this->isAlpha = isAlpha; }
    bool getIsAlpha() const { return isAlpha; }
    void setTextureCoordSet(unsigned set) { textureCoordSetIndex = set; }
    unsigned getTextureCoordSet() const { return textureCoordSetIndex; }
    void setTextureNameAlias(const TVelaName& alias) { textureNameAlias = alias; }
    const TVelaName& getTextureNameAlias() const { return textureNameAlias; }
    // Whether the alias is in the map; with apply, the unit then takes the mapped texture.
    bool applyTextureAliases(const AliasTextureNamePairList& aliases, bool apply = true);

    // Addressing, colour and filtering.
    void setTextureAddressingMode(TextureAddressingMode mode);
    void setTextureAddressingMode(TextureAddressingMode u, TextureAddressingMode v, TextureAddressingMode w);
    void setTextureAddressingMode(const UVWAddressingMode& modes) { addressMode = modes; }
    const UVWAddressingMode& getTextureAddressingMode() const { return addressMode; }
    void setTextureBorderColour(const ColourValue& colour) { borderColour = colour; }
    const ColourValue& getTextureBorderColour() const { return borderColour; }
    // The simple operations 0 to 3; other codes change nothing.
    void setColourOperation(LayerBlendOperation op);
    void setColourOperationEx(LayerBlendOperationEx op, LayerBlendSource source1 = LBS_TEXTURE,
                              LayerBlendSource source2 = LBS_CURRENT, const ColourValue& arg1 = ColourValue::White,
                              const ColourValue& arg2 = ColourValue::White, float manualBlend = 0.0f);
    void setColourOpMultipassFallback(SceneBlendFactor source, SceneBlendFactor dest);
    SceneBlendFactor getColourBlendFallbackSrc() const { return colourBlendFallbackSrc; }
    SceneBlendFactor getColourBlendFallbackDest() const { return colourBlendFallbackDest; }
    void setAlphaOperation(LayerBlendOperationEx op, LayerBlendSource source1 = LBS_TEXTURE,
                           LayerBlendSource source2 = LBS_CURRENT, float arg1 = 1.0f, float arg2 = 1.0f,
                           float manualBlend = 0.0f);
    const LayerBlendModeEx& getColourBlendMode() const { return colourBlendMode; }
    const LayerBlendModeEx& getAlphaBlendMode() const { return alphaBlendMode; }
    // The presets 0 to 3; other codes change nothing but the default flag.
    void setTextureFiltering(TextureFilterOptions preset);
    void setTextureFiltering(FilterOptions minFilter, FilterOptions magFilter, FilterOptions mipFilter);
    void setTextureFiltering(FilterType type, FilterOptions option);
    // The material manager's default while the unit uses the default filtering.
    FilterOptions getTextureFiltering(FilterType type) const;
    void setTextureAnisotropy(unsigned maxAniso);
    unsigned getTextureAnisotropy() const { return maxAniso; }
    void setTextureMipmapBias(float bias);
    float getTextureMipmapBias() const { return mipmapBias; }
    bool isDefaultFiltering() const { return isDefaultFilteringFlag; }
    bool isDefaultAniso() const { return isDefaultAnisoFlag; }
    bool isDefaultMipmapBias() const { return isDefaultMipmapBiasFlag; }
    void setBlank() { blank = true; }
    bool isBlank() const { return blank; }

    // Texture-coordinate transform.
    void setTextureScroll(float u, float v);
    void setTextureUScroll(float value);
    void setTextureVScroll(float value);
    void setTextureScale(float uScale, float vScale);
    void setTextureUScale(float value);
    void setTextureVScale(float value);
    void setTextureRotate(const Radian& angle);
    float getTextureUScroll() const { return uMod; }
    float getTextureVScroll() const { return vMod; }
    float getTextureUScale() const { return uScale; }
    float getTextureVScale() const { return vScale; }
    const Radian& getTextureRotate() const { return rotate; }
    // Used unchanged until a scroll, scale or rotation setter rebuilds it.
    void setTextureTransform(const Matrix4& xform);
    const Matrix4& getTextureTransform() const;
    bool isTextureMatrixDirty() const { return recalcTexMatrix; }
    void recalcTextureMatrix() const;

    // Effects, owned by the unit.
    void addEffect(TextureEffect* effect);
    void removeEffect(const ClassInfo* effectClass);
    void removeAllEffects();
    const EffectList& getEffects() const { return effects; }
    void setScrollAnimation(float uSpeed, float vSpeed);
    void setRotateAnimation(float speed);
    void setTransformAnimation(int transformType, int waveType, float base = 0, float frequency = 1, float phase = 0,
                               float amplitude = 1);
    void setTextureUVAnimation(int gridStart, int gridCount, int gridCols, int gridRows, float playSpeed);
    void setEnvironmentMap(bool enable, int envMapType = 1);
    void setProjectiveTexturing(bool enable, const Frustum* projector = nullptr);
    bool hasViewRelativeTexCoordGen() const;

    // Loading.
    Pass* getParent() const { return parent; }
    void _notifyParent(Pass* newParent) { parent = newParent; }
    // The parent's material is loaded and its technique supported; false for a unit without a pass.
    bool isLoaded() const;
    void _load();
    void _unload();
    // The texture of a frame, loaded on demand; a frame past the last gives a null pointer.
    const TexturePtr& _getTexturePtr() const { return _getTexturePtr(currentFrame); }
    const TexturePtr& _getTexturePtr(unsigned frame) const;
    void _setTexturePtr(const TexturePtr& texture) { _setTexturePtr(texture, currentFrame); }
    void _setTexturePtr(const TexturePtr& texture, unsigned frame);
    // ItemIdentityException when the frame has no texture.
    std::pair<uint32_t, uint32_t> getTextureDimensions(unsigned frame = 0) const;
    void _notifyNeedsRecompile();
    Controller* _getAnimController() const { return animController; }

private:
    void init();
    void _dirtyParentPass();
    void loadFrame(unsigned frame) const;
    void sizeFrameTextures() const;
    // After the frame names changed: loads them again when the pass is loaded, and dirties the pass.
    void reloadFrames();
    void releaseFrameTextures();
    void replaceEffect(const ClassInfo* effectClass, TextureEffect* effect);

    unsigned currentFrame = 0;
    float animDuration = 0;
    bool cubic = false;
    TextureType textureType = TEX_TYPE_2D;
    PixelFormat desiredFormat = PF_UNKNOWN;
    int textureSrcMipmaps = 0;
    unsigned textureCoordSetIndex = 0;
    UVWAddressingMode addressMode;
    ColourValue borderColour{0, 0, 0, 1};
    LayerBlendModeEx colourBlendMode;
    SceneBlendFactor colourBlendFallbackSrc = SBF_DEST_COLOUR;
    SceneBlendFactor colourBlendFallbackDest = SBF_ZERO;
    LayerBlendModeEx alphaBlendMode;
    mutable bool blank = true;
    bool isAlpha = false;
    mutable bool recalcTexMatrix = false;
    float uMod = 0;
    float vMod = 0;
    float uScale = 1;
    float vScale = 1;
    Radian rotate{0};
    mutable Matrix4 texModMatrix = Matrix4::IDENTITY;
    FilterOptions minFilter = FO_LINEAR;
    FilterOptions magFilter = FO_LINEAR;
    FilterOptions mipFilter = FO_POINT;
    unsigned maxAniso = 1;
    float mipmapBias = 0;
    bool isDefaultAnisoFlag = true;
    bool isDefaultFilteringFlag = true;
    bool isDefaultMipmapBiasFlag = true;
    BindingType bindingType = BT_FRAGMENT;
    ContentType contentType = CONTENT_NAMED;
    std::vector<TVelaName> frames;
    mutable std::vector<TexturePtr> framePtrs;
    TVelaName textureNameAlias;
    EffectList effects;
    Pass* parent;
    Controller* animController = nullptr;
};

class TextureUnitStateFactory : public ObjectFactory
{
public:
    VelaObject* createObject(const TVelaName& name) override;
};

} // namespace Vela
