/*
 * Shows and edits four sound switches: music and environment noise, each for the game and for the
 * menu. Form_Load fixes the settings file name, and execute reads the settings from that file each
 * time and sets the boxes without firing their handlers. Each box's click writes its state into
 * the settings through a member-pointer setter. Accept writes the settings back to the same file
 * and closes the screen.
 */
#include "game/screens/frmSoundOptions.h"

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormWindow.h"
#include "records/DataFiles.h"

#include <QPushButton>
#include <QSignalBlocker>

namespace kelvo::screens {

using platform::CheckBox;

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
    on(chkGamePlayMusic, &CheckBox::changed, &frmSoundOptions::chkGamePlayMusic_Click);
    on(chkGamePlayBackground, &CheckBox::changed, &frmSoundOptions::chkGamePlayBackground_Click);
    on(chkMenuPlayMusic, &CheckBox::changed, &frmSoundOptions::chkMenuPlayMusic_Click);
    on(chkMenuPlayBackground, &CheckBox::changed, &frmSoundOptions::chkMenuPlayBackground_Click);
    on(cmdAccept, &QPushButton::clicked, &frmSoundOptions::cmdAccept_Click);
    // Until execute reads the file there are no settings. check_Click tolerates that, but
    // showSettings dereferences them, so execute must run first.
    settings.reset();
}

// The name is set once on load and used both for reading in execute and for writing on Accept.
void frmSoundOptions::Form_Load() { settingsFileName = platform::programFolder().string() + "\\ss"; }

bool frmSoundOptions::execute(ScreenHost& host, std::shared_ptr<records::PlayerList>) {
    registerWith(host);
    // Read afresh on each execute, replacing whatever settings the screen held from an earlier
    // visit; a missing or unreadable file raises error 1.
    settings = records::SoundSettingsIO::openSoundSettings(settingsFileName);
    if (!settings)
        kelvo::raise(1, "frmSoundOptions",
                     "Error opening Audio Preferences in frmSoundOptions: Filename: " + platform::displayPath(settingsFileName));
    showSettings();
    return true;
}

void frmSoundOptions::showSettings() {
    // Showing the switches is no click: the settings stay as read, and no sound plays.
    auto show = [](CheckBox* box, bool on) {
        const QSignalBlocker quiet(box);
        box->setValue(on ? 1 : 0);
    };
    show(chkGamePlayMusic, settings->gameMusic());
    show(chkGamePlayBackground, settings->gameBackgroundNoise());
    show(chkMenuPlayMusic, settings->menuMusic());
    show(chkMenuPlayBackground, settings->menuBackgroundNoise());
}

void frmSoundOptions::check_Click(void (records::SoundSettings::*set)(bool), CheckBox* box) {
    // A value of 1 counts as on and any other value as off. The sound plays even when no settings
    // are held.
    if (settings) ((*settings).*set)(box->value() == 1);
    playSound("check");
}

void frmSoundOptions::chkGamePlayMusic_Click() {
    check_Click(&records::SoundSettings::setGameMusic, chkGamePlayMusic);
}
void frmSoundOptions::chkGamePlayBackground_Click() {
    check_Click(&records::SoundSettings::setGameBackgroundNoise,
                chkGamePlayBackground);
}
void frmSoundOptions::chkMenuPlayMusic_Click() {
    check_Click(&records::SoundSettings::setMenuMusic, chkMenuPlayMusic);
}
void frmSoundOptions::chkMenuPlayBackground_Click() {
    check_Click(&records::SoundSettings::setMenuBackgroundNoise,
                chkMenuPlayBackground);
}

void frmSoundOptions::cmdAccept_Click() {
    // A failed save raises error 2 ahead of the click sound and closeScreen.
    if (!records::SoundSettingsIO::saveSoundSettings(settings, settingsFileName))
        kelvo::raise(2, "frmSoundOptions",
                     "Unable to save Audio Preferences in frmSoundOptions: Filename: " + platform::displayPath(settingsFileName));
    playSound("click");
    closeScreen();
}

}  // namespace kelvo::screens
