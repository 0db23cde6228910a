/*
 * Keeps a fixed table of screen arrows toward other riders. initialize sizes the table and fixes
 * the ring and arrow length from the picture. Each frame, AddVector fills the next slot, draw
 * strokes the filled slots, and reset empties the table for the next frame.
 */
#include "game/play/VPointers.h"

#include <algorithm>
#include <cmath>

#include "engine3d/Math3D.h"
#include "platform/Numbers.h"

namespace kelvo::play {

void VPointers::initialize(const platform::Picture& RefPic, int32_t num_entries) {
    table_.assign(static_cast<std::size_t>(std::max(num_entries, 0)), Pointer{});
    count_ = 0;
    innerRadius_ = RefPic.scaleWidth() / 15;
    length_ = RefPic.scaleWidth() / 15;
    centreX_ = RefPic.scaleWidth() / 2;
    centreY_ = RefPic.scaleHeight() / 2;
}

void VPointers::AddVector(int32_t meX, int32_t meY, int32_t otherX, int32_t otherY, int32_t otherColor) {
    if (static_cast<std::size_t>(count_) >= table_.size()) return;  // the table was sized for the match
    Pointer& p = table_[static_cast<std::size_t>(count_++)];
    const double angle =
        engine::Arctan::arcTan2(static_cast<float>(otherY - meY), static_cast<float>(otherX - meX));
    p.x1 = static_cast<float>(innerRadius_ * std::cos(angle) + centreX_);
    p.y1 = static_cast<float>(innerRadius_ * std::sin(angle) + centreY_);
    p.x2 = static_cast<float>(length_ * std::cos(angle) + p.x1);
    p.y2 = static_cast<float>(length_ * std::sin(angle) + p.y1);
    p.colour = otherColor;
}

void VPointers::draw(platform::Picture& pic) const {
    const uint32_t colour = pic.foreColor();
    const int width = pic.drawWidth();
    pic.setDrawWidth(2);
    for (int32_t k = 0; k < count_; ++k) {
        const Pointer& p = table_[static_cast<std::size_t>(k)];
        pic.setForeColor(static_cast<uint32_t>(p.colour));
        pic.moveTo(nearestLong(p.x1), nearestLong(p.y1));
        pic.lineTo(nearestLong(p.x2), nearestLong(p.y2));
    }
    pic.setForeColor(colour);
    pic.setDrawWidth(width);
}

}  // namespace kelvo::play
