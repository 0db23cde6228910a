// The game loader: the handshake order, its two flags and what it hands back.
#include <gtest/gtest.h>

#include "game/match/PlayersCls.h"
#include "game/play/GameLoader.h"
#include "platform/Error.h"
#include "PlayFixture.h"

using namespace kelvo;
using namespace kelvo::play;

namespace {

// A game window that records the handshake and, when shown, does what the test asks.
class StubWindow : public GameWindow {
public:
    explicit StubWindow(std::vector<std::string>& calls, std::function<void(StubWindow&)> onShow)
        : calls_(calls), onShow_(std::move(onShow)) {}
    void setScreenMetrics(int32_t w, int32_t h) override {
        calls_.push_back("setScreenMetrics " + std::to_string(w) + "x" + std::to_string(h));
    }
    void receiveMenuDatum(const PlayersRef& p, const GameInfoRef& g, const DisplayInfoRef& d, const SoundInfoRef& s,
                          const CycleInfoRef& c, const UpgradeInfoRef& u, const EnvironmentInfoRef& e) override {
        calls_.push_back("receiveMenuDatum");
        datum = MenuDatum{p, g, d, s, c, u, e};
        if (!p) raise(1, "Form1", "Kelvo game cannot load.  Player collection == NULL");
    }
    void showModal() override {
        calls_.push_back("showModal");
        onShow_(*this);
    }
    void requestExitToSystem() override { gameExitToSystemRequest(); }
    void requestReturnToMenu() override {
        gameReturnToMenuRequest(finished, gamePlayers, datum.players, datum.gameInfo, datum.displayInfo,
                                datum.soundInfo, datum.cycleInfo, datum.upgradeInfo, datum.environmentInfo);
    }
    ~StubWindow() override { calls_.push_back("released"); }

    MenuDatum datum;
    bool finished = false;
    GamePlayersRef gamePlayers = std::make_shared<match::PlayersCls>();

private:
    std::vector<std::string>& calls_;
    std::function<void(StubWindow&)> onShow_;
};

}  // namespace

TEST(GameLoader, ReturnToMenuHandsBackTheEightObjectsInOrder) {
    const MenuDatum d = playtest::makeMenuDatum({playtest::human(1, "Ann"), playtest::bot(1)}, 1, 1);
    std::vector<std::string> calls;
    GamePlayersRef riders;
    GameLoader loader([&] {
        return std::make_unique<StubWindow>(calls, [&](StubWindow& w) {
            w.finished = true;
            riders = w.gamePlayers;
            w.requestReturnToMenu();
        });
    });
    loader.loadMenu(1024, 768, d.players, d.gameInfo, d.displayInfo, d.soundInfo, d.cycleInfo, d.upgradeInfo,
                    d.environmentInfo);
    EXPECT_EQ(calls, (std::vector<std::string>{"setScreenMetrics 1024x768", "receiveMenuDatum", "showModal", "released"}));
    EXPECT_FALSE(loader.doTerminate());
    EXPECT_TRUE(loader.doReturnToMenu());
    EXPECT_TRUE(loader.hasFinishedGame());

    GamePlayersRef gp;
    MenuDatum back;
    loader.getGameDatum(gp, back.players, back.gameInfo, back.displayInfo, back.soundInfo, back.cycleInfo,
                        back.upgradeInfo, back.environmentInfo);
    EXPECT_EQ(gp, riders);
    EXPECT_EQ(back.players, d.players);
    EXPECT_EQ(back.gameInfo, d.gameInfo);
    EXPECT_EQ(back.displayInfo, d.displayInfo);
    EXPECT_EQ(back.soundInfo, d.soundInfo);
    EXPECT_EQ(back.cycleInfo, d.cycleInfo);
    EXPECT_EQ(back.upgradeInfo, d.upgradeInfo);
    EXPECT_EQ(back.environmentInfo, d.environmentInfo);
}

TEST(GameLoader, ExitToSystemSetsTerminateAndANewMatchClearsIt) {
    const MenuDatum d = playtest::makeMenuDatum({playtest::human(1, "Ann"), playtest::bot(1)}, 1, 1);
    std::vector<std::string> calls;
    bool exitNow = true;
    GameLoader loader([&] {
        return std::make_unique<StubWindow>(calls, [&](StubWindow& w) {
            if (exitNow) w.requestExitToSystem();
        });
    });
    loader.loadMenu(0, 0, d.players, d.gameInfo, d.displayInfo, d.soundInfo, d.cycleInfo, d.upgradeInfo,
                    d.environmentInfo);
    EXPECT_TRUE(loader.doTerminate());
    EXPECT_FALSE(loader.doReturnToMenu());

    exitNow = false;  // a match that raises nothing leaves both flags clear
    loader.loadMenu(0, 0, d.players, d.gameInfo, d.displayInfo, d.soundInfo, d.cycleInfo, d.upgradeInfo,
                    d.environmentInfo);
    EXPECT_FALSE(loader.doTerminate());
    EXPECT_FALSE(loader.doReturnToMenu());
}

TEST(GameLoader, AFailingStepIsSkippedAndTheNextRuns) {
    const MenuDatum d = playtest::makeMenuDatum({playtest::human(1, "Ann"), playtest::bot(1)}, 1, 1);
    std::vector<std::string> calls;
    GameLoader loader([&] { return std::make_unique<StubWindow>(calls, [](StubWindow&) {}); });
    EXPECT_NO_THROW(loader.loadMenu(800, 600, nullptr, d.gameInfo, d.displayInfo, d.soundInfo, d.cycleInfo,
                                    d.upgradeInfo, d.environmentInfo));
    EXPECT_EQ(calls, (std::vector<std::string>{"setScreenMetrics 800x600", "receiveMenuDatum", "showModal", "released"}));
}
