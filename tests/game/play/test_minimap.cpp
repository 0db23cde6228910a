// The minimaps: scale and rectangle for the arena sizes, trails drawn inside the map, the flag
// carrier's trail drawn hollow with its queue of styles restored, the cull distance put back.
#include <gtest/gtest.h>

#include "engine3d/VisualTransformer.h"
#include "game/play/MiniMap.h"
#include "game/play/MiniMapSimple.h"
#include "platform/Color.h"
#include "tests/support/Fakes.h"

namespace {

using namespace kelvo;
using namespace kelvo::play;
using platform::Picture;

constexpr uint32_t kFrame = platform::rgb(255, 0, 255);

void initializeAsTheGame(MiniMap& map, const Picture& pic, const WallCollection& walls, float width, float height) {
    // The game's settings but for the colour and the arena.
    map.initialize(pic, walls, {.red = 255, .green = 0, .blue = 255, .width = width, .height = height});
}

// A trail on the grid: the game's walls stand at (-x, -z).
std::shared_ptr<engine::WallSegment> trail(uint32_t colour, const std::shared_ptr<engine::SolidBehavior>& behaviour,
                                           std::initializer_list<std::pair<float, float>> cells) {
    auto t = std::make_shared<engine::WallSegment>();
    auto it = cells.begin();
    t->initialize(colour, 0.5f, -it->first, -it->second, behaviour);
    for (++it; it != cells.end(); ++it) t->addFixedSegment(-it->first, -it->second);
    return t;
}

TEST(MiniMapScale, RectangleFollowsTheArenaOnA640By480Viewport) {
    platform::ensureApplication();
    const Picture pic(640, 480);
    const WallCollection none;
    struct Case {
        float width, height;
        float x1, y2;
    };
    // s = 480 x 0.2857143 / (max(width, height) - 10); x1 = 640 - (height + 10) s; y2 = (width - 10) s.
    for (const Case& c : {Case{300, 100, 587.98f, 137.14f}, Case{900, 900, 499.78f, 137.14f},
                          Case{100, 300, 493.40f, 42.56f}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        MiniMapSimple map;
        initializeAsTheGame(map, pic, none, c.width, c.height);
        EXPECT_NEAR(map.x1(), c.x1, 0.01);
        EXPECT_FLOAT_EQ(map.y1(), 0);
        EXPECT_FLOAT_EQ(map.x2(), 640);
        EXPECT_NEAR(map.y2(), c.y2, 0.01);
    }
}

struct MiniMapDraw : ::testing::Test {
    Picture pic{640, 480};
    std::shared_ptr<engine::SolidBehavior> shared = std::make_shared<engine::SolidBehavior>();
    WallCollection walls;
    static constexpr uint32_t kGreen = platform::rgb(0, 200, 0), kBlue = platform::rgb(0, 0, 200);

    MiniMapDraw() {
        platform::ensureApplication();
        pic.setBackColor(0);
        pic.cls();
        // A 900 x 900 arena: one trail along its first edge, one across the middle.
        walls.push_back(trail(kGreen, shared, {{0, 0}, {890, 0}, {890, 890}}));
        walls.push_back(trail(kBlue, shared, {{100, 445}, {800, 445}}));
    }
    // Pixels lit in the trails' colours (lighting changes the shade, not the hue).
    int count(bool wantGreen, int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                const uint32_t p = pic.pixel(x, y);
                const bool green = platform::greenOf(p) > 0 && platform::redOf(p) == 0 && platform::blueOf(p) == 0;
                const bool blue = platform::blueOf(p) > 0 && platform::redOf(p) == 0 && platform::greenOf(p) == 0;
                n += wantGreen ? green : blue;
            }
        return n;
    }
};

TEST_F(MiniMapDraw, TrailsOfA900By900ArenaLieInsideTheMap) {
    MiniMapSimple map;
    initializeAsTheGame(map, pic, walls, 900, 900);
    shared->setCullDistance(190);
    map.draw(pic, 200, true, shared);

    const int x1 = int(map.x1()), y2 = int(map.y2());
    EXPECT_GT(count(true, x1, 0, 640, y2 + 1), 50);   // the long trail
    EXPECT_GT(count(false, x1, 0, 640, y2 + 1), 20);  // the middle one
    EXPECT_EQ(count(true, 0, 0, x1 - 1, 480) + count(true, 0, y2 + 2, 640, 480), 0);
    EXPECT_EQ(pic.pixel(x1 - 1, 0), kFrame);  // the left strip's outline in the rider's colour
    EXPECT_FLOAT_EQ(shared->getCullDistance(), 190);
    for (const auto& w : walls)
        for (const auto& wall : w->walls()) EXPECT_FALSE(wall->hasTransformedPoints());
}

TEST_F(MiniMapDraw, OnlyTheCarriersTrailIsHollowAndItsStylesStay) {
    auto queued = std::make_shared<engine::VisualTransformer>();
    queued->initialize(kFrame, kFrame, platform::vbSolid, platform::vbFSSolid);
    walls[1]->enQueueVisualTransformer(queued);
    MiniMapSimple map;
    initializeAsTheGame(map, pic, walls, 900, 900);

    map.draw(pic, 200, true, shared, -1);
    const int plain = count(false, 0, 0, 640, 480);
    // The queued style is used up by the draw, as the game's tint is.
    EXPECT_TRUE(walls[1]->getQueueVisualTransformerContents().empty());

    walls[1]->enQueueVisualTransformer(queued);
    pic.cls();
    map.draw(pic, 200, true, shared, 2);
    const int hollow = count(false, 0, 0, 640, 480);
    EXPECT_LT(hollow, plain);  // dash-dot outlines leave gaps
    EXPECT_GT(hollow, 0);
    const auto styles = walls[1]->getQueueVisualTransformerContents();
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0], queued);

    for (int32_t carrier : {0, 3, -1}) {  // no such trail: everything as without a carrier
        pic.cls();
        map.draw(pic, 200, true, shared, carrier);
        EXPECT_EQ(count(false, 0, 0, 640, 480), plain) << carrier;
    }
}

TEST_F(MiniMapDraw, PictureFrameSitsLeftOfAndBelowTheMap) {
    MiniMap map;
    initializeAsTheGame(map, pic, walls, 300, 100);
    map.draw(pic, 200, true, shared);
    const int x1 = int(map.x1()), y2 = int(map.y2());
    EXPECT_NE(pic.pixel(x1 - 3, 60), 0u);    // left border
    EXPECT_NE(pic.pixel(620, y2 + 2), 0u);   // bottom border
    EXPECT_NE(pic.pixel(x1 - 3, y2 + 2), 0u);  // corner
    EXPECT_EQ(pic.pixel(300, 240), 0u);
}

}  // namespace
