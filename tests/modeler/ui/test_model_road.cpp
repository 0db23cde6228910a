// The whole road of a model, driven by the mouse and keys only: workplane,
// profile, extrusion, save, new, open, and the game's reader.
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

#include "engine3d/MeshIO.h"
#include "platform/forms/Controls.h"
#include "tests/modeler/ui/PlovaneFixture.h"

using namespace kelvo::testing;
namespace modeler = kelvo::modeler;

namespace {

int64_t expectedFileSize(const kelvo::modeler::SolidList& solids) {
    int64_t size = 4;
    for (const auto& s : solids) {
        const auto& solid = *s->getSolid();
        size += 4 + 12 * solid.pointCount() + 4;
        for (const auto& f : solid.Faces) size += 4 + 4 + 4 * static_cast<int64_t>(f->pointIndex.size()) + 8 * 4;
    }
    return size;
}

}  // namespace

TEST_F(PlovaneTest, ModelRoadFromWorkplaneToTheGame) {
    // 1. A parametric workplane with the default values, selected in the tree.
    createDefaultWorkplane();
    ASSERT_EQ(window->getWorkPlanes().size(), 1u);
    clickNode("w1");
    ASSERT_EQ(window->getSelectedWorkplanes().size(), 1u);
    EXPECT_EQ(modeler::ModelTree::nodeColor(node("w1")), 65535);

    // 2. Create > Profile; four clicks, a middle click, confirm "Clockwise".
    menu({"mnuCreate", "mnuCreateProfile"});
    ASSERT_NE(window->getCurrentProfile(), nullptr);
    const QPoint corners[4] = {{300, 240}, {500, 240}, {500, 440}, {300, 440}};
    for (QPoint c : corners) {
        move(3, c);
        press(3, c);
    }
    EXPECT_EQ(window->getCurrentProfile()->getPointCount(), 4);
    std::string guessed;
    whenModal("frmOrientation", [&](QWidget* d) {
        guessed = child<QLabel>(d, "lblGuessOrientation")->text().toStdString();
        QTest::keyClick(child<QRadioButton>(d, "optCW"), Qt::Key_Space);
        command(d, "mnuConfirm");
    });
    press(3, {400, 340}, Qt::MiddleButton);
    EXPECT_EQ(guessed, "Counter-Clockwise");
    ASSERT_EQ(window->getProfiles().size(), 1u);
    const auto profile = window->getProfiles().front();
    EXPECT_EQ(profile->getPointCount(), 5);
    EXPECT_EQ(profile->getCPoint(5), profile->getCPoint(1));
    EXPECT_EQ(window->getCurrentProfile(), nullptr);
    EXPECT_NE(node("r1"), nullptr);

    // 3. Select the profile, press E: length 4, one subdivision.
    clickNode("r1");
    ASSERT_EQ(window->getSelectedProfiles().size(), 1u);
    whenModal("frmExtrude", [](QWidget* d) {
        retype(child<QWidget>(d, "txtExtrusionLength"), "4");
        retype(child<QWidget>(d, "txtIncrements"), "1");
        command(d, "mnuExtrude");
    });
    key(window->tree(), Qt::Key_E);
    ASSERT_EQ(window->getSolids().size(), 1u);
    const auto solid = window->getSolids().front()->getSolid();
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->pointCount(), 10);
    EXPECT_EQ(solid->GetFaceNum(), 10);  // four bands of two triangles, two caps
    EXPECT_NE(node("s1"), nullptr);
    for (int f = 1; f <= solid->GetFaceNum(); ++f) EXPECT_NE(node(QStringLiteral("f%1-s1").arg(f).toUtf8().constData()), nullptr);
    // The solid is 4 long along the profile's normal (the view's z).
    float zmin = 1e9f, zmax = -1e9f;
    for (int k = 1; k <= solid->pointCount(); ++k) {
        zmin = std::min(zmin, solid->pointAt(k).Coord[2]);
        zmax = std::max(zmax, solid->pointAt(k).Coord[2]);
    }
    EXPECT_NEAR(zmax - zmin, 4.0f, 1e-4f);

    // 4. Save: the file's size is what the counts give.
    const std::string path = pathOf("cycle.xqm");
    dialogs.fileAnswers.push_back(pathOf("cycle"));
    menu({"mnuFile", "mnuFileSave"});
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), expectedFileSize(window->getSolids()));

    // 5. New, then Open: points, indices and coefficients are identical.
    menu({"mnuFile", "mnuFileNew"});
    EXPECT_TRUE(window->getSolids().empty());
    EXPECT_TRUE(keys().empty());
    dialogs.fileAnswers.push_back(path);
    menu({"mnuFile", "mnuFileOpen"});
    ASSERT_EQ(window->getSolids().size(), 1u);
    const auto back = window->getSolids().front()->getSolid();
    ASSERT_EQ(back->pointCount(), solid->pointCount());
    for (int k = 1; k <= solid->pointCount(); ++k)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(back->pointAt(k).Coord[i], solid->pointAt(k).Coord[i]);
    ASSERT_EQ(back->Faces.size(), solid->Faces.size());
    for (std::size_t f = 0; f < solid->Faces.size(); ++f) {
        const auto& a = *solid->Faces[f];
        const auto& b = *back->Faces[f];
        EXPECT_EQ(a.pointIndex, b.pointIndex);
        EXPECT_EQ(a.AmbientKr, b.AmbientKr);
        EXPECT_EQ(a.DiffuseKg, b.DiffuseKg);
        EXPECT_EQ(a.SpecularK, b.SpecularK);
        EXPECT_EQ(a.SpecularN, b.SpecularN);
    }
    EXPECT_NE(node("s1"), nullptr);

    // 6. The game's reader loads the file.
    const auto loaded = kelvo::engine::OrbrinMeshIOClient().OpenFile(path);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.front()->pointCount(), solid->pointCount());
    EXPECT_EQ(loaded.front()->Faces().size(), solid->Faces.size());
    EXPECT_EQ(messages().size(), 1u) << "only New asked";
}
