#pragma once
// The menu's own message box: black, green text, grey buttons, with sounds. One shared window;
// showMessage shows it modally and getResult gives the button pressed, in the system box's
// codes (1 OK, 2 Cancel, 4 Retry, 5 Ignore, 6 Yes, 7 No).
#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

class QLabel;
class QPushButton;

namespace kelvo::media {
class TonekSound;
class TonekSoundCollector;
}

namespace kelvo::shell {

// The menu's questions and refusals go through this; tests install a recording stand-in.
class MenuMessageBox {
public:
    virtual ~MenuMessageBox() = default;
    // mType 4 Yes/No, 1 OK/Cancel, 5 Retry/Cancel, anything else a lone OK. Returns when answered.
    virtual void showMessage(const std::string& message, int32_t mType) = 0;
    virtual int32_t getResult() const = 0;
};

// The shared box: the window below unless a stand-in was installed.
MenuMessageBox& menuMessageBox();
// Installs a stand-in; an empty reference puts the window back.
void setMenuMessageBox(std::shared_ptr<MenuMessageBox> box);

class frmMsgBox : public QDialog, public MenuMessageBox {
    Q_OBJECT
public:
    explicit frmMsgBox(QWidget* parent = nullptr);
    ~frmMsgBox() override;

    void showMessage(const std::string& message, int32_t mType) override;
    int32_t getResult() const override { return result_; }

    QLabel* textArea() const { return text_; }
    // The code each button gives under the current style.
    int32_t firstButtonResult() const;
    int32_t secondButtonResult() const;

protected:
    // Closed by the window manager (or Escape): answered No or Cancel, never a stale answer.
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Command1_Click();
    void Command2_Click();
    void answer(int32_t result);
    // Sizes the box and its text area to the message (the design size at least).
    void fitToMessage();
    void playOpeningSound();
    void playAnswerSound(int32_t result);

    int32_t mType_ = 0;
    int32_t result_ = 0;
    QLabel* text_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    std::unique_ptr<media::TonekSoundCollector> openingSounds_;
    std::shared_ptr<media::TonekSound> okSound_, yesSound_, noSound_;
};

}  // namespace kelvo::shell
