#pragma once
// The game window's screen: one picture widget titled "Kelvo" that shows one screen picture,
// and the places of the human viewports (canvases) on it. The cursor is hidden while it shows.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/play/Viewports.h"
#include "platform/draw/Picture.h"

namespace kelvo::platform { class PictureWidget; }

namespace kelvo::play {

class MatchScreen {
public:
    MatchScreen();
    ~MatchScreen();
    MatchScreen(const MatchScreen&) = delete;
    MatchScreen& operator=(const MatchScreen&) = delete;

    // The size it shows at, in pixels; both 0 (the default): the whole screen.
    void setSize(int32_t width, int32_t height);
    // Makes the window; the game window gives it its key and close handlers.
    platform::PictureWidget& open();
    // The window once opened, else null.
    platform::PictureWidget* window() const { return window_.get(); }
    // Hides the cursor, then shows the window at the top left on a black picture.
    void show();
    // Hides the window and gives the cursor back.
    void hide();

    // One canvas per human, laid out on the screen; none for a match without humans, which
    // keeps the canvases it had. The first canvas, or null.
    const ViewportRect* layOut(int32_t humans);
    // Sets Visible of canvases 0 to count - 1.
    void setVisible(bool visible, int32_t count);
    // Copies a viewport's picture into canvas k.
    void copy(int k, const platform::Picture& viewport);
    // Shows what the canvases now hold.
    void present();

    const platform::Picture& picture() const { return picture_; }
    const std::vector<ViewportRect>& canvases() const { return canvases_; }

private:
    int32_t width_ = 0, height_ = 0;
    std::unique_ptr<platform::PictureWidget> window_;
    platform::Picture picture_;
    std::vector<ViewportRect> canvases_;
    std::array<bool, 4> visible_{false, false, false, false};
    bool cursorHidden_ = false;
};

}  // namespace kelvo::play
