// The path search written out plainly, step by step as the bots' search is defined (fresh,
// zeroed buffers for every search and a linear scan of the open nodes), and the check that
// the fast search gives the same nodes, links, node-index grid, paths and directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/match/AIByTree.h"
#include "game/match/FloorRegions.h"
#include "game/match/PathSearchPool.h"
#include "platform/Numbers.h"

namespace kelvo::match {
namespace {

// A plain reference of the bots' path search. Each call to findPath starts from freshly zeroed
// grid and node buffers. Its public fields are read directly by the checks below, so the fast
// search's whole state is compared, not just its result.
class LiteralSearch {
public:
    // Seeds the start node with value 0 and up to four neighbours step cells away, then expands
    // nodes until the goal lies within step cells of an expanded node or no open node is left.
    // With useEstimate the lowest estimate is expanded next; otherwise nodes are expanded in the
    // order they were added. Returns true only when the goal ends up with a node whose back links
    // could be reversed into a forward chain.
    bool findPath(bool useEstimate, int32_t startX, int32_t startZ, int32_t goalX, int32_t goalZ,
                  int32_t step, const GridView& matrix) {
        m = matrix;
        useEstimate_ = useEstimate;
        W = matrix.xCount;
        H = matrix.zCount;
        // Each cell, in x-major order, holds 0 when unclaimed, a node index when it lies on that
        // node's segment, or -2 when it lies on a blocked segment.
        grid.assign(static_cast<std::size_t>(W) * H, 0);
        // Nodes are numbered from 1 and addNode stops at count W*H+1, so every index stays inside
        // the vector; index 0 stands for "no link".
        nodes.assign(static_cast<std::size_t>(W) * H + 3, PathNode{});
        gx = goalX;
        gz = goalZ;
        // A step of 0 or less is treated as 1, so the lattice always moves.
        this->step = std::max(step, 1);
        count = 0;
        current = 0;
        firstOpen = 0;
        found = false;
        // The buffers are reset before this check, so a rejected search still leaves a fresh state
        // that can be compared.
        if (!matrix.contains(startX, startZ) || !matrix.contains(goalX, goalZ)) return false;

        // initSearch
        ox = startX;
        oz = startZ;
        addNode(startX, startZ);
        // The start's slot gets value 0 even when its cell is a wall and addNode left count at 0.
        nodes[1].value = 0;
        // The lower bounds need a coordinate of at least 1, while the upper bounds only need to
        // stay inside the grid; expandNode later allows 0 on both sides.
        if (startX - this->step >= 1) addNode(startX - this->step, startZ);
        if (startZ - this->step >= 1) addNode(startX, startZ - this->step);
        if (startX + this->step < W) addNode(startX + this->step, startZ);
        if (startZ + this->step < H) addNode(startX, startZ + this->step);
        // Expansion begins at node 2, the first seeded neighbour. The start itself is never
        // expanded and serves only as the value-0 anchor that neighbours link to.
        current = 2;
        firstOpen = 2;

        if (m.isWall(startX, startZ) || m.isWall(goalX, goalZ)) return false;
        // A goal within step cells of the start counts as no path: the search returns false
        // without expanding, though goalInReach may already have added a goal node.
        if (goalInReach(startX, startZ)) return false;
        if (useEstimate) {
            // NextNode makes the chosen open node current and sets ox, oz to it, which addNode
            // needs as the origin of every segment that expandNode adds.
            for (;;) {
                const bool exhausted = NextNode();
                if (exhausted || found) break;
                expandNode();
            }
        } else {
            // Without an estimate, nodes are expanded strictly in index order; ox and oz must be
            // set before expandNode for the same segment reason.
            for (current = 2; current <= count && !found; ++current) {
                if (nodes[current].value != -1) continue;
                ox = nodes[current].x;
                oz = nodes[current].z;
                expandNode();
                if (found) break;
            }
        }
        // After the loop, ox and oz hold the last expanded node, so a goal that is still unclaimed
        // is tried as a segment from there. If that segment is blocked, the goal cell gets -2 and
        // found is returned as it stands.
        int32_t g = at(gx, gz);
        if (g == 0) {
            addNode(gx, gz);
            g = at(gx, gz);
        }
        if (g > 0) {
            // The goal is linked to the lowest-valued expanded node within step cells, which need
            // not be the node whose expansion found it.
            nodes[g].link = nearestExpandedNode(gx, gz);
            return BackTracePath();
        }
        return found;
    }

    // Follows two links from (x, z) and takes the direction from the first waypoint to the second.
    // Because dz is checked last, a move along both axes reports 1 or 3. The codes are 1 for +z, 2
    // for +x, 3 for -z and 4 for -x. If that direction is not clear for step cells from (x, z), or
    // there is no second waypoint, chooseDirection picks one toward the searched goal gx, gz. Both
    // link walks change current.
    int32_t getPathDirection(int32_t direction, int32_t x, int32_t z, int32_t oldX, int32_t oldZ,
                             int32_t targetX, int32_t targetZ, int32_t step, int32_t width, int32_t height,
                             int32_t increment, const GridView& matrix) {
        step = std::max(step, 1);
        const int32_t x0 = x, z0 = z;
        int32_t newDir = 0;
        if (PathStepNext(x, z) != 0) {
            const int32_t fx = x, fz = z;
            if (PathStepNext(x, z) != 0) {
                const int32_t dx = x - fx, dz = z - fz;
                if (dx > 0) newDir = 2;
                if (dx < 0) newDir = 4;
                if (dz > 0) newDir = 1;
                if (dz < 0) newDir = 3;
                if (newDir != 0 && valid(x0, z0, newDir, step, matrix)) return newDir;
            }
        }
        return chooseDirection(direction, x0, z0, oldX, oldZ, gx, gz, targetX, targetZ, step, width, height,
                               increment, matrix);
    }

    // Rules out any direction that would leave the bounds, the reverse of direction, and any whose
    // step-cell probe meets a cell outside the grid, a wall, or a cell strictly between (x, z) and
    // (oldX, oldZ) or between the goal and the target. Each remaining direction scores the summed
    // distances of its probed cells to the goal, start cell included. The lowest score wins; with
    // nothing left, direction comes back unchanged.
    static int32_t chooseDirection(int32_t direction, int32_t x, int32_t z, int32_t oldX, int32_t oldZ,
                                   int32_t goalX, int32_t goalZ, int32_t targetX, int32_t targetZ,
                                   int32_t step, int32_t width, int32_t height, int32_t increment,
                                   const GridView& matrix) {
        step = std::max(step, 1);
        bool blocked[5] = {false, false, false, false, false};
        float sum[5] = {0, 0, 0, 0, 0};
        if (x - step < 0) blocked[4] = true;
        // Example: with width 29, increment 10 and step 2, +x is blocked once x exceeds 17, so the
        // probe's last cell stays at or below column 19.
        if (x + step > width - increment) blocked[2] = true;
        if (z - step < 0) blocked[3] = true;
        if (z + step > height - increment) blocked[1] = true;
        // The direction opposite the current one is never chosen; a direction of 0 blocks nothing
        // here.
        if (direction == 1) blocked[3] = true;
        if (direction == 3) blocked[1] = true;
        if (direction == 2) blocked[4] = true;
        if (direction == 4) blocked[2] = true;
        for (int32_t d = 1; d <= 4; ++d) {
            if (blocked[d]) continue;
            for (int32_t i = 0; i <= step; ++i) {
                int32_t cx = x, cz = z;
                if (d == 1) cz = z + i;
                if (d == 2) cx = x + i;
                if (d == 3) cz = z - i;
                if (d == 4) cx = x - i;
                if (!matrix.contains(cx, cz) || matrix.isWall(cx, cz) || inWayOf(cx, cz, x, z, oldX, oldZ) ||
                    inWayOf(cx, cz, goalX, goalZ, targetX, targetZ)) {
                    blocked[d] = true;
                    break;
                }
                const float a = static_cast<float>(cz - goalZ);
                const float b = static_cast<float>(cx - goalX);
                const float squares = a * a + b * b;
                sum[d] = static_cast<float>(sum[d] + std::sqrt(static_cast<double>(squares)));
            }
        }
        // best holds a rounded score, while each sum is compared unrounded. After sum[1] = 10.4
        // sets best to 10, a later sum[2] = 10.3 is neither below nor equal to 10, so direction 1
        // stays chosen.
        int32_t best = 2147483647;
        int32_t chosen = 0;
        for (int32_t d = 1; d <= 4; ++d) {
            if (blocked[d] || sum[d] == 0) continue;
            if (static_cast<double>(sum[d]) < best) {
                best = static_cast<int32_t>(std::nearbyint(sum[d]));
                chosen = d;
            } else if (static_cast<double>(sum[d]) == best) {
                chosen = d;  // both end points lie step cells away: the later direction wins
            }
        }
        return chosen == 0 ? direction : chosen;
    }

    // True when every cell from (x, z) through speed cells in direction lies inside the grid and
    // is not a wall. An unknown direction code checks (x, z) alone, speed+1 times.
    static bool valid(int32_t x, int32_t z, int32_t direction, int32_t speed, const GridView& matrix) {
        for (int32_t i = 0; i <= speed; ++i) {
            int32_t cx = x, cz = z;
            if (direction == 1) cz += i;
            if (direction == 2) cx += i;
            if (direction == 3) cz -= i;
            if (direction == 4) cx -= i;
            if (!matrix.contains(cx, cz) || matrix.isWall(cx, cz)) return false;
        }
        return true;
    }

    // True when (wx, wy) lies strictly between the two points along x on row Y, or strictly
    // between them along y on column X. With X = 5, OldX = 2 and Y = OldY, cells 3 and 4 of that
    // row count, while cells 2 and 5 do not.
    static bool inWayOf(int32_t wx, int32_t wy, int32_t X, int32_t Y, int32_t OldX, int32_t OldY) {
        if ((wx > OldX && wx < X) || (wx < OldX && wx > X)) return wy == Y;
        if ((wy > OldY && wy < Y) || (wy < OldY && wy > Y)) return wx == X;
        return false;
    }

    // Moves (Lx, Ly) to the node linked from the node that owns that cell, and returns the link
    // index. Because segment cells carry a node's index, a position part-way along a segment also
    // steps on. When the cell holds no node, it returns 0 and leaves both the position and current
    // untouched.
    int32_t PathStepNext(int32_t& Lx, int32_t& Ly) {
        if (Lx < 0 || Ly < 0 || Lx >= W || Ly >= H) return 0;
        const int32_t n = at(Lx, Ly);
        if (n <= 0) return 0;
        current = nodes[n].link;
        if (current != 0) {
            Lx = nodes[current].x;
            Ly = nodes[current].z;
        }
        return current;
    }

    // Cells are stored x-major with H cells per column; nothing is bounds-checked here, so callers
    // must keep x and z inside the grid.
    int32_t at(int32_t x, int32_t z) const { return grid[static_cast<std::size_t>(x) * H + z]; }
    void put(int32_t x, int32_t z, int32_t v) { grid[static_cast<std::size_t>(x) * H + z] = v; }

    GridView m;
    bool useEstimate_ = true;
    int32_t W = 0, H = 0, gx = 0, gz = 0, step = 1, ox = 0, oz = 0;
    int32_t count = 0, current = 0, firstOpen = 0;
    bool found = false;
    std::vector<int32_t> grid;
    std::vector<PathNode> nodes;

private:
    // Checks every cell from the segment origin (ox, oz) to (x, z), both ends included. A point
    // off the origin's column is checked only along row oz, from ox to x.
    bool isPathClear(int32_t x, int32_t z) const {
        if (x == ox) {
            for (int32_t zz = std::min(oz, z); zz <= std::max(oz, z); ++zz)
                if (m.isWall(ox, zz)) return false;
        } else {
            for (int32_t xx = std::min(ox, x); xx <= std::max(ox, x); ++xx)
                if (m.isWall(xx, oz)) return false;
        }
        return true;
    }

    // Claims the unclaimed cells of the same segment for n, leaving alone any cell that another
    // node or a blocked segment already owns.
    void markSegment(int32_t x, int32_t z, int32_t n) {
        if (x == ox) {
            for (int32_t zz = std::min(oz, z); zz <= std::max(oz, z); ++zz)
                if (at(ox, zz) == 0) put(ox, zz, n);
        } else {
            for (int32_t xx = std::min(ox, x); xx <= std::max(ox, x); ++xx)
                if (at(xx, oz) == 0) put(xx, oz, n);
        }
    }

    // A cell that is already claimed or marked blocked is never added again, so once a line to a
    // point was blocked, that point stays out of the search. A clear segment gets a new open node
    // (value -1, no link); a blocked one marks its cells -2. When the node array is full, the call
    // does nothing.
    void addNode(int32_t x, int32_t z) {
        if (at(x, z) != 0) return;
        if (isPathClear(x, z)) {
            if (count + 1 >= static_cast<int32_t>(nodes.size())) return;
            count += 1;
            nodes[count].x = x;
            nodes[count].z = z;
            nodes[count].value = -1;
            nodes[count].link = 0;
            // The estimate is the Manhattan distance to the goal plus 5, the cost of one hop;
            // without useEstimate it keeps the fresh node's value.
            if (useEstimate_) nodes[count].estimate = std::abs(x - gx) + std::abs(z - gz) + 5;
            markSegment(x, z, count);
        } else {
            markSegment(x, z, -2);
        }
    }

    // Reach is a square of side 2*step+1 around (x, z). The goal gets a node here only when it
    // shares neither the row nor the column of (x, z).
    bool goalInReach(int32_t x, int32_t z) {
        const bool inReach = gx >= x - step && gx <= x + step && gz >= z - step && gz <= z + step;
        if (inReach && gx != x && gz != z) addNode(gx, gz);
        return inReach;
    }

    // Looks at the four lattice neighbours of the current node. Unclaimed ones become new open
    // nodes, and among already expanded ones (value 0 or more) the lowest value becomes the link.
    // The node's value is that lowest value plus 5, so a node beside the start gets 5 and one two
    // hops out gets 10. With no expanded neighbour the value stays INT32_MAX, which still closes
    // the node and is never chosen as a link.
    void expandNode() {
        const int32_t ex = nodes[current].x, ez = nodes[current].z;
        int32_t best = 2147483647;
        const int32_t nxs[2] = {ex - step, ex + step};
        const int32_t nzs[2] = {ez - step, ez + step};
        for (int32_t nx : nxs) {
            // Neighbours here may sit at coordinate 0, unlike the seeding in findPath.
            if (nx < 0 || nx >= W) continue;
            consider(nx, ez, best);
        }
        for (int32_t nz : nzs) {
            if (nz < 0 || nz >= H) continue;
            consider(ex, nz, best);
        }
        nodes[current].value = best == 2147483647 ? best : best + 5;
        found = goalInReach(ex, ez);
    }

    // A neighbour is found through its grid entry, which may be a segment cell of a node that ends
    // elsewhere; that node is the one linked to. Ties keep the first neighbour seen, in the order
    // -x, +x, -z, +z.
    void consider(int32_t x, int32_t z, int32_t& best) {
        const int32_t n = at(x, z);
        if (n == 0) {
            addNode(x, z);
        } else if (n > 0 && nodes[n].value >= 0 && nodes[n].value < best) {
            best = nodes[n].value;
            nodes[current].link = n;
        }
    }

    // firstOpen only moves forward past closed nodes. The open node with the lowest estimate is
    // swapped into firstOpen, with ties going to the lowest index, and becomes current. Returns
    // true when no node is open, leaving ox, oz at the last current node.
    bool NextNode() {
        int32_t p = firstOpen;
        while (p <= count && nodes[p].value != -1) ++p;
        if (p > count) {
            ox = nodes[current].x;
            oz = nodes[current].z;
            return true;
        }
        firstOpen = p;
        int32_t bestAt = firstOpen;
        for (int32_t i = firstOpen; i <= count; ++i)
            if (nodes[i].value == -1 && nodes[i].estimate < nodes[bestAt].estimate) bestAt = i;
        if (bestAt != firstOpen) {
            std::swap(nodes[firstOpen], nodes[bestAt]);
            // Only the two end cells are renumbered; their segment cells keep their old indices.
            // Links need no renumbering, since consider links only to nodes valued 0 or more and
            // both swapped nodes are open.
            put(nodes[firstOpen].x, nodes[firstOpen].z, firstOpen);
            put(nodes[bestAt].x, nodes[bestAt].z, bestAt);
        }
        current = firstOpen;
        ox = nodes[current].x;
        oz = nodes[current].z;
        return false;
    }

    // Scans the square of step cells around the point, clipped to the grid, for the node with the
    // lowest positive value, so the start at value 0 is never picked. Returns 0 when no such node
    // exists, which leaves the goal unlinked and makes BackTracePath return false.
    int32_t nearestExpandedNode(int32_t x, int32_t z) const {
        int32_t best = 2147483647, result = 0;
        for (int32_t i = std::max(x - step, 0); i <= std::min(x + step, W - 1); ++i) {
            for (int32_t j = std::max(z - step, 0); j <= std::min(z + step, H - 1); ++j) {
                const int32_t n = at(i, j);
                if (n > 0 && nodes[n].value > 0 && nodes[n].value < best) {
                    best = nodes[n].value;
                    result = n;
                }
            }
        }
        return result;
    }

    // Reverses the chain of back links from the goal so it runs forward. For goal → A → start, the
    // start ends up linked to A, A to the goal, and the goal to 0. The chain is cut at count+1
    // entries, so a cycle in the links cannot loop forever.
    bool BackTracePath() {
        const int32_t g = at(gx, gz);
        if (g <= 0) return false;
        // current is left at the goal node, and the comparison checks it.
        current = g;
        if (nodes[g].link == 0) return false;
        std::vector<int32_t> chain;
        for (int32_t n = g; n != 0 && static_cast<int32_t>(chain.size()) <= count; n = nodes[n].link)
            chain.push_back(n);
        for (std::size_t i = chain.size(); i-- > 0;)
            nodes[chain[i]].link = i == 0 ? 0 : chain[i - 1];
        return true;
    }
};

// A grid of cell kinds stored x-major, so the view's strides differ from the match grid's.
struct KindGrid {
    int32_t w, h;
    std::vector<int16_t> kinds;
    KindGrid(int32_t w, int32_t h) : w(w), h(h), kinds(static_cast<std::size_t>(w) * h, 0) {}
    // Same x-major layout as the view below, so writes through at are the cells the searches read.
    int16_t& at(int32_t x, int32_t z) { return kinds[static_cast<std::size_t>(x) * h + z]; }
    // The view points straight into kinds, so later writes through at show up in it; the grid must
    // outlive the view and must not be resized.
    GridView view() const { return GridView{kinds.data(), h, 1, w, h}; }
};

// Sides run from 1 to 40, so one-cell and one-line floors occur. Walls (kind 1) fill a random
// share of up to 55%, and about one in eight remaining cells gets another kind from 2 to 21.
KindGrid randomGrid(std::mt19937& rng) {
    std::uniform_int_distribution<int32_t> size(1, 40);
    KindGrid g(size(rng), size(rng));
    const double density = std::uniform_real_distribution<double>(0.0, 0.55)(rng);
    std::bernoulli_distribution wall(density);
    std::uniform_int_distribution<int> other(2, 21);
    for (int16_t& k : g.kinds) k = wall(rng) ? 1 : (rng() % 8 == 0 ? static_cast<int16_t>(other(rng)) : 0);
    // Long straight walls like trails, so that segments get blocked part-way.
    const int trails = std::uniform_int_distribution<int>(0, 4)(rng);
    for (int t = 0; t < trails; ++t) {
        int32_t x = std::uniform_int_distribution<int32_t>(0, g.w - 1)(rng);
        int32_t z = std::uniform_int_distribution<int32_t>(0, g.h - 1)(rng);
        const int d = std::uniform_int_distribution<int>(0, 3)(rng);
        // A trail runs up to 30 cells in a straight line and stops at the edge.
        for (int i = 0; i < 30 && x >= 0 && z >= 0 && x < g.w && z < g.h; ++i) {
            g.at(x, z) = 1;
            x += d == 0 ? 1 : d == 1 ? -1 : 0;
            z += d == 2 ? 1 : d == 3 ? -1 : 0;
        }
    }
    return g;
}

// Compares the node count, the found flag, the current node, every node from 1 to count field by
// field, and every cell's grid entry. ASSERTs here return only from this function, so callers wrap
// it in ASSERT_NO_FATAL_FAILURE.
void expectSameState(const AIByTree& fast, const LiteralSearch& ref, const std::string& where) {
    ASSERT_EQ(fast.nodeCount(), ref.count) << where;
    ASSERT_EQ(fast.goalFound(), ref.found) << where;
    ASSERT_EQ(fast.currentNode(), ref.current) << where;
    for (int32_t n = 1; n <= ref.count; ++n) {
        const PathNode a = fast.node(n);
        const PathNode& b = ref.nodes[n];
        ASSERT_TRUE(a.x == b.x && a.z == b.z && a.value == b.value && a.estimate == b.estimate &&
                    a.link == b.link)
            << where << " node " << n;
    }
    for (int32_t x = 0; x < ref.W; ++x)
        for (int32_t z = 0; z < ref.H; ++z)
            ASSERT_EQ(fast.nodeIndexAt(x, z), ref.at(x, z)) << where << " cell " << x << "," << z;
}

// Thousands of random grids, starts, goals and steps, through one reused fast search.
TEST(PathSearchAgainstReference, SameNodesLinksPathsAndDirections) {
    std::mt19937 rng(20261214);
    // One fast search serves every query, so any state left over from a previous search shows up
    // as a mismatch against the fresh reference.
    AIByTree fast;
    int traced = 0, searched = 0;
    for (int round = 0; round < 1500; ++round) {
        KindGrid g = randomGrid(rng);
        const GridView view = g.view();
        for (int q = 0; q < 4; ++q) {
            std::uniform_int_distribution<int32_t> xs(0, g.w - 1), zs(0, g.h - 1);
            const int32_t sx = xs(rng), sz = zs(rng), gx = xs(rng), gz = zs(rng);
            // Mostly clear starts and goals, as in the game; sometimes walls.
            if (rng() % 6 != 0) {
                // These writes go into the storage the view already points at, so both searches
                // see the cleared cells.
                g.at(sx, sz) = 0;
                g.at(gx, gz) = 0;
            }
            // Steps of -1 and 0 exercise the clamp to 1.
            const int32_t step = std::uniform_int_distribution<int32_t>(-1, 7)(rng);
            const bool estimate = rng() % 10 != 0;
            const std::string where = "round " + std::to_string(round) + " query " + std::to_string(q) +
                                      " grid " + std::to_string(g.w) + "x" + std::to_string(g.h) + " step " +
                                      std::to_string(step) + " from " + std::to_string(sx) + "," +
                                      std::to_string(sz) + " to " + std::to_string(gx) + "," + std::to_string(gz);
            LiteralSearch ref;
            const bool a = fast.findPath(estimate, sx, sz, gx, gz, step, view);
            const bool b = ref.findPath(estimate, sx, sz, gx, gz, step, view);
            ASSERT_EQ(a, b) << where;
            ++searched;
            traced += a ? 1 : 0;
            ASSERT_NO_FATAL_FAILURE(expectSameState(fast, ref, where));

            const int32_t dir = std::uniform_int_distribution<int32_t>(1, 4)(rng);
            // The old position stays on the start's row, within 3 cells, so inWayOf's row case
            // gets exercised.
            const int32_t oldX = std::clamp(sx + std::uniform_int_distribution<int32_t>(-3, 3)(rng), 0, g.w - 1);
            const int32_t tx = xs(rng), tz = zs(rng);
            // Width and height are 9 more than the grid, with increment 10, so the bound checks
            // stop exactly at the grid's last column and row.
            const int32_t da = fast.getPathDirection(dir, sx, sz, oldX, sz, tx, tz, step, g.w + 9, g.h + 9, 10, view);
            const int32_t db = ref.getPathDirection(dir, sx, sz, oldX, sz, tx, tz, step, g.w + 9, g.h + 9, 10, view);
            ASSERT_EQ(da, db) << where;
            // Both getPathDirection calls move current through PathStepNext, so current must still
            // agree afterwards.
            ASSERT_EQ(fast.currentNode(), ref.current) << where;

            // The whole traced chain, followed from the start as a bot would.
            if (a) {
                int32_t fx = sx, fz = sz, rx = sx, rz = sz;
                // A traced chain has at most count+1 hops, so this bound ends the walk even if
                // neither chain reaches 0.
                for (int32_t hop = 0; hop <= ref.count + 1; ++hop) {
                    const int32_t na = fast.PathStepNext(fx, fz);
                    const int32_t nb = ref.PathStepNext(rx, rz);
                    ASSERT_EQ(na, nb) << where << " hop " << hop;
                    ASSERT_TRUE(fx == rx && fz == rz) << where << " hop " << hop;
                    if (na == 0) break;
                }
            }
        }
    }
    // The random cases must exercise both outcomes in earnest.
    EXPECT_GT(traced, searched / 5);
    // Together the two bounds keep the random cases from all failing or all tracing.
    EXPECT_LT(traced, searched);
}

// The first two waypoints of the reference's traced path, as a bot follows it from its start.
PathLegs referenceLegs(LiteralSearch& ref, const PathQuery& q, const GridView& view) {
    PathLegs legs;
    if (!ref.findPath(true, q.startX, q.startZ, q.goalX, q.goalZ, q.step, view)) return legs;
    int32_t x = q.startX, z = q.startZ;
    // Waypoints are read by following links from the start, as a bot would; count is 1 or 2,
    // depending on how many exist.
    if (ref.PathStepNext(x, z) == 0) return legs;
    legs = {1, x, z, 0, 0};
    if (ref.PathStepNext(x, z) != 0) legs = {2, legs.firstX, legs.firstZ, x, z};
    return legs;
}

void expectSameLegs(const PathLegs& got, const PathLegs& want, const std::string& where) {
    ASSERT_EQ(got.count, want.count) << where;
    // The second point is compared even when count is 1, so both sides must fill the unused fields
    // alike.
    ASSERT_TRUE(got.firstX == want.firstX && got.firstZ == want.firstZ && got.secondX == want.secondX &&
                got.secondZ == want.secondZ)
        << where;
}

// The bots' search, which leaves out goals out of the reach of the start's region, gives the
// reference search's first two waypoints: none for those goals, also where the reference
// reaches every node first, and also for a goal in another region that a node comes near.
TEST(PathSearchAgainstReference, BotsSearchesGiveTheReferenceWaypoints) {
    std::mt19937 rng(1412);
    AIByTree fast;
    FloorRegions regions;
    int leftOut = 0, tracedAcross = 0, traced = 0;
    for (int round = 0; round < 6000; ++round) {
        KindGrid g = randomGrid(rng);
        const GridView view = g.view();
        std::uniform_int_distribution<int32_t> xs(0, g.w - 1), zs(0, g.h - 1);
        const int32_t sx = xs(rng), sz = zs(rng);
        g.at(sx, sz) = 0;
        // Regions are labelled after the start is cleared and before any query. Goals are not
        // cleared, so some are walls or lie outside every region.
        regions.label(view);
        for (int q = 0; q < 4; ++q) {
            const int32_t gx = xs(rng), gz = zs(rng);
            const int32_t step = std::uniform_int_distribution<int32_t>(1, 7)(rng);
            const std::string where = "round " + std::to_string(round) + " query " + std::to_string(q) + " step " +
                                      std::to_string(step) + " from " + std::to_string(sx) + "," +
                                      std::to_string(sz) + " to " + std::to_string(gx) + "," + std::to_string(gz);
            LiteralSearch ref;
            const PathLegs want = referenceLegs(ref, PathQuery{sx, sz, gx, gz, step}, view);
            // The bots' search gets the region labels and may answer without searching at all; its
            // result must still match the reference's legs.
            const PathLegs got = searchPath(fast, PathQuery{sx, sz, gx, gz, step}, view, &regions);
            ASSERT_NO_FATAL_FAILURE(expectSameLegs(got, want, where));
            // apart marks goals inside a region other than the start's; tracedAcross shows such
            // goals still get traced when a node comes within step cells of them.
            const bool apart = regions.regionOf(gx, gz) >= 0 && regions.regionOf(gx, gz) != regions.regionOf(sx, sz);
            leftOut += regions.outOfReach(sx, sz, gx, gz, step) ? 1 : 0;
            tracedAcross += apart && want.count > 0 ? 1 : 0;
            traced += want.count > 0 ? 1 : 0;
        }
    }
    // Each count shows its case came up often enough to matter.
    EXPECT_GT(leftOut, 1000);
    EXPECT_GT(tracedAcross, 20);
    EXPECT_GT(traced, 1000);
}

// The points a search from (sx, sz) could reach at most: a plain flood over the lattice.
std::vector<bool> latticeFlood(const GridView& g, int32_t sx, int32_t sz, int32_t step) {
    // Indexed z-major with its own helper, unlike the x-major kind grids.
    std::vector<bool> reached(static_cast<std::size_t>(g.xCount) * g.zCount, false);
    const auto at = [&](int32_t x, int32_t z) { return static_cast<std::size_t>(z) * g.xCount + x; };
    std::vector<std::pair<int32_t, int32_t>> open{{sx, sz}};
    reached[at(sx, sz)] = true;
    // A stack-based flood: the visiting order does not matter, only which lattice points end up
    // marked.
    while (!open.empty()) {
        const auto [x, z] = open.back();
        open.pop_back();
        const int32_t dx[4] = {step, -step, 0, 0}, dz[4] = {0, 0, step, -step};
        for (int d = 0; d < 4; ++d) {
            const int32_t nx = x + dx[d], nz = z + dz[d];
            if (!g.contains(nx, nz) || reached[at(nx, nz)]) continue;
            bool clear = true;
            for (int32_t i = 0; i <= step; ++i)
                if (g.isWall(x + dx[d] / step * i, z + dz[d] / step * i)) clear = false;
            if (!clear) continue;
            reached[at(nx, nz)] = true;
            open.push_back({nx, nz});
        }
    }
    return reached;
}

// The check against the plain flood; and where it says the goal is out of reach, the reference
// traces nothing, with walls that block a line from one side only (the reference never adds a
// point once a line to it was blocked) and goals on the start's rows and columns.
TEST(PathSearchAgainstReference, GoalsOutOfTheLatticesReachTraceNothing) {
    std::mt19937 rng(4096);
    AIByTree fast;
    int outOfReach = 0, asked = 0;
    for (int round = 0; round < 6000; ++round) {
        KindGrid g = randomGrid(rng);
        const GridView view = g.view();
        std::uniform_int_distribution<int32_t> xs(0, g.w - 1), zs(0, g.h - 1);
        const int32_t sx = xs(rng), sz = zs(rng);
        g.at(sx, sz) = 0;
        const int32_t step = std::uniform_int_distribution<int32_t>(1, 7)(rng);
        int32_t gx = xs(rng), gz = zs(rng);
        // A third of the time the goal is snapped onto one of the start's lattice columns,
        // truncating toward zero: sx = 3, gx = 10 and step 4 give 3 + 1*4 = 7.
        if (rng() % 3 == 0) gx = std::clamp(sx + (gx - sx) / step * step, 0, g.w - 1);
        if (rng() % 3 == 0) gz = std::clamp(sz + (gz - sz) / step * step, 0, g.h - 1);
        const std::string where = "round " + std::to_string(round) + " step " + std::to_string(step) + " from " +
                                  std::to_string(sx) + "," + std::to_string(sz) + " to " + std::to_string(gx) +
                                  "," + std::to_string(gz);
        const std::vector<bool> reached = latticeFlood(view, sx, sz, step);
        // The goal counts as reachable when any flooded point lies within step cells of it, the
        // same square that goalInReach uses.
        bool near = false;
        for (int32_t z = gz - step; z <= gz + step; ++z)
            for (int32_t x = gx - step; x <= gx + step; ++x)
                if (view.contains(x, z) && reached[static_cast<std::size_t>(z) * g.w + x]) near = true;
        const bool out = fast.latticeOutOfReach(sx, sz, gx, gz, step, view);
        ASSERT_EQ(out, !near) << where;
        ++asked;
        if (!out) continue;
        ++outOfReach;
        LiteralSearch ref;
        const bool traced = ref.findPath(true, sx, sz, gx, gz, step, view);
        int32_t x = sx, z = sz;
        // Either findPath fails or the start has no link to follow.
        ASSERT_FALSE(traced && ref.PathStepNext(x, z) != 0) << where;
    }
    // At least a tenth of the cases must be out of reach.
    EXPECT_GT(outOfReach, asked / 10);
}

// Large floors where the goal sits in a pocket the lattice cannot enter (or, every other time,
// can): the bots' search gives up early on the first and still traces the reference's path.
TEST(PathSearchAgainstReference, LongSearchesGiveUpOnlyWhenNothingWouldBeTraced) {
    std::mt19937 rng(900);
    AIByTree fast;
    int gaveUp = 0;
    for (int round = 0; round < 6; ++round) {
        // Step 2 gives 120 * 100 = 12000 lattice points and step 3 about 80 * 67, both above 4096.
        KindGrid g(240, 200);
        for (int16_t& k : g.kinds) k = rng() % 20 == 0 ? 1 : 0;
        const int32_t step = 2 + round % 2;  // a lattice of over 4096 points
        const int32_t sx = 10, sz = 10, gx = 220, gz = 180;
        // A box around the goal with a gap one cell wide off the start's lattice rows: open to
        // the floor, shut to the lattice.
        for (int32_t i = -5; i <= 5; ++i) {
            // A ring of walls 5 cells from the goal on every side; the inside is cleared just
            // below.
            g.at(gx + i, gz - 5) = g.at(gx + i, gz + 5) = 1;
            g.at(gx - 5, gz + i) = g.at(gx + 5, gz + i) = 1;
        }
        for (int32_t i = -4; i <= 4; ++i)
            for (int32_t j = -4; j <= 4; ++j) g.at(gx + i, gz + j) = 0;
        // The gap's row is chosen off the start's lattice rows. For step 2, 181 - 10 = 171 is odd,
        // so the gap is at row 181. For step 3, 171 divides by 3, so row 182 is used instead.
        if (round < 3) g.at(gx - 5, (gz + 1 - sz) % step != 0 ? gz + 1 : gz + 2) = 0;
        else for (int32_t i = -5; i <= 5; ++i) g.at(gx - 5, gz + i) = 0;  // a whole side open
        // Cleared last, since the random walls may have covered the start.
        g.at(sx, sz) = 0;
        const GridView view = g.view();
        const std::string where = "round " + std::to_string(round) + " step " + std::to_string(step);

        LiteralSearch ref;
        const PathLegs want = referenceLegs(ref, PathQuery{sx, sz, gx, gz, step}, view);
        // Without region labels, any early give-up comes from the fast search alone.
        const PathLegs got = searchPath(fast, PathQuery{sx, sz, gx, gz, step}, view, nullptr);
        ASSERT_NO_FATAL_FAILURE(expectSameLegs(got, want, where));
        // A smaller node count than the reference's means the fast search stopped early, yet its
        // legs still had to match above.
        gaveUp += fast.nodeCount() < ref.count ? 1 : 0;
    }
    // The three pocket rounds must all give up early.
    EXPECT_GE(gaveUp, 3);
}

// Direction 0 is drawn as well; it blocks no reverse and is what comes back when nothing is
// chosen. The six other coordinates are drawn anywhere on the grid.
TEST(PathSearchAgainstReference, FallbackDirectionsAgree) {
    std::mt19937 rng(7);
    for (int round = 0; round < 4000; ++round) {
        KindGrid g = randomGrid(rng);
        std::uniform_int_distribution<int32_t> xs(0, g.w - 1), zs(0, g.h - 1);
        const int32_t x = xs(rng), z = zs(rng);
        const int32_t step = std::uniform_int_distribution<int32_t>(1, 6)(rng);
        const int32_t dir = std::uniform_int_distribution<int32_t>(0, 4)(rng);
        const int32_t args[6] = {xs(rng), zs(rng), xs(rng), zs(rng), xs(rng), zs(rng)};
        const int32_t a = AIByTree::chooseDirection(dir, x, z, args[0], args[1], args[2], args[3], args[4],
                                                    args[5], step, g.w + 9, g.h + 9, 10, g.view());
        const int32_t b = LiteralSearch::chooseDirection(dir, x, z, args[0], args[1], args[2], args[3],
                                                         args[4], args[5], step, g.w + 9, g.h + 9, 10, g.view());
        ASSERT_EQ(a, b) << "round " << round;
    }
}

}  // namespace
}  // namespace kelvo::match
