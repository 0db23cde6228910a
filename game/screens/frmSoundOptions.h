#pragma once
// The sound options: the match's and the menu's music and background noise, saved to the
// sound settings file on Accept. Leaving any other way discards the changes.
#include "game/screens/ScreenForm.h"
#include "records/Settings.h"

class QPushButton;
namespace kelvo::platform {
class CheckBox;
}

namespace kelvo::screens {

class frmSoundOptions : public ScreenForm {
    Q_OBJECT
public:
    explicit frmSoundOptions(QWidget* menuWindow);

    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;

private:
    void buildWindow() override;
    void Form_Load() override;
    void showSettings();
    // A box clicked changes its own switch only.
    void chkGamePlayMusic_Click();
    void chkGamePlayBackground_Click();
    void chkMenuPlayMusic_Click();
    void chkMenuPlayBackground_Click();
    void check_Click(void (records::SoundSettings::*set)(bool), platform::CheckBox* box);
    void cmdAccept_Click();

    platform::CheckBox* chkGamePlayMusic = nullptr;
    platform::CheckBox* chkGamePlayBackground = nullptr;
    platform::CheckBox* chkMenuPlayMusic = nullptr;
    platform::CheckBox* chkMenuPlayBackground = nullptr;
    QPushButton* cmdAccept = nullptr;
    std::shared_ptr<records::SoundSettings> settings;
    std::string settingsFileName;
};

}  // namespace kelvo::screens
