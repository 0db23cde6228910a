/*
 * Reads and writes the fixed-length slots of record files. RecordFile opens a file read-only and
 * hands out one SlotReader per slot, a copy of that slot's bytes zero-padded to the slot length;
 * the reader decodes values in order from a moving position. RecordWriter appends zero-filled
 * slots to an in-memory buffer, and its finished bytes() go to saveAtomically to replace a file in
 * one step.
 */
#include "platform/io/RecordFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/Error.h"
#include "platform/io/Ansi.h"

namespace kelvo::platform::io {

// Values are little-endian: bytes 0x34 0x12 give 0x1234. Bytes past the slot read as 0, and the
// position still advances.
uint32_t SlotReader::unsignedValue(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(byteAt(pos_ + i)) << (8 * i);
    pos_ += bytes;
    return v;
}

int16_t SlotReader::int16() { return static_cast<int16_t>(unsignedValue(2)); }
int32_t SlotReader::int32() { return static_cast<int32_t>(unsignedValue(4)); }
// The four bytes are taken as the float's bit pattern, not converted.
float SlotReader::single() { return std::bit_cast<float>(unsignedValue(4)); }
bool SlotReader::boolean() { return int16() != 0; }

std::string SlotReader::text(std::size_t width) {
    std::string raw(width, '\0');
    for (std::size_t i = 0; i < width; ++i) raw[i] = char(byteAt(pos_ + i));
    pos_ += width;
    return utf8FromAnsi(raw);
}

std::vector<uint8_t> SlotReader::raw(std::size_t count) {
    std::vector<uint8_t> out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = byteAt(pos_ + i);
    pos_ += count;
    return out;
}

RecordWriter& RecordWriter::beginSlot() {
    slotStart_ = bytes_.size();
    bytes_.resize(slotStart_ + slotLength_, 0);
    pos_ = slotStart_;
    return *this;
}

void RecordWriter::put(uint32_t v, int bytes) {
    // A value written before any beginSlot opens the first slot.
    if (bytes_.empty()) beginSlot();
    // Values must stay inside the current slot: with a 4-byte slot and two bytes already written,
    // an int32 would end at byte 6 and raises error 59.
    if (pos_ + bytes > slotStart_ + slotLength_) raise(59, "RecordWriter", "Bad record length");
    for (int i = 0; i < bytes; ++i) bytes_[pos_ + i] = uint8_t(v >> (8 * i));
    pos_ += bytes;
}

RecordWriter& RecordWriter::int16(int16_t v) { put(uint16_t(v), 2); return *this; }
RecordWriter& RecordWriter::int32(int32_t v) { put(uint32_t(v), 4); return *this; }
RecordWriter& RecordWriter::single(float v) { put(std::bit_cast<uint32_t>(v), 4); return *this; }
// True is stored as -1, bytes 0xFF 0xFF.
RecordWriter& RecordWriter::boolean(bool v) { return int16(v ? -1 : 0); }

RecordWriter& RecordWriter::text(std::string_view utf8, std::size_t width) {
    if (bytes_.empty()) beginSlot();
    if (pos_ + width > slotStart_ + slotLength_) raise(59, "RecordWriter", "Bad record length");
    // fitText gives exactly `width` characters and each becomes one byte, so the copy below moves
    // exactly `width` bytes.
    const std::string ansi = ansiFromUtf8(fitText(utf8, width));
    std::memcpy(bytes_.data() + pos_, ansi.data(), width);
    pos_ += width;
    return *this;
}

RecordWriter& RecordWriter::raw(const std::vector<uint8_t>& bytes) {
    if (bytes_.empty()) beginSlot();
    if (pos_ + bytes.size() > slotStart_ + slotLength_) raise(59, "RecordWriter", "Bad record length");
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + std::ptrdiff_t(pos_));
    pos_ += bytes.size();
    return *this;
}

RecordFile::RecordFile(std::unique_ptr<QFile> file, int64_t size, std::size_t slotLength)
    : file_(std::move(file)), size_(size), slotLength_(slotLength) {}
RecordFile::RecordFile(RecordFile&&) noexcept = default;
RecordFile& RecordFile::operator=(RecordFile&&) noexcept = default;
RecordFile::~RecordFile() = default;

std::optional<RecordFile> RecordFile::openForReading(const std::string& path, std::size_t slotLength) {
    // A zero slot length is refused, since slotsPresent divides by it.
    if (slotLength == 0) return std::nullopt;
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    if (!info.exists()) {
        if (path.empty()) return std::nullopt;
        // A missing file gives a record file with no QFile and size 0, so every slot it hands out
        // reads as zeros.
        return RecordFile(nullptr, 0, slotLength);
    }
    if (!info.isFile()) return std::nullopt;
    auto file = std::make_unique<QFile>(name);
    if (!file->open(QIODevice::ReadOnly)) return std::nullopt;
    const int64_t size = file->size();
    return RecordFile(std::move(file), size, slotLength);
}

SlotReader RecordFile::slot(int64_t n) {
    std::vector<uint8_t> bytes(slotLength_, 0);
    // With 10-byte slots and a 25-byte file, slot 3 starts at 20 and reads 5 bytes while its other
    // 5 stay 0; slot 0 or below reads nothing.
    const int64_t offset = (n - 1) * int64_t(slotLength_);
    if (file_ && n >= 1 && offset < size_) {
        const int64_t wanted = std::min<int64_t>(int64_t(slotLength_), size_ - offset);
        if (!file_->seek(offset) ||
            file_->read(reinterpret_cast<char*>(bytes.data()), wanted) != wanted)
            raise(57, "RecordFile", "Device I/O error");
    }
    return SlotReader(std::move(bytes));
}

bool saveAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (path.empty()) return false;
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(bytes.size());
    // The data must reach the file before the commit: a full disk shows up here, and the
    // commit would otherwise put a cut-off file in place of the good one.
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush()) {
        // cancelWriting drops the temporary file, so the target keeps its old content.
        file.cancelWriting();
        return false;
    }
    // commit renames the temporary file over the path, and its result is what the function
    // returns.
    return file.commit();
}

}  // namespace kelvo::platform::io
