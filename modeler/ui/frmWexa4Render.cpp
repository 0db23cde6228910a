// Rendering of the viewports: every object projected with the viewport's view
// matrix, solids drawn far to near, then workplanes, profiles, the axes and the
// current tool's overlay.
#include <QAction>

#include "modeler/ui/frmWexa4.h"
#include "platform/window/PictureWidget.h"

namespace kelvo::modeler {

void frmWexa4::drawAllViewports() {
    // The fit depends on the solids and the lights only, not on the view: once for all four.
    fitLightsToSolids();
    for (int i = 0; i < kViewports; ++i) drawViewport(i, false);
}

void frmWexa4::drawViewport(int index, bool fitLights) {
    platform::Picture& pic = pictures[static_cast<std::size_t>(index)];
    const ViewRecord& v = views[static_cast<std::size_t>(index)];
    float ex, ey, ez;
    PlovaneOpsConsts::eyePosition(v, ex, ey, ez);
    const Matrix4 M = PlovaneOpsConsts::getViewMatrix(pic, v);
    const bool showGrid = mnuViewDisplayGrid->isChecked();

    for (const auto& s : doc.getSolids()) {
        s->Culled(false);
        s->HideSurfaces(v.backfaceRemoval);
        if (!(v.wireFrame && !v.backfaceRemoval)) s->cull(ex, ey, ez);
    }
    for (const auto& s : doc.getSolids()) {
        s->ApplyFull(M);
        s->clipEye(v.eyeR);
    }
    for (const auto& w : doc.getWorkPlanes()) {
        w->ApplyFull(M);
        w->clipEye(v.eyeR);
    }
    for (const auto& p : doc.getProfiles()) p->ApplyFull(M);
    if (showGrid) {
        grid.resetTransformedPoints();
        grid.cull(ex, ey, ez);
        grid.ApplyFull(M);
        grid.clipEye(v.eyeR);
    }
    const auto sorted = getSolidsSortedByDepth();
    if (fitLights) fitLightsToSolids();

    pic.setFillStyle(platform::vbFSSolid);
    pic.setDrawStyle(platform::vbInvisible);
    pic.setBackColor(0x000000);
    pic.cls();
    ShadeContext ctx;
    ctx.lights = &lights;
    ctx.ambientLight = 50;
    ctx.eyeX = ex, ctx.eyeY = ey, ctx.eyeZ = ez;
    if (showGrid) grid.draw(pic, ctx, true, 100, 100, 100);
    for (const auto& s : sorted) {
        if (s->isSelected())
            s->draw(pic, ctx, false, v.wireFrame, 150, 0, 0, 0, 50, 150);
        else
            s->draw(pic, ctx, false, v.wireFrame, -1, -1, -1, 0, 50, 150);
    }
    for (const auto& w : doc.getWorkPlanes()) w->draw(pic, platform::vbDiagonalCross, 0, 150, 0);
    for (const auto& p : doc.getProfiles()) p->draw(pic, 0, 100, 255);
    if (mnuViewDisplayReferenceAxes->isChecked())
        referenceAxes.draw(pic, v.eyeR, v.eyeTheta, v.eyePhi, static_cast<int16_t>(v.projectionType), true, 0, 0);
    if (mnuViewDisplayZeroAxes->isChecked())
        zeroAxes.draw(pic, v.eyeR, v.eyeTheta, v.eyePhi, static_cast<int16_t>(v.projectionType), false, v.panX, v.panY);
    if (currentTool) {
        ToolEvent e = toolEvent(index, 0, 0, std::make_shared<viewInfo>(v));
        currentTool->drawDatum(e);
    }
    if (auto* w = viewports[static_cast<std::size_t>(index)]; w && w->isVisible()) w->present();
}

void frmWexa4::fitLightToSolids(kelvo::LightSource& light) {
    float nearestDistance = 1e30f, farthest = -1e30f;
    for (const auto& s : doc.getSolids()) {
        float rmin, rmax;
        s->getRMinRMax(rmin, rmax, light.X, light.Y, light.z);
        if (rmin < nearestDistance) nearestDistance = rmin;
        if (rmax > farthest) farthest = rmax;
    }
    light.Rmin = nearestDistance;
    light.Kdist = farthest - 2 * nearestDistance;
}

void frmWexa4::fitLightsToSolids() {
    for (const auto& l : lights) fitLightToSolids(*l);
}

std::vector<std::shared_ptr<Transformed3d>> frmWexa4::getSolidsSortedByDepth() {
    if (!depthSorter) depthSorter = std::make_unique<RadixSort>();
    depthSorter->reset(8);
    for (const auto& s : doc.getSolids()) {
        s->SetZMax();
        depthSorter->addObject(s, s->zmax());
    }
    std::vector<std::shared_ptr<Transformed3d>> out;
    for (const auto& o : depthSorter->getSortedObjects()) out.push_back(std::static_pointer_cast<Transformed3d>(o));
    return out;
}

}  // namespace kelvo::modeler
