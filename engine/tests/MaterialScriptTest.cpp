#include "MaterialWorld.h"

#include "vela/Math.h"
#include "vela/TextureEffect.h"
#include "vela/TextureUnitState.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Vela;

namespace
{

std::string inPass(const std::string& lines)
{
    return "material M\n{\n technique\n {\n  pass\n  {\n" + lines + "\n  }\n }\n}\n";
}

std::string inUnit(const std::string& lines)
{
    return inPass("   texture_unit\n   {\n" + lines + "\n   }");
}

struct PassCase
{
    const char* lines;
    std::function<void(const Pass&)> check;
    // The text after "Error in material M at line n of test.material: ", or empty when nothing is logged.
    const char* error;
};

struct UnitCase
{
    const char* lines;
    std::function<void(const TextureUnitState&)> check;
    const char* error;
};

void expectErrors(const std::vector<std::string>& logged, const char* error, const std::string& label)
{
    if (!*error)
    {
        EXPECT_TRUE(logged.empty()) << label << ": " << (logged.empty() ? "" : logged[0]);
        return;
    }
    ASSERT_EQ(logged.size(), 1u) << label;
    EXPECT_NE(logged[0].find(std::string(": ") + error), std::string::npos) << label << " logged " << logged[0];
    EXPECT_EQ(logged[0].rfind("Error in material M at line ", 0), 0u) << logged[0];
}

bool sameColour(const ColourValue& a, const ColourValue& b)
{
    return a == b;
}

} // namespace

TEST(MaterialScript, PassKeywordsSetTheirFieldsOrLogTheirErrors)
{
    MaterialWorld world;
    const std::vector<PassCase> cases = {
        {"ambient 0.1 0.2 0.3",
         [](const Pass& p) { EXPECT_TRUE(sameColour(p.getAmbient(), ColourValue(0.1f, 0.2f, 0.3f, 1))); }, ""},
        {"ambient vertexcolour", [](const Pass& p) { EXPECT_EQ(p.getVertexColourTracking(), uint32_t(TVC_AMBIENT)); },
         ""},
        {"ambient VertexColour", [](const Pass& p) { EXPECT_EQ(p.getVertexColourTracking(), 0u); },
         "Bad ambient attribute, single parameter flag must be 'vertexcolour'"},
        {"ambient 1 2", [](const Pass&) {}, "Bad ambient attribute, wrong number of parameters (expected 1, 3 or 4)"},
        {"diffuse vertexcolour\ndiffuse 1 0 0",
         [](const Pass& p)
         {
             EXPECT_EQ(p.getVertexColourTracking(), 0u);
             EXPECT_TRUE(sameColour(p.getDiffuse(), ColourValue(1, 0, 0, 1)));
         },
         ""},
        {"emissive 0 0 1 0.5",
         [](const Pass& p) { EXPECT_TRUE(sameColour(p.getSelfIllumination(), ColourValue(0, 0, 1, 0.5f))); }, ""},
        {"specular 1 1 1 20",
         [](const Pass& p)
         {
             EXPECT_TRUE(sameColour(p.getSpecular(), ColourValue(1, 1, 1, 1)));
             EXPECT_EQ(p.getShininess(), 20.0f);
         },
         ""},
        {"specular 1 1 1 0.5 20", [](const Pass& p) { EXPECT_EQ(p.getSpecular().a, 0.5f); }, ""},
        {"specular vertexcolour 12",
         [](const Pass& p)
         {
             EXPECT_EQ(p.getVertexColourTracking(), uint32_t(TVC_SPECULAR));
             EXPECT_EQ(p.getShininess(), 12.0f);
         },
         ""},
        {"specular red 10", [](const Pass&) {},
         "Bad specular attribute, double parameter statement must be 'vertexcolour <shininess>'"},
        {"specular 1 1 1", [](const Pass&) {},
         "Bad specular attribute, wrong number of parameters (expected 2, 4 or 5)"},
        {"scene_blend ADD",
         [](const Pass& p)
         {
             EXPECT_EQ(p.getSourceBlendFactor(), SBF_ONE);
             EXPECT_EQ(p.getDestBlendFactor(), SBF_ONE);
         },
         ""},
        {"scene_blend SRC_ALPHA one_minus_src_alpha",
         [](const Pass& p) { EXPECT_EQ(p.getDestBlendFactor(), SBF_ONE_MINUS_SOURCE_ALPHA); }, ""},
        {"scene_blend src_alpha sometimes", [](const Pass& p) { EXPECT_EQ(p.getSourceBlendFactor(), SBF_ONE); },
         "Bad scene_blend attribute, Invalid blend factor."},
        {"scene_blend foo", [](const Pass&) {}, "Bad scene_blend attribute, unrecognised parameter 'foo'"},
        {"scene_blend a b c", [](const Pass&) {},
         "Bad scene_blend attribute, wrong number of parameters (expected 1 or 2)"},
        {"depth_check OFF", [](const Pass& p) { EXPECT_FALSE(p.getDepthCheckEnabled()); }, ""},
        {"depth_write off", [](const Pass& p) { EXPECT_FALSE(p.getDepthWriteEnabled()); }, ""},
        {"depth_write maybe", [](const Pass& p) { EXPECT_TRUE(p.getDepthWriteEnabled()); },
         "Bad depth_write attribute, valid parameters are 'on' or 'off'."},
        {"depth_func greater", [](const Pass& p) { EXPECT_EQ(p.getDepthFunction(), CMPF_GREATER); }, ""},
        {"depth_func bigger", [](const Pass&) {}, "Bad depth_func attribute, invalid function parameter."},
        {"alpha_rejection greater 300",
         [](const Pass& p)
         {
             EXPECT_EQ(p.getAlphaRejectFunction(), CMPF_GREATER);
             EXPECT_EQ(p.getAlphaRejectValue(), uint8_t(300));
         },
         ""},
        {"alpha_rejection greater", [](const Pass&) {},
         "Bad alpha_rejection attribute, wrong number of parameters (expected 2)"},
        {"alpha_rejection huge 3", [](const Pass&) {}, "Bad alpha_rejection attribute, invalid compare function."},
        {"colour_write on false true true true",
         [](const Pass& p)
         {
             bool r, g, b, a;
             p.getColourWriteEnabled(r, g, b, a);
             EXPECT_FALSE(r);
             EXPECT_TRUE(g && b && a);
         },
         ""},
        {"colour_write off", [](const Pass& p) { EXPECT_FALSE(p.getColourWriteEnabled()); }, ""},
        {"colour_write maybe", [](const Pass&) {}, "Bad colour_write attribute, valid parameters are 'on' or 'off'."},
        {"colour_write on 1 0", [](const Pass&) {}, "Bad colour_write attribute, 1 or 5 parameters expected"},
        {"cull_hardware anticlockwise", [](const Pass& p) { EXPECT_EQ(p.getCullingMode(), CULL_ANTICLOCKWISE); }, ""},
        {"cull_hardware sideways", [](const Pass&) {},
         "Bad cull_hardware attribute, valid parameters are 'none', 'clockwise' or 'anticlockwise'."},
        {"cull_software front", [](const Pass& p) { EXPECT_EQ(p.getManualCullingMode(), MANUAL_CULL_FRONT); }, ""},
        {"lighting off", [](const Pass& p) { EXPECT_FALSE(p.getLightingEnabled()); }, ""},
        {"shading phong", [](const Pass& p) { EXPECT_EQ(p.getShadingMode(), SO_PHONG); }, ""},
        {"shading smooth", [](const Pass&) {},
         "Bad shading attribute, valid parameters are 'flat', 'gouraud' or 'phong'."},
        {"polygon_mode wireframe", [](const Pass& p) { EXPECT_EQ(p.getPolygonMode(), PM_WIREFRAME); }, ""},
        {"fog_override true",
         [](const Pass& p)
         {
             EXPECT_TRUE(p.getFogOverride());
             EXPECT_EQ(p.getFogMode(), FOG_NONE);
             EXPECT_EQ(p.getFogEnd(), 1.0f);
             EXPECT_EQ(p.getFogDensity(), 0.001f);
         },
         ""},
        {"fog_override true exp 1 0 0 0.5 10 100",
         [](const Pass& p)
         {
             EXPECT_EQ(p.getFogMode(), FOG_EXP);
             EXPECT_TRUE(sameColour(p.getFogColour(), ColourValue(1, 0, 0, 1)));
             EXPECT_EQ(p.getFogDensity(), 0.5f);
             EXPECT_EQ(p.getFogStart(), 10.0f);
             EXPECT_EQ(p.getFogEnd(), 100.0f);
         },
         ""},
        {"fog_override true thick 1 0 0 0.5 10 100", [](const Pass&) {},
         "Bad fogging attribute, valid parameters are 'none', 'linear', 'exp', or 'exp2'."},
        {"fog_override", [](const Pass&) {}, "Bad fog_override attribute, valid parameters are 'true' or 'false'."},
        {"depth_bias 2",
         [](const Pass& p)
         {
             EXPECT_EQ(p.getDepthBiasConstant(), 2.0f);
             EXPECT_EQ(p.getDepthBiasSlopeScale(), 0.0f);
         },
         ""},
        {"depth_bias", [](const Pass& p) { EXPECT_EQ(p.getDepthBiasConstant(), 0.0f); }, ""},
        {"max_lights 3\nstart_light 2",
         [](const Pass& p)
         {
             EXPECT_EQ(p.getMaxSimultaneousLights(), 3);
             EXPECT_EQ(p.getStartLight(), 2);
         },
         ""},
        {"iteration once_per_light spot",
         [](const Pass& p)
         {
             EXPECT_TRUE(p.getIteratePerLight());
             EXPECT_TRUE(p.getRunOnlyForOneLightType());
             EXPECT_EQ(p.getOnlyLightType(), 2);
         },
         ""},
        {"iteration 2 per_light directional",
         [](const Pass& p)
         {
             EXPECT_EQ(p.getPassIterationCount(), 2u);
             EXPECT_EQ(p.getOnlyLightType(), 1);
         },
         ""},
        {"iteration 3 per_n_lights 2",
         [](const Pass& p)
         {
             EXPECT_EQ(p.getLightCountPerIteration(), 2);
             EXPECT_FALSE(p.getRunOnlyForOneLightType());
         },
         ""},
        {"iteration 3 per_n_lights", [](const Pass& p) { EXPECT_EQ(p.getPassIterationCount(), 3u); },
         "Bad iteration attribute, expected number of lights."},
        {"iteration 0", [](const Pass&) {},
         "Bad iteration attribute, valid parameters are 'once' or 'once_per_light' or <number> "
         "[per_light|per_n_lights <num_lights>] [light type]."},
        {"iteration once_per_light torch", [](const Pass& p) { EXPECT_FALSE(p.getIteratePerLight()); },
         "Bad iteration attribute, valid values for light type parameter are 'point' or 'directional' or 'spot'."},
        {"point_size 4\npoint_sprites on\npoint_size_attenuation on 1 2 3",
         [](const Pass& p)
         {
             EXPECT_EQ(p.getPointSize(), 4.0f);
             EXPECT_TRUE(p.getPointSpritesEnabled());
             EXPECT_TRUE(p.isPointAttenuationEnabled());
             EXPECT_EQ(p.getPointAttenuationQuadratic(), 3.0f);
         },
         ""},
        {"point_size_attenuation maybe", [](const Pass& p) { EXPECT_FALSE(p.isPointAttenuationEnabled()); }, ""},
        {"point_size_attenuation on 1", [](const Pass&) {},
         "Bad point_size_attenuation attribute, 1 or 4 parameters expected"},
    };
    int n = 0;
    for (const PassCase& c : cases)
    {
        const std::string name = "M";
        world.materials().remove(TVelaName(name));
        const std::vector<std::string> logged = world.parse(inPass(c.lines));
        expectErrors(logged, c.error, c.lines);
        MaterialPtr m = world.material("M");
        ASSERT_TRUE(m) << c.lines;
        c.check(*m->getTechnique(0)->getPass(0));
        ++n;
    }
    EXPECT_EQ(n, int(cases.size()));
}

TEST(MaterialScript, TextureUnitKeywordsSetTheirFieldsOrLogTheirErrors)
{
    MaterialWorld world;
    Math::setAngleUnit(Math::AU_DEGREE);
    const std::vector<UnitCase> cases = {
        {"texture a.dds cubic unlimited",
         [](const TextureUnitState& u)
         {
             EXPECT_EQ(u.getTextureType(), TEX_TYPE_CUBE_MAP);
             EXPECT_TRUE(u.isCubic());
             EXPECT_EQ(u.getNumMipmaps(), 65535);
         },
         ""},
        {"texture a.dds from_file", [](const TextureUnitState& u) { EXPECT_EQ(u.getNumMipmaps(), 0x7FFFFFFF); }, ""},
        {"texture a.dds PF_A8R8G8B8 to_alpha 3",
         [](const TextureUnitState& u)
         {
             EXPECT_EQ(u.getDesiredFormat(), PF_A8R8G8B8);
             EXPECT_TRUE(u.getIsAlpha());
             EXPECT_EQ(u.getNumMipmaps(), 3);
         },
         ""},
        {"texture a.dds Bogus", [](const TextureUnitState&) {}, "Invalid texture option - bogus."},
        {"texture a 1d 2d 3d 4 5 6", [](const TextureUnitState& u) { EXPECT_EQ(u.getNumMipmaps(), 6); },
         "Invalid texture attribute - expected only up to 5 parameters."},
        {"anim_texture fire.png 3 1.5",
         [](const TextureUnitState& u)
         {
             ASSERT_EQ(u.getNumFrames(), 3u);
             EXPECT_EQ(u.getFrameTextureName(2).toString(), "fire_2.png");
             EXPECT_EQ(u.getAnimationDuration(), 1.5f);
         },
         ""},
        {"anim_texture a.b.png 2 1",
         [](const TextureUnitState& u) { EXPECT_EQ(u.getFrameTextureName(0).toString(), "a.b_0.png"); }, ""},
        {"anim_texture a.png b.png 2",
         [](const TextureUnitState& u)
         {
             ASSERT_EQ(u.getNumFrames(), 2u);
             EXPECT_EQ(u.getFrameTextureName(1).toString(), "b.png");
         },
         ""},
        {"anim_texture a.png 2", [](const TextureUnitState&) {},
         "Bad anim_texture attribute, wrong number of parameters (expected at least 3)"},
        {"anim_texture a.png 2000000000 1", [](const TextureUnitState& u) { EXPECT_EQ(u.getNumFrames(), 0u); },
         "Bad anim_texture attribute, frame count out of range"},
        {"cubic_texture sky.dds separateUV",
         [](const TextureUnitState& u)
         {
             ASSERT_EQ(u.getNumFrames(), 6u);
             EXPECT_EQ(u.getFrameTextureName(0).toString(), "sky_fr.dds");
             EXPECT_EQ(u.getFrameTextureName(5).toString(), "sky_dn.dds");
             EXPECT_EQ(u.getTextureType(), TEX_TYPE_2D);
         },
         ""},
        {"cubic_texture sky.dds CombinedUVW",
         [](const TextureUnitState& u)
         {
             EXPECT_EQ(u.getNumFrames(), 1u);
             EXPECT_EQ(u.getTextureType(), TEX_TYPE_CUBE_MAP);
         },
         ""},
        {"cubic_texture", [](const TextureUnitState&) {},
         "Bad cubic_texture attribute, final parameter must be 'combinedUVW' or 'separateUV'."},
        {"cubic_texture a b separateuv", [](const TextureUnitState&) {},
         "Bad cubic_texture attribute, wrong number of parameters (expected 2 or 7)"},
        {"binding_type vertex",
         [](const TextureUnitState& u) { EXPECT_EQ(u.getBindingType(), TextureUnitState::BT_VERTEX); }, ""},
        {"binding_type Vertex", [](const TextureUnitState&) {}, "Invalid binding_type option - Vertex."},
        {"tex_coord_set 2", [](const TextureUnitState& u) { EXPECT_EQ(u.getTextureCoordSet(), 2u); }, ""},
        {"tex_address_mode clamp",
         [](const TextureUnitState& u)
         {
             EXPECT_EQ(u.getTextureAddressingMode().u, TAM_CLAMP);
             EXPECT_EQ(u.getTextureAddressingMode().v, TAM_CLAMP);
             EXPECT_EQ(u.getTextureAddressingMode().w, TAM_WRAP);
         },
         ""},
        {"tex_address_mode clamp mirror border",
         [](const TextureUnitState& u) { EXPECT_EQ(u.getTextureAddressingMode().w, TAM_BORDER); }, ""},
        {"tex_address_mode", [](const TextureUnitState& u) { EXPECT_EQ(u.getTextureAddressingMode().u, TAM_WRAP); },
         "Bad tex_address_mode attribute, valid parameters are 'wrap', 'mirror', 'clamp' or 'border'."},
        {"tex_border_colour 1 0 0",
         [](const TextureUnitState& u)
         { EXPECT_TRUE(sameColour(u.getTextureBorderColour(), ColourValue(1, 0, 0, 1))); },
         ""},
        {"colour_op add",
         [](const TextureUnitState& u)
         {
             EXPECT_EQ(u.getColourBlendMode().operation, LBX_ADD);
             EXPECT_EQ(u.getColourBlendFallbackDest(), SBF_ONE);
         },
         ""},
        {"colour_op_ex source1 src_manual src_current 1 0 0",
         [](const TextureUnitState& u)
         {
             EXPECT_EQ(u.getColourBlendMode().source1, LBS_MANUAL);
             EXPECT_TRUE(sameColour(u.getColourBlendMode().colourArg1, ColourValue(1, 0, 0, 1)));
         },
         ""},
        {"colour_op_ex source1 src_manual src_current 1 0 0 0.5",
         [](const TextureUnitState& u) { EXPECT_EQ(u.getColourBlendMode().colourArg1.a, 0.5f); }, ""},
        {"colour_op_ex blend_manual src_texture src_current 0.3",
         [](const TextureUnitState& u) { EXPECT_EQ(u.getColourBlendMode().factor, 0.3f); }, ""},
        {"colour_op_ex blend_manual src_texture src_current", [](const TextureUnitState&) {},
         "Bad colour_op_ex attribute, wrong number of parameters (expected 4 for manual blend)"},
        {"colour_op_ex source1 src_manual src_current 1", [](const TextureUnitState&) {},
         "Bad colour_op_ex attribute, wrong number of parameters (expected 6)"},
        {"colour_op_ex mix src_texture src_current", [](const TextureUnitState&) {},
         "Bad colour_op_ex attribute, Invalid blend function"},
        {"alpha_op_ex source1 src_manual src_current 0.25",
         [](const TextureUnitState& u) { EXPECT_EQ(u.getAlphaBlendMode().alphaArg1, 0.25f); }, ""},
        {"alpha_op_ex blend_manual src_manual src_current 0.5 0.25", [](const TextureUnitState&) {},
         "Bad alpha_op_ex attribute, wrong number of parameters (expected 4 for manual blend)"},
        {"colour_op_multipass_fallback one one",
         [](const TextureUnitState& u) { EXPECT_EQ(u.getColourBlendFallbackSrc(), SBF_ONE); }, ""},
        {"env_map cubic_reflection",
         [](const TextureUnitState& u)
         {
             ASSERT_EQ(u.getEffects().size(), 1u);
             EXPECT_EQ(u.getEffects()[0]->getTexCoordCalcMethod(), TEXCALC_ENVIRONMENT_MAP_REFLECTION);
             EXPECT_TRUE(u.hasViewRelativeTexCoordGen());
         },
         ""},
        {"scroll 0.5 0.25", [](const TextureUnitState& u) { EXPECT_EQ(u.getTextureTransform()[0][3], 0.5f); }, ""},
        {"scroll_anim 0.5 0",
         [](const TextureUnitState& u)
         {
             ASSERT_EQ(u.getEffects().size(), 1u);
             EXPECT_EQ(u.getEffects()[0]->getClassInfo(), &UScrollEffect::sClassInfo);
         },
         ""},
        {"uv_anim 4 2 3.0",
         [](const TextureUnitState& u)
         {
             ASSERT_EQ(u.getEffects().size(), 1u);
             auto* e = static_cast<const TextureUVAnimationEffect*>(u.getEffects()[0]);
             EXPECT_EQ(e->gridCols, 4);
             EXPECT_EQ(e->gridCount, -1);
             EXPECT_EQ(e->playSpeed, 3.0f);
         },
         ""},
        {"rotate 90",
         [](const TextureUnitState& u) { EXPECT_NEAR(u.getTextureRotate().valueRadians(), 1.5708f, 1e-4f); }, ""},
        {"rotate_anim 0.5",
         [](const TextureUnitState& u) { EXPECT_EQ(static_cast<const RotateEffect*>(u.getEffects()[0])->speed, 0.5f); },
         ""},
        {"scale 2 2",
         [](const TextureUnitState& u)
         {
             EXPECT_EQ(u.getTextureTransform()[0][0], 0.5f);
             EXPECT_EQ(u.getTextureTransform()[1][3], 0.25f);
         },
         ""},
        {"wave_xform scroll_x sine 0 1 0 1",
         [](const TextureUnitState& u) { EXPECT_EQ(u.getEffects()[0]->getClassInfo(), &TransformEffect::sClassInfo); },
         ""},
        {"wave_xform spin sine 0 1 0 1", [](const TextureUnitState&) {},
         "Bad wave_xform attribute, parameter 1 must be 'scroll_x', 'scroll_y', 'rotate', 'scale_x' or 'scale_y'"},
        {"transform 1 0 0 2 0 1 0 3 0 0 1 0 0 0 0 1",
         [](const TextureUnitState& u)
         {
             EXPECT_EQ(u.getTextureTransform()[0][3], 2.0f);
             EXPECT_FALSE(u.isTextureMatrixDirty());
         },
         ""},
        {"filtering none",
         [](const TextureUnitState& u)
         {
             EXPECT_EQ(u.getTextureFiltering(FT_MIN), FO_POINT);
             EXPECT_EQ(u.getTextureFiltering(FT_MIP), FO_NONE);
             EXPECT_FALSE(u.isDefaultFiltering());
         },
         ""},
        {"filtering linear anisotropic bogus",
         [](const TextureUnitState& u) { EXPECT_EQ(u.getTextureFiltering(FT_MIP), FO_POINT); }, ""},
        {"filtering blurry", [](const TextureUnitState& u) { EXPECT_TRUE(u.isDefaultFiltering()); },
         "Bad filtering attribute, valid parameters for simple format are 'none', 'bilinear', 'trilinear' or "
         "'anisotropic'."},
        {"max_anisotropy 8\nmipmap_bias -1.5",
         [](const TextureUnitState& u)
         {
             EXPECT_EQ(u.getTextureAnisotropy(), 8u);
             EXPECT_FALSE(u.isDefaultAniso());
             EXPECT_EQ(u.getTextureMipmapBias(), -1.5f);
             EXPECT_FALSE(u.isDefaultMipmapBias());
         },
         ""},
        {"content_type shadow",
         [](const TextureUnitState& u) { EXPECT_EQ(u.getContentType(), TextureUnitState::CONTENT_SHADOW); }, ""},
        {"content_type Shadow", [](const TextureUnitState&) {}, "Invalid content_type specified."},
        {"texture_source video\n    {\n     file intro.avi\n     speed\n    }", [](const TextureUnitState&) {},
         "Invalid texture parameter entry; there must be a parameter name and at least one value."},
    };
    for (const UnitCase& c : cases)
    {
        world.materials().remove(TVelaName("M"));
        const std::vector<std::string> logged = world.parse(inUnit(c.lines));
        expectErrors(logged, c.error, c.lines);
        MaterialPtr m = world.material("M");
        ASSERT_TRUE(m) << c.lines;
        c.check(*m->getTechnique(0)->getPass(0)->getTextureUnitState(0));
    }
    Math::setAngleUnit(Math::AU_RADIAN);
}

TEST(MaterialScript, FrameErrorsNameTheLineAndTheFile)
{
    MaterialWorld world;
    struct Case
    {
        const char* text;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"material M\n{\n technique\n {\n", "Error in material M at line 4 of test.material: Unexpected end of file."},
        {"material M\nbroken\n}\n",
         "Error in material M at line 2 of test.material: Expecting '{' but got broken instead."},
        {"}\n", "Error at line 1 of test.material: Unexpected terminating brace."},
        {"material M\n{\n technique\n {\n  ambient 1 1 1\n }\n}\n",
         "Error in material M at line 5 of test.material: Unrecognised command: ambient"},
        {"// comment\n   // indented comment\nbogus\n",
         "Error at line 3 of test.material: Unrecognised command: bogus"},
    };
    for (const Case& c : cases)
    {
        world.materials().remove(TVelaName("M"));
        const std::vector<std::string> logged = world.parse(c.text);
        ASSERT_EQ(logged.size(), 1u) << c.text;
        EXPECT_EQ(logged[0], c.logged);
    }
    // A line after an unexpected one is still read in the section it opened.
    world.materials().remove(TVelaName("M"));
    world.parse("material M\nbroken\nreceive_shadows on\n}\n");
    EXPECT_TRUE(world.material("M")->getReceiveShadows());
}

TEST(MaterialScript, ParentsAreCopiedAndSectionsContinueTheirElements)
{
    MaterialWorld world;
    world.parse(
        "material Base\n{\n technique\n {\n  pass\n  {\n   lighting off\n  }\n }\n technique Low\n {\n  pass\n  "
        "{\n  }\n }\n}\n");
    // Unnamed sections go through the parent's elements in order, named ones find theirs, the rest are new.
    const std::vector<std::string> logged = world.parse(
        "material Child : Base\n{\n technique\n {\n  pass\n  {\n   depth_write off\n  }\n }\n technique Low\n "
        "{\n  lod_index 2\n }\n technique\n {\n }\n}\n");
    EXPECT_TRUE(logged.empty());
    MaterialPtr child = world.material("Child");
    ASSERT_EQ(child->getNumTechniques(), 3);
    EXPECT_FALSE(child->getTechnique(0)->getPass(0)->getLightingEnabled());
    EXPECT_FALSE(child->getTechnique(0)->getPass(0)->getDepthWriteEnabled());
    EXPECT_EQ(child->getTechnique(1)->getLodIndex(), 2);
    EXPECT_TRUE(world.material("Base")->getTechnique(0)->getPass(0)->getDepthWriteEnabled());

    const std::vector<std::string> missing = world.parse("material Orphan : Nobody\n{\n}\n");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0],
              "Error at line 1 of test.material: parent material: Nobody not found for new material:Orphan ");
    EXPECT_EQ(world.material("Orphan")->getNumTechniques(), 0);

    // A name made of nothing but a colon is a nameless material, read like any other.
    EXPECT_TRUE(world.parse("material :\n{\n technique\n {\n }\n}\n").empty());
    EXPECT_EQ(world.material("")->getNumTechniques(), 1);

    // A second definition of a name is read into a material nobody keeps.
    world.parse("material Base\n{\n receive_shadows on\n}\n");
    EXPECT_FALSE(world.material("Base")->getReceiveShadows());
}

TEST(MaterialScript, AliasesApplyWhenTheirMaterialEndsAndNeverReachTheNextScript)
{
    MaterialWorld world;
    world.parse(
        "material A\n{\n set_texture_alias DiffuseMap rock.dds\n technique\n {\n  pass\n  {\n   texture_unit\n   "
        "{\n    texture default.dds\n    texture_alias DiffuseMap\n   }\n  }\n }\n}\n");
    EXPECT_EQ(world.material("A")->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName().toString(),
              "rock.dds");
    // A script that ends inside its material leaves its aliases behind; the next script starts clean.
    world.parse("material B\n{\n set_texture_alias Map broken.dds\n");
    world.parse(
        "material C\n{\n technique\n {\n  pass\n  {\n   texture_unit\n   {\n    texture c.dds\n    texture_alias "
        "Map\n   }\n  }\n }\n}\n");
    EXPECT_EQ(world.material("C")->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName().toString(),
              "c.dds");
    EXPECT_EQ(
        world.parse("material D\n{\n set_texture_alias X\n}\n")[0],
        "Error in material D at line 3 of test.material: Wrong number of parameters for texture_alias, expected 2");
}

TEST(MaterialScript, ProgramDefinitionsBecomeProgramsWithTheirDefaults)
{
    MaterialWorld world;
    const std::vector<std::string> logged = world.parse(
        "vertex_program VP asm\n{\n source vp.asm\n syntax VS_2_0\n includes_skeletal_animation true\n "
        "includes_pose_animation 3\n default_params\n {\n  param_indexed 0 float4 1 2 3 4\n  nonsense here\n  "
        "param_indexed_auto 4 time\n }\n}\n"
        "vertex_program NoSyntax asm\n{\n source x.asm\n}\n"
        "fragment_program HL testhl\n{\n source hl.txt\n constants colour 4 1,scale 1 1\n bogus value\n}\n"
        "fragment_program FP unified\n{\n delegate Nothing\n delegate HL\n shade\n}\n"
        "fragment_program Cg cg\n{\n source a.cg\n}\n",
        "test.program");
    GpuProgramPtr vp = world.programs.getProgram(TVelaName("VP"));
    ASSERT_TRUE(vp);
    EXPECT_EQ(vp->getSyntaxCode().toString(), "vs_2_0");
    EXPECT_TRUE(vp->isSkeletalAnimationIncluded());
    EXPECT_EQ(vp->getNumberOfPosesIncluded(), 3);
    EXPECT_EQ(vp->getOrigin().toString(), "test.program");
    GpuProgramParametersSharedPtr defaults = vp->getDefaultParameters();
    EXPECT_EQ(defaults->getConstantList()[2], 3.0f);
    ASSERT_EQ(defaults->getAutoConstantList().size(), 1u);
    EXPECT_EQ(defaults->getAutoConstantList()[0].fData, 1.0f);
    EXPECT_TRUE(world.programs.getProgram(TVelaName("NoSyntax")));
    // The unified program binds to its first supported delegate; the choice stays until the list changes.
    GpuProgramPtr fp = world.programs.getProgram(TVelaName("FP"));
    EXPECT_EQ(fp->getLanguage().toString(), "unified");
    EXPECT_TRUE(fp->isSupported());
    EXPECT_EQ(world.programs.getProgram(TVelaName("Cg"))->getLanguage().toString(), "null");

    const std::vector<std::string> expected = {
        "Error at line 17 of test.program: Invalid program definition for NoSyntax, you must specify a syntax code.",
        "Error at line 23 of test.program: Error in program HL parameter bogus is not valid.",
        "Error at line 28 of test.program: Invalid custom program parameter entry; there must be a parameter name and "
        "at least one value.",
    };
    EXPECT_EQ(logged, expected);
}

TEST(MaterialScript, ProgramReferencesAndParametersReachThePass)
{
    MaterialWorld world;
    world.parse(
        "vertex_program VP asm\n{\n source vp.asm\n syntax vs_2_0\n}\n"
        "fragment_program HL testhl\n{\n source hl.txt\n constants colour 4 1,lights 4 3,scale 1 1,count 1 1\n}\n",
        "test.program");
    struct Case
    {
        const char* lines;
        std::function<void(Pass&)> check;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"vertex_program_ref VP\n{\n param_indexed_auto 0 worldviewproj_matrix\n param_indexed 4 FLOAT4 1 2 3 4\n}",
         [](Pass& p)
         {
             GpuProgramParametersSharedPtr params = p.getVertexProgramParameters();
             ASSERT_EQ(params->getAutoConstantList().size(), 1u);
             EXPECT_EQ(params->getAutoConstantList()[0].paramType, GpuProgramParameters::ACT_WORLDVIEWPROJ_MATRIX);
             EXPECT_EQ(params->getConstantList()[19], 4.0f);
         },
         ""},
        {"vertex_program_ref VP\n{\n param_named colour float4 1 2 3 4\n}", [](Pass&) {},
         "Invalid param_named attribute - This params object is not based on a program with named parameters."},
        {"fragment_program_ref HL\n{\n param_named colour float4 1 2 3 4\n param_named_auto lights "
         "light_diffuse_colour_array 3\n param_named_auto scale time 2\n param_named count int 7\n}",
         [](Pass& p)
         {
             GpuProgramParametersSharedPtr params = p.getFragmentProgramParameters();
             EXPECT_EQ(params->getConstantList()[3], 4.0f);
             ASSERT_EQ(params->getAutoConstantList().size(), 2u);
             EXPECT_EQ(params->getAutoConstantList()[0].data, 3u);
             EXPECT_EQ(params->getAutoConstantList()[1].fData, 2.0f);
         },
         ""},
        {"fragment_program_ref HL\n{\n param_named tint float4 1 2 3 4\n}", [](Pass&) {},
         "Invalid param_named attribute - Parameter called tint does not exist. "},
        {"fragment_program_ref HL\n{\n param_named colour float4 1 2\n}",
         [](Pass& p) { EXPECT_EQ(p.getFragmentProgramParameters()->getConstantList()[2], 0.0f); },
         "Invalid param_named attribute - you need 6 parameters for a parameter of type float4"},
        {"fragment_program_ref HL\n{\n param_named colour float99999 1\n}", [](Pass&) {},
         "Invalid param_named attribute - unrecognised parameter type float99999"},
        {"fragment_program_ref HL\n{\n param_named_auto colour no_such_source\n}", [](Pass&) {},
         "Invalid param_named_auto attribute - no_such_source"},
        {"fragment_program_ref HL\n{\n param_named_auto colour light_position\n}", [](Pass&) {},
         "Invalid param_named_auto attribute - expected 3 parameters."},
        {"fragment_program_ref Ghost\n{\n param_named colour float4 1 2 3 4\n}",
         [](Pass& p) { EXPECT_FALSE(p.hasFragmentProgram()); },
         "Invalid fragment_program_ref entry - fragment program Ghost has not been defined."},
        {"shadow_caster_vertex_program_ref Ghost\n{\n}", [](Pass&) {},
         "Invalid shadow_caster_vertex_program_ref entry - vertex program Ghost has not been defined."},
    };
    for (const Case& c : cases)
    {
        world.materials().remove(TVelaName("M"));
        const std::vector<std::string> logged = world.parse(inPass(c.lines));
        expectErrors(logged, c.error, c.lines);
        c.check(*world.material("M")->getTechnique(0)->getPass(0));
    }
    // Animation parametrics count per reference.
    world.materials().remove(TVelaName("M"));
    world.parse(inPass("fragment_program_ref HL\n{\n param_named_auto colour animation_parametric\n param_named_auto "
                       "lights animation_parametric\n}\nvertex_program_ref VP\n{\n param_indexed_auto 0 "
                       "animation_parametric\n}"));
    Pass* pass = world.material("M")->getTechnique(0)->getPass(0);
    EXPECT_EQ(pass->getFragmentProgramParameters()->getAutoConstantList()[1].data, 1u);
    EXPECT_EQ(pass->getVertexProgramParameters()->getAutoConstantList()[0].data, 0u);
    // A reference without a name in a copied pass keeps the parent's program and parameters.
    world.parse("material Child : M\n{\n technique\n {\n  pass\n  {\n   vertex_program_ref\n   {\n    param_indexed 8 "
                "float4 9 9 9 9\n   }\n  }\n }\n}\n");
    Pass* childPass = world.material("Child")->getTechnique(0)->getPass(0);
    EXPECT_EQ(childPass->getVertexProgramName().toString(), "VP");
    ASSERT_EQ(childPass->getVertexProgramParameters()->getAutoConstantList().size(), 1u);
}
