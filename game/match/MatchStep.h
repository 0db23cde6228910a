#pragma once
// One match's simulation, as the game window and the tests drive it: the start cells, the
// step in the frame loop's order (input, movement, wall corners, collisions, match rules,
// score and scale, the logo's first colour), the rules of rounds and games for the four game
// types, and the state machine of every rider.
//
// Input comes in as data: one command per human (RiderCommand.h), which the step only reads.
// What happened comes out as data: the step's list of events (kills, the flag, power-ups,
// round and game ends, the log's sentences), which the window turns into text. The window's
// work that the step decides (trail corners, explosions, death views, camera restarts,
// pickups, the flag) is in that list too, and reaches MatchObserver in the list's order once
// the step is done. What follows from the riders' state after every step (the trails' moving
// ends, the cameras' goals, the animations) is not: the window derives it. Sounds are events
// too: the step draws each sound's number from the counts in its settings, and the window
// plays it. Every random draw goes through the match's random source, at its point in the
// step, so a run without a window takes the same course as one with it from the same seed.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/match/GameRules.h"
#include "game/match/MatchEvents.h"
#include "game/match/RiderCommand.h"
#include "game/match/SoundCues.h"

namespace kelvo::match {

class PlayersCls;
class Stringanizer;

// A step that cannot go on (a respawning rider finds no free start cell): it leaves the step,
// and the window reports it as it reports a failed load step.
struct StepFailure : std::runtime_error {
    explicit StepFailure(const std::string& step) : std::runtime_error(step) {}
};

// The score-board logo's first colour, one channel strong, drawn on the match's first step
// (the window walks it from there).
struct LogoColour {
    int32_t r = 0, g = 0, b = 0;
};

// The game window's side of the step, fed from the step's events once a step (or the input
// step alone) is done, in their order. Riders are numbered from 1; positions are grid cells
// (the 3D world uses the negated coordinates). Every operation does nothing by default. What
// follows from the riders' state after every step (the trails' moving ends, the cameras'
// goals, the animations) is the window's to derive; the step does not ask for it.
class MatchObserver {
public:
    virtual ~MatchObserver() = default;

    // --- trails -----------------------------------------------------------------------------
    // A fixed corner of the rider's trail at cell (x, z): a human's turn or a bot's turn.
    virtual void wallCorner(int32_t rider, int32_t x, int32_t z) { (void)rider, (void)x, (void)z; }
    virtual void deleteWall(int32_t rider) { (void)rider; }
    // A new trail starts under the rider's new start cell (x, z).
    virtual void setInitialPoint(int32_t rider, int32_t x, int32_t z) { (void)rider, (void)x, (void)z; }
    virtual void lowerWallHeight(int32_t rider, float amount) { (void)rider, (void)amount; }
    virtual void resetWallHeight(int32_t rider) { (void)rider; }

    // --- deaths and cameras ----------------------------------------------------------------------
    // The explosion at the rider's cell (x, z), animation "exp" & explosionNumber, then the
    // death view's entries: position and scale goal (the window reads the rider's eye itself).
    virtual void explosion(int32_t rider, int32_t explosionNumber, int32_t x, int32_t z) {
        (void)rider, (void)explosionNumber, (void)x, (void)z;
    }
    virtual void collectDeathView(int32_t rider, int32_t x, int32_t z, float scaleGoal) {
        (void)rider, (void)x, (void)z, (void)scaleGoal;
    }
    // Every rider's death-view entries go (a rider's first respawning step).
    virtual void clearDeathViews() {}
    // The rider's two camera easers start again from the drawn angles: the azimuth toward the
    // rider's heading, the elevation toward the window's base elevation.
    virtual void restartCamera(int32_t rider, float azimuthStart, float azimuthGoal, float elevationStart) {
        (void)rider, (void)azimuthStart, (void)azimuthGoal, (void)elevationStart;
    }

    // --- arena --------------------------------------------------------------------------------
    // The grid was rebuilt: the pickups follow its new blocks; in capture the flag the flag too.
    virtual void resetGridPowerUps() {}
    virtual void resetFlag() {}
};

class MatchStep final : public RoundHost {
public:
    struct Settings {
        int32_t gameType = 0;                               // game_type code; 0 has no rules of its own
        int32_t width = 300;
        int32_t height = 100;
        int32_t increment = 10;
        int32_t gameLimit = 10;
        int32_t fallHeight = 10;                            // a respawning cycle's height
        double descentStep = 1.25;                          // per entering step
        float standardScale = 80.0f;                        // viewport 0's scale height / 6
        // The sounds the window has loaded; none: a match without sound, which makes none and
        // draws no sound numbers.
        std::optional<SoundCounts> sounds = std::nullopt;
    };

    // The observer may be null (nothing to show) and must outlive the step.
    // While it lives, the riders' sound cues go into its events.
    MatchStep(PlayersCls& players, const Stringanizer& sentences, Settings settings,
              MatchObserver* observer = nullptr);
    ~MatchStep();
    MatchStep(const MatchStep&) = delete;
    MatchStep& operator=(const MatchStep&) = delete;

    // --- loading, in the window's order (the riders must have been initialised) --------------------
    // The grid with its power-up blocks (and the flag's block in capture the flag).
    bool createCollisionMatrix();
    // A start cell and direction for every rider.
    bool randomizeStartPositions();
    // The rider's cycle has `faceCount` faces: its height, respawn face steps and view scale.
    void prepareRider(int32_t index, int32_t faceCount);
    // The window loads its sounds after the step is made: from here on the step's sounds are
    // drawn from these counts.
    void setSoundCounts(const SoundCounts& counts);
    // Before the first pass: "Game Started" in the log, "PLAY" in the centre; game not finished.
    void begin();

    // --- the frame loop ---------------------------------------------------------------------------
    // One simulation step with the humans' command. The answer says whether the loop should
    // pause or end.
    InputRequest step(const MatchCommand& command);
    // The input step alone (the loop also runs it when input arrives while a pause is asked).
    InputRequest processInput(const MatchCommand& command);
    // What every pass of the loop does, step or not: nitro off, the last direction recorded.
    void endOfPass();

    bool gameFinished() const { return gameFinished_; }
    // What the last step (or begin, or processInput alone) did, in order; the next one clears it.
    std::span<const MatchEvent> events() const { return events_.list(); }
    const LogoColour& logoColour() const { return logo_; }
    const Settings& settings() const { return settings_; }
    // The rules of the match's game type, which the passes of the step follow.
    const MatchRules& rules() const { return rules_; }
    // The bots that turned in the last step ({0} when none).
    const std::vector<int32_t>& turned() const { return turned_; }

    // --- rules ------------------------------------------------------------------------------------
    // One step of the round and game rules: the game type's own (MatchRules), then those every
    // type shares; true when the game limit has been reached.
    bool applyMatchRules();
    // Raises StepFailure when the rider finds no start cell.
    void RespawnInit(int32_t index);
    void setOutPlayersRespawning();
    float updateCycleScale(int32_t index);
    void extendWalls(const std::vector<int32_t>& turned);
    bool randomizeRespawnPosition(int32_t index);

    // --- what the game type's rules ask of the step (RoundHost) -------------------------------------
    Riders& riders() override;
    MatchEvents& eventList() override { return events_; }
    RuleLimits limits() const override;
    void endGame() override;
    void resetAll(int32_t state) override { resetAll(state, false); }
    void rebuildArena() override;

    // Direction after a turn (1 +z, 2 +x, 3 -z, 4 -x); error 1 unless exactly one of left, right.
    static uint8_t getNewDirection(uint8_t direction, bool left, bool right);
    // The azimuth behind a rider heading that way.
    static float directionToAngle(uint8_t direction);
    // Draws of a start cell before the side's first free cell is taken.
    static constexpr int kMaxStartCellDraws = 1000;

private:
    void resetAll(int32_t state, bool restartCameras);
    void restartCamera(int32_t index);
    void stepRider(int32_t index);
    void drawLogoColour();
    bool cellTaken(int32_t index, int32_t x, int32_t z) const;
    int32_t faceCount(int32_t index) const;
    InputRequest readInput(const MatchCommand& command);
    void wallCorner(int32_t rider, int32_t x, int32_t z);
    void deleteWall(int32_t rider);
    void publish();

    PlayersCls& players_;
    Riders& riders_;
    const MatchRules& rules_;
    const Stringanizer& sentences_;
    MatchEvents events_;
    Settings settings_;
    MatchObserver* observer_;
    MatchObserver none_;
    std::vector<int32_t> turned_;
    std::vector<int32_t> faces_;
    LogoColour logo_;
    bool gameFinished_ = false;
};

}  // namespace kelvo::match
