#pragma once
// Opens every screen of the menu, one at a time, the way the menu's loader does (show, then
// execute), over a fake menu with the game's content, and hands each to a check: the screens,
// the More screen over the display options, and the two dialogs the screens open (the colour
// choice and the key capture).
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "game/screens/HelpScreens.h"
#include "game/screens/frmColorSelect.h"
#include "game/screens/frmCredits.h"
#include "game/screens/frmDMGame.h"
#include "game/screens/frmDMPlayer.h"
#include "game/screens/frmDisplayOptions.h"
#include "game/screens/frmDisplayOptionsMore.h"
#include "game/screens/frmFinalScoreBoard.h"
#include "game/screens/frmGarage.h"
#include "game/screens/frmPlayerOptions.h"
#include "game/screens/frmShop.h"
#include "game/screens/frmSoundOptions.h"
#include "game/screens/frmStats.h"
#include "tests/game/screens/FakeHost.h"

namespace kelvo::screens::testing {

// `check` gets the window and its name; `parent` is the menu picture the screens stand on.
using WindowCheck = std::function<void(QWidget& window, const std::string& name)>;

namespace detail {

template <class Screen>
void openAndCheck(FakeHost& host, QWidget* parent, const char* name, const WindowCheck& check,
                  const std::function<void(Screen&)>& more = {}) {
    Screen screen(parent);
    screen.showScreen();
    screen.execute(host, host.players);
    for (int i = 0; i < 3; ++i) {
        host.fakes.clock->advance(1000);
        host.frame();
    }
    QApplication::processEvents();
    check(screen, name);
    if (more) more(screen);
    screen.unloadScreen();
}

}  // namespace detail

inline void forEveryWindow(FakeHost& host, QWidget* parent, const WindowCheck& check) {
    using detail::openAndCheck;
    openAndCheck<frmSoundOptions>(host, parent, "frmSoundOptions", check);
    openAndCheck<frmDisplayOptions>(host, parent, "frmDisplayOptions", check, [&](frmDisplayOptions& display) {
        display.findChild<QPushButton*>("cmdMore")->click();
        for (auto* more : parent->findChildren<frmDisplayOptionsMore*>())
            if (more->isOpen()) {
                host.frame();
                check(*more, "frmDisplayOptionsMore");
                more->unloadScreen();
            }
    });
    openAndCheck<frmPlayerOptions>(host, parent, "frmPlayerOptions", check, [&](frmPlayerOptions& keys) {
        keys.whileCapturing = [&](frmKeyEntry& entry) {
            check(entry, "frmKeyEntry");
            entry.accept();
        };
        keys.findChild<QPushButton*>("cmdLeftKey0")->click();
    });
    openAndCheck<frmAbout>(host, parent, "frmAbout", check);
    openAndCheck<frmInstructions>(host, parent, "frmInstructions", check);
    openAndCheck<frmInstPrompt>(host, parent, "frmInstPrompt", check);
    openAndCheck<frmDMGame>(host, parent, "frmDMGame", check);
    openAndCheck<frmDMPlayer>(host, parent, "frmDMPlayer", check, [&](frmDMPlayer& roster) {
        roster.whileChoosingColour = [&](frmColorSelect& dialog) {
            check(dialog, "frmColorSelect");
            dialog.findChild<QPushButton*>("Command1")->click();
        };
        roster.findChild<QPushButton*>("cmdChange")->click();
    });
    openAndCheck<frmStats>(host, parent, "frmStats", check);
    openAndCheck<frmCredits>(host, parent, "frmCredits", check);
    openAndCheck<frmGarage>(host, parent, "frmGarage", check);
    openAndCheck<frmShop>(host, parent, "frmShop", check);
    {
        records::MatchResults results;
        for (const auto& p : *host.players) results.push_back({.name = p->name(), .colour = p->color()});
        frmFinalScoreBoard board(parent);
        const QSize size = parent->size();
        board.initialize(size.width(), size.height(), results, host.players, 14);
        board.showScreen();
        board.execute(host, nullptr);
        host.frame();
        check(board, "frmFinalScoreBoard");
        board.unloadScreen();
    }
}

}  // namespace kelvo::screens::testing
