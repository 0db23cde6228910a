#pragma once
// The generator of the game's default content: every file the programs load from their folder.
#include <string>
#include <vector>

namespace kelvo::content {

// The folder the content is written to; `path` makes the parent folders of a relative name.
class OutputFolder {
public:
    explicit OutputFolder(std::string root);
    std::string path(const std::string& relative) const;
    // Writes a whole file atomically; throws when that fails.
    void write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

void makeSounds(const OutputFolder& out);
void makePictures(const OutputFolder& out);
void makeTexts(const OutputFolder& out);
void makeRecords(const OutputFolder& out);
void makeMeshes(const OutputFolder& out);

// The family name of the game's font once registered (for pictures drawn with it).
std::string gameFontFamily();

}  // namespace kelvo::content
