// The association record and its small neighbours: what founding writes, what a stored record
// (another player's, so outside data) reads back as, who succeeds a president, the join request's
// expiry and the ranking row.
#include "AssociationTestSupport.h"

#include "data/AssocRankingEntityData.h"
#include "data/AssociationData.h"
#include "data/AssociationRequestData.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace datatest;

namespace
{
// Text and Load are the two halves of a round trip: one writes a record as JSON, the other reads
// such a text back, which lets the tests compare what is saved with what is understood.
class AssociationDataTest : public AssociationTest
{
protected:
    static std::string Text(const IStorableObject& object)
    {
        // The handler builds the object's JSON tree and owns it, so the text must be printed while
        // the handler is alive.
        CDataSnapshot::CObjectItemHandler handler(object);
        char* text = cJSON_PrintUnformatted(handler.GetNode());
        // A failed print gives null, and building a std::string from null is undefined, hence the
        // empty text.
        std::string out = text != nullptr ? text : "";
        // The printed text was allocated by cJSON and has to be released by it, after the copy
        // into out.
        cJSON_free(text);
        return out;
    }
    // Gives the top-level keys in the order of the text; keys of nested objects are not included.
    static std::vector<std::string> Keys(const std::string& text)
    {
        std::vector<std::string> keys;
        // A text that can't be parsed gives null here, over which the loop runs zero times, so the
        // result is an empty list.
        TJson json(cJSON_Parse(text.c_str()), cJSON_Delete);
        const cJSON* member = nullptr;
        cJSON_ArrayForEach(member, json.get())
            keys.push_back(member->string);
        return keys;
    }
    // A record loaded from the text as another player stored it.
    static bool Load(CAssociationData& record, const std::string& text)
    {
        // The transient owner marks the record as not belonging to the player's own stored
        // objects; the tests of requests and ranking rows load in the same way.
        return CVexaStorageMgr::LoadObjectFromText(record, CGameObjectData::kTransientOwner, text);
    }
    // The ids come out in the map's key order, not in the order of the stored list, so expected
    // lists have to be written sorted.
    static std::vector<std::string> Users(const CAssociationData::TMembers& map)
    {
        std::vector<std::string> users;
        for (const auto& entry : map)
            users.push_back(entry.first);
        return users;
    }
};

TEST_F(AssociationDataTest, FoundingMakesTheFounderItsOnlyMemberAdministratorAndPresident)
{
    CAssociationData record;
    CAssociationData::TADInitInfo info;
    info.transient = true;
    info.name = "Club Farola";
    info.motto = "Siempre";
    ASSERT_TRUE(record.Init(info));
    // The name is kept in small letters next to the text as typed, which lives on in the original
    // name.
    EXPECT_EQ(record.GetName(), "club farola");
    EXPECT_EQ(record.GetOriginalName(), "Club Farola");
    EXPECT_EQ(record.GetUniverse(), kUniverse);
    EXPECT_TRUE(record.IsOpen());
    // Founder, administrator and president are the same user, and both maps pair his id with his
    // data id.
    const CAssociationData::TMembers only = {{m_user, m_mainID}};
    EXPECT_EQ(record.GetMembers(), only);
    EXPECT_EQ(record.GetAdmins(), only);
    EXPECT_EQ(record.GetPresident(), m_user);
    EXPECT_GE(record.GetRandomIndex(), 0);
    EXPECT_LE(record.GetRandomIndex(), 20);
    EXPECT_EQ(record.GetPrestigeUpdateTS(), Now());

    // Keys keeps the order of the text, so a field that is added, dropped, renamed or moved in the
    // saved record fails this comparison.
    const std::vector<std::string> order = {"dataID", "version", "open", "universe", "name", "originalName",
                                            "motto", "president", "randomIndex", "rankingPos", "prestige",
                                            "prestigeUpdateTS", "shield", "members", "admins"};
    EXPECT_EQ(Keys(Text(record)), order);
}

TEST_F(AssociationDataTest, RandomIndexIsDrawnUpToTwentyAtFoundingAndUpToFiveForALoadWithoutOne)
{
    int highestLoaded = 0;
    int highestFounded = 0;
    // Enough draws to make the bounds visible: with six equally likely values, the chance that 200
    // loads miss the 5 is about 1 in 10 to the 15.
    for (int i = 0; i < 200; ++i)
    {
        CAssociationData loaded;
        // The text has no randomIndex, which is what makes the load draw one.
        ASSERT_TRUE(Load(loaded, R"({"id":"a1","name":"x"})"));
        highestLoaded = std::max(highestLoaded, loaded.GetRandomIndex());
        EXPECT_GE(loaded.GetRandomIndex(), 0);
        CAssociationData founded;
        CAssociationData::TADInitInfo info;
        info.transient = true;
        ASSERT_TRUE(founded.Init(info));
        highestFounded = std::max(highestFounded, founded.GetRandomIndex());
    }
    // An exact match, so it proves both that 5 can be drawn and that nothing above it is.
    EXPECT_EQ(highestLoaded, 5);
    // Separates the two ranges: a founding that drew from 0 to 5 as well would fail here.
    EXPECT_GT(highestFounded, 5);
    EXPECT_LE(highestFounded, 20);
}

struct SUniverseCase
{
    const char* name;
    // The value the global setting takes for this row.
    bool fussion;
    const char* stored;
    // The universe expected after loading, which differs from the stored one only in the fused
    // pool.
    const char* loaded;
};

// Adds a row of the universe table to the data fixture; a single row is checked on three types of
// record.
class AssociationUniverseTest : public AssociationDataTest, public ::testing::WithParamInterface<SUniverseCase>
{
};

TEST_P(AssociationUniverseTest, TheUniverseRuleAppliesToTheRecordRequestAndRankingRow)
{
    // Set before the loads, because the rule is applied while a record is read and not when its
    // universe is asked for.
    CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_universeFussion = GetParam().fussion;
    // One body serves all three types, since each reads the id and the universe from the same
    // keys.
    const std::string body = std::string(R"({"id":"a1","universe":")") + GetParam().stored + "\"}";
    CAssociationData record;
    ASSERT_TRUE(Load(record, body));
    EXPECT_EQ(record.GetUniverse(), GetParam().loaded);
    CAssociationRequestData request;
    ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(request, CGameObjectData::kTransientOwner, body));
    EXPECT_EQ(request.GetUniverse(), GetParam().loaded);
    CAssocRankingEntityData row;
    ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(row, CGameObjectData::kTransientOwner, body));
    EXPECT_EQ(row.GetUniverse(), GetParam().loaded);
}

// With fusion on, "international07" is read as "international00", but "qa00" stays as it is; with
// fusion off, "international07" is left alone.
INSTANTIATE_TEST_SUITE_P(Universes, AssociationUniverseTest,
                         ::testing::Values(SUniverseCase{"FusedPool", true, "international07", "international00"},
                                           SUniverseCase{"FusedKeepsTheTestUniverse", true, "qa00", "qa00"},
                                           SUniverseCase{"Unfused", false, "international07", "international07"}),
                         [](const ::testing::TestParamInfo<SUniverseCase>& info) { return info.param.name; });

TEST_F(AssociationDataTest, AStoredRecordReadsBackAndItsBadMembersAreSkipped)
{
    CAssociationData record;
    // Pairs that are not lists of texts, a user without id, and numbers of the wrong kind.
    ASSERT_TRUE(Load(record, R"({"id":"a1","name":"harbour","originalName":"Harbour","motto":"Up",
        "president":"ana","open":false,"rankingPos":"first","prestige":1e40,
        "members":[["ana","md-ana"],["ben"],"carl",[7,"md-7"],["","md-x"],["dora",3]],
        "admins":{"ana":"md-ana"},"shield":[12, "not an item"]})"));
    // A usable user id is what keeps a member. "ben" has no second text and "dora" a number in its
    // place, so both stay with an empty data id; "carl" is no list, 7 is no text and the empty
    // user names nobody, so those three are dropped.
    const CAssociationData::TMembers members = {{"ana", "md-ana"}, {"ben", ""}, {"dora", ""}};
    EXPECT_EQ(record.GetMembers(), members);
    // The administrators came as an object instead of a list of pairs, so none are read and the
    // load still succeeds.
    EXPECT_TRUE(record.GetAdmins().empty());
    EXPECT_FALSE(record.IsOpen());
    // A text where a number belongs counts as 0.
    EXPECT_EQ(record.GetRankingPos(), 0);
    // 1e40 does not fit an int, and converting it directly would be undefined, so the value is
    // limited to the largest int.
    EXPECT_EQ(record.GetPrestige(), std::numeric_limits<int>::max());
    // The shield keeps the number of its entries, even where one of them is not an item.
    EXPECT_EQ(record.GetShield().size(), 2u);

    // Saved and loaded again, the maps come back in key order.
    CAssociationData copy;
    // What was skipped or limited in the first load must not come back: the second record is read
    // from the text the first one writes.
    ASSERT_TRUE(Load(copy, Text(record)));
    EXPECT_EQ(copy.GetMembers(), members);
    EXPECT_EQ(copy.GetOriginalName(), "Harbour");
    EXPECT_EQ(copy.GetPresident(), "ana");
}

struct SRemoveCase
{
    const char* name;
    std::vector<std::string> members;
    std::vector<std::string> admins; // the first is president
    std::string removed;
    // The expected return value: true when the one removed was an administrator or the president,
    // false for a plain member.
    bool leader;
    std::string president;
    // In key order, as Users returns them.
    std::vector<std::string> adminsAfter;
};

// Each row loads a fresh record, so the removals do not build on each other.
class AssociationRemoveTest : public AssociationDataTest, public ::testing::WithParamInterface<SRemoveCase>
{
};

// Whoever leaves, the record must end with a president who is also an administrator, unless nobody
// is left. It must also be marked as changed, or the succession would not be known as something to
// save.
TEST_P(AssociationRemoveTest, RemovingAMemberPassesThePresidencyOn)
{
    const SRemoveCase& c = GetParam();
    CAssociationData record;
    ASSERT_TRUE(Load(record, AssocBody("a1", c.members, c.admins)));
    EXPECT_EQ(record.RemoveMember(c.removed), c.leader);
    EXPECT_EQ(record.GetPresident(), c.president);
    EXPECT_EQ(Users(record.GetAdmins()), c.adminsAfter);
    EXPECT_FALSE(record.IsMember(c.removed));
    EXPECT_TRUE(record.IsChanged());
    EXPECT_TRUE(record.IsOpen());
}

// In the first row bea stands before abe in the list, yet abe takes over, because the map is
// ordered by key. In the third the president stays and only the return value tells that an
// administrator left. With the last member gone there is no president and no administrator.
INSTANTIATE_TEST_SUITE_P(
    Removals, AssociationRemoveTest,
    ::testing::Values(
        // The president goes: the first other administrator in key order takes over.
        SRemoveCase{"PresidentWithAdministrators", {"zed", "bea", "abe", "kim"}, {"zed", "bea", "abe"}, "zed", true,
                    "abe", {"abe", "bea"}},
        // Without another administrator, the first other member becomes president and administrator.
        SRemoveCase{"PresidentAlone", {"zed", "kim", "lou"}, {"zed"}, "zed", true, "kim", {"kim"}},
        SRemoveCase{"Administrator", {"zed", "bea", "kim"}, {"zed", "bea"}, "bea", true, "zed", {"zed"}},
        SRemoveCase{"PlainMember", {"zed", "kim"}, {"zed"}, "kim", false, "zed", {"zed"}},
        SRemoveCase{"LastMember", {"zed"}, {"zed"}, "zed", true, "", {}}),
    [](const ::testing::TestParamInfo<SRemoveCase>& info) { return info.param.name; });

TEST_F(AssociationDataTest, OneLeavingAFullAssociationOpensIt)
{
    // The fixture's design has "maxMembers" 30.
    std::vector<std::string> members;
    // Makes u100 to u129, exactly the 30 members allowed.
    for (int i = 0; i < 30; ++i)
        members.push_back("u" + std::to_string(100 + i));
    CAssociationData record;
    ASSERT_TRUE(Load(record, AssocBody("a1", members, {members.front()})));
    // The 31st member is still added; what changes is that the association closes.
    record.AddMember("late", "md-late");
    EXPECT_FALSE(record.IsOpen());
    // Two have to go: 31 becomes 30, which is still full, and then 29, which leaves a place free.
    record.RemoveMember("u105");
    record.RemoveMember("late");
    EXPECT_TRUE(record.IsOpen());
}

TEST_F(AssociationDataTest, DegradingThePresidentKeepsHimAnAdministrator)
{
    CAssociationData record;
    // Kim is a plain member at first, so the presidency can't pass to another administrator and
    // goes to the first other member.
    ASSERT_TRUE(Load(record, AssocBody("a1", {"zed", "kim"}, {"zed"})));
    EXPECT_TRUE(record.DegradePresident());
    EXPECT_EQ(record.GetPresident(), "kim");
    EXPECT_TRUE(record.IsAdmin("zed"));
    // The new president is made an administrator as well, so the record has two of them
    // afterwards.
    EXPECT_TRUE(record.IsAdmin("kim"));
}

TEST_F(AssociationDataTest, RequestsAnswered204AreAnEmptyListAndTellOnce)
{
    CAssociationData record;
    ASSERT_TRUE(Load(record, AssocBody("a1", {m_user}, {m_user})));
    struct SCount
    {
        // Counts the change events, since one too many would make listeners refresh for nothing
        // and one too few would leave them waiting.
        int fired = 0;
        void On(const CGameObjectData*) { ++fired; }
    } count;
    TVexaEvent<const CGameObjectData>::TLink link;
    link.Link(record.changeEvent, &count, &SCount::On);
    // No request is stored, so the backend answers without content, which has to count as a loaded
    // list and not as a failure.
    ASSERT_TRUE(Pump(record.LoadRequests()).Succeeded());
    // The event comes even though the list was empty before and after: listeners learn from it
    // that the load is done.
    EXPECT_EQ(count.fired, 1);
    EXPECT_TRUE(record.GetRequests().empty());

    Store("associationRequest", R"({"id":"r1","assocID":"a1","universe":"international03","userID":"ben"})");
    // Belongs to a2 and must not appear, as the load asks only for requests to the record's own
    // association.
    Store("associationRequest", R"({"id":"r2","assocID":"a2","universe":"international03","userID":"ben"})");
    ASSERT_TRUE(Pump(record.LoadRequests()).Succeeded());
    ASSERT_EQ(record.GetRequests().size(), 1u);
    EXPECT_EQ(record.GetRequests()[0]->GetId(), "r1");
    record.RemoveRequest("nope");
    // One event for each of the two loads; removing an id that is not in the list changes nothing
    // and so tells nobody.
    EXPECT_EQ(count.fired, 2);
    record.RemoveRequest("r1");
    EXPECT_EQ(count.fired, 3);
    EXPECT_TRUE(record.GetRequests().empty());
}

TEST_F(AssociationDataTest, TheNameLoadSendsTheNameAsJsonText)
{
    Store("association", AssocBody("quote", {"zed"}, {"zed"}));
    CAssociationData record;
    // The name holds a quote and a backslash. Put into the query as they are, the quote would end
    // the JSON text early and the backslash would start an escape.
    const testsupport::SSpy spy = Pump(record.DoLoadAssocByName("a\"b\\c"));
    EXPECT_TRUE(spy.Failed());
    // No association has this name, so the load fails with -1, but the search must have been sent.
    EXPECT_EQ(spy.m_nError, -1);
    ASSERT_FALSE(m_server->m_finds.empty());
    EXPECT_NE(m_server->m_finds.back().find(R"("name":"a\"b\\c")"), std::string::npos) << m_server->m_finds.back();
}

TEST_F(AssociationDataTest, ARequestExpiresAfterTheLifetime)
{
    CAssociationRequestData request;
    CAssociationRequestData::TARDInitInfo info;
    info.transient = true;
    // Only the association is given; the user and his data id are filled in by Init from the
    // player.
    info.assocID = "a1";
    ASSERT_TRUE(request.Init(info));
    // The clock counts seconds and the expiry milliseconds, hence the factor 1000. The lifetime of
    // 1209600000 ms is 14 days of 86400000 ms.
    EXPECT_DOUBLE_EQ(request.GetExpireAt(), static_cast<double>(Now()) * 1000.0 + 1209600000.0);
    EXPECT_EQ(request.GetUserID(), m_user);
    EXPECT_EQ(request.GetUserDataID(), m_mainID);
    // The expiry is part of the saved text, so whoever loads the request later can see when it
    // lapses.
    EXPECT_EQ(Keys(Text(request)),
              (std::vector<std::string>{"dataID", "universe", "assocID", "userID", "userDataID", "expireAt"}));
}

TEST_F(AssociationDataTest, TheRankingRowOfThePlayersAssociationTakesItsBadge)
{
    Store("association", AssocBody("Harbour", {m_user}, {m_user}));
    // The row is stored without an expiry and with a prestige of its own.
    Store("assocRankigEntityData", R"({"id":"Harbour","name":"Harbour","prestige":40,"shield":[]})");
    JoinStored("Harbour");
    const CAssocRankingEntityData* row = Assoc().GetRankingEntity();
    ASSERT_NE(row, nullptr);
    // Compared with the association's prestige and not with the 40 written above, since the two
    // must agree for the player's own association.
    EXPECT_EQ(row->GetPrestige(), Assoc().GetPlayerAssoc()->GetPrestige());
    // The stored row has no such field, so a value above zero was set on the player's side.
    EXPECT_GT(row->GetExpireAt(), 0.0);
}
} // namespace
