#pragma once
// The life of a program: its application object and the shared services that must end while
// that object (and the multimedia library behind it) still exists. Every program starts through
// one of these, which installs the widget message boxes and dialogs; leaving its scope stops the sound output (thread and sink) first, then ends the
// application.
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

private:
    QApplication app_;
};

// A program of one main window that ends when the window closes (the editors).
template <class Window>
int runWindowProgram(int argc, char** argv, const char* title) {
    ProgramScope program(argc, argv, title);
    Window window;
    window.show();
    return program.exec();
}

}  // namespace kelvo::platform
