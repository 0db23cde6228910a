// The collision pass: the cells a rider crosses, leaving the grid, power-up cells and blocks,
// the random block, and the kill and score rules of the four game types.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "MatchFixture.h"

namespace kelvo::match::testing {
namespace {

// Colour of the log lines about the mutant and bottom feeding.
constexpr int32_t kCyan = 0xFFFF00;
// A line in the colour of the wall's owner (the victim's own after a suicide); riders' colours
// are varied at creation, so the test reads it back.
constexpr int32_t kOwnerColour = -1;

// Sentence files with one recognisable phrase each, so log lines can be read back.
class SentenceFiles {
public:
    // Writes each sentence file into a temporary folder named after the process id, so test
    // processes running side by side don't share files, and hands the paths to the Stringanizer.
    // The expected lines show each phrase set between the two riders' names.
    explicit SentenceFiles(Stringanizer& s) {
        dir_ = std::filesystem::temp_directory_path() / ("kelvo_match_sentences_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        s.setFragStrings(write("frg.txt", "fragged"));
        s.setSuicideString(write("sui.txt", "suicided"));
        s.setCaptureString(write("cpt.txt", "took the flag"));
        s.setPassStrings(write("pss.txt", "passed to"));
        s.setExchangeStrings(write("ext.txt", "lost the flag to"));
    }
    // Deletes the folder and its files when the object goes out of scope at the end of the test
    // body.
    ~SentenceFiles() { std::filesystem::remove_all(dir_); }

private:
    // Writes one phrase with a CR LF line end in binary mode, so the bytes are the same on every
    // platform, and returns the file's path.
    std::string write(const char* name, const char* phrase) {
        const auto path = dir_ / name;
        // The temporary stream is destroyed, and its file closed, at the end of this statement,
        // before the path is handed on.
        std::ofstream(path, std::ios::binary) << phrase << "\r\n";
        return path.string();
    }
    std::filesystem::path dir_;
};

// Rider p rides along +x over (x - 2 .. x + 1, 10), crossing cell (x, 10).
void crossAt(MatchFixture& f, int32_t p, int32_t x) {
    f.ride(p, x - 2, 10, Direction::PlusX, 4);
    f.riders.record(p).x = x + 2;
}

// At speed 5 the move takes the rider from 10 to 15, and the pass walls 10 to 14 in its name: the
// starting cell is included, but neither the new cell nor the one behind the start.
TEST(Collisions, PathRunsFromTheOldCellToBeforeTheNewOne) {
    MatchFixture f;
    f.build(bots(1), game_type::Deathmatch);
    f.clearGrid();
    f.ride(1, 10, 10, Direction::PlusX, 5);
    f.riders.record(1).isHuman = true;
    f.move();
    f.checkCol();
    const CollisionGrid& g = f.players.grid();
    for (int x = 10; x <= 14; ++x) {
        EXPECT_EQ(g.kind(x, 10), CellKind::Wall) << x;
        EXPECT_EQ(g.at(x, 10).owner, 1);
    }
    EXPECT_EQ(g.kind(15, 10), CellKind::Empty);
    EXPECT_EQ(g.kind(9, 10), CellKind::Empty);
    EXPECT_EQ(f.riders.MyState(1), PlayerState::Riding);
}

// A rider beyond the grid dies at once, placed on the nearest edge (x 290 or 0, z 0 or 90 here).
// It keeps its speed, is counted as its own killer with a frame limit of 50, and loses a frag in
// every type but Capture the Flag. No log line is written.
TEST(Collisions, LeavingTheGridKillsOnTheEdgeWithoutExaminingCells) {
    struct Case {
        int gameType;
        int32_t x, z;
        uint8_t direction;
        int32_t edgeX, edgeZ;
        int32_t frags;
    } cases[] = {
        {game_type::Deathmatch, 293, 40, Direction::PlusX, 290, 40, -1},
        {game_type::TeamDeathmatch, -2, 40, Direction::MinusX, 0, 40, -1},
        {game_type::Mutant, 100, -1, Direction::MinusZ, 100, 0, -1},
        {game_type::CaptureTheFlag, 100, 95, Direction::PlusZ, 100, 90, 0},
    };
    for (const Case& c : cases) {
        MatchFixture f;
        f.build(bots(1), c.gameType);
        f.clearGrid();
        f.ride(1, c.x, c.z, c.direction, 7);
        // The old position lies on the grid, so there is a path whose cells would have been walled
        // had they been examined.
        f.riders.record(1).oldX = 280;
        f.riders.record(1).oldZ = 40;
        const auto logBefore = f.logLines();
        f.checkCol();
        EXPECT_EQ(f.riders.MyState(1), PlayerState::Dying);
        EXPECT_EQ(f.riders.PX(1), c.edgeX);
        EXPECT_EQ(f.riders.PZ(1), c.edgeZ);
        EXPECT_EQ(f.riders.GetFrags(1), c.frags);
        EXPECT_EQ(f.riders.GetSpeed(1), 7);
        EXPECT_EQ(f.riders.GetFrameCountMax(1), 50);
        EXPECT_EQ(f.riders.record(1).killerIndex, 1);
        EXPECT_EQ(f.riders.record(1).killerName, "Bot1");
        EXPECT_EQ(f.logLines(), logBefore);
        for (const ColInfo& cell : f.players.grid().cells()) EXPECT_EQ(cell.kind, CellKind::Empty);
    }
}

// The flag carrier leaving the grid sets respawn-all, while another rider leaving does not; in
// both cases the carrier stays as it was.
TEST(Collisions, FlagCarrierLeavingTheGridResetsTheGame) {
    for (int32_t carrier : {1, 2}) {
        MatchFixture f;
        f.build(bots(2, 2), game_type::CaptureTheFlag);
        f.clearGrid();
        f.ride(1, 288, 40, Direction::PlusX, 5);
        f.ride(2, 50, 60, Direction::PlusX, 1);
        f.riders.record(1).x = 293;
        f.riders.setFlagCarrier(carrier);
        f.checkCol();
        EXPECT_EQ(f.riders.MyState(1), PlayerState::Dying);
        EXPECT_EQ(f.riders.GetRespawnAll(), carrier == 1);
        EXPECT_EQ(f.riders.GetFlagCarrier(), carrier);
    }
}

// One row of the kill table: the riders' teams, frags and scores before the pass, and the carrier
// and owner states to set. It also gives who crosses whose wall, and the frags, scores, carrier,
// reset, log line and big text expected after the pass.
struct KillCase {
    const char* what;
    int gameType;
    std::vector<int32_t> teams;
    std::vector<int32_t> frags;
    std::vector<int32_t> scores;
    // Index of the flag carrier, or of the mutant in Mutant, with -1 for none.
    int32_t carrier;
    int32_t carrierState;
    // The victim crosses a wall owned by `owner`; equal values make a suicide.
    int32_t victim, owner;
    // Applied only when owner and victim differ.
    int32_t ownerState;
    std::vector<int32_t> expectFrags;
    std::vector<int32_t> expectScores;
    int32_t expectCarrier;
    bool expectRespawnAll;
    std::string expectLog;  // the new last log line, empty for none
    // A colour, or kOwnerColour; unused when expectLog is empty.
    int32_t expectLogColour;
    std::string expectBig;
};

class KillRules : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillRules, AwardFragsScoresFlagAndMessages) {
    const KillCase& c = GetParam();
    MatchFixture f;
    SentenceFiles files(f.sentences);
    std::vector<RiderSpec> riders = bots(static_cast<int>(c.teams.size()));
    for (size_t i = 0; i < riders.size(); ++i) riders[i].team = c.teams[i];
    f.build(riders, c.gameType);
    f.clearGrid();
    const int32_t n = static_cast<int32_t>(riders.size());
    for (int32_t i = 1; i <= n; ++i) {
        // Each rider waits on its own column at row 50, at speed 1, away from row 10, where the
        // victim's crossing runs.
        f.ride(i, 20 * i, 50, Direction::PlusZ, 1);
        f.riders.record(i).frags = c.frags[i - 1];
        f.riders.record(i).score = c.scores[i - 1];
    }
    f.riders.setFlagCarrier(c.carrier);
    if (c.carrier != -1) f.riders.SetMyState(c.carrier, c.carrierState);
    // When the owner is the victim, its state stays riding, since it is the rider who crosses.
    if (c.owner != c.victim) f.riders.SetMyState(c.owner, c.ownerState);
    // The only wall on the grid, owned by the rider `owner`.
    f.players.grid().at(100, 10) = ColInfo{CellKind::Wall, static_cast<int16_t>(c.owner)};
    crossAt(f, c.victim, 100);
    // Read before the pass. For a suicide, the expected line is in the victim's own colour, which
    // is then the owner's colour.
    const int32_t ownerColour = f.riders.PLongColor(c.owner);

    const auto before = f.logLines();
    f.checkCol();
    const auto after = f.logLines();

    // A wall kill stops the victim on the wall's cell with speed 0, unlike leaving the grid, which
    // keeps the speed.
    EXPECT_EQ(f.riders.MyState(c.victim), PlayerState::Dying);
    EXPECT_EQ(f.riders.PX(c.victim), 100);
    EXPECT_EQ(f.riders.GetSpeed(c.victim), 0);
    EXPECT_EQ(f.riders.record(c.victim).killerIndex, c.owner);
    for (int32_t i = 1; i <= n; ++i) {
        EXPECT_EQ(f.riders.GetFrags(i), c.expectFrags[i - 1]) << "frags of " << i;
        EXPECT_EQ(f.riders.GetScore(i), c.expectScores[i - 1]) << "score of " << i;
    }
    EXPECT_EQ(f.riders.GetFlagCarrier(), c.expectCarrier);
    EXPECT_EQ(f.riders.GetRespawnAll(), c.expectRespawnAll);
    if (c.expectLog.empty()) {
        EXPECT_EQ(after, before);
    } else {
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back(), c.expectLog);
        const int32_t colour = c.expectLogColour == kOwnerColour ? ownerColour : c.expectLogColour;
        EXPECT_EQ(f.logColour(static_cast<int>(after.size())), colour);
    }
    EXPECT_EQ(f.bigText(), c.expectBig);
}


// The rows show these rules. A suicide costs a frag in Deathmatch and Team Deathmatch, and in
// Mutant only the mutant loses one. Killing a team mate costs a frag, and an enemy kill gives a
// frag plus a quarter of the victim's score. In Capture the Flag, frags never change. A carrier's
// killer takes the flag and half the victim's score, while a pass gives a quarter. A carrier's
// suicide, or a new carrier who isn't riding, resets all. In Mutant, only the mutant, its killer,
// the bottom feeder, or anyone while no mutant rides gains a frag and a third.
INSTANTIATE_TEST_SUITE_P(
    Table, KillRules,
    ::testing::Values(
        KillCase{"deathmatch suicide", game_type::Deathmatch, {1, 1, 1}, {2, 0, 0}, {0, 0, 0}, -1,
                 PlayerState::Riding, 1, 1, PlayerState::Riding, {1, 0, 0}, {0, 0, 0}, -1, false, "Bot1 suicided", kOwnerColour,
                 "Bot1 killed himself!"},
        KillCase{"deathmatch enemy", game_type::Deathmatch, {1, 1, 1}, {0, 0, 0}, {0, 1000, 0}, -1,
                 PlayerState::Riding, 2, 1, PlayerState::Riding, {1, 0, 0}, {250, 1000, 0}, -1, false, "Bot1 fragged Bot2",
                 kOwnerColour, "Bot2 was fragged by Bot1"},
        KillCase{"team mate", game_type::TeamDeathmatch, {1, 1, 2}, {0, 0, 0}, {0, 1000, 0}, -1,
                 PlayerState::Riding, 2, 1, PlayerState::Riding, {-1, 0, 0}, {0, 1000, 0}, -1, false, "Bot1 fragged Bot2",
                 kOwnerColour, "Bot2 was killed by his own Team Mate Bot1"},
        KillCase{"team enemy", game_type::TeamDeathmatch, {1, 1, 2}, {0, 0, 0}, {0, 0, 1000}, -1,
                 PlayerState::Riding, 3, 1, PlayerState::Riding, {1, 0, 0}, {250, 0, 1000}, -1, false, "Bot1 fragged Bot3",
                 kOwnerColour, "Bot3 was fragged by Bot1"},
        KillCase{"team suicide", game_type::TeamDeathmatch, {1, 1, 2}, {0, 0, 0}, {0, 0, 0}, -1,
                 PlayerState::Riding, 3, 3, PlayerState::Riding, {0, 0, -1}, {0, 0, 0}, -1, false, "Bot3 suicided", kOwnerColour,
                 "Bot3 killed himself!"},
        KillCase{"carrier taken by an enemy", game_type::CaptureTheFlag, {1, 1, 2}, {0, 0, 0}, {0, 0, 1000}, 3,
                 PlayerState::Riding, 3, 1, PlayerState::Riding, {0, 0, 0}, {500, 0, 1000}, 1, false, "Bot3 lost the flag to Bot1",
                 kOwnerColour, "Bot1 has the flag"},
        KillCase{"carrier passes to a team mate", game_type::CaptureTheFlag, {1, 1, 2}, {0, 0, 0},
                 {0, 1000, 0}, 2, PlayerState::Riding, 2, 1, PlayerState::Riding, {0, 0, 0}, {250, 1000, 0}, 1, false,
                 "Bot2 passed to Bot1", kOwnerColour, "Bot1 has the flag"},
        KillCase{"flag to a rider who is not riding", game_type::CaptureTheFlag, {1, 1, 2}, {0, 0, 0},
                 {0, 0, 0}, 3, PlayerState::Riding, 3, 1, PlayerState::Dying, {0, 0, 0}, {0, 0, 0}, 1, true,
                 "Bot3 lost the flag to Bot1", kOwnerColour, "Bot1 has the flag"},
        KillCase{"rider without the flag", game_type::CaptureTheFlag, {1, 1, 2}, {0, 0, 0}, {0, 1000, 0}, 1,
                 PlayerState::Riding, 2, 3, PlayerState::Riding, {0, 0, 0}, {0, 1000, 0}, 1, false, "", 0, "Bot2 was fragged by Bot3"},
        KillCase{"carrier suicide resets", game_type::CaptureTheFlag, {1, 1, 2}, {0, 0, 0}, {0, 0, 0}, 1,
                 PlayerState::Riding, 1, 1, PlayerState::Riding, {0, 0, 0}, {0, 0, 0}, 1, true, "Bot1 suicided", kOwnerColour,
                 "Bot1 reset the game"},
        KillCase{"suicide without the flag", game_type::CaptureTheFlag, {1, 1, 2}, {0, 0, 0}, {0, 0, 0}, -1,
                 PlayerState::Riding, 2, 2, PlayerState::Riding, {0, 0, 0}, {0, 0, 0}, -1, false, "", 0, "Bot2 killed himself!"},
        KillCase{"no mutant yet", game_type::Mutant, {1, 1, 1}, {0, 0, 0}, {0, 900, 0}, -1, PlayerState::Riding,
                 2, 1, PlayerState::Riding, {1, 0, 0}, {300, 900, 0}, 1, false, "Bot1 has mutated!", kCyan, "Bot1 has mutated!"},
        KillCase{"no mutant, suicide keeps frags", game_type::Mutant, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, -1,
                 PlayerState::Riding, 1, 1, PlayerState::Riding, {0, 0, 0}, {0, 0, 0}, -1, false, "Bot1 suicided", kOwnerColour,
                 "Bot1 killed himself!"},
        KillCase{"mutant kills", game_type::Mutant, {1, 1, 1}, {3, 0, 1}, {0, 900, 0}, 1, PlayerState::Riding,
                 2, 1, PlayerState::Riding, {4, 0, 1}, {300, 900, 0}, 1, false, "Bot1 fragged Bot2", kCyan, "Bot2 was fragged by Bot1"},
        KillCase{"mutant suicide", game_type::Mutant, {1, 1, 1}, {3, 0, 1}, {0, 0, 0}, 1, PlayerState::Riding, 1,
                 1, PlayerState::Riding, {2, 0, 1}, {0, 0, 0}, 1, false, "Bot1 killed his own mutant self.", kCyan,
                 "Bot1 killed himself!"},
        KillCase{"mutant killed, tie leaves no mutant", game_type::Mutant, {1, 1, 1}, {2, 1, 0}, {600, 0, 0}, 1,
                 PlayerState::Riding, 1, 2, PlayerState::Riding, {2, 2, 0}, {600, 200, 0}, -1, false, "Bot2 killed the mutant!", kCyan,
                 "Bot1 was fragged by Bot2"},
        KillCase{"bottom feeder scores", game_type::Mutant, {1, 1, 1}, {3, 1, 0}, {0, 600, 0}, 1,
                 PlayerState::Riding, 2, 3, PlayerState::Riding, {3, 1, 1}, {0, 600, 200}, 1, false,
                 "Bot3 got a frag through bottom feeding.", kCyan, "Bot2 was fragged by Bot3"},
        KillCase{"ordinary rider scores nothing beside a mutant", game_type::Mutant, {1, 1, 1}, {3, 0, 1},
                 {0, 600, 0}, 1, PlayerState::Riding, 2, 3, PlayerState::Riding, {3, 0, 1}, {0, 600, 0}, 1, false, "", 0,
                 "Bot2 was fragged by Bot3"},
        KillCase{"mutant who is out counts as none", game_type::Mutant, {1, 1, 1}, {3, 0, 0}, {0, 600, 0}, 1,
                 PlayerState::Out, 2, 3, PlayerState::Riding, {3, 0, 1}, {0, 600, 200}, 1, false, "Bot3 fragged Bot2", kOwnerColour,
                 "Bot2 was fragged by Bot3"},
        KillCase{"a new mutant is announced", game_type::Mutant, {1, 1, 1, 1}, {1, 1, 0, 0}, {0, 0, 0, 0}, -1,
                 PlayerState::Riding, 3, 2, PlayerState::Riding, {1, 2, 0, 0}, {0, 0, 0, 0}, 2, false, "Bot2 has mutated!", kCyan,
                 "Bot2 has mutated!"}),
    [](const ::testing::TestParamInfo<KillCase>& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so every other
        // character of `what` becomes '_', turning "team mate" into team_mate.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A mutant exists only when one rider alone has the most frags and that count is above zero; {-2,
// 0, -1} has a single leader at 0 and still none. A bottom feeder exists only when one rider alone
// has the fewest, negative counts included.
TEST(Collisions, MutantAndBottomFeederNeedASingleLeader) {
    struct Case {
        std::vector<int32_t> frags;
        int32_t mutant, bottom;
    } cases[] = {{{5, 5, 7}, 3, -1}, {{7, 7, 5}, -1, 3}, {{0, 0, 0}, -1, -1}, {{3, 3, 1}, -1, 3},
                 {{1, 1, 3}, 3, -1}, {{-2, 0, -1}, -1, 1}};
    for (const Case& c : cases) {
        MatchFixture f;
        f.build(bots(3), game_type::Mutant);
        for (int32_t i = 1; i <= 3; ++i) f.riders.record(i).frags = c.frags[i - 1];
        EXPECT_EQ(f.riders.calculateNewMutant(), c.mutant);
        EXPECT_EQ(f.riders.getBottomFeeder(), c.bottom);
    }
}

}  // namespace
}  // namespace kelvo::match::testing
