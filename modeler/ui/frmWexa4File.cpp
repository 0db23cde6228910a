// The File menu, the creation and extrusion commands and the property dialogs.
#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>

#include "modeler/core/Tokens.h"
#include "modeler/ui/ModelTree.h"
#include "modeler/ui/frmExtrude.h"
#include "modeler/ui/frmFaceProperty.h"
#include "modeler/ui/frmProfileProperty.h"
#include "modeler/ui/frmSolidProperty.h"
#include "modeler/ui/frmWexa4.h"
#include "modeler/ui/frmWorkPlaneDialogs.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/NumericText.h"
#include "platform/io/RecordFile.h"
#include "platform/window/MessagePump.h"
#include "platform/window/PictureWidget.h"
#include "records/CommonDialogNoOCX.h"

namespace kelvo::modeler {

namespace {

// The hourglass for the time of a scope.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Builds the common-dialog filter as a description and a pattern, each ended by a NUL character;
// with extension e the pattern is *e.
std::string meshFilter(const std::string& ext) {
    return "Orbrin Mesh File(*" + ext + ")" + std::string(1, '\0') + "*" + ext + std::string(1, '\0');
}

// Meshes live in the game's mesh folder.
std::string meshFolder() { return records::CommonDialogNoOCX::dataFolder("mesh"); }

}  // namespace

// Asks every time, dirty or not. On Yes the profile being drawn is dropped and its tool idled
// before the document clears, then the emptied tree is rebuilt.
void frmWexa4::mnuFileNew_Click() {
    if (platform::MsgBox("Are you sure you want to create a new file.  All unsaved information will be lost.",
                         platform::vbYesNo, platform::programTitle()) != platform::vbYes)
        return;
    discardProfileInProgress();
    resetAllSelect();
    doc.clear();
    selectedNodes.clear();
    rebuildTree();
}

// A document that is not dirty is let go without a question; otherwise only a Yes lets the caller
// go on.
bool frmWexa4::askBeforeDiscarding() {
    if (!doc.isDirty()) return true;
    return platform::MsgBox("Are you sure you want to open a file.  All unsaved information will be lost.",
                            platform::vbYesNo, platform::programTitle()) == platform::vbYes;
}

void frmWexa4::mnuFileOpen_Click() {
    if (!askBeforeDiscarding()) return;
    const std::string ext = meshFile.getExtension();
    std::string path = records::CommonDialogNoOCX{}.OpenFile(this, meshFilter(ext), "Open File", meshFolder());
    if (path.empty()) return;
    // chosen keeps the path as the dialog gave it, for the error message.
    const std::string chosen = path;
    SolidList loaded;
    try {
        loaded = meshFile.OpenFile(path);
    } catch (const std::exception&) {
        // A missing or damaged file changes nothing: the document stays as it was.
        platform::MsgBox("Error Opening " + platform::displayPath(Tokens::withoutControlCharacters(chosen)) +
                             ".  The file might be corrupted or was improperly saved.",
                         platform::vbCritical, "Opening...");
        return;
    }
    // Solids replace the document's only after the whole load succeeded; the tree is then refilled
    // from the document and every viewport redrawn.
    doc.replaceSolids(std::move(loaded));
    fillTree();
    drawAllViewports();
}

void frmWexa4::mnuFileSave_Click() {
    const std::string ext = meshFile.getExtension();
    const std::string path = records::CommonDialogNoOCX{}.SaveFile(this, meshFilter(ext), "Save File", meshFolder());
    if (path.empty()) return;
    // The existence check and the write both use the prepared name, so the question names the file
    // that would actually be replaced.
    const std::string target = OrbrinMeshIO::prepareName(path);
    if (QFileInfo::exists(QString::fromStdString(target)) &&
        platform::MsgBox(platform::displayPath(target) + " already exists.  Do you want to replace it?", platform::vbYesNo | platform::vbQuestion,
                         "Saving...") != platform::vbYes)
        return;
    bool saved;
    {
        // The inner scope restores the cursor before any message box appears.
        WaitCursor wait;
        saved = meshFile.saveFile(doc.getSolids(), target);
    }
    // Only a successful write marks the document saved; a failure leaves it as it was.
    if (!saved)
        platform::MsgBox("Error saving Orbrin Mesh File", platform::vbCritical, "Saving...");
    else
        doc.markSaved();
}

void frmWexa4::mnuFileExportToBitmap_Click() {
    // Counts the viewports on show; with one or none, the fourth picture (index 3) is written
    // without asking.
    int visible = 0;
    for (const auto* w : viewports) visible += w->isVisible() ? 1 : 0;
    const std::string filter = "Devide Dependent Bitmap(*.bmp)" + std::string(1, '\0') + "*.bmp" + std::string(1, '\0');
    std::string path = records::CommonDialogNoOCX{}.SaveFile(this, filter, "Save File");
    if (path.empty()) return;
    path = Tokens::trimSpaces(Tokens::withoutControlCharacters(path));
    // Appends .bmp unless the trimmed path already ends with it in lower case, so "scene.BMP"
    // becomes "scene.BMP.bmp".
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".bmp") != 0) path += ".bmp";

    std::string answer = "4";
    int index = 3;
    if (visible > 1) {
        // Asks until the answer is a number above 0 and at most 4 whose index, one less as
        // kelvo::nearest gives it, falls in 0..3; an empty answer cancels the export.
        for (;;) {
            answer = platform::InputBox("Please Select Viewport to generate bitmap from", "Viewport Selection", "1");
            platform::DoEvents();
            if (answer.empty()) return;
            const auto v = platform::readNumber(QString::fromStdString(answer));
            if (v && *v > 0 && *v <= 4) {
                index = static_cast<int>(kelvo::nearest(*v - 1));
                if (index >= 0 && index <= 3) break;
            }
        }
    }
    WaitCursor wait;
    // The picture is encoded to BMP in memory first, so a failed encoding and a failed write both
    // end in the same single message.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool encoded = pictures[static_cast<std::size_t>(index)].image().save(&buffer, "BMP");
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    if (!encoded || !platform::io::saveAtomically(path, data))
        platform::MsgBox("Unable to write the bitmap " + platform::displayPath(path) + ".", platform::vbCritical, "Export To Bitmap");
}

void frmWexa4::mnuCreateWorkPlaneParameterCreation_Click() {
    frmWorkPlaneParametric dialog(this);
    dialog.exec();
    // A cancelled dialog, or one without a workplane, adds nothing; otherwise the workplane goes
    // to the document and gets its own tree node.
    if (!dialog.hasCreated() || !dialog.getWorkPlane()) return;
    doc.addWorkplane(dialog.getWorkPlane());
    addWorkplaneNode(dialog.getWorkPlane(), "Workplane");
}

void frmWexa4::extrudeSelectedProfiles() {
    // The document calls the lambda with a builder, gets the dialog's extrusion back, and returns
    // the solids it added.
    const SolidList added = doc.extrudeSelectedProfiles([this](ExtrusionBuilder& builder) {
        frmExtrude dialog(builder, this, this);
        dialog.exec();
        return dialog.getExtrusion();
    });
    // Numbers the new solids after the ones already there: with 5 solids, 2 of them new, n starts
    // at 3 and the nodes get 4 and 5.
    int n = static_cast<int>(doc.getSolids().size() - added.size());
    for (const auto& solid : added) addSolidNode(solid, ++n, "Solid");
}

void frmWexa4::showSelectionProperties() {
    // Copies: a dialog must not see the selection change under it.
    // Only an accepted face or solid dialog changes what a mesh file holds.
    for (const auto& face : SelectedFaces(doc.getSelectedFaces())) {
        frmFaceProperty dialog(this);
        dialog.initialize(face);
        if (dialog.exec() == QDialog::Accepted) doc.markChanged();
    }
    for (const auto& solid : SolidList(doc.getSelectedSolids())) {
        frmSolidProperty dialog(this);
        dialog.initialize(solid);
        if (dialog.exec() == QDialog::Accepted) doc.markChanged();
    }
    for (const auto& wp : WorkPlaneList(doc.getSelectedWorkplanes())) {
        frmWorkPlaneProperty dialog(this);
        dialog.initialize(wp);
        // Workplane and profile dialogs never mark the document changed, accepted or not.
        dialog.exec();
    }
    for (const auto& profile : ProfileList(doc.getSelectedProfiles())) {
        frmProfileProperty dialog(this);
        dialog.initialize(profile);
        dialog.exec();
    }
    // Lets pending events run before every viewport is redrawn with the edited values.
    platform::DoEvents();
    drawAllViewports();
}

}  // namespace kelvo::modeler
