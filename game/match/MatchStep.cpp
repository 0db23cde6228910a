/*
 * Runs a match one frame at a time. Each `step` clears the event list, reads the command, moves
 * the riders, extends walls at the turns, checks collisions, applies the rules, scores and
 * rescales the riders and draws the logo colour, then hands the window's share of the events to
 * the observer. `Match::load` calls the loading methods in order: `createCollisionMatrix`,
 * `randomizeStartPositions`, `setSoundCounts`, then `prepareRider` for each rider. For the step's
 * whole lifetime the players' sounds go into its event list. Riders are 1-based throughout.
 */
#include "game/match/MatchStep.h"

#include <algorithm>
#include <string>

#include "game/match/MatchEvents.h"
#include "game/match/MatchRandom.h"
#include "game/match/GameRules.h"
#include "game/match/PlayersCls.h"
#include "platform/Error.h"
#include "platform/Numbers.h"

namespace kelvo::match {

namespace {

// Colour of the game-start lines and the round-draw line.
constexpr int32_t kAnnounceColour = 0xFFFF00;
// The dying frame at which a rider's walls leave the collision matrix and start to lower.
constexpr float kWallsLeaveAt = 30;
constexpr double kTwoPi = 2 * 3.14159265358979;

}  // namespace

MatchStep::MatchStep(PlayersCls& players, const Stringanizer& sentences, Settings settings, MatchObserver* observer)
    : players_(players), riders_(players.riders()), rules_(MatchRules::of(settings.gameType)), sentences_(sentences),
      settings_(settings), observer_(observer ? observer : &none_) {
    turned_.reserve(64);
    // The destructor undoes this, so the sounds play directly again once the step is gone.
    players_.sounds().emitInto(&events_, settings_.sounds);
}

MatchStep::~MatchStep() { players_.sounds().emitInto(nullptr, std::nullopt); }

// --- loading -------------------------------------------------------------------------------------

bool MatchStep::createCollisionMatrix() {
    const auto n = static_cast<std::size_t>(riders_.PNumPlayers());
    // Holds n + 1 entries so that 1-based rider indexes can be used directly; entry 0 is unused.
    faces_.assign(n + 1, 0);
    turned_.reserve(n + 1);
    events_.reserveFor(static_cast<int32_t>(n));
    // `rebuildArena` makes the same call with false.
    return players_.CreateCollisionMatrix(settings_.width, settings_.height, settings_.increment, true, rules_);
}

bool MatchStep::randomizeStartPositions() {
    for (int32_t i = 1; i <= riders_.PNumPlayers(); ++i)
        if (!randomizeRespawnPosition(i)) return false;
    return true;
}

void MatchStep::prepareRider(int32_t index, int32_t faceCount) {
    // Grows the table when needed, so a rider index beyond the count made by
    // `createCollisionMatrix` still gets an entry.
    if (static_cast<std::size_t>(index) >= faces_.size()) faces_.resize(static_cast<std::size_t>(index) + 1, 0);
    faces_[static_cast<std::size_t>(index)] = faceCount;
    riders_.Set3DY(index, settings_.fallHeight);
    riders_.SetFrameCountMax(index, faceCount);
    riders_.ZeroFrameCount(index);
    // For example, 100 faces give 100 / 17.6 ≈ 5.68 faces per frame, so respawning advances for 18
    // frames before the rider is Ready.
    riders_.SetFacePerFrame(index, static_cast<float>(faceCount / (0.55 * 32)));
    riders_.SetScale(index, 5 * updateCycleScale(index));
    riders_.SetScaleGoal(index, 5 * updateCycleScale(index));
}

void MatchStep::setSoundCounts(const SoundCounts& counts) {
    settings_.sounds = counts;
    players_.sounds().setCounts(counts);
}

void MatchStep::begin() {
    // The two announcements stay in the list until the next `step` or `processInput` clears it.
    gameFinished_ = false;
    events_.clear();
    events_.line(Sentence::GameStarted, kAnnounceColour);
    events_.headline(Sentence::Play, kAnnounceColour);
}

int32_t MatchStep::faceCount(int32_t index) const {
    const auto k = static_cast<std::size_t>(index);
    // Gives 0 for a rider beyond the table.
    return k < faces_.size() ? faces_[k] : 0;
}

// --- the frame loop ------------------------------------------------------------------------------

InputRequest MatchStep::step(const MatchCommand& command) {
    const int32_t n = riders_.PNumPlayers();
    const int32_t w = settings_.width, h = settings_.height, inc = settings_.increment;

    // The calls that follow depend on their order: walls are extended at turns made this frame,
    // collisions are checked on the moved riders, and the rules see the collisions' outcome.
    events_.clear();
    const InputRequest request = readInput(command);
    players_.steering().MoveColCursor(n, w, h, inc, rules_, turned_);
    extendWalls(turned_);
    players_.collisions().CheckCol(n, w, h, inc, rules_, events_, sentences_);
    // Once the game is finished the rules stop running; only `begin` clears the flag.
    if (!gameFinished_) gameFinished_ = applyMatchRules();
    for (int32_t i = 1; i <= n; ++i) {
        // Every rider still riding gains one point per step.
        if (riders_.MyState(i) == PlayerState::Riding) riders_.IncScore(i);
        updateCycleScale(i);
    }
    drawLogoColour();
    // The observer hears the window's work only after the whole step has run.
    publish();
    return request;
}

void MatchStep::endOfPass() {
    for (int32_t i = 1; i <= riders_.PNumPlayers(); ++i) {
        // Nitro lasts one pass, and each rider's last direction is recorded here for the next
        // pass.
        riders_.SetIsNitro(i, false);
        riders_.setLastDirection(i);
    }
}

// An input-only pass: nothing moves, but turns still queue their wall corners and sounds, and
// those are published.
InputRequest MatchStep::processInput(const MatchCommand& command) {
    events_.clear();
    const InputRequest request = readInput(command);
    publish();
    return request;
}

void MatchStep::wallCorner(int32_t rider, int32_t x, int32_t z) {
    events_.add(event::WallCorner{.rider = rider, .x = x, .z = z});
}

void MatchStep::deleteWall(int32_t rider) { events_.add(event::DeleteWall{.rider = rider}); }

// The window's side hears the step's events in the order they were made, once the step is done;
// the events that are not the window's work are for other readers (a window's work left out
// here does not compile).
void MatchStep::publish() {
    MatchObserver& o = *observer_;
    const Overloaded work{
        [&](const event::WallCorner& e) { o.wallCorner(e.rider, e.x, e.z); },
        [&](const event::DeleteWall& e) { o.deleteWall(e.rider); },
        [&](const event::InitialPoint& e) { o.setInitialPoint(e.rider, e.x, e.z); },
        [&](const event::LowerWallHeight& e) { o.lowerWallHeight(e.rider, e.amount); },
        [&](const event::ResetWallHeight& e) { o.resetWallHeight(e.rider); },
        [&](const event::Explosion& e) { o.explosion(e.rider, e.explosionNumber, e.x, e.z); },
        [&](const event::DeathView& e) { o.collectDeathView(e.rider, e.x, e.z, e.scaleGoal); },
        [&](const event::ClearDeathViews&) { o.clearDeathViews(); },
        [&](const event::RestartCamera& e) {
            o.restartCamera(e.rider, e.azimuthStart, e.azimuthGoal, e.elevationStart);
        },
        [&](const event::GridRebuilt&) { o.resetGridPowerUps(); },
        [&](const event::FlagPlaced&) { o.resetFlag(); },
        []<class E>(const E&) requires(!WindowWork<E>) {},
    };
    // Events are visited in the order they were added.
    for (const MatchEvent& e : events_.list()) std::visit(work, e);
}

InputRequest MatchStep::readInput(const MatchCommand& command) {
    const int32_t n = riders_.PNumPlayers();
    // Humans beyond the number of rider commands get no input this read.
    const auto humans = std::min<int32_t>(riders_.PNumHumans(), static_cast<int32_t>(command.riders.size()));
    // A release counts whenever the command is read, Esc or not: no key repeat is counted
    // before the next read that looks at the riders.
    for (int32_t i = 1; i <= humans; ++i)
        if (command.riders[static_cast<std::size_t>(i - 1)].repeatReleased) riders_.ZeroKeyStack(i);
    // Escape skips every rider's input: it asks to exit when the game is finished and to pause
    // otherwise.
    if (command.escape) return gameFinished_ ? InputRequest::Exit : InputRequest::Pause;
    for (int32_t i = 1; i <= humans; ++i) {
        const RiderCommand& c = command.riders[static_cast<std::size_t>(i - 1)];
        const int32_t state = riders_.MyState(i);
        if (state == PlayerState::Riding) {
            // Left wins when both keys are held, so `getNewDirection` always gets exactly one
            // side.
            if (c.turnLeft || c.turnRight) {
                const bool left = c.turnLeft;
                riders_.ZeroFrameCount(i);
                riders_.SetDirection(i, getNewDirection(riders_.PD(i), left, !left));
                riders_.SetAcc(i, false);
                riders_.DecSpeed(i);
                wallCorner(i, riders_.PX(i), riders_.PZ(i));
                // The rider's own cell is passed as the other's, so both differences are 0, inside
                // any limit, and every human turn draws a turn sound.
                players_.sounds().PlayTurnSound(riders_.PX(i), riders_.PZ(i), riders_.GetSpeed(i), riders_.PX(i),
                                                riders_.PZ(i));
                events_.add(event::Turn{.rider = i, .side = left ? TurnSide::Left : TurnSide::Right});
            } else if (c.accelerate) {
                // Holding accelerate counts frames up to the rider's acceleration count; the read
                // on which they match resets the count and sets acceleration.
                if (static_cast<float>(riders_.PAccFrameCount(i)) == riders_.PFrameCount(i)) {
                    riders_.ZeroFrameCount(i);
                    riders_.SetAcc(i, true);
                } else {
                    riders_.IncFrameCount(i);
                }
            } else if (c.brake) {
                riders_.ZeroFrameCount(i);
            }
            // Nitro is only attempted while the key is held; a read without it clears nitro.
            if (c.nitro) riders_.setAttemptToSetNitro(i);
            else riders_.SetIsNitro(i, false);
            continue;
        }
        // Riders that are dying, respawning, ready or entering take no input.
        if (state != PlayerState::Out && state != PlayerState::Spectating && state != PlayerState::MatchOver &&
            state != PlayerState::GameOver)
            continue;
        // The key stack grows on every read while the key is held and is zeroed on release, so
        // `IsKeyStackTrigger` limits how often a held key acts.
        if (state == PlayerState::Out && c.nitro) {
            if (riders_.IsKeyStackTrigger(i)) {
                riders_.SetRNDSpectatorView(i, true);
                riders_.SetMyState(i, PlayerState::Spectating);
            }
            riders_.IncKeyStack(i);
        } else if (state == PlayerState::MatchOver && c.nitro) {
            // A rider whose match is over respawns on the first nitro read, with no key-stack
            // gating.
            riders_.SetMyState(i, PlayerState::Respawning);
        } else if (state == PlayerState::Spectating && c.nitro) {
            if (riders_.IsKeyStackTrigger(i)) riders_.SetMyState(i, PlayerState::Out);
            riders_.IncKeyStack(i);
        }
        // Checked after the state changes above, so a rider who has just become a spectator can
        // move the view on the same read.
        if (riders_.MyState(i) == PlayerState::Spectating && c.spectateNext) {
            if (riders_.IsKeyStackTrigger(i)) riders_.MoveRNDSpectatorView(n, i);
            riders_.IncKeyStack(i);
        }
    }
    return InputRequest::None;
}

uint8_t MatchStep::getNewDirection(uint8_t direction, bool left, bool right) {
    // Raises when neither side or both sides are given.
    if (left == right)
        kelvo::raise(1, "frmGame.getNewDirection",
                     "Cannot change direction in frmGame.getNewDirection.  No change of direction specified or "
                     "conflicting directions requested.");
    // Directions run 1..4 and wrap around: direction 4 turned left gives 5, which becomes 1, and
    // direction 1 turned right gives 0, which becomes 4.
    int next = left ? direction + 1 : direction - 1;
    if (next == 5) next = 1;
    if (next == 0) next = 4;
    return static_cast<uint8_t>(next);
}

float MatchStep::directionToAngle(uint8_t direction) {
    switch (direction) {
        case Direction::PlusZ: return 1.5707964f;
        case Direction::MinusZ: return -1.5707964f;
        case Direction::MinusX: return 3.1415927f;
        // PlusX, and any value outside the three cases, maps to 0.
        default: return 0.0f;
    }
}

void MatchStep::extendWalls(const std::vector<int32_t>& turned) {
    // A list whose first entry is 0 counts as no turns.
    if (turned.empty() || turned[0] == 0) return;
    for (const int32_t p : turned) {
        const int32_t s = riders_.GetSpeed(p);
        int32_t x = riders_.PX(p), z = riders_.PZ(p);
        // The corner goes on a copy of the position moved s cells back against the rider's
        // direction, not on the rider's current cell.
        Direction::advance(riders_.PD(p), -s, x, z);
        wallCorner(p, x, z);
    }
}

// The draws stay at this point of the step, so the course is the same with or without a window.
void MatchStep::drawLogoColour() {
    // Drawn once per step: every channel is at least 10 after a draw, so later calls return here.
    // For example, strong = 2 gives r and b in 10..30 and g in 10..160. The draws happen in the
    // order strong, r, g, b.
    if (logo_.r != 0) return;
    int32_t* channel[3] = {&logo_.r, &logo_.g, &logo_.b};
    const int32_t strong = randomLong(3, 1);
    for (int c = 0; c < 3; ++c) *channel[c] = c + 1 == strong ? randomLong(160, 10) : randomLong(30, 10);
}

// --- rules ---------------------------------------------------------------------------------------

bool MatchStep::applyMatchRules() {
    const int32_t n = riders_.PNumPlayers();
    // GameOver finishes the game and RoundOver skips the rest of this step's rules; Play runs the
    // shared flow below.
    switch (rules_.applyMatchRules(*this)) {
        case Verdict::GameOver: return true;
        case Verdict::RoundOver: return false;
        case Verdict::Play: break;
    }

    // When every rider is out, the round is a draw: all riders are reset to respawning with their
    // cameras restarted, and the grid is rebuilt.
    if (riders_.allPlayersOut()) {
        resetAll(PlayerState::Respawning, true);
        riders_.SetRespawnAll(false);
        rebuildArena();
        events_.add(event::RoundEnd{.outcome = RoundOutcome::Draw});
        events_.line(Sentence::RoundDraw, kAnnounceColour);
    }

    const int32_t humans = riders_.PNumHumans();
    bool humanRespawning = false;
    for (int32_t i = 1; i <= humans; ++i)
        humanRespawning = humanRespawning || riders_.MyState(i) == PlayerState::Respawning;
    // As soon as any human is respawning, out, spectating and match-over AI riders are brought
    // back as well.
    if (humanRespawning) setOutPlayersRespawning();

    bool allReady = true;
    for (int32_t i = 1; i <= n; ++i) allReady = allReady && riders_.MyState(i) == PlayerState::Ready;
    // Riders enter together, and only when every one of them is Ready.
    if (allReady)
        for (int32_t i = 1; i <= n; ++i) riders_.SetMyState(i, PlayerState::Entering);

    for (int32_t i = 1; i <= n; ++i) stepRider(i);
    // Scales are updated only after every rider has been stepped.
    for (int32_t i = 1; i <= n; ++i) riders_.SetScale(i, riders_.CalculateScale(i, riders_.GetScaleGoal(i)));
    return false;
}

void MatchStep::stepRider(int32_t i) {
    const float c = riders_.PFrameCount(i);
    const auto m = static_cast<float>(riders_.GetFrameCountMax(i));
    switch (riders_.MyState(i)) {
        case PlayerState::Dying:
            // Frame 0 of dying makes the explosion. At frame 30 the walls leave the matrix, and
            // after that they lower each frame by 0.5 / (max - 35); at the maximum frame the rider
            // is Out. For example, max 100 lowers the walls by about 0.0077 per frame. The maximum
            // is tested first, so it wins over the other cases.
            if (c == m) {
                riders_.SetMyState(i, PlayerState::Out);
                deleteWall(i);
                RespawnInit(i);
                riders_.SetIsNitro(i, false);
            } else if (c == kWallsLeaveAt) {
                players_.arena().DeleteColMatrix(i, settings_.width, settings_.height, settings_.increment);
                riders_.IncFrameCount(i);
                players_.sounds().PlayLowerWallSound();
            } else if (c > kWallsLeaveAt) {
                riders_.IncFrameCount(i);
                events_.add(event::LowerWallHeight{
                    .rider = i, .amount = static_cast<float>(0.5 / (riders_.GetFrameCountMax(i) - 35))});
            } else if (c == 0) {
                riders_.SetScaleGoal(i, settings_.standardScale / 10);
                const int32_t x = riders_.PX(i), z = riders_.PZ(i);
                events_.add(event::Explosion{.rider = i, .explosionNumber = riders_.GetRndExpNum(i), .x = x, .z = z});
                events_.add(event::DeathView{.rider = i, .x = x, .z = z, .scaleGoal = riders_.GetScaleGoal(i)});
                riders_.IncFrameCount(i);
            } else {
                riders_.IncFrameCount(i);
            }
            break;
        case PlayerState::Respawning:
            // Frame 0 of respawning plays the sound, clears death views and restarts the camera,
            // which takes two random draws.
            if (c == 0) {
                players_.sounds().PlayRespawnSound(1);
                events_.add(event::ClearDeathViews{});
                restartCamera(i);
            }
            if (c < m) {
                // The frame count advances by faces per frame, not by one; the rider becomes Ready
                // on the first step that starts at or past the maximum.
                riders_.SetFrameCount(i, c + riders_.GetFacePerFrame(i));
            } else {
                riders_.SetMyState(i, PlayerState::Ready);
                riders_.ZeroFrameCount(i);
            }
            break;
        case PlayerState::Entering: {
            const int32_t hgt = riders_.Get3DY(i);
            // Each step lowers the height by `descentStep`, rounded to the nearest integer. Once
            // it reaches zero or below, the height is set to 0 and the rider starts riding.
            if (hgt <= 0) {
                riders_.Set3DY(i, 0);
                riders_.SetMyState(i, PlayerState::Riding);
                events_.add(event::ResetWallHeight{.rider = i});
            } else {
                riders_.Set3DY(i, static_cast<int32_t>(kelvo::nearest(hgt - settings_.descentStep)));
            }
            break;
        }
        default: break;
    }
}

void MatchStep::restartCamera(int32_t i) {
    // The azimuth's start first, then the elevation's: two draws in this order.
    const auto azimuth = static_cast<float>(randomSingle(4, 0) * kTwoPi);
    const auto elevation = static_cast<float>(randomSingle(1, 0) * kTwoPi);
    events_.add(event::RestartCamera{.rider = i, .azimuthStart = azimuth, .azimuthGoal = directionToAngle(riders_.PD(i)),
                                     .elevationStart = elevation});
}

Riders& MatchStep::riders() { return riders_; }

RuleLimits MatchStep::limits() const {
    // The grid size, increment and game limit, handed to the rules.
    return {settings_.width, settings_.height, settings_.increment, settings_.gameLimit};
}

void MatchStep::endGame() {
    // Every rider's state is set to game over and its wall is removed.
    for (int32_t i = 1; i <= riders_.PNumPlayers(); ++i) {
        riders_.SetMyState(i, PlayerState::GameOver);
        deleteWall(i);
    }
}

void MatchStep::setOutPlayersRespawning() {
    const int32_t n = riders_.PNumPlayers();
    for (int32_t i = riders_.PNumHumans() + 1; i <= n; ++i) {
        const int32_t s = riders_.MyState(i);
        if (s == PlayerState::Out || s == PlayerState::Spectating || s == PlayerState::MatchOver)
            riders_.SetMyState(i, PlayerState::Respawning);
    }
}

// Each rider's cells leave the matrix before `RespawnInit` draws its new start cell.
void MatchStep::resetAll(int32_t state, bool restartCameras) {
    for (int32_t i = 1; i <= riders_.PNumPlayers(); ++i) {
        riders_.SetMyState(i, state);
        players_.arena().DeleteColMatrix(i, settings_.width, settings_.height, settings_.increment);
        deleteWall(i);
        RespawnInit(i);
        if (restartCameras) restartCamera(i);
    }
}

void MatchStep::rebuildArena() {
    players_.CreateCollisionMatrix(settings_.width, settings_.height, settings_.increment, false, rules_);
    events_.add(event::GridRebuilt{});
}

void MatchStep::RespawnInit(int32_t index) {
    riders_.Set3DY(index, settings_.fallHeight);
    riders_.SetFrameCountMax(index, faceCount(index));
    riders_.ZeroFrameCount(index);
    riders_.ZeroSpeed(index);
    riders_.ZeroRndSpectatorView(index);
    riders_.SetAcc(index, false);
    riders_.SetScale(index, 5 * updateCycleScale(index));
    riders_.SetScaleGoal(index, 5 * updateCycleScale(index));
    // Unlike the load's start positions, which return false when no cell is free, a respawn with
    // no free edge cell throws.
    if (!randomizeRespawnPosition(index)) throw StepFailure("ReInitializing Position");
    deleteWall(index);
    events_.add(event::InitialPoint{.rider = index, .x = riders_.PX(index), .z = riders_.PZ(index)});
    events_.add(event::ResetWallHeight{.rider = index});
    riders_.ZeroKeyStack(index);
}

bool MatchStep::cellTaken(int32_t index, int32_t x, int32_t z) const {
    // A cell counts as taken only when another rider's current position is on it.
    for (int32_t j = 1; j <= riders_.PNumPlayers(); ++j)
        if (j != index && riders_.PX(j) == x && riders_.PZ(j) == z) return true;
    return false;
}

bool MatchStep::randomizeRespawnPosition(int32_t index) {
    // The edges run from 0 to size - increment; for example, width 400 with increment 4 gives
    // spanX 396.
    const int32_t spanX = settings_.width - settings_.increment;
    const int32_t spanZ = settings_.height - settings_.increment;
    // The cell of side s at position k along it, with the direction into the arena s + 1.
    const auto cellOf = [&](int32_t side, int32_t k, int32_t& x, int32_t& z) {
        switch (side) {
            case 0: x = k; z = 0; break;
            case 1: x = 0; z = k; break;
            case 2: x = k; z = spanZ; break;
            default: x = spanX; z = k; break;
        }
    };
    const auto place = [&](int32_t side, int32_t x, int32_t z) {
        riders_.SetCursor(index, x, z);
        // Sides 0..3 become directions 1..4, the same range `getNewDirection` uses.
        riders_.SetDirection(index, static_cast<uint8_t>(side + 1));
        return true;
    };
    const auto length = [&](int32_t side) { return side == 0 || side == 2 ? spanX : spanZ; };

    int32_t side = 0;
    // Each attempt makes one draw, or two when the rules draw the side as well.
    for (int draws = 0; draws < kMaxStartCellDraws; ++draws) {
        if (rules_.drawsStartSide()) {
            // Int(4 * rnd()) gives a side in 0..3.
            side = static_cast<int32_t>(kelvo::Int(4 * static_cast<double>(rnd())));
        } else {
            // Teams 1, 2 and 3 start on sides 1, 3 and 2 respectively; any other team starts on
            // side 0.
            switch (riders_.GetTeamNum(index)) {
                case 1: side = 1; break;
                case 2: side = 3; break;
                case 3: side = 2; break;
                default: side = 0; break;
            }
        }
        // The position along the side is in 0..length - 1.
        const auto k = static_cast<int32_t>(kelvo::Int(rnd() * static_cast<double>(length(side))));
        int32_t x = 0, z = 0;
        cellOf(side, k, x, z);
        if (!cellTaken(index, x, z)) return place(side, x, z);
    }
    // Crowded edges: the first free cell of the last side drawn, else of any side.
    for (int32_t s : {side, 0, 1, 2, 3})
        for (int32_t k = 0; k < length(s); ++k) {
            int32_t x = 0, z = 0;
            cellOf(s, k, x, z);
            if (!cellTaken(index, x, z)) return place(s, x, z);
        }
    // Returns false only when every cell on every edge is taken.
    return false;
}

float MatchStep::updateCycleScale(int32_t index) {
    const int32_t s0 = riders_.MyState(index);
    // Riders that are out, match-over or game-over keep their scale goal unchanged.
    if (s0 == PlayerState::Out || s0 == PlayerState::MatchOver || s0 == PlayerState::GameOver) return 0;
    const int32_t s = std::max(riders_.GetSpeed(index), 1);
    if (s0 != PlayerState::Dying) {
        // At speed 2 or less the goal is standardScale * 0.3125. Above that it is standardScale *
        // 0.00625 / ((s - 2) * 0.02); for example, speed 4 gives standardScale * 0.15625. A dying
        // rider keeps the goal set at its explosion.
        const float goal = s <= 2 ? static_cast<float>(settings_.standardScale * 0.00625 / 0.02)
                                  : static_cast<float>(settings_.standardScale * 0.00625 / ((s - 2) * 0.02));
        riders_.SetScaleGoal(index, goal);
    }
    riders_.CalculateScale(index, riders_.GetScaleGoal(index));
    return 0;
}

}  // namespace kelvo::match
