// Without the blend library in the program folder an additive draw raises the failed call's
// error, and a sprite reports that it drew nothing. (A process of its own: the library, once
// bound, stays bound.)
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
namespace fs = std::filesystem;

TEST(MissingBlendLibrary, AdditiveDrawRaisesAndOpaqueDrawStillWorks) {
    const fs::path dir = fs::temp_directory_path() / ("kelvo_novornix_" + std::to_string(getpid()));
    fs::create_directories(dir);
    kelvo::platform::setProgramFolder(dir);  // holds no library
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(qRgb(50, 60, 70));
    const std::string file = (dir / "s.bmp").string();
    ASSERT_TRUE(img.save(QString::fromStdString(file), "BMP"));

    auto frame = std::make_shared<CImage>();
    frame->LoadSprite(file, 32, true);
    kelvo::platform::Picture pic(10, 10);
    int alpha = 255;
    try {
        frame->draw(pic, 0, 0, 4, 4, true, alpha);
        ADD_FAILURE() << "drew without the blend library";
    } catch (const kelvo::Error& e) {
        EXPECT_EQ(e.number(), 53);
    }
    frame->draw(pic, 0, 0, 4, 4, false, alpha);
    EXPECT_EQ(qRed(pic.image().pixel(3, 3)), 50);

    auto a = std::make_shared<AnimationCImage>();
    a->addCImage(frame);
    a->MaxFrameCount = 1;
    Sprite3D sprite;
    sprite.initialize(a, 0, 0, 0, false);
    sprite.Culled(false);
    sprite.cull(100, 0, 1, false);
    int32_t r = -1, g = -1, b = -1;
    kelvo::engine::DrawContext ctx = drawWith(pic, {}, 0, 100, 0, 0, false, false, false, r, g, b);
    ctx.maxSpriteSize = 100;
    ctx.halfMaxSpriteSize = 50;
    EXPECT_FALSE(sprite.draw(ctx));
    fs::remove_all(dir);
}

}  // namespace
