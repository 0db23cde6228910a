/*
 * Draws menu pages through a kept ScenePass and runs the page-change animation. drawPage turns the
 * eye parameters into an orbit view, clears the picture, renders the described page and then draws
 * the open screens over it. The change state reuses drawPage with a counter that frameMove steps,
 * drawing the first counter - 1 objects of the old page while it vanishes, then of the new page.
 */
#include "game/shell/MenuDrawStates.h"

#include <algorithm>
#include <cmath>

#include "game/shell/MenuHost.h"

namespace kelvo::shell {

namespace {
constexpr int16_t kAmbientLight = 200;
}  // namespace

bool MenuDrawStateNormal::draw(platform::Picture& pic, MenuHost& frmMain, const Menu3DRef& currentmenu3d,
                               const engine::LightList& LightSources, float EyeTheta, float EyePhi, float EyeR,
                               float FocusX, float FocusY, float FocusZ, const OpenedForms& openedforms) {
    if (!currentmenu3d) return false;
    return drawPage(pic, frmMain, *currentmenu3d, -1, LightSources, EyeTheta, EyePhi, EyeR, FocusX, FocusY, FocusZ,
                    openedforms);
}

DrawStateRef MenuDrawStateNormal::frameMove() {
    return shared_from_this();
}

bool MenuDrawStateNormal::drawPage(platform::Picture& pic, MenuHost& frmMain, Menu3D& page, int32_t limit,
                                   const engine::LightList& LightSources, float EyeTheta, float EyePhi, float EyeR,
                                   float FocusX, float FocusY, float FocusZ, const OpenedForms& openedforms) {
    const float w = pic.scaleWidth(), h = pic.scaleHeight();
    engine::OrbitView view;
    view.focusX = FocusX;
    view.focusY = FocusY;
    view.focusZ = FocusZ;
    view.distance = EyeR;
    view.azimuth = EyeTheta;
    view.elevation = EyePhi;
    // The scale follows the width alone: a picture 680 wide gets 200 pixels per unit, centred on
    // the picture's middle.
    view.pixelsPerUnit = w / 3.4f;
    view.centreX = w / 2;
    view.centreY = h / 2;
    page.describe(content_, limit);

    pic.setFillColor(0);
    pic.setFillStyle(0);
    pic.setDrawStyle(5);
    // The rectangle runs one pixel past each side, rounded, so the whole picture is covered before
    // the scene is drawn.
    pic.rectangle(0, 0, int(std::nearbyint(w + 1)), int(std::nearbyint(h + 1)));
    pic.setDrawStyle(0);

    engine::keptPass(pass_, pic);
    pass_->setView(view);
    pass_->setLights(LightSources);
    pass_->setAmbient(kAmbientLight);
    engine::ScenePass::Options options;
    options.useCoord2 = false;  // the pages stand still: their model coordinates are the world
    const media::SpriteSizeLimit sprites = frmMain.spriteSizeLimit();
    options.maxSpriteSize = sprites.side;
    options.halfMaxSpriteSize = sprites.half;
    pass_->setOptions(options);
    pass_->render(content_);
    // No references to the page's objects between pictures.
    content_.items.clear();
    content_.hidden.clear();
    content_.lightTargets.clear();

    bool ok = true;
    const OpenedForms forms = openedforms;  // a screen may unregister while drawing
    for (MenuScreen* form : forms)
        if (!form->draw(frmMain)) ok = false;
    return ok;
}

void MenuDrawStateMnuChg::initialize(Menu3DRef thePreviousMenu, Menu3DRef theNextMenu, MenuHost* frmMain) {
    if (!theNextMenu) {
        done_ = true;
        return;
    }
    done_ = false;
    previousMenu_ = std::move(thePreviousMenu);
    nextMenu_ = std::move(theNextMenu);
    frmMain_ = frmMain;
    nextCount_ = nextMenu_->objectCount();
    if (!previousMenu_) {
        counter_ = 0;
        vanishing_ = false;
    } else {
        previousCount_ = previousMenu_->objectCount();
        // With an old page the counter starts at its object count and falls; without one the new
        // page appears from zero.
        counter_ = previousCount_;
        vanishing_ = true;
    }
}

bool MenuDrawStateMnuChg::draw(platform::Picture& pic, MenuHost& frmMain, const Menu3DRef&,
                               const engine::LightList& LightSources, float EyeTheta, float EyePhi, float EyeR,
                               float FocusX, float FocusY, float FocusZ, const OpenedForms& openedforms) {
    if (done_) return false;
    // A counter of zero or less draws nothing, not even the cleared background, and counts as
    // success.
    if (counter_ <= 0) return true;
    Menu3D& page = vanishing_ ? *previousMenu_ : *nextMenu_;
    // With counter 4 three objects are drawn; counter 1 hides the whole page.
    return drawPage(pic, frmMain, page, counter_ - 1, LightSources, EyeTheta, EyePhi, EyeR, FocusX, FocusY, FocusZ,
                    openedforms);
}

DrawStateRef MenuDrawStateMnuChg::frameMove() {
    if (done_) return std::make_shared<MenuDrawStateNormal>();
    // frameCounter_ starts at 0 and is incremented after this check, so the first step comes on
    // the ninth call and later steps every eighth call.
    if (frameCounter_ == 8) {
        frameCounter_ = 0;
        if (vanishing_) {
            --counter_;
            if (counter_ > 0 && frmMain_) frmMain_->playSound("menuCloseD");
            // Trace for an old page of three objects: 3 to 2 and 2 to 1 play the sound, 1 to 0 is
            // silent, and 0 to -1 turns to appearing.
            if (counter_ < 0) vanishing_ = false;
        } else {
            // Appearing runs -1 to 0 and 0 to 1 silently, then sounds on each later step.
            if (counter_ > 0 && frmMain_) frmMain_->playSound("menuAppearD");
            ++counter_;
        }
    }
    DrawStateRef next;
    // The plain state takes over on the step that lifts the counter past nextCount_, where counter
    // - 1 would cover every object of the new page.
    if (counter_ <= nextCount_ || vanishing_)
        next = shared_from_this();
    else
        next = std::make_shared<MenuDrawStateNormal>();
    ++frameCounter_;
    return next;
}

}  // namespace kelvo::shell
