/*
 * Tests the service registry behind the free functions MsgBox, End, GetTickCount,
 * QueryPerformanceCounter, Timer, Randomize and Rnd. FakeServices puts recording fakes in place,
 * so each call lands in a fake that stores its arguments and answers from a script. Tests of the
 * built-in behaviour first call services().restoreDefaults().
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/Services.h"
#include "tests/support/Fakes.h"

namespace {

using namespace kelvo::platform;

TEST(Services, FakeMessageBoxRecordsAndAnswers) {
    FakeServices fakes;
    // Answers are queued in order; once the queue is empty the fake answers with the style's first
    // button.
    fakes.messageBox->answers = {vbNo};
    EXPECT_EQ(MsgBox("Quit?", vbYesNo + vbQuestion, "Kelvo"), vbNo);
    EXPECT_EQ(MsgBox("Again?", vbRetryCancel), vbRetry);  // nothing queued: the first button
    ASSERT_EQ(fakes.messageBox->calls.size(), 2u);
    EXPECT_EQ(fakes.messageBox->calls[0].text, "Quit?");
    // The recorded style is the sum of the two flags passed in.
    EXPECT_EQ(fakes.messageBox->calls[0].style, 36);
    EXPECT_EQ(fakes.messageBox->calls[0].title, "Kelvo");
}

TEST(Services, EndStopsTheCallerAndIsRecorded) {
    FakeServices fakes;
    bool ranOn = false;
    // End records the exit code and then throws ProgramEnded, so the statement after it never
    // runs.
    EXPECT_THROW(
        {
            End(3);
            ranOn = true;
        },
        ProgramEnded);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(fakes.exit->calls, std::vector<int>{3});
}

TEST(Services, ClockReachesCallersThroughTheRegistry) {
    FakeServices fakes;
    fakes.clock->secondsOfDay = 3600.25;
    // Advancing 1500 ms gives a tick count of 1500, one whole second of counter over frequency,
    // and Timer 3600.25 + 1.5 = 3601.75.
    fakes.clock->advance(1500);
    EXPECT_EQ(GetTickCount(), 1500u);
    EXPECT_EQ(QueryPerformanceCounter() / QueryPerformanceFrequency(), 1);
    EXPECT_FLOAT_EQ(Timer(), 3601.75f);
}

// What the core answers before a program installs the widget boxes (a tool, a headless run).
TEST(Services, WithoutWidgetsTheFirstButtonAndTheDefaultTextAnswer) {
    services().restoreDefaults();
    const std::pair<int, int> cases[] = {{vbOKOnly, vbOK},          {vbOKCancel + vbQuestion, vbOK},
                                         {vbAbortRetryIgnore, vbAbort}, {vbYesNoCancel + vbExclamation, vbYes},
                                         {vbYesNo + vbCritical, vbYes}, {vbRetryCancel, vbRetry}};
    // Without widgets each style is answered by its first button.
    for (const auto& [style, answer] : cases) EXPECT_EQ(MsgBox("Question", style), answer) << style;
    // The third argument is the default text, returned unchanged; with none given the answer is
    // empty.
    EXPECT_EQ(InputBox("Name?", "", "Tron"), "Tron");
    EXPECT_EQ(InputBox("Name?"), "");
}

TEST(Services, RealClockMovesForward) {
    services().restoreDefaults();
    const int64_t a = QueryPerformanceCounter();
    const int64_t b = QueryPerformanceCounter();
    EXPECT_GE(b, a);
    EXPECT_GT(QueryPerformanceFrequency(), 0);
    EXPECT_GE(Timer(), 0.0f);
    EXPECT_LT(Timer(), 86400.0f);
}

TEST(Random, SeedGivesRepeatableSequenceInUnitInterval) {
    services().restoreDefaults();
    Randomize(42);
    std::vector<float> first;
    for (int i = 0; i < 1000; ++i) first.push_back(Rnd());
    Randomize(42);
    // The same seed must give the same 1000 values.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Rnd(), first[i]);
    Randomize(43);
    EXPECT_NE(Rnd(), first[0]);

    // Range and spread: every tenth of [0, 1) is hit about equally often.
    int buckets[10] = {};
    // 100000 draws put about 10000 in each tenth; the check allows ±500 for each bucket.
    PcgRandom r(7);
    for (int i = 0; i < 100000; ++i) {
        const float v = r.next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        ++buckets[static_cast<int>(v * 10)];
    }
    for (int b : buckets) EXPECT_NEAR(b, 10000, 500);
}

TEST(Random, RandomizeWithoutSeedUsesTheClock) {
    FakeServices fakes;
    fakes.clock->ms = 10;
    // Randomize with no seed seeds from the clock, so 10 ms and 11 ms must give different seeds.
    Randomize();
    fakes.clock->ms = 11;
    Randomize();
    ASSERT_EQ(fakes.random->seeds.size(), 2u);
    EXPECT_NE(fakes.random->seeds[0], fakes.random->seeds[1]);
    // The scripted values repeat in a loop, so the third Rnd returns the first value again.
    fakes.random->script = {0.25f, 0.75f};
    EXPECT_EQ(Rnd(), 0.25f);
    EXPECT_EQ(Rnd(), 0.75f);
    EXPECT_EQ(Rnd(), 0.25f);
}

}  // namespace
