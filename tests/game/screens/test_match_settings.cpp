// The match settings screen against a fake menu window.
#include "engine3d/Scenery.h"
#include "game/screens/frmDMGame.h"
#include "platform/forms/Controls.h"
#include "tests/game/screens/FakeHost.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::screens;
using namespace kelvo::screens::testing;

namespace {

// Each test gets a fresh fixture. SetUp adds two surroundings to the host's list and leaves the
// game set to plain deathmatch with the second entry chosen.
class MatchSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // Wraps each environment in an EnvironmentStr record with its caption and appends it. The
        // order of calls fixes the item numbers: the first entry added is item(1), so the list
        // counts from 1.
        auto add = [this](std::shared_ptr<engine::IStaticEnvironment> e, const char* caption) {
            auto entry = std::make_shared<records::EnvironmentStr>();
            entry->initialize(std::move(e), caption);
            host.environments->add(entry);
        };
        add(std::make_shared<engine::IStaticEnvironment>(), "No Environment - Max Performance");
        add(std::make_shared<engine::StaticEnvironmentFlat>(), "Flat");
        // item(2) is the second entry added, "Flat". The opening test expects the ListEnv combo to
        // show that caption.
        host.gameInfo->setEnvironmentStringanizer(host.environments->item(2));
        // Plain deathmatch, not team deathmatch, so the screen is expected to open with hsTeamNum
        // disabled.
        host.gameInfo->setGType(records::gtDeathmatch);
    }
    // showScreen comes before execute in every test. A false result from execute stops this helper
    // through the fatal assertion.
    void open() {
        screen.showScreen();
        ASSERT_TRUE(screen.execute(host, nullptr));
    }
    template <class T>
    T* control(const char* name) {
        return screen.findChild<T*>(name);
    }
    QString label(const char* name) { return control<platform::Label>(name)->text(); }
    void accept() { control<QPushButton>("cmdAccept")->click(); }

    // Members are built in declaration order: the folder first, then the host, then the screen,
    // which needs host.screenParent(). They are destroyed in reverse.
    ProgramFolder folder;
    FakeHost host;
    frmDMGame screen{host.screenParent()};
};

TEST_F(MatchSettings, OpensOnTheSettingsWithTheTeamsGreyedOutsideTeamDeathmatch) {
    open();
    EXPECT_EQ(control<platform::ScrollBar>("hsWidth")->value(), 300);
    EXPECT_EQ(control<platform::ScrollBar>("hsDepth")->value(), 100);
    EXPECT_EQ(label("lblHsDepth"), "100");
    EXPECT_EQ(label("lblHSAICount"), "3");
    EXPECT_EQ(control<platform::ComboBox>("comboAISkill")->currentText(), "Bring them on");
    EXPECT_EQ(control<platform::TextBox>("Text1")->text(), "10");
    EXPECT_EQ(control<platform::ComboBox>("ListEnv")->currentText(), "Flat");
    EXPECT_FALSE(control<platform::ScrollBar>("hsTeamNum")->isEnabled());
    host.frame();  // the preview draws
    EXPECT_TRUE(host.isOpen(screen));
}

TEST_F(MatchSettings, WidthAndDepthSnapToTensHalvesToEven) {
    open();
    auto* width = control<platform::ScrollBar>("hsWidth");
    // Values snap to the nearest ten, and a tie goes to the even ten. 305 is 30.5 tens and goes to
    // 300. 315 is 31.5 and goes to 320. 345 is 34.5 and goes to 340. 899 goes to 900.
    for (auto [dragged, kept] : {std::pair{305, 300}, {315, 320}, {345, 340}, {899, 900}}) {
        width->setValue(dragged);
        EXPECT_EQ(width->value(), kept) << dragged;
        EXPECT_EQ(label("lblHsWidth"), QString::number(kept));
    }
}

TEST_F(MatchSettings, ScoreLimitStoresItsLeadingNumberZeroWithoutOne) {
    // typed is the text put in the box. told says whether one question box is expected. stored is
    // the gameLimit that Accept must leave. For example, "12abc" is told and stores 12.
    // "99999999999" stops at the int32 maximum without a question. "7.5" rounds to 8.
    struct Case {
        const char* typed;
        bool told;
        int32_t stored;
    } cases[] = {
        {"12abc", true, 12}, {"", false, 0}, {"abc", true, 0}, {"-5", false, -5}, {"99999999999", false, 2147483647},
        {"7.5", false, 8},
    };
    for (const Case& c : cases) {
        // Every case reopens the screen and clears the recorded questions and sounds. That way the
        // counts below cover only this case's typing.
        screen.showScreen();
        screen.execute(host, nullptr);
        host.questions.clear();
        host.takeSounds();
        auto* limit = control<platform::TextBox>("Text1");
        limit->setText(c.typed);
        EXPECT_EQ(host.questions.size(), c.told ? 1u : 0u) << c.typed;
        if (c.told) EXPECT_EQ(host.questions[0].text, "Please enter a numerical value for Score Limit");
        // Any non-empty text is expected to play a sound. Setting the box to empty is expected to
        // play none.
        EXPECT_EQ(host.takeSounds().empty(), std::string(c.typed).empty()) << "typing plays, emptying does not";
        accept();
        EXPECT_EQ(host.gameInfo->gameLimit(), c.stored) << c.typed;
    }
}

// Outside team deathmatch, the stored team count of 3 passes through Accept unchanged while the
// bot count is written. In team deathmatch, a stored 9 is above the slider's range: it is shown as
// 4 and saved as 4.
TEST_F(MatchSettings, TeamsAreSetOnlyInTeamDeathmatchAndKeptInTheSlidersRange) {
    host.gameInfo->setNumberOfTeams(3);
    open();
    control<platform::ScrollBar>("hsAICount")->setValue(7);
    accept();
    EXPECT_EQ(host.gameInfo->numberOfTeams(), 3);
    EXPECT_EQ(host.gameInfo->botCount(), 7);

    host.gameInfo->setGType(records::gtTeamDeathmatch);
    host.gameInfo->setNumberOfTeams(9);
    open();
    EXPECT_TRUE(control<platform::ScrollBar>("hsTeamNum")->isEnabled());
    EXPECT_EQ(label("lblTeamNum"), "4");
    accept();
    EXPECT_EQ(host.gameInfo->numberOfTeams(), 4);
}

TEST_F(MatchSettings, AcceptWithNoSurroundingsChosenKeepsThePreviousOnes) {
    open();
    // List index 0 is the first entry, which is item(1). The combo's list counts from 0, the
    // host's list from 1.
    control<platform::ComboBox>("ListEnv")->setListIndex(0);
    control<platform::ComboBox>("comboAISkill")->setListIndex(6);
    accept();
    EXPECT_EQ(host.gameInfo->environmentStringanizer(), host.environments->item(1));
    EXPECT_EQ(host.gameInfo->botSkill(), 6);

    open();
    // An index of -1 leaves nothing selected. Accept then keeps the surroundings chosen before and
    // still closes the screen.
    control<platform::ComboBox>("ListEnv")->setListIndex(-1);
    accept();
    EXPECT_EQ(host.gameInfo->environmentStringanizer(), host.environments->item(1));
    EXPECT_FALSE(host.isOpen(screen));
}

}  // namespace
