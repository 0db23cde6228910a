/*
 * Keeps one process-wide State and drives the virtual screen from it. saveOriginalDisplayMode
 * copies the screen's current mode into the working record and, on its first call only, captures
 * the values to return to. changeDisplayMode merges a partial request with the recorded values and
 * sends the result to the virtual screen. restoreOriginalDisplayMode replays the captured values
 * through changeDisplayMode. The remaining functions store and load a record under a cleaned file
 * name, expose the state, and reset it.
 */
#include "records/DisplayModes.h"

#include <algorithm>

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/io/Ansi.h"
#include "platform/window/VirtualScreen.h"
#include "records/DataPaths.h"

namespace kelvo::records::modChangeRes {
namespace {

using platform::DisplayMode;
using platform::VirtualScreen;

// working is the record last built or changed; returnTo is filled once per state; recorded
// supplies the missing parts of a partial change, and only changeDisplayMode writes it, so
// saveOriginalDisplayMode leaves it untouched.
struct State {
    DEVMODE working;
    ModeValues returnTo;
    bool returnCaptured = false;
    ModeValues recorded;
};

// A function-local static, so it is built on first use; resetState replaces it wholesale.
State& state() {
    static State s;
    return s;
}

// At most kNameLength - 1 name bytes are copied into an array that starts zeroed, so a terminating
// zero always remains; a 40-character name keeps its first 31 bytes, and deviceNameOf stops at
// that zero.
DEVMODE recordOf(const DisplayMode& mode) {
    DEVMODE m;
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

// Width, height and frequency are narrowed from 32 to 16 bits; bits is already 16 bits wide.
ModeValues valuesOf(const DEVMODE& m) {
    return {static_cast<int16_t>(m.dmPelsWidth), static_cast<int16_t>(m.dmPelsHeight), m.dmBitsPerPel,
            static_cast<int16_t>(m.dmDisplayFrequency)};
}

// Reads up to the first zero byte, or all 32 bytes when none is present.
std::string deviceNameOf(const DEVMODE& m) {
    const auto end = std::find(m.dmDeviceName.begin(), m.dmDeviceName.end(), 0);
    return {m.dmDeviceName.begin(), end};
}

// The name cleaned as the data files clean theirs (only past the program folder), no extension.
std::string cleaned(const std::string& fileName) { return cleanDataFileName(fileName, ""); }

}  // namespace

// One record per mode, in the order the virtual screen lists them.
std::vector<DEVMODE> getDisplayModes() {
    std::vector<DEVMODE> list;
    for (const DisplayMode& mode : VirtualScreen::instance().modes()) list.push_back(recordOf(mode));
    return list;
}

void saveOriginalDisplayMode() {
    State& s = state();
    s.working = recordOf(VirtualScreen::instance().current());
    // Only the first call after start or resetState captures returnTo, so later calls refresh
    // working without moving the return point.
    if (!s.returnCaptured) {
        s.returnTo = valuesOf(s.working);
        s.returnCaptured = true;
    }
}

void restoreOriginalDisplayMode() {
    const ModeValues& r = state().returnTo;
    changeDisplayMode(r.width, r.height, r.bits, r.frequency);
}

// Width and height count only as a pair; a zero in any argument means "keep the recorded value".
void changeDisplayMode(int16_t width, int16_t height, int16_t bits, int16_t frequency) {
    State& s = state();
    ModeValues& rec = s.recorded;
    DEVMODE& w = s.working;
    const bool sized = width != 0 && height != 0;
    // With all four arguments zero, nothing changes and the screen is not called.
    if (!width && !height && !bits && !frequency) return;
    // Four shapes are accepted: size only, bits only, frequency only, or all four. After
    // ChangeAll(1024, 768, 32, 75), a call (0, 0, 16, 0) sends 1024x768 at 16 bits and 75 Hz and
    // records bits as 16. Any other mix, such as a width alone, matches no branch, so the
    // unchanged working record is sent again.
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
    // The field mask is set again on every path, including when no branch matched.
    w.dmFields = kModeFields;
    // The virtual screen refuses what it cannot show; the screen then stays as it was.
    VirtualScreen::instance().change(
        DisplayMode{w.dmPelsWidth, w.dmPelsHeight, w.dmBitsPerPel, w.dmDisplayFrequency, deviceNameOf(w)});
}

// The caller's string is replaced by the cleaned name before the write, so it holds the cleaned
// name whichever way the call ends.
bool saveDisplayMode(const DEVMODE& mode, std::string& fileName) {
    fileName = cleaned(fileName);
    if (!writeScreenModeRecord(mode, dataFilePath(fileName).string()))
        raise(1, "modChangeRes", "Error saving Screen Resolution Setting: Filename: " + platform::displayPath(fileName));
    return true;
}

// An empty optional from the reader is what raises here; the name is cleaned and handed back
// first, as in saveDisplayMode.
DEVMODE openDisplayMode(std::string& fileName) {
    fileName = cleaned(fileName);
    const std::optional<DEVMODE> mode = readScreenModeRecord(dataFilePath(fileName).string());
    if (!mode) raise(1, "modChangeRes", "Error opening Screen Resolution Setting: Filename: " + platform::displayPath(fileName));
    return *mode;
}

// Unlike cleaned, this neither trims nor appends; it only blanks characters outside " " to "~".
std::string sanitizeFileName(std::string_view text) { return platform::io::blankOutsidePrintable(text); }

const DEVMODE& workingMode() { return state().working; }
ModeValues returnMode() { return state().returnTo; }
ModeValues recordedMode() { return state().recorded; }
// Restores a default State, so the next saveOriginalDisplayMode captures returnTo again.
void resetState() { state() = State{}; }

}  // namespace kelvo::records::modChangeRes
