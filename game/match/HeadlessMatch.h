#pragma once
// A match without its window: the simulation step in the window's order (movement, collision
// pass, match rules, riding score, view scale) with the rules of rounds and games, the start
// positions and the state machine of every rider, but no scene, sound device or keyboard.
// Humans are idle riders (they never turn); optionally they ask for the next round at once.
// Tests replay matches with it and the benchmarks time its steps.
#include <cstdint>
#include <vector>

namespace kelvo::match {

class PlayersCls;
class Announcement;
class Stringanizer;

class HeadlessMatch {
public:
    struct Settings {
        int32_t width = 300;
        int32_t height = 100;
        int32_t increment = 10;
        int32_t gameLimit = 10;
        int32_t cycleFaces = 100;      // faces of every cycle: the respawn takes about 18 steps
        float standardScale = 80.0f;  // a 480-pixel viewport's height / 6
        bool humansAskNextRound = true;
    };

    // Counts of what happened, for tests.
    struct Events {
        int32_t roundsWon = 0;
        int32_t draws = 0;
        int32_t flagResets = 0;
        int32_t captures = 0;
        // Changes of the flag carrier (or of the mutant) made by the collision pass.
        int32_t pickUps = 0;
        int32_t passes = 0;
        int32_t exchanges = 0;
        int32_t mutations = 0;
    };

    HeadlessMatch(PlayersCls& players, Announcement& log, Stringanizer& sentences, Settings settings);

    // Builds the grid, places every rider at its start and readies the respawn; the riders
    // must have been initialised.
    bool load();
    // One simulation step; true once the game limit has been reached (the riders keep moving).
    bool step();
    bool finished() const { return finished_; }
    const Events& events() const { return events_; }
    const Settings& settings() const { return settings_; }

    // The bots that turned in the last step ({0} when none).
    const std::vector<int32_t>& turned() const { return turned_; }

private:
    bool applyMatchRules();
    bool gameEnd(int32_t n);
    bool checkDMVictory(int32_t n, int32_t& winner) const;
    bool checkDMMatchVictory(int32_t n, int32_t& winner) const;
    bool checkTeamVictory(int32_t n, int32_t& team) const;
    bool checkTDMMatchVictory(int32_t n, int32_t& team) const;
    bool checkCTFMatchVictory(int32_t n, int32_t& team);
    bool allPlayersOut(int32_t n) const;
    void resetAll(int32_t n, int32_t state);
    void rebuildArena();
    void respawnInit(int32_t index);
    bool randomizeRespawnPosition(int32_t index);
    float updateCycleScale(int32_t index);
    void stepRider(int32_t index);
    void countFlagChange(int32_t before, int32_t after);

    PlayersCls& players_;
    Announcement& log_;
    Stringanizer& sentences_;
    Settings settings_;
    Events events_;
    std::vector<int32_t> turned_;
    int32_t numHumans_ = 0;
    bool finished_ = false;
};

}  // namespace kelvo::match
