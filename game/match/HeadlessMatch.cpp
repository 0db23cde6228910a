#include "game/match/HeadlessMatch.h"

#include <string_view>

#include "game/match/GameTypeCodes.h"
#include "game/match/PlayersCls.h"

namespace kelvo::match {

HeadlessMatch::HeadlessMatch(PlayersCls& players, MessageLog& log, Stringanizer& sentences, Settings settings,
                             MatchObserver* observer)
    : players_(players), log_(log), settings_(settings), counter_(observer ? observer : &none_),
      step_(players, log_, sentences, settings, &counter_) {}

void HeadlessMatch::LogWatch::addSmallLog(const std::string& prompt, int32_t c) {
    const std::string_view text = prompt;
    any = true;
    if (text == "Round Draw.  Game reset.") last = Line::Draw;
    else if (text == "Game reset!") last = Line::FlagReset;
    else if (text.ends_with(" wins the match!")) last = Line::MatchWon;
    else last = Line::Other;
    next_.addSmallLog(prompt, c);
}

bool HeadlessMatch::load() {
    if (!step_.createCollisionMatrix() || !step_.randomizeStartPositions()) return false;
    for (int32_t i = 1; i <= players_.PNumPlayers(); ++i) step_.prepareRider(i, settings_.cycleFaces);
    keys_.assign(static_cast<std::size_t>(players_.PNumHumans()), KeyFlags{});
    step_.begin();
    return true;
}

bool HeadlessMatch::step() {
    const int32_t n = players_.PNumPlayers();
    ++stepNumber_;
    if (script_) {
        script_(stepNumber_, keys_);
    } else {
        // Idle humans hold nitro only at a round's end, to ask for the next round.
        for (std::size_t k = 0; k < keys_.size(); ++k)
            keys_[k] = KeyFlags{.nitro = settings_.humansAskNextRound &&
                                         players_.MyState(static_cast<int32_t>(k) + 1) == PlayerState::MatchOver};
    }
    if (keys_.empty()) {
        for (int32_t i = 1; i <= n; ++i)
            if (players_.MyState(i) == PlayerState::MatchOver) players_.SetMyState(i, PlayerState::Respawning);
    }

    const int32_t carrierBefore = players_.GetFlagCarrier();
    counter_.rebuilt = false;
    step_.step(keys_, false);
    countFlagChange(carrierBefore, players_.GetFlagCarrier());
    if (counter_.rebuilt) countRoundEnd();
    step_.endOfPass();
    return step_.gameFinished();
}

void HeadlessMatch::countRoundEnd() {
    if (!log_.any) return;
    const auto last = log_.last;
    if (last == LogWatch::Line::Draw) ++events_.draws;
    else if (last == LogWatch::Line::FlagReset) ++events_.flagResets;
    else if (last == LogWatch::Line::MatchWon)
        ++(game_type::current() == game_type::CaptureTheFlag ? events_.captures : events_.roundsWon);
}

void HeadlessMatch::countFlagChange(int32_t before, int32_t after) {
    if (after == before || after == -1) return;
    if (game_type::current() == game_type::Mutant) ++events_.mutations;
    else if (before == -1) ++events_.pickUps;
    else if (players_.GetTeamNum(before) == players_.GetTeamNum(after)) ++events_.passes;
    else ++events_.exchanges;
}

}  // namespace kelvo::match
