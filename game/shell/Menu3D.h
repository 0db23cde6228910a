#pragma once
// Pages and items of the 3D menu. An item (SubMenu) is a coloured mesh the mouse hits, a
// sprite that labels it, and three behaviours: hover, click, and a receiver of its events.
// A page (Menu3D) is its items followed by further scene objects that cannot be clicked, in
// that order.
#include <memory>
#include <vector>

#include "engine3d/Mesh.h"
#include "engine3d/ScenePass.h"
#include "engine3d/VisualTransformer.h"
#include "game/shell/Actions.h"
#include "media/Animation.h"

namespace kelvo::shell {

class SubMenu : public engine::Object3D, public IEventAction {
public:
    bool initialize(std::shared_ptr<engine::Mesh> visualMesh, std::shared_ptr<media::Sprite3D> visualSprite,
                    IActionRef hover_Action, IActionRef click_Action, std::shared_ptr<IEventAction> event_Action);
    // Advances the sprite one frame, then passes the step on to the event receiver.
    bool frameMove(MenuHost& sender) override;
    const std::shared_ptr<engine::Mesh>& getMesh() const { return mesh_; }
    const std::shared_ptr<media::Sprite3D>& getSprite() const { return sprite_; }
    std::vector<std::shared_ptr<engine::GDIRegion>> getGDIRegions(bool useSortedFaces, bool excludeCulledFaces,
                                                                  int regionFillMode) const {
        return mesh_->getGDIRegions(useSortedFaces, excludeCulledFaces, regionFillMode);
    }
    bool executeHoverAction(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players);
    bool executeClickAction(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players);
    void enQueueVisualTransformer(engine::VisualTransformerRef v) { visualTransformers_.push_back(std::move(v)); }
    void deQueueVisualTransformer() {
        if (!visualTransformers_.empty()) visualTransformers_.erase(visualTransformers_.begin());
    }
    void clearVisualTransformer() { visualTransformers_.clear(); }
    const engine::TintQueue& visualTransformers() const { return visualTransformers_; }
    void Culled(bool new_val) override { mesh_->Culled(new_val); }
    const IActionRef& clickAction() const { return clickAction_; }

    // The item's events go to its receiver; without one they answer false.
    bool mouseMove(int16_t button, int16_t Shift, float X, float Y) override;
    bool mouseDown(int16_t button, int16_t Shift, float X, float Y) override;
    bool mouseUp(int16_t button, int16_t Shift, float X, float Y) override;
    bool mouseClick() override;
    bool draw(MenuHost& sender) override;

    // As a scene object an item sorts and lights by its mesh alone.
    void SetZMax() override { mesh_->SetZMax(); }
    float zmax() override { return mesh_->zmax(); }
    bool draw(const engine::DrawContext& ctx) override;
    void reset() override;
    void cull(float X, float Y, float z, bool useCoord2) override;
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override {
        mesh_->getRMinRMax(Rmin, Rmax, light_x, light_y, light_z);
    }
    void clipEye(float r) override;
    void transform(const engine::Matrix4& M, engine::Slot from, engine::Slot to) override;

private:
    IActionRef hoverAction_, clickAction_;
    std::shared_ptr<IEventAction> eventAction_;
    engine::TintQueue visualTransformers_;
    std::shared_ptr<engine::Mesh> mesh_;
    std::shared_ptr<media::Sprite3D> sprite_;
};

// A page is not drawn itself: it describes its objects to the scene pass.
class Menu3D : public Object {
public:
    // Every element of sub_Menus must be an item and every further object a scene object;
    // otherwise false and nothing is added. No further objects: their list becomes empty.
    bool initialize(const std::vector<ObjectRef>* sub_Menus, const std::vector<ObjectRef>* additionalObject3Ds);
    std::vector<SubMenuRef> getSubMenus() const { return subMenus_; }
    // The items, then the further objects.
    std::vector<engine::Object3DRef> getObject3DS() const;
    int32_t objectCount() const { return int32_t(subMenus_.size() + object3Ds_.size()); }
    void frameMove(MenuHost& sender);
    // The page as a picture's content: its first `shown` objects drawn (all for a negative
    // count), the others carried to the screen undrawn, so that the mouse still finds every item
    // where it stands, and the lights fitted to the whole page.
    void describe(engine::SceneContent& content, int32_t shown = -1) const;

private:
    std::vector<SubMenuRef> subMenus_;
    std::vector<engine::Object3DRef> object3Ds_;
};

}  // namespace kelvo::shell
