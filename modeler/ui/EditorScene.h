#pragma once
// The one render order of the editor's pictures, the four viewports' and the
// splash's: place every solid (unculled, back faces hidden and culled from the
// eye as the view asks, transformed to the screen, clipped at the eye), place
// the scene's other parts, order the solids far to near, fit the lights, clear
// the picture, then draw the backdrop, the solids far to near and the overlay.
// A caller describes its scene and makes one call.
#include <array>
#include <functional>
#include <optional>

#include "modeler/core/Transformed3d.h"
#include "platform/draw/Picture.h"

namespace kelvo::modeler {

struct ViewRecord;

// Where the scene is seen from.
struct EditorView {
    Matrix4 M{};  // model to screen
    float eyeX = 0, eyeY = 0, eyeZ = 0;
    float eyeR = 0;  // nothing nearer the eye than this is drawn
    bool backfaceRemoval = true;
    bool wireFrame = false;
};

// A viewport's view of a record on its picture.
EditorView viewportView(const platform::Picture& pic, const ViewRecord& record);

struct EditorScene {
    const SolidList* solids = nullptr;
    const LightList* lights = nullptr;
    int16_t ambientLight = 50;
    std::optional<int32_t> backColor;  // the picture's own when not given
    bool resetAfterDraw = false;
    std::array<int32_t, 3> selectedFaceColor{0, 50, 150};
    // The forced colour of a selected solid; (-1, -1, -1) draws it lit.
    std::array<int32_t, 3> selectedSolidColor{-1, -1, -1};
    std::function<void(const EditorView&)> placeOthers;             // workplanes, profiles, grid
    std::function<SolidList(const SolidList&)> farToNear;          // the placed solids' order (depths set)
    std::function<void(const ShadeContext&)> backdrop;              // drawn before the solids
    std::function<void()> overlay;                                  // drawn after them
};

void renderEditorScene(platform::Picture& pic, const EditorView& view, const EditorScene& scene);

// The scene's first step alone: the solids unculled, back faces hidden and culled as the view
// asks, transformed to the screen, clipped at the eye and given their depth (SetZMax), each
// solid through all of it in turn.
void placeSolids(const SolidList& solids, const EditorView& view);

// Fits every light to the solids by the game's rule (`LightRange`).
void fitLightsToSolids(const LightList& lights, const SolidList& solids);

}  // namespace kelvo::modeler
