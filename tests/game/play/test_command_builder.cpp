// Key sequences between steps and the commands the step reads from them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/play/CommandBuilder.h"

using namespace kelvo;
using play::CommandBuilder;

namespace {

constexpr int32_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kNitro = 17, kOther = 65;

// A command as letters: L, R turns asked; S spectate next; A, B, N held; x a release to count;
// E Esc.
std::string letters(const match::MatchCommand& c) {
    std::string s;
    const match::RiderCommand& r = c.riders[0];
    if (r.turnLeft) s += 'L';
    if (r.turnRight) s += 'R';
    if (r.spectateNext) s += 'S';
    if (r.accelerate) s += 'A';
    if (r.brake) s += 'B';
    if (r.nitro) s += 'N';
    if (r.repeatReleased) s += 'x';
    if (c.escape) s += 'E';
    return s.empty() ? "-" : s;
}

int32_t code(char key) {
    switch (key) {
        case 'L': return kLeft;
        case 'R': return kRight;
        case 'A': return kUp;
        case 'B': return kDown;
        case 'N': return kNitro;
        case 'E': return CommandBuilder::kEscape;
        default: return kOther;
    }
}

// Plays a script: "vL" key down, "^L" key up, "|" a step with the rider riding (it makes the
// turn asked, left first, as the step does), "." a step in which the rider does not ride, "p"
// the pause menu closing. Answers the command each step read.
std::vector<std::string> playScript(const std::string& script) {
    CommandBuilder b;
    b.bind({{kLeft, kRight, kUp, kDown, kNitro}});
    std::vector<std::string> seen;
    std::istringstream in(script);
    std::string token;
    while (in >> token) {
        if (token[0] == 'v') b.keyDown(code(token[1]));
        else if (token[0] == '^') b.keyUp(code(token[1]));
        else if (token == "p") b.releaseEscape();
        else {
            const match::MatchCommand c = b.command();
            seen.push_back(letters(c));
            std::vector<match::MatchEvent> events;
            const match::RiderCommand& r = c.riders[0];
            if (token == "|" && !c.escape && (r.turnLeft || r.turnRight))
                events.push_back(match::event::Turn{
                    .rider = 1, .side = r.turnLeft ? match::TurnSide::Left : match::TurnSide::Right});
            b.read(events);
        }
    }
    return seen;
}

}  // namespace

TEST(CommandBuilder, KeySequencesGiveTheCommandsTheStepReads) {
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> commands;
    } const cases[] = {
        {"a held turn key turns once", "vL | | |", {"L", "-", "-"}},
        {"the key's repeats ask again", "vL | vL | |", {"L", "L", "-"}},
        {"two presses before a step make one turn", "vL vL | |", {"L", "-"}},
        {"a turn pressed and released before a step is not made", "vL ^L | |", {"-", "-"}},
        {"released after its step, the turn was made", "vL | ^L |", {"L", "-"}},
        {"left and right together: left, then right", "vL vR | | |", {"LRS", "RS", "-"}},
        {"a turn waits while the rider does not ride", "vR . . |  |", {"RS", "RS", "RS", "-"}},
        {"a turn asked while out goes with its key", "vR . ^R |", {"RS", "x"}},
        {"accelerate, brake and nitro are held", "vA vN | vB ^A | ^B |", {"AN", "BN", "N"}},
        {"releasing right or nitro is counted once", "vN . ^N . . vR . ^R .", {"N", "x", "-", "RS", "x"}},
        {"Esc is held until it goes up", "vE | ^E |", {"E", "-"}},
        {"the pause menu closing lets Esc go", "vE | p |", {"E", "-"}},
        {"a turn asked under Esc is kept", "vE vL | ^E |", {"LE", "L"}},
        {"other keys do nothing", "vx | ^x |", {"-", "-"}},
    };
    for (const Case& c : cases) EXPECT_EQ(playScript(c.script), c.commands) << c.what;
}

TEST(CommandBuilder, AKeySharedByHumansOrFunctionsActsForEach) {
    CommandBuilder b;
    b.bind({{kLeft, kRight, kUp, kDown, kNitro}, {kOther, kRight, kRight, kDown, kNitro}});
    b.keyDown(kRight);
    const auto& r = b.riders();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].turnRight);
    EXPECT_FALSE(r[0].accelerate);
    EXPECT_TRUE(r[1].turnRight && r[1].accelerate) << "one key bound to two functions sets both";
    // The step made human 2's turn only: human 1's stays asked.
    const match::MatchEvent turn = match::event::Turn{.rider = 2, .side = match::TurnSide::Right};
    b.read(std::span(&turn, 1));
    EXPECT_TRUE(r[0].turnRight);
    EXPECT_FALSE(r[1].turnRight);
    EXPECT_TRUE(r[1].accelerate);
    // A turn event of a rider beyond the humans (a bot) is no human's.
    const match::MatchEvent bot = match::event::Turn{.rider = 3, .side = match::TurnSide::Right};
    b.read(std::span(&bot, 1));
    EXPECT_TRUE(r[0].turnRight);
}

TEST(CommandBuilder, BeforeTheRidersAreBoundOnlyEscCounts) {
    CommandBuilder b;
    b.keyDown(kLeft);
    b.keyDown(CommandBuilder::kEscape);
    EXPECT_TRUE(b.command().riders.empty());
    EXPECT_TRUE(b.command().escape);
    b.bind({{kLeft, kRight, kUp, kDown, kNitro}});
    EXPECT_FALSE(b.riders()[0].turnLeft) << "binding starts every key up";
    EXPECT_TRUE(b.command().escape);
}
