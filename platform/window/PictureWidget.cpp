/*
 * Paints the picture, which the widget does not own, into the widget, scaled and centred with
 * black bars when the sizes differ. It also turns Qt's mouse, key and close events into calls of
 * the public handlers. pictureRect decides where the picture goes; paintEvent draws into that
 * rectangle and toPicture maps positions back through it, so the two stay in agreement. Every
 * handler call goes through guarded(). A key press checks a QPointer after the key-down handler,
 * because that handler may delete the widget.
 */
#include "platform/window/PictureWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "platform/draw/Picture.h"
#include "platform/io/Ansi.h"
#include "platform/io/VirtualKeys.h"
#include "platform/window/Boundary.h"

namespace kelvo::platform {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {
    // Mouse tracking makes moves arrive with no button held, so onMouseMove can see button 0.
    // StrongFocus lets the widget take keys once it has focus from a click or from the keyboard.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted from the picture; Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::setPicture(const Picture* picture) {
    picture_ = picture;
    // update() only schedules a paint, which happens at the next event pump; present() repaints at
    // once.
    update();
}

void PictureWidget::present() { repaint(); }

QRect PictureWidget::pictureRect() const {
    // With no picture, or one with no pixels, the whole widget is the target.
    if (!picture_ || picture_->width() <= 0 || picture_->height() <= 0) return rect();
    const QSize size = picture_->image().size();
    if (size == this->size()) return rect();
    // Scaled to fit, proportions kept, centred: a smaller mode shows as on a monitor that scales.
    const QSize fitted = size.scaled(this->size(), Qt::KeepAspectRatio);
    // A 640x480 picture in a 1920x1080 widget scales to 1440x1080 and sits at x 240, y 0.
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QPointF PictureWidget::toPicture(QPointF p) const {
    if (!picture_ || picture_->width() <= 0 || picture_->height() <= 0) return p;
    const QRect r = pictureRect();
    // When the sizes are equal, pictureRect returned the whole widget, so the offset removed is
    // zero and positions are not clamped.
    if (r.size() == picture_->image().size()) return p - r.topLeft();
    // With the rectangle above, widget x 960 maps to (960 - 240) * 640 / 1440 = 320 in the
    // picture.
    const double x = (p.x() - r.x()) * picture_->width() / r.width();
    const double y = (p.y() - r.y()) * picture_->height() / r.height();
    // The bars beside a scaled picture belong to its nearest edge.
    return {std::clamp(x, 0.0, double(picture_->width() - 1)), std::clamp(y, 0.0, double(picture_->height() - 1))};
}

int PictureWidget::buttonCode(Qt::MouseButtons buttons) {
    // Held buttons combine, so left and right together give 3.
    return (buttons & Qt::LeftButton ? vbLeftButton : 0) | (buttons & Qt::RightButton ? vbRightButton : 0) |
           (buttons & Qt::MiddleButton ? vbMiddleButton : 0);
}

int PictureWidget::shiftMask(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? vbShiftMask : 0) | (modifiers & Qt::ControlModifier ? vbCtrlMask : 0) |
           (modifiers & Qt::AltModifier ? vbAltMask : 0);
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_ || picture_->width() <= 0 || picture_->height() <= 0) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QRect target = pictureRect();
    // Black fills the bars around a scaled picture, and smoothing is switched on only when the
    // picture is scaled.
    if (target != rect()) {
        painter.fillRect(rect(), Qt::black);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    painter.drawImage(target, picture_->image());
}

void PictureWidget::deliverMouse(const MouseHandler& handler, int button, QMouseEvent* event) {
    if (!handler) return;
    const QPointF at = toPicture(event->position());
    const int shift = shiftMask(event->modifiers());
    guarded([&] { handler(button, shift, float(at.x()), float(at.y())); });
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    // A button other than left, right or middle gives 0 and calls no handler.
    if (const int button = buttonCode(event->button())) deliverMouse(onMouseDown, button, event);
}

// Moves report every held button through buttons() and are delivered even when no button is held.
void PictureWidget::mouseMoveEvent(QMouseEvent* event) { deliverMouse(onMouseMove, buttonCode(event->buttons()), event); }

void PictureWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (const int button = buttonCode(event->button())) deliverMouse(onMouseUp, button, event);
}

void PictureWidget::keyPressEvent(QKeyEvent* event) {
    const int shift = shiftMask(event->modifiers());
    const QPointer<PictureWidget> alive(this);  // a handler may close and delete the window
    // A key without a virtual-key code calls no key-down handler but can still reach onKeyPress
    // below.
    if (const int code = io::virtualKeyCode(*event); code && onKeyDown) guarded([&] { onKeyDown(code, shift); });
    // onKeyPress runs only when the event carries text. The first character is converted, and a
    // conversion that gives nothing calls no handler.
    if (alive && onKeyPress && !event->text().isEmpty()) {
        const std::string ansi = io::ansiFromUtf8(event->text().left(1).toStdString());
        if (!ansi.empty()) guarded([&] { onKeyPress(static_cast<unsigned char>(ansi[0])); });
    }
}

void PictureWidget::keyReleaseEvent(QKeyEvent* event) {
    // X11 repeats a held key as a release and a press, both marked auto-repeat.
    if (event->isAutoRepeat()) return;
    const int shift = shiftMask(event->modifiers());
    if (const int code = io::virtualKeyCode(*event); code && onKeyUp) guarded([&] { onKeyUp(code, shift); });
}

void PictureWidget::closeEvent(QCloseEvent* event) {
    // Without a handler, Qt's default close handling applies.
    if (!onCloseRequest) return QWidget::closeEvent(event);
    bool accept = false;
    // An exception in the handler leaves accept false, so the window stays open.
    guarded([&] { accept = onCloseRequest(); });
    if (accept)
        event->accept();
    else
        event->ignore();
}

bool PictureWidget::focusNextPrevChild(bool) { return false; }

}  // namespace kelvo::platform
