#pragma once
// What a player does on the way from the splash to a match, each step waiting for its stage on
// the screen, never for a fixed time: the real-program tests and the window soak share them. A
// stage that does not come within its bound throws StageMissed, which names it.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "RealDesktop.h"

namespace kelvo::systemtest {

struct StageMissed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Generous bounds for a loaded two-core machine; every wait ends as soon as its sign appears.
constexpr double kStart = 60, kStep = 20, kLoad = 60;

constexpr QRgb kCyan = qRgb(0, 255, 255);
constexpr QRgb kGreen = qRgb(0, 255, 0);

// What was seen of the loading window during a ride.
struct LoadingSeen {
    bool window = false;  // it stood on the screen
    bool text = false;    // its progress lines were read
    int reads = 0;        // screens read while it stood
};

// A match's settings, as the deathmatch setup screen takes them.
struct MatchChoice {
    bool largestGrid = false;  // both sliders of the map to their end: 900 x 900
    bool mostBots = false;     // the bots' slider to its end: 32
    std::string scoreLimit;    // typed over the box's text; empty keeps it
};

class PlayerSteps {
public:
    // `notes` is where note() keeps its pictures.
    PlayerSteps(XServer& x, Process& program, std::filesystem::path notes);

    // --- places: the menu is laid out for 1024 x 768 and scaled to the desktop, the screens
    // inside it with it
    double scale() const;
    void clickItem(int x, int y);
    void clickForm(int x, int y) { clickItem(x, y); }
    // The pointer goes there first and rests, so that the menu has seen it (a 3D page picks by
    // the last position it saw move) before the press.
    void click(int x, int y);
    void key(const std::string& name);
    // A key held as long as a player's tap, so that the match's step (every 33 ms) sees it.
    void tap(const std::string& name, const std::string& seconds = "0.15");

    // --- what the screen shows
    bool menuShown();
    bool steady(QRect area = {});
    // Clicks, then waits until the area changed and came to rest (page animations).
    void clickAndSettle(const std::function<void()>& clickIt, QRect area, const std::string& what);
    // Keeps a picture of the screen now.
    void note(const std::string& name);
    // The frame of a screen inside the menu, found by its colour, when it is open.
    QRect screenFrame(QRgb frameColour, QSize size);

    // --- the way to a match, as a player of a fresh install goes it
    // The splash comes before every menu and waits for a key once loading is done; keys
    // before that are harmless.
    void pastTheSplash();
    void closeFirstRunPrompt();
    void toThePreGamePage();
    // On the pre-game page: adds humans on the players screen until it lists `humans`, then
    // gives each one, last to first, the Pathfinder from the garage.
    void humansWithCycles(int humans);
    // A new player has no cycle: the garage sells the Pathfinder, two pages on.
    void buyACycle();
    // On the pre-game page: the match settings screen, set and accepted.
    void setUpTheMatch(const MatchChoice& choice);
    // Ride; the loading window comes while the match loads, then the match runs. Without
    // `needLoadingWindow` a load too quick to be seen is no failure.
    LoadingSeen ride(bool needLoadingWindow = true);

    // The match's window, as noted when the match began, and whether it is mapped.
    WindowId gameWindow() const { return gameWindow_; }
    bool gameShown();

private:
    // The players screen opened from the pre-game page, its frame on screen.
    QRect openPlayers();
    // A place of a screen's design, in twips from its frame's corner.
    void clickTwips(const QRect& frame, int x, int y);

    XServer& x_;
    Process& program_;
    std::filesystem::path notes_;
    WindowId gameWindow_ = 0;
};

}  // namespace kelvo::systemtest
