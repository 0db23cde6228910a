// The screen-mode record ("src.wsr"): what is read writes back to the same record.
#include "records/ScreenModeRecord.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(screen_mode) {
    const std::string name = kelvo::fuzz::writeInput("src.wsr", data, size);
    const auto record = kelvo::records::readScreenModeRecord(name);
    if (record)
        kelvo::fuzz::require(kelvo::records::ScreenModeRecord::fromBytes(record->toBytes()) == *record,
                             "a screen-mode record survives writing and reading");
    return 0;
}
