#include "game/shell/frmMsgBox.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "game/shell/MenuRelatedMod.h"
#include "media/TonekSound.h"
#include "platform/Services.h"
#include "platform/forms/WidgetServices.h"
#include "records/GameRelatedMod.h"

#include <algorithm>

namespace kelvo::shell {

using platform::askingWindow;
using platform::centreOnAsker;

namespace {
// A function-local static: it stays empty until menuMessageBox or setMenuMessageBox fills it.
std::shared_ptr<MenuMessageBox>& installed() {
    static std::shared_ptr<MenuMessageBox> box;
    return box;
}
}  // namespace

MenuMessageBox& menuMessageBox() {
    if (!installed()) installed() = std::make_shared<frmMsgBox>();
    return *installed();
}

void setMenuMessageBox(std::shared_ptr<MenuMessageBox> box) { installed() = std::move(box); }

frmMsgBox::frmMsgBox(QWidget* parent) : QDialog(parent) {
    setObjectName("frmMsgBox");
    setWindowTitle("Kelvo");  // frameless, but a task switcher still lists it
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(161, 89);
    setStyleSheet(
        "QWidget { font-family: 'MS Sans Serif'; font-size: 8pt; }"
        "QDialog { background: black; border: 1px solid rgb(0, 160, 0); }"
        "QLabel { background: black; color: rgb(0, 255, 0); }"
        "QPushButton { background: rgb(128, 128, 128); color: black; border: 1px solid rgb(200, 200, 200); }"
        "QPushButton:focus { border: 1px solid white; }"
        "QPushButton:pressed { background: rgb(96, 96, 96); }");
    text_ = new QLabel(this);
    text_->setObjectName("Text1");
    text_->setGeometry(0, 0, 161, 65);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setTextFormat(Qt::PlainText);  // names from data are shown as written, never as markup
    text_->setMargin(4);
    Command1_ = new QPushButton(this);
    Command1_->setObjectName("Command1");
    Command1_->setGeometry(0, 64, 81, 25);
    // Default and auto-default let Enter press the first button; the second button does not take
    // that role when it has focus.
    Command1_->setDefault(true);
    Command1_->setAutoDefault(true);
    Command2_ = new QPushButton(this);
    Command2_->setObjectName("Command2");
    Command2_->setGeometry(80, 64, 81, 25);
    Command2_->setAutoDefault(false);
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

frmMsgBox::~frmMsgBox() = default;

void frmMsgBox::showMessage(const std::string& message, int32_t mType) {
    mType_ = mType;
    // Until a button is pressed the answer is the one a closed box gives.
    result_ = mType == 4 ? 7 : 2;
    switch (mType) {
        case 4:
            Command1_->setText("&Yes");
            Command2_->setText("&No");
            Command2_->show();
            break;
        case 1:
            Command1_->setText("&Ok");
            Command2_->setText("&Cancel");
            Command2_->show();
            break;
        case 5:
            Command1_->setText("&Retry");
            Command2_->setText("&Cancel");
            Command2_->show();
            break;
        default:
            Command1_->setText("&Ok");
            Command2_->hide();
            break;
    }
    // Break chances inside long names (paths), so word wrapping never cuts one off.
    QString shown = QString::fromLatin1(message.data(), qsizetype(message.size()));
    // A zero-width space follows each backslash or slash, so "C:\Games\x.dat" may break after
    // either backslash without showing anything extra.
    for (QChar c : {QChar('\\'), QChar('/')}) shown.replace(c, QString(c) + QChar(0x200B));
    text_->setText(shown);
    fitToMessage();
    centreOnAsker(*this, askingWindow());
    playOpeningSound();
    Command1_->setFocus();
    // exec blocks until a button or reject ends the dialog, so showMessage returns only once
    // result_ holds the answer.
    exec();
}

void frmMsgBox::fitToMessage() {
    // The design size when the message fits it; a longer message widens the box, then makes
    // it taller, so that every word of it shows.
    constexpr int kWidth = 161, kTextHeight = 65, kButtonWidth = 81, kButtonHeight = 25, kMaxWidth = 401;
    ensurePolished();
    text_->ensurePolished();
    const QFontMetrics fm(text_->font());
    const int margin = text_->margin();
    auto heightAt = [&](int width) {
        // The wrap width leaves the label's margin on both sides, and the height is practically
        // unbounded so only wrapping limits the result.
        const QRect room(0, 0, width - 2 * margin, 1 << 20);
        return fm.boundingRect(room, int(text_->alignment()) | Qt::TextWordWrap, text_->text()).height() + 2 * margin;
    };
    int width = kWidth;
    while (width < kMaxWidth && heightAt(width) > kTextHeight) width += 80;
    const int textHeight = std::max(kTextHeight, heightAt(width));
    // The buttons overlap the text by one pixel, so a 65-high text area gives the design height of
    // 89.
    setFixedSize(width, textHeight + kButtonHeight - 1);
    text_->setGeometry(0, 0, width, textHeight);
    // The pair of buttons keeps its 161-pixel width and is centred: at width 321 it starts at 80,
    // and the second button starts one pixel left of where the first ends.
    const int left = (width - kWidth) / 2;
    Command1_->setGeometry(left, textHeight - 1, kButtonWidth, kButtonHeight);
    Command2_->setGeometry(left + kButtonWidth - 1, textHeight - 1, kButtonWidth, kButtonHeight);
}

int32_t frmMsgBox::firstButtonResult() const {
    switch (mType_) {
        case 4: return 6;
        case 1: return 1;
        case 5: return 4;
        case 0: return 1;
        default: return 5;
    }
}

int32_t frmMsgBox::secondButtonResult() const {
    switch (mType_) {
        case 4: return 7;
        case 1:
        case 5: return 2;
        default: return 0;
    }
}

// The codes follow the current style: a Yes/No box gives 6 or 7, OK/Cancel gives 1 or 2,
// Retry/Cancel gives 4 or 2.
void frmMsgBox::Command1_Click() { answer(firstButtonResult()); }
void frmMsgBox::Command2_Click() { answer(secondButtonResult()); }

void frmMsgBox::reject() {
    result_ = mType_ == 4 ? 7 : 2;
    playAnswerSound(result_);
    QDialog::reject();
}

void frmMsgBox::keyPressEvent(QKeyEvent* event) {
    // The box has no cancel button, so Escape does nothing.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void frmMsgBox::answer(int32_t result) {
    result_ = result;
    playAnswerSound(result);
    accept();
}

void frmMsgBox::playOpeningSound() {
    // The three opening waves are loaded once, on the first message, and kept with the window.
    if (!openingSounds_) {
        openingSounds_ = std::make_unique<media::TonekSoundCollector>();
        for (const char* name : {"msg1.wav", "msg2.wav", "msg3.wav"})
            openingSounds_->addWaveFile(MenuRelatedMod::menuSoundPath + name, 0);
    }
    const int32_t count = openingSounds_->getNumWaveFiles();
    if (count > 0) {
        const int32_t k = records::GameRelatedMod::randomLong(count, 1);
        // Stopping first makes a wave still sounding from an earlier box restart from its
        // beginning.
        openingSounds_->stopWaveFile(k);
        openingSounds_->playWaveFile(k, false);
    }
}

void frmMsgBox::playAnswerSound(int32_t result) {
    // All three answer sounds are loaded together, on the first answer.
    if (!okSound_) {
        auto load = [](const char* name) {
            auto s = std::make_shared<media::TonekSound>();
            s->OpenFile(MenuRelatedMod::menuSoundPath + name);
            return s;
        };
        okSound_ = load("no.wav");
        yesSound_ = load("yes.wav");
        noSound_ = load("no.wav");
    }
    std::shared_ptr<media::TonekSound> s;
    // Codes with no sound here, such as 5 or 0, leave s empty, and nothing plays.
    if (result == 1) s = okSound_;
    else if (result == 2 || result == 7) s = noSound_;
    else if (result == 4 || result == 6) s = yesSound_;
    if (s) {
        s->StopPlay();
        s->Play(false);
    }
}

}  // namespace kelvo::shell
