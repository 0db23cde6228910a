/*
 * Runs the collision pass after movement. CheckCol visits the riding riders in a freshly shuffled
 * order. checkPlayerPath kills a rider that is off the floor, and otherwise walks each cell from
 * its old position toward its new one through collideCell. collideCell applies wall kills,
 * per-cell power-up effects and block entry effects, then turns the cell into the rider's wall.
 * Effects that depend on the mode go through MatchRules hooks; announcements go to MatchEvents and
 * noises to SoundCues. The grid is written here, so no bot search may still be reading it.
 */
#include "game/match/Collisions.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ArenaGrid.h"
#include "game/match/GameRules.h"
#include "game/match/MatchEvents.h"
#include "game/match/MatchRandom.h"
#include "game/match/SoundCues.h"
#include "game/match/Riders.h"
#include "game/match/ScoreMath.h"
#include "game/match/Stringanizer.h"

namespace kelvo::match {

namespace {

constexpr int32_t kCyan = 0xFFFF00;  // red 0, green 255, blue 255
constexpr int32_t kDyingFrames = 50;

}  // namespace

Collisions::Collisions(Riders& riders, ArenaGrid& arena, SoundCues& sounds)
    : riders_(riders), arena_(arena), sounds_(sounds) {}

void Collisions::CheckCol(int32_t num_players, int32_t width, int32_t height, int32_t increment,
                          const MatchRules& rules, MatchEvents& events, const Stringanizer& sentences) {
    const Pass pass{rules, events, sentences};
    riders_.shuffleOrder(num_players, order_);
    for (int32_t k = 1; k <= num_players; ++k) {
        const int32_t p = order_[k];
        // A rider is only checked if it is still riding when its turn comes in the shuffled order.
        if (riders_.record(p).state == PlayerState::Riding)
            checkPlayerPath(p, width, height, increment, pass);
    }
}

void Collisions::startDying(int32_t p) {
    PlayerRecord& r = riders_.record(p);
    r.state = PlayerState::Dying;
    r.frameCount = 0;
    riders_.SetRndExpNum(p, 1, riders_.explosionCount());
    r.frameCountMax = kDyingFrames;
}

void Collisions::checkPlayerPath(int32_t p, int32_t width, int32_t height, int32_t increment, const Pass& pass) {
    PlayerRecord& r = riders_.record(p);
    // The grid is the authority on its own size should a caller pass another arena.
    const int32_t xMax = std::min(width - increment, arena_.grid().maxX());
    const int32_t zMax = std::min(height - increment, arena_.grid().maxZ());

    // For example xMax 790: a rider at x 795 is off the floor and dies without any cells being
    // walked.
    const bool off = r.x > xMax || r.x < 0 || r.z < 0 || r.z > zMax;
    if (off) {
        // Only the first offending coordinate is brought back onto the floor.
        if (r.x > xMax) r.x = xMax;
        else if (r.x < 0) r.x = 0;
        else if (r.z < 0) r.z = 0;
        else r.z = zMax;
        // Leaving the floor counts as killing oneself.
        r.killerName = r.name;
        r.killerIndex = static_cast<int16_t>(p);
        startDying(p);
        pass.events.add(event::Kill{.rider = p, .killer = p, .how = KillKind::OffGrid});
        sounds_.playExplosionSound();
        pass.rules.leftGrid(riders_, p, pass.events);
        return;
    }

    // Cells from the old position (included) to the new one (excluded); the old cell lies in
    // the grid because it was the rider's cell at the end of the previous step.
    auto walk = [&](int32_t from, int32_t to, int32_t delta, bool alongX) {
        // The walk stops once the rider stops riding, so no cells beyond the fatal wall become its
        // wall.
        for (int32_t c = from; c != to && r.state == PlayerState::Riding; c += delta) {
            const int32_t i = alongX ? c : r.x;
            const int32_t j = alongX ? r.z : c;
            if (!arena_.grid().inside(i, j)) continue;
            collideCell(p, i, j, pass);
        }
    };
    switch (r.direction) {
        // Only forward movement is walked; a rider that did not advance crosses no cells.
        case Direction::PlusZ: if (std::abs(r.oldZ) < r.z) walk(std::abs(r.oldZ), r.z, 1, false); break;
        case Direction::PlusX: if (std::abs(r.oldX) < r.x) walk(std::abs(r.oldX), r.x, 1, true); break;
        case Direction::MinusZ: if (std::abs(r.oldZ) > r.z) walk(std::abs(r.oldZ), r.z, -1, false); break;
        case Direction::MinusX: if (std::abs(r.oldX) > r.x) walk(std::abs(r.oldX), r.x, -1, true); break;
        default: break;
    }
}

void Collisions::collideCell(int32_t p, int32_t i, int32_t j, const Pass& pass) {
    PlayerRecord& r = riders_.record(p);
    // Read from the neighbours before this cell is overwritten below.
    const bool inside = arena_.grid().isInsideBlock(i, j);
    const ColInfo cell = arena_.grid().at(i, j);

    if (cell.kind == CellKind::Wall) {
        killOnWall(p, cell.owner, i, j, pass);
    } else if (const PowerUp* block = cellPowerUp(cell.kind)) {
        switch (block->eachCell) {
            case CellEffect::NitroGain: if (r.hasNitro) riders_.SetNitro(p, riders_.GetNitro(p) + 6); break;
            case CellEffect::NitroLoss: if (r.hasNitro) riders_.SetNitro(p, riders_.GetNitro(p) - 6); break;
            // For example score 100 at speed 5: a gain cell gives 110 and a loss cell gives 80;
            // these effects apply to every block cell crossed.
            case CellEffect::ScoreGain: r.score = nearestScore(r.score / 50.0 * r.speed + r.score); break;
            case CellEffect::ScoreLoss: r.score = nearestScore(r.score - r.score / 25.0 * r.speed); break;
            case CellEffect::None: break;
        }
    }

    // Entry effects fire once on entering a block; insideBlock marks that the rider is already
    // inside one.
    if (inside && !r.insideBlock) {
        r.insideBlock = true;
        const int16_t kind = arena_.grid().kind(i, j);
        const PowerUp* block = cellPowerUp(kind);
        // Entry counts through a cell of the block's plain kind, or through the anchor only when
        // the row allows it.
        if (block && (kind == block->kind || block->anchorEnters)) enterBlock(p, *block, kind, pass);
    } else if (!inside && r.insideBlock) {
        r.insideBlock = false;
    }

    ColInfo& now = arena_.grid().at(i, j);
    // Every crossed cell, block cells included, becomes this rider's wall; an existing wall keeps
    // its owner.
    if (now.kind != CellKind::Wall) now = ColInfo{CellKind::Wall, static_cast<int16_t>(p)};
}

void Collisions::enterBlock(int32_t p, const PowerUp& block, int16_t kind, const Pass& pass) {
    PlayerRecord& r = riders_.record(p);
    pass.events.add(event::PowerUpTaken{.rider = p, .cell = kind});
    switch (block.entry) {
        case EntryEffect::SpeedUp: r.speed += 4; sounds_.PlayPUSound(kind); break;
        case EntryEffect::SpeedDown: r.speed -= 4; sounds_.PlayPUSound(kind); break;
        case EntryEffect::NitroSound: if (r.hasNitro) sounds_.PlayPUSound(kind); break;
        case EntryEffect::Random: enterRandomBlock(p, pass.events); break;
        case EntryEffect::Flag:
            // The flag is taken only while nobody carries it; in modes without a flag, only the
            // sound plays.
            if (riders_.GetFlagCarrier() != -1) break;
            sounds_.PlayPUSound(kind);
            if (pass.rules.hasFlag()) {
                riders_.setFlagCarrier(p);
                pass.events.add(event::FlagTaken{.rider = p});
                pass.events.line(Sentence::Capture, r.colour, p, 0, pass.sentences.drawPhrase(Sentence::Capture));
                pass.events.headline(Sentence::CapturedTheFlag, r.colour, p);
            }
            break;
        case EntryEffect::Sound: sounds_.PlayPUSound(kind); break;
        case EntryEffect::NitroOn:
            // Enabling nitro grants 30 once; entering again while it is enabled gives nothing.
            if (!r.nitroEnabled) {
                if (r.hasNitro) sounds_.PlayPUSound(kind);
                r.nitroEnabled = true;
                riders_.SetNitro(p, riders_.GetNitro(p) + 30);
            }
            break;
        case EntryEffect::NitroOff:
            if (r.hasNitro) sounds_.PlayPUSound(kind);
            r.nitroEnabled = false;
            break;
    }
}

void Collisions::enterRandomBlock(int32_t p, MatchEvents& events) {
    PlayerRecord& r = riders_.record(p);
    // Values 1 to 10 have effects; any other draw only plays a sound.
    switch (randomLong(20, 0)) {
        case 1:
            sounds_.PlayPUSound(SuperSound::SuperSpeed);
            events.line(Sentence::SuperSpeed, kCyan, p);
            events.headline(Sentence::SuperSpeedHeadline, kCyan);
            // Every rider's record changes, whatever its state.
            for (int32_t k = 1; k <= riders_.PNumPlayers(); ++k) riders_.record(k).speed += 4;
            break;
        case 2:
            events.line(Sentence::SuperSlow, kCyan, p);
            events.headline(Sentence::SuperSlowHeadline, kCyan);
            sounds_.PlayPUSound(SuperSound::SuperSlow);
            for (int32_t k = 1; k <= riders_.PNumPlayers(); ++k) riders_.record(k).speed = 1;
            break;
        case 3:
            if (!r.nitroEnabled) {
                sounds_.PlayPUSound(CellKind::NitroOn);
                r.nitroEnabled = true;
                riders_.SetNitro(p, riders_.GetNitro(p) + 30);
            }
            break;
        case 4:
            if (r.hasNitro) sounds_.PlayPUSound(CellKind::NitroOff);
            r.nitroEnabled = false;
            break;
        case 5:
            sounds_.PlayPUSound(CellKind::ScoreGain);
            // For example score 100 at speed 5: case 5 gives 150 and case 6 gives 0.
            r.score = nearestScore(r.score / 10.0 * r.speed + r.score);
            break;
        case 6:
            sounds_.PlayPUSound(CellKind::ScoreLoss);
            r.score = nearestScore(r.score - r.score / 5.0 * r.speed);
            break;
        case 7: r.speed += 4; sounds_.PlayPUSound(CellKind::SpeedUp); break;
        case 8: r.speed -= 4; sounds_.PlayPUSound(CellKind::SpeedDown); break;
        case 9:
            events.line(Sentence::MegaLoss, kCyan, p);
            events.headline(Sentence::MegaLossHeadline, kCyan);
            sounds_.PlayPUSound(SuperSound::MegaLoss);
            for (int32_t k = 1; k <= riders_.PNumPlayers(); ++k) riders_.SetNitro(k, 0);
            break;
        case 10:
            events.line(Sentence::MegaGain, kCyan, p);
            events.headline(Sentence::MegaGainHeadline, kCyan);
            sounds_.PlayPUSound(SuperSound::MegaGain);
            for (int32_t k = 1; k <= riders_.PNumPlayers(); ++k) riders_.SetNitro(k, riders_.GetNitro(k) + 30);
            break;
        default: sounds_.PlayPUSound(CellKind::Random); break;
    }
}

void Collisions::killOnWall(int32_t p, int32_t w, int32_t i, int32_t j, const Pass& pass) {
    // Walls are only ever laid by riders; anything else is treated as the rider's own.
    if (w < 1 || w > riders_.PNumPlayers()) w = p;
    PlayerRecord& victim = riders_.record(p);
    PlayerRecord& killer = riders_.record(w);

    // The victim is placed on the wall cell it hit.
    riders_.SetCursor(p, i, j);
    victim.state = PlayerState::Dying;
    victim.frameCount = 0;
    victim.frameCountMax = kDyingFrames;
    riders_.SetRndExpNum(p, 1, riders_.explosionCount());
    victim.speed = 0;
    victim.killerName = killer.name;
    victim.killerIndex = static_cast<int16_t>(w);
    pass.events.add(event::Kill{.rider = p, .killer = w, .how = w == p ? KillKind::OwnWall : KillKind::ByRider});
    sounds_.playExplosionSound();

    if (w == p) pass.events.headline(Sentence::KilledHimself, victim.colour, p);
    else pass.events.headline(Sentence::FraggedBy, killer.colour, p, w);
    // The mode's rules are applied last, after the kill has been recorded and announced.
    pass.rules.killOnWall(riders_, p, w, pass.events, pass.sentences);
}

}  // namespace kelvo::match
