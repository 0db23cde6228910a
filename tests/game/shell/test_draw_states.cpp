// The menu's draw states: the animated page change and the plain drawing of a page.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/MenuDrawStates.h"
#include "tests/support/StubScreens.h"

namespace kelvo::shell::testing {
namespace {

// A scene object that counts its draws and sits at a fixed distance range from every light.
class CountingObject : public engine::Object3D {
public:
    // The counter is shared through the pointer, so every object built by pageOf adds to the same
    // total; rmin and rmax are returned unchanged by getRMinRMax whatever the viewpoint.
    explicit CountingObject(int* draws, float rmin = 2, float rmax = 10) : draws_(draws), rmin_(rmin), rmax_(rmax) {}
    void SetZMax() override {}
    float zmax() override { return 1; }
    bool draw(const engine::DrawContext& ctx) override {
        ++*draws_;
        // The light is copied rather than pointed to, so the test sees the values the draw
        // received even if the list's light changes later.
        if (!ctx.lightList().empty()) litWith = *ctx.lightList().front();
        return true;
    }
    LightSource litWith;  // the first light of the last draw, as the draw saw it
    void reset() override {}
    void cull(float, float, float, bool) override {}
    void getRMinRMax(float& Rmin, float& Rmax, float, float, float) override {
        Rmin = rmin_;
        Rmax = rmax_;
    }
    void clipEye(float) override {}
    void transform(const engine::Matrix4&, engine::Slot, engine::Slot) override {}
    void Culled(bool) override {}

private:
    int* draws_;
    float rmin_, rmax_;
};

// All objects go into the second list and the first stays empty. Every object increments the same
// draws counter. If initialize fails, EXPECT_TRUE records the failure and the page is still
// returned.
Menu3DRef pageOf(int objects, int* draws) {
    std::vector<ObjectRef> none, others;
    for (int i = 0; i < objects; ++i) others.push_back(std::make_shared<CountingObject>(draws));
    auto page = std::make_shared<Menu3D>();
    EXPECT_TRUE(page->initialize(&none, &others));
    return page;
}

class DrawStates : public ShellTest {
protected:
    // Runs frames until the state hands over; per step the counter and the sound played.
    struct Step {
        int counter;
        std::string sound;
    };
    // Stops when frameMove returns a state other than change, with 1000 frames as a cap. A step is
    // recorded only when the counter moved. Its sound is the newest one, but only if that
    // frameMove added one; otherwise it is empty.
    std::vector<Step> animate(std::shared_ptr<MenuDrawStateMnuChg> change, int* firstFrameDraws = nullptr,
                              int* draws = nullptr) {
        std::vector<Step> steps;
        DrawStateRef state = change;
        for (int frame = 0; frame < 1000 && state == change; ++frame) {
            // Drawing on the first frame happens only when draws is given, and firstFrameDraws
            // must then be non-null too. The counter is zeroed so only this draw's objects are
            // counted.
            if (frame == 0 && draws) {
                *draws = 0;
                change->draw(pic, menu, nullptr, {}, 0, 0, 6, 0, 0, 0, {});
                *firstFrameDraws = *draws;
            }
            const int before = change->counter();
            const size_t sounds = menu.sounds.size();
            state = change->frameMove();
            if (change->counter() != before)
                steps.push_back({change->counter(), menu.sounds.size() > sounds ? menu.sounds.back() : ""});
        }
        return steps;
    }

    RecordingMenu menu;
    platform::Picture pic{64, 48};
};

// Old page of 5 objects, new page of 3. The counter steps 4, 3, 2, 1 with a close sound each (4
// sounds), then 0, -1, 0, 1 silently, then 2, 3, 4 with an appear sound each (3 sounds). That
// makes 7 sounds in all.
TEST_F(DrawStates, ChangeFromFiveObjectsToThreeClosesFourSilentFourAppearsThree) {
    int draws = 0;
    auto change = std::make_shared<MenuDrawStateMnuChg>();
    change->initialize(pageOf(5, &draws), pageOf(3, &draws), &menu);
    int firstFrame = 0;
    const auto steps = animate(change, &firstFrame, &draws);

    // The first frame draws 4 objects of the 5-object old page, one fewer than it holds.
    EXPECT_EQ(firstFrame, 4);
    const std::string C = "menuCloseD", A = "menuAppearD";
    const std::vector<std::pair<int, std::string>> expected = {{4, C}, {3, C}, {2, C}, {1, C}, {0, ""}, {-1, ""},
                                                              {0, ""}, {1, ""}, {2, A},  {3, A}, {4, A}};
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].counter, expected[i].first) << "step " << i;
        EXPECT_EQ(steps[i].sound, expected[i].second) << "step " << i;
    }
    EXPECT_EQ(menu.sounds.size(), 7u);
}

// With a 2-object old page the counter starts at 2. Calls 1 to 8 leave it there, call 9 takes it
// to 1, and call 17 (eight later) takes it to 0.
TEST_F(DrawStates, StepsComeOnTheNinthCallThenEveryEighth) {
    int draws = 0;
    auto change = std::make_shared<MenuDrawStateMnuChg>();
    change->initialize(pageOf(2, &draws), pageOf(1, &draws), &menu);
    for (int call = 1; call <= 8; ++call) change->frameMove();
    EXPECT_EQ(change->counter(), 2);
    change->frameMove();
    EXPECT_EQ(change->counter(), 1);
    for (int call = 1; call <= 7; ++call) change->frameMove();
    EXPECT_EQ(change->counter(), 1);
    change->frameMove();
    EXPECT_EQ(change->counter(), 0);
}

TEST_F(DrawStates, FromNoPageOneSilentStepThenOneSoundPerObject) {
    int draws = 0;
    auto change = std::make_shared<MenuDrawStateMnuChg>();
    // With no old page the first step is silent. Each of the three following steps plays one
    // appear sound, one per object of the new page.
    change->initialize(nullptr, pageOf(3, &draws), &menu);
    EXPECT_TRUE(change->draw(pic, menu, nullptr, {}, 0, 0, 6, 0, 0, 0, {}));  // counter 0: nothing drawn
    EXPECT_EQ(draws, 0);
    const auto steps = animate(change);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].sound, "");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(steps[size_t(i)].sound, "menuAppearD");
}

// With neither page, draw reports false. The first frameMove hands over to a different state, and
// that state returns itself from its own frameMove.
TEST_F(DrawStates, WithoutANextPageDrawsNothingAndHandsOver) {
    auto change = std::make_shared<MenuDrawStateMnuChg>();
    change->initialize(nullptr, nullptr, &menu);
    EXPECT_FALSE(change->draw(pic, menu, nullptr, {}, 0, 0, 6, 0, 0, 0, {}));
    auto next = change->frameMove();
    EXPECT_NE(next, change);
    EXPECT_EQ(next->frameMove(), next);  // the plain state stays
}

// Both screens are still drawn after the first reports false, and so are both page objects.
// Without the failing screen the same draw returns true.
TEST_F(DrawStates, AFailingScreenFailsTheDrawButEveryScreenIsDrawn) {
    int draws = 0;
    auto page = pageOf(2, &draws);
    auto failing = std::make_shared<stubs::StubScreen>(), fine = std::make_shared<stubs::StubScreen>();
    failing->drawAnswer = false;
    MenuDrawStateNormal plain;
    EXPECT_FALSE(plain.draw(pic, menu, page, {}, 0, 0, 6, 0, 0, 0, {failing.get(), fine.get()}));
    EXPECT_EQ(failing->draws, 1);
    EXPECT_EQ(fine->draws, 1);
    EXPECT_EQ(draws, 2);
    EXPECT_TRUE(plain.draw(pic, menu, page, {}, 0, 0, 6, 0, 0, 0, {fine.get()}));
}

// The drawn copy takes its Rmin from the object's getRMinRMax (2) and its Kdist from the 6 passed
// to draw, while the shared light keeps 0 in both.
TEST_F(DrawStates, LightsAreFittedToThePage) {
    int draws = 0;
    auto page = pageOf(3, &draws);
    auto light = std::make_shared<LightSource>();
    light->initialize(0, 0, 0, 120, 120, 120);
    MenuDrawStateNormal plain;
    plain.draw(pic, menu, page, {light}, 0, 0, 6, 0, 0, 0, {});
    // The static_cast holds because pageOf fills pages only with CountingObject instances.
    const auto& drawn = static_cast<CountingObject&>(*page->getObject3DS().front()).litWith;
    EXPECT_FLOAT_EQ(drawn.Rmin, 2);
    EXPECT_FLOAT_EQ(drawn.Kdist, 6);
    // The picture fits its own copy: the menu's light is not written.
    EXPECT_FLOAT_EQ(light->Rmin, 0);
    EXPECT_FLOAT_EQ(light->Kdist, 0);
}

}  // namespace
}  // namespace kelvo::shell::testing
