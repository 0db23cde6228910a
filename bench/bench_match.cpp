// Simulation step time of a full match: 4 idle humans and 32 bots on arenas of three sizes
// whose floors are 30 to 50 % walls (and, for comparison, an open floor at the start of a
// round), with the mean and 99th percentile of one step and the heap allocations a step makes
// once warmed up. Each step is the match's own (input, movement, collisions, rules, scores);
// between steps dead bots come back, so the load stays. Arguments: width, height, wall percentage.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "game/play/Announcement.h"
#include "game/play/EventText.h"
#include "game/match/HeadlessMatch.h"
#include "game/match/PlayersCls.h"
#include "game/match/Stringanizer.h"
#include "platform/Collection.h"
#include "platform/draw/Picture.h"
#include "records/CycleInfo.h"
#include "records/PlayerInfo.h"
#include "game/match/GameTypeCodes.h"
#include "tests/support/Fakes.h"

#include "bench/BenchRiders.h"

// Every heap allocation of the program is counted.
#include "tests/support/CountingNew.h"

namespace {

using namespace kelvo;
using namespace kelvo::match;

constexpr int kHumans = 4;
constexpr int kBots = 32;
constexpr int kRiders = kHumans + kBots;

HeadlessMatch::Settings matchSettings(int32_t width, int32_t height) {
    HeadlessMatch::Settings s;
    s.gameType = game_type::Deathmatch;
    s.width = width;
    s.height = height;
    s.gameLimit = 1 << 20;
    s.humansAskNextRound = false;
    return s;
}

struct Arena {
    platform::FakeServices fakes;
    platform::Picture screen{640, 480};
    PlayersCls players;
    play::Announcement log;
    play::EventText text;
    Stringanizer sentences;
    HeadlessMatch match;
    std::vector<ColInfo> floor;  // the walled floor every run starts from

    Arena(int32_t w, int32_t h, double density) : match(players, sentences, matchSettings(w, h)) {
        platform::ensureApplication();
        // The fake random source records every reseed (a death reseeds): room for them all up
        // front, so that only the match's own allocations are counted.
        fakes.random->seeds.reserve(1 << 16);
        log.setReferencePictureBox(&screen);
        Collection<std::shared_ptr<records::CPlayerInfo>> profiles;
        Collection<std::shared_ptr<records::CCycleInfo>> cycles;
        bench::addRiders(kRiders, kHumans, profiles, cycles);
        players.InitializePlayers(kRiders, profiles, cycles);
        players.riders().SetRndExpNumMax(6);
        if (!match.load()) std::abort();
        text.show(match.matchStep().events(), players.riders(), sentences, log);
        // Trails of the idle humans: straight runs across the floor up to the density.
        CollisionGrid& g = players.grid();
        const long long target = static_cast<long long>(density * g.cells().size());
        long long walls = 0;
        while (walls < target) {
            const int x = static_cast<int>(platform::Rnd() * g.widthCount());
            const int z = static_cast<int>(platform::Rnd() * g.heightCount());
            const int len = 5 + static_cast<int>(platform::Rnd() * 40);
            const bool alongX = platform::Rnd() < 0.5f;
            const auto owner = static_cast<int16_t>(1 + static_cast<int>(platform::Rnd() * kHumans));
            for (int k = 0; k < len && walls < target; ++k) {
                const int cx = alongX ? x + k : x, cz = alongX ? z : z + k;
                if (!g.inside(cx, cz) || g.kind(cx, cz) == CellKind::Wall) continue;
                g.at(cx, cz) = ColInfo{CellKind::Wall, owner};
                ++walls;
            }
        }
        floor = g.cells();
        for (int i = 1; i <= kHumans; ++i) players.riders().SetMyState(i, PlayerState::Out);
        for (int i = kHumans + 1; i <= kRiders; ++i) revive(i);
    }

    // Puts a bot back on a free cell, riding, so that the load stays at 32 bots.
    void revive(int32_t i) {
        const CollisionGrid& g = players.grid();
        for (;;) {
            const int x = static_cast<int>(platform::Rnd() * g.widthCount());
            const int z = static_cast<int>(platform::Rnd() * g.heightCount());
            if (g.kind(x, z) != CellKind::Empty) continue;
            PlayerRecord& r = players.riders().record(i);
            r.x = r.oldX = x;
            r.z = r.oldZ = z;
            r.direction = static_cast<uint8_t>(1 + static_cast<int>(platform::Rnd() * 4));
            r.speed = 1;
            r.state = PlayerState::Riding;
            r.height3D = 0;
            return;
        }
    }

    // The step and the window's writing of its announcements, as the step wrote them before.
    void step() {
        match.step();
        text.show(match.matchStep().events(), players.riders(), sentences, log);
    }

    // Between timed steps: dead bots come back and, now and then, the floor goes back to its
    // starting density.
    void keepLoad(int stepNumber) {
        if (stepNumber % 100 == 0) restoreFloor();
        for (int i = kHumans + 1; i <= kRiders; ++i)
            if (players.riders().MyState(i) != PlayerState::Riding) revive(i);
    }

    void restoreFloor() {
        CollisionGrid& g = players.grid();
        for (int z = 0; z < g.heightCount(); ++z)
            for (int x = 0; x < g.widthCount(); ++x) g.at(x, z) = floor[static_cast<std::size_t>(z) * g.widthCount() + x];
    }
};

void stepTime(benchmark::State& state) {
    const auto w = static_cast<int32_t>(state.range(0));
    const auto h = static_cast<int32_t>(state.range(1));
    const double density = static_cast<double>(state.range(2)) / 100.0;
    Arena arena(w, h, density);
    for (int warm = 1; warm <= 50; ++warm) {
        arena.fakes.clock->advance(33);
        arena.step();
        arena.keepLoad(warm);
    }
    std::vector<double> times;
    long long allocations = 0, quietAllocations = 0;
    int quietSteps = 0;
    long long deaths = 0;
    int n = 0;
    for (auto _ : state) {
        ++n;
        arena.fakes.clock->advance(33);
        int32_t dying = 0;
        const long long before = g_allocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        arena.step();
        const auto t1 = std::chrono::steady_clock::now();
        const long long made = g_allocations.load() - before;
        allocations += made;
        dying = arena.players.riders().GetNumDying(kRiders);
        deaths += dying;
        if (dying == 0) {
            ++quietSteps;
            quietAllocations += made;
        }
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        times.push_back(seconds * 1000.0);
        state.SetIterationTime(seconds);
        arena.keepLoad(n);
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times) sum += t;
    state.counters["mean_ms"] = sum / static_cast<double>(times.size());
    state.counters["p99_ms"] = times[std::min(times.size() - 1, static_cast<std::size_t>(0.99 * times.size()))];
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(times.size());
    state.counters["deaths_per_step"] = static_cast<double>(deaths) / static_cast<double>(times.size());
    state.counters["allocs_per_quiet_step"] =
        quietSteps ? static_cast<double>(quietAllocations) / quietSteps : 0.0;
}

}  // namespace

BENCHMARK(stepTime)
    ->Args({300, 100, 0})
    ->Args({300, 100, 30})
    ->Args({300, 100, 50})
    ->Args({600, 600, 30})
    ->Args({600, 600, 50})
    ->Args({900, 900, 0})
    ->Args({900, 900, 30})
    ->Args({900, 900, 50})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
