/*
 * Converts the screen-mode record to and from its packed byte form and reads or writes it as a
 * file. toBytes and read walk the fields in one fixed order, which is the file layout: 32 + 4×2 +
 * 4 + 13×2 + 32 + 2×2 + 12×4 = 154 bytes, matching kLength. Any field added or moved must change
 * both walks identically. The modChangeRes functions clean the caller's file name, resolve it
 * through dataFilePath, and turn a failed read or write into error 1.
 */
#include "records/ScreenModeRecord.h"

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/io/Ansi.h"
#include "platform/io/RecordFile.h"
#include "records/DataPaths.h"

namespace kelvo::records {
namespace io = platform::io;
namespace {

// All 32 bytes go out, zero padding included, so the name field keeps its fixed width.
std::vector<uint8_t> bytesOf(const std::array<uint8_t, ScreenModeRecord::kNameLength>& a) {
    return {a.begin(), a.end()};
}

// Starts zeroed: a shorter vector leaves the tail at zero, and a longer one is cut to 32 bytes.
std::array<uint8_t, ScreenModeRecord::kNameLength> arrayOf(const std::vector<uint8_t>& v) {
    std::array<uint8_t, ScreenModeRecord::kNameLength> a{};
    std::copy(v.begin(), v.begin() + std::ptrdiff_t(std::min(v.size(), a.size())), a.begin());
    return a;
}

// The read order must stay the same as the write order in toBytes, or every later field shifts.
ScreenModeRecord read(io::SlotReader r) {
    ScreenModeRecord m;
    m.dmDeviceName = arrayOf(r.raw(ScreenModeRecord::kNameLength));
    m.dmSpecVersion = r.int16();
    m.dmDriverVersion = r.int16();
    m.dmSize = r.int16();
    m.dmDriverExtra = r.int16();
    m.dmFields = r.int32();
    for (int16_t* f : {&m.dmOrientation, &m.dmPaperSize, &m.dmPaperLength, &m.dmPaperWidth, &m.dmScale,
                       &m.dmCopies, &m.dmDefaultSource, &m.dmPrintQuality, &m.dmColor, &m.dmDuplex,
                       &m.dmYResolution, &m.dmTTOption, &m.dmCollate})
        *f = r.int16();
    m.dmFormName = arrayOf(r.raw(ScreenModeRecord::kNameLength));
    m.dmLogPixels = r.int16();
    m.dmBitsPerPel = r.int16();
    for (int32_t* f : {&m.dmPelsWidth, &m.dmPelsHeight, &m.dmDisplayFlags, &m.dmDisplayFrequency, &m.dmICMMethod,
                       &m.dmICMIntent, &m.dmMediaType, &m.dmDitherType, &m.dmReserved1, &m.dmReserved2,
                       &m.dmPanningWidth, &m.dmPanningHeight})
        *f = r.int32();
    return m;
}

}  // namespace

std::vector<uint8_t> ScreenModeRecord::toBytes() const {
    // The writer is sized to one 154-byte record, and beginSlot starts that record.
    io::RecordWriter w(kLength);
    w.beginSlot().raw(bytesOf(dmDeviceName)).int16(dmSpecVersion).int16(dmDriverVersion).int16(dmSize)
        .int16(dmDriverExtra).int32(dmFields);
    for (int16_t f : {dmOrientation, dmPaperSize, dmPaperLength, dmPaperWidth, dmScale, dmCopies, dmDefaultSource,
                      dmPrintQuality, dmColor, dmDuplex, dmYResolution, dmTTOption, dmCollate})
        w.int16(f);
    w.raw(bytesOf(dmFormName)).int16(dmLogPixels).int16(dmBitsPerPel);
    for (int32_t f : {dmPelsWidth, dmPelsHeight, dmDisplayFlags, dmDisplayFrequency, dmICMMethod, dmICMIntent,
                      dmMediaType, dmDitherType, dmReserved1, dmReserved2, dmPanningWidth, dmPanningHeight})
        w.int32(f);
    return w.bytes();
}

ScreenModeRecord ScreenModeRecord::fromBytes(const std::vector<uint8_t>& bytes) {
    // Input longer than kLength is trimmed before reading; shorter input goes to the reader as it
    // is.
    return read(io::SlotReader(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(std::min(bytes.size(), kLength)))));
}

// Slot 1 is the first record. An empty open result and any exception both become an empty
// optional.
std::optional<ScreenModeRecord> readScreenModeRecord(const std::string& path) {
    try {
        auto file = io::RecordFile::openForReading(path, ScreenModeRecord::kLength);
        if (!file) return std::nullopt;
        return read(file->slot(1));
    } catch (...) {
        return std::nullopt;
    }
}

// The whole file is replaced by the 154 bytes; no other records are kept.
bool writeScreenModeRecord(const ScreenModeRecord& record, const std::string& path) {
    return io::saveAtomically(path, record.toBytes());
}

namespace modChangeRes {
namespace {

// The name cleaned as the data files clean theirs (only past the program folder), no extension.
std::string cleaned(const std::string& fileName) { return cleanDataFileName(fileName, ""); }

}  // namespace

bool saveDisplayMode(const DEVMODE& mode, std::string& fileName) {
    // The caller's string receives the cleaned name before the write, so it holds that name even
    // when the error is raised.
    fileName = cleaned(fileName);
    if (!writeScreenModeRecord(mode, dataFilePath(fileName).string()))
        raise(1, "modChangeRes", "Error saving Screen Resolution Setting: Filename: " + platform::displayPath(fileName));
    return true;
}

DEVMODE openDisplayMode(std::string& fileName) {
    // Only an empty optional raises; whatever record the reader returns is passed back as it is.
    fileName = cleaned(fileName);
    const std::optional<DEVMODE> mode = readScreenModeRecord(dataFilePath(fileName).string());
    if (!mode) raise(1, "modChangeRes", "Error opening Screen Resolution Setting: Filename: " + platform::displayPath(fileName));
    return *mode;
}

// Blanks characters outside " " to "~" and does nothing else: no trimming and no extension.
std::string sanitizeFileName(std::string_view text) { return platform::io::blankOutsidePrintable(text); }

}  // namespace modChangeRes
}  // namespace kelvo::records
