/*
 * Owns the game's full-screen picture widget and the screen picture it draws, and places the human
 * viewports (canvases) on that picture. open() must come before show(), which hides the cursor,
 * sizes and clears the picture and shows the window. After that, layOut fixes the canvases, copy()
 * blits each viewport into its canvas and present() puts the frame on screen. cursorHidden_
 * ensures the cursor is shown again exactly once, by hide() or by the destructor.
 */
#include "game/play/MatchScreen.h"

#include <algorithm>

#include "platform/Numbers.h"
#include "platform/window/Cursor.h"
#include "platform/window/PictureWidget.h"
#include "platform/window/VirtualScreen.h"

namespace kelvo::play {

MatchScreen::MatchScreen() = default;

MatchScreen::~MatchScreen() {
    // The cursor is restored here only if show() hid it and no later hide() gave it back.
    if (cursorHidden_) platform::ShowCursor(true);
}

void MatchScreen::setSize(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
}

platform::PictureWidget& MatchScreen::open() {
    window_ = std::make_unique<platform::PictureWidget>();
    window_->setObjectName("Form1");
    window_->setWindowTitle("Kelvo");
    window_->setPicture(&picture_);
    return *window_;
}

void MatchScreen::show() {
    platform::ShowCursor(false);
    cursorHidden_ = true;
    int32_t width = width_, height = height_;
    // Only the case where both sizes are 0 selects the virtual screen's size. A single 0 is kept
    // and raised to 1 below, so 0 by 600 gives a 1 by 600 picture.
    if (width == 0 && height == 0) {
        const QSize size = platform::VirtualScreen::instance().size();
        width = size.width();
        height = size.height();
    }
    picture_ = platform::Picture(std::max(width, 1), std::max(height, 1));
    picture_.setBackColor(0);
    picture_.cls();
    // show() dereferences window_, so open() must already have been called.
    window_->move(0, 0);
    window_->resize(picture_.width(), picture_.height());
    platform::VirtualScreen::instance().place(*window_);
    window_->show();
}

void MatchScreen::hide() {
    if (window_) window_->hide();
    if (cursorHidden_) platform::ShowCursor(true);
    cursorHidden_ = false;
}

const ViewportRect* MatchScreen::layOut(int32_t humans) {
    // The picture's scale sizes are rounded to whole units before the layout is computed from
    // them.
    const auto w = static_cast<int16_t>(kelvo::nearest(picture_.scaleWidth()));
    const auto h = static_cast<int16_t>(kelvo::nearest(picture_.scaleHeight()));
    std::vector<ViewportRect> layout = viewportLayout(humans, w, h);
    // An empty layout leaves the previous canvases in place, so earlier copy() calls keep their
    // targets.
    if (layout.empty()) return nullptr;  // no canvas is moved
    canvases_ = std::move(layout);
    return &canvases_.front();
}

void MatchScreen::setVisible(bool visible, int32_t count) {
    // At most the four flags are set, whatever count is given.
    for (int32_t k = 0; k < count && k < 4; ++k) visible_[static_cast<std::size_t>(k)] = visible;
}

void MatchScreen::copy(int k, const platform::Picture& viewport) {
    // An index with no canvas is ignored.
    if (k < 0 || k >= static_cast<int>(canvases_.size())) return;
    const ViewportRect& rect = canvases_[static_cast<std::size_t>(k)];
    // The whole viewport is copied, with the canvas's rounded top-left as its destination.
    picture_.bitBlt(static_cast<int>(kelvo::nearest(rect.left)), static_cast<int>(kelvo::nearest(rect.top)),
                    viewport.width(), viewport.height(), viewport, 0, 0);
}

void MatchScreen::present() {
    if (window_) window_->present();
}

}  // namespace kelvo::play
