#include "vela/Technique.h"

#include "vela/Material.h"
#include "vela/MaterialManager.h"
#include "vela/RenderSystem.h"
#include "vela/Root.h"
#include "vela/Stream.h"
#include "vela/StringConverter.h"

#include <algorithm>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Technique, "Technique", VelaObject);

namespace
{

const uint32_t kTechniqueChunk = StreamSerialiser::makeIdentifier("Tech");

const RenderSystemCapabilities* activeCapabilities()
{
    Root* root = Root::getSingletonPtr();
    RenderSystem* rs = root ? root->getRenderSystem() : nullptr;
    return rs ? rs->getCapabilities() : nullptr;
}

const ColourValue kBlack(0, 0, 0, 1);

} // namespace

Technique::Technique(Material* parent) : parent(parent) {}

Technique::Technique(Material* parent, const Technique& other) : parent(parent)
{
    *this = other;
}

Technique& Technique::operator=(const Technique& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    supported = other.supported;
    lodIndex = other.lodIndex;
    schemeIndex = other.schemeIndex;
    removeAllPasses();
    for (const Pass* pass : other.passes)
        passes.push_back(new Pass(this, pass->getIndex(), *pass));
    clearIlluminationPasses();
    illuminationState = 0;
    return *this;
}

Technique::~Technique()
{
    removeAllPasses();
    clearIlluminationPasses();
}

void Technique::setName(const TVelaName& newName)
{
    VelaObject::setName(newName);
    if (newName == TVelaName("DS"))
        dsFlag = true;
}

// Passes.

Pass* Technique::createPass()
{
    Pass* pass = new Pass(this, uint16_t(passes.size()));
    passes.push_back(pass);
    return pass;
}

Pass* Technique::getPass(const TVelaName& passName) const
{
    for (Pass* pass : passes)
        if (pass->getName() == passName)
            return pass;
    return nullptr;
}

void Technique::renumber(size_t first, size_t last)
{
    for (size_t i = first; i < last && i < passes.size(); ++i)
        passes[i]->setIndex(uint16_t(i));
}

void Technique::removePass(uint16_t index)
{
    if (index >= passes.size())
        return;
    passes[index]->queueForDeletion();
    passes.erase(passes.begin() + index);
    renumber(index, passes.size());
}

void Technique::removeAllPasses()
{
    for (Pass* pass : passes)
        if (pass)
            pass->queueForDeletion();
    passes.clear();
}

bool Technique::movePassToFront(uint16_t index)
{
    if (index == 0)
        return true;
    if (index >= passes.size())
        return false;
    Pass* moved = passes[index];
    passes.erase(passes.begin() + index);
    passes.insert(passes.begin(), moved);
    renumber(0, size_t(index) + 1);
    return true;
}

// Queries.

bool Technique::isTransparent() const
{
    return !passes.empty() && passes[0]->isTransparent();
}

bool Technique::isDepthCheckEnabled() const
{
    return !passes.empty() && passes[0]->getDepthCheckEnabled();
}

bool Technique::isDepthWriteEnabled() const
{
    return !passes.empty() && passes[0]->getDepthWriteEnabled();
}

bool Technique::isColourWriteDisabled() const
{
    return passes.empty() || !passes[0]->getColourWriteEnabled();
}

bool Technique::isLoaded() const
{
    return parent && parent->isLoaded() && supported;
}

const TVelaName& Technique::getSchemeName() const
{
    static const TVelaName defaultScheme("Default");
    MaterialManager* materials = MaterialManager::getSingletonPtr();
    return materials ? materials->getSchemeName(schemeIndex) : defaultScheme;
}

void Technique::setSchemeName(const TVelaName& schemeName)
{
    if (MaterialManager* materials = MaterialManager::getSingletonPtr())
        schemeIndex = materials->getSchemeIndex(schemeName);
    _notifyNeedsRecompile();
}

void Technique::setLodIndex(uint16_t lod)
{
    lodIndex = lod;
    _notifyNeedsRecompile();
}

void Technique::_notifyNeedsRecompile()
{
    if (illuminationState != -1 && parent)
        parent->_notifyNeedsRecompile();
}

// Bulk setters.

void Technique::setAmbient(float r, float g, float b)
{
    forEachPass([&](Pass* p) { p->setAmbient(r, g, b); });
}
void Technique::setDiffuse(float r, float g, float b, float a)
{
    forEachPass([&](Pass* p) { p->setDiffuse(r, g, b, a); });
}
void Technique::setSpecular(float r, float g, float b, float a)
{
    forEachPass([&](Pass* p) { p->setSpecular(r, g, b, a); });
}
void Technique::setSelfIllumination(float r, float g, float b)
{
    forEachPass([&](Pass* p) { p->setSelfIllumination(r, g, b); });
}
void Technique::setShininess(float value)
{
    forEachPass([&](Pass* p) { p->setShininess(value); });
}
void Technique::setPointSize(float size)
{
    forEachPass([&](Pass* p) { p->setPointSize(size); });
}
void Technique::setSceneBlending(SceneBlendType type)
{
    forEachPass([&](Pass* p) { p->setSceneBlending(type); });
}
void Technique::setSceneBlending(SceneBlendFactor source, SceneBlendFactor dest)
{
    forEachPass([&](Pass* p) { p->setSceneBlending(source, dest); });
}
void Technique::setDepthCheckEnabled(bool on)
{
    forEachPass([&](Pass* p) { p->setDepthCheckEnabled(on); });
}
void Technique::setDepthWriteEnabled(bool on)
{
    forEachPass([&](Pass* p) { p->setDepthWriteEnabled(on); });
}
void Technique::setDepthFunction(CompareFunction f)
{
    forEachPass([&](Pass* p) { p->setDepthFunction(f); });
}
void Technique::setDepthBias(float constantBias, float slopeScaleBias)
{
    forEachPass([&](Pass* p) { p->setDepthBias(constantBias, slopeScaleBias); });
}
void Technique::setColourWriteEnabled(bool on)
{
    forEachPass([&](Pass* p) { p->setColourWriteEnabled(on); });
}
void Technique::setColourWriteEnabled(bool r, bool g, bool b, bool a)
{
    forEachPass([&](Pass* p) { p->setColourWriteEnabled(r, g, b, a); });
}
void Technique::setCullingMode(CullingMode mode)
{
    forEachPass([&](Pass* p) { p->setCullingMode(mode); });
}
void Technique::setManualCullingMode(ManualCullingMode mode)
{
    forEachPass([&](Pass* p) { p->setManualCullingMode(mode); });
}
void Technique::setLightingEnabled(bool on)
{
    forEachPass([&](Pass* p) { p->setLightingEnabled(on); });
}
void Technique::setShadingMode(ShadeOptions mode)
{
    forEachPass([&](Pass* p) { p->setShadingMode(mode); });
}
void Technique::setFog(float expDensity, float linearStart, float linearEnd)
{
    forEachPass([&](Pass* p) { p->setFog(true, FOG_NONE, ColourValue::White, expDensity, linearStart, linearEnd); });
}
void Technique::setTextureFiltering(TextureFilterOptions type)
{
    forEachPass([&](Pass* p) { p->setTextureFiltering(type); });
}
void Technique::setTextureAnisotropy(unsigned maxAniso)
{
    forEachPass([&](Pass* p) { p->setTextureAnisotropy(maxAniso); });
}

bool Technique::applyTextureAliases(const std::map<TVelaName, TVelaName>& aliases, bool apply)
{
    bool any = false;
    for (Pass* pass : passes)
        for (TextureUnitState* unit : pass->getTextureUnitStates())
            any = unit->applyTextureAliases(aliases, apply) || any;
    return any;
}

// Support test.

String Technique::_compile()
{
    supported = false;
    String reasons;
    const RenderSystemCapabilities* caps = activeCapabilities();
    const size_t units = caps ? caps->getNumTextureUnits() : SIZE_MAX;
    for (size_t i = 0; i < passes.size(); ++i)
    {
        Pass* pass = passes[i];
        pass->setIndex(uint16_t(i));
        const String prefix = "Pass " + StringConverter::toString(unsigned(i));
        if (pass->getNumTextureUnitStates() > units && (pass->hasVertexProgram() || pass->hasFragmentProgram()))
            return reasons + prefix +
                   ": Too many texture units for the current hardware and cannot split programmable passes.\n";
        if (pass->hasVertexProgram() && !pass->getVertexProgram()->isSupported())
            return reasons + prefix + ": Vertex program " + pass->getVertexProgram()->getName().toString() +
                   " cannot be used - " +
                   (pass->getVertexProgram()->hasCompileError() ? "compile error." : "not supported.") + "\n";
        if (pass->hasFragmentProgram())
        {
            if (!pass->getFragmentProgram()->isSupported())
                return reasons + prefix + ": Fragment program " + pass->getFragmentProgram()->getName().toString() +
                       " cannot be used - " +
                       (pass->getFragmentProgram()->hasCompileError() ? "compile error." : "not supported.") + "\n";
            continue;
        }
        if (caps)
        {
            for (uint16_t t = 0; t < pass->getNumTextureUnitStates(); ++t)
            {
                const TextureUnitState* unit = pass->getTextureUnitState(t);
                const char* reason = nullptr;
                if (unit->getTextureType() == TEX_TYPE_CUBE_MAP && !caps->hasCapability(RSC_CUBEMAPPING))
                    reason = ": Cube maps not supported by current environment.";
                else if (unit->getTextureType() == TEX_TYPE_3D && !caps->hasCapability(RSC_TEXTURE_3D))
                    reason = ": Volume textures not supported by current environment.";
                else if (unit->getColourBlendMode().operation == LBX_DOTPRODUCT && !caps->hasCapability(RSC_DOT3))
                    reason = ": DOT3 blending not supported by current environment.";
                if (reason)
                    return reasons + prefix + " Tex " + StringConverter::toString(unsigned(t)) + reason + "\n";
            }
        }
        // Split until the pass fits; the new passes follow it and may be split again.
        while (pass->getNumTextureUnitStates() > units)
        {
            Pass* added = pass->_split(uint16_t(units));
            passes.pop_back();
            passes.insert(passes.begin() + ptrdiff_t(i) + 1, added);
            ++i;
            added->setIndex(uint16_t(i));
            pass = added;
        }
    }
    supported = true;
    clearIlluminationPasses();
    illuminationState = 0;
    return String();
}

// Illumination passes.

const Technique::IlluminationPassList& Technique::getIlluminationPasses()
{
    if (illuminationState != 1)
    {
        illuminationState = -1;
        compileIlluminationPasses();
        illuminationState = 1;
    }
    return illuminationPasses;
}

void Technique::clearIlluminationPasses()
{
    for (IlluminationPass* record : illuminationPasses)
    {
        if (record->destroyOnShutdown)
            record->pass->queueForDeletion();
        delete record;
    }
    illuminationPasses.clear();
}

namespace
{

// A copy's texture units pass the colour through unchanged, or go; a fragment program goes.
void stripForLighting(Pass* copy)
{
    if (copy->getAlphaRejectFunction() != CMPF_ALWAYS_PASS)
    {
        for (TextureUnitState* unit : copy->getTextureUnitStates())
            unit->setColourOperationEx(LBX_SOURCE1, LBS_CURRENT, LBS_CURRENT, ColourValue::White, ColourValue::White,
                                       0.0f);
    }
    else
        copy->removeAllTextureUnitStates();
    if (copy->hasFragmentProgram())
        copy->setFragmentProgram(TVelaName());
}

} // namespace

void Technique::compileIlluminationPasses()
{
    clearIlluminationPasses();
    auto record = [this](IlluminationStage stage, Pass* pass, bool owned, Pass* source)
    {
        if (owned)
        {
            pass->getHash();
        }
        illuminationPasses.push_back(new IlluminationPass{stage, pass, owned, source});
    };
    auto derive = [this](Pass* source) { return new Pass(this, source->getIndex(), *source); };
    IlluminationStage stage = IS_AMBIENT;
    bool haveAmbient = false;
    size_t i = 0;
    while (i < passes.size())
    {
        Pass* p = passes[i];
        switch (stage)
        {
        case IS_AMBIENT:
            if (p->isAmbientOnly())
            {
                record(IS_AMBIENT, p, false, p);
                haveAmbient = true;
                ++i;
                break;
            }
            if (p->getAmbient() != kBlack || p->getSelfIllumination() != kBlack ||
                p->getAlphaRejectFunction() != CMPF_ALWAYS_PASS)
            {
                Pass* c = derive(p);
                stripForLighting(c);
                c->setDiffuse(0, 0, 0, c->getDiffuse().a);
                c->setSpecular(kBlack);
                record(IS_AMBIENT, c, true, p);
                haveAmbient = true;
            }
            else if (!haveAmbient)
            {
                Pass* f = new Pass(this, p->getIndex());
                f->setAmbient(kBlack);
                f->setDiffuse(kBlack);
                record(IS_AMBIENT, f, true, p);
                haveAmbient = true;
            }
            stage = IS_PER_LIGHT;
            break;
        case IS_PER_LIGHT:
            if (p->getIteratePerLight())
            {
                record(IS_PER_LIGHT, p, false, p);
                ++i;
                break;
            }
            if (p->getLightingEnabled() && (p->getDiffuse() != kBlack || p->getSpecular() != kBlack))
            {
                Pass* c = derive(p);
                stripForLighting(c);
                c->setAmbient(kBlack);
                c->setSelfIllumination(kBlack);
                c->setSceneBlending(SBF_ONE, SBF_ONE);
                record(IS_PER_LIGHT, c, true, p);
            }
            stage = IS_DECAL;
            break;
        case IS_DECAL:
            if (p->getNumTextureUnitStates() > 0)
            {
                if (p->getLightingEnabled())
                {
                    Pass* c = derive(p);
                    c->setAmbient(kBlack);
                    c->setSpecular(kBlack);
                    c->setSelfIllumination(kBlack);
                    c->setDiffuse(0, 0, 0, c->getDiffuse().a);
                    c->setLightingEnabled(false);
                    c->setSceneBlending(SBF_DEST_COLOUR, SBF_ZERO);
                    record(IS_DECAL, c, true, p);
                }
                else
                    record(IS_DECAL, p, false, p);
            }
            ++i;
            break;
        }
    }
}

void Technique::_load()
{
    for (Pass* pass : passes)
        pass->_load();
    for (IlluminationPass* record : illuminationPasses)
        if (record->pass != record->originalPass)
            record->pass->_load();
}

void Technique::_unload()
{
    for (Pass* pass : passes)
        pass->_unload();
}

// Object stream record.

bool Technique::save(Stream& stream)
{
    if (!VelaObject::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.writeChunkBegin(kTechniqueChunk, 1);
    s.writeName(getSchemeName());
    s.writeUInt32(uint32_t(passes.size()));
    for (Pass* pass : passes)
        s.writeUInt32(stream.getObjectId(pass));
    s.writeChunkEnd(kTechniqueChunk);
    return true;
}

bool Technique::load(Stream& stream, Linker* linker)
{
    if (!VelaObject::load(stream, linker))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    if (s.peekNextChunkID() == kTechniqueChunk)
    {
        s.readChunkBegin();
        setSchemeName(s.readName());
    }
    const uint32_t count = s.readUInt32();
    if (size_t(count) > s.getBytesLeft() / sizeof(uint32_t))
        return false;
    linker->references.push_back(count);
    for (uint32_t i = 0; i < count; ++i)
        linker->references.push_back(s.readUInt32());
    if (s.getCurrentChunkID() == kTechniqueChunk)
        s.readChunkEnd(kTechniqueChunk);
    return true;
}

bool Technique::addToStream(Stream& stream, uint8_t flag)
{
    if (!VelaObject::addToStream(stream, flag))
        return false;
    for (Pass* pass : passes)
        pass->addToStream(stream, 0);
    return true;
}

bool Technique::linkReferences(Stream& stream, Linker* linker)
{
    if (!linker || linker->references.empty())
        return true;
    const std::vector<uint32_t>& refs = linker->references;
    const size_t count = std::min<size_t>(refs[0], refs.size() - 1);
    removeAllPasses();
    bool ok = refs[0] == count;
    for (size_t i = 0; i < count && ok; ++i)
    {
        Linker* found = stream.findLinker(refs[1 + i]);
        Pass* pass = found ? classCast<Pass>(found->object) : nullptr;
        if (!pass || (pass->getParent() && pass->getParent() != this) ||
            std::find(passes.begin(), passes.end(), pass) != passes.end())
        {
            ok = false;
            break;
        }
        passes.push_back(pass);
        pass->_notifyParent(this);
        pass->setIndex(uint16_t(i));
    }
    return ok;
}

VelaObject* TechniqueFactory::createObject(const TVelaName&)
{
    return new Technique(nullptr);
}

} // namespace Vela
