#pragma once
// The display options: a display mode to try (switched at once, kept only when the player
// confirms it, recorded in "src.wsr"), the images' draw mode, and the HUD options behind
// "More>>", saved to the display settings file on Accept.
#include <vector>

#include "game/screens/ScreenForm.h"
#include "game/shell/DisplayModes.h"
#include "records/Settings.h"

class QPushButton;
namespace kelvo::platform {
class ListBox;
}

namespace kelvo::screens {

class frmDisplayOptionsMore;

class frmDisplayOptions : public ScreenForm {
    Q_OBJECT
public:
    explicit frmDisplayOptions(QWidget* menuWindow);
    ~frmDisplayOptions() override;

    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;
    // The More screen keeps this screen busy while it is open.
    void setOpenedFormState(bool new_state) { busy = new_state; }
    frmDisplayOptionsMore& more() { return *moreScreen; }

    // "32 bits --> 1024x768 @ 60 Hz"
    static std::string modeLine(const shell::modChangeRes::DEVMODE& mode);

private:
    void buildWindow() override;
    void Form_Load() override;

    void cmdApply_Click();
    void cmdAccept_Click();
    void cmdCancel_Click();
    void cmdMore_Click();
    // Tries the selected mode: asks, switches, asks again, and records or goes back.
    void runTrial(const shell::modChangeRes::DEVMODE& mode);
    bool applyMode(int16_t width, int16_t height, int16_t bits, int16_t frequency);

    platform::ListBox* listScreen = nullptr;
    platform::ListBox* ListDrawMode = nullptr;
    QPushButton* cmdMore = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdAccept = nullptr;

    std::vector<shell::modChangeRes::DEVMODE> displayModes;
    // The mode line Apply last tried, until another line is picked; -1 for none.
    int triedLine = -1;
    std::shared_ptr<records::DisplaySettings> settings;
    frmDisplayOptionsMore* moreScreen = nullptr;
};

}  // namespace kelvo::screens
