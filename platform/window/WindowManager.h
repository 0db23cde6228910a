#pragma once
// What the window system's window manager does to our windows. A window manager takes a
// window's minimise or restore as an event of its own, after the request: a program that asks
// for both in one go can see them taken in the other order.
#include <QWidget>
#include <functional>

namespace kelvo::platform {

// Whether a window manager runs on the X server the program shows on (it owns the ICCCM
// selection WM_S<screen>); false on every other platform, and offscreen.
bool windowManagerRunning();

// Minimises `window`, lets `replace` lay it out anew, and restores it: shown, raised and
// active, in the window state it had besides the minimise. Under a window manager the restore
// waits until the minimise has been taken (the window left the screen), and returns once the
// window is back on the screen; each wait is bounded, so a manager that refuses cannot hold the
// program up.
void minimizeAndRestore(QWidget& window, const std::function<void()>& replace);

// After show(): pumps events other than the user's until the window is on the screen (exposed),
// bounded as above; true when it is. A window manager maps a window some time after the request,
// and a program that pumps nothing while it works would otherwise leave it unpainted.
bool waitUntilExposed(QWidget& window);

}  // namespace kelvo::platform
