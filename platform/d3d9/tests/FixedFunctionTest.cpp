// Analytic probes of the fixed-function pipeline: every texture-stage operation and argument on known colours,
// fog factors at known depths, alpha-test thresholds, two-sided stencil, texel-exact quads, clip planes, point
// sprites, lighting, coordinate generation and transforms, cube maps.
#include "support/DeviceFixture.h"

#include "plat/d3dx9.h"

#include <bit>
#include <cmath>
#include <cstdlib>

namespace d3d9test
{
namespace
{

// Pre-transformed vertices with both colours and one coordinate set.
struct LitVertex
{
    float x, y, z, rhw;
    D3DCOLOR diffuse, specular;
    float u, v;
};
constexpr DWORD kLitFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

// Vertices in world space with a normal.
struct NormalVertex
{
    float x, y, z;
    float nx, ny, nz;
    D3DCOLOR diffuse;
};
constexpr DWORD kNormalFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE;

// Colours equal within a tolerance per channel (alpha not compared).
bool near(D3DCOLOR actual, D3DCOLOR expected, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

class FixedFunctionTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        createDevice(32, 32, D3DFMT_A8R8G8B8);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1.0f, 0);
    }
    void TearDown() override
    {
        for (IDirect3DBaseTexture9* t : textures_)
            t->Release();
        textures_.clear();
        DeviceFixture::TearDown();
    }

    // A managed A8R8G8B8 texture with the given texels (rows top first).
    IDirect3DTexture9* texture(UINT w, UINT h, const std::vector<D3DCOLOR>& texels)
    {
        IDirect3DTexture9* t = nullptr;
        EXPECT_EQ(device->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
        D3DLOCKED_RECT r;
        t->LockRect(0, &r, nullptr, 0);
        for (UINT y = 0; y < h; ++y)
            for (UINT x = 0; x < w; ++x)
                reinterpret_cast<D3DCOLOR*>(static_cast<uint8_t*>(r.pBits) + y * r.Pitch)[x] = texels[y * w + x];
        t->UnlockRect(0);
        textures_.push_back(t);
        return t;
    }

    void fullScreen(D3DCOLOR diffuse, D3DCOLOR specular = 0, float z = 0.5f, float rhw = 1.0f)
    {
        const LitVertex v[4] = {{-0.5f, -0.5f, z, rhw, diffuse, specular, 0, 0},
                                {31.5f, -0.5f, z, rhw, diffuse, specular, 1, 0},
                                {-0.5f, 31.5f, z, rhw, diffuse, specular, 0, 1},
                                {31.5f, 31.5f, z, rhw, diffuse, specular, 1, 1}};
        device->SetFVF(kLitFvf);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(LitVertex)), D3D_OK);
    }

    void identityTransforms()
    {
        D3DXMATRIX m;
        D3DXMatrixIdentity(&m);
        device->SetTransform(D3DTS_WORLD, &m);
        device->SetTransform(D3DTS_VIEW, &m);
        device->SetTransform(D3DTS_PROJECTION, &m);
    }

    std::vector<IDirect3DBaseTexture9*> textures_;
};

constexpr D3DCOLOR kTexel = D3DCOLOR_ARGB(150, 200, 100, 50);
constexpr D3DCOLOR kDiffuse = D3DCOLOR_ARGB(100, 100, 50, 200);
constexpr D3DCOLOR kFactor = D3DCOLOR_ARGB(80, 20, 40, 60);
constexpr D3DCOLOR kConstant = D3DCOLOR_ARGB(255, 255, 0, 128);
constexpr D3DCOLOR kSpecular = D3DCOLOR_ARGB(255, 10, 20, 30);

TEST_F(FixedFunctionTest, EveryColourOperationOnKnownColours)
{
    struct Case
    {
        const char* what;
        DWORD op, arg1, arg2, arg0;
        D3DCOLOR expected; // rgb
    } cases[] = {
        {"select 1", D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(200, 100, 50)},
        {"select 2", D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(100, 50, 200)},
        {"modulate", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(78, 20, 39)},
        {"modulate 2x", D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(157, 39, 78)},
        {"modulate 4x", D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(255, 78, 157)},
        {"add", D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(255, 150, 250)},
        {"add signed", D3DTOP_ADDSIGNED, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(173, 23, 123)},
        {"add signed 2x", D3DTOP_ADDSIGNED2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(255, 45, 245)},
        {"subtract", D3DTOP_SUBTRACT, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(100, 50, 0)},
        {"add smooth", D3DTOP_ADDSMOOTH, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(222, 130, 211)},
        {"blend diffuse alpha", D3DTOP_BLENDDIFFUSEALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(139, 70, 141)},
        {"blend texture alpha", D3DTOP_BLENDTEXTUREALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(159, 79, 112)},
        {"blend factor alpha", D3DTOP_BLENDFACTORALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(131, 66, 153)},
        {"blend texture alpha pm", D3DTOP_BLENDTEXTUREALPHAPM, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0,
         D3DCOLOR_XRGB(241, 121, 132)},
        {"blend current alpha", D3DTOP_BLENDCURRENTALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DCOLOR_XRGB(139, 70, 141)},
        {"modulate alpha add colour", D3DTOP_MODULATEALPHA_ADDCOLOR, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0,
         D3DCOLOR_XRGB(255, 129, 168)},
        {"modulate colour add alpha", D3DTOP_MODULATECOLOR_ADDALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0,
         D3DCOLOR_XRGB(228, 170, 189)},
        {"modulate inverse alpha add colour", D3DTOP_MODULATEINVALPHA_ADDCOLOR, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0,
         D3DCOLOR_XRGB(241, 121, 132)},
        {"modulate inverse colour add alpha", D3DTOP_MODULATEINVCOLOR_ADDALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0,
         D3DCOLOR_XRGB(172, 180, 255)},
        {"dot product", D3DTOP_DOTPRODUCT3, D3DTA_TEXTURE, D3DTA_TEXTURE, 0, D3DCOLOR_XRGB(189, 189, 189)},
        {"multiply add", D3DTOP_MULTIPLYADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_TFACTOR, D3DCOLOR_XRGB(98, 60, 99)},
        {"lerp", D3DTOP_LERP, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_TFACTOR, D3DCOLOR_XRGB(108, 58, 165)},
        {"texture factor", D3DTOP_SELECTARG1, D3DTA_TFACTOR, 0, 0, D3DCOLOR_XRGB(20, 40, 60)},
        {"stage constant", D3DTOP_SELECTARG1, D3DTA_CONSTANT, 0, 0, D3DCOLOR_XRGB(255, 0, 128)},
        {"specular", D3DTOP_SELECTARG1, D3DTA_SPECULAR, 0, 0, D3DCOLOR_XRGB(10, 20, 30)},
        {"current", D3DTOP_SELECTARG1, D3DTA_CURRENT, 0, 0, D3DCOLOR_XRGB(100, 50, 200)},
        {"complement", D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT, 0, 0, D3DCOLOR_XRGB(55, 155, 205)},
        {"alpha replicate", D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, 0, 0,
         D3DCOLOR_XRGB(150, 150, 150)},
        {"disabled first stage shows diffuse", D3DTOP_DISABLE, 0, 0, 0, D3DCOLOR_XRGB(100, 50, 200)},
    };
    device->SetTexture(0, texture(1, 1, {kTexel}));
    device->SetRenderState(D3DRS_TEXTUREFACTOR, kFactor);
    device->SetTextureStageState(0, D3DTSS_CONSTANT, kConstant);
    for (const Case& c : cases)
    {
        device->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
        device->SetTextureStageState(0, D3DTSS_COLORARG0, c.arg0);
        fullScreen(kDiffuse, kSpecular);
        EXPECT_PRED3(near, pixel(16, 16), c.expected, 2) << c.what;
    }
}

TEST_F(FixedFunctionTest, AlphaOperationsAndTheDotProductReachAlpha)
{
    struct Case
    {
        const char* what;
        DWORD colourOp, alphaOp, arg1, arg2;
        int alpha;
    } cases[] = {
        {"select texture alpha", D3DTOP_SELECTARG1, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, 150},
        {"modulate alphas", D3DTOP_SELECTARG1, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, 59},
        {"add alphas", D3DTOP_SELECTARG1, D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, 250},
        {"complemented alpha", D3DTOP_SELECTARG1, D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT, 0, 105},
        {"factor alpha", D3DTOP_SELECTARG1, D3DTOP_SELECTARG1, D3DTA_TFACTOR, 0, 80},
        {"dot product replicated", D3DTOP_DOTPRODUCT3, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_TEXTURE, 189},
    };
    device->SetTexture(0, texture(1, 1, {kTexel}));
    device->SetRenderState(D3DRS_TEXTUREFACTOR, kFactor);
    for (const Case& c : cases)
    {
        device->SetTextureStageState(0, D3DTSS_COLOROP, c.colourOp);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alphaOp);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, c.arg1);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, c.arg2);
        fullScreen(kDiffuse);
        EXPECT_NEAR(int(pixel(16, 16) >> 24), c.alpha, 2) << c.what;
    }
}

TEST_F(FixedFunctionTest, StagesChainThroughCurrentAndTemp)
{
    device->SetTexture(0, texture(1, 1, {kTexel}));
    // Stage 0 puts the texture into temp, so current stays diffuse; stage 1 modulates them.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_RESULTARG, D3DTA_TEMP);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEMP);
    device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
    fullScreen(kDiffuse);
    EXPECT_PRED3(near, pixel(16, 16), D3DCOLOR_XRGB(78, 20, 39), 2);
    // A disabled stage ends the chain: stage 2 would make everything white.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(2, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    fullScreen(kDiffuse);
    EXPECT_PRED3(near, pixel(16, 16), D3DCOLOR_XRGB(100, 50, 200), 2);
    // Specular is added after the stages.
    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    fullScreen(kDiffuse, kSpecular);
    EXPECT_PRED3(near, pixel(16, 16), D3DCOLOR_XRGB(110, 70, 230), 2);
}

TEST_F(FixedFunctionTest, AlphaTestThresholds)
{
    struct Case
    {
        DWORD func;
        bool passes[3]; // alpha 99, 100, 101 against reference 100
    } cases[] = {{D3DCMP_NEVER, {false, false, false}},      {D3DCMP_LESS, {true, false, false}},
                 {D3DCMP_EQUAL, {false, true, false}},       {D3DCMP_LESSEQUAL, {true, true, false}},
                 {D3DCMP_GREATER, {false, false, true}},     {D3DCMP_NOTEQUAL, {true, false, true}},
                 {D3DCMP_GREATEREQUAL, {false, true, true}}, {D3DCMP_ALWAYS, {true, true, true}}};
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, 100);
    for (const Case& c : cases)
    {
        device->SetRenderState(D3DRS_ALPHAFUNC, c.func);
        for (int i = 0; i < 3; ++i)
        {
            device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
            fullScreen(D3DCOLOR_ARGB(99 + i, 255, 255, 255));
            EXPECT_EQ((pixel(3, 3) & 0xFFFFFF) != 0, c.passes[i]) << "function " << c.func << " alpha " << 99 + i;
        }
    }
}

TEST_F(FixedFunctionTest, TableFogAtKnownDepths)
{
    struct Case
    {
        DWORD mode;
        float density, z;
        int white; // of 255: the fog colour is black
    } cases[] = {{D3DFOG_LINEAR, 1, 0.25f, 191},
                 {D3DFOG_LINEAR, 1, 0.75f, 64},
                 {D3DFOG_EXP, 2, 0.5f, 94},
                 {D3DFOG_EXP2, 2, 0.5f, 94},
                 {D3DFOG_EXP2, 1, 0.5f, 199}};
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_FOGCOLOR, 0);
    const float start = 0, end = 1;
    device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(start));
    device->SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(end));
    for (const Case& c : cases)
    {
        device->SetRenderState(D3DRS_FOGTABLEMODE, c.mode);
        device->SetRenderState(D3DRS_FOGDENSITY, std::bit_cast<DWORD>(c.density));
        fullScreen(D3DCOLOR_XRGB(255, 255, 255), 0, c.z);
        EXPECT_NEAR(int(pixel(16, 16) & 0xFF), c.white, 2) << "mode " << c.mode << " z " << c.z;
    }
}

TEST_F(FixedFunctionTest, FogUnderAPerspectiveProjectionUsesEyeDistance)
{
    // Eye distance 50 between fog start 0 and end 100: half fogged, per pixel (table) and per vertex.
    D3DXMATRIX identity, projection;
    D3DXMatrixIdentity(&identity);
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 2, 1.0f, 1.0f, 1000.0f);
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetTransform(D3DTS_VIEW, &identity);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_FOGCOLOR, D3DCOLOR_XRGB(0, 0, 255));
    const float start = 0, end = 100;
    device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(start));
    device->SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(end));
    const NormalVertex quad[4] = {{-100, -100, 50, 0, 0, -1, D3DCOLOR_XRGB(255, 0, 0)},
                                  {100, -100, 50, 0, 0, -1, D3DCOLOR_XRGB(255, 0, 0)},
                                  {-100, 100, 50, 0, 0, -1, D3DCOLOR_XRGB(255, 0, 0)},
                                  {100, 100, 50, 0, 0, -1, D3DCOLOR_XRGB(255, 0, 0)}};
    device->SetFVF(kNormalFvf);
    for (bool table : {true, false})
    {
        device->SetRenderState(D3DRS_FOGTABLEMODE, table ? D3DFOG_LINEAR : D3DFOG_NONE);
        device->SetRenderState(D3DRS_FOGVERTEXMODE, table ? D3DFOG_NONE : D3DFOG_LINEAR);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(NormalVertex));
        EXPECT_PRED3(near, pixel(16, 16), D3DCOLOR_XRGB(128, 0, 127), 2) << (table ? "table" : "vertex");
    }
}

TEST_F(FixedFunctionTest, TwoSidedStencilCountsBothWindings)
{
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetRenderState(D3DRS_STENCILENABLE, TRUE);
    device->SetRenderState(D3DRS_TWOSIDEDSTENCILMODE, TRUE);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_INCR);
    device->SetRenderState(D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_CCW_STENCILPASS, D3DSTENCILOP_DECR);
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    const LitVertex clockwise[3] = {
        {0, 0, 0.5f, 1, 0, 0, 0, 0}, {32, 0, 0.5f, 1, 0, 0, 0, 0}, {0, 32, 0.5f, 1, 0, 0, 0, 0}};
    const LitVertex counter[3] = {clockwise[0], clockwise[2], clockwise[1]};
    device->SetFVF(kLitFvf);
    for (int i = 0; i < 3; ++i)
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(LitVertex));
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, counter, sizeof(LitVertex));
    // Three increments and one decrement leave 2 where the triangle is.
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    device->SetRenderState(D3DRS_TWOSIDEDSTENCILMODE, FALSE);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
    device->SetRenderState(D3DRS_STENCILREF, 2);
    fullScreen(D3DCOLOR_XRGB(0, 255, 0));
    EXPECT_EQ(pixel(4, 4) & 0xFFFFFF, D3DCOLOR_XRGB(0, 255, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(28, 28) & 0xFFFFFF, 0u);
}

TEST_F(FixedFunctionTest, OneToOneTexturedQuadIsTexelExact)
{
    std::vector<D3DCOLOR> texels(16 * 16);
    for (UINT y = 0; y < 16; ++y)
        for (UINT x = 0; x < 16; ++x)
            texels[y * 16 + x] = D3DCOLOR_ARGB(255, x * 16, y * 16, (x * 7 + y * 13) & 0xFF);
    device->SetTexture(0, texture(16, 16, texels));
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    for (DWORD filter : {D3DTEXF_POINT, D3DTEXF_LINEAR})
    {
        device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        drawScreenQuad(device, 4, 4, 20, 20, 0);
        const Rgba8Image image = readTarget();
        int wrong = 0;
        for (UINT y = 0; y < 16; ++y)
            for (UINT x = 0; x < 16; ++x)
                wrong += (argbAt(image, 4 + x, 4 + y) & 0xFFFFFF) != (texels[y * 16 + x] & 0xFFFFFF);
        EXPECT_EQ(wrong, 0) << "filter " << filter;
        EXPECT_EQ(argbAt(image, 3, 4) & 0xFFFFFF, 0u);
        EXPECT_EQ(argbAt(image, 20, 19) & 0xFFFFFF, 0u);
    }
}

TEST_F(FixedFunctionTest, OcclusionQueryCountsAQuadsPixels)
{
    IDirect3DQuery9* query = nullptr;
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &query), D3D_OK);
    EXPECT_EQ(query->GetDataSize(), sizeof(DWORD));
    ASSERT_EQ(query->Issue(D3DISSUE_BEGIN), D3D_OK);
    drawScreenQuad(device, 5, 5, 15, 15, D3DCOLOR_XRGB(255, 255, 255));
    ASSERT_EQ(query->Issue(D3DISSUE_END), D3D_OK);
    DWORD samples = 0;
    HRESULT hr;
    while ((hr = query->GetData(&samples, sizeof samples, D3DGETDATA_FLUSH)) == S_FALSE)
    {
    }
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(samples, 100u);
    EXPECT_EQ(device->CreateQuery(D3DQUERYTYPE_TIMESTAMP, nullptr), D3DERR_NOTAVAILABLE);
    IDirect3DQuery9* event = nullptr;
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_EVENT, &event), D3D_OK);
    EXPECT_EQ(event->Issue(D3DISSUE_BEGIN), D3DERR_INVALIDCALL);
    EXPECT_EQ(event->Issue(D3DISSUE_END), D3D_OK);
    BOOL done = FALSE;
    while (event->GetData(&done, sizeof done, D3DGETDATA_FLUSH) == S_FALSE)
    {
    }
    EXPECT_TRUE(done);
    event->Release();
    query->Release();
}

TEST_F(FixedFunctionTest, UserClipPlanesCutInWorldSpace)
{
    identityTransforms();
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    const NormalVertex quad[4] = {{-1, 1, 0.5f, 0, 0, -1, D3DCOLOR_XRGB(255, 255, 0)},
                                  {1, 1, 0.5f, 0, 0, -1, D3DCOLOR_XRGB(255, 255, 0)},
                                  {-1, -1, 0.5f, 0, 0, -1, D3DCOLOR_XRGB(255, 255, 0)},
                                  {1, -1, 0.5f, 0, 0, -1, D3DCOLOR_XRGB(255, 255, 0)}};
    // Moving the world moves the cut: the plane keeps x >= 0 in world space.
    D3DXMATRIX shift;
    D3DXMatrixTranslation(&shift, 0.5f, 0, 0);
    device->SetTransform(D3DTS_WORLD, &shift);
    const float plane[4] = {1, 0, 0, 0};
    device->SetClipPlane(0, plane);
    device->SetRenderState(D3DRS_CLIPPLANEENABLE, D3DCLIPPLANE0);
    device->SetFVF(kNormalFvf);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(NormalVertex));
    const Rgba8Image image = readTarget();
    // World x = object x + 0.5 spans -0.5..1.5; what remains is world 0..1, screen columns 16..31.
    EXPECT_EQ(argbAt(image, 12, 16) & 0xFFFFFF, 0u);
    EXPECT_EQ(argbAt(image, 20, 16) & 0xFFFFFF, 0xFFFF00u);
    // Pre-transformed vertices are not clipped.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    fullScreen(D3DCOLOR_XRGB(0, 255, 255));
    EXPECT_EQ(pixel(2, 2) & 0xFFFFFF, 0x00FFFFu);
}

TEST_F(FixedFunctionTest, PointSpritesCoverTheirTextureAndScale)
{
    // A 2x2 texture: red, green / blue, white.
    device->SetTexture(0, texture(2, 2,
                                  {D3DCOLOR_XRGB(255, 0, 0), D3DCOLOR_XRGB(0, 255, 0), D3DCOLOR_XRGB(0, 0, 255),
                                   D3DCOLOR_XRGB(255, 255, 255)}));
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
    const float size = 16;
    device->SetRenderState(D3DRS_POINTSIZE, std::bit_cast<DWORD>(size));
    const LitVertex point = {15.5f, 15.5f, 0.5f, 1, 0, 0, 0, 0};
    device->SetFVF(kLitFvf);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &point, sizeof(LitVertex)), D3D_OK);
    Rgba8Image image = readTarget();
    EXPECT_EQ(argbAt(image, 10, 10) & 0xFFFFFF, 0xFF0000u); // top left
    EXPECT_EQ(argbAt(image, 20, 10) & 0xFFFFFF, 0x00FF00u); // top right
    EXPECT_EQ(argbAt(image, 10, 20) & 0xFFFFFF, 0x0000FFu); // bottom left
    EXPECT_EQ(argbAt(image, 20, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(argbAt(image, 6, 16) & 0xFFFFFF, 0u); // outside 8..24
    // Scaled points: size x viewport height x sqrt(1 / A) with A = 4 gives 0.25 x 32 x 0.5 = 4 pixels.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    identityTransforms();
    device->SetRenderState(D3DRS_POINTSCALEENABLE, TRUE);
    const float small = 0.25f, a = 4.0f, zero = 0.0f;
    device->SetRenderState(D3DRS_POINTSIZE, std::bit_cast<DWORD>(small));
    device->SetRenderState(D3DRS_POINTSCALE_A, std::bit_cast<DWORD>(a));
    device->SetRenderState(D3DRS_POINTSCALE_B, std::bit_cast<DWORD>(zero));
    device->SetRenderState(D3DRS_POINTSCALE_C, std::bit_cast<DWORD>(zero));
    const NormalVertex world = {0, 0, 0.5f, 0, 0, -1, 0};
    device->SetFVF(kNormalFvf);
    device->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &world, sizeof(NormalVertex));
    image = readTarget();
    int lit = 0;
    for (UINT y = 0; y < 32; ++y)
        for (UINT x = 0; x < 32; ++x)
            lit += (argbAt(image, x, y) & 0xFFFFFF) != 0;
    EXPECT_EQ(lit, 16);
}

TEST_F(FixedFunctionTest, LightsOfTheThreeKinds)
{
    identityTransforms();
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    D3DMATERIAL9 material{};
    material.Diffuse = {1, 1, 1, 1};
    material.Ambient = {1, 1, 1, 1};
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
    device->SetFVF(kNormalFvf);
    auto quad = [&](float nx, float ny, float nz)
    {
        const float n = std::sqrt(nx * nx + ny * ny + nz * nz);
        const NormalVertex v[4] = {{-1, 1, 0.5f, nx / n, ny / n, nz / n, 0},
                                   {1, 1, 0.5f, nx / n, ny / n, nz / n, 0},
                                   {-1, -1, 0.5f, nx / n, ny / n, nz / n, 0},
                                   {1, -1, 0.5f, nx / n, ny / n, nz / n, 0}};
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(NormalVertex));
        return int(pixel(16, 16) & 0xFF);
    };
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Direction = {0, 0, 1};
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    EXPECT_NEAR(quad(0, 0, -1), 255, 1) << "facing the light";
    EXPECT_NEAR(quad(0, std::sqrt(3.0f), -1), 128, 2) << "60 degrees off";
    EXPECT_NEAR(quad(0, 0, 1), 0, 1) << "facing away";
    // Ambient light: global ambient times material ambient, added.
    device->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_XRGB(64, 64, 64));
    EXPECT_NEAR(quad(0, 0, 1), 64, 1) << "ambient only";
    device->SetRenderState(D3DRS_AMBIENT, 0);
    // A point light 2 units in front of the quad's centre, attenuation 1 / d. Lighting is per vertex: at the
    // corners (1, 1, 0.5) d = sqrt(6) and N.L = 2 / sqrt(6), so every vertex gets 1/3.
    light.Type = D3DLIGHT_POINT;
    light.Position = {0, 0, -1.5f};
    light.Range = 100;
    light.Attenuation1 = 1;
    device->SetLight(0, &light);
    EXPECT_NEAR(quad(0, 0, -1), 85, 2) << "point light";
    light.Range = 1.0f; // out of range
    device->SetLight(0, &light);
    EXPECT_NEAR(quad(0, 0, -1), 0, 1) << "point light out of range";
    // A spot light far in front: the corners are inside its inner cone (N.L = 10.5 / 10.59); turned away, they
    // are outside its outer one.
    light.Type = D3DLIGHT_SPOT;
    light.Position = {0, 0, -10};
    light.Range = 100;
    light.Attenuation0 = 1;
    light.Attenuation1 = 0;
    light.Direction = {0, 0, 1};
    light.Theta = 0.5f;
    light.Phi = 1.0f;
    light.Falloff = 1;
    device->SetLight(0, &light);
    EXPECT_NEAR(quad(0, 0, -1), 253, 2) << "inside the cone";
    light.Direction = {0, 1, 1};
    device->SetLight(0, &light);
    EXPECT_NEAR(quad(0, 0, -1), 0, 1) << "outside the cone";
}

TEST_F(FixedFunctionTest, MaterialColourSourcesAndSpecularHighlights)
{
    identityTransforms();
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    D3DMATERIAL9 material{};
    material.Diffuse = {0, 0, 1, 1};
    material.Specular = {1, 1, 1, 1};
    material.Power = 8;
    device->SetMaterial(&material);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Specular = {1, 0, 0, 1};
    light.Direction = {0, 0, 1};
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    const NormalVertex v[4] = {{-1, 1, 0.5f, 0, 0, -1, D3DCOLOR_XRGB(0, 255, 0)},
                               {1, 1, 0.5f, 0, 0, -1, D3DCOLOR_XRGB(0, 255, 0)},
                               {-1, -1, 0.5f, 0, 0, -1, D3DCOLOR_XRGB(0, 255, 0)},
                               {1, -1, 0.5f, 0, 0, -1, D3DCOLOR_XRGB(0, 255, 0)}};
    device->SetFVF(kNormalFvf);
    // Diffuse from the vertex colour (the default source).
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(NormalVertex));
    EXPECT_PRED3(near, pixel(16, 16), D3DCOLOR_XRGB(0, 255, 0), 1);
    // From the material.
    device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(NormalVertex));
    EXPECT_PRED3(near, pixel(16, 16), D3DCOLOR_XRGB(0, 0, 255), 1);
    // With specular on, the light straight behind the viewer adds its full specular colour.
    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    device->SetRenderState(D3DRS_LOCALVIEWER, FALSE);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(NormalVertex));
    EXPECT_PRED3(near, pixel(16, 16), D3DCOLOR_XRGB(255, 0, 255), 1);
}

TEST_F(FixedFunctionTest, CubeMapFacesAndTheirOrientation)
{
    IDirect3DCubeTexture9* cube = nullptr;
    ASSERT_EQ(device->CreateCubeTexture(2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3D_OK);
    textures_.push_back(cube);
    const D3DCOLOR faces[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
    for (UINT f = 0; f < 6; ++f)
    {
        D3DLOCKED_RECT r;
        cube->LockRect(D3DCUBEMAP_FACES(f), 0, &r, nullptr, 0);
        for (UINT i = 0; i < 4; ++i)
            reinterpret_cast<D3DCOLOR*>(static_cast<uint8_t*>(r.pBits) + (i / 2) * r.Pitch)[i % 2] =
                0xFF000000 | (f == 4 && i == 0 ? 0x808080 : faces[f]);
        cube->UnlockRect(D3DCUBEMAP_FACES(f), 0);
    }
    device->SetTexture(0, cube);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    struct Cube
    {
        float x, y, z, rhw;
        float u, v, w;
    };
    struct Case
    {
        float u, v, w;
        D3DCOLOR expected;
    } cases[] = {{1, 0.1f, 0.1f, 0xFF0000},
                 {-1, 0.1f, 0.1f, 0x00FF00},
                 {0.1f, 1, 0.1f, 0x0000FF},
                 {0.1f, -1, 0.1f, 0xFFFF00},
                 {0.5f, -0.5f, 1, 0x00FFFF},
                 {0.1f, 0.1f, -1, 0xFF00FF},
                 // On +z, x < 0 and y > 0 is the top-left texel.
                 {-0.5f, 0.5f, 1, 0x808080}};
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE3(0));
    for (const Case& c : cases)
    {
        const Cube v[4] = {{-0.5f, -0.5f, 0.5f, 1, c.u, c.v, c.w},
                           {31.5f, -0.5f, 0.5f, 1, c.u, c.v, c.w},
                           {-0.5f, 31.5f, 0.5f, 1, c.u, c.v, c.w},
                           {31.5f, 31.5f, 0.5f, 1, c.u, c.v, c.w}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(Cube));
        EXPECT_EQ(pixel(16, 16) & 0xFFFFFF, c.expected) << c.u << "," << c.v << "," << c.w;
    }
}

TEST_F(FixedFunctionTest, TextureTransformsAndProjectedCoordinates)
{
    // A 2x1 texture, black then white; coordinates at the centre of the black texel.
    device->SetTexture(0, texture(2, 1, {D3DCOLOR_XRGB(0, 0, 0), D3DCOLOR_XRGB(255, 255, 255)}));
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    struct V
    {
        float x, y, z, rhw;
        float u, v, w;
    };
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE3(0));
    auto draw = [&](float u, float w)
    {
        const V v[4] = {{-0.5f, -0.5f, 0.5f, 1, u, 0.5f * w, w},
                        {31.5f, -0.5f, 0.5f, 1, u, 0.5f * w, w},
                        {-0.5f, 31.5f, 0.5f, 1, u, 0.5f * w, w},
                        {31.5f, 31.5f, 0.5f, 1, u, 0.5f * w, w}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(V));
        return pixel(16, 16) & 0xFF;
    };
    EXPECT_EQ(draw(0.25f, 1), 0u);
    // Projected: (1.5, ., 2) divides to u = 0.75, the white texel.
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED);
    EXPECT_EQ(draw(1.5f, 2), 255u);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    // A translation of a two-component set lives in the third row.
    identityTransforms();
    D3DXMATRIX shift;
    D3DXMatrixIdentity(&shift);
    shift._31 = 0.5f;
    device->SetTransform(D3DTS_TEXTURE0, &shift);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    struct W
    {
        float x, y, z;
        float u, v;
    };
    const W quad[4] = {
        {-1, 1, 0.5f, 0.25f, 0.5f}, {1, 1, 0.5f, 0.25f, 0.5f}, {-1, -1, 0.5f, 0.25f, 0.5f}, {1, -1, 0.5f, 0.25f, 0.5f}};
    device->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(W));
    EXPECT_EQ(pixel(16, 16) & 0xFF, 255u);
}

TEST_F(FixedFunctionTest, CameraSpaceCoordinateGeneration)
{
    identityTransforms();
    // A 2x1 texture, red then green: the camera-space normal's x picks one.
    device->SetTexture(0, texture(2, 1, {D3DCOLOR_XRGB(255, 0, 0), D3DCOLOR_XRGB(0, 255, 0)}));
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACENORMAL);
    device->SetFVF(kNormalFvf);
    for (float nx : {-0.6f, 0.6f})
    {
        const float nz = -std::sqrt(1 - nx * nx);
        const NormalVertex v[4] = {{-1, 1, 0.5f, nx, 0, nz, 0},
                                   {1, 1, 0.5f, nx, 0, nz, 0},
                                   {-1, -1, 0.5f, nx, 0, nz, 0},
                                   {1, -1, 0.5f, nx, 0, nz, 0}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(NormalVertex));
        EXPECT_EQ(pixel(16, 16) & 0xFFFFFF, nx < 0 ? 0xFF0000u : 0x00FF00u) << nx;
    }
    // Camera-space position: u is the view-space x, clamped; beyond 0.5 it is the green texel.
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION);
    const NormalVertex v[4] = {
        {-1, 1, 0.5f, 0, 0, -1, 0}, {1, 1, 0.5f, 0, 0, -1, 0}, {-1, -1, 0.5f, 0, 0, -1, 0}, {1, -1, 0.5f, 0, 0, -1, 0}};
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(NormalVertex));
    EXPECT_EQ(pixel(4, 16) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixel(28, 16) & 0xFFFFFF, 0x00FF00u);
}

} // namespace
} // namespace d3d9test
