// The rival teams of the challenges: one transient team per team definition and one card per
// card definition shared by every rival team, each handed out at its definition values plus the
// caller's training factor.
#include "ChallengeTestSupport.h"

#include "data/CardData.h"
#include "data/TeamData.h"
#include "logic/ChallengeMgr.h"

#include <gtest/gtest.h>

namespace datatest
{
namespace
{
class ChallengeRivals : public ChallengeTest
{
protected:
    void SetUp() override
    {
        ChallengeTest::SetUp();
        m_rivals.Init(CGameObject::TInitInfoBase(nullptr, &Progress()));
    }
    void TearDown() override
    {
        m_rivals.End();
        ChallengeTest::TearDown();
    }
    // The first slot holding a card of that definition, or null.
    static CCardData* CardOf(const CTeamData* team, int cardDefId)
    {
        for (const auto& slot : team->GetLineUp())
        {
            if (slot.second != nullptr && slot.second->GetDefID() == cardDefId)
                return slot.second;
        }
        return nullptr;
    }
    // Whether every skill of the card is its definition's.
    bool AtDefinition(const CCardData* card)
    {
        const CCardDef* def = Def<CCardDef>(card->GetDefID());
        for (int i = 0; i < 3; ++i)
        {
            if (card->GetSkill(i) != def->GetSkill(i))
                return false;
        }
        return true;
    }

    CChallengeMgr m_rivals;
};

TEST_F(ChallengeRivals, RivalTeamsShareOneCardPerDefinition)
{
    CTeamData* pier = m_rivals.GetTeamDataFormTeamDefID(7910, 0);
    CTeamData* ridge = m_rivals.GetTeamDataFormTeamDefID(7911, 0);
    ASSERT_NE(pier, nullptr);
    ASSERT_NE(ridge, nullptr);
    EXPECT_EQ(pier->GetOwner(), CGameObjectData::kTransientOwner);
    ASSERT_NE(CardOf(pier, 3014), nullptr);
    EXPECT_EQ(CardOf(pier, 3014), CardOf(ridge, 3014));
    EXPECT_EQ(m_rivals.GetTeamDataFormTeamDefID(7910, 0), pier);
    EXPECT_EQ(m_rivals.GetRivalTeams().size(), 2u);
    EXPECT_EQ(m_rivals.GetTeamDataFormTeamDefID(4242, 0), nullptr);
}

TEST_F(ChallengeRivals, WithoutTrainingTheRivalsPlayAtDefinitionValues)
{
    CTeamData* pier = m_rivals.GetTeamDataFormTeamDefID(7910, 50);
    CCardData* shared = CardOf(pier, 3014);
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(AtDefinition(shared)) << "trained half way to its maxima";

    // Another rival team handed out untrained resets the card they share.
    CTeamData* ridge = m_rivals.GetTeamDataFormTeamDefID(7911, 0);
    EXPECT_TRUE(AtDefinition(CardOf(ridge, 3014)));
    m_rivals.GetTeamDataFormTeamDefID(7910, 0);
    for (const auto& slot : pier->GetLineUp())
        EXPECT_TRUE(AtDefinition(slot.second)) << slot.second->GetDefID();

    // Trained twice at 50 is still half way, not three quarters.
    m_rivals.GetTeamDataFormTeamDefID(7910, 50);
    const int once = shared->GetSkill(0);
    m_rivals.GetTeamDataFormTeamDefID(7910, 50);
    EXPECT_EQ(shared->GetSkill(0), once);
}
} // namespace
} // namespace datatest
