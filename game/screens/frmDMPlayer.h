#pragma once
// The roster: lists the human players, adds one (up to four), removes one (never the last),
// renames the selected one and opens the colour choice for it. The selected player is the
// menu's current player.
#include <QPointer>

#include "game/screens/ScreenForm.h"
#include "records/DataFiles.h"

class QLabel;
class QPushButton;
namespace kelvo::platform {
class ListBox;
class TextBox;
}  // namespace kelvo::platform

namespace kelvo::screens {

class frmColorSelect;

class frmDMPlayer : public ScreenForm {
    Q_OBJECT
public:
    explicit frmDMPlayer(QWidget* menuWindow);

    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;

    const records::PlayerRef& selectedPlayer() const { return currentPlayer; }
    // Tests drive the modal colour choice through this hook; it runs once the dialog is up.
    std::function<void(frmColorSelect&)> whileChoosingColour;

private:
    void buildWindow() override;

    void playerList_Click();
    void txtName_Change();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdChange_Click();
    void cmdAccept_Click();
    void selectPlayer(int32_t index);
    void showCurrentColour();

    platform::ListBox* playerList = nullptr;
    platform::TextBox* txtName = nullptr;
    QLabel* picColor = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdAccept = nullptr;

    std::shared_ptr<records::PlayerList> players;
    records::PlayerRef currentPlayer;
    // The one colour choice of this screen, made at its first use: it keeps its colour range
    // from one showing to the next.
    QPointer<frmColorSelect> colourDialog;
};

}  // namespace kelvo::screens
