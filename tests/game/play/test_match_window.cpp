// Whole matches through the game loader and the game window, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine3d/MeshIO.h"
#include "engine3d/shared/LightSource.h"
#include "engine3d/shared/SharedMath.h"
#include "engine3d/Scenery.h"
#include "game/match/MatchRandom.h"
#include "game/match/MatchStep.h"
#include "game/match/Stringanizer.h"
#include "game/play/Announcement.h"
#include "game/play/Viewports.h"
#include "media/Animation.h"
#include "platform/Color.h"
#include "platform/Error.h"
#include "platform/draw/Rasterizer.h"
#include "platform/window/Cursor.h"
#include "KeyScript.h"
#include "MatchRun.h"
#include "TrailEnd.h"

using namespace kelvo;
using namespace kelvo::play;
using namespace kelvo::play::playtest;
namespace ps = kelvo::match::PlayerState;

namespace {

int32_t wallCells(const match::ArenaGrid& arena, int32_t rider, int32_t width, int32_t height) {
    int32_t n = 0;
    for (int32_t i = 0; i <= width - 10; ++i)
        for (int32_t j = 0; j <= height - 10; ++j) {
            int16_t kind = 0, owner = 0;
            arena.GetColInfo(i, j, kind, owner);
            if (kind == 1 && owner == rider) ++n;
        }
    return n;
}

// Every log line shown so far, in the order they first appeared.
struct LogWatch {
    std::vector<std::string> lines;
    void look(const play::Announcement& log) {
        for (int32_t k = 1; k <= log.smallLogCount(); ++k) {
            const std::string& t = log.smallLog(k).text;
            if (std::find(lines.begin(), lines.end(), t) == lines.end()) lines.push_back(t);
        }
    }
    int find(const std::string& suffix) const {
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (lines[k].size() >= suffix.size() && lines[k].compare(lines[k].size() - suffix.size(), suffix.size(), suffix) == 0)
                return static_cast<int>(k);
        return -1;
    }
};

// Pixels of `pic` in [x0, x1) x [y0, y1) for which `is` holds.
template <class Is>
int32_t countPixels(const platform::Picture& pic, int x0, int y0, int x1, int y1, Is is) {
    int32_t n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += is(pic.pixel(x, y)) ? 1 : 0;
    return n;
}

// The cursor's display count, read without changing it.
int cursorCount() {
    const int count = platform::ShowCursor(true) - 1;
    platform::ShowCursor(false);
    return count;
}

// Runs of equal values: {value, length} in order.
std::vector<std::pair<int32_t, int>> runs(const std::vector<int32_t>& v) {
    std::vector<std::pair<int32_t, int>> out;
    for (int32_t x : v) {
        if (out.empty() || out.back().first != x) out.push_back({x, 0});
        ++out.back().second;
    }
    return out;
}

}  // namespace

TEST(MatchWindow, AWholeDeathmatchFromLoadToTheReturnEvent) {
    MatchRun run;
    // A start time whose course ends the first round without a frag: a round is won, then the
    // game (limit 1) with the first kill of the second round.
    run.clock->ms = 25;
    const MenuDatum d = makeMenuDatum({human(1, "Ann"), bot(1), bot(2)}, 1, 1);
    std::vector<int32_t> humanStates;
    LogWatch log;
    std::map<int32_t, int> dyingSteps;  // per rider, in the death being watched
    std::vector<std::pair<int32_t, int>> wallsGone, outAfter;  // rider, frame count / dying steps
    bool nitroHeld = false, nitroReleased = false, escapeSent = false, botsReleasedByNitro = false;
    int32_t steps = 0;
    const int cursorBefore = cursorCount();
    int cursorDuring = cursorBefore;

    run.afterStep = [&](Form1& f) {
        ++steps;
        ASSERT_LT(steps, 20000) << "the match never ended";
        cursorDuring = cursorCount();
        const match::Riders& p = f.match()->riders();
        log.look(f.painter().announcements());
        humanStates.push_back(p.MyState(1));
        for (int32_t i = 1; i <= p.PNumPlayers(); ++i) {
            const float c = p.PFrameCount(i);
            if (p.MyState(i) == ps::Dying) {
                // The cells stay until the step at frame 30 has run, then they are gone.
                if (c <= 30) EXPECT_GT(wallCells(f.match()->players().arena(), i, 300, 100), 0) << "rider " << i << " at " << c;
                if (c == 31) {
                    EXPECT_EQ(wallCells(f.match()->players().arena(), i, 300, 100), 0) << "rider " << i;
                    wallsGone.push_back({i, 30});
                }
                ++dyingSteps[i];
            } else if (dyingSteps.count(i)) {
                if (p.MyState(i) == ps::Out) outAfter.push_back({i, dyingSteps[i]});
                dyingSteps.erase(i);
            }
        }
        if (nitroHeld && !nitroReleased && p.MyState(1) == ps::Respawning) {
            // The human's nitro started the next round: the bots are released in the same step.
            botsReleasedByNitro = p.MyState(2) == ps::Respawning && p.MyState(3) == ps::Respawning;
            QCoreApplication::postEvent(f.screen().window(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier));
            nitroReleased = true;
        }
        if (!nitroHeld && p.MyState(1) == ps::MatchOver) {
            QCoreApplication::postEvent(f.screen().window(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
            nitroHeld = true;
        }
        if (!escapeSent && p.MyState(1) == ps::GameOver) {
            postKey(f, Qt::Key_Escape, false);  // held until the next step reads it
            escapeSent = true;
        }
    };
    const auto loader = run.play(d);

    // The state each step began in: 19 respawning steps (the last makes the rider ready), one
    // ready step (every rider is ready: it enters and sinks one unit), ten more entering steps
    // (eleven in all, down from height 10), then riding.
    std::vector<int32_t> before = {ps::Respawning};
    before.insert(before.end(), humanStates.begin(), humanStates.end() - 1);
    const auto r = runs(before);
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[0], (std::pair<int32_t, int>{ps::Respawning, 19}));
    EXPECT_EQ(r[1], (std::pair<int32_t, int>{ps::Ready, 1}));
    EXPECT_EQ(r[2], (std::pair<int32_t, int>{ps::Entering, 10}));
    EXPECT_EQ(r[3].first, ps::Riding);

    // Deaths: the walls leave the grid at frame 30 and the rider is out after 50 dying steps.
    ASSERT_FALSE(outAfter.empty());
    for (const auto& [rider, dying] : outAfter) {
        EXPECT_EQ(dying, 50) << "rider " << rider;
        EXPECT_TRUE(std::count(wallsGone.begin(), wallsGone.end(), std::pair<int32_t, int>{rider, 30}) > 0)
            << "rider " << rider;
    }

    EXPECT_EQ(log.lines.front(), "Game Started");
    const int roundWon = log.find(" wins the match!"), gameWon = log.find(" wins the game!");
    ASSERT_GE(roundWon, 0);
    ASSERT_GT(gameWon, roundWon);
    EXPECT_TRUE(nitroHeld && botsReleasedByNitro);
    EXPECT_TRUE(escapeSent);

    // One return event with the finished flag, the riders and the seven objects in order.
    EXPECT_EQ(run.returns, 1);
    EXPECT_EQ(run.exits, 0);
    EXPECT_TRUE(loader->hasFinishedGame());
    EXPECT_TRUE(loader->doReturnToMenu());
    EXPECT_FALSE(loader->doTerminate());
    const GameDatum& back = loader->gameDatum();
    ASSERT_EQ(back.results.size(), 3u);
    for (const records::RiderResult& rider : back.results) EXPECT_EQ(rider.state, ps::GameOver);
    playtest::expectSameObjects(back.menu, d);

    // Every sound category was made, played from and terminated.
    ASSERT_EQ(run.sounds.banks.size(), 8u);
    int played = 0;
    for (const auto& bank : run.sounds.banks) {
        EXPECT_TRUE(bank->terminated);
        played += bank->played;
    }
    EXPECT_GT(played, 0);
    EXPECT_TRUE(run.fakes.messageBox->calls.empty());
    // The cursor was hidden during the match and is back.
    EXPECT_EQ(cursorDuring, cursorBefore - 1);
    EXPECT_EQ(cursorCount(), cursorBefore);
}

// The window has its view follow every step: after each one, every riding cycle's trail ends
// just ahead of it.
TEST(MatchWindow, AfterEveryStepTheTrailsEndAtTheirCycles) {
    MatchRun run;
    int32_t steps = 0, trailEnds = 0;
    run.afterStep = [&](Form1& f) {
        const match::Riders& p = f.match()->riders();
        for (int32_t i = 1; i <= p.PNumPlayers(); ++i)
            if (p.MyState(i) == ps::Riding) {
                expectTrailEndsAtItsCycle(f.arena(), p, i);
                ++trailEnds;
            }
        if (++steps == 300 || ::testing::Test::HasFailure()) f.requestReturnToMenu();
    };
    run.play(makeMenuDatum({human(1, "Ann"), bot(1), bot(2)}, 1, 5));
    EXPECT_GT(trailEnds, 100);
}

// The minimap shows the trails wherever they lie on the arena, the far ones too: the window's
// trails share the arena's one behaviour, whose cull distance the map lifts while it draws.
TEST(MatchWindow, TheMinimapShowsTheTrailsOfTheWholeArena) {
    MatchRun run;
    run.width = 640;
    run.height = 480;
    int32_t steps = 0, trail = -1;
    run.afterRender = [&](Form1& f) {
        if (++steps < 400) return;
        // The map's inside on the 640 x 480 viewport of a 900 x 900 arena, from about (500, 0) to
        // (640, 137), its frame left and below; the floor behind it is green alone.
        trail = countPixels(f.painter().picBuffer(), 506, 2, 638, 132,
                            [](uint32_t p) { return platform::redOf(p) > 0 || platform::blueOf(p) > 0; });
        f.requestReturnToMenu();
    };
    run.play(makeMenuDatum({human(1, "Ann"), bot(1), bot(2), bot(3)}, 1, 50, 900, 900));
    EXPECT_GT(trail, 60);
}

// The surroundings the match is set in stand first in every viewport's scene, behind the floor,
// built to the arena's size; in capture the flag the flag is in every scene too.
TEST(MatchWindow, EveryViewportsSceneHasTheSurroundingsAndInCaptureTheFlagTheFlag) {
    for (int type : {match::game_type::Deathmatch, match::game_type::CaptureTheFlag}) {
        SCOPED_TRACE("game type " + std::to_string(type));
        MatchRun run;
        MenuDatum d = makeMenuDatum({human(1, "Ann"), human(2, "Bea"), bot(1, 1), bot(2, 2)}, type, 5);
        const auto desert = std::make_shared<engine::StaticEnvironmentDes>();
        d.gameInfo->setGridEnvironment(desert);
        int32_t scenes = 0;
        run.afterStep = [&](Form1& f) {
            f.requestReturnToMenu();
            for (int32_t human = 1; human <= 2; ++human) {
                ViewportScene scene;
                f.arena().describeScene(human, 160, 240, scene);
                ASSERT_EQ(scene.content.backdrop.size(), 2u) << "viewport " << human;
                EXPECT_EQ(scene.content.backdrop[0].object.get(), desert.get()) << "viewport " << human;
                const bool flag = f.arena().flag() &&
                                  std::any_of(scene.content.items.begin(), scene.content.items.end(),
                                              [&](const engine::SceneItem& i) { return i.object == f.arena().flag(); });
                EXPECT_EQ(flag, type == match::game_type::CaptureTheFlag) << "viewport " << human;
                ++scenes;
            }
        };
        run.play(d);
        EXPECT_EQ(scenes, 2);
        // Two long sides of 47 x 9 faces and two short ones of 9 x 9 round the 300 x 100 arena.
        EXPECT_EQ(desert->GetFaceNum(), 1008);
    }
}

// A riding human's nitro shows as the blue bar at the bottom of its viewport.
TEST(MatchWindow, ARidingHumanSeesItsNitroBar) {
    MatchRun run;
    run.width = 640;
    run.height = 480;
    int32_t bar = -1;
    run.afterRender = [&](Form1& f) {
        const match::Riders& p = f.match()->riders();
        if (p.MyState(1) != ps::Riding || p.GetNitro(1) < 50 || !p.GetCanNitro(1)) return;
        f.requestReturnToMenu();
        // Below the scene's middle, between the side panels: blue well above red and green.
        bar = countPixels(f.painter().picBuffer(), 200, 400, 440, 480, [](uint32_t c) {
            const int32_t blue = platform::blueOf(c);
            return blue > 2 * platform::greenOf(c) + 40 && blue > 2 * platform::redOf(c) + 40;
        });
    };
    run.play(makeMenuDatum({human(1, "Ann"), bot(1)}, 1, 5));
    EXPECT_GT(bar, 100);
}

// Each explosion is one of the six kinds the load counted, and not always the first.
TEST(MatchWindow, ExplosionsComeInTheKindsTheLoadCounted) {
    MatchRun run;
    std::set<int32_t> kinds;
    int32_t steps = 0;
    run.afterStep = [&](Form1& f) {
        match::forEachEvent<match::event::Explosion>(
            f.match()->step()->events(), [&](const match::event::Explosion& e) { kinds.insert(e.explosionNumber); });
        if (++steps == 5000 || kinds.size() >= 3) f.requestReturnToMenu();
    };
    run.play(makeMenuDatum({human(1, "Ann"), bot(1), bot(2), bot(3), bot(4), bot(5)}, 1, 1000));
    ASSERT_FALSE(kinds.empty());
    EXPECT_GE(kinds.size(), 3u);
    EXPECT_GE(*kinds.begin(), 1);
    EXPECT_LE(*kinds.rbegin(), 6);
}

// A respawning cycle is drawn face by face, as many as its own mesh has, over about 17.6 steps.
TEST(MatchWindow, EachRespawnBuildsTheRidersOwnCycleFaceByFace) {
    MatchRun run;
    std::set<int32_t> faceCounts;
    run.afterStep = [&](Form1& f) {
        f.requestReturnToMenu();
        const match::Riders& p = f.match()->riders();
        for (int32_t i = 1; i <= p.PNumPlayers(); ++i) {
            const int32_t faces = f.arena().cycleFaces(i);
            EXPECT_EQ(p.GetFrameCountMax(i), faces) << "rider " << i;
            EXPECT_FLOAT_EQ(p.GetFacePerFrame(i), static_cast<float>(faces / (0.55 * 32))) << "rider " << i;
            faceCounts.insert(faces);
        }
    };
    run.play(makeMenuDatum({human(1, "Ann"), human(2, "Bea"), human(3, "Cid"), human(4, "Dot")}, 1, 5));
    EXPECT_GE(faceCounts.size(), 2u) << "the shipped cycles differ";
}

TEST(MatchWindow, TheSameSeedTakesTheSameCourseWithAndWithoutTheWindow) {
    const std::vector<Rider> riders = {human(1, "Ann"), bot(1), bot(2)};
    constexpr int kSteps = 400;
    std::vector<std::string> windowed, headless;
    {
        // 17 ms per pass: a step every other pass, step n at 34 n ms. A kill reseeds the random
        // source from the counter, so the run without the window keeps the same times.
        MatchRun run;
        run.clock->autoAdvance = false;
        run.afterPass = [&](Form1&) { run.clock->ms += 17; };
        run.afterStep = [&](Form1& f) {
            windowed.push_back(traceLine(f.match()->riders()));
            if (windowed.size() == kSteps) f.requestReturnToMenu();
        };
        run.play(makeMenuDatum(riders, 1, 3));
        EXPECT_EQ(run.returns, 1);
    }
    {
        MatchRun run;  // the same seed and clock
        run.clock->autoAdvance = false;
        const MenuDatum d = makeMenuDatum(riders, 1, 3);
        match::reseedFromClock();
        match::PlayersCls players;
        MatchSounds sounds(recordingBanks(run.sounds));
        ASSERT_TRUE(players.InitializePlayers(3, *d.players, *d.cycleInfo));
        engine::StaticEnvironmentFlat().initialize(300, 100, 10, "", "", std::make_shared<engine::SolidBehavior>(), 5,
                                                   50, 150);
        match::Stringanizer sentences;  // the window's sentences: a kill draws one of them
        sentences.setCaptureString("\\cptMsgs.txt");
        sentences.setExchangeStrings("\\extMsgs.txt");
        sentences.setFragStrings("\\frgMsgs.txt");
        sentences.setPassStrings("\\pssMsgs.txt");
        sentences.setSuicideString("\\suiMsgs.txt");
        match::MatchStep::Settings settings;
        settings.gameType = match::game_type::Deathmatch;
        settings.gameLimit = 3;
        settings.standardScale = 240.0f / 6;
        match::MatchStep step(players, sentences, settings);
        ASSERT_TRUE(step.createCollisionMatrix());
        ASSERT_TRUE(step.randomizeStartPositions());
        players.riders().SetRndExpNumMax(6);
        sounds.InitializeSMix("\\Sounds\\powerUps\\", "\\Sounds\\turns\\", "\\Sounds\\LowerWall\\",
                              "\\Sounds\\explosions\\", "\\Sounds\\nitros\\", "\\Sounds\\respawn\\", "", "");
        step.setSoundCounts(sounds.counts());
        for (int32_t i = 1; i <= 3; ++i) {
            int32_t faces = 0;
            const std::string mesh = d.cycleInfo->item(d.players->item(i)->meshIndex())->getMeshFilename();
            for (const auto& solid : engine::OrbrinMeshIOClient().OpenFile(mesh)) faces += solid->GetFaceNum();
            step.prepareRider(i, faces);
        }
        step.begin();
        std::vector<match::RiderCommand> commands(1);
        step.endOfPass();  // the window's first pass takes no step
        while (headless.size() < kSteps) {
            run.clock->ms = 34 * static_cast<int64_t>(headless.size() + 1);
            step.step({.riders = commands});
            headless.push_back(traceLine(players.riders()));
            step.endOfPass();
        }
    }
    ASSERT_EQ(windowed.size(), headless.size());
    for (std::size_t k = 0; k < windowed.size(); ++k) ASSERT_EQ(windowed[k], headless[k]) << "step " << k + 1;
}

// The program's log lines of one kind, while it lives.
class LogLines {
public:
    explicit LogLines(QtMsgType type) : type_(type), previous_(qInstallMessageHandler(record)) { active_ = this; }
    ~LogLines() {
        qInstallMessageHandler(previous_);
        active_ = nullptr;
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    std::vector<std::string> lines;

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (active_ && type == active_->type_) active_->lines.push_back(text.toStdString());
    }
    static inline LogLines* active_ = nullptr;
    QtMsgType type_;
    QtMessageHandler previous_;
};

TEST(MatchWindow, LoadingTextsInOrderForEveryGameType) {
    const std::vector<std::string> head = {
        "Setting Display Options", "Setting Grid Options", "Acquiring Player Number", "Initializing Players",
        "Flagging rendering engine that players have been initialized", "Instantiating eye position",
        "Calculating Human - AI Number", "Creating Boolean Key Hooks", "Initializing Boolean Key Hooks",
        "Creating Universal 3D Behaviors", "Loading meshes", "Loading Environment Meshes",
        "Initializing Sorting Engine", "Creating Gamegrid Data", "Initializing Default Camera Eye for Score Board",
        "Creating Collision Matrix", "Randomizing Player Initial Coordinates", "Creating Memory Buffers for Display",
        "Recalculating Standard Scale", "Setting maximum Sprite3D size", "Creating 3D Perspective Projection Matrix",
        "Creating Light Sources", "Creating Player Hud", "Loading Nitro", "Loading Animations",
        "Creating Gamegrid PowerUps", "Initializing Orbrin. Tonek2"};
    const std::vector<std::string> tail = {
        "Initializing Vector Pointers", "Initializing Cycle and Cycle Wall", "Initializing Eye Shifter",
        "Initializing wallShifter", "Initializing MiniMap", "Initializing Position Collector",
        "Initializing Viewpoint Collector", "Initializing Scale Collector", "Performing Win32 Visual Changes",
        "Creating Announcement System", "Creating Stringanizer"};
    // The one line the program logs of the match it loaded, for a run nobody watches.
    const char* const names[] = {"", "deathmatch", "teamdeathmatch", "capturetheflag", "mutant"};
    for (int type : {1, 2, 3, 4}) {
        MatchRun run;
        std::vector<std::string> texts;
        run.afterStep = [&](Form1& f) {
            texts = f.loadingMessages();
            f.requestReturnToMenu();
        };
        LogLines info(QtInfoMsg);
        run.play(makeMenuDatum({human(1, "Ann"), bot(1, 2), bot(2, 1)}, type, 5, 400, 200));
        std::vector<std::string> expected = head;
        if (type == 3) expected.push_back("Creating Flag");
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(texts, expected) << "game type " << type;
        EXPECT_EQ(run.returns, 1);
        EXPECT_EQ(std::count(info.lines.begin(), info.lines.end(),
                             "Kelvo: match loaded: " + std::string(names[type]) + ", 1 humans, 2 bots, 400 x 200 grid"),
                  1)
            << "game type " << type;
    }
}

TEST(MatchWindow, AFailedLoadStepShowsItsErrorAndEndsTheProgram) {
    enum class Spoilt { Nothing, CycleMesh, RidersCycle };
    struct Case {
        const char* what;
        int32_t width, height;
        Spoilt spoilt;
        const char* message;
    };
    for (const Case& c : {Case{"305 x 100", 305, 100, Spoilt::Nothing, "Error Creating Grid Data."},
                          Case{"one cell", 10, 10, Spoilt::Nothing, "Error Creating Grid Data."},
                          Case{"no cycle mesh", 300, 100, Spoilt::CycleMesh, "Error Loading Player Meshes."},
                          Case{"a rider's cycle missing", 300, 100, Spoilt::RidersCycle,
                               "Error Initializing Player Class."}}) {
        MatchRun run;
        MenuDatum d = makeMenuDatum({human(1, "Ann"), bot(1)}, 1, 5, c.width, c.height);
        if (c.spoilt == Spoilt::CycleMesh) d.cycleInfo->item(1)->setMeshFilename("mesh\\nothere.xqm");
        if (c.spoilt == Spoilt::RidersCycle) d.players->item(2)->setMeshIndex(99);
        EXPECT_THROW(run.play(d), platform::ProgramEnded) << c.what;
        ASSERT_EQ(run.fakes.messageBox->calls.size(), 1u) << c.what;
        EXPECT_EQ(run.fakes.messageBox->calls[0].text, c.message);
        EXPECT_EQ(run.fakes.messageBox->calls[0].title, "Loading Error...");
        EXPECT_EQ(run.returns + run.exits, 0);
    }
}

TEST(MatchWindow, ACycleMeshWithoutSolidsRidesWithoutFaces) {
    // A whole mesh file that holds no solid (a count of 0) is a cycle without faces, not a
    // failed load; only a missing file fails the step (above).
    const auto file = std::filesystem::temp_directory_path() / "kelvo_faceless_cycle.xqm";
    std::ofstream(file, std::ios::binary).write("\0\0\0\0", 4);
    MatchRun run;
    MenuDatum d = makeMenuDatum({human(1, "Ann"), bot(1)}, 1, 5);
    d.cycleInfo->item(1)->setMeshFilename(file.string());
    int32_t steps = 0;
    run.afterStep = [&](Form1& f) {
        if (++steps == 60) f.requestReturnToMenu();
    };
    run.play(d);
    EXPECT_TRUE(run.fakes.messageBox->calls.empty()) << run.fakes.messageBox->calls[0].text;
    EXPECT_EQ(steps, 60);
    EXPECT_EQ(run.returns, 1);
    std::filesystem::remove(file);
}

TEST(MatchWindow, PauseFlowsFromTheKeyboard) {
    struct Case {
        const char* what;
        int32_t gameLimit;
        bool escapeBeforeFirstStep;  // the game ends (limit 0) in the step that asks for the pause
        std::deque<KeyPress> keys;
        int returns, exits;
        bool finished;
    };
    const std::vector<Case> cases = {
        {"resume", 10, false, {{"frmPauseGame", Qt::Key_Return}}, 1, 0, false},
        {"exit to menu", 10, false,
         {{"frmPauseGame", Qt::Key_Down}, {"frmPauseGame", Qt::Key_Return}, {"frmExitYesNo", Qt::Key_Left},
          {"frmExitYesNo", Qt::Key_Return}},
         1, 0, false},
        {"exit to system", 10, false,
         {{"frmPauseGame", Qt::Key_Up}, {"frmPauseGame", Qt::Key_Return}, {"frmExitYesNo", Qt::Key_Right},
          {"frmExitYesNo", Qt::Key_Return}},
         0, 1, false},
        {"exit to system in the last step", 0, true,
         {{"frmPauseGame", Qt::Key_Up}, {"frmPauseGame", Qt::Key_Return}, {"frmExitYesNo", Qt::Key_Right},
          {"frmExitYesNo", Qt::Key_Return}},
         0, 1, true},
        {"exit to menu in the last step", 0, true,
         {{"frmPauseGame", Qt::Key_Down}, {"frmPauseGame", Qt::Key_Return}, {"frmExitYesNo", Qt::Key_Left},
          {"frmExitYesNo", Qt::Key_Return}},
         1, 0, true},
    };
    for (const Case& c : cases) {
        MatchRun run;
        int32_t steps = 0;
        bool paused = false;
        int32_t stepsAfterResume = 0;
        // Loaded once the last load step has been announced.
        const auto loaded = [&] {
            if (!run.form) return false;
            const std::vector<std::string>& lines = run.form->loadingMessages();
            return !lines.empty() && lines.back() == "Creating Stringanizer";
        };
        run.clock->onRead = [&] {
            if (c.escapeBeforeFirstStep && !paused && loaded()) {
                run.form->keyDown(27);
                pressInTurn(c.keys);
                paused = true;
            }
        };
        run.afterStep = [&](Form1& f) {
            ++steps;
            if (!paused && f.match()->riders().MyState(1) == ps::Riding) {
                postKey(f, Qt::Key_Escape, false);
                pressInTurn(c.keys);
                paused = true;
            } else if (paused && !c.escapeBeforeFirstStep && ++stepsAfterResume == 5) {
                f.requestReturnToMenu();  // the match went on after the pause
            }
            ASSERT_LT(steps, 2000) << c.what;
        };
        const auto loader = run.play(makeMenuDatum({human(1, "Ann"), bot(1), bot(2)}, 1, c.gameLimit));
        EXPECT_TRUE(paused) << c.what;
        EXPECT_EQ(run.returns, c.returns) << c.what;
        EXPECT_EQ(run.exits, c.exits) << c.what;
        EXPECT_EQ(loader->doTerminate(), c.exits == 1) << c.what;
        if (c.returns == 1) EXPECT_EQ(loader->hasFinishedGame(), c.finished) << c.what;
        if (std::string(c.what) == "resume") EXPECT_EQ(stepsAfterResume, 5);
    }
}

// Notes the size of a window named `name` and the cursor's count when it is first shown.
class FirstShow final : public QObject {
public:
    explicit FirstShow(std::string name) : name_(std::move(name)) { QCoreApplication::instance()->installEventFilter(this); }
    ~FirstShow() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool seen = false;
    QSize size;
    int cursorCount = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen && event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && watched->objectName().toStdString() == name_) {
            seen = true;
            size = static_cast<QWidget*>(watched)->size();
            cursorCount = platform::ShowCursor(true) - 1;
            platform::ShowCursor(false);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::string name_;
};

TEST(MatchWindow, TheWindowIsShownOnceSizedWithTheCursorHidden) {
    MatchRun run;
    FirstShow shown("Form1");
    QSize sizeInPlay;
    run.afterStep = [&](Form1& f) {
        sizeInPlay = f.screen().window()->size();
        f.requestReturnToMenu();
    };
    run.play(makeMenuDatum({human(1, "Ann"), bot(1)}, 1, 5));
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.size, sizeInPlay) << "shown at its size, not at a default one first";
    EXPECT_LT(shown.cursorCount, 0) << "the cursor was hidden before the window showed";
}

TEST(MatchWindow, AKeyReleasedDuringThePauseIsUpAfterResume) {
    MatchRun run;
    int32_t steps = 0;
    enum { Riding, Paused, Resumed, Checked } phase = Riding;
    bool releasedInPause = false;
    int upKey = 0;
    bool heldBeforePause = false;
    QTimer pauseKeys;
    pauseKeys.setInterval(5);
    QObject::connect(&pauseKeys, &QTimer::timeout, [&] {
        QWidget* pause = visibleWindow("frmPauseGame");
        if (!pause || releasedInPause) return;
        // The key goes up while the pause menu has the keyboard; then Resume.
        QKeyEvent release(QEvent::KeyRelease, upKey, Qt::NoModifier);
        QCoreApplication::sendEvent(pause, &release);
        releasedInPause = true;
        QTest::keyClick(pause, Qt::Key_Return);
    });
    pauseKeys.start();
    run.afterStep = [&](Form1& f) {
        ASSERT_LT(++steps, 2000);
        if (phase == Riding && f.match()->riders().MyState(1) == ps::Riding) {
            upKey = Qt::Key_Up;
            postKey(f, upKey, false);
            postKey(f, Qt::Key_Escape, false);
            phase = Paused;
        } else if (phase == Paused) {
            if (!f.commands().riders().empty() && f.commands().riders()[0].accelerate) heldBeforePause = true;
            if (releasedInPause) phase = Resumed;
        } else if (phase == Resumed) {
            EXPECT_FALSE(f.commands().riders()[0].accelerate) << "the key released during the pause is up";
            phase = Checked;
            f.requestReturnToMenu();
        }
    };
    run.play(makeMenuDatum({human(1, "Ann"), bot(1), bot(2)}, 1, 10));
    EXPECT_TRUE(heldBeforePause);
    EXPECT_TRUE(releasedInPause);
    EXPECT_EQ(phase, Checked);
}

TEST(MatchWindow, FourHumansShareTheScreenAndAScoreBoardShowsNoHud) {
    MatchRun run;
    std::vector<ViewportRect> canvases;
    bool sawRiding = false, sawBoard = false;
    run.afterRender = [&](Form1& f) {
        canvases = f.screen().canvases();
        const match::Riders& p = f.match()->riders();
        for (int k = 0; k < 4; ++k) {
            const ViewportPainter::Parts& parts = f.painter().lastParts(k);
            const int32_t s = p.MyState(k + 1);
            if (s == ps::Riding && !sawRiding) {
                EXPECT_TRUE(parts.scene && parts.hud && parts.miniMap && parts.log && parts.bigDisplay);
                sawRiding = true;
            }
            if ((s == ps::MatchOver || s == ps::GameOver) && !sawBoard) {
                EXPECT_TRUE(parts.scoreBoard);
                EXPECT_FALSE(parts.scene || parts.hud || parts.miniMap || parts.log || parts.bigDisplay);
                sawBoard = true;
            }
        }
        if (sawBoard) f.requestReturnToMenu();
    };
    run.play(makeMenuDatum({human(1, "Ann"), human(2, "Bea"), human(3, "Cid"), human(4, "Dot")}, 1, 5));
    EXPECT_EQ(canvases, viewportLayout(4, 320, 240));
    EXPECT_TRUE(sawRiding);
    EXPECT_TRUE(sawBoard);
}

namespace {

struct Anchor {
    int32_t i, j, kind;
    bool operator==(const Anchor&) const = default;
};

// The anchors of the grid's blocks in scan order (the flag's included).
std::vector<Anchor> anchors(const match::ArenaGrid& arena, int32_t width, int32_t height) {
    std::vector<Anchor> out;
    for (int32_t i = 0; i <= width - 10; ++i)
        for (int32_t j = 0; j <= height - 10; ++j) {
            int16_t kind = 0, owner = 0;
            arena.GetColInfo(i, j, kind, owner);
            if (owner == -999 && kind >= 12) out.push_back({i, j, kind});
        }
    return out;
}

// Every pickup and anchor light follows the grid's blocks: one visible pickup per power-up
// block, in scan order, on its block; one light per block over its centre in the block's
// colour; whatever is left over hidden and dark.
void expectPickupsFollow(const Form1& f, const std::vector<Anchor>& blocks) {
    std::size_t pickup = 0;
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        const Anchor& a = blocks[n];
        if (a.kind != 17) {
            ASSERT_LT(pickup, f.arena().powerUps().size());
            const media::PowerUpCImage& p = *f.arena().powerUps()[pickup++];
            EXPECT_TRUE(p.getVisible()) << "pickup " << pickup;
            const PointRecord corner = p.quad().getPointRecord(1);
            EXPECT_EQ(corner.Coord[0], float(-a.i)) << "pickup " << pickup;
            EXPECT_EQ(corner.Coord[2], float(-a.j)) << "pickup " << pickup;
        }
        ASSERT_LT(10 + n, f.arena().lights().size());
        const LightSource& light = *f.arena().lights()[10 + n];
        int16_t r, g, b;
        anchorLightColour(a.kind, r, g, b);
        EXPECT_EQ(light.X, float(-a.i - 3)) << "light " << 11 + n;
        EXPECT_EQ(light.z, float(-a.j - 3)) << "light " << 11 + n;
        EXPECT_EQ(std::vector<float>({light.Ir, light.Ig, light.Ib}), std::vector<float>({float(r), float(g), float(b)}));
    }
    for (std::size_t k = pickup; k < f.arena().powerUps().size(); ++k) EXPECT_FALSE(f.arena().powerUps()[k]->getVisible()) << k + 1;
    for (std::size_t l = 10 + blocks.size(); l < f.arena().lights().size(); ++l)
        EXPECT_EQ(f.arena().lights()[l]->Ir + f.arena().lights()[l]->Ig + f.arena().lights()[l]->Ib, 0.0f) << "light " << l + 1;
}

struct FailingRasterizer final : platform::PolygonRasterizer {
    void rasterize(const QPoint*, int, platform::FillRule, const QRect&, platform::SpanSink&) override {
        raise(7, "Picture", "Out of memory");
    }
};

}  // namespace

TEST(MatchWindow, ARoundRebuildMovesCreatesAndHidesPickupsAndAnchorLights) {
    MatchRun run;
    // A random source stuck at 0 puts every block on the same place: the grid at load keeps one
    // block, as when the placement gives up. Real draws from the first step give the usual
    // count at the next rebuild; stuck draws again before the one after give one block again.
    run.fakes.random->script = {0.0f};
    MenuDatum d = makeMenuDatum({human(1, "Ann"), bot(1), bot(2)}, 1, 9);
    d.displayInfo->setEnhancedLights(true);
    std::size_t atLoad = 0, most = 0;
    int rebuilds = 0, steps = 0;
    bool wasAllOver = false, wasAllRespawning = true;
    run.afterStep = [&](Form1& f) {
        const match::Riders& p = f.match()->riders();
        const std::vector<Anchor> blocks = anchors(f.match()->players().arena(), 300, 100);
        int riding = 0, starting = 0, over = 0, respawning = 0;
        for (int32_t i = 1; i <= p.PNumPlayers(); ++i) {
            const int32_t s = p.MyState(i);
            riding += s == ps::Riding ? 1 : 0;
            starting += s == ps::Respawning || s == ps::Ready || s == ps::Entering ? 1 : 0;
            over += s == ps::MatchOver ? 1 : 0;
            respawning += s == ps::Respawning ? 1 : 0;
        }
        const bool allOver = over == p.PNumPlayers(), allRespawning = respawning == p.PNumPlayers();
        // A round ends with a win (everyone to the score board) or a draw (everyone respawns);
        // the grid is rebuilt in that step.
        const bool rebuilt = (allOver && !wasAllOver) || (allRespawning && !wasAllRespawning && !wasAllOver);
        wasAllOver = allOver;
        wasAllRespawning = allRespawning;
        if (++steps == 1) {
            atLoad = f.arena().powerUps().size();
            ASSERT_EQ(blocks.size(), 1u);
            expectPickupsFollow(f, blocks);
            run.fakes.random->script.clear();
        } else if (rebuilt) {
            ++rebuilds;
            SCOPED_TRACE(::testing::Message() << "rebuild " << rebuilds << " at step " << steps);
            expectPickupsFollow(f, blocks);
            most = std::max(most, blocks.size());
            if (rebuilds == 2) {
                EXPECT_EQ(blocks.size(), 1u);
                f.requestReturnToMenu();
            }
        }
        // The round is about to end (at most one rider left riding, the others dying or out):
        // the next rebuild draws stuck values.
        if (rebuilds == 1 && riding <= 1 && starting == 0 && over == 0) run.fakes.random->script = {0.0f};
        // The human's nitro ends the score board.
        if (p.MyState(1) == ps::MatchOver) f.keyDown(32);
        else f.keyUp(32);
        if (steps == 20000) {
            ADD_FAILURE() << "no second rebuild";
            f.requestReturnToMenu();
        }
    };
    run.play(d);
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(atLoad, 1u);
    EXPECT_GT(most, 2u);  // the first rebuild held more blocks than the grid at load
    EXPECT_EQ(run.returns, 1);
}

TEST(MatchWindow, AFailureInsideARenderedPartSkipsItAndIsLoggedOnce) {
    LogLines log(QtWarningMsg);
    const std::vector<std::string>& warnings = log.lines;
    struct Restore {
        ~Restore() { platform::setPolygonRasterizer(nullptr); }
    } restore;

    MatchRun run;
    int failingPasses = 0, stepsWhileFailing = 0, passesAfter = 0;
    bool sceneSkipped = true, sceneBack = false, hudDrawn = true;
    run.afterStep = [&](Form1&) {
        if (failingPasses > 0 && failingPasses < 100) ++stepsWhileFailing;
    };
    run.afterRender = [&](Form1& f) {
        const ViewportPainter::Parts& parts = f.painter().lastParts(0);
        if (failingPasses == 0 && f.match()->riders().MyState(1) != ps::Riding) return;
        if (failingPasses < 100) {
            // Every polygon fill fails from the first riding pass on.
            if (failingPasses++ == 0) {
                platform::setPolygonRasterizer(std::make_unique<FailingRasterizer>());
                return;
            }
            sceneSkipped = sceneSkipped && !parts.scene;
            hudDrawn = hudDrawn && parts.hud;
            if (failingPasses == 100) platform::setPolygonRasterizer(nullptr);
            return;
        }
        sceneBack = sceneBack || parts.scene;
        if (++passesAfter == 20) f.requestReturnToMenu();
    };
    run.play(makeMenuDatum({human(1, "Ann"), bot(1), bot(2)}, 1, 5));

    EXPECT_TRUE(sceneSkipped);
    EXPECT_TRUE(hudDrawn);  // the other parts of the pass go on
    EXPECT_GT(stepsWhileFailing, 30);  // so does the match
    EXPECT_TRUE(sceneBack);
    EXPECT_EQ(run.returns, 1);
    EXPECT_EQ(run.exits, 0);
    EXPECT_TRUE(run.fakes.messageBox->calls.empty());
    // One line per failing part, however many passes it failed in.
    std::map<std::string, int> perPart;
    for (const std::string& w : warnings)
        if (w.find("skipped") != std::string::npos) ++perPart[w.substr(0, w.find(" skipped"))];
    ASSERT_TRUE(perPart.count("Kelvo: scene")) << ::testing::PrintToString(warnings);
    for (const auto& [part, count] : perPart) EXPECT_EQ(count, 1) << part;
}

namespace {

// Draws as the given source does; once armed, its next draw (made inside a step) first meets an
// engine maths fault and notes the message boxes open before and after it.
class FaultingRandom final : public platform::RandomSource {
public:
    FaultingRandom(std::shared_ptr<platform::RandomSource> inner, const platform::FakeMessageBox& boxes)
        : inner_(std::move(inner)), boxes_(boxes) {}
    float next() override {
        if (armed) {
            armed = false;
            fired = true;
            boxesBefore = boxes_.calls.size();
            overflowValue = kelvo::SngRoot(10, 40);
            boxesAfter = boxes_.calls.size();
        }
        return inner_->next();
    }
    void seed(uint64_t s) override { inner_->seed(s); }

    bool armed = false, fired = false;
    size_t boxesBefore = 0, boxesAfter = 0;
    float overflowValue = -1;

private:
    std::shared_ptr<platform::RandomSource> inner_;
    const platform::FakeMessageBox& boxes_;
};

}  // namespace

TEST(MatchWindow, AnEngineMathsFaultInsideAStepIsShownByTheWindowOnceTheStepIsDone) {
    MatchRun run;
    auto random = std::make_shared<FaultingRandom>(run.fakes.random, *run.fakes.messageBox);
    platform::services().setRandom(random);
    size_t boxesAfterTheStep = 0;
    run.afterStep = [&](Form1& f) {
        if (random->fired) {
            if (boxesAfterTheStep == 0) boxesAfterTheStep = run.fakes.messageBox->calls.size();
            f.requestReturnToMenu();
        } else if (f.match()->riders().MyState(1) == ps::Riding) {
            random->armed = true;
        }
    };
    run.play(makeMenuDatum({human(1, "Ann"), bot(1), bot(2)}, 1, 5));

    ASSERT_TRUE(random->fired);
    EXPECT_EQ(random->overflowValue, 0.0f);
    EXPECT_EQ(random->boxesAfter, random->boxesBefore) << "no box opens inside the step";
    ASSERT_EQ(boxesAfterTheStep, random->boxesBefore + 1) << "the window shows it after the step";
    const platform::FakeMessageBox::Call& shown = run.fakes.messageBox->calls[random->boxesBefore];
    EXPECT_EQ(shown.text, "Function SngRoot has failed because of an overflow error using base 10 to the 40 power.");
    EXPECT_EQ(shown.title, "Run-Time Error");
    EXPECT_EQ(shown.style, platform::vbCritical);
    EXPECT_EQ(run.returns, 1);
}

TEST(MatchWindow, TheWindowTakesItsLookFromTheMatchRecordsAlone) {
    MatchRun run;
    MenuDatum d = makeMenuDatum({human(1, "Ann"), bot(1)}, 1, 5);
    d.displayInfo->setSafeMode(false);
    d.displayInfo->setSimpleHud(true);
    d.displayInfo->setLogFontSize(20);
    std::optional<MatchLook> seen;
    int32_t viewportWidth = 0;
    std::string viewportFont;
    float viewportFontSize = 0;
    run.afterStep = [&](Form1& f) {
        seen = f.arena().look();
        viewportWidth = static_cast<int32_t>(f.painter().picBuffer().scaleWidth());
        viewportFont = f.painter().picBuffer().fontName();
        viewportFontSize = f.painter().picBuffer().fontSize();
        f.requestReturnToMenu();
    };
    run.play(d);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->gameType, 1);
    EXPECT_FALSE(seen->safeMode);
    EXPECT_TRUE(seen->simpleHud);
    EXPECT_EQ(seen->logFontSize, 20);
    EXPECT_EQ(seen->centerDisplayFontSize, MatchDisplayDefaults::centerDisplayFontSize) << "never set: the default";
    const media::SpriteSizeLimit sprites = media::spriteSizeLimit(platform::Picture(viewportWidth, 1));
    EXPECT_GT(sprites.side, 0);
    EXPECT_EQ(seen->maxSprite3DSize, sprites.side) << "from the viewport picture";
    EXPECT_EQ(seen->halfMaxSprite3DSize, sprites.half);
    // The viewports' texts (the boards among them) in the game's font at 12 points.
    EXPECT_EQ(viewportFont, "RuzodirEzizerur");
    EXPECT_EQ(viewportFontSize, 12.0f);
}
