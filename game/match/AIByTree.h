#pragma once
// The bots' path search. A greedy best-first search over a coarse lattice of cells `step`
// apart (the bot's speed), from the bot's cell to a goal cell, followed by the direction the
// bot should ride now; a wall-avoiding fallback direction when no path is found.
//
// One object serves every bot of the match. Its buffers are sized to the largest grid seen
// and reused: each search starts a new generation instead of clearing them, and open nodes
// sit in a heap ordered by (estimate, node number) so that the node picked next is exactly
// the one a scan of the open list would pick. After the first search on a grid, a search
// allocates nothing.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvo::match {

class CollisionGrid;

// Read-only view of the cell kinds of a collision grid: the kind of cell (x, z) is
// kinds[x * xStride + z * zStride]. Only kind 1 (a wall) blocks the search.
struct GridView {
    const int16_t* kinds = nullptr;
    std::ptrdiff_t xStride = 0;
    std::ptrdiff_t zStride = 0;
    int32_t xCount = 0;
    int32_t zCount = 0;

    bool contains(int64_t x, int64_t z) const { return x >= 0 && z >= 0 && x < xCount && z < zCount; }
    int16_t kind(int32_t x, int32_t z) const { return kinds[x * xStride + z * zStride]; }
    bool isWall(int32_t x, int32_t z) const { return kind(x, z) == 1; }
    // Walls, with every cell outside the grid counting as one.
    bool blocks(int64_t x, int64_t z) const {
        return !contains(x, z) || isWall(static_cast<int32_t>(x), static_cast<int32_t>(z));
    }
};

// The view of the match's collision grid.
GridView gridView(const CollisionGrid& grid);

// One lattice point of a search.
struct PathNode {
    int32_t x = 0;
    int32_t z = 0;
    int32_t value = 0;     // -1 while open; after expansion the cost from the start (5 a leg)
    int32_t estimate = 0;  // |x - goal x| + |z - goal z| + 5
    int32_t link = 0;      // parent while searching; next node toward the goal after the trace
};

// The first two waypoints of a traced path, from the bot's cell: all that the choice of
// direction reads of a search.
struct PathLegs {
    int32_t count = 0;  // waypoints found: 0, 1 or 2
    int32_t firstX = 0, firstZ = 0;
    int32_t secondX = 0, secondZ = 0;
};

class AIByTree {
public:
    // Searches from (startX, startZ) to (goalX, goalZ) over nodes `step` cells apart (a step
    // below 1 counts as 1). True when a chain of nodes to the goal was traced, which
    // getPathDirection then follows. False when the start or the goal is a wall or outside
    // the grid, the goal is within step cells of the start, or no path was found.
    bool findPath(bool useEstimate, int32_t startX, int32_t startZ, int32_t goalX, int32_t goalZ,
                  int32_t step, const GridView& matrix);

    // The direction (1 +z, 2 +x, 3 -z, 4 -x) of the traced path's second leg when the bot can
    // ride it from its cell for `step` cells; otherwise chooseDirection's answer. Follows the
    // last findPath, which must have been this bot's.
    int32_t getPathDirection(int32_t direction, int32_t x, int32_t z, int32_t oldX, int32_t oldZ,
                             int32_t targetX, int32_t targetZ, int32_t step, int32_t width,
                             int32_t height, int32_t increment, const GridView& matrix);

    // The traced path's first two waypoints from (x, z); follows the last findPath.
    PathLegs pathLegs(int32_t x, int32_t z);
    // getPathDirection's answer from the legs of a search toward (goalX, goalZ).
    static int32_t directionFromLegs(const PathLegs& legs, int32_t direction, int32_t x, int32_t z, int32_t oldX,
                                     int32_t oldZ, int32_t goalX, int32_t goalZ, int32_t targetX, int32_t targetZ,
                                     int32_t step, int32_t width, int32_t height, int32_t increment,
                                     const GridView& matrix);

    // The fallback: the open direction whose next `step` cells lie nearest the goal in sum,
    // avoiding walls, the grid's edge, reversing, the bot's own last move and the target's
    // expected move ((targetX, targetZ) to (goalX, goalZ)). Ties go to the direction examined
    // later; with every direction blocked the current one stays.
    static int32_t chooseDirection(int32_t direction, int32_t x, int32_t z, int32_t oldX, int32_t oldZ,
                                   int32_t goalX, int32_t goalZ, int32_t targetX, int32_t targetZ,
                                   int32_t step, int32_t width, int32_t height, int32_t increment,
                                   const GridView& matrix);

    // True when the cells from (x, z) to `speed` cells ahead in `direction` hold no wall and
    // lie inside the grid. A direction outside 1..4 raises error 1.
    static bool isValidMoveDirSpeed(int32_t x, int32_t z, int32_t direction, int32_t speed,
                                    const GridView& matrix);

    // Whether (wantedx, wantedy) lies strictly inside the straight segment (OldX, OldY)-(X, Y).
    static bool inWayOf(int32_t wantedx, int32_t wantedy, int32_t X, int32_t Y, int32_t OldX, int32_t OldY);

    // Steps of the search, public so that a caller or a test can drive it.
    // Selects the next node to expand; true when no open node is left.
    bool NextNode();
    // Turns the parent chain ending at the goal's node into next-node links; false when the
    // goal's node has no parent.
    bool BackTracePath();
    // The node after the one covering (Lx, Ly), which becomes the current node; moves (Lx, Ly)
    // to its cell. 0, leaving (Lx, Ly), when no node covers the cell or the chain ends there.
    int32_t PathStepNext(int32_t& Lx, int32_t& Ly);
    // The current node's cell.
    void GetNode(int32_t& Lx, int32_t& Ly) const;
    // The value of the node covering the cell, -1 when none does.
    int32_t GetNodeValue(int32_t Lx, int32_t Ly) const;
    // A flag that, once set, makes the search under way give up (false, nothing traced); for a
    // search made ahead that turned out not to be needed. Null: searches always finish.
    void setStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }
    // When set, a search still under way after some thousands of nodes checks once whether its
    // lattice can come near the goal at all, and gives up (false, nothing traced) when it cannot:
    // the full search would reach every node it can and then trace nothing either. What such a
    // search leaves for inspection is not the full search's state.
    void setGiveUpOutOfReach(bool giveUp) { giveUpOutOfReach_ = giveUp; }
    // The check: true when no node the search from (startX, startZ) could ever reach lies within
    // `step` cells of the goal along both axes. Such nodes are the start and the points `step`
    // apart from it, joined along wall-free lines.
    bool latticeOutOfReach(int32_t startX, int32_t startZ, int32_t goalX, int32_t goalZ, int32_t step,
                           const GridView& matrix);
    // Releases the buffers.
    void reset();
    // Sizes the buffers for a grid ahead of the first search on it, which would do it anyway.
    void reserveFor(const GridView& matrix);

    // The search state, for inspection.
    int32_t nodeCount() const { return count_; }
    // Node n (1..nodeCount()); a number outside that range gives an empty node.
    PathNode node(int32_t n) const;
    // The node-index grid: 0 nothing, n > 0 node n's cell or segment, -2 a blocked segment.
    int32_t nodeIndexAt(int32_t x, int32_t z) const;
    int32_t currentNode() const { return current_; }
    bool goalFound() const { return found_; }

private:
    void initSearch(int32_t startX, int32_t startZ);
    void addNode(int32_t x, int32_t z);
    bool isPathClear(int32_t x, int32_t z) const;
    void markSegment(int32_t x, int32_t z, int32_t n);
    void expandNode();
    bool goalInReach(int32_t x, int32_t z);
    void swapNodes(int32_t a, int32_t b);
    int32_t nearestExpandedNode(int32_t gx, int32_t gz) const;

    std::size_t cellIndex(int32_t x, int32_t z) const {
        return static_cast<std::size_t>(z) * static_cast<std::size_t>(xCount_) + static_cast<std::size_t>(x);
    }
    // A cell holds base_ + index + 2 for the search under way: anything below base_ was written
    // by an earlier search and reads as 0, so no search clears the grid.
    int32_t indexAt(int32_t x, int32_t z) const {
        const uint32_t c = cells_[cellIndex(x, z)];
        return c < base_ ? 0 : static_cast<int32_t>(c - base_) - 2;
    }
    void setIndex(int32_t x, int32_t z, int32_t v) {
        cells_[cellIndex(x, z)] = base_ + static_cast<uint32_t>(v + 2);
    }
    // The node in slot n, or an empty node past the node count (a fresh list is all zero).
    PathNode slot(int32_t n) const { return n >= 1 && n <= count_ ? nodes_[n] : PathNode{}; }

    // Open nodes keyed by (estimate, node number) in one word, so the heap never looks into
    // the node list while it sifts.
    uint64_t heapKey(int32_t n) const {
        return (static_cast<uint64_t>(static_cast<uint32_t>(nodes_[n].estimate)) << 32) | static_cast<uint32_t>(n);
    }
    static int32_t heapNode(uint64_t key) { return static_cast<int32_t>(key & 0xFFFFFFFFu); }
    void heapPush(int32_t n);
    void heapPlace(std::size_t at, uint64_t key) {
        heap_[at] = key;
        heapPosition_[heapNode(key)] = static_cast<int32_t>(at);
    }
    void heapSiftUp(std::size_t at);
    void heapSiftDown(std::size_t at);
    void heapRemove(std::size_t at);

    GridView grid_;
    int32_t xCount_ = 0;
    int32_t zCount_ = 0;
    std::vector<uint32_t> cells_;
    uint32_t base_ = 1;
    std::vector<PathNode> nodes_;        // slot 0 unused
    std::vector<uint64_t> heap_;         // keys of the open nodes
    std::vector<int32_t> heapPosition_;  // per node number: its place in heap_, -1 when absent

    int32_t count_ = 0;
    int32_t current_ = 0;
    int32_t firstOpen_ = 0;
    int32_t goalX_ = 0;
    int32_t goalZ_ = 0;
    int32_t step_ = 1;
    int32_t originX_ = 0;
    int32_t originZ_ = 0;
    bool useEstimate_ = true;
    bool found_ = false;
    const std::atomic<bool>* stop_ = nullptr;
    bool giveUpOutOfReach_ = false;

    // latticeOutOfReach's two searches, from the start and from the goal's side: a cell holds
    // reachBase_ for the first, reachBase_ + 1 for the second, anything less for neither.
    bool latticeStep(std::vector<int32_t>& queue, std::size_t& head, uint32_t mine, int32_t step,
                     const GridView& matrix);
    bool latticeSeed(std::vector<int32_t>& queue, int32_t x, int32_t z, const GridView& matrix);
    std::vector<uint32_t> reach_;
    uint32_t reachBase_ = 1;
    std::vector<int32_t> fromStart_;
    std::vector<int32_t> fromGoal_;
};

}  // namespace kelvo::match
