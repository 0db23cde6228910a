/*
 * Runs the program's outer loop. It saves the desktop's display mode, applies the stored mode,
 * then alternates a main menu window (MenuLoader) with matches played through a GameRunner until
 * the menu or a match asks to end. After each match the objects that came back replace those of
 * the sent datum. The roster is copied for the score board, then credited with the results and
 * cleared of bots before the next menu opens. Main's exits and the quick_exit handler all pass
 * through leaveCleanly, which removes the font and restores the saved mode.
 */
#include "game/menu/Driver.h"

#include <cstdlib>
#include <fstream>
#include <limits>

#include <QPointer>

#include "game/menu/StartUp.h"
#include "game/menu/frmMainMenu.h"
#include "game/play/Form2.h"
#include "game/play/GameLoader.h"
#include "game/screens/frmFinalScoreBoard.h"
#include "game/shell/GamePages.h"
#include "game/shell/MenuRelatedMod.h"
#include "game/shell/NavigationActions.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/frmSplash.h"
#include "platform/Error.h"
#include "platform/Services.h"
#include "platform/window/Boundary.h"
#include "platform/draw/Fonts.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/window/MessagePump.h"
#include "platform/window/VirtualScreen.h"
#include "game/shell/DisplayModes.h"

namespace kelvo::shell {

namespace {

namespace mode = modChangeRes;

// The path is joined with a backslash, and firstRunFlag resolves it through resolveProgramPath
// before opening it.
std::string programFile(const char* name) { return platform::programFolder().string() + "\\" + name; }

// Pumps for `seconds`, asleep while no event comes.
void waitPumping(double seconds) {
    const uint32_t start = platform::GetTickCount();
    for (;;) {
        // The unsigned difference is taken before the cast, so a wrapped tick counter still gives
        // the true elapsed time: a start of 0xFFFFFFF0 and a current count of 0x10 give 32 ms.
        const double passed = double(int32_t(platform::GetTickCount() - start));
        // Because the test is written as a negation, a NaN wait also ends the loop. A wait of 0
        // ends it before any pumping.
        if (!(passed < seconds * 1000)) break;
        // The loop sleeps for at most the remaining milliseconds and wakes early when an event
        // arrives, then handles it.
        platform::services().clock().waitForEvents(seconds * 1000 - passed);
        platform::DoEvents();
    }
}

// The first-run flag: one 16-bit value; a missing file reads as 0.
int16_t firstRunFlag() {
    std::ifstream in(platform::resolveProgramPath(programFile("instP.int")), std::ios::binary);
    unsigned char bytes[2] = {0, 0};
    if (in) in.read(reinterpret_cast<char*>(bytes), 2);
    // The two bytes are read little-endian, so {1, 0} gives 1. A one-byte file keeps its second
    // byte at 0.
    return int16_t(bytes[0] | bytes[1] << 8);
}

// Clamps to the int32 range, so 3e9 gives 2147483647 instead of wrapping.
int32_t saturate(long double v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

// Leaving at once (a failed load step of the game ends the program there) still gives the
// desktop back. Done once per cycle: the program leaves through std::quick_exit after Main
// returns too, and the handler then finds the desktop given back already.
bool leftCleanly = false;

void leaveCleanly() {
    if (leftCleanly) return;
    leftCleanly = true;
    // Each step has its own try block, so a font that fails to unregister still lets the display
    // mode be restored.
    try {
        platform::unregisterFonts();
    } catch (...) {
    }
    try {
        mode::restoreOriginalDisplayMode();
    } catch (...) {
    }
}

}  // namespace

void applyGameResults(records::PlayerList& players, const records::MatchResults& results) {
    const double factor = double(0.0001f);  // slightly below 0.0001: a score of 15000 gives 1
    size_t i = 0;
    for (const auto& p : players) {
        if (i >= results.size()) break;  // a profile without a rider gets nothing
        const records::RiderResult& rider = results[i];
        // The money is rounded to the nearest integer. For example, an old score of 100 and a
        // rider score of 25000 give 100 + 2.4999999… and round to 102.
        const double money = std::nearbyint(double(p->score()) + double(rider.score) * factor);
        p->setScore(saturate(money));
        p->setFrags(saturate((long double)(p->frags()) + rider.frags));
        // The doubling comes after the match money is added, so the 102 above becomes 204.
        if (rider.state == 10 || rider.state == 9) p->setScore(saturate((long double)(p->score()) * 2));
        ++i;
    }
}

void removeBots(records::PlayerList& players) {
    // Indices start at 1, and the index advances only past a kept profile, because a removal
    // shifts the next profile into `at`. For [bot, bot, human], position 1 is removed twice and
    // then the human is kept.
    int32_t at = 1;
    while (at <= players.count()) {
        if (!players.item(at)->human())
            players.remove(at);
        else
            ++at;
    }
}

void MenuLoader::frmMain_sendGameInformation(const MenuDatum& datum) {
    datum_ = datum;
    // Sending information cancels an earlier terminate request; a later request sets the flag
    // again.
    doTerminate_ = false;
}

void MenuLoader::bind(frmMainMenu& window) {
    // Both handlers capture this. The window is local to each load method, so the loader always
    // outlives it.
    window.sendGameInformation = [this](const MenuDatum& d) { frmMain_sendGameInformation(d); };
    window.terminateAppRequest = [this] { frmMain_terminateAppRequest(); };
}

void MenuLoader::show(frmMainMenu& window) {
    try {
        window.showMenu();
    } catch (const Error& e) {
        // A menu that cannot load ends the program; a match never starts from nothing.
        platform::MsgBox(e.description(), platform::vbCritical, "Loading Error...");
        doTerminate_ = true;
    } catch (const std::exception& e) {
        platform::MsgBox(e.what(), platform::vbCritical, "Loading Error...");
        doTerminate_ = true;
    }
    // A window that reports it is not loaded ends the program even when no exception was thrown.
    if (!window.loaded()) doTerminate_ = true;
}

void MenuLoader::loadMenu() {
    doTerminate_ = false;
    frmMainMenu window;
    bind(window);
    // The prompt is queued only if the flag reads 0 and the factory actually makes a screen.
    if (firstRunFlag() == 0) {
        if (auto prompt = MenuRelatedMod::makeScreen(std::string(screen_name::FirstRun))) {
            auto loader = std::make_shared<ActionFrmLoader>();
            loader->initialize(prompt);
            window.addQueuedAction(loader);
        }
    }
    show(window);
}

void MenuLoader::loadMenuWithGameDatum(int32_t screenWidth, int32_t screenHeight, bool gameHasEnded,
                                       const records::MatchResults& results, const PlayersRef& allPlayers,
                                       const MenuDatum& datum) {
    // Without game info the type is 0, and the menu stops at the play page.
    const uint8_t theGameType = datum.gameInfo ? datum.gameInfo->gType() : 0;
    frmMainMenu window;
    bind(window);
    play::Form2 loading;
    loading.setScreenMetrics(screenWidth, screenHeight);
    loading.setSafeMode(MenuRelatedMod::safeMode);
    // Each label change is wrapped, so a failing progress label never stops the loading.
    auto label = [&](const char* text) { skipOnFailure([&] { loading.setLabel(text); }); };
    label("Receiving Game Information");
    doTerminate_ = false;
    window.setPaths();
    skipOnFailure([&] {
        window.receiveInformationFromGame(datum);
    });
    label("Creating Menu 3D Stack");
    skipOnFailure([&] {
        window.ensureDefaults();
        window.loadEnvironments();
        window.initializeMenuStack();
        window.addNewMenu3D(window.createMainMenu());
        auto preGame = std::make_shared<ActionPreGameDMMenu>();
        // The play page always opens. Type 1 runs the deathmatch pre-game action directly, while
        // types 2 to 4 run their own action with that one set as their menu action.
        ActionPlayMenu().execute(window, nullptr, window.getPlayers());
        std::shared_ptr<ActionPreGameOfType> typed;
        switch (theGameType) {
            case 1: preGame->execute(window, nullptr, window.getPlayers()); break;
            case 2: typed = std::make_shared<ActionPreGameTDMMenu>(); break;
            case 3: typed = std::make_shared<ActionPreGameCTFMenu>(); break;
            case 4: typed = std::make_shared<ActionPreGameMUTMenu>(); break;
            default: break;
        }
        if (typed) {
            typed->setMenuAction(preGame);
            typed->execute(window, nullptr, window.getPlayers());
        }
    });
    label("Forcing Music Index");
    // This step is not wrapped, so a failure here escapes to Main.
    window.setMenuMusicToPlayIndex(2);
    if (gameHasEnded) {
        label("Creating ScoreBoard");
        window.initializeOpenedFormsContainer();
        skipOnFailure([&] {
            auto* board = new screens::frmFinalScoreBoard(window.screenParent());
            // The deleter deletes the board only while the QPointer still sees it. If its parent
            // already destroyed it, the pointer is null and the delete does nothing.
            std::shared_ptr<MenuScreen> screen(board, [alive = QPointer<QWidget>(board)](MenuScreen*) { delete alive.data(); });
            // The font size falls back to 12 when the loader's stored datum has no display info.
            const int16_t fontSize = datum_.displayInfo ? datum_.displayInfo->logFontSize() : int16_t(12);
            board->initialize(screenWidth, screenHeight, results, allPlayers, fontSize);
            auto loader = std::make_shared<ActionFrmLoader>();
            loader->initialize(screen);
            window.addQueuedAction(loader);
        });
    }
    loading.unload();
    show(window);
}

GameRunner gameLoaderRunner(std::function<std::unique_ptr<play::GameWindow>()> makeWindow) {
    return [makeWindow](int32_t screenWidth, int32_t screenHeight, const play::MenuDatum& d) {
        GameOutcome outcome;
        // An empty makeWindow uses GameLoader's default constructor.
        play::GameLoader gameLoader = makeWindow ? play::GameLoader(makeWindow) : play::GameLoader();
        play::MenuDatum sent = d;
        // The game refuses a missing upgrade list; a menu without upgrades sends an empty one.
        if (!sent.upgradeInfo) sent.upgradeInfo = std::make_shared<play::UpgradeCategoryList>();
        gameLoader.loadMenu(screenWidth, screenHeight, sent);
        outcome.terminate = gameLoader.doTerminate();
        outcome.finished = gameLoader.hasFinishedGame();
        outcome.datum = gameLoader.gameDatum();
        return outcome;
    };
}

namespace {
int runCycle(const GameRunner& runMatch, double waitSeconds);
}

int Main(const GameRunner& runGame, double waitSeconds) {
    // An empty runner is replaced by the game loader with its default window.
    const GameRunner runMatch = runGame ? runGame : gameLoaderRunner();
    // Whatever escapes the cycle is reported, and the program still leaves through the one path
    // that removes the font and gives the desktop mode back.
    try {
        return runCycle(runMatch, waitSeconds);
    } catch (const platform::ProgramEnded&) {
        leaveCleanly();
        throw;  // a test's program end is not a failure
    } catch (...) {
        platform::reportException(std::current_exception());
    }
    leaveCleanly();
    return 1;
}

namespace {

int runCycle(const GameRunner& runMatch, double waitSeconds) {
    // The flag is reset so a later Main call in the same process restores the desktop again.
    leftCleanly = false;
    skipOnFailure([] { mode::saveOriginalDisplayMode(); });
    // The static local registers the quick_exit handler only once per process, however many cycles
    // run; a result of 0 means it was registered.
    static const bool registered = std::at_quick_exit(leaveCleanly) == 0;
    (void)registered;
    bool modeSet = false;
    // The mode counts as unset when applyStoredScreenMode returns false or throws.
    skipOnFailure([&] { modeSet = applyStoredScreenMode(); });
    waitPumping(waitSeconds);
    // A failed start shows only the message, and the cycle still cleans up and returns 0.
    if (!modeSet) {
        platform::MsgBox("Cannot properly initialize Kelvo!  Critical Error!", platform::vbCritical,
                         "UNABLE TO LOAD KELVO!");
    } else {
        platform::DoEvents();
        platform::registerFont(platform::programFolder() / "ENDLESS.TTF", "RuzodirEzizerur");
        MenuLoader menuLoader;
        menuLoader.loadMenu();
        int32_t screenWidth = 0, screenHeight = 0;
        while (!menuLoader.doTerminate()) {
            MenuDatum sent = menuLoader.getMenuDatum();
            {
                // The splash lives in this scope, so it is destroyed before the match starts.
                frmSplash splash;
                platform::VirtualScreen::instance().place(splash);
                splash.show();
                skipOnFailure([] { applyStoredScreenMode(); });
                waitPumping(waitSeconds);
            }
            // The match and the menu after it draw at the mode in force now (the menu's close
            // gave the desktop's back before the stored mode was applied again).
            screenWidth = platform::VirtualScreen::instance().size().width();
            screenHeight = platform::VirtualScreen::instance().size().height();
            const GameOutcome outcome = runMatch(screenWidth, screenHeight, sent);
            // A terminate from the match ends the loop without opening another menu.
            if (outcome.terminate) break;
            const play::GameDatum& back = outcome.datum;
            // The objects travel on; the upgrades stay the menu's own.
            MenuDatum datum = sent;
            // Each object replaces the sent one only when the match returned it; null fields keep
            // the sent objects.
            if (back.menu.players) datum.players = back.menu.players;
            if (back.menu.gameInfo) datum.gameInfo = back.menu.gameInfo;
            if (back.menu.displayInfo) datum.displayInfo = back.menu.displayInfo;
            if (back.menu.soundInfo) datum.soundInfo = back.menu.soundInfo;
            if (back.menu.cycleInfo) datum.cycleInfo = back.menu.cycleInfo;
            if (back.menu.environmentInfo) datum.environmentInfo = back.menu.environmentInfo;
            // The order matters. The clones are taken before crediting, so the board sees the
            // roster as it was. Crediting pairs profile i with rider i while the bots are still
            // present, and removing them first would shift the pairs.
            auto copies = std::make_shared<records::PlayerList>();
            if (datum.players) {
                for (const auto& p : *datum.players) copies->add(p->clone());
                skipOnFailure([&] { applyGameResults(*datum.players, back.results); });
                removeBots(*datum.players);
            }
            menuLoader.loadMenuWithGameDatum(screenWidth, screenHeight, outcome.finished, back.results, copies,
                                             datum);
        }
    }
    leaveCleanly();
    return 0;
}

}  // namespace

}  // namespace kelvo::shell
