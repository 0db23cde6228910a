#include "PlayerSteps.h"

#include <cmath>

namespace kelvo::systemtest {

namespace {

constexpr int kTwipsPerPixel = 15;

// The screens inside the menu: their design size in twips and their frame's colour.
constexpr QSize kPlayersTwips(2085, 4020);
constexpr QRgb kPlayersFrame = qRgb(0, 0, 100);
constexpr QSize kMatchTwips(4965, 6195);
constexpr QRgb kMatchFrame = qRgb(100, 0, 0);

void need(bool reached, const std::string& stage) {
    if (!reached) throw StageMissed(stage);
}

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace

PlayerSteps::PlayerSteps(XServer& x, Process& program, std::filesystem::path notes)
    : x_(x), program_(program), notes_(std::move(notes)) {}

double PlayerSteps::scale() const { return x_.width() / 1024.0; }

void PlayerSteps::clickItem(int x, int y) { click(int(x * scale()), int(y * scale())); }

void PlayerSteps::click(int x, int y) {
    need(xdotool(x_.display(), {"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.5", "mousemove",
                                std::to_string(x + 1), std::to_string(y), "sleep", "0.3", "click", "1"}),
         "xdotool could not click at " + std::to_string(x) + ", " + std::to_string(y));
}

void PlayerSteps::key(const std::string& name) {
    need(xdotool(x_.display(), {"key", name}), "xdotool could not press " + name);
}

void PlayerSteps::tap(const std::string& name, const std::string& seconds) {
    need(xdotool(x_.display(), {"keydown", name, "sleep", seconds, "keyup", name}), "xdotool could not tap " + name);
}

bool PlayerSteps::menuShown() {
    // The version line in cyan at the top left, over the menu window.
    const auto w = x_.window("Kelvo");
    if (!w || w->width < x_.width()) return false;
    const QImage g = x_.grab();
    return countColour(g, kCyan, 40, QRect(0, 0, int(180 * scale()), int(20 * scale()))) > 30;
}

bool PlayerSteps::steady(QRect area) {
    const QImage a = x_.grab();
    waitUntil([] { return false; }, 0.25);
    return changed(a, x_.grab(), area) < 0.01;
}

void PlayerSteps::clickAndSettle(const std::function<void()>& clickIt, QRect area, const std::string& what) {
    const QImage before = x_.grab();
    clickIt();
    need(waitUntil([&] { return changed(before, x_.grab(), area) > 0.02; }, kStep), what);
    waitUntil([&] { return steady(area); }, 4);
}

void PlayerSteps::note(const std::string& name) {
    x_.grab().save(QString::fromStdString((notes_ / (name + ".png")).string()));
}

QRect PlayerSteps::screenFrame(QRgb frameColour, QSize twips) {
    // A screen stands in the middle of the menu window, its design size scaled with the menu.
    const int w = int(std::lround(twips.width() * scale() / kTwipsPerPixel));
    const int h = int(std::lround(twips.height() * scale() / kTwipsPerPixel));
    const QRect frame((x_.width() - w) / 2, (x_.height() - h) / 2, w, h);
    const QImage shot = x_.grab();
    int on = 0, all = 0;
    const auto look = [&](int x, int y) {
        ++all;
        on += near(shot.pixel(x, y), frameColour, 30);
    };
    for (int x = frame.left(); x <= frame.right(); ++x) {
        look(x, frame.top());
        look(x, frame.bottom());
    }
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        look(frame.left(), y);
        look(frame.right(), y);
    }
    return on * 10 >= all * 9 ? frame : QRect();
}

void PlayerSteps::clickTwips(const QRect& frame, int x, int y) {
    click(frame.x() + int(std::lround(x * scale() / kTwipsPerPixel)),
          frame.y() + int(std::lround(y * scale() / kTwipsPerPixel)));
}

void PlayerSteps::pastTheSplash() {
    need(waitUntil([&] {
        if (menuShown()) return true;
        xdotool(x_.display(), {"key", "space"});
        return false;
    }, kStart), "the menu never came");
    need(program_.running(), "the program ended on the way to the menu");
    waitUntil([&] { return steady(); }, 3);
}

void PlayerSteps::closeFirstRunPrompt() {
    // The prompt's cyan text stands over the middle of the menu until it closes.
    const QRect prompt(int(330 * scale()), int(255 * scale()), int(360 * scale()), int(200 * scale()));
    const auto promptText = [&] { return countColour(x_.grab(), kCyan, 40, prompt); };
    need(waitUntil([&] { return promptText() > 300; }, kStep), "no first-run prompt");
    clickForm(655, 506);
    need(waitUntil([&] { return promptText() < 30; }, kStep), "the first-run prompt stays");
    waitUntil([&] { return steady(); }, 4);
}

void PlayerSteps::toThePreGamePage() {
    clickAndSettle([&] { clickItem(300, 390); }, QRect(), "play: the game types");
    clickAndSettle([&] { clickItem(405, 385); }, QRect(), "deathmatch: the pre-game page");
}

QRect PlayerSteps::openPlayers() {
    clickItem(300, 390);
    QRect frame;
    need(waitUntil([&] { return !(frame = screenFrame(kPlayersFrame, kPlayersTwips)).isNull(); }, kStep),
         "the players screen did not open");
    waitUntil([&] { return steady(frame); }, 4);
    return frame;
}

void PlayerSteps::humansWithCycles(int humans) {
    QRect frame = openPlayers();
    // The list of humans and the Add button, in the screen's design.
    const auto list = [&] {
        return QRect(frame.x() + 4, frame.y() + 19, int(1965 * scale() / kTwipsPerPixel),
                     int(1185 * scale() / kTwipsPerPixel));
    };
    // A fresh roster holds Player 1; every Add lists one more, up to four.
    for (int n = 2; n <= humans; ++n)
        clickAndSettle([&] { clickTwips(frame, 525, 1747); }, list(), "Add: human " + std::to_string(n) + " listed");
    note("players");
    // Accept closes the screen; the last added is the one the garage serves.
    const auto closePlayers = [&] {
        clickTwips(frame, 1432, 3757);
        need(waitUntil([&] { return screenFrame(kPlayersFrame, kPlayersTwips).isNull(); }, kStep),
             "Accept: the players screen stays");
        waitUntil([&] { return steady(); }, 4);
    };
    closePlayers();
    buyACycle();
    // Each human before, chosen by its row of the list, buys one as well.
    const int row = int(std::lround(13 * scale()));
    for (int n = humans - 1; n >= 1; --n) {
        frame = openPlayers();
        const QRect rows = list();
        clickAndSettle([&] { click(rows.x() + rows.width() / 2, rows.y() + 7 + (n - 1) * row); }, rows,
                       "the players list: human " + std::to_string(n) + " chosen");
        closePlayers();
        buyACycle();
    }
}

void PlayerSteps::buyACycle() {
    clickAndSettle([&] { clickItem(410, 180); }, QRect(), "the garage opens");
    const QRect dialog(232 + (x_.width() - 1024) / 2, 198 + (x_.height() - 768) / 2, 560, 372);
    clickAndSettle([&] { clickForm(369, 546); }, dialog, "next cycle");
    clickAndSettle([&] { clickForm(369, 546); }, dialog, "next cycle");
    clickAndSettle([&] { clickForm(512, 546); }, dialog, "buy: the question");
    clickAndSettle([&] { clickForm(471, 415); }, dialog, "yes");
    clickAndSettle([&] { clickForm(743, 546); }, QRect(), "accept: the garage closes");
}

void PlayerSteps::setUpTheMatch(const MatchChoice& choice) {
    clickItem(697, 385);
    QRect frame;
    need(waitUntil([&] { return !(frame = screenFrame(kMatchFrame, kMatchTwips)).isNull(); }, kStep),
         "the match settings screen did not open");
    waitUntil([&] { return steady(frame); }, 4);
    // A slider's right arrow, pressed until the slider can go no further (the width and depth
    // move by 10 from 300 to 900, the bots by 1 up to 32).
    const auto toTheEnd = [&](QRect twips, const std::string& what) {
        const int right = int(std::lround((twips.x() + twips.width()) * scale() / kTwipsPerPixel));
        const int middle = int(std::lround((twips.y() + twips.height() / 2.0) * scale() / kTwipsPerPixel));
        const QPoint arrow(frame.x() + right - int(6 * scale()), frame.y() + middle);
        need(xdotool(x_.display(), {"mousemove", std::to_string(arrow.x()), std::to_string(arrow.y()), "sleep", "0.3",
                                    "click", "--repeat", "80", "--delay", "30", "1"}),
             what);
    };
    if (choice.largestGrid) {
        toTheEnd({120, 480, 1935, 255}, "the map's width");
        toTheEnd({120, 1080, 1935, 255}, "the map's depth");
    }
    if (choice.mostBots) toTheEnd({2880, 480, 1575, 255}, "the bots' number");
    if (!choice.scoreLimit.empty()) {
        clickTwips(frame, 750, 5842);
        key("ctrl+a");
        need(xdotool(x_.display(), {"type", choice.scoreLimit}), "the score limit typed");
    }
    waitUntil([&] { return steady(frame); }, 4);
    note("match-settings");
    clickTwips(frame, 4327, 5887);
    need(waitUntil([&] { return screenFrame(kMatchFrame, kMatchTwips).isNull(); }, kStep),
         "Accept: the match settings screen stays");
    waitUntil([&] { return steady(); }, 4);
}

LoadingSeen PlayerSteps::ride(bool needLoadingWindow) {
    clickItem(512, 400);
    LoadingSeen seen;
    need(waitUntil([&] {
        // A quick load shows the window only briefly: while it stands, the screen is read
        // without pause until its progress lines (green over the loading picture) are seen.
        while (!seen.text && x_.window("Loading...")) {
            seen.window = true;
            const QImage shot = x_.grab();
            ++seen.reads;
            if (countColour(shot, kGreen, 30) > 200) {
                seen.text = true;
                shot.save(QString::fromStdString((notes_ / "loading.png").string()));
            }
        }
        return (seen.window || !needLoadingWindow) && !x_.window("Loading...") && x_.window("Kelvo") && !menuShown();
        // Looked for without pause: the window may stand for a fraction of a second.
    }, kLoad, 2), "no match after the loading window (seen: " + std::to_string(seen.window) + ")");
    gameWindow_ = x_.window("Kelvo")->id;
    // The match runs: the picture moves.
    const QImage first = x_.grab();
    need(waitUntil([&] { return changed(first, x_.grab()) > 0.01; }, kStep), "the match stands still");
    return seen;
}

bool PlayerSteps::gameShown() {
    for (const TopWindow& w : x_.windows())
        if (w.id == gameWindow_) return true;
    return false;
}

}  // namespace kelvo::systemtest
