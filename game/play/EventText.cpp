/*
 * Turns announcement events into text lines and hands them to the log. text builds each line in
 * one reusable buffer, text_. It either joins fixed phrases with rider names and team numbers, or
 * has the Stringanizer fill the buffer for sentences that carry a phrase. show walks the events in
 * order and sends each line either to the headline or to the small log. Every result refers to
 * text_, so each line must be used before the next text call.
 */
#include "game/play/EventText.h"

#include <charconv>

#include "game/match/Riders.h"
#include "game/match/Stringanizer.h"
#include "game/play/Announcement.h"

namespace kelvo::play {

using match::Sentence;

const std::string& EventText::text(const match::event::Announcement& e, const match::Riders& players,
                                   const match::Stringanizer& sentences) {
    const auto name = [&](int32_t rider) -> const std::string& { return players.getName(rider); };
    // Builds a line of up to three parts by overwriting text_; missing parts default to empty
    // views, so say("PLAY") yields exactly "PLAY".
    const auto say = [&](std::string_view a, std::string_view b = {}, std::string_view c = {}) -> const std::string& {
        text_.assign(a);
        text_.append(b);
        text_.append(c);
        return text_;
    };
    const auto team = [&](std::string_view rest) -> const std::string& {
        char digits[16];
        // Writes the team number in decimal into a stack buffer: team 2 with " wins the game!"
        // gives "Team 2 wins the game!".
        const auto end = std::to_chars(digits, digits + sizeof digits, e.team).ptr;
        return say("Team ", std::string_view(digits, static_cast<std::size_t>(end - digits)), rest);
    };
    switch (e.sentence) {
        case Sentence::GameStarted: return say("Game Started");
        case Sentence::Play: return say("PLAY");
        // For these sentences the Stringanizer writes into text_, with e.other's name passed
        // before e.rider's.
        case Sentence::Frag: return sentences.sentence(text_, e.sentence, e.phrase, name(e.other), name(e.rider));
        case Sentence::Suicide:
        // Sentences about one rider pass an empty second name.
        case Sentence::Capture: return sentences.sentence(text_, e.sentence, e.phrase, name(e.rider), {});
        case Sentence::Pass:
        case Sentence::Exchange:
            return sentences.sentence(text_, e.sentence, e.phrase, name(e.other), name(e.rider));
        case Sentence::SuperSpeed: return say(name(e.rider), " activated SuperSpeed!");
        case Sentence::SuperSlow: return say(name(e.rider), " activated SuperSlow!");
        case Sentence::MegaLoss: return say(name(e.rider), " activated MegaLoss!");
        case Sentence::MegaGain: return say(name(e.rider), " activated MegaGain!");
        case Sentence::SuperSpeedHeadline: return say("SUPER SPEED!");
        case Sentence::SuperSlowHeadline: return say("SUPER SLOW!");
        case Sentence::MegaLossHeadline: return say("MEGA LOSS!");
        case Sentence::MegaGainHeadline: return say("MEGA GAIN!");
        case Sentence::KilledHimself: return say(name(e.rider), " killed himself!");
        case Sentence::FraggedBy: return say(name(e.rider), " was fragged by ", name(e.other));
        case Sentence::KilledByTeamMate: return say(name(e.rider), " was killed by his own Team Mate ", name(e.other));
        case Sentence::ResetTheGame: return say(name(e.rider), " reset the game");
        case Sentence::HasTheFlag: return say(name(e.rider), " has the flag");
        case Sentence::CapturedTheFlag: return say(name(e.rider), " captured the flag");
        case Sentence::OwnMutantSelf: return say(name(e.rider), " killed his own mutant self.");
        case Sentence::KilledTheMutant: return say(name(e.rider), " killed the mutant!");
        case Sentence::BottomFeeding: return say(name(e.rider), " got a frag through bottom feeding.");
        case Sentence::HasMutated: return say(name(e.rider), " has mutated!");
        case Sentence::WinsGame: return say(name(e.rider), " wins the game!");
        case Sentence::WinsMatch: return say(name(e.rider), " wins the match!");
        case Sentence::TeamWinsGame: return team(" wins the game!");
        case Sentence::TeamWinsMatch: return team(" wins the match!");
        case Sentence::GameReset: return say("Game reset!");
        case Sentence::RoundDraw: return say("Round Draw.  Game reset.");
    }
    // A sentence that no case handles yields an empty line, not the previous one.
    return say("");
}

void EventText::show(std::span<const match::MatchEvent> events, const match::Riders& players,
                     const match::Stringanizer& sentences, Announcement& log) {
    // Only Announcement events are taken; other events in the span are passed over.
    match::forEachEvent<match::event::Announcement>(events, [&](const match::event::Announcement& e) {
        const std::string& line = text(e, players, sentences);
        // The line is handed on before the next text call overwrites text_.
        if (e.headline) log.setBigDisplay(line, e.colour);
        else log.addSmallLog(line, e.colour);
    });
}

}  // namespace kelvo::play
