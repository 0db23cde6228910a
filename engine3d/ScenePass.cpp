/*
 * Carries one picture through ScenePass. The view comes from setView, either as a matrix and eye
 * or from an OrbitView. takeFrameLights takes the lights or copies them. render then runs the
 * fixed order over a SceneContent. collected_, partTints_, sorted_, frameCopies_ and the sorter
 * are reused from call to call, so one pass draws one picture at a time. fitLights and fitLight
 * are static and touch only the lights and targets they are given.
 */
#include "engine3d/ScenePass.h"

#include <algorithm>

#include "engine3d/Math3D.h"

namespace kelvo::engine {

void OrbitView::eye(float& x, float& y, float& z) const { M3Ops::sphericalToCartesian(distance, azimuth, elevation, x, y, z); }

Matrix4 OrbitView::toScreen() const {
    Matrix4 look, scale, centre, screen, full;
    // The look-at matrix uses (0, 1, 0) as up, and the perspective flag is passed as 1 or 0.
    M3Ops::lookAtMatrixSpherical(look, perspective ? 1 : 0, distance, elevation, azimuth, focusX, focusY, focusZ, 0, 1,
                                 0);
    // The y scale is negated, so the view's y runs opposite to the picture's, as OrbitView's "y
    // up" needs.
    M3Ops::scaleMatrix(scale, pixelsPerUnit, -pixelsPerUnit, 1);
    M3Ops::translationMatrix(centre, centreX, centreY, 0);
    M3Ops::multiplyMatrix(screen, scale, centre);
    M3Ops::multiplyMatrix(full, look, screen);
    return full;
}

void ScenePass::setView(const OrbitView& view) {
    float x, y, z;
    view.eye(x, y, z);
    // The orbit distance is also the clip depth.
    setView(view.toScreen(), x, y, z, view.distance);
}

void ScenePass::setView(const Matrix4& toScreen, float eyeX, float eyeY, float eyeZ, float eyeDistance) {
    toScreen_ = toScreen;
    eye_[0] = eyeX;
    eye_[1] = eyeY;
    eye_[2] = eyeZ;
    eyeDistance_ = eyeDistance;
}

void ScenePass::setLightingEye(float eyeX, float eyeY, float eyeZ) {
    lightingEye_ = std::array<float, 3>{eyeX, eyeY, eyeZ};
}

// Culled marks first: a move skips the faces that are still marked from the last picture.
// After the move the screen transform starts afresh from the moved copy.
void ScenePass::prepare(const SceneItem& item) {
    item.object->place(item.move ? &*item.move : nullptr, eye_[0], eye_[1], eye_[2], options_.useCoord2);
}

void ScenePass::carryHidden(const SceneItem& item) {
    // The reset comes straight after the projection, so a hidden object carries no transformed
    // points into this picture's sort or draw.
    prepare(item);
    project(*item.object);
    item.object->reset();
}

void ScenePass::project(Object3D& object) { object.view(toScreen_, options_.useCoord2, eyeDistance_); }

void ScenePass::drawOne(Object3D& object, const VisualTransformer* tint) {
    ctx_.tint = tint;
    object.draw(ctx_);
    // Resetting after each draw means the next picture starts from untransformed points.
    object.reset();
}

// The caller's lights stay as they are: what one picture shifts and fits is its own.
void ScenePass::takeFrameLights(bool fitted) {
    // Copies are needed only when this picture fits or shifts the lights; otherwise frameLights
    // hands out the caller's list.
    copiedLights_ = fitted || options_.lightShift;
    if (copiedLights_) {
        const std::size_t n = lights_.size();
        while (frameCopies_.size() < n) frameCopies_.push_back(std::make_shared<LightSource>());
        frameCopies_.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            *frameCopies_[k] = *lights_[k];
            if (options_.lightShift)
                frameCopies_[k]->ShiftLightSource((*options_.lightShift)[0], (*options_.lightShift)[1]);
        }
    }
    // The lighting eye replaces the eye for lighting only; culling and placing still use eye_.
    const float* eye = lightingEye_ ? lightingEye_->data() : eye_;
    // The context is rebuilt from an empty DrawContext, so no tint or other field survives from
    // the last picture.
    ctx_ = DrawContext{};
    ctx_.target = target_;
    ctx_.lights = &frameLights();
    ctx_.ambient = ambient_;
    ctx_.eyeX = eye[0];
    ctx_.eyeY = eye[1];
    ctx_.eyeZ = eye[2];
    ctx_.useShift = options_.lightShift.has_value();
    ctx_.useCoord2 = options_.useCoord2;
    ctx_.resetAfterDraw = true;
    ctx_.forcedRed = options_.forcedRed;
    ctx_.forcedGreen = options_.forcedGreen;
    ctx_.forcedBlue = options_.forcedBlue;
    ctx_.countedFaces = options_.countedFaces;
    ctx_.maxSpriteSize = options_.maxSpriteSize;
    ctx_.halfMaxSpriteSize = options_.halfMaxSpriteSize;
}

const VisualTransformer* ScenePass::tintOf(const Object3D* part) const {
    if (partTints_.empty()) return nullptr;
    // partTints_ is sorted by part pointer in render. lower_bound finds the first entry not below
    // the part, and a tint is returned only on an exact match.
    auto at = std::lower_bound(partTints_.begin(), partTints_.end(), part,
                               [](const auto& entry, const Object3D* p) { return entry.first < p; });
    return at != partTints_.end() && at->first == part ? at->second : nullptr;
}

int ScenePass::render(const SceneContent& content) {
    // Hidden items go first, before the lights are taken and before any visible item is placed.
    for (const SceneItem& item : content.hidden) carryHidden(item);
    takeFrameLights(!content.lightTargets.empty());
    // This shortcut needs no depth sort, so it returns 0 objects sorted.
    if (options_.backdropPartByPart && content.items.empty() && content.lightTargets.empty()) {
        for (const SceneItem& item : content.backdrop)
            item.object->eachPartInTurn(*target_, item.tint.get(), [&](Object3D& part) {
                part.reset();
                part.place(item.move ? &*item.move : nullptr, eye_[0], eye_[1], eye_[2], options_.useCoord2);
                project(part);
                drawOne(part, item.tint.get());
            });
        return 0;
    }

    for (const SceneItem& item : content.backdrop) prepare(item);
    // When placeAndView cannot also view the item, the item is only placed here, and the sort loop
    // below projects it.
    for (const SceneItem& item : content.items)
        if (!item.object->placeAndView(item.move ? &*item.move : nullptr, eye_[0], eye_[1], eye_[2],
                                       options_.useCoord2, toScreen_, eyeDistance_))
            prepare(item);

    collected_.clear();
    partTints_.clear();
    for (const SceneItem& item : content.items) {
        // This marks where this item's contributions start, so its tint is paired only with them.
        const std::size_t first = collected_.size();
        if (content.collect)
            content.collect(item.object, collected_);
        else
            collectVisible(item.object, collected_);
        if (item.tint)
            for (std::size_t k = first; k < collected_.size(); ++k)
                partTints_.emplace_back(collected_[k].get(), item.tint.get());
    }
    // Pairs compare by part pointer first, which is the order tintOf's binary search needs.
    std::sort(partTints_.begin(), partTints_.end());

    for (const SceneItem& item : content.backdrop) project(*item.object);
    sorter_.reset(8);
    for (const Object3DRef& o : collected_) {
        // Objects already viewed while being placed are not projected twice. All others are
        // projected and get their zmax here, and zmax is the sort key.
        if (!o->takeViewedWhilePlaced()) {
            project(*o);
            o->SetZMax();
        }
        sorter_.addObject(o, o->zmax());
    }
    // sorted_ comes out in ascending zmax and is drawn in that order.
    sorter_.getSortedObjects(sorted_);

    // Since lightTargets is not empty, takeFrameLights already made copies, and ctx_.lights points
    // at frameCopies_. So the values fitted here are the ones the draw reads.
    if (!content.lightTargets.empty()) fitLights(frameCopies_, content.lightTargets, ranges_);

    for (const SceneItem& item : content.backdrop) drawOne(*item.object, item.tint.get());
    for (const ObjectRef& o : sorted_) {
        // The cast holds because every object in sorted_ was added from collected_, a list of
        // Object3DRefs.
        auto& object = static_cast<Object3D&>(*o);
        drawOne(object, tintOf(&object));
    }
    return static_cast<int>(sorted_.size());
}

void ScenePass::fitLights(const LightList& lights, const std::vector<Object3D*>& targets,
                          std::vector<float>& scratch) {
    const std::size_t n = lights.size();
    // A single buffer is cut into four slices of n: nearest, farthest, and the per-target rmin and
    // rmax.
    scratch.resize(4 * n);
    float *nearest = scratch.data(), *farthest = nearest + n, *rmin = farthest + n, *rmax = rmin + n;
    std::fill(nearest, nearest + n, 1e30f);
    std::fill(farthest, farthest + n, -1e30f);
    for (Object3D* target : targets) {
        target->getRMinRMaxForLights(lights, rmin, rmax);
        for (std::size_t k = 0; k < n; ++k) {
            if (nearest[k] > rmin[k]) nearest[k] = rmin[k];
            if (rmax[k] > farthest[k]) farthest[k] = rmax[k];
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        lights[k]->Rmin = nearest[k];
        // For example, with the nearest face at 5 and the farthest at 40, Rmin is 5 and Kdist is
        // 40 - 2*5 = 30.
        lights[k]->Kdist = farthest[k] - 2 * nearest[k];
    }
}

void ScenePass::fitLight(LightSource& light, const std::vector<Object3D*>& targets) {
    // Not owned: the light stays the caller's.
    const LightList one{std::shared_ptr<LightSource>(std::shared_ptr<LightSource>(), &light)};
    std::vector<float> scratch;
    fitLights(one, targets, scratch);
}

}  // namespace kelvo::engine
