// The garage: browsing, the Buy button's rules and buying, against a fake menu window.
#include "game/screens/frmGarage.h"
#include "tests/game/screens/FakeHost.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::screens;
using namespace kelvo::screens::testing;

namespace {

// Pads the name with three spaces; the garage shows it trimmed, as in "Striker" in the question
// and the first info text. Every cycle uses the striker mesh file copied in SetUp.
records::CycleRef cycle(const ProgramFolder& folder, const std::string& name, float price) {
    auto c = std::make_shared<records::CCycleInfo>();
    c->setMeshName(name + "   ");
    c->setMeshDescription("A fast one");
    c->setMeshFilename(folder.gameName("mesh\\striker"));
    c->setPrice(price);
    c->setFrameNumForAcceleration(3);
    c->setMaximumSpeed(100);
    return c;
}

// Each garage test starts with one player holding 1000 money and no cycle (index -1), who is both
// the current and the only listed player.
class Garage : public ::testing::Test {
protected:
    void SetUp() override {
        folder.copyFromGame("mesh/striker.xqm");
        player->setName("Player 1");
        player->setScore(1000);
        player->setMeshIndex(-1);
        host.current = player;
        host.players->add(player);
    }
    // A test may call open again after unloadScreen to show the same garage against changed data.
    void open() {
        garage.showScreen();
        ASSERT_TRUE(garage.execute(host, host.players));
    }
    QPushButton* button(const char* name) { return garage.findChild<QPushButton*>(name); }

    ProgramFolder folder;
    FakeHost host;
    records::PlayerRef player = std::make_shared<records::CPlayerInfo>();
    // Declared after host, so host already exists when screenParent() is called for the garage.
    frmGarage garage{host.screenParent()};
};

// 1000 - 99.5 = 900.5 rounds half to even to 900. The bought cycle becomes index 1, counting from
// 1.
TEST_F(Garage, BuyingAPriceWithAFractionRoundsTheMoneyHalfToEvenAndMakesTheCycleOwned) {
    host.cycles->add(cycle(folder, "Striker", 99.5f));
    open();
    EXPECT_TRUE(button("Command3")->isEnabled());
    button("Command3")->click();
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].text, "Are you sure you want to purchase the Striker?");
    EXPECT_EQ(host.questions[0].type, 4);
    EXPECT_EQ(player->score(), 900);  // 900.5 to even
    EXPECT_EQ(player->meshIndex(), 1);
    EXPECT_FALSE(button("Command3")->isEnabled()) << "the player's own cycle is not for sale again";
    EXPECT_EQ(host.takeSounds(), std::vector<std::string>{"click"});
}

// Each case gets a one-cycle list and fresh money and ownership, then reopens the garage. Buy
// needs money at least the price, a price that is not negative, and the cycle not already owned.
TEST_F(Garage, TheBuyButtonFollowsMoneyPriceAndOwnership) {
    struct Case {
        int32_t money;
        float price;
        int32_t owned;
        bool enabled;
    } cases[] = {
        {100, 100.0f, -1, true},    // money equal to the price
        {99, 99.5f, -1, false},     // a fraction out of reach
        {1000, 10.0f, 1, false},    // already the player's
        {1000, -5.0f, -1, false},   // a negative price is not for sale
    };
    for (const Case& c : cases) {
        // The whole list is replaced, so the garage only ever sees the single cycle of the current
        // case.
        host.cycles = std::make_shared<records::CycleList>();
        host.cycles->add(cycle(folder, "Striker", c.price));
        player->setScore(c.money);
        player->setMeshIndex(c.owned);
        open();
        EXPECT_EQ(button("Command3")->isEnabled(), c.enabled) << c.money << " " << c.price << " " << c.owned;
        garage.unloadScreen();
    }
}

TEST_F(Garage, NoOnTheQuestionChangesNothingAndAnEmptyListOffersNothing) {
    host.cycles->add(cycle(folder, "Striker", 10.0f));
    open();
    // With the queued answer 7, the purchase is declined: money and ownership stay, and only the
    // click sound plays.
    host.answers = {7};
    button("Command3")->click();
    EXPECT_EQ(player->score(), 1000);
    EXPECT_EQ(player->meshIndex(), -1);
    EXPECT_EQ(host.takeSounds(), std::vector<std::string>{"click"});
    garage.unloadScreen();

    // An empty list leaves Buy disabled. Browsing still plays its click, and drawing a frame keeps
    // the screen open.
    host.cycles = std::make_shared<records::CycleList>();
    open();
    EXPECT_FALSE(button("Command3")->isEnabled());
    button("Command2")->click();
    EXPECT_EQ(host.takeSounds(), std::vector<std::string>{"click"});
    host.frame();  // nothing to show: the texts stay empty and the menu goes on
    EXPECT_TRUE(host.isOpen(garage));
}

TEST_F(Garage, BrowsingWrapsAroundAndRestartsTheTyping) {
    host.cycles->add(cycle(folder, "Striker", 10.0f));
    host.cycles->add(cycle(folder, "Bulwark", 20.0f));
    open();
    for (int i = 0; i < 3; ++i) host.frame();
    EXPECT_EQ(garage.revealedCharacters(), 9);
    EXPECT_EQ(garage.infoText(0), "Striker");
    // From the first of two cycles, Command1 goes back and wraps to the second; Command2 then goes
    // forward and wraps to the first.
    button("Command1")->click();
    EXPECT_EQ(garage.shownCycle(), 2);
    // Changing cycle restarts the typing. The info text then holds only the trailing char(16), and
    // one frame later it shows three letters in front of it.
    EXPECT_EQ(garage.revealedCharacters(), 0);
    EXPECT_EQ(garage.infoText(0), std::string(1, char(16)));
    host.frame();
    EXPECT_EQ(garage.infoText(0), "Bul" + std::string(1, char(16)));
    button("Command2")->click();
    EXPECT_EQ(garage.shownCycle(), 1);
    // 200 frames bring the revealed count to 400.
    for (int i = 0; i < 200; ++i) host.frame();
    EXPECT_EQ(garage.revealedCharacters(), 400);
    EXPECT_EQ(garage.infoText(3), "Player: Player 1\r\nCurrent Vehicle: None\r\nCurrent Money: 1000");
}

TEST_F(Garage, AnOwnedIndexBeyondTheListShowsNone) {
    host.cycles->add(cycle(folder, "Striker", 10.0f));
    player->setScore(5);
    // A mesh index of 7 on a one-cycle list is out of range and is reported as no vehicle.
    player->setMeshIndex(7);
    open();
    EXPECT_NE(garage.infoText(3).find("Current Vehicle: None"), std::string::npos);
}

}  // namespace
