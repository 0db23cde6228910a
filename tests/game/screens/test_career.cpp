// A career through the screens, headless: a new player buys a cycle in the garage and an
// upgrade in the shop, and the statistics follow.
#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "game/screens/frmGarage.h"
#include "game/screens/frmShop.h"
#include "game/screens/frmStats.h"
#include "platform/forms/Controls.h"
#include "tests/game/screens/FakeHost.h"
#include "tests/support/Roster.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::screens;
using namespace kelvo::screens::testing;

namespace {

// Every career test starts from a game folder with four saved key maps, the striker and engine
// meshes and an upgrade mapping file. The host gets two cycles, one speed category holding the
// Turbo upgrade, and one default player who is also the current one.
class Career : public ::testing::Test {
protected:
    void SetUp() override {
        // Four key maps, as the content ships them.
        auto maps = std::make_shared<records::PlayerList>();
        for (int i = 0; i < 4; ++i) {
            auto m = std::make_shared<records::CPlayerInfo>();
            // The four maps differ only in their left keys, 37 to 40.
            m->setLeftKey(int16_t(37 + i));
            maps->add(m);
        }
        std::string name = folder.gameName("pkm");
        // ASSERT in SetUp stops the test if the key maps cannot be saved.
        ASSERT_TRUE(records::KeyMapsIO::savePlayerKeyMaps(maps, name));
        folder.copyFromGame("mesh/striker.xqm");
        folder.copyFromGame("mesh/Engine.xqm");
        // The mapping file holds the single line "speed;MS" ending in CR LF. host.upgradeNames
        // below names the same category. The nitro test relies on a category missing from this
        // file.
        folder.write("upg.umf", {'s', 'p', 'e', 'e', 'd', ';', 'M', 'S', '\r', '\n'});

        // Price 100.0 gets the name "Bulwark" and 99.5 the name "Striker " with a trailing space.
        // The statistics table shows it trimmed to "Striker". Both load the same striker mesh.
        for (float price : {100.0f, 99.5f}) {
            auto c = std::make_shared<records::CCycleInfo>();
            c->setMeshName(price == 100.0f ? "Bulwark" : "Striker ");
            c->setMeshFilename(folder.gameName("mesh\\striker"));
            c->setPrice(price);
            c->setMaximumSpeed(100);
            c->setFrameNumForAcceleration(4);
            c->setAcceleration(2);
            host.cycles->add(c);
        }
        auto speed = std::make_shared<records::UpgradeList>();
        upgrade->setName("Turbo");
        upgrade->setDescription("Goes faster");
        upgrade->setCost(30);
        // An amount of 10.5 is shown by the shop as "100 + 10" on a maximum speed of 100.
        upgrade->setAmount(10.5f);
        speed->add(upgrade);
        host.upgrades->add(speed);
        host.upgradeNames = {"speed"};
        auto mesh = std::make_shared<engine::Mesh>();
        // Every solid of the engine mesh file goes into one mesh, which becomes the upgrade's
        // model.
        for (const auto& solid : engine::OrbrinMeshIOClient().OpenFile(folder.gameName("mesh\\Engine")))
            mesh->addSolid(solid);
        host.upgradeMeshes->add(mesh);

        // The default player starts with 150 money, as the first test checks.
        player = host.createDefaultPlayer("Player 1", 0);
        host.players->add(player);
        host.current = player;
    }

    ProgramFolder folder;
    FakeHost host;
    // Created before SetUp runs and shared with the category list. Tests can therefore change its
    // cost later and the shop sees the new value through the same pointer.
    records::UpgradeRef upgrade = std::make_shared<records::cUpgradeInfo>();
    records::PlayerRef player;
};

// Money path: 150, minus the 99.5 cycle, is 50.5 and rounds half to even to 50. The 30 upgrade
// then leaves 20. The mesh index counts cycles from 1, so the second cycle is 2.
TEST_F(Career, BuyACycleThenAnUpgradeAndTheStatisticsFollow) {
    EXPECT_EQ(player->score(), 150);

    frmGarage garage(host.screenParent());
    garage.showScreen();
    ASSERT_TRUE(garage.execute(host, host.players));
    garage.findChild<QPushButton*>("Command2")->click();  // the 99.5 cycle
    garage.findChild<QPushButton*>("Command3")->click();
    EXPECT_EQ(player->score(), 50);
    EXPECT_EQ(player->meshIndex(), 2);
    host.frame();
    // Command4 closes the garage.
    garage.findChild<QPushButton*>("Command4")->click();
    EXPECT_FALSE(host.isOpen(garage));

    frmStats stats(host.screenParent());
    stats.showScreen();
    ASSERT_TRUE(stats.execute(host, host.players));
    host.frame();
    const auto rows = stats.table();
    // One heading row and one row for the only player: name, money, "0" and the cycle's trimmed
    // name.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Player 1", "50", "0", "Striker"}));
    stats.findChild<QPushButton*>("cmdClose")->click();

    frmShop shop(host.screenParent());
    shop.showScreen();
    ASSERT_TRUE(shop.execute(host, host.players));
    host.frame();
    EXPECT_NE(shop.newStatsText().find("Maximum Speed: 100 + 10\r\n"), std::string::npos) << shop.newStatsText();
    auto* buy = shop.findChild<QPushButton*>("cmdBuy");
    ASSERT_TRUE(buy->isEnabled());
    buy->click();
    EXPECT_EQ(host.questions.back().text, "Are you sure you want to purchase the Turbo?");
    EXPECT_EQ(player->score(), 20);
    EXPECT_EQ(player->maxSpeedLevel(), upgrade);
    EXPECT_NE(shop.currentStatsText().find("Maximum Speed: 100 + 10\r\n"), std::string::npos);

    // The upgrade fills its slot already: nothing more to buy, and nothing charged.
    EXPECT_FALSE(buy->isEnabled());
    const auto asked = host.questions.size();
    // QPushButton::click does nothing on a disabled button, so no question is asked and nothing is
    // charged.
    buy->click();
    EXPECT_EQ(host.questions.size(), asked);
    EXPECT_EQ(player->score(), 20);
    host.frame();
    EXPECT_TRUE(host.isOpen(shop));
}

// The player has no cycle here, yet Buy is enabled and the purchase goes through: 150 - 30 = 120.
// A second purchase of the same upgrade is answered with a refusal and leaves the money at 120.
TEST_F(Career, TheShopsBuyButtonFollowsTheMoneyOnly) {
    frmShop shop(host.screenParent());
    shop.showScreen();
    ASSERT_TRUE(shop.execute(host, host.players));
    EXPECT_TRUE(shop.findChild<QPushButton*>("cmdBuy")->isEnabled()) << "no cycle, but the money for it";
    host.frame();  // the cycle picture shows its cross; drawing goes on
    QTest::mouseClick(shop.findChild<QPushButton*>("cmdBuy"), Qt::LeftButton);
    EXPECT_EQ(host.questions.back().text, "Are you sure you want to purchase the Turbo?");
    EXPECT_EQ(player->score(), 120);
    EXPECT_EQ(player->maxSpeedLevel(), upgrade);
    QTest::mouseClick(shop.findChild<QPushButton*>("cmdBuy"), Qt::LeftButton);
    EXPECT_EQ(host.questions.back().text, "You already own the Turbo.") << "the same upgrade twice is refused";
    EXPECT_EQ(player->score(), 120);
    shop.unloadScreen();
    // Money and the speed slot are reset so the cost checks below start again from 150 and an
    // empty slot.
    player->setScore(150);
    player->setMaxSpeedLevel(nullptr);

    player->setMeshIndex(1);
    // Each reopening makes the shop read the changed cost through the shared pointer: -30 and 151
    // both leave Buy disabled.
    upgrade->setCost(-30);  // a negative cost is not for sale
    shop.showScreen();
    shop.execute(host, host.players);
    EXPECT_FALSE(shop.findChild<QPushButton*>("cmdBuy")->isEnabled());
    shop.unloadScreen();

    upgrade->setCost(151);
    shop.showScreen();
    shop.execute(host, host.players);
    EXPECT_FALSE(shop.findChild<QPushButton*>("cmdBuy")->isEnabled());
    upgrade->setCost(150);
    // Moving the selection away and back makes the shop check the new cost of 150 against the
    // money without reopening. Buying at exactly 150 leaves 0.
    shop.findChild<platform::ListBox*>("listUpgrades")->setListIndex(-1);
    shop.findChild<platform::ListBox*>("listUpgrades")->setListIndex(0);
    EXPECT_TRUE(shop.findChild<QPushButton*>("cmdBuy")->isEnabled()) << "money equal to the cost";
    shop.findChild<QPushButton*>("cmdBuy")->click();
    EXPECT_EQ(player->score(), 0);
}

// With "nitro" as the only category name, the mapping file has no entry for it. Drawing shows a
// placeholder, and Buy answers with a message instead of charging.
TEST_F(Career, ACategoryWithoutAMappingReportsInTheMenusBoxAndChargesNothing) {
    host.upgradeNames = {"nitro"};
    player->setMeshIndex(1);
    frmShop shop(host.screenParent());
    shop.showScreen();
    ASSERT_TRUE(shop.execute(host, host.players));
    host.frame();  // the comparison cannot be drawn: a placeholder, and the menu goes on
    EXPECT_TRUE(host.isOpen(shop));
    shop.findChild<QPushButton*>("cmdBuy")->click();
    ASSERT_FALSE(host.questions.empty());
    EXPECT_EQ(host.questions.back().text, "Invalid upgrade mapping.  Upgrade cannot be applied!");
    EXPECT_EQ(player->score(), 150);
    EXPECT_EQ(player->maxSpeedLevel(), nullptr);
}

TEST(Money, SumsSaturateToThe32BitRange) {
    // The results are clamped instead of wrapping: the lowest int32 minus 1 stays the lowest, and
    // the highest minus -1 stays the highest.
    EXPECT_EQ(moneyAfterCost(-2147483647 - 1, 1), -2147483647 - 1);
    EXPECT_EQ(moneyAfterCost(2147483647, -1), 2147483647);
    // 1000 - 99.5 = 900.5 rounds half to even to 900. -2147483647 - 1e10 clamps to the lowest
    // int32.
    EXPECT_EQ(moneyAfterPrice(1000, 99.5f), 900);
    EXPECT_EQ(moneyAfterPrice(-2147483647, 1e10f), -2147483647 - 1);
}

}  // namespace

namespace {

TEST(Statistics, TheOnlyPlayerWithTheMostFragsLeadsAndATieLeadsNobody) {
    FakeHost host;
    // Each case pairs a roster's frags with the expected leader, counted from 1, or -1 for none. A
    // tie at the top such as {4, 4} gives -1, {5, 5, 7} gives 3, and {-2, -5} shows that a
    // negative count can still lead.
    const std::pair<std::vector<int32_t>, int32_t> cases[] = {
        {{5, 3}, 1}, {{5, 5, 7}, 3}, {{4, 4}, -1}, {{}, -1}, {{-2, -5}, 1},
    };
    for (const auto& [frags, leader] : cases) {
        auto roster = std::make_shared<records::PlayerList>();
        // Every player gets mesh index -1, which the statistics table shows as "None" in column 3.
        for (int32_t f : frags) roster->add(kelvo::roster::makePlayer({.meshIndex = -1, .frags = f}));
        frmStats stats(host.screenParent());
        stats.showScreen();
        ASSERT_TRUE(stats.execute(host, roster));
        EXPECT_EQ(stats.findFragLeader(), leader);
        host.frame();
        if (!frags.empty()) EXPECT_EQ(stats.table()[1][3], "None");
        // Each case builds its own screen, so nothing carries over between rosters.
        stats.unloadScreen();
    }
}

}  // namespace
