// One frame's scene work for 10,000 cube entities, half of them in front of the camera: the scene graph update
// after the root moved, the visible-object search and the queueing of the visible half (goal: under 2 ms).
#include "vela/BaseRoot.h"
#include "vela/Camera.h"
#include "vela/Entity.h"
#include "vela/HeadlessRenderSystem.h"
#include "vela/LogManager.h"
#include "vela/RenderQueue.h"
#include "vela/Root.h"
#include "vela/SceneManager.h"
#include "vela/SceneNode.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace Vela;

namespace
{

void updateCullAndQueue(benchmark::State& state)
{
    createBaseRoot("bench_scene.log");
    LogManager::getSingleton().getDefaultLog()->setDebugOutputEnabled(false);
    HeadlessRenderSystemPlugin renderer;
    {
        Root root{TVelaName(), TVelaName(), TVelaName()};
        root.installPlugin(&renderer);
        root.setRenderSystem(renderer.getRenderSystem());
        root.initialise(false);
        root.createRenderWindow("Main", 800, 600, false);
        DefaultSceneManager scene(TVelaName("Bench"));
        root._setCurrentSceneManager(&scene);
        Camera* camera = scene.createCamera(TVelaName("Eye"));
        camera->setNearClipDistance(1);
        camera->setFarClipDistance(100000);
        // A 100 x 100 grid: the rows with negative z lie in front of the camera, the others behind it.
        for (int i = 0; i < 10000; ++i)
        {
            const std::string name = "cube" + std::to_string(i);
            Entity* e = scene.createEntity(TVelaName(name), TVelaName("Prefab_Cube"));
            const Real x = Real(i % 100 - 50) * 10.0f;
            const Real z = Real(i / 100 - 50) * 200.0f + 100.0f;
            scene.getRootSceneNode()
                ->createChildSceneNode(TVelaName(name), Vector3(x * std::abs(z) / 1000, 0, z))
                ->attachObject(e);
        }
        VisibleObjectsBoundsInfo bounds;
        Real step = 0;
        size_t queued = 0;
        for (auto _ : state)
        {
            scene.getRootSceneNode()->setPosition(0, step, 0);
            step = step == 0 ? 0.5f : 0;
            scene.getRenderQueue()->clear();
            scene._updateSceneGraph(camera);
            scene._findVisibleObjects(camera, &bounds, false);
            queued = scene.getRenderQueue()
                         ->findQueueGroup(55)
                         ->getPriorityGroups()
                         .begin()
                         ->second->getSolidsBasic()
                         .getGroupedCount();
        }
        state.counters["queued"] = double(queued);
        scene.destroyAllEntities();
    }
    destroyBaseRoot();
}

} // namespace

BENCHMARK(updateCullAndQueue)->Unit(benchmark::kMillisecond);
