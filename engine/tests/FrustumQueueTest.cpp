// Frustum culling of points, spheres and boxes in both projections; viewports and camera aspect; and the render
// queue: deferred-shading techniques, the renderable listener, colour IDs, and the two sorts either side of 2000.
#include "SceneWorld.h"

#include "vela/Camera.h"
#include "vela/Frustum.h"
#include "vela/RenderQueue.h"
#include "vela/Sphere.h"
#include "vela/Viewport.h"

#include <gtest/gtest.h>

#include <random>

using namespace Vela;

namespace
{

TEST(FrustumTest, CullingTable)
{
    Frustum f;
    f.setNearClipDistance(1);
    f.setFarClipDistance(100);
    f.setFOVy(Degree(90));
    f.setAspectRatio(1);
    struct Case
    {
        int projection;
        Vector3 centre;
        Real radius;
        bool point, sphere, box;
        FrustumPlane culledBy;
    };
    // Perspective: the sides are x = +-z and y = +-z looking down -z; orthographic: a 20 x 20 window.
    const Case cases[] = {
        {PT_PERSPECTIVE, {0, 0, -50}, 1, true, true, true, FRUSTUM_PLANE_NEAR},
        {PT_PERSPECTIVE, {0, 0, -0.5f}, 0.2f, false, false, false, FRUSTUM_PLANE_NEAR},
        {PT_PERSPECTIVE, {0, 0, -150}, 10, false, false, false, FRUSTUM_PLANE_FAR},
        {PT_PERSPECTIVE, {-40, 0, -20}, 5, false, false, false, FRUSTUM_PLANE_LEFT},
        {PT_PERSPECTIVE, {40, 0, -20}, 5, false, false, false, FRUSTUM_PLANE_RIGHT},
        {PT_PERSPECTIVE, {0, 40, -20}, 5, false, false, false, FRUSTUM_PLANE_TOP},
        {PT_PERSPECTIVE, {0, -40, -20}, 5, false, false, false, FRUSTUM_PLANE_BOTTOM},
        {PT_PERSPECTIVE, {22, 0, -20}, 5, false, true, true, FRUSTUM_PLANE_RIGHT},
        {PT_PERSPECTIVE, {0, 0, 20}, 5, false, false, false, FRUSTUM_PLANE_NEAR},
        {PT_ORTHOGRAPHIC, {0, 0, -50}, 1, true, true, true, FRUSTUM_PLANE_NEAR},
        {PT_ORTHOGRAPHIC, {15, 0, -50}, 1, false, false, false, FRUSTUM_PLANE_RIGHT},
        {PT_ORTHOGRAPHIC, {10.5f, 0, -50}, 1, false, true, true, FRUSTUM_PLANE_RIGHT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.projection) + " at " + std::to_string(c.centre.x) + "," +
                     std::to_string(c.centre.y) + "," + std::to_string(c.centre.z));
        f.setProjectionType(ProjectionType(c.projection));
        f.setOrthoWindow(20, 20);
        FrustumPlane by = FRUSTUM_PLANE_NEAR;
        EXPECT_EQ(f.isVisible(c.centre, &by), c.point);
        if (!c.point)
        {
            EXPECT_EQ(by, c.culledBy);
        }
        EXPECT_EQ(f.isVisible(Sphere(c.centre, c.radius)), c.sphere);
        const Vector3 half(c.radius, c.radius, c.radius);
        EXPECT_EQ(f.isVisible(AxisAlignedBox(c.centre - half, c.centre + half)), c.box);
    }
    EXPECT_FALSE(f.isVisible(AxisAlignedBox())) << "a null box is never visible";
    EXPECT_TRUE(f.isVisible(AxisAlignedBox(AxisAlignedBox::EXTENT_INFINITE)));
}

class SceneQueueTest : public ::testing::Test
{
protected:
    SceneWorld world;
};

TEST_F(SceneQueueTest, ViewportsSetTheCameraAspect)
{
    Camera* camera = world.scene->createCamera(TVelaName("Eye"));
    camera->setAutoAspectRatio(true);
    camera->setAspectRatio(2.0f);
    Viewport full(camera, world.window, 0.25f, 0.5f, 0.5f, 0.25f, 0);
    EXPECT_EQ(
        (std::vector<int>{full.getActualLeft(), full.getActualTop(), full.getActualWidth(), full.getActualHeight()}),
        (std::vector<int>{200, 300, 400, 150}));
    EXPECT_FLOAT_EQ(camera->getAspectRatio(), 400.0f / 150.0f);
    full.setDimensions(0, 0, 1, 0);
    EXPECT_EQ(full.getActualHeight(), 0);
    EXPECT_FLOAT_EQ(camera->getAspectRatio(), 400.0f / 150.0f) << "a zero height leaves the aspect alone";
}

// A renderable at a fixed depth with its own material.
class Probe : public Renderable
{
public:
    Probe(MaterialPtr material, Real depth) : material(std::move(material)), depth(depth) {}
    const MaterialPtr& getMaterial() const override { return material; }
    void getRenderOperation(RenderOperation&) override {}
    void getWorldTransforms(Matrix4* m) const override { *m = Matrix4::IDENTITY; }
    Real getSquaredViewDepth(const Camera*) const override { return depth; }
    const LightList& getLights() const override { return lights; }

    MaterialPtr material;
    Real depth;
    LightList lights;
};

TEST_F(SceneQueueTest, DeferredShadingListenerAndColourIds)
{
    MaterialManager& materials = MaterialManager::getSingleton();
    MaterialPtr plain = materials.getMaterial(TVelaName("BaseWhite"));
    MaterialPtr deferred = staticPointerCast<Material>(materials.create(TVelaName("Deferred")));
    deferred->createTechnique()->createPass();
    deferred->getTechnique(0)->setName(TVelaName("DS"));
    Probe a(plain, 1), b(deferred, 2), c(plain, 3);

    RenderQueue queue;
    EXPECT_EQ(queue.getDefaultQueueGroup(), 55);
    queue.setCurrentColourID(42);
    queue.addRenderable(&a);
    queue.addRenderable(&b, 30);
    EXPECT_EQ(a.getColourID(), 42);
    EXPECT_NE(queue.findQueueGroup(55), nullptr);
    EXPECT_NE(queue.findQueueGroup(99), nullptr) << "a deferred technique goes to group 99";
    EXPECT_EQ(queue.findQueueGroup(30), nullptr);

    struct Reject : RenderQueue::RenderableListener
    {
        bool renderableQueued(Renderable*, uint8_t, uint16_t, Technique**) override { return false; }
    } reject;
    queue.setRenderableListener(&reject);
    queue.addRenderable(&c, 70);
    EXPECT_EQ(queue.findQueueGroup(70), nullptr) << "a rejected renderable creates no group";
    queue.setRenderableListener(nullptr);
}

TEST_F(SceneQueueTest, BothSortsGiveFarthestFirstWithTiesByPassHash)
{
    MaterialManager& materials = MaterialManager::getSingleton();
    std::vector<MaterialPtr> looks;
    for (int i = 0; i < 3; ++i)
    {
        looks.push_back(staticPointerCast<Material>(materials.create(TVelaName("Look" + std::to_string(i)))));
        Pass* pass = looks.back()->createTechnique()->createPass();
        pass->setSceneBlending(SBF_SOURCE_ALPHA, SBF_ONE_MINUS_SOURCE_ALPHA);
        pass->createTextureUnitState()->setTextureName(TVelaName("t" + std::to_string(i)));
    }
    std::mt19937 random(7);
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < 2001; ++i)
        probes.push_back(std::make_unique<Probe>(looks[random() % 3], Real(random() % 50)));

    Camera* camera = world.scene->createCamera(TVelaName("Eye"));
    for (size_t count : {size_t(2000), size_t(2001)})
    {
        SCOPED_TRACE(count);
        QueuedRenderableCollection collection;
        collection.addOrganisationMode(QueuedRenderableCollection::OM_SORT_DESCENDING);
        for (size_t i = 0; i < count; ++i)
            collection.addRenderable(probes[i]->material->getTechnique(0)->getPass(0), probes[i].get());
        collection.sort(camera);
        const auto& sorted = collection.getSortedList();
        ASSERT_EQ(sorted.size(), count);
        for (size_t i = 1; i < sorted.size(); ++i)
        {
            const Real before = sorted[i - 1].renderable->getSquaredViewDepth(camera);
            const Real after = sorted[i].renderable->getSquaredViewDepth(camera);
            ASSERT_GE(before, after) << "at " << i;
            if (before == after)
            {
                ASSERT_LE(sorted[i - 1].pass->getHash(), sorted[i].pass->getHash()) << "at " << i;
            }
        }
    }
}

} // namespace
