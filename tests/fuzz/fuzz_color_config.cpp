// The colour configuration (".ccf"): interpreted as far as it goes, or error 1.
#include "platform/Error.h"
#include "records/ColorConfigIO.h"
#include "tests/fuzz/FuzzTarget.h"

// The only exception let through is kelvo::Error with number 1; any other number is reported as a
// finding.
KELVO_FUZZ_TARGET(color_config) {
    const std::string name = kelvo::fuzz::writeInput("fuzz.ccf", data, size);
    kelvo::records::ColorConfigIO config;
    try {
        config.openColorConfigurations(name);
    } catch (const kelvo::Error& e) {
        kelvo::fuzz::require(e.number() == 1, "a colour configuration that cannot be interpreted raises error 1");
    }
    // The cutoffs are read even after a failure, so whatever was interpreted before the error must
    // still be readable.
    if (const auto cutoffs = config.getCutoffs()) {
        for (const auto& c : *cutoffs) {
            std::string type;
            int32_t low = 0, high = 0;
            kelvo::records::ColorConfigIO::readCutoff(*c, type, low, high);
        }
    }
    return 0;
}
