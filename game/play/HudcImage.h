#pragma once
// The head-up display of one viewport, in five panels along its edges: the rider's name (top
// left), score (bottom left), frags (bottom right), the nitro gauge's frame (bottom centre) and,
// in the team games, a strip at the right edge with every team's score in its colour. This class
// is the HUD interface and its full form, which draws the panels as pictures tinted in the
// rider's colour; HUDSimple draws them as outlines.
//
// Geometry, with W and H the picture's size in pixels: panels pw = nearest(W / 5) wide and
// ph = nearest(H / 15) high; the side strip ph wide and pw high, centred on y = H / 1.7.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/CImage.h"
#include "platform/draw/Picture.h"

namespace kelvo::play {

// Lifts every pixel whose three channels are all non-zero by (amplify - r0), (amplify - g0),
// (amplify - b0), each channel held to 0..255; pixels with a zero channel stay. The HUD passes
// 255 minus the rider's colour, so a white panel becomes that colour lifted by amplify.
void tintCImage(media::CImage& image, int32_t r0, int32_t g0, int32_t b0, int32_t amplify);
// A closed outline through the rectangle's four corners in the picture's ForeColor.
void drawOutline(platform::Picture& pic, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

class HudcImage {
public:
    virtual ~HudcImage() = default;

    // The blitter the pictures load for (the match's safe mode); before inititialize.
    void setSafeMode(bool safeMode) { safeMode_ = safeMode; }

    // The width and height of the name, score and frags panels.
    float getWidth(const platform::Picture& pic) const { return static_cast<float>(pic.width()) / 5; }
    float getHeight(const platform::Picture& pic) const { return static_cast<float>(pic.height()) / 15; }
    // How a HUD is made; the defaults are the game's pictures, tint and font.
    struct Settings {
        std::string top = "\\HUD\\top.dib";
        std::string bottomLeft = "\\HUD\\bl.dib";
        std::string bottomRight = "\\HUD\\br.dib";
        std::string nitro = "\\HUD\\bc.dib";  // the nitro gauge's frame
        std::string side = {};  // the team scores' strip; none when empty
        int32_t red = 0, green = 0, blue = 0;  // the rider's colour, which the pictures are tinted toward
        int32_t amplify = 50;  // the tint's lift
        std::string fontName = "RuzodirEzizerur";
        uint8_t bitDepth = 32;
    };
    // Fits the font and loads and tints the pictures (no side picture when `side` is empty).
    // The answer is false here and true for HUDSimple; callers ignore it. A picture that cannot
    // be loaded raises CImage's error.
    virtual bool inititialize(platform::Picture& pic, const Settings& settings);
    // Draws the panels whose flag is set. teamScores and teamColors hold one entry per team, team
    // k at [k - 1]. useAdditiveBlit and sourceAlpha go to every picture drawn. The picture's
    // font and colours come back as they were.
    void draw(platform::Picture& pic, const std::string& name, int32_t frags, int32_t score,
              const std::vector<int32_t>& teamScores, const std::vector<int32_t>& teamColors, bool useAdditiveBlit,
              int32_t sourceAlpha, bool drawName, bool drawScore, bool drawFrags, bool drawNitro, bool drawSide);

    // The largest size (1 to 128) at which "AAAAAAAAAA" fits a panel; 0 when none does.
    int32_t fittedFontSize() const { return fontSize_; }
    uint32_t hudColor() const { return color_; }

protected:
    enum class Panel { Name, Score, Frags, Nitro, Side };
    // What differs between the two forms: the frame of a panel, the texts of score and frags,
    // and whether a side panel exists.
    virtual void drawPanel(platform::Picture& pic, Panel panel, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           bool useAdditiveBlit, int32_t sourceAlpha);
    virtual std::string scoreText(int32_t score) const { return std::to_string(score); }
    virtual std::string fragsText(int32_t frags) const { return std::to_string(frags); }
    virtual bool hasSide() const { return side_ != nullptr; }

    void fitFont(platform::Picture& pic, const std::string& fontName);

    int32_t fontSize_ = 0;
    bool safeMode_ = true;
    std::string fontName_;
    uint32_t color_ = 0;

private:
    media::CImage top_, bottomLeft_, bottomRight_, nitro_;
    std::unique_ptr<media::CImage> side_;
};

}  // namespace kelvo::play
