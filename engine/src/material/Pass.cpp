#include "vela/Pass.h"

#include "vela/Exception.h"
#include "vela/Material.h"
#include "vela/StringConverter.h"
#include "vela/Technique.h"

#include <algorithm>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Pass, "Pass", VelaObject);

namespace
{

struct Graveyard
{
    plat::CriticalSection lock{4000};
    std::set<Pass*> passes;
};

Graveyard& graveyard()
{
    static Graveyard instance;
    return instance;
}

uint32_t unitTextureIndex(const Pass* p, uint16_t unit)
{
    if (unit >= p->getNumTextureUnitStates())
        return 0;
    return p->getTextureUnitState(unit)->getTextureName().getIndex() & 0x3FFF;
}

const TVelaName& usageProgramName(const GpuProgramUsage* usage)
{
    static const TVelaName empty;
    return usage ? usage->getProgramName() : empty;
}

[[noreturn]] void missingProgram(const char* kind, const char* source)
{
    VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, String("This pass does not have a ") + kind + " program assigned!",
                source);
}

} // namespace

uint32_t MinTextureStateChangeHashFunc::operator()(const Pass* p) const
{
    return (uint32_t(p->getIndex()) << 28) + (unitTextureIndex(p, 0) << 14) + unitTextureIndex(p, 1);
}

const MinTextureStateChangeHashFunc& MinTextureStateChangeHashFunc::instance()
{
    static const MinTextureStateChangeHashFunc function;
    return function;
}

uint32_t MinGpuProgramChangeHashFunc::operator()(const Pass* p) const
{
    return (uint32_t(p->getIndex()) << 28) + ((p->getVertexProgramName().getIndex() & 0x3FFF) << 14) +
           (p->getFragmentProgramName().getIndex() & 0x3FFF);
}

const MinGpuProgramChangeHashFunc& MinGpuProgramChangeHashFunc::instance()
{
    static const MinGpuProgramChangeHashFunc function;
    return function;
}

Pass::Pass(Technique* parent, uint16_t index)
    : parent(parent), index(index), hashFunction(&MinTextureStateChangeHashFunc::instance())
{
}

Pass::Pass(Technique* parent, uint16_t index, const Pass& other)
    : parent(parent), index(index), hashFunction(&MinTextureStateChangeHashFunc::instance())
{
    *this = other;
    this->parent = parent;
    this->index = index;
    queuedForDeletion = false;
    hashDirty = true;
}

Pass& Pass::operator=(const Pass& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    hash = other.hash;
    ambient = other.ambient;
    diffuse = other.diffuse;
    specular = other.specular;
    emissive = other.emissive;
    shininess = other.shininess;
    tracking = other.tracking;
    sourceBlendFactor = other.sourceBlendFactor;
    destBlendFactor = other.destBlendFactor;
    depthCheck = other.depthCheck;
    depthWrite = other.depthWrite;
    depthFunction = other.depthFunction;
    depthBiasConstant = other.depthBiasConstant;
    depthBiasSlopeScale = other.depthBiasSlopeScale;
    std::copy(other.colourWrite, other.colourWrite + 4, colourWrite);
    alphaRejectFunction = other.alphaRejectFunction;
    alphaRejectValue = other.alphaRejectValue;
    cullMode = other.cullMode;
    manualCullMode = other.manualCullMode;
    lightingEnabled = other.lightingEnabled;
    maxSimultaneousLights = other.maxSimultaneousLights;
    startLight = other.startLight;
    iteratePerLight = other.iteratePerLight;
    lightsPerIteration = other.lightsPerIteration;
    runOnlyForOneLightType = other.runOnlyForOneLightType;
    onlyLightType = other.onlyLightType;
    shadeOptions = other.shadeOptions;
    polygonMode = other.polygonMode;
    fogOverride = other.fogOverride;
    fogMode = other.fogMode;
    fogColour = other.fogColour;
    fogStart = other.fogStart;
    fogEnd = other.fogEnd;
    fogDensity = other.fogDensity;
    passIterationCount = other.passIterationCount;
    pointSize = other.pointSize;
    pointMinSize = other.pointMinSize;
    pointMaxSize = other.pointMaxSize;
    pointSpritesEnabled = other.pointSpritesEnabled;
    pointAttenuationEnabled = other.pointAttenuationEnabled;
    std::copy(other.pointAttenuationCoeffs, other.pointAttenuationCoeffs + 3, pointAttenuationCoeffs);
    shadowContentTypeLookup = other.shadowContentTypeLookup;
    contentTypeLookupBuilt = other.contentTypeLookupBuilt;
    hashFunction = other.hashFunction;
    copyUsage(vertexProgramUsage, other.vertexProgramUsage);
    copyUsage(shadowCasterVertexProgramUsage, other.shadowCasterVertexProgramUsage);
    copyUsage(shadowReceiverVertexProgramUsage, other.shadowReceiverVertexProgramUsage);
    copyUsage(fragmentProgramUsage, other.fragmentProgramUsage);
    copyUsage(shadowReceiverFragmentProgramUsage, other.shadowReceiverFragmentProgramUsage);
    for (TextureUnitState* unit : textureUnitStates)
        delete unit;
    textureUnitStates.clear();
    for (const TextureUnitState* unit : other.textureUnitStates)
        textureUnitStates.push_back(new TextureUnitState(*unit, this));
    hashDirty = true;
    return *this;
}

void Pass::copyUsage(GpuProgramUsage*& mine, const GpuProgramUsage* theirs)
{
    delete mine;
    mine = theirs ? new GpuProgramUsage(*theirs) : nullptr;
}

Pass::~Pass() = default;

bool Pass::load(Stream& stream, Linker* linker)
{
    return VelaObject::load(stream, linker);
}

bool Pass::save(Stream& stream)
{
    return VelaObject::save(stream);
}

bool Pass::addToStream(Stream& stream, uint8_t flag)
{
    return VelaObject::addToStream(stream, flag);
}

void Pass::setSceneBlending(SceneBlendType type)
{
    switch (type)
    {
    case SBT_TRANSPARENT_ALPHA:
        setSceneBlending(SBF_SOURCE_ALPHA, SBF_ONE_MINUS_SOURCE_ALPHA);
        break;
    case SBT_TRANSPARENT_COLOUR:
        setSceneBlending(SBF_SOURCE_COLOUR, SBF_ONE_MINUS_SOURCE_COLOUR);
        break;
    case SBT_ADD:
        setSceneBlending(SBF_ONE, SBF_ONE);
        break;
    case SBT_MODULATE:
        setSceneBlending(SBF_DEST_COLOUR, SBF_ZERO);
        break;
    case SBT_REPLACE:
        setSceneBlending(SBF_ONE, SBF_ZERO);
        break;
    }
}

bool Pass::isTransparent() const
{
    if (destBlendFactor != SBF_ZERO)
        return true;
    return sourceBlendFactor == SBF_DEST_COLOUR || sourceBlendFactor == SBF_ONE_MINUS_DEST_COLOUR ||
           sourceBlendFactor == SBF_DEST_ALPHA || sourceBlendFactor == SBF_ONE_MINUS_DEST_ALPHA;
}

void Pass::setFog(bool overrideScene, FogMode mode, const ColourValue& colour, float density, float start, float end)
{
    fogOverride = overrideScene;
    if (!overrideScene)
        return;
    fogMode = mode;
    fogColour = colour;
    fogDensity = density;
    fogStart = start;
    fogEnd = end;
}

bool Pass::isAmbientOnly() const
{
    static const ColourValue black(0, 0, 0, 1);
    return !lightingEnabled || !getColourWriteEnabled() || (diffuse == black && specular == black);
}

// Texture units.

TextureUnitState* Pass::createTextureUnitState()
{
    auto* unit = new TextureUnitState(this);
    addTextureUnitState(unit);
    contentTypeLookupBuilt = false;
    return unit;
}

TextureUnitState* Pass::createTextureUnitState(const TVelaName& textureName, unsigned texCoordSet)
{
    auto* unit = new TextureUnitState(this);
    unit->setTextureName(textureName);
    unit->setTextureCoordSet(texCoordSet);
    addTextureUnitState(unit);
    contentTypeLookupBuilt = false;
    return unit;
}

void Pass::addTextureUnitState(TextureUnitState* state)
{
    if (!state)
        return;
    if (state->getParent() && state->getParent() != this)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "TextureUnitState already attached to another pass",
                    "Pass:addTextureUnitState");
    textureUnitStates.push_back(state);
    state->_notifyParent(this);
    if (state->getName().isEmpty())
    {
        state->setName(TVelaName(StringConverter::toString(unsigned(textureUnitStates.size() - 1))));
        state->setTextureNameAlias(TVelaName());
    }
    if (parent)
        _notifyNeedsRecompile();
    hashDirty = true;
    contentTypeLookupBuilt = false;
}

TextureUnitState* Pass::getTextureUnitState(const TVelaName& unitName) const
{
    for (TextureUnitState* unit : textureUnitStates)
        if (unit->getName() == unitName)
            return unit;
    return nullptr;
}

uint16_t Pass::getTextureUnitStateIndex(const TextureUnitState* state) const
{
    if (!state || state->getParent() != this)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "TextureUnitState is not attached to this pass",
                    "Pass:getTextureUnitStateIndex");
    auto it = std::find(textureUnitStates.begin(), textureUnitStates.end(), state);
    return uint16_t(it - textureUnitStates.begin());
}

void Pass::removeTextureUnitState(uint16_t unit)
{
    if (unit >= textureUnitStates.size())
        return;
    delete textureUnitStates[unit];
    textureUnitStates.erase(textureUnitStates.begin() + unit);
    if (!queuedForDeletion && parent)
        _notifyNeedsRecompile();
    hashDirty = true;
    contentTypeLookupBuilt = false;
}

void Pass::removeAllTextureUnitStates()
{
    for (TextureUnitState* unit : textureUnitStates)
        delete unit;
    textureUnitStates.clear();
    if (!queuedForDeletion && parent)
        _notifyNeedsRecompile();
    hashDirty = true;
    contentTypeLookupBuilt = false;
}

uint16_t Pass::_getTextureUnitWithContentTypeIndex(uint16_t unit)
{
    if (!contentTypeLookupBuilt)
    {
        shadowContentTypeLookup.clear();
        for (uint16_t i = 0; i < textureUnitStates.size(); ++i)
            if (textureUnitStates[i]->getContentType() == TextureUnitState::CONTENT_SHADOW)
                shadowContentTypeLookup.push_back(i);
        contentTypeLookupBuilt = true;
    }
    if (unit < shadowContentTypeLookup.size())
        return shadowContentTypeLookup[unit];
    return uint16_t(textureUnitStates.size() + 1);
}

void Pass::setTextureFiltering(TextureFilterOptions type)
{
    for (TextureUnitState* unit : textureUnitStates)
        unit->setTextureFiltering(type);
}

void Pass::setTextureAnisotropy(unsigned maxAniso)
{
    for (TextureUnitState* unit : textureUnitStates)
        unit->setTextureAnisotropy(maxAniso);
}

// Programs.

void Pass::setProgram(GpuProgramUsage*& usage, GpuProgramType type, const TVelaName& programName, bool resetParams)
{
    if (programName.isEmpty())
    {
        delete usage;
        usage = nullptr;
    }
    else
    {
        if (!usage)
            usage = new GpuProgramUsage(type);
        usage->setProgramName(programName, resetParams);
    }
    if (parent)
        _notifyNeedsRecompile();
}

void Pass::setVertexProgram(const TVelaName& programName, bool resetParams)
{
    setProgram(vertexProgramUsage, GPT_VERTEX_PROGRAM, programName, resetParams);
}

void Pass::setFragmentProgram(const TVelaName& programName, bool resetParams)
{
    setProgram(fragmentProgramUsage, GPT_FRAGMENT_PROGRAM, programName, resetParams);
}

void Pass::setShadowCasterVertexProgram(const TVelaName& programName)
{
    setProgram(shadowCasterVertexProgramUsage, GPT_VERTEX_PROGRAM, programName, true);
}

void Pass::setShadowReceiverVertexProgram(const TVelaName& programName)
{
    setProgram(shadowReceiverVertexProgramUsage, GPT_VERTEX_PROGRAM, programName, true);
}

void Pass::setShadowReceiverFragmentProgram(const TVelaName& programName)
{
    setProgram(shadowReceiverFragmentProgramUsage, GPT_FRAGMENT_PROGRAM, programName, true);
}

const TVelaName& Pass::getVertexProgramName() const
{
    return usageProgramName(vertexProgramUsage);
}
const TVelaName& Pass::getFragmentProgramName() const
{
    return usageProgramName(fragmentProgramUsage);
}
const TVelaName& Pass::getShadowCasterVertexProgramName() const
{
    return usageProgramName(shadowCasterVertexProgramUsage);
}
const TVelaName& Pass::getShadowReceiverVertexProgramName() const
{
    return usageProgramName(shadowReceiverVertexProgramUsage);
}
const TVelaName& Pass::getShadowReceiverFragmentProgramName() const
{
    return usageProgramName(shadowReceiverFragmentProgramUsage);
}

GpuProgramParametersSharedPtr Pass::getVertexProgramParameters() const
{
    if (!vertexProgramUsage)
        missingProgram("vertex", "Pass::getVertexProgramParameters");
    return vertexProgramUsage->getParameters();
}

GpuProgramParametersSharedPtr Pass::getFragmentProgramParameters() const
{
    if (!fragmentProgramUsage)
        missingProgram("fragment", "Pass::getFragmentProgramParameters");
    return fragmentProgramUsage->getParameters();
}

GpuProgramParametersSharedPtr Pass::getShadowCasterVertexProgramParameters() const
{
    if (!shadowCasterVertexProgramUsage)
        missingProgram("shadow caster vertex", "Pass::getShadowCasterVertexProgramParameters");
    return shadowCasterVertexProgramUsage->getParameters();
}

GpuProgramParametersSharedPtr Pass::getShadowReceiverVertexProgramParameters() const
{
    if (!shadowReceiverVertexProgramUsage)
        missingProgram("shadow receiver vertex", "Pass::getShadowReceiverVertexProgramParameters");
    return shadowReceiverVertexProgramUsage->getParameters();
}

GpuProgramParametersSharedPtr Pass::getShadowReceiverFragmentProgramParameters() const
{
    if (!shadowReceiverFragmentProgramUsage)
        missingProgram("shadow receiver fragment", "Pass::getShadowReceiverFragmentProgramParameters");
    return shadowReceiverFragmentProgramUsage->getParameters();
}

void Pass::setVertexProgramParameters(const GpuProgramParametersSharedPtr& params)
{
    if (!vertexProgramUsage)
        missingProgram("vertex", "Pass::setVertexProgramParameters");
    vertexProgramUsage->setParameters(params);
}

void Pass::setFragmentProgramParameters(const GpuProgramParametersSharedPtr& params)
{
    if (!fragmentProgramUsage)
        missingProgram("fragment", "Pass::setFragmentProgramParameters");
    fragmentProgramUsage->setParameters(params);
}

void Pass::setShadowCasterVertexProgramParameters(const GpuProgramParametersSharedPtr& params)
{
    if (!shadowCasterVertexProgramUsage)
        missingProgram("shadow caster vertex", "Pass::setShadowCasterVertexProgramParameters");
    shadowCasterVertexProgramUsage->setParameters(params);
}

void Pass::setShadowReceiverVertexProgramParameters(const GpuProgramParametersSharedPtr& params)
{
    if (!shadowReceiverVertexProgramUsage)
        missingProgram("shadow receiver vertex", "Pass::setShadowReceiverVertexProgramParameters");
    shadowReceiverVertexProgramUsage->setParameters(params);
}

void Pass::setShadowReceiverFragmentProgramParameters(const GpuProgramParametersSharedPtr& params)
{
    if (!shadowReceiverFragmentProgramUsage)
        missingProgram("shadow receiver fragment", "Pass::setShadowReceiverFragmentProgramParameters");
    shadowReceiverFragmentProgramUsage->setParameters(params);
}

void Pass::_updateAutoParams(const AutoParamDataSource* source) const
{
    if (vertexProgramUsage)
        vertexProgramUsage->getParameters()->_updateAutoParamsNoLights(source);
    if (fragmentProgramUsage)
        fragmentProgramUsage->getParameters()->_updateAutoParamsNoLights(source);
}

void Pass::_updateAutoParamsLightsOnly(const AutoParamDataSource* source) const
{
    if (vertexProgramUsage)
        vertexProgramUsage->getParameters()->_updateAutoParamsLightsOnly(source);
    if (fragmentProgramUsage)
        fragmentProgramUsage->getParameters()->_updateAutoParamsLightsOnly(source);
}

// Hash, parent and life.

uint32_t Pass::getHash() const
{
    if (hashDirty)
    {
        hash = (*hashFunction)(this);
        hashDirty = false;
    }
    return hash;
}

void Pass::setHashFunction(int which)
{
    if (which == 0)
        hashFunction = &MinTextureStateChangeHashFunc::instance();
    else if (which == 1)
        hashFunction = &MinGpuProgramChangeHashFunc::instance();
}

void Pass::setIndex(uint16_t newIndex)
{
    if (index != newIndex)
    {
        index = newIndex;
        hashDirty = true;
    }
}

void Pass::_notifyParent(Technique* newParent)
{
    parent = newParent;
    _notifyNeedsRecompile();
}

void Pass::_notifyNeedsRecompile()
{
    if (parent)
        parent->_notifyNeedsRecompile();
}

bool Pass::isLoaded() const
{
    return parent && parent->isLoaded();
}

Pass* Pass::_split(uint16_t numUnits)
{
    if (vertexProgramUsage || fragmentProgramUsage)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS,
                    "Programmable passes cannot be automatically split, define a fallback technique instead.",
                    "Pass:_split");
    if (textureUnitStates.size() <= numUnits || !parent)
        return nullptr;
    Pass* newPass = parent->createPass();
    TextureUnitState* split = textureUnitStates[numUnits];
    newPass->setSceneBlending(split->getColourBlendFallbackSrc(), split->getColourBlendFallbackDest());
    split->setColourOperationEx(LBX_SOURCE1, LBS_TEXTURE, LBS_CURRENT, ColourValue::White, ColourValue::White, 0.0f);
    split->setAlphaOperation(LBX_SOURCE1, LBS_TEXTURE, LBS_CURRENT, 1.0f, 1.0f, 0.0f);
    for (size_t i = numUnits; i < textureUnitStates.size(); ++i)
    {
        TextureUnitState* unit = textureUnitStates[i];
        unit->_notifyParent(nullptr);
        newPass->addTextureUnitState(unit);
    }
    textureUnitStates.erase(textureUnitStates.begin() + numUnits, textureUnitStates.end());
    hashDirty = true;
    contentTypeLookupBuilt = false;
    return newPass;
}

void Pass::_load()
{
    for (TextureUnitState* unit : textureUnitStates)
        unit->_load();
    for (GpuProgramUsage* usage : {vertexProgramUsage, shadowCasterVertexProgramUsage, shadowReceiverVertexProgramUsage,
                                   fragmentProgramUsage, shadowReceiverFragmentProgramUsage})
        if (usage)
            usage->_load();
}

void Pass::_unload()
{
    for (TextureUnitState* unit : textureUnitStates)
        unit->_unload();
}

void Pass::releaseUsages()
{
    for (GpuProgramUsage** usage :
         {&vertexProgramUsage, &shadowCasterVertexProgramUsage, &shadowReceiverVertexProgramUsage,
          &fragmentProgramUsage, &shadowReceiverFragmentProgramUsage})
    {
        delete *usage;
        *usage = nullptr;
    }
}

void Pass::queueForDeletion()
{
    queuedForDeletion = true;
    removeAllTextureUnitStates();
    releaseUsages();
    Graveyard& g = graveyard();
    plat::CriticalSectionGuard guard(g.lock);
    g.passes.insert(this);
}

void Pass::processPendingPassUpdates()
{
    Graveyard& g = graveyard();
    plat::CriticalSectionGuard guard(g.lock);
    for (Pass* pass : g.passes)
        delete pass;
    g.passes.clear();
}

size_t Pass::getGraveyardSize()
{
    Graveyard& g = graveyard();
    plat::CriticalSectionGuard guard(g.lock);
    return g.passes.size();
}

VelaObject* PassFactory::createObject(const TVelaName&)
{
    return new Pass(nullptr, 0);
}

void PassFactory::destroyInstance(VelaObject* object)
{
    if (Pass* pass = classCast<Pass>(object))
        pass->queueForDeletion();
}

} // namespace Vela
