#pragma once
// The minimap for the simple-HUD setting: the map and its three frame strips as outlines in the
// rider's colour. The frame pictures are read only for their sizes.
#include "game/play/MiniMap.h"

namespace kelvo::play {

class MiniMapSimple : public MiniMap {
public:
    uint32_t outlineColor() const { return color_; }

protected:
    void loadBorders(const std::string& leftPath, const std::string& cornerPath, const std::string& bottomPath,
                     uint8_t BIDBitDepth, float red, float green, float blue, float amplify) override;
    void drawFrame(platform::Picture& pic) override;

private:
    int32_t leftWidth_ = 0, cornerWidth_ = 0, cornerHeight_ = 0, bottomHeight_ = 0;
    uint32_t color_ = 0;
};

}  // namespace kelvo::play
