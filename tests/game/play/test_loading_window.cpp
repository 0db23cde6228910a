// The loading window: sized by its metrics, every message listed, the latest repeated large.
#include <gtest/gtest.h>

#include "game/play/Form2.h"
#include "platform/Paths.h"
#include "tests/support/Fakes.h"

using namespace kelvo;
using namespace kelvo::play;

namespace {

// Rows of the band [top, bottom) that hold a pure green pixel in the left `width` columns.
int greenRows(const platform::Picture& pic, int top, int bottom, int width) {
    int rows = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < width; ++x)
            if (pic.pixel(x, y) == 0x00FF00) {
                ++rows;
                break;
            }
    return rows;
}

}  // namespace

TEST(LoadingWindow, ListsEveryMessageAndRepeatsTheLatestLarge) {
    platform::ensureApplication();
    platform::FakeServices fakes;
    Form2 loading;
    loading.setScreenMetrics(640, 480);
    EXPECT_FALSE(loading.isShown());
    loading.setLabel("Setting Display Options");
    ASSERT_TRUE(loading.isShown());
    EXPECT_TRUE(loading.isVisible()) << "the first message shows the window, not modal";
    EXPECT_EQ(loading.picture1().width(), 640);
    EXPECT_EQ(loading.picture1().height(), 480);
    loading.setLabel("Setting Grid Options");
    loading.setLabel("Acquiring Player Number");
    EXPECT_EQ(loading.messages().size(), 3u);

    // Lines 15 pixels apart from the top, nothing below them in the list's band.
    const platform::Picture& pic = loading.picture1();
    EXPECT_GT(greenRows(pic, 0, 15, 200), 3);
    EXPECT_GT(greenRows(pic, 15, 30, 200), 3);
    EXPECT_GT(greenRows(pic, 30, 45, 200), 3);
    EXPECT_EQ(greenRows(pic, 50, 300, 200), 0);
    // The latest once more at two thirds of the height, centred.
    EXPECT_GT(greenRows(pic, 320, 370, 640), 10);
    bool leftEdgeClear = true;
    for (int y = 320; y < 370; ++y)
        leftEdgeClear = leftEdgeClear && pic.pixel(5, y) != 0x00FF00;
    EXPECT_TRUE(leftEdgeClear);

    // The loading picture lies under the text.
    int notBlack = 0;
    for (int y = 100; y < 300; y += 7)
        for (int x = 300; x < 600; x += 7) notBlack += pic.pixel(x, y) != 0;
    EXPECT_GT(notBlack, 0);
    loading.unload();
    EXPECT_FALSE(loading.isShown());
    EXPECT_FALSE(loading.isVisible());
}

TEST(LoadingWindow, TextsAreWrittenWithoutTheLoadingPicture) {
    platform::ensureApplication();
    platform::FakeServices fakes;
    const std::filesystem::path before = platform::programFolder();
    platform::setProgramFolder("/nonexistent-folder");
    Form2 loading;
    loading.setScreenMetrics(320, 240);
    loading.setLabel("Loading meshes");
    platform::setProgramFolder(before);
    EXPECT_GT(greenRows(loading.picture1(), 0, 15, 200), 3);
    EXPECT_TRUE(fakes.messageBox->calls.empty());
}
