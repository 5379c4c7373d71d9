#include "vela/Material.h"

#include "vela/MaterialManager.h"

#include <algorithm>
#include <memory>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Material, "Material", Resource);

namespace
{
std::map<TVelaName, std::unique_ptr<GpuProgram>>& programs()
{
    static std::map<TVelaName, std::unique_ptr<GpuProgram>> registry;
    return registry;
}

uint32_t hashText(const String& text, uint32_t h)
{
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}
} // namespace

GpuProgram* GpuProgram::get(const TVelaName& programName)
{
    auto& registry = programs();
    auto it = registry.find(programName);
    if (it == registry.end())
        it = registry.emplace(programName, std::make_unique<GpuProgram>(programName)).first;
    return it->second.get();
}

void GpuProgram::removeAll()
{
    programs().clear();
}

TextureUnitState::TextureUnitState(Pass* p, const TextureUnitState& other) : TextureUnitState(other)
{
    parent = p;
}

void TextureUnitState::setTextureName(const TVelaName& n, int)
{
    textureName = n;
    if (parent)
        parent->_dirtyHash();
}

Pass::Pass(Technique* p, uint16_t i) : parent(p), index(i) {}

Pass::Pass(Technique* p, uint16_t i, const Pass& o)
    : ambient(o.ambient), diffuse(o.diffuse), specular(o.specular), emissive(o.emissive), shininess(o.shininess),
      tracking(o.tracking), lightingEnabled(o.lightingEnabled), maxSimultaneousLights(o.maxSimultaneousLights),
      startLight(o.startLight), iteratePerLight(o.iteratePerLight), lightsPerIteration(o.lightsPerIteration),
      runOnlyForOneLightType(o.runOnlyForOneLightType), onlyLightType(o.onlyLightType),
      sourceBlendFactor(o.sourceBlendFactor), destBlendFactor(o.destBlendFactor), depthCheck(o.depthCheck),
      depthWrite(o.depthWrite), depthFunc(o.depthFunc), depthBiasConstant(o.depthBiasConstant),
      depthBiasSlopeScale(o.depthBiasSlopeScale), alphaRejectFunc(o.alphaRejectFunc), alphaRejectVal(o.alphaRejectVal),
      cullMode(o.cullMode), manualCullMode(o.manualCullMode), shadeOptions(o.shadeOptions), polygonMode(o.polygonMode),
      fogOverride(o.fogOverride), fogMode(o.fogMode), fogColour(o.fogColour), fogStart(o.fogStart), fogEnd(o.fogEnd),
      fogDensity(o.fogDensity), passIterationCount(o.passIterationCount), illuminationStage(o.illuminationStage),
      parent(p), index(i), name(o.name), vertexProgram(o.vertexProgram), fragmentProgram(o.fragmentProgram)
{
    std::copy(o.colourWrite, o.colourWrite + 4, colourWrite);
    for (const TextureUnitState* unit : o.textureUnits)
        textureUnits.push_back(new TextureUnitState(this, *unit));
}

Pass::~Pass()
{
    removeAllTextureUnitStates();
}

void Pass::_notifyIndex(uint16_t i)
{
    if (index != i)
    {
        index = i;
        hashDirty = true;
    }
}

uint32_t Pass::getHash() const
{
    if (hashDirty)
    {
        // The pass index in the top four bits, then the textures: passes showing the same textures group.
        uint32_t h = 2166136261u;
        for (size_t i = 0; i < textureUnits.size() && i < 2; ++i)
            h = hashText(textureUnits[i]->getTextureName().toString(), h);
        hash = (uint32_t(index) << 28) | (h & 0x0FFFFFFF);
        hashDirty = false;
    }
    return hash;
}

void Pass::processPendingPassUpdates()
{
    // Hashes are recomputed when read and passes are deleted at once: nothing is ever pending here.
}

void Pass::setSceneBlending(SceneBlendFactor source, SceneBlendFactor dest)
{
    sourceBlendFactor = source;
    destBlendFactor = dest;
}

bool Pass::isTransparent() const
{
    return destBlendFactor != SBF_ZERO || sourceBlendFactor == SBF_DEST_COLOUR ||
           sourceBlendFactor == SBF_ONE_MINUS_DEST_COLOUR || sourceBlendFactor == SBF_DEST_ALPHA ||
           sourceBlendFactor == SBF_ONE_MINUS_DEST_ALPHA;
}

void Pass::setVertexProgram(const TVelaName& programName, bool)
{
    vertexProgram = programName.isEmpty() ? nullptr : GpuProgram::get(programName);
}

void Pass::setFragmentProgram(const TVelaName& programName, bool)
{
    fragmentProgram = programName.isEmpty() ? nullptr : GpuProgram::get(programName);
}

TextureUnitState* Pass::createTextureUnitState()
{
    textureUnits.push_back(new TextureUnitState(this));
    hashDirty = true;
    return textureUnits.back();
}

void Pass::removeTextureUnitState(uint16_t i)
{
    if (i >= textureUnits.size())
        return;
    delete textureUnits[i];
    textureUnits.erase(textureUnits.begin() + i);
    hashDirty = true;
}

void Pass::removeAllTextureUnitStates()
{
    for (TextureUnitState* unit : textureUnits)
        delete unit;
    textureUnits.clear();
    hashDirty = true;
}

bool Pass::applyTextureAliases(const std::map<TVelaName, TVelaName>& aliases, bool apply)
{
    bool changed = false;
    for (TextureUnitState* unit : textureUnits)
    {
        auto it = aliases.find(unit->getTextureNameAlias());
        if (unit->getTextureNameAlias().isEmpty() || it == aliases.end() || it->second == unit->getTextureName())
            continue;
        changed = true;
        if (apply)
            unit->setTextureName(it->second);
    }
    return changed;
}

Technique::Technique(Material* p, const Technique& o)
    : parent(p), name(o.name), dsFlag(o.dsFlag), lodIndex(o.lodIndex), schemeIndex(o.schemeIndex)
{
    for (const Pass* pass : o.passes)
        passes.push_back(new Pass(this, uint16_t(passes.size()), *pass));
}

Technique::~Technique()
{
    removeAllPasses();
}

Pass* Technique::createPass()
{
    passes.push_back(new Pass(this, uint16_t(passes.size())));
    return passes.back();
}

Pass* Technique::getPass(const TVelaName& passName) const
{
    for (Pass* pass : passes)
        if (pass->getName() == passName)
            return pass;
    return nullptr;
}

void Technique::removePass(uint16_t index)
{
    if (index >= passes.size())
        return;
    delete passes[index];
    passes.erase(passes.begin() + index);
    for (size_t i = 0; i < passes.size(); ++i)
        passes[i]->_notifyIndex(uint16_t(i));
}

void Technique::removeAllPasses()
{
    for (Pass* pass : passes)
        delete pass;
    passes.clear();
}

void Technique::movePassToFront(uint16_t index)
{
    if (index >= passes.size() || index == 0)
        return;
    Pass* pass = passes[index];
    passes.erase(passes.begin() + index);
    passes.insert(passes.begin(), pass);
    for (size_t i = 0; i < passes.size(); ++i)
        passes[i]->_notifyIndex(uint16_t(i));
}

void Technique::setName(const TVelaName& n)
{
    name = n;
    if (n == TVelaName("DS"))
        dsFlag = true;
}

Material::Material(ResourceManager* creator, const TVelaName& materialName, ResourceHandle handle,
                   bool isManualMaterial, ManualResourceLoader* manualLoader)
    : Resource(creator, materialName, handle, isManualMaterial, manualLoader)
{
}

Material::~Material()
{
    removeAllTechniques();
}

Technique* Material::createTechnique()
{
    techniques.push_back(new Technique(this));
    return techniques.back();
}

Technique* Material::getTechnique(const TVelaName& techniqueName) const
{
    for (Technique* t : techniques)
        if (t->getName() == techniqueName)
            return t;
    return nullptr;
}

void Material::removeTechnique(uint16_t index)
{
    if (index >= techniques.size())
        return;
    delete techniques[index];
    techniques.erase(techniques.begin() + index);
}

void Material::removeAllTechniques()
{
    for (Technique* t : techniques)
        delete t;
    techniques.clear();
}

Technique* Material::getBestTechnique(uint16_t lodIndex, const Renderable*) const
{
    if (techniques.empty())
        return nullptr;
    MaterialManager* manager = MaterialManager::getSingletonPtr();
    const uint16_t scheme = manager ? manager->getActiveSchemeIndex() : 0;
    Technique* sameLevel = nullptr;
    for (Technique* t : techniques)
    {
        if (t->getLodIndex() != lodIndex)
            continue;
        if (t->getSchemeIndex() == scheme)
            return t;
        if (!sameLevel && t->getSchemeIndex() == 0)
            sameLevel = t;
    }
    return sameLevel ? sameLevel : techniques.front();
}

void Material::setLodLevels(const std::vector<Real>& distances)
{
    lodDistances.assign(1, 0.0f);
    for (Real d : distances)
        lodDistances.push_back(d);
}

uint16_t Material::getLodIndexSquaredDepth(Real squaredDepth) const
{
    for (size_t i = 0; i < lodDistances.size(); ++i)
        if (lodDistances[i] > squaredDepth)
            return uint16_t(i - 1);
    return uint16_t(lodDistances.size() - 1);
}

void Material::setDepthWriteEnabled(bool on)
{
    for (Technique* t : techniques)
        for (Pass* p : t->getPasses())
            p->setDepthWriteEnabled(on);
}

void Material::copyDetailsTo(Material* target) const
{
    target->removeAllTechniques();
    for (const Technique* t : techniques)
        target->techniques.push_back(new Technique(target, *t));
    target->lodDistances = lodDistances;
    target->receiveShadows = receiveShadows;
    target->transparencyCastsShadows = transparencyCastsShadows;
}

SharedPtr<Material> Material::clone(const TVelaName& newName) const
{
    MaterialPtr copy = MaterialManager::getSingleton().createMaterial(newName);
    copyDetailsTo(copy.get());
    return copy;
}

bool Material::applyTextureAliases(const std::map<TVelaName, TVelaName>& aliases, bool apply)
{
    bool changed = false;
    for (Technique* t : techniques)
        for (Pass* p : t->getPasses())
            changed = p->applyTextureAliases(aliases, apply) || changed;
    return changed;
}

} // namespace Vela
