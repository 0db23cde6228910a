// The upgrade file reader: the upgrades the file holds, never more than its records.
#include "platform/Error.h"
#include "records/DataFiles.h"
#include "records/Settings.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(upgrade) {
    std::string name = kelvo::fuzz::writeInput("fuzz.uif", data, size);
    try {
        const auto list = kelvo::records::UpgradeInfoIO::OpenFile(name);
        kelvo::fuzz::require(!list || std::size_t(list->count()) <= size / kelvo::records::UpgradeInfoRecord::kLength,
                             "no more upgrades than records");
    } catch (const kelvo::Error&) {
    }
    return 0;
}
