// The manager of materials: the default materials "BaseWhite" and "BaseWhiteNoLighting", materials by name, and
// the material schemes by name and index.
#pragma once

#include "vela/Material.h"
#include "vela/ResourceManager.h"
#include "vela/Singleton.h"

#include <map>

namespace Vela
{

class MaterialManager : public ResourceManager, public Singleton<MaterialManager>
{
public:
    // Registers itself under "Material" with the resource group manager when one exists, and makes the two
    // default materials.
    MaterialManager();
    ~MaterialManager() override;

    using Singleton<MaterialManager>::getSingleton;
    using Singleton<MaterialManager>::getSingletonPtr;

    // Null when no material has the name.
    MaterialPtr getMaterial(const TVelaName& name);
    MaterialPtr createMaterial(const TVelaName& name);
    // Unloads and drops the material when nothing else holds it.
    bool releaseUnused(const TVelaName& name, bool reloadableOnly = true);

    // Scheme indices are given out in order of first use; "Default" is 0.
    uint16_t _getSchemeIndex(const TVelaName& schemeName);
    const TVelaName& getActiveScheme() const { return activeScheme; }
    void setActiveScheme(const TVelaName& schemeName);
    uint16_t getActiveSchemeIndex() const { return activeSchemeIndex; }
    static const TVelaName& defaultSchemeName();

protected:
    Resource* createImpl(const TVelaName& name, ResourceHandle handle, bool isManual, ManualResourceLoader* loader,
                         const NameValuePairList* params) override;

private:
    std::map<TVelaName, uint16_t> schemes;
    TVelaName activeScheme;
    uint16_t activeSchemeIndex = 0;
};

} // namespace Vela
