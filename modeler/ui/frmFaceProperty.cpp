/*
 * Two dialogs: a picker that lists a solid's points and reports the chosen one as a 1-based
 * number, and a face dialog that loads a face's colours, specular values and point indices into
 * its controls. The outline commands edit the dialog's own copy of the index vector, opening the
 * picker through pickPoint. Accept writes the list, colours, specular values and an optional
 * reversal into the face; Cancel leaves the face untouched. Call initialize before showing either
 * dialog.
 */
#include "modeler/ui/frmFaceProperty.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "modeler/core/Solid3d.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace kelvo::modeler {

// ---- the point picker ----

frmPointIndexSelect::frmPointIndexSelect(QWidget* owner) : PlovaneDialog(owner, "frmPointIndexSelect", "Point Index Select") {
    List1 = new platform::ListBox;
    List1->setObjectName("List1");
    List1->setMinimumSize(260, 160);
    body()->addWidget(List1);
    addCommand("&Select", "mnuSelect", [this] { mnuSelect_Click(); });
    addCommand("&Cancel", "mnuCancel", [this] { reject(); });
    // The close box ends the dialog without mnuSelect_Click, so canceled has to stay true on that
    // path.
    setCancelHandler([this] { canceled = true; });
}

void frmPointIndexSelect::initialize(std::vector<std::shared_ptr<kelvo::CPoint3D>> pts, int goToPointIndex) {
    points = std::move(pts);
    // Reset on every initialize, so a reused picker reports a cancel unless Select succeeds this
    // time.
    canceled = true;
    List1->clearEntries();
    int n = 1;
    // Entries are numbered from 1, the same numbering selectedIndex uses (row 0 is "Point 1").
    for (const auto& p : points) List1->addEntry(QStringLiteral("Point %1: ").arg(n++) + QString::fromStdString(p->toString()));
    // goToPointIndex is 1-based: 3 selects row 2. Out-of-range values, 0 included, leave no row
    // selected.
    if (goToPointIndex >= 1 && goToPointIndex <= List1->listCount()) List1->setListIndex(goToPointIndex - 1);
}

void frmPointIndexSelect::mnuSelect_Click() {
    const int selected = List1->listIndex();
    // listIndex is -1 when nothing is selected, and the dialog stays open.
    if (selected < 0 || selected >= static_cast<int>(points.size())) {
        platform::MsgBox("Please select a point index or press cancel.", platform::vbOKOnly | platform::vbInformation,
                         "Unable to select");
        return;
    }
    selectedPoint = points[static_cast<std::size_t>(selected)];
    // Stored 1-based: row 0 gives 1.
    selectedIndex = selected + 1;
    canceled = false;
    finish();
}

// ---- the face dialog ----

frmFaceProperty::frmFaceProperty(QWidget* owner) : PlovaneDialog(owner, "frmFaceProperty", "Face Properties"), surface(this, 0, "Command1") {
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel("Ambient Color:"), row, 0);
    grid->addWidget(surface.picAmbColor, row, 1);
    grid->addWidget(surface.selectAmbient, row++, 2);
    grid->addWidget(separator("Picture1"), row++, 0, 1, 5);
    grid->addWidget(new QLabel("Diffuse Color:"), row, 0);
    grid->addWidget(surface.picDifColor, row, 1);
    grid->addWidget(surface.selectDiffuse, row++, 2);
    grid->addWidget(separator("Picture1_1"), row++, 0, 1, 5);
    grid->addWidget(new QLabel("Specular:"), row++, 0);
    // Each specular control takes two grid rows: caption, "Least:", bar and "Most", then its
    // read-out under the bar.
    for (auto [caption, bar, readOut] : {std::tuple{"Coefficient:", surface.HScrollSpecK, surface.lblReflection},
                                         std::tuple{"Normal:", surface.HScrollSpecN, surface.lblIntensity}}) {
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(new QLabel("Least:"), row, 1);
        grid->addWidget(bar, row, 2, 1, 2);
        grid->addWidget(new QLabel("Most"), row++, 4);
        grid->addWidget(readOut, row++, 2, 1, 2);
    }
    grid->addWidget(separator("Picture1_2"), row++, 0, 1, 5);
    grid->addWidget(new QLabel("Point Indices:"), row++, 0, 1, 5);
    listPointIndex = new platform::ListBox;
    listPointIndex->setObjectName("listPointIndex");
    listPointIndex->setMinimumHeight(110);
    grid->addWidget(listPointIndex, row++, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    QPushButton* add = named<QPushButton>("cmdAddIndex", "Add");
    QPushButton* modify = named<QPushButton>("cmdModifyIndex", "Modify");
    QPushButton* remove = named<QPushButton>("cmdRemoveIndex", "Remove");
    for (QPushButton* b : {add, modify, remove}) buttons->addWidget(b);
    grid->addLayout(buttons, row++, 0, 1, 5);
    OrientSwitch = new platform::CheckBox("Switch Orientation");
    OrientSwitch->setObjectName("OrientSwitch");
    grid->addWidget(OrientSwitch, row++, 0, 1, 5);
    body()->addLayout(grid);

    addCommand("&Accept", "mnuAccept", [this] { mnuAccept_Click(); });
    addCommand("&Cancel", "mnuCancel", [this] { reject(); });
    connect(add, &QPushButton::clicked, this, [this] { cmdAddIndex_Click(); });
    connect(modify, &QPushButton::clicked, this, [this] { cmdModifyIndex_Click(); });
    connect(remove, &QPushButton::clicked, this, [this] { cmdRemoveIndex_Click(); });
    // Locks the dialog at the size its layout asks for.
    setFixedSize(sizeHint());
}

void frmFaceProperty::initialize(std::shared_ptr<Face3d> face) {
    selectedFace = std::move(face);
    // With no face the controls keep their previous contents, and Accept only closes.
    if (!selectedFace) return;
    const Face3d& f = *selectedFace;
    surface.picAmbColor->setColor(colorOfCoefficients(f.AmbientKr, f.AmbientKg, f.AmbientKb));
    surface.picDifColor->setColor(colorOfCoefficients(f.DiffuseKr, f.DiffuseKg, f.DiffuseKb));
    // SpecularK is kept as a fraction and the bar as a percent: 0.35 becomes 35.
    surface.HScrollSpecK->setValue(kelvo::nearestLong(static_cast<double>(f.SpecularK) * 100));
    surface.lblReflection->setText(QString::fromStdString("Reflection: " + kelvo::singleText(f.SpecularK * 100) + "%"));
    surface.HScrollSpecN->setValue(kelvo::nearestLong(f.SpecularN));
    surface.lblIntensity->setText(QString::fromStdString("Intensity: " + kelvo::singleText(f.SpecularN)));
    solidPoints.clear();
    // Without a solid container the point list stays empty, so the picker has nothing to choose.
    if (const auto solid = f.getSolidContainer()) solidPoints = solid->getPoints();
    pointIndices = f.getIndexCollection();
    showPointIndices(pointIndices);
}

void frmFaceProperty::showPointIndices(const std::vector<std::shared_ptr<CLong>>& indices) {
    listPointIndex->clearEntries();
    for (const auto& i : indices) listPointIndex->addEntry(QString::fromStdString("Point: " + i->toString()));
}

std::optional<int> frmFaceProperty::pickPoint(int preselected) {
    frmPointIndexSelect picker(this);
    picker.initialize(solidPoints, preselected);
    picker.exec();
    // Cancel, or any number below 1, gives nothing, so the callers leave the list unchanged.
    if (picker.hasCanceled() || picker.getSelectedIndex() < 1) return std::nullopt;
    return picker.getSelectedIndex();
}

void frmFaceProperty::cmdAddIndex_Click() {
    const int selected = listPointIndex->listIndex();
    // A row must be selected; with an empty list nothing can be added.
    if (selected < 0) return;
    const int p = selected + 1;
    // The picker always opens at point 1 here.
    const auto chosen = pickPoint(1);
    if (!chosen) return;
    auto index = std::make_shared<CLong>(*chosen);
    const auto at = pointIndices.begin() + (p - 1);
    // The new index goes before the selected row, except on the last row, where the user chooses.
    // With 4 rows and row 3 selected, p is 4: Yes inserts at position 3, before the last entry; No
    // appends it.
    if (p != static_cast<int>(pointIndices.size())) {
        pointIndices.insert(at, index);
    } else if (platform::MsgBox("Do you want to add new point index before last(yes) entry or after(no)?",
                                platform::vbYesNo, "Point Index Entry") == platform::vbYes) {
        pointIndices.insert(at, index);
    } else {
        pointIndices.push_back(index);
    }
    showPointIndices(pointIndices);
}

void frmFaceProperty::cmdModifyIndex_Click() {
    const int selected = listPointIndex->listIndex();
    if (selected < 0) return;
    // The picker opens at the point number the selected row already refers to.
    const auto chosen = pickPoint(pointIndices[static_cast<std::size_t>(selected)]->getLong());
    if (!chosen) return;
    // A new CLong replaces the entry, so no CLong object shared with the face is changed before
    // Accept.
    pointIndices[static_cast<std::size_t>(selected)] = std::make_shared<CLong>(*chosen);
    showPointIndices(pointIndices);
}

void frmFaceProperty::cmdRemoveIndex_Click() {
    const int selected = listPointIndex->listIndex();
    if (selected < 0) return;
    // Keeps at least three indices: with 4 rows one may go, with 3 the removal is refused.
    if (pointIndices.size() > 3) {
        pointIndices.erase(pointIndices.begin() + selected);
        showPointIndices(pointIndices);
    } else {
        platform::MsgBox("Cannot delete point index reference.  A face cannot have less than 3 points after deletion.",
                         platform::vbOKOnly | platform::vbInformation, "Cannot delete");
    }
}

void frmFaceProperty::mnuAccept_Click() {
    if (selectedFace) {
        Face3d& f = *selectedFace;
        // The points are set before the turn-over below, so switchIndexOrientation acts on the
        // edited list.
        f.SetPoints(pointIndices);
        coefficientsOfColor(surface.picAmbColor->color(), f.AmbientKr, f.AmbientKg, f.AmbientKb);
        coefficientsOfColor(surface.picDifColor->color(), f.DiffuseKr, f.DiffuseKg, f.DiffuseKb);
        // The percent goes back to a fraction: 35 becomes 0.35.
        f.SpecularK = static_cast<float>(surface.HScrollSpecK->value() / 100.0);
        f.SpecularN = static_cast<float>(surface.HScrollSpecN->value());
        // A value of 1 means ticked.
        if (OrientSwitch->value() == 1) f.switchIndexOrientation();
    }
    finish();
}

}  // namespace kelvo::modeler
