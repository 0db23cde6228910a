/*
 * Builds and keeps the 3D objects of a match's arena and turns them into one scene per viewport.
 * These objects are the riders' cycle meshes and trails, the power-up pickups, the flag, explosion
 * sprites, the score-board logo, the lights and the chase-camera easers. attach sets the players,
 * look and settings that every other method reads. createBehaviours must run before the load and
 * create methods, which hand solidBehavior_ to cycles, environment, grid and trails. During play,
 * event methods edit trails, explosions and cameras, and afterStep advances goals, trail ends and
 * animations. describeScene then fills a ViewportScene for each viewport. Riders are numbered from
 * 1: cycleMeshes_ and walls_ hold rider i at index i-1, while the easers hold it at index i. World
 * x and z are negated throughout.
 */
#include "game/play/ArenaView.h"

#include <span>
#include <string>
#include <variant>

#include "engine3d/Math3D.h"
#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "engine3d/RiderCycle.h"
#include "engine3d/Scenery.h"
#include "engine3d/Walls.h"
#include "game/match/GameTypeCodes.h"
#include "game/match/PlayersCls.h"
#include "game/play/BlockAnchors.h"
#include "game/play/ChaseCamera.h"
#include "game/play/Viewports.h"
#include "media/Animation.h"
#include "media/CImage.h"
#include "platform/Color.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "records/CycleInfo.h"
#include "records/GameRelatedMod.h"
#include "records/PlayerInfo.h"

namespace kelvo::play {

using match::PlayerState::Dying;
using match::PlayerState::GameOver;
using match::PlayerState::MatchOver;
using match::PlayerState::Out;
using match::PlayerState::Respawning;
using match::PlayerState::Spectating;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int32_t kAnnounceColour = 0xFFFF00;

// Rider number as text, the key under which the death-view collectors store and read a rider's
// entries; rider 3 is stored under "3".
std::string riderKey(int32_t rider) { return std::to_string(rider); }

// The colour of a power-up pickup by its anchor kind.
void pickupColour(int32_t kind, int32_t& r, int32_t& g, int32_t& b) {
    // The same colour anchorLightColour gives an anchor's light, widened from 16-bit parts for
    // LoadPowerUp.
    int16_t r16, g16, b16;
    anchorLightColour(kind, r16, g16, b16);
    r = r16;
    g = g16;
    b = b16;
}

}  // namespace

ArenaView::ArenaView() = default;
ArenaView::~ArenaView() = default;

// Keeps only a pointer to the players, so they must outlive the view; look and settings are
// copied. Walls, explosions and the finished flag are cleared, while meshes, pickups and cameras
// wait for the load and create methods.
void ArenaView::attach(match::PlayersCls& players, const MatchLook& look, const Settings& settings) {
    players_ = &players;
    look_ = look;
    settings_ = settings;
    walls_.clear();
    explosions_.clear();
    gameFinished_ = false;
}

bool ArenaView::isCaptureTheFlag() const { return look_.gameType == match::game_type::CaptureTheFlag; }

// --- loading ----------------------------------------------------------------------------------------------

void ArenaView::createBehaviours() { solidBehavior_ = std::make_shared<engine::SolidBehavior>(); }

// Fills one mesh per rider in rider order, so rider i is cycleMeshes_[i-1]. It returns false when
// a profile's mesh index lies outside 1..count, for example 5 with 4 cycles, or when a
// kelvo::Error is thrown. In that case the list holds only the riders loaded before.
bool ArenaView::loadCycleMeshes(const match::Riders::PlayerList& profiles, const match::Riders::CycleList& cycles) {
    try {
        cycleMeshes_.clear();
        const match::Riders& riders = players_->riders();
        for (int32_t i = 1; i <= riders.PNumPlayers(); ++i) {
            int16_t r, g, b;
            riders.PColor(i, r, g, b);
            const int32_t meshIndex = profiles.item(i)->meshIndex();
            if (meshIndex < 1 || meshIndex > cycles.count()) return false;
            const std::string& name = cycles.item(meshIndex)->getMeshFilename();
            // Each cycle takes its rider's colour and culls through the shared solidBehavior_.
            auto cycle = engine::loadRiderCycle(name, platform::rgb(r, g, b), {.cull = solidBehavior_});
            // A missing file fails the load step; a file that holds no solid rides as a cycle
            // without faces.
            if (cycle->mesh()->solids().empty() && !engine::cycleMeshExists(name))
                raise(1, "Form1", "Cannot load the cycle mesh " + platform::displayPath(engine::cycleMeshFile(name)));
            cycleMeshes_.push_back(std::move(cycle));
        }
        return true;
    } catch (const kelvo::Error&) {
        return false;
    }
}

// Takes the environment over and sizes it to the grid in settings_, so attach must have run first.
void ArenaView::loadEnvironment(std::shared_ptr<engine::IStaticEnvironment> environment) {
    environment_ = std::move(environment);
    environment_->initialize(static_cast<float>(settings_.gridWidth), static_cast<float>(settings_.gridHeight),
                             settings_.increment, "\\MESH\\dc\\murs\\", "\\MESH\\dc\\edifices\\", solidBehavior_, 5,
                             50, 150);
}

// Succeeds only when both sides are whole multiples of a positive increment and the arena is not a
// single cell. For example, 200 by 100 with increment 10 gives 20 columns and 10 rows, while 10 by
// 10 with increment 10 is refused.
bool ArenaView::createGrid() {
    const int32_t width = settings_.gridWidth, height = settings_.gridHeight, increment = settings_.increment;
    if (increment <= 0 || width % increment != 0 || height % increment != 0) return false;
    if (width == height && height == increment) return false;
    const int32_t columns = width / increment, rows = height / increment;
    grid_ = std::make_shared<engine::GridSolid3D>();
    engine::GridSolid3DYFac flat;
    // The colour is packed as R | G<<8 | B<<16; for example R 255, G 0, B 0 gives 0x0000FF.
    grid_->initialize(0, static_cast<float>(-increment), static_cast<int16_t>(columns), 0,
                      static_cast<float>(-increment), static_cast<int16_t>(rows),
                      static_cast<uint32_t>(look_.gridColorR | look_.gridColorG << 8 | look_.gridColorB << 16), flat,
                      solidBehavior_);
    return true;
}

void ArenaView::loadScoreBoardLogo() {
    auto logo = std::make_shared<engine::Mesh>();
    // A missing logo file gives an empty mesh: the score boards show no logo.
    for (const engine::Solid3dRef& solid : engine::OrbrinMeshIOClient().OpenFile("\\mesh\\kelvo"))
        logo->addSolid(solid);
    scoreBoardMesh_.initialize(logo, static_cast<float>(5 * kPi), settings_.eyeElevation, settings_.eyeDistance);
    scoreBoardMesh_.setColors(150, 0, 0);
}

void ArenaView::setUpSprites(const platform::Picture& viewport) { setUpMatchSprites(look_, viewport); }

void ArenaView::createLights() {
    lights_ = createLightSources(settings_.gridWidth, settings_.gridHeight, settings_.increment,
                                 settings_.enhancedLights, players_->arena());
}

// Returns the number of explosion animations. Their keys exp1 to exp6 are what explosion() builds
// from its number, so an explosion number must lie in 1..6. Explosions play once; pickup
// animations loop.
int32_t ArenaView::loadAnimations() {
    animations_ = {};
    struct Row {
        const char* key;
        const char* pattern;
        int32_t frames;
    };
    static const Row kExplosions[] = {
        {"exp1", "\\textures\\expr1_ .dib", 30}, {"exp2", "\\textures\\expr2_ .dib", 30},
        {"exp3", "\\textures\\expr3_ .dib", 50}, {"exp4", "\\textures\\expr4_ .dib", 33},
        {"exp5", "\\textures\\expr5_ .dib", 23}, {"exp6", "\\textures\\expr6_ .dib", 44},
    };
    auto load = [&](const std::string& key, const std::string& pattern, int32_t frames, bool loops) {
        auto animation = std::make_shared<media::AnimationCImage>();
        animations_.add(animation, key);
        animation->LoadSprite(pattern, 1, frames, loops, 32, look_.safeMode);
    };
    for (const Row& row : kExplosions) load(row.key, row.pattern, row.frames, false);
    // Counted before the pickups are added, so only the explosion rows are in it.
    const int32_t explosions = animations_.count();
    for (const match::PowerUp& block : match::kPowerUps)
        load(match::pickupAnimationKey(block), match::pickupTexturePattern(block), block.frames, true);
    return explosions;
}

// Makes one pickup per non-flag anchor, in forEachBlockAnchor's order, which resetGridPowerUps
// relies on to reuse them by index. A pickup spans from (-i, -j) to (-i-6, -j-6).
void ArenaView::createGridPowerUps() {
    powerUps_.clear();
    forEachBlockAnchor(players_->arena(), settings_.gridWidth, settings_.gridHeight, settings_.increment,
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

// flag_ is always made; it is loaded only if the arena has a flag anchor, and with several flag
// anchors the last one visited wins.
void ArenaView::createFlag() {
    flag_ = std::make_shared<media::PowerUpCImage>();
    int32_t r, g, b;
    records::GameRelatedMod::splitRGB(kAnnounceColour, r, g, b);
    forEachBlockAnchor(players_->arena(), settings_.gridWidth, settings_.gridHeight, settings_.increment,
                       [&](int32_t i, int32_t j, const match::PowerUp& block) {
        if (block.isFlag())
            flag_->LoadPowerUp(animations_.item(match::pickupAnimationKey(block)), float(-i), float(-j), float(-i - 6),
                               float(-j - 6), 32, r, g, b);
    });
}

// One trail per rider, rebuilt from scratch, starting at the rider's current position with x and z
// negated.
void ArenaView::createTrails() {
    const match::Riders& riders = players_->riders();
    walls_.clear();
    for (int32_t i = 1; i <= riders.PNumPlayers(); ++i) {
        auto wall = std::make_shared<engine::WallSegment>();
        wall->initialize(static_cast<uint32_t>(riders.PLongColor(i)), 0.5f, float(-riders.PX(i)), float(-riders.PZ(i)),
                         solidBehavior_);
        walls_.push_back(std::move(wall));
    }
}

void ArenaView::createChaseCameras() {
    const match::Riders& riders = players_->riders();
    const int32_t n = riders.PNumPlayers();
    // Sized n+1 so rider numbers index directly; slot 0 stays default and is never stepped.
    eyeAzimuthEasers_.assign(static_cast<std::size_t>(n) + 1, {});
    eyeElevationEasers_.assign(static_cast<std::size_t>(n) + 1, {});
    for (int32_t i = 1; i <= n; ++i) {
        float speed = 8;
        eyeAzimuthEasers_[static_cast<std::size_t>(i)].initialize(riders.getEyeTheta(i), 0, speed, 0, 1);
        speed = 8;
        eyeElevationEasers_[static_cast<std::size_t>(i)].initialize(riders.getEyePhi(i), 0, speed, 0, 0);
        // Sets each camera's goals at once from the rider's direction and speed.
        updateEyeGoals(i);
    }
}

// at() throws for a rider outside 1..number of loaded meshes.
int32_t ArenaView::cycleFaces(int32_t rider) const {
    return cycleMeshes_.at(static_cast<std::size_t>(rider - 1))->GetFaceNum();
}

// Drops animations, pickups and the flag; meshes, trails, grid and cameras stay.
void ArenaView::release() {
    animations_ = {};
    powerUps_.clear();
    flag_.reset();
}

// --- after every step -------------------------------------------------------------------------------------

namespace {

// A step that ended the game or won a round leaves every rider on the score boards: there the
// cameras keep their goals until the next round restarts them.
bool roundPlayedOn(std::span<const match::MatchEvent> events) {
    for (const match::MatchEvent& e : events) {
        if (std::holds_alternative<match::event::GameEnd>(e)) return false;
        if (const auto* end = std::get_if<match::event::RoundEnd>(&e))
            if (end->outcome == match::RoundOutcome::Won) return false;
    }
    // No events at all counts as a round still being played.
    return true;
}

}  // namespace

// follow reads gameFinished_ before this step updates it, so once a game has finished no later
// step moves the camera goals. Trail ends, animations and explosion removal still run every step.
void ArenaView::afterStep(const match::MatchStep& step) {
    const int32_t n = players_->riders().PNumPlayers();
    // A finished game plays no more rounds.
    const bool follow = !gameFinished_ && roundPlayedOn(step.events());
    gameFinished_ = step.gameFinished();
    if (follow)
        for (int32_t i = 1; i <= n; ++i) updateEyeGoals(i);
    for (int32_t i = 1; i <= n; ++i) setFloatingSegment(i);
    stepAnimations(step.logoColour());
    removeFinishedExplosions();
}

// --- the step's events ------------------------------------------------------------------------------------

void ArenaView::wallCorner(int32_t rider, int32_t x, int32_t z) {
    walls_[static_cast<std::size_t>(rider - 1)]->addFixedSegment(float(-x), float(-z));
}

// The live end of the trail follows the rider, shifted from its negated position by WallShifter
// according to direction and speed.
void ArenaView::setFloatingSegment(int32_t rider) {
    const match::Riders& riders = players_->riders();
    const uint8_t d = riders.PD(rider);
    const auto speed = static_cast<float>(riders.GetSpeed(rider));
    const float x = engine::WallShifter::shiftX(d, speed, float(-riders.PX(rider)));
    const float z = engine::WallShifter::shiftY(d, speed, float(-riders.PZ(rider)));
    walls_[static_cast<std::size_t>(rider - 1)]->setFloatingSegment(x, z);
}

void ArenaView::deleteWall(int32_t rider) { walls_[static_cast<std::size_t>(rider - 1)]->deleteWall(); }

void ArenaView::setInitialPoint(int32_t rider, int32_t x, int32_t z) {
    walls_[static_cast<std::size_t>(rider - 1)]->setInitialPoint(float(-x), float(-z));
}

void ArenaView::lowerWallHeight(int32_t rider, float amount) {
    walls_[static_cast<std::size_t>(rider - 1)]->lowerWallHeight(amount);
}

void ArenaView::resetWallHeight(int32_t rider) { walls_[static_cast<std::size_t>(rider - 1)]->resetHeight(); }

void ArenaView::explosion(int32_t, int32_t explosionNumber, int32_t x, int32_t z) {
    auto sprite = std::make_shared<media::Sprite3D>();
    // The number picks the animation keyed "exp"+number; explosion 2 plays exp2.
    sprite->initialize(animations_.item("exp" + std::to_string(explosionNumber)), float(-x), 0, float(-z), true);
    explosions_.push_back(std::move(sprite));
}

// Records where the rider died, stored negated, together with its eye angles, distance and scale
// goal. describeScene reads the position and scale back, under this key, while the rider is Out.
void ArenaView::collectDeathView(int32_t rider, int32_t x, int32_t z, float scaleGoal) {
    const match::Riders& riders = players_->riders();
    const std::string key = riderKey(rider);
    positionCollector_.addPoint(float(-x), 0, float(-z), key);
    viewPointCollector_.addViewpointAmpThetaPhi(riders.getEyeTheta(rider), riders.getEyePhi(rider),
                                                riders.getEyeR(rider), key);
    scaleCollector_.addScale(scaleGoal, key);
}

void ArenaView::clearDeathViews() {
    positionCollector_.clear();
    viewPointCollector_.clear();
    scaleCollector_.clear();
}

// Azimuth eases from its start to the given goal; elevation eases from its start to the settings'
// eye elevation. at() throws for a rider createChaseCameras did not cover.
void ArenaView::restartCamera(int32_t rider, float azimuthStart, float azimuthGoal, float elevationStart) {
    float speed = 8;
    eyeAzimuthEasers_.at(static_cast<std::size_t>(rider)).initialize(azimuthStart, azimuthGoal, speed, 0, 1);
    speed = 8;
    eyeElevationEasers_.at(static_cast<std::size_t>(rider))
        .initialize(elevationStart, settings_.eyeElevation, speed, 0, 0);
}

// The azimuth goal is worked out from the previous goal, the current and last direction and the
// rider's state; the elevation goal is worked out from the eye elevation and the speed.
void ArenaView::updateEyeGoals(int32_t rider) {
    const match::Riders& riders = players_->riders();
    engine::SphericalValFactory& az = eyeAzimuthEasers_.at(static_cast<std::size_t>(rider));
    engine::SphericalValFactory& el = eyeElevationEasers_.at(static_cast<std::size_t>(rider));
    const int32_t state = riders.MyState(rider);
    az.setGoal(chaseAzimuthGoal(az.getGoal(), riders.PD(rider), riders.getLastDirection(rider), state));
    el.setGoalRad(chaseElevationGoal(settings_.eyeElevation, riders.GetSpeed(rider)));
}

// Walks the anchors in the same order as createGridPowerUps, reusing pickups by index. anchor
// counts every anchor, flag anchors included, while pickups counts only non-flag ones. For
// example, anchors flag, B, C give 2 pickups and the lights lights_[10], [11], [12].
void ArenaView::resetGridPowerUps() {
    std::size_t anchor = 0, pickups = 0;
    forEachBlockAnchor(players_->arena(), settings_.gridWidth, settings_.gridHeight, settings_.increment,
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
        if (settings_.enhancedLights) {
            int16_t r, g, bl;
            anchorLightColour(block.anchor(), r, g, bl);
            // Anchor lights start at index 10, and only a slot exactly one past the end is
            // appended, so lights_ must already reach index 10.
            const std::size_t at = 10 + anchor - 1;
            if (at == lights_.size()) lights_.push_back(std::make_shared<LightSource>());
            lights_[at]->initialize(float(-i - 3), 1, float(-j - 3), r, g, bl);
        }
    });
    // Fewer blocks than before: the pickups and lights left over are hidden and darkened.
    for (std::size_t p = pickups; p < powerUps_.size(); ++p) powerUps_[p]->visible(false);
    // Leftover anchor lights are reset to zero colour at the origin rather than removed.
    if (settings_.enhancedLights)
        for (std::size_t l = 10 + anchor; l < lights_.size(); ++l) lights_[l]->initialize(0, 1, 0, 0, 0, 0);
}

// Does nothing before createFlag or after release; the flag goes back onto its anchor in fixed
// colours.
void ArenaView::resetFlag() {
    if (!flag_) return;
    forEachBlockAnchor(players_->arena(), settings_.gridWidth, settings_.gridHeight, settings_.increment,
                       [&](int32_t i, int32_t j, const match::PowerUp& block) {
        if (block.isFlag())
            flag_->TransformPowerUp(animations_.item(match::pickupAnimationKey(block)), float(-i), float(-j),
                                    float(-i - 6), float(-j - 6), 0, 255, 255);
    });
}

// Easers are stepped from index 1, matching the rider-numbered layout.
void ArenaView::stepAnimations(const match::LogoColour& logo) {
    for (const auto& sprite : explosions_) sprite->frameMove();
    for (const auto& pickup : powerUps_) pickup->frameMove();
    if (isCaptureTheFlag() && flag_) flag_->frameMove();
    scoreBoardMesh_.rotateMesh();
    // Logo colours step toward the step's colour and are then applied to the rotating logo.
    logoColours_.step(logo);
    scoreBoardMesh_.setColors(logoColours_.r, logoColours_.g, logoColours_.b);
    for (std::size_t i = 1; i < eyeAzimuthEasers_.size(); ++i) eyeAzimuthEasers_[i].calculateNextCurrentValue();
    for (std::size_t i = 1; i < eyeElevationEasers_.size(); ++i) eyeElevationEasers_[i].calculateNextCurrentValue();
}

// Runs after stepAnimations, so an explosion is dropped on the step that finishes it.
void ArenaView::removeFinishedExplosions() {
    std::erase_if(explosions_, [](const std::shared_ptr<media::Sprite3D>& s) { return s->isFinished(); });
}

// --- scenes ------------------------------------------------------------------------------------------------

void ArenaView::describeScene(int32_t human, float width, float height, ViewportScene& scene) const {
    const match::Riders& riders = players_->riders();
    const int32_t state = riders.MyState(human);
    if (state != Out) {
        const int32_t viewed = viewedRider(riders, human);
        const auto v = static_cast<std::size_t>(viewed);
        describe(state, viewed, float(riders.PX(viewed)), 0, float(riders.PZ(viewed)), riders.getScale(viewed),
                 static_cast<float>(eyeAzimuthEasers_.at(v).getCurrent() + 0.000314159265358979),
                 eyeElevationEasers_.at(v).getCurrent(), riders.getEyeR(viewed), human, width, height, scene);
        return;
    }
    // Out: the death view, where the rider died.
    const std::string key = riderKey(human);
    // Dereferenced without a check: collectDeathView must have stored this rider before it is Out.
    const PointRecord p = positionCollector_.getPointKey(key)->getRecord();
    const float s = scaleCollector_.getScaleKey(key);
    const auto v = static_cast<std::size_t>(human);
    describe(state, human, -p.Coord[0], -p.Coord[1], -p.Coord[2], s, eyeAzimuthEasers_.at(v).getCurrent(),
             eyeElevationEasers_.at(v).getCurrent(), riders.getEyeR(human), human, width, height, scene);
}

// Everything is translated by the view point, and each cycle by the view point minus its rider's
// position. The viewed rider's cycle therefore sits at x and z zero: with the view at (40, 20), a
// rider at (50, 20) is placed at x -10. Each cycle is rotated to its heading before the move.
void ArenaView::describe(int32_t state, int32_t viewed, float viewX, float viewY, float viewZ, float scale,
                         float azimuth, float elevation, float eyeDistance, int32_t focusRider, float width,
                         float height, ViewportScene& out) const {
    using engine::SceneItem;
    const match::Riders& riders = players_->riders();
    engine::SceneContent& content = out.content;
    Matrix4 world;
    engine::M3Ops::translationMatrix(world, viewX, viewY, viewZ);
    if (environment_) content.backdrop.push_back(SceneItem{environment_, world});
    if (grid_) content.backdrop.push_back(SceneItem{grid_, world});

    // The flag carrier's cycle and trail are drawn in the carrier's outline.
    const engine::VisualTransformerRef tint = carrierTint();
    // With no carrier (-1) the subtraction wraps to a size_t that no k equals, so nothing is
    // tinted.
    const std::size_t carrier = static_cast<std::size_t>(riders.GetFlagCarrier() - 1);
    for (std::size_t k = 0; k < cycleMeshes_.size(); ++k) {
        const auto i = static_cast<int32_t>(k + 1);
        Matrix4 turn, move, both;
        engine::M3Ops::rotationMatrixY(turn, cycleHeading(riders.PD(i)));
        engine::M3Ops::translationMatrix(move, viewX - float(riders.PX(i)), float(riders.Get3DY(i)) + viewY,
                                         viewZ - float(riders.PZ(i)));
        engine::M3Ops::multiplyMatrix(both, turn, move);
        content.items.push_back(SceneItem{cycleMeshes_[k], both, k == carrier ? tint : nullptr});
        // Raw pointers: the scene's light targets stay valid only while the meshes are kept.
        content.lightTargets.push_back(cycleMeshes_[k].get());
    }
    // A hidden pickup is left out: nothing of it is drawn or measured.
    for (const auto& p : powerUps_)
        if (p->getVisible()) content.items.push_back(SceneItem{p, world});
    for (std::size_t k = 0; k < walls_.size(); ++k)
        content.items.push_back(SceneItem{walls_[k], world, k == carrier ? tint : nullptr});
    for (const auto& s : explosions_) content.items.push_back(SceneItem{s, world});
    if (isCaptureTheFlag() && flag_) content.items.push_back(SceneItem{flag_, world});

    // Captures this, so the scene must not be used after the view is gone.
    content.collect = [this](const engine::Object3DRef& item, std::vector<engine::Object3DRef>& out) {
        collect3DObject(item, out);
    };

    out.view = viewportView(azimuth, elevation, eyeDistance, scale, riders.PFocusX(viewed), riders.PFocusY(viewed),
                            riders.PFocusZ(viewed), width, height);
    // Lit from the viewport's own rider, whoever the camera follows.
    out.eyeX = riders.PFocusX(focusRider);
    out.eyeY = riders.PFocusY(focusRider);
    out.eyeZ = riders.PFocusZ(focusRider);
    out.lights = lights_;
    out.ambient = kAmbient;
    engine::ScenePass::Options& options = out.options;
    options = {};  // the scene may be a reused one
    options.useCoord2 = true;
    // The world moves under the lights.
    options.lightShift = {static_cast<int32_t>(kelvo::nearest(viewX)), static_cast<int32_t>(kelvo::nearest(viewZ))};
    // While respawning, the rider's frame count limits how many faces are drawn.
    if (state == Respawning) options.countedFaces = riders.PFrameCount(viewed);
    options.maxSpriteSize = look_.maxSprite3DSize;
    options.halfMaxSpriteSize = look_.halfMaxSprite3DSize;
}

// The same objects, filtered the same way as describe, without the environment and grid.
std::vector<engine::Object3DRef> ArenaView::get3DObjects() const {
    std::vector<engine::Object3DRef> out;
    for (const auto& c : cycleMeshes_) collect3DObject(c, out);
    for (const auto& p : powerUps_)
        if (p->getVisible()) collect3DObject(p, out);
    for (const auto& w : walls_) collect3DObject(w, out);
    for (const auto& s : explosions_) collect3DObject(s, out);
    if (isCaptureTheFlag() && flag_) collect3DObject(flag_, out);
    return out;
}

// A cycle is left out when its rider is Out, MatchOver or GameOver, past ten frames of Dying, or
// culled. The flag is left out while carried, and any other object adds its own visible parts.
void ArenaView::collect3DObject(const engine::Object3DRef& item, std::vector<engine::Object3DRef>& out) const {
    const match::Riders& riders = players_->riders();
    engine::Object3D* o = item.get();
    for (std::size_t k = 0; k < cycleMeshes_.size(); ++k) {
        if (cycleMeshes_[k].get() != o) continue;
        // A dying cycle shows for its first ten steps; the explosion then stands in its place.
        const auto i = static_cast<int32_t>(k + 1);
        const int32_t state = riders.MyState(i);
        if (state == Out || state == MatchOver || state == GameOver) return;
        if (state == Dying && riders.PFrameCount(i) > 10.0f) return;
        if (!cycleMeshes_[k]->isCulled()) out.push_back(item);
        return;
    }
    if (o == flag_.get() && riders.GetFlagCarrier() != -1) return;  // on its block only while nobody carries it
    item->addVisibleParts(item, out);  // a pickup its parts, a trail its visible walls
}

// Tints only in capture the flag or mutant, and only for a carrier between 1 and the number of
// meshes; a new transformer is made on each call.
engine::VisualTransformerRef ArenaView::carrierTint() const {
    const int type = look_.gameType;
    if (type != match::game_type::CaptureTheFlag && type != match::game_type::Mutant) return nullptr;
    const int32_t carrier = players_->riders().GetFlagCarrier();
    if (carrier < 1 || carrier > static_cast<int32_t>(cycleMeshes_.size())) return nullptr;
    auto tint = std::make_shared<engine::VisualTransformer>();
    tint->initialize(0x3399CC, 0x3399CC, 0, 1);
    return tint;
}

}  // namespace kelvo::play
