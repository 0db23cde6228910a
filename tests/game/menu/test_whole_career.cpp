// A whole career through the real program, headless: start-up, the splash, the garage, the shop
// and the match settings, a deathmatch against two bots in the real game window, the final
// score board, the statistics, and the exit.
#include <algorithm>
#include <cmath>

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../play/KeyScript.h"
#include "../play/MatchRun.h"
#include "../shell/ShellFixture.h"
#include "MenuScript.h"
#include "game/menu/Driver.h"
#include "game/screens/Career.h"
#include "game/screens/frmDMGame.h"
#include "game/screens/frmFinalScoreBoard.h"
#include "game/screens/frmGarage.h"
#include "game/screens/frmShop.h"
#include "game/screens/frmStats.h"
#include "platform/forms/Controls.h"

namespace kelvo::shell::testing {
namespace {

namespace ps = match::PlayerState;
using play::playtest::postKey;

void press(QWidget& screen, const char* buttonName) {
    if (auto* b = screen.findChild<QPushButton*>(buttonName))
        b->click();
    else
        ADD_FAILURE() << "no button " << buttonName;
}

// How the match ended for each rider, read after its last step.
struct Rider {
    std::string name;
    int32_t score = 0, frags = 0, state = 0;
};

class WholeCareer : public ShellTest {
protected:
    WholeCareer() {
        platform::services().setClock(clock);
        frmMainMenu::waitForSplashKey = true;
        // A key for every splash, as a player presses one once loading is done.
        splashKeys.setInterval(5);
        QObject::connect(&splashKeys, &QTimer::timeout, [this] {
            if (QWidget* splash = play::playtest::visibleWindow("frmSplash")) {
                ++splashKeyPresses;
                QTest::keyClick(splash, Qt::Key_Space);
            }
        });
        splashKeys.start();
    }
    ~WholeCareer() override { frmMainMenu::waitForSplashKey = false; }

    // The game window behind the real game loader, its riders' last state noted after every step
    // and the keys a player would press: nitro to start the next round, Escape once it is over.
    GameRunner realMatches() {
        return gameLoaderRunner([this] {
            // The same course on every run: one where the human takes the frag that ends the game.
            clock->ms = 375;
            services.random->seed(1234);
            auto form = std::make_unique<play::Form1>(play::playtest::recordingBanks(sounds));
            form->probes.afterStep = [this](play::Form1& f) {
                const match::Riders& p = f.match()->riders();
                if (++steps > 20000) {
                    ADD_FAILURE() << "the match never ended";
                    f.requestReturnToMenu();
                    return;
                }
                riders.assign(size_t(p.PNumPlayers()), {});
                for (int32_t i = 1; i <= p.PNumPlayers(); ++i)
                    riders[size_t(i - 1)] = {p.getName(i), p.GetScore(i), p.GetFrags(i), p.MyState(i)};
                if (!nitroHeld && p.MyState(1) == ps::MatchOver) {
                    QCoreApplication::postEvent(f.screen().window(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
                    nitroHeld = true;
                } else if (nitroHeld && p.MyState(1) != ps::MatchOver) {
                    QCoreApplication::postEvent(f.screen().window(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
                    nitroHeld = false;
                }
                if (!escapeSent && p.MyState(1) == ps::GameOver) {
                    postKey(f, Qt::Key_Escape, false);
                    escapeSent = true;
                }
            };
            return std::make_unique<play::playtest::CountingWindow>(std::move(form), exits, returns);
        });
    }

    std::shared_ptr<play::playtest::SteppingClock> clock = std::make_shared<play::playtest::SteppingClock>();
    QTimer splashKeys;
    int splashKeyPresses = 0;
    play::playtest::SoundJournal sounds;
    int returns = 0, exits = 0, steps = 0;
    bool nitroHeld = false, escapeSent = false;
    std::vector<Rider> riders;
};

TEST_F(WholeCareer, BuyRideAndCashInThroughTheRealProgram) {
    records::PlayerRef player1;
    PlayersRef roster;
    int32_t pathfinder = 0;
    records::UpgradeRef engine;
    constexpr int32_t kSavings = 400;  // from earlier matches
    int32_t moneyBeforeMatch = 0;
    int matches = 0;
    size_t rosterAtHandOver = 0;
    bool lookedBack = false;
    std::vector<screens::frmFinalScoreBoard::Row> standing;  // the board's last page

    const auto beforeMatch = [&](frmMainMenu& menu) {
        EXPECT_GT(splashKeyPresses, 0) << "the splash came first and waited for a key";
        ASSERT_EQ(menu.displayedMenu()->getSubMenus().size(), 4u) << "the main page";
        // The first-run prompt is up and holds the menu's clicks until it closes.
        auto* prompt = menu.findChild<QWidget*>("frmInstPrompt");
        ASSERT_NE(prompt, nullptr);
        EXPECT_FALSE(menu.clickHandlerEnabled());
        press(*prompt, "cmdClose");
        EXPECT_TRUE(menu.clickHandlerEnabled());

        click(menu, 0);  // play
        click(menu, 0);  // deathmatch
        ASSERT_EQ(menu.displayedMenu()->getSubMenus().size(), 8u) << "the pre-game page";
        roster = menu.getPlayers();
        ASSERT_EQ(roster->count(), 1);
        player1 = roster->item(1);
        EXPECT_EQ(player1->name(), "Player 1");
        EXPECT_EQ(player1->score(), 150);
        player1->setScore(kSavings);

        const auto cycles = menu.getCycleStatistics();
        for (int32_t i = 1; i <= cycles->count(); ++i)
            if (screens::trimmed(cycles->item(i)->getMeshName()) == "Pathfinder") pathfinder = i;
        ASSERT_GT(pathfinder, 0);
        ASSERT_EQ(cycles->item(pathfinder)->price(), 120.0f);

        auto* garage = opened<screens::frmGarage>(menu, 1);
        ASSERT_NE(garage, nullptr);
        for (int32_t k = 1; k < cycles->count() && garage->shownCycle() != pathfinder; ++k) press(*garage, "Command2");
        ASSERT_EQ(garage->shownCycle(), pathfinder);
        press(*garage, "Command3");
        ASSERT_FALSE(box->shown.empty());
        EXPECT_EQ(box->shown.back().message, "Are you sure you want to purchase the Pathfinder?");
        EXPECT_EQ(player1->score(), kSavings - 120);
        EXPECT_EQ(player1->meshIndex(), pathfinder);
        press(*garage, "Command4");
        EXPECT_TRUE(menu.openedForms().empty());

        auto* shop = opened<screens::frmShop>(menu, 2);
        ASSERT_NE(shop, nullptr);
        auto* categories = shop->findChild<platform::ListBox*>("listUpgrades");
        for (int i = 0; i < categories->listCount(); ++i)
            if (categories->entryText(i) == "Engine") categories->setListIndex(i);
        engine = menu.getUpgradeInfo()->item(categories->listIndex() + 1)->item(1);
        ASSERT_EQ(screens::trimmed(engine->name()), "Tuned Engine");
        EXPECT_NE(shop->newStatsText().find("Maximum Speed: 6 + 1\r\n"), std::string::npos) << shop->newStatsText();
        press(*shop, "cmdBuy");
        EXPECT_EQ(box->shown.back().message, "Are you sure you want to purchase the Tuned Engine?");
        EXPECT_EQ(player1->score(), kSavings - 120 - 60);
        EXPECT_EQ(player1->maxSpeedLevel(), engine);
        press(*shop, "cmdBuy");  // it fills its slot now
        EXPECT_EQ(box->shown.back().message, "You already own the Tuned Engine.");
        EXPECT_EQ(player1->score(), kSavings - 120 - 60);
        press(*shop, "cmdAccept");

        // A small arena, two bots, one frag wins.
        auto* settings = opened<screens::frmDMGame>(menu, 3);
        ASSERT_NE(settings, nullptr);
        settings->findChild<platform::ScrollBar*>("hsWidth")->setValue(100);
        settings->findChild<platform::ScrollBar*>("hsDepth")->setValue(100);
        settings->findChild<platform::ScrollBar*>("hsAICount")->setValue(2);
        auto* surroundings = settings->findChild<platform::ComboBox*>("ListEnv");
        for (int i = 0; i < surroundings->listCount(); ++i)
            if (surroundings->entryText(i) == "Volcano") surroundings->setListIndex(i);
        settings->findChild<platform::TextBox*>("Text1")->setText("1");
        press(*settings, "cmdAccept");
        const auto game = menu.getGameInfo();
        EXPECT_EQ(game->gridWidth(), 100);
        EXPECT_EQ(game->gridHeight(), 100);
        EXPECT_EQ(game->botCount(), 2);
        EXPECT_EQ(game->gameLimit(), 1);

        EXPECT_EQ(game->environmentStringanizer()->getCaption(), "Volcano");

        moneyBeforeMatch = player1->score();
        services.random->seed(77);  // the bots' names, colours and cycles are drawn at the start
        click(menu, 7);  // ride
        EXPECT_TRUE(menu.exitRequested);
    };
    const auto afterMatch = [&](frmMainMenu& menu) -> bool {
        // Back from the match: the pre-game page, the humans only, the board counting.
        if (!lookedBack) {
            lookedBack = true;
            EXPECT_EQ(menu.getPlayers(), roster);
            EXPECT_EQ(roster->count(), 1) << "the bots left";
            EXPECT_EQ(menu.getCurrentPlayer(), player1);
            EXPECT_EQ(player1->meshIndex(), pathfinder);
            EXPECT_EQ(player1->maxSpeedLevel(), engine);
            EXPECT_EQ(menu.displayedMenu()->getSubMenus().size(), 8u);
        }
        if (auto* board = menu.findChild<screens::frmFinalScoreBoard*>(); board && board->isOpen()) {
            const auto& rows = board->shownRows();
            if (board->boardPage() == 2 && !rows.empty() && rows[0].cells[0] == "Final Standing") {
                standing = rows;
                QTest::keyClick(board, Qt::Key_Escape);
            }
            return false;
        }

        // The statistics show what the match paid, then the player leaves.
        auto* stats = opened<screens::frmStats>(menu, 4);
        const auto rows = stats ? stats->table() : std::vector<std::vector<std::string>>{};
        EXPECT_EQ(rows.size(), 2u);
        if (rows.size() == 2) {
            EXPECT_EQ(rows[1], (std::vector<std::string>{"Player 1", std::to_string(player1->score()),
                                                         std::to_string(player1->frags()), "Pathfinder"}));
        }
        if (stats) press(*stats, "cmdClose");
        click(menu, 6);  // back to the game types
        click(menu, 4);  // back to the main page, after Yes
        EXPECT_EQ(menu.displayedMenu()->getSubMenus().size(), 4u);
        click(menu, 3);  // exit
        click(menu, 0);  // yes
        return true;
    };
    MenuScript script(std::vector<MenuScript::Poll>{
        [&](frmMainMenu& menu) {
            beforeMatch(menu);
            if (HasFatalFailure()) {  // no match then: leave, rather than wait forever
                menu.requestApplicationTermination();
                menu.exitRequested = true;
            }
            return true;
        },
        afterMatch,
    });

    const GameRunner real = realMatches();
    EXPECT_EQ(Main(
                  [&](int32_t w, int32_t h, const play::MenuDatum& d) {
                      ++matches;
                      rosterAtHandOver = size_t(d.players->count());
                      EXPECT_EQ(d.players, roster);
                      return real(w, h, d);
                  },
                  0),
              0);

    EXPECT_EQ(script.done(), 2u);
    EXPECT_EQ(matches, 1);
    EXPECT_EQ(rosterAtHandOver, 3u) << "two bots joined for the match";
    EXPECT_EQ(returns, 1) << "exactly one return event";
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(sounds.banks.empty());
    for (const auto& bank : sounds.banks) EXPECT_TRUE(bank->terminated) << "the game window let its sounds go";
    ASSERT_EQ(riders.size(), 3u);
    for (const Rider& r : riders) EXPECT_EQ(r.state, ps::GameOver) << r.name;
    const Rider& human = riders[0];
    EXPECT_EQ(human.name, "Player 1");
    int32_t mostFrags = 0;
    for (const Rider& r : riders) mostFrags = std::max(mostFrags, r.frags);
    EXPECT_EQ(mostFrags, 1) << "one frag ended the game";

    // The board counts the match score into money (a point is worth 0.0001, to the nearest
    // whole) and doubles it for the riders with the most frags.
    const double earned = std::nearbyint(double(human.score) * double(0.0001f));
    const int32_t boardMoney = int32_t((moneyBeforeMatch + earned) * (human.frags == mostFrags ? 2 : 1));
    EXPECT_NE(boardMoney, moneyBeforeMatch) << "the course was chosen for the human to win the bonus; pick "
                                               "another start time if the match's rules changed";
    ASSERT_EQ(standing.size(), 4u);  // the title, then the three riders
    bool found = false;
    for (const auto& row : standing)
        if (!row.cells.empty() && row.cells[0] == "Player 1") {
            found = true;
            EXPECT_EQ(row.cells[1], std::to_string(boardMoney));
            EXPECT_EQ(row.cells[2], std::to_string(human.frags));
        }
    EXPECT_TRUE(found);
    // The roster is credited by the return: a finished game doubles the whole money.
    EXPECT_EQ(player1->score(), int32_t(std::nearbyint(moneyBeforeMatch + double(human.score) * double(0.0001f)) * 2));
    EXPECT_EQ(player1->frags(), human.frags);
    EXPECT_TRUE(services.messageBox->calls.empty()) << services.messageBox->calls[0].text;
}

}  // namespace
}  // namespace kelvo::shell::testing
