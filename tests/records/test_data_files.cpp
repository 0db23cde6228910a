/*
 * Saves and reads the fixed-layout binary records of cycles, upgrade lists, key maps, sound
 * settings and display settings, checking exact byte offsets with little-endian helpers. Each test
 * points the program folder at a fresh temporary directory, so cleanDataFileName resolves names
 * inside it and refuses names that climb out of it. Readers, and some writers, take the name by
 * reference and give back the cleaned name with its extension. Missing files read as default or
 * empty results, counts a file cannot hold give a null result, and a failed save leaves the
 * existing file as it was.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Error.h"
#include "platform/Paths.h"
#include "records/DataFiles.h"
#include "records/DataPaths.h"
#include "platform/io/Ansi.h"
#include "tests/platform/core/ProcessLimit.h"

using namespace kelvo::records;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes for comparison with expected layouts.
std::vector<uint8_t> slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void spit(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Assembles a little-endian 32-bit value: bytes 03 00 00 00 give 3 and FE FF FF FF give -2.
int32_t i32At(const std::vector<uint8_t>& b, std::size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}
int16_t i16At(const std::vector<uint8_t>& b, std::size_t at) { return int16_t(b[at] | b[at + 1] << 8); }
// memcpy reinterprets the stored bits as a float, so bytes 00 00 00 3F read as 0.5f.
float f32At(const std::vector<uint8_t>& b, std::size_t at) {
    const uint32_t bits = uint32_t(i32At(b, at));
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
std::string textAt(const std::vector<uint8_t>& b, std::size_t at, std::size_t n) {
    return std::string(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
}

class DataFiles : public ::testing::Test {
protected:
    // Data file names resolve within the program folder, so each test gets an empty folder of its
    // own and clears the setting afterwards.
    void SetUp() override { kelvo::platform::setProgramFolder(root()); }
    void TearDown() override { kelvo::platform::setProgramFolder({}); }
    fs::path root() const { return fs::path(dir_.path().toStdString()); }
    std::string at(const std::string& name) const { return (root() / name).string(); }

    QTemporaryDir dir_;
};

// Values chosen so each shows a rule: a true flag, a negative speed drop, an integer stored as a
// float, and fractions that compare exactly.
CycleRef sampleCycle() {
    auto c = std::make_shared<CCycleInfo>();
    c->setMeshName("Lightning");
    c->setMeshFilename("cycle1");
    c->setMeshDescription("A quick one.");
    c->setAcceleration(3);
    c->setFrameNumForAcceleration(7);
    c->setNitroAbility(true);
    c->setNitroDrop(0.5f);
    c->setNitroBoost(1.25f);
    c->setMaximumNitro(200);
    c->setMaximumSpeed(12);
    c->setSpeedDropPerTurn(-2);
    c->setPrice(1500.5f);
    return c;
}

UpgradeRef upgrade(const std::string& name, const std::string& description, int32_t cost, float amount) {
    auto u = std::make_shared<cUpgradeInfo>();
    u->setName(name);
    u->setDescription(description);
    u->setCost(cost);
    u->setAmount(amount);
    return u;
}

}  // namespace

TEST_F(DataFiles, CycleFileIsByteExactAndReadsBack) {
    ASSERT_TRUE(CycleStatIO::saveFile(sampleCycle(), at("c1")));
    const auto b = slurp(root() / "c1.csf");
    // Layout traced from the offsets below: name 0-39, mesh file 40-79, description 80-479, then
    // values from 480 with one 16-bit flag at 488, so 480 + 4 + 4 + 2 + 3*4 + 4 + 4 + 4 = 514.
    ASSERT_EQ(b.size(), 514u);
    EXPECT_EQ(textAt(b, 0, 40), "Lightning" + std::string(31, ' '));
    EXPECT_EQ(textAt(b, 40, 40), "cycle1" + std::string(34, ' '));
    EXPECT_EQ(textAt(b, 80, 400), "A quick one." + std::string(388, ' '));
    EXPECT_EQ(i32At(b, 480), 3);
    EXPECT_EQ(i32At(b, 484), 7);
    // A true nitro flag is stored as 16-bit -1.
    EXPECT_EQ(i16At(b, 488), -1);
    EXPECT_EQ(f32At(b, 490), 0.5f);
    EXPECT_EQ(f32At(b, 494), 1.25f);
    // Maximum nitro, set as the integer 200, is stored as a float.
    EXPECT_EQ(f32At(b, 498), 200.0f);
    EXPECT_EQ(i32At(b, 502), 12);
    EXPECT_EQ(i32At(b, 506), -2);
    EXPECT_EQ(f32At(b, 510), 1500.5f);

    // OpenFile rewrites this name to the cleaned one with .csf added, as the next check shows.
    std::string name = at("c1");
    auto c = CycleStatIO::OpenFile(name);
    ASSERT_TRUE(c);
    EXPECT_EQ(name, at("c1.csf"));
    // Mesh name and description come back with their blank padding, while the mesh file name comes
    // back trimmed.
    EXPECT_EQ(c->getMeshName(), "Lightning" + std::string(31, ' '));
    EXPECT_EQ(c->getMeshDescription(), "A quick one." + std::string(388, ' '));
    EXPECT_EQ(c->getMeshFilename(), "cycle1");
    EXPECT_EQ(c->acceleration(), 3);
    EXPECT_EQ(c->frameNumForAcceleration(), 7);
    EXPECT_TRUE(c->nitroAbility());
    EXPECT_EQ(c->nitroDrop(), 0.5f);
    EXPECT_EQ(c->nitroBoost(), 1.25f);
    EXPECT_EQ(c->maximumNitro(), 200.0f);
    EXPECT_EQ(c->maximumSpeed(), 12);
    EXPECT_EQ(c->speedDropPerTurn(), -2);
    EXPECT_EQ(c->price(), 1500.5f);
}

TEST_F(DataFiles, LongTextsAreCutAndNonAsciiIsStoredInTheCodePage) {
    auto c = sampleCycle();
    c->setMeshName(std::string(50, 'n'));
    c->setMeshDescription("Caf\xC3\xA9");
    ASSERT_TRUE(CycleStatIO::saveFile(c, at("long.csf")));
    const auto b = slurp(root() / "long.csf");
    ASSERT_EQ(b.size(), 514u);
    EXPECT_EQ(textAt(b, 0, 40), std::string(40, 'n'));
    // The two UTF-8 bytes of the last character become one stored byte, 0xE9, so four characters
    // fill four bytes before the padding starts.
    EXPECT_EQ(textAt(b, 80, 5), "Caf\xE9 ");
    std::string name = at("long.csf");
    auto back = CycleStatIO::OpenFile(name);
    ASSERT_TRUE(back);
    // Reading turns that byte back into its two-byte UTF-8 form.
    EXPECT_EQ(back->getMeshDescription().substr(0, 6), "Caf\xC3\xA9 ");
}

TEST_F(DataFiles, UpgradeFileIsByteExactAndReadsBack) {
    auto list = std::make_shared<UpgradeList>();
    list->add(upgrade("Turbo", "Goes faster", 250, 10.5f));
    list->add(upgrade("Grip", "", -1, -3));
    ASSERT_TRUE(UpgradeInfoIO::saveFile(list, at("speed")));
    const auto b = slurp(root() / "speed.uif");
    // 684 = 3 * 228: the count takes a whole 228-byte slot, and each record is a 20-byte name, a
    // 200-byte description, a 32-bit cost and a float amount.
    ASSERT_EQ(b.size(), 684u);
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 4), (std::vector<uint8_t>{2, 0, 0, 0}));
    EXPECT_EQ(textAt(b, 228, 20), "Turbo" + std::string(15, ' '));
    EXPECT_EQ(textAt(b, 248, 200), "Goes faster" + std::string(189, ' '));
    EXPECT_EQ(i32At(b, 448), 250);
    EXPECT_EQ(f32At(b, 452), 10.5f);
    // The second record starts at 456, so its cost lies 220 bytes in, after name and description.
    EXPECT_EQ(i32At(b, 456 + 220), -1);

    std::string name = at("speed");
    auto back = UpgradeInfoIO::OpenFile(name);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->count(), 2);
    // Items are numbered from 1.
    EXPECT_EQ(back->item(1)->name(), "Turbo" + std::string(15, ' '));
    EXPECT_EQ(back->item(1)->description(), "Goes faster" + std::string(189, ' '));
    EXPECT_EQ(back->item(1)->cost(), 250);
    EXPECT_EQ(back->item(1)->amount(), 10.5f);
    // An empty description reads back as 200 blanks, and the integer amount -3 as a float.
    EXPECT_EQ(back->item(2)->description(), std::string(200, ' '));
    EXPECT_EQ(back->item(2)->amount(), -3.0f);
}

TEST_F(DataFiles, UpgradeWriterRefusesEmptyListsAndAReaderOfZeroGivesAnEmptyList) {
    EXPECT_FALSE(UpgradeInfoIO::saveFile(std::make_shared<UpgradeList>(), at("none")));
    EXPECT_FALSE(UpgradeInfoIO::saveFile(nullptr, at("none")));
    auto withHole = std::make_shared<UpgradeList>();
    withHole->add(upgrade("a", "b", 1, 1));
    withHole->add(nullptr);
    EXPECT_FALSE(UpgradeInfoIO::saveFile(withHole, at("none")));
    // An empty list, a null list and a list holding a null entry are each refused before any file
    // is written.
    EXPECT_FALSE(fs::exists(root() / "none.uif"));

    // A file holding only a zero count slot is valid and yields an empty list, not null.
    spit(root() / "zero.uif", std::vector<uint8_t>(228, 0));
    std::string name = at("zero.uif");
    auto list = UpgradeInfoIO::OpenFile(name);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 0);
}

TEST_F(DataFiles, KeyMapsSoundAndDisplayFilesAreByteExact) {
    auto players = std::make_shared<PlayerList>();
    for (int16_t i = 0; i < 4; ++i) {
        auto p = std::make_shared<CPlayerInfo>();
        p->setName("ignored");
        p->setLeftKey(int16_t(37 + i));
        p->setRightKey(39);
        p->setUpKey(38);
        p->setDownKey(40);
        p->setNitroKey(int16_t(-2 - i));
        players->add(p);
    }
    std::string keys = at("pkm");
    ASSERT_TRUE(KeyMapsIO::savePlayerKeyMaps(players, keys));
    EXPECT_EQ(keys, at("pkm.kmf"));
    const auto k = slurp(root() / "pkm.kmf");
    // 84 = 4 + 4 * 20: each value takes a 4-byte slot, the count first and then five keys per
    // player.
    ASSERT_EQ(k.size(), 84u);
    EXPECT_EQ(std::vector<uint8_t>(k.begin(), k.begin() + 6), (std::vector<uint8_t>{4, 0, 0, 0, 37, 0}));
    // Offset 80 is slot 21 = 1 + 3*5 + 5, the fourth player's nitro key, set for i = 3 as -2 - 3 =
    // -5.
    EXPECT_EQ(i16At(k, 4 * 20), -5);  // the fourth player's nitro key, slot 21
    auto back = KeyMapsIO::openPlayerKeyMaps(keys);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->count(), 4);
    EXPECT_EQ(back->item(4)->leftKey(), 40);
    EXPECT_EQ(back->item(4)->nitroKey(), -5);
    // Names are not stored, so they read back empty although "ignored" was set.
    EXPECT_EQ(back->item(1)->name(), "");

    auto sound = std::make_shared<SoundSettings>();
    sound->setGameBackgroundNoise(true);
    sound->setMenuBackgroundNoise(true);
    std::string ss = at("ss");
    ASSERT_TRUE(SoundSettingsIO::saveSoundSettings(sound, ss));
    // Four 16-bit flags in the order game music, game background noise, menu music, menu
    // background noise; true is FF FF.
    EXPECT_EQ(slurp(root() / "ss.ssf"), (std::vector<uint8_t>{0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF}));
    auto s = SoundSettingsIO::openSoundSettings(ss);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->gameMusic());
    EXPECT_TRUE(s->gameBackgroundNoise());
    EXPECT_FALSE(s->menuMusic());
    EXPECT_TRUE(s->menuBackgroundNoise());

    auto display = std::make_shared<DisplaySettings>();
    display->setEnhancedLights(true);
    display->setLogFontSize(10);
    display->setCenterDisplayFontSize(20);
    display->setNumberOfLogs(5);
    display->setLogDisplayTime(3);
    display->setCenterDisplayDisplayTime(-4);
    // The base name repeats, but the .isf extension keeps this file apart from ss.ssf.
    std::string is = at("ss");
    ASSERT_TRUE(DisplaySettingsIO::saveSpriteSettings(display, is));
    // Three 16-bit flags then five 16-bit numbers; -4 is stored as FC FF.
    EXPECT_EQ(slurp(root() / "ss.isf"),
              (std::vector<uint8_t>{0, 0, 0, 0, 0xFF, 0xFF, 10, 0, 20, 0, 5, 0, 3, 0, 0xFC, 0xFF}));
    auto d = DisplaySettingsIO::openSpriteSettings(is);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->safeMode());
    EXPECT_FALSE(d->simpleHud());
    EXPECT_TRUE(d->enhancedLights());
    EXPECT_EQ(d->logFontSize(), 10);
    EXPECT_EQ(d->centerDisplayFontSize(), 20);
    EXPECT_EQ(d->numberOfLogs(), 5);
    EXPECT_EQ(d->logDisplayTime(), 3);
    EXPECT_EQ(d->centerDisplayDisplayTime(), -4);
}

TEST_F(DataFiles, FileNameRule) {
    struct Case {
        std::string given;
        std::string cleaned;
    };
    // Traced rules: the extension is added unless the name already ends in it with the same case,
    // a trailing NUL is dropped, and each control or non-ASCII character becomes one blank before
    // trimming, so a trailing two-byte character disappears while one inside a name leaves a
    // single blank; an empty name becomes just the extension.
    const Case cases[] = {
        {"cycle", "cycle.csf"},
        {"cycle.csf", "cycle.csf"},
        {"cycle.CSF", "cycle.CSF.csf"},
        {std::string("cycle.csf\0", 10), "cycle.csf"},
        {"  cycle  ", "cycle.csf"},
        {"\tcy\x01" "cle\r\n", "cy cle.csf"},
        {"caf\xC3\xA9", "caf.csf"},
        {"caf\xC3\xA9s", "caf s.csf"},
        {"", ".csf"},
    };
    for (const auto& c : cases) EXPECT_EQ(cleanDataFileName(c.given, ".csf"), c.cleaned) << c.given;
}

TEST_F(DataFiles, AnInstallFolderWithAnyCharactersKeepsWorking) {
    // The non-ASCII folder name must survive, which it can only because cleaning starts after the
    // program folder.
    const fs::path folder = root() / "Spi\xC3\xABle Ordner";
    fs::create_directories(folder / "CSF");
    kelvo::platform::setProgramFolder(folder);
    // Only the part after the program folder is cleaned; components resolve without regard to case.
    EXPECT_EQ(cleanDataFileName(folder.string() + "/csf/a\x01" "b", ".csf"), folder.string() + "/csf/a b.csf");
    // Written with lowercase csf, the name still finds the existing CSF folder.
    std::string name = folder.string() + "/csf/fast";
    ASSERT_TRUE(CycleStatIO::saveFile(sampleCycle(), name));
    EXPECT_TRUE(fs::exists(folder / "CSF" / "fast.csf"));
    auto back = CycleStatIO::OpenFile(name);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->maximumSpeed(), 12);
    // Leaving the program folder through the name is refused.
    std::string escape = folder.string() + "/../outside";
    // A .. component leading out of the program folder makes reading give null and saving return
    // false.
    EXPECT_FALSE(CycleStatIO::OpenFile(escape));
    EXPECT_FALSE(CycleStatIO::saveFile(sampleCycle(), folder.string() + "/../outside"));
    EXPECT_FALSE(fs::exists(root() / "outside.csf"));
}

TEST_F(DataFiles, ReadingMissingFilesGivesTheEmptyResultAndCreatesNothing) {
    std::string cycle = at("nocycle");
    auto c = CycleStatIO::OpenFile(cycle);
    // A missing cycle file yields a default record, not null: speed 0 and a mesh name of 40 NUL
    // characters, the field's full width.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maximumSpeed(), 0);
    EXPECT_EQ(c->getMeshName(), std::string(40, '\0'));
    std::string up = at("noup"), keys = at("nokeys"), ss = at("noss"), is = at("nois");
    auto ups = UpgradeInfoIO::OpenFile(up);
    ASSERT_TRUE(ups);
    EXPECT_EQ(ups->count(), 0);
    auto players = KeyMapsIO::openPlayerKeyMaps(keys);
    ASSERT_TRUE(players);
    EXPECT_EQ(players->count(), 0);
    auto s = SoundSettingsIO::openSoundSettings(ss);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->gameMusic() || s->menuMusic());
    auto d = DisplaySettingsIO::openSpriteSettings(is);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->numberOfLogs(), 0);
    // No reader created a file; the folder is still empty.
    EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator{}), 0);
}

TEST_F(DataFiles, SettingsWritersRefuseEmptyReferencesAndRaiseOnFileErrors) {
    // Null records are refused before the name is cleaned, so it keeps its blank and control
    // character.
    std::string name = " ss\x01";
    EXPECT_FALSE(SoundSettingsIO::saveSoundSettings(nullptr, name));
    EXPECT_FALSE(DisplaySettingsIO::saveSpriteSettings(nullptr, name));
    EXPECT_EQ(name, " ss\x01");
    std::string blocked = at("missing/ss");
    // A name inside a folder that does not exist makes the sound and display writers throw
    // kelvo::Error.
    EXPECT_THROW(SoundSettingsIO::saveSoundSettings(std::make_shared<SoundSettings>(), blocked), kelvo::Error);
    EXPECT_THROW(DisplaySettingsIO::saveSpriteSettings(std::make_shared<DisplaySettings>(), blocked), kelvo::Error);
    // The other writers report the same failure as false.
    EXPECT_FALSE(CycleStatIO::saveFile(sampleCycle(), at("missing/c")));
    auto players = std::make_shared<PlayerList>();
    EXPECT_FALSE(KeyMapsIO::savePlayerKeyMaps(players, blocked));
}

TEST_F(DataFiles, AFailedSaveLeavesTheOldFileWhole) {
    ASSERT_TRUE(CycleStatIO::saveFile(sampleCycle(), at("keep")));
    const auto before = slurp(root() / "keep.csf");
    auto changed = sampleCycle();
    changed->setMaximumSpeed(99);
    {
        // No file can be opened, so the new record has nowhere to go.
        const kelvo::tests::NoFreeDescriptors exhausted;
        // The guard must have used up every descriptor, or the failure below would prove nothing.
        ASSERT_TRUE(exhausted.active());
        EXPECT_FALSE(CycleStatIO::saveFile(changed, at("keep")));
    }
    // The earlier file is unchanged byte for byte, and the folder holds no second entry.
    EXPECT_EQ(slurp(root() / "keep.csf"), before);
    // No half-written file is left beside it either.
    EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator{}), 1);
}

TEST_F(DataFiles, MeshFileNamesThatArePathsAreRefused) {
    for (const char* bad : {"..", "../x", "a/b", "mesh\\cycle", "x..y"}) {
        auto c = sampleCycle();
        c->setMeshFilename(bad);
        // Saving accepts any mesh file name; only reading rejects path-like ones, including ..
        // anywhere, as in x..y.
        ASSERT_TRUE(CycleStatIO::saveFile(c, at("bad")));
        std::string name = at("bad");
        EXPECT_FALSE(CycleStatIO::OpenFile(name)) << bad;
    }
}

TEST_F(DataFiles, AnUpgradeCountTheFileCannotHoldMarksItDamaged) {
    const struct {
        int32_t count;
        std::size_t size;  // bytes: the count slot, then records
        int expected;      // records read, or -1 for the failure result
    } cases[] = {
        {2, 228 * 3, 2},          {1, 228 * 3, 1},  // records past the count are ignored
        {0, 228 * 3, 0},          {0, 100, 0},      {3, 228 * 3, -1},
        {2, 228 * 3 - 1, -1},     {1, 100, -1},     {INT32_MAX, 228 * 3, -1},
        {-1, 228 * 3, -1},        {INT32_MIN, 228 * 3, -1},
    };
    // The count must fit in whole 228-byte records after the count slot: 684 bytes hold 2, so 3
    // fails, and 683 hold only 1, so 2 fails. A count of 0 is accepted even in 100 bytes, negative
    // counts fail, and records past the count are ignored.
    for (const auto& c : cases) {
        std::vector<uint8_t> uif(c.size, 0);
        // Writes the count little-endian into the first four bytes.
        for (int b = 0; b < 4; ++b) uif[b] = uint8_t(uint32_t(c.count) >> (8 * b));
        // An 'A' opening the first record's name shows the read started at 228; the rest of the
        // name stays as NUL characters.
        if (c.size > 228) uif[228] = 'A';
        spit(root() / "count.uif", uif);
        std::string name = at("count.uif");
        const auto list = UpgradeInfoIO::OpenFile(name);
        if (c.expected < 0) {
            EXPECT_FALSE(list) << c.count << " in " << c.size << " bytes";
            continue;
        }
        ASSERT_TRUE(list) << c.count << " in " << c.size << " bytes";
        ASSERT_EQ(list->count(), c.expected);
        if (c.expected > 0) EXPECT_EQ(list->item(1)->name(), "A" + std::string(19, '\0'));
    }
}

TEST_F(DataFiles, KeyMapCountsAreBoundedByWhatTheFileHolds) {
    // 32767 key maps claimed, one and a half present.
    std::vector<uint8_t> kmf(4 + 4 * 8, 0);
    // Count bytes FF 7F give 32767, but the 32 bytes after the slot hold only one whole 20-byte
    // record, so one key map is read.
    kmf[0] = 0xFF, kmf[1] = 0x7F;
    kmf[4] = 65;
    spit(root() / "huge.kmf", kmf);
    std::string keys = at("huge.kmf");
    auto players = KeyMapsIO::openPlayerKeyMaps(keys);
    ASSERT_TRUE(players);
    ASSERT_EQ(players->count(), 1);
    EXPECT_EQ(players->item(1)->leftKey(), 65);

    // A negative count gives an empty list.
    kmf[1] = 0x80;
    // With bytes 2 and 3 zero, 0x80FF is negative only as a 16-bit number, so the empty result
    // shows the count is read that way.
    spit(root() / "neg.kmf", kmf);
    std::string neg = at("neg.kmf");
    players = KeyMapsIO::openPlayerKeyMaps(neg);
    ASSERT_TRUE(players);
    EXPECT_EQ(players->count(), 0);
}

TEST_F(DataFiles, DamagedFilesNeverCrashAnyReader) {
    std::mt19937 random(7);
    // Lengths sit on and around the record sizes 20, 228 and 514, where an off-by-one read would
    // show.
    const std::size_t lengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 15, 16, 17, 228, 229, 455, 456, 513, 514, 515, 1000, 5000};
    for (int round = 0; round < 20; ++round) {
        for (std::size_t length : lengths) {
            std::vector<uint8_t> bytes(length);
            for (auto& b : bytes) b = uint8_t(random() & 0xFF);
            // On odd rounds the first four bytes hold INT32_MAX, a count no file here can back.
            if (round % 2 && length >= 4) bytes[0] = bytes[1] = bytes[2] = 0xFF, bytes[3] = 0x7F;  // huge count
            for (const char* ext : {".csf", ".uif", ".kmf", ".ssf", ".isf"}) spit(root() / (std::string("f") + ext), bytes);

            std::string n = at("f");
            if (auto c = CycleStatIO::OpenFile(n)) {
                // Any accepted cycle has a mesh name of exactly 40 characters after conversion,
                // whatever bytes it held.
                EXPECT_EQ(kelvo::platform::io::characterCount(c->getMeshName()), 40u);
            }
            n = at("f");
            if (auto u = UpgradeInfoIO::OpenFile(n)) {
                EXPECT_LE(u->count(), int(length / 228));
                // The upgrade reader must refuse the INT32_MAX count in every such round.
                EXPECT_FALSE(round % 2 && length >= 4) << "a huge count was accepted";
            }
            n = at("f");
            if (auto k = KeyMapsIO::openPlayerKeyMaps(n)) {
                // Key maps may be read partly, but never more than the 20-byte records present.
                EXPECT_LE(k->count(), int(length / 20));
            }
            n = at("f");
            // Sound and display readers must give a record for every length, empty files included.
            EXPECT_TRUE(SoundSettingsIO::openSoundSettings(n));
            n = at("f");
            EXPECT_TRUE(DisplaySettingsIO::openSpriteSettings(n));
        }
    }
    // A folder where a file should be is a failure, not a crash.
    for (const char* ext : {".csf", ".uif", ".kmf", ".ssf", ".isf"}) fs::create_directory(root() / (std::string("d") + ext));
    std::string n = at("d");
    // With a folder in each file's place, every reader returns null.
    EXPECT_FALSE(CycleStatIO::OpenFile(n));
    n = at("d");
    EXPECT_FALSE(UpgradeInfoIO::OpenFile(n));
    n = at("d");
    EXPECT_FALSE(KeyMapsIO::openPlayerKeyMaps(n));
    n = at("d");
    EXPECT_FALSE(SoundSettingsIO::openSoundSettings(n));
    n = at("d");
    EXPECT_FALSE(DisplaySettingsIO::openSpriteSettings(n));
}
