// The challenge progress: records unlock as challenges are won, the last normal challenge (and
// the first win of an episode without one) unlocks the next episode, the episode prize avoids
// cards the player owns, saved records read back with their stars and rewards, and the
// assistance of a duel follows its type.
#include "ChallengeTestSupport.h"

#include "data/CardData.h"
#include "data/ChallengeData.h"
#include "data/ChampionshipMgrData.h"
#include "data/DuelData.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace datatest
{
TEST_F(ChallengeTest, ANewProgressHasTheFirstEpisodeWithItsRootChallengesAndTheTrainingSwitchOn)
{
    ASSERT_EQ(Progress().GetEpisodes().size(), 1u);
    CChallengeEpData* first = Progress().GetCurrentEpisode();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDefID(), 7801);
    EXPECT_EQ(first->GetChallenges().size(), 1u);
    EXPECT_NE(first->GetChallengeByDefId(6701), nullptr);
    EXPECT_EQ(first->GetPrizeCardID(), -1);
    EXPECT_EQ(first->GetTotalChallengesCount(), 3);
    EXPECT_EQ(first->GetNormalChallengesCount(), 2);
    EXPECT_EQ(Progress().GetTotalStars(), 9);
    EXPECT_TRUE(Progress().GetApplyTrainFactor());
    EXPECT_EQ(City().GetChampionshipMgrData()->GetPlayerStreak().size(), 5u);
}

TEST_F(ChallengeTest, WinningTheLastNormalChallengeUnlocksTheNextEpisodeAndAnExtraDoesNot)
{
    Win(7801, 6701);
    EXPECT_NE(Challenge(7801, 6702), nullptr);
    EXPECT_NE(Challenge(7801, 6703), nullptr);
    // An extra counts for nothing: two wins, but the last normal challenge is still open.
    Win(7801, 6703);
    EXPECT_EQ(Episode(7802), nullptr);
    Win(7801, 6702);
    ASSERT_NE(Episode(7802), nullptr);
    EXPECT_EQ(Progress().GetCurrentEpisode(), Episode(7802));
    EXPECT_EQ(Episode(7803), nullptr);
}

TEST_F(ChallengeTest, AnEpisodeWithoutALastChallengeUnlocksTheNextOnItsFirstWin)
{
    Win(7801, 6701);
    Win(7801, 6702);
    ASSERT_NE(Episode(7802), nullptr);
    EXPECT_EQ(Episode(7802)->GetNormalChallengesCount(), 0);
    EXPECT_EQ(Episode(7803), nullptr);
    // A lost match unlocks nothing.
    Challenge(7802, 6704)->Modify(false, 0);
    Progress().ModifyChallengeEpisode(*Challenge(7802, 6704), 0);
    EXPECT_EQ(Episode(7803), nullptr);
    Win(7802, 6704);
    EXPECT_NE(Episode(7803), nullptr);
}

TEST_F(ChallengeTest, TheEpisodePrizeIsACardThePlayerDoesNotOwnWhileOneIsLeft)
{
    for (uint32_t seed = 1; seed <= 8; ++seed)
    {
        NewCity();
        Player().AddCard(3014, false);
        Player().AddCard(3015, false);
        m_randomizer.GetGenerator().SetState(seed);
        CCardData* card = Episode(7801)->GiveEpisodePrize();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetDefID(), 3016) << "seed " << seed;
        EXPECT_EQ(Episode(7801)->GetPrizeCardID(), card->GetDataID());
    }
    // Every prize card owned: any of them, a copy more.
    std::set<int> given;
    for (uint32_t seed = 1; seed <= 16; ++seed)
    {
        m_randomizer.GetGenerator().SetState(seed);
        CChallengeEpData fresh;
        ASSERT_TRUE(fresh.Init(CGameObjectData::TInitInfo(7801, false)));
        given.insert(fresh.GiveEpisodePrize()->GetDefID());
    }
    EXPECT_GT(given.size(), 1u);
}

TEST_F(ChallengeTest, ThePrizeCardComesFourLevelsUpAndHalfTrained)
{
    CChallengeEpData episode;
    ASSERT_TRUE(episode.Init(CGameObjectData::TInitInfo(7802, false)));
    // Episode 7802 has one prize, 3016: skills 0 of 10.
    CCardData* card = episode.GiveEpisodePrize();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetLevel(), 4);
    EXPECT_EQ(Player().GetCard(3016), card);
}

struct SavedStars
{
    const char* name;
    const char* text;
    bool won;
    bool rewarded[3];
};

class ChallengeRecordLoad : public ChallengeTest, public ::testing::WithParamInterface<SavedStars>
{
};

TEST_P(ChallengeRecordLoad, ReadsWonAndTheCollectedStars)
{
    const SavedStars& saved = GetParam();
    std::unique_ptr<CChallengeData> record = Loaded(saved.text);
    EXPECT_EQ(record->IsWon(), saved.won);
    for (int star = 1; star <= 3; ++star)
        EXPECT_EQ(record->IsStarRewarded(star), saved.rewarded[star - 1]) << "star " << star;
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ChallengeRecordLoad,
    ::testing::Values(
        SavedStars{"NeverPlayed", R"({"dataID": 900, "defID": 6701})", false, {false, false, false}},
        SavedStars{"OlderSaveTwoStars", R"({"dataID": 900, "defID": 6701, "bs": 2, "played": true})", true,
                   {true, true, false}},
        SavedStars{"OlderSaveThreeStars", R"({"dataID": 900, "defID": 6701, "bs": 3})", true, {true, true, true}},
        SavedStars{"EarnedButNotCollected", R"({"dataID": 900, "defID": 6701, "bs": 3, "rewarded": [1]})", true,
                   {true, false, false}},
        SavedStars{"WonWithoutAStar", R"({"dataID": 900, "defID": 6701, "won": true, "rewarded": []})", true,
                   {false, false, false}},
        SavedStars{"StarsOutOfRange", R"({"dataID": 900, "defID": 6701, "bs": 9, "rewarded": [0, 4, "x"]})", true,
                   {false, false, false}}),
    [](const ::testing::TestParamInfo<SavedStars>& info) { return std::string(info.param.name); });

TEST_F(ChallengeTest, ThePlayersProgressSurvivesASaveAndLoad)
{
    Win(7801, 6701, 3);
    Progress().RewardStars(*Challenge(7801, 6701), 1);
    Win(7801, 6702, 2);
    Progress().SetApplyTrainFactor(false);
    const int firstId = Episode(7801)->GetDataID();

    ReloadCity();
    ASSERT_EQ(Progress().GetEpisodes().size(), 2u);
    EXPECT_EQ(Progress().GetCurrentEpisode(), Episode(7802));
    EXPECT_EQ(Episode(7801)->GetDataID(), firstId);
    EXPECT_FALSE(Progress().GetApplyTrainFactor());
    CChallengeData* first = Challenge(7801, 6701);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetBestStars(), 3);
    EXPECT_TRUE(first->IsPlayed());
    // Stars 2 and 3 were earned but not collected: they still are to collect.
    EXPECT_TRUE(first->IsStarRewarded(1));
    EXPECT_EQ(first->GetRewardForStar(2), 102);
    EXPECT_EQ(first->GetRewardForStar(3), 101);
    EXPECT_EQ(Progress().GetCurrentStars(), 5);
    // An episode that is not the current one has every challenge unlocked after a load.
    EXPECT_NE(Challenge(7801, 6703), nullptr);
}

TEST_F(ChallengeTest, OlderProgressRecordsTakeTheSoundDefaults)
{
    cJSON* json = cJSON_Parse(R"({"dataID": 950, "currEpisodeiD": 951,
        "epCompl": [{"dataID": 951, "defID": 7801, "challenges": [{"dataID": 952, "defID": 6701, "bs": 1},
                                                                {"dataID": 953, "defID": 9999},
                                                                {"dataID": 954, "defID": 6704}]}]})");
    CChallengeMgrData progress;
    progress.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, json, nullptr, false));
    cJSON_Delete(json);
    EXPECT_FALSE(progress.GetApplyTrainFactor());
    CChallengeEpData* episode = progress.GetCurrentEpisode();
    ASSERT_NE(episode, nullptr);
    // No "prizeCardID": the prize is still to give.
    EXPECT_EQ(episode->GetPrizeCardID(), -1);
    // A challenge without a definition and one of another episode are dropped.
    EXPECT_EQ(episode->GetChallenges().size(), 1u);
    EXPECT_NE(episode->GetChallengeByDefId(6701), nullptr);
}

TEST_F(ChallengeTest, AProgressWithoutAReadableEpisodeStartsAgainAtTheFirst)
{
    cJSON* json = cJSON_Parse(R"({"dataID": 960, "epCompl": [{"dataID": 961, "defID": 4242}, 7]})");
    CChallengeMgrData progress;
    progress.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, json, nullptr, false));
    cJSON_Delete(json);
    ASSERT_NE(progress.GetCurrentEpisode(), nullptr);
    EXPECT_EQ(progress.GetCurrentEpisode()->GetDefID(), 7801);
}

TEST_F(ChallengeTest, AChallengesAssistanceIsThePlayerTablesShareForTheRival)
{
    // League type 0 against category 0: 90 to 110 per cent.
    for (int i = 0; i < 20; ++i)
    {
        const float mod = Challenge(7801, 6701)->GetAssistanceMod();
        EXPECT_GE(mod, 0.9f - 1e-6f);
        EXPECT_LE(mod, 1.1f + 1e-6f);
    }
}

struct DuelShare
{
    int type;
    float share;
};

class DuelAssistance : public ::testing::TestWithParam<DuelShare>
{
};

TEST_P(DuelAssistance, FollowsTheDuelsType)
{
    EXPECT_FLOAT_EQ(CDuelData::AssistanceModOfType(GetParam().type), GetParam().share);
}

INSTANTIATE_TEST_SUITE_P(Types, DuelAssistance,
                         ::testing::Values(DuelShare{-1, 0.0f}, DuelShare{0, 0.2f}, DuelShare{1, 0.5f},
                                           DuelShare{2, 0.8f}, DuelShare{3, 0.0f}),
                         [](const ::testing::TestParamInfo<DuelShare>& info) {
                             return "Type" + std::to_string(info.param.type + 1);
                         });
} // namespace datatest

namespace datatest
{
// Saved with the first episode current and complete (a table that gained the completion rule
// later): the load unlocks the next episode, and the first, no longer current, gets all its
// challenges at once, so what this load saves loads back the same.
TEST_F(ChallengeTest, ALoadThatUnlocksTheNextEpisodeLeavesNothingForTheNextLoad)
{
    cJSON* json = cJSON_Parse(R"({"dataID": 970, "currEpisodeiD": 971, "applyTrainFactor": true,
        "epCompl": [{"dataID": 971, "defID": 7801, "prizeCardID": -1,
                     "challenges": [{"dataID": 972, "defID": 6701, "bs": 1}, {"dataID": 973, "defID": 6702, "bs": 1}]}]})");
    CChallengeMgrData progress;
    progress.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, json, nullptr, false));
    cJSON_Delete(json);
    ASSERT_NE(progress.GetCurrentEpisode(), nullptr);
    EXPECT_EQ(progress.GetCurrentEpisode()->GetDefID(), 7802);
    const CChallengeEpData* first = progress.GetEpisodeDataFromDefID(7801);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetChallengeByDefId(6703), nullptr) << "the extra is unlocked in the same load";
}
} // namespace datatest
