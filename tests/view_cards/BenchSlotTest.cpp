// A bench place of the team screen: a press opens the player-card picker on the bench's cards,
// and the card picked goes onto that place of the selected team's bench and into the slot; a
// picker left without a pick changes nothing.
#include "CardScreenFixture.h"

#include "data/TeamData.h"
#include "logic/Card.h"
#include "logic/Team.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/PlayerCardsLayer.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kBenchPlace = 2;
constexpr unsigned int kTouchUpInside = 32;

class BenchSlotTest : public CardScreenTest
{
protected:
    void SetUp() override
    {
        CardScreenTest::SetUp();
        m_data = m_player->GetSelectedTeam();
        ASSERT_NE(m_data, nullptr);
        ASSERT_EQ(m_data->GetBench().count(kBenchPlace), 0u);
        m_lineUp = m_data->GetLineUp();
    }
    void TearDown() override
    {
        if (m_slot != nullptr)
        {
            m_slot->End();
            m_slot->removeFromParentAndCleanup(true);
            m_slot = nullptr;
        }
        CardScreenTest::TearDown();
    }
    CFieldPlayerSlot* BenchSlot()
    {
        CFieldPlayerSlot::TSlotInitInfo info;
        info.teamSlot = kBenchPlace;
        m_slot = CBaseCCBLayer::CreateAndInit<CFieldPlayerSlot>(nullptr, info);
        if (m_slot != nullptr)
            m_scene->addChild(m_slot);
        return m_slot;
    }
    CPlayerCardsLayer* Press(CFieldPlayerSlot* slot)
    {
        slot->OnSlotPressed(nullptr, kTouchUpInside);
        Step(60);
        return Top<CPlayerCardsLayer>();
    }

    CTeamData* m_data = nullptr;
    CTeamData::TLineUp m_lineUp;
    CFieldPlayerSlot* m_slot = nullptr;
};

// Left without a pick the picker changes nothing; the card picked the next time goes onto the
// place, and the slot shows it.
TEST_F(BenchSlotTest, APickedCardGoesOntoItsBenchPlaceAndIntoTheSlot)
{
    Owned(3014, 1);
    CFieldPlayerSlot* slot = BenchSlot();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(Press(slot), nullptr);
    m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Step(60);
    EXPECT_EQ(Top<CPlayerCardsLayer>(), nullptr);
    EXPECT_EQ(m_data->GetBench().count(kBenchPlace), 0u);
    EXPECT_EQ(slot->GetCard(), nullptr);

    CPlayerCardsLayer* picker = Press(slot);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetMode(), 2) << "the bench's filter";
    picker->GetCardFlow()->SelectCardFromID(3014, 0.0f);
    CCardFlowCard* view = picker->GetCardFlow()->GetList()->GetSelectedCard();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetCard(), RunTime(3014));
    picker->OnCardPickup(view);
    Step(60);
    EXPECT_EQ(Top<CPlayerCardsLayer>(), nullptr);
    ASSERT_EQ(m_data->GetBench().count(kBenchPlace), 1u);
    EXPECT_EQ(m_data->GetBench().at(kBenchPlace), m_player->GetCard(3014));
    EXPECT_EQ(m_data->GetLineUp(), m_lineUp) << "the line-up is left as it was";
    ASSERT_NE(slot->GetCard(), nullptr);
    EXPECT_EQ(slot->GetCard()->GetCardData(), m_player->GetCard(3014));
}
} // namespace
