#pragma once
// What every screen opened inside the 3D menu shares: it is a child of the menu window, placed
// in twips; it shows the part of the menu picture that lies under it, framed in its colour; it
// plays the menu's sounds; and it closes without saving as soon as the user turns back to the
// menu, unless it is busy with a dialog of its own.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/ScreenHost.h"
#include "platform/draw/Picture.h"

class QPushButton;

namespace kelvo::screens {

using shell::ScreenHost;

// The screens' colours.
inline constexpr uint32_t kGreen = 0x00FF00;
inline constexpr uint32_t kWhite = 0xFFFFFF;

class ScreenForm : public QWidget, public shell::MenuScreen {
    Q_OBJECT
public:
    ~ScreenForm() override;

    // Builds the window anew with its design values (the load step), centres it on the menu
    // window, shows it and gives it the keyboard.
    void showScreen() override;
    bool frameMove(ScreenHost&) override { return true; }
    // The background and the frame, then drawContent. A failure draws a placeholder instead.
    bool draw(ScreenHost& sender) override;
    bool mouseMove(int, int, float, float) override { return false; }
    bool mouseDown(int, int, float, float) override { return false; }
    bool mouseUp(int, int, float, float) override { return false; }
    bool mouseClick() override { return false; }
    void deactivate() override;
    void unloadScreen() override { closeScreen(); }
    QWidget* screenWindow() override { return this; }
    // Lays the open screen out again at the menu picture's scale now, as a showing at it would:
    // size, style, controls, canvases and lines; the controls keep their contents.
    void rescale() override;

    bool isBusy() const { return busy; }
    bool isOpen() const { return loaded_; }
    // The screen's own drawing surface: the menu picture under it, its frame and its texts.
    const platform::Picture& surface() const { return surface_; }

protected:
    // `clientTwips` is the inner size; no frame colour for screens that draw themselves.
    ScreenForm(QWidget* menuWindow, const char* objectName, QSize clientTwips,
               std::optional<uint32_t> frameColour);

    // Creates the controls with their design values; runs at every showing.
    virtual void buildWindow() = 0;
    // The load step, after buildWindow; it must not use frmMain.
    virtual void Form_Load() {}
    // Extra work of the unload step, before the screen unregisters.
    virtual void Form_Unload() {}
    // What a screen draws over its background, every repaint.
    virtual void drawContent() {}
    // Scaled values a screen set on its own (style sheets of its controls, fonts), after a
    // rescale by `ratio`.
    virtual void Form_Rescale(double ratio) { (void)ratio; }

    // Keeps the menu window and registers with it (the first steps of every execute).
    void registerWith(ScreenHost& host);
    // Unregisters and unloads; a second call does nothing.
    void closeScreen();

    // Runs a handler of the user's input; an error is shown in the menu's message box and the
    // program goes on (the career lives only in memory).
    void guarded(const std::function<void()>& handler);
    // Connects a control's signal to a handler of this screen, run through guarded().
    template <class Control, class Signal, class Screen>
    void on(Control* control, Signal signal, void (Screen::*handler)()) {
        Screen* self = static_cast<Screen*>(this);
        connect(control, signal, this, [this, self, handler] { guarded([self, handler] { (self->*handler)(); }); });
    }

    // The menu's sound of that key, when the screen has a menu window.
    void playSound(const std::string& key);
    // Asks in the menu's message box, busy while it is open; the pressed button's code.
    int ask(const std::string& message, int32_t mType);

    // The menu picture's scale on screen: design twips to this screen's pixels, and font sizes.
    double scale() const { return scale_; }
    int scaled(int twips) const;
    QSize scaledSize(QSize twips) const;
    QRect scaledRect(QRect twips) const;
    // A font size in points for a style sheet, at the menu's scale ("9.50pt").
    QString points(double size) const;
    // The block of the menu picture (its pixels) under an area of this screen (its pixels).
    QRect menuPictureUnder(QRect area) const;

    // Control factories: placed in twips (left, top, width, height) on this screen.
    QPushButton* makeButton(const QString& caption, const char* name, QRect twips);
    void place(QWidget* control, QRect twips);
    // A picture of its own drawn over the surface at a rectangle in twips (pixel scale).
    platform::Picture& addCanvas(QRect twips);
    QRect canvasRect(const platform::Picture& canvas) const;
    // Copies the block of the canvas's size at the surface's top-left corner into the canvas.
    void copyFormBackground(platform::Picture& canvas);
    // Separator lines drawn on the surface after the background, in twips.
    void addLine(QPoint fromTwips, QPoint toTwips, uint32_t colour);

    void paintEvent(QPaintEvent* event) override;
    // Tab walks this screen's controls (the menu picture it stands on keeps Tab from its children).
    bool focusNextPrevChild(bool next) override;

    ScreenHost* frmMain = nullptr;
    bool busy = false;
    platform::Picture surface_;

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    // Reads the scale and place of the menu picture this screen stands on.
    void updateMetrics();
    // Sets a control's geometry from its design rectangle at the current scale.
    void fit(QWidget* control, QRect twips);

    struct Placed {
        QPointer<QWidget> control;
        QRect twips;
    };
    struct Canvas {
        QRect twips;
        QRect rect;
        std::unique_ptr<platform::Picture> picture;
    };
    struct Line {
        QPoint fromTwips, toTwips;
        uint32_t colour;
    };
    QSize clientTwips_;
    double scale_ = 1;
    QPoint pictureOrigin_;
    std::optional<uint32_t> frameColour_;
    std::vector<Placed> placed_;
    std::vector<Canvas> canvases_;
    std::vector<Line> lines_;
    bool loaded_ = false;
    bool closing_ = false;
};

// The default text of a whole number, as the screens show money and counts.
inline std::string decimal(int64_t v) { return std::to_string(v); }

}  // namespace kelvo::screens
