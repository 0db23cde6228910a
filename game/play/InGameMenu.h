#pragma once
// The pause menu and its exit confirmation: small black windows driven only by the arrow keys
// and Enter, with menu sounds, whose selected entry glows in a slowly wandering colour.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QTimer;

namespace kelvo::media { class TonekSound; }

namespace kelvo::play {

class GameWindow;

// The colour of the selected entry: each channel drifts by 1 to 4 per tick, bouncing between
// 0 and 255.
struct GlowColour {
    std::array<int16_t, 3> value{0, 0, 0};
    std::array<bool, 3> rising{false, false, false};
    // One tick: a random step per channel (red, green, blue), then the bounces.
    void tick();
    uint32_t colour() const;  // 0x00BBGGRR
};

// What the two windows share: the layout, the sounds, the selection with its wrap, the glow.
class InGameMenu : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        const char* text;
        int left, top, width, height;  // twips
    };

    ~InGameMenu() override;

    // Keeps the game window; true when one was given.
    bool initialize(GameWindow* backgroundForm);

    int16_t selected() const { return selected_; }
    QLabel* option(int index) const { return options_.at(static_cast<std::size_t>(index)); }
    const GlowColour& glow() const { return glow_; }
    // One tick of the glow timer (10 ms).
    void timerTick();

    // The menu sounds' folder, the program folder followed by "\sounds\menu\".
    static std::string menuSoundPath();

protected:
    InGameMenu(const char* name, const char* title, int titleLeft, int titleWidth, const std::vector<Entry>& entries,
               int16_t defaultEntry);

    // The keys the window reacts to (virtual-key codes); scroll moves the selection by -1 or
    // +1 with the scroll sound; select plays the select sound and calls choose().
    void keyDown(int keyCode);
    virtual int scrollKeyFor(int keyCode) const = 0;  // -1, +1, or 0 for none
    virtual void choose() = 0;

    GameWindow* backgroundForm() const { return backgroundForm_; }
    void close();  // the window unloads itself

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    void ensureKeySounds();
    static void playOnce(media::TonekSound* sound);

    GameWindow* backgroundForm_ = nullptr;
    std::vector<QLabel*> options_;
    int16_t selected_ = 0;
    int16_t defaultEntry_ = 0;
    GlowColour glow_;
    QTimer* timer1_ = nullptr;
    std::unique_ptr<media::TonekSound> scrollSound_, selectSound_, appearSound_;
};

// "Exit?": Yes or No, moved with Left and Right.
class frmExitYesNo : public InGameMenu {
    Q_OBJECT
public:
    frmExitYesNo();
    // 6 (yes) when "Yes" is selected, otherwise 7 (no).
    int16_t getChoice() const;

protected:
    int scrollKeyFor(int keyCode) const override;
    void choose() override;
};

// "Pause": Resume, Exit to menu, Exit to system. The exits are confirmed in a new frmExitYesNo.
class frmPauseGame : public InGameMenu {
    Q_OBJECT
public:
    frmPauseGame();

protected:
    int scrollKeyFor(int keyCode) const override;
    void choose() override;
};

// Shows the pause menu over the game window until it is closed. It takes every key meanwhile;
// each key released still reaches `keyUp` (a virtual-key code), so that after Resume every key
// is as the keyboard has it.
void showPauseMenu(frmPauseGame& menu, GameWindow* game, const std::function<void(int)>& keyUp);

}  // namespace kelvo::play
