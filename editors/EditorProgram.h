#pragma once
// The start of both editor programs: one window, and the program ends when it closes.
#include "platform/audio/ProgramScope.h"

namespace kelvo::editors {

template <class Window>
int runEditorProgram(int argc, char** argv, const char* title) {
    platform::ProgramScope program(argc, argv, title);
    Window window;
    window.show();
    return program.exec();
}

}  // namespace kelvo::editors
