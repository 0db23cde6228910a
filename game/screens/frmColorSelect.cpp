/*
 * Builds a fixed-size modal dialog with three colour swatches, two arrow buttons and an Accept
 * button, and lets the host's current player step through a wrapping range of palette positions.
 * showModal runs load, which reads the palette and the per-game-type cutoffs from the colour
 * configuration file. loadPlayerAndRange then picks the current game type's range and clamps it
 * into the palette, and showSwatches paints the positions before, at and after the choice. The
 * arrows go through choose, which writes the position and its colour to the player at once. Accept
 * writes them again, sets the team number from the position and closes. initialize must come
 * first, because loading and every click use frmMain.
 */
#include "game/screens/frmColorSelect.h"

#include "platform/draw/QtColor.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Twips.h"
#include "records/ColorConfigIO.h"
#include "records/Settings.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kelvo::screens {

namespace {
// Converts a rectangle given in twips to widget geometry, so every placement below keeps the
// layout's twip numbers.
void placeTwips(QWidget* w, int l, int t, int width, int height) {
    w->setGeometry(platform::twipsRect(l, t, width, height));
}
}  // namespace

frmColorSelect::frmColorSelect(QWidget* parent) : QDialog(parent) {
    setObjectName("frmColorSelect");
    setWindowTitle("Color");
    // Accept is the one way out, so the dialog has no title bar: a window manager's bar offers
    // a close box (which some managers offer whatever the window asks) and minimise, and is
    // wider than this dialog, so its caption shows cut. It stands framed over the menu, as the
    // menu's message box does; the "Color:" caption inside says what it is.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // The QLabel#caption rule matches the object name given through platform::named below, so only
    // that label turns white. The QWidget rule sets only the font, which leaves the swatches'
    // backgrounds to the palettes that showSwatches sets.
    setStyleSheet("QDialog { background-color: black; border: 1px solid rgb(0, 160, 0); }"
                  "QWidget { font-family: 'MS Sans Serif'; font-size: 8pt; }"
                  "QPushButton { background-color: rgb(128, 128, 128); color: black; }"
                  "QLabel#caption { color: white; }");
    setFixedSize(platform::twipsSize(2070, 1830));
    auto* caption = platform::named(new QLabel("Color:", this), "caption");
    placeTwips(caption, 0, 0, 405, 195);
    // The swatches are 495 twips wide and 720 apart, which leaves 225 twips between them. The
    // middle one spans 720 to 1215, inside the frame's 600 to 1335.
    const int lefts[] = {0, 720, 1440};
    for (int i = 0; i < 3; ++i) {
        picColor[i] = new QLabel(this);
        picColor[i]->setObjectName(QString("picColor%1").arg(i));
        picColor[i]->setAutoFillBackground(true);
        placeTwips(picColor[i], lefts[i], 240, 495, 495);
    }
    // The frame spans 600 to 1335 across and 120 to 855 down, so it encloses the middle swatch's
    // 720 to 1215 and 240 to 735.
    auto* frame = new platform::Frame(QColor(0, 255, 0), this);
    placeTwips(frame, 600, 120, 735, 735);
    cmdLeft = platform::named(new QPushButton("<<", this), "cmdLeft");
    placeTwips(cmdLeft, 0, 960, 855, 375);
    cmdRight = platform::named(new QPushButton(">>", this), "cmdRight");
    placeTwips(cmdRight, 1200, 960, 855, 375);
    Command1 = platform::named(new QPushButton("Accept", this), "Command1");
    placeTwips(Command1, 1200, 1440, 855, 375);
    connect(cmdLeft, &QPushButton::clicked, this, &frmColorSelect::cmdLeft_Click);
    connect(cmdRight, &QPushButton::clicked, this, &frmColorSelect::cmdRight_Click);
    connect(Command1, &QPushButton::clicked, this, &frmColorSelect::Command1_Click);
}

// Fails through kelvo::raise in three cases: the file does not open, it yields no colours, or it
// yields no cutoffs. A null list and an empty list both count. showModal calls this before exec,
// so a raise here means the dialog is never shown.
void frmColorSelect::load() {
    // The file name is tcbgt plus the extension ColorConfigIO reports, joined to the program
    // folder with a backslash.
    const std::string name =
        platform::programFolder().string() + "\\tcbgt" + records::ColorConfigIO::getExtension();
    records::ColorConfigIO io;
    if (!io.openColorConfigurations(name))
        kelvo::raise(1, "frmColorSelect", "Cannot open Color Configuration file.  Attempted to open: " + platform::displayPath(name));
    const auto colours = io.getColors();
    if (!colours || colours->count() == 0)
        kelvo::raise(1, "frmColorSelect", "Error acquiring opened Colors from Color Configuration File.");
    const auto cutoffs = io.getCutoffs();
    if (!cutoffs || cutoffs->count() == 0)
        kelvo::raise(1, "frmColorSelect", "Error acquiring Color indexing cutoffs from Color Configuration File.");
    // Both lists are cleared first because every showModal calls load again, and the second load
    // must replace the entries rather than append to them.
    palette.clear();
    for (const auto& c : *colours) palette.push_back(c->getLong());
    colourRanges.clear();
    // A null cutoff, or one that readCutoff rejects, is skipped without notice, so colourRanges
    // can hold fewer entries than the file has cutoffs.
    for (const auto& cut : *cutoffs) {
        std::string gameType;
        int32_t low = 0, high = 0;
        if (cut && records::ColorConfigIO::readCutoff(*cut, gameType, low, high))
            colourRanges.emplace_back(gameType, low, high);
    }
    // The order matters: the range must be found and clamped into the palette before showSwatches
    // wraps chosen inside it.
    loadPlayerAndRange();
    showSwatches();
}

void frmColorSelect::showModal() {
    load();
    // The caption is never cut: the font here is wider than the one the layout was drawn for.
    ensurePolished();
    if (auto* caption = findChild<QLabel*>("caption")) {
        caption->ensurePolished();
        const QFontMetrics fm(caption->font());
        // The caption only grows, never shrinks: expandedTo keeps the larger of its twip size and
        // the measured text plus one pixel each way.
        caption->resize(caption->size().expandedTo(fm.boundingRect(caption->text()).size() + QSize(1, 1)));
    }
    // Centres the dialog on the host's screen widget when there is one; otherwise it keeps Qt's
    // default position.
    if (QWidget* menu = frmMain ? frmMain->screenParent() : nullptr) {
        const QPoint centre = menu->mapToGlobal(menu->rect().center());
        move(centre - rect().center());
    }
    // Blocks in a local event loop until Command1_Click calls accept.
    exec();
}

void frmColorSelect::loadPlayerAndRange() {
    currentPlayer = frmMain->getCurrentPlayer();
    // chosen starts at the player's stored position as it is; showSwatches wraps it into the range
    // later.
    chosen = currentPlayer->QB_Color();
    const auto settings = frmMain->getGameInfo();
    // A game type without a name leaves the range as it was: the member defaults 0 and 0 on the
    // first showing, and the previous range after that.
    try {
        findColourRange(records::GameTypes::getGameTypeName(settings->gType()));
    } catch (const Error&) {
        // a game type without a name keeps the range as it was
    }
    // The file is not trusted: the range is kept inside the palette.
    const int32_t last = static_cast<int32_t>(palette.size()) - 1;
    // Example with 8 colours, so last is 7: a range of 10 to 20 gives 10 > 7, so it is empty; 5 to
    // 20 is not empty and clamps to 5 to 7; 3 to 1 is empty because low is above high.
    const bool empty = std::max(rangeLow, 0) > std::min(rangeHigh, last) || rangeLow > rangeHigh;
    // load guarantees at least one colour, so last is at least 0 and the clamp bounds are always
    // ordered.
    rangeLow = std::clamp(rangeLow, 0, last);
    rangeHigh = std::clamp(rangeHigh, 0, last);
    // Falls back to the whole palette after telling the player, rather than leaving no colour to
    // choose.
    if (empty) {
        frmMain->showMessage("The color range for this game type holds no color of the palette.  "
                             "Every color may be chosen.",
                             0);
        rangeLow = 0;
        rangeHigh = last;
    }
    // Resets the player's stored position to rangeLow when it lies outside the range. chosen, read
    // earlier, is not changed here; showSwatches wraps it on its own.
    if (currentPlayer->QB_Color() > rangeHigh || currentPlayer->QB_Color() < rangeLow)
        currentPlayer->setQB_Color(static_cast<uint8_t>(rangeLow));
}

// Scans every entry without stopping, so when two entries share a game-type name the last one
// wins. With an empty name or no match, the range is left unchanged.
void frmColorSelect::findColourRange(const std::string& name) {
    if (name.empty()) return;
    for (const auto& [gameType, low, high] : colourRanges) {
        if (gameType == name) {
            rangeLow = low;
            rangeHigh = high;
        }
    }
}

int32_t frmColorSelect::colourAt(int32_t position) const {
    // Any position outside the palette maps to colour 0 instead of indexing out of bounds.
    return position >= 0 && position < static_cast<int32_t>(palette.size()) ? palette[static_cast<size_t>(position)] : 0;
}

// First wraps an out-of-range chosen to the opposite end, then picks its neighbours with
// wraparound. For a range of 2 to 5: chosen 5 gives before 4 and after 2, and chosen 1 first
// becomes 5. For a range of 3 to 3, all three swatches show position 3.
void frmColorSelect::showSwatches() {
    if (chosen < rangeLow) chosen = rangeHigh;
    if (chosen > rangeHigh) chosen = rangeLow;
    before = chosen - 1 < rangeLow ? rangeHigh : chosen - 1;
    after = chosen + 1 > rangeHigh ? rangeLow : chosen + 1;
    const int32_t shown[] = {before, chosen, after};
    for (int i = 0; i < 3; ++i) {
        QPalette p = picColor[i]->palette();
        p.setColor(QPalette::Window, platform::toQColor(static_cast<uint32_t>(colourAt(shown[i]))));
        picColor[i]->setPalette(p);
    }
}

std::vector<int32_t> frmColorSelect::swatchColours() const {
    return {colourAt(before), colourAt(chosen), colourAt(after)};
}

// Writes the player on every step, so the player carries the new position and colour as soon as an
// arrow is pressed, before Accept.
void frmColorSelect::choose(int32_t position) {
    chosen = position;
    currentPlayer->setQB_Color(static_cast<uint8_t>(chosen));
    currentPlayer->setColor(colourAt(chosen));
    showSwatches();
}

void frmColorSelect::cmdLeft_Click() {
    frmMain->playSound("scroll");
    // Steps down and wraps from rangeLow to rangeHigh: in a range of 2 to 5, position 2 goes to 5.
    choose(chosen - 1 < rangeLow ? rangeHigh : chosen - 1);
}

void frmColorSelect::cmdRight_Click() {
    frmMain->playSound("scroll");
    // Steps up and wraps from rangeHigh to rangeLow: in a range of 2 to 5, position 5 goes to 2.
    choose(chosen + 1 > rangeHigh ? rangeLow : chosen + 1);
}

void frmColorSelect::Command1_Click() {
    frmMain->playSound("click");
    // Writes the position and colour again because showSwatches may have wrapped chosen without
    // choose running.
    currentPlayer->setQB_Color(static_cast<uint8_t>(chosen));
    currentPlayer->setColor(colourAt(chosen));
    // The team number is the position plus one, so position 0 is team 1.
    currentPlayer->setTeamNumber(chosen + 1);
    accept();
}

}  // namespace kelvo::screens
