#pragma once
// Sprite images: one picture file drawn stretched onto a Picture, blended with a constant alpha
// or added onto what is there. Two back-ends, chosen when the image is loaded:
//  - cAdditiveDibBlit (safe mode, the default): the program's own blitter on pixel arrays; its
//    additive draws go through the blend library.
//  - cAlphaDibSection: a 32-bit section blended with a constant and a per-pixel alpha.
// Pixel access (getRGBPixel/setRGBPixel) works on a copy taken by unlockImage and written
// back by lockImage.
#include <cstdint>
#include <memory>
#include <string>

#include <QImage>

#include "media/PixelArray.h"
#include "platform/Object.h"
#include "platform/draw/Picture.h"

namespace kelvo::media {

// Reads a picture file: Windows bitmaps (".bmp", ".dib") by their content, anything else
// Qt reads. A name inside the program folder may use "\" and any letter case, as the data's
// names do. Null when the file cannot be read.
QImage loadPictureFile(const std::string& filename);

class cAlphaDibSection {
public:
    // An empty section of lWidth x lHeight pixels; false for a size that is not positive.
    bool Create(int32_t lWidth, int32_t lHeight);
    // A section holding the picture's pixels, fourth bytes 0.
    bool CreateFromImage(const QImage& image);
    bool CreateFromPicture(const platform::Picture& picThis) { return CreateFromImage(picThis.image()); }
    void ClearUp();

    // Stretched painting (in place of the system's DrawDib): on, PaintPicture stretches.
    bool UseDrawDib() const { return useDrawDib_; }
    void UseDrawDib(bool bState) { useDrawDib_ = bState; }
    uint32_t* DIBSectionBitsPtr() { return bits_.empty() ? nullptr : bits_.data(); }
    // Copies from `source` at (lSrcLeft, lSrcTop) into the section at (0, 0), combined by eRop;
    // a negative width or height means the section's.
    bool LoadPictureBlt(const platform::Picture& source, int32_t lSrcLeft, int32_t lSrcTop, int32_t lSrcWidth,
                        int32_t lSrcHeight, uint32_t eRop = platform::SRCCOPY);
    // Paints the section from (lSrcLeft, lSrcTop) onto `dest`: stretched to the rectangle with
    // UseDrawDib on, else copied at its own size combined by eRop. Negative sizes mean W, H.
    bool PaintPicture(platform::Picture& dest, int32_t lDestLeft, int32_t lDestTop, int32_t lDestWidth = -1,
                      int32_t lDestHeight = -1, int32_t lSrcLeft = 0, int32_t lSrcTop = 0,
                      uint32_t eRop = platform::SRCCOPY) const;
    // A new section of the given size: a copy when the size is the same, else a bilinear
    // interpolation of the blue, green and red bytes.
    std::unique_ptr<cAlphaDibSection> Resample(int32_t lNewHeight, int32_t lNewWidth) const;
    // Random pixels with random fourth bytes, colours scaled by them; grey gives one level per pixel.
    void RandomiseBits(bool bGray);
    // The section as a top-row-first picture.
    QImage toImage() const;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t BytesPerScanLine() const { return width_ * 4; }

    // Stretches the whole section onto (lDestLeft, lDestTop) at the given size (negative
    // means the section's own), each pixel blended as
    //   dest := src * alpha / 255 + dest * (255 - fourth * alpha / 255) / 255, at most 255.
    bool AlphaPaintPicture(platform::Picture& pic, int32_t lDestLeft, int32_t lDestTop, int32_t lDestWidth,
                           int32_t lDestHeight, int32_t lSrcLeft, int32_t lSrcTop, uint8_t lConstantAlpha);

    // Every channel c := c * fourth \ 255.
    void PreMultiplyAlpha();
    bool AreAllAlphaBytesZero() const;
    // Every channel c := c * alpha \ 255, fourth byte := alpha.
    void SetAlpha(uint8_t bAlphaSet);
    // Writes the section as a 32-bit bottom-up BMP file (beside the target, then renamed).
    // A file that cannot be written raises error 17.
    bool SavePicture(const std::string& sFileName) const;

    // Bounds 0..W and 0..H; the section's W x H pixels copied as one block from the first
    // element, rows of W pixels, bottom row first; the rest zero.
    PixelArray getPixelArray() const;
    bool setPixelArray(const PixelArray& array);

    // The section's pixels, rows of W pixels, bottom row first.
    const std::vector<uint32_t>& bits() const { return bits_; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> bits_;
    bool useDrawDib_ = false;
};

class cAdditiveDibBlit {
public:
    void LoadSprite(const std::string& filename, uint8_t BIDBitDepth);
    // The picture is resampled only when the drawn size changes.
    void draw(platform::Picture& pic, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool useAdditiveBlit,
              int32_t sourceAlpha);
    void getRGBPixel(int32_t X, int32_t Y, int32_t& r, int32_t& g, int32_t& b) const;
    void setRGBPixel(int32_t X, int32_t Y, int32_t r, int32_t g, int32_t b);
    int32_t getWidth() const { return width_ - 1; }
    int32_t getHeight() const { return height_ - 1; }

    PixelArray getPixelArray() const { return sprite_; }
    bool setPixelArray(const PixelArray& array);

    // How many times the picture has been resampled (the cache's effect).
    int32_t resampleCount() const { return resampleCount_; }

private:
    void resample(int32_t w, int32_t h);

    int32_t width_ = 0;
    int32_t height_ = 0;
    uint8_t bitDepth_ = 32;
    PixelArray sprite_;
    PixelArray resampled_;
    PixelArray background_;
    int32_t lastWidth_ = 0;
    int32_t lastHeight_ = 0;
    int32_t resampleCount_ = 0;
};

// Nearest-pixel stretch of `source` to w x h.
PixelArray resamplePixels(const PixelArray& source, int32_t w, int32_t h);

class CImage : public Object {
public:
    void LoadSprite(const std::string& filename, uint8_t BIDBitDepth, bool AdditiveMode);
    // drawWH with the width and height X2 - X1 and Y2 - Y1.
    void draw(platform::Picture& Picture, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool useAdditiveBlit,
              int32_t& sourceAlpha);
    // Draws the whole image stretched to (X1, Y1, width, height); sourceAlpha is clamped to
    // 0..255 in the caller's variable.
    void drawWH(platform::Picture& Picture, int32_t X1, int32_t Y1, int32_t width, int32_t height,
                bool useAdditiveBlit, int32_t& sourceAlpha);
    void getRGBPixel(int32_t X, int32_t Y, int32_t& r, int32_t& g, int32_t& b, int32_t alpha = 0) const;
    void setRGBPixel(int32_t X, int32_t Y, int32_t r, int32_t g, int32_t b, int32_t a);
    // The highest index of each dimension of the pixel copy: W and H on the alpha back-end
    // (whose copy has a spare column and row), W - 1 and H - 1 on the additive one.
    int32_t getWidth() const;
    int32_t getHeight() const;
    void lockImage();
    void unlockImage();

    bool isLocked() const { return locked_; }
    bool isAdditive() const { return additiveDib_ != nullptr; }
    const cAdditiveDibBlit* additiveDib() const { return additiveDib_.get(); }
    const cAlphaDibSection* alphaDib() const { return alphaDib_.get(); }

private:
    PixelArray pixels_;
    std::unique_ptr<cAlphaDibSection> alphaDib_;
    std::unique_ptr<cAdditiveDibBlit> additiveDib_;
    bool locked_ = true;
};

}  // namespace kelvo::media
