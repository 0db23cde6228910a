#pragma once
// How the main menu window draws its scene. The plain state draws the current page; the
// page-change state makes the old page's objects vanish one by one and the new page's appear
// one by one, a sound with each step, and then hands back a plain state.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine3d/ScenePass.h"
#include "game/shell/Actions.h"
#include "game/shell/Menu3D.h"
#include "game/shell/ScreenHost.h"

namespace kelvo::shell {

// The screens open inside the menu, in registration order.
using OpenedForms = std::vector<MenuScreen*>;

class MenuDrawStateNormal : public Object, public std::enable_shared_from_this<MenuDrawStateNormal> {
public:
    // Draws the page seen from the spherical eye (azimuth EyeTheta, elevation EyePhi, distance
    // EyeR) around the focus, then every open screen. False when a screen's draw fails.
    virtual bool draw(platform::Picture& pic, MenuHost& frmMain, const Menu3DRef& currentmenu3d,
                      const engine::LightList& LightSources, float EyeTheta, float EyePhi, float EyeR, float FocusX,
                      float FocusY, float FocusZ, const OpenedForms& openedforms);
    // The state for the next frame step.
    virtual std::shared_ptr<MenuDrawStateNormal> frameMove();

protected:
    // Draws the first `limit` objects of the page (all for a negative limit).
    bool drawPage(platform::Picture& pic, MenuHost& frmMain, Menu3D& page, int32_t limit,
                  const engine::LightList& LightSources, float EyeTheta, float EyePhi, float EyeR, float FocusX,
                  float FocusY, float FocusZ, const OpenedForms& openedforms);

    // Kept from picture to picture: its depth sort reuses its lists.
    std::optional<engine::ScenePass> pass_;
    engine::SceneContent content_;
};
using DrawStateRef = std::shared_ptr<MenuDrawStateNormal>;

class MenuDrawStateMnuChg : public MenuDrawStateNormal {
public:
    // Without a next page the state is done at once.
    void initialize(Menu3DRef thePreviousMenu, Menu3DRef theNextMenu, MenuHost* frmMain);
    bool draw(platform::Picture& pic, MenuHost& frmMain, const Menu3DRef& currentmenu3d,
              const engine::LightList& LightSources, float EyeTheta, float EyePhi, float EyeR, float FocusX,
              float FocusY, float FocusZ, const OpenedForms& openedforms) override;
    // A step every eighth call: a "menuCloseD" while objects vanish, a "menuAppearD" while they
    // appear; a plain state once the last object is in.
    DrawStateRef frameMove() override;

    int32_t counter() const { return counter_; }
    bool vanishing() const { return vanishing_; }

private:
    Menu3DRef previousMenu_, nextMenu_;
    int32_t previousCount_ = 0, nextCount_ = 0, counter_ = 0;
    bool vanishing_ = false;
    bool done_ = false;
    MenuHost* frmMain_ = nullptr;
    int32_t frameCounter_ = 0;
};

}  // namespace kelvo::shell
