#pragma once
// Moving through the 3D menu: page actions build their page once and push it each time they
// run; back actions pop the page stack (after a question, with a change of music, or both);
// the screen loader opens a screen inside the menu; and the program's exit.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/shell/Actions.h"
#include "game/shell/Menu3D.h"
#include "game/shell/ScreenHost.h"
#include "game/shell/ScreenNames.h"

namespace kelvo::shell {

// A page action: its page, built when the action is made.
class PageAction : public IAction {
public:
    const Menu3DRef& page() const { return page_; }

protected:
    Menu3DRef page_;
};

class ActionOptMenu : public PageAction {
public:
    ActionOptMenu();
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;
};

class ActionHelpMenu : public PageAction {
public:
    ActionHelpMenu();
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;
};

class ActionExitMenu : public PageAction {
public:
    ActionExitMenu();
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;
};

// Drops the top page and shows the one below it.
class ActionGotoPrev : public IAction {
public:
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;
};

// Goes back when the menu's message box is answered Yes.
class ActionGotoPrevMsgBox : public IAction {
public:
    void initialize(std::string new_prompt) { prompt_ = std::move(new_prompt); }
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;

private:
    ActionGotoPrev inner_;
    std::string prompt_ = "Are you sure you want to go back?";
};

// Goes back, then plays a music piece.
class ActionGotoPrevMusic : public IAction {
public:
    void initialize(int32_t index) { musicIndex_ = index; }
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;

private:
    ActionGotoPrev inner_;
    int32_t musicIndex_ = -1;
};

class ActionGotoPrevMsgBoxMusic : public IAction {
public:
    void initialize(int32_t index, std::string new_prompt) {
        musicIndex_ = index;
        prompt_ = std::move(new_prompt);
    }
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;

private:
    ActionGotoPrev inner_;
    int32_t musicIndex_ = -1;
    std::string prompt_ = "Are you sure you want to go back?";
};

// Opens a screen inside the menu: shows it without blocking, then runs its own action, which
// registers it with the window.
class ActionFrmLoader : public IAction {
public:
    // Error 1 for no screen.
    bool initialize(std::shared_ptr<MenuScreen> frm);
    // The screen of that window name, asked of the program when the loader first runs.
    void initializeOnFirstUse(std::string formName) { formName_ = std::move(formName); }
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;
    const std::shared_ptr<MenuScreen>& form() const { return form_; }

private:
    std::shared_ptr<MenuScreen> form_;
    std::string formName_;
};

// Asks to end the program and ends the menu loop.
class ActionExitApp : public IAction {
public:
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;
};

// Makes the next player of the roster the current one, round the roster.
class ActionChngPly : public IAction {
public:
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;

private:
    int32_t playerIndex_ = 0;
};

// One item of a page built the usual way: a cube (edge 0.5) or tetrahedron (0.25) coloured
// r, g, b; the picture `image` from the menu folder (frames -1, -1 for one picture) shown at
// the sprite position; a new highlight and click sound.
struct ItemRecipe {
    enum Shape { Cube, Tetrahedron } shape;
    float x, y, z;
    int32_t r, g, b;
    const char* image;
    int32_t firstFrame, frameCount;
    float spriteX, spriteY, spriteZ;
};
SubMenuRef buildItem(const ItemRecipe& recipe, IActionRef clickAction);
// A screen loader on the program's screen of that window name (one of `screen_name`); a loader
// that opens nothing when no screen factory is installed.
IActionRef screenLoader(std::string_view formName);

}  // namespace kelvo::shell
