// One way of drawing a material: an ordered list of passes, the scheme and the level of detail it is offered
// under, the test whether the render system can run it (splitting fixed-function passes that use too many
// texture units) and the illumination passes derived for light-by-light rendering.
#pragma once

#include "vela/ColourValue.h"
#include "vela/ObjectFactory.h"
#include "vela/Pass.h"
#include "vela/RenderStateTypes.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Vela
{

class Material;

enum IlluminationStage
{
    IS_AMBIENT = 0,
    IS_PER_LIGHT = 1,
    IS_DECAL = 2
};

class Technique : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    struct IlluminationPass
    {
        IlluminationStage stage;
        Pass* pass;
        // The pass is a copy made for the list and belongs to it.
        bool destroyOnShutdown;
        Pass* originalPass;
    };
    using Passes = std::vector<Pass*>;
    using IlluminationPassList = std::vector<IlluminationPass*>;

    explicit Technique(Material* parent);
    Technique(Material* parent, const Technique& other);
    Technique& operator=(const Technique& other);
    Technique(const Technique&) = delete;
    ~Technique() override;

    // A name "DS" raises a flag that is never lowered again.
    void setName(const TVelaName& newName) override;
    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;
    bool addToStream(Stream& stream, uint8_t flag) override;
    // A reference that is not a pass of the stream, or a pass another technique holds, refuses the stream.
    bool linkReferences(Stream& stream, Linker* linker) override;

    Pass* createPass();
    Pass* getPass(uint16_t index) const { return passes[index]; }
    Pass* getPass(const TVelaName& passName) const;
    uint16_t getNumPasses() const { return uint16_t(passes.size()); }
    const Passes& getPasses() const { return passes; }
    // Queued for deletion; the following passes move up.
    void removePass(uint16_t index);
    void removeAllPasses();
    bool movePassToFront(uint16_t index);

    bool isTransparent() const;
    bool isDepthCheckEnabled() const;
    bool isDepthWriteEnabled() const;
    bool isColourWriteDisabled() const;
    bool isSupported() const { return supported; }
    bool isLoaded() const;
    bool isDS() const { return dsFlag; }
    const TVelaName& getSchemeName() const;
    void setSchemeName(const TVelaName& schemeName);
    uint16_t getSchemeIndex() const { return schemeIndex; }
    void setLodIndex(uint16_t lod);
    uint16_t getLodIndex() const { return lodIndex; }
    Material* getParent() const { return parent; }
    void _notifyParent(Material* material) { parent = material; }
    // Flags the parent material for compiling, unless the illumination passes are being built.
    void _notifyNeedsRecompile();

    // Written into every pass.
    void setAmbient(float r, float g, float b);
    void setAmbient(const ColourValue& c) { setAmbient(c.r, c.g, c.b); }
    void setDiffuse(float r, float g, float b, float a);
    void setDiffuse(const ColourValue& c) { setDiffuse(c.r, c.g, c.b, c.a); }
    void setSpecular(float r, float g, float b, float a);
    void setSpecular(const ColourValue& c) { setSpecular(c.r, c.g, c.b, c.a); }
    void setSelfIllumination(float r, float g, float b);
    void setSelfIllumination(const ColourValue& c) { setSelfIllumination(c.r, c.g, c.b); }
    void setShininess(float value);
    void setPointSize(float size);
    void setSceneBlending(SceneBlendType type);
    void setSceneBlending(SceneBlendFactor source, SceneBlendFactor dest);
    void setDepthCheckEnabled(bool on);
    void setDepthWriteEnabled(bool on);
    void setDepthFunction(CompareFunction f);
    void setDepthBias(float constantBias, float slopeScaleBias);
    void setColourWriteEnabled(bool on);
    void setColourWriteEnabled(bool r, bool g, bool b, bool a);
    void setCullingMode(CullingMode mode);
    void setManualCullingMode(ManualCullingMode mode);
    void setLightingEnabled(bool on);
    void setShadingMode(ShadeOptions mode);
    void setFog(float expDensity, float linearStart, float linearEnd);
    void setTextureFiltering(TextureFilterOptions type);
    void setTextureAnisotropy(unsigned maxAniso);
    bool applyTextureAliases(const std::map<TVelaName, TVelaName>& aliases, bool apply = true);

    // Empty when supported, else the reasons, one per line.
    String _compile();
    const IlluminationPassList& getIlluminationPasses();
    void clearIlluminationPasses();
    void _load();
    void _unload();

private:
    template <class F>
    void forEachPass(F f)
    {
        for (Pass* p : passes)
            f(p);
    }
    void renumber(size_t first, size_t last);
    void compileIlluminationPasses();

    Passes passes;
    IlluminationPassList illuminationPasses;
    Material* parent;
    bool supported = false;
    // -1 while the illumination passes are built, 0 not built, 1 built.
    int32_t illuminationState = 0;
    uint16_t lodIndex = 0;
    uint16_t schemeIndex = 0;
    bool dsFlag = false;
};

class TechniqueFactory : public ObjectFactory
{
public:
    VelaObject* createObject(const TVelaName& name) override;
};

} // namespace Vela
