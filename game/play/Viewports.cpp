/*
 * Lays out a match's split screen, builds each viewport's orbit camera and its projection, and
 * lights the arena. viewportLayout gives the window rectangles, and viewportView turns a camera's
 * angles and focus into an OrbitView for a picture of a given size. createProjectionMatrix only
 * asks that view for its screen transform. createLightSources always places ten white lights, and
 * with enhanced lights adds one coloured light per block anchor that forEachBlockAnchor visits.
 */
#include "game/play/Viewports.h"

#include "engine3d/Math3D.h"
#include "game/match/ArenaGrid.h"
#include "game/play/BlockAnchors.h"

namespace kelvo::play {

std::vector<ViewportRect> viewportLayout(int32_t humans, int16_t W, int16_t H) {
    // Halves are kept as doubles, so an odd size splits without rounding: W = 801 gives hw =
    // 400.5.
    const double w = W, h = H, hw = w / 2, hh = h / 2;
    switch (humans) {
        case 1: return {{0, 0, w, h}};
        case 2: return {{0, 0, w, hh}, {0, hh, w, hh}};
        // Worked example for three humans in 800 x 600: (0,0,400,300), (400,0,400,300) and
        // (0,300,400,300), which leaves the bottom-right quarter empty.
        case 3: return {{0, 0, hw, hh}, {hw, 0, hw, hh}, {0, hh, hw, hh}};
        case 4: return {{0, 0, hw, hh}, {hw, 0, hw, hh}, {0, hh, hw, hh}, {hw, hh, hw, hh}};
        default: return {};
    }
}

engine::OrbitView viewportView(float azimuth, float elevation, float eyeDistance, float scale, float focusX,
                               float focusY, float focusZ, float SW, float SH) {
    engine::OrbitView view;
    view.focusX = focusX;
    view.focusY = focusY;
    view.focusZ = focusZ;
    view.distance = eyeDistance;
    view.azimuth = azimuth;
    view.elevation = elevation;
    view.pixelsPerUnit = scale;
    view.centreX = static_cast<float>(SW / 2.0);
    // The focus sits below the picture's centre. For SH = 350 this is 175 + 100 = 275.
    view.centreY = static_cast<float>(SH / 2.0 + static_cast<double>(SH) / 3.5);
    return view;
}

Matrix4 createProjectionMatrix(float azimuth, float elevation, float eyeDistance, float scale, float focusX,
                               float focusY, float focusZ, float SW, float SH) {
    return viewportView(azimuth, elevation, eyeDistance, scale, focusX, focusY, focusZ, SW, SH).toScreen();
}

void anchorLightColour(int32_t kind, int16_t& r, int16_t& g, int16_t& b) {
    r = g = b = 0;
    const match::PowerUp* block = match::anchorKindPowerUp(kind);
    // A kind with no power-up (null) falls through to the blue channel.
    switch (block ? block->light : match::LightChannel::Blue) {
        case match::LightChannel::Red: r = 100; break;
        case match::LightChannel::Green: g = 100; break;
        case match::LightChannel::Blue: b = 100; break;
    }
}

engine::LightList createLightSources(int32_t width, int32_t height, int32_t increment, bool enhancedLights,
                                     const match::ArenaGrid& arena) {
    engine::LightList lights;
    // The corner lights are inset by one cell. With width 100 and increment 10, a = 90, so x runs
    // -90, 0, -90, 0, -45.
    const int32_t a = width - increment, b = height - increment;
    const float fa = static_cast<float>(a), fb = static_cast<float>(b);
    const float x[5] = {-fa, 0, -fa, 0, fa / -2.0f};
    const float z[5] = {-fb, -fb, 0, 0, fb / -2.0f};
    // The five positions are laid at height 3 first and then again at height 0, so the list holds
    // ten lights in that order.
    for (float y : {3.0f, 0.0f})
        for (int k = 0; k < 5; ++k) {
            auto light = std::make_shared<LightSource>();
            light->initialize(x[k], y, z[k], 200, 200, 200);
            lights.push_back(std::move(light));
        }
    if (!enhancedLights) return lights;
    forEachBlockAnchor(arena, width, height, increment, [&](int32_t i, int32_t j, const match::PowerUp& block) {
        int16_t r, g, bl;
        anchorLightColour(block.anchor(), r, g, bl);
        auto light = std::make_shared<LightSource>();
        // Each coloured light hangs at height 1 over the cell (i, j), offset by -3 on both axes.
        light->initialize(static_cast<float>(-i - 3), 1, static_cast<float>(-j - 3), r, g, bl);
        lights.push_back(std::move(light));
    });
    return lights;
}

}  // namespace kelvo::play
