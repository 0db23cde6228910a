#pragma once
// The riders' standing at the end of a match, as plain values for the menu side.
#include "records/MatchResults.h"

namespace kelvo::match {

class Riders;

// One entry per rider, in the riders' order.
records::MatchResults matchResults(const Riders& players);

}  // namespace kelvo::match
