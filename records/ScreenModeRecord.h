#pragma once
// The screen-mode record "src.wsr": one display-mode structure of 154 bytes, little-endian,
// packed without gaps, its two names one byte per character, the colour depth 16 bits wide.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::records {

struct ScreenModeRecord {
    static constexpr std::size_t kLength = 154;
    static constexpr std::size_t kNameLength = 32;

    std::array<uint8_t, kNameLength> dmDeviceName{};  // as reported, zero bytes after the name
    int16_t dmSpecVersion = 0;
    int16_t dmDriverVersion = 0;
    int16_t dmSize = 0;
    int16_t dmDriverExtra = 0;
    int32_t dmFields = 0;
    int16_t dmOrientation = 0, dmPaperSize = 0, dmPaperLength = 0, dmPaperWidth = 0, dmScale = 0,
            dmCopies = 0, dmDefaultSource = 0, dmPrintQuality = 0, dmColor = 0, dmDuplex = 0,
            dmYResolution = 0, dmTTOption = 0, dmCollate = 0;
    std::array<uint8_t, kNameLength> dmFormName{};
    int16_t dmLogPixels = 0;
    int16_t dmBitsPerPel = 0;  // colour depth; 0 means no mode is stored
    int32_t dmPelsWidth = 0;
    int32_t dmPelsHeight = 0;
    int32_t dmDisplayFlags = 0;
    int32_t dmDisplayFrequency = 0;
    int32_t dmICMMethod = 0, dmICMIntent = 0, dmMediaType = 0, dmDitherType = 0, dmReserved1 = 0,
            dmReserved2 = 0, dmPanningWidth = 0, dmPanningHeight = 0;

    // The 154 bytes of the record.
    std::vector<uint8_t> toBytes() const;
    // The record in `bytes`; missing bytes read as 0 and bytes past 154 are ignored.
    static ScreenModeRecord fromBytes(const std::vector<uint8_t>& bytes);

    bool operator==(const ScreenModeRecord&) const = default;
};

// Record 1 of the file at `path`, opened read-only. A missing file reads as the all-zero
// record (nothing is created); nothing when the file cannot be read.
std::optional<ScreenModeRecord> readScreenModeRecord(const std::string& path);

// Writes the record as the whole file, atomically. False when that fails.
bool writeScreenModeRecord(const ScreenModeRecord& record, const std::string& path);

// modChangeRes's record of the player's mode between runs. Switching modes is the menu's
// (game/shell/DisplayModes.h); the record is only data.
namespace modChangeRes {

using DEVMODE = ScreenModeRecord;

// Writes `mode` as the whole file; `fileName` is cleaned and given back cleaned. True; a
// failure raises error 1 "Error saving Screen Resolution Setting: Filename: <name>".
bool saveDisplayMode(const DEVMODE& mode, std::string& fileName);
// Record 1 of the file, the name cleaned as above; a missing file reads as all zeros. A file
// that cannot be read raises error 1 "Error opening Screen Resolution Setting: Filename: <name>".
DEVMODE openDisplayMode(std::string& fileName);
// A copy with every character outside " " to "~" replaced by a blank.
std::string sanitizeFileName(std::string_view text);

}  // namespace modChangeRes

}  // namespace kelvo::records
