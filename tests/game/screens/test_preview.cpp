// The screens' turning models: whatever its size and wherever its origin, a model stays inside
// its frame, with a margin, at every turn of the camera, and fills it.
#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "game/screens/Preview.h"
#include "tests/support/Fakes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kelvo;
using namespace kelvo::screens;

TEST(Preview, AModelOfAnySizeTurnsInsideItsFrameAndFillsIt) {
    platform::ensureApplication();
    const TextRect frame{90, 14, 450, 256};  // the garage's, in a picture of 540 x 320
    const int margin = 10;                   // a little less than a tenth of the frame's half sides
    for (float size : {0.05f, 1.0f, 5.0f}) {
        // A long, low model whose origin is near one end, as a cycle's is.
        auto model = std::make_shared<engine::Mesh>();
        model->addSolid(engine::PrimitiveMaker::makeCube(-0.5f * size, 0.3f * size, 0, size));
        model->addSolid(engine::PrimitiveMaker::makeCube(2.0f * size, 0.5f * size, 0.2f * size, size));
        const auto lights = createPreviewLights();
        PreviewCamera camera;
        platform::Picture pic(540, 320);
        pic.setBackColor(0);
        int widest = 0, tallest = 0;
        for (int turn = 0; turn < 100; ++turn, camera.turn()) {
            pic.cls();
            drawFittedPreview(pic, model, lights, camera, frame);
            int left = pic.width(), right = -1, top = pic.height(), bottom = -1;
            const QImage& image = pic.image();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if ((image.pixel(x, y) & 0xFFFFFF) != 0) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            ASSERT_GE(right, 0) << "size " << size << ", turn " << turn << ": nothing drawn";
            EXPECT_GE(left, frame.left + margin) << "size " << size << ", turn " << turn;
            EXPECT_LE(right, frame.right - margin) << "size " << size << ", turn " << turn;
            EXPECT_GE(top, frame.top + margin) << "size " << size << ", turn " << turn;
            EXPECT_LE(bottom, frame.bottom - margin) << "size " << size << ", turn " << turn;
            widest = std::max(widest, right - left);
            tallest = std::max(tallest, bottom - top);
        }
        // It fills the frame in one direction at least, at its widest.
        EXPECT_TRUE(widest > (frame.right - frame.left) * 6 / 10 || tallest > (frame.bottom - frame.top) * 6 / 10)
            << "size " << size << ": " << widest << " x " << tallest;
    }
}
