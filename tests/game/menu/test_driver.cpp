// The game from start-up to exit, headless: the screen-mode check, the menu, a match start
// through a stand-in game and the return with the results.
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <unistd.h>

#include <gtest/gtest.h>

#include "../shell/ShellFixture.h"
#include "MenuScript.h"
#include "game/match/MatchResults.h"
#include "game/match/PlayersCls.h"
#include "game/menu/Driver.h"
#include "game/menu/frmMainMenu.h"
#include "platform/draw/Fonts.h"
#include "platform/Color.h"
#include "platform/Paths.h"
#include "platform/draw/Picture.h"
#include "platform/window/VirtualScreen.h"
#include "records/ScreenModeRecord.h"
#include "tests/support/StubScreens.h"

namespace kelvo::shell::testing {
namespace {

// The splash-key wait is switched off so that Main can go on to the menu with no key pressed.
class Driver : public ShellTest {
protected:
    Driver() { frmMainMenu::waitForSplashKey = false; }
};

// With the saved mode unusable, Main still returns 0. It shows exactly one critical box and never
// calls the game runner.
TEST_F(Driver, NoScreenModeStopsBeforeTheMenu) {
    const auto folder = std::filesystem::temp_directory_path() / "kelvo_no_mode";
    std::filesystem::create_directories(folder);
    records::ScreenModeRecord mode;
    mode.dmPelsWidth = 1024;
    mode.dmPelsHeight = 768;
    // A colour depth of 0 is the only way this record differs from the records with depth 32 that
    // the other tests write, and those tests reach the menu.
    mode.dmBitsPerPel = 0;
    ASSERT_TRUE(records::writeScreenModeRecord(mode, (folder / "src.wsr").string()));
    platform::setProgramFolder(folder);
    bool played = false;
    // The runner sets played through a comma expression and returns an empty outcome.
    EXPECT_EQ(Main([&](int32_t, int32_t, const play::MenuDatum&) { return played = true, GameOutcome{}; }, 0), 0);
    platform::setProgramFolder({});
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_EQ(services.messageBox->calls[0].text, "Cannot properly initialize Kelvo!  Critical Error!");
    EXPECT_EQ(services.messageBox->calls[0].title, "UNABLE TO LOAD KELVO!");
    EXPECT_FALSE(played);
    std::filesystem::remove_all(folder);
}

// A program folder like the real one, less one file.
std::filesystem::path folderWithout(const std::filesystem::path& missing) {
    namespace fs = std::filesystem;
    // A folder of its own for each test process: CTest runs the cases side by side.
    static int made = 0;
    // The source is the program folder currently set. The copy's name holds the process id and a
    // counter, so parallel processes and repeated calls in one process never collide.
    const fs::path from = platform::programFolder(),
                   to = fs::temp_directory_path() /
                        ("kelvo_without_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    fs::remove_all(to);
    // A std::function is needed so that the lambda can call itself. Folders on the path to the
    // missing entry are remade as real folders and walked into; everything else is linked. For
    // "Sounds/menu/click.wav", "Sounds" and "Sounds/menu" are remade, click.wav is skipped, and
    // their other entries are links, so the real files are never touched.
    std::function<void(const fs::path&, const fs::path&)> mirror = [&](const fs::path& a, const fs::path& b) {
        fs::create_directories(b);
        for (const auto& entry : fs::directory_iterator(a)) {
            const fs::path rel = fs::relative(entry.path(), from);
            if (rel == missing) continue;
            if (missing.string().rfind(rel.string() + "/", 0) == 0)
                mirror(entry.path(), b / entry.path().filename());
            else
                fs::create_symlink(entry.path(), b / entry.path().filename());
        }
    };
    mirror(from, to);
    return to;
}

// With one menu sound gone, the menu fails to load and shows a "Loading Error..." box. Main still
// returns 0 without starting a match, and it still undoes the font and the screen mode.
TEST_F(Driver, AMenuThatCannotLoadEndsTheProgramCleanly) {
    const auto folder = folderWithout("Sounds/menu/click.wav");
    platform::setProgramFolder(folder);
    bool played = false;
    EXPECT_EQ(Main([&](int32_t, int32_t, const play::MenuDatum&) { return played = true, GameOutcome{}; }, 0), 0);
    platform::setProgramFolder({});
    EXPECT_FALSE(played) << "no match starts from a menu that did not load";
    ASSERT_FALSE(services.messageBox->calls.empty());
    const auto& last = services.messageBox->calls.back();
    EXPECT_EQ(last.title, "Loading Error...");
    EXPECT_NE(last.text.find("Cannot create sound buffer from filename: "), std::string::npos) << last.text;
    // The test takes the family name coming back unchanged to mean that the game's font is no
    // longer installed.
    EXPECT_EQ(platform::fontFamilyFor("RuzodirEzizerur"), "RuzodirEzizerur") << "the font was removed";
    // The screen mode in force has to be the desktop's again.
    EXPECT_EQ(platform::VirtualScreen::instance().current(), platform::VirtualScreen::instance().desktop());
    std::filesystem::remove_all(folder);
}

// On the main page, which has four items, item 3 opens another page, and item 0 of that page ends
// the program.
TEST_F(Driver, TheExitPageEndsTheProgram) {
    Menu3DRef mainPage;
    MenuScript script({[&](frmMainMenu& menu) {
        mainPage = menu.displayedMenu();
        EXPECT_EQ(mainPage->getSubMenus().size(), 4u);
        click(menu, 3);  // exit
        EXPECT_NE(menu.displayedMenu(), mainPage);
        click(menu, 0);  // yes
    }});
    bool played = false;
    EXPECT_EQ(Main([&](int32_t, int32_t, const play::MenuDatum&) { return played = true, GameOutcome{}; }, 0), 0);
    EXPECT_EQ(script.done(), 1u);
    EXPECT_FALSE(played);
    EXPECT_EQ(platform::fontFamilyFor("RuzodirEzizerur"), "RuzodirEzizerur") << "the font was removed";
    EXPECT_EQ(platform::VirtualScreen::instance().current(), platform::VirtualScreen::instance().desktop());
    // The streamed text is only read when the expectation fails, and then the list is not empty,
    // so calls[0] exists.
    EXPECT_TRUE(services.messageBox->calls.empty()) << services.messageBox->calls[0].text;
}

// The first step rides from the pre-game page, and the second checks the menu that comes back. The
// stub runner checks the hand-over and returns results in which rider 1 has 15000 points and one
// frag.
TEST_F(Driver, AMatchStartsWithTheSevenObjectsAndReturnsWithItsResults) {
    records::PlayerRef player1;
    PlayersRef roster;
    std::shared_ptr<records::GameSettings> settings;
    MenuScript script({
        [&](frmMainMenu& menu) {
            click(menu, 0);  // play: the game types
            click(menu, 0);  // deathmatch: the pre-game page
            ASSERT_EQ(menu.getNumPlayers(), 1);
            player1 = menu.getPlayers()->item(1);
            roster = menu.getPlayers();
            settings = menu.getGameInfo();
            EXPECT_EQ(player1->name(), "Player 1");
            EXPECT_EQ(settings->gType(), 1);
            EXPECT_EQ(settings->numberOfTeams(), 16);
            ASSERT_NE(settings->environmentStringanizer(), nullptr);
            // The settings hold an environment object that is not the menu's item 1.
            EXPECT_NE(settings->environmentStringanizer(), menu.getEnvironments()->item(1));

            // The first ride is refused through the fixture's box because player 1 has no cycle.
            // After a mesh index, a score of 500 and two bots are set, the second ride sets
            // exitRequested.
            click(menu, 7);  // ride: refused, no cycle yet
            ASSERT_EQ(box->shown.size(), 1u);
            EXPECT_EQ(box->shown[0].message, "Cannot start game.  Player: Player 1 has no kelvoer.  Please go to the "
                                             "garage and purchase a kelvo machine.");
            player1->setMeshIndex(1);
            player1->setScore(500);
            settings->setBotCount(2);
            click(menu, 7);  // ride
            EXPECT_TRUE(menu.exitRequested);
        },
        [&](frmMainMenu& menu) {
            // Back in the menu after the match: on the pre-game page, the humans only.
            EXPECT_EQ(menu.getPlayers(), roster);
            EXPECT_EQ(menu.getNumPlayers(), 1);
            EXPECT_EQ(menu.getCurrentPlayer(), player1);
            // Three pages are stacked, one for each page the first step went through: the main
            // page, the game types and the pre-game page.
            EXPECT_EQ(menu.menuStackSize(), 3);
            EXPECT_EQ(menu.displayedMenu()->getSubMenus().size(), 8u);
            EXPECT_EQ(menu.musicIndexToPlay(), 2);
            EXPECT_EQ(menu.openedForms().size(), 1u) << "the final score board opens over the menu";
            // The same pair of calls that leave() makes.
            menu.requestApplicationTermination();
            menu.exitRequested = true;
        },
    });
    int matches = 0;
    // The datum has to carry the very roster and settings objects from the menu, with every info
    // pointer set and three players: the human and the two bots.
    const GameRunner stub = [&](int32_t, int32_t, const play::MenuDatum& d) {
        ++matches;
        EXPECT_EQ(d.players, roster) << "the roster itself travels";
        EXPECT_EQ(d.gameInfo, settings);
        EXPECT_NE(d.displayInfo, nullptr);
        EXPECT_NE(d.soundInfo, nullptr);
        EXPECT_NE(d.cycleInfo, nullptr);
        EXPECT_NE(d.upgradeInfo, nullptr);
        EXPECT_NE(d.environmentInfo, nullptr);
        EXPECT_EQ(d.players->count(), 3) << "the bots joined the roster after the hand-over";
        GameOutcome outcome;
        outcome.finished = true;
        outcome.datum.menu = d;
        auto riders = std::make_shared<match::PlayersCls>();
        EXPECT_TRUE(riders->InitializePlayers(d.players->count(), *d.players, *d.cycleInfo));
        riders->riders().AddScore(1, 15000);
        riders->riders().IncFrags(1);
        outcome.datum.results = match::matchResults(riders->riders());
        return outcome;
    };
    EXPECT_EQ(Main(stub, 0), 0);
    EXPECT_EQ(matches, 1);
    EXPECT_EQ(script.done(), 2u);
    ASSERT_NE(player1, nullptr);
    // Checked after Main returns, so the results were written back to the roster's own player:
    // 15000 points add 1 to the 500 set before the ride.
    EXPECT_EQ(player1->score(), 501) << "15000 points give 1";
    EXPECT_EQ(player1->frags(), 1);
}


// Play, deathmatch, a cycle and a bot for player 1, ride.
void startAMatch(frmMainMenu& menu) {
    click(menu, 0);
    click(menu, 0);
    menu.getPlayers()->item(1)->setMeshIndex(1);
    menu.getGameInfo()->setBotCount(1);
    click(menu, 7);
}

// Both the termination request and exitRequested are set to leave the menu.
void leave(frmMainMenu& menu) {
    menu.requestApplicationTermination();
    menu.exitRequested = true;
}

// Sizes 0 (no file at all), 1, 20 and 153 bytes of a 640×480 record. Each size has to reach the
// menu with no box, and reading must not create or remove the file.
TEST_F(Driver, AScreenModeRecordThatIsMissingOrShortStartsAtTheDesktopsMode) {
    namespace fs = std::filesystem;
    for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(20), std::size_t(153)}) {
        SCOPED_TRACE(size);
        const fs::path folder = folderWithout("src.wsr");
        if (size > 0) {
            // A record cut short: its first bytes are those of a whole one.
            records::ScreenModeRecord mode;
            mode.dmPelsWidth = 640;
            mode.dmPelsHeight = 480;
            mode.dmBitsPerPel = 32;
            std::vector<uint8_t> bytes = mode.toBytes();
            bytes.resize(size);
            std::ofstream(folder / "src.wsr", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(size));
        }
        platform::setProgramFolder(folder);
        MenuScript script({[&](frmMainMenu& menu) { leave(menu); }});
        EXPECT_EQ(Main([](int32_t, int32_t, const play::MenuDatum&) { return GameOutcome{}; }, 0), 0);
        platform::setProgramFolder({});
        EXPECT_EQ(script.done(), 1u) << "the menu came";
        // Any box at all is a failure, and its text is reported.
        for (const auto& call : services.messageBox->calls) ADD_FAILURE() << call.text;
        services.messageBox->calls.clear();
        EXPECT_EQ(fs::exists(folder / "src.wsr"), size > 0) << "reading creates nothing";
        fs::remove_all(folder);
    }
}

// The desktop has to be wider than 640 so that the saved mode is a real change. The runner records
// the size it was given and the virtual screen's size during the match.
TEST_F(Driver, TheMatchTakesTheSizeOfTheModeInForce) {
    namespace fs = std::filesystem;
    const fs::path folder = folderWithout("src.wsr");
    const platform::DisplayMode desktop = platform::VirtualScreen::instance().desktop();
    ASSERT_GT(desktop.width, 640);
    records::ScreenModeRecord mode;
    mode.dmPelsWidth = 640;
    mode.dmPelsHeight = 480;
    mode.dmBitsPerPel = 32;
    mode.dmDisplayFrequency = 60;
    ASSERT_TRUE(records::writeScreenModeRecord(mode, (folder / "src.wsr").string()));
    platform::setProgramFolder(folder);
    MenuScript script({[](frmMainMenu& menu) { startAMatch(menu); }, [](frmMainMenu& menu) { leave(menu); }});
    std::vector<QSize> sizes;
    EXPECT_EQ(Main([&](int32_t w, int32_t h, const play::MenuDatum&) {
                  sizes.emplace_back(w, h);
                  sizes.push_back(platform::VirtualScreen::instance().size());
                  return GameOutcome{};
              }, 0),
              0);
    platform::setProgramFolder({});
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], QSize(640, 480)) << "the game window's size";
    EXPECT_EQ(sizes[1], QSize(640, 480)) << "the mode in force during the match";
    EXPECT_EQ(platform::VirtualScreen::instance().current(), desktop) << "the desktop's mode comes back at the end";
    fs::remove_all(folder);
}

TEST_F(Driver, ARecordOfRandomBytesIsRefusedAndTheGameStartsAtTheDesktopsMode) {
    namespace fs = std::filesystem;
    const fs::path folder = folderWithout("src.wsr");
    std::vector<uint8_t> bytes(records::ScreenModeRecord::kLength);
    uint32_t seed = 12345;
    // A fixed seed and multiplier give the same bytes on every run, and each byte is the top 8
    // bits of the next state.
    for (auto& b : bytes) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    records::ScreenModeRecord mode = records::ScreenModeRecord::fromBytes(bytes);
    mode.dmBitsPerPel = 32;  // a colour depth, so that the record claims a mode
    mode.dmPelsWidth = 37;   // a size that fits on the desktop but no screen offers
    mode.dmPelsHeight = 12;
    ASSERT_TRUE(records::writeScreenModeRecord(mode, (folder / "src.wsr").string()));
    platform::setProgramFolder(folder);
    MenuScript script({[](frmMainMenu& menu) { startAMatch(menu); }, [](frmMainMenu& menu) { leave(menu); }});
    std::vector<QSize> sizes;
    EXPECT_EQ(Main([&](int32_t w, int32_t h, const play::MenuDatum&) { return sizes.emplace_back(w, h), GameOutcome{}; }, 0), 0);
    platform::setProgramFolder({});
    EXPECT_EQ(script.done(), 2u);
    ASSERT_EQ(sizes.size(), 1u);
    // The refused record leaves the match at the desktop's size, with no box shown.
    EXPECT_EQ(sizes[0], platform::VirtualScreen::instance().desktop().size());
    for (const auto& call : services.messageBox->calls) ADD_FAILURE() << call.text;
    fs::remove_all(folder);
}

TEST_F(Driver, ClosingTheMenuWindowEndsTheProgram) {
    // At the first menu and at the menu after a match, a close from outside is the exit page's Yes.
    for (const bool afterAMatch : {false, true}) {
        SCOPED_TRACE(afterAMatch);
        std::vector<MenuScript::Step> steps;
        if (afterAMatch) steps.push_back([](frmMainMenu& menu) { startAMatch(menu); });
        steps.push_back([](frmMainMenu& menu) { menu.close(); });
        // The constructor takes its steps by value, so steps keeps its size for the check below.
        MenuScript script(steps);
        int matches = 0;
        EXPECT_EQ(Main([&](int32_t, int32_t, const play::MenuDatum&) { return ++matches, GameOutcome{}; }, 0), 0);
        EXPECT_EQ(script.done(), steps.size());
        EXPECT_EQ(matches, afterAMatch ? 1 : 0) << "no match starts from a closed menu";
        EXPECT_EQ(platform::VirtualScreen::instance().current(), platform::VirtualScreen::instance().desktop());
    }
}

// The stub window throws a std::runtime_error when shown. Its text reaches a box, the menu comes
// back for the second step, and the font and the screen mode are still undone.
TEST_F(Driver, AnyExceptionOutOfAMatchIsReportedAndTheProgramGoesOn) {
    MenuScript script({[](frmMainMenu& menu) { startAMatch(menu); }, [](frmMainMenu& menu) { leave(menu); }});
    // A game window whose match throws something other than the program's own error.
    const auto throwing = [] {
        auto w = std::make_unique<stubs::StubGameWindow>();
        w->onShow = [](stubs::StubGameWindow&) { throw std::runtime_error("out of textures"); };
        return std::unique_ptr<play::GameWindow>(std::move(w));
    };
    EXPECT_EQ(Main(gameLoaderRunner(throwing), 0), 0);
    EXPECT_EQ(script.done(), 2u) << "back in the menu after the failed match";
    ASSERT_FALSE(services.messageBox->calls.empty());
    EXPECT_NE(services.messageBox->calls[0].text.find("out of textures"), std::string::npos);
    EXPECT_EQ(platform::fontFamilyFor("RuzodirEzizerur"), "RuzodirEzizerur") << "the font was removed";
    EXPECT_EQ(platform::VirtualScreen::instance().current(), platform::VirtualScreen::instance().desktop());
}

TEST_F(Driver, AnythingThrownOutOfTheCycleStillLeavesCleanly) {
    MenuScript script({[](frmMainMenu& menu) { startAMatch(menu); }});
    // A thrown int is not a std::exception. Main returns 1 after one "Unknown error" box, with no
    // second menu, and still undoes the font and the screen mode.
    EXPECT_EQ(Main([](int32_t, int32_t, const play::MenuDatum&) -> GameOutcome { throw 42; }, 0), 1);
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_NE(services.messageBox->calls[0].text.find("Unknown error"), std::string::npos);
    EXPECT_EQ(platform::fontFamilyFor("RuzodirEzizerur"), "RuzodirEzizerur") << "the font was removed";
    EXPECT_EQ(platform::VirtualScreen::instance().current(), platform::VirtualScreen::instance().desktop());
}

// Whether the menu window had drawn its picture when it was first shown.
class MenuFirstShow final : public QObject {
public:
    // A filter on the application sees the events of every object. It is removed in the destructor
    // so that no event reaches a watcher that is gone.
    MenuFirstShow() { QCoreApplication::instance()->installEventFilter(this); }
    ~MenuFirstShow() override { QCoreApplication::instance()->removeEventFilter(this); }
    int shows = 0, drawnAtShow = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window is picked out by its object name alone before the static_cast.
        if (event->type() == QEvent::Show && watched->objectName() == "frmMainMenu") {
            ++shows;
            auto* menu = static_cast<frmMainMenu*>(watched);
            const platform::Picture* pic = menu->visiblePicture().picture();
            // The version line is written in cyan at the top left of every drawn frame.
            bool cyan = false;
            // The first exact cyan pixel in the top-left 100×20 area ends both loops.
            if (pic && pic->width() >= 100 && pic->height() >= 20)
                for (int y = 0; y < 20 && !cyan; ++y)
                    for (int x = 0; x < 100 && !cyan; ++x) cyan = pic->pixel(x, y) == platform::rgb(0, 255, 255);
            // The bool adds 0 or 1.
            drawnAtShow += cyan;
        }
        // The base result is returned, so the show event still reaches the window.
        return QObject::eventFilter(watched, event);
    }
};

// Both menus shown, the first one and the one after the match, must already hold a drawn frame.
TEST_F(Driver, TheMenuIsDrawnBeforeItIsShown) {
    MenuFirstShow watch;
    MenuScript script({[](frmMainMenu& menu) { startAMatch(menu); }, [](frmMainMenu& menu) { leave(menu); }});
    EXPECT_EQ(Main([](int32_t, int32_t, const play::MenuDatum&) { return GameOutcome{}; }, 0), 0);
    EXPECT_EQ(watch.shows, 2) << "the first menu and the one after the match";
    EXPECT_EQ(watch.drawnAtShow, watch.shows);
}

}  // namespace
}  // namespace kelvo::shell::testing
