/*
 * Checks the Tokens string helpers: getNextToken cuts a leading token and its delimiter off the
 * string it is given, removeString drops a pattern, tokenizeString splits into a caller's vector,
 * and sanitizeString blanks unprintable bytes.
 */
#include <gtest/gtest.h>

#include "modeler/core/Tokens.h"

using namespace kelvo::modeler;

TEST(Tokens, ReadsATransformationEntry) {
    std::string entry = "Translate(1,2,3)";
    ASSERT_EQ(entry.size(), 16u);
    EXPECT_EQ(Tokens::getNextToken(entry, "("), "Translate");
    // getNextToken consumes its input: entry loses "Translate(" so the next call starts at the
    // values.
    EXPECT_EQ(entry, "1,2,3)");
    const std::string values = Tokens::removeString(entry, ")");
    EXPECT_EQ(values, "1,2,3");
    std::vector<std::string> tokens;
    Tokens::tokenizeString(values, ",", tokens);
    EXPECT_EQ(tokens, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(Tokens, GetNextTokenWithoutDelimiterTakesEverything) {
    std::string s = "  Rotate 1  ";
    // With the delimiter absent, the whole string, trimmed of its outer spaces, is the token and s
    // is emptied.
    EXPECT_EQ(Tokens::getNextToken(s, "("), "Rotate 1");
    EXPECT_EQ(s, "");
}

TEST(Tokens, TokenizeCases) {
    struct Case { std::string text; std::vector<std::string> tokens; };
    const Case cases[] = {
        {" 1 , 2 ,3", {"1", "2", "3"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},
        {",a", {"", "a"}},
        {"", {}},
        {"   ", {}},
        {"1\t,2", {"1", "2"}},     // a tab is cleaned to a space, then trimmed
        {"1,5,2,3", {"1", "5", "2", "3"}},  // a decimal comma splits a value
    };
    for (const Case& c : cases) {
        // Pre-filled, so each case also shows that tokenizeString clears the vector before filling
        // it.
        std::vector<std::string> tokens{"stale"};
        Tokens::tokenizeString(c.text, ",", tokens);
        EXPECT_EQ(tokens, c.tokens) << '"' << c.text << '"';
    }
}

TEST(Tokens, SanitizeAndRemove) {
    // Each of the three bytes outside printable ASCII becomes one space, so the length stays five.
    EXPECT_EQ(Tokens::sanitizeString(std::string("a\x01\x7f\xe9z", 5)), "a   z");
    EXPECT_EQ(Tokens::removeString("aaa", "aa"), "a");
    EXPECT_EQ(Tokens::removeString("abc", ""), "abc");
    std::string s = "abc";
    EXPECT_EQ(Tokens::getNextToken(s, ""), "abc");  // an empty delimiter ends instead of looping
}
