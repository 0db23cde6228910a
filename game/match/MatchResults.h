#pragma once
// The riders' standing at the end of a match, as plain values for the menu side.
#include "records/MatchResults.h"

namespace kelvo::match {

class PlayersCls;

// One entry per rider, in the riders' order.
records::MatchResults matchResults(const PlayersCls& players);

}  // namespace kelvo::match
