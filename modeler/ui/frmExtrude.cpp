/*
 * Holds the two extrusion dialogs. frmAdditionalExtrusions picks a transformation kind from a
 * list, asks for its three values through input boxes and leaves one formatted entry in result,
 * which is empty when the dialog is cancelled or nothing is picked. frmExtrude gathers length,
 * subdivisions, orientation, the ordered transformation entries, cap ends and the surface
 * properties whose checkboxes are on into an ExtrusionInput. It checks that input against the
 * profile's point count and hands it to the builder. Preview draws the builder's normal into every
 * viewport through the host, and each surface checkbox enables or disables its group of widgets.
 */
#include "modeler/ui/frmExtrude.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "modeler/core/Vector3DDrawer.h"
#include "modeler/ui/PlovaneHost.h"
#include "platform/Services.h"
#include "platform/window/PictureWidget.h"

namespace kelvo::modeler {

namespace {

// With red in the low byte, as splitRGB reads it, 65535 is red 255, green 255, blue 0; it is
// handed to the surface-properties helper.
constexpr int32_t kYellow = 255 + 256 * 255;

}  // namespace

// ---- the entry dialog ----

frmAdditionalExtrusions::frmAdditionalExtrusions(QWidget* owner)
    : PlovaneDialog(owner, "frmAdditionalExtrusions", "Additional Extrusions") {
    List1 = new platform::ListBox;
    List1->setObjectName("List1");
    for (const EntryPrompts& kind : transformationKinds()) List1->addEntry(kind.kind);
    // Tall enough for three rows plus 8 pixels, whatever the font's row height.
    List1->setFixedHeight(List1->sizeHintForRow(0) * 3 + 8);
    body()->addWidget(List1);
    addCommand("&Select", "mnuSelect", [this] { mnuSelect_Click(); });
    addCommand("&Cancel", "mnuCancel", [this] { reject(); });
    // Cancelling empties result, so getFunction returns an empty string and the caller adds
    // nothing.
    setCancelHandler([this] { result.clear(); });
    setFixedSize(sizeHint().expandedTo(QSize(240, 0)));
}

void frmAdditionalExtrusions::mnuSelect_Click() {
    // Cleared first so that no selection (index -1) or an index past the kinds finishes the dialog
    // with an empty result.
    result.clear();
    const int selected = List1->listIndex();
    if (selected >= 0 && selected < static_cast<int>(transformationKinds().size())) {
        const EntryPrompts& kind = transformationKinds()[static_cast<std::size_t>(selected)];
        std::string values[3];
        // Each of the kind's three prompts is asked in turn with 0 as the default; the answers go
        // to formatTransformationEntry unchecked.
        for (int i = 0; i < 3; ++i) values[i] = platform::InputBox(kind.prompts[i], kind.title, "0");
        result = formatTransformationEntry(kind.kind, values[0], values[1], values[2]);
    }
    finish();
}

// ---- the extrusion dialog ----

frmExtrude::frmExtrude(ExtrusionBuilder& b, PlovaneHost* main, QWidget* owner)
    : PlovaneDialog(owner, "frmExtrude", "Extrude"),
      builder(b),
      host(main),
      surface(this, kYellow, "cmdColorSelect2") {
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(8);
    columns->addLayout(right);
    body()->addLayout(columns);

    auto* orientation = new QGroupBox("Orientation");
    auto* orientationRow = new QHBoxLayout(orientation);
    const char* captions[3] = {"In", "Out", "Split"};
    for (int i = 0; i < 3; ++i) {
        optExtrude[i] = new QRadioButton(captions[i]);
        optExtrude[i]->setObjectName(QStringLiteral("optExtrude%1").arg(i));
        orientationRow->addWidget(optExtrude[i]);
    }
    // One button starts checked, and input() maps anything but Out or Split to In, so an
    // orientation is always given.
    optExtrude[0]->setChecked(true);
    left->addWidget(orientation);

    auto numberBox = [](const char* name, const char* frameCaption, platform::TextBox*& box) {
        auto* frame = new QGroupBox(frameCaption);
        auto* row = new QHBoxLayout(frame);
        box = new platform::TextBox;
        box->setObjectName(name);
        // Both number boxes start at 1; their text reaches validateExtrusion unparsed.
        box->setText("1");
        row->addWidget(box);
        return frame;
    };
    left->addWidget(numberBox("txtExtrusionLength", "Extrusion Length", txtExtrusionLength));
    left->addWidget(numberBox("txtIncrements", "Subdivisions", txtIncrements));

    auto* extra = new QGroupBox("Additional Transformations");
    auto* extraRows = new QVBoxLayout(extra);
    List1 = new platform::ListBox;
    List1->setObjectName("List1");
    List1->setMinimumHeight(90);
    extraRows->addWidget(List1);
    auto* buttons = new QHBoxLayout;
    QPushButton* add = named<QPushButton>("cmdAddTrans", "Add");
    QPushButton* remove = named<QPushButton>("cmdRemoveTrans", "Remove");
    QPushButton* up = named<QPushButton>("cmdMoveUpTrans", "Up");
    QPushButton* down = named<QPushButton>("cmdMoveDownTrans", "Down");
    for (QPushButton* b : {add, remove, up, down}) buttons->addWidget(b);
    extraRows->addLayout(buttons);
    left->addWidget(extra);
    chkCapEnds = named<platform::CheckBox>("chkCapEnds", "Cap Ends");
    chkCapEnds->setValue(1);
    left->addWidget(chkCapEnds);
    left->addStretch(1);

    right->addWidget(named<QLabel>("Label1", "Surface Properties:"));
    // One grid for the whole section, so that swatches and bars line up.
    auto* grid = new QGridLayout;
    // Column 0 only indents the caption rows under their checkboxes, which span all five columns;
    // column 3 holds the scroll bars and takes the spare width.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(3, 1);
    right->addLayout(grid);
    int row = 0;
    useAmbient = named<platform::CheckBox>("useAmbient", "Use Ambient");
    useDiffuse = named<platform::CheckBox>("useDiffuse", "Use Diffuse");
    auto colorRow = [&](platform::CheckBox* use, QLabel* caption, ColorSwatch* swatch, QPushButton* select) {
        grid->addWidget(use, row++, 0, 1, 5);
        grid->addWidget(caption, row, 1);
        grid->addWidget(swatch, row, 2);
        grid->addWidget(select, row++, 3, Qt::AlignLeft);
    };
    QLabel* lblAmbient = named<QLabel>("lblAmbient", "Ambient Color:");
    QLabel* lblDiffuse = named<QLabel>("lblDiffuse", "Diffuse Color:");
    colorRow(useAmbient, lblAmbient, surface.picAmbColor, surface.selectAmbient);
    colorRow(useDiffuse, lblDiffuse, surface.picDifColor, surface.selectDiffuse);
    grid->addWidget(named<QLabel>("lblspecular", "Specular:"), row++, 0, 1, 5);

    UseSpecularK = named<platform::CheckBox>("UseSpecularK", "Use Specular Coefficient");
    useSpecularN = named<platform::CheckBox>("useSpecularN", "Use Specular Intensity");
    auto barRows = [&](platform::CheckBox* use, const char* captionName, const char* caption, const char* leastName,
                       const char* mostName, QScrollBar* bar, QLabel* readOut) {
        grid->addWidget(use, row++, 0, 1, 5);
        QLabel* c = named<QLabel>(captionName, caption);
        QLabel* least = named<QLabel>(leastName, "Least:");
        QLabel* most = named<QLabel>(mostName, "Most");
        grid->addWidget(c, row, 1);
        grid->addWidget(least, row, 2);
        grid->addWidget(bar, row, 3);
        grid->addWidget(most, row++, 4);
        grid->addWidget(readOut, row++, 3);
        // Returns the widgets that the checkbox switches on and off; the checkbox itself is left
        // out so it stays usable.
        return std::vector<QWidget*>{c, least, readOut, most, bar};
    };
    const auto kGroup = barRows(UseSpecularK, "lblspecularK", "Coefficient:", "lblReflectionLeast", "lblReflectionMost",
                                surface.HScrollSpecK, surface.lblReflection);
    const auto nGroup = barRows(useSpecularN, "lblspecularN", "Normal:", "lblIntensityLeast", "lblIntensityMost",
                                surface.HScrollSpecN, surface.lblIntensity);
    right->addStretch(1);
    // The four groups follow the order of the switches array in updateSurfaceEnabled (ambient,
    // diffuse, coefficient, intensity); reordering one without the other ties a group to the wrong
    // checkbox.
    groups = {{lblAmbient, surface.picAmbColor, surface.selectAmbient},
              {lblDiffuse, surface.picDifColor, surface.selectDiffuse},
              kGroup,
              nGroup};

    addCommand("&Extrude", "mnuExtrude", [this] { mnuExtrude_Click(); });
    addCommand("&Cancel", "mnuCancel", [this] { reject(); });
    addCommand(" -", "mnuSpace", [] {});
    addCommand("&Preview", "mnuPreview", [this] { mnuPreview_Click(); });
    // Cancelling calls the builder's cancel, while Extrude closes the dialog only when the
    // builder's extrude succeeds.
    setCancelHandler([this] { builder.cancel(); });

    connect(add, &QPushButton::clicked, this, [this] { cmdAddTrans_Click(); });
    connect(remove, &QPushButton::clicked, this, [this] {
        // The list box's current index is handed to the transformation list before each edit, and
        // showList then rebuilds the list box from the entries and the new selection.
        transformations.select(List1->listIndex());
        transformations.remove();
        showList();
    });
    connect(up, &QPushButton::clicked, this, [this] {
        transformations.select(List1->listIndex());
        transformations.moveUp();
        showList();
    });
    connect(down, &QPushButton::clicked, this, [this] {
        transformations.select(List1->listIndex());
        transformations.moveDown();
        showList();
    });
    for (platform::CheckBox* c : {useAmbient, useDiffuse, UseSpecularK, useSpecularN})
        connect(c, &platform::CheckBox::changed, this, [this] { updateSurfaceEnabled(); });
    // Run once so that the groups start in step with the checkboxes' initial values.
    updateSurfaceEnabled();
    setFixedSize(sizeHint());
}

ExtrusionInput frmExtrude::input() const {
    ExtrusionInput in;
    in.lengthText = txtExtrusionLength->text().toStdString();
    in.incrementsText = txtIncrements->text().toStdString();
    in.orientation = optExtrude[1]->isChecked()   ? ExtrudeOrientation::Out
                     : optExtrude[2]->isChecked() ? ExtrudeOrientation::Split
                                                  : ExtrudeOrientation::In;
    in.entries = transformations.entries();
    in.capEnds = chkCapEnds->value() != 0;
    // A surface property is set only when its checkbox is on; otherwise the ExtrusionInput keeps
    // its default for that field.
    if (useAmbient->value()) in.surface.ambientColor = surface.picAmbColor->color();
    if (useDiffuse->value()) in.surface.diffuseColor = surface.picDifColor->color();
    if (UseSpecularK->value()) in.surface.specularKPercent = surface.HScrollSpecK->value();
    if (useSpecularN->value()) in.surface.specularN = surface.HScrollSpecN->value();
    return in;
}

void frmExtrude::mnuExtrude_Click() {
    const ExtrusionInput in = input();
    // With no profile the point count is 0. On a refusal the message is shown, the offending
    // length or subdivisions box is emptied and focused, and the dialog stays open.
    if (const auto refusal = validateExtrusion(in, builder.profile() ? builder.profile()->getPointCount() : 0)) {
        platform::MsgBox(refusal->message, platform::vbInformation, refusal->title);
        platform::TextBox* box = refusal->field == ExtrusionRefusal::Field::Length ? txtExtrusionLength
                                 : refusal->field == ExtrusionRefusal::Field::Increments ? txtIncrements
                                                                                         : nullptr;
        if (box) {
            box->setText({});
            box->setFocus();
        }
        return;
    }
    // The dialog stays open when the builder's extrude returns false.
    if (builder.extrude(in)) finish();
}

void frmExtrude::mnuPreview_Click() {
    if (!host) return;
    float x, y, z;
    builder.previewStart(x, y, z);
    int lb, ub;
    host->getPicOrthoBounds(lb, ub);
    for (int i = lb; i <= ub; ++i) {
        // getViewInfo counts viewports from 1 while picOrtho counts from 0, hence i + 1; a
        // viewport without a record is skipped.
        const auto vi = host->getViewInfo(i + 1);
        if (!vi) continue;
        platform::Picture& pic = host->picOrtho(i);
        const ViewRecord v = vi->getViewRecord();
        // Draws the normal from the builder's preview start over the picture's current contents,
        // then present shows it.
        Vector3DDrawer::draw(pic, &builder.normal(), PlovaneOpsConsts::getViewMatrix(pic, v), v.eyeR, x, y, z,
                             0xFFFF00, 0);
        host->present(i);
    }
}

void frmExtrude::cmdAddTrans_Click() {
    frmAdditionalExtrusions entry(this);
    // Modal; an empty text means the entry dialog was cancelled or nothing was picked.
    entry.exec();
    const std::string text = entry.getFunction();
    if (text.empty()) return;
    transformations.add(text);
    showList();
}

void frmExtrude::showList() {
    List1->clearEntries();
    for (const std::string& e : transformations.entries()) List1->addEntry(QString::fromStdString(e));
    // The list box's selection is restored only when the transformation list has one.
    if (transformations.selected() >= 0) List1->setListIndex(transformations.selected());
}

void frmExtrude::updateSurfaceEnabled() {
    const platform::CheckBox* switches[4] = {useAmbient, useDiffuse, UseSpecularK, useSpecularN};
    // Each group's widgets are enabled exactly when the checkbox at the same index is on.
    for (int g = 0; g < 4; ++g)
        for (QWidget* w : groups[static_cast<std::size_t>(g)]) w->setEnabled(switches[g]->value() != 0);
}

}  // namespace kelvo::modeler
