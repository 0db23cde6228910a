#pragma once
// Plays matches through the game loader and the real game window, headless: a clock that
// moves 17 ms at every read (so every other pass of the frame loop takes a step), a seeded random
// source, recording message boxes and sound banks that record instead of playing.
#include <QCoreApplication>
#include <QKeyEvent>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/play/MatchSounds.h"
#include "game/match/PlayersCls.h"
#include "game/match/GameTypeCodes.h"
#include "game/play/ArenaView.h"
#include "game/play/Form1.h"
#include "game/play/ViewportPainter.h"
#include "game/play/GameLoader.h"
#include "tests/support/Fakes.h"
#include "platform/window/PictureWidget.h"
#include "PlayFixture.h"

namespace kelvo::play::playtest {

class SteppingClock final : public platform::ClockService {
public:
    uint32_t tickCount() override { return static_cast<uint32_t>(ms); }
    int64_t counter() override {
        if (autoAdvance) ms += 17;
        if (onRead) onRead();
        return ms * 1000;
    }
    int64_t counterFrequency() override { return 1'000'000; }
    double secondsSinceMidnight() override { return 40000.25; }
    int64_t ms = 0;
    // Off: time moves only when the test moves it (a reseed from the counter then happens at
    // the same time in a run with and one without the window).
    bool autoAdvance = true;
    std::function<void()> onRead;
};

// Every sound bank of a match, with what was done to it.
struct SoundJournal {
    struct Bank {
        int32_t loaded = 0;
        int32_t played = 0;
        bool terminated = false;
    };
    std::vector<std::shared_ptr<Bank>> banks;
};

class RecordingBank final : public SoundBank {
public:
    explicit RecordingBank(std::shared_ptr<SoundJournal::Bank> b) : b_(std::move(b)) {}
    void addWaveFile(const std::string&) override { ++b_->loaded; }
    int32_t getNumWaveFiles() const override { return b_->terminated ? 0 : b_->loaded; }
    void playWaveFile(int32_t index, bool) override {
        if (index >= 1 && index <= b_->loaded) ++b_->played;
    }
    void terminate() override { b_->terminated = true; }

private:
    std::shared_ptr<SoundJournal::Bank> b_;
};

inline SoundBankFactory recordingBanks(SoundJournal& journal) {
    return [&journal] {
        journal.banks.push_back(std::make_shared<SoundJournal::Bank>());
        return std::make_unique<RecordingBank>(journal.banks.back());
    };
}

// What one riders' step looked like: per rider state, cell, direction, speed, frags, score.
inline std::string traceLine(const match::Riders& p) {
    std::string s;
    for (int32_t i = 1; i <= p.PNumPlayers(); ++i)
        s += std::to_string(p.MyState(i)) + ":" + std::to_string(p.PX(i)) + "," + std::to_string(p.PZ(i)) + "," +
             std::to_string(p.PD(i)) + "," + std::to_string(p.GetSpeed(i)) + "," + std::to_string(p.GetFrags(i)) +
             "," + std::to_string(p.GetScore(i)) + " ";
    return s;
}

// Posts a key press (and, when `release`, its release) to the game window; it arrives when the
// frame loop next pumps.
inline void postKey(Form1& form, int qtKey, bool release = true) {
    QWidget* w = form.screen().window();
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier));
    if (release) QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, qtKey, Qt::NoModifier));
}

// The game window behind the loader, with the events it raises counted on their way out.
class CountingWindow final : public GameWindow {
public:
    void setScreenMetrics(int32_t w, int32_t h) override { form_->setScreenMetrics(w, h); }
    void receiveMenuDatum(const MenuDatum& d) override { form_->receiveMenuDatum(d); }
    void showModal() override {
        form_->gameExitToSystemRequest = [this] {
            ++exits;
            gameExitToSystemRequest();
        };
        form_->gameReturnToMenuRequest = [this](bool ended, const GamePlayersRef& gp, const MenuDatum& d) {
            ++returns;
            gameReturnToMenuRequest(ended, gp, d);
        };
        form_->showModal();
    }
    void requestExitToSystem() override { form_->requestExitToSystem(); }
    void requestReturnToMenu() override { form_->requestReturnToMenu(); }

    int& exits;
    int& returns;
    CountingWindow(std::unique_ptr<Form1> form, int& exitCount, int& returnCount)
        : exits(exitCount), returns(returnCount), form_(std::move(form)) {}

private:
    std::unique_ptr<Form1> form_;
};

struct MatchRun {
    MatchRun() {
        platform::ensureApplication();
        fakes.random->seed(1234);
        platform::services().setClock(clock);
    }

    platform::FakeServices fakes;
    std::shared_ptr<SteppingClock> clock = std::make_shared<SteppingClock>();
    SoundJournal sounds;
    int returns = 0, exits = 0;
    Form1* form = nullptr;
    std::function<void(Form1&)> afterStep, afterRender, afterPass;
    int32_t width = 320, height = 240;

    // Plays a match of `d` through a game loader; the loader is returned for its answers.
    std::unique_ptr<GameLoader> play(const MenuDatum& d) {
        auto loader = std::make_unique<GameLoader>([this] {
            auto window = std::make_unique<Form1>(recordingBanks(sounds));
            form = window.get();
            window->probes.afterStep = [this](Form1& f) {
                if (afterStep) afterStep(f);
            };
            window->probes.afterRender = [this](Form1& f) {
                if (afterRender) afterRender(f);
            };
            window->probes.afterPass = [this](Form1& f) {
                if (afterPass) afterPass(f);
            };
            return std::make_unique<CountingWindow>(std::move(window), exits, returns);
        });
        loader->loadMenu(width, height, d);
        form = nullptr;  // released with the loader's window
        return loader;
    }
};

}  // namespace kelvo::play::playtest
