#pragma once
// The credits as a typewriter: one character every second menu frame, finished lines stacking
// up above the one being typed (eleven at most), starting over after the last line.
#include <deque>
#include <string>
#include <vector>

#include "game/screens/ScreenForm.h"

class QPushButton;

namespace kelvo::screens {

class frmCredits : public ScreenForm {
    Q_OBJECT
public:
    explicit frmCredits(QWidget* menuWindow);

    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;
    bool frameMove(ScreenHost& sender) override;

    static const std::vector<std::string>& creditLines();
    const std::deque<std::string>& finishedLines() const { return shownLines; }
    // The part of the current line typed so far; empty before the first step.
    std::string typedPart() const;

private:
    void buildWindow() override;
    void drawContent() override;
    void cmdAccept_Click();

    QPushButton* cmdAccept = nullptr;
    std::deque<std::string> shownLines;
    int32_t lineIndex = 0;
    int32_t typedChars = 0;
    int32_t frameCounter = 0;
};

}  // namespace kelvo::screens
