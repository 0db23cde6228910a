#pragma once
// The nitro gauge: a bar picture of which as many pixels of its width show as the rider's nitro
// is worth, centred at the bottom of the viewport over the HUD's nitro frame.
#include <cstdint>
#include <string>

#include <QImage>

#include "platform/draw/Picture.h"

namespace kelvo::play {

class NitroCls {
public:
    // Loads the bar scaled to nearest(Spritewid) x nearest(Spritehgt) pixels, its corner centred
    // across `pic` and centred in a band spriteRoomHeight high at its bottom. A picture that
    // cannot be read leaves no bar: draw then draws nothing.
    void LoadNitro(const std::string& filename, const platform::Picture& pic, float Spritewid, float Spritehgt,
                   float spriteRoomHeight);
    // The bar's left NumNitro pixels (all of it beyond its width) copied over `pic`; nothing
    // when NumNitro is below 1 or PossibleNitro is false.
    void draw(platform::Picture& pic, int32_t NumNitro, bool PossibleNitro) const;
    void DeleteNitro() { bar_ = QImage(); }

    int32_t x() const { return x_; }
    int32_t y() const { return y_; }
    const QImage& bar() const { return bar_; }

private:
    QImage bar_;
    int32_t x_ = 0, y_ = 0;
};

}  // namespace kelvo::play
