/*
 * Tests the Picture drawing surface and its colour helpers against exact pixels: colour
 * conversion, polygon fill and outline, rectangles, styled and wide lines, text placement and
 * measurement, block and stretch copies, scale modes, attribute checks, SavedAttributes and
 * agreement with Region. Most tests build a picture through canvas, draw, then read pixels back
 * one by one or as a grid through lit, where any nonzero pixel counts as drawn. Tests that lay out
 * text call ensureApplication before touching fonts.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <climits>
#include <functional>
#include <random>
#include <vector>

#include "platform/draw/QtColor.h"
#include "platform/Error.h"
#include "platform/draw/Picture.h"
#include "platform/draw/Region.h"
#include "tests/support/Fakes.h"

namespace {

using namespace kelvo::platform;

// Colours keep red in the low byte, so kRed is 0x0000FF, which the first test maps to QColor(255,
// 0, 0).
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;

// A black picture whose pen and brush draw solid `color`.
Picture canvas(int w, int h, uint32_t color = kWhite) {
    // cls paints with BackColor, so the back colour must be set to black before clearing. Solid
    // fill is set because a fresh picture's fill style is transparent, as the attribute test
    // checks.
    Picture p(w, h);
    p.setBackColor(0);
    p.cls();
    p.setForeColor(color);
    p.setFillColor(color);
    p.setFillStyle(vbFSSolid);
    return p;
}

// The pixels of `p` that are not black, as a text grid ('#' lit, '.' black).
std::string lit(const Picture& p, int w, int h) {
    // pixel answers 0xFFFFFFFF for points off the picture, so w and h must not exceed its size or
    // those points show as '#'.
    std::string out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) out += p.pixel(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

// Each case is checked four ways: to and from QColor, a round trip through QRgb, and a rebuild
// from the channels split by redOf, greenOf and blueOf.
TEST(Color, ConvertsBetweenRedLowAndQtColours) {
    const struct {
        uint32_t bgr;
        QColor qt;
    } cases[] = {
        {0x3399CC, QColor(204, 153, 51)}, {0x0000FF, QColor(255, 0, 0)}, {0x00FF00, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)},    {0, QColor(0, 0, 0)},           {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toQColor(c.bgr), c.qt) << std::hex << c.bgr;
        EXPECT_EQ(fromQColor(c.qt), c.bgr);
        EXPECT_EQ(fromQRgb(toQRgb(c.bgr)), c.bgr);
        EXPECT_EQ(rgb(redOf(c.bgr), greenOf(c.bgr), blueOf(c.bgr)), c.bgr);
    }
    // The top byte of 0x8000000F is dropped, the low red byte 0x0F moves to QRgb's red position
    // and alpha becomes 0xFF, giving 0xFF0F0000.
    EXPECT_EQ(toQRgb(0x8000000F), 0xFF0F0000u);  // flag byte dropped, opaque
    // Channels clamp to 0..255: red 300 becomes 0xFF in the low byte, green -4 becomes 0 and blue
    // 128 becomes 0x80 in the high byte, giving 0x8000FF.
    EXPECT_EQ(rgb(300, -4, 128), 0x8000FFu);     // channels clamped
}

// With the pen invisible only the fill shows, and it leaves out the right and bottom edges:
// corners 1..5 light columns and rows 1 to 4.
TEST(Picture, PolygonFillsThenOutlinesLikeTheSystem) {
    Picture p = canvas(8, 7);
    p.setDrawStyle(vbInvisible);
    const QPoint square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
    ASSERT_TRUE(p.polygon(square));
    EXPECT_EQ(lit(p, 8, 7),
              "........\n"
              ".####...\n"
              ".####...\n"
              ".####...\n"
              ".####...\n"
              "........\n"
              "........\n");
    p.setDrawStyle(vbSolid);  // the pen adds the right and bottom edges
    p.polygon(square);
    EXPECT_EQ(lit(p, 8, 7),
              "........\n"
              ".#####..\n"
              ".#####..\n"
              ".#####..\n"
              ".#####..\n"
              ".#####..\n"
              "........\n");
    // The second argument limits how many corners are used; one corner makes polygon return false.
    EXPECT_FALSE(p.polygon(square, 1));  // the system's failure for a single point
}

// With a transparent fill only the three outline edges show, including the diagonal from (5,1)
// back to (1,5) as a staircase.
TEST(Picture, OutlineOnlyWithTransparentFill) {
    Picture p = canvas(7, 7);
    p.setFillStyle(vbFSTransparent);
    const QPoint tri[] = {{1, 1}, {5, 1}, {1, 5}};
    p.polygon(tri);
    EXPECT_EQ(lit(p, 7, 7),
              ".......\n"
              ".#####.\n"
              ".#..#..\n"
              ".#.#...\n"
              ".##....\n"
              ".#.....\n"
              ".......\n");
}

// The corners (2,2) and (8,8) lie on the outline and take ForeColor, while the inside point (5,5)
// takes FillColor.
TEST(Picture, FillAndOutlineUseTheirOwnColoursAndDrawMode) {
    Picture p = canvas(10, 10);
    p.setForeColor(kRed);
    p.setFillColor(0x00FF00);
    const QPoint square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    p.polygon(square);
    EXPECT_EQ(p.pixel(2, 2), kRed);
    EXPECT_EQ(p.pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(p.pixel(8, 8), kRed);

    // XOR twice restores what was there.
    const QImage before = p.image().copy();
    // XOR with the same fill colour twice cancels out. The pen is made invisible so that only the
    // fill is XORed both times.
    p.setDrawMode(vbXorPen);
    p.setForeColor(0x123456);
    p.setFillColor(0x654321);
    const QPoint tri[] = {{0, 0}, {9, 3}, {4, 9}};
    p.setDrawStyle(vbInvisible);
    p.polygon(tri);
    EXPECT_NE(p.image(), before);
    p.polygon(tri);
    EXPECT_EQ(p.image(), before);
}

TEST(Picture, HatchedFillStaysInsideAndLeavesGaps) {
    // The loop treats the hatch styles from vbHorizontalLine to vbDiagonalCross as consecutive
    // integers.
    for (int style = vbHorizontalLine; style <= vbDiagonalCross; ++style) {
        Picture p = canvas(40, 40);
        p.setFillStyle(style);
        p.setDrawStyle(vbInvisible);
        const QPoint square[] = {{8, 8}, {32, 8}, {32, 32}, {8, 32}};
        p.polygon(square);
        // Inside means the half-open square x and y in 8..31, since the fill stops short of the
        // right and bottom edges at 32.
        int inside = 0, outside = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) (x >= 8 && x < 32 && y >= 8 && y < 32 ? inside : outside) += p.pixel(x, y) != 0;
        EXPECT_EQ(outside, 0) << style;
        // The 24 by 24 square has 576 pixels. More than 48 lit means more than two lines of hatch
        // were drawn; fewer than 288 means gaps were left rather than a solid fill.
        EXPECT_GT(inside, 24 * 2) << style;
        EXPECT_LT(inside, 24 * 24 / 2) << style;
    }
}

TEST(Picture, RectangleExcludesRightAndBottomEdges) {
    for (int pen : {vbSolid, vbInvisible}) {
        Picture p = canvas(8, 6);
        p.setDrawStyle(pen);
        // Corners (6,4) and (2,1) are ordered first, giving columns 2 to 5 and rows 1 to 3, the
        // same with and without the pen.
        p.rectangle(6, 4, 2, 1);  // corners in any order
        EXPECT_EQ(lit(p, 8, 6),
                  "........\n"
                  "..####..\n"
                  "..####..\n"
                  "..####..\n"
                  "........\n"
                  "........\n")
            << pen;
    }
}

TEST(Picture, LinesLeaveOutTheirEndPointAndFollowTheStyle) {
    Picture p = canvas(8, 4);
    // Each line leaves out its end point, but the next line starts there, so (6,1) is lit by the
    // second line and (6,3) stays dark.
    p.moveTo(1, 1);
    p.lineTo(6, 1);
    p.lineTo(6, 3);
    EXPECT_EQ(lit(p, 8, 4),
              "........\n"
              ".######.\n"
              "......#.\n"
              "........\n");

    Picture dotted = canvas(30, 1);
    dotted.setDrawStyle(vbDot);
    // The dot style lights three pixels and skips three along the whole line.
    dotted.line(0, 0, 30, 0);
    EXPECT_EQ(lit(dotted, 30, 1), "###...###...###...###...###...\n");

    Picture wide = canvas(20, 20);
    // A width of 5 centred on row 10 covers rows 8 to 12, so row 14 stays dark. The current point
    // still moves to the end, x 17.
    wide.setDrawWidth(5);
    wide.line(3, 10, 17, 10);
    EXPECT_NE(wide.pixel(10, 8), 0u);
    EXPECT_NE(wide.pixel(10, 12), 0u);
    EXPECT_EQ(wide.pixel(10, 14), 0u);
    EXPECT_EQ(wide.currentX(), 17);

    Picture far = canvas(10, 3);  // a line from far away crosses the picture quickly
    // The end points lie a billion pixels off both sides, yet the visible row 1 is lit edge to
    // edge.
    far.line(-1e9f, 1, 1e9f, 1);
    EXPECT_EQ(lit(far, 10, 3), "..........\n##########\n..........\n");
}

TEST(Picture, LinesFallOnTheSamePixelsWhateverTheDrawModeAndClipping) {
    // A copy pen wholly on the picture takes a shortcut; merging onto black and drawing on a
    // smaller picture (clipped) must light the very same pixels.
    std::mt19937 random(8);
    for (int round = 0; round < 200; ++round) {
        const QPoint a(static_cast<int>(random() % 40), static_cast<int>(random() % 40));
        const QPoint b(static_cast<int>(random() % 40), static_cast<int>(random() % 40));
        // On black, merging with white lights the same pixels as copying. The 25 by 30 picture
        // must match the top-left corner of the 40 by 40 one, so clipping may not shift any pixel.
        Picture copy = canvas(40, 40), merge = canvas(40, 40), clipped = canvas(25, 30);
        merge.setDrawMode(vbMergePen);
        for (Picture* p : {&copy, &merge, &clipped}) {
            p->moveTo(a.x(), a.y());
            p->lineTo(b.x(), b.y());
        }
        ASSERT_EQ(copy.image(), merge.image()) << round;
        ASSERT_EQ(clipped.image(), copy.image().copy(0, 0, 25, 30)) << round;
    }
}

TEST(Picture, TextIsPlacedByItsTopLeftCorner) {
    // A Qt application must exist before fonts can be measured or drawn.
    ensureApplication();
    Picture p = canvas(200, 80);
    p.setFontName("DejaVu Sans");
    p.setFontSize(24);
    p.textOut(30, 20, "H");
    int top = 999, left = 999, bottom = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x)
            if (const uint32_t c = p.pixel(x, y)) {
                // Every lit pixel must be exactly ForeColor, so the text is drawn without blended
                // edge pixels.
                EXPECT_EQ(c, kWhite) << "text is drawn in ForeColor, not blended";
                top = std::min(top, y);
                left = std::min(left, x);
                bottom = std::max(bottom, y);
            }
    const int height = static_cast<int>(p.textHeight("H"));
    ASSERT_GE(bottom, 0) << "no text drawn";
    EXPECT_GE(top, 20);
    // The capital's top may sit below y 20 only by the room above capitals, at most a third of the
    // text height.
    EXPECT_LE(top, 20 + height / 3);  // only the internal leading above the capital
    EXPECT_LT(bottom, 20 + height);
    EXPECT_GE(left, 30);
    EXPECT_LE(left, 30 + 5);

    EXPECT_GT(p.textWidth("HH"), p.textWidth("H"));
    // CR LF splits the text into two lines, so the height doubles.
    EXPECT_EQ(p.textHeight("a\r\nb"), 2 * p.textHeight("a"));
    const float pixels = p.textWidth("H");
    p.setScaleMode(vbTwips);
    // In twips each pixel counts 15 units, so a width of n pixels reads 15n, and the 200 pixel
    // wide picture has a scale width of 3000.
    EXPECT_EQ(p.textWidth("H"), 15 * pixels);
    EXPECT_EQ(p.scaleWidth(), 3000);
}

TEST(Picture, PrintMovesDownALineAndOpaqueTextPaintsItsBox) {
    ensureApplication();
    Picture p = canvas(100, 60);
    p.setCurrentX(5);
    p.print("x");
    // print starts the next line at x 0 and moves y down by one text height.
    EXPECT_EQ(p.currentX(), 0);
    EXPECT_EQ(p.currentY(), p.textHeight("x"));

    // Opaque text paints its whole box in BackColor first, so the top-left corner (50,30) turns
    // green even though the letter itself does not reach it.
    p.setFontTransparent(false);
    p.setBackColor(0x00FF00);
    p.textOut(50, 30, "i");
    EXPECT_EQ(p.pixel(50, 30), 0x00FF00u);
}

TEST(Picture, BlockCopiesCombineAndClip) {
    Picture src = canvas(4, 4, 0);
    src.setPixel(0, 0, 0x0000F0);
    src.setPixel(1, 0, 0x00000F);
    Picture dst = canvas(4, 4, 0);
    dst.setPixel(2, 2, 0x0000FF);
    dst.setPixel(3, 2, 0x00000F);

    // Source pixels 0xF0 and 0x0F are copied onto destination 0xFF and 0x0F. For example SRCPAINT
    // ORs them to 0xFF and 0x0F, SRCINVERT XORs them to 0x0F and 0, and NOTSRCCOPY inverts 0xF0
    // within 24 bits to 0xFFFF0F.
    const struct {
        uint32_t rop;
        uint32_t at22, at32;
    } cases[] = {
        {SRCCOPY, 0xF0, 0x0F}, {SRCAND, 0xF0, 0x0F}, {SRCPAINT, 0xFF, 0x0F},
        {SRCINVERT, 0x0F, 0x00}, {NOTSRCCOPY, 0xFFFF0F, 0xFFFFF0}, {BLACKNESS, 0, 0}, {WHITENESS, kWhite, kWhite},
    };
    for (const auto& c : cases) {
        // Each case starts from dst's pixels. The expected values only hold if earlier cases left
        // dst unchanged.
        Picture d = dst;
        d.bitBlt(2, 2, 2, 1, src, 0, 0, c.rop);
        EXPECT_EQ(d.pixel(2, 2), c.at22) << std::hex << c.rop;
        EXPECT_EQ(d.pixel(3, 2), c.at32) << std::hex << c.rop;
        EXPECT_EQ(d.pixel(0, 0), 0u);
    }

    Picture clipped = canvas(4, 4, 0);
    // The destination starts at x -1, so picture column 0 receives source column 1, the 0x0F
    // pixel.
    EXPECT_TRUE(clipped.bitBlt(-1, 3, 10, 10, src, 0, 0));  // reaches past both pictures
    EXPECT_EQ(clipped.pixel(0, 3), 0x00000Fu);

    Picture huge = canvas(4, 4, 0);  // sizes nobody checked: clipped, not overflowed
    EXPECT_TRUE(huge.bitBlt(0, 0, INT_MAX, INT_MAX, src, 0, 0));
    EXPECT_EQ(huge.pixel(1, 0), 0x00000Fu);
    // Sizes and offsets at the int limits must be clipped to the pictures and still report
    // success.
    EXPECT_TRUE(huge.bitBlt(INT_MIN, INT_MIN, INT_MAX, INT_MAX, src, INT_MAX, 0));
    EXPECT_TRUE(huge.stretchBlt(0, 0, INT_MAX, 1, src, 0, 0, INT_MIN, 1));

    Picture scroll = canvas(6, 1, 0);  // overlapping copy within one picture
    for (int x = 0; x < 6; ++x) scroll.setPixel(x, 0, static_cast<uint32_t>(x + 1));
    // Copying right by one within the same picture must read every source pixel before it is
    // overwritten, so pixel x ends up holding x.
    scroll.bitBlt(1, 0, 5, 1, scroll, 0, 0);
    for (int x = 1; x < 6; ++x) EXPECT_EQ(scroll.pixel(x, 0), static_cast<uint32_t>(x));
}

TEST(Picture, StretchCopyScalesAndMirrors) {
    Picture src = canvas(2, 1, 0);
    src.setPixel(0, 0, 1);
    src.setPixel(1, 0, 2);
    Picture d = canvas(4, 2, 0);
    // Stretching 2 by 1 to 4 by 2 doubles each source pixel both ways.
    d.stretchBlt(0, 0, 4, 2, src, 0, 0, 2, 1);
    EXPECT_EQ(d.pixel(1, 1), 1u);
    EXPECT_EQ(d.pixel(2, 0), 2u);
    // A negative width starting at x 4 mirrors the copy, so the second source pixel lands at x 0.
    d.stretchBlt(4, 0, -4, 1, src, 0, 0, 2, 1);
    EXPECT_EQ(d.pixel(0, 0), 2u);
    EXPECT_EQ(d.pixel(3, 0), 1u);
}

TEST(Picture, MethodsWorkInTwipsAndReportOutsidePoints) {
    Picture p = canvas(20, 20);
    p.setScaleMode(vbTwips);
    // 20 pixels at 15 twips each give a scale height of 300.
    EXPECT_EQ(p.scaleHeight(), 300);
    // Twips (150,75) is pixel (10,5).
    p.pset(150, 75, kRed);
    EXPECT_EQ(p.point(150, 75), static_cast<int32_t>(kRed));
    EXPECT_EQ(p.pixel(10, 5), kRed);
    // point reports -1 for a spot off the picture, while pixel reports 0xFFFFFFFF.
    EXPECT_EQ(p.point(-15, 0), -1);
    EXPECT_EQ(p.pixel(20, 0), 0xFFFFFFFFu);

    // Twips 15..60 by 15..45 are pixels 1..4 by 1..3, with both corners lit, so (5,3) stays dark.
    p.box(15, 15, 60, 45, 0x00FF00, true);  // both corners included
    EXPECT_EQ(p.pixel(1, 1), 0x00FF00u);
    EXPECT_EQ(p.pixel(4, 3), 0x00FF00u);
    EXPECT_EQ(p.pixel(5, 3), 0u);

    p.setBackColor(kRed);
    p.cls();
    EXPECT_EQ(p.pixel(19, 19), kRed);
    EXPECT_EQ(p.currentX(), 0);
}

// Each rejected value must raise kelvo::Error number 380. The settings checked afterwards must
// still hold their defaults, so a rejected value is never stored.
TEST(Picture, RejectsInvalidAttributes) {
    Picture p(4, 4);
    const std::function<void()> bad[] = {
        [&] { p.setDrawStyle(7); }, [&] { p.setFillStyle(-1); }, [&] { p.setFillStyle(8); },
        [&] { p.setDrawWidth(0); }, [&] { p.setDrawMode(17); }, [&] { p.setScaleMode(2); },
        [&] { p.setFontSize(0); },
    };
    for (const auto& f : bad) {
        try {
            f();
            ADD_FAILURE() << "accepted";
        } catch (const kelvo::Error& e) {
            EXPECT_EQ(e.number(), 380);
        }
    }
    EXPECT_EQ(p.drawStyle(), vbSolid);
    EXPECT_EQ(p.fillStyle(), vbFSTransparent);
}

TEST(Picture, SavedAttributesComeBackHoweverTheScopeIsLeft) {
    Picture p(4, 4);
    p.setForeColor(kRed);
    p.setFontName("Courier");
    p.setFontSize(12);
    const QFont before = p.font();
    try {
        // SavedAttributes records the attributes when it is made and restores them when it is
        // destroyed, including when the scope is left by an exception.
        SavedAttributes saved(p);
        p.setForeColor(kWhite);
        p.setFillStyle(vbCross);
        p.setDrawWidth(3);
        p.setDrawMode(vbXorPen);
        p.setFontName("Other");
        p.setFontBold(true);
        p.setPolyFillMode(FillRule::Winding);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(p.foreColor(), kRed);
    EXPECT_EQ(p.fillStyle(), vbFSTransparent);
    EXPECT_EQ(p.drawWidth(), 1);
    EXPECT_EQ(p.drawMode(), vbCopyPen);
    EXPECT_EQ(p.polyFillMode(), FillRule::Alternate);
    EXPECT_EQ(p.fontName(), "Courier");
    EXPECT_FALSE(p.fontBold());
    // The whole font is compared so that changes such as bold cannot slip through.
    EXPECT_EQ(p.font(), before);
}

TEST(Picture, RegionsCoverWhatPolygonsFill) {
    std::mt19937 random(11);
    for (int round = 0; round < 30; ++round) {
        std::vector<QPoint> poly;
        for (int k = 0; k < 3 + round % 5; ++k)
            poly.emplace_back(static_cast<int>(random() % 60) - 10, static_cast<int>(random() % 60) - 10);
        const FillRule rule = round % 2 ? FillRule::Winding : FillRule::Alternate;
        Picture p = canvas(40, 40);
        p.setDrawStyle(vbInvisible);
        p.setPolyFillMode(rule);
        p.polygon(poly);
        const Region region(poly, rule);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(region.contains(x, y), p.pixel(x, y) != 0) << round;
    }
}

}  // namespace
