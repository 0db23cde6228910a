/*
 * Runs the game window's side of a match load as match::LoadHooks. Match::load calls label, run,
 * report, loadSounds and cycleFaces, and each call is forwarded to the part that owns the work:
 * the arena view, the viewport painter, the command builder, the sounds or the loading window
 * Form2. The one state kept between steps is viewportsMade_. The DisplayBuffers step sets it and
 * the Projection step checks it again, so DisplayBuffers has to run first.
 */
#include "game/play/WindowLoad.h"

#include <QtGlobal>

#include "game/match/GameTypeCodes.h"
#include "game/match/PlayersCls.h"
#include "game/play/ArenaView.h"
#include "game/play/CommandBuilder.h"
#include "game/play/Form2.h"
#include "game/play/MatchSounds.h"
#include "game/play/ViewportPainter.h"
#include "platform/Error.h"
#include "records/GameRelatedMod.h"
#include "records/Settings.h"

namespace kelvo::play {

namespace mod = records::GameRelatedMod;

// The loading window is made and set up in the constructor, so label and messages can be used
// before any step runs.
WindowLoad::WindowLoad(Parts parts, QWidget* owner, int32_t width, int32_t height, bool safeMode)
    : parts_(std::move(parts)), window_(std::make_unique<Form2>()) {
    window_->setScreenMetrics(width, height);
    window_->setSafeMode(safeMode);
    window_->setOwner(owner);
}

WindowLoad::~WindowLoad() = default;

void WindowLoad::unload() { window_->unload(); }

const std::vector<std::string>& WindowLoad::messages() const { return window_->messages(); }

void WindowLoad::label(const std::string& text) { window_->setLabel(text); }

void WindowLoad::report(bool ok, const std::string& failure) { mod::checkLoadStep(ok, failure); }

std::optional<int32_t> WindowLoad::cycleFaces(int32_t rider) { return parts_.arena.cycleFaces(rider); }

// The drone and music folders are passed only when their sound settings are on. The counts
// returned are whatever the sounds report after loading.
std::optional<match::SoundCounts> WindowLoad::loadSounds() {
    const records::SoundSettings& sound = *parts_.datum.soundInfo;
    parts_.sounds.InitializeSMix("\\Sounds\\powerUps\\", "\\Sounds\\turns\\", "\\Sounds\\LowerWall\\",
                                 "\\Sounds\\explosions\\", "\\Sounds\\nitros\\", "\\Sounds\\respawn\\",
                                 sound.gameBackgroundNoise() ? "\\Sounds\\Drones\\" : "",
                                 sound.gameMusic() ? "\\music\\" : "");
    return parts_.sounds.counts();
}

void WindowLoad::logLoadedMatch() const {
    const int32_t type = parts_.datum.gameInfo->gType();
    std::string typeName = "game type " + std::to_string(type);
    // The number-based name stays as the fallback when getGameTypeName throws Error.
    try {
        typeName = records::GameTypes::getGameTypeName(type);
    } catch (const Error&) {
        // a type without a name is logged by its number
    }
    const ArenaView::Settings& arena = parts_.arena.settings();
    const int32_t riders = parts_.match.numPlayers(), humans = parts_.match.numHumans();
    // Every rider who is not human is counted as a bot. For example, 4 riders with 1 human logs 3
    // bots.
    qInfo("Kelvo: match loaded: %s, %d humans, %d bots, %d x %d grid", typeName.c_str(), int(humans),
          int(riders - humans), int(arena.gridWidth), int(arena.gridHeight));
}

void WindowLoad::run(match::WindowStep step) {
    using S = match::WindowStep;
    ArenaView& arena = parts_.arena;
    ViewportPainter& painter = parts_.painter;
    const MenuDatum& datum = parts_.datum;
    const int32_t riders = parts_.match.numPlayers(), humans = parts_.match.numHumans();
    switch (step) {
        case S::PlayersReady: parts_.playersReady(); break;
        case S::KeyHooks: {
            logLoadedMatch();
            std::vector<KeyBindings> bindings;
            // Humans are numbered from 1 in the player list, so bindings[0] holds human 1's keys.
            for (int32_t i = 1; i <= humans; ++i) {
                const auto& p = *datum.players->item(i);
                bindings.push_back({p.leftKey(), p.rightKey(), p.upKey(), p.downKey(), p.nitroKey()});
            }
            parts_.commands.bind(std::move(bindings));
            break;
        }
        case S::KeyHooksReleased: parts_.commands.releaseEscape(); break;
        case S::Behaviours: arena.createBehaviours(); break;
        case S::PlayerMeshes:
            mod::checkLoadStep(arena.loadCycleMeshes(*datum.players, *datum.cycleInfo), "Loading Player Meshes.");
            break;
        case S::EnvironmentMeshes: arena.loadEnvironment(datum.gameInfo->gridEnvironment()); break;
        case S::GridMesh: mod::checkLoadStep(arena.createGrid(), "Creating Grid Data."); break;
        case S::ScoreBoardCamera: arena.loadScoreBoardLogo(); break;
        case S::DisplayBuffers:
            // The result is kept because the Projection step reports it a second time. If this
            // step has not run, that check sees false.
            viewportsMade_ = parts_.createViewports();
            mod::checkLoadStep(viewportsMade_, "Formating Picturebox Sizes.");
            break;
        case S::SpriteSize: arena.setUpSprites(painter.picBuffer()); break;
        case S::Projection: mod::checkLoadStep(viewportsMade_, "Creating Projection Matrix."); break;
        case S::Lights: arena.createLights(); break;
        case S::Huds: painter.createHuds(humans); break;
        case S::Nitro: painter.loadNitroStep(); break;
        case S::Animations:
            // The animation count from loadAnimations is narrowed to int16 and becomes the riders'
            // random explosion maximum.
            parts_.match.riders().SetRndExpNumMax(static_cast<int16_t>(arena.loadAnimations()));
            break;
        case S::PowerUps: arena.createGridPowerUps(); break;
        case S::Flag: arena.createFlag(); break;
        // In capture the flag the pointers have one more entry: the flag's.
        case S::VectorPointers:
            // For example, 4 riders in capture the flag get 5 pointer entries.
            painter.initializeVectorPointers(riders + (arena.look().gameType == match::game_type::CaptureTheFlag ? 1 : 0));
            break;
        case S::Trails: arena.createTrails(); break;
        case S::ChaseCameras: arena.createChaseCameras(); break;
        case S::MiniMaps: {
            const ArenaView::Settings& grid = arena.settings();
            painter.createMiniMaps(humans, arena.walls(), arena.behaviour(), float(grid.gridWidth),
                                   float(grid.gridHeight), float(grid.increment));
            break;
        }
        case S::PositionCollector:
        case S::ViewpointCollector:
        // Each of the three collector steps does the same thing and clears the arena's death
        // views.
        case S::ScaleCollector: arena.clearDeathViews(); break;
        case S::Pictures: painter.setUpViewportPictures(); break;
        case S::Announcements: painter.createAnnouncements(); break;
        case S::DisplayOptions:
        case S::SortingEngine:
        case S::StandardScale:  // the step's scale is its settings' (viewport 0's height / 6)
        case S::WallShifter: break;
    }
}

}  // namespace kelvo::play
