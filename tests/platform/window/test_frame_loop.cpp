// Frame pacing on the fake clock: steps come only when more than the interval has passed, at
// most one per pass, and every pass pumps and renders.
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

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
