/*
 * Builds the main window's widgets and menus, lays out its four viewports beside the model tree,
 * and routes keys and removals. The constructor creates one PictureWidget per entry of `pictures`,
 * matched by a 0-based index, then builds the menus, whose commands each run through
 * `platform::guarded` and also mark every picture stale. `Form_Load` runs last: it resets the four
 * view records, the lights and the layout, and the layout ends in a full redraw. An
 * application-wide event filter gives every key in this window to `Form_KeyDown`, and tree keys
 * also to `TreeView1_KeyDown`. Note the two index bases: widgets, pictures and `present` take
 * 0..3, while `view`, `getViewInfo` and `popupViewIndex` take 1..4.
 */
#include "modeler/ui/frmWexa4.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <functional>

#include "modeler/ui/ModelTree.h"
#include "modeler/ui/frmMouseSensivity.h"
#include "modeler/ui/frmWorkPlaneDialogs.h"
#include "platform/Services.h"
#include "platform/io/VirtualKeys.h"
#include "platform/window/Boundary.h"
#include "platform/window/PictureWidget.h"

namespace kelvo::modeler {

namespace {

const char* const kCaption = "Plovane 1.0";

// Adds the command `name` to `menu`; choosing it runs `handler` inside the exception boundary.
QAction* command(QMenu* menu, const char* caption, const char* name, std::function<void()> handler,
                 QKeySequence shortcut = {}) {
    // The menu is the action's Qt parent, so the action is deleted with it.
    auto* action = new QAction(QString::fromUtf8(caption), menu);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    // The menu is the connection's context object, so the connection is dropped when the menu is
    // destroyed; the handler is moved into the lambda.
    QObject::connect(action, &QAction::triggered, menu, [handler = std::move(handler)] { platform::guarded(handler); });
    menu->addAction(action);
    return action;
}

// A parent that is neither a menu bar nor a menu only owns the new menu and does not show it
// anywhere.
QMenu* submenu(QWidget* parent, const char* caption, const char* name) {
    auto* menu = new QMenu(QString::fromUtf8(caption), parent);
    menu->setObjectName(name);
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        bar->addMenu(menu);
    else if (auto* m = qobject_cast<QMenu*>(parent))
        m->addMenu(menu);
    return menu;
}

// `setChecked` emits `toggled` but not `triggered`, so setting the first state here runs no
// command handler.
QAction* checkable(QAction* a, bool checked) {
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}

}  // namespace

frmWexa4::frmWexa4(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmWexa4");
    setWindowTitle(kCaption);
    // The menu bar is drawn inside the window, not handed to a platform-wide bar.
    menuBar()->setNativeMenuBar(false);

    surface = new QWidget(this);
    surface->setObjectName("surface");
    setCentralWidget(surface);
    // Each widget draws the picture with its own index. The lambdas capture `i`, so mouse events
    // reach the handlers with a 0-based viewport index.
    for (int i = 0; i < kViewports; ++i) {
        auto* w = new platform::PictureWidget(surface);
        w->setObjectName(QStringLiteral("picOrtho%1").arg(i));
        w->setMouseTracking(true);
        w->setPicture(&pictures[static_cast<std::size_t>(i)]);
        w->onMouseDown = [this, i](int button, int shift, float x, float y) { picOrtho_MouseDown(i, button, shift, x, y); };
        w->onMouseMove = [this, i](int button, int shift, float x, float y) { picOrtho_MouseMove(i, button, shift, x, y); };
        viewports[static_cast<std::size_t>(i)] = w;
    }
    // The tree shares the surface with the viewports; `layoutViewports` gives it the right fifth
    // of the width.
    TreeView1 = new ModelTree(surface);
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { platform::guarded([&] { TreeView1_NodeClick(item); }); });

    // The menus must exist before the loop below, since `findChildren` searches recursively and
    // must find every action, the pop-up's included (that menu is a child of this window).
    buildMenus();
    // After the command's own handler: the next move draws every picture.
    for (QAction* a : findChildren<QAction*>())
        connect(a, &QAction::triggered, this, [this] { picturesStale = true; });
    // Keeps the Property entry enabled exactly while the document has a selection.
    doc.onSelectionChanged = [this] { updatePropertyMenu(); };
    // Installed on the application, so every key press in the program passes through
    // `eventFilter`; the destructor removes it.
    qApp->installEventFilter(this);
    resize(1000, 700);
    // Runs after all widgets exist, because its layout step reads `surface`, `viewports` and
    // `TreeView1`.
    Form_Load();
}

frmWexa4::~frmWexa4() { qApp->removeEventFilter(this); }

void frmWexa4::buildMenus() {
    QMenuBar* bar = menuBar();
    auto* mnuFile = submenu(bar, "&File", "mnuFile");
    command(mnuFile, "&New", "mnuFileNew", [this] { mnuFileNew_Click(); });
    command(mnuFile, "&Open", "mnuFileOpen", [this] { mnuFileOpen_Click(); });
    command(mnuFile, "&Save", "mnuFileSave", [this] { mnuFileSave_Click(); });
    command(mnuFile, "&Export To Bitmap", "mnuFileExportToBitmap", [this] { mnuFileExportToBitmap_Click(); });
    command(mnuFile, "E&xit", "mnuFileExit", [this] { mnuFileExit_Click(); });

    auto* mnuCreate = submenu(bar, "&Create", "mnuCreate");
    auto* mnuCreateWorkPlane = submenu(mnuCreate, "&WorkPlane", "mnuCreateWorkPlane");
    // The handler does nothing.
    command(mnuCreateWorkPlane, "&Graphic Creation", "mnuCreateWorkPlaneGraphicCreation", [] {});
    command(mnuCreateWorkPlane, "&Parameter Creation", "mnuCreateWorkPlaneParameterCreation",
            [this] { mnuCreateWorkPlaneParameterCreation_Click(); });
    command(mnuCreate, "&Profile", "mnuCreateProfile", [this] { mnuCreateProfile_Click(); });
    command(mnuCreate, "&Extrusion", "mnuCreateExtrusion", [this] { extrudeSelectedProfiles(); });

    auto* mnuOptions = submenu(bar, "&Options", "mnuOptions");
    command(mnuOptions, "&Set Mouse Sensivity", "mnuMouseSensivity", [this] { mnuMouseSensivity_Click(); });
    auto* mnuSetViewports = submenu(mnuOptions, "&Set Viewports", "mnuOptionsSetViewports");
    // Only modes 1 and 4 have a layout in `layoutViewports`.
    command(mnuSetViewports, "&One Window", "mnuOptionsSetViewportsOneWindow", [this] { setViewportMode(1); });
    command(mnuSetViewports, "&Four Windows", "mnuOptionsSetViewportsFourWindows", [this] { setViewportMode(4); });

    auto* mnuView = submenu(bar, "&View", "mnuView");
    auto* mnuProjType = submenu(mnuView, "&Projection Type", "mnuProjType");
    // The main-menu projection and display entries act on all four views; the pop-up's act only on
    // the view at `popupViewIndex`.
    command(mnuProjType, "P&arallel", "mnuProjTypeParallel", [this] { setProjectionAll(0); }, Qt::Key_F1);
    command(mnuProjType, "P&erspective", "mnuProjTypePerspective", [this] { setProjectionAll(1); }, Qt::Key_F2);
    auto* mnuViewDisplay = submenu(mnuView, "&Display", "mnuViewDisplay");
    mnuViewDisplayBackface = checkable(command(mnuViewDisplay, "&Backface Removal", "mnuViewDisplayBackface",
                                               [this] { mnuViewDisplayBackface_Click(); }, Qt::Key_F3), true);
    mnuViewDisplayWireFrame = checkable(command(mnuViewDisplay, "&Wireframe", "mnuViewDisplayWireFrame",
                                                [this] { mnuViewDisplayWireFrame_Click(); }, Qt::Key_F4), false);
    // These three handlers only redraw; they change no view record.
    mnuViewDisplayGrid = checkable(
        command(mnuViewDisplay, "&Grid", "mnuViewDisplayGrid", [this] { drawAllViewports(); }, Qt::Key_F5), true);
    mnuViewDisplayZeroAxes = checkable(
        command(mnuViewDisplay, "&Zero Axes", "mnuViewDisplayZeroAxes", [this] { drawAllViewports(); }, Qt::Key_F6),
        true);
    mnuViewDisplayReferenceAxes = checkable(command(mnuViewDisplay, "&Reference Axes", "mnuViewDisplayReferenceAxes",
                                                    [this] { drawAllViewports(); }, Qt::Key_F7),
                                            true);
    auto* mnuViewMovement = submenu(mnuView, "&Movement", "mnuViewMovement");
    // Each choice makes a fresh tool object, so the tool's state starts over.
    command(mnuViewMovement, "&Scoll", "mnuViewMovementScoll", [this] { setTool(std::make_shared<ClickHandleScroll>()); });
    command(mnuViewMovement, "&Rotate", "mnuViewMovementRotate", [this] { setTool(std::make_shared<ClickHandleRotate>()); });
    command(mnuViewMovement, "&Zoom", "mnuViewMovementZoom", [this] { setTool(std::make_shared<ClickHandleZoom>()); });

    // The viewport pop-up: a menu of its own, shown at the pointer on a right press.
    mnuViewPopUp = new QMenu("-view popup-", this);
    mnuViewPopUp->setObjectName("mnuViewPopUp");
    auto* pSel = submenu(mnuViewPopUp, "S&electors", "mnuViewPopUpSelectors");
    command(pSel, "S&olid Selector", "mnuViewPopUpSelectorsSolidSelector", [this] { setTool(std::make_shared<ClickHandleSolidSelector>()); });
    command(pSel, "&Face Selector", "mnuViewPopUpSelectorsFaceSelector", [this] { setTool(std::make_shared<ClickHandleFaceSelector>()); });
    command(pSel, "&WorkPlane Selector", "mnuViewPopUpSelectorsWorkplaneSelector", [this] { setTool(std::make_shared<ClickHandleWorkPlaneSelector>()); });
    command(pSel, "&Profile Selector", "mnuViewPopUpSelectorsProfileSelector", [this] { setTool(std::make_shared<ClickHandleProfileSelector>()); });
    command(pSel, "&Deselect All", "mnuViewPopUpSelectorsDeselectAll", [this] { resetAllSelect(); });
    auto* pView = submenu(mnuViewPopUp, "Se&t View", "mnuViewPopUpSetView");
    // These pop-up handlers do not redraw. The stale flag set after every command makes the next
    // mouse move draw all pictures.
    command(pView, "&Top", "mnuViewPopUpSetViewTop", [this] { popupSetView(PlovaneOpsConsts::Top); });
    command(pView, "&Side", "mnuViewPopUpSetViewSide", [this] { popupSetView(PlovaneOpsConsts::Side); });
    command(pView, "&Front", "mnuViewPopUpSetViewFront", [this] { popupSetView(PlovaneOpsConsts::Front); });
    command(pView, "&Isometric", "mnuViewPopUpSetViewIsometric", [this] { popupSetView(PlovaneOpsConsts::Isometric); });
    auto* pProj = submenu(mnuViewPopUp, "&Projection Type", "mnuViewPopUpProjectionType");
    command(pProj, "P&arallel", "mnuViewPopUpProjectionTypeParallel", [this] { popupProjection(0); });
    command(pProj, "P&erspective", "mnuViewPopUpProjectionTypePerspective", [this] { popupProjection(1); });
    auto* pDisp = submenu(mnuViewPopUp, "&Display", "mnuViewPopUpDisplay");
    mnuViewPopUpBackFaceToggle = checkable(command(pDisp, "&Backface Removal", "mnuViewPopUpBackFaceToggle",
                                                   [this] { mnuViewPopUpBackFaceToggle_Click(); }), true);
    mnuViewPopUpWireFrame = checkable(
        command(pDisp, "&WireFrame", "mnuViewPopUpWireFrame", [this] { mnuViewPopUpWireFrame_Click(); }), false);
    auto* pMove = submenu(mnuViewPopUp, "&Movement", "mnuViewPopUpMovement");
    command(pMove, "&Scroll", "mnuViewPopUpMovementScoll", [this] { setTool(std::make_shared<ClickHandleScroll>()); });
    command(pMove, "&Rotate", "mnuViewPopUpMovementRotate", [this] { setTool(std::make_shared<ClickHandleRotate>()); });
    command(pMove, "&Zoom", "mnuViewPopUpMovementZoom", [this] { setTool(std::make_shared<ClickHandleZoom>()); });
    command(mnuViewPopUp, "&Profile", "mnuViewProfile", [this] { mnuCreateProfile_Click(); });
    command(mnuViewPopUp, "&Extrude", "mnuViewPopUpExtrude", [this] { extrudeSelectedProfiles(); });

    auto* mnuSelectors = submenu(bar, "&Selectors", "mnuSelectors");
    command(mnuSelectors, "S&olid Selector", "mnuSelectorsSolidSelector", [this] { setTool(std::make_shared<ClickHandleSolidSelector>()); });
    command(mnuSelectors, "&Face Selector", "mnuSelectorsFaceSelector", [this] { setTool(std::make_shared<ClickHandleFaceSelector>()); });
    command(mnuSelectors, "&WorkPlane Selector", "mnuSelectorsWorkPlaneSelector", [this] { setTool(std::make_shared<ClickHandleWorkPlaneSelector>()); });
    command(mnuSelectors, "&Profile Selector", "mnuSelectorsProfileSelector", [this] { setTool(std::make_shared<ClickHandleProfileSelector>()); });
    mnuSelectors->addSeparator()->setObjectName("mnuSelectorsLine");
    command(mnuSelectors, "&Deselect All", "mnuSelectorsDeselectAll", [this] { resetAllSelect(); });
    mnuSelectors->addSeparator()->setObjectName("mnuSelectorLine2");
    // Disabled until a selection-changed callback enables it.
    mnuSelectorsProperty = command(mnuSelectors, "&Property <enter>", "mnuSelectorsProperty", [this] { showSelectionProperties(); });
    mnuSelectorsProperty->setEnabled(false);

    auto* mnuProfile = submenu(bar, "&Profile", "mnuProfile");
    command(mnuProfile, "&Close Profile", "mnuProfileCloseProfile", [this] { closeProfile(); });
    command(mnuProfile, "&Redraw Profile", "mnuProfileRedrawProfile", [this] { mnuProfileRedrawProfile_Click(); });
    command(mnuProfile, "C&ancel Profile", "mnuProfileCancelProfile", [this] { mnuProfileCancelProfile_Click(); });
}

void frmWexa4::Form_Load() {
    // Loading restores the default sensitivity and the rotate tool every time it runs.
    mouseSensivity = kDefaultSensivity;
    viewportMode = 1;
    currentTool = std::make_shared<ClickHandleRotate>();
    grid.initialize(10.0f, -1.0f, 20, 10.0f, -1.0f, 20);
    // Preset i goes to `views[i]`, which is view i+1. The fourth, isometric view is the one
    // one-window mode shows.
    const int presets[kViewports] = {PlovaneOpsConsts::Top, PlovaneOpsConsts::Side, PlovaneOpsConsts::Front,
                                     PlovaneOpsConsts::Isometric};
    for (int i = 0; i < kViewports; ++i) {
        ViewRecord& v = views[static_cast<std::size_t>(i)];
        // Each record is reset before its defaults are set. `setOrthoView` runs last, so anything
        // it sets overrides those defaults.
        v = ViewRecord{};
        v.zoom = 200;
        v.projectionType = 1;
        v.eyeR = 10;
        v.backfaceRemoval = true;
        v.wireFrame = false;
        PlovaneOpsConsts::setOrthoView(presets[i], v);
    }
    // Lights come before the layout, because the layout ends in a full redraw.
    createLights();
    layoutViewports();
}

void frmWexa4::createLights() {
    // Clearing first keeps a repeated call at four lights rather than adding more.
    lights.clear();
    const float positions[4][3] = {{-300, 300, 300}, {0, 0, -300}, {300, 300, 300}, {0, -300, 0}};
    for (const auto& p : positions) {
        auto light = std::make_shared<kelvo::LightSource>();
        lights.push_back(light);
        // Every light gets the same three values 200, 200, 200 and differs only in position.
        light->initialize(p[0], p[1], p[2], 200, 200, 200);
    }
}

void frmWexa4::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Every resize re-lays out and redraws all viewports inside the exception boundary.
    platform::guarded([this] { layoutViewports(); });
}

void frmWexa4::layoutViewports() {
    const int w = surface->width();
    const int fullHeight = surface->height();
    // Viewports get at least 120 px of height even when the surface is shorter; the tree uses the
    // real height.
    const int h = std::max(fullHeight, 120);
    // The viewports take four fifths of the width, leaving w/5 for the tree. For w = 1000, d = 800
    // and the tree sits at x = 800 with width 200; for w = 1001, d = 801 and the quadrants are 400
    // wide, leaving one column unused.
    const int d = w - w / 5;
    auto place = [this](int i, int x, int y, int width, int height, bool visible) {
        platform::PictureWidget* v = viewports[static_cast<std::size_t>(i)];
        v->setGeometry(x, y, width, height);
        v->setVisible(visible);
        // A hidden viewport keeps a picture of its own to render into and export.
        if (visible || pictures[static_cast<std::size_t>(i)].width() == 0)
            pictures[static_cast<std::size_t>(i)].resize(std::max(width, 1), std::max(height, 1));
    };
    // For h = 700 and d = 800, each quadrant is 400×350.
    if (viewportMode == 4) {
        place(0, 0, 0, d / 2, h / 2, true);
        place(1, d / 2, 0, d / 2, h / 2, true);
        place(2, 0, h / 2, d / 2, h / 2, true);
        place(3, d / 2, h / 2, d / 2, h / 2, true);
    } else if (viewportMode == 1) {
        for (int i = 0; i < 3; ++i) place(i, 0, 0, 0, 0, false);
        place(3, 0, 0, d, h, true);
    }
    TreeView1->setGeometry(d, 0, w / 5, fullHeight);
    drawAllViewports();
}

void frmWexa4::setViewportMode(int mode) {
    viewportMode = mode;
    layoutViewports();
}

void frmWexa4::setProjectionAll(int type) {
    // Invisible views change too, so switching to four windows shows the new projection.
    for (ViewRecord& v : views) v.projectionType = type;
    drawAllViewports();
}

void frmWexa4::mnuViewDisplayBackface_Click() {
    // Qt flips a checkable action before emitting `triggered`, so `isChecked` already gives the
    // new state.
    for (ViewRecord& v : views) v.backfaceRemoval = mnuViewDisplayBackface->isChecked();
    drawAllViewports();
}

void frmWexa4::mnuViewDisplayWireFrame_Click() {
    for (ViewRecord& v : views) v.wireFrame = mnuViewDisplayWireFrame->isChecked();
    drawAllViewports();
}

// `view` is 1-based, and so is `popupViewIndex` (default 1, the first view).
void frmWexa4::popupSetView(int viewConst) { PlovaneOpsConsts::setOrthoView(viewConst, view(popupViewIndex)); }
void frmWexa4::popupProjection(int type) { view(popupViewIndex).projectionType = type; }
void frmWexa4::mnuViewPopUpBackFaceToggle_Click() {
    view(popupViewIndex).backfaceRemoval = mnuViewPopUpBackFaceToggle->isChecked();
}
void frmWexa4::mnuViewPopUpWireFrame_Click() { view(popupViewIndex).wireFrame = mnuViewPopUpWireFrame->isChecked(); }

void frmWexa4::mnuMouseSensivity_Click() {
    // `exec` blocks until the modal dialog closes; it starts from the current sensitivity and is
    // given this window as its host.
    frmMouseSensivity dialog(this);
    dialog.setSensivityDisplayValue(mouseSensivity);
    dialog.setHost(this);
    dialog.exec();
}

void frmWexa4::mnuFileExit_Click() { close(); }

std::shared_ptr<viewInfo> frmWexa4::getViewInfo(int index) const {
    // Valid indices are 1..4, matching `view`; anything else yields null rather than throwing.
    if (index < 1 || index > kViewports) return nullptr;
    // Returns a newly made object built from the view record, not the record itself.
    return std::make_shared<viewInfo>(view(index));
}

void frmWexa4::present(int index) {
    // Unlike `getViewInfo`, the index here is 0-based; `at` throws for anything past 3. A hidden
    // widget is skipped.
    if (auto* w = viewports.at(static_cast<std::size_t>(index)); w && w->isVisible()) w->present();
}

// ---- keys ----

bool frmWexa4::eventFilter(QObject* watched, QEvent* event) {
    // Returning false for everything but key presses lets all other events go on unchanged.
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys in another window, on the menu bar, or while a modal dialog or pop-up is active are
    // left alone.
    if (!widget || widget->window() != this || qobject_cast<QMenuBar*>(widget) || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget())
        return false;  // keys that drive the menus stay theirs
    // Key preview: the window sees the key first, then the model tree its own handler.
    const auto* key = static_cast<QKeyEvent*>(event);
    // `Form_KeyDown` and `TreeView1_KeyDown` compare virtual-key codes, not Qt key values.
    const int code = platform::io::virtualKeyCode(*key);
    platform::guarded([&] { Form_KeyDown(code, 0); });
    // A key in a child of the tree, such as its item area, counts as a tree key too.
    if (widget == TreeView1 || widget->parentWidget() == TreeView1) {
        platform::guarded([&] { TreeView1_KeyDown(code); });
        return true;  // the tree was rebuilt: its own key handling would act on gone nodes
    }
    // Keys in other widgets still reach them after the window's handler.
    return false;
}

void frmWexa4::Form_KeyDown(int KeyCode, int /*Shift*/) {
    switch (KeyCode) {
    // Every key, handled or not, ends in a full redraw.
    case 13: showSelectionProperties(); break;
    case 67: closeProfile(); break;
    case 69: extrudeSelectedProfiles(); break;
    default: break;
    }
    drawAllViewports();
}

// ---- selection ----

void frmWexa4::resetAllSelect() {
    // The document's selection is cleared before the tree nodes are unmarked.
    doc.resetSelection();
    resetSelectNodes();
}

void frmWexa4::updatePropertyMenu() { mnuSelectorsProperty->setEnabled(doc.hasSelection()); }

// ---- removal ----

void frmWexa4::removeSolid(int index, const QString& key) {
    // When the document refuses the index, the tree and the pictures stay as they are. Otherwise
    // the node named by `key` is removed and all viewports are redrawn.
    if (!doc.removeSolid(index)) return;
    removeTreeNode(key);
    drawAllViewports();
}

void frmWexa4::removeWorkplane(int index, const QString& key) {
    if (!doc.removeWorkplane(index)) return;
    removeTreeNode(key);
    drawAllViewports();
}

void frmWexa4::removeProfile(int index, const QString& key) {
    if (!doc.removeProfile(index)) return;
    removeTreeNode(key);
    drawAllViewports();
}

}  // namespace kelvo::modeler
