#pragma once
// The shop: upgrades by category for the menu's current player. The category's model turns
// beside the upgrade's description; the player's cycle turns beside its statistics now and
// with the chosen upgrade in place.
#include "engine3d/Mesh.h"
#include "game/screens/Preview.h"
#include "game/screens/ScreenForm.h"
#include "records/DataFiles.h"
#include "records/Upgrades.h"

class QPushButton;
namespace kelvo::platform {
class ListBox;
}

namespace kelvo::screens {

class frmShop : public ScreenForm {
    Q_OBJECT
public:
    explicit frmShop(QWidget* menuWindow);

    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;
    bool frameMove(ScreenHost& sender) override;

    // The texts the next draw shows: the upgrade, the current statistics, the new statistics.
    std::string upgradeText() const;
    std::string currentStatsText() const;
    std::string newStatsText() const;

private:
    void buildWindow() override;
    void Form_Load() override;
    void drawContent() override;

    void listUpgrades_Click();
    void listSubUpgrades_Click();
    void cmdBuy_Click();
    void cmdAccept_Click();

    void updateBuyButton();
    // True when the current upgrade already fills the slot its category maps to.
    bool upgradeOwned() const;
    std::string selectedCategoryName() const;
    std::string selectedUpgradeLine() const;

    platform::ListBox* listUpgrades = nullptr;
    platform::ListBox* listSubUpgrades = nullptr;
    platform::Picture* picCurrentUpgrade = nullptr;
    platform::Picture* picCurrentCycle = nullptr;
    QPushButton* cmdBuy = nullptr;
    QPushButton* cmdAccept = nullptr;

    records::UpgradeMapper upgradeMapper;
    std::vector<std::string> categoryNames;
    std::shared_ptr<shell::UpgradeCategoryList> categories;
    std::shared_ptr<shell::MeshList> categoryMeshes;
    std::shared_ptr<records::UpgradeList> currentCategory;
    records::UpgradeRef currentUpgrade;
    std::shared_ptr<engine::Mesh> currentCategoryMesh;
    records::PlayerRef player;
    records::CycleRef playerCycle;
    std::shared_ptr<engine::Mesh> playerCycleMesh;
    engine::LightList previewLights;
    PreviewCamera camera;
    int32_t textReveal = 0;
};

}  // namespace kelvo::screens
