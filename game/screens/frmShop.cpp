/*
 * Sells upgrades to the menu's current player. execute fills the category list from the host and
 * finds the player's cycle. Picking a category fills the upgrade list and sets its model; picking
 * an upgrade sets currentUpgrade and restarts the typed text. Each draw rebuilds both pictures'
 * texts from currentUpgrade, player and playerCycle, including statistics of a cloned player with
 * the upgrade applied. Buying applies the upgrade to the player itself through upgradeMapper and
 * deducts its cost, while frameMove turns the camera and advances the reveal count.
 */
#include "game/screens/frmShop.h"

#include "engine3d/RiderCycle.h"
#include "game/screens/Career.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormWindow.h"

#include <QPushButton>

namespace kelvo::screens {

namespace {
constexpr uint32_t kFrame = 0x006496;  // RGB(150, 100, 0)
constexpr uint32_t kRed = 255;

// Compares all eight upgrade levels; upgradeOwned uses it to tell whether applying an upgrade
// changed anything.
bool sameSlots(const records::CPlayerInfo& a, const records::CPlayerInfo& b) {
    return a.maxSpeedLevel() == b.maxSpeedLevel() && a.nitroLevel() == b.nitroLevel() &&
           a.speedDropLevel() == b.speedDropLevel() && a.maxNitroLevel() == b.maxNitroLevel() &&
           a.nitroBoostLevel() == b.nitroBoostLevel() && a.nitroDropLevel() == b.nitroDropLevel() &&
           a.accelerationLevel() == b.accelerationLevel() &&
           a.framesForAccelerationLevel() == b.framesForAccelerationLevel();
}
}  // namespace

frmShop::frmShop(QWidget* menuWindow) : ScreenForm(menuWindow, "frmShop", QSize(9600, 6840), kFrame) {
    setWindowTitle("Shop");
}

void frmShop::buildWindow() {
    listUpgrades = platform::named(new platform::ListBox, "listUpgrades");
    place(listUpgrades, {120, 120, 2280, 2400});
    listSubUpgrades = platform::named(new platform::ListBox, "listSubUpgrades");
    place(listSubUpgrades, {120, 2640, 2280, 3360});
    picCurrentUpgrade = &addCanvas({2520, 120, 6960, 2520});
    picCurrentCycle = &addCanvas({2520, 2760, 6960, 3960});
    cmdBuy = makeButton("Buy", "cmdBuy", {120, 6240, 1095, 375});
    cmdAccept = makeButton("Accept", "cmdAccept", {1305, 6240, 1095, 375});
    on(listUpgrades, &platform::ListBox::changed, &frmShop::listUpgrades_Click);
    on(listSubUpgrades, &platform::ListBox::changed, &frmShop::listSubUpgrades_Click);
    on(cmdBuy, &QPushButton::clicked, &frmShop::cmdBuy_Click);
    on(cmdAccept, &QPushButton::clicked, &frmShop::cmdAccept_Click);
    // Scrolling either list plays the same sound as a selection.
    for (platform::ListBox* list : {listUpgrades, listSubUpgrades}) {
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { playSound("type"); });
    }
    // Nothing is selected and no cycle is known until execute and the list handlers fill these.
    currentCategory.reset();
    currentUpgrade.reset();
    currentCategoryMesh.reset();
    playerCycle.reset();
    playerCycleMesh.reset();
}

void frmShop::Form_Load() {
    upgradeMapper = records::UpgradeMapper();
    const std::string path = platform::programFolder().string() + "\\upg.umf";
    // A mapping file that fails to load stops the screen here, since every purchase and every
    // statistics preview goes through upgradeMapper.
    if (!upgradeMapper.initialize(path))
        kelvo::raise(1, "frmShop", "Error loading upgradeMapper, parse Error, or syntax Error in UpgradeMapping file: " + platform::displayPath(path));
    previewLights = createPreviewLights();
    camera = PreviewCamera{};
}

bool frmShop::execute(ScreenHost& host, std::shared_ptr<records::PlayerList>) {
    // An Error raised while reading the host's upgrade data or filling the list makes execute
    // report false.
    try {
        registerWith(host);
        listUpgrades->clearEntries();
        categoryNames = host.getUpgradeNames();
        categories = host.getUpgradeInfo();
        categoryMeshes = host.getUpgradeMeshes();
        for (const std::string& name : categoryNames) listUpgrades->addEntry(QString::fromStdString(name));
        player = host.getCurrentPlayer();
        if (listUpgrades->listCount() >= 1) listUpgrades->setListIndex(0);
    } catch (const Error&) {
        return false;
    }
    const auto cycles = host.getCycleStatistics();
    // meshIndex is 1-based into the cycle list. An index of 0 or past the end leaves playerCycle
    // empty, and the cycle picture then shows a cross.
    if (cycles && player->meshIndex() >= 1 && player->meshIndex() <= cycles->count()) {
        playerCycle = cycles->item(player->meshIndex());
        playerCycleMesh = engine::loadRiderCycle(playerCycle->getMeshFilename(), std::nullopt, {.sortFaces = false})->mesh();
    }
    updateBuyButton();
    return true;
}

bool frmShop::frameMove(ScreenHost&) {
    camera.turn();
    // Adds three characters per frame, capped at 400. Starting from 0, the cap is reached on frame
    // 134, and upgradeText never shows more than 400 characters.
    textReveal = std::min(textReveal + 3, 400);
    return true;
}

std::string frmShop::selectedCategoryName() const {
    const int i = listUpgrades->listIndex();
    return i >= 0 ? listUpgrades->entryText(i).toStdString() : std::string();
}

std::string frmShop::selectedUpgradeLine() const {
    const int i = listSubUpgrades->listIndex();
    return i >= 0 ? listSubUpgrades->entryText(i).toStdString() : std::string();
}

void frmShop::listUpgrades_Click() {
    if (listUpgrades->listCount() >= 1) {
        // List rows are 0-based and categories 1-based, so row 0 selects category 1.
        const int k = listUpgrades->listIndex() + 1;
        if (k > static_cast<int>(categoryNames.size()))
            kelvo::raise(2, "frmShop", "Number of items in listbox is not equal to the number of loaded upgrades!");
        if (!categories || k > categories->count() || !categories->item(k))
            kelvo::raise(3, "frmShop",
                  "Attempt to set Current Upgrade failed.  Upgrades[" + std::to_string(k) + "] does not exit");
        currentCategory = categories->item(k);
        // Cleared before the upgrade list is refilled, so an upgrade from the previous category is
        // neither priced nor bought until one from this category is picked.
        currentUpgrade.reset();
        listSubUpgrades->clearEntries();
        for (const auto& upgrade : *currentCategory)
            listSubUpgrades->addEntry(QString::fromStdString(trimmed(upgrade->name())));
        if (listSubUpgrades->listCount() >= 1) listSubUpgrades->setListIndex(0);
        // With fewer meshes than categories the mesh is null, and drawContent then returns without
        // drawing either picture.
        currentCategoryMesh = categoryMeshes && k <= categoryMeshes->count() ? categoryMeshes->item(k) : nullptr;
        textReveal = 0;
    }
    playSound("type");
    updateBuyButton();
}

void frmShop::listSubUpgrades_Click() {
    if (!currentCategory || currentCategory->count() == 0) return;
    const int position = listSubUpgrades->listIndex() + 1;
    // A selection outside the category leaves the previous upgrade in place; the sound and button
    // update still follow.
    if (listSubUpgrades->listCount() >= 1 && position >= 1 && position <= currentCategory->count()) {
        textReveal = 0;
        currentUpgrade = currentCategory->item(position);
    }
    playSound("type");
    updateBuyButton();
}

bool frmShop::upgradeOwned() const {
    if (!player || !currentUpgrade) return false;
    // The upgrade is tried on a clone. If the clone's eight levels come out equal to the player's,
    // the upgrade adds nothing and counts as owned. A failed clone or a failed mapping counts as
    // not owned.
    const auto copy = player->clone();
    return copy && upgradeMapper.mapFromString(copy, currentUpgrade, selectedCategoryName()) &&
           sameSlots(*copy, *player);
}

void frmShop::updateBuyButton() {
    // The button follows the money: an upgrade on sale that the player can pay for, with or
    // without a cycle. Buying one already in its slot is refused when pressed.
    cmdBuy->setEnabled(player != nullptr && playerCycle != nullptr);
    // The selected upgrade's price decides: forSale must accept its cost and the score must cover
    // it. For example, a score of 500 against a cost of 600 disables the button.
    if (player && currentUpgrade)
        cmdBuy->setEnabled(forSale(currentUpgrade->cost()) && player->score() >= currentUpgrade->cost());
}

void frmShop::cmdBuy_Click() {
    platform::FlagScope buying(busy);
    playSound("click");
    // With nothing to buy, no dialog appears and only the button is refreshed.
    if (!player || !currentUpgrade || !forSale(currentUpgrade->cost())) return updateBuyButton();
    const std::string line = selectedUpgradeLine();
    // Ownership is checked before money, so an owned upgrade is reported as owned even when the
    // player could not afford it.
    if (upgradeOwned()) {
        ask("You already own the " + line + ".", 0);
    } else if (player->score() < currentUpgrade->cost()) {
        ask("You do not have enough money to purchase the " + line, 0);
    } else if (ask("Are you sure you want to purchase the " + line + "?", 4) == 6) {
        // The mapping is applied to the real player before the money is taken, so a mapping
        // failure raises with the score untouched.
        if (!upgradeMapper.mapFromString(player, currentUpgrade, selectedCategoryName()))
            kelvo::raise(2, "frmShop", "Invalid upgrade mapping.  Upgrade cannot be applied!");
        player->setScore(moneyAfterCost(player->score(), currentUpgrade->cost()));
    }
    updateBuyButton();
}

void frmShop::cmdAccept_Click() {
    playSound("click");
    closeScreen();
}

std::string frmShop::upgradeText() const {
    if (!currentUpgrade) return {};
    const std::string text = "Name: " + trimmed(currentUpgrade->name()) + kCrLf + "Cost: " +
                             decimal(currentUpgrade->cost()) + kCrLf + "Upgrade Amount: " +
                             trimmed(singleText(currentUpgrade->amount())) + kCrLf + "---------------------" +
                             kCrLf + trimmed(currentUpgrade->description()) + kCrLf;
    // Cut to the characters revealed so far: with textReveal at 30 and a 120-character text, the
    // first 30 show. The clamp keeps substr within the string.
    return text.substr(0, static_cast<size_t>(std::clamp(textReveal, 0, static_cast<int32_t>(text.size()))));
}

std::string frmShop::currentStatsText() const {
    if (!playerCycle || !player) return {};
    // Unlike the upgrade text, the statistics are not typed out and show in full on every draw.
    records::UpgradeEval e;
    e.initialize(player, playerCycle);
    return "Name: " + player->name() + kCrLf + "Current Vehicle: " + playerCycle->getMeshName() + kCrLf +
           "Current Money: " + decimal(player->score()) + kCrLf + "-------------------------------" + kCrLf +
           "Current Stats: " + kCrLf + e.toStringStats();
}

std::string frmShop::newStatsText() const {
    if (!playerCycle || !player || !currentUpgrade) return {};
    records::UpgradeEval e;
    e.initialize(player, playerCycle);
    // The current player's toString is kept before the evaluator is re-initialised on the clone.
    // The result puts the clone's statistics first and these parts after them.
    const std::string parts = e.toString();
    const auto copy = player->clone();
    if (!copy) kelvo::raise(1, "frmShop", "Error in player information cloning in frmShop");
    if (!upgradeMapper.mapFromString(copy, currentUpgrade, selectedCategoryName()))
        kelvo::raise(2, "frmShop", "Error Mapping Upgrade to player information clone in frmShop");
    e.initialize(copy, playerCycle);
    return std::string("New Stats: ") + kCrLf + e.toStringStats() + kCrLf + parts;
}

void frmShop::drawContent() {
    // Both pictures get their attributes back at scope exit, including on the early return.
    platform::SavedAttributes keepUpgrade(*picCurrentUpgrade);
    platform::SavedAttributes keepCycle(*picCurrentCycle);
    // Without a category mesh neither picture is cleared, so both keep what they last showed.
    if (!currentCategoryMesh) return;
    platform::Picture& up = *picCurrentUpgrade;
    up.cls();
    // The model turns in the right half, beside the upgrade's text.
    drawFittedPreview(up, currentCategoryMesh, previewLights, camera, {up.width() / 2, 0, up.width(), up.height()});
    up.setForeColor(kRed);
    if (listSubUpgrades->listIndex() >= 0) up.drawTextWrapped(0, 0, up.width() / 2, up.height(), upgradeText());

    platform::Picture& cy = *picCurrentCycle;
    cy.cls();
    cy.setForeColor(kRed);
    if (playerCycle && playerCycleMesh) {
        // The statistics now on the left, with the upgrade on the right, the cycle between them.
        const int third = static_cast<int>(nearest(cy.width() / 3.0));
        const int twoThirds = static_cast<int>(nearest(cy.width() * 2 / 3.0));
        drawFittedPreview(cy, playerCycleMesh, previewLights, camera, {third, 0, twoThirds, cy.height()});
        cy.drawTextWrapped(0, 0, third, cy.height(), currentStatsText());
        cy.drawTextWrapped(twoThirds, 0, cy.width(), cy.height(), newStatsText());
    } else {
        // With no cycle, two diagonals cross out the whole picture.
        cy.moveTo(0, 0);
        cy.lineTo(cy.width() - 1, cy.height() - 1);
        cy.moveTo(cy.width() - 1, 0);
        cy.lineTo(0, cy.height() - 1);
    }
}

}  // namespace kelvo::screens
