#include "game/play/Form1.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QtGlobal>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "engine3d/Math3D.h"
#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "engine3d/RiderCycle.h"
#include "engine3d/Scenery.h"
#include "engine3d/Walls.h"
#include "engine3d/shared/MathFaults.h"
#include "game/match/GameTypeCodes.h"
#include "game/match/Match.h"
#include "game/match/MatchRandom.h"
#include "game/match/PlayersCls.h"
#include "game/match/Stringanizer.h"
#include "game/play/Announcement.h"
#include "game/play/ArenaView.h"
#include "game/play/BlockAnchors.h"
#include "game/play/ChaseCamera.h"
#include "game/play/Form2.h"
#include "game/play/InGameMenu.h"
#include "game/play/MatchSetup.h"
#include "media/Animation.h"
#include "media/CImage.h"
#include "platform/Color.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/io/VirtualKeys.h"
#include "platform/window/Boundary.h"
#include "platform/window/Cursor.h"
#include "platform/window/FramePacer.h"
#include "platform/window/MessagePump.h"
#include "platform/window/PictureWidget.h"
#include "platform/window/VirtualScreen.h"
#include "platform/window/WinPriorityChanger.h"
#include "records/GameRelatedMod.h"
#include "records/Settings.h"

namespace kelvo::play {

using match::PlayerState::Dying;
using match::PlayerState::Entering;
using match::PlayerState::GameOver;
using match::PlayerState::MatchOver;
using match::PlayerState::Out;
using match::PlayerState::Respawning;
using match::PlayerState::Riding;
using match::PlayerState::Spectating;
namespace mod = records::GameRelatedMod;

namespace {

constexpr const char* kFont = "RuzodirEzizerur";

}  // namespace

// --- the handshake ---------------------------------------------------------------------------------

void Form1::setScreenMetrics(int32_t screenWidth, int32_t screenHeight) {
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
}

void Form1::receiveMenuDatum(const MenuDatum& d) {
    datum_.players = d.players;
    if (!d.players) raise(1, "Form1", "Kelvo game cannot load.  Player collection == NULL");
    datum_.gameInfo = d.gameInfo;
    if (!d.gameInfo) raise(1, "Form1", "Kelvo game cannot load.  Game information == NULL");
    datum_.displayInfo = d.displayInfo;
    if (!d.displayInfo) raise(1, "Form1", "Kelvo game cannot load.  Display Settings == NULL");
    datum_.soundInfo = d.soundInfo;
    if (!d.soundInfo) raise(1, "Form1", "Kelvo game cannot load.  Sound information == NULL");
    datum_.cycleInfo = d.cycleInfo;
    if (!d.cycleInfo) raise(1, "Form1", "Kelvo game cannot load.  Cycle collection == NULL");
    datum_.upgradeInfo = d.upgradeInfo;
    if (!d.upgradeInfo) raise(1, "Form1", "Kelvo game cannot load.  Upgrade collection == NULL");
    datum_.environmentInfo = d.environmentInfo;
    if (!d.environmentInfo) raise(1, "Form1", "Kelvo game cannot load.  Environment collection == NULL");
}

void Form1::checkRecords() const {
    const MenuDatum& d = datum_;
    if (!d.players) raise(1, "Form1", "Kelvo game cannot load.  Player collection == NULL");
    if (!d.gameInfo) raise(1, "Form1", "Kelvo game cannot load.  Game information == NULL");
    if (!d.displayInfo) raise(1, "Form1", "Kelvo game cannot load.  Display Settings == NULL");
    if (!d.soundInfo) raise(1, "Form1", "Kelvo game cannot load.  Sound information == NULL");
    if (!d.cycleInfo) raise(1, "Form1", "Kelvo game cannot load.  Cycle collection == NULL");
    if (!d.upgradeInfo) raise(1, "Form1", "Kelvo game cannot load.  Upgrade collection == NULL");
    if (!d.environmentInfo) raise(1, "Form1", "Kelvo game cannot load.  Environment collection == NULL");
}

void Form1::requestExitToSystem() {
    // A match reports back once: an exit after a return (or a second exit) only ends the loop.
    if (!exitEventRaised_ && !returnEventRaised_) {
        exitEventRaised_ = true;
        if (gameExitToSystemRequest) gameExitToSystemRequest();
    }
    exitRequested = true;
}

void Form1::closeRequest() {
    // The window manager's close is "Exit to system": the match ends cleanly and so does the
    // program. A pause menu that is up goes with it.
    closeRequested_ = true;
    requestExitToSystem();
    if (pauseForm_ && pauseForm_->isVisible()) pauseForm_->hide();
}

void Form1::requestReturnToMenu() {
    if (!exitEventRaised_ && !returnEventRaised_) {
        returnEventRaised_ = true;
        if (gameReturnToMenuRequest)
            gameReturnToMenuRequest(gameFinished, players_, datum_);
    }
    exitRequested = true;
}

void Form1::showModal() {
    window_ = std::make_unique<platform::PictureWidget>();
    window_->setObjectName("Form1");
    window_->setWindowTitle("Kelvo");
    window_->setPicture(&screen_);
    window_->onKeyDown = [this](int keyCode, int) { keyDown(keyCode); };
    window_->onKeyUp = [this](int keyCode, int) { keyUp(keyCode); };
    window_->onCloseRequest = [this] {
        closeRequest();
        return false;  // the teardown hides the window
    };
    try {
        // The load handler shows the window itself, once it is sized and drawn.
        platform::runModal(*window_, [this] { loadHandler(); });
    } catch (...) {
        // An error out of the load leaves the window; the caller hears of it.
        if (window_) window_->hide();
        if (loadingWindow_) loadingWindow_->unload();
        if (cursorHidden_) unloadHandler();
        throw;
    }
}

// --- load handler, loop and teardown ----------------------------------------------------------------

void Form1::loadHandler() {
    playersReady_ = false;
    platform::ShowCursor(false);
    cursorHidden_ = true;
    platform::WinPriorityChanger().setHighPriority();
    frameCounter = 0;
    match::reseedFromClock();
    if (screenWidth_ == 0 && screenHeight_ == 0) {
        const QSize size = platform::VirtualScreen::instance().size();
        screenWidth_ = size.width();
        screenHeight_ = size.height();
    }
    checkRecords();
    look_ = setUpMatch(*datum_.gameInfo, nullptr);  // the load defaults; the display settings follow
    screen_ = platform::Picture(std::max(screenWidth_, 1), std::max(screenHeight_, 1));
    screen_.setBackColor(0);
    screen_.cls();
    window_->move(0, 0);
    window_->resize(screen_.width(), screen_.height());
    platform::VirtualScreen::instance().place(*window_);
    window_->show();
    loadAndRunMatch();
}

void Form1::unloadHandler() {
    platform::ShowCursor(true);
    cursorHidden_ = false;
}

void Form1::loadAndRunMatch() {
    prepareLoad();
    loadSteps();
    frameLoop();
    teardown();
}

void Form1::setLabel(const std::string& text) {
    loadingMessages_.push_back(text);
    loadingWindow_->setLabel(text);
}

void Form1::prepareLoad() {
    arena_ = std::make_unique<ArenaView>();
    match_ = std::make_unique<match::Match>(arena_.get());
    players_ = match_->sharedPlayers();
    step_ = nullptr;
    createOverlayObjects();
    // Created now so that the step can hold them; they are set up at their own load steps.
    announcements_ = std::make_unique<Announcement>();
    playersReady_ = false;
    pauseForm_ = std::make_unique<frmPauseGame>();
    look_ = setUpMatch(*datum_.gameInfo, datum_.displayInfo.get());
    arena_->attach(*players_, look_,
                   {.gridWidth = datum_.gameInfo->gridWidth(),
                    .gridHeight = datum_.gameInfo->gridHeight(),
                    .increment = kIncrement,
                    .enhancedLights = datum_.displayInfo->enhancedLights()});
    loadingWindow_ = std::make_unique<Form2>();
    loadingWindow_->setScreenMetrics(screenWidth_, screenHeight_);
    loadingWindow_->setSafeMode(look_.safeMode);
    loadingWindow_->setOwner(window_.get());
}

void Form1::loadSteps() {
    const records::GameSettings& game = *datum_.gameInfo;
    // The grid colour and the game type are the match set-up's (prepareLoad).
    gridWidth_ = game.gridWidth();
    gridHeight_ = game.gridHeight();

    // The step's view scale is viewport 0's height / 6; the layout of the roster's humans gives
    // it before the viewports are made.
    int32_t humans = 0;
    for (int32_t i = 1; i <= datum_.players->count(); ++i)
        if (datum_.players->item(i)->human()) ++humans;
    const auto layout = viewportLayout(humans, static_cast<int16_t>(kelvo::nearest(screen_.scaleWidth())),
                                       static_cast<int16_t>(kelvo::nearest(screen_.scaleHeight())));
    const float viewportHeight = layout.empty() ? screen_.scaleHeight()
                                                : static_cast<float>(kelvo::nearest(layout.front().height));
    match::Match::Settings settings;
    settings.gameType = look_.gameType;
    settings.width = gridWidth_;
    settings.height = gridHeight_;
    settings.increment = kIncrement;
    settings.gameLimit = game.gameLimit();
    settings.fallHeight = 10;
    settings.descentStep = 1.25;
    settings.standardScale = viewportHeight / 6;
    settings.eyeDistance = arena_->settings().eyeDistance;
    settings.sentenceFiles = true;
    match_->load(settings, {datum_.players.get(), datum_.cycleInfo.get()}, *this);
    step_ = match_->step();

    loadingWindow_->unload();
    sounds_.PlayDrone();
    sounds_.PlayGameMusic();
}

std::optional<match::SoundCounts> Form1::loadSounds() {
    const records::SoundSettings& sound = *datum_.soundInfo;
    sounds_.InitializeSMix("\\Sounds\\powerUps\\", "\\Sounds\\turns\\", "\\Sounds\\LowerWall\\", "\\Sounds\\explosions\\",
                           "\\Sounds\\nitros\\", "\\Sounds\\respawn\\",
                           sound.gameBackgroundNoise() ? "\\Sounds\\Drones\\" : "",
                           sound.gameMusic() ? "\\music\\" : "");
    return sounds_.counts();
}

void Form1::logLoadedMatch() const {
    // One line in the program's log of the match as loaded, for whoever watches a run unattended.
    const int32_t type = datum_.gameInfo->gType();
    std::string typeName = "game type " + std::to_string(type);
    try {
        typeName = records::GameTypes::getGameTypeName(type);
    } catch (const Error&) {
        // a type without a name is logged by its number
    }
    qInfo("Kelvo: match loaded: %s, %d humans, %d bots, %d x %d grid", typeName.c_str(), int(numHumans_),
          int(numPlayers_ - numHumans_), int(gridWidth_), int(gridHeight_));
}

void Form1::label(const std::string& text) { setLabel(text); }

void Form1::report(bool ok, const std::string& failure) { mod::checkLoadStep(ok, failure); }

int32_t Form1::cycleFaces(int32_t rider, int32_t) { return arena_->cycleFaces(rider); }

void Form1::run(match::WindowStep step) {
    using S = match::WindowStep;
    switch (step) {
        case S::PlayersReady:
            numPlayers_ = match_->numPlayers();
            playersReady_ = true;
            break;
        case S::KeyHooks: {
            numHumans_ = match_->numHumans();
            logLoadedMatch();
            std::vector<KeyBindings> bindings;
            for (int32_t i = 1; i <= numHumans_; ++i) {
                const auto& p = *datum_.players->item(i);
                bindings.push_back({p.leftKey(), p.rightKey(), p.upKey(), p.downKey(), p.nitroKey()});
            }
            commands_.bind(std::move(bindings));
            break;
        }
        case S::KeyHooksReleased: commands_.releaseEscape(); break;
        case S::Behaviours: arena_->createBehaviours(); break;
        case S::PlayerMeshes:
            mod::checkLoadStep(arena_->loadCycleMeshes(*datum_.players, *datum_.cycleInfo), "Loading Player Meshes.");
            break;
        case S::EnvironmentMeshes: arena_->loadEnvironment(datum_.gameInfo->gridEnvironment()); break;
        case S::GridMesh: mod::checkLoadStep(arena_->createGrid(), "Creating Grid Data."); break;
        case S::ScoreBoardCamera: arena_->loadScoreBoardLogo(); break;
        case S::DisplayBuffers:
            viewportsMade_ = createViewports(numPlayers_) != 0;
            mod::checkLoadStep(viewportsMade_, "Formating Picturebox Sizes.");
            break;
        case S::SpriteSize: setUpMatchSprites(look_, picBuffer_); break;
        case S::Projection: mod::checkLoadStep(viewportsMade_, "Creating Projection Matrix."); break;
        case S::Lights: arena_->createLights(); break;
        case S::Huds: createHuds(); break;
        case S::Nitro: loadNitroStep(); break;
        case S::Animations:
            players_->riders().SetRndExpNumMax(static_cast<int16_t>(arena_->loadAnimations()));
            break;
        case S::PowerUps: arena_->createGridPowerUps(); break;
        case S::Flag: arena_->createFlag(); break;
        case S::VectorPointers: initializeVectorPointers(numPlayers_ + (isCaptureTheFlag() ? 1 : 0)); break;
        case S::Trails: arena_->createTrails(); break;
        case S::ChaseCameras: arena_->createChaseCameras(); break;
        case S::MiniMaps: createMiniMaps(); break;
        case S::PositionCollector:
        case S::ViewpointCollector:
        case S::ScaleCollector: arena_->clearDeathViews(); break;
        case S::Pictures: setUpViewportPictures(); break;
        case S::Announcements: createAnnouncements(); break;
        case S::DisplayOptions:
        case S::SortingEngine:
        case S::StandardScale:  // the step's scale is the settings' (viewport 0's height / 6)
        case S::WallShifter: break;
    }
}

void Form1::frameLoop() {
    platform::FramePacer pacer(33.0);
    exitRequested = false;
    gameFinished = false;
    // A close asked for during the load ends the match before its first pass.
    if (closeRequested_) exitRequested = true;
    pacer.start();
    step_->begin();
    showEvents();

    bool drewThisPass = false;
    platform::runFrameLoop(pacer, {
        .running = [this] { return !exitRequested; },
        .step = [this] { simulationStep(); },
        // Between steps nothing drawn moves (keys take effect in the step), so a pass without a
        // step or a pause draws nothing and the loop waits for the next step.
        .render =
            [this, &drewThisPass] {
                for (int k = 0; k < numHumans_ && k < 4; ++k) paintCanvas(k);
                if (window_) window_->present();
                drewThisPass = true;
            },
        .inputWaiting = [] { return platform::GetInputState(); },
        .afterInput =
            [this] {
                if (!pauseRequested_) return;
                const match::InputRequest request = step_->processInput(commands_.command());
                commands_.read(step_->events());
                showEvents();
                if (request == match::InputRequest::Exit) exitRequested = true;
            },
        .paused = [this] { return pauseRequested_; },
        .pauseBranch = [this] { pauseBranch(); },
        .endOfPass =
            [this, &drewThisPass] {
                step_->endOfPass();
                if (drewThisPass && afterRender) afterRender(*this);
                drewThisPass = false;
                if (afterPass) afterPass(*this);
            },
        .waitBetweenSteps = true,
    });
}

void Form1::simulationStep() {
    match::InputRequest request = match::InputRequest::None;
    std::optional<std::string> failure;
    {
        // The engine's maths faults wait for the step to end, then show as they always did.
        MathFaultCollector faults;
        try {
            request = step_->step(commands_.command());
            arena_->afterStep(*step_);
        } catch (const match::StepFailure& e) {
            failure = e.what();
        }
        faults.showCollected();
    }
    if (failure) mod::checkLoadStep(false, *failure);  // reported and ended as a failed load step is
    commands_.read(step_->events());
    showEvents();
    switch (request) {
        case match::InputRequest::Pause: pauseRequested_ = true; break;
        case match::InputRequest::Exit: exitRequested = true; break;
        case match::InputRequest::None: break;
    }
    gameFinished = step_->gameFinished();
    if (afterStep) afterStep(*this);
}

namespace {

// While the pause menu is up it takes every key; the releases still reach the riders' keys, so
// that after Resume each key is as the keyboard has it.
class KeyReleaseWatch final : public QObject {
public:
    explicit KeyReleaseWatch(std::function<void(int)> keyUp) : keyUp_(std::move(keyUp)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~KeyReleaseWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                if (const int code = platform::io::virtualKeyCode(*key)) platform::guarded([&] { keyUp_(code); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> keyUp_;
};

}  // namespace

void Form1::pauseBranch() {
    pauseForm_->initialize(this);
    {
        KeyReleaseWatch releases([this](int code) { keyUp(code); });
        platform::showModal(*pauseForm_);
    }
    pauseRequested_ = false;
    commands_.releaseEscape();
    pauseForm_->hide();
}

void Form1::teardown() {
    // Every release is tried; one that fails does not stop the return to the menu.
    auto attempt = [](auto&& release) {
        try {
            release();
        } catch (...) {
        }
    };
    attempt([&] { arena_->release(); });
    attempt([&] { deleteNitroBar(); });
    attempt([&] { sounds_.STerminate(); });
    playersReady_ = false;
    if (gameFinished && !exitEventRaised_ && !returnEventRaised_) attempt([&] { requestReturnToMenu(); });
    attempt([&] {
        if (window_) window_->hide();
    });
    if (cursorHidden_) unloadHandler();
}

// --- keys ------------------------------------------------------------------------------------------------

void Form1::keyDown(int keyCode) { commands_.keyDown(keyCode); }

void Form1::keyUp(int keyCode) {
    if (playersReady_) commands_.keyUp(keyCode);
}

// --- loading pieces --------------------------------------------------------------------------------------

int16_t Form1::createViewports(int32_t numPlayers) {
    int32_t humans = 0;
    for (int32_t i = 1; i <= numPlayers; ++i)
        if (players_->riders().isHuman(i)) ++humans;
    const auto W = static_cast<int16_t>(kelvo::nearest(screen_.scaleWidth()));
    const auto H = static_cast<int16_t>(kelvo::nearest(screen_.scaleHeight()));
    std::vector<ViewportRect> layout = viewportLayout(humans, W, H);
    if (layout.empty()) return 1;  // no canvas is moved
    canvases_ = std::move(layout);
    const ViewportRect& first = canvases_.front();
    picBuffer_ = platform::Picture(static_cast<int>(kelvo::nearest(first.width)),
                                   static_cast<int>(kelvo::nearest(first.height)));
    picBuffer_.setBackColor(0);
    picBuffer_.setFillStyle(0);
    picBuffer_.setFontSize(16);
    scenePass_.setTarget(picBuffer_);
    setViewportsVisible(true, humans);
    return 1;
}

void Form1::setViewportsVisible(bool visible, int32_t count) {
    for (int32_t k = 0; k < count && k < 4; ++k) canvasVisible_[static_cast<std::size_t>(k)] = visible;
}

void Form1::setUpViewportPictures() {
    picBuffer_.setFillStyle(0);
    picBuffer_.setDrawStyle(0);
    picBuffer_.setFillColor(0);
    picBuffer_.setFontName(kFont);
    picBuffer_.setFontSize(12);
}

void Form1::createAnnouncements() {
    Announcement& a = *announcements_;
    a.setReferencePictureBox(&picBuffer_);
    a.setUpperLeftCornerSmallLog(0, static_cast<int32_t>(kelvo::nearest(picBuffer_.scaleHeight() / 13.0)));
    a.setFont(kFont);
    a.setFontSize(look_.logFontSize, look_.centerDisplayFontSize);
    a.setDisplayTimes(look_.logDisplayTimeMs, look_.centerDisplayTimeMs);
    a.setMaxSmallLogCount(look_.numberOfLogs);
    a.setBigDisplayCenterPos(static_cast<int32_t>(kelvo::nearest(picBuffer_.scaleWidth() / 2.0)),
                             static_cast<int32_t>(kelvo::nearest(picBuffer_.scaleHeight() / 3.0)));
}

// --- scene operations -------------------------------------------------------------------------------------

std::vector<engine::Object3DRef> Form1::get3DObjects() const { return arena_->get3DObjects(); }

// --- rendering -------------------------------------------------------------------------------------------------

template <class Part>
bool Form1::renderPart(const char* name, Part&& part) {
    try {
        part();
        return true;
    } catch (const std::exception& e) {
        // The pass goes on without this part; the first failure of each part is logged.
        if (loggedRenderErrors_.insert(name).second) qWarning("Kelvo: %s skipped in a frame: %s", name, e.what());
        return false;
    }
}

void Form1::paintCanvas(int k) {
    if (k < 0 || k >= static_cast<int>(canvases_.size())) return;
    renderViewport(picBuffer_, k + 1);
    const ViewportRect& rect = canvases_[static_cast<std::size_t>(k)];
    screen_.bitBlt(static_cast<int>(kelvo::nearest(rect.left)), static_cast<int>(kelvo::nearest(rect.top)),
                   picBuffer_.width(), picBuffer_.height(), picBuffer_, 0, 0);
}

void Form1::clearPicture(platform::Picture& pic) { pic.image().fill(Qt::black); }

void Form1::renderViewport(platform::Picture& pic, int32_t index) {
    ViewportParts& parts = lastParts_.at(static_cast<std::size_t>(index - 1));
    parts = {};
    const int32_t state = players_->riders().MyState(index);
    renderPart("pointers", [&] { resetVectorPointers(); });
    int32_t viewed = state == Spectating ? players_->riders().GetRNDSpectatorView(index) : index;
    if (viewed < 1 || viewed > numPlayers_) viewed = index;

    if (state == MatchOver || state == GameOver) {
        clearPicture(pic);
        parts.scoreBoard = true;
        renderPart("score-board logo", [&] { drawScoreBoardLogo(pic); });
        renderPart("score board", [&] { drawDeath(pic, index, state); });
        return;
    }

    clearPicture(pic);
    parts.scene = renderPart("scene", [&] { drawScene(pic, index); });

    if (state == Out) {
        parts.deathTexts = renderPart("death screen", [&] { drawDeath(pic, index, state); });
    } else if (state == Spectating) {
        parts.hud = renderPart("HUD", [&] { drawHud(pic, index, viewed, true, false, false, false, false); });
    } else {
        parts.hud = renderPart("HUD", [&] { drawHud(pic, index, viewed, true, true, true, true, true); });
        parts.miniMap = renderPart("minimap", [&] { drawMiniMap(pic, index); });
    }
    const bool big = state == Riding || state == Dying;
    parts.log = renderPart("announcements", [&] { announcements_->draw(pic, true, big); });
    parts.bigDisplay = parts.log && big;
}

void Form1::drawScene(platform::Picture& pic, int32_t index) {
    const ArenaScene scene = arena_->scene(index, pic.scaleWidth(), pic.scaleHeight());
    scenePass_.setTarget(pic);
    scenePass_.setView(scene.view);
    scenePass_.setLightingEye(scene.lightingEye[0], scene.lightingEye[1], scene.lightingEye[2]);
    scenePass_.setLights(arena_->lights());
    scenePass_.setAmbient(ArenaView::kAmbient);
    scenePass_.setOptions(scene.options);
    scenePass_.render(scene.content);
}

void Form1::getTeamTotals(std::vector<int32_t>& teamScores, std::vector<int32_t>& teamColors) const {
    const int32_t n = players_->riders().PNumPlayers();
    const int16_t teams = players_->riders().GetTeamNumMax(n);
    if (teams == 0) return;
    teamScores.assign(static_cast<std::size_t>(teams), 0);
    teamColors.assign(static_cast<std::size_t>(teams), 0);
    const int type = look_.gameType;
    if (type != match::game_type::TeamDeathmatch && type != match::game_type::CaptureTheFlag) return;
    for (int32_t k = 1; k <= teams; ++k)
        for (int32_t i = 1; i <= n; ++i)
            if (players_->riders().GetTeamNum(i) == k) {
                teamScores[static_cast<std::size_t>(k - 1)] += players_->riders().GetFrags(i);
                teamColors[static_cast<std::size_t>(k - 1)] = players_->riders().PLongColor(i);
            }
}

}  // namespace kelvo::play
