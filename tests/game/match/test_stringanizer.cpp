// Sentence files and the sentences made from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/match/Stringanizer.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "tests/support/Fakes.h"

namespace kelvo::match {
namespace {

namespace fs = std::filesystem;
using Phrases = std::vector<std::string>;

// Each test gets its own temporary folder, made in SetUp and removed in TearDown, plus fake
// services whose message box calls and scripted random draws the tests read and set.
class SentenceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test so that cases never share files, and anything
        // left from an earlier run is removed before the folder is made again.
        dir_ = fs::temp_directory_path() /
               ("kelvo_sentences_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // One test points the program folder at dir_, which is removed on the next line, so the
        // folder is reset here and later tests do not resolve names under a folder that is gone.
        platform::setProgramFolder({});
        fs::remove_all(dir_);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned; binary mode writes every CR and LF byte unchanged.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    platform::FakeServices services_;
    fs::path dir_;
};

// A CR, an LF or a CRLF each end a line, and a line end after the last line adds no phrase. An
// empty file still gives one empty phrase, blanks inside a line are kept, and the 1252 case
// expects the single byte to come out in its two-byte UTF-8 form.
TEST_F(SentenceFiles, EveryLineIsOnePhraseWhateverTheLineEnds) {
    struct Case {
        const char* what;
        std::string bytes;
        Phrases phrases;
    } cases[] = {
        {"CRLF", "fragged\r\nsliced\r\nwalled", {"fragged", "sliced", "walled"}},
        {"CRLF after the last line", "fragged\r\nsliced\r\nwalled\r\n", {"fragged", "sliced", "walled"}},
        {"CR", "fragged\rsliced\rwalled\r", {"fragged", "sliced", "walled"}},
        {"LF", "fragged\nsliced\nwalled\n", {"fragged", "sliced", "walled"}},
        {"mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"empty lines are empty phrases", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"one line end", "\r\n", {""}},
        {"no characters", "", {""}},
        {"blanks kept", "  cut down  \r\n", {"  cut down  "}},
        {"code page 1252", "\xE9" "clat\xE9 par\r\n", {"\xC3\xA9" "clat\xC3\xA9 par"}},
    };
    for (const Case& c : cases) {
        Stringanizer s;
        EXPECT_TRUE(s.setFragStrings(write("frgMsgs.txt", c.bytes))) << c.what;
        EXPECT_EQ(s.fragPhrases(), c.phrases) << c.what;
    }
    // None of these loads may show a box.
    EXPECT_TRUE(services_.messageBox->calls.empty());
}

// For each loader, a good file is loaded before the missing one, so the check below shows that a
// failed load drops the earlier phrases and does not keep them.
TEST_F(SentenceFiles, AMissingFileShowsItsBoxAndLeavesOneEmptyPhrase) {
    using Loader = bool (Stringanizer::*)(const std::string&);
    struct Case {
        Loader load;
        const char* operation;
        // Member pointers let one table drive all five loaders, each with its own phrase list.
        const Phrases& (Stringanizer::*list)() const;
    } cases[] = {
        {&Stringanizer::setFragStrings, "setFragStrings", &Stringanizer::fragPhrases},
        {&Stringanizer::setSuicideString, "setSuicideString", &Stringanizer::suicidePhrases},
        {&Stringanizer::setCaptureString, "setCaptureString", &Stringanizer::capturePhrases},
        {&Stringanizer::setPassStrings, "setPassStrings", &Stringanizer::passPhrases},
        {&Stringanizer::setExchangeStrings, "setExchangeStrings", &Stringanizer::exchangePhrases},
    };
    const std::string good = write("good.txt", "one\r\ntwo\r\n");
    const std::string missing = (dir_ / "nothere.txt").string();
    for (const Case& c : cases) {
        Stringanizer s;
        ASSERT_TRUE((s.*c.load)(good));
        // Cleared so that only the box from the failing load is counted.
        services_.messageBox->calls.clear();
        EXPECT_FALSE((s.*c.load)(missing)) << c.operation;
        EXPECT_EQ((s.*c.list)(), Phrases{""}) << c.operation;  // the earlier list is gone too
        ASSERT_EQ(services_.messageBox->calls.size(), 1u) << c.operation;
        const auto& box = services_.messageBox->calls[0];
        EXPECT_EQ(box.text, "Unable to open " + missing + " for " + c.operation + " in Stringanizer");
        EXPECT_EQ(box.title, "Error in Stringanizer");
        // Only the bits under the mask 0x70 are compared, so the style's other bits are free.
        EXPECT_EQ(box.style & 0x70, platform::vbCritical);
    }
    Stringanizer s;
    // An empty name, and then a folder, fail in the same way as a missing file does.
    EXPECT_FALSE(s.setCaptureString(""));
    EXPECT_FALSE(s.setPassStrings(dir_.string()));  // a folder is no file
    EXPECT_EQ(services_.messageBox->calls.back().text, "Unable to open " + dir_.string() + " for setPassStrings in Stringanizer");
}

// The file on disk is in upper case, but it is asked for with a backslash and in other letters. It
// still loads once the program folder is dir_.
TEST_F(SentenceFiles, TheGamesBackslashNamesResolveUnderTheProgramFolder) {
    write("SUIMSGS.TXT", "fell off\r\n");
    platform::setProgramFolder(dir_);
    Stringanizer s;
    EXPECT_TRUE(s.setSuicideString(dir_.string() + "\\suiMsgs.txt"));
    EXPECT_EQ(s.getSuicideString("Ada"), "Ada fell off");
}

TEST_F(SentenceFiles, AFileThatCannotBeReadRaises) {
    // One byte over 16 MiB. Reading this file raises Error 75 instead of returning false.
    const std::string huge = write("huge.txt", std::string(16 * 1024 * 1024 + 1, 'x'));
    Stringanizer s;
    try {
        s.setFragStrings(huge);
        // Reached only when the load returned without throwing.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 75);
    }
}

// A two-name sentence is first name, blank, phrase, blank, second name, and a one-name sentence
// has no second blank. Blanks inside a phrase are kept, as the exchange sentence shows.
TEST_F(SentenceFiles, SentencesPutTheNamesAroundThePhrase) {
    Stringanizer s;
    // Unloaded lists hold one empty phrase: the names keep their blanks.
    EXPECT_EQ(s.getFragString("Ada", "Bo"), "Ada  Bo");
    EXPECT_EQ(s.getSuicideString("Bo"), "Bo ");
    s.setFragStrings(write("f.txt", "derezzed"));
    s.setSuicideString(write("s.txt", "hit the wall"));
    s.setCaptureString(write("c.txt", "took the flag!"));
    s.setPassStrings(write("p.txt", "passed the flag to"));
    s.setExchangeStrings(write("e.txt", " lost  it to "));
    EXPECT_EQ(s.getFragString("Ada", "Bo"), "Ada derezzed Bo");
    EXPECT_EQ(s.getSuicideString("Bo"), "Bo hit the wall");
    EXPECT_EQ(s.getCaptureString("Cy"), "Cy took the flag!");
    EXPECT_EQ(s.getPassString("Cy", "Di"), "Cy passed the flag to Di");
    EXPECT_EQ(s.getExchangeString("Cy", "Ed"), "Cy  lost  it to  Ed");
}

// Each sentence takes the next scripted value, and its phrase number is value × count + 1 with the
// fraction dropped. For three phrases, 0.0 gives 1, 0.34 gives 2.02 and so 2, 0.99 gives 3.97 and
// so 3. The one-phrase pass list still uses up 0.5, so 0.66 and 0.7 go to the next frag sentences:
// 2.98 gives 2 and 3.1 gives 3.
TEST_F(SentenceFiles, EachSentenceDrawsOnePhraseFromTheSharedRandomSource) {
    Stringanizer s;
    s.setFragStrings(write("f.txt", "one\r\ntwo\r\nthree\r\n"));
    s.setPassStrings(write("p.txt", "alone\r\n"));
    services_.random->script = {0.0f, 0.34f, 0.99f, 0.5f, 0.66f, 0.7f};
    EXPECT_EQ(s.getFragString("A", "B"), "A one B");
    EXPECT_EQ(s.getFragString("A", "B"), "A two B");
    EXPECT_EQ(s.getFragString("A", "B"), "A three B");
    EXPECT_EQ(s.getPassString("A", "B"), "A alone B");  // a draw is made even with one phrase
    EXPECT_EQ(s.getFragString("A", "B"), "A two B");    // 0.66 * 3 + 1 = 2.98
    EXPECT_EQ(s.getFragString("A", "B"), "A three B");
}

}  // namespace
}  // namespace kelvo::match
