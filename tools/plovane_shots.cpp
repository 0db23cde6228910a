// Screenshots of the mesh editor for docs/screenshots: the main window in
// four-viewport mode with a cycle-like model, and the extrusion dialog.
// Run under a display (xvfb-run); the pictures go to the folder given as the
// first argument.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

#include "modeler/core/SweepBuilder.h"
#include "modeler/ui/ModelTree.h"
#include "modeler/ui/frmExtrude.h"
#include "modeler/ui/frmWexa4.h"
#include "platform/io/SystemDialogs.h"
#include "platform/window/MessagePump.h"

using namespace kelvo::modeler;

namespace {

// Extrudes the outline by `width` with the Split orientation, then gives the solid a surface made
// from the ambient and diffuse colours.
std::shared_ptr<Transformed3d> slab(const std::vector<std::array<float, 3>>& outline, float width, uint32_t ambient,
                                    uint32_t diffuse) {
    ExtrusionValues v;
    v.orientation = ExtrudeOrientation::Split;
    v.length = width;
    auto solid = buildSweptSolid(outline, v);
    setSurface(*solid, Surface::fromColors(ambient, diffuse, 0.6f, 40));
    return solid;
}

// Returns n points spaced evenly around (cx, cy) in the z = 0 plane, starting at angle 0 and not
// repeating the first; n = 24 puts a point every 15 degrees.
std::vector<std::array<float, 3>> circle(float cx, float cy, float r, int n) {
    std::vector<std::array<float, 3>> out;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        out.push_back({cx + r * static_cast<float>(std::cos(a)), cy + r * static_cast<float>(std::sin(a)), 0});
    }
    return out;
}

// The model is six slabs: a body, a second smaller slab, and at x = -1.1 and 1.2 a 0.45 disc with
// a 0.18 disc extruded a little longer (0.42 against 0.36).
SolidList cycle() {
    return {
        slab({{-1.6f, 0.45f, 0}, {-1.4f, 0.3f, 0}, {1.45f, 0.3f, 0}, {1.75f, 0.45f, 0}, {1.15f, 0.8f, 0},
              {0.2f, 0.95f, 0}, {-1.15f, 0.85f, 0}},
             0.5f, 0x7A4A10, 0xE0A040),
        slab({{-0.35f, 0.9f, 0}, {0.85f, 0.78f, 0}, {0.55f, 1.12f, 0}, {0.05f, 1.22f, 0}}, 0.32f, 0x503010, 0xF0F0A0),
        slab(circle(-1.1f, 0.45f, 0.45f, 24), 0.36f, 0x202020, 0x606060),
        slab(circle(1.2f, 0.45f, 0.45f, 24), 0.36f, 0x202020, 0x606060),
        slab(circle(-1.1f, 0.45f, 0.18f, 12), 0.42f, 0x806000, 0xFFFF40),
        slab(circle(1.2f, 0.45f, 0.18f, 12), 0.42f, 0x806000, 0xFFFF40),
    };
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    QTemporaryDir dir;
    // The file lives in the temporary folder, which must outlive the open at the File menu below.
    const std::string model = dir.filePath("cycle.xqm").toStdString();
    saveMeshFile(cycle(), model);

    // The fake dialogs go in before the open is triggered, so its file question is answered from
    // fileAnswers.
    kelvo::platform::io::FakeSystemDialogs dialogs;
    kelvo::platform::io::setSystemDialogs(&dialogs);
    frmWexa4 window;
    window.resize(1024, 720);
    window.show();
    dialogs.fileAnswers.push_back(model);
    window.findChild<QAction*>("mnuFileOpen")->trigger();
    window.findChild<QAction*>("mnuOptionsSetViewportsFourWindows")->trigger();
    // All four views get zoom 95 first; view 1 is then set apart.
    for (int i = 1; i <= 4; ++i) window.view(i).zoom = 95;
    window.view(1).zoom = 80;  // the top view looks down the model's length
    window.view(4).eyeTheta = 0.9f;
    window.view(4).eyePhi = 0.35f;
    window.tree()->expandToDepth(0);
    window.drawAllViewports();
    // Lets pending events and repaints run so the grab shows the drawn viewports.
    for (int i = 0; i < 20; ++i) kelvo::platform::DoEvents();
    window.grab().save(out + "/plovane.png");

    // The extrusion dialog over a profile on the side of the model.
    auto profile = std::make_shared<Profile>();
    // The fifth point repeats the first, closing the rectangle at z = 0.25.
    for (auto [x, y] : {std::pair{-0.5f, 0.4f}, {0.5f, 0.4f}, {0.5f, 0.7f}, {-0.5f, 0.7f}, {-0.5f, 0.4f}})
        profile->addPointRecord(modelPoint(x, y, 0.25f));
    ExtrusionBuilder builder;
    builder.initialize(profile);
    frmExtrude dialog(builder, &window, &window);
    dialog.show();
    for (int i = 0; i < 20; ++i) kelvo::platform::DoEvents();
    dialog.grab().save(out + "/plovane-extrude.png");
    // Unhooks the fake dialogs before `dialogs` goes out of scope.
    kelvo::platform::io::setSystemDialogs(nullptr);
    return 0;
}
