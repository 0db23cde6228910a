#pragma once
// What the game types' rules share: the colours of their sentences, the kill sentences with
// their drawn phrases, and the shares of the victim's score a killer takes.
#include <cstdint>

#include "game/match/MatchEvents.h"
#include "game/match/ScoreMath.h"
#include "game/match/Stringanizer.h"

namespace kelvo::match::rules {

inline constexpr int32_t kAnnounceColour = 0xFFFF00;
inline constexpr int32_t kCyan = 0xFFFF00;  // red 0, green 255, blue 255

// The phrases are drawn where the sentence is made, in the order the sentences are made.
inline void suicide(MatchEvents& events, const Stringanizer& sentences, int32_t colour, int32_t p) {
    events.line(Sentence::Suicide, colour, p, 0, sentences.drawPhrase(Sentence::Suicide));
}
inline void frag(MatchEvents& events, const Stringanizer& sentences, int32_t colour, int32_t p, int32_t w) {
    events.line(Sentence::Frag, colour, p, w, sentences.drawPhrase(Sentence::Frag));
}

inline int64_t quarterOf(int32_t score) { return nearestScore(score / 4.0); }
inline int64_t thirdOf(int32_t score) { return nearestScore(score / 3.0); }

inline void gameEnd(MatchEvents& events, int32_t rider, int32_t team) {
    events.add(event::GameEnd{.rider = rider, .team = team});
}
inline void roundEnd(MatchEvents& events, RoundOutcome outcome, int32_t rider, int32_t team) {
    events.add(event::RoundEnd{.outcome = outcome, .rider = rider, .team = team});
}

}  // namespace kelvo::match::rules
