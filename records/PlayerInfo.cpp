/*
 * Setters that fit upgrade text to fixed widths, and a player copy that returns empty on failure.
 */
#include "records/PlayerInfo.h"

#include "platform/io/Ansi.h"

namespace kelvo::records {

void cUpgradeInfo::setName(std::string_view n) { name_ = platform::io::fitText(n, kNameWidth); }

void cUpgradeInfo::setDescription(std::string_view d) {
    description_ = platform::io::fitText(d, kDescriptionWidth);
}

std::shared_ptr<CPlayerInfo> CPlayerInfo::clone() const {
    // A failing copy, such as a failed allocation, gives an empty pointer instead of an exception.
    try {
        return std::make_shared<CPlayerInfo>(*this);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace kelvo::records
