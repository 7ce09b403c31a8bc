// The timed events' records on the local emulated backend: the server check, the lists, the
// reward steps and shares, the snapshot, and the server records' state machine with the
// cached position. The event definitions are tests/fixtures/data/events/Events.json.
#include "AssociationTestSupport.h"

#include "data/CityData.h"
#include "data/DataReader.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/RankingEventData.h"
#include "logic/RankingMgr.h"
#include "logic/commands/GameCmdEvents.h"
#include "support/LogCapture.h"
#include "server/VexaKeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace datatest
{
namespace
{
// Exercises the event records from the server check to the rewards and the ranking tables built
// from them. ServerEvent stores what the backend offers, while Record puts a running or ended
// event straight into the player's manager. Points then go in through AddProgress, whose latent
// object creates, finds or saves the record's server entity and has to be pumped before the stored
// values are read. Parametrised fixtures repeat the same course for the player's own ranked record
// and for the one an association shares. The last fixture adds a ranking manager and checks when a
// table is rebuilt and who appears in it.
const int kRanked = 9001;
const int kCoins = 9002;
// Tests that take a definition as parameter compare it with this id to decide whether the player
// must join an association first and which entity type is read.
const int kAssoc = 9003;
const int kChallenges = 9004;

class EventDataTest : public AssociationTest
{
protected:
    // The four ids above have to exist in this table. The server check test uses 4242 as a
    // definition that does not.
    std::map<std::string, std::string> ExtraTables() const override
    {
        return testsupport::ReadFixtureTables("data/events", {"Events.json"});
    }
    void SetUp() override
    {
        AssociationTest::SetUp();
        for (const char* type : {"gameEvent", "gameEventData", "sharedProfile"})
            m_server->RegisterEntityType(type, false, false);
        for (const char* type : {"assocEventData", "rankingEvent"})
            m_server->RegisterEntityType(type, true, false);
        ASSERT_NE(Events(), nullptr);
    }

    CEventMgrData* Events() { return CEventMgrData::GetInstance(); }

    // A "gameEvent" of the definition from now + startIn to now + endIn seconds.
    void ServerEvent(const std::string& id, int def, int startIn, int endIn)
    {
        // The backend's times are milliseconds while Now() is in seconds. The cast to long long
        // comes before the offset and the factor 1000, since a present-day time in milliseconds
        // does not fit in 32 bits.
        Store("gameEvent", "{\"id\":\"" + id + "\",\"eventDefID\":" + std::to_string(def) + ",\"universe\":\"" + kUniverse +
                               "\",\"startTime\":" + std::to_string((static_cast<long long>(Now()) + startIn) * 1000) +
                               ",\"endTime\":" + std::to_string((static_cast<long long>(Now()) + endIn) * 1000) + "}");
    }
    // A record of the definition held by the player, running from start to end (seconds from now).
    CEventData* Record(const std::string& id, int def, int start = -3600, int end = 86400)
    {
        CEventData::TEDInitInfo info(def, false);
        info.start = Now() + start;
        info.end = Now() + end;
        info.eventID = id;
        auto* record = new CEventData();
        EXPECT_TRUE(record->Init(info));
        EXPECT_TRUE(Events()->AddEventData(record));
        // Looked up again by id, so the test works on the record the manager really holds and gets
        // null if it was not taken.
        return Events()->GetEventData(id);
    }
    // Keeps the order of the list, so comparing the result also checks the sorting.
    std::vector<std::string> Ids(const std::vector<CEventData*>& list)
    {
        std::vector<std::string> out;
        for (const CEventData* record : list)
            out.push_back(record->GetEventID());
        return out;
    }
    TJson Snapshot(const CGameObjectData& object)
    {
        CDataSnapshot::CObjectItemHandler handler(object);
        // A deep copy (second argument 1) that lives on after the handler is gone at the end of
        // this method. TJson frees it with cJSON_Delete.
        return TJson(cJSON_Duplicate(handler.GetNode(), 1), cJSON_Delete);
    }
    // Walks the children in the order they were written, so a comparison fails on a moved key as
    // well as on a missing one. A null object gives an empty list.
    std::vector<std::string> Keys(const cJSON* object)
    {
        std::vector<std::string> out;
        for (const cJSON* item = object != nullptr ? object->child : nullptr; item != nullptr; item = item->next)
            out.push_back(item->string);
        return out;
    }
};

TEST_F(EventDataTest, TheServerCheckTakesWhatStartsWithinADayAndHasNotEnded)
{
    // Starts 23 hours ahead, inside the one-day window, so it is upcoming. "ev-later" at 25 hours
    // is outside it, "ev-over" ended a second ago, and "ev-unknown" has no definition, which
    // leaves two records of five.
    ServerEvent("ev-soon", kRanked, 23 * 3600, 30 * 3600);
    ServerEvent("ev-over", kCoins, -7200, -1);
    ServerEvent("ev-now", kCoins, -60, 3600);
    ServerEvent("ev-later", kChallenges, 25 * 3600, 30 * 3600);
    ServerEvent("ev-unknown", 4242, -60, 3600);
    EXPECT_TRUE(Run<CGameCmdCheckServerEvents>(CGameCmdCheckServerEvents::TMAESInitInfo()).Succeeded());
    EXPECT_EQ(Ids(Events()->GetUpcomingList()), std::vector<std::string>({"ev-soon"}));
    EXPECT_EQ(Ids(Events()->GetActiveList()), std::vector<std::string>({"ev-now"}));
    EXPECT_EQ(Events()->GetEvents().size(), 2u);
    EXPECT_TRUE(Events()->ThereAreNewEvents(true));
    EXPECT_TRUE(Run<CGameCmdMarkAllEventsSeen>(CGameCmdMarkAllEventsSeen::TMAESInitInfo()).Succeeded());
    EXPECT_FALSE(Events()->ThereAreNewEvents(false));
}

TEST_F(EventDataTest, NothingFoundIsAnEmptyCheckAndAStartedDefinitionIgnoresItsSecondEvent)
{
    // With no event stored the search finds nothing, and the check still counts as a success
    // instead of passing an error on.
    EXPECT_TRUE(Pump(Events()->CheckServerEvents()).Succeeded());
    EXPECT_TRUE(Events()->GetEvents().empty());
    // The first event of the definition ended already: a second of that definition is not taken.
    Record("ev-old", kCoins, -7200, -10);
    ServerEvent("ev-new", kCoins, -60, 3600);
    EXPECT_TRUE(Pump(Events()->CheckServerEvents()).Succeeded());
    EXPECT_EQ(Events()->GetEventData("ev-new"), nullptr);
    EXPECT_EQ(Ids(Events()->GetClosedList()), std::vector<std::string>({"ev-old"}));
}

TEST_F(EventDataTest, TheEventTimeShiftMovesTheWindow)
{
    // The shift is subtracted from both ends: the start becomes Now() - 60 - 7200 and the end
    // Now() + 3600 - 7200, an hour ago. The event the server calls running is therefore already
    // finished for this player.
    Player().SetEventOffset(7200);
    ServerEvent("ev-now", kCoins, -60, 3600);
    EXPECT_TRUE(Pump(Events()->CheckServerEvents()).Succeeded());
    const CEventData* record = Events()->GetEventData("ev-now");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetStart(), Now() - 60 - 7200);
    EXPECT_TRUE(record->IsFinished());
}

TEST_F(EventDataTest, ALoadDropsRecordsPastTheirLifetimeAndKeepsTheSnapshotKeys)
{
    // Both records started 20 days ago, so only their ends differ: 13 days ago is kept, 14 days
    // and one second ago is dropped. The age therefore counts from the end of the event.
    CEventData* kept = Record("ev-kept", kChallenges, -20 * 86400, -13 * 86400);
    Record("ev-gone", kCoins, -20 * 86400, -14 * 86400 - 1);
    kept->SetChallengeStars(1, 2);
    kept->SetTeamSaved(true);
    TJson record = Snapshot(*kept);
    // The list fixes names and order of the saved keys. "teamData" and "stars" are there because
    // the record was given a saved team and a challenge result just before.
    EXPECT_EQ(Keys(record.get()), std::vector<std::string>({"dataID", "defID", "amount", "teamSaved", "isNew", "start",
                                                            "end", "lastFindPos", "entityID", "rankingEntityID",
                                                            "teamData", "stars"}));
    // Taken from the live manager, which still holds both records; the old one is dropped while
    // loading.
    TJson saved = Snapshot(*Events());
    CEventMgrData loaded;
    loaded.LoadFromSnapshot(DataReader::HandlerOf(saved.get()));
    ASSERT_EQ(loaded.GetEvents().size(), 1u);
    const CEventData* back = loaded.GetEventData("ev-kept");
    ASSERT_NE(back, nullptr);
    // Setting index 1 fills the skipped index 0 with zero stars, and the amount is the sum, 0 + 2.
    EXPECT_EQ(back->GetStars(), std::vector<int>({0, 2}));
    EXPECT_EQ(back->GetAmount(), 2);
    EXPECT_TRUE(back->IsTeamSaved());
    EXPECT_NE(back->GetEventTeam(), nullptr);

    // Without "teamData" and "stars" the record has no team and no stars.
    cJSON_DeleteItemFromObject(record.get(), "teamData");
    cJSON_DeleteItemFromObject(record.get(), "stars");
    CEventData bare;
    bare.LoadFromSnapshot(DataReader::HandlerOf(record.get()));
    EXPECT_EQ(bare.GetEventTeam(), nullptr);
    EXPECT_TRUE(bare.GetStars().empty());
}

struct SStepCase
{
    int position;
    int step;
    bool rewards;
};

// The parameter comes through WithParamInterface because the base fixture is already a gtest Test.
// TestWithParam would bring in that base a second time.
class RankedStepTest : public EventDataTest, public ::testing::WithParamInterface<SStepCase>
{
};

TEST_P(RankedStepTest, APositionReachesTheBandItStartsIn)
{
    CEventData* record = Record("ev-ranked", kRanked);
    // The amount is the same for each case, so the outcome depends on the position alone. At
    // position 0 even a record with points has no rewards.
    record->UpdateAmount(3);
    record->UpdatePosition(GetParam().position);
    EXPECT_EQ(record->GetStepQuantity(), GetParam().step);
    EXPECT_EQ(record->HasRewards(), GetParam().rewards);
    // Ranked rewards wait for the end.
    EXPECT_FALSE(record->IsCompleted());
}

// The step is the first place of the band a position falls in: 3 gives 2, 7 gives 4, and from 11
// on the last band is open, so 500 still gives 11. Position 0 stands for not placed and reaches
// nothing.
INSTANTIATE_TEST_SUITE_P(Steps, RankedStepTest,
                         ::testing::Values(SStepCase{0, 0, false}, SStepCase{1, 1, true}, SStepCase{3, 2, true},
                                           SStepCase{7, 4, true}, SStepCase{11, 11, true}, SStepCase{500, 11, true}));

TEST_F(EventDataTest, AGoalReachedEarlyIsCollectedWhileRunningOnce)
{
    CEventData* record = Record("ev-coins", kCoins);
    EXPECT_FALSE(record->CanCollect());
    // 120 points pass the step at 100 without completing the event. The next 180 bring the amount
    // to 300, which completes it although its end is still a day away.
    record->AddProgress(120);
    EXPECT_EQ(record->GetStepQuantity(), 100);
    EXPECT_FALSE(record->IsCompleted());
    record->AddProgress(180);
    EXPECT_TRUE(record->IsCompleted());
    EXPECT_TRUE(record->CanCollect());
    // The lists are filled from the records' state, so they are brought up to date here before the
    // collectable one is read.
    Events()->FillLists();
    EXPECT_EQ(Ids(Events()->GetCollectableList()), std::vector<std::string>({"ev-coins"}));
    // Read before collecting, so the checks measure the gain of 5 and do not depend on what a new
    // game starts with.
    const int premium = Player().GetItemAmount(101);
    CGameCmdCollectEvent::TSTInitInfo collect;
    collect.eventId = "ev-coins";
    EXPECT_TRUE(Run<CGameCmdCollectEvent>(collect).Succeeded());
    EXPECT_EQ(Player().GetItemAmount(101), premium + 5);
    EXPECT_EQ(Ids(Events()->GetClosedList()), std::vector<std::string>({"ev-coins"}));
    // Only created and asked, never handed to the command manager, so the test owns it and has to
    // release it.
    std::unique_ptr<CGameCmdCollectEvent> again(CGameCommand::CreateAndInit<CGameCmdCollectEvent>(collect));
    EXPECT_FALSE(again->CanExecute());
    // An unknown id changes nothing.
    Events()->CollectEvent("ev-none");
    EXPECT_EQ(Player().GetItemAmount(101), premium + 5);
}

TEST_F(EventDataTest, ModifyFailsWithoutTheRecordAndChallengeResultsKeepTheBest)
{
    CGameCmdModifyEvent::SGCMEInitInfo modify;
    modify.eventID = "ev-none";
    modify.amount = 3;
    // Unlike the challenge result at the end of this test, which succeeds quietly for an unknown
    // event, a change of amount reports the missing record as a failure.
    EXPECT_TRUE(Run<CGameCmdModifyEvent>(modify).Failed());
    CEventData* record = Record("ev-cup", kChallenges);
    CGameCmdSaveEventChallengeResult::TSTInitInfo result;
    result.eventId = "ev-cup";
    result.challengeIndex = 1;
    // The order tries a first result, a worse one, a better one and none at all. Only 2 and 3 may
    // change the record, so index 1 ends at 3 and the amount is 3, not the sum of the tries.
    for (int stars : {2, 1, 3, 0})
    {
        result.stars = stars;
        EXPECT_TRUE(Run<CGameCmdSaveEventChallengeResult>(result).Succeeded());
    }
    EXPECT_EQ(record->GetStars(), std::vector<int>({0, 3}));
    EXPECT_EQ(record->GetAmount(), 3);
    EXPECT_TRUE(record->IsCompleted());
    result.eventId = "ev-none";
    EXPECT_TRUE(Run<CGameCmdSaveEventChallengeResult>(result).Succeeded());
}

TEST_F(EventDataTest, ARankedRecordCreatesItsEntityAndSavesItsPoints)
{
    CEventData* record = Record("ev-ranked", kRanked);
    // A record made here, not loaded, is known to have no entity yet, so it goes straight to
    // creating one without a search.
    EXPECT_TRUE(record->NeedsCreate());
    EXPECT_TRUE(Pump(record->AddProgress(2)).Succeeded());
    ASSERT_FALSE(record->GetRankingEntityID().empty());
    EXPECT_EQ(StoredText("gameEventData", record->GetRankingEntityID(), "userDataID"), MainID());
    EXPECT_EQ(StoredText("gameEventData", record->GetRankingEntityID(), "amount"), "2");
    // Everybody may read the entity, since other players' positions are counted from it, but only
    // its owner administers it.
    const auto& permissions = m_server->m_permissionsOf["gameEventData"];
    EXPECT_EQ(permissions.m_read, std::vector<std::string>({"ALL"}));
    EXPECT_EQ(permissions.m_admin, std::vector<std::string>({m_user}));
    // The entity exists now, so this call saves to it. The stored value is the whole amount, 2 + 3
    // = 5, not the points added.
    EXPECT_TRUE(Pump(record->AddProgress(3)).Succeeded());
    EXPECT_EQ(StoredText("gameEventData", record->GetRankingEntityID(), "amount"), "5");
    EXPECT_FALSE(record->IsAmountChanged());
}

TEST_F(EventDataTest, AStoredIdTheBackendLostCreatesANewEntity)
{
    CEventData* record = Record("ev-ranked", kRanked);
    record->UpdateAmount(4);
    TJson saved = Snapshot(*record);
    // A saved id sends the loaded record to loading. The backend has no "gone-1", so the update
    // has to fall back to creating and must replace the id.
    cJSON_ReplaceItemInObject(saved.get(), "rankingEntityID", cJSON_CreateString("gone-1"));
    CEventData loaded;
    loaded.LoadFromSnapshot(DataReader::HandlerOf(saved.get()));
    EXPECT_TRUE(loaded.NeedsLoad());
    EXPECT_TRUE(Pump(loaded.UpdateEntities()).Succeeded());
    EXPECT_NE(loaded.GetRankingEntityID(), "gone-1");
    EXPECT_FALSE(loaded.GetRankingEntityID().empty());
    EXPECT_TRUE(loaded.IsEntityReady());
    // A loaded record without an id finds the one stored for the player.
    cJSON_ReplaceItemInObject(saved.get(), "rankingEntityID", cJSON_CreateString(""));
    // A loaded record without an id can't tell whether its entity was ever made, so it searches
    // first. Creating at once could leave the player with two entities for one event.
    CEventData again;
    again.LoadFromSnapshot(DataReader::HandlerOf(saved.get()));
    EXPECT_TRUE(again.NeedsFind());
    EXPECT_TRUE(Pump(again.UpdateEntities()).Succeeded());
    EXPECT_EQ(again.GetRankingEntityID(), loaded.GetRankingEntityID());
}

// A create the backend refuses as existing (40000058) goes back to finding once; a find that
// still misses fails with 204 rather than creating again, and the next update finds the record.
struct SRefusedCreateCase
{
    const char* name;
    int def;
    const char* type;
    // Finds of the type before the failure: the association's record is looked for first.
    size_t finds;
};

class RefusedCreateTest : public EventDataTest, public ::testing::WithParamInterface<SRefusedCreateCase>
{
};

TEST_P(RefusedCreateTest, FindsOnceAndFailsWhenTheRecordIsStillMissing)
{
    const SRefusedCreateCase& c = GetParam();
    // An association event takes no points without an association, so the player has to be a
    // member before AddProgress is called.
    if (c.def == kAssoc)
    {
        Store("association", AssocBody("club-r", {m_user}, {m_user}));
        JoinStored("club-r");
    }
    CEventData* record = Record("ev-refused", c.def);
    // Each create of this type is refused until the entry is erased, while nothing is stored that
    // a search could find.
    m_server->m_refuseCreate[c.type] = 40000058;
    // Counts the logged searches that begin with the type and a space. The space ends the name, so
    // a longer type name with the same beginning is not counted.
    const auto Finds = [&]() {
        return static_cast<size_t>(std::count_if(m_server->m_finds.begin(), m_server->m_finds.end(),
                                                 [&](const std::string& find) { return find.rfind(std::string(c.type) + " ", 0) == 0; }));
    };
    const testsupport::SSpy failed = Pump(record->AddProgress(2));
    EXPECT_TRUE(failed.Failed());
    // The error is that of the search which came last, not the refusal's 40000058.
    EXPECT_EQ(failed.m_nError, 204);
    EXPECT_EQ(Finds(), c.finds);
    EXPECT_FALSE(record->IsEntityReady());

    // The other copy is there now: the next update finds it instead of failing at once.
    m_server->m_refuseCreate.erase(c.type);
    // The two entity types spell the event's key differently, "eventDataID" for the association
    // and "eventDataId" for the player. A body with the wrong spelling would not be found.
    if (c.def == kAssoc)
        Store(c.type, "{\"id\":\"ae-r\",\"eventDataID\":\"ev-refused\",\"assocID\":\"club-r\",\"universe\":\"" +
                          std::string(kUniverse) + "\",\"totalAmount\":3,\"members\":[[\"" + m_user + "\",3]]}");
    else
        Store(c.type, "{\"id\":\"ge-r\",\"eventDataId\":\"ev-refused\",\"userDataID\":\"" + MainID() +
                          "\",\"universe\":\"" + std::string(kUniverse) + "\",\"amount\":3}");
    EXPECT_TRUE(Pump(record->UpdateEntities()).Succeeded());
    EXPECT_TRUE(record->IsEntityReady());
}

// The player's new record goes straight to the create, is refused and searches once: 1. The
// association's searches first, then is refused and searches again: 2. A higher number would mean
// that it keeps circling between create and find.
INSTANTIATE_TEST_SUITE_P(Records, RefusedCreateTest,
                         ::testing::Values(SRefusedCreateCase{"PlayersRankedRecord", kRanked, "gameEventData", 1},
                                           SRefusedCreateCase{"AssociationsRecord", kAssoc, "assocEventData", 2}),
                         [](const ::testing::TestParamInfo<SRefusedCreateCase>& info) { return std::string(info.param.name); });

// Points added while the record's save is out: the save answers them, carries the older
// amount, and the next update sends the new one.
struct SSaveOutCase
{
    const char* name;
    int def;
};

class SaveOutTest : public EventDataTest, public ::testing::WithParamInterface<SSaveOutCase>
{
protected:
    // The player's own points as the backend holds them.
    int StoredOwnAmount(const CEventData& record)
    {
        // A ranked entity belongs to one player, so its amount is his own. An association's entity
        // holds a list of [user, amount] pairs that has to be searched for his entry.
        if (GetParam().def != kAssoc)
            return std::atoi(StoredText("gameEventData", record.GetRankingEntityID(), "amount").c_str());
        TJson json = Stored("assocEventData", record.GetAssocRecord() != nullptr ? record.GetAssocRecord()->GetId() : "");
        const cJSON* pair = nullptr;
        cJSON_ArrayForEach(pair, cJSON_GetObjectItem(json.get(), "members"))
        {
            const cJSON* user = cJSON_GetArrayItem(pair, 0);
            if (cJSON_IsString(user) && m_user == user->valuestring)
                return cJSON_GetArrayItem(pair, 1)->valueint;
        }
        // Tells a player without an entry apart from one with zero points.
        return -1;
    }
};

TEST_P(SaveOutTest, PointsAddedMeanwhileReachTheServerWithTheNextUpdate)
{
    if (GetParam().def == kAssoc)
    {
        Store("association", AssocBody("club-s", {m_user}, {m_user}));
        JoinStored("club-s");
    }
    CEventData* record = Record("ev-out", GetParam().def);
    // Pumped to its end first, so that the entity exists and the next call sends a save, not the
    // create.
    ASSERT_TRUE(Pump(record->AddProgress(1)).Succeeded());
    ASSERT_EQ(StoredOwnAmount(*record), 1);
    // Left pending on purpose. This save carries 1 + 2 = 3; the 4 points added next raise only the
    // local amount, to 7.
    CVexaLatentObject* out = record->AddProgress(2);
    ASSERT_TRUE(out->IsPending());
    EXPECT_EQ(record->AddProgress(4), out) << "the save that is out answers";
    EXPECT_EQ(record->GetAmount(), 7);
    ASSERT_TRUE(Pump(out).Succeeded());
    EXPECT_EQ(StoredOwnAmount(*record), 3);
    EXPECT_TRUE(record->IsAmountChanged()) << "the save carried the older amount";
    // The mark left by IsAmountChanged makes this update send the 7. Were it cleared by the older
    // save, the 4 points would stay on the device.
    ASSERT_TRUE(Pump(record->UpdateEntities()).Succeeded());
    EXPECT_EQ(StoredOwnAmount(*record), 7);
    EXPECT_FALSE(record->IsAmountChanged());
}

INSTANTIATE_TEST_SUITE_P(Records, SaveOutTest,
                         ::testing::Values(SSaveOutCase{"PlayersRankedRecord", kRanked},
                                           SSaveOutCase{"AssociationsRecord", kAssoc}),
                         [](const ::testing::TestParamInfo<SSaveOutCase>& info) { return std::string(info.param.name); });

TEST_F(EventDataTest, PositionsCountLargerAmountsAndAreCachedForTheInterval)
{
    for (const auto& other : std::vector<std::pair<std::string, int>>{{"a", 9}, {"b", 5}, {"c", 2}})
        Store("gameEventData", "{\"id\":\"r-" + other.first + "\",\"eventDataId\":\"ev-ranked\",\"userDataID\":\"md-" +
                                   other.first + "\",\"universe\":\"" + kUniverse + "\",\"amount\":" +
                                   std::to_string(other.second) + "}");
    CEventData* record = Record("ev-ranked", kRanked);
    // The points must be stored before the position is searched. With 5 against 9, 5 and 2 only
    // one amount is larger, so the place is 1 + 1 = 2.
    EXPECT_TRUE(Pump(record->AddProgress(5)).Succeeded());
    EXPECT_TRUE(Pump(record->FindRankingPos(false)).Succeeded());
    // Only larger amounts count: the equal one shares the place.
    EXPECT_EQ(record->GetPosRanking(), 2);
    // The position is also kept in the key-value store, under a key that holds the event's id, so
    // events do not share an entry.
    EXPECT_EQ(m_mgr->GetKeyValueStore()->GetIntegerForKey("PosRankedEvent: ev-ranked", -1), 2);
    Store("gameEventData", "{\"id\":\"r-d\",\"eventDataId\":\"ev-ranked\",\"userDataID\":\"md-d\",\"universe\":\"" +
                               std::string(kUniverse) + "\",\"amount\":50}");
    Advance(600);
    // The new entity with 50 points would already move the player to 3, so an unchanged 2 shows
    // that no new count was made.
    EXPECT_TRUE(Pump(record->FindRankingPos(false)).Succeeded());
    EXPECT_EQ(record->GetPosRanking(), 2);
    // Adds to the 600 seconds before, 1201 in all, which is past the interval. Now 9 and 50 are
    // larger, the place is 3, and it falls in the band that starts at 2.
    Advance(601);
    EXPECT_TRUE(Pump(record->FindRankingPos(false)).Succeeded());
    EXPECT_EQ(record->GetPosRanking(), 3);
    EXPECT_EQ(record->GetStepQuantity(), 2);

    CEventData* idle = Record("ev-idle", kRanked);
    // A record without points gets no place, even with the argument true.
    EXPECT_TRUE(Pump(idle->FindRankingPos(true)).Succeeded());
    EXPECT_EQ(idle->GetPosRanking(), 0);
}

TEST_F(EventDataTest, AssociationEventsShareTheirRecordAndThePrestige)
{
    Store("association", AssocBody("club-a", {m_user, "u2", "u3", "u4"}, {m_user}));
    JoinStored("club-a");
    Store("assocEventData", "{\"id\":\"ae-1\",\"eventDataID\":\"ev-assoc\",\"assocID\":\"club-a\",\"universe\":\"" +
                                std::string(kUniverse) +
                                "\",\"totalAmount\":999,\"members\":[[\"u2\",7],[\"u3\",5],[\"u4\",1],[\"" + m_user +
                                "\",2],[\"gone\",50]]}");
    // The stored record is set up to tell the sources apart: a total of 999 that matches no sum of
    // its members, and an entry "gone" for a user who is not in the association.
    CEventData* record = Record("ev-assoc", kAssoc);
    EXPECT_TRUE(record->NeedsFind());
    EXPECT_TRUE(Pump(record->UpdateEntities()).Succeeded());
    EXPECT_EQ(record->GetAmount(), 2);
    // After the search alone the total is taken as it was stored. It is only counted anew when the
    // player's own points are added below.
    EXPECT_EQ(record->GetAssocTotal(), 999);
    EXPECT_TRUE(Pump(record->AddProgress(4)).Succeeded());
    // The total counts current members only: 7 + 5 + 1 + 6.
    EXPECT_EQ(record->GetAssocTotal(), 19);
    EXPECT_EQ(record->GetTotalAmount(), 19);
    EXPECT_EQ(record->GetStepQuantity(), 10);
    // u2, the player (6) and "gone" (who left, but is held) reach "minQuantity" 5; u3 too.
    EXPECT_EQ(record->GetNumRewardedMembers(), 4);
    // Item 106 is shared among the rewarded members: 100 / 4 = 25. "gone" counts here although his
    // points are left out of the total, so a member leaving does not raise the share of the
    // others.
    EXPECT_EQ(record->GetCurrentRewards()[106], 25);
    EXPECT_EQ(record->GetCurrentRewards()[100], 40);
}

TEST_F(EventDataTest, ThreeQualifyingMembersGetAThirdOfThePrestigeRoundedUp)
{
    Store("association", AssocBody("club-b", {m_user, "u2", "u3"}, {m_user}));
    JoinStored("club-b");
    CEventData* record = Record("ev-assoc", kAssoc);
    // Nothing stored: the record is created with the player's own entry.
    EXPECT_TRUE(Pump(record->AddProgress(6)).Succeeded());
    EXPECT_TRUE(record->IsEntityReady());
    ASSERT_NE(record->GetAssocRecord(), nullptr);
    const std::string id = record->GetAssocRecord()->GetId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(StoredText("assocEventData", id, "assocID"), "club-b");
    CSharedAssocEventData* shared = record->GetAssocRecord();
    // Written straight into the shared record, as if the other two had scored. With the player's 6
    // the total becomes 6 + 5 + 9 = 20, and 5 is just enough to qualify.
    shared->SetMemberAmount("u2", 5);
    shared->SetMemberAmount("u3", 9);
    EXPECT_TRUE(Pump(record->UpdateEntities()).Succeeded());
    EXPECT_EQ(record->GetAssocTotal(), 20);
    EXPECT_EQ(record->GetNumRewardedMembers(), 3);
    // 100 / 3 is 33.3 and is rounded up, so the shares may add up to slightly more than the whole,
    // here 102.
    EXPECT_EQ(record->GetCurrentRewards()[106], 34);
    // Nobody reaching "minQuantity" never divides by zero: the whole amount.
    for (const char* user : {"u2", "u3"})
        shared->SetMemberAmount(user, 4);
    // The player has to drop below 5 as well, or he would remain the one rewarded member.
    shared->SetMemberAmount(m_user, 4);
    EXPECT_EQ(record->GetNumRewardedMembers(), 0);
    EXPECT_EQ(record->GetCurrentRewards()[106], 100);
}

TEST_F(EventDataTest, AnAssociationEventWithoutAssociationTakesNoPoints)
{
    CEventData* record = Record("ev-assoc", kAssoc);
    CGameCmdModifyEvent::SGCMEInitInfo modify;
    modify.eventID = "ev-assoc";
    modify.amount = 3;
    // Refused before anything is counted: the amount stays 0, so no points wait for an association
    // joined later.
    EXPECT_TRUE(Run<CGameCmdModifyEvent>(modify).Failed());
    EXPECT_EQ(record->GetAmount(), 0);
    // Having nothing to update is a success, so an event without an association does not fail a
    // refresh of all records.
    EXPECT_TRUE(Pump(record->UpdateEntities()).Succeeded());
    EXPECT_EQ(record->GetAssocRecord(), nullptr);
}

TEST_F(EventDataTest, TheRefreshSearchesTheLastPositionOfEndedEventsOnce)
{
    CEventData* ended = Record("ev-ended", kRanked, -7200, -60);
    // Without points the ended record would get no place and no rewards. With 3 and nobody above,
    // it is first and becomes collectable.
    ended->UpdateAmount(3);
    // Runs beside the ended one to show that the final search is made only after the end. Marked
    // too early, its position would stay at a value that can still change.
    Record("ev-running", kRanked);
    EXPECT_TRUE(Run<CGameCmdUpdateEvents>(CGameCmdUpdateEvents::TMAESInitInfo()).Succeeded());
    EXPECT_TRUE(ended->IsLastFindPos());
    EXPECT_EQ(ended->GetPosRanking(), 1);
    EXPECT_FALSE(Events()->GetEventData("ev-running")->IsLastFindPos());
    EXPECT_EQ(Ids(Events()->GetCollectableList()), std::vector<std::string>({"ev-ended"}));
}
// Adds a ranking manager owned by the fixture itself, so the tests control when it starts and
// ends. It is initialised after the base fixture and ended before it, while the backend and the
// player's data still stand.
class EventTableTest : public EventDataTest
{
protected:
    void SetUp() override
    {
        EventDataTest::SetUp();
        ASSERT_TRUE(m_rankings.Init(CGameObject::TInitInfoBase()));
    }
    void TearDown() override
    {
        m_rankings.End();
        EventDataTest::TearDown();
    }
    // Another player's points in the event, with his public profile.
    void Points(const std::string& user, int amount)
    {
        OtherPlayer(user);
        // "md-" and the user's name must match the main-data id of the stored profile, because
        // that is how a row finds its nick. The entity id is built from the name too, so each user
        // is used once per test.
        Store("gameEventData", "{\"id\":\"r-" + user + "\",\"eventDataId\":\"ev-ranked\",\"userDataID\":\"md-" + user +
                                   "\",\"universe\":\"" + kUniverse + "\",\"amount\":" + std::to_string(amount) + "}");
    }
    // Gives each row as nick and amount, in the table's order. A missing table gives an empty
    // list, so the caller's comparison fails without a null access.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> out;
        const CRankingEventData* table = m_rankings.GetRankingEventData("ev-ranked");
        if (table != nullptr)
            for (const auto& row : table->GetPlayerRows())
                out.push_back(row.nick + " " + std::to_string(row.amount));
        return out;
    }

    CRankingMgr m_rankings;
};

TEST_F(EventTableTest, TheTableIsRebuiltFromRecordsWithPointsOnlyWhenOld)
{
    Points("u1", 4);
    Points("u2", 9);
    Points("u3", 0);
    // No profile is stored for "md-nobody". His 6 points would place him between the other two, so
    // a row for him would show at once.
    Store("gameEventData", "{\"id\":\"r-noprofile\",\"eventDataId\":\"ev-ranked\",\"userDataID\":\"md-nobody\",\"universe\":\"" +
                               std::string(kUniverse) + "\",\"amount\":6}");
    // The log line is the only sign of a rebuild when the rows stay the same, so the rebuilds are
    // counted through it.
    testsupport::LogCapture log;
    // Without a record of the event the player rebuilds nothing: no table yet fails.
    EXPECT_TRUE(Pump(m_rankings.LoadRankingEventData("ev-ranked")).Failed());
    Record("ev-ranked", kRanked);
    EXPECT_TRUE(Pump(m_rankings.LoadRankingEventData("ev-ranked")).Succeeded());
    // Highest first; the player without a public profile and the one without points are left out.
    EXPECT_EQ(Rows(), std::vector<std::string>({"Nick u2 9", "Nick u1 4"}));
    EXPECT_EQ(log.Count("CRankingMgr: event table ev-ranked rebuilt"), 1);

    // Stored before time moves, so the three rows that follow depend only on the table's age: at
    // 1200 seconds it is still used, at 1201 it is rebuilt.
    Points("u4", 20);
    Advance(1200);
    EXPECT_TRUE(Pump(m_rankings.LoadRankingEventData("ev-ranked")).Succeeded());
    EXPECT_EQ(Rows().size(), 2u) << "not older than rankingUpdateTime";
    Advance(1);
    EXPECT_TRUE(Pump(m_rankings.LoadRankingEventData("ev-ranked")).Succeeded());
    EXPECT_EQ(Rows(), std::vector<std::string>({"Nick u4 20", "Nick u2 9", "Nick u1 4"}));
    EXPECT_EQ(log.Count("CRankingMgr: event table ev-ranked rebuilt"), 2);
}

TEST_F(EventTableTest, ALostWriteReadsTheStoredTable)
{
    Points("u1", 4);
    Record("ev-ranked", kRanked);
    EXPECT_TRUE(Pump(m_rankings.LoadRankingEventData("ev-ranked")).Succeeded());
    Points("u2", 9);
    // Makes the table old enough for a rebuild. Otherwise the second load would be answered
    // without a write and the conflict would never occur.
    Advance(1300);
    m_server->m_conflictType = "rankingEvent";
    // Refuses a single write. The load then reads the table that is stored and still succeeds, so
    // a player who loses the race sees rows instead of an error.
    m_server->m_conflictsLeft = 1;
    testsupport::LogCapture log;
    EXPECT_TRUE(Pump(m_rankings.LoadRankingEventData("ev-ranked")).Succeeded());
    EXPECT_TRUE(log.Contains("was not written"));
    // The stored table dates from the first load, before "u2" had points. His absence shows that
    // the rows built here were dropped and not mixed in.
    EXPECT_EQ(Rows(), std::vector<std::string>({"Nick u1 4"}));
}

TEST_F(EventTableTest, AnAssociationTableRanksTheRecordsByTotal)
{
    Store("association", AssocBody("club-a", {m_user}, {m_user}));
    JoinStored("club-a");
    // "club-y" has no points and is left out, which leaves two rows, 30 before 12.
    for (const auto& club : std::vector<std::pair<std::string, int>>{{"club-x", 30}, {"club-y", 0}, {"club-z", 12}})
        Store("assocEventData", "{\"id\":\"ae-" + club.first + "\",\"eventDataID\":\"ev-assoc\",\"assocID\":\"" +
                                    club.first + "\",\"assocName\":\"" + club.first + "\",\"universe\":\"" + kUniverse +
                                    "\",\"totalAmount\":" + std::to_string(club.second) + ",\"members\":[]}");
    CEventData* record = Record("ev-assoc", kAssoc);
    EXPECT_TRUE(Pump(m_rankings.LoadRankingEventData("ev-assoc")).Succeeded());
    const CRankingEventData* table = m_rankings.GetRankingEventData("ev-assoc");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->IsAssocEvent());
    ASSERT_EQ(table->GetAssocRows().size(), 2u);
    EXPECT_EQ(table->GetAssocRows()[0].assocID, "club-x");
    // Both answers fit the index of the last row with a larger total: 20 lies below the 30 in row
    // 0, and 5 lies below the 12 in row 1.
    EXPECT_EQ(table->FindAssocByAmount(20), 0);
    EXPECT_EQ(table->FindAssocByAmount(5), 1);
    // The player's association is counted outside the table.
    EXPECT_TRUE(Pump(record->AddProgress(15)).Succeeded());
    // The position comes from counting the stored records, not from the table, which was built
    // before these points. Only 30 is above 15, so the place is 2.
    EXPECT_TRUE(Pump(record->FindRankingPos(false)).Succeeded());
    EXPECT_EQ(record->GetPosRanking(), 2);
}
} // namespace
} // namespace datatest
