/*
 * Builds the deathmatch setup screen from controls and lines placed in twips, loads the host's
 * game settings into them in execute, and writes them back into the same settings object on
 * Accept. The width and depth bars snap to tens, while the bot and team bars only update their
 * labels; the team bar is enabled only for team deathmatch. Choosing an environment builds a
 * preview environment, which drawContent renders into the picture canvas using the lights and cull
 * behavior made in Form_Load.
 */
#include "game/screens/frmDMGame.h"

#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormWindow.h"
#include "platform/NumericText.h"

#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo::screens {

namespace {
constexpr uint32_t kFrame = 0x000064;  // RGB(100, 0, 0)
const QColor kHighlight(255, 255, 255);

// Clamps in 64 bits before narrowing, so a settings value beyond int's range lands on a bound
// instead of wrapping: 5000 in a range of 100 to 900 gives 900.
int clampTo(int64_t v, int low, int high) { return static_cast<int>(std::clamp<int64_t>(v, low, high)); }
}  // namespace

// The combo is filled in this order, and the entry's index is stored as the bot skill.
const char* const frmDMGame::kSkillNames[7] = {"Too easy", "Piece of Cake", "Bring them on", "Please don't hurt me",
                                               "You are already dead", "Unstoppable", "Inhuman"};

frmDMGame::frmDMGame(QWidget* menuWindow) : ScreenForm(menuWindow, "frmDMGame", QSize(4965, 6195), kFrame) {
    setWindowTitle("Deathmatch Setup");
}

void frmDMGame::buildWindow() {
    using platform::Label;
    using platform::named;
    // Creates a label, optionally names it, colours and places it, and returns it so the value
    // labels beside the bars can be kept.
    auto label = [this](const char* caption, QRect at, const QColor& colour, const char* name = nullptr) {
        auto* l = new Label(caption);
        if (name) l->setObjectName(name);
        l->setForeColor(colour);
        place(l, at);
        return l;
    };
    const QColor green(0, 255, 0);
    label("Map Size:", {60, 30, 900, 195}, kHighlight);
    label("Width:", {120, 240, 465, 195}, green);
    hsWidth = named(new platform::ScrollBar(100, 900, 10, 100, 300), "hsWidth");
    place(hsWidth, {120, 480, 1935, 255});
    lblHsWidth = label("300", {2160, 480, 420, 195}, green, "lblHsWidth");
    label("Depth:", {120, 840, 480, 195}, kHighlight);
    hsDepth = named(new platform::ScrollBar(100, 900, 10, 100, 300), "hsDepth");
    place(hsDepth, {120, 1080, 1935, 255});
    lblHsDepth = label("300", {2160, 1080, 420, 195}, green, "lblHsDepth");
    label("Bots:", {2760, 30, 600, 195}, kHighlight);
    label("Number:", {2880, 240, 720, 195}, kHighlight);
    hsAICount = named(new platform::ScrollBar(0, 32, 1, 5, 0), "hsAICount");
    place(hsAICount, {2880, 480, 1575, 255});
    lblHSAICount = label("0", {4560, 480, 330, 195}, green, "lblHSAICount");
    label("Skill:", {2880, 840, 600, 195}, kHighlight);
    comboAISkill = named(new platform::ComboBox, "comboAISkill");
    for (const char* name : kSkillNames) comboAISkill->addEntry(name);
    // As wide as the column allows: the skill names are long in this font.
    place(comboAISkill, {2760, 1080, 2160, 315});
    label("Environment", {60, 1680, 1200, 195}, kHighlight);
    ListEnv = named(new platform::ComboBox, "ListEnv");
    place(ListEnv, {120, 1920, 4815, 315});
    // drawContent dereferences this pointer on every frame.
    picGrid = &addCanvas({120, 2280, 4815, 2955});
    // The captions stand above their controls, as the map's do: beside them they did not fit.
    label("Score Limit:", {120, 5400, 1380, 195}, green);
    Text1 = named(new platform::TextBox, "Text1");
    place(Text1, {120, 5700, 1260, 285});
    label("# of Teams:", {1680, 5400, 1380, 195}, green);
    hsTeamNum = named(new platform::ScrollBar(2, 4, 1, 1, 2), "hsTeamNum");
    place(hsTeamNum, {1680, 5715, 1395, 255});
    lblTeamNum = label("2", {3180, 5715, 300, 195}, green, "lblTeamNum");
    cmdAccept = makeButton("Accept", "cmdAccept", {3720, 5700, 1215, 375});
    addLine({2640, 120}, {2640, 1440}, kWhite);
    addLine({0, 5310}, {4920, 5310}, kWhite);
    addLine({1560, 5400}, {1560, 6000}, kWhite);
    addLine({0, 1560}, {4920, 1560}, kWhite);

    on(hsWidth, &platform::ScrollBar::changed, &frmDMGame::hsWidth_Change);
    on(hsDepth, &platform::ScrollBar::changed, &frmDMGame::hsDepth_Change);
    on(hsAICount, &platform::ScrollBar::changed, &frmDMGame::hsAICount_Change);
    on(hsTeamNum, &platform::ScrollBar::changed, &frmDMGame::hsTeamNum_Change);
    on(ListEnv, &platform::ComboBox::changed, &frmDMGame::ListEnv_Click);
    on(comboAISkill, &platform::ComboBox::changed, &frmDMGame::comboAISkill_Click);
    on(Text1, &platform::TextBox::changed, &frmDMGame::Text1_Change);
    on(cmdAccept, &QPushButton::clicked, &frmDMGame::cmdAccept_Click);
    // Drops any preview from an earlier build, so nothing is drawn until ListEnv_Click builds one.
    previewEnvironment.reset();
}

void frmDMGame::Form_Load() {
    previewCullBehavior = std::make_shared<engine::SolidBehavior>();
    previewCullBehavior->setCullDistance(250.0f);
    previewLights = createPreviewLights();
}

bool frmDMGame::execute(ScreenHost& host, std::shared_ptr<records::PlayerList>) {
    // The camera is reset on every showing; the last value is pi/6 radians, which is 30 degrees.
    camera = PreviewCamera{45.0f, 0.0f, static_cast<float>(3.14159265358979 / 6)};
    registerWith(host);
    settings = host.getGameInfo();
    // The controls hold only their ranges; values from elsewhere are brought into them.
    hsWidth->setValue(clampTo(settings->gridWidth(), hsWidth->minimum(), hsWidth->maximum()));
    hsDepth->setValue(clampTo(settings->gridHeight(), hsDepth->minimum(), hsDepth->maximum()));
    hsAICount->setValue(clampTo(settings->botCount(), hsAICount->minimum(), hsAICount->maximum()));
    // The upper bound is listCount() - 1, which is 6 with the seven skill names.
    comboAISkill->setListIndex(clampTo(settings->botSkill(), 0, comboAISkill->listCount() - 1));
    lblHsWidth->setText(QString::number(hsWidth->value()));
    lblHsDepth->setText(QString::number(hsDepth->value()));
    lblHSAICount->setText(QString::number(hsAICount->value()));
    const bool teams = settings->gType() == records::gtTeamDeathmatch;
    // For other game types the team bar keeps its earlier value and is disabled; Accept does not
    // store it.
    if (teams) hsTeamNum->setValue(clampTo(settings->numberOfTeams(), hsTeamNum->minimum(), hsTeamNum->maximum()));
    lblTeamNum->setText(QString::number(hsTeamNum->value()));
    hsTeamNum->setEnabled(teams);
    lblTeamNum->setEnabled(teams);
    Text1->setText(QString::number(settings->gameLimit()));

    environments = host.getEnvironments();
    ListEnv->clearEntries();
    // Fills the combo in list order; the environment list is reached 1-based through item, while
    // combo rows are 0-based.
    for (const auto& e : *environments) ListEnv->addEntry(QString::fromStdString(e->getCaption()));
    if (ListEnv->listCount() >= 1) {
        int chosen = 0;  // the first entry when the settings name none of the list
        if (const auto& held = settings->environmentStringanizer()) {
            // The first caption that matches wins, and i - 1 converts the 1-based list index to
            // the combo row.
            for (int i = 1; i <= environments->count(); ++i)
                if (environments->item(i)->getCaption() == held->getCaption()) {
                    chosen = i - 1;
                    break;
                }
        }
        ListEnv->setListIndex(chosen);
    }
    return true;
}

void frmDMGame::snapToTens(platform::ScrollBar* bar, platform::Label* label) {
    // Rounds to the nearest ten: 347 gives 34.7, which rounds to 35, so the value becomes 350. A
    // value already on a ten stays as it is.
    bar->setValue(static_cast<int>(nearest(bar->value() / 10.0)) * 10);
    label->setText(QString::number(bar->value()));
    playSound("type");
}

void frmDMGame::hsWidth_Change() { snapToTens(hsWidth, lblHsWidth); }
void frmDMGame::hsDepth_Change() { snapToTens(hsDepth, lblHsDepth); }

void frmDMGame::hsAICount_Change() {
    lblHSAICount->setText(QString::number(hsAICount->value()));
    playSound("type");
}

void frmDMGame::hsTeamNum_Change() {
    lblTeamNum->setText(QString::number(hsTeamNum->value()));
    playSound("type");
}

void frmDMGame::ListEnv_Click() {
    // With nothing chosen, listIndex is -1, so k is 0, fails the range test and builds no preview;
    // the click sound still plays.
    const int k = ListEnv->listIndex() + 1;
    if (environments && k >= 1 && k <= environments->count()) buildPreviewEnvironment(*environments->item(k));
    playSound("click");
}

// Any exception from getEnvironment or initialize is swallowed. previewEnvironment keeps whatever
// was assigned before the throw: the old environment if getEnvironment threw, or the new one,
// possibly only partly initialised.
void frmDMGame::buildPreviewEnvironment(const records::EnvironmentStr& entry) {
    try {
        previewEnvironment = entry.getEnvironment();
        if (previewEnvironment) previewEnvironment->initialize(10.0f, 10.0f, 10.0f, "", "", previewCullBehavior, 20, 0, 10);
    } catch (const std::exception&) {
        // the preview keeps whatever it reached
    }
}

void frmDMGame::Text1_Change() {
    // An empty box passes silently; any other text that does not read as a number brings up the
    // prompt on each change.
    if (Text1->text().isEmpty()) return;
    playSound("type");
    if (!platform::readNumber(Text1->text())) ask("Please enter a numerical value for Score Limit", 0);
}

void frmDMGame::cmdAccept_Click() {
    const int env = ListEnv->listIndex();
    // Combo rows are 0-based and list items 1-based, hence env + 1.
    if (environments && env >= 0 && env < environments->count())
        settings->setEnvironmentStringanizer(environments->item(env + 1));  // none chosen keeps the old one
    settings->setGridWidth(hsWidth->value());
    settings->setGridHeight(hsDepth->value());
    settings->setBotCount(static_cast<int16_t>(hsAICount->value()));
    // A skill is stored only when a combo row is selected; with none, the old skill stays.
    if (comboAISkill->listIndex() >= 0) settings->setBotSkill(static_cast<int16_t>(comboAISkill->listIndex()));
    // The leading number of the box, 0 when it has none (the match start reads 0 as its
    // default); beyond 32 bits it cannot be held.
    const double limit = nearest(platform::leadingNumber(Text1->text()));
    // NaN becomes 0, and a value beyond 32 bits is clamped before the cast, so a leading 1e12 is
    // stored as 2147483647.
    settings->setGameLimit(static_cast<int32_t>(std::clamp(std::isnan(limit) ? 0.0 : limit,
                                                           double(std::numeric_limits<int32_t>::min()),
                                                           double(std::numeric_limits<int32_t>::max()))));
    // The team count is written only for team deathmatch, matching the bar being enabled only
    // then.
    if (settings->gType() == records::gtTeamDeathmatch) settings->setNumberOfTeams(static_cast<int16_t>(hsTeamNum->value()));
    playSound("click");
    closeScreen();
}

void frmDMGame::drawContent() {
    platform::Picture& pic = *picGrid;
    // The canvas is repainted from the form background every frame, and the preview is drawn over
    // it when there is one.
    copyFormBackground(pic);
    if (previewEnvironment) drawPreview(pic, previewEnvironment, previewLights, camera, 76.4f, 2.0f, 1.8f);
}

}  // namespace kelvo::screens
