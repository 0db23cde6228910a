// Capture the flag: the flag passes to whoever kills its carrier; brought to a team's side it
// scores 1 (own side) or 3 (far side) and ends the round. A carrier lost to its own wall or the
// arena's edge, or a round with nobody left, resets the round.
#include "game/match/GameRules.h"
#include "game/match/Riders.h"
#include "game/match/RuleSentences.h"

namespace kelvo::match {

using namespace rules;

// Only the carrier leaving the grid matters; applyMatchRules then resets the round.
void CaptureTheFlagRules::leftGrid(Riders& riders, int32_t p, MatchEvents& events) const {
    if (riders.GetFlagCarrier() != p) return;
    riders.SetRespawnAll(true);
    events.add(event::FlagDropped{.rider = p});
}

void CaptureTheFlagRules::killOnWall(Riders& riders, int32_t p, int32_t w, MatchEvents& events,
                                     const Stringanizer& sentences) const {
    PlayerRecord& victim = riders.record(p);
    PlayerRecord& killer = riders.record(w);
    // Crashing into one's own wall matters only to the carrier.
    if (w == p) {
        if (riders.GetFlagCarrier() == p) {
            events.add(event::FlagDropped{.rider = p});
            suicide(events, sentences, victim.colour, p);
            events.headline(Sentence::ResetTheGame, victim.colour, p);
            riders.SetRespawnAll(true);
        }
        return;
    }
    // With nobody carrying the flag, a kill changes nothing here.
    if (riders.GetFlagCarrier() == -1) return;
    const int32_t old = riders.GetFlagCarrier();
    bool changed = false;
    // The killer takes the flag from the carrier it killed, along with quarterOf the victim's
    // score.
    if (old == p) {
        riders.setFlagCarrier(w);
        events.add(event::FlagDropped{.rider = p});
        events.add(event::FlagTaken{.rider = w});
        killer.score = addScore(killer.score, quarterOf(victim.score));
        events.headline(Sentence::HasTheFlag, killer.colour, w);
        changed = true;
    }
    // Whoever holds the flag now, if not riding, brings a round reset.
    if (riders.record(riders.GetFlagCarrier()).state != PlayerState::Riding) riders.SetRespawnAll(true);
    if (changed) {
        const PlayerRecord& from = riders.record(old);
        // old is the victim here, so an exchange adds quarterOf the same score a second time: a
        // victim at 100 gives 25 and then 25 more, as quarterOf's result allows.
        if (killer.teamNumber == from.teamNumber) {
            events.line(Sentence::Pass, killer.colour, w, old, sentences.drawPhrase(Sentence::Pass));
        } else {
            events.line(Sentence::Exchange, killer.colour, w, old, sentences.drawPhrase(Sentence::Exchange));
            killer.score = addScore(killer.score, quarterOf(from.score));
        }
    }
}

Verdict CaptureTheFlagRules::applyMatchRules(RoundHost& host) const {
    Riders& riders = host.riders();
    MatchEvents& events = host.eventList();
    int32_t who = 0;
    // A reset takes precedence over any victory check.
    if (riders.allPlayersOut() || riders.GetRespawnAll()) {
        host.resetAll(PlayerState::Respawning);
        riders.SetRespawnAll(false);
        riders.ResetFlagCarrier();
        host.rebuildArena();
        events.add(event::FlagPlaced{});
        roundEnd(events, RoundOutcome::FlagReset, 0, 0);
        events.line(Sentence::GameReset, kAnnounceColour);
        return Verdict::Play;
    }
    // The game limit is checked before a capture can end the round.
    if (CheckCTFVictory(riders, host.limits().gameLimit, who)) {
        riders.SetWinningTeam(static_cast<int16_t>(who));
        host.endGame();
        gameEnd(events, 0, who);
        events.teamLine(Sentence::TeamWinsGame, kAnnounceColour, who);
        return Verdict::GameOver;
    }
    // A capture ends only the round, with every rider set to MatchOver and the arena rebuilt.
    if (CheckCTFMatchVictory(host, who)) {
        riders.SetWinningTeam(static_cast<int16_t>(who));
        host.resetAll(PlayerState::MatchOver);
        riders.SetRespawnAll(false);
        riders.ResetFlagCarrier();
        host.rebuildArena();
        events.add(event::FlagPlaced{});
        roundEnd(events, RoundOutcome::Won, 0, who);
        events.teamLine(Sentence::TeamWinsMatch, kAnnounceColour, who);
        return Verdict::RoundOver;
    }
    return Verdict::Play;
}

int32_t CaptureTheFlagRules::botObjective(const Riders& riders, int32_t me) const {
    // With the flag free every bot heads for it; the carrier heads for its base; the other bots
    // fall back to chasing.
    if (riders.GetFlagCarrier() == -1) return BotTarget::Flag;
    if (riders.GetFlagCarrier() == me) return BotTarget::Base;
    return BotTarget::None;
}

bool CaptureTheFlagRules::CheckCTFMatchVictory(RoundHost& host, int32_t& teamWinner) {
    teamWinner = -1;
    Riders& riders = host.riders();
    const int32_t carrier = riders.GetFlagCarrier();
    if (carrier == -1) return false;
    const int32_t x = riders.PX(carrier), z = riders.PZ(carrier);
    const RuleLimits l = host.limits();
    const int32_t i = l.increment, w = l.width, h = l.height;
    int32_t points = 0;
    switch (riders.GetTeamNum(carrier)) {
        // For example width 800, increment 10: team 1 scores 1 at x at most 10 and 3 at x at least
        // 780.
        case 1: points = x <= i ? 1 : x >= w - 2 * i ? 3 : 0; break;
        case 2: points = x <= i ? 3 : x >= w - 2 * i ? 1 : 0; break;
        case 3: points = z <= i ? 3 : z >= h - 2 * i ? 1 : 0; break;
        case 4: points = z <= i ? 1 : z >= h - 2 * i ? 3 : 0; break;
        default: break;
    }
    if (points == 0) return false;
    // One frag for each point scored.
    for (int32_t k = 0; k < points; ++k) riders.IncFrags(carrier);
    riders.AddScore(carrier, points);
    teamWinner = riders.GetTeamNum(carrier);
    host.eventList().add(event::FlagCaptured{.rider = carrier, .team = teamWinner, .points = points});
    return true;
}

}  // namespace kelvo::match
