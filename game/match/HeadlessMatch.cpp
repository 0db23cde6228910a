/*
 * Runs a Match step by step without its window, feeding idle commands for the humans and tallying
 * round ends and flag-carrier changes. load must succeed before step, since step_ stays null until
 * then.
 */
#include "game/match/HeadlessMatch.h"

#include "game/match/GameTypeCodes.h"
#include "game/match/PlayersCls.h"

namespace kelvo::match {

HeadlessMatch::HeadlessMatch(PlayersCls& players, const Stringanizer& sentences, Settings settings,
                             MatchObserver* observer)
    : match_(players, sentences, observer), riders_(match_.riders()), settings_(settings) {}

bool HeadlessMatch::load(const Roster& roster) {
    if (!match_.load(settings_, roster)) return false;
    step_ = match_.step();
    // Command k belongs to rider k + 1, so humans hold the lowest rider numbers.
    commands_.assign(static_cast<std::size_t>(riders_.PNumHumans()), RiderCommand{});
    step_->begin();
    return true;
}

bool HeadlessMatch::step() {
    const int32_t n = riders_.PNumPlayers();
    // Idle humans hold nitro only at a round's end, to ask for the next round.
    for (std::size_t k = 0; k < commands_.size(); ++k)
        commands_[k] = RiderCommand{.nitro = settings_.humansAskNextRound &&
                                     riders_.MyState(static_cast<int32_t>(k) + 1) == PlayerState::MatchOver};
    // With no humans, nobody presses nitro, so riders waiting at a round's end are sent straight
    // to respawning.
    if (commands_.empty()) {
        for (int32_t i = 1; i <= n; ++i)
            if (riders_.MyState(i) == PlayerState::MatchOver) riders_.SetMyState(i, PlayerState::Respawning);
    }

    // The carrier is read before the step so that a change during it can be classed afterwards.
    const int32_t carrierBefore = riders_.GetFlagCarrier();
    step_->step({.riders = commands_});
    countFlagChange(carrierBefore, riders_.GetFlagCarrier());
    // The round-end events are counted before endOfPass closes the pass.
    forEachEvent<event::RoundEnd>(step_->events(), [this](const event::RoundEnd& e) { count(e); });
    step_->endOfPass();
    return step_->gameFinished();
}

void HeadlessMatch::count(const event::RoundEnd& e) {
    switch (e.outcome) {
        case RoundOutcome::Draw: ++events_.draws; break;
        case RoundOutcome::FlagReset: ++events_.flagResets; break;
        case RoundOutcome::Won:
            // In capture the flag a won round is counted as a capture.
            ++(settings_.gameType == game_type::CaptureTheFlag ? events_.captures : events_.roundsWon);
            break;
    }
}

void HeadlessMatch::countFlagChange(int32_t before, int32_t after) {
    // An unchanged carrier or a dropped flag (-1) counts nothing. If rider 2 passes to rider 5 of
    // the same team, that is a pass; from nobody it is a pick-up; in Mutant any new holder counts
    // as a mutation.
    if (after == before || after == -1) return;
    if (settings_.gameType == game_type::Mutant) ++events_.mutations;
    else if (before == -1) ++events_.pickUps;
    else if (riders_.GetTeamNum(before) == riders_.GetTeamNum(after)) ++events_.passes;
    else ++events_.exchanges;
}

}  // namespace kelvo::match
