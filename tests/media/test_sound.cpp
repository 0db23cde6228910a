// WAVE loading step by step, and playback of sounds on a mixer pulled by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "media/TonekSound.h"
#include "platform/Paths.h"
#include "platform/audio/AudioOutput.h"
#include "tests/platform/core/ProcessLimit.h"
#include "tests/support/Fakes.h"

namespace {

using namespace kelvo::media;
namespace audio = kelvo::platform::audio;
namespace fs = std::filesystem;

// Folder of reference sound files, set at build time.
const fs::path kData = KELVO_MEDIA_TEST_DATA;

// Little-endian byte order, as RIFF files use.
std::string le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string le16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }
std::string chunk(const std::string& id, const std::string& body) {
    // A RIFF chunk: four-letter id, body length, body, and a pad byte after an odd body; the pad
    // is not counted in the length.
    return id + le32(uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
std::string pcmFmt(uint16_t channels, uint32_t rate, uint16_t bits) {
    const uint16_t align = uint16_t(channels * bits / 8);
    // PCM format body: tag 1, channels, rate, bytes per second, bytes per frame, bits per sample;
    // for mono 16-bit a frame is 1 * 16 / 8 = 2 bytes.
    return le16(1) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}
std::string riff(const std::string& form, const std::string& chunks) {
    // The RIFF length counts the four-letter form id plus all the chunks.
    return "RIFF" + le32(uint32_t(4 + chunks.size())) + form + chunks;
}
const std::string kFmt = chunk("fmt ", pcmFmt(1, 8000, 16));
// Four mono 16-bit samples, 100 to 400, one per frame.
const std::string kData4 = chunk("data", le16(100) + le16(200) + le16(300) + le16(400));

// Each sound test gets a fake message box, a mixer of its own and a scratch folder.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kelvo_sound_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // 8000 matches kFmt's rate, so the tests get samples back unresampled.
        useMixer(8000);
    }
    void TearDown() override {
        // Detaches the mixer so no sound outlives its test.
        audio::setOutputMixer(nullptr);
        fs::remove_all(dir_);
    }
    void useMixer(uint32_t rate, size_t maxVoices = 1024) {
        // The voice cap limits how many sounds can be open on this mixer at once.
        mixer_ = audio::Mixer::create(rate, maxVoices);
        audio::setOutputMixer(mixer_);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::vector<int16_t> pull(size_t frames) {
        // The mixer renders interleaved stereo, two samples per frame.
        std::vector<int16_t> out(frames * 2);
        mixer_->render(out.data(), frames);
        return out;
    }
    std::vector<int16_t> pullLeft(size_t frames) {
        auto both = pull(frames);
        std::vector<int16_t> left;
        for (size_t i = 0; i < frames; ++i) left.push_back(both[i * 2]);
        return left;
    }
    // Empty when no message box has been shown yet.
    std::string lastMessage() const { return fakes_.messageBox->calls.empty() ? "" : fakes_.messageBox->calls.back().text; }

    kelvo::platform::FakeServices fakes_;
    std::shared_ptr<audio::Mixer> mixer_;
    fs::path dir_;
};

TEST_F(SoundTest, EachBrokenFileFailsAtItsOwnStep) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // The format chunk claims 400 bytes but only 16 follow.
    std::string fmtPastEnd = riff("WAVE", "fmt " + le32(400) + pcmFmt(1, 8000, 16));
    const Case cases[] = {
        {"not a RIFF file", "just text, not a sound", "2. mmioDescend failed"},
        {"too short for a header", "RIFF", "2. mmioDescend failed"},
        {"RIFF of another form", riff("AVI ", kFmt + kData4), "2. mmioDescend failed"},
        {"no format chunk", riff("WAVE", kData4), "3. mmioDescend failed"},
        {"empty format chunk", riff("WAVE", chunk("fmt ", "") + kData4), "4. mmioRead failed - 0"},
        {"compressed format", riff("WAVE", chunk("fmt ", le16(2) + pcmFmt(1, 8000, 16).substr(2)) + kData4), "5. waveOutOpen failed"},
        {"format chunk shorter than 16 bytes", riff("WAVE", chunk("fmt ", pcmFmt(1, 8000, 16).substr(0, 14)) + kData4), "5. waveOutOpen failed"},
        {"24-bit samples", riff("WAVE", chunk("fmt ", pcmFmt(1, 8000, 24)) + kData4), "5. waveOutOpen failed"},
        {"block size that disagrees", riff("WAVE", chunk("fmt ", pcmFmt(2, 8000, 16).replace(12, 2, le16(2))) + kData4), "5. waveOutOpen failed"},
        {"format chunk running past the end", fmtPastEnd, "6. mmioAscend failed"},
        {"no data chunk", riff("WAVE", kFmt + chunk("LIST", "INFO")), "7. mmioDescend failed"},
        {"data chunk before the format", riff("WAVE", kData4 + kFmt), "7. mmioDescend failed"},
        {"empty data chunk", riff("WAVE", kFmt + chunk("data", "")), "8. mmioRead failed - 0"},
        {"data chunk with no bytes left", riff("WAVE", kFmt + "data" + le32(1000)), "8. mmioRead failed - 0"},
    };
    TonekSoundCollector sounds;
    for (const Case& c : cases) {
        const std::string path = write("broken.wav", c.bytes);
        // addWaveFile returns 0 for a file that fails to load, and a message box names the step
        // that failed.
        EXPECT_EQ(sounds.addWaveFile(path, 0), 0) << c.what;
        EXPECT_EQ(lastMessage(), c.message) << c.what;
        EXPECT_EQ(fakes_.messageBox->calls.back().style, kelvo::platform::vbOKOnly);
    }
    EXPECT_EQ(sounds.getNumWaveFiles(), 0);
    // Failed loads leave no voice behind on the mixer.
    EXPECT_EQ(mixer_->voiceCount(), 0u);

    const std::string missing = (dir_ / "missing.wav").string();
    TonekSound sound;
    EXPECT_FALSE(sound.OpenFile(missing));
    EXPECT_EQ(lastMessage(), "File " + missing + " NOT found.");
    EXPECT_FALSE(sound.OpenFile(dir_.string()));  // a folder is no file
    EXPECT_EQ(lastMessage(), "File " + dir_.string() + " NOT found.");
}

TEST_F(SoundTest, DamagedFilesNeverCrashOrOverread) {
    // Bytes of a real file flipped, truncated and sizes overstated: each load ends in a
    // message or a sound, never a crash, and never holds more data than the file had.
    std::ifstream in(kData / "s16_mono_22050.wav", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    std::mt19937 rng(99);
    for (int round = 0; round < 400; ++round) {
        std::string bytes = good.substr(0, rng() % (good.size() + 1));
        for (int flips = int(rng() % 6); flips > 0 && !bytes.empty(); --flips) bytes[rng() % bytes.size()] = char(rng());
        // Overstates or understates the data length in about a third of the rounds.
        if (bytes.size() > 44 && rng() % 3 == 0) bytes.replace(40, 4, le32(rng()));  // the data size
        TonekSound sound;
        const bool loaded = sound.OpenFile(write("damaged.wav", bytes));
        EXPECT_EQ(loaded, sound.isLoaded());
        // A loaded sound never holds more data bytes than the file contains.
        EXPECT_LE(sound.dataSize(), bytes.size());
        if (loaded) {
            sound.Play(false);
            pull(64);
        }
    }
}

TEST_F(SoundTest, DataNamesInsideTheProgramFolderResolve) {
    // The game names its files as the program folder followed by "\sounds\x.wav", in any case.
    fs::create_directories(dir_ / "Sounds" / "turn");
    std::ofstream(dir_ / "Sounds" / "turn" / "Click.wav", std::ios::binary) << riff("WAVE", kFmt + kData4);
    kelvo::platform::setProgramFolder(dir_);
    TonekSound sound;
    // Backslashes and letter case that differ from the folder on disk still find the file.
    EXPECT_TRUE(sound.OpenFile(dir_.string() + "\\sounds\\TURN\\click.wav")) << lastMessage();
    const std::string escape = dir_.string() + "\\..\\x.wav";
    // A name that climbs out of the program folder with ".." is refused.
    EXPECT_FALSE(sound.OpenFile(escape));
    EXPECT_EQ(lastMessage(), "File " + dir_.string() + "/../x.wav NOT found.");  // shown with the system's separators
    // Clears the program folder so later tests are not affected.
    kelvo::platform::setProgramFolder({});
}

TEST_F(SoundTest, AFileThatCannotBeOpenedFailsAtTheFirstStep) {
    const std::string path = write("ok.wav", riff("WAVE", kFmt + kData4));
    // The undefined-behaviour checker reads an object's type through a pipe the first time it
    // meets the type, so the same steps (a load, a failed one) run once with descriptors free.
    TonekSound warm;
    ASSERT_TRUE(warm.OpenFile(path));
    EXPECT_FALSE(warm.OpenFile((dir_ / "missing.wav").string()));
    TonekSound sound;
    {
        // While this object lives the process has no free file descriptors, so opening any file
        // fails.
        const kelvo::tests::NoFreeDescriptors exhausted;
        ASSERT_TRUE(exhausted.active());
        EXPECT_FALSE(sound.OpenFile(path));
    }
    EXPECT_EQ(lastMessage(), "1. mmioOpen failed");
    EXPECT_FALSE(sound.isLoaded());
    // The failure left the sound object usable.
    EXPECT_TRUE(sound.OpenFile(path));  // the same file opens once descriptors are free
}

TEST_F(SoundTest, NoFreeVoiceFailsAtTheLastStep) {
    // A cap of zero voices makes every otherwise valid load fail at the last step.
    useMixer(8000, 0);
    TonekSound sound;
    EXPECT_FALSE(sound.OpenFile(write("ok.wav", riff("WAVE", kFmt + kData4))));
    EXPECT_EQ(lastMessage(), "9. waveOutOpen failed");
    EXPECT_FALSE(sound.isLoaded());
}

TEST_F(SoundTest, OverlongDataChunkIsCutToTheBytesPresent) {
    // The data chunk claims almost 2 GiB but holds only two samples.
    const std::string bytes = riff("WAVE", kFmt + "data" + le32(0x7FFFFFF0) + le16(7) + le16(8));
    TonekSound sound;
    ASSERT_TRUE(sound.OpenFile(write("cut.wav", bytes)));
    EXPECT_EQ(sound.dataSize(), 4u);
    sound.Play(false);
    // After the two real samples the mixer outputs silence.
    EXPECT_EQ(pullLeft(3), (std::vector<int16_t>{7, 8, 0}));
}

TEST_F(SoundTest, OddChunksAndForeignChunksAreWalkedPast) {
    // "junk" has a 3-byte body and "LIST" a 1-byte body, so both carry a pad byte that the reader
    // must skip.
    const std::string bytes = riff("WAVE", chunk("junk", "abc") + kFmt + chunk("LIST", "x") + kData4);
    TonekSound sound;
    ASSERT_TRUE(sound.OpenFile(write("walk.wav", bytes)));
    EXPECT_TRUE(fakes_.messageBox->calls.empty());
    sound.Play(false);
    EXPECT_EQ(pullLeft(4), (std::vector<int16_t>{100, 200, 300, 400}));
}

// Raw native 16-bit samples; an odd trailing byte is dropped.
std::vector<int16_t> readS16(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
}

TEST_F(SoundTest, FilesWrittenBySoxPlaySampleForSample) {
    struct Case {
        const char* name;
        audio::PcmFormat format;
    };
    const Case cases[] = {
        {"u8_mono_11025", {11025, 1, 8}},
        {"s16_mono_22050", {22050, 1, 16}},
        {"s16_stereo_44100", {44100, 2, 16}},
        {"ext_s16_stereo_22050", {22050, 2, 16}},
    };
    for (const Case& c : cases) {
        // The mixer is recreated at each file's own rate.
        useMixer(c.format.sampleRate);  // the file's own rate: no resampling, so samples compare exactly
        TonekSound sound;
        ASSERT_TRUE(sound.OpenFile((kData / (std::string(c.name) + ".wav")).string())) << c.name << ": " << lastMessage();
        EXPECT_EQ(sound.pcmFormat().sampleRate, c.format.sampleRate) << c.name;
        EXPECT_EQ(sound.pcmFormat().channels, c.format.channels) << c.name;
        EXPECT_EQ(sound.pcmFormat().bitsPerSample, c.format.bitsPerSample) << c.name;
        const auto expected = readS16(kData / (std::string(c.name) + ".s16"));
        const size_t frames = expected.size() / c.format.channels;
        ASSERT_GT(frames, 50u);
        // The data length must be whole frames of the file's frame size.
        EXPECT_EQ(sound.dataSize(), frames * c.format.blockAlign()) << c.name;
        sound.Play(false);
        const auto out = pull(frames);
        for (size_t f = 0; f < frames; ++f)
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ(out[f * 2 + ch], expected[f * c.format.channels + (c.format.channels == 2 ? ch : 0)])
                    << c.name << " frame " << f << " channel " << ch;
    }
    // sox writes 24-bit samples with the extensible header: a format this output does not play.
    TonekSound deep;
    EXPECT_FALSE(deep.OpenFile((kData / "s24_mono_8000.wav").string()));
    EXPECT_EQ(lastMessage(), "5. waveOutOpen failed");
}

TEST_F(SoundTest, LoopStopAndPlayOnce) {
    TonekSound sound;
    ASSERT_TRUE(sound.OpenFile(write("s.wav", riff("WAVE", kFmt + kData4))));
    sound.Play(true);
    // Looping wraps from the fourth sample back to the first.
    EXPECT_EQ(pullLeft(6), (std::vector<int16_t>{100, 200, 300, 400, 100, 200}));
    // A replay while still playing does not restart it.
    sound.Play(false);
    EXPECT_EQ(sound.lastResult(), audio::StillPlaying);
    // The loop keeps its place: 300 and 400 come next, then it wraps again.
    EXPECT_EQ(pullLeft(3), (std::vector<int16_t>{300, 400, 100}));
    sound.StopPlay();
    // After a stop the output is silent.
    EXPECT_EQ(pullLeft(2), (std::vector<int16_t>{0, 0}));
    sound.Play(false);
    // A single play ends in silence after the four samples.
    EXPECT_EQ(pullLeft(6), (std::vector<int16_t>{100, 200, 300, 400, 0, 0}));
    // Pause holds the place, resume goes on from it.
    sound.Play(false);
    // One frame plays (100) before the pause.
    pullLeft(1);
    sound.PausePlay();
    EXPECT_EQ(pullLeft(2), (std::vector<int16_t>{0, 0}));
    sound.ResumePlay();
    // After a resume the sound goes on at the next sample and then ends.
    EXPECT_EQ(pullLeft(4), (std::vector<int16_t>{200, 300, 400, 0}));
    EXPECT_TRUE(sound.Playing());
}

TEST_F(SoundTest, EmptySoundAnswersTrueAndDoesNothing) {
    TonekSound sound;
    EXPECT_TRUE(sound.Play(true));
    EXPECT_TRUE(sound.PausePlay());
    EXPECT_TRUE(sound.ResumePlay());
    EXPECT_TRUE(sound.StopPlay());
    EXPECT_FALSE(sound.Playing());
    // With nothing loaded every control call reports success, yet the last result is an invalid
    // handle.
    EXPECT_EQ(sound.lastResult(), audio::InvalidHandle);
    EXPECT_EQ(pullLeft(2), (std::vector<int16_t>{0, 0}));
}

TEST_F(SoundTest, ReopeningReleasesTheOldFile) {
    TonekSound sound;
    ASSERT_TRUE(sound.OpenFile(write("a.wav", riff("WAVE", kFmt + kData4))));
    ASSERT_TRUE(sound.OpenFile(write("b.wav", riff("WAVE", kFmt + chunk("data", le16(9))))));
    // Opening a second file released the first file's voice.
    EXPECT_EQ(mixer_->voiceCount(), 1u);
    EXPECT_FALSE(sound.OpenFile(write("c.wav", "nonsense")));
    // A failed open also drops the voice of the previously loaded file.
    EXPECT_EQ(mixer_->voiceCount(), 0u);
    EXPECT_FALSE(sound.isLoaded());
}

TEST_F(SoundTest, CollectorIndexesFromOne) {
    TonekSoundCollector sounds;
    const std::string a = write("a.wav", riff("WAVE", kFmt + chunk("data", le16(1000))));
    const std::string b = write("b.wav", riff("WAVE", kFmt + chunk("data", le16(20))));
    // The first sound gets id 1; a failed add returns 0 and uses no id.
    EXPECT_EQ(sounds.addWaveFile(a, 0), 1);
    EXPECT_EQ(sounds.addWaveFile(write("bad.wav", "x"), 0), 0);
    EXPECT_EQ(sounds.addWaveFile(b, 0), 2);
    EXPECT_EQ(sounds.getNumWaveFiles(), 2);

    // 0, ids past the last one, and negative ids are all rejected by every call.
    for (int32_t id : {0, 3, -1}) {
        EXPECT_FALSE(sounds.playWaveFile(id, false)) << id;
        EXPECT_FALSE(sounds.stopWaveFile(id)) << id;
        EXPECT_FALSE(sounds.pauseWaveFile(id)) << id;
        EXPECT_FALSE(sounds.resumeWaveFile(id)) << id;
        EXPECT_FALSE(sounds.removeWaveFile(id)) << id;
    }
    EXPECT_EQ(pullLeft(1), (std::vector<int16_t>{0}));

    EXPECT_TRUE(sounds.playWaveFile(1, false));
    EXPECT_TRUE(sounds.playWaveFile(2, false));
    // Both one-sample sounds mix in the first frame, 1000 + 20, and then both have ended.
    EXPECT_EQ(pullLeft(2), (std::vector<int16_t>{1020, 0}));

    EXPECT_TRUE(sounds.removeWaveFile(1));
    EXPECT_EQ(sounds.getNumWaveFiles(), 1);
    EXPECT_EQ(mixer_->voiceCount(), 1u);  // the removed sound went with its last reference
    // After removing id 1 the remaining sound answers to id 1.
    EXPECT_TRUE(sounds.playWaveFile(1, true));
    EXPECT_EQ(pullLeft(2), (std::vector<int16_t>{20, 20}));

    auto kept = sounds.item(1);
    EXPECT_TRUE(sounds.terminate());
    EXPECT_EQ(sounds.getNumWaveFiles(), 0);
    // terminate unloads every sound, including one still held from outside the collector.
    EXPECT_FALSE(kept->isLoaded());
    EXPECT_EQ(mixer_->voiceCount(), 0u);
    EXPECT_EQ(pullLeft(1), (std::vector<int16_t>{0}));
}

}  // namespace

namespace {

TEST(SilentOutput, SoundsOpenAndPlayWithoutAnyDevice) {
    // No application object here, so no device is fed: the output is silent and still works.
    kelvo::platform::FakeServices fakes;
    // No mixer is set, so output is silent.
    audio::setOutputMixer(nullptr);
    EXPECT_TRUE(audio::outputIsSilent());
    const fs::path p = fs::temp_directory_path() / ("kelvo_silent_" + std::to_string(getpid()) + ".wav");
    std::ofstream(p, std::ios::binary) << riff("WAVE", kFmt + kData4);
    TonekSoundCollector sounds;
    EXPECT_EQ(sounds.addWaveFile(p.string(), 0), 1);
    EXPECT_TRUE(sounds.playWaveFile(1, true));
    EXPECT_TRUE(sounds.stopWaveFile(1));
    EXPECT_TRUE(sounds.terminate());
    // Every call succeeds with no message box shown.
    EXPECT_TRUE(fakes.messageBox->calls.empty());
    fs::remove(p);
}

}  // namespace
