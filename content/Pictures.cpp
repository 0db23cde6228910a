// The game's pictures: HUD panels, textures, explosion and power-up frames, the menu's
// animated words and the logo. Sprites are drawn additively in the game, so every picture
// that floats in the scene is light on pure black.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QBuffer>

#include "content/Content.h"
#include "content/Synth.h"
#include "game/match/PowerUps.h"

namespace kelvo::content {

namespace {

constexpr double kPi = 3.14159265358979;

// Every picture starts from opaque black in a 32-bit RGB format with no alpha channel in use.
// Whatever is drawn afterwards only adds light on top of it.
QImage canvas(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

// Encodes the image as BMP into an in-memory buffer and hands the bytes to the output folder under
// `rel`. Files named ".dib" get the same BMP bytes. A failed encode throws an exception that
// carries the relative path.
void save(const OutputFolder& out, const std::string& rel, const QImage& img) {
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, "BMP")) throw std::runtime_error("cannot encode " + rel);
    out.write(rel, std::vector<uint8_t>(bmp.begin(), bmp.end()));
}

// Three box blurs make a soft, nearly Gaussian glow.
QImage blurred(const QImage& src, int radius) {
    // The blur works on a 32-bit copy, so `pixel` and `setPixel` see one known layout and `src` is
    // left untouched.
    QImage img = src.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    // One pass runs a box sum along every row (horizontal) or every column. The line is copied out
    // first because the pass writes its results back into `img`, while the sliding window still
    // needs the unblurred values ahead of it.
    auto pass = [&](bool horizontal) {
        const int lines = horizontal ? h : w, len = horizontal ? w : h;
        std::vector<QRgb> line(static_cast<size_t>(len));
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < len; ++i)
                line[static_cast<size_t>(i)] = horizontal ? img.pixel(i, l) : img.pixel(l, i);
            int r = 0, g = 0, b = 0;
            // The window is 2*radius+1 wide. Positions past either end are clamped, so edge pixels
            // repeat. With radius 3, n is 7, and the starting sum for i=0 counts pixel 0 four
            // times: the three clamped positions -3..-1 plus pixel 0 itself, then pixels 1..3 once
            // each.
            const int n = 2 * radius + 1;
            for (int i = -radius; i <= radius; ++i) {
                QRgb p = line[static_cast<size_t>(std::clamp(i, 0, len - 1))];
                r += qRed(p), g += qGreen(p), b += qBlue(p);
            }
            // After pixel i is written, the sum adds the entry at i+radius+1 and drops the one at
            // i-radius, both clamped, so it already holds the window for i+1. Each average
            // truncates through integer division.
            for (int i = 0; i < len; ++i) {
                const QRgb out = qRgb(r / n, g / n, b / n);
                if (horizontal) img.setPixel(i, l, out); else img.setPixel(l, i, out);
                QRgb add = line[static_cast<size_t>(std::min(i + radius + 1, len - 1))];
                QRgb sub = line[static_cast<size_t>(std::max(i - radius, 0))];
                r += qRed(add) - qRed(sub), g += qGreen(add) - qGreen(sub), b += qBlue(add) - qBlue(sub);
            }
        }
    };
    // Each of the three rounds blurs rows and then columns on the result of the round before.
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
    return img;
}

// dst += src * k, saturating per channel.
void addLight(QImage& dst, const QImage& src, double k = 1.0) {
    // Loops over the size of `dst` and reads `src` at the same coordinates, so both must have the
    // same size and a 32-bit layout. Each channel of `src` is scaled by `k`, truncated, added and
    // capped at 255. For example, 200 + 100*1.6 gives 360, which becomes 255.
    for (int y = 0; y < dst.height(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < dst.width(); ++x) {
            auto ch = [&](int a, int b) { return std::min(255, a + static_cast<int>(b * k)); };
            d[x] = qRgb(ch(qRed(d[x]), qRed(s[x])), ch(qGreen(d[x]), qGreen(s[x])), ch(qBlue(d[x]), qBlue(s[x])));
        }
    }
}

// The family comes from `gameFontFamily()`. The pixel size is raised to at least 1, because
// `fitText` and callers can pass small or computed sizes.
QFont gameFont(int pixelSize, bool bold = true) {
    QFont f(QString::fromStdString(gameFontFamily()));
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The largest pixel size at which every line of `text` fits in `w` x `h`.
int fitText(const QString& text, int w, int h, int maxPx) {
    // Splits on newlines and tries sizes from `maxPx` down to 7. It returns the first size at
    // which the widest line fits `w` and the line height times the number of lines fits `h`. If
    // none fits, it returns 6 without checking that 6 fits.
    const QStringList lines = text.split('\n');
    for (int px = maxPx; px > 6; --px) {
        QFontMetrics m(gameFont(px));
        int wide = 0;
        for (const QString& l : lines) wide = std::max(wide, m.horizontalAdvance(l));
        if (wide <= w && m.height() * lines.size() <= h) return px;
    }
    return 6;
}

// A line of light text with a halo: the text, blurred, added under its sharp self.
void glowText(QImage& img, const QRect& box, const QString& text, int px, const QBrush& brush, int glow, double glowGain) {
    // The text goes onto its own black layer the size of `img`, so the blurred copy and the sharp
    // copy line up pixel for pixel when added. A `glow` of 0 skips the halo and adds only the
    // sharp text.
    QImage layer = canvas(img.width(), img.height());
    {
        // The painter lives in its own block so it has finished with `layer` before the layer is
        // blurred or read by scanline.
        QPainter p(&layer);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(gameFont(px));
        p.setPen(QPen(brush, 1));
        // The pen takes a brush rather than a colour, so a gradient brush, like the sweeping band
        // in `menuWord`, colours the glyphs across the box.
        p.drawText(box, Qt::AlignCenter, text);
    }
    if (glow > 0) addLight(img, blurred(layer, glow), glowGain);
    addLight(img, layer);
}

// ---- HUD ----

// A panel of light lines on black; the game tints every pixel whose channels are all non-zero.
QImage panel(int w, int h, bool vertical) {
    // The gradient runs across the width for a vertical panel and down the height otherwise. Its
    // grey stops, 90 down to 40, keep every channel inside the shape above zero, so the game's
    // tint reaches the whole filled area.
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, vertical ? w : 0, vertical ? 0 : h);
    g.setColorAt(0, QColor(90, 90, 90));
    g.setColorAt(1, QColor(40, 40, 40));
    // Cut size for the top-left and bottom-right corners. For 256x64 it is 64/4 = 16 pixels, and
    // for the 64x256 side panel it is also 16.
    const int c = std::min(w, h) / 4;
    QPainterPath shape;
    // The outline is inset by 1 to 2 pixels, so the 2-pixel stroke stays inside the image on every
    // side.
    shape.moveTo(c, 1);
    shape.lineTo(w - 2, 1);
    shape.lineTo(w - 2, h - c);
    shape.lineTo(w - c, h - 2);
    shape.lineTo(1, h - 2);
    shape.lineTo(1, c);
    shape.closeSubpath();
    p.fillPath(shape, g);
    p.setPen(QPen(QColor(235, 235, 235), 2));
    p.drawPath(shape);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    // A dimmer groove line inside the panel: down the middle for vertical panels, or 6 pixels
    // above the bottom edge, kept clear of the cut corners.
    if (vertical) p.drawLine(w / 2, c + 4, w / 2, h - c - 4);
    else p.drawLine(c + 4, h - 6, w - c - 4, h - 6);
    return img;
}

void hud(const OutputFolder& out) {
    // The three corner panels use identical art.
    save(out, "HUD/top.dib", panel(256, 64, false));
    save(out, "HUD/bl.dib", panel(256, 64, false));
    save(out, "HUD/br.dib", panel(256, 64, false));
    {   // the nitro frame: a hollow gauge with tick marks
        QImage img = canvas(256, 64);
        QPainter p(&img);
        p.setPen(QPen(QColor(230, 230, 230), 2));
        p.drawRect(QRectF(3, 10, 249, 44));
        p.setPen(QPen(QColor(140, 140, 140), 1));
        // Tick marks every 25 pixels, from x=28 to x=228, nine in all, along the bottom inside the
        // gauge rectangle.
        for (int x = 28; x < 252; x += 25) p.drawLine(x, 46, x, 53);
        save(out, "HUD/bc.dib", img);
    }
    save(out, "HUD/side.dib", panel(64, 256, true));
    {   // minimap background (loaded, not drawn) and its three border pieces
        QImage bg = canvas(128, 128);
        QPainter p(&bg);
        p.setPen(QColor(60, 60, 60));
        // A dim grid with a line every 16 pixels, eight in each direction, starting at the image
        // edge.
        for (int i = 0; i < 128; i += 16) {
            p.drawLine(i, 0, i, 127);
            p.drawLine(0, i, 127, i);
        }
        // The painter is ended before saving so the grid is fully drawn into `bg`.
        p.end();
        save(out, "HUD/Minimap.dib", bg);
        QImage left = canvas(6, 128), corner = canvas(6, 6), bottom = canvas(128, 6);
        // Each piece gets a 1-pixel black edge, a 1-pixel light ring and a grey centre. The
        // painter is created per image, so each is ended before the next.
        for (QImage* img : {&left, &corner, &bottom}) {
            QPainter q(img);
            q.fillRect(img->rect().adjusted(1, 1, -1, -1), QColor(200, 200, 200));
            q.fillRect(img->rect().adjusted(2, 2, -2, -2), QColor(110, 110, 110));
        }
        save(out, "HUD/up_down_border.dib", left);
        save(out, "HUD/corner_border.dib", corner);
        save(out, "HUD/left_right_border.dib", bottom);
    }
}

// ---- textures ----

void textures(const OutputFolder& out) {
    {   // the nitro bar: shown from its left edge as far as the rider's nitro reaches
        QImage img = canvas(256, 24);
        QPainter p(&img);
        QLinearGradient g(0, 0, 256, 0);
        g.setColorAt(0, QColor(20, 60, 255));
        g.setColorAt(0.6, QColor(0, 200, 255));
        g.setColorAt(1, QColor(230, 255, 255));
        // Fills rows 2 to 21 and leaves a black row pair above and below the bar.
        p.fillRect(0, 2, 256, 20, g);
        QLinearGradient shine(0, 0, 0, 24);
        // A translucent white highlight fades out halfway down and is painted over the colour
        // gradient to give the bar a shine.
        shine.setColorAt(0, QColor(255, 255, 255, 140));
        shine.setColorAt(0.5, QColor(255, 255, 255, 0));
        p.fillRect(0, 2, 256, 20, shine);
        p.setPen(QColor(0, 0, 0));
        // Black dividers every 16 pixels cut the bar into 16 segments.
        for (int x = 16; x < 256; x += 16) p.drawLine(x, 2, x, 21);
        save(out, "textures/nitrobar2.bmp", img);
    }
    {   // loading screen: a neon grid running to the horizon under the title
        QImage img = canvas(640, 480);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const double horizon = 250;
        for (int i = 0; i <= 24; ++i) {
            // Line i sits at horizon + 230/1.22^i and dims by 1/sqrt of the same factor. At i=0
            // the line is at y=480 at full brightness. By i=24 the factor is about 118, so the
            // line lies about 2 pixels below the horizon at about 23 of 255. The lines crowd
            // together and fade toward the horizon.
            const double z = std::pow(1.22, i);
            const double y = horizon + 230 / z;
            const int a = static_cast<int>(255 / std::sqrt(z));
            p.setPen(QPen(QColor(0, a, a), 1));
            p.drawLine(QPointF(0, y), QPointF(640, y));
        }
        for (int i = -16; i <= 16; ++i) {
            p.setPen(QPen(QColor(0, 170, 190), 1));
            // The rays are 8 pixels apart at the horizon and 120 apart at the bottom, so they fan
            // out like perspective. The outer rays leave the frame before reaching y=480.
            p.drawLine(QPointF(320 + i * 8, horizon), QPointF(320 + i * 120, 480));
        }
        // The painter is ended before `glowText` reads and writes `img` directly.
        p.end();
        glowText(img, QRect(0, 60, 640, 140), "KELVO", 120, QColor(120, 240, 255), 8, 1.6);
        glowText(img, QRect(0, 400, 640, 50), "LOADING ARENA", 26, QColor(255, 170, 40), 4, 1.0);
        save(out, "textures/loading.dib", img);
    }
    {   // splash logo
        QImage img = canvas(512, 192);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Two streaks under the title: an orange one brightening to the right and a cyan one
        // brightening to the left.
        QLinearGradient trail(0, 0, 512, 0);
        trail.setColorAt(0, QColor(0, 0, 0));
        trail.setColorAt(1, QColor(255, 140, 0));
        p.fillRect(QRectF(0, 150, 512, 5), trail);
        QLinearGradient trail2(512, 0, 0, 0);
        trail2.setColorAt(0, QColor(0, 0, 0));
        trail2.setColorAt(1, QColor(0, 220, 255));
        p.fillRect(QRectF(0, 162, 512, 5), trail2);
        p.end();
        glowText(img, QRect(0, 10, 512, 140), "KELVO", 116, QColor(150, 245, 255), 7, 1.8);
        save(out, "textures/LOGO/logo.bmp", img);
    }
}

// ---- explosions ----

struct Blast {
    // Number of frames written, numbered from 1.
    int frames;
    // Colour stops of each fireball blob from centre to edge.
    QColor hot, mid, cool;
    // Whether an expanding outline ring is drawn.
    bool ring;
    // Number of spark streaks.
    int sparks;
    double size;  // share of the frame the fireball fills at its largest
};

void explosion(const OutputFolder& out, int number, const Blast& b) {
    // Frames are 96x96. The generator is seeded with 1000 plus the explosion number, and the lobes
    // and sparks are drawn once before the frame loop. Every frame of one explosion therefore
    // shares the same layout and only scales and fades it.
    constexpr int S = 96;
    Noise n(1000u + static_cast<uint32_t>(number));
    struct Lobe { double angle, dist, radius; };
    std::vector<Lobe> lobes;
    // Nine lobes, each at a random angle. Assuming `unit()` gives 0 to 1, each sits 0.3 to 0.8 of
    // the fireball radius from the centre and measures 0.35 to 0.65 of it.
    for (int i = 0; i < 9; ++i) lobes.push_back({n.unit() * 2 * kPi, 0.3 + 0.5 * n.unit(), 0.35 + 0.3 * n.unit()});
    struct Spark { double angle, speed, len; };
    std::vector<Spark> sparks;
    // Sparks move at 0.5 to 1 of the half-frame width and have a base length of 3 to 9 pixels, on
    // the same 0-to-1 reading of `unit()`.
    for (int i = 0; i < b.sparks; ++i) sparks.push_back({n.unit() * 2 * kPi, 0.5 + 0.5 * n.unit(), 3 + 6 * n.unit()});

    for (int f = 1; f <= b.frames; ++f) {
        // `t` runs from 0 at frame 1 to exactly 1 at the last frame. The division by frames-1
        // requires at least two frames.
        const double t = static_cast<double>(f - 1) / (b.frames - 1);
        // Growth eases out and fading eases in. At t=0.5, grow is 1-0.125 = 0.875 while fade is
        // 0.5^1.4, about 0.38, so the fireball is nearly full size well before it dims.
        const double grow = 1 - std::pow(1 - t, 3);
        const double fade = std::pow(1 - t, 1.4);
        QImage img = canvas(S, S);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Additive composition lets overlapping lobes sum their light, matching how the sprites
        // are blended in the game.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        const QPointF c(S / 2.0, S / 2.0);
        // The radius grows from 20% to 100% of its largest size. For explosion 1 (size 0.42), the
        // largest is 96*0.42, about 40 pixels, and the first frame uses about 8.
        const double R = S * b.size * (0.2 + 0.8 * grow);
        // A blob is a radial gradient from hot through mid to cool and then black at its edge, so
        // it has no hard rim. All stops are scaled by `heat`, and the cool stop by a further 0.6.
        auto blob = [&](QPointF at, double r, double heat) {
            QRadialGradient g(at, r);
            // Builds an opaque colour whose RGB is multiplied by `k` and truncated.
            auto scale = [&](QColor col, double k) {
                return QColor(static_cast<int>(col.red() * k), static_cast<int>(col.green() * k), static_cast<int>(col.blue() * k));
            };
            g.setColorAt(0, scale(b.hot, heat));
            g.setColorAt(0.35, scale(b.mid, heat));
            g.setColorAt(0.75, scale(b.cool, heat * 0.6));
            g.setColorAt(1, Qt::black);
            p.setBrush(g);
            p.setPen(Qt::NoPen);
            p.drawEllipse(at, r, r);
        };
        // The core is drawn at full fade and the lobes at 0.8 of it, so the centre stays
        // brightest.
        blob(c, R, fade);
        for (const Lobe& l : lobes) {
            const QPointF at = c + QPointF(std::cos(l.angle), std::sin(l.angle)) * (l.dist * R);
            blob(at, l.radius * R, fade * 0.8);
        }
        if (b.ring) {
            // The ring grows to 0.48 of the frame width whatever the blast size, and it is drawn
            // as an ellipse 10% shorter than it is wide.
            const double rr = S * 0.48 * grow;
            QColor rc = b.mid;
            rc.setAlpha(255);
            const double k = fade;
            p.setPen(QPen(QColor(static_cast<int>(rc.red() * k), static_cast<int>(rc.green() * k), static_cast<int>(rc.blue() * k)), 2.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, rr, rr * 0.9);
        }
        for (const Spark& s : sparks) {
            // The spark head travels outward with `grow`. The tail length s.len*(1+2(1-t)) starts
            // at three times the base length and shrinks to one. Brightness 1-1.2t reaches zero at
            // t of about 0.83, so sparks are black, and therefore invisible, in the last sixth of
            // the frames. The tail end is clamped at the centre.
            const double d = S * 0.5 * s.speed * grow;
            const QPointF dir(std::cos(s.angle), std::sin(s.angle));
            const double k = std::max(0.0, 1 - t * 1.2);
            p.setPen(QPen(QColor(static_cast<int>(b.hot.red() * k), static_cast<int>(b.hot.green() * k), static_cast<int>(b.hot.blue() * k)), 1.5));
            p.drawLine(c + dir * d, c + dir * std::max(0.0, d - s.len * (1 + 2 * (1 - t))));
        }
        p.end();
        // For example, explosion 2, frame 7 is written as "textures/expr2_ 7.dib".
        save(out, "textures/expr" + std::to_string(number) + "_ " + std::to_string(f) + ".dib", img);
    }
}

void explosions(const OutputFolder& out) {
    // Fields in `Blast` order: frames, hot, mid, cool colours, ring, spark count and size.
    explosion(out, 1, {30, QColor(255, 250, 220), QColor(255, 150, 30), QColor(200, 40, 0), false, 24, 0.42});
    explosion(out, 2, {30, QColor(230, 250, 255), QColor(60, 160, 255), QColor(20, 30, 200), true, 20, 0.38});
    explosion(out, 3, {50, QColor(255, 255, 230), QColor(255, 120, 20), QColor(170, 20, 0), true, 36, 0.46});
    explosion(out, 4, {33, QColor(240, 255, 220), QColor(120, 255, 60), QColor(20, 140, 0), false, 28, 0.40});
    explosion(out, 5, {23, QColor(255, 255, 255), QColor(255, 230, 160), QColor(160, 120, 60), true, 16, 0.34});
    explosion(out, 6, {44, QColor(255, 230, 255), QColor(220, 80, 255), QColor(90, 0, 160), true, 40, 0.44});
}

// ---- power-ups ----

enum class Glyph { SpeedUp, SpeedDown, NitroGain, NitroLoss, Random, Flag, ScoreGain, ScoreLoss, NitroOn, NitroOff };

// Draws into a 64x64 cell with a thick round-capped pen. `phase` runs from 0 to 1 over the loop
// and drives the sine-based wobbles, so frame 0 and the frame after the last match.
void drawGlyph(QPainter& p, Glyph g, QColor col, double phase) {
    p.setPen(QPen(col, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    auto chevrons = [&](bool up) {
        // Two stacked chevrons bob up to 4 pixels with the phase. Up chevrons start at y 38 and 24
        // with their points 10 above. Down chevrons start at 22 and 36 with their points 10 below.
        // The shift moves them in opposite directions.
        const double shift = 4 * std::sin(phase * 2 * kPi) * (up ? -1 : 1);
        for (int k = 0; k < 2; ++k) {
            const double y = (up ? 38 : 22) + (up ? -14 : 14) * k + shift;
            QPolygonF v;
            v << QPointF(18, y) << QPointF(32, y + (up ? -10 : 10)) << QPointF(46, y);
            p.drawPolyline(v);
        }
    };
    auto flame = [&](double flicker) {
        QPainterPath f;
        // A closed teardrop from a tip at the top down to y=50. The flicker moves only the tip, by
        // up to 3 pixels.
        f.moveTo(32, 12 + flicker);
        f.cubicTo(44, 26, 46, 40, 32, 50);
        f.cubicTo(18, 40, 22, 28, 32, 12 + flicker);
        p.drawPath(f);
    };
    auto sign = [&](bool plus) {
        // A minus bar in the top-right corner, with a vertical bar added for plus.
        p.drawLine(QPointF(42, 14), QPointF(54, 14));
        if (plus) p.drawLine(QPointF(48, 8), QPointF(48, 20));
    };
    auto text = [&](const QString& s, int px) {
        p.setFont(gameFont(px));
        // The text is centred in the whole 64x64 cell.
        p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, s);
    };
    const double flicker = 3 * std::sin(phase * 2 * kPi);
    switch (g) {
    case Glyph::SpeedUp: chevrons(true); break;
    case Glyph::SpeedDown: chevrons(false); break;
    case Glyph::NitroGain: flame(flicker); sign(true); break;
    case Glyph::NitroLoss: flame(flicker); sign(false); break;
    case Glyph::Random: text("?", 44); break;
    case Glyph::Flag: {
        p.drawLine(QPointF(18, 10), QPointF(18, 56));
        QPainterPath cloth;
        // The cloth's edges wave by up to 4 pixels in opposite directions at the control points.
        // It is filled with the colour darkened by a factor of 1.6 and outlined in full colour.
        const double w = 4 * std::sin(phase * 2 * kPi);
        cloth.moveTo(18, 12);
        cloth.cubicTo(28, 8 + w, 38, 18 - w, 50, 14 + w);
        cloth.lineTo(50, 34 + w);
        cloth.cubicTo(38, 38 - w, 28, 28 + w, 18, 32);
        cloth.closeSubpath();
        p.setBrush(col.darker(160));
        p.drawPath(cloth);
        break;
    }
    case Glyph::ScoreGain: text("$", 40); sign(true); break;
    case Glyph::ScoreLoss: text("$", 40); sign(false); break;
    case Glyph::NitroOn: text("N", 40); break;
    case Glyph::NitroOff:
        text("N", 40);
        p.drawLine(QPointF(14, 50), QPointF(50, 14));
        break;
    }
}

// The pickup's look of each power-up, by its block kind.
struct PickupArt { int16_t kind; Glyph glyph; QColor colour; };

// A linear search of a table built on the first call. A kind missing from the table throws an
// exception naming it, so every entry in `match::kPowerUps` needs a row here.
const PickupArt& pickupArt(int16_t kind) {
    using namespace match::CellKind;
    static const PickupArt arts[] = {
        {SpeedUp, Glyph::SpeedUp, QColor(60, 255, 90)},    {SpeedDown, Glyph::SpeedDown, QColor(255, 70, 50)},
        {NitroGain, Glyph::NitroGain, QColor(60, 200, 255)}, {NitroLoss, Glyph::NitroLoss, QColor(255, 140, 40)},
        {Random, Glyph::Random, QColor(255, 60, 255)},      {Flag, Glyph::Flag, QColor(255, 240, 120)},
        {ScoreGain, Glyph::ScoreGain, QColor(255, 215, 40)}, {ScoreLoss, Glyph::ScoreLoss, QColor(220, 40, 40)},
        {NitroOn, Glyph::NitroOn, QColor(80, 140, 255)},     {NitroOff, Glyph::NitroOff, QColor(150, 150, 170)},
    };
    for (const PickupArt& art : arts)
        if (art.kind == kind) return art;
    throw std::runtime_error("no pickup art for power-up kind " + std::to_string(kind));
}

void powerUps(const OutputFolder& out) {
    // Animates each power-up defined by the match, using that entry's frame count and writing
    // files named by its `anchor()`.
    for (const match::PowerUp& block : match::kPowerUps) {
        const PickupArt& k = pickupArt(block.kind);
        for (int f = 1; f <= block.frames; ++f) {
            // The phase divides by `frames`, not frames-1, so the last frame stops one step short
            // of 1 and the loop wraps smoothly back to frame 1. With 20 frames the phase runs 0 to
            // 0.95.
            const double phase = static_cast<double>(f - 1) / block.frames;
            // The pulse is 1.0 at the first frame and falls to 0.5 at mid-loop. It dims the
            // rounded frame, at 0.7 of the colour, and scales the halo gain.
            const double pulse = 0.75 + 0.25 * std::cos(phase * 2 * kPi);
            QImage layer = canvas(64, 64);
            {
                QPainter p(&layer);
                p.setRenderHint(QPainter::Antialiasing);
                QColor frame = k.colour;
                frame.setRgb(static_cast<int>(frame.red() * pulse * 0.7), static_cast<int>(frame.green() * pulse * 0.7),
                             static_cast<int>(frame.blue() * pulse * 0.7));
                p.setPen(QPen(frame, 2));
                p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
                drawGlyph(p, k.glyph, k.colour, phase);
            }
            QImage img = canvas(64, 64);
            // The glow layer is added first and the sharp layer on top, with each channel capped
            // at 255.
            addLight(img, blurred(layer, 3), 1.3 * pulse);
            addLight(img, layer);
            save(out, "textures/PU" + std::to_string(block.anchor()) + "_ " + std::to_string(f) + ".dib", img);
        }
    }
}

// ---- menu ----

// A word that breathes and has a band of light sweep across it, one pass per loop.
void menuWord(const OutputFolder& out, const std::string& file, int frames, const QString& word, QColor colour) {
    constexpr int W = 128, H = 64;
    // The text size is fitted once for all frames, so the word stays the same size while it
    // animates.
    const int px = fitText(word, W - 10, H - 8, 34);
    for (int f = 1; f <= frames; ++f) {
        const double phase = static_cast<double>(f - 1) / frames;
        // Brightness swings between 0.6 and 1.0 of the colour over the loop.
        const double breathe = 0.8 + 0.2 * std::cos(phase * 2 * kPi);
        QImage img = canvas(W, H);
        QColor c(static_cast<int>(colour.red() * breathe), static_cast<int>(colour.green() * breathe),
                 static_cast<int>(colour.blue() * breathe));
        // The sweep is a white band in the text's own brush, so it lights the letters only.
        const double sweep = -30 + (W + 60) * phase;
        QLinearGradient band(sweep - 18, 0, sweep + 18, 0);
        band.setColorAt(0, c);
        band.setColorAt(0.5, QColor(255, 255, 255));
        band.setColorAt(1, c);
        glowText(img, QRect(0, 0, W, H), word, px, QBrush(band), 3, 1.1 * breathe);
        QPainter p(&img);
        p.setPen(QColor(static_cast<int>(colour.red() * 0.5), static_cast<int>(colour.green() * 0.5),
                        static_cast<int>(colour.blue() * 0.5)));
        // The underline length is (W-20) times a sine from 0 to 1, centred 4 pixels from the
        // bottom. It is 54 at the start, 108 at a quarter of the loop and 0 at three quarters.
        const int len = static_cast<int>((W - 20) * (0.5 + 0.5 * std::sin(phase * 2 * kPi)));
        p.drawLine((W - len) / 2, H - 4, (W + len) / 2, H - 4);
        // The painter is ended before the image is encoded.
        p.end();
        save(out, "textures/menu/" + file + "_ " + std::to_string(f) + ".dib", img);
    }
}

// Writes a single unanimated frame. `file` carries its own extension, and the default box is
// 128x64.
void menuStill(const OutputFolder& out, const std::string& file, const QString& text, QColor colour, int w = 128, int h = 64) {
    QImage img = canvas(w, h);
    glowText(img, QRect(0, 0, w, h), text, fitText(text, w - 10, h - 8, 34), colour, 3, 1.2);
    save(out, "textures/menu/" + file, img);
}

void menuPictures(const OutputFolder& out) {
    const QColor cyan(110, 235, 255), green(110, 255, 130), amber(255, 200, 80), red(255, 110, 90), white(235, 240, 255);
    struct Item { const char* file; int frames; const char* word; QColor colour; };
    // Each entry gives the file stem, its frame count, the word drawn (a newline splits it into
    // two lines) and its colour.
    const std::vector<Item> items = {
        {"play", 29, "PLAY", green},          {"options", 19, "OPTIONS", amber},  {"exit", 9, "EXIT", red},
        {"keyboard", 27, "KEYS", cyan},       {"sound", 18, "SOUND", green},       {"video", 29, "VIDEO", amber},
        {"back", 33, "BACK", white},          {"instructions", 11, "HOW TO\nPLAY", green},
        {"credits", 23, "CREDITS", amber},    {"yes", 9, "YES", green},            {"no", 9, "NO", red},
        {"player", 26, "PLAYERS", cyan},      {"garage", 35, "GARAGE", amber},     {"shop", 19, "SHOP", green},
        {"grid", 30, "MATCH", cyan},          {"stats", 35, "STATS", white},       {"play_kelvo", 30, "RIDE!", green},
    };
    for (const Item& i : items) menuWord(out, i.file, i.frames, i.word, i.colour);
    menuStill(out, "help.dib", "HELP", red);
    menuStill(out, "about.dib", "ABOUT", red);
    menuStill(out, "miniLogo.dib", "KELVO", cyan);
    // A larger 160x80 box so both lines of the question can be drawn at a readable size.
    menuStill(out, "exitQ.dib", "LEAVE\nKELVO?", white, 160, 80);
    menuStill(out, "DeathMatch.dib", "DEATH\nMATCH", red);
    menuStill(out, "TeamDeathMatch.dib", "TEAM\nDEATHMATCH", amber);
    menuStill(out, "CaptureTheFlag.dib", "CAPTURE\nTHE FLAG", green);
    menuStill(out, "Mutant.dib", "MUTANT", QColor(220, 110, 255));
}

}  // namespace

// Each group writes its own files and shares nothing but the output folder. An exception from any
// write or lookup stops the groups that follow.
void makePictures(const OutputFolder& out) {
    hud(out);
    textures(out);
    explosions(out);
    powerUps(out);
    menuPictures(out);
}

}  // namespace kelvo::content
