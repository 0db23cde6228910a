/*
 * Detects an X window manager and carries out a minimise followed by a restore, or a wait for a
 * window to appear, by pumping the Qt event loop under a time bound. pumpUntil alternates event
 * passes with a test until the test holds or time runs out, and exposed reports whether the
 * window's native handle is on screen. minimizeAndRestore asks windowManagerRunning once and waits
 * only when it is true, so builds without XCB never wait there.
 */
#include "platform/window/WindowManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <functional>
#include <string>

#include "platform/window/MessagePump.h"

#ifdef KELVO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace kelvo::platform {

namespace {

// Pumps events until `done` holds or `ms` have passed; true when it held.
bool pumpUntil(const std::function<bool()>& done, int ms,
               QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Events run before each test, so a condition already true still gets one pass; with ms at
        // or below zero the condition is tested exactly once.
        QCoreApplication::processEvents(flags);
        if (done()) return true;
        if (clock.elapsed() >= ms) return false;
        // The pause keeps the loop from spinning, and the bound can overshoot ms by one pause plus
        // one pass of events.
        QThread::msleep(5);
    }
}

// Generous: the manager answers within milliseconds, but a loaded machine delays it.
constexpr int kManagerAnswerMs = 3000;

bool exposed(const QWidget& window) {
    // A window never shown has no handle yet and counts as off screen.
    const QWindow* handle = window.windowHandle();
    return handle && handle->isExposed();
}

}  // namespace

bool windowManagerRunning() {
#ifdef KELVO_HAVE_XCB
    auto* app = qGuiApp;
    if (!app) return false;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* c = x11->connection();
    const int screens = xcb_setup_roots_length(xcb_get_setup(c));
    for (int i = 0; i < screens; ++i) {
        const std::string name = "WM_S" + std::to_string(i);
        // only_if_exists is 1, so asking never creates the atom; an atom that does not exist yet
        // cannot be owned, and that screen is skipped.
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.c_str()), nullptr);
        if (!atom) continue;
        const xcb_atom_t selection = atom->atom;
        // xcb replies are allocated for the caller and released with free; the atom value is
        // copied out first.
        std::free(atom);
        if (selection == XCB_ATOM_NONE) continue;
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
        // A failed request (null reply) counts as unowned.
        const bool owned = owner && owner->owner != XCB_NONE;
        std::free(owner);
        if (owned) return true;
    }
#endif
    return false;
}

void minimizeAndRestore(QWidget& window, const std::function<void()>& replace) {
    const bool managed = windowManagerRunning();
    const auto onScreen = [&window] { return exposed(window); };
    window.showMinimized();
    // The manager takes the minimise by taking the window off the screen; restored before that,
    // the late minimise would win.
    if (managed) pumpUntil([&] { return !onScreen(); }, kManagerAnswerMs);
    if (replace) replace();
    // Only the minimised bit is cleared, so a maximised or full-screen state survives the round
    // trip.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    // Neither wait's result is checked: the restore steps run whether or not the manager answered
    // in time.
    if (managed) pumpUntil(onScreen, kManagerAnswerMs);
    DoEvents();
}

bool waitUntilExposed(QWidget& window) {
    // User input stays queued rather than handled while the window is still appearing.
    return pumpUntil([&window] { return exposed(window); }, kManagerAnswerMs, QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kelvo::platform
