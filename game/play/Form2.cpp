#include "game/play/Form2.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

#include "media/CImage.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/window/PictureWidget.h"
#include "platform/window/VirtualScreen.h"
#include "platform/window/WindowManager.h"

namespace kelvo::play {

namespace {
constexpr uint32_t kGreen = 0x00FF00;
}

Form2::Form2() = default;

Form2::~Form2() { unload(); }

void Form2::setScreenMetrics(int32_t screenWidth, int32_t screenHeight) {
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
}

void Form2::load() {
    background_ = std::make_unique<media::CImage>();
    try {
        background_->LoadSprite("\\textures\\loading.dib", 32, safeMode_);
    } catch (const kelvo::Error&) {
        background_.reset();  // the texts are written all the same
    }
    picture1_ = platform::Picture(std::max(screenWidth_, 1), std::max(screenHeight_, 1));
    picture1_.setBackColor(0);
    picture1_.cls();
    drawBackground();
    // The match window is full-screen and has the keyboard: a window manager keeps such a
    // window in front of every other (openbox does), so a window of its own would stand behind
    // it, unseen, for the whole load. A window owned by the match window (a dialog of it: the
    // window system marks only those as its owner's) stands in front of it.
    window_ = new platform::PictureWidget(owner_);
    window_->setWindowFlags(Qt::Dialog);
    window_->setObjectName("Form2");
    window_->setWindowTitle("Loading...");
    window_->setPicture(&picture1_);
    window_->setGeometry(0, 0, picture1_.width(), picture1_.height());
    platform::VirtualScreen::instance().place(*window_);
    // Drawn before it is shown, so the first thing on screen is the picture; not modal. The
    // load that follows pumps only between its steps, and a window manager maps the window a
    // while after the request: the window is awaited on the screen before the load goes on.
    window_->show();
    window_->raise();
    platform::waitUntilExposed(*window_);
    window_->present();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Form2::drawBackground() {
    if (!background_) return;
    int32_t opacity = 254;
    background_->draw(picture1_, 0, 0, screenWidth_, screenHeight_, false, opacity);
}

void Form2::setLabel(const std::string& message) {
    if (!window_) load();
    messages_.push_back(message);

    picture1_.cls();
    picture1_.setForeColor(kGreen);
    picture1_.setFontSize(12);
    drawBackground();
    int32_t y = 0;
    for (const std::string& m : messages_) {
        picture1_.textOut(0, y, m);
        y = static_cast<int32_t>(kelvo::nearest(picture1_.fontSize() + y + 3));
    }
    // A step too long for the width at 32 points is written smaller, so it is never cut.
    headlineSize_ = 32;
    picture1_.setFontSize(headlineSize_);
    while (headlineSize_ > 8 && picture1_.textWidth(message) > picture1_.scaleWidth()) {
        headlineSize_ = std::max(8.0f, headlineSize_ - 1);
        picture1_.setFontSize(headlineSize_);
    }
    const double x = picture1_.scaleWidth() / 2.0 - picture1_.textWidth(message) / 2.0;
    const double top = picture1_.scaleHeight() - picture1_.scaleHeight() / 3.0;
    picture1_.textOut(static_cast<int>(kelvo::nearest(x)), static_cast<int>(kelvo::nearest(top)), message);
    window_->present();
    // The load pumps nothing between its steps: a window the window system had not yet exposed
    // when it was shown (a busy server) would otherwise keep its first picture to the end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool Form2::isVisible() const { return window_ && window_->isVisible(); }

void Form2::unload() {
    if (!window_) return;
    window_->hide();
    delete window_.data();
}

}  // namespace kelvo::play
