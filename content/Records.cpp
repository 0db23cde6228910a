// Settings, key maps, the screen-mode record, cycle statistics and upgrade files, written
// with the game's own writers.
#include <memory>
#include <stdexcept>

#include "content/Catalogue.h"
#include "content/Content.h"
#include "records/DataFiles.h"
#include "records/ScreenModeRecord.h"

namespace kelvo::content {

namespace {

using namespace kelvo::records;

// Turns a writer's false result into an exception whose message names the file.
void check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("cannot write " + what);
}

void settings(const OutputFolder& out) {
    // Every sound option is switched on.
    auto sound = std::make_shared<SoundSettings>();
    sound->setGameMusic(true);
    sound->setGameBackgroundNoise(true);
    sound->setMenuMusic(true);
    sound->setMenuBackgroundNoise(true);
    // Both settings records are saved to the same base path, "ss". Only the names in the error
    // labels differ.
    std::string ss = out.path("ss");
    check(SoundSettingsIO::saveSoundSettings(sound, ss), "ss.ssf");

    auto display = std::make_shared<DisplaySettings>();
    display->setLogFontSize(6);
    display->setCenterDisplayFontSize(36);
    display->setNumberOfLogs(6);
    display->setLogDisplayTime(6);
    display->setCenterDisplayDisplayTime(4);
    display->setEnhancedLights(true);
    ss = out.path("ss");
    check(DisplaySettingsIO::saveSpriteSettings(display, ss), "ss.isf");

    ScreenModeRecord mode;
    const std::string device = "DISPLAY";
    // Copies only the seven characters of the name. The rest of `dmDeviceName` keeps whatever the
    // record was constructed with.
    std::copy(device.begin(), device.end(), mode.dmDeviceName.begin());
    // The record's size field is set to its fixed length, narrowed to 16 bits.
    mode.dmSize = static_cast<int16_t>(ScreenModeRecord::kLength);
    mode.dmFields = 0x5C0000;  // bits per pixel, width, height, frequency
    mode.dmBitsPerPel = 32;
    mode.dmPelsWidth = 1024;
    mode.dmPelsHeight = 768;
    mode.dmDisplayFrequency = 60;
    check(writeScreenModeRecord(mode, out.path("src.wsr")), "src.wsr");
}

// Four key maps that share no key: arrows, WASD, IJKL and the number pad.
void keyMaps(const OutputFolder& out) {
    // Each row is in setter order: left, right, up, down, nitro.
    const int16_t keys[4][5] = {
        {37, 39, 38, 40, 13},     // Left, Right, Up, Down, Enter
        {65, 68, 87, 83, 81},     // A, D, W, S, Q
        {74, 76, 73, 75, 85},     // J, L, I, K, U
        {100, 102, 104, 101, 96}, // number pad 4, 6, 8, 5, 0
    };
    // Players are added in table order, so the first map is the arrow keys.
    auto players = std::make_shared<PlayerList>();
    for (const auto& k : keys) {
        auto p = std::make_shared<CPlayerInfo>();
        p->setLeftKey(k[0]);
        p->setRightKey(k[1]);
        p->setUpKey(k[2]);
        p->setDownKey(k[3]);
        p->setNitroKey(k[4]);
        players->add(p);
    }
    std::string name = out.path("pkm");
    check(KeyMapsIO::savePlayerKeyMaps(players, name), "pkm.kmf");
}

void garage(const OutputFolder& out) {
    for (const auto& c : cycles()) {
        auto cycle = std::make_shared<CCycleInfo>();
        cycle->setAcceleration(c.acceleration);
        cycle->setFrameNumForAcceleration(c.framesForAcceleration);
        cycle->setNitroAbility(c.nitro);
        cycle->setNitroDrop(c.nitroDrop);
        cycle->setNitroBoost(c.nitroBoost);
        cycle->setMaximumNitro(c.maximumNitro);
        cycle->setMaximumSpeed(c.maximumSpeed);
        cycle->setSpeedDropPerTurn(c.speedDropPerTurn);
        cycle->setPrice(c.price);
        cycle->setMeshFilename(c.file);  // the record holds the base name; readers add ".xqm"
        cycle->setMeshName(c.name);
        cycle->setMeshDescription(c.description);
        check(CycleStatIO::saveFile(cycle, out.path("csf/" + c.file + ".csf")), c.file + ".csf");
    }
}

// Writes one upgrade list per catalogue category, at "uif/<category>.uif", keeping the catalogue's
// order of upgrades.
void shop(const OutputFolder& out) {
    for (const auto& cat : categories()) {
        auto list = std::make_shared<UpgradeList>();
        for (const auto& u : cat.upgrades) {
            auto info = std::make_shared<cUpgradeInfo>();
            info->setName(u.name);
            info->setDescription(u.description);
            info->setCost(u.cost);
            info->setAmount(u.amount);
            list->add(info);
        }
        check(UpgradeInfoIO::saveFile(list, out.path("uif/" + cat.name + ".uif")), cat.name + ".uif");
    }
}

}  // namespace

// If any record fails to save, `check` throws and the records after it are not written.
void makeRecords(const OutputFolder& out) {
    settings(out);
    keyMaps(out);
    garage(out);
    shop(out);
}

}  // namespace kelvo::content
