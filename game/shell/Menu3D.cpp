/*
 * Carries a menu item's work to its parts and assembles pages. A SubMenu forwards scene calls to
 * both its mesh and its label sprite, passes events to its receiver, and turns each queued
 * highlight into a forced colour for one draw. A Menu3D keeps its items ahead of its other scene
 * objects, and describe fills a SceneContent in that order, so a count of shown objects reveals
 * items first while every object still reaches the lights.
 */
#include "game/shell/Menu3D.h"

#include <algorithm>

#include "platform/Error.h"
#include "records/GameRelatedMod.h"

namespace kelvo::shell {

bool SubMenu::initialize(std::shared_ptr<engine::Mesh> visualMesh, std::shared_ptr<media::Sprite3D> visualSprite,
                         IActionRef hover_Action, IActionRef click_Action, std::shared_ptr<IEventAction> event_Action) {
    mesh_ = std::move(visualMesh);
    sprite_ = std::move(visualSprite);
    hoverAction_ = std::move(hover_Action);
    clickAction_ = std::move(click_Action);
    eventAction_ = std::move(event_Action);
    visualTransformers_.clear();
    return true;
}

bool SubMenu::frameMove(MenuHost& sender) {
    sprite_->frameMove();
    return eventAction_ ? eventAction_->frameMove(sender) : false;
}

bool SubMenu::executeHoverAction(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) {
    return hoverAction_ && hoverAction_->execute(frmMain, sender, players);
}

bool SubMenu::executeClickAction(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) {
    return clickAction_ && clickAction_->execute(frmMain, sender, players);
}

bool SubMenu::mouseMove(int16_t button, int16_t Shift, float X, float Y) {
    return eventAction_ ? eventAction_->mouseMove(button, Shift, X, Y) : false;
}
bool SubMenu::mouseDown(int16_t button, int16_t Shift, float X, float Y) {
    return eventAction_ ? eventAction_->mouseDown(button, Shift, X, Y) : false;
}
bool SubMenu::mouseUp(int16_t button, int16_t Shift, float X, float Y) {
    return eventAction_ ? eventAction_->mouseUp(button, Shift, X, Y) : false;
}
bool SubMenu::mouseClick() { return eventAction_ ? eventAction_->mouseClick() : false; }
bool SubMenu::draw(MenuHost& sender) { return eventAction_ ? eventAction_->draw(sender) : false; }

// The hover highlight takes effect here: a highlighted item draws its mesh once in the forced
// colour of the highlight; a plain one keeps (or first gets) its mesh's own tint.
bool SubMenu::draw(const engine::DrawContext& given) {
    platform::Picture& pic = given.picture();
    engine::DrawContext ctx = given;
    ctx.countedFaces.reset();  // an item is always drawn whole
    bool meshDrawn;
    if (visualTransformers_.empty()) {
        // The mesh's own tint is queued only once: later plain draws find the mesh's queue
        // non-empty, so the tint keeps the picture's colours from the first plain draw.
        if (mesh_->visualTransformers().empty()) {
            auto own = std::make_shared<engine::VisualTransformer>();
            own->initialize(pic.foreColor(), pic.fillColor(), 0, 1);
            mesh_->enQueueVisualTransformer(own);
        }
        meshDrawn = mesh_->draw(ctx);
    } else {
        // Each queued highlight serves one draw and is taken off the front here, so two enqueued
        // highlights colour the next two draws and the third is plain again.
        auto highlight = visualTransformers_.front();
        visualTransformers_.erase(visualTransformers_.begin());
        // The highlight sets the picture's fore colour; its red, green and blue parts are then
        // added to the forced colour the context already carries.
        highlight->transformPictureBox(pic);
        int32_t r, g, b;
        records::GameRelatedMod::splitRGB(static_cast<int32_t>(pic.foreColor()), r, g, b);
        meshDrawn = mesh_->draw(ctx.withForced(ctx.forcedRed + r, ctx.forcedGreen + g, ctx.forcedBlue + b));
    }
    // The sprite is drawn even when the mesh fails; the result is true only if both succeed.
    const bool spriteDrawn = sprite_->draw(ctx);
    return meshDrawn && spriteDrawn;
}

void SubMenu::reset() {
    // Each of these calls goes to mesh and sprite alike, so the label stays culled, clipped and
    // placed with the shape it names.
    mesh_->reset();
    sprite_->reset();
}

void SubMenu::cull(float X, float Y, float z, bool useCoord2) {
    mesh_->cull(X, Y, z, useCoord2);
    sprite_->cull(X, Y, z, useCoord2);
}

void SubMenu::clipEye(float r) {
    mesh_->clipEye(r);
    sprite_->clipEye(r);
}

void SubMenu::transform(const engine::Matrix4& M, engine::Slot from, engine::Slot to) {
    mesh_->transform(M, from, to);
    sprite_->transform(M, from, to);
}

bool Menu3D::initialize(const std::vector<ObjectRef>* sub_Menus, const std::vector<ObjectRef>* additionalObject3Ds) {
    // Both lists are checked in full before either member changes: one element of the wrong type
    // returns false and leaves the page as it was.
    if (!sub_Menus) return false;
    std::vector<SubMenuRef> items;
    for (const auto& o : *sub_Menus) {
        auto item = std::dynamic_pointer_cast<SubMenu>(o);
        if (!item) return false;
        items.push_back(std::move(item));
    }
    std::vector<engine::Object3DRef> others;
    if (additionalObject3Ds) {
        for (const auto& o : *additionalObject3Ds) {
            auto object = std::dynamic_pointer_cast<engine::Object3D>(o);
            if (!object) return false;
            others.push_back(std::move(object));
        }
    }
    // Items are appended to those already held; further objects are appended too, but a null
    // second list empties them instead.
    subMenus_.insert(subMenus_.end(), items.begin(), items.end());
    if (additionalObject3Ds)
        object3Ds_.insert(object3Ds_.end(), others.begin(), others.end());
    else
        object3Ds_.clear();
    return true;
}

std::vector<engine::Object3DRef> Menu3D::getObject3DS() const {
    std::vector<engine::Object3DRef> all(subMenus_.begin(), subMenus_.end());
    all.insert(all.end(), object3Ds_.begin(), object3Ds_.end());
    return all;
}

void Menu3D::frameMove(MenuHost& sender) {
    for (const auto& item : subMenus_) item->frameMove(sender);
}

void Menu3D::describe(engine::SceneContent& content, int32_t shown) const {
    content.items.clear();
    content.hidden.clear();
    content.lightTargets.clear();
    const auto all = getObject3DS();
    // Example: seven objects with shown 3 put objects 0 to 2 in items and 3 to 6 in hidden; shown
    // 0 hides all seven; shown -1, or seven or more, draws all.
    const size_t drawn = shown >= 0 ? std::min(all.size(), size_t(shown)) : all.size();
    for (size_t k = 0; k < all.size(); ++k) {
        (k < drawn ? content.items : content.hidden).push_back({all[k], std::nullopt});
        // Every object is a light target, so lighting stays fitted to the whole page while some
        // objects are hidden.
        content.lightTargets.push_back(all[k].get());
    }
}

}  // namespace kelvo::shell
