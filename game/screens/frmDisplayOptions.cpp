/*
 * Runs the display options screen: a list of the display modes the shell reports, a two-entry draw
 * mode list, and buttons to try a mode, accept, cancel or open the More sub-screen. Form_Load
 * fills the mode list and makes a fresh More screen, and execute relies on it, since it hands that
 * screen the settings object read from the sprite settings file. The More screen edits that same
 * object, and Accept writes it back to the file. Apply and Accept both go through runTrial, which
 * asks, switches the mode, lays the menu out again, asks to keep it, and then records the mode or
 * restores the recorded one.
 */
#include "game/screens/frmDisplayOptions.h"

#include "game/screens/frmDisplayOptionsMore.h"
#include "platform/Paths.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormWindow.h"
#include "platform/window/VirtualScreen.h"
#include "records/DataFiles.h"

#include <QPushButton>

namespace kelvo::screens {

namespace mcr = shell::modChangeRes;

namespace {
constexpr uint32_t kFrame = 0xFF00FF;  // RGB(255, 0, 255)

std::string settingsName() { return platform::programFolder().string() + "\\ss"; }
std::string recordName() { return platform::programFolder().string() + "\\src.wsr"; }
}  // namespace

frmDisplayOptions::frmDisplayOptions(QWidget* menuWindow)
    : ScreenForm(menuWindow, "frmDisplayOptions", QSize(4800, 4320), kFrame) {
    setWindowTitle("Display Options");
}

frmDisplayOptions::~frmDisplayOptions() = default;

std::string frmDisplayOptions::modeLine(const mcr::DEVMODE& m) {
    return std::to_string(m.dmBitsPerPel) + " bits --> " + std::to_string(m.dmPelsWidth) + "x" +
           std::to_string(m.dmPelsHeight) + " @ " + std::to_string(m.dmDisplayFrequency) + " Hz";
}

void frmDisplayOptions::buildWindow() {
    using platform::named;
    place(new platform::Label("Screen:"), {120, 120, 1500, 195});
    listScreen = named(new platform::ListBox, "listScreen");
    place(listScreen, {120, 360, 4560, 2160});
    place(new platform::Label("Draw Mode:"), {120, 2640, 1500, 195});
    ListDrawMode = named(new platform::ListBox, "ListDrawMode");
    ListDrawMode->addEntry("High Quality");
    ListDrawMode->addEntry("Best Performance");
    place(ListDrawMode, {120, 2880, 2400, 555});
    cmdMore = makeButton("More>>", "cmdMore", {3465, 2880, 1215, 375});
    addLine({0, 3600}, {4800, 3600}, kWhite);
    cmdCancel = makeButton("Cancel", "cmdCancel", {120, 3780, 1215, 375});
    cmdApply = makeButton("Apply", "cmdApply", {1792, 3780, 1215, 375});
    cmdAccept = makeButton("Accept", "cmdAccept", {3465, 3780, 1215, 375});

    // Any new pick clears triedLine, so Accept runs the trial for it even when Apply tried that
    // same line before.
    connect(listScreen, &platform::ListBox::changed, this, [this] {
        triedLine = -1;
        playSound("check");
    });
    connect(ListDrawMode, &platform::ListBox::changed, this, [this] { playSound("check"); });
    connect(listScreen->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { playSound("type"); });
    on(cmdApply, &QPushButton::clicked, &frmDisplayOptions::cmdApply_Click);
    on(cmdAccept, &QPushButton::clicked, &frmDisplayOptions::cmdAccept_Click);
    on(cmdCancel, &QPushButton::clicked, &frmDisplayOptions::cmdCancel_Click);
    on(cmdMore, &QPushButton::clicked, &frmDisplayOptions::cmdMore_Click);
}

void frmDisplayOptions::Form_Load() {
    triedLine = -1;
    // Entries are added in the order of displayModes, so a list index is also an index into
    // displayModes, as the click handlers assume.
    displayModes = mcr::getDisplayModes();
    for (const auto& mode : displayModes) listScreen->addEntry(QString::fromStdString(modeLine(mode)));
    // Any earlier More screen is scheduled for deletion and a new one is made on the same parent
    // window, so execute always initializes a fresh one.
    if (moreScreen) moreScreen->deleteLater();
    moreScreen = new frmDisplayOptionsMore(parentWidget());
}

bool frmDisplayOptions::execute(ScreenHost& host, std::shared_ptr<records::PlayerList>) {
    registerWith(host);
    std::string name = settingsName();
    settings = records::DisplaySettingsIO::openSpriteSettings(name);
    // Index 1 ("Best Performance") stands for safe mode; without a settings object the list keeps
    // whatever selection it had.
    if (settings) ListDrawMode->setListIndex(settings->safeMode() ? 1 : 0);
    moreScreen->initialize(host, *this, settings);
    return true;
}

// Both steps always run, even when the first fails; the result is true only when the relayout and
// the revalidation both succeed.
bool frmDisplayOptions::applyMode(int16_t width, int16_t height, int16_t bits, int16_t frequency) {
    mcr::changeDisplayMode(width, height, bits, frequency);  // a refusal is not reported
    const bool relaid = frmMain->resizeMenuMetrics(true);
    const bool revalidated = frmMain->revalidateVisualObjects();
    return relaid && revalidated;
}

void frmDisplayOptions::runTrial(const mcr::DEVMODE& m) {
    const std::string numbers = std::to_string(m.dmBitsPerPel) + " Bits --> " + std::to_string(m.dmPelsWidth) + "x" +
                                std::to_string(m.dmPelsHeight) + " @ " + std::to_string(m.dmDisplayFrequency) + " Hz";
    // An answer other than 6 ends the trial at once: nothing is switched and nothing is recorded.
    if (ask("Are you sure you want to change screen resolution to: " + numbers + "?", 4) != 6) return;
    // This notice's answer is ignored; it only warns before the switch.
    ask("The screen resolution is about to change.  This will produce flickering and will minimize and maximize "
        "the menu.  This is nomal.  Simply wait for a confirmation message to appear.  IF YOU DO NOT SEE ANY VIDEO "
        "AFTER CHANGING SCREEN RESOLUTION, PRESS Alt + n TO UNDO CHANGES!",
        0);
    // The switch is repeated for as long as the failure prompt is answered with 4.
    for (;;) {
        if (applyMode(static_cast<int16_t>(m.dmPelsWidth), static_cast<int16_t>(m.dmPelsHeight), m.dmBitsPerPel,
                      static_cast<int16_t>(m.dmDisplayFrequency))) {
            if (ask("Screen resolution successfully changed.  Keep new resolution?", 4) == 6) break;
            // No: back to the mode of the record, which stays as it was.
            std::string name = recordName();
            // A record whose bits per pixel is 0 counts as none, and the new mode then stays on
            // screen without being recorded.
            const mcr::DEVMODE previous = mcr::openDisplayMode(name);
            if (previous.dmBitsPerPel != 0)
                applyMode(static_cast<int16_t>(previous.dmPelsWidth), static_cast<int16_t>(previous.dmPelsHeight),
                          previous.dmBitsPerPel, static_cast<int16_t>(previous.dmDisplayFrequency));
            return;
        }
        // Cancel stops retrying; the mode is recorded all the same.
        if (ask("Unable to change screen resolution.  Do you to retry changing the resolution?", 5) != 4) break;
    }
    // Reached both when the new mode is kept and when retrying is given up, so the mode is saved
    // to the record file in either case.
    std::string name = recordName();
    mcr::saveDisplayMode(m, name);
}

void frmDisplayOptions::cmdApply_Click() {
    platform::FlagScope trying(busy);
    playSound("click");
    // A negative or out-of-range index does nothing. triedLine is set even when the trial was
    // declined or reverted, so Accept will not ask about this line again.
    const int line = listScreen->listIndex();
    if (line >= 0 && line < static_cast<int>(displayModes.size())) {
        runTrial(displayModes[static_cast<size_t>(line)]);
        triedLine = line;
    }
}

// The braces end the FlagScope on busy before the settings are saved and the screen closes.
void frmDisplayOptions::cmdAccept_Click() {
    {
        platform::FlagScope trying(busy);
        playSound("click");
        // A line that Apply tried, and that was not picked again since, is not asked about twice.
        const int line = listScreen->listIndex();
        if (line >= 0 && line < static_cast<int>(displayModes.size()) && line != triedLine)
            runTrial(displayModes[static_cast<size_t>(line)]);
    }
    if (settings) settings->setSafeMode(ListDrawMode->listIndex() == 1);
    std::string name = settingsName();
    // A failed save only shows a message; the screen still closes and the new mode, if recorded,
    // stays recorded.
    if (!records::DisplaySettingsIO::saveSpriteSettings(settings, name))
        frmMain->showMessage("Error saving Sprite configuration.  No changes saved!", 0);
    playSound("click");
    closeScreen();
}

void frmDisplayOptions::cmdCancel_Click() {
    playSound("no");
    closeScreen();
}

void frmDisplayOptions::cmdMore_Click() {
    // busy stays set until the More screen's Form_Unload clears it through
    // setOpenedFormState(false).
    busy = true;
    playSound("click");
    moreScreen->open();
}

}  // namespace kelvo::screens
