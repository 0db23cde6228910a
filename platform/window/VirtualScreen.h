#pragma once
// Display modes on a desktop whose monitor modes the program may not change: the screen keeps
// its mode, and a "virtual screen mode" is the size at which the programs draw. A window shown
// through place() fills the screen and shows its picture scaled to it (PictureWidget), or is
// a window of the mode's size where the platform has no full-screen windows.
#include <QObject>
#include <QSize>
#include <string>
#include <vector>

class QWidget;

namespace kelvo::platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int frequency = 0;  // hertz
    std::string deviceName;

    QSize size() const { return {width, height}; }
    bool operator==(const DisplayMode&) const = default;
};

class VirtualScreen : public QObject {
    Q_OBJECT
public:
    // The one virtual screen of the program, its desktop mode taken from the primary screen
    // the first time it is asked for (an 800 by 600 desktop without a screen).
    static VirtualScreen& instance();

    explicit VirtualScreen(DisplayMode desktop);

    // The desktop's mode as captured at start: what restoring returns to.
    const DisplayMode& desktop() const { return desktop_; }
    // The modes on offer: the desktop's own first, then the common sizes that fit on it,
    // smallest first, all in the desktop's colour depth and refresh rate.
    std::vector<DisplayMode> modes() const;
    // The mode in force.
    const DisplayMode& current() const { return current_; }
    QSize size() const { return current_.size(); }

    // Makes `mode` the mode in force. Refused (false, nothing changes) when its width or height
    // is not positive or larger than the desktop's; colour depth and refresh rate are kept as
    // asked.
    bool change(const DisplayMode& mode);
    // Back to the desktop's mode.
    void restore();

    // Sets `window` up for the current mode (see the top of this file), before or after it is
    // shown, and keeps it so when the mode changes.
    void place(QWidget& window);

    // True when the platform gives windows the whole screen; false for the headless ones.
    static bool hasFullScreenWindows();

signals:
    void modeChanged();

private:
    DisplayMode desktop_;
    DisplayMode current_;
};

}  // namespace kelvo::platform
