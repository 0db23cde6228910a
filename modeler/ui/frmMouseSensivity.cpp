/*
 * Shows a mouse sensitivity s as a bar value v = round(1/s), clamped to 1..1000. It writes 1/v to
 * the host on Accept. The label turns v into a percentage toward the "Nervous" end. Cancel closes
 * without touching the host.
 */
#include "modeler/ui/frmMouseSensivity.h"

#include <QGridLayout>
#include <QLabel>

#include "modeler/ui/PlovaneHost.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace kelvo::modeler {

namespace {
constexpr int kMin = 1000;  // round(1 / 0.001): the dull end
}

frmMouseSensivity::frmMouseSensivity(QWidget* owner) : PlovaneDialog(owner, "frmMouseSensivity", "Set Mouse Sensivity") {
    lblSens = new QLabel("Sensivity:");
    lblSens->setObjectName("lblSens");
    // Qt's bar grows to the right; laid out right to left, its left end is 1000 and its right end 1.
    HScroll1 = new QScrollBar(Qt::Horizontal);
    HScroll1->setObjectName("HScroll1");
    HScroll1->setRange(1, kMin);
    HScroll1->setLayoutDirection(Qt::RightToLeft);
    HScroll1->setPageStep(100);
    HScroll1->setMinimumWidth(280);
    auto* grid = new QGridLayout;
    grid->addWidget(lblSens, 0, 0, 1, 2);
    grid->addWidget(HScroll1, 1, 0, 1, 2);
    auto* dull = new QLabel("Dull");
    dull->setObjectName("Label2");
    auto* nervous = new QLabel("Nervous");
    nervous->setObjectName("Label3");
    grid->addWidget(dull, 2, 0, Qt::AlignLeft);
    grid->addWidget(nervous, 2, 1, Qt::AlignRight);
    body()->addLayout(grid);
    addCommand("&Accept", "mnuAccept", [this] { mnuAccept_Click(); });
    addCommand("&Cancel", "mnuCancel", [this] { finish(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    setFixedSize(sizeHint());
}

int frmMouseSensivity::value() const { return HScroll1->value(); }

void frmMouseSensivity::setSensivityDisplayValue(float Sensivity) {
    // A zero sensitivity maps to the dull end. 0.004 gives 250, and 0.0005 gives 2000, clamped to
    // 1000.
    const double v = Sensivity != 0 ? 1.0 / Sensivity : kMin;
    HScroll1->setValue(static_cast<int>(std::clamp(kelvo::nearest(v), 1.0, static_cast<double>(kMin))));
    // Called directly so the label matches even when setValue leaves the value unchanged and emits
    // no change signal.
    HScroll1_Change();
}

void frmMouseSensivity::HScroll1_Change() {
    // percent = (1 - v/1000) * 100: v=250 gives 75%, v=1000 gives 0%, v=1 gives 99.9%.
    const double percent = (1.0 - HScroll1->value() / (1 / 0.001)) * 100;
    lblSens->setText(QString::fromStdString("Sensivity: " + kelvo::doubleText(percent) + "%"));
}

void frmMouseSensivity::mnuAccept_Click() {
    // host comes only from setHost; without it nothing is stored, but the dialog still closes.
    if (!host) {
        platform::MsgBox("Unable to callback Form to set the Mouse Sensivity!", platform::vbOKOnly | platform::vbExclamation,
                         "Error Passing Mouse Sensivity Message");
    } else {
        // v=250 stores 0.004; v is at least 1, so the division is defined.
        host->setMouseSensivity(static_cast<float>(1.0 / HScroll1->value()));
    }
    finish();
}

}  // namespace kelvo::modeler
