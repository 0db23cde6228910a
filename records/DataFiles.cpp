/*
 * Reads and writes the five fixed-slot data formats. Every reader goes through readRecords, which
 * cleans the name, opens the file with the format's slot length and lets a per-format lambda read
 * slots counted from 1. Writers fill a RecordWriter slot by slot and hand its bytes to save.
 * Nothing in a file names a field, so each writer must emit fields in exactly the order its reader
 * takes them. The cycle, upgrade and key-map writers turn every failure into false, while the
 * sound and display writers let a failed save raise through saveOrRaise.
 */
#include "records/DataFiles.h"

#include <algorithm>

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/io/RecordFile.h"
#include "records/DataPaths.h"

namespace kelvo::records {
namespace io = platform::io;
namespace {

// Cleans the name (handing it back), opens the file read-only and builds the result from it;
// any failure gives the empty result.
template <class Build>
auto readRecords(std::string& filename, const std::string& extension, std::size_t slotLength, Build build)
    -> decltype(build(std::declval<io::RecordFile&>())) {
    // Anything thrown while cleaning, resolving, opening or inside build becomes the empty result,
    // so readers never throw.
    try {
        // The caller's name is replaced before the open, so it comes back cleaned even when
        // reading fails.
        filename = cleanDataFileName(filename, extension);
        auto file = io::RecordFile::openForReading(dataFilePath(filename).string(), slotLength);
        if (!file) return nullptr;
        return build(*file);
    } catch (...) {
        return nullptr;
    }
}

bool save(const std::string& cleanedName, const io::RecordWriter& w) {
    return io::saveAtomically(dataFilePath(cleanedName).string(), w.bytes());
}

// The settings writers let file errors reach their caller.
void saveOrRaise(const std::string& cleanedName, const io::RecordWriter& w, const char* source) {
    // Error 75, naming the cleaned file.
    if (!save(cleanedName, w)) raise(75, source, "Path/File access error: " + platform::displayPath(cleanedName));
}

}  // namespace

bool CycleStatIO::saveFile(const CycleRef& c, std::string filename) {
    if (!c) return false;
    try {
        // The name is taken by value here, so unlike OpenFile the cleaned name does not reach the
        // caller.
        filename = cleanDataFileName(filename, getExtension());
        io::RecordWriter w(CycleStatRecord::kLength);
        // Every field sits in a single slot, in the order OpenFile reads them back.
        w.beginSlot()
            .text(c->getMeshName(), CycleStatRecord::kMeshNameWidth)
            .text(c->getMeshFilename(), CycleStatRecord::kMeshFilenameWidth)
            .text(c->getMeshDescription(), CycleStatRecord::kDescriptionWidth)
            .int32(c->acceleration())
            .int32(c->frameNumForAcceleration())
            .boolean(c->nitroAbility())
            .single(c->nitroDrop())
            .single(c->nitroBoost())
            .single(c->maximumNitro())
            .int32(c->maximumSpeed())
            .int32(c->speedDropPerTurn())
            .single(c->price());
        return save(filename, w);
    } catch (...) {
        return false;
    }
}

CycleRef CycleStatIO::OpenFile(std::string& filename) {
    return readRecords(filename, getExtension(), CycleStatRecord::kLength, [](io::RecordFile& file) -> CycleRef {
        // Only the first slot is read; anything after it is ignored.
        auto r = file.slot(1);
        auto c = std::make_shared<CCycleInfo>();
        c->setMeshName(r.text(CycleStatRecord::kMeshNameWidth));
        c->setMeshFilename(r.text(CycleStatRecord::kMeshFilenameWidth));
        c->setMeshDescription(r.text(CycleStatRecord::kDescriptionWidth));
        c->setAcceleration(r.int32());
        c->setFrameNumForAcceleration(r.int32());
        c->setNitroAbility(r.boolean());
        c->setNitroDrop(r.single());
        c->setNitroBoost(r.single());
        c->setMaximumNitro(r.single());
        c->setMaximumSpeed(r.int32());
        c->setSpeedDropPerTurn(r.int32());
        c->setPrice(r.single());
        // The name is tested after setMeshFilename trimmed it: "  bike.x " passes as "bike.x",
        // "../bike.x" rejects the record.
        if (!isPlainName(c->getMeshFilename())) return nullptr;
        return c;
    });
}

bool UpgradeInfoIO::saveFile(const std::shared_ptr<UpgradeList>& upgrades, std::string filename) {
    if (!upgrades || upgrades->empty()) return false;
    try {
        // A null entry fails the save before the name is cleaned or anything is written.
        for (const auto& u : *upgrades)
            if (!u) return false;
        filename = cleanDataFileName(filename, getExtension());
        io::RecordWriter w(UpgradeInfoRecord::kLength);
        // Slot 1 holds the count and each upgrade takes one slot after it: three upgrades make
        // four slots.
        w.beginSlot().int32(upgrades->count());
        for (const auto& u : *upgrades)
            w.beginSlot()
                .text(u->name(), cUpgradeInfo::kNameWidth)
                .text(u->description(), cUpgradeInfo::kDescriptionWidth)
                .int32(u->cost())
                .single(u->amount());
        return save(filename, w);
    } catch (...) {
        return false;
    }
}

std::shared_ptr<UpgradeList> UpgradeInfoIO::OpenFile(std::string& filename) {
    return readRecords(filename, getExtension(), UpgradeInfoRecord::kLength,
                       [](io::RecordFile& file) -> std::shared_ptr<UpgradeList> {
        // A count the file cannot hold means the file is damaged: the editor must be able to
        // tell, so it is a failure rather than a shortened list.
        const int64_t held = std::max<int64_t>(0, file.slotsPresent() - 1);
        const int64_t count = file.slot(1).int32();
        // held counts the slots after the first: a file of four slots holds 3, so a count of 5
        // fails while a count of 3 reads slots 2 to 4.
        if (count < 0 || count > held) return nullptr;
        auto list = std::make_shared<UpgradeList>();
        for (int64_t i = 1; i <= count; ++i) {
            // Upgrade i lives in slot i+1, after the count.
            auto r = file.slot(i + 1);
            auto u = std::make_shared<cUpgradeInfo>();
            u->setName(r.text(cUpgradeInfo::kNameWidth));
            u->setDescription(r.text(cUpgradeInfo::kDescriptionWidth));
            u->setCost(r.int32());
            u->setAmount(r.single());
            list->add(std::move(u));
        }
        return list;
    });
}

bool KeyMapsIO::savePlayerKeyMaps(const std::shared_ptr<PlayerList>& players, std::string& filename) {
    if (!players) return false;
    try {
        for (const auto& p : *players)
            if (!p) return false;
        filename = cleanDataFileName(filename, getExtension());
        io::RecordWriter w(KeyMapRecord::kLength);
        // Slot 1 holds the count, then five slots per player in the order left, right, up, down,
        // nitro: two players make eleven slots.
        w.beginSlot().int32(players->count());
        for (const auto& p : *players)
            for (int16_t key : {p->leftKey(), p->rightKey(), p->upKey(), p->downKey(), p->nitroKey()})
                w.beginSlot().int16(key);
        return save(filename, w);
    } catch (...) {
        return false;
    }
}

std::shared_ptr<PlayerList> KeyMapsIO::openPlayerKeyMaps(std::string& filename) {
    return readRecords(filename, getExtension(), KeyMapRecord::kLength, [](io::RecordFile& file) {
        // Integer division drops a trailing partial player: thirteen slots give 12 / 5 = 2
        // players.
        const int64_t held = std::max<int64_t>(0, file.slotsPresent() - 1) / 5;
        // The stored count is capped rather than rejected, and a negative one gives an empty list
        // instead of a failure, unlike the upgrade reader.
        const int64_t count = std::min<int64_t>(file.slot(1).int16(), held);
        auto list = std::make_shared<PlayerList>();
        int64_t slot = 2;
        for (int64_t i = 1; i <= count; ++i) {
            auto p = std::make_shared<CPlayerInfo>();
            p->setLeftKey(file.slot(slot++).int16());
            p->setRightKey(file.slot(slot++).int16());
            p->setUpKey(file.slot(slot++).int16());
            p->setDownKey(file.slot(slot++).int16());
            p->setNitroKey(file.slot(slot++).int16());
            list->add(std::move(p));
        }
        return list;
    });
}

bool SoundSettingsIO::saveSoundSettings(const std::shared_ptr<SoundSettings>& s, std::string& filename) {
    if (!s) return false;
    // The name is cleaned only after the null check and is handed back to the caller through the
    // reference.
    filename = cleanDataFileName(filename, getExtension());
    io::RecordWriter w(SoundSettingsRecord::kLength);
    for (bool v : {s->gameMusic(), s->gameBackgroundNoise(), s->menuMusic(), s->menuBackgroundNoise()})
        w.beginSlot().boolean(v);
    // true is reached only after the save succeeded, since a failure raises.
    saveOrRaise(filename, w, "SoundSettingsIO");
    return true;
}

std::shared_ptr<SoundSettings> SoundSettingsIO::openSoundSettings(std::string& filename) {
    return readRecords(filename, getExtension(), SoundSettingsRecord::kLength, [](io::RecordFile& file) {
        auto s = std::make_shared<SoundSettings>();
        // One flag per slot, in the order saveSoundSettings writes them.
        s->setGameMusic(file.slot(1).boolean());
        s->setGameBackgroundNoise(file.slot(2).boolean());
        s->setMenuMusic(file.slot(3).boolean());
        s->setMenuBackgroundNoise(file.slot(4).boolean());
        return s;
    });
}

bool DisplaySettingsIO::saveSpriteSettings(const std::shared_ptr<DisplaySettings>& s, std::string& filename) {
    if (!s) return false;
    filename = cleanDataFileName(filename, getExtension());
    io::RecordWriter w(DisplaySettingsRecord::kLength);
    // Three flag slots, then five number slots: eight in all, numbered 1 to 8 as
    // openSpriteSettings reads them.
    w.beginSlot().boolean(s->safeMode());
    w.beginSlot().boolean(s->simpleHud());
    w.beginSlot().boolean(s->enhancedLights());
    for (int16_t v : {s->logFontSize(), s->centerDisplayFontSize(), s->numberOfLogs(), s->logDisplayTime(),
                      s->centerDisplayDisplayTime()})
        w.beginSlot().int16(v);
    saveOrRaise(filename, w, "DisplaySettingsIO");
    return true;
}

std::shared_ptr<DisplaySettings> DisplaySettingsIO::openSpriteSettings(std::string& filename) {
    return readRecords(filename, getExtension(), DisplaySettingsRecord::kLength, [](io::RecordFile& file) {
        auto s = std::make_shared<DisplaySettings>();
        s->setSafeMode(file.slot(1).boolean());
        s->setSimpleHud(file.slot(2).boolean());
        s->setEnhancedLights(file.slot(3).boolean());
        s->setLogFontSize(file.slot(4).int16());
        s->setCenterDisplayFontSize(file.slot(5).int16());
        s->setNumberOfLogs(file.slot(6).int16());
        s->setLogDisplayTime(file.slot(7).int16());
        s->setCenterDisplayDisplayTime(file.slot(8).int16());
        return s;
    });
}

}  // namespace kelvo::records
