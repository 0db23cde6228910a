// The window's sound banks: what each folder loads, which sound a step's sound event plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/play/MatchSounds.h"
#include "platform/Paths.h"
#include "tests/support/Fakes.h"

namespace kelvo::play {
namespace {

namespace fs = std::filesystem;

// Everything the eight lists did, in order: "<list>:add:<file>", "<list>:play:<i>[:loop]",
// "<list>:terminate". Lists are numbered in the order they were created.
struct Journal {
    // Entries look like "3:play:2": the bank's id, then what was done.
    std::vector<std::string> events;
    // Hands each new bank its id, then counts up, so the first bank made is 0.
    int created = 0;
};

// A bank that journals instead of playing. It keeps only file names, so the journal does not
// depend on the temporary folder's path.
class RecordingBank final : public SoundBank {
public:
    RecordingBank(Journal& journal) : journal_(journal), id_(journal.created++) {}
    void addWaveFile(const std::string& path) override {
        files_.push_back(fs::path(path).filename().string());
        note("add:" + files_.back());
    }
    int32_t getNumWaveFiles() const override { return static_cast<int32_t>(files_.size()); }
    void playWaveFile(int32_t index, bool loop) override {
        // Indices outside 1 to the file count are dropped without a record. This is how a sound
        // number naming no loaded file shows as no play at all.
        if (index < 1 || index > getNumWaveFiles()) return;
        note("play:" + std::to_string(index) + (loop ? ":loop" : ""));
    }
    void terminate() override {
        // Emptying the file list is what brings every count back to 0 after STerminate.
        files_.clear();
        note("terminate");
    }

private:
    void note(const std::string& what) { journal_.events.push_back(std::to_string(id_) + ":" + what); }
    Journal& journal_;
    int id_;
    std::vector<std::string> files_;
};

class MatchSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the root after the test keeps the tests' folders apart. Removing it first clears
        // anything left by an earlier run.
        root_ = fs::temp_directory_path() /
                ("kelvo_sounds_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A folder holding empty files of these names; the path ends in a separator.
    std::string folder(const std::string& name, const std::vector<std::string>& files) {
        const fs::path dir = root_ / name;
        fs::create_directories(dir);
        for (const auto& f : files) std::ofstream(dir / f) << "x";
        // The trailing separator matches the folder paths InitializeSMix is given.
        return dir.string() + "/";
    }
    std::vector<std::string> plays() const {
        std::vector<std::string> out;
        // Keeps only play events and drops the add and terminate entries.
        for (const auto& e : journal_.events)
            if (e.find(":play:") != std::string::npos) out.push_back(e);
        return out;
    }
    // Power-ups with 14 sounds, one sound in every other category but drone and music.
    void loadTypical(MatchSounds& s, const std::string& drone = {}, const std::string& music = {}) {
        std::vector<std::string> pu;
        // Padding the first nine as pu01 to pu09 makes name order equal number order, so pu14.wav
        // loads as index 14.
        for (int i = 1; i <= 14; ++i) pu.push_back((i < 10 ? "pu0" : "pu") + std::to_string(i) + ".wav");
        s.InitializeSMix(folder("pu", pu), folder("turns", {"t1.wav", "t2.wav"}), folder("lw", {"lw.wav"}),
                         folder("ex", {"e1.wav", "e2.wav", "e3.wav"}), folder("ni", {"n.wav"}),
                         folder("re", {"r1.wav", "r2.wav"}), drone, music);
        // Clearing the load events leaves the journal with only what the test itself triggers.
        journal_.events.clear();
    }

    platform::FakeServices services_;
    Journal journal_;
    // Members start in declaration order, so journal_ exists before the factory that captures it
    // can build any bank.
    MatchSounds sounds_{[this] { return std::make_unique<RecordingBank>(journal_); }};
    fs::path root_;
};

TEST_F(MatchSoundsTest, FoldersLoadOnlyWaveFilesSortedWithoutRegardToCase) {
    // Only .wav names, in any case, are loaded. The .txt, .wave and .bak files are skipped, and a,
    // b, C sort as if all had the same case.
    const std::string pu = folder("pu", {"b.WAV", "readme.txt", "a.wav", "C.Wav", "d.wave", "sub.wav.bak"});
    sounds_.InitializeSMix(pu, pu, pu, pu, pu, pu, "", "");
    // The first three entries belong to list 0, the power-ups.
    const std::vector<std::string> firstList(journal_.events.begin(), journal_.events.begin() + 3);
    EXPECT_EQ(firstList, (std::vector<std::string>{"0:add:a.wav", "0:add:b.WAV", "0:add:C.Wav"}));
    for (SoundCategory c : {SoundCategory::PowerUps, SoundCategory::Turns, SoundCategory::LowerWalls,
                            SoundCategory::Explosions, SoundCategory::Nitro, SoundCategory::Respawn})
        EXPECT_EQ(sounds_.count(c), 3);
    EXPECT_TRUE(services_.messageBox->calls.empty());
}

TEST_F(MatchSoundsTest, TheGamesBackslashFoldersResolveUnderTheProgramFolder) {
    folder("sounds/POWERUPS", {"speedup.wav", "speeddown.wav"});
    // The folder on disk is "sounds/POWERUPS", while the backslash path names "Sounds\powerUps".
    // Resolving it under the program folder must still find both files.
    platform::setProgramFolder(root_);
    const std::string pu = root_.string() + "\\Sounds\\powerUps\\";
    sounds_.InitializeSMix(pu, "", "", "", "", "", "", "");
    platform::setProgramFolder({});
    EXPECT_EQ(journal_.events, (std::vector<std::string>{"0:add:speeddown.wav", "0:add:speedup.wav"}));
}

TEST_F(MatchSoundsTest, EmptyOrMissingFoldersLeaveTheirListsEmpty) {
    const std::string empty = folder("empty", {});
    const std::string onlyText = folder("text", {"notes.txt"});
    const std::string missing = (root_ / "missing").string() + "/";
    // Lower walls and music point at a folder that does not exist. The others point at folders
    // with no wave files.
    sounds_.InitializeSMix(empty, onlyText, missing, empty, empty, empty, empty, missing);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(sounds_.count(static_cast<SoundCategory>(c)), 0) << c;
    journal_.events.clear();
    sounds_.PlayDrone();
    sounds_.PlayGameMusic();
    sounds_.play({.category = SoundCategory::LowerWalls, .number = 1});
    EXPECT_TRUE(plays().empty());
    EXPECT_TRUE(services_.messageBox->calls.empty());
}

TEST_F(MatchSoundsTest, DroneAndMusicTakeOneFileAtRandomAndLoop) {
    const std::string drones = folder("drones", {"c.wav", "a.wav", "b.wav"});
    const std::string music = folder("music", {"m1.wav", "m2.wav"});
    services_.random->script = {0.5f, 0.99f};  // Int(3 * 0.5 + 1) = 2, Int(2 * 0.99 + 1) = 2
    sounds_.InitializeSMix("", "", "", "", "", "", drones, music);
    // The drone list (6) and the music list (7) each hold only the file chosen at random. In
    // sorted order a, b, c, index 2 is b.wav.
    EXPECT_EQ(journal_.events, (std::vector<std::string>{"6:add:b.wav", "7:add:m2.wav"}));
    journal_.events.clear();
    sounds_.PlayDrone();
    sounds_.PlayGameMusic();
    // With one file in each list, the drone and the music loop index 1.
    EXPECT_EQ(plays(), (std::vector<std::string>{"6:play:1:loop", "7:play:1:loop"}));
}

TEST_F(MatchSoundsTest, AnEmptyDronePathLeavesTheDroneSilent) {
    loadTypical(sounds_, "", folder("music", {"m.wav"}));
    EXPECT_EQ(sounds_.count(SoundCategory::Drone), 0);
    sounds_.PlayDrone();
    EXPECT_TRUE(plays().empty());
}

// The step draws each sound's number; the window plays that number of the event's category.
TEST_F(MatchSoundsTest, SoundEventsPlayTheNumberTheStepDrew) {
    loadTypical(sounds_);
    const auto sound = [](SoundCategory c, int32_t number, bool loop = false) {
        return match::event::Sound{.category = c, .number = number, .loop = loop};
    };
    sounds_.play(sound(SoundCategory::PowerUps, 14));
    sounds_.play(sound(SoundCategory::Explosions, 2));
    sounds_.play(sound(SoundCategory::Respawn, 1, true));
    sounds_.play(sound(SoundCategory::Explosions, 4));                      // names no sound
    sounds_.play(sound(static_cast<SoundCategory>(8), 1));                 // no such category
    // List 0 holds the power-ups, 3 the explosions and 5 the respawn sounds. The fourth and fifth
    // plays leave no record.
    EXPECT_EQ(plays(), (std::vector<std::string>{"0:play:14", "3:play:2", "5:play:1:loop"}));
}

TEST_F(MatchSoundsTest, TheStepsCountsAreTheLoadedListsSizes) {
    // Before loading, every count is 0.
    EXPECT_EQ(sounds_.counts().powerUps, 0);
    loadTypical(sounds_, folder("drones", {"d.wav"}));
    const match::SoundCounts c = sounds_.counts();
    EXPECT_EQ((std::vector<int32_t>{c.powerUps, c.turns, c.lowerWalls, c.explosions, c.nitro, c.respawn}),
              (std::vector<int32_t>{14, 2, 1, 3, 1, 2}));
}

TEST_F(MatchSoundsTest, TerminateReleasesEveryListInItsOrder) {
    loadTypical(sounds_, folder("drones", {"d.wav"}), folder("music", {"m.wav"}));
    sounds_.STerminate();
    // Turns (1) and explosions (3) are released first, then the remaining lists in creation order.
    EXPECT_EQ(journal_.events, (std::vector<std::string>{"1:terminate", "3:terminate", "0:terminate", "2:terminate",
                                                         "4:terminate", "5:terminate", "6:terminate", "7:terminate"}));
    for (int c = 0; c < 8; ++c) EXPECT_EQ(sounds_.count(static_cast<SoundCategory>(c)), 0);
}

TEST_F(MatchSoundsTest, NothingPlaysBeforeLoading) {
    sounds_.PlayDrone();
    sounds_.play({.category = SoundCategory::PowerUps, .number = 1});
    sounds_.STerminate();
    // Nothing was loaded, so no list records any play or terminate.
    EXPECT_TRUE(journal_.events.empty());
    EXPECT_EQ(sounds_.count(SoundCategory::Turns), 0);
}

// A minimal 8-bit mono WAVE file.
void writeWave(const fs::path& p, int samples) {
    // Both helpers write their value little-endian, byte by byte, as RIFF requires.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The fmt fields are PCM format 1, one channel, 8000 samples per second, 8000 bytes per
    // second, block align 1, and 8 bits per sample.
    std::string fmt = u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) + u16(8);
    // 0x80 is the silent level for 8-bit unsigned PCM.
    std::string data(static_cast<std::size_t>(samples), char(0x80));
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(uint32_t(samples)) + data;
    // The RIFF size field counts every byte after itself, which is the body's length.
    std::ofstream(p, std::ios::binary) << "RIFF" << u32(uint32_t(body.size())) << body;
}

// The real sound lists, on whatever output the machine has (the silent one in CI).
TEST_F(MatchSoundsTest, RealSoundListsLoadWaveFilesAndSkipBrokenOnes) {
    const fs::path dir = root_ / "real";
    fs::create_directories(dir);
    writeWave(dir / "a.wav", 400);
    writeWave(dir / "b.WAV", 200);
    // c.wav has a wave name but no wave content. The real list skips it and reports it, so each
    // list loading this folder counts 2.
    std::ofstream(dir / "c.wav") << "not a wave";
    std::ofstream(dir / "d.txt") << "ignored";
    MatchSounds real;
    const std::string f = dir.string() + "/";
    real.InitializeSMix(f, f, "", "", "", "", f, "");
    EXPECT_EQ(real.count(SoundCategory::PowerUps), 2);
    EXPECT_EQ(real.count(SoundCategory::Turns), 2);
    EXPECT_EQ(real.count(SoundCategory::LowerWalls), 0);
    // The drone takes one of three wave names at random and may pick the broken one, so it holds
    // at most 1 file.
    EXPECT_LE(real.count(SoundCategory::Drone), 1);
    EXPECT_FALSE(services_.messageBox->calls.empty());  // the broken file reported itself
    real.play({.category = SoundCategory::PowerUps, .number = 2});
    real.PlayDrone();
    real.STerminate();
    // After STerminate the real power-up list is empty as well.
    EXPECT_EQ(real.count(SoundCategory::PowerUps), 0);
}

}  // namespace
}  // namespace kelvo::play
