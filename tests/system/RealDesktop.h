#pragma once
// The real programs on a real X server: a private Xvfb, the program started from a fresh copy
// of the program folder as ./run.sh starts it, input only as synthetic X events (xdotool), and
// the screen read back by grabbing the root window. Every process started here runs in a
// process group of its own and is ended with its group; nothing waits a fixed time, every wait
// polls the screen or the window list against a bounded deadline.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

struct _XDisplay;

namespace kelvo::systemtest {

// An X window's id (Xlib stays out of this header: its macros clash with Qt's names).
using WindowId = unsigned long;

// A child process in a process group of its own.
class Process {
public:
    // Starts `argv` in `workDir` with `env` added to (or, for an empty value, removed from) the
    // environment; its output goes to `log`.
    Process(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
            const std::vector<std::pair<std::string, std::string>>& env, const std::filesystem::path& log);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    // True while the process runs; once it has ended, its exit code is kept.
    bool running();
    std::optional<int> exitCode() const { return exitCode_; }
    // Ends the process group: TERM, then KILL when it does not go within a few seconds.
    void stop();
    // The largest resident set the process reached so far, in kB (VmHWM), or 0.
    long peakResidentKb() const;

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// One top-level window on the screen.
struct TopWindow {
    WindowId id = 0;
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    bool mapped = false;
};

// A private Xvfb of the given size, with a connection of the test's own.
class XServer {
public:
    XServer(int width, int height, const std::filesystem::path& log);
    ~XServer();

    const std::string& display() const { return display_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The whole screen as it is now.
    QImage grab();
    // The mapped top-level windows, bottom to top.
    std::vector<TopWindow> windows();
    std::optional<TopWindow> window(const std::string& name);
    // Asks a window to close as a window manager does (WM_DELETE_WINDOW).
    void requestClose(WindowId id);

    // --- with a window manager ----------------------------------------------------------------
    // Starts openbox on this display, with its stock configuration, and waits until it manages
    // the screen; true when it does. From then on windows() lists the programs' own windows
    // (inside openbox's frames), at their places on the screen.
    bool startWindowManager(const std::filesystem::path& workDir);
    bool managed() const { return windowManager_ != nullptr; }
    // Every top-level window of the programs, mapped or not (an iconified window is unmapped).
    std::vector<TopWindow> clientWindows();
    // The window's ICCCM state: 1 normal, 3 iconic, 0 when it has none.
    long wmState(WindowId id);
    // The names of the atoms a list property of the window holds (_NET_WM_STATE,
    // _NET_WM_ALLOWED_ACTIONS).
    std::vector<std::string> atoms(WindowId id, const std::string& property);
    // The window the window manager calls active (_NET_ACTIVE_WINDOW), or 0.
    WindowId activeWindow();
    // The window that holds the keyboard, or its top-level client when a child of it has it.
    WindowId focusWindow();
    // Asks the window manager to close the window (_NET_CLOSE_WINDOW): what its close button
    // and a pager do.
    void requestManagerClose(WindowId id);
    // The window's frame on the screen (title bar and borders included); the window itself
    // without a window manager.
    QRect frameOf(WindowId id);

private:
    TopWindow describe(unsigned long top);
    std::unique_ptr<Process> xvfb_;
    std::unique_ptr<Process> windowManager_;
    std::string display_;
    int width_, height_;
    _XDisplay* connection_ = nullptr;
};

using Clock = std::chrono::steady_clock;

// A window as a watch last saw it: what a task switcher lists, and what tells whose it is.
struct SeenWindow {
    std::string title;
    std::string wmClass;      // WM_CLASS, instance and class joined by '/'
    std::string windowType;   // the first atom of _NET_WM_WINDOW_TYPE, or empty
    int width = 0, height = 0;
};

// Watches a display from a thread of its own and keeps every mapped window a task switcher
// lists (the window manager's client list, without one the root's top-level windows) as it was
// when last seen, so that a window that stood only for a moment is heard of too.
class WindowWatch {
public:
    explicit WindowWatch(const std::string& display);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // Every window seen so far, as last seen.
    std::map<WindowId, SeenWindow> seen() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Polls `ready` every `everyMs` until it holds or `seconds` have passed; true when it held.
bool waitUntil(const std::function<bool()>& ready, double seconds, int everyMs = 100);

// Fraction of the pixels in `area` whose colour differs between two pictures by more than a
// little.
double changed(const QImage& a, const QImage& b, QRect area = {});
// Pixels in `area` close to `rgb` (each channel within `tolerance`).
int countColour(const QImage& image, QRgb rgb, int tolerance, QRect area = {});
// Pixels in `area` that are not black.
int countLit(const QImage& image, QRect area = {});

// xdotool with the given arguments on `display`; true when it succeeded.
bool xdotool(const std::string& display, const std::vector<std::string>& args);

}  // namespace kelvo::systemtest
