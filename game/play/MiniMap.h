#pragma once
// The minimap in a viewport's top right corner: every rider's trail seen straight from above in
// a parallel projection, framed on the left and below by three pictures tinted in the rider's
// colour. This class is the minimap interface and its full form; MiniMapSimple frames it with
// outlines. In capture the flag the carrier's trail is drawn hollow with dash-dot outlines.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine3d/ScenePass.h"
#include "engine3d/Solid3d.h"
#include "engine3d/Walls.h"
#include "media/CImage.h"
#include "platform/draw/Picture.h"

namespace kelvo::play {

// One trail per rider, in rider order; the game window keeps it and the minimaps read it.
using WallCollection = std::vector<std::shared_ptr<engine::WallSegment>>;

class MiniMap {
public:
    virtual ~MiniMap() = default;

    // The blitter the border pictures load for (the match's safe mode); before initialize.
    void setSafeMode(bool safeMode) { safeMode_ = safeMode; }

    // How a minimap is made; the defaults are the game's: its border pictures, a camera straight
    // above the arena in a parallel projection, the map about two sevenths of the picture's height.
    struct Settings {
        std::string background = "\\HUD\\Minimap.dib";  // accepted and not used
        std::string leftBorder = "\\HUD\\up_down_border.dib";
        std::string cornerBorder = "\\HUD\\corner_border.dib";
        std::string bottomBorder = "\\HUD\\left_right_border.dib";
        uint8_t bitDepth = 32;
        float red = 0, green = 0, blue = 0;  // the rider's colour, which the borders are tinted toward
        float width = 0, height = 0, increment = 10;  // the arena's size and cell
        float eyeTheta = 0, eyePhi = 1.5697963f, eyeR = 10;
        float focusX = 0, focusY = 0, focusZ = 0;
        float amplify = 50;  // the borders' tint's lift
        float picHeightMult = 0.2857143f;
        int16_t projectionType = 0;  // 1: perspective
    };

    // `wallCollection` is kept by reference and must outlive the minimap. Scale: s = the
    // picture's height x picHeightMult / (max(width, height) - increment); the map lies at
    // (W - (height + increment) s, 0) to (W, (width - increment) s).
    void initialize(const platform::Picture& pic, const WallCollection& wallCollection, const Settings& settings);
    // Draws the frame and every trail. solidB is the trails' behaviour: its cull distance is
    // raised to the map's for the draw, so that no wall is culled for distance, and put back.
    // The carrier's trail (FlagCarrierIndex, from 1) is drawn hollow; its queue of styles ends as
    // it began. FRed, FGreen, FBlue force the walls' colour (-1: their own). Every trail's
    // transformed points are reset afterwards, whatever ResetAfterDraw says.
    void draw(platform::Picture& pic, int16_t ambient_light, bool ResetAfterDraw,
              const std::shared_ptr<engine::SolidBehavior>& solidB, int32_t FlagCarrierIndex = -1, int32_t FRed = -1,
              int32_t FGreen = -1, int32_t FBlue = -1);

    float scale() const { return s_; }
    // The map rectangle in pixels of the picture it was initialised for.
    float x1() const { return x1_; }
    float y1() const { return y1_; }
    float x2() const { return x2_; }
    float y2() const { return y2_; }
    const engine::Matrix4& screenMatrix() const { return screen_; }

protected:
    virtual void loadBorders(const std::string& leftPath, const std::string& cornerPath, const std::string& bottomPath,
                             uint8_t BIDBitDepth, float red, float green, float blue, float amplify);
    virtual void drawFrame(platform::Picture& pic);

    bool safeMode_ = true;

private:
    media::CImage left_, corner_, bottom_;
    const WallCollection* walls_ = nullptr;
    std::shared_ptr<engine::SolidBehavior> own_ = std::make_shared<engine::SolidBehavior>();
    engine::OrbitView view_;
    float s_ = 0;
    engine::Matrix4 screen_ = engine::Matrix4::identity();
    float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    std::optional<engine::ScenePass> pass_;  // made at the first draw, kept for its working storage
    engine::SceneContent content_;
};

}  // namespace kelvo::play
