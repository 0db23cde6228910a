#pragma once
// The garage: the menu's current player browses the cycles one at a time (the shown cycle turns
// in his colour while its name, description and statistics type themselves out) and buys one.
#include "engine3d/Mesh.h"
#include "game/screens/Career.h"
#include "game/screens/Preview.h"
#include "game/screens/ScreenForm.h"
#include "records/DataFiles.h"

class QPushButton;

namespace kelvo::screens {

class frmGarage : public ScreenForm {
    Q_OBJECT
public:
    explicit frmGarage(QWidget* menuWindow);

    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;
    bool frameMove(ScreenHost& sender) override;

    int32_t shownCycle() const { return cycleIndex; }
    int32_t revealedCharacters() const { return textReveal; }
    // The four texts as the next draw shows them: name, description, statistics, player block.
    std::string infoText(int block) const;

private:
    void buildWindow() override;
    void drawContent() override;

    void Command1_Click();  // Previous
    void Command2_Click();  // Next
    void Command3_Click();  // Buy
    void Command4_Click();  // Accept

    void browse(int32_t index);
    void loadPreviewCycle(int32_t i);
    void resetTextReveal() { textReveal = 0; }
    void advanceTextReveal();
    void updateBuyButton();
    records::CycleRef shown() const;
    void drawInfoTexts(platform::Picture& pic);

    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    platform::Picture* picCanvas = nullptr;

    std::shared_ptr<records::CycleList> cycles;
    records::PlayerRef player;
    int32_t cycleIndex = 0;
    std::shared_ptr<engine::Mesh> previewMesh;
    engine::LightList previewLights;
    PreviewCamera camera;
    TextRect rectA, rectB, rectC, rectD;  // in pixels of picCanvas
    int32_t textReveal = 0;
};

}  // namespace kelvo::screens
