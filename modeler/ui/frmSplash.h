#pragma once
// The editor's splash: eight lit cubes turning under the logo and three lines
// of text, until its 6000 ms timer or a key hands over to the main window. The
// editor starts on its main window; this window runs only where something shows it.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "modeler/core/Transformed3d.h"
#include "platform/draw/Picture.h"
#include "platform/window/FramePacer.h"

namespace kelvo::platform {
class PictureWidget;
}

namespace kelvo::modeler {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    // `handOver(modal)` shows the main window: modal after a key, not modal after the timer.
    explicit frmSplash(std::function<void(bool modal)> handOver, QWidget* parent = nullptr);
    ~frmSplash() override;

    // Shows the window and runs the animation until it is unloaded.
    void Form_Load();
    // A step when more than 10 ms have passed, then a frame (one pass of the loop, drawn
    // whether or not it stepped).
    void animationPass();
    void Form_Unload() { stopFlag = true; }

    float azimuth() const { return azimuth_; }
    const platform::Picture& canvas() const { return picCanvas; }
    bool stopped() const { return stopFlag; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildScene();
    void turn();
    void drawFrame();
    void Timer1_Timer();
    void leave(bool modal);

    float eyeDistance = 10;
    float azimuth_ = 0;
    float elevation = 0;
    SolidList solids;
    LightList lights;
    bool stopFlag = false;
    platform::FramePacer pacer{10};
    platform::Picture picCanvas;
    QImage picLogo;
    platform::PictureWidget* canvasWidget = nullptr;
    QTimer Timer1;
    std::function<void(bool)> handOver;
};

}  // namespace kelvo::modeler
