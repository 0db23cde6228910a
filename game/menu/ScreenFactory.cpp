/*
 * Registers with MenuRelatedMod a factory that turns a screen name into a screen widget parented
 * to the menu window. The kScreens table pairs each name of screen_name::kAll with one maker, and
 * this is checked at compile time. Screens other than the first-run prompt are kept by weak
 * reference: a name gives back the same screen while someone holds it, and a new one once every
 * holder has released it.
 */
#include "game/menu/ScreenFactory.h"

#include <QPointer>

#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/screens/HelpScreens.h"
#include "game/screens/frmCredits.h"
#include "game/screens/frmDMGame.h"
#include "game/screens/frmDMPlayer.h"
#include "game/screens/frmDisplayOptions.h"
#include "game/screens/frmGarage.h"
#include "game/screens/frmPlayerOptions.h"
#include "game/screens/frmShop.h"
#include "game/screens/frmSoundOptions.h"
#include "game/screens/frmStats.h"
#include "game/shell/MenuRelatedMod.h"
#include "game/shell/ScreenNames.h"

namespace kelvo::shell {

namespace {

// A screen is a child of the menu window, which deletes it when it closes; the menu's
// reference lets go of it without deleting it a second time.
template <class Screen>
std::shared_ptr<MenuScreen> make(QWidget* menuWindow) {
    auto* screen = new Screen(menuWindow);
    // Once the window has deleted the child, the QPointer is null and the delete does nothing. If
    // the last reference goes while the window still lives, the screen is deleted at that point.
    return std::shared_ptr<MenuScreen>(screen, [alive = QPointer<QWidget>(screen)](MenuScreen*) { delete alive.data(); });
}

struct ScreenMaker {
    std::string_view name;
    std::shared_ptr<MenuScreen> (*make)(QWidget* menuWindow);
};

constexpr ScreenMaker kScreens[] = {
    {screen_name::Roster, &make<screens::frmDMPlayer>},
    {screen_name::Garage, &make<screens::frmGarage>},
    {screen_name::Shop, &make<screens::frmShop>},
    {screen_name::MatchSettings, &make<screens::frmDMGame>},
    {screen_name::Stats, &make<screens::frmStats>},
    {screen_name::Keys, &make<screens::frmPlayerOptions>},
    {screen_name::Sound, &make<screens::frmSoundOptions>},
    {screen_name::Display, &make<screens::frmDisplayOptions>},
    {screen_name::About, &make<screens::frmAbout>},
    {screen_name::Instructions, &make<screens::frmInstructions>},
    {screen_name::Credits, &make<screens::frmCredits>},
    {screen_name::FirstRun, &make<screens::frmInstPrompt>},
};

// Both the count and each name's single occurrence are checked. A duplicate entry, or a name with
// no entry, fails the static_assert and stops the build.
constexpr bool makesEveryNamedScreenOnce() {
    if (std::size(kScreens) != screen_name::kAll.size()) return false;
    for (std::string_view name : screen_name::kAll) {
        int makers = 0;
        for (const ScreenMaker& maker : kScreens) makers += maker.name == name ? 1 : 0;
        if (makers != 1) return false;
    }
    return true;
}
static_assert(makesEveryNamedScreenOnce(), "one maker for every screen the menu opens by name");

}  // namespace

void installScreenFactory(QWidget* menuWindow) {
    // The screens of the pages are single windows of the menu, shared by every page that opens
    // them; the first-run prompt is a new window each time.
    auto made = std::make_shared<std::map<std::string, std::weak_ptr<MenuScreen>>>();
    // The window is held through a QPointer, so once the menu window is destroyed every request
    // returns null.
    MenuRelatedMod::setScreenFactory([window = QPointer<QWidget>(menuWindow), made](const std::string& name)
                                         -> std::shared_ptr<MenuScreen> {
        if (!window) return nullptr;
        auto makeNew = [&]() -> std::shared_ptr<MenuScreen> {
            for (const ScreenMaker& maker : kScreens)
                if (maker.name == name) return maker.make(window);
            return nullptr;
        };
        // The first-run prompt skips the cache and is always a new screen.
        if (name == screen_name::FirstRun) return makeNew();
        // operator[] inserts an empty weak reference for a name not yet seen. Locking an empty or
        // expired reference gives null, so a new screen is made.
        if (auto kept = (*made)[name].lock()) return kept;
        auto screen = makeNew();
        // A name with no maker gives null and nothing is stored under it.
        if (screen) (*made)[name] = screen;
        return screen;
    });
}

}  // namespace kelvo::shell
