#pragma once
// The final score board after a finished match: in three pages it counts every rider's game
// score into money, doubles the money of the riders with the most frags and shows the final
// standing. It works on its own copies and never writes to the roster or the match.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/ScreenForm.h"
#include "media/TonekSound.h"
#include "records/DataFiles.h"
#include "records/MatchResults.h"

namespace kelvo::screens {

class frmFinalScoreBoard : public ScreenForm {
    Q_OBJECT
public:
    explicit frmFinalScoreBoard(QWidget* menuWindow);

    // Takes the match's results (money collected: the game score times the single-precision
    // 0.0001, to the nearest whole number) and clones of the menu's players, paired by position.
    // False, building nothing, without the menu's players.
    bool initialize(int32_t screenWidth, int32_t screenHeight, const records::MatchResults& resultsOfTheGame,
                    const std::shared_ptr<records::PlayerList>& playersFromTheMenu, int16_t fontSize);

    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;
    // One pass of the current page.
    bool frameMove(ScreenHost& sender) override;
    bool draw(ScreenHost&) override { return true; }

    // 0 Collected Scores, 1 Winner Bonus, 2 Final Standing, 3 closing.
    int32_t boardPage() const { return page; }
    const std::vector<records::PlayerRef>& results() const { return gameResults; }
    const std::vector<records::PlayerRef>& copies() const { return menuCopies; }
    // What the last drawn page showed: the title, then one row per rider; `marked` is the
    // winner's emphasis.
    struct Row {
        std::vector<std::string> cells;
        bool marked = false;
    };
    const std::vector<Row>& shownRows() const { return rows; }
    int32_t shownFontSize() const { return fontSize; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void buildWindow() override;
    void Form_Load() override;

    void drawCollectedScores();
    void drawWinnerBonus();
    void drawFinalStanding();
    // Positions (1-based) of the riders with the most frags, 0 or more; one 0 entry when every
    // rider has fewer than 0.
    std::vector<size_t> getMostFragsPlayers() const;
    void startPage(const char* title, const char* third);
    void writeRow(size_t row, const records::CPlayerInfo& nameAndColour, int32_t second, int32_t third, bool marked);
    void writeCentred(size_t row, const std::string& text);
    int rowTop(size_t row) const;
    // The left edge of the k-th of the three columns, inside the side padding.
    int column(double k) const;
    size_t pairs() const { return std::min(gameResults.size(), menuCopies.size()); }
    void endOfPass(bool stepDone, int32_t nextPage);

    int32_t page = 0;
    bool spaceHeld = false;
    bool escapePressed = false;
    int32_t screenWidth = 0, screenHeight = 0;
    int32_t boardWidth = 0, boardHeight = 0, sidePad = 0;
    float rowGap = 0, rowTextHeight = 0;
    std::vector<records::PlayerRef> gameResults;
    std::vector<records::PlayerRef> menuCopies;
    int32_t fontSize = 8;
    bool initialized = false;

    uint32_t lastCountStep = 0, lastBonusStep = 0;
    int32_t nextWinner = 0;
    std::unique_ptr<media::TonekSound> countSound, bonusSound;
    std::vector<Row> rows;
};

}  // namespace kelvo::screens
