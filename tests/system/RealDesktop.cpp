/*
 * Runs the helper processes and reads the X display for the system tests. Process forks a child
 * into its own process group, records its exit code once reaped, and ends the whole group on stop
 * or destruction. XServer starts a private Xvfb as such a Process, learns its display number
 * through a pipe, and then uses one Xlib connection of its own to grab pixels, list windows and
 * send close requests. WindowWatch opens a second connection on a thread that polls the window
 * list into a locked map. The free functions poll with a deadline, compare pictures and drive
 * xdotool.
 */
#include "RealDesktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

// Last: Xlib's macros must not meet a Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kelvo::systemtest {

namespace {

// Windows come and go while they are asked about; such errors are no failure of the test.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

Process::Process(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                 const std::vector<std::pair<std::string, std::string>>& env, const std::filesystem::path& log) {
    // The argument pointers are built before fork so the child only reads them before execvp; they
    // point into `argv`, which outlives the call.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // The child makes itself a group leader, so that kill(-pid) in stop() reaches it and
        // everything it starts.
        setpgid(0, 0);
        // A failed chdir ends the child with 126 and a failed execvp with 127, so running()
        // reports these codes instead of a hang.
        if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
        // The environment is changed only in the child after fork, so the test's own environment
        // stays as it was.
        for (const auto& [name, value] : env) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        // Opened for appending, so several processes can write into one log; if it cannot be
        // opened the child keeps the parent's output.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
            close(out);
        }
        // Standard input is /dev/null, so a child that reads input gets end of file rather than
        // the test's terminal.
        const int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, 0);
        execvp(args[0], args.data());
        _exit(127);
    }
    setpgid(pid_, pid_);  // also from here, so that the group exists before anything is sent to it
}

Process::~Process() { stop(); }

bool Process::running() {
    // Once an exit code is recorded the child has been reaped, so waitpid is not called again.
    if (exitCode_) return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    // A death by signal becomes 128 plus its number: SIGTERM (15) gives 143. A waitpid error
    // records -1.
    if (r == pid_) exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    else exitCode_ = -1;
    return false;
}

void Process::stop() {
    if (pid_ <= 0) return;
    if (!running()) {  // already ended and reaped: its number may belong to another process now
        pid_ = -1;
        return;
    }
    // The whole group: the program and whatever it started.
    kill(-pid_, SIGTERM);
    // TERM gets five seconds, checked every 20 ms, before KILL.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (running() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // KILL goes to the group even when the leader already left, so members that ignored TERM go
    // too.
    kill(-pid_, SIGKILL);
    if (running()) {
        int status = 0;
        // A blocking wait reaps the leader after KILL; when no code was recorded it becomes 128 +
        // 9 = 137.
        waitpid(pid_, &status, 0);
        if (!exitCode_) exitCode_ = 128 + SIGKILL;
    }
    // After stop the Process holds no pid, so a second stop (from the destructor) returns at once.
    pid_ = -1;
}

long Process::peakResidentKb() const {
    // With pid_ -1 or a reaped process the file does not exist and the result is 0.
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

XServer::XServer(int width, int height, const std::filesystem::path& log) : width_(width), height_(height) {
    int fds[2];
    // The pipe's write end is inherited by Xvfb, whose -displayfd option writes the display number
    // it chose there.
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    xvfb_ = std::make_unique<Process>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
                                 "-noreset"},
        std::filesystem::path{}, std::vector<std::pair<std::string, std::string>>{}, log);
    // The parent closes its copy of the write end, so that read() sees end of file (n == 0) when
    // Xvfb dies instead of waiting out the deadline.
    close(fds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        if (poll(&p, 1, 100) > 0) {
            char buffer[32];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, std::size_t(n));
            if (number.find('\n') != std::string::npos) break;
        }
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    display_ = ":" + number;
    // The handler is global to the process, so it also covers WindowWatch's connection; a window
    // vanishing mid-query yields a failed call instead of an exit.
    XSetErrorHandler(ignoreXErrors);
    connection_ = XOpenDisplay(display_.c_str());
    if (!connection_) throw std::runtime_error("cannot open " + display_);
    // A tap's release can come late on a loaded machine; the server must not repeat the key
    // meanwhile, or one tap becomes many.
    XAutoRepeatOff(connection_);
    XFlush(connection_);
}

XServer::~XServer() {
    // The connection is closed first and Xvfb ended last, so the server outlives every client the
    // test holds on it.
    if (connection_) XCloseDisplay(connection_);
    windowManager_.reset();
    xvfb_.reset();
}

QImage XServer::grab() {
    const Window root = DefaultRootWindow(connection_);
    XImage* image = XGetImage(connection_, root, 0, 0, unsigned(width_), unsigned(height_), AllPlanes, ZPixmap);
    if (!image) return {};
    QImage out(width_, height_, QImage::Format_RGB32);
    // 32-bit pixels are copied a row at a time, stepping by bytes_per_line because X rows may be
    // padded past width * 4.
    if (image->bits_per_pixel == 32) {
        for (int y = 0; y < height_; ++y)
            std::memcpy(out.scanLine(y), image->data + std::ptrdiff_t(y) * image->bytes_per_line, std::size_t(width_) * 4);
    } else {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) out.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xFF000000u);
    }
    XDestroyImage(image);
    return out;
}

namespace {

Atom atomNamed(Display* d, const char* name) { return XInternAtom(d, name, False); }

// The window itself when it carries WM_STATE, else the first window below it that does (a
// window manager's frame holds the program's window), else 0.
Window clientBelow(Display* d, Window top) {
    // A breadth-first walk: the window itself is checked first, then its children level by level.
    const Atom state = atomNamed(d, "WM_STATE");
    std::vector<Window> queue{top};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // A length of 0 reads no data; only the returned type tells whether WM_STATE exists (None
        // when absent).
        if (XGetWindowProperty(d, queue[i], state, 0, 0, False, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success) {
            if (data) XFree(data);
            if (type != None) return queue[i];
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (XQueryTree(d, queue[i], &root, &parent, &children, &n)) {
            for (unsigned c = 0; c < n; ++c) queue.push_back(children[c]);
            if (children) XFree(children);
        }
    }
    return 0;
}

std::vector<unsigned long> longsOf(Display* d, Window w, Atom property) {
    std::vector<unsigned long> out;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // At most 1024 items are read; a property of another format than 32 yields an empty vector.
    if (XGetWindowProperty(d, w, property, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after, &data) !=
        Success)
        return out;
    if (data && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);  // Xlib hands 32-bit items as longs
        out.assign(values, values + count);
    }
    if (data) XFree(data);
    return out;
}

}  // namespace

TopWindow XServer::describe(unsigned long id) {
    // A window that no longer exists is returned with zero size and unmapped.
    TopWindow w{id, {}, 0, 0, 0, 0, false};
    XWindowAttributes a;
    if (!XGetWindowAttributes(connection_, id, &a)) return w;
    w.width = a.width;
    w.height = a.height;
    w.mapped = a.map_state == IsViewable;
    Window child = 0;
    // Translated to root coordinates, so a client inside a manager's frame gets its place on the
    // screen, not inside the frame.
    XTranslateCoordinates(connection_, id, DefaultRootWindow(connection_), 0, 0, &w.x, &w.y, &child);
    char* name = nullptr;
    if (XFetchName(connection_, id, &name) && name) {
        w.name = name;
        XFree(name);
    }
    return w;
}

std::vector<TopWindow> XServer::windows() {
    std::vector<TopWindow> list;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // XQueryTree lists the root's children bottom to top, which gives the order windows()
    // promises.
    if (!XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children, &count)) return list;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(connection_, children[i], &a)) continue;
        if (a.map_state != IsViewable) continue;
        // Under a window manager the program's window sits inside a frame of the manager's.
        if (windowManager_) {
            if (const Window client = clientBelow(connection_, children[i])) {
                TopWindow w = describe(client);
                if (w.mapped) list.push_back(w);
                continue;
            }
        }
        // Without a manager, or when no WM_STATE window lies below, the child is listed as itself.
        TopWindow w{children[i], {}, a.x, a.y, a.width, a.height, true};
        char* name = nullptr;
        if (XFetchName(connection_, children[i], &name) && name) {
            w.name = name;
            XFree(name);
        }
        list.push_back(w);
    }
    if (children) XFree(children);
    return list;
}

bool XServer::startWindowManager(const std::filesystem::path& workDir) {
    // An empty configuration folder of its own: openbox takes its stock configuration.
    const std::filesystem::path config = workDir / "openbox-config";
    std::filesystem::create_directories(config);
    windowManager_ = std::make_unique<Process>(
        std::vector<std::string>{"openbox", "--sm-disable"}, workDir,
        std::vector<std::pair<std::string, std::string>>{
            {"DISPLAY", display_}, {"XDG_CONFIG_HOME", config.string()}, {"XDG_DATA_HOME", config.string()}},
        workDir / "openbox.log");
    const Window root = DefaultRootWindow(connection_);
    const Atom check = atomNamed(connection_, "_NET_SUPPORTING_WM_CHECK");
    const Atom selection = atomNamed(connection_, "WM_S0");
    // Ready when openbox still runs, owns the WM_S0 selection for screen 0 and has set
    // _NET_SUPPORTING_WM_CHECK on the root; 30 seconds at most.
    return waitUntil([&] {
        return windowManager_->running() && XGetSelectionOwner(connection_, selection) != None &&
               !longsOf(connection_, root, check).empty();
    }, 30);
}

std::vector<TopWindow> XServer::clientWindows() {
    if (!windowManager_) return windows();
    std::vector<TopWindow> list;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children, &count)) return list;
    for (unsigned i = 0; i < count; ++i)
        if (const Window client = clientBelow(connection_, children[i])) list.push_back(describe(client));
    if (children) XFree(children);
    return list;
}

long XServer::wmState(WindowId id) {
    const std::vector<unsigned long> state = longsOf(connection_, id, atomNamed(connection_, "WM_STATE"));
    // The first long of WM_STATE is the state; a window without the property gives 0.
    return state.empty() ? 0 : long(state[0]);
}

std::vector<std::string> XServer::atoms(WindowId id, const std::string& property) {
    std::vector<std::string> names;
    for (unsigned long a : longsOf(connection_, id, atomNamed(connection_, property.c_str()))) {
        char* name = XGetAtomName(connection_, Atom(a));
        if (name) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

WindowId XServer::activeWindow() {
    const auto active =
        longsOf(connection_, DefaultRootWindow(connection_), atomNamed(connection_, "_NET_ACTIVE_WINDOW"));
    return active.empty() ? 0 : active[0];
}

WindowId XServer::focusWindow() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(connection_, &focus, &revert);
    // No focus and pointer-root focus both give 0.
    if (focus == None || focus == PointerRoot) return 0;
    return focus;
}

void XServer::requestManagerClose(WindowId id) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = atomNamed(connection_, "_NET_CLOSE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // from a pager: the user asked
    // Sent to the root with the substructure masks, where the window manager listens; data.l[1] 2
    // marks the request as coming from a pager.
    XSendEvent(connection_, DefaultRootWindow(connection_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(connection_);
}

QRect XServer::frameOf(WindowId id) {
    const Window rootWindow = DefaultRootWindow(connection_);
    Window w = id;
    // Walks up the parents until the one whose parent is the root: that ancestor is the manager's
    // frame, or the window itself without one.
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(connection_, w, &root, &parent, &children, &n)) return {};
        if (children) XFree(children);
        if (parent == rootWindow || parent == 0) break;
        w = parent;
    }
    XWindowAttributes a;
    if (!XGetWindowAttributes(connection_, w, &a)) return {};
    // The border counts on both sides: 800 x 600 with a border of 1 gives 802 x 602. Any failed
    // query gives an empty rectangle.
    return QRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
}

std::optional<TopWindow> XServer::window(const std::string& name) {
    const std::vector<TopWindow> all = windows();
    // Searched from the end, so of windows sharing a name the topmost is returned.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->name == name) return *it;
    return std::nullopt;
}

void XServer::requestClose(WindowId id) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // NoEventMask sends the event to the window's own client, not to a manager.
    XSendEvent(connection_, id, False, NoEventMask, &event);
    XFlush(connection_);
}

namespace {

// The windows a task switcher would list. Under a window manager that is its client list
// (_NET_CLIENT_LIST): its own frames, mapped a moment before their client is reparented and
// marked, are none of the programs' windows. Without one, the root's children that are not
// override-redirect (menus, tooltips and helpers are).
std::vector<Window> listedWindows(Display* d, Atom clientList) {
    const Window rootWindow = DefaultRootWindow(d);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // When the root carries _NET_CLIENT_LIST that list is used as it stands, even when empty; up
    // to 4096 windows are read.
    if (XGetWindowProperty(d, rootWindow, clientList, 0, 4096, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type != None) {
        std::vector<Window> out;
        if (data && format == 32) {
            const auto* ids = reinterpret_cast<const unsigned long*>(data);
            out.assign(ids, ids + count);
        }
        if (data) XFree(data);
        return out;
    }
    if (data) XFree(data);
    // No client list: the root's children are filtered as the comment above says.
    std::vector<Window> out;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (XQueryTree(d, rootWindow, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, children[i], &a) && !a.override_redirect) out.push_back(children[i]);
        }
        if (children) XFree(children);
    }
    return out;
}

}  // namespace

struct WindowWatch::State {
    // The watch thread has a connection of its own, apart from XServer's.
    Display* connection = nullptr;
    std::atomic<bool> stopping{false};
    // Guards `seen`, written by the thread and copied by seen().
    mutable std::mutex mutex;
    // Entries are only added or overwritten, never removed, so a window that has closed stays as
    // last seen.
    std::map<WindowId, SeenWindow> seen;
    std::thread thread;
};

WindowWatch::WindowWatch(const std::string& display) : state_(std::make_unique<State>()) {
    state_->connection = XOpenDisplay(display.c_str());
    if (!state_->connection) throw std::runtime_error("cannot open " + display);
    // The thread keeps a raw State pointer; this holds because the destructor joins the thread
    // before state_ is freed.
    state_->thread = std::thread([s = state_.get()] {
        Display* d = s->connection;
        const Atom clientList = atomNamed(d, "_NET_CLIENT_LIST");
        while (!s->stopping) {
            for (const Window w : listedWindows(d, clientList)) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) continue;
                SeenWindow seen{{}, {}, {}, a.width, a.height};
                char* name = nullptr;
                if (XFetchName(d, w, &name) && name) {
                    seen.title = name;
                    XFree(name);
                }
                XClassHint hint{nullptr, nullptr};
                if (XGetClassHint(d, w, &hint)) {
                    seen.wmClass = std::string(hint.res_name ? hint.res_name : "") + "/" +
                                   (hint.res_class ? hint.res_class : "");
                    if (hint.res_name) XFree(hint.res_name);
                    if (hint.res_class) XFree(hint.res_class);
                }
                const auto types = longsOf(d, w, atomNamed(d, "_NET_WM_WINDOW_TYPE"));
                if (!types.empty())
                    if (char* type = XGetAtomName(d, Atom(types.front()))) {
                        seen.windowType = type;
                        XFree(type);
                    }
                // A window destroyed while it was read answered with empty properties: such a
                // reading is dropped and the window keeps the one taken while it lived.
                if (!XGetWindowAttributes(d, w, &a)) continue;
                const std::lock_guard lock(s->mutex);
                s->seen[w] = seen;
            }
            // Each pass is followed by 40 ms of sleep, so a window has to stand about that long to
            // be seen.
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
}

WindowWatch::~WindowWatch() {
    // Stopping, joining and only then closing: the thread uses the connection until it ends.
    state_->stopping = true;
    state_->thread.join();
    XCloseDisplay(state_->connection);
}

std::map<WindowId, SeenWindow> WindowWatch::seen() const {
    const std::lock_guard lock(state_->mutex);
    // A copy is returned, so the caller can read it while the thread goes on.
    return state_->seen;
}

bool waitUntil(const std::function<bool()>& ready, double seconds, int everyMs) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        // `ready` is asked before the deadline is checked, so it is asked at least once even with
        // 0 seconds, and once more after the last sleep: with 0.25 s and 100 ms it is asked near
        // 0, 100, 200 and 300 ms.
        if (ready()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
    }
}

namespace {
// A null rectangle means the whole picture; any other is clipped to it, so an area off the picture
// counts no pixels.
QRect areaOf(const QImage& image, QRect area) { return area.isNull() ? image.rect() : area.intersected(image.rect()); }
}  // namespace

double changed(const QImage& a, const QImage& b, QRect area) {
    // Pictures of different sizes, or a null one, count as entirely changed.
    if (a.size() != b.size() || a.isNull()) return 1.0;
    const QRect r = areaOf(a, area);
    long differing = 0, all = 0;
    // Only every second pixel in both directions is sampled: a 10 x 10 area gives 25 samples, and
    // 5 differing give 0.2.
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            ++all;
            // A pixel differs when its three channel differences add up to more than 30.
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 30)
                ++differing;
        }
    // An empty area reports no change.
    return all ? double(differing) / double(all) : 0.0;
}

int countColour(const QImage& image, QRgb rgb, int tolerance, QRect area) {
    const QRect r = areaOf(image, area);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Each channel is checked on its own, inclusive: with tolerance 40, (30, 230, 250)
            // counts as cyan.
            if (std::abs(qRed(p) - qRed(rgb)) <= tolerance && std::abs(qGreen(p) - qGreen(rgb)) <= tolerance &&
                std::abs(qBlue(p) - qBlue(rgb)) <= tolerance)
                ++n;
        }
    return n;
}

int countLit(const QImage& image, QRect area) {
    const QRect r = areaOf(image, area);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) ++n;
    return n;
}

bool xdotool(const std::string& display, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    // xdotool's output is discarded; only its exit code tells the result.
    Process p(argv, {}, {{"DISPLAY", display}}, "/dev/null");
    // Twenty seconds at most; a run still going then counts as failure, and leaving this function
    // stops it through the Process destructor.
    const bool done = waitUntil([&] { return !p.running(); }, 20);
    return done && p.exitCode() == 0;
}

}  // namespace kelvo::systemtest
