#include "vela/MaterialManager.h"

#include "vela/ResourceGroupManager.h"

namespace Vela
{

MaterialManager::MaterialManager()
{
    resourceType = TVelaName("Material");
    loadingOrder = 100.0f;
    schemes[defaultSchemeName()] = 0;
    activeScheme = defaultSchemeName();
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_registerResourceManager(resourceType, this);
    MaterialPtr white = createMaterial(TVelaName("BaseWhite"));
    white->createTechnique()->createPass();
    MaterialPtr unlit = createMaterial(TVelaName("BaseWhiteNoLighting"));
    unlit->createTechnique()->createPass()->lightingEnabled = false;
}

MaterialManager::~MaterialManager()
{
    removeAll();
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_unregisterResourceManager(resourceType);
}

const TVelaName& MaterialManager::defaultSchemeName()
{
    static const TVelaName name("Default");
    return name;
}

Resource* MaterialManager::createImpl(const TVelaName& name, ResourceHandle handle, bool isManual,
                                      ManualResourceLoader* loader, const NameValuePairList*)
{
    return new Material(this, name, handle, isManual, loader);
}

MaterialPtr MaterialManager::getMaterial(const TVelaName& name)
{
    return staticPointerCast<Material>(getByName(name));
}

MaterialPtr MaterialManager::createMaterial(const TVelaName& name)
{
    MaterialPtr material = staticPointerCast<Material>(create(name, true));
    // Materials made here are complete: they count as loaded.
    material->load();
    return material;
}

bool MaterialManager::releaseUnused(const TVelaName& name, bool reloadableOnly)
{
    return unloadUnreferenced(name, reloadableOnly);
}

uint16_t MaterialManager::_getSchemeIndex(const TVelaName& schemeName)
{
    auto it = schemes.find(schemeName);
    if (it != schemes.end())
        return it->second;
    const uint16_t index = uint16_t(schemes.size());
    schemes[schemeName] = index;
    return index;
}

void MaterialManager::setActiveScheme(const TVelaName& schemeName)
{
    activeScheme = schemeName;
    activeSchemeIndex = _getSchemeIndex(schemeName);
}

} // namespace Vela
