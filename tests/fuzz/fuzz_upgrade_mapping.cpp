// The upgrade mapping ("upg.umf"): read, then asked for every category it named.
#include "platform/Error.h"
#include "records/PlayerInfo.h"
#include "records/Upgrades.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(upgrade_mapping) {
    const std::string name = kelvo::fuzz::writeInput("upg.umf", data, size);
    kelvo::records::UpgradeMapper mapper;
    try {
        // A mapping that the reader refuses ends the run before any lookup.
        if (!mapper.initialize(name)) return 0;
        auto player = std::make_shared<kelvo::records::CPlayerInfo>();
        auto upgrade = std::make_shared<kelvo::records::cUpgradeInfo>();
        // The names mix letter case and include an empty one, so lookups that may match nothing
        // also run against whatever mapping was read.
        for (const char* category : {"Engine", "engine", "Tank", "", "NitroKit", "x"})
            mapper.mapFromString(player, upgrade, category);
    } catch (const kelvo::Error&) {
    }
    return 0;
}
