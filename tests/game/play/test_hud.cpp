// The HUD panels, the tint of their pictures, the fitted font and the nitro bar, drawn on the
// generated content's pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include <QImage>

#include "game/play/HUDSimple.h"
#include "game/play/HudcImage.h"
#include "game/play/NitroCls.h"
#include "platform/Color.h"
#include "platform/draw/Fonts.h"
#include "platform/Paths.h"
#include "tests/support/Fakes.h"

namespace {

using namespace kelvo;
using namespace kelvo::play;
using platform::Picture;

// Every HUD here is initialised with this registered family, so the probe pictures measure text in
// the same font the HUD used.
constexpr const char* kFont = "RuzodirEzizerur";

struct HudTest : ::testing::Test {
    // Runs once before the suite's first test. The application must exist before fonts are
    // registered or pictures are drawn on.
    static void SetUpTestSuite() {
        platform::ensureApplication();
        platform::registerFont(platform::programFolder() / "ENDLESS.TTF", kFont);
    }
    // Each test gets a fresh 640 x 480 picture cleared to black (0), so any non-zero pixel was
    // drawn by the HUD.
    Picture pic{640, 480};
    HudTest() {
        pic.setBackColor(0);
        pic.cls();
    }
    // Rows (top, bottom) and columns (left, right) of the pixels of `colour` inside the box; -1
    // when none.
    struct Box {
        int left = -1, top = -1, right = -1, bottom = -1;
    };
    // Scans the half-open box row by row. Because rows ascend, top is the first row with a hit and
    // bottom the last, while left and right are the least and greatest hit columns over all rows.
    // For example, hits at (5, 2) and (3, 4) give left 3, top 2, right 5, bottom 4.
    Box find(uint32_t colour, int x1, int y1, int x2, int y2) const {
        Box b;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (pic.pixel(x, y) == colour) {
                    // Without the b.left < 0 check, the -1 starting value would be smaller than
                    // every column and left would never be set.
                    if (b.left < 0 || x < b.left) b.left = x;
                    if (b.top < 0) b.top = y;
                    b.right = std::max(b.right, x);
                    b.bottom = y;
                }
        return b;
    }
};

// Magenta is the rider colour passed as red 255, green 0, blue 255, and the outlines are searched
// for in it.
constexpr uint32_t kRider = platform::rgb(255, 0, 255);

TEST_F(HudTest, SimplePanelsOutlineTheirRectanglesOnA640By480Viewport) {
    HUDSimple hud;
    EXPECT_TRUE(hud.inititialize(pic, {.top = "", .bottomLeft = "", .bottomRight = "", .nitro = "",
                                  .side = "\\HUD\\side.dib", .red = 255, .green = 0, .blue = 255, .fontName = kFont}));
    EXPECT_FLOAT_EQ(hud.getWidth(pic), 128);
    EXPECT_FLOAT_EQ(hud.getHeight(pic), 32);
    // All the panel flags are true, so every panel is drawn together with the side strip.
    hud.draw(pic, "Ann", 3, 1200, {}, {}, true, 255, true, true, true, true, true);

    struct Panel {
        const char* name;
        int x1, y1, x2, y2;
    };
    // Side strip: x from 640 - 32, y from nearest(282.35 - 64) to nearest(282.35 + 64).
    for (const Panel& p : {Panel{"name", 0, 0, 128, 32}, Panel{"score", 0, 448, 128, 480},
                           Panel{"frags", 512, 448, 640, 480}, Panel{"nitro", 256, 448, 384, 480},
                           Panel{"side", 608, 218, 640, 346}}) {
        SCOPED_TRACE(p.name);
        // The search box reaches 2 pixels past each rectangle, clamped to the picture, so an
        // outline drawn outside its rectangle would move the found edges.
        const auto b = find(kRider, std::max(p.x1 - 2, 0), std::max(p.y1 - 2, 0), std::min(p.x2 + 2, 640),
                            std::min(p.y2 + 2, 480));
        EXPECT_EQ(b.left, p.x1);
        EXPECT_EQ(b.top, p.y1);
        // Column 640 and row 480 lie outside the picture. The frags panel's x2 of 640 is therefore
        // expected at column 639.
        EXPECT_EQ(b.right, std::min(p.x2, 639));
        EXPECT_EQ(b.bottom, std::min(p.y2, 479));
    }
    EXPECT_EQ(find(kRider, 140, 40, 500, 440).left, -1);  // nothing in the middle
}

TEST_F(HudTest, SidePanelAndTeamScoresOnlyWithASidePictureOrFlag) {
    const uint32_t red = platform::rgb(255, 0, 0), blue = platform::rgb(0, 0, 255);
    struct Case {
        bool simple;
        const char* side;
        bool drawn;
    };
    // The four cases cross the HUD kind with the side picture. Only whether a side picture is
    // given decides `drawn`.
    for (const Case& c : {Case{true, "", false}, Case{true, "\\HUD\\side.dib", true}, Case{false, "", false},
                          Case{false, "\\HUD\\side.dib", true}}) {
        SCOPED_TRACE(std::string(c.simple ? "simple " : "pictures ") + c.side);
        pic.cls();
        std::unique_ptr<HudcImage> hud = c.simple ? std::make_unique<HUDSimple>() : std::make_unique<HudcImage>();
        hud->inititialize(pic, {.side = c.side, .red = 255, .green = 0, .blue = 255, .fontName = kFont});
        hud->draw(pic, "Ann", 3, 12, {7, 9}, {int32_t(red), int32_t(blue)}, false, 255, false, false, false, false,
                  true);
        // Only the right strip, x from 600 to 640, is scanned, where the side panel lies.
        const auto r = find(red, 600, 200, 640, 360), b = find(blue, 600, 200, 640, 360);
        EXPECT_EQ(r.top >= 0, c.drawn);
        EXPECT_EQ(b.top >= 0, c.drawn);
        if (!c.drawn) continue;
        // Two teams: pw / 3 apart, the first from nearest(H / 1.7 - pw / 3.5) = 246.
        EXPECT_GE(r.top, 246);
        EXPECT_LT(r.bottom, b.top);
        // With pw = 128, pw / 3 = 42.67, which rounds to the 43 expected between the two team
        // rows.
        EXPECT_NEAR(b.top - r.top, 43, 1);
        // 640 - 16 is the middle of the 32-pixel strip that starts at 608.
        EXPECT_NEAR((r.left + r.right) / 2.0, 640 - 16, 2);  // centred in the strip
    }
}

TEST_F(HudTest, FittedFontIsTheLargestThatFitsAPanel) {
    HUDSimple hud;
    hud.inititialize(pic, {.top = "", .bottomLeft = "", .bottomRight = "", .nitro = "", .green = 255, .fontName = kFont});
    const int size = hud.fittedFontSize();
    ASSERT_GT(size, 1);
    ASSERT_LT(size, 128);
    // fittedFontSize sets its own font to measure, so the picture's default font must be restored
    // afterwards.
    EXPECT_EQ(pic.fontName(), "MS Sans Serif");  // the picture's own font comes back
    Picture probe(640, 480);
    probe.setFontName(kFont);
    probe.setFontSize(float(size));
    // Ten A's at `size` fit the 128 x 32 panel, and at size + 1 they do not. That makes `size` the
    // largest fitting size.
    EXPECT_LE(probe.textHeight("AAAAAAAAAA"), 32);
    EXPECT_LE(probe.textWidth("AAAAAAAAAA"), 128);
    probe.setFontSize(float(size + 1));
    EXPECT_TRUE(probe.textHeight("AAAAAAAAAA") > 32 || probe.textWidth("AAAAAAAAAA") > 128);

    // The name, wider than its panel, is still centred on the panel's middle.
    const std::string wide = "WWWWWWWWWWWWWWWWWWWW";
    hud.draw(pic, wide, 0, 0, {}, {}, false, 255, true, false, false, false, false);
    const auto text = find(platform::rgb(0, 255, 0), 0, 1, 640, 31);
    probe.setFontSize(float(size));
    EXPECT_EQ(text.left, 0);  // cut off at the picture's edge
    // The text is centred on the panel's middle, x = 64, so its right edge sits at 64 plus half
    // its width, and its left part is clipped at column 0.
    EXPECT_NEAR(text.right, 64 + probe.textWidth(wide) / 2, 3);
    EXPECT_EQ(pic.foreColor(), 0u);  // the picture's colour comes back
}

TEST_F(HudTest, TintLiftsOnlyPixelsWithNoZeroChannel) {
    const auto file = std::filesystem::temp_directory_path() / "kelvo_tint_test.bmp";
    // The four pixels are white, magenta with zero channels, near-red, and black, one of each kind
    // of input.
    QImage source(4, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 255, 255));
    source.setPixel(1, 0, qRgb(255, 0, 255));  // a zero channel: stays
    source.setPixel(2, 0, qRgb(250, 10, 10));
    source.setPixel(3, 0, qRgb(0, 0, 0));
    ASSERT_TRUE(source.save(QString::fromStdString(file.string()), "BMP"));
    // Both loading modes of LoadSprite must end up with the same tinted pixels.
    for (bool safe : {true, false}) {
        SCOPED_TRACE(safe);
        media::CImage image;
        image.LoadSprite(file.string(), 32, safe);
        // The rider (200, 100, 0) with amplify 50: each channel moves by colour + 50 - 255.
        tintCImage(image, 255 - 200, 255 - 100, 255 - 0, 50);
        image.unlockImage();
        struct Expect {
            int x, r, g, b;
        };
        for (const Expect& e : {Expect{0, 250, 150, 50}, Expect{1, 255, 0, 255}, Expect{2, 245, 0, 0},
                                Expect{3, 0, 0, 0}}) {
            // The outputs start at -1 so that a pixel getRGBPixel never wrote would fail the
            // check.
            int32_t r = -1, g = -1, b = -1;
            image.getRGBPixel(e.x, 0, r, g, b);
            EXPECT_EQ(r, e.r) << e.x;
            EXPECT_EQ(g, e.g) << e.x;
            EXPECT_EQ(b, e.b) << e.x;
        }
    }
    std::filesystem::remove(file);
}

TEST_F(HudTest, PicturePanelsShowTheTintedPictures) {
    HudcImage hud;
    // No picture paths are given and inititialize reports false, yet drawing still puts the name
    // panel's picture on screen.
    EXPECT_FALSE(hud.inititialize(pic, {.red = 255, .green = 0, .blue = 0, .fontName = kFont}));
    hud.draw(pic, "Ann", 3, 12, {}, {}, false, 255, true, true, true, true, true);
    int lit = 0, greenish = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            const uint32_t p = pic.pixel(x, y);
            lit += p != 0;
            // A pixel counts as greenish when its green exceeds its red. Under a red tint none
            // should.
            greenish += platform::greenOf(p) > platform::redOf(p);
        }
    EXPECT_GT(lit, 128 * 32 / 4);  // the name panel's picture is there
    EXPECT_EQ(greenish, 0);        // tinted toward the rider's red
    EXPECT_EQ(pic.pixel(320, 240), 0u);
}

TEST_F(HudTest, NitroBarShowsAsManyPixelsAsTheNitroIsWorth) {
    // The game's sizes on a 640 x 480 viewport: 128 / 1.4 by 32 / 1.7 in a band of 32.
    NitroCls bar;
    // 128 / 1.4 = 91.43 and 32 / 1.7 = 18.82, which round to the 91 by 19 bar checked next.
    bar.LoadNitro("\\textures\\nitrobar2.bmp", pic, 128 / 1.4f, 32 / 1.7f, 32);
    ASSERT_FALSE(bar.bar().isNull());
    EXPECT_EQ(bar.bar().width(), 91);
    EXPECT_EQ(bar.bar().height(), 19);
    EXPECT_EQ(bar.x(), 274);  // nearest(320 - 45.71)
    EXPECT_EQ(bar.y(), 455);  // nearest(480 - 16 - 9.41)

    // A sentinel colour other than black lets drawn black pixels count as changed too.
    const uint32_t sentinel = platform::rgb(1, 2, 3);
    struct Case {
        int32_t nitro;
        bool possible;
        int columns;
    };
    // Zero or negative nitro draws nothing, and so does nitro that is not possible. Values from 1
    // to 91 draw that many columns, and 500 stops at the bar's 91.
    for (const Case& c : {Case{0, true, 0}, Case{-5, true, 0}, Case{30, false, 0}, Case{1, true, 1},
                          Case{30, true, 30}, Case{91, true, 91}, Case{500, true, 91}}) {
        SCOPED_TRACE(c.nitro);
        pic.setBackColor(sentinel);
        pic.cls();
        bar.draw(pic, c.nitro, c.possible);
        int changed = 0;
        // Row 455 is the bar's top row, so the changed pixels there give the number of columns
        // drawn.
        for (int x = 0; x < 640; ++x) changed += pic.pixel(x, 455) != sentinel;
        EXPECT_EQ(changed, c.columns);
        // The column just past the drawn part, at the bar's mid-height 464, must still hold the
        // sentinel.
        EXPECT_EQ(pic.pixel(274 + c.columns, 455 + 9), sentinel);
    }
    bar.DeleteNitro();
    pic.cls();
    bar.draw(pic, 30, true);
    // After DeleteNitro, drawing leaves the bar's area untouched.
    EXPECT_EQ(pic.pixel(280, 460), sentinel);
}

}  // namespace
