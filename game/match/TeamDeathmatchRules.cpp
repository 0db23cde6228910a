// Teams: a frag for a kill of another team, one lost for a team mate's, the game to the first
// team at the limit, a round to the last team riding.
#include "game/match/GameRules.h"
#include "game/match/Riders.h"
#include "game/match/RuleSentences.h"

namespace kelvo::match {

using namespace rules;

// Leaving the grid costs the rider p one frag; nothing is added to the event list.
void TeamDeathmatchRules::leftGrid(Riders& riders, int32_t p, MatchEvents&) const { riders.DecFrags(p); }

void TeamDeathmatchRules::killOnWall(Riders& riders, int32_t p, int32_t w, MatchEvents& events,
                                     const Stringanizer& sentences) const {
    PlayerRecord& killer = riders.record(w);
    // A death on a team mate's wall (not the rider's own) adds the frag line and the team-kill
    // headline, then takes one frag from the wall's owner; deaths on one's own wall or on another
    // team's wall are scored as in deathmatch.
    if (w != p && killer.teamNumber == riders.record(p).teamNumber) {
        frag(events, sentences, killer.colour, p, w);
        events.headline(Sentence::KilledByTeamMate, killer.colour, p, w);
        killer.frags -= 1;
        return;
    }
    DeathmatchRules::scoreKill(riders, p, w, events, sentences);
}

// The game limit is checked before the round: if a kill both reaches the limit and leaves one team
// riding, the game ends and no round is awarded. Only the round path resets the riders to
// MatchOver and rebuilds the arena.
Verdict TeamDeathmatchRules::applyMatchRules(RoundHost& host) const {
    Riders& riders = host.riders();
    MatchEvents& events = host.eventList();
    int32_t who = 0;
    if (CheckTDMVictory(riders, host.limits().gameLimit, who)) {
        riders.SetWinningTeam(static_cast<int16_t>(who));
        host.endGame();
        gameEnd(events, 0, who);
        events.teamLine(Sentence::TeamWinsGame, kAnnounceColour, who);
        return Verdict::GameOver;
    }
    if (CheckTDMMatchVictory(riders, who)) {
        riders.SetWinningTeam(static_cast<int16_t>(who));
        host.resetAll(PlayerState::MatchOver);
        host.rebuildArena();
        roundEnd(events, RoundOutcome::Won, 0, who);
        events.teamLine(Sentence::TeamWinsMatch, kAnnounceColour, who);
        return Verdict::RoundOver;
    }
    return Verdict::Play;
}

// Teams are numbered 1 to GetTeamNumMax, and riders 1 to n. Frags are summed in 64 bits, and the
// lowest-numbered team at or above the limit wins. For example, with a limit of 10, team 1 at 10
// and team 2 at 12, team 1 is chosen.
bool TeamDeathmatchRules::CheckTDMVictory(const Riders& riders, int32_t gameLimit, int32_t& teamWinner) {
    const int32_t n = riders.PNumPlayers();
    const int16_t teams = riders.GetTeamNumMax(n);
    for (int32_t t = 1; t <= teams; ++t) {
        int64_t sum = 0;
        for (int32_t i = 1; i <= n; ++i)
            if (riders.GetTeamNum(i) == t) sum += riders.GetFrags(i);
        if (sum >= gameLimit) {
            teamWinner = t;
            return true;
        }
    }
    return false;
}

// A team counts as still riding if any member is Riding or Dying, and the inner loop stops at the
// first such member. Only exactly one such team wins: none or several give false and leave
// teamWinner unchanged. If only team 2 of teams 1 to 3 has riders, the result is true with team 2.
bool TeamDeathmatchRules::CheckTDMMatchVictory(const Riders& riders, int32_t& teamWinner) {
    const int32_t n = riders.PNumPlayers();
    const int16_t teams = riders.GetTeamNumMax(n);
    int32_t alive = 0, last = 0;
    for (int32_t t = 1; t <= teams; ++t) {
        bool any = false;
        for (int32_t i = 1; i <= n && !any; ++i) {
            const int32_t s = riders.MyState(i);
            any = riders.GetTeamNum(i) == t && (s == PlayerState::Riding || s == PlayerState::Dying);
        }
        if (any) {
            ++alive;
            last = t;
        }
    }
    if (alive != 1) return false;
    teamWinner = last;
    return true;
}

}  // namespace kelvo::match
