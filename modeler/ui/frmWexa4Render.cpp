// Rendering of the viewports: the editor's one scene order with the grid as the
// backdrop, then workplanes, profiles, the axes and the current tool's overlay.
#include <QAction>

#include "modeler/ui/EditorScene.h"
#include "modeler/ui/frmWexa4.h"
#include "platform/window/PictureWidget.h"

namespace kelvo::modeler {

void frmWexa4::drawAllViewports() {
    // One fit for all four, from the faces the last picture culled.
    fitLightsToSolids(lights, doc.getSolids());
    const std::vector<float> terms = lightTerms();
    for (int i = 0; i < kViewports; ++i) {
        drawViewport(i, false);
        litWith[static_cast<std::size_t>(i)] = isShown(i) ? terms : std::vector<float>{};
    }
    picturesStale = false;
}

void frmWexa4::redrawAfterMove(int changed, bool overlay) {
    if (picturesStale) {
        drawAllViewports();
        return;
    }
    // Draw what a full redraw would draw differently: the changed viewport, every one when
    // the overlay follows the pointer, and any lit otherwise than the fit gives now.
    fitLightsToSolids(lights, doc.getSolids());
    const std::vector<float> terms = lightTerms();
    int last = -1;
    for (int i = 0; i < kViewports; ++i) {
        auto& lit = litWith[static_cast<std::size_t>(i)];
        if (!isShown(i) || !(overlay || i == changed || lit != terms)) continue;
        drawViewport(i, false);
        lit = terms;
        last = i;
    }
    // The next fit reads the faces the fourth viewport culled, as after a full redraw.
    if (last != -1 && last != kViewports - 1) placeSolids(doc.getSolids(), viewportView(pictures[3], views[3]));
}

std::vector<float> frmWexa4::lightTerms() const {
    std::vector<float> terms;
    for (const auto& l : lights) terms.insert(terms.end(), {l->Rmin, l->Kdist});
    return terms;
}

bool frmWexa4::isShown(int index) const {
    // Hidden by the layout (one-window mode), not merely while the window is not yet shown.
    const auto* w = viewports[static_cast<std::size_t>(index)];
    return w && !w->isHidden();
}

void frmWexa4::drawViewport(int index, bool fitLights) {
    // A hidden viewport is drawn when the layout shows it again.
    if (!isShown(index)) return;
    platform::Picture& pic = pictures[static_cast<std::size_t>(index)];
    const ViewRecord& v = views[static_cast<std::size_t>(index)];
    const bool showGrid = mnuViewDisplayGrid->isChecked();

    EditorScene scene;
    scene.solids = &doc.getSolids();
    scene.lights = &lights;
    scene.fitLights = fitLights;
    scene.backColor = 0x000000;
    scene.selectedSolidColor = {150, 0, 0};
    scene.placeOthers = [&](const EditorView& view) {
        for (const auto& w : doc.getWorkPlanes()) {
            w->ApplyFull(view.M);
            w->clipEye(view.eyeR);
        }
        for (const auto& p : doc.getProfiles()) p->ApplyFull(view.M);
        if (showGrid) {
            grid.resetTransformedPoints();
            grid.cull(view.eyeX, view.eyeY, view.eyeZ);
            grid.ApplyFull(view.M);
            grid.clipEye(view.eyeR);
        }
    };
    scene.farToNear = [this](const SolidList&) { return getSolidsSortedByDepth(); };
    scene.backdrop = [&](const ShadeContext& ctx) {
        if (showGrid) grid.draw(pic, ctx, true, 100, 100, 100);
    };
    scene.overlay = [&] {
        for (const auto& w : doc.getWorkPlanes()) w->draw(pic, platform::vbDiagonalCross, 0, 150, 0);
        for (const auto& p : doc.getProfiles()) p->draw(pic, 0, 100, 255);
        if (mnuViewDisplayReferenceAxes->isChecked())
            referenceAxes.draw(pic, v.eyeR, v.eyeTheta, v.eyePhi, static_cast<int16_t>(v.projectionType), true, 0, 0);
        if (mnuViewDisplayZeroAxes->isChecked())
            zeroAxes.draw(pic, v.eyeR, v.eyeTheta, v.eyePhi, static_cast<int16_t>(v.projectionType), false, v.panX,
                          v.panY);
        if (currentTool) {
            ToolEvent e = toolEvent(index, 0, 0, std::make_shared<viewInfo>(v));
            currentTool->drawDatum(e);
        }
    };
    renderEditorScene(pic, viewportView(pic, v), scene);
    present(index);
}

std::vector<std::shared_ptr<Transformed3d>> frmWexa4::getSolidsSortedByDepth() {
    if (!depthSorter) depthSorter = std::make_unique<RadixSort>();
    depthSorter->reset(8);
    for (const auto& s : doc.getSolids()) depthSorter->addObject(s, s->zmax());  // as placing left it
    std::vector<std::shared_ptr<Transformed3d>> out;
    for (const auto& o : depthSorter->getSortedObjects()) out.push_back(std::static_pointer_cast<Transformed3d>(o));
    return out;
}

}  // namespace kelvo::modeler
