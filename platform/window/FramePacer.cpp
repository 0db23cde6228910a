#include "platform/window/FramePacer.h"

#include "platform/Services.h"
#include "platform/window/MessagePump.h"

namespace kelvo::platform {

FramePacer::FramePacer(double intervalMilliseconds, Rule rule)
    : interval_(intervalMilliseconds), rule_(rule), msPerCount_(1000.0 / double(QueryPerformanceFrequency())) {
    start();
}

void FramePacer::start() { lastStep_ = QueryPerformanceCounter(); }

double FramePacer::elapsed() const { return double(QueryPerformanceCounter() - lastStep_) * msPerCount_; }

bool FramePacer::stepDue() {
    const double passed = elapsed();
    if (rule_ == Rule::moreThan ? !(passed > interval_) : !(passed >= interval_)) return false;
    lastStep_ = QueryPerformanceCounter();
    return true;
}

void runFrameLoop(FramePacer& pacer, const FrameLoop& loop) {
    while (loop.running()) {
        DoEvents();
        if (pacer.stepDue() && loop.step) loop.step();
        if (loop.render) loop.render();
    }
}

}  // namespace kelvo::platform
