#pragma once
// The score-board logo's colour walk: from the colour the match drew on its first step, each
// channel runs back and forth between 1 and 160, one step a simulation step.
#include <cstdint>

#include "game/match/MatchStep.h"

namespace kelvo::play {

struct LogoColourWalk {
    int32_t r = 0, g = 0, b = 0;
    bool rising[3] = {false, false, false};

    void step(const match::LogoColour& start) {
        if (r == 0) {
            r = start.r;
            g = start.g;
            b = start.b;
        }
        int32_t* channel[3] = {&r, &g, &b};
        for (int c = 0; c < 3; ++c) {
            if (*channel[c] <= 1) rising[c] = true;
            if (*channel[c] >= 160) rising[c] = false;
            *channel[c] += rising[c] ? 1 : -1;
        }
    }
};

}  // namespace kelvo::play
