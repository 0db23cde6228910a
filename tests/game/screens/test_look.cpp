// What the screens look like over the menu: their background is the menu picture under them at
// every mode, scaled as the menu picture is; captions stand on black in their own colours;
// the turning models never cross a text.
#include "game/screens/HelpScreens.h"
#include "game/screens/frmCredits.h"
#include "game/screens/frmDMGame.h"
#include "game/screens/frmDMPlayer.h"
#include "game/screens/frmGarage.h"
#include "game/screens/frmPlayerOptions.h"
#include "game/screens/frmShop.h"
#include "game/screens/frmSoundOptions.h"
#include "game/screens/frmStats.h"
#include "game/shell/ProgramVersion.h"
#include "platform/draw/QtColor.h"
#include "platform/forms/Twips.h"
#include "platform/window/PictureWidget.h"
#include "tests/game/screens/EveryScreen.h"
#include "tests/game/screens/FakeHost.h"

#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kelvo;
using namespace kelvo::screens;
using namespace kelvo::screens::testing;

namespace {

// Grabs the widget and returns the pixel with the largest red + green + blue sum. Ties keep the
// first pixel found, and an all-black widget returns black.
QColor brightest(QWidget& w) {
    const QImage image = w.grab().toImage();
    QColor best(0, 0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() > best.red() + best.green() + best.blue()) best = c;
        }
    return best;
}

// Returns the first visible label whose text matches exactly. Otherwise it records a non-fatal
// failure and returns nullptr.
QLabel* labelWithText(QWidget& screen, const QString& text) {
    for (QLabel* l : screen.findChildren<QLabel*>())
        if (l->text() == text && l->isVisible()) return l;
    ADD_FAILURE() << "no label " << text.toStdString();
    return nullptr;
}

// The pixels of a rectangle of an image that `bad` picks out.
int countPixels(const QImage& image, QRect area, const std::function<bool(QColor)>& bad, QRect within = {}) {
    int n = 0;
    // The area is clipped to the image and, when within is not null, to within as well. Edges are
    // inclusive, as in QRect's bottom() and right().
    area = area.intersected(image.rect());
    if (!within.isNull()) area = area.intersected(within);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (bad(image.pixelColor(x, y))) ++n;
    return n;
}

class Look : public ::testing::Test {
protected:
    // After execute, one frame is drawn and Qt's events are processed, so a later grab shows the
    // drawn screen.
    template <class Screen>
    void open(Screen& screen) {
        screen.showScreen();
        ASSERT_TRUE(screen.execute(host, host.players));
        host.frame();
        QApplication::processEvents();
    }
    FakeHost host;
};

TEST_F(Look, CaptionsShowInTheirOwnColoursAndADisabledOneIsDimmed) {
    loadGameContent(host);
    // With a deathmatch there is one team, so the team-count label is disabled and must be drawn
    // dimmer than the enabled captions.
    host.gameInfo->setGType(records::gtDeathmatch);  // one team: the number of teams is off
    frmDMGame settings(host.screenParent());
    open(settings);
    for (const char* white : {"Map Size:", "Depth:", "Bots:", "Number:", "Skill:", "Environment"}) {
        const QColor c = brightest(*labelWithText(settings, white));
        // A white caption must reach over 200 in all three channels at its brightest pixel.
        EXPECT_TRUE(c.red() > 200 && c.green() > 200 && c.blue() > 200) << white << " " << c.name().toStdString();
    }
    const QColor green = brightest(*labelWithText(settings, "Width:"));
    EXPECT_TRUE(green.red() < 100 && green.green() > 200) << green.name().toStdString();
    const QColor off = brightest(*settings.findChild<QLabel*>("lblTeamNum"));
    EXPECT_LT(off.green(), 160) << "the greyed number of teams " << off.name().toStdString();
    settings.unloadScreen();

    frmDMPlayer roster(host.screenParent());
    open(roster);
    const QColor heading = brightest(*labelWithText(roster, "Human Players:"));
    EXPECT_TRUE(heading.red() > 200 && heading.blue() > 200) << heading.name().toStdString();
    const QImage swatch = roster.findChild<QLabel*>("picColor")->grab().toImage();
    // The centre of the swatch must equal the current player's colour, converted to a QColor.
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2),
              platform::toQColor(static_cast<uint32_t>(host.current->color())))
        << "the colour swatch keeps the player's colour";
    roster.unloadScreen();

    frmAbout about(host.screenParent());
    open(about);
    const QColor disclaimer = brightest(*about.findChild<QLabel*>("lblDisclaimer"));
    EXPECT_TRUE(disclaimer.red() > 200 && disclaimer.blue() > 200) << disclaimer.name().toStdString();
    about.unloadScreen();

    frmPlayerOptions keys(host.screenParent());
    // The options screen is only constructed; its window title is checked without opening it.
    EXPECT_EQ(keys.windowTitle(), "Player Options");
}

TEST_F(Look, AboutCreditsAndTheMenuShowOneVersion) {
    loadGameContent(host);
    frmAbout about(host.screenParent());
    open(about);
    // The About label, the second credit line and the shell's version number must all give the
    // same version.
    EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text(), "Version 1.0.2") << "as the menu's version line";
    EXPECT_EQ(frmCredits::creditLines()[1], "Version: 1.0.2");
    EXPECT_EQ(shell::versionNumber(), "1.0.2");
}

TEST_F(Look, TheMenusGlowNeverShinesThroughACaption) {
    loadGameContent(host);
    // A menu picture of one colour no caption has.
    const uint32_t magenta = 0xFF00FF;
    // Every pixel of the menu picture is set to the one colour, so any such pixel inside a
    // caption's rectangle shows the menu picture through it.
    for (int y = 0; y < host.render.height(); ++y)
        for (int x = 0; x < host.render.width(); ++x) host.render.setPixel(x, y, magenta);
    auto isMagenta = [](QColor c) { return c.red() > 200 && c.blue() > 200 && c.green() < 60; };
    int captions = 0;
    // Visits every window and checks each visible label and check box that belongs to that same
    // top window. Children of other top windows are skipped.
    forEveryWindow(host, host.screenParent(), [&](QWidget& window, const std::string& name) {
        const QImage shown = window.grab().toImage();
        // Setting LOOK_DUMP saves each grabbed window under /tmp for inspection.
        if (getenv("LOOK_DUMP")) shown.save(QString::fromStdString("/tmp/look_" + name + ".png"));
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w))) continue;
            if (static_cast<const QWidget*>(w->window()) != window.window()) continue;
            ++captions;
            const QRect at(w->mapTo(&window, QPoint(0, 0)), w->size());
            EXPECT_EQ(countPixels(shown, at, isMagenta), 0) << name << "/" << w->objectName().toStdString();
        }
        if (auto* prompt = dynamic_cast<frmInstPrompt*>(&window)) {
            // The prompt's welcome text is drawn on the surface rather than in a label, so its
            // twips area is checked directly.
            const QRect text = platform::twipsRect(240, 240, 5520, 3060);
            EXPECT_EQ(countPixels(shown, text, isMagenta), 0) << "the welcome text's area";
            (void)prompt;
        }
    });
    // More than 40 captions must be checked, so that the walk cannot pass by finding none.
    EXPECT_GT(captions, 40);
}

// A menu picture whose pixels tell where they stand: x and y in the colour channels.
void paintPositions(platform::Picture& pic, QSize size) {
    pic = platform::Picture(size.width(), size.height());
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            pic.setPixel(x, y, uint32_t((x & 0xFF) | ((y & 0xFF) << 8) | ((x >> 8) << 16) | ((y >> 8) << 20)));
}

// Surface pixels that do not show the menu picture's pixel under them.
int wrongBackground(const ScreenForm& screen, const platform::PictureWidget& picture) {
    // The scale is the shown picture's width over the picture's own width: 640 shown as 1280 wide
    // gives 2.
    const QRect shown = picture.pictureRect();
    const double scale = double(shown.width()) / picture.picture()->width();
    const platform::Picture& surface = screen.surface();
    int wrong = 0;
    // Samples every 7th pixel, leaving a 4-pixel border, and returns how many samples are off.
    for (int y = 4; y < surface.height() - 4; y += 7)
        for (int x = 4; x < surface.width() - 4; x += 7) {
            const uint32_t p = surface.pixel(x, y);
            // Reverses paintPositions: px takes bits 0 to 7 plus bits 16 to 19 as its high part,
            // and py takes bits 8 to 15 plus bits 20 to 23.
            const int px = int(p & 0xFF) | int((p >> 16) & 0xF) << 8, py = int((p >> 8) & 0xFF) | int(p >> 20 & 0xF) << 8;
            // A sample's place on the shown picture is the screen's position plus the sample
            // offset, minus the picture's origin. Dividing by the scale gives picture pixels:
            // screen x 100, sample x 4, origin 0 and scale 2 give 52.
            const double ux = (screen.x() + x - shown.x()) / scale, uy = (screen.y() + y - shown.y()) / scale;
            // More than 1.5 picture pixels of difference on either axis counts as a wrong sample.
            if (std::abs(px - ux) > 1.5 || std::abs(py - uy) > 1.5) ++wrong;
        }
    return wrong;
}

TEST_F(Look, ScreensShowTheMenuPictureUnderThemAndScaleWithItInEveryMode) {
    struct Mode {
        QSize picture, shownOn;
    } modes[] = {{{800, 600}, {800, 600}},   {{640, 480}, {1280, 1024}}, {{800, 600}, {1280, 1024}},
                 {{1024, 768}, {1280, 1024}}, {{1024, 768}, {1920, 1080}}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(std::to_string(mode.picture.width()) + " on " + std::to_string(mode.shownOn.width()));
        paintPositions(host.render, mode.picture);
        platform::PictureWidget picture;
        picture.setPicture(&host.render);
        picture.resize(mode.shownOn);
        picture.show();
        // The screen must scale by the same factor as the menu picture does in this mode.
        const double scale = double(picture.pictureRect().width()) / mode.picture.width();

        frmSoundOptions sound(&picture);
        open(sound);
        // The sound options are designed at 3600 x 2700 twips. The opened screen must match that
        // size times the scale, within 1.5 pixels.
        const QSize design = platform::twipsSize(3600, 2700);
        EXPECT_NEAR(sound.width(), design.width() * scale, 1.5);
        EXPECT_NEAR(sound.height(), design.height() * scale, 1.5);
        EXPECT_EQ(wrongBackground(sound, picture), 0);

        // The mode changes while the screen is open (Apply): the background follows at once.
        paintPositions(host.render, QSize(640, 480));
        host.frame();
        EXPECT_EQ(wrongBackground(sound, picture), 0) << "after a change to 640 x 480";
        sound.unloadScreen();
    }
}

TEST_F(Look, APictureInAScreenShowsTheBackgroundAtItsOwnPlace) {
    frmStats stats(host.screenParent());
    open(stats);
    const QImage shown = stats.grab().toImage();
    // The statistics picture's twips area. Sampling starts 30 pixels down to stay below the
    // table's heading.
    const QRect canvas = platform::twipsRect(0, 600, 4695, 1575);
    // Below the table's heading the statistics picture holds only what lies under it.
    int differing = 0;
    for (int y = canvas.top() + 30; y < canvas.bottom() - 2; y += 5)
        for (int x = canvas.left() + 3; x < canvas.right() - 3; x += 5)
            if (shown.pixel(x, y) != platform::toQRgb(stats.surface().pixel(x, y))) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(Look, TheTurningModelsNeverCrossTheTexts) {
    loadGameContent(host);
    // Text pixels are of the text's colour on black; a model's lines are lit in other colours.
    auto notBlue = [](QColor c) { return c.red() > 70 || c.green() > 70; };
    auto notRed = [](QColor c) { return c.green() > 70 || c.blue() > 70; };
    frmGarage garage(host.screenParent());
    open(garage);
    const QRect canvas = platform::twipsRect(120, 120, 8160, 4680);
    const int W = canvas.width(), H = canvas.height();
    // Over 100 frames with 100 clock units each, every tenth frame is grabbed and checked, and on
    // those frames the garage also moves to the next cycle.
    for (int frame = 0; frame < 100; ++frame) {
        host.fakes.clock->advance(100);
        host.frame();
        if (frame % 10) continue;
        const QImage shown = garage.grab().toImage();
        const QPoint at = canvas.topLeft();
        // Checks the left third below the top H / 23 strip, the full-height right third and the
        // bottom fifth of the middle third. All three are clipped to the canvas and must hold no
        // model pixel.
        EXPECT_EQ(countPixels(shown, QRect(at.x(), at.y() + H / 23 + 1, W / 3 - 1, H), notBlue, canvas), 0) << frame;
        EXPECT_EQ(countPixels(shown, QRect(at.x() + W - W / 3 + 1, at.y(), W / 3, H), notBlue, canvas), 0) << frame;
        EXPECT_EQ(countPixels(shown, QRect(at.x() + W / 3, at.y() + H - H / 5 + 1, W / 3, H / 5), notBlue, canvas), 0)
            << frame;
        garage.findChild<QPushButton*>("Command2")->click();  // the next cycle
    }
    garage.unloadScreen();

    frmShop shop(host.screenParent());
    open(shop);
    // The shop's upgrade and cycle canvases in twips. The upgrade's left half and the cycle's left
    // and right thirds must stay free of model pixels.
    const QRect upgrade = platform::twipsRect(2520, 120, 6960, 2520), cycle = platform::twipsRect(2520, 2760, 6960, 3960);
    for (int frame = 0; frame < 100; ++frame) {
        host.fakes.clock->advance(100);
        host.frame();
        if (frame % 10) continue;
        const QImage shown = shop.grab().toImage();
        // The -1 and +1 on the region edges leave a one-pixel gap next to the middle area, where
        // the models turn.
        EXPECT_EQ(countPixels(shown, QRect(upgrade.x(), upgrade.y(), upgrade.width() / 2 - 1, upgrade.height()), notRed,
                              upgrade),
                  0)
            << frame;
        EXPECT_EQ(countPixels(shown, QRect(cycle.x(), cycle.y(), cycle.width() / 3 - 1, cycle.height()), notRed, cycle), 0)
            << frame;
        EXPECT_EQ(countPixels(shown, QRect(cycle.x() + cycle.width() * 2 / 3 + 1, cycle.y(), cycle.width() / 3,
                                           cycle.height()),
                              notRed, cycle),
                  0)
            << frame;
    }
}

}  // namespace
