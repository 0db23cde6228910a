/*
 * Walks RIFF files by hand: open records the file's length, and every later call checks offsets
 * against it. descendRiff checks the header at offset 0 and its form type, descendChunk scans
 * sibling headers from the cursor pos_ towards the parent's end, ascend moves pos_ past a chunk
 * and its pad byte, and read copies contents. Calls go in that order, because each descent starts
 * where the previous step left pos_.
 */
#include "media/RiffReader.h"

#include <algorithm>

namespace kelvo::media {

namespace {
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
}  // namespace

bool RiffReader::open(const std::string& path) {
    close();
    file_.open(path, std::ios::binary);
    if (!file_.is_open()) return false;
    file_.seekg(0, std::ios::end);
    const auto end = file_.tellg();
    if (end < 0) {
        close();
        return false;
    }
    size_ = uint64_t(end);
    pos_ = 0;
    return true;
}

void RiffReader::close() {
    if (file_.is_open()) file_.close();
    file_.clear();
    size_ = pos_ = 0;
}

bool RiffReader::readHeader(uint64_t at, uint32_t& id, uint32_t& size) {
    if (!file_.is_open() || at + 8 > size_) return false;
    uint8_t h[8];
    file_.clear();
    file_.seekg(std::streamoff(at));
    if (!file_.read(reinterpret_cast<char*>(h), 8)) return false;
    id = le32(h);
    size = le32(h + 4);
    return true;
}

bool RiffReader::descendRiff(uint32_t formType, RiffChunk& riff) {
    uint32_t id, size;
    if (!readHeader(0, id, size) || id != fourcc("RIFF") || size_ < 12) return false;
    uint8_t form[4];
    // The stream stands just after the 8-byte header, so these four bytes are the form type at
    // offset 8; dataStart is 8 because the declared RIFF size counts them.
    if (!file_.read(reinterpret_cast<char*>(form), 4) || le32(form) != formType) return false;
    riff = {id, size, 8, formType};
    pos_ = 12;
    return true;
}

bool RiffReader::descendChunk(const RiffChunk& parent, uint32_t id, RiffChunk& chunk) {
    const uint64_t parentEnd = std::min<uint64_t>(parent.dataStart + parent.size, size_);
    uint64_t at = pos_;
    uint32_t cid, csize;
    while (at + 8 <= parentEnd && readHeader(at, cid, csize)) {
        if (cid == id) {
            chunk = {cid, csize, at + 8, 0};
            pos_ = at + 8;
            return true;
        }
        // Steps over header, contents and a pad byte for odd sizes: a chunk of size 17 at offset
        // 12 puts the next header at 38.
        at += 8 + uint64_t(csize) + (csize & 1);
    }
    return false;
}

bool RiffReader::ascend(const RiffChunk& chunk) {
    const uint64_t end = chunk.dataStart + uint64_t(chunk.size);
    if (!file_.is_open() || end > size_) return false;  // the chunk runs past the end of the file
    pos_ = end + (chunk.size & 1);
    return true;
}

std::vector<uint8_t> RiffReader::read(const RiffChunk& chunk) {
    std::vector<uint8_t> bytes;
    if (!file_.is_open() || chunk.dataStart >= size_) return bytes;
    // Clamped to the bytes present: 50 declared bytes at offset 100 of a 120-byte file give 20
    // bytes, and gcount shrinks the vector again if the read stops early.
    bytes.resize(size_t(std::min<uint64_t>(chunk.size, size_ - chunk.dataStart)));
    file_.clear();
    file_.seekg(std::streamoff(chunk.dataStart));
    file_.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    bytes.resize(size_t(file_.gcount()));
    pos_ = chunk.dataStart + bytes.size();
    return bytes;
}

}  // namespace kelvo::media
