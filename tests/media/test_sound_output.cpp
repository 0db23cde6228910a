// A sound played through the machine's real audio output. The test scripts start a PulseAudio
// server with a null sink and name it in KELVO_NULL_SINK; the test records the sink's monitor
// while a tone plays and looks for the tone in the recording.
#include <gtest/gtest.h>

#include <QProcess>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "media/TonekSound.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/ProgramScope.h"
#include "tests/support/Fakes.h"

namespace {

using namespace kelvo::media;
namespace fs = std::filesystem;

// A 16-bit mono tone of `hz` at 22050 Hz, `ms` long, at half of full scale.
std::string toneWave(double hz, int ms) {
    const uint32_t rate = 22050, frames = rate * ms / 1000;
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        const auto v = int16_t(std::lround(16384 * std::sin(2 * M_PI * hz * i / rate)));
        data += char(v & 0xFF);
        data += char((uint16_t(v) >> 8) & 0xFF);
    }
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    const std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(rate) + le32(rate * 2) + std::string("\x02\x00\x10\x00", 4);
    const std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "data" + le32(uint32_t(data.size())) + data;
    return "RIFF" + le32(uint32_t(body.size())) + body;
}

TEST(SoundOutput, ToneReachesTheNullSink) {
    const char* sink = std::getenv("KELVO_NULL_SINK");
    if (!sink || !*sink) GTEST_SKIP() << "no PulseAudio null sink (tools/audio.sh starts one)";

    int argc = 1;
    char name[] = "media_sound_output_tests";
    char* argv[] = {name, nullptr};
    // As every program does: the output ends with the scope, before the application object.
    kelvo::platform::ProgramScope program(argc, argv, "Kelvo");
    kelvo::platform::FakeServices fakes;

    ASSERT_FALSE(kelvo::platform::audio::outputIsSilent()) << "the sink did not take the output";

    const fs::path wav = fs::temp_directory_path() / ("kelvo_tone_" + std::to_string(::getpid()) + ".wav");
    std::ofstream(wav, std::ios::binary) << toneWave(1000, 3000);

    // Record the monitor as 16-bit mono at 22050 Hz.
    QProcess rec;
    rec.start("parec", {"--device=" + QString(sink) + ".monitor", "--format=s16le", "--rate=22050",
                        "--channels=1", "--latency-msec=20"});
    ASSERT_TRUE(rec.waitForStarted(5000)) << "parec did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    TonekSound sound;
    ASSERT_TRUE(sound.OpenFile(wav.string())) << (fakes.messageBox->calls.empty() ? "" : fakes.messageBox->calls.back().text);
    sound.Play(false);
    // The main thread pumps no events meanwhile, as the game's frame loops rarely do.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    sound.StopPlay();
    rec.terminate();
    rec.waitForFinished(3000);
    fs::remove(wav);

    const QByteArray bytes = rec.readAllStandardOutput();
    const auto* s = reinterpret_cast<const int16_t*>(bytes.constData());
    const size_t n = size_t(bytes.size()) / 2;
    ASSERT_GT(n, 11025u) << "less than half a second recorded";

    // Find the loudest 0.5 s window, then check its level and its pitch (zero crossings).
    const size_t win = 11025;
    size_t best = 0;
    double bestEnergy = -1;
    for (size_t start = 0; start + win <= n; start += win / 4) {
        double e = 0;
        for (size_t i = start; i < start + win; ++i) e += double(s[i]) * s[i];
        if (e > bestEnergy) { bestEnergy = e; best = start; }
    }
    const double rms = std::sqrt(bestEnergy / win);
    EXPECT_GT(rms, 16384 / std::sqrt(2.0) * 0.5) << "the tone is missing or too quiet";
    EXPECT_LT(rms, 16384 / std::sqrt(2.0) * 2);  // other tests may play into the sink too
    // The share of the window's energy at a frequency (1 for a pure tone of it); gaps from a
    // loaded machine lower the level, not the pitch.
    auto share = [&](double hz) {
        double re = 0, im = 0, energy = 0;
        for (size_t i = 0; i < win; ++i) {
            const double x = s[best + i], phase = 2 * M_PI * hz * double(i) / 22050;
            re += x * std::cos(phase);
            im += x * std::sin(phase);
            energy += x * x;
        }
        return energy > 0 ? (re * re + im * im) / (energy * double(win) / 2) : 0.0;
    };
    EXPECT_GT(share(1000), 0.3) << "the tone's pitch is missing from the recording";
    EXPECT_LT(share(1500), 0.05) << "another pitch came out";
}

// A program that plays a tone and leaves with code 7 while it plays. A handler registered before
// the sound starts runs after the sound's own, and tells whether the output had stopped by then.
[[noreturn]] void playThenLeave() {
    std::at_quick_exit([] {
        std::fputs(kelvo::platform::audio::outputIsSilent() ? "sound stopped\n" : "sound still on\n", stderr);
    });
    int argc = 1;
    char name[] = "media_sound_output_tests";
    char* argv[] = {name, nullptr};
    kelvo::platform::ProgramScope program(argc, argv, "Kelvo");
    if (kelvo::platform::audio::outputIsSilent()) std::_Exit(90);  // the sink did not take the output
    const fs::path wav = fs::temp_directory_path() / ("kelvo_leave_" + std::to_string(::getpid()) + ".wav");
    std::ofstream(wav, std::ios::binary) << toneWave(440, 2000);
    TonekSound sound;
    if (!sound.OpenFile(wav.string())) std::_Exit(91);
    sound.Play(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    fs::remove(wav);
    program.leave(7);
}

// The process ends with the program's code, and the sound output's thread has stopped before it
// goes (the multimedia library's own teardown, where it could abort, never runs).
TEST(SoundOutput, LeavingStopsTheSinkThenEndsWithTheProgramsCode) {
    const char* sink = std::getenv("KELVO_NULL_SINK");
    if (!sink || !*sink) GTEST_SKIP() << "no PulseAudio null sink (tools/audio.sh starts one)";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(playThenLeave(), testing::ExitedWithCode(7), "sound stopped");
}

}  // namespace
