#pragma once
// The key maps: four maps of five keys, each captured with the key capture window, saved to
// the key-map file on Accept and given to the menu's players (player n gets map n).
#include <QDialog>

#include "game/screens/ScreenForm.h"
#include "records/DataFiles.h"
#include "records/Settings.h"

class QPushButton;
namespace kelvo::platform {
class Label;
}

namespace kelvo::screens {

// "Press New Key": takes the first key released while it is active, as a Windows virtual-key
// code. Escape is a key like any other here; auto-repeat releases are ignored.
class frmKeyEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmKeyEntry(QWidget* parent);
    int16_t getKey() const { return capturedKey; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int16_t capturedKey = 0;
};

class frmPlayerOptions : public ScreenForm {
    Q_OBJECT
public:
    explicit frmPlayerOptions(QWidget* menuWindow);

    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;

    static constexpr int kRows = 4, kColumns = 5;
    // Tests drive the modal capture through this hook; it runs once the window is up.
    std::function<void(frmKeyEntry&)> whileCapturing;

private:
    void buildWindow() override;
    void Form_Load() override;
    void showKeyNames();
    void keyButton_Click(int row, int column);
    void cmdAccept_Click();

    QPushButton* keyButtons[kRows][kColumns] = {};
    platform::Label* lblPlayer[kRows] = {};
    QPushButton* cmdAccept = nullptr;

    records::keyCodeToString keyNames;
    std::shared_ptr<records::PlayerList> keyMaps;
    std::shared_ptr<records::PlayerList> players;
};

}  // namespace kelvo::screens
