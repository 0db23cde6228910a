#pragma once
// One viewport's picture over the match's look: the arena's scene, then the HUD with its nitro
// bar and the minimap, the log and headline; the death screen's texts over the scene of a rider
// who is out; the score board with its turning logo once the match or game is over. Every
// human's viewport is painted into the one picture the painter keeps (picBuffer), which the
// window copies into place.
//
// What the scene shows is not the painter's: the visual world describes it (`describeScene`)
// and the painter draws that in one scene pass. The logo is the visual world's too; the painter
// only draws it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine3d/ScenePass.h"
#include "game/match/MatchEvents.h"
#include "game/play/DeathScreen.h"
#include "game/play/EventText.h"
#include "game/play/MatchSetup.h"
#include "game/play/MiniMap.h"
#include "game/play/VPointers.h"
#include "game/play/ViewportScene.h"
#include "platform/draw/Picture.h"

namespace kelvo::match {
class Riders;
class Stringanizer;
}  // namespace kelvo::match

namespace kelvo::play {

class Announcement;
class HudcImage;
class NitroCls;
class ScoreBoardMesh;

class ViewportPainter {
public:
    // What the last paint of a viewport drew, for tests.
    struct Parts {
        bool scene = false, hud = false, miniMap = false, log = false, bigDisplay = false, scoreBoard = false,
             deathTexts = false;
    };
    // Describes human's scene for a picture of width x height (scale units) into `scene`, whose
    // content comes empty.
    using SceneDescriber = std::function<void(int32_t human, float width, float height, ViewportScene& scene)>;

    // The riders and the look are read while painting and must outlive the painter; so must the
    // logo (none: the score boards show no logo).
    ViewportPainter(const match::Riders& riders, const MatchLook& look, SceneDescriber describeScene,
                    ScoreBoardMesh* scoreBoardLogo);
    ~ViewportPainter();
    ViewportPainter(const ViewportPainter&) = delete;
    ViewportPainter& operator=(const ViewportPainter&) = delete;

    // --- the loading steps, in the load's order ------------------------------------------------------
    // The viewport picture: width x height pixels, the size of the first canvas.
    void createPicture(int width, int height);
    void createHuds(int32_t humans);
    // The nitro bar, sized by the last human's HUD; none without humans.
    void loadNitroStep();
    // A new bar of w x h, centred in a band `room` high at the bottom of `pic`.
    void loadNitroBar(platform::Picture& pic, float w, float h, float room);
    void initializeVectorPointers(int32_t entries);
    // `walls` is kept by reference and must outlive the painter; `trails` is the walls' behaviour.
    void createMiniMaps(int32_t humans, const WallCollection& walls, std::shared_ptr<engine::SolidBehavior> trails,
                        float gridWidth, float gridHeight, float increment);
    void setUpViewportPictures();
    void createAnnouncements();
    // Lets go of the nitro bar's picture (the match's teardown).
    void deleteNitroBar();

    // --- a pass ----------------------------------------------------------------------------------------
    // The step's events as log lines and the headline.
    void showEvents(std::span<const match::MatchEvent> events, const match::Stringanizer& sentences);
    // Human's viewport (from 1) into picBuffer. Never throws: a part that fails is skipped and
    // logged once per part.
    void paint(int32_t human);

    platform::Picture& picBuffer() { return picBuffer_; }
    const platform::Picture& picBuffer() const { return picBuffer_; }
    Announcement& announcements() const { return *announcements_; }
    const Parts& lastParts(int k) const { return lastParts_.at(static_cast<std::size_t>(k)); }

private:
    void drawScene(platform::Picture& pic, int32_t human);
    void drawHud(platform::Picture& pic, int32_t index, int32_t viewed, bool drawName, bool drawScore,
                 bool drawFrags, bool drawNitro, bool drawSide);
    void drawMiniMap(platform::Picture& pic, int32_t index);
    void drawScoreBoardLogo(platform::Picture& pic);
    void drawDeath(platform::Picture& pic, int32_t index, int32_t state);
    void getTeamTotals(std::vector<int32_t>& teamScores, std::vector<int32_t>& teamColors) const;
    template <class Part>
    bool renderPart(const char* name, Part&& part);

    const match::Riders& riders_;
    const MatchLook& look_;
    SceneDescriber describeScene_;
    ScoreBoardMesh* scoreBoardLogo_;

    platform::Picture picBuffer_;
    engine::ScenePass scenePass_{picBuffer_};
    ViewportScene scene_;  // kept for its storage; emptied after every picture
    std::vector<std::unique_ptr<HudcImage>> huds_;  // item k - 1: human k's panel
    std::unique_ptr<NitroCls> nitroBar_;
    std::vector<std::unique_ptr<MiniMap>> miniMaps_;
    std::shared_ptr<engine::SolidBehavior> trailBehaviour_;
    VPointers vectorPointers_;
    DeathScreen deathScreen_;
    EventText eventText_;
    std::unique_ptr<Announcement> announcements_;
    std::array<Parts, 4> lastParts_{};
    std::set<std::string> loggedRenderErrors_;
};

}  // namespace kelvo::play
