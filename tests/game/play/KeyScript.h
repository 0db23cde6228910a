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

// Presses the keys in turn; a key whose window is not up yet waits for it (up to ~2 s).
inline void pressInTurn(std::deque<KeyPress> keys) {
    auto pending = std::make_shared<std::deque<KeyPress>>(std::move(keys));
    auto tries = std::make_shared<int>(0);
    auto next = std::make_shared<std::function<void()>>();
    *next = [pending, tries, next] {
        if (pending->empty()) return;
        QWidget* target = visibleWindow(pending->front().window);
        if (!target && ++*tries < 400) {
            QTimer::singleShot(5, *next);
            return;
        }
        const KeyPress k = pending->front();
        pending->pop_front();
        *tries = 0;
        QTimer::singleShot(5, *next);  // before the press: the press may open a modal window
        if (target) QTest::keyClick(target, k.key);
    };
    QTimer::singleShot(0, *next);
}

}  // namespace kelvo::play::playtest
