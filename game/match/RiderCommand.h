#pragma once
// What the humans ask of one step, built by the window from its own key bindings (or by a test
// or benchmark directly). The step only reads it.
#include <cstdint>
#include <span>

namespace kelvo::match {

// One human's command for a step.
struct RiderCommand {
    // A turn asked for and not yet made. The window keeps a turn asked until the step makes it
    // (a `Turn` event) or the key goes up; left is made first when both are asked.
    bool turnLeft = false;
    bool turnRight = false;
    // Held keys.
    bool accelerate = false;
    bool brake = false;
    bool nitro = false;
    // While spectating: watch the next rider (the right key, not used up by the step).
    bool spectateNext = false;
    // The right or nitro key went up since the step last read the command: their repeat count
    // starts again.
    bool repeatReleased = false;
};

// Everything one step reads from the window: one command per human (riders 1..humans), and
// Esc, which asks for the pause, or for the exit once the game is over.
struct MatchCommand {
    std::span<const RiderCommand> riders;
    bool escape = false;
};

// What the step asks of the frame loop.
enum class InputRequest { None, Pause, Exit };

}  // namespace kelvo::match
