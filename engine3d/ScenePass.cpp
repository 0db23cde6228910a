#include "engine3d/ScenePass.h"

#include "engine3d/Mesh.h"
#include "engine3d/Walls.h"

namespace kelvo::engine {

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

void ScenePass::project(Object3D& object) { object.view(toScreen_, options_.useCoord2, eyeDistance_); }

void ScenePass::drawOne(Object3D& object) {
    const float* eye = lightingEye_ ? lightingEye_->data() : eye_;
    // Fresh channels for every object: a forcing draw writes 0 into the negative ones.
    int32_t r = options_.forcedRed, g = options_.forcedGreen, b = options_.forcedBlue;
    if (options_.countedFaces)
        object.DrawCounted(*target_, lights_, ambient_, eye[0], eye[1], eye[2], options_.useShift, true,
                           options_.useCoord2, *options_.countedFaces, r, g, b);
    else
        object.draw(*target_, lights_, ambient_, eye[0], eye[1], eye[2], options_.useShift, true, options_.useCoord2,
                    r, g, b);
    object.reset();
}

int ScenePass::render(const SceneContent& content) {
    if (options_.backdropPartByPart && content.items.empty() && content.lightTargets.empty()) {
        for (const SceneItem& item : content.backdrop)
            item.object->eachPartInTurn(*target_, [&](Object3D& part) {
                part.reset();
                part.place(item.move ? &*item.move : nullptr, eye_[0], eye_[1], eye_[2], options_.useCoord2);
                project(part);
                drawOne(part);
            });
        return 0;
    }

    for (const SceneItem& item : content.backdrop) prepare(item);
    for (const SceneItem& item : content.items) prepare(item);

    collected_.clear();
    for (const SceneItem& item : content.items) {
        if (content.collect)
            content.collect(item.object, collected_);
        else
            collectVisible(item.object, collected_);
    }

    for (const SceneItem& item : content.backdrop) project(*item.object);
    sorter_.reset(8);
    for (const Object3DRef& o : collected_) {
        project(*o);
        o->SetZMax();
        sorter_.addObject(o, o->zmax());
    }
    sorter_.getSortedObjects(sorted_);

    if (!content.lightTargets.empty()) fitLights(content.lightTargets);

    for (const SceneItem& item : content.backdrop) drawOne(*item.object);
    for (const ObjectRef& o : sorted_) drawOne(static_cast<Object3D&>(*o));
    return static_cast<int>(sorted_.size());
}

void ScenePass::collectVisible(const Object3DRef& item, std::vector<Object3DRef>& out) {
    Object3D* o = item.get();
    if (auto* trail = dynamic_cast<WallSegment*>(o)) {
        trail->appendVisibleWallSegments(out);
        return;
    }
    if (auto* cycle = dynamic_cast<CycleMesh*>(o); cycle && cycle->isCulled()) return;
    if (auto* mesh = dynamic_cast<Mesh*>(o); mesh && mesh->isCulled()) return;
    if (auto* solid = dynamic_cast<Solid3d*>(o); solid && solid->isCulled()) return;
    out.push_back(item);
}

void ScenePass::fitLights(const std::vector<Object3D*>& targets) {
    const std::size_t n = lights_.size();
    ranges_.resize(4 * n);
    float *nearest = ranges_.data(), *farthest = nearest + n, *rmin = farthest + n, *rmax = rmin + n;
    std::fill(nearest, nearest + n, 1e30f);
    std::fill(farthest, farthest + n, -1e30f);
    for (Object3D* target : targets) {
        target->getRMinRMaxForLights(lights_, rmin, rmax);
        for (std::size_t k = 0; k < n; ++k) {
            if (nearest[k] > rmin[k]) nearest[k] = rmin[k];
            if (rmax[k] > farthest[k]) farthest[k] = rmax[k];
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        lights_[k]->Rmin = nearest[k];
        lights_[k]->Kdist = farthest[k] - 2 * nearest[k];
    }
}

void ScenePass::fitLight(LightSource& light, const std::vector<Object3D*>& targets) {
    float nearest = 1e30f, farthest = -1e30f;
    for (Object3D* target : targets) {
        float rmin, rmax;
        target->getRMinRMax(rmin, rmax, light.X, light.Y, light.z);
        if (nearest > rmin) nearest = rmin;
        if (rmax > farthest) farthest = rmax;
    }
    light.Rmin = nearest;
    light.Kdist = farthest - 2 * nearest;
}

}  // namespace kelvo::engine
