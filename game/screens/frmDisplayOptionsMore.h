#pragma once
// The HUD and message-log options, a sub-screen of the display options. "<<Less" copies its
// controls into the display options' settings object and closes; the file is written only when
// the display options are accepted.
#include "game/screens/ScreenForm.h"
#include "records/Settings.h"

class QPushButton;
namespace kelvo::platform {
class CheckBox;
class Label;
class ScrollBar;
}  // namespace kelvo::platform

namespace kelvo::screens {

class frmDisplayOptions;

class frmDisplayOptionsMore : public ScreenForm {
    Q_OBJECT
public:
    explicit frmDisplayOptionsMore(QWidget* menuWindow);

    // Keeps the menu window, the parent screen and the settings object (or none) and fills the
    // controls from it; does not open the screen.
    void initialize(ScreenHost& frmMain, frmDisplayOptions& sender, std::shared_ptr<records::DisplaySettings> s);
    // Shows the screen, registers it and keeps the parent busy while it is open.
    void open();
    // Registers with a menu window; nothing in the program opens the screen this way.
    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;

private:
    void buildWindow() override;
    void Form_Unload() override;
    void fillControls();
    void chk_Click() { playSound("check"); }
    void slider_Change();
    void cmdLess_Click();

    platform::CheckBox* chkSimpleHud = nullptr;
    platform::CheckBox* chkEnhancedLights = nullptr;
    platform::ScrollBar* sliders[5] = {};
    platform::Label* valueLabels[5] = {};
    QPushButton* cmdLess = nullptr;

    frmDisplayOptions* parentScreen = nullptr;
    std::shared_ptr<records::DisplaySettings> settings;
};

}  // namespace kelvo::screens
