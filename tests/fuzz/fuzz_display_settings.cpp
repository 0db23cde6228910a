// The display settings reader.
#include "platform/Error.h"
#include "records/DataFiles.h"
#include "records/Settings.h"
#include "tests/fuzz/FuzzTarget.h"

// Only kelvo::Error is caught; any other exception or a crash reaches the fuzzer as a finding.
KELVO_FUZZ_TARGET(display_settings) {
    std::string name = kelvo::fuzz::writeInput("fuzz.isf", data, size);
    try {
        (void)kelvo::records::DisplaySettingsIO::openSpriteSettings(name);
    } catch (const kelvo::Error&) {
    }
    return 0;
}
