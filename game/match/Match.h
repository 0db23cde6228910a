#pragma once
// One match: its riders (PlayersCls), the log's sentences (Stringanizer), the step and its
// settings, and the one load that makes them. The load runs the game's loading steps in their
// order, each announced by its label; the steps that build what the window shows (meshes,
// viewports, HUD, ...) sit in that order too and are the window's, reached through LoadHooks.
// The game window and HeadlessMatch load through it alike.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/match/MatchStep.h"
#include "game/match/Riders.h"

namespace kelvo::match {

class PlayersCls;
class Stringanizer;

// The riders of a match: the menu's profiles and the cycles they ride. Without profiles the
// riders are taken as they are (tests and benchmarks set them up by hand).
struct Roster {
    const Riders::PlayerList* players = nullptr;
    const Riders::CycleList* cycles = nullptr;
};

// The window's steps of the load, in the load's order.
enum class WindowStep {
    DisplayOptions,
    PlayersReady,
    KeyHooks,
    KeyHooksReleased,
    Behaviours,
    PlayerMeshes,
    EnvironmentMeshes,
    SortingEngine,
    GridMesh,
    ScoreBoardCamera,
    DisplayBuffers,
    StandardScale,
    SpriteSize,
    Projection,
    Lights,
    Huds,
    Nitro,
    Animations,
    PowerUps,
    Flag,
    VectorPointers,
    Trails,
    ChaseCameras,
    WallShifter,
    MiniMaps,
    PositionCollector,
    ViewpointCollector,
    ScaleCollector,
    Pictures,
    Announcements,
};

// What the load asks of the window (a headless match answers with nothing to show).
class LoadHooks {
public:
    virtual ~LoadHooks() = default;
    // Every step's label, in order, before the step runs.
    virtual void label(const std::string& text) { (void)text; }
    // One of the window's steps.
    virtual void run(WindowStep step) { (void)step; }
    // The result of one of the match's own steps; `failure` names the step. The load stops
    // at a failed step.
    virtual void report(bool ok, const std::string& failure) { (void)ok, (void)failure; }
    // The window loads its sound banks at their step and gives how many each category holds;
    // nothing keeps the settings' counts.
    virtual std::optional<SoundCounts> loadSounds() { return std::nullopt; }
    // The faces of the rider's cycle mesh, once the window has loaded it; without meshes the
    // settings' count stands.
    virtual std::optional<int32_t> cycleFaces(int32_t rider) { (void)rider; return std::nullopt; }
};

class Match {
public:
    struct Settings : MatchStep::Settings {
        int32_t cycleFaces = 100;   // when the window has no meshes: a respawn of about 18 steps
        float eyeDistance = 40;     // every rider's first eye distance
        bool sentenceFiles = false;  // the log's sentences from the game's files (the window's)
    };

    // A match with riders of its own; the observer sees the window's work of every step and
    // must outlive the match.
    explicit Match(MatchObserver* observer = nullptr);
    // A match on riders and sentences set up elsewhere, which must outlive it.
    Match(PlayersCls& players, const Stringanizer& sentences, MatchObserver* observer = nullptr);
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // Loads the match in the game's order: the riders from the roster, the step, the grid and
    // start cells, the sound counts (the settings' or the window's banks'), every rider's
    // cycle, the sentences; the window's steps between. False at the first step that fails,
    // after reporting it.
    bool load(const Settings& settings, const Roster& roster, LoadHooks& hooks);
    // The same load with nothing to show.
    bool load(const Settings& settings, const Roster& roster = {});

    PlayersCls& players() { return *players_; }
    const PlayersCls& players() const { return *players_; }
    // The riders shared with whoever keeps them after the match (the menu's results).
    const std::shared_ptr<PlayersCls>& sharedPlayers() const { return players_; }
    Riders& riders();
    const Riders& riders() const;
    const Stringanizer& sentences() const { return *sentences_; }
    // The step, once the load has made it.
    MatchStep* step() { return step_.get(); }
    const MatchStep* step() const { return step_.get(); }
    // The settings the step was made with, the sound counts as loaded.
    const Settings& settings() const { return settings_; }
    // Whether the game limit has been reached (false before the load has made the step).
    bool finished() const { return step_ && step_->gameFinished(); }
    int32_t numPlayers() const { return numPlayers_; }
    int32_t numHumans() const { return numHumans_; }

private:
    std::shared_ptr<PlayersCls> players_;
    std::unique_ptr<Stringanizer> ownSentences_;
    const Stringanizer* sentences_;
    MatchObserver* observer_;
    Settings settings_;
    std::unique_ptr<MatchStep> step_;
    int32_t numPlayers_ = 0, numHumans_ = 0;
};

}  // namespace kelvo::match
