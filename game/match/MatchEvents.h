#pragma once
// What one step of a match did, in the order it did it: the step's only output besides the
// riders' records and the grid. The window turns the list into log lines, the headline and
// sounds; a match without a window counts it. Entries hold numbers only (riders, teams,
// colours, the phrase drawn), so a warm step fills the list without allocating.
#include <cstdint>
#include <span>
#include <vector>

namespace kelvo::match {

enum class EventKind : uint8_t {
    Kill,          // rider: the victim; other: the killer (the victim on its own wall or off the grid)
    FlagTaken,     // rider took the flag (from its block or from the carrier it killed)
    FlagDropped,   // rider carried the flag and died
    FlagCaptured,  // rider brought the flag home for `value` points; team: the rider's
    PowerUpTaken,  // rider entered a block; value: the cell kind entered
    RoundEnd,      // outcome: Won (rider or team), Draw or FlagReset
    GameEnd,       // rider or team won the game
    Announcement,  // a line of the log or the headline
    // The window's work, in the order the step asks for it (see MatchObserver).
    WallCorner,       // rider, x, z
    FloatingSegment,  // rider
    DeleteWall,       // rider
    InitialPoint,     // rider, x, z
    LowerWallHeight,  // rider, a: the amount
    ResetWallHeight,  // rider
    Explosion,        // rider, value: explosion number, x, z
    DeathView,        // rider, x, z, a: eye theta, b: eye phi, c: eye distance, d: scale goal
    ClearDeathViews,
    RestartCamera,    // rider, a: azimuth start, b: its goal, c: elevation start, d: its goal
    EyeGoals,         // rider
    GridRebuilt,
    FlagPlaced,
    Animations,
    ExplosionsDone,
    Sound,  // value: the sound category, x: the sound's number in it (drawn by the step), z: 1 to loop
    Turn,   // a human's asked turn was made; rider, value: kTurnLeft or kTurnRight
};

constexpr int32_t kTurnLeft = 1;
constexpr int32_t kTurnRight = 2;

// The match's sound categories, in the order the window loads their banks.
enum class SoundCategory : int { PowerUps, Turns, LowerWalls, Explosions, Nitro, Respawn, Drone, Music };

enum class KillKind : uint8_t { ByRider, OwnWall, OffGrid };
enum class RoundOutcome : uint8_t { Won, Draw, FlagReset };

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

struct MatchEvent {
    EventKind kind = EventKind::Announcement;
    int32_t rider = 0;
    int32_t other = 0;
    int32_t team = 0;
    int32_t value = 0;
    int32_t x = 0, z = 0;
    float a = 0, b = 0, c = 0, d = 0;
    // Kill
    KillKind kill = KillKind::ByRider;
    // RoundEnd
    RoundOutcome outcome = RoundOutcome::Won;
    // Announcement
    Sentence sentence = Sentence::GameStarted;
    bool headline = false;  // the big text rather than a log line
    int32_t colour = 0;     // 0x00BBGGRR
    int32_t phrase = 0;     // 1-based in its sentence list, for the sentences with a phrase
};

// The list one step fills; kept for the match, so its room is made once.
class MatchEvents {
public:
    MatchEvents() { list_.reserve(256); }
    // Room for a step of `riders` riders: a rebuilt arena restarts every one.
    void reserveFor(int32_t riders) { list_.reserve(static_cast<std::size_t>(12 * riders + 256)); }
    void clear() { list_.clear(); }
    void add(const MatchEvent& e) { list_.push_back(e); }
    void line(Sentence s, int32_t colour, int32_t rider = 0, int32_t other = 0, int32_t phrase = 0) {
        add(MatchEvent{.kind = EventKind::Announcement, .rider = rider, .other = other, .sentence = s,
                       .colour = colour, .phrase = phrase});
    }
    void headline(Sentence s, int32_t colour, int32_t rider = 0, int32_t other = 0) {
        add(MatchEvent{.kind = EventKind::Announcement, .rider = rider, .other = other, .sentence = s,
                       .headline = true, .colour = colour});
    }
    void teamLine(Sentence s, int32_t colour, int32_t team) {
        add(MatchEvent{.kind = EventKind::Announcement, .team = team, .sentence = s, .colour = colour});
    }
    std::span<const MatchEvent> list() const { return list_; }
    std::size_t size() const { return list_.size(); }

private:
    std::vector<MatchEvent> list_;
};

}  // namespace kelvo::match
