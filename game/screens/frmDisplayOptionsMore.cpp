/*
 * Builds the More display options sub-screen: two check boxes and five sliders, each slider next
 * to a label that shows its value. initialize stores the host, the parent screen and the parent's
 * settings object. open shows and registers the screen, fills the controls from the settings and
 * marks the parent busy until Form_Unload clears it. "<<Less" copies the controls back into the
 * shared settings object; nothing is written to a file here.
 */
#include "game/screens/frmDisplayOptionsMore.h"

#include "game/screens/frmDisplayOptions.h"
#include "platform/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormWindow.h"

#include <QPushButton>

namespace kelvo::screens {

namespace {
constexpr uint32_t kFrame = 0xFF0000;  // RGB(0, 0, 255)

// One slider row: its heading, the object names of the slider and its value label, the slider's
// range, and the value used when there are no settings. The order of kRows (log font size first,
// number of logs last) is the index order that fillControls and cmdLess_Click use.
struct SliderRow {
    const char* heading;
    const char* slider;
    const char* label;
    int min, max, initial;
};
const SliderRow kRows[5] = {
    {"Log Font Size:", "hsLogFontSize", "lblLogFontSize", 4, 30, 6},
    {"Center Text Font Size:", "hsCenterFontSize", "lblCenterFontSize", 4, 72, 36},
    {"Log Display Time:", "hsLogDisplayTime", "lblLogDisplayTime", 1, 30, 6},
    {"Center Text Display Time:", "hsCenterDisplayTime", "lblCenterDisplayTime", 1, 30, 4},
    {"# Logs to Display:", "hsNumberOfLogs", "lblNumberOfLogs", 1, 30, 6},
};
}  // namespace

frmDisplayOptionsMore::frmDisplayOptionsMore(QWidget* menuWindow)
    : ScreenForm(menuWindow, "frmDisplayOptionsMore", QSize(5400, 4440), kFrame) {
    setWindowTitle("More Display Options");
}

void frmDisplayOptionsMore::buildWindow() {
    using platform::named;
    place(new platform::Label("HUD:"), {120, 120, 1200, 195});
    chkSimpleHud = named(new platform::CheckBox("Use Simple HUD (for performance gain)"), "chkSimpleHud");
    place(chkSimpleHud, {240, 360, 5040, 255});
    place(new platform::Label("Lights:"), {120, 720, 1200, 195});
    chkEnhancedLights =
        named(new platform::CheckBox("Use Enhanced Lights (richer colors at performance cost)"), "chkEnhancedLights");
    place(chkEnhancedLights, {240, 960, 5040, 255});
    for (int i = 0; i < 5; ++i) {
        const SliderRow& row = kRows[i];
        // Rows are 480 units apart from 1380; the fifth row's top is 1380 + 4 × 480 = 3300, above
        // the <<Less button at 3900.
        const int top = 1380 + i * 480;
        place(new platform::Label(row.heading), {120, top, 2400, 195});
        sliders[i] = named(new platform::ScrollBar(row.min, row.max, 1, 5, row.initial), row.slider);
        place(sliders[i], {2520, top, 2040, 255});
        valueLabels[i] = named(new platform::Label(QString::number(row.initial)), row.label);
        place(valueLabels[i], {4680, top, 600, 195});
        on(sliders[i], &platform::ScrollBar::changed, &frmDisplayOptionsMore::slider_Change);
    }
    cmdLess = makeButton("<<Less", "cmdLess", {4065, 3900, 1215, 375});
    on(chkSimpleHud, &platform::CheckBox::changed, &frmDisplayOptionsMore::chk_Click);
    on(chkEnhancedLights, &platform::CheckBox::changed, &frmDisplayOptionsMore::chk_Click);
    on(cmdLess, &QPushButton::clicked, &frmDisplayOptionsMore::cmdLess_Click);
}

void frmDisplayOptionsMore::initialize(ScreenHost& host, frmDisplayOptions& sender,
                                       std::shared_ptr<records::DisplaySettings> s) {
    frmMain = &host;
    parentScreen = &sender;
    settings = std::move(s);
    if (!isOpen()) return;  // the controls are made, and filled, when the screen opens
    // Without settings, the HUD box is cleared and every slider returns to its kRows start value;
    // the lights box keeps its state.
    if (!settings) {
        chkSimpleHud->setValue(0);
        for (int i = 0; i < 5; ++i) sliders[i]->setValue(kRows[i].initial);
    } else {
        fillControls();
    }
}

void frmDisplayOptionsMore::fillControls() {
    // The check boxes are set before the sliders, so a slider value that is out of range never
    // leaves them unfilled.
    chkSimpleHud->setValue(settings->simpleHud() ? 1 : 0);
    chkEnhancedLights->setValue(settings->enhancedLights() ? 1 : 0);
    const int16_t values[5] = {settings->logFontSize(), settings->centerDisplayFontSize(), settings->logDisplayTime(),
                               settings->centerDisplayDisplayTime(), settings->numberOfLogs()};
    try {
        for (int i = 0; i < 5; ++i) sliders[i]->setValue(values[i]);
    } catch (const Error&) {
        // a stored value outside its slider's range ends the filling there
    }
}

void frmDisplayOptionsMore::open() {
    // The screen is shown first because its controls only exist once it opens, and fillControls
    // needs them.
    showScreen();
    frmMain->addOpenedForm(*this);
    if (settings) fillControls();
    if (parentScreen) parentScreen->setOpenedFormState(true);
}

bool frmDisplayOptionsMore::execute(ScreenHost& host, std::shared_ptr<records::PlayerList>) {
    registerWith(host);
    return true;
}

void frmDisplayOptionsMore::slider_Change() {
    // One handler serves all five sliders, so every label is refreshed; sliders not yet made while
    // the window is being built are skipped.
    for (int i = 0; i < 5; ++i)
        if (sliders[i]) valueLabels[i]->setText(QString::number(sliders[i]->value()));
    playSound("type");
}

void frmDisplayOptionsMore::cmdLess_Click() {
    // Without a settings object the control values are dropped on close. Every slider's maximum
    // (at most 72) fits the int16_t casts.
    if (settings) {
        settings->setSimpleHud(chkSimpleHud->value() != 0);
        settings->setEnhancedLights(chkEnhancedLights->value() != 0);
        settings->setLogFontSize(static_cast<int16_t>(sliders[0]->value()));
        settings->setCenterDisplayFontSize(static_cast<int16_t>(sliders[1]->value()));
        settings->setLogDisplayTime(static_cast<int16_t>(sliders[2]->value()));
        settings->setCenterDisplayDisplayTime(static_cast<int16_t>(sliders[3]->value()));
        settings->setNumberOfLogs(static_cast<int16_t>(sliders[4]->value()));
    }
    playSound("click");
    closeScreen();
}

void frmDisplayOptionsMore::Form_Unload() {
    // Releases the parent's busy flag that open set.
    if (parentScreen) parentScreen->setOpenedFormState(false);
}

}  // namespace kelvo::screens
