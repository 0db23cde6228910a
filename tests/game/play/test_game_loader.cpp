// The game loader: the handshake order, its two flags and what it hands back.
#include <gtest/gtest.h>

#include "game/match/PlayersCls.h"
#include "game/play/GameLoader.h"
#include "platform/Error.h"
#include "PlayFixture.h"
#include "tests/support/StubScreens.h"

using namespace kelvo;
using namespace kelvo::play;

namespace {

using stubs::StubGameWindow;

// A window that refuses a datum without players, as Form1 does, and does `onShow` when shown.
std::unique_ptr<GameWindow> stubWindow(std::vector<std::string>& calls, std::function<void(StubGameWindow&)> onShow) {
    // Each call the stub window receives is recorded by name in `calls`. The tests compare that
    // list to check the order in which loadMenu drives the handshake.
    auto w = std::make_unique<StubGameWindow>(&calls);
    w->onReceive = [](const MenuDatum& d) {
        // Throwing through raise here makes the receive step fail whenever the datum has no
        // players. The last test builds such a datum on purpose.
        if (!d.players) raise(1, "Form1", "Kelvo game cannot load.  Player collection == NULL");
    };
    w->onShow = std::move(onShow);
    // The players start out empty. The show hook fills them through InitializePlayers, and the
    // loader reads the results from them once showModal has returned.
    w->gamePlayers = std::make_shared<match::PlayersCls>();
    return w;
}

}  // namespace

TEST(GameLoader, ReturnToMenuHandsBackTheRidersResultsAndTheSevenObjects) {
    const MenuDatum d = playtest::makeMenuDatum({playtest::human(1, "Ann"), playtest::bot(1)}, 1, 1);
    std::vector<std::string> calls;
    std::vector<int32_t> colours;
    // The loader builds its window through this factory, and the trailing "released" in the call
    // list shows that the window is let go after the match.
    GameLoader loader([&] {
        return stubWindow(calls, [&](StubGameWindow& w) {
            w.finished = true;
            // In gtest, an ASSERT inside this lambda returns only from the lambda, so the
            // remaining steps of the show hook are skipped but the test goes on.
            ASSERT_TRUE(w.gamePlayers->InitializePlayers(2, *d.players, *d.cycleInfo));
            match::Riders& riders = w.gamePlayers->riders();
            // The colours are read after InitializePlayers has assigned them, so the results can
            // be checked against the riders' colours rather than the profiles'.
            colours = {riders.PLongColor(1), riders.PLongColor(2)};
            // Rider 2 gets the score and two frags, while rider 1 keeps score 0 and gets state 10,
            // so a mixed-up index in the results would show.
            riders.AddScore(2, 30000);
            riders.IncFrags(2);
            riders.IncFrags(2);
            riders.SetMyState(1, 10);
            // Asking for the menu from inside showModal is what puts "menu" between "showModal"
            // and "released" in the expected calls.
            w.requestReturnToMenu();
        });
    });
    loader.loadMenu(1024, 768, d);
    EXPECT_EQ(calls, (std::vector<std::string>{"setScreenMetrics 1024x768", "receiveMenuDatum", "showModal", "menu",
                                               "released"}));
    EXPECT_FALSE(loader.doTerminate());
    EXPECT_TRUE(loader.doReturnToMenu());
    EXPECT_TRUE(loader.hasFinishedGame());

    // The results are 0-based while the players are 1-based: results[k] belongs to player k + 1.
    const GameDatum& back = loader.gameDatum();
    ASSERT_EQ(back.results.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(back.results[k].name, d.players->item(static_cast<int32_t>(k + 1))->name());
        EXPECT_EQ(back.results[k].colour, colours[k]) << "the rider's colour, not the profile's";
    }
    EXPECT_EQ(back.results[0].score, 0);
    EXPECT_EQ(back.results[0].state, 10);
    EXPECT_EQ(back.results[1].score, 30000);
    EXPECT_EQ(back.results[1].frags, 2);
    playtest::expectSameObjects(back.menu, d);
}

TEST(GameLoader, ExitToSystemSetsTerminateAndANewMatchClearsIt) {
    const MenuDatum d = playtest::makeMenuDatum({playtest::human(1, "Ann"), playtest::bot(1)}, 1, 1);
    std::vector<std::string> calls;
    // The hook reads exitNow by reference when the window is shown, so the second loadMenu sees
    // the cleared value.
    bool exitNow = true;
    GameLoader loader([&] {
        return stubWindow(calls, [&](StubGameWindow& w) {
            if (exitNow) w.requestExitToSystem();
        });
    });
    loader.loadMenu(0, 0, d);
    EXPECT_TRUE(loader.doTerminate());
    EXPECT_FALSE(loader.doReturnToMenu());

    exitNow = false;  // a match that raises nothing leaves both flags clear
    loader.loadMenu(0, 0, d);
    EXPECT_FALSE(loader.doTerminate());
    EXPECT_FALSE(loader.doReturnToMenu());
}

TEST(GameLoader, AFailingStepIsSkippedAndTheNextRuns) {
    const MenuDatum d = playtest::makeMenuDatum({playtest::human(1, "Ann"), playtest::bot(1)}, 1, 1);
    std::vector<std::string> calls;
    GameLoader loader([&] { return stubWindow(calls, [](StubGameWindow&) {}); });
    MenuDatum withoutPlayers = d;
    // A null players pointer makes the stub's receive throw. loadMenu still shows and releases the
    // window without throwing, and no "menu" call appears because nothing asked for it.
    withoutPlayers.players = nullptr;
    EXPECT_NO_THROW(loader.loadMenu(800, 600, withoutPlayers));
    EXPECT_EQ(calls, (std::vector<std::string>{"setScreenMetrics 800x600", "receiveMenuDatum", "showModal", "released"}));
}
