// The resource that says how a surface is drawn: ordered techniques, compiled against the render system into a
// table by scheme and level of detail, from which the renderer asks for the best technique; level-of-detail
// distances, shadow flags and setters that write one pass setting into every pass.
#pragma once

#include "vela/ColourValue.h"
#include "vela/Resource.h"
#include "vela/SharedPtr.h"
#include "vela/Technique.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Vela
{

class Renderable;

class Material : public Resource
{
    VELA_DECLARE_CLASS()

public:
    using Techniques = std::vector<Technique*>;
    using LodDistanceList = std::vector<float>;
    using LodTechniques = std::map<uint16_t, Technique*>;
    using BestTechniquesBySchemeList = std::map<uint16_t, LodTechniques>;

    // A manual request is corrected (and logged); with applyDefaults the manager's default settings are copied in.
    Material(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, bool isManual = false,
             ManualResourceLoader* loader = nullptr, bool applyDefaults = true);
    ~Material() override;
    // Techniques are copied; the result needs no compile when the source did not.
    Material& operator=(const Material& other);
    Material(const Material&) = delete;

    bool load(Stream& stream, Linker* linker) override;
    using Resource::load;
    bool save(Stream& stream) override;
    bool addToStream(Stream& stream, uint8_t flag) override;
    // A reference that is not a technique of the stream, or one another material holds, refuses the stream.
    bool linkReferences(Stream& stream, Linker* linker) override;
    void touch() override;

    Technique* createTechnique();
    Technique* getTechnique(uint16_t index) const { return techniques[index]; }
    Technique* getTechnique(const TVelaName& techniqueName) const;
    uint16_t getNumTechniques() const { return uint16_t(techniques.size()); }
    const Techniques& getTechniques() const { return techniques; }
    Technique* getSupportedTechnique(uint16_t index) const { return supportedTechniques[index]; }
    uint16_t getNumSupportedTechniques() const { return uint16_t(supportedTechniques.size()); }
    const Techniques& getSupportedTechniques() const { return supportedTechniques; }
    void removeTechnique(uint16_t index);
    void removeAllTechniques();
    // For the manager's active scheme; null when nothing is supported.
    Technique* getBestTechnique(uint16_t lodIndex = 0, const Renderable* renderable = nullptr);
    uint16_t getNumLodLevels(uint16_t schemeIndex) const;
    uint16_t getNumLodLevels(const TVelaName& schemeName) const;
    void clearBestTechniqueList() { bestTechniquesBySchemeList.clear(); }

    void compile();
    void _notifyNeedsRecompile();
    bool isCompilationRequired() const { return compilationRequired; }
    bool isTransparent() const;
    bool applyTextureAliases(const std::map<TVelaName, TVelaName>& aliases, bool apply = true);

    // Distances are stored squared after a leading 0.
    void setLodLevels(const LodDistanceList& distances);
    const LodDistanceList& getLodDistances() const { return lodDistances; }
    int getLodIndexSquaredDepth(float squaredDepth) const;
    uint16_t getLodIndex(float distance) const { return uint16_t(getLodIndexSquaredDepth(distance * distance)); }

    void setReceiveShadows(bool on) { receiveShadow = on; }
    bool getReceiveShadows() const { return receiveShadow; }
    void setTransparencyCastsShadows(bool on) { tranReceiveShadow = on; }
    bool getTransparencyCastsShadows() const { return tranReceiveShadow; }

    // Written into every pass of every technique.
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

    // Copies into destination, which keeps its name, handle, manual flag and loader.
    SharedPtr<Material> copyDetailsTo(SharedPtr<Material>& destination) const;
    // A material of the new name, registered with the manager, holding a copy of this one.
    SharedPtr<Material> clone(const TVelaName& newName) const;
    using Resource::clone;
    void applyDefaults();
    // Every frame texture name of every texture unit.
    void collectTextureNames(std::set<TVelaName>& names) const;
    // Enters a supported technique in the table unless its scheme and level are taken.
    void insertSupportedTechnique(Technique* technique);

protected:
    void loadImpl() override;
    void unloadImpl() override;
    uint32_t calculateSize() const override { return 0; }

private:
    template <class F>
    void forEachTechnique(F f)
    {
        for (Technique* t : techniques)
            f(t);
    }
    void resetCompiled();

    Techniques techniques;
    Techniques supportedTechniques;
    BestTechniquesBySchemeList bestTechniquesBySchemeList;
    LodDistanceList lodDistances;
    bool receiveShadow = false;
    bool tranReceiveShadow = false;
    bool compilationRequired = true;
};

using MaterialPtr = SharedPtr<Material>;

} // namespace Vela
