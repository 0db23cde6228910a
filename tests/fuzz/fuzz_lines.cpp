// The line reader: CR LF, CR and LF all end lines, no line holds a break, and a file reads as
// its text, decoded from Windows-1252, splits.
#include "platform/io/Ansi.h"
#include "platform/io/TextLines.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(lines) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = kelvo::platform::io::splitLines(text);
    std::size_t length = 0;
    for (const std::string& line : lines) {
        kelvo::fuzz::require(line.find_first_of("\r\n") == std::string::npos, "a line holds no break");
        length += line.size();
    }
    kelvo::fuzz::require(length <= size, "the lines hold no more than the text");
    const std::string name = kelvo::fuzz::writeInput("lines.txt", data, size);
    const auto read = kelvo::platform::io::readLines(name);
    kelvo::fuzz::require(read && *read == kelvo::platform::io::splitLines(kelvo::platform::io::utf8FromAnsi(text)),
                         "a file reads as its decoded text splits");
    return 0;
}
