/*
 * Tests the token helpers: splitting a text at a delimiter, taking one token off the front,
 * cleaning bytes, and reading text lines with any line ending. Each call fully replaces its output
 * vector, which is why the inputs start with stale content.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "records/Tokens.h"

using namespace kelvo::records;
namespace fs = std::filesystem;

// Tokens are trimmed, a single trailing empty token is dropped, and a text that is empty or all
// whitespace gives no tokens. Inner tabs become spaces, and a non-ASCII character becomes a space
// that trimming then removes, as with "café".
TEST(Tokens, TokenizeTable) {
    struct Case {
        std::string text;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"a;b", {"a", "b"}},
        {";one;;two;", {"", "one", "", "two"}},
        {"  a  ;  b  ", {"a", "b"}},
        {"a;b;", {"a", "b"}},
        {"a;;", {"a", ""}},
        {";", {""}},
        {"", {}},
        {"   \t\r\n ", {}},
        {"x\ty;z", {"x y", "z"}},
        {"colors;QBCOLOR;9;", {"colors", "QBCOLOR", "9"}},
        {"caf\xC3\xA9;", {"caf"}},
    };
    std::vector<std::string> tokens{"stale"};
    for (const auto& c : cases) {
        Tokens::tokenizeString(c.text, ";", tokens);
        EXPECT_EQ(tokens, c.tokens) << c.text;
    }
    // A delimiter may be longer than one character.
    Tokens::tokenizeString("a<>b<> c", "<>", tokens);
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c"}));
    // An empty delimiter cannot split: the whole text is one token.
    Tokens::tokenizeString(" a;b ", "", tokens);
    EXPECT_EQ(tokens, (std::vector<std::string>{"a;b"}));
}

TEST(Tokens, GetNextTokenAndSanitize) {
    // The first token is returned trimmed, and the text keeps only the trimmed rest after that
    // delimiter. Without a delimiter, the whole trimmed text is returned and the input is left
    // empty.
    std::string text = " a ; b ; c ";
    EXPECT_EQ(Tokens::getNextToken(text, ";"), "a");
    EXPECT_EQ(text, "b ; c");
    text = "  last  ";
    EXPECT_EQ(Tokens::getNextToken(text, ";"), "last");
    EXPECT_EQ(text, "");
    // NUL and DEL each become a space, and the two-byte é becomes one space; printable ASCII is
    // kept. Eight bytes in give seven characters out.
    EXPECT_EQ(Tokens::sanitizeString(std::string("a\0b\x7F~ \xC3\xA9", 8)), "a b ~  ");
}

TEST(Tokens, TokenizingAHugeTextIsLinear) {
    std::string text;
    // 600,000 characters making 200,000 tokens; the final ";" adds no empty token.
    for (int i = 0; i < 200000; ++i) text += "ab;";
    std::vector<std::string> tokens;
    Tokens::tokenizeString(text, ";", tokens);
    ASSERT_EQ(tokens.size(), 200000u);
    EXPECT_EQ(tokens.back(), "ab");
}

TEST(TextLines, ReadsEveryLineAndStartsWithOneEmptyLine) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // CRLF, a lone CR and a lone LF each end a line, and a last line with no ending is still read.
    std::ofstream(root / "a.txt", std::ios::binary) << "one\r\ntwo\rthree\nfour";
    std::ofstream(root / "empty.txt", std::ios::binary);
    std::vector<std::string> lines{"old"};
    EXPECT_TRUE(readTextLines((root / "a.txt").string(), lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_TRUE(readTextLines((root / "empty.txt").string(), lines));
    // An empty file gives one empty line, not an empty vector.
    EXPECT_EQ(lines, std::vector<std::string>{""});
    lines = {"old"};
    // A missing file returns false, still leaves the single empty line and is not created. An
    // empty path also fails.
    EXPECT_FALSE(readTextLines((root / "missing.txt").string(), lines));
    EXPECT_EQ(lines, std::vector<std::string>{""});
    EXPECT_FALSE(fs::exists(root / "missing.txt"));
    EXPECT_FALSE(readTextLines("", lines));
}
