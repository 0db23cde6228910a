#pragma once
// Edits one profile's point list, its visibility and a one-time reversal; the
// list is a working copy written into the profile on Accept.
#include <memory>
#include <optional>

#include "modeler/core/Profile.h"
#include "modeler/ui/DialogParts.h"
#include "platform/forms/Controls.h"

namespace kelvo::modeler {

class frmProfileProperty : public PlovaneDialog {
    Q_OBJECT
public:
    explicit frmProfileProperty(QWidget* owner = nullptr);
    void initialize(std::shared_ptr<Profile> selectedProfile);

private:
    struct XYZ {
        float x, y, z;
    };
    // Asks for three coordinates; nothing when an answer is empty (cancelled).
    std::optional<XYZ> readCoordinates(XYZ defaults);
    void refreshList(int select = -1);
    void cmdAdd_Click();
    void cmdModify_Click();
    void cmdRemove_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void mnuAccept_Click();

    std::shared_ptr<Profile> profile;
    PointList working;
    platform::ListBox* listPointIndex = nullptr;
    platform::CheckBox* chkVisible = nullptr;
    platform::CheckBox* chkSwitchOrientation = nullptr;
};

}  // namespace kelvo::modeler
