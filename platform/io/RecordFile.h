#pragma once
// Random-access record files: a file is a row of slots of one fixed length L, slot n at
// offset (n - 1) * L. Values are little-endian; a boolean is 16 bits, -1 true and 0 false
// (any non-zero reads as true); a text field holds Windows-1252 bytes, blank-padded and cut.
//
// Reading never creates or changes a file: a missing file reads as an empty one, and every
// byte past the end of a file reads as 0, as the runtime's record input did.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QFile;

namespace kelvo::platform::io {

// Reads the values of one slot in order. Reads past the slot's end give zero bytes.
class SlotReader {
public:
    explicit SlotReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    int16_t int16();
    int32_t int32();
    float single();
    bool boolean();
    // `width` bytes as UTF-8 text, every byte one character (NUL bytes included).
    std::string text(std::size_t width);
    // `count` bytes exactly as stored.
    std::vector<uint8_t> raw(std::size_t count);
    void skip(std::size_t count) { pos_ += count; }

private:
    uint8_t byteAt(std::size_t i) const { return i < bytes_.size() ? bytes_[i] : 0; }
    uint32_t unsignedValue(int bytes);

    std::vector<uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Builds the bytes of a record file slot by slot; each slot starts zero-filled.
class RecordWriter {
public:
    explicit RecordWriter(std::size_t slotLength) : slotLength_(slotLength) {}

    // Starts the next slot; the values that follow fill it from its first byte.
    RecordWriter& beginSlot();
    RecordWriter& int16(int16_t v);
    RecordWriter& int32(int32_t v);
    RecordWriter& single(float v);
    RecordWriter& boolean(bool v);
    // The text in `width` bytes of Windows-1252, left-aligned, blank-padded and cut.
    RecordWriter& text(std::string_view utf8, std::size_t width);
    // Bytes stored as they are.
    RecordWriter& raw(const std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    void put(uint32_t v, int bytes);

    std::size_t slotLength_;
    std::size_t slotStart_ = 0;
    std::size_t pos_ = 0;
    std::vector<uint8_t> bytes_;
};

// A record file open for reading.
class RecordFile {
public:
    // Opens `path` read-only. A missing file gives an empty record file; a path that exists
    // but cannot be read (a folder, no permission) gives nothing.
    static std::optional<RecordFile> openForReading(const std::string& path, std::size_t slotLength);

    RecordFile(RecordFile&&) noexcept;
    RecordFile& operator=(RecordFile&&) noexcept;
    ~RecordFile();

    int64_t size() const { return size_; }
    // Number of whole slots the file holds.
    int64_t slotsPresent() const { return size_ / int64_t(slotLength_); }
    // Slot `n` (1-based). Bytes past the end of the file read as 0; a failing read raises
    // kelvo::Error.
    SlotReader slot(int64_t n);

private:
    RecordFile(std::unique_ptr<QFile> file, int64_t size, std::size_t slotLength);

    std::unique_ptr<QFile> file_;
    int64_t size_ = 0;
    std::size_t slotLength_;
};

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so that the
// target holds either its old content or all of the new. Returns false when any step fails.
bool saveAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace kelvo::platform::io
