#include "vela/MaterialManager.h"

#include "vela/Exception.h"
#include "vela/MaterialSerializer.h"
#include "vela/ResourceGroupManager.h"
#include "vela/Stream.h"
#include "vela/StringUtil.h"
#include "vela/TextureEffect.h"
#include "vela/ThreadLocalStorage.h"

#include "reflect/LoadedObjects.h"

#include <algorithm>

namespace Vela
{

namespace
{

using SerializerSlot = TLSSlot<SharedPtr<MaterialSerializer>>;

// The factories through which binary material streams make the classes of the material tree.
struct MaterialClassFactories
{
    TechniqueFactory technique;
    PassFactory pass;
    TextureUnitStateFactory textureUnit;
    TObjectFactory<GpuProgramParameters> parameters;
};

MaterialClassFactories& classFactories()
{
    static MaterialClassFactories factories;
    return factories;
}

} // namespace

MaterialManager::MaterialManager()
{
    SerializerSlot::get(this) = SharedPtr<MaterialSerializer>(new MaterialSerializer);
    loadingOrder = 100.0f;
    scriptPatterns.push_back("*.program");
    scriptPatterns.push_back("*.material");
    scriptPatterns.push_back("*.matbin");
    resourceType = TVelaName("Material");
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
    {
        groups->_registerScriptLoader(this);
        groups->_registerResourceManager(resourceType, this);
    }
    activeSchemeIndex = 0;
    activeSchemeName = defaultSchemeName();
    schemes[activeSchemeName] = 0;
    registerVelaFactory(&Material::sClassInfo, this);
    MaterialClassFactories& f = classFactories();
    registerVelaFactory(&Technique::sClassInfo, &f.technique);
    registerVelaFactory(&Pass::sClassInfo, &f.pass);
    registerVelaFactory(&TextureUnitState::sClassInfo, &f.textureUnit);
    registerVelaFactory(&GpuProgramParameters::sClassInfo, &f.parameters);
    TextureEffect::registerClasses();
}

MaterialManager::~MaterialManager()
{
    unregisterVelaFactory(&Material::sClassInfo);
    for (const ClassInfo* record :
         {&Technique::sClassInfo, &Pass::sClassInfo, &TextureUnitState::sClassInfo, &GpuProgramParameters::sClassInfo})
        unregisterVelaFactory(record);
    TextureEffect::unregisterClasses();
    defaultSettings.setNull();
    // The materials go while the manager that made them still answers their questions.
    removeAll();
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
    {
        groups->_unregisterResourceManager(resourceType);
        groups->_unregisterScriptLoader(this);
    }
    SerializerSlot::remove(this);
}

MaterialSerializer& MaterialManager::getSerializer()
{
    SharedPtr<MaterialSerializer>& serializer = SerializerSlot::get(this);
    if (!serializer)
        serializer = SharedPtr<MaterialSerializer>(new MaterialSerializer);
    return *serializer;
}

Resource* MaterialManager::createImpl(const TVelaName& name, ResourceHandle handle, bool isManual,
                                      ManualResourceLoader* loader, const NameValuePairList*)
{
    return new Material(this, name, handle, isManual, loader, true);
}

VelaObject* MaterialManager::createObject(const TVelaName& name)
{
    return new Material(this, name, nextHandle.fetch_add(1), false, nullptr, false);
}

VelaObject* MaterialManager::createInstance(Stream& stream)
{
    return ObjectFactory::createInstance(stream);
}

MaterialPtr MaterialManager::createMaterial(const TVelaName& name, const Material& source)
{
    MaterialPtr copy(new Material(this, name, 0, false, nullptr, true));
    source.copyDetailsTo(copy);
    return copy;
}

// Schemes.

uint16_t MaterialManager::getSchemeIndex(const TVelaName& schemeName)
{
    auto it = schemes.find(schemeName);
    if (it != schemes.end())
        return it->second;
    const uint16_t index = uint16_t(schemes.size());
    schemes.emplace(schemeName, index);
    return index;
}

const TVelaName& MaterialManager::getSchemeName(uint16_t index) const
{
    for (const auto& [schemeName, schemeIndex] : schemes)
        if (schemeIndex == index)
            return schemeName;
    return defaultSchemeName();
}

const TVelaName& MaterialManager::defaultSchemeName()
{
    static const TVelaName defaultScheme("Default");
    return defaultScheme;
}

void MaterialManager::setActiveScheme(const TVelaName& schemeName)
{
    activeSchemeIndex = getSchemeIndex(schemeName);
    activeSchemeName = schemeName;
}

Technique* MaterialManager::findTechniqueForMissingScheme(Material* material, uint16_t lodIndex,
                                                          const Renderable* renderable)
{
    for (Listener* listener : listeners)
        if (Technique* found = listener->techniqueForMissingScheme(activeSchemeIndex, activeSchemeName, material,
                                                                   lodIndex, renderable))
            return found;
    return nullptr;
}

// Filtering defaults.

void MaterialManager::setDefaultTextureFiltering(FilterOptions minFilter, FilterOptions magFilter,
                                                 FilterOptions mipFilter)
{
    defaultMinFilter = minFilter;
    defaultMagFilter = magFilter;
    defaultMipFilter = mipFilter;
}

void MaterialManager::setDefaultTextureFiltering(FilterType type, FilterOptions option)
{
    switch (type)
    {
    case FT_MIN:
        defaultMinFilter = option;
        break;
    case FT_MAG:
        defaultMagFilter = option;
        break;
    case FT_MIP:
        defaultMipFilter = option;
        break;
    }
}

void MaterialManager::setDefaultTextureFiltering(TextureFilterOptions preset)
{
    switch (preset)
    {
    case TFO_NONE:
        setDefaultTextureFiltering(FO_POINT, FO_POINT, FO_NONE);
        break;
    case TFO_BILINEAR:
        setDefaultTextureFiltering(FO_LINEAR, FO_LINEAR, FO_POINT);
        break;
    case TFO_TRILINEAR:
        setDefaultTextureFiltering(FO_LINEAR, FO_LINEAR, FO_LINEAR);
        break;
    case TFO_ANISOTROPIC:
        setDefaultTextureFiltering(FO_ANISOTROPIC, FO_ANISOTROPIC, FO_LINEAR);
        break;
    }
}

FilterOptions MaterialManager::getDefaultTextureFiltering(FilterType type) const
{
    switch (type)
    {
    case FT_MAG:
        return defaultMagFilter;
    case FT_MIP:
        return defaultMipFilter;
    default:
        return defaultMinFilter;
    }
}

// Built-in materials.

MaterialPtr MaterialManager::createBuiltIn(const char* materialName)
{
    MaterialPtr material = staticPointerCast<Material>(create(TVelaName(materialName)));
    material->setKeepRegistered(true);
    return material;
}

void MaterialManager::initialise()
{
    // A fresh DefaultSettings, not a copy of the last one: initialising again must not pile techniques up.
    defaultSettings.setNull();
    defaultSettings = createBuiltIn("DefaultSettings");
    defaultSettings->createTechnique()->createPass();
    createBuiltIn("BaseWhite");
    createBuiltIn("BaseWhiteNoLighting")->setLightingEnabled(false);
    MaterialPtr notFound = createBuiltIn("Core/mat_not_found");
    Pass* pass = notFound->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    pass->setCullingMode(CULL_NONE);
    pass->createTextureUnitState()->setColourOperationEx(LBX_SOURCE1, LBS_MANUAL, LBS_CURRENT, ColourValue(1, 0, 0, 1),
                                                         ColourValue(1, 1, 1, 1), 0.0f);
}

// Scripts.

void MaterialManager::parseScript(DataStreamPtr& stream)
{
    String base, ext;
    StringUtil::splitBaseFilename(stream->getName().toString(), base, ext);
    if (ext != "matbin")
    {
        getSerializer().parseScript(stream);
        return;
    }
    try
    {
        loadBinary(stream);
    }
    catch (const Exception&)
    {
        // A damaged stream was reported when its exception was made; its materials are dropped.
    }
}

void MaterialManager::loadBinary(DataStreamPtr& dataStream)
{
    Stream stream(dataStream, StreamSerialiser::ENDIAN_AUTO, true);
    LoadedObjectSet loaded(stream);
    const bool read = loaded.load();
    // Everything a loaded material owns goes with it; a stream with a broken reference adds nothing.
    const bool accepted = read && !stream.hasLinkFailures();
    std::vector<const VelaObject*> owned;
    std::vector<Material*> materials;
    for (const Stream::ObjectBag& entry : stream.getObjectList())
    {
        Material* material = classCast<Material>(entry.object);
        if (!material || std::find(materials.begin(), materials.end(), material) != materials.end())
            continue;
        materials.push_back(material);
        owned.push_back(material);
        for (const Technique* technique : material->getTechniques())
        {
            owned.push_back(technique);
            for (const Pass* pass : technique->getPasses())
            {
                owned.push_back(pass);
                for (const TextureUnitState* unit : pass->getTextureUnitStates())
                    owned.push_back(unit);
            }
        }
    }
    std::vector<uint8_t> topLevel(materials.size(), 0);
    for (const Stream::ObjectBag& entry : stream.getObjectList())
        for (size_t i = 0; i < materials.size(); ++i)
            if (entry.object == materials[i] && entry.flag)
                topLevel[i] = 1;
    loaded.release([&owned](const VelaObject* object)
                   { return std::find(owned.begin(), owned.end(), object) != owned.end(); });
    for (size_t i = 0; i < materials.size(); ++i)
    {
        MaterialPtr material(materials[i]);
        if (!accepted || !topLevel[i])
            continue;
        try
        {
            add(staticPointerCast<Resource>(material));
        }
        catch (const Exception&)
        {
            // A material of that name exists: the loaded one goes with its pointer.
        }
    }
}

} // namespace Vela
