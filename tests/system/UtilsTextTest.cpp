/*
 * Checks the string helpers of Utils: splitting, joining, replacing, trimming, case, character
 * decoding and validation of account fields. The main theme is the difference between bytes and
 * characters, so many rows use accents, symbols or broken UTF-8. Larger tables run as
 * parameterised suites and shorter ones as loops that print the failing input. Where a helper also
 * logs, a LogCapture is opened before the call, since the log lines are part of the result
 * checked.
 */
#include "support/LogCapture.h"
#include "system/Utils.h"

#include <gtest/gtest.h>
#include <utf8.h>

#include <string>
#include <vector>

namespace
{
using Chunks = std::vector<std::string>;

std::string Name(const char* name)
{
    return name;
}

struct SplitCase
{
    const char* name;
    std::string separator;
    std::string text;
    // Number of chunks added by this call. It is 0 when the text has no separator, and then the
    // text is not returned as a chunk either, so a caller has to handle that case itself.
    int count;
    Chunks chunks;
};

class UtilsStrSplit : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(UtilsStrSplit, AppendsNonEmptyChunks)
{
    const SplitCase& c = GetParam();
    // The existing element shows that the helper appends to the list rather than clearing it, and
    // that the returned count leaves out what was there before.
    Chunks out{"kept"};
    EXPECT_EQ(Utils::StrSplit(c.separator, c.text, out), c.count);
    Chunks expected{"kept"};
    expected.insert(expected.end(), c.chunks.begin(), c.chunks.end());
    EXPECT_EQ(out, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UtilsStrSplit,
    ::testing::Values(SplitCase{"TwoChunks", ",", "a,b", 2, {"a", "b"}},
                      SplitCase{"NoSeparator", ",", "abc", 0, {}},
                      SplitCase{"LeadingSeparatorOnly", ",", ",abc", 0, {}},
                      SplitCase{"EmptyChunksDropped", "-", "1-2--3-", 3, {"1", "2", "3"}},
                      SplitCase{"MultiByteSeparator", "::", "x::y::z", 3, {"x", "y", "z"}},
                      SplitCase{"EmptyText", ",", "", 0, {}},
                      SplitCase{"EmptySeparatorSplitsNothing", "", "abc", 0, {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return Name(info.param.name); });

struct TokenCase
{
    const char* name;
    std::vector<std::string> tokens;
    std::string text;
    // Counts chunks and tokens together, but is 0 when no token was found, although the whole text
    // is still added as one chunk. The count can therefore differ from the size of the list.
    int count;
    Chunks chunks;
};

class UtilsStrSplitWithTokens : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(UtilsStrSplitWithTokens, KeepsTokensAsChunks)
{
    const TokenCase& c = GetParam();
    Chunks out;
    EXPECT_EQ(Utils::StrSplitWithTokens(c.tokens, c.text, out), c.count);
    EXPECT_EQ(out, c.chunks);
}

// The match nearest the start wins, whatever the list order: in xaby the a at index 1 comes before
// the b at index 2. List order decides only ties, so with ab listed before a, abc gives ab and c.
// An empty token would match everywhere without moving forward, hence it is ignored. Matching is
// by byte, so a lone high byte works as a token.
INSTANTIATE_TEST_SUITE_P(
    Cases, UtilsStrSplitWithTokens,
    ::testing::Values(TokenCase{"Words", {" ", "!"}, "hola amigo!", 4, {"hola", " ", "amigo", "!"}},
                      TokenCase{"RestAfterLastToken", {" "}, "a b", 3, {"a", " ", "b"}},
                      TokenCase{"AdjacentTokens", {" ", "!"}, "! x", 3, {"!", " ", "x"}},
                      TokenCase{"EarliestWins", {"b", "a"}, "xaby", 4, {"x", "a", "b", "y"}},
                      TokenCase{"FirstListedWinsOnTie", {"ab", "a"}, "abc", 2, {"ab", "c"}},
                      TokenCase{"NoTokenGivesWholeText", {","}, "plain", 0, {"plain"}},
                      TokenCase{"EmptyTextGivesEmptyChunk", {","}, "", 0, {""}},
                      TokenCase{"EmptyTokenIgnored", {"", "-"}, "a-b", 3, {"a", "-", "b"}},
                      TokenCase{"HighByteToken", {"\xA1", "?"}, "\xA1Hola?", 3, {"\xA1", "Hola", "?"}}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return Name(info.param.name); });

// Only an empty piece at the very end is dropped, much as a std::getline loop would do: a single
// comma gives one empty chunk. Unlike StrSplit, a text without the separator comes back whole.
TEST(Utils, SplitStringKeepsInnerEmptyChunks)
{
    struct
    {
        const char* text;
        Chunks chunks;
    } cases[] = {
        {"a,,b,", {"a", "", "b"}}, {"", {}},    {",a", {"", "a"}},
        {"abc", {"abc"}},          {",", {""}}, {"a,b", {"a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::SplitString(c.text, ','), c.chunks) << '"' << c.text << '"';
}

TEST(Utils, JoinStrings)
{
    EXPECT_EQ(Utils::JoinStrings({}, ','), "");
    EXPECT_EQ(Utils::JoinStrings({"a"}, ','), "a");
    EXPECT_EQ(Utils::JoinStrings({"a", "", "b"}, ';'), "a;;b");
    // Joining undoes splitting as long as the text doesn't end in the separator; a,b, would come
    // back as a,b because the last empty chunk is dropped.
    EXPECT_EQ(Utils::JoinStrings(Utils::SplitString("x,,y", ','), ','), "x,,y");
}

// The search must go on after the inserted text. With a replaced by aa, starting again from the
// same place would never end.
TEST(Utils, ReplaceSubstring)
{
    struct
    {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"a.b.c", ".", ",", "a,b,c"},
        {"aaa", "a", "aa", "aaaaaa"}, // the replacement is never scanned again
        {"abab", "ab", "", ""},
        {"xyz", "q", "r", "xyz"},
        {"xyz", "", "r", "xyz"}, // an empty pattern replaces nothing
        {"%s1 and %s1", "%s1", "%s1%s1", "%s1%s1 and %s1%s1"},
    };
    for (const auto& c : cases)
    {
        std::string text = c.text;
        Utils::ReplaceSubstring(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.from;
    }
}

struct TrimCase
{
    const char* name;
    std::string text;
    // Limit in characters, with the three dots included: 8 leaves room for five characters of the
    // text. Below three the dots are still written whole, so the result can be longer than the
    // limit.
    unsigned maxLength;
    std::string expected;
};

class UtilsTrimText : public ::testing::TestWithParam<TrimCase>
{
};

TEST_P(UtilsTrimText, CountsAndCutsWholeCharacters)
{
    const TrimCase& c = GetParam();
    const std::string trimmed = Utils::TrimText(c.text, c.maxLength);
    EXPECT_EQ(trimmed, c.expected);
    EXPECT_TRUE(utf8::is_valid(trimmed.begin(), trimmed.end())) << "a cut never leaves broken UTF-8";
}

// In the last row the invalid byte becomes U+FFFD, the bytes EF BF BD, and counts as one
// character: with a limit of 6 it is kept after a and b. That literal is split after \xFF because
// a hex escape would otherwise take in the following letters c, d, e and f.
INSTANTIATE_TEST_SUITE_P(
    Cases, UtilsTrimText,
    ::testing::Values(TrimCase{"AsciiCut", "0123456789", 8, "01234..."},
                      TrimCase{"FitsExactly", "0123456789", 10, "0123456789"},
                      TrimCase{"EllipsisAloneAtThree", "0123456789", 3, "..."},
                      TrimCase{"EllipsisAloneBelowThree", "0123456789", 1, "..."},
                      TrimCase{"Empty", "", 0, ""},
                      // Eight characters in sixteen bytes fit a limit of eight.
                      TrimCase{"AccentsCountOnce", "áéíóúñüç", 8, "áéíóúñüç"},
                      TrimCase{"CutBetweenAccents", "Peñaroja Ílvez", 8, "Peñar..."},
                      TrimCase{"CutBetweenIdeographs", "星河球队之友", 5, "星河..."},
                      TrimCase{"EmojiKeptWhole", "😀😁😂😃😄😅", 5, "😀😁..."},
                      TrimCase{"BrokenByteIsMendedNotCarried", "ab\xFF" "cdefgh", 6, "ab\xEF\xBF\xBD..."}),
    [](const ::testing::TestParamInfo<TrimCase>& info) { return std::string(info.param.name); });

struct CompactCase
{
    const char* name;
    std::string text;
    unsigned maxChars;
    std::string expected;
    // Expected number of log lines, one for each character walked rather than for each byte: a
    // four-byte emoji adds a single line. Text short enough to be returned untouched logs none.
    int loggedBytes;
};

class UtilsCompactString : public ::testing::TestWithParam<CompactCase>
{
};

TEST_P(UtilsCompactString, CountsMultiByteCharactersAsOne)
{
    const CompactCase& c = GetParam();
    testsupport::LogCapture log;
    EXPECT_EQ(Utils::CompactString(c.text, c.maxChars), c.expected);
    EXPECT_EQ(log.Count("char ["), c.loggedBytes);
}

// Unlike TrimText, the cut adds no dots. In the truncated row the lead byte F0 announces three
// more bytes but only one follows, so the step has to stop at the end of the text instead of
// running past it. The literals are split so that letters such as b are not read as part of the
// hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, UtilsCompactString,
    ::testing::Values(CompactCase{"ShortTextUntouched", "abc", 3, "abc", 0},
                      CompactCase{"AsciiCut", "abcdef", 4, "abcd", 4},
                      CompactCase{"TwoByteCountsOne",
                                  "a\xC3\xA9"
                                  "bcd",
                                  3,
                                  "a\xC3\xA9"
                                  "b",
                                  3},
                      CompactCase{"ThreeByteCountsOne",
                                  "\xE2\x82\xAC"
                                  "xyz",
                                  2,
                                  "\xE2\x82\xAC"
                                  "x",
                                  2},
                      CompactCase{"FourByteCountsOne",
                                  "\xF0\x9F\x98\x80"
                                  "ab",
                                  1, "\xF0\x9F\x98\x80", 1},
                      // A character cut by the end of the text stops the walk at the end.
                      CompactCase{"TruncatedCharacterAtEnd", "abcd\xF0\x9F", 5, "abcd\xF0\x9F", 5},
                      CompactCase{"TruncatedThreeByteAtEnd", "ab\xE2", 2, "ab", 2},
                      CompactCase{"ZeroChars", "abc", 0, "", 0}),
    [](const ::testing::TestParamInfo<CompactCase>& info) { return Name(info.param.name); });

TEST(Utils, CompactStringLogsBytesAsUnsigned)
{
    testsupport::LogCapture log;
    Utils::CompactString("\xC3\xA9xyz", 1);
    // An ASSERT, because the lines below index the first entry and would read out of range on an
    // empty log.
    ASSERT_EQ(log.Lines().size(), 1u);
    // 195 is 0xC3. Printed from a signed char it would appear as -61.
    EXPECT_EQ(log.Lines()[0].text, "char [0] = 195");
    EXPECT_EQ(log.Lines()[0].tag, "kengine");
}

// Only ASCII letters change. Treating the bytes of an accented letter one by one as letters could
// break the UTF-8 sequence, so é keeps its case while the x after it is converted.
TEST(Utils, CaseConversionIsByteWise)
{
    EXPECT_EQ(Utils::ToUpper("Hola Mundo 9!"), "HOLA MUNDO 9!");
    EXPECT_EQ(Utils::ToLower("Hola Mundo 9!"), "hola mundo 9!");
    // Bytes above 127 pass through unchanged in the C locale.
    EXPECT_EQ(Utils::ToUpper("\xC3\xA9x"), "\xC3\xA9X");
    EXPECT_EQ(Utils::ToLower("\xC3\x89X"), "\xC3\x89x");
}

TEST(Utils, GetUnicodeValue)
{
    EXPECT_EQ(Utils::GetUnicodeValue('A'), 65u);
    // As a signed char this byte is negative, and widening it directly would give 0xFFFFFFE9
    // instead of 0xE9.
    EXPECT_EQ(Utils::GetUnicodeValue('\xE9'), 0xE9u);
    EXPECT_EQ(Utils::GetUnicodeValue("A"), 65u);
    EXPECT_EQ(Utils::GetUnicodeValue("Abc"), 65u);
    // Two bytes are joined as 5 + 6 bits: C3 gives 3 and A9 gives 0x29, so 3 * 64 + 41 = 233,
    // which is 0xE9. Only the first character of a text is decoded, and an empty one gives 0.
    EXPECT_EQ(Utils::GetUnicodeValue("\xC3\xA9"), 0xE9u);  // é
    EXPECT_EQ(Utils::GetUnicodeValue("\xC3\xB1"), 0xF1u);  // ñ
    EXPECT_EQ(Utils::GetUnicodeValue("\xD0\x96"), 0x416u); // Ж
    EXPECT_EQ(Utils::GetUnicodeValue(""), 0u);
}

TEST(Utils, GetUTF8CharLength)
{
    struct
    {
        char lead;
        // Not the full length of the character: E2 starts three bytes and gives 2, F0 starts four
        // and gives 3. Plain ASCII and a stray continuation byte give 1, so adding one doesn't
        // yield the size in every case.
        int follow;
    } cases[] = {{'a', 1},    {'\xC3', 1}, {'\xDF', 1}, {'\xE2', 2},
                 {'\xEF', 2}, {'\xF0', 3}, {'\xF4', 3}, {'\x80', 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::GetUTF8CharLength(c.lead), c.follow) << int(static_cast<unsigned char>(c.lead));
}

TEST(Utils, StringToBool)
{
    EXPECT_TRUE(Utils::StringToBool("true"));
    EXPECT_TRUE(Utils::StringToBool("1"));
    // The match is exact and case-sensitive: another case, a trailing space or a repeated 1 all
    // count as false.
    for (const char* no : {"TRUE", "True", "yes", "0", "false", "", "11", "true "})
        EXPECT_FALSE(Utils::StringToBool(no)) << no;
    EXPECT_FALSE(Utils::StringToBool(nullptr));
}

struct FieldCase
{
    const char* text;
    bool password;
    bool login;
    bool email;
};

// A password needs at least seven characters, so 123456 fails and 1234567 passes. Login and email
// depend only on the @ sign: without it a text is a login, with it an email, which is why the two
// flags are opposite in each row. An empty text therefore passes as a login, and a lone @ passes
// as an email.
TEST(Utils, AccountFieldValidation)
{
    const FieldCase cases[] = {
        {"", false, true, false},       {"123456", false, true, false},
        {"1234567", true, true, false}, {"ana@mail.zz", true, false, true},
        {"@", false, false, true},      {"nick_sin_arroba", true, true, false},
        // Characters, not bytes: four accented letters are eight bytes and still too short.
        {"ñáéí", false, true, false},   {"ñáéíóúü", true, true, false},
    };
    for (const FieldCase& c : cases)
    {
        EXPECT_EQ(Utils::PasswordValid(c.text), c.password) << c.text;
        EXPECT_EQ(Utils::LoginValid(c.text), c.login) << c.text;
        EXPECT_EQ(Utils::EmailValid(c.text), c.email) << c.text;
    }
}
} // namespace
