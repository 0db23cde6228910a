/*
 * Declares the deathmatch setup screen, a ScreenForm in which each handler reacts to one control.
 * execute and cmdAccept_Click move values between the controls and the shared GameSettings. The
 * control pointers stay null until buildWindow creates them, and the preview fields hold what
 * drawContent renders.
 */
#pragma once
// The match settings: arena size, bots and their skill, score limit, teams (team deathmatch
// only) and the surroundings with a still 3D preview. Edits the menu's settings in place on
// Accept.
#include "engine3d/Scenery.h"
#include "game/screens/Preview.h"
#include "game/screens/ScreenForm.h"

class QPushButton;
namespace kelvo::platform {
class ComboBox;
class Label;
class ScrollBar;
class TextBox;
}  // namespace kelvo::platform

namespace kelvo::screens {

class frmDMGame : public ScreenForm {
    Q_OBJECT
public:
    explicit frmDMGame(QWidget* menuWindow);

    bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) override;

    // Seven names that fill the skill combo in order.
    static const char* const kSkillNames[7];

private:
    void buildWindow() override;
    void Form_Load() override;
    void drawContent() override;

    void hsWidth_Change();
    void hsDepth_Change();
    void hsAICount_Change();
    void hsTeamNum_Change();
    void ListEnv_Click();
    // Only plays a sound; the skill is read from the combo in cmdAccept_Click.
    void comboAISkill_Click() { playSound("click"); }
    void Text1_Change();
    void cmdAccept_Click();
    void snapToTens(platform::ScrollBar* bar, platform::Label* label);
    void buildPreviewEnvironment(const records::EnvironmentStr& entry);

    platform::ScrollBar* hsWidth = nullptr;
    platform::ScrollBar* hsDepth = nullptr;
    platform::ScrollBar* hsAICount = nullptr;
    platform::ScrollBar* hsTeamNum = nullptr;
    platform::Label* lblHsWidth = nullptr;
    platform::Label* lblHsDepth = nullptr;
    platform::Label* lblHSAICount = nullptr;
    platform::Label* lblTeamNum = nullptr;
    platform::ComboBox* comboAISkill = nullptr;
    platform::ComboBox* ListEnv = nullptr;
    platform::TextBox* Text1 = nullptr;
    QPushButton* cmdAccept = nullptr;
    platform::Picture* picGrid = nullptr;

    // Held from the host; the screen changes it only in cmdAccept_Click, in place.
    std::shared_ptr<records::GameSettings> settings;
    // The host's environment list, reached 1-based through item.
    std::shared_ptr<shell::EnvironmentList> environments;
    // Empty until an environment is chosen and built successfully.
    records::EnvironmentStr::Environment previewEnvironment;
    engine::LightList previewLights;
    std::shared_ptr<engine::SolidBehavior> previewCullBehavior;
    PreviewCamera camera;
};

}  // namespace kelvo::screens
