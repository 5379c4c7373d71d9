#include "vela/Material.h"

#include "vela/Exception.h"
#include "vela/MaterialManager.h"
#include "vela/Stream.h"
#include "vela/StringConverter.h"

#include "base/DefaultLog.h"

#include <algorithm>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Material, "Material", Resource);

Material::Material(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, bool isManual,
                   ManualResourceLoader* loader, bool applyDefaultSettings)
    : Resource(creator, name, handle, isManual, loader)
{
    if (this->isManual)
    {
        this->isManual = false;
        logDefault("Material " + name.toString() +
                   " was requested with isManual=true, but this is not applicable for materials; the flag has been "
                   "reset to false");
    }
    if (applyDefaultSettings)
    {
        lodDistances.push_back(0.0f);
        applyDefaults();
    }
}

Material::~Material()
{
    removeAllTechniques();
    Material::unload();
}

Material& Material::operator=(const Material& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    creator = other.creator;
    isManual = other.isManual;
    loader = other.loader;
    handle = other.handle;
    size = other.size;
    receiveShadow = other.receiveShadow;
    tranReceiveShadow = other.tranReceiveShadow;
    backgroundLoaded = other.backgroundLoaded;
    removeAllTechniques();
    for (const Technique* source : other.techniques)
    {
        Technique* copy = createTechnique();
        *copy = *source;
        if (copy->isSupported())
            insertSupportedTechnique(copy);
    }
    lodDistances = other.lodDistances;
    compilationRequired = other.compilationRequired;
    return *this;
}

MaterialPtr Material::copyDetailsTo(MaterialPtr& destination) const
{
    const TVelaName savedName = destination->name;
    const ResourceHandle savedHandle = destination->handle;
    const bool savedManual = destination->isManual;
    ManualResourceLoader* savedLoader = destination->loader;
    *destination = *this;
    destination->name = savedName;
    destination->handle = savedHandle;
    destination->isManual = savedManual;
    destination->loader = savedLoader;
    return destination;
}

MaterialPtr Material::clone(const TVelaName& newName) const
{
    MaterialPtr copy = staticPointerCast<Material>(MaterialManager::getSingleton().create(newName));
    const ResourceHandle newHandle = copy->handle;
    *copy = *this;
    copy->name = newName;
    copy->handle = newHandle;
    return copy;
}

void Material::applyDefaults()
{
    MaterialManager* manager = MaterialManager::getSingletonPtr();
    MaterialPtr defaults = manager ? manager->getDefaultSettings() : MaterialPtr();
    if (defaults && defaults.get() != this)
    {
        const TVelaName savedName = name;
        const ResourceHandle savedHandle = handle;
        ManualResourceLoader* savedLoader = loader;
        const bool savedManual = isManual;
        *this = *defaults;
        name = savedName;
        handle = savedHandle;
        loader = savedLoader;
        isManual = savedManual;
    }
    compilationRequired = true;
}

// Techniques.

void Material::resetCompiled()
{
    supportedTechniques.clear();
    bestTechniquesBySchemeList.clear();
    compilationRequired = true;
}

Technique* Material::createTechnique()
{
    Technique* technique = new Technique(this);
    techniques.push_back(technique);
    compilationRequired = true;
    return technique;
}

Technique* Material::getTechnique(const TVelaName& techniqueName) const
{
    for (Technique* technique : techniques)
        if (technique->getName() == techniqueName)
            return technique;
    return nullptr;
}

void Material::removeTechnique(uint16_t index)
{
    if (index >= techniques.size())
        return;
    delete techniques[index];
    techniques.erase(techniques.begin() + index);
    resetCompiled();
}

void Material::removeAllTechniques()
{
    for (Technique* technique : techniques)
        delete technique;
    techniques.clear();
    resetCompiled();
}

void Material::insertSupportedTechnique(Technique* technique)
{
    supportedTechniques.push_back(technique);
    bestTechniquesBySchemeList[technique->getSchemeIndex()].emplace(technique->getLodIndex(), technique);
}

Technique* Material::getBestTechnique(uint16_t lodIndex, const Renderable* renderable)
{
    if (supportedTechniques.empty())
        return nullptr;
    MaterialManager* manager = MaterialManager::getSingletonPtr();
    const uint16_t scheme = manager ? manager->getActiveSchemeIndex() : 0;
    auto schemeIt = bestTechniquesBySchemeList.find(scheme);
    if (schemeIt == bestTechniquesBySchemeList.end())
    {
        if (manager)
            if (Technique* answered = manager->findTechniqueForMissingScheme(this, lodIndex, renderable))
                return answered;
        schemeIt = bestTechniquesBySchemeList.begin();
        if (schemeIt == bestTechniquesBySchemeList.end())
            return nullptr;
    }
    const LodTechniques& lods = schemeIt->second;
    auto exact = lods.find(lodIndex);
    if (exact != lods.end())
        return exact->second;
    for (auto it = lods.rbegin(); it != lods.rend(); ++it)
        if (it->second->getLodIndex() < lodIndex)
            return it->second;
    return lods.empty() ? nullptr : lods.begin()->second;
}

uint16_t Material::getNumLodLevels(uint16_t schemeIndex) const
{
    if (bestTechniquesBySchemeList.empty())
        return 0;
    auto it = bestTechniquesBySchemeList.find(schemeIndex);
    if (it == bestTechniquesBySchemeList.end())
        it = bestTechniquesBySchemeList.begin();
    return uint16_t(it->second.size());
}

uint16_t Material::getNumLodLevels(const TVelaName& schemeName) const
{
    MaterialManager* manager = MaterialManager::getSingletonPtr();
    return getNumLodLevels(manager ? manager->getSchemeIndex(schemeName) : uint16_t(0));
}

// Compiling and loading.

void Material::compile()
{
    plat::CriticalSectionGuard guard(resourceLock);
    supportedTechniques.clear();
    bestTechniquesBySchemeList.clear();
    String reasons;
    for (size_t i = 0; i < techniques.size(); ++i)
    {
        Technique* technique = techniques[i];
        const String why = technique->_compile();
        if (technique->isSupported())
        {
            insertSupportedTechnique(technique);
            continue;
        }
        String line = "Material " + name.toString() + " Technique " + StringConverter::toString(unsigned(i));
        if (!technique->getName().isEmpty())
            line += "(" + technique->getName().toString() + ")";
        logDefault(line + " is not supported. " + why, LML_DEBUG);
        reasons += why;
    }
    compilationRequired = false;
    if (supportedTechniques.empty())
        logDefault("WARNING: material " + name.toString() +
                   " has no supportable Techniques and will be blank. Explanation: \n" + reasons);
}

void Material::_notifyNeedsRecompile()
{
    compilationRequired = true;
    if (isLoaded())
        unload();
}

void Material::loadImpl()
{
    if (compilationRequired)
        compile();
    for (Technique* technique : supportedTechniques)
        technique->_load();
}

void Material::unloadImpl()
{
    for (Technique* technique : supportedTechniques)
        technique->_unload();
}

void Material::touch()
{
    if (compilationRequired)
        compile();
    load(false);
}

bool Material::isTransparent() const
{
    for (const Technique* technique : techniques)
        if (technique->getNumPasses() > 0 && technique->getPass(0)->isTransparent())
            return true;
    return false;
}

bool Material::applyTextureAliases(const std::map<TVelaName, TVelaName>& aliases, bool apply)
{
    bool any = false;
    for (Technique* technique : techniques)
        any = technique->applyTextureAliases(aliases, apply) || any;
    return any;
}

// Level of detail.

void Material::setLodLevels(const LodDistanceList& distances)
{
    lodDistances.assign(1, 0.0f);
    for (float d : distances)
        lodDistances.push_back(d * d);
}

int Material::getLodIndexSquaredDepth(float squaredDepth) const
{
    int i = 0;
    for (float d : lodDistances)
    {
        if (d > squaredDepth)
            return i - 1;
        ++i;
    }
    return int(lodDistances.size()) - 1;
}

// Bulk setters.

void Material::setAmbient(float r, float g, float b)
{
    forEachTechnique([&](Technique* t) { t->setAmbient(r, g, b); });
}
void Material::setDiffuse(float r, float g, float b, float a)
{
    forEachTechnique([&](Technique* t) { t->setDiffuse(r, g, b, a); });
}
void Material::setSpecular(float r, float g, float b, float a)
{
    forEachTechnique([&](Technique* t) { t->setSpecular(r, g, b, a); });
}
void Material::setSelfIllumination(float r, float g, float b)
{
    forEachTechnique([&](Technique* t) { t->setSelfIllumination(r, g, b); });
}
void Material::setShininess(float value)
{
    forEachTechnique([&](Technique* t) { t->setShininess(value); });
}
void Material::setPointSize(float size)
{
    forEachTechnique([&](Technique* t) { t->setPointSize(size); });
}
void Material::setSceneBlending(SceneBlendType type)
{
    forEachTechnique([&](Technique* t) { t->setSceneBlending(type); });
}
void Material::setSceneBlending(SceneBlendFactor source, SceneBlendFactor dest)
{
    forEachTechnique([&](Technique* t) { t->setSceneBlending(source, dest); });
}
void Material::setDepthCheckEnabled(bool on)
{
    forEachTechnique([&](Technique* t) { t->setDepthCheckEnabled(on); });
}
void Material::setDepthWriteEnabled(bool on)
{
    forEachTechnique([&](Technique* t) { t->setDepthWriteEnabled(on); });
}
void Material::setDepthFunction(CompareFunction f)
{
    forEachTechnique([&](Technique* t) { t->setDepthFunction(f); });
}
void Material::setDepthBias(float constantBias, float slopeScaleBias)
{
    forEachTechnique([&](Technique* t) { t->setDepthBias(constantBias, slopeScaleBias); });
}
void Material::setColourWriteEnabled(bool on)
{
    forEachTechnique([&](Technique* t) { t->setColourWriteEnabled(on); });
}
void Material::setColourWriteEnabled(bool r, bool g, bool b, bool a)
{
    forEachTechnique([&](Technique* t) { t->setColourWriteEnabled(r, g, b, a); });
}
void Material::setCullingMode(CullingMode mode)
{
    forEachTechnique([&](Technique* t) { t->setCullingMode(mode); });
}
void Material::setManualCullingMode(ManualCullingMode mode)
{
    forEachTechnique([&](Technique* t) { t->setManualCullingMode(mode); });
}
void Material::setLightingEnabled(bool on)
{
    forEachTechnique([&](Technique* t) { t->setLightingEnabled(on); });
}
void Material::setShadingMode(ShadeOptions mode)
{
    forEachTechnique([&](Technique* t) { t->setShadingMode(mode); });
}
void Material::setFog(float expDensity, float linearStart, float linearEnd)
{
    forEachTechnique([&](Technique* t) { t->setFog(expDensity, linearStart, linearEnd); });
}
void Material::setTextureFiltering(TextureFilterOptions type)
{
    forEachTechnique([&](Technique* t) { t->setTextureFiltering(type); });
}
void Material::setTextureAnisotropy(unsigned maxAniso)
{
    forEachTechnique([&](Technique* t) { t->setTextureAnisotropy(maxAniso); });
}

void Material::collectTextureNames(std::set<TVelaName>& names) const
{
    for (const Technique* technique : techniques)
        for (const Pass* pass : technique->getPasses())
            for (const TextureUnitState* unit : pass->getTextureUnitStates())
                for (unsigned f = 0; f < unit->getNumFrames(); ++f)
                    names.insert(unit->getFrameTextureName(f));
}

// Object stream record.

bool Material::save(Stream& stream)
{
    if (!Resource::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.writeBool(receiveShadow);
    s.writeBool(tranReceiveShadow);
    s.writeUInt32(uint32_t(lodDistances.size()));
    for (float d : lodDistances)
        s.writeReal(d);
    s.writeUInt32(uint32_t(techniques.size()));
    for (Technique* technique : techniques)
        s.writeUInt32(stream.getObjectId(technique));
    return true;
}

bool Material::load(Stream& stream, Linker* linker)
{
    if (!VelaObject::load(stream, linker))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    receiveShadow = s.readBool();
    tranReceiveShadow = s.readBool();
    const uint32_t lods = s.readUInt32();
    if (size_t(lods) > s.getBytesLeft() / sizeof(float))
        return false;
    lodDistances.resize(lods);
    for (float& d : lodDistances)
        d = s.readReal();
    const uint32_t count = s.readUInt32();
    if (size_t(count) > s.getBytesLeft() / sizeof(uint32_t))
        return false;
    linker->references.push_back(count);
    for (uint32_t i = 0; i < count; ++i)
        linker->references.push_back(s.readUInt32());
    return true;
}

bool Material::addToStream(Stream& stream, uint8_t flag)
{
    if (!Resource::addToStream(stream, flag))
        return false;
    for (Technique* technique : techniques)
        technique->addToStream(stream, 0);
    return true;
}

bool Material::linkReferences(Stream& stream, Linker* linker)
{
    if (!linker || linker->references.empty())
        return true;
    const std::vector<uint32_t>& refs = linker->references;
    const size_t count = std::min<size_t>(refs[0], refs.size() - 1);
    removeAllTechniques();
    bool ok = refs[0] == count;
    for (size_t i = 0; i < count && ok; ++i)
    {
        Linker* found = stream.findLinker(refs[1 + i]);
        Technique* technique = found ? classCast<Technique>(found->object) : nullptr;
        if (!technique || (technique->getParent() && technique->getParent() != this) ||
            std::find(techniques.begin(), techniques.end(), technique) != techniques.end())
        {
            ok = false;
            break;
        }
        techniques.push_back(technique);
        technique->_notifyParent(this);
    }
    compilationRequired = true;
    return ok;
}

} // namespace Vela
