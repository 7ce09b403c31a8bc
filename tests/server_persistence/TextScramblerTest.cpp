/*
 * Checks the text scrambler from three sides: round trips through EncryptString and DecryptString,
 * the exact layout of the result, and the search that finds the marker inside a text. A scrambled
 * text is base64 of the plain bytes XORed with a 16-character key, with an 8-character marker and
 * that key inserted somewhere in it. Marker and key follow from a seed, so tests fix the seed to
 * get repeatable output and take real markers from scrambled samples. Decoding starts from
 * FindMarkerIndex, so a marker overlooked or found in the wrong place means the wrong text, and
 * much of the code is about that search.
 */
#include "server/TextScrambler.h"
#include "PersistenceSupport.h"
#include "support/LogCapture.h"
#include "system/Base64.h"
#include "system/core/Random.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ctime>
#include <set>
#include <string>

using namespace persistence_test;

namespace
{
// The 255 byte values from 1 to 255; zero is left out.
std::string AllBytes()
{
    std::string bytes;
    for (int i = 1; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

// A text and the seed it is scrambled with; the seeds reach up to the largest 32-bit value.
struct RoundTripCase
{
    const char* name;
    std::string plain;
    uint32_t seed;
};

class ScramblerRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(ScramblerRoundTrip, GivesBackTheTextAtTheStatedLength)
{
    const RoundTripCase& c = GetParam();
    std::string scrambled;
    EncryptString(c.plain, scrambled, c.seed);
    // For example, one byte gives 24 + 4 = 28 characters and 5001 bytes give 24 + 4 * 1667 = 6692.
    // The empty text gives 24, marker and key alone, which is why even that case differs from its
    // plain text.
    EXPECT_EQ(scrambled.size(), 24 + 4 * ((c.plain.size() + 2) / 3));
    EXPECT_EQ(scrambled.find('\n'), std::string::npos);
    EXPECT_NE(scrambled, c.plain);
    std::string back;
    DecryptString(scrambled, back);
    EXPECT_EQ(back, c.plain);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScramblerRoundTrip,
    ::testing::Values(RoundTripCase{"OneByte", "{", 1}, RoundTripCase{"TwoBytes", "{}", 2},
                      RoundTripCase{"ThreeBytes", "[1]", 3},
                      RoundTripCase{"Store", "{\"lastUserID\":\"u-2002\",\"sessionToken\":\"r:9f\"}",
                                    1766800000u},
                      RoundTripCase{"Utf8", "{\"nick\":\"Capit\xC3\xA1n \xE2\x82\xAC\xF0\x9F\x98\x80\"}", 77},
                      RoundTripCase{"EveryByte", AllBytes(), 0xFFFFFFFFu},
                      RoundTripCase{"Long", std::string(5000, 'a') + "z", 123456},
                      RoundTripCase{"Empty", "", 5}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

// Takes a scrambled text apart by hand, without DecryptString, so that an error made the same way
// in both directions cannot hide.
TEST(Scrambler, LayoutIsHeadMarkerKeyTail)
{
    const std::string plain = "{\"inbox\":\"[]\",\"readEmails\":\"3\"}";
    std::string scrambled;
    EncryptString(plain, scrambled, 424242);
    const int marker = FindMarkerIndex(scrambled);
    ASSERT_GE(marker, 0);
    const std::size_t bodyLength = 4 * ((plain.size() + 2) / 3);
    // The text is 31 bytes, so the body has 44 characters and the marker may stand at 41 at the
    // latest, leaving 3 after it.
    EXPECT_LT(static_cast<std::size_t>(marker), bodyLength - 2); // the tail keeps at least 3 characters
    const std::string key = scrambled.substr(marker + 8, 16);
    // Head and tail only form valid base64 once the 24 inserted characters are cut out, because
    // the insertion can fall inside a group of four.
    const std::string body = scrambled.substr(0, marker) + scrambled.substr(marker + 24);
    std::string decoded = base64_decode(body);
    ASSERT_EQ(decoded.size(), plain.size());
    // The key repeats every 16 bytes, so byte 16 is XORed with key[0] again.
    for (std::size_t i = 0; i < decoded.size(); ++i)
        EXPECT_EQ(static_cast<char>(decoded[i] ^ key[i % 16]), plain[i]) << i;
    for (char c : scrambled.substr(marker, 24))
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
}

TEST(Scrambler, SameSecondGivesSameMarkerAndKey)
{
    std::string a, b, c;
    EncryptString("{\"a\":\"1\"}", a, 1000);
    EncryptString("{\"b\":\"2\",\"c\":\"3\"}", b, 1000);
    EncryptString("{\"a\":\"1\"}", c, 1001);
    // The marker is searched for in each text because its position may differ between texts of
    // different length, even when the seed and the 24 characters are the same.
    const std::string headerA = a.substr(FindMarkerIndex(a), 24);
    EXPECT_EQ(headerA, b.substr(FindMarkerIndex(b), 24));
    EXPECT_NE(headerA, c.substr(FindMarkerIndex(c), 24));
}

// The clock may move to the next second between the calls, so the result is compared with the
// seeds taken before and after it.
TEST(Scrambler, UnseededFormSeedsWithTheCurrentSecond)
{
    const std::string plain = "{\"lastUserID\":\"u-7\"}";
    const auto before = static_cast<uint32_t>(std::time(nullptr));
    std::string scrambled;
    EncryptString(plain, scrambled);
    const auto after = static_cast<uint32_t>(std::time(nullptr));
    std::string atBefore, atAfter;
    EncryptString(plain, atBefore, before);
    EncryptString(plain, atAfter, after);
    EXPECT_TRUE(scrambled == atBefore || scrambled == atAfter);
    std::string back;
    DecryptString(scrambled, back);
    EXPECT_EQ(back, plain);
}

TEST(Scrambler, TextWithoutMarkerPassesThrough)
{
    const std::string table = ReadFixture("design_table_plain.json");
    ASSERT_FALSE(table.empty());
    struct
    {
        const char* name;
        std::string text;
    } cases[] = {{"DesignTable", table}, {"Short", "abc"}, {"Empty", ""}, {"Binary", AllBytes()}};
    for (const auto& c : cases)
    {
        // Starting with other content shows that the output is replaced, even when the input is
        // empty.
        std::string out = "junk";
        DecryptString(c.text, out);
        EXPECT_EQ(out, c.text) << c.name;
    }
}

TEST(Scrambler, MarkerWithoutRoomForKeyPassesThrough)
{
    std::string scrambled;
    EncryptString("{\"k\":\"v\"}", scrambled, 99);
    const int marker = FindMarkerIndex(scrambled);
    // Keeps the marker but just 15 of the 16 key characters. One character short is enough for the
    // text to count as unscrambled and be returned unchanged.
    const std::string cut = scrambled.substr(0, marker + 8 + 15);
    std::string out;
    DecryptString(cut, out);
    EXPECT_EQ(out, cut);
}

// A plain text that already holds a marker is returned unscrambled, with one logged line. The
// marker comes from seed 7 while the text is scrambled with seed 8, so a marker from any seed
// counts, not just the one about to be used.
TEST(Scrambler, PlainTextHoldingAMarkerIsKeptAsItIs)
{
    std::string scrambled;
    EncryptString("{\"k\":\"v\"}", scrambled, 7);
    const std::string marker = scrambled.substr(FindMarkerIndex(scrambled), 8);
    const std::string plain = "{\"note\":\"" + marker + "\"}";

    testsupport::LogCapture log;
    std::string out;
    EncryptString(plain, out, 8);
    EXPECT_EQ(out, plain);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].priority, 7);
    EXPECT_EQ(log.Lines()[0].text,
              "Coincidencia de marcadores al encriptar. ERROR ALTAMENTE IMPROBABLE, PERO QUE HA SUCEDIDO.");
    // The nine characters {"note":" come before the marker.
    EXPECT_EQ(FindMarkerIndex(plain), 9);
}

TEST(Scrambler, AlphabetIsSixtyTwoDistinctSymbolsBothWays)
{
    std::set<char> seen;
    for (int i = 0; i < 62; ++i)
    {
        char c = GetCharFromIndex(i);
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
        EXPECT_EQ(GetIndexFromChar(static_cast<unsigned char>(c)), i);
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 62u);
    // Indexes wrap round in both directions: 62 gives the first symbol and -1 the last.
    EXPECT_EQ(GetCharFromIndex(62), GetCharFromIndex(0));
    EXPECT_EQ(GetCharFromIndex(-1), GetCharFromIndex(61));
    // Bytes outside the alphabet map to 0, the same index as the first symbol, so an index of 0
    // does not prove that a byte belongs to the alphabet.
    for (unsigned char c : std::string("{\" +/=\xC3"))
        EXPECT_EQ(GetIndexFromChar(c), 0) << int(c);
}

TEST(Scrambler, RandomDigitFollowsTheGenerator)
{
    // Two generators with the same seed run in step, so b predicts what GetRandomDigit draws from
    // a. The second draw is 7719, and 7719 % 62 = 31.
    CRandom a(0);
    CRandom b(0);
    EXPECT_EQ(GetRandomDigit(&a), GetCharFromIndex(b.getRand() % 62)); // first draw from 0 is 38
    EXPECT_EQ(GetRandomDigit(&a), GetCharFromIndex(7719 % 62));
}
} // namespace

namespace
{
// The marker of a text scrambled with this seed (an empty text scrambles to marker and key).
std::string MarkerOfSeed(uint32_t seed)
{
    std::string scrambled;
    EncryptString("", scrambled, seed);
    return scrambled.substr(0, 8);
}

// The text on either side of a marker. Both parts must be free of markers themselves, or the
// expected position would be wrong.
struct MarkerPlaceCase
{
    const char* name;
    std::string before;
    std::string after;
};

class MarkerSearch : public ::testing::TestWithParam<MarkerPlaceCase>
{
};
} // namespace

// The search skips ahead on bytes outside the alphabet: a marker must be found wherever it
// stands, after any text, for every symbol it can start with.
TEST_P(MarkerSearch, FindsEveryMarkerWhereverItStands)
{
    const MarkerPlaceCase& c = GetParam();
    std::set<char> starts;
    // Tries seeds until each of the 62 symbols has begun a marker once. The upper limit stops the
    // loop if some symbol never turns up, and the count at the end then fails.
    for (uint32_t seed = 1; seed < 4000 && starts.size() < 62; ++seed)
    {
        const std::string marker = MarkerOfSeed(seed);
        if (!starts.insert(marker[0]).second)
            continue;
        const std::string text = c.before + marker + c.after;
        EXPECT_EQ(FindMarkerIndex(text), static_cast<int>(c.before.size())) << marker;
        // One symbol wrong anywhere after the first is no marker.
        for (std::size_t k = 1; k < marker.size(); ++k)
        {
            std::string broken = marker;
            // Puts in 'V', or 'r' where 'V' already stands, so the symbol really changes.
            // Positions 1 to 7 are each broken in turn, which gives 62 * 7 = 434 near misses for
            // each place.
            broken[k] = broken[k] == 'V' ? 'r' : 'V';
            EXPECT_EQ(FindMarkerIndex(c.before + broken + c.after), -1) << broken;
        }
    }
    EXPECT_EQ(starts.size(), 62u);
}

const MarkerPlaceCase kMarkerPlaces[] = {
    {"AtTheStart", "", "{\"a\":1}"},
    {"AtTheEnd", "{\"key\": [1, 2, 3]} ", ""},
    {"AloneInTheText", "", ""},
    {"AfterALongWord", "abcdefghijklmnopqrstuvwxyz0123456789", " tail"},
    {"AfterPunctuation", "{\"x\":\"-\",,,,,,,,,,,,,", "\"}"},
    {"BetweenShortWords", "ab cd ef gh ij kl mn op", "qr st"},
};

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Places, MarkerSearch, ::testing::ValuesIn(kMarkerPlaces),
                         [](const ::testing::TestParamInfo<MarkerPlaceCase>& info)
                         { return std::string(info.param.name); });

// The search skips seven bytes at a time over pairs no marker holds: a marker after a text of
// symbols of any length is found, and the first of two markers wins.
TEST(Scrambler, FindsAMarkerAfterSymbolsOfAnyLength)
{
    const std::string symbols = "Qm7pL2zXk9aV0rWcTq5bN1yHuE8sGdJfOi3oP6lC4nZwBtRxYeKgAvDhMjSU";
    const std::string marker = MarkerOfSeed(7u);
    const std::string other = MarkerOfSeed(11u);
    // The 61 lengths from 0 to 60 cover each remainder of 7 several times, so the marker is met at
    // each possible offset of the seven-byte steps.
    for (std::size_t length = 0; length <= symbols.size(); ++length)
    {
        const std::string before = symbols.substr(0, length);
        EXPECT_EQ(FindMarkerIndex(before + marker + "x"), static_cast<int>(length)) << length;
        EXPECT_EQ(FindMarkerIndex(before + marker + symbols + other), static_cast<int>(length)) << length;
    }
}

TEST(Scrambler, AByteOutsideTheAlphabetStartsTheChainAtTheFirstSymbol)
{
    // Outside the alphabet a byte reads as index 0, the symbol 'V': so does the first byte of
    // a marker, and files scrambled by older builds rely on the same search.
    for (uint32_t seed = 1; seed < 20000; ++seed)
    {
        const std::string marker = MarkerOfSeed(seed);
        if (marker[0] != 'V')
            continue;
        // The '{' takes the place of the marker's first 'V' and reads as the same index, so the
        // search reports position 6, that of the brace. A search that skipped every byte outside
        // the alphabet would miss it.
        const std::string text = "plain {" + marker.substr(1) + "} text";
        EXPECT_EQ(FindMarkerIndex(text), 6);
        return;
    }
    FAIL() << "no seed gave a marker starting with 'V'";
}

// Here input and output are the same string, so the text must not be damaged when there is nothing
// to unscramble.
TEST(Scrambler, DecryptInPlaceLeavesAPlainTextAsItIsAndUnscramblesTheRest)
{
    std::string plain = "[{\"ID\":1,\"label\":\"Quenbrook\"}]";
    const std::string kept = plain;
    DecryptInPlace(plain);
    EXPECT_EQ(plain, kept);

    std::string scrambled;
    EncryptString(kept, scrambled, 77);
    ASSERT_NE(scrambled, kept);
    DecryptInPlace(scrambled);
    EXPECT_EQ(scrambled, kept);
}

// Saves written by earlier builds and by this one must stay one format: a seed gives, byte for
// byte, what the earlier scrambler wrote.
TEST(Scrambler, AFixedSeedScramblesAsEarlierBuildsDid)
{
    std::string scrambled;
    EncryptString("{\"mainData\":\"{\\\"coins\\\":1500}\",\"lastUserID\":\"u-2002\"}", scrambled, 20240611u);
    EXPECT_EQ(scrambled, "BOtDuCw5K2peeFVG9usGrxzRMBAdBAwoEiZNFFF9UAMmcChdGQsWGnR9CEBDdw9aVnAnUwMRMDUzNXAxUX1QDVdgewJCRxg=");
    std::string unmarked;
    EXPECT_TRUE(EncryptUnmarkedString("{\"mainData\":\"{\\\"coins\\\":1500}\",\"lastUserID\":\"u-2002\"}", unmarked,
                                      20240611u));
    EXPECT_EQ(unmarked, scrambled);
    // An empty text leaves marker and key alone, so this pins what the seed generates, apart from
    // the XOR and base64 steps.
    EncryptString("", scrambled, 7u);
    EXPECT_EQ(scrambled, "pUb4ChOMV3C0MaUTsFT7cUKr");
}

// Builds a text whose scrambled form carries a false marker at its head. EncryptUnmarkedString
// must report false for it, since reading such a result back gives another text.
TEST(Scrambler, AResultThatWouldNotReadBackIsRefused)
{
    // A body that holds a marker ahead of the real one would be read from the wrong place.
    std::string marker;
    EncryptString("", marker, 99u);
    marker.resize(8);
    for (uint32_t seed = 1; seed < 400; ++seed)
    {
        // The plain text is chosen so that its scrambled body begins with a marker: XOR with the
        // key is undone by choosing the text after the key is known.
        std::string probe;
        EncryptString(std::string(9, 'x'), probe, seed);
        const int at = FindMarkerIndex(probe);
        const std::string key = probe.substr(at + 8, 16);
        // Marker plus "AAAA" is 12 base64 characters, which decode to 9 bytes. The probe is also 9
        // bytes long, so key and insertion point learned from it should hold for the text built
        // here.
        const std::string wanted = base64_decode(marker + "AAAA");
        std::string plain(wanted.size(), '\0');
        // Scrambling XORs with the same key again, which turns these bytes back into the wanted
        // ones and so into a body beginning with the marker.
        for (std::size_t i = 0; i < wanted.size(); ++i)
            plain[i] = static_cast<char>(wanted[i] ^ key[i % 16]);
        plain += std::string(9 - plain.size(), 'x');
        std::string out;
        // A plain text with a marker of its own would be returned unscrambled, which is a
        // different case, so this seed is passed over.
        if (FindMarkerIndex(plain) != -1)
            continue;
        // Same seed, same key: the body now starts with the marker.
        std::string again;
        EncryptString(plain, again, seed);
        // If the real marker and key were inserted within the first 8 characters, they split the
        // false marker and it is not found. Such seeds do not show the case, nor do those where
        // the search still ends at the real marker.
        if (again.compare(0, 8, marker) != 0 || FindMarkerIndex(again) == at)
            continue;
        EXPECT_FALSE(EncryptUnmarkedString(plain, out, seed));
        std::string read;
        // The search stops at the false marker, so the 16 characters after it are taken as the key
        // and the result differs from the plain text.
        DecryptString(again, read);
        EXPECT_NE(read, plain) << "the earlier check refused it for the same reason";
        return;
    }
    GTEST_SKIP() << "no seed put a marker at the head of the body";
}
