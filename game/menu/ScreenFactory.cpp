#include "game/menu/ScreenFactory.h"

#include <QPointer>

#include <map>
#include <memory>
#include <string>

#include "game/shell/MenuRelatedMod.h"

// Each screen joins the menu as its window is written; every screen is made from the menu window.
#if __has_include("game/screens/frmGarage.h")
#include "game/screens/frmGarage.h"
#define KELVO_SCREEN_GARAGE 1
#endif
#if __has_include("game/screens/frmShop.h")
#include "game/screens/frmShop.h"
#define KELVO_SCREEN_SHOP 1
#endif
#if __has_include("game/screens/frmStats.h")
#include "game/screens/frmStats.h"
#define KELVO_SCREEN_STATS 1
#endif
#if __has_include("game/screens/frmDMPlayer.h")
#include "game/screens/frmDMPlayer.h"
#define KELVO_SCREEN_ROSTER 1
#endif
#if __has_include("game/screens/frmDMGame.h")
#include "game/screens/frmDMGame.h"
#define KELVO_SCREEN_MATCH_SETTINGS 1
#endif
#if __has_include("game/screens/frmSoundOptions.h")
#include "game/screens/frmSoundOptions.h"
#define KELVO_SCREEN_SOUND 1
#endif
#if __has_include("game/screens/frmDisplayOptions.h")
#include "game/screens/frmDisplayOptions.h"
#define KELVO_SCREEN_DISPLAY 1
#endif
#if __has_include("game/screens/frmPlayerOptions.h")
#include "game/screens/frmPlayerOptions.h"
#define KELVO_SCREEN_KEYS 1
#endif
#if __has_include("game/screens/HelpScreens.h")
#include "game/screens/HelpScreens.h"
#define KELVO_SCREEN_ABOUT 1
#define KELVO_SCREEN_INSTRUCTIONS 1
#define KELVO_SCREEN_FIRST_RUN 1
#endif
#if __has_include("game/screens/frmCredits.h")
#include "game/screens/frmCredits.h"
#define KELVO_SCREEN_CREDITS 1
#endif

namespace kelvo::shell {

namespace {

// A screen is a child of the menu window, which deletes it when it closes; the menu's
// reference lets go of it without deleting it a second time.
template <class Screen>
std::shared_ptr<MenuScreen> make(QWidget* menuWindow) {
    auto* screen = new Screen(menuWindow);
    return std::shared_ptr<MenuScreen>(screen, [alive = QPointer<QWidget>(screen)](MenuScreen*) { delete alive.data(); });
}

std::shared_ptr<MenuScreen> makeNew(QWidget* window, const std::string& name);

}  // namespace

void installScreenFactory(QWidget* menuWindow) {
    // The screens of the pages are single windows of the menu, shared by every page that opens
    // them; the first-run prompt is a new window each time.
    auto made = std::make_shared<std::map<std::string, std::weak_ptr<MenuScreen>>>();
    MenuRelatedMod::setScreenFactory([window = QPointer<QWidget>(menuWindow), made](const std::string& name)
                                         -> std::shared_ptr<MenuScreen> {
        if (!window) return nullptr;
        if (name == "frmInstPrompt") return makeNew(window, name);
        if (auto kept = (*made)[name].lock()) return kept;
        auto screen = makeNew(window, name);
        (*made)[name] = screen;
        return screen;
    });
}

namespace {

std::shared_ptr<MenuScreen> makeNew(QWidget* window, const std::string& name) {
#ifdef KELVO_SCREEN_GARAGE
    if (name == "frmGarage") return make<screens::frmGarage>(window);
#endif
#ifdef KELVO_SCREEN_SHOP
    if (name == "frmShop") return make<screens::frmShop>(window);
#endif
#ifdef KELVO_SCREEN_STATS
    if (name == "frmStats") return make<screens::frmStats>(window);
#endif
#ifdef KELVO_SCREEN_ROSTER
    if (name == "frmDMPlayer") return make<screens::frmDMPlayer>(window);
#endif
#ifdef KELVO_SCREEN_MATCH_SETTINGS
    if (name == "frmDMGame") return make<screens::frmDMGame>(window);
#endif
#ifdef KELVO_SCREEN_SOUND
    if (name == "frmSoundOptions") return make<screens::frmSoundOptions>(window);
#endif
#ifdef KELVO_SCREEN_DISPLAY
    if (name == "frmDisplayOptions") return make<screens::frmDisplayOptions>(window);
#endif
#ifdef KELVO_SCREEN_KEYS
    if (name == "frmPlayerOptions") return make<screens::frmPlayerOptions>(window);
#endif
#ifdef KELVO_SCREEN_ABOUT
    if (name == "frmAbout") return make<screens::frmAbout>(window);
#endif
#ifdef KELVO_SCREEN_INSTRUCTIONS
    if (name == "frmInstructions") return make<screens::frmInstructions>(window);
#endif
#ifdef KELVO_SCREEN_CREDITS
    if (name == "frmCredits") return make<screens::frmCredits>(window);
#endif
#ifdef KELVO_SCREEN_FIRST_RUN
    if (name == "frmInstPrompt") return make<screens::frmInstPrompt>(window);
#endif
    (void)name;
    return nullptr;
}

}  // namespace

}  // namespace kelvo::shell
