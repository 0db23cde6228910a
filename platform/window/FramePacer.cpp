/*
 * Times the pacer's steps on the services' performance counter and runs the frame loop that polls
 * it. Every time is a difference of counter readings multiplied by msPerCount_. stepDue stores its
 * reading in lastRead_, and untilDue reuses that reading, so the wait between passes in
 * runFrameLoop costs no extra counter read.
 */
#include "platform/window/FramePacer.h"

#include <algorithm>

#include "platform/Services.h"
#include "platform/window/MessagePump.h"

namespace kelvo::platform {

FramePacer::FramePacer(double intervalMilliseconds, Rule rule)
    : interval_(intervalMilliseconds), rule_(rule), msPerCount_(1000.0 / double(QueryPerformanceFrequency())) {
    start();
}

void FramePacer::start() { lastStep_ = lastRead_ = QueryPerformanceCounter(); }

double FramePacer::elapsed() const { return double(QueryPerformanceCounter() - lastStep_) * msPerCount_; }

double FramePacer::untilDue() const {
    const double passed = double(lastRead_ - lastStep_) * msPerCount_;
    return std::max(0.0, interval_ - passed);
}

bool FramePacer::stepDue() {
    lastRead_ = QueryPerformanceCounter();
    const double passed = double(lastRead_ - lastStep_) * msPerCount_;
    // With a 33 ms interval, moreThan lets a step through at 33.1 ms but not at exactly 33 ms,
    // while atLeast lets one through at 33 ms.
    if (rule_ == Rule::moreThan ? !(passed > interval_) : !(passed >= interval_)) return false;
    lastStep_ = lastRead_ = QueryPerformanceCounter();
    return true;
}

void runFrameLoop(FramePacer& pacer, const FrameLoop& loop) {
    bool firstPass = true;
    while (loop.running()) {
        const bool pausing = loop.paused && loop.paused();
        // A pause asked for in the last pass opens at once; otherwise nothing moves before the
        // next step unless an event comes.
        if (loop.waitBetweenSteps && !firstPass && !pausing) services().clock().waitForEvents(pacer.untilDue());
        if (!loop.inputWaiting || loop.inputWaiting()) {
            DoEvents();
            if (loop.afterInput) loop.afterInput();
        }
        // The first pass always renders, so the window gets a picture before any step is due.
        bool moved = firstPass;
        // paused is asked again here, after input has been pumped, because DoEvents or afterInput
        // may have started or ended a pause.
        if (loop.paused && loop.paused()) {
            if (loop.pauseBranch) loop.pauseBranch();
            moved = true;
        } else if (pacer.stepDue()) {
            if (loop.step) loop.step();
            moved = true;
        }
        if (loop.render && (moved || !loop.waitBetweenSteps)) loop.render();
        if (loop.endOfPass) loop.endOfPass();
        firstPass = false;
    }
}

}  // namespace kelvo::platform
