// The championship manager's lookups of other players' public data and the load commands under
// them, on the data suite's local backend: records are asked for once, a request of a kind
// waits for its own answer, users without a blackboard are remembered as such, and association
// searches take whole associations until 30 users.
#include "DataTestSupport.h"

#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdSharedLoads.h"
#include "support/ResultSpies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
const char* const kUniverse = "international03";

std::string Profile(const std::string& user, const std::string& nick, int dataId, const char* universe = kUniverse)
{
    return "{\"dataID\":" + std::to_string(dataId) + ",\"id\":\"md-" + user + "\",\"universe\":\"" + universe +
           "\",\"nick\":\"" + nick + "\",\"userID\":\"" + user + "\",\"prestige\":12}";
}

std::string BlackBoard(const std::string& user, int dataId)
{
    return "{\"dataID\":" + std::to_string(dataId) + ",\"id\":\"md-" + user + "\",\"userId\":\"" + user +
           "\",\"universe\":\"" + kUniverse + "\",\"quality\":300}";
}

class OpponentLookupsTest : public datatest::DataTest
{
protected:
    void SetUp() override
    {
        datatest::DataTest::SetUp();
        m_server->RegisterEntityType("sharedTeam", true, false);
        m_server->RegisterEntityType("association", true, false);
        m_server->m_plain = true;
        CMainData* main = new CMainData();
        main->SetUniverse(kUniverse);
        m_mgr->SetMainData(main);
        ASSERT_TRUE(m_cmds.Init(CGameCmdMgr::TInitInfo()));
        m_cmds.Start();
    }
    void TearDown() override
    {
        m_lookups.End();
        m_cmds.End();
        datatest::DataTest::TearDown();
    }

    // Stored on the local backend itself (where its searches look, the fixture's entity
    // operations going there too).
    void Store(const std::string& type, const std::string& id, const std::string& body)
    {
        ASSERT_TRUE(Settle(m_server->CreateEntity(type, body, nullptr))) << type << " " << id;
    }
    // A player of the universe with a public profile and, unless told otherwise, a blackboard.
    void Player(const std::string& user, bool withBlackBoard = true)
    {
        Store("sharedProfile", "md-" + user, Profile(user, "Nick " + user, 3));
        if (withBlackBoard)
            Store("mpBlackBoard", "md-" + user, BlackBoard(user, 4));
    }
    // Server frames and command updates until the result fired; its status is in the spy.
    testsupport::SSpy Pump(CVexaLatentObject* result)
    {
        testsupport::SSpy spy;
        result->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        for (int i = 0; i < 400 && !spy.Fired(); ++i)
        {
            Frames(1);
            m_cmds.Update();
        }
        // Unanswered, it must not call back into this frame later.
        if (!spy.Fired())
            result->RemoveOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        return spy;
    }
    // Runs the command with the manager until it resolved; the spy's status and code.
    template <class T> testsupport::SSpy RunCommand(const CGameCommand::TInitInfoBase& info,
                                                   std::function<void(const typename T::TCmdResult&)> read)
    {
        CGameCommand::TResult* result = m_cmds.RunCommand<T>(info);
        struct SReader
        {
            std::function<void(const typename T::TCmdResult&)> read;
            void OnReady(CVexaLatentObject* latent)
            {
                const auto* typed = dynamic_cast<const typename T::TCmdResult*>(
                    static_cast<CGameCommand::TResult*>(latent)->GetResult());
                if (typed != nullptr && latent->IsSucceeded())
                    read(*typed);
            }
        } reader{read};
        result->AddOnReadyDelegate(&reader, &SReader::OnReady);
        const testsupport::SSpy spy = Pump(result);
        if (!spy.Fired())
            result->RemoveOnReadyDelegate(&reader, &SReader::OnReady);
        return spy;
    }

    CGameCmdMgr m_cmds;
    CChampionshipMgr m_lookups;
};

TEST_F(OpponentLookupsTest, AProfileIsRequestedOnceHoweverOftenItIsAskedFor)
{
    Player("rival");
    CChampionshipLookups::TProfileResult* first = m_lookups.GetMPSharedProfile("rival", "md-rival");
    ASSERT_TRUE(Pump(first).Succeeded());
    const CSharedProfileData* profile = first->GetResult();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetNick(), "Nick rival");
    EXPECT_EQ(profile->GetOwner(), "rival");
    EXPECT_EQ(m_server->m_gets, 1);

    // Answered from memory, at once: by user and by nick.
    CChampionshipLookups::TProfileResult* again = m_lookups.GetMPSharedProfile("rival", "md-rival");
    EXPECT_TRUE(again->IsSucceeded());
    EXPECT_EQ(again->GetResult(), profile);
    CChampionshipLookups::TProfileResult* byNick = m_lookups.GetMPSharedProfileByNick("Nick rival");
    EXPECT_TRUE(byNick->IsSucceeded());
    EXPECT_EQ(byNick->GetResult(), profile);
    EXPECT_EQ(m_server->m_gets, 1);
}

TEST_F(OpponentLookupsTest, ANickSearchFindsTheProfileOfThatNickInThePlayersUniverseOnly)
{
    Store("sharedProfile", "md-far", Profile("far", "Lantern", 3, "international07"));
    EXPECT_EQ(Pump(m_lookups.GetMPSharedProfileByNick("Lantern")).m_nError, 204);

    Store("sharedProfile", "md-near", Profile("near", "Lantern", 5));
    CChampionshipLookups::TProfileResult* found = m_lookups.GetMPSharedProfileByNick("Lantern");
    ASSERT_TRUE(Pump(found).Succeeded());
    ASSERT_NE(found->GetResult(), nullptr);
    EXPECT_EQ(found->GetResult()->GetOwner(), "near");
    EXPECT_EQ(m_lookups.GetCachedProfileId("near"), 5);
    // The profile found is the one the user's profile requests answer with.
    EXPECT_TRUE(m_lookups.GetMPSharedProfile("near", "md-near")->IsSucceeded());
    EXPECT_EQ(m_server->m_gets, 0);
}

TEST_F(OpponentLookupsTest, UsersWithoutABlackBoardAreRememberedAsHavingNone)
{
    Player("with");
    Player("without", false);
    CChampionshipLookups::TListResult* list =
        m_lookups.GetMPSharedProfilesArray({{"with", "md-with"}, {"without", "md-without"}}, false, false);
    ASSERT_TRUE(Pump(list).Succeeded());
    // Read inside the answer's frame: both profiles, one blackboard.
    EXPECT_EQ(m_lookups.GetCachedBlackBoardId("with"), 4);
    EXPECT_TRUE(m_lookups.HasCachedBlackBoardEntry("without"));
    EXPECT_EQ(m_lookups.GetCachedBlackBoardId("without"), -1);
    EXPECT_EQ(m_lookups.GetCachedProfileId("without"), 3);

    // Every profile is known now: the same list is answered at once, without blackboards.
    const int gets = m_server->m_gets;
    CChampionshipLookups::TListResult* again =
        m_lookups.GetMPSharedProfilesArray({{"with", "md-with"}, {"without", "md-without"}}, false, false);
    ASSERT_TRUE(again->IsSucceeded());
    ASSERT_EQ(again->GetResult().size(), 2u);
    EXPECT_EQ(again->GetResult().at("without").blackboard, nullptr);
    EXPECT_TRUE(m_lookups.GetMPBlackBoardData("with", "md-with")->IsSucceeded());
    EXPECT_EQ(m_server->m_gets, gets);

    // A blackboard asked for alone fails with the backend's code, and is asked again next time.
    EXPECT_EQ(Pump(m_lookups.GetMPBlackBoardData("without", "md-without")).m_nError, 404);
    EXPECT_EQ(m_server->m_gets, gets + 1);
}

// The copies a screen was given stay readable: a screen still showing the rival (his public
// profile over a chat whose refresh reloads him) keeps its pointers.
TEST_F(OpponentLookupsTest, AReloadAsksAgainAndTheNewCopyTakesThePlaceOfTheOld)
{
    Player("rival");
    CChampionshipLookups::TUsers users = {{"rival", "md-rival"}};
    ASSERT_TRUE(Pump(m_lookups.GetMPSharedProfilesArray(users, false, false)).Succeeded());
    const CSharedProfileData* shown = m_lookups.GetMPSharedProfile("rival", "md-rival")->GetResult();
    const CMPBlackBoardData* shownBoard = m_lookups.GetMPBlackBoardData("rival", "md-rival")->GetResult();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shownBoard, nullptr);
    const int shownId = shown->GetDataID();
    const int shownBoardId = shownBoard->GetDataID();
    const int gets = m_server->m_gets;
    CChampionshipLookups::TListResult* reloaded = m_lookups.GetMPSharedProfilesArray(users, true, false);
    ASSERT_TRUE(Pump(reloaded).Succeeded());
    EXPECT_EQ(m_server->m_gets, gets + 2);
    const CSharedProfileData* profile = m_lookups.GetMPSharedProfile("rival", "md-rival")->GetResult();
    ASSERT_NE(profile, nullptr);
    EXPECT_NE(profile, shown) << "the new copy answers";
    EXPECT_EQ(profile->GetNick(), "Nick rival");
    // The data manager finds the new copies under the same ids; the shown ones are still whole.
    EXPECT_EQ(m_mgr->FindObjData<CSharedProfileData>("rival", shownId), profile);
    const CMPBlackBoardData* board = m_lookups.GetMPBlackBoardData("rival", "md-rival")->GetResult();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(m_mgr->FindObjData<CMPBlackBoardData>("rival", shownBoardId), board);
    EXPECT_EQ(shown->GetNick(), "Nick rival");
    EXPECT_EQ(shown->GetDataID(), shownId);
    EXPECT_EQ(shownBoard->GetDataID(), shownBoardId);
}

// --- A request of a kind waits for its own answer ---

struct SBusyCase
{
    const char* name;
    // Starts a request that goes to the backend.
    std::function<CVexaLatentObject*(CChampionshipLookups&)> first;
    // A request sharing its result.
    std::function<CVexaLatentObject*(CChampionshipLookups&)> second;
};

class OpponentLookupsBusyTest : public OpponentLookupsTest, public ::testing::WithParamInterface<SBusyCase>
{
};

TEST_P(OpponentLookupsBusyTest, ASecondRequestWhileTheFirstIsPendingGetsTheSharedFailedResult)
{
    Player("rival");
    Player("other");
    CVexaLatentObject* first = GetParam().first(m_lookups);
    ASSERT_TRUE(first->IsPending());
    CVexaLatentObject* second = GetParam().second(m_lookups);
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsPending());
    // The first one still answers, and then the kind takes requests again.
    EXPECT_TRUE(Pump(first).Fired());
    CVexaLatentObject* third = GetParam().second(m_lookups);
    EXPECT_NE(third, second);
    EXPECT_TRUE(Pump(third).Fired());
}

const CChampionshipLookups::TUsers kBoth = {{"rival", "md-rival"}, {"other", "md-other"}};

INSTANTIATE_TEST_SUITE_P(
    Kinds, OpponentLookupsBusyTest,
    ::testing::Values(
        SBusyCase{"Profile", [](CChampionshipLookups& l) { return l.GetMPSharedProfile("rival", "md-rival"); },
                  [](CChampionshipLookups& l) { return l.GetMPSharedProfile("other", "md-other"); }},
        SBusyCase{"ProfileThenNick", [](CChampionshipLookups& l) { return l.GetMPSharedProfile("rival", "md-rival"); },
                  [](CChampionshipLookups& l) { return l.GetMPSharedProfileByNick("Nick other"); }},
        SBusyCase{"Team", [](CChampionshipLookups& l) { return l.GetMPSharedTeam("rival", "md-rival", false); },
                  [](CChampionshipLookups& l) { return l.GetMPSharedTeam("other", "md-other", true); }},
        SBusyCase{"BlackBoard", [](CChampionshipLookups& l) { return l.GetMPBlackBoardData("rival", "md-rival"); },
                  [](CChampionshipLookups& l) { return l.GetMPBlackBoardData("other", "md-other"); }},
        SBusyCase{"ListThenSearch", [](CChampionshipLookups& l) { return l.GetMPSharedProfilesArray(kBoth, false, false); },
                  [](CChampionshipLookups& l) { return l.FindMPDuelSPArrayByCriteria("nick", 0); }},
        SBusyCase{"TeamList", [](CChampionshipLookups& l) { return l.GetMPSharedTeamsArray(kBoth); },
                  [](CChampionshipLookups& l) { return l.GetMPSharedTeamsArray(kBoth); }}),
    [](const ::testing::TestParamInfo<SBusyCase>& info) { return info.param.name; });

// --- Association searches ---

struct SAssocCase
{
    const char* name;
    std::vector<int> members; // of each association found, in the order stored
    size_t loaded;            // users whose profiles and blackboards are loaded
};

class OpponentLookupsAssocTest : public OpponentLookupsTest, public ::testing::WithParamInterface<SAssocCase>
{
};

TEST_P(OpponentLookupsAssocTest, WholeAssociationsAreLoadedUntilThirtyUsers)
{
    int next = 0;
    for (size_t a = 0; a < GetParam().members.size(); ++a)
    {
        std::string members;
        for (int m = 0; m < GetParam().members[a]; ++m, ++next)
        {
            const std::string user = "u" + std::to_string(next);
            Player(user);
            members += std::string(members.empty() ? "" : ",") + "[\"" + user + "\",\"md-" + user + "\"]";
        }
        const std::string id = "assoc-" + std::to_string(a);
        Store("association", id,
              "{\"id\":\"" + id + "\",\"universe\":\"" + kUniverse + "\",\"name\":\"harbour rovers " +
                  std::to_string(a) + "\",\"members\":[" + members + "]}");
    }
    // Another universe's association of the same name is not looked at.
    Store("association", "assoc-far",
          "{\"id\":\"assoc-far\",\"universe\":\"international07\",\"name\":\"harbour rovers\",\"members\":[[\"u0\",\"md-u0\"]]}");
    const int gets = m_server->m_gets;
    CChampionshipLookups::TListResult* found = m_lookups.FindMPDuelSPArrayByCriteria("Harbour", 2);
    ASSERT_TRUE(Pump(found).Succeeded());
    EXPECT_EQ(m_server->m_gets - gets, static_cast<int>(2 * GetParam().loaded));
    size_t cached = 0;
    for (int u = 0; u < next; ++u)
        cached += m_lookups.GetCachedProfileId("u" + std::to_string(u)) != -1 ? 1 : 0;
    EXPECT_EQ(cached, GetParam().loaded);
    EXPECT_NE(m_lookups.GetCachedBlackBoardId("u0"), -1);
}

INSTANTIATE_TEST_SUITE_P(Searches, OpponentLookupsAssocTest,
                         ::testing::Values(SAssocCase{"FirstOfFortyAndNoMore", {40, 5}, 40},
                                           SAssocCase{"TwoWholeAssociationsPassThirty", {20, 15, 5}, 35}),
                         [](const ::testing::TestParamInfo<SAssocCase>& info) { return info.param.name; });

TEST_F(OpponentLookupsTest, AnAssociationNameIsSearchedLiterallyAndThePlayerLeftOut)
{
    Player("member");
    Player("other");
    Player(m_user);
    Store("association", "assoc-plus",
          "{\"id\":\"assoc-plus\",\"universe\":\"international03\",\"name\":\"a+b united\",\"members\":[[\"member\","
          "\"md-member\"],[\"" + m_user + "\",\"md-" + m_user + "\"]]}");
    Store("association", "assoc-aab",
          "{\"id\":\"assoc-aab\",\"universe\":\"international03\",\"name\":\"aab\",\"members\":[[\"other\","
          "\"md-other\"]]}");
    // As a pattern "a+b" would find "aab" and not "a+b united".
    CChampionshipLookups::TListResult* found = m_lookups.FindMPDuelSPArrayByCriteria("A+B", 2);
    ASSERT_TRUE(Pump(found).Succeeded());
    EXPECT_EQ(m_lookups.GetCachedProfileId("member"), 3);
    EXPECT_EQ(m_lookups.GetCachedProfileId("other"), -1);
    EXPECT_EQ(m_lookups.GetCachedProfileId(m_user), -1);
    EXPECT_EQ(m_server->m_gets, 2);
}

// --- The load commands ---

TEST_F(OpponentLookupsTest, ProfilesAndBlackBoardsLoadInBatchesOfTheServersSize)
{
    m_server->m_batchSize = 2;
    CGameCmdGetSharedProfilesArrayAndBB::TInitInfo info;
    for (const char* user : {"p1", "p2", "p3", "p4", "p5"})
    {
        Player(user, std::string(user) != "p2");
        info.users[user] = std::string("md-") + user;
    }
    size_t entries = 0;
    size_t boards = 0;
    const int batches = m_server->m_batches;
    ASSERT_TRUE(RunCommand<CGameCmdGetSharedProfilesArrayAndBB>(info, [&](const auto& result) {
                    entries = result.users.size();
                    for (const auto& user : result.users)
                        boards += user.second.blackboard != nullptr ? 1 : 0;
                }).Succeeded());
    EXPECT_EQ(entries, 5u);
    EXPECT_EQ(boards, 4u);
    EXPECT_EQ(m_server->m_batches - batches, 6);
}

TEST_F(OpponentLookupsTest, OnlyUsersWithABlackBoardAreKeptWhenAskedAndNoneFails)
{
    Player("with");
    Player("without", false);
    CGameCmdGetSharedProfilesArrayAndBB::TInitInfo info;
    info.users = {{"with", "md-with"}, {"without", "md-without"}};
    info.onlyWithBlackBoard = true;
    std::vector<std::string> kept;
    ASSERT_TRUE(RunCommand<CGameCmdGetSharedProfilesArrayAndBB>(info, [&](const auto& result) {
                    for (const auto& user : result.users)
                        kept.push_back(user.first);
                }).Succeeded());
    EXPECT_EQ(kept, std::vector<std::string>{"with"});

    info.users = {{"without", "md-without"}};
    EXPECT_FALSE(RunCommand<CGameCmdGetSharedProfilesArrayAndBB>(info, [](const auto&) {}).Succeeded());
}

TEST_F(OpponentLookupsTest, TheOwnUserAloneWithSkipSelfSucceedsAtOnceWithNothing)
{
    CGameCmdGetSharedProfilesArrayAndBB::TInitInfo info;
    info.users = {{m_user, "md-self"}};
    info.skipSelf = true;
    size_t entries = 99;
    ASSERT_TRUE(RunCommand<CGameCmdGetSharedProfilesArrayAndBB>(info, [&](const auto& r) {
                    entries = r.users.size();
                }).Succeeded());
    EXPECT_EQ(entries, 0u);
    EXPECT_EQ(m_server->m_batches, 0);
    EXPECT_EQ(m_server->m_gets, 0);
}

TEST_F(OpponentLookupsTest, ACommandEndedBeforeItsLoadsAnsweredLeavesThemNothingToWriteInto)
{
    Player("rival");
    CGameCmdGetSharedProfilesArrayAndBB::TInitInfo info;
    info.users = {{"rival", "md-rival"}};
    m_cmds.RunCommand<CGameCmdGetSharedProfilesArrayAndBB>(info);
    CChampionshipLookups::TProfileResult* profile = m_lookups.GetMPSharedProfile("rival", "md-rival");
    ASSERT_TRUE(profile->IsPending());
    // The commands go (and their objects with them) while the backend still holds the loads.
    m_cmds.Stop();
    m_lookups.End();
    for (int i = 0; i < 50 && m_server->HasPendingOperations(); ++i)
        Frames(1);
    EXPECT_FALSE(m_server->HasPendingOperations());
    EXPECT_EQ(m_mgr->FindObjData<CSharedProfileData>("rival", 3), nullptr);
}
} // namespace
