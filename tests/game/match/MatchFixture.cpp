/*
 * Sets up the match tests. The constructor creates and owns a fresh player collection and points
 * the log at the fixture's screen. build then fills the roster, the players and the collision
 * grid, and ride, checkCol and move act on that state. checkCol and move should follow build,
 * because they use the width, height and game type that build stores.
 */
#include "MatchFixture.h"

namespace kelvo::match::testing {

// owned_ is declared before players and riders, so it already exists when those references bind to
// it.
MatchFixture::MatchFixture() : owned_(std::make_unique<PlayersCls>()), players(*owned_), riders(players.riders()) {
    platform::ensureApplication();
    log.setReferencePictureBox(&screen);
    log.setMaxSmallLogCount(64);
}

void MatchFixture::build(const std::vector<RiderSpec>& riders, int gameType, int32_t w, int32_t h) {
    this->gameType = gameType;
    width = w;
    height = h;
    profiles.clear();
    cycles.clear();
    kelvo::roster::addRidersWithOwnCycles(riders, profiles, cycles);
    ASSERT_TRUE(players.InitializePlayers(static_cast<int32_t>(riders.size()), profiles, cycles));
    this->riders.SetRndExpNumMax(6);
    ASSERT_TRUE(players.CreateCollisionMatrix(width, height, increment, true, rules()));
}

void MatchFixture::ride(int32_t i, int32_t x, int32_t z, uint8_t direction, int32_t speed) {
    PlayerRecord& r = riders.record(i);
    r.state = PlayerState::Riding;
    r.oldX = r.x = x;
    r.oldZ = r.z = z;
    r.direction = direction;
    r.speed = speed;
}

void MatchFixture::clearGrid() { players.grid().clear(); }

void MatchFixture::checkCol() {
    events.clear();
    players.collisions().CheckCol(riders.PNumPlayers(), width, height, increment, rules(), events, sentences);
    show(events.list());
}

void MatchFixture::show(std::span<const MatchEvent> stepEvents) { eventText.show(stepEvents, riders, sentences, log); }

void MatchFixture::move() { players.steering().MoveColCursor(riders.PNumPlayers(), width, height, increment, rules(), turned); }

std::vector<std::string> MatchFixture::logLines() const {
    std::vector<std::string> out;
    // Log lines are numbered from 1 up to smallLogCount.
    for (int i = 1; i <= log.smallLogCount(); ++i) out.push_back(log.smallLog(i).text);
    return out;
}

}  // namespace kelvo::match::testing
