#pragma once
// The visual world of one match: the cycles' meshes, the trails, the pickups and the flag, the
// explosions, the lights, the chase cameras with the death views, the floor and surroundings,
// and the score boards' logo. It is the match step's observer: it follows each step's events,
// derives from the riders' state what every step moves (afterStep), and describes one scene
// per viewport for a ScenePass to render. It draws nothing itself and needs no window.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/Object3D.h"
#include "engine3d/ScenePass.h"
#include "engine3d/Values.h"
#include "game/match/MatchStep.h"
#include "game/match/Riders.h"
#include "game/play/LogoColourWalk.h"
#include "game/play/MatchSetup.h"
#include "game/play/ScoreBoardMesh.h"
#include "game/play/ViewportScene.h"
#include "platform/Collection.h"

namespace kelvo::engine {
class CycleMesh;
class GridSolid3D;
class IStaticEnvironment;
class SolidBehavior;
class WallSegment;
}  // namespace kelvo::engine
namespace kelvo::media {
class AnimationCImage;
class PowerUpCImage;
class Sprite3D;
}  // namespace kelvo::media
namespace kelvo::match { class PlayersCls; }
namespace kelvo::platform { class Picture; }

namespace kelvo::play {

class ArenaView final : public match::MatchObserver {
public:
    struct Settings {
        int32_t gridWidth = 300, gridHeight = 100, increment = 10;
        bool enhancedLights = false;
        float eyeElevation = float(3.14159265358979 / 11);  // the chase cameras' base elevation
        float eyeDistance = 40;                             // the score-board logo's camera distance
    };
    static constexpr int16_t kAmbient = 200;

    ArenaView();
    ~ArenaView() override;
    ArenaView(const ArenaView&) = delete;
    ArenaView& operator=(const ArenaView&) = delete;

    // The match it shows and how; before the loading steps below.
    void attach(match::PlayersCls& players, const MatchLook& look, const Settings& settings);

    // --- the loading steps, in the load's order ---------------------------------------------------
    void createBehaviours();
    // Every rider's cycle from its profile's cycle; false when one cannot be loaded.
    bool loadCycleMeshes(const match::Riders::PlayerList& profiles, const match::Riders::CycleList& cycles);
    void loadEnvironment(std::shared_ptr<engine::IStaticEnvironment> environment);
    bool createGrid();
    void loadScoreBoardLogo();
    void createLights();
    // The largest sprite's side, from the first viewport's picture.
    void setUpSprites(const platform::Picture& viewport);
    // The explosions' and pickups' animations; gives the number of explosions.
    int32_t loadAnimations();
    void createGridPowerUps();
    void createFlag();
    void createTrails();
    void createChaseCameras();
    void clearDeathViews() override;
    // The faces of rider i's cycle.
    int32_t cycleFaces(int32_t rider) const;
    // Lets go of the animations, pickups and flag (the match's teardown).
    void release();

    // --- scenes ---------------------------------------------------------------------------------------
    // Human's scene (from 1) for a picture of width x height (scale units), into `scene`, whose
    // content comes empty: the chase view behind the watched rider, or for a rider who is out
    // the death view where it died. Not for a score board (a match or game over).
    void describeScene(int32_t human, float width, float height, ViewportScene& scene) const;
    // What an object of the scene puts into the depth sort, by the riders' states.
    void collect3DObject(const engine::Object3DRef& item, std::vector<engine::Object3DRef>& out) const;
    // The objects of the frame that enter the depth sort.
    std::vector<engine::Object3DRef> get3DObjects() const;

    const MatchLook& look() const { return look_; }
    const Settings& settings() const { return settings_; }
    const engine::LightList& lights() const { return lights_; }
    const std::vector<std::shared_ptr<engine::CycleMesh>>& cycles() const { return cycleMeshes_; }
    const std::vector<std::shared_ptr<engine::WallSegment>>& walls() const { return walls_; }
    const std::vector<std::shared_ptr<media::PowerUpCImage>>& powerUps() const { return powerUps_; }
    const std::vector<std::shared_ptr<media::Sprite3D>>& explosions() const { return explosions_; }
    const std::shared_ptr<media::PowerUpCImage>& flag() const { return flag_; }
    const std::shared_ptr<engine::SolidBehavior>& behaviour() const { return solidBehavior_; }
    ScoreBoardMesh& scoreBoardMesh() { return scoreBoardMesh_; }
    // The rider's chase camera: its azimuth and its elevation, each eased toward its goal.
    const engine::SphericalValFactory& cameraAzimuth(int32_t rider) const {
        return eyeAzimuthEasers_.at(static_cast<std::size_t>(rider));
    }
    const engine::SphericalValFactory& cameraElevation(int32_t rider) const {
        return eyeElevationEasers_.at(static_cast<std::size_t>(rider));
    }

    // --- after every simulation step ---------------------------------------------------------------------
    // What the step's riders now are: the trails' moving ends, the chase cameras' goals while the
    // round plays on, the animations and the logo, the finished explosions gone.
    void afterStep(const match::MatchStep& step);
    // The moving end of the rider's trail follows the cycle.
    void setFloatingSegment(int32_t rider);
    // The rider's camera goals from its direction, last direction, speed and state.
    void updateEyeGoals(int32_t rider);
    // Frames of explosions, pickups and flag; the logo's rotation and colours from its first
    // colour; the camera easing.
    void stepAnimations(const match::LogoColour& logo);
    void removeFinishedExplosions();

    // --- the step's events (MatchObserver) -------------------------------------------------------------
    void wallCorner(int32_t rider, int32_t x, int32_t z) override;
    void deleteWall(int32_t rider) override;
    void setInitialPoint(int32_t rider, int32_t x, int32_t z) override;
    void lowerWallHeight(int32_t rider, float amount) override;
    void resetWallHeight(int32_t rider) override;
    void explosion(int32_t rider, int32_t explosionNumber, int32_t x, int32_t z) override;
    void collectDeathView(int32_t rider, int32_t x, int32_t z, float scaleGoal) override;
    void restartCamera(int32_t rider, float azimuthStart, float azimuthGoal, float elevationStart) override;
    void resetGridPowerUps() override;
    void resetFlag() override;

private:
    bool isCaptureTheFlag() const;
    // The outline the flag carrier is drawn in, when the game has one and somebody carries it.
    engine::VisualTransformerRef carrierTint() const;
    void describe(int32_t state, int32_t viewed, float viewX, float viewY, float viewZ, float scale, float azimuth,
                  float elevation, float eyeDistance, int32_t focusRider, float width, float height,
                  ViewportScene& out) const;

    match::PlayersCls* players_ = nullptr;
    MatchLook look_;
    Settings settings_;
    std::shared_ptr<engine::SolidBehavior> solidBehavior_;
    std::vector<std::shared_ptr<engine::CycleMesh>> cycleMeshes_;
    std::shared_ptr<engine::GridSolid3D> grid_;
    std::shared_ptr<engine::IStaticEnvironment> environment_;
    engine::LightList lights_;
    Collection<std::shared_ptr<media::AnimationCImage>> animations_;
    std::vector<std::shared_ptr<media::PowerUpCImage>> powerUps_;
    std::vector<std::shared_ptr<media::Sprite3D>> explosions_;
    std::shared_ptr<media::PowerUpCImage> flag_;
    std::vector<std::shared_ptr<engine::WallSegment>> walls_;
    engine::PositionCollector positionCollector_;
    engine::ViewPointCollector viewPointCollector_;
    engine::ScaleCollector scaleCollector_;
    std::vector<engine::SphericalValFactory> eyeAzimuthEasers_, eyeElevationEasers_;
    ScoreBoardMesh scoreBoardMesh_;
    LogoColourWalk logoColours_;
    bool gameFinished_ = false;  // as the last step left it
};

}  // namespace kelvo::play
