/*
 * Exercises CLocalizationMgr: the choice of language and text file, lookup with placeholders, the
 * XML reader, the forbidden word filter and the shipped texts. The manager holds two tables, one
 * for the current language and an English one that LocalizeMetric reads. Lookup, XML and profanity
 * rules are mostly tested through static functions on tables built in the test, with no Init. The
 * device language code and the global configuration instance are static, so tests that change them
 * put them back. The shipped text tests load the real asset files and compare their ids with each
 * other, with the design tables and with the raw file text.
 */
#include "support/LogCapture.h"
#include "support/ScopedResourceRoot.h"
#include "system/GlobalConfig.h"
#include "system/LocalizationMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Language choice: the device setting wins; -1 falls back to the device's language.
struct LanguageCase
{
    const char* name;
    // A language number, or -1 to go by deviceCode.
    int setting;
    // Matters only when the setting is -1. Rows with a setting pass a different code to show that
    // it is ignored.
    const char* deviceCode;
    int language;
    // Not always the code of the text file: Chinese is "ch" for the server, while its file says
    // "zh".
    const char* serverCode;
    const char* fileText; // "##IDS_FILE##" of the loaded file
    // Must be logged exactly once, also when the English file is the fallback.
    const char* logLine;
};

// The language number and the loaded file are separate results. French keeps number 4 and server
// code "fr" while its texts come from the English file. The unknown setting 42 is kept as it is
// and has an empty server code. The device code "pt" is not mapped to a language of its own, so it
// becomes 0, which is English by choice and logs "EN" rather than the fallback line.
const LanguageCase kLanguageCases[] = {
    {"SettingSpanish", 1, "de", 1, "es", "es", "Application language ES"},
    {"SettingGerman", 3, "en", 3, "de", "de", "Application language German"},
    {"SettingChinese", 2, "en", 2, "ch", "zh", "Application language Chinese"},
    {"SettingFrenchUsesEnglishFile", 4, "en", 4, "fr", "en",
     "Application language not Found, load english by default"},
    {"SettingOutOfTable", 42, "es", 42, "", "en", "Application language not Found, load english by default"},
    {"DevicePortugueseIsEnglish", -1, "pt", 0, "en", "en", "Application language EN"},
    {"DeviceChinese", -1, "zh", 2, "ch", "zh", "Application language Chinese"},
    {"DeviceSpanish", -1, "es", 1, "es", "es", "Application language ES"},
    {"DeviceRussian", -1, "ru", 10, "ru", "en", "Application language not Found, load english by default"},
    {"DeviceKorean", -1, "ko", 8, "ko", "en", "Application language not Found, load english by default"},
    {"DeviceItalian", -1, "it", 5, "it", "en", "Application language not Found, load english by default"},
    {"DeviceGerman", -1, "de", 3, "de", "de", "Application language German"},
    {"DeviceFrench", -1, "fr", 4, "fr", "en", "Application language not Found, load english by default"},
};

void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

class LanguageChoice : public ::testing::TestWithParam<LanguageCase>
{
protected:
    // The code is static and would otherwise carry over into later tests in the same process.
    void TearDown() override { CLocalizationMgr::SetDeviceLanguageCode("en"); }
};

TEST_P(LanguageChoice, PicksLanguageFileAndServerCode)
{
    const LanguageCase& c = GetParam();
    ScopedResourceRoot root(KESTROVA_FIXTURES_DIR "/config/langs");
    // Set before the manager is initialised, because the code is consulted during
    // InitWithLanguageSetting.
    CLocalizationMgr::SetDeviceLanguageCode(c.deviceCode);
    CLocalizationMgr loc;
    testsupport::LogCapture log;
    ASSERT_TRUE(loc.InitWithLanguageSetting(c.setting));
    EXPECT_EQ(loc.GetCurrentLanguage(), c.language);
    EXPECT_EQ(loc.GetLanguageServerCode(), c.serverCode);
    EXPECT_EQ(loc.Localize("##IDS_FILE##"), c.fileText);
    // LocalizeMetric reads the English table, so the answer is "en" whichever language was chosen.
    EXPECT_EQ(loc.LocalizeMetric("##IDS_FILE##"), "en");
    EXPECT_EQ(log.Count(c.logLine), 1);
    EXPECT_TRUE(kengine::RecordedMessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Localization, LanguageChoice, ::testing::ValuesIn(kLanguageCases),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

TEST(Localization, MissingFilesShowReadErrorAndIdsShowInBrackets)
{
    ScopedResourceRoot root(KESTROVA_FIXTURES_DIR "/config/xml");
    CLocalizationMgr loc;
    // Succeeds although no text file could be read, so a true result does not mean that there are
    // texts.
    ASSERT_TRUE(loc.InitWithLanguageSetting(1));
    EXPECT_TRUE(loc.GetTexts().empty());
    EXPECT_EQ(kengine::RecordedMessageBoxes().size(), 2u); // Spanish and English both missing here
    // An id without a text is shown in brackets instead of as an empty string.
    EXPECT_EQ(loc.Localize("##IDS_FILE##"), "(##IDS_FILE##)");
}

TEST(Localization, InitReadsTheDeviceSettingOfTheGlobalConfiguration)
{
    ScopedResourceRoot root(KESTROVA_FIXTURES_DIR "/config/langs");
    CGlobalConfig config;
    // Init takes the language from this instance; the other tests avoid the dependency by calling
    // InitWithLanguageSetting.
    CGlobalConfig::SetInstance(&config);
    config.GetDeviceSettings().m_language = 3;
    CLocalizationMgr loc;
    EXPECT_TRUE(loc.Init());
    EXPECT_EQ(loc.GetCurrentLanguage(), 3);
    config.GetDeviceSettings().m_language = -1;
    CLocalizationMgr::SetDeviceLanguageCode("es");
    // A second Init without End in between reads the setting again: -1 now, so the device code
    // "es" gives language 1.
    EXPECT_TRUE(loc.Init());
    EXPECT_EQ(loc.GetCurrentLanguage(), 1);
    CLocalizationMgr::SetDeviceLanguageCode("en");
    // The instance points at a local object, so it must be cleared before that object goes out of
    // scope.
    CGlobalConfig::SetInstance(nullptr);
}

TEST(Localization, EndEmptiesBothTablesAndInitReloads)
{
    ScopedResourceRoot root(KESTROVA_FIXTURES_DIR "/config/langs");
    CLocalizationMgr loc;
    ASSERT_TRUE(loc.InitWithLanguageSetting(1));
    // Spanish is current here, yet the text is found, because the English table is loaded next to
    // it.
    EXPECT_EQ(loc.LocalizeMetric("##IDS_ONLY_EN##"), "English only");
    loc.End();
    EXPECT_FALSE(loc.IsInitialised());
    EXPECT_TRUE(loc.GetTexts().empty());
    EXPECT_TRUE(loc.GetEnglishTexts().empty());
    // The same manager can be used again after End, with a different language.
    ASSERT_TRUE(loc.InitWithLanguageSetting(3));
    EXPECT_EQ(loc.Localize("##IDS_FILE##"), "de");
}

// Placeholders "%s1".."%s9" and line breaks. Arguments are inserted as they are: their own
// text is never read for placeholders, whatever it holds.
struct ArgsCase
{
    const char* name;
    const char* text;
    // C strings, so that a row can pass a null argument.
    std::vector<const char*> args;
    const char* shown;
};

// The rows that put a placeholder inside an argument fix the single pass. In
// ArgumentHoldsLaterPlaceholder, replacing %s1 first and then searching the whole result for %s2
// would give "Hi 7, you have 7"; the text must be "Hi %s2, you have 7". Only one digit is read, so
// "%s12" is argument 1 followed by a 2. In the line break rows the text holds a backslash and an
// n, two characters that become one newline.
const ArgsCase kArgsCases[] = {
    {"TwoArguments", "%s1 of %s2", {"3", "5"}, "3 of 5"},
    {"ArgumentsInAnyOrder", "%s2 before %s1", {"a", "b"}, "b before a"},
    {"RepeatedPlaceholder", "%s1-%s1-%s1", {"x"}, "x-x-x"},
    {"ArgumentIsItsOwnPlaceholder", "[%s1]", {"%s1"}, "[%s1]"},
    {"ArgumentHoldsLaterPlaceholder", "Hi %s1, you have %s2", {"%s2", "7"}, "Hi %s2, you have 7"},
    {"ArgumentHoldsEarlierPlaceholder", "%s1 and %s2", {"A", "%s1"}, "A and %s1"},
    {"PlaceholderWithoutArgumentStays", "%s1 %s2 %s3", {"one"}, "one %s2 %s3"},
    {"TwoDigitsReadAsFirstDigit", "%s12", {"a"}, "a2"},
    {"ZeroIsNoPlaceholder", "%s0 %s", {"a"}, "%s0 %s"},
    {"NullArgumentIsEmpty", "<%s1>", {nullptr}, "<>"},
    {"LineBreak", "first\\nsecond", {}, "first\nsecond"},
    {"LineBreakAfterArgument", "%s1\\n%s2", {"up", "down"}, "up\ndown"},
    {"TrailingPercent", "100%s", {"x"}, "100%s"},
};

void PrintTo(const ArgsCase& c, std::ostream* os)
{
    *os << c.name;
}

class LocalizeArguments : public ::testing::TestWithParam<ArgsCase>
{
};

TEST_P(LocalizeArguments, SubstitutesOnce)
{
    const ArgsCase& c = GetParam();
    // The table is passed in, so the rule is tested without a manager or a file.
    CLocalizationMgr::TTextTable table = {{"##IDS_T##", c.text}};
    EXPECT_EQ(CLocalizationMgr::_Localize("##IDS_T##", c.args, table), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Localization, LocalizeArguments, ::testing::ValuesIn(kArgsCases),
                         [](const ::testing::TestParamInfo<ArgsCase>& info) { return info.param.name; });

TEST(Localization, OverloadsPassTheirArguments)
{
    CLocalizationMgr loc;
    // SetText works on a manager that was never initialised.
    loc.SetText("##IDS_ONE##", "n=%s1");
    loc.SetText("##IDS_TWO##", "%s1/%s2");
    EXPECT_EQ(loc.Localize("##IDS_ONE##", "4"), "n=4");
    EXPECT_EQ(loc.Localize("##IDS_ONE##", std::string("%s1")), "n=%s1");
    EXPECT_EQ(loc.Localize("##IDS_TWO##", std::vector<std::string>{"a", "b"}), "a/b");
    // Without arguments the placeholder stays in the text.
    EXPECT_EQ(loc.Localize(std::string("##IDS_ONE##")), "n=%s1");
}

// The id overload returns a text without line breaks as found; every id gives what the general
// form gives.
TEST(Localization, IdOverloadGivesTheGeneralForm)
{
    CLocalizationMgr loc;
    loc.SetText("##IDS_PLAIN##", "Kick off.");
    loc.SetText("##IDS_MARKS##", "%jugadorA% scores, n=%s1 100%");
    loc.SetText("##IDS_BREAK##", "one\\ntwo %s1");
    loc.SetText("##IDS_SLASH##", "a\\b");
    // Stored under the empty id on purpose: looking up "" must still give an empty text.
    loc.SetText("", "never shown");
    const char* ids[] = {"##IDS_PLAIN##", "##IDS_MARKS##", "##IDS_BREAK##", "##IDS_SLASH##", "##IDS_GONE##", ""};
    for (const char* id : ids)
        EXPECT_EQ(loc.Localize(std::string(id)), CLocalizationMgr::_Localize(id, {}, loc.GetTexts())) << id;
    EXPECT_EQ(loc.Localize(std::string("##IDS_BREAK##")), "one\ntwo %s1");
    EXPECT_EQ(loc.Localize(std::string("##IDS_MARKS##")), "%jugadorA% scores, n=%s1 100%");
    EXPECT_EQ(loc.Localize(std::string("")), "");
    // The length 15 takes in the 13 characters of the id, a zero byte and an x. The lookup must
    // stop at the zero byte, as it would for a C string, and find the plain text.
    EXPECT_EQ(loc.Localize(std::string("##IDS_PLAIN##\0x", 15)), "Kick off.");
}

TEST(Localization, MissingIdWithArgumentsShowsBracketedIdWithoutPercent)
{
    testsupport::LogCapture log;
    // Percent signs are taken out of a missing id before it is shown or logged, so "%s1" becomes
    // "s1" and the argument is not inserted.
    EXPECT_EQ(CLocalizationMgr::_Localize("##IDS_%s1_GONE##", {"x"}, {}), "(##IDS_s1_GONE##)");
    EXPECT_EQ(log.Count("Warning:CVexaLocalization::Localize Cant find localization ID:##IDS_s1_GONE##"), 1);
    // An empty id gives an empty text, not a pair of brackets.
    EXPECT_EQ(CLocalizationMgr::_Localize("", {"x"}, {}), "");
}

// The XML reader: case-sensitive names, last text of a repeated id, entities and CDATA; a
// broken or missing file changes nothing.
TEST(LocalizationXml, ReadsTagsWithTheirLabels)
{
    ScopedResourceRoot root(KESTROVA_FIXTURES_DIR "/config/xml");
    CLocalizationMgr::TTextTable table;
    ASSERT_TRUE(CLocalizationMgr::_LoadXML("repeated.xml", table));
    // The whole table is compared, so an extra entry would fail as well. An empty tag still makes
    // an entry, which keeps it apart from a missing id, and markup inside CDATA stays as plain
    // text.
    CLocalizationMgr::TTextTable expected = {{"##IDS_A##", "second"},
                                             {"##IDS_B##", "Tom & Ana <3"},
                                             {"##IDS_C##", "<b>bold</b>"},
                                             {"##IDS_EMPTY##", ""}};
    EXPECT_EQ(table, expected);
}

TEST(LocalizationXml, BrokenOrMissingFileKeepsTable)
{
    ScopedResourceRoot root(KESTROVA_FIXTURES_DIR "/config/xml");
    const CLocalizationMgr::TTextTable before = {{"##IDS_KEPT##", "kept"}};
    {
        CLocalizationMgr::TTextTable table = before;
        testsupport::LogCapture log;
        // The result is true for a broken file as well as a missing one. A caller that needs to
        // know has to look at the log, the message boxes or the table.
        EXPECT_TRUE(CLocalizationMgr::_LoadXML("broken.xml", table));
        EXPECT_EQ(table, before);
        EXPECT_TRUE(log.Contains("broken.xml is not valid XML"));
        // A broken file is only logged, whereas a missing one opens a message box.
        EXPECT_TRUE(kengine::RecordedMessageBoxes().empty());
    }
    {
        CLocalizationMgr::TTextTable table = before;
        EXPECT_TRUE(CLocalizationMgr::_LoadXML("nowhere.xml", table));
        EXPECT_EQ(table, before);
        // An assertion that stops the test, because the next line reads the first element.
        ASSERT_EQ(kengine::RecordedMessageBoxes().size(), 1u);
        EXPECT_EQ(kengine::RecordedMessageBoxes()[0].message, "Error al leer el fichero nowhere.xml");
    }
}

// Forbidden words: whole pieces between separators, any letter case, three bytes or more.
struct ProfanityCase
{
    const char* name;
    const char* text;
    const char* cleaned;
    // What CheckProfanity returns: whether it replaced at least one word.
    bool replaced;
};

// A listed word becomes a single "-" whatever its length, and the separators around it stay. A
// digit separates words too, so "zorkle2zorp" gives "-2-". Matching covers the whole piece:
// "zorkles" and "megazorkle" pass unchanged.
const ProfanityCase kProfanityCases[] = {
    {"WholeWord", "you zorkle", "you -", true},
    {"OtherLetterCase", "ZorKLE!", "-!", true},
    {"PluralIsKept", "zorkles", "zorkles", false},
    {"InsideLongerWordIsKept", "megazorkle", "megazorkle", false},
    {"EverySeparator", "zorkle!zorkle?zorkle*zorkle.zorkle,zorkle\nzorkle\rzorkle", "-!-?-*-.-,-\n-\r-",
     true},
    {"InvertedMarks", "¡zorkle¿", "¡-¿", true},
    // An accented letter is part of its word, in either case.
    {"AccentedWord", "qué pánfilo", "qué -", true},
    {"AccentedCapitals", "QUÉ PÁNFILO!", "QUÉ -!", true},
    {"DigitsSplitWords", "zorkle2zorp", "-2-", true},
    {"BytesThatAreNotUtf8StayAsTheyAre", "\xFFzorkle\xC3", "\xFF-\xC3", true},
    {"TwoWordsSameIndex", "zorp and zorkle", "- and -", true},
    {"ShortListedWordNeverChecked", "qx qx", "qx qx", false},
    {"KeepsBlanksAndOrder", "  fine  zorp ", "  fine  - ", true},
    {"Empty", "", "", false},
    {"NoSeparators", "blimpet", "-", true},
};

void PrintTo(const ProfanityCase& c, std::ostream* os)
{
    *os << c.name;
}

class Profanity : public ::testing::TestWithParam<ProfanityCase>
{
};

TEST_P(Profanity, CleansListedWords)
{
    // Words are grouped under their first two letters, counted as characters and not bytes: "pá"
    // takes three bytes in UTF-8. "qx" is listed but is below the three byte minimum, so it is
    // never replaced.
    const CLocalizationMgr::TProfanityIndex words = {
        {"zo", {"zorkle", "zorp"}}, {"bl", {"blimpet"}}, {"qx", {"qx"}}, {"x", {"x"}}, {"pá", {"pánfilo"}}};
    const ProfanityCase& c = GetParam();
    // CheckProfanity rewrites its argument in place, so it gets a copy.
    std::string text = c.text;
    EXPECT_EQ(CLocalizationMgr::CheckProfanity(text, words), c.replaced);
    EXPECT_EQ(text, c.cleaned);
}

INSTANTIATE_TEST_SUITE_P(Localization, Profanity, ::testing::ValuesIn(kProfanityCases),
                         [](const ::testing::TestParamInfo<ProfanityCase>& info) { return info.param.name; });

TEST(Localization, RemoveAllWhiteSpacesRemovesOnlyBlanks)
{
    std::string text = " a b\tc  d\n";
    CLocalizationMgr::_RemoveAllWhiteSpaces(text);
    // Only the space character is removed; the tab and the newline stay, despite the function's
    // name.
    EXPECT_EQ(text, "ab\tcd\n");
}

// The shipped texts: every file parses, English and Spanish hold the same ids, the other two
// only ids English has.
TEST(ShippedTexts, EnglishAndSpanishAreCompleteAndOthersAreSubsets)
{
    ScopedResourceRoot root(KESTROVA_SOURCE_DIR "/assets");
    CLocalizationMgr::TTextTable tables[4];
    for (int lang = 0; lang < 4; ++lang)
    {
        testsupport::LogCapture log;
        // The result is ignored because it is true even for a file that cannot be read. The log,
        // the empty table check and the message boxes show whether the load worked.
        CLocalizationMgr::_LoadXML(CLocalizationMgr::GetLanguageFile(lang), tables[lang]);
        EXPECT_FALSE(log.Contains("not valid XML")) << lang;
        EXPECT_FALSE(tables[lang].empty()) << lang;
    }
    EXPECT_TRUE(kengine::RecordedMessageBoxes().empty());
    // Starts at 1 because table 0, English, is what the others are measured against.
    for (int lang = 1; lang < 4; ++lang)
    {
        for (const auto& entry : tables[lang])
            EXPECT_TRUE(tables[0].count(entry.first)) << entry.first << " only in language " << lang;
    }
    // Only Spanish must be complete; languages 2 and 3 may lack ids.
    for (const auto& entry : tables[0])
        EXPECT_TRUE(tables[1].count(entry.first)) << entry.first << " missing in Spanish";
    // Looked up by name because a subset check cannot notice an id that is missing from all the
    // files. The occupancy ids are among the labels that CServersConfig::GetOccupancyLabel
    // returns.
    for (const char* id :
         {"##IDS_BT_ACCEPT##", "##IDS_ERROR_GARRAFAL##", "##IDS_NUMBER_DECIMAL##", "##IDS_NUMBER_MIL##",
          "##IDS_OCCUPANCY_LOW##", "##IDS_OCCUPANCY_FULL##", "##IDS_MONTH_12##"})
        EXPECT_TRUE(tables[0].count(id)) << id;
}

// Every text id the shipped design tables name has an English and a Spanish text.
TEST(ShippedTexts, EveryIdOfTheDesignTablesIsInEnglishAndSpanish)
{
    ScopedResourceRoot root(KESTROVA_SOURCE_DIR "/assets");
    CLocalizationMgr::TTextTable english;
    CLocalizationMgr::TTextTable spanish;
    CLocalizationMgr::_LoadXML(CLocalizationMgr::GetLanguageFile(0), english);
    CLocalizationMgr::_LoadXML(CLocalizationMgr::GetLanguageFile(1), spanish);
    const std::filesystem::path design = KESTROVA_SOURCE_DIR "/assets/common/content/design";
    if (!std::filesystem::is_directory(design))
        GTEST_SKIP() << "no design tables";
    // Reads each entry directly in the directory, whatever its extension, and does not go into
    // subdirectories.
    for (const auto& entry : std::filesystem::directory_iterator(design))
    {
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string contents = text.str();
        // An id runs from one "##" to the next, both included. For "##IDS_A##" at 0 the closing
        // mark is at 7, the id is 9 characters long and the next search starts at 9. Stepping over
        // the closing mark keeps it from being taken as the start of another id.
        for (std::size_t start = contents.find("##IDS_"); start != std::string::npos;
             start = contents.find("##IDS_", start + 2))
        {
            const std::size_t end = contents.find("##", start + 2);
            // Stops the test on an id that is never closed; the length computed below would wrap
            // around with npos.
            ASSERT_NE(end, std::string::npos);
            const std::string id = contents.substr(start, end + 2 - start);
            EXPECT_TRUE(english.count(id)) << id << " of " << entry.path().filename();
            EXPECT_TRUE(spanish.count(id)) << id << " of " << entry.path().filename();
            start = end;
        }
    }
}
} // namespace

// A tag left open swallows the tags after it, and the reader drops them without a word; an id
// written twice keeps only one of its texts. Every id of a shipped file is read, once.
TEST(ShippedTexts, EveryTagWrittenInAFileIsReadOnce)
{
    ScopedResourceRoot root(KESTROVA_SOURCE_DIR "/assets");
    for (int lang = 0; lang < 4; ++lang)
    {
        CLocalizationMgr::TTextTable table;
        const std::string file = CLocalizationMgr::GetLanguageFile(lang);
        CLocalizationMgr::_LoadXML(file, table);
        // A plain stream does not go through the resource root, so the full path is given.
        std::ifstream in(std::string(KESTROVA_SOURCE_DIR "/assets/") + file);
        ASSERT_TRUE(in.good()) << file;
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        // Tags are found by this exact spelling. One written with other spacing or quotes would be
        // read but not counted, and the size comparison below would fail.
        const std::string open = "<tag id=\"";
        int written = 0;
        for (std::size_t at = body.find(open); at != std::string::npos; at = body.find(open, at + 1))
        {
            const std::size_t start = at + open.size();
            const std::string id = body.substr(start, body.find('"', start) - start);
            ++written;
            EXPECT_TRUE(table.count(id)) << id << " is written in " << file << " but not read";
        }
        // Without this, a file in which the search finds nothing would pass the loop unchecked.
        EXPECT_GT(written, 0) << file;
        // The table holds an id once however often it is written, so one repeated id leaves the
        // count one above the size.
        EXPECT_EQ(static_cast<std::size_t>(written), table.size()) << "an id is written twice in " << file;
    }
}
