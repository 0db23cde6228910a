/*
 * Runs the garage: the player browses the host's cycle list with a turning 3-D preview, reads each
 * cycle's name, description and stats as they are revealed, and buys the shown cycle with the
 * current player's money. execute takes the current player and the cycle list from the host, loads
 * the first cycle's mesh and splits the canvas into four text rectangles. frameMove turns the
 * camera and advances the reveal, and drawContent redraws the model and then the texts. Cycles are
 * numbered from 1, and cycleIndex 0 shows nothing. A purchase changes the player's score and
 * meshIndex directly.
 */
#include "game/screens/frmGarage.h"

#include "engine3d/RiderCycle.h"
#include "game/screens/Career.h"
#include "platform/forms/FormWindow.h"
#include "platform/Numbers.h"
#include "records/GameRelatedMod.h"
#include "records/Upgrades.h"

#include <QPushButton>

namespace kelvo::screens {

namespace {
constexpr uint32_t kFrame = 0x006400;  // RGB(0, 100, 0)
constexpr uint32_t kTextColour = 0xFF0000;  // blue
}  // namespace

frmGarage::frmGarage(QWidget* menuWindow) : ScreenForm(menuWindow, "frmGarage", QSize(8400, 5580), kFrame) {
    setWindowTitle("Garage");
}

void frmGarage::buildWindow() {
    picCanvas = &addCanvas({120, 120, 8160, 4680});
    Command1 = makeButton("Previous", "Command1", {120, 5040, 1215, 375});
    Command2 = makeButton("Next", "Command2", {1455, 5040, 1215, 375});
    Command3 = makeButton("Buy", "Command3", {3600, 5040, 1215, 375});
    Command4 = makeButton("Accept", "Command4", {7065, 5040, 1215, 375});
    on(Command1, &QPushButton::clicked, &frmGarage::Command1_Click);
    on(Command2, &QPushButton::clicked, &frmGarage::Command2_Click);
    on(Command3, &QPushButton::clicked, &frmGarage::Command3_Click);
    on(Command4, &QPushButton::clicked, &frmGarage::Command4_Click);
    // A rebuilt window starts with no cycle and no mesh, until execute picks cycle 1.
    cycleIndex = 0;
    previewMesh.reset();
}

bool frmGarage::execute(ScreenHost& host, std::shared_ptr<records::PlayerList>) {
    registerWith(host);
    player = host.getCurrentPlayer();
    cycles = host.getCycleStatistics();
    if (cycles && cycles->count() >= 1) {
        cycleIndex = 1;
        loadPreviewCycle(1);
    }
    previewLights = createPreviewLights();
    camera = PreviewCamera{};
    const int W = picCanvas->width(), H = picCanvas->height();
    auto n = [](double v) { return static_cast<int>(nearest(v)); };
    // For a 600 × 460 canvas: name block (0, 0, 300, 20), description block (0, 20, 200, 460),
    // stats block (400, 0, 600, 460), and player block (200, 368, 400, 460) along the bottom
    // middle.
    rectA = {0, 0, n(W / 2.0), n(H / 23.0)};
    rectB = {0, n(H / 23.0), n(W / 3.0), H};
    rectC = {n(W - W / 3.0), 0, W, H};
    rectD = {n(W / 3.0), n(H - H / 5.0), n(W - W / 3.0), H};
    resetTextReveal();
    updateBuyButton();
    return true;
}

bool frmGarage::frameMove(ScreenHost&) {
    camera.turn();
    advanceTextReveal();
    return true;
}

// The reveal count grows by 3 per frame and stops at 400; it is what revealed() receives for the
// name, description and stats.
void frmGarage::advanceTextReveal() { textReveal = std::min(textReveal + 3, 400); }

records::CycleRef frmGarage::shown() const {
    // Null for index 0, for any index past the list, or when there is no list.
    if (!cycles || cycleIndex < 1 || cycleIndex > cycles->count()) return nullptr;
    return cycles->item(cycleIndex);
}

void frmGarage::loadPreviewCycle(int32_t i) {
    if (!cycles || i < 1 || i > cycles->count()) return;
    previewMesh.reset();  // a mesh that cannot be read leaves no stale model behind
    // The preview is tinted with the player's colour, or 0 when there is no player.
    const uint32_t colour = player ? static_cast<uint32_t>(player->color()) : 0;
    previewMesh = engine::loadRiderCycle(cycles->item(i)->getMeshFilename(), colour, {.sortFaces = false})->mesh();
}

void frmGarage::browse(int32_t index) {
    const int32_t count = cycles ? cycles->count() : 0;
    if (count > 0) {
        // Browsing wraps at both ends: with 3 cycles, Previous from 1 gives 0, which becomes 3,
        // and Next from 3 gives 4, which becomes 1.
        cycleIndex = index < 1 ? count : (index > count ? 1 : index);
        loadPreviewCycle(cycleIndex);
    }
    // Even with no cycles, the button state, the sound and the reveal reset still happen.
    updateBuyButton();
    playSound("click");
    resetTextReveal();
}

void frmGarage::Command1_Click() { browse(cycleIndex - 1); }
void frmGarage::Command2_Click() { browse(cycleIndex + 1); }

void frmGarage::updateBuyButton() {
    // Nothing to buy without a cycle, the player's own cycle, one not for sale or out of reach.
    const records::CycleRef cycle = shown();
    // Price and money are compared as doubles; the player's own cycle is never offered again.
    const bool enabled = cycle && player && player->meshIndex() != cycleIndex && forSale(cycle->price()) &&
                         static_cast<double>(cycle->price()) <= static_cast<double>(player->score());
    Command3->setEnabled(enabled);
}

void frmGarage::Command3_Click() {
    platform::FlagScope buying(busy);
    const records::CycleRef cycle = shown();
    // The conditions are checked again at click time; an unaffordable cycle only gets a notice,
    // with no change.
    if (cycle && player && forSale(cycle->price()) && player->meshIndex() != cycleIndex) {
        const std::string name = trimmed(cycle->getMeshName());
        if (static_cast<double>(cycle->price()) <= static_cast<double>(player->score())) {
            // Only an answer of 6 charges the price and makes this cycle the player's; the click
            // sound plays either way.
            if (ask("Are you sure you want to purchase the " + name + "?", 4) == 6) {
                player->setScore(moneyAfterPrice(player->score(), cycle->price()));
                player->setMeshIndex(cycleIndex);
            }
            playSound("click");
        } else {
            ask("You do not have enough money to purchase the " + name + ".", 0);
        }
    }
    // Refreshing here disables Buy as soon as the shown cycle becomes the player's own.
    updateBuyButton();
}

void frmGarage::Command4_Click() {
    playSound("click");
    closeScreen();
}

// Blocks 0 to 3 match rectA to rectD: name, description, stats, player.
std::string frmGarage::infoText(int block) const {
    const records::CycleRef cycle = shown();
    switch (block) {
    case 0: return cycle ? revealed(trimmed(cycle->getMeshName()), textReveal) : std::string();
    case 1: return cycle ? revealed(trimmed(cycle->getMeshDescription()), textReveal) : std::string();
    case 2: {
        if (!cycle) return {};
        std::string stats;
        records::UpgradeEval eval;
        // Stats are built only for a cycle whose frameNumForAcceleration is not 0 and only when
        // the evaluation initializes; any std::exception while formatting falls through to the
        // error text.
        if (cycle->frameNumForAcceleration() != 0 && eval.initialize(player, cycle)) {
            try {
                stats = std::string("Cost: ") + singleText(cycle->price()) + kCrLf + "-----------------" + kCrLf +
                        eval.toStringStats();
            } catch (const std::exception&) {
                stats.clear();
            }
        }
        if (stats.empty()) stats = "Error loading stats.  Corrupted csf";
        return revealed(trimmed(stats), textReveal);
    }
    default: {
        if (!player) return {};
        records::CycleRef owned;
        if (cycles && player->meshIndex() > 0 && player->meshIndex() <= cycles->count())
            owned = cycles->item(player->meshIndex());  // an index beyond the list names nothing
        return "Player: " + player->name() + kCrLf + "Current Vehicle: " +
               (owned ? trimmed(owned->getMeshName()) : std::string("None")) + kCrLf +
               "Current Money: " + decimal(player->score());
    }
    }
}

void frmGarage::drawInfoTexts(platform::Picture& pic) {
    platform::SavedAttributes saved(pic);
    pic.setForeColor(kTextColour);
    const TextRect* rects[] = {&rectA, &rectB, &rectC, &rectD};
    for (int block = 0; block < 4; ++block) {
        const TextRect& r = *rects[block];
        pic.drawTextWrapped(r.left, r.top, r.right, r.bottom, infoText(block));
    }
}

void frmGarage::drawContent() {
    platform::Picture& pic = *picCanvas;
    pic.cls();
    if (previewMesh) {
        platform::SavedAttributes saved(pic);
        // A solid fill marks the shown cycle as the player's own; any other cycle is drawn
        // transparent.
        pic.setFillStyle(player && cycleIndex == player->meshIndex() ? platform::vbFSSolid
                                                                     : platform::vbFSTransparent);
        // Between the text columns, below the name and above the player's block: the model
        // never crosses a text.
        drawFittedPreview(pic, previewMesh, previewLights, camera, {rectB.right, rectA.bottom, rectC.left, rectD.top});
    }
    // The texts are drawn after the model, so they stay on top of the preview.
    drawInfoTexts(pic);
}

}  // namespace kelvo::screens
