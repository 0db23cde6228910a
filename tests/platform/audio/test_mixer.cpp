// The software mixer pulled by hand: each voice behaves like a device of its own.
#include <gtest/gtest.h>

#include <numeric>

#include "platform/audio/Mixer.h"

namespace {

using namespace kelvo::platform::audio;

// A mono 16-bit buffer of the given samples.
Samples mono16(std::initializer_list<int16_t> values) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    for (int16_t v : values) {
        bytes->push_back(uint8_t(v & 0xFF));
        bytes->push_back(uint8_t((uint16_t(v) >> 8) & 0xFF));
    }
    return bytes;
}

// Pulls `frames` frames and returns the left channel.
std::vector<int16_t> pullLeft(Mixer& m, size_t frames) {
    std::vector<int16_t> out(frames * 2);
    m.render(out.data(), frames);
    std::vector<int16_t> left(frames);
    for (size_t i = 0; i < frames; ++i) left[i] = out[i * 2];
    return left;
}

const PcmFormat kMono16{8000, 1, 16};

TEST(Mixer, FormatsItCanPlay) {
    EXPECT_TRUE(isPlayable({11025, 1, 8}));
    EXPECT_TRUE(isPlayable({44100, 2, 16}));
    EXPECT_FALSE(isPlayable({44100, 2, 24}));
    EXPECT_FALSE(isPlayable({44100, 3, 16}));
    EXPECT_FALSE(isPlayable({0, 1, 16}));
    auto m = Mixer::create(8000);
    EXPECT_EQ(m->openVoice({44100, 6, 16}), nullptr);
}

TEST(Mixer, PlaysOnceThenFallsSilent) {
    auto m = Mixer::create(8000);
    auto v = m->openVoice(kMono16);
    ASSERT_EQ(v->write(mono16({100, 200, 300})), Ok);
    EXPECT_TRUE(v->isBusy());
    EXPECT_EQ(pullLeft(*m, 5), (std::vector<int16_t>{100, 200, 300, 0, 0}));
    EXPECT_FALSE(v->isBusy());
    uint64_t bytes = 0;
    ASSERT_EQ(v->position(bytes), Ok);
    EXPECT_EQ(bytes, 6u);
}

TEST(Mixer, LoopsUntilReset) {
    auto m = Mixer::create(8000);
    auto v = m->openVoice(kMono16);
    v->write(mono16({1, 2, 3}), Voice::kEndlessLoops);
    EXPECT_EQ(pullLeft(*m, 7), (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(v->reset(), Ok);
    EXPECT_EQ(pullLeft(*m, 2), (std::vector<int16_t>{0, 0}));
    uint64_t bytes = 99;
    v->position(bytes);
    EXPECT_EQ(bytes, 0u);
    // Played once after the reset, the looping buffer stops at its end.
    v->write(mono16({1, 2, 3}), 1);
    EXPECT_EQ(pullLeft(*m, 4), (std::vector<int16_t>{1, 2, 3, 0}));
}

TEST(Mixer, WriteWhilePlayingIsRefusedAndPlaybackGoesOn) {
    auto m = Mixer::create(8000);
    auto v = m->openVoice(kMono16);
    v->write(mono16({10, 20, 30}));
    pullLeft(*m, 1);
    EXPECT_EQ(v->write(mono16({-5, -5, -5})), StillPlaying);
    EXPECT_EQ(pullLeft(*m, 3), (std::vector<int16_t>{20, 30, 0}));
}

TEST(Mixer, PauseHoldsThePositionAndRestartGoesOn) {
    auto m = Mixer::create(8000);
    auto v = m->openVoice(kMono16);
    v->write(mono16({1, 2, 3, 4}));
    pullLeft(*m, 2);
    v->pause();
    EXPECT_EQ(pullLeft(*m, 3), (std::vector<int16_t>{0, 0, 0}));
    v->restart();
    EXPECT_EQ(pullLeft(*m, 3), (std::vector<int16_t>{3, 4, 0}));
}

TEST(Mixer, VoicesAddAndSaturate) {
    auto m = Mixer::create(8000);
    auto a = m->openVoice(kMono16), b = m->openVoice(kMono16);
    a->write(mono16({1000, 30000, -30000}));
    b->write(mono16({234, 30000, -30000}));
    EXPECT_EQ(pullLeft(*m, 3), (std::vector<int16_t>{1234, 32767, -32768}));
}

TEST(Mixer, EightBitStereoAndResampling) {
    // 8-bit unsigned stereo: 128 is silence; the right channel keeps its own samples.
    auto m = Mixer::create(8000);
    auto v = m->openVoice({8000, 2, 8});
    v->write(std::make_shared<std::vector<uint8_t>>(std::vector<uint8_t>{255, 0, 128, 129}));
    std::vector<int16_t> out(4);
    m->render(out.data(), 2);
    EXPECT_EQ(out, (std::vector<int16_t>{127 * 256, -128 * 256, 0, 256}));

    // A 4000 Hz voice on an 8000 Hz mixer lasts twice as many frames, interpolated between samples.
    auto slow = m->openVoice({4000, 1, 16});
    slow->write(mono16({0, 100, 200}));
    EXPECT_EQ(pullLeft(*m, 7), (std::vector<int16_t>{0, 50, 100, 150, 200, 200, 0}));
}

TEST(Mixer, ClosedVoicesAnswerInvalidHandle) {
    auto m = Mixer::create(8000);
    auto v = m->openVoice(kMono16);
    EXPECT_EQ(m->voiceCount(), 1u);
    EXPECT_EQ(v->close(), Ok);
    EXPECT_EQ(m->voiceCount(), 0u);
    uint64_t bytes;
    EXPECT_EQ(v->write(mono16({1})), InvalidHandle);
    EXPECT_EQ(v->position(bytes), InvalidHandle);
    EXPECT_EQ(v->close(), InvalidHandle);
    // A voice that outlives its mixer is closed too.
    auto w = m->openVoice(kMono16);
    m.reset();
    EXPECT_EQ(w->write(mono16({1})), InvalidHandle);
}

}  // namespace
