#pragma once
// Small steps the entry procedure and the main menu window share.
#include <exception>

namespace kelvo::shell {

// Runs one step; a failing step is passed over and the next one runs.
template <class Step>
void skipOnFailure(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// Applies the mode of the screen-mode record "src.wsr" when it holds one (a colour depth that
// is not 0); true when it did, and also when there is no whole record (missing or short file):
// the desktop's mode is then the mode in force, and when the record's size is not one the
// screen offers (it is refused and the mode in force stays). False for a whole record whose colour depth is
// 0, or one that cannot be read.
bool applyStoredScreenMode();

}  // namespace kelvo::shell
