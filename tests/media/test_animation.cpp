// Frame animations, billboard sprites and pickups.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <filesystem>

#include "media/Animation.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "tests/engine3d/DrawWith.h"

using kelvo::engine::testing::drawWith;

namespace {

using namespace kelvo::media;
using kelvo::platform::Picture;
namespace fs = std::filesystem;

// Additive draws bind the blend library from the program folder.
const bool kProgramFolderSet = (kelvo::platform::setProgramFolder(KELVO_TEST_PROGRAM_DIR), true);

// Frame k of the test animations is a 2 x 2 picture of red k * 10.
void writeFrame(const fs::path& p, int k) {
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(qRgb(k * 10, 0, 0));
    ASSERT_TRUE(img.save(QString::fromStdString(p.string()), "BMP"));
}

int redAt(const Picture& pic, int x, int y) { return qRed(pic.image().pixel(x, y)); }

// The red of the frame the animation draws now; 0 when it draws nothing.
int shownFrame(AnimationCImage& a) {
    Picture pic(4, 4);
    pic.image().fill(qRgb(0, 0, 0));
    a.draw(pic, 0, 0, 2, 2, false, 255);
    return redAt(pic, 0, 0) / 10;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kelvo_anim_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        for (int k = 1; k <= 5; ++k) writeFrame(dir_ / ("expr1_ " + std::to_string(k) + ".dib"), k);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::shared_ptr<AnimationCImage> load(int first, int count, bool loop) {
        auto a = std::make_shared<AnimationCImage>();
        a->LoadSprite((dir_ / "expr1_ .dib").string(), first, count, loop, 32, true);
        return a;
    }
    fs::path dir_;
};

TEST_F(AnimationTest, FramesAreNamedByNumberBeforeTheExtension) {
    auto a = load(2, 3, false);
    EXPECT_EQ(a->MaxFrameCount, 3);
    ASSERT_EQ(a->getFrames().size(), 3u);
    EXPECT_EQ(shownFrame(*a), 2);
    a->frameMove();
    EXPECT_EQ(shownFrame(*a), 3);

    // A missing frame raises the image error; the frames before it stay, the counters do not change.
    AnimationCImage b;
    try {
        b.LoadSprite((dir_ / "expr1_ .dib").string(), 4, 3, true, 32, true);
        ADD_FAILURE() << "frame 6 does not exist";
    } catch (const kelvo::Error& e) {
        EXPECT_EQ(e.description(), "Exception in CImage.  Cannot loadSprite->filename: " + (dir_ / "expr1_ 6.dib").string());
    }
    EXPECT_EQ(b.getFrames().size(), 2u);
    EXPECT_EQ(b.MaxFrameCount, 0);
    EXPECT_EQ(b.currentFrame(), 0);
    EXPECT_EQ(shownFrame(b), 0);  // before the start nothing is drawn
}

TEST_F(AnimationTest, PlaysLoopsAndFinishes) {
    auto once = load(1, 3, false);
    for (int expected : {1, 2, 3}) {
        EXPECT_EQ(shownFrame(*once), expected);
        once->frameMove();
    }
    EXPECT_TRUE(once->isFinished());
    EXPECT_EQ(shownFrame(*once), 0);
    once->resetAnimation();
    EXPECT_FALSE(once->isFinished());
    EXPECT_EQ(shownFrame(*once), 1);

    auto looping = load(1, 3, true);
    for (int i = 0; i < 3; ++i) looping->frameMove();
    EXPECT_FALSE(looping->isFinished());
    EXPECT_EQ(shownFrame(*looping), 1);

    EXPECT_FALSE(looping->moveToFrame(0));
    EXPECT_FALSE(looping->moveToFrame(4));
    EXPECT_EQ(shownFrame(*looping), 1);
    EXPECT_TRUE(looping->moveToFrame(3));
    EXPECT_EQ(shownFrame(*looping), 3);
}

TEST_F(AnimationTest, AddingFramesChecksEveryElementFirst) {
    AnimationCImage a;
    auto frame = std::make_shared<CImage>();
    frame->LoadSprite((dir_ / "expr1_ 1.dib").string(), 32, true);
    EXPECT_TRUE(a.addCImage(frame));
    EXPECT_FALSE(a.addCImages({frame, std::make_shared<kelvo::Object>()}));
    EXPECT_EQ(a.getFrames().size(), 1u);
    EXPECT_TRUE(a.addCImages({frame, frame}));
    EXPECT_EQ(a.getFrames().size(), 3u);
    EXPECT_EQ(a.MaxFrameCount, 0);
}

TEST_F(AnimationTest, SharedPlaybackFollowsMaxFrameCount) {
    auto a = load(1, 3, true);
    ShelledAnimationCImage once, looping;
    once.initialize(a, false);
    looping.initialize(a, true);
    for (int i = 0; i < 3; ++i) {
        once.frameMove();
        looping.frameMove();
    }
    EXPECT_TRUE(once.isFinished());
    EXPECT_EQ(looping.currentFrame(), 1);

    // Frames added one by one leave MaxFrameCount at 0: every step goes past the end.
    auto added = std::make_shared<AnimationCImage>();
    added->addCImage(a->getFrames()[1]);
    added->addCImage(a->getFrames()[2]);
    ShelledAnimationCImage o, l;
    o.initialize(added, false);
    l.initialize(added, true);
    o.frameMove();
    l.frameMove();
    EXPECT_TRUE(o.isFinished());
    EXPECT_EQ(l.currentFrame(), 1);
}

TEST(SpriteSizeLimitTest, LargestSizeFromTheScaleWidth) {
    struct Case { int width, max, half; };
    for (const Case& c : {Case{800, 125, 62}, Case{1024, 160, 80}, Case{640, 100, 50}}) {
        const SpriteSizeLimit limit = spriteSizeLimit(Picture(c.width, 10));
        EXPECT_EQ(limit.side, c.max) << c.width;
        EXPECT_EQ(limit.half, c.half) << c.width;
    }
}

// A sprite at the origin placed on screen at (50, 50), seen from `eye` for the size.
struct SpriteScene {
    Sprite3D sprite;
    Picture pic{100, 100};
    explicit SpriteScene(std::shared_ptr<AnimationCImage> a, bool once = false) {
        sprite.initialize(std::move(a), 0, 0, 0, once);
        pic.image().fill(qRgb(0, 0, 0));
    }
    bool draw(float eyeX, float eyeY = 0) {
        pic.image().fill(qRgb(0, 0, 0));
        sprite.Culled(false);
        sprite.cull(eyeX, eyeY, 1, false);
        kelvo::Matrix4 m = kelvo::Matrix4::identity();
        m(4, 1) = 50;
        m(4, 2) = 50;
        sprite.transform(m, kelvo::engine::Slot::Coord, kelvo::engine::Slot::Trans);
        int32_t r = -1, g = -1, b = -1;
        kelvo::engine::DrawContext ctx = drawWith(pic, {}, 0, eyeX, eyeY, 0, false, true, false, r, g, b);
        ctx.maxSpriteSize = limit.side;
        ctx.halfMaxSpriteSize = limit.half;
        return sprite.draw(ctx);
    }
    SpriteSizeLimit limit;  // the picture owner's, handed to the draw
    // The columns the drawn square covers on row 50, as [first, last + 1).
    std::pair<int, int> span() const {
        int first = -1, last = -1;
        for (int x = 0; x < 100; ++x)
            if (redAt(pic, x, 50) > 0) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last + 1};
    }
};

TEST_F(AnimationTest, SpriteSizeFallsWithTheSquaredDistanceAndIsCapped) {
    auto a = load(1, 3, true);
    SpriteScene s(a);

    // Nothing is drawn while the largest size is still 0.
    EXPECT_TRUE(s.draw(100));
    EXPECT_EQ(s.span(), (std::pair{-1, 0}));

    s.limit = {20, 10};
    EXPECT_TRUE(s.draw(100));  // distance 100: side 10
    EXPECT_EQ(s.span(), (std::pair{45, 55}));
    EXPECT_EQ(redAt(s.pic, 50, 50), 10);
    EXPECT_TRUE(s.draw(50));  // distance 50: side 40, capped to 20
    EXPECT_EQ(s.span(), (std::pair{40, 60}));

    // A side exactly at the largest size is not capped; one more pixel is.
    s.limit = {10, 4};
    EXPECT_TRUE(s.draw(100));
    EXPECT_EQ(s.span(), (std::pair{45, 55}));
    s.limit.side = 9;
    EXPECT_TRUE(s.draw(100));
    EXPECT_EQ(s.span(), (std::pair{46, 54}));

    // At the eye itself nothing is drawn.
    s.sprite.Culled(false);
    s.sprite.cull(100, 0, 1, false);
    ASSERT_FALSE(s.sprite.isCulled());
    int32_t r = -1, g = -1, b = -1;
    EXPECT_FALSE(s.sprite.draw(drawWith(s.pic, {}, 0, 0, 0, 0, false, false, false, r, g, b)));
}

TEST_F(AnimationTest, CulledOrFinishedSpritesDrawNothing) {
    SpriteScene once(load(1, 2, false), true);
    once.limit = {160, 80};
    EXPECT_TRUE(once.draw(100));
    once.sprite.frameMove();
    EXPECT_TRUE(once.draw(100));
    EXPECT_EQ(redAt(once.pic, 50, 50), 20);
    once.sprite.frameMove();
    EXPECT_TRUE(once.sprite.isFinished());
    EXPECT_FALSE(once.draw(100));
    EXPECT_EQ(once.span(), (std::pair{-1, 0}));

    SpriteScene culled(load(1, 2, true));
    culled.sprite.Culled(true);
    int32_t r = -1, g = -1, b = -1;
    EXPECT_FALSE(culled.sprite.draw(drawWith(culled.pic, {}, 0, 100, 0, 0, false, false, false, r, g, b)));
}

TEST_F(AnimationTest, MovingASpriteLeavesItsCullingCube) {
    Sprite3D sprite;
    sprite.initialize(load(1, 1, true), 0, 0, 0, false);
    sprite.setSpritePos(500, 0, 0);
    EXPECT_EQ(sprite.position().getPointRecord(1).Coord[0], 500);
    // The cube is still at the origin: in sight of an eye 100 from there, beyond the cull
    // distance of an eye 100 from the new place.
    sprite.Culled(false);
    sprite.cull(100, 0, 1, false);
    EXPECT_FALSE(sprite.isCulled());
    sprite.Culled(false);
    sprite.cull(600, 0, 1, false);
    EXPECT_TRUE(sprite.isCulled());
}

TEST_F(AnimationTest, PickupStandsOnTheFloorInItsColour) {
    auto a = load(1, 2, true);
    PowerUpCImage p;
    p.LoadPowerUp(a, 10, 20, 30, 60, 32, 255, 255, 0);
    const auto face = p.quad().getFace(1);
    EXPECT_EQ(face->AmbientKr, 0.99609375f);
    EXPECT_EQ(face->AmbientKg, 0.99609375f);
    EXPECT_EQ(face->AmbientKb, 0.0f);
    EXPECT_EQ(face->DiffuseKr, 0.99609375f);
    EXPECT_EQ(face->SpecularK, 0.5f);
    EXPECT_EQ(face->SpecularN, 50.0f);
    const float corners[4][2] = {{10, 20}, {30, 20}, {30, 60}, {10, 60}};
    for (int k = 0; k < 4; ++k) {
        const auto r = p.quad().getPointRecord(k + 1);
        EXPECT_EQ(r.Coord[0], corners[k][0]);
        EXPECT_EQ(r.Coord[1], 0.0f);
        EXPECT_EQ(r.Coord[2], corners[k][1]);
        EXPECT_EQ(r.Coord[3], 1.0f);
    }
    const auto s = p.sprite()->position().getPointRecord(1);
    EXPECT_EQ(s.Coord[0], 20.0f);
    EXPECT_EQ(s.Coord[1], 1.0f);
    EXPECT_EQ(s.Coord[2], 40.0f);
    EXPECT_FALSE(p.sprite()->isFinished());

    // Moved after a round: the depth is kept, the sprite is a new one.
    const auto before = p.sprite();
    p.TransformPowerUp(a, 0, 0, 10, 10, 0, 0, 255);
    EXPECT_EQ(p.bitmapDepth(), 32);
    EXPECT_NE(p.sprite(), before);
    EXPECT_EQ(p.sprite()->position().getPointRecord(1).Coord[0], 5.0f);

    // The scene gets the quad and the sprite only when they are not culled.
    p.Culled(false);
    p.cull(5, 50, 5, false);  // above the quad, facing its upper side
    const auto objects = p.get3DObjects();
    ASSERT_EQ(objects.size(), 2u);
    p.Culled(true);
    EXPECT_TRUE(p.get3DObjects().empty());
}

}  // namespace
