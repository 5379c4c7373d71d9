// The Direct3D 9 render system's mappings, render states, texture unit states and projections: every setter's
// states read back from the render layer, the rows that depend on the device's caps or on mirrored winding,
// and no write when the device already holds the value.
#include "CountingDevice.h"
#include "D3D9World.h"

#include "vela/D3D9Mappings.h"
#include "vela/Exception.h"
#include "vela/Light.h"
#include "vela/RenderSystemCapabilities.h"
#include "vela/RenderTexture.h"
#include "vela/Texture.h"
#include "vela/TextureManager.h"
#include "vela/TextureUnitState.h"
#include "vela/Viewport.h"

#include <cstring>
#include <functional>
#include <memory>

using namespace Vela;
using namespace plat;

namespace
{

// The render system with its device calls counted and its caps open to edits.
class ProbedSystem : public D3D9RenderSystem
{
public:
    ProbedSystem() : D3D9RenderSystem(nullptr) {}
    ~ProbedSystem() override { unprobe(); }

    CountingDevice* probe()
    {
        if (!counting)
        {
            counting = std::make_unique<CountingDevice>(device);
            device = counting.get();
        }
        return counting.get();
    }
    void unprobe()
    {
        if (counting)
            device = counting->real();
        counting.reset();
    }
    D3DCAPS9& editableCaps() { return caps; }

private:
    std::unique_ptr<CountingDevice> counting;
};

DWORD bits(float f)
{
    DWORD d;
    std::memcpy(&d, &f, 4);
    return d;
}

class D3D9StateTest : public ::testing::Test
{
protected:
    D3D9StateTest()
        : world(32, 32, true, {}, {}, [] { return new ProbedSystem; }), rs(static_cast<ProbedSystem*>(world.rs())),
          device(rs->probe())
    {
    }

    DWORD state(D3DRENDERSTATETYPE s) { return world.renderState(s); }

    // The setter leaves each state at its value; the same call again writes nothing.
    void expectStates(const std::function<void()>& set, std::vector<std::pair<D3DRENDERSTATETYPE, DWORD>> states)
    {
        set();
        for (const auto& [s, v] : states)
            EXPECT_EQ(state(s), v) << "state " << s;
        device->reset();
        set();
        EXPECT_EQ(device->count("SetRenderState"), 0) << "written although the device held the values";
    }

    D3D9World world;
    ProbedSystem* rs;
    CountingDevice* device;
};

} // namespace

TEST(D3D9Mappings, TablesOfFormatsAndEnumerations)
{
    for (int pf = 0; pf <= int(PF_SHORT_RGB); ++pf)
    {
        const D3DFORMAT d3d = D3D9Mappings::_getPF(PixelFormat(pf));
        if (d3d != D3DFMT_UNKNOWN)
        {
            EXPECT_EQ(D3D9Mappings::_getPF(d3d), PixelFormat(pf)) << pf;
        }
        EXPECT_NE(D3D9Mappings::_getPF(D3D9Mappings::_getClosestSupportedPF(PixelFormat(pf))), D3DFMT_UNKNOWN) << pf;
    }
    EXPECT_EQ(D3D9Mappings::_getPF(PF_B8G8R8A8), D3DFMT_UNKNOWN);
    EXPECT_EQ(D3D9Mappings::_getClosestSupportedPF(PF_R8G8B8A8), PF_A8R8G8B8);
    EXPECT_EQ(D3D9Mappings::_getClosestSupportedPF(PF_A8B8G8R8), PF_A8B8G8R8);
    EXPECT_EQ(D3D9Mappings::_getClosestSupportedPF(PF_B5G6R5), PF_R5G6B5);
    EXPECT_EQ(D3D9Mappings::_getClosestSupportedPF(PF_FLOAT32_RGB), PF_FLOAT32_RGBA);
    EXPECT_EQ(D3D9Mappings::_getPF(D3DFMT_A8L8), PF_BYTE_LA);
    EXPECT_EQ(D3D9Mappings::_getPF(D3DFMT_D24S8), PF_UNKNOWN);
    EXPECT_EQ(D3D9Mappings::_getPF(PF_DXT1), D3DFMT_DXT1);

    EXPECT_EQ(D3D9Mappings::get(VET_SHORT1), D3DDECLTYPE_FLOAT3);
    EXPECT_EQ(D3D9Mappings::get(VET_SHORT3), D3DDECLTYPE_FLOAT3);
    EXPECT_EQ(D3D9Mappings::get(VET_UBYTE4), D3DDECLTYPE_UBYTE4);
    EXPECT_EQ(D3D9Mappings::get(VET_COLOUR_ABGR), D3DDECLTYPE_D3DCOLOR);
    EXPECT_EQ(D3D9Mappings::get(VES_SPECULAR), D3DDECLUSAGE_COLOR);
    EXPECT_EQ(D3D9Mappings::get(VES_TANGENT), D3DDECLUSAGE_TANGENT);
    EXPECT_EQ(D3D9Mappings::get(Light::LT_DIRECTIONAL), D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(D3D9Mappings::get(Light::LT_SPOTLIGHT), D3DLIGHT_SPOT);

    // Usage and lock flags: dynamic counts only with discardable, read-only only without write-only.
    using HB = HardwareBuffer;
    struct Lock
    {
        HB::LockOptions option;
        HB::Usage usage;
        DWORD flags;
    };
    for (const Lock& l :
         {Lock{HB::HBL_DISCARD, HB::HBU_DYNAMIC, 0}, Lock{HB::HBL_NO_OVERWRITE, HB::HBU_DYNAMIC, 0},
          Lock{HB::HBL_DISCARD, HB::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE, D3DLOCK_DISCARD},
          Lock{HB::HBL_NO_OVERWRITE, HB::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE, D3DLOCK_NOOVERWRITE},
          Lock{HB::HBL_READ_ONLY, HB::HBU_STATIC_WRITE_ONLY, 0},
          Lock{HB::HBL_READ_ONLY, HB::HBU_STATIC, D3DLOCK_READONLY}, Lock{HB::HBL_NORMAL, HB::HBU_STATIC, 0}})
        EXPECT_EQ(D3D9Mappings::get(l.option, l.usage), l.flags) << l.option << " " << l.usage;
    EXPECT_EQ(D3D9Mappings::get(HB::HBU_DYNAMIC), 0u);
    EXPECT_EQ(D3D9Mappings::get(HB::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE), DWORD(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY));

    // Filters by the kind of texture bound and the caps of that kind.
    D3DCAPS9 caps{};
    caps.TextureFilterCaps = D3DPTFILTERCAPS_MINFLINEAR;
    caps.CubeTextureFilterCaps = D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MIPFPOINT;
    EXPECT_EQ(D3D9Mappings::get(FT_MIN, FO_ANISOTROPIC, caps, D3D9Mappings::D3D_TEX_TYPE_NORMAL),
              DWORD(D3DTEXF_LINEAR));
    EXPECT_EQ(D3D9Mappings::get(FT_MIN, FO_ANISOTROPIC, caps, D3D9Mappings::D3D_TEX_TYPE_CUBE),
              DWORD(D3DTEXF_ANISOTROPIC));
    EXPECT_EQ(D3D9Mappings::get(FT_MIN, FO_ANISOTROPIC, caps, D3D9Mappings::D3D_TEX_TYPE_VOLUME), DWORD(D3DTEXF_POINT));
    EXPECT_EQ(D3D9Mappings::get(FT_MIP, FO_LINEAR, caps, D3D9Mappings::D3D_TEX_TYPE_NORMAL), DWORD(D3DTEXF_NONE));
    EXPECT_EQ(D3D9Mappings::get(FT_MIP, FO_LINEAR, caps, D3D9Mappings::D3D_TEX_TYPE_CUBE), DWORD(D3DTEXF_POINT));
    EXPECT_EQ(D3D9Mappings::get(TAM_BORDER, caps), DWORD(D3DTADDRESS_CLAMP));
    caps.TextureAddressCaps = D3DPTADDRESSCAPS_BORDER;
    EXPECT_EQ(D3D9Mappings::get(TAM_BORDER, caps), DWORD(D3DTADDRESS_BORDER));
    EXPECT_EQ(D3D9Mappings::get(LBS_MANUAL, true), DWORD(D3DTA_CONSTANT));
    EXPECT_EQ(D3D9Mappings::get(LBS_MANUAL, false), DWORD(D3DTA_TFACTOR));
    EXPECT_EQ(D3D9Mappings::get(LBX_DOTPRODUCT, caps), DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(D3D9Mappings::get(SOP_INCREMENT, true), DWORD(D3DSTENCILOP_DECRSAT));
    EXPECT_EQ(D3D9Mappings::get(SOP_DECREMENT_WRAP, true), DWORD(D3DSTENCILOP_INCR));
    EXPECT_EQ(D3D9Mappings::get(CULL_CLOCKWISE, true), DWORD(D3DCULL_CCW));

    Matrix4 translation = Matrix4::IDENTITY;
    translation.setTrans(Vector3(1, 2, 3));
    const D3DXMATRIX d = D3D9Mappings::makeD3DXMatrix(translation);
    EXPECT_EQ(d._41, 1);
    EXPECT_EQ(d._42, 2);
    EXPECT_EQ(d._43, 3);
    EXPECT_EQ(D3D9Mappings::convertD3DXMatrix(d), translation);
}

TEST_F(D3D9StateTest, RenderStatesReadBackAndAreNotWrittenTwice)
{
    const DWORD twoSided = rs->getCapabilities()->hasCapability(RSC_TWO_SIDED_STENCIL);
    ASSERT_TRUE(twoSided);
    expectStates([&] { rs->setStencilCheckEnabled(true); }, {{D3DRS_STENCILENABLE, TRUE}});
    expectStates([&] { rs->setPolygonMode(PM_WIREFRAME); }, {{D3DRS_FILLMODE, D3DFILL_WIREFRAME}});
    expectStates([&] { rs->_setColourBufferWriteEnabled(true, false, true, false); }, {{D3DRS_COLORWRITEENABLE, 5}});
    expectStates([&] { rs->_setDepthBufferParams(true, false, CMPF_GREATER); },
                 {{D3DRS_ZENABLE, D3DZB_TRUE}, {D3DRS_ZWRITEENABLE, FALSE}, {D3DRS_ZFUNC, D3DCMP_GREATER}});
    expectStates([&] { rs->_setDepthBufferCheckEnabled(false); }, {{D3DRS_ZENABLE, D3DZB_FALSE}});
    expectStates([&] { rs->_setAlphaRejectSettings(CMPF_GREATER, 128); },
                 {{D3DRS_ALPHATESTENABLE, TRUE}, {D3DRS_ALPHAFUNC, D3DCMP_GREATER}, {D3DRS_ALPHAREF, 128}});
    expectStates([&] { rs->_setAlphaRejectSettings(CMPF_ALWAYS_PASS, 0); },
                 {{D3DRS_ALPHATESTENABLE, FALSE}, {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS}, {D3DRS_ALPHAREF, 0}});
    expectStates(
        [&] { rs->_setSceneBlending(SBF_SOURCE_ALPHA, SBF_ONE_MINUS_SOURCE_ALPHA); },
        {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
    // Replacing blending only switches blending off; the factors stay.
    expectStates([&] { rs->_setSceneBlending(SBF_ONE, SBF_ZERO); },
                 {{D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}});
    expectStates([&] { rs->setLightingEnabled(false); }, {{D3DRS_LIGHTING, FALSE}});
    expectStates([&] { rs->setShadingType(SO_FLAT); }, {{D3DRS_SHADEMODE, D3DSHADE_FLAT}});
    expectStates([&] { rs->setAmbientLight(1, 0.5f, 0); }, {{D3DRS_AMBIENT, 0xFFFF7F00}});
    expectStates([&] { rs->setAmbientLight(1.5f, 0, 0); }, {{D3DRS_AMBIENT, 0xFF7E0000}});
    expectStates([&] { rs->setNormaliseNormals(true); }, {{D3DRS_NORMALIZENORMALS, TRUE}});
    expectStates([&] { rs->_setPointSpritesEnabled(true); }, {{D3DRS_POINTSPRITEENABLE, TRUE}});
    expectStates([&] { rs->_setPointParameters(4, true, 1, 2, 3, 1, 0); },
                 {{D3DRS_POINTSCALEENABLE, TRUE},
                  {D3DRS_POINTSCALE_A, bits(1)},
                  {D3DRS_POINTSCALE_B, bits(2)},
                  {D3DRS_POINTSCALE_C, bits(3)},
                  {D3DRS_POINTSIZE, bits(4)},
                  {D3DRS_POINTSIZE_MAX, bits(rs->getCapabilities()->getMaxPointSize())}});
    expectStates([&] { rs->_setFog(FOG_NONE); }, {{D3DRS_FOGENABLE, FALSE}});
    const bool tableFog = rs->getDeviceCaps().RasterCaps & D3DPRASTERCAPS_FOGTABLE;
    const D3DRENDERSTATETYPE used = tableFog ? D3DRS_FOGTABLEMODE : D3DRS_FOGVERTEXMODE;
    const D3DRENDERSTATETYPE unused = tableFog ? D3DRS_FOGVERTEXMODE : D3DRS_FOGTABLEMODE;
    expectStates([&] { rs->_setFog(FOG_LINEAR, ColourValue(1, 0, 0, 1), 0.5f, 10, 100); },
                 {{D3DRS_FOGENABLE, TRUE},
                  {used, D3DFOG_LINEAR},
                  {unused, D3DFOG_NONE},
                  {D3DRS_FOGCOLOR, 0xFFFF0000},
                  {D3DRS_FOGSTART, bits(10)},
                  {D3DRS_FOGEND, bits(100)},
                  {D3DRS_FOGDENSITY, bits(0.5f)}});
    if (rs->getDeviceCaps().RasterCaps & D3DPRASTERCAPS_DEPTHBIAS)
        expectStates([&] { rs->_setDepthBias(1, 0); },
                     {{D3DRS_DEPTHBIAS, bits(float(-1.0 / 250000.0))}, {D3DRS_SLOPESCALEDEPTHBIAS, 0x80000000}});

    // Stencil: one-sided is never inverted; two-sided inverts the clockwise face without mirrored winding.
    expectStates(
        [&] {
            rs->setStencilBufferParams(CMPF_EQUAL, 3, 0xF0, SOP_INCREMENT, SOP_DECREMENT_WRAP, SOP_REPLACE, false,
                                       0x0F);
        },
        {{D3DRS_TWOSIDEDSTENCILMODE, FALSE},
         {D3DRS_STENCILFUNC, D3DCMP_EQUAL},
         {D3DRS_STENCILREF, 3},
         {D3DRS_STENCILMASK, 0xF0},
         {D3DRS_STENCILFAIL, D3DSTENCILOP_INCRSAT},
         {D3DRS_STENCILZFAIL, D3DSTENCILOP_DECR},
         {D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE},
         {D3DRS_STENCILWRITEMASK, 0x0F}});
    for (bool mirrored : {false, true})
    {
        SCOPED_TRACE(mirrored);
        rs->setInvertVertexWinding(mirrored);
        expectStates(
            [&] {
                rs->setStencilBufferParams(CMPF_ALWAYS_PASS, 0, 0xFF, SOP_INCREMENT, SOP_KEEP, SOP_DECREMENT, true,
                                           0xFF);
            },
            {{D3DRS_TWOSIDEDSTENCILMODE, TRUE},
             {D3DRS_STENCILFAIL, mirrored ? D3DSTENCILOP_INCRSAT : D3DSTENCILOP_DECRSAT},
             {D3DRS_STENCILPASS, mirrored ? D3DSTENCILOP_DECRSAT : D3DSTENCILOP_INCRSAT},
             {D3DRS_CCW_STENCILFAIL, mirrored ? D3DSTENCILOP_DECRSAT : D3DSTENCILOP_INCRSAT},
             {D3DRS_CCW_STENCILPASS, mirrored ? D3DSTENCILOP_INCRSAT : D3DSTENCILOP_DECRSAT}});
        expectStates([&] { rs->_setCullingMode(CULL_CLOCKWISE); },
                     {{D3DRS_CULLMODE, mirrored ? D3DCULL_CCW : D3DCULL_CW}});
    }
    rs->setInvertVertexWinding(false);

    // Without the capability two-sided stencil is refused before anything is written.
    rs->getMutableCapabilities().unsetCapability(RSC_TWO_SIDED_STENCIL);
    device->reset();
    EXPECT_THROW(rs->setStencilBufferParams(CMPF_ALWAYS_PASS, 0, 0xFF, SOP_KEEP, SOP_KEEP, SOP_KEEP, true),
                 InvalidParametersException);
    EXPECT_EQ(device->count("SetRenderState"), 0);
    rs->getMutableCapabilities().setCapability(RSC_TWO_SIDED_STENCIL);

    // Scissor and clip planes.
    expectStates([&] { rs->setScissorTest(true, 1, 2, 30, 31); }, {{D3DRS_SCISSORTESTENABLE, TRUE}});
    RECT scissor{};
    world.device()->GetScissorRect(&scissor);
    EXPECT_EQ(scissor.right, 30);
    expectStates(
        [&] {
            rs->setClipPlanes({Plane(Vector3(0, 1, 0), 2), Plane(Vector3(1, 0, 0), 0)});
        },
        {{D3DRS_CLIPPLANEENABLE, 3}});
    float plane[4] = {};
    world.device()->GetClipPlane(0, plane);
    EXPECT_EQ(plane[1], 1.0f);
    EXPECT_EQ(plane[3], Plane(Vector3(0, 1, 0), 2).d);
    expectStates([&] { rs->enableClipPlane(3, true); }, {{D3DRS_CLIPPLANEENABLE, 0xB}});
    expectStates([&] { rs->enableClipPlane(0, false); }, {{D3DRS_CLIPPLANEENABLE, 0xA}});
    expectStates([&] { rs->setClipPlanes({}); }, {{D3DRS_CLIPPLANEENABLE, 0}});
}

TEST_F(D3D9StateTest, TransformsMaterialAndLights)
{
    Matrix4 m = Matrix4::IDENTITY;
    m.setTrans(Vector3(1, 2, 3));
    m[2][0] = 5;
    rs->_setWorldMatrix(m);
    D3DMATRIX got{};
    world.device()->GetTransform(D3DTS_WORLD, &got);
    EXPECT_EQ(got._41, 1);
    EXPECT_EQ(got._13, 5);
    rs->_setViewMatrix(m);
    world.device()->GetTransform(D3DTS_VIEW, &got);
    EXPECT_EQ(got._43, -3) << "the third row is negated";
    EXPECT_EQ(got._13, -5);
    EXPECT_EQ(got._41, 1);
    rs->_setProjectionMatrix(m);
    world.device()->GetTransform(D3DTS_PROJECTION, &got);
    EXPECT_EQ(got._43, 3) << "no flipping target: as given";

    rs->_setSurfaceParams(ColourValue(0.1f, 0.2f, 0.3f, 1), ColourValue(1, 1, 1, 0.5f), ColourValue::Black,
                          ColourValue(0, 0, 1, 1), 12, TVC_DIFFUSE | TVC_EMISSIVE);
    D3DMATERIAL9 material{};
    world.device()->GetMaterial(&material);
    EXPECT_FLOAT_EQ(material.Ambient.g, 0.2f);
    EXPECT_FLOAT_EQ(material.Diffuse.a, 0.5f);
    EXPECT_FLOAT_EQ(material.Power, 12);
    EXPECT_EQ(state(D3DRS_COLORVERTEX), DWORD(TRUE));
    EXPECT_EQ(state(D3DRS_DIFFUSEMATERIALSOURCE), DWORD(D3DMCS_COLOR1));
    EXPECT_EQ(state(D3DRS_AMBIENTMATERIALSOURCE), DWORD(D3DMCS_MATERIAL));
    EXPECT_EQ(state(D3DRS_EMISSIVEMATERIALSOURCE), DWORD(D3DMCS_COLOR1));
    rs->_setSurfaceParams(ColourValue::White, ColourValue::White, ColourValue::Black, ColourValue::Black, 0, 0);
    EXPECT_EQ(state(D3DRS_COLORVERTEX), DWORD(FALSE));

    // Lights: five, then three with limit 8, then three with limit 2.
    Light lights[5];
    lights[0].setType(Light::LT_POINT);
    lights[0].setPosition(Vector3(1, 2, 3));
    lights[0].setAttenuation(50, 1, 0.5f, 0.25f);
    lights[1].setType(Light::LT_DIRECTIONAL);
    lights[1].setDirection(Vector3(0, -1, 0));
    lights[2].setType(Light::LT_SPOTLIGHT);
    lights[2].setSpotlightRange(Radian(0.5f), Radian(1.0f), 2.0f);
    lights[2].setSpecularColour(ColourValue(0, 1, 0, 1));
    LightList five, three;
    for (Light& l : lights)
        five.push_back(&l);
    three.assign(five.begin(), five.begin() + 3);
    rs->_useLights(five, 8);
    EXPECT_EQ(rs->getCurrentLightCount(), 5);
    rs->_useLights(three, 8);
    EXPECT_EQ(rs->getCurrentLightCount(), 3);
    for (DWORD i = 0; i < 5; ++i)
    {
        BOOL on = FALSE;
        world.device()->GetLightEnable(i, &on);
        EXPECT_EQ(on != FALSE, i < 3) << i;
    }
    D3DLIGHT9 light{};
    world.device()->GetLight(0, &light);
    EXPECT_EQ(light.Type, D3DLIGHT_POINT);
    EXPECT_EQ(light.Position.z, 3);
    EXPECT_EQ(light.Range, 50);
    EXPECT_EQ(light.Attenuation2, 0.25f);
    world.device()->GetLight(1, &light);
    EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(light.Direction.y, -1);
    world.device()->GetLight(2, &light);
    EXPECT_EQ(light.Type, D3DLIGHT_SPOT);
    EXPECT_EQ(light.Theta, 0.5f);
    EXPECT_EQ(light.Phi, 1.0f);
    EXPECT_EQ(light.Falloff, 2.0f);
    EXPECT_EQ(light.Specular.g, 1.0f);
    // The device's eight lights at most, whatever the limit asked.
    LightList many(12, &lights[0]);
    rs->_useLights(many, 100);
    EXPECT_EQ(rs->getCurrentLightCount(), 8);
    BOOL ninth = TRUE;
    const HRESULT never = world.device()->GetLightEnable(8, &ninth);
    EXPECT_TRUE(never < 0 || ninth == FALSE) << "slot 8 is never written";
    rs->_useLights(three, 2);
    EXPECT_EQ(rs->getCurrentLightCount(), 2);
    BOOL on = TRUE;
    world.device()->GetLightEnable(2, &on);
    EXPECT_EQ(on, FALSE);
}

TEST_F(D3D9StateTest, TextureUnitStates)
{
    TextureManager& textures = TextureManager::getSingleton();
    TexturePtr flat = textures.createManual(TVelaName("Flat"), TEX_TYPE_2D, 4, 4, 0, PF_A8R8G8B8);
    TexturePtr cube = textures.createManual(TVelaName("Cube"), TEX_TYPE_CUBE_MAP, 4, 4, 0, PF_A8R8G8B8);

    // The same texture twice is bound once; another kind changes the stage's kind.
    device->reset();
    rs->_setTexture(0, true, flat);
    rs->_setTexture(0, true, flat);
    EXPECT_EQ(device->count("SetTexture"), 1);
    EXPECT_EQ(rs->getTextureStageDesc(0).texType, D3D9Mappings::D3D_TEX_TYPE_NORMAL);
    rs->_setTexture(0, true, cube);
    EXPECT_EQ(rs->getTextureStageDesc(0).texType, D3D9Mappings::D3D_TEX_TYPE_CUBE);
    IDirect3DBaseTexture9* bound = nullptr;
    world.device()->GetTexture(0, &bound);
    EXPECT_NE(bound, nullptr);
    if (bound)
        bound->Release();

    // By name: a texture of the manager, a render target's attribute, or nothing, which disables the unit.
    rs->_setTexture(1, true, TVelaName("Flat"));
    EXPECT_NE(rs->getTextureStageDesc(1).pTex, nullptr);
    Viewport* vp = world.window->addViewport(nullptr);
    rs->_setViewport(vp);
    rs->_setTexture(2, false, TVelaName("MRT02"));
    EXPECT_NE(rs->getTextureStageDesc(2).pTex, nullptr) << "the window's G-buffer texture, even when disabled";
    rs->_setTextureCoordSet(3, 2);
    rs->_setTexture(3, true, TVelaName("NoSuchTexture"));
    EXPECT_EQ(rs->getTextureStageDesc(3).pTex, nullptr);
    EXPECT_EQ(rs->getTextureStageDesc(3).coordIndex, 0u);
    EXPECT_EQ(world.stageState(3, D3DTSS_COLOROP), DWORD(D3DTOP_DISABLE));

    // Coordinate sets and generation share one state; sets above 7 are the last one the vertex has.
    rs->_setTextureCoordSet(4, 12);
    EXPECT_EQ(world.stageState(4, D3DTSS_TEXCOORDINDEX), 7u);
    rs->_setTextureCoordSet(4, 1);
    rs->_setTextureCoordCalculation(4, TEXCALC_ENVIRONMENT_MAP_REFLECTION);
    EXPECT_EQ(world.stageState(4, D3DTSS_TEXCOORDINDEX), DWORD(D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR | 1));
    rs->_setTextureCoordCalculation(4, TEXCALC_ENVIRONMENT_MAP);
    const DWORD envFlag = (rs->getDeviceCaps().VertexProcessingCaps & D3DVTXPCAPS_TEXGEN_SPHEREMAP)
                              ? D3DTSS_TCI_SPHEREMAP
                              : D3DTSS_TCI_CAMERASPACENORMAL;
    EXPECT_EQ(world.stageState(4, D3DTSS_TEXCOORDINDEX), envFlag | 1);

    // Combiners: a manual colour is remembered for the alpha combiner.
    LayerBlendModeEx colour;
    colour.blendType = LBT_COLOUR;
    colour.operation = LBX_MODULATE;
    colour.source1 = LBS_MANUAL;
    colour.source2 = LBS_TEXTURE;
    colour.colourArg1 = ColourValue(1, 0.5f, 0, 1);
    rs->_setTextureBlendMode(0, colour);
    const bool perStage = rs->getDeviceCaps().PrimitiveMiscCaps & D3DPMISCCAPS_PERSTAGECONSTANT;
    auto manual = [&]
    { return perStage ? world.stageState(0, D3DTSS_CONSTANT) : world.renderState(D3DRS_TEXTUREFACTOR); };
    EXPECT_EQ(manual(), 0xFFFF8000u);
    EXPECT_EQ(world.stageState(0, D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(world.stageState(0, D3DTSS_COLORARG1), perStage ? DWORD(D3DTA_CONSTANT) : DWORD(D3DTA_TFACTOR));
    EXPECT_EQ(world.stageState(0, D3DTSS_COLORARG2), DWORD(D3DTA_TEXTURE));
    LayerBlendModeEx alpha;
    alpha.blendType = LBT_ALPHA;
    alpha.operation = LBX_SOURCE1;
    alpha.source1 = LBS_MANUAL;
    alpha.source2 = LBS_CURRENT;
    alpha.alphaArg1 = 0.25f;
    rs->_setTextureBlendMode(0, alpha);
    EXPECT_EQ(manual(), 0x40FF8000u);
    EXPECT_EQ(world.stageState(0, D3DTSS_ALPHAOP), DWORD(D3DTOP_SELECTARG1));

    // Filters follow the kind bound; addressing, border and mipmap bias.
    rs->_setTextureUnitFiltering(0, FO_LINEAR, FO_LINEAR, FO_POINT);
    EXPECT_EQ(world.samplerState(0, D3DSAMP_MINFILTER), DWORD(D3DTEXF_LINEAR));
    EXPECT_EQ(world.samplerState(0, D3DSAMP_MIPFILTER), DWORD(D3DTEXF_POINT));
    UVWAddressingMode uvw;
    uvw.u = TAM_CLAMP;
    uvw.v = TAM_MIRROR;
    uvw.w = TAM_WRAP;
    rs->_setTextureAddressingMode(0, uvw);
    EXPECT_EQ(world.samplerState(0, D3DSAMP_ADDRESSU), DWORD(D3DTADDRESS_CLAMP));
    EXPECT_EQ(world.samplerState(0, D3DSAMP_ADDRESSV), DWORD(D3DTADDRESS_MIRROR));
    rs->_setTextureBorderColour(0, ColourValue(0, 0, 1, 1));
    EXPECT_EQ(world.samplerState(0, D3DSAMP_BORDERCOLOR), 0xFF0000FFu);
    rs->_setTextureLayerAnisotropy(0, 1000);
    EXPECT_EQ(world.samplerState(0, D3DSAMP_MAXANISOTROPY), rs->getDeviceCaps().MaxAnisotropy);
    rs->getMutableCapabilities().unsetCapability(RSC_MIPMAP_LOD_BIAS);
    device->reset();
    rs->_setTextureMipmapBias(0, -1);
    EXPECT_EQ(device->count("SetSamplerState") + device->count("GetSamplerState"), 0);
    rs->getMutableCapabilities().setCapability(RSC_MIPMAP_LOD_BIAS);
    rs->_setTextureMipmapBias(0, -1);
    EXPECT_EQ(world.samplerState(0, D3DSAMP_MIPMAPLODBIAS), bits(-1));

    // Texture matrices: identity disables; a translation of a flat texture moves to the third row.
    rs->_setTexture(5, true, flat);
    Matrix4 moved = Matrix4::IDENTITY;
    moved.setTrans(Vector3(0.5f, 0.25f, 0));
    rs->_setTextureMatrix(5, moved);
    EXPECT_EQ(world.stageState(5, D3DTSS_TEXTURETRANSFORMFLAGS), DWORD(D3DTTFF_COUNT2));
    D3DMATRIX got{};
    world.device()->GetTransform(D3DTRANSFORMSTATETYPE(D3DTS_TEXTURE0 + 5), &got);
    EXPECT_EQ(got._31, 0.5f);
    EXPECT_EQ(got._32, 0.25f);
    device->reset();
    rs->_setTextureMatrix(5, Matrix4::IDENTITY);
    EXPECT_EQ(world.stageState(5, D3DTSS_TEXTURETRANSFORMFLAGS), DWORD(D3DTTFF_DISABLE));
    EXPECT_EQ(device->count("SetTransform"), 0) << "the old transform stays";

    // Disabling a unit that holds nothing still writes the disable operation.
    rs->_disableTextureUnit(6);
    EXPECT_EQ(world.stageState(6, D3DTSS_COLOROP), DWORD(D3DTOP_DISABLE));
    rs->_disableTextureUnitsFrom(0);
    world.window->removeAllViewports();
}

TEST_F(D3D9StateTest, ProjectionsAndSmallOperations)
{
    Matrix4 dest;
    rs->_makeProjectionMatrix(Math::HALF_PI, 1.0f, 2.0f, 0.0f, dest, false);
    EXPECT_FLOAT_EQ(dest[2][2], 0.99999f);
    EXPECT_FLOAT_EQ(dest[2][3], -0.99999f * 2.0f);
    EXPECT_FLOAT_EQ(dest[3][2], 1.0f);
    rs->_makeProjectionMatrix(Math::HALF_PI, 1.0f, 2.0f, 0.0f, dest, true);
    EXPECT_FLOAT_EQ(dest[2][2], -0.99999f);
    EXPECT_FLOAT_EQ(dest[3][2], -1.0f);
    for (bool gpu : {false, true})
    {
        rs->_makeProjectionMatrix(-1, 1, -1, 1, 1, 100, dest, gpu);
        EXPECT_FLOAT_EQ(dest[0][0], 1);
        EXPECT_FLOAT_EQ(dest[1][1], 1);
        EXPECT_FLOAT_EQ(dest[0][2], 0);
        rs->_makeProjectionMatrix(0, 2, -1, 1, 1, 100, dest, gpu);
        EXPECT_FLOAT_EQ(dest[0][0], 1);
        EXPECT_FLOAT_EQ(dest[0][2], gpu ? 1.0f : -1.0f);
    }
    Matrix4 gl = Matrix4::ZERO;
    gl[2][2] = -1;
    gl[2][3] = -2;
    gl[3][2] = -1;
    rs->_convertProjectionMatrix(gl, dest, false);
    EXPECT_FLOAT_EQ(dest[2][2], 1);
    EXPECT_FLOAT_EQ(dest[2][3], -1);
    EXPECT_FLOAT_EQ(dest[3][2], 1);
    rs->_convertProjectionMatrix(gl, dest, true);
    EXPECT_FLOAT_EQ(dest[2][2], -1);
    EXPECT_FLOAT_EQ(dest[2][3], -1);

    // Multisampling states follow only a multisampled window.
    rs->setMultiSampleAntiAlias(true);
    EXPECT_FALSE(rs->isMultiSampleAntiAliasEnabled());
    EXPECT_GT(rs->getAvailableTextureMemory(), 0u);
    EXPECT_EQ(rs->getColourVertexElementType(), VET_COLOUR_ARGB);
    EXPECT_EQ(rs->getHorizontalTexelOffset(), -0.5f);
    EXPECT_EQ(rs->getMaximumDepthInputValue(), -1.0f);

    // A lockable render texture's surface can be locked.
    NameValuePairList lockable{{"Lockable", "1"}};
    RenderTexture* target = rs->createRenderTexture("Lockable", 8, 8, TEX_TYPE_2D, PF_A8R8G8B8, &lockable);
    ASSERT_NE(target, nullptr);
    IDirect3DSurface9* surface = nullptr;
    target->getCustomAttribute(TVelaName("DDBACKBUFFER"), &surface);
    ASSERT_NE(surface, nullptr);
    D3DLOCKED_RECT locked{};
    EXPECT_GE(surface->LockRect(&locked, nullptr, 0), 0);
    surface->UnlockRect();
    rs->destroyRenderTexture("Lockable");
}
