#pragma once
// The extrusion dialog: collects the length, subdivisions, orientation, extra
// transformations and surface values, and has the modelling core's
// ExtrusionBuilder sweep the profile. frmAdditionalExtrusions builds one
// transformation entry for its list.
#include <QRadioButton>
#include <memory>

#include "modeler/core/Extrusion.h"
#include "modeler/ui/DialogParts.h"
#include "platform/forms/Controls.h"

class QLabel;
class QPushButton;

namespace kelvo::modeler {

class PlovaneHost;

class frmAdditionalExtrusions : public PlovaneDialog {
    Q_OBJECT
public:
    explicit frmAdditionalExtrusions(QWidget* owner = nullptr);
    std::string getFunction() const { return result; }

private:
    void mnuSelect_Click();
    std::string result;
    platform::ListBox* List1 = nullptr;
};

class frmExtrude : public PlovaneDialog {
    Q_OBJECT
public:
    // Works on `builder`, initialised with the profile by the caller; `host` is where
    // Preview draws (may be null).
    frmExtrude(ExtrusionBuilder& builder, PlovaneHost* host, QWidget* owner = nullptr);
    std::shared_ptr<Transformed3d> getExtrusion() const { return builder.getExtrusion(); }
    // What the controls hold now.
    ExtrusionInput input() const;

private:
    void mnuExtrude_Click();
    void mnuPreview_Click();
    void cmdAddTrans_Click();
    void showList();
    void updateSurfaceEnabled();

    ExtrusionBuilder& builder;
    PlovaneHost* host = nullptr;
    TransformationList transformations;

    QRadioButton* optExtrude[3] = {};
    platform::TextBox* txtExtrusionLength = nullptr;
    platform::TextBox* txtIncrements = nullptr;
    platform::ListBox* List1 = nullptr;
    platform::CheckBox* chkCapEnds = nullptr;
    platform::CheckBox* useAmbient = nullptr;
    platform::CheckBox* useDiffuse = nullptr;
    platform::CheckBox* UseSpecularK = nullptr;
    platform::CheckBox* useSpecularN = nullptr;
    SurfaceControls surface;
    std::vector<std::vector<QWidget*>> groups;  // enabled with useAmbient, useDiffuse, UseSpecularK, useSpecularN
};

}  // namespace kelvo::modeler
