#pragma once
// A saved set of a picture's pen and brush: ForeColor, FillColor, DrawStyle, FillStyle. Used to
// tint a picture around a draw and to put its settings back afterwards.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/draw/Picture.h"

namespace kelvo::engine {

class VisualTransformer : public Object {
public:
    uint32_t ForeColor = 0, FillColor = 0;
    int16_t DrawStyle = 0, FillStyle = 0;

    void initialize(uint32_t foreColor, uint32_t fillColor, int16_t drawStyle, int16_t fillStyle) {
        ForeColor = foreColor;
        FillColor = fillColor;
        DrawStyle = drawStyle;
        FillStyle = fillStyle;
    }
    void initializePictureBox(const platform::Picture& pic) {
        ForeColor = pic.foreColor();
        FillColor = pic.fillColor();
        DrawStyle = static_cast<int16_t>(pic.drawStyle());
        FillStyle = static_cast<int16_t>(pic.fillStyle());
    }
    void transformPictureBox(platform::Picture& pic) const {
        pic.setForeColor(ForeColor);
        pic.setFillColor(FillColor);
        pic.setDrawStyle(DrawStyle);
        pic.setFillStyle(FillStyle);
    }
};

using VisualTransformerRef = std::shared_ptr<VisualTransformer>;
using TintQueue = std::vector<VisualTransformerRef>;

}  // namespace kelvo::engine
