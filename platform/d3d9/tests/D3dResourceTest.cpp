// Resources: every texture format uploaded and sampled, render-target formats read back, lock rules and flags of
// textures and buffers, size checks, copies between surfaces (StretchRect with multisample resolve,
// UpdateSurface, UpdateTexture, GetRenderTargetData, ColorFill), automatic mipmaps, vertex declaration types,
// draws refused for missing or short streams, instancing, and textures made and filled on other threads.
#include "support/DeviceFixture.h"

#include "plat/d3dx9.h"

#include <cstdlib>
#include <cstring>
#include <thread>

namespace d3d9test
{
namespace
{

bool close(D3DCOLOR a, D3DCOLOR b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

class D3dResourceTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        createDevice(16, 16, D3DFMT_A8R8G8B8);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    }

    // Samples the texture over the whole target and answers the middle pixel.
    D3DCOLOR sample(IDirect3DBaseTexture9* texture)
    {
        device->SetTexture(0, texture);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        drawScreenQuad(device, 0, 0, 16, 16, 0);
        device->SetTexture(0, nullptr);
        return pixel(8, 8);
    }
};

struct FormatCase
{
    D3DFORMAT format;
    std::vector<uint8_t> texel; // one pixel, or one 4x4 block for compressed formats
    D3DCOLOR sampled;
};

std::vector<uint8_t> dxtColourBlock()
{
    // Both colours red (565 0xF800), every index 0.
    return {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
}

TEST_F(D3dResourceTest, EveryFormatUploadsAndSamplesWithDirect3DChannels)
{
    auto u16 = [](uint16_t v) { return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8)}; };
    auto u32 = [](uint32_t v) {
        return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    };
    auto floats = [](std::initializer_list<float> fs)
    {
        std::vector<uint8_t> b;
        for (float f : fs)
        {
            uint8_t raw[4];
            std::memcpy(raw, &f, 4);
            b.insert(b.end(), raw, raw + 4);
        }
        return b;
    };
    auto halves = [](std::initializer_list<uint16_t> hs)
    {
        std::vector<uint8_t> b;
        for (uint16_t h : hs)
        {
            b.push_back(uint8_t(h));
            b.push_back(uint8_t(h >> 8));
        }
        return b;
    };
    std::vector<uint8_t> dxt3(8, 0x88);
    for (uint8_t b : dxtColourBlock())
        dxt3.push_back(b);
    std::vector<uint8_t> dxt5 = {0x80, 0x00, 0, 0, 0, 0, 0, 0};
    for (uint8_t b : dxtColourBlock())
        dxt5.push_back(b);
    const FormatCase cases[] = {
        {D3DFMT_A8R8G8B8, {0x30, 0x20, 0x10, 0x80}, D3DCOLOR_ARGB(0x80, 0x10, 0x20, 0x30)},
        {D3DFMT_X8R8G8B8, {0x30, 0x20, 0x10, 0x00}, D3DCOLOR_ARGB(0xFF, 0x10, 0x20, 0x30)},
        {D3DFMT_A8B8G8R8, {0x10, 0x20, 0x30, 0x80}, D3DCOLOR_ARGB(0x80, 0x10, 0x20, 0x30)},
        {D3DFMT_X8B8G8R8, {0x10, 0x20, 0x30, 0x00}, D3DCOLOR_ARGB(0xFF, 0x10, 0x20, 0x30)},
        {D3DFMT_R8G8B8, {0x30, 0x20, 0x10}, D3DCOLOR_ARGB(0xFF, 0x10, 0x20, 0x30)},
        {D3DFMT_R5G6B5, u16(0xF81F), D3DCOLOR_ARGB(0xFF, 0xFF, 0x00, 0xFF)},
        {D3DFMT_X1R5G5B5, u16(0x7C00), D3DCOLOR_ARGB(0xFF, 0xFF, 0x00, 0x00)},
        {D3DFMT_A1R5G5B5, u16(0x001F), D3DCOLOR_ARGB(0x00, 0x00, 0x00, 0xFF)},
        {D3DFMT_A4R4G4B4, u16(0x8F00), D3DCOLOR_ARGB(0x88, 0xFF, 0x00, 0x00)},
        {D3DFMT_X4R4G4B4, u16(0x00F0), D3DCOLOR_ARGB(0xFF, 0x00, 0xFF, 0x00)},
        {D3DFMT_R3G3B2, {0xE0}, D3DCOLOR_ARGB(0xFF, 0xFF, 0x00, 0x00)},
        {D3DFMT_A8R3G3B2, {0x1C, 0x80}, D3DCOLOR_ARGB(0x80, 0x00, 0xFF, 0x00)},
        {D3DFMT_A8, {0x80}, D3DCOLOR_ARGB(0x80, 0x00, 0x00, 0x00)},
        {D3DFMT_L8, {0x40}, D3DCOLOR_ARGB(0xFF, 0x40, 0x40, 0x40)},
        {D3DFMT_A8L8, {0x40, 0x80}, D3DCOLOR_ARGB(0x80, 0x40, 0x40, 0x40)},
        {D3DFMT_A4L4, {0x8F}, D3DCOLOR_ARGB(0x88, 0xFF, 0xFF, 0xFF)},
        {D3DFMT_L16, u16(0x8000), D3DCOLOR_ARGB(0xFF, 0x80, 0x80, 0x80)},
        {D3DFMT_G16R16, u32(0x0000FFFF), D3DCOLOR_ARGB(0xFF, 0xFF, 0x00, 0xFF)},
        {D3DFMT_A16B16G16R16, {0xFF, 0xFF, 0, 0, 0x00, 0x80, 0xFF, 0xFF}, D3DCOLOR_ARGB(0xFF, 0xFF, 0x00, 0x80)},
        {D3DFMT_A2R10G10B10, u32(0xFFF00000), D3DCOLOR_ARGB(0xFF, 0xFF, 0x00, 0x00)},
        {D3DFMT_A2B10G10R10, u32(0xC00003FF), D3DCOLOR_ARGB(0xFF, 0xFF, 0x00, 0x00)},
        {D3DFMT_R16F, halves({0x3800}), D3DCOLOR_ARGB(0xFF, 0x80, 0xFF, 0xFF)},
        {D3DFMT_G16R16F, halves({0x3400, 0x3C00}), D3DCOLOR_ARGB(0xFF, 0x40, 0xFF, 0xFF)},
        {D3DFMT_A16B16G16R16F, halves({0x3800, 0x3400, 0x3C00, 0x3800}), D3DCOLOR_ARGB(0x80, 0x80, 0x40, 0xFF)},
        {D3DFMT_R32F, floats({0.25f}), D3DCOLOR_ARGB(0xFF, 0x40, 0xFF, 0xFF)},
        {D3DFMT_G32R32F, floats({0.5f, 0.25f}), D3DCOLOR_ARGB(0xFF, 0x80, 0x40, 0xFF)},
        {D3DFMT_A32B32G32R32F, floats({1, 0, 0.5f, 0.25f}), D3DCOLOR_ARGB(0x40, 0xFF, 0x00, 0x80)},
        {D3DFMT_DXT1, dxtColourBlock(), D3DCOLOR_ARGB(0xFF, 0xFF, 0x00, 0x00)},
        {D3DFMT_DXT2, dxt3, D3DCOLOR_ARGB(0x88, 0xFF, 0x00, 0x00)},
        {D3DFMT_DXT3, dxt3, D3DCOLOR_ARGB(0x88, 0xFF, 0x00, 0x00)},
        {D3DFMT_DXT4, dxt5, D3DCOLOR_ARGB(0x80, 0xFF, 0x00, 0x00)},
        {D3DFMT_DXT5, dxt5, D3DCOLOR_ARGB(0x80, 0xFF, 0x00, 0x00)},
    };
    for (const FormatCase& c : cases)
    {
        ASSERT_EQ(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, c.format), D3D_OK)
            << c.format;
        IDirect3DTexture9* t = nullptr;
        ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, c.format, D3DPOOL_MANAGED, &t, nullptr), D3D_OK) << c.format;
        D3DLOCKED_RECT r;
        ASSERT_EQ(t->LockRect(0, &r, nullptr, 0), D3D_OK);
        const bool block = c.format >= D3DFMT_DXT1 && c.format <= D3DFMT_DXT5 && c.format != D3DFMT_D16;
        const UINT rows = block ? 1 : 4, perRow = block ? 1 : 4;
        for (UINT y = 0; y < rows; ++y)
            for (UINT x = 0; x < perRow; ++x)
                std::memcpy(static_cast<uint8_t*>(r.pBits) + y * r.Pitch + x * c.texel.size(), c.texel.data(),
                            c.texel.size());
        t->UnlockRect(0);
        // Locking again reads back exactly what was written.
        ASSERT_EQ(t->LockRect(0, &r, nullptr, D3DLOCK_READONLY), D3D_OK);
        EXPECT_EQ(std::memcmp(r.pBits, c.texel.data(), c.texel.size()), 0) << c.format;
        t->UnlockRect(0);
        EXPECT_PRED3(close, sample(t), c.sampled, 1) << "format " << c.format;
        t->Release();
    }
}

TEST_F(D3dResourceTest, RenderTargetFormatsReadBack)
{
    struct Case
    {
        D3DFORMAT format;
        std::vector<uint8_t> bytes; // a pixel after a clear to ARGB(0x80, 0xFF, 0x00, 0x40)
        size_t compared;            // the unused byte of X8R8G8B8 is not
    } cases[] = {
        {D3DFMT_A8R8G8B8, {0x40, 0x00, 0xFF, 0x80}, 4},
        {D3DFMT_X8R8G8B8, {0x40, 0x00, 0xFF, 0x00}, 3},
        {D3DFMT_R5G6B5, {0x08, 0xF8}, 2},
        {D3DFMT_A16B16G16R16F, {0x00, 0x3C, 0x00, 0x00, 0x04, 0x34, 0x04, 0x38}, 8},
        {D3DFMT_R32F, {0x00, 0x00, 0x80, 0x3F}, 4},
    };
    for (const Case& c : cases)
    {
        IDirect3DSurface9* rt = nullptr;
        ASSERT_EQ(device->CreateRenderTarget(8, 8, c.format, D3DMULTISAMPLE_NONE, 0, FALSE, &rt, nullptr), D3D_OK);
        IDirect3DSurface9* sys = nullptr;
        ASSERT_EQ(device->CreateOffscreenPlainSurface(8, 8, c.format, D3DPOOL_SYSTEMMEM, &sys, nullptr), D3D_OK);
        device->SetRenderTarget(0, rt);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_ARGB(0x80, 0xFF, 0x00, 0x40), 1.0f, 0);
        ASSERT_EQ(device->GetRenderTargetData(rt, sys), D3D_OK);
        D3DLOCKED_RECT r;
        sys->LockRect(&r, nullptr, D3DLOCK_READONLY);
        const uint8_t* p = static_cast<const uint8_t*>(r.pBits) + 3 * r.Pitch + 5 * c.bytes.size();
        for (size_t i = 0; i < c.compared; ++i)
            EXPECT_NEAR(int(p[i]), int(c.bytes[i]), 1) << "format " << c.format << " byte " << i;
        sys->UnlockRect();
        sys->Release();
        rt->Release();
    }
}

TEST_F(D3dResourceTest, LockRulesOfTextures)
{
    IDirect3DTexture9 *managed = nullptr, *fixed = nullptr, *dynamic = nullptr, *target = nullptr, *dxt = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &fixed, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &dynamic, nullptr),
              D3D_OK);
    ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &dxt, nullptr), D3D_OK);
    D3DLOCKED_RECT r;
    const RECT inside{2, 2, 6, 6}, outside{4, 4, 9, 6}, empty{3, 3, 3, 5}, unaligned{2, 0, 4, 4}, blocks{4, 4, 8, 8};
    struct Case
    {
        const char* what;
        IDirect3DTexture9* texture;
        const RECT* rect;
        UINT level;
        HRESULT result;
    } cases[] = {
        {"managed", managed, nullptr, 0, D3D_OK},
        {"managed, a rectangle", managed, &inside, 0, D3D_OK},
        {"beyond the level", managed, &outside, 0, D3DERR_INVALIDCALL},
        {"an empty rectangle", managed, &empty, 0, D3DERR_INVALIDCALL},
        {"a level that is not there", managed, nullptr, 1, D3DERR_INVALIDCALL},
        {"default pool, not dynamic", fixed, nullptr, 0, D3DERR_INVALIDCALL},
        {"default pool, dynamic", dynamic, nullptr, 0, D3D_OK},
        {"render target", target, nullptr, 0, D3DERR_INVALIDCALL},
        {"block format off the blocks", dxt, &unaligned, 0, D3DERR_INVALIDCALL},
        {"block format on the blocks", dxt, &blocks, 0, D3D_OK},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.texture->LockRect(c.level, &r, c.rect, 0), c.result) << c.what;
        if (c.result == D3D_OK)
        {
            EXPECT_EQ(c.texture->UnlockRect(c.level), D3D_OK) << c.what;
        }
    }
    // One lock at a time; an unlock needs a lock.
    EXPECT_EQ(managed->LockRect(0, &r, nullptr, 0), D3D_OK);
    EXPECT_EQ(managed->LockRect(0, &r, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(managed->UnlockRect(0), D3D_OK);
    EXPECT_EQ(managed->UnlockRect(0), D3DERR_INVALIDCALL);
    // A rectangle's pointer addresses its first pixel.
    managed->LockRect(0, &r, nullptr, 0);
    std::memset(r.pBits, 0, size_t(r.Pitch) * 8);
    managed->UnlockRect(0);
    managed->LockRect(0, &r, &inside, 0);
    static_cast<uint32_t*>(r.pBits)[0] = 0x12345678;
    managed->UnlockRect(0);
    managed->LockRect(0, &r, nullptr, D3DLOCK_READONLY);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(r.pBits) + 2 * r.Pitch)[2], 0x12345678u);
    managed->UnlockRect(0);
    for (IDirect3DTexture9* t : {managed, fixed, dynamic, target, dxt})
        t->Release();
}

TEST_F(D3dResourceTest, DirtyTrackingFollowsTheLockFlags)
{
    IDirect3DTexture9* t = nullptr;
    ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
    auto put = [&](D3DCOLOR c, DWORD flags)
    {
        D3DLOCKED_RECT r;
        t->LockRect(0, &r, nullptr, flags);
        *static_cast<D3DCOLOR*>(r.pBits) = c;
        t->UnlockRect(0);
    };
    put(0xFF102030, 0);
    EXPECT_EQ(sample(t), 0xFF102030u);
    // Without a dirty update the change waits for AddDirtyRect.
    put(0xFF405060, D3DLOCK_NO_DIRTY_UPDATE);
    EXPECT_EQ(sample(t), 0xFF102030u);
    t->AddDirtyRect(nullptr);
    EXPECT_EQ(sample(t), 0xFF405060u);
    t->Release();
}

TEST_F(D3dResourceTest, LockableRenderTargetsLockThroughGl)
{
    IDirect3DSurface9 *lockable = nullptr, *plain = nullptr;
    ASSERT_EQ(device->CreateRenderTarget(4, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &lockable, nullptr),
              D3D_OK);
    ASSERT_EQ(device->CreateRenderTarget(4, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &plain, nullptr),
              D3D_OK);
    D3DLOCKED_RECT r;
    EXPECT_EQ(plain->LockRect(&r, nullptr, 0), D3DERR_INVALIDCALL);
    device->SetRenderTarget(0, lockable);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    ASSERT_EQ(lockable->LockRect(&r, nullptr, 0), D3D_OK);
    EXPECT_EQ(static_cast<const uint32_t*>(r.pBits)[5], 0xFF00FF00u);
    static_cast<uint32_t*>(r.pBits)[0] = 0xFF0000FF;
    lockable->UnlockRect();
    EXPECT_EQ(pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(pixel(1, 0), 0xFF00FF00u);
    lockable->Release();
    plain->Release();
}

TEST_F(D3dResourceTest, RefusesImpossibleSizesAndUsages)
{
    IDirect3DTexture9* t = nullptr;
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    IDirect3DSurface9* s = nullptr;
    IDirect3DCubeTexture9* cube = nullptr;
    struct Case
    {
        const char* what;
        HRESULT result;
    } cases[] = {
        {"texture 0 wide", device->CreateTexture(0, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr)},
        {"texture 100000 wide", device->CreateTexture(100000, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr)},
        {"unknown format", device->CreateTexture(4, 4, 1, 0, D3DFORMAT(12345), D3DPOOL_MANAGED, &t, nullptr)},
        {"depth format texture", device->CreateTexture(4, 4, 1, 0, D3DFMT_D24S8, D3DPOOL_MANAGED, &t, nullptr)},
        {"managed render target",
         device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr)},
        {"managed dynamic",
         device->CreateTexture(4, 4, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr)},
        {"render target of a block format",
         device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_DXT1, D3DPOOL_DEFAULT, &t, nullptr)},
        {"shared handle",
         device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, reinterpret_cast<HANDLE*>(&s))},
        {"empty vertex buffer", device->CreateVertexBuffer(0, 0, 0, D3DPOOL_MANAGED, &vb, nullptr)},
        {"2 GiB vertex buffer", device->CreateVertexBuffer(0x80000000u, 0, 0, D3DPOOL_MANAGED, &vb, nullptr)},
        {"vertex buffer shorter than one vertex",
         device->CreateVertexBuffer(8, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb, nullptr)},
        {"index buffer of a colour format",
         device->CreateIndexBuffer(64, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &ib, nullptr)},
        {"scratch index buffer", device->CreateIndexBuffer(64, 0, D3DFMT_INDEX16, D3DPOOL_SCRATCH, &ib, nullptr)},
        {"multisampled lockable render target",
         device->CreateRenderTarget(4, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONMASKABLE, 0, TRUE, &s, nullptr)},
        {"render target of a depth format",
         device->CreateRenderTarget(4, 4, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, FALSE, &s, nullptr)},
        {"depth surface of a colour format",
         device->CreateDepthStencilSurface(4, 4, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &s, nullptr)},
        {"managed plain surface",
         device->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &s, nullptr)},
        {"cube not square", device->CreateCubeTexture(0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, D3DERR_INVALIDCALL) << c.what;
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(vb, nullptr);
    // Automatic mipmaps a format cannot have are dropped with D3DOK_NOAUTOGEN.
    EXPECT_EQ(device->CreateTexture(8, 8, 0, D3DUSAGE_AUTOGENMIPMAP, D3DFMT_DXT1, D3DPOOL_MANAGED, &t, nullptr),
              D3DOK_NOAUTOGEN);
    ASSERT_NE(t, nullptr);
    t->Release();
}

TEST_F(D3dResourceTest, BufferLocksAndTheirFlags)
{
    IDirect3DVertexBuffer9* vb = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &vb, nullptr),
              D3D_OK);
    void* p = nullptr;
    struct Case
    {
        UINT offset, size;
        DWORD flags;
        HRESULT result;
    } cases[] = {{0, 0, 0, D3D_OK},
                 {16, 0, D3DLOCK_DISCARD, D3D_OK},
                 {60, 4, D3DLOCK_NOOVERWRITE, D3D_OK},
                 {60, 8, 0, D3DERR_INVALIDCALL},
                 {65, 0, 0, D3DERR_INVALIDCALL},
                 {0xFFFFFFF0u, 32, 0, D3DERR_INVALIDCALL}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(vb->Lock(c.offset, c.size, &p, c.flags), c.result) << c.offset << "+" << c.size;
        if (c.result == D3D_OK)
        {
            vb->Unlock();
        }
    }
    EXPECT_EQ(vb->Unlock(), D3DERR_INVALIDCALL);
    // Locks nest; the second pointer is at its offset.
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &a, 0), D3D_OK);
    ASSERT_EQ(vb->Lock(32, 8, &b, 0), D3D_OK);
    EXPECT_EQ(static_cast<uint8_t*>(b) - static_cast<uint8_t*>(a), 32);
    EXPECT_EQ(vb->Unlock(), D3D_OK);
    EXPECT_EQ(vb->Unlock(), D3D_OK);
    D3DVERTEXBUFFER_DESC desc;
    vb->GetDesc(&desc);
    EXPECT_EQ(desc.Size, 64u);
    EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
    vb->Release();
}

TEST_F(D3dResourceTest, DynamicBuffersRedrawAfterDiscardAndAppendWithoutOverwrite)
{
    IDirect3DVertexBuffer9* vb = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(8 * sizeof(ScreenVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                         kScreenVertexFvf, D3DPOOL_DEFAULT, &vb, nullptr),
              D3D_OK);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetFVF(kScreenVertexFvf);
    device->SetStreamSource(0, vb, 0, sizeof(ScreenVertex));
    auto fill = [&](UINT first, D3DCOLOR colour, float x0, float x1, DWORD flags)
    {
        ScreenVertex* v = nullptr;
        ASSERT_EQ(vb->Lock(first * sizeof(ScreenVertex), 4 * sizeof(ScreenVertex), reinterpret_cast<void**>(&v), flags),
                  D3D_OK);
        v[0] = {x0, -0.5f, 0.5f, 1, colour, 0, 0};
        v[1] = {x1, -0.5f, 0.5f, 1, colour, 0, 0};
        v[2] = {x0, 15.5f, 0.5f, 1, colour, 0, 0};
        v[3] = {x1, 15.5f, 0.5f, 1, colour, 0, 0};
        vb->Unlock();
    };
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    fill(0, 0xFFFF0000, -0.5f, 7.5f, D3DLOCK_DISCARD);
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    fill(4, 0xFF00FF00, 7.5f, 15.5f, D3DLOCK_NOOVERWRITE);
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2);
    EXPECT_EQ(pixel(2, 8), 0xFFFF0000u);
    EXPECT_EQ(pixel(12, 8), 0xFF00FF00u);
    fill(0, 0xFF0000FF, -0.5f, 15.5f, D3DLOCK_DISCARD);
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    EXPECT_EQ(pixel(12, 8), 0xFF0000FFu);
    vb->Release();
}

TEST_F(D3dResourceTest, DrawsRefuseMissingOrShortStreams)
{
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    device->CreateVertexBuffer(4 * sizeof(ScreenVertex), 0, 0, D3DPOOL_MANAGED, &vb, nullptr);
    device->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib, nullptr);
    device->SetFVF(kScreenVertexFvf);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL) << "no stream";
    device->SetStreamSource(0, vb, 0, sizeof(ScreenVertex));
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 2, 1), D3DERR_INVALIDCALL) << "past the vertices";
    EXPECT_EQ(device->DrawPrimitive(D3DPRIMITIVETYPE(7), 0, 1), D3DERR_INVALIDCALL) << "unknown primitive";
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3DERR_INVALIDCALL) << "no indices";
    device->SetIndices(ib);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 1, 2), D3DERR_INVALIDCALL) << "past indices";
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 4, 0, 2), D3DERR_INVALIDCALL) << "base vertex";
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, -1, 0, 4, 0, 2), D3DERR_INVALIDCALL) << "negative";
    ScreenVertex v[3] = {};
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, 0), D3DERR_INVALIDCALL) << "stride 0";
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, 8), D3DERR_INVALIDCALL) << "stride too small";
    // After a user-pointer draw, stream 0 and the indices are unbound.
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(ScreenVertex)), D3D_OK);
    IDirect3DVertexBuffer9* stream = vb;
    UINT offset = 1, stride = 1;
    device->GetStreamSource(0, &stream, &offset, &stride);
    EXPECT_EQ(stream, nullptr);
    IDirect3DIndexBuffer9* indices = ib;
    device->GetIndices(&indices);
    EXPECT_EQ(indices, nullptr);
    device->SetFVF(0);
    device->SetVertexDeclaration(nullptr);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(ScreenVertex)), D3DERR_INVALIDCALL)
        << "no declaration";
    vb->Release();
    ib->Release();
}

TEST_F(D3dResourceTest, IndexedDrawsWithBaseVertexAndInstances)
{
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    device->CreateVertexBuffer(8 * sizeof(ScreenVertex), 0, 0, D3DPOOL_MANAGED, &vb, nullptr);
    device->CreateIndexBuffer(6 * 4, 0, D3DFMT_INDEX32, D3DPOOL_MANAGED, &ib, nullptr);
    ScreenVertex* v = nullptr;
    vb->Lock(0, 0, reinterpret_cast<void**>(&v), 0);
    for (int q = 0; q < 2; ++q)
    {
        const float x0 = q * 8 - 0.5f, x1 = x0 + 8;
        const D3DCOLOR c = q ? 0xFF00FF00 : 0xFFFF0000;
        v[q * 4 + 0] = {x0, -0.5f, 0.5f, 1, c, 0, 0};
        v[q * 4 + 1] = {x1, -0.5f, 0.5f, 1, c, 0, 0};
        v[q * 4 + 2] = {x0, 15.5f, 0.5f, 1, c, 0, 0};
        v[q * 4 + 3] = {x1, 15.5f, 0.5f, 1, c, 0, 0};
    }
    vb->Unlock();
    uint32_t* idx = nullptr;
    ib->Lock(0, 0, reinterpret_cast<void**>(&idx), 0);
    const uint32_t quad[6] = {0, 1, 2, 2, 1, 3};
    std::memcpy(idx, quad, sizeof quad);
    ib->Unlock();
    device->SetFVF(kScreenVertexFvf);
    device->SetStreamSource(0, vb, 0, sizeof(ScreenVertex));
    device->SetIndices(ib);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 4, 0, 4, 0, 2), D3D_OK);
    EXPECT_EQ(pixel(3, 8), 0u);
    EXPECT_EQ(pixel(12, 8), 0xFF00FF00u);
    vb->Release();
    ib->Release();
}

TEST_F(D3dResourceTest, InstancedStreamsRepeatGeometry)
{
    // Stream 0: one quad of 4 pixels wide at x 0; stream 1: one colour and x shift per instance.
    struct Geometry
    {
        float x, y, z, rhw;
    };
    struct Instance
    {
        float dx; // fed as texture coordinate 1 and unused: the shift is baked into per-instance colours
        D3DCOLOR colour;
    };
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITIONT, 0},
                                          {1, 4, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
                                          D3DDECL_END()};
    IDirect3DVertexDeclaration9* decl = nullptr;
    ASSERT_EQ(device->CreateVertexDeclaration(elements, &decl), D3D_OK);
    IDirect3DVertexBuffer9 *geometry = nullptr, *instances = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    device->CreateVertexBuffer(4 * sizeof(Geometry), 0, 0, D3DPOOL_MANAGED, &geometry, nullptr);
    device->CreateVertexBuffer(3 * sizeof(Instance), 0, 0, D3DPOOL_MANAGED, &instances, nullptr);
    device->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib, nullptr);
    void* p = nullptr;
    geometry->Lock(0, 0, &p, 0);
    const Geometry g[4] = {
        {-0.5f, -0.5f, 0.5f, 1}, {15.5f, -0.5f, 0.5f, 1}, {-0.5f, 15.5f, 0.5f, 1}, {15.5f, 15.5f, 0.5f, 1}};
    std::memcpy(p, g, sizeof g);
    geometry->Unlock();
    instances->Lock(0, 0, &p, 0);
    const Instance inst[3] = {{0, 0xFFFF0000}, {0, 0xFF00FF00}, {0, 0xFF0000FF}};
    std::memcpy(p, inst, sizeof inst);
    instances->Unlock();
    ib->Lock(0, 0, &p, 0);
    const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
    std::memcpy(p, quad, sizeof quad);
    ib->Unlock();
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetVertexDeclaration(decl);
    device->SetStreamSource(0, geometry, 0, sizeof(Geometry));
    device->SetStreamSource(1, instances, 0, sizeof(Instance));
    ASSERT_EQ(device->SetStreamSourceFreq(0, D3DSTREAMSOURCE_INDEXEDDATA | 3), D3D_OK);
    ASSERT_EQ(device->SetStreamSourceFreq(1, D3DSTREAMSOURCE_INSTANCEDATA | 1), D3D_OK);
    EXPECT_EQ(device->SetStreamSourceFreq(0, D3DSTREAMSOURCE_INSTANCEDATA | 1), D3DERR_INVALIDCALL);
    device->SetIndices(ib);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
    // Three instances added up: every colour once.
    EXPECT_EQ(pixel(8, 8) & 0xFFFFFF, 0xFFFFFFu);
    device->SetStreamSourceFreq(0, 1);
    device->SetStreamSourceFreq(1, 1);
    decl->Release();
    geometry->Release();
    instances->Release();
    ib->Release();
}

TEST_F(D3dResourceTest, DeclarationTypesFeedCoordinates)
{
    // A 2x1 texture, black then white, clamped: a first coordinate of 0.75 (or 1) gives white.
    IDirect3DTexture9* t = nullptr;
    device->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr);
    D3DLOCKED_RECT r;
    t->LockRect(0, &r, nullptr, 0);
    static_cast<uint32_t*>(r.pBits)[0] = 0xFF000000;
    static_cast<uint32_t*>(r.pBits)[1] = 0xFFFFFFFF;
    t->UnlockRect(0);
    device->SetTexture(0, t);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    struct Case
    {
        BYTE type;
        uint8_t bytes[16];
    } cases[] = {
        {D3DDECLTYPE_FLOAT1, {0x00, 0x00, 0x40, 0x3F}},
        {D3DDECLTYPE_FLOAT2, {0x00, 0x00, 0x40, 0x3F}},
        {D3DDECLTYPE_FLOAT3, {0x00, 0x00, 0x40, 0x3F}},
        {D3DDECLTYPE_FLOAT4, {0x00, 0x00, 0x40, 0x3F}},
        {D3DDECLTYPE_D3DCOLOR, {0x00, 0x00, 0xBF, 0x00}}, // red, the first component, is 0.75
        {D3DDECLTYPE_UBYTE4, {1, 0, 0, 0}},
        {D3DDECLTYPE_SHORT2, {1, 0, 0, 0}},
        {D3DDECLTYPE_SHORT4, {1, 0, 0, 0, 0, 0, 0, 0}},
        {D3DDECLTYPE_UBYTE4N, {0xBF, 0, 0, 0}},
        {D3DDECLTYPE_SHORT2N, {0xFF, 0x5F, 0, 0}},
        {D3DDECLTYPE_SHORT4N, {0xFF, 0x5F, 0, 0, 0, 0, 0, 0}},
        {D3DDECLTYPE_USHORT2N, {0xFF, 0xBF, 0, 0}},
        {D3DDECLTYPE_USHORT4N, {0xFF, 0xBF, 0, 0, 0, 0, 0, 0}},
        {D3DDECLTYPE_FLOAT16_2, {0x00, 0x3A, 0, 0}},
        {D3DDECLTYPE_FLOAT16_4, {0x00, 0x3A, 0, 0, 0, 0, 0, 0}},
        {D3DDECLTYPE_DEC3N, {0x7F, 0x01, 0, 0}}, // 383 of the signed 10-bit 511: 0.75
    };
    for (const Case& c : cases)
    {
        const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITIONT, 0},
                                              {0, 16, c.type, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                              {0, 32, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_TANGENT, 0},
                                              {0, 32, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_BINORMAL, 0},
                                              {0, 44, D3DDECLTYPE_UBYTE4, 0, D3DDECLUSAGE_BLENDINDICES, 0},
                                              {0, 44, D3DDECLTYPE_FLOAT1, 0, D3DDECLUSAGE_BLENDWEIGHT, 0},
                                              D3DDECL_END()};
        IDirect3DVertexDeclaration9* decl = nullptr;
        ASSERT_EQ(device->CreateVertexDeclaration(elements, &decl), D3D_OK) << int(c.type);
        struct V
        {
            float x, y, z, rhw;
            uint8_t coord[16];
            float rest[4];
        } v[4];
        const float xy[4][2] = {{-0.5f, -0.5f}, {15.5f, -0.5f}, {-0.5f, 15.5f}, {15.5f, 15.5f}};
        for (int i = 0; i < 4; ++i)
        {
            v[i] = V{xy[i][0], xy[i][1], 0.5f, 1, {}, {}};
            std::memcpy(v[i].coord, c.bytes, 16);
        }
        device->SetVertexDeclaration(decl);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(V)), D3D_OK) << int(c.type);
        EXPECT_EQ(pixel(8, 8), 0xFFFFFFFFu) << "type " << int(c.type);
        decl->Release();
    }
    const D3DVERTEXELEMENT9 twice[] = {{0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITIONT, 0},
                                       {0, 16, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                       {0, 24, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                       D3DDECL_END()};
    const D3DVERTEXELEMENT9 unaligned[] = {{0, 2, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    const D3DVERTEXELEMENT9 stream16[] = {{16, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    IDirect3DVertexDeclaration9* decl = nullptr;
    EXPECT_EQ(device->CreateVertexDeclaration(twice, &decl), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateVertexDeclaration(unaligned, &decl), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateVertexDeclaration(stream16, &decl), D3DERR_INVALIDCALL);
    t->Release();
}

TEST_F(D3dResourceTest, StretchRectScalesAndResolvesMultisampling)
{
    IDirect3DSurface9 *small = nullptr, *big = nullptr, *msaa = nullptr;
    ASSERT_EQ(device->CreateRenderTarget(2, 2, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &small, nullptr),
              D3D_OK);
    ASSERT_EQ(device->CreateRenderTarget(4, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &big, nullptr), D3D_OK);
    const RECT left{0, 0, 1, 2};
    device->ColorFill(small, nullptr, 0xFF0000FF);
    device->ColorFill(small, &left, 0xFFFF0000);
    ASSERT_EQ(device->StretchRect(small, nullptr, big, nullptr, D3DTEXF_POINT), D3D_OK);
    Rgba8Image image = readSurface(device, big);
    EXPECT_EQ(argbAt(image, 1, 3), 0xFFFF0000u);
    EXPECT_EQ(argbAt(image, 2, 0), 0xFF0000FFu);
    EXPECT_EQ(device->StretchRect(small, nullptr, big, nullptr, D3DTEXF_ANISOTROPIC), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->StretchRect(small, nullptr, small, nullptr, D3DTEXF_NONE), D3DERR_INVALIDCALL);
    // A multisampled target with half its samples covered resolves to the average.
    DWORD levels = 0;
    if (FAILED(d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8, TRUE, D3DMULTISAMPLE_NONMASKABLE,
                                               &levels)))
        GTEST_SKIP() << "no multisampling";
    ASSERT_EQ(device->CreateRenderTarget(4, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONMASKABLE, 0, FALSE, &msaa, nullptr),
              D3D_OK);
    device->SetRenderTarget(0, msaa);
    device->SetDepthStencilSurface(nullptr);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    // A triangle along the diagonal of a pixel covers about half of its samples.
    const ScreenVertex tri[3] = {{-0.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                 {3.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                 {-0.5f, 3.5f, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
    device->SetFVF(kScreenVertexFvf);
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, tri, sizeof(ScreenVertex));
    IDirect3DSurface9* sys = nullptr;
    device->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &sys, nullptr);
    EXPECT_EQ(device->GetRenderTargetData(msaa, sys), D3DERR_INVALIDCALL);
    ASSERT_EQ(device->StretchRect(msaa, nullptr, big, nullptr, D3DTEXF_NONE), D3D_OK);
    image = readSurface(device, big);
    const int edge = int(argbAt(image, 1, 2) & 0xFF);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    EXPECT_EQ(argbAt(image, 0, 0) & 0xFF, 0xFFu);
    EXPECT_EQ(argbAt(image, 3, 3) & 0xFF, 0u);
    sys->Release();
    msaa->Release();
    small->Release();
    big->Release();
}

TEST_F(D3dResourceTest, CopiesBetweenPools)
{
    IDirect3DSurface9 *sys = nullptr, *rt = nullptr;
    device->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &sys, nullptr);
    device->CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &rt, nullptr);
    D3DLOCKED_RECT r;
    sys->LockRect(&r, nullptr, 0);
    for (int i = 0; i < 16; ++i)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(r.pBits) + (i / 4) * r.Pitch)[i % 4] = 0xFF000000u | i;
    sys->UnlockRect();
    device->ColorFill(rt, nullptr, 0xFFFFFFFF);
    const RECT part{1, 1, 3, 3};
    const POINT at{5, 6};
    ASSERT_EQ(device->UpdateSurface(sys, &part, rt, &at), D3D_OK);
    const Rgba8Image image = readSurface(device, rt);
    EXPECT_EQ(argbAt(image, 5, 6), 0xFF000005u);
    EXPECT_EQ(argbAt(image, 6, 7), 0xFF00000Au);
    EXPECT_EQ(argbAt(image, 4, 6), 0xFFFFFFFFu);
    const POINT outside{7, 7};
    EXPECT_EQ(device->UpdateSurface(sys, &part, rt, &outside), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->UpdateSurface(rt, nullptr, sys, nullptr), D3DERR_INVALIDCALL);
    IDirect3DSurface9* wrongSize = nullptr;
    device->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &wrongSize, nullptr);
    EXPECT_EQ(device->GetRenderTargetData(rt, wrongSize), D3DERR_INVALIDCALL);
    wrongSize->Release();
    // UpdateTexture matches levels by size.
    IDirect3DTexture9 *from = nullptr, *to = nullptr;
    device->CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &from, nullptr);
    device->CreateTexture(4, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &to, nullptr);
    for (UINT level = 0; level < from->GetLevelCount(); ++level)
    {
        from->LockRect(level, &r, nullptr, 0);
        for (UINT y = 0; y < (8u >> level); ++y)
            for (UINT x = 0; x < (8u >> level); ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(r.pBits) + y * r.Pitch)[x] = 0xFF000000u | level;
        from->UnlockRect(level);
    }
    ASSERT_EQ(device->UpdateTexture(from, to), D3D_OK);
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    EXPECT_EQ(sample(to), 0xFF000001u); // the destination's top level came from the source's level 1
    EXPECT_EQ(device->UpdateTexture(to, from), D3DERR_INVALIDCALL);
    from->Release();
    to->Release();
    sys->Release();
    rt->Release();
}

TEST_F(D3dResourceTest, AutomaticMipmapsFollowLevelZero)
{
    IDirect3DTexture9* t = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 0, D3DUSAGE_AUTOGENMIPMAP, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr),
              D3D_OK);
    EXPECT_EQ(t->GetLevelCount(), 1u);
    D3DLOCKED_RECT r;
    EXPECT_EQ(t->LockRect(1, &r, nullptr, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(t->LockRect(0, &r, nullptr, 0), D3D_OK);
    for (int i = 0; i < 16; ++i)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(r.pBits) + (i / 4) * r.Pitch)[i % 4] =
            ((i / 4 + i % 4) & 1) ? 0xFFFFFFFFu : 0xFF000000u;
    t->UnlockRect(0);
    EXPECT_EQ(t->SetAutoGenFilterType(D3DTEXF_NONE), D3DERR_INVALIDCALL);
    EXPECT_EQ(t->SetAutoGenFilterType(D3DTEXF_LINEAR), D3D_OK);
    // A one-pixel quad reads the smallest level: the checker's average.
    device->SetTexture(0, t);
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    drawScreenQuad(device, 2, 2, 3, 3, 0);
    EXPECT_NEAR(int(pixel(2, 2) & 0xFF), 128, 2);
    device->SetTexture(0, nullptr);
    t->Release();
}

TEST_F(D3dResourceTest, RenderToTextureThenSampleIt)
{
    IDirect3DTexture9* t = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &t, nullptr),
              D3D_OK);
    IDirect3DSurface9* level = nullptr;
    t->GetSurfaceLevel(0, &level);
    IDirect3DSurface9* back = nullptr;
    device->GetRenderTarget(0, &back);
    device->SetRenderTarget(0, level);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0);
    device->SetRenderTarget(0, back);
    EXPECT_EQ(sample(t), 0xFF336699u);
    level->Release();
    back->Release();
    t->Release();
}

TEST_F(D3dResourceTest, TexturesMadeAndFilledOnOtherThreads)
{
    constexpr int kThreads = 4;
    IDirect3DTexture9* textures[kThreads] = {};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(
            [&, i]
            {
                IDirect3DTexture9* t = nullptr;
                if (FAILED(D3DXCreateTexture(device, 16, 16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t)))
                    return;
                std::vector<uint32_t> pixels(16 * 16, 0xFF000000u | uint32_t(i * 0x40));
                IDirect3DSurface9* s = nullptr;
                t->GetSurfaceLevel(0, &s);
                const RECT all{0, 0, 16, 16};
                D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, pixels.data(), D3DFMT_A8R8G8B8, 64, nullptr, &all,
                                          D3DX_FILTER_NONE, 0);
                s->Release();
                D3DXFilterTexture(t, nullptr, 0, D3DX_DEFAULT);
                // A texture made here and released here as well.
                IDirect3DTexture9* scratch = nullptr;
                device->CreateTexture(8, 8, 1, 0, D3DFMT_L8, D3DPOOL_MANAGED, &scratch, nullptr);
                if (scratch)
                    scratch->Release();
                textures[i] = t;
            });
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < kThreads; ++i)
    {
        ASSERT_NE(textures[i], nullptr);
        EXPECT_EQ(sample(textures[i]), 0xFF000000u | uint32_t(i * 0x40)) << i;
        textures[i]->Release();
    }
}

TEST_F(D3dResourceTest, DepthStencilCopiesAndChecks)
{
    IDirect3DSurface9 *a = nullptr, *b = nullptr;
    ASSERT_EQ(device->CreateDepthStencilSurface(16, 16, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, TRUE, &a, nullptr),
              D3D_OK);
    ASSERT_EQ(device->CreateDepthStencilSurface(16, 16, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, TRUE, &b, nullptr),
              D3D_OK);
    D3DLOCKED_RECT r;
    EXPECT_EQ(a->LockRect(&r, nullptr, 0), D3DERR_INVALIDCALL);
    // Depth written into a goes to b with StretchRect; drawing at 0.5 behind it is then hidden.
    device->SetDepthStencilSurface(a);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.25f, 0);
    ASSERT_EQ(device->StretchRect(a, nullptr, b, nullptr, D3DTEXF_NONE), D3D_OK);
    const RECT part{0, 0, 4, 4};
    EXPECT_EQ(device->StretchRect(a, &part, b, &part, D3DTEXF_NONE), D3DERR_INVALIDCALL);
    device->SetDepthStencilSurface(b);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    drawScreenQuad(device, 0, 0, 16, 16, 0xFFFFFFFF, 0.5f);
    EXPECT_EQ(pixel(8, 8), 0xFF000000u);
    drawScreenQuad(device, 0, 0, 16, 16, 0xFFFFFFFF, 0.2f);
    EXPECT_EQ(pixel(8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_D24S8), D3D_OK);
    EXPECT_EQ(d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_D15S1),
              D3DERR_NOTAVAILABLE);
    a->Release();
    b->Release();
}

TEST_F(D3dResourceTest, FormatQuestionsComeFromOneTable)
{
    struct Case
    {
        DWORD usage;
        D3DRESOURCETYPE type;
        D3DFORMAT format;
        HRESULT result;
    } cases[] = {
        {0, D3DRTYPE_TEXTURE, D3DFMT_DXT5, D3D_OK},
        {D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_A16B16G16R16F, D3D_OK},
        {D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_L8, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24S8, D3D_OK},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_TEXTURE, D3DFMT_D24S8, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D15S1, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_QUERY_FILTER, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, D3D_OK},
        {D3DUSAGE_QUERY_FILTER, D3DRTYPE_TEXTURE, D3DFMT_A32B32G32R32F, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_QUERY_VERTEXTEXTURE, D3DRTYPE_TEXTURE, D3DFMT_R32F, D3D_OK},
        {D3DUSAGE_QUERY_VERTEXTEXTURE, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_AUTOGENMIPMAP, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, D3D_OK},
        {D3DUSAGE_AUTOGENMIPMAP, D3DRTYPE_TEXTURE, D3DFMT_DXT1, D3DOK_NOAUTOGEN},
        {0, D3DRTYPE_VOLUMETEXTURE, D3DFMT_A4L4, D3DERR_NOTAVAILABLE},
        {0, D3DRTYPE_CUBETEXTURE, D3DFMT_L8, D3D_OK},
        {0, D3DRTYPE_TEXTURE, D3DFMT_P8, D3DERR_NOTAVAILABLE},
        {0, D3DRTYPE_TEXTURE, D3DFMT_INDEX16, D3DERR_NOTAVAILABLE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, c.usage, c.type, c.format), c.result)
            << "format " << c.format << " usage " << c.usage;
    EXPECT_EQ(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_L8),
              D3DERR_NOTAVAILABLE)
        << "not an adapter format";
    EXPECT_EQ(d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, TRUE), D3D_OK);
    EXPECT_EQ(d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A2R10G10B10, TRUE), D3DERR_NOTAVAILABLE);
}

} // namespace
} // namespace d3d9test
