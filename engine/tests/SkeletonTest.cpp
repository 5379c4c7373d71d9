// Skeletons: bones and animations by handle and name, merging another skeleton's animations, the skeleton file
// (classic chunks read, the object-stream chunk written and read back, damaged files refused), and skeleton
// instances blending animation states and lending tag points.
#include "SceneWorld.h"

#include "vela/Bone.h"
#include "vela/Exception.h"
#include "vela/Skeleton.h"
#include "vela/SkeletonInstance.h"
#include "vela/SkeletonSerializer.h"
#include "vela/TagPoint.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Vela;
namespace mf = meshfixture;

namespace
{

class SkeletonTest : public ::testing::Test
{
protected:
    SkeletonPtr fresh(const char* name)
    {
        return staticPointerCast<Skeleton>(SkeletonManager::getSingleton().create(TVelaName(name), true));
    }

    SkeletonPtr importBytes(std::string& bytes, const char* name)
    {
        SkeletonPtr skeleton = fresh(name);
        DataStreamPtr stream(new MemoryDataStream(bytes.data(), bytes.size(), false));
        SkeletonSerializer().importSkeleton(stream, skeleton.get());
        return skeleton;
    }

    SceneWorld world;
};

TEST_F(SkeletonTest, BonesByHandleAndName)
{
    SkeletonPtr s = fresh("bones");
    s->createBone(uint16_t(255));
    EXPECT_EQ(s->getNumBones(), 256);
    EXPECT_EQ(s->getBone(uint16_t(3)), nullptr);
    expectMessage<InvalidParametersException>(
        [&] { s->createBone(uint16_t(256)); },
        "Exceeded the maximum number of bones per skeleton. in skeleton bones in skeleton bones");
    expectMessage<ItemIdentityException>(
        [&] { s->createBone(TVelaName("x"), 255); },
        "A bone with the handle 255 already exists in skeleton bones in skeleton bones");

    SkeletonPtr t = fresh("auto");
    EXPECT_EQ(t->createBone()->getHandle(), 0);
    EXPECT_EQ(t->createBone(TVelaName("named"))->getHandle(), 1);
    expectMessage<ItemIdentityException>([&] { t->createBone(TVelaName("named"), 7); },
                                         "A bone with the name named already exists in skeleton auto in skeleton auto");
    expectMessage<ItemIdentityException>([&] { t->getBone(TVelaName("nobody")); },
                                         "Bone named 'nobody' not found in skeleton auto in skeleton auto");

    SkeletonPtr u = fresh("taken");
    u->createBone(uint16_t(0));
    EXPECT_THROW(u->createBone(), ItemIdentityException) << "the automatic handle 0 is taken";
    expectMessage<InvalidParametersException>(
        [&] { fresh("empty")->getRootBone(); },
        "Cannot derive root bone as this skeleton has no bones in skeleton empty in skeleton empty");
}

TEST_F(SkeletonTest, BindingPoseMakesIdentityOffsets)
{
    SkeletonPtr s = fresh("pose");
    Bone* root = s->createBone(TVelaName("root"));
    Bone* child = root->createChild(1, Vector3(0, 2, 0), Quaternion(Radian(0.5f), Vector3::UNIT_Z));
    child->setScale(2, 2, 2);
    Matrix4 offsets[2];
    s->_getBoneMatrices(offsets);
    EXPECT_EQ(offsets[1][0][0], 0.0f) << "without a binding pose the inverse scale is zero";
    s->setBindingPose();
    s->_getBoneMatrices(offsets);
    for (const Matrix4& m : offsets)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(m[r][c], r == c ? 1.0f : 0.0f, 1e-5f);

    child->setManuallyControlled(true);
    EXPECT_TRUE(s->hasManualBones());
    s->_updateTransforms();
    EXPECT_FALSE(s->getManualBonesDirty());
    child->setPosition(0, 3, 0);
    EXPECT_TRUE(s->getManualBonesDirty());
}

TEST_F(SkeletonTest, MergeByNameAddsMissingBonesAndDeltaTracks)
{
    SkeletonPtr source = fresh("source");
    source->createBone(TVelaName("a"))->setPosition(0, 1, 0);
    source->createBone(TVelaName("b"));
    source->createBone(TVelaName("c"));
    source->getBone(TVelaName("a"))->addChild(source->getBone(TVelaName("c")));
    source->setBindingPose();
    source->createAnimation(TVelaName("run"), 4.0f);
    Animation* jump = source->createAnimation(TVelaName("jump"), 1.0f);
    jump->createNodeTrack(1)->createNodeKeyFrame(0.5f)->setTranslate(Vector3(1, 0, 0));

    SkeletonPtr target = fresh("target");
    target->createBone(TVelaName("a"));
    target->createBone(TVelaName("x"));
    target->setBindingPose();
    Skeleton::BoneHandleMap map;
    target->_buildMapBoneByName(source.get(), map);
    EXPECT_EQ(map, (Skeleton::BoneHandleMap{0, 2, 3}));

    target->_mergeSkeletonAnimations(source.get(), map);
    EXPECT_EQ(target->getNumBones(), 4);
    EXPECT_EQ(target->getBone(uint16_t(3))->getParent(), target->getBone(uint16_t(0)));
    EXPECT_EQ(target->getNumAnimations(), 2);
    // Bone a sits one unit higher in the source: every animation without its track gets a two-key track.
    const NodeAnimationTrack* delta = target->getAnimation(TVelaName("run"))->getTrack(0);
    ASSERT_EQ(delta->getNumKeyFrames(), 2u);
    EXPECT_EQ(delta->getNodeKeyFrame(1)->getTime(), 4.0f);
    EXPECT_EQ(delta->getNodeKeyFrame(0)->getTranslate(), Vector3(0, 1, 0));
    EXPECT_EQ(target->getAnimation(TVelaName("jump"))->getTrack(2)->getNodeKeyFrame(0)->getTranslate(),
              Vector3(1, 0, 0));

    expectMessage<ItemIdentityException>([&]
                                         { target->_mergeSkeletonAnimations(source.get(), map, {TVelaName("jump")}); },
                                         "An animation with the name jump already exists in skeleton target in "
                                         "skeleton target");
    expectMessage<InvalidParametersException>(
        [&] { target->_mergeSkeletonAnimations(source.get(), Skeleton::BoneHandleMap{0}); },
        "Number of bones in the bone handle map must equal to number of bones in the source skeleton. in skeleton "
        "target  in skeleton target");
    expectMessage<ItemIdentityException>([&]
                                         { target->_mergeSkeletonAnimations(source.get(), map, {TVelaName("fly")}); },
                                         "No animation entry found named fly in skeleton target in skeleton target");
}

void expectFixtureSkeleton(Skeleton& s)
{
    const mf::Skeleton table = mf::sampleSkeleton();
    ASSERT_EQ(s.getNumBones(), table.bones.size());
    for (const mf::Bone& b : table.bones)
    {
        const Bone* bone = s.getBone(b.handle);
        EXPECT_EQ(bone->getName().toString(), b.name);
        EXPECT_EQ(bone->getInitialPosition(), Vector3(b.position[0], b.position[1], b.position[2]));
        EXPECT_EQ(bone->getInitialOrientation(),
                  Quaternion(b.orientation[0], b.orientation[1], b.orientation[2], b.orientation[3]));
        EXPECT_EQ(bone->getInitialScale(), Vector3(b.scale[0], b.scale[1], b.scale[2]));
    }
    for (const mf::BoneParent& p : table.parents)
        EXPECT_EQ(s.getBone(p.child)->getParent(), s.getBone(p.parent));
    EXPECT_EQ(s.getNumAnimations(), table.animations.size());
    const Animation* walk = s.getAnimation(TVelaName("walk"));
    EXPECT_EQ(walk->getLength(), 2.0f);
    const NodeAnimationTrack* spine = walk->getTrack(1);
    EXPECT_EQ(spine->getAssociatedNode(), s.getBone(uint16_t(1)));
    ASSERT_EQ(spine->getNumKeyFrames(), 2u);
    EXPECT_EQ(spine->getNodeKeyFrame(1)->getScale(), Vector3(1, 2, 1));
    EXPECT_EQ(spine->getNodeKeyFrame(1)->getTranslate(), Vector3(0, 1, 0));
    EXPECT_EQ(walk->getTrack(2)->getNodeKeyFrame(0)->getScale(), Vector3(1, 1, 1));
    EXPECT_EQ(s.getAnimation(TVelaName("idle"))->getNumTracks(), 0u);
    // Two links to one skeleton add one source.
    auto links = s.getLinkedSkeletonAnimationSourceIterator();
    ASSERT_TRUE(links.hasMoreElements());
    EXPECT_EQ(links.getNext().skeletonName, TVelaName("fixture_base.skeleton"));
    EXPECT_FALSE(links.hasMoreElements());
}

TEST_F(SkeletonTest, ClassicFilesReadInBothByteOrders)
{
    for (bool swapped : {false, true})
    {
        std::string bytes = mf::writeSkeleton(mf::sampleSkeleton(), swapped);
        SkeletonPtr s = importBytes(bytes, swapped ? "classic_be" : "classic_le");
        expectFixtureSkeleton(*s);
    }
    // Loaded by name, the linked skeleton is loaded too and lends its animations.
    SkeletonPtr loaded = SkeletonManager::getSingleton().loadSkeleton(TVelaName("fixture.skeleton"));
    const LinkedSkeletonAnimationSource* linker = nullptr;
    ASSERT_NE(loaded->_getAnimationImpl(TVelaName("borrowed"), &linker), nullptr);
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->skeletonName, TVelaName("fixture_base.skeleton"));
}

TEST_F(SkeletonTest, ExportedFilesHoldOneObjectChunkAndReadBack)
{
    std::string classic = mf::writeSkeleton(mf::sampleSkeleton(), false);
    SkeletonPtr original = importBytes(classic, "original");
    auto* memory = new DynamicMemoryDataStream(64);
    DataStreamPtr out(memory);
    SkeletonSerializer().exportSkeleton(original.get(), out);
    std::string bytes(reinterpret_cast<const char*>(memory->getPtr()), memory->size());

    const std::string header = std::string("\x00\x10", 2) + "[Serializer_v1.10]\n";
    ASSERT_EQ(bytes.substr(0, header.size()), header);
    uint16_t id;
    uint32_t length;
    std::memcpy(&id, bytes.data() + header.size(), 2);
    std::memcpy(&length, bytes.data() + header.size() + 2, 4);
    EXPECT_EQ(id, 0x6000);
    EXPECT_EQ(header.size() + length, bytes.size()) << "exactly one chunk";

    SkeletonPtr reread = importBytes(bytes, "reread");
    expectFixtureSkeleton(*reread);
}

TEST_F(SkeletonTest, DamagedFilesAreRefusedCleanly)
{
    struct Damage
    {
        const char* what;
        void (*apply)(mf::Skeleton&);
    };
    const Damage damages[] = {
        {"parent handle out of range",
         [](mf::Skeleton& s) {
             s.parents.push_back({1, 9});
         }},
        {"parent cycle",
         [](mf::Skeleton& s) {
             s.parents.push_back({0, 2});
         }},
        {"bone its own parent",
         [](mf::Skeleton& s) {
             s.parents = {{1, 1}};
         }},
        {"track of a missing bone", [](mf::Skeleton& s) { s.animations[0].tracks[0].bone = 40; }},
        {"duplicate bone name", [](mf::Skeleton& s) { s.bones[2].name = "root"; }},
        {"bone handle 256", [](mf::Skeleton& s) { s.bones[2].handle = 256; }},
    };
    int index = 0;
    for (const Damage& damage : damages)
        for (bool swapped : {false, true})
        {
            SCOPED_TRACE(damage.what);
            mf::Skeleton table = mf::sampleSkeleton();
            damage.apply(table);
            std::string bytes = mf::writeSkeleton(table, swapped);
            const std::string name = "damaged" + std::to_string(index++);
            EXPECT_THROW(importBytes(bytes, name.c_str()), Exception);
        }

    // Cuts inside a chunk throw; a cut between chunks leaves a shorter skeleton.
    const std::string whole = mf::writeSkeleton(mf::sampleSkeleton(), true);
    size_t refused = 0;
    for (size_t length = 22; length < whole.size(); ++length)
    {
        std::string cut = whole.substr(0, length);
        const std::string name = "cut" + std::to_string(length);
        try
        {
            importBytes(cut, name.c_str());
        }
        catch (const Exception&)
        {
            ++refused;
        }
    }
    EXPECT_GT(refused, (whole.size() - 22) * 8 / 10);
}

TEST_F(SkeletonTest, InstancesBlendStatesByTheSkeletonsMode)
{
    SkeletonPtr s = fresh("blend");
    Bone* bone = s->createBone(TVelaName("only"));
    bone->setPosition(1, 0, 0);
    s->setBindingPose();
    for (const char* name : {"left", "up"})
    {
        Animation* a = s->createAnimation(TVelaName(name), 1.0f);
        NodeAnimationTrack* track = a->createNodeTrack(0, bone);
        track->createNodeKeyFrame(0)->setTranslate(name[0] == 'l' ? Vector3(-2, 0, 0) : Vector3(0, 4, 0));
        track->createNodeKeyFrame(1)->setTranslate(name[0] == 'l' ? Vector3(-2, 0, 0) : Vector3(0, 4, 0));
    }
    AnimationStateSet states;
    s->_initAnimationState(&states);
    states.createAnimationState(TVelaName("unknown"), 0, 1, 1);
    for (const char* name : {"left", "up", "unknown"})
        states.getAnimationState(TVelaName(name))->setEnabled(true);

    SkeletonInstance instance(s);
    struct Case
    {
        int32_t mode;
        Vector3 expected;
    };
    // Average mode: the two known states weigh 0.5 each; the unknown one counts for nothing.
    for (const Case& c : {Case{0, Vector3(0, 2, 0)}, Case{1, Vector3(-1, 4, 0)}})
    {
        s->setBlendMode(c.mode);
        instance.setAnimationState(states);
        EXPECT_EQ(instance.getDerivedPose()[0].translation, c.expected) << "mode " << c.mode;
    }
}

TEST_F(SkeletonTest, TagPointsAreRecycled)
{
    SkeletonPtr s = fresh("tags");
    Bone* bone = s->createBone(TVelaName("hand"));
    s->setBindingPose();
    SkeletonInstance instance(s);
    TagPoint* tag = instance.createTagPointOnBone(bone, Quaternion::IDENTITY, Vector3(1, 2, 3));
    tag->setInheritParentEntityScale(false);
    instance.freeTagPoint(tag);
    instance.freeTagPoint(tag);
    EXPECT_EQ(instance.getFreeTagPoints().size(), 1u);
    EXPECT_TRUE(instance.getActiveTagPoints().empty());
    TagPoint* again = instance.createTagPointOnBone(bone, Quaternion::IDENTITY, Vector3(4, 5, 6));
    EXPECT_EQ(again, tag);
    EXPECT_TRUE(again->getInheritParentEntityScale());
    EXPECT_EQ(again->getParentEntity(), nullptr);
    EXPECT_EQ(again->getInitialPosition(), Vector3(4, 5, 6));
}

} // namespace
