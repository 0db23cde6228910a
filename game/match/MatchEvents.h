#pragma once
// What one step of a match did, in the order it did it: the step's only output besides the
// riders' records and the grid. The window turns the list into log lines, the headline,
// sounds and its own work (trails, cameras, explosions); a match without a window counts it.
// Each kind of event is a small struct of numbers (riders, teams, colours, the phrase drawn),
// so a warm step fills the list without allocating.
//
// A new kind of event: its struct below, its place in `MatchEvent`, the code that adds it,
// and the readers that care (a reader takes the kinds it wants and skips the rest); the
// window's work also needs its observer operation and its line in `MatchStep::publish`.
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace kelvo::match {

// The match's sound categories, in the order the window loads their banks.
enum class SoundCategory : int { PowerUps, Turns, LowerWalls, Explosions, Nitro, Respawn, Drone, Music };

enum class KillKind : uint8_t { ByRider, OwnWall, OffGrid };
enum class RoundOutcome : uint8_t { Won, Draw, FlagReset };
enum class TurnSide : uint8_t { Left, Right };

// The sentences of the log and the headline. Those marked "phrase" put a phrase drawn from the
// sentence lists between the names.
enum class Sentence : uint8_t {
    GameStarted,       // "Game Started"
    Play,              // "PLAY"
    Frag,              // phrase: killer (other), victim (rider)
    Suicide,           // phrase: rider
    Capture,           // phrase: rider
    Pass,              // phrase: old carrier (other), new carrier (rider)
    Exchange,          // phrase: old carrier (other), new carrier (rider)
    SuperSpeed,        // "<rider> activated SuperSpeed!"
    SuperSlow,
    MegaLoss,
    MegaGain,
    SuperSpeedHeadline,  // "SUPER SPEED!"
    SuperSlowHeadline,
    MegaLossHeadline,
    MegaGainHeadline,
    KilledHimself,     // "<rider> killed himself!"
    FraggedBy,         // "<rider> was fragged by <other>"
    KilledByTeamMate,  // "<rider> was killed by his own Team Mate <other>"
    ResetTheGame,      // "<rider> reset the game"
    HasTheFlag,        // "<rider> has the flag"
    CapturedTheFlag,   // "<rider> captured the flag"
    OwnMutantSelf,     // "<rider> killed his own mutant self."
    KilledTheMutant,   // "<rider> killed the mutant!"
    BottomFeeding,     // "<rider> got a frag through bottom feeding."
    HasMutated,        // "<rider> has mutated!"
    WinsGame,          // "<rider> wins the game!"
    WinsMatch,         // "<rider> wins the match!"
    TeamWinsGame,      // "Team <team> wins the game!"
    TeamWinsMatch,     // "Team <team> wins the match!"
    GameReset,         // "Game reset!"
    RoundDraw,         // "Round Draw.  Game reset."
};

namespace event {

// --- what happened ------------------------------------------------------------------------------
// The killer is the victim itself on its own wall or off the grid.
struct Kill {
    int32_t rider = 0, killer = 0;
    KillKind how = KillKind::ByRider;
};
// From its block or from the carrier the rider killed.
struct FlagTaken {
    int32_t rider = 0;
};
// The carrier died.
struct FlagDropped {
    int32_t rider = 0;
};
// The rider brought the flag home for its team.
struct FlagCaptured {
    int32_t rider = 0, team = 0, points = 0;
};
// The rider entered a block of this cell kind.
struct PowerUpTaken {
    int32_t rider = 0, cell = 0;
};
// Won by the rider or the team, a draw, or the flag put back.
struct RoundEnd {
    RoundOutcome outcome = RoundOutcome::Won;
    int32_t rider = 0, team = 0;
};
// The rider or the team won the game.
struct GameEnd {
    int32_t rider = 0, team = 0;
};
// A line of the log or the headline: the sentence with its names (rider, other, team) and,
// for the sentences with one, the phrase drawn (1-based in its list).
struct Announcement {
    Sentence sentence = Sentence::GameStarted;
    bool headline = false;  // the big text rather than a log line
    int32_t colour = 0;     // 0x00BBGGRR
    int32_t rider = 0, other = 0, team = 0;
    int32_t phrase = 0;
};
// A sound of the category, its number drawn by the step.
struct Sound {
    SoundCategory category = SoundCategory::PowerUps;
    int32_t number = 0;
    bool loop = false;
};
// A human's asked turn was made.
struct Turn {
    int32_t rider = 0;
    TurnSide side = TurnSide::Left;
};

// --- the window's work, in the order the step asks for it (see MatchObserver) -----------------------
// Each is marked `windowWork`: the observer dispatch must take every one of them (it does not
// compile otherwise), while it passes every other kind by.
struct WallCorner {
    static constexpr bool windowWork = true;
    int32_t rider = 0, x = 0, z = 0;
};
struct DeleteWall {
    static constexpr bool windowWork = true;
    int32_t rider = 0;
};
struct InitialPoint {
    static constexpr bool windowWork = true;
    int32_t rider = 0, x = 0, z = 0;
};
struct LowerWallHeight {
    static constexpr bool windowWork = true;
    int32_t rider = 0;
    float amount = 0;
};
struct ResetWallHeight {
    static constexpr bool windowWork = true;
    int32_t rider = 0;
};
struct Explosion {
    static constexpr bool windowWork = true;
    int32_t rider = 0, explosionNumber = 0, x = 0, z = 0;
};
struct DeathView {
    static constexpr bool windowWork = true;
    int32_t rider = 0, x = 0, z = 0;
    float scaleGoal = 0;
};
struct ClearDeathViews {
    static constexpr bool windowWork = true;
};
struct RestartCamera {
    static constexpr bool windowWork = true;
    int32_t rider = 0;
    float azimuthStart = 0, azimuthGoal = 0, elevationStart = 0;
};
struct GridRebuilt {
    static constexpr bool windowWork = true;
};
struct FlagPlaced {
    static constexpr bool windowWork = true;
};

}  // namespace event

using MatchEvent =
    std::variant<event::Kill, event::FlagTaken, event::FlagDropped, event::FlagCaptured, event::PowerUpTaken,
                 event::RoundEnd, event::GameEnd, event::Announcement, event::Sound, event::Turn,
                 event::WallCorner, event::DeleteWall, event::InitialPoint, event::LowerWallHeight,
                 event::ResetWallHeight, event::Explosion, event::DeathView, event::ClearDeathViews,
                 event::RestartCamera, event::GridRebuilt, event::FlagPlaced>;

template <class E>
concept WindowWork = E::windowWork;

// The lambdas of a visit in one callable: std::visit(Overloaded{[](const event::Kill&) {...}, ...}, e).
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Written out for compilers without the aggregate deduction of C++20 (clang 14).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Calls `f` with every event of kind `E` in the list, in order: for readers that take one kind.
template <class E, class F>
void forEachEvent(std::span<const MatchEvent> events, F&& f) {
    for (const MatchEvent& e : events)
        if (const E* payload = std::get_if<E>(&e)) f(*payload);
}

// The list one step fills; kept for the match, so its room is made once.
class MatchEvents {
public:
    MatchEvents() { list_.reserve(256); }
    // Room for a step of `riders` riders: a rebuilt arena restarts every one.
    void reserveFor(int32_t riders) { list_.reserve(static_cast<std::size_t>(12 * riders + 256)); }
    void clear() { list_.clear(); }
    void add(const MatchEvent& e) { list_.push_back(e); }
    void line(Sentence s, int32_t colour, int32_t rider = 0, int32_t other = 0, int32_t phrase = 0) {
        add(event::Announcement{.sentence = s, .colour = colour, .rider = rider, .other = other, .phrase = phrase});
    }
    void headline(Sentence s, int32_t colour, int32_t rider = 0, int32_t other = 0) {
        add(event::Announcement{.sentence = s, .headline = true, .colour = colour, .rider = rider, .other = other});
    }
    void teamLine(Sentence s, int32_t colour, int32_t team) {
        add(event::Announcement{.sentence = s, .colour = colour, .team = team});
    }
    std::span<const MatchEvent> list() const { return list_; }
    std::size_t size() const { return list_.size(); }

private:
    std::vector<MatchEvent> list_;
};

}  // namespace kelvo::match
