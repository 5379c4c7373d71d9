// Small objects a texture unit owns that move or generate its texture coordinates at run time: scrolling,
// rotation, wave transforms, sprite-sheet animation, environment mapping and projective texturing. They keep
// their settings, copy and describe themselves; the controllers that would drive them are not built yet, so
// no effect changes a unit's coordinates while drawing.
#pragma once

#include "vela/ObjectFactory.h"
#include "vela/RenderStateTypes.h"
#include "vela/VelaObject.h"

#include <cstddef>
#include <cstdint>

namespace Vela
{

class Controller;
class Frustum;
class RenderSystem;
class TextureUnitState;

class TextureEffect : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    TextureEffect() = default;
    ~TextureEffect() override;

    virtual void createController(TextureUnitState*) {}
    virtual void destroyController() { controller = nullptr; }
    // Whether the effect set the unit's texture-coordinate calculation on the render system.
    virtual bool applyToRenderSystem(RenderSystem*, size_t) { return false; }
    // The values of every property of the effect's class and its bases, into target.
    virtual void copyTo(TextureEffect* target) const { copyPropertiesTo(target); }
    virtual TexCoordCalcMethod getTexCoordCalcMethod() const { return TEXCALC_NONE; }
    Controller* getController() const { return controller; }

    // A new effect of this one's class through its factory, holding its values; null for a class without one.
    static TextureEffect* createCopy(const TextureEffect& effect);
    // Registers the property sets and the factories of the effect classes.
    static void registerClasses();
    static void unregisterClasses();

protected:
    Controller* controller = nullptr;
};

class EnviromentMapEffect : public TextureEffect
{
    VELA_DECLARE_CLASS()

public:
    enum EnvMapType
    {
        ENV_PLANAR = 0,
        ENV_CURVED = 1,
        ENV_REFLECTION = 2,
        ENV_NORMAL = 3
    };

    explicit EnviromentMapEffect(int type = ENV_PLANAR) : envType(type) {}
    TexCoordCalcMethod getTexCoordCalcMethod() const override;
    int getEnvType() const { return envType; }
    void setEnvType(int type) { envType = type; }
    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;

    int32_t envType;
};

class ProjectiveTextureEffect : public TextureEffect
{
    VELA_DECLARE_CLASS()

public:
    explicit ProjectiveTextureEffect(const Frustum* projector = nullptr) : projector(projector) {}
    TexCoordCalcMethod getTexCoordCalcMethod() const override { return TEXCALC_PROJECTIVE_TEXTURE; }
    const Frustum* getProjector() const { return projector; }

    const Frustum* projector;
};

class UVEffect : public TextureEffect
{
    VELA_DECLARE_CLASS()

public:
    explicit UVEffect(float speed = 1.0f) : speed(speed) {}
    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;

    float speed;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool loop = true;
    TextureUnitState* unit = nullptr;
};

class UScrollEffect : public UVEffect
{
    VELA_DECLARE_CLASS()

public:
    using UVEffect::UVEffect;
};

class VScrollEffect : public UVEffect
{
    VELA_DECLARE_CLASS()

public:
    using UVEffect::UVEffect;
};

class UVScrollEffect : public UVEffect
{
    VELA_DECLARE_CLASS()

public:
    using UVEffect::UVEffect;
};

class RotateEffect : public UVEffect
{
    VELA_DECLARE_CLASS()

public:
    using UVEffect::UVEffect;
};

class TransformEffect : public TextureEffect
{
    VELA_DECLARE_CLASS()

public:
    TransformEffect() = default;
    TransformEffect(int transformType, int waveType, float base, float frequency, float phase, float amplitude)
        : transformType(transformType), waveType(waveType), base(base), frequency(frequency), phase(phase),
          amplitude(amplitude)
    {
    }
    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;

    int32_t transformType = 0;
    int32_t waveType = 0;
    float base = 0.0f;
    float frequency = 1.0f;
    float phase = 0.0f;
    float amplitude = 1.0f;
    TextureUnitState* unit = nullptr;
};

class TextureUVAnimationEffect : public TextureEffect
{
    VELA_DECLARE_CLASS()

public:
    TextureUVAnimationEffect() = default;
    TextureUVAnimationEffect(int gridStart, int gridCount, int gridCols, int gridRows, float playSpeed)
        : gridStart(gridStart), gridCount(gridCount), gridCols(gridCols), gridRows(gridRows), playSpeed(playSpeed)
    {
    }
    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;

    int32_t gridStart = 0;
    int32_t gridCount = -1;
    int32_t gridCols = 10;
    int32_t gridRows = 1;
    float playSpeed = 1.0f;
    bool loop = true;
    TextureUnitState* unit = nullptr;
};

template <class T>
class TextureEffectFactory : public TObjectFactory<T>
{
};

} // namespace Vela
