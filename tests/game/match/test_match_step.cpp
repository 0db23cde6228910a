// The match step as the window drives it: humans steered by key data, the window's work seen
// by the observer in the step's order, the round rules at their edges, and the start cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "game/match/HeadlessMatch.h"
#include "game/match/MatchStep.h"
#include "platform/Error.h"

namespace kelvo::match::testing {
namespace {

// Writes the window's work down as words.
class Recorder : public MatchObserver {
public:
    // Each override writes its name and its numeric arguments as one line of words, so a test can
    // compare whole sequences of window work.
    void wallCorner(int32_t r, int32_t x, int32_t z) override { add("corner", r, x, z); }
    void deleteWall(int32_t r) override { add("deleteWall", r); }
    void setInitialPoint(int32_t r, int32_t x, int32_t z) override { add("initialPoint", r, x, z); }
    void lowerWallHeight(int32_t r, float amount) override {
        add("lowerWall", r);
        lowered = amount;
    }
    void resetWallHeight(int32_t r) override { add("resetHeight", r); }
    // The explosion's number is kept apart from the line, since tests only check that it is at
    // least 1.
    void explosion(int32_t r, int32_t n, int32_t x, int32_t z) override {
        add("explosion", r, x, z);
        explosionNumber = n;
    }
    void collectDeathView(int32_t r, int32_t x, int32_t z, float scaleGoal) override {
        add("deathView", r, x, z);
        deathScaleGoal = scaleGoal;
    }
    void clearDeathViews() override { add("clearDeathViews"); }
    void restartCamera(int32_t r, float azimuth, float azimuthGoal, float elevation) override {
        add("camera", r);
        cameras.push_back({azimuth, azimuthGoal, elevation});
    }
    void resetGridPowerUps() override { add("resetPowerUps"); }
    void resetFlag() override { add("resetFlag"); }

    // The fold expression appends each value after a space: add("corner", 1, 100, 50) gives
    // "corner 1 100 50".
    template <typename... Ints>
    void add(const char* what, Ints... values) {
        std::ostringstream s;
        s << what;
        ((s << ' ' << values), ...);
        events.push_back(s.str());
    }
    // Returns the lines so far and leaves the list empty, so each check sees only what happened
    // since the last take.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    struct Camera {
        float azimuth, azimuthGoal, elevation;
    };
    std::vector<std::string> events;
    std::vector<Camera> cameras;
    float lowered = 0, deathScaleGoal = 0;
    int32_t explosionNumber = 0;
};

// Human riders are named Human1, Human2 and so on, which the log lines below quote.
std::vector<RiderSpec> humans(int n, int teams = 1) {
    std::vector<RiderSpec> out = bots(n, teams);
    for (int i = 0; i < n; ++i) {
        out[static_cast<std::size_t>(i)].human = true;
        out[static_cast<std::size_t>(i)].name = "Human" + std::to_string(i + 1);
    }
    return out;
}

// A loaded match on a 300 x 100 arena with cycles of 10 faces.
struct Match {
    // Sets the match up in the order a load does: the collision grid, the start cells, ten faces
    // per rider, then begin. commands holds one entry per human, and commands[0] steers rider 1.
    explicit Match(const std::vector<RiderSpec>& riders, int type = game_type::Deathmatch, int32_t limit = 10) {
        f.build(riders, type);
        MatchStep::Settings s;
        s.gameType = f.gameType;
        s.gameLimit = limit;
        step = std::make_unique<MatchStep>(f.players, f.sentences, s, &seen);
        EXPECT_TRUE(step->createCollisionMatrix());
        EXPECT_TRUE(step->randomizeStartPositions());
        for (int32_t i = 1; i <= f.riders.PNumPlayers(); ++i) step->prepareRider(i, 10);
        step->begin();
        f.show(step->events());
        commands.resize(static_cast<std::size_t>(f.riders.PNumHumans()));
    }
    // Every rider riding on an empty floor, at the given cells, heading +x at speed 1.
    void rideAt(const std::vector<std::pair<int32_t, int32_t>>& cells) {
        // Clears the grid, then places rider k + 1 at cells[k].
        f.clearGrid();
        for (std::size_t k = 0; k < cells.size(); ++k)
            f.ride(static_cast<int32_t>(k) + 1, cells[k].first, cells[k].second, Direction::PlusX, 1);
    }
    // One step: 33 ms on the fake clock and the humans' commands, then the events are shown and
    // endOfPass runs, which turns nitro off.
    InputRequest run(bool escape = false) {
        f.fakes.clock->advance(33);
        const InputRequest r = step->step({.riders = commands, .escape = escape});
        f.show(step->events());
        step->endOfPass();
        return r;
    }
    const PlayerRecord& rider(int32_t i) { return f.riders.record(i); }

    MatchFixture f;
    Recorder seen;
    std::unique_ptr<MatchStep> step;
    std::vector<RiderCommand> commands;
    // The turns the last step made, as (rider, side).
    std::vector<std::pair<int32_t, TurnSide>> turns() const {
        // Read from the last step's events only; each test calls this right after the run it
        // checks.
        std::vector<std::pair<int32_t, TurnSide>> out;
        forEachEvent<event::Turn>(step->events(), [&](const event::Turn& e) { out.emplace_back(e.rider, e.side); });
        return out;
    }
};

TEST(MatchStep, AHumanTurnsAndFiresNitroFromKeyData) {
    Match m(humans(2));
    m.rideAt({{100, 50}, {100, 20}});
    m.f.riders.record(1).speed = 3;

    // Left and right together: left now (+x turns to -z); the window keeps right for the next step.
    m.commands[0].turnLeft = m.commands[0].turnRight = true;
    m.run();
    // The corner is the cell before the move, (100, 50).
    EXPECT_EQ(m.seen.take(), std::vector<std::string>{"corner 1 100 50"});
    EXPECT_EQ(m.rider(1).direction, Direction::MinusZ);
    EXPECT_EQ(m.turns(), (std::vector<std::pair<int32_t, TurnSide>>{{1, TurnSide::Left}}));
    EXPECT_EQ(m.rider(1).speed, 2) << "a turn costs the cycle's speed drop";
    EXPECT_EQ(m.rider(1).x, 100);
    // After turning, the rider moves at its new speed 2 along -z, from 50 to 48.
    EXPECT_EQ(m.rider(1).z, 48);
    m.commands[0].turnLeft = false;
    m.run();
    // Right from -z gives +x again, and the corner is the cell the last step reached.
    EXPECT_EQ(m.seen.take(), std::vector<std::string>{"corner 1 100 48"});
    EXPECT_EQ(m.rider(1).direction, Direction::PlusX);
    EXPECT_EQ(m.turns(), (std::vector<std::pair<int32_t, TurnSide>>{{1, TurnSide::Right}}));
    m.commands[0].turnRight = false;
    EXPECT_EQ(m.rider(2).direction, Direction::PlusX) << "the other human's keys were idle";

    // Nitro held: one boost step per step while held, off at the end of every pass.
    const int32_t speed = m.rider(1).speed;
    const float nitro = m.rider(1).nitro;
    m.commands[0].nitro = true;
    m.run();
    // One step with nitro raises the speed by 1 and spends 1.0 nitro.
    EXPECT_EQ(m.rider(1).speed, speed + 1);
    EXPECT_FLOAT_EQ(m.rider(1).nitro, nitro - 1.0f);
    EXPECT_FALSE(m.rider(1).isNitro) << "the pass's end turns nitro off";
    m.commands[0].nitro = false;
    // Once released, the speed gained stays and no more nitro is spent.
    m.run();
    EXPECT_EQ(m.rider(1).speed, speed + 1);
    EXPECT_FLOAT_EQ(m.rider(1).nitro, nitro - 1.0f);
}

TEST(MatchStep, HeldUpAcceleratesEveryFourthStepAndDownRestartsTheCount) {
    Match m(humans(2));
    m.rideAt({{10, 50}, {10, 20}});
    // frameCount 0 starts the count of held steps from zero.
    m.f.riders.record(1).frameCount = 0;
    m.commands[0].accelerate = true;
    std::vector<int32_t> speeds;
    for (int k = 0; k < 8; ++k) {
        m.run();
        speeds.push_back(m.rider(1).speed);
    }
    // Holding up raises the speed on the 4th and 8th steps only.
    EXPECT_EQ(speeds, (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 2, 3}));
    // One step on the down key restarts the count: three held steps after it leave the speed at 3,
    // and the fourth raises it.
    m.commands[0] = RiderCommand{.brake = true};
    m.run();
    m.commands[0] = RiderCommand{.accelerate = true};
    for (int k = 0; k < 3; ++k) m.run();
    EXPECT_EQ(m.rider(1).speed, 3) << "the count started again at the down key";
    m.run();
    EXPECT_EQ(m.rider(1).speed, 4);
}

TEST(MatchStep, HeldNitroSwitchesAnOutHumanBetweenWatchingAndTheDeathViewEvery21Steps) {
    Match m(humans(3));
    m.rideAt({{10, 50}, {10, 20}, {10, 80}});
    m.f.riders.SetMyState(1, PlayerState::Out);
    m.commands[0].nitro = true;
    std::vector<int> changes;
    int32_t state = PlayerState::Out;
    // The step of each state change is noted. The first comes at step 1, then one every 21 steps
    // (22 and 43), ending at Spectating.
    for (int k = 1; k <= 45; ++k) {
        m.run();
        if (m.rider(1).state != state) changes.push_back(k);
        state = m.rider(1).state;
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 22, 43}));
    EXPECT_EQ(state, PlayerState::Spectating);
}

TEST(MatchStep, EscapeAsksForThePauseWhilePlayingAndEndsAFinishedGame) {
    Match m(humans(2), game_type::Deathmatch, 0);
    // A limit of 0 ends the game in the first step, in which Esc still asks for the pause.
    EXPECT_EQ(m.run(true), InputRequest::Pause);
    EXPECT_TRUE(m.step->gameFinished());
    // Once the game is finished, Esc asks to exit instead.
    EXPECT_EQ(m.run(true), InputRequest::Exit);
}

TEST(MatchStep, ARoundFromLoadRespawnsWaitsAndSinksIntoTheArena) {
    Match m(humans(2));
    std::vector<int32_t> heights;
    int steps = 0;
    // Counts the steps until rider 1 rides, keeping its height while it enters and rides.
    while (m.rider(1).state != PlayerState::Riding && steps < 100) {
        m.run();
        ++steps;
        if (m.rider(1).state == PlayerState::Entering || m.rider(1).state == PlayerState::Riding)
            heights.push_back(m.rider(1).height3D);
    }
    // Ten faces at 10 / 17.6 a step: 18 steps to draw, then ready, then all enter together.
    EXPECT_EQ(steps, 19 + 11);
    // The height drops by one a step from 9 to 0 while entering, then stays 0 once riding.
    EXPECT_EQ(heights, (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(m.rider(2).state, PlayerState::Riding);
    // The first respawning step restarted both cameras from drawn angles toward their goals.
    ASSERT_EQ(m.seen.cameras.size(), 2u);
    // The drawn azimuth lies in [0, 10π) and the elevation in [0, 4π), with π taken as 3.1416.
    for (const auto& c : m.seen.cameras) {
        EXPECT_GE(c.azimuth, 0.0f);
        EXPECT_LT(c.azimuth, 10 * 3.1416f);
        EXPECT_GE(c.elevation, 0.0f);
        EXPECT_LT(c.elevation, 4 * 3.1416f);
    }
}

// What the step did, as its list says it: the crash, then the round's end with its line.
TEST(MatchStep, TheStepsEventsNameTheKillTheRoundsWinnerAndItsSentence) {
    Match m(humans(2));
    m.rideAt({{50, 50}, {285, 60}});
    // At speed 3, rider 2 reaches 288 in one step and leaves the 291-cell floor in the next.
    m.f.riders.record(2).speed = 3;
    m.run();
    m.run();  // rider 2 leaves the floor
    std::vector<event::Kill> kills;
    forEachEvent<event::Kill>(m.step->events(), [&](const event::Kill& e) { kills.push_back(e); });
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].rider, 2);
    // Leaving the floor counts as a kill by the rider itself.
    EXPECT_EQ(kills[0].killer, 2);
    EXPECT_EQ(kills[0].how, KillKind::OffGrid);

    // Steps until rider 1 reaches MatchOver, at most 51; the events read below are those of that
    // last step.
    for (int k = 0; k < 51 && m.rider(1).state != PlayerState::MatchOver; ++k) m.run();
    ASSERT_EQ(m.rider(1).state, PlayerState::MatchOver);
    int rounds = 0;
    bool line = false;
    for (const MatchEvent& e : m.step->events()) {
        if (const auto* end = std::get_if<event::RoundEnd>(&e)) {
            ++rounds;
            EXPECT_EQ(end->outcome, RoundOutcome::Won);
            EXPECT_EQ(end->rider, 1);
        }
        const auto* said = std::get_if<event::Announcement>(&e);
        if (said && said->sentence == Sentence::WinsMatch) {
            // The win is told as a plain line naming rider 1, not as a headline.
            line = !said->headline && said->rider == 1;
            EXPECT_EQ(m.f.eventText.text(*said, m.f.riders, m.f.sentences), "Human1 wins the match!");
        }
    }
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(line);
}

// The window's work from a crash to the next round, in the order the step does it.
TEST(MatchStep, TheObserverSeesDeathRoundEndAndRespawnInOrder) {
    Match m(humans(2));
    m.rideAt({{50, 50}, {285, 60}});
    m.f.riders.record(2).speed = 3;
    m.run();  // rider 2 to 288
    m.seen.take();
    m.run();  // off the floor: dying, the explosion at once, where the collision left the rider
    ASSERT_EQ(m.rider(2).state, PlayerState::Dying);
    // The rider is left at 290, the floor's last cell, not at 291 where its speed would take it.
    EXPECT_EQ(m.rider(2).x, 290);
    EXPECT_EQ(m.seen.take(), (std::vector<std::string>{"explosion 2 290 60", "deathView 2 290 60"}));
    EXPECT_FLOAT_EQ(m.seen.deathScaleGoal, 80.0f / 10) << "the dying view zooms far out";
    EXPECT_GE(m.seen.explosionNumber, 1);

    // Fifty steps take rider 2 from dying to out: 19 wall lowerings of 0.5 / 15 each, its wall
    // deleted twice, a new start cell and its height reset.
    for (int k = 0; k < 50; ++k) m.run();
    ASSERT_EQ(m.rider(2).state, PlayerState::Out);
    const std::string start2 = "initialPoint 2 " + std::to_string(m.rider(2).x) + " " + std::to_string(m.rider(2).z);
    std::vector<std::string> expected(19, "lowerWall 2");
    expected.insert(expected.end(), {"deleteWall 2", "deleteWall 2", start2, "resetHeight 2"});
    EXPECT_EQ(m.seen.take(), expected);
    EXPECT_FLOAT_EQ(m.seen.lowered, 0.5f / 15);

    m.run();  // rider 1 is the last one riding: the round is won
    // The round's reset, rider by rider in order: walls deleted twice, start cell, height reset.
    // Power-ups are reset last, once.
    std::vector<std::string> reset;
    for (int32_t i = 1; i <= 2; ++i)
        reset.insert(reset.end(), {"deleteWall " + std::to_string(i), "deleteWall " + std::to_string(i),
                                   "initialPoint " + std::to_string(i) + " " + std::to_string(m.rider(i).x) + " " +
                                       std::to_string(m.rider(i).z),
                                   "resetHeight " + std::to_string(i)});
    reset.push_back("resetPowerUps");
    EXPECT_EQ(m.seen.take(), reset);
    EXPECT_EQ(m.f.logLines().back(), "Human1 wins the match!");
    EXPECT_TRUE(m.rider(1).matchWinner);

    m.run();  // nothing until a human asks for the next round
    EXPECT_TRUE(m.seen.take().empty());
    // Human 1's nitro starts its next round alone: its death views are cleared and its camera
    // restarted.
    m.commands[0].nitro = true;
    m.run();
    EXPECT_EQ(m.seen.take(), (std::vector<std::string>{"clearDeathViews", "camera 1"}));
    EXPECT_EQ(m.rider(2).state, PlayerState::MatchOver) << "the other human waits for its own nitro";
}

// A plain step asks the window for nothing: what every step moves, the window derives.
TEST(MatchStep, AQuietStepAsksTheWindowForNothing) {
    Match m(humans(2));
    m.rideAt({{50, 50}, {50, 20}});
    m.run();
    EXPECT_TRUE(m.seen.take().empty());
}

// camerasRestart says whether the round's reset restarts each rider's camera, as deathmatch does
// and capture the flag does not. announcement is the last log line expected.
struct DrawCase {
    const char* name;
    int type;
    int teams;
    bool camerasRestart;
    const char* announcement;
};

class DrawnRound : public ::testing::TestWithParam<DrawCase> {};

// The last two riders crash in the same step: nobody wins, everyone respawns.
TEST_P(DrawnRound, ResetsEveryRiderWithoutAWinner) {
    const DrawCase& c = GetParam();
    Match m(humans(2, c.teams), c.type);
    // Both at x 289 with speed 3, so they leave the floor in the same step.
    m.rideAt({{289, 50}, {289, 20}});
    m.f.riders.record(1).speed = m.f.riders.record(2).speed = 3;
    m.run();
    ASSERT_EQ(m.rider(1).state, PlayerState::Dying);
    ASSERT_EQ(m.rider(2).state, PlayerState::Dying);
    for (int k = 0; k < 50; ++k) m.run();
    ASSERT_EQ(m.rider(1).state, PlayerState::Out);
    m.seen.take();
    // Emptied so that only the next step's work is compared.
    m.seen.cameras.clear();
    m.run();
    std::vector<std::string> expected;
    for (int32_t i = 1; i <= 2; ++i) {
        const std::string n = std::to_string(i);
        expected.insert(expected.end(), {"deleteWall " + n, "deleteWall " + n,
                                         "initialPoint " + n + " " + std::to_string(m.rider(i).x) + " " +
                                             std::to_string(m.rider(i).z),
                                         "resetHeight " + n});
        if (c.camerasRestart) expected.push_back("camera " + n);
    }
    expected.push_back("resetPowerUps");
    // Capture the flag resets the flag right after the power-ups.
    if (!c.camerasRestart) expected.push_back("resetFlag");
    // The first respawning step of the same step: death views cleared, cameras restarted.
    expected.insert(expected.end(), {"clearDeathViews", "camera 1", "clearDeathViews", "camera 2"});
    EXPECT_EQ(m.seen.take(), expected);
    EXPECT_EQ(m.f.logLines().back(), c.announcement);
    EXPECT_EQ(m.rider(1).state, PlayerState::Respawning);
    EXPECT_EQ(m.rider(2).state, PlayerState::Respawning);
    // Nobody is marked a winner of a drawn round.
    EXPECT_FALSE(m.rider(1).matchWinner || m.rider(2).matchWinner);
}

INSTANTIATE_TEST_SUITE_P(Games, DrawnRound,
                         ::testing::Values(DrawCase{"deathmatch", game_type::Deathmatch, 1, true,
                                                    "Round Draw.  Game reset."},
                                           DrawCase{"capture_the_flag", game_type::CaptureTheFlag, 2, false,
                                                    "Game reset!"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatchStep, TheLowerNumberedRiderWinsWhenTwoReachTheLimitTogether) {
    Match m(humans(3), game_type::Deathmatch, 2);
    m.rideAt({{10, 50}, {10, 20}, {10, 80}});
    // Rider 2 with 2 frags and rider 3 with 3 both reach the limit of 2. Rider 2, the lower
    // number, wins, although rider 3 has more.
    m.f.riders.record(2).frags = 2;
    m.f.riders.record(3).frags = 3;
    m.run();
    EXPECT_TRUE(m.step->gameFinished());
    EXPECT_EQ(m.f.logLines().back(), "Human2 wins the game!");
    // Ending the game deletes each rider's wall once and leaves every rider in GameOver.
    EXPECT_EQ(m.seen.take(), (std::vector<std::string>{"deleteWall 1", "deleteWall 2", "deleteWall 3"}));
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(m.rider(i).state, PlayerState::GameOver);
    // The rules do not run again: nitro no longer starts a round.
    m.commands[0].nitro = true;
    m.run();
    EXPECT_EQ(m.rider(1).state, PlayerState::GameOver);
}

TEST(MatchStep, CapturesScoreOneAtTheirOwnSideAndThreeAtTheFarSide) {
    // Team 1 scores 1 at x 10 and 3 at x 280, and team 2 the reverse. Team 3 scores 3 at z 10 and
    // 1 at z 80, and team 4 the reverse. The floor's middle, and team 3 at (11, 79), score
    // nothing.
    struct Case {
        int16_t team;
        int32_t x, z;
        int32_t points;
    } const cases[] = {
        {1, 10, 50, 1}, {1, 280, 50, 3}, {2, 0, 50, 3}, {2, 280, 50, 1}, {3, 100, 10, 3},
        {3, 100, 80, 1}, {4, 100, 0, 1}, {4, 100, 80, 3}, {1, 150, 50, 0}, {3, 11, 79, 0},
    };
    for (const Case& c : cases) {
        // humans(4, 4) puts rider i on team i, so the carrier is the rider numbered as its team.
        Match m(humans(4, 4), game_type::CaptureTheFlag);
        const int32_t carrier = c.team;
        m.f.ride(carrier, c.x, c.z, Direction::PlusX, 1);
        m.f.riders.setFlagCarrier(carrier);
        int32_t team = 0;
        EXPECT_EQ(CaptureTheFlagRules::CheckCTFMatchVictory(*m.step, team), c.points > 0) << c.team << " at " << c.x << "," << c.z;
        // team is -1 when nothing is captured; frags and score both rise by the points.
        EXPECT_EQ(team, c.points > 0 ? c.team : -1);
        EXPECT_EQ(m.rider(carrier).frags, c.points);
        EXPECT_EQ(m.rider(carrier).score, c.points);
    }
}

TEST(MatchStep, DirectionsTurnLeftOneWayRoundAndRightTheOther) {
    for (uint8_t d = 1; d <= 4; ++d) {
        // Left steps 1→2→3→4→1 and right steps 1→4→3→2→1, as (d + 2) % 4 + 1 gives.
        EXPECT_EQ(MatchStep::getNewDirection(d, true, false), d % 4 + 1);
        EXPECT_EQ(MatchStep::getNewDirection(d, false, true), (d + 2) % 4 + 1);
    }
    // Both keys at once, or neither, is an error for this function.
    EXPECT_THROW(MatchStep::getNewDirection(1, true, true), kelvo::Error);
    EXPECT_THROW(MatchStep::getNewDirection(1, false, false), kelvo::Error);
    // Numbers outside 1..4, such as 0 and 5, give the angle 0.
    EXPECT_FLOAT_EQ(MatchStep::directionToAngle(0), 0.0f);
    EXPECT_FLOAT_EQ(MatchStep::directionToAngle(5), 0.0f);
}

// A bot's corner is where it turned: its cell before the move.
TEST(MatchStep, BotCornersAreTheCellsTheyTurnedOn) {
    class Corners : public MatchObserver {
    public:
        void wallCorner(int32_t r, int32_t x, int32_t z) override { seen.push_back({r, x, z}); }
        std::vector<std::array<int32_t, 3>> seen;
    } corners;
    MatchFixture f;
    f.build(bots(8), game_type::Deathmatch);
    HeadlessMatch::Settings s;
    s.gameType = f.gameType;
    s.cycleFaces = 10;
    HeadlessMatch match(f.players, f.sentences, s, &corners);
    ASSERT_TRUE(match.load());
    int turns = 0;
    for (int k = 0; k < 600; ++k) {
        corners.seen.clear();
        match.step();
        const auto& turned = match.turned();
        // turned[0] of 0 marks a step with no turns, and then no corner may be reported.
        if (turned[0] == 0) {
            EXPECT_TRUE(corners.seen.empty());
            continue;
        }
        // One corner per turn, in the order of turned, each at the rider's cell before the move
        // (oldX, oldZ).
        ASSERT_EQ(corners.seen.size(), turned.size());
        for (std::size_t t = 0; t < turned.size(); ++t) {
            const PlayerRecord& r = f.riders.record(turned[t]);
            EXPECT_EQ(corners.seen[t], (std::array<int32_t, 3>{turned[t], r.oldX, r.oldZ}));
            ++turns;
        }
    }
    // At least 21 turns must be checked over 600 steps, so bots that never turn cannot pass the
    // test.
    EXPECT_GT(turns, 20);
}

// --- start cells ---------------------------------------------------------------------------------

struct Crowd {
    const char* name;
    int type;
    int team;
    std::pair<int32_t, int32_t> freeCell;  // the only free edge cell, or (-1, -1) for none
    // The heading expected at the free cell.
    uint8_t direction;
};

class CrowdedEdges : public ::testing::TestWithParam<Crowd> {};

// On a 30 x 20 arena every edge cell but one is taken: the draw gives up after its tries and
// takes the free cell, on whichever side it is; with none free it fails instead of spinning.
TEST_P(CrowdedEdges, TheOnlyFreeEdgeCellIsFoundOrTheDrawFails) {
    const Crowd& c = GetParam();
    MatchFixture f;
    std::vector<std::pair<int32_t, int32_t>> edge;
    // The 21 x 11 grid's edge: rows z 0 and 10 for x below 20, column x 0 between them, and column
    // x 20 for z 0..9. The corner (20, 10) is left out, as the start cells below never use the
    // last cell of an edge.
    for (int32_t x = 0; x < 20; ++x) edge.insert(edge.end(), {{x, 0}, {x, 10}});
    for (int32_t z = 1; z < 10; ++z) edge.push_back({0, z});
    for (int32_t z = 0; z < 10; ++z) edge.push_back({20, z});
    std::erase(edge, c.freeCell);
    // One more rider than taken cells. Rider 1 is the one placed, and riders from 2 on sit on
    // every edge cell but the free one.
    auto riders = bots(static_cast<int>(edge.size()) + 1);
    // In team deathmatch the team picks rider 1's own side. Team 1 heads +x from x 0, so (0, 6) is
    // on its own side and (20, 3) on the far side, heading -x.
    riders[0].team = c.team;
    f.build(riders, c.type, 30, 20);
    for (std::size_t k = 0; k < edge.size(); ++k)
        f.riders.SetCursor(static_cast<int32_t>(k) + 2, edge[k].first, edge[k].second);
    MatchStep::Settings s;
    s.gameType = f.gameType;
    s.width = 30;
    s.height = 20;
    MatchStep step(f.players, f.sentences, s);
    const bool placed = step.randomizeRespawnPosition(1);
    EXPECT_EQ(placed, c.freeCell.first >= 0);
    if (!placed) return;
    EXPECT_EQ(f.riders.PX(1), c.freeCell.first);
    EXPECT_EQ(f.riders.PZ(1), c.freeCell.second);
    EXPECT_EQ(f.riders.PD(1), c.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, CrowdedEdges,
    ::testing::Values(Crowd{"deathmatch_far_edge", game_type::Deathmatch, 1, {7, 10}, Direction::MinusZ},
                      Crowd{"team_own_side", game_type::TeamDeathmatch, 1, {0, 6}, Direction::PlusX},
                      Crowd{"team_other_side", game_type::TeamDeathmatch, 1, {20, 3}, Direction::MinusX},
                      Crowd{"none_free", game_type::Deathmatch, 1, {-1, -1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchStep, ARespawnWithoutAFreeCellLeavesTheStepAsAFailureAndShowsNothing) {
    MatchFixture f;
    f.build(bots(2), game_type::Deathmatch);
    f.riders.SetCursor(2, 0, 0);  // the only cell of a one-cell arena
    MatchStep::Settings s;
    s.gameType = f.gameType;
    s.width = 10;
    s.height = 10;
    MatchStep step(f.players, f.sentences, s);
    // With no free cell, RespawnInit throws StepFailure, and no message box is opened.
    EXPECT_THROW(step.RespawnInit(1), StepFailure);
    EXPECT_TRUE(f.fakes.messageBox->calls.empty());
}

TEST(MatchStep, AlwaysTheSameDrawTakesTheNextFreeCellOfItsSide) {
    MatchFixture f;
    f.build(bots(3), game_type::Deathmatch);
    f.riders.SetCursor(2, 0, 0);
    f.riders.SetCursor(3, 1, 0);
    f.fakes.random->script = {0.0f};  // side 0, cell 0, every time
    MatchStep step(f.players, f.sentences, MatchStep::Settings{.gameType = f.gameType});
    ASSERT_TRUE(step.randomizeRespawnPosition(1));
    // (0, 0) and (1, 0) are taken, so the draw moves along its side to (2, 0), heading +z.
    EXPECT_EQ(f.riders.PX(1), 2);
    EXPECT_EQ(f.riders.PZ(1), 0);
    EXPECT_EQ(f.riders.PD(1), Direction::PlusZ);
}

TEST(MatchStep, StartCellsLieOnTheEdgesHeadingInAndNeverShared) {
    for (int type : {game_type::Deathmatch, game_type::TeamDeathmatch}) {
        Match m(bots(36, type == game_type::TeamDeathmatch ? 4 : 1), type);
        std::set<std::pair<int32_t, int32_t>> cells;
        for (int32_t i = 1; i <= 36; ++i) {
            const int32_t x = m.rider(i).x, z = m.rider(i).z;
            cells.insert({x, z});
            switch (m.rider(i).direction) {
                // Each heading matches one edge of the 291 x 91 grid: +z from row 0, +x from
                // column 0, -z from row 90 and -x from column 290. The last cell of each edge is
                // never used.
                case Direction::PlusZ: EXPECT_TRUE(z == 0 && x >= 0 && x < 290); break;
                case Direction::PlusX: EXPECT_TRUE(x == 0 && z >= 0 && z < 90); break;
                case Direction::MinusZ: EXPECT_TRUE(z == 90 && x >= 0 && x < 290); break;
                case Direction::MinusX: EXPECT_TRUE(x == 290 && z >= 0 && z < 90); break;
                default: ADD_FAILURE() << "direction " << int(m.rider(i).direction);
            }
            if (type == game_type::TeamDeathmatch) {
                // Index 0 is unused: team 1 heads +x, team 2 -x, team 3 -z and team 4 +z.
                const uint8_t byTeam[] = {0, Direction::PlusX, Direction::MinusX, Direction::MinusZ, Direction::PlusZ};
                EXPECT_EQ(m.rider(i).direction, byTeam[m.rider(i).teamNumber]) << "rider " << i;
            }
        }
        // 36 distinct cells means no two riders share a start.
        EXPECT_EQ(cells.size(), 36u);
    }
}

// Each match follows the rules of its own game type, whatever other match is set up beside it.
TEST(MatchStep, MatchesOfDifferentTypesSideBySideKeepTheirOwnRules) {
    const auto flagOnFloor = [](const MatchFixture& f) {
        const auto& cells = f.players.grid().cells();
        return std::any_of(cells.begin(), cells.end(),
                           [](const ColInfo& c) { return c.kind == CellKind::Flag || c.kind == CellKind::FlagAnchor; });
    };
    MatchFixture ctf, dm;
    ctf.build(bots(4, 2), game_type::CaptureTheFlag);
    dm.build(bots(4), game_type::Deathmatch);
    HeadlessMatch::Settings s;
    s.cycleFaces = 10;
    s.gameType = ctf.gameType;
    HeadlessMatch flagMatch(ctf.players, ctf.sentences, s);
    s.gameType = dm.gameType;
    HeadlessMatch plainMatch(dm.players, dm.sentences, s);
    ASSERT_TRUE(flagMatch.load());
    ASSERT_TRUE(plainMatch.load());
    EXPECT_TRUE(flagOnFloor(ctf));
    EXPECT_FALSE(flagOnFloor(dm));

    for (int k = 0; k < 50; ++k) {
        flagMatch.step();
        plainMatch.step();
    }
    // The deathmatch arena is rebuilt first, so the capture-the-flag rebuild right after it shows
    // that its type was not taken from the other match.
    plainMatch.matchStep().rebuildArena();
    flagMatch.matchStep().rebuildArena();
    EXPECT_TRUE(flagOnFloor(ctf)) << "a new capture-the-flag floor keeps its flag";
    EXPECT_FALSE(flagOnFloor(dm));
}

}  // namespace
}  // namespace kelvo::match::testing
