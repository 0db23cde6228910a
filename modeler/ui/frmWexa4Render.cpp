// Rendering of the viewports: the editor's one scene order with the grid as the
// backdrop, then workplanes, profiles, the axes and the current tool's overlay.
#include <QAction>

#include "modeler/ui/EditorScene.h"
#include "modeler/ui/frmWexa4.h"
#include "platform/window/PictureWidget.h"

namespace kelvo::modeler {

void frmWexa4::drawAllViewports() {
    for (int i = 0; i < kViewports; ++i) drawViewport(i);
    picturesStale = false;
}

void frmWexa4::redrawAfterMove(int changed, bool overlay) {
    if (picturesStale) {
        drawAllViewports();
        return;
    }
    // Every viewport fits the lights to the faces it culls itself, so its picture depends on its
    // own view and the document alone: a move changes the viewport whose view it turned, and
    // every one when the tool's overlay follows the pointer.
    for (int i = 0; i < kViewports; ++i)
        if (overlay || i == changed) drawViewport(i);
}

bool frmWexa4::isShown(int index) const {
    // Hidden by the layout (one-window mode), not merely while the window is not yet shown.
    const auto* w = viewports[static_cast<std::size_t>(index)];
    return w && !w->isHidden();
}

void frmWexa4::drawViewport(int index) {
    // A hidden viewport is drawn when the layout shows it again.
    if (!isShown(index)) return;
    platform::Picture& pic = pictures[static_cast<std::size_t>(index)];
    const ViewRecord& v = views[static_cast<std::size_t>(index)];
    const bool showGrid = mnuViewDisplayGrid->isChecked();

    EditorScene scene;
    scene.solids = &doc.getSolids();
    scene.lights = &lights;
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
