#pragma once
// The game's logo tumbling behind the score boards: its own camera on a sphere round the object,
// nudged every simulation step, and a view built from that camera and the picture's size.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine3d/Object3D.h"
#include "engine3d/ScenePass.h"
#include "engine3d/Values.h"

namespace kelvo::play {

class ScoreBoardMesh {
public:
    ScoreBoardMesh();

    void initialize(engine::Object3DRef theM, float initialEyeTheta, float initialEyePhi, float initialEyeR);
    void setEyePos(float initialEyeTheta, float initialEyePhi, float initialEyeR);
    void setColors(int32_t red, int32_t green, int32_t blue);
    // deltaTheta: the azimuth step, deltaPhi: the elevation step.
    void setEyeRotationSpeed(float deltaTheta, float deltaPhi);
    // One step: the azimuth turns on, the elevation nods between just short of the poles.
    void rotateMesh();
    // The object in the kept colour (forced base colour, lit as usual), from the camera toward
    // the origin, scaled to the picture's width times `scalefactor`, centred on the picture.
    void drawTheMesh(platform::Picture& pic, int16_t ambient_light, const engine::LightList& theLights,
                     float scalefactor);

    const engine::Camera& camera() const { return camera_; }
    // The kept colour's channels.
    int32_t red() const { return red_; }
    int32_t green() const { return green_; }
    int32_t blue() const { return blue_; }
    bool rising() const { return rising_; }

private:
    int32_t red_ = 0, green_ = 0, blue_ = 0;
    engine::Camera camera_;
    engine::Object3DRef object_;
    float elevationStep_, azimuthStep_;
    bool rising_ = false;
    engine::SceneContent content_;
    std::optional<engine::ScenePass> pass_;  // made at the first draw, kept for its working storage
};

}  // namespace kelvo::play
