/*
 * Loads the nitro bar once, scaled and placed, and then draws its left part each frame, as many
 * pixels wide as the rider's nitro.
 */
#include "game/play/NitroCls.h"

#include <algorithm>

#include "media/CImage.h"
#include "platform/Numbers.h"

namespace kelvo::play {

void NitroCls::LoadNitro(const std::string& filename, const platform::Picture& pic, float Spritewid, float Spritehgt,
                         float spriteRoomHeight) {
    const int32_t w = nearestLong(Spritewid), h = nearestLong(Spritehgt);
    const QImage image = media::loadPictureFile(filename);
    bar_ = image.isNull() || w < 1 || h < 1
               ? QImage()
               : image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32);
    // Example: a 640-wide picture and a 200-wide bar give x = 220; a 480-high picture, a 60-high
    // band and a 36-high bar give y = 480 - 30 - 18 = 432.
    x_ = nearestLong(pic.width() / 2.0 - Spritewid / 2.0);
    y_ = nearestLong(pic.height() - spriteRoomHeight / 2.0 - Spritehgt / 2.0);
}

void NitroCls::draw(platform::Picture& pic, int32_t NumNitro, bool PossibleNitro) const {
    if (NumNitro < 1 || !PossibleNitro || bar_.isNull()) return;
    pic.bitBlt(x_, y_, std::min(NumNitro, bar_.width()), bar_.height(), bar_, 0, 0, platform::SRCCOPY);
}

}  // namespace kelvo::play
