// Entities on fixture meshes: sub-entities and hidden collision parts, manual level-of-detail children,
// objects on bones, shared skeleton instances, software skinning against values worked out by hand, and
// batch-optimised sub-entities.
#include "SceneWorld.h"

#include "vela/Bone.h"
#include "vela/Camera.h"
#include "vela/Entity.h"
#include "vela/Exception.h"
#include "vela/OptimiseGeometryBucket.h"
#include "vela/SceneNode.h"
#include "vela/Skeleton.h"
#include "vela/SkeletonInstance.h"
#include "vela/SubEntity.h"
#include "vela/SubMesh.h"
#include "vela/TagPoint.h"

#include <gtest/gtest.h>

using namespace Vela;
namespace mf = meshfixture;

namespace
{

mf::Mesh sample(const char* name)
{
    for (auto& [n, mesh] : mf::sampleMeshes())
        if (n == name)
            return mesh;
    return {};
}

std::string v2(const mf::Mesh& m)
{
    return mf::writeMesh(m, mf::Version::V2_00, false);
}

// Three sub-meshes named like collision parts and one that only looks like one; a manual-LOD cube whose second
// level is missing.
SceneWorld::Files entityFiles()
{
    mf::Mesh parts = sample("manual_lod");
    parts.lodCount = 1;
    parts.lodManual = false;
    parts.lodUsages.clear();
    parts.hasEdgeLists = false;
    parts.edgeLists.clear();
    parts.subMeshes = {parts.subMeshes[0], parts.subMeshes[0], parts.subMeshes[0]};
    parts.subMeshNames = {{0, "col"}, {1, "body_col_1"}, {2, "col2"}};

    mf::Mesh hero = sample("cube");
    hero.lodCount = 3;
    hero.lodManual = true;
    mf::LodUsage one, two;
    one.fromDepthSquared = 100 * 100;
    one.manualName = "hero_lod1.mesh";
    two.fromDepthSquared = 400 * 400;
    two.manualName = "hero_lod2.mesh";
    hero.lodUsages = {one, two};
    return {{"parts.mesh", v2(parts)}, {"hero.mesh", v2(hero)}, {"hero_lod1.mesh", v2(sample("cube"))}};
}

class EntityTest : public ::testing::Test
{
protected:
    EntityTest() : world(entityFiles()) {}

    Entity* make(const char* name, const char* mesh)
    {
        return world.scene->createEntity(TVelaName(name), TVelaName(mesh));
    }

    SceneWorld world;
};

TEST_F(EntityTest, CollisionPartsAreHidden)
{
    Entity* e = make("parts", "parts.mesh");
    ASSERT_EQ(e->getNumSubEntities(), 3);
    EXPECT_FALSE(e->getSubEntity(TVelaName("col"))->isVisible());
    EXPECT_FALSE(e->getSubEntity(TVelaName("body_col_1"))->isVisible());
    EXPECT_TRUE(e->getSubEntity(TVelaName("col2"))->isVisible());
    expectMessage<InvalidParametersException>(
        [&] { e->getSubEntity(uint16_t(5)); },
        "Index out of bounds. EntityName:[parts] Inited:true MeshName:[parts.mesh] MeshState:2");
    // A missing material falls back to "BaseWhite" and keeps the name asked for.
    e->getSubEntity(uint16_t(0))->setMaterialName(TVelaName("Missing"));
    EXPECT_EQ(e->getSubEntity(uint16_t(0))->getMaterialName(), TVelaName("Missing"));
    EXPECT_EQ(e->getSubEntity(uint16_t(0))->getMaterial()->getName(), TVelaName("BaseWhite"));
}

TEST_F(EntityTest, ManualLevelsBecomeSharingChildren)
{
    Entity* hero = make("Hero", "hero.mesh");
    ASSERT_EQ(hero->getNumManualLodLevels(), 2);
    Entity* first = hero->getManualLodLevel(0);
    Entity* missing = hero->getManualLodLevel(1);
    EXPECT_EQ(first->getName(), TVelaName("HeroLod", 1, NAME_ADD));
    EXPECT_EQ(missing->getName(), TVelaName("HeroLod", 2, NAME_ADD));
    EXPECT_TRUE(first->isLodChild());
    EXPECT_EQ(first->getSkeleton(), hero->getSkeleton());
    EXPECT_EQ(first->_getAttachedObjects().get(), hero->_getAttachedObjects().get());
    EXPECT_FALSE(missing->isInitialised()) << "a level that cannot load stays an empty child";

    SceneNode* node = world.scene->getRootSceneNode()->createChildSceneNode(TVelaName("hero"));
    node->attachObject(hero);
    Camera* camera = world.scene->createCamera(TVelaName("Eye"));
    camera->setPosition(0, 0, 250);
    hero->setMeshLodBias(2.0f, 1, 3);
    hero->_notifyCurrentCamera(camera);
    EXPECT_EQ(hero->_getMeshLodIndex(), 1) << "the bias keeps at least level 1";
    EXPECT_EQ(hero->getCurrentLodEntity(), first);

    // An object attached while level 1 shows goes into the map the entity shares with its children.
    Entity* sword = make("sword", "Prefab_Cube");
    hero->attachObjectToBone(TVelaName("head"), sword);
    EXPECT_EQ(hero->_getAttachedObjects()->count(TVelaName("sword")), 1u);
    hero->setMeshLodBias(1.0f, 0, 0);
    hero->_notifyCurrentCamera(camera);
    EXPECT_EQ(hero->detachObjectFromBone(TVelaName("sword")), sword);
}

TEST_F(EntityTest, ObjectsOnBonesFollowTheirBone)
{
    Entity* body = make("body", "cube.mesh");
    Entity* sword = make("sword", "Prefab_Cube");
    SceneNode* node = world.scene->getRootSceneNode()->createChildSceneNode(TVelaName("body"), Vector3(10, 0, 0));
    node->attachObject(body);

    TagPoint* tag = body->attachObjectToBone(TVelaName("head"), sword, Quaternion::IDENTITY, Vector3(0, 0, 1));
    EXPECT_EQ(tag->getParentEntity(), body);
    EXPECT_EQ(sword->getParentNode(), tag);
    world.scene->_updateSceneGraph(world.scene->createCamera(TVelaName("Eye")));
    tag->_update(true, true);
    // head sits 0.5 above the spine, which sits 1 above the root and turns 45 degrees about y; its scale is 2.
    const Vector3 head = body->getSkeleton()->getDerivedPose()[2].translation;
    EXPECT_NEAR(tag->_getDerivedPosition().x, 10 + head.x + 2 * std::sin(Real(M_PI) / 4), 1e-4f);
    EXPECT_NEAR(tag->_getDerivedPosition().y, head.y, 1e-4f);

    Entity* other = make("other", "Prefab_Cube");
    node->attachObject(other);
    const std::string tail = " EntityName:[body] MeshName:[cube.mesh]";
    expectMessage<ItemIdentityException>([&] { body->attachObjectToBone(TVelaName("head"), sword); },
                                         "An object with the name sword already attached." + tail);
    expectMessage<InvalidParametersException>([&] { body->attachObjectToBone(TVelaName("head"), other); },
                                              "Object already attached to a sceneNode or a Bone." + tail);
    Entity* free = make("free", "Prefab_Cube");
    expectMessage<InvalidParametersException>([&] { body->attachObjectToBone(TVelaName("tail"), free); },
                                              "Cannot locate bone named tail" + tail);
    expectMessage<InvalidParametersException>(
        [&] { other->attachObjectToBone(TVelaName("head"), free); },
        "This entity's mesh has no skeleton to attach object to. EntityName:[other] MeshName:[Prefab_Cube]");
    body->detachObjectFromBone(free);
    expectMessage<ItemIdentityException>([&] { body->detachObjectFromBone(TVelaName("free")); },
                                         "No child object entry found named free" + tail);
    body->detachObjectFromBone(sword);
    EXPECT_FALSE(sword->isAttached());
    EXPECT_NE(body->attachObjectToBone(TVelaName("head"), sword), nullptr) << "free to attach again";
}

TEST_F(EntityTest, SharedSkeletonSurvivesAMember)
{
    Entity* a = make("a", "cube.mesh");
    Entity* b = make("b", "cube.mesh");
    b->shareSkeletonWith(a);
    EXPECT_EQ(a->getSkeleton(), b->getSkeleton());
    EXPECT_EQ(a->getAllAnimationStates(), b->getAllAnimationStates());
    expectMessage<RuntimeAssertionException>(
        [&] { make("plain", "Prefab_Cube")->shareSkeletonWith(a); },
        "The supplied entity has a different skeleton. EntityName:[plain] MeshName:[Prefab_Cube]");
    world.scene->destroyEntity(a);
    EXPECT_FALSE(b->sharesSkeletonInstance()) << "the survivor stops sharing";
    ASSERT_NE(b->getSkeleton(), nullptr);
    EXPECT_EQ(b->getSkeleton()->getNumBones(), 3);
    expectMessage<RuntimeAssertionException>([&] { b->stopSharingSkeletonInstance(); },
                                             "This entity is not sharing it's skeletoninstance. EntityName:[b] "
                                             "MeshName:[cube.mesh]");
}

TEST_F(EntityTest, SoftwareSkinningMatchesHandValues)
{
    // A constant move of the spine by (0, 0, 4): bone 2 follows its parent; bone 0 stays.
    SkeletonPtr skeleton = SkeletonManager::getSingleton().loadSkeleton(TVelaName("fixture.skeleton"));
    Animation* slide = skeleton->createAnimation(TVelaName("slide"), 1.0f);
    NodeAnimationTrack* track = slide->createNodeTrack(1, skeleton->getBone(uint16_t(1)));
    track->createNodeKeyFrame(0)->setTranslate(Vector3(0, 0, 4));
    track->createNodeKeyFrame(1)->setTranslate(Vector3(0, 0, 4));

    Entity* e = make("skinned", "cube.mesh");
    world.scene->getRootSceneNode()->attachObject(e);
    e->getAnimationState(TVelaName("slide"))->setEnabled(true);
    e->_updateRenderQueue(world.scene->getRenderQueue());
    EXPECT_FALSE(e->isHardwareAnimationEnabled());

    const VertexData* skinned = e->getVertexDataForBinding();
    ASSERT_NE(skinned, e->getMesh()->sharedVertexData);
    const VertexElement* pos = skinned->vertexDeclaration->findElementBySemantic(VES_POSITION);
    const HardwareVertexBufferSharedPtr& out = skinned->vertexBufferBinding->getBuffer(pos->getSource());
    const VertexData* original = e->getMesh()->sharedVertexData;
    const HardwareVertexBufferSharedPtr& in = original->vertexBufferBinding->getBuffer(0);
    const auto* blended = static_cast<const unsigned char*>(out->lock(HardwareBuffer::HBL_READ_ONLY));
    const auto* source = static_cast<const unsigned char*>(in->lock(HardwareBuffer::HBL_READ_ONLY));
    for (uint32_t v = 0; v < 24; ++v)
    {
        // The fixture's assignments: every fifth vertex 3/4 on bone 0 and 1/4 on bone 1, the others on bone v % 3.
        const Real moved = v % 5 == 0 ? 0.25f * 4 : (v % 3 == 0 ? 0.0f : 4.0f);
        const auto* p = reinterpret_cast<const float*>(blended + v * out->getVertexSize() + pos->getOffset());
        const auto* q = reinterpret_cast<const float*>(source + v * in->getVertexSize());
        EXPECT_NEAR(p[0], q[0], 1e-4f) << "vertex " << v;
        EXPECT_NEAR(p[1], q[1], 1e-4f) << "vertex " << v;
        EXPECT_NEAR(p[2], q[2] + moved, 1e-4f) << "vertex " << v;
    }
    in->unlock();
    out->unlock();
    skeleton->removeAnimation(TVelaName("slide"));
}

TEST_F(EntityTest, BatchResultsReplaceAndRestoreSubEntities)
{
    Entity* e = make("parts", "parts.mesh");
    Mesh* mesh = e->getMesh().get();
    auto* result = new BatchOptimiseResult();
    for (uint16_t i = 0; i < 2; ++i)
    {
        GeometryResult g;
        g.material = MaterialManager::getSingleton().getMaterial(TVelaName("BaseWhite"));
        g.vertexData = mesh->getSubMesh(i)->vertexData->clone(true);
        g.indexData = mesh->getSubMesh(i)->indexData->clone(true);
        g.ownsVertexData = g.ownsIndexData = true;
        g.renderNumber = 7 + i;
        result->getGeometryResults().push_back(g);
    }
    e->setBatchOptimiseResult(BatchOptimiseResultPtr(result));
    ASSERT_EQ(e->getNumSubEntities(), 2);
    EXPECT_EQ(e->getSubEntity(uint16_t(1))->getRenderNumber(), 8u);
    EXPECT_TRUE(e->getSubEntity(uint16_t(0))->isVisible());

    e->setBatchOptimiseResult(BatchOptimiseResultPtr());
    ASSERT_EQ(e->getNumSubEntities(), 3);
    EXPECT_FALSE(e->getSubEntity(uint16_t(0))->isVisible()) << "collision parts are hidden again";
}

} // namespace
