// The carousel: the card under the centre selected at start or the one asked for, pick-ups by
// call and by gesture, picking up every card, a horizontal drag that scrolls instead, and a
// disabled carousel.
#include "CardFixture.h"

#include "system/core/GameTimeMgr.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowSlots.h"

#include "kengine/TestDriver.h"

#include "support/LogCapture.h"

#include <map>
#include <string>
#include <vector>

namespace
{
// Builds a CCardFlow in a scene and checks which card it selects, how cards are picked up and what
// a disabled carousel ignores. Carousel() makes the flow, links its two events to handlers that
// append to m_pickedViews and m_selectedViews, and then initialises it, so the vectors record
// events in the order they came. Tests act through direct calls or through the touch driver, let
// time pass with Advance() and compare the recorded views by address. Time has two sources here,
// the scene's frames and the game clock, and Advance() moves both together.
class CarouselTest : public CardViewTest
{
protected:
    void SetUp() override
    {
        CardViewTest::SetUp();
        CVexaTimeMgr::TInitInfo clock;
        m_clock.Init(clock);
        m_clock.Start();
    }
    void TearDown() override
    {
        // Both links call back into this fixture, so they are cut before the clock ends and the
        // base class tears the scene down.
        m_picked.Unlink();
        m_selected.Unlink();
        m_clock.End();
        CardViewTest::TearDown();
    }

    // Cards get the keys 1, 2, 3 and so on in the order of defs: {3001, 3004} becomes 1 for 3001
    // and 2 for 3004. The default selectedId of -1 asks for no particular card.
    CCardFlow* Carousel(const std::vector<int>& defs, bool pickup, int selectedId = -1)
    {
        CCardFlow::TCardFlowInitInfo info;
        int key = 0;
        for (int def : defs)
            info.cards[++key] = Card(def);
        info.slotSpacing = 100;
        info.pickupEnabled = pickup;
        info.selectedCardId = selectedId;
        auto* flow = kengine::createAutoreleased(new CCardFlow());
        flow->setContentSize(kengine::Size(320, 300));
        m_scene->addChild(flow);
        // Linked before Init(), because the first selection is announced while the flow starts up.
        // Linked afterwards, m_selectedViews would miss it and the first test would find the
        // vector empty.
        m_picked.Link(flow->GetEvents().cardPickedUp, this, &CarouselTest::OnPicked);
        m_selected.Link(flow->GetEvents().selectionChanged, this, &CarouselTest::OnSelected);
        // A non-fatal check, since gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(flow->Init(info));
        return flow;
    }

    // A frame of the scene is followed by a clock update of the same length, so work timed by
    // either one moves on at the same pace.
    void Advance(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Step(1);
            m_clock.Update(kFrame);
        }
    }

    void OnPicked(CCardFlowCard* view) { m_pickedViews.push_back(view); }
    void OnSelected(CCardFlowCard* view) { m_selectedViews.push_back(view); }

    CGameTimeMgr m_clock;
    TVexaEvent<CCardFlowCard>::TLink m_picked;
    TVexaEvent<CCardFlowCard>::TLink m_selected;
    std::vector<CCardFlowCard*> m_pickedViews;
    std::vector<CCardFlowCard*> m_selectedViews;
};

TEST_F(CarouselTest, StartsOnTheCardUnderTheCentre)
{
    CCardFlow* flow = Carousel({3001, 3004, 3021}, false);
    EXPECT_EQ(flow->GetList()->GetSelectedIndex(), 0);
    ASSERT_NE(flow->GetList()->GetSelectedCard(), nullptr);
    ASSERT_FALSE(m_selectedViews.empty());
    EXPECT_EQ(m_selectedViews.back(), flow->GetList()->GetSelectedCard());
    ASSERT_NE(flow->GetScroll(), nullptr);
    // The view's width of 320 plus two gaps of 100 between three cards: 320 + 200 = 520.
    EXPECT_FLOAT_EQ(flow->GetScroll()->getContentSize().width, 320.0f + 200.0f);
    // The scroll area is 30 units lower than the carousel's 300.
    EXPECT_FLOAT_EQ(flow->GetScroll()->getViewSize().height, 270.0f);
}

TEST_F(CarouselTest, StartsOnTheCardAskedForAndShowsItWhateverTheFilter)
{
    // Set up by hand because Carousel() has no parameter for the filter. The events are not linked
    // here, so the recording vectors stay empty.
    CCardFlow::TCardFlowInitInfo info;
    info.cards[1] = Card(3001);
    info.cards[2] = Card(3004);
    info.filter = eCFFilterGoalkeepers;
    info.selectedCardId = 3004;
    info.slotSpacing = 100;
    auto* flow = kengine::createAutoreleased(new CCardFlow());
    flow->setContentSize(kengine::Size(320, 300));
    m_scene->addChild(flow);
    ASSERT_TRUE(flow->Init(info));
    ASSERT_NE(flow->GetList()->GetSelectedCard(), nullptr);
    EXPECT_EQ(flow->GetList()->GetSelectedCard()->GetCardDef()->GetID(), 3004);
    // Time for the row to settle. The expected x is half the 320 width less the slot's centre, 85
    // + 75 + 100 per index: index 0 gives 160 - 160 = 0 and index 1 gives 160 - 260 = -100.
    Advance(30);
    // The row has moved the chosen slot's centre under the screen's.
    EXPECT_FLOAT_EQ(flow->GetRowNode()->getPositionX(), 160.0f - (85.0f + 75.0f + 100.0f * flow->GetList()->GetSelectedIndex()));
}

TEST_F(CarouselTest, SecondPickupWhilePendingFailsAndTheFirstStillSucceeds)
{
    CCardFlow* flow = Carousel({3001, 3004}, false);
    CVexaLatentResult* first = flow->Pickup(false);
    ASSERT_TRUE(first->IsPending());
    // Called before any frame has passed, so the first pick-up is still running. The refusal
    // arrives in a result of its own, already failed, and leaves the first result untouched.
    CVexaLatentResult* second = flow->Pickup(false);
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    EXPECT_NE(first, second);
    Advance(60);
    EXPECT_TRUE(first->IsSucceeded());
    // One event for two calls: the refused pick-up announces nothing.
    EXPECT_EQ(m_pickedViews.size(), 1u);
}

TEST_F(CarouselTest, PickupWithHideAfterHidesThePickedCard)
{
    CCardFlow* flow = Carousel({3001}, false);
    // Taken before the pick-up, so that the last check is about the picked card whatever is
    // selected by then.
    CCardFlowCard* view = flow->GetList()->GetSelectedCard();
    CVexaLatentResult* result = flow->Pickup(true);
    Advance(60);
    EXPECT_TRUE(result->IsSucceeded());
    EXPECT_FALSE(view->isVisible());
}

TEST_F(CarouselTest, UpwardDragOnTheSelectedCardPicksItUp)
{
    CCardFlow* flow = Carousel({3001, 3004}, true);
    CCardFlowCard* view = flow->GetList()->GetSelectedCard();
    ASSERT_NE(view, nullptr);
    const kengine::Point start = kengine::TestDriver::worldCenter(view);
    ASSERT_TRUE(kengine::TestDriver::touchDown(start));
    for (int i = 1; i <= 6; ++i)
    {
        // Offsets are measured from the start and not added up: 20, 40 and so on to 120, straight
        // up.
        kengine::TestDriver::touchMove(start + kengine::Point(0, 20.0f * i));
        // The first 20 units must already turn the gesture into a pick-up; checking after the last
        // move would not show how early that happens.
        if (i == 1)
        {
            EXPECT_TRUE(flow->GetScroll()->IsPicking());
        }
    }
    kengine::TestDriver::touchUp(start + kengine::Point(0, 120));
    Advance(60);
    // Comparing whole vectors proves both that the right view was picked and that it was picked
    // once.
    EXPECT_EQ(m_pickedViews, std::vector<CCardFlowCard*>{view});
}

TEST_F(CarouselTest, MostlyHorizontalDragNeverStartsAPickup)
{
    CCardFlow* flow = Carousel({3001, 3004, 3021}, true);
    CCardFlowCard* view = flow->GetList()->GetSelectedCard();
    const kengine::Point start = kengine::TestDriver::worldCenter(view);
    // 150 units sideways against 50 up: the drag does rise, but its sideways part is three times
    // as large.
    kengine::TestDriver::drag(start, start + kengine::Point(-150, 50), 6);
    Advance(60);
    EXPECT_TRUE(m_pickedViews.empty());
    EXPECT_FALSE(flow->GetScroll()->IsPicking());
}

TEST_F(CarouselTest, PickupAllCardsTakesEveryCardInTurn)
{
    CCardFlow* flow = Carousel({3001, 3002, 3004, 3007, 3010}, false);
    flow->PickupAllCards();
    // All five are queued before a frame has passed; cards leave the queue as time goes on.
    EXPECT_EQ(flow->GetPickupQueueSize(), 5u);
    Advance(6); // one step every 0.08 s
    EXPECT_EQ(flow->GetPickupQueueSize(), 4u);
    Advance(30);
    EXPECT_EQ(flow->GetPickupQueueSize(), 0u);
    // An empty queue does not yet mean finished pick-ups, so more frames pass before the events
    // are counted.
    Advance(60);
    EXPECT_EQ(m_pickedViews.size(), 5u);
}

TEST_F(CarouselTest, ADisabledCarouselTakesNoTouchAndEnablingItAnnouncesItsSelectionAgain)
{
    CCardFlow* flow = Carousel({3001, 3013, 3016}, true);
    ASSERT_TRUE(flow->IsEnabled());
    CCardFlowCard* selected = flow->GetList()->GetSelectedCard();
    ASSERT_NE(selected, nullptr);
    // The start has already announced a selection, so later checks count from this number and not
    // from zero.
    const std::size_t announced = m_selectedViews.size();
    flow->SetEnabled(false);
    EXPECT_FALSE(flow->GetScroll()->isTouchEnabled());
    EXPECT_EQ(m_selectedViews.size(), announced);
    // A drag that would pick the card up does nothing.
    const kengine::Point from = kengine::TestDriver::worldCenter(selected);
    kengine::TestDriver::drag(from, kengine::Point(from.x, from.y + 120.0f), 6);
    Advance(60);
    EXPECT_TRUE(m_pickedViews.empty());
    flow->SetEnabled(true);
    EXPECT_TRUE(flow->GetScroll()->isTouchEnabled());
    // Exactly one more announcement, for the same card as before: enabling repeats the selection
    // although it has not changed.
    ASSERT_EQ(m_selectedViews.size(), announced + 1);
    EXPECT_EQ(m_selectedViews.back(), selected);
    // Enabled, the same drag picks it up.
    kengine::TestDriver::drag(from, kengine::Point(from.x, from.y + 120.0f), 6);
    Advance(60);
    EXPECT_EQ(m_pickedViews, std::vector<CCardFlowCard*>{selected});
}

TEST_F(CarouselTest, UnknownCardIdIsLoggedAndSelectsNothingNew)
{
    CCardFlow* flow = Carousel({3001, 3004}, false);
    // Capturing starts after the carousel is built, so the message found must come from the
    // SelectCardFromID() call.
    testsupport::LogCapture log;
    flow->SelectCardFromID(9999, 0.0f);
    EXPECT_TRUE(log.Contains("Card slot not found!"));
    EXPECT_EQ(flow->GetList()->GetSelectedIndex(), 0);
}
} // namespace
