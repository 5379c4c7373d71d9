// One scene of prefab cubes in several render queue groups seen by one camera: which objects the visible-object
// search queues (frustum, visibility masks, rendering distance, listener veto, hidden objects) and the order in
// which a frame draws the groups on the headless render system.
#include "SceneWorld.h"

#include "vela/Camera.h"
#include "vela/Entity.h"
#include "vela/RenderQueue.h"
#include "vela/SceneNode.h"
#include "vela/SubEntity.h"
#include "vela/Viewport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Vela;

namespace
{

// The entities queued, by render queue group.
std::map<int, std::set<std::string>> queuedByGroup(SceneManager& scene)
{
    std::map<int, std::set<std::string>> out;
    for (const auto& [id, group] : scene.getRenderQueue()->getQueueGroups())
        for (const auto& [priority, priorityGroup] : group->getPriorityGroups())
        {
            auto collect = [&](const QueuedRenderableCollection& c)
            {
                for (const auto& [key, list] : c.getPassGroups())
                    for (Renderable* r : *list)
                        out[id].insert(static_cast<SubEntity*>(r)->getParent()->getName().toString());
                for (const RenderablePass& rp : c.getSortedList())
                    out[id].insert(static_cast<SubEntity*>(rp.renderable)->getParent()->getName().toString());
            };
            collect(priorityGroup->getSolidsBasic());
            collect(priorityGroup->getTransparents());
        }
    for (auto it = out.begin(); it != out.end();)
        it = it->second.empty() ? out.erase(it) : std::next(it);
    return out;
}

struct Veto : MovableObject::Listener
{
    bool objectRendering(const MovableObject*, const Camera*) override { return false; }
};

class SceneManagerTest : public ::testing::Test
{
protected:
    SceneManagerTest()
    {
        camera = world.scene->createCamera(TVelaName("Eye"));
        camera->setPosition(0, 0, 500);
        camera->lookAt(0, 0, 0);
        camera->setNearClipDistance(5);
        camera->setFarClipDistance(2000);
        camera->setAspectRatio(800.0f / 600.0f);
        // Visibility masks are those of the scene manager rendering now.
        world.root->_setCurrentSceneManager(world.scene.get());
    }

    Entity* cube(const char* name, const Vector3& at, uint8_t group)
    {
        Entity* e = world.scene->createEntity(TVelaName(name), TVelaName("Prefab_Cube"));
        SceneNode* node = world.scene->getRootSceneNode()->createChildSceneNode(TVelaName(name), at);
        node->attachObject(e);
        e->setRenderQueueGroup(group);
        return e;
    }

    Veto veto;
    SceneWorld world;
    Camera* camera = nullptr;
};

TEST_F(SceneManagerTest, VisibleObjectsAreQueuedByGroup)
{
    cube("near50", Vector3(0, 0, 0), 50);
    cube("near60", Vector3(100, 0, 0), 60);
    cube("also60", Vector3(-100, 50, 0), 60);
    cube("outside", Vector3(5000, 0, 0), 50);
    cube("behind", Vector3(0, 0, 900), 50);
    cube("masked", Vector3(0, 100, 0), 50)->setVisibilityFlags(0x2);
    cube("far", Vector3(0, -100, 0), 50)->setRenderingDistance(100);
    cube("vetoed", Vector3(50, 50, 0), 50)->setListener(&veto);
    cube("hidden", Vector3(-50, -50, 0), 60)->setVisible(false);
    world.scene->setVisibilityMask(0x1);
    camera->setUseRenderingDistance(true);

    world.scene->_updateSceneGraph(camera);
    VisibleObjectsBoundsInfo bounds;
    world.scene->_findVisibleObjects(camera, &bounds, false);
    const std::map<int, std::set<std::string>> expected{{50, {"near50"}}, {60, {"near60", "also60"}}};
    EXPECT_EQ(queuedByGroup(*world.scene), expected);

    // Without the rendering distance the far cube comes back; the others stay out.
    camera->setUseRenderingDistance(false);
    world.scene->getRenderQueue()->clear();
    world.scene->_findVisibleObjects(camera, &bounds, false);
    EXPECT_EQ(queuedByGroup(*world.scene)[50], (std::set<std::string>{"near50", "far"}));
}

TEST_F(SceneManagerTest, FrameDrawsGroupsInOrder)
{
    cube("late", Vector3(0, 0, 0), 90);
    cube("early", Vector3(100, 0, 0), 10);
    cube("middle", Vector3(-100, 0, 0), 50);
    Viewport viewport(camera, world.window, 0, 0, 1, 1, 0);
    world.renderSystem()->clearCalls();
    world.scene->_renderScene(camera, &viewport, false);

    std::vector<std::string> drawn;
    for (const HeadlessRenderSystem::Call& call : world.renderSystem()->getCalls())
        if (call.kind == HeadlessRenderSystem::Call::RENDER)
            drawn.push_back(static_cast<const SubEntity*>(call.renderable)->getParent()->getName().toString());
    EXPECT_EQ(drawn, (std::vector<std::string>{"early", "middle", "late"}));
    const auto& calls = world.renderSystem()->getCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, HeadlessRenderSystem::Call::SET_VIEWPORT);
}

} // namespace
