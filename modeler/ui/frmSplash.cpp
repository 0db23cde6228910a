/*
 * A splash window that turns eight small lit cubes in a frame loop and draws a logo and three text
 * lines over each frame. Form_Load sets up the camera, light and cubes, then runs the loop while
 * stopFlag is clear. A key press ends the splash with leave(true), and the single-shot 6-second
 * timer ends it with leave(false). leave passes that flag to the handOver callback.
 */
#include "modeler/ui/frmSplash.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "modeler/ui/EditorScene.h"
#include "modeler/ui/ViewRecord.h"
#include "platform/window/Boundary.h"
#include "platform/window/PictureWidget.h"

namespace kelvo::modeler {

namespace {

constexpr double kPi = PlovaneOpsConsts::kPi;

// Eight corners at centre ± s/2; s=0.4 puts them at ±0.2. Faces use 1-based point numbers, four
// per face.
std::shared_ptr<Transformed3d> makeCube(float x, float y, float z, float s) {
    const float h = s / 2;
    auto cube = std::make_shared<Solid3d>();
    cube->addPoints({x + h, y + h, z + h, x + h, y + h, z - h, x + h, y - h, z + h, x + h, y - h, z - h,
                     x - h, y + h, z - h, x - h, y + h, z + h, x - h, y - h, z + h, x - h, y - h, z - h});
    cube->AddFace({1, 2, 5, 6});
    cube->AddFace({1, 3, 4, 2});
    cube->AddFace({1, 6, 7, 3});
    cube->AddFace({8, 7, 6, 5});
    cube->AddFace({8, 5, 2, 4});
    cube->AddFace({8, 4, 3, 7});
    cube->SetDiffuseCoefficients(0.5f, 1, 0.5f);
    cube->SetAmbientCoefficients(0.5f, 1, 0.5f);
    cube->SetSpecularCoefficients(0.5f, 50);
    cube->IsConvex = false;
    cube->HideSurfaces = true;
    auto solid = std::make_shared<Transformed3d>();
    solid->setSolid(cube);
    return solid;
}

// The logo: the program's name over a dark field, combined with the scene by OR.
QImage makeLogo() {
    // Black adds nothing under OR, so only the text and the line brighten the scene.
    QImage logo(400, 400, QImage::Format_RGB32);
    logo.fill(Qt::black);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font("DejaVu Sans", 54, QFont::Bold);
    p.setFont(font);
    p.setPen(QColor(40, 70, 150));
    p.drawText(QRect(0, 250, 400, 90), Qt::AlignCenter, "PLOVANE");
    p.setPen(QPen(QColor(30, 50, 110), 3));
    p.drawLine(40, 335, 360, 335);
    return logo;
}

const char* const kLines[3] = {"Plovane mesh editor", "Version 1.0", "Kelvo content tools"};

}  // namespace

frmSplash::frmSplash(std::function<void(bool)> over, QWidget* parent)
    : QWidget(parent, Qt::Window), handOver(std::move(over)) {
    setObjectName("frmSplash");
    setWindowTitle("Plovane 1.0");
    canvasWidget = new platform::PictureWidget(this);
    canvasWidget->setObjectName("picCanvas");
    canvasWidget->setPicture(&picCanvas);
    // A key on the canvas leaves the same way as one on the window.
    canvasWidget->onKeyDown = [this](int, int) { leave(true); };
    picLogo = makeLogo();
    Timer1.setInterval(6000);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] { platform::guarded([this] { Timer1_Timer(); }); });
    resize(400, 400);
}

// Clears the way for the frame loop's running test to end.
frmSplash::~frmSplash() { stopFlag = true; }

void frmSplash::buildScene() {
    solids.clear();
    const float c = 0.5f;
    // Each of the eight sign combinations of ±0.5; with side 0.4, neighbouring cubes leave a gap
    // of 0.6.
    const float centres[8][3] = {{c, c, c},   {c, c, -c},  {c, -c, c},   {-c, c, c},
                                 {c, -c, -c}, {-c, c, -c}, {-c, -c, c}, {-c, -c, -c}};
    for (const auto& p : centres) solids.push_back(makeCube(p[0], p[1], p[2], 0.4f));
}

void frmSplash::Form_Load() {
    // Each load resets the camera: azimuth π/5 (36°) and elevation π/10 (18°).
    stopFlag = false;
    eyeDistance = 10;
    azimuth_ = static_cast<float>(kPi / 5);
    elevation = static_cast<float>(kPi / 10);
    // drawFrame skips frames while the canvas width is 0; the canvas gets its size in resizeEvent.
    show();
    lights.clear();
    auto light = std::make_shared<kelvo::LightSource>();
    light->initialize(-300, 500, 1000, 200, 200, 200);
    lights.push_back(light);
    buildScene();
    // The 6-second timeout starts with the animation.
    Timer1.start();
    pacer.start();
    // Between steps the picture stands still: the loop waits for the key, the timer or the step.
    platform::runFrameLoop(pacer, {
        .running = [this] { return !stopFlag; },
        .step = [this] { turn(); },
        .render = [this] { drawFrame(); },
        .waitBetweenSteps = true,
    });
}

void frmSplash::turn() {
    // Each step adds π/60 (3°): 120 steps make a full turn.
    azimuth_ = static_cast<float>(azimuth_ + kPi / 60);
}

void frmSplash::animationPass() {
    // Turns only when the pacer says a step is due, but draws on every call.
    if (pacer.stepDue()) turn();
    drawFrame();
}

void frmSplash::drawFrame() {
    if (picCanvas.width() == 0) return;
    OrbitView camera;
    camera.distance = eyeDistance;
    camera.azimuth = azimuth_;
    camera.elevation = elevation;
    const float W = static_cast<float>(picCanvas.width()), H = static_cast<float>(picCanvas.height());
    // 2.4 units span the width: 400 pixels gives about 166.7 pixels per unit, and the cubes reach
    // only ±0.7.
    camera.pixelsPerUnit = W / 2.4f;
    camera.centreX = W / 2;
    camera.centreY = H / 2;
    EditorView view;
    camera.eye(view.eyeX, view.eyeY, view.eyeZ);
    view.M = camera.toScreen();
    view.eyeR = eyeDistance;

    EditorScene scene;
    scene.solids = &solids;
    scene.lights = &lights;
    scene.resetAfterDraw = true;
    scene.selectedFaceColor = {0, 100, 0};
    // Far to near: repeatedly the cube with the smallest zmax, the first of equal ones; the
    // order is kept for the next frame.
    scene.farToNear = [this](const SolidList& placed) {
        SolidList order = placed;  // their depths as placing left them
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a->zmax() < b->zmax(); });
        // Stored back so the next frame sorts from this order, which keeps ties in place from
        // frame to frame.
        solids = order;
        return order;
    };
    scene.overlay = [this] {
        picCanvas.stretchBlt(0, 0, picCanvas.width(), picCanvas.height(), picLogo, 0, 0, picLogo.width(),
                             picLogo.height(), platform::SRCPAINT);
        picCanvas.setDrawStyle(platform::vbSolid);
        picCanvas.setForeColor(0xFFFF00);
        // The three lines start at the top-left, 12 pixels apart.
        for (int i = 0; i < 3; ++i) picCanvas.textOut(0, 12 * i, kLines[i]);
    };
    {
        // The block limits saved to the render call.
        platform::SavedAttributes saved(picCanvas);
        renderEditorScene(picCanvas, view, scene);
    }
    // Copies the frame to the screen only while the canvas widget is visible.
    if (canvasWidget->isVisible()) canvasWidget->present();
}

void frmSplash::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The canvas is never smaller than 120 by 120, even in a smaller window.
    const int w = std::max(width(), 120), h = std::max(height(), 120);
    canvasWidget->setGeometry(0, 0, w, h);
    picCanvas.resize(w, h);
}

// Any key ends the splash as modal.
void frmSplash::keyPressEvent(QKeyEvent*) { platform::guarded([this] { leave(true); }); }

void frmSplash::Timer1_Timer() { leave(false); }

void frmSplash::leave(bool modal) {
    // Does nothing once stopFlag is set, for example after destruction.
    if (stopFlag) return;
    Form_Unload();
    // Stopped so the timeout cannot fire after a key has already ended the splash.
    Timer1.stop();
    hide();
    // Tells the caller whether a key (true) or the timer (false) ended the splash.
    if (handOver) handOver(modal);
}

}  // namespace kelvo::modeler
