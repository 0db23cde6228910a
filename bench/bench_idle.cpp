// The real program's processor use where nothing asks it to work: the menu at rest, and a
// one-human, three-bot deathmatch on the default arena where the human pressed nitro once and
// then left the keys alone. Each
// case starts ./kelvo from a fresh copy of a program folder on a private Xvfb (as the
// real-program tests do), goes there with synthetic input, and reads the program's user and
// system time from /proc over ten seconds. `cpu_of_one_core` is that time over the wall time.
//
// KELVO_GAME_DIR names the program folder (default: the build's); KELVO_REFERENCE_DIR, when
// set, names a second one measured beside it in the same run (an older build, for a before and
// after).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/system/RealDesktop.h"

namespace {

using namespace kelvo::systemtest;
namespace fs = std::filesystem;

constexpr QRgb kCyan = qRgb(0, 255, 255);
constexpr double kMeasureSeconds = 10;

void need(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

// Processor seconds the process used so far (all its threads, user and system).
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    need(close != std::string::npos, "no /proc stat for the program");
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    long utime = 0, stime = 0;
    for (int k = 3; k <= 15 && fields >> f; ++k) {
        if (k == 14) utime = std::stol(f);
        if (k == 15) stime = std::stol(f);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

double loadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = 0;
    in >> one;
    return one;
}

// One run of the program from a fresh copy of `folder`, driven as a player of a fresh install.
class Kelvo {
public:
    explicit Kelvo(const fs::path& folder) {
        dir_ = fs::temp_directory_path() / ("kelvo_bench_idle_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(folder, dir_ / "game", fs::copy_options::recursive);
        x_ = std::make_unique<XServer>(1024, 768, dir_ / "xvfb.log");
        program_ = std::make_unique<Process>(
            std::vector<std::string>{"./kelvo"}, dir_ / "game",
            std::vector<std::pair<std::string, std::string>>{
                {"DISPLAY", x_->display()}, {"QT_QPA_PLATFORM", "xcb"}, {"KELVO_GAME_DIR", ""}},
            dir_ / "kelvo.log");
    }
    ~Kelvo() {
        program_.reset();
        x_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    pid_t pid() const { return program_->pid(); }

    void toTheMenu() {
        need(waitUntil([&] {
            if (menuShown()) return true;
            xdotool(x_->display(), {"key", "space"});
            return false;
        }, 60), "the menu never came");
        // The first-run prompt stands in the middle of the menu until its button closes it.
        const QRect prompt(330, 255, 360, 200);
        need(waitUntil([&] { return countColour(x_->grab(), kCyan, 40, prompt) > 300; }, 20), "no first-run prompt");
        click(655, 506);
        need(waitUntil([&] { return countColour(x_->grab(), kCyan, 40, prompt) < 30; }, 20), "the prompt stays");
        settle();
    }

    void toAMatch() {
        toTheMenu();
        clickAndSettle(300, 390);  // play: the game types
        clickAndSettle(405, 385);  // deathmatch: the pre-game page
        clickAndSettle(410, 180);  // the garage sells the first cycle, two pages on
        clickAndSettle(369, 546);
        clickAndSettle(369, 546);
        clickAndSettle(512, 546);  // buy
        clickAndSettle(471, 415);  // yes
        clickAndSettle(743, 546);  // accept
        click(512, 400);           // ride
        need(waitUntil([&] { return !x_->window("Loading...") && x_->window("Kelvo") && !menuShown(); }, 60),
             "no match");
        const QImage first = x_->grab();
        need(waitUntil([&] { return changed(first, x_->grab()) > 0.01; }, 20), "the match stands still");
        // The human's nitro once, which sets the bots going.
        xdotool(x_->display(), {"keydown", "space", "sleep", "0.15", "keyup", "space"});
    }

    // The pointer rests in a corner, away from every item.
    void restThePointer() { xdotool(x_->display(), {"mousemove", "1020", "764"}); }

    bool running() { return program_->running(); }

private:
    bool menuShown() {
        const auto w = x_->window("Kelvo");
        if (!w || w->width < x_->width()) return false;
        return countColour(x_->grab(), kCyan, 40, QRect(0, 0, 180, 20)) > 30;
    }
    void click(int x, int y) {
        need(xdotool(x_->display(), {"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.5", "mousemove",
                                     std::to_string(x + 1), std::to_string(y), "sleep", "0.3", "click", "1"}),
             "xdotool failed");
    }
    void settle() {
        waitUntil([&] {
            const QImage a = x_->grab();
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            return changed(a, x_->grab()) < 0.01;
        }, 4);
    }
    void clickAndSettle(int x, int y) {
        const QImage before = x_->grab();
        click(x, y);
        need(waitUntil([&] { return changed(before, x_->grab()) > 0.02; }, 20),
             "no change after a click at " + std::to_string(x) + ", " + std::to_string(y));
        settle();
    }

    fs::path dir_;
    std::unique_ptr<XServer> x_;
    std::unique_ptr<Process> program_;
};

fs::path gameFolder(const char* variable) {
    if (const char* dir = std::getenv(variable); dir && *dir) return dir;
    if (std::string(variable) != "KELVO_GAME_DIR") return {};
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
}

void measure(benchmark::State& state, const char* folderVariable, bool match) {
    const fs::path folder = gameFolder(folderVariable);
    if (folder.empty()) {
        state.SkipWithError((std::string(folderVariable) + " is not set").c_str());
        for (auto _ : state) {
        }
        return;
    }
    for (auto _ : state) {
        try {
            Kelvo kelvo(folder);
            if (match) kelvo.toAMatch();
            else kelvo.toTheMenu();
            kelvo.restThePointer();
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const double before = cpuSeconds(kelvo.pid());
            const double load = loadAverage();
            const auto began = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
            const double used = cpuSeconds(kelvo.pid()) - before;
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            need(kelvo.running(), "the program ended while it was measured");
            state.SetIterationTime(wall);
            state.counters["cpu_of_one_core"] = used / wall;
            state.counters["load_1min"] = load;
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}

void BM_MenuAtRest(benchmark::State& state) { measure(state, "KELVO_GAME_DIR", false); }
void BM_MenuAtRest_Reference(benchmark::State& state) { measure(state, "KELVO_REFERENCE_DIR", false); }
void BM_MatchOneHumanThreeBots(benchmark::State& state) { measure(state, "KELVO_GAME_DIR", true); }
void BM_MatchOneHumanThreeBots_Reference(benchmark::State& state) { measure(state, "KELVO_REFERENCE_DIR", true); }

BENCHMARK(BM_MenuAtRest_Reference)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MenuAtRest)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MatchOneHumanThreeBots_Reference)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MatchOneHumanThreeBots)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
