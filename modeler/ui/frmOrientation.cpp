/*
 * Shows the guessed winding of a profile and lets the user confirm clockwise or counter-clockwise.
 * initialize fills the label and ticks the matching radio button. Confirm records the ticked
 * button. getOrientation returns a new COrientation built from that answer, leaving the object
 * passed to initialize unchanged.
 */
#include "modeler/ui/frmOrientation.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/Services.h"

namespace kelvo::modeler {

frmOrientation::frmOrientation(QWidget* owner) : PlovaneDialog(owner, "frmOrientation", "Confirm Orientation") {
    auto* frame = new QGroupBox("Confirm Orientation");
    auto* options = new QVBoxLayout(frame);
    optCW = new QRadioButton("Clockwise");
    optCW->setObjectName("optCW");
    optCCW = new QRadioButton("Counter-Clockwise");
    optCCW->setObjectName("optCCW");
    options->addWidget(optCW);
    options->addWidget(optCCW);
    body()->addWidget(frame);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Guessed Orientation:");
    label->setObjectName("Label1");
    lblGuessOrientation = new QLabel("Unknown");
    lblGuessOrientation->setObjectName("lblGuessOrientation");
    row->addWidget(label);
    row->addWidget(lblGuessOrientation, 1);
    body()->addLayout(row);
    addCommand("&Confirm", "mnuConfirm", [this] { mnuConfirm_Click(); });
    addCommand("&Cancel", "mnuCancel", [this] { mnuCancel_Click(); });
    // The close box counts as not confirmed.
    setCancelHandler([this] { confirmed = false; });
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

void frmOrientation::initialize(std::shared_ptr<COrientation> orr) {
    orientation = std::move(orr);
    // A null orientation leaves the label at "Unknown" with no button ticked, so the user must
    // pick one.
    if (!orientation) return;
    // Unknown and any unlisted value tick neither button.
    switch (orientation->getOrientation()) {
    case Unknown: lblGuessOrientation->setText("Unknown"); break;
    case Clockwise:
        lblGuessOrientation->setText("Clockwise");
        optCW->setChecked(true);
        break;
    case CounterClockwise:
        lblGuessOrientation->setText("Counter-Clockwise");
        optCCW->setChecked(true);
        break;
    default: break;
    }
}

void frmOrientation::mnuConfirm_Click() {
    // Confirm needs a choice; without one the dialog stays open and confirmed stays false.
    if (!optCW->isChecked() && !optCCW->isChecked()) {
        platform::MsgBox("Please select a profile orientation.", platform::vbInformation, "No selected orientation");
        confirmed = false;
        return;
    }
    confirmed = true;
    chosen = optCW->isChecked() ? Clockwise : CounterClockwise;
    finish();
}

std::shared_ptr<COrientation> frmOrientation::getOrientation() const {
    auto o = std::make_shared<COrientation>();
    // A fresh object on every call; Unknown unless Confirm succeeded.
    o->setOrientation(confirmed ? chosen : Unknown);
    return o;
}

}  // namespace kelvo::modeler
