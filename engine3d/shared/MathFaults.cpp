/*
 * Sends math faults through a process-wide pointer to the innermost collector. Constructing a
 * collector swaps it in and keeps the one it replaced, and destroying it puts that one back, so
 * collectors must end in the reverse order of their creation. With none installed, each fault is
 * shown at once.
 */
#include "engine3d/shared/MathFaults.h"

#include <atomic>
#include <utility>

#include "platform/Services.h"

namespace kelvo {

namespace {
std::atomic<MathFaultCollector*> installed{nullptr};
}

void showMathFault(const MathFault& fault) {
    platform::MsgBox(fault.text, fault.style, fault.caption);
    if (fault.endsProgram) platform::End();
}

void reportMathFault(MathFault fault) {
    if (MathFaultCollector* c = installed.load()) c->add(std::move(fault));
    else showMathFault(fault);
}

MathFaultCollector::MathFaultCollector() : previous_(installed.exchange(this)) {}

MathFaultCollector::~MathFaultCollector() {
    installed.store(previous_);
}

void MathFaultCollector::add(MathFault fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

std::vector<MathFault> MathFaultCollector::take() {
    std::lock_guard lock(mutex_);
    // Swaps in an empty vector under the lock, so showCollected shows the faults outside the lock
    // and any fault added meanwhile waits for the next take.
    return std::exchange(faults_, {});
}

void MathFaultCollector::showCollected() {
    for (const MathFault& fault : take()) showMathFault(fault);
}

}  // namespace kelvo
