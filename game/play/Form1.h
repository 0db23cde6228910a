#pragma once
// The game window: runs exactly one match inside its modal show. It loads the match from the
// seven menu objects with progress on the loading window, runs the paced frame loop (one
// simulation step when more than 33 ms have passed, a paint of every human viewport on every
// pass that stepped), pauses on Esc, tears the match down and reports back through one of its
// two events.
//
// The match is match::Match (riders, sentences, step); what it shows is the arena view's
// (ArenaView, the step's observer); each viewport's picture is the viewport painter's
// (ViewportPainter), copied into its place on the screen (MatchScreen).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine3d/Object3D.h"
#include "game/match/Match.h"
#include "game/play/CommandBuilder.h"
#include "game/play/GameWindow.h"
#include "game/play/MatchScreen.h"
#include "game/play/MatchSounds.h"

namespace kelvo::play {

class ArenaView;
class Form1;
class frmPauseGame;
class ViewportPainter;
class WindowLoad;

// What tools and tests hear of a running match: after every simulation step, after every pass
// that drew (a pass without a step or a pause draws nothing), and at the end of every pass.
struct MatchProbes {
    std::function<void(Form1&)> afterStep, afterRender, afterPass;
};

class Form1 : public GameWindow {
public:
    // Sounds through the media layer by default; a factory gives the match's sound banks
    // instead (tests record them, a silent run plays nothing).
    explicit Form1(SoundBankFactory soundBanks = {});
    ~Form1() override;

    // --- the handshake (GameWindow) ------------------------------------------------------------
    void setScreenMetrics(int32_t screenWidth, int32_t screenHeight) override;
    void receiveMenuDatum(const MenuDatum& datum) override;
    void showModal() override;
    void requestExitToSystem() override;
    void requestReturnToMenu() override;

    // --- the key handlers (virtual-key codes; the shift state is ignored) ----------------------------
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    // The objects of the frame that enter the depth sort (the arena view's).
    std::vector<engine::Object3DRef> get3DObjects() const;

    // --- for tools and tests -----------------------------------------------------------------------------
    MatchProbes probes;
    // The match and its parts, once the load has begun.
    const match::Match* match() const { return match_.get(); }
    const ArenaView& arena() const { return *arena_; }
    ViewportPainter& painter() const { return *painter_; }
    MatchScreen& screen() { return screen_; }
    // The humans' commands, as the key handlers last left them.
    const CommandBuilder& commands() const { return commands_; }
    const std::vector<std::string>& loadingMessages() const;
    // Paints viewport k (human k + 1) and copies it into place.
    void paintCanvas(int k);

private:
    void loadHandler();
    void loadAndRunMatch();
    void frameLoop();
    void simulationStep();
    void pauseBranch();
    void teardown();
    // Lays out one canvas per human and sizes the viewport picture; 1.
    int16_t createViewports(int32_t numPlayers);
    void setViewportsVisible(bool visible, int32_t count);
    // The step's events: the log's lines and headline, and the sounds.
    void showEvents();

    MatchSounds sounds_;
    CommandBuilder commands_;
    MenuDatum datum_;
    MatchScreen screen_;
    std::unique_ptr<match::Match> match_;
    std::unique_ptr<ArenaView> arena_;
    std::unique_ptr<ViewportPainter> painter_;
    std::unique_ptr<WindowLoad> load_;
    std::unique_ptr<frmPauseGame> pauseForm_;
    bool exitRequested_ = false, pauseRequested_ = false, playersReady_ = false;
    // The window reports back exactly once.
    enum class Reported { Nothing, Exit, Return } reported_ = Reported::Nothing;
};

}  // namespace kelvo::play
