#pragma once
// Paces the steps of a frame loop on services()'s high-resolution counter. A loop renders on
// every pass and takes at most one step per pass: a step that runs late is not made up, so a
// long stall gives one step, not a burst.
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

    double interval() const { return interval_; }
    double millisecondsPerCount() const { return msPerCount_; }

private:
    double interval_;
    Rule rule_;
    double msPerCount_;
    int64_t lastStep_ = 0;
};

// What one pass of runFrameLoop does, in this order: pump pending events (DoEvents), a step
// when the pacer says one is due, and render. The loop runs while `running` answers true,
// asked before every pass. Exceptions from the callbacks pass to the caller.
struct FrameLoop {
    std::function<bool()> running;
    std::function<void()> step;
    std::function<void()> render;
};
void runFrameLoop(FramePacer& pacer, const FrameLoop& loop);

}  // namespace kelvo::platform
