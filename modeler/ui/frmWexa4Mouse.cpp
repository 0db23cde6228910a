// Viewport mouse routing, the tool switch and the profile commands.
#include <QCursor>
#include <QMenu>

#include "modeler/core/M3Ops.h"
#include "modeler/core/Vector3D.h"
#include "modeler/ui/frmOrientation.h"
#include "modeler/ui/frmWexa4.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/window/PictureWidget.h"

namespace kelvo::modeler {

// Builds what a tool receives: the viewport's picture and this window, the pointer position
// rounded by kelvo::nearestLong, the sensitivity and the view to work on.
ToolEvent frmWexa4::toolEvent(int index, float X, float Y, std::shared_ptr<viewInfo> vi) {
    ToolEvent e{pictures[static_cast<std::size_t>(index)], *this};
    e.mouseX = kelvo::nearestLong(X);
    e.mouseY = kelvo::nearestLong(Y);
    e.MouseSensivity = mouseSensivity;
    e.viewSpecs = std::move(vi);
    return e;
}

void frmWexa4::setTool(std::shared_ptr<ClickHandleNothing> tool) { currentTool = std::move(tool); }

// Maps the shape codes 2, 6, 7 and 15 to Qt cursors; any other code gives the arrow.
void frmWexa4::setPointer(int index, int32_t shape) {
    Qt::CursorShape cursor = Qt::ArrowCursor;
    switch (shape) {
    case 2: cursor = Qt::CrossCursor; break;
    case 6: cursor = Qt::SizeBDiagCursor; break;
    case 7: cursor = Qt::SizeVerCursor; break;
    case 15: cursor = Qt::SizeAllCursor; break;
    default: break;
    }
    viewports[static_cast<std::size_t>(index)]->setCursor(cursor);
}

// Buttons 1, 2 and 4 go to the tool's left, right and middle handlers; a view the handler returns
// replaces this viewport's view.
void frmWexa4::picOrtho_MouseDown(int Index, int Button, int /*Shift*/, float X, float Y) {
    if (Index < 0 || Index >= kViewports) return;
    // The tool may replace itself (closing a profile idles the tool): keep this one alive.
    const std::shared_ptr<ClickHandleNothing> tool = currentTool;
    ToolEvent e = toolEvent(Index, X, Y, std::make_shared<viewInfo>(views[static_cast<std::size_t>(Index)]));
    ToolResult result;
    if (Button == 1) {
        result = tool->handleLeftClick(e);
    } else if (Button == 2) {
        result = tool->handleRightClick(e);
    } else if (Button == 4) {
        result = tool->handleMiddleClick(e);
    }
    if (result) views[static_cast<std::size_t>(Index)] = result->getViewRecord();
    // The right button then opens the view pop-up, with popupViewIndex counted from 1, after the
    // tool has had the click.
    if (Button == 2) {
        popupViewIndex = Index + 1;
        mnuViewPopUp->exec(QCursor::pos());
    }
    // The datum the tool collected is handled after the click, then every viewport is redrawn.
    HandleCollectedDatum();
    drawAllViewports();
}

void frmWexa4::picOrtho_MouseMove(int Index, int Button, int /*Shift*/, float X, float Y) {
    if (Index < 0 || Index >= kViewports) return;
    const std::shared_ptr<ClickHandleNothing> tool = currentTool;
    ViewRecord& record = views[static_cast<std::size_t>(Index)];
    // before lets the redraw skip this viewport when the move left its view drawing the same.
    const ViewRecord before = record;
    ToolEvent e = toolEvent(Index, X, Y, std::make_shared<viewInfo>(record));
    // Dragging with button 1 shows the tool's own pointer and may turn the view; with no button
    // the crosshair shows, and buttons 2 and 4 leave the pointer as it is.
    if (Button == 1) {
        setPointer(Index, tool->getMouseIcon());
        e.viewSpecs = tool->handleMouseMoveLeftClick(e);
        if (e.viewSpecs) record = e.viewSpecs->getViewRecord();
    } else if (Button != 2 && Button != 4) {
        setPointer(Index, 2);
    }
    // The last pointer position is stored on every move, whatever the button.
    record.lastMouseX = e.mouseX;
    record.lastMouseY = e.mouseY;
    tool->handleMouseMove(e);
    HandleCollectedDatum();
    // -1 names no changed viewport, so then only stale pictures or an overlay that follows the
    // pointer cause a redraw.
    redrawAfterMove(record.drawsAs(before) ? -1 : Index, tool->overlayFollowsPointer());
}

// ---- profiles ----

void frmWexa4::mnuCreateProfile_Click() {
    // Any profile in progress is dropped first, so the new one starts with a fresh profile tool.
    discardProfileInProgress();
    setTool(std::make_shared<ClickHandleProfile>());
    createProfile();
}

void frmWexa4::createProfile() {
    // When the document starts no profile, the views stay as they were; otherwise viewport 4 is
    // turned to the first selected workplane, phi from its X rotation and theta from its Y
    // rotation plus pi/2.
    if (!doc.startProfile()) return;
    const auto& wp = doc.getSelectedWorkplanes().front();
    view(4).eyePhi = wp->getXRotation();
    view(4).eyeTheta = static_cast<float>(wp->getYRotation() + 1.570796326794895);
    drawAllViewports();
}

bool frmWexa4::closeProfile() {
    // asked tells whether the document called back; only then are the viewports redrawn.
    bool asked = false;
    const auto closed = doc.closeProfile([this, &asked]() -> std::optional<OrientationCode> {
        asked = true;
        // Another tool may be current (the user switched while drawing): then no guess.
        auto guess = std::make_shared<COrientation>();
        guess->setOrientation(Unknown);
        std::vector<kelvo::ObjectRef> datum, castGuide;
        currentTool->getData(datum, castGuide);
        if (!datum.empty())
            if (auto o = std::dynamic_pointer_cast<COrientation>(datum.front())) guess = o;

        frmOrientation dialog(this);
        dialog.initialize(guess);
        dialog.exec();
        // The tool goes back to idle whether or not the dialog was confirmed; an unconfirmed
        // dialog yields no orientation.
        setTool(std::make_shared<ClickHandleNothing>());
        if (!dialog.hasConfirmed()) return std::nullopt;
        return static_cast<OrientationCode>(dialog.getOrientation()->getOrientation());
    });
    // Returns true only when the document gave back a closed profile, which then gets its tree
    // node.
    if (closed) addProfileNode(closed, "Profile");
    if (asked) drawAllViewports();
    return closed != nullptr;
}

void frmWexa4::discardProfileInProgress() {
    doc.discardProfileInProgress();
    // Only the profile tool is idled; any other current tool stays.
    if (std::dynamic_pointer_cast<ClickHandleProfile>(currentTool)) setTool(std::make_shared<ClickHandleNothing>());
}

void frmWexa4::mnuProfileRedrawProfile_Click() {
    if (!doc.getCurrentProfile()) {
        platform::MsgBox("Error, no profiles found to redraw.", platform::vbOKOnly, "Error redrawing profile");
        return;
    }
    if (platform::MsgBox("Are you sure you want to redraw your profile?", platform::vbYesNo, "Redrawing Profile") !=
        platform::vbYes)
        return;
    discardProfileInProgress();
    setTool(std::make_shared<ClickHandleProfile>());
    createProfile();
    // When no profile was started, the profile tool set above is idled again.
    if (!doc.getCurrentProfile()) setTool(std::make_shared<ClickHandleNothing>());
}

void frmWexa4::mnuProfileCancelProfile_Click() {
    if (!doc.getCurrentProfile()) {
        platform::MsgBox("Error, no profiles found to cancel.", platform::vbOKOnly);
        return;
    }
    if (platform::MsgBox("Are you sure you want to cancel your profile?", platform::vbYesNo, "Canceling Profile") !=
        platform::vbYes)
        return;
    // Cancelling drops the profile, then idles whatever tool is current.
    discardProfileInProgress();
    setTool(std::make_shared<ClickHandleNothing>());
}

}  // namespace kelvo::modeler
