// The editor's pictures byte for byte: the four viewports over a model with a
// workplane, a profile and a selected solid in the views and modes the menus
// offer, and a splash frame, each pinned to a checksum of the pixels.
#include <QCryptographicHash>

#include "modeler/ui/frmSplash.h"
#include "tests/modeler/ui/PlovaneFixture.h"

using namespace kelvo::testing;
namespace modeler = kelvo::modeler;

namespace {

// The rows' pixels only: padding past the width is not part of the picture.
std::string digest(const kelvo::platform::Picture& pic) {
    const QImage& image = pic.image();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    return hash.result().toHex().left(16).toStdString();
}

}  // namespace

TEST_F(PlovaneTest, ViewportPicturesMatchTheirChecksums) {
    openSolids({cube(0, 0, 0, 1), cube(1.5f, 0.5f, -0.5f, 0.8f), cube(-1.2f, -0.4f, 0.7f, 0.6f)});
    createDefaultWorkplane();
    drawSquare();
    menu({"mnuOptions", "mnuOptionsSetViewports", "mnuOptionsSetViewportsFourWindows"});
    clickNode("s2");
    window->view(4).eyeTheta = 0.9f;
    window->view(4).eyePhi = 0.35f;
    struct Step {
        const char* menuEntry;  // toggled before the pictures, or null
        const char* expected[4];
    };
    const Step steps[] = {
        {nullptr, {"8ae6897e8f293805", "43392e13d5f959aa", "3e3713aacaeaba5d", "6d84a92c269125ee"}},
        {"mnuProjTypeParallel", {"cbde0fa54f2165e2", "c8941049466e3f61", "3e3713aacaeaba5d", "4d86aa676c277ea0"}},
        {"mnuViewDisplayWireFrame", {"5c5e526ba7650f1a", "757dc11de80c586d", "3e3713aacaeaba5d", "b07f35262673a938"}},
        {"mnuViewDisplayBackface", {"5c5e526ba7650f1a", "d48fcc3a05b6dd2e", "3e3713aacaeaba5d", "7a7f4cbcd8b5db1c"}},
    };
    for (const Step& s : steps) {
        if (s.menuEntry) window->findChild<QAction*>(s.menuEntry)->trigger();
        window->drawAllViewports();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(digest(window->picOrtho(i)), s.expected[i]) << (s.menuEntry ? s.menuEntry : "start") << " " << i;
    }
}

TEST_F(PlovaneTest, SplashFramesMatchTheirChecksums) {
    modeler::frmSplash splash([](bool) {});
    std::string first, turn;
    QTimer::singleShot(0, [&] {
        splash.animationPass();
        first = digest(splash.canvas());
        // A whole turn, a step per frame: the cubes pass each other at every angle.
        std::string all;
        for (int i = 0; i < 120; ++i) {
            fakes.clock->advance(11);
            splash.animationPass();
            all += digest(splash.canvas());
        }
        turn = QCryptographicHash::hash(QByteArray::fromStdString(all), QCryptographicHash::Sha1).toHex().left(16).toStdString();
        QTest::keyClick(splash.findChild<QWidget*>("picCanvas"), Qt::Key_Space);
    });
    splash.Form_Load();
    EXPECT_EQ(first, "d7d3ca21e8f5bed5");
    EXPECT_EQ(turn, "a6df6b750fb73e58");
}
