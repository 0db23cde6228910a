/*
 * Edits the human player roster passed to execute. The list box mirrors the players' names in
 * roster order, and selecting an entry makes that player the host's current player and loads its
 * name and colour swatch. Name edits are written straight to the player and to its list entry. Add
 * appends a default human player while there are fewer than four. Remove deletes the selected
 * player after a prompt, but only while two or more remain. Change opens the shared colour dialog
 * on the host's current player and repaints the swatch afterwards.
 */
#include "game/screens/frmDMPlayer.h"

#include "game/screens/frmColorSelect.h"
#include "platform/draw/QtColor.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace kelvo::screens {

namespace {
constexpr uint32_t kFrame = 0x640000;  // RGB(0, 0, 100)
}

frmDMPlayer::frmDMPlayer(QWidget* menuWindow) : ScreenForm(menuWindow, "frmDMPlayer", QSize(2085, 4020), kFrame) {
    setWindowTitle("Player Setup");
}

void frmDMPlayer::buildWindow() {
    auto* heading = new platform::Label("Human Players:");
    heading->setForeColor(Qt::white);
    place(heading, {60, 45, 1410, 195});
    playerList = platform::named(new platform::ListBox, "playerList");
    playerList->setStyleSheet("QListWidget { color: rgb(0, 192, 0); }");
    place(playerList, {60, 285, 1965, 1185});
    cmdAdd = makeButton("Add", "cmdAdd", {60, 1560, 930, 375});
    cmdRemove = makeButton("Remove", "cmdRemove", {1095, 1560, 930, 375});
    place(new platform::Label("Name:"), {60, 2160, 465, 195});
    txtName = platform::named(new platform::TextBox, "txtName");
    place(txtName, {60, 2400, 1965, 285});
    place(new platform::Label("Color:"), {60, 2880, 525, 195});
    picColor = platform::named(new QLabel, "picColor");
    picColor->setAutoFillBackground(true);
    place(picColor, {600, 2880, 435, 495});
    cmdChange = makeButton("Change", "cmdChange", {1095, 2880, 930, 495});
    cmdAccept = makeButton("Accept", "cmdAccept", {840, 3570, 1185, 375});
    for (int y : {2040, 2760, 3480}) addLine({0, y}, {2040, y}, kWhite);

    on(playerList, &platform::ListBox::changed, &frmDMPlayer::playerList_Click);
    on(txtName, &platform::TextBox::changed, &frmDMPlayer::txtName_Change);
    on(cmdAdd, &QPushButton::clicked, &frmDMPlayer::cmdAdd_Click);
    on(cmdRemove, &QPushButton::clicked, &frmDMPlayer::cmdRemove_Click);
    on(cmdChange, &QPushButton::clicked, &frmDMPlayer::cmdChange_Click);
    on(cmdAccept, &QPushButton::clicked, &frmDMPlayer::cmdAccept_Click);
}

bool frmDMPlayer::execute(ScreenHost& host, std::shared_ptr<records::PlayerList> roster) {
    // frmMain is set before selectPlayer, which uses it.
    frmMain = &host;
    playerList->clearEntries();
    players = std::move(roster);
    // List rows follow roster order: row i is player item i + 1.
    for (const auto& p : *players) playerList->addEntry(QString::fromStdString(p->name()));
    if (players->count() >= 1) selectPlayer(1);
    registerWith(host);
    return true;
}

void frmDMPlayer::selectPlayer(int32_t index) {
    // index is 1-based into players; the list row set below is index - 1.
    currentPlayer = players->item(index);
    frmMain->setCurrentPlayer(currentPlayer);
    showCurrentColour();
    playerList->setListIndex(index - 1);
    txtName->setText(QString::fromStdString(currentPlayer->name()));
}

void frmDMPlayer::showCurrentColour() {
    // With no current player, the swatch shows colour 0.
    const QColor colour = platform::toQColor(static_cast<uint32_t>(currentPlayer ? currentPlayer->color() : 0));
    QPalette p = picColor->palette();
    p.setColor(QPalette::Window, colour);
    picColor->setPalette(p);
    // The swatch's own style: the screen's black ground of captions is not for it.
    picColor->setStyleSheet("QLabel { background-color: " + colour.name() + "; }");
}

void frmDMPlayer::playerList_Click() {
    const int selected = playerList->listIndex();
    // Ignores a click with nothing selected, with no roster, or on a row past the roster's end.
    if (selected < 0 || !players || selected >= players->count()) return;
    selectPlayer(selected + 1);
    playSound("click");
}

void frmDMPlayer::txtName_Change() {
    playSound("type");
    // The sound plays even with no player; the name is written only when there is one.
    if (!currentPlayer) return;
    currentPlayer->setName(txtName->text().toStdString());
    const int selected = playerList->listIndex();
    if (selected >= 0) playerList->setEntryText(selected, txtName->text());
}

void frmDMPlayer::cmdAdd_Click() {
    const int32_t n = players->count();
    // Caps the roster at four. With three players the new one is named Player 4, and 3 is passed
    // to createDefaultPlayer.
    if (n >= 4) return;
    auto p = frmMain->createDefaultPlayer("Player " + std::to_string(n + 1), n);
    p->setHuman(true);
    players->add(p);
    playerList->addEntry(QString::fromStdString(p->name()));
    selectPlayer(n + 1);
}

void frmDMPlayer::cmdRemove_Click() {
    const int selected = playerList->listIndex();
    const std::string name = selected >= 0 ? playerList->entryText(selected).toStdString() : std::string();
    const int answer = ask("Are you sure you want to delete " + name + ".  Doing so will delete all his records.", 4);
    // Removal needs answer 6 from ask, at least two players and a selection. players is 1-based,
    // hence selected + 1, and afterwards the first list row is selected.
    if (answer == 6 && players->count() >= 2 && selected >= 0) {
        players->remove(selected + 1);
        playerList->removeEntry(selected);
        playerList->setListIndex(0);
    }
}

void frmDMPlayer::cmdChange_Click() {
    platform::FlagScope choosing(busy);
    // A window of the menu, not a control of this screen: it outlives the screen's showings.
    if (!colourDialog) colourDialog = new frmColorSelect(parentWidget() ? parentWidget() : this);
    frmColorSelect& dialog = *colourDialog;
    dialog.initialize(*frmMain);
    playSound("click");
    // A zero-delay timer fires from inside the dialog's exec loop, once it is running, so
    // whileChoosingColour acts on the open dialog.
    if (whileChoosingColour) QTimer::singleShot(0, &dialog, [this, &dialog] { whileChoosingColour(dialog); });
    dialog.showModal();
    // Repaints from the current player, whom the dialog's arrows and Accept may have changed.
    showCurrentColour();
}

void frmDMPlayer::cmdAccept_Click() {
    playSound("click");
    closeScreen();
}

}  // namespace kelvo::screens
