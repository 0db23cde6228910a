/*
 * Edits the key bindings of four players through a grid of buttons, one row per player and one
 * column per key. Form_Load reads the key-map file and pads it to four maps. A click opens
 * frmKeyEntry modally and writes the released key into that row's map. Accept saves the maps and
 * copies each one onto the matching menu player. Maps and players are both read through 1-based
 * item indices, so row r uses item r + 1.
 */
#include "game/screens/frmPlayerOptions.h"

#include "game/screens/Career.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Twips.h"
#include "platform/io/VirtualKeys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace kelvo::screens {

namespace {
constexpr uint32_t kFrame = 0x006400;  // RGB(0, 100, 0)
// Both tables follow the column order that keyOf and setKey switch on (0 left, 1 right, 2 up, 3
// down, 4 nitro), and each holds kColumns entries.
const char* const kColumnNames[] = {"cmdLeftKey", "cmdRightKey", "cmdUpKey", "cmdDownKey", "cmdNitroKey"};
const char* const kColumnLabels[] = {"Left Key:", "Right Key:", "Up Key:", "Down Key:", "Nitro Key:"};

std::string keyMapName() { return platform::programFolder().string() + "\\pkm"; }

// Column 4, and any column past it, falls to the default branch and reads the nitro key; setKey
// below keeps the same mapping.
int16_t keyOf(const records::CPlayerInfo& p, int column) {
    switch (column) {
    case 0: return p.leftKey();
    case 1: return p.rightKey();
    case 2: return p.upKey();
    case 3: return p.downKey();
    default: return p.nitroKey();
    }
}

void setKey(records::CPlayerInfo& p, int column, int16_t code) {
    switch (column) {
    case 0: p.setLeftKey(code); break;
    case 1: p.setRightKey(code); break;
    case 2: p.setUpKey(code); break;
    case 3: p.setDownKey(code); break;
    default: p.setNitroKey(code); break;
    }
}
}  // namespace

frmKeyEntry::frmKeyEntry(QWidget* parent) : QDialog(parent) {
    setObjectName("frmKeyEntry");
    setWindowTitle("Press New Key");
    setModal(true);
    // A window of its own: the screen's scaled font does not carry over to it.
    setStyleSheet("QDialog { background-color: black; } "
                  "QLabel { color: rgb(0, 255, 0); font-family: 'MS Sans Serif'; font-size: 8pt; }");
    setFixedSize(platform::twipsSize(2400, 900));
    auto* text = new QLabel("Press New Key", this);
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(rect());
}

// Without this override, QDialog's own key handling would close the window on Escape, or press a
// default button on Enter, before the release could be captured.
void frmKeyEntry::keyPressEvent(QKeyEvent* event) { event->accept(); }  // Escape and Enter are keys too

void frmKeyEntry::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    capturedKey = static_cast<int16_t>(platform::io::virtualKeyCode(*event));
    // accept() ends exec() with Accepted, which is the only outcome that keyButton_Click binds.
    accept();
}

frmPlayerOptions::frmPlayerOptions(QWidget* menuWindow)
    : ScreenForm(menuWindow, "frmPlayerOptions", QSize(10080, 2760), kFrame) {
    setWindowTitle("Player Options");
}

void frmPlayerOptions::buildWindow() {
    for (int c = 0; c < kColumns; ++c)
        place(new platform::Label(kColumnLabels[c]), {2280 + c * 1560, 120, 1500, 195});
    for (int r = 0; r < kRows; ++r) {
        lblPlayer[r] = platform::named(new platform::Label("Player " + QString::number(r + 1) + ":"),
                                       ("lblPlayer" + std::to_string(r)).c_str());
        place(lblPlayer[r], {120, 420 + r * 450, 2100, 195});
        for (int c = 0; c < kColumns; ++c) {
            keyButtons[r][c] = makeButton("[Nothing]", (std::string(kColumnNames[c]) + std::to_string(r)).c_str(),
                                          {2280 + c * 1560, 360 + r * 450, 1500, 375});
            connect(keyButtons[r][c], &QPushButton::clicked, this,
                    [this, r, c] { guarded([this, r, c] { keyButton_Click(r, c); }); });
        }
    }
    addLine({0, 2205}, {10080, 2205}, kWhite);
    cmdAccept = makeButton("Accept", "cmdAccept", {8745, 2295, 1215, 375});
    on(cmdAccept, &QPushButton::clicked, &frmPlayerOptions::cmdAccept_Click);
}

void frmPlayerOptions::Form_Load() {
    std::string name = keyMapName();
    keyMaps = records::KeyMapsIO::openPlayerKeyMaps(name);
    // A missing or unreadable file gives an empty list instead of failing the screen.
    if (!keyMaps) keyMaps = std::make_shared<records::PlayerList>();
    // Four players need four maps; a short file is padded with empty ones.
    while (keyMaps->count() < kRows) keyMaps->add(std::make_shared<records::CPlayerInfo>());
    showKeyNames();
}

void frmPlayerOptions::showKeyNames() {
    // Bounded by the map count as well, though Form_Load has already padded the list to kRows.
    for (int r = 0; r < kRows && r < keyMaps->count(); ++r)
        for (int c = 0; c < kColumns; ++c)
            keyButtons[r][c]->setText(QString::fromStdString(keyNames.toString(keyOf(*keyMaps->item(r + 1), c))));
}

bool frmPlayerOptions::execute(ScreenHost& host, std::shared_ptr<records::PlayerList> roster) {
    registerWith(host);
    players = std::move(roster);
    for (int r = 0; r < kRows; ++r) {
        QString caption = "Player " + QString::number(r + 1) + ":";
        // With two players, rows 3 and 4 keep the bare captions "Player 3:" and "Player 4:".
        if (players && players->count() >= r + 1)
            caption += " " + QString::fromStdString(trimmed(players->item(r + 1)->name()));
        lblPlayer[r]->setText(caption);
    }
    return true;
}

void frmPlayerOptions::keyButton_Click(int row, int column) {
    platform::FlagScope capturing(busy);
    playSound("click");
    frmKeyEntry entry(this);
    // Moves the dialog so that its centre lands on the centre of the menu window, in screen
    // coordinates.
    if (QWidget* menu = parentWidget()) entry.move(menu->mapToGlobal(menu->rect().center()) - entry.rect().center());
    // A zero-delay timer is serviced by the event loop that exec() starts, so the hook runs inside
    // the modal session. The dialog lives on this stack frame until exec returns.
    if (whileCapturing) QTimer::singleShot(0, &entry, [this, &entry] { whileCapturing(entry); });
    // Only a key released in the window binds: a close from the window manager leaves the
    // binding that was there.
    if (entry.exec() != QDialog::Accepted) return;
    keyButtons[row][column]->setText(QString::fromStdString(keyNames.toString(entry.getKey())));
    if (keyMaps->count() < row + 1) kelvo::raise(1, "frmPlayerOptions", "No place exists in memory to store Key map");
    setKey(*keyMaps->item(row + 1), column, entry.getKey());
    playSound("check");
}

void frmPlayerOptions::cmdAccept_Click() {
    std::string name = keyMapName();
    if (!records::KeyMapsIO::savePlayerKeyMaps(keyMaps, name)) platform::MsgBox("Error saving keymaps.", platform::vbOKOnly);
    if (players) {
        // Copies only as far as both lists reach: three players and four maps copy maps 1 to 3. A
        // failed save above still lets the copy happen.
        for (int32_t i = 1; i <= players->count() && i <= keyMaps->count(); ++i)
            for (int c = 0; c < kColumns; ++c) setKey(*players->item(i), c, keyOf(*keyMaps->item(i), c));
    }
    playSound("click");
    closeScreen();
}

}  // namespace kelvo::screens
