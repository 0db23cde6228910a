#pragma once
// The rules that differ by game type, one class per type behind one interface: what a kill on a
// wall and a ride off the grid score, the round and game checks of every step, where riders
// start, whether a flag lies on the floor and whom the bots chase. A new game type is a class here, its own file,
// and a row in MatchRules::of.
#include <cstdint>

namespace kelvo::match {

class MatchEvents;
class Riders;
class Stringanizer;

// The arena and the game limit, as the rules read them.
struct RuleLimits {
    int32_t width = 0, height = 0, increment = 0, gameLimit = 0;
};

// What the rules may ask of the step when a round or the game ends.
class RoundHost {
public:
    virtual Riders& riders() = 0;
    virtual MatchEvents& eventList() = 0;
    virtual RuleLimits limits() const = 0;
    // Every rider to game over, their trails gone.
    virtual void endGame() = 0;
    // Every rider to `state`, its trail gone, respawned on a new start cell.
    virtual void resetAll(int32_t state) = 0;
    // A new grid with new power-up blocks, the window told.
    virtual void rebuildArena() = 0;

protected:
    ~RoundHost() = default;
};

// Whom a bot of the type chases (BotSteering::findTarget): the nearest riding rider on both
// axes, team mates spared or not, the flag carrier or mutant counted at half its distance or not.
struct BotChase {
    bool chases = false;
    bool sparesTeamMates = false;
    bool carrierSeemsNearer = false;
};

// What a step's own checks decided: play on with the rules every type shares, or stop there.
enum class Verdict { Play, RoundOver, GameOver };

class MatchRules {
public:
    virtual ~MatchRules() = default;
    // The rules of a game type code (game_type); a code of no type has none of its own.
    static const MatchRules& of(int gameType);

    // Rider p rode off the grid: it is dying and its kill is told.
    virtual void leftGrid(Riders& riders, int32_t p, MatchEvents& events) const;
    // The kill-on-wall switch: rider p died on rider w's wall (w == p: its own); the common part
    // (dying, the kill, the headline) is done.
    virtual void killOnWall(Riders& riders, int32_t p, int32_t w, MatchEvents& events,
                            const Stringanizer& sentences) const;
    // The type's round and game checks at the start of the step's rules.
    virtual Verdict applyMatchRules(RoundHost& host) const;
    // Riders start on a side drawn for each, rather than on their team's side.
    virtual bool drawsStartSide() const { return false; }
    // The floor holds the flag's block, and entering it takes the flag.
    virtual bool hasFlag() const { return false; }
    // What bot `me` heads for before any rider (BotTarget::Flag or Base), else BotTarget::None.
    virtual int32_t botObjective(const Riders& riders, int32_t me) const;
    virtual BotChase botChase() const { return {}; }
};

class DeathmatchRules : public MatchRules {
public:
    void leftGrid(Riders& riders, int32_t p, MatchEvents& events) const override;
    void killOnWall(Riders& riders, int32_t p, int32_t w, MatchEvents& events,
                    const Stringanizer& sentences) const override;
    Verdict applyMatchRules(RoundHost& host) const override;
    bool drawsStartSide() const override { return true; }
    BotChase botChase() const override { return {.chases = true}; }
    // A rider reached the game limit in frags (the lowest number first).
    static bool CheckDMVictory(const Riders& riders, int32_t gameLimit, int32_t& winner);
    // Every rider but one is out.
    static bool CheckDMMatchVictory(const Riders& riders, int32_t& winner);
    // The plain kill: one's own wall costs a frag; another's gives its rider a frag and a quarter
    // of the victim's score.
    static void scoreKill(Riders& riders, int32_t p, int32_t w, MatchEvents& events, const Stringanizer& sentences);

protected:
    virtual void gameWon(Riders& riders) const { (void)riders; }
};

class MutantRules final : public DeathmatchRules {
public:
    BotChase botChase() const override { return {.chases = true, .carrierSeemsNearer = true}; }
    void killOnWall(Riders& riders, int32_t p, int32_t w, MatchEvents& events,
                    const Stringanizer& sentences) const override;

protected:
    void gameWon(Riders& riders) const override;
};

class TeamDeathmatchRules final : public MatchRules {
public:
    void leftGrid(Riders& riders, int32_t p, MatchEvents& events) const override;
    void killOnWall(Riders& riders, int32_t p, int32_t w, MatchEvents& events,
                    const Stringanizer& sentences) const override;
    Verdict applyMatchRules(RoundHost& host) const override;
    BotChase botChase() const override { return {.chases = true, .sparesTeamMates = true}; }
    // A team's frags reached the game limit (the lowest team number first).
    static bool CheckTDMVictory(const Riders& riders, int32_t gameLimit, int32_t& teamWinner);
    // One team alone still has riders riding or dying.
    static bool CheckTDMMatchVictory(const Riders& riders, int32_t& teamWinner);
};

class CaptureTheFlagRules final : public MatchRules {
public:
    void leftGrid(Riders& riders, int32_t p, MatchEvents& events) const override;
    void killOnWall(Riders& riders, int32_t p, int32_t w, MatchEvents& events,
                    const Stringanizer& sentences) const override;
    Verdict applyMatchRules(RoundHost& host) const override;
    bool hasFlag() const override { return true; }
    // The flag while nobody carries it; its carrier heads home.
    int32_t botObjective(const Riders& riders, int32_t me) const override;
    BotChase botChase() const override {
        return {.chases = true, .sparesTeamMates = true, .carrierSeemsNearer = true};
    }
    static bool CheckCTFVictory(const Riders& riders, int32_t gameLimit, int32_t& teamWinner) {
        return TeamDeathmatchRules::CheckTDMVictory(riders, gameLimit, teamWinner);
    }
    // A carrier at a team's side scores the capture; teamWinner is -1 without one.
    static bool CheckCTFMatchVictory(RoundHost& host, int32_t& teamWinner);
};

}  // namespace kelvo::match
