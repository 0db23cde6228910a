/*
 * Reads the current game type code from the settings records.
 */
#include "game/match/GameTypeCodes.h"

#include "records/Settings.h"

namespace kelvo::match::game_type {

int current() { return records::GameTypes::currentGameType; }

}  // namespace kelvo::match::game_type
