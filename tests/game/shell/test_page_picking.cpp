// Every item of every page can be picked with the mouse where the player sees it: the centre of
// its label, with the menu's own camera, at the menu's usual sizes.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine3d/Math3D.h"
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
        namespace M3 = engine::M3Ops;
        platform::Picture& pic = menu.getRenderPicturebox();
        engine::Matrix4 V, S, T, ST, M;
        M3::lookAtMatrixSpherical(V, 1, menu.cameraRadius, menu.cameraElevation, menu.cameraAzimuth, 0, 0, 0, 0, 1, 0);
        M3::scaleMatrix(S, pic.scaleWidth() / 3.4f, -pic.scaleWidth() / 3.4f, 1);
        M3::translationMatrix(T, pic.scaleWidth() / 2, pic.scaleHeight() / 2, 0);
        M3::multiplyMatrix(ST, S, T);
        M3::multiplyMatrix(M, V, ST);
        float p[4] = {point[0], point[1], point[2], 1}, out[4];
        M3::transformPoint(p, M, out);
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
