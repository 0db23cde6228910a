#pragma once
// A draw's context written out as the tests read best: one line with every value of the draw.
#include <optional>

#include "engine3d/Object3D.h"

namespace kelvo::engine::testing {

inline DrawContext drawWith(platform::Picture& pic, const LightList& lights, int16_t ambient, float eyeX, float eyeY,
                            float eyeZ, bool useShift, bool resetAfterDraw, bool useCoord2, int32_t red = -1,
                            int32_t green = -1, int32_t blue = -1, std::optional<float> countedFaces = {}) {
    DrawContext ctx;
    ctx.target = &pic;
    ctx.lights = &lights;
    ctx.ambient = ambient;
    ctx.eyeX = eyeX;
    ctx.eyeY = eyeY;
    ctx.eyeZ = eyeZ;
    ctx.useShift = useShift;
    ctx.resetAfterDraw = resetAfterDraw;
    ctx.useCoord2 = useCoord2;
    ctx.forcedRed = red;
    ctx.forcedGreen = green;
    ctx.forcedBlue = blue;
    ctx.countedFaces = countedFaces;
    return ctx;
}

}  // namespace kelvo::engine::testing
