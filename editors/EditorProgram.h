#pragma once
// The start of both editor programs: one window, and the program ends when it closes.
#include <QApplication>
#include <clocale>

#include "platform/Services.h"

namespace kelvo::editors {

template <class Window>
int runEditorProgram(int argc, char** argv, const char* title) {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // numbers are shown and read with a period everywhere
    platform::setProgramTitle(title);
    Window window;
    window.show();
    return app.exec();
}

}  // namespace kelvo::editors
