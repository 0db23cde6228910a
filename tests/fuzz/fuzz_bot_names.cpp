// The bot names ("ain.txt"): one name a line, none holding a line break.
#include "records/Tokens.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(bot_names) {
    const std::string name = kelvo::fuzz::writeInput("ain.txt", data, size);
    std::vector<std::string> lines;
    if (kelvo::records::readTextLines(name, lines))
        for (const std::string& line : lines)
            kelvo::fuzz::require(line.find_first_of("\r\n") == std::string::npos, "a name holds no line break");
    return 0;
}
