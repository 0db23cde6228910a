#pragma once
// The game window's side of a match's load (match::Match::load): every progress line on the
// loading window (Form2), and the window's steps, each done by the part it builds: the arena
// view's meshes, floor, logo, lights, animations, pickups, flag, trails and cameras; the
// viewport painter's picture, HUDs, nitro bar, pointers, minimaps and log; the keys; the sounds.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/match/Match.h"
#include "game/play/MenuDatum.h"

class QWidget;

namespace kelvo::play {

class ArenaView;
class CommandBuilder;
class Form2;
class MatchSounds;
class ViewportPainter;

class WindowLoad final : public match::LoadHooks {
public:
    // What the load builds; all of it outlives the load.
    struct Parts {
        const MenuDatum& datum;
        match::Match& match;
        ArenaView& arena;
        ViewportPainter& painter;
        CommandBuilder& commands;
        MatchSounds& sounds;
        // The window's own steps: the viewports laid out (false: they could not be), and the
        // riders ready for the keys.
        std::function<bool()> createViewports;
        std::function<void()> playersReady;
    };

    // The loading window stands in front of `owner`, width x height pixels.
    WindowLoad(Parts parts, QWidget* owner, int32_t width, int32_t height, bool safeMode);
    ~WindowLoad() override;
    WindowLoad(const WindowLoad&) = delete;
    WindowLoad& operator=(const WindowLoad&) = delete;

    // The loading window goes: the load ended, or failed.
    void unload();
    // Every progress line, in order.
    const std::vector<std::string>& messages() const;

    void label(const std::string& text) override;
    void run(match::WindowStep step) override;
    void report(bool ok, const std::string& failure) override;
    std::optional<match::SoundCounts> loadSounds() override;
    std::optional<int32_t> cycleFaces(int32_t rider) override;

private:
    // One line in the program's log of the match as loaded, for whoever watches a run unattended.
    void logLoadedMatch() const;

    Parts parts_;
    std::unique_ptr<Form2> window_;
    bool viewportsMade_ = false;
};

}  // namespace kelvo::play
