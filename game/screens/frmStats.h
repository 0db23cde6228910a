#pragma once
// The statistics: one row per player of the roster (name, money, frags, cycle) in the player's
// colour, the frag leader's row in bold, drawn anew at every repaint.
#include "game/screens/ScreenForm.h"
#include "records/DataFiles.h"

class QPushButton;

namespace kelvo::screens {

class frmStats : public ScreenForm {
    Q_OBJECT
public:
    explicit frmStats(QWidget* menuWindow);

    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;

    // The table's rows as drawn: the headers, then one row of four cells per player.
    std::vector<std::vector<std::string>> table() const;
    // The 1-based roster position of the only player with the most frags; -1 for a tie or none.
    int32_t findFragLeader() const;

private:
    void buildWindow() override;
    void drawContent() override;
    void drawStatistics(platform::Picture& pic);
    void cmdClose_Click() { closeScreen(); }

    QPushButton* cmdClose = nullptr;
    platform::Picture* picCanvas = nullptr;
    std::shared_ptr<records::PlayerList> players;
    std::shared_ptr<records::CycleList> cycles;
};

}  // namespace kelvo::screens
