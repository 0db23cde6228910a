#pragma once
// The stand-in screens of the tests: a screen inside the menu and a game window behind the
// loader, each recording what was asked of it in order.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/play/GameWindow.h"
#include "game/shell/ScreenHost.h"

namespace kelvo::stubs {

// A menu screen: "show" and "execute" are recorded, execute registers it as a real screen
// does; draws and frame steps are counted.
class StubScreen : public shell::MenuScreen {
public:
    void showScreen() override { calls.push_back("show"); }
    bool execute(shell::ScreenHost& host, std::shared_ptr<records::PlayerList>) override {
        calls.push_back("execute");
        host.addOpenedForm(*this);
        return true;
    }
    bool frameMove(shell::ScreenHost&) override {
        ++steps;
        if (failsToStep) throw std::runtime_error("a screen's frame step failed");
        return true;
    }
    bool draw(shell::ScreenHost&) override {
        ++draws;
        return drawAnswer;
    }
    bool mouseMove(int, int, float, float) override { return false; }
    bool mouseDown(int, int, float, float) override { return false; }
    bool mouseUp(int, int, float, float) override { return false; }
    bool mouseClick() override { return false; }
    void deactivate() override {}
    void unloadScreen() override {}
    QWidget* screenWindow() override { return nullptr; }

    std::vector<std::string> calls;
    int draws = 0, steps = 0;
    bool drawAnswer = true;    // what every draw answers
    bool failsToStep = false;  // every frame step throws
};

// A game window: the handshake, the show and the two requests go into `calls` (the test's own
// list when given, so that the release after the loader dropped the window is seen too). A
// request raises the window's event when the loader bound it.
class StubGameWindow : public play::GameWindow {
public:
    explicit StubGameWindow(std::vector<std::string>* callList = nullptr) : calls_(callList ? callList : &calls) {}
    ~StubGameWindow() override {
        if (calls_ != &calls) calls_->push_back("released");
    }
    void setScreenMetrics(int32_t w, int32_t h) override {
        calls_->push_back("setScreenMetrics " + std::to_string(w) + "x" + std::to_string(h));
    }
    void receiveMenuDatum(const play::MenuDatum& d) override {
        calls_->push_back("receiveMenuDatum");
        datum = d;
        if (onReceive) onReceive(d);
    }
    void showModal() override {
        calls_->push_back("showModal");
        if (onShow) onShow(*this);
    }
    void requestExitToSystem() override {
        calls_->push_back("exit");
        if (gameExitToSystemRequest) gameExitToSystemRequest();
    }
    void requestReturnToMenu() override {
        calls_->push_back("menu");
        if (gameReturnToMenuRequest) gameReturnToMenuRequest(finished, gamePlayers, datum);
    }

    std::vector<std::string> calls;
    std::function<void(const play::MenuDatum&)> onReceive;
    std::function<void(StubGameWindow&)> onShow;
    play::MenuDatum datum;  // as received
    bool finished = false;  // handed back with the return
    play::GamePlayersRef gamePlayers;

private:
    std::vector<std::string>* calls_;
};

}  // namespace kelvo::stubs
