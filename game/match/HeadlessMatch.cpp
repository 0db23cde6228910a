#include "game/match/HeadlessMatch.h"

#include <algorithm>
#include <string>

#include "game/match/Announcement.h"
#include "game/match/MatchRandom.h"
#include "game/match/PlayersCls.h"
#include "platform/Numbers.h"
#include "game/match/GameTypeCodes.h"

namespace kelvo::match {

namespace {

constexpr int32_t kAnnounceColour = 0xFFFF00;
constexpr int32_t kFallHeight = 10;
constexpr double kDescentStep = 1.25;
constexpr float kWallsLeaveAt = 30;
// A respawn position is redrawn while another rider stands on it; far more than enough tries.
constexpr int kMaxPositionDraws = 100000;

int gameType() { return game_type::current(); }

}  // namespace

HeadlessMatch::HeadlessMatch(PlayersCls& players, Announcement& log, Stringanizer& sentences, Settings settings)
    : players_(players), log_(log), sentences_(sentences), settings_(settings) {
    turned_.reserve(64);
}

bool HeadlessMatch::load() {
    const int32_t n = players_.PNumPlayers();
    numHumans_ = players_.PNumHumans();
    if (!players_.CreateCollisionMatrix(settings_.width, settings_.height, settings_.increment, true)) return false;
    for (int32_t i = 1; i <= n; ++i) {
        if (!randomizeRespawnPosition(i)) return false;
        players_.SetFrameCountMax(i, settings_.cycleFaces);
        players_.ZeroFrameCount(i);
        players_.SetFacePerFrame(i, static_cast<float>(settings_.cycleFaces / (0.55 * 32)));
        players_.SetScale(i, 5 * updateCycleScale(i));
        players_.SetScaleGoal(i, 5 * updateCycleScale(i));
        players_.Set3DY(i, kFallHeight);
    }
    log_.addSmallLog("Game Started", kAnnounceColour);
    log_.setBigDisplay("PLAY", kAnnounceColour);
    return true;
}

bool HeadlessMatch::step() {
    const int32_t n = players_.PNumPlayers();
    const int32_t w = settings_.width, h = settings_.height, inc = settings_.increment;

    // Idle humans: no turns, no nitro; at a round's end they ask for the next one at once.
    for (int32_t i = 1; i <= numHumans_; ++i) {
        if (settings_.humansAskNextRound && players_.MyState(i) == PlayerState::MatchOver)
            players_.SetMyState(i, PlayerState::Respawning);
    }
    // Without humans nobody asks for the next round: the bots go as soon as it is over.
    if (numHumans_ == 0) {
        for (int32_t i = 1; i <= n; ++i)
            if (players_.MyState(i) == PlayerState::MatchOver) players_.SetMyState(i, PlayerState::Respawning);
    }

    players_.MoveColCursor(n, w, h, inc, turned_);
    const int32_t carrierBefore = players_.GetFlagCarrier();
    players_.CheckCol(n, w, h, inc, log_, sentences_);
    countFlagChange(carrierBefore, players_.GetFlagCarrier());
    if (!finished_) finished_ = applyMatchRules();
    for (int32_t i = 1; i <= n; ++i) {
        if (players_.MyState(i) == PlayerState::Riding) players_.IncScore(i);
        updateCycleScale(i);
    }
    // The end of a frame-loop pass.
    for (int32_t i = 1; i <= n; ++i) {
        players_.SetIsNitro(i, false);
        players_.setLastDirection(i);
    }
    return finished_;
}

void HeadlessMatch::countFlagChange(int32_t before, int32_t after) {
    if (after == before || after == -1) return;
    if (gameType() == game_type::Mutant) ++events_.mutations;
    else if (before == -1) ++events_.pickUps;
    else if (players_.GetTeamNum(before) == players_.GetTeamNum(after)) ++events_.passes;
    else ++events_.exchanges;
}

bool HeadlessMatch::applyMatchRules() {
    const int32_t n = players_.PNumPlayers();
    const int type = gameType();
    int32_t who = 0;

    if (type == game_type::Deathmatch || type == game_type::Mutant) {
        if (checkDMVictory(n, who)) {
            log_.addSmallLog(players_.getName(who) + " wins the game!", kAnnounceColour);
            gameEnd(n);
            if (type == game_type::Mutant) players_.calculateNewMutantAuto();
            return true;
        }
        if (checkDMMatchVictory(n, who)) {
            players_.FalseMatchWinner(n);
            players_.SetMatchWinner(who);
            resetAll(n, PlayerState::MatchOver);
            rebuildArena();
            log_.addSmallLog(players_.getName(who) + " wins the match!", kAnnounceColour);
            ++events_.roundsWon;
            return false;
        }
    } else if (type == game_type::TeamDeathmatch) {
        if (checkTeamVictory(n, who)) {
            players_.SetWinningTeam(static_cast<int16_t>(who));
            gameEnd(n);
            log_.addSmallLog("Team " + std::to_string(who) + " wins the game!", kAnnounceColour);
            return true;
        }
        if (checkTDMMatchVictory(n, who)) {
            players_.SetWinningTeam(static_cast<int16_t>(who));
            resetAll(n, PlayerState::MatchOver);
            rebuildArena();
            log_.addSmallLog("Team " + std::to_string(who) + " wins the match!", kAnnounceColour);
            ++events_.roundsWon;
            return false;
        }
    } else if (type == game_type::CaptureTheFlag) {
        if (allPlayersOut(n) || players_.GetRespawnAll()) {
            resetAll(n, PlayerState::Respawning);
            players_.SetRespawnAll(false);
            players_.ResetFlagCarrier();
            rebuildArena();
            log_.addSmallLog("Game reset!", kAnnounceColour);
            ++events_.flagResets;
        } else if (checkTeamVictory(n, who)) {
            players_.SetWinningTeam(static_cast<int16_t>(who));
            gameEnd(n);
            log_.addSmallLog("Team " + std::to_string(who) + " wins the game!", kAnnounceColour);
            return true;
        } else if (checkCTFMatchVictory(n, who)) {
            players_.SetWinningTeam(static_cast<int16_t>(who));
            resetAll(n, PlayerState::MatchOver);
            players_.SetRespawnAll(false);
            players_.ResetFlagCarrier();
            rebuildArena();
            log_.addSmallLog("Team " + std::to_string(who) + " wins the match!", kAnnounceColour);
            ++events_.captures;
            return false;
        }
    }

    if (allPlayersOut(n)) {
        resetAll(n, PlayerState::Respawning);
        players_.SetRespawnAll(false);
        rebuildArena();
        log_.addSmallLog("Round Draw.  Game reset.", kAnnounceColour);
        ++events_.draws;
    }

    bool humanRespawning = false;
    for (int32_t i = 1; i <= numHumans_; ++i)
        humanRespawning = humanRespawning || players_.MyState(i) == PlayerState::Respawning;
    if (humanRespawning) {
        for (int32_t i = numHumans_ + 1; i <= n; ++i) {
            const int32_t s = players_.MyState(i);
            if (s == PlayerState::Out || s == PlayerState::Spectating || s == PlayerState::MatchOver)
                players_.SetMyState(i, PlayerState::Respawning);
        }
    }

    bool allReady = n > 0;
    for (int32_t i = 1; i <= n; ++i) allReady = allReady && players_.MyState(i) == PlayerState::Ready;
    if (allReady)
        for (int32_t i = 1; i <= n; ++i) players_.SetMyState(i, PlayerState::Entering);

    for (int32_t i = 1; i <= n; ++i) stepRider(i);
    for (int32_t i = 1; i <= n; ++i) players_.SetScale(i, players_.CalculateScale(i, players_.GetScaleGoal(i)));
    return false;
}

void HeadlessMatch::stepRider(int32_t i) {
    const float c = players_.PFrameCount(i);
    const auto m = static_cast<float>(players_.GetFrameCountMax(i));
    switch (players_.MyState(i)) {
        case PlayerState::Dying:
            if (c == m) {
                players_.SetMyState(i, PlayerState::Out);
                respawnInit(i);
                players_.SetIsNitro(i, false);
            } else if (c == kWallsLeaveAt) {
                players_.DeleteColMatrix(i, settings_.width, settings_.height, settings_.increment);
                players_.IncFrameCount(i);
                players_.PlayLowerWallSound();
            } else if (c == 0) {
                players_.SetScaleGoal(i, settings_.standardScale / 10);
                players_.IncFrameCount(i);
            } else {
                players_.IncFrameCount(i);
            }
            break;
        case PlayerState::Respawning:
            if (c == 0) {
                players_.PlayRespawnSound(1);
                // The window's camera easers draw their start angles here.
                rnd();
                rnd();
            }
            if (c < m) players_.SetFrameCount(i, c + players_.GetFacePerFrame(i));
            else {
                players_.SetMyState(i, PlayerState::Ready);
                players_.ZeroFrameCount(i);
            }
            break;
        case PlayerState::Entering: {
            const int32_t hgt = players_.Get3DY(i);
            if (hgt <= 0) {
                players_.Set3DY(i, 0);
                players_.SetMyState(i, PlayerState::Riding);
            } else {
                players_.Set3DY(i, static_cast<int32_t>(kelvo::nearest(hgt - kDescentStep)));
            }
            break;
        }
        default: break;
    }
}

bool HeadlessMatch::gameEnd(int32_t n) {
    for (int32_t i = 1; i <= n; ++i) players_.SetMyState(i, PlayerState::GameOver);
    return true;
}

bool HeadlessMatch::checkDMVictory(int32_t n, int32_t& winner) const {
    for (int32_t i = 1; i <= n; ++i)
        if (players_.GetFrags(i) >= settings_.gameLimit) {
            winner = i;
            return true;
        }
    return false;
}

bool HeadlessMatch::checkDMMatchVictory(int32_t n, int32_t& winner) const {
    int32_t out = 0, other = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t s = players_.MyState(i);
        if (s == PlayerState::Out || s == PlayerState::Spectating) ++out;
        else other = i;
    }
    if (out != n - 1) return false;
    winner = other;
    return true;
}

bool HeadlessMatch::checkTeamVictory(int32_t n, int32_t& team) const {
    const int16_t teams = players_.GetTeamNumMax(n);
    for (int32_t t = 1; t <= teams; ++t) {
        int64_t sum = 0;
        for (int32_t i = 1; i <= n; ++i)
            if (players_.GetTeamNum(i) == t) sum += players_.GetFrags(i);
        if (sum >= settings_.gameLimit) {
            team = t;
            return true;
        }
    }
    return false;
}

bool HeadlessMatch::checkTDMMatchVictory(int32_t n, int32_t& team) const {
    const int16_t teams = players_.GetTeamNumMax(n);
    int32_t alive = 0, last = 0;
    for (int32_t t = 1; t <= teams; ++t) {
        bool any = false;
        for (int32_t i = 1; i <= n && !any; ++i) {
            const int32_t s = players_.MyState(i);
            any = players_.GetTeamNum(i) == t && (s == PlayerState::Riding || s == PlayerState::Dying);
        }
        if (any) {
            ++alive;
            last = t;
        }
    }
    if (alive != 1) return false;
    team = last;
    return true;
}

bool HeadlessMatch::checkCTFMatchVictory(int32_t, int32_t& team) {
    team = -1;
    const int32_t carrier = players_.GetFlagCarrier();
    if (carrier == -1) return false;
    const int32_t x = players_.PX(carrier), z = players_.PZ(carrier);
    const int32_t i = settings_.increment, w = settings_.width, h = settings_.height;
    int32_t points = 0;
    switch (players_.GetTeamNum(carrier)) {
        case 1: points = x <= i ? 1 : x >= w - 2 * i ? 3 : 0; break;
        case 2: points = x <= i ? 3 : x >= w - 2 * i ? 1 : 0; break;
        case 3: points = z <= i ? 3 : z >= h - 2 * i ? 1 : 0; break;
        case 4: points = z <= i ? 1 : z >= h - 2 * i ? 3 : 0; break;
        default: break;
    }
    if (points == 0) return false;
    for (int32_t k = 0; k < points; ++k) players_.IncFrags(carrier);
    players_.AddScore(carrier, points);
    team = players_.GetTeamNum(carrier);
    return true;
}

bool HeadlessMatch::allPlayersOut(int32_t n) const {
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t s = players_.MyState(i);
        if (s != PlayerState::Out && s != PlayerState::Spectating) return false;
    }
    return true;
}

void HeadlessMatch::resetAll(int32_t n, int32_t state) {
    for (int32_t i = 1; i <= n; ++i) {
        players_.SetMyState(i, state);
        players_.DeleteColMatrix(i, settings_.width, settings_.height, settings_.increment);
        respawnInit(i);
    }
}

void HeadlessMatch::rebuildArena() {
    players_.CreateCollisionMatrix(settings_.width, settings_.height, settings_.increment, false);
}

void HeadlessMatch::respawnInit(int32_t index) {
    players_.Set3DY(index, kFallHeight);
    players_.SetFrameCountMax(index, settings_.cycleFaces);
    players_.ZeroFrameCount(index);
    players_.ZeroSpeed(index);
    players_.ZeroRndSpectatorView(index);
    players_.SetAcc(index, false);
    players_.SetScale(index, 5 * updateCycleScale(index));
    players_.SetScaleGoal(index, 5 * updateCycleScale(index));
    randomizeRespawnPosition(index);
    players_.ZeroKeyStack(index);
}

bool HeadlessMatch::randomizeRespawnPosition(int32_t index) {
    const int32_t n = players_.PNumPlayers();
    const int32_t spanX = settings_.width - settings_.increment;
    const int32_t spanZ = settings_.height - settings_.increment;
    for (int tries = 0; tries < kMaxPositionDraws; ++tries) {
        int32_t side = 0;
        if (gameType() == game_type::Deathmatch || gameType() == game_type::Mutant) {
            side = static_cast<int32_t>(kelvo::Int(4 * static_cast<double>(rnd())));
        } else {
            switch (players_.GetTeamNum(index)) {
                case 1: side = 1; break;
                case 2: side = 3; break;
                case 3: side = 2; break;
                default: side = 0; break;
            }
        }
        const auto draw = [](int32_t span) { return static_cast<int32_t>(kelvo::Int(rnd() * static_cast<double>(span))); };
        int32_t x = 0, z = 0;
        switch (side) {
            case 0: x = draw(spanX); z = 0; break;
            case 1: x = 0; z = draw(spanZ); break;
            case 2: x = draw(spanX); z = spanZ; break;
            default: x = spanX; z = draw(spanZ); break;
        }
        bool taken = false;
        for (int32_t j = 1; j <= n && !taken; ++j)
            taken = j != index && players_.PX(j) == x && players_.PZ(j) == z;
        if (taken) continue;
        players_.SetCursor(index, x, z);
        players_.SetDirection(index, static_cast<uint8_t>(side + 1));
        return true;
    }
    return false;
}

float HeadlessMatch::updateCycleScale(int32_t index) {
    const int32_t s0 = players_.MyState(index);
    if (s0 == PlayerState::Out || s0 == PlayerState::MatchOver || s0 == PlayerState::GameOver) return 0;
    const int32_t s = std::max(players_.GetSpeed(index), 1);
    if (s0 != PlayerState::Dying) {
        const float goal = s <= 2 ? static_cast<float>(settings_.standardScale * 0.00625 / 0.02)
                                  : static_cast<float>(settings_.standardScale * 0.00625 / ((s - 2) * 0.02));
        players_.SetScaleGoal(index, goal);
    }
    players_.CalculateScale(index, players_.GetScaleGoal(index));
    return 0;
}

}  // namespace kelvo::match
