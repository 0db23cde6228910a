#pragma once
// What the menu framework's tests share: recorded services and message boxes, and a menu
// that records the interface sounds it plays.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/shell/MenuState.h"
#include "game/shell/frmMsgBox.h"
#include "tests/support/Fakes.h"

namespace kelvo::shell::testing {

// Stands in for the menu's message box: records every message and answers from a queue
// (the first button of the style when none is queued).
class RecordingMenuBox final : public MenuMessageBox {
public:
    struct Shown {
        std::string message;
        int32_t mType;
    };
    void showMessage(const std::string& message, int32_t mType) override;
    int32_t getResult() const override { return result_; }

    std::vector<Shown> shown;
    std::deque<int32_t> answers;

private:
    int32_t result_ = 0;
};

// A menu that records the keys of the interface sounds asked for.
class RecordingMenu : public MenuState {
public:
    bool playSound(const std::string& key) override {
        sounds.push_back(key);
        return MenuState::playSound(key);
    }
    bool playMusic(int16_t index) override {
        music.push_back(index);
        return MenuState::playMusic(index);
    }
    std::vector<std::string> sounds;
    std::vector<int16_t> music;
};

// Fake services, the offscreen application, the menu's folders and a recording message box.
class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    platform::FakeServices services;
    std::shared_ptr<RecordingMenuBox> box = std::make_shared<RecordingMenuBox>();
};

}  // namespace kelvo::shell::testing
