// The one manager of materials: creates them, reads material scripts and binary material streams, keeps the
// material schemes and the active one, asks its listeners for techniques of schemes a material lacks, holds
// the default filtering of texture units and makes the built-in materials.
#pragma once

#include "vela/Material.h"
#include "vela/ObjectFactory.h"
#include "vela/RenderStateTypes.h"
#include "vela/ResourceManager.h"
#include "vela/Singleton.h"

#include <list>
#include <map>

namespace Vela
{

class MaterialSerializer;
class Renderable;

class MaterialManager : public ResourceManager, public ObjectFactory, public Singleton<MaterialManager>
{
public:
    // Answers for schemes a material has no technique of.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual Technique* techniqueForMissingScheme(uint16_t schemeIndex, const TVelaName& schemeName,
                                                     Material* material, uint16_t lodIndex,
                                                     const Renderable* renderable) = 0;
    };

    MaterialManager();
    ~MaterialManager() override;

    using Singleton<MaterialManager>::getSingleton;
    using Singleton<MaterialManager>::getSingletonPtr;

    // The built-in materials "DefaultSettings", "BaseWhite", "BaseWhiteNoLighting" and "Core/mat_not_found".
    void initialise();
    // Text scripts through this thread's serializer; "matbin" object streams add their materials.
    void parseScript(DataStreamPtr& stream) override;

    virtual void setDefaultTextureFiltering(FilterOptions minFilter, FilterOptions magFilter, FilterOptions mipFilter);
    virtual void setDefaultTextureFiltering(FilterType type, FilterOptions option);
    virtual void setDefaultTextureFiltering(TextureFilterOptions preset);
    virtual FilterOptions getDefaultTextureFiltering(FilterType type) const;
    void setDefaultAnisotropy(unsigned maxAniso) { defaultMaxAnisotropy = maxAniso; }
    unsigned getDefaultAnisotropy() const { return defaultMaxAnisotropy; }
    void setDefaultMipmapBias(float bias) { defaultMipmapBias = bias; }
    float getDefaultMipmapBias() const { return defaultMipmapBias; }
    virtual MaterialPtr getDefaultSettings() const { return defaultSettings; }

    // A name not seen before gets the next index.
    virtual uint16_t getSchemeIndex(const TVelaName& schemeName);
    // "Default" for an index no name has.
    virtual const TVelaName& getSchemeName(uint16_t index) const;
    // "Default", the scheme of index 0.
    static const TVelaName& defaultSchemeName();
    virtual uint16_t getActiveSchemeIndex() const { return activeSchemeIndex; }
    virtual const TVelaName& getActiveScheme() const { return activeSchemeName; }
    virtual void setActiveScheme(const TVelaName& schemeName);
    virtual void addListener(Listener* listener) { listeners.push_back(listener); }
    virtual void removeListener(Listener* listener) { listeners.remove(listener); }
    virtual Technique* findTechniqueForMissingScheme(Material* material, uint16_t lodIndex,
                                                     const Renderable* renderable);

    // A private copy, not registered with the manager.
    MaterialPtr createMaterial(const TVelaName& name, const Material& source);
    // The material of the name, or null.
    MaterialPtr getMaterial(const TVelaName& name) { return staticPointerCast<Material>(getByName(name)); }
    // This thread's script reader.
    MaterialSerializer& getSerializer();

    // The object factory of the class Material.
    VelaObject* createObject(const TVelaName& name) override;
    VelaObject* createInstance(Stream& stream) override;

protected:
    Resource* createImpl(const TVelaName& name, ResourceHandle handle, bool isManual, ManualResourceLoader* loader,
                         const NameValuePairList* params) override;

private:
    void loadBinary(DataStreamPtr& stream);
    MaterialPtr createBuiltIn(const char* name);

    FilterOptions defaultMinFilter = FO_LINEAR;
    FilterOptions defaultMagFilter = FO_LINEAR;
    FilterOptions defaultMipFilter = FO_POINT;
    float defaultMipmapBias = -0.5f;
    unsigned defaultMaxAnisotropy = 1;
    MaterialPtr defaultSettings;
    std::map<TVelaName, uint16_t> schemes;
    TVelaName activeSchemeName;
    uint16_t activeSchemeIndex = 0;
    std::list<Listener*> listeners;
};

} // namespace Vela
