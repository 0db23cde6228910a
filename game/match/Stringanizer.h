#pragma once
// The sentences of the message log: a kill, a suicide, a flag capture, a pass and an exchange
// each draw one phrase at random from their own list, read from a text file with one phrase
// per line, and put the riders' names around it.
#include <string>
#include <string_view>
#include <vector>

#include "game/match/MatchEvents.h"

namespace kelvo::match {

class Stringanizer {
public:
    Stringanizer();

    // Each replaces its list with the lines of the file. A name that is empty or names no
    // file shows the critical box "Unable to open <file> for <operation> in Stringanizer"
    // titled "Error in Stringanizer", leaves the list as one empty phrase and gives false.
    // A file that exists but cannot be read raises error 75.
    bool setFragStrings(const std::string& filename);
    bool setSuicideString(const std::string& filename);
    bool setCaptureString(const std::string& filename);
    bool setPassStrings(const std::string& filename);
    bool setExchangeStrings(const std::string& filename);

    // "<Killer> <phrase> <victim>"
    std::string getFragString(const std::string& Killer, const std::string& victim) const;
    // "<victim> <phrase>"
    std::string getSuicideString(const std::string& victim) const;
    // "<capturer> <phrase>"
    std::string getCaptureString(const std::string& capturer) const;
    // "<oldFlagCarrier> <phrase> <newFlagCarrier>"
    std::string getPassString(const std::string& oldFlagCarrier, const std::string& newFlagCarrier) const;
    std::string getExchangeString(const std::string& oldFlagCarrier, const std::string& newFlagCarrier) const;

    // The same sentences written into `out`, whose capacity is reused: once the buffer has
    // grown to the longest sentence, making one allocates nothing. Each gives `out`, which must
    // not hold the names passed.
    const std::string& getFragString(std::string& out, std::string_view Killer, std::string_view victim) const;
    const std::string& getSuicideString(std::string& out, std::string_view victim) const;
    const std::string& getCaptureString(std::string& out, std::string_view capturer) const;
    const std::string& getPassString(std::string& out, std::string_view oldFlagCarrier,
                                     std::string_view newFlagCarrier) const;
    const std::string& getExchangeString(std::string& out, std::string_view oldFlagCarrier,
                                         std::string_view newFlagCarrier) const;

    // The step draws a phrase for a sentence of the log (Frag, Suicide, Capture, Pass or
    // Exchange) where the sentence is made; the window puts the names around it later.
    int32_t drawPhrase(Sentence sentence) const;
    // "<first> <phrase>", followed by " <second>" when the sentence has a second name.
    const std::string& sentence(std::string& out, Sentence sentence, int32_t phrase, std::string_view first,
                                std::string_view second) const;

    using Phrases = std::vector<std::string>;
    const Phrases& fragPhrases() const { return frag_; }
    const Phrases& suicidePhrases() const { return suicide_; }
    const Phrases& capturePhrases() const { return capture_; }
    const Phrases& passPhrases() const { return pass_; }
    const Phrases& exchangePhrases() const { return exchange_; }

private:
    static bool load(const std::string& filename, Phrases& list, const char* operation);
    static const std::string& pick(const Phrases& list);
    const Phrases& listOf(Sentence sentence) const;
    // "<before> <phrase>", followed by " <after>" when there is a second name.
    static const std::string& compose(std::string& out, std::string_view before, const Phrases& list,
                                      const std::string_view* after);

    Phrases frag_;
    Phrases suicide_;
    Phrases capture_;
    Phrases pass_;
    Phrases exchange_;
};

}  // namespace kelvo::match
