#pragma once
// The game window's keys turned into the humans' commands for the match step. The window
// hands every key down and up here; the step reads the command and says, through its events,
// which turns it made.
#include <cstdint>
#include <span>
#include <vector>

#include "game/match/MatchEvents.h"
#include "game/match/RiderCommand.h"

namespace kelvo::play {

// One human's keys, as virtual key codes.
struct KeyBindings {
    int32_t left = 0, right = 0, up = 0, down = 0, nitro = 0;
};

class CommandBuilder {
public:
    static constexpr int32_t kEscape = 27;

    // One entry per human, rider 1 first; every key starts up (Esc keeps its state).
    void bind(std::vector<KeyBindings> humans);
    // A key that several humans (or several of one human's keys) share acts for each of them.
    // A held key repeats as further key downs, each asking for one more turn.
    void keyDown(int32_t keyCode);
    void keyUp(int32_t keyCode);
    // Esc counts as up (the pause menu has closed).
    void releaseEscape() { escape_ = false; }

    // The command as the keys stand now.
    match::MatchCommand command() const { return {riders_, escape_}; }
    // The step has read the command and done what its events say: the turns it made are used
    // up, and the releases have been counted.
    void read(std::span<const match::MatchEvent> events);

    const std::vector<match::RiderCommand>& riders() const { return riders_; }

private:
    std::vector<KeyBindings> bindings_;
    std::vector<match::RiderCommand> riders_;
    bool escape_ = false;
};

}  // namespace kelvo::play
