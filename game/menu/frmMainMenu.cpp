#include "game/menu/frmMainMenu.h"
#include "game/menu/StartUp.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "game/menu/ScreenFactory.h"
#include "game/shell/MenuRelatedMod.h"
#include "game/shell/NavigationActions.h"
#include "game/shell/frmSplash.h"
#include "media/Animation.h"
#include "media/CImage.h"
#include "platform/Paths.h"
#include "platform/window/FramePacer.h"
#include "platform/window/MessagePump.h"
#include "platform/window/VirtualScreen.h"
#include "platform/window/WindowManager.h"
#include "game/shell/DisplayModes.h"

namespace kelvo::shell {

frmMainMenu::frmMainMenu(QWidget* parent) : QWidget(parent) {
    setObjectName("frmMainMenu");
    setWindowTitle("Kelvo");
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture_ = new platform::PictureWidget(this);
    picture_->setObjectName("picCanvas");
    layout->addWidget(picture_);
    picture_->setPicture(&renderPicture_);
    picture_->onMouseMove = [this](int button, int shift, float x, float y) { onMouseMove(button, shift, x, y); };
    picture_->onMouseDown = [this](int button, int shift, float x, float y) { onMouseDown(button, shift, x, y); };
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    installScreenFactory(picture_);
}

frmMainMenu::~frmMainMenu() { closeDown(); }

void frmMainMenu::showMenu() {
    platform::VirtualScreen::instance().place(*this);
    std::exception_ptr failure;
    // The window shows itself once its first frame is drawn (runMenuLoop).
    platform::runModal(*this, [&] {
        try {
            load();
            runMenuLoop();
        } catch (...) {
            failure = std::current_exception();
        }
        closeDown();
    });
    if (failure) std::rethrow_exception(failure);
}

void frmMainMenu::load() {
    priority_ = std::make_unique<platform::WinPriorityChanger>();
    priority_->setHighPriority();
    {
        std::string name = settingsFileName();
        if (auto display = records::DisplaySettingsIO::openSpriteSettings(name))
            MenuRelatedMod::safeMode = display->safeMode();
    }
    // A window of its own over the menu, owned by it, so that the menu's modality lets the
    // key that ends its wait through.
    auto splash = std::make_unique<frmSplash>(this);
    splash->setWindowFlag(Qt::Window);
    platform::VirtualScreen::instance().place(*splash);
    splash->show();
    splash->raise();
    splash->activateWindow();
    splash->setFocus();
    platform::DoEvents();

    cameraRadius = 6.0f;
    cameraAzimuth = -3.14159265f / 3;
    cameraElevation = 0;
    lastMouseX = lastMouseY = -1;
    resetDrawState();

    setPaths();
    clickHandlerEnabled_ = true;
    platform::DoEvents();
    loadMenuMusic();
    platform::DoEvents();
    playStartMusic();
    platform::DoEvents();
    loadInterfaceSounds();
    platform::DoEvents();
    loadCycleStatistics();
    platform::DoEvents();
    loadUpgrades();
    platform::DoEvents();
    loadEnvironments();
    if (!hasMenuStack()) initializeMenuStack();
    platform::DoEvents();
    if (menuStackSize() == 0) addNewMenu3D(createMainMenu());
    platform::DoEvents();
    createMenuLights();
    platform::DoEvents();
    ensureDefaults();
    platform::DoEvents();

    splash->doneLoading();
    // The splash's own timer redraws it; the wait sleeps until the key (or a tick) comes.
    platform::FramePacer keyWait(1000);
    platform::runFrameLoop(keyWait, {
        .running = [&] { return waitForSplashKey && !splash->pressedUnloadKey() && splash->isVisible(); },
        .waitBetweenSteps = true,
    });
    // The splash stays up until the menu's first frame is on screen.
    splash_ = std::move(splash);
}

void frmMainMenu::showFirstFrame() {
    skipOnFailure([this] { paintRenderPicture(); });
    show();
    raise();
    activateWindow();
    platform::DoEvents();
    if (splash_) {
        splash_->close();
        splash_.reset();
    }
}

void frmMainMenu::runMenuLoop() {
    namespace mode = modChangeRes;
    skipOnFailure([] { mode::saveOriginalDisplayMode(); });
    skipOnFailure([this] {
        if (applyStoredScreenMode()) revalidateVisualObjects();
    });
    skipOnFailure([this] {
        const QSize size = platform::VirtualScreen::instance().size();
        renderPicture_.resize(size.width(), size.height());
        platform::DoEvents();
        spriteSize_ = media::spriteSizeLimit(renderPicture_);
    });
    showFirstFrame();
    // Queued screens open over the window on screen: opened before, the focus moving to the
    // shown window would take the keyboard from them, which closes a screen.
    runQueuedActions();
    loaded_ = true;  // on screen, the splash gone

    platform::FramePacer pacer(10, platform::FramePacer::Rule::atLeast);
    pacer.start();
    platform::runFrameLoop(pacer, {
        .running = [this] { return !exitRequested && isVisible(); },
        // The picture changes only in a step: the hover highlight lasts one draw, so drawing
        // between steps would show the highlighted item plain most of the time. Between steps
        // the loop waits for events (the mouse, the screens' timers) or the next step.
        .step =
            [this] {
                skipOnFailure([this] { frameStep(); });
                repaintMenu();
                // The hover test runs every step, whether or not the mouse moved.
                skipOnFailure([this] { dispatchMouseToSubMenus(0, 0); });
            },
        .waitBetweenSteps = true,
    });
}

void frmMainMenu::repaintMenu() {
    bool drawn = false;
    skipOnFailure([&] { drawn = paintRenderPicture(); });
    if (drawn) picture_->present();
}

void frmMainMenu::onMouseMove(int button, int, float x, float y) { mouseMoved(int16_t(button), x, y); }

void frmMainMenu::onMouseDown(int button, int shift, float, float) {
    // The press took the keyboard from the screen that had it, which closed that screen alone
    // (a screen busy with a sub-screen stays open when the sub-screen closes).
    mousePressed(int16_t(button), int16_t(shift));
}

bool frmMainMenu::resizeMenuMetrics(bool minimizeMaximize) {
    try {
        if (minimizeMaximize)
            platform::minimizeAndRestore(*this, [this] { platform::VirtualScreen::instance().place(*this); });
        fitOpenedScreens();
        platform::DoEvents();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool frmMainMenu::revalidateVisualObjects() {
    const QSize size = platform::VirtualScreen::instance().size();
    if (size.width() > 0 && size.height() > 0) renderPicture_.resize(size.width(), size.height());
    spriteSize_ = media::spriteSizeLimit(renderPicture_);
    // The picture of the new mode shows at another scale: the screens on it follow, and are
    // drawn at once (a question about the new mode may hold the loop up).
    fitOpenedScreens();
    if (loaded_) repaintMenu();
    return true;
}

void frmMainMenu::fitOpenedScreens() {
    const QSize area = picture_->size();
    for (MenuScreen* screen : OpenedForms(openedForms_)) {
        screen->rescale();
        if (QWidget* w = screen->screenWindow())
            w->move((area.width() - w->width()) / 2, (area.height() - w->height()) / 2);
    }
}

void frmMainMenu::closeEvent(QCloseEvent* event) {
    // A close from the window manager is the exit page's Yes: the program ends.
    skipOnFailure([this] { ActionExitApp().execute(*this, nullptr, getPlayers()); });
    exitRequested = true;
    closeDown();
    event->accept();
}

void frmMainMenu::keyPressEvent(QKeyEvent*) {}  // the 3D pages are driven by the mouse

void frmMainMenu::closeDown() {
    if (closedDown_) return;
    closedDown_ = true;
    skipOnFailure([this] { initializeOpenedFormsContainer(); });
    skipOnFailure([] { modChangeRes::restoreOriginalDisplayMode(); });
    splash_.reset();
    if (music_) music_->terminate();
    music_.reset();
    drone_.reset();
    hide();
}

}  // namespace kelvo::shell
