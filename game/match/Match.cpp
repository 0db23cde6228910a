/*
 * Loads one match by running the game's loading steps in a fixed order, each preceded by its label
 * on the hooks. Steps that belong to the window go to `hooks.run`; the match's own steps report
 * their result through `hooks.report`, and the load returns false at the first one that fails. The
 * `MatchStep` is built midway, after the score-board camera step, so the later steps (sound
 * counts, each rider's cycle) act on it. A match either owns its riders and sentences or borrows
 * both. The overload without hooks loads through `NoWindow`, whose every hook is the base class's
 * do-nothing default.
 */
#include "game/match/Match.h"

#include "game/match/GameTypeCodes.h"
#include "game/match/PlayersCls.h"
#include "game/match/Stringanizer.h"

namespace kelvo::match {

namespace {

// Pi to fourteen decimals; each rider's first eye angle is twice this.
constexpr double kPi = 3.14159265358979;

// A load with nothing to show, its sounds as given.
class NoWindow final : public LoadHooks {};

}  // namespace

// `sentences_` points into `ownSentences_`, so `ownSentences_` must be initialised first; the
// header declares it before `sentences_`, which gives that order.
Match::Match(MatchObserver* observer)
    : players_(std::make_shared<PlayersCls>()),
      ownSentences_(std::make_unique<Stringanizer>()),
      sentences_(ownSentences_.get()),
      observer_(observer) {}

// The aliasing constructor with an empty owner gives a pointer with no control block, so
// `sharedPlayers` keeps nothing alive. `ownSentences_` stays null, which makes `load` skip the
// sentence files.
Match::Match(PlayersCls& players, const Stringanizer& sentences, MatchObserver* observer)
    // Borrowed: the shared pointer owns nothing.
    : players_(std::shared_ptr<PlayersCls>(), &players), sentences_(&sentences), observer_(observer) {}

Match::~Match() = default;

Riders& Match::riders() { return players_->riders(); }
const Riders& Match::riders() const { return players_->riders(); }

bool Match::load(const Settings& settings, const Roster& roster) {
    // `NoWindow` overrides nothing, so labels and window steps do nothing and neither sound counts
    // nor cycle faces are offered.
    NoWindow none;
    return load(settings, roster, none);
}

bool Match::load(const Settings& settings, const Roster& roster, LoadHooks& hooks) {
    // The copy is taken first because `settings_` is what the step is built from, and the loaded
    // sound counts are written back into it later.
    settings_ = settings;
    Riders& riders = players_->riders();
    auto window = [&](const char* text, WindowStep step) {
        hooks.label(text);
        hooks.run(step);
    };
    // A match step's result; the load stops at the first that fails.
    auto check = [&](bool ok, const char* failure) {
        hooks.report(ok, failure);
        return ok;
    };

    window("Setting Display Options", WindowStep::DisplayOptions);
    // Grid options has a label but no window step.
    hooks.label("Setting Grid Options");

    hooks.label("Acquiring Player Number");
    // With profiles, the count is the roster list's size; without them, it is whatever the riders
    // were set up with by hand.
    numPlayers_ = roster.players ? roster.players->count() : riders.PNumPlayers();

    hooks.label("Initializing Players");
    if (roster.players) {
        // An empty list to bind the reference to when the roster gives profiles but no cycles.
        static const Riders::CycleList kNoCycles;
        const bool ok = players_->InitializePlayers(numPlayers_, *roster.players,
                                                    roster.cycles ? *roster.cycles : kNoCycles);
        // `check` calls `report` on success as well, so the hooks hear every match step's result,
        // not only failures.
        if (!check(ok, "Initializing Player Class.")) return false;
    }

    window("Flagging rendering engine that players have been initialized", WindowStep::PlayersReady);

    hooks.label("Instantiating eye position");
    // Rider indexes are 1-based and run 1..numPlayers_.
    for (int32_t i = 1; i <= numPlayers_; ++i)
        riders.setEyePos(i, static_cast<float>(2 * kPi), 1.5706964f, settings_.eyeDistance);

    hooks.label("Calculating Human - AI Number");
    // Counted after initialization, since `InitializePlayers` may have replaced the riders.
    numHumans_ = riders.PNumHumans();

    window("Creating Boolean Key Hooks", WindowStep::KeyHooks);
    window("Initializing Boolean Key Hooks", WindowStep::KeyHooksReleased);
    window("Creating Universal 3D Behaviors", WindowStep::Behaviours);
    window("Loading meshes", WindowStep::PlayerMeshes);
    window("Loading Environment Meshes", WindowStep::EnvironmentMeshes);
    window("Initializing Sorting Engine", WindowStep::SortingEngine);
    window("Creating Gamegrid Data", WindowStep::GridMesh);
    window("Initializing Default Camera Eye for Score Board", WindowStep::ScoreBoardCamera);
    // The observer may be null; the step then uses an observer of its own that does nothing.
    step_ = std::make_unique<MatchStep>(*players_, *sentences_, settings_, observer_);

    hooks.label("Creating Collision Matrix");
    // Besides the matrix, this sizes the step's face table and event list for the rider count.
    if (!check(step_->createCollisionMatrix(), "Creating Collision Matrix.")) return false;

    hooks.label("Randomizing Player Initial Coordinates");
    // The start cells use draws from the shared random source, so this point in the load fixes
    // part of the sequence.
    if (!check(step_->randomizeStartPositions(), "Randomizing Player Initial Coordinates")) return false;

    window("Creating Memory Buffers for Display", WindowStep::DisplayBuffers);
    window("Recalculating Standard Scale", WindowStep::StandardScale);
    window("Setting maximum Sprite3D size", WindowStep::SpriteSize);
    window("Creating 3D Perspective Projection Matrix", WindowStep::Projection);
    window("Creating Light Sources", WindowStep::Lights);
    window("Creating Player Hud", WindowStep::Huds);
    window("Loading Nitro", WindowStep::Nitro);
    window("Loading Animations", WindowStep::Animations);
    window("Creating Gamegrid PowerUps", WindowStep::PowerUps);

    hooks.label("Initializing Orbrin. Tonek2");
    // Only a window that loads sound banks returns counts; otherwise `settings_.sounds` keeps the
    // value the caller passed in.
    if (std::optional<SoundCounts> counts = hooks.loadSounds()) {
        settings_.sounds = counts;
        step_->setSoundCounts(*counts);
    }

    // In capture the flag the pointers have one more entry: the flag's.
    if (settings_.gameType == game_type::CaptureTheFlag) window("Creating Flag", WindowStep::Flag);
    window("Initializing Vector Pointers", WindowStep::VectorPointers);

    window("Initializing Cycle and Cycle Wall", WindowStep::Trails);
    // Each rider gets the face count of its loaded mesh, or the settings' default when the hooks
    // give none.
    for (int32_t i = 1; i <= numPlayers_; ++i)
        step_->prepareRider(i, hooks.cycleFaces(i).value_or(settings_.cycleFaces));

    window("Initializing Eye Shifter", WindowStep::ChaseCameras);
    window("Initializing wallShifter", WindowStep::WallShifter);
    window("Initializing MiniMap", WindowStep::MiniMaps);
    window("Initializing Position Collector", WindowStep::PositionCollector);
    window("Initializing Viewpoint Collector", WindowStep::ViewpointCollector);
    window("Initializing Scale Collector", WindowStep::ScaleCollector);
    window("Performing Win32 Visual Changes", WindowStep::Pictures);
    window("Creating Announcement System", WindowStep::Announcements);

    hooks.label("Creating Stringanizer");
    // Only an owned set of sentences is filled from the files; borrowed sentences are const and
    // are used as given.
    if (settings_.sentenceFiles && ownSentences_) {
        Stringanizer& s = *ownSentences_;
        s.setCaptureString("\\cptMsgs.txt");
        s.setExchangeStrings("\\extMsgs.txt");
        s.setFragStrings("\\frgMsgs.txt");
        s.setPassStrings("\\pssMsgs.txt");
        s.setSuicideString("\\suiMsgs.txt");
    }
    // Reached only when every reported step succeeded.
    return true;
}

}  // namespace kelvo::match
