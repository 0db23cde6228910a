// Every rider for himself: a frag a kill, the game to the first at the limit, a round to the
// last rider riding.
#include "game/match/GameRules.h"
#include "game/match/Riders.h"
#include "game/match/RuleSentences.h"

namespace kelvo::match {

using namespace rules;

// Riding off the grid costs the rider one frag; this rule adds no event of its own.
void DeathmatchRules::leftGrid(Riders& riders, int32_t p, MatchEvents&) const { riders.DecFrags(p); }

void DeathmatchRules::killOnWall(Riders& riders, int32_t p, int32_t w, MatchEvents& events,
                                 const Stringanizer& sentences) const {
    scoreKill(riders, p, w, events, sentences);
}

void DeathmatchRules::scoreKill(Riders& riders, int32_t p, int32_t w, MatchEvents& events,
                                const Stringanizer& sentences) {
    PlayerRecord& victim = riders.record(p);
    PlayerRecord& killer = riders.record(w);
    // Both records are fetched first; when w equals p they are the same record, and only the
    // suicide branch touches it.
    if (w == p) {
        suicide(events, sentences, victim.colour, p);
        victim.frags -= 1;
    } else {
        killer.frags += 1;
        // The killer's score grows by quarterOf the victim's score, and the victim's own score is
        // left unchanged.
        killer.score = addScore(killer.score, quarterOf(victim.score));
        frag(events, sentences, killer.colour, p, w);
    }
}

Verdict DeathmatchRules::applyMatchRules(RoundHost& host) const {
    Riders& riders = host.riders();
    MatchEvents& events = host.eventList();
    int32_t who = 0;
    // The game limit is checked before the round, so a kill that both reaches the limit and leaves
    // one rider ends the game rather than the round.
    if (CheckDMVictory(riders, host.limits().gameLimit, who)) {
        host.endGame();
        gameEnd(events, who, 0);
        events.line(Sentence::WinsGame, kAnnounceColour, who);
        gameWon(riders);
        return Verdict::GameOver;
    }
    if (CheckDMMatchVictory(riders, who)) {
        // Runs before SetMatchWinner, so that only the new winner is marked afterwards.
        riders.FalseMatchWinner(riders.PNumPlayers());
        riders.SetMatchWinner(who);
        // The riders are reset before the arena is rebuilt, then the round end is told.
        host.resetAll(PlayerState::MatchOver);
        host.rebuildArena();
        roundEnd(events, RoundOutcome::Won, who, 0);
        events.line(Sentence::WinsMatch, kAnnounceColour, who);
        return Verdict::RoundOver;
    }
    return Verdict::Play;
}

bool DeathmatchRules::CheckDMVictory(const Riders& riders, int32_t gameLimit, int32_t& winner) {
    for (int32_t i = 1; i <= riders.PNumPlayers(); ++i)
        if (riders.GetFrags(i) >= gameLimit) {
            winner = i;
            return true;
        }
    return false;
}

bool DeathmatchRules::CheckDMMatchVictory(const Riders& riders, int32_t& winner) {
    const int32_t n = riders.PNumPlayers();
    int32_t out = 0, other = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t s = riders.MyState(i);
        if (s == PlayerState::Out || s == PlayerState::Spectating) ++out;
        else other = i;
    }
    // With 4 riders, 3 of them out and rider 2 riding, rider 2 wins. A match of one rider still in
    // passes at once (0 out equals 1 - 1).
    if (out != n - 1) return false;
    winner = other;
    return true;
}

}  // namespace kelvo::match
