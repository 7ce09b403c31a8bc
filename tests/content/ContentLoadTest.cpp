// Loading the design tables: the fixed order, registration, filing, downloaded tables and
// the faults of unreadable tables.
#include "ContentTestSupport.h"

#include "kengine/Director.h"
#include "kengine/Sprite.h"
#include "server/TextScrambler.h"
#include "support/ContentTables.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

using contenttest::BoxTitles;
using contenttest::ExceptionRecorder;
using contenttest::FixtureRoot;
using contenttest::ScopedResourceRoot;

namespace
{
// Takes card lists only; lists of other definitions go through the IdsOf template below. A null
// entry becomes 0, so a gap in a list shows up in a comparison instead of crashing the test.
std::vector<int> Ids(const std::vector<const CCardDef*>& defs)
{
    std::vector<int> ids;
    for (const CGameObjectDef* def : defs)
        ids.push_back(def ? def->GetID() : 0);
    return ids;
}

// T must derive from CGameObjectDef, since the loop reads each entry through the base pointer.
// Null entries become 0, which the daily bonus tests use to show days that no row filled.
template <typename T> std::vector<int> IdsOf(const std::vector<const T*>& defs)
{
    std::vector<int> ids;
    for (const CGameObjectDef* def : defs)
        ids.push_back(def ? def->GetID() : 0);
    return ids;
}

// The small fixture holds one or two cases per table; every test loads it afresh.
class SmallContent : public ::testing::Test
{
protected:
    // Loads through the members declared below. They are constructed in declaration order, so the
    // resource root, the log capture and the exception recorder are in place before the manager
    // exists, and they outlive it on the way down.
    void SetUp() override
    {
        content.Init(CGameContentMgr::TInitInfo());
        content.LoadDefinitions();
    }
    ScopedResourceRoot root{FixtureRoot("small")};
    testsupport::LogCapture log;
    ExceptionRecorder exceptions;
    CGameContentMgr content;
};

TEST_F(SmallContent, LoadsWithoutFatalErrors)
{
    EXPECT_TRUE(exceptions.Texts().empty());
    // The fixture's own object has become the instance that GetInstance hands out, so code
    // reaching the manager globally sees the tables loaded here.
    EXPECT_EQ(CGameContentMgr::GetInstance(), &content);
}

TEST_F(SmallContent, ADuplicatedIdNamesTheNewRowFirstAndKeepsTheFirst)
{
    const auto& boxes = kengine::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The label of the row being refused comes first and the label of the row already holding the
    // id second.
    EXPECT_EQ(boxes[0].message, "Duplicated Definition ID 10 for objects: copy_of_tarn,tarn_gk");
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(content.FindDefinition(10)->GetLabel(), "tarn_gk");
    // Registration and listing are separate steps: id 10 resolves to the first row, yet the
    // table's list still has four entries and ends with the refused one.
    EXPECT_EQ(Ids(content.GetCardDefs()), (std::vector<int>{10, 11, 12, 10}))
        << "the refused row is still listed";
    EXPECT_EQ(Ids(content.GetCardDefsByCategory(0)), (std::vector<int>{10}));
}

TEST_F(SmallContent, CardsOfAPositionAreSortedByQuality)
{
    // Row 10 comes before row 11 in the file, so the reversed order here can only come from the
    // sort.
    EXPECT_EQ(Ids(content.GetCardDefsByCategoryAndType(0)), (std::vector<int>{11, 10}));
    EXPECT_EQ(content.FindDefinition<CCardDef>(10)->GetQuality(), 120);
    EXPECT_EQ(Ids(content.GetCardDefsByCategory(2)), (std::vector<int>{10, 11}))
        << "category lists keep file order";
}

TEST_F(SmallContent, OnlyTheFirstRowOfASingleRowTableIsRead)
{
    ASSERT_NE(content.GetPlayerDef(), nullptr);
    EXPECT_EQ(content.GetPlayerDef()->GetID(), 1);
    EXPECT_EQ(content.GetPlayerDef()->initTeamName, "Brisa Norte");
    // The second row must not merely be ignored as a member: its id must not reach the registry
    // either.
    EXPECT_EQ(content.FindDefinition(2), nullptr);
    EXPECT_EQ(content.GetMatchDef(), nullptr) << "an empty single-row table leaves its member null";
}

TEST_F(SmallContent, ATrainingStepOutOfSequenceIsLoggedOnceAndKept)
{
    // A gap in the steps is a design warning, not a reason to drop rows, so all three ids are
    // still expected in the list.
    EXPECT_EQ(log.Count("Error en los TrainingSteps: Falta al menos uno."), 1);
    EXPECT_EQ(IdsOf(content.GetTrainingStepDefs()), (std::vector<int>{801, 802, 803}));
    EXPECT_EQ(content.FindDefinition(801), nullptr) << "training steps are not registered";
}

TEST_F(SmallContent, AlbumPrizesStopAtTheFirstFaultyRow)
{
    // Unlike the training steps, this table is cut short at the fault: 501 is listed and
    // registered, while 503 does not reach the registry.
    EXPECT_EQ(IdsOf(content.GetAlbumPrizeDefs()), (std::vector<int>{501}));
    EXPECT_NE(content.FindDefinition(501), nullptr);
    EXPECT_EQ(content.FindDefinition(503), nullptr);
    EXPECT_TRUE(log.Contains("Error found while loading the album prize definitions"));
}

TEST_F(SmallContent, DailyBonusRowsStandInDayOrder)
{
    EXPECT_EQ(IdsOf(content.GetDailyBonusDefs()), (std::vector<int>{901, 902, 903, 904, 905, 906, 907}));
    EXPECT_FALSE(log.Contains("daily bonus"));
}

TEST_F(SmallContent, ProfanityWordsAreFiledByTheirFirstTwoCharacters)
{
    const CGameContentMgr::TProfanityIndex& words = content.GetProfanityWords();
    // The index maps a prefix to its words in the order they were filed. A word shorter than the
    // prefix is filed under itself, as "q" is.
    ASSERT_EQ(words.size(), 4u);
    // In UTF-8 the first letter takes two bytes, so a prefix cut by bytes would be that letter
    // alone and this key would not exist.
    EXPECT_EQ(words.at("ña"), (std::vector<std::string>{"ñandú"})) << "two characters, not two bytes";
    EXPECT_EQ(words.at("q"), (std::vector<std::string>{"q"}));
    EXPECT_EQ(words.at("zo"), (std::vector<std::string>{"zorp", "zonk", "zoxx"}))
        << "languages share one index";
    EXPECT_EQ(words.at("bl"), (std::vector<std::string>{"blarg"}));
}

TEST_F(SmallContent, DecksAreFilledFromTheirTextsAtLoad)
{
    const CDeckDef* deck = content.FindDefinition<CDeckDef>(300);
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->GetFixedCardIds(), (std::vector<int>{10, 11}));
    ASSERT_EQ(deck->GetCardGroups().size(), 2u);
    EXPECT_EQ(deck->GetCardGroups()[0].cardIds, (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(deck->GetCardGroups()[0].count, 1);
    EXPECT_EQ(deck->GetCardGroups()[1].cardIds, (std::vector<int>{30, 31}));
    EXPECT_EQ(deck->GetCardGroups()[1].count, 2);
    // A group adds the number of cards taken from it, not the number it offers: 2 fixed cards + 1
    // of three + 2 of two = 5, where counting every listed id would give 7.
    EXPECT_EQ(deck->GetNumCards(), 5);
    // A deck whose texts name no cards is still a registered definition, with zero cards and no
    // groups.
    const CDeckDef* empty = content.FindDefinition<CDeckDef>(301);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetNumCards(), 0);
    EXPECT_TRUE(empty->GetCardGroups().empty());
}

TEST_F(SmallContent, TasksAreFiledByBuildingTypeResearchAndCardCategory)
{
    EXPECT_EQ(IdsOf(content.GetTaskDefsByBuilding(51)), (std::vector<int>{201, 203}));
    EXPECT_EQ(IdsOf(content.GetTaskDefsByType(4)), (std::vector<int>{201, 203}));
    // This index holds one task per research id, whereas the building and type indexes above keep
    // lists, so a shared research id loses the earlier task here but not there.
    EXPECT_EQ(content.GetTaskDefByTechId(7)->GetID(), 203) << "a later row replaces an earlier one";
    EXPECT_EQ(content.GetTaskDefByTechId(-1)->GetID(), 202) << "tasks without research are filed under -1";
    EXPECT_EQ(IdsOf(content.GetPromoteTaskDefByCardCat(2)), (std::vector<int>{202}));
}

TEST_F(SmallContent, PrestigeIsSortedByWorstQuality)
{
    // The order matters beyond display: the lookup by worst quality halves its way through this
    // list, which works only on sorted rows.
    EXPECT_EQ(IdsOf(content.GetPrestigeDefs()), (std::vector<int>{701, 702, 703, 704}));
}

TEST(ContentValidation, ASetWithoutDesignErrorsShowsNothing)
{
    ScopedResourceRoot root(FixtureRoot("empty"));
    CGameContentMgr content;
    content.LoadDefinitions();
    // Drops whatever loading may have recorded, so that the check below sees only boxes raised by
    // the validation.
    kengine::ClearRecordedMessageBoxes();
    EXPECT_TRUE(content.ValidateDefinitions()) << content.CollectValidationErrors();
    EXPECT_TRUE(kengine::RecordedMessageBoxes().empty());
}

TEST_F(SmallContent, EndDeletesEverythingAndALaterLoadRegistersAfresh)
{
    // Calling Init on a loaded manager empties it first: the registry, the lists, the single-row
    // members and the profanity index all have to be gone before the next load.
    content.Init(CGameContentMgr::TInitInfo());
    EXPECT_TRUE(content.GetDefinitions().empty());
    EXPECT_TRUE(content.GetCardDefs().empty());
    EXPECT_EQ(content.GetPlayerDef(), nullptr);
    EXPECT_TRUE(content.GetProfanityWords().empty());
    // The load in SetUp already recorded the box for id 10; without this the count below would be
    // 2.
    kengine::ClearRecordedMessageBoxes();
    content.LoadDefinitions();
    // Any definition left in the registry would clash with its own row on the second load and add
    // a box, so a count of 1 also proves that the registry was really emptied.
    EXPECT_EQ(kengine::RecordedMessageBoxes().size(), 1u) << "only the table's own duplicate";
}

TEST(ContentLoad, ADownloadedTableReplacesTheShippedOne)
{
    ScopedResourceRoot root(FixtureRoot("small"));
    CGameContentMgr content;
    // The download has to be set before LoadDefinitions, which is where the choice between
    // downloaded and shipped text takes effect.
    content.SetDownloadedTable("CardDefs.json",
                               R"([{"ID": 99, "label": "fresh", "type": 2, "category": 1}])");
    content.LoadDefinitions();
    EXPECT_EQ(Ids(content.GetCardDefs()), (std::vector<int>{99}));
    EXPECT_EQ(content._GetStringDefinition("CardDefs.json"),
              R"([{"ID": 99, "label": "fresh", "type": 2, "category": 1}])");
    EXPECT_EQ(IdsOf(content.GetTaskDefs()), (std::vector<int>{200, 201, 202, 203}))
        << "other tables stay shipped";
    // The shipped card table of this fixture raises a duplicate box for id 10. No box means that
    // its rows were not read at all, not even merged with the download.
    EXPECT_TRUE(kengine::RecordedMessageBoxes().empty());
}

struct BrokenDownload
{
    // Becomes part of the test's name in GoogleTest, so it has to be unique in the table and made
    // of letters, digits or underscores.
    const char* name;
    const char* text;
};

// The first text is cut off within a row, while the last one parses but is an object instead of an
// array of rows. Both kinds of fault must lead to the same fallback.
const BrokenDownload kBrokenDownloads[] = {
    {"DoesNotParse", R"([{"ID": 99,)"},
    {"Empty", ""},
    {"NotAnArray", R"({"ID": 99})"},
};

class ContentBrokenDownload : public ::testing::TestWithParam<BrokenDownload>
{
};

TEST_P(ContentBrokenDownload, IsDiscardedForTheShippedTable)
{
    ScopedResourceRoot root(FixtureRoot("small"));
    ExceptionRecorder exceptions;
    CGameContentMgr content;
    content.SetDownloadedTable("CardDefs.json", GetParam().text);
    content.LoadDefinitions();
    // A bad download is recoverable because the shipped table stands behind it, so no fatal error
    // is raised; a bad shipped table has no such fallback.
    EXPECT_TRUE(exceptions.Texts().empty());
    // These are the ids of the shipped card table, its duplicated 10 included, which shows that
    // the fallback is loaded by the normal path.
    EXPECT_EQ(Ids(content.GetCardDefs()), (std::vector<int>{10, 11, 12, 10}));
    EXPECT_EQ(content.GetContentVersions().mapFileVersions.count("CardDefs.json"), 0u)
        << "a broken download must not come back at the next start";
}

INSTANTIATE_TEST_SUITE_P(Texts, ContentBrokenDownload, ::testing::ValuesIn(kBrokenDownloads),
                         [](const ::testing::TestParamInfo<BrokenDownload>& info)
                         { return info.param.name; });

TEST(ContentLoad, AnUnusableShippedTableRaisesTheFatalErrorNamingTheFile)
{
    ScopedResourceRoot root(FixtureRoot("broken"));
    ExceptionRecorder exceptions;
    CGameContentMgr content;
    content.LoadDefinitions();
    // All three faults come out of one load, so an unusable table does not keep the tables after
    // it from being tried.
    ASSERT_EQ(exceptions.Texts().size(), 3u);
    EXPECT_TRUE(exceptions.AnyContains("common/content/design/CardDefs.json is not a JSON array"));
    EXPECT_TRUE(exceptions.AnyContains("common/content/design/LevelDefs.json is not a JSON array"));
    EXPECT_TRUE(exceptions.AnyContains("cannot read common/content/design/LigueDefs.json"));
    // Only the file that cannot be read raises a box; the two that are read but hold no array
    // report through the fatal error alone.
    EXPECT_EQ(BoxTitles(), (std::vector<std::string>{"Error de lectura"})) << "the missing file's read box";
    EXPECT_TRUE(content.GetCardDefs().empty());
}

struct DailyBonusFault
{
    const char* name;
    const char* table;
    // Expected ids by position, where position 0 is day 1. A 0 stands for a day left null.
    std::vector<int> listed;
    // Only a part of the expected text, because the test searches for it within the collected
    // message.
    const char* message;
};

// The list gets one slot per row, and a row goes to slot day - 1. In the first case three rows
// give days 1 to 3: ID 1 takes slot 0, ID 2 with day 9 is refused, ID 3 with day 2 takes slot 1,
// and slot 2 stays null, hence {1, 3, 0}. A row without a day counts as day -1, and of two rows
// with the same day the first keeps the slot.
const DailyBonusFault kDailyBonusFaults[] = {
    {"DayPastTheEnd",
     R"([{"ID":1,"day":1},{"ID":2,"day":9},{"ID":3,"day":2}])",
     {1, 3, 0},
     "Bonus diario 2: el dia 9 no esta entre 1 y 3"},
    {"DayZero",
     R"([{"ID":1,"day":0},{"ID":2,"day":1}])",
     {2, 0},
     "Bonus diario 1: el dia 0 no esta entre 1 y 2"},
    {"NoDay", R"([{"ID":1}])", {0}, "Bonus diario 1: el dia -1 no esta entre 1 y 1"},
    {"DayTwice", R"([{"ID":1,"day":1},{"ID":2,"day":1}])", {1, 0}, "Bonus diario 2: el dia 1"},
};

class ContentDailyBonusFault : public ::testing::TestWithParam<DailyBonusFault>
{
};

TEST_P(ContentDailyBonusFault, IsRefusedWithADesignError)
{
    const DailyBonusFault& c = GetParam();
    // This fixture passes validation when nothing is added to it, so the single box expected below
    // can come only from the table under test.
    ScopedResourceRoot root(FixtureRoot("empty"));
    testsupport::LogCapture log;
    CGameContentMgr content;
    content.SetDownloadedTable("DailyBonus.json", c.table);
    content.LoadDefinitions();
    EXPECT_EQ(IdsOf(content.GetDailyBonusDefs()), c.listed);
    // The fault surfaces twice: loading writes this log line, and the design error itself appears
    // only when ValidateDefinitions runs.
    EXPECT_TRUE(log.Contains("Error found while loading the daily bonus definitions"));
    EXPECT_FALSE(content.ValidateDefinitions());
    ASSERT_EQ(kengine::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].title, "Design error!!");
    EXPECT_NE(kengine::RecordedMessageBoxes()[0].message.find(c.message), std::string::npos)
        << kengine::RecordedMessageBoxes()[0].message;
}

INSTANTIATE_TEST_SUITE_P(Rows, ContentDailyBonusFault, ::testing::ValuesIn(kDailyBonusFaults),
                         [](const ::testing::TestParamInfo<DailyBonusFault>& info)
                         { return info.param.name; });

// A missing id is read as -1, which is registered like any other id, so the second such row is a
// duplicate. Both rows stay in the item list, as with other refused rows.
TEST(ContentLoad, RowsWithoutIdShareMinusOneAndTheSecondIsReported)
{
    ScopedResourceRoot root(FixtureRoot("empty"));
    CGameContentMgr content;
    content.SetDownloadedTable("ItemDefs.json", R"([{"label":"a"},{"label":"b"}])");
    content.LoadDefinitions();
    ASSERT_EQ(kengine::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].message, "Duplicated Definition ID -1 for objects: b,a");
    EXPECT_EQ(content.GetItemDefs().size(), 2u);
}

// Both tables hold the same fault, a repeated id. The building loader turns the refusal into a
// load error in the log, while the item loader carries on without one.
TEST(ContentLoad, ARefusedRegistrationCountsAsAFaultOnlyForSomeTables)
{
    ScopedResourceRoot root(FixtureRoot("empty"));
    testsupport::LogCapture log;
    CGameContentMgr content;
    content.SetDownloadedTable("BuildingDefs.json", R"([{"ID":5,"levels":[]},{"ID":5,"levels":[]}])");
    content.SetDownloadedTable("ItemDefs.json", R"([{"ID":6},{"ID":6}])");
    content.LoadDefinitions();
    EXPECT_TRUE(log.Contains("Error found while loading the building definitions"));
    EXPECT_FALSE(log.Contains("Error found while loading the item definitions"));
}

// Stands in for a definition with a design error. It appends to the text instead of assigning it,
// because the manager passes one string through all definitions and earlier messages must survive.
class CFailingValidationDef : public CGameObjectDef
{
public:
    explicit CFailingValidationDef(int id) { m_id = id; }
    bool FullValidate(std::string& errors) const override
    {
        errors += "Prueba " + std::to_string(m_id) + ": mal\n";
        return false;
    }
};

TEST(ContentValidation, CollectsEveryMessageInIdOrderUnderOneTitle)
{
    ScopedResourceRoot root(FixtureRoot("empty"));
    CGameContentMgr content;
    CFailingValidationDef second(8);
    CFailingValidationDef first(3);
    // Registered as 8 and then 3, so that the message order 3, 8 can come only from the ids and
    // not from the order of registration.
    content._RegisterDefinition(&second);
    content._RegisterDefinition(&first);
    EXPECT_FALSE(content.ValidateDefinitions());
    ASSERT_EQ(kengine::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].message, "Prueba 3: mal\nPrueba 8: mal\n");
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].title, "Design error!!");
    // Both definitions live on the stack and are destroyed before the manager, which was declared
    // first. They must leave the registry here, or it would be left holding pointers to dead
    // objects.
    content._UnregisterDefinition(&first);
    content._UnregisterDefinition(&second);
    EXPECT_TRUE(content.GetDefinitions().empty());
}

TEST(ContentValidation, AsksTheEngineSpriteFrameCache)
{
    kengine::SpriteFrameCache* cache = kengine::SpriteFrameCache::getInstance();
    EXPECT_FALSE(CGameContentMgr::HasSpriteFrame("grpEsp_known@2x.png"));
    // The check goes by name, so a frame without a texture is enough.
    cache->addSpriteFrame(kengine::SpriteFrame::create(nullptr, kengine::Rect(0, 0, 4, 4)),
                          "grpEsp_known@2x.png");
    EXPECT_TRUE(CGameContentMgr::HasSpriteFrame("grpEsp_known@2x.png"));
    EXPECT_FALSE(CGameContentMgr::HasSpriteFrame("grpEsp_other@2x.png"));
    // The cache is a singleton shared by the whole test process; a frame left in it would make the
    // first expectation fail on a repeated run.
    cache->removeSpriteFrameByName("grpEsp_known@2x.png");
    kengine::Director::getInstance()->reset();
}
} // namespace

namespace
{
// A resource root of its own whose design tables are the given texts, removed at the end.
class CDesignTables
{
public:
    // The process id keeps test processes running side by side apart, and the name separates tests
    // within one process.
    explicit CDesignTables(const char* name)
        : m_dir(::testing::TempDir() + "/content_" + name + "_" + std::to_string(::getpid()))
    {
        std::filesystem::create_directories(m_dir + "/common/content/design");
    }
    ~CDesignTables() { std::filesystem::remove_all(m_dir); }
    // A copy would remove the same directory in its destructor while the original was still using
    // it.
    CDesignTables(const CDesignTables&) = delete;
    CDesignTables& operator=(const CDesignTables&) = delete;

    bool Write(const char* table, const std::string& text) const
    {
        return kengine::FileUtils::getInstance()->writeFile(m_dir + "/common/content/design/" + table, text);
    }
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir;
};

// The tables load with no fatal error into the one card they hold, of that label.
void ExpectOneCardLabelled(const CDesignTables& tables, const std::string& label)
{
    ScopedResourceRoot root(tables.Dir());
    ExceptionRecorder exceptions;
    CGameContentMgr content;
    content.LoadDefinitions();
    EXPECT_TRUE(exceptions.Texts().empty());
    // ASSERT_EQ leaves this function at once, which protects the access to element 0 below when
    // the list is empty.
    ASSERT_EQ(content.GetCardDefs().size(), 1u);
    EXPECT_EQ(content.GetCardDefs()[0]->GetLabel(), label);
}

TEST(ContentLoad, ScrambledShippedTablesAreUnscrambled)
{
    CDesignTables tables("scrambled");
    // Every table has to exist, because a missing file raises a fatal error and
    // ExpectOneCardLabelled accepts none. All but the card table are empty arrays.
    for (const char* table : testsupport::kContentTables)
    {
        std::string text =
            std::string(table) == "CardDefs.json" ? R"([{"ID": 7, "label": "hidden", "type": 3}])" : "[]";
        std::string scrambled;
        EncryptString(text, scrambled, 4242u);
        // If the scrambler returned its input, the test would pass without any unscrambling having
        // taken place.
        ASSERT_NE(scrambled, text);
        ASSERT_TRUE(tables.Write(table, scrambled));
    }
    ExpectOneCardLabelled(tables, "hidden");
}

// A plain table is read as written, also where one of its texts holds what the scrambler writes
// between the two parts of its body (the marker and its key).
TEST(ContentLoad, APlainTableIsReadAsWrittenWhereATextLooksLikeTheScramblersMarker)
{
    // The marker is taken from real scrambler output instead of being written out here, so the
    // test follows the scrambler if its format changes.
    std::string scrambled;
    EncryptString("[]", scrambled, 4242u);
    const int marker = FindMarkerIndex(scrambled);
    // FindMarkerIndex returns a signed index. A negative one would turn into a huge offset in the
    // cast below and make substr throw.
    ASSERT_GE(marker, 0);
    const std::string markerAndKey = scrambled.substr(static_cast<std::size_t>(marker), 24);
    CDesignTables tables("marker");
    const std::string label = "kit " + markerAndKey;
    for (const char* table : testsupport::kContentTables)
    {
        // The array starts after a line break and two spaces, so the check for a plain table also
        // has to cope with leading white space.
        const std::string text = std::string(table) == "CardDefs.json"
                                     ? "\n  [{\"ID\": 7, \"label\": \"" + label + "\", \"type\": 3}]"
                                     : std::string("[]");
        ASSERT_TRUE(tables.Write(table, text));
    }
    ExpectOneCardLabelled(tables, label);
}
} // namespace
