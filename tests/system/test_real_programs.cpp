// The real programs on a private X server, driven only by synthetic input through the server:
// the splash, a fresh install's first match against bots with its loading window, steering,
// the pause, the window manager's close of each window, a screen mode other than the
// desktop's, the exit through the menu, single clicks on the menu after a match, and the mesh
// editor, and input taken after a rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include "PlayerSteps.h"
#include "RealDesktop.h"
#include "records/DataFiles.h"
#include "records/PlayerInfo.h"
#include "records/ScreenModeRecord.h"

namespace kelvo::systemtest {
namespace {

namespace fs = std::filesystem;

class RealProgram : public ::testing::Test {
protected:
    // A fresh program folder (as a new install has it) and a private X server of the given size.
    void start(int width, int height) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        artifacts_ = fs::current_path() / "system_artifacts" / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(artifacts_);
        fs::create_directories(artifacts_);
        const char* built = std::getenv("KELVO_GAME_DIR");
        ASSERT_NE(built, nullptr) << "the program folder is not known";
        game_ = artifacts_ / "game";
        fs::copy(built, game_, fs::copy_options::recursive);
        x_ = std::make_unique<XServer>(width, height, artifacts_ / "xvfb.log");
    }

    // As start, with a window manager (openbox) running on the private display.
    void startManaged(int width, int height) {
        ASSERT_NO_FATAL_FAILURE(start(width, height));
        ASSERT_TRUE(x_->startWindowManager(artifacts_)) << "openbox did not start";
    }

    // Starts a program of the folder the way ./run.sh does: from the folder, on the X server.
    void run(const std::string& program) {
        program_ = std::make_unique<Process>(
            std::vector<std::string>{"./" + program}, game_,
            std::vector<std::pair<std::string, std::string>>{
                {"DISPLAY", x_->display()}, {"QT_QPA_PLATFORM", "xcb"}, {"KELVO_GAME_DIR", ""}},
            artifacts_ / (program + ".log"));
        steps_ = std::make_unique<PlayerSteps>(*x_, *program_, artifacts_);
    }

    void TearDown() override {
        if (x_ && HasFailure()) {
            const fs::path shot = artifacts_ / "failure.png";
            x_->grab().save(QString::fromStdString(shot.string()));
            std::cerr << "screen at the failure: " << shot << "\nlog: " << artifacts_ << '\n';
            if (program_ && !program_->running())
                std::cerr << "the program had ended with " << program_->exitCode().value_or(-1) << '\n';
            for (const TopWindow& w : x_->windows())
                std::cerr << "  window '" << w.name << "' " << w.width << "x" << w.height << "+" << w.x << "+" << w.y
                          << '\n';
            if (x_->managed())
                for (const TopWindow& w : x_->clientWindows())
                    std::cerr << "  managed '" << w.name << "' " << w.id << " " << w.width << "x" << w.height
                              << " state " << x_->wmState(w.id)
                              << (w.id == x_->activeWindow() ? " active" : "") << '\n';
        }
        steps_.reset();
        program_.reset();  // ends its process group
        x_.reset();
    }

    // A player's step; a stage not reached fails the test there.
    template <class Step>
    void reach(Step&& step) {
        try {
            step();
        } catch (const StageMissed& missed) {
            FAIL() << missed.what();
        }
    }

    // --- places, input and what the screen shows: the player's steps ------------------------
    double scale() const { return steps_->scale(); }
    void clickItem(int x, int y) { reach([&] { steps_->clickItem(x, y); }); }
    void clickForm(int x, int y) { reach([&] { steps_->clickForm(x, y); }); }
    void click(int x, int y) { reach([&] { steps_->click(x, y); }); }
    void key(const std::string& name) { reach([&] { steps_->key(name); }); }
    void tap(const std::string& name, const std::string& seconds = "0.15") { reach([&] { steps_->tap(name, seconds); }); }
    bool menuShown() { return steps_->menuShown(); }
    bool steady(QRect area = {}) { return steps_->steady(area); }
    static void QThread_msleep(int ms) { waitUntil([] { return false; }, ms / 1000.0); }
    void clickAndSettle(std::function<void()> clickIt, QRect area, const char* what) {
        reach([&] { steps_->clickAndSettle(clickIt, area, what); });
    }
    void note(const std::string& name) { steps_->note(name); }
    bool gameShown() { return steps_->gameShown(); }
    bool ended() { return !program_->running(); }

    // --- the way to a match, as a player of a fresh install goes it ---------------------------
    void pastTheSplash() { reach([&] { steps_->pastTheSplash(); }); }
    void toTheMenu() {
        run("kelvo");
        ASSERT_NO_FATAL_FAILURE(pastTheSplash());
    }
    void closeFirstRunPrompt() { reach([&] { steps_->closeFirstRunPrompt(); }); }
    void toThePreGamePage() { reach([&] { steps_->toThePreGamePage(); }); }
    void buyACycle() { reach([&] { steps_->buyACycle(); }); }
    void ride(bool checkLoadingWindow = true) {
        LoadingSeen seen;
        reach([&] { seen = steps_->ride(checkLoadingWindow); });
        if (HasFatalFailure() || !checkLoadingWindow) return;
        EXPECT_TRUE(seen.window) << "the loading window was never on screen";
        // A window gone before it could be read a few times says nothing of its text; one
        // that stood that long must show it.
        if (seen.reads >= 4) {
            EXPECT_TRUE(seen.text) << "the loading window showed no progress text in " << seen.reads << " reads";
        }
    }
    void toAMatch() {
        ASSERT_NO_FATAL_FAILURE(toTheMenu());
        ASSERT_NO_FATAL_FAILURE(closeFirstRunPrompt());
        ASSERT_NO_FATAL_FAILURE(toThePreGamePage());
        ASSERT_NO_FATAL_FAILURE(buyACycle());
        ASSERT_NO_FATAL_FAILURE(ride());
    }
    void pause() {
        tap("Escape");
        ASSERT_TRUE(waitUntil([&] { return x_->window("Pause").has_value(); }, kStep)) << "no pause menu";
    }
    void exitToTheMenuFromThePause() {
        pause();
        note("pause");
        key("Down");
        key("Return");
        ASSERT_TRUE(waitUntil([&] { return x_->window("Exit?").has_value(); }, kStep));
        note("exit-question");
        key("Left");
        key("Return");
        ASSERT_TRUE(waitUntil([&] { return !x_->window("Exit?") && !x_->window("Pause") && !gameShown(); }, kLoad))
            << "the match did not end";
        ASSERT_NO_FATAL_FAILURE(pastTheSplash());
        note("menu-after-match");
    }

    // True when `condition` holds at every look for `seconds` (a window manager's late answer
    // has that long to undo it).
    static bool holds(const std::function<bool()>& condition, double seconds) {
        bool always = true;
        waitUntil([&] {
            always = always && condition();
            return !always;
        }, seconds);
        return always;
    }
    // The windows on the screen now that are not in `before`, top first.
    std::vector<TopWindow> newWindows(const std::vector<WindowId>& before) {
        std::vector<TopWindow> out;
        const std::vector<TopWindow> all = x_->windows();
        // Windows of a pixel or two are helpers off the screen (openbox has one), no question.
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (std::find(before.begin(), before.end(), it->id) == before.end() && it->width > 2 && it->height > 2)
                out.push_back(*it);
        return out;
    }
    // The menu's own questions about a mode change, each answered with Enter (its default answer:
    // Yes, Ok, Yes).
    void answerModeQuestions(WindowId menu) {
        for (const char* step : {"sure", "warning", "keep"}) {
            std::optional<TopWindow> question;
            ASSERT_TRUE(waitUntil([&] {
                const auto fresh = newWindows({menu});
                if (!fresh.empty()) question = fresh.front();
                return question.has_value();
            }, kStep)) << step;
            // It opens at its design size and grows to its message: its place once it stands.
            waitUntil([&] { return steady(); }, 4);
            for (const TopWindow& w : x_->windows())
                if (w.id == question->id) question = w;
            const QRect area(question->x, question->y, question->width, question->height);
            note(std::string("question-") + step);
            const QImage asked = x_->grab();
            key("Return");
            // The menu's one message box asks the next question in the same window.
            ASSERT_TRUE(waitUntil([&] {
                for (const TopWindow& w : x_->windows())
                    if (w.id == question->id) return changed(asked, x_->grab(), area) > 0.02;
                return true;
            }, kStep)) << "the question stays: " << step;
        }
    }

    fs::path artifacts_, game_;
    std::unique_ptr<XServer> x_;
    std::unique_ptr<Process> program_;
    std::unique_ptr<PlayerSteps> steps_;
};

TEST_F(RealProgram, FromTheSplashToADeathmatchAndBackToTheMenu) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    ASSERT_NO_FATAL_FAILURE(closeFirstRunPrompt());
    ASSERT_NO_FATAL_FAILURE(toThePreGamePage());
    ASSERT_NO_FATAL_FAILURE(buyACycle());
    ASSERT_NO_FATAL_FAILURE(ride());
    EXPECT_EQ(x_->window("Kelvo")->width, 1024);

    // Steering: the chase camera swings round with the cycle.
    tap("Up", "0.3");
    tap("Left");
    const QImage riding = x_->grab();
    EXPECT_TRUE(waitUntil([&] { return changed(riding, x_->grab()) > 0.05; }, kStep));

    // Pause: the match stands still under the pause menu; Resume lets it go on.
    ASSERT_NO_FATAL_FAILURE(pause());
    const QImage pausedPicture = x_->grab();
    QThread_msleep(500);
    const auto pauseWindow = x_->window("Pause");
    ASSERT_TRUE(pauseWindow);
    const QRect besidePause(0, 0, x_->width(), pauseWindow->y);
    EXPECT_LT(changed(pausedPicture, x_->grab(), besidePause), 0.01) << "the match goes on under the pause menu";
    EXPECT_GT(countLit(x_->grab(), QRect(pauseWindow->x, pauseWindow->y, pauseWindow->width, pauseWindow->height)), 500)
        << "the pause menu shows its captions";
    key("Return");
    ASSERT_TRUE(waitUntil([&] { return !x_->window("Pause"); }, kStep));
    const QImage resumed = x_->grab();
    EXPECT_TRUE(waitUntil([&] { return changed(resumed, x_->grab()) > 0.01; }, kStep)) << "the match did not go on";

    ASSERT_NO_FATAL_FAILURE(exitToTheMenuFromThePause());
    // Back on the pre-game page of the match just left.
    EXPECT_TRUE(program_->running());
}

TEST_F(RealProgram, TheExitPageEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    ASSERT_NO_FATAL_FAILURE(closeFirstRunPrompt());
    clickAndSettle([&] { clickItem(512, 160); }, QRect(), "exit: leave Kelvo?");
    note("exit-page");
    ASSERT_TRUE(program_->running()) << "the exit page asks first";
    clickItem(300, 390);  // yes
    ASSERT_TRUE(waitUntil([&] { return ended(); }, kStep)) << "the program did not end";
    EXPECT_EQ(program_->exitCode(), 0);
}

TEST_F(RealProgram, ClosingTheGameWindowEndsTheMatchAndTheProgram) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toAMatch());
    const auto game = x_->window("Kelvo");
    ASSERT_TRUE(game);
    x_->requestClose(game->id);
    bool menuCame = false;
    ASSERT_TRUE(waitUntil([&] {
        menuCame = menuCame || menuShown();
        return ended();
    }, kStep)) << "the match goes on unseen";
    EXPECT_FALSE(menuCame);
    EXPECT_EQ(program_->exitCode(), 0);
}

TEST_F(RealProgram, ClosingTheFirstMenuEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    std::vector<WindowId> before;
    for (const TopWindow& w : x_->windows()) before.push_back(w.id);
    x_->requestClose(x_->window("Kelvo")->id);
    bool somethingElse = false;
    ASSERT_TRUE(waitUntil([&] {
        for (const TopWindow& w : x_->windows())
            somethingElse = somethingElse || std::find(before.begin(), before.end(), w.id) == before.end();
        return ended();
    }, kStep)) << "the program did not end";
    EXPECT_FALSE(somethingElse) << "a splash or a match load followed the close";
    EXPECT_EQ(program_->exitCode(), 0);
}

TEST_F(RealProgram, ClosingTheMenuAfterAMatchEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toAMatch());
    ASSERT_NO_FATAL_FAILURE(exitToTheMenuFromThePause());
    x_->requestClose(x_->window("Kelvo")->id);
    bool anotherMatch = false;
    ASSERT_TRUE(waitUntil([&] {
        anotherMatch = anotherMatch || x_->window("Loading...");
        return ended();
    }, kStep)) << "the program did not end";
    EXPECT_FALSE(anotherMatch) << "the last match started again";
    EXPECT_EQ(program_->exitCode(), 0);
}

TEST_F(RealProgram, AMatchTakesTheScreenModeInForce) {
    // A 4:3 desktop, and a wide mode chosen for the match: the match draws at 1280 x 720, shown
    // whole with black bands above and below.
    ASSERT_NO_FATAL_FAILURE(start(1280, 960));
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    ASSERT_NO_FATAL_FAILURE(closeFirstRunPrompt());
    ASSERT_NO_FATAL_FAILURE(toThePreGamePage());
    ASSERT_NO_FATAL_FAILURE(buyACycle());
    records::ScreenModeRecord mode;
    mode.dmPelsWidth = 1280;
    mode.dmPelsHeight = 720;
    mode.dmBitsPerPel = 32;
    mode.dmDisplayFrequency = 60;
    ASSERT_TRUE(records::writeScreenModeRecord(mode, (game_ / "src.wsr").string()));
    ASSERT_NO_FATAL_FAILURE(ride(false));
    QImage shot;
    const bool wide = waitUntil([&] {
        if (x_->window("Loading...")) return false;
        shot = x_->grab();
        return countLit(shot, QRect(0, 0, 1280, 116)) == 0 && countLit(shot, QRect(0, 844, 1280, 116)) == 0 &&
               countLit(shot, QRect(0, 120, 1280, 720)) > 10000;
    }, kStep);
    shot.save(QString::fromStdString((artifacts_ / "match.png").string()));
    EXPECT_TRUE(wide) << "the match is not drawn at 1280 x 720 between black bands";
    // Leaving from the match gives the desktop back (the program ends).
    x_->requestClose(x_->window("Kelvo")->id);
    ASSERT_TRUE(waitUntil([&] { return ended(); }, kStep));
}

// After a match each click on the menu is taken once: back on the game types asks and waits for
// the answer, and the exit item after it only opens the exit page.
TEST_F(RealProgram, AfterAMatchEachMenuClickIsTakenOnce) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toAMatch());
    ASSERT_NO_FATAL_FAILURE(exitToTheMenuFromThePause());
    clickAndSettle([&] { clickItem(88, 396); }, QRect(), "pre-game back: the game types");
    std::vector<WindowId> before;
    for (const TopWindow& w : x_->windows()) before.push_back(w.id);
    const auto questionShown = [&] {
        for (const TopWindow& w : x_->windows())
            if (std::find(before.begin(), before.end(), w.id) == before.end()) return true;
        return false;
    };
    clickItem(512, 160);  // back
    ASSERT_TRUE(waitUntil(questionShown, kStep)) << "back did not ask";
    QThread_msleep(2000);
    note("back-question");
    ASSERT_TRUE(program_->running()) << "one click on back ended the program";
    ASSERT_TRUE(questionShown()) << "the question was answered without a click";
    clickForm(472, 416);  // yes, on the box in the middle
    ASSERT_TRUE(waitUntil([&] { return !questionShown(); }, kStep)) << "yes did not close the question";
    waitUntil([&] { return steady(); }, 4);
    const QImage mainPage = x_->grab();
    note("main-after-back");
    clickAndSettle([&] { clickItem(512, 160); }, QRect(), "exit: leave Kelvo?");
    QThread_msleep(2000);
    note("exit-page-after-match");
    EXPECT_TRUE(program_->running()) << "one click on exit ended the program";
    EXPECT_GT(changed(mainPage, x_->grab()), 0.02) << "the exit page is not on screen";
}

// The menu and the match sleep between their steps when nothing moves: after a rest each still
// takes a click or a key at once.
TEST_F(RealProgram, AfterARestTheMenuAndAMatchAnswerAClickAndAKey) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    ASSERT_NO_FATAL_FAILURE(closeFirstRunPrompt());
    QThread_msleep(3000);
    ASSERT_NO_FATAL_FAILURE(toThePreGamePage());  // each click changes the page
    ASSERT_NO_FATAL_FAILURE(buyACycle());
    ASSERT_NO_FATAL_FAILURE(ride());
    QThread_msleep(3000);  // nobody touches the keys
    const QImage resting = x_->grab();
    tap("Up", "0.3");
    tap("Left");
    EXPECT_TRUE(waitUntil([&] { return changed(resting, x_->grab()) > 0.05; }, kStep)) << "the keys moved nothing";
    ASSERT_NO_FATAL_FAILURE(pause());
    key("Return");  // resume
    ASSERT_TRUE(waitUntil([&] { return !x_->window("Pause"); }, kStep));
}

TEST_F(RealProgram, TheMeshEditorStartsAndClosesFromTheWindowManager) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    run("plovane");
    std::optional<TopWindow> main;
    ASSERT_TRUE(waitUntil([&] {
        for (const TopWindow& w : x_->windows())
            if (w.width >= 600 && w.height >= 400 && !w.name.empty()) main = w;
        return main && countLit(x_->grab(), QRect(main->x, main->y, main->width, main->height)) > 5000;
    }, kStart)) << "the editor's window never showed";
    x_->requestClose(main->id);
    ASSERT_TRUE(waitUntil([&] { return ended(); }, kStep)) << "the editor did not end";
    EXPECT_EQ(program_->exitCode(), 0);
}


// The bounding box of the pixels of one colour: a screen's frame.
QRect boxOf(const QImage& image, QRgb rgb) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qRed(line[x]) - qRed(rgb)) < 40 && std::abs(qGreen(line[x]) - qGreen(rgb)) < 40 &&
                std::abs(qBlue(line[x]) - qBlue(rgb)) < 40)
                box = box.united(QRect(x, y, 1, 1));
    }
    return box;
}

// A screen open while the screen mode changes takes the new mode's scale at once: it looks as it
// does when opened at that mode.
TEST_F(RealProgram, AScreenOpenDuringAModeChangeTakesTheNewScale) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    ASSERT_NO_FATAL_FAILURE(closeFirstRunPrompt());
    clickAndSettle([&] { clickItem(512, 385); }, QRect(), "options: the options page");
    constexpr QRgb kMagenta = qRgb(255, 0, 255);
    const auto openDisplayOptions = [&] {
        clickItem(512, 615);
        ASSERT_TRUE(waitUntil([&] { return boxOf(x_->grab(), kMagenta).width() > 200; }, kStep)) << "no display options";
        waitUntil([&] { return steady(); }, 4);
    };
    ASSERT_NO_FATAL_FAILURE(openDisplayOptions());
    note("display-options-1024");
    const QRect atDesktop = boxOf(x_->grab(), kMagenta);
    EXPECT_EQ(atDesktop.size(), QSize(320, 288));
    // The third mode line is 800 x 600; Apply asks, warns and asks again.
    click(atDesktop.x() + 40, atDesktop.y() + 32);
    key("Home");
    key("Down");
    key("Down");
    note("display-options-800-picked");
    const WindowId menu = x_->window("Kelvo")->id;
    click(atDesktop.center().x(), atDesktop.y() + 264);
    // Each box is answered once it is up, and the next looked for once it has gone: a slow
    // server may still list the box just answered.
    for (const char* step : {"sure", "warning", "keep"}) {
        std::optional<TopWindow> box;
        ASSERT_TRUE(waitUntil([&] {
            const std::vector<TopWindow> all = x_->windows();
            if (all.size() > 1 && all.back().id != menu) box = all.back();
            return box.has_value();
        }, kStep)) << step;
        note(std::string("question-") + step);
        key("Return");
        ASSERT_TRUE(waitUntil([&] {
            const std::vector<TopWindow> all = x_->windows();
            return std::none_of(all.begin(), all.end(), [&](const TopWindow& w) { return w.id == box->id; });
        }, kStep)) << step << ": the box stayed";
    }
    waitUntil([&] { return steady(); }, 4);
    note("display-options-800");
    // The 800 x 600 picture fills the 1024 x 768 screen: the screen on it grows alike.
    const QImage changedThere = x_->grab();
    const QRect rescaled = boxOf(changedThere, kMagenta);
    EXPECT_NEAR(rescaled.width(), 320 * 1.28, 2);
    EXPECT_NEAR(rescaled.height(), 288 * 1.28, 2);
    EXPECT_EQ(rescaled.center(), QRect(0, 0, 1024, 768).center());

    // Opened again at that mode, it looks the same: its controls below the mode list (the
    // draw mode, More, Cancel, Apply, Accept) stand where they stood, at the same size.
    clickAndSettle([&] { click(1000, 740); }, rescaled, "a click on the menu closes the screen");
    ASSERT_NO_FATAL_FAILURE(openDisplayOptions());
    note("display-options-800-reopened");
    const QImage reopened = x_->grab();
    EXPECT_EQ(boxOf(reopened, kMagenta), rescaled);
    const QRect controls(rescaled.x(), rescaled.y() + rescaled.height() * 2 / 3, rescaled.width(), rescaled.height() / 3);
    QImage a = changedThere.copy(controls), b = reopened.copy(controls);
    // Only the controls' own colours count: the menu picture under the screen moves.
    for (QImage* image : {&a, &b})
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x) {
                const QRgb c = image->pixel(x, y);
                const bool control = (qGreen(c) > 200 && qRed(c) < 60 && qBlue(c) < 60) ||
                                     (qGray(c) > 100 && std::abs(qRed(c) - qBlue(c)) < 8 && std::abs(qRed(c) - qGreen(c)) < 8);
                image->setPixel(x, y, control ? c : qRgb(0, 0, 0));
            }
    EXPECT_LT(changed(a, b), 0.01) << "the rescaled screen differs from one opened at the mode";
}


// The instructions take the keyboard when they open: the page scrolls with the keys at once.
TEST_F(RealProgram, TheInstructionsScrollWithTheKeys) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    ASSERT_NO_FATAL_FAILURE(closeFirstRunPrompt());
    clickAndSettle([&] { clickItem(512, 615); }, QRect(), "help: the help page");
    const QRect page(int(280 * scale()), int(300 * scale()), int(460 * scale()), int(300 * scale()));
    clickAndSettle([&] { clickItem(696, 386); }, page, "how to play: the instructions");
    note("instructions");
    const QImage top = x_->grab();
    key("Next");
    EXPECT_TRUE(waitUntil([&] { return changed(top, x_->grab(), page) > 0.05; }, kStep)) << "Page Down moved nothing";
    note("instructions-page-down");
}


// The first-run prompt's empty check box shows, and Tab walks the prompt's controls, each one
// showing that it has the keyboard.
TEST_F(RealProgram, TabShowsWhichControlOfAScreenHasTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    const QRect prompt(int(330 * scale()), int(255 * scale()), int(360 * scale()), int(200 * scale()));
    ASSERT_TRUE(waitUntil([&] { return countColour(x_->grab(), kCyan, 40, prompt) > 300; }, kStep)) << "no prompt";
    waitUntil([&] { return steady(); }, 4);
    // The controls stand below the prompt's text; its text is cyan and the marks are green.
    const QRect controls(int(300 * scale()), int(470 * scale()), int(430 * scale()), int(60 * scale()));
    const auto marks = [&] {
        const QImage shot = x_->grab().copy(controls);
        int green = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb c = shot.pixel(x, y);
                green += qGreen(c) > 40 && qGreen(c) > qRed(c) + 30 && qGreen(c) > qBlue(c) + 20;
            }
        return green;
    };
    const int unmarked = marks();
    // The unticked "Don't Show this Again" box is seen before anything has the keyboard.
    EXPECT_GT(countColour(x_->grab(), qRgb(0, 160, 0), 20,
                          QRect(int(320 * scale()), int(470 * scale()), int(40 * scale()), int(25 * scale()))), 20)
        << "the empty check box does not show";
    for (int press = 1; press <= 3; ++press) {
        key("Tab");
        EXPECT_TRUE(waitUntil([&] { return marks() > unmarked + 100; }, 5)) << "Tab " << press << " shows no control";
        note("tab-" + std::to_string(press));
    }
}


// --- under a window manager ----------------------------------------------------------------------

// A mode kept under a window manager: the menu minimises and comes back shown, active, at the
// new mode, with the display options on it; the match started after it takes the screen and the
// keys.
TEST_F(RealProgram, UnderAWindowManagerAKeptModeLeavesTheMenuShownAndActive) {
    ASSERT_NO_FATAL_FAILURE(startManaged(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    ASSERT_NO_FATAL_FAILURE(closeFirstRunPrompt());
    const WindowId menu = x_->window("Kelvo")->id;
    ASSERT_TRUE(waitUntil([&] { return x_->activeWindow() == menu; }, kStep)) << "the menu is not active";
    // A cycle first, at the desktop's mode the garage's buttons are known at.
    ASSERT_NO_FATAL_FAILURE(toThePreGamePage());
    ASSERT_NO_FATAL_FAILURE(buyACycle());
    clickAndSettle([&] { clickItem(410, 590); }, QRect(), "options: the options page");
    constexpr QRgb kMagenta = qRgb(255, 0, 255);
    clickItem(512, 615);
    ASSERT_TRUE(waitUntil([&] { return boxOf(x_->grab(), kMagenta).width() > 200; }, kStep)) << "no display options";
    waitUntil([&] { return steady(); }, 4);
    const QRect atDesktop = boxOf(x_->grab(), kMagenta);
    // The third mode line is 800 x 600.
    click(atDesktop.x() + 40, atDesktop.y() + 32);
    key("Home");
    key("Down");
    key("Down");
    click(atDesktop.center().x(), atDesktop.y() + 264);  // Apply
    ASSERT_NO_FATAL_FAILURE(answerModeQuestions(menu));

    const auto menuBack = [&] {
        const std::vector<std::string> state = x_->atoms(menu, "_NET_WM_STATE");
        return x_->wmState(menu) == 1 &&
               std::find(state.begin(), state.end(), "_NET_WM_STATE_HIDDEN") == state.end() &&
               x_->activeWindow() == menu && menuShown();
    };
    const bool back = waitUntil(menuBack, kStep);
    note("menu-after-keep");
    ASSERT_TRUE(back) << "the menu did not come back: state " << x_->wmState(menu);
    EXPECT_TRUE(holds(menuBack, 2)) << "the menu went away again: state " << x_->wmState(menu);
    EXPECT_EQ(x_->focusWindow(), menu) << "the menu does not have the keyboard";
    // At the new mode: the 800 x 600 picture fills the screen, the display options with it.
    const QRect rescaled = boxOf(x_->grab(), kMagenta);
    EXPECT_NEAR(rescaled.width(), 320 * 1.28, 2);

    // Accept (lower right) keeps the mode; a match at it takes the screen and the keys.
    clickAndSettle([&] { click(rescaled.x() + int(271 * 1.28), rescaled.y() + int(264 * 1.28)); }, QRect(), "accept");
    note("menu-after-accept");
    clickAndSettle([&] { clickItem(300, 385); }, QRect(), "back: the pre-game page");
    ASSERT_NO_FATAL_FAILURE(ride(false));
    note("match-after-keep");
    std::optional<TopWindow> game;
    for (const TopWindow& w : x_->windows())
        if (w.name == "Kelvo" && w.id != menu) game = w;
    ASSERT_TRUE(game) << "no game window";
    const WindowId gameWindow = game->id;
    EXPECT_EQ(game->width, 1024);
    EXPECT_EQ(game->height, 768);
    EXPECT_TRUE(waitUntil([&] { return x_->activeWindow() == gameWindow && x_->focusWindow() == gameWindow; }, kStep))
        << "the match is not the active window";
    tap("Up", "0.3");
    tap("Left");
    const QImage riding = x_->grab();
    EXPECT_TRUE(waitUntil([&] { return changed(riding, x_->grab()) > 0.05; }, kStep)) << "the keys moved nothing";
    x_->requestClose(gameWindow);
    ASSERT_TRUE(waitUntil([&] { return ended(); }, kStep));
}

// The colour choice has one way out, Accept: it has no title bar with a close box (openbox's bar
// would offer one whatever the window asks, and cut the caption to "C... r"), and the window
// manager's close keys and requests leave it up.
TEST_F(RealProgram, UnderAWindowManagerTheColourDialogOffersOnlyAccept) {
    ASSERT_NO_FATAL_FAILURE(startManaged(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    ASSERT_NO_FATAL_FAILURE(closeFirstRunPrompt());
    ASSERT_NO_FATAL_FAILURE(toThePreGamePage());
    clickAndSettle([&] { clickItem(300, 385); }, QRect(), "players: the roster");
    clickForm(546, 458);  // Change
    std::optional<TopWindow> dialog;
    ASSERT_TRUE(waitUntil([&] { return (dialog = x_->window("Color")).has_value(); }, kStep)) << "no colour dialog";
    waitUntil([&] { return steady(); }, 4);
    note("colour-dialog");
    const QRect frame = x_->frameOf(dialog->id);
    EXPECT_LE(frame.height() - dialog->height, 2) << "a title bar stands over the dialog";
    EXPECT_TRUE(waitUntil([&] { return x_->activeWindow() == dialog->id; }, kStep)) << "the dialog is not active";
    key("alt+F4");
    x_->requestManagerClose(dialog->id);
    x_->requestClose(dialog->id);
    EXPECT_TRUE(holds([&] { return x_->window("Color").has_value(); }, 2)) << "a close took the dialog down";
    // Accept: the lower right button.
    click(dialog->x + 108, dialog->y + 108);
    EXPECT_TRUE(waitUntil([&] { return !x_->window("Color"); }, kStep)) << "Accept did not close the dialog";
}

// Closing "Press New Key" through the window manager binds nothing: the key that was there stays,
// on the button and in the saved maps; a key pressed in the window still binds.
TEST_F(RealProgram, UnderAWindowManagerClosingTheKeyCaptureKeepsTheBinding) {
    ASSERT_NO_FATAL_FAILURE(startManaged(1024, 768));
    std::string maps = (game_ / "pkm").string();
    const auto installed = records::KeyMapsIO::openPlayerKeyMaps(maps);
    ASSERT_TRUE(installed && installed->count() >= 1) << "a fresh install has key maps";
    const int16_t left = installed->item(1)->leftKey();
    ASSERT_NE(left, 0);
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    ASSERT_NO_FATAL_FAILURE(closeFirstRunPrompt());
    clickAndSettle([&] { clickItem(512, 385); }, QRect(), "options: the options page");
    clickAndSettle([&] { clickItem(512, 385); }, QRect(), "keys: the key maps");
    note("key-maps");
    // Player 1's left and right keys, on the screen centred over the menu.
    const QRect leftButton(int(328 * scale()), int(316 * scale()), int(100 * scale()), int(25 * scale()));
    // Its caption, inside the edge that marks the control with the keyboard.
    const QRect leftCaption = leftButton.adjusted(4, 4, -4, -4);
    const QPoint rightKey(int(482 * scale()), int(328 * scale()));
    const auto capture = [&](QPoint at) {
        click(at.x(), at.y());
        std::optional<TopWindow> entry;
        EXPECT_TRUE(waitUntil([&] { return (entry = x_->window("Press New Key")).has_value(); }, kStep))
            << "no key capture window";
        return entry;
    };
    const QImage before = x_->grab();
    const auto entry = capture(leftButton.center());
    ASSERT_TRUE(entry);
    note("press-new-key");
    x_->requestManagerClose(entry->id);
    ASSERT_TRUE(waitUntil([&] { return !x_->window("Press New Key"); }, kStep)) << "the close was not taken";
    waitUntil([&] { return steady(leftButton); }, 4);
    note("key-maps-after-close");
    EXPECT_LT(changed(before, x_->grab(), leftCaption), 0.02) << "the close changed the key";

    ASSERT_TRUE(capture(rightKey));
    tap("a");
    ASSERT_TRUE(waitUntil([&] { return !x_->window("Press New Key"); }, kStep)) << "the key was not taken";
    // Accept saves the maps.
    clickForm(176 + 583 + 40, 292 + 153 + 12);
    ASSERT_TRUE(waitUntil([&] {
        const auto saved = records::KeyMapsIO::openPlayerKeyMaps(maps);
        return saved && saved->count() >= 1 && saved->item(1)->rightKey() == 65;
    }, kStep)) << "Accept did not save the key pressed";
    const auto saved = records::KeyMapsIO::openPlayerKeyMaps(maps);
    EXPECT_EQ(saved->item(1)->leftKey(), left) << "the closed capture erased the binding";
}

// Every window the game puts on the screen has a title, from the splash to a match.
TEST_F(RealProgram, UnderAWindowManagerEveryWindowHasATitle) {
    ASSERT_NO_FATAL_FAILURE(startManaged(1024, 768));
    WindowWatch watch(x_->display());
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    ASSERT_NO_FATAL_FAILURE(closeFirstRunPrompt());
    ASSERT_NO_FATAL_FAILURE(toThePreGamePage());
    ASSERT_NO_FATAL_FAILURE(buyACycle());
    ASSERT_NO_FATAL_FAILURE(ride(false));  // the watch, not the screen, is to see the loading window
    std::set<std::string> titles;
    int kelvoWindows = 0;
    for (const auto& [id, seen] : watch.seen()) {
        EXPECT_FALSE(seen.title.empty()) << "window " << id << " has no title: class '" << seen.wmClass << "' type '"
                                         << seen.windowType << "' " << seen.width << "x" << seen.height;
        titles.insert(seen.title);
        kelvoWindows += seen.title == "Kelvo";
    }
    // The splash, the menu, its message box (the garage's question) and the match are each a
    // window of the program's name.
    EXPECT_GE(kelvoWindows, 4);
}

// While a match loads, its loading window stands in front of the (full-screen, active) match
// window with its progress lines on the screen; in the match, Escape brings the pause menu up in
// front and with the keys, and its choices work.
TEST_F(RealProgram, UnderAWindowManagerTheLoadingWindowAndThePauseMenuStandInFront) {
    ASSERT_NO_FATAL_FAILURE(startManaged(1024, 768));
    ASSERT_NO_FATAL_FAILURE(toTheMenu());
    ASSERT_NO_FATAL_FAILURE(closeFirstRunPrompt());
    ASSERT_NO_FATAL_FAILURE(toThePreGamePage());
    ASSERT_NO_FATAL_FAILURE(buyACycle());
    LoadingSeen seen;
    reach([&] { seen = steps_->ride(true); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(seen.text) << "the loading window's lines were never on the screen (" << seen.reads << " reads)";
    const WindowId game = steps_->gameWindow();
    ASSERT_TRUE(waitUntil([&] { return x_->activeWindow() == game; }, kStep)) << "the match is not active";

    const auto pauseInFront = [&] {
        std::vector<TopWindow> all = x_->windows();
        // Windows of a pixel or two are helpers off the screen (openbox has one).
        std::erase_if(all, [](const TopWindow& w) { return w.width <= 2 || w.height <= 2; });
        if (all.empty() || all.back().name != "Pause") return false;
        const TopWindow& menu = all.back();
        // Its plain green captions and help lines are drawn where it stands.
        return x_->activeWindow() == menu.id &&
               countColour(x_->grab(), qRgb(0, 192, 0), 40, QRect(menu.x, menu.y, menu.width, menu.height)) > 200;
    };
    tap("Escape");
    ASSERT_TRUE(waitUntil(pauseInFront, kStep)) << "no pause menu in front";
    note("pause-managed");
    // Resume (the first choice): the menu goes, the match runs on and has the keys again.
    key("Return");
    ASSERT_TRUE(waitUntil([&] { return !x_->window("Pause") && x_->activeWindow() == game; }, kStep))
        << "Resume did not give the match back";
    const QImage resumed = x_->grab();
    EXPECT_TRUE(waitUntil([&] { return changed(resumed, x_->grab()) > 0.01; }, kStep)) << "the match stands still";
    // Again, and Exit to menu, Yes: back to the menu.
    tap("Escape");
    ASSERT_TRUE(waitUntil(pauseInFront, kStep)) << "no pause menu in front the second time";
    key("Down");
    key("Return");
    ASSERT_TRUE(waitUntil([&] { return x_->window("Exit?").has_value(); }, kStep)) << "no exit question";
    key("Left");
    key("Return");
    ASSERT_TRUE(waitUntil([&] { return !x_->window("Exit?") && !x_->window("Pause") && !gameShown(); }, kLoad))
        << "the match did not end";
    ASSERT_NO_FATAL_FAILURE(pastTheSplash());
}

}  // namespace
}  // namespace kelvo::systemtest
