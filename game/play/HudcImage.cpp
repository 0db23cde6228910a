/*
 * Draws both HUD forms: HudcImage's pictures, tinted once at initialization, and HUDSimple's
 * outlines. draw lays out the panels from the picture's size on each call, hands each frame to the
 * virtual drawPanel, then writes the texts centred on it through the virtual scoreText and
 * fragsText. inititialize must come first, since it fits the font size and sets the colour that
 * draw uses.
 */
#include "game/play/HudcImage.h"

#include <algorithm>

#include "game/play/HUDSimple.h"
#include "platform/Color.h"
#include "platform/Numbers.h"

namespace kelvo::play {

using platform::Picture;

// Example: rider colour (200, 50, 50) and amplify 50 give r0, g0, b0 = 55, 205, 205, and a white
// pixel becomes (250, 100, 100).
void tintCImage(media::CImage& image, int32_t r0, int32_t g0, int32_t b0, int32_t amplify) {
    image.unlockImage();
    for (int32_t x = 0; x <= image.getWidth(); ++x)
        for (int32_t y = 0; y <= image.getHeight(); ++y) {
            int32_t r = 0, g = 0, b = 0;
            image.getRGBPixel(x, y, r, g, b);
            if (r == 0 || g == 0 || b == 0) continue;
            image.setRGBPixel(x, y, std::clamp(r + amplify - r0, 0, 255), std::clamp(g + amplify - g0, 0, 255),
                              std::clamp(b + amplify - b0, 0, 255), 0);
        }
    image.lockImage();
}

void drawOutline(Picture& pic, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    pic.moveTo(x1, y1);
    pic.lineTo(x2, y1);
    pic.lineTo(x2, y2);
    pic.lineTo(x1, y2);
    pic.lineTo(x1, y1);
}

void HudcImage::fitFont(Picture& pic, const std::string& fontName) {
    platform::SavedAttributes saved(pic);
    pic.setFontName(fontName);
    const double pw = nearest(pic.width() / 5.0), ph = nearest(pic.height() / 15.0);
    // Sizes 1 to 128 are tried upward and the last one before ten A's overflow the panel's height
    // or width is kept: 128 if none overflows, 0 if size 1 already does. SavedAttributes puts the
    // picture's font back afterwards.
    fontSize_ = 128;
    for (int32_t size = 1; size <= 128; ++size) {
        pic.setFontSize(static_cast<float>(size));
        if (pic.textHeight("AAAAAAAAAA") > ph || pic.textWidth("AAAAAAAAAA") > pw) {
            fontSize_ = size - 1;
            break;
        }
    }
}

bool HudcImage::inititialize(Picture& pic, const Settings& settings) {
    fontName_ = settings.fontName;
    fitFont(pic, settings.fontName);
    color_ = platform::rgb(settings.red, settings.green, settings.blue);
    auto load = [&](media::CImage& image, const std::string& path) {
        image.LoadSprite(path, settings.bitDepth, safeMode_);
        tintCImage(image, 255 - settings.red, 255 - settings.green, 255 - settings.blue, settings.amplify);
    };
    load(top_, settings.top);
    load(bottomLeft_, settings.bottomLeft);
    load(bottomRight_, settings.bottomRight);
    load(nitro_, settings.nitro);
    // Reset first, so initializing again without a side path drops an earlier side picture.
    side_.reset();
    if (!settings.side.empty()) {
        side_ = std::make_unique<media::CImage>();
        load(*side_, settings.side);
    }
    return false;
}

void HudcImage::drawPanel(Picture& pic, Panel panel, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                          bool useAdditiveBlit, int32_t sourceAlpha) {
    // The side panel maps to side_, which is null without a side picture; then nothing is drawn.
    media::CImage* image = panel == Panel::Name    ? &top_
                           : panel == Panel::Score ? &bottomLeft_
                           : panel == Panel::Frags ? &bottomRight_
                           : panel == Panel::Nitro ? &nitro_
                                                   : side_.get();
    if (image) image->draw(pic, x1, y1, x2, y2, useAdditiveBlit, sourceAlpha);
}

void HudcImage::draw(Picture& pic, const std::string& name, int32_t frags, int32_t score,
                     const std::vector<int32_t>& teamScores, const std::vector<int32_t>& teamColors,
                     bool useAdditiveBlit, int32_t sourceAlpha, bool drawName, bool drawScore, bool drawFrags,
                     bool drawNitro, bool drawSide) {
    platform::SavedAttributes saved(pic);
    pic.setFontName(fontName_);
    pic.setForeColor(color_);
    pic.setFontSize(static_cast<float>(std::max(fontSize_, 1)));  // a panel too small for any size: the smallest

    const double W = pic.width(), H = pic.height();
    // With a 1280 x 720 picture: pw 256 and ph 48, so the frags panel spans (1024, 672) to (1280,
    // 720).
    const double pw = nearest(W / 5), ph = nearest(H / 15);
    auto at = [](double v) { return nearestLong(v); };
    // The top-left corner that centres `text` on (cx, cy).
    auto write = [&](const std::string& text, double cx, double cy) {
        // Half sizes are rounded before subtracting, so the text's top-left corner lands on whole
        // pixels.
        const double hw = nearest(pic.textWidth(text) / 2), hh = nearest(pic.textHeight(text) / 2);
        pic.textOut(at(cx - hw), at(cy - hh), text);
    };

    if (drawName) {
        drawPanel(pic, Panel::Name, 0, 0, at(pw), at(ph), useAdditiveBlit, sourceAlpha);
        write(name, pw / 2, ph / 2);
    }
    if (drawScore) {
        drawPanel(pic, Panel::Score, 0, at(H - ph), at(pw), at(H), useAdditiveBlit, sourceAlpha);
        write(scoreText(score), pw / 2, H - ph / 2);
    }
    if (drawFrags) {
        drawPanel(pic, Panel::Frags, at(W - pw), at(H - ph), at(W), at(H), useAdditiveBlit, sourceAlpha);
        write(fragsText(frags), W - pw / 2, H - ph / 2);
    }
    if (drawNitro)
        drawPanel(pic, Panel::Nitro, at(W / 2 - pw / 2), at(H - ph), at(W / 2 + pw / 2), at(H), useAdditiveBlit,
                  sourceAlpha);
    if (drawSide && hasSide()) {
        // At 720 high the strip's centre is 423.5, so with pw 256 it spans y 296 to 552 and x 1232
        // to 1280.
        drawPanel(pic, Panel::Side, at(W - ph), at(H / 1.7 - pw / 2), at(W), at(H / 1.7 + pw / 2), useAdditiveBlit,
                  sourceAlpha);
        // The scores start pw / 3.5 above the strip's centre, each the next pw / (teams + 1)
        // lower: two teams at 720 high start at y 350 and then 435.
        const double spacing = pw / static_cast<double>(teamScores.size() + 1);
        double y = at(H / 1.7 - pw / 3.5);
        for (std::size_t k = 0; k < teamScores.size(); ++k) {
            // A team without a colour is written in black (0).
            pic.setForeColor(k < teamColors.size() ? static_cast<uint32_t>(teamColors[k]) : 0);
            const std::string text = std::to_string(teamScores[k]);
            // Each score is centred on the strip's middle, W - ph / 2.
            pic.textOut(at(W - ph / 2 - pic.textWidth(text) / 2), static_cast<int32_t>(y), text);
            y = at(y + spacing);
        }
    }
}

bool HUDSimple::inititialize(Picture& pic, const Settings& settings) {
    // Same font fitting and colour as the full form, so the texts match in size; the answer is
    // true.
    fontName_ = settings.fontName;
    fitFont(pic, settings.fontName);
    color_ = platform::rgb(settings.red, settings.green, settings.blue);
    side_ = !settings.side.empty();
    return true;
}

// The panel kind, blit mode and alpha are ignored: every panel is the same outline.
void HUDSimple::drawPanel(Picture& pic, Panel, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool, int32_t) {
    drawOutline(pic, x1, y1, x2, y2);  // in the HUD colour, the picture's ForeColor here
}

}  // namespace kelvo::play
