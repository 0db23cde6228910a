/*
 * Tests the plain record types: player profiles and how their clones share upgrades, fixed-width
 * upgrade texts, cycle defaults, the environment/caption pair, game settings that reach their
 * surroundings through that pair, sound and display defaults, game-type names and key names. The
 * errorNumber helper turns a thrown kelvo::Error into its number, so failure cases can be checked
 * by number and message.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine3d/Mesh.h"
#include "engine3d/Scenery.h"

#include "platform/Error.h"
#include "platform/io/Ansi.h"
#include "records/Boxes.h"
#include "records/CycleInfo.h"
#include "records/PlayerInfo.h"
#include "records/Settings.h"

using namespace kelvo::records;

namespace {

// The plain surroundings (the choice of none) serve: the records only hold the references.
EnvironmentStr::Environment fakeEnvironment() { return std::make_shared<kelvo::engine::IStaticEnvironment>(); }

// Returns 0 when f finishes normally. Only kelvo::Error is caught, so any other exception still
// fails the calling test. The message is written only when an error is caught, so on success the
// caller's string keeps its old value.
int errorNumber(const std::function<void()>& f, std::string* message = nullptr) {
    try {
        f();
    } catch (const kelvo::Error& e) {
        if (message) *message = e.description();
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(PlayerInfo, NewProfileIsEmptyAndCloneSharesTheUpgrades) {
    CPlayerInfo fresh;
    EXPECT_EQ(fresh.meshIndex(), 0);
    EXPECT_FALSE(fresh.human());
    EXPECT_EQ(fresh.name(), "");
    // Every upgrade slot starts as an empty shared pointer, so the whole OR chain is false.
    EXPECT_FALSE(fresh.maxSpeedLevel() || fresh.nitroLevel() || fresh.speedDropLevel() || fresh.maxNitroLevel() ||
                 fresh.nitroBoostLevel() || fresh.nitroDropLevel() || fresh.accelerationLevel() ||
                 fresh.framesForAccelerationLevel());

    auto p = std::make_shared<CPlayerInfo>();
    p->setName("Ann");
    p->setScore(-5);
    p->setFrags(3);
    p->setHuman(true);
    p->setColor(0x3399CC);
    p->setQB_Color(200);
    p->setMeshIndex(-1);
    p->setTeamNumber(2);
    p->setLeftKey(37);
    // Key codes are stored as given, negative ones included.
    p->setNitroKey(-300);
    auto speed = std::make_shared<cUpgradeInfo>();
    speed->setAmount(1.5f);
    p->setMaxSpeedLevel(speed);

    // clone returns a different object (the pointers differ) whose plain fields hold the same
    // values.
    auto copy = p->clone();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, p);
    EXPECT_EQ(copy->name(), "Ann");
    EXPECT_EQ(copy->score(), -5);
    EXPECT_EQ(copy->frags(), 3);
    EXPECT_TRUE(copy->human());
    EXPECT_EQ(copy->color(), 0x3399CC);
    EXPECT_EQ(copy->QB_Color(), 200);
    EXPECT_EQ(copy->meshIndex(), -1);
    EXPECT_EQ(copy->teamNumber(), 2);
    EXPECT_EQ(copy->leftKey(), 37);
    EXPECT_EQ(copy->nitroKey(), -300);
    // Both slots hold one object: changing it through the copy changes the original's.
    copy->maxSpeedLevel()->setAmount(9);
    EXPECT_EQ(p->maxSpeedLevel()->amount(), 9);
    // The copy's own fields are its own.
    copy->setName("Bob");
    EXPECT_EQ(p->name(), "Ann");
}

TEST(UpgradeInfo, NameAndDescriptionAreFixedWidthFields) {
    cUpgradeInfo u;
    // A 25-character name is cut to the first 20 characters.
    u.setName("abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(u.name(), "abcdefghijklmnopqrst");
    u.setName("Nos");
    // A shorter name is padded with spaces up to the same 20-character width.
    EXPECT_EQ(u.name(), "Nos" + std::string(17, ' '));
    u.setName("M\xC3\xBChle");  // one character, two bytes
    // Width is counted in characters, not bytes: the 5 characters of "Mühle" plus 15 spaces make
    // 20 characters but 21 bytes.
    EXPECT_EQ(kelvo::platform::io::characterCount(u.name()), 20u);
    // The description field is 200 wide: 250 characters are cut to 200, and "short" gets 195
    // spaces of padding.
    u.setDescription(std::string(250, 'd'));
    EXPECT_EQ(u.description(), std::string(200, 'd'));
    u.setDescription("short");
    EXPECT_EQ(u.description(), "short" + std::string(195, ' '));
}

TEST(CycleInfo, DefaultsAndWhichSettersTrim) {
    CCycleInfo c;
    EXPECT_EQ(c.getMeshName(), "No Information Specified");
    EXPECT_EQ(c.getMeshDescription(), "No Information Specified");
    EXPECT_EQ(c.getMeshFilename(), "");
    EXPECT_FALSE(c.nitroAbility());
    EXPECT_EQ(c.price(), 0.0f);
    // Only the file name setter trims and reports success; name and description keep their spaces.
    EXPECT_TRUE(c.setMeshFilename("  cycle1  "));
    EXPECT_EQ(c.getMeshFilename(), "cycle1");
    c.setMeshName("  Fast  ");
    c.setMeshDescription("  Red  ");
    EXPECT_EQ(c.getMeshName(), "  Fast  ");
    EXPECT_EQ(c.getMeshDescription(), "  Red  ");
}

TEST(Boxes, EnvironmentStrRefusesAnEmptySurroundingsAndKeepsThePrevious) {
    EnvironmentStr e;
    const auto desert = fakeEnvironment();
    EXPECT_TRUE(e.initialize(desert, "Desert"));
    // A null environment is refused with false, and the earlier environment and caption both stay.
    EXPECT_FALSE(e.initialize(nullptr, "Flat"));
    EXPECT_EQ(e.getEnvironment(), desert);
    EXPECT_EQ(e.getCaption(), "Desert");

    ObjectEncap pair;
    auto text = std::make_shared<CString>("x");
    // Each slot of the pair is set on its own; a slot never set reads as null.
    pair.setObject2(text);
    EXPECT_EQ(pair.object1(), nullptr);
    EXPECT_EQ(pair.object2(), text);
}

TEST(GameSettings, DefaultsAndTheSharedSurroundings) {
    GameSettings g;
    EXPECT_EQ(g.gType(), 0);
    EXPECT_EQ(g.gameLimit(), 10);
    EXPECT_EQ(g.gridWidth(), 300);
    EXPECT_EQ(g.gridHeight(), 100);
    EXPECT_EQ(g.botCount(), 3);
    EXPECT_EQ(g.botSkill(), 2);
    EXPECT_EQ(g.numberOfTeams(), 0);
    EXPECT_EQ(g.environmentStringanizer(), nullptr);

    std::string message;
    // With no pair attached, both reading and writing the grid environment throw error 1, each
    // with its own message.
    EXPECT_EQ(errorNumber([&] { g.gridEnvironment(); }, &message), 1);
    EXPECT_EQ(message, "Cannot get grid Environment because environmentStr == NULL");
    EXPECT_EQ(errorNumber([&] { g.setGridEnvironment(fakeEnvironment()); }, &message), 1);
    EXPECT_EQ(message, "Cannot set grid Environment because environmentStr == NULL");

    // The pair is the menu's list item: setting surroundings through the settings changes it,
    // under its old caption.
    auto listItem = std::make_shared<EnvironmentStr>();
    listItem->initialize(fakeEnvironment(), "Desert");
    g.setEnvironmentStringanizer(listItem);
    const auto other = fakeEnvironment();
    // The settings write into the pair they were given rather than a copy, so the caller's list
    // item sees the new environment.
    g.setGridEnvironment(other);
    EXPECT_EQ(listItem->getEnvironment(), other);
    EXPECT_EQ(listItem->getCaption(), "Desert");
    EXPECT_EQ(g.gridEnvironment(), other);
}

TEST(Settings, NewSoundAndDisplaySettingsAreAllOff) {
    SoundSettings s;
    EXPECT_FALSE(s.gameMusic() || s.gameBackgroundNoise() || s.menuMusic() || s.menuBackgroundNoise());
    DisplaySettings d;
    EXPECT_FALSE(d.safeMode() || d.simpleHud() || d.enhancedLights());
    // A bitwise OR of the five values is zero only when each of them is zero.
    EXPECT_EQ(d.logFontSize() | d.centerDisplayFontSize() | d.numberOfLogs() | d.logDisplayTime() |
                  d.centerDisplayDisplayTime(),
              0);
}

TEST(GameTypes, NamesAndTheErrorForOtherCodes) {
    const char* names[] = {"deathmatch", "teamdeathmatch", "capturetheflag", "mutant"};
    // Codes 1 to 4 map to the names in order, so code 1 reads names[0].
    for (uint8_t code = 1; code <= 4; ++code) EXPECT_EQ(GameTypes::getGameTypeName(code), names[code - 1]);
    for (int code : {0, 5, 255}) {
        std::string message;
        // Any other code, including 0 and 255, throws error 1 with the code written in decimal in
        // the message.
        EXPECT_EQ(errorNumber([&] { GameTypes::getGameTypeName(uint8_t(code)); }, &message), 1);
        EXPECT_EQ(message, "Error in GameTypes Module.  Invalid request for gametype = " + std::to_string(code));
    }
}

TEST(KeyNames, NamesEveryTableEntryAndNothingElse) {
    const keyCodeToString keys;
    const std::pair<int, const char*> samples[] = {
        {37, "LEFT ARROW"}, {2, "Right mouse"}, {1, "Left Mouse"}, {65, "A"},   {48, "0"},
        {123, "F12"},       {96, "Numpad 0"},   {108, "Separator"}, {18, "MENU"}, {144, "NUM LOCK"},
        {145, "[Nothing]"}, {0, "[Nothing]"},   {-1, "[Nothing]"},  {124, "[Nothing]"},
    };
    for (const auto& [code, name] : samples) EXPECT_EQ(keys.toString(code), name) << code;
    int named = 0;
    // Counts the named codes from -10 to 299. The total of 95 changes if an entry is added to or
    // removed from the table.
    for (int code = -10; code < 300; ++code) named += keys.toString(code) != "[Nothing]";
    EXPECT_EQ(named, 95);
}

