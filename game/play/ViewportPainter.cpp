/*
 * Paints one human's viewport into a shared picture buffer. The loading steps build it up in
 * order: the picture comes first, since the HUDs, nitro bar, pointers, minimaps and announcements
 * all read its size, then one HUD and one minimap per human, in simple or full form. paint then
 * picks parts by the human's state and runs each through renderPart, so a part that throws is
 * skipped while the rest still draw, and it records in lastParts_ which parts drew. The 3D world
 * arrives through describeScene_ and is dropped again after each picture.
 */
#include "game/play/ViewportPainter.h"

#include <QtGlobal>

#include "game/match/GameTypeCodes.h"
#include "game/match/Riders.h"
#include "game/match/Stringanizer.h"
#include "game/play/Announcement.h"
#include "game/play/HUDSimple.h"
#include "game/play/HudcImage.h"
#include "game/play/MiniMapSimple.h"
#include "game/play/NitroCls.h"
#include "game/play/ScoreBoardMesh.h"
#include "platform/Numbers.h"

namespace kelvo::play {

using match::PlayerState::Dying;
using match::PlayerState::GameOver;
using match::PlayerState::MatchOver;
using match::PlayerState::Out;
using match::PlayerState::Riding;
using match::PlayerState::Spectating;

namespace {

constexpr const char* kFont = "RuzodirEzizerur";

// Empty, with the lists' storage kept for the next picture.
void emptyScene(engine::SceneContent& content) {
    content.backdrop.clear();
    content.items.clear();
    content.hidden.clear();
    content.lightTargets.clear();
    content.collect = nullptr;
}

}  // namespace

int32_t viewedRider(const match::Riders& riders, int32_t human) {
    // A spectator sees the rider its random spectator view picks. A pick outside 1..PNumPlayers,
    // such as 0, falls back to the human's own view.
    const int32_t viewed = riders.MyState(human) == Spectating ? riders.GetRNDSpectatorView(human) : human;
    return viewed < 1 || viewed > riders.PNumPlayers() ? human : viewed;
}

ViewportPainter::ViewportPainter(const match::Riders& riders, const MatchLook& look, SceneDescriber describeScene,
                                 ScoreBoardMesh* scoreBoardLogo)
    : riders_(riders),
      look_(look),
      describeScene_(std::move(describeScene)),
      scoreBoardLogo_(scoreBoardLogo),
      announcements_(std::make_unique<Announcement>()) {}

ViewportPainter::~ViewportPainter() = default;

// --- the loading steps -------------------------------------------------------------------------------------

void ViewportPainter::createPicture(int width, int height) {
    picBuffer_ = platform::Picture(width, height);
    picBuffer_.setBackColor(0);
    picBuffer_.setFillStyle(0);
    picBuffer_.setFontSize(16);
    scenePass_.setTarget(picBuffer_);
}

void ViewportPainter::createHuds(int32_t humans) {
    huds_.clear();
    const int type = look_.gameType;
    // Only team deathmatch and capture the flag give the HUDs their side picture; other modes pass
    // an empty path.
    const bool teams = type == match::game_type::TeamDeathmatch || type == match::game_type::CaptureTheFlag;
    for (int32_t k = 1; k <= humans; ++k) {
        std::unique_ptr<HudcImage> hud;
        if (look_.simpleHud) hud = std::make_unique<HUDSimple>();
        else hud = std::make_unique<HudcImage>();
        hud->setSafeMode(look_.safeMode);
        int16_t r, g, b;
        riders_.PColor(k, r, g, b);
        hud->inititialize(picBuffer_, {.side = teams ? "\\HUD\\side.dib" : "", .red = r, .green = g, .blue = b,
                                       .fontName = kFont});
        huds_.push_back(std::move(hud));
    }
}

void ViewportPainter::loadNitroStep() {
    if (huds_.empty()) return;  // a match without humans draws no bar
    const HudcImage& last = *huds_.back();
    // The bar is sized from the last HUD: a 280 x 85 HUD gives a 200 x 50 bar, centred in an
    // 85-pixel band at the bottom.
    const auto w = static_cast<float>(last.getWidth(picBuffer_)), h = static_cast<float>(last.getHeight(picBuffer_));
    loadNitroBar(picBuffer_, w / 1.4f, h / 1.7f, h);
}

void ViewportPainter::loadNitroBar(platform::Picture& pic, float w, float h, float room) {
    nitroBar_ = std::make_unique<NitroCls>();
    nitroBar_->LoadNitro("\\textures\\nitrobar2.bmp", pic, w, h, room);
}

void ViewportPainter::deleteNitroBar() {
    if (nitroBar_) nitroBar_->DeleteNitro();
}

void ViewportPainter::initializeVectorPointers(int32_t entries) { vectorPointers_.initialize(picBuffer_, entries); }

void ViewportPainter::createMiniMaps(int32_t humans, const WallCollection& walls,
                                     std::shared_ptr<engine::SolidBehavior> trails, float gridWidth, float gridHeight,
                                     float increment) {
    // The trails' behaviour is kept for drawMiniMap, which lends it to the minimaps. Each minimap
    // holds walls by reference.
    trailBehaviour_ = std::move(trails);
    miniMaps_.clear();
    for (int32_t k = 1; k <= humans; ++k) {
        int16_t r, g, b;
        riders_.PColor(k, r, g, b);
        std::unique_ptr<MiniMap> map;
        if (look_.simpleHud) map = std::make_unique<MiniMapSimple>();
        else map = std::make_unique<MiniMap>();
        map->setSafeMode(look_.safeMode);
        map->initialize(picBuffer_, walls,
                        {.red = float(r), .green = float(g), .blue = float(b), .width = gridWidth,
                         .height = gridHeight, .increment = increment});
        miniMaps_.push_back(std::move(map));
    }
}

void ViewportPainter::setUpViewportPictures() {
    picBuffer_.setFillStyle(0);
    picBuffer_.setDrawStyle(0);
    picBuffer_.setFillColor(0);
    picBuffer_.setFontName(kFont);
    picBuffer_.setFontSize(12);
}

void ViewportPainter::createAnnouncements() {
    Announcement& a = *announcements_;
    a.setReferencePictureBox(&picBuffer_);
    // The small log starts at the left edge, a thirteenth of the height down: 37 pixels on a
    // 480-high picture.
    a.setUpperLeftCornerSmallLog(0, static_cast<int32_t>(kelvo::nearest(picBuffer_.scaleHeight() / 13.0)));
    a.setFont(kFont);
    a.setFontSize(look_.logFontSize, look_.centerDisplayFontSize);
    a.setDisplayTimes(look_.logDisplayTimeMs, look_.centerDisplayTimeMs);
    a.setMaxSmallLogCount(look_.numberOfLogs);
    // Big messages are centred across the width, a third of the way down.
    a.setBigDisplayCenterPos(static_cast<int32_t>(kelvo::nearest(picBuffer_.scaleWidth() / 2.0)),
                             static_cast<int32_t>(kelvo::nearest(picBuffer_.scaleHeight() / 3.0)));
}

// --- a pass ------------------------------------------------------------------------------------------------

void ViewportPainter::showEvents(std::span<const match::MatchEvent> events, const match::Stringanizer& sentences) {
    eventText_.show(events, riders_, sentences, *announcements_);
}

template <class Part>
bool ViewportPainter::renderPart(const char* name, Part&& part) {
    // Only std::exception is caught here; anything else leaves the pass.
    try {
        part();
        return true;
    } catch (const std::exception& e) {
        // The pass goes on without this part; the first failure of each part is logged.
        if (loggedRenderErrors_.insert(name).second) qWarning("Kelvo: %s skipped in a frame: %s", name, e.what());
        return false;
    }
}

void ViewportPainter::paint(int32_t human) {
    platform::Picture& pic = picBuffer_;
    // This human's slot is reset first, so a part that fails or is not drawn reads false. at()
    // throws if lastParts_ has no slot for the human.
    Parts& parts = lastParts_.at(static_cast<std::size_t>(human - 1));
    parts = {};
    const int32_t state = riders_.MyState(human);
    // The pointer table starts each picture empty, whatever the state.
    renderPart("pointers", [&] { vectorPointers_.reset(); });
    const int32_t viewed = viewedRider(riders_, human);

    // Cleared to black whatever the picture's attributes: they stay as they were.
    pic.image().fill(Qt::black);
    // At match or game over only the logo and the score board are drawn: no scene, HUD or
    // announcements.
    if (state == MatchOver || state == GameOver) {
        parts.scoreBoard = true;
        renderPart("score-board logo", [&] { drawScoreBoardLogo(pic); });
        renderPart("score board", [&] { drawDeath(pic, human, state); });
        return;
    }

    parts.scene = renderPart("scene", [&] { drawScene(pic, human); });
    if (state == Out) {
        parts.deathTexts = renderPart("death screen", [&] { drawDeath(pic, human, state); });
    } else if (state == Spectating) {
        // A spectator's HUD shows only the viewed rider's name: no score, frags, nitro or side.
        parts.hud = renderPart("HUD", [&] { drawHud(pic, human, viewed, true, false, false, false, false); });
    } else {
        parts.hud = renderPart("HUD", [&] { drawHud(pic, human, viewed, true, true, true, true, true); });
        parts.miniMap = renderPart("minimap", [&] { drawMiniMap(pic, human); });
    }
    // The big centre display is allowed only while riding or dying, and it counts as drawn only if
    // the announcements drew.
    const bool big = state == Riding || state == Dying;
    parts.log = renderPart("announcements", [&] { announcements_->draw(pic, true, big); });
    parts.bigDisplay = parts.log && big;
}

void ViewportPainter::drawScene(platform::Picture& pic, int32_t human) {
    emptyScene(scene_.content);  // a picture that failed may have left its content
    describeScene_(human, pic.scaleWidth(), pic.scaleHeight(), scene_);
    scenePass_.setTarget(pic);
    scenePass_.setView(scene_.view);
    scenePass_.setLightingEye(scene_.eyeX, scene_.eyeY, scene_.eyeZ);
    // The lights are moved out of scene_, so each picture's lights come from describeScene_.
    scenePass_.setLights(std::move(scene_.lights));
    scenePass_.setAmbient(scene_.ambient);
    scenePass_.setOptions(scene_.options);
    scenePass_.render(scene_.content);
    emptyScene(scene_.content);  // the painter keeps nothing of the world alive between pictures
}

void ViewportPainter::drawHud(platform::Picture& pic, int32_t index, int32_t viewed, bool drawName, bool drawScore,
                              bool drawFrags, bool drawNitro, bool drawSide) {
    std::vector<int32_t> teamScores, teamColors;
    getTeamTotals(teamScores, teamColors);
    // The HUD is the human's own, chosen by index, but the name, frags, score and nitro shown are
    // the viewed rider's.
    huds_.at(static_cast<std::size_t>(index - 1))
        ->draw(pic, riders_.getName(viewed), riders_.GetFrags(viewed), riders_.GetScore(viewed), teamScores,
               teamColors, look_.hudAdditive, look_.hudAlpha, drawName, drawScore, drawFrags, drawNitro, drawSide);
    if (drawNitro && nitroBar_)
        nitroBar_->draw(pic, static_cast<int32_t>(kelvo::nearest(riders_.GetNitro(viewed))),
                        riders_.GetCanNitro(viewed));
}

void ViewportPainter::drawMiniMap(platform::Picture& pic, int32_t index) {
    // This draws with ambient 200 and ResetAfterDraw true, and the flag carrier's trail is drawn
    // hollow.
    miniMaps_.at(static_cast<std::size_t>(index - 1))->draw(pic, 200, true, trailBehaviour_, riders_.GetFlagCarrier());
}

void ViewportPainter::drawScoreBoardLogo(platform::Picture& pic) {
    // Lit as the last scene was: the arena's lights with that picture's fitting.
    if (scoreBoardLogo_) scoreBoardLogo_->drawTheMesh(pic, 200, scenePass_.frameLights(), 0.33333334f);
}

void ViewportPainter::drawDeath(platform::Picture& pic, int32_t index, int32_t state) {
    // The game type is set before every draw, as one death screen serves every viewport.
    deathScreen_.setGameType(look_.gameType);
    deathScreen_.DrawDeath(pic, riders_, index, riders_.PNumPlayers(), state);
}

void ViewportPainter::getTeamTotals(std::vector<int32_t>& teamScores, std::vector<int32_t>& teamColors) const {
    const int32_t n = riders_.PNumPlayers();
    const int16_t teams = riders_.GetTeamNumMax(n);
    // With no teams, the vectors are left as passed, which is empty when called from drawHud.
    if (teams == 0) return;
    teamScores.assign(static_cast<std::size_t>(teams), 0);
    teamColors.assign(static_cast<std::size_t>(teams), 0);
    const int type = look_.gameType;
    // In other modes the vectors stay sized to the team count, all zeros.
    if (type != match::game_type::TeamDeathmatch && type != match::game_type::CaptureTheFlag) return;
    for (int32_t k = 1; k <= teams; ++k)
        for (int32_t i = 1; i <= n; ++i)
            if (riders_.GetTeamNum(i) == k) {
                // A team's score is its riders' frags summed: riders 2 and 4 with 3 and 5 frags
                // give 8. Its colour is that of the last member found.
                teamScores[static_cast<std::size_t>(k - 1)] += riders_.GetFrags(i);
                teamColors[static_cast<std::size_t>(k - 1)] = riders_.PLongColor(i);
            }
}

}  // namespace kelvo::play
