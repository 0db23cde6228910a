#pragma once
// Paces the steps of a frame loop on services()'s high-resolution counter. A loop takes at most
// one step per pass: a step that runs late is not made up, so a long stall gives one step, not
// a burst.
#include <cstdint>
#include <functional>

namespace kelvo::platform {

class FramePacer {
public:
    // When a step is due: once strictly more than the interval has passed since the last step
    // began (the game's 33 ms), or once at least the interval has (the menu's 10 ms).
    enum class Rule { moreThan, atLeast };

    explicit FramePacer(double intervalMilliseconds, Rule rule = Rule::moreThan);

    // The last step "began" now: the first step comes one interval from here.
    void start();
    // True when a step is due; the step then begins at once (the counter is read again).
    bool stepDue();
    // Milliseconds since the last step began.
    double elapsed() const;
    // Milliseconds still to go before a step is due, as the counter stood when last read here
    // (start or stepDue; reading it again would move a test's stepping clock); 0 when one is due.
    double untilDue() const;

    double interval() const { return interval_; }
    double millisecondsPerCount() const { return msPerCount_; }

private:
    double interval_;
    Rule rule_;
    double msPerCount_;
    int64_t lastStep_ = 0;
    int64_t lastRead_ = 0;
};

// One pass of runFrameLoop, in this order:
//   1. pump the waiting events (DoEvents), only when `inputWaiting` answers true if it is
//      given, then `afterInput`;
//   2. `pauseBranch` when `paused` answers true, else a step when the pacer says one is due;
//   3. `render`;
//   4. `endOfPass`.
// The loop runs while `running` answers true, asked before every pass. Every hook but
// `running` may be left empty. Exceptions from the hooks pass to the caller.
//
// With `waitBetweenSteps`, a pass that took no step and ran no pause branch does not render
// (nothing the picture shows has moved), and before each pass but the first the loop waits for
// events until the next step is due, instead of passing again at once. The wait is the clock's
// (ClockService::waitForEvents): a test's clock moves only when told and does not wait.
struct FrameLoop {
    std::function<bool()> running = {};
    std::function<void()> step = {};
    std::function<void()> render = {};
    std::function<bool()> inputWaiting = {};
    std::function<void()> afterInput = {};
    std::function<bool()> paused = {};
    std::function<void()> pauseBranch = {};
    std::function<void()> endOfPass = {};
    bool waitBetweenSteps = false;
};
void runFrameLoop(FramePacer& pacer, const FrameLoop& loop);

}  // namespace kelvo::platform
