// What both route planners share: the A* over grid cells with its cost model (10 per straight step, 14 per
// diagonal, 4 more for a turn, 2 more next to a wall), the cost propagation when a closed node gets cheaper,
// the goal rules (the 3 x 3 adjustment of an occupied goal and the ring search around an unwalkable one), and
// the cut of a path in front of its first soft-blocked cell.
//
// The open heap is a binary heap on F whose top is the smallest F; a node whose F falls while it is on the heap
// keeps its place. The open and closed sets are kept per cell, which answers the same questions as ordered maps
// keyed by cell index. Nodes come from a pool and go back to it after every request.
#pragma once

#include "game/routeplan/Point.h"
#include "game/scene/SceneGird.h"

#include "tavik/TrackedAlloc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace RoutePlan
{

// Move codes: x grows to the east, y to the south.
struct Move
{
    int dx;
    int dy;
    int code;
    uint32_t cost;
};
// The order in which a node's neighbours are tried.
inline constexpr Move kMoves[8] = {{-1, 0, 1, 10},  {0, -1, 3, 10}, {1, 0, 5, 10},  {0, 1, 7, 10},
                                   {-1, -1, 2, 14}, {1, 1, 6, 14},  {1, -1, 4, 14}, {-1, 1, 8, 14}};

// trunc(10 * sqrt(dx² + dy²))
inline uint32_t euclid(int x1, int y1, int x2, int y2)
{
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return static_cast<uint32_t>(10.0 * std::sqrt(dx * dx + dy * dy));
}

// trunc(10 * (min(ex, ey) * 1.414 + |ex - ey|))
inline uint32_t octile(int x1, int y1, int x2, int y2)
{
    const double ex = std::abs(static_cast<double>(x1) - x2);
    const double ey = std::abs(static_cast<double>(y1) - y2);
    return static_cast<uint32_t>(10.0 * ((ex < ey ? ex : ey) * 1.414 + std::abs(ex - ey)));
}

// The open lists of both planners: binary heaps of node pointers, smallest F on top; a node goes above another
// only when its F is strictly smaller.
template <class Node>
inline void heapPush(std::vector<Node*>& heap, Node* n)
{
    heap.push_back(n);
    size_t i = heap.size() - 1;
    while (i > 0)
    {
        const size_t parent = (i - 1) / 2;
        if (!(heap[parent]->F > n->F))
            break;
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = n;
}

template <class Node>
inline Node* heapPop(std::vector<Node*>& heap)
{
    if (heap.empty())
        return nullptr;
    Node* top = heap.front();
    Node* last = heap.back();
    heap.pop_back();
    const size_t count = heap.size();
    if (count > 0)
    {
        size_t i = 0;
        for (;;)
        {
            size_t child = 2 * i + 1;
            if (child >= count)
                break;
            if (child + 1 < count && heap[child]->F > heap[child + 1]->F)
                ++child;
            if (!(last->F > heap[child]->F))
                break;
            heap[i] = heap[child];
            i = child;
        }
        heap[i] = last;
    }
    return top;
}

struct TileNode
{
    uint32_t F = 0;
    uint32_t H = 0;
    uint32_t G = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t index = 0;
    TileNode* parent = nullptr;
    TileNode* children[8] = {};
    int32_t direction = 0;
    bool closed = false;    // in the closed set; otherwise in the open set
    uint8_t childCount = 0; // children fill their slots from the first
};

template <class Grid>
class GridSearch
{
public:
    GridSearch() = default;
    GridSearch(const GridSearch&) = delete;
    GridSearch& operator=(const GridSearch&) = delete;
    ~GridSearch()
    {
        recycleNodes();
        for (TileNode* chunk : chunks_)
            Tavik::poolDelete<TileNode>(chunk, Tavik::getBaseMemPool(), true);
    }

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    // The request's mode 1 test, shared by both planners: on the grid, CellValid, no hard block.
    bool walkableMode1(int x, int y) const { return inside(x, y) && walkableMode1At(cellIndex(x, y)); }
    // The same for a cell of the grid given by its index.
    bool walkableMode1At(int index) const
    {
        const uint32_t v = wordAtIndex(index);
        return (v & CellBits::kValid) && !(v & CellBits::kHardBlockMask);
    }

protected:
    bool inside(int x, int y) const { return grid_ != nullptr && x >= 0 && x < width_ && y >= 0 && y < height_; }
    int cellIndex(int x, int y) const { return x + y * width_; }
    // A start more than one cell off the grid has no neighbour on it, so no path can leave it; refusing it first
    // also keeps positions no int could hold (they come over the wire) out of the distance sums.
    bool startTouchesGrid(int x, int y) const { return x >= -1 && x <= width_ && y >= -1 && y <= height_; }
    // The cell word under the tile lock; 0 outside the grid.
    uint32_t cellWord(int x, int y) const { return inside(x, y) ? wordAt(x, y) : 0; }

    // A cell's word, read under the tile lock once per request: a search tests each cell up to eight times.
    // (x, y) must lie inside the grid.
    uint32_t wordAt(int x, int y) const { return wordAtIndex(cellIndex(x, y)); }
    uint32_t wordAtIndex(int i) const
    {
        CellState& c = cells_[static_cast<size_t>(i)];
        if (!c.cached)
        {
            c.word = CellBits::load(grid_->getCells()[static_cast<size_t>(i)]);
            c.cached = 1;
            cachedList_.push_back(i);
        }
        return c.word;
    }
    // The frame of every request: a goal off the grid or a start no step can leave is refused; an unwalkable goal
    // moves next to its occupied block or (mode 1 with allowNearest) onto the nearest ring cell, or the request
    // fails; plan (start, goal) then searches and answers whether a path was found; every piece of search state
    // is reset after it.
    template <class Walkable, class Plan>
    bool runRequest(int startX, int startY, int goalX, int goalY, int mode, bool allowNearest, const Walkable& walkable,
                    const Plan& plan)
    {
        if (grid_ == nullptr || !inside(goalX, goalY) || !startTouchesGrid(startX, startY))
            return false;
        struct CacheReset
        {
            GridSearch* p;
            ~CacheReset() { p->clearCellCache(); }
        } reset{this};
        start_ = Lindra::Point{startX, startY};
        Lindra::Point goal{goalX, goalY};
        if (!walkable(goal.x, goal.y) && !adjustGoalNearOccupied(goal, walkable) &&
            !(allowNearest && mode == 1 && findNearestOnRings(goal)))
            return false;
        goal_ = goal;
        const bool found = plan(start_, goal);
        recycleNodes();
        start_ = goal_ = Lindra::Point{-1, -1};
        return found;
    }

    // Forgets the words read during the request; the next request reads the grid afresh.
    void clearCellCache()
    {
        for (int32_t i : cachedList_)
            cells_[static_cast<size_t>(i)].cached = 0;
        cachedList_.clear();
    }

    // Binds the grid and builds the wall-penalty map: 2 for a walkable cell that has an unwalkable neighbour
    // on the grid (cells off the grid are no walls), else 0.
    void bindGrid(const Grid* grid)
    {
        recycleNodes();
        grid_ = grid;
        width_ = grid ? grid->getWidth() : 0;
        height_ = grid ? grid->getHeight() : 0;
        const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
        cells_.assign(cells, CellState{});
        cachedList_.clear();
        std::vector<uint8_t> walkable(cells);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                walkable[cellIndex(x, y)] = walkableMode1(x, y);
        for (int y = 0; y < height_; ++y)
        {
            for (int x = 0; x < width_; ++x)
            {
                if (!walkable[cellIndex(x, y)])
                    continue;
                for (const Move& m : kMoves)
                {
                    const int nx = x + m.dx;
                    const int ny = y + m.dy;
                    if (inside(nx, ny) && !walkable[cellIndex(nx, ny)])
                    {
                        cells_[static_cast<size_t>(cellIndex(x, y))].wall = 2;
                        break;
                    }
                }
            }
        }
        clearCellCache();
    }

    // Nodes come from chunks that are kept for the planner's life and handed out in order, from the first,
    // by every search: a search allocates only when it needs more nodes than any earlier one.
    TileNode* allocNode()
    {
        if (used_ == chunks_.size() * kChunkNodes)
        {
            TileNode* chunk = Tavik::poolNew<TileNode>(Tavik::getBaseMemPool(), "TileNode", __FILE__, __LINE__,
                                                       static_cast<int>(kChunkNodes), true);
            if (chunk == nullptr)
                return nullptr;
            chunks_.push_back(chunk);
        }
        TileNode* n = &chunks_[used_ / kChunkNodes][used_ % kChunkNodes];
        ++used_;
        // Cleared as far as it is read: the children beyond childCount never are.
        n->parent = nullptr;
        n->direction = 0;
        n->closed = false;
        n->childCount = 0;
        n->F = n->H = n->G = 0;
        return n;
    }

    // Every node back to the pool; open heap, both sets and the path emptied.
    void recycleNodes()
    {
        for (int32_t i : touched_)
            cells_[static_cast<size_t>(i)].node = nullptr;
        touched_.clear();
        offGrid_.clear();
        used_ = 0;
        open_.clear();
        stack_.clear();
        path_.clear();
    }

    void heapPush(TileNode* n) { RoutePlan::heapPush(open_, n); }
    TileNode* heapPop() { return RoutePlan::heapPop(open_); }

    // Into the first empty child slot; false when all eight are taken.
    static bool addChild(TileNode* parent, TileNode* child)
    {
        if (parent->childCount == 8)
            return false;
        parent->children[parent->childCount++] = child;
        return true;
    }

    // A closed node got cheaper: hands the improvement down its children, and theirs.
    void propagate(TileNode* m)
    {
        stack_.push_back(m);
        while (!stack_.empty())
        {
            TileNode* p = stack_.back();
            stack_.pop_back();
            for (uint8_t c = 0; c < p->childCount; ++c)
            {
                TileNode* k = p->children[c];
                uint32_t step = (k->x == p->x || k->y == p->y) ? 10 : 14;
                if (p->direction != 0 && k->direction != p->direction)
                    step += 4;
                const uint32_t candidate = p->G + step;
                if (candidate < k->G)
                {
                    k->G = candidate;
                    k->F = candidate + k->H;
                    k->parent = p;
                    stack_.push_back(k);
                }
            }
        }
    }

    // One neighbour C (cell index `index`) of N reached at cost.
    [[gnu::always_inline]] inline void relax(uint32_t cost, TileNode* n, int cx, int cy, int index, int code,
                                             bool fullCosts, Lindra::Point target)
    {
        const int direction = fullCosts ? code : 0;
        if (TileNode* m = cells_[static_cast<size_t>(index)].node)
        {
            if (!addChild(n, m))
                return;
            if (cost < m->G)
            {
                m->parent = n;
                m->G = cost;
                m->direction = direction;
                m->F = cost + m->H;
                if (m->closed)
                    propagate(m);
            }
            return;
        }
        TileNode* m = allocNode();
        if (m == nullptr)
            return;
        m->parent = n;
        m->G = cost;
        m->H = euclid(target.x, target.y, cx, cy);
        m->F = cost + m->H;
        m->x = cx;
        m->y = cy;
        m->index = index;
        m->direction = direction;
        heapPush(m);
        cells_[static_cast<size_t>(index)].node = m;
        touched_.push_back(index);
        addChild(n, m);
    }

    // fullCosts: turn cost and wall penalty, moves keep their direction codes; otherwise plain 10 / 14 steps.
    // accept (x, y, cell index): whether a neighbour on the grid may be entered.
    template <class Accept>
    void expand(TileNode* n, bool fullCosts, Lindra::Point target, const Accept& accept)
    {
        for (const Move& mv : kMoves)
        {
            const int cx = n->x + mv.dx;
            const int cy = n->y + mv.dy;
            if (cx < 0 || cx >= width_ || cy < 0 || cy >= height_)
                continue;
            const int index = cellIndex(cx, cy);
            if (!accept(cx, cy, index))
                continue;
            uint32_t cost = n->G + mv.cost;
            if (fullCosts)
            {
                if (n->direction != 0 && n->direction != mv.code)
                    cost += 4;
                cost += static_cast<uint32_t>(cells_[static_cast<size_t>(index)].wall);
            }
            relax(cost, n, cx, cy, index, mv.code, fullCosts, target);
        }
    }

    // A* from `from` to `to` over the cells accept() lets in. limit: the step limit (0 none; the counter grows
    // by two per expanded node). Gives the goal's node, or null. The caller recycles the nodes.
    template <class Accept>
    TileNode* searchCells(Lindra::Point from, Lindra::Point to, uint32_t limit, bool fullCosts, uint32_t startH,
                          const Accept& accept)
    {
        TileNode* start = allocNode();
        if (start == nullptr)
            return nullptr;
        start->H = startH;
        start->F = startH;
        start->x = from.x;
        start->y = from.y;
        // A start off the grid is kept apart from the per-cell sets: it can only be left, never reached.
        const bool onGrid = inside(from.x, from.y);
        start->index = onGrid ? cellIndex(from.x, from.y) : -1;
        heapPush(start);
        if (onGrid)
        {
            cells_[static_cast<size_t>(start->index)].node = start;
            touched_.push_back(start->index);
        }
        else
        {
            offGrid_.push_back(start);
        }
        uint32_t step = 0;
        for (;;)
        {
            TileNode* n = heapPop();
            if (n == nullptr)
                return nullptr;
            n->closed = true;
            ++step;
            if (n->x == to.x && n->y == to.y)
                return n;
            expand(n, fullCosts, to, accept);
            if (limit != 0)
            {
                if (step > limit)
                    return nullptr;
                ++step;
            }
        }
    }

    // The cells from the goal node back to the node without parent (not included), then `from`.
    void buildPath(TileNode* goalNode, Lindra::Point from, std::vector<Lindra::Point>& out) const
    {
        size_t guard = touched_.size() + 1;
        for (TileNode* n = goalNode; n != nullptr && n->parent != nullptr && guard-- > 0; n = n->parent)
            out.push_back(Lindra::Point{n->x, n->y});
        out.push_back(from);
    }

    // A stop cell: CellValid and a bit of the stop mask 0x370.
    bool isStopCell(Lindra::Point p) const
    {
        const uint32_t v = cellWord(p.x, p.y);
        return (v & CellBits::kValid) && (v & CellBits::kStopMask);
    }

    // Hands a path (goal first) to the caller, cut in front of the stop cell nearest to the start.
    void deliver(const std::vector<Lindra::Point>& path, std::vector<Lindra::Point>& result, bool& cut) const
    {
        for (size_t i = path.size(); i-- > 0;)
        {
            if (isStopCell(path[i]))
            {
                result.insert(result.end(), path.begin() + static_cast<std::ptrdiff_t>(i) + 1, path.end());
                cut = true;
                return;
            }
        }
        result.insert(result.end(), path.begin(), path.end());
        cut = false;
    }

    // An occupied goal (bit 0x002 or 0x004) moves to the walkable cell of its 3 x 3 block with the smallest sum
    // of distances to the goal and to the start (the first in scan order on a tie).
    template <class Walkable>
    bool adjustGoalNearOccupied(Lindra::Point& goal, const Walkable& walkable) const
    {
        const uint32_t v = cellWord(goal.x, goal.y);
        if (!(v & (CellBits::kOccupied | CellBits::kOccupied2)))
            return false;
        double best = 999999.0;
        bool chosen = false;
        const Lindra::Point g = goal;
        for (int y = g.y - 1; y <= g.y + 1; ++y)
        {
            for (int x = g.x - 1; x <= g.x + 1; ++x)
            {
                if (!inside(x, y) || !walkable(x, y))
                    continue;
                const double score =
                    std::sqrt(double(g.x - x) * (g.x - x) + double(g.y - y) * (g.y - y)) +
                    std::sqrt(double(start_.x - x) * (start_.x - x) + double(start_.y - y) * (start_.y - y));
                if (score < best)
                {
                    goal = Lindra::Point{x, y};
                    best = score;
                    chosen = true;
                }
            }
        }
        return chosen;
    }

    // The ring search around an unwalkable goal, radius 1 upwards (mode 1 only).
    bool findNearestOnRings(Lindra::Point& goal) const
    {
        const int dx = goal.x - start_.x;
        const int dy = goal.y - start_.y;
        const int reach = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
        // A ring wider than the goal's farthest grid edge holds no cell of the grid: stop there, so that a start
        // far outside the grid cannot send the search around millions of empty rings.
        const int toEdge = std::max(std::max(goal.x, width_ - 1 - goal.x), std::max(goal.y, height_ - 1 - goal.y));
        const int last = std::min(reach - 1, toEdge);
        for (int r = 1; r <= last; ++r)
        {
            Lindra::Point found;
            if (searchRing(goal, dx, dy, r, found))
            {
                goal = found;
                return true;
            }
        }
        return false;
    }

    static Lindra::Point ringCell(Lindra::Point g, int r, int n)
    {
        const int s = n / r;
        const int k = n % r;
        switch (s)
        {
        case 0:
            return {g.x - r, g.y - k};
        case 1:
            return {g.x - r + k, g.y - r};
        case 2:
            return {g.x + k, g.y - r};
        case 3:
            return {g.x + r, g.y - r + k};
        case 4:
            return {g.x + r, g.y + k};
        case 5:
            return {g.x + r - k, g.y + r};
        case 6:
            return {g.x - k, g.y + r};
        default:
            return {g.x - r, g.y + r - k};
        }
    }

    // The first ring cell of [from, to] whose slope |(y - gy) / (x - gx)| (integer division) compares with q
    // as asked; fallback otherwise.
    static int firstBySlope(Lindra::Point g, int r, int from, int to, int q, bool atLeast, int fallback)
    {
        for (int n = from; n <= to; ++n)
        {
            const Lindra::Point c = ringCell(g, r, n);
            const int slope = std::abs((c.y - g.y) / (c.x - g.x));
            if (atLeast ? slope >= q : slope <= q)
                return n;
        }
        return fallback;
    }

    // The ring cell that faces the start (which lies towards (-dx, -dy) from the goal).
    static int ringStart(Lindra::Point g, int dx, int dy, int r)
    {
        const int ax = std::abs(dx);
        const int ay = std::abs(dy);
        if (dy == 0 && dx > 0)
            return 0;
        if (dx > 0 && dy > 0 && ay < ax)
            return firstBySlope(g, r, 1, r - 2, ay / ax, true, r - 1);
        if (dx > 0 && dy > 0)
            return firstBySlope(g, r, r, 2 * r - 2, ay / ax, true, 2 * r - 1);
        if (dx == 0 && dy > 0)
            return 2 * r;
        if (dx < 0 && dy > 0 && ax < ay)
            return firstBySlope(g, r, 2 * r + 1, 3 * r - 2, ay / ax, false, 3 * r - 1);
        if (dx < 0 && dy > 0)
            return firstBySlope(g, r, 3 * r, 4 * r - 2, ay / ax, false, 4 * r - 1);
        if (dy == 0 && dx < 0)
            return 4 * r;
        if (dx < 0 && dy < 0 && ay < ax)
            return firstBySlope(g, r, 4 * r + 1, 5 * r - 2, ay / ax, true, 5 * r - 1);
        if (dx < 0 && dy < 0)
            return firstBySlope(g, r, 5 * r, 6 * r - 2, ay / ax, true, 6 * r - 1);
        if (dx == 0 && dy < 0)
            return 6 * r;
        if (dx > 0 && dy < 0 && ax < ay)
            return firstBySlope(g, r, 6 * r + 1, 7 * r - 2, ay / ax, false, 7 * r - 1);
        return firstBySlope(g, r, 7 * r, 8 * r - 2, ay / ax, false, 8 * r - 1);
    }

    bool searchRing(Lindra::Point g, int dx, int dy, int r, Lindra::Point& found) const
    {
        const int total = 8 * r;
        const int d = ringStart(g, dx, dy, r);
        auto walkableAt = [&](int n, Lindra::Point& out)
        {
            out = ringCell(g, r, ((n % total) + total) % total);
            return walkableMode1(out.x, out.y);
        };
        if (walkableAt(d, found))
            return true;
        for (int c = 0; c <= 4 * r - 1; ++c)
        {
            const int left = ((d - 1 - c) % total + total) % total;
            const int right = (d + 1 + c) % total;
            if (walkableAt(left, found))
                return true;
            if (left == right)
                return false;
            if (walkableAt(right, found))
                return true;
        }
        return false;
    }

    const Grid* grid_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    Lindra::Point start_{-1, -1};
    Lindra::Point goal_{-1, -1};
    std::vector<TileNode*> open_;
    std::vector<int32_t> touched_;
    std::vector<TileNode*> offGrid_;
    static constexpr size_t kChunkNodes = 1024;
    std::vector<TileNode*> chunks_;
    size_t used_ = 0;
    std::vector<TileNode*> stack_; // the STACK of the cost propagation
    std::vector<Lindra::Point> path_;
    // Per cell, side by side for the inner loop: its node in the open or closed set, the cell word read in this
    // request, and its wall penalty (0 or 2).
    struct CellState
    {
        TileNode* node = nullptr;
        uint32_t word = 0;
        int8_t wall = 0;
        uint8_t cached = 0;
    };
    mutable std::vector<CellState> cells_;
    mutable std::vector<int32_t> cachedList_;
};

} // namespace RoutePlan
