#pragma once
// Short screen arrows from a ring round the viewport's centre toward other riders. The table is
// sized once per match; a frame only rewrites slots, so adding and drawing allocate nothing.
#include <cstdint>
#include <vector>

#include "platform/draw/Picture.h"

namespace kelvo::play {

class VPointers {
public:
    struct Pointer {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int32_t colour = 0;
    };

    // One pointer from the viewer at (meX, meY) toward (otherX, otherY); the angle is taken in
    // picture coordinates, so a larger second coordinate points down. Pointers beyond the
    // table's size are dropped.
    void AddVector(int32_t meX, int32_t meY, int32_t otherX, int32_t otherY, int32_t otherColor);
    // Lines two pixels wide; the picture's pen comes back as it was.
    void draw(platform::Picture& pic) const;
    // num_entries slots; ring radius and arrow length are both a fifteenth of the width.
    void initialize(const platform::Picture& RefPic, int32_t num_entries);
    void reset() { count_ = 0; }

    int32_t count() const { return count_; }
    const Pointer& pointer(int32_t slot) const { return table_.at(static_cast<std::size_t>(slot - 1)); }

private:
    std::vector<Pointer> table_;
    int32_t count_ = 0;
    float length_ = 0, innerRadius_ = 0, centreX_ = 0, centreY_ = 0;
};

}  // namespace kelvo::play
