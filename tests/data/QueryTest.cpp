// The universe part of entity queries and the batched loads of public profiles.
#include "DataTestSupport.h"
#include "data/MainData.h"
#include "data/SharedProfileData.h"
#include "system/GlobalConfig.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace datatest;

namespace
{
struct SQueryCase
{
    // Becomes the suffix of the generated test name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char* name;
    const char* universe;
    bool fussion;
    const char* expected;
};

// DataTest is a plain fixture, so the parameter interface is added beside it to make GetParam
// available.
class UniverseQuery : public DataTest, public ::testing::WithParamInterface<SQueryCase>
{
};

TEST_P(UniverseQuery, RestrictsToThePlayersPool)
{
    const SQueryCase& c = GetParam();
    // The setting lives in a global object, so every case writes it, false included, rather than
    // relying on what an earlier case left.
    CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_universeFussion = c.fussion;
    CMainData* main = new CMainData();
    m_mgr->SetMainData(main);
    main->SetUniverse(c.universe);
    // Compared as exact text. The operator $ne stands without quotes, so the query is not strict
    // JSON and a JSON parser would be the wrong tool here.
    EXPECT_EQ(CGameDataMgr::TDataQuery::UniverseQuery().GetText(), c.expected);
    EXPECT_EQ(CGameDataMgr::TDataQuery::UniverseQuery("qa00").GetText(), "{\"universe\":\"qa00\"}")
        << "an explicit universe ignores the setting";
}

// With the setting off, the query matches the player's own universe. With it on, "international00"
// and "spain01" give the same query, everything except "qa00", while a player in "qa00" still gets
// only "qa00".
INSTANTIATE_TEST_SUITE_P(
    Settings, UniverseQuery,
    ::testing::Values(
        SQueryCase{"OwnUniverse", "international00", false, "{\"universe\":\"international00\"}"},
        SQueryCase{"FussionAllButTest", "international00", true, "{\"universe\":{$ne:\"qa00\"}}"},
        SQueryCase{"FussionOtherUniverse", "spain01", true, "{\"universe\":{$ne:\"qa00\"}}"},
        SQueryCase{"FussionTestStaysTest", "qa00", true, "{\"universe\":\"qa00\"}"}),
    [](const ::testing::TestParamInfo<SQueryCase>& info) { return info.param.name; });

TEST_F(DataTest, OffersQueryTakesOwnAndEveryUniverse)
{
    CMainData* main = new CMainData();
    m_mgr->SetMainData(main);
    main->SetUniverse("international00");
    EXPECT_EQ(CGameDataMgr::TDataQuery::OffersQuery().GetText(),
              "{$or:[{\"universe\":\"international00\"},{\"universe\":\"\"}]}");
}

class SharedProfiles : public DataTest
{
protected:
    // Stores n profiles "p01", "p02", ... on the backend.
    void PutProfiles(int n)
    {
        // Level equals the number in the id, so "p07" has level 7 and a test can check both order
        // and content from the index alone.
        for (int i = 1; i <= n; ++i)
        {
            char id[8];
            std::snprintf(id, sizeof(id), "p%02d", i);
            m_ids.push_back(id);
            m_server->Put("sharedProfile", id,
                          std::string("{\"id\":\"") + id + "\",\"nick\":\"coach" + id +
                              "\",\"level\":" + std::to_string(i) + ",\"universe\":\"international00\"}",
                          1);
        }
    }

    // Keeps what the callback saw. The cast in OnReady holds only for a TProfilesResult, so
    // register the spy on no other kind of result. The vector copies pointers, not profiles.
    struct SResultSpy
    {
        int fired = 0;
        int status = 0;
        std::vector<CSharedProfileData*> profiles;
        void OnReady(CVexaLatentObject* r)
        {
            ++fired;
            status = r->GetStatus();
            profiles = static_cast<CGameDataMgr::TProfilesResult*>(r)->GetResult();
        }
    };

    // Filled in the order of storing, which is also the order the tests request and expect.
    std::vector<std::string> m_ids;
};

TEST_F(SharedProfiles, LoadsInBatchesAndResolvesOnceInIdOrder)
{
    PutProfiles(25);
    // 25 ids at 10 a batch make batches of 10, 10 and 5, hence the 3 expected below.
    m_server->m_batchSize = 10;
    SResultSpy spy;
    CGameDataMgr::TProfilesResult* result = m_mgr->LoadSharedProfiles(m_ids);
    result->AddOnReadyDelegate(&spy, &SResultSpy::OnReady);
    ASSERT_TRUE(Settle(result));
    // Runs on past completion, so that a second firing would show up in the count.
    Frames(5);
    EXPECT_EQ(spy.fired, 1);
    EXPECT_EQ(spy.status, eLatentSucceeded);
    EXPECT_EQ(m_server->m_batches, 3);
    EXPECT_EQ(m_server->m_gets, 25);
    // ASSERT stops the test here on a wrong size, before the loop indexes m_ids by the same
    // positions.
    ASSERT_EQ(spy.profiles.size(), 25u);
    for (size_t i = 0; i < spy.profiles.size(); ++i)
    {
        EXPECT_EQ(spy.profiles[i]->GetId(), m_ids[i]);
        EXPECT_EQ(spy.profiles[i]->GetLevel(), static_cast<int>(i) + 1);
        EXPECT_EQ(spy.profiles[i]->GetOwner(), "TRANSIENT");
        EXPECT_TRUE(spy.profiles[i]->IsInitialised());
    }
    // Loaded profiles can also be found in the manager under the owner "TRANSIENT", with index 0
    // giving the first one requested.
    EXPECT_EQ(m_mgr->FindObjData<CSharedProfileData>("TRANSIENT", 0), spy.profiles[0]);
}

TEST_F(SharedProfiles, EmptyListSendsOneEmptyBatch)
{
    SResultSpy spy;
    CGameDataMgr::TProfilesResult* result = m_mgr->LoadSharedProfiles({});
    result->AddOnReadyDelegate(&spy, &SResultSpy::OnReady);
    ASSERT_TRUE(Settle(result));
    EXPECT_EQ(spy.status, eLatentSucceeded);
    EXPECT_TRUE(spy.profiles.empty());
    // No ids still means one request, so the result succeeds through the same path as a filled
    // list.
    EXPECT_EQ(m_server->m_batches, 1);
}

TEST_F(SharedProfiles, SecondCallWhileLoadingIsBusy)
{
    PutProfiles(3);
    CGameDataMgr::TProfilesResult* first = m_mgr->LoadSharedProfiles(m_ids);
    CGameDataMgr::TProfilesResult* second = m_mgr->LoadSharedProfiles(m_ids);
    // The refusal is immediate, before any frame runs, and comes in a result object of its own.
    // The first load goes on undisturbed, and 3 gets in the end show that the second call fetched
    // nothing.
    EXPECT_EQ(second->GetStatus(), eLatentFailed);
    EXPECT_EQ(second->GetErrorCode(), -1);
    EXPECT_NE(first, second);
    ASSERT_TRUE(Settle(first));
    EXPECT_TRUE(first->IsSucceeded());
    EXPECT_EQ(m_server->m_gets, 3);
}

TEST_F(SharedProfiles, IllTypedMembersOfAnotherPlayerTakeDefaults)
{
    // Almost every member has the wrong type: a number for the nick, text for the level, an array
    // for defID. Each falls back alone, to 0, an empty string or, for defID, -1. The number 1e300
    // has the right type but does not fit an int, so it is clamped to 2147483647.
    m_server->Put("sharedProfile", "odd",
                  "{\"_id\":\"odd\",\"nick\":5,\"level\":\"ten\",\"prestige\":true,\"profile\":\"garbage\","
                  "\"dataID\":\"x\",\"defID\":[1],\"members\":1e300,\"userID\":null}",
                  1);
    m_server->Put("sharedProfile", "shield",
                  "{\"id\":\"shield\",\"profile\":{\"teamName\":\"Harbour Owls\"},\"numCards\":12}", 1);
    SResultSpy spy;
    // Three outcomes in one batch: ill-typed, well-formed and never stored. The load as a whole
    // still succeeds and keeps a slot for each id, so positions match the request.
    CGameDataMgr::TProfilesResult* result = m_mgr->LoadSharedProfiles({"odd", "shield", "missing"});
    result->AddOnReadyDelegate(&spy, &SResultSpy::OnReady);
    ASSERT_TRUE(Settle(result));
    EXPECT_EQ(spy.status, eLatentSucceeded);
    ASSERT_EQ(spy.profiles.size(), 3u);
    const CSharedProfileData& odd = *spy.profiles[0];
    EXPECT_EQ(odd.GetNick(), "");
    EXPECT_EQ(odd.GetLevel(), 0);
    EXPECT_EQ(odd.GetPrestige(), 0);
    EXPECT_FALSE(odd.HasProfile());
    EXPECT_EQ(odd.GetMembers(), 2147483647);
    EXPECT_EQ(odd.GetUserID(), "");
    EXPECT_EQ(odd.GetDefID(), -1);
    EXPECT_TRUE(odd.IsInitialised());
    // The well-formed profile loads in full although its neighbour in the batch is ill-typed.
    EXPECT_EQ(spy.profiles[1]->GetProfileInfo().teamName, "Harbour Owls");
    EXPECT_EQ(spy.profiles[1]->GetNumCards(), 12);
    EXPECT_FALSE(spy.profiles[2]->IsInitialised()) << "a missing profile stays empty";
    // Bad data from another player is absorbed by the defaults and must not raise an error.
    EXPECT_EQ(m_exceptions.m_raised.size(), 0u);
}
} // namespace
