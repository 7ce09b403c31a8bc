// A challenge played end to end on the local emulated backend, as the challenge screens drive
// it: the city's championship manager prepares the first challenge's match, the match manager
// starts it, the match is skipped to its end, the challenge stores its outcome and pays the match
// (coins, prestige, experience, the new stars' rewards) in one save, the match is resolved, and
// the next run of the app finds the challenge as it was left. A run killed anywhere between the
// whistle and a save after the result screen leaves the whole match, paid once, or none of it,
// a save asked at the whistle (the app sent to the background) included.
#include "E2ETestSupport.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "content/LeagueDefs.h"
#include "content/PlayerDef.h"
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
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericLoader.h"
#include "view/screens/challenge/ChallengeFinsihInfo.h"
#include "view/screens/finish/MatchFinish.h"
#include "view/screens/progress/OpportunityPopup.h"
#include "view/screens/social/MembersLostPopup.h"

#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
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
    // One match of the challenge played to the finish screen (its outcome paid with it) and
    // resolved; the stars it earned, -1 when a step failed.
    int PlayOnce()
    {
        const int finishedBefore = m_finished;
        const CMatchData* record = PlayToTheFinishScreen();
        if (record == nullptr)
            return -1;
        CResultWatch resolved(CMatchMgr::GetInstance()->ResolveMatch());
        if (!Pump(resolved))
            return -1;
        // Frames went by since (the resolve): a second firing would have come.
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

    // A new player's first run on the local backend at the first challenge, heard finishing, his
    // squad trained to its maxima and the draw fixed, so that it wins within a few matches; the
    // user's id.
    std::string FirstRunAtATrainedSquad()
    {
        const std::string userId = FirstRunWithChange(EBackend::Local);
        EXPECT_FALSE(userId.empty());
        CChallengeData* record = FirstRecord();
        EXPECT_NE(record, nullptr);
        m_challenge = record != nullptr ? CChampionshipMgr::GetInstance()->GetChallengeMgr().GetChallenge(record) : nullptr;
        EXPECT_NE(m_challenge, nullptr);
        if (m_challenge == nullptr)
            return userId;
        m_finishedLink.Link(CChampionship::m_sEvents.eOnMatchFinished, this, &ChallengeE2ETest::OnFinished);
        CGameDataMgr::GetInstance()->GetGameWorldData()->GetPlayerData()->GetSelectedTeam()->ApplyTrainingFactor(100);
        CGameRandomizer::GetInstance()->GetGenerator().SetState(3);
        return userId;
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
// A won match is kept whole by a run killed on the finish screen: the next start finds the
// challenge won, the match counted once as a win (not as an interrupted loss) and the team as
// tired as the match left it, all from the one save made once the match and the challenge had
// both stored the outcome.
TEST_F(ChallengeE2ETest, AMatchThatEndedIsSavedWholeBeforeItsRewardsAreCollected)
{
    std::string userId;
    ASSERT_NO_FATAL_FAILURE(userId = FirstRunAtATrainedSquad());
    CChallengeData* record = FirstRecord();
    CGamePlayerData* own = CGameDataMgr::GetInstance()->GetGameWorldData()->GetPlayerData();
    // Each match is played to the finish screen only.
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
    // Frames of the finish screen, then the app is killed.
    for (int i = 0; i < 30; ++i)
        Frame();
    KillRun();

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

// What a challenge match gives and the save keeps: the player's coins, prestige, experience, win
// run and premium currency (the sample's star 1 gives 500 coins, star 2 two premium), his
// challenge statistics, and the first challenge's record.
struct SFigures
{
    int coins = 0;
    int prestige = 0;
    int xp = 0;
    int winRun = 0;
    int premium = 0;
    int played = 0;
    int wins = 0;
    int losses = 0;
    bool won = false;
    int best = 0;
    int rewarded = 0;

    std::string Text() const
    {
        std::ostringstream out;
        out << "coins " << coins << ", prestige " << prestige << ", xp " << xp << ", win run " << winRun
            << ", premium " << premium << ", played " << played << ", wins " << wins << ", losses " << losses
            << ", won " << won << ", best " << best << ", rewarded " << rewarded;
        return out.str();
    }
};

// Where the app is killed: from the whistle of a won match to a save made after its result
// screen was left, and whether the next start must find the whole match or none of it.
enum class EStop
{
    Whistle,          // the match's result applied, nothing answered yet
    OutcomeStored,    // the record won and the match paid, the save not yet made
    Saved,            // match finished fired: the finish screen would open
    FinishScreen,     // the finish screen showing the match
    ResultScreen,     // the challenge result screen revealing the rewards
    ResultScreenLeft, // its finish button pressed: the match resolved
    LaterSave,        // a forced save after that
};

struct SKillCase
{
    const char* name;
    EStop stop;
    bool whole;
    // A save asked at the stop (the app sent to the background saves), answered before the kill.
    bool saveAsked = false;
};

class ChallengeKillTest : public ChallengeE2ETest, public ::testing::WithParamInterface<SKillCase>
{
protected:
    static SFigures Figures()
    {
        SFigures out;
        const CGamePlayerData* own = CGameDataMgr::GetInstance()->GetGameWorldData()->GetPlayerData();
        out.coins = own->GetCoins();
        out.prestige = own->GetPrestige();
        out.xp = own->GetXP();
        out.winRun = own->GetWinRun();
        out.premium = own->GetItemAmount(kPremium);
        out.played = own->GetStats().MCPlayed;
        out.wins = own->GetStats().MCWIN;
        out.losses = own->GetStats().lostMatches;
        const CChallengeData* record = FirstRecord();
        out.won = record != nullptr && record->IsWon();
        out.best = record != nullptr ? record->GetBestStars() : -1;
        for (int star = 1; record != nullptr && star <= 3; ++star)
            out.rewarded += record->IsStarRewarded(star) ? 1 : 0;
        return out;
    }
    static CGameScene* Scene() { return CGameScene::GetRunningScene(); }
    template <class T> static T* Top()
    {
        CGameScene* scene = Scene();
        return scene != nullptr ? dynamic_cast<T*>(scene->GetCurrentLayer()) : nullptr;
    }
    // Frames until the layer on top is a T, closing a card's heal offer on the way.
    template <class T> bool PumpToTop()
    {
        return PumpUntil(
            [] {
                if (auto* offer = Top<COpportunityPopup>())
                    kengine::TestDriver::tap(offer->GetCloseButton()->GetInnerButton());
                return Top<T>() != nullptr;
            });
    }

    static const int kCoins = 100;
    static const int kPremium = 101;
};

TEST_P(ChallengeKillTest, TheNextStartFindsTheWholeMatchPaidOnceOrNoneOfIt)
{
    const SKillCase& c = GetParam();
    std::string userId;
    ASSERT_NO_FATAL_FAILURE(userId = FirstRunAtATrainedSquad());
    CChallengeData* record = FirstRecord();
    CGamePlayerData* own = CGameDataMgr::GetInstance()->GetGameWorldData()->GetPlayerData();

    // Matches until one is won: the lost ones are played out and resolved as the screens would.
    CMatch* match = nullptr;
    const CMatchData* data = nullptr;
    SFigures kickOff;
    int attendance = 0;
    int finishedBefore = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        CResultWatch prepared(CChampionshipMgr::GetInstance()->PrepareMatch(m_challenge, false));
        ASSERT_TRUE(Pump(prepared));
        ASSERT_EQ(prepared.status, eLatentSucceeded);
        match = CMatchMgr::GetInstance()->GetCurrentMatch();
        CResultWatch started(CMatchMgr::GetInstance()->StartMatch(Match::eMatchSimulated));
        ASSERT_TRUE(Pump(started));
        ASSERT_EQ(started.status, eLatentSucceeded);
        // What the kick-off's save holds.
        kickOff = Figures();
        attendance = m_challenge->GetMatAssistance();
        data = dynamic_cast<const CMatchData*>(match->GetData());
        ASSERT_NE(data, nullptr);
        finishedBefore = m_finished;
        match->SkipMatch(true);
        ASSERT_TRUE(PumpUntil([&] { return !match->IsRunning(); }));
        if (data->GetResult().localGoals > data->GetResult().visitorGoals && m_challenge->IsPast())
            break;
        ASSERT_TRUE(PumpUntil([&] { return m_finished > finishedBefore; }));
        CResultWatch resolved(CMatchMgr::GetInstance()->ResolveMatch());
        ASSERT_TRUE(Pump(resolved));
        m_challenge->RotateStrategy();
        data = nullptr;
    }
    ASSERT_NE(data, nullptr) << "no win in " << kAttempts << " attempts";

    // The whole match, from the rules: the attendance's coins at the league's price, the match's
    // prestige, the win's experience and win run, each new star's reward, the challenge won.
    const CChallengeDef* def = m_challenge->GetChallengeDef();
    const CLeagueDef* league = own->GetLeagueDef();
    const CPlayerDef* rules = CGameContentMgr::GetInstance()->GetPlayerDef();
    ASSERT_TRUE(def != nullptr && league != nullptr && rules != nullptr);
    const int earned = CChallenge::CountStars(CChallenge::OutcomeOf(*match), *def);
    const int attendanceCoins = static_cast<int>(std::ceil(static_cast<double>(attendance) * league->GetMTValue()));
    SFigures whole = kickOff;
    whole.coins += attendanceCoins;
    whole.prestige += data->GetResult().prestige;
    whole.xp += rules->matchWinReward;
    whole.winRun += 1;
    whole.played += 1;
    whole.wins += 1;
    whole.won = true;
    whole.best = std::max(kickOff.best, earned);
    whole.rewarded = whole.best;
    for (int star = kickOff.best + 1; star <= earned; ++star)
    {
        whole.xp += def->GetStarCondRewXP(star);
        if (def->GetStarCondRewId(star) == kCoins)
            whole.coins += def->GetStarCondRewVal(star);
        if (def->GetStarCondRewId(star) == kPremium)
            whole.premium += def->GetStarCondRewVal(star);
    }
    ASSERT_GT(whole.coins, kickOff.coins) << "the sample's first challenge pays coins";

    // On to the stopping point.
    if (c.stop == EStop::Whistle)
    {
        EXPECT_EQ(m_finished, finishedBefore) << "stopped before the outcome was saved";
        EXPECT_FALSE(record->IsWon());
    }
    if (c.saveAsked)
    {
        // Its snapshot waits for the challenge's part of the match's end.
        CResultWatch saved(Service().SaveGameData(true));
        ASSERT_TRUE(Pump(saved));
        EXPECT_EQ(saved.status, eLatentSucceeded);
    }
    if (c.stop >= EStop::OutcomeStored)
    {
        ASSERT_TRUE(PumpUntil([&] { return record->IsWon(); }));
        EXPECT_EQ(m_finished, finishedBefore) << "stopped before the outcome was saved";
    }
    if (c.stop >= EStop::Saved)
    {
        ASSERT_TRUE(PumpUntil([&] { return m_finished > finishedBefore; }));
    }
    if (c.stop >= EStop::FinishScreen)
    {
        CMatchFinish::TMFInitInfo info;
        info.championship = m_challenge;
        CMatchFinish* finish = CBaseCCBLayer::CreateAndInit<CMatchFinish>(nullptr, info);
        ASSERT_NE(finish, nullptr);
        Scene()->PushLayer(finish, false);
        for (int i = 0; i < 60; ++i)
            Frame();
        if (c.stop >= EStop::ResultScreen)
        {
            finish->OnContinueClicked(nullptr, 0);
            ASSERT_TRUE(PumpToTop<CChallengeFinsihInfo>());
            for (int i = 0; i < 30; ++i)
                Frame();
            EXPECT_EQ(Top<CChallengeFinsihInfo>()->GetCoinsReward(), attendanceCoins)
                << "the screen shows the coins paid";
        }
    }
    if (c.stop >= EStop::ResultScreenLeft)
    {
        // The finish button, past the members-lost popup when members were lost.
        ASSERT_TRUE(PumpUntil(
            [] {
                if (auto* popup = Top<CMembersLostPopup>())
                    popup->OnAccept(nullptr, 0);
                else if (auto* result = Top<CChallengeFinsihInfo>())
                    result->OnFinish(nullptr, 0);
                return Top<CChallengeFinsihInfo>() == nullptr && Top<CMembersLostPopup>() == nullptr;
            }));
        for (int i = 0; i < 30; ++i)
            Frame();
    }
    if (c.stop >= EStop::LaterSave)
    {
        ASSERT_NO_FATAL_FAILURE(SaveToServer());
    }
    m_finishedLink.Unlink();
    KillRun();

    SecondRunLoadsTheSavedGame(EBackend::Local, userId, false);
    EXPECT_EQ(Figures().Text(), (c.whole ? whole : kickOff).Text());
    EXPECT_EQ(CMatchMgr::GetInstance()->GetCurrentMatch(), nullptr) << "no match is left to play on";
    EndRun();
}

INSTANTIATE_TEST_SUITE_P(Stops, ChallengeKillTest,
                         ::testing::Values(SKillCase{"Whistle", EStop::Whistle, false},
                                           SKillCase{"SaveAskedAtTheWhistle", EStop::Whistle, true, true},
                                           SKillCase{"OutcomeStored", EStop::OutcomeStored, false},
                                           SKillCase{"Saved", EStop::Saved, true},
                                           SKillCase{"FinishScreen", EStop::FinishScreen, true},
                                           SKillCase{"ResultScreen", EStop::ResultScreen, true},
                                           SKillCase{"ResultScreenLeft", EStop::ResultScreenLeft, true},
                                           SKillCase{"LaterSave", EStop::LaterSave, true}),
                         [](const ::testing::TestParamInfo<SKillCase>& info) { return info.param.name; });
} // namespace
