#include "platform/window/WinPriorityChanger.h"

#include <sys/resource.h>

namespace kelvo::platform {

int WinPriorityChanger::niceValue(int priorityClass) {
    switch (priorityClass) {
    case HIGH_PRIORITY_CLASS: return -10;
    case IDLE_PRIORITY_CLASS: return 19;
    default: return 0;
    }
}

void WinPriorityChanger::setNormalPriority() { ChangePriority(NORMAL_PRIORITY_CLASS); }
void WinPriorityChanger::setHighPriority() { ChangePriority(HIGH_PRIORITY_CLASS); }
void WinPriorityChanger::setIdlePriority() { ChangePriority(IDLE_PRIORITY_CLASS); }

bool WinPriorityChanger::ChangePriority(int priorityClass) {
    // Linux keeps the nice value per thread: this one, the program's one thread, and those it starts
    // from now on.
    return setpriority(PRIO_PROCESS, 0, niceValue(priorityClass)) == 0;
}

}  // namespace kelvo::platform
