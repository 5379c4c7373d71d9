// One rendering pass of a technique: the fixed-function render state of one draw, the texture units it owns and
// up to five GPU program references. The render queue groups passes by a cached hash; passes are deleted only
// at a safe point, from a graveyard.
#pragma once

#include "vela/ColourValue.h"
#include "vela/GpuProgramUsage.h"
#include "vela/ObjectFactory.h"
#include "vela/RenderStateTypes.h"
#include "vela/TextureUnitState.h"
#include "vela/VelaObject.h"

#include "plat/sync.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Vela
{

class AutoParamDataSource;
class Technique;

class Pass : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    // Computes the 32-bit grouping key of a pass.
    class HashFunc
    {
    public:
        virtual uint32_t operator()(const Pass* p) const = 0;
        virtual ~HashFunc() = default;
    };

    using TextureUnitStates = std::vector<TextureUnitState*>;

    Pass(Technique* parent, uint16_t index);
    Pass(Technique* parent, uint16_t index, const Pass& other);
    Pass& operator=(const Pass& other);
    Pass(const Pass&) = delete;
    // Releases only the pass's own lists: units and programs are released by queueForDeletion.
    ~Pass() override;

    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;
    bool addToStream(Stream& stream, uint8_t flag) override;

    // Colours.
    void setAmbient(float r, float g, float b) { ambient = ColourValue(r, g, b, ambient.a); }
    void setAmbient(const ColourValue& c) { ambient = c; }
    void setDiffuse(float r, float g, float b, float a) { diffuse = ColourValue(r, g, b, a); }
    void setDiffuse(const ColourValue& c) { diffuse = c; }
    void setSpecular(float r, float g, float b, float a) { specular = ColourValue(r, g, b, a); }
    void setSpecular(const ColourValue& c) { specular = c; }
    void setSelfIllumination(float r, float g, float b) { emissive = ColourValue(r, g, b, emissive.a); }
    void setSelfIllumination(const ColourValue& c) { emissive = c; }
    void setShininess(float value) { shininess = value; }
    void setVertexColourTracking(uint32_t tracking) { this->tracking = tracking; }
    const ColourValue& getAmbient() const { return ambient; }
    const ColourValue& getDiffuse() const { return diffuse; }
    const ColourValue& getSpecular() const { return specular; }
    const ColourValue& getSelfIllumination() const { return emissive; }
    float getShininess() const { return shininess; }
    uint32_t getVertexColourTracking() const { return tracking; }

    // Blending, depth, alpha rejection and colour writes.
    // Types 0 to 4; other values change nothing.
    void setSceneBlending(SceneBlendType type);
    void setSceneBlending(SceneBlendFactor source, SceneBlendFactor dest)
    {
        sourceBlendFactor = source;
        destBlendFactor = dest;
    }
    SceneBlendFactor getSourceBlendFactor() const { return sourceBlendFactor; }
    SceneBlendFactor getDestBlendFactor() const { return destBlendFactor; }
    // The destination factor is not ZERO, or the source reads the destination.
    bool isTransparent() const;
    void setDepthCheckEnabled(bool on) { depthCheck = on; }
    bool getDepthCheckEnabled() const { return depthCheck; }
    void setDepthWriteEnabled(bool on) { depthWrite = on; }
    bool getDepthWriteEnabled() const { return depthWrite; }
    void setDepthFunction(CompareFunction f) { depthFunction = f; }
    CompareFunction getDepthFunction() const { return depthFunction; }
    void setDepthBias(float constantBias, float slopeScaleBias = 0.0f)
    {
        depthBiasConstant = constantBias;
        depthBiasSlopeScale = slopeScaleBias;
    }
    float getDepthBiasConstant() const { return depthBiasConstant; }
    float getDepthBiasSlopeScale() const { return depthBiasSlopeScale; }
    void setColourWriteEnabled(bool on) { colourWrite[0] = colourWrite[1] = colourWrite[2] = colourWrite[3] = on; }
    void setColourWriteEnabled(bool r, bool g, bool b, bool a)
    {
        colourWrite[0] = r;
        colourWrite[1] = g;
        colourWrite[2] = b;
        colourWrite[3] = a;
    }
    // Any of the four channels.
    bool getColourWriteEnabled() const { return colourWrite[0] || colourWrite[1] || colourWrite[2] || colourWrite[3]; }
    void getColourWriteEnabled(bool& r, bool& g, bool& b, bool& a) const
    {
        r = colourWrite[0];
        g = colourWrite[1];
        b = colourWrite[2];
        a = colourWrite[3];
    }
    void setAlphaRejectSettings(CompareFunction f, uint8_t value)
    {
        alphaRejectFunction = f;
        alphaRejectValue = value;
    }
    void setAlphaRejectFunction(CompareFunction f) { alphaRejectFunction = f; }
    void setAlphaRejectValue(uint8_t value) { alphaRejectValue = value; }
    CompareFunction getAlphaRejectFunction() const { return alphaRejectFunction; }
    uint8_t getAlphaRejectValue() const { return alphaRejectValue; }

    // Culling, lighting, shading, fog and points.
    void setCullingMode(CullingMode mode) { cullMode = mode; }
    CullingMode getCullingMode() const { return cullMode; }
    void setManualCullingMode(ManualCullingMode mode) { manualCullMode = mode; }
    ManualCullingMode getManualCullingMode() const { return manualCullMode; }
    void setLightingEnabled(bool on) { lightingEnabled = on; }
    bool getLightingEnabled() const { return lightingEnabled; }
    void setMaxSimultaneousLights(uint16_t count) { maxSimultaneousLights = count; }
    uint16_t getMaxSimultaneousLights() const { return maxSimultaneousLights; }
    void setStartLight(uint16_t first) { startLight = first; }
    uint16_t getStartLight() const { return startLight; }
    void setIteratePerLight(bool enabled, bool onlyForOneLightType = true, int lightType = 0)
    {
        iteratePerLight = enabled;
        runOnlyForOneLightType = onlyForOneLightType;
        onlyLightType = lightType;
    }
    bool getIteratePerLight() const { return iteratePerLight; }
    bool getRunOnlyForOneLightType() const { return runOnlyForOneLightType; }
    int getOnlyLightType() const { return onlyLightType; }
    void setLightCountPerIteration(uint16_t count) { lightsPerIteration = count; }
    uint16_t getLightCountPerIteration() const { return lightsPerIteration; }
    void setShadingMode(ShadeOptions mode) { shadeOptions = mode; }
    ShadeOptions getShadingMode() const { return shadeOptions; }
    void setPolygonMode(PolygonMode mode) { polygonMode = mode; }
    PolygonMode getPolygonMode() const { return polygonMode; }
    void setFog(bool overrideScene, FogMode mode = FOG_NONE, const ColourValue& colour = ColourValue::White,
                float density = 0.001f, float start = 0.0f, float end = 1.0f);
    bool getFogOverride() const { return fogOverride; }
    FogMode getFogMode() const { return fogMode; }
    const ColourValue& getFogColour() const { return fogColour; }
    float getFogStart() const { return fogStart; }
    float getFogEnd() const { return fogEnd; }
    float getFogDensity() const { return fogDensity; }
    void setPassIterationCount(uint32_t count) { passIterationCount = count; }
    uint32_t getPassIterationCount() const { return passIterationCount; }
    void setPointSize(float size) { pointSize = size; }
    float getPointSize() const { return pointSize; }
    void setPointMinSize(float size) { pointMinSize = size; }
    float getPointMinSize() const { return pointMinSize; }
    void setPointMaxSize(float size) { pointMaxSize = size; }
    float getPointMaxSize() const { return pointMaxSize; }
    void setPointSpritesEnabled(bool on) { pointSpritesEnabled = on; }
    bool getPointSpritesEnabled() const { return pointSpritesEnabled; }
    void setPointAttenuation(bool enabled, float constant = 0.0f, float linear = 1.0f, float quadratic = 0.0f)
    {
        pointAttenuationEnabled = enabled;
        pointAttenuationCoeffs[0] = constant;
        pointAttenuationCoeffs[1] = linear;
        pointAttenuationCoeffs[2] = quadratic;
    }
    bool isPointAttenuationEnabled() const { return pointAttenuationEnabled; }
    float getPointAttenuationConstant() const { return pointAttenuationCoeffs[0]; }
    float getPointAttenuationLinear() const { return pointAttenuationCoeffs[1]; }
    float getPointAttenuationQuadratic() const { return pointAttenuationCoeffs[2]; }
    // Lighting off, nothing written, or diffuse and specular both black.
    bool isAmbientOnly() const;

    // Texture units, owned by the pass.
    TextureUnitState* createTextureUnitState();
    TextureUnitState* createTextureUnitState(const TVelaName& textureName, unsigned texCoordSet = 0);
    // InvalidParametersException for a unit of another pass.
    void addTextureUnitState(TextureUnitState* state);
    TextureUnitState* getTextureUnitState(uint16_t index) const { return textureUnitStates[index]; }
    TextureUnitState* getTextureUnitState(const TVelaName& unitName) const;
    uint16_t getTextureUnitStateIndex(const TextureUnitState* state) const;
    uint16_t getNumTextureUnitStates() const { return uint16_t(textureUnitStates.size()); }
    const TextureUnitStates& getTextureUnitStates() const { return textureUnitStates; }
    void removeTextureUnitState(uint16_t index);
    void removeAllTextureUnitStates();
    // The position of the index-th shadow unit, or the unit count plus one.
    uint16_t _getTextureUnitWithContentTypeIndex(uint16_t index);
    void setTextureFiltering(TextureFilterOptions type);
    void setTextureAnisotropy(unsigned maxAniso);

    // GPU programs; an empty name removes the reference.
    void setVertexProgram(const TVelaName& programName, bool resetParams = true);
    void setFragmentProgram(const TVelaName& programName, bool resetParams = true);
    void setShadowCasterVertexProgram(const TVelaName& programName);
    void setShadowReceiverVertexProgram(const TVelaName& programName);
    void setShadowReceiverFragmentProgram(const TVelaName& programName);
    bool hasVertexProgram() const { return vertexProgramUsage != nullptr; }
    bool hasFragmentProgram() const { return fragmentProgramUsage != nullptr; }
    bool hasShadowCasterVertexProgram() const { return shadowCasterVertexProgramUsage != nullptr; }
    bool hasShadowReceiverVertexProgram() const { return shadowReceiverVertexProgramUsage != nullptr; }
    bool hasShadowReceiverFragmentProgram() const { return shadowReceiverFragmentProgramUsage != nullptr; }
    bool isProgrammable() const { return vertexProgramUsage || fragmentProgramUsage; }
    const TVelaName& getVertexProgramName() const;
    const TVelaName& getFragmentProgramName() const;
    const TVelaName& getShadowCasterVertexProgramName() const;
    const TVelaName& getShadowReceiverVertexProgramName() const;
    const TVelaName& getShadowReceiverFragmentProgramName() const;
    // The usage must exist.
    const GpuProgramPtr& getVertexProgram() const { return vertexProgramUsage->getProgram(); }
    const GpuProgramPtr& getFragmentProgram() const { return fragmentProgramUsage->getProgram(); }
    const GpuProgramPtr& getShadowCasterVertexProgram() const { return shadowCasterVertexProgramUsage->getProgram(); }
    const GpuProgramPtr& getShadowReceiverVertexProgram() const
    {
        return shadowReceiverVertexProgramUsage->getProgram();
    }
    const GpuProgramPtr& getShadowReceiverFragmentProgram() const
    {
        return shadowReceiverFragmentProgramUsage->getProgram();
    }
    // InvalidParametersException when the pass has no such program.
    GpuProgramParametersSharedPtr getVertexProgramParameters() const;
    GpuProgramParametersSharedPtr getFragmentProgramParameters() const;
    GpuProgramParametersSharedPtr getShadowCasterVertexProgramParameters() const;
    GpuProgramParametersSharedPtr getShadowReceiverVertexProgramParameters() const;
    GpuProgramParametersSharedPtr getShadowReceiverFragmentProgramParameters() const;
    void setVertexProgramParameters(const GpuProgramParametersSharedPtr& params);
    void setFragmentProgramParameters(const GpuProgramParametersSharedPtr& params);
    void setShadowCasterVertexProgramParameters(const GpuProgramParametersSharedPtr& params);
    void setShadowReceiverVertexProgramParameters(const GpuProgramParametersSharedPtr& params);
    void setShadowReceiverFragmentProgramParameters(const GpuProgramParametersSharedPtr& params);
    void _updateAutoParams(const AutoParamDataSource* source) const;
    void _updateAutoParamsLightsOnly(const AutoParamDataSource* source) const;

    // Hash, parent and life.
    uint32_t getHash() const;
    void _dirtyHash() { hashDirty = true; }
    bool isHashDirty() const { return hashDirty; }
    // 0 the texture hash, 1 the program hash; other values change nothing.
    void setHashFunction(int which);
    void setHashFunction(const HashFunc* function) { hashFunction = function; }
    const HashFunc* getHashFunction() const { return hashFunction; }
    uint16_t getIndex() const { return index; }
    // Marks the hash dirty when the index changes.
    void setIndex(uint16_t newIndex);
    Technique* getParent() const { return parent; }
    void _notifyParent(Technique* newParent);
    void _notifyNeedsRecompile();
    // The parent technique's material is loaded and the technique supported.
    bool isLoaded() const;
    // Moves the units from numUnits on into a new pass of the technique; null when there are not more.
    Pass* _split(uint16_t numUnits);
    void _load();
    void _unload();
    bool isQueuedForDeletion() const { return queuedForDeletion; }
    // Releases units and programs and hands the pass to the graveyard.
    void queueForDeletion();
    // Deletes the passes of the graveyard.
    static void processPendingPassUpdates();
    static size_t getGraveyardSize();

private:
    void setProgram(GpuProgramUsage*& usage, GpuProgramType type, const TVelaName& programName, bool resetParams);
    void copyUsage(GpuProgramUsage*& mine, const GpuProgramUsage* theirs);
    void releaseUsages();

    Technique* parent;
    uint16_t index;
    mutable uint32_t hash = 0;
    mutable bool hashDirty = true;
    ColourValue ambient{1, 1, 1, 1};
    ColourValue diffuse{1, 1, 1, 1};
    ColourValue specular{0, 0, 0, 1};
    ColourValue emissive{0, 0, 0, 1};
    float shininess = 0;
    uint32_t tracking = TVC_NONE;
    SceneBlendFactor sourceBlendFactor = SBF_ONE;
    SceneBlendFactor destBlendFactor = SBF_ZERO;
    bool depthCheck = true;
    bool depthWrite = true;
    CompareFunction depthFunction = CMPF_LESS_EQUAL;
    float depthBiasConstant = 0;
    float depthBiasSlopeScale = 0;
    bool colourWrite[4] = {true, true, true, true};
    CompareFunction alphaRejectFunction = CMPF_ALWAYS_PASS;
    uint8_t alphaRejectValue = 0;
    CullingMode cullMode = CULL_CLOCKWISE;
    ManualCullingMode manualCullMode = MANUAL_CULL_BACK;
    bool lightingEnabled = true;
    uint16_t maxSimultaneousLights = 8;
    uint16_t startLight = 0;
    bool iteratePerLight = false;
    uint16_t lightsPerIteration = 1;
    bool runOnlyForOneLightType = true;
    int onlyLightType = 0;
    ShadeOptions shadeOptions = SO_GOURAUD;
    PolygonMode polygonMode = PM_SOLID;
    bool fogOverride = false;
    FogMode fogMode = FOG_NONE;
    ColourValue fogColour{1, 1, 1, 1};
    float fogStart = 0;
    float fogEnd = 1;
    float fogDensity = 0.001f;
    TextureUnitStates textureUnitStates;
    GpuProgramUsage* vertexProgramUsage = nullptr;
    GpuProgramUsage* shadowCasterVertexProgramUsage = nullptr;
    GpuProgramUsage* shadowReceiverVertexProgramUsage = nullptr;
    GpuProgramUsage* fragmentProgramUsage = nullptr;
    GpuProgramUsage* shadowReceiverFragmentProgramUsage = nullptr;
    bool queuedForDeletion = false;
    uint32_t passIterationCount = 1;
    float pointSize = 1;
    float pointMinSize = 0;
    float pointMaxSize = 0;
    bool pointSpritesEnabled = false;
    bool pointAttenuationEnabled = false;
    float pointAttenuationCoeffs[3] = {1, 0, 0};
    std::vector<uint16_t> shadowContentTypeLookup;
    bool contentTypeLookupBuilt = false;
    const HashFunc* hashFunction;
};

// The default grouping: pass index, then the textures of the first two units.
class MinTextureStateChangeHashFunc : public Pass::HashFunc
{
public:
    uint32_t operator()(const Pass* p) const override;
    static const MinTextureStateChangeHashFunc& instance();
};

// Grouping by pass index, then the vertex and fragment programs.
class MinGpuProgramChangeHashFunc : public Pass::HashFunc
{
public:
    uint32_t operator()(const Pass* p) const override;
    static const MinGpuProgramChangeHashFunc& instance();
};

// Queues passes for deletion instead of deleting them.
class PassFactory : public ObjectFactory
{
public:
    VelaObject* createObject(const TVelaName& name) override;
    void destroyInstance(VelaObject* object) override;
};

} // namespace Vela
