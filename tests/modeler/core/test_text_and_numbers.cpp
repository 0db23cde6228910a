/*
 * Tests text helpers used to read entries such as Translate(1,2,3). Tokens splits, trims and
 * sanitises text; parseTypedNumber accepts one finite number with a period as the decimal point
 * and rejects anything else.
 */
#include <gtest/gtest.h>

#include "modeler/core/Tokens.h"
#include "modeler/core/TypedNumber.h"

using namespace kelvo::modeler;

TEST(Tokens, ReadsATransformationEntry) {
    std::string entry = "Translate(1,2,3)";
    ASSERT_EQ(entry.size(), 16u);
    // getNextToken returns the text before the delimiter and removes both from the string passed
    // in.
    EXPECT_EQ(Tokens::getNextToken(entry, "("), "Translate");
    EXPECT_EQ(entry, "1,2,3)");
    const std::string values = Tokens::removeString(entry, ")");
    EXPECT_EQ(values, "1,2,3");
    std::vector<std::string> tokens;
    Tokens::tokenizeString(values, ",", tokens);
    EXPECT_EQ(tokens, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(Tokens, GetNextTokenWithoutDelimiterTakesEverything) {
    std::string s = "  Rotate 1  ";
    // Without the delimiter, the whole trimmed text is returned and the input emptied.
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
        // Prior contents are cleared; empty leading and middle tokens are kept, but a trailing
        // empty one is dropped.
        std::vector<std::string> tokens{"stale"};
        Tokens::tokenizeString(c.text, ",", tokens);
        EXPECT_EQ(tokens, c.tokens) << '"' << c.text << '"';
    }
}

TEST(Tokens, SanitizeAndRemove) {
    // Control bytes, DEL and bytes above 127 each become a space.
    EXPECT_EQ(Tokens::sanitizeString(std::string("a\x01\x7f\xe9z", 5)), "a   z");
    // Removing "aa" from "aaa" leaves "a"; an empty pattern leaves the text as it is.
    EXPECT_EQ(Tokens::removeString("aaa", "aa"), "a");
    EXPECT_EQ(Tokens::removeString("abc", ""), "abc");
    std::string s = "abc";
    EXPECT_EQ(Tokens::getNextToken(s, ""), "abc");  // an empty delimiter ends instead of looping
}

TEST(TypedNumber, OneRuleWithAPeriod) {
    struct Case { const char* text; std::optional<double> value; };
    const Case cases[] = {
        {"1.5", 1.5}, {" 3 ", 3.0}, {"-2.25", -2.25}, {"+4", 4.0}, {"1e2", 100.0}, {".5", 0.5},
        {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt}, {"1,5", std::nullopt},
        {"1.5x", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e999", std::nullopt},
    };
    // The whole text must be one finite number apart from surrounding spaces; 1e999 overflows and
    // is refused like inf and nan.
    for (const Case& c : cases) EXPECT_EQ(parseTypedNumber(c.text), c.value) << '"' << c.text << '"';
}
