#include "GameTestSupport.h"
#include "support/HpaNodeData.h"

#include "game/mapio/CMapManager.h"
#include "game/routeplan/CRoutePlanerT.h"
#include "game/routeplan/HpaRoutePlanerT.h"
#include "game/scene/SceneGird.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Lindra::Point;

namespace
{

// '.' walkable, '#' blocked, 's' soft block, 'o' occupied and blocked, 'x' outside the walkable area.
SceneGird gridFrom(const std::vector<std::string>& rows)
{
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    std::vector<uint32_t> cells;
    for (const std::string& r : rows)
        for (char c : r)
            cells.push_back(c == '.' ? 0x001 : c == '#' ? 0x011 : c == 's' ? 0x101 : c == 'o' ? 0x013 : 0x000);
    SceneGird g;
    g.assign(w, h, cells);
    return g;
}

SceneGird openGrid(int w, int h)
{
    return gridFrom(std::vector<std::string>(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.')));
}

std::vector<Point> plan(CRoutePlanerT<SceneGird>& p, Point from, Point to, bool nearest, bool* cut = nullptr,
                        uint32_t limit = 1000, bool* found = nullptr)
{
    std::vector<Point> path;
    bool c = false;
    const bool ok = p.findPath(from.x, from.y, to.x, to.y, path, limit, 1, nearest, c);
    if (cut)
        *cut = c;
    if (found)
        *found = ok;
    return path;
}

} // namespace

TEST(SceneGridTest, CellsBitsAndCounters)
{
    SceneGird fresh;
    uint32_t cell = 7;
    EXPECT_TRUE(fresh.isBlocked(0, 0));
    EXPECT_FALSE(fresh.getCell(0, 0, cell));
    EXPECT_EQ(cell, 7u);

    SceneGird g = gridFrom({"..s", "#.x"});
    EXPECT_TRUE(g.contains({2, 1}));
    EXPECT_FALSE(g.contains({3, 0}));
    EXPECT_FALSE(g.contains({0, 2}));
    EXPECT_FALSE(g.isBlocked(2, 0)) << "a soft block is walkable";
    EXPECT_TRUE(g.isBlockedOrSoft(2, 0));
    EXPECT_TRUE(g.isBlocked(0, 1));
    EXPECT_TRUE(g.isBlocked(2, 1)) << "without CellValid";
    EXPECT_TRUE(g.isBlocked(-1, 0));

    ASSERT_TRUE(g.setObjectBlock(1, 1, true));
    EXPECT_TRUE(g.isBlocked(1, 1));
    ASSERT_TRUE(g.setObjectBlock(1, 1, false));
    EXPECT_FALSE(g.isBlocked(1, 1));
    EXPECT_FALSE(g.setBlocked(5, 5, true));

    // Occupancy: the bit follows the counter, which wraps at 16 bits.
    g.changeOccupancy(0, 0, 1);
    g.changeOccupancy(0, 0, 1);
    g.changeOccupancy(0, 0, -1);
    ASSERT_TRUE(g.getCell(0, 0, cell));
    EXPECT_EQ(cell & 0x002, 0x002u);
    g.changeOccupancy(0, 0, -1);
    ASSERT_TRUE(g.getCell(0, 0, cell));
    EXPECT_EQ(cell & 0x002, 0u);
    g.changeSecondOccupancy(1, 0, 65535);
    ASSERT_TRUE(g.getCell(1, 0, cell));
    EXPECT_EQ(cell & 0x004, 0x004u);
    g.changeSecondOccupancy(1, 0, 1);
    ASSERT_TRUE(g.getCell(1, 0, cell));
    EXPECT_EQ(cell & 0x004, 0u);
}

TEST(GridPlannerTest, PathsRunFromTheGoalBackToTheStart)
{
    SceneGird g = openGrid(10, 5);
    CRoutePlanerT<SceneGird> p;
    p.init(g);
    bool cut = true;
    EXPECT_EQ(plan(p, {3, 2}, {3, 2}, false, &cut), (std::vector<Point>{{3, 2}}));
    EXPECT_FALSE(cut);
    // Straight moves are cheaper than turns: along the row, goal first.
    EXPECT_EQ(plan(p, {1, 2}, {5, 2}, false), (std::vector<Point>{{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}}));
    // The same request again gives the same result: nothing is left over from the first.
    EXPECT_EQ(plan(p, {1, 2}, {5, 2}, false), (std::vector<Point>{{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}}));
    // A wall in the way: around it.
    SceneGird walled = gridFrom({".....", "..#..", ".....", "....."});
    CRoutePlanerT<SceneGird> q;
    q.init(walled);
    const std::vector<Point> around = plan(q, {0, 1}, {4, 1}, false);
    ASSERT_FALSE(around.empty());
    for (const Point& pt : around)
        EXPECT_FALSE(walled.isBlocked(pt.x, pt.y));
    EXPECT_EQ(around.front(), (Point{4, 1}));
    EXPECT_EQ(around.back(), (Point{0, 1}));
}

TEST(GridPlannerTest, GoalRules)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> rows;
        Point start;
        Point goal;
        bool nearest;
        bool found;
        Point chosen; // the path's first cell
    };
    const Case cases[] = {
        {"blocked goal, nearest not allowed", {"......", "..#...", "......"}, {5, 1}, {2, 1}, false, false, {}},
        {"goal outside the grid", {"......"}, {0, 0}, {6, 0}, true, false, {}},
        // An occupied blocked goal moves to the walkable cell of its block nearest to goal and start together.
        {"occupied goal", {".......", "..###..", "..#o...", "..###..", "......."}, {6, 2}, {3, 2}, false, true, {4, 2}},
        // A start may lie just off the grid, next to it; from farther out nothing is reachable.
        {"start one cell off the grid", {"......"}, {-1, 0}, {3, 0}, false, true, {3, 0}},
        {"start two cells off the grid", {"......"}, {0, 2}, {3, 0}, true, false, {}},
        {"start at the lowest int", {"......", "..#...", "......"}, {INT32_MIN, INT32_MIN}, {2, 1}, true, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SceneGird g = gridFrom(c.rows);
        CRoutePlanerT<SceneGird> p;
        p.init(g);
        std::vector<Point> path = {{99, 99}};
        bool cut = false;
        const bool ok = p.findPath(c.start.x, c.start.y, c.goal.x, c.goal.y, path, 1000, 1, c.nearest, cut);
        EXPECT_EQ(ok, c.found);
        if (!c.found)
        {
            EXPECT_EQ(path, (std::vector<Point>{{99, 99}})) << "the result is untouched";
            continue;
        }
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path[0], (Point{99, 99})) << "the path is appended to what the caller passed";
        EXPECT_EQ(path[1], c.chosen);
    }
}

TEST(GridPlannerTest, RingSearchOrderAroundAClosedGoal)
{
    // Start due east of a blocked goal at distance 5; of its eight neighbours only the listed ones are open.
    // The search begins at the east cell and then alternates outwards: 3 and 5, 2 and 6, 1 and 7, 0.
    struct Case
    {
        std::vector<Point> open;
        Point chosen;
    };
    const Case cases[] = {
        {{{6, 5}, {4, 5}}, {6, 5}}, // east
        {{{6, 4}, {6, 6}}, {6, 4}}, // north-east before south-east
        {{{6, 6}, {5, 4}}, {6, 6}}, // south-east before north
        {{{5, 6}, {5, 4}}, {5, 4}}, // north before south
        {{{4, 6}, {4, 4}}, {4, 4}}, // north-west before south-west
        {{{4, 5}}, {4, 5}},         // west last
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> rows(11, std::string(15, '.'));
        for (int y = 4; y <= 6; ++y)
            for (int x = 4; x <= 6; ++x)
                rows[y][x] = '#';
        for (const Point& o : c.open)
            rows[o.y][o.x] = '.';
        SceneGird g = gridFrom(rows);
        CRoutePlanerT<SceneGird> p;
        p.init(g);
        std::vector<Point> path;
        bool cut = false;
        ASSERT_TRUE(p.findPath(10, 5, 5, 5, path, 1000, 1, true, cut));
        EXPECT_EQ(path.front(), c.chosen);
    }
}

TEST(GridPlannerTest, SoftBlocksCutThePathAndLimitsStopTheSearch)
{
    SceneGird g = gridFrom({"..........", "....s.....", ".........."});
    CRoutePlanerT<SceneGird> p;
    p.init(g);
    bool cut = false;
    EXPECT_EQ(plan(p, {0, 1}, {8, 1}, false, &cut), (std::vector<Point>{{3, 1}, {2, 1}, {1, 1}, {0, 1}}));
    EXPECT_TRUE(cut);
    EXPECT_EQ(plan(p, {4, 1}, {8, 1}, false, &cut), std::vector<Point>{}) << "a soft block at the start";
    EXPECT_TRUE(cut);

    // An unreachable goal: the limit ends the search, and so does the empty heap without a limit.
    SceneGird walled = gridFrom({"....#..", "....#..", "....#.."});
    CRoutePlanerT<SceneGird> q;
    q.init(walled);
    bool found = true;
    plan(q, {0, 0}, {6, 0}, false, nullptr, 1000, &found);
    EXPECT_FALSE(found);
    plan(q, {0, 0}, {6, 0}, false, nullptr, 0, &found);
    EXPECT_FALSE(found);
    // A limit too small for a reachable goal: 2 counts per expanded node.
    SceneGird open = openGrid(60, 1);
    CRoutePlanerT<SceneGird> r;
    r.init(open);
    plan(r, {0, 0}, {59, 0}, false, nullptr, 40, &found);
    EXPECT_FALSE(found);
    plan(r, {0, 0}, {59, 0}, false, nullptr, 0, &found);
    EXPECT_TRUE(found);
}

TEST(HpaPlannerTest, ClustersRegionsAndTheNodeDataFile)
{
    SceneGird g = openGrid(40, 20);
    HpaRoutePlanerT<SceneGird> h;
    ASSERT_TRUE(h.load(g, "maps/none"));
    EXPECT_EQ(h.clusterColumns(), 3);
    EXPECT_EQ(h.clusterRows(), 2);
    ASSERT_EQ(h.clusters().size(), 6u);
    EXPECT_EQ(h.clusters()[2].width, 8);
    EXPECT_EQ(h.clusters()[5].height, 4);
    EXPECT_EQ(RoutePlan::nodeDataPath("a/b/c"), "HpaNodeData/data/c.data");
    EXPECT_EQ(RoutePlan::nodeDataPath("city01"), "HpaNodeData/data/city01.data");

    // Without node data a path inside one cluster is still found; one across clusters is not.
    std::vector<Point> path;
    bool cut = false;
    EXPECT_TRUE(h.findPath(1, 1, 10, 12, path, 0, 1, false, cut));
    EXPECT_EQ(path.front(), (Point{10, 12}));
    EXPECT_FALSE(h.findPath(INT32_MIN, 1, 10, 12, path, 0, 1, true, cut)) << "a start far off the grid";
    EXPECT_EQ(path.back(), (Point{1, 1}));
    path.clear();
    EXPECT_FALSE(h.findPath(1, 1, 38, 18, path, 0, 1, false, cut));

    // N = 2 and E = 1: 26 bytes. A repeated node, a node off the grid and an edge to a cell without a node
    // are skipped.
    struct Record
    {
        int16_t v[5];
    };
    std::string file;
    auto put32 = [&](int32_t v) { file.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](int16_t v) { file.append(reinterpret_cast<const char*>(&v), 2); };
    put32(4);
    put32(2);
    for (int16_t v : {15, 5, 16, 5, 15, 5, 100, 100})
        put16(v);
    for (int16_t v : {15, 5, 16, 5, 10, 15, 5, 3, 3, 10})
        put16(v);
    HpaRoutePlanerT<SceneGird> h2;
    h2.load(g, "");
    h2.readNodeData(reinterpret_cast<const unsigned char*>(file.data()), file.size());
    EXPECT_EQ(h2.nodeCount(), 2u);
    EXPECT_EQ(h2.edgeCount(), 1u);
    // Cut short inside the edges: the whole ones load.
    HpaRoutePlanerT<SceneGird> h3;
    h3.load(g, "");
    h3.readNodeData(reinterpret_cast<const unsigned char*>(file.data()), file.size() - 3);
    EXPECT_EQ(h3.edgeCount(), 1u);
}

TEST(HpaPlannerTest, RegionsRefuseUnreachableGoals)
{
    std::vector<std::string> rows(20, std::string(40, '.'));
    for (auto& r : rows)
        r[20] = '#';
    SceneGird g = gridFrom(rows);
    HpaRoutePlanerT<SceneGird> h;
    h.load(g, "");
    EXPECT_NE(h.regionOf(1, 1), h.regionOf(30, 1));
    EXPECT_EQ(h.regionOf(1, 1), h.regionOf(19, 19));
    EXPECT_EQ(h.regionOf(20, 0), 0);
    std::vector<Point> path;
    bool cut = false;
    EXPECT_FALSE(h.findPath(1, 1, 30, 1, path, 0, 1, false, cut));
}

TEST(HpaPlannerTest, PathsAsLongAsThePlainPlannersOnFixtureGrids)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> rows;
        Point from;
        Point to;
    };
    std::vector<Case> cases;
    cases.push_back({"open row", std::vector<std::string>(8, std::string(100, '.')), {1, 3}, {97, 3}});
    cases.push_back({"open diagonal", std::vector<std::string>(64, std::string(64, '.')), {2, 2}, {60, 60}});
    {
        // A serpentine corridor: one way through, so both planners must take it.
        std::vector<std::string> rows(48, std::string(48, '.'));
        for (int y = 4; y < 48; y += 8)
            for (int x = 0; x < 48; ++x)
                rows[y][x] = (y / 8) % 2 == 0 ? (x < 44 ? '#' : '.') : (x >= 4 ? '#' : '.');
        cases.push_back({"serpentine", rows, {1, 1}, {1, 46}});
    }
    {
        std::vector<std::string> rows(40, std::string(70, '.'));
        for (int y = 0; y < 35; ++y)
            rows[y][33] = '#';
        cases.push_back({"around a wall", rows, {5, 5}, {60, 5}});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SceneGird g = gridFrom(c.rows);
        MemoryLocator files;
        files.files["HpaNodeData/data/fixture.data"] = hpadata::build(g);
        CRoutePlanerT<SceneGird> plain;
        plain.init(g);
        HpaRoutePlanerT<SceneGird> hpa;
        hpa.load(g, "maps/fixture");
        ASSERT_GT(hpa.nodeCount(), 0u);
        std::vector<Point> a;
        std::vector<Point> b;
        bool cut = false;
        ASSERT_TRUE(plain.findPath(c.from.x, c.from.y, c.to.x, c.to.y, a, 0, 1, false, cut));
        ASSERT_TRUE(hpa.findPath(c.from.x, c.from.y, c.to.x, c.to.y, b, 0, 1, false, cut));
        EXPECT_EQ(b.size(), a.size());
        EXPECT_EQ(b.front(), c.to);
        EXPECT_EQ(b.back(), c.from);
        for (size_t i = 1; i < b.size(); ++i)
        {
            EXPECT_LE(std::abs(b[i].x - b[i - 1].x), 1) << i;
            EXPECT_LE(std::abs(b[i].y - b[i - 1].y), 1) << i;
            EXPECT_FALSE(g.isBlocked(b[i].x, b[i].y)) << i;
        }
        // The endpoints' temporary nodes are gone again.
        const size_t nodes = hpa.nodeCount();
        b.clear();
        ASSERT_TRUE(hpa.findPath(c.from.x, c.from.y, c.to.x, c.to.y, b, 0, 1, false, cut));
        EXPECT_EQ(hpa.nodeCount(), nodes);
    }
}

TEST(GridMapTest, TheFileMustHoldExactlyItsCells)
{
    // header (file size, width, height), then the number of cell words that follow
    const struct
    {
        uint32_t width;
        uint32_t height;
        size_t cellWords;
        bool parsed;
        bool grid; // the scene grid takes it
    } cases[] = {
        {2, 1, 2, true, true},
        {2, 1, 1, false, false},
        {2, 1, 3, false, false},
        {0, 0, 0, true, true},
        {0, 0x7FFFFFFF, 0, true, true},
        {0xFFFFFFFF, 0, 0, true, false},     // no cells, but a side the grid cannot hold
        {0x10000, 0x10000, 0, false, false}, // the cell count wraps in 32 bits
    };
    for (const auto& c : cases)
    {
        std::string file(12 + 4 * c.cellWords, '\x01');
        const uint32_t header[3] = {static_cast<uint32_t>(file.size()), c.width, c.height};
        std::memcpy(file.data(), header, sizeof header);
        CMap map;
        EXPECT_EQ(map.parse(reinterpret_cast<const unsigned char*>(file.data()), file.size()), c.parsed)
            << c.width << " x " << c.height << ", " << c.cellWords;
        if (!c.parsed)
            continue;
        SceneGird g;
        EXPECT_EQ(g.init(&map), c.grid) << c.width << " x " << c.height;
        if (c.grid && c.cellWords == 0)
        {
            EXPECT_EQ(g.getWidth() + g.getHeight(), 0) << "a map without cells is an empty grid";
        }
        uint32_t cell = 0;
        EXPECT_EQ(map.getCellAt(1, 0, cell), c.cellWords == 2);
    }
    CMap shortFile;
    EXPECT_FALSE(shortFile.parse(reinterpret_cast<const unsigned char*>("\x0c\0\0\0\0\0\0"), 7));
}
