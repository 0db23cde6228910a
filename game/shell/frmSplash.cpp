#include "game/shell/frmSplash.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>

#include "game/shell/MenuRelatedMod.h"
#include "media/CImage.h"
#include "platform/Color.h"
#include "platform/Paths.h"
#include "platform/window/PictureWidget.h"
#include "records/GameRelatedMod.h"

namespace kelvo::shell {

namespace {
// The largest font the fit may reach: a canvas without a usable font can never stop it otherwise.
constexpr float kLargestFontSize = 400;
}  // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent), logo_(std::make_unique<media::CImage>()) {
    setObjectName("frmSplash");
    setWindowTitle("Kelvo");  // a task switcher lists it while the menu loads
    setFocusPolicy(Qt::StrongFocus);
    // The keys stay the window's own: the canvas only shows the picture.
    canvasWidget_ = new platform::PictureWidget(this);
    canvasWidget_->setObjectName("picCanvas");
    canvasWidget_->setFocusPolicy(Qt::NoFocus);
    canvasWidget_->setPicture(&picCanvas_);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    try {
        logo_->LoadSprite(platform::programFolder().string() + "\\TEXTURES\\LOGO\\logo.bmp", 32,
                          MenuRelatedMod::safeMode);
    } catch (const std::exception&) {
        logo_.reset();  // the text still shows
    }
    picCanvas_.setFontSize(1);
    picCanvas_.setBackColor(0);
    picCanvas_.setFontTransparent(true);
    setWindowState(Qt::WindowMaximized);
    resize(1024, 768);
    // The runtime's 1 ms timer ticks at the system timer's pace, about 60 times a second.
    Timer1_.setInterval(16);
    connect(&Timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1_.start();
}

frmSplash::~frmSplash() = default;

void frmSplash::keyPressEvent(QKeyEvent* event) {
    if (!loading_) keyPressed_ = true;
    event->accept();
}

void frmSplash::resizeEvent(QResizeEvent*) {
    canvasWidget_->setGeometry(rect());
    picCanvas_.resize(std::max(1, width()), std::max(1, height()));
}

void frmSplash::fitFont() {
    picCanvas_.setFontName("RuzodirEzizerur");
    const float target = 0.7692308f * picCanvas_.scaleWidth();
    while (target > picCanvas_.textWidth(kDoneText) && picCanvas_.fontSize() < kLargestFontSize)
        picCanvas_.setFontSize(picCanvas_.fontSize() + 1);
}

void frmSplash::Timer1_Timer() {
    using records::GameRelatedMod::randomLong;
    // The canvas follows the window, also before a hidden window gets its resize event.
    if (picCanvas_.width() != std::max(1, width()) || picCanvas_.height() != std::max(1, height()))
        picCanvas_.resize(std::max(1, width()), std::max(1, height()));
    if (!fitted_ && colour_[0] == 0 && colour_[1] == 0 && colour_[2] == 0) {
        for (int c = 0; c < 3; ++c) {
            colour_[c] = randomLong(255, 10);
            rising_[c] = randomLong(1, 0) == 1;
        }
        fitFont();
        fitted_ = true;
    }
    for (int c = 0; c < 3; ++c)
        if (colour_[c] >= 255) rising_[c] = false;
    for (int c = 0; c < 3; ++c) {
        if (colour_[c] < 11) rising_[c] = true;
        colour_[c] += rising_[c] ? 5 : -5;
    }
    picCanvas_.setForeColor(platform::rgb(std::min(colour_[0], 255), std::min(colour_[1], 255), std::min(colour_[2], 255)));
    picCanvas_.cls();
    const int w = int(std::nearbyint(picCanvas_.scaleWidth())), h = int(std::nearbyint(picCanvas_.scaleHeight()));
    if (logo_) {
        int32_t alpha = 254;
        logo_->drawWH(picCanvas_, 0, 0, w, h, false, alpha);
    }
    const char* text = loading_ ? kLoadingText : kDoneText;
    const float x = picCanvas_.scaleWidth() / 2 - picCanvas_.textWidth(text) / 2;
    const float y = picCanvas_.scaleHeight() - picCanvas_.scaleHeight() * 0.1f;
    picCanvas_.textOut(int(std::nearbyint(x)), int(std::nearbyint(y)), text);
    canvasWidget_->update();
}

}  // namespace kelvo::shell
