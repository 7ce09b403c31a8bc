#include "content/ContentMgrTables.h"
#include "FakeBackend.h"
#include "content/GameContentMgr.h"
#include "support/FatalSpy.h"
#include "support/LogCapture.h"
#include "support/MemoryStore.h"
#include "support/ScopedResourceRoot.h"
#include "system/GlobalConfig.h"
#include "system/LocalizationMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
const char* const kHintRow =
    R"({"ID":8299,"label":"hint_new","type":0,"tId":100,"quant":5,"time":6,"hType":1,"tit":"##IDS_T##","text":"##IDS_X##"})";

class ContentMgrTablesTest : public ::testing::Test
{
protected:
    ScopedResourceRoot m_root{KESTROVA_SOURCE_DIR "/assets"};
};

TEST_F(ContentMgrTablesTest, AReadableReplacementPassesTheTrialAndLoads)
{
    CGameContentMgr game;
    game.Init(CGameContentMgr::TInitInfo());
    CContentMgrTables tables(game);
    CContentUpdates::TTables candidate = {{"Hints.json", std::string("[") + kHintRow + "]"}};
    EXPECT_TRUE(tables.TrialLoad({}, candidate));
    EXPECT_EQ(CGameContentMgr::GetInstance(), &game); // the scratch manager is gone
    EXPECT_TRUE(game.GetDefinitions().empty());       // the trial loads nothing into the game

    tables.LoadTables(candidate);
    EXPECT_NE(game.FindDefinition(8299), nullptr);
    EXPECT_EQ(game.FindDefinition(8201), nullptr); // the shipped hints are replaced whole
    EXPECT_TRUE(kengine::RecordedMessageBoxes().empty());
}

TEST_F(ContentMgrTablesTest, ATableThatWouldFallBackToTheShippedOneFailsTheTrial)
{
    CGameContentMgr game;
    CContentMgrTables tables(game);
    testsupport::LogCapture log;
    EXPECT_FALSE(tables.TrialLoad({}, {{"Hints.json", R"({"not":"an array"})"}}));
    EXPECT_FALSE(tables.TrialLoad({{"Hints.json", "[]"}}, {{"Hints.json", "[]"}, {"Quests.json", "[1,"}}));
    EXPECT_TRUE(log.Contains("not a JSON array"));
}

// The profanity check reads the forbidden words of the content manager alive.
TEST_F(ContentMgrTablesTest, ProfanityCheckUsesTheLoadedWords)
{
    std::string text = "hola nitwit!";
    EXPECT_FALSE(CLocalizationMgr::CheckProfanity(text, "")); // no content manager yet
    EXPECT_EQ(text, "hola nitwit!");

    CGameContentMgr game;
    game.Init(CGameContentMgr::TInitInfo());
    game.LoadDefinitions();
    EXPECT_TRUE(CLocalizationMgr::CheckProfanity(text, ""));
    EXPECT_EQ(text, "hola -!");
    std::string spanish = "Eres un ZOPENCO.";
    EXPECT_TRUE(CLocalizationMgr::CheckProfanity(spanish, ""));
    EXPECT_EQ(spanish, "Eres un -.");
    // Filed and found by its first two characters, "pá", not by its first two bytes.
    std::string accented = "¡Qué PÁNFILO!";
    EXPECT_TRUE(CLocalizationMgr::CheckProfanity(accented, ""));
    EXPECT_EQ(accented, "¡Qué -!");
}

// The whole way: an update downloaded through the storage manager replaces the hints of the
// shipped set in the game's content manager, and a broken one leaves the shipped hints.
class ContentUpdatesIntoTheGame : public FakeServerFixture
{
protected:
    void SetUp() override
    {
        FakeServerFixture::SetUp();
        CGlobalConfig::SetInstance(&m_config);
        m_config.GetLocalConfig().m_buildVersion = 142;
        m_config.GetLocalConfig().m_contentVersion = 1;
        m_config.GetAppConfig().m_contentVersions.m_versionID = 2;
    }
    void TearDown() override
    {
        CGlobalConfig::SetInstance(nullptr);
        FakeServerFixture::TearDown();
    }

    // Downloads the update as version 2 and loads the tables into the game's manager.
    void Load(const std::string& update, CGameContentMgr& game, CContentUpdates& updates)
    {
        m_backend.m_files["gameContent2.json.gz"] = {true, update};
        game.Init(CGameContentMgr::TInitInfo());
        m_tables = std::make_unique<CContentMgrTables>(game);
        m_updateStore = std::make_unique<MemoryStore>();
        CContentUpdates::TInitInfo info{m_updateStore.get(), &m_storage, m_tables.get()};
        ASSERT_TRUE(updates.Init(info));
        CVexaLatentResult* result = updates.LoadDynamicContent();
        m_backend.Pump();
        EXPECT_TRUE(result->IsSucceeded()) << update;
    }
    bool Run(const std::string& update)
    {
        CGameContentMgr game;
        CContentUpdates updates;
        Load(update, game, updates);
        return game.FindDefinition(8299) != nullptr && game.FindDefinition(8201) == nullptr;
    }

    ScopedResourceRoot m_root{KESTROVA_SOURCE_DIR "/assets"};
    CGlobalConfig m_config;
    // What the updates of the last Load work through.
    std::unique_ptr<CContentMgrTables> m_tables;
    std::unique_ptr<MemoryStore> m_updateStore;
};

TEST_F(ContentUpdatesIntoTheGame, ReplacesTheNamedTable)
{
    EXPECT_TRUE(Run(std::string(R"({"updates":[{"name":"Hints.json","content":[)") + kHintRow + "]}]}"));
}

TEST_F(ContentUpdatesIntoTheGame, ABrokenUpdateLeavesTheShippedTable)
{
    testsupport::LogCapture log;
    EXPECT_FALSE(Run(R"({"updates":[{"name":"Hints.json","content":[{"ID":8299},3]}]})"));
    EXPECT_TRUE(log.Contains("content update 2 rejected"));
}

// Rows that raise the snapshot's exception or are refused fail the trial, and nothing raised
// reaches the fatal event.
TEST_F(ContentUpdatesIntoTheGame, AnUpdateWhoseRowsRaiseOrAreRefusedIsRejected)
{
    for (const char* update : {R"({"updates":[{"name":"CardLevels.json","content":[{"ID":9100}]}]})",
                               R"({"updates":[{"name":"Hints.json","content":[{"ID":8299},{"ID":8299}]}]})",
                               R"({"updates":[{"name":"Hints.json","content":[{"ID":1001}]}]})"})
    {
        testsupport::CFatalSpy fatal;
        testsupport::LogCapture log;
        CGameContentMgr game;
        CContentUpdates updates;
        Load(update, game, updates);
        EXPECT_TRUE(log.Contains("content update 2 rejected")) << update;
        EXPECT_EQ(fatal.Count(), 0) << update;
        EXPECT_TRUE(updates.GetDownloadedTables().empty()) << update;
        ASSERT_NE(game.GetCardLevelsDef(), nullptr);
        EXPECT_FALSE(game.GetCardLevelsDef()->GetLevels().empty()) << "the shipped card levels";
        kengine::ClearRecordedMessageBoxes();
    }
}

// A table stored by an earlier run that does not load is dropped at start, with an ERROR line
// naming it, and the shipped one is used; the store forgets it.
TEST_F(ContentUpdatesIntoTheGame, AStoredTableThatFailsAtStartIsDropped)
{
    m_config.GetAppConfig().m_contentVersions.m_versionID = 2;
    MemoryStore store;
    store.SetValueForKey(CContentUpdates::kCacheVersionKey, 142);
    store.SetValueForKey(CContentUpdates::kCurrentVersionKey, 2);
    store.SetValueForKey(CContentUpdates::kTablesKey,
                         CContentUpdates::TablesToText({{"CardLevels.json", R"([{"ID":9100}])"},
                                                        {"Hints.json", std::string("[") + kHintRow + "]"}}));
    testsupport::CFatalSpy fatal;
    testsupport::LogCapture log;
    CGameContentMgr game;
    game.Init(CGameContentMgr::TInitInfo());
    CContentMgrTables tables(game);
    CContentUpdates updates;
    CContentUpdates::TInitInfo info{&store, &m_storage, &tables};
    ASSERT_TRUE(updates.Init(info));
    EXPECT_TRUE(updates.LoadDynamicContent()->IsSucceeded());
    EXPECT_EQ(fatal.Count(), 0);
    EXPECT_TRUE(log.Contains("Downloaded design table CardLevels.json does not load"));
    ASSERT_NE(game.GetCardLevelsDef(), nullptr);
    EXPECT_FALSE(game.GetCardLevelsDef()->GetLevels().empty()) << "the shipped card levels";
    EXPECT_NE(game.FindDefinition(8299), nullptr) << "the good downloaded table stays";
    CContentUpdates::TTables stored;
    ASSERT_TRUE(
        CContentUpdates::TablesFromText(store.GetStringForKey(CContentUpdates::kTablesKey, ""), stored));
    EXPECT_EQ(stored.count("CardLevels.json"), 0u);
    EXPECT_EQ(stored.count("Hints.json"), 1u);
    EXPECT_EQ(store.GetIntegerForKey(CContentUpdates::kCurrentVersionKey, 0), 2);
}
} // namespace
