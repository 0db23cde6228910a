// One bot path search on the default and the largest arena, over floors strewn with short trail
// walls: a goal the search reaches, and a goal walled in so that the search exhausts everything
// it can reach (the worst case). Arguments: the step (the bot's speed) and the share of wall
// cells in percent; a coarse step needs a lighter floor for its lattice to get through.
// Counters: allocs is heap allocations per search, nodes the nodes of the last search.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "game/match/AIByTree.h"
#include "game/match/CollisionGrid.h"

#include "tests/support/CountingNew.h"

namespace {

using kelvo::match::AIByTree;
using kelvo::match::CollisionGrid;
using kelvo::match::gridView;

struct Scene {
    CollisionGrid grid;
    int startX = 0, startZ = 0, goalX = 0, goalZ = 0;
};

// Short straight wall pieces, until `density` of the floor is wall.
void layTrails(CollisionGrid& g, double density, std::mt19937& random) {
    const long cells = static_cast<long>(g.widthCount()) * g.heightCount();
    long walls = 0;
    while (walls < density * cells) {
        int x = static_cast<int>(random() % g.widthCount()), z = static_cast<int>(random() % g.heightCount());
        const int dir = static_cast<int>(random() % 4);
        const int length = 2 + static_cast<int>(random() % 12);
        for (int i = 0; i < length && g.inside(x, z); ++i) {
            if (g.at(x, z).kind != 1) ++walls;
            g.at(x, z).kind = 1;
            x += dir == 1 ? 1 : dir == 3 ? -1 : 0;
            z += dir == 0 ? 1 : dir == 2 ? -1 : 0;
        }
    }
}

// A start near one corner and a goal near the other, both on open floor, that the search
// connects (or, with `enclose`, cannot reach through the box of walls around the goal).
Scene makeScene(int width, int height, int step, double density, bool enclose) {
    for (unsigned seed = 1;; ++seed) {
        std::mt19937 random(seed);
        Scene s;
        s.grid.resize(CollisionGrid::cellsFor(width, 10), CollisionGrid::cellsFor(height, 10));
        layTrails(s.grid, density, random);
        const int w = s.grid.widthCount(), h = s.grid.heightCount();
        s.startX = w / 10;
        s.startZ = h / 10;
        s.goalX = w - w / 10;
        s.goalZ = h - h / 10;
        for (int dx = -step - 1; dx <= step + 1; ++dx)
            for (int dz = -step - 1; dz <= step + 1; ++dz) {
                s.grid.at(s.startX + dx, s.startZ + dz).kind = 0;
                s.grid.at(s.goalX + dx, s.goalZ + dz).kind = 0;
            }
        AIByTree probe;
        if (!probe.findPath(true, s.startX, s.startZ, s.goalX, s.goalZ, step, gridView(s.grid))) continue;
        if (enclose) {
            const int r = step + 2;
            for (int i = -r; i <= r; ++i) {
                s.grid.at(s.goalX + i, s.goalZ - r).kind = 1;
                s.grid.at(s.goalX + i, s.goalZ + r).kind = 1;
                s.grid.at(s.goalX - r, s.goalZ + i).kind = 1;
                s.grid.at(s.goalX + r, s.goalZ + i).kind = 1;
            }
        }
        return s;
    }
}

void findPath(benchmark::State& state, int width, int height, bool enclose) {
    const int step = static_cast<int>(state.range(0));
    const Scene s = makeScene(width, height, step, static_cast<double>(state.range(1)) / 100, enclose);
    const auto view = gridView(s.grid);
    AIByTree ai;
    bool found = ai.findPath(true, s.startX, s.startZ, s.goalX, s.goalZ, step, view);
    const long long before = g_allocations.load();
    for (auto _ : state) {
        found = ai.findPath(true, s.startX, s.startZ, s.goalX, s.goalZ, step, view);
        benchmark::DoNotOptimize(found);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = ai.nodeCount();
    state.counters["found"] = found ? 1 : 0;
}

void reachable300x100(benchmark::State& s) { findPath(s, 300, 100, false); }
void enclosed300x100(benchmark::State& s) { findPath(s, 300, 100, true); }
void reachable900x900(benchmark::State& s) { findPath(s, 900, 900, false); }
void enclosed900x900(benchmark::State& s) { findPath(s, 900, 900, true); }

BENCHMARK(reachable300x100)->Args({1, 20})->Args({4, 5})->Unit(benchmark::kMicrosecond);
BENCHMARK(enclosed300x100)->Args({1, 20})->Args({4, 5})->Unit(benchmark::kMicrosecond);
BENCHMARK(reachable900x900)->Args({1, 20})->Args({4, 5})->Unit(benchmark::kMicrosecond);
BENCHMARK(enclosed900x900)->Args({1, 20})->Args({2, 5})->Args({4, 5})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
