#pragma once
// The step's events as the log's lines and the headline: names, phrases and numbers put into
// the sentences the events name, in the order the step made them.
#include <span>
#include <string>

#include "game/match/MatchEvents.h"

namespace kelvo::match { class Riders; class Stringanizer; }

namespace kelvo::play {

class Announcement;

class EventText {
public:
    EventText() { text_.reserve(256); }
    // Writes every announcement among `events` into the log.
    void show(std::span<const match::MatchEvent> events, const match::Riders& players,
              const match::Stringanizer& sentences, Announcement& log);
    // The text of one announcement, valid until the next call.
    const std::string& text(const match::event::Announcement& e, const match::Riders& players,
                            const match::Stringanizer& sentences);

private:
    std::string text_;
};

}  // namespace kelvo::play
