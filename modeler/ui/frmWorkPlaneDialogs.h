#pragma once
// The two workplane dialogs: frmWorkPlaneParametric makes a workplane from
// typed values, frmWorkPlaneProperty edits one in place.
#include <memory>
#include <optional>

#include "modeler/core/WorkPlane.h"
#include "modeler/ui/DialogParts.h"
#include "platform/forms/Controls.h"

namespace kelvo::modeler {

// The fields both dialogs share, checked in order by Accept.
class WorkPlaneFields : public PlovaneDialog {
    Q_OBJECT
public:
    WorkPlaneFields(QWidget* owner, const char* name, const char* caption, bool withVisibility);

protected:
    struct Values {
        float size, xRotation, yRotation, offset;
        int32_t color;
    };
    // The checked values, or nothing after the refusal message (the box emptied and focused).
    std::optional<Values> readValues();

    platform::CheckBox* chkVisible = nullptr;
    platform::TextBox* Text1 = nullptr;
    platform::TextBox* Text2 = nullptr;
    platform::TextBox* Text3 = nullptr;
    platform::TextBox* Text5 = nullptr;
    ColorSwatch* picWPColor = nullptr;
};

class frmWorkPlaneParametric : public WorkPlaneFields {
    Q_OBJECT
public:
    explicit frmWorkPlaneParametric(QWidget* owner = nullptr);
    bool hasCreated() const { return created; }
    std::shared_ptr<WorkPlane> getWorkPlane() const { return workPlane; }

private:
    void mnuAccept_Click();
    bool created = false;
    std::shared_ptr<WorkPlane> workPlane;
};

class frmWorkPlaneProperty : public WorkPlaneFields {
    Q_OBJECT
public:
    explicit frmWorkPlaneProperty(QWidget* owner = nullptr);
    void initialize(std::shared_ptr<WorkPlane> wp);

private:
    void mnuAccept_Click();
    std::shared_ptr<WorkPlane> workPlane;
};

}  // namespace kelvo::modeler
