// Frames and draws of the Direct3D 9 render system on the render layer: a scripted, textured prefab drawn by the
// scene manager against a reference picture, viewports, shared depth surfaces, vertex streams, primitive counts,
// pass iterations, the skipped draw and occlusion queries.
#include "D3D9World.h"

#include "vela/Camera.h"
#include "vela/D3D9HardwareBufferManager.h"
#include "vela/DefaultHardwareBufferManager.h"
#include "vela/Entity.h"
#include "vela/GpuProgram.h"
#include "vela/GpuProgramManager.h"
#include "vela/HardwareBufferManager.h"
#include "vela/HardwareOcclusionQuery.h"
#include "vela/MaterialManager.h"
#include "vela/RenderOperation.h"
#include "vela/ResourceGroupManager.h"
#include "vela/SceneManager.h"
#include "vela/SceneNode.h"
#include "vela/Viewport.h"

#include <cstring>

using namespace Vela;
using namespace plat;

namespace
{

const char* const kCheckerMaterial = R"(
material Checker
{
    technique
    {
        pass
        {
            lighting off
            cull_hardware none
            texture_unit
            {
                texture checker.bmp
                filtering none
                tex_address_mode clamp
            }
        }
    }
}
)";

// Screen-space quads drawn straight through the render system.
struct Quad
{
    Quad(float x0, float y0, float x1, float y1, uint32_t colour, size_t copies = 1)
    {
        HardwareBufferManager& buffers = HardwareBufferManager::getSingleton();
        data.vertexDeclaration->addElement(0, 0, VET_FLOAT3, VES_POSITION);
        data.vertexDeclaration->addElement(0, 12, VET_COLOUR_ARGB, VES_DIFFUSE);
        data.vertexCount = 4 * copies;
        buffer = buffers.createVertexBuffer(16, data.vertexCount, HardwareBuffer::HBU_STATIC_WRITE_ONLY);
        data.vertexBufferBinding->setBinding(0, buffer);
        auto* v = static_cast<unsigned char*>(buffer->lock(HardwareBuffer::HBL_DISCARD));
        const float corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        for (size_t i = 0; i < data.vertexCount; ++i)
        {
            // The view transform turns the engine's depth round: -0.5 lands at 0.5.
            const float xyz[3] = {corners[i % 4][0], corners[i % 4][1], -0.5f};
            std::memcpy(v + i * 16, xyz, 12);
            std::memcpy(v + i * 16 + 12, &colour, 4);
        }
        buffer->unlock();
        op.vertexData = &data;
        op.operationType = RenderOperation::OT_TRIANGLE_STRIP;
        op.useIndexes = false;
    }

    VertexData data;
    HardwareVertexBufferSharedPtr buffer;
    RenderOperation op;
};

// Fixed-function states for drawing quads given in clip space.
void flatStates(D3D9RenderSystem* rs)
{
    rs->_setWorldMatrix(Matrix4::IDENTITY);
    rs->_setViewMatrix(Matrix4::IDENTITY);
    rs->_setProjectionMatrix(Matrix4::IDENTITY);
    rs->setLightingEnabled(false);
    rs->_setCullingMode(CULL_NONE);
    rs->_setDepthBufferParams(false, false);
    rs->_disableTextureUnitsFrom(0);
    rs->setCurrentPassIterationCount(1);
}

} // namespace

TEST(D3D9Scene, ScriptedTexturedPrefabMatchesTheReference)
{
    D3D9World world(
        96, 72, true, {},
        {{"checker.bmp",
          bmpFile(4, 4, [](uint32_t x, uint32_t y) -> uint32_t { return (x + y) % 2 ? 0xE03020 : 0x2040D0; })},
         {"checker.material", kCheckerMaterial}});
    ResourceGroupManager::getSingleton().parseResourceGroupScripts();
    ASSERT_TRUE(MaterialManager::getSingleton().resourceExists(TVelaName("Checker")));

    DefaultSceneManager scene(TVelaName("Scene"));
    scene._setDestinationRenderSystem(world.rs());
    world.root->_setCurrentSceneManager(&scene);
    Camera* camera = scene.createCamera(TVelaName("Eye"));
    camera->setPosition(0, 0, 220);
    camera->lookAt(0, 0, 0);
    camera->setNearClipDistance(5);
    camera->setFarClipDistance(1000);
    Entity* cube = scene.createEntity(TVelaName("Box"), TVelaName("Prefab_Cube"));
    cube->setMaterialName(TVelaName("Checker"));
    SceneNode* node = scene.getRootSceneNode()->createChildSceneNode(TVelaName("Box"));
    node->attachObject(cube);
    node->yaw(Degree(35));
    node->pitch(Degree(25));
    Viewport* vp = world.window->addViewport(camera);
    vp->setBackgroundColour(ColourValue(0.1f, 0.1f, 0.1f));

    world.window->update(false);
    EXPECT_EQ(world.rs()->_getBatchCount(), 1u);
    EXPECT_EQ(world.rs()->_getFaceCount(), 12u);
    Image frame = world.readBackBuffer(world.window);
    EXPECT_TRUE(D3D9World::matchesReference("d3d9_textured_cube", frame));
    // The corners show the background; the middle shows the cube.
    const ColourValue corner = frame.getColourAt(1, 1);
    EXPECT_NEAR(corner.r, 0.1f, 0.01f);
    const ColourValue middle = frame.getColourAt(48, 36);
    EXPECT_GT(std::max(middle.r, middle.b), 0.5f);

    world.window->removeAllViewports();
    scene.destroyAllCameras();
}

TEST(D3D9Scene, ViewportsBindTheirTargetsOnceAndShareDepthSurfaces)
{
    D3D9World world(64, 48);
    D3D9RenderSystem* rs = world.rs();
    IDirect3DDevice9* device = world.device();
    Viewport* vp = world.window->addViewport(nullptr, 0, 0.25f, 0.5f, 0.5f, 0.5f);
    rs->_setViewport(vp);
    D3DVIEWPORT9 bound{};
    device->GetViewport(&bound);
    EXPECT_EQ(bound.X, 16u);
    EXPECT_EQ(bound.Y, 24u);
    EXPECT_EQ(bound.Width, 32u);
    EXPECT_EQ(bound.Height, 24u);
    EXPECT_FALSE(vp->_isUpdated());
    IDirect3DSurface9* depth = nullptr;
    ASSERT_GE(device->GetDepthStencilSurface(&depth), 0);
    ASSERT_NE(depth, nullptr);
    D3DSURFACE_DESC desc{};
    depth->GetDesc(&desc);
    depth->Release();
    EXPECT_EQ(desc.Width, 64u) << "the shared depth surface covers the whole target";

    // The same viewport again sets nothing: a rectangle set meanwhile stays.
    D3DVIEWPORT9 other{1, 2, 3, 4, 0, 1};
    device->SetViewport(&other);
    rs->_setViewport(vp);
    device->GetViewport(&bound);
    EXPECT_EQ(bound.X, 1u);
    rs->_setViewport(vp, true);
    device->GetViewport(&bound);
    EXPECT_EQ(bound.X, 16u) << "the G-buffer flag changed: bound again";

    // Shared depth surfaces grow to the larger of both sizes and are kept.
    IDirect3DSurface9* a = rs->_getDepthStencilFor(D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 800, 600);
    IDirect3DSurface9* b = rs->_getDepthStencilFor(D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 1024, 512);
    ASSERT_NE(b, nullptr);
    b->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 1024u);
    EXPECT_EQ(desc.Height, 600u);
    EXPECT_EQ(rs->_getDepthStencilFor(D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 640, 480), b);
    (void)a;

    // Clears follow the buffer bits.
    rs->_setViewport(vp, false);
    rs->clearFrameBuffer(FBT_COLOUR, ColourValue(1, 0, 0));
    Image image = world.readBackBuffer(world.window);
    EXPECT_NEAR(image.getColourAt(32, 30).r, 1.0f, 0.01f);

    // No viewport: no frame.
    world.window->removeAllViewports();
}

TEST(D3D9Scene, StreamsPrimitivesIterationsAndTheSkippedDraw)
{
    D3D9World world(32, 32);
    D3D9RenderSystem* rs = world.rs();
    IDirect3DDevice9* device = world.device();
    Viewport* vp = world.window->addViewport(nullptr);
    rs->_setViewport(vp);
    rs->clearFrameBuffer(FBT_COLOUR | FBT_DEPTH, ColourValue::Black);
    rs->_beginFrame();
    flatStates(rs);

    // Bindings on streams 0 and 2 after four streams: 1 and 3 are unbound.
    HardwareVertexBufferSharedPtr buffers[4];
    VertexBufferBinding four, gapped;
    for (uint16_t i = 0; i < 4; ++i)
    {
        buffers[i] = HardwareBufferManager::getSingleton().createVertexBuffer(16, 4, HardwareBuffer::HBU_STATIC);
        four.setBinding(i, buffers[i]);
    }
    gapped.setBinding(0, buffers[0]);
    gapped.setBinding(2, buffers[2]);
    rs->setVertexBufferBinding(&four);
    EXPECT_EQ(rs->getLastVertexSourceCount(), 4u);
    rs->setVertexBufferBinding(&gapped);
    EXPECT_EQ(rs->getLastVertexSourceCount(), 3u);
    for (UINT stream : {1u, 3u})
    {
        IDirect3DVertexBuffer9* bound = reinterpret_cast<IDirect3DVertexBuffer9*>(1);
        UINT offset = 0, stride = 0;
        device->GetStreamSource(stream, &bound, &offset, &stride);
        EXPECT_EQ(bound, nullptr) << stream;
    }
    IDirect3DVertexBuffer9* bound = nullptr;
    UINT offset = 0, stride = 0;
    device->GetStreamSource(2, &bound, &offset, &stride);
    EXPECT_EQ(bound, static_cast<D3D9HardwareVertexBuffer*>(buffers[2].get())->getD3D9VertexBuffer());
    EXPECT_EQ(stride, 16u);
    if (bound)
        bound->Release();
    rs->setVertexBufferBinding(&four);

    // Primitive counts: too few vertices draw nothing, an empty operation is not even counted.
    struct Case
    {
        RenderOperation::OperationType type;
        size_t vertices;
        uint32_t faces;
    };
    Quad quad(-1, -1, 1, 1, 0xFF000000);
    for (const Case& c : {Case{RenderOperation::OT_TRIANGLE_STRIP, 2, 0}, Case{RenderOperation::OT_LINE_STRIP, 1, 0},
                          Case{RenderOperation::OT_TRIANGLE_LIST, 3, 1}, Case{RenderOperation::OT_TRIANGLE_FAN, 4, 2},
                          Case{RenderOperation::OT_LINE_LIST, 4, 2}, Case{RenderOperation::OT_POINT_LIST, 4, 4}})
    {
        rs->_beginGeometryCount();
        quad.op.operationType = c.type;
        quad.data.vertexCount = c.vertices;
        rs->_render(quad.op);
        EXPECT_EQ(rs->_getBatchCount(), 1u) << c.type;
    }
    rs->_beginGeometryCount();
    quad.data.vertexCount = 0;
    rs->_render(quad.op);
    EXPECT_EQ(rs->_getBatchCount(), 0u);

    // The skip flag takes exactly the next draw with vertices; an empty draw leaves it raised.
    quad.op.operationType = RenderOperation::OT_TRIANGLE_STRIP;
    rs->_setSkipNextRender();
    rs->_render(quad.op);
    EXPECT_TRUE(rs->isSkippingNextRender());
    quad.data.vertexCount = 4;
    rs->_render(quad.op);
    EXPECT_FALSE(rs->isSkippingNextRender());
    EXPECT_EQ(rs->_getBatchCount(), 0u);
    rs->_render(quad.op);
    EXPECT_EQ(rs->_getBatchCount(), 1u);

    // Three pass iterations with additive blending: three draws of a fifth of red.
    rs->clearFrameBuffer(FBT_COLOUR, ColourValue::Black);
    rs->_setSceneBlending(SBF_ONE, SBF_ONE);
    Quad red(-1, -1, 1, 1, 0xFF330000);
    rs->setCurrentPassIterationCount(3);
    rs->_render(red.op);
    rs->_endFrame();
    Image image = world.readBackBuffer(world.window);
    EXPECT_NEAR(image.getColourAt(16, 16).r, 0.6f, 0.01f);

    // Drawing from the buffers' memory with indices.
    rs->_beginFrame();
    rs->clearFrameBuffer(FBT_COLOUR, ColourValue::Black);
    rs->_setSceneBlending(SBF_ONE, SBF_ZERO);
    rs->setCurrentPassIterationCount(1);
    Quad green(-1, -1, 0, 1, 0xFF00FF00);
    IndexData indices;
    indices.indexBuffer = HardwareBufferManager::getSingleton().createIndexBuffer(HardwareIndexBuffer::IT_16BIT, 6,
                                                                                  HardwareBuffer::HBU_STATIC);
    const uint16_t list[6] = {0, 1, 2, 2, 1, 3};
    indices.indexBuffer->writeData(0, sizeof list, list);
    indices.indexCount = 6;
    green.op.operationType = RenderOperation::OT_TRIANGLE_LIST;
    green.op.useIndexes = true;
    green.op.indexData = &indices;
    green.op.drawFromBufferMemory = true;
    rs->_render(green.op);
    rs->_endFrame();
    image = world.readBackBuffer(world.window);
    EXPECT_NEAR(image.getColourAt(8, 16).g, 1.0f, 0.01f);
    EXPECT_NEAR(image.getColourAt(24, 16).g, 0.0f, 0.01f);
    world.window->removeAllViewports();
}

TEST(D3D9Scene, OcclusionQueriesCountVisiblePixels)
{
    D3D9World world(32, 32);
    D3D9RenderSystem* rs = world.rs();
    Viewport* vp = world.window->addViewport(nullptr);
    rs->_setViewport(vp);
    HardwareOcclusionQuery* query = rs->createHardwareOcclusionQuery();
    uint32_t count = 7;
    EXPECT_TRUE(query->pullOcclusionQuery(&count));
    EXPECT_EQ(count, 0u) << "a query never begun answers its stored count";
    EXPECT_FALSE(query->isStillOutstanding());

    rs->_beginFrame();
    flatStates(rs);
    // Larger than the target: every pixel passes, whatever the pixel-centre rule.
    Quad all(-2, -2, 2, 2, 0xFFFFFFFF);
    query->beginOcclusionQuery();
    rs->_render(all.op);
    query->endOcclusionQuery();
    rs->_endFrame();
    EXPECT_TRUE(query->pullOcclusionQuery(&count));
    EXPECT_EQ(count, 32u * 32u);
    EXPECT_TRUE(query->pullOcclusionQuery(&count));
    EXPECT_EQ(count, 32u * 32u) << "pulled again without a begin";
    query->beginOcclusionQuery();
    EXPECT_TRUE(query->pullOcclusionQuery(&count));
    EXPECT_EQ(count, 0u) << "a begin starts the count again";
    rs->destroyHardwareOcclusionQuery(query);
    world.window->removeAllViewports();
}

TEST(D3D9Scene, ProgramTechniquesFallBackToFixedFunction)
{
    const char* script = R"(
vertex_program Extrude asm
{
    source extrude.vsh
    syntax vs_1_1
}
vertex_program Lit hlsl
{
    source lit.hlsl
    entry_point main
    target vs_2_0
}
material Fallback
{
    technique
    {
        pass
        {
            vertex_program_ref Extrude
            {
            }
        }
    }
    technique
    {
        pass
        {
            vertex_program_ref Lit
            {
            }
        }
    }
    technique
    {
        pass
        {
            lighting off
        }
    }
}
)";
    D3D9World world(16, 16, true, {},
                    {{"fallback.material", script},
                     {"extrude.vsh", "vs_1_1\ndcl_position v0\nmov oPos, v0\n"},
                     {"lit.hlsl", "float4 main(float4 p : POSITION) : POSITION { return p; }\n"}});
    ResourceGroupManager::getSingleton().parseResourceGroupScripts();
    MaterialPtr material = MaterialManager::getSingleton().getMaterial(TVelaName("Fallback"));
    ASSERT_TRUE(material);
    // The high-level program has no compiler: unsupported at once. The assembler program's syntax is the
    // device's, so it counts as supported until its load fails.
    material->load();
    EXPECT_EQ(material->getNumSupportedTechniques(), 2u);
    EXPECT_EQ(material->getBestTechnique(), material->getTechnique(0));
    GpuProgramPtr extrude =
        staticPointerCast<GpuProgram>(GpuProgramManager::getSingleton().getByName(TVelaName("Extrude")));
    ASSERT_TRUE(extrude);
    EXPECT_TRUE(extrude->hasCompileError());
    EXPECT_EQ(world.logged("Gpu program Extrude encountered an error during loading and is thus not supported.").size(),
              1u);
    material->compile();
    EXPECT_EQ(material->getNumSupportedTechniques(), 1u);
    EXPECT_EQ(material->getBestTechnique(), material->getTechnique(2)) << "the fixed-function technique";
}
