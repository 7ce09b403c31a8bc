// The loan slots of the office's loans mode: their states and buttons, lending, removing and
// collecting.
#include "AssocScreenFixture.h"

#include "data/CardData.h"
#include "data/TransferCardData.h"
#include "logic/Card.h"
#include "support/NodeChecks.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/social/MemberOffice.h"
#include "view/screens/social/TransferCardSlot.h"

#include "support/LogCapture.h"

namespace
{
class TransferSlotTest : public AssocScreenTest
{
protected:
    void SetUp() override
    {
        AssocScreenTest::SetUp();
        PutAssoc("a1", "Farola FC", {"me", "ben"});
        PutPlayer("ben", 10, "a1");
        Join("a1");
        ASSERT_NE(Office(1), nullptr);
    }
    CTransferCardSlot* SlotOf(int index)
    {
        m_office = CMemberOffice::Open(CMemberOffice::eLoans);
        EXPECT_NE(m_office, nullptr);
        Step(60);
        const auto& rows = m_office->GetList()->GetScrollList()->GetHandler()->GetSlots();
        return index < static_cast<int>(rows.size()) ? dynamic_cast<CTransferCardSlot*>(rows[index]) : nullptr;
    }
    const CCardData* Lend(int slot)
    {
        const CCardData* card = Player().GetCards().begin()->second;
        EXPECT_TRUE(Pump(State().SetupTransferSlot(slot, card->GetDefID())));
        return card;
    }
    static bool Usable(CCustomButton* button) { return button->isVisible() && button->isEnabled(); }

    CMemberOffice* m_office = nullptr;
};

struct TStateCase
{
    const char* name;
    bool lent;
    bool hired;
    CTransferCardSlot::EState state;
    const char* label;
    kengine::Color3B colour;
    bool remove;
    bool collect;
};

const TStateCase kStates[] = {
    {"EmptyIsInactive", false, false, CTransferCardSlot::eInactive, "##IDS_ASSOCIATION_INACTIVE_LABEL##",
     kengine::Color3B(166, 166, 166), false, false},
    {"LentIsAvailable", true, false, CTransferCardSlot::eAvailable, "##IDS_ASSOCIATION_AVAILABLE_LABEL##",
     kengine::Color3B(255, 255, 255), true, false},
    {"HiredIsWaiting", true, true, CTransferCardSlot::eWaiting, "##IDS_ASSOCIATION_WAITING_LABEL##",
     kengine::Color3B(90, 240, 0), false, true},
};

class SlotStates : public TransferSlotTest, public ::testing::WithParamInterface<TStateCase>
{
};

TEST_P(SlotStates, ShowTheirLabelAndButtons)
{
    const TStateCase& c = GetParam();
    if (c.lent)
        Lend(0);
    if (c.hired)
        State().GetTransferSlots()[0].transfer->FinishTransfer("ben", DataOf("ben"), 30);
    CTransferCardSlot* slot = SlotOf(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetState(), c.state);
    EXPECT_EQ(slot->GetStateLabel()->getString(), Localized(c.label));
    EXPECT_TRUE(testsupport::SameColour(slot->GetStateLabel()->getColor(), c.colour));
    EXPECT_EQ(Usable(slot->GetRemoveButton()), c.remove);
    EXPECT_EQ(Usable(slot->GetCollectButton()), c.collect);
    if (c.hired)
    {
        EXPECT_EQ(LabelText(slot, "XPLbl"), "30");
        EXPECT_EQ(LabelText(slot, "equipoLbl"), "Club ben");
        // A waiting slot's card cannot be changed.
        testsupport::LogCapture log;
        slot->OnPlayerSlotPressed(nullptr);
        Step(10);
        EXPECT_EQ(Top<CMemberOffice>(), m_office) << "no picker opens";
        slot->OnRemovePressed(nullptr, 0);
        Step(10);
        EXPECT_NE(State().GetTransferSlots()[0].transfer, nullptr) << "nor is it emptied";
    }
}

INSTANTIATE_TEST_SUITE_P(States, SlotStates, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<TStateCase>& info) { return info.param.name; });

TEST_F(TransferSlotTest, LendingACardNotLinedUpGoesStraightToTheSlot)
{
    CTransferCardSlot* slot = SlotOf(1);
    ASSERT_NE(slot, nullptr);
    const CCardData* bench = nullptr;
    for (const auto& entry : Player().GetCards())
        if (!Player().IsCardLinedUp(entry.second, false, false))
            bench = entry.second;
    ASSERT_NE(bench, nullptr) << "the fixture's team has cards off the line-up";
    CCard card;
    ASSERT_TRUE(card.Init(CCard::TInitInfo(const_cast<CCardData*>(bench))));
    testsupport::LogCapture log;
    slot->SetupTransfer(&card);
    Step(60);
    EXPECT_EQ(slot->GetState(), CTransferCardSlot::eAvailable);
    EXPECT_TRUE(log.Contains("CTransferCardSlot: card " + std::to_string(bench->GetDefID()) + " lent in slot 1"));
    card.End();
}

TEST_F(TransferSlotTest, CollectingAnimatesASecondThenShowsTheSlotAvailable)
{
    Lend(0);
    State().GetTransferSlots()[0].transfer->FinishTransfer("ben", DataOf("ben"), 30);
    CTransferCardSlot* slot = SlotOf(0);
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->GetState(), CTransferCardSlot::eWaiting);
    testsupport::LogCapture log;
    slot->OnCollectPressed(nullptr, 0);
    Step(20);
    EXPECT_TRUE(log.Contains("CTransferCardSlot: collected 30 xp"));
    EXPECT_FALSE(slot->GetCollectButton()->isEnabled()) << "while the experience counts up";
    Step(70);
    EXPECT_EQ(slot->GetState(), CTransferCardSlot::eAvailable);
    EXPECT_TRUE(Usable(slot->GetRemoveButton()));
}
} // namespace
