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
#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "engine3d/Values.h"
#include "platform/Fonts.h"
#include "platform/Paths.h"
#include "platform/Picture.h"

using namespace kelvo;
using namespace kelvo::engine;

namespace {

QString g_folder;

QImage readBmp(const QString& rel) {
    QImageReader r(QDir(g_folder).filePath(rel), "BMP");
    return r.read();
}

// A mesh seen as the garage shows its cycles: from 6 units away, lit by two lights.
QImage renderMesh(const std::string& rel, int w, int h, uint32_t riderColour, float azimuth, float elevation,
                  float widthUnits) {
    OrbrinMeshIOClient reader;
    auto solids = reader.OpenFile(rel);
    auto mesh = std::make_shared<Mesh>();
    FaceColorSel paint;
    auto datum = std::make_shared<std::vector<ObjectRef>>();
    for (int shift : {0, 8, 16})
        datum->push_back(std::make_shared<CSingle>(static_cast<float>((riderColour >> shift) & 0xFF) / 256.0f));
    paint.initialize(datum);
    auto behaviour = std::make_shared<SolidBehavior>();
    for (auto& s : solids) {
        s->execute(paint, nullptr);
        s->setHideSurfaces(true);
        s->setIsConvex(false);
        s->setSolidBehavior(behaviour);
        mesh->addSolid(s);
    }
    platform::Picture pic(w, h);
    pic.setBackColor(0);
    pic.cls();
    pic.setFillStyle(0);  // solid, as the garage draws the owned cycle

    const float r = 6.0f;
    float ex, ey, ez;
    M3Ops::sphericalToCartesian(r, azimuth, elevation, ex, ey, ez);
    Matrix4 view, scale, move, st, full;
    M3Ops::lookAtMatrixSpherical(view, 1, r, elevation, azimuth, 0, 0, 0, 0, 1, 0);
    M3Ops::scaleMatrix(scale, w / widthUnits, -w / widthUnits, 1);
    M3Ops::translationMatrix(move, w / 2.0f, h / 1.8f, 0);
    M3Ops::multiplyMatrix(st, scale, move);
    M3Ops::multiplyMatrix(full, view, st);

    LightList lights;
    for (auto [x, y, z] : {std::array<float, 3>{8, 10, 6}, std::array<float, 3>{-8, 6, -4}}) {
        auto l = std::make_shared<LightSource>();
        l->initialize(x, y, z, 255, 255, 255);
        float rmin = 1e30f, rmax = -1e30f;
        mesh->getRMinRMax(rmin, rmax, x, y, z);
        l->Rmin = rmin;
        l->Kdist = rmax - 2 * rmin;
        lights.push_back(l);
    }
    mesh->cull(ex, ey, ez, false);
    mesh->ApplyFull(full, true, false, false, false, false, true);
    mesh->clipEye(r);
    int32_t fr = -1, fg = -1, fb = -1;
    mesh->draw(pic, lights, 200, ex, ey, ez, false, true, false, fr, fg, fb);
    return pic.image();
}

struct Sheet {
    QImage img{1280, 960, QImage::Format_RGB32};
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    g_folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    platform::setProgramFolder(g_folder.toStdString());
    platform::registerFont(QDir(g_folder).filePath("ENDLESS.TTF").toStdString());

    Sheet s;
    s.heading(24, "Cycles (garage view, rider colours)");
    const std::vector<std::pair<std::string, uint32_t>> cycles = {
        {"pathfinder", 0x00FFE600}, {"striker", 0x00008CFF}, {"inferno", 0x00C828FF}, {"bulwark", 0x0028FF78}};
    for (size_t i = 0; i < cycles.size(); ++i) {
        const int x = 16 + static_cast<int>(i) * 312;
        s.put(x, 34, renderMesh("mesh/" + cycles[i].first + ".xqm", 300, 210, cycles[i].second, 0.6f, 0.35f, 3.4f));
        s.caption(x + 4, 260, QString::fromStdString(cycles[i].first + ".xqm"));
    }
    s.heading(292, "Score-board logo, splash logo, loading screen");
    s.put(16, 302, renderMesh("mesh/kelvo.xqm", 420, 170, 0x00FFFFFF, 1.25f, 0.25f, 4.4f));
    s.put(452, 312, readBmp("textures/LOGO/logo.bmp"), 384, 144);
    s.put(852, 302, readBmp("textures/loading.dib"), 224, 168);
    s.heading(500, "Shop models");
    const char* cats[] = {"Engine", "Handling", "Gearbox", "Torque", "NitroKit", "Injector", "Regulator", "Tank"};
    for (int i = 0; i < 8; ++i) {
        s.put(16 + i * 156, 508, renderMesh(std::string("mesh/") + cats[i] + ".xqm", 150, 110, 0x00FFC000, 0.7f, 0.4f, 2.6f));
        s.caption(20 + i * 156, 630, cats[i]);
    }
    s.heading(660, "Menu items, power-ups, explosions, HUD");
    const char* menu[] = {"play_ 12.dib", "options_ 5.dib", "garage_ 20.dib", "shop_ 3.dib", "grid_ 14.dib",
                          "DeathMatch.dib", "CaptureTheFlag.dib", "exitQ.dib"};
    for (int i = 0; i < 8; ++i) s.put(16 + i * 156, 670, readBmp(QString("textures/menu/") + menu[i]));
    for (int k = 12; k <= 21; ++k) s.put(16 + (k - 12) * 74, 748, readBmp(QString("textures/PU%1_ 2.dib").arg(k)));
    const int frames[] = {3, 6, 9, 12, 16, 20, 26};
    for (int i = 0; i < 7; ++i) s.put(16 + i * 100, 830, readBmp(QString("textures/expr%1_ %2.dib").arg(i % 6 + 1).arg(frames[i])));
    s.put(760, 830, readBmp("HUD/top.dib"), 200, 50);
    s.put(760, 890, readBmp("textures/nitrobar2.bmp"), 200, 19);
    s.put(980, 830, readBmp("HUD/side.dib"), 40, 120);
    s.put(1040, 830, readBmp("HUD/bc.dib"), 200, 50);
    s.p.end();
    return s.img.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
