// The message log and the big headline: their bookkeeping, timing, layout and drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/play/Announcement.h"
#include "platform/Numbers.h"
#include "platform/draw/Picture.h"
#include "tests/support/Fakes.h"

namespace kelvo::play {
namespace {

// Background the screen is cleared to before each drawing; it is a uint32_t so it compares
// directly with pixel() values, and changed() counts every pixel that differs from it.
constexpr uint32_t kGrey = 0x404040;
// Passed as the line colour and then looked for as the same raw value in the drawn pixels, so the
// tests stay correct whatever channel order the picture uses.
constexpr int32_t kCyan = 0xFFFF00;
constexpr int32_t kRed = 0x0000FF;
const char* const kFont = "DejaVu Sans";

// ref_ is only measured against, as the announcement's reference picture. screen_ is what draw
// paints; both are 640 x 480.
class AnnouncementTest : public ::testing::Test {
protected:
    AnnouncementTest() : ref_(640, 480), screen_(640, 480) { platform::ensureApplication(); }

    // Configured as the game window does, with the given capacity and times.
    void configure(Announcement& a, int32_t capacity, int32_t logTime = 6000, int32_t bigTime = 4000) {
        a.setReferencePictureBox(&ref_);
        // nearestLong(480 / 13) = nearestLong(36.92) = 37, the first line's y that the layout
        // tests expect.
        a.setUpperLeftCornerSmallLog(0, nearestLong(480.0 / 13));
        a.setFont(kFont);
        // The first size is the log's and the second the headline's; later checks measure lines at
        // 12 points and expect a headline at 36.
        a.setFontSize(12, 36);
        a.setDisplayTimes(logTime, bigTime);
        a.setMaxSmallLogCount(capacity);
        a.setBigDisplayCenterPos(320, 160);
    }
    std::vector<std::string> texts(const Announcement& a) const {
        std::vector<std::string> out;
        // Log slots are numbered from 1, up to smallLogCount().
        for (int32_t i = 1; i <= a.smallLogCount(); ++i) out.push_back(a.smallLog(i).text);
        return out;
    }
    // A grey screen, drawn on once.
    platform::Picture& drawn(Announcement& a, bool log, bool big) {
        // Clearing to grey first makes any pixel the drawing touches show up in changed().
        screen_.setBackColor(kGrey);
        screen_.cls();
        a.draw(screen_, log, big);
        return screen_;
    }
    // Pixels of a colour within [x0, x1) x [y0, y1).
    int count(const platform::Picture& p, uint32_t colour, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += p.pixel(x, y) == colour ? 1 : 0;
        return n;
    }
    // Area minus the grey pixels: a 320 x 20 band with 50 non-grey pixels gives 50.
    int changed(const platform::Picture& p, int x0, int y0, int x1, int y1) const {
        return (x1 - x0) * (y1 - y0) - count(p, kGrey, x0, y0, x1, y1);
    }
    // This leaves ref_ set to the measured font, so a test that checks the reference's own font
    // afterwards must not call it first.
    float lineHeight(int points) {
        ref_.setFontName(kFont);
        ref_.setFontSize(static_cast<float>(points));
        return ref_.textHeight("Xy");
    }

    // Declared before the pictures, so it is built first. Its clock is what the tests advance, and
    // its message box records the boxes read by the last test.
    platform::FakeServices services_;
    platform::Picture ref_;
    platform::Picture screen_;
};

TEST_F(AnnouncementTest, AFullLogDropsTheOldestAndRestartsEveryLine) {
    Announcement a;
    configure(a, 3);
    a.addSmallLog("one", kCyan);
    a.addSmallLog("two", kCyan);
    // The 500 ms reach the lines only through a drawing, which ages the parts it draws.
    services_.clock->advance(500);
    a.draw(screen_, true, true);
    EXPECT_EQ(a.smallLog(1).age, 500.0f);
    a.addSmallLog("three", kCyan);
    // The fourth line in a log of three pushes out "one", and every stored line's age goes back to
    // 0.
    a.addSmallLog("four", kRed);
    EXPECT_EQ(texts(a), (std::vector<std::string>{"two", "three", "four"}));
    EXPECT_EQ(a.smallLog(3).colour, kRed);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(a.smallLog(i).age, 0.0f) << i;
}

TEST_F(AnnouncementTest, CapacityOneReplacesAndCapacityZeroMeansOne) {
    // Zero and negative capacities are clamped to 1, so each new line replaces the one before.
    for (int32_t capacity : {1, 0, -3}) {
        Announcement a;
        configure(a, capacity);
        EXPECT_EQ(a.maxSmallLogCount(), 1);
        a.addSmallLog("first", kCyan);
        a.addSmallLog("second", kRed);
        EXPECT_EQ(texts(a), (std::vector<std::string>{"second"})) << capacity;
        // "second" has 6 characters.
        EXPECT_EQ(a.smallLog(1).length, 6);
    }
}

TEST_F(AnnouncementTest, ASmallerCapacityKeepsTheNewestLines) {
    Announcement a;
    configure(a, 5);
    for (const char* t : {"a", "b", "c", "d"}) a.addSmallLog(t, kCyan);
    // Shrinking from four lines to two keeps the last two and drops the oldest.
    a.setMaxSmallLogCount(2);
    EXPECT_EQ(texts(a), (std::vector<std::string>{"c", "d"}));
    a.addSmallLog("e", kCyan);
    EXPECT_EQ(texts(a), (std::vector<std::string>{"d", "e"}));
}

TEST_F(AnnouncementTest, LinesStackByTheMeasuredHeightBelowTheCorner) {
    Announcement a;
    configure(a, 6);
    a.addSmallLog("Game Started", kCyan);
    a.addSmallLog("Ada derezzed Bo", kRed);
    a.addSmallLog("Bo hit the wall", kRed);
    const int32_t height = nearestLong(lineHeight(12));
    // A measured height equal to the point size would let the checks below pass even if the layout
    // used points.
    ASSERT_NE(height, 12);  // pixels of the font, not its points
    EXPECT_EQ(a.smallLog(1).x, 0);
    // Line k sits at 37 + (k - 1) * the measured line height.
    EXPECT_EQ(a.smallLog(1).y, 37);
    EXPECT_EQ(a.smallLog(2).y, 37 + height);
    EXPECT_EQ(a.smallLog(3).y, 37 + 2 * height);
}

TEST_F(AnnouncementTest, ANewLogFontSizeStacksEveryLineByItsHeight) {
    Announcement a;
    configure(a, 6);
    a.addSmallLog("one", kCyan);
    a.addSmallLog("two", kCyan);
    // nullopt leaves the headline's size alone. The new log size restacks even the lines added at
    // 12 points.
    a.setFontSize(20, std::nullopt);
    a.addSmallLog("three", kCyan);
    const int32_t height = nearestLong(lineHeight(20));
    ASSERT_NE(height, nearestLong(lineHeight(12)));
    EXPECT_EQ(a.smallLog(2).y, 37 + height);
    EXPECT_EQ(a.smallLog(3).y, 37 + 2 * height);
}

TEST_F(AnnouncementTest, TheBigTextKeepsThePlaceItWasSetWith) {
    Announcement a;
    configure(a, 4);
    // The position is worked out here, from the font, size, centre and reference picture in force
    // at this moment.
    a.setBigDisplay("Ada wins the game!", kCyan);
    // Font, size and centre change afterwards; so does the reference picture.
    a.setFont("DejaVu Serif");
    a.setFontSize(std::nullopt, 10);
    a.setBigDisplayCenterPos(100, 50);
    platform::Picture other(640, 480);
    a.setReferencePictureBox(&other);
    ref_.setFontName(kFont);
    ref_.setFontSize(36);
    // Expected x = centre 320 minus half the width at the old 36-point size, rounded.
    EXPECT_EQ(a.bigDisplay().x, 320 - nearestLong(ref_.textWidth("Ada wins the game!") / 2));
    EXPECT_EQ(a.bigDisplay().y, 160);
}

TEST_F(AnnouncementTest, SettersPlaceTheSlotsUntilTheFirstLine) {
    Announcement a;
    // Without configure there is no reference picture. Slot k is placed at the corner's y + k *
    // the log size: 20 + 10 = 30 for slot 1 and 20 + 30 = 50 for slot 3.
    a.setFontSize(10, std::nullopt);
    a.setUpperLeftCornerSmallLog(4, 20);
    EXPECT_EQ(a.smallLog(1).y, 30);
    EXPECT_EQ(a.smallLog(3).y, 50);
    EXPECT_EQ(a.smallLog(3).x, 4);
    a.setFontSize(std::nullopt, 40);  // the log stays as it was
    EXPECT_EQ(a.smallLogFontSize(), 10);
    EXPECT_EQ(a.smallLog(2).fontSize, 10);
    // nullopt keeps the log time at its starting value, 50.
    a.setDisplayTimes(std::nullopt, 900);
    EXPECT_EQ(a.smallLogTime(), 50);
    EXPECT_EQ(a.bigDisplayTime(), 900);
    // An unknown font makes setFont return false, but the name is still stored.
    EXPECT_FALSE(a.setFont("RuzodirEzizerur"));
    EXPECT_EQ(a.fontName(), "RuzodirEzizerur");
}

TEST_F(AnnouncementTest, TheLogShowsForItsTimeAndComesBackWithANewLine) {
    Announcement a;
    configure(a, 4, 6000);
    a.addSmallLog("Game Started", kCyan);
    const int y = a.smallLog(1).y;
    // A 320 x 20 band starting at the line's top, wide and tall enough to hold a 12-point "Game
    // Started".
    const int band[4] = {0, y, 320, y + 20};
    EXPECT_GT(changed(drawn(a, true, false), band[0], band[1], band[2], band[3]), 0);
    services_.clock->advance(5999);
    EXPECT_GT(changed(drawn(a, true, false), band[0], band[1], band[2], band[3]), 0);
    services_.clock->advance(1);
    // At exactly the log time of 6000 ms the line is no longer drawn; at 5999 it still was.
    EXPECT_EQ(changed(drawn(a, true, false), band[0], band[1], band[2], band[3]), 0);
    EXPECT_EQ(a.smallLogCount(), 1);  // expired, still stored
    a.addSmallLog("Ada derezzed Bo", kRed);
    EXPECT_GT(changed(drawn(a, true, false), band[0], band[1], band[2], band[3]), 0);
}

TEST_F(AnnouncementTest, OnlyThePartsDrawnAge) {
    Announcement a;
    configure(a, 4);
    a.addSmallLog("line", kCyan);
    a.setBigDisplay("PLAY", kCyan);
    services_.clock->advance(100);
    // At t = 100 both parts are drawn, so each ages 100.
    a.draw(screen_, true, true);
    services_.clock->advance(250);
    // At t = 350 only the headline is drawn: it reaches 350, while the log skips those 250 ms for
    // good.
    a.draw(screen_, false, true);
    EXPECT_EQ(a.smallLog(1).age, 100.0f);  // stood still while not drawn
    EXPECT_EQ(a.bigDisplay().age, 350.0f);
    services_.clock->advance(50);
    // At t = 400 the log gains only the 50 ms since the last drawing: 100 + 50 = 150.
    a.draw(screen_, true, false);
    EXPECT_EQ(a.smallLog(1).age, 150.0f);  // the time between was consumed
    EXPECT_EQ(a.bigDisplay().age, 350.0f);
}

TEST_F(AnnouncementTest, TheBigTextSitsWithItsTopOnTheCentreLineAndLastsItsTime) {
    Announcement a;
    configure(a, 4, 6000, 4000);
    a.setBigDisplay("PLAY", kCyan);
    ref_.setFontName(kFont);
    ref_.setFontSize(36);
    EXPECT_EQ(a.bigDisplay().x, 320 - nearestLong(ref_.textWidth("PLAY") / 2));
    EXPECT_EQ(a.bigDisplay().y, 160);
    // Truncated height of the 36-point text; the band from y = 160 to 160 + h is where its pixels
    // must be.
    const int h = static_cast<int>(ref_.textHeight("PLAY"));
    EXPECT_GT(count(drawn(a, false, true), 0xFFFF00, 0, 160, 640, 160 + h), 50);
    EXPECT_EQ(changed(screen_, 0, 0, 640, 160), 0);  // nothing above its top edge
    services_.clock->advance(3999);
    EXPECT_GT(count(drawn(a, false, true), 0xFFFF00, 0, 160, 640, 160 + h), 50);
    services_.clock->advance(1);
    // At 4000 ms the headline is gone and nothing at all is drawn.
    EXPECT_EQ(changed(drawn(a, false, true), 0, 0, 640, 480), 0);
    a.setBigDisplay("Ada wins!", kRed);  // a new text starts over
    EXPECT_EQ(a.bigDisplay().age, 0.0f);
    EXPECT_GT(count(drawn(a, false, true), 0x0000FF, 0, 160, 640, 160 + h), 50);
}

TEST_F(AnnouncementTest, ABigTextTooWideForAQuarterViewportIsDrawnSmallerToFit) {
    // A quarter of a 1024 x 768 screen, configured as the game window does.
    platform::Picture quarter(512, 384), shown(512, 384);
    Announcement a;
    a.setReferencePictureBox(&quarter);
    a.setFont(kFont);
    a.setFontSize(12, 36);
    a.setDisplayTimes(6000, 4000);
    a.setBigDisplayCenterPos(256, 128);
    auto widthAt = [&](const std::string& text, int32_t size) {
        quarter.setFontName(kFont);
        quarter.setFontSize(static_cast<float>(size));
        return quarter.textWidth(text);
    };
    // No size can fit 400 W's into 512 pixels, which tests the lower size limit.
    const std::string endless(400, 'W');
    struct Case {
        std::string text;
        bool fitsAt36;
    };
    for (const Case& c : {Case{"PLAY", true}, Case{"Player 1 was fragged by Player 2", false}, Case{endless, false},
                          Case{"Ada wins!", true}}) {
        a.setBigDisplay(c.text, kCyan);
        const DisplayLine& big = a.bigDisplay();
        // Width at the size that was chosen, so the centring check matches the size actually used.
        const float width = widthAt(c.text, big.fontSize);
        EXPECT_EQ(big.x, 256 - nearestLong(width / 2)) << c.text;  // still centred
        if (c.fitsAt36) {
            EXPECT_EQ(big.fontSize, 36) << c.text;
        } else if (c.text == endless) {
            EXPECT_EQ(big.fontSize, 8);  // never smaller than that, even if it still runs over
        } else {
            ASSERT_LT(big.fontSize, 36);
            EXPECT_LE(width, 512.0f);
            // One point larger would overflow 512, so the chosen size is the largest that fits.
            EXPECT_GT(widthAt(c.text, big.fontSize + 1), 512.0f);  // the largest size that fits
            EXPECT_GE(big.x, 0);
            shown.setBackColor(kGrey);
            shown.cls();
            a.draw(shown, false, true);
            // Drawn whole: the text's colour near both ends, nothing in the outermost columns.
            EXPECT_GT(count(shown, 0xFFFF00, big.x, 128, big.x + 40, 200), 0);
            EXPECT_GT(count(shown, 0xFFFF00, big.x + nearestLong(width) - 40, 128, big.x + nearestLong(width), 200), 0);
            // Columns 0 and 511 hold none of the text's colour, so it is not cut off at either
            // edge.
            EXPECT_EQ(count(shown, 0xFFFF00, 0, 0, 1, 384) + count(shown, 0xFFFF00, 511, 0, 512, 384), 0);
        }
    }
}

TEST_F(AnnouncementTest, EmptyBigTextAndEmptyLogDrawNothing) {
    Announcement a;
    configure(a, 4);
    EXPECT_EQ(changed(drawn(a, true, true), 0, 0, 640, 480), 0);
    // An empty headline draws nothing, not even a box.
    a.setBigDisplay("", kCyan);
    EXPECT_EQ(changed(drawn(a, true, true), 0, 0, 640, 480), 0);
}

TEST_F(AnnouncementTest, EitherFlagDrawsOnlyItsPart) {
    Announcement a;
    configure(a, 4);
    a.addSmallLog("Game Started", kCyan);
    a.setBigDisplay("PLAY", kRed);
    // The log sits around y = 37 and the headline's top is at 160, so y = 150 separates the two
    // parts.
    const int logTop = a.smallLog(1).y, logBottom = logTop + 30;
    drawn(a, true, false);
    EXPECT_GT(changed(screen_, 0, logTop, 640, logBottom), 0);
    EXPECT_EQ(changed(screen_, 0, 150, 640, 480), 0);
    drawn(a, false, true);
    EXPECT_EQ(changed(screen_, 0, 0, 640, 150), 0);
    // The headline is looked for by its own colour, since the log box also changes pixels.
    EXPECT_GT(count(screen_, 0x0000FF, 0, 160, 640, 220), 0);
    drawn(a, true, true);
    EXPECT_GT(changed(screen_, 0, logTop, 640, logBottom), 0);
    EXPECT_GT(count(screen_, 0x0000FF, 0, 160, 640, 220), 0);
}

TEST_F(AnnouncementTest, LogLinesSitInABlackBoxOutlinedInTheirColour) {
    Announcement a;
    configure(a, 4);
    a.addSmallLog("Ada derezzed Bo", kRed);
    const DisplayLine& s = a.smallLog(1);
    drawn(a, true, false);
    screen_.setFontName(kFont);
    screen_.setFontSize(12);
    // The box is the text's width and height at the log's 12 points, rounded.
    const int w = nearestLong(screen_.textWidth(s.text));
    const int h = nearestLong(screen_.textHeight(s.text));
    EXPECT_EQ(screen_.pixel(s.x, s.y), 0x0000FFu);               // outline corner
    EXPECT_EQ(screen_.pixel(s.x + w - 1, s.y + h - 1), 0x0000FFu);
    EXPECT_EQ(screen_.pixel(s.x + w, s.y + h), kGrey);          // nothing past the box
    // More than a third of the inside is black, which leaves room for the glyphs.
    EXPECT_GT(count(screen_, 0, s.x + 1, s.y + 1, s.x + w - 1, s.y + h - 1), w * h / 3);
    EXPECT_GT(count(screen_, 0x0000FF, s.x + 1, s.y + 1, s.x + w - 1, s.y + h - 1), 10);  // the text
}

TEST_F(AnnouncementTest, DrawingLeavesThePictureAsItWas) {
    Announcement a;
    configure(a, 4);
    a.addSmallLog("line", kCyan);
    a.setBigDisplay("PLAY", kRed);
    // Every drawing property set here must come back unchanged after draw.
    screen_.setForeColor(0x123456);
    screen_.setFillColor(0x654321);
    screen_.setFillStyle(platform::vbFSTransparent);
    screen_.setFontName("DejaVu Serif");
    screen_.setFontSize(9);
    a.draw(screen_, true, true);
    EXPECT_EQ(screen_.foreColor(), 0x123456u);
    EXPECT_EQ(screen_.fillColor(), 0x654321u);
    EXPECT_EQ(screen_.fillStyle(), platform::vbFSTransparent);
    EXPECT_EQ(screen_.fontName(), "DejaVu Serif");
    EXPECT_EQ(screen_.fontSize(), 9.0f);
    // No measuring happened on ref_ in this test, so its font is still the picture's starting
    // font, restored after the announcement's own measuring.
    EXPECT_EQ(ref_.fontName(), "MS Sans Serif");  // measuring put the reference back too
}

TEST_F(AnnouncementTest, WithoutAReferencePictureMeasuringFailsWithItsBox) {
    // No setReferencePictureBox call, so every measurement fails.
    Announcement a;
    a.setFont(kFont);
    a.setFontSize(12, 36);
    a.setBigDisplayCenterPos(320, 160);
    a.setUpperLeftCornerSmallLog(0, 37);
    a.addSmallLog("one", kCyan);
    // The first line takes the corner's place without being measured.
    EXPECT_TRUE(services_.messageBox->calls.empty());  // one line: nothing measured
    a.addSmallLog("two", kCyan);
    a.setBigDisplay("PLAY", kCyan);
    // One box for the second line's height and one for the headline's width.
    ASSERT_EQ(services_.messageBox->calls.size(), 2u);
    for (const auto& box : services_.messageBox->calls) {
        EXPECT_EQ(box.title, "Announcement Exception");
        EXPECT_EQ(box.text,
                  "Erreur dans Announcement.  Le reference RefPic n'existe pas.  Appelle setReferencePictureBox "
                  "avant d'utilizer functionalite de la classe.");
        // Masking with 0x70 compares only that part of the style.
        EXPECT_EQ(box.style & 0x70, platform::vbCritical);
    }
    EXPECT_EQ(a.smallLog(2).y, a.smallLog(1).y);  // sits on the line above
    // With no width measured, x is the centre itself.
    EXPECT_EQ(a.bigDisplay().x, 320);
}

}  // namespace
}  // namespace kelvo::play
