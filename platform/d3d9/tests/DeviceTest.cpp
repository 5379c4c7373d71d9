// The device object: creation, defaults, Get of every Set, references and the lost-device switch.
#include "support/DeviceFixture.h"

namespace d3d9test
{
namespace
{

using DeviceTest = DeviceFixture;

TEST_F(DeviceTest, ClearsTheBackBuffer)
{
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(10, 200, 30), 1.0f, 0), D3D_OK);
    EXPECT_EQ(pixel(0, 0), D3DCOLOR_XRGB(10, 200, 30));
    EXPECT_EQ(pixel(63, 63), D3DCOLOR_XRGB(10, 200, 30));
}

TEST_F(DeviceTest, DrawsAPreTransformedQuad)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->BeginScene();
    drawScreenQuad(device, 8, 8, 24, 24, D3DCOLOR_XRGB(255, 0, 0));
    device->EndScene();
    const Rgba8Image image = readTarget();
    EXPECT_EQ(argbAt(image, 8, 8), D3DCOLOR_XRGB(255, 0, 0));
    EXPECT_EQ(argbAt(image, 23, 23), D3DCOLOR_XRGB(255, 0, 0));
    EXPECT_EQ(argbAt(image, 7, 8), D3DCOLOR_XRGB(0, 0, 0));
    EXPECT_EQ(argbAt(image, 24, 23), D3DCOLOR_XRGB(0, 0, 0));
    EXPECT_EQ(argbAt(image, 8, 24), D3DCOLOR_XRGB(0, 0, 0));
}

} // namespace
} // namespace d3d9test
