// The tokenizer: the first byte chooses a delimiter of one or two characters, the rest is split.
#include "records/Tokens.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(tokens) {
    if (size < 1) return 0;
    const std::string delimiter = data[0] & 1 ? std::string(1, char(data[0] >> 1)) : std::string{char(data[0] >> 1), ';'};
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> tokens;
    kelvo::records::Tokens::tokenizeString(text, delimiter, tokens);
    std::string rest(text);
    for (int i = 0; i < 64 && !rest.empty(); ++i) kelvo::records::Tokens::getNextToken(rest, delimiter);
    const std::string clean = kelvo::records::Tokens::sanitizeString(text);
    kelvo::fuzz::require(clean.size() <= text.size() * 4 + 4, "sanitising does not grow without bound");
    return 0;
}
