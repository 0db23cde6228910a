/*
 * Keeps the program's virtual display mode: the desktop mode read once from the primary screen,
 * the mode in force, and the offered modes built from a fixed table of sizes. change() checks a
 * mode against the desktop size and emits modeChanged only when the mode differs. place() sizes a
 * window for the current mode and connects it to that signal once, so later mode changes resize it
 * too.
 */
#include "platform/window/VirtualScreen.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace kelvo::platform {
namespace {

// The sizes monitors commonly offer, smallest first.
constexpr QSize kCommonSizes[] = {
    {640, 480},   {800, 600},   {1024, 768},  {1152, 864},  {1280, 720},  {1280, 800},  {1280, 960},
    {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900},  {1600, 1200}, {1680, 1050}, {1920, 1080},
    {1920, 1200}, {2560, 1440}, {2560, 1600}, {3840, 2160},
};

DisplayMode primaryScreenMode() {
    // These defaults hold without a GUI application or a primary screen, and each screen value
    // replaces its default only when it is usable.
    DisplayMode mode{800, 600, 32, 60, "DISPLAY"};
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return mode;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        if (!size.isEmpty()) {
            mode.width = size.width();
            mode.height = size.height();
        }
        // True colour is 24 bits of colour in 32-bit pixels; the runtime calls that 32.
        mode.bitsPerPixel = screen->depth() >= 24 ? 32 : screen->depth();
        // A refresh rate of 59.94 Hz rounds to 60.
        if (screen->refreshRate() > 0) mode.frequency = int(std::lround(screen->refreshRate()));
        if (!screen->name().isEmpty()) mode.deviceName = screen->name().toStdString();
    }
    return mode;
}

}  // namespace

VirtualScreen& VirtualScreen::instance() {
    // The screen is created on the first call and never deleted; the static pointer is initialized
    // only once.
    static VirtualScreen* screen = new VirtualScreen(primaryScreenMode());  // lives as long as the program
    return *screen;
}

VirtualScreen::VirtualScreen(DisplayMode desktop) : desktop_(std::move(desktop)), current_(desktop_) {}

std::vector<DisplayMode> VirtualScreen::modes() const {
    std::vector<DisplayMode> list{desktop_};
    for (QSize size : kCommonSizes) {
        // Sizes larger than the desktop in either direction, or equal to it, are left out, since
        // the desktop itself is already first. On a 1366x768 desktop, 1280x720 is offered but
        // 1280x800 is not.
        if (size.width() > desktop_.width || size.height() > desktop_.height || size == desktop_.size()) continue;
        DisplayMode mode = desktop_;
        mode.width = size.width();
        mode.height = size.height();
        list.push_back(mode);
    }
    return list;
}

bool VirtualScreen::change(const DisplayMode& mode) {
    // As a monitor would, refuse a size the screen cannot show.
    if (mode.width <= 0 || mode.height <= 0 || mode.width > desktop_.width || mode.height > desktop_.height) return false;
    // The comparison comes before the device name is filled in, so a mode with an empty name
    // counts as changed even when everything else matches the current mode.
    const bool changed = !(mode == current_);
    current_ = mode;
    if (current_.deviceName.empty()) current_.deviceName = desktop_.deviceName;
    if (changed) emit modeChanged();
    return true;
}

void VirtualScreen::restore() { change(desktop_); }

bool VirtualScreen::hasFullScreenWindows() {
    const QString platform = QGuiApplication::platformName();
    // The offscreen and minimal platforms, and an empty platform name, count as having no
    // full-screen windows.
    return !(platform == "offscreen" || platform == "minimal" || platform.isEmpty());
}

void VirtualScreen::place(QWidget& window) {
    // apply holds the window through a QPointer, so a call after the window is gone does nothing.
    // The connection, made with the window as context, also ends when the window is destroyed.
    auto apply = [this, w = QPointer<QWidget>(&window)] {
        if (!w) return;
        if (hasFullScreenWindows()) {
            // The geometry too: without a window manager the full-screen state alone does nothing.
            if (const QScreen* screen = w->screen()) w->setGeometry(screen->geometry());
            w->setWindowState(w->windowState() | Qt::WindowFullScreen);
        } else {
            w->setWindowState(w->windowState() & ~Qt::WindowFullScreen);
            if (const QScreen* screen = w->screen()) w->move(screen->geometry().topLeft());
            // Without full-screen windows, the window gets exactly the mode's size at the screen's
            // top-left corner.
            w->resize(size());
        }
    };
    apply();
    // The property marks windows that are already connected, so placing a window again applies the
    // mode but adds no second connection.
    if (!window.property("kelvoOnVirtualScreen").toBool()) {
        window.setProperty("kelvoOnVirtualScreen", true);
        connect(this, &VirtualScreen::modeChanged, &window, apply);
    }
}

}  // namespace kelvo::platform
