#pragma once
// The life of a program: its application object and the shared services that must end while
// that object (and the multimedia library behind it) still exists. Every program starts through
// one of these, which installs the widget message boxes and dialogs, and ends through `leave`:
// the sound output stops (thread and sink), then the process ends without the static teardown,
// where the multimedia library can abort. (Leaving the scope instead, as a test does, stops the
// sound output before the application ends.)
#include <QApplication>

namespace kelvo::platform {

class ProgramScope {
public:
    // `title` is what message boxes show when they are given none.
    ProgramScope(int& argc, char** argv, const char* title);
    ~ProgramScope();
    ProgramScope(const ProgramScope&) = delete;
    ProgramScope& operator=(const ProgramScope&) = delete;

    QApplication& application() { return app_; }
    int exec() { return app_.exec(); }
    // Stops the sound output and ends the process with `code` (see platform/EndProcess.h).
    [[noreturn]] void leave(int code);

private:
    QApplication app_;
};

// A program of one main window that ends when the window closes (the editors).
// The window is destroyed before the program leaves, as a window closed by the user would be.
template <class Window>
[[noreturn]] void runWindowProgram(int argc, char** argv, const char* title) {
    ProgramScope program(argc, argv, title);
    int code = 0;
    {
        Window window;
        window.show();
        code = program.exec();
    }
    program.leave(code);
}

}  // namespace kelvo::platform
