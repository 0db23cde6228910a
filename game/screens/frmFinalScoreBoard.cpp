/*
 * Shows the end-of-match board as pages, one pass per frameMove, drawn onto an offscreen Picture
 * while the shown rows are recorded for inspection. initialize must come first: it turns each
 * rider's result into a record whose score is money and clones the menu's players. Form_Load then
 * sizes the board from the font and the number of riders and centres it. Pages go from collected
 * scores to winner bonus to final standing, each step on a timer or on every frame while Space is
 * held, and Escape closes the board. Results and copies are paired by position, up to the shorter
 * list.
 */
#include "game/screens/frmFinalScoreBoard.h"

#include "game/screens/Career.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/forms/Twips.h"

#include <QKeyEvent>

#include <algorithm>

namespace kelvo::screens {

namespace {
const char* const kInstruction = "Press Space to Accelerate.  Press Escape To Exit";
const char* const kRowText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
constexpr float kScoreToMoney = 0.0001f;  // the single nearest 0.0001, just below it
// A font set below 4 points is unreadable; the board then uses 8.
constexpr int16_t kSmallestFont = 4, kFallbackFont = 8;
}  // namespace

frmFinalScoreBoard::frmFinalScoreBoard(QWidget* menuWindow)
    : ScreenForm(menuWindow, "frmFinalScoreBoard", QSize(1500, 1500), std::nullopt) {
    setFocusPolicy(Qt::StrongFocus);
}

bool frmFinalScoreBoard::initialize(int32_t width, int32_t height, const records::MatchResults& resultsOfTheGame,
                                    const std::shared_ptr<records::PlayerList>& playersFromTheMenu,
                                    int16_t size) {
    if (!playersFromTheMenu) return false;
    screenWidth = width;
    screenHeight = height;
    gameResults.clear();
    for (const records::RiderResult& rider : resultsOfTheGame) {
        auto r = std::make_shared<records::CPlayerInfo>();
        // The product is taken in double from the float factor; for example, a game score of
        // 123456 gives about 12.3456 before saturatedMoney.
        r->setScore(saturatedMoney(static_cast<double>(rider.score) * static_cast<double>(kScoreToMoney)));
        r->setFrags(rider.frags);
        r->setName(rider.name);
        r->setColor(rider.colour);
        gameResults.push_back(std::move(r));
    }
    menuCopies.clear();
    // Any menu player beyond the number of results is cloned but never shown, since pairs() takes
    // the shorter list.
    for (const auto& p : *playersFromTheMenu) menuCopies.push_back(p->clone());
    fontSize = size < kSmallestFont ? kFallbackFont : size;
    initialized = true;
    return true;
}

void frmFinalScoreBoard::buildWindow() {}

void frmFinalScoreBoard::Form_Load() {
    // An empty result list still passes initialize; it only fails here, when the screen loads.
    if (gameResults.empty())
        kelvo::raise(1, "frmFinalScoreBoard", "Cannot show final score board because no players have been passed");
    surface_.setFontSize(static_cast<float>(fontSize));
    // The row height is measured on capitals and digits, and the gap is a seventh of it. With a
    // text height of 14, the gap is 2 and the pitch is 16; 4 riders need 4 + 3 rows (title,
    // headings, instruction), so the height is 112.
    rowTextHeight = surface_.textHeight(kRowText);
    rowGap = rowTextHeight * (1.0f / 7.0f);
    boardHeight = static_cast<int32_t>(nearest((rowGap + rowTextHeight) * static_cast<float>(gameResults.size() + 3)));
    // Half a row's height kept clear at either side, so no text touches the board's edge.
    sidePad = static_cast<int32_t>(nearest(rowTextHeight / 2));
    // The width is 1.5 times the height (168 for a height of 112), or the instruction's width plus
    // both pads if that is wider.
    boardWidth = std::max(static_cast<int32_t>(nearest(boardHeight * 1.5)),
                          static_cast<int32_t>(nearest(surface_.textWidth(kInstruction))) + 2 * sidePad);
    setFixedSize(boardWidth, boardHeight);
    // The font size is carried over because the new Picture replaces the one that was measured.
    const float keptSize = surface_.fontSize();
    surface_ = platform::Picture(boardWidth, boardHeight);
    surface_.setBackColor(0);
    surface_.setFontSize(keptSize);
    surface_.cls();
    // Centred on what the player sees: the menu window, or the given screen without one.
    const QSize screen = parentWidget() ? parentWidget()->size() : QSize(screenWidth, screenHeight);
    move((screen.width() - boardWidth) / 2, (screen.height() - boardHeight) / 2);
    page = 0;
}

bool frmFinalScoreBoard::execute(ScreenHost& host, std::shared_ptr<records::PlayerList>) {
    registerWith(host);
    setFocus(Qt::OtherFocusReason);
    return true;
}

// Page 3 closes the screen on every frame that reaches it.
bool frmFinalScoreBoard::frameMove(ScreenHost&) {
    switch (page) {
    case 0: drawCollectedScores(); break;
    case 1: drawWinnerBonus(); break;
    case 2: drawFinalStanding(); break;
    default: closeScreen(); break;
    }
    return true;
}

void frmFinalScoreBoard::keyPressEvent(QKeyEvent* event) {
    // Escape is latched and never cleared, so every later pass ends by closing the screen.
    if (event->key() == Qt::Key_Space) spaceHeld = true;
    else if (event->key() == Qt::Key_Escape) escapePressed = true;
}

void frmFinalScoreBoard::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are ignored so that a held Space keeps spaceHeld set.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) spaceHeld = false;
}

int frmFinalScoreBoard::column(double k) const {
    // k counts thirds of the width inside the pads: with width 168 and pad 7, column(1) = 7 + 51.3
    // → 58, and column(2.5) = 7 + 128.3 → 135.
    return sidePad + static_cast<int>(nearest(k * (boardWidth - 2 * sidePad) / 3.0));
}

int frmFinalScoreBoard::rowTop(size_t row) const {
    return static_cast<int>(nearest(static_cast<float>(row) * (rowTextHeight + rowGap)));
}

void frmFinalScoreBoard::writeCentred(size_t row, const std::string& text) {
    // Centred on the surface's width, always in white.
    const int x = static_cast<int>(nearest(surface_.width() / 2.0 - surface_.textWidth(text) / 2.0));
    surface_.setForeColor(kWhite);
    surface_.textOut(x, rowTop(row), text);
}

// Clears the surface and the recorded rows, draws the title on row 0 and the three headings on row
// 1; the second heading is "Score:" only on the final standing page.
void frmFinalScoreBoard::startPage(const char* title, const char* third) {
    surface_.cls();
    rows.clear();
    rows.push_back({{title}, false});
    surface_.setFontBold(false);
    writeCentred(0, title);
    const int columns[] = {column(0), column(1), column(2)};
    const char* heads[] = {"Name:", nullptr, third};
    heads[1] = std::string(title) == "Final Standing" ? "Score:" : "New Score:";
    for (int c = 0; c < 3; ++c) surface_.textOut(columns[c], rowTop(1), heads[c]);
}

void frmFinalScoreBoard::writeRow(size_t row, const records::CPlayerInfo& who, int32_t second, int32_t third,
                                  bool marked) {
    // The row is drawn in the rider's colour and in bold when marked; the "2X" sits halfway
    // between the third column and the right pad.
    surface_.setFontBold(marked);
    surface_.setForeColor(static_cast<uint32_t>(who.color()));
    const int columns[] = {column(0), column(1), column(2)};
    surface_.textOut(columns[0], rowTop(row), who.name());
    surface_.textOut(columns[1], rowTop(row), decimal(second));
    surface_.textOut(columns[2], rowTop(row), decimal(third));
    if (marked) surface_.textOut(column(2.5), rowTop(row), "2X");
    rows.push_back({{who.name(), decimal(second), decimal(third)}, marked});
}

// The page only changes after a finished step, while Escape closes the board whether or not the
// page is done.
void frmFinalScoreBoard::endOfPass(bool pageDone, int32_t nextPage) {
    if (pageDone) page = nextPage;
    if (escapePressed) closeScreen();
}

void frmFinalScoreBoard::drawCollectedScores() {
    if (!countSound) {
        countSound = std::make_unique<media::TonekSound>();
        countSound->OpenFile(platform::programFolder().string() + "\\sounds\\FinalScoreBoard\\count.wav");
    }
    const uint32_t now = platform::GetTickCount();
    if (lastCountStep == 0) lastCountStep = now;
    // The unsigned tick difference is cast to int32_t, so the 80 ms step survives a tick counter
    // wrap; holding Space makes every frame a step.
    const bool due = static_cast<int32_t>(now - lastCountStep) > 80 || spaceHeld;
    bool done = false;
    if (due) {
        lastCountStep = now;
        done = true;
        startPage("Collected Scores", "Game Score:");
        for (size_t k = 0; k < pairs(); ++k) {
            records::CPlayerInfo& r = *gameResults[k];
            records::CPlayerInfo& c = *menuCopies[k];
            // A result above 1 loses 1 per step, and the copy gets moneyAfterCost with a cost of
            // -1; at 1 or less, the rest goes over at once and the result becomes 0. A result of 3
            // takes three steps (3→2, 2→1, 1→0), and the page ends only after a step in which
            // every result was at 1 or less.
            if (r.score() > 1) {
                c.setScore(moneyAfterCost(c.score(), -1));
                r.setScore(r.score() - 1);
                done = false;
            } else {
                c.setScore(moneyAfterCost(c.score(), -r.score()));
                r.setScore(0);
            }
            // Counting rows show the menu copy's name, colour and money, next to what is left of
            // the game score.
            writeRow(k + 2, c, c.score(), r.score(), false);
        }
        surface_.setFontBold(false);
        writeCentred(pairs() + 2, kInstruction);
        update();
        // The count sound restarts on every step, so fast steps cut each other off.
        countSound->StopPlay();
        countSound->Play(false);
    }
    endOfPass(due && done, 1);
}

std::vector<size_t> frmFinalScoreBoard::getMostFragsPlayers() const {
    // candidate is the latest position at the best count, and an equal count pushes the previous
    // one. For frags [2, 5, 5] the result is [2, 3]; for [0, 0] it is [1, 2], because 0 already
    // equals the starting best; if all are negative, only the final 0 is pushed.
    std::vector<size_t> winners;
    int32_t best = 0;
    size_t candidate = 0;
    for (size_t k = 0; k < pairs(); ++k) {
        const int32_t frags = gameResults[k]->frags();
        if (frags > best) {
            best = frags;
            candidate = k + 1;
            winners.clear();
        } else if (frags == best) {
            if (candidate) winners.push_back(candidate);
            candidate = k + 1;
        }
    }
    winners.push_back(candidate);
    return winners;
}

void frmFinalScoreBoard::drawWinnerBonus() {
    if (!bonusSound) {
        bonusSound = std::make_unique<media::TonekSound>();
        bonusSound->OpenFile(platform::programFolder().string() + "\\sounds\\FinalScoreBoard\\bonus_mark.wav");
    }
    // nextWinner is a 1-based index into the winners list; each step marks the next winner.
    if (nextWinner == 0) nextWinner = 1;
    const uint32_t now = platform::GetTickCount();
    if (lastBonusStep == 0) lastBonusStep = now;
    const std::vector<size_t> winners = getMostFragsPlayers();
    // With two winners, steps 1 and 2 each double one copy's money, and step 3 marks nobody and
    // ends the page. A list of [0] matches no rider, so that single step only ends it.
    const bool due = static_cast<double>(now) - static_cast<double>(lastBonusStep) > 1400 || spaceHeld;
    bool done = false;
    if (due) {
        lastBonusStep = now;
        bonusSound->StopPlay();
        bonusSound->Play(false);
        startPage("Winner Bonus", "Frags:");
        const size_t used = static_cast<size_t>(nextWinner);
        for (size_t k = 0; k < pairs(); ++k) {
            records::CPlayerInfo& r = *gameResults[k];
            records::CPlayerInfo& c = *menuCopies[k];
            bool marked = false;
            if (used <= winners.size() && winners[used - 1] == k + 1) {
                marked = true;
                c.setScore(saturatedMoney(2.0 * c.score()));
            }
            // The match's colour and name, the money as counted so far.
            records::CPlayerInfo row;
            row.setName(r.name());
            row.setColor(r.color());
            writeRow(k + 2, row, c.score(), r.frags(), marked);
        }
        ++nextWinner;
        done = used > winners.size();
        // Space is cleared after each step, so the next early step needs a new key press event
        // rather than a held key.
        spaceHeld = false;
        surface_.setFontBold(false);
        writeCentred(pairs() + 2, kInstruction);
        update();
    }
    // This runs in the one pass that ends the page, so the match's frags are added to the copies
    // once, clamped to the int32_t range.
    if (done)
        for (size_t k = 0; k < pairs(); ++k)
            menuCopies[k]->setFrags(static_cast<int32_t>(
                std::clamp<int64_t>(int64_t(menuCopies[k]->frags()) + gameResults[k]->frags(), INT32_MIN, INT32_MAX)));
    endOfPass(done, 2);
}

void frmFinalScoreBoard::drawFinalStanding() {
    std::vector<size_t> order(pairs());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    // The sort is ascending, so the rider with the most frags comes last; riders with equal frags
    // keep their match order.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return gameResults[a]->frags() < gameResults[b]->frags(); });
    startPage("Final Standing", "Frags:");
    for (size_t row = 0; row < order.size(); ++row) {
        const records::CPlayerInfo& r = *gameResults[order[row]];
        // Names, colours and frags come from the results, money from the paired menu copy.
        writeRow(row + 2, r, menuCopies[order[row]]->score(), r.frags(), false);
    }
    writeCentred(order.size() + 2, "Press Escape to Exit to Menu");
    update();
    // Escape moves to page 3, and the next frameMove closes the screen.
    if (escapePressed) page = 3;
}

}  // namespace kelvo::screens
