/*
 * Loads picture files and draws them onto a platform::Picture in one of two ways. cAlphaDibSection
 * keeps bottom-up 32-bit pixels and blends them with a constant alpha. cAdditiveDibBlit keeps
 * top-down pixels plus a cached nearest-neighbour stretch, which it either paints opaquely or adds
 * onto the captured background. CImage owns at most one of the two, chosen by LoadSprite, and
 * forwards draws and size queries to it. unlockImage copies the pixels into pixels_,
 * get/setRGBPixel work on that copy, and lockImage writes it back and empties it, so edits reach
 * the drawn picture only at lockImage.
 */
#include "media/CImage.h"

#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "media/Vornix.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Services.h"

namespace kelvo::media {

namespace {

// The largest stretched copy a draw will make (64 MiB of pixels); larger rectangles draw nothing.
constexpr int64_t kMaxDrawPixels = int64_t(1) << 24;
// Masks off the fourth byte and keeps the three colour bytes, with blue lowest and red in the
// third byte, as getRGBPixel reads them.
constexpr uint32_t kColourBytes = 0x00FFFFFF;

// LoadSprite relies on this never returning, using it as its failure exit.
[[noreturn]] void cannotLoad(const std::string& filename) {
    kelvo::raise(1, "CImage", "Exception in CImage.  Cannot loadSprite->filename: " + platform::displayPath(filename));
}

// Only the final suffix is taken and lowercased: "a.tar.BMP" gives ".bmp", and a name without a
// dot gives an empty string.
std::string lowerExtension(const std::string& filename) {
    std::string ext = std::filesystem::path(filename).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// The image's pixels top row first, with the fourth byte cleared as the system's bitmap copies leave it.
PixelArray pixelsOf(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    PixelArray a(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) a.at(x, y) = row[x] & kColourBytes;
    }
    return a;
}

// Treats the row as whole 32-bit pixels, so every writer below takes the picture's image to be in
// a 32-bit format.
uint32_t* pictureRow(platform::Picture& pic, int y) { return reinterpret_cast<uint32_t*>(pic.image().scanLine(y)); }

// The part of the rectangle (x, y, w, h) that lies on the picture, as [x0, x1) x [y0, y1).
struct Clip {
    int64_t x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};
// With x = -5 and w = 20 on a 10-wide picture this gives x0 = 0 and x1 = 10. A rectangle wholly
// off the picture gives x0 >= x1, which empty() reports. The 64-bit inputs keep x + w from
// overflowing.
Clip clipTo(const platform::Picture& pic, int64_t x, int64_t y, int64_t w, int64_t h) {
    return {std::max<int64_t>(x, 0), std::max<int64_t>(y, 0), std::min<int64_t>(x + w, pic.width()),
            std::min<int64_t>(y + h, pic.height())};
}

// Copies the array onto the picture at (x, y), opaque; what falls off the picture is dropped.
void paintPixels(platform::Picture& pic, int64_t x, int64_t y, const PixelArray& a) {
    // c.x0 - x is the first source column that lands on the picture, so x = -3 starts copying at
    // source column 3.
    const Clip c = clipTo(pic, x, y, a.xCount, a.yCount);
    for (int64_t py = c.y0; py < c.y1; ++py) {
        uint32_t* row = pictureRow(pic, int(py));
        const uint32_t* src = &a.at(int32_t(c.x0 - x), int32_t(py - y));
        for (int64_t px = c.x0; px < c.x1; ++px) row[px] = 0xFF000000u | (*src++ & kColourBytes);
    }
}

// The sum is formed in 64 bits and range-checked, so a result beyond int32 raises error 6 instead
// of wrapping.
int32_t checkedSum(int32_t a, int32_t b) {
    const int64_t s = int64_t(a) + b;
    if (s < INT32_MIN || s > INT32_MAX) kelvo::raise(6, "CImage", "Overflow");
    return int32_t(s);
}

// Out-of-range channel values saturate, so -4 becomes 0 and 300 becomes 255.
uint8_t clampByte(int32_t v) { return uint8_t(std::clamp(v, 0, 255)); }

}  // namespace

// Every failure returns a null QImage: a path that cannot be resolved, a missing or non-regular
// file, an oversized header, or a failed read. Filesystem errors are absorbed through ec.
QImage loadPictureFile(const std::string& filename) {
    std::filesystem::path file;
    try {
        file = platform::resolveProgramPath(filename);
    } catch (const kelvo::Error&) {
        return {};
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    QImageReader reader(QString::fromStdString(file.string()));
    const std::string ext = lowerExtension(filename);
    if (ext == ".bmp" || ext == ".dib") {
        // Qt would not take ".dib" for a bitmap by itself.
        reader.setFormat("bmp");
        reader.setDecideFormatFromContent(false);
    }
    // A damaged header can claim any size: nothing larger than a draw may be is read.
    const QSize size = reader.size();
    // A header claiming 5000 x 4000 (20,000,000 pixels, above 16,777,216) is refused before any
    // pixels are read. When the size cannot be known, the read goes ahead.
    if (size.isValid() && int64_t(size.width()) * size.height() > kMaxDrawPixels) return {};
    // Rows of a file that ends early are never written: they start black rather than holding
    // whatever the memory held before (Qt reads into an image of the same size and format).
    QImage image;
    // When the size is unknown, image stays null and the reader allocates it itself.
    if (size.isValid()) {
        image = QImage(size, reader.imageFormat());
        if (!image.isNull()) image.fill(0);
    }
    if (!reader.read(&image)) return {};
    return image;
}

// Nearest-neighbour stretch where destination column x takes source column x * srcWidth / w,
// rounded down. A 4-wide source stretched to 10 maps x = 0..9 onto columns 0,0,0,1,1,2,2,2,3,3. An
// empty source returns the new array as constructed.
PixelArray resamplePixels(const PixelArray& source, int32_t w, int32_t h) {
    PixelArray out(w, h);
    if (source.empty()) return out;
    std::vector<int32_t> columns(static_cast<size_t>(w));
    for (int32_t x = 0; x < w; ++x) columns[size_t(x)] = int32_t(int64_t(x) * source.xCount / w);
    for (int32_t y = 0; y < h; ++y) {
        const int32_t sy = int32_t(int64_t(y) * source.yCount / h);
        const uint32_t* src = &source.at(0, sy);
        uint32_t* dst = &out.at(0, y);
        for (int32_t x = 0; x < w; ++x) dst[x] = src[columns[size_t(x)]];
    }
    return out;
}

// ---- cAlphaDibSection ----

bool cAlphaDibSection::Create(int32_t lWidth, int32_t lHeight) {
    // Clearing first means a refused size leaves an empty section rather than the old pixels.
    ClearUp();
    if (lWidth <= 0 || lHeight <= 0 || int64_t(lWidth) * lHeight > kMaxDrawPixels) return false;
    width_ = lWidth;
    height_ = lHeight;
    bits_.assign(size_t(lWidth) * size_t(lHeight), 0u);
    return true;
}

bool cAlphaDibSection::CreateFromImage(const QImage& image) {
    // Rows are stored bottom-up, so image row 0 goes to the last row of bits_. toImage and
    // AlphaPaintPicture flip them back. The alpha bytes come out 0 because pixelsOf clears them.
    if (image.isNull() || !Create(image.width(), image.height())) return false;
    const PixelArray top = pixelsOf(image);
    for (int32_t y = 0; y < height_; ++y)
        std::copy_n(&top.at(0, y), width_, &bits_[size_t(height_ - 1 - y) * size_t(width_)]);
    return true;
}

// Also resets useDrawDib_, so every Create starts PaintPicture on the plain bitBlt path.
void cAlphaDibSection::ClearUp() {
    width_ = height_ = 0;
    bits_.clear();
    useDrawDib_ = false;
}

QImage cAlphaDibSection::toImage() const {
    // Flips the rows back to top-first and sets each pixel's fourth byte to 0xFF for the opaque
    // RGB32 format.
    QImage image(width_, height_, QImage::Format_RGB32);
    for (int32_t y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        const uint32_t* src = &bits_[size_t(height_ - 1 - y) * size_t(width_)];
        for (int32_t x = 0; x < width_; ++x) row[x] = 0xFF000000u | (src[x] & kColourBytes);
    }
    return image;
}

bool cAlphaDibSection::LoadPictureBlt(const platform::Picture& source, int32_t lSrcLeft, int32_t lSrcTop,
                                      int32_t lSrcWidth, int32_t lSrcHeight, uint32_t eRop) {
    if (bits_.empty()) return false;
    // Blits onto an image copy of the section and then rebuilds the section from it, keeping the
    // section's size. A negative width or height means the whole section.
    platform::Picture section(toImage());
    const bool ok = section.bitBlt(0, 0, lSrcWidth < 0 ? width_ : lSrcWidth, lSrcHeight < 0 ? height_ : lSrcHeight,
                                   source, lSrcLeft, lSrcTop, eRop);
    // The copy leaves the fourth bytes 0, as a block transfer into a section does.
    if (ok) CreateFromImage(section.image());
    return ok;
}

bool cAlphaDibSection::PaintPicture(platform::Picture& dest, int32_t lDestLeft, int32_t lDestTop, int32_t lDestWidth,
                                    int32_t lDestHeight, int32_t lSrcLeft, int32_t lSrcTop, uint32_t eRop) const {
    if (bits_.empty()) return false;
    // A negative destination size stands for the section's own size.
    const int32_t w = lDestWidth < 0 ? width_ : lDestWidth, h = lDestHeight < 0 ? height_ : lDestHeight;
    const QImage image = toImage();
    // With useDrawDib_ set, it stretches the region from (lSrcLeft, lSrcTop) to the bottom-right
    // corner into w x h as a plain copy, ignoring eRop. Otherwise it uses bitBlt with eRop.
    if (useDrawDib_)
        return dest.stretchBlt(lDestLeft, lDestTop, w, h, image, lSrcLeft, lSrcTop, width_ - lSrcLeft,
                               height_ - lSrcTop, platform::SRCCOPY);
    return dest.bitBlt(lDestLeft, lDestTop, w, h, image, lSrcLeft, lSrcTop, eRop);
}

// The height comes before the width. A size Create refuses, or an empty source, yields an empty
// section rather than null. An equal size copies bits_ unchanged.
std::unique_ptr<cAlphaDibSection> cAlphaDibSection::Resample(int32_t lNewHeight, int32_t lNewWidth) const {
    auto out = std::make_unique<cAlphaDibSection>();
    if (!out->Create(lNewWidth, lNewHeight) || bits_.empty()) return out;
    if (lNewWidth == width_ && lNewHeight == height_) {
        out->bits_ = bits_;
        return out;
    }
    // Corner pixels map onto corner pixels.
    const double fx = lNewWidth > 1 ? double(width_ - 1) / (lNewWidth - 1) : 0;
    const double fy = lNewHeight > 1 ? double(height_ - 1) / (lNewHeight - 1) : 0;
    for (int32_t y = 0; y < lNewHeight; ++y) {
        const double sy = y * fy;
        // Clamping y1 (and x1 below) keeps the last sample from reading past the edge, where the
        // weight on it is 0 anyway.
        const int32_t y0 = int32_t(sy), y1 = std::min(y0 + 1, height_ - 1);
        const double ty = sy - y0;
        for (int32_t x = 0; x < lNewWidth; ++x) {
            const double sx = x * fx;
            const int32_t x0 = int32_t(sx), x1 = std::min(x0 + 1, width_ - 1);
            const double tx = sx - x0;
            auto px = [&](int32_t xx, int32_t yy) { return bits_[size_t(yy) * size_t(width_) + size_t(xx)]; };
            uint32_t result = 0;
            // Bilinear blend of the three colour channels only, so the result's alpha byte is
            // always 0.
            for (int shift = 0; shift < 24; shift += 8) {
                auto c = [&](uint32_t p) { return double((p >> shift) & 0xFF); };
                const double top = c(px(x0, y0)) * (1 - tx) + c(px(x1, y0)) * tx;
                const double bottom = c(px(x0, y1)) * (1 - tx) + c(px(x1, y1)) * tx;
                const double v = std::clamp(std::nearbyint(top * (1 - ty) + bottom * ty), 0.0, 255.0);
                result |= uint32_t(v) << shift;
            }
            out->bits_[size_t(y) * size_t(lNewWidth) + size_t(x)] = result;
        }
    }
    return out;
}

// Each colour is multiplied by a / 255, so the random pixels come out premultiplied, the form
// AlphaPaintPicture's blend uses. Grey mode gives all three channels one value.
void cAlphaDibSection::RandomiseBits(bool bGray) {
    platform::Randomize();
    auto unit = [] { return double(platform::Rnd()) * 255; };
    for (uint32_t& p : bits_) {
        if (bGray) {
            const double v = unit();
            const uint32_t a = uint32_t(std::nearbyint(unit()));
            const uint32_t c = uint32_t(std::nearbyint(a * v / 255));
            p = a << 24 | c << 16 | c << 8 | c;
        } else {
            const uint32_t a = uint32_t(std::nearbyint(unit()));
            p = a << 24;
            for (int shift = 0; shift < 24; shift += 8) p |= uint32_t(std::nearbyint(unit() * a / 255)) << shift;
        }
    }
}

bool cAlphaDibSection::AlphaPaintPicture(platform::Picture& pic, int32_t lDestLeft, int32_t lDestTop,
                                         int32_t lDestWidth, int32_t lDestHeight, int32_t lSrcLeft, int32_t lSrcTop,
                                         uint8_t lConstantAlpha) {
    if (bits_.empty()) return false;
    const int64_t w = lDestWidth < 0 ? width_ : lDestWidth, h = lDestHeight < 0 ? height_ : lDestHeight;
    // The whole section is the source: a source rectangle that leaves it fails and draws nothing.
    if (w == 0 || h == 0 || lSrcLeft != 0 || lSrcTop != 0 || w * h > kMaxDrawPixels) return false;
    const Clip c = clipTo(pic, lDestLeft, lDestTop, w, h);
    const uint32_t ca = lConstantAlpha;
    // The source column of each destination column, worked out once rather than per row.
    std::vector<int64_t> sourceColumn(size_t(std::max<int64_t>(0, c.x1 - c.x0)));
    // A 10-wide section drawn 20 wide maps each pair of destination columns onto one source
    // column.
    for (int64_t px = c.x0; px < c.x1; ++px) sourceColumn[size_t(px - c.x0)] = (px - lDestLeft) * width_ / w;
    for (int64_t py = c.y0; py < c.y1; ++py) {
        // The source row is counted from the top and then flipped into the bottom-up storage.
        const int64_t sy = (py - lDestTop) * height_ / h;
        const uint32_t* srcRow = &bits_[size_t(height_ - 1 - sy) * size_t(width_)];
        uint32_t* row = pictureRow(pic, int(py));
        for (int64_t px = c.x0; px < c.x1; ++px) {
            const uint32_t s = srcRow[sourceColumn[size_t(px - c.x0)]];
            const uint32_t d = row[px];
            // A clear source pixel keeps the destination whole (each channel's d * 255 / 255).
            if (s == 0) {
                row[px] = d | 0xFF000000u;
                continue;
            }
            // Premultiplied source-over scaled by ca, where keep = 255 - sa * ca / 255, rounded.
            // With sa = 255 and ca = 128, keep = 127, so a source channel of 200 over 100 gives
            // 100 + 50 = 150. A file-loaded pixel has sa = 0, so keep = 255 and its colour is
            // simply added.
            const uint32_t keep = 255 - ((s >> 24) * ca + 127) / 255;
            uint32_t out = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t sc = (((s >> shift) & 0xFF) * ca + 127) / 255;
                const uint32_t dc = (((d >> shift) & 0xFF) * keep + 127) / 255;
                out |= std::min<uint32_t>(sc + dc, 255) << shift;
            }
            row[px] = out;
        }
    }
    return true;
}

// Truncates, so a channel of 200 with alpha 128 becomes 25600 / 255 = 100. A second call scales
// the colours again.
void cAlphaDibSection::PreMultiplyAlpha() {
    for (uint32_t& p : bits_) {
        const uint32_t a = p >> 24;
        uint32_t out = p & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) out |= (((p >> shift) & 0xFF) * a / 255) << shift;
        p = out;
    }
}

// Also true for an empty section.
bool cAlphaDibSection::AreAllAlphaBytesZero() const {
    return std::none_of(bits_.begin(), bits_.end(), [](uint32_t p) { return (p >> 24) != 0; });
}

// Sets every alpha byte and scales the colours by the same value. SetAlpha(0) zeroes whole pixels,
// which AlphaPaintPicture then leaves untouched.
void cAlphaDibSection::SetAlpha(uint8_t bAlphaSet) {
    for (uint32_t& p : bits_) {
        uint32_t out = uint32_t(bAlphaSet) << 24;
        for (int shift = 0; shift < 24; shift += 8) out |= (((p >> shift) & 0xFF) * bAlphaSet / 255) << shift;
        p = out;
    }
}

bool cAlphaDibSection::SavePicture(const std::string& sFileName) const {
    auto le32 = [](std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s += char(v >> (8 * i)); };
    auto le16 = [](std::string& s, uint16_t v) { s += char(v); s += char(v >> 8); };
    const uint32_t imageSize = uint32_t(bits_.size() * 4);
    std::string head = "BM";
    // The 58-byte pixel offset is the 14-byte file header, the 40-byte info header and one 4-byte
    // colour entry. The positive height marks rows as bottom-up, matching bits_.
    le32(head, imageSize + 58);
    le32(head, 0);
    le32(head, 58);
    le32(head, 40);
    le32(head, uint32_t(width_));
    le32(head, uint32_t(height_));
    le16(head, 1);
    le16(head, 32);
    le32(head, 0);  // uncompressed
    le32(head, imageSize);
    for (int i = 0; i < 4; ++i) le32(head, 0);  // resolution and colour counts
    le32(head, 0);                               // the zero colour entry
    const std::filesystem::path target(sFileName);
    // Writes to a ".tmp" neighbour and renames it over the target, so the old file survives a
    // failed write. Failing to open raises error 17 with the errno text. A write or rename failure
    // removes the temporary file and returns false.
    const std::filesystem::path temp = target.string() + ".tmp";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) kelvo::raise(17, platform::programTitle() + ".cDIBSection", std::strerror(errno));
    out.write(head.data(), std::streamsize(head.size()));
    out.write(reinterpret_cast<const char*>(bits_.data()), std::streamsize(imageSize));
    out.close();
    std::error_code ec;
    if (!out) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

PixelArray cAlphaDibSection::getPixelArray() const {
    PixelArray a(width_ + 1, height_ + 1);
    std::copy(bits_.begin(), bits_.end(), a.pixels.begin());
    return a;
}

bool cAlphaDibSection::setPixelArray(const PixelArray& array) {
    // Takes the first bits_.size() values. A shorter array changes nothing and returns false, and
    // any extra values are ignored.
    if (array.pixels.size() < bits_.size()) return false;
    std::copy_n(array.pixels.begin(), bits_.size(), bits_.begin());
    return true;
}

// ---- cAdditiveDibBlit ----

void cAdditiveDibBlit::LoadSprite(const std::string& filename, uint8_t BIDBitDepth) {
    // Every bitmap header of this object uses the given depth; the arrays hold 32-bit pixels,
    // so any other depth is read as 32 too.
    bitDepth_ = BIDBitDepth;
    // Unlike cAlphaDibSection, these pixels stay top-first. A failed load raises through
    // cannotLoad before any state changes.
    const QImage image = loadPictureFile(filename);
    if (image.isNull()) cannotLoad(filename);
    sprite_ = pixelsOf(image);
    resampled_ = PixelArray(sprite_.xCount, sprite_.yCount);
    width_ = sprite_.xCount;
    height_ = sprite_.yCount;
    // Zero sizes mark the stretch cache as stale, so the next draw restretches.
    lastWidth_ = lastHeight_ = 0;
}

void cAdditiveDibBlit::resample(int32_t w, int32_t h) {
    // The cache is keyed on the size of the last completed draw. draw sets those fields, so
    // resample alone never marks a size as cached.
    if (w == lastWidth_ && h == lastHeight_) return;
    resampled_ = resamplePixels(sprite_, w, h);
    ++resampleCount_;
}

void cAdditiveDibBlit::draw(platform::Picture& pic, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                            bool useAdditiveBlit, int32_t sourceAlpha) {
    if (!(X1 <= pic.scaleWidth() && X2 >= 0 && Y1 <= pic.scaleHeight() && Y2 >= 0)) return;
    const int64_t w = std::abs(int64_t(X2) - X1), h = std::abs(int64_t(Y2) - Y1);
    if (w == 0 || h == 0 || sprite_.empty()) return;
    // The same pixel bound as loading, so the stretch and background buffers never exceed it.
    if (w * h > kMaxDrawPixels) return;
    if (!useAdditiveBlit) {
        resample(int32_t(w), int32_t(h));
        paintPixels(pic, X1, Y1, resampled_);
    } else {
        // The additive path captures the picture under the rectangle, lets additiveBlit combine
        // the stretched sprite into that copy, then paints the copy back opaquely.
        const Clip c = clipTo(pic, X1, Y1, w, h);
        if (c.empty()) return;  // nothing under the rectangle to add onto
        // Off-picture parts of the rectangle capture as black; the buffer is reused between draws.
        background_.xCount = int32_t(w);
        background_.yCount = int32_t(h);
        background_.pixels.assign(size_t(w * h), 0u);
        for (int64_t py = c.y0; py < c.y1; ++py) {
            const uint32_t* row = pictureRow(pic, int(py));
            uint32_t* dst = &background_.at(int32_t(c.x0 - X1), int32_t(py - Y1));
            for (int64_t px = c.x0; px < c.x1; ++px) *dst++ = row[px] & kColourBytes;
        }
        resample(int32_t(w), int32_t(h));
        additiveBlit(background_.pixels.data(), resampled_.pixels.data(), int32_t(w), int32_t(h), sourceAlpha);
        paintPixels(pic, X1, Y1, background_);
    }
    // Recording the drawn size lets the next draw of the same size reuse resampled_.
    lastWidth_ = int32_t(w);
    lastHeight_ = int32_t(h);
}

void cAdditiveDibBlit::getRGBPixel(int32_t X, int32_t Y, int32_t& r, int32_t& g, int32_t& b) const {
    // Coordinates outside the sprite leave r, g and b as they were.
    if (X < 0 || Y < 0 || X >= width_ || Y >= height_) return;
    const uint32_t p = sprite_.at(X, Y);
    r = (p >> 16) & 0xFF;
    g = (p >> 8) & 0xFF;
    b = p & 0xFF;
}

void cAdditiveDibBlit::setRGBPixel(int32_t X, int32_t Y, int32_t r, int32_t g, int32_t b) {
    if (X < 0 || Y < 0 || X >= width_ || Y >= height_) return;
    uint32_t& p = sprite_.at(X, Y);
    // Keeps the pixel's fourth byte. The cache reset makes the change show on the next draw.
    p = (p & 0xFF000000u) | bgrPixel(clampByte(r), clampByte(g), clampByte(b));
    lastWidth_ = lastHeight_ = 0;
}

// Replaces the sprite whole, with the width and height taken from the array.
bool cAdditiveDibBlit::setPixelArray(const PixelArray& array) {
    sprite_ = array;
    width_ = array.xCount;
    height_ = array.yCount;
    lastWidth_ = lastHeight_ = 0;  // the cached stretch shows the old pixels
    return true;
}

// ---- CImage ----

void CImage::LoadSprite(const std::string& filename, uint8_t BIDBitDepth, bool AdditiveMode) {
    // Any failure, including a cannotLoad raised inside the try, is caught here. It leaves neither
    // picture in place and is raised again as error 1 with the same message.
    try {
        if (AdditiveMode) {
            alphaDib_.reset();
            additiveDib_ = std::make_unique<cAdditiveDibBlit>();
            additiveDib_->LoadSprite(filename, BIDBitDepth);
        } else {
            additiveDib_.reset();
            alphaDib_ = std::make_unique<cAlphaDibSection>();
            // Pictures loaded this way have alpha bytes 0, so AlphaPaintPicture adds their
            // colours, scaled by sourceAlpha, onto the picture, and pure black pixels leave it
            // unchanged.
            if (!alphaDib_->CreateFromImage(loadPictureFile(filename))) cannotLoad(filename);
        }
    } catch (...) {
        alphaDib_.reset();
        additiveDib_.reset();
        cannotLoad(filename);
    }
}

void CImage::draw(platform::Picture& Picture, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool useAdditiveBlit,
                  int32_t& sourceAlpha) {
    // The differences are taken in 64 bits and checked before narrowing, so X1 = -2000000000 with
    // X2 = 2000000000 raises error 6.
    const int64_t width = int64_t(X2) - X1, height = int64_t(Y2) - Y1;
    if (width < INT32_MIN || width > INT32_MAX || height < INT32_MIN || height > INT32_MAX)
        kelvo::raise(6, "CImage", "Overflow");
    drawWH(Picture, X1, Y1, int32_t(width), int32_t(height), useAdditiveBlit, sourceAlpha);
}

void CImage::drawWH(platform::Picture& Picture, int32_t X1, int32_t Y1, int32_t width, int32_t height,
                    bool useAdditiveBlit, int32_t& sourceAlpha) {
    const double sw = Picture.scaleWidth(), sh = Picture.scaleHeight();
    // Rectangles with zero width or height, or lying wholly outside the scale area, draw nothing
    // and leave sourceAlpha unclamped.
    if (!(X1 <= sw && int64_t(X1) + width >= 0 && Y1 <= sh && int64_t(Y1) + height >= 0 && width != 0 && height != 0))
        return;
    // sourceAlpha is a reference, so the caller's value is clamped too, turning 300 into 255.
    sourceAlpha = std::clamp(sourceAlpha, 0, 255);
    if (alphaDib_) {
        alphaDib_->AlphaPaintPicture(Picture, X1, Y1, width, height, 0, 0, uint8_t(sourceAlpha & 0xFF));
    } else if (additiveDib_) {
        // The additive draw takes corners, so the far edges are rebuilt with overflow-checked
        // sums.
        additiveDib_->draw(Picture, X1, Y1, checkedSum(X1, width), checkedSum(Y1, height), useAdditiveBlit,
                           sourceAlpha);
    }
}

void CImage::getRGBPixel(int32_t X, int32_t Y, int32_t& r, int32_t& g, int32_t& b, int32_t) const {
    if (locked_) kelvo::raise(1, "CImage", "Cannot getRGBPixel on CImage because Image Ressource is Locked.");
    // Out-of-range coordinates return silently, leaving r, g and b unchanged. Both the picture's
    // size and the unlocked copy's size bound the access.
    if (X < 0 || Y < 0 || X > getWidth() || Y > getHeight() || X >= pixels_.xCount || Y >= pixels_.yCount) return;
    const uint32_t p = pixels_.at(X, Y);
    r = (p >> 16) & 0xFF;
    g = (p >> 8) & 0xFF;
    b = p & 0xFF;
}

void CImage::setRGBPixel(int32_t X, int32_t Y, int32_t r, int32_t g, int32_t b, int32_t a) {
    if (locked_) kelvo::raise(1, "CImage", "Cannot setRGBPixel on CImage because Image Ressource is Locked.");
    if (X < 0 || Y < 0 || X > getWidth() || Y > getHeight() || X >= pixels_.xCount || Y >= pixels_.yCount) return;
    // Writes only the unlocked copy. The change reaches the picture at lockImage.
    pixels_.at(X, Y) = bgrPixel(clampByte(r), clampByte(g), clampByte(b), clampByte(a));
}

// -1 when no picture has been loaded.
int32_t CImage::getWidth() const {
    if (alphaDib_) return alphaDib_->width();
    return additiveDib_ ? additiveDib_->getWidth() : -1;
}

int32_t CImage::getHeight() const {
    if (alphaDib_) return alphaDib_->height();
    return additiveDib_ ? additiveDib_->getHeight() : -1;
}

void CImage::unlockImage() {
    locked_ = false;
    // Takes a fresh copy each time, replacing any unsaved edits in pixels_.
    if (alphaDib_) pixels_ = alphaDib_->getPixelArray();
    else if (additiveDib_) pixels_ = additiveDib_->getPixelArray();
}

void CImage::lockImage() {
    // Locking twice must not write an empty copy over the picture.
    if (locked_) return;
    locked_ = true;
    // cAdditiveDibBlit takes the copy whole, size included. cAlphaDibSection needs at least as
    // many values as it holds and otherwise keeps its pixels. The copy is emptied afterwards
    // either way.
    if (alphaDib_) alphaDib_->setPixelArray(pixels_);
    else if (additiveDib_) additiveDib_->setPixelArray(pixels_);
    pixels_ = {};
}

}  // namespace kelvo::media
