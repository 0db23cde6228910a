/*
 * Implements the hover highlight, the command that closes the menu, and a click sound that is
 * loaded at the first click.
 */
#include "game/shell/Actions.h"

#include "game/shell/Menu3D.h"
#include "game/shell/MenuHost.h"
#include "game/shell/MenuRelatedMod.h"

namespace kelvo::shell {

bool ActionHoverSubMenu::execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef&) {
    if (!sender) return true;
    // The queue is emptied first so that repeated hovers leave one highlight rather than a stack
    // of them.
    sender->getMesh()->clearQueueVisualTransformer();
    auto highlight = std::make_shared<engine::VisualTransformer>();
    highlight->initialize(hoverColour, hoverColour, static_cast<int16_t>(frmMain.getRenderPicturebox().drawStyle()), 1);
    sender->enQueueVisualTransformer(highlight);
    return true;
}

bool ActionCloseMenu::execute(MenuHost& frmMain, const SubMenuRef&, const PlayersRef&) {
    frmMain.exitRequested = true;
    return true;
}

bool EventMouseMoveSound::mouseClick() {
    if (!clickSound_) {
        clickSound_ = std::make_shared<media::TonekSound>();
        clickSound_->OpenFile(MenuRelatedMod::menuSoundPath + "\\click.wav");
    }
    // Stopping first makes a quick second click start the sound over instead of overlapping it.
    clickSound_->StopPlay();
    clickSound_->Play(false);
    return true;
}

}  // namespace kelvo::shell
