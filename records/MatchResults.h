#pragma once
// How each rider stood when a match ended, in roster order: what the menu credits and the
// final score board counts. Plain values, so the menu side never holds the match's riders.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::records {

struct RiderResult {
    std::string name;
    int32_t colour = 0;
    int32_t score = 0;  // the game score, before it becomes money
    int32_t frags = 0;
    int32_t state = 0;  // the rider's last state (9 and 10: the match or the game was over)
};

using MatchResults = std::vector<RiderResult>;

}  // namespace kelvo::records
