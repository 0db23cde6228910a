/*
 * Tests upgrades end to end. UpgradeMapper reads a mapping file of "category;CODE" lines and,
 * given a category whose case is ignored, puts an upgrade into the player slot named by the code.
 * UpgradeEval adds a player's upgrades to a cycle's stats and writes the parts and stats as text.
 * UpgradeInfoIO saves and opens upgrade lists, so files can carry upgrades through the mapper into
 * the evaluation. The fixture writes test files into a temporary folder that is removed with the
 * fixture.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Error.h"
#include "records/DataFiles.h"
#include "records/Upgrades.h"

using namespace kelvo::records;
namespace fs = std::filesystem;

namespace {

UpgradeRef upgrade(const std::string& name, float amount) {
    auto u = std::make_shared<cUpgradeInfo>();
    u->setName(name);
    u->setAmount(amount);
    return u;
}

class Upgrades : public ::testing::Test {
protected:
    // The file is written in binary mode so that the CRLF endings reach the reader unchanged.
    std::string file(const std::string& name, const std::string& content) {
        const fs::path p = fs::path(dir_.path().toStdString()) / name;
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    QTemporaryDir dir_;
};

// Codes name slots: MS maximum speed, SDPT speed drop, ACC acceleration, FFACC frames for
// acceleration, HN nitro, NB nitro boost, ND nitro drop, NM maximum nitro. A third field such as
// "fast" is accepted, and "ms" tests that code matching is case-sensitive.
const char* kMapping =
    "Engines;MS;fast\r\n"
    "brakes;SDPT\r\n"
    "Gears;ACC\r\n"
    "Torque;FFACC\r\n"
    "NitroKit;HN\r\n"
    "Boosters;NB\r\n"
    "Coolers;ND\r\n"
    "Tanks;NM\r\n"
    "lowercase;ms\r\n";

}  // namespace

TEST_F(Upgrades, MapperFillsTheSlotOfEachCodeWithoutRegardToCategoryCase) {
    UpgradeMapper m;
    ASSERT_TRUE(m.initialize(file("upg.umf", kMapping)));
    auto p = std::make_shared<CPlayerInfo>();
    struct Case {
        const char* category;
        // A getter pointer for each slot lets one loop check all eight codes.
        const UpgradeRef& (CPlayerInfo::*slot)() const;
    };
    const Case cases[] = {
        {"ENGINES", &CPlayerInfo::maxSpeedLevel},       {"Brakes", &CPlayerInfo::speedDropLevel},
        {"gears", &CPlayerInfo::accelerationLevel},     {"Torque", &CPlayerInfo::framesForAccelerationLevel},
        {"nitrokit", &CPlayerInfo::nitroLevel},         {"Boosters", &CPlayerInfo::nitroBoostLevel},
        {"Coolers", &CPlayerInfo::nitroDropLevel},      {"Tanks", &CPlayerInfo::maxNitroLevel},
    };
    for (const auto& c : cases) {
        auto u = upgrade(c.category, 1);
        EXPECT_TRUE(m.mapFromString(p, u, c.category)) << c.category;
        // The slot holds the very object passed in, compared by pointer.
        EXPECT_EQ(((*p).*c.slot)(), u) << c.category;
    }
    // A second purchase in one category replaces the first.
    auto second = upgrade("better", 2);
    EXPECT_TRUE(m.mapFromString(p, second, "engines"));
    EXPECT_EQ(p->maxSpeedLevel(), second);
    // A code in the wrong letter case is read but maps nothing; unknown categories neither.
    auto before = p->maxSpeedLevel();
    EXPECT_FALSE(m.mapFromString(p, upgrade("x", 1), "lowercase"));
    EXPECT_FALSE(m.mapFromString(p, upgrade("x", 1), "Wheels"));
    // A null player maps nothing and returns false.
    EXPECT_FALSE(m.mapFromString(nullptr, upgrade("x", 1), "Engines"));
    EXPECT_EQ(p->maxSpeedLevel(), before);
}

TEST_F(Upgrades, MapperFailuresKeepTheLinesReadBefore) {
    UpgradeMapper m;
    auto p = std::make_shared<CPlayerInfo>();
    // A line with a single field stops reading with false. Lines read before it stay mapped, and
    // lines after it are never read.
    EXPECT_FALSE(m.initialize(file("one.umf", "Engines;MS\r\nBroken\r\nGears;ACC\r\n")));
    EXPECT_TRUE(m.mapFromString(p, upgrade("a", 1), "Engines"));
    EXPECT_FALSE(m.mapFromString(p, upgrade("a", 1), "Gears"));

    // A line with four fields also fails. Each initialize starts a new mapping, so the Engines
    // line from the earlier file is gone.
    EXPECT_FALSE(m.initialize(file("four.umf", "Gears;ACC\r\na;b;c;d\r\n")));
    EXPECT_TRUE(m.mapFromString(p, upgrade("a", 1), "Gears"));
    EXPECT_FALSE(m.mapFromString(p, upgrade("a", 1), "Engines"));  // the mapping was replaced

    // A category used as a file name must be a plain name.
    EXPECT_FALSE(m.initialize(file("path.umf", "Gears;ACC\r\n..\\x;MS\r\n")));
    EXPECT_FALSE(m.initialize(file("slash.umf", "a/b;MS\r\n")));

    // An empty line and a repeated category are errors for the caller.
    EXPECT_THROW(m.initialize(file("blank.umf", "Gears;ACC\r\n\r\nEngines;MS\r\n")), kelvo::Error);
    EXPECT_TRUE(m.mapFromString(p, upgrade("a", 1), "Gears"));
    EXPECT_THROW(m.initialize(file("twice.umf", "Gears;ACC\r\nGEARS;MS\r\n")), kelvo::Error);

    // A missing file throws error 1, and its message names the full path.
    try {
        m.initialize((fs::path(dir_.path().toStdString()) / "missing.umf").string());
        FAIL() << "no error";
    } catch (const kelvo::Error& e) {
        EXPECT_EQ(e.number(), 1);
        EXPECT_EQ(e.description(), "Error loading file: " + (fs::path(dir_.path().toStdString()) / "missing.umf").string());
    }
}

TEST_F(Upgrades, EvaluationRoundsHalfToEvenAndAddsReals) {
    auto cycle = std::make_shared<CCycleInfo>();
    cycle->setMaximumSpeed(100);
    cycle->setSpeedDropPerTurn(4);
    cycle->setAcceleration(2);
    cycle->setFrameNumForAcceleration(5);
    cycle->setNitroBoost(1.5f);
    cycle->setPrice(999);
    cycle->setMeshName("Named");
    auto p = std::make_shared<CPlayerInfo>();
    UpgradeEval eval;
    // A null player is refused. Without a successful initialize, evaluate returns null, toString
    // gives "No upgrades" and toStringStats throws.
    EXPECT_FALSE(eval.initialize(nullptr, cycle));
    EXPECT_EQ(eval.evaluate(), nullptr);
    EXPECT_EQ(eval.toString(), "No upgrades");
    EXPECT_THROW(eval.toStringStats(), kelvo::Error);
    ASSERT_TRUE(eval.initialize(p, cycle));

    struct Case {
        float amount;
        int32_t speed;
    };
    // Sums round half to even: 110.5 gives 110, 111.5 gives 112, 100.5 gives 100 and 99.5 gives
    // 100.
    for (const Case c : {Case{10.5f, 110}, Case{11.5f, 112}, Case{-10, 90}, Case{0.5f, 100}, Case{-0.5f, 100}}) {
        p->setMaxSpeedLevel(upgrade("s", c.amount));
        EXPECT_EQ(eval.evaluate()->maximumSpeed(), c.speed) << c.amount;
    }
    p->setSpeedDropLevel(upgrade("d", -1.5f));
    p->setAccelerationLevel(upgrade("a", 2.5f));
    p->setFramesForAccelerationLevel(upgrade("f", 1));
    p->setNitroBoostLevel(upgrade("b", 0.25f));
    p->setNitroDropLevel(upgrade("n", 0.1f));
    p->setMaxNitroLevel(upgrade("m", 50));
    auto e = eval.evaluate();
    // Integer stats: 4 - 1.5 = 2.5 gives 2, 2 + 2.5 = 4.5 gives 4 and 5 + 1 = 6. Real stats are
    // added without rounding, for example 1.5 + 0.25 = 1.75.
    EXPECT_EQ(e->speedDropPerTurn(), 2);  // 2.5 rounds to 2
    EXPECT_EQ(e->acceleration(), 4);      // 4.5 rounds to 4
    EXPECT_EQ(e->frameNumForAcceleration(), 6);
    EXPECT_EQ(e->nitroBoost(), 1.75f);
    EXPECT_EQ(e->nitroDrop(), 0.1f);
    EXPECT_EQ(e->maximumNitro(), 50.0f);
    // The result carries only the stats; nitro ability, mesh name and price keep their defaults,
    // not the cycle's values.
    EXPECT_FALSE(e->nitroAbility());
    EXPECT_EQ(e->getMeshName(), "No Information Specified");
    EXPECT_EQ(e->price(), 0.0f);

    cycle->setMaximumSpeed(2147483600);
    p->setMaxSpeedLevel(upgrade("s", 1000));
    // 2147483600 + 1000 is above INT32_MAX, so the evaluation throws instead of wrapping.
    EXPECT_THROW(eval.evaluate(), kelvo::Error);
}

TEST_F(Upgrades, Texts) {
    auto cycle = std::make_shared<CCycleInfo>();
    cycle->setMaximumSpeed(100);
    cycle->setSpeedDropPerTurn(3);
    cycle->setAcceleration(2);
    cycle->setFrameNumForAcceleration(5);
    auto p = std::make_shared<CPlayerInfo>();
    UpgradeEval eval;
    ASSERT_TRUE(eval.initialize(p, cycle));
    // With no upgrades, the parts text is only its header, and a cycle without nitro shows "No
    // Nitro" after its base stats.
    EXPECT_EQ(eval.toString(), "Purchased Parts: \r\n");
    EXPECT_EQ(eval.toStringStats(),
              "Maximum Speed: 100\r\nSpeed Loss/Turn: 3\r\nAcceleration: 2\r\nTorque: 5\r\nNo Nitro\r\n");

    p->setMaxSpeedLevel(upgrade("Turbo", -10));
    p->setNitroLevel(upgrade("Nitro Kit", 1));
    p->setAccelerationLevel(upgrade("Gears", 2.5f));
    p->setMaxNitroLevel(upgrade("Tank", 0.5f));
    // Parts follow a fixed slot order, not the order in which they were bought. Each part is
    // written as "name:amount" with the amount's shortest form.
    EXPECT_EQ(eval.toString(), "Purchased Parts: \r\nTurbo:-10\r\nGears:2.5\r\nNitro Kit:1\r\nTank:0.5\r\n");
    // A nitro upgrade on a cycle without nitro shows the nitro lines.
    EXPECT_EQ(eval.toStringStats(),
              "Maximum Speed: 100 - 10\r\nSpeed Loss/Turn: 3\r\nAcceleration: 2 + 2\r\nTorque: 5\r\n"
              "Nitro Boost: 0\r\nNitro Drop: 0\r\nMaximum Nitro: 0 + 0.5\r\n");
}

// Upgrades make a round trip through saved files, then go through the mapper and into the
// evaluation.
TEST_F(Upgrades, UpgradePipelineFromFiles) {
    // Two categories, each an upgrade file named by the category, mapped by upg.umf.
    auto engines = std::make_shared<UpgradeList>();
    engines->add(upgrade("V8", 11.5f));
    auto tanks = std::make_shared<UpgradeList>();
    tanks->add(upgrade("Big tank", 25));
    const std::string folder = dir_.path().toStdString() + "/";
    ASSERT_TRUE(UpgradeInfoIO::saveFile(engines, folder + "Engines"));
    ASSERT_TRUE(UpgradeInfoIO::saveFile(tanks, folder + "Tanks"));

    UpgradeMapper m;
    ASSERT_TRUE(m.initialize(file("upg.umf", "ENGINES;MS;speed\r\ntanks;NM\r\n")));
    auto p = std::make_shared<CPlayerInfo>();
    for (const char* category : {"Engines", "Tanks"}) {
        std::string name = folder + category;
        auto list = UpgradeInfoIO::OpenFile(name);
        // Opened lists are counted from 1.
        ASSERT_TRUE(list && list->count() == 1);
        ASSERT_TRUE(m.mapFromString(p, list->item(1), category));
    }
    auto cycle = std::make_shared<CCycleInfo>();
    cycle->setMaximumSpeed(100);
    cycle->setNitroAbility(true);
    cycle->setMaximumNitro(200);
    UpgradeEval eval;
    ASSERT_TRUE(eval.initialize(p, cycle));
    // 100 + 11.5 = 111.5 rounds to 112. The stats text shows the rounded change, "+ 12", while
    // reals such as maximum nitro show "+ 25" unrounded.
    EXPECT_EQ(eval.evaluate()->maximumSpeed(), 112);
    EXPECT_EQ(eval.toString(), "Purchased Parts: \r\nV8:11.5\r\nBig tank:25\r\n");
    EXPECT_EQ(eval.toStringStats(),
              "Maximum Speed: 100 + 12\r\nSpeed Loss/Turn: 0\r\nAcceleration: 0\r\nTorque: 0\r\n"
              "Nitro Boost: 0\r\nNitro Drop: 0\r\nMaximum Nitro: 200 + 25\r\n");
}

TEST_F(Upgrades, DamagedMappingFilesGiveFalseOrAnErrorNeverACrash) {
    // A fixed seed makes the 300 random files the same on every run. Their alphabet mixes codes,
    // delimiters, line breaks, slashes and non-ASCII bytes.
    std::mt19937 random(5);
    const std::string alphabet = "MSNDHBACFPTabc;;;;  \r\n\t\\/.\x01\xE9";
    for (int round = 0; round < 300; ++round) {
        std::string text(std::size_t(random() % 120), ' ');
        for (auto& ch : text) ch = alphabet[random() % alphabet.size()];
        UpgradeMapper m;
        bool read = false;
        try {
            read = m.initialize(file("fuzz.umf", text));
        } catch (const kelvo::Error& e) {
            // Only a line without fields or a category mapped twice raise.
            EXPECT_TRUE(e.number() == 9 || e.number() == 457) << e.number();
        }
        // A file read through to its end maps nothing but known codes.
        auto p = std::make_shared<CPlayerInfo>();
        // After a complete read, a successful "MS" mapping must land in one of the eight known
        // slots.
        const auto u = upgrade("x", 1);
        if (read && m.mapFromString(p, u, "MS")) {
            EXPECT_TRUE(p->maxSpeedLevel() == u || p->maxNitroLevel() == u || p->nitroDropLevel() == u ||
                        p->nitroLevel() == u || p->nitroBoostLevel() == u || p->speedDropLevel() == u ||
                        p->accelerationLevel() == u || p->framesForAccelerationLevel() == u);
        }
    }
}
