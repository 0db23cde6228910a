// Renders the screenshots of the menu into docs/screenshots: the splash, the main page, the
// options, help and game-type pages and the pre-game page, as the real windows show them.
#include <functional>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "game/menu/ScreenFactory.h"
#include "game/menu/frmMainMenu.h"
#include "game/shell/frmSplash.h"
#include "platform/draw/Fonts.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/audio/ProgramScope.h"
#include "platform/window/MessagePump.h"
#include "platform/window/VirtualScreen.h"

using namespace kelvo;

namespace {

void pumpFor(int ms) {
    const uint32_t start = platform::GetTickCount();
    while (int32_t(platform::GetTickCount() - start) < ms) platform::DoEvents();
}

void click(shell::frmMainMenu& menu, int item) {
    auto page = menu.displayedMenu();
    auto sub = page->getSubMenus().at(size_t(item));
    sub->executeClickAction(menu, sub, menu.getPlayers());
}

}  // namespace

int main(int argc, char** argv) {
    platform::ProgramScope program(argc, argv, "Kelvo");
    const std::string out = argc > 1 ? argv[1] : "docs/screenshots";
    platform::registerFont(platform::programFolder() / "ENDLESS.TTF", "RuzodirEzizerur");
    {
        shell::frmSplash splash;
        platform::VirtualScreen::instance().place(splash);
        splash.show();
        pumpFor(600);
        splash.doneLoading();
        pumpFor(300);
        splash.grab().save(QString::fromStdString(out + "/splash.png"));
    }
    shell::frmMainMenu::waitForSplashKey = false;
    shell::frmMainMenu menu;
    auto save = [&](const char* name) {
        menu.getRenderPicturebox().image().save(QString::fromStdString(out + "/" + name));
    };
    // Each step waits for the page change before it, while the menu's own loop runs.
    const std::vector<std::pair<int, std::function<void()>>> script = {
        {3000, [&] { menu.mouseMoved(0, 300, 384); }},  // hover the play cube
        {300, [&] { save("menu-main.png"); }},
        {0, [&] { menu.mouseMoved(0, 5, 5); }},
        {0, [&] { click(menu, 1); }},  // options
        {2500, [&] { save("menu-options.png"); }},
        {0, [&] { click(menu, 1); }},  // the sound options over the menu
        {800, [&] { menu.grab().save(QString::fromStdString(out + "/menu-sound.png")); }},
        {0, [&] {
             for (QWidget* w : menu.findChildren<QWidget*>())
                 if (auto* screen = dynamic_cast<shell::MenuScreen*>(w); screen && w->isVisible()) screen->unloadScreen();
             click(menu, 3);  // back
         }},
        {2000, [&] { click(menu, 2); }},  // help
        {2500, [&] { save("menu-help.png"); }},
        {0, [&] { click(menu, 3); }},  // back
        {2000, [&] { click(menu, 0); }},  // play: the game types
        {2500, [&] { save("menu-gametypes.png"); }},
        {0, [&] { click(menu, 0); }},  // deathmatch: the pre-game page
        {3500, [&] { save("menu-pregame.png"); }},
        {0, [&] { menu.exitRequested = true; }},
    };
    int at = 0;
    for (const auto& [delay, step] : script) {
        at += delay;
        QTimer::singleShot(at, &menu, step);
    }
    menu.showMenu();
    program.leave(0);
}
