/*
 * Sets up and draws the minimap. initialize fixes the scale, the map rectangle and an orbit view
 * from the settings, loads the frame pictures through the virtual loadBorders that MiniMapSimple
 * replaces, and keeps the trail collection by pointer. draw then paints the frame through the
 * virtual drawFrame and renders every trail as backdrop through a ScenePass kept between draws.
 * Before initialize, draw draws nothing.
 */
#include "game/play/MiniMap.h"

#include <algorithm>
#include <limits>

#include "engine3d/Math3D.h"
#include "engine3d/VisualTransformer.h"
#include "game/play/HudcImage.h"
#include "game/play/MiniMapSimple.h"
#include "platform/Color.h"
#include "platform/Numbers.h"

namespace kelvo::play {

using platform::Picture;

void MiniMap::initialize(const Picture& pic, const WallCollection& wallCollection, const Settings& settings) {
    const float width = settings.width, height = settings.height, increment = settings.increment;
    // This is the cull distance that draw lends to the trails' behaviour: width x height x 10.
    own_->setCullDistance(width * height * 10);
    loadBorders(settings.leftBorder, settings.cornerBorder, settings.bottomBorder, settings.bitDepth, settings.red,
                settings.green, settings.blue, settings.amplify);
    walls_ = &wallCollection;
    view_.focusX = settings.focusX;
    view_.focusY = settings.focusY;
    view_.focusZ = settings.focusZ;
    view_.distance = settings.eyeR;
    view_.azimuth = settings.eyeTheta;
    view_.elevation = settings.eyePhi;
    view_.perspective = settings.projectionType == 1;

    const float W = static_cast<float>(pic.width()), H = static_cast<float>(pic.height());
    // Worked: a 480-high picture, a 710 x 710 arena, cell 10 and the default multiplier give s =
    // 480 x 0.2857143 / 700, about 0.196 pixels per unit.
    s_ = H * settings.picHeightMult / (std::max(width, height) - increment);
    // Same example: tx = W - 720 x 0.196, about W - 141, and ty = 700 x 0.196, about 137, so the
    // map's rectangle sits in the picture's top right corner.
    const float tx = W - (height + increment) * s_, ty = (width - increment) * s_;
    engine::Matrix4 scale, move;
    // The negative y scale turns the arena's y axis upward on the screen.
    engine::M3Ops::scaleMatrix(scale, s_, -s_, 1);
    engine::M3Ops::translationMatrix(move, tx, ty, 0);
    engine::M3Ops::multiplyMatrix(screen_, scale, move);
    view_.pixelsPerUnit = s_;
    view_.centreX = tx;
    view_.centreY = ty;
    x1_ = tx;
    y1_ = 0;
    x2_ = W;
    y2_ = ty;
}

void MiniMap::loadBorders(const std::string& leftPath, const std::string& cornerPath, const std::string& bottomPath,
                          uint8_t BIDBitDepth, float red, float green, float blue, float amplify) {
    // The tint gets the complement of each channel, 255 minus it, rounded: a red rider (255, 0, 0)
    // passes (0, 255, 255).
    const int32_t r0 = nearestLong(255 - red), g0 = nearestLong(255 - green), b0 = nearestLong(255 - blue);
    for (auto [image, path] : {std::pair{&left_, &leftPath}, {&corner_, &cornerPath}, {&bottom_, &bottomPath}}) {
        image->LoadSprite(*path, BIDBitDepth, safeMode_);
        tintCImage(*image, r0, g0, b0, nearestLong(amplify));
    }
}

void MiniMap::drawFrame(Picture& pic) {
    int32_t alpha = 255;
    // The left strip stands left of the map over its full height, the corner sits under it, and
    // the bottom strip runs below the map. Each is stretched to its rectangle at full opacity.
    const double lw = left_.getWidth(), cw = corner_.getWidth(), ch = corner_.getHeight(), bh = bottom_.getHeight();
    left_.draw(pic, nearestLong(x1_ - lw), nearestLong(y1_), nearestLong(x1_), nearestLong(y2_), false, alpha);
    corner_.draw(pic, nearestLong(x1_ - cw), nearestLong(y2_), nearestLong(x1_), nearestLong(y2_ + ch), false, alpha);
    bottom_.draw(pic, nearestLong(x1_), nearestLong(y2_), nearestLong(x2_), nearestLong(y2_ + bh), false, alpha);
}

void MiniMap::draw(Picture& pic, int16_t ambient_light, bool, const std::shared_ptr<engine::SolidBehavior>& solidB,
                   int32_t FlagCarrierIndex, int32_t FRed, int32_t FGreen, int32_t FBlue) {
    if (!walls_) return;
    float eye[3];
    view_.eye(eye[0], eye[1], eye[2]);

    // The trails' own cull distance is saved here and put back after the render.
    const float cullDistance = solidB ? solidB->getCullDistance() : 0;
    if (solidB) solidB->setCullDistance(own_->getCullDistance());
    platform::SavedAttributes saved(pic);

    drawFrame(pic);

    // Each trail is drawn in collection order, unsorted: the pass's backdrop, every wall's
    // transformed points reset first. Nothing is clipped at the eye of a parallel projection
    // from above.
    // The carrier's trail alone is drawn hollow, for this picture only.
    content_.backdrop.clear();
    for (std::size_t k = 0; k < walls_->size(); ++k) {
        engine::VisualTransformerRef tint;
        // FlagCarrierIndex counts from 1, so slot k matches k + 1, and the default -1 matches
        // none. The hollow style is made anew in each draw and reaches no other picture.
        if (static_cast<int64_t>(k) + 1 == FlagCarrierIndex) {
            tint = std::make_shared<engine::VisualTransformer>();
            tint->initialize(pic.foreColor(), pic.fillColor(), platform::vbDashDot, platform::vbFSTransparent);
        }
        content_.backdrop.push_back({(*walls_)[k], std::nullopt, tint});
    }

    engine::keptPass(pass_, pic);
    pass_->setView(view_.toScreen(), eye[0], eye[1], eye[2], std::numeric_limits<float>::infinity());
    // An empty light list leaves the ambient level as the trails' only light.
    pass_->setLights({});
    pass_->setAmbient(ambient_light);
    engine::ScenePass::Options options;
    options.useCoord2 = false;
    options.backdropPartByPart = true;  // the trails share no walls; resets each wall first
    options.forcedRed = FRed;
    options.forcedGreen = FGreen;
    options.forcedBlue = FBlue;
    pass_->setOptions(options);
    pass_->render(content_);
    if (solidB) solidB->setCullDistance(cullDistance);
}

void MiniMapSimple::loadBorders(const std::string& leftPath, const std::string& cornerPath,
                                const std::string& bottomPath, uint8_t BIDBitDepth, float red, float green, float blue,
                                float) {
    // Only the three pictures' sizes are kept. Amplify is ignored, as outlines take no tint.
    media::CImage left, corner, bottom;
    left.LoadSprite(leftPath, BIDBitDepth, safeMode_);
    corner.LoadSprite(cornerPath, BIDBitDepth, safeMode_);
    bottom.LoadSprite(bottomPath, BIDBitDepth, safeMode_);
    leftWidth_ = left.getWidth();
    cornerWidth_ = corner.getWidth();
    cornerHeight_ = corner.getHeight();
    bottomHeight_ = bottom.getHeight();
    color_ = platform::rgb(nearestLong(red), nearestLong(green), nearestLong(blue));
}

void MiniMapSimple::drawFrame(Picture& pic) {
    // The pen colour is saved and put back after the four outlines.
    const uint32_t foreColor = pic.foreColor();
    pic.setForeColor(color_);
    const int32_t left = nearestLong(x1()), top = nearestLong(y1()), right = nearestLong(x2()),
                  bottom = nearestLong(y2());
    drawOutline(pic, left, top, right, bottom);
    drawOutline(pic, left - leftWidth_, top, left, bottom);
    drawOutline(pic, left - cornerWidth_, bottom, left, bottom + cornerHeight_);
    drawOutline(pic, left, bottom, right, bottom + bottomHeight_);
    pic.setForeColor(foreColor);
}

}  // namespace kelvo::play
