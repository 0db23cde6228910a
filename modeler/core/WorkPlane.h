#pragma once
// A square construction plane on which profiles are drawn: a one-face solid of
// side `size` at z = offset, turned about X and then about Y. Point 5 is the
// world origin (not the square's centre) and belongs to no face.
#include <memory>

#include "modeler/core/Solid3d.h"

namespace kelvo::modeler {

class WorkPlane : public kelvo::Object {
public:
    WorkPlane();
    void initialize(float workPlaneSize, float xRotate, float yRotate, float workPlaneOffset, int32_t workPlaneColor);
    // Projects the plane when visible. A face that an earlier view clipped
    // against the eye takes part again.
    void ApplyFull(const Matrix4& M);
    void clipEye(float EyeR);
    // Outline and hatch (fillStyleMode) in the colour; selected adds the offsets.
    void draw(platform::Picture& pic, int fillStyleMode, int32_t selectedR, int32_t selectedG, int32_t selectedB);
    void setColor(int32_t newColor) { color_ = newColor; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    void setVisibility(bool Newvisible) { visible_ = Newvisible; }
    bool isVisible() const { return visible_; }
    void isVisible(bool val) { visible_ = val; }
    void setSelected(bool s) { selected_ = s; }
    bool isSelected() const { return selected_; }
    // The projected face's region, or null when hidden or clipped.
    std::shared_ptr<GDIRegion> createRegion();
    float getXRotation() const { return xRotation_; }
    float getYRotation() const { return yRotation_; }
    float getSize() const { return size_; }
    float getOffset() const { return offset_; }
    int32_t getColor() const { return color_; }
    void resetTransformedPoints() { solid_->resetTransformedPoints(); }
    std::shared_ptr<kelvo::CPoint3D> getCenterCoord() const;
    const std::shared_ptr<Solid3d>& getSolid() const { return solid_; }

private:
    std::shared_ptr<Solid3d> solid_;
    int32_t color_ = 0;
    bool visible_ = true;
    bool selected_ = false;
    float xRotation_ = 0;
    float yRotation_ = 0;
    float offset_ = 0;
    float size_ = 0;
};

}  // namespace kelvo::modeler
