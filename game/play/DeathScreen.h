#pragma once
// The text screens of a human who is out, or who sees the score board of a round or the game,
// and the small HUD texts, drawn from the riders' records.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::platform { class Picture; }
namespace kelvo::match { class CollisionGrid; class Riders; }

namespace kelvo::play {

// One text of a death or score-board screen, at its pixel position.
struct ScreenText {
    int32_t x = 0;
    int32_t y = 0;
    std::string text;
    int32_t colour = 0;
};

class DeathScreen {
public:
    // The game type of the match (team games show team texts).
    void setGameType(int gameType) { gameType_ = gameType; }
    // The screen DrawDeath draws, for a picture W x H pixels whose font is F points and a line of
    // text `lineHeight` pixels high. A table too long for the picture keeps the rows that fit
    // above the footer.
    std::vector<ScreenText> deathScreenTexts(const match::Riders& players, int32_t index, int32_t num_players,
                                             int32_t state, int32_t W, int32_t H, double F, int32_t lineHeight);
    void DrawDeath(platform::Picture& pic, const match::Riders& players, int32_t index, int32_t num_players,
                   int32_t state);

    static void drawName(platform::Picture& pic, const match::Riders& players, int32_t index);
    static void drawScore(platform::Picture& pic, const match::Riders& players, int32_t index);
    static void drawFrags(platform::Picture& pic, const match::Riders& players, int32_t index);
    static void DrawSpectatorInstructions(platform::Picture& pic);
    static void DrawMatrix(platform::Picture& pic, const match::Riders& players,
                           const match::CollisionGrid& grid, int32_t PX, int32_t PZ,
                           int32_t picX, int32_t picY, int32_t MatrixArea);

private:
    bool matchWinnerFaultLogged_ = false;
    int gameType_ = 0;
};

}  // namespace kelvo::play
