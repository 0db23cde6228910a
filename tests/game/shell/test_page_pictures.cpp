// The menu's pictures byte for byte: the main page appearing object by object, the change to the
// options page (the main page vanishing, the options appearing) and the options page at rest,
// at the menu's usual size, pinned to one checksum of every picture's pixels.
#include <QCryptographicHash>
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/NavigationActions.h"
#include "media/Animation.h"

namespace kelvo::shell::testing {
namespace {

class PagePictures : public ShellTest {
protected:
    PagePictures() {
        menu.ensureDefaults();
        menu.createMenuLights();
        menu.getRenderPicturebox().resize(640, 480);
        menu.revalidateVisualObjects();
    }

    // Paints and steps the menu `frames` times, each picture's rows into the hash.
    void paintFrames(int frames) {
        const QImage& image = menu.getRenderPicturebox().image();
        for (int f = 0; f < frames; ++f) {
            ASSERT_TRUE(menu.paintRenderPicture()) << "frame " << f;
            for (int y = 0; y < image.height(); ++y)
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
            menu.frameStep();
        }
    }

    RecordingMenu menu;
    QCryptographicHash hash{QCryptographicHash::Sha1};
};

TEST_F(PagePictures, PageChangesMatchTheirChecksum) {
    // Eight frames a step: the main page's five objects appear, then vanish for the options.
    menu.addNewMenu3D(menu.createMainMenu());
    paintFrames(8 * 7);
    menu.setNewMenu3D(ActionOptMenu().page());
    paintFrames(8 * 16);
    EXPECT_EQ(hash.result().toHex().left(16).toStdString(), "899d2f548712ea6b");
}

}  // namespace
}  // namespace kelvo::shell::testing
