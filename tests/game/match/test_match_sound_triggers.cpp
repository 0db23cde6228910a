// Which sound the riders' events play: power-up blocks by kind, the random block's outcomes,
// a human's nitro burst, explosions and bot turns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MatchFixture.h"
#include "game/match/MatchStep.h"

namespace kelvo::match::testing {
namespace {

struct Played {
    int bank;  // creation order: power-ups, turns, lowering walls, explosions, nitro, respawn, drone, music
    int32_t index;
};

// Banks that only count their files and record what is played.
class RecordingBank final : public SoundBank {
public:
    RecordingBank(int id, std::vector<Played>& log) : id_(id), log_(log) {}
    void addWaveFile(const std::string&) override { ++count_; }
    int32_t getNumWaveFiles() const override { return count_; }
    void playWaveFile(int32_t index, bool) override {
        if (index >= 1 && index <= count_) log_.push_back({id_, index});
    }
    void terminate() override { count_ = 0; }

private:
    int id_;
    std::vector<Played>& log_;
    int32_t count_ = 0;
};

enum Bank { PowerUps, Turns, LowerWalls, Explosions, Nitro, Respawn };

class SoundTriggers : public ::testing::Test {
protected:
    SoundTriggers()
        : f([this] { return std::make_unique<RecordingBank>(created_++ % 8, played); }) {
        dir_ = std::filesystem::temp_directory_path() / ("kelvo_match_sounds_" + std::to_string(::getpid()));
        const char* folders[] = {"pu", "turn", "lower", "exp", "nitro", "respawn"};
        for (const char* folder : folders) {
            std::filesystem::create_directories(dir_ / folder);
            const int files = std::string(folder) == "pu" ? 14 : 2;
            for (int k = 1; k <= files; ++k) {
                char name[16];
                std::snprintf(name, sizeof name, "%02d.wav", k);
                std::ofstream(dir_ / folder / name) << "x";
            }
        }
        const auto path = [&](const char* folder) { return (dir_ / folder).string() + "/"; };
        f.players.sounds().InitializeSMix(path("pu"), path("turn"), path("lower"), path("exp"), path("nitro"), path("respawn"),
                                 "", "");
    }
    ~SoundTriggers() override { std::filesystem::remove_all(dir_); }

    std::vector<int32_t> playedIn(int bank) const {
        std::vector<int32_t> out;
        for (const Played& p : played)
            if (p.bank == bank) out.push_back(p.index);
        return out;
    }

    std::vector<Played> played;
    int created_ = 0;
    MatchFixture f;
    std::filesystem::path dir_;
};

TEST_F(SoundTriggers, BlocksPlayTheirPowerUpSound) {
    f.build(bots(2, 2), game_type::CaptureTheFlag);
    f.clearGrid();
    f.players.grid().placeBlock(20, 10, CellKind::SpeedUp);
    f.players.grid().placeBlock(40, 10, CellKind::NitroOff);
    f.players.grid().placeBlock(60, 10, CellKind::Flag);
    f.ride(1, 18, 13, Direction::PlusX, 5);
    f.riders.record(1).x = 70;
    f.checkCol();
    EXPECT_EQ(playedIn(PowerUps), (std::vector<int32_t>{1, 10, 6}));
}

// A block is entered at its anchor when a rider runs along the block's first row: the anchor
// cell then lies between two block cells. Only speed, flag and nitro on/off blocks have an
// entry there; every block has one at an edge.
TEST_F(SoundTriggers, EnteringAtTheAnchorRunsTheEntryOfSomeKindsOnly) {
    struct Case {
        int16_t kind;
        std::vector<int32_t> atAnEdge, atTheAnchor;
    } cases[] = {
        {CellKind::SpeedUp, {1}, {1}},    {CellKind::SpeedDown, {2}, {2}}, {CellKind::NitroGain, {3}, {}},
        {CellKind::NitroLoss, {4}, {}},   {CellKind::Random, {5}, {}},     {CellKind::Flag, {6}, {6}},
        {CellKind::ScoreGain, {7}, {}},   {CellKind::ScoreLoss, {8}, {}},  {CellKind::NitroOn, {9}, {9}},
        {CellKind::NitroOff, {10}, {10}},
    };
    f.build(bots(1), game_type::Deathmatch);
    f.fakes.random->script = {static_cast<float>(0.5 / 21.0)};  // the random block's plain outcome
    for (const Case& c : cases)
        for (const bool atTheAnchor : {false, true}) {
            f.clearGrid();
            f.players.grid().placeBlock(20, 10, c.kind);
            const int32_t row = atTheAnchor ? 10 : 13;
            f.ride(1, 18, row, Direction::PlusX, 5);
            f.riders.record(1).insideBlock = false;
            f.riders.record(1).nitroEnabled = false;
            f.riders.record(1).x = 30;
            played.clear();
            f.checkCol();
            ASSERT_EQ(f.riders.MyState(1), PlayerState::Riding);
            EXPECT_EQ(playedIn(PowerUps), atTheAnchor ? c.atTheAnchor : c.atAnEdge)
                << "kind " << c.kind << (atTheAnchor ? " at the anchor" : " at an edge");
        }
}

// While a step lives, its sounds are events (the number drawn where the sound is made) that
// play only when the window plays them.
TEST_F(SoundTriggers, DuringAStepSoundsAreEventsTheWindowPlays) {
    f.build(bots(2, 2), game_type::CaptureTheFlag);
    f.clearGrid();
    f.players.grid().placeBlock(20, 10, CellKind::SpeedUp);
    f.ride(1, 18, 13, Direction::PlusX, 5);
    f.riders.record(1).x = 30;
    f.ride(2, 285, 60, Direction::PlusX, 3);
    f.riders.record(2).x = 295;  // off the floor
    MatchStep step(f.players, f.sentences, MatchStep::Settings{.gameType = f.gameType});
    f.checkCol();
    EXPECT_TRUE(played.empty());
    std::vector<MatchEvent> sounds;
    for (const MatchEvent& e : step.events())
        if (e.kind == EventKind::Sound) sounds.push_back(e);
    ASSERT_EQ(sounds.size(), 2u);
    for (const MatchEvent& e : sounds) f.players.sounds().play(e);
    EXPECT_EQ(playedIn(PowerUps), std::vector<int32_t>{1});
    ASSERT_EQ(playedIn(Explosions).size(), 1u);
    EXPECT_EQ(sounds[1].x, playedIn(Explosions)[0]) << "the number drawn by the step is the one played";
}

TEST_F(SoundTriggers, SuperOutcomesOfTheRandomBlockPlayTheirOwnSounds) {
    f.build(bots(1), game_type::Deathmatch);
    f.clearGrid();
    f.players.grid().placeBlock(20, 10, CellKind::Random);
    f.fakes.random->script = {static_cast<float>(10.5 / 21.0)};  // MegaGain
    f.ride(1, 18, 13, Direction::PlusX, 5);
    f.riders.record(1).x = 23;
    f.checkCol();
    EXPECT_EQ(playedIn(PowerUps), std::vector<int32_t>{14});
}

TEST_F(SoundTriggers, NitroSoundOncePerHumanBurstAndExplosionsOnDeath) {
    std::vector<RiderSpec> riders = bots(1);
    riders[0].human = true;
    f.build(riders, game_type::Deathmatch);
    f.clearGrid();
    f.ride(1, 10, 45, Direction::PlusX, 1);
    for (int step = 0; step < 3; ++step) {
        f.riders.setAttemptToSetNitro(1);
        f.move();
    }
    f.riders.SetIsNitro(1, false);
    f.move();
    f.riders.setAttemptToSetNitro(1);
    f.move();
    EXPECT_EQ(playedIn(Nitro).size(), 2u);

    f.ride(1, 285, 45, Direction::PlusX, 10);
    f.riders.record(1).x = 295;
    f.checkCol();
    EXPECT_EQ(playedIn(Explosions).size(), 1u);
}

TEST_F(SoundTriggers, TurningBotPlaysATurnSound) {
    f.build(bots(2), game_type::Deathmatch);
    f.clearGrid();
    f.ride(1, 100, 45, Direction::PlusZ, 1);  // chases rider 2, far along +x
    f.ride(2, 250, 45, Direction::PlusX, 1);
    f.riders.record(2).isHuman = true;
    f.move();
    ASSERT_EQ(f.turned, std::vector<int32_t>{1});
    EXPECT_EQ(playedIn(Turns).size(), 1u);
}

}  // namespace
}  // namespace kelvo::match::testing
