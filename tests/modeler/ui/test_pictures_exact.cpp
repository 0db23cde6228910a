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
    // Lit surfaces, so the lights' fit shows in the colours.
    const modeler::SolidList model = {cube(0, 0, 0, 1), cube(1.5f, 0.5f, -0.5f, 0.8f), cube(-1.2f, -0.4f, 0.7f, 0.6f)};
    for (const auto& s : model) modeler::setSurface(*s, modeler::Surface::fromColors(0x404040, 0xC0C0C0, 0.5f, 20));
    openSolids(model);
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
        {nullptr, {"f1abe2d1dbb179ac", "7f593467d7f69ec1", "5c8a51ddad2b2a21", "768b7c2267012290"}},
        {"mnuProjTypeParallel", {"a61c7e8a82385d4a", "610f16f22399ee85", "5b226b4e681a39d3", "a3f5e90b6b93b7d9"}},
        {"mnuViewDisplayWireFrame", {"af19dddace80f0fc", "bbe8fdd692a687ad", "f16fe4ac50e31d36", "31e998b4fbf53bca"}},
        {"mnuViewDisplayBackface", {"7e6de9d02a13bc54", "0bfc5875a97e2f1e", "ef17a66f1859bfe3", "be8c97ffe00a1966"}},
    };
    for (const Step& s : steps) {
        if (s.menuEntry) window->findChild<QAction*>(s.menuEntry)->trigger();
        window->drawAllViewports();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(digest(window->picOrtho(i)), s.expected[i]) << (s.menuEntry ? s.menuEntry : "start") << " " << i;
    }
}

// Moves in four-window mode: drags turn a view by a half turn and more, so which faces each
// view culls, and with it the lights' fit, changes from one picture to the next.
TEST_F(PlovaneTest, PicturesAfterMovesMatchTheirChecksums) {
    const modeler::SolidList model = {cube(0, 0, 0, 1), cube(1.2f, 0.3f, -0.4f, 0.7f)};
    for (const auto& s : model) modeler::setSurface(*s, modeler::Surface::fromColors(0x404040, 0xC0C0C0, 0.5f, 20));
    openSolids(model);
    menu({"mnuOptions", "mnuOptionsSetViewports", "mnuOptionsSetViewportsFourWindows"});
    struct Move {
        int viewport, button, x, y;
    };
    const Move moves[] = {{3, 0, 100, 100}, {3, 1, 700, 110}, {3, 0, 710, 110}, {1, 1, 650, 300},
                          {1, 0, 660, 300}, {3, 1, 100, 600}, {2, 0, 10, 10},   {0, 1, 500, 200}};
    std::string all;
    for (const Move& m : moves) {
        window->picOrtho_MouseMove(m.viewport, m.button, 0, static_cast<float>(m.x), static_cast<float>(m.y));
        for (int i = 0; i < 4; ++i) all += digest(window->picOrtho(i));
    }
    const std::string sum =
        QCryptographicHash::hash(QByteArray::fromStdString(all), QCryptographicHash::Sha1).toHex().left(16).toStdString();
    EXPECT_EQ(sum, "4611c322f0677fc5");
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
