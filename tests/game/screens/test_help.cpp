// The help screens: About, the instructions page kept inside its folder, the first-run prompt
// with its flag file and the menu's clicks, and the typewriter credits.
#include "game/screens/HelpScreens.h"
#include "game/screens/frmCredits.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Twips.h"
#include "tests/game/screens/FakeHost.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::screens;
using namespace kelvo::screens::testing;

namespace {

// Help screens are executed without a player list; the fixture's folder supplies whatever files a
// test writes or copies.
class Help : public ::testing::Test {
protected:
    template <class Screen>
    void open(Screen& screen) {
        screen.showScreen();
        ASSERT_TRUE(screen.execute(host, nullptr));
    }
    ProgramFolder folder;
    FakeHost host;
};

TEST_F(Help, SystemInfoSaysItIsUnavailableAndStartsNothing) {
    // The click sound must be in the folder, or the About screen refuses to open, as the next test
    // shows.
    folder.copyFromGame("Sounds/menu/click.wav");
    frmAbout about(host.screenParent());
    open(about);
    about.findChild<QPushButton*>("cmdSysInfo")->click();
    ASSERT_EQ(host.fakes.messageBox->calls.size(), 1u);
    EXPECT_EQ(host.fakes.messageBox->calls[0].text, "System Information Is Unavailable At This Time");
    EXPECT_TRUE(host.isOpen(about));
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(host.isOpen(about));
}

TEST_F(Help, AboutWithoutItsClickSoundRefusesToOpen) {
    frmAbout about(host.screenParent());
    // showScreen must throw the Error with number 4; reaching FAIL means it did not throw.
    try {
        about.showScreen();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 4);
    }
}

TEST_F(Help, TheInstructionsFollowLinksOnlyInsideTheirFolder) {
    // The page mixes a link inside the folder, an image one level up, an outside URL and a script,
    // each of which the browser must handle in its own way.
    const std::string page = "<html><body><p>How to ride</p><a href=\"keys.htm\">Keys</a>"
                             "<img src=\"../secret.png\"><a href=\"http://example.com/\">Away</a>"
                             "<script>document.write('scripted')</script></body></html>";
    folder.write("instructions/index.htm", {page.begin(), page.end()});
    folder.write("instructions/keys.htm", {'K', 'e', 'y', 's'});
    folder.write("secret.htm", {'n', 'o'});
    frmInstructions instructions(host.screenParent());
    open(instructions);
    auto* browser = instructions.findChild<InstructionsBrowser*>("WebBrowser1");
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("How to ride"));
    EXPECT_FALSE(browser->toPlainText().contains("scripted"));
    // Leaving the folder through ".." and going to an outside address both yield empty content.
    // The image one level up loads as a null resource.
    EXPECT_TRUE(browser->openInside(QUrl("../secret.htm")).isEmpty());
    EXPECT_TRUE(browser->openInside(QUrl("http://example.com/")).isEmpty());
    EXPECT_TRUE(browser->loadResource(QTextDocument::ImageResource, QUrl("../secret.png")).isNull());
    // A link inside the folder loads and replaces the shown text with that page's "Keys".
    EXPECT_FALSE(browser->openInside(QUrl("keys.htm")).isEmpty());
    EXPECT_EQ(browser->toPlainText(), "Keys");
    EXPECT_GT(browser->y(), instructions.findChild<QPushButton*>("Command4")->geometry().bottom());
    // The left margin plus the width plus the same margin again equals the window width, so the
    // margins on both sides are equal.
    EXPECT_EQ(browser->x() + browser->width() + browser->x(), instructions.width()) << "as wide as the window";
    instructions.findChild<QPushButton*>("Command4")->click();
    EXPECT_EQ(host.takeSounds(), std::vector<std::string>{"click"});
    EXPECT_FALSE(host.isOpen(instructions));
}

TEST_F(Help, ClosingThePromptWithTheBoxTickedWritesTheFlagAndTheNextStartShowsNoPrompt) {
    // Before the flag file exists the flag reads 0.
    EXPECT_EQ(readFirstRunFlag(), 0);
    frmInstPrompt prompt(host.screenParent());
    open(prompt);
    // While the prompt is open the menu's clicks are disabled, and they come back when it closes.
    EXPECT_FALSE(host.clicksEnabled);
    EXPECT_EQ(host.takeSounds(), std::vector<std::string>{"menuAppearD"});
    host.frame();
    prompt.findChild<platform::CheckBox*>("chkDontShow")->click();
    prompt.findChild<QPushButton*>("cmdClose")->click();
    EXPECT_EQ(host.takeSounds(), (std::vector<std::string>{"check", "no"}));
    // Ticking the box and closing writes the two bytes 0xFF 0xFF to instP.int, which the flag then
    // reads back as -1.
    EXPECT_EQ(folder.bytes("instP.int"), (std::vector<uint8_t>{0xFF, 0xFF}));
    EXPECT_EQ(readFirstRunFlag(), -1);
    EXPECT_TRUE(host.clicksEnabled);
    EXPECT_FALSE(host.isOpen(prompt));
}

TEST_F(Help, TheMenusClicksComeBackOnEveryWayOfClosingThePrompt) {
    // Four ways to close the prompt: its two buttons, deactivating it and unloading it. Each must
    // turn the menu's clicks back on without writing the flag file, since the box is never ticked.
    const std::function<void(frmInstPrompt&)> ways[] = {
        [](frmInstPrompt& p) { p.findChild<QPushButton*>("cmdClose")->click(); },
        [](frmInstPrompt& p) { p.findChild<QPushButton*>("cmdInstructions")->click(); },
        [](frmInstPrompt& p) { p.deactivate(); },
        [](frmInstPrompt& p) { p.unloadScreen(); },
    };
    int way = 0;
    for (const auto& close : ways) {
        SCOPED_TRACE(way++);
        frmInstPrompt prompt(host.screenParent());
        open(prompt);
        ASSERT_FALSE(host.clicksEnabled);
        close(prompt);
        EXPECT_TRUE(host.clicksEnabled);
        EXPECT_FALSE(host.isOpen(prompt));
        EXPECT_FALSE(std::filesystem::exists(folder.file("instP.int"))) << "the box was clear";
    }
    // Only the Instructions button opens another screen, so exactly one screen is left open and is
    // closed here.
    EXPECT_EQ(host.opened.size(), 1u) << "the instructions opened by the prompt";
    host.opened.front()->unloadScreen();
}

TEST_F(Help, ThePromptsTextWrapsInsideItsArea) {
    const std::string text = frmInstPrompt::promptText();
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // the welcome line.
    EXPECT_EQ(text.rfind("Welcome to Kelvo!\r\nAfter two years of development, this game if finally released", 0), 0u);
    EXPECT_NE(text.find("\"Show Instruction Button\""), std::string::npos);
    frmInstPrompt prompt(host.screenParent());
    open(prompt);
    host.frame();
    // Cyan text lies inside the marked area only.
    const platform::Picture& s = prompt.surface();
    int cyanInside = 0, cyanOutside = 0;
    // The prompt's text area in twips, converted to pixels. Pixels of value 0xFFFF00 are counted
    // inside and outside it on the drawn surface.
    const QRect area = platform::twipsRect(240, 240, 5520, 3060);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == 0xFFFF00) (area.contains(x, y) ? cyanInside : cyanOutside)++;
    EXPECT_GT(cyanInside, 500);
    EXPECT_EQ(cyanOutside, 0);
    prompt.unloadScreen();
}

TEST_F(Help, CreditsTypeACharacterEverySecondFrameAndKeepElevenFinishedLines) {
    frmCredits credits(host.screenParent());
    open(credits);
    const auto& lines = frmCredits::creditLines();
    EXPECT_EQ(lines.size(), 61u);
    // The first frame after opening types nothing and plays no sound. The second types the first
    // character with a "hover" sound, so one character comes every second frame.
    host.frame();
    EXPECT_EQ(credits.typedPart(), "");
    EXPECT_TRUE(host.takeSounds().empty());
    host.frame();
    EXPECT_EQ(credits.typedPart(), lines[0].substr(0, 1));
    EXPECT_EQ(host.takeSounds(), std::vector<std::string>{"hover"});
    // Through the whole text once and into the first line again.
    size_t frames = 0;
    for (const auto& l : lines) frames += 2 * (l.size() + 1);
    for (size_t i = 0; i < frames; ++i) host.frame();
    // Only the last 11 finished lines are kept, the newest being the last credit line.
    EXPECT_EQ(credits.finishedLines().size(), 11u);
    EXPECT_EQ(credits.finishedLines().back(), lines.back());
    EXPECT_EQ(credits.typedPart(), lines[0].substr(0, 1));
    credits.unloadScreen();
    // Reopening starts the credits over with no finished lines and nothing typed.
    open(credits);
    EXPECT_TRUE(credits.finishedLines().empty());
    EXPECT_EQ(credits.typedPart(), "");
}

}  // namespace
