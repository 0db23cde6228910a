#pragma once
// The binary data files: cycle statistics (".csf"), upgrade information (".uif"), key maps
// (".kmf"), sound settings (".ssf") and display settings (".isf"). Each is a row of
// fixed-length slots; the layouts are the contract between the game and its editors.
//
// Every name goes through cleanDataFileName first. Readers open files read-only: a missing
// file reads as zeros (the empty result), and nothing is ever created by a read. Writers
// write the whole file beside the target and rename it over the target.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/Collection.h"
#include "records/CycleInfo.h"
#include "records/PlayerInfo.h"
#include "records/Settings.h"

namespace kelvo::records {

using UpgradeList = Collection<UpgradeRef>;
using PlayerList = Collection<PlayerRef>;
using CycleList = Collection<CycleRef>;

// Slot lengths and field widths of the formats.
struct CycleStatRecord {
    static constexpr std::size_t kLength = 514;
    static constexpr std::size_t kMeshNameWidth = 40;
    static constexpr std::size_t kMeshFilenameWidth = 40;
    static constexpr std::size_t kDescriptionWidth = 400;
};
struct UpgradeInfoRecord {
    static constexpr std::size_t kLength = 228;
};
struct KeyMapRecord {
    static constexpr std::size_t kLength = 4;
};
struct SoundSettingsRecord {
    static constexpr std::size_t kLength = 2;
};
struct DisplaySettingsRecord {
    static constexpr std::size_t kLength = 2;
};

class CycleStatIO {
public:
    static std::string getExtension() { return ".csf"; }
    // True once the record is written; false after any failure (nothing is opened for an
    // empty record).
    static bool saveFile(const CycleRef& cycleStat, std::string filename);
    // A new cycle, or empty after any failure. `filename` receives the cleaned name. A mesh
    // file name holding a path separator or ".." makes the record unusable: empty.
    static CycleRef OpenFile(std::string& filename);
};

class UpgradeInfoIO {
public:
    static std::string getExtension() { return ".uif"; }
    // True once everything is written; false for an empty list or after any failure.
    static bool saveFile(const std::shared_ptr<UpgradeList>& upgrades, std::string filename);
    // The upgrades in file order, or empty after any failure. A count that is negative or
    // larger than the records the file holds marks the file as damaged: empty. Records past
    // the count are ignored.
    static std::shared_ptr<UpgradeList> OpenFile(std::string& filename);
};

class KeyMapsIO {
public:
    static std::string getExtension() { return ".kmf"; }
    // Writes the number of players and the five key codes of each, in list order.
    static bool savePlayerKeyMaps(const std::shared_ptr<PlayerList>& players, std::string& filename);
    // New players holding only their five keys, or empty after any failure. The count is
    // bounded by the key maps the file holds.
    static std::shared_ptr<PlayerList> openPlayerKeyMaps(std::string& filename);
};

class SoundSettingsIO {
public:
    static std::string getExtension() { return ".ssf"; }
    // False for an empty reference (name untouched); otherwise true once written. File errors
    // raise kelvo::Error.
    static bool saveSoundSettings(const std::shared_ptr<SoundSettings>& s, std::string& filename);
    static std::shared_ptr<SoundSettings> openSoundSettings(std::string& filename);
};

class DisplaySettingsIO {
public:
    static std::string getExtension() { return ".isf"; }
    // As the sound settings. In the file enhancedLights comes third, after the two other flags.
    static bool saveSpriteSettings(const std::shared_ptr<DisplaySettings>& s, std::string& filename);
    static std::shared_ptr<DisplaySettings> openSpriteSettings(std::string& filename);
};

}  // namespace kelvo::records
