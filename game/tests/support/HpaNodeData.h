// Builds a node data file for a grid the way an offline preprocessing does: for every pair of neighbouring
// clusters, one entrance pair in the middle of each run of cells that are walkable on both sides of their
// border, and, inside every cluster, an edge between each two of its nodes that reach each other, with the
// plain step costs (10 straight, 14 diagonal). Header-only: the tests and the benchmark use it.
#pragma once

#include "game/scene/SceneGird.h"

#include <cstdint>
#include <cstring>
#include <queue>
#include <string>
#include <vector>

namespace hpadata
{

struct Node
{
    int16_t x;
    int16_t y;
};
struct Edge
{
    Node a;
    Node b;
    int16_t cost;
};

inline bool walkable(const SceneGird& g, int x, int y)
{
    uint32_t cell = 0;
    return g.getCell(x, y, cell) && (cell & CellBits::kValid) && !(cell & CellBits::kHardBlockMask);
}

// Plain-cost distance from a to b inside the cluster rectangle, -1 when unreachable (Dijkstra).
inline int clusterDistance(const SceneGird& g, int x0, int y0, int w, int h, Node a, Node b)
{
    std::vector<int> dist(static_cast<size_t>(w * h), -1);
    using Item = std::pair<int, int>; // (cost, local index)
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    auto local = [&](int x, int y) { return (x - x0) + (y - y0) * w; };
    dist[local(a.x, a.y)] = 0;
    open.push({0, local(a.x, a.y)});
    static const int moves[8][3] = {{-1, 0, 10},  {1, 0, 10}, {0, -1, 10}, {0, 1, 10},
                                    {-1, -1, 14}, {1, 1, 14}, {1, -1, 14}, {-1, 1, 14}};
    while (!open.empty())
    {
        const auto [d, i] = open.top();
        open.pop();
        if (d != dist[i])
            continue;
        const int x = x0 + i % w;
        const int y = y0 + i / w;
        if (x == b.x && y == b.y)
            return d;
        for (const auto& m : moves)
        {
            const int nx = x + m[0];
            const int ny = y + m[1];
            if (nx < x0 || nx >= x0 + w || ny < y0 || ny >= y0 + h || !walkable(g, nx, ny))
                continue;
            const int j = local(nx, ny);
            if (dist[j] < 0 || d + m[2] < dist[j])
            {
                dist[j] = d + m[2];
                open.push({dist[j], j});
            }
        }
    }
    return -1;
}

inline std::string build(const SceneGird& g)
{
    const int cs = 16;
    const int w = g.getWidth();
    const int h = g.getHeight();
    const int cols = (w + cs - 1) / cs;
    const int rows = (h + cs - 1) / cs;
    std::vector<std::vector<Node>> clusterNodes(static_cast<size_t>(cols * rows));
    std::vector<Edge> edges;
    auto clusterOf = [&](int x, int y) { return (y / cs) * cols + x / cs; };
    auto addNode = [&](Node n)
    {
        auto& list = clusterNodes[static_cast<size_t>(clusterOf(n.x, n.y))];
        for (const Node& o : list)
            if (o.x == n.x && o.y == n.y)
                return;
        list.push_back(n);
    };
    auto entrances = [&](bool vertical, int fixed, int from, int to)
    {
        // Runs along the border between (fixed - 1) and fixed.
        int runStart = -1;
        for (int i = from; i <= to; ++i)
        {
            const bool open = i < to && (vertical ? walkable(g, fixed - 1, i) && walkable(g, fixed, i)
                                                  : walkable(g, i, fixed - 1) && walkable(g, i, fixed));
            if (open && runStart < 0)
                runStart = i;
            if (!open && runStart >= 0)
            {
                const int mid = (runStart + i - 1) / 2;
                const Node a =
                    vertical ? Node{int16_t(fixed - 1), int16_t(mid)} : Node{int16_t(mid), int16_t(fixed - 1)};
                const Node b = vertical ? Node{int16_t(fixed), int16_t(mid)} : Node{int16_t(mid), int16_t(fixed)};
                addNode(a);
                addNode(b);
                edges.push_back(Edge{a, b, 10});
                runStart = -1;
            }
        }
    };
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < cols; ++c)
        {
            const int x0 = c * cs;
            const int y0 = r * cs;
            const int cw = std::min(cs, w - x0);
            const int ch = std::min(cs, h - y0);
            if (x0 + cw < w)
                entrances(true, x0 + cw, y0, y0 + ch);
            if (y0 + ch < h)
                entrances(false, y0 + ch, x0, x0 + cw);
        }
    }
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < cols; ++c)
        {
            const auto& list = clusterNodes[static_cast<size_t>(r * cols + c)];
            const int x0 = c * cs;
            const int y0 = r * cs;
            const int cw = std::min(cs, w - x0);
            const int ch = std::min(cs, h - y0);
            for (size_t i = 0; i < list.size(); ++i)
                for (size_t j = i + 1; j < list.size(); ++j)
                {
                    const int d = clusterDistance(g, x0, y0, cw, ch, list[i], list[j]);
                    if (d > 0)
                        edges.push_back(Edge{list[i], list[j], static_cast<int16_t>(d)});
                }
        }
    }
    std::string out;
    auto put = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    int32_t nodeCount = 0;
    for (const auto& list : clusterNodes)
        nodeCount += static_cast<int32_t>(list.size());
    const int32_t edgeCount = static_cast<int32_t>(edges.size());
    put(&nodeCount, 4);
    put(&edgeCount, 4);
    for (const auto& list : clusterNodes)
        for (const Node& n : list)
        {
            put(&n.x, 2);
            put(&n.y, 2);
        }
    for (const Edge& e : edges)
    {
        put(&e.a.x, 2);
        put(&e.a.y, 2);
        put(&e.b.x, 2);
        put(&e.b.y, 2);
        put(&e.cost, 2);
    }
    return out;
}

} // namespace hpadata
