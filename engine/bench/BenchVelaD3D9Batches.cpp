// 10,000 small batches a frame on the Direct3D 9 render system, drawn by the render layer in software (llvmpipe on
// EGL, off screen): straight through the render system (a world matrix and a draw each), and through the scene
// manager (10,000 visible cube entities). Goal: at least 200,000 draws per CPU second of the calling thread; the
// rasteriser's own threads are not counted, the GL driver's work on the calling thread is.
#include "vela/BaseRoot.h"
#include "vela/Camera.h"
#include "vela/D3D9RenderSystem.h"
#include "vela/Entity.h"
#include "vela/HardwareBufferManager.h"
#include "vela/LogManager.h"
#include "vela/Plugin.h"
#include "vela/RenderOperation.h"
#include "vela/RenderTarget.h"
#include "vela/Root.h"
#include "vela/SceneManager.h"
#include "vela/SceneNode.h"
#include "vela/Viewport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace Vela;

namespace
{

constexpr int kBatches = 10000;

class Plugin9 : public Plugin
{
public:
    const TVelaName& getName() const override
    {
        static const TVelaName name("D3D9 RenderSystem");
        return name;
    }
    void install() override
    {
        system = new D3D9RenderSystem(nullptr);
        Root::getSingleton().addRenderSystem(system);
    }
    void initialise() override {}
    void shutdown() override {}
    void uninstall() override
    {
        delete system;
        system = nullptr;
    }
    D3D9RenderSystem* system = nullptr;
};

// The root on the Direct3D 9 system with a small window.
struct Engine
{
    Engine()
    {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("GALLIUM_DRIVER", "llvmpipe", 1);
        createBaseRoot("bench_d3d9.log");
        LogManager::getSingleton().getDefaultLog()->setDebugOutputEnabled(false);
        root = new Root(TVelaName(), TVelaName(), TVelaName());
        root->installPlugin(&plugin);
        root->setRenderSystem(plugin.system);
        plugin.system->setConfigOption("Full Screen", "No");
        root->initialise(false);
        window = root->createRenderWindow("Main", 64, 64, false);
    }
    ~Engine()
    {
        delete root;
        destroyBaseRoot();
    }

    Plugin9 plugin;
    Root* root = nullptr;
    RenderWindow* window = nullptr;
};

void renderSystemBatches(benchmark::State& state)
{
    Engine engine;
    D3D9RenderSystem* rs = engine.plugin.system;
    {
        VertexData data;
        data.vertexDeclaration->addElement(0, 0, VET_FLOAT3, VES_POSITION);
        data.vertexCount = 3;
        HardwareVertexBufferSharedPtr buffer =
            HardwareBufferManager::getSingleton().createVertexBuffer(12, 3, HardwareBuffer::HBU_STATIC_WRITE_ONLY);
        const float triangle[9] = {0, 0, -0.5f, 0.01f, 0, -0.5f, 0, 0.01f, -0.5f};
        buffer->writeData(0, sizeof triangle, triangle, true);
        data.vertexBufferBinding->setBinding(0, buffer);
        RenderOperation op;
        op.vertexData = &data;
        op.useIndexes = false;
        Viewport* vp = engine.window->addViewport(nullptr);
        rs->_setViewport(vp);
        rs->setLightingEnabled(false);
        rs->_setCullingMode(CULL_NONE);
        rs->_disableTextureUnitsFrom(0);
        rs->_setViewMatrix(Matrix4::IDENTITY);
        rs->_setProjectionMatrix(Matrix4::IDENTITY);
        rs->setCurrentPassIterationCount(1);
        Matrix4 world = Matrix4::IDENTITY;
        for (auto _ : state)
        {
            rs->_beginFrame();
            for (int i = 0; i < kBatches; ++i)
            {
                world.setTrans(Vector3(float(i % 100) / 50 - 1, float(i / 100) / 50 - 1, 0));
                rs->_setWorldMatrix(world);
                rs->_render(op);
            }
            rs->_endFrame();
            engine.window->swapBuffers();
        }
        state.SetItemsProcessed(state.iterations() * kBatches);
        engine.window->removeAllViewports();
    }
}

void sceneBatches(benchmark::State& state)
{
    Engine engine;
    {
        DefaultSceneManager scene(TVelaName("Bench"));
        scene._setDestinationRenderSystem(engine.plugin.system);
        engine.root->_setCurrentSceneManager(&scene);
        Camera* camera = scene.createCamera(TVelaName("Eye"));
        camera->setPosition(0, 0, 20000);
        camera->lookAt(0, 0, 0);
        camera->setNearClipDistance(10);
        camera->setFarClipDistance(100000);
        for (int i = 0; i < kBatches; ++i)
        {
            const std::string name = "cube" + std::to_string(i);
            Entity* e = scene.createEntity(TVelaName(name), TVelaName("Prefab_Cube"));
            scene.getRootSceneNode()
                ->createChildSceneNode(TVelaName(name), Vector3(Real(i % 100 - 50) * 150, Real(i / 100 - 50) * 150, 0))
                ->attachObject(e);
        }
        engine.window->addViewport(camera);
        for (auto _ : state)
            engine.window->update(true);
        state.SetItemsProcessed(state.iterations() * int64_t(engine.plugin.system->_getBatchCount()));
        state.counters["batches"] = double(engine.plugin.system->_getBatchCount());
        engine.window->removeAllViewports();
        scene.destroyAllEntities();
    }
}

} // namespace

BENCHMARK(renderSystemBatches)->Unit(benchmark::kMillisecond);
BENCHMARK(sceneBatches)->Unit(benchmark::kMillisecond);
