// The fixture writer against the format's length table and byte orders.
#include "meshfixture/MeshFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace meshfixture;

namespace
{

std::vector<uint32_t> lengthsOf(const ChunkLog& log, uint16_t id)
{
    std::vector<uint32_t> out;
    for (const auto& entry : log)
        if (entry.first == id)
            out.push_back(entry.second);
    return out;
}

Mesh named(const char* name)
{
    for (auto& entry : sampleMeshes())
        if (entry.first == name)
            return entry.second;
    return {};
}

} // namespace

TEST(MeshFixtureTest, LengthsFollowTheFormatTable)
{
    ChunkLog log;
    writeMesh(named("manual_lod"), Version::V2_00, false, &log);
    EXPECT_EQ(lengthsOf(log, 0x7100), (std::vector<uint32_t>{14})) << "a block without assignments";
    EXPECT_EQ(lengthsOf(log, 0x8000), (std::vector<uint32_t>{9}));
    EXPECT_EQ(lengthsOf(log, 0x8110), (std::vector<uint32_t>{7 + 17, 7 + 17}));
    EXPECT_EQ(lengthsOf(log, 0x8100), (std::vector<uint32_t>{17 + 17, 17 + 17}));
    EXPECT_EQ(lengthsOf(log, 0xB100), (std::vector<uint32_t>{18 + 48 + 97, 9, 9}));
    EXPECT_EQ(lengthsOf(log, 0xB110), (std::vector<uint32_t>{22 + 25 * 3}));
    EXPECT_EQ(lengthsOf(log, 0x5000), (std::vector<uint32_t>{16 * 2 + 36 + 16}));
    EXPECT_EQ(lengthsOf(log, 0x4000), (std::vector<uint32_t>{13 + 11 + 12 + 46 + 8 + 14}));
    EXPECT_EQ(lengthsOf(log, 0x3000), (std::vector<uint32_t>{10 + 104 + 6 + 187}));
    EXPECT_EQ(lengthsOf(log, 0x9000), (std::vector<uint32_t>{34}));

    Mesh m = named("manual_lod");
    Animation a{"m", 1.0f, {}};
    Track morph;
    morph.type = 1;
    morph.morphKeys.push_back({0.0f, std::vector<float>(300, 1.0f)});
    Track pose;
    pose.type = 2;
    pose.poseKeys.push_back({0.0f, {{0, 1}, {1, 1}, {2, 1}}});
    a.tracks = {morph, pose};
    m.animations.push_back(a);
    m.extremes.push_back({0, {1, 2, 3, 4, 5, 6, 7, 8, 9}});
    log.clear();
    writeMesh(m, Version::V2_00, false, &log);
    EXPECT_EQ(lengthsOf(log, 0xD111), (std::vector<uint32_t>{1210}));
    EXPECT_EQ(lengthsOf(log, 0xD112), (std::vector<uint32_t>{46}));
    EXPECT_EQ(lengthsOf(log, 0xD113), (std::vector<uint32_t>{12, 12, 12}));
    EXPECT_EQ(lengthsOf(log, 0xE000), (std::vector<uint32_t>{44}));
    EXPECT_EQ(lengthsOf(log, 0xD100), (std::vector<uint32_t>{11 + 1 + (10 + 1210) + (10 + 46)}));

    log.clear();
    writeMesh(named("skinned"), Version::V2_00, false, &log);
    // The mesh-level block goes with the skeleton link; the sub-mesh blocks always.
    const auto blocks = lengthsOf(log, 0x7100);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], 14u + 4 * 4 + 12 * 6);
    EXPECT_EQ(lengthsOf(log, 0x4200), (std::vector<uint32_t>{8 + 7 + 8, 8 + 10 + 10}));
    EXPECT_EQ(lengthsOf(log, 0x6000), (std::vector<uint32_t>{7 + 16}));
    EXPECT_EQ(lengthsOf(log, 0x8120), (std::vector<uint32_t>{11 + 6, 11 + 12}));

    log.clear();
    writeMesh(named("skinned"), Version::V1_40, false, &log);
    EXPECT_TRUE(lengthsOf(log, 0x7100).empty());
    EXPECT_EQ(lengthsOf(log, 0x4100).size(), 9u);
    EXPECT_TRUE(std::all_of(log.begin(), log.end(), [](const auto& e) { return e.first != 0x4100 || e.second == 16; }));
}

TEST(MeshFixtureTest, SkeletonLengthsAndScaleRule)
{
    ChunkLog log;
    writeSkeleton(sampleSkeleton(), false, &log);
    EXPECT_EQ(lengthsOf(log, 0x2000), (std::vector<uint32_t>{36, 36, 48}));
    EXPECT_EQ(lengthsOf(log, 0x3000), (std::vector<uint32_t>{10, 10}));
    EXPECT_EQ(lengthsOf(log, 0x4110), (std::vector<uint32_t>{38, 50, 38}));
    EXPECT_EQ(lengthsOf(log, 0x4100), (std::vector<uint32_t>{8 + 38 + 50, 8 + 38}));
    EXPECT_EQ(lengthsOf(log, 0x4000), (std::vector<uint32_t>{11 + 4 + 96 + 46, 11 + 4}));
    EXPECT_EQ(lengthsOf(log, 0x5000), (std::vector<uint32_t>{11 + 21, 11 + 21}));
}

TEST(MeshFixtureTest, ByteOrdersAndVersionLines)
{
    const std::string le = writeMesh(named("cube"), Version::V1_30, false);
    const std::string be = writeMesh(named("cube"), Version::V1_30, true);
    EXPECT_EQ(le.substr(0, 2), std::string("\x00\x10", 2));
    EXPECT_EQ(be.substr(0, 2), std::string("\x10\x00", 2));
    EXPECT_EQ(le.substr(2, 23), "[MeshSerializer_v1.30]\n");
    ASSERT_EQ(le.size(), be.size());
    // The chunk id of M_MESH right after the header, in both orders.
    EXPECT_EQ(le.substr(25, 2), std::string("\x00\x30", 2));
    EXPECT_EQ(be.substr(25, 2), std::string("\x30\x00", 2));
    EXPECT_EQ(writeSkeleton(sampleSkeleton(), false).substr(2, 19), "[Serializer_v1.10]\n");
}

TEST(MeshFixtureTest, AssignmentArraysGroupByVertexInReverseOrderOfAdding)
{
    const AssignmentArrays a = assignmentArrays({{0, 5, 1.0f}, {2, 1, 0.5f}, {2, 2, 0.5f}});
    EXPECT_EQ(a.firstAssignment, (std::vector<int32_t>{0, -1, 1}));
    ASSERT_EQ(a.records.size(), 3u);
    EXPECT_EQ(a.records[1].bone, 2);
    EXPECT_EQ(a.records[2].bone, 1);
}
