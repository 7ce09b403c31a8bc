// The loan slots of the office's loans mode: their states and buttons, lending, removing and
// collecting.
#include "AssocScreenFixture.h"

#include "data/CardData.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/TeamData.h"
#include "data/TransferCardData.h"
#include "logic/Card.h"
#include "logic/GamePlayer.h"
#include "support/NodeChecks.h"
#include "support/EventTeams.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/gui/CommonPopups.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/cards/CardsLevelUpPopup.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/PlayerCardsLayer.h"
#include "view/screens/social/MemberOffice.h"
#include "view/screens/social/TransferCardSlot.h"

#include "support/LogCapture.h"

#include "kengine/TestDriver.h"

namespace
{
// Two roads lead into a slot here. Lend and FinishTransfer write the stored loan directly, and
// SlotOf then opens the office, so the slot is built from a state that already exists. The slot's
// own handlers are called afterwards to change it. Tests that need a lent or hired slot on opening
// must therefore prepare it before SlotOf.
class TransferSlotTest : public AssocScreenTest
{
protected:
    void SetUp() override
    {
        AssocScreenTest::SetUp();
        PutAssoc("a1", "Farola FC", {"me", "ben"});
        PutPlayer("ben", 10, "a1", 0, {7712});
        Join("a1");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // the office being there.
        ASSERT_NE(Office(1), nullptr);
    }
    // Opens a new office on the loans mode at each call and overwrites m_office. The result is
    // null when the index lies past the last row or the row is of another type, so callers assert
    // it before use.
    CTransferCardSlot* SlotOf(int index)
    {
        m_office = CMemberOffice::Open(CMemberOffice::eLoans);
        EXPECT_NE(m_office, nullptr);
        Step(60);
        const auto& rows = m_office->GetList()->GetScrollList()->GetHandler()->GetSlots();
        return index < static_cast<int>(rows.size()) ? dynamic_cast<CTransferCardSlot*>(rows[index]) : nullptr;
    }
    // Lends the first card in the collection's own order, straight through the state: no picker,
    // no warning. The player must own at least one card. The returned pointer is the collection's
    // entry, so a caller can watch that card change later.
    const CCardData* Lend(int slot)
    {
        const CCardData* card = Player().GetCards().begin()->second;
        EXPECT_TRUE(Pump(State().SetupTransferSlot(slot, card->GetDefID())));
        return card;
    }
    // Hidden and disabled count alike as unusable, so a case passes whichever way the slot
    // withholds a button.
    static bool Usable(CCustomButton* button) { return button->isVisible() && button->isEnabled(); }

    // Null until SlotOf runs; kept so that a test can check that this same office is still on top.
    CMemberOffice* m_office = nullptr;
};

// The flags lent and hired drive the setup; the fields after them are what the slot must then
// show. A case with hired set needs lent too, because the hire is finished on the transfer that
// lending creates and an empty slot has none.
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

// Remove and collect are never both usable: an empty slot offers neither, a lent one only remove,
// a hired one only collect.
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
    // Registered before the office opens, so that the shield's frame can be found by name when the
    // slot builds it.
    testsupport::AddBlankFrames({"shield_band"});
    if (c.lent)
        Lend(0);
    // The 30 given here is followed through the view: it must come back as "30" in the slot's
    // experience label, as "ben" does in "Club ben".
    if (c.hired)
        State().GetTransferSlots()[0].transfer->FinishTransfer("ben", DataOf("ben"), 30);
    CTransferCardSlot* slot = SlotOf(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetState(), c.state);
    EXPECT_EQ(slot->GetStateLabel()->getString(), Localized(c.label));
    EXPECT_TRUE(testsupport::SameColour(slot->GetStateLabel()->getColor(), c.colour));
    EXPECT_EQ(Usable(slot->GetRemoveButton()), c.remove);
    EXPECT_EQ(Usable(slot->GetCollectButton()), c.collect);
    EXPECT_EQ(Shown(slot, "iconShield"), c.hired);
    if (c.hired)
    {
        EXPECT_EQ(LabelText(slot, "XPLbl"), "30");
        EXPECT_EQ(LabelText(slot, "equipoLbl"), "Club ben");
        EXPECT_EQ(testsupport::FramesBelow(slot->GetMember("iconShield")), std::vector<std::string>{"shield_band"})
            << "the hirer's club shield";
        // A waiting slot's card cannot be changed.
        testsupport::LogCapture log;
        // The handlers are called directly, past the buttons, so the refusal has to come from the
        // slot itself and not from a button being hidden or disabled.
        slot->OnPlayerSlotPressed(nullptr);
        Step(10);
        EXPECT_EQ(Top<CMemberOffice>(), m_office) << "no picker opens";
        slot->OnRemovePressed(nullptr, 0);
        Step(10);
        EXPECT_NE(State().GetTransferSlots()[0].transfer, nullptr) << "nor is it emptied";
    }
}

// The generator puts each case's name into the test's name, as in
// States/SlotStates.ShowTheirLabelAndButtons/LentIsAvailable. Names must therefore be unique and
// hold only letters, digits and underscores.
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
    // The init info takes a non-const card, while the search above yields a const one. This CCard
    // is a local wrapper round the player's data.
    ASSERT_TRUE(card.Init(CCard::TInitInfo(const_cast<CCardData*>(bench))));
    testsupport::LogCapture log;
    // Hands the card over as a finished choice, without the picker. No popup is answered below, so
    // reaching the available state shows that none was needed.
    slot->SetupTransfer(&card);
    Step(60);
    EXPECT_EQ(slot->GetState(), CTransferCardSlot::eAvailable);
    EXPECT_TRUE(log.Contains("CTransferCardSlot: card " + std::to_string(bench->GetDefID()) + " lent in slot 1"));
    // Pairs with Init, and comes after the steps because the slot was given this local object's
    // address.
    card.End();
}

TEST_F(TransferSlotTest, CollectingAnimatesASecondThenShowsTheSlotAvailable)
{
    Lend(0);
    State().GetTransferSlots()[0].transfer->FinishTransfer("ben", DataOf("ben"), 30);
    CTransferCardSlot* slot = SlotOf(0);
    ASSERT_NE(slot, nullptr);
    // Collecting is only meaningful from the waiting state; asserting it keeps a bad setup from
    // looking like a failed collection.
    ASSERT_EQ(slot->GetState(), CTransferCardSlot::eWaiting);
    testsupport::LogCapture log;
    slot->OnCollectPressed(nullptr, 0);
    // Must end inside the second of counting. Together with the 70 steps further down it makes 90,
    // which lies past it.
    Step(20);
    // The collection is logged while the count is still running, so the animation follows the
    // collection and does not delay it.
    EXPECT_TRUE(log.Contains("CTransferCardSlot: collected 30 xp"));
    EXPECT_FALSE(slot->GetCollectButton()->isEnabled()) << "while the experience counts up";
    Step(70);
    // Collecting pays out the experience but keeps the loan: the slot goes back to available, with
    // its card still there to be removed.
    EXPECT_EQ(slot->GetState(), CTransferCardSlot::eAvailable);
    EXPECT_TRUE(Usable(slot->GetRemoveButton()));
}

// Collected experience that lifts the lent card's level opens the level-up popup once the slot
// has counted it up for a second; less opens nothing.
struct TCollectCase
{
    const char* name;
    int xp;
    bool levelUp;
};

class CollectingExperience : public TransferSlotTest, public ::testing::WithParamInterface<TCollectCase>
{
};

TEST_P(CollectingExperience, OpensTheLevelUpPopupOnlyWhenTheCardGainsALevel)
{
    const TCollectCase& c = GetParam();
    const CCardData* card = Lend(0);
    // Copied as a number, because collecting changes the level on the same card object that is
    // read again at the end.
    const int level = card->GetLevel();
    State().GetTransferSlots()[0].transfer->FinishTransfer("ben", DataOf("ben"), c.xp);
    CTransferCardSlot* slot = SlotOf(0);
    ASSERT_NE(slot, nullptr);
    slot->OnCollectPressed(nullptr, 0);
    Step(20);
    EXPECT_EQ(Top<CCardsLevelUpPopup>(), nullptr) << "not before the second of counting";
    Step(70);
    // Level and popup are checked against the same flag, which ties one to the other: with 10
    // experience neither may change, with 100000 both must.
    EXPECT_EQ(card->GetLevel() > level, c.levelUp);
    EXPECT_EQ(Top<CCardsLevelUpPopup>() != nullptr, c.levelUp);
}

INSTANTIATE_TEST_SUITE_P(Loans, CollectingExperience,
                         ::testing::Values(TCollectCase{"TheLeastExperience", 10, false},
                                           TCollectCase{"ExperienceForALevel", 100000, true}),
                         [](const ::testing::TestParamInfo<TCollectCase>& info) { return std::string(info.param.name); });

// Where the card to lend plays: lending takes it out of every team of the player, so a card that
// plays anywhere is lent only after the warning.
enum class EPlace
{
    eLineUp,
    eBench,
    eEventTeam,
    eSpare,
};

// The warned flag serves twice: as the expected popup, and before that as a check that Place
// really put the card in a team or left it out.
struct TLendCase
{
    const char* name;
    EPlace place;
    bool warned;
};

const TLendCase kLendCases[] = {
    {"LinedUpInTheTeam", EPlace::eLineUp, true},
    {"OnTheBench", EPlace::eBench, true},
    {"InAnEventTeam", EPlace::eEventTeam, true},
    {"Spare", EPlace::eSpare, false},
};

class LendingACard : public TransferSlotTest, public ::testing::WithParamInterface<TLendCase>
{
protected:
    // A card that plays nowhere, then placed where the case says.
    CCardData* Place(EPlace place)
    {
        CTeamData* squad = Player().GetSelectedTeam();
        CCardData* spare = nullptr;
        // There is no break, so the last free card wins. Without a selected team nothing is found,
        // and the return below then also keeps the switch from using a null squad.
        for (const auto& entry : Player().GetCards())
            if (squad != nullptr && !squad->IsLinedUp(entry.second, true))
                spare = entry.second;
        if (spare == nullptr)
            return nullptr;
        switch (place)
        {
        // The one case that returns a card already in the team instead of the spare, though a
        // spare must still exist to get this far.
        case EPlace::eLineUp: return squad->GetSlotCard(1);
        case EPlace::eBench: squad->LineUpBenchCard(spare, 0); break;
        case EPlace::eEventTeam:
        {
            CEventData::TEDInitInfo info(9004, true);
            // The window runs from 60 before Now() to 3600 after it, so the event is under way
            // during the test.
            info.start = static_cast<int>(Now()) - 60;
            info.end = static_cast<int>(Now()) + 3600;
            info.eventID = "ev-cup";
            auto* cup = new CEventData();
            if (!cup->Init(info) || !City().GetEventMgrData()->AddEventData(cup))
                return nullptr;
            // release() takes the team out of its smart pointer; it is passed on to the event as a
            // plain pointer below.
            CTeamData* team = testsupport::NewEventTeam().release();
            if (team == nullptr)
                return nullptr;
            team->LineUpCard(spare, 2, false);
            cup->SetEventTeam(team);
            break;
        }
        case EPlace::eSpare: break;
        }
        return spare;
    }
    // The slot's card slot pressed and the card picked in the player-card picker.
    void Pick(CTransferCardSlot* slot, const CCardData* card)
    {
        // The assertions in here leave only Pick, not the calling test, so callers check the popup
        // or the slot's state themselves.
        slot->OnPlayerSlotPressed(nullptr);
        Step(60);
        auto* picker = Top<CPlayerCardsLayer>();
        ASSERT_NE(picker, nullptr);
        picker->GetCardFlow()->SelectCardFromID(card->GetDefID(), 0.0f);
        CCardFlowCard* view = picker->GetCardFlow()->GetList()->GetSelectedCard();
        ASSERT_NE(view, nullptr);
        picker->OnCardPickup(view);
        // The warning shows after its half-second delay.
        Step(60);
    }
    bool PlaysAnywhere(const CCardData* card) const
    {
        const CGamePlayer* facade = CGamePlayer::GetInstance();
        // Looks the card up again by its definition id through the game player, across all teams
        // it knows. Without a game player the answer is false, which fails the warned cases at
        // their first check.
        return facade != nullptr && facade->IsCardLinedUp(facade->FindCardByDefID(card->GetDefID()));
    }
};

TEST_P(LendingACard, WarnsWhenItPlaysAndLendsItOnContinue)
{
    const TLendCase& c = GetParam();
    CCardData* card = Place(c.place);
    ASSERT_NE(card, nullptr);
    // Checked before lending so that the last expectation means something: a benched card goes
    // from true to false because it was lent.
    ASSERT_EQ(PlaysAnywhere(card), c.warned);
    CTransferCardSlot* slot = SlotOf(0);
    ASSERT_NE(slot, nullptr);
    Pick(slot, card);
    auto* warning = Top<CConfirmationPopup>();
    ASSERT_EQ(warning != nullptr, c.warned);
    if (c.warned)
    {
        // The text id has one leading hash: the localisation table is keyed by it.
        EXPECT_NE(kengine::TestDriver::findByLabelText(warning, Localized("#IDS_LOAN_MAIN_PLAYER##")), nullptr);
        EXPECT_EQ(slot->GetState(), CTransferCardSlot::eInactive) << "nothing is lent before the answer";
        // The popup's two handlers carry the answers the other way round from their names: cancel
        // goes on with the loan and accept goes back.
        warning->OnCancel(nullptr, 0); // "##IDS_BT_CONTINUE##"
        Step(60);
    }
    EXPECT_EQ(slot->GetState(), CTransferCardSlot::eAvailable);
    ASSERT_NE(State().GetTransferSlots()[0].transfer, nullptr);
    // Compares pointers: the loan must refer to the player's own card object, not to an equal one.
    EXPECT_EQ(State().GetTransferSlots()[0].transfer->GetCard(), card);
    EXPECT_FALSE(PlaysAnywhere(card)) << "a lent card plays for none of the player's teams";
}

INSTANTIATE_TEST_SUITE_P(Cards, LendingACard, ::testing::ValuesIn(kLendCases),
                         [](const ::testing::TestParamInfo<TLendCase>& info) { return info.param.name; });

// A plain TEST_F on a parameterised fixture: it runs once, and GetParam must not be called in it,
// so the place is fixed here.
TEST_F(LendingACard, BackOnTheWarningLendsNothing)
{
    CCardData* card = Place(EPlace::eBench);
    ASSERT_NE(card, nullptr);
    CTransferCardSlot* slot = SlotOf(0);
    ASSERT_NE(slot, nullptr);
    Pick(slot, card);
    auto* warning = Top<CConfirmationPopup>();
    ASSERT_NE(warning, nullptr);
    warning->OnAccept(nullptr, 0); // "##IDS_BT_BACK##"
    Step(60);
    EXPECT_EQ(slot->GetState(), CTransferCardSlot::eInactive);
    // The stored loan is checked as well as the view, since a slot could look empty while the
    // state already holds a transfer.
    EXPECT_EQ(State().GetTransferSlots()[0].transfer, nullptr);
    EXPECT_TRUE(PlaysAnywhere(card)) << "the bench keeps him";
}
} // namespace
