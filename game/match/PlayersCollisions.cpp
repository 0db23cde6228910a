// The collision pass: leaving the grid, walls, power-up cells and blocks, and the kill and
// score rules of the four game types.
#include <algorithm>
#include <cstdlib>

#include "game/match/GameTypeCodes.h"
#include "game/match/MatchEvents.h"
#include "game/match/MatchRandom.h"
#include "game/match/MatchSounds.h"
#include "game/match/PlayersCls.h"
#include "game/match/ScoreMath.h"
#include "game/match/Stringanizer.h"

namespace kelvo::match {

namespace {

constexpr int32_t kCyan = 0xFFFF00;  // red 0, green 255, blue 255
constexpr int32_t kDyingFrames = 50;

}  // namespace

// Only Riding riders are checked, in the order shuffleOrder leaves in order_[1..num_players]; the
// order matters because each walked cell becomes its rider's wall at once.
void PlayersCls::CheckCol(int32_t num_players, int32_t width, int32_t height, int32_t increment,
                          MatchEvents& events, const Stringanizer& sentences) {
    shuffleOrder(num_players);
    for (int32_t k = 1; k <= num_players; ++k) {
        const int32_t p = order_[k];
        if (rec(p).state == PlayerState::Riding)
            checkPlayerPath(p, width, height, increment, events, sentences);
    }
}

// Enters Dying without touching speed or the killer fields; the off-grid death uses it, while
// killOnWall repeats these steps inline and also zeroes speed.
void PlayersCls::startDying(int32_t p) {
    PlayerRecord& r = rec(p);
    r.state = PlayerState::Dying;
    r.frameCount = 0;
    SetRndExpNum(p, 1, explosionCount_);
    r.frameCountMax = kDyingFrames;
}

void PlayersCls::checkPlayerPath(int32_t p, int32_t width, int32_t height, int32_t increment,
                                 MatchEvents& events, const Stringanizer& sentences) {
    PlayerRecord& r = rec(p);
    // The grid is the authority on its own size should a caller pass another arena.
    const int32_t xMax = std::min(width - increment, grid_.maxX());
    const int32_t zMax = std::min(height - increment, grid_.maxZ());

    // Crossing any edge kills, but only one coordinate is pulled back: the first out of range, in
    // the order x high, x low, z low, z high.
    const bool off = r.x > xMax || r.x < 0 || r.z < 0 || r.z > zMax;
    if (off) {
        if (r.x > xMax) r.x = xMax;
        else if (r.x < 0) r.x = 0;
        else if (r.z < 0) r.z = 0;
        else r.z = zMax;
        // An off-grid death is the rider's own kill: it names itself as killer and loses a frag
        // only in the three frag-counting types.
        r.killerName = r.name;
        r.killerIndex = static_cast<int16_t>(p);
        const int type = game_type::current();
        if (type == game_type::Deathmatch || type == game_type::TeamDeathmatch || type == game_type::Mutant)
            r.frags -= 1;
        startDying(p);
        events.add({.kind = EventKind::Kill, .rider = p, .other = p, .kill = KillKind::OffGrid});
        sounds_->playExplosionSound();
        if (type == game_type::CaptureTheFlag && flagCarrier_ == p) {
            respawnAll_ = true;
            events.add({.kind = EventKind::FlagDropped, .rider = p});
        }
        return;
    }

    // Cells from the old position (included) to the new one (excluded); the old cell lies in
    // the grid because it was the rider's cell at the end of the previous step.
    auto walk = [&](int32_t from, int32_t to, int32_t delta, bool alongX) {
        // The loop stops once a cell kills the rider: moving from z 10 to 14 with a wall at 12
        // visits 10, 11 and 12, and 13 is never touched.
        for (int32_t c = from; c != to && r.state == PlayerState::Riding; c += delta) {
            const int32_t i = alongX ? c : r.x;
            const int32_t j = alongX ? r.z : c;
            if (!grid_.inside(i, j)) continue;
            collideCell(p, i, j, events, sentences);
        }
    };
    // A case walks only when the new coordinate lies past the old one in its direction; a rider
    // that has not moved, or one with an unknown direction, collides with nothing.
    switch (r.direction) {
        case Direction::PlusZ: if (std::abs(r.oldZ) < r.z) walk(std::abs(r.oldZ), r.z, 1, false); break;
        case Direction::PlusX: if (std::abs(r.oldX) < r.x) walk(std::abs(r.oldX), r.x, 1, true); break;
        case Direction::MinusZ: if (std::abs(r.oldZ) > r.z) walk(std::abs(r.oldZ), r.z, -1, false); break;
        case Direction::MinusX: if (std::abs(r.oldX) > r.x) walk(std::abs(r.oldX), r.x, -1, true); break;
        default: break;
    }
}

// Applies one crossed cell: a wall kills, a block cell applies its effects, and last the cell
// becomes this rider's wall.
void PlayersCls::collideCell(int32_t p, int32_t i, int32_t j, MatchEvents& events, const Stringanizer& sentences) {
    PlayerRecord& r = rec(p);
    // Both are read before the cell is overwritten at the end, so this visit still sees the
    // block's kind.
    const bool inside = grid_.isInsideBlock(i, j);
    const ColInfo cell = grid_.at(i, j);

    // A wall kill does not return: the block tracking and the final write still run, and the write
    // leaves an existing wall with its owner.
    if (cell.kind == CellKind::Wall) {
        killOnWall(p, cell.owner, i, j, events, sentences);
    } else if (const PowerUp* block = cellPowerUp(cell.kind)) {
        switch (block->eachCell) {
            case CellEffect::NitroGain: if (r.hasNitro) SetNitro(p, GetNitro(p) + 6); break;
            case CellEffect::NitroLoss: if (r.hasNitro) SetNitro(p, GetNitro(p) - 6); break;
            // Score grows by score / 50 × speed per cell: 200 at speed 5 becomes 200 + 20 = 220,
            // and a score of 0 never grows.
            case CellEffect::ScoreGain: r.score = nearestScore(r.score / 50.0 * r.speed + r.score); break;
            // Loss takes score / 25 × speed: 200 at speed 5 drops by 40 to 160; for a positive
            // score above speed 25, the value to round is negative.
            case CellEffect::ScoreLoss: r.score = nearestScore(r.score - r.score / 25.0 * r.speed); break;
            case CellEffect::None: break;
        }
    }

    // insideBlock limits the entry to once per visit: it is set on the first inside cell and
    // cleared on the first cell outside.
    if (inside && !r.insideBlock) {
        r.insideBlock = true;
        const int16_t kind = grid_.kind(i, j);
        const PowerUp* block = cellPowerUp(kind);
        // The entry runs on a plain block cell, or on the anchor only where anchorEnters is set; a
        // random, nitro gain or loss, or score block entered at its anchor skips it for that whole
        // visit.
        if (block && (kind == block->kind || block->anchorEnters)) enterBlock(p, *block, kind, events, sentences);
    } else if (!inside && r.insideBlock) {
        r.insideBlock = false;
    }

    // Each crossed cell that is not yet a wall becomes this rider's wall, block cells included, so
    // blocks are eaten away along the tracks and later riders hit walls there.
    ColInfo& now = grid_.at(i, j);
    if (now.kind != CellKind::Wall) now = ColInfo{CellKind::Wall, static_cast<int16_t>(p)};
}

void PlayersCls::enterBlock(int32_t p, const PowerUp& block, int16_t kind, MatchEvents& events,
                            const Stringanizer& sentences) {
    PlayerRecord& r = rec(p);
    events.add({.kind = EventKind::PowerUpTaken, .rider = p, .value = kind});
    switch (block.entry) {
        case EntryEffect::SpeedUp: r.speed += 4; PlayPUSound(kind); break;
        case EntryEffect::SpeedDown: r.speed -= 4; PlayPUSound(kind); break;
        case EntryEffect::NitroSound: if (r.hasNitro) PlayPUSound(kind); break;
        case EntryEffect::Random: enterRandomBlock(p, events); break;
        case EntryEffect::Flag:
            if (flagCarrier_ != -1) break;
            PlayPUSound(kind);
            if (game_type::current() == game_type::CaptureTheFlag) {
                flagCarrier_ = p;
                hideFlagVisual_ = true;
                events.add({.kind = EventKind::FlagTaken, .rider = p});
                events.line(Sentence::Capture, r.colour, p, 0, sentences.drawPhrase(Sentence::Capture));
                events.headline(Sentence::CapturedTheFlag, r.colour, p);
            }
            break;
        case EntryEffect::Sound: PlayPUSound(kind); break;
        case EntryEffect::NitroOn:
            // Nitro is switched on and raised by 30 only when it was off, so entering again while
            // on gives nothing; only the sound needs hasNitro.
            if (!r.nitroEnabled) {
                if (r.hasNitro) PlayPUSound(kind);
                r.nitroEnabled = true;
                SetNitro(p, GetNitro(p) + 30);
            }
            break;
        case EntryEffect::NitroOff:
            if (r.hasNitro) PlayPUSound(kind);
            r.nitroEnabled = false;
            break;
    }
}

void PlayersCls::enterRandomBlock(int32_t p, MatchEvents& events) {
    PlayerRecord& r = rec(p);
    // Values 1 to 10 pick an outcome; any other value only plays the random block's sound.
    switch (randomLong(20, 0)) {
        case 1:
            PlayPUSound(SuperSound::SuperSpeed);
            events.line(Sentence::SuperSpeed, kCyan, p);
            events.headline(Sentence::SuperSpeedHeadline, kCyan);
            // Super speed and super slow reach every record in players_, the taker included; slow
            // sets speed to 1 rather than lowering it.
            for (auto& each : players_) each.speed += 4;
            break;
        case 2:
            events.line(Sentence::SuperSlow, kCyan, p);
            events.headline(Sentence::SuperSlowHeadline, kCyan);
            PlayPUSound(SuperSound::SuperSlow);
            for (auto& each : players_) each.speed = 1;
            break;
        case 3:
            if (!r.nitroEnabled) {
                PlayPUSound(CellKind::NitroOn);
                r.nitroEnabled = true;
                SetNitro(p, GetNitro(p) + 30);
            }
            break;
        case 4:
            if (r.hasNitro) PlayPUSound(CellKind::NitroOff);
            r.nitroEnabled = false;
            break;
        case 5:
            PlayPUSound(CellKind::ScoreGain);
            r.score = nearestScore(r.score / 10.0 * r.speed + r.score);
            break;
        case 6:
            PlayPUSound(CellKind::ScoreLoss);
            r.score = nearestScore(r.score - r.score / 5.0 * r.speed);
            break;
        case 7: r.speed += 4; PlayPUSound(CellKind::SpeedUp); break;
        case 8: r.speed -= 4; PlayPUSound(CellKind::SpeedDown); break;
        case 9:
            events.line(Sentence::MegaLoss, kCyan, p);
            events.headline(Sentence::MegaLossHeadline, kCyan);
            PlayPUSound(SuperSound::MegaLoss);
            // Riders are numbered from 1 to PNumPlayers, so these loops reach every rider, the
            // taker included.
            for (int32_t k = 1; k <= PNumPlayers(); ++k) SetNitro(k, 0);
            break;
        case 10:
            events.line(Sentence::MegaGain, kCyan, p);
            events.headline(Sentence::MegaGainHeadline, kCyan);
            PlayPUSound(SuperSound::MegaGain);
            for (int32_t k = 1; k <= PNumPlayers(); ++k) SetNitro(k, GetNitro(k) + 30);
            break;
        default: PlayPUSound(CellKind::Random); break;
    }
}

void PlayersCls::killOnWall(int32_t p, int32_t w, int32_t i, int32_t j, MatchEvents& events,
                            const Stringanizer& sentences) {
    // Walls are only ever laid by riders; anything else is treated as the rider's own.
    if (w < 1 || w > PNumPlayers()) w = p;
    PlayerRecord& victim = rec(p);
    PlayerRecord& killer = rec(w);

    SetCursor(p, i, j);
    victim.state = PlayerState::Dying;
    victim.frameCount = 0;
    victim.frameCountMax = kDyingFrames;
    SetRndExpNum(p, 1, explosionCount_);
    victim.speed = 0;
    victim.killerName = killer.name;
    victim.killerIndex = static_cast<int16_t>(w);
    events.add({.kind = EventKind::Kill, .rider = p, .other = w, .kill = w == p ? KillKind::OwnWall : KillKind::ByRider});
    sounds_->playExplosionSound();

    // The phrases are drawn here, in the order the sentences are made.
    const auto suicide = [&](int32_t colour) {
        events.line(Sentence::Suicide, colour, p, 0, sentences.drawPhrase(Sentence::Suicide));
    };
    const auto frag = [&](int32_t colour) {
        events.line(Sentence::Frag, colour, p, w, sentences.drawPhrase(Sentence::Frag));
    };
    if (w == p) events.headline(Sentence::KilledHimself, victim.colour, p);
    else events.headline(Sentence::FraggedBy, killer.colour, p, w);

    // A victim score of 300 gives 75 as a quarter and 100 as a third, each added to the killer
    // through addScore.
    const auto quarterOf = [](int32_t score) { return static_cast<int64_t>(nearestScore(score / 4.0)); };
    const auto thirdOf = [](int32_t score) { return static_cast<int64_t>(nearestScore(score / 3.0)); };

    switch (game_type::current()) {
        case game_type::Deathmatch:
            // In deathmatch an own-wall death costs a frag; a kill gains one frag and a quarter of
            // the victim's score, which the victim keeps.
            if (w == p) {
                suicide(victim.colour);
                victim.frags -= 1;
            } else {
                killer.frags += 1;
                killer.score = addScore(killer.score, quarterOf(victim.score));
                frag(killer.colour);
            }
            break;

        case game_type::TeamDeathmatch:
            if (w == p) {
                suicide(victim.colour);
                victim.frags -= 1;
            } else if (killer.teamNumber == victim.teamNumber) {
                frag(killer.colour);
                events.headline(Sentence::KilledByTeamMate, killer.colour, p, w);
                killer.frags -= 1;
            } else {
                killer.frags += 1;
                killer.score = addScore(killer.score, quarterOf(victim.score));
                frag(killer.colour);
            }
            break;

        case game_type::CaptureTheFlag:
            // Frags never change here; an own-wall death matters only for the carrier, whose death
            // sets respawnAll_ while flagCarrier_ stays.
            if (w == p) {
                if (flagCarrier_ == p) {
                    events.add({.kind = EventKind::FlagDropped, .rider = p});
                    suicide(victim.colour);
                    events.headline(Sentence::ResetTheGame, victim.colour, p);
                    respawnAll_ = true;
                }
            } else if (flagCarrier_ != -1) {
                const int32_t old = flagCarrier_;
                bool changed = false;
                if (flagCarrier_ == p) {
                    flagCarrier_ = w;
                    events.add({.kind = EventKind::FlagDropped, .rider = p});
                    events.add({.kind = EventKind::FlagTaken, .rider = w});
                    killer.score = addScore(killer.score, quarterOf(victim.score));
                    events.headline(Sentence::HasTheFlag, killer.colour, w);
                    changed = true;
                }
                // This is checked after any hand-over, so a killer who already died earlier in
                // this pass and now holds the flag makes everyone respawn.
                if (rec(flagCarrier_).state != PlayerState::Riding) respawnAll_ = true;
                if (changed) {
                    const PlayerRecord& from = rec(old);
                    // Here old is the victim; between teams the killer gains a quarter of the
                    // victim's score a second time, so a victim with 300 yields 75 + 75.
                    if (killer.teamNumber == from.teamNumber) {
                        events.line(Sentence::Pass, killer.colour, w, old, sentences.drawPhrase(Sentence::Pass));
                    } else {
                        events.line(Sentence::Exchange, killer.colour, w, old, sentences.drawPhrase(Sentence::Exchange));
                        killer.score = addScore(killer.score, quarterOf(from.score));
                    }
                }
            }
            break;

        // flagCarrier_ holds the mutant's index or -1; with none, or one that is Out, kills score
        // as in deathmatch but with a third, and own-wall deaths cost no frag.
        case game_type::Mutant: {
            const int32_t m = flagCarrier_;
            if (m == -1 || rec(m).state == PlayerState::Out) {
                if (w == p) {
                    suicide(victim.colour);
                } else {
                    killer.frags += 1;
                    killer.score = addScore(killer.score, thirdOf(victim.score));
                    frag(killer.colour);
                }
            } else if (w == m && p != m) {
                killer.frags += 1;
                killer.score = addScore(killer.score, thirdOf(victim.score));
                frag(kCyan);
            } else if (w == m && p == m) {
                victim.frags -= 1;
                events.line(Sentence::OwnMutantSelf, kCyan, w);
            } else if (p == m) {
                killer.frags += 1;
                killer.score = addScore(killer.score, thirdOf(victim.score));
                events.line(Sentence::KilledTheMutant, kCyan, w);
            } else if (w == getBottomFeeder()) {
                if (w == p) {
                    suicide(victim.colour);
                } else {
                    killer.frags += 1;
                    killer.score = addScore(killer.score, thirdOf(victim.score));
                    events.line(Sentence::BottomFeeding, kCyan, w);
                }
            }
            // The mutant is recomputed after every wall death in this type; the announcement runs
            // only for a new rider, and -1 leaves no mutant.
            const int32_t next = calculateNewMutant();
            if (next != -1 && next != m) {
                events.line(Sentence::HasMutated, kCyan, next);
                events.headline(Sentence::HasMutated, rec(next).colour, next);
            }
            flagCarrier_ = next;
            break;
        }
        default: break;
    }
}

}  // namespace kelvo::match
