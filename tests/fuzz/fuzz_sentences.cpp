// The sentence files of kill messages: every kind read from the same bytes, then a sentence made.
#include "game/match/Stringanizer.h"
#include "platform/Error.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(sentences) {
    const std::string name = kelvo::fuzz::writeInput("frgMsgs.txt", data, size);
    kelvo::match::Stringanizer s;
    try {
        s.setFragStrings(name);
        s.setSuicideString(name);
        s.setCaptureString(name);
        s.setPassStrings(name);
        s.setExchangeStrings(name);
    } catch (const kelvo::Error&) {
    }
    return 0;
}
