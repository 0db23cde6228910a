/*
 * Draws onto a picture's RGB32 image pixel by pixel, so that every DrawMode and raster operation
 * can be applied to each pixel. The picture's own methods take scale units, convert them with
 * toPixels and hand the result to the device operations. Those build a Pen over the image's
 * Pixels. Outlines go through one-pixel stepped lines or a coverage mask for wide pens, and fills
 * go as spans to BrushSink. Block copies clip the rectangle first and then combine it row by row.
 * The font is built lazily and rebuilt when a font attribute or the registration generation
 * changes, and currentX/currentY (scale units) are kept apart from penPosition_ (pixels).
 */
#include "platform/draw/Picture.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/draw/QtColor.h"
#include "platform/Error.h"
#include "platform/draw/Fonts.h"

namespace kelvo::platform {
namespace {

// Endpoints are clamped to ±2^26, so differences stay under 2^27 and the stepping products such as
// 2 * lo * dm stay under 2^55, well inside int64_t.
constexpr int kCoordLimit = 1 << 26;

// Declared [[noreturn]], so a setter that calls it never goes on to store the rejected value.
[[noreturn]] void invalidProperty() { raise(380, "Picture", "Invalid property value"); }

QPoint clampPoint(QPoint p) {
    return {std::clamp(p.x(), -kCoordLimit, kCoordLimit), std::clamp(p.y(), -kCoordLimit, kCoordLimit)};
}

// A binary raster operation: bit (2 * pen + dest) of (mode - 1) gives each result bit.
// Bitwise operations commute with the channel order, so they run on QRgb values as they are.
QRgb combinePen(int mode, QRgb pen, QRgb dst) {
    // Worked case: vbCopyPen (13) gives code 12, bits 2 and 3, so the result is pen & ~dst | pen &
    // dst = pen. vbXorPen (7) gives code 6, bits 1 and 2, which is pen XOR dst. Alpha is forced to
    // 0xFF afterwards.
    const int code = mode - 1;
    uint32_t r = 0;
    if (code & 1) r |= ~pen & ~dst;
    if (code & 2) r |= ~pen & dst;
    if (code & 4) r |= pen & ~dst;
    if (code & 8) r |= pen & dst;
    return r | 0xFF000000u;
}

// A ternary raster operation: bit (4 * pattern + 2 * source + dest) of the code.
QRgb combineBlit(uint8_t code, QRgb pat, QRgb src, QRgb dst) {
    uint32_t r = 0;
    // Each set bit i adds the pixels whose pattern, source and destination bits match i's three
    // bits, so the code is a truth table applied to all 32 bits at once.
    for (int i = 0; i < 8; ++i) {
        if (!(code >> i & 1)) continue;
        r |= (i & 4 ? pat : ~pat) & (i & 2 ? src : ~src) & (i & 1 ? dst : ~dst);
    }
    return r | 0xFF000000u;
}

// Writable pixels of an RGB32 image.
struct Pixels {
    // A null image gives null bits, and callers test bits before drawing. row() and inside()
    // assume a non-null image.
    explicit Pixels(QImage& image)
        : bits(image.isNull() ? nullptr : image.bits()), stride(image.bytesPerLine()), w(image.width()), h(image.height()) {}
    // There is no bounds check here; callers must pass a row inside [0, h).
    QRgb* row(int y) const { return reinterpret_cast<QRgb*>(bits + y * stride); }
    // The unsigned casts turn negative coordinates into huge values, so one comparison per axis
    // rejects both sides.
    bool inside(int x, int y) const { return static_cast<unsigned>(x) < static_cast<unsigned>(w) && static_cast<unsigned>(y) < static_cast<unsigned>(h); }
    uchar* bits;
    qsizetype stride;
    int w, h;
};

// One colour put down through the DrawMode.
struct Pen {
    Pixels px;
    QRgb color;
    int mode;
    // plot is the checked single-pixel path, used by pset, by wide lines and by the wide-pen dot.
    void plot(int x, int y) const {
        if (!px.inside(x, y)) return;
        QRgb& d = px.row(y)[x];
        // The copy pen skips combinePen, which would return the same colour with more work.
        d = mode == vbCopyPen ? color : combinePen(mode, color, d);
    }
};

// Each hatch repeats every 8 pixels in picture coordinates, so adjacent fills line up. Unknown
// styles count every pixel as set.
bool hatched(int style, int x, int y) {
    switch (style) {
    case vbHorizontalLine: return (y & 7) == 4;
    case vbVerticalLine: return (x & 7) == 4;
    case vbUpwardDiagonal: return ((x + y) & 7) == 7;
    case vbDownwardDiagonal: return ((x - y) & 7) == 0;
    case vbCross: return (y & 7) == 4 || (x & 7) == 4;
    case vbDiagonalCross: return ((x + y) & 7) == 7 || ((x - y) & 7) == 0;
    default: return true;
    }
}

// Fills spans with the brush: solid or hatched, through the DrawMode.
class BrushSink final : public SpanSink {
public:
    // BrushSink keeps a reference to the Pen, so the Pen must outlive the sink, as it does in
    // fillPolygon and fillRect. Spans are written without bounds checks, so they must lie inside
    // the picture.
    BrushSink(const Pen& pen, int style) : pen_(pen), style_(style) {}
    void span(int y, int x0, int x1) override {
        QRgb* row = pen_.px.row(y);
        if (style_ == vbFSSolid) {
            if (pen_.mode == vbCopyPen) std::fill(row + x0, row + x1, pen_.color);
            else for (int x = x0; x < x1; ++x) row[x] = combinePen(pen_.mode, pen_.color, row[x]);
            return;
        }
        // Hatched styles leave unmarked pixels untouched, so the old contents show through between
        // the lines.
        for (int x = x0; x < x1; ++x)
            if (hatched(style_, x, y)) row[x] = pen_.mode == vbCopyPen ? pen_.color : combinePen(pen_.mode, pen_.color, row[x]);
    }

private:
    const Pen& pen_;
    int style_;
};

// On/off pattern of the styled thin pens over a 24-pixel period (bit i: pixel i is drawn).
uint32_t styleMask(int style) {
    // vbSolid, vbInsideSolid and any other value get the full mask. thinLine recognises that mask
    // as solid and skips the per-pixel pattern test.
    switch (style) {
    case vbDash: return 0x03FFFF;                   // 18 on, 6 off
    case vbDot: return 0x1C71C7;                    // 3 on, 3 off
    case vbDashDot: return 0x0381FF;                // 9 on, 6 off, 3 on, 6 off
    case vbDashDotDot: return 0x1C71FF;             // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
    default: return 0xFFFFFF;
    }
}

// A one-pixel line from a to b without b, stepping along the longer axis. Only the steps whose
// long-axis coordinate lies on the picture are walked, so far-off lines cost nothing.
// `pos` carries the style pattern from one segment to the next. Instantiated for the common
// solid copy pen so that its inner loop is a bounds check and a store.
template <bool Solid, bool Copy>
void thinLineWith(const Pen& pen, QPoint a, QPoint b, uint32_t mask, int64_t pos) {
    // For a segment whose start lies off the picture, only the part of the long axis that lies on
    // the picture is stepped.
    const int64_t dx = b.x() - a.x(), dy = b.y() - a.y();
    const int64_t n = std::max(std::abs(dx), std::abs(dy));
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int64_t a0 = xMajor ? a.x() : a.y();
    const int64_t s = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int64_t dm = std::abs(xMajor ? dy : dx);
    const int64_t sm = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const int64_t size = xMajor ? pen.px.w : pen.px.h;
    // lo and hi bound the steps whose long-axis coordinate is on the picture. Example: s = 1, a0 =
    // -5, size 100, n = 20 gives lo = 5 and hi = min(19, 104) = 19. Step n, the end point, is
    // never walked.
    const int64_t lo = s > 0 ? std::max<int64_t>(0, -a0) : std::max<int64_t>(0, a0 - (size - 1));
    const int64_t hi = s > 0 ? std::min(n - 1, size - 1 - a0) : std::min(n - 1, a0);
    if (lo > hi) return;
    // The short-axis offset of step i is i * dm / n rounded, kept as a quotient and remainder.
    const int64_t twoN = 2 * n, twoDm = 2 * dm;
    // Example: dm = 10, n = 20, lo = 5 gives num = 220, off = 220 / 40 = 5 and err = 20. Each
    // later step adds 20 to err and moves one pixel on the short axis when err reaches 40.
    const int64_t num = 2 * lo * dm + n;
    const int64_t off = lo == 0 ? 0 : num / twoN;  // most lines start on the picture: no division
    int64_t err = num - off * twoN;
    int64_t x = xMajor ? a.x() + s * lo : a.x() + sm * off;
    int64_t y = xMajor ? a.y() + sm * off : a.y() + s * lo;
    const int64_t majorX = xMajor ? s : 0, majorY = xMajor ? 0 : s;
    const int64_t minorX = xMajor ? 0 : sm, minorY = xMajor ? sm : 0;
    const auto w = static_cast<uint64_t>(pen.px.w), h = static_cast<uint64_t>(pen.px.h);
    for (int64_t i = lo; i <= hi; ++i) {
        // The short-axis coordinate can still leave the picture, so both axes are checked. (pos +
        // i) % 24 picks the pattern bit, continuing from where the previous segment stopped.
        if ((Solid || (mask >> ((pos + i) % 24) & 1)) && static_cast<uint64_t>(x) < w && static_cast<uint64_t>(y) < h) {
            QRgb& d = pen.px.row(static_cast<int>(y))[x];
            d = Copy ? pen.color : combinePen(pen.mode, pen.color, d);
        }
        x += majorX;
        y += majorY;
        err += twoDm;
        if (err >= twoN) {
            err -= twoN;
            x += minorX;
            y += minorY;
        }
    }
}

// The same for the usual case, a solid copy pen and a segment wholly on the picture: a pointer
// walks the pixels, with no checks on the way.
void thinLineInside(const Pen& pen, QPoint a, QPoint b) {
    // The caller has checked that both ends lie on the picture, and every step lies between them,
    // so int arithmetic suffices and the pointer never leaves the image.
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    const int adx = std::abs(dx), ady = std::abs(dy);
    const int n = std::max(adx, ady), dm = std::min(adx, ady);
    const qsizetype stride = pen.px.stride / static_cast<qsizetype>(sizeof(QRgb));
    const qsizetype stepX = dx > 0 ? 1 : -1, stepY = dy >= 0 ? stride : -stride;
    // The major step is one pixel along x or one row along y, chosen by the longer axis. The same
    // rule picks the minor step on the other axis.
    const qsizetype major = adx >= ady ? stepX : (dy > 0 ? stride : -stride);
    const qsizetype minor = adx >= ady ? stepY : (dx >= 0 ? 1 : -1);
    QRgb* p = pen.px.row(a.y()) + a.x();
    const QRgb color = pen.color;
    int err = n;  // as thinLineWith: offset of step i is (2 i dm + n) / 2n
    for (int i = 0; i < n; ++i) {
        *p = color;
        p += major;
        err += 2 * dm;
        if (err >= 2 * n) {
            err -= 2 * n;
            p += minor;
        }
    }
}

// pos is advanced by the segment length, so a dash pattern runs on across the joints of a polyline
// instead of restarting at each vertex.
void thinLine(const Pen& pen, QPoint a, QPoint b, uint32_t mask, int64_t& pos) {
    a = clampPoint(a);
    b = clampPoint(b);
    const int64_t n = std::max(std::abs(int64_t(b.x()) - a.x()), std::abs(int64_t(b.y()) - a.y()));
    // A zero-length segment draws nothing and leaves pos unchanged.
    if (n == 0) return;
    const bool solid = mask == 0xFFFFFF, copy = pen.mode == vbCopyPen;
    // The five branches pick a specialisation up front, so the per-pixel loop carries no mode or
    // style tests.
    if (solid && copy && pen.px.inside(a.x(), a.y()) && pen.px.inside(b.x(), b.y())) thinLineInside(pen, a, b);
    else if (solid && copy) thinLineWith<true, true>(pen, a, b, mask, pos);
    else if (solid) thinLineWith<true, false>(pen, a, b, mask, pos);
    else if (copy) thinLineWith<false, true>(pen, a, b, mask, pos);
    else thinLineWith<false, false>(pen, a, b, mask, pos);
    pos += n;
}

// Cuts the segment to the rectangle (Liang-Barsky); false when nothing is left.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& r) {
    // t0 and t1 are the parameter range still inside the rectangle. Each of the four edges can
    // only narrow it, and a segment parallel to an edge and outside it is rejected at once.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF start = a;
    // Both new ends are computed from the saved start, because a is overwritten first.
    a = start + t0 * QPointF(dx, dy);
    b = start + t1 * QPointF(dx, dy);
    return true;
}

// Lines wider than a pixel: round ends and joins, rendered into a coverage mask first so that
// the DrawMode applies once per pixel.
void wideLines(const Pen& pen, const QPoint* points, int count, bool closed, int width) {
    // The clip area reaches width + 2 pixels beyond the picture, so the round caps on cut ends
    // stay off the picture.
    const QRectF area(-width - 2.0, -width - 2.0, pen.px.w + 2.0 * width + 4, pen.px.h + 2.0 * width + 4);
    std::vector<QLineF> lines;
    QRectF bounds;
    const int segments = closed ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        QPointF a = points[i], b = points[(i + 1) % count];
        if (!clipSegment(a, b, area)) continue;
        lines.emplace_back(a, b);
        // bounds unites the clipped segments so the mask covers only the region the lines can
        // touch, padded by the pen width below.
        bounds |= QRectF(a, b).normalized();
    }
    if (lines.empty()) return;
    const QRect box = bounds.toAlignedRect().adjusted(-width, -width, width + 1, width + 1) & QRect(0, 0, pen.px.w, pen.px.h);
    if (box.isEmpty()) return;
    // An 8-bit coverage mask is used so that joins and overlaps, where QPainter paints a pixel
    // twice, still get the DrawMode once. For example, XOR does not cancel itself at the corners.
    QImage mask(box.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.translate(-box.topLeft());
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QLineF& l : lines) {
            // A zero-length segment goes to drawPoint instead of drawLine.
            if (l.p1() == l.p2()) p.drawPoint(l.p1());
            else p.drawLine(l);
        }
    }
    for (int y = 0; y < box.height(); ++y) {
        const uchar* m = mask.constScanLine(y);
        for (int x = 0; x < box.width(); ++x)
            if (m[x]) pen.plot(box.left() + x, box.top() + y);
    }
}

bool is32Bit(const QImage& image) {
    const auto f = image.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// An RGB32 image whose rows are not a multiple of 1 KiB apart: with such strides (1024 pixels
// wide, as the game's frames are) the pixels of a vertical edge all fall into the same cache
// sets and every one misses. A few padding bytes per row spread them out.
QImage makeImage(int width, int height) {
    // A non-positive size gives a null image. A failed allocation also gives a null image, and
    // drawing code checks for that.
    if (width <= 0 || height <= 0) return QImage();
    qsizetype stride = qsizetype(width) * 4;
    // The stride is a multiple of 1 KiB only when the width is a multiple of 256 pixels. Every
    // other width takes Qt's own allocation.
    if (stride % 1024 != 0) return QImage(width, height, QImage::Format_RGB32);
    stride += 64;
    void* data = std::malloc(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    if (!data) return QImage();
    // Qt calls the cleanup function when the last image sharing this buffer is gone, which frees
    // the malloc'd block.
    return QImage(static_cast<uchar*>(data), width, height, stride, QImage::Format_RGB32, [](void* p) { std::free(p); }, data);
}

QStringList linesOf(std::string_view text) {
    // The pattern is compiled once. "\r\n" is tried first so that it counts as one break. Empty
    // text still gives one empty line, so textHeight("") is one line high.
    static const QRegularExpression lineBreak("\r\n|\r|\n");
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(lineBreak);
}

}  // namespace

// The default members, including backColor_ white, are set before the body runs, so a new picture
// starts as BackColor.
Picture::Picture(int width, int height) : image_(makeImage(width, height)) { image_.fill(toQRgb(backColor_)); }

Picture::Picture(const QImage& image) { setImage(image); }

// CompositionMode_Source copies the converted pixels as they are instead of blending them over the
// fresh buffer's undefined contents.
void Picture::setImage(const QImage& image) {
    image_ = makeImage(image.width(), image.height());
    if (image_.isNull()) return;
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image.convertToFormat(QImage::Format_RGB32));
}

// The new image is filled with BackColor before the old one is drawn at the origin, so only the
// uncovered area shows BackColor. A zero size leaves a null image.
void Picture::resize(int width, int height) {
    QImage next = makeImage(width, height);
    next.fill(toQRgb(backColor_));
    if (!image_.isNull() && !next.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(next);
}

// Each setter checks against its enum range and throws through invalidProperty before any state
// changes.
void Picture::setDrawStyle(int style) {
    if (style < vbSolid || style > vbInsideSolid) invalidProperty();
    drawStyle_ = style;
}
void Picture::setFillStyle(int style) {
    if (style < vbFSSolid || style > vbDiagonalCross) invalidProperty();
    fillStyle_ = style;
}
void Picture::setDrawWidth(int width) {
    if (width < 1 || width > 32767) invalidProperty();
    drawWidth_ = width;
}
void Picture::setDrawMode(int mode) {
    if (mode < vbBlackness || mode > vbWhiteness) invalidProperty();
    drawMode_ = mode;
}
void Picture::setScaleMode(int mode) {
    if (mode != vbTwips && mode != vbPixels) invalidProperty();
    scaleMode_ = mode;
}
// Font setters drop the cached QFont, so the next font() call builds it again.
void Picture::setFontName(std::string name) {
    fontName_ = std::move(name);
    font_.reset();
}
void Picture::setFontSize(float points) {
    // The test is written negated so that NaN, which fails every comparison, is rejected too.
    if (!(points > 0 && points <= 2160)) invalidProperty();
    fontSize_ = points;
    font_.reset();
}
void Picture::setFontBold(bool bold) {
    fontBold_ = bold;
    font_.reset();
}
void Picture::setFontItalic(bool italic) {
    fontItalic_ = italic;
    font_.reset();
}

QFont Picture::font() const {
    // Both the local attributes (via reset) and a change in font registrations force a rebuild, so
    // a font registered after first use is picked up.
    if (!font_ || fontGeneration_ != fontRegistrationGeneration()) {
        QFont f(QString::fromStdString(fontFamilyFor(fontName_)));
        // Points become pixels at 96/72. The default 8.25 pt gives lround(11.0) = 11 px, and any
        // tiny size gives at least 1 px.
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize_ * 96.0f / 72.0f))));
        f.setBold(fontBold_);
        f.setItalic(fontItalic_);
        f.setStyleStrategy(QFont::NoAntialias);
        font_ = f;
        fontGeneration_ = fontRegistrationGeneration();
    }
    return *font_;
}

int Picture::toPixels(float units) const {
    // Example: 150 twips is 10 px. NaN and infinities become 0, and the clamp keeps the int
    // conversion defined. nearbyint follows the current rounding mode, which by default sends
    // halves to even, so 1.5 becomes 2 and 2.5 also becomes 2.
    float v = scaleMode_ == vbTwips ? units / kTwipsPerPixel : units;
    if (!std::isfinite(v)) v = 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -1.0e9f, 1.0e9f)));
}

DrawingAttributes Picture::attributes() const {
    return {foreColor_, fillColor_, backColor_, drawStyle_, fillStyle_, drawWidth_, drawMode_, polyFillMode_,
            fontTransparent_, fontName_, fontSize_, fontBold_, fontItalic_};
}

void Picture::setAttributes(const DrawingAttributes& a) {
    // Taken from a picture, so already valid: no checks, and no font rebuild when it is unchanged.
    foreColor_ = a.foreColor;
    fillColor_ = a.fillColor;
    backColor_ = a.backColor;
    drawStyle_ = a.drawStyle;
    fillStyle_ = a.fillStyle;
    drawWidth_ = a.drawWidth;
    drawMode_ = a.drawMode;
    polyFillMode_ = a.polyFillMode;
    fontTransparent_ = a.fontTransparent;
    // Only the four font fields decide whether the cached font is dropped, so restoring unchanged
    // attributes after a drawing routine keeps the cache.
    if (fontName_ != a.fontName || fontSize_ != a.fontSize || fontBold_ != a.fontBold || fontItalic_ != a.fontItalic) {
        fontName_ = a.fontName;
        fontSize_ = a.fontSize;
        fontBold_ = a.fontBold;
        fontItalic_ = a.fontItalic;
        font_.reset();
    }
}

// ---- device operations ----

namespace {

// outline is shared by penPolyline and polygon. drawStyle, drawWidth and drawMode come in as
// arguments, so the caller's current attributes apply.
void outline(const Pixels& px, const QPoint* points, int count, bool closed, QRgb color, int drawMode, int drawStyle,
             int drawWidth) {
    if (drawStyle == vbInvisible || count < 2) return;
    const Pen pen{px, color, drawMode};
    // A null image has no pixels to draw on, so the outline stops here.
    if (!pen.px.bits) return;
    if (drawWidth > 1) {
        wideLines(pen, points, count, closed, drawWidth);
        return;
    }
    const uint32_t mask = styleMask(drawStyle);
    // The pattern position starts at zero for each outline call, so separate outlines start their
    // dashes afresh.
    int64_t pos = 0;
    const int segments = closed ? count : count - 1;
    // For a closed outline the last segment wraps from the last point back to points[0].
    for (int i = 0; i < segments; ++i) thinLine(pen, points[i], points[i + 1 == count ? 0 : i + 1], mask, pos);
}

void fillPolygon(const Pixels& px, const QPoint* points, int count, QRgb color, int drawMode, int fillStyle,
                 FillRule rule) {
    const Pen pen{px, color, drawMode};
    if (!pen.px.bits) return;
    BrushSink sink(pen, fillStyle);
    // The picture's rectangle is passed as the clip, which keeps the spans BrushSink writes
    // unchecked inside the image.
    polygonRasterizer().rasterize(points, count, rule, QRect(0, 0, px.w, px.h), sink);
}

}  // namespace

// The early return repeats outline's own test so that the Pixels view is not built for invisible
// pens or too few points.
void Picture::penPolyline(const QPoint* points, int count, bool closed, QRgb color) {
    if (drawStyle_ == vbInvisible || count < 2) return;
    outline(Pixels(image_), points, count, closed, color, drawMode_, drawStyle_, drawWidth_);
}

void Picture::fillSpans(const QPoint* points, int count) {
    fillPolygon(Pixels(image_), points, count, toQRgb(fillColor_), drawMode_, fillStyle_, polyFillMode_);
}

// right and bottom are exclusive. They become QRect's inclusive corners and are intersected with
// the image, so the span loop below never leaves it.
void Picture::fillRect(int left, int top, int right, int bottom, QRgb color, int fillStyle) {
    if (right <= left || bottom <= top) return;
    const QRect r = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & image_.rect();
    if (r.isEmpty()) return;
    const Pen pen{Pixels(image_), color, drawMode_};
    BrushSink sink(pen, fillStyle);
    for (int y = r.top(); y <= r.bottom(); ++y) sink.span(y, r.left(), r.right() + 1);
}

// The result is true whenever there are at least 2 points, even when both fill and outline are
// switched off and nothing is drawn.
bool Picture::polygon(const QPoint* points, int count) {
    if (count < 2) return false;
    if (fillStyle_ == vbFSTransparent && drawStyle_ == vbInvisible) return true;
    // The picture's pixels looked up once for the fill and the outline: the engine draws
    // thousands of small polygons a frame.
    const Pixels px(image_);
    // The fill comes first so that the outline is drawn on top of it.
    if (fillStyle_ != vbFSTransparent)
        fillPolygon(px, points, count, toQRgb(fillColor_), drawMode_, fillStyle_, polyFillMode_);
    outline(px, points, count, true, toQRgb(foreColor_), drawMode_, drawStyle_, drawWidth_);
    return true;
}

bool Picture::rectangle(int left, int top, int right, int bottom) {
    // The corners are swapped into order first, so reversed coordinates give the same box.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (fillStyle_ != vbFSTransparent) fillRect(left, top, right, bottom, toQRgb(fillColor_), fillStyle_);
    if (right - left >= 1 && bottom - top >= 1) {
        // The outline runs through right - 1 and bottom - 1 so that it stays inside [left, right)
        // × [top, bottom). Example: (0, 0, 10, 5) gives corners (0,0), (9,0), (9,4), (0,4). Each
        // segment excludes its end, and the loop returns to its start, so each corner is drawn
        // once.
        const QPoint corners[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
        penPolyline(corners, 4, true, toQRgb(foreColor_));
    }
    return true;
}

void Picture::moveTo(int x, int y) { penPosition_ = {x, y}; }

// The end point is skipped by the line drawing but becomes the next start, so chained lineTo calls
// draw each joint once.
bool Picture::lineTo(int x, int y) {
    const QPoint ends[] = {penPosition_, {x, y}};
    penPolyline(ends, 2, false, toQRgb(foreColor_));
    penPosition_ = {x, y};
    return true;
}

bool Picture::textOut(int x, int y, std::string_view text) {
    // Both QFont and QPainter text need a running GUI application. Without one, or on a null
    // image, nothing is drawn and the result is false.
    if (!QGuiApplication::instance() || image_.isNull()) return false;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFont f = font();
    const QFontMetrics fm(f);
    QPainter p(&image_);
    p.setFont(f);
    // The opaque box is as wide as the string's advance and as tall as the font's line height,
    // starting at the same top-left corner as the text.
    if (!fontTransparent_) p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), toQColor(backColor_));
    p.setPen(toQColor(foreColor_));
    p.drawText(QPoint(x, y + fm.ascent()), s);  // Qt places text by its baseline
    return true;
}

bool Picture::drawTextWrapped(int left, int top, int right, int bottom, std::string_view text) {
    if (!QGuiApplication::instance() || image_.isNull()) return false;
    if (right <= left || bottom <= top) return true;
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // CRLF is folded to LF so that QPainter breaks the line once per pair.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QRect box(left, top, right - left, bottom - top);
    QPainter p(&image_);
    p.setClipRect(box);
    p.setFont(font());
    p.setPen(toQColor(foreColor_));
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, s);
    return true;
}

// The out-of-range marker is distinct from any value fromQRgb can return only if that function
// keeps the top byte clear. point() relies on it to report -1.
uint32_t Picture::pixel(int x, int y) const {
    if (!image_.rect().contains(x, y)) return 0xFFFFFFFFu;
    return fromQRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

// Writes outside the picture are ignored. The colour goes through toQRgb, which is not combined
// with the DrawMode.
void Picture::setPixel(int x, int y, uint32_t color) {
    if (!image_.rect().contains(x, y)) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = toQRgb(color);
}

bool Picture::bitBlt(int x, int y, int w, int h, const Picture& source, int sx, int sy, uint32_t rop) {
    return blit(x, y, w, h, source.image_, sx, sy, rop);
}

bool Picture::bitBlt(int x, int y, int w, int h, const QImage& source, int sx, int sy, uint32_t rop) {
    return blit(x, y, w, h, source, sx, sy, rop);
}

bool Picture::blit(int x, int y, int w, int h, const QImage& sourceIn, int sx, int sy, uint32_t rop) {
    // Bits 16 to 23 of the rop are the 8-bit ternary code used by combineBlit.
    const uint8_t code = static_cast<uint8_t>(rop >> 16);
    // This compares the half of the truth table where the source bit is 1 with the half where it
    // is 0. If the two halves are equal, the source is not read. SRCCOPY (0xCC): 0x33 differs from
    // 0x00, so the source is read. PATCOPY (0xF0): 0x30 equals 0x30, so it is not read.
    const bool usesSource = ((code & 0xCC) >> 2) != (code & 0x33);
    if (w <= 0 || h <= 0 || image_.isNull()) return true;

    // Clip against the target, then against the source when the operation reads it (in 64
    // bits: the callers' sizes are not checked).
    int64_t left = std::max<int64_t>(x, 0), right = std::min<int64_t>(int64_t(x) + w, image_.width());
    int64_t top = std::max<int64_t>(y, 0), bottom = std::min<int64_t>(int64_t(y) + h, image_.height());
    if (usesSource) {
        // The source clip works in target coordinates. Target column x + k reads source column sx
        // + k, so the source's extent shifts by x - sx.
        left = std::max(left, int64_t(x) - sx);
        right = std::min(right, int64_t(x) - sx + sourceIn.width());
        top = std::max(top, int64_t(y) - sy);
        bottom = std::min(bottom, int64_t(y) - sy + sourceIn.height());
    }
    if (left >= right || top >= bottom) return true;
    const QRect target(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left), static_cast<int>(bottom - top));
    // The source origin moves by as much as the target was cut. Example: x = -3, sx = 0 gives left
    // = 0 and sx = 3.
    sx = static_cast<int>(sx + (left - x));
    sy = static_cast<int>(sy + (top - y));

    QImage source;  // a private copy when the source is not 32-bit or overlaps the target
    if (usesSource) {
        // When the source is this picture's own buffer, the clipped part is copied first, because
        // the rows below are written top to bottom and would otherwise read pixels already
        // overwritten.
        if (!is32Bit(sourceIn)) source = sourceIn.copy(sx, sy, target.width(), target.height()).convertToFormat(QImage::Format_RGB32);
        else if (sourceIn.constBits() == image_.constBits()) source = sourceIn.copy(sx, sy, target.width(), target.height());
        // A private copy starts at the clipped origin, so its offsets become zero.
        if (!source.isNull()) sx = sy = 0;
        else source = sourceIn;
    }
    // Only RGB32 rows can be copied with memcpy. The ARGB formats get their alpha forced to 0xFF
    // per pixel instead.
    const bool opaqueSource = !usesSource || source.format() == QImage::Format_RGB32;
    const QRgb pattern = toQRgb(fillColor_);
    const Pixels px(image_);
    for (int row = 0; row < target.height(); ++row) {
        QRgb* d = px.row(target.y() + row) + target.x();
        const QRgb* s = usesSource ? reinterpret_cast<const QRgb*>(source.constScanLine(sy + row)) + sx : nullptr;
        const int n = target.width();
        // The common rops are matched on the whole value and get dedicated loops. All others go
        // through the general truth table.
        switch (rop) {
        case SRCCOPY:
            if (opaqueSource) std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(QRgb));
            else for (int i = 0; i < n; ++i) d[i] = s[i] | 0xFF000000u;
            break;
        case SRCPAINT: for (int i = 0; i < n; ++i) d[i] |= s[i] | 0xFF000000u; break;
        case SRCAND: for (int i = 0; i < n; ++i) d[i] &= s[i] | 0xFF000000u; break;
        // The mask keeps the target's 0xFF alpha, because only the colour bits are XORed.
        case SRCINVERT: for (int i = 0; i < n; ++i) d[i] ^= s[i] & 0x00FFFFFFu; break;
        default:
            // s is null for rops that do not read the source, and 0 takes its place in the table.
            for (int i = 0; i < n; ++i) d[i] = combineBlit(code, pattern, s ? s[i] : 0, d[i]);
            break;
        }
    }
    return true;
}

bool Picture::stretchBlt(int x, int y, int w, int h, const Picture& source, int sx, int sy, int sw, int sh, uint32_t rop) {
    return stretchBlt(x, y, w, h, source.image_, sx, sy, sw, sh, rop);
}

bool Picture::stretchBlt(int x, int y, int w, int h, const QImage& sourceIn, int sx, int sy, int sw, int sh, uint32_t rop) {
    if (w == 0 || h == 0 || sw == 0 || sh == 0 || image_.isNull()) return true;
    // A non-32-bit source, or one that shares this picture's buffer, is converted and then copied.
    // The copy makes it a separate buffer, so writes to the target cannot change what is read.
    const QImage source = is32Bit(sourceIn) && sourceIn.constBits() != image_.constBits()
                              ? sourceIn
                              : sourceIn.convertToFormat(QImage::Format_RGB32).copy();
    // Target and source positions of each column and row on both pictures; a negative extent
    // runs backwards. Only the picture's own columns are walked, whatever the extents.
    auto axis = [](int start, int extent, int sStart, int sExtent, int limit, int sLimit) {
        // Each entry pairs a target coordinate with the source coordinate it shows. The loop runs
        // over the picture's own range, so huge extents cost no more than the picture's size.
        std::vector<std::pair<int, int>> map;
        const int64_t n = std::abs(int64_t(extent)), sn = std::abs(int64_t(sExtent));
        for (int t = 0; t < limit; ++t) {
            // i is the offset inside the target extent. A negative extent covers start - 1 down to
            // start + extent, counted backwards.
            const int64_t i = extent > 0 ? int64_t(t) - start : int64_t(start) - 1 - t;
            if (i < 0 || i >= n) continue;
            // This takes the source pixel under the centre of target pixel i. Example: extent 4
            // and source extent 2 give k = 0, 0, 1, 1.
            const int64_t k = (2 * i + 1) * sn / (2 * n);
            const int64_t src = sExtent > 0 ? sStart + k : sStart - 1 - k;
            // Target pixels whose source falls outside the source image are left unchanged.
            if (src >= 0 && src < sLimit) map.emplace_back(t, static_cast<int>(src));
        }
        return map;
    };
    const auto cols = axis(x, w, sx, sw, image_.width(), source.width());
    const auto rows = axis(y, h, sy, sh, image_.height(), source.height());
    const uint8_t code = static_cast<uint8_t>(rop >> 16);
    const QRgb pattern = toQRgb(fillColor_);
    const Pixels px(image_);
    // The rows and columns are already clipped to both images, so the pointers are used without
    // checks.
    for (const auto& [ty, syy] : rows) {
        QRgb* d = px.row(ty);
        const QRgb* s = reinterpret_cast<const QRgb*>(source.constScanLine(syy));
        for (const auto& [tx, sxx] : cols)
            d[tx] = rop == SRCCOPY ? (s[sxx] | 0xFF000000u) : combineBlit(code, pattern, s[sxx], d[tx]);
    }
    return true;
}

// ---- the picture's methods ----

void Picture::cls() {
    // Only currentX and currentY return to the origin. penPosition_, the start used by lineTo, is
    // not reset.
    image_.fill(toQRgb(backColor_));
    currentX_ = currentY_ = 0;
}

// The current position is stored in scale units as given, not as the rounded pixel value.
void Picture::line(float x1, float y1, float x2, float y2, std::optional<uint32_t> color) {
    const QPoint ends[] = {{toPixels(x1), toPixels(y1)}, {toPixels(x2), toPixels(y2)}};
    penPolyline(ends, 2, false, toQRgb(color.value_or(foreColor_)));
    currentX_ = x2;
    currentY_ = y2;
}

// Both corners are included. Example in twips: box(0, 0, 30, 15) gives l = 0, r = 2, t = 0, b = 1,
// a fill of [0, 3) × [0, 2), and the outline corners (0,0), (2,0), (2,1), (0,1).
void Picture::box(float x1, float y1, float x2, float y2, std::optional<uint32_t> color, bool filled) {
    const int l = std::min(toPixels(x1), toPixels(x2)), r = std::max(toPixels(x1), toPixels(x2));
    const int t = std::min(toPixels(y1), toPixels(y2)), b = std::max(toPixels(y1), toPixels(y2));
    const QRgb pen = toQRgb(color.value_or(foreColor_));
    // With filled set, the box is filled solid in the outline colour, whatever FillStyle is.
    if (filled) fillRect(l, t, r + 1, b + 1, pen, vbFSSolid);
    else if (fillStyle_ != vbFSTransparent) fillRect(l, t, r + 1, b + 1, toQRgb(fillColor_), fillStyle_);
    const QPoint corners[] = {{l, t}, {r, t}, {r, b}, {l, b}};
    // A box of one pixel has no segment to draw, so a single point is set instead. The current
    // position set by pset is then replaced by (x2, y2).
    if (l == r && t == b) pset(x1, y1, color);
    else penPolyline(corners, 4, true, pen);
    currentX_ = x2;
    currentY_ = y2;
}

// The current position moves even when the image is null and nothing is drawn.
void Picture::pset(float x, float y, std::optional<uint32_t> color) {
    const Pen pen{Pixels(image_), toQRgb(color.value_or(foreColor_)), drawMode_};
    currentX_ = x;
    currentY_ = y;
    if (!pen.px.bits) return;
    const int cx = toPixels(x), cy = toPixels(y);
    if (drawWidth_ <= 1) {
        pen.plot(cx, cy);
        return;
    }
    // A wide pen sets a round dot of its width.
    const int r = drawWidth_ / 2;
    // The test 4(dx² + dy²) ≤ width² keeps the offsets within width / 2. Width 3 keeps the full
    // 3×3 square. Width 4 keeps (2, 0) but drops (2, 1).
    const int64_t r2 = int64_t(drawWidth_) * drawWidth_;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (4 * (int64_t(dx) * dx + int64_t(dy) * dy) <= r2) pen.plot(cx + dx, cy + dy);
}

// The out-of-range marker from pixel() becomes -1. Any other colour fits in 31 bits after
// fromQRgb.
int32_t Picture::point(float x, float y) const {
    const uint32_t c = pixel(toPixels(x), toPixels(y));
    return c == 0xFFFFFFFFu ? -1 : static_cast<int32_t>(c);
}

// The text starts at the current position, then X returns to 0 and Y moves down by the height of
// all its lines.
void Picture::print(std::string_view text) {
    textOut(toPixels(currentX_), toPixels(currentY_), text);
    currentY_ += textHeight(text);
    currentX_ = 0;
}

float Picture::textWidth(std::string_view text) const {
    if (!QGuiApplication::instance()) return 0;
    const QFontMetrics fm(font());
    int widest = 0;
    // Lines are split at CR, LF or CRLF, and the widest one sets the width. The width is converted
    // to scale units.
    for (const QString& l : linesOf(text)) widest = std::max(widest, fm.horizontalAdvance(l));
    return toScale(static_cast<float>(widest));
}

float Picture::textHeight(std::string_view text) const {
    if (!QGuiApplication::instance()) return 0;
    const QFontMetrics fm(font());
    // The height is the font's line height times the number of lines. Example: "a\r\nb" is two
    // lines, so in twips it is 2 × height × 15.
    return toScale(static_cast<float>(fm.height() * linesOf(text).size()));
}

}  // namespace kelvo::platform
