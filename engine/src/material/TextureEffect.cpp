#include "vela/TextureEffect.h"

#include "vela/BasicProperties.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/Stream.h"

#include <cstddef>

namespace Vela
{

VELA_IMPLEMENT_CLASS(TextureEffect, "TextureEffect", VelaObject);
VELA_IMPLEMENT_CLASS(EnviromentMapEffect, "EnviromentMapEffect", TextureEffect);
VELA_IMPLEMENT_CLASS(ProjectiveTextureEffect, "ProjectiveTextureEffect", TextureEffect);
VELA_IMPLEMENT_CLASS(UVEffect, "UVEffect", TextureEffect);
VELA_IMPLEMENT_CLASS(UScrollEffect, "UScrollEffect", UVEffect);
VELA_IMPLEMENT_CLASS(VScrollEffect, "VScrollEffect", UVEffect);
VELA_IMPLEMENT_CLASS(UVScrollEffect, "UVScrollEffect", UVEffect);
VELA_IMPLEMENT_CLASS(RotateEffect, "RotateEffect", UVEffect);
VELA_IMPLEMENT_CLASS(TransformEffect, "TransformEffect", TextureEffect);
VELA_IMPLEMENT_CLASS(TextureUVAnimationEffect, "TextureUVAnimationEffect", TextureEffect);

namespace
{

const uint32_t kUVChunk = StreamSerialiser::makeIdentifier("UVCI");
const uint32_t kUVAnimChunk = StreamSerialiser::makeIdentifier("TUVA");

struct EffectFactories
{
    TextureEffectFactory<EnviromentMapEffect> envMap;
    TextureEffectFactory<UVScrollEffect> uvScroll;
    TextureEffectFactory<UScrollEffect> uScroll;
    TextureEffectFactory<VScrollEffect> vScroll;
    TextureEffectFactory<RotateEffect> rotate;
    TextureEffectFactory<TransformEffect> transform;
    TextureEffectFactory<TextureUVAnimationEffect> uvAnimation;
};

EffectFactories& factories()
{
    static EffectFactories instance;
    return instance;
}

#define EFFECT_PROPERTY(P, Class, member, name, className)                                                             \
    new P(int32_t(offsetof(Class, member)), 0, TVelaName(name), className)

template <class C>
PropertySet* newSet(const char* base)
{
    return new PropertySet(C::sClassInfo.getName(), TVelaName(base));
}

const char* const kClasses[] = {"TextureEffect",   "EnviromentMapEffect",     "ProjectiveTextureEffect", "UVEffect",
                                "UScrollEffect",   "VScrollEffect",           "UVScrollEffect",          "RotateEffect",
                                "TransformEffect", "TextureUVAnimationEffect"};

} // namespace

TextureEffect::~TextureEffect() = default;

TextureEffect* TextureEffect::createCopy(const TextureEffect& effect)
{
    VelaObject* made = VelaObject::createObjectByClass(effect.getClassInfo()->getName(), effect.getName());
    TextureEffect* copy = classCast<TextureEffect>(made);
    if (!copy)
    {
        if (made)
            VelaObject::destroyObject(made);
        return nullptr;
    }
    effect.copyTo(copy);
    return copy;
}

// The classes have a virtual table; offsetof is supported for them by the compilers this builds with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void TextureEffect::registerClasses()
{
    PropertySystem* system = PropertySystem::getSingletonPtr();
    if (system && !system->getPropertySet(TextureEffect::sClassInfo.getName()))
    {
        system->registerPropertySet(newSet<TextureEffect>("VelaObject"));
        PropertySet* env = newSet<EnviromentMapEffect>("TextureEffect");
        Property* envType = EFFECT_PROPERTY(IntProperty, EnviromentMapEffect, envType, "EnvType", env->getClassName());
        envType->addEnumValue("PLANAR", 0);
        envType->addEnumValue("CURVED", 1);
        envType->addEnumValue("REFLECTION", 2);
        envType->addEnumValue("NORMAL", 3);
        env->addProperty(envType);
        system->registerPropertySet(env);
        system->registerPropertySet(newSet<ProjectiveTextureEffect>("TextureEffect"));
        PropertySet* uv = newSet<UVEffect>("TextureEffect");
        uv->addProperty(EFFECT_PROPERTY(RealProperty, UVEffect, speed, "Speed", uv->getClassName()));
        uv->addProperty(EFFECT_PROPERTY(RealProperty, UVEffect, minValue, "MinValue", uv->getClassName()));
        uv->addProperty(EFFECT_PROPERTY(RealProperty, UVEffect, maxValue, "MaxValue", uv->getClassName()));
        uv->addProperty(EFFECT_PROPERTY(BoolProperty, UVEffect, loop, "Loop", uv->getClassName()));
        system->registerPropertySet(uv);
        system->registerPropertySet(newSet<UScrollEffect>("UVEffect"));
        system->registerPropertySet(newSet<VScrollEffect>("UVEffect"));
        system->registerPropertySet(newSet<UVScrollEffect>("UVEffect"));
        system->registerPropertySet(newSet<RotateEffect>("UVEffect"));
        PropertySet* tr = newSet<TransformEffect>("TextureEffect");
        const TVelaName& trName = tr->getClassName();
        Property* transformType = EFFECT_PROPERTY(IntProperty, TransformEffect, transformType, "TransformType", trName);
        const char* const transforms[] = {"TT_TRANSLATE_U", "TT_TRANSLATE_V", "TT_SCALE_U", "TT_SCALE_V", "TT_ROTATE"};
        for (int i = 0; i < 5; ++i)
            transformType->addEnumValue(transforms[i], i);
        tr->addProperty(transformType);
        Property* waveType = EFFECT_PROPERTY(IntProperty, TransformEffect, waveType, "WaveType", trName);
        const char* const waves[] = {"WFT_SINE",     "WFT_TRIANGLE",         "WFT_SQUARE",
                                     "WFT_SAWTOOTH", "WFT_INVERSE_SAWTOOTH", "WFT_PWM"};
        for (int i = 0; i < 6; ++i)
            waveType->addEnumValue(waves[i], i);
        tr->addProperty(waveType);
        tr->addProperty(EFFECT_PROPERTY(RealProperty, TransformEffect, base, "Base", trName));
        tr->addProperty(EFFECT_PROPERTY(RealProperty, TransformEffect, frequency, "Frequency", trName));
        tr->addProperty(EFFECT_PROPERTY(RealProperty, TransformEffect, phase, "Phase", trName));
        tr->addProperty(EFFECT_PROPERTY(RealProperty, TransformEffect, amplitude, "Amplitude", trName));
        system->registerPropertySet(tr);
        PropertySet* anim = newSet<TextureUVAnimationEffect>("TextureEffect");
        const TVelaName& animName = anim->getClassName();
        anim->addProperty(EFFECT_PROPERTY(IntProperty, TextureUVAnimationEffect, gridStart, "GridStart", animName));
        anim->addProperty(EFFECT_PROPERTY(IntProperty, TextureUVAnimationEffect, gridCount, "GridCount", animName));
        anim->addProperty(EFFECT_PROPERTY(IntProperty, TextureUVAnimationEffect, gridCols, "GridCols", animName));
        anim->addProperty(EFFECT_PROPERTY(IntProperty, TextureUVAnimationEffect, gridRows, "GridRows", animName));
        anim->addProperty(EFFECT_PROPERTY(RealProperty, TextureUVAnimationEffect, playSpeed, "PlaySpeed", animName));
        anim->addProperty(EFFECT_PROPERTY(BoolProperty, TextureUVAnimationEffect, loop, "Loop", animName));
        system->registerPropertySet(anim);
    }
    EffectFactories& f = factories();
    registerVelaFactory(&EnviromentMapEffect::sClassInfo, &f.envMap);
    registerVelaFactory(&UVScrollEffect::sClassInfo, &f.uvScroll);
    registerVelaFactory(&UScrollEffect::sClassInfo, &f.uScroll);
    registerVelaFactory(&VScrollEffect::sClassInfo, &f.vScroll);
    registerVelaFactory(&RotateEffect::sClassInfo, &f.rotate);
    registerVelaFactory(&TransformEffect::sClassInfo, &f.transform);
    registerVelaFactory(&TextureUVAnimationEffect::sClassInfo, &f.uvAnimation);
}
#pragma GCC diagnostic pop

void TextureEffect::unregisterClasses()
{
    for (const ClassInfo* record : {&EnviromentMapEffect::sClassInfo, &UVScrollEffect::sClassInfo,
                                    &UScrollEffect::sClassInfo, &VScrollEffect::sClassInfo, &RotateEffect::sClassInfo,
                                    &TransformEffect::sClassInfo, &TextureUVAnimationEffect::sClassInfo})
        unregisterVelaFactory(record);
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        for (const char* name : kClasses)
            system->unregisterPropertySet(TVelaName(name));
}

TexCoordCalcMethod EnviromentMapEffect::getTexCoordCalcMethod() const
{
    switch (envType)
    {
    case ENV_PLANAR:
        return TEXCALC_ENVIRONMENT_MAP_PLANAR;
    case ENV_CURVED:
        return TEXCALC_ENVIRONMENT_MAP;
    case ENV_REFLECTION:
        return TEXCALC_ENVIRONMENT_MAP_REFLECTION;
    case ENV_NORMAL:
        return TEXCALC_ENVIRONMENT_MAP_NORMAL;
    default:
        return TEXCALC_NONE;
    }
}

bool EnviromentMapEffect::save(Stream& stream)
{
    if (!TextureEffect::save(stream))
        return false;
    stream.getSerialiser().writeUInt32(uint32_t(envType));
    return true;
}

bool EnviromentMapEffect::load(Stream& stream, Linker* linker)
{
    if (!TextureEffect::load(stream, linker))
        return false;
    envType = int32_t(stream.getSerialiser().readUInt32());
    return true;
}

bool UVEffect::save(Stream& stream)
{
    if (!TextureEffect::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.writeChunkBegin(kUVChunk, 2);
    s.writeReal(minValue);
    s.writeReal(maxValue);
    s.writeBool(loop);
    s.writeReal(speed);
    s.writeChunkEnd(kUVChunk);
    return true;
}

bool UVEffect::load(Stream& stream, Linker* linker)
{
    if (!TextureEffect::load(stream, linker))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    if (s.peekNextChunkID() == kUVChunk)
    {
        const StreamSerialiser::Chunk* chunk = s.readChunkBegin();
        minValue = s.readReal();
        maxValue = s.readReal();
        if (chunk && chunk->version > 1)
            loop = s.readBool();
    }
    speed = s.readReal();
    if (s.getCurrentChunkID() == kUVChunk)
        s.readChunkEnd(kUVChunk);
    return true;
}

bool TransformEffect::save(Stream& stream)
{
    if (!TextureEffect::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.writeUInt32(uint32_t(transformType));
    s.writeUInt32(uint32_t(waveType));
    s.writeReal(base);
    s.writeReal(frequency);
    s.writeReal(phase);
    s.writeReal(amplitude);
    return true;
}

bool TransformEffect::load(Stream& stream, Linker* linker)
{
    if (!TextureEffect::load(stream, linker))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    transformType = int32_t(s.readUInt32());
    waveType = int32_t(s.readUInt32());
    base = s.readReal();
    frequency = s.readReal();
    phase = s.readReal();
    amplitude = s.readReal();
    return true;
}

bool TextureUVAnimationEffect::save(Stream& stream)
{
    if (!TextureEffect::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.writeChunkBegin(kUVAnimChunk, 2);
    s.writeBool(loop);
    s.writeUInt32(uint32_t(gridStart));
    s.writeUInt32(uint32_t(gridCount));
    s.writeUInt32(uint32_t(gridCols));
    s.writeUInt32(uint32_t(gridRows));
    s.writeReal(playSpeed);
    s.writeChunkEnd(kUVAnimChunk);
    return true;
}

bool TextureUVAnimationEffect::load(Stream& stream, Linker* linker)
{
    if (!TextureEffect::load(stream, linker))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    if (s.peekNextChunkID() == kUVAnimChunk)
    {
        const StreamSerialiser::Chunk* chunk = s.readChunkBegin();
        loop = s.readBool();
        if (chunk && chunk->version > 1)
        {
            gridStart = int32_t(s.readUInt32());
            gridCount = int32_t(s.readUInt32());
        }
    }
    gridCols = int32_t(s.readUInt32());
    gridRows = int32_t(s.readUInt32());
    playSpeed = s.readReal();
    if (s.getCurrentChunkID() == kUVAnimChunk)
        s.readChunkEnd(kUVAnimChunk);
    return true;
}

} // namespace Vela
