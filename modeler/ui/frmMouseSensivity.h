#pragma once
// Sets the mouse sensitivity: the bar runs from 1000 at its left end ("Dull")
// to 1 at its right end ("Nervous"); a value v stands for the sensitivity 1/v.

#include "modeler/ui/DialogParts.h"

class QLabel;

namespace kelvo::modeler {

class PlovaneHost;

class frmMouseSensivity : public PlovaneDialog {
    Q_OBJECT
public:
    explicit frmMouseSensivity(QWidget* owner = nullptr);
    void setSensivityDisplayValue(float Sensivity);
    void setHost(PlovaneHost* h) { host = h; }
    // The bar's value v (1..1000).
    int value() const;

private:
    void HScroll1_Change();
    void mnuAccept_Click();

    PlovaneHost* host = nullptr;  // the window that owns the dialog
    QScrollBar* HScroll1 = nullptr;
    QLabel* lblSens = nullptr;
};

}  // namespace kelvo::modeler
