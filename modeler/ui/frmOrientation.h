#pragma once
// Confirms the winding of a closed profile; proposes the tool's guess.
#include <QRadioButton>
#include <memory>

#include "modeler/core/Orientation.h"
#include "modeler/ui/DialogParts.h"

class QLabel;

namespace kelvo::modeler {

class frmOrientation : public PlovaneDialog {
    Q_OBJECT
public:
    explicit frmOrientation(QWidget* owner = nullptr);
    void initialize(std::shared_ptr<COrientation> orr);
    bool hasConfirmed() const { return confirmed; }
    // 1 Clockwise, 2 Counter-Clockwise, -1 when not confirmed.
    std::shared_ptr<COrientation> getOrientation() const;

private:
    void mnuConfirm_Click();
    void mnuCancel_Click() { confirmed = false, finish(); }

    std::shared_ptr<COrientation> orientation;
    bool confirmed = false;
    int32_t chosen = Unknown;
    QRadioButton* optCW = nullptr;
    QRadioButton* optCCW = nullptr;
    QLabel* lblGuessOrientation = nullptr;
};

}  // namespace kelvo::modeler
