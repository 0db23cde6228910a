#pragma once
// Drives the real program's menu windows from inside their own frame loops: each step runs on a
// menu window once it is up and loaded, and the next step waits for the next window.
#include <functional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "game/menu/frmMainMenu.h"

namespace kelvo::shell::testing {

inline frmMainMenu* shownMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<frmMainMenu*>(w); menu && menu->isVisible() && menu->loaded()) return menu;
    return nullptr;
}

// Clicks item `item` of the page shown, as the picking would.
inline void click(frmMainMenu& menu, int item) {
    auto page = menu.displayedMenu();
    auto sub = page->getSubMenus().at(size_t(item));
    sub->executeClickAction(menu, sub, menu.getPlayers());
}

// Clicks the page's item that opens a screen, and finds the screen (other pages made theirs too).
template <class Screen>
Screen* opened(frmMainMenu& menu, int item) {
    click(menu, item);
    for (Screen* screen : menu.findChildren<Screen*>())
        if (screen->isOpen()) return screen;
    return nullptr;
}

class MenuScript : public QObject {
public:
    // A step that is asked again, on the same window, until it answers true (it waits on the
    // menu's own frame steps).
    using Poll = std::function<bool(frmMainMenu&)>;
    using Step = std::function<void(frmMainMenu&)>;

    explicit MenuScript(std::vector<Poll> steps) : steps_(std::move(steps)) {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    explicit MenuScript(std::vector<Step> steps) : MenuScript(once(std::move(steps))) {}
    size_t done() const { return next_; }

private:
    static std::vector<Poll> once(std::vector<Step> steps) {
        std::vector<Poll> polls;
        for (auto& s : steps) polls.push_back([s = std::move(s)](frmMainMenu& m) { return s(m), true; });
        return polls;
    }
    // Each step runs on a window of its own: the one before must be gone.
    void poll() {
        frmMainMenu* menu = shownMenu();
        if (!menu || next_ >= steps_.size()) return;
        if (current_) {
            if (menu != current_) return;
        } else {
            if (menu == last_) return;
            current_ = menu;
        }
        if (!steps_[next_](*menu)) return;
        ++next_;
        last_ = current_;
        current_ = nullptr;
    }
    std::vector<Poll> steps_;
    size_t next_ = 0;
    QPointer<frmMainMenu> last_, current_;
    QTimer timer_;
};

}  // namespace kelvo::shell::testing
