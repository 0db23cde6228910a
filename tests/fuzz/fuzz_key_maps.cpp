// The key map reader: players with their keys, never more than the file holds.
#include "platform/Error.h"
#include "records/DataFiles.h"
#include "records/Settings.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(key_maps) {
    std::string name = kelvo::fuzz::writeInput("fuzz.kmf", data, size);
    try {
        const auto players = kelvo::records::KeyMapsIO::openPlayerKeyMaps(name);
        kelvo::fuzz::require(!players || std::size_t(players->count()) <= size, "no more players than bytes");
    } catch (const kelvo::Error&) {
    }
    return 0;
}
