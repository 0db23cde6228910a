#pragma once
// The loading window of a match: the loading picture over the whole screen with every progress
// message so far in small green text, the latest repeated large near the bottom. It repaints
// only when a message is added, synchronously, since nothing pumps during a load.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/draw/Picture.h"
#include "platform/window/PictureWidget.h"

namespace kelvo::media { class CImage; }

namespace kelvo::play {

class Form2 {
public:
    Form2();
    ~Form2();
    Form2(const Form2&) = delete;
    Form2& operator=(const Form2&) = delete;

    // The window's size in pixels; call before the first setLabel, which loads the window.
    void setScreenMetrics(int32_t screenWidth, int32_t screenHeight);
    // The window it stands in front of (the match's), or none.
    void setOwner(QWidget* owner) { owner_ = owner; }
    // The blitter the background loads for (the safe mode of whoever shows the window).
    void setSafeMode(bool safeMode) { safeMode_ = safeMode; }
    // Appends the message and repaints; the first call loads and shows the window.
    void setLabel(const std::string& message);
    // Hides and releases the window.
    void unload();

    const std::vector<std::string>& messages() const { return messages_; }
    const platform::Picture& picture1() const { return picture1_; }
    // The size the latest message was written in large: 32 points, or the largest size that
    // fits the picture's width (8 points at least).
    float headlineSize() const { return headlineSize_; }
    // Whether the window is loaded, and whether it is on screen.
    bool isShown() const { return !window_.isNull(); }
    bool isVisible() const;

private:
    void load();
    void drawBackground();

    int32_t screenWidth_ = 0;
    int32_t screenHeight_ = 0;
    bool safeMode_ = true;
    QPointer<QWidget> owner_;
    std::unique_ptr<media::CImage> background_;
    std::vector<std::string> messages_;
    float headlineSize_ = 32;
    platform::Picture picture1_;
    // Owned by the owner's window when there is one, which may go first.
    QPointer<platform::PictureWidget> window_;
};

}  // namespace kelvo::play
