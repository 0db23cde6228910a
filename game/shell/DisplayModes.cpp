/*
 * Keeps one shared State for the module. saveOriginalDisplayMode fills the working mode from the
 * virtual screen and, on the first call only, the mode to return to. changeDisplayMode edits the
 * working mode from its arguments and the values last asked for, then asks the virtual screen to
 * switch. restoreOriginalDisplayMode replays the captured values through changeDisplayMode.
 */
#include "game/shell/DisplayModes.h"

#include <algorithm>
#include <string>

#include "platform/window/VirtualScreen.h"

namespace kelvo::shell::modChangeRes {
namespace {

using platform::DisplayMode;
using platform::VirtualScreen;

struct State {
    DEVMODE working;
    ModeValues returnTo;
    bool returnCaptured = false;
    ModeValues recorded;
};

State& state() {
    // A function-local static, so the program has one State, created at first use.
    static State s;
    return s;
}

DEVMODE recordOf(const DisplayMode& mode) {
    DEVMODE m;
    // The device name is capped at kNameLength - 1 characters, one short of the array.
    const std::size_t n = std::min(mode.deviceName.size(), DEVMODE::kNameLength - 1);
    std::copy_n(mode.deviceName.begin(), n, m.dmDeviceName.begin());
    m.dmSize = static_cast<int16_t>(DEVMODE::kLength);
    m.dmFields = kModeFields;
    m.dmBitsPerPel = static_cast<int16_t>(mode.bitsPerPixel);
    m.dmPelsWidth = mode.width;
    m.dmPelsHeight = mode.height;
    m.dmDisplayFrequency = mode.frequency;
    return m;
}

ModeValues valuesOf(const DEVMODE& m) {
    // Each field is narrowed to int16_t, the type that ModeValues keeps.
    return {static_cast<int16_t>(m.dmPelsWidth), static_cast<int16_t>(m.dmPelsHeight), m.dmBitsPerPel,
            static_cast<int16_t>(m.dmDisplayFrequency)};
}

std::string deviceNameOf(const DEVMODE& m) {
    // The name ends at the first zero, or at the end of the array when there is no zero.
    const auto end = std::find(m.dmDeviceName.begin(), m.dmDeviceName.end(), 0);
    return {m.dmDeviceName.begin(), end};
}

}  // namespace

std::vector<DEVMODE> getDisplayModes() {
    std::vector<DEVMODE> list;
    for (const DisplayMode& mode : VirtualScreen::instance().modes()) list.push_back(recordOf(mode));
    return list;
}

void saveOriginalDisplayMode() {
    State& s = state();
    s.working = recordOf(VirtualScreen::instance().current());
    if (!s.returnCaptured) {
        s.returnTo = valuesOf(s.working);
        s.returnCaptured = true;
    }
}

void restoreOriginalDisplayMode() {
    const ModeValues& r = state().returnTo;
    changeDisplayMode(r.width, r.height, r.bits, r.frequency);
}

void changeDisplayMode(int16_t width, int16_t height, int16_t bits, int16_t frequency) {
    State& s = state();
    ModeValues& rec = s.recorded;
    DEVMODE& w = s.working;
    const bool sized = width != 0 && height != 0;
    if (!width && !height && !bits && !frequency) return;
    // With recorded values {800, 600, 16, 60}, a call of (1024, 768, 0, 0) asks for 1024 x 768 at
    // 16 bits and 60 Hz, and records {1024, 768, 16, 60}.
    if (sized && !bits && !frequency) {  // ChangeResol
        w.dmPelsWidth = width;
        w.dmPelsHeight = height;
        w.dmBitsPerPel = rec.bits;
        w.dmDisplayFrequency = rec.frequency;
        rec.width = width;
        rec.height = height;
    } else if (!width && !height && bits && !frequency) {  // ChangeColor
        w.dmPelsWidth = rec.width;
        w.dmPelsHeight = rec.height;
        w.dmBitsPerPel = bits;
        w.dmDisplayFrequency = rec.frequency;
        rec.bits = bits;
    } else if (!width && !height && !bits && frequency) {  // ChangeFreq
        w.dmPelsWidth = rec.width;
        w.dmPelsHeight = rec.height;
        w.dmBitsPerPel = rec.bits;
        w.dmDisplayFrequency = frequency;
        rec.frequency = frequency;
    } else if (sized && bits && frequency) {  // ChangeAll
        w.dmPelsWidth = width;
        w.dmPelsHeight = height;
        w.dmBitsPerPel = bits;
        w.dmDisplayFrequency = frequency;
        rec = {width, height, bits, frequency};
    }
    // The field flags are set on every call, whatever the working mode held before.
    w.dmFields = kModeFields;
    // The virtual screen refuses what it cannot show; the screen then stays as it was.
    VirtualScreen::instance().change(
        DisplayMode{w.dmPelsWidth, w.dmPelsHeight, w.dmBitsPerPel, w.dmDisplayFrequency, deviceNameOf(w)});
}

const DEVMODE& workingMode() { return state().working; }
ModeValues returnMode() { return state().returnTo; }
ModeValues recordedMode() { return state().recorded; }
// Assigning a fresh State clears returnCaptured, so the next saveOriginalDisplayMode captures the
// return mode again.
void resetState() { state() = State{}; }

}  // namespace kelvo::shell::modChangeRes
