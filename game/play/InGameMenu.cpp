/*
 * Builds the two in-game menus as frameless black dialogs laid out in twips, with green captions
 * and rules, and runs their selection. Showing a menu centres it on its screen, plays the appear
 * sound, resets the selection to the default entry and starts a 10 ms timer whose ticks paint the
 * selected caption in the wandering glow colour. Each key press goes to keyDown, which repaints
 * the old caption plain green, lets the subclass turn the key into a move or calls its choose(),
 * and wraps the selection round the entries. The pause menu's exits open a modal "Exit?" menu, and
 * showPauseMenu keeps an application-wide key-release watch alive while the pause menu is modal.
 */
#include "game/play/InGameMenu.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "game/play/GameWindow.h"
#include "media/TonekSound.h"
#include "platform/Services.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Twips.h"
#include "platform/io/VirtualKeys.h"
#include "platform/window/Boundary.h"
#include "platform/window/MessagePump.h"
#include "records/GameRelatedMod.h"

namespace kelvo::play {

namespace {

// The client area in twips; makeLabel also treats this width as the right edge that a caption may
// grow to.
constexpr int kClientWidth = 3630, kClientHeight = 2880;  // twips
const QColor kPlainGreen(0, 192, 0);
// Virtual-key codes as platform::io::virtualKeyCode reports them, compared in keyDown and in the
// scrollKeyFor overrides.
constexpr int kEnter = 13, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// A caption at its place (twips). The face asked for may be missing and its stand-in wider:
// the caption then takes the room up to the window's right edge and, where that is not enough
// or its line would reach into the next caption (`pitch` twips below), a smaller size.
QLabel* makeLabel(QWidget* parent, const char* text, int left, int top, int width, int height, int points,
                  int pitch) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    QFont font("MS Sans Serif");
    if (points > 0) font.setPointSize(points);
    else font.setPixelSize(11);
    // The room runs from the caption's left to the window's right edge, so the width given in
    // twips is only a minimum.
    const int roomWidth = platform::twipsToPixels(kClientWidth - left);
    const int roomHeight = platform::twipsToPixels(pitch) - 1;  // a pixel between two lines
    // The room the caption's line takes as the label draws it.
    auto needed = [&](const QFont& f) {
        // A very large rectangle keeps the measurement from wrapping or clipping, and the label's
        // own alignment is passed so that the size matches how the label will draw the text.
        return QFontMetrics(f).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), int(label->alignment()), label->text()).size();
    };
    // The font shrinks one point, or one pixel for the help lines, per pass until the line fits
    // both ways. For example, a 24-point title that fits only at 21 takes three passes. The loop
    // stops at size 6 even if the line still does not fit.
    for (;;) {
        const QSize need = needed(font);
        if ((need.width() <= roomWidth && need.height() <= roomHeight) ||
            (points > 0 ? font.pointSize() : font.pixelSize()) <= 6)
            break;
        if (points > 0) font.setPointSize(font.pointSize() - 1);
        else font.setPixelSize(font.pixelSize() - 1);
    }
    label->setFont(font);
    // The caption is measured again at the final size, which may still be too large when the loop
    // stopped at its floor.
    const QSize need = needed(font);
    QRect at = platform::twipsRect(left, top, width, height);
    // The width grows to the measured line plus one pixel and is then capped at roomWidth. A given
    // width wider than the room is cut to the room as well.
    at.setWidth(std::min(std::max(at.width(), need.width() + 1), roomWidth));
    // The height only grows to fit the text; unlike the width, it has no cap.
    at.setHeight(std::max(at.height(), need.height()));
    label->setGeometry(at);
    setTextColour(label, kPlainGreen);
    return label;
}

// A green rule, one pixel high, from x1 to x2 at y (twips).
void makeRule(QWidget* parent, int x1, int x2, int y) {
    auto* rule = new QWidget(parent);
    rule->setAutoFillBackground(true);
    QPalette p = rule->palette();
    p.setColor(QPalette::Window, kPlainGreen);
    rule->setPalette(p);
    rule->setGeometry(platform::twipsToPixels(x1), platform::twipsToPixels(y),
                      platform::twipsToPixels(x2 - x1), 1);
}

}  // namespace

void GlowColour::tick() {
    for (std::size_t c = 0; c < 3; ++c) {
        // The step is 1 to 4. Red, green and blue all start at 0 and falling, so the first tick
        // drives each below 0, and the third loop clamps it back to 0 and turns it rising.
        const int32_t d = records::GameRelatedMod::randomLong(4, 1);
        value[c] = static_cast<int16_t>(rising[c] ? value[c] + d : value[c] - d);
    }
    for (std::size_t c = 0; c < 3; ++c)
        if (value[c] > 255) {
            value[c] = 255;
            rising[c] = false;
        }
    for (std::size_t c = 0; c < 3; ++c)
        if (value[c] < 0) {
            value[c] = 0;
            rising[c] = true;
        }
}

uint32_t GlowColour::colour() const {
    // Red sits in the low byte; timerTick unpacks it the same way when building the QColor.
    return uint32_t(value[0]) | uint32_t(value[1]) << 8 | uint32_t(value[2]) << 16;
}

InGameMenu::InGameMenu(const char* name, const char* title, int titleLeft, int titleWidth,
                       const std::vector<Entry>& entries, int16_t defaultEntry)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), selected_(defaultEntry), defaultEntry_(defaultEntry) {
    setObjectName(name);
    setWindowTitle(QString::fromLatin1(title));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setFixedSize(platform::twipsSize(kClientWidth, kClientHeight));
    setFocusPolicy(Qt::StrongFocus);

    // Captions one row (480 twips) apart; the help lines 240 apart.
    platform::named(makeLabel(this, title, titleLeft, 0, titleWidth, 555, 24, 480), "Label1");
    // Entry k becomes options_[k] and lblOpt_k, so a selection index is also a caption index.
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const Entry& e = entries[k];
        auto* label = makeLabel(this, e.text, e.left, e.top, e.width, e.height, 24, 480);
        label->setObjectName(QStringLiteral("lblOpt_%1").arg(k));
        options_.push_back(label);
    }
    // A size of 0 means an 11-pixel font and a 240-twip pitch, so these smaller help lines shrink
    // against a tighter height than the 480-twip menu rows.
    platform::named(makeLabel(this, "Up Arrow: Scroll Menu Up", 0, 2160, 1845, 195, 0, 240), "Label2");
    platform::named(makeLabel(this, "Down Arrow: Scroll Menu Down", 0, 2400, 2265, 195, 0, 240), "Label3");
    platform::named(makeLabel(this, "Enter: Select Menu", 0, 2640, 1365, 195, 0, 240), "Label4");
    makeRule(this, 0, 1080, 240);
    makeRule(this, 2520, 3600, 240);
    makeRule(this, 0, 3600, 2040);

    // The timer is created stopped. showEvent starts it and close() stops it, so the glow runs
    // only while the menu is visible.
    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(10);
    connect(timer1_, &QTimer::timeout, this, [this] { platform::guarded([this] { timerTick(); }); });
}

InGameMenu::~InGameMenu() = default;

bool InGameMenu::initialize(GameWindow* backgroundForm) {
    backgroundForm_ = backgroundForm;
    return backgroundForm != nullptr;
}

std::string InGameMenu::menuSoundPath() { return "\\sounds\\menu\\"; }

void InGameMenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is centred on whichever screen it is shown on; with no screen it stays where it
    // is.
    if (const QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
    // load() runs before the timer starts, so the first glow tick already paints the reset default
    // entry.
    platform::guarded([this] { load(); });
    timer1_->start();
    activateWindow();
    setFocus();
}

void InGameMenu::load() {
    // The appear sound is created and opened only on the first show; later shows replay the same
    // object.
    if (!appearSound_) {
        appearSound_ = std::make_unique<media::TonekSound>();
        appearSound_->OpenFile(menuSoundPath() + "menuAppearD.wav");
    }
    appearSound_->Play(false);
    selected_ = defaultEntry_;
    platform::Randomize();
}

void InGameMenu::ensureKeySounds() {
    // All key sounds are created together on the first key, so scrollSound_ alone marks whether
    // both exist.
    if (scrollSound_) return;
    scrollSound_ = std::make_unique<media::TonekSound>();
    selectSound_ = std::make_unique<media::TonekSound>();
    const std::string folder = menuSoundPath();
    if (!folder.empty()) {
        scrollSound_->OpenFile(folder + "scroll.wav");
        selectSound_->OpenFile(folder + "no.wav");
    }
}

void InGameMenu::playOnce(media::TonekSound* sound) {
    // Stopping first makes a rapid repeat restart the sound from its beginning rather than leave
    // it playing on.
    sound->StopPlay();
    sound->Play(false);
}

void InGameMenu::keyPressEvent(QKeyEvent* event) {
    const int code = platform::io::virtualKeyCode(*event);
    platform::guarded([&] { keyDown(code); });
}

void InGameMenu::keyDown(int keyCode) {
    ensureKeySounds();
    // The old caption turns plain green before the selection changes, so only the new one glows
    // from the next tick on. Any other key only does this, and the timer repaints the glow on its
    // next tick.
    setTextColour(option(selected_), kPlainGreen);
    const int count = static_cast<int>(options_.size());
    if (const int move = scrollKeyFor(keyCode); move != 0) {
        selected_ = static_cast<int16_t>(selected_ + move);
        playOnce(scrollSound_.get());
    } else if (keyCode == kEnter) {
        playOnce(selectSound_.get());
        // choose() may close the window, and the wrap below still runs afterwards.
        choose();
    }
    // Wraps at both ends. With three entries, Down from 2 gives 3 and wraps to 0; Up from 0 gives
    // -1 and wraps to 2. Out-of-range indexes must never reach option(), whose at() would throw.
    if (selected_ < 0) selected_ = static_cast<int16_t>(count - 1);
    if (selected_ > count - 1) selected_ = 0;
}

void InGameMenu::timerTick() {
    glow_.tick();
    const uint32_t c = glow_.colour();
    // The packed 0x00BBGGRR colour is unpacked into red, green and blue for the QColor.
    setTextColour(option(selected_), QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)));
}

void InGameMenu::close() {
    // Stopping the timer before hiding keeps it from repainting captions while the menu is not
    // shown.
    timer1_->stop();
    hide();
}

// ---------------------------------------------------------------------------------------------

frmExitYesNo::frmExitYesNo()
    : InGameMenu("frmExitYesNo", "Exit?", 1320, 1005, {{"Yes", 480, 960, 735, 555}, {"No", 2400, 960, 555, 555}}, 1) {}

// Index 0 is "Yes", so any other selection, including the default 1, reports 7.
int16_t frmExitYesNo::getChoice() const { return selected() == 0 ? 6 : 7; }

int frmExitYesNo::scrollKeyFor(int keyCode) const {
    // Left and Right, although the help lines name the Up and Down arrows.
    return keyCode == kRight ? 1 : keyCode == kLeft ? -1 : 0;
}

void frmExitYesNo::choose() { close(); }

// ---------------------------------------------------------------------------------------------

frmPauseGame::frmPauseGame()
    : InGameMenu("frmPauseGame", "Pause", 1080, 1350,
                 {{"Resume", 0, 480, 1755, 555}, {"Exit to menu", 0, 960, 2655, 555}, {"Exit to system", 0, 1440, 2955, 555}},
                 0) {}

int frmPauseGame::scrollKeyFor(int keyCode) const { return keyCode == kDown ? 1 : keyCode == kUp ? -1 : 0; }

// "Resume" just closes the menu. Both exits ask first in a nested "Exit?" menu, and only a "Yes"
// there reaches the game window.
void frmPauseGame::choose() {
    if (selected() == 0) {
        close();
        return;
    }
    // The confirmation is a local window shown modally over the pause menu, and it is given the
    // same game window.
    frmExitYesNo confirm;
    confirm.initialize(backgroundForm());
    platform::showModal(confirm);
    // On "No" the pause menu stays open, with the exit still selected.
    if (confirm.getChoice() != 6) return;
    // Without a game window a confirmed exit only closes the menu.
    if (GameWindow* game = backgroundForm()) {
        if (selected() == 1) game->requestReturnToMenu();
        else game->requestExitToSystem();
    }
    close();
}

namespace {

// Hands every key release of the program to a handler while it lives.
class KeyReleaseWatch final : public QObject {
public:
    explicit KeyReleaseWatch(std::function<void(int)> keyUp) : keyUp_(std::move(keyUp)) {
        // The filter is installed on the application for the object's lifetime and removed in the
        // destructor, so it watches exactly the scope that owns it.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~KeyReleaseWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeat releases and key code 0 are skipped, so keyUp sees one release per
            // physical key.
            if (!key->isAutoRepeat())
                if (const int code = platform::io::virtualKeyCode(*key)) platform::guarded([&] { keyUp_(code); });
        }
        // The base filter returns false, so each release still reaches its normal target after
        // keyUp has seen it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> keyUp_;
};

}  // namespace

void showPauseMenu(frmPauseGame& menu, GameWindow* game, const std::function<void(int)>& keyUp) {
    menu.initialize(game);
    // The watch is created before the modal call and destroyed when that call returns, so releases
    // are forwarded only while the menu blocks.
    KeyReleaseWatch releases(keyUp);
    platform::showModal(menu);
}

}  // namespace kelvo::play
