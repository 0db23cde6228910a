// The soak: a headless match of 36 bots in every game type in turn, `steps` steps in all, with
// the heap the program holds sampled as it goes. After a warm-up, the heap stays flat: a step
// that keeps something it does not give back shows as growth over thousands of steps.
//
// Usage: kelvo_soak [steps (100000)] [sample every (1000)]. Exit status 1 on growth.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "MatchFixture.h"
#include "game/match/HeadlessMatch.h"
#include "platform/EndProcess.h"
#include "tests/support/CountingNew.h"

namespace {

using namespace kelvo::match;
using namespace kelvo::match::testing;

long long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    const long steps = argc > 1 ? std::atol(argv[1]) : 100000;
    const long every = argc > 2 ? std::atol(argv[2]) : 1000;
    const struct {
        const char* name;
        int type, teams;
    } games[] = {{"Deathmatch", game_type::Deathmatch, 1},
                 {"Team deathmatch", game_type::TeamDeathmatch, 4},
                 {"Capture the flag", game_type::CaptureTheFlag, 4},
                 {"Mutant", game_type::Mutant, 1}};
    bool flat = true;
    std::printf("%-18s %8s %14s %12s\n", "game", "step", "heap bytes", "RSS KiB");
    for (const auto& game : games) {
        MatchFixture f;
        f.build(bots(36, game.teams), game.type, 400, 300);
        HeadlessMatch::Settings s;
        s.gameType = f.gameType;
        s.width = 400;
        s.height = 300;
        s.gameLimit = 1 << 30;  // the match never ends: its riders ride, die and come back
        HeadlessMatch match(f.players, f.sentences, s);
        if (!match.load()) {
            std::printf("%s: the match did not load\n", game.name);
            return 1;
        }
        const long mine = steps / 4, warmUp = mine / 5;
        long long warmest = 0;
        for (long step = 1; step <= mine; ++step) {
            f.fakes.clock->advance(33);
            match.step();
            f.fakes.messageBox->calls.clear();  // the fakes record every message and seed
            f.fakes.random->seeds.clear();
            if (step % every && step != mine) continue;
            const long long heap = g_bytesInUse.load();
            std::printf("%-18s %8ld %14lld %12lld\n", game.name, step, heap, residentKiB());
            if (step <= warmUp || warmest == 0) {  // the warm-up ends with its first sample past it
                warmest = std::max(warmest, heap);
            } else if (heap > warmest + warmest / 100 + (64 << 10)) {
                std::printf("%s: the heap grew past its warm-up size (%lld)\n", game.name, warmest);
                flat = false;
            }
        }
    }
    std::printf(flat ? "flat after warm-up\n" : "GROWTH\n");
    kelvo::platform::endProcess(flat ? 0 : 1);
}
