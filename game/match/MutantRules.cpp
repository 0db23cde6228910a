// Deathmatch with a mutant: the rider with the most frags alone carries the mark; killing the
// mutant, or killing as the mutant or as the bottom feeder, scores a third of the victim's score.
#include "game/match/GameRules.h"
#include "game/match/Riders.h"
#include "game/match/RuleSentences.h"

namespace kelvo::match {

using namespace rules;

void MutantRules::killOnWall(Riders& riders, int32_t p, int32_t w, MatchEvents& events,
                             const Stringanizer& sentences) const {
    PlayerRecord& victim = riders.record(p);
    PlayerRecord& killer = riders.record(w);
    // The flag carrier's slot holds the mutant's index; -1 means there is no mutant.
    const int32_t m = riders.GetFlagCarrier();
    // With no mutant, or with the mutant out, plain deathmatch scoring applies: dying on your own
    // wall is a suicide, and any other kill gives the killer a frag and a third of the victim's
    // score.
    if (m == -1 || riders.record(m).state == PlayerState::Out) {
        if (w == p) {
            suicide(events, sentences, victim.colour, p);
        } else {
            killer.frags += 1;
            killer.score = addScore(killer.score, thirdOf(victim.score));
            frag(events, sentences, killer.colour, p, w);
        }
    } else if (w == m && p != m) {
        killer.frags += 1;
        killer.score = addScore(killer.score, thirdOf(victim.score));
        frag(events, sentences, kCyan, p, w);
    } else if (w == m && p == m) {
        victim.frags -= 1;
        events.line(Sentence::OwnMutantSelf, kCyan, w);
    } else if (p == m) {
        killer.frags += 1;
        killer.score = addScore(killer.score, thirdOf(victim.score));
        events.line(Sentence::KilledTheMutant, kCyan, w);
    } else if (w == riders.getBottomFeeder()) {
        if (w == p) {
            suicide(events, sentences, victim.colour, p);
        } else {
            killer.frags += 1;
            killer.score = addScore(killer.score, thirdOf(victim.score));
            events.line(Sentence::BottomFeeding, kCyan, w);
        }
    }
    // The mutant is worked out again after every kill, and it is announced only when a different
    // rider takes the mark; the stored value may be -1.
    const int32_t next = riders.calculateNewMutant();
    if (next != -1 && next != m) {
        events.line(Sentence::HasMutated, kCyan, next);
        events.headline(Sentence::HasMutated, riders.record(next).colour, next);
    }
    riders.setFlagCarrier(next);
}

void MutantRules::gameWon(Riders& riders) const { riders.calculateNewMutantAuto(); }

}  // namespace kelvo::match
