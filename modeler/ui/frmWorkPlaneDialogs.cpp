/*
 * Builds the two workplane dialogs on one set of fields: WorkPlaneFields lays out size, X and Y
 * rotation, offset and a colour swatch, with a visibility box only when asked for. Each dialog's
 * Accept calls readValues, which checks the boxes in order and stops at the first bad one.
 * frmWorkPlaneParametric makes a new WorkPlane from accepted values and hands it out through
 * hasCreated and getWorkPlane, while frmWorkPlaneProperty is filled by initialize and writes the
 * values back into the same workplane.
 */
#include "modeler/ui/frmWorkPlaneDialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/NumericText.h"

namespace kelvo::modeler {

WorkPlaneFields::WorkPlaneFields(QWidget* owner, const char* name, const char* caption, bool withVisibility)
    : PlovaneDialog(owner, name, caption) {
    auto* grid = new QGridLayout;
    int row = 0;
    // chkVisible stays null unless withVisibility is set; only frmWorkPlaneProperty sets it.
    if (withVisibility) {
        chkVisible = new platform::CheckBox("Visible");
        chkVisible->setObjectName("chkVisible");
        grid->addWidget(chkVisible, row++, 0, 1, 3);
        grid->addWidget(separator("Picture4"), row++, 0, 1, 3);
    }
    auto box = [](const char* objectName, const char* text) {
        auto* b = new platform::TextBox;
        b->setObjectName(objectName);
        b->setText(text);
        return b;
    };
    auto label = [](const char* objectName, const char* text) {
        auto* l = new QLabel(text);
        l->setObjectName(objectName);
        return l;
    };
    // The boxes open with size 2 and zero rotations and offset.
    Text1 = box("Text1", "2");
    Text2 = box("Text2", "0");
    Text3 = box("Text3", "0");
    Text5 = box("Text5", "0");
    grid->addWidget(label("Label1", "Workplane Size:"), row, 0);
    grid->addWidget(Text1, row++, 1, 1, 2);
    grid->addWidget(separator("Picture1"), row++, 0, 1, 3);
    grid->addWidget(label("Label2", "X Rotation (radians):"), row, 0);
    grid->addWidget(Text2, row++, 1, 1, 2);
    grid->addWidget(label("Label3", "Y Rotation (radians):"), row, 0);
    grid->addWidget(Text3, row++, 1, 1, 2);
    grid->addWidget(separator("Picture2"), row++, 0, 1, 3);
    grid->addWidget(label("Label6", "Workplane Offset:"), row, 0);
    grid->addWidget(Text5, row++, 1, 1, 2);
    grid->addWidget(separator("Picture3"), row++, 0, 1, 3);
    picWPColor = new ColorSwatch("picWPColor", 192);
    auto* select = new QPushButton("Select");
    select->setObjectName("Command1");
    // The Select button lets chooseColor set the swatch's colour.
    connect(select, &QPushButton::clicked, this, [this] { chooseColor(this, picWPColor); });
    grid->addWidget(label("Label5", "Workplane Color:"), row, 0);
    grid->addWidget(picWPColor, row, 1);
    grid->addWidget(select, row++, 2);
    body()->addLayout(grid);
}

std::optional<WorkPlaneFields::Values> WorkPlaneFields::readValues() {
    struct Check {
        platform::TextBox* box;
        bool positive;
        const char* message;
    };
    // The order matters: values land in Values in this order, size first.
    const Check checks[] = {
        {Text1, true, "Invalid Workplane Size.  Value must be numeric and greater than 0."},
        {Text2, false, "Invalid X Rotation.  Value must be numeric."},
        {Text3, false, "Invalid Y Rotation.  Value must be numeric."},
        {Text5, false, "Invalid Offset.  Value must be numeric."},
    };
    float values[4];
    int i = 0;
    for (const Check& c : checks) {
        const auto v = platform::readSingle(c.box->text());
        // Text that is not a number, or is infinite or NaN, fails every box; the size must also be
        // above 0, so "0" and "-1" are refused.
        if (!v || !std::isfinite(*v) || (c.positive && *v <= 0)) {
            platform::MsgBox(c.message, platform::vbOKOnly | platform::vbInformation, "Parametric Workplane Creation");
            c.box->setText({});
            c.box->setFocus();
            return std::nullopt;
        }
        values[i++] = *v;
    }
    return Values{values[0], values[1], values[2], values[3], picWPColor->color()};
}

frmWorkPlaneParametric::frmWorkPlaneParametric(QWidget* owner)
    : WorkPlaneFields(owner, "frmWorkPlaneParametric", "Parametric WorkPlane Creation", false) {
    addCommand("&Accept", "mnuAccept", [this] { mnuAccept_Click(); });
    addCommand("&Cancel", "mnuCancel", [this] { reject(); });
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

// A refused value keeps the dialog open; only accepted values make a workplane and set created.
void frmWorkPlaneParametric::mnuAccept_Click() {
    const auto v = readValues();
    if (!v) return;
    workPlane = std::make_shared<WorkPlane>();
    workPlane->initialize(v->size, v->xRotation, v->yRotation, v->offset, v->color);
    created = true;
    finish();
}

frmWorkPlaneProperty::frmWorkPlaneProperty(QWidget* owner)
    : WorkPlaneFields(owner, "frmWorkPlaneProperty", "Workplane Properties", true) {
    addCommand("&Accept", "mnuAccept", [this] { mnuAccept_Click(); });
    addCommand("&Cancel", "mnuCancel", [this] { reject(); });
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

void frmWorkPlaneProperty::initialize(std::shared_ptr<WorkPlane> wp) {
    workPlane = std::move(wp);
    // A null workplane leaves the boxes at their defaults.
    if (!workPlane) return;
    Text1->setText(QString::fromStdString(kelvo::singleText(workPlane->getSize())));
    Text2->setText(QString::fromStdString(kelvo::singleText(workPlane->getXRotation())));
    Text3->setText(QString::fromStdString(kelvo::singleText(workPlane->getYRotation())));
    Text5->setText(QString::fromStdString(kelvo::singleText(workPlane->getOffset())));
    picWPColor->setColor(workPlane->getColor());
    // chkVisible exists here, since this dialog builds its fields with visibility.
    chkVisible->setValue(workPlane->isVisible() ? 1 : 0);
}

void frmWorkPlaneProperty::mnuAccept_Click() {
    const auto v = readValues();
    if (!v) return;
    // Without a workplane nothing is written, but Accept still closes the dialog.
    if (workPlane) {
        workPlane->initialize(v->size, v->xRotation, v->yRotation, v->offset, v->color);
        workPlane->setVisibility(chkVisible->value() != 0);
    }
    finish();
}

}  // namespace kelvo::modeler
