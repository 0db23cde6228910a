// The whole simulation step (input, movement and bot steering, collisions, rules, scores) over
// whole rounds of 32 bots: round starts on open floor, the crowded ends of rounds, deaths,
// respawns and rebuilt arenas. Mean and 99th percentile of one step. Arguments: width, height
// and the threads that search paths ahead (0: every search in order, as before they existed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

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

namespace {

using namespace kelvo;
using namespace kelvo::match;

constexpr int kBots = 32;

void roundSteps(benchmark::State& state) {
    const auto w = static_cast<int32_t>(state.range(0));
    const auto h = static_cast<int32_t>(state.range(1));
    platform::FakeServices fakes;
    platform::ensureApplication();
    fakes.random->seeds.reserve(1 << 16);
    Collection<std::shared_ptr<records::CPlayerInfo>> profiles;
    Collection<std::shared_ptr<records::CCycleInfo>> cycles;
    bench::addRiders(kBots, 0, profiles, cycles);
    PlayersCls players;
    players.steering().setSearchWorkers(static_cast<int>(state.range(2)));
    players.InitializePlayers(kBots, profiles, cycles);
    players.riders().SetRndExpNumMax(6);
    Stringanizer sentences;
    HeadlessMatch::Settings s;
    s.gameType = game_type::Deathmatch;
    s.width = w;
    s.height = h;
    s.gameLimit = 1 << 20;
    HeadlessMatch match(players, sentences, s);
    match.load();

    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        fakes.clock->advance(33);
        const auto t0 = std::chrono::steady_clock::now();
        match.step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        times.push_back(seconds * 1000.0);
        state.SetIterationTime(seconds);
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times) sum += t;
    const auto& e = match.events();
    state.counters["mean_ms"] = sum / static_cast<double>(times.size());
    state.counters["p99_ms"] = times[std::min(times.size() - 1, static_cast<std::size_t>(0.99 * times.size()))];
    state.counters["max_ms"] = times.back();
    state.counters["rounds"] = e.roundsWon + e.draws;
}

}  // namespace

BENCHMARK(roundSteps)
    ->Args({300, 100, 0})
    ->Args({300, 100, 1})
    ->Args({300, 100, 3})
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(roundSteps)
    ->Args({900, 900, 0})
    ->Args({900, 900, 1})
    ->Args({900, 900, 3})
    ->Iterations(1500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
