// Only what changed is drawn again: a plain move over a viewport draws nothing, a drag
// draws its own viewport, a pointer-following overlay draws all that are shown, and a
// viewport the layout hides is not drawn; what is drawn is what a full redraw draws.
#include "modeler/ui/EditorScene.h"
#include "tests/modeler/ui/PlovaneFixture.h"

using namespace kelvo::testing;
namespace modeler = kelvo::modeler;

namespace {

constexpr uint32_t kMarker = 0x123456;

}  // namespace

class RedrawTest : public PlovaneTest {
protected:
    // Puts a marker in a corner of every picture; a redraw paints it over.
    void mark() {
        for (int i = 0; i < 4; ++i) window->picOrtho(i).image().setPixel(0, 0, kMarker);
    }
    std::vector<bool> redrawn() {
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i) out.push_back((window->picOrtho(i).image().pixel(0, 0) & 0xFFFFFF) != kMarker);
        return out;
    }
    std::vector<QImage> pictures() {
        std::vector<QImage> out;
        for (int i = 0; i < 4; ++i) out.push_back(window->picOrtho(i).image().copy());
        return out;
    }
};

TEST_F(RedrawTest, MovesDrawOnlyWhatTheyChange) {
    openSolids({cube(0, 0, 0, 1)});
    createDefaultWorkplane();
    menu({"mnuOptions", "mnuOptionsSetViewports", "mnuOptionsSetViewportsFourWindows"});
    menu({"mnuView", "mnuViewMovement", "mnuViewMovementRotate"});
    sendMove(1, {100, 100}, Qt::NoButton);
    mark();
    sendMove(1, {120, 110}, Qt::NoButton);
    EXPECT_EQ(redrawn(), (std::vector<bool>{false, false, false, false})) << "a plain move";

    mark();
    sendMove(1, {150, 110}, Qt::LeftButton);
    EXPECT_EQ(redrawn(), (std::vector<bool>{false, true, false, false})) << "a rotating drag";
    const auto afterDrag = pictures();
    window->drawAllViewports();
    EXPECT_EQ(pictures()[1], afterDrag[1]) << "the dragged viewport as a full redraw draws it";

    // A drag that moves nothing (the pointer where it was) draws nothing.
    mark();
    sendMove(1, {150, 110}, Qt::LeftButton);
    EXPECT_EQ(redrawn(), (std::vector<bool>{false, false, false, false})) << "a drag that turns nothing";

    // The profile tool's readout follows the pointer in every viewport.
    clickNode("w1");
    menu({"mnuCreate", "mnuCreateProfile"});
    mark();
    sendMove(2, {200, 150}, Qt::NoButton);
    EXPECT_EQ(redrawn(), (std::vector<bool>{true, true, true, true})) << "the profile tool";
}

TEST_F(RedrawTest, AViewportTheLayoutHidesIsNotDrawn) {
    openSolids({cube(0, 0, 0, 1)});
    ASSERT_EQ(window->getViewportMode(), 1);
    mark();
    window->drawAllViewports();
    EXPECT_EQ(redrawn(), (std::vector<bool>{false, false, false, true}));
    // Shown again, each is drawn at once.
    menu({"mnuOptions", "mnuOptionsSetViewports", "mnuOptionsSetViewportsFourWindows"});
    for (int i = 0; i < 4; ++i) EXPECT_GT(window->picOrtho(i).width(), 1) << i;
    mark();
    window->layoutViewports();
    EXPECT_EQ(redrawn(), (std::vector<bool>{true, true, true, true}));
}

// The pictures after every move are the pictures of a window that draws all four after every
// move (as the editor always did): a twin window is made to by a command before each move.
TEST_F(RedrawTest, EveryMoveShowsWhatAFullRedrawAfterEachMoveShows) {
    // Lit surfaces: the lights' fit shows in every colour.
    const modeler::SolidList model = {cube(0, 0, 0, 1), cube(1.2f, 0.3f, -0.4f, 0.7f)};
    for (const auto& s : model) modeler::setSurface(*s, modeler::Surface::fromColors(0x404040, 0xC0C0C0, 0.5f, 20));
    ASSERT_TRUE(modeler::saveMeshFile(model, pathOf("twin.xqm")));
    frmWexa4 twin;
    twin.resize(1000, 700);
    twin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&twin));
    for (frmWexa4* w : {window.get(), &twin}) {
        dialogs.fileAnswers.push_back(pathOf("twin.xqm"));
        w->findChild<QAction*>("mnuFileOpen")->trigger();
        w->findChild<QAction*>("mnuOptionsSetViewportsFourWindows")->trigger();
    }
    struct Move {
        int viewport, button, x, y;
    };
    // Drags of a half turn and more: which faces a view culls changes the lights' fit.
    const Move moves[] = {
        {3, 0, 100, 100}, {3, 0, 120, 100},  {3, 1, 700, 110},  {3, 0, 710, 110}, {3, 0, 720, 110},
        {1, 0, 50, 50},   {1, 1, 650, 300},  {1, 1, 1250, 500}, {1, 0, 1260, 500}, {3, 1, 100, 600},
        {3, 1, 900, 190}, {0, 0, 10, 10},    {0, 0, 20, 10},    {2, 1, 700, 400},  {3, 0, 30, 40},
        {3, 1, -500, 40}, {3, 0, -510, 40},  {2, 1, -300, -200}, {1, 0, 5, 5},     {3, 0, 6, 6},
    };
    QAction* noOp = twin.findChild<QAction*>("mnuCreateWorkPlaneGraphicCreation");
    int step = 0;
    for (const Move& m : moves) {
        window->picOrtho_MouseMove(m.viewport, m.button, 0, m.x, m.y);
        noOp->trigger();
        twin.picOrtho_MouseMove(m.viewport, m.button, 0, m.x, m.y);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(window->picOrtho(i).image(), twin.picOrtho(i).image()) << "move " << step << " viewport " << i;
        ++step;
    }
}

// Each viewport fits the lights to the faces its own view leaves: its picture depends on that
// view and the model only, not on the other views nor on what was drawn before.
TEST_F(RedrawTest, EachViewportIsLitByWhatItsOwnViewShows) {
    const modeler::SolidList model = {cube(0, 0, 0, 1), cube(1.2f, 0.3f, -0.4f, 0.7f)};
    for (const auto& s : model) modeler::setSurface(*s, modeler::Surface::fromColors(0x404040, 0xC0C0C0, 0.5f, 20));
    menu({"mnuOptions", "mnuOptionsSetViewports", "mnuOptionsSetViewportsFourWindows"});
    openSolids(model);
    const auto afterLoad = pictures();
    window->drawAllViewports();
    EXPECT_EQ(pictures(), afterLoad) << "the first pictures after a load are the ones drawn again";

    // Turned half round, the fourth view culls other faces: only its own picture changes.
    const modeler::ViewRecord isometric = window->view(4);
    window->view(4).eyeTheta += 3.14159265f;
    window->drawAllViewports();
    const auto turned = pictures();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(turned[i], afterLoad[i]) << "viewport " << i;
    EXPECT_NE(turned[3], afterLoad[3]);

    // Turned back, every picture is the one after the load, whatever was drawn between.
    window->view(4) = isometric;
    window->drawAllViewports();
    EXPECT_EQ(pictures(), afterLoad);
}

// The fit gathers each solid's unculled corners once; it must give what every solid measuring
// itself face by face gives, from eyes that cull different faces.
TEST_F(RedrawTest, TheLightsFitEqualsEveryFaceMeasuringItself) {
    const modeler::SolidList solids = {cube(0, 0, 0, 1), cube(1.5f, 0.5f, -0.5f, 0.8f), cube(-3, 2, 1, 0.3f)};
    modeler::LightList lights;
    for (const auto& at : {std::array<float, 3>{10, 10, 10}, {-4, 0.2f, 3}, {0, 0, 0}, {1.5f, 0.5f, -0.5f}}) {
        auto l = std::make_shared<kelvo::LightSource>();
        l->X = at[0], l->Y = at[1], l->z = at[2];
        lights.push_back(l);
    }
    const std::array<float, 3> eyes[] = {{0, 10, 0}, {10, 0, 0}, {-3, -2, 7}, {0.2f, 0.1f, 0}};
    for (const auto& eye : eyes) {
        for (const auto& s : solids) {
            s->Culled(false);
            s->cull(eye[0], eye[1], eye[2]);
        }
        modeler::fitLightsToSolids(lights, solids);
        for (const auto& l : lights) {
            kelvo::LightRange plain;
            for (const auto& s : solids) {
                float rmin, rmax;
                s->getRMinRMax(rmin, rmax, l->X, l->Y, l->z);
                plain.take(rmin, rmax);
            }
            kelvo::LightSource expected;
            plain.fit(expected);
            EXPECT_EQ(l->Rmin, expected.Rmin) << eye[0] << " " << eye[1] << " " << eye[2];
            EXPECT_EQ(l->Kdist, expected.Kdist) << eye[0] << " " << eye[1] << " " << eye[2];
        }
    }
}
