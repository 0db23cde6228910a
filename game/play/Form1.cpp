#include "game/play/Form1.h"

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "engine3d/shared/MathFaults.h"
#include "game/match/Match.h"
#include "game/match/MatchRandom.h"
#include "game/match/PlayersCls.h"
#include "game/play/ArenaView.h"
#include "game/play/InGameMenu.h"
#include "game/play/MatchScreen.h"
#include "game/play/Viewports.h"
#include "game/play/MatchSetup.h"
#include "game/play/ViewportPainter.h"
#include "game/play/WindowLoad.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/window/FramePacer.h"
#include "platform/window/MessagePump.h"
#include "platform/window/PictureWidget.h"
#include "platform/window/WinPriorityChanger.h"
#include "records/GameRelatedMod.h"
#include "records/Settings.h"

namespace kelvo::play {

namespace mod = records::GameRelatedMod;

namespace {

constexpr int32_t kIncrement = 10;

// The seven records in their order, each with its name in the load's error.
constexpr auto kRecords = std::tuple{
    std::pair{&MenuDatum::players, "Player collection"},     std::pair{&MenuDatum::gameInfo, "Game information"},
    std::pair{&MenuDatum::displayInfo, "Display Settings"},  std::pair{&MenuDatum::soundInfo, "Sound information"},
    std::pair{&MenuDatum::cycleInfo, "Cycle collection"},    std::pair{&MenuDatum::upgradeInfo, "Upgrade collection"},
    std::pair{&MenuDatum::environmentInfo, "Environment collection"},
};

// Calls `take(member, name)` for each record, in order; a raise stops it there.
template <class Take>
void eachRecord(Take&& take) {
    std::apply([&](const auto&... record) { (take(record.first, record.second), ...); }, kRecords);
}

void requireRecord(bool present, const char* name) {
    if (!present) raise(1, "Form1", std::string("Kelvo game cannot load.  ") + name + " == NULL");
}

}  // namespace

Form1::Form1(SoundBankFactory soundBanks) : sounds_(std::move(soundBanks)) {}

Form1::~Form1() = default;

// --- the handshake ---------------------------------------------------------------------------------

void Form1::setScreenMetrics(int32_t screenWidth, int32_t screenHeight) { screen_.setSize(screenWidth, screenHeight); }

void Form1::receiveMenuDatum(const MenuDatum& d) {
    eachRecord([&](auto member, const char* name) {
        datum_.*member = d.*member;
        requireRecord(d.*member != nullptr, name);
    });
}

void Form1::requestExitToSystem() {
    // A match reports back once: an exit after a return (or a second exit) only ends the loop.
    if (reported_ == Reported::Nothing) {
        reported_ = Reported::Exit;
        if (gameExitToSystemRequest) gameExitToSystemRequest();
    }
    exitRequested_ = true;
}

void Form1::requestReturnToMenu() {
    if (reported_ == Reported::Nothing) {
        reported_ = Reported::Return;
        if (gameReturnToMenuRequest) gameReturnToMenuRequest(match_->finished(), match_->sharedPlayers(), datum_);
    }
    exitRequested_ = true;
}

void Form1::showModal() {
    platform::PictureWidget& window = screen_.open();
    window.onKeyDown = [this](int keyCode, int) { keyDown(keyCode); };
    window.onKeyUp = [this](int keyCode, int) { keyUp(keyCode); };
    window.onCloseRequest = [this] {
        // The window manager's close is "Exit to system": the match ends cleanly and so does
        // the program, a close during the load before the first pass. A pause menu goes too.
        requestExitToSystem();
        if (pauseForm_ && pauseForm_->isVisible()) pauseForm_->hide();
        return false;  // the teardown hides the window
    };
    try {
        // The load handler shows the window itself, once it is sized and drawn.
        platform::runModal(window, [this] { loadHandler(); });
    } catch (...) {
        // An error out of the load leaves the window; the caller hears of it.
        screen_.hide();
        if (load_) load_->unload();
        throw;
    }
}

// --- load, loop and teardown ----------------------------------------------------------------------

void Form1::loadHandler() {
    playersReady_ = exitRequested_ = false;
    platform::WinPriorityChanger().setHighPriority();
    match::reseedFromClock();
    eachRecord([&](auto member, const char* name) { requireRecord(datum_.*member != nullptr, name); });
    screen_.show();
    loadAndRunMatch();
}

void Form1::loadAndRunMatch() {
    const records::GameSettings& game = *datum_.gameInfo;
    arena_ = std::make_unique<ArenaView>();
    match_ = std::make_unique<match::Match>(arena_.get());
    arena_->attach(match_->players(), setUpMatch(game, datum_.displayInfo.get()),
                   {.gridWidth = game.gridWidth(), .gridHeight = game.gridHeight(), .increment = kIncrement,
                    .enhancedLights = datum_.displayInfo->enhancedLights()});
    painter_ = std::make_unique<ViewportPainter>(
        match_->riders(), arena_->look(),
        [this](int32_t human, float width, float height, ViewportScene& scene) {
            arena_->describeScene(human, width, height, scene);
        },
        &arena_->scoreBoardMesh());
    pauseForm_ = std::make_unique<frmPauseGame>();
    const platform::Picture& screen = screen_.picture();
    load_ = std::make_unique<WindowLoad>(
        WindowLoad::Parts{.datum = datum_, .match = *match_, .arena = *arena_, .painter = *painter_,
                          .commands = commands_, .sounds = sounds_,
                          .createViewports = [this] { return createViewports(match_->numPlayers()) != 0; },
                          .playersReady = [this] { playersReady_ = true; }},
        screen_.window(), screen.width(), screen.height(), arena_->look().safeMode);

    // The step's view scale is viewport 0's height / 6; the layout of the roster's humans gives
    // it before the viewports are made.
    int32_t humans = 0;
    for (int32_t i = 1; i <= datum_.players->count(); ++i)
        if (datum_.players->item(i)->human()) ++humans;
    const auto layout = viewportLayout(humans, static_cast<int16_t>(kelvo::nearest(screen.scaleWidth())),
                                       static_cast<int16_t>(kelvo::nearest(screen.scaleHeight())));
    match::Match::Settings settings;
    settings.gameType = arena_->look().gameType;
    settings.width = game.gridWidth();
    settings.height = game.gridHeight();
    settings.increment = kIncrement;
    settings.gameLimit = game.gameLimit();
    settings.standardScale =
        (layout.empty() ? screen.scaleHeight() : static_cast<float>(kelvo::nearest(layout.front().height))) / 6;
    settings.eyeDistance = arena_->settings().eyeDistance;
    settings.sentenceFiles = true;
    match_->load(settings, {datum_.players.get(), datum_.cycleInfo.get()}, *load_);
    load_->unload();
    sounds_.PlayDrone();
    sounds_.PlayGameMusic();

    frameLoop();
    teardown();
}

const std::vector<std::string>& Form1::loadingMessages() const {
    static const std::vector<std::string> kNone;
    return load_ ? load_->messages() : kNone;
}

void Form1::frameLoop() {
    match::MatchStep& step = *match_->step();
    platform::FramePacer pacer(33.0);
    pacer.start();
    step.begin();
    showEvents();

    bool drewThisPass = false;
    platform::runFrameLoop(pacer, {
        .running = [this] { return !exitRequested_; },
        .step = [this] { simulationStep(); },
        // Between steps nothing drawn moves (keys take effect in the step), so a pass without a
        // step or a pause draws nothing and the loop waits for the next step.
        .render =
            [this, &drewThisPass] {
                for (int k = 0; k < match_->numHumans() && k < 4; ++k) paintCanvas(k);
                screen_.present();
                drewThisPass = true;
            },
        .inputWaiting = [] { return platform::GetInputState(); },
        .afterInput =
            [this, &step] {
                if (!pauseRequested_) return;
                const match::InputRequest request = step.processInput(commands_.command());
                commands_.read(step.events());
                showEvents();
                if (request == match::InputRequest::Exit) exitRequested_ = true;
            },
        .paused = [this] { return pauseRequested_; },
        .pauseBranch = [this] { pauseBranch(); },
        .endOfPass =
            [this, &step, &drewThisPass] {
                step.endOfPass();
                if (drewThisPass && probes.afterRender) probes.afterRender(*this);
                drewThisPass = false;
                if (probes.afterPass) probes.afterPass(*this);
            },
        .waitBetweenSteps = true,
    });
}

void Form1::simulationStep() {
    match::MatchStep& step = *match_->step();
    match::InputRequest request = match::InputRequest::None;
    std::optional<std::string> failure;
    {
        // The engine's maths faults wait for the step to end, then show as they always did.
        MathFaultCollector faults;
        try {
            request = step.step(commands_.command());
            arena_->afterStep(step);
        } catch (const match::StepFailure& e) {
            failure = e.what();
        }
        faults.showCollected();
    }
    if (failure) mod::checkLoadStep(false, *failure);  // reported and ended as a failed load step is
    commands_.read(step.events());
    showEvents();
    switch (request) {
        case match::InputRequest::Pause: pauseRequested_ = true; break;
        case match::InputRequest::Exit: exitRequested_ = true; break;
        case match::InputRequest::None: break;
    }
    if (probes.afterStep) probes.afterStep(*this);
}

void Form1::showEvents() {
    const auto events = match_->step()->events();
    painter_->showEvents(events, match_->sentences());
    match::forEachEvent<match::event::Sound>(events, [this](const match::event::Sound& s) { sounds_.play(s); });
}

void Form1::pauseBranch() {
    showPauseMenu(*pauseForm_, this, [this](int code) { keyUp(code); });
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
    attempt([&] { painter_->deleteNitroBar(); });
    attempt([&] { sounds_.STerminate(); });
    playersReady_ = false;
    if (match_->finished() && reported_ == Reported::Nothing) attempt([&] { requestReturnToMenu(); });
    attempt([&] { screen_.hide(); });
}

std::vector<engine::Object3DRef> Form1::get3DObjects() const { return arena_->get3DObjects(); }

// --- keys ------------------------------------------------------------------------------------------------

void Form1::keyDown(int keyCode) { commands_.keyDown(keyCode); }

void Form1::keyUp(int keyCode) {
    if (playersReady_) commands_.keyUp(keyCode);
}

// --- viewports -------------------------------------------------------------------------------------------

int16_t Form1::createViewports(int32_t numPlayers) {
    int32_t humans = 0;
    for (int32_t i = 1; i <= numPlayers; ++i)
        if (match_->riders().isHuman(i)) ++humans;
    const ViewportRect* first = screen_.layOut(humans);
    if (!first) return 1;  // no canvas is moved
    painter_->createPicture(static_cast<int>(kelvo::nearest(first->width)),
                            static_cast<int>(kelvo::nearest(first->height)));
    setViewportsVisible(true, humans);
    return 1;
}

void Form1::setViewportsVisible(bool visible, int32_t count) { screen_.setVisible(visible, count); }

void Form1::paintCanvas(int k) {
    if (k < 0 || k >= static_cast<int>(screen_.canvases().size())) return;
    painter_->paint(k + 1);
    screen_.copy(k, painter_->picBuffer());
}

}  // namespace kelvo::play
