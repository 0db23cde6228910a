#pragma once
// The game window: runs exactly one match inside its modal show. It loads the match from the
// seven menu objects with progress on the loading window, runs the paced frame loop (one
// simulation step when more than 33 ms have passed, a render of every human viewport on every
// pass), pauses on Esc, tears the match down and reports back through one of its two events.
//
// The match is match::Match (riders, sentences, step); what it shows is the arena view's
// (ArenaView, the step's observer): trails, explosions, death views, cameras, pickups, the flag.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine3d/Object3D.h"
#include "engine3d/ScenePass.h"
#include "engine3d/Values.h"
#include "game/match/GameTypeCodes.h"
#include "game/match/Match.h"
#include "game/play/MatchSounds.h"
#include "game/match/MatchStep.h"
#include "game/play/CommandBuilder.h"
#include "game/play/GameWindow.h"
#include "game/play/MatchSetup.h"
#include "game/play/Viewports.h"
#include "platform/Collection.h"
#include "platform/draw/Picture.h"

namespace kelvo::engine {
class CycleMesh;
class GridSolid3D;
class IStaticEnvironment;
class Mesh;
class SolidBehavior;
class WallSegment;
}  // namespace kelvo::engine
namespace kelvo::media {
class AnimationCImage;
class PowerUpCImage;
class Sprite3D;
}  // namespace kelvo::media
namespace kelvo::match {
class Stringanizer;
}  // namespace kelvo::match
namespace kelvo::platform { class PictureWidget; }

namespace kelvo::play {

class Announcement;
class ArenaView;
class Form2;
class frmPauseGame;

class Form1 : public GameWindow, private match::LoadHooks {
public:
    // Sounds through the media layer; a factory gives the match's sound banks instead (tests
    // record them, a silent run plays nothing).
    Form1();
    explicit Form1(SoundBankFactory soundBanks);
    ~Form1() override;

    // --- the handshake (GameWindow) ------------------------------------------------------------
    void setScreenMetrics(int32_t screenWidth, int32_t screenHeight) override;
    void receiveMenuDatum(const MenuDatum& datum) override;
    void showModal() override;
    void requestExitToSystem() override;
    void requestReturnToMenu() override;

    // --- state the loop and its callers share --------------------------------------------------------
    int32_t frameCounter = 0;
    bool exitRequested = false;
    bool gameFinished = false;

    // --- the key handlers (virtual-key codes; the shift state is ignored) ----------------------------
    void keyDown(int keyCode);
    void keyUp(int keyCode);

    // --- scene operations (the moves of a frame are the scene pass's) ----------------------------------
    // The objects of the frame that enter the depth sort.
    std::vector<engine::Object3DRef> get3DObjects() const;

    // --- for tools and tests -----------------------------------------------------------------------------
    // Called after every simulation step, after every pass that drew (a pass without a step or
    // a pause draws nothing), and at the end of every pass.
    std::function<void(Form1&)> afterStep;
    std::function<void(Form1&)> afterRender;
    std::function<void(Form1&)> afterPass;
    const std::shared_ptr<match::PlayersCls>& players() const { return players_; }
    const match::MatchStep* matchStep() const { return step_; }
    Announcement* announcements() const { return announcements_.get(); }
    platform::PictureWidget* window() const { return window_.get(); }
    // What the screen shows (every viewport copied into place).
    const platform::Picture& screen() const { return screen_; }
    const platform::Picture& picBuffer() const { return picBuffer_; }
    // The canvases in use and their places; canvas k shows human k + 1.
    const std::vector<ViewportRect>& canvases() const { return canvases_; }
    const std::vector<std::string>& loadingMessages() const { return loadingMessages_; }
    // The humans' commands, as the key handlers last left them.
    const CommandBuilder& commands() const { return commands_; }
    // The match's visual world.
    const ArenaView& arena() const { return *arena_; }
    // Renders viewport k into the buffer and copies it into place.
    void paintCanvas(int k);
    // What the last render of a viewport drew, for tests.
    struct ViewportParts {
        bool scene = false, hud = false, miniMap = false, log = false, bigDisplay = false, scoreBoard = false,
             deathTexts = false;
    };
    // How this match looks: from its records at the load.
    const MatchLook& look() const { return look_; }
    const ViewportParts& lastParts(int k) const { return lastParts_.at(static_cast<std::size_t>(k)); }

private:
    // --- load, loop, teardown ----------------------------------------------------------------------
    void loadHandler();
    void unloadHandler();
    void loadAndRunMatch();
    void prepareLoad();
    void loadSteps();
    void frameLoop();
    void pauseBranch();
    void simulationStep();
    void teardown();
    void checkRecords() const;
    void closeRequest();
    void setLabel(const std::string& text);

    // --- loading pieces ----------------------------------------------------------------------------
    int16_t createViewports(int32_t numPlayers);
    void setViewportsVisible(bool visible, int32_t count);
    // The HUD panels, nitro bar, minimaps, pointers and score-board logo (Form1Hud.cpp).
    void createOverlayObjects();
    void createHuds();
    void loadNitroStep();
    float loadNitroBar(platform::Picture& pic, float w, float h, float room);
    void deleteNitroBar();
    void initializeVectorPointers(int32_t entries);
    void resetVectorPointers();
    void createMiniMaps();
    void setUpViewportPictures();
    void createAnnouncements();
    void logLoadedMatch() const;
    // The match's load asks these (LoadHooks).
    void label(const std::string& text) override;
    void run(match::WindowStep step) override;
    void report(bool ok, const std::string& failure) override;
    int32_t cycleFaces(int32_t rider, int32_t fallback) override;
    std::optional<match::SoundCounts> loadSounds() override;

    // --- rendering ----------------------------------------------------------------------------------
    void renderViewport(platform::Picture& pic, int32_t index);
    // Human `index`'s view of the arena, as the arena view describes it.
    void drawScene(platform::Picture& pic, int32_t index);
    void clearPicture(platform::Picture& pic);
    void drawHud(platform::Picture& pic, int32_t index, int32_t viewed, bool drawName, bool drawScore, bool drawFrags,
                 bool drawNitro, bool drawSide);
    void drawMiniMap(platform::Picture& pic, int32_t index);
    void drawScoreBoardLogo(platform::Picture& pic);
    void drawDeath(platform::Picture& pic, int32_t index, int32_t state);
    // The step's events as log lines and the headline.
    void showEvents();
    void getTeamTotals(std::vector<int32_t>& teamScores, std::vector<int32_t>& teamColors) const;
    // Runs one part of a rendered pass; an error skips the part and is logged once per part.
    template <class Part>
    bool renderPart(const char* name, Part&& part);

    // --- members -------------------------------------------------------------------------------------
    MatchSounds sounds_;
    CommandBuilder commands_;
    int32_t screenWidth_ = 0, screenHeight_ = 0;
    MenuDatum datum_;
    MatchLook look_;  // made from the match's records at its load
    bool isCaptureTheFlag() const { return look_.gameType == match::game_type::CaptureTheFlag; }
    bool pauseRequested_ = false;
    bool playersReady_ = false;
    std::shared_ptr<match::PlayersCls> players_;
    std::unique_ptr<Announcement> announcements_;
    // The HUD panels, nitro bar, minimaps and pointers (Form1Hud.cpp).
    struct Overlays;
    std::unique_ptr<Overlays> overlays_;
    std::unique_ptr<ArenaView> arena_;
    std::unique_ptr<match::Match> match_;
    match::MatchStep* step_ = nullptr;  // the match's, once loaded
    bool viewportsMade_ = false;

    // Loading values the loop uses.
    int32_t numPlayers_ = 0, numHumans_ = 0, gridWidth_ = 0, gridHeight_ = 0;
    static constexpr int32_t kIncrement = 10;

    // The window: one picture widget showing the screen picture; the canvases are its places.
    std::unique_ptr<platform::PictureWidget> window_;
    platform::Picture screen_;
    platform::Picture picBuffer_;
    std::vector<ViewportRect> canvases_;
    std::array<bool, 4> canvasVisible_{false, false, false, false};
    std::unique_ptr<frmPauseGame> pauseForm_;
    std::unique_ptr<Form2> loadingWindow_;
    std::vector<std::string> loadingMessages_;

    // The frame's scene.
    engine::ScenePass scenePass_{picBuffer_};
    std::array<ViewportParts, 4> lastParts_{};
    std::set<std::string> loggedRenderErrors_;

    // Which of the two events this match has raised: the window reports back exactly once.
    bool exitEventRaised_ = false;
    bool returnEventRaised_ = false;
    bool cursorHidden_ = false;
    bool closeRequested_ = false;
};

}  // namespace kelvo::play
