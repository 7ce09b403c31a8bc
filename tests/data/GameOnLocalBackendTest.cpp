// A new game and a game load on the local emulated backend as it is, its search included: the
// offers load that ends both must not fail the game when the backend holds no offer.
#include "DataTestSupport.h"

#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/OffersMgr.h"
#include "system/core/GameTimeMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace datatest;

namespace
{
const int kNow = 1700000000;

class GameOnLocalBackend : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        UseLocalBackend(m_store, [] { return kNow; });
    }
    void TearDown() override
    {
        ReleaseLocalBackend();
        DataTest::TearDown();
    }

    // The status the result finished with; idle when it never finished.
    EVexaLatentStatus StatusOf(CVexaLatentObject* r, int* code = nullptr)
    {
        EVexaLatentStatus status = eLatentIdle;
        int finishedCode = 0;
        Finish(r, status, finishedCode);
        if (code != nullptr)
            *code = finishedCode;
        return status;
    }

    void PutOffer(int item, int startSec, int endSec, const char* universe)
    {
        const std::string body = "{\"itemId\":" + std::to_string(item) +
                                 ",\"offerPrice\":25,\"startTime\":" + std::to_string(startSec) +
                                 "000,\"endTime\":" + std::to_string(endSec) + "000,\"universe\":\"" +
                                 universe + "\"}";
        ASSERT_EQ(eLatentSucceeded, StatusOf(m_server->CreateEntity("offer", body, nullptr)));
    }

    // A new manager over the same store and backend, as after the app was started again.
    void Restart()
    {
        m_mgr = std::make_unique<CGameDataMgr>();
        CGameDataMgr::TInitInfo info;
        info.store = &m_store;
        ASSERT_TRUE(m_mgr->Init(info));
    }

    MemoryStore m_store;
};

TEST_F(GameOnLocalBackend, NewGameWithoutOffersSucceeds)
{
    int code = 0;
    ASSERT_EQ(eLatentSucceeded, StatusOf(m_mgr->CreateNewGameData("international03"), &code)) << code;
    const std::string id = m_mgr->GetMainDataID();
    ASSERT_FALSE(id.empty());
    // Every record of the player is stored under the main data's id.
    for (const char* type : {"mainData", "sharedProfile", "sharedTeam", "mpBlackBoard", "rankingEntity"})
        EXPECT_NE(nullptr, m_server->FindEntity(type, id)) << type;
    ASSERT_NE(nullptr, m_mgr->GetOffersMgr());
    EXPECT_EQ(0, m_mgr->GetOffersMgr()->GetNumOffers());
}

TEST_F(GameOnLocalBackend, OffersOfThePlayersUniverseAndOfAllAreLoaded)
{
    PutOffer(7, kNow - 100, kNow + 100, "international03");
    PutOffer(8, kNow - 100, kNow + 100, "");
    PutOffer(9, kNow - 100, kNow + 100, "international05"); // another universe
    PutOffer(10, kNow - 300, kNow - 200, "");               // over
    ASSERT_EQ(eLatentSucceeded, StatusOf(m_mgr->CreateNewGameData("international03")));
    const COffersMgr* offers = m_mgr->GetOffersMgr();
    ASSERT_NE(nullptr, offers);
    EXPECT_EQ(2u, offers->GetAllOffers().size());
    EXPECT_NE(nullptr, offers->GetOfferForItem(7));
    EXPECT_NE(nullptr, offers->GetOfferForItem(8));
    EXPECT_EQ(nullptr, offers->GetOfferForItem(9));
}

TEST_F(GameOnLocalBackend, SavedRecordsWriteOverTheirEntities)
{
    ASSERT_EQ(eLatentSucceeded, StatusOf(m_mgr->CreateNewGameData("international03")));
    const size_t entities = m_server->GetNumEntities();
    for (int save = 0; save < 2; ++save)
    {
        m_mgr->GetSharedProfile()->SetChanged(true);
        m_mgr->GetSharedTeam()->SetChanged(true);
        m_mgr->GetMPBlackBoard()->SetChanged(true);
        m_mgr->GetRankingEntity()->SetChanged(true);
        int code = 0;
        ASSERT_EQ(eLatentSucceeded, StatusOf(m_mgr->SaveGameData(true), &code)) << code;
        EXPECT_EQ(entities, m_server->GetNumEntities()) << "no record is created again elsewhere";
    }
}

TEST_F(GameOnLocalBackend, GameLoadsBackFromTheLocalSaveAndFromTheServer)
{
    ASSERT_EQ(eLatentSucceeded, StatusOf(m_mgr->CreateNewGameData("international03")));
    ASSERT_EQ(eLatentSucceeded, StatusOf(m_mgr->SaveGameData(true)));
    const std::string id = m_mgr->GetMainDataID();

    for (bool local : {true, false})
    {
        Restart();
        int code = 0;
        ASSERT_EQ(eLatentSucceeded, StatusOf(m_mgr->LoadGameData(local), &code)) << local << " " << code;
        EXPECT_EQ("international03", m_mgr->GetUniverse()) << local;
        EXPECT_EQ(id, m_mgr->GetMainDataID()) << local;
        EXPECT_NE(nullptr, m_mgr->GetGameWorldData()) << local;
        EXPECT_NE(nullptr, m_mgr->GetOffersMgr()) << local;
    }
}
TEST_F(GameOnLocalBackend, AGameNeverSavedSinceItWasCreatedLoadsAgainWithoutADuplicatedId)
{
    // The app ends before the first save: the stored counter does not cover the ids the shared
    // records took when the game was created, and the blackboard keeps the id it was stored with.
    ASSERT_EQ(eLatentSucceeded, StatusOf(m_mgr->CreateNewGameData("international03")));
    for (bool local : {true, false})
    {
        Restart();
        CExceptionRecorder raised;
        int code = 0;
        ASSERT_EQ(eLatentSucceeded, StatusOf(m_mgr->LoadGameData(local), &code)) << local << " " << code;
        EXPECT_EQ(raised.Count(7), 0) << local << ": no id is registered twice";
        ASSERT_NE(nullptr, m_mgr->GetMPBlackBoard());
        ASSERT_NE(nullptr, m_mgr->GetSharedProfile());
        EXPECT_NE(m_mgr->GetMPBlackBoard()->GetDataID(), m_mgr->GetSharedProfile()->GetDataID()) << local;
    }
}

// A step that must be saved whole (a match's end until its competition stored what it earned)
// holds the saves: a save asked during it writes nothing of the half step, then the whole step
// once the last hold goes, once; a step that outlasts the bound lets the save go on.
struct SHoldCase
{
    const char* name;
    int holds;
    bool outlast;
};

class SaveHoldTest : public GameOnLocalBackend, public ::testing::WithParamInterface<SHoldCase>
{
protected:
    void SetUp() override
    {
        GameOnLocalBackend::SetUp();
        m_clock.Init(CVexaTimeMgr::TInitInfo());
        m_clock.Start();
    }
    void TearDown() override
    {
        m_clock.End();
        GameOnLocalBackend::TearDown();
    }
    std::string Stored() { return m_store.GetStringForKey("mainData", ""); }

    CGameTimeMgr m_clock;
};

TEST_P(SaveHoldTest, ASaveAskedDuringTheStepWritesTheWholeStepOnceItEnds)
{
    const SHoldCase& c = GetParam();
    ASSERT_EQ(eLatentSucceeded, StatusOf(m_mgr->CreateNewGameData("international03")));
    CGamePlayerData* player = m_mgr->GetGameWorldData()->GetPlayerData();
    const std::string before = Stored();
    const int writes = m_store.Saves();
    std::vector<std::unique_ptr<CGameDataMgr::CSaveHold>> holds;
    for (int i = 0; i < c.holds; ++i)
    {
        holds.push_back(std::make_unique<CGameDataMgr::CSaveHold>());
        holds.back()->Take();
        holds.back()->Take(); // once, however often
    }
    player->SetWinRun(4); // the step's first half
    CVexaLatentObject* save = m_mgr->SaveGameData(false);
    Frames(30);
    EXPECT_TRUE(save->IsPending());
    EXPECT_TRUE(m_mgr->IsSaveHeld());
    EXPECT_EQ(Stored(), before) << "nothing of the half step is written";
    EXPECT_EQ(m_store.Saves(), writes);
    player->SetWinRun(5); // its second half

    if (c.outlast)
    {
        for (int s = 0; s <= static_cast<int>(CGameDataMgr::kMaxSaveHold) && save->IsPending(); ++s)
        {
            m_clock.Update(1.0f);
            m_mgr->Update();
        }
    }
    else
    {
        for (size_t i = 0; i + 1 < holds.size(); ++i)
        {
            holds[i]->Release();
            Frames(5);
            EXPECT_TRUE(save->IsPending()) << "a hold remains";
        }
        holds.back()->Release();
    }
    ASSERT_TRUE(Succeeds(save));
    EXPECT_EQ(Stored(), MainDataText(*m_mgr->GetMainData())) << "the whole step is written";
    EXPECT_EQ(m_store.Saves(), writes + 1);
    EXPECT_FALSE(m_mgr->AreSavesHeld());
    // Holds lifted for lasting too long are gone: releasing them holds or frees nothing.
    holds.clear();
    CGameDataMgr::CSaveHold next;
    next.Take();
    EXPECT_TRUE(m_mgr->AreSavesHeld());
}

INSTANTIATE_TEST_SUITE_P(Ends, SaveHoldTest,
                         ::testing::Values(SHoldCase{"OneStep", 1, false}, SHoldCase{"TwoSteps", 2, false},
                                           SHoldCase{"OutlastingTheBound", 1, true}),
                         [](const ::testing::TestParamInfo<SHoldCase>& info) { return info.param.name; });

// A hold taken in an earlier life of the data manager (a command the last run left) neither
// holds nor frees the saves of the next.
TEST_F(GameOnLocalBackend, AHoldOfAnEarlierRunHoldsNothing)
{
    CGameDataMgr::CSaveHold old;
    old.Take();
    ASSERT_TRUE(m_mgr->AreSavesHeld());
    Restart();
    EXPECT_FALSE(m_mgr->AreSavesHeld());
    CGameDataMgr::CSaveHold current;
    current.Take();
    old.Release();
    EXPECT_TRUE(m_mgr->AreSavesHeld()) << "the old hold freed the new one";
    current.Release();
    EXPECT_FALSE(m_mgr->AreSavesHeld());
}
} // namespace
