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
    HideWatch(QWidget& window, QEventLoop& loop) : loop_(loop) {
        window.installEventFilter(this);
        connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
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

void showModal(QWidget& window, const std::function<void()>& whileShown) {
    QPointer<QWidget> alive(&window);
    const Qt::WindowModality before = window.windowModality();
    if (!window.isVisible()) {
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
    }
    struct RestoreModality {
        QPointer<QWidget>& w;
        Qt::WindowModality m;
        ~RestoreModality() {
            if (w && !w->isVisible()) w->setWindowModality(m);
        }
    } restore{alive, before};
    if (whileShown) whileShown();
    if (!alive || !alive->isVisible()) return;
    QEventLoop loop;
    HideWatch watch(*alive, loop);
    loop.exec(QEventLoop::DialogExec);
}

void runModal(QWidget& window, const std::function<void()>& body) {
    QPointer<QWidget> alive(&window);
    const Qt::WindowModality before = window.windowModality();
    if (!window.isVisible()) window.setWindowModality(Qt::ApplicationModal);
    struct RestoreModality {
        QPointer<QWidget>& w;
        Qt::WindowModality m;
        ~RestoreModality() {
            if (w && !w->isVisible()) w->setWindowModality(m);
        }
    } restore{alive, before};
    body();
    if (!alive || !alive->isVisible()) return;
    QEventLoop loop;
    HideWatch watch(*alive, loop);
    loop.exec(QEventLoop::DialogExec);
}

}  // namespace kelvo::platform
