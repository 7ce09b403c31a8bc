// The carousel's category slider: segments as wide as the categories' shares with dividers only
// where a later segment shows, a handle kept inside the bar, the base tinted for the selected card,
// and a finger on the bar that scrolls the carousel.
#include "CardFixture.h"

#include "system/core/GameTimeMgr.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardSliderBar.h"

#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"
#include "kengine/TestDriver.h"

#include "support/NodeChecks.h"

namespace
{
// Lays out a carousel of three cards 100 apart and checks its slider in three ways: how the bar is
// divided, how far the handle may travel, and what a touch does to the selection. The tests get
// their flow from Carousel, which runs Init before InitSlider, and reach the slider through it.
// The fixture's game clock starts after the base set-up and ends before the base tear-down. The
// touch test is the one that needs time to pass, and Advance moves scene and clock together for
// it.
class CardSliderBarTest : public CardViewTest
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
        m_clock.End();
        CardViewTest::TearDown();
    }

    // Two standard cards (3001, 3004) and a gold one (3021), 100 apart, with the slider.
    CCardFlow* Carousel()
    {
        // The keys do not set the row's order: gold goes in under the last key, yet the tests find
        // it selected first, at index 0.
        CCardFlow::TCardFlowInitInfo info;
        info.cards[1] = Card(3001);
        info.cards[2] = Card(3004);
        info.cards[3] = Card(3021);
        info.slotSpacing = 100;
        auto* flow = kengine::createAutoreleased(new CCardFlow());
        flow->setContentSize(kengine::Size(320, 300));
        m_scene->addChild(flow);
        // ASSERT_TRUE needs a function returning void, so a failed Init is recorded here and the
        // flow is still returned.
        EXPECT_TRUE(flow->Init(info));
        flow->InitSlider();
        return flow;
    }

    void Advance(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Step(1);
            m_clock.Update(kFrame);
        }
    }

    CGameTimeMgr m_clock;
};

TEST_F(CardSliderBarTest, SegmentsFollowTheSharesAndDividersShowBeforeAShownSegment)
{
    CCardFlow* flow = Carousel();
    CCardSliderBar* slider = flow->GetSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->GetMissingMembers().empty());
    const float width = slider->getContentSize().width;
    struct Segment
    {
        int segment;
        bool shown;
        float x;
        float width;
    };
    // Positions add up the widths from the left. Diamond takes nothing at 0, gold has one card of
    // three and takes width / 3, silver and bronze add nothing and stay at width / 3, and standard
    // fills the other two thirds.
    const Segment expected[] = {
        {CCardSliderBar::eDiamond, false, 0.0f, 0.0f},        {CCardSliderBar::eGold, true, 0.0f, width / 3},
        {CCardSliderBar::eSilver, false, width / 3, 0.0f},    {CCardSliderBar::eBronze, false, width / 3, 0.0f},
        {CCardSliderBar::eStandard, true, width / 3, width * 2 / 3},
    };
    for (const Segment& e : expected)
    {
        kengine::Scale9Sprite* segment = slider->GetSegment(e.segment);
        ASSERT_NE(segment, nullptr) << e.segment;
        EXPECT_EQ(segment->isVisible(), e.shown) << e.segment;
        EXPECT_NEAR(segment->getPositionX(), e.x, 0.01f) << e.segment;
        EXPECT_NEAR(segment->getContentSize().width, e.width, 0.01f) << e.segment;
    }
    // Diamond-gold, gold-silver, silver-bronze, bronze-standard: shown before gold and standard.
    const bool dividers[] = {true, false, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(slider->GetDivider(i)->isVisible(), dividers[i]) << i;
    EXPECT_TRUE(testsupport::SameColour(dynamic_cast<kengine::Sprite*>(slider->GetBaseColour())->getColor(),
                                        CCardSliderBar::GetColorFromCardType(3)))
        << "the gold card is selected first";
}

TEST_F(CardSliderBarTest, TheHandleStaysInsideTheBarAndItsValueSpansTheRow)
{
    CCardFlow* flow = Carousel();
    CCardSliderBar* slider = flow->GetSlider();
    ASSERT_NE(slider, nullptr);
    // The limits apply to the handle's centre, so half its width is kept free at each end. With a
    // bar of 300 and a handle of 40, the centre would run from 20 to 280.
    const float half = slider->GetHandle()->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(slider->GetMinX(), half);
    EXPECT_FLOAT_EQ(slider->GetMaxX(), slider->getContentSize().width - half);
    // Three cards 100 apart have two gaps between them, hence 200.
    EXPECT_FLOAT_EQ(slider->GetValueRange(), 200.0f) << "the row's content width";
    // Slide clamps its target: -40 stops at GetMinX with the value 0, and 1000 stops at GetMaxX
    // with the value 200.
    slider->Slide(-40.0f);
    EXPECT_FLOAT_EQ(slider->GetHandle()->getPositionX(), slider->GetMinX());
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    slider->Slide(1000.0f);
    EXPECT_FLOAT_EQ(slider->GetHandle()->getPositionX(), slider->GetMaxX());
    EXPECT_FLOAT_EQ(slider->GetValue(), 200.0f);
}

TEST_F(CardSliderBarTest, AFingerAtTheBarsEndScrollsTheCarouselToItsLastCard)
{
    CCardFlow* flow = Carousel();
    CCardSliderBar* slider = flow->GetSlider();
    ASSERT_NE(slider, nullptr);
    Advance(2);
    ASSERT_EQ(flow->GetList()->GetSelectedIndex(), 0);
    const kengine::Rect bar = kengine::TestDriver::worldRect(slider);
    // One unit inside the right edge, so the point still lies within the bar.
    const kengine::Point end(bar.getMaxX() - 1, bar.getMidY());
    kengine::TestDriver::touchDown(end);
    // Dragging starts with the press itself, and no move follows, so the press alone has to send
    // the carousel to the end.
    EXPECT_TRUE(slider->IsDragging());
    kengine::TestDriver::touchUp(end);
    EXPECT_FALSE(slider->IsDragging());
    // The scroll takes time, so the selection is read after 60 frames. Index 0 is the gold card,
    // and 2 is the second standard one.
    Advance(60);
    EXPECT_EQ(flow->GetList()->GetSelectedIndex(), 2);
    EXPECT_TRUE(testsupport::SameColour(dynamic_cast<kengine::Sprite*>(slider->GetBaseColour())->getColor(),
                                        CCardSliderBar::GetColorFromCardType(0)))
        << "a standard card is selected at the end";
}
} // namespace
