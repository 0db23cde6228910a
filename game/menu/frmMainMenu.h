#pragma once
// The main menu window: a full-screen picture that shows the 3D menu. Showing it loads the
// menu's content (with the splash up until a key is pressed) and runs its frame loop: a message
// pump on every pass, and a frame step with its repaint when 10 ms have passed, until the menu
// is left. The state and the operations the actions and screens use are MenuState's.
#include <memory>

#include <QWidget>

#include "game/shell/MenuState.h"
#include "platform/window/PictureWidget.h"
#include "platform/window/WinPriorityChanger.h"

namespace kelvo::shell {

class frmSplash;

class frmMainMenu : public QWidget, public MenuState {
    Q_OBJECT
public:
    explicit frmMainMenu(QWidget* parent = nullptr);
    ~frmMainMenu() override;

    // Shows the window modally: loads, runs the loop, and returns once the window closed.
    // A failing load step raises to the caller, after the window has closed.
    void showMenu();

    QWidget* screenParent() override { return picture_; }
    bool resizeMenuMetrics(bool minimizeMaximize) override;
    bool revalidateVisualObjects() override;

    platform::PictureWidget& visiblePicture() { return *picture_; }
    // Whether the content loaded and the loop started (its queued actions ran).
    bool loaded() const { return loaded_; }
    // The frame loop: pumps every pass; a frame step, its repaint and the copy to the screen
    // when 10 ms have passed; until the menu is left.
    void runMenuLoop();

    // Leaves the splash waiting for a key when false (tests and screenshots skip the wait).
    static inline bool waitForSplashKey = true;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    void repaintMenu();
    void onMouseMove(int button, int shift, float x, float y);
    void onMouseDown(int button, int shift, float x, float y);
    void closeDown();
    // Draws the first frame, then shows the window and lets the splash go.
    void showFirstFrame();
    // Lays the opened screens out at the menu picture's scale now and centres them.
    void fitOpenedScreens();

    platform::PictureWidget* picture_;
    std::unique_ptr<platform::WinPriorityChanger> priority_;
    std::unique_ptr<frmSplash> splash_;
    bool loaded_ = false;
    bool closedDown_ = false;
};

}  // namespace kelvo::shell
