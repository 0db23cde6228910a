// The mouse tools, a dialog and the document without the window: each tool is
// driven against a recording host, and the document's operations are checked alone.
#include <QAction>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "modeler/core/SweepBuilder.h"
#include "modeler/ui/MouseTools.h"
#include "modeler/ui/frmMouseSensivity.h"
#include "tests/support/Fakes.h"
#include "tests/modeler/ui/FakePlovaneHost.h"

using namespace kelvo::testing;
namespace modeler = kelvo::modeler;
namespace platform = kelvo::platform;

namespace {

// Builds a solid from a size-by-size square centred on (x, y) at depth z, swept by size with the
// Split orientation; cube(0, 0, 0, 1) starts from corners at ±0.5.
std::shared_ptr<modeler::Transformed3d> cube(float x, float y, float z, float size) {
    modeler::ExtrusionValues v;
    v.orientation = modeler::ExtrudeOrientation::Split;
    v.length = size;
    const float h = size / 2;
    return modeler::buildSweptSolid({{x - h, y - h, z}, {x + h, y - h, z}, {x + h, y + h, z}, {x - h, y + h, z}}, v);
}

// Drives the mouse tools, the document and a dialog against a FakePlovaneHost, which counts
// redraws, deselections, highlights and closes instead of painting, so each test checks those
// counts and the document directly.
class ToolHostTest : public ::testing::Test {
protected:
    // The constructor body runs after fakes and host have been constructed, since members are
    // built before it.
    ToolHostTest() { platform::ensureApplication(); }
    // An event in viewport `index` at (x, y), as the window hands it to a tool.
    modeler::ToolEvent event(int index, int x, int y) {
        // Each event gets its own copy of the host's view record in viewSpecs, so a tool that
        // moves the view changes that copy and leaves host.views as it was. The sensitivity is
        // fixed at 0.0025 so drag deltas can be worked out by hand.
        modeler::ToolEvent e{host.picOrtho(index), host};
        e.mouseX = x;
        e.mouseY = y;
        e.MouseSensivity = 0.0025f;
        e.viewSpecs = std::make_shared<modeler::viewInfo>(host.views[static_cast<std::size_t>(index)]);
        return e;
    }
    // Opens the solids into the document, as File > Open does.
    void open(modeler::SolidList solids) { host.doc.replaceSolids(std::move(solids)); }
    // Each call adds another workplane to the document and returns it; tests that remove by
    // position count these in the order they were added.
    std::shared_ptr<modeler::WorkPlane> workplane() {
        auto wp = std::make_shared<modeler::WorkPlane>();
        wp->initialize(4, 0, 0, 0, 0x00FF00);
        host.doc.addWorkplane(wp);
        return wp;
    }

    // Declared before host, so it is built before the host and destroyed after it.
    platform::FakeServices fakes;
    FakePlovaneHost host;
};

}  // namespace

// The last pointer position is (100, 100) and the event is at (140, 120), a drag of (+40, +20).
// With sensitivity 0.0025, rotation gives eyeTheta 40 × 0.0025 = 0.1 and eyePhi 20 × 0.0025 =
// 0.05.
TEST_F(ToolHostTest, NavigationToolsChangeOnlyTheEventsCopyOfTheView) {
    struct Case {
        std::shared_ptr<modeler::ClickHandleNothing> tool;
        // A pointer to member lets one loop check a different field of the record for each tool.
        float modeler::ViewRecord::*field;
        float delta;  // for a drag of (+40, +20) pixels
    };
    const Case cases[] = {
        {std::make_shared<modeler::ClickHandleRotate>(), &modeler::ViewRecord::eyeTheta, 0.1f},
        {std::make_shared<modeler::ClickHandleRotate>(), &modeler::ViewRecord::eyePhi, 0.05f},
        {std::make_shared<modeler::ClickHandleScroll>(), &modeler::ViewRecord::panX, 50.0f},
        {std::make_shared<modeler::ClickHandleZoom>(), &modeler::ViewRecord::zoom, 2.5f / 0.15f},
    };
    for (const Case& c : cases) {
        // Reset before every case so each tool sees the same drag from (100, 100).
        host.views[3].lastMouseX = 100;
        host.views[3].lastMouseY = 100;
        const modeler::ViewRecord before = host.views[3];
        auto e = event(3, 140, 120);
        const auto result = c.tool->handleMouseMoveLeftClick(e);
        ASSERT_TRUE(result);
        EXPECT_NEAR(result->getViewRecord().*c.field - before.*c.field, c.delta, 1e-3);
        // Only the record in the result moves; the window applies it. No tool asks the host for a
        // redraw, as the count after the loop shows.
        EXPECT_EQ(host.views[3].*c.field, before.*c.field) << "the host's record is the window's to change";
    }
    EXPECT_EQ(host.redraws, 0);
}

// The first two cubes are nested at the origin and the third sits off to one side. The third
// starts selected, so a click must first deselect it and then pick what lies under the pointer.
TEST_F(ToolHostTest, SolidSelectorDeselectsThenPicksAndHighlightsWhatIsUnderThePointer) {
    open({cube(0, 0, 0, 1), cube(0, 0, 0, 0.5f), cube(0.9f, 0.9f, 0.9f, 0.3f)});
    host.doc.getSolids()[2]->setSelected(true);
    host.doc.setSelectedSolids({host.doc.getSolids()[2]});
    modeler::ClickHandleSolidSelector tool;

    // The fake message box hands out queued answers in order, one for each question asked.
    fakes.messageBox->answers = {platform::vbYes};  // keep both nested cubes
    auto e = event(3, 200, 200);
    tool.handleLeftClick(e);
    EXPECT_EQ(host.deselections, 1);
    ASSERT_EQ(host.doc.getSelectedSolids().size(), 2u);
    EXPECT_EQ(host.doc.getSelectedSolids()[0], host.doc.getSolids()[0]);
    EXPECT_EQ(host.doc.getSelectedSolids()[1], host.doc.getSolids()[1]);
    EXPECT_FALSE(host.doc.getSolids()[2]->isSelected());
    EXPECT_EQ(host.highlights, (std::vector<std::pair<std::string, int32_t>>{{"s1", 255}, {"s2", 255}}));
    ASSERT_EQ(fakes.messageBox->calls.size(), 1u);

    // No to the question: the new pick is undone, nothing stays selected.
    fakes.messageBox->answers = {platform::vbNo};
    // The same click again hits both nested cubes, but No to the question undoes the whole pick.
    auto again = event(3, 200, 200);
    tool.handleLeftClick(again);
    EXPECT_TRUE(host.doc.getSelectedSolids().empty());
    EXPECT_FALSE(host.doc.getSolids()[0]->isSelected());

    // A click beside every solid selects nothing and asks nothing.
    auto beside = event(3, 5, 5);
    // No solid lies under (5, 5), so no question is asked and the count of calls stays at the two
    // from the clicks before.
    tool.handleLeftClick(beside);
    EXPECT_TRUE(host.doc.getSelectedSolids().empty());
    EXPECT_EQ(fakes.messageBox->calls.size(), 2u);
}

// A profile starts only when exactly one workplane is selected. Each left click must land exactly
// on pointOnPlane for a 400 × 400 viewport, and a middle click closes the profile through the
// host.
TEST_F(ToolHostTest, ProfileToolPlacesPointsOnTheWorkplaneAndClosesThroughTheHost) {
    const auto wp = workplane();
    host.doc.setSelectedWorkplanes({wp});
    ASSERT_TRUE(host.doc.startProfile());
    modeler::ClickHandleProfile tool;
    const QPoint clicks[] = {{150, 150}, {250, 160}, {240, 260}};
    for (QPoint c : clicks) {
        auto e = event(3, c.x(), c.y());
        tool.handleLeftClick(e);
    }
    const auto profile = host.doc.getCurrentProfile();
    ASSERT_TRUE(profile);
    ASSERT_EQ(profile->getPointCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto expected = modeler::ClickHandleProfile::pointOnPlane(host.views[3], 400, 400, clicks[i].x(),
                                                                       clicks[i].y(), *wp);
        ASSERT_TRUE(expected);
        const kelvo::PointRecord p = profile->getCPoint(i + 1)->getRecord();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(p.Coord[k], expected->Coord[k]) << i << " " << k;
    }
    auto middle = event(3, 200, 200);
    tool.handleMiddleClick(middle);
    EXPECT_EQ(host.closes, 1);
    EXPECT_FALSE(host.doc.getCurrentProfile());
    ASSERT_EQ(host.doc.getProfiles().size(), 1u);
    // Closing adds the first point again as a fourth point.
    EXPECT_EQ(profile->getPointCount(), 4) << "closed on its first point";
    EXPECT_TRUE(fakes.messageBox->calls.empty());
}

// Both with no workplane selected and with two selected, a click adds no point and shows one
// message, so two messages are seen in all.
TEST_F(ToolHostTest, ProfilePointsNeedExactlyOneSelectedWorkplane) {
    const auto a = workplane(), b = workplane();
    host.doc.setSelectedWorkplanes({a});
    ASSERT_TRUE(host.doc.startProfile());
    for (const modeler::WorkPlaneList& selected : {modeler::WorkPlaneList{}, modeler::WorkPlaneList{a, b}}) {
        host.doc.setSelectedWorkplanes(selected);
        modeler::ClickHandleProfile tool;
        auto e = event(3, 200, 200);
        tool.handleLeftClick(e);
        EXPECT_EQ(host.doc.getCurrentProfile()->getPointCount(), 0);
    }
    ASSERT_EQ(fakes.messageBox->calls.size(), 2u);
    EXPECT_EQ(fakes.messageBox->calls[0].title, "Cannot add profile point");
    // Starting a profile is refused the same way, and leaves the document as it was.
    host.doc.discardProfileInProgress();
    EXPECT_FALSE(host.doc.startProfile());
    EXPECT_TRUE(host.doc.getProfiles().empty());
}

// Removal positions start at 1: removeSolid(3) with two solids and removeWorkplane(0) both fail.
// Failed removals neither mark the document dirty nor fire onSelectionChanged. Each successful
// removal fires it once, so the count reaches 2.
TEST_F(ToolHostTest, DocumentRemovalsLeaveTheSelectionAndOnlySolidsMakeItDirty) {
    open({cube(0, 0, 0, 1), cube(2, 0, 0, 1)});
    EXPECT_FALSE(host.doc.isDirty());
    const auto first = host.doc.getSolids()[0];
    const auto face = first->getFaces().front();
    host.doc.setSelectedSolids({first});
    host.doc.setSelectedFaces({face});
    const auto wp = workplane();
    host.doc.setSelectedWorkplanes({wp});
    int changes = 0;
    host.doc.onSelectionChanged = [&] { ++changes; };

    EXPECT_FALSE(host.doc.removeSolid(3));
    EXPECT_FALSE(host.doc.removeWorkplane(0));
    EXPECT_FALSE(host.doc.isDirty());
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(host.doc.removeWorkplane(1));
    EXPECT_FALSE(host.doc.isDirty()) << "workplanes are not in the mesh file";
    EXPECT_TRUE(host.doc.getSelectedWorkplanes().empty());
    ASSERT_TRUE(host.doc.removeSolid(1));
    EXPECT_TRUE(host.doc.isDirty());
    EXPECT_TRUE(host.doc.getSelectedSolids().empty());
    EXPECT_TRUE(host.doc.getSelectedFaces().empty());
    EXPECT_EQ(changes, 2);

    // The profile being drawn is not removed by position; closing it unconfirmed drops it.
    const auto wp2 = workplane();
    host.doc.setSelectedWorkplanes({wp2});
    const auto drawn = host.doc.startProfile();
    ASSERT_TRUE(drawn);
    // The profile still being drawn is not in the profile list, so position 1 names nothing.
    EXPECT_FALSE(host.doc.removeProfile(1));
    drawn->addPointRecord({});
    drawn->addPointRecord({});
    // The callback returns an empty optional, so closeProfile returns false and the two-point
    // profile is dropped, not kept.
    EXPECT_FALSE(host.doc.closeProfile([] { return std::optional<modeler::OrientationCode>(); }));
    EXPECT_TRUE(host.doc.getProfiles().empty());
    EXPECT_FALSE(host.doc.getCurrentProfile());

    // After markSaved, clear empties solids and workplanes without leaving the document dirty.
    host.doc.markSaved();
    host.doc.clear();
    EXPECT_TRUE(host.doc.getSolids().empty() && host.doc.getWorkPlanes().empty());
    EXPECT_FALSE(host.doc.isDirty());
}

// A new dialog is made for each pass. With a host, a scroll value of 8 gives it 1/8. Without one,
// accepting shows the single error message.
TEST_F(ToolHostTest, SensitivityDialogSetsItOnItsHostOrSaysItHasNone) {
    for (bool withHost : {true, false}) {
        modeler::frmMouseSensivity dialog;
        if (withHost) dialog.setHost(&host);
        auto* bar = dialog.findChild<QScrollBar*>("HScroll1");
        ASSERT_NE(bar, nullptr);
        bar->setValue(8);
        dialog.findChild<QAction*>("mnuAccept")->trigger();
    }
    EXPECT_FLOAT_EQ(host.sensivity, 1.0f / 8);
    ASSERT_EQ(fakes.messageBox->calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox->calls[0].title, "Error Passing Mouse Sensivity Message");
}
