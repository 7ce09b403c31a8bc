// The main data and the world data: a new game's values, saving and loading, the universe rule,
// nicks, properties and blocked users.
#include "data/MainData.h"
#include "DataTestSupport.h"
#include "data/AssociationMgrData.h"
#include "data/CityData.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MailMgrData.h"
#include "logic/GameRandomizer.h"
#include "system/GlobalConfig.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cctype>

using namespace datatest;

namespace
{
// Puts a main data record into the fixture's data manager, either as a new game or from JSON text,
// and checks what its getters then return. NewGame and Load both hand the record to the manager
// before filling it, and the manager holds it from then on. MainDataText goes the other way and
// writes a record as the text that Load reads, which gives the round trip. The parameterised
// fixture reuses Load with small handwritten saves to try one loading rule at a time.
class MainData : public DataTest
{
protected:
    // A new main data held by the manager.
    CMainData* NewGame(const std::string& universe)
    {
        // The manager takes over the raw pointer, so no test deletes it. A failed Init is recorded
        // by the non-fatal EXPECT_TRUE, and the pointer is returned all the same.
        CMainData* main = new CMainData();
        m_mgr->SetMainData(main);
        CMainData::TMainDataInitInfo info;
        info.universe = universe;
        EXPECT_TRUE(main->Init(info));
        return main;
    }

    // A fresh main data held by the manager (the old one goes), loaded from the text.
    CMainData* Load(const std::string& text)
    {
        // The swap comes before the text is read. A reloaded save brings back the same data ids,
        // so the old record has to leave the registry before the new one registers them.
        CMainData* main = new CMainData();
        m_mgr->SetMainData(main);
        CDataSnapshot snapshot;
        EXPECT_TRUE(snapshot.SetStorageItem("MAIN_DATA", text));
        EXPECT_TRUE(snapshot.LoadKeyObject(main, m_user));
        return main;
    }

    CGameRandomizer m_randomizer;
};

TEST_F(MainData, NewGameHasItsWorldFlagsAndGuestNick)
{
    CMainData* main = NewGame("international02");
    EXPECT_EQ(main->GetUniverse(), "international02");
    ASSERT_NE(main->GetWorldData(), nullptr);
    EXPECT_TRUE(main->GetWorldData()->GetPlayerData()->IsInitialised());
    EXPECT_TRUE(main->GetWorldData()->GetCityData()->IsInitialised());
    EXPECT_TRUE(main->GetWorldData()->GetAssociationMgrData()->IsInitialised());
    ASSERT_NE(main->GetMailMgr(), nullptr);
    // The counts fix how many properties a new game starts with, three boolean and one integer. A
    // new starting property has to change them.
    EXPECT_EQ(main->GetPropInt("starterPackExpiration"), 0);
    EXPECT_EQ(main->GetBProps().size(), 3u);
    EXPECT_EQ(main->GetIProps().size(), 1u);
    const std::string nick = main->GetNick();
    // The prefix "Guest-" takes 6 characters and the random part 8, which makes 14.
    ASSERT_EQ(nick.size(), 14u);
    EXPECT_EQ(nick.substr(0, 6), "Guest-");
    // The cast matters because std::isalnum is undefined for a negative char.
    for (char c : nick.substr(6))
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << nick;
    // A generated guest nick does not count as a change, so no original nick is kept beside it.
    EXPECT_TRUE(main->GetNickOriginal().empty());
    EXPECT_FALSE(main->IsNickChanged());

    main->SetPropInt("starterPackExpiration", 5);
    EXPECT_EQ(main->GetPropInt("starterPackExpiration"), 5);
    EXPECT_EQ(main->GetIProps().size(), 1u) << "overwritten, not appended";
}

TEST_F(MainData, SaveAndLoadKeepEverythingSaved)
{
    CMainData* main = NewGame("international03");
    struct SNickSpy
    {
        int fired = 0;
        void OnNick(CMainData*) { ++fired; }
    } spy;
    TVexaEvent<CMainData>::TLink link;
    link.Link(main->m_nickEvent, &spy, &SNickSpy::OnNick);
    main->SetNick("CaptainNova", true);
    EXPECT_EQ(spy.fired, 1);
    main->SetPropBool("somePurchaseDone", true);
    main->SetPropInt("lastOfferSeen", 314);
    main->BlockUser("u-100", "loudfan");
    main->BlockUser("u-101", "nightowl");
    main->SetChatBlocked(true);
    main->SetLastNewShown(12);
    // One session from 1000 to 1600 should load as a total length of 600, with one session started
    // and one finished.
    main->OnSessionStarted(1000);
    main->OnSessionEnded(1600);
    // The id and the counter are copied now because Load replaces this main data, after which the
    // pointer must not be used.
    const int worldID = main->GetWorldData()->GetDataID();
    const int counter = main->PeekNextDataID();
    // The link is cut while the record that owns m_nickEvent still exists; Load below makes the
    // manager drop that record.
    link.Unlink();

    const std::string text = MainDataText(*main);
    cJSON* json = cJSON_Parse(text.c_str());
    EXPECT_EQ(cJSON_GetObjectItem(json, "VERSION_DATA")->valueint, 21);
    EXPECT_EQ(cJSON_GetObjectItem(json, "OBJTYPE")->valueint, 100);
    EXPECT_TRUE(cJSON_IsString(cJSON_GetObjectItem(json, "clientVersion")));
    // The raw JSON is checked apart from the load: once the session has ended, the saved
    // statistics hold no start time.
    EXPECT_EQ(cJSON_GetObjectItem(cJSON_GetObjectItem(json, "gameStats"), "sessionStart"), nullptr);
    cJSON_Delete(json);

    CMainData* loaded = Load(text);
    EXPECT_EQ(m_exceptions.m_raised.size(), 0u) << "the old main data left the registry first";
    EXPECT_EQ(loaded->GetUniverse(), "international03");
    EXPECT_EQ(loaded->GetLowerNick(), "captainnova");
    EXPECT_EQ(loaded->GetNick(), "CaptainNova");
    EXPECT_TRUE(loaded->IsNickChanged());
    EXPECT_TRUE(loaded->IsChatBlocked());
    EXPECT_TRUE(loaded->GetPropBool("somePurchaseDone"));
    EXPECT_EQ(loaded->GetPropInt("lastOfferSeen"), 314);
    EXPECT_TRUE(loaded->IsUserBlocked("u-101", ""));
    EXPECT_EQ(loaded->GetBlockedUsers().size(), 2u);
    EXPECT_EQ(loaded->GetLastNewShown(), 12);
    EXPECT_EQ(loaded->GetGameStats().totalSessionLength, 600);
    EXPECT_EQ(loaded->GetGameStats().numSessionsStarted, 1);
    EXPECT_EQ(loaded->GetGameStats().numSessionsFinished, 1);
    ASSERT_NE(loaded->GetWorldData(), nullptr);
    EXPECT_EQ(loaded->GetWorldData()->GetDataID(), worldID);
    // The registry finds the very same object under its saved id, so the loaded world was
    // registered and not only attached to the main data.
    EXPECT_EQ(m_mgr->FindObjData<CGameWorldData>(m_user, worldID), loaded->GetWorldData());
    // Only a lower bound is checked, since loading may itself hand out ids. A smaller counter
    // could give a new object an id that is already taken.
    EXPECT_GE(loaded->PeekNextDataID(), counter) << "the counter never goes back";
    // The lower-case nick is part of the saved text, so a record that was itself loaded has to
    // write it again.
    EXPECT_EQ(MainDataText(*loaded).find("captainnova") != std::string::npos, true);
}

// One row of the universe rule. The name becomes the test's suffix, so googletest needs it unique
// and free of spaces.
struct SUniverseCase
{
    const char* name;
    const char* saved; // null: no "universe" member
    bool fussion;
    const char* expected;
};

class MainDataUniverse : public MainData, public ::testing::WithParamInterface<SUniverseCase>
{
};

TEST_P(MainDataUniverse, LoadedUniverseFollowsTheRule)
{
    const SUniverseCase& c = GetParam();
    // The switch lives in the global configuration, so each row sets it, to false as well, and no
    // value left by an earlier row can decide the result.
    CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_universeFussion = c.fussion;
    // The outer object stays open here so that the universe member can be added before the closing
    // brace; without it the loader meets a save that lacks the member.
    std::string text = "{\"VERSION_DATA\":21,\"OBJTYPE\":100,\"dataID\":1,\"worldData\":{\"dataID\":2}";
    if (c.saved)
        text += std::string(",\"universe\":\"") + c.saved + "\"";
    text += "}";
    EXPECT_EQ(Load(text)->GetUniverse(), c.expected);
}

// With the switch on, "spain02" turns into "international00" while "qa00" stays as it is. With it
// off, a saved universe is kept, and a missing one still becomes "international00".
INSTANTIATE_TEST_SUITE_P(
    Rules, MainDataUniverse,
    ::testing::Values(SUniverseCase{"AbsentIsInternational", nullptr, false, "international00"},
                      SUniverseCase{"KeptWithoutFussion", "spain02", false, "spain02"},
                      SUniverseCase{"FussionPoolsOthers", "spain02", true, "international00"},
                      SUniverseCase{"FussionKeepsTestUniverse", "qa00", true, "qa00"},
                      SUniverseCase{"TestUniverseWithoutFussion", "qa00", false, "qa00"}),
    [](const ::testing::TestParamInfo<SUniverseCase>& info) { return info.param.name; });

TEST_F(MainData, WorldWithoutAssociationStateGetsAFreshOne)
{
    CMainData* main =
        Load("{\"VERSION_DATA\":21,\"OBJTYPE\":100,\"dataID\":1,\"nextDataID\":6,"
             "\"worldData\":{\"dataID\":2,\"playerData\":{\"dataID\":3},\"cityData\":{\"dataID\":4}}}");
    ASSERT_NE(main->GetWorldData(), nullptr);
    CAssociationMgrData* assoc = main->GetWorldData()->GetAssociationMgrData();
    ASSERT_NE(assoc, nullptr);
    EXPECT_TRUE(assoc->IsInitialised());
    // The save holds ids up to 4 and a counter of 6. The association data made during loading must
    // get an id above 6, so it cannot collide with a saved object.
    EXPECT_GT(assoc->GetDataID(), 6);
    EXPECT_EQ(main->GetWorldData()->GetPlayerData()->GetDataID(), 3);
}

TEST_F(MainData, RecordWithoutWorldDataLeavesNone)
{
    // The world is the number 7 instead of an object. That is treated as no world at all: the load
    // still succeeds, and no fresh world is made in its place.
    CMainData* main = Load("{\"VERSION_DATA\":21,\"OBJTYPE\":100,\"dataID\":1,\"worldData\":7}");
    EXPECT_EQ(main->GetWorldData(), nullptr);
    EXPECT_EQ(m_mgr->GetGameWorldData(), nullptr);
    EXPECT_TRUE(main->GetGameStats().numSessionsStarted == 0);
}

TEST_F(MainData, IllTypedListsLoadAsDefaults)
{
    // Each member breaks in its own way. A numeric userID reads as empty while its nick survives,
    // the bare string "junk" still takes a place in the list, an object where a list belongs gives
    // an empty list, and the text "9" is not converted to a number.
    CMainData* main = Load("{\"VERSION_DATA\":21,\"OBJTYPE\":100,\"dataID\":1,\"worldData\":{\"dataID\":2},"
                           "\"blockedUsers\":[{\"userID\":5,\"nick\":\"calm\"},\"junk\"],"
                           "\"bProps\":{\"name\":\"x\"},\"iProps\":[{\"name\":\"n\",\"value\":\"9\"}]}");
    ASSERT_EQ(main->GetBlockedUsers().size(), 2u);
    EXPECT_EQ(main->GetBlockedUsers()[0].userID, "");
    EXPECT_EQ(main->GetBlockedUsers()[0].nick, "calm");
    EXPECT_TRUE(main->GetBProps().empty());
    EXPECT_EQ(main->GetPropInt("n"), 0);
    EXPECT_EQ(m_exceptions.m_raised.size(), 0u);
}

TEST_F(MainData, BlockAndUnblockByIdOrNick)
{
    CMainData* main = NewGame("international00");
    main->BlockUser("u-1", "stormy");
    // The second call neither adds an entry nor renames the first, which is why "stormy" still
    // finds u-1 below.
    main->BlockUser("u-1", "renamed");
    EXPECT_EQ(main->GetBlockedUsers().size(), 1u) << "the id is already blocked";
    main->BlockUser("u-2", "breeze");
    main->BlockUser("u-3", "gale");
    // An empty argument leaves the match to the other one. Three entries shrink to two by nick,
    // then to one by id, and "breeze" remains.
    main->UnblockUser("", "stormy");
    EXPECT_FALSE(main->IsUserBlocked("u-1", ""));
    main->UnblockUser("u-3", "");
    ASSERT_EQ(main->GetBlockedUsers().size(), 1u);
    EXPECT_EQ(main->GetBlockedUsers()[0].nick, "breeze");
}

TEST_F(MainData, ManagerEndDeletesTheMainDataAndEmptiesTheRegistry)
{
    NewGame("international00");
    // Checked first so that the zero after End shows a registry that was emptied, not one that
    // never held anything.
    EXPECT_GT(m_mgr->GetNumRegistered(), 5u);
    m_mgr->End();
    EXPECT_EQ(m_mgr->GetMainData(), nullptr);
    EXPECT_EQ(m_mgr->GetNumRegistered(), 0u);
}
} // namespace
