// Every item of every page can be picked with the mouse where the player sees it: the centre of
// its label, with the menu's own camera, at the menu's usual sizes.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine3d/Math3D.h"
#include "engine3d/ScenePass.h"
#include "game/shell/GamePages.h"
#include "game/shell/NavigationActions.h"
#include "media/Animation.h"

namespace kelvo::shell::testing {
namespace {

class PagePicking : public ShellTest {
protected:
    PagePicking() {
        menu.ensureDefaults();
        menu.createMenuLights();
    }

    // Where the page's drawing puts a point of the page on the render picture.
    QPointF onScreen(const float* point) {
        platform::Picture& pic = menu.getRenderPicturebox();
        engine::OrbitView view;
        view.distance = menu.cameraRadius;
        view.elevation = menu.cameraElevation;
        view.azimuth = menu.cameraAzimuth;
        view.pixelsPerUnit = pic.scaleWidth() / 3.4f;
        view.centreX = pic.scaleWidth() / 2;
        view.centreY = pic.scaleHeight() / 2;
        float p[4] = {point[0], point[1], point[2], 1}, out[4];
        engine::M3Ops::transformPoint(p, view.toScreen(), out);
        return {out[0], out[1]};
    }

    RecordingMenu menu;
};

TEST_F(PagePicking, EveryItemIsPickedAtTheCentreOfItsLabel) {
    struct Page {
        const char* name;
        Menu3DRef page;
    };
    const std::vector<Page> pages = {
        {"main", menu.createMainMenu()},
        {"options", ActionOptMenu().page()},
        {"help", ActionHelpMenu().page()},
        {"exit", ActionExitMenu().page()},
        {"game types", ActionPlayMenu().page()},
        {"pre-game", ActionPreGameDMMenu().page()},
    };
    for (QSize size : {QSize(640, 480), QSize(1024, 768)}) {
        menu.getRenderPicturebox().resize(size.width(), size.height());
        menu.revalidateVisualObjects();
        for (const Page& p : pages) {
            menu.setNewMenu3D(p.page);
            menu.resetDrawState();
            ASSERT_TRUE(menu.paintRenderPicture());
            const auto items = p.page->getSubMenus();
            for (size_t k = 0; k < items.size(); ++k) {
                const PointRecord at = items[k]->getSprite()->position().getPointRecord(1);
                const QPointF centre = onScreen(at.Coord);
                menu.mouseMoved(0, float(centre.x()), float(centre.y()));
                menu.dispatchMouseToSubMenus(0, 0);  // the hover test of a frame step
                for (size_t j = 0; j < items.size(); ++j) {
                    EXPECT_EQ(items[j]->visualTransformers().size(), j == k ? 1u : 0u)
                        << p.name << " page at " << size.width() << ": the mouse on item " << k << " at ("
                        << centre.x() << ", " << centre.y() << ") picks item " << j;
                }
                menu.paintRenderPicture();  // the highlight lasts one picture
            }
        }
    }
}

TEST_F(PagePicking, ItemsThatAPageChangeHasNotDrawnYetArePickedWhereTheyStand) {
    menu.getRenderPicturebox().resize(640, 480);
    menu.revalidateVisualObjects();
    const Menu3DRef page = ActionOptMenu().page();
    menu.addNewMenu3D(page);
    // From no page: the first step after nine frames, every eighth after; at the second step
    // only the page's first object is drawn.
    for (int f = 0; f < 17; ++f) menu.frameStep();
    const auto items = page->getSubMenus();
    ASSERT_GT(items.size(), 2u);
    for (size_t k = 1; k < items.size(); ++k) {
        ASSERT_TRUE(menu.paintRenderPicture());
        const QPointF centre = onScreen(items[k]->getSprite()->position().getPointRecord(1).Coord);
        menu.mouseMoved(0, float(centre.x()), float(centre.y()));
        menu.dispatchMouseToSubMenus(0, 0);
        EXPECT_EQ(items[k]->visualTransformers().size(), 1u) << "item " << k << " is not picked at its label";
        for (const auto& item : items) item->clearVisualTransformer();
    }
}

TEST_F(PagePicking, TheLabelsOfAPageStandApart) {
    // No two labels of a page share their centre's neighbourhood: a label is about a quarter
    // of the page's height wide, so centres closer than that run into each other.
    const std::vector<std::pair<const char*, Menu3DRef>> pages = {
        {"help", ActionHelpMenu().page()}, {"game types", ActionPlayMenu().page()}};
    menu.getRenderPicturebox().resize(1024, 768);
    for (const auto& [name, page] : pages) {
        const auto items = page->getSubMenus();
        for (size_t a = 0; a < items.size(); ++a)
            for (size_t b = a + 1; b < items.size(); ++b) {
                const QPointF pa = onScreen(items[a]->getSprite()->position().getPointRecord(1).Coord);
                const QPointF pb = onScreen(items[b]->getSprite()->position().getPointRecord(1).Coord);
                const QPointF d = pa - pb;
                EXPECT_TRUE(std::abs(d.x()) > 150 || std::abs(d.y()) > 90)
                    << name << ": labels " << a << " and " << b << " are " << d.x() << ", " << d.y() << " apart";
            }
    }
}

}  // namespace
}  // namespace kelvo::shell::testing
