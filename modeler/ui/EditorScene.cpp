#include "modeler/ui/EditorScene.h"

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
    // Solid by solid, every light measured while the solid's points are at hand; each light
    // still takes the solids in their order, and a fit moves no light.
    std::vector<kelvo::LightRange> ranges(lights.size());
    for (const auto& s : solids)
        for (std::size_t k = 0; k < lights.size(); ++k) {
            float rmin, rmax;
            s->getRMinRMax(rmin, rmax, lights[k]->X, lights[k]->Y, lights[k]->z);
            ranges[k].take(rmin, rmax);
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
