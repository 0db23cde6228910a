/*
 * Turns each human's key presses into the rider commands that the match step reads. keyDown and
 * keyUp set and clear flags by matching the key against each binding. read, given a step's events,
 * clears the turns that step made and the release marks. Bindings and commands share an index and
 * are set together by bind.
 */
#include "game/play/CommandBuilder.h"

namespace kelvo::play {

void CommandBuilder::bind(std::vector<KeyBindings> humans) {
    bindings_ = std::move(humans);
    // There is one command per binding, with every flag at its default. Calling bind again resets
    // every command.
    riders_.assign(bindings_.size(), match::RiderCommand{});
}

void CommandBuilder::keyDown(int32_t keyCode) {
    for (std::size_t k = 0; k < bindings_.size(); ++k) {
        const KeyBindings& b = bindings_[k];
        match::RiderCommand& c = riders_[k];
        if (keyCode == b.left) c.turnLeft = true;
        // The right key also sets spectateNext, and keyUp and a right turn clear both flags
        // together.
        if (keyCode == b.right) c.turnRight = c.spectateNext = true;
        if (keyCode == b.up) c.accelerate = true;
        if (keyCode == b.down) c.brake = true;
        if (keyCode == b.nitro) c.nitro = true;
    }
    if (keyCode == kEscape) escape_ = true;
}

// A turn pressed and released before the step reads it is not made.
void CommandBuilder::keyUp(int32_t keyCode) {
    for (std::size_t k = 0; k < bindings_.size(); ++k) {
        const KeyBindings& b = bindings_[k];
        match::RiderCommand& c = riders_[k];
        if (keyCode == b.left) c.turnLeft = false;
        if (keyCode == b.right) {
            c.turnRight = c.spectateNext = false;
            c.repeatReleased = true;
        }
        if (keyCode == b.up) c.accelerate = false;
        if (keyCode == b.down) c.brake = false;
        if (keyCode == b.nitro) {
            c.nitro = false;
            c.repeatReleased = true;
        }
    }
    if (keyCode == kEscape) escape_ = false;
}

void CommandBuilder::read(std::span<const match::MatchEvent> events) {
    match::forEachEvent<match::event::Turn>(events, [this](const match::event::Turn& e) {
        // Turn events number riders from 1, and numbers outside the bound humans are ignored.
        if (e.rider < 1 || static_cast<std::size_t>(e.rider) > riders_.size()) return;
        match::RiderCommand& c = riders_[static_cast<std::size_t>(e.rider - 1)];
        if (e.side == match::TurnSide::Left) c.turnLeft = false;
        else c.turnRight = c.spectateNext = false;
    });
    // repeatReleased stays set only until the next read, so each step sees just the releases made
    // since the previous step.
    for (match::RiderCommand& c : riders_) c.repeatReleased = false;
}

}  // namespace kelvo::play
