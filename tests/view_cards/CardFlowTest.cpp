// The card row: slot poses and gestures, and the list model's filters, order, forced card,
// selection, visible window, stacked slot and cards enabled again after their data changed.
#include "CardFixture.h"

#include "data/GamePlayerData.h"
#include "system/core/GameTimeMgr.h"
#include "view/gui/ActionController.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/cards/CardFlowSlots.h"

#include "support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// A carousel whose list model a test drives directly, recording what the parts tell it.
class CRecordingFlow : public CCardFlow
{
public:
    // Selections, picks and swipes are noted first and then passed on to the base class, so the
    // carousel still reacts as usual. The enabled and group-removed calls below stop here: they
    // are recorded and not forwarded.
    void OnChangeSelection(CCardFlowCard* view, float speed) override
    {
        m_selections.push_back(view);
        CCardFlow::OnChangeSelection(view, speed);
    }
    void OnCardEnabled(CCardFlowCard* view) override { m_enabled.push_back(view); }
    void OnCardGroupRemoved() override { ++m_groupsRemoved; }
    void OnPickupCardFinished(CCardFlowCard* view) override
    {
        m_picked.push_back(view);
        CCardFlow::OnPickupCardFinished(view);
    }
    void OnCardSwiped(CCardFlowCard* view) override
    {
        m_swiped.push_back(view);
        CCardFlow::OnCardSwiped(view);
    }

    // Plain pointers without a reference: a view recorded here may be gone once its slot drops it.
    // The tests compare them with views the slots still hold, or look at how many there are.
    std::vector<CCardFlowCard*> m_selections;
    std::vector<CCardFlowCard*> m_enabled;
    std::vector<CCardFlowCard*> m_picked;
    std::vector<CCardFlowCard*> m_swiped;
    int m_groupsRemoved = 0;
};

// Gives a test a running clock, a recording carousel and an empty host node for the slots. The
// carousel itself is not added to the scene; the tests work on its list model directly.
class CardFlowTest : public CardViewTest
{
protected:
    void SetUp() override
    {
        CardViewTest::SetUp();
        CVexaTimeMgr::TInitInfo clock;
        m_clock.Init(clock);
        m_clock.Start();
        m_flow = kengine::createAutoreleased(new CRecordingFlow());
        // The autorelease pool would drop the carousel during the first steps, since no node holds
        // it. This reference keeps it alive until the release in TearDown.
        m_flow->retain();
        m_host = kengine::Node::create();
        m_scene->addChild(m_host);
    }
    void TearDown() override
    {
        // The list has to end first, while the host, the clock and the cards still exist. The base
        // TearDown then stops the screen and destroys the cards the slots refer to.
        m_flow->GetList()->End();
        m_flow->release();
        m_flow = nullptr;
        m_clock.End();
        CardViewTest::TearDown();
    }

    // Scene actions and the game clock move together, one frame of each per turn. Stepping the
    // scene alone would leave the clock standing.
    void Advance(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Step(1);
            m_clock.Update(kFrame);
        }
    }

    // Every call makes new transient cards, so an id given twice gives two separate cards under
    // separate keys. With {3001, 3004} the map holds 3001 at key 1 and 3004 at key 2. The spacing
    // of 100 is what the widths and positions in the tests below are worked out from.
    CCardFlowList::SCFLInitInfo Info(const std::vector<int>& defs)
    {
        CCardFlowList::SCFLInitInfo info;
        // Transient cards have no data ids: keyed by their place in the list.
        int key = 0;
        for (int def : defs)
            info.cards[++key] = Card(def);
        info.host = m_host;
        info.owner = m_flow;
        info.slotSpacing = 100;
        return info;
    }

    // Turns the shown cards into definition ids, in list order, so one comparison checks the
    // filter and the sorting together.
    std::vector<int> Shown() const
    {
        std::vector<int> ids;
        for (const CCard* card : m_flow->GetList()->GetShownCards())
            ids.push_back(card->GetCardDef()->GetID());
        return ids;
    }

    CCardFlowList& List() { return *m_flow->GetList(); }

    CGameTimeMgr m_clock;
    CRecordingFlow* m_flow = nullptr;
    kengine::Node* m_host = nullptr;
};

// ---------------------------------------------------------------- slots

struct SpeedCase
{
    const char* name;
    float speed;
    // The time expected for a full time of 0.3 s.
    float time;
};

class SlotTimes : public ::testing::TestWithParam<SpeedCase>
{
};

TEST_P(SlotTimes, ShrinkAsTheScrollSpeedsUp)
{
    EXPECT_FLOAT_EQ(CCardFlowSlot::GetTimeFromSpeed(0.3f, GetParam().speed), GetParam().time);
}

// The values follow 0.3 * (1 - speed / 12)^2. Speed 3 gives 0.3 * 0.75^2 = 0.16875, and speed 6
// gives 0.3 * 0.5^2 = 0.075. Zero and negative speeds do not get the full time but none at all,
// which is why the tests pass 0.0f wherever a pose must be reached at once.
INSTANTIATE_TEST_SUITE_P(Speeds, SlotTimes,
                         ::testing::Values(SpeedCase{"StandingStillSnaps", 0.0f, 0.0f},
                                           SpeedCase{"BackwardsSnaps", -3.0f, 0.0f},
                                           SpeedCase{"SlowIsNearlyFull", 3.0f, 0.16875f},
                                           SpeedCase{"HalfLimit", 6.0f, 0.075f},
                                           SpeedCase{"AtTheLimitIsImmediate", 12.0f, 0.0f},
                                           SpeedCase{"PastTheLimitIsImmediate", 30.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST_F(CardFlowTest, SlotOfAnUnknownTypeIsNone)
{
    // The cast forces in a value for which the factory has no slot. It must answer with null, so
    // callers have to check the result before using it.
    CCardFlowSlot::TSlotInitInfoBase info(static_cast<CCardFlowSlot::ESlotType>(2));
    EXPECT_EQ(CCardFlowSlot::CreateAndInit(info), nullptr);
}

TEST_F(CardFlowTest, CardSlotPosesAtRestDisplacedAndSelected)
{
    CCardFlowSlotCard::TSlotInitInfo info;
    info.card = Card(3004);
    info.slotSpacing = 100;
    info.owner = m_flow;
    auto* slot = static_cast<CCardFlowSlotCard*>(CCardFlowSlot::CreateAndInit(info));
    ASSERT_NE(slot, nullptr);
    m_host->addChild(slot);
    // Speed 0 means no travelling time, so the pose can be read without advancing a frame. The
    // selected pose is raised to y 30 at full scale; the other two poses lie at y 10.
    slot->Select(0.0f);
    ASSERT_NE(slot->GetCardView(), nullptr);
    EXPECT_EQ(slot->GetRootNode()->getPosition(), kengine::Point(0, 30));
    EXPECT_FLOAT_EQ(slot->GetRootNode()->getScale(), 1.0f);
    EXPECT_TRUE(slot->GetCardView()->IsSelected());
    slot->Desplace(0.0f);
    // The shift is the spacing less the slot's own width, so a slot wider than 100 moves to the
    // left: a width of 140 would give x -40.
    EXPECT_EQ(slot->GetRootNode()->getPosition(), kengine::Point(100 - slot->GetSlotSize().width, 10));
    EXPECT_FLOAT_EQ(slot->GetRootNode()->getScale(), 0.95f);
    // Unlike the two calls before it, this one has a real speed and so takes time: half the limit
    // of 12 leaves a quarter of 0.3 s. The position is right only after the frames below.
    slot->Restore(6.0f);
    Advance(6); // 0.075 s and a frame
    EXPECT_EQ(slot->GetRootNode()->getPosition(), kengine::Point(0, 10));
}

class PickupTest : public CardFlowTest
{
protected:
    // A slot that allows the pickup, already in its selected pose at y 30. The heights in the
    // pickup tests count from there.
    CCardFlowSlotCard* Selected(bool disabled)
    {
        CCardFlowSlotCard::TSlotInitInfo info;
        info.card = Card(3004);
        info.slotSpacing = 100;
        info.owner = m_flow;
        info.pickupEnabled = true;
        info.slotDisabled = disabled;
        auto* slot = static_cast<CCardFlowSlotCard*>(CCardFlowSlot::CreateAndInit(info));
        m_host->addChild(slot);
        slot->Select(0.0f);
        // Drops whatever was played while the slot was made and selected, so PlayedSounds holds
        // just what the gesture causes.
        kengine::AudioEngine::getInstance()->clearEvents();
        return slot;
    }
};

TEST_F(PickupTest, DisabledSlotRefusesThePickup)
{
    // A disabled slot ignores the whole gesture, not just its start: the move of 200 leaves the
    // card at 30, and an upward release is refused too.
    CCardFlowSlotCard* slot = Selected(true);
    EXPECT_FALSE(slot->PickupBegin());
    slot->PickupMove(200.0f);
    EXPECT_FLOAT_EQ(slot->GetRootNode()->getPositionY(), 30.0f);
    EXPECT_FALSE(slot->PickupRelease(3.0f));
}

TEST_F(PickupTest, ShortDragComesBackWithTheFlowSound)
{
    CCardFlowSlotCard* slot = Selected(false);
    ASSERT_TRUE(slot->PickupBegin());
    slot->PickupMove(-50.0f); // never below the selected height
    EXPECT_FLOAT_EQ(slot->GetRootNode()->getPositionY(), 30.0f);
    slot->PickupMove(20.0f); // 50: below 0.3 of the height (60)
    // The upward speed of 3 is the same as in the test of the successful pickup, so it is the
    // height alone that refuses this one.
    EXPECT_FALSE(slot->PickupRelease(3.0f));
    Advance(20);
    EXPECT_FLOAT_EQ(slot->GetRootNode()->getPositionY(), 30.0f);
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"FX_CARDFLOW"});
    EXPECT_TRUE(m_flow->m_picked.empty());
}

TEST_F(PickupTest, HighUpwardReleaseFliesOffAndReportsThePick)
{
    CCardFlowSlotCard* slot = Selected(false);
    ASSERT_TRUE(slot->PickupBegin());
    // 30 + 60 = 90, above the line at 60, and the release is upward: both conditions hold.
    slot->PickupMove(60.0f);
    EXPECT_TRUE(slot->PickupRelease(3.0f));
    // Checked before any frame has passed, so the sound belongs to the release itself. The pick is
    // looked for after the flight.
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"FX_CARDTHROW"});
    Advance(40);
    EXPECT_EQ(slot->GetRootNode()->getPosition(), slot->GetPickupPosition());
    ASSERT_EQ(m_flow->m_picked.size(), 1u);
    EXPECT_EQ(m_flow->m_picked[0], slot->GetCardView());
}

TEST_F(PickupTest, DownwardReleaseHighUpStillComesBack)
{
    CCardFlowSlotCard* slot = Selected(false);
    slot->PickupMove(100.0f);
    EXPECT_FALSE(slot->PickupRelease(-2.0f));
}

// ---------------------------------------------------------------- list model

struct FilterCase
{
    const char* name;
    // The position filter, with 0 letting every position through. filterEx is a second condition
    // on top of it, and a value outside either table lets no card pass.
    int filter;
    int filterEx;
    // The definition ids in the order expected, not just the set of them.
    std::vector<int> shown;
};

class Filters : public CardFlowTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(Filters, ListOnlyTheCardsThatPass)
{
    const FilterCase& c = GetParam();
    // 3001 and 3013 goalkeepers, 3004 defender, 3007 midfielder, 3021 forward.
    CCardFlowList::SCFLInitInfo info = Info({3001, 3004, 3007, 3013, 3021});
    info.filter = c.filter;
    info.filterEx = c.filterEx;
    List().Init(info);
    EXPECT_EQ(Shown(), c.shown);
    // Without stacking there is one slot for each shown card; a stacked list has fewer.
    EXPECT_EQ(List().GetSlots().size(), c.shown.size());
}

// The unfiltered row shows the order: gold 3021 comes first, then 3013, then the standard cards
// 3004, 3001 and 3007 by falling quality. The filtered rows keep that same order among the cards
// left.
INSTANTIATE_TEST_SUITE_P(
    Table, Filters,
    ::testing::Values(FilterCase{"AllByCategoryThenQuality", 0, 0, {3021, 3013, 3004, 3001, 3007}},
                      FilterCase{"GoalkeepersOnly", 1, 0, {3013, 3001}}, FilterCase{"Defenders", 2, 0, {3004}},
                      FilterCase{"Forwards", 4, 0, {3021}}, FilterCase{"PositionOutOfTableShowsNothing", 7, 0, {}},
                      FilterCase{"ExtendedOutOfTableShowsNothing", 0, 9, {}},
                      FilterCase{"SingleCopiesAreNoFusionCandidates", 0, 5, {}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(CardFlowTest, CopiesFilterListsLowestCategoryFirstAndSkipsReservedCards)
{
    CCardFlowList::SCFLInitInfo info = Info({3001, 3016, 3021, 3004});
    // Two copies on every card, so the missing 3016 can be explained by its reservation and not by
    // its number of copies.
    for (auto& entry : info.cards)
        entry.second->GetCardData()->SetCopyCounter(2);
    for (auto& entry : info.cards)
        if (entry.second->GetCardDef()->GetID() == 3016)
            entry.second->SetReserved(true);
    info.filterEx = eCFFilterExCopies;
    // The copies filter turns the usual order round completely. Unfiltered, these three come as
    // 3021, 3004, 3001; here the lower quality also goes first within a category.
    List().Init(info);
    // Categories: 3001 and 3004 standard (3004 of higher quality), 3021 gold.
    EXPECT_EQ(Shown(), (std::vector<int>{3001, 3004, 3021}));
}

TEST_F(CardFlowTest, SortComparatorIsAStrictOrderBothWays)
{
    CCard* low = Card(3001);
    CCard* high = Card(3021);
    // The flag true reverses the order. A card compared with itself must give false both ways,
    // because the standard sorts require a strict order and an answer of true for equals would
    // break it.
    EXPECT_TRUE(SSortByCat(false)(high, low));
    EXPECT_FALSE(SSortByCat(false)(low, high));
    EXPECT_TRUE(SSortByCat(true)(low, high));
    EXPECT_FALSE(SSortByCat(false)(low, low));
    EXPECT_FALSE(SSortByCat(true)(low, low));
}

TEST_F(CardFlowTest, CategoryAndCountrySetsRestrictTheList)
{
    CCardFlowList::SCFLInitInfo info = Info({3001, 3004, 3021, 3013});
    // A card has to pass both sets. 3004 has the same category as 3001, which stays, so it is the
    // country that drops it.
    info.categories = {0, 1};
    info.countries = {"ESP"};
    List().Init(info);
    // 3004 is Italian, 3021 gold.
    EXPECT_EQ(Shown(), (std::vector<int>{3013, 3001}));
}

TEST_F(CardFlowTest, ForcedCardIsShownOnceWhateverTheFilter)
{
    CCardFlowList::SCFLInitInfo info = Info({3001, 3004});
    info.filter = eCFFilterGoalkeepers;
    // This is a definition id, not the key in the map, where this card sits at 2. The card is a
    // defender, so the goalkeeper filter alone would leave it out.
    info.forcedCardId = 3004;
    List().Init(info);
    EXPECT_EQ(Shown(), (std::vector<int>{3004, 3001}));
    // The forced id is used up by the first filtering and goes back to -1.
    EXPECT_EQ(List().GetForcedCardId(), -1);
    // Goes to another filter and back, so the list is really built again. The second result has no
    // 3004, which shows the forced card is not remembered.
    List().SetFilters(eCFFilterDefenders, 0);
    List().SetFilters(eCFFilterGoalkeepers, 0);
    EXPECT_EQ(Shown(), (std::vector<int>{3001}));
}

TEST_F(CardFlowTest, SortOffShufflesOnEveryFiltering)
{
    CCardFlowList::SCFLInitInfo info = Info({3001, 3002, 3004, 3007, 3010, 3013, 3016, 3019, 3021, 3022});
    info.sort = false;
    // A fixed seed makes draws from std::rand the same in every run.
    std::srand(7);
    List().Init(info);
    std::vector<std::vector<int>> orders = {Shown()};
    for (int i = 0; i < 4; ++i)
    {
        // Each round filters twice but records just the full list, so there are five orders with
        // the one from Init.
        List().SetFilters(eCFFilterDefenders, 0);
        List().SetFilters(eCFFilterAll, 0);
        orders.push_back(Shown());
    }
    std::vector<int> sorted = orders[0];
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.size(), 10u);
    // Every filtering draws again: not all five orders are the same.
    EXPECT_NE(std::count(orders.begin(), orders.end(), orders[0]), 5);
}

TEST_F(CardFlowTest, ExcludedInjuredCardIsDisabledThenEnabledAfterItHeals)
{
    CCardFlowList::SCFLInitInfo info = Info({3001, 3004});
    CCard* injured = nullptr;
    for (auto& entry : info.cards)
        if (entry.second->GetCardDef()->GetID() == 3004)
            injured = entry.second;
    injured->ApplyInjury();
    info.filterEx = eCFFilterExNotLinedUp;
    // Keeps a card the filter refuses in the list, as a disabled slot, instead of leaving it out.
    // Healthy, 3004 would stand before 3001; injured, it drops to index 1, the slot selected
    // below.
    info.showExcluded = true;
    List().Init(info);
    // The injury's penalty puts the injured card last.
    EXPECT_EQ(Shown(), (std::vector<int>{3001, 3004}));
    ASSERT_EQ(List().GetDisabledCards().count(injured), 1u);
    // A slot has no card view until a selection brings it into the visible window, and the checks
    // below need one.
    List().SelectSlot(1, 0.0f);
    auto* slot = static_cast<CCardFlowSlotCard*>(List().GetSlots()[1]);
    ASSERT_TRUE(slot->IsSlotDisabled());
    ASSERT_NE(slot->GetCardView(), nullptr);
    EXPECT_TRUE(slot->GetCardView()->IsDisabled());

    injured->HealInjury();
    // Healing by itself tells the list nothing, so this update has no reason to look at the
    // disabled cards again.
    List().update(kFrame);
    EXPECT_TRUE(slot->IsSlotDisabled()) << "nothing changed without an event";
    // The healing event marks the data changed; the next frame re-checks the disabled cards.
    CGamePlayerData::ms_PlayerEvent.cardHealed(injured->GetCardData());
    // The event does not enable the slot on the spot. The work waits for the next update, so code
    // that raises the event must not expect the list to be current right after it.
    EXPECT_TRUE(slot->IsSlotDisabled());
    List().update(kFrame);
    EXPECT_FALSE(slot->IsSlotDisabled());
    EXPECT_FALSE(slot->GetCardView()->IsDisabled());
    EXPECT_EQ(List().GetDisabledCards().count(injured), 0u);
    // One report for the one card healed, carrying the view the slot already had.
    EXPECT_EQ(m_flow->m_enabled, std::vector<CCardFlowCard*>{slot->GetCardView()});
}

TEST_F(CardFlowTest, TrainingCardIsHiddenEvenWithExcludedShown)
{
    CCardFlowList::SCFLInitInfo info = Info({3001, 3004});
    for (auto& entry : info.cards)
        if (entry.second->GetCardDef()->GetID() == 3004)
            entry.second->GetCardData()->SetTrainingTaskID(5);
    info.filterEx = eCFFilterExTrainable;
    // An injured card would stay visible but disabled with this flag; a card in training is
    // removed from the list all the same.
    info.showExcluded = true;
    List().Init(info);
    for (int id : Shown())
        EXPECT_NE(id, 3004);
}

TEST_F(CardFlowTest, SelectionKeepsViewsOnlyInsideTheWindow)
{
    CCardFlowList::SCFLInitInfo info = Info({3001, 3002, 3004, 3007, 3010, 3013, 3016, 3019, 3021, 3022});
    List().Init(info);
    // Read from the list instead of written as a number here, so the checks below hold for any
    // window size. The right side reaches one slot further than the left.
    const int left = List().GetVisibleLeft();
    EXPECT_EQ(List().GetVisibleRight(), left + 1);
    // The width runs from the first slot's centre to the last: (10 - 1) * 100 = 900.
    EXPECT_FLOAT_EQ(List().GetContentWidth(), 900.0f);
    // Nothing selected: every slot hidden, no views.
    for (CCardFlowSlot* slot : List().GetSlots())
        EXPECT_FALSE(slot->isVisible());
    List().SelectSlot(5, 0.0f);
    EXPECT_EQ(List().GetSelectedIndex(), 5);
    for (int i = 0; i < 10; ++i)
    {
        auto* slot = static_cast<CCardFlowSlotCard*>(List().GetSlots()[static_cast<std::size_t>(i)]);
        // If left were 2, slots 3 to 8 would be inside: 5 - 2 up to 5 + 2 + 1.
        const bool inside = i >= 5 - left && i <= 5 + left + 1;
        EXPECT_EQ(slot->isVisible(), inside) << i;
        // Outside the window the view is null, not just hidden, so code that walks the slots must
        // check it.
        EXPECT_EQ(slot->GetCardView() != nullptr, inside) << i;
    }
    ASSERT_FALSE(m_flow->m_selections.empty());
    EXPECT_EQ(m_flow->m_selections.back(), List().GetSelectedCard());
    EXPECT_NE(List().GetSelectedCard(), nullptr);
}

TEST_F(CardFlowTest, SelectFromPositionAndFromCardId)
{
    CCardFlowList::SCFLInitInfo info = Info({3001, 3004, 3021});
    List().Init(info);
    // Order 3021, 3004, 3001; slot i's centre is 160 + 100 i.
    List().SelectSlotFromPosition(270.0f, 0.0f);
    // 270 is 10 away from slot 1's centre at 260 and 90 from slot 2's at 360, so the nearer slot 1
    // is taken.
    EXPECT_EQ(List().GetSelectedIndex(), 1);
    // The return value is the centre of the slot found: 160 + 100 * 2 = 360.
    EXPECT_FLOAT_EQ(List().SelectSlotFromCardID(3001, 0.0f), 360.0f);
    EXPECT_EQ(List().GetSelectedIndex(), 2);
    testsupport::LogCapture log;
    // An unknown id gives 0, which is no slot's centre since the first lies at 160. The selection
    // made before stays.
    EXPECT_FLOAT_EQ(List().SelectSlotFromCardID(9999, 0.0f), 0.0f);
    EXPECT_TRUE(log.Contains("Card slot not found!"));
    EXPECT_EQ(List().GetSelectedIndex(), 2);
}

TEST_F(CardFlowTest, ColoursCountEveryCategory)
{
    // One card for each category: a card counted under the wrong one would leave a 0 and a 2 while
    // the total still came to 5.
    CCardFlowList::SCFLInitInfo info = Info({3001, 3013, 3016, 3021, 3022});
    List().Init(info);
    const CCardFlowColours& colours = List().GetColours();
    EXPECT_EQ(colours.standard, 1);
    EXPECT_EQ(colours.bronze, 1);
    EXPECT_EQ(colours.silver, 1);
    EXPECT_EQ(colours.gold, 1);
    EXPECT_EQ(colours.diamond, 1);
    EXPECT_EQ(colours.total, 5);
}

TEST_F(CardFlowTest, SwipingTheLastCardOffAStackRemovesItAndSelectsTheFirstSlot)
{
    CCardFlowList::SCFLInitInfo info = Info({3001, 3004});
    // Puts both cards into a single stacked slot, with the top one to be swiped off.
    info.groupAll = true;
    List().Init(info);
    ASSERT_NE(List().GetGroupSlot(), nullptr);
    EXPECT_FLOAT_EQ(List().GetContentWidth(), 150.0f);
    List().SelectSlot(0, 0.0f);
    CCardFlowSlotGroup* group = List().GetGroupSlot();
    ASSERT_EQ(group->GetCardViews().size(), 2u);
    // A fast flick completes even though the card has barely moved.
    ASSERT_TRUE(group->SwipeBegin());
    group->SwipeRelease(5.0f);
    ASSERT_NE(group->GetSwipeController(), nullptr);
    // The release just starts the animation; the swipe is reported while the frames below run.
    EXPECT_EQ(group->GetSwipeController()->GetState(), CActionController::eStatePlaying);
    Advance(90);
    ASSERT_EQ(m_flow->m_swiped.size(), 1u);
    // The swiped card gets a slot of its own beside the stack, which keeps the other card.
    EXPECT_EQ(List().GetSlots().size(), 2u);
    EXPECT_EQ(group->GetCardViews().size(), 1u);
    // The same swipe started by a call, without a finger. It takes the last card, so the list
    // drops the stack and the group pointer must not be used afterwards.
    group->Swipe();
    Advance(90);
    EXPECT_EQ(m_flow->m_swiped.size(), 2u);
    EXPECT_EQ(List().GetGroupSlot(), nullptr);
    EXPECT_EQ(m_flow->m_groupsRemoved, 1);
    // Still two slots, but now both are single cards: the stack went and its last card came in.
    EXPECT_EQ(List().GetSlots().size(), 2u);
    EXPECT_EQ(List().GetSelectedIndex(), 0);
}

TEST_F(CardFlowTest, SlowFlickToTheLeftRevertsTheSwipe)
{
    CCardFlowList::SCFLInitInfo info = Info({3001, 3004});
    info.groupAll = true;
    List().Init(info);
    List().SelectSlot(0, 0.0f);
    CCardFlowSlotGroup* group = List().GetGroupSlot();
    ASSERT_TRUE(group->SwipeBegin());
    // The direction counts, not just the size: 8 is above the needed 5, but the minus sign means
    // left.
    group->SwipeRelease(-8.0f);
    Advance(90);
    EXPECT_TRUE(m_flow->m_swiped.empty());
    EXPECT_EQ(group->GetCardViews().size(), 2u);
}
struct SSwipeCase
{
    const char* name;
    float drag;
    // Positive is a flick to the right, negative one to the left.
    float speed;
    bool completes;
};

class SwipeReleaseTest : public CardFlowTest, public ::testing::WithParamInterface<SSwipeCase>
{
};

// A release completes the swipe when the flick is fast enough to the right (5 or more) or the top
// card has been dragged past its line, whatever way the finger then flicks; otherwise it reverts.
TEST_P(SwipeReleaseTest, CompletesOnAFastFlickOrPastTheLine)
{
    CCardFlowList::SCFLInitInfo info = Info({3001, 3004});
    info.groupAll = true;
    List().Init(info);
    List().SelectSlot(0, 0.0f);
    CCardFlowSlotGroup* group = List().GetGroupSlot();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->SwipeBegin());
    // A drag of 0 leaves the card where it was, so the speed decides alone; 1000 takes it well
    // past the line.
    group->SwipeMove(GetParam().drag);
    group->SwipeRelease(GetParam().speed);
    Advance(90);
    // A completed swipe is reported once and leaves one view on the stack; a reverted one reports
    // nothing and leaves both.
    EXPECT_EQ(m_flow->m_swiped.size(), GetParam().completes ? 1u : 0u);
    EXPECT_EQ(group->GetCardViews().size(), GetParam().completes ? 1u : 2u);
}

// 5.0 and 4.9 stand on either side of the limit and show that 5 itself is enough. The last two
// rows complete at speeds that would revert a card barely moved.
INSTANTIATE_TEST_SUITE_P(Releases, SwipeReleaseTest,
                         ::testing::Values(SSwipeCase{"FastFlickBarelyMoved", 0.0f, 5.0f, true},
                                           SSwipeCase{"SlowerFlickBarelyMoved", 0.0f, 4.9f, false},
                                           SSwipeCase{"LeftFlickBarelyMoved", 0.0f, -8.0f, false},
                                           SSwipeCase{"LeftFlickPastTheLine", 1000.0f, -8.0f, true},
                                           SSwipeCase{"SlowReleasePastTheLine", 1000.0f, 1.0f, true}),
                         [](const ::testing::TestParamInfo<SSwipeCase>& info) { return std::string(info.param.name); });
} // namespace
