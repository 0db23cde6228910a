/*
 * Declares the solid dialog. initialize only stores the solid, and Accept later changes it. The
 * surface controls and tick boxes are kept as members so Accept can read them.
 */
#pragma once
// Sets lighting values on every face of one solid; only the ticked groups apply.
#include <memory>
#include <vector>

#include "modeler/core/Transformed3d.h"
#include "modeler/ui/DialogParts.h"
#include "platform/forms/Controls.h"

class QLabel;

namespace kelvo::modeler {

class frmSolidProperty : public PlovaneDialog {
    Q_OBJECT
public:
    explicit frmSolidProperty(QWidget* owner = nullptr);
    void initialize(std::shared_ptr<Transformed3d> s) { solid = std::move(s); }

private:
    void updateGroupsEnabled();
    void mnuAccept_Click();

    // May be null; Accept then changes nothing.
    std::shared_ptr<Transformed3d> solid;
    platform::CheckBox* useAmbient = nullptr;
    platform::CheckBox* useDiffuse = nullptr;
    platform::CheckBox* UseSpecularK = nullptr;
    platform::CheckBox* useSpecularN = nullptr;
    platform::CheckBox* OrientSwitch = nullptr;
    SurfaceControls surface;
    // Widget lists per tick box, in ambient, diffuse, coefficient and normal order.
    std::vector<std::vector<QWidget*>> groups;
};

}  // namespace kelvo::modeler
