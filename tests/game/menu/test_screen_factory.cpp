// The program's screen factory: every window name the pages open makes that screen, as a
// child of the menu window.
#include <gtest/gtest.h>

#include <QWidget>

#include "../shell/ShellFixture.h"
#include "game/menu/ScreenFactory.h"
#include "game/shell/MenuRelatedMod.h"
#include "game/shell/ScreenNames.h"

namespace kelvo::shell::testing {
namespace {

class ScreenFactory : public ShellTest {
protected:
    ~ScreenFactory() override { MenuRelatedMod::setScreenFactory(nullptr); }
};

TEST_F(ScreenFactory, EveryNamedScreenOpensInTheMenuWindow) {
    QWidget menu;
    installScreenFactory(&menu);
    for (std::string_view name : screen_name::kAll) {
        const std::shared_ptr<MenuScreen> screen = MenuRelatedMod::makeScreen(std::string(name));
        ASSERT_TRUE(screen) << name;
        EXPECT_EQ(screen->screenWindow()->objectName().toStdString(), name);
        EXPECT_EQ(screen->screenWindow()->parentWidget(), &menu) << name;
    }
    EXPECT_FALSE(MenuRelatedMod::makeScreen("frmNowhere"));
}

TEST_F(ScreenFactory, AClosedMenuWindowOpensNothing) {
    auto menu = std::make_unique<QWidget>();
    installScreenFactory(menu.get());
    menu.reset();
    EXPECT_FALSE(MenuRelatedMod::makeScreen(std::string(screen_name::Garage)));
}

}  // namespace
}  // namespace kelvo::shell::testing
