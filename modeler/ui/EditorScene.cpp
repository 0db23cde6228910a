#include "modeler/ui/EditorScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "modeler/ui/ViewRecord.h"

namespace kelvo::modeler {

EditorView viewportView(const platform::Picture& pic, const ViewRecord& record) {
    EditorView v;
    PlovaneOpsConsts::eyePosition(record, v.eyeX, v.eyeY, v.eyeZ);
    v.M = PlovaneOpsConsts::getViewMatrix(pic, record);
    v.eyeR = record.eyeR;
    v.backfaceRemoval = record.backfaceRemoval;
    v.wireFrame = record.wireFrame;
    return v;
}

void fitLightsToSolids(const LightList& lights, const SolidList& solids) {
    // Solid by solid: the corners of its unculled faces (of three corners or more, as a face
    // measures itself) are gathered once, then every light takes their nearest and farthest.
    // The square root keeps the order, so these are the figures of each face measuring its own
    // corners, without measuring a corner once for every face that shares it.
    std::vector<kelvo::LightRange> ranges(lights.size());
    std::vector<uint32_t> mark;
    std::vector<const float*> corners;
    uint32_t stamp = 0;
    for (const auto& t : solids) {
        const Solid3d* s = t->getSolid().get();
        if (!s) continue;
        ++stamp;
        corners.clear();
        for (const auto& f : s->Faces) {
            if (f->IsCulled || f->pointIndex.size() < 3) continue;
            for (const int32_t index : f->pointIndex) {
                const PointRecord& p = s->pointAt(index);  // an index out of range raises, as it did
                const auto at = static_cast<std::size_t>(index);
                if (at >= mark.size()) mark.resize(at + 1, 0);
                if (mark[at] == stamp) continue;
                mark[at] = stamp;
                corners.push_back(p.Coord);
            }
        }
        for (std::size_t k = 0; k < lights.size(); ++k) {
            float rmin = 1e30f, rmax = -1e30f;
            if (!corners.empty()) {
                const float lx = lights[k]->X, ly = lights[k]->Y, lz = lights[k]->z;
                float nearest2 = 1e30f, farthest2 = -1e30f;
                for (const float* c : corners) {
                    const float dx = c[0] - lx, dy = c[1] - ly, dz = c[2] - lz;
                    const float d2 = dx * dx + dy * dy + dz * dz;
                    nearest2 = std::min(nearest2, d2);
                    farthest2 = std::max(farthest2, d2);
                }
                rmin = std::min(rmin, std::sqrt(nearest2));
                rmax = std::max(rmax, std::sqrt(farthest2));
            }
            ranges[k].take(rmin, rmax);
        }
    }
    for (std::size_t k = 0; k < lights.size(); ++k) ranges[k].fit(*lights[k]);
}

// Solid by solid, each taken through every step while its faces are at hand (a solid's steps
// touch only its own faces and points).
void placeSolids(const SolidList& solids, const EditorView& v) {
    for (const auto& s : solids) {
        s->Culled(false);
        s->HideSurfaces(v.backfaceRemoval);
        // A wire frame without back-face removal shows every face.
        if (!(v.wireFrame && !v.backfaceRemoval)) s->cull(v.eyeX, v.eyeY, v.eyeZ);
        s->ApplyFull(v.M);
        s->clipEye(v.eyeR);
        s->SetZMax();  // the depth the far-to-near order reads
    }
}

void renderEditorScene(platform::Picture& pic, const EditorView& v, const EditorScene& scene) {
    const SolidList& solids = *scene.solids;
    placeSolids(solids, v);
    if (scene.placeOthers) scene.placeOthers(v);
    const SolidList sorted = scene.farToNear(solids);
    // After this picture's own cull: the fit skips the faces it culled.
    if (scene.lights) fitLightsToSolids(*scene.lights, solids);

    pic.setFillStyle(platform::vbFSSolid);
    pic.setDrawStyle(platform::vbInvisible);
    if (scene.backColor) pic.setBackColor(*scene.backColor);
    pic.cls();
    ShadeContext ctx;
    ctx.lights = scene.lights;
    ctx.ambientLight = scene.ambientLight;
    ctx.eyeX = v.eyeX, ctx.eyeY = v.eyeY, ctx.eyeZ = v.eyeZ;
    if (scene.backdrop) scene.backdrop(ctx);
    const auto& face = scene.selectedFaceColor;
    for (const auto& s : sorted) {
        const auto& forced = s->isSelected() ? scene.selectedSolidColor : std::array<int32_t, 3>{-1, -1, -1};
        s->draw(pic, ctx, scene.resetAfterDraw, v.wireFrame, forced[0], forced[1], forced[2], face[0], face[1], face[2]);
    }
    if (scene.overlay) scene.overlay();
}

}  // namespace kelvo::modeler
