#pragma once
// The colour choice: a modal dialog in which the menu's current player steps through the
// palette positions the colour configuration allows for the game type; Accept also sets the
// player's team from the chosen position.
#include <QDialog>
#include <memory>
#include <vector>

#include "game/shell/ScreenHost.h"
#include "records/PlayerInfo.h"

class QLabel;
class QPushButton;

namespace kelvo::screens {

class frmColorSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmColorSelect(QWidget* parent);

    void initialize(shell::ScreenHost& frmMain) { this->frmMain = &frmMain; }
    // Reads the colour configuration and the player (the load step); errors reach the caller,
    // and the dialog is not shown then.
    void load();
    // Loads, then shows the dialog modally until Accept closes it.
    void showModal();

    int32_t chosenPosition() const { return chosen; }
    int32_t lowestPosition() const { return rangeLow; }
    int32_t highestPosition() const { return rangeHigh; }
    // The colours the three swatches show: before, chosen, after.
    std::vector<int32_t> swatchColours() const;

protected:
    // Only Accept closes the dialog: Escape and the close box leave it open, so the team number
    // never goes stale beside a colour the arrows changed.
    void reject() override {}

private:
    void cmdLeft_Click();
    void cmdRight_Click();
    void Command1_Click();
    void loadPlayerAndRange();
    void findColourRange(const std::string& name);
    void showSwatches();
    void choose(int32_t position);
    int32_t colourAt(int32_t position) const;

    shell::ScreenHost* frmMain = nullptr;
    records::PlayerRef currentPlayer;
    std::vector<int32_t> palette;
    std::vector<std::tuple<std::string, int32_t, int32_t>> colourRanges;
    int32_t rangeLow = 0, rangeHigh = 0;
    int32_t chosen = 0;
    int32_t before = 0, after = 0;
    QLabel* picColor[3] = {nullptr, nullptr, nullptr};
    QPushButton* cmdLeft = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* Command1 = nullptr;
};

}  // namespace kelvo::screens
