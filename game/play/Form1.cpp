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
#include "game/match/MatchRandom.h"
#include "game/match/PlayersCls.h"
#include "game/match/Stringanizer.h"
#include "game/play/BlockAnchors.h"
#include "game/play/ChaseCamera.h"
#include "game/play/Form2.h"
#include "game/play/InGameMenu.h"
#include "game/play/LogoColourWalk.h"
#include "game/play/MatchSetup.h"
#include "game/play/ScoreBoardMesh.h"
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

constexpr double kPi = 3.14159265358979;
constexpr int32_t kAnnounceColour = 0xFFFF00;
constexpr int16_t kAmbient = 200;

std::string riderKey(int32_t rider) { return std::to_string(rider); }

// The colour of a power-up pickup by its anchor kind.
void pickupColour(int32_t kind, int32_t& r, int32_t& g, int32_t& b) {
    int16_t r16, g16, b16;
    anchorLightColour(kind, r16, g16, b16);
    r = r16;
    g = g16;
    b = b16;
}

}  // namespace

struct Form1::ScoreBoardLogo {
    ScoreBoardMesh mesh;
    LogoColourWalk colours;
};

Form1::Form1() = default;

Form1::Form1(SoundBankFactory soundBanks) : sounds_(std::move(soundBanks)) {}

Form1::~Form1() {
    if (cursorHidden_) unloadHandler();
}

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
    defaultEyeDistance_ = 40.0f;
    scoreBoardEyeAzimuth_ = static_cast<float>(5 * kPi);
    eyeElevation_ = static_cast<float>(kPi / 11);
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
    players_ = std::make_shared<match::PlayersCls>();
    walls_.clear();
    explosions_.clear();
    scoreBoardLogo_ = std::make_unique<ScoreBoardLogo>();
    // Created now so that the step can hold it; it is set up at its own load step.
    stringanizer_ = std::make_unique<match::Stringanizer>();
    painter_ = std::make_unique<ViewportPainter>(
        players_->riders(), look_,
        [this](int32_t human, float width, float height, ViewportScene& scene) {
            describeScene(human, width, height, scene);
        },
        &scoreBoardLogo_->mesh);
    playersReady_ = false;
    pauseForm_ = std::make_unique<frmPauseGame>();
    look_ = setUpMatch(*datum_.gameInfo, datum_.displayInfo.get());
    enhancedLights_ = datum_.displayInfo->enhancedLights();
    loadingWindow_ = std::make_unique<Form2>();
    loadingWindow_->setScreenMetrics(screenWidth_, screenHeight_);
    loadingWindow_->setSafeMode(look_.safeMode);
    loadingWindow_->setOwner(window_.get());
}

void Form1::loadSteps() {
    const records::GameSettings& game = *datum_.gameInfo;

    setLabel("Setting Display Options");
    setLabel("Setting Grid Options");
    // The grid colour and the game type are the match set-up's (prepareLoad).
    gridWidth_ = game.gridWidth();
    gridHeight_ = game.gridHeight();
    gameLimit_ = game.gameLimit();

    setLabel("Acquiring Player Number");
    numPlayers_ = getPlayerCount();

    setLabel("Initializing Players");
    mod::checkLoadStep(players_->InitializePlayers(numPlayers_, *datum_.players, *datum_.cycleInfo),
                       "Initializing Player Class.");

    setLabel("Flagging rendering engine that players have been initialized");
    playersReady_ = true;

    setLabel("Instantiating eye position");
    for (int32_t i = 1; i <= numPlayers_; ++i)
        players_->riders().setEyePos(i, static_cast<float>(2 * kPi), 1.5706964f, defaultEyeDistance_);

    setLabel("Calculating Human - AI Number");
    numHumans_ = players_->riders().PNumHumans();
    // One line in the program's log of the match as loaded, for whoever watches a run unattended.
    std::string typeName = "game type " + std::to_string(game.gType());
    try {
        typeName = records::GameTypes::getGameTypeName(game.gType());
    } catch (const Error&) {
        // a type without a name is logged by its number
    }
    qInfo("Kelvo: match loaded: %s, %d humans, %d bots, %d x %d grid", typeName.c_str(), int(numHumans_),
          int(numPlayers_ - numHumans_), int(gridWidth_), int(gridHeight_));

    setLabel("Creating Boolean Key Hooks");
    std::vector<KeyBindings> bindings;
    for (int32_t i = 1; i <= numHumans_; ++i) {
        const auto& p = *datum_.players->item(i);
        bindings.push_back({p.leftKey(), p.rightKey(), p.upKey(), p.downKey(), p.nitroKey()});
    }
    commands_.bind(std::move(bindings));
    setLabel("Initializing Boolean Key Hooks");
    commands_.releaseEscape();

    setLabel("Creating Universal 3D Behaviors");
    solidBehavior_ = std::make_shared<engine::SolidBehavior>();

    setLabel("Loading meshes");
    mod::checkLoadStep(loadPlayerMeshes(numPlayers_) != 0, "Loading Player Meshes.");

    setLabel("Loading Environment Meshes");
    environment_ = game.gridEnvironment();
    environment_->initialize(static_cast<float>(gridWidth_), static_cast<float>(gridHeight_), kIncrement,
                             "\\MESH\\dc\\murs\\", "\\MESH\\dc\\edifices\\", solidBehavior_, 5, 50, 150);

    setLabel("Initializing Sorting Engine");

    setLabel("Creating Gamegrid Data");
    mod::checkLoadStep(createGrid(gridWidth_, gridHeight_, kIncrement) != 0, "Creating Grid Data.");

    setLabel("Initializing Default Camera Eye for Score Board");
    loadScoreBoardLogo();

    // The step's view scale is viewport 0's height / 6; the layout gives it before the
    // viewports are made.
    const auto layout = viewportLayout(numHumans_, static_cast<int16_t>(kelvo::nearest(screen_.scaleWidth())),
                                       static_cast<int16_t>(kelvo::nearest(screen_.scaleHeight())));
    const float viewportHeight = layout.empty() ? screen_.scaleHeight()
                                                : static_cast<float>(kelvo::nearest(layout.front().height));
    match::MatchStep::Settings settings;
    settings.gameType = look_.gameType;
    settings.width = gridWidth_;
    settings.height = gridHeight_;
    settings.increment = kIncrement;
    settings.gameLimit = gameLimit_;
    settings.fallHeight = 10;
    settings.descentStep = 1.25;
    settings.standardScale = viewportHeight / 6;
    settings.eyeElevation = eyeElevation_;
    match::MatchObserver* observer = this;
    step_ = std::make_unique<match::MatchStep>(*players_, *stringanizer_, settings, observer);

    setLabel("Creating Collision Matrix");
    mod::checkLoadStep(step_->createCollisionMatrix(), "Creating Collision Matrix.");

    setLabel("Randomizing Player Initial Coordinates");
    mod::checkLoadStep(step_->randomizeStartPositions(), "Randomizing Player Initial Coordinates");

    setLabel("Creating Memory Buffers for Display");
    const int16_t viewports = createViewports(numPlayers_);
    mod::checkLoadStep(viewports != 0, "Formating Picturebox Sizes.");

    setLabel("Recalculating Standard Scale");
    standardScale_ = painter_->picBuffer().scaleHeight() / 6;

    setLabel("Setting maximum Sprite3D size");
    setUpMatchSprites(look_, painter_->picBuffer());

    setLabel("Creating 3D Perspective Projection Matrix");
    mod::checkLoadStep(viewports != 0, "Creating Projection Matrix.");

    setLabel("Creating Light Sources");
    lights_ = createLightSources(gridWidth_, gridHeight_, kIncrement, enhancedLights_, players_->arena());

    setLabel("Creating Player Hud");
    painter_->createHuds(numHumans_);

    setLabel("Loading Nitro");
    painter_->loadNitroStep();

    setLabel("Loading Animations");
    loadAnimations();

    setLabel("Creating Gamegrid PowerUps");
    createGridPowerUps();

    setLabel("Initializing Orbrin. Tonek2");
    const records::SoundSettings& sound = *datum_.soundInfo;
    sounds_.InitializeSMix("\\Sounds\\powerUps\\", "\\Sounds\\turns\\", "\\Sounds\\LowerWall\\", "\\Sounds\\explosions\\",
                           "\\Sounds\\nitros\\", "\\Sounds\\respawn\\",
                           sound.gameBackgroundNoise() ? "\\Sounds\\Drones\\" : "",
                           sound.gameMusic() ? "\\music\\" : "");
    step_->setSoundCounts(sounds_.counts());

    if (isCaptureTheFlag()) {
        setLabel("Creating Flag");
        createFlag();
        setLabel("Initializing Vector Pointers");
        painter_->initializeVectorPointers(numPlayers_ + 1);
    } else {
        setLabel("Initializing Vector Pointers");
        painter_->initializeVectorPointers(numPlayers_);
    }

    setLabel("Initializing Cycle and Cycle Wall");
    createTrailsAndCycles();

    setLabel("Initializing Eye Shifter");
    createChaseCameras();

    setLabel("Initializing wallShifter");

    setLabel("Initializing MiniMap");
    painter_->createMiniMaps(numHumans_, walls_, solidBehavior_, float(gridWidth_), float(gridHeight_),
                             float(kIncrement));

    setLabel("Initializing Position Collector");
    positionCollector_.clear();
    setLabel("Initializing Viewpoint Collector");
    viewPointCollector_.clear();
    setLabel("Initializing Scale Collector");
    scaleCollector_.clear();

    setLabel("Performing Win32 Visual Changes");
    painter_->setUpViewportPictures();

    setLabel("Creating Announcement System");
    painter_->createAnnouncements();

    setLabel("Creating Stringanizer");
    createStringanizer();

    loadingWindow_->unload();
    sounds_.PlayDrone();
    sounds_.PlayGameMusic();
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

void Form1::showEvents() {
    painter_->showEvents(step_->events(), *stringanizer_);
    match::forEachEvent<match::event::Sound>(step_->events(), [this](const match::event::Sound& s) { sounds_.play(s); });
}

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
    attempt([&] {
        animations_ = {};
        powerUps_.clear();
        flag_.reset();
    });
    attempt([&] {
        if (painter_) painter_->deleteNitroBar();
    });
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

int32_t Form1::getPlayerCount() const { return datum_.players->count(); }

int16_t Form1::createGrid(int32_t width, int32_t height, int32_t increment) {
    if (increment <= 0 || width % increment != 0 || height % increment != 0) return 0;
    if (width == height && height == increment) return 0;
    const int32_t columns = width / increment, rows = height / increment;
    grid_ = std::make_shared<engine::GridSolid3D>();
    engine::GridSolid3DYFac flat;
    grid_->initialize(0, static_cast<float>(-increment), static_cast<int16_t>(columns), 0,
                      static_cast<float>(-increment), static_cast<int16_t>(rows),
                      static_cast<uint32_t>(look_.gridColorR | look_.gridColorG << 8 | look_.gridColorB << 16), flat,
                      solidBehavior_);
    return 1;
}

int16_t Form1::loadPlayerMeshes(int32_t numPlayers) {
    try {
        cycleMeshes_.clear();
        const PlayerList& profiles = *datum_.players;
        const CycleList& cycles = *datum_.cycleInfo;
        for (int32_t i = 1; i <= numPlayers; ++i) {
            int16_t r, g, b;
            players_->riders().PColor(i, r, g, b);
            const int32_t meshIndex = profiles.item(i)->meshIndex();
            if (meshIndex < 1 || meshIndex > cycles.count()) return 0;
            const std::string& name = cycles.item(meshIndex)->getMeshFilename();
            auto cycle = engine::loadRiderCycle(name, platform::rgb(r, g, b), {.cull = solidBehavior_});
            // A missing file fails the load step; a file that holds no solid rides as a cycle
            // without faces.
            if (cycle->mesh()->solids().empty() && !engine::cycleMeshExists(name))
                raise(1, "Form1", "Cannot load the cycle mesh " + platform::displayPath(engine::cycleMeshFile(name)));
            cycleMeshes_.push_back(std::move(cycle));
        }
        return 1;
    } catch (const kelvo::Error&) {
        return 0;
    }
}

void Form1::loadScoreBoardLogo() {
    auto logo = std::make_shared<engine::Mesh>();
    // A missing logo file gives an empty mesh: the score boards show no logo.
    for (const engine::Solid3dRef& solid : engine::OrbrinMeshIOClient().OpenFile("\\mesh\\kelvo"))
        logo->addSolid(solid);
    scoreBoardLogo_->mesh.initialize(logo, scoreBoardEyeAzimuth_, eyeElevation_, defaultEyeDistance_);
    scoreBoardLogo_->mesh.setColors(150, 0, 0);
}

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
    painter_->createPicture(static_cast<int>(kelvo::nearest(first.width)), static_cast<int>(kelvo::nearest(first.height)));
    setViewportsVisible(true, humans);
    return 1;
}

void Form1::setViewportsVisible(bool visible, int32_t count) {
    for (int32_t k = 0; k < count && k < 4; ++k) canvasVisible_[static_cast<std::size_t>(k)] = visible;
}

void Form1::loadAnimations() {
    animations_ = {};
    struct Row {
        const char* key;
        const char* pattern;
        int32_t frames;
        bool loops;
    };
    static const Row kExplosions[] = {
        {"exp1", "\\textures\\expr1_ .dib", 30, false}, {"exp2", "\\textures\\expr2_ .dib", 30, false},
        {"exp3", "\\textures\\expr3_ .dib", 50, false}, {"exp4", "\\textures\\expr4_ .dib", 33, false},
        {"exp5", "\\textures\\expr5_ .dib", 23, false}, {"exp6", "\\textures\\expr6_ .dib", 44, false},
    };
    auto load = [&](const std::string& key, const std::string& pattern, int32_t frames, bool loops) {
        auto animation = std::make_shared<media::AnimationCImage>();
        animations_.add(animation, key);
        animation->LoadSprite(pattern, 1, frames, loops, 32, look_.safeMode);
    };
    for (const Row& row : kExplosions) load(row.key, row.pattern, row.frames, row.loops);
    players_->riders().SetRndExpNumMax(static_cast<int16_t>(animations_.count()));
    for (const match::PowerUp& block : match::kPowerUps)
        load(match::pickupAnimationKey(block), match::pickupTexturePattern(block), block.frames, true);
}

void Form1::createGridPowerUps() {
    powerUps_.clear();
    forEachBlockAnchor(players_->arena(), gridWidth_, gridHeight_, kIncrement,
                       [&](int32_t i, int32_t j, const match::PowerUp& block) {
        if (block.isFlag()) return;
        int32_t r, g, bl;
        pickupColour(block.anchor(), r, g, bl);
        auto pickup = std::make_shared<media::PowerUpCImage>();
        pickup->LoadPowerUp(animations_.item(match::pickupAnimationKey(block)), float(-i), float(-j), float(-i - 6),
                            float(-j - 6), 32, r, g, bl);
        pickup->visible(true);
        powerUps_.push_back(std::move(pickup));
    });
}

void Form1::createFlag() {
    flag_ = std::make_shared<media::PowerUpCImage>();
    int32_t r, g, b;
    mod::splitRGB(kAnnounceColour, r, g, b);
    forEachBlockAnchor(players_->arena(), gridWidth_, gridHeight_, kIncrement,
                       [&](int32_t i, int32_t j, const match::PowerUp& block) {
        if (block.isFlag())
            flag_->LoadPowerUp(animations_.item(match::pickupAnimationKey(block)), float(-i), float(-j), float(-i - 6),
                               float(-j - 6), 32, r, g, b);
    });
}

void Form1::createTrailsAndCycles() {
    walls_.clear();
    for (int32_t i = 1; i <= numPlayers_; ++i) {
        auto wall = std::make_shared<engine::WallSegment>();
        wall->initialize(static_cast<uint32_t>(players_->riders().PLongColor(i)), 0.5f, float(-players_->riders().PX(i)),
                         float(-players_->riders().PZ(i)), solidBehavior_);
        walls_.push_back(std::move(wall));
        step_->prepareRider(i, cycleMeshes_[static_cast<std::size_t>(i - 1)]->GetFaceNum());
    }
}

void Form1::createChaseCameras() {
    eyeAzimuthEasers_.assign(static_cast<std::size_t>(numPlayers_) + 1, {});
    eyeElevationEasers_.assign(static_cast<std::size_t>(numPlayers_) + 1, {});
    for (int32_t i = 1; i <= numPlayers_; ++i) {
        float speed = 8;
        eyeAzimuthEasers_[static_cast<std::size_t>(i)].initialize(players_->riders().getEyeTheta(i), 0, speed, 0, 1);
        speed = 8;
        eyeElevationEasers_[static_cast<std::size_t>(i)].initialize(players_->riders().getEyePhi(i), 0, speed, 0, 0);
        updateEyeGoals(i);
    }
}

void Form1::createStringanizer() {
    match::Stringanizer& s = *stringanizer_;
    s.setCaptureString("\\cptMsgs.txt");
    s.setExchangeStrings("\\extMsgs.txt");
    s.setFragStrings("\\frgMsgs.txt");
    s.setPassStrings("\\pssMsgs.txt");
    s.setSuicideString("\\suiMsgs.txt");
}

// --- the step's visual work ---------------------------------------------------------------------------------

void Form1::wallCorner(int32_t rider, int32_t x, int32_t z) {
    walls_[static_cast<std::size_t>(rider - 1)]->addFixedSegment(float(-x), float(-z));
}

void Form1::setFloatingSegment(int32_t rider) {
    const uint8_t d = players_->riders().PD(rider);
    const auto speed = static_cast<float>(players_->riders().GetSpeed(rider));
    const float x = engine::WallShifter::shiftX(d, speed, float(-players_->riders().PX(rider)));
    const float z = engine::WallShifter::shiftY(d, speed, float(-players_->riders().PZ(rider)));
    walls_[static_cast<std::size_t>(rider - 1)]->setFloatingSegment(x, z);
}

void Form1::deleteWall(int32_t rider) { walls_[static_cast<std::size_t>(rider - 1)]->deleteWall(); }

void Form1::setInitialPoint(int32_t rider, int32_t x, int32_t z) {
    walls_[static_cast<std::size_t>(rider - 1)]->setInitialPoint(float(-x), float(-z));
}

void Form1::lowerWallHeight(int32_t rider, float amount) {
    walls_[static_cast<std::size_t>(rider - 1)]->lowerWallHeight(amount);
}

void Form1::resetWallHeight(int32_t rider) { walls_[static_cast<std::size_t>(rider - 1)]->resetHeight(); }

void Form1::explosion(int32_t, int32_t explosionNumber, int32_t x, int32_t z) {
    auto sprite = std::make_shared<media::Sprite3D>();
    sprite->initialize(animations_.item("exp" + std::to_string(explosionNumber)), float(-x), 0, float(-z), true);
    explosions_.push_back(std::move(sprite));
}

void Form1::collectDeathView(int32_t rider, int32_t x, int32_t z, float eyeTheta, float eyePhi, float eyeR,
                             float scaleGoal) {
    const std::string key = riderKey(rider);
    positionCollector_.addPoint(float(-x), 0, float(-z), key);
    viewPointCollector_.addViewpointAmpThetaPhi(eyeTheta, eyePhi, eyeR, key);
    scaleCollector_.addScale(scaleGoal, key);
}

void Form1::clearDeathViews() {
    positionCollector_.clear();
    viewPointCollector_.clear();
    scaleCollector_.clear();
}

void Form1::restartCamera(int32_t rider, float azimuthStart, float azimuthGoal, float elevationStart,
                          float elevationGoal) {
    float speed = 8;
    eyeAzimuthEasers_.at(static_cast<std::size_t>(rider)).initialize(azimuthStart, azimuthGoal, speed, 0, 1);
    speed = 8;
    eyeElevationEasers_.at(static_cast<std::size_t>(rider)).initialize(elevationStart, elevationGoal, speed, 0, 0);
}

void Form1::updateEyeGoals(int32_t rider) {
    engine::SphericalValFactory& az = eyeAzimuthEasers_.at(static_cast<std::size_t>(rider));
    engine::SphericalValFactory& el = eyeElevationEasers_.at(static_cast<std::size_t>(rider));
    const int32_t state = players_->riders().MyState(rider);
    const float goal = chaseAzimuthGoal(az.getGoal(), players_->riders().PD(rider), players_->riders().getLastDirection(rider), state);
    az.setGoal(goal);
    el.setGoalRad(chaseElevationGoal(eyeElevation_, players_->riders().GetSpeed(rider)));
}

void Form1::resetGridPowerUps() {
    std::size_t anchor = 0, pickups = 0;
    forEachBlockAnchor(players_->arena(), gridWidth_, gridHeight_, kIncrement,
                       [&](int32_t i, int32_t j, const match::PowerUp& block) {
        ++anchor;
        const float x1 = float(-i), z1 = float(-j), x2 = float(-i - 6), z2 = float(-j - 6);
        if (!block.isFlag()) {
            int32_t r, g, bl;
            pickupColour(block.anchor(), r, g, bl);
            const auto animation = animations_.item(match::pickupAnimationKey(block));
            // A rebuilt grid may hold more blocks than the first one: the extra pickups are made.
            if (pickups == powerUps_.size()) {
                auto pickup = std::make_shared<media::PowerUpCImage>();
                pickup->LoadPowerUp(animation, x1, z1, x2, z2, 32, r, g, bl);
                pickup->visible(true);
                powerUps_.push_back(std::move(pickup));
            } else {
                powerUps_[pickups]->TransformPowerUp(animation, x1, z1, x2, z2, r, g, bl);
                powerUps_[pickups]->visible(true);
            }
            ++pickups;
        }
        if (enhancedLights_) {
            int16_t r, g, bl;
            anchorLightColour(block.anchor(), r, g, bl);
            const std::size_t at = 10 + anchor - 1;
            if (at == lights_.size()) lights_.push_back(std::make_shared<LightSource>());
            lights_[at]->initialize(float(-i - 3), 1, float(-j - 3), r, g, bl);
        }
    });
    // Fewer blocks than before: the pickups and lights left over are hidden and darkened.
    for (std::size_t p = pickups; p < powerUps_.size(); ++p) powerUps_[p]->visible(false);
    if (enhancedLights_)
        for (std::size_t l = 10 + anchor; l < lights_.size(); ++l) lights_[l]->initialize(0, 1, 0, 0, 0, 0);
}

void Form1::resetFlag() {
    if (!flag_) return;
    forEachBlockAnchor(players_->arena(), gridWidth_, gridHeight_, kIncrement,
                       [&](int32_t i, int32_t j, const match::PowerUp& block) {
        if (block.isFlag())
            flag_->TransformPowerUp(animations_.item(match::pickupAnimationKey(block)), float(-i), float(-j),
                                    float(-i - 6), float(-j - 6), 0, 255, 255);
    });
}

void Form1::stepAnimations(const match::LogoColour& logo) {
    for (const auto& sprite : explosions_) sprite->frameMove();
    for (const auto& pickup : powerUps_) pickup->frameMove();
    if (isCaptureTheFlag() && flag_) flag_->frameMove();
    stepScoreBoardLogo(logo);
    for (std::size_t i = 1; i < eyeAzimuthEasers_.size(); ++i) eyeAzimuthEasers_[i].calculateNextCurrentValue();
    for (std::size_t i = 1; i < eyeElevationEasers_.size(); ++i) eyeElevationEasers_[i].calculateNextCurrentValue();
}

void Form1::stepScoreBoardLogo(const match::LogoColour& logo) {
    scoreBoardLogo_->mesh.rotateMesh();
    LogoColourWalk& walk = scoreBoardLogo_->colours;
    walk.step(logo);
    scoreBoardLogo_->mesh.setColors(walk.r, walk.g, walk.b);
}

void Form1::removeFinishedExplosions() {
    std::erase_if(explosions_, [](const std::shared_ptr<media::Sprite3D>& s) { return s->isFinished(); });
}

// --- scene operations -------------------------------------------------------------------------------------

std::vector<engine::Object3DRef> Form1::get3DObjects() const {
    std::vector<engine::Object3DRef> out;
    for (const auto& c : cycleMeshes_) collect3DObject(c, out);
    for (const auto& p : powerUps_)
        if (p->getVisible()) collect3DObject(p, out);
    for (const auto& w : walls_) collect3DObject(w, out);
    for (const auto& s : explosions_) collect3DObject(s, out);
    if (isCaptureTheFlag() && flag_) collect3DObject(flag_, out);
    return out;
}

void Form1::collect3DObject(const engine::Object3DRef& item, std::vector<engine::Object3DRef>& out) const {
    engine::Object3D* o = item.get();
    for (std::size_t k = 0; k < cycleMeshes_.size(); ++k) {
        if (cycleMeshes_[k].get() != o) continue;
        // A dying cycle shows for its first ten steps; the explosion then stands in its place.
        const auto i = static_cast<int32_t>(k + 1);
        const int32_t state = players_->riders().MyState(i);
        if (state == Out || state == MatchOver || state == GameOver) return;
        if (state == Dying && players_->riders().PFrameCount(i) > 10.0f) return;
        if (!cycleMeshes_[k]->isCulled()) out.push_back(item);
        return;
    }
    if (o == flag_.get() && players_->riders().GetFlagCarrier() != -1) return;  // on its block only while nobody carries it
    item->addVisibleParts(item, out);  // a pickup its parts, a trail its visible walls
}

// --- rendering -------------------------------------------------------------------------------------------------

void Form1::paintCanvas(int k) {
    if (k < 0 || k >= static_cast<int>(canvases_.size())) return;
    painter_->paint(k + 1);
    const platform::Picture& picture = painter_->picBuffer();
    const ViewportRect& rect = canvases_[static_cast<std::size_t>(k)];
    screen_.bitBlt(static_cast<int>(kelvo::nearest(rect.left)), static_cast<int>(kelvo::nearest(rect.top)),
                   picture.width(), picture.height(), picture, 0, 0);
}

void Form1::describeScene(int32_t human, float width, float height, ViewportScene& scene) const {
    using engine::SceneItem;
    const match::Riders& riders = players_->riders();
    const int32_t state = riders.MyState(human);
    // The chase camera behind the viewed rider, or, for a rider who is out, the death view
    // orbiting where the rider died.
    int32_t viewed = human;
    float viewX, viewY, viewZ, scale, azimuth, elevation;
    if (state != Out) {
        viewed = viewedRider(riders, human);
        const auto v = static_cast<std::size_t>(viewed);
        viewX = float(riders.PX(viewed));
        viewY = 0;
        viewZ = float(riders.PZ(viewed));
        scale = riders.getScale(viewed);
        azimuth = static_cast<float>(eyeAzimuthEasers_.at(v).getCurrent() + 0.000314159265358979);
        elevation = eyeElevationEasers_.at(v).getCurrent();
    } else {
        const std::string key = riderKey(human);
        const PointRecord p = positionCollector_.getPointKey(key)->getRecord();
        const auto v = static_cast<std::size_t>(human);
        viewX = -p.Coord[0];
        viewY = -p.Coord[1];
        viewZ = -p.Coord[2];
        scale = scaleCollector_.getScaleKey(key);
        azimuth = eyeAzimuthEasers_.at(v).getCurrent();
        elevation = eyeElevationEasers_.at(v).getCurrent();
    }
    const float eyeDistance = riders.getEyeR(viewed);

    engine::SceneContent& content = scene.content;
    Matrix4 world;
    engine::M3Ops::translationMatrix(world, viewX, viewY, viewZ);
    if (environment_) content.backdrop.push_back(SceneItem{environment_, world});
    if (grid_) content.backdrop.push_back(SceneItem{grid_, world});

    // The flag carrier's cycle and trail are drawn in the carrier's outline.
    const engine::VisualTransformerRef tint = carrierTint();
    const std::size_t carrier = static_cast<std::size_t>(riders.GetFlagCarrier() - 1);
    for (std::size_t k = 0; k < cycleMeshes_.size(); ++k) {
        const auto i = static_cast<int32_t>(k + 1);
        Matrix4 turn, move, both;
        engine::M3Ops::rotationMatrixY(turn, cycleHeading(riders.PD(i)));
        engine::M3Ops::translationMatrix(move, viewX - float(riders.PX(i)), float(riders.Get3DY(i)) + viewY,
                                         viewZ - float(riders.PZ(i)));
        engine::M3Ops::multiplyMatrix(both, turn, move);
        content.items.push_back(SceneItem{cycleMeshes_[k], both, k == carrier ? tint : nullptr});
        content.lightTargets.push_back(cycleMeshes_[k].get());
    }
    // A hidden pickup is left out: nothing of it is drawn or measured.
    for (const auto& p : powerUps_)
        if (p->getVisible()) content.items.push_back(SceneItem{p, world});
    for (std::size_t k = 0; k < walls_.size(); ++k)
        content.items.push_back(SceneItem{walls_[k], world, k == carrier ? tint : nullptr});
    for (const auto& s : explosions_) content.items.push_back(SceneItem{s, world});
    if (isCaptureTheFlag() && flag_) content.items.push_back(SceneItem{flag_, world});

    content.collect = [this](const engine::Object3DRef& item, std::vector<engine::Object3DRef>& out) {
        collect3DObject(item, out);
    };

    scene.view = viewportView(azimuth, elevation, eyeDistance, scale, riders.PFocusX(viewed), riders.PFocusY(viewed),
                              riders.PFocusZ(viewed), width, height);
    // Lit from the viewport's own rider, whoever the camera follows.
    scene.eyeX = riders.PFocusX(human);
    scene.eyeY = riders.PFocusY(human);
    scene.eyeZ = riders.PFocusZ(human);
    scene.lights = lights_;
    scene.ambient = kAmbient;
    engine::ScenePass::Options options;
    options.useCoord2 = true;
    const auto px = static_cast<int32_t>(kelvo::nearest(viewX)), pz = static_cast<int32_t>(kelvo::nearest(viewZ));
    options.lightShift = {px, pz};  // the world moves under the lights
    if (state == Respawning) options.countedFaces = riders.PFrameCount(viewed);
    options.maxSpriteSize = look_.maxSprite3DSize;
    options.halfMaxSpriteSize = look_.halfMaxSprite3DSize;
    scene.options = options;
}

engine::VisualTransformerRef Form1::carrierTint() const {
    const int type = look_.gameType;
    if (type != match::game_type::CaptureTheFlag && type != match::game_type::Mutant) return nullptr;
    const int32_t carrier = players_->riders().GetFlagCarrier();
    if (carrier < 1 || carrier > static_cast<int32_t>(cycleMeshes_.size())) return nullptr;
    auto tint = std::make_shared<engine::VisualTransformer>();
    tint->initialize(0x3399CC, 0x3399CC, 0, 1);
    return tint;
}

}  // namespace kelvo::play
