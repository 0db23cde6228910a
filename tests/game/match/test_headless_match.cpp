// Whole matches played by bots without a window: the invariants that hold after every step,
// an exact replay against a stored trace, and games of every kind played to their limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "MatchFixture.h"
#include "game/match/HeadlessMatch.h"

namespace kelvo::match::testing {
namespace {

// FNV-1a over 64-bit words.
class TraceHash {
public:
    // Feeds the word's eight bytes, lowest first, through the FNV-1a xor-then-multiply round, so
    // the hash does not depend on the host's byte order.
    void add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (8 * i)) & 0xFF;
            h_ *= 0x100000001b3ULL;
        }
    }
    void add(const std::string& s) {
        // The length goes in first, so splits of the same characters, such as "ab" then "c"
        // against "a" then "bc", hash differently.
        add(s.size());
        for (unsigned char c : s) {
            h_ ^= c;
            h_ *= 0x100000001b3ULL;
        }
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ULL;
};

// Hashes one step's state in a fixed order: each rider's cell, state, direction, frags and score,
// then a fold of the whole grid, the flag carrier and every small log line. Equal matches give
// equal hashes.
void hashStep(TraceHash& h, const MatchFixture& f) {
    const Riders& p = f.riders;
    for (int32_t i = 1; i <= p.PNumPlayers(); ++i) {
        const PlayerRecord& r = p.record(i);
        // Casting through uint32_t keeps a negative coordinate's bits in the low half instead of
        // sign-extending them over the x half.
        h.add(static_cast<uint64_t>(static_cast<uint32_t>(r.x)) << 32 | static_cast<uint32_t>(r.z));
        h.add(static_cast<uint64_t>(r.state) << 32 | r.direction);
        h.add(static_cast<uint64_t>(static_cast<uint32_t>(r.frags)) << 32 | static_cast<uint32_t>(r.score));
    }
    // The grid folded word by word: cheap enough for every step of the largest arena.
    uint64_t g = 0;
    // Each cell's kind and owner are packed into one word, xored in and multiplied, so the fold
    // depends on the cells' order as well as their content.
    for (const ColInfo& c : f.players.grid().cells())
        g = (g ^ (static_cast<uint64_t>(static_cast<uint16_t>(c.kind)) << 16 | static_cast<uint16_t>(c.owner))) *
            0x9E3779B97F4A7C15ULL;
    h.add(g);
    // No carrier (-1) is hashed as 0xFFFFFFFF.
    h.add(static_cast<uint64_t>(static_cast<uint32_t>(p.GetFlagCarrier())));
    for (int32_t i = 1; i <= f.log.smallLogCount(); ++i) h.add(f.log.smallLog(i).text);
}

// The invariants every step leaves.
void checkInvariants(const MatchFixture& f, int step) {
    const Riders& p = f.riders;
    const CollisionGrid& g = f.players.grid();
    const int32_t n = p.PNumPlayers();
    for (int32_t i = 1; i <= n; ++i)
        if (p.MyState(i) == PlayerState::Riding)
            ASSERT_TRUE(g.inside(p.PX(i), p.PZ(i))) << "step " << step << " rider " << i;
    const int32_t carrier = p.GetFlagCarrier();
    ASSERT_TRUE(carrier == -1 || (carrier >= 1 && carrier <= n)) << "step " << step;
    for (int x = 0; x < g.widthCount(); ++x)
        for (int z = 0; z < g.heightCount(); ++z) {
            const ColInfo& c = g.at(x, z);
            if (c.kind == CellKind::Wall) {
                // Each wall belongs to an existing rider, numbered 1 to n.
                ASSERT_TRUE(c.owner >= 1 && c.owner <= n) << "step " << step << " wall at " << x << "," << z;
            } else if (c.kind >= 12) {
                // An anchor keeps its whole block: every other cell is its kind, a wall laid
                // over it, or empty where such a wall was lowered.
                const int16_t kind = c.kind - CellKind::AnchorOffset;
                // The anchor's 7 x 7 square must fit inside the grid before its cells are read.
                ASSERT_TRUE(g.inside(x + 6, z + 6)) << "step " << step;
                for (int bx = x; bx < x + 7; ++bx)
                    for (int bz = z; bz < z + 7; ++bz) {
                        if (bx == x && bz == z) continue;
                        const int16_t k = g.kind(bx, bz);
                        ASSERT_TRUE(k == kind || k == CellKind::Wall || k == CellKind::Empty)
                            << "step " << step << " block at " << x << "," << z << " cell " << bx << "," << bz;
                    }
            }
        }
}

// KELVO_MATCH_TEST_DIR comes from the build as the directory that holds the golden file.
std::filesystem::path goldenFile() { return std::filesystem::path(KELVO_MATCH_TEST_DIR) / "match_trace.golden"; }

// Reads whitespace-separated name and value pairs. A missing file gives an empty map, which the
// test then reports as a missing trace.
std::map<std::string, std::string> readGolden() {
    std::map<std::string, std::string> out;
    std::ifstream in(goldenFile());
    std::string name, value;
    while (in >> name >> value) out[name] = value;
    return out;
}

std::string hex(uint64_t v) {
    char buf[32];
    // Zero-padded to 16 digits, so the text compares equal to what was written to the file.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

struct Replay {
    const char* name;
    int gameType;
    int bots;
    int teams;
    int32_t width, height;
    int steps;
};

// Plays r.steps steps of a bot match, each 33 ms on the fake clock. It checks the invariants and
// folds each step into the hash, and returns 0 once a fatal failure stops it.
uint64_t play(const Replay& r) {
    MatchFixture f;
    f.build(bots(r.bots, r.teams), r.gameType, r.width, r.height);
    HeadlessMatch::Settings s;
    s.gameType = f.gameType;
    s.width = r.width;
    s.height = r.height;
    s.gameLimit = 1000;
    HeadlessMatch match(f.players, f.sentences, s);
    EXPECT_TRUE(match.load());
    // The load's own events are shown before the first step, as the window would show them.
    f.show(match.matchStep().events());
    TraceHash h;
    for (int step = 1; step <= r.steps; ++step) {
        f.fakes.clock->advance(33);
        match.step();
        f.show(match.matchStep().events());
        checkInvariants(f, step);
        // A fatal failure in checkInvariants ends the run here. The 0 returned is never compared,
        // because the test asserts first.
        if (::testing::Test::HasFatalFailure()) return 0;
        hashStep(h, f);
    }
    return h.value();
}

class GoldenReplay : public ::testing::TestWithParam<Replay> {};

TEST_P(GoldenReplay, InvariantsHoldAndTheTraceMatches) {
    const Replay& r = GetParam();
    // The stored trace was made by another run of the program: equal traces mean the same
    // seed and clock replay the same match.
    const uint64_t first = play(r);
    ASSERT_FALSE(HasFatalFailure());

    const std::string got = hex(first);
    // With KELVO_UPDATE_GOLDEN set, this trace is merged into the file instead of compared, and
    // the test is skipped. The file's other traces are kept and written back sorted by name.
    if (std::getenv("KELVO_UPDATE_GOLDEN")) {
        auto golden = readGolden();
        golden[r.name] = got;
        std::ofstream out(goldenFile());
        for (const auto& [name, value] : golden) out << name << ' ' << value << '\n';
        GTEST_SKIP() << "golden trace of " << r.name << " written";
    }
    const auto golden = readGolden();
    // A name absent from the file fails here with the file's path, before golden.at could throw.
    ASSERT_TRUE(golden.count(r.name)) << "no golden trace for " << r.name << " in " << goldenFile();
    EXPECT_EQ(got, golden.at(r.name));
}

// Eight bots on 300 x 100 for 3000 steps, and 32 bots on 900 x 900 for 300 steps; each test is
// named by its name field.
INSTANTIATE_TEST_SUITE_P(Matches, GoldenReplay,
                         ::testing::Values(Replay{"deathmatch8_300x100", game_type::Deathmatch, 8, 1, 300, 100, 3000},
                                           Replay{"deathmatch32_900x900", game_type::Deathmatch, 32, 1, 900, 900, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bots' searches made ahead on other threads change nothing: the same seed gives the same
// course, step by step, with them and without them, for every kind of bot goal.
TEST(HeadlessMatch, SearchesMadeAheadGiveTheCourseOfSearchesInOrder) {
    struct Game {
        int type, teams;
    };
    for (const Game game : {Game{game_type::Deathmatch, 1}, Game{game_type::CaptureTheFlag, 2},
                            Game{game_type::TeamDeathmatch, 4}, Game{game_type::Mutant, 1}}) {
        // traces[0] holds the run without workers and traces[1] the run with three, one running
        // hash per step.
        std::vector<uint64_t> traces[2];
        for (const int workers : {0, 3}) {
            MatchFixture f;
            f.players.steering().setSearchWorkers(workers);
            f.build(bots(24, game.teams), game.type, 500, 500);
            HeadlessMatch::Settings s;
            s.gameType = f.gameType;
            s.width = s.height = 500;
            s.gameLimit = 1000;
            s.cycleFaces = 10;
            HeadlessMatch match(f.players, f.sentences, s);
            ASSERT_TRUE(match.load());
            TraceHash h;
            for (int step = 0; step < 300; ++step) {
                match.step();
                hashStep(h, f);
                traces[workers > 0].push_back(h.value());
            }
            // More than 500 searches taken ahead shows the workers really searched. Without that,
            // equal traces could come from a run that never searched ahead.
            if (workers > 0) EXPECT_GT(f.players.steering().searchesTakenAhead(), 500) << "game type " << game.type;
        }
        // mismatch finds the first step whose running hash differs; the message counts steps from
        // 1.
        const auto split = std::mismatch(traces[0].begin(), traces[0].end(), traces[1].begin());
        EXPECT_TRUE(split.first == traces[0].end())
            << "game type " << game.type << " parts at step " << (split.first - traces[0].begin()) + 1;
    }
}

// Steps a bot match until step() reports the game over or maxSteps pass, checking the invariants
// each step. finished tells which happened, and the events counted so far are returned either way.
HeadlessMatch::Events playToTheLimit(int gameType, int riders, int teams, int32_t limit, int maxSteps,
                                     bool& finished) {
    MatchFixture f;
    f.build(bots(riders, teams), gameType);
    HeadlessMatch::Settings s;
    s.gameType = f.gameType;
    s.gameLimit = limit;
    HeadlessMatch match(f.players, f.sentences, s);
    EXPECT_TRUE(match.load());
    finished = false;
    for (int step = 1; step <= maxSteps && !finished; ++step) {
        f.fakes.clock->advance(33);
        finished = match.step();
        checkInvariants(f, step);
        if (::testing::Test::HasFatalFailure()) break;
    }
    return match.events();
}

TEST(HeadlessMatch, CaptureTheFlagReachesItsLimitWithEveryFlagEvent) {
    bool finished = false;
    // Ten captures end the match; up to 200000 steps leave room for it.
    const HeadlessMatch::Events e = playToTheLimit(game_type::CaptureTheFlag, 8, 2, 10, 200000, finished);
    EXPECT_TRUE(finished);
    EXPECT_GT(e.pickUps, 0);
    EXPECT_GT(e.passes, 0);
    EXPECT_GT(e.exchanges, 0);
    EXPECT_GT(e.flagResets, 0);
}

TEST(HeadlessMatch, MutantReachesItsLimitWithMutations) {
    bool finished = false;
    const HeadlessMatch::Events e = playToTheLimit(game_type::Mutant, 8, 1, 10, 200000, finished);
    EXPECT_TRUE(finished);
    EXPECT_GT(e.mutations, 0);
}

TEST(HeadlessMatch, TeamRoundsAreWonAndDeathmatchRoundsToo) {
    for (int type : {game_type::TeamDeathmatch, game_type::Deathmatch}) {
        bool finished = false;
        const HeadlessMatch::Events e = playToTheLimit(type, 6, type == game_type::TeamDeathmatch ? 3 : 1,
                                                       1000, 3000, finished);
        // A limit of 1000 is not reached in 3000 steps, yet rounds are won along the way.
        EXPECT_FALSE(finished);
        EXPECT_GT(e.roundsWon, 0) << type;
    }
}

}  // namespace
}  // namespace kelvo::match::testing
