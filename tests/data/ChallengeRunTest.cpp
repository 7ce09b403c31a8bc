// A challenge at run time: its sides, the pass and star conditions on a finished match, the
// rival's strategy rotation, the outcome stored once with match finished fired once, and the
// formation or strategy asked of the player's team before playing.
#include "ChallengeTestSupport.h"

#include "content/TeamDefs.h"
#include "data/CardData.h"
#include "data/CityServices.h"
#include "data/TeamData.h"
#include "logic/Challenge.h"
#include "logic/ChallengeMgr.h"
#include "logic/GameCmdMgr.h"

#include <gtest/gtest.h>

namespace datatest
{
namespace
{
using SOutcome = CChallenge::SMatchOutcome;

SOutcome Outcome(int local, int visitor, bool substitutions = false, int formation = 6401, int strategy = 6301)
{
    SOutcome outcome;
    outcome.localGoals = local;
    outcome.visitorGoals = visitor;
    outcome.substitutions = substitutions;
    outcome.formationId = formation;
    outcome.strategyId = strategy;
    return outcome;
}

struct SCondCase
{
    const char* name;
    SOutcome outcome;
    int condition;
    int value;
    bool passes;
};

class ChallengeCondition : public ::testing::TestWithParam<SCondCase>
{
};

TEST_P(ChallengeCondition, NeedsAWinAndItsOwnRule)
{
    const SCondCase& c = GetParam();
    EXPECT_EQ(CChallenge::CheckCond(c.outcome, c.condition, c.value), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ChallengeCondition,
    ::testing::Values(SCondCase{"DrawConcedingLittle", Outcome(2, 2), 3, 3, false},
                      SCondCase{"DrawByZeroGoals", Outcome(2, 2), 0, 0, false},
                      SCondCase{"LossScoringEnough", Outcome(3, 4), 1, 3, false},
                      SCondCase{"WinByTwo", Outcome(3, 1), 0, 2, true},
                      SCondCase{"WinByOneOfTwo", Outcome(2, 1), 0, 2, false},
                      SCondCase{"ScoredEnough", Outcome(2, 1), 1, 2, true},
                      SCondCase{"ChampionshipScore", Outcome(1, 0), 2, 2, false},
                      SCondCase{"ConcededLittle", Outcome(2, 1), 3, 1, true},
                      SCondCase{"ConcededTooMany", Outcome(3, 2), 3, 1, false},
                      SCondCase{"StreakNeverInOneMatch", Outcome(5, 0), 4, 1, false},
                      SCondCase{"WithoutChanges", Outcome(1, 0), 5, 0, true},
                      SCondCase{"WithChanges", Outcome(1, 0, true), 5, 0, false},
                      SCondCase{"Formation", Outcome(1, 0), 6, 6401, true},
                      SCondCase{"OtherFormation", Outcome(1, 0, false, 6402), 6, 6401, false},
                      SCondCase{"Strategy", Outcome(1, 0), 7, 6301, true},
                      SCondCase{"OtherStrategy", Outcome(1, 0), 7, 6302, false},
                      SCondCase{"UnknownCondition", Outcome(4, 0), 9, 0, false}),
    [](const ::testing::TestParamInfo<SCondCase>& info) { return std::string(info.param.name); });

class ChallengeRun : public ChallengeTest
{
protected:
    void SetUp() override
    {
        ChallengeTest::SetUp();
        CGameCmdMgr::TInitInfo commands;
        commands.host = &m_host;
        m_commands.Init(commands);
        m_commands.Start();
        m_challenges.Init(CGameObject::TInitInfoBase(nullptr, &Progress()));
        m_finishedLink.Link(CChampionship::m_sEvents.eOnMatchFinished, this, &ChallengeRun::OnFinished);
    }
    void TearDown() override
    {
        m_finishedLink.Unlink();
        m_challenges.End();
        m_commands.End();
        ChallengeTest::TearDown();
    }
    void OnFinished(CChampionship* championship) { m_finished.push_back(championship); }
    CChallenge* First() { return m_challenges.GetChallenge(Challenge(7801, 6701)); }

    CInstantSaveHost m_host;
    CGameCmdMgr m_commands;
    CChallengeMgr m_challenges;
    TVexaEvent<CChampionship>::TLink m_finishedLink;
    std::vector<CChampionship*> m_finished;
};

TEST_F(ChallengeRun, StarThreeNeedsStarTwo)
{
    const CChallengeDef& def = *First()->GetChallengeDef();
    // Stars: win by 1, score 2, concede none.
    EXPECT_EQ(CChallenge::CountStars(Outcome(1, 0), def), 1) << "star 3 holds, star 2 does not";
    EXPECT_EQ(CChallenge::CountStars(Outcome(3, 1), def), 2);
    EXPECT_EQ(CChallenge::CountStars(Outcome(2, 0), def), 3);
    EXPECT_EQ(CChallenge::CountStars(Outcome(0, 0), def), 0);
}

TEST_F(ChallengeRun, TheSidesAreThePlayersTeamAndTheTrainedRival)
{
    CChallenge* challenge = First();
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(m_challenges.GetChallenge(Challenge(7801, 6701)), challenge) << "one per record";
    EXPECT_EQ(challenge->GetLocalTeam(), Player().GetSelectedTeam());
    CTeamData* rival = challenge->GetVisitorTeam();
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(rival->GetDefID(), 7910);
    EXPECT_EQ(challenge->GetVisitorProfile().teamName, CityServices::Localize("Muelle Gris")) << "the rival's name";
    EXPECT_EQ(challenge->GetMatchLabel(), "##IDS_GEN_LAB_GHALLENGE##");
    // The switch is on for a new progress: "rivTrainLvl" 50.
    const CCardData* keeper = rival->GetSlotCard(0);
    const CCardDef* def = Def<CCardDef>(keeper->GetDefID());
    EXPECT_GT(keeper->GetSkill(0), def->GetSkill(0));

    Progress().SetApplyTrainFactor(false);
    challenge->RotateStrategy();
    EXPECT_EQ(keeper->GetSkill(0), def->GetSkill(0)) << "switch off: definition values";
}

TEST_F(ChallengeRun, RotatingTheStrategyCyclesTheRivalsStrategies)
{
    CChallenge* challenge = First();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i)
    {
        challenge->RotateStrategy();
        seen.push_back(challenge->GetVisitorTeam()->GetStrategy()->GetID());
    }
    EXPECT_EQ(seen, (std::vector<int>{6302, 6303, 6301, 6302}));
}

TEST_F(ChallengeRun, ALostChallengeFiresMatchFinishedOnceAfterItIsStored)
{
    CChallenge* challenge = First();
    challenge->StoreOutcome(Outcome(0, 1));
    m_commands.Update();
    m_commands.Update();
    ASSERT_EQ(m_finished.size(), 1u);
    EXPECT_EQ(m_finished.front(), challenge);
    EXPECT_EQ(m_host.saves, 1) << "the ended match is saved with its outcome, lost too";
    EXPECT_TRUE(challenge->GetChallengeData()->IsPlayed());
    EXPECT_FALSE(challenge->GetChallengeData()->IsWon());
    EXPECT_EQ(challenge->GetStarsEarned(), 0);
}

TEST_F(ChallengeRun, AWonChallengeStoresItsStarsAndUnlocksTheNext)
{
    CChallenge* challenge = First();
    challenge->StoreOutcome(Outcome(3, 1));
    EXPECT_TRUE(m_finished.empty()) << "not before the command has run";
    m_commands.Update();
    m_commands.Update();
    EXPECT_EQ(m_finished.size(), 1u);
    EXPECT_EQ(m_host.saves, 1) << "fired once the outcome was saved";
    EXPECT_EQ(challenge->GetStarsEarned(), 2);
    EXPECT_EQ(challenge->GetChallengeData()->GetBestStars(), 2);
    EXPECT_NE(Challenge(7801, 6702), nullptr);
    challenge->UpdateLastStarScore();
    EXPECT_EQ(challenge->GetLastStarScore(), 2);
}

// Before playing, a challenge won with a formation or a strategy asks for it in the player's
// selected team; any other condition asks nothing. The first challenge takes the case's condition.
struct SPreCondCase
{
    const char* name;
    int cond;
    int condVal;
    int formation;
    int strategy;
    bool passes;
};

class ChallengePreCond : public ChallengeRun, public ::testing::WithParamInterface<SPreCondCase>
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = ChallengeRun::ExtraTables();
        cJSON* challenges = cJSON_Parse(tables["Challenges.json"].c_str());
        cJSON* challenge = nullptr;
        cJSON_ArrayForEach(challenge, challenges)
        {
            if (cJSON_GetObjectItem(challenge, "ID")->valueint != 6701)
                continue;
            cJSON_ReplaceItemInObject(challenge, "cond", cJSON_CreateNumber(GetParam().cond));
            cJSON_ReplaceItemInObject(challenge, "condVal", cJSON_CreateNumber(GetParam().condVal));
        }
        char* text = cJSON_PrintUnformatted(challenges);
        tables["Challenges.json"] = text;
        cJSON_free(text);
        cJSON_Delete(challenges);
        return tables;
    }
};

TEST_P(ChallengePreCond, AsksTheSelectedTeamForTheFormationOrStrategyItIsWonWith)
{
    const SPreCondCase& c = GetParam();
    const auto* formation = Def<CFormationDef>(c.formation);
    const auto* strategy = Def<CStrategyDef>(c.strategy);
    ASSERT_NE(formation, nullptr);
    ASSERT_NE(strategy, nullptr);
    Player().GetSelectedTeam()->ChangeTacticConfig(formation, strategy);
    CChallenge* challenge = First();
    ASSERT_NE(challenge, nullptr);
    ASSERT_EQ(challenge->GetChallengeDef()->GetCond(), c.cond);
    EXPECT_EQ(challenge->CheckPreCond(), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ChallengePreCond,
    ::testing::Values(SPreCondCase{"GoalsAskNothing", 0, 1, 6402, 6302, true},
                      SPreCondCase{"FormationHeld", 6, 6402, 6402, 6301, true},
                      SPreCondCase{"OtherFormation", 6, 6402, 6401, 6302, false},
                      SPreCondCase{"StrategyHeld", 7, 6302, 6401, 6302, true},
                      SPreCondCase{"OtherStrategy", 7, 6302, 6402, 6301, false}),
    [](const ::testing::TestParamInfo<SPreCondCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace datatest
