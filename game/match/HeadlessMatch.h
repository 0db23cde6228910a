#pragma once
// A match without its window, for tests and benchmarks: the match step driven with idle or
// scripted humans, and counts of what happened. Idle humans never turn; optionally they press
// nitro at a round's end to ask for the next one. Without humans the bots start the next
// round by themselves, since nobody else would.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "game/match/MatchStep.h"
#include "game/match/MessageLog.h"

namespace kelvo::match {

class PlayersCls;
class Stringanizer;

class HeadlessMatch {
public:
    // The step's settings (a 480-pixel viewport: standard scale 80) and the riders'.
    struct Settings : MatchStep::Settings {
        int32_t cycleFaces = 100;  // faces of every cycle: the respawn takes about 18 steps
        bool humansAskNextRound = true;
    };

    // Counts of what happened, for tests.
    struct Events {
        int32_t roundsWon = 0;
        int32_t draws = 0;
        int32_t flagResets = 0;
        int32_t captures = 0;
        // Changes of the flag carrier (or of the mutant) over a step.
        int32_t pickUps = 0;
        int32_t passes = 0;
        int32_t exchanges = 0;
        int32_t mutations = 0;
    };

    // Sets the humans' keys before a step (step numbers from 1); the step consumes turns.
    using Script = std::function<void(int32_t step, std::span<KeyFlags> keys)>;

    // The observer, when given, sees the window's work; it must outlive the match.
    HeadlessMatch(PlayersCls& players, MessageLog& log, Stringanizer& sentences, Settings settings,
                  MatchObserver* observer = nullptr);

    // The window's load steps of the match: grid, start cells, every rider's cycle, first messages.
    // The riders must have been initialised.
    bool load();
    // One simulation step and the end of its pass; true once the game limit has been reached
    // (the riders keep moving).
    bool step();
    void setScript(Script script) { script_ = std::move(script); }

    bool finished() const { return step_.gameFinished(); }
    const Events& events() const { return events_; }
    const Settings& settings() const { return settings_; }
    MatchStep& matchStep() { return step_; }
    // The bots that turned in the last step ({0} when none).
    const std::vector<int32_t>& turned() const { return step_.turned(); }

private:
    // Tells round ends apart by the announcement they make.
    class Counter : public MatchObserver {
    public:
        explicit Counter(MatchObserver* next) : next_(next) {}
        void wallCorner(int32_t r, int32_t x, int32_t z) override { next_->wallCorner(r, x, z); }
        void setFloatingSegment(int32_t r) override { next_->setFloatingSegment(r); }
        void deleteWall(int32_t r) override { next_->deleteWall(r); }
        void setInitialPoint(int32_t r, int32_t x, int32_t z) override { next_->setInitialPoint(r, x, z); }
        void lowerWallHeight(int32_t r, float a) override { next_->lowerWallHeight(r, a); }
        void resetWallHeight(int32_t r) override { next_->resetWallHeight(r); }
        void explosion(int32_t r, int32_t n, int32_t x, int32_t z) override { next_->explosion(r, n, x, z); }
        void collectDeathView(int32_t r, int32_t x, int32_t z, float t, float p, float d, float s) override {
            next_->collectDeathView(r, x, z, t, p, d, s);
        }
        void clearDeathViews() override { next_->clearDeathViews(); }
        void restartCamera(int32_t r, float a, float ag, float e, float eg) override {
            next_->restartCamera(r, a, ag, e, eg);
        }
        void updateEyeGoals(int32_t r) override { next_->updateEyeGoals(r); }
        void resetGridPowerUps() override {
            rebuilt = true;
            next_->resetGridPowerUps();
        }
        void resetFlag() override { next_->resetFlag(); }
        void stepAnimations(const LogoColour& logo) override { next_->stepAnimations(logo); }
        void removeFinishedExplosions() override { next_->removeFinishedExplosions(); }

        bool rebuilt = false;

    private:
        MatchObserver* next_;
    };

    // Passes the messages on and remembers what the last log line said of a round's end.
    class LogWatch : public MessageLog {
    public:
        enum class Line { Other, Draw, FlagReset, MatchWon };
        explicit LogWatch(MessageLog& next) : next_(next) {}
        void addSmallLog(const std::string& prompt, int32_t c) override;
        void setBigDisplay(const std::string& prompt, int32_t c) override { next_.setBigDisplay(prompt, c); }

        bool any = false;
        Line last = Line::Other;

    private:
        MessageLog& next_;
    };

    void countRoundEnd();
    void countFlagChange(int32_t before, int32_t after);

    PlayersCls& players_;
    LogWatch log_;
    Settings settings_;
    MatchObserver none_;
    Counter counter_;
    MatchStep step_;
    Events events_;
    Script script_;
    std::vector<KeyFlags> keys_;
    int32_t stepNumber_ = 0;
};

}  // namespace kelvo::match
