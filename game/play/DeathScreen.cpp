/*
 * Builds a death or score-board screen as a list of positioned, coloured texts, then paints that
 * list onto a picture; it also holds small HUD and debug text helpers. deathScreenTexts does all
 * the layout from the riders' records and the picture's size, font size and line height, so it
 * takes no picture. DrawDeath measures the picture and asks for that list. On score boards it
 * blanks the cells behind the texts, then draws each text in its colour. Horizontal placement
 * treats every character as F pixels wide. Between calls the only state kept is the game type and
 * a flag that limits the missing-winner warning to one report.
 */
#include "game/play/DeathScreen.h"

#include <QDebug>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <string>

#include "game/match/GameTypeCodes.h"
#include "game/match/CollisionGrid.h"
#include "game/match/Riders.h"
#include "platform/Numbers.h"
#include "platform/draw/Picture.h"

namespace kelvo::play {

namespace {

namespace PlayerState = match::PlayerState;
namespace game_type = match::game_type;

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kRed = 0x0000FF;

// Characters of a text, counting each UTF-8 sequence once.
int32_t characters(const std::string& text) {
    // A byte of the form 10xxxxxx continues a UTF-8 sequence, so only lead bytes and ASCII bytes
    // are counted: "é" is two bytes but one character.
    return static_cast<int32_t>(std::count_if(text.begin(), text.end(),
                                              [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Rounds through kelvo::nearest and narrows the result to an int32_t pixel coordinate.
int32_t near(double v) { return static_cast<int32_t>(kelvo::nearest(v)); }

// Many riders in a small viewport run the table over the footer and off the picture, where
// nothing can be read. A table that fits is left as it is; one that does not keeps the rows that
// end a little above `limit` (the footer's top, or the picture's bottom), in their order.
std::vector<match::ScoreBoardRow> rowsThatFit(std::vector<match::ScoreBoardRow> rows, int32_t y0, int32_t limit,
                                              double F, int32_t lineHeight) {
    // Extra pixels kept between a kept row's bottom and the limit, but only once trimming has
    // started.
    constexpr int32_t kGap = 2;
    std::vector<int32_t> tops;
    int32_t y = y0;
    // Tops follow the same recurrence the drawing loops use, each row F + 2 below the previous
    // one, so the trimmed count matches what is drawn.
    for (std::size_t k = 0; k < rows.size(); ++k) tops.push_back(y = near(F + y + 2));
    if (rows.empty() || tops.back() + lineHeight <= limit) return rows;

    // Example: y0 = 100, F = 12, lineHeight = 15, limit = 150 gives tops 114, 128 and 142. The
    // last row ends at 157, so trimming starts. Rows at 114 (131 with the gap) and 128 (145) fit,
    // 142 (159) does not, and two rows remain.
    std::size_t room = 0;
    while (room < tops.size() && tops[room] + lineHeight + kGap <= limit) ++room;
    rows.resize(room);
    return rows;
}

}  // namespace

std::vector<ScreenText> DeathScreen::deathScreenTexts(const match::Riders& players, int32_t index,
                                                      int32_t num_players, int32_t state, int32_t W, int32_t H,
                                                      double F, int32_t lineHeight) {
    std::vector<ScreenText> out;
    auto rows = players.scoreBoardRows(num_players);
    // Centres by assuming each character is F pixels wide: with W = 640 and F = 8, a 20-character
    // text starts at 320 - 80 = 240.
    const auto centre = [&](const std::string& text) { return near(W / 2.0 - F * characters(text) / 2.0); };
    const auto put = [&](int32_t x, int32_t y, std::string text, int32_t colour) {
        out.push_back({x, y, std::move(text), colour});
    };
    const auto putCentred = [&](int32_t y, std::string text, int32_t colour) {
        const int32_t x = centre(text);
        put(x, y, std::move(text), colour);
    };
    const int type = gameType_;
    // Team deathmatch and capture the flag announce a winning team instead of a rider.
    const bool teamGame = type == game_type::TeamDeathmatch || type == game_type::CaptureTheFlag;
    const match::PlayerRecord& me = players.record(index);

    switch (state) {
        case PlayerState::Out: {
            const int32_t k = me.killerIndex;
            // A killer index outside 1..PNumPlayers, or the rider itself, is reported as a suicide
            // in the rider's own colour; otherwise the line takes the killer's colour.
            if (k == index || k < 1 || k > players.PNumPlayers())
                putCentred(10, "You Killed Yourself!", me.colour);
            else
                putCentred(10, "You were killed by " + me.killerName + ".", players.record(k).colour);
            break;
        }
        case PlayerState::GameOver:
        case PlayerState::MatchOver:
            if (teamGame) {
                // The header takes the colour of the lowest-indexed rider on the winning team, and
                // stays white if none is found.
                int32_t colour = kWhite;
                for (int32_t i = 1; i <= num_players; ++i)
                    if (players.record(i).teamNumber == players.GetWinningTeam()) {
                        colour = players.record(i).colour;
                        break;
                    }
                const char* what = state == PlayerState::GameOver ? " Won the Game" : " Won the Match";
                putCentred(0, "Team " + std::to_string(players.GetWinningTeam()) + what, colour);
            } else if (state == PlayerState::GameOver) {
                // Both leaders start at rider 1 and move only on a strictly larger value, so a tie
                // goes to the lower index; with no riders the guard below skips both lines.
                int32_t mostPoints = 1, mostFrags = 1;
                for (int32_t i = 2; i <= num_players; ++i) {
                    if (players.record(i).frags > players.record(mostFrags).frags) mostFrags = i;
                    if (players.record(i).score > players.record(mostPoints).score) mostPoints = i;
                }
                if (num_players >= 1) {
                    putCentred(10, players.record(mostFrags).name + " Won with the most Frags", kWhite);
                    putCentred(near(F + 12), players.record(mostPoints).name + " Won with the most Points", kWhite);
                }
            } else {
                int32_t winner = 0;
                // When getMatchWinner finds no winner the header is left out, but the table below
                // is still drawn.
                if (players.getMatchWinner(winner, num_players)) {
                    putCentred(10, players.record(winner).name + " Won the match", kWhite);
                } else if (!matchWinnerFaultLogged_) {
                    // Drawn on every frame: report the inconsistency once rather than stopping the frame.
                    qWarning("Score board: a round was won but no rider carries the match-winner flag");
                    matchWinnerFaultLogged_ = true;
                }
            }
            break;
        default: break;
    }

    // With H = 480 the table header sits at y0 = 128; with F = 12 the footer sits at 480 - 12 - 10
    // = 458.
    const int32_t y0 = near(H / 3.75);
    const int32_t footerY = near(H - F - 10);
    const bool footer = state == PlayerState::Out || state == PlayerState::MatchOver || state == PlayerState::GameOver;
    // The frags column stands past the widest score of the whole table, shown or not.
    int32_t widest = characters("Score:");
    // Measured before trimming, so the frags column does not move when rows are dropped; "Score:"
    // keeps the width at six characters or more.
    for (const auto& row : rows) widest = std::max(widest, characters(std::to_string(row.score)));
    // Only the out, round-over and game-over screens have a footer; any other state may run rows
    // down to the picture's bottom.
    rows = rowsThatFit(std::move(rows), y0, footer ? footerY : H, F, lineHeight);
    const int32_t nameX = near(W / 4.0);
    put(nameX, y0, "Name:", kWhite);
    int32_t y = y0;
    // The three columns are laid out in separate passes with the same y recurrence, so a row's
    // name, score and frags share a line.
    for (const auto& row : rows) {
        y = near(F + y + 2);
        put(nameX, y, row.name, row.colour);
    }
    const int32_t scoreX = near(W / 2.0);
    put(scoreX, y0, "Score:", kWhite);
    y = y0;
    for (const auto& row : rows) {
        y = near(F + y + 2);
        put(scoreX, y, std::to_string(row.score), row.colour);
    }
    // Frags start one widest-score width plus 10 pixels past the score column: scoreX = 320, F = 8
    // and widest 6 give 320 + 48 + 10 = 378.
    const int32_t fragsX = near(F * widest + scoreX + 10);
    put(fragsX, y0, "Frags:", kWhite);
    y = y0;
    for (const auto& row : rows) {
        y = near(F + y + 2);
        std::string text = std::to_string(row.frags);
        // Marks the row of the rider that GetFlagCarrier names.
        if (row.player == players.GetFlagCarrier()) text += "     ****";
        put(fragsX, y, std::move(text), row.colour);
    }

    // The footer prompt depends on the state and sits at footerY, below every kept row.
    switch (state) {
        case PlayerState::Out: putCentred(footerY, "Press Your Nitro Key To Spectate.", kRed); break;
        case PlayerState::MatchOver: putCentred(footerY, "Press Your Nitro Key To Respawn", kRed); break;
        case PlayerState::GameOver: putCentred(footerY, "Press Escape to Exit Game", kRed); break;
        default: break;
    }
    return out;
}

void DeathScreen::DrawDeath(platform::Picture& pic, const match::Riders& players, int32_t index,
                            int32_t num_players, int32_t state) {
    // The picture's fore colour is restored after drawing, so callers keep their own.
    const auto saved = pic.foreColor();
    const QFontMetrics fm(pic.font());
    // Scale sizes are rounded to whole pixels, and the font metrics' height serves as the line
    // height for trimming.
    const auto texts = deathScreenTexts(players, index, num_players, state, near(pic.scaleWidth()), near(pic.scaleHeight()),
                                        pic.fontSize(), fm.height());
    if (state == PlayerState::MatchOver || state == PlayerState::GameOver) {
        // A score board stands in front of the logo turning behind it: every text's cell is
        // black before any text is drawn (the rows lie closer than a line is high).
        QPainter p(&pic.image());
        // Each fill is as wide as the text's measured advance and one font line high; the out
        // screen is drawn without these backgrounds.
        for (const auto& t : texts)
            p.fillRect(t.x, t.y, fm.horizontalAdvance(QString::fromStdString(t.text)), fm.height(), Qt::black);
    }
    for (const auto& t : texts) {
        pic.setForeColor(static_cast<uint32_t>(t.colour));
        pic.textOut(t.x, t.y, t.text);
    }
    pic.setForeColor(saved);
}

void DeathScreen::drawName(platform::Picture& pic, const match::Riders& players, int32_t index) { pic.textOut(0, 0, players.record(index).name); }

void DeathScreen::drawScore(platform::Picture& pic, const match::Riders& players, int32_t index) {
    const double F = pic.fontSize();
    const double H = kelvo::nearest(pic.scaleHeight());
    // The label sits one line (F + 2) above the value, which itself stands F + 8 above the bottom.
    pic.textOut(0, near(H - F - 8 - F - 2), "Score:");
    pic.textOut(0, near(H - F - 8), std::to_string(players.record(index).score));
}

void DeathScreen::drawFrags(platform::Picture& pic, const match::Riders& players, int32_t index) {
    const double F = pic.fontSize();
    const double W = kelvo::nearest(pic.scaleWidth());
    const double H = kelvo::nearest(pic.scaleHeight());
    const std::string text = std::to_string(players.record(index).frags);
    // The value is right-aligned with a one-character margin: three digits at F = 8 and W = 640
    // start at 640 - (24 + 8) = 608.
    pic.textOut(near(W - (characters(text) * F + F)), near(H - F - 8), text);
    pic.textOut(near(W - 5 * F), near(H - F - 8 - F - 2), "Frags:");
}

void DeathScreen::DrawSpectatorInstructions(platform::Picture& pic) {
    const auto saved = pic.foreColor();
    const double F = pic.fontSize();
    const double W = kelvo::nearest(pic.scaleWidth());
    const double H = kelvo::nearest(pic.scaleHeight());
    // Uses the same fixed-width centring as deathScreenTexts.
    const auto centred = [&](const std::string& t) { return near(W / 2 - F * characters(t) / 2); };
    pic.setForeColor(kRed);
    const std::string bottom = "Press Your Nitro Key to View Frag Board";
    const std::string above = "Press Any Move Keys to View Next Player.";
    pic.textOut(centred(bottom), near(H - F - 10), bottom);
    // The move-key prompt stands one font size above the nitro prompt.
    pic.textOut(centred(above), near(H - F - 10 - F), above);
    pic.setForeColor(saved);
}

void DeathScreen::DrawMatrix(platform::Picture& pic, const match::Riders& players,
                             const match::CollisionGrid& grid, int32_t PX, int32_t PZ,
                             int32_t, int32_t picY, int32_t MatrixArea) {
    // Reads rider 1's record, so nothing is drawn when there are no riders.
    if (players.PNumPlayers() == 0) return;
    const match::PlayerRecord& first = players.record(1);
    int32_t y = picY;
    const auto line = [&](const std::string& text) {
        pic.textOut(0, y, text);
        // Each line advances a fixed 12 pixels, whatever the font size.
        y += 12;
    };
    line("Old Player X: " + std::to_string(first.oldX));
    line("Old Player Z: " + std::to_string(first.oldZ));
    line("Player X: " + std::to_string(first.x));
    line("Player Z: " + std::to_string(first.z));
    line("Spectating Num: " + std::to_string(first.spectatedPlayer));
    // Prints the kind of each grid cell in a square 2 * MatrixArea + 1 cells wide, centred on (PX,
    // PZ), one row of text per dz.
    for (int32_t dz = -MatrixArea; dz <= MatrixArea; ++dz) {
        for (int32_t dx = -MatrixArea; dx <= MatrixArea; ++dx) {
            const int32_t i = PX + dx, j = PZ + dz;
            // Cells off the grid are skipped, but each column stays tied to dx, so the square
            // keeps its shape at the grid's edges.
            if (!grid.inside(i, j)) continue;
            pic.textOut((dx + MatrixArea) * 12, y, std::to_string(grid.kind(i, j)));
        }
        y += 12;
    }
}

}  // namespace kelvo::play
