// Materials: techniques of passes of texture units. This is the part of the material system that the scene,
// the render queue and entities use: pass render states and colours, the pass hash the render queue groups by,
// best-technique choice by level of detail and scheme, level-of-detail distances, cloning, texture aliases,
// and the programs a pass names. Scripts and the full program machinery are built elsewhere.
#pragma once

#include "vela/ColourValue.h"
#include "vela/RenderStateTypes.h"
#include "vela/Resource.h"
#include "vela/SharedPtr.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Vela
{

class Material;
class Pass;
class Renderable;
class Technique;

using MaterialPtr = SharedPtr<Material>;

enum IlluminationStage
{
    IS_AMBIENT = 0,
    IS_PER_LIGHT = 1,
    IS_DECAL = 2
};

// What a pass's programs declare: the animation they do on the GPU.
class GpuProgram : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    explicit GpuProgram(const TVelaName& name) : name(name) {}
    const TVelaName& getName() const { return name; }
    bool isSkeletalAnimationIncluded() const { return skeletal; }
    void setSkeletalAnimationIncluded(bool on) { skeletal = on; }
    bool isMorphAnimationIncluded() const { return morph; }
    void setMorphAnimationIncluded(bool on) { morph = on; }
    bool isPoseAnimationIncluded() const { return poses > 0; }
    uint16_t getNumberOfPosesIncluded() const { return poses; }
    void setPoseAnimationIncluded(uint16_t count) { poses = count; }

    // Programs by name; a name not registered yet is made on first use.
    static GpuProgram* get(const TVelaName& name);
    static void removeAll();

private:
    TVelaName name;
    bool skeletal = false;
    bool morph = false;
    uint16_t poses = 0;
};

class TextureUnitState : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    explicit TextureUnitState(Pass* parent) : parent(parent) {}
    TextureUnitState(Pass* parent, const TextureUnitState& other);

    void setTextureName(const TVelaName& name, int textureType = 2);
    const TVelaName& getTextureName() const { return textureName; }
    const TVelaName& getCurrentFrameTextureName() const { return textureName; }
    void setTextureCoordSet(uint32_t set) { coordSet = set; }
    uint32_t getTextureCoordSet() const { return coordSet; }
    void setTextureNameAlias(const TVelaName& alias) { nameAlias = alias; }
    const TVelaName& getTextureNameAlias() const { return nameAlias; }
    // True when the unit's texture coordinates depend on the view (projective texturing).
    bool hasViewRelativeTextureCoordinateGeneration() const { return projective; }
    void setProjectiveTexturing(bool on) { projective = on; }
    bool isShadowContent() const { return shadowContent; }
    void setShadowContent(bool on) { shadowContent = on; }
    Pass* getParent() const { return parent; }

private:
    Pass* parent;
    TVelaName textureName;
    TVelaName nameAlias;
    uint32_t coordSet = 0;
    bool projective = false;
    bool shadowContent = false;
};

class Pass : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    Pass(Technique* parent, uint16_t index);
    Pass(Technique* parent, uint16_t index, const Pass& other);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    Technique* getParent() const { return parent; }
    uint16_t getIndex() const { return index; }
    void _notifyIndex(uint16_t i);
    const TVelaName& getName() const { return name; }
    void setName(const TVelaName& n) { name = n; }

    // The 32-bit key passes are grouped and sorted by; recomputed when read while dirty.
    uint32_t getHash() const;
    void _dirtyHash() { hashDirty = true; }
    // Applies the queued hash updates and deletes passes queued for deletion.
    static void processPendingPassUpdates();

    ColourValue ambient{1, 1, 1, 1};
    ColourValue diffuse{1, 1, 1, 1};
    ColourValue specular{0, 0, 0, 0};
    ColourValue emissive{0, 0, 0, 0};
    Real shininess = 0;
    uint32_t tracking = 0;
    bool lightingEnabled = true;
    uint16_t maxSimultaneousLights = 8;
    uint16_t startLight = 0;
    bool iteratePerLight = false;
    uint16_t lightsPerIteration = 1;
    bool runOnlyForOneLightType = false;
    int onlyLightType = 0;
    SceneBlendFactor sourceBlendFactor = SBF_ONE;
    SceneBlendFactor destBlendFactor = SBF_ZERO;
    bool depthCheck = true;
    bool depthWrite = true;
    CompareFunction depthFunc = CMPF_LESS_EQUAL;
    Real depthBiasConstant = 0;
    Real depthBiasSlopeScale = 0;
    CompareFunction alphaRejectFunc = CMPF_ALWAYS_PASS;
    uint8_t alphaRejectVal = 0;
    bool colourWrite[4] = {true, true, true, true};
    int cullMode = 2; // clockwise
    int manualCullMode = 2;
    int shadeOptions = 1;
    int polygonMode = 3;
    bool fogOverride = false;
    int fogMode = 0;
    ColourValue fogColour{1, 1, 1, 1};
    Real fogStart = 0, fogEnd = 1, fogDensity = 0.001f;
    uint32_t passIterationCount = 1;
    IlluminationStage illuminationStage = IS_AMBIENT;

    void setSceneBlending(SceneBlendFactor source, SceneBlendFactor dest);
    void setDepthWriteEnabled(bool on) { depthWrite = on; }
    bool getDepthWriteEnabled() const { return depthWrite; }
    bool getDepthCheckEnabled() const { return depthCheck; }
    // True when the pass mixes with what is in the frame buffer.
    bool isTransparent() const;
    bool allColourWritesOff() const { return !colourWrite[0] && !colourWrite[1] && !colourWrite[2] && !colourWrite[3]; }

    void setVertexProgram(const TVelaName& programName, bool resetParams = true);
    void setFragmentProgram(const TVelaName& programName, bool resetParams = true);
    bool hasVertexProgram() const { return vertexProgram != nullptr; }
    bool hasFragmentProgram() const { return fragmentProgram != nullptr; }
    GpuProgram* getVertexProgram() const { return vertexProgram; }
    GpuProgram* getFragmentProgram() const { return fragmentProgram; }
    bool isProgrammable() const { return vertexProgram || fragmentProgram; }

    TextureUnitState* createTextureUnitState();
    void removeTextureUnitState(uint16_t index);
    void removeAllTextureUnitStates();
    uint16_t getNumTextureUnitStates() const { return uint16_t(textureUnits.size()); }
    TextureUnitState* getTextureUnitState(uint16_t index) const { return textureUnits[index]; }

    // Answers whether the aliases would change a texture; with apply, changes them.
    bool applyTextureAliases(const std::map<TVelaName, TVelaName>& aliases, bool apply);

private:
    Technique* parent;
    uint16_t index;
    TVelaName name;
    GpuProgram* vertexProgram = nullptr;
    GpuProgram* fragmentProgram = nullptr;
    std::vector<TextureUnitState*> textureUnits;
    mutable uint32_t hash = 0;
    mutable bool hashDirty = true;
};

class Technique : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    explicit Technique(Material* parent) : parent(parent) {}
    Technique(Material* parent, const Technique& other);
    ~Technique();
    Technique(const Technique&) = delete;
    Technique& operator=(const Technique&) = delete;

    Pass* createPass();
    Pass* getPass(uint16_t index) const { return passes[index]; }
    Pass* getPass(const TVelaName& passName) const;
    uint16_t getNumPasses() const { return uint16_t(passes.size()); }
    void removePass(uint16_t index);
    void removeAllPasses();
    // Moves the pass at the index to the front, renumbering the passes.
    void movePassToFront(uint16_t index);
    const std::vector<Pass*>& getPasses() const { return passes; }

    // A technique named "DS" raises a flag that is never lowered again.
    void setName(const TVelaName& n);
    const TVelaName& getName() const { return name; }
    bool isDeferredShading() const { return dsFlag; }
    void setLodIndex(uint16_t i) { lodIndex = i; }
    uint16_t getLodIndex() const { return lodIndex; }
    void setSchemeIndex(uint16_t i) { schemeIndex = i; }
    uint16_t getSchemeIndex() const { return schemeIndex; }
    Material* getParent() const { return parent; }

private:
    Material* parent;
    std::vector<Pass*> passes;
    TVelaName name;
    bool dsFlag = false;
    uint16_t lodIndex = 0;
    uint16_t schemeIndex = 0;
};

class Material : public Resource
{
    VELA_DECLARE_CLASS()

public:
    Material() = default;
    Material(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, bool isManual = false,
             ManualResourceLoader* loader = nullptr);
    ~Material() override;

    Technique* createTechnique();
    Technique* getTechnique(uint16_t index) const { return techniques[index]; }
    Technique* getTechnique(const TVelaName& techniqueName) const;
    uint16_t getNumTechniques() const { return uint16_t(techniques.size()); }
    void removeTechnique(uint16_t index);
    void removeAllTechniques();
    const std::vector<Technique*>& getTechniques() const { return techniques; }

    // The first technique of the level of detail in the active scheme, else of the level in any scheme, else
    // the first technique; null without techniques.
    Technique* getBestTechnique(uint16_t lodIndex = 0, const Renderable* renderable = nullptr) const;

    // Ascending; the first is 0.
    const std::vector<Real>& getLodDistances() const { return lodDistances; }
    void setLodLevels(const std::vector<Real>& distances);
    uint16_t getLodIndexSquaredDepth(Real squaredDepth) const;

    void setDepthWriteEnabled(bool on);
    void setReceiveShadows(bool on) { receiveShadows = on; }
    bool getReceiveShadows() const { return receiveShadows; }
    void setTransparencyCastsShadows(bool on) { transparencyCastsShadows = on; }
    bool getTransparencyCastsShadows() const { return transparencyCastsShadows; }

    // Copies techniques and settings into another material, keeping its name and handle.
    void copyDetailsTo(Material* target) const;
    // A material of the new name through the material manager, holding a copy of this one.
    SharedPtr<Material> clone(const TVelaName& newName) const;
    using VelaObject::clone;
    bool applyTextureAliases(const std::map<TVelaName, TVelaName>& aliases, bool apply);

protected:
    void loadImpl() override {}
    void unloadImpl() override {}
    uint32_t calculateSize() const override { return 0; }

private:
    std::vector<Technique*> techniques;
    std::vector<Real> lodDistances{0.0f};
    bool receiveShadows = true;
    bool transparencyCastsShadows = false;
};

} // namespace Vela
