/*
 * Plans a bot's route over the collision grid on a lattice of points step cells apart, and turns
 * it into one of four move directions. findPath adds a node only where the straight line from the
 * expanding node is free of walls, and numbers each cell on that line with the node in cells_. It
 * expands nodes either best-first from a four-ary heap or in the order they were added. Each
 * expansion links a node to its lowest-valued expanded neighbour. BackTracePath reverses that
 * chain so PathStepNext and getPathDirection walk from start to goal.
 */
#include "game/match/AIByTree.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "game/match/CollisionGrid.h"
#include "platform/Error.h"
#include "platform/Numbers.h"

namespace kelvo::match {

namespace {

// Means "no expanded neighbour yet" while a parent is chosen, and is also the value of an expanded
// node that found none, so that node can never win as a parent.
constexpr int32_t kNoValue = std::numeric_limits<int32_t>::max();
// The cost of one leg, added to the parent's value in expandNode and to each node's Manhattan
// estimate in addNode.
constexpr int32_t kLegCost = 5;
// Marks the cells of a line that crossed a wall: nonzero, so addNode never retries them, and
// negative, so no lookup takes them for a node.
constexpr int32_t kBlockedSegment = -2;
// Four children a place: half the depth of a binary heap for a few more compares in a cache line.
constexpr std::size_t kHeapArity = 4;
// Nodes after which a search that may give up asks whether it can reach the goal at all: most
// searches end long before, and the question costs about as much as a search of this size.
constexpr uint32_t kOutOfReachCheck = 4096;

// Cell offsets of the four directions, indexed 1..4 (+z, +x, -z, -x).
constexpr int32_t kDirX[5] = {0, 0, 1, 0, -1};
constexpr int32_t kDirZ[5] = {0, 1, 0, -1, 0};
// The reverse of each direction, for example 1 (+z) gives 3 (-z). chooseDirection uses it to
// forbid turning back.
constexpr int32_t kOpposite[5] = {0, 3, 4, 1, 2};

int64_t absDiff(int64_t a, int64_t b) { return a > b ? a - b : b - a; }
bool strictlyBetween(int32_t v, int32_t a, int32_t b) {
    return (a < v && v < b) || (b < v && v < a);
}

// Distance in single precision, the squares as plain products.
float distance(int32_t ax, int32_t az, int32_t bx, int32_t bz) {
    const float dz = static_cast<float>(az - bz);
    const float dx = static_cast<float>(ax - bx);
    const float squares = dz * dz + dx * dx;
    return static_cast<float>(std::sqrt(static_cast<double>(squares)));
}

// Equal sums: the first direction wins only when its end point lies strictly farther away.
// Both lie `step` cells from the bot, so the direction examined later wins.
int32_t breakDirectionTie(int32_t d1, int32_t d2, int32_t x, int32_t z, int32_t step) {
    const float r1 = distance(x + kDirX[d1] * step, z + kDirZ[d1] * step, x, z);
    const float r2 = distance(x + kDirX[d2] * step, z + kDirZ[d2] * step, x, z);
    return r1 > r2 ? d1 : d2;
}

}  // namespace

// Points at the first cell's kind field and counts strides in int16_t, with x fastest and z by
// whole rows. An empty grid gives the default view.
GridView gridView(const CollisionGrid& grid) {
    static_assert(offsetof(ColInfo, kind) == 0 && sizeof(ColInfo) % sizeof(int16_t) == 0);
    GridView v;
    if (grid.empty()) return v;
    constexpr std::ptrdiff_t cellStride = sizeof(ColInfo) / sizeof(int16_t);
    v.kinds = &grid.cells().front().kind;
    v.xStride = cellStride;
    v.zStride = cellStride * grid.widthCount();
    v.xCount = grid.widthCount();
    v.zCount = grid.heightCount();
    return v;
}

// --- the search -------------------------------------------------------------------------

bool AIByTree::findPath(bool useEstimate, int32_t startX, int32_t startZ, int32_t goalX, int32_t goalZ,
                        int32_t step, const GridView& matrix) {
    // The view holds a pointer into the grid, and PathStepNext and the direction calls use it
    // later, so the grid must outlive them.
    grid_ = matrix;
    xCount_ = std::max(matrix.xCount, 0);
    zCount_ = std::max(matrix.zCount, 0);
    reserveFor(matrix);
    // Past every index the last search wrote (its nodes, -2); back to 1 before the count wraps.
    const uint64_t base = uint64_t{base_} + static_cast<uint64_t>(count_) + 3;
    // Example: base_ 1000 and count_ 50 give 1053. The fill back to zero happens only when this
    // search's whole range could pass the 32-bit limit.
    if (base + nodes_.size() + 3 > std::numeric_limits<uint32_t>::max()) {
        std::fill(cells_.begin(), cells_.end(), 0u);
        base_ = 1;
    } else {
        base_ = static_cast<uint32_t>(base);
    }
    useEstimate_ = useEstimate;
    goalX_ = goalX;
    goalZ_ = goalZ;
    step_ = std::max(step, 1);
    count_ = 0;
    current_ = 0;
    firstOpen_ = 0;
    found_ = false;
    heap_.clear();
    if (!matrix.contains(startX, startZ) || !matrix.contains(goalX, goalZ)) return false;

    initSearch(startX, startZ);
    if (matrix.isWall(startX, startZ) || matrix.isWall(goalX, goalZ)) return false;
    // A goal within one step of the start is not searched and gives false, although goalInReach
    // may already have added it as a node.
    if (goalInReach(startX, startZ)) return false;

    if (useEstimate_) {
        for (uint32_t n = 1; !NextNode() && !found_; ++n) {
            // The stop flag is read every 1024 expansions. The out-of-reach test runs once, at
            // expansion 4096, and only when giving up is allowed.
            if ((n & 1023) == 0) {
                if (stop_ && stop_->load(std::memory_order_relaxed)) return false;
                if (n == kOutOfReachCheck && giveUpOutOfReach_ &&
                    latticeOutOfReach(startX, startZ, goalX, goalZ, step_, matrix))
                    return false;
            }
            expandNode();
        }
    } else {
        // Nodes in the order they were added; each expansion tests its lines from its own cell.
        for (current_ = 2; current_ <= count_ && !found_; ++current_) {
            // Only open nodes (value -1) are expanded. Nodes appended during the sweep are reached
            // later in the same loop, because count_ is read again on each pass.
            if (nodes_[current_].value != -1) continue;
            originX_ = nodes_[current_].x;
            originZ_ = nodes_[current_].z;
            expandNode();
            if (found_) break;
        }
    }

    // A goal cell still unset joins as a node from the last origin. If a wall lies on that line,
    // the cell becomes -2 and the result is found_ alone.
    int32_t g = indexAt(goalX_, goalZ_);
    if (g == 0) {
        addNode(goalX_, goalZ_);
        g = indexAt(goalX_, goalZ_);
    }
    if (g > 0) {
        // The goal hangs off the lowest-valued expanded node within one step, replacing any link
        // it had.
        nodes_[g].link = nearestExpandedNode(goalX_, goalZ_);
        return BackTracePath();
    }
    return found_;
}

// Arrays only grow. cells_ and reach_ hold one slot per cell; the node tables hold cellCount + 3,
// with slot 0 unused because 0 means no node.
void AIByTree::reserveFor(const GridView& matrix) {
    const std::size_t cellCount =
        static_cast<std::size_t>(std::max(matrix.xCount, 0)) * static_cast<std::size_t>(std::max(matrix.zCount, 0));
    if (cells_.size() < cellCount) cells_.resize(cellCount, 0u);
    // One slot per cell, and room for the goal node that may be added twice off the lattice.
    if (reach_.size() < cellCount) {
        reach_.resize(cellCount, 0u);
        fromStart_.reserve(cellCount);
        fromGoal_.reserve(cellCount);
    }
    if (nodes_.size() < cellCount + 3) {
        nodes_.resize(cellCount + 3);
        heapPosition_.resize(cellCount + 3, -1);
        heap_.reserve(cellCount + 3);
    }
}

void AIByTree::initSearch(int32_t startX, int32_t startZ) {
    originX_ = startX;
    originZ_ = startZ;
    // The origin is the start itself, so the line is just the start cell and only a wall there
    // refuses it; in that case count_ stays 0.
    addNode(startX, startZ);
    if (count_ >= 1) {
        nodes_[1].value = 0;
        heap_.clear();  // the start is never open
        heapPosition_[1] = -1;
    }
    // The first ring keeps one cell clear of the low edges.
    const int64_t s = step_;
    // Example: start x 3 with step 3 gives 0, which is below 1, so there is no west node. Start x
    // 7 on a 10-wide grid gives 10, which is not below 10, so there is no east node.
    if (startX - s >= 1) addNode(static_cast<int32_t>(startX - s), startZ);
    if (startZ - s >= 1) addNode(startX, static_cast<int32_t>(startZ - s));
    if (startX + s < xCount_) addNode(static_cast<int32_t>(startX + s), startZ);
    if (startZ + s < zCount_) addNode(startX, static_cast<int32_t>(startZ + s));
    current_ = 2;
    firstOpen_ = 2;
}

void AIByTree::addNode(int32_t x, int32_t z) {
    // Any nonzero cell is left alone: a node's own cell, a line it claimed, or a -2 mark. So each
    // cell yields at most one node and a blocked line is never tested again.
    if (indexAt(x, z) != 0) return;
    if (!isPathClear(x, z)) {
        markSegment(x, z, kBlockedSegment);
        return;
    }
    if (static_cast<std::size_t>(count_) + 1 >= nodes_.size()) return;
    const int32_t n = ++count_;
    PathNode& node = nodes_[n];
    node = PathNode{x, z, -1, 0, 0};
    if (useEstimate_) {
        node.estimate = static_cast<int32_t>(absDiff(x, goalX_) + absDiff(z, goalZ_) + kLegCost);
        heapPush(n);
    }
    // Only unset cells take n. Cells already owned keep their owner, and a lookup on any other
    // cell of this line returns n, not a node standing there.
    markSegment(x, z, n);
}

// Along the origin's column when x is the origin's, else along the origin's row.
bool AIByTree::isPathClear(int32_t x, int32_t z) const {
    // Both ends are checked, the origin's own cell included. A point off both of the origin's axes
    // is tested along the origin's row only, at the origin's z.
    if (x == originX_) {
        const auto [lo, hi] = std::minmax(originZ_, z);
        for (int32_t zz = lo; zz <= hi; ++zz)
            if (grid_.isWall(originX_, zz)) return false;
    } else {
        const auto [lo, hi] = std::minmax(originX_, x);
        for (int32_t xx = lo; xx <= hi; ++xx)
            if (grid_.isWall(xx, originZ_)) return false;
    }
    return true;
}

// Example: origin (10, 10) and point (10, 14) give cells z 10 to 14 at x 10 the value n wherever
// they are still 0.
void AIByTree::markSegment(int32_t x, int32_t z, int32_t n) {
    if (x == originX_) {
        const auto [lo, hi] = std::minmax(originZ_, z);
        for (int32_t zz = lo; zz <= hi; ++zz)
            if (indexAt(originX_, zz) == 0) setIndex(originX_, zz, n);
    } else {
        const auto [lo, hi] = std::minmax(originX_, x);
        for (int32_t xx = lo; xx <= hi; ++xx)
            if (indexAt(xx, originZ_) == 0) setIndex(xx, originZ_, n);
    }
}

void AIByTree::expandNode() {
    const int32_t e = current_;
    if (useEstimate_ && heapPosition_[e] >= 0) heapRemove(static_cast<std::size_t>(heapPosition_[e]));
    const int32_t ex = nodes_[e].x;
    const int32_t ez = nodes_[e].z;
    int32_t best = kNoValue;
    // A neighbour's cell may carry the number of a node whose line crosses it rather than one
    // standing there; either way that node is the candidate parent.
    auto visit = [&](int64_t nx, int64_t nz) {
        if (!grid_.contains(nx, nz)) return;
        const auto cx = static_cast<int32_t>(nx);
        const auto cz = static_cast<int32_t>(nz);
        const int32_t entry = indexAt(cx, cz);
        if (entry == 0) {
            addNode(cx, cz);
        } else if (entry > 0) {
            const int32_t v = nodes_[entry].value;
            // Only the start and expanded nodes (value 0 or more) qualify. The lowest value wins,
            // and on equal values the direction checked first (-x, +x, -z, +z) keeps it.
            if (v >= 0 && v < best) {
                best = v;
                nodes_[e].link = entry;
            }
        }
    };
    visit(int64_t{ex} - step_, ez);
    visit(int64_t{ex} + step_, ez);
    visit(ex, int64_t{ez} - step_);
    visit(ex, int64_t{ez} + step_);
    // Example: neighbours valued 0 and 10 give a link to the 0 node and a value of 5. With no
    // qualifying neighbour the node ends with kNoValue and no link.
    nodes_[e].value = best == kNoValue ? kNoValue : best + kLegCost;
    // found_ is overwritten on every expansion, so it reflects this node only; both search loops
    // stop as soon as it is true.
    found_ = goalInReach(ex, ez);
}

bool AIByTree::goalInReach(int32_t x, int32_t z) {
    // Example: with step 4, node (10, 10) has goal (13, 6) in reach, since both differences are at
    // most 4.
    const bool inReach = absDiff(goalX_, x) <= step_ && absDiff(goalZ_, z) <= step_;
    // A goal off both axes is never a lattice point: it joins the search at once.
    if (inReach && goalX_ != x && goalZ_ != z) addNode(goalX_, goalZ_);
    return inReach;
}

bool AIByTree::NextNode() {
    int32_t p = std::max(firstOpen_, 1);
    while (p <= count_ && nodes_[p].value != -1) ++p;
    if (p > count_) {
        // With no open node left, the origin returns to the current node and true ends the search.
        const PathNode c = slot(current_);
        originX_ = c.x;
        originZ_ = c.z;
        return true;
    }
    firstOpen_ = p;
    int32_t winner = p;
    if (useEstimate_) {
        winner = heapNode(heap_.front());
    } else {
        for (int32_t n = count_; n >= p; --n) {
            if (nodes_[n].value == -1) {
                winner = n;
                break;
            }
        }
    }
    // The winner moves into firstOpen_, so every slot below firstOpen_ stays expanded once
    // expandNode has run.
    if (winner != firstOpen_) swapNodes(firstOpen_, winner);
    current_ = firstOpen_;
    originX_ = nodes_[current_].x;
    originZ_ = nodes_[current_].z;
    return false;
}

// Exchanges two open nodes' slots; their own cells take the new numbers, their segments'
// cells keep the old ones.
void AIByTree::swapNodes(int32_t a, int32_t b) {
    std::swap(nodes_[a], nodes_[b]);
    setIndex(nodes_[a].x, nodes_[a].z, a);
    setIndex(nodes_[b].x, nodes_[b].z, b);
    if (!useEstimate_) return;
    // pa is the heap place of the node that was in slot a and now sits in b, and that place takes
    // the key recomputed for slot b. A node that was not in the heap is marked absent at its new
    // slot, and each entry is then sifted both ways.
    const int32_t pa = heapPosition_[a];
    const int32_t pb = heapPosition_[b];
    if (pa >= 0) heapPlace(static_cast<std::size_t>(pa), heapKey(b));
    if (pb >= 0) heapPlace(static_cast<std::size_t>(pb), heapKey(a));
    if (pa < 0) heapPosition_[b] = -1;
    if (pb < 0) heapPosition_[a] = -1;
    for (const int32_t n : {a, b}) {
        if (heapPosition_[n] < 0) continue;
        heapSiftUp(static_cast<std::size_t>(heapPosition_[n]));
        heapSiftDown(static_cast<std::size_t>(heapPosition_[n]));
    }
}

int32_t AIByTree::nearestExpandedNode(int32_t gx, int32_t gz) const {
    const int32_t x0 = static_cast<int32_t>(std::max<int64_t>(int64_t{gx} - step_, 0));
    const int32_t x1 = static_cast<int32_t>(std::min<int64_t>(int64_t{gx} + step_, xCount_ - 1));
    const int32_t z0 = static_cast<int32_t>(std::max<int64_t>(int64_t{gz} - step_, 0));
    const int32_t z1 = static_cast<int32_t>(std::min<int64_t>(int64_t{gz} + step_, zCount_ - 1));
    int32_t bestValue = kNoValue;
    int32_t result = 0;
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t z = z0; z <= z1; ++z) {
            const int32_t n = indexAt(x, z);
            if (n <= 0) continue;
            const int32_t v = nodes_[n].value;
            // A value above 0 skips open nodes and the start, and kNoValue never wins. A cell may
            // carry the number of a node whose line crosses it, so the result can lie outside the
            // square.
            if (v > 0 && v < bestValue) {
                bestValue = v;
                result = n;
            }
        }
    }
    return result;
}

bool AIByTree::BackTracePath() {
    if (!grid_.contains(goalX_, goalZ_) || xCount_ == 0) return false;
    const int32_t g = indexAt(goalX_, goalZ_);
    if (g <= 0) return false;
    current_ = g;
    if (nodes_[g].link == 0) return false;
    // Reverse the parent chain; the bound only guards against a chain that never ends.
    int32_t previous = 0;
    int32_t n = g;
    // Example: goal 9 linked to 4, and 4 to 1. Afterwards 1 links to 4, 4 to 9 and 9 to 0, so the
    // links run from the start toward the goal.
    for (int32_t guard = 0; n != 0 && guard <= count_; ++guard) {
        const int32_t parent = nodes_[n].link;
        nodes_[n].link = previous;
        previous = n;
        n = parent;
    }
    return true;
}

// Ly is the z coordinate. The number in the cell, a node or the owner of the line through it, is
// followed one link. A result of 0 means the goal, or no node at that cell, and leaves Lx and Ly
// unchanged.
int32_t AIByTree::PathStepNext(int32_t& Lx, int32_t& Ly) {
    if (Lx < 0 || Ly < 0 || Lx >= xCount_ || Ly >= zCount_) return 0;
    const int32_t n = indexAt(Lx, Ly);
    if (n <= 0) return 0;
    current_ = nodes_[n].link;
    if (current_ != 0) {
        Lx = nodes_[current_].x;
        Ly = nodes_[current_].z;
    }
    return current_;
}

void AIByTree::GetNode(int32_t& Lx, int32_t& Ly) const {
    const PathNode c = slot(current_);
    Lx = c.x;
    Ly = c.z;
}

int32_t AIByTree::GetNodeValue(int32_t Lx, int32_t Ly) const {
    if (Lx < 0 || Ly < 0 || Lx >= xCount_ || Ly >= zCount_) return -1;
    const int32_t n = indexAt(Lx, Ly);
    return n > 0 ? nodes_[n].value : -1;
}

PathNode AIByTree::node(int32_t n) const { return slot(n); }

int32_t AIByTree::nodeIndexAt(int32_t x, int32_t z) const {
    if (x < 0 || z < 0 || x >= xCount_ || z >= zCount_) return 0;
    return indexAt(x, z);
}

void AIByTree::reset() {
    cells_ = {};
    nodes_ = {};
    heap_ = {};
    heapPosition_ = {};
    base_ = 1;
    reach_ = {};
    fromStart_ = {};
    fromGoal_ = {};
    reachBase_ = 1;
    xCount_ = zCount_ = 0;
    count_ = current_ = firstOpen_ = 0;
    found_ = false;
    grid_ = GridView{};
}

// --- whether the goal is within reach at all -------------------------------------------

namespace {

// The first of origin + k * step at or after lo.
int64_t firstOnLattice(int64_t lo, int64_t origin, int64_t step) {
    // The double modulo keeps the remainder non-negative below origin. Example: lo 3, origin 10,
    // step 4: -7 % 4 is -3, so r is 1 and the result is 6, which is 10 - 4.
    const int64_t r = ((lo - origin) % step + step) % step;
    return r == 0 ? lo : lo + step - r;
}

}  // namespace

// True only when the start's lattice, moving step cells along wall-free lines, cannot reach any
// lattice point within a step of the goal. False means reachable or unknown. The two sides flood
// breadth-first, one point each in turn, so a small enclosed side can finish without the other
// being flooded.
bool AIByTree::latticeOutOfReach(int32_t startX, int32_t startZ, int32_t goalX, int32_t goalZ, int32_t step,
                                 const GridView& matrix) {
    const int64_t s = std::max(step, 1);
    if (!matrix.contains(startX, startZ) || matrix.isWall(startX, startZ)) return false;
    reserveFor(matrix);
    // Each call uses two marks, reachBase_ for the start side and reachBase_ + 1 for the goal
    // side. Adding 2 leaves the previous call's marks stale without clearing reach_.
    if (uint64_t{reachBase_} + 4 > std::numeric_limits<uint32_t>::max()) {
        std::fill(reach_.begin(), reach_.end(), 0u);
        reachBase_ = 1;
    } else {
        reachBase_ += 2;
    }
    fromStart_.clear();
    fromGoal_.clear();
    const auto cell = [&](int64_t x, int64_t z) { return static_cast<std::size_t>(z * matrix.xCount + x); };
    reach_[cell(startX, startZ)] = reachBase_;
    fromStart_.push_back(static_cast<int32_t>(cell(startX, startZ)));

    // The goal's side: the points within a step of the goal. A search that reaches none of
    // them never reaches the goal, and no line between two of its nodes comes that near, so
    // nothing near the goal leads back to the start when the goal joins at the end.
    const int64_t x0 = std::max<int64_t>(int64_t{goalX} - s, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{goalX} + s, matrix.xCount - 1);
    const int64_t z0 = std::max<int64_t>(int64_t{goalZ} - s, 0);
    const int64_t z1 = std::min<int64_t>(int64_t{goalZ} + s, matrix.zCount - 1);
    // Only points on the start's lattice are seeded, that is the start plus whole steps on each
    // axis; walls among them are skipped.
    for (int64_t z = firstOnLattice(z0, startZ, s); z <= z1; z += s)
        for (int64_t x = firstOnLattice(x0, startX, s); x <= x1; x += s)
            if (!latticeSeed(fromGoal_, static_cast<int32_t>(x), static_cast<int32_t>(z), matrix)) return false;

    // Both sides in turn, until one is complete without meeting the other, or they meet.
    std::size_t startHead = 0, goalHead = 0;
    for (;;) {
        // A side whose queue empties first has reached all it can without touching the other side,
        // so the goal is out of reach.
        if (startHead == fromStart_.size()) return true;
        if (!latticeStep(fromStart_, startHead, reachBase_, static_cast<int32_t>(s), matrix)) return false;
        if (goalHead == fromGoal_.size()) return true;
        if (!latticeStep(fromGoal_, goalHead, reachBase_ + 1, static_cast<int32_t>(s), matrix)) return false;
    }
}

// False only when the point is the start itself, meaning the sides already meet. A point seeded
// earlier is not queued twice.
bool AIByTree::latticeSeed(std::vector<int32_t>& queue, int32_t x, int32_t z, const GridView& matrix) {
    if (matrix.isWall(x, z)) return true;
    const auto c = static_cast<std::size_t>(int64_t{z} * matrix.xCount + x);
    if (reach_[c] == reachBase_) return false;  // the start itself
    if (reach_[c] != reachBase_ + 1) {
        reach_[c] = reachBase_ + 1;
        queue.push_back(static_cast<int32_t>(c));
    }
    return true;
}

// Takes the next point of one side and marks its neighbours along wall-free lines; false when
// one of them belongs to the other side.
bool AIByTree::latticeStep(std::vector<int32_t>& queue, std::size_t& head, uint32_t mine, int32_t step,
                           const GridView& matrix) {
    const int32_t c = queue[head++];
    const int32_t x = c % matrix.xCount;
    const int32_t z = c / matrix.xCount;
    const uint32_t other = mine == reachBase_ ? reachBase_ + 1 : reachBase_;
    for (int d = 1; d <= 4; ++d) {
        const int64_t nx = x + int64_t{kDirX[d]} * step;
        const int64_t nz = z + int64_t{kDirZ[d]} * step;
        if (!matrix.contains(nx, nz)) continue;
        bool clear = true;
        for (int32_t i = 1; i <= step && clear; ++i) clear = !matrix.isWall(x + kDirX[d] * i, z + kDirZ[d] * i);
        if (!clear) continue;
        const auto n = static_cast<std::size_t>(nz * matrix.xCount + nx);
        if (reach_[n] == other) return false;
        if (reach_[n] == mine) continue;
        reach_[n] = mine;
        queue.push_back(static_cast<int32_t>(n));
    }
    return true;
}

// --- the heap of open nodes -------------------------------------------------------------

void AIByTree::heapPush(int32_t n) {
    heap_.push_back(heapKey(n));
    // The position table follows every move of an entry, so heapRemove and swapNodes can find a
    // node's entry without searching.
    heapPosition_[n] = static_cast<int32_t>(heap_.size() - 1);
    heapSiftUp(heap_.size() - 1);
}

// The last entry fills the hole and is sifted up, then down, because it may be smaller or larger
// than its new neighbours.
void AIByTree::heapRemove(std::size_t at) {
    heapPosition_[heapNode(heap_[at])] = -1;
    const uint64_t last = heap_.back();
    heap_.pop_back();
    if (at == heap_.size()) return;
    heapPlace(at, last);
    heapSiftUp(at);
    heapSiftDown(static_cast<std::size_t>(heapPosition_[heapNode(last)]));
}

void AIByTree::heapSiftUp(std::size_t at) {
    const uint64_t key = heap_[at];
    while (at > 0) {
        // Hole method: parents move down into the hole and the key is written once at the end. The
        // children of place i are 4i + 1 to 4i + 4.
        const std::size_t parent = (at - 1) / kHeapArity;
        if (!(key < heap_[parent])) break;
        heapPlace(at, heap_[parent]);
        at = parent;
    }
    heapPlace(at, key);
}

void AIByTree::heapSiftDown(std::size_t at) {
    const uint64_t key = heap_[at];
    const std::size_t size = heap_.size();
    for (;;) {
        const std::size_t first = kHeapArity * at + 1;
        if (first >= size) break;
        std::size_t child = first;
        uint64_t least = heap_[first];
        if (first + kHeapArity <= size) {
            // All four children: pairwise minima without branches, which the keys defeat.
            const uint64_t* c = heap_.data() + first;
            // Strict compares mean that on equal keys the lower-indexed child wins, as in the loop
            // below.
            const std::size_t i01 = c[1] < c[0] ? 1 : 0;
            const std::size_t i23 = c[3] < c[2] ? 3 : 2;
            const uint64_t m01 = c[i01];
            const uint64_t m23 = c[i23];
            child = first + (m23 < m01 ? i23 : i01);
            least = std::min(m01, m23);
        } else {
            for (std::size_t c = first + 1; c < size; ++c) {
                if (heap_[c] < least) {
                    least = heap_[c];
                    child = c;
                }
            }
        }
        if (!(least < key)) break;
        heapPlace(at, least);
        at = child;
    }
    heapPlace(at, key);
}

// --- following the path -----------------------------------------------------------------

int32_t AIByTree::getPathDirection(int32_t direction, int32_t x, int32_t z, int32_t oldX, int32_t oldZ,
                                   int32_t targetX, int32_t targetZ, int32_t step, int32_t width,
                                   int32_t height, int32_t increment, const GridView& matrix) {
    // The goal of the last findPath is used, and the path is read from (x, z), which must be a
    // cell on it.
    return directionFromLegs(pathLegs(x, z), direction, x, z, oldX, oldZ, goalX_, goalZ_, targetX, targetZ, step,
                             width, height, increment, matrix);
}

PathLegs AIByTree::pathLegs(int32_t x, int32_t z) {
    PathLegs legs;
    int32_t lx = x;
    int32_t lz = z;
    // The first call gives the node after (x, z) and the second the one after that; a cell with no
    // node gives count 0.
    if (PathStepNext(lx, lz) == 0) return legs;
    legs = {1, lx, lz, 0, 0};
    if (PathStepNext(lx, lz) == 0) return legs;
    legs.count = 2;
    legs.secondX = lx;
    legs.secondZ = lz;
    return legs;
}

int32_t AIByTree::directionFromLegs(const PathLegs& legs, int32_t direction, int32_t x, int32_t z, int32_t oldX,
                                    int32_t oldZ, int32_t goalX, int32_t goalZ, int32_t targetX, int32_t targetZ,
                                    int32_t step, int32_t width, int32_t height, int32_t increment,
                                    const GridView& matrix) {
    step = std::max(step, 1);
    if (legs.count == 2) {
        // The second leg's direction; a z difference overrides an x difference.
        int32_t wanted = 0;
        // Example: legs (10, 10) then (14, 14): x sets 2 and z then sets 1, so +z is tried.
        if (legs.secondX > legs.firstX) wanted = 2;
        else if (legs.secondX < legs.firstX) wanted = 4;
        if (legs.secondZ > legs.firstZ) wanted = 1;
        else if (legs.secondZ < legs.firstZ) wanted = 3;
        // Used only when step cells ahead are clear; one leg, no legs or a blocked way all fall
        // back to chooseDirection.
        if (wanted != 0 && isValidMoveDirSpeed(x, z, wanted, step, matrix)) return wanted;
    }
    return chooseDirection(direction, x, z, oldX, oldZ, goalX, goalZ, targetX, targetZ, step, width, height,
                           increment, matrix);
}

bool AIByTree::isValidMoveDirSpeed(int32_t x, int32_t z, int32_t direction, int32_t speed,
                                   const GridView& matrix) {
    if (direction < 1 || direction > 4)
        raise(1, "AIByTree", "Error in AIByTree in Function isValidMoveDirSpeed");
    // Cells 0 to speed are tested, the bot's own cell included, so speed 3 checks four cells.
    for (int64_t i = 0; i <= speed; ++i)
        if (matrix.blocks(x + kDirX[direction] * i, z + kDirZ[direction] * i)) return false;
    return true;
}

bool AIByTree::inWayOf(int32_t wantedx, int32_t wantedy, int32_t X, int32_t Y, int32_t OldX, int32_t OldY) {
    // Once wantedx lies strictly between the old and new x, only y decides. Example: old (2, 5),
    // now (8, 5): (4, 5) is in the way, while the end points (2, 5) and (8, 5) are not.
    if (strictlyBetween(wantedx, OldX, X)) return wantedy == Y;
    return strictlyBetween(wantedy, OldY, Y) && wantedx == X;
}

int32_t AIByTree::chooseDirection(int32_t direction, int32_t x, int32_t z, int32_t oldX, int32_t oldZ,
                                  int32_t goalX, int32_t goalZ, int32_t targetX, int32_t targetZ,
                                  int32_t step, int32_t width, int32_t height, int32_t increment,
                                  const GridView& matrix) {
    const int64_t s = std::max(step, 1);
    bool blocked[5] = {};
    float sum[5] = {};
    // A move is ruled out when its far end passes 0 on the low side or width (height) minus
    // increment on the high side. Example: width 100, increment 4, x 94, step 3: 97 > 96, so +x is
    // blocked.
    blocked[4] = x - s < 0;
    blocked[2] = x + s > int64_t{width} - increment;
    blocked[3] = z - s < 0;
    blocked[1] = z + s > int64_t{height} - increment;
    if (direction >= 1 && direction <= 4) blocked[kOpposite[direction]] = true;

    for (int32_t d = 1; d <= 4; ++d) {
        if (blocked[d]) continue;
        // The cells from the bot out to step away are walked. A blocking cell, or one on the
        // segment just travelled or between goal and target, rules the direction out.
        for (int64_t i = 0; i <= s; ++i) {
            const int64_t cx = x + kDirX[d] * i;
            const int64_t cz = z + kDirZ[d] * i;
            if (matrix.blocks(cx, cz)) {
                blocked[d] = true;
                break;
            }
            const auto ix = static_cast<int32_t>(cx);
            const auto iz = static_cast<int32_t>(cz);
            if (inWayOf(ix, iz, x, z, oldX, oldZ) || inWayOf(ix, iz, goalX, goalZ, targetX, targetZ)) {
                blocked[d] = true;
                break;
            }
            sum[d] = static_cast<float>(static_cast<double>(sum[d]) +
                                        static_cast<double>(distance(ix, iz, goalX, goalZ)));
        }
    }

    // The best sum is kept as a whole number: a later sum must beat the rounded value.
    int32_t best = kNoValue;
    int32_t chosen = 0;
    for (int32_t d = 1; d <= 4; ++d) {
        if (blocked[d] || sum[d] == 0.0f) continue;
        const double v = sum[d];
        // Example: sums 10.4 for +z and then 10.2 for +x. best becomes 10 after +z, and 10.2
        // neither beats nor equals 10, so +z stays although its sum is larger.
        if (v < static_cast<double>(best)) {
            best = nearestLong(v);
            chosen = d;
        } else if (v == static_cast<double>(best)) {
            chosen = breakDirectionTie(chosen, d, x, z, static_cast<int32_t>(s));
        }
    }
    // When every direction is ruled out, the current direction comes back unchanged.
    return chosen != 0 ? chosen : direction;
}

}  // namespace kelvo::match
