// The hierarchical route planner, for long paths: the grid is cut into clusters of 16 x 16 cells, a graph of
// abstract nodes and edges between them is read from the scene's node data file, the graph is searched with
// A*, and the abstract path is refined into cells at most three clusters at a time. Region labels refuse a
// goal in another connected region before any search. Requests and result as for the grid planner; there is
// no step limit. One thread at a time (the game scene's lock keeps a scene load from overlapping a search).
#pragma once

#include "game/routeplan/GridSearch.h"

#include "tavik/LogSource.h"
#include "tavik/ResourceStream.h"
#include "tavik/String.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <unordered_map>

namespace RoutePlan
{
// The client's log source, through which the planner reports a failed refinement.
Tavik::LogSource& clientLog();
// "HpaNodeData/data/" + the scene name's last piece after "/" + ".data"
Tavik::String nodeDataPath(const char* sceneName);
} // namespace RoutePlan

template <class Grid>
class HpaRoutePlanerT : public RoutePlan::GridSearch<Grid>
{
    using Base = RoutePlan::GridSearch<Grid>;
    using TileNode = RoutePlan::TileNode;

public:
    static constexpr int kClusterSize = 16;

    struct AbstractEdge;
    struct AbstractSearchNode;
    struct AbstractNode
    {
        int16_t x = 0;
        int16_t y = 0;
        int32_t cluster = 0;
        bool temporary = false;
        std::vector<AbstractEdge*> edges;
        // Search bookkeeping: 0 in neither set, 1 open, 2 closed.
        uint8_t state = 0;
        AbstractSearchNode* searchNode = nullptr;
    };
    struct AbstractEdge
    {
        AbstractNode* first = nullptr;
        AbstractNode* second = nullptr;
        int32_t cost = 0;
    };
    struct AbstractSearchNode
    {
        uint32_t F = 0;
        uint32_t H = 0;
        uint32_t G = 0;
        AbstractNode* node = nullptr;
        AbstractSearchNode* parent = nullptr;
    };
    struct Cluster
    {
        int16_t id = 0;
        int16_t column = 0;
        int16_t row = 0;
        int16_t x0 = 0;
        int16_t y0 = 0;
        uint16_t width = 0;
        uint16_t height = 0;
        std::unordered_map<int32_t, AbstractNode*> nodes; // cell index -> node
        bool contains(int x, int y) const { return x >= x0 && x < x0 + width && y >= y0 && y < y0 + height; }
    };

    HpaRoutePlanerT() = default;
    ~HpaRoutePlanerT()
    {
        clearGraph();
        for (AbstractSearchNode* s : searchPool_)
            delete s;
    }

    // Builds labels, clusters, the graph from the scene's node data file and the wall-penalty map. A missing
    // file leaves the graph empty.
    bool load(const Grid& grid, const char* sceneName)
    {
        clearGraph();
        this->bindGrid(&grid);
        labels_.assign(static_cast<size_t>(this->width_) * static_cast<size_t>(this->height_), -1);
        labelRegions();
        this->clearCellCache();
        buildClusters();
        if (sceneName != nullptr && sceneName[0] != '\0')
        {
            const Tavik::String path = RoutePlan::nodeDataPath(sceneName);
            std::unique_ptr<Tavik::IResourceInputStream> stream =
                Tavik::openResourceStream(path.c_str(), "HpaPreProcess");
            if (stream)
            {
                std::vector<unsigned char> data(stream->size());
                const size_t got = data.empty() ? 0 : stream->read(data.data(), data.size());
                stream->close();
                readNodeData(data.data(), got);
            }
        }
        return true;
    }

    // As the grid planner's isWalkable, but modes 2 and 3 also need the first occupancy bit clear.
    bool isWalkable(int x, int y, int mode) const
    {
        if (mode < 1 || mode > 3 || !this->inside(x, y))
            return false;
        const uint32_t v = this->wordAt(x, y);
        if (!(v & CellBits::kValid) || (v & CellBits::kHardBlockMask))
            return false;
        return mode == 1 || !(v & CellBits::kOccupied);
    }

    bool findPath(int startX, int startY, int goalX, int goalY, std::vector<Lindra::Point>& result,
                  uint32_t /*stepLimit*/, int mode, bool allowNearest, bool& cut)
    {
        return this->runRequest(
            startX, startY, goalX, goalY, mode, allowNearest, [&](int x, int y) { return isWalkable(x, y, mode); },
            [&](Lindra::Point start, Lindra::Point goal)
            {
                const bool found = search(start, goal);
                if (found)
                {
                    std::vector<Lindra::Point> goalFirst(finalPath_.rbegin(), finalPath_.rend());
                    this->deliver(goalFirst, result, cut);
                }
                finalPath_.clear();
                return found;
            });
    }

    // Read-only views for tests.
    int32_t regionOf(int x, int y) const { return this->inside(x, y) ? labels_[this->cellIndex(x, y)] : -1; }
    const std::vector<Cluster>& clusters() const { return clusters_; }
    int clusterColumns() const { return clusterColumns_; }
    int clusterRows() const { return clusterRows_; }
    size_t nodeCount() const { return nodes_.size(); }
    size_t edgeCount() const { return edges_.size(); }

    // Reads a node data file image: counts, node records, edge records; records past the end are not read.
    void readNodeData(const unsigned char* data, size_t size)
    {
        if (data == nullptr || size < 8)
            return;
        int32_t n;
        int32_t e;
        std::memcpy(&n, data, 4);
        std::memcpy(&e, data + 4, 4);
        size_t pos = 8;
        for (int32_t i = 0; i < n && size - pos >= 4; ++i, pos += 4)
        {
            int16_t x;
            int16_t y;
            std::memcpy(&x, data + pos, 2);
            std::memcpy(&y, data + pos + 2, 2);
            if (!this->inside(x, y))
                continue;
            Cluster& c = clusters_[clusterOf(x, y)];
            const int32_t index = this->cellIndex(x, y);
            if (c.nodes.count(index) != 0)
                continue;
            AbstractNode* node = new AbstractNode;
            node->x = x;
            node->y = y;
            node->cluster = c.id;
            c.nodes.emplace(index, node);
            nodes_.push_back(node);
        }
        // The edges follow the node records the file announced, whether or not they were all there.
        pos = 8 + 4 * static_cast<size_t>(n > 0 ? n : 0);
        for (int32_t i = 0; i < e && pos <= size && size - pos >= 10; ++i, pos += 10)
        {
            int16_t v[5];
            std::memcpy(v, data + pos, 10);
            AbstractNode* a = nodeAt(v[0], v[1]);
            AbstractNode* b = nodeAt(v[2], v[3]);
            if (a == nullptr || b == nullptr)
                continue;
            AbstractEdge* edge = new AbstractEdge{a, b, v[4]};
            edges_.push_back(edge);
            a->edges.push_back(edge);
            b->edges.push_back(edge);
        }
    }

private:
    int clusterOf(int x, int y) const { return (y / kClusterSize) * clusterColumns_ + x / kClusterSize; }

    AbstractNode* nodeAt(int x, int y) const
    {
        if (!this->inside(x, y))
            return nullptr;
        const Cluster& c = clusters_[clusterOf(x, y)];
        auto it = c.nodes.find(this->cellIndex(x, y));
        return it == c.nodes.end() ? nullptr : it->second;
    }

    void clearGraph()
    {
        for (AbstractEdge* e : edges_)
            delete e;
        edges_.clear();
        for (AbstractNode* n : nodes_)
            delete n;
        nodes_.clear();
        clusters_.clear();
        labels_.clear();
        startNode_ = goalNode_ = nullptr;
    }

    // Regions of cells walkable in mode 1 connected through their eight neighbours; unwalkable cells get 0.
    // Equal provisional labels resolve to the smallest of their class.
    void labelRegions()
    {
        const int w = this->width_;
        const int h = this->height_;
        std::vector<int32_t> parent{0};
        auto find = [&](int32_t a)
        {
            while (parent[a] != a)
                a = parent[a] = parent[parent[a]];
            return a;
        };
        auto unite = [&](int32_t a, int32_t b)
        {
            a = find(a);
            b = find(b);
            if (a != b)
                parent[a > b ? a : b] = a < b ? a : b;
        };
        static constexpr int kOrder[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                int32_t& label = labels_[this->cellIndex(x, y)];
                if (label == -1)
                {
                    if (this->walkableMode1(x, y))
                    {
                        label = static_cast<int32_t>(parent.size());
                        parent.push_back(label);
                    }
                    else
                    {
                        label = 0;
                    }
                }
                if (label <= 0)
                    continue;
                for (const auto& o : kOrder)
                {
                    const int nx = x + o[0];
                    const int ny = y + o[1];
                    if (!this->inside(nx, ny))
                        continue;
                    int32_t& other = labels_[this->cellIndex(nx, ny)];
                    if (other == -1 && this->walkableMode1(nx, ny))
                        other = label;
                    else if (other > 0 && other != label)
                        unite(label, other);
                }
            }
        }
        for (int32_t& label : labels_)
            if (label > 0)
                label = find(label);
    }

    void buildClusters()
    {
        clusters_.clear();
        clusterRows_ = (this->height_ + kClusterSize - 1) / kClusterSize;
        clusterColumns_ = (this->width_ + kClusterSize - 1) / kClusterSize;
        for (int r = 0; r < clusterRows_; ++r)
        {
            for (int c = 0; c < clusterColumns_; ++c)
            {
                Cluster cl;
                cl.id = static_cast<int16_t>(clusters_.size());
                cl.column = static_cast<int16_t>(c);
                cl.row = static_cast<int16_t>(r);
                cl.x0 = static_cast<int16_t>(c * kClusterSize);
                cl.y0 = static_cast<int16_t>(r * kClusterSize);
                cl.width = static_cast<uint16_t>(std::min(kClusterSize, this->width_ - c * kClusterSize));
                cl.height = static_cast<uint16_t>(std::min(kClusterSize, this->height_ - r * kClusterSize));
                clusters_.push_back(std::move(cl));
            }
        }
    }

    bool search(Lindra::Point s, Lindra::Point g)
    {
        if (!this->inside(s.x, s.y) || labels_[this->cellIndex(s.x, s.y)] != labels_[this->cellIndex(g.x, g.y)])
            return false;
        if (s.x / kClusterSize == g.x / kClusterSize && s.y / kClusterSize == g.y / kClusterSize &&
            searchInCluster(clusters_[clusterOf(s.x, s.y)], s, g))
            return true;
        insertEndpoints(s, g);
        if (startNode_ == nullptr || goalNode_ == nullptr)
        {
            removeEndpoints();
            return false;
        }
        AbstractSearchNode* goalSearch = abstractSearch();
        if (goalSearch == nullptr)
        {
            recycleSearchNodes(); // before the nodes it marks go
            removeEndpoints();
            return false;
        }
        std::vector<AbstractNode*> abstractPath;
        for (AbstractSearchNode* n = goalSearch; n != nullptr && n->parent != nullptr; n = n->parent)
            abstractPath.push_back(n->node);
        abstractPath.push_back(startNode_);
        if (!smoothPath(abstractPath))
            TAVIK_LOG(RoutePlan::clientLog(), 5, "====>>smoothPath()有bug[2]");
        recycleSearchNodes();
        removeEndpoints();
        return true;
    }

    AbstractSearchNode* allocSearchNode()
    {
        AbstractSearchNode* n;
        if (searchPool_.empty())
        {
            n = new AbstractSearchNode;
        }
        else
        {
            n = searchPool_.back();
            searchPool_.pop_back();
            *n = AbstractSearchNode{};
        }
        searchUsed_.push_back(n);
        return n;
    }

    void recycleSearchNodes()
    {
        for (AbstractSearchNode* n : searchUsed_)
        {
            if (n->node != nullptr)
            {
                n->node->state = 0;
                n->node->searchNode = nullptr;
            }
            searchPool_.push_back(n);
        }
        searchUsed_.clear();
        abstractOpen_.clear();
    }

    void abstractPush(AbstractSearchNode* n) { RoutePlan::heapPush(abstractOpen_, n); }
    AbstractSearchNode* abstractPop() { return RoutePlan::heapPop(abstractOpen_); }

    AbstractSearchNode* abstractSearch()
    {
        AbstractSearchNode* s = allocSearchNode();
        s->node = startNode_;
        s->H = RoutePlan::octile(startNode_->x, startNode_->y, goalNode_->x, goalNode_->y);
        s->F = s->H;
        startNode_->state = 1;
        startNode_->searchNode = s;
        abstractPush(s);
        for (;;)
        {
            AbstractSearchNode* cur = abstractPop();
            if (cur == nullptr)
                return nullptr;
            cur->node->state = 2;
            if (cur->node == goalNode_)
                return cur;
            for (AbstractEdge* e : cur->node->edges)
            {
                AbstractNode* other = e->first == cur->node ? e->second : e->first;
                const uint32_t cost = cur->G + static_cast<uint32_t>(e->cost);
                if (other->state != 0)
                {
                    AbstractSearchNode* o = other->searchNode;
                    if (cost < o->G)
                    {
                        o->parent = cur;
                        o->G = cost;
                        o->F = cost + o->H;
                    }
                    continue;
                }
                AbstractSearchNode* o = allocSearchNode();
                o->node = other;
                o->G = cost;
                o->H = RoutePlan::octile(other->x, other->y, goalNode_->x, goalNode_->y);
                o->F = o->G + o->H;
                o->parent = cur;
                other->state = 1;
                other->searchNode = o;
                abstractPush(o);
            }
        }
    }

    // The start and goal cells become abstract nodes: the cluster's own node at the cell, or a temporary one
    // joined to every node of its cluster that it can reach inside the cluster.
    void insertEndpoints(Lindra::Point s, Lindra::Point g)
    {
        startNode_ = endpointNode(s);
        goalNode_ = endpointNode(g);
    }

    AbstractNode* endpointNode(Lindra::Point p)
    {
        Cluster& c = clusters_[clusterOf(p.x, p.y)];
        const int32_t index = this->cellIndex(p.x, p.y);
        auto it = c.nodes.find(index);
        if (it != c.nodes.end())
            return it->second;
        AbstractNode* node = new AbstractNode;
        node->x = static_cast<int16_t>(p.x);
        node->y = static_cast<int16_t>(p.y);
        node->cluster = c.id;
        node->temporary = true;
        c.nodes.emplace(index, node);
        for (auto& [cell, m] : c.nodes)
        {
            const int32_t cost = clusterDistance(c, node, m);
            if (cost > 0)
            {
                AbstractEdge* e = new AbstractEdge{node, m, cost};
                node->edges.push_back(e);
                m->edges.push_back(e);
            }
        }
        return node;
    }

    // Takes the temporary endpoints out again with every edge that touches them. Each edge goes exactly once:
    // when both endpoints are temporary nodes of one cluster, an edge between them must not outlive either.
    void removeEndpoints()
    {
        AbstractNode* temporaries[2] = {startNode_ != nullptr && startNode_->temporary ? startNode_ : nullptr,
                                        goalNode_ != nullptr && goalNode_->temporary ? goalNode_ : nullptr};
        if (temporaries[1] == temporaries[0])
            temporaries[1] = nullptr;
        for (AbstractNode* node : temporaries)
        {
            if (node == nullptr)
                continue;
            // An edge leaves the other end's list before it is deleted, so the other temporary node (if the
            // edge joins the two) no longer holds it when its own turn comes.
            for (AbstractEdge* e : node->edges)
            {
                AbstractNode* other = e->first == node ? e->second : e->first;
                std::erase(other->edges, e);
                delete e;
            }
            node->edges.clear();
            clusters_[node->cluster].nodes.erase(this->cellIndex(node->x, node->y));
            delete node;
        }
        startNode_ = goalNode_ = nullptr;
    }

    // The plain-cost length of the way from P to Q inside the cluster; -1 when there is none.
    int32_t clusterDistance(const Cluster& c, const AbstractNode* p, const AbstractNode* q)
    {
        if (labels_[this->cellIndex(p->x, p->y)] != labels_[this->cellIndex(q->x, q->y)])
            return -1;
        const Lindra::Point from{p->x, p->y};
        const Lindra::Point to{q->x, q->y};
        TileNode* found =
            this->searchCells(from, to, 0, false, RoutePlan::octile(from.x, from.y, to.x, to.y),
                              [&](int x, int y, int i) { return c.contains(x, y) && this->walkableMode1At(i); });
        const int32_t result = found ? static_cast<int32_t>(found->F) : -1;
        this->recycleNodes();
        return result;
    }

    // A full-cost search inside one cluster; on success the final path runs from a to the goal.
    bool searchInCluster(const Cluster& c, Lindra::Point a, Lindra::Point g)
    {
        TileNode* found =
            this->searchCells(a, g, 0, true, RoutePlan::octile(a.x, a.y, g.x, g.y),
                              [&](int x, int y, int i) { return c.contains(x, y) && this->walkableMode1At(i); });
        if (found == nullptr)
        {
            this->recycleNodes();
            return false;
        }
        std::vector<Lindra::Point> scratch;
        this->buildPath(found, a, scratch);
        finalPath_.assign(scratch.rbegin(), scratch.rend());
        this->recycleNodes();
        return true;
    }

    // A cluster's cells as plain bounds, for the inner loop of a window search.
    struct Rect
    {
        explicit Rect(const Cluster& c) : x0(c.x0), y0(c.y0), x1(c.x0 + c.width), y1(c.y0 + c.height) {}
        bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
        int x0, y0, x1, y1;
    };

    // A full-cost search through the clusters of a window; on success scratch_ runs from the target back to a.
    bool searchInWindow(int w1, int w2, int w3, Lindra::Point a, Lindra::Point target)
    {
        const Cluster& c1 = clusters_[w1];
        const Cluster& c2 = clusters_[w2];
        const Cluster& c3 = clusters_[w3];
        scratch_.clear();
        TileNode* found = this->searchCells(a, target, 0, true, RoutePlan::octile(a.x, a.y, target.x, target.y),
                                            [&, r1 = Rect(c1), r2 = Rect(c2), r3 = Rect(c3)](int x, int y, int i) {
                                                return (r1.contains(x, y) || r2.contains(x, y) || r3.contains(x, y)) &&
                                                       this->walkableMode1At(i);
                                            });
        if (found != nullptr)
            this->buildPath(found, a, scratch_);
        this->recycleNodes();
        return found != nullptr;
    }

    // Refines the abstract path [goal, ..., start] into the final cell path, start first.
    bool smoothPath(const std::vector<AbstractNode*>& abstractPath)
    {
        finalPath_.clear();
        if (abstractPath.size() < 2)
            return false;
        const AbstractNode* startNode = abstractPath.back();
        int w1 = startNode->cluster;
        int w2 = w1;
        int w3 = w1;
        int k = 0;
        Lindra::Point current{startNode->x, startNode->y};
        bool skipFirst = false; // the window starts at a cell already appended
        for (size_t i = abstractPath.size() - 1; i-- > 0;)
        {
            const AbstractNode* q = abstractPath[i];
            const AbstractNode* p = abstractPath[i + 1];
            if (k == 0 && q->cluster != w1)
            {
                k = 1;
                w2 = q->cluster;
            }
            else if (k == 1 && q->cluster != w2)
            {
                k = 2;
                w3 = q->cluster;
            }
            else if (k == 2 && q->cluster != w3)
            {
                k = 3;
            }
            if (k != 3)
                continue;
            if (!searchInWindow(w1, w2, w3, current, Lindra::Point{p->x, p->y}))
                return false;
            const Cluster* rect = &clusters_[w1];
            int j = 0;
            bool stopped = false;
            bool first = true;
            for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it)
            {
                const Lindra::Point cell = *it;
                const bool skip = first && skipFirst;
                first = false;
                if (rect->contains(cell.x, cell.y))
                {
                    if (!skip)
                        finalPath_.push_back(cell);
                }
                else if (j == 0 && clusters_[w2].contains(cell.x, cell.y))
                {
                    if (!skip)
                        finalPath_.push_back(cell);
                    j = 1;
                    rect = &clusters_[clusterOf(cell.x, cell.y)];
                }
                else
                {
                    current = cell;
                    stopped = true;
                    break;
                }
            }
            if (stopped)
            {
                skipFirst = false;
            }
            else
            {
                current = finalPath_.empty() ? current : finalPath_.back();
                skipFirst = true;
            }
            k = 1;
            w1 = w3;
            w2 = w3 = q->cluster;
        }
        const AbstractNode* goalNode = abstractPath.front();
        if (!searchInWindow(w1, w2, w3, current, Lindra::Point{goalNode->x, goalNode->y}))
            return false;
        bool first = true;
        for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it)
        {
            if (!(first && skipFirst))
                finalPath_.push_back(*it);
            first = false;
        }
        return true;
    }

    std::vector<int32_t> labels_;
    std::vector<Cluster> clusters_;
    int clusterRows_ = 0;
    int clusterColumns_ = 0;
    std::vector<AbstractNode*> nodes_;
    std::vector<AbstractEdge*> edges_;
    AbstractNode* startNode_ = nullptr;
    AbstractNode* goalNode_ = nullptr;
    std::vector<AbstractSearchNode*> abstractOpen_;
    std::vector<AbstractSearchNode*> searchPool_;
    std::vector<AbstractSearchNode*> searchUsed_;
    std::vector<Lindra::Point> scratch_;
    std::vector<Lindra::Point> finalPath_;
};
