#pragma once
// The face dialog (colours, specular values, the outline's point numbers and a
// turn-over) and the point picker it opens to choose one of the solid's points.
#include <memory>
#include <vector>

#include "modeler/core/Face3d.h"
#include "modeler/ui/DialogParts.h"
#include "platform/forms/Controls.h"

class QLabel;

namespace kelvo::modeler {

class frmPointIndexSelect : public PlovaneDialog {
    Q_OBJECT
public:
    explicit frmPointIndexSelect(QWidget* owner = nullptr);
    void initialize(std::vector<std::shared_ptr<kelvo::CPoint3D>> points, int goToPointIndex);
    bool hasCanceled() const { return canceled; }
    std::shared_ptr<kelvo::CPoint3D> getSelectedPoint() const { return selectedPoint; }
    int getSelectedIndex() const { return selectedIndex; }

private:
    void mnuSelect_Click();
    std::vector<std::shared_ptr<kelvo::CPoint3D>> points;
    bool canceled = true;  // the close box cancels too
    std::shared_ptr<kelvo::CPoint3D> selectedPoint;
    int selectedIndex = 0;
    platform::ListBox* List1 = nullptr;
};

class frmFaceProperty : public PlovaneDialog {
    Q_OBJECT
public:
    explicit frmFaceProperty(QWidget* owner = nullptr);
    void initialize(std::shared_ptr<Face3d> face);
    // The picker the outline commands open; tests answer it.
    void showPointIndices(const std::vector<std::shared_ptr<CLong>>& indices);

private:
    // Shows the picker at `preselected`; the chosen 1-based point number, or nothing.
    std::optional<int> pickPoint(int preselected);
    void cmdAddIndex_Click();
    void cmdModifyIndex_Click();
    void cmdRemoveIndex_Click();
    void mnuAccept_Click();

    std::shared_ptr<Face3d> selectedFace;
    std::vector<std::shared_ptr<kelvo::CPoint3D>> solidPoints;
    std::vector<std::shared_ptr<CLong>> pointIndices;
    SurfaceControls surface;
    platform::ListBox* listPointIndex = nullptr;
    platform::CheckBox* OrientSwitch = nullptr;
};

}  // namespace kelvo::modeler
