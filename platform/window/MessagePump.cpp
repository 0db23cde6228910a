/*
 * Pumps Qt events for programs that run their own loops, and provides the blocking modal shows.
 * runModalWindow makes the window application-modal and runs the caller's body. If the window is
 * still visible afterwards, it waits in a nested event loop, which HideWatch ends when the window
 * hides or is destroyed. The window's earlier modality is put back on return, but only if the
 * window is hidden by then.
 */
#include "platform/window/MessagePump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>

namespace kelvo::platform {
namespace {

// Ends an event loop when the watched window hides or goes away.
class HideWatch final : public QObject {
public:
    // The destroyed connection ends the loop even when the window is deleted while the loop waits.
    HideWatch(QWidget& window, QEventLoop& loop) : loop_(loop) {
        window.installEventFilter(this);
        connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
        // The event is passed on and never consumed, so the window still handles its own hide.
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool GetInputState() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

namespace {

// The window modal while `body` runs and then until it hides; its own modality back once hidden.
void runModalWindow(QWidget& window, bool showFirst, const std::function<void()>& body) {
    QPointer<QWidget> alive(&window);
    const Qt::WindowModality before = window.windowModality();
    // Modality is set only on a hidden window; a window that is already up keeps its modality, and
    // showFirst has no effect on it.
    if (!window.isVisible()) {
        window.setWindowModality(Qt::ApplicationModal);
        if (showFirst) window.show();
    }
    struct RestoreModality {
        QPointer<QWidget>& w;
        Qt::WindowModality m;
        // The modality is restored only once the window is hidden, and through a QPointer, so a
        // window that the body deleted is not touched.
        ~RestoreModality() {
            if (w && !w->isVisible()) w->setWindowModality(m);
        }
    } restore{alive, before};
    if (body) body();
    // A body that ran its own loop and then hid or deleted the window returns here without
    // entering an event loop.
    if (!alive || !alive->isVisible()) return;
    QEventLoop loop;
    HideWatch watch(*alive, loop);
    loop.exec(QEventLoop::DialogExec);
}

}  // namespace

void showModal(QWidget& window, const std::function<void()>& whileShown) { runModalWindow(window, true, whileShown); }

void runModal(QWidget& window, const std::function<void()>& body) { runModalWindow(window, false, body); }

}  // namespace kelvo::platform
