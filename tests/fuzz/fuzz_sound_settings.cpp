// The sound settings reader.
#include "platform/Error.h"
#include "records/DataFiles.h"
#include "records/Settings.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(sound_settings) {
    // The input is written to a file first because the reader takes a file name.
    std::string name = kelvo::fuzz::writeInput("fuzz.ssf", data, size);
    try {
        (void)kelvo::records::SoundSettingsIO::openSoundSettings(name);
    } catch (const kelvo::Error&) {
    }
    return 0;
}
