#pragma once
// The drawing surface the programs call a picture box: an RGB32 image with the forms runtime's
// drawing attributes and the graphics operations the programs use on it.
//
// Two kinds of operation, as in the runtime: device operations (polygon, rectangle, moveTo/
// lineTo, textOut, pixel, bitBlt, stretchBlt) take whole pixels; the picture's own methods
// (cls, line, box, pset, point, print, textWidth/Height, CurrentX/Y, ScaleWidth/Height) take
// units of its ScaleMode: pixels, or twips at 15 per pixel.
//
// Pens draw in ForeColor with DrawStyle, DrawWidth and DrawMode; brushes fill with FillColor
// and FillStyle; text is drawn in ForeColor. Colours are 0x00BBGGRR.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/draw/Rasterizer.h"

namespace kelvo::platform {

enum ScaleModeValue : int { vbTwips = 1, vbPixels = 3 };
constexpr int kTwipsPerPixel = 15;

enum DrawStyleValue : int {
    vbSolid = 0, vbDash = 1, vbDot = 2, vbDashDot = 3, vbDashDotDot = 4, vbInvisible = 5, vbInsideSolid = 6
};
enum FillStyleValue : int {
    vbFSSolid = 0, vbFSTransparent = 1, vbHorizontalLine = 2, vbVerticalLine = 3,
    vbUpwardDiagonal = 4, vbDownwardDiagonal = 5, vbCross = 6, vbDiagonalCross = 7
};
// DrawMode: how the pen and brush combine with what is there (binary raster operations 1-16).
enum DrawModeValue : int {
    vbBlackness = 1, vbNotMergePen = 2, vbMaskNotPen = 3, vbNotCopyPen = 4, vbMaskPenNot = 5, vbInvert = 6,
    vbXorPen = 7, vbNotMaskPen = 8, vbMaskPen = 9, vbNotXorPen = 10, vbNop = 11, vbMergeNotPen = 12,
    vbCopyPen = 13, vbMergePenNot = 14, vbMergePen = 15, vbWhiteness = 16
};

// Ternary raster operations of block copies (P is the FillColor, S the source, D the target).
constexpr uint32_t SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
                   SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6,
                   MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATINVERT = 0x005A0049,
                   DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;

class Picture;

// Everything a drawing routine may change on a picture besides its pixels and position.
struct DrawingAttributes {
    uint32_t foreColor, fillColor, backColor;
    int drawStyle, fillStyle, drawWidth, drawMode;
    FillRule polyFillMode;
    bool fontTransparent;
    std::string fontName;
    float fontSize;
    bool fontBold, fontItalic;
};

class Picture {
public:
    explicit Picture(int width = 0, int height = 0);
    explicit Picture(const QImage& image);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // New size in pixels; what fits is kept, the rest is BackColor.
    void resize(int width, int height);
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }
    // Replaces the contents (converted to RGB32) and the size.
    void setImage(const QImage& image);

    // Drawing attributes. Out-of-range styles and modes raise error 380 "Invalid property value".
    uint32_t foreColor() const { return foreColor_; }
    void setForeColor(uint32_t c) { foreColor_ = c & 0xFFFFFF; }
    uint32_t fillColor() const { return fillColor_; }
    void setFillColor(uint32_t c) { fillColor_ = c & 0xFFFFFF; }
    uint32_t backColor() const { return backColor_; }
    void setBackColor(uint32_t c) { backColor_ = c & 0xFFFFFF; }  // takes effect at the next cls
    int drawStyle() const { return drawStyle_; }
    void setDrawStyle(int style);
    int fillStyle() const { return fillStyle_; }
    void setFillStyle(int style);
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int width);
    int drawMode() const { return drawMode_; }
    void setDrawMode(int mode);
    FillRule polyFillMode() const { return polyFillMode_; }
    void setPolyFillMode(FillRule rule) { polyFillMode_ = rule; }
    // Transparent text leaves the pixels between the glyphs alone; opaque text first fills
    // its box with BackColor.
    bool fontTransparent() const { return fontTransparent_; }
    void setFontTransparent(bool transparent) { fontTransparent_ = transparent; }

    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string name);
    float fontSize() const { return fontSize_; }  // points
    void setFontSize(float points);
    bool fontBold() const { return fontBold_; }
    void setFontBold(bool bold);
    bool fontItalic() const { return fontItalic_; }
    void setFontItalic(bool italic);
    // The Qt font text is drawn in: the registered family for the face name (platform/draw/Fonts.h),
    // one point = 96/72 pixels, no antialiasing.
    QFont font() const;

    int scaleMode() const { return scaleMode_; }
    void setScaleMode(int mode);  // vbTwips or vbPixels
    float scaleWidth() const { return toScale(static_cast<float>(width())); }
    float scaleHeight() const { return toScale(static_cast<float>(height())); }
    float currentX() const { return currentX_; }
    float currentY() const { return currentY_; }
    void setCurrentX(float x) { currentX_ = x; }
    void setCurrentY(float y) { currentY_ = y; }

    DrawingAttributes attributes() const;
    void setAttributes(const DrawingAttributes& a);

    // ---- Device operations, whole pixels ----
    // A closed polygon: filled by the brush under polyFillMode, then outlined by the pen.
    // False (and nothing drawn) with fewer than 2 points.
    bool polygon(const QPoint* points, int count);
    bool polygon(std::span<const QPoint> points) { return polygon(points.data(), static_cast<int>(points.size())); }
    // Pen outline and brush fill of [left, right) x [top, bottom).
    bool rectangle(int left, int top, int right, int bottom);
    // Pen lines from the current position; the end point itself is not drawn.
    void moveTo(int x, int y);
    bool lineTo(int x, int y);
    // Text with its top-left corner at (x, y) in the font and ForeColor.
    bool textOut(int x, int y, std::string_view text);
    // Text broken at word boundaries into the rectangle (right and bottom excluded), from its
    // top-left corner, in ForeColor. Lines below the bottom and beyond the right are cut off.
    bool drawTextWrapped(int left, int top, int right, int bottom, std::string_view text);
    // 0xFFFFFFFF outside the picture.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t color);
    // Copies w x h pixels from (sx, sy) of `source` to (x, y), combined by `rop`.
    bool bitBlt(int x, int y, int w, int h, const Picture& source, int sx, int sy, uint32_t rop = SRCCOPY);
    bool bitBlt(int x, int y, int w, int h, const QImage& source, int sx, int sy, uint32_t rop = SRCCOPY);
    // Scales a source rectangle onto a target rectangle (nearest pixel); a negative width or
    // height mirrors.
    bool stretchBlt(int x, int y, int w, int h, const Picture& source, int sx, int sy, int sw, int sh,
                    uint32_t rop = SRCCOPY);
    bool stretchBlt(int x, int y, int w, int h, const QImage& source, int sx, int sy, int sw, int sh,
                    uint32_t rop = SRCCOPY);

    // ---- The picture's methods, scale units ----
    // Fills with BackColor and puts the current position at (0, 0).
    void cls();
    // A pen line (the end point not drawn); the current position moves to (x2, y2).
    void line(float x1, float y1, float x2, float y2, std::optional<uint32_t> color = {});
    // A box with both corners included: outlined in `color` (ForeColor when none) and filled with
    // that colour when `filled`, else by the brush.
    void box(float x1, float y1, float x2, float y2, std::optional<uint32_t> color = {}, bool filled = false);
    void pset(float x, float y, std::optional<uint32_t> color = {});
    // The colour at a point; -1 outside the picture.
    int32_t point(float x, float y) const;
    // Text at the current position, which then moves to the start of the next line.
    void print(std::string_view text);
    float textWidth(std::string_view text) const;
    float textHeight(std::string_view text) const;

private:
    float toScale(float pixels) const { return scaleMode_ == vbTwips ? pixels * kTwipsPerPixel : pixels; }
    int toPixels(float units) const;
    void penPolyline(const QPoint* points, int count, bool closed, QRgb color);
    void fillSpans(const QPoint* points, int count);
    void fillRect(int left, int top, int right, int bottom, QRgb color, int fillStyle);
    bool blit(int x, int y, int w, int h, const QImage& source, int sx, int sy, uint32_t rop);

    QImage image_;
    uint32_t foreColor_ = 0;
    uint32_t fillColor_ = 0;
    uint32_t backColor_ = 0xFFFFFF;
    int drawStyle_ = vbSolid;
    int fillStyle_ = vbFSTransparent;
    int drawWidth_ = 1;
    int drawMode_ = vbCopyPen;
    FillRule polyFillMode_ = FillRule::Alternate;
    bool fontTransparent_ = true;
    std::string fontName_ = "MS Sans Serif";
    float fontSize_ = 8.25f;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    int scaleMode_ = vbPixels;
    float currentX_ = 0;
    float currentY_ = 0;
    QPoint penPosition_;
    mutable std::optional<QFont> font_;  // rebuilt after a font attribute or registration changes
    mutable int fontGeneration_ = -1;
};

// Puts a picture's drawing attributes back as they were when it was made, however the scope
// is left: drawing routines restore what they change.
class SavedAttributes {
public:
    explicit SavedAttributes(Picture& picture) : picture_(picture), saved_(picture.attributes()) {}
    ~SavedAttributes() { picture_.setAttributes(saved_); }
    SavedAttributes(const SavedAttributes&) = delete;
    SavedAttributes& operator=(const SavedAttributes&) = delete;

private:
    Picture& picture_;
    DrawingAttributes saved_;
};

}  // namespace kelvo::platform
