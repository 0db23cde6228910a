// Renders the career screens over a menu-like backdrop with the game's own content and saves
// them as PNG files: kelvo_screen_shots <folder>. Run under a display server (Xvfb).
#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "engine3d/Scenery.h"
#include "game/screens/frmDMGame.h"
#include "game/screens/frmDMPlayer.h"
#include "game/screens/frmFinalScoreBoard.h"
#include "game/screens/frmGarage.h"
#include "game/screens/frmPlayerOptions.h"
#include "game/screens/frmShop.h"
#include "platform/Paths.h"
#include "platform/audio/ProgramScope.h"
#include "records/GameRelatedMod.h"
#include "tests/game/screens/FakeHost.h"

#include <QApplication>
#include <QPixmap>

#include <iostream>

using namespace kelvo;
using namespace kelvo::screens;
using namespace kelvo::screens::testing;

namespace {

// Fills the whole picture row by row. The brightness "glow" is 40 on the middle row and falls off
// linearly towards the top and bottom edges. Every 48th column and row, starting at 0, gets the
// grid colour instead.
void paintBackdrop(platform::Picture& pic) {
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            // With a height of 768, row 384 gets 40 - 0 = 40, while row 0 gets 40 - 384*40/768 =
            // 40 - 20 = 20.
            const int glow = 40 - std::abs(y - pic.height() / 2) * 40 / pic.height();
            const bool grid = (x % 48 == 0) || (y % 48 == 0);
            // Off the grid, glow/2 is packed into bits 16 and up and glow/3 into bits 8 to 15. At
            // glow 40 that is 20 and 13.
            pic.setPixel(x, y, uint32_t(grid ? (0x003000 + glow) : (glow / 2 << 16 | glow / 3 << 8)));
        }
}

// Runs the given number of frames, each after moving the fake clock by 1500, and then saves the
// screen's own widget. A failed save is reported on stderr and the run goes on.
template <class Screen>
void shoot(FakeHost& host, Screen& screen, const std::string& file, int frames) {
    for (int i = 0; i < frames; ++i) {
        host.fakes.clock->advance(1500);
        host.frame();
        // Lets Qt deliver pending paint events, so the grab below sees the frame just drawn.
        QApplication::processEvents();
    }
    if (!screen.grab().save(QString::fromStdString(file))) std::cerr << "cannot write " << file << "\n";
}

// Opens a screen the way the menu does, and takes its picture.
template <class Screen>
void shootScreen(FakeHost& host, const std::string& file, int frames) {
    // A fresh screen is built as a child of the host's screen parent and is destroyed when this
    // function returns. Each shot therefore starts from a newly opened screen.
    Screen screen(host.screenParent());
    screen.showScreen();
    screen.execute(host, host.players);
    shoot(host, screen, file, frames);
}

}  // namespace

int main(int argc, char** argv) {
    platform::ProgramScope program(argc, argv, "Kelvo");
    // Without an output folder the program prints its usage and exits with status 2.
    if (argc < 2) {
        std::cerr << "usage: kelvo_screen_shots <folder>\n";
        return 2;
    }
    const std::string out = argv[1];
    // One fake host serves every shot. Its render picture is the 1024 x 768 backdrop the screens
    // draw over, painted before the content is loaded.
    FakeHost host;
    host.window.resize(1024, 768);
    host.render = platform::Picture(1024, 768);
    paintBackdrop(host.render);
    loadGameContent(host);

    // Garage and shop get 140 frames, moving the clock by 210000 units. The other screens are
    // grabbed after two frames.
    shootScreen<frmGarage>(host, out + "/garage.png", 140);
    shootScreen<frmShop>(host, out + "/shop.png", 140);
    shootScreen<frmDMGame>(host, out + "/match_settings.png", 2);
    shootScreen<frmDMPlayer>(host, out + "/roster.png", 2);
    shootScreen<frmPlayerOptions>(host, out + "/key_maps.png", 2);
    {
        const int32_t scores[] = {52000, 31000, 8000, 15000};
        const int32_t frags[] = {6, 6, 2, 4};
        records::MatchResults results;
        for (int i = 1; i <= 4; ++i) {
            // Players 1 to 4 are read from the loaded roster, so it needs at least four players.
            // Each is paired with the score and frag count at index i - 1.
            const records::CPlayerInfo& p = *host.players->item(i);
            results.push_back({.name = p.name(), .colour = p.color(), .score = scores[i - 1], .frags = frags[i - 1]});
        }
        frmFinalScoreBoard board(host.screenParent());
        board.initialize(1024, 768, results, host.players, 14);
        board.showScreen();
        // The board is executed without a player list; the results given to initialize carry the
        // names and colours.
        board.execute(host, nullptr);
        // Small clock steps of 100 until the board turns to page 1. The next two 1500 steps give
        // that page time before the bonus shot.
        while (board.boardPage() < 1) {
            host.fakes.clock->advance(100);
            host.frame();
        }
        host.fakes.clock->advance(1500);
        host.frame();
        host.fakes.clock->advance(1500);
        host.frame();
        QApplication::processEvents();
        board.grab().save(QString::fromStdString(out + "/score_board_bonus.png"));
        // Steps of 1500 until page 2, then one more frame before the final board is grabbed. This
        // save's result is not checked, unlike in shoot.
        while (board.boardPage() < 2) {
            host.fakes.clock->advance(1500);
            host.frame();
        }
        host.frame();
        QApplication::processEvents();
        board.grab().save(QString::fromStdString(out + "/score_board.png"));
    }
    // Ends the program through the scope object with exit status 0.
    program.leave(0);
}
