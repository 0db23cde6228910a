#pragma once
// Engine maths that meets a value it cannot compute says so in a message box and carries on
// with a value. Where that box opens is the caller's: by default at once (the editor and the
// tools), and inside a MathFaultCollector (the game window around a match step) only when the
// collector's owner shows what was collected, after the step.
#include <mutex>
#include <string>
#include <vector>

namespace kelvo {

struct MathFault {
    std::string text;
    int style = 0;  // the message box style (icon and buttons)
    std::string caption;
    bool endsProgram = false;  // shown, then the program ends
};

// Reports to the innermost collector, or shows at once when none is installed.
void reportMathFault(MathFault fault);
// What the default does: the box, then the end of the program when the fault asks for it.
void showMathFault(const MathFault& fault);

// Installed for its lifetime; the collector it replaced comes back when it goes.
class MathFaultCollector {
public:
    MathFaultCollector();
    ~MathFaultCollector();
    MathFaultCollector(const MathFaultCollector&) = delete;
    MathFaultCollector& operator=(const MathFaultCollector&) = delete;

    void add(MathFault fault);
    // Hands over what was collected, in order, and starts empty.
    std::vector<MathFault> take();
    // Shows every collected fault in order, as the default would have; starts empty.
    void showCollected();

private:
    std::mutex mutex_;  // a fault may come from a search worker
    std::vector<MathFault> faults_;
    MathFaultCollector* previous_;
};

}  // namespace kelvo
