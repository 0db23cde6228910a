#pragma once
// The two interfaces everything in the 3D menu reacts through, and the menu's own small
// implementations of them.
//  - IAction: a command. Pages show themselves through it, items hover and click through it,
//    and the screen loader opens a screen (game/shell/ScreenHost.h) through it.
//  - IEventAction: a receiver of an item's mouse, frame and draw callbacks.
// An operation an implementer does not define answers true and does nothing.
#include <cstdint>
#include <memory>

#include "media/TonekSound.h"
#include "platform/Object.h"
#include "records/DataFiles.h"

namespace kelvo::shell {

class MenuHost;
class SubMenu;
class Menu3D;
using SubMenuRef = std::shared_ptr<SubMenu>;
using Menu3DRef = std::shared_ptr<Menu3D>;
using PlayersRef = std::shared_ptr<records::PlayerList>;

class IAction : public Object {
public:
    // `sender` is the item whose action runs, empty for a queued action; `players` is the
    // menu's roster.
    virtual bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) = 0;
};
using IActionRef = std::shared_ptr<IAction>;

class IEventAction {
public:
    virtual ~IEventAction() = default;
    virtual bool mouseMove(int16_t /*button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) { return true; }
    virtual bool mouseDown(int16_t /*button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) { return true; }
    virtual bool mouseUp(int16_t /*button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) { return true; }
    virtual bool mouseClick() { return true; }
    virtual bool frameMove(MenuHost& /*sender*/) { return true; }
    virtual bool draw(MenuHost& /*sender*/) { return true; }
};
using IEventActionRef = std::shared_ptr<IEventAction>;

// The highlight of the item under the mouse: the item's mesh loses its own tint and the item
// gets one highlight tint, applied at its next draw only.
class ActionHoverSubMenu : public IAction {
public:
    uint32_t hoverColour = 0x969696;  // red, green and blue 150

    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;
};

// Ends the menu loop after the current pass.
class ActionCloseMenu : public IAction {
public:
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;
};

// An item's click sound, loaded at its first click and kept.
class EventMouseMoveSound : public Object, public IEventAction {
public:
    bool mouseClick() override;
    const std::shared_ptr<media::TonekSound>& clickSound() const { return clickSound_; }

private:
    std::shared_ptr<media::TonekSound> clickSound_;
};

}  // namespace kelvo::shell
