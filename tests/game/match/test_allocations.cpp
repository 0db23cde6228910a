// A warm match step allocates nothing, kills and their messages included: every game type's
// rules, sentences and log lines run in storage made before the match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/CountingNew.h"
#include "MatchFixture.h"
#include "game/match/HeadlessMatch.h"

namespace kelvo::match::testing {
namespace {

namespace fs = std::filesystem;

// Sentence files of a few phrases in a folder of the test's own.
class SentenceFolder {
public:
    // Each game type gets its own folder name; the folder is emptied before use and removed when
    // the object is destroyed.
    explicit SentenceFolder(const std::string& name)
        : dir_(fs::temp_directory_path() / ("kelvo_allocations_" + name)) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~SentenceFolder() { fs::remove_all(dir_); }
    // Writes in binary mode, so no newline translation happens. The temporary stream is flushed
    // and closed before the full path is returned to the sentence loaders.
    std::string write(const char* name, const char* lines) {
        std::ofstream(dir_ / name, std::ios::binary) << lines;
        return (dir_ / name).string();
    }

private:
    fs::path dir_;
};

// name labels both the test and its folder; type is the game type, and teams is the team count
// handed to bots.
struct Game {
    const char* name;
    int type;
    int teams;
};

class WarmStep : public ::testing::TestWithParam<Game> {};

TEST_P(WarmStep, KillsAndTheirMessagesAllocateNothing) {
    const Game& game = GetParam();
    SentenceFolder folder(game.name);
    MatchFixture f;
    f.log.setMaxSmallLogCount(6);
    ASSERT_TRUE(f.sentences.setFragStrings(folder.write("frag.txt", "derezzed\nsliced the cycle of\nboxed in")));
    ASSERT_TRUE(f.sentences.setSuicideString(folder.write("suicide.txt", "met a wall\nforgot to turn")));
    ASSERT_TRUE(f.sentences.setCaptureString(folder.write("capture.txt", "grabbed the flag")));
    ASSERT_TRUE(f.sentences.setPassStrings(folder.write("pass.txt", "handed the flag to")));
    ASSERT_TRUE(f.sentences.setExchangeStrings(folder.write("exchange.txt", "took the flag from")));
    auto riders = bots(24, game.teams);
    riders[0].name = "A rider with a rather long name";  // past any short-string buffer
    f.build(riders, game.type);

    // Bots start all over the floor, which fills with their walls; the dead ride again.
    const auto reviveAll = [&] {
        CollisionGrid& g = f.players.grid();
        for (int32_t i = 1; i <= f.riders.PNumPlayers(); ++i) {
            if (f.riders.MyState(i) == PlayerState::Riding) continue;
            for (;;) {
                const int x = static_cast<int>(platform::Rnd() * g.widthCount());
                const int z = static_cast<int>(platform::Rnd() * g.heightCount());
                if (g.kind(x, z) != CellKind::Empty) continue;
                f.ride(i, x, z, static_cast<uint8_t>(1 + static_cast<int>(platform::Rnd() * 4)), 1);
                break;
            }
        }
    };
    // Advances the fake clock by 33, moves, checks collisions, gives a score point to each rider
    // still riding, and clears nitro for all.
    const auto step = [&] {
        f.fakes.clock->advance(33);
        f.move();
        f.checkCol();
        for (int32_t i = 1; i <= f.riders.PNumPlayers(); ++i) {
            if (f.riders.MyState(i) == PlayerState::Riding) f.riders.IncScore(i);
            f.riders.SetIsNitro(i, false);
        }
    };
    // The fake random source records every reseed: room for them up front.
    f.fakes.random->seeds.reserve(1 << 14);
    // Fifty warm steps let every buffer grow to its working size before anything is counted.
    for (int warm = 0; warm < 50; ++warm) {
        step();
        reviveAll();
    }

    int deaths = 0, firstAllocating = -1;
    long allocations = 0;
    for (int n = 1; n <= 300; ++n) {
        // Only the step itself is inside the counted window; reviveAll runs outside it.
        const long long before = g_allocations.load();
        step();
        const long long made = g_allocations.load() - before;
        allocations += made;
        // The first allocating step is kept for the failure message.
        if (made && firstAllocating < 0) firstAllocating = n;
        deaths += f.riders.GetNumDying(f.riders.PNumPlayers());
        reviveAll();
    }
    EXPECT_EQ(allocations, 0) << "the first at step " << firstAllocating;
    EXPECT_GT(deaths, 50) << "the stretch should be full of kills";
}

INSTANTIATE_TEST_SUITE_P(Games, WarmStep,
                         ::testing::Values(Game{"deathmatch", game_type::Deathmatch, 1},
                                           Game{"team_deathmatch", game_type::TeamDeathmatch, 3},
                                           Game{"capture_the_flag", game_type::CaptureTheFlag, 2},
                                           Game{"mutant", game_type::Mutant, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class WarmMatch : public ::testing::TestWithParam<Game> {};

// The whole step, rules included: round ends, rebuilt arenas, respawns and their announcements.
TEST_P(WarmMatch, RoundsAndRespawnsAllocateNothing) {
    const Game& game = GetParam();
    MatchFixture f;
    f.log.setMaxSmallLogCount(6);
    auto riders = bots(10, game.teams);
    riders[0].human = riders[1].human = true;
    riders[0].name = "A rider with a rather long name";
    f.build(riders, game.type);
    f.fakes.random->seeds.reserve(1 << 14);
    HeadlessMatch::Settings s;
    s.gameType = f.gameType;
    // A game limit of 1 << 20 keeps the match from ending during the test.
    s.gameLimit = 1 << 20;
    s.cycleFaces = 10;
    HeadlessMatch match(f.players, f.sentences, s);
    ASSERT_TRUE(match.load());
    f.show(match.matchStep().events());
    // The warm steps give rounds time to end and arenas time to be rebuilt before counting starts.
    for (int warm = 0; warm < 1500; ++warm) {
        match.step();
        f.show(match.matchStep().events());
    }

    // A copy of the counters from before the measured stretch, for the comparison at the end.
    const auto before = match.events();
    long long allocations = 0;
    int firstAllocating = -1;
    for (int n = 1; n <= 3000; ++n) {
        const long long start = g_allocations.load();
        match.step();
        // Showing the events happens inside the window, so it must not allocate either.
        f.show(match.matchStep().events());
        const long long made = g_allocations.load() - start;
        allocations += made;
        if (made && firstAllocating < 0) firstAllocating = n;
    }
    EXPECT_EQ(allocations, 0) << "the first at step " << firstAllocating;
    const auto& after = match.events();
    // Any rise in round wins, draws, flag resets or captures shows that a round ended during the
    // measured stretch.
    EXPECT_GT(after.roundsWon + after.draws + after.flagResets + after.captures,
              before.roundsWon + before.draws + before.flagResets + before.captures)
        << "the stretch should hold round ends";
}

INSTANTIATE_TEST_SUITE_P(Games, WarmMatch,
                         ::testing::Values(Game{"deathmatch", game_type::Deathmatch, 1},
                                           Game{"team_deathmatch", game_type::TeamDeathmatch, 2},
                                           Game{"capture_the_flag", game_type::CaptureTheFlag, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvo::match::testing
