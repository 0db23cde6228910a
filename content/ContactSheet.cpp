// Renders a contact sheet of the default content: the cycles and the logo drawn by the
// game's engine, and a selection of the pictures. Used to review the content's look.
//   kelvo_contact_sheet <program folder> <output.png>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "engine3d/Math3D.h"
#include "engine3d/RiderCycle.h"
#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "engine3d/ScenePass.h"
#include "engine3d/Scenery.h"
#include "engine3d/Walls.h"
#include "engine3d/Values.h"
#include "game/match/PowerUps.h"
#include "platform/Color.h"
#include "platform/draw/Fonts.h"
#include "platform/Paths.h"
#include "platform/draw/Picture.h"

using namespace kelvo;
using namespace kelvo::engine;

namespace {

// Absolute program folder, set in main before anything is read; readBmp resolves its relative
// names against it.
QString g_folder;

// The format is forced to BMP, so the .dib pictures are read the same way. A file that is missing
// or unreadable gives a null QImage.
QImage readBmp(const QString& rel) {
    QImageReader r(QDir(g_folder).filePath(rel), "BMP");
    return r.read();
}

// A mesh seen as the garage shows its cycles: from 6 units away, lit by two lights.
QImage renderMesh(const std::string& rel, int w, int h, uint32_t riderColour, float azimuth, float elevation,
                  float widthUnits) {
    auto mesh = loadRiderCycle(rel, riderColour, {})->mesh();
    platform::Picture pic(w, h);
    pic.setBackColor(0);
    pic.cls();
    pic.setFillStyle(0);  // solid, as the garage draws the owned cycle

    OrbitView view;
    view.distance = 6.0f;
    view.azimuth = azimuth;
    view.elevation = elevation;
    // Fits widthUnits across the picture: a 300-pixel cycle preview at 3.4 units gives about 88
    // pixels per unit.
    view.pixelsPerUnit = w / widthUnits;
    view.centreX = w / 2.0f;
    // Puts the view centre below the middle of the picture, e.g. 210 / 1.8 ≈ 117 pixels down.
    view.centreY = h / 1.8f;

    // The lights are fitted before the cull, to every face of the model.
    LightList lights;
    // Two white lights at (8, 10, 6) and (-8, 6, -4). Each is fitted to this one mesh before it
    // joins the list.
    for (auto [x, y, z] : {std::array<float, 3>{8, 10, 6}, std::array<float, 3>{-8, 6, -4}}) {
        auto l = std::make_shared<LightSource>();
        l->initialize(x, y, z, 255, 255, 255);
        ScenePass::fitLight(*l, {mesh.get()});
        lights.push_back(l);
    }
    ScenePass pass(pic);
    pass.setView(view);
    pass.setLights(lights);
    ScenePass::Options options;
    options.useCoord2 = false;  // the model as it stands, nothing moved
    pass.setOptions(options);
    SceneContent content;
    content.items = {{mesh, std::nullopt}};
    pass.render(content);
    return pic.image();
}

// Four riders on the default arena with their trails, seen by a chase camera behind the first.
QImage renderArena(int w, int h) {
    platform::Picture pic(w, h);
    pic.setBackColor(0);
    pic.cls();
    pic.setFillStyle(0);
    auto behaviour = std::make_shared<SolidBehavior>();
    auto surroundings = std::make_shared<StaticEnvironmentVolcano>();
    surroundings->initialize(300, 100, 10, "", "", behaviour, 5, 50, 150);
    auto floor = std::make_shared<GridSolid3D>();
    GridSolid3DYFac flat;
    floor->initialize(0, -10, 30, 0, -10, 10, platform::rgb(0, 90, 0), flat, behaviour);

    struct Rider { const char* mesh; uint32_t colour; float x, z; int direction; std::vector<std::array<float, 2>> path; };
    const std::vector<Rider> riders = {
        {"mesh/pathfinder.xqm", 0x00FFE600, 150, 52, 2, {{60, 30}, {100, 30}, {100, 52}, {120, 52}, {140, 52}}},
        {"mesh/striker.xqm", 0x00008CFF, 178, 30, 2, {{120, 20}, {140, 20}, {140, 30}}},
        {"mesh/inferno.xqm", 0x00C828FF, 200, 62, 3, {{240, 80}, {200, 80}, {200, 70}}},
        {"mesh/bulwark.xqm", 0x0028FF78, 225, 45, 4, {{280, 20}, {260, 20}, {260, 45}}},
    };
    std::vector<std::shared_ptr<CycleMesh>> cycles;
    std::vector<std::shared_ptr<WallSegment>> trails;
    for (const Rider& r : riders) {
        auto cycle = loadRiderCycle(r.mesh, r.colour, {.cull = behaviour});
        // Maps the direction to a turn about Y: 1 gives -π/2, 3 gives +π/2, 4 gives π, and
        // anything else (here 2) gives 0.
        const float angle = r.direction == 1 ? -1.5707964f : r.direction == 3 ? 1.5707964f : r.direction == 4 ? 3.1415927f : 0.0f;
        Matrix4 turn, move, place;
        M3Ops::rotationMatrixY(turn, angle);
        // Positions are negated, so the rider listed at (150, 52) stands at (-150, -52), the same
        // way its trail points are negated below.
        M3Ops::translationMatrix(move, -r.x, 0, -r.z);
        M3Ops::multiplyMatrix(place, turn, move);
        cycle->transform(place, Slot::Coord, Slot::Coord2);
        cycle->resetTransformedPoints();  // the next transform starts from the placed copy
        cycles.push_back(cycle);
        auto trail = std::make_shared<WallSegment>();
        // The first path point starts the wall and each further point fixes a corner. The floating
        // segment then runs on to the rider's own position, so the trail ends at the cycle.
        trail->initialize(r.colour, 0.5f, -r.path.front()[0], -r.path.front()[1], behaviour);
        for (size_t k = 1; k < r.path.size(); ++k) trail->addFixedSegment(-r.path[k][0], -r.path[k][1]);
        trail->setFloatingSegment(-r.x, -r.z);
        trails.push_back(trail);
    }
    LightList lights;
    for (auto [x, z] : {std::array<float, 2>{-140, -45}, std::array<float, 2>{-220, -50}}) {
        auto l = std::make_shared<LightSource>();
        l->initialize(x, 30, z, 255, 255, 255);
        l->Kdist = 120;
        l->Rmin = 10;
        lights.push_back(l);
    }
    const float eye[3] = {-131, 6, -57};
    const float target[3] = {-170, 0, -50};
    // Distance from eye to target: the offsets (39, 6, -7) give about 40.1.
    const float eyeDistance = std::hypot(eye[0] - target[0], eye[1] - target[1], eye[2] - target[2]);
    Matrix4 view, scale, centre, both, frame;
    M3Ops::lookAtMatrix(view, 1, eye[0], eye[1], eye[2], target[0], target[1], target[2], 0, 1, 0);
    // Sets w / 40 pixels per unit with y negated so up stays up on screen. For the 1248-pixel
    // picture that is 31.2 pixels per unit.
    M3Ops::scaleMatrix(scale, w / 40.0f, -w / 40.0f, 1);
    // Screen offset of the view centre: half the width across and 550 / 2.6 ≈ 212 pixels down.
    M3Ops::translationMatrix(centre, w / 2.0f, h / 2.6f, 0);
    M3Ops::multiplyMatrix(both, scale, centre);
    M3Ops::multiplyMatrix(frame, view, both);
    // The cycles were placed once above; the scenery and the trails stand where they were built.
    const Matrix4 world = Matrix4::identity();
    ScenePass pass(pic);
    pass.setView(frame, eye[0], eye[1], eye[2], eyeDistance);
    pass.setLights(lights);
    SceneContent content;
    content.backdrop = {{surroundings, world}, {floor, world}};
    // The cycles get no matrix because their placed copies were made above; the trails take the
    // identity like the scenery.
    for (const auto& c : cycles) content.items.push_back({c, std::nullopt});
    for (const auto& t : trails) content.items.push_back({t, world});
    pass.render(content);
    return pic.image();
}

// A 1280 x 1560 sheet. The painter begins in the constructor and must be ended in main before the
// image is saved.
struct Sheet {
    QImage img{1280, 1560, QImage::Format_RGB32};
    QPainter p;
    Sheet() {
        img.fill(QColor(12, 12, 16));
        p.begin(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    void caption(int x, int y, const QString& text) {
        p.setPen(QColor(150, 200, 210));
        p.setFont(QFont("DejaVu Sans", 9));
        p.drawText(x, y, text);
    }
    void put(int x, int y, const QImage& i, int w = 0, int h = 0) {
        // A zero width or height keeps the picture's own size in that direction; otherwise the
        // picture is scaled to fit.
        p.drawImage(QRect(x, y, w ? w : i.width(), h ? h : i.height()), i);
    }
    void heading(int y, const QString& text) {
        p.setPen(QColor(255, 200, 80));
        p.setFont(QFont("DejaVu Sans", 12, QFont::Bold));
        p.drawText(16, y, text);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <program folder> <output.png>\n", argv[0]);
        return 2;
    }
    // Defaults to the offscreen platform so the sheet renders without a display; a value already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    g_folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // The program folder and the game's font are registered before any mesh is loaded or picture
    // drawn.
    platform::setProgramFolder(g_folder.toStdString());
    platform::registerFont(QDir(g_folder).filePath("ENDLESS.TTF").toStdString());

    Sheet s;
    s.heading(24, "Cycles (garage view, rider colours)");
    const std::vector<std::pair<std::string, uint32_t>> cycles = {
        {"pathfinder", 0x00FFE600}, {"striker", 0x00008CFF}, {"inferno", 0x00C828FF}, {"bulwark", 0x0028FF78}};
    for (size_t i = 0; i < cycles.size(); ++i) {
        // Columns step 312 pixels (x = 16, 328, 640, 952), leaving 12 pixels between the 300-pixel
        // previews.
        const int x = 16 + static_cast<int>(i) * 312;
        s.put(x, 34, renderMesh("mesh/" + cycles[i].first + ".xqm", 300, 210, cycles[i].second, 0.6f, 0.35f, 3.4f));
        s.caption(x + 4, 260, QString::fromStdString(cycles[i].first + ".xqm"));
    }
    s.heading(292, "Score-board logo, splash logo, loading screen");
    s.put(16, 302, renderMesh("mesh/kelvo.xqm", 420, 170, 0x00FFFFFF, 1.25f, 0.25f, 1.4f));
    s.put(452, 312, readBmp("textures/LOGO/logo.bmp"), 384, 144);
    s.put(852, 302, readBmp("textures/loading.dib"), 224, 168);
    s.heading(500, "Shop models");
    // The same eight names as categories(), in the same order, so each shop model file is found by
    // name.
    const char* cats[] = {"Engine", "Handling", "Gearbox", "Torque", "NitroKit", "Injector", "Regulator", "Tank"};
    for (int i = 0; i < 8; ++i) {
        s.put(16 + i * 156, 508, renderMesh(std::string("mesh/") + cats[i] + ".xqm", 150, 110, 0x00FFC000, 0.7f, 0.4f, 2.6f));
        s.caption(20 + i * 156, 630, cats[i]);
    }
    s.heading(660, "Menu items, power-ups, explosions, HUD");
    const char* menu[] = {"play_ 12.dib", "options_ 5.dib", "garage_ 20.dib", "shop_ 3.dib", "grid_ 14.dib",
                          "DeathMatch.dib", "CaptureTheFlag.dib", "exitQ.dib"};
    for (int i = 0; i < 8; ++i) s.put(16 + i * 156, 670, readBmp(QString("textures/menu/") + menu[i]));
    // One icon per power-up at 74-pixel steps, with the file named from the power-up's anchor().
    for (std::size_t k = 0; k < match::kPowerUps.size(); ++k)
        s.put(16 + static_cast<int>(k) * 74, 748, readBmp(QString("textures/PU%1_ 2.dib").arg(match::kPowerUps[k].anchor())));
    const int frames[] = {3, 6, 9, 12, 16, 20, 26};
    // The picture number cycles through i % 6 + 1, so the seventh entry reuses picture 1, at frame
    // 26.
    for (int i = 0; i < 7; ++i) s.put(16 + i * 100, 830, readBmp(QString("textures/expr%1_ %2.dib").arg(i % 6 + 1).arg(frames[i])));
    s.put(760, 830, readBmp("HUD/top.dib"), 200, 50);
    s.put(760, 890, readBmp("textures/nitrobar2.bmp"), 200, 19);
    s.put(980, 830, readBmp("HUD/side.dib"), 40, 120);
    s.put(1040, 830, readBmp("HUD/bc.dib"), 200, 50);
    s.heading(984, "In the arena: four riders and their trails on the default grid, chase camera");
    s.put(16, 994, renderArena(1248, 550));
    s.p.end();
    // Exits with 0 when the PNG is saved, 1 when saving fails, and 2 (above) for a wrong argument
    // count.
    return s.img.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
