#pragma once
// A face paired with the screen region it was drawn as. The game and the mesh editor each have
// their own face and region classes, so both are held as objects; getFaceAs/getRegionAs cast.
#include <memory>

#include "platform/Object.h"

namespace kelvo {

class FaceRegionEncap : public Object {
public:
    void setFace(std::shared_ptr<Object> face) { face_ = std::move(face); }
    const std::shared_ptr<Object>& getFace() const { return face_; }
    void setRegion(std::shared_ptr<Object> region) { region_ = std::move(region); }
    const std::shared_ptr<Object>& getRegion() const { return region_; }

    template <class Face>
    std::shared_ptr<Face> getFaceAs() const { return std::dynamic_pointer_cast<Face>(face_); }
    template <class Region>
    std::shared_ptr<Region> getRegionAs() const { return std::dynamic_pointer_cast<Region>(region_); }

private:
    std::shared_ptr<Object> face_;
    std::shared_ptr<Object> region_;
};

}  // namespace kelvo
