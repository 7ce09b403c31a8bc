/*
 * Exercises a persistent key/value store through real files in a scratch directory: typed reads
 * and writes in memory, then saving, reopening and recovering from damage. The fixture sets a
 * fresh writable path before each test, and a test usually writes with one store object and opens
 * a second one to see what reached the disk. Saved files are scrambled text, so assertions on
 * content go through an unscrambling helper, while size checks use the raw bytes. The recovery
 * tests depend on the order of saves, because a save turns the file it replaces into the backup
 * that a later open may fall back to.
 */
#include "PersistenceSupport.h"
#include "StoreSupport.h"
#include "server/TextScrambler.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace persistence_test;

namespace
{
// The directory is a member, so it is set as the writable path before the test body opens a store
// and is restored after the body's local stores are gone.
class Store : public ::testing::Test
{
protected:
    // Reads a saved file and undoes the scrambling. Text without a marker passes through
    // DecryptString unchanged, so this also works on a file stored as plain JSON, and a missing
    // file gives an empty string.
    std::string Plain(const std::string& name = "GameData.dat") const
    {
        std::string plain;
        DecryptString(dir.Read(name), plain);
        return plain;
    }
    ScratchDataDir dir;
};

// A missing file is a normal start: the store is initialised but not loaded, and no entry exists.
// Each getter is given a default that differs from its type's zero value, so a getter that
// returned 0, false or empty text instead of the caller's default would show up.
TEST_F(Store, FreshDeviceHasNothingAndIsNotLoaded)
{
    auto store = OpenStore();
    EXPECT_TRUE(store->IsInitialised());
    EXPECT_FALSE(store->IsLoaded());
    EXPECT_EQ(store->GetStringForKey("lastUserID", "none"), "none");
    EXPECT_TRUE(store->GetBoolForKey("alwaysLoginPopup", true));
    EXPECT_EQ(store->GetIntegerForKey("currentContentVersion", -3), -3);
    EXPECT_EQ(store->GetUnsignedForKey("lastChatMessageTS", 9u), 9u);
    EXPECT_FALSE(store->CheckKeyValue("mainData"));
}

// One stored text and what each typed getter must make of it. The texts are stored as they are;
// conversion happens on reading.
struct ReadCase
{
    const char* name;
    const char* stored;
    bool asBool;
    int asInt;
    unsigned asUnsigned;
};

class StoreReads : public Store, public ::testing::WithParamInterface<ReadCase>
{
};

// The defaults passed here (true, 55, 55u) must not come back once the key exists. For example
// "abc" is present but holds no number, so it reads as false, 0 and 0, not as true and 55.
TEST_P(StoreReads, FollowTheCLibraryRules)
{
    const ReadCase& c = GetParam();
    auto store = OpenStore();
    store->SetValueForKey("k", c.stored);
    EXPECT_EQ(store->GetStringForKey("k", "dflt"), c.stored);
    EXPECT_EQ(store->GetBoolForKey("k", true), c.asBool);
    EXPECT_EQ(store->GetIntegerForKey("k", 55), c.asInt);
    EXPECT_EQ(store->GetUnsignedForKey("k", 55u), c.asUnsigned);
}

// Only the exact texts "1" and "true" count as true in this table; "True" and "yes" do not.
// Numbers skip leading spaces, accept a sign and stop at the first other character, so "12abc"
// gives 12. Out-of-range values clamp: 99999999999 becomes 2147483647 as int and 4294967295 as
// unsigned. "-1" read as unsigned wraps round to 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoreReads,
    ::testing::Values(ReadCase{"One", "1", true, 1, 1u}, ReadCase{"True", "true", true, 0, 0u},
                      ReadCase{"CapitalTrue", "True", false, 0, 0u}, ReadCase{"Yes", "yes", false, 0, 0u},
                      ReadCase{"LeadingNumber", "12abc", false, 12, 12u},
                      ReadCase{"NoDigits", "abc", false, 0, 0u},
                      ReadCase{"MinusOne", "-1", false, -1, 4294967295u},
                      ReadCase{"Spaces", "  +42", false, 42, 42u}, ReadCase{"Empty", "", false, 0, 0u},
                      ReadCase{"BeyondInt", "99999999999", false, 2147483647, 4294967295u},
                      ReadCase{"LargestUnsigned", "4294967295", false, 2147483647, 4294967295u}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(Store, TypedSettersFormatAsText)
{
    auto store = OpenStore();
    store->SetValueForKey("b", false);
    store->SetValueForKey("t", true);
    store->SetValueForKey("i", -17);
    // 4000000000 is above the int maximum of 2147483647, so formatting it through a signed type
    // would print a negative number.
    store->SetValueForKey("u", 4000000000u);
    store->SetValueForKey("s", "text");
    EXPECT_EQ(store->GetStringForKey("b", ""), "false");
    EXPECT_FALSE(store->GetBoolForKey("b", true));
    EXPECT_EQ(store->GetStringForKey("t", ""), "true");
    EXPECT_EQ(store->GetStringForKey("i", ""), "-17");
    EXPECT_EQ(store->GetStringForKey("u", ""), "4000000000");
    // Getting "text" back shows that the literal reached a text overload. Overload resolution
    // prefers pointer-to-bool over a conversion to std::string, which would have stored "true".
    EXPECT_EQ(store->GetStringForKey("s", ""), "text");
    // An empty value is still an entry, so the getter returns "" and not the default. Only
    // deleting the key makes it absent, and deleting a key that was never set is harmless.
    store->SetValueForKey("s", std::string());
    EXPECT_EQ(store->GetStringForKey("s", "dflt"), "");
    store->DeleteKey("s");
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->CheckKeyValue("s"));
}

// Entries are written sorted by byte value, whatever the order of the calls: 'Z' (0x5A) comes
// before 'l' (0x6C) and 's' (0x73). A fixed order makes the saved text predictable enough to
// compare as a whole.
TEST_F(Store, SavedEntriesComeBackInByteOrder)
{
    {
        auto store = OpenStore();
        store->SetValueForKey("sessionToken", "r:abc");
        store->SetValueForKey("lastUserID", "u-77");
        store->SetValueForKey("Zeta", "upper case sorts first");
        store->SaveToFile();
    }
    const std::string file = dir.Read("GameData.dat");
    EXPECT_EQ(file.find('\n'), std::string::npos);
    EXPECT_EQ(Plain(),
              "{\"Zeta\":\"upper case sorts first\",\"lastUserID\":\"u-77\",\"sessionToken\":\"r:abc\"}");
    // The raw file is 24 characters of marker and key plus the base64 of the text, which takes 4
    // characters for each 3 bytes begun. The missing .tmp file below shows that a finished save
    // leaves no working file behind.
    EXPECT_EQ(file.size(), 24 + 4 * ((Plain().size() + 2) / 3));
    EXPECT_FALSE(std::filesystem::exists(dir.File("GameData.dat.tmp")));

    auto again = OpenStore();
    EXPECT_TRUE(again->IsLoaded());
    EXPECT_EQ(again->GetStringForKey("lastUserID", ""), "u-77");
    EXPECT_EQ(again->GetStringForKey("sessionToken", ""), "r:abc");
    EXPECT_EQ(again->GetValues().size(), 3u);
}

// Line breaks, quotes, a tab, a backslash, UTF-8 and a control byte must survive in values, and
// some of them in keys as well. The mainData value is itself JSON, so its quotes are escaped once
// more inside the outer object and must come back unescaped exactly once.
TEST_F(Store, AwkwardTextsSurviveAndTheFileStaysOneLine)
{
    const std::string value = "line one\nline \"two\"\t\\ \xC3\xB1 \x01 end";
    const std::string mainData =
        "{\"worldData\":{\"playerData\":{\"nick\":\"Capit\xC3\xA1n Brisa\"}},\"VERSION_DATA\":21}";
    {
        auto store = OpenStore();
        store->SetValueForKey("odd \"key\"\n", value);
        store->SetValueForKey("mainData", mainData);
        store->SaveToFile();
    }
    EXPECT_EQ(dir.Read("GameData.dat").find('\n'), std::string::npos);
    EXPECT_EQ(Plain().find('\n'), std::string::npos);
    auto again = OpenStore();
    EXPECT_EQ(again->GetStringForKey("odd \"key\"\n", ""), value);
    EXPECT_EQ(again->GetStringForKey("mainData", ""), mainData);
}

TEST_F(Store, DeleteAllKeysSavesAnEmptyObject)
{
    auto store = OpenStore();
    store->SetValueForKey("a", 1);
    store->SaveToFile();
    store->DeleteAllKeys();
    // A second store is opened while the first has already dropped the key in memory, so finding
    // "a" proves that DeleteAllKeys left the disk alone.
    EXPECT_TRUE(OpenStore()->CheckKeyValue("a")); // the file changes only on save
    store->SaveToFile();
    EXPECT_EQ(Plain(), "{}");
    // "{}" is 2 bytes, which become 4 base64 characters, and 24 + 4 = 28. An empty object still
    // counts as loaded on the next open, unlike a missing file.
    EXPECT_EQ(dir.Read("GameData.dat").size(), 28u);
    EXPECT_TRUE(OpenStore()->IsLoaded());
}

// Files without a marker are accepted as plain JSON. Members whose value is not a string are
// dropped one by one without rejecting the file, which leaves the two string entries counted at
// the end.
TEST_F(Store, PlainJsonFileIsReadAsItIs)
{
    dir.Write("GameData.dat", ReadFixture("store_plain.dat"));
    auto store = OpenStore();
    EXPECT_TRUE(store->IsLoaded());
    EXPECT_EQ(store->GetStringForKey("lastUserID", ""), "u-2002"); // a later duplicate wins
    EXPECT_TRUE(store->GetBoolForKey("alwaysLoginPopup", false));
    EXPECT_FALSE(store->CheckKeyValue("count")); // not a string
    EXPECT_FALSE(store->CheckKeyValue("flags"));
    EXPECT_EQ(store->GetValues().size(), 2u);
}

// A damaged file, taken from a fixture or made by cutting a real save short.
struct CorruptCase
{
    const char* name;
    const char* fixture; // null: a scrambled save cut to `keep` bytes
    std::size_t keep;
};

class StoreCorrupt : public Store, public ::testing::WithParamInterface<CorruptCase>
{
};

// Damage with no backup to fall back on: the store starts empty, the bad file is renamed with its
// bytes intact, and one error is logged. An empty file takes this path too, whereas a missing file
// does not count as damage.
TEST_P(StoreCorrupt, IsMovedAsideWholeAndLoggedOnce)
{
    const CorruptCase& c = GetParam();
    std::string content;
    if (c.fixture != nullptr)
    {
        content = ReadFixture(c.fixture);
    }
    else
    {
        auto store = OpenStore();
        store->SetValueForKey("mainData", "{\"teamName\":\"Quenbrook Larks\",\"level\":12}");
        store->SetValueForKey("lastUserID", "u-2002");
        store->SaveToFile();
        // The two entries make 84 bytes of JSON, so the whole file is 24 + 112 = 136 characters
        // and cuts at 10, 40 and 80 all lose data. At 10 the marker and key cannot both fit, so
        // the text passes through as it is and fails as JSON. Saving just once matters: a second
        // save would create a backup and the store would load that instead.
        content = dir.Read("GameData.dat").substr(0, c.keep);
    }
    dir.Write("GameData.dat", content);

    // Capturing starts after the file is prepared, so the single line expected below comes from
    // opening the damaged file.
    testsupport::LogCapture log;
    std::unique_ptr<CVexaKeyValueStore> store(CVexaKeyValueStore::CreateAndInit({"GameData.dat"}));
    EXPECT_TRUE(store->IsInitialised());
    EXPECT_FALSE(store->IsLoaded());
    EXPECT_TRUE(store->GetValues().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].priority, 6); // ERROR
    EXPECT_NE(log.Lines()[0].text.find("GameData.dat does not unscramble to JSON; moved to "),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.File("GameData.dat")));
    EXPECT_EQ(dir.Read("GameData.dat.corrupt"), content) << "kept as it was";
    // A save writes a new file and leaves the one aside alone.
    store->SetValueForKey("k", "v");
    EXPECT_TRUE(store->SaveToFile());
    EXPECT_EQ(dir.Read("GameData.dat.corrupt"), content);
    EXPECT_FALSE(std::filesystem::exists(dir.File("GameData.dat.bak"))) << "no good file was replaced";
}

INSTANTIATE_TEST_SUITE_P(Files, StoreCorrupt,
                         ::testing::Values(CorruptCase{"Garbage", "store_garbage.dat", 0},
                                           CorruptCase{"NumberThenGarbage", "store_number_prefix.dat", 0},
                                           CorruptCase{"EmptyFile", "store_empty.dat", 0},
                                           CorruptCase{"CutInTheHead", nullptr, 10},
                                           CorruptCase{"CutInTheKey", nullptr, 40},
                                           CorruptCase{"CutInTheTail", nullptr, 80}),
                         [](const ::testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

// Follows three saves: the first has nothing to replace, the second leaves generation 1 as the
// backup, the third leaves generation 2. Generation 1 is then gone, since one backup is kept.
TEST_F(Store, EachSaveKeepsTheFileItReplacesAsTheBackup)
{
    auto store = OpenStore();
    store->SetValueForKey("gen", 1);
    ASSERT_TRUE(store->SaveToFile());
    EXPECT_FALSE(std::filesystem::exists(dir.File("GameData.dat.bak"))) << "nothing to keep yet";
    const std::string first = dir.Read("GameData.dat");
    store->SetValueForKey("gen", 2);
    ASSERT_TRUE(store->SaveToFile());
    EXPECT_EQ(dir.Read("GameData.dat.bak"), first);
    const std::string second = dir.Read("GameData.dat");
    store->SetValueForKey("gen", 3);
    ASSERT_TRUE(store->SaveToFile());
    EXPECT_EQ(dir.Read("GameData.dat.bak"), second) << "one generation";
}

// A garbled save loads its last good generation: the device account and the game are kept.
TEST_F(Store, AGarbledFileLoadsTheBackupAndIsMovedAside)
{
    {
        auto store = OpenStore();
        store->SetValueForKey("lastUserID", "8001");
        store->SaveToFile();
        store->SetValueForKey("mainData", "{\"level\":12}");
        // The first save held lastUserID alone and is now the backup; this second one, with
        // mainData, is the file about to be garbled. That is why the reopened store knows the user
        // but has no mainData.
        store->SaveToFile();
    }
    dir.Write("GameData.dat", ReadFixture("store_garbage.dat"));
    testsupport::LogCapture log;
    auto store = OpenStore();
    EXPECT_TRUE(store->IsLoaded());
    EXPECT_EQ(store->GetStringForKey("lastUserID", ""), "8001");
    EXPECT_FALSE(store->CheckKeyValue("mainData")) << "the backup is the generation before";
    EXPECT_EQ(dir.Read("GameData.dat.corrupt"), ReadFixture("store_garbage.dat"));
    EXPECT_TRUE(log.Contains("was loaded from its backup"));
    const std::string backup = dir.Read("GameData.dat.bak");
    // The garbled file has been moved aside, so this save replaces nothing and the backup stays as
    // it was. If the garbled bytes were rotated into the backup instead, the last good generation
    // would be lost.
    ASSERT_TRUE(store->SaveToFile());
    EXPECT_EQ(dir.Read("GameData.dat.bak"), backup) << "the first save after it keeps the good backup";
    EXPECT_TRUE(OpenStore()->IsLoaded());
}

TEST_F(Store, AMissingFileLoadsTheBackup)
{
    {
        auto store = OpenStore();
        store->SetValueForKey("lastUserID", "8001");
        store->SaveToFile();
        // Saving twice is needed even though nothing changed: the first save creates the file, and
        // the second turns that file into the backup which is left after the remove below.
        store->SaveToFile();
    }
    std::filesystem::remove(dir.File("GameData.dat"));
    testsupport::LogCapture log;
    auto store = OpenStore();
    EXPECT_TRUE(store->IsLoaded());
    EXPECT_EQ(store->GetStringForKey("lastUserID", ""), "8001");
}

TEST_F(Store, ValuesAndKeysKeepEveryByte)
{
    // The explicit lengths matter. Built from the bare literals, both strings would end at the
    // embedded zero byte, as "abc" and "k".
    const std::string value("abc\0def", 7);
    const std::string key("k\0\x01", 3);
    {
        auto store = OpenStore();
        store->SetValueForKey("v", value);
        store->SetValueForKey(key, "x");
        store->SetValueForKey("surrogates", "\xF0\x9F\x98\x80 \xE2\x82\xAC");
        ASSERT_TRUE(store->SaveToFile());
    }
    EXPECT_NE(Plain().find("abc\\u0000def"), std::string::npos);
    auto again = OpenStore();
    EXPECT_EQ(again->GetStringForKey("v", ""), value);
    EXPECT_EQ(again->GetStringForKey(key, ""), "x");
    EXPECT_EQ(again->GetStringForKey("surrogates", ""), "\xF0\x9F\x98\x80 \xE2\x82\xAC");
}

// Escapes an earlier build's cJSON may have written read the same.
TEST_F(Store, EscapedTextOfEarlierBuildsReads)
{
    dir.Write("GameData.dat", R"({"a":"\u00e9\ud83d\ude00\/\b\f\n\r\t","n":5,"o":{"x":[1,true,null]}})");
    auto store = OpenStore();
    ASSERT_TRUE(store->IsLoaded());
    EXPECT_EQ(store->GetStringForKey("a", ""), "\xC3\xA9\xF0\x9F\x98\x80/\b\f\n\r\t");
    EXPECT_EQ(store->GetValues().size(), 1u);
}

// Init adds what it reads to the entries in memory and does not clear them first. Opening has
// already moved the garbage aside, so the first repeated Init finds no file; the second finds a
// good one, and its lastUserID joins the email set earlier.
TEST_F(Store, InitKeepsEntriesAlreadyInMemory)
{
    dir.Write("GameData.dat", ReadFixture("store_garbage.dat"));
    auto store = OpenStore();
    store->SetValueForKey("email", "ana@mail.zz");
    testsupport::LogCapture log;
    store->Init({"GameData.dat"});
    EXPECT_EQ(store->GetStringForKey("email", ""), "ana@mail.zz");
    dir.Write("GameData.dat", ReadFixture("store_plain.dat"));
    store->Init({"GameData.dat"});
    EXPECT_EQ(store->GetStringForKey("email", ""), "ana@mail.zz");
    EXPECT_EQ(store->GetStringForKey("lastUserID", ""), "u-2002");
    EXPECT_TRUE(store->IsLoaded());
}

// The parent directory does not exist, and saving does not create it. A failed save returns false,
// logs one error with the full path and the system's reason, and leaves the entries in memory so
// that a later save can still write them.
TEST_F(Store, UnwritableDirectoryLogsAndKeepsEntries)
{
    auto store = OpenStore("missing-dir/GameData.dat");
    store->SetValueForKey("lastUserID", "u-1");
    testsupport::LogCapture log;
    EXPECT_FALSE(store->SaveToFile());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].priority, 6);
    EXPECT_EQ(log.Lines()[0].text, "CVexaKeyValueStore_android::_SaveToFile - Error opening file " +
                                       dir.File("missing-dir/GameData.dat") + ":No such file or directory");
    EXPECT_EQ(store->GetStringForKey("lastUserID", ""), "u-1");
}

// The host's exit status names every store a save of the run failed to write, even when a
// later save of it succeeded.
TEST_F(Store, AFailedSaveIsNamedToTheEndOfTheRunThoughALaterOneSucceeds)
{
    // The record of failed saves is reached through the class, not through one store, so it
    // outlasts this object. The file name is one that the other tests here do not use, which keeps
    // the count of 0 below independent of their failures.
    auto store = OpenStore("later-dir/GameData.dat");
    store->SetValueForKey("lastUserID", "u-1");
    EXPECT_EQ(CVexaKeyValueStore::GetFailedSaves().count("later-dir/GameData.dat"), 0u);
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(store->SaveToFile());
    }
    // Creating the directory removes the cause, so the second save succeeds while the recorded
    // name stays. The record uses the name given to Init, not the full path.
    std::filesystem::create_directories(dir.File("later-dir"));
    EXPECT_TRUE(store->SaveToFile());
    EXPECT_EQ(CVexaKeyValueStore::GetFailedSaves().count("later-dir/GameData.dat"), 1u);
}

// End clears the initialised state but not the entries, so reads still work afterwards.
TEST_F(Store, EndKeepsEntriesInMemory)
{
    auto store = OpenStore();
    store->SetValueForKey("k", "v");
    store->End();
    EXPECT_FALSE(store->IsInitialised());
    EXPECT_EQ(store->GetStringForKey("k", ""), "v");
}
} // namespace

namespace
{
// Another player's text cached in the store may hold the scrambler's marker; the save must
// still read back, with the main data beside it.
TEST_F(Store, EntryHoldingAMarkerStillReadsBack)
{
    std::string sample;
    EncryptString("{\"x\":\"y\"}", sample, 31337);
    // The 24 characters are a complete marker (8) and key (16). Left as they are in the saved
    // text, they would be taken for the real header and the file would be decoded from the wrong
    // place.
    const std::string marker = sample.substr(FindMarkerIndex(sample), 24); // marker and key
    const std::string chat = "hola " + marker + " \"adios\"\n" + marker;
    const std::string mainData = "{\"teamName\":\"Quenbrook Larks\",\"VERSION_DATA\":21}";
    {
        auto store = OpenStore();
        store->SetValueForKey("mainData", mainData);
        store->SetValueForKey("inbox", chat);
        store->SetValueForKey(marker, "key too");
        testsupport::LogCapture log;
        store->SaveToFile();
        // The marker stands twice in one value and once as a key, yet the warning appears once for
        // the save. The second count shows that the scrambler was not handed text with a marker in
        // it, which it would have left unscrambled.
        EXPECT_EQ(log.Count("holds a scrambler marker"), 1);
        EXPECT_EQ(log.Count("Coincidencia de marcadores"), 0);
    }
    // The text inside the file no longer holds a recognisable marker, while the reads below give
    // back the original characters. The change is therefore undone on loading and callers do not
    // see it.
    EXPECT_EQ(FindMarkerIndex(Plain()), -1);
    auto again = OpenStore();
    ASSERT_TRUE(again->IsLoaded());
    EXPECT_EQ(again->GetStringForKey("mainData", ""), mainData);
    EXPECT_EQ(again->GetStringForKey("inbox", ""), chat);
    EXPECT_EQ(again->GetStringForKey(marker, ""), "key too");
}
} // namespace
