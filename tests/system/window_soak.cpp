// The window soak: the real game on a private Xvfb, taken from the splash to a deathmatch of four
// humans and 32 bots on a 900 x 900 grid by the real-program tests' own steps, then every
// human's keys tapped at random for the minutes given. Every minute it prints the program's
// peak and current resident memory and keeps a picture of the screen. It fails when a stage
// on the way is not reached, when the match loaded is not the one set up, and when the match
// does not run the whole time: the program ended, the game window went, another window (a
// message box) opened, the picture stood still, or the log holds an error.
//
//   kelvo_window_soak [minutes] [folder]    (KELVO_GAME_DIR: the program folder to copy)
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerSteps.h"
#include "RealDesktop.h"

namespace fs = std::filesystem;
using namespace kelvo::systemtest;

namespace {

// What the program logs once the match has loaded, for the match set up here.
const std::string kMatchLine = "match loaded: deathmatch, 4 humans, 32 bots, 900 x 900 grid";

// The four humans' keys as a fresh install maps them: left, right, up, down, nitro.
const std::vector<std::vector<std::string>> kKeys = {
    {"Left", "Right", "Up", "Down", "Return"},
    {"a", "d", "w", "s", "q"},
    {"j", "l", "i", "k", "u"},
    {"KP_4", "KP_6", "KP_8", "KP_5", "KP_0"},
};

// Lines of the program's log that tell of the machine, not of the program.
bool machineNoise(const std::string& line) {
    return line.find("XDG_RUNTIME_DIR") != std::string::npos || line.find("PulseAudio") != std::string::npos;
}

std::vector<std::string> logLines(const fs::path& log) {
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool faulty(std::string line) {
    for (char& c : line) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"error", "warning", "skipped", "abort", "fault"})
        if (line.find(word) != std::string::npos) return true;
    return false;
}

long statusKb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

struct Failed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void need(bool holds, const std::string& what) {
    if (!holds) throw Failed(what);
}

}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 10;
    const char* built = std::getenv("KELVO_GAME_DIR");
    if (minutes < 1 || !built || !*built) {
        std::cerr << "usage: KELVO_GAME_DIR=<program folder> kelvo_window_soak [minutes] [folder]\n";
        return 2;
    }
    fs::path folder;
    if (argc > 2) {
        folder = argv[2];
    } else {
        char name[] = "/tmp/kelvo-window-soak-XXXXXX";
        if (!mkdtemp(name)) return 2;
        folder = name;
    }
    fs::create_directories(folder);
    const fs::path game = folder / "game";
    fs::remove_all(game);
    fs::copy(built, game, fs::copy_options::recursive);
    const fs::path log = folder / "kelvo.log";
    fs::remove(log);

    XServer x(1024, 768, folder / "xvfb.log");
    Process program({"./kelvo"}, game, {{"DISPLAY", x.display()}, {"QT_QPA_PLATFORM", "xcb"}, {"KELVO_GAME_DIR", ""}},
                    log);
    PlayerSteps steps(x, program, folder);
    int result = 0;
    try {
        std::cout << "to the match ..." << std::endl;
        steps.pastTheSplash();
        steps.note("menu");
        steps.closeFirstRunPrompt();
        steps.toThePreGamePage();
        steps.humansWithCycles(4);
        steps.setUpTheMatch({.largestGrid = true, .mostBots = true, .scoreLimit = "99999"});
        steps.note("pre-game");
        const LoadingSeen loading = steps.ride();
        need(loading.window, "the loading window was never on screen");
        steps.note("match-start");
        // The match the program loaded is the one set up.
        bool logged = false;
        for (const std::string& line : logLines(log)) logged = logged || line.find(kMatchLine) != std::string::npos;
        need(logged, "the program did not log \"" + kMatchLine + "\"");
        // Four humans split the screen in four: each quarter shows its own rider's view, moving.
        const QImage split = x.grab();
        for (int quarter = 0; quarter < 4; ++quarter) {
            const QRect area((quarter % 2) * x.width() / 2, (quarter / 2) * x.height() / 2, x.width() / 2,
                             x.height() / 2);
            need(waitUntil([&] { return changed(split, x.grab(), area) > 0.01; }, kStep),
                 "the view of human " + std::to_string(quarter + 1) + " stands still");
        }
        std::cout << "the match runs: " << kMatchLine << std::endl;

        // The windows of the match: any other is a message box.
        std::vector<WindowId> matchWindows;
        for (const TopWindow& w : x.windows()) matchWindows.push_back(w.id);

        std::mt19937 random(20240601);
        const auto began = Clock::now();
        QImage last = x.grab();
        auto lastChange = Clock::now();
        std::printf("minute  peak RSS (kB)  RSS (kB)\n");
        std::fflush(stdout);
        for (int minute = 1; minute <= minutes; ++minute) {
            while (Clock::now() < began + std::chrono::minutes(minute)) {
                // Every human taps one of his keys, and his nitro now and then (it also respawns).
                for (const auto& keys : kKeys) {
                    const std::string& k = keys[random() % 5];
                    xdotool(x.display(), {"keydown", k, "sleep", "0.06", "keyup", k});
                }
                need(program.running(), "the program ended");
                need(steps.gameShown(), "the game window went");
                for (const TopWindow& w : x.windows())
                    need(std::find(matchWindows.begin(), matchWindows.end(), w.id) != matchWindows.end(),
                         "another window opened: '" + w.name + "'");
                const QImage now = x.grab();
                if (changed(last, now) > 0.002) {
                    last = now;
                    lastChange = Clock::now();
                }
                need(Clock::now() - lastChange < std::chrono::seconds(20), "the picture stood still for 20 s");
            }
            std::printf("%6d  %13ld  %8ld\n", minute, statusKb(program.pid(), "VmHWM"), statusKb(program.pid(), "VmRSS"));
            std::fflush(stdout);
            steps.note("minute-" + std::to_string(minute));
        }
        need(program.running(), "the program ended");
        need(steps.gameShown(), "the game window went");
    } catch (const std::exception& e) {
        std::cerr << "FAILED: " << e.what() << '\n';
        steps.note("failure");
        if (!program.running()) std::cerr << "the program had ended with " << program.exitCode().value_or(-1) << '\n';
        for (const TopWindow& w : x.windows())
            std::cerr << "  window '" << w.name << "' " << w.width << "x" << w.height << "+" << w.x << "+" << w.y << '\n';
        result = 1;
    }
    // Every human's keys up, so that nothing stays held.
    for (const auto& keys : kKeys)
        for (const std::string& k : keys) xdotool(x.display(), {"keyup", k});
    bool first = true;
    for (const std::string& line : logLines(log)) {
        if (machineNoise(line) || !faulty(line)) continue;
        if (first) std::cerr << "FAILED: the program logged errors:\n";
        first = false;
        std::cerr << "  " << line << '\n';
        result = 1;
    }
    std::cout << (result == 0 ? "passed" : "failed") << "; log and pictures: " << folder.string() << std::endl;
    return result;
}
