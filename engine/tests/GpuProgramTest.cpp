#include "MaterialWorld.h"

#include "vela/AutoParamDataSource.h"
#include "vela/Exception.h"
#include "vela/GpuProgramUsage.h"
#include "vela/Pass.h"
#include "vela/Stream.h"
#include "vela/Technique.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vela;

namespace
{

using GPP = GpuProgramParameters;

// A parameter set on layouts of its own, as a program gives them.
struct LowLevelSet
{
    GpuLogicalBufferStruct floats;
    GpuLogicalBufferStruct ints;
    GpuProgramParameters params;
    LowLevelSet() { params._setLogicalIndexes(&floats, &ints); }
};

std::vector<float> words(const GPP& p, size_t from, size_t count)
{
    std::vector<float> out(count);
    p._readRawConstants(from, count, out.data());
    return out;
}

} // namespace

TEST(GpuProgramParameters, LogicalRegistersGrowTheBuffer)
{
    LowLevelSet s;
    s.params.setConstant(5, Vector4(1, 2, 3, 4));
    EXPECT_EQ(s.params.getConstantList().size(), 4u);
    EXPECT_EQ(s.floats.map.at(5).physicalIndex, 0u);
    s.params.setConstant(5, 2.0f);
    EXPECT_EQ(words(s.params, 0, 4), (std::vector<float>{2, 0, 0, 0}));

    LowLevelSet matrix;
    matrix.params.setConstant(0, Matrix4::IDENTITY);
    for (size_t r = 0; r < 4; ++r)
    {
        EXPECT_EQ(matrix.floats.map.at(r).physicalIndex, 4 * r);
        EXPECT_EQ(matrix.floats.map.at(r).currentSize, 16u);
    }

    LowLevelSet small;
    EXPECT_EQ(small.params._getFloatConstantPhysicalIndex(7, 2), 0u);
    EXPECT_EQ(small.params._getFloatConstantPhysicalIndex(7, 2), 2u);
    EXPECT_TRUE(small.floats.map.empty());
    EXPECT_EQ(small.params._getFloatConstantPhysicalIndex(9, 0), size_t(-1));

    // Growing a register moves what lies behind it, automatic entries included, and records the new size.
    LowLevelSet grow;
    grow.params.setConstant(0, Vector4(1, 1, 1, 1));
    grow.params.setAutoConstant(1, GPP::ACT_FPS);
    grow.params.setConstant(1, 5.0f);
    EXPECT_EQ(grow.params._getFloatConstantPhysicalIndex(0, 8), 0u);
    EXPECT_EQ(grow.floats.map.at(1).physicalIndex, 8u);
    EXPECT_EQ(grow.params.getAutoConstantList()[0].physicalIndex, 8u);
    EXPECT_EQ(grow.floats.map.at(0).currentSize, 8u);
    EXPECT_EQ(grow.params.getConstantList()[8], 5.0f);
    EXPECT_EQ(grow.params._getFloatConstantPhysicalIndex(0, 8), 0u);
    EXPECT_EQ(grow.params.getConstantList().size(), 12u);

    // A sibling set of the same program finds the grown layout and gets room for it.
    GpuProgramParameters sibling;
    sibling._setLogicalIndexes(&grow.floats, &grow.ints);
    sibling.setConstant(1, 7.0f);
    EXPECT_EQ(sibling.getConstantList()[8], 7.0f);

    GpuProgramParameters plain;
    try
    {
        plain._getIntConstantPhysicalIndex(0, 4);
        ADD_FAILURE();
    }
    catch (const Exception& e)
    {
        EXPECT_EQ(e.getDescription(), "This is not a low-level parameter parameter object");
        EXPECT_EQ(e.getSource(), "GpuProgramParameters::_getIntConstantPhysicalIndex");
    }
}

TEST(GpuProgramParameters, NamedConstantsStayInsideTheirPlace)
{
    GpuNamedConstants named;
    GpuConstantDefinition colour{GCT_FLOAT4, 0, 4, 1};
    GpuConstantDefinition lights{GCT_FLOAT4, 4, 4, 3};
    GpuConstantDefinition scale{GCT_FLOAT1, 16, 1, 1};
    named.map.emplace(TVelaName("colour"), colour);
    named.map.emplace(TVelaName("lights"), lights);
    named.map.emplace(TVelaName("scale"), scale);
    named.floatBufferSize = 17;
    GpuProgramParameters::generateConstantDefinitionArrayEntries(named, TVelaName("lights"), lights);
    EXPECT_EQ(named.map.at(TVelaName("lights[2]")).physicalIndex, 12u);
    EXPECT_EQ(named.map.at(TVelaName("lights[1]")).arraySize, 1u);
    GpuConstantDefinition big{GCT_FLOAT4, 0, 4, 20};
    GpuProgramParameters::generateConstantDefinitionArrayEntries(named, TVelaName("big"), big);
    EXPECT_TRUE(named.map.count(TVelaName("big[0]")));
    EXPECT_FALSE(named.map.count(TVelaName("big[1]")));

    GpuProgramParameters p;
    p._setNamedConstants(&named);
    EXPECT_EQ(p.getConstantList().size(), 17u);
    const float many[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    p.setNamedConstant(TVelaName("colour"), many, 8);
    EXPECT_EQ(words(p, 0, 5), (std::vector<float>{1, 2, 3, 4, 0}));
    p.setNamedConstant(TVelaName("scale"), Vector4(9, 9, 9, 9));
    EXPECT_EQ(p.getConstantList()[16], 9.0f);
    EXPECT_EQ(p.getConstantList().size(), 17u);
    try
    {
        p.setNamedConstant(TVelaName("missing"), 1.0f);
        ADD_FAILURE();
    }
    catch (const Exception& e)
    {
        EXPECT_EQ(e.getDescription(), "Parameter called missing does not exist. ");
    }
    p.setIgnoreMissingParams(true);
    p.setNamedConstant(TVelaName("missing"), 1.0f);

    GpuProgramParameters none;
    EXPECT_THROW(none.getConstantDefinition(TVelaName("colour")), InvalidParametersException);
}

TEST(GpuProgramParameters, SavedSetsComeBackWithoutLayoutsAndDropBadEntries)
{
    LowLevelSet s;
    s.params.setConstant(0, Vector4(1, 2, 3, 4));
    s.params.setAutoConstant(1, GPP::ACT_VIEW_MATRIX);
    s.params.setTransposeMatrices(true);
    DataStreamPtr data(new DynamicMemoryDataStream(256));
    {
        Stream writer(data, StreamSerialiser::ENDIAN_AUTO, true);
        s.params.addToStream(writer, 1);
        writer.saveFlaggedObjects();
        writer.saveObjects();
    }
    data->seek(0);
    std::string bytes = data->getAsString();

    auto load = [](const std::string& b)
    {
        DataStreamPtr in(new MemoryDataStream(b.size()));
        std::memcpy(in->getPtr(), b.data(), b.size());
        Stream reader(in, StreamSerialiser::ENDIAN_AUTO, true);
        TObjectFactory<GpuProgramParameters> factory;
        registerVelaFactory(&GpuProgramParameters::sClassInfo, &factory);
        reader.loadAll();
        auto* loaded = static_cast<GpuProgramParameters*>(reader.getFirstObject());
        unregisterVelaFactory(&GpuProgramParameters::sClassInfo);
        return std::unique_ptr<GpuProgramParameters>(loaded);
    };
    std::unique_ptr<GpuProgramParameters> copy = load(bytes);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getConstantList(), s.params.getConstantList());
    ASSERT_EQ(copy->getAutoConstantList().size(), 1u);
    EXPECT_EQ(copy->getAutoConstantList()[0].paramType, GPP::ACT_VIEW_MATRIX);
    EXPECT_TRUE(copy->getTransposeMatrices());
    EXPECT_FALSE(copy->hasLogicalIndexedParameters());

    // An entry whose code is past the table is dropped.
    const std::string entry("\x08\x00\x00\x00\x04\x00\x00\x00", 8);
    const size_t at = bytes.find(entry);
    ASSERT_NE(at, std::string::npos);
    bytes[at] = '\x77';
    std::unique_ptr<GpuProgramParameters> dropped = load(bytes);
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->getAutoConstantList().empty());
}

namespace
{

AutoParamDataSource::LightValues light(int type, const ColourValue& diffuse)
{
    AutoParamDataSource::LightValues l;
    l.type = type;
    l.diffuse = diffuse;
    l.specular = ColourValue(0.5f, 0.5f, 0.5f, 1);
    l.derivedPosition = Vector3(1, 2, 3);
    l.derivedDirection = Vector3(0, -1, 0);
    l.spotInner = 1.0f;
    l.spotOuter = 2.0f;
    l.spotFalloff = 0.5f;
    return l;
}

} // namespace

TEST(AutoConstants, EachFamilyWritesItsValueAndStaysInItsPlace)
{
    MaterialWorld world;
    AutoParamDataSource source;
    const Matrix4 worldMatrix(1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1);
    source.setWorldMatrices(&worldMatrix, 1);
    source.setViewMatrix(Matrix4(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    source.setLights({light(0, ColourValue(1, 0, 0, 1)), light(2, ColourValue(0, 1, 0, 1))});
    source.setTime(12.5f, 0.25f);
    source.setViewportSize(800, 600);
    source.setFog(FOG_LINEAR, ColourValue(0.1f, 0.2f, 0.3f, 1), 0.5f, 10, 20);
    Technique t(nullptr);
    Pass* pass = t.createPass();
    pass->setDiffuse(0.5f, 0.5f, 0.5f, 0.75f);
    pass->setAmbient(0.2f, 0.2f, 0.2f);
    source.setCurrentPass(pass);

    struct Case
    {
        const char* label;
        GPP::AutoConstantType type;
        float extra; // integer extras are given as whole numbers
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {"world matrix", GPP::ACT_WORLD_MATRIX, 0, {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1}},
        {"transposed world", GPP::ACT_TRANSPOSE_WORLD_MATRIX, 0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}},
        {"inverse world", GPP::ACT_INVERSE_WORLD_MATRIX, 0, {1, 0, 0, -5, 0, 1, 0, -6, 0, 0, 1, -7, 0, 0, 0, 1}},
        {"light diffuse of light 1", GPP::ACT_LIGHT_DIFFUSE_COLOUR, 1, {0, 1, 0, 1}},
        {"light diffuse past the list", GPP::ACT_LIGHT_DIFFUSE_COLOUR, 5, {0, 0, 0, 1}},
        // By register an array owns one register: only its first item fits.
        {"diffuse array by register", GPP::ACT_LIGHT_DIFFUSE_COLOUR_ARRAY, 3, {1, 0, 0, 1}},
        {"spotlight of a point light", GPP::ACT_SPOTLIGHT_PARAMS, 0, {1, 0, 0, 1}},
        {"spotlight", GPP::ACT_SPOTLIGHT_PARAMS, 1, {std::cos(0.5f), std::cos(1.0f), 0.5f, 1}},
        {"spotlight array of a point light", GPP::ACT_SPOTLIGHT_PARAMS_ARRAY, 1, {1, 0.99999f, 0, 0}},
        {"light position", GPP::ACT_LIGHT_POSITION, 0, {1, 2, 3, 1}},
        {"light type past the list", GPP::ACT_LIGHT_TYPE, 4, {3}},
        {"light type array by register", GPP::ACT_LIGHT_TYPE_ARRAY, 3, {0}},
        {"time", GPP::ACT_TIME, 2, {25}},
        {"time modulo", GPP::ACT_TIME_0_X, 10, {std::fmod(12.5f, 10.0f)}},
        {"time 0 to 1", GPP::ACT_TIME_0_1, 10, {0.25f}},
        {"frame time", GPP::ACT_FRAME_TIME, 4, {1}},
        {"viewport size", GPP::ACT_VIEWPORT_SIZE, 0, {800, 600, 1.0f / 800, 1.0f / 600}},
        {"fog parameters", GPP::ACT_FOG_PARAMS, 0, {0.5f, 10, 20, 0.1f}},
        {"surface diffuse", GPP::ACT_SURFACE_DIFFUSE_COLOUR, 0, {0.5f, 0.5f, 0.5f, 0.75f}},
        {"derived scene colour", GPP::ACT_DERIVED_SCENE_COLOUR, 0, {0, 0, 0, 0.75f}},
        {"texture size without a texture", GPP::ACT_TEXTURE_SIZE, 0, {1, 1, 1, 1}},
        {"texture transform of a missing unit", GPP::ACT_TEXTURE_MATRIX, 3, {1, 0, 0, 0}},
        {"render target flipping", GPP::ACT_RENDER_TARGET_FLIPPING, 0, {1}},
    };
    for (const Case& c : cases)
    {
        LowLevelSet s;
        const GPP::AutoConstantDefinition* def = GPP::getAutoConstantDefinition(c.type);
        if (def->dataType == GPP::ACDT_REAL)
            s.params.setAutoConstantReal(0, c.type, c.extra);
        else
            s.params.setAutoConstant(0, c.type, uint32_t(c.extra));
        // A neighbour behind the reserved space must survive every write.
        const size_t reserved = s.params.getConstantList().size();
        s.params.setConstant(reserved / 4, Vector4(-1, -1, -1, -1));
        s.params._updateAutoParamsNoLights(&source);
        s.params._updateAutoParamsLightsOnly(&source);
        const std::vector<float> got = words(s.params, 0, c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-5f) << c.label << " word " << i;
        EXPECT_EQ(words(s.params, reserved, 4), (std::vector<float>{-1, -1, -1, -1})) << c.label;
    }

    // A named array owns its elements: every light is written, the blank light for the missing one.
    GpuNamedConstants named;
    named.map.emplace(TVelaName("lights"), GpuConstantDefinition{GCT_FLOAT4, 0, 4, 3});
    named.map.emplace(TVelaName("after"), GpuConstantDefinition{GCT_FLOAT4, 12, 4, 1});
    named.floatBufferSize = 16;
    GpuProgramParameters byName;
    byName._setNamedConstants(&named);
    byName.setNamedConstant(TVelaName("after"), Vector4(-1, -1, -1, -1));
    byName.setNamedAutoConstant(TVelaName("lights"), GPP::ACT_LIGHT_DIFFUSE_COLOUR_ARRAY, 5);
    byName._updateAutoParamsLightsOnly(&source);
    EXPECT_EQ(words(byName, 0, 16), (std::vector<float>{1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, -1, -1, -1, -1}));

    // An array of more lights than its registers hold stops at the space it owns.
    LowLevelSet arrays;
    arrays.params.setAutoConstant(0, GPP::ACT_LIGHT_POSITION_ARRAY, 1000000);
    arrays.params.setConstant(1, Vector4(-1, -1, -1, -1));
    arrays.params._updateAutoParamsLightsOnly(&source);
    EXPECT_EQ(words(arrays.params, 4, 4), (std::vector<float>{-1, -1, -1, -1}));

    // The pass iteration entry records where it lives; a set without one forgets it.
    LowLevelSet iteration;
    iteration.params.setAutoConstant(2, GPP::ACT_PASS_ITERATION_NUMBER);
    iteration.params._updateAutoParamsNoLights(&source);
    EXPECT_EQ(iteration.params.getPassIterationNumberIndex(), 0u);
    iteration.params.incPassIterationNumber();
    EXPECT_EQ(iteration.params.getConstantList()[0], 1.0f);
    EXPECT_EQ(GPP::getAutoConstantDefinition(TVelaName("inverse_viewport_height"))->acType,
              GPP::ACT_INVERSE_VIEWPORT_HEIGHT);
    EXPECT_EQ(GPP::getAutoConstantDefinition(119), nullptr);
    EXPECT_EQ(GPP::getAutoConstantDefinition(TVelaName("no_such_constant")), nullptr);
    struct Lookup
    {
        const char* name;
        GPP::AutoConstantType type;
        size_t elements;
        size_t reserved; // float words a logical register set aside
    };
    for (const Lookup& l :
         {Lookup{"fov", GPP::ACT_FOV, 1, 4}, Lookup{"worldview_matrix_3x3", GPP::ACT_WORLDVIEW_MATRIX_3x3, 12, 12},
          Lookup{"world_matrix_3x4", GPP::ACT_WORLD_MATRIX_3x4, 12, 12},
          Lookup{"camera_position", GPP::ACT_CAMERA_POSITION, 3, 4}})
    {
        const GPP::AutoConstantDefinition* def = GPP::getAutoConstantDefinition(TVelaName(l.name));
        ASSERT_NE(def, nullptr) << l.name;
        EXPECT_EQ(def->acType, l.type) << l.name;
        EXPECT_EQ(def->elementCount, l.elements) << l.name;
        LowLevelSet reserve;
        reserve.params.setAutoConstant(0, l.type);
        EXPECT_EQ(reserve.params.getConstantList().size(), l.reserved) << l.name;
    }

    LowLevelSet found;
    found.params.setAutoConstant(3, GPP::ACT_VIEW_MATRIX);
    ASSERT_NE(found.params.findFloatAutoConstantEntry(3), nullptr);
    EXPECT_EQ(found.params.findFloatAutoConstantEntry(3)->elementCount, 4u);
    EXPECT_EQ(found.params.findIntAutoConstantEntry(3), nullptr);
    found.params.clearAutoConstant(3);
    EXPECT_EQ(found.params.findFloatAutoConstantEntry(3), nullptr);
}

TEST(HighLevelPrograms, NullUnifiedAndLanguages)
{
    MaterialWorld world;
    HighLevelGpuProgramManager& manager = HighLevelGpuProgramManager::getSingleton();
    HighLevelGpuProgramPtr unknown = manager.createProgram(TVelaName("fx"), TVelaName("glsl"), GPT_FRAGMENT_PROGRAM);
    EXPECT_EQ(unknown->getLanguage().toString(), "null");
    EXPECT_EQ(unknown->getSyntaxCode().toString(), "glsl");
    EXPECT_FALSE(unknown->isSupported());
    EXPECT_TRUE(unknown->createParameters()->getIgnoreMissingParams());
    try
    {
        manager.create(TVelaName("nolang"));
        ADD_FAILURE();
    }
    catch (const Exception& e)
    {
        EXPECT_EQ(e.getDescription(), "You must supply a 'language' parameter");
    }

    auto unified = [&manager](const char* name)
    {
        return staticPointerCast<UnifiedHighLevelGpuProgram>(
            manager.createProgram(TVelaName(name), TVelaName("unified"), GPT_VERTEX_PROGRAM));
    };
    manager.createProgram(TVelaName("ok"), TVelaName("testhl"), GPT_VERTEX_PROGRAM);
    SharedPtr<UnifiedHighLevelGpuProgram> u = unified("u");
    u->setParameter("delegate", "fx");
    u->setParameter("delegate", "absent");
    u->setParameter("delegate", "ok");
    EXPECT_EQ(u->getParameter("delegate"), "");
    EXPECT_TRUE(u->isSupported());
    EXPECT_EQ(u->getDelegate()->getName().toString(), "ok");
    u->clearDelegatePrograms();
    EXPECT_FALSE(u->isSupported());
    EXPECT_TRUE(u->createParameters()->getIgnoreMissingParams());

    // Delegates that lead back to the program count as unsupported.
    SharedPtr<UnifiedHighLevelGpuProgram> a = unified("a");
    SharedPtr<UnifiedHighLevelGpuProgram> b = unified("b");
    a->addDelegateProgram(TVelaName("b"));
    b->addDelegateProgram(TVelaName("a"));
    EXPECT_FALSE(a->isSupported());
    EXPECT_FALSE(b->isSupported());
}

TEST(GpuProgramUsage, LookupParametersAndCopies)
{
    MaterialWorld world;
    world.programs.createProgram(TVelaName("one"), TVelaName("one.asm"), GPT_VERTEX_PROGRAM, TVelaName("vs_2_0"));
    world.programs.createProgram(TVelaName("two"), TVelaName("two.asm"), GPT_VERTEX_PROGRAM, TVelaName("vs_2_0"));
    GpuProgramUsage usage(GPT_FRAGMENT_PROGRAM);
    EXPECT_THROW(usage.getParameters(), InvalidParametersException);
    try
    {
        usage.setProgramName(TVelaName("nowhere"));
        ADD_FAILURE();
    }
    catch (const Exception& e)
    {
        EXPECT_EQ(e.getDescription(), "Unable to locate fragment program called nowhere.");
    }
    usage.setProgramName(TVelaName("one"));
    GpuProgramParametersSharedPtr first = usage.getParameters();
    usage.setProgramName(TVelaName("two"), false);
    EXPECT_EQ(usage.getParameters(), first);
    first->setConstant(0, 3.0f);
    GpuProgramUsage copy(usage);
    EXPECT_NE(copy.getParameters(), first);
    EXPECT_EQ(copy.getParameters()->getConstantList(), first->getConstantList());
    EXPECT_EQ(copy.getProgram(), usage.getProgram());

    // A name both managers know is the high-level one.
    HighLevelGpuProgramManager::getSingleton().createProgram(TVelaName("one"), TVelaName("testhl"), GPT_VERTEX_PROGRAM);
    usage.setProgramName(TVelaName("one"));
    EXPECT_EQ(usage.getProgram()->getLanguage().toString(), "testhl");
}

TEST(GpuProgram, ParametersTextAndSupport)
{
    MaterialWorld world;
    GpuProgramPtr p =
        world.programs.createProgram(TVelaName("p"), TVelaName("p.asm"), GPT_VERTEX_PROGRAM, TVelaName("vs_2_0"));
    EXPECT_EQ(p->getParameter("type"), "vertex_program");
    EXPECT_TRUE(p->getLoadFromFile());
    EXPECT_EQ(p->getLanguage().toString(), "asm");
    for (const char* text : {"fragment_program", "Vertex_Program", "anything"})
    {
        p->setParameter("type", text);
        EXPECT_EQ(p->getType(), GPT_FRAGMENT_PROGRAM) << text;
    }
    p->setParameter("includes_pose_animation", "3");
    EXPECT_TRUE(p->isPoseAnimationIncluded());
    p->setParameter("includes_pose_animation", "abc");
    EXPECT_EQ(p->getNumberOfPosesIncluded(), 0);
    EXPECT_EQ(p->getParameter("fixed_func_shader_definition"), "");
    p->setSource("mov oPos, v0");
    EXPECT_TRUE(p->getSourceFile().isEmpty());
    EXPECT_FALSE(p->getLoadFromFile());

    // Skeletal programs need both capability bits.
    p->setSkeletalAnimationIncluded(true);
    world.caps().unsetCapability(RSC_VERTEX_FORMAT_UBYTE4);
    EXPECT_FALSE(p->isSupported());
    world.caps().setCapability(RSC_VERTEX_FORMAT_UBYTE4 | RSC_HWTRANSFORM_LIGHT);
    EXPECT_TRUE(p->isSupported());

    // Without an assembler the program fails to load, is logged and reports itself unsupported.
    world.log.collector().clear();
    p->load();
    EXPECT_TRUE(p->hasCompileError());
    EXPECT_FALSE(p->isSupported());
    EXPECT_TRUE(
        world.log.collector().contains("Gpu program p encountered an error during loading and is thus not supported."));
}
