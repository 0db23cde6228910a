// The cycle file reader: a record or nothing, for any bytes. Bytes past the end of a short file
// read as zeros, as the runtime's record input did.
#include <bit>
#include <vector>

#include "platform/Error.h"
#include "records/DataFiles.h"
#include "records/Settings.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using kelvo::records::CCycleInfo;

std::shared_ptr<CCycleInfo> open(const char* name, const uint8_t* data, size_t size) {
    std::string path = kelvo::fuzz::writeInput(name, data, size);
    try {
        return kelvo::records::CycleStatIO::OpenFile(path);
    } catch (const kelvo::Error&) {
        return nullptr;
    }
}

// Reals by their bits, so that a NaN read twice is the same figure.
bool same(const CCycleInfo& a, const CCycleInfo& b) {
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    return a.getMeshName() == b.getMeshName() && a.getMeshFilename() == b.getMeshFilename() &&
           a.getMeshDescription() == b.getMeshDescription() && a.acceleration() == b.acceleration() &&
           a.frameNumForAcceleration() == b.frameNumForAcceleration() && a.nitroAbility() == b.nitroAbility() &&
           bits(a.nitroDrop()) == bits(b.nitroDrop()) && bits(a.nitroBoost()) == bits(b.nitroBoost()) &&
           bits(a.maximumNitro()) == bits(b.maximumNitro()) && a.maximumSpeed() == b.maximumSpeed() &&
           a.speedDropPerTurn() == b.speedDropPerTurn() && bits(a.price()) == bits(b.price());
}

}  // namespace

KELVO_FUZZ_TARGET(cycle) {
    const auto cycle = open("fuzz.csf", data, size);
    const size_t length = kelvo::records::CycleStatRecord::kLength;
    if (size >= length) return 0;
    std::vector<uint8_t> padded(data, data + size);
    padded.resize(length, 0);
    const auto full = open("padded.csf", padded.data(), padded.size());
    kelvo::fuzz::require(bool(cycle) == bool(full) && (!cycle || same(*cycle, *full)),
                         "a short cycle file reads as if padded with zeros");
    return 0;
}
