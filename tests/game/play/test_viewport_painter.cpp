// One viewport painted without a window: which parts each rider state gets, the scene drawn as
// described, the HUD and minimap in the rider's colour, the score board alone, and a failing
// part skipped and logged once.
#include <gtest/gtest.h>

#include <QtGlobal>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine3d/Math3D.h"
#include "engine3d/Scenery.h"
#include "game/match/GameTypeCodes.h"
#include "game/play/Viewports.h"
#include "game/play/ViewportPainter.h"
#include "platform/Color.h"
#include "platform/Paths.h"
#include "platform/draw/Fonts.h"
#include "tests/game/match/MatchFixture.h"

namespace kelvo::play {
namespace {

namespace ps = match::PlayerState;
using match::testing::MatchFixture;

// Family name the bundled font file is registered under, once for the whole suite.
constexpr const char* kFont = "RuzodirEzizerur";
// Ann's colour: the tests find her name panel and minimap frame by counting pixels exactly equal
// to it.
constexpr uint32_t kAnn = platform::rgb(255, 0, 255);
// Colour handed to the floor grid in the constructor.
constexpr uint32_t kFloor = platform::rgb(0, 90, 0);

// Filled by recordWarning while it is installed as the Qt message handler; only warnings are kept,
// so other message types cannot change the once-only count.
std::vector<std::string> warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) warnings.push_back(text.toStdString());
}

struct ViewportPainterTest : ::testing::Test {
    // Runs once before the suite's tests; the application must exist before the font is registered
    // and anything is painted.
    static void SetUpTestSuite() {
        platform::ensureApplication();
        platform::registerFont(platform::programFolder() / "ENDLESS.TTF", kFont);
    }

    MatchFixture match;
    MatchLook look;
    WallCollection walls;  // no trails: the minimap shows its frame only
    // One behaviour shared by the floor grid and the minimaps.
    std::shared_ptr<engine::SolidBehavior> behaviour = std::make_shared<engine::SolidBehavior>();
    std::shared_ptr<engine::GridSolid3D> floor = std::make_shared<engine::GridSolid3D>();
    // What the describer was asked for and whether it fails.
    std::vector<int32_t> described;
    // Size passed to the describer on its last call; one human gets the whole 640 x 480 picture.
    float askedWidth = 0, askedHeight = 0;
    // sceneFails makes the describer throw before it fills the scene; showFloor decides whether
    // the floor is added as a backdrop item.
    bool sceneFails = false, showFloor = true;
    // Made by load(), so every test calls load() before paint, lastParts or picBuffer.
    std::unique_ptr<ViewportPainter> painter;

    // Ann, the one human, is inserted before two bots, so she is the first rider and the one the
    // tests address as 1.
    ViewportPainterTest() {
        roster::RiderSpec ann;
        ann.name = "Ann";
        ann.human = true;
        // Rider colours are stored as int32_t, so the unsigned colour is cast.
        ann.color = static_cast<int32_t>(kAnn);
        std::vector<roster::RiderSpec> riders = match::testing::bots(2);
        riders.insert(riders.begin(), ann);
        match.build(riders, match::game_type::Deathmatch);
        look.simpleHud = true;  // outlines in the rider's own colour, easy to find
        engine::GridSolid3DYFac flat;
        floor->initialize(0, -10, 30, 0, -10, 10, kFloor, flat, behaviour);
    }

    // The loading steps in the game's order, for a 640 x 480 viewport.
    void load() {
        // The describer is called by paint for a viewport that needs a scene; it records the human
        // and the size it was given, then throws or fills the scene.
        painter = std::make_unique<ViewportPainter>(
            match.riders, look,
            [this](int32_t human, float width, float height, ViewportScene& scene) {
                described.push_back(human);
                askedWidth = width;
                askedHeight = height;
                if (sceneFails) throw std::runtime_error("no scene");
                // Every call must get an empty scene, so the floor added by one paint cannot pile
                // up in the next.
                EXPECT_TRUE(scene.content.backdrop.empty() && scene.content.items.empty());
                // The floor round its middle, seen from above.
                engine::Matrix4 world;
                engine::M3Ops::translationMatrix(world, 150, 0, 50);
                if (showFloor) scene.content.backdrop.push_back(engine::SceneItem{floor, world});
                // Built from the size the painter asked for, so the projection follows the
                // viewport's own dimensions.
                scene.view = viewportView(0.0003f, 0.2855993f, 40, height / 6, 0, 0, 0, width, height);
                scene.options.lightShift = {150, 50};
            },
            nullptr);
        painter->createPicture(640, 480);
        painter->createHuds(1);
        painter->loadNitroStep();
        painter->initializeVectorPointers(3);
        painter->createMiniMaps(1, walls, behaviour, 300, 100, 10);
        painter->setUpViewportPictures();
        painter->createAnnouncements();
    }

    // Counts pixels exactly equal to colour in the half-open rectangle [x1, x2) x [y1, y2); for
    // example, (0, 0, 140, 40) covers 5600 pixels.
    int count(uint32_t colour, int x1, int y1, int x2, int y2) const {
        const platform::Picture& pic = painter->picBuffer();
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += pic.pixel(x, y) == colour;
        return n;
    }
    // Counts any non-zero pixel, so a region where nothing was drawn counts 0.
    int lit(int x1, int y1, int x2, int y2) const {
        const platform::Picture& pic = painter->picBuffer();
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += pic.pixel(x, y) != 0;
        return n;
    }
};

TEST_F(ViewportPainterTest, EachStateGetsItsParts) {
    load();
    // One row per rider state: the parts the painter should draw and whether it should ask the
    // describer for a scene.
    struct Case {
        int32_t state;
        ViewportPainter::Parts parts;
        bool described;
    };
    // Flags left out of a designated initializer are false, so each row lists only the parts that
    // are drawn; MatchOver and GameOver draw the board alone and describe nothing.
    const Case cases[] = {
        {ps::Riding, {.scene = true, .hud = true, .miniMap = true, .log = true, .bigDisplay = true}, true},
        {ps::Dying, {.scene = true, .hud = true, .miniMap = true, .log = true, .bigDisplay = true}, true},
        {ps::Respawning, {.scene = true, .hud = true, .miniMap = true, .log = true}, true},
        {ps::Spectating, {.scene = true, .hud = true, .log = true}, true},
        {ps::Out, {.scene = true, .log = true, .deathTexts = true}, true},
        {ps::MatchOver, {.scoreBoard = true}, false},
        {ps::GameOver, {.scoreBoard = true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        // Only rider 1's state changes; the bots' states do not enter viewport 0's parts.
        match.riders.SetMyState(1, c.state);
        // Cleared for each case, so only this paint's describer calls are compared.
        described.clear();
        painter->paint(1);
        // Viewport 0 is the only viewport, the one Ann's paint fills.
        const ViewportPainter::Parts& p = painter->lastParts(0);
        EXPECT_EQ(p.scene, c.parts.scene);
        EXPECT_EQ(p.hud, c.parts.hud);
        EXPECT_EQ(p.miniMap, c.parts.miniMap);
        EXPECT_EQ(p.log, c.parts.log);
        EXPECT_EQ(p.bigDisplay, c.parts.bigDisplay);
        EXPECT_EQ(p.scoreBoard, c.parts.scoreBoard);
        EXPECT_EQ(p.deathTexts, c.parts.deathTexts);
        // States with a scene must call the describer exactly once, with human 1.
        EXPECT_EQ(described, c.described ? std::vector<int32_t>{1} : std::vector<int32_t>{});
    }
}

TEST_F(ViewportPainterTest, ARidingRiderSeesTheDescribedSceneUnderItsHudAndMinimap) {
    load();
    match.riders.SetMyState(1, ps::Riding);
    // A first paint without the floor shows that the lower region is empty, so the lit pixels
    // there after the second paint come from the floor.
    showFloor = false;
    painter->paint(1);
    EXPECT_FLOAT_EQ(askedWidth, 640);
    EXPECT_FLOAT_EQ(askedHeight, 480);
    // Below the horizon and clear of the HUD and the minimap in the top corners.
    const int emptyScene = lit(100, 250, 540, 440);
    EXPECT_EQ(emptyScene, 0);

    showFloor = true;
    painter->paint(1);
    // The floor below the horizon; the name panel at the top left and the minimap's frame at the
    // top right, both in the rider's colour.
    EXPECT_GT(lit(100, 250, 540, 440), 300);
    EXPECT_GT(count(kAnn, 0, 0, 140, 40), 100);
    EXPECT_GT(count(kAnn, 560, 0, 640, 150), 50);

    // A spectator sees the watched rider's name but no minimap.
    match.riders.SetMyState(1, ps::Spectating);
    painter->paint(1);
    EXPECT_GT(count(kAnn, 0, 0, 140, 40), 100);
    EXPECT_EQ(count(kAnn, 560, 0, 640, 150), 0);
}

TEST_F(ViewportPainterTest, AMatchOverBoardIsDrawnOnBlackWithoutSceneOrHud) {
    load();
    match.riders.SetMyState(1, ps::Riding);
    // Riding is painted first, so the picture holds the HUD and the minimap; the zero count
    // afterwards shows that the board replaces them instead of drawing over them.
    painter->paint(1);
    match.riders.SetMyState(1, ps::MatchOver);
    described.clear();
    painter->paint(1);
    EXPECT_TRUE(described.empty());
    EXPECT_EQ(count(kAnn, 0, 0, 140, 40) + count(kAnn, 560, 0, 640, 150), 0);
    // The board's texts: its table of riders across the middle.
    EXPECT_GT(lit(0, 100, 640, 400), 200);
}

TEST_F(ViewportPainterTest, AFailingSceneIsSkippedAndLoggedOnce) {
    load();
    match.riders.SetMyState(1, ps::Riding);
    sceneFails = true;
    warnings.clear();
    // The previous handler is restored after the two paints; two failing paints must give exactly
    // one warning.
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    painter->paint(1);
    painter->paint(1);
    qInstallMessageHandler(previous);
    const ViewportPainter::Parts& p = painter->lastParts(0);
    // A throwing describer turns off only the scene; the HUD, minimap and log are still drawn.
    EXPECT_FALSE(p.scene);
    EXPECT_TRUE(p.hud && p.miniMap && p.log);
    EXPECT_GT(count(kAnn, 0, 0, 140, 40), 100);
    ASSERT_EQ(warnings.size(), 1u);
    // The warning names the part and carries the exception's own message.
    EXPECT_NE(warnings[0].find("scene"), std::string::npos);
    EXPECT_NE(warnings[0].find("no scene"), std::string::npos);
}

TEST_F(ViewportPainterTest, ARiderWhoIsOutSeesItsDeathScreenOverTheScene) {
    load();
    showFloor = false;
    match.riders.SetMyState(1, ps::Out);
    painter->paint(1);
    // Its own death named in its colour across the top, the table of riders across the middle.
    EXPECT_GT(count(kAnn, 0, 0, 640, 40), 50);
    EXPECT_GT(lit(0, 128, 640, 400), 200);
}

TEST_F(ViewportPainterTest, TheNitroBarShowsTheWatchedRidersNitroWhileItMayUseIt) {
    load();
    showFloor = false;
    match.riders.SetMyState(1, ps::Riding);
    // Sets the watched rider's nitro and whether it may use it, paints, and returns a copy of the
    // picture so the next paint cannot change the snapshot.
    const auto paintWith = [&](float nitro, bool enabled) {
        match.riders.SetNitro(1, nitro);
        match.riders.record(1).nitroEnabled = enabled;
        painter->paint(1);
        return painter->picBuffer().image().copy();
    };
    // Declarators run in order, so none, full and barred are three paints in a row.
    const QImage none = paintWith(0, true), full = paintWith(200, true), barred = paintWith(200, false);
    const QImage part = paintWith(20, true);
    const auto differ = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    // A full tank (200) changes over 200 pixels and a part tank (20) changes fewer; a full tank
    // that may not be used looks exactly like an empty one.
    EXPECT_GT(differ(none, full), 200);
    EXPECT_GT(differ(none, part), 100);
    EXPECT_LT(differ(none, part), differ(none, full));
    EXPECT_EQ(differ(none, barred), 0);
}

TEST_F(ViewportPainterTest, TheLogStandsOverEveryRidingViewAndTheHeadlineOverARiderWhoRidesOrDies) {
    load();
    showFloor = false;
    constexpr uint32_t kLine = platform::rgb(0, 255, 255), kHeadline = platform::rgb(255, 255, 0);
    // Added once before the loop and kept across the paints of every case.
    painter->announcements().addSmallLog("Bea fragged Cid", static_cast<int32_t>(kLine));
    painter->announcements().setBigDisplay("Round Two", static_cast<int32_t>(kHeadline));
    struct Case {
        int32_t state;
        bool headline;
    } cases[] = {{ps::Riding, true}, {ps::Dying, true}, {ps::Respawning, false}, {ps::Spectating, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        match.riders.SetMyState(1, c.state);
        painter->paint(1);
        EXPECT_GT(count(kLine, 0, 0, 640, 480), 20);
        // The log line shows in all four states; the headline only while riding or dying.
        EXPECT_EQ(count(kHeadline, 0, 0, 640, 480) > 20, c.headline);
    }
}

TEST(ViewedRider, TheWatchedRiderWhileSpectatingElseTheHuman) {
    MatchFixture match;
    match.build(match::testing::bots(3), match::game_type::Deathmatch);
    struct Case {
        int32_t state, spectated, viewed;
    } cases[] = {{ps::Riding, 2, 1}, {ps::Spectating, 2, 2}, {ps::Spectating, 3, 3},
                 {ps::Spectating, 0, 1}, {ps::Spectating, 4, 1}, {ps::Out, 2, 1}};
    for (const Case& c : cases) {
        match.riders.SetMyState(1, c.state);
        match.riders.record(1).spectatedPlayer = c.spectated;
        EXPECT_EQ(viewedRider(match.riders, 1), c.viewed) << c.state << " watching " << c.spectated;
    }
}

}  // namespace
}  // namespace kelvo::play
