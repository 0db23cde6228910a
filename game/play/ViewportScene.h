#pragma once
// What one viewport's scene shows, as the arena view describes it for the viewport painter.
#include <cstdint>

#include "engine3d/ScenePass.h"

namespace kelvo::match { class Riders; }

namespace kelvo::play {

struct ViewportScene {
    engine::SceneContent content;
    engine::OrbitView view;
    float eyeX = 0, eyeY = 0, eyeZ = 0;  // the lighting eye
    engine::LightList lights;
    int16_t ambient = 200;
    engine::ScenePass::Options options;
};

// The rider a human's viewport follows: the one watched while spectating, else the human.
int32_t viewedRider(const match::Riders& riders, int32_t human);

}  // namespace kelvo::play
