#pragma once
// Plovane's main window: it owns the document, the four lights, the reference
// grid and axes, the four view records and pictures, the model tree and the
// current mouse tool. Every change comes from a menu entry, a key, a tree event
// or a viewport mouse event; tools and dialogs see the window only as their host.
#include <QMainWindow>
#include <array>
#include <memory>

#include "modeler/core/OrbrinMeshIO.h"
#include "modeler/core/RadixSort.h"
#include "modeler/core/ReferenceAids.h"
#include "modeler/ui/Document.h"
#include "modeler/ui/MouseTools.h"
#include "modeler/ui/PlovaneHost.h"
#include "modeler/ui/ViewRecord.h"
#include "platform/draw/Picture.h"

class QAction;
class QMenu;
class QTreeWidgetItem;

namespace kelvo::platform {
class PictureWidget;
}

namespace kelvo::modeler {

class ModelTree;

class frmWexa4 : public QMainWindow, public PlovaneHost {
    Q_OBJECT
public:
    static constexpr int kViewports = 4;
    static constexpr float kDefaultSensivity = 0.0025f;

    explicit frmWexa4(QWidget* parent = nullptr);
    ~frmWexa4() override;

    // ---- the host ----
    MeshDocument& document() override { return doc; }
    void getPicOrthoBounds(int& lb, int& ub) const override { lb = 0, ub = kViewports - 1; }
    std::shared_ptr<viewInfo> getViewInfo(int index) const override;
    platform::Picture& picOrtho(int index) override { return pictures.at(static_cast<std::size_t>(index)); }
    void present(int index) override;
    void redraw() override { drawAllViewports(); }
    void highlightNode(const QString& key, int32_t color) override;
    void deselectAll() override { resetAllSelect(); }
    void setMouseSensivity(float Sensivity) override { mouseSensivity = Sensivity; }
    bool closeProfile() override;

    // ---- commands ----
    void addWorkplaneNode(const std::shared_ptr<WorkPlane>& wp, const QString& nodeCaption);
    void removeSolid(int index, const QString& key);
    void removeWorkplane(int index, const QString& key);
    void removeProfile(int index, const QString& key);
    void resetAllSelect();
    void createProfile();
    void AddSelectNode(QTreeWidgetItem* nod, int32_t color);
    void resetSelectNodes();
    void addSolidPointChildNodes(const std::shared_ptr<Transformed3d>& s, QTreeWidgetItem* nod);
    void addSolidNode(const std::shared_ptr<Transformed3d>& solid, int n, const QString& name);
    void addProfileNode(const std::shared_ptr<Profile>& profile, const QString& name);
    void rebuildTree();
    void extrudeSelectedProfiles();
    void showSelectionProperties();
    void drawAllViewports();
    // Renders one viewport, the lights fitted to the faces its own view leaves unculled.
    void drawViewport(int index);
    // Whether the layout shows a viewport (in one-window mode only the fourth).
    bool isShown(int index) const;
    // After a mouse move: draws only the pictures a full redraw would change. `changed` is the
    // viewport whose view the move changed (or -1); `overlay` when the tool's overlay follows
    // the pointer.
    void redrawAfterMove(int changed, bool overlay);
    void layoutViewports();

    // ---- the viewport events (index 0..3; buttons 1 left, 2 right, 4 middle) ----
    void picOrtho_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void picOrtho_MouseMove(int Index, int Button, int Shift, float X, float Y);
    // The window's key handler (virtual-key code), run before the focused control's.
    void Form_KeyDown(int KeyCode, int Shift);
    void TreeView1_KeyDown(int KeyCode);
    void TreeView1_NodeClick(QTreeWidgetItem* node);

    // ---- what tests read ----
    const MeshDocument& document() const { return doc; }
    const SolidList& getSolids() const { return doc.getSolids(); }
    const WorkPlaneList& getWorkPlanes() const { return doc.getWorkPlanes(); }
    const ProfileList& getProfiles() const { return doc.getProfiles(); }
    const SolidList& getSelectedSolids() const { return doc.getSelectedSolids(); }
    const SelectedFaces& getSelectedFaces() const { return doc.getSelectedFaces(); }
    const WorkPlaneList& getSelectedWorkplanes() const { return doc.getSelectedWorkplanes(); }
    const ProfileList& getSelectedProfiles() const { return doc.getSelectedProfiles(); }
    const std::vector<QTreeWidgetItem*>& getSelectedNodes() const { return selectedNodes; }
    const std::shared_ptr<Profile>& getCurrentProfile() const { return doc.getCurrentProfile(); }
    const std::shared_ptr<ClickHandleNothing>& getCurrentTool() const { return currentTool; }
    const ViewRecord& view(int index) const { return views.at(static_cast<std::size_t>(index - 1)); }
    ViewRecord& view(int index) { return views.at(static_cast<std::size_t>(index - 1)); }
    float getMouseSensivity() const { return mouseSensivity; }
    int getViewportMode() const { return viewportMode; }
    ModelTree* tree() const { return TreeView1; }
    platform::PictureWidget* viewportWidget(int index) const { return viewports.at(static_cast<std::size_t>(index)); }
    const LightList& getLights() const { return lights; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void Form_Load();
    void createLights();
    void updatePropertyMenu();
    void addSolidFaceChildNodes(const std::shared_ptr<Transformed3d>& s, int n, QTreeWidgetItem* nod);
    void removeTreeNode(const QString& key);
    void fillTree();
    std::vector<std::shared_ptr<Transformed3d>> getSolidsSortedByDepth();
    ToolEvent toolEvent(int index, float X, float Y, std::shared_ptr<viewInfo> vi);
    void setTool(std::shared_ptr<ClickHandleNothing> tool);
    void setPointer(int index, int32_t shape);
    // Forgets the profile being drawn (removing it from the document) and idles the tool.
    void discardProfileInProgress();
    void HandleCollectedDatum() {}
    void showViewPopup();
    bool askBeforeDiscarding();

    // menu handlers
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileExportToBitmap_Click();
    void mnuFileExit_Click();
    void mnuCreateWorkPlaneParameterCreation_Click();
    void mnuCreateProfile_Click();
    void mnuMouseSensivity_Click();
    void setViewportMode(int mode);
    void setProjectionAll(int type);
    void mnuViewDisplayBackface_Click();
    void mnuViewDisplayWireFrame_Click();
    void mnuProfileRedrawProfile_Click();
    void mnuProfileCancelProfile_Click();
    void popupSetView(int viewConst);
    void popupProjection(int type);
    void mnuViewPopUpBackFaceToggle_Click();
    void mnuViewPopUpWireFrame_Click();

    int viewportMode = 1;
    MeshDocument doc;
    LightList lights;
    GridSolid3D grid;
    std::vector<QTreeWidgetItem*> selectedNodes;
    std::array<ViewRecord, kViewports> views{};
    float mouseSensivity = kDefaultSensivity;
    int popupViewIndex = 1;
    std::shared_ptr<ClickHandleNothing> currentTool;
    OrbrinMeshIO meshFile;
    AxesXYZ referenceAxes;
    AxesXYZ zeroAxes;
    std::unique_ptr<RadixSort> depthSorter;
    // A command marks every picture stale (it may change what they show without drawing), so
    // the next move draws all four.
    bool picturesStale = true;

    std::array<platform::Picture, kViewports> pictures;
    std::array<platform::PictureWidget*, kViewports> viewports{};
    ModelTree* TreeView1 = nullptr;
    QWidget* surface = nullptr;
    QMenu* mnuViewPopUp = nullptr;
    QAction* mnuSelectorsProperty = nullptr;
    QAction* mnuViewDisplayBackface = nullptr;
    QAction* mnuViewDisplayWireFrame = nullptr;
    QAction* mnuViewDisplayGrid = nullptr;
    QAction* mnuViewDisplayZeroAxes = nullptr;
    QAction* mnuViewDisplayReferenceAxes = nullptr;
    QAction* mnuViewPopUpBackFaceToggle = nullptr;
    QAction* mnuViewPopUpWireFrame = nullptr;
};

}  // namespace kelvo::modeler
