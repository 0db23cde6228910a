#pragma once
// The HUD for the simple-HUD setting: the same panels as plain outlines in the rider's colour,
// the score as "S: n" and the frags as "F: n". It loads no pictures.
#include "game/play/HudcImage.h"

namespace kelvo::play {

class HUDSimple : public HudcImage {
public:
    // Only the colour, the side flag and the font count: no picture is loaded.
    bool inititialize(platform::Picture& pic, const Settings& settings) override;

protected:
    void drawPanel(platform::Picture& pic, Panel panel, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   bool useAdditiveBlit, int32_t sourceAlpha) override;
    std::string scoreText(int32_t score) const override { return "S: " + std::to_string(score); }
    std::string fragsText(int32_t frags) const override { return "F: " + std::to_string(frags); }
    bool hasSide() const override { return side_; }

private:
    bool side_ = false;
};

}  // namespace kelvo::play
