#pragma once
// A match without its window, for tests and benchmarks: the match step driven with idle
// humans, and counts of what happened. Idle humans never turn; optionally they press nitro at
// a round's end to ask for the next one. Without humans the bots start the next round by
// themselves, since nobody else would.
#include <cstdint>
#include <vector>

#include "game/match/Match.h"
#include "game/match/MatchStep.h"

namespace kelvo::match {

class PlayersCls;
class Riders;
class Stringanizer;

class HeadlessMatch {
public:
    // The match's settings (a 480-pixel viewport: standard scale 80).
    struct Settings : Match::Settings {
        bool humansAskNextRound = true;
    };

    // Counts of the step's events, for tests.
    struct Events {
        int32_t roundsWon = 0;
        int32_t draws = 0;
        int32_t flagResets = 0;
        int32_t captures = 0;
        // Changes of the flag carrier (or of the mutant) over a step.
        int32_t pickUps = 0;
        int32_t passes = 0;
        int32_t exchanges = 0;
        int32_t mutations = 0;
    };

    // The observer, when given, sees the window's work; it must outlive the match.
    HeadlessMatch(PlayersCls& players, const Stringanizer& sentences, Settings settings,
                  MatchObserver* observer = nullptr);

    // The match's load as the window runs it, without the window's steps, then the first
    // messages. Without a roster the riders must have been initialised.
    bool load(const Roster& roster = {});
    // One simulation step and the end of its pass; true once the game limit has been reached
    // (the riders keep moving).
    bool step();

    bool finished() const { return step_->gameFinished(); }
    const Events& events() const { return events_; }
    const Settings& settings() const { return settings_; }
    // The step, once loaded.
    MatchStep& matchStep() { return *step_; }
    Match& match() { return match_; }
    // The bots that turned in the last step ({0} when none).
    const std::vector<int32_t>& turned() const { return step_->turned(); }

private:
    void count(const event::RoundEnd& e);
    void countFlagChange(int32_t before, int32_t after);

    Match match_;
    Riders& riders_;
    Settings settings_;
    MatchStep* step_ = nullptr;
    Events events_;
    std::vector<RiderCommand> commands_;
};

}  // namespace kelvo::match
