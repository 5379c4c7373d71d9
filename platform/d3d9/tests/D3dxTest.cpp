// The D3DX helpers: matrices, buffers, requirement checks, DDS loading, surface and volume loads with their
// filters and block compression, mipmap filtering, and the error texts.
#include "support/Dds.h"
#include "support/DeviceFixture.h"

#include "plat/d3dx9.h"
#include "plat/dxerr.h"

#include <cmath>
#include <cstring>

namespace d3d9test
{
namespace
{

class D3dxTest : public DeviceFixture
{
protected:
    // ARGB of one texel of a managed or system-memory A8R8G8B8 texture level.
    static D3DCOLOR texel(IDirect3DTexture9* t, UINT level, UINT x, UINT y)
    {
        D3DLOCKED_RECT r;
        if (FAILED(t->LockRect(level, &r, nullptr, D3DLOCK_READONLY)))
            return 0xDEADBEEF;
        const D3DCOLOR c = reinterpret_cast<const D3DCOLOR*>(static_cast<const uint8_t*>(r.pBits) + y * r.Pitch)[x];
        t->UnlockRect(level);
        return c;
    }
};

std::vector<uint8_t> argbPixels(std::initializer_list<D3DCOLOR> colours)
{
    std::vector<uint8_t> b;
    for (D3DCOLOR c : colours)
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(c >> (8 * i)));
    return b;
}

std::vector<uint8_t> repeat(const std::vector<uint8_t>& unit, size_t times)
{
    std::vector<uint8_t> b;
    for (size_t i = 0; i < times; ++i)
        b.insert(b.end(), unit.begin(), unit.end());
    return b;
}

// A DXT1 block of one 565 colour.
std::vector<uint8_t> dxt1Block(uint16_t colour)
{
    return {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour), uint8_t(colour >> 8), 0, 0, 0, 0};
}

TEST_F(D3dxTest, MatricesFollowDirect3DConventions)
{
    D3DXMATRIX t, r, m, inv, product;
    D3DXMatrixTranslation(&t, 1, 2, 3);
    D3DXMatrixRotationY(&r, 0.7f);
    m = r * t;
    ASSERT_NE(D3DXMatrixInverse(&inv, nullptr, &m), nullptr);
    product = m * inv;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(product(i, j), i == j ? 1.0f : 0.0f, 1e-5f);
    D3DXMATRIX singular;
    EXPECT_EQ(D3DXMatrixInverse(&inv, nullptr, &singular), nullptr);
    // Row vectors: a point goes through rotation, then translation.
    D3DXVECTOR3 p(1, 0, 0), out;
    D3DXVec3TransformCoord(&out, &p, &m);
    EXPECT_NEAR(out.x, std::cos(0.7f) + 1, 1e-5f);
    EXPECT_NEAR(out.z, -std::sin(0.7f) + 3, 1e-5f);
    // A left-handed view looking down +z from the origin is the identity.
    D3DXVECTOR3 eye(0, 0, 0), at(0, 0, 1), up(0, 1, 0);
    D3DXMATRIX view, id;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixIdentity(&id);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(view(i, j) + 0.0f, id(i, j)); // + 0 folds -0 into 0
    // The perspective projection puts the near plane at depth 0 and the far plane at 1.
    D3DXMATRIX proj;
    D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 2, 1, 1, 100);
    D3DXVECTOR3 nearPoint(0, 0, 1), farPoint(0, 0, 100), projected;
    D3DXVec3TransformCoord(&projected, &nearPoint, &proj);
    EXPECT_NEAR(projected.z, 0.0f, 1e-6f);
    D3DXVec3TransformCoord(&projected, &farPoint, &proj);
    EXPECT_NEAR(projected.z, 1.0f, 1e-5f);
}

TEST_F(D3dxTest, BuffersHoldTheirBytes)
{
    ID3DXBuffer* buffer = nullptr;
    ASSERT_EQ(D3DXCreateBuffer(100, &buffer), D3D_OK);
    EXPECT_EQ(buffer->GetBufferSize(), 100u);
    std::memset(buffer->GetBufferPointer(), 7, 100);
    EXPECT_EQ(buffer->AddRef(), 2u);
    buffer->Release();
    EXPECT_EQ(buffer->Release(), 0u);
}

TEST_F(D3dxTest, RequirementsAdjustSizesLevelsAndFormats)
{
    UINT w = D3DX_DEFAULT, h = 0, levels = 0;
    D3DFORMAT f = D3DFMT_UNKNOWN;
    ASSERT_EQ(D3DXCheckTextureRequirements(device, &w, &h, &levels, 0, &f, D3DPOOL_MANAGED), D3D_OK);
    EXPECT_EQ(w, 256u);
    EXPECT_EQ(h, 256u);
    EXPECT_EQ(levels, 9u);
    EXPECT_EQ(f, D3DFMT_A8R8G8B8);
    struct Case
    {
        DWORD usage;
        D3DFORMAT asked, given;
    } cases[] = {{0, D3DFMT_DXT3, D3DFMT_DXT3},
                 {0, D3DFMT_P8, D3DFMT_A8R8G8B8},
                 {D3DUSAGE_RENDERTARGET, D3DFMT_L8, D3DFMT_X8R8G8B8},
                 {D3DUSAGE_RENDERTARGET, D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8},
                 {D3DUSAGE_RENDERTARGET, D3DFMT_G16R16F, D3DFMT_G16R16F}};
    for (const Case& c : cases)
    {
        D3DFORMAT format = c.asked;
        EXPECT_EQ(D3DXCheckTextureRequirements(device, nullptr, nullptr, nullptr, c.usage, &format, D3DPOOL_DEFAULT),
                  D3D_OK);
        EXPECT_EQ(format, c.given) << c.asked;
    }
    UINT size = 10000, cubeLevels = 20;
    f = D3DFMT_R3G3B2; // not a cube format
    ASSERT_EQ(D3DXCheckCubeTextureRequirements(device, &size, &cubeLevels, 0, &f, D3DPOOL_MANAGED), D3D_OK);
    EXPECT_LE(size, 8192u);
    EXPECT_EQ(f, D3DFMT_X8R8G8B8);
    UINT vw = 64, vh = 32, vd = 16, vl = 0;
    f = D3DFMT_A8R8G8B8;
    ASSERT_EQ(D3DXCheckVolumeTextureRequirements(device, &vw, &vh, &vd, &vl, 0, &f, D3DPOOL_MANAGED), D3D_OK);
    EXPECT_EQ(vl, 7u);
    IDirect3DTexture9* t = nullptr;
    ASSERT_EQ(D3DXCreateTexture(device, 0, 0, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, &t), D3D_OK);
    D3DSURFACE_DESC d;
    t->GetLevelDesc(0, &d);
    EXPECT_EQ(d.Width, 256u);
    t->Release();
}

TEST_F(D3dxTest, DdsFilesGoToTheDeviceUnchanged)
{
    // An 8x8 DXT1 file with its full chain (8, 4, 2, 1): four levels of distinct colours.
    std::vector<uint8_t> pixels;
    const uint16_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    for (int level = 0; level < 4; ++level)
    {
        const int blocks = level == 0 ? 4 : 1;
        pixels = [&]
        {
            auto p = pixels;
            auto b = repeat(dxt1Block(colours[level]), size_t(blocks));
            p.insert(p.end(), b.begin(), b.end());
            return p;
        }();
    }
    const std::vector<uint8_t> file = makeDds(D3DFMT_DXT1, 8, 8, 1, 4, DdsKind::Flat, pixels);
    D3DXIMAGE_INFO info;
    ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(file.data(), UINT(file.size()), &info), D3D_OK);
    EXPECT_EQ(info.Format, D3DFMT_DXT1);
    EXPECT_EQ(info.MipLevels, 4u);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_DDS);
    IDirect3DTexture9* t = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, file.data(), UINT(file.size()), D3DX_DEFAULT, D3DX_DEFAULT,
                                                  D3DX_FROM_FILE, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                                  D3DX_DEFAULT, 0, nullptr, nullptr, &t),
              D3D_OK);
    EXPECT_EQ(t->GetLevelCount(), 4u);
    D3DSURFACE_DESC d;
    t->GetLevelDesc(0, &d);
    EXPECT_EQ(d.Format, D3DFMT_DXT1);
    for (UINT level = 0; level < 4; ++level)
    {
        D3DLOCKED_RECT r;
        t->LockRect(level, &r, nullptr, D3DLOCK_READONLY);
        EXPECT_EQ(std::memcmp(r.pBits, dxt1Block(colours[level]).data(), 8), 0) << level;
        t->UnlockRect(level);
    }
    t->Release();
    // Skipping the first level of the file.
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, file.data(), UINT(file.size()), D3DX_DEFAULT, D3DX_DEFAULT,
                                                  D3DX_FROM_FILE, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                                  D3DX_SKIP_DDS_MIP_LEVELS(1, D3DX_DEFAULT), 0, nullptr, nullptr, &t),
              D3D_OK);
    t->GetLevelDesc(0, &d);
    EXPECT_EQ(d.Width, 4u);
    EXPECT_EQ(t->GetLevelCount(), 3u);
    t->Release();
}

TEST_F(D3dxTest, MissingLevelsAreFilteredAndFormatsConverted)
{
    // A 2x2 file without levels: black and white columns.
    const auto file = makeDds(D3DFMT_A8R8G8B8, 2, 2, 1, 1, DdsKind::Flat,
                              argbPixels({0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}));
    IDirect3DTexture9* t = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileInMemory(device, file.data(), UINT(file.size()), &t), D3D_OK);
    ASSERT_EQ(t->GetLevelCount(), 2u);
    EXPECT_EQ(texel(t, 0, 1, 0), 0xFFFFFFFFu);
    const D3DCOLOR average = texel(t, 1, 0, 0);
    EXPECT_NEAR(int(average & 0xFF), 128, 1);
    t->Release();
    // Asked for R5G6B5, the pixels are converted.
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, file.data(), UINT(file.size()), 0, 0, 1, 0, D3DFMT_R5G6B5,
                                                  D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0, nullptr, nullptr,
                                                  &t),
              D3D_OK);
    D3DLOCKED_RECT r;
    t->LockRect(0, &r, nullptr, D3DLOCK_READONLY);
    EXPECT_EQ(static_cast<const uint16_t*>(r.pBits)[0], 0x0000u);
    EXPECT_EQ(static_cast<const uint16_t*>(r.pBits)[1], 0xFFFFu);
    t->UnlockRect(0);
    t->Release();
    // A colour key turns its colour transparent.
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, file.data(), UINT(file.size()), 0, 0, 1, 0, D3DFMT_A8R8G8B8,
                                                  D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0xFF000000, nullptr,
                                                  nullptr, &t),
              D3D_OK);
    EXPECT_EQ(texel(t, 0, 0, 0), 0x00000000u);
    EXPECT_EQ(texel(t, 0, 1, 0), 0xFFFFFFFFu);
    t->Release();
}

TEST_F(D3dxTest, CubeAndVolumeFiles)
{
    std::vector<uint8_t> faces;
    const D3DCOLOR colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    for (D3DCOLOR c : colours)
    {
        auto b = argbPixels({c});
        faces.insert(faces.end(), b.begin(), b.end());
    }
    auto cubeFile = makeDds(D3DFMT_A8R8G8B8, 1, 1, 1, 1, DdsKind::Cube, faces);
    IDirect3DCubeTexture9* cube = nullptr;
    ASSERT_EQ(D3DXCreateCubeTextureFromFileInMemoryEx(device, cubeFile.data(), UINT(cubeFile.size()), D3DX_DEFAULT,
                                                      D3DX_FROM_FILE, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                                      D3DX_DEFAULT, 0, nullptr, nullptr, &cube),
              D3D_OK);
    for (UINT f = 0; f < 6; ++f)
    {
        D3DLOCKED_RECT r;
        cube->LockRect(D3DCUBEMAP_FACES(f), 0, &r, nullptr, D3DLOCK_READONLY);
        EXPECT_EQ(*static_cast<const D3DCOLOR*>(r.pBits), colours[f]) << f;
        cube->UnlockRect(D3DCUBEMAP_FACES(f), 0);
    }
    cube->Release();
    // A flat file is not a cube.
    auto flat = makeDds(D3DFMT_A8R8G8B8, 1, 1, 1, 1, DdsKind::Flat, argbPixels({0xFFFFFFFF}));
    EXPECT_EQ(D3DXCreateCubeTextureFromFileInMemoryEx(device, flat.data(), UINT(flat.size()), D3DX_DEFAULT,
                                                      D3DX_FROM_FILE, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                                      D3DX_DEFAULT, 0, nullptr, nullptr, &cube),
              D3DXERR_INVALIDDATA);
    auto volumeFile = makeDds(D3DFMT_L8, 2, 2, 2, 1, DdsKind::Volume, {1, 2, 3, 4, 5, 6, 7, 8});
    IDirect3DVolumeTexture9* volume = nullptr;
    D3DXIMAGE_INFO info;
    ASSERT_EQ(D3DXCreateVolumeTextureFromFileInMemoryEx(device, volumeFile.data(), UINT(volumeFile.size()),
                                                        D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_FROM_FILE, 0,
                                                        D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                        &info, nullptr, &volume),
              D3D_OK);
    EXPECT_EQ(info.Depth, 2u);
    EXPECT_EQ(info.ResourceType, D3DRTYPE_VOLUMETEXTURE);
    IDirect3DVolume9* level = nullptr;
    volume->GetVolumeLevel(0, &level);
    D3DVOLUME_DESC vd;
    level->GetDesc(&vd);
    EXPECT_EQ(vd.Depth, 2u);
    EXPECT_EQ(vd.Format, D3DFMT_L8);
    D3DLOCKED_BOX box;
    ASSERT_EQ(level->LockBox(&box, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(static_cast<const uint8_t*>(box.pBits)[box.SlicePitch + box.RowPitch + 1], 8);
    level->UnlockBox();
    level->Release();
    volume->Release();
}

TEST_F(D3dxTest, MalformedDdsFilesAreRefused)
{
    const auto good = makeDds(D3DFMT_A8R8G8B8, 4, 4, 1, 1, DdsKind::Flat, std::vector<uint8_t>(64, 0));
    struct Case
    {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"empty", {}},
        {"not a DDS", {'P', 'N', 'G', ' ', 0, 0, 0, 0}},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 60)},
        {"pixels cut", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"huge size", makeDds(D3DFMT_A8R8G8B8, 60000, 60000, 1, 1, DdsKind::Flat, std::vector<uint8_t>(64, 0))},
        {"a format of no kind", makeDds(D3DFORMAT(0x12345678), 4, 4, 1, 1, DdsKind::Flat, std::vector<uint8_t>(64))},
        {"DX10 header",
         makeDds(D3DFORMAT(MAKEFOURCC('D', 'X', '1', '0')), 4, 4, 1, 1, DdsKind::Flat, std::vector<uint8_t>(200))},
    };
    for (const Case& c : cases)
    {
        IDirect3DTexture9* t = reinterpret_cast<IDirect3DTexture9*>(1);
        EXPECT_EQ(D3DXCreateTextureFromFileInMemory(device, c.file.data(), UINT(c.file.size()), &t),
                  c.file.empty() ? D3DERR_INVALIDCALL : D3DXERR_INVALIDDATA)
            << c.what;
        EXPECT_EQ(t, nullptr) << c.what;
    }
}

TEST_F(D3dxTest, SurfaceLoadsFilterAndConvert)
{
    IDirect3DTexture9* t = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
    IDirect3DSurface9* s = nullptr;
    t->GetSurfaceLevel(0, &s);
    // 2x2 -> 4x4 with the point filter duplicates each texel.
    const D3DCOLOR src[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    const RECT all2{0, 0, 2, 2};
    ASSERT_EQ(
        D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, src, D3DFMT_A8R8G8B8, 8, nullptr, &all2, D3DX_FILTER_POINT, 0),
        D3D_OK);
    EXPECT_EQ(texel(t, 0, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(texel(t, 0, 3, 0), 0xFF00FF00u);
    EXPECT_EQ(texel(t, 0, 0, 3), 0xFF0000FFu);
    // 4x4 checker -> 2x2 with the box filter averages.
    D3DCOLOR checker[16];
    for (int i = 0; i < 16; ++i)
        checker[i] = ((i / 4 + i % 4) & 1) ? 0xFFFFFFFF : 0xFF000000;
    const RECT all4{0, 0, 4, 4}, quarter{0, 0, 2, 2};
    ASSERT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, &quarter, checker, D3DFMT_A8R8G8B8, 16, nullptr, &all4,
                                        D3DX_FILTER_BOX, 0),
              D3D_OK);
    EXPECT_NEAR(int(texel(t, 0, 1, 1) & 0xFF), 128, 1);
    EXPECT_EQ(texel(t, 0, 2, 2), 0xFFFFFFFFu) << "outside the destination rectangle";
    // Formats convert: L8 into A8R8G8B8.
    const uint8_t grey[1] = {0x40};
    const RECT one{0, 0, 1, 1};
    ASSERT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, &one, grey, D3DFMT_L8, 1, nullptr, &one, D3DX_FILTER_NONE, 0),
              D3D_OK);
    EXPECT_EQ(texel(t, 0, 0, 0), 0xFF404040u);
    EXPECT_EQ(
        D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, src, D3DFMT_A8R8G8B8, 8, nullptr, nullptr, D3DX_DEFAULT, 0),
        D3DERR_INVALIDCALL)
        << "no source rectangle";
    EXPECT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, src, D3DFMT_A8R8G8B8, 4, nullptr, &all2, D3DX_DEFAULT, 0),
              D3DERR_INVALIDCALL)
        << "pitch shorter than a row";
    s->Release();
    t->Release();
}

TEST_F(D3dxTest, BlockFormatsAreEncodedAndScaled)
{
    IDirect3DTexture9* t = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
    IDirect3DSurface9* s = nullptr;
    t->GetSurfaceLevel(0, &s);
    IDirect3DTexture9* check = nullptr;
    device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &check, nullptr);
    IDirect3DSurface9* cs = nullptr;
    check->GetSurfaceLevel(0, &cs);
    auto decoded = [&](UINT x, UINT y)
    {
        D3DXLoadSurfaceFromSurface(cs, nullptr, nullptr, s, nullptr, nullptr, D3DX_FILTER_NONE, 0);
        return texel(check, 0, x, y) & 0xFFFFFF;
    };
    // RGBA into DXT1.
    std::vector<D3DCOLOR> red(64, 0xFFFF0000);
    const RECT all{0, 0, 8, 8};
    ASSERT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, red.data(), D3DFMT_A8R8G8B8, 32, nullptr, &all,
                                        D3DX_FILTER_NONE, 0),
              D3D_OK);
    EXPECT_EQ(decoded(5, 6), 0xFF0000u);
    // A region off the block grid: the blocks around it keep their pixels.
    const std::vector<D3DCOLOR> blue(4, 0xFF0000FF);
    const RECT two{0, 0, 2, 2}, middle{3, 3, 5, 5};
    ASSERT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, &middle, blue.data(), D3DFMT_A8R8G8B8, 8, nullptr, &two,
                                        D3DX_FILTER_NONE, 0),
              D3D_OK);
    EXPECT_EQ(decoded(3, 3), 0x0000FFu);
    EXPECT_EQ(decoded(4, 4), 0x0000FFu);
    EXPECT_EQ(decoded(2, 2), 0xFF0000u);
    EXPECT_EQ(decoded(7, 7), 0xFF0000u);
    // A DXT1 source of twice the size scaled down (a source pitch of width x 2 bytes).
    const auto green = repeat(dxt1Block(0x07E0), 16);
    const RECT big{0, 0, 16, 16};
    ASSERT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, green.data(), D3DFMT_DXT1, 16 * 2, nullptr, &big,
                                        D3DX_DEFAULT, 0),
              D3D_OK);
    EXPECT_EQ(decoded(1, 1), 0x00FF00u);
    cs->Release();
    check->Release();
    s->Release();
    t->Release();
}

TEST_F(D3dxTest, LoadsFromRenderTargetsAndVolumes)
{
    IDirect3DSurface9* rt = nullptr;
    device->CreateRenderTarget(4, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &rt, nullptr);
    device->ColorFill(rt, nullptr, 0xFF123456);
    IDirect3DTexture9* t = nullptr;
    device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr);
    IDirect3DSurface9* s = nullptr;
    t->GetSurfaceLevel(0, &s);
    ASSERT_EQ(D3DXLoadSurfaceFromSurface(s, nullptr, nullptr, rt, nullptr, nullptr, D3DX_FILTER_LINEAR, 0), D3D_OK);
    EXPECT_EQ(texel(t, 0, 1, 1), 0xFF123456u);
    s->Release();
    t->Release();
    rt->Release();
    IDirect3DVolumeTexture9 *a = nullptr, *b = nullptr;
    ASSERT_EQ(device->CreateVolumeTexture(2, 2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &a, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateVolumeTexture(1, 1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &b, nullptr), D3D_OK);
    IDirect3DVolume9 *va = nullptr, *vb = nullptr;
    a->GetVolumeLevel(0, &va);
    b->GetVolumeLevel(0, &vb);
    D3DCOLOR cells[8];
    for (int i = 0; i < 8; ++i)
        cells[i] = i < 4 ? 0xFF000000 : 0xFFFFFFFF;
    const D3DBOX all{0, 0, 2, 2, 0, 2};
    ASSERT_EQ(D3DXLoadVolumeFromMemory(va, nullptr, nullptr, cells, D3DFMT_A8R8G8B8, 8, 16, nullptr, &all,
                                       D3DX_FILTER_NONE, 0),
              D3D_OK);
    ASSERT_EQ(D3DXLoadVolumeFromVolume(vb, nullptr, nullptr, va, nullptr, nullptr, D3DX_FILTER_BOX, 0), D3D_OK);
    D3DLOCKED_BOX box;
    vb->LockBox(&box, nullptr, D3DLOCK_READONLY);
    EXPECT_NEAR(int(*static_cast<const D3DCOLOR*>(box.pBits) & 0xFF), 128, 1);
    vb->UnlockBox();
    va->Release();
    vb->Release();
    a->Release();
    b->Release();
}

TEST_F(D3dxTest, FilterTextureFillsTheLowerLevels)
{
    IDirect3DTexture9* t = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
    D3DLOCKED_RECT r;
    t->LockRect(0, &r, nullptr, 0);
    for (int i = 0; i < 16; ++i)
        reinterpret_cast<D3DCOLOR*>(static_cast<uint8_t*>(r.pBits) + (i / 4) * r.Pitch)[i % 4] =
            i < 8 ? 0xFFFF0000 : 0xFF0000FF;
    t->UnlockRect(0);
    ASSERT_EQ(D3DXFilterTexture(t, nullptr, D3DX_DEFAULT, D3DX_DEFAULT), D3D_OK);
    EXPECT_EQ(texel(t, 1, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(texel(t, 1, 0, 1), 0xFF0000FFu);
    const D3DCOLOR mixed = texel(t, 2, 0, 0);
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(int(mixed & 0xFF), 128, 1);
    EXPECT_EQ(D3DXFilterTexture(t, nullptr, 3, D3DX_DEFAULT), D3DERR_INVALIDCALL);
    t->Release();
}

TEST_F(D3dxTest, ErrorNamesAndDescriptions)
{
    struct Case
    {
        HRESULT code;
        const char* name;
    } cases[] = {{D3D_OK, "S_OK"},
                 {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
                 {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
                 {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
                 {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
                 {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
                 {D3DXERR_INVALIDDATA, "D3DXERR_INVALIDDATA"},
                 {D3DOK_NOAUTOGEN, "D3DOK_NOAUTOGEN"}};
    for (const Case& c : cases)
    {
        EXPECT_STREQ(DXGetErrorString(c.code), c.name);
        EXPECT_GT(std::strlen(DXGetErrorDescription(c.code)), 3u) << c.name;
    }
    EXPECT_EQ(uint32_t(D3DERR_INVALIDCALL), 0x8876086Cu);
    EXPECT_EQ(uint32_t(D3DERR_DEVICENOTRESET), 0x88760869u);
    EXPECT_EQ(uint32_t(D3DERR_OUTOFVIDEOMEMORY), 0x8876017Cu);
    EXPECT_STREQ(DXGetErrorString(HRESULT(0x80001234u)), "Unknown");
    EXPECT_STREQ(DXGetErrorDescription(HRESULT(0x80001234u)), "n/a");
    static_assert(sizeof(HRESULT) == 4);
}

} // namespace
} // namespace d3d9test
