/*
 * Holds five phrase lists, one per sentence kind, loaded from data files, and builds sentences of
 * a name, a phrase and, for some kinds, a second name, joined by spaces. The get...String methods
 * draw a phrase and use it at once. drawPhrase draws only a 1-based number, which sentence later
 * turns into text, so the draws happen in the order the events are made. Every list holds at least
 * one phrase, so a draw always has something to pick.
 */
#include "game/match/Stringanizer.h"

#include <filesystem>
#include <system_error>

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/io/TextLines.h"
#include "records/DataPaths.h"
#include "records/GameRelatedMod.h"

namespace kelvo::match {

// Each list starts as one empty phrase, the same state a failed load leaves behind.
Stringanizer::Stringanizer()
    : frag_(1), suicide_(1), capture_(1), pass_(1), exchange_(1) {}

// Replaces list with the file's lines. An empty name, or a path that is not a regular file, shows
// an error box and returns false, leaving the one empty phrase. A file that is found but cannot be
// read raises an error instead.
bool Stringanizer::load(const std::string& filename, Phrases& list, const char* operation) {
    list.assign(1, std::string());
    std::filesystem::path path;
    std::error_code ec;
    if (!filename.empty()) path = records::dataFilePath(filename);
    if (filename.empty() || !std::filesystem::is_regular_file(path, ec)) {
        platform::MsgBox("Unable to open " + platform::displayPath(filename) + " for " + operation + " in Stringanizer",
                         platform::vbCritical, "Error in Stringanizer");
        return false;
    }
    auto lines = platform::io::readLines(path.string());
    if (!lines) raise(75, "Stringanizer", "Path/File access error");
    // A file without characters keeps the one empty phrase.
    if (!lines->empty()) list = std::move(*lines);
    return true;
}

bool Stringanizer::setFragStrings(const std::string& filename) { return load(filename, frag_, "setFragStrings"); }
bool Stringanizer::setSuicideString(const std::string& filename) {
    return load(filename, suicide_, "setSuicideString");
}
bool Stringanizer::setCaptureString(const std::string& filename) {
    return load(filename, capture_, "setCaptureString");
}
bool Stringanizer::setPassStrings(const std::string& filename) { return load(filename, pass_, "setPassStrings"); }
bool Stringanizer::setExchangeStrings(const std::string& filename) {
    return load(filename, exchange_, "setExchangeStrings");
}

const std::string& Stringanizer::pick(const Phrases& list) {
    const auto n = static_cast<int32_t>(list.size());
    // randomLong(n, 1) gives a 1-based number, and the - 1 turns it into a list index.
    return list[static_cast<std::size_t>(records::GameRelatedMod::randomLong(n, 1) - 1)];
}

// Writes before, a space and a drawn phrase into out, then a space and after when after is given,
// as in Ann, phrase, Bob. Because out is assigned rather than returned by value, its storage is
// reused.
const std::string& Stringanizer::compose(std::string& out, std::string_view before, const Phrases& list,
                                         const std::string_view* after) {
    out.assign(before);
    out += ' ';
    out += pick(list);
    if (after) {
        out += ' ';
        out += *after;
    }
    return out;
}

const Stringanizer::Phrases& Stringanizer::listOf(Sentence sentence) const {
    switch (sentence) {
        case Sentence::Suicide: return suicide_;
        case Sentence::Capture: return capture_;
        case Sentence::Pass: return pass_;
        case Sentence::Exchange: return exchange_;
        // Any sentence other than these four uses the frag phrases.
        default: return frag_;
    }
}

// Draws only the phrase number; sentence later looks up the text with the same number.
int32_t Stringanizer::drawPhrase(Sentence sentence) const {
    return records::GameRelatedMod::randomLong(static_cast<int32_t>(listOf(sentence).size()), 1);
}

const std::string& Stringanizer::sentence(std::string& out, Sentence sentence, int32_t phrase, std::string_view first,
                                          std::string_view second) const {
    const Phrases& list = listOf(sentence);
    out.assign(first);
    out += ' ';
    // A phrase number outside the list adds no phrase, though the space before it is still
    // written.
    if (phrase >= 1 && static_cast<std::size_t>(phrase) <= list.size()) out += list[static_cast<std::size_t>(phrase - 1)];
    // Only these three kinds name a second rider; for the others, second is ignored.
    if (sentence == Sentence::Frag || sentence == Sentence::Pass || sentence == Sentence::Exchange) {
        out += ' ';
        out += second;
    }
    return out;
}

const std::string& Stringanizer::getFragString(std::string& out, std::string_view Killer,
                                               std::string_view victim) const {
    return compose(out, Killer, frag_, &victim);
}

const std::string& Stringanizer::getSuicideString(std::string& out, std::string_view victim) const {
    return compose(out, victim, suicide_, nullptr);
}

const std::string& Stringanizer::getCaptureString(std::string& out, std::string_view capturer) const {
    return compose(out, capturer, capture_, nullptr);
}

const std::string& Stringanizer::getPassString(std::string& out, std::string_view oldFlagCarrier,
                                               std::string_view newFlagCarrier) const {
    return compose(out, oldFlagCarrier, pass_, &newFlagCarrier);
}

const std::string& Stringanizer::getExchangeString(std::string& out, std::string_view oldFlagCarrier,
                                                   std::string_view newFlagCarrier) const {
    return compose(out, oldFlagCarrier, exchange_, &newFlagCarrier);
}

// These overloads return a new string on each call, for callers that have no buffer to reuse.
std::string Stringanizer::getFragString(const std::string& Killer, const std::string& victim) const {
    std::string out;
    getFragString(out, Killer, victim);
    return out;
}

std::string Stringanizer::getSuicideString(const std::string& victim) const {
    std::string out;
    getSuicideString(out, victim);
    return out;
}

std::string Stringanizer::getCaptureString(const std::string& capturer) const {
    std::string out;
    getCaptureString(out, capturer);
    return out;
}

std::string Stringanizer::getPassString(const std::string& oldFlagCarrier, const std::string& newFlagCarrier) const {
    std::string out;
    getPassString(out, oldFlagCarrier, newFlagCarrier);
    return out;
}

std::string Stringanizer::getExchangeString(const std::string& oldFlagCarrier,
                                            const std::string& newFlagCarrier) const {
    std::string out;
    getExchangeString(out, oldFlagCarrier, newFlagCarrier);
    return out;
}

}  // namespace kelvo::match
