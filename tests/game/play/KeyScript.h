#pragma once
// Presses keys in the windows of a running modal loop, one key per timer tick, so that a key
// that opens a nested modal window is followed by the keys meant for that window.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <memory>
#include <string>

namespace kelvo::play::playtest {

struct KeyPress {
    std::string window;  // object name of the top-level window to press in
    Qt::Key key;
};

inline QWidget* visibleWindow(const std::string& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName().toStdString() == name) return w;
    return nullptr;
}

// The keys still to press; only the timers waiting to press the next one hold it, so it goes
// with the last of them.
struct KeyScriptState {
    std::deque<KeyPress> pending;
    int tries = 0;
};

inline void pressNext(const std::shared_ptr<KeyScriptState>& s) {
    if (s->pending.empty()) return;
    QWidget* target = visibleWindow(s->pending.front().window);
    if (!target && ++s->tries < 400) {
        QTimer::singleShot(5, [s] { pressNext(s); });
        return;
    }
    const KeyPress k = s->pending.front();
    s->pending.pop_front();
    s->tries = 0;
    QTimer::singleShot(5, [s] { pressNext(s); });  // before the press: the press may open a modal window
    if (target) QTest::keyClick(target, k.key);
}

// Presses the keys in turn; a key whose window is not up yet waits for it (up to ~2 s).
inline void pressInTurn(std::deque<KeyPress> keys) {
    auto s = std::make_shared<KeyScriptState>();
    s->pending = std::move(keys);
    QTimer::singleShot(0, [s] { pressNext(s); });
}

}  // namespace kelvo::play::playtest
