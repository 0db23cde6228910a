// The cycle file reader: a record or nothing, for any bytes.
#include "platform/Error.h"
#include "records/DataFiles.h"
#include "records/Settings.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(cycle) {
    std::string name = kelvo::fuzz::writeInput("fuzz.csf", data, size);
    try {
        const auto cycle = kelvo::records::CycleStatIO::OpenFile(name);
        kelvo::fuzz::require(!cycle || size >= kelvo::records::CycleStatRecord::kLength, "a short cycle file is refused");
    } catch (const kelvo::Error&) {
    }
    return 0;
}
