#include "game/screens/frmSoundOptions.h"

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormWindow.h"
#include "records/DataFiles.h"

#include <QPushButton>

namespace kelvo::screens {

namespace {
constexpr uint32_t kFrame = 0x323232;  // RGB(50, 50, 50)
}

frmSoundOptions::frmSoundOptions(QWidget* menuWindow)
    : ScreenForm(menuWindow, "frmSoundOptions", QSize(3600, 2700), kFrame) {
    setWindowTitle("Sound Options");
}

void frmSoundOptions::buildWindow() {
    using platform::CheckBox;
    using platform::named;
    place(new platform::Label("Game:"), {120, 120, 1200, 195});
    chkGamePlayMusic = named(new CheckBox("Play Music"), "chkGamePlayMusic");
    place(chkGamePlayMusic, {360, 360, 3000, 255});
    chkGamePlayBackground = named(new CheckBox("Play Environment Noise"), "chkGamePlayBackground");
    place(chkGamePlayBackground, {360, 660, 3000, 255});
    place(new platform::Label("Menu:"), {120, 1080, 1200, 195});
    chkMenuPlayMusic = named(new CheckBox("Play Music"), "chkMenuPlayMusic");
    place(chkMenuPlayMusic, {360, 1320, 3000, 255});
    chkMenuPlayBackground = named(new CheckBox("Play Environment Noise"), "chkMenuPlayBackground");
    place(chkMenuPlayBackground, {360, 1620, 3000, 255});
    cmdAccept = makeButton("Accept", "cmdAccept", {2280, 2205, 1215, 375});
    addLine({0, 2040}, {3600, 2040}, kWhite);
    for (CheckBox* box : {chkGamePlayMusic, chkGamePlayBackground, chkMenuPlayMusic, chkMenuPlayBackground})
        on(box, &CheckBox::changed, &frmSoundOptions::check_Click);
    on(cmdAccept, &QPushButton::clicked, &frmSoundOptions::cmdAccept_Click);
    settings.reset();
}

void frmSoundOptions::Form_Load() { settingsFileName = platform::programFolder().string() + "\\ss"; }

bool frmSoundOptions::execute(ScreenHost& host, std::shared_ptr<records::PlayerList>) {
    registerWith(host);
    settings = records::SoundSettingsIO::openSoundSettings(settingsFileName);
    if (!settings)
        kelvo::raise(1, "frmSoundOptions",
                     "Error opening Audio Preferences in frmSoundOptions: Filename: " + settingsFileName);
    showSettings();
    return true;
}

void frmSoundOptions::showSettings() {
    chkGamePlayMusic->setValue(settings->gameMusic() ? 1 : 0);
    chkGamePlayBackground->setValue(settings->gameBackgroundNoise() ? 1 : 0);
    chkMenuPlayMusic->setValue(settings->menuMusic() ? 1 : 0);
    chkMenuPlayBackground->setValue(settings->menuBackgroundNoise() ? 1 : 0);
}

void frmSoundOptions::check_Click() {
    if (settings) {
        settings->setGameMusic(chkGamePlayMusic->value() == 1);
        settings->setGameBackgroundNoise(chkGamePlayBackground->value() == 1);
        settings->setMenuMusic(chkMenuPlayMusic->value() == 1);
        settings->setMenuBackgroundNoise(chkMenuPlayBackground->value() == 1);
    }
    playSound("check");
}

void frmSoundOptions::cmdAccept_Click() {
    if (!records::SoundSettingsIO::saveSoundSettings(settings, settingsFileName))
        kelvo::raise(2, "frmSoundOptions",
                     "Unable to save Audio Preferences in frmSoundOptions: Filename: " + settingsFileName);
    playSound("click");
    closeScreen();
}

}  // namespace kelvo::screens
