#pragma once
// The game window: runs exactly one match inside its modal show. It loads the match from the
// seven menu objects with progress on the loading window, runs the paced frame loop (one
// simulation step when more than 33 ms have passed, a render of every human viewport on every
// pass), pauses on Esc, tears the match down and reports back through one of its two events.
//
// The simulation itself is match::MatchStep; the window is its observer and does the visual
// work at the step's points: trails, explosions, death views, cameras, pickups and the flag.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine3d/Object3D.h"
#include "engine3d/ScenePass.h"
#include "engine3d/Values.h"
#include "game/match/GameTypeCodes.h"
#include "game/play/MatchSounds.h"
#include "game/match/MatchStep.h"
#include "game/play/CommandBuilder.h"
#include "game/play/GameWindow.h"
#include "game/play/MatchSetup.h"
#include "game/play/ViewportPainter.h"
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

class Form2;
class frmPauseGame;

class Form1 : public GameWindow, private match::MatchObserver {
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
    const match::MatchStep* matchStep() const { return step_.get(); }
    // Paints the viewports: their picture, HUDs, minimaps, log and boards. Made at the load.
    ViewportPainter& painter() const { return *painter_; }
    platform::PictureWidget* window() const { return window_.get(); }
    // What the screen shows (every viewport copied into place).
    const platform::Picture& screen() const { return screen_; }
    // The canvases in use and their places; canvas k shows human k + 1.
    const std::vector<ViewportRect>& canvases() const { return canvases_; }
    const std::vector<std::string>& loadingMessages() const { return loadingMessages_; }
    // The humans' commands, as the key handlers last left them.
    const CommandBuilder& commands() const { return commands_; }
    const engine::LightList& lights() const { return lights_; }
    const std::vector<std::shared_ptr<media::PowerUpCImage>>& powerUps() const { return powerUps_; }
    const std::vector<std::shared_ptr<media::Sprite3D>>& explosions() const { return explosions_; }
    const std::vector<std::shared_ptr<engine::WallSegment>>& walls() const { return walls_; }
    // Paints viewport k (human k + 1) and copies it into place.
    void paintCanvas(int k);
    // How this match looks: from its records at the load.
    const MatchLook& look() const { return look_; }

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
    int32_t getPlayerCount() const;
    int16_t createGrid(int32_t width, int32_t height, int32_t increment);
    int16_t loadPlayerMeshes(int32_t numPlayers);
    void loadScoreBoardLogo();
    int16_t createViewports(int32_t numPlayers);
    void setViewportsVisible(bool visible, int32_t count);
    void stepScoreBoardLogo(const match::LogoColour& logo);
    void loadAnimations();
    void createGridPowerUps();
    void createFlag();
    void createTrailsAndCycles();
    void createChaseCameras();
    void createStringanizer();

    // --- MatchObserver ------------------------------------------------------------------------------
    void wallCorner(int32_t rider, int32_t x, int32_t z) override;
    void setFloatingSegment(int32_t rider) override;
    void deleteWall(int32_t rider) override;
    void setInitialPoint(int32_t rider, int32_t x, int32_t z) override;
    void lowerWallHeight(int32_t rider, float amount) override;
    void resetWallHeight(int32_t rider) override;
    void explosion(int32_t rider, int32_t explosionNumber, int32_t x, int32_t z) override;
    void collectDeathView(int32_t rider, int32_t x, int32_t z, float eyeTheta, float eyePhi, float eyeR,
                          float scaleGoal) override;
    void clearDeathViews() override;
    void restartCamera(int32_t rider, float azimuthStart, float azimuthGoal, float elevationStart,
                       float elevationGoal) override;
    void updateEyeGoals(int32_t rider) override;
    void resetGridPowerUps() override;
    void resetFlag() override;
    void stepAnimations(const match::LogoColour& logo) override;
    void removeFinishedExplosions() override;

    // --- rendering ----------------------------------------------------------------------------------
    // What human's viewport shows of the arena, for a picture of width x height (the painter's
    // scene describer).
    void describeScene(int32_t human, float width, float height, ViewportScene& scene) const;
    // What one object of the frame puts into the depth sort, by the riders' states.
    void collect3DObject(const engine::Object3DRef& item, std::vector<engine::Object3DRef>& out) const;
    // The outline the flag carrier is drawn in, when the game has one and somebody carries it.
    engine::VisualTransformerRef carrierTint() const;
    // The step's events as log lines and the headline, and their sounds.
    void showEvents();

    // --- members -------------------------------------------------------------------------------------
    MatchSounds sounds_;
    CommandBuilder commands_;
    int32_t screenWidth_ = 0, screenHeight_ = 0;
    MenuDatum datum_;
    MatchLook look_;  // made from the match's records at its load
    bool isCaptureTheFlag() const { return look_.gameType == match::game_type::CaptureTheFlag; }
    bool enhancedLights_ = false;
    bool pauseRequested_ = false;
    bool playersReady_ = false;
    float defaultEyeDistance_ = 40;
    float scoreBoardEyeAzimuth_ = 0;
    float eyeElevation_ = 0;
    int32_t gameLimit_ = 0;
    std::vector<std::shared_ptr<engine::CycleMesh>> cycleMeshes_;
    std::shared_ptr<engine::GridSolid3D> grid_;
    engine::LightList lights_;
    Collection<std::shared_ptr<media::AnimationCImage>> animations_;
    std::vector<std::shared_ptr<media::PowerUpCImage>> powerUps_;
    std::vector<std::shared_ptr<media::Sprite3D>> explosions_;
    std::shared_ptr<media::PowerUpCImage> flag_;
    std::shared_ptr<match::PlayersCls> players_;
    std::vector<std::shared_ptr<engine::WallSegment>> walls_;
    std::unique_ptr<match::Stringanizer> stringanizer_;
    engine::PositionCollector positionCollector_;
    engine::ViewPointCollector viewPointCollector_;
    engine::ScaleCollector scaleCollector_;
    std::vector<engine::SphericalValFactory> eyeAzimuthEasers_, eyeElevationEasers_;
    std::shared_ptr<engine::IStaticEnvironment> environment_;
    // The score-board logo: its mesh, turning and colour walk. The painter draws it.
    struct ScoreBoardLogo;
    std::unique_ptr<ScoreBoardLogo> scoreBoardLogo_;
    std::shared_ptr<engine::SolidBehavior> solidBehavior_;
    std::unique_ptr<match::MatchStep> step_;

    // Loading values the loop uses.
    int32_t numPlayers_ = 0, numHumans_ = 0, gridWidth_ = 0, gridHeight_ = 0;
    static constexpr int32_t kIncrement = 10;
    float standardScale_ = 0;

    // The window: one picture widget showing the screen picture; the canvases are its places.
    std::unique_ptr<platform::PictureWidget> window_;
    platform::Picture screen_;
    std::vector<ViewportRect> canvases_;
    std::array<bool, 4> canvasVisible_{false, false, false, false};
    std::unique_ptr<frmPauseGame> pauseForm_;
    std::unique_ptr<Form2> loadingWindow_;
    std::vector<std::string> loadingMessages_;

    std::unique_ptr<ViewportPainter> painter_;

    // Which of the two events this match has raised: the window reports back exactly once.
    bool exitEventRaised_ = false;
    bool returnEventRaised_ = false;
    bool cursorHidden_ = false;
    bool closeRequested_ = false;
};

}  // namespace kelvo::play
