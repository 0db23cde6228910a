// The game window's overlays: the HUD panels with the nitro bar, the minimaps, the pointers and
// the score-board logo, each drawn by its own class.
#include "game/play/Form1.h"

#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "engine3d/Walls.h"
#include "game/match/GameTypeCodes.h"
#include "game/match/PlayersCls.h"
#include "game/match/Stringanizer.h"
#include "game/play/Announcement.h"
#include "game/play/ArenaView.h"
#include "game/play/DeathScreen.h"
#include "game/play/EventText.h"
#include "game/play/Form2.h"
#include "game/play/HUDSimple.h"
#include "game/play/HudcImage.h"
#include "game/play/InGameMenu.h"
#include "game/play/LogoColourWalk.h"
#include "game/play/MiniMap.h"
#include "game/play/MiniMapSimple.h"
#include "game/play/NitroCls.h"
#include "game/play/ScoreBoardMesh.h"
#include "game/play/VPointers.h"
#include "platform/Numbers.h"
#include "platform/window/PictureWidget.h"
#include "records/GameRelatedMod.h"

namespace kelvo::play {

namespace mod = records::GameRelatedMod;

namespace {
// The font every HUD panel writes its texts in; each panel then fits its own size to this font.
constexpr const char* kFont = "RuzodirEzizerur";
}

// The overlay drawers of one game window, made by createOverlayObjects. The HUDs and minimaps hold
// one entry per human, human k at k - 1, so their draw methods take a 1-based index and reach the
// entry through at(), which throws std::out_of_range for an index outside that range.
struct Form1::Overlays {
    std::vector<std::unique_ptr<HudcImage>> huds;  // item k - 1: human k's panel
    std::unique_ptr<NitroCls> nitroBar;
    std::vector<std::unique_ptr<MiniMap>> miniMaps;
    VPointers vectorPointers;
    DeathScreen deathScreen;
    EventText eventText;
};

Form1::Form1() = default;

Form1::Form1(SoundBankFactory soundBanks) : sounds_(std::move(soundBanks)) {}

// unloadHandler runs only while cursorHidden_ is set; otherwise destruction releases the members
// alone.
Form1::~Form1() {
    if (cursorHidden_) unloadHandler();
}

void Form1::createOverlayObjects() { overlays_ = std::make_unique<Overlays>(); }

void Form1::createHuds() {
    auto& huds = overlays_->huds;
    // Cleared first, so a second call rebuilds the list instead of appending a second set.
    huds.clear();
    const int type = look_.gameType;
    // Only the two team games pass the side picture; the empty path of the others loads no side
    // strip, so their HUDs draw no team scores.
    const bool teams = type == match::game_type::TeamDeathmatch || type == match::game_type::CaptureTheFlag;
    for (int32_t k = 1; k <= numHumans_; ++k) {
        std::unique_ptr<HudcImage> hud;
        if (look_.simpleHud) hud = std::make_unique<HUDSimple>();
        else hud = std::make_unique<HudcImage>();
        // Set before inititialize, which loads the pictures with that mode's blitter.
        hud->setSafeMode(look_.safeMode);
        int16_t r, g, b;
        players_->riders().PColor(k, r, g, b);
        hud->inititialize(picBuffer_, "\\HUD\\top.dib", "\\HUD\\bl.dib", "\\HUD\\br.dib", "\\HUD\\bc.dib", r, g, b, 50,
                          teams ? "\\HUD\\side.dib" : "", kFont, 32);
        huds.push_back(std::move(hud));
    }
}

void Form1::loadNitroStep() {
    if (overlays_->huds.empty()) return;  // a match without humans draws no bar
    // The bar is sized from the last HUD's panel: with a 1280 x 720 picture the panel is 256 x 48,
    // giving a bar 182.9 wide and 28.2 high, with the panel height 48 as its room.
    HudcImage& last = *overlays_->huds.back();
    const auto w = static_cast<float>(last.getWidth(picBuffer_)), h = static_cast<float>(last.getHeight(picBuffer_));
    loadNitroBar(picBuffer_, w / 1.4f, h / 1.7f, h);
}

// Replaces any bar made before and answers the bar's width per unit of nitro, w divided by the
// riders' maximum nitro.
float Form1::loadNitroBar(platform::Picture& pic, float w, float h, float room) {
    overlays_->nitroBar = std::make_unique<NitroCls>();
    overlays_->nitroBar->LoadNitro("\\textures\\nitrobar2.bmp", pic, w, h, room);
    return w / match::Riders::GetMaxNitro();
}

void Form1::deleteNitroBar() {
    // Does nothing when the overlays or the bar were never made.
    if (overlays_ && overlays_->nitroBar) overlays_->nitroBar->DeleteNitro();
}

void Form1::initializeVectorPointers(int32_t entries) {
    overlays_->vectorPointers.initialize(picBuffer_, entries);
}

void Form1::resetVectorPointers() {
    overlays_->vectorPointers.reset();
}

void Form1::createMiniMaps() {
    auto& maps = overlays_->miniMaps;
    // Like the HUDs: rebuilt from scratch, one per human in the rider's colour, the simple form
    // when the simple HUD is set.
    maps.clear();
    for (int32_t k = 1; k <= numHumans_; ++k) {
        int16_t r, g, b;
        players_->riders().PColor(k, r, g, b);
        std::unique_ptr<MiniMap> map;
        if (look_.simpleHud) map = std::make_unique<MiniMapSimple>();
        else map = std::make_unique<MiniMap>();
        map->setSafeMode(look_.safeMode);
        map->initialize(picBuffer_, arena_->walls(), "\\HUD\\Minimap.dib", "\\HUD\\up_down_border.dib",
                        "\\HUD\\corner_border.dib", "\\HUD\\left_right_border.dib", 32, r, g, b, float(gridWidth_),
                        float(gridHeight_), float(kIncrement), 0, 1.5697963f, 10, 0, 0, 0, 50, 0.2857143f, 0);
        maps.push_back(std::move(map));
    }
}

void Form1::drawDeath(platform::Picture& pic, int32_t index, int32_t state) {
    // The game type is set on every call, before the draw reads it.
    overlays_->deathScreen.setGameType(look_.gameType);
    overlays_->deathScreen.DrawDeath(pic, players_->riders(), index, players_->riders().PNumPlayers(), state);
}

void Form1::showEvents() {
    // The texts come from the step's events first; then each Sound event among them is played.
    overlays_->eventText.show(step_->events(), players_->riders(), match_->sentences(), *announcements_);
    match::forEachEvent<match::event::Sound>(step_->events(), [this](const match::event::Sound& s) { sounds_.play(s); });
}

void Form1::drawScoreBoardLogo(platform::Picture& pic) {
    // Lit as the last scene was: the arena's lights with that picture's fitting.
    arena_->scoreBoardMesh().drawTheMesh(pic, 200, scenePass_.frameLights(), 0.33333334f);
}

void Form1::drawHud(platform::Picture& pic, int32_t index, int32_t viewed, bool drawName, bool drawScore,
                    bool drawFrags, bool drawNitro, bool drawSide) {
    // Team totals are gathered afresh on each call. index picks the human's panel, viewed the
    // rider whose name, frags, score and nitro fill it.
    std::vector<int32_t> teamScores, teamColors;
    getTeamTotals(teamScores, teamColors);
    overlays_->huds.at(static_cast<std::size_t>(index - 1))
        ->draw(pic, players_->riders().getName(viewed), players_->riders().GetFrags(viewed), players_->riders().GetScore(viewed), teamScores,
               teamColors, look_.hudAdditive, look_.hudAlpha, drawName, drawScore, drawFrags, drawNitro, drawSide);
    // The bar draws only when asked for and loaded; the nitro is rounded to the nearest whole
    // unit, so 37.6 draws as 38.
    if (drawNitro && overlays_->nitroBar)
        overlays_->nitroBar->draw(pic, static_cast<int32_t>(kelvo::nearest(players_->riders().GetNitro(viewed))),
                                  players_->riders().GetCanNitro(viewed));
}

void Form1::drawMiniMap(platform::Picture& pic, int32_t index) {
    // index is 1-based like drawHud's; the flag carrier is passed along with the arena's
    // behaviour.
    overlays_->miniMaps.at(static_cast<std::size_t>(index - 1))
        ->draw(pic, 200, true, arena_->behaviour(), players_->riders().GetFlagCarrier());
}

}  // namespace kelvo::play
