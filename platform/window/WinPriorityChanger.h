#pragma once
// Switches the priority of the program's own process among the runtime's three classes. On
// Linux a higher priority than normal usually needs privileges the player lacks, so raising
// it is best effort: a refusal is no error and shows nothing.

namespace kelvo::platform {

enum PriorityClass : int { NORMAL_PRIORITY_CLASS = 32, IDLE_PRIORITY_CLASS = 64, HIGH_PRIORITY_CLASS = 128 };

class WinPriorityChanger {
public:
    void setNormalPriority();
    void setHighPriority();
    void setIdlePriority();

    // The nice value each class asks for.
    static int niceValue(int priorityClass);

private:
    // Asks for the class; true when the system granted it.
    bool ChangePriority(int priorityClass);
};

}  // namespace kelvo::platform
