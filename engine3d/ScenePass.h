#pragma once
// One picture of 3D objects, in the engine's one order: clear the culled marks, move (model ->
// world, Coord -> Coord2), cull from the eye, collect what is to be drawn, transform to the
// screen (-> Trans), clip at the eye, take the depth keys, RadixSort far to near, fit the lights,
// draw the backdrop and then the sorted objects, and reset every object's transformed points.
// The game's viewports, the menu, the garage, the score-board logo, the contact sheet and the
// benchmark all draw through it; what differs between them is the options and the content.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine3d/Object3D.h"
#include "engine3d/RadixSort.h"
#include "engine3d/VisualTransformer.h"

namespace kelvo::engine {

// An object of the picture and, when it moves for this picture, its model -> world matrix.
// Without one the object's world copy (Coord2) is taken as it stands. A tint given here is put
// on the object and everything it contributes for this picture alone (a flag carrier's
// outline), in place of the object's own first queued tint.
struct SceneItem {
    Object3DRef object;
    std::optional<Matrix4> move;
    VisualTransformerRef tint = nullptr;
};

// A camera on the sphere of `distance` round the origin, at `azimuth` and `elevation`, looking at
// the focus; the picture `pixelsPerUnit` to the unit on the focal plane (y up), the focus at
// (centreX, centreY). Every caller's camera is one of these.
struct OrbitView {
    float focusX = 0, focusY = 0, focusZ = 0;
    float distance = 1, azimuth = 0, elevation = 0;
    float pixelsPerUnit = 1;
    float centreX = 0, centreY = 0;
    bool perspective = true;  // false: a parallel projection

    void eye(float& x, float& y, float& z) const;
    // World -> screen.
    Matrix4 toScreen() const;
};

// What one call draws. The backdrop (the surroundings, then the floor) is drawn first, in its
// order and unsorted; the items are sorted among each other by depth.
struct SceneContent {
    std::vector<SceneItem> backdrop;
    std::vector<SceneItem> items;
    // Placed and carried to the screen as the items are, then reset, but neither sorted nor
    // drawn: objects a picture leaves out whose screen places are still asked for (the mouse
    // picks the items of a menu page that a page change hides). Done first.
    std::vector<SceneItem> hidden;
    // After the cull, the picture's copies of the lights get Rmin and Kdist fitted to these
    // (fitLights); none leaves them as the caller's lights have them.
    std::vector<Object3D*> lightTargets;
    // Puts what an item contributes to the depth sort into `out` after the cull; empty: the
    // item's own addVisibleParts.
    std::function<void(const Object3DRef& item, std::vector<Object3DRef>& out)> collect;
};

class ScenePass {
public:
    struct Options {
        // Cull, transform and light the moved copy (Coord2); false works on the model
        // coordinates, as the menu and the garage do.
        bool useCoord2 = true;
        // The game's world moves under its lights: the picture's copies of the lights are
        // shifted by these whole offsets in x and z and light from there.
        std::optional<std::array<int32_t, 2>> lightShift;
        // Draw only the first faces of every solid, as a respawning rider sees.
        std::optional<float> countedFaces;
        // Forced colour channels given to every object's draw; -1 in all three draws the
        // faces' own colours.
        int32_t forcedRed = -1, forcedGreen = -1, forcedBlue = -1;
        // For a picture of the backdrop alone without light targets whose objects share no
        // points (the trails of a map): each part is reset, placed, viewed, drawn and reset
        // before the next, the same picture as resetting every object and then the one order,
        // in one sweep over the parts instead of five.
        bool backdropPartByPart = false;
        // The largest side of a billboard on this picture, and its half.
        int32_t maxSpriteSize = 0, halfMaxSpriteSize = 0;
    };

    explicit ScenePass(Picture& target) : target_(&target) {}

    void setTarget(Picture& target) { target_ = &target; }
    Picture& target() const { return *target_; }
    // `toScreen` takes the culled slot to screen coordinates; the eye culls and, unless
    // setLightingEye says otherwise, lights; faces reaching `eyeDistance` in depth are clipped.
    void setView(const Matrix4& toScreen, float eyeX, float eyeY, float eyeZ, float eyeDistance);
    // The orbit camera's view, faces clipped at its distance.
    void setView(const OrbitView& view);
    // The game lights from its focus point rather than from the camera.
    void setLightingEye(float eyeX, float eyeY, float eyeZ);
    // The caller's lights, never written: a picture that shifts or fits them works on copies.
    void setLights(LightList lights) { lights_ = std::move(lights); }
    const LightList& lights() const { return lights_; }
    // The lights the last picture was lit with (its fitted, shifted copies, or the caller's).
    const LightList& frameLights() const { return copiedLights_ ? frameCopies_ : lights_; }
    void setAmbient(int16_t ambient) { ambient_ = ambient; }
    void setOptions(const Options& options) { options_ = options; }
    const Options& options() const { return options_; }

    // Renders the content onto the target (which it does not clear). Returns how many objects
    // went through the depth sort.
    int render(const SceneContent& content);

    // The default collection: what the item itself contributes (a trail its visible walls, a
    // culled mesh or solid nothing, anything else itself).
    static void collectVisible(const Object3DRef& item, std::vector<Object3DRef>& out) {
        item->addVisibleParts(item, out);
    }
    // For every light: Rmin := the nearest distance of the targets' faces to it, Kdist := the
    // farthest minus twice the nearest (1e30 and -1e30 when no face answers). Each target is
    // asked once for all the lights; `scratch` is working space.
    static void fitLights(const LightList& lights, const std::vector<Object3D*>& targets, std::vector<float>& scratch);
    static void fitLight(LightSource& light, const std::vector<Object3D*>& targets);

private:
    void prepare(const SceneItem& item);
    void carryHidden(const SceneItem& item);
    void project(Object3D& object);
    void drawOne(Object3D& object, const VisualTransformer* tint);
    // The lights this picture is lit with: the caller's, or copies when they are to be shifted
    // or fitted.
    void takeFrameLights(bool fitted);
    const VisualTransformer* tintOf(const Object3D* part) const;

    Picture* target_;
    Matrix4 toScreen_ = Matrix4::identity();
    float eye_[3] = {0, 0, 0};
    std::optional<std::array<float, 3>> lightingEye_;
    float eyeDistance_ = 0;
    LightList lights_;
    LightList frameCopies_;  // kept from picture to picture
    bool copiedLights_ = false;  // the last picture was lit by frameCopies_
    DrawContext ctx_;
    int16_t ambient_ = 200;
    Options options_;
    RadixSort sorter_;
    // Reused from picture to picture.
    std::vector<Object3DRef> collected_;
    std::vector<ObjectRef> sorted_;
    std::vector<std::pair<const Object3D*, const VisualTransformer*>> partTints_;  // by part, sorted
    std::vector<float> ranges_;  // fitLights' working space
};

// A pass kept between pictures for its working storage: made at the first picture, aimed at
// `target` for each later one.
inline ScenePass& keptPass(std::optional<ScenePass>& pass, Picture& target) {
    if (pass)
        pass->setTarget(target);
    else
        pass.emplace(target);
    return *pass;
}

}  // namespace kelvo::engine
