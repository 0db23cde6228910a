// Frame pacing on the fake clock: steps come only when more than the interval has passed, at
// most one per pass, and every pass pumps and renders.
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "platform/window/FramePacer.h"
#include "tests/support/Fakes.h"

using namespace kelvo::platform;

namespace {

struct PaceCase {
    const char* name;
    FramePacer::Rule rule;
    double interval;
    int64_t waitMicroseconds;
    bool due;
};

}  // namespace

TEST(FramePacer, StepIsDueOnlyPastTheInterval) {
    const PaceCase cases[] = {
        {"33.000 ms is not more than 33", FramePacer::Rule::moreThan, 33, 33'000, false},
        {"33.001 ms is", FramePacer::Rule::moreThan, 33, 33'001, true},
        {"nothing passed", FramePacer::Rule::moreThan, 33, 0, false},
        {"a 500 ms stall", FramePacer::Rule::moreThan, 33, 500'000, true},
        {"9.999 ms is less than 10", FramePacer::Rule::atLeast, 10, 9'999, false},
        {"10.000 ms is at least 10", FramePacer::Rule::atLeast, 10, 10'000, true},
    };
    for (const PaceCase& c : cases) {
        FakeServices fakes;
        FramePacer pacer(c.interval, c.rule);
        fakes.clock->advanceMicroseconds(c.waitMicroseconds);
        EXPECT_EQ(pacer.stepDue(), c.due) << c.name;
        // A step begins when it is found due: the next one is a whole interval away, however
        // long the stall was.
        EXPECT_FALSE(pacer.stepDue()) << c.name;
    }
}

TEST(FramePacer, AStepBeginsWhenFoundDueSoLateStepsAreNotMadeUp) {
    FakeServices fakes;
    FramePacer pacer(33);
    fakes.clock->advanceMicroseconds(500'000);
    ASSERT_TRUE(pacer.stepDue());
    fakes.clock->advanceMicroseconds(33'000);
    EXPECT_FALSE(pacer.stepDue());
    fakes.clock->advanceMicroseconds(1);
    EXPECT_TRUE(pacer.stepDue());
    EXPECT_DOUBLE_EQ(pacer.elapsed(), 0.0);
}

TEST(FrameLoop, EveryPassPumpsAndRendersAndStepsOnlyWhenDue) {
    kelvo::platform::ensureApplication();
    FakeServices fakes;
    FramePacer pacer(33);

    // The clock moves by these many microseconds during each pass's render.
    const std::vector<int64_t> renderTime = {33'000, 1, 500'000, 0, 20'000, 13'001, 0};
    const std::vector<int> expectedSteps = {0, 0, 1, 1, 0, 0, 1};

    std::vector<int> steps;  // steps taken in each pass
    int stepsThisPass = 0;
    int pass = 0;
    bool pumped = false;
    QTimer::singleShot(0, [&] { pumped = true; });

    runFrameLoop(pacer, {
        .running = [&] { return pass < int(renderTime.size()); },
        .step = [&] { ++stepsThisPass; },
        .render = [&] {
            if (pass == 0) EXPECT_TRUE(pumped) << "events are pumped before the first render";
            steps.push_back(stepsThisPass);
            stepsThisPass = 0;
            fakes.clock->advanceMicroseconds(renderTime[std::size_t(pass)]);
            ++pass;
        },
    });
    EXPECT_EQ(steps, expectedSteps);  // one render per pass, each with its steps
}

namespace {

// What a pass of a loop that waits between steps did, hook by hook.
struct PassCase {
    int64_t advanceMicroseconds;  // the clock's move before the pass
    bool input;                   // what inputWaiting answers
    bool paused;                  // what paused answers
    const char* did;
};

}  // namespace

TEST(FrameLoop, AWaitingLoopKeepsTheOrderAndDrawsOnlyAfterAStepOrAPause) {
    kelvo::platform::ensureApplication();
    FakeServices fakes;
    FramePacer pacer(33);
    const PassCase passes[] = {
        {0, true, false, "pump input render end"},  // the first pass draws
        {10'000, true, false, "pump input end"},    // nothing moved: no picture
        {23'001, true, false, "pump input step render end"},
        {0, false, false, "end"},                   // no input waiting: no pump either
        {40'000, false, false, "step render end"},
        {0, true, true, "pump input pause render end"},  // after a pause the picture is drawn
        {50'000, true, true, "pump input pause render end"},  // a pause takes the place of the step
        {0, true, false, "pump input step render end"},  // the step missed during the pause comes at once
    };
    std::size_t pass = 0;
    std::string did;
    std::vector<std::string> passesDid;
    auto note = [&](const char* what) { did += did.empty() ? what : std::string(" ") + what; };
    const auto current = [&]() -> const PassCase& { return passes[pass]; };
    runFrameLoop(pacer, {
        .running =
            [&] {
                if (pass == std::size(passes)) return false;
                fakes.clock->advanceMicroseconds(current().advanceMicroseconds);
                return true;
            },
        .step = [&] { note("step"); },
        .render = [&] { note("render"); },
        .inputWaiting =
            [&] {
                if (current().input) note("pump");
                return current().input;
            },
        .afterInput = [&] { note("input"); },
        .paused = [&] { return current().paused; },
        .pauseBranch = [&] { note("pause"); },
        .endOfPass =
            [&] {
                note("end");
                passesDid.push_back(did);
                did.clear();
                ++pass;
            },
        .waitBetweenSteps = true,
    });
    ASSERT_EQ(passesDid.size(), std::size(passes));
    for (std::size_t i = 0; i < passesDid.size(); ++i) EXPECT_EQ(passesDid[i], passes[i].did) << "pass " << i;
}

// On the system's clock the loop sleeps between steps until the next one is due, and an event
// ends the sleep at once.
TEST(FrameLoop, AWaitingLoopSleepsUntilTheNextStepOrAnEvent) {
    kelvo::platform::ensureApplication();
    services().restoreDefaults();
    {
        FramePacer pacer(10);
        int passes = 0, steps = 0;
        pacer.start();
        runFrameLoop(pacer, {
            .running = [&] { return steps < 5; },
            .step = [&] { ++steps; },
            .endOfPass = [&] { ++passes; },
            .waitBetweenSteps = true,
        });
        // A loop that spun would pass thousands of times in 50 ms; one that waits passes about
        // once per step (a timer may wake it a little early).
        EXPECT_LT(passes, 30);
    }
    {
        FramePacer pacer(60'000);  // no step comes within the test
        bool woken = false;
        int steps = 0, passes = 0;
        pacer.start();
        const auto began = std::chrono::steady_clock::now();
        runFrameLoop(pacer, {
            .running = [&] { return !woken; },
            .step = [&] { ++steps; },
            .endOfPass =
                [&] {
                    if (++passes == 1) QTimer::singleShot(20, [&] { woken = true; });
                },
            .waitBetweenSteps = true,
        });
        EXPECT_EQ(steps, 0);
        EXPECT_EQ(passes, 2);  // the first, then the one the timer's event woke
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));
    }
}
