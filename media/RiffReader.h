#pragma once
// A small walker over RIFF files, in place of the system's multimedia file input: descend into
// the RIFF form or into a named chunk of it, read a chunk, ascend past it. Declared sizes are
// never trusted beyond the bytes the file really holds.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace kelvo::media {

struct RiffChunk {
    uint32_t id = 0;
    uint32_t size = 0;       // as declared
    uint64_t dataStart = 0;  // file offset of the chunk's contents
    uint32_t formType = 0;   // RIFF chunks only
};

constexpr uint32_t fourcc(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

class RiffReader {
public:
    bool open(const std::string& path);
    bool isOpen() const { return file_.is_open(); }
    void close();

    // The RIFF chunk at the start of the file, of form `formType`.
    bool descendRiff(uint32_t formType, RiffChunk& riff);
    // The next chunk named `id` from the current position to the end of `parent`.
    bool descendChunk(const RiffChunk& parent, uint32_t id, RiffChunk& chunk);
    // Moves past the end of `chunk` (contents padded to an even size); false when the
    // declared contents run past the end of the file.
    bool ascend(const RiffChunk& chunk);
    // Reads the chunk's contents from its start: as many bytes as declared and present.
    std::vector<uint8_t> read(const RiffChunk& chunk);

private:
    bool readHeader(uint64_t at, uint32_t& id, uint32_t& size);

    std::ifstream file_;
    uint64_t size_ = 0;
    uint64_t pos_ = 0;
};

}  // namespace kelvo::media
