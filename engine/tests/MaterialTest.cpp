#include "MaterialWorld.h"

#include "vela/Exception.h"
#include "vela/Stream.h"
#include "vela/TextureEffect.h"
#include "vela/TextureUnitState.h"

#include <gtest/gtest.h>

using namespace Vela;

namespace
{

MaterialPtr makeMaterial(MaterialWorld& world, const char* name)
{
    MaterialPtr m = staticPointerCast<Material>(world.materials().create(TVelaName(name)));
    m->removeAllTechniques();
    return m;
}

Technique* addTechnique(Material& m, const char* scheme, uint16_t lod)
{
    Technique* t = m.createTechnique();
    t->setSchemeName(TVelaName(scheme));
    t->setLodIndex(lod);
    t->createPass();
    return t;
}

struct SchemeListener : MaterialManager::Listener
{
    Technique* answer = nullptr;
    int asked = 0;
    Technique* techniqueForMissingScheme(uint16_t, const TVelaName&, Material*, uint16_t, const Renderable*) override
    {
        ++asked;
        return answer;
    }
};

} // namespace

TEST(MaterialManager, SchemesDefaultsListenersAndBuiltIns)
{
    MaterialWorld world;
    MaterialManager& manager = world.materials();
    EXPECT_EQ(manager.getSchemeIndex(TVelaName("Default")), 0);
    EXPECT_EQ(manager.getSchemeIndex(TVelaName("High")), 1);
    EXPECT_EQ(manager.getSchemeName(1).toString(), "High");
    EXPECT_EQ(manager.getSchemeName(7).toString(), "Default");
    manager.setActiveScheme(TVelaName("Low"));
    EXPECT_EQ(manager.getActiveSchemeIndex(), 2);
    manager.setActiveScheme(TVelaName("Default"));

    manager.setDefaultTextureFiltering(TFO_ANISOTROPIC);
    EXPECT_EQ(manager.getDefaultTextureFiltering(FT_MAG), FO_ANISOTROPIC);
    EXPECT_EQ(manager.getDefaultTextureFiltering(FT_MIP), FO_LINEAR);
    EXPECT_EQ(manager.getDefaultTextureFiltering(FilterType(5)), FO_ANISOTROPIC);

    SchemeListener first, second;
    Technique answer(nullptr);
    second.answer = &answer;
    EXPECT_EQ(manager.findTechniqueForMissingScheme(nullptr, 0, nullptr), nullptr);
    manager.addListener(&first);
    manager.addListener(&second);
    EXPECT_EQ(manager.findTechniqueForMissingScheme(nullptr, 0, nullptr), &answer);
    EXPECT_EQ(first.asked, 1);
    manager.removeListener(&first);
    manager.removeListener(&second);

    // New materials start from "DefaultSettings"; the built-in fallback is flat red, unlit and not culled.
    MaterialPtr fresh = staticPointerCast<Material>(manager.create(TVelaName("Fresh")));
    EXPECT_EQ(fresh->getNumTechniques(), 1);
    EXPECT_EQ(fresh->getTechnique(0)->getNumPasses(), 1);
    EXPECT_EQ(fresh->getLodDistances(), std::vector<float>{0.0f});
    Pass* red = world.material("Core/mat_not_found")->getTechnique(0)->getPass(0);
    EXPECT_FALSE(red->getLightingEnabled());
    EXPECT_EQ(red->getCullingMode(), CULL_NONE);
    const LayerBlendModeEx& blend = red->getTextureUnitState(0)->getColourBlendMode();
    EXPECT_EQ(blend.source1, LBS_MANUAL);
    EXPECT_EQ(blend.colourArg1, ColourValue(1, 0, 0, 1));
    EXPECT_FALSE(world.material("BaseWhiteNoLighting")->getTechnique(0)->getPass(0)->getLightingEnabled());
    EXPECT_TRUE(world.material("BaseWhite")->getTechnique(0)->getPass(0)->getLightingEnabled());

    // Starting again after everything was dropped gives the same built-ins, not a copy of the last defaults.
    manager.removeAll();
    manager.initialise();
    EXPECT_EQ(manager.getDefaultSettings()->getNumTechniques(), 1);
    EXPECT_EQ(world.material("BaseWhite")->getNumTechniques(), 1);

    // A manual material is corrected and the correction logged.
    world.log.collector().clear();
    Material manual(&manager, TVelaName("Hand"), 0, true, nullptr, false);
    EXPECT_FALSE(manual.isManuallyLoaded());
    EXPECT_TRUE(world.log.collector().contains("Material Hand was requested with isManual=true, but this is not "
                                               "applicable for materials; the flag has been reset to false"));
}

TEST(MaterialManager, ClonesAreRegisteredAndPrivateCopiesAreNot)
{
    MaterialWorld world;
    MaterialPtr a = makeMaterial(world, "A");
    addTechnique(*a, "Default", 0)->getPass(0)->setDiffuse(0.5f, 0.5f, 0.5f, 1);
    a->setReceiveShadows(true);
    MaterialPtr b = a->clone(TVelaName("B"));
    EXPECT_EQ(world.material("B"), b);
    EXPECT_NE(b->getHandle(), a->getHandle());
    EXPECT_TRUE(b->getReceiveShadows());
    EXPECT_EQ(b->getTechnique(0)->getPass(0)->getDiffuse().r, 0.5f);
    EXPECT_NE(b->getTechnique(0), a->getTechnique(0));

    MaterialPtr copy = world.materials().createMaterial(TVelaName("_ehclone_A"), *a);
    EXPECT_EQ(copy->getHandle(), 0u);
    EXPECT_EQ(copy->getName().toString(), "_ehclone_A");
    EXPECT_FALSE(world.material("_ehclone_A"));
    EXPECT_EQ(copy->getTechnique(0)->getPass(0)->getDiffuse().r, 0.5f);
}

TEST(Material, BestTechniqueByLevelOfDetailAndScheme)
{
    MaterialWorld world;
    MaterialPtr m = makeMaterial(world, "M");
    Technique* lod0 = addTechnique(*m, "Default", 0);
    Technique* lod0Later = addTechnique(*m, "Default", 0);
    Technique* lod2 = addTechnique(*m, "Default", 2);
    Technique* other = addTechnique(*m, "Other", 0);
    m->compile();
    EXPECT_EQ(m->getNumSupportedTechniques(), 4);
    EXPECT_EQ(m->getBestTechnique(0), lod0);
    EXPECT_NE(m->getBestTechnique(0), lod0Later);
    EXPECT_EQ(m->getBestTechnique(1), lod0);
    EXPECT_EQ(m->getBestTechnique(5), lod2);
    EXPECT_EQ(m->getNumLodLevels(TVelaName("Other")), 1);

    // An active scheme the material lacks asks the listeners, then takes the lowest scheme.
    world.materials().setActiveScheme(TVelaName("Other"));
    EXPECT_EQ(m->getBestTechnique(0), other);
    world.materials().setActiveScheme(TVelaName("Missing"));
    SchemeListener listener;
    world.materials().addListener(&listener);
    EXPECT_EQ(m->getBestTechnique(0), lod0);
    listener.answer = lod2;
    EXPECT_EQ(m->getBestTechnique(0), lod2);
    world.materials().removeListener(&listener);
    world.materials().setActiveScheme(TVelaName("Default"));

    // Changing a technique asks for compiling again.
    lod2->setLodIndex(3);
    EXPECT_TRUE(m->isCompilationRequired());
}

TEST(Material, LevelOfDetailDistancesAreStoredSquared)
{
    MaterialWorld world;
    MaterialPtr m = makeMaterial(world, "M");
    m->setLodLevels({10.0f, 20.0f});
    EXPECT_EQ(m->getLodDistances(), (std::vector<float>{0.0f, 100.0f, 400.0f}));
    struct Case
    {
        float distance;
        uint16_t index;
    };
    for (const Case& c : {Case{10.0f, 1}, Case{9.9f, 0}, Case{25.0f, 2}, Case{0.0f, 0}})
        EXPECT_EQ(m->getLodIndex(c.distance), c.index) << c.distance;
}

TEST(Material, TransparencyLooksAtEveryTechniquesFirstPass)
{
    MaterialWorld world;
    MaterialPtr m = makeMaterial(world, "M");
    addTechnique(*m, "Default", 0);
    Technique* second = addTechnique(*m, "Default", 1);
    EXPECT_FALSE(m->isTransparent());
    second->getPass(0)->setSceneBlending(SBF_SOURCE_ALPHA, SBF_ONE_MINUS_SOURCE_ALPHA);
    EXPECT_TRUE(m->isTransparent());
    second->getPass(0)->setSceneBlending(SBF_DEST_COLOUR, SBF_ZERO);
    EXPECT_TRUE(second->isTransparent());
}

TEST(Technique, SupportTestSplitsOrExplains)
{
    MaterialWorld world;
    world.caps().setNumTextureUnits(4);
    MaterialPtr m = makeMaterial(world, "M");
    Technique* t = m->createTechnique();
    Pass* p = t->createPass();
    for (int i = 0; i < 6; ++i)
        p->createTextureUnitState()->setColourOpMultipassFallback(SBF_ONE, SBF_ONE);
    EXPECT_EQ(t->_compile(), "");
    EXPECT_TRUE(t->isSupported());
    ASSERT_EQ(t->getNumPasses(), 2);
    EXPECT_EQ(t->getPass(0)->getNumTextureUnitStates(), 4);
    EXPECT_EQ(t->getPass(1)->getNumTextureUnitStates(), 2);
    EXPECT_EQ(t->getPass(1)->getIndex(), 1);
    EXPECT_EQ(t->getPass(1)->getSourceBlendFactor(), SBF_ONE);

    struct Case
    {
        const char* label;
        std::function<void(Technique&)> build;
        const char* reasons;
    };
    world.programs._pushSyntaxCode(TVelaName("vs_1_1"));
    world.programs.createProgram(TVelaName("vp"), TVelaName("vp.asm"), GPT_VERTEX_PROGRAM, TVelaName("vs_1_1"));
    world.programs.createProgram(TVelaName("old"), TVelaName("old.asm"), GPT_FRAGMENT_PROGRAM, TVelaName("ps_1_0"));
    const std::vector<Case> cases = {
        {"programmable pass with too many units",
         [](Technique& t)
         {
             Pass* p = t.createPass();
             for (int i = 0; i < 6; ++i)
                 p->createTextureUnitState();
             p->setVertexProgram(TVelaName("vp"));
         },
         "Pass 0: Too many texture units for the current hardware and cannot split programmable passes.\n"},
        {"unsupported fragment program", [](Technique& t) { t.createPass()->setFragmentProgram(TVelaName("old")); },
         "Pass 0: Fragment program old cannot be used - not supported.\n"},
        {"cube map without cube mapping",
         [&world](Technique& t)
         {
             world.caps().unsetCapability(RSC_CUBEMAPPING);
             t.createPass();
             t.createPass()
                 ->createTextureUnitState(TVelaName("sky.dds"))
                 ->setTextureName(TVelaName("sky.dds"), TEX_TYPE_CUBE_MAP);
         },
         "Pass 1 Tex 0: Cube maps not supported by current environment.\n"},
        {"dot3 without the operation",
         [&world](Technique& t)
         {
             world.caps().unsetCapability(RSC_DOT3);
             t.createPass()->createTextureUnitState()->setColourOperationEx(LBX_DOTPRODUCT);
         },
         "Pass 0 Tex 0: DOT3 blending not supported by current environment.\n"},
    };
    for (const Case& c : cases)
    {
        Technique* failing = m->createTechnique();
        c.build(*failing);
        EXPECT_EQ(failing->_compile(), c.reasons) << c.label;
        EXPECT_FALSE(failing->isSupported()) << c.label;
    }

    // A material without any supported technique says so.
    MaterialPtr blank = makeMaterial(world, "Blank");
    blank->createTechnique()->createPass()->setFragmentProgram(TVelaName("old"));
    world.log.collector().clear();
    blank->compile();
    EXPECT_EQ(blank->getNumSupportedTechniques(), 0);
    EXPECT_EQ(blank->getBestTechnique(), nullptr);
    EXPECT_TRUE(
        world.log.collector().contains("Material Blank Technique 0 is not supported. Pass 0: Fragment program"));
    EXPECT_TRUE(world.log.collector().contains("WARNING: material Blank has no supportable Techniques and will be "
                                               "blank. Explanation: \n"));
}

TEST(Technique, IlluminationPassesAndPassOrder)
{
    MaterialWorld world;
    MaterialPtr m = makeMaterial(world, "M");
    Technique* t = m->createTechnique();
    Pass* lit = t->createPass();
    lit->setAmbient(0.2f, 0.2f, 0.2f);
    lit->createTextureUnitState(TVelaName("rock.dds"));
    const Technique::IlluminationPassList& list = t->getIlluminationPasses();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->stage, IS_AMBIENT);
    EXPECT_TRUE(list[0]->destroyOnShutdown);
    EXPECT_EQ(list[0]->pass->getNumTextureUnitStates(), 0);
    EXPECT_EQ(list[1]->stage, IS_PER_LIGHT);
    EXPECT_EQ(list[1]->pass->getDestBlendFactor(), SBF_ONE);
    EXPECT_EQ(list[2]->stage, IS_DECAL);
    EXPECT_EQ(list[2]->pass->getSourceBlendFactor(), SBF_DEST_COLOUR);
    EXPECT_FALSE(list[2]->pass->getLightingEnabled());
    EXPECT_FALSE(list[2]->pass->isHashDirty());

    Technique* iterating = m->createTechnique();
    Pass* perLight = iterating->createPass();
    perLight->setAmbient(0, 0, 0);
    perLight->setIteratePerLight(true);
    const Technique::IlluminationPassList& own = iterating->getIlluminationPasses();
    ASSERT_GE(own.size(), 2u);
    EXPECT_EQ(own[1]->pass, perLight);
    EXPECT_FALSE(own[1]->destroyOnShutdown);

    Technique* order = m->createTechnique();
    Pass* a = order->createPass();
    Pass* b = order->createPass();
    Pass* c = order->createPass();
    EXPECT_TRUE(order->movePassToFront(2));
    EXPECT_EQ(order->getPasses(), (Technique::Passes{c, a, b}));
    EXPECT_EQ(c->getIndex(), 0);
    EXPECT_EQ(b->getIndex(), 2);
    EXPECT_FALSE(order->movePassToFront(3));

    order->setName(TVelaName("DS"));
    order->setName(TVelaName("Other"));
    EXPECT_TRUE(order->isDS());
    Technique copy(nullptr, *order);
    EXPECT_FALSE(copy.isDS());

    Technique empty(nullptr);
    EXPECT_FALSE(empty.isTransparent());
    EXPECT_TRUE(empty.isColourWriteDisabled());
    EXPECT_EQ(empty._compile(), "");
    EXPECT_TRUE(empty.isSupported());
}

TEST(Pass, DefaultsHashUnitsProgramsAndSplitting)
{
    MaterialWorld world;
    Technique t(nullptr);
    Pass* p = t.createPass();
    EXPECT_EQ(p->getDiffuse(), ColourValue(1, 1, 1, 1));
    EXPECT_EQ(p->getSpecular(), ColourValue(0, 0, 0, 1));
    EXPECT_EQ(p->getDepthFunction(), CMPF_LESS_EQUAL);
    EXPECT_EQ(p->getCullingMode(), CULL_CLOCKWISE);
    EXPECT_EQ(p->getMaxSimultaneousLights(), 8);
    EXPECT_TRUE(p->isHashDirty());
    const uint32_t hash = p->getHash();
    EXPECT_FALSE(p->isHashDirty());
    EXPECT_EQ(p->getHash(), hash);

    Pass* other = t.createPass();
    TextureUnitState* foreign = other->createTextureUnitState();
    EXPECT_THROW(p->addTextureUnitState(foreign), InvalidParametersException);
    EXPECT_EQ(p->getNumTextureUnitStates(), 0);
    p->createTextureUnitState(TVelaName("a.dds"));
    p->createTextureUnitState(TVelaName("b.dds"));
    TextureUnitState* third = p->createTextureUnitState();
    EXPECT_EQ(third->getName().toString(), "2");
    EXPECT_EQ((p->getHash() >> 14) & 0x3FFF, TVelaName("a.dds").getIndex() & 0x3FFF);
    EXPECT_EQ(p->_getTextureUnitWithContentTypeIndex(0), 4);
    third->setContentType(TextureUnitState::CONTENT_SHADOW);
    p->removeTextureUnitState(0);
    EXPECT_EQ(p->_getTextureUnitWithContentTypeIndex(0), 1);

    world.programs.createProgram(TVelaName("vp"), TVelaName("vp.asm"), GPT_VERTEX_PROGRAM, TVelaName("vs_2_0"));
    p->setVertexProgram(TVelaName("vp"));
    EXPECT_TRUE(p->hasVertexProgram());
    p->setVertexProgram(TVelaName());
    EXPECT_FALSE(p->hasVertexProgram());
    EXPECT_THROW(
        {
            try
            {
                p->setVertexProgram(TVelaName("ghost"));
            }
            catch (const Exception& e)
            {
                EXPECT_EQ(e.getDescription(), "Unable to locate vertex program called ghost.");
                throw;
            }
        },
        ItemIdentityException);
    try
    {
        p->getFragmentProgramParameters();
        ADD_FAILURE();
    }
    catch (const Exception& e)
    {
        EXPECT_EQ(e.getDescription(), "This pass does not have a fragment program assigned!");
    }

    Pass* six = t.createPass();
    for (int i = 0; i < 6; ++i)
        six->createTextureUnitState();
    six->getTextureUnitState(4)->setColourOpMultipassFallback(SBF_SOURCE_ALPHA, SBF_ONE_MINUS_SOURCE_ALPHA);
    EXPECT_EQ(six->_split(8), nullptr);
    Pass* rest = six->_split(4);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(six->getNumTextureUnitStates(), 4);
    EXPECT_EQ(rest->getNumTextureUnitStates(), 2);
    EXPECT_EQ(rest->getSourceBlendFactor(), SBF_SOURCE_ALPHA);
    EXPECT_EQ(rest->getTextureUnitState(0)->getColourBlendMode().operation, LBX_SOURCE1);

    six->setTextureFiltering(TFO_TRILINEAR);
    EXPECT_EQ(six->getTextureUnitState(3)->getTextureFiltering(FT_MIP), FO_LINEAR);

    // Passes given to their factory to destroy wait in the graveyard.
    PassFactory factory;
    auto* orphan = new Pass(nullptr, 0);
    const size_t before = Pass::getGraveyardSize();
    factory.destroyInstance(orphan);
    EXPECT_EQ(Pass::getGraveyardSize(), before + 1);
    Pass::processPendingPassUpdates();
    EXPECT_EQ(Pass::getGraveyardSize(), 0u);
}

TEST(TextureUnitState, DefaultsNamesFramesEffectsAndTransform)
{
    MaterialWorld world;
    Technique t(nullptr);
    Pass* p = t.createPass();
    TextureUnitState* u = p->createTextureUnitState();
    EXPECT_EQ(u->getColourBlendMode().operation, LBX_MODULATE);
    EXPECT_EQ(u->getColourBlendFallbackSrc(), SBF_DEST_COLOUR);
    EXPECT_EQ(u->getAlphaBlendMode().blendType, LBT_ALPHA);
    EXPECT_EQ(u->getAlphaBlendMode().factor, 1.0f);
    EXPECT_TRUE(u->isBlank());
    EXPECT_TRUE(u->isDefaultFiltering());
    world.materials().setDefaultTextureFiltering(FT_MAG, FO_POINT);
    EXPECT_EQ(u->getTextureFiltering(FT_MAG), FO_POINT);

    u->setTextureName(TVelaName(), TEX_TYPE_2D);
    EXPECT_EQ(u->getNumFrames(), 1u);
    EXPECT_TRUE(u->isBlank());
    u->setTextureName(TVelaName("box.dds"), TEX_TYPE_CUBE_MAP);
    EXPECT_TRUE(u->isCubic());
    EXPECT_EQ(u->getTextureType(), TEX_TYPE_CUBE_MAP);
    EXPECT_THROW(u->setCurrentFrame(1), InvalidParametersException);
    EXPECT_EQ(u->getCurrentFrame(), 0u);
    try
    {
        u->getFrameTextureName(4);
    }
    catch (const Exception& e)
    {
        EXPECT_EQ(e.getDescription(), "frameNumber paramter value exceeds number of stored frames.");
        EXPECT_EQ(e.getSource(), "TextureUnitState::getFrameTextureName");
    }

    TextureUnitState named(nullptr);
    named.setName(TVelaName("Diffuse"));
    named.setName(TVelaName("Other"));
    EXPECT_EQ(named.getTextureNameAlias().toString(), "Diffuse");

    struct ScrollCase
    {
        float u, v;
        std::vector<const ClassInfo*> classes;
    };
    for (const ScrollCase& c :
         {ScrollCase{0.5f, 0.5f, {&UVScrollEffect::sClassInfo}}, ScrollCase{0.5f, 0.0f, {&UScrollEffect::sClassInfo}},
          ScrollCase{0.0f, 0.0f, {&UVScrollEffect::sClassInfo}},
          ScrollCase{0.1f, 0.2f, {&UScrollEffect::sClassInfo, &VScrollEffect::sClassInfo}}})
    {
        u->setScrollAnimation(c.u, c.v);
        std::vector<const ClassInfo*> got;
        for (const TextureEffect* e : u->getEffects())
            got.push_back(e->getClassInfo());
        EXPECT_EQ(got, c.classes) << c.u << " " << c.v;
    }
    u->removeAllEffects();
    u->addEffect(new RotateEffect(1.0f));
    u->addEffect(new RotateEffect(2.0f));
    u->addEffect(new TransformEffect);
    u->addEffect(new TransformEffect);
    EXPECT_EQ(u->getEffects().size(), 3u);

    // Copies get effects of their own with the same values.
    TextureUnitState copy(*u, nullptr);
    ASSERT_EQ(copy.getEffects().size(), 3u);
    EXPECT_NE(copy.getEffects()[0], u->getEffects()[0]);
    EXPECT_EQ(static_cast<const RotateEffect*>(copy.getEffects()[0])->speed, 2.0f);

    u->setTextureScale(2, 2);
    const Matrix4& m = u->getTextureTransform();
    EXPECT_EQ(m[0][0], 0.5f);
    EXPECT_EQ(m[1][1], 0.5f);
    EXPECT_EQ(m[0][3], 0.25f);
    EXPECT_FALSE(u->isTextureMatrixDirty());
}

TEST(Material, BinaryStreamsKeepTheRecordsAndRefuseBrokenReferences)
{
    MaterialWorld world;
    MaterialPtr source = makeMaterial(world, "Stone");
    source->setReceiveShadows(true);
    source->setLodLevels({50.0f});
    addTechnique(*source, "High", 0);
    addTechnique(*source, "Default", 1)->createPass();

    DataStreamPtr data(new DynamicMemoryDataStream(1024));
    {
        Stream writer(data, StreamSerialiser::ENDIAN_AUTO, true);
        source->addToStream(writer, 1);
        writer.saveFlaggedObjects();
        writer.saveObjects();
    }
    data->seek(0);
    const std::string bytes = data->getAsString();
    world.materials().remove(TVelaName("Stone"));
    source.setNull();

    Vela::DataStreamPtr file = memoryStream(bytes, "stone.matbin");
    world.materials().parseScript(file);
    MaterialPtr loaded = world.material("Stone");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->getReceiveShadows());
    EXPECT_EQ(loaded->getLodDistances(), (std::vector<float>{0.0f, 2500.0f}));
    ASSERT_EQ(loaded->getNumTechniques(), 2);
    EXPECT_EQ(loaded->getTechnique(0)->getSchemeName().toString(), "High");
    EXPECT_EQ(loaded->getTechnique(1)->getNumPasses(), 2);
    EXPECT_EQ(loaded->getTechnique(1)->getPass(1)->getIndex(), 1);

    // Loading the same stream again leaves the registered material alone.
    Technique* before = loaded->getTechnique(0);
    Vela::DataStreamPtr again = memoryStream(bytes, "stone.matbin");
    world.materials().parseScript(again);
    EXPECT_EQ(world.material("Stone")->getTechnique(0), before);

    // The first technique reference made to name a pass: the whole stream is refused.
    world.materials().remove(TVelaName("Stone"));
    MaterialPtr probe = makeMaterial(world, "Probe");
    addTechnique(*probe, "Default", 0);
    DataStreamPtr bad(new DynamicMemoryDataStream(1024));
    uint32_t passId = 0;
    {
        Stream writer(bad, StreamSerialiser::ENDIAN_AUTO, true);
        probe->addToStream(writer, 1);
        passId = writer.getObjectId(probe->getTechnique(0)->getPass(0));
        const uint32_t techniqueId = writer.getObjectId(probe->getTechnique(0));
        writer.saveFlaggedObjects();
        writer.saveObjects();
        ASSERT_EQ(techniqueId, 2u);
        ASSERT_EQ(passId, 3u);
    }
    bad->seek(0);
    std::string damaged = bad->getAsString();
    // The material's record ends with the technique count and the id of its technique.
    const std::string tail = std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8);
    const size_t at = damaged.find(tail);
    ASSERT_NE(at, std::string::npos);
    damaged[at + 4] = '\x03';
    world.materials().remove(TVelaName("Probe"));
    probe.setNull();
    Vela::DataStreamPtr broken = memoryStream(damaged, "probe.matbin");
    world.materials().parseScript(broken);
    EXPECT_FALSE(world.material("Probe"));

    // A file called ".MATBIN" is a text script.
    Vela::DataStreamPtr capitals = memoryStream("material Caps\n{\n}\n", "caps.MATBIN");
    world.materials().parseScript(capitals);
    EXPECT_TRUE(world.material("Caps"));
}
