#pragma once
// The help screens: the About box, the instructions page and the first-run prompt, with the
// first-run flag file "instP.int" that the prompt writes.
#include <QTextBrowser>
#include <memory>

#include "game/screens/Career.h"
#include "game/screens/ScreenForm.h"
#include "media/TonekSound.h"

class QPushButton;
namespace kelvo::platform {
class CheckBox;
class Label;
}  // namespace kelvo::platform

namespace kelvo::screens {

class frmAbout : public ScreenForm {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* menuWindow);
    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow() override;
    void Form_Load() override;
    void Form_Rescale(double ratio) override;
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void paintPicture();
    void styleTitle();

    platform::Label* lblTitle = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    std::shared_ptr<media::TonekSound> clickSound;
};

// Shows pages of the instructions folder only: links and pictures that lead outside it, or to
// the network, are not followed, and nothing is scripted.
class InstructionsBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit InstructionsBrowser(QWidget* parent = nullptr);
    // The page opened, or an empty URL when it lies outside the folder.
    QUrl openInside(const QUrl& url);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    bool inside(const QUrl& url) const;
};

class frmInstructions : public ScreenForm {
    Q_OBJECT
public:
    explicit frmInstructions(QWidget* menuWindow);
    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;

private:
    void buildWindow() override;
    void Form_Load() override;
    void Command4_Click();
    void resizeEvent(QResizeEvent* event) override;

    QPushButton* Command4 = nullptr;
    InstructionsBrowser* WebBrowser1 = nullptr;
};

// The first-run flag: -1 when the prompt is not to be shown again, 0 (also for a missing file)
// while it is.
int16_t readFirstRunFlag();

class frmInstPrompt : public ScreenForm {
    Q_OBJECT
public:
    explicit frmInstPrompt(QWidget* menuWindow);
    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;

    static std::string promptText();
    // The instructions screen the prompt's button opened last, if it is still there.
    frmInstructions* openedInstructions() const { return instructions.data(); }

private:
    void buildWindow() override;
    void Form_Unload() override;
    void drawContent() override;
    void cmdInstructions_Click();
    void cmdClose_Click();

    QPushButton* cmdInstructions = nullptr;
    QPushButton* cmdClose = nullptr;
    platform::CheckBox* chkDontShow = nullptr;
    TextRect textRect;
    QPointer<frmInstructions> instructions;
};

}  // namespace kelvo::screens
