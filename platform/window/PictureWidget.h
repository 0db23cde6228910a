#pragma once
// The on-screen picture box: shows a Picture that its owner draws into, scaled to the widget
// when their sizes differ (a virtual screen mode smaller than the desktop), and hands the
// runtime's mouse and key events to named handlers in the runtime's terms.
//
// Mouse: button codes 1 left, 2 right, 4 middle (down and up: the button that changed; move:
// every button held, 0 for none, as mouse tracking is on), shift mask 1 shift, 2 ctrl, 4 alt,
// and x, y in the picture's pixels. Keys: Windows virtual-key codes (io::virtualKeyCode) with
// the shift mask, and the typed character's code for key press. Auto-repeat arrives as further
// key downs without key ups in between, as on Windows (X11's synthetic releases are dropped).
// Every handler runs inside guarded(): an exception is reported, never passed to Qt.
#include <QWidget>
#include <functional>

namespace kelvo {
namespace platform {
class Picture;
}
}  // namespace kelvo

namespace kelvo::platform {

enum MouseButtonCode : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftMaskCode : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

class PictureWidget : public QWidget {
    Q_OBJECT
public:
    using MouseHandler = std::function<void(int button, int shift, float x, float y)>;
    using KeyHandler = std::function<void(int keyCode, int shift)>;
    using KeyPressHandler = std::function<void(int keyAscii)>;

    explicit PictureWidget(QWidget* parent = nullptr);

    // The picture shown; not owned, and may be null (the widget is then black).
    void setPicture(const Picture* picture);
    const Picture* picture() const { return picture_; }

    // Shows the picture's current pixels now, before returning (after the owner drew into it).
    void present();

    // Widget position to the picture's pixels (and back), through the scaling in force.
    QPointF toPicture(QPointF widgetPosition) const;
    QRect pictureRect() const;

    MouseHandler onMouseDown, onMouseMove, onMouseUp;
    KeyHandler onKeyDown, onKeyUp;
    KeyPressHandler onKeyPress;
    // A close asked for from outside the program (the window manager's close box, Alt+F4).
    // Without a handler the window hides; with one, it stays unless the handler answers true.
    std::function<bool()> onCloseRequest;

    // The runtime's codes of Qt's buttons and modifiers.
    static int buttonCode(Qt::MouseButtons buttons);
    static int shiftMask(Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab and Backtab are keys of the program, not focus moves.
    bool focusNextPrevChild(bool next) override;

private:
    void deliverMouse(const MouseHandler& handler, int button, QMouseEvent* event);

    const Picture* picture_ = nullptr;
};

}  // namespace kelvo::platform
