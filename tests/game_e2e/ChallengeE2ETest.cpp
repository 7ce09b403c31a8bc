// A challenge played end to end on the local emulated backend, as the challenge screens drive
// it: the city's championship manager prepares the first challenge's match, the match manager
// starts it, the match is skipped to its end, the challenge stores its outcome, the end screen's
// reward command gives the stars, the match is resolved, and the next run of the app finds the
// challenge as it was left.
#include "E2ETestSupport.h"

#include "data/CardData.h"
#include "data/ChallengeData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MatchData.h"
#include "data/TeamData.h"
#include "logic/Challenge.h"
#include "logic/ChallengeMgr.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/MatchMgr.h"
#include "logic/commands/GameCmdChallenges.h"
#include "logic/match/Match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{
using e2etest::CResultWatch;
using e2etest::EBackend;

const int kFirstChallenge = 6701;
// Attempts before the test gives up on a win (the rival's strategy rotates between them).
const int kAttempts = 12;

class ChallengeE2ETest : public e2etest::E2ETest
{
public:
    void OnFinished(CChampionship* championship)
    {
        if (championship == m_challenge)
            ++m_finished;
    }

protected:
    static CChallengeMgrData* Progress()
    {
        CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
        return champs != nullptr ? champs->GetChallengeMgr().GetChallengeMgrData() : nullptr;
    }
    static CChallengeData* FirstRecord()
    {
        CChallengeMgrData* progress = Progress();
        CChallengeEpData* episode = progress != nullptr ? progress->GetEpisodes().begin()->second : nullptr;
        return episode != nullptr ? episode->GetChallengeByDefId(kFirstChallenge) : nullptr;
    }
    // One match of the challenge, prepared, started and skipped until the challenge stored its
    // outcome (the finish screen would show now); its record, null when a step failed.
    const CMatchData* PlayToTheFinishScreen()
    {
        CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
        CResultWatch prepared(champs->PrepareMatch(m_challenge, false));
        if (!Pump(prepared) || prepared.status != eLatentSucceeded)
            return nullptr;
        CMatch* match = CMatchMgr::GetInstance()->GetCurrentMatch();
        CResultWatch started(CMatchMgr::GetInstance()->StartMatch(Match::eMatchSimulated));
        if (!Pump(started) || started.status != eLatentSucceeded || match == nullptr)
            return nullptr;
        const CMatchData* record = dynamic_cast<const CMatchData*>(match->GetData());
        const int finishedBefore = m_finished;
        match->SkipMatch(true);
        if (record == nullptr || !PumpUntil([&] { return m_finished > finishedBefore; }))
            return nullptr;
        return record;
    }
    // One match of the challenge played to the finish screen, rewarded and resolved; the stars it
    // earned, -1 when a step failed.
    int PlayOnce()
    {
        const int finishedBefore = m_finished;
        const CMatchData* record = PlayToTheFinishScreen();
        if (record == nullptr)
            return -1;

        const int local = record->GetResult().localGoals;
        const int visitor = record->GetResult().visitorGoals;
        CGameCmdGiveChallengeReward::SGCGCRInitInfo reward;
        reward.challengeDataId = m_challenge->GetChallengeData()->GetDataID();
        reward.matchDataId = record->GetDataID();
        reward.result = local > visitor   ? CGameCmdGiveChallengeReward::eWon
                        : local == visitor ? CGameCmdGiveChallengeReward::eDraw
                                           : CGameCmdGiveChallengeReward::eLost;
        CResultWatch rewarded(CGameCmdMgr::GetInstance()->RunCommand<CGameCmdGiveChallengeReward>(reward));
        if (!Pump(rewarded) || rewarded.status != eLatentSucceeded)
            return -1;
        CResultWatch resolved(CMatchMgr::GetInstance()->ResolveMatch());
        if (!Pump(resolved))
            return -1;
        // Frames went by since (the reward, the resolve): a second firing would have come.
        EXPECT_EQ(m_finished, finishedBefore + 1) << "match finished fires once, lost or won";
        return m_challenge->GetStarsEarned();
    }

    // The next run of the app on the installation: the challenge's record is there, won with the
    // stars the first run left; null when it is not.
    CChallengeData* LoadedWonRecord(const std::string& userId, int recordId, int stars)
    {
        SecondRunLoadsTheSavedGame(EBackend::Local, userId, false);
        CChallengeData* loaded = FirstRecord();
        EXPECT_NE(loaded, nullptr);
        if (loaded == nullptr)
            return nullptr;
        EXPECT_EQ(loaded->GetDataID(), recordId);
        EXPECT_TRUE(loaded->IsWon());
        EXPECT_EQ(loaded->GetBestStars(), stars);
        return loaded;
    }
    // The card energies of the selected team by card definition.
    static std::map<int, float> Energies()
    {
        std::map<int, float> energies;
        const CGamePlayerData* own = CGameDataMgr::GetInstance()->GetGameWorldData()->GetPlayerData();
        for (const auto& slot : own->GetSelectedTeam()->GetLineUp())
            if (slot.second != nullptr)
                energies[slot.second->GetDefID()] = slot.second->GetEnergyLevel();
        return energies;
    }

    CChallenge* m_challenge = nullptr;
    int m_finished = 0;
    TVexaEvent<CChampionship>::TLink m_finishedLink;
};

TEST_F(ChallengeE2ETest, AChallengeIsPlayedRewardedSavedAndLoadedAgain)
{
    const std::string userId = FirstRunWithChange(EBackend::Local);
    ASSERT_FALSE(userId.empty());
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    ASSERT_NE(champs, nullptr);
    CChallengeData* record = FirstRecord();
    ASSERT_NE(record, nullptr);
    m_challenge = champs->GetChallengeMgr().GetChallenge(record);
    ASSERT_NE(m_challenge, nullptr);
    m_finishedLink.Link(CChampionship::m_sEvents.eOnMatchFinished, this, &ChallengeE2ETest::OnFinished);

    // A fixed draw makes the same matches every run (over the sample tables the new squad
    // loses the first, so a lost attempt is played too); trained to its maxima after it, the
    // squad wins within a few attempts.
    CGamePlayerData* own = CGameDataMgr::GetInstance()->GetGameWorldData()->GetPlayerData();
    ASSERT_NE(CGameRandomizer::GetInstance(), nullptr);
    CGameRandomizer::GetInstance()->GetGenerator().SetState(3);
    const int premium = own->GetItemAmount(101);
    int attempts = 0;
    int best = 0;
    while (!record->IsWon() && attempts < kAttempts)
    {
        if (attempts > 0)
        {
            own->GetSelectedTeam()->ApplyTrainingFactor(100);
            m_challenge->RotateStrategy();
        }
        const int stars = PlayOnce();
        ASSERT_GE(stars, 0) << "attempt " << attempts << " broke off";
        best = std::max(best, stars);
        ++attempts;
    }
    m_finishedLink.Unlink();
    ASSERT_TRUE(record->IsWon()) << "no win in " << kAttempts << " attempts";
    EXPECT_TRUE(record->IsPlayed());
    EXPECT_EQ(record->GetBestStars(), best);
    for (int star = 1; star <= 3; ++star)
        EXPECT_EQ(record->IsStarRewarded(star), star <= best) << "star " << star;
    // The sample's star 2 gives 2 premium (item 101), once.
    EXPECT_EQ(own->GetItemAmount(101), premium + (best >= 2 ? 2 : 0));
    ASSERT_NO_FATAL_FAILURE(SaveToServer());
    const int recordId = record->GetDataID();
    EndRun();

    CChallengeData* loaded = LoadedWonRecord(userId, recordId, best);
    ASSERT_NE(loaded, nullptr);
    for (int star = 1; star <= 3; ++star)
        EXPECT_EQ(loaded->IsStarRewarded(star), star <= best) << "star " << star;
    // The won challenge unlocked its successor, and it is there after the load.
    EXPECT_NE(Progress()->GetEpisodes().begin()->second->GetChallengeByDefId(6702), nullptr);
    EndRun();
}
// A won match is kept whole by a run that stops on the finish screen, before its rewards are
// collected: the next start finds the challenge won, the match counted once as a win (not as an
// interrupted loss) and the team as tired as the match left it, all from the one save made once
// the match and the challenge had both stored the outcome.
TEST_F(ChallengeE2ETest, AMatchThatEndedIsSavedWholeBeforeItsRewardsAreCollected)
{
    const std::string userId = FirstRunWithChange(EBackend::Local);
    ASSERT_FALSE(userId.empty());
    CChallengeData* record = FirstRecord();
    ASSERT_NE(record, nullptr);
    m_challenge = CChampionshipMgr::GetInstance()->GetChallengeMgr().GetChallenge(record);
    ASSERT_NE(m_challenge, nullptr);
    m_finishedLink.Link(CChampionship::m_sEvents.eOnMatchFinished, this, &ChallengeE2ETest::OnFinished);
    CGamePlayerData* own = CGameDataMgr::GetInstance()->GetGameWorldData()->GetPlayerData();
    own->GetSelectedTeam()->ApplyTrainingFactor(100);
    CGameRandomizer::GetInstance()->GetGenerator().SetState(3);
    // The squad trained to its maxima wins within a few matches; each is played to the finish
    // screen only, its rewards never collected.
    const SPlayerStats before = own->GetStats();
    int played = 0;
    int won = 0;
    int lost = 0;
    for (int attempt = 0; attempt < kAttempts && !record->IsWon(); ++attempt)
    {
        const CMatchData* data = PlayToTheFinishScreen();
        ASSERT_NE(data, nullptr) << "attempt " << attempt << " broke off";
        ++played;
        won += data->GetResult().localGoals > data->GetResult().visitorGoals ? 1 : 0;
        lost += data->GetResult().localGoals < data->GetResult().visitorGoals ? 1 : 0;
        if (!record->IsWon())
        {
            CResultWatch resolved(CMatchMgr::GetInstance()->ResolveMatch());
            ASSERT_TRUE(Pump(resolved));
            m_challenge->RotateStrategy();
        }
    }
    m_finishedLink.Unlink();
    ASSERT_TRUE(record->IsWon()) << "no win in " << kAttempts << " attempts";
    const std::map<int, float> tired = Energies();
    const int stars = record->GetBestStars();
    const int recordId = record->GetDataID();
    // Frames of the finish screen, then the app is gone: no save of its own.
    for (int i = 0; i < 30; ++i)
        Frame();
    EndRun();

    ASSERT_NE(LoadedWonRecord(userId, recordId, stars), nullptr);
    const SPlayerStats& after = CGameDataMgr::GetInstance()->GetGameWorldData()->GetPlayerData()->GetStats();
    EXPECT_EQ(after.MCPlayed, before.MCPlayed + played);
    EXPECT_EQ(after.MCWIN, before.MCWIN + won);
    EXPECT_EQ(after.lostMatches, before.lostMatches + lost) << "no interrupted match counted as a loss";
    // The fatigue saved with the result (a few seconds of recovery aside).
    const std::map<int, float> energies = Energies();
    ASSERT_EQ(energies.size(), tired.size());
    bool anyTired = false;
    for (const auto& card : tired)
    {
        EXPECT_NEAR(energies.at(card.first), card.second, 0.5f) << "card " << card.first;
        anyTired = anyTired || card.second < 99.0f;
    }
    EXPECT_TRUE(anyTired) << "the match tired the team";
    EndRun();
}
} // namespace
