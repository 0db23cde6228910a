// The splash: the scene turns by pi/60 only after more than 10 ms, a key hands
// over to the main window modally, and the canvas never shrinks below 120.
#include "modeler/ui/frmSplash.h"
#include "tests/modeler/ui/PlovaneFixture.h"

using namespace kelvo::testing;
namespace modeler = kelvo::modeler;

TEST_F(PlovaneTest, SplashTurnsOnTheClockAndAKeyHandsOverModally) {
    std::vector<bool> handedOver;
    modeler::frmSplash splash([&](bool modal) { handedOver.push_back(modal); });
    std::vector<float> azimuths;
    QTimer::singleShot(0, [&] {
        azimuths.push_back(splash.azimuth());
        fakes.clock->advance(10);
        splash.animationPass();
        azimuths.push_back(splash.azimuth());  // exactly 10 ms: no step
        fakes.clock->advance(1);
        splash.animationPass();
        splash.animationPass();
        azimuths.push_back(splash.azimuth());  // one step, however many frames
        QTest::keyClick(splash.findChild<QWidget*>("picCanvas"), Qt::Key_Space);
    });
    splash.Form_Load();  // returns when the key unloads the window
    ASSERT_EQ(azimuths.size(), 3u);
    EXPECT_FLOAT_EQ(azimuths[0], static_cast<float>(3.14159265358979 / 5));
    EXPECT_EQ(azimuths[1], azimuths[0]);
    EXPECT_FLOAT_EQ(azimuths[2] - azimuths[0], static_cast<float>(3.14159265358979 / 60));
    EXPECT_EQ(handedOver, std::vector<bool>{true});
    EXPECT_TRUE(splash.stopped());
    EXPECT_FALSE(splash.isVisible());
    // The frame shows the lit cubes in the middle and the cyan text at the top left.
    const auto& canvas = splash.canvas();
    EXPECT_NE(canvas.pixel(canvas.width() / 2 + 30, canvas.height() / 2 - 30), 0u);

    splash.show();
    splash.resize(80, 60);
    EXPECT_EQ(canvas.width(), 120);
    EXPECT_EQ(canvas.height(), 120);
}
