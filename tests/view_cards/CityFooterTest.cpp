// The city footer's pages and the fusion button that opens the fusion screen from the city.
#include "CardScreenFixture.h"

#include "view/gui/CounterNotifier.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/cards/CardsFussion.h"
#include "view/screens/city/CityFooter.h"

#include <gtest/gtest.h>

namespace
{
// Creates the city footer in the scene's current layer and checks its pages, the fusion badge and
// the way to the fusion screen. Footer() builds and attaches it, and Page() reaches a page through
// the footer's scroll list. The fixture keeps no pointer to the footer, so a test ends and
// releases it itself as its last step, after any screen opened from it has been popped.
class CityFooterTest : public CardScreenTest
{
protected:
    CCityFooter* Footer()
    {
        auto* footer = CBaseCCBLayer::CreateAndInit<CCityFooter>(nullptr, CCityFooter::TCFInitInfo());
        if (footer != nullptr)
        {
            // Attached just when creation left it without a parent, so that it sits in the scene
            // once.
            if (footer->getParent() == nullptr)
                m_scene->GetCurrentLayer()->addChild(footer);
        }
        Step(2);
        return footer;
    }
    static CCityFooterSlot* Page(CCityFooter* footer, int index)
    {
        // A missing page list, scroll list or element, or an element of another type, gives null,
        // which the callers assert on.
        CScrollList* list = footer->GetPageList() != nullptr ? footer->GetPageList()->GetScrollList() : nullptr;
        return list != nullptr ? dynamic_cast<CCityFooterSlot*>(list->GetElement(index)) : nullptr;
    }
};

TEST_F(CityFooterTest, ThreePagesTheSecondWithTheFusionButtonWhoseBadgeCountsCardsHeldMoreThanTwice)
{
    // Copies held are 3, 3 and 2. More than two are needed to count, so the badge starts at 2 and
    // 3004 stays out.
    Owned(3002, 3);
    Owned(3003, 3);
    Owned(3004, 2);
    CCityFooter* footer = Footer();
    ASSERT_NE(footer, nullptr);
    for (int page = 0; page < CCityFooter::kPages; ++page)
    {
        CCityFooterSlot* slot = Page(footer, page);
        ASSERT_NE(slot, nullptr) << page;
        // Each page holds all the sets and shows the one with its own index.
        for (int set = 0; set < CCityFooterSlot::kSets; ++set)
            EXPECT_EQ(slot->GetSet(set)->isVisible(), set == page) << page << " shows its own set";
        // The bar is visible on the pages with index 0 and 1 and hidden from index 2 on.
        EXPECT_EQ(kengine::TestDriver::findByName(slot, "draggerBar")->isVisible(), page < 2);
    }
    CCityFooterSlot* second = Page(footer, 1);
    ASSERT_NE(second->GetFussionNotifier(), nullptr);
    EXPECT_EQ(second->GetFussionNotifier()->GetShownCount(), 2);
    EXPECT_TRUE(second->GetFussionGlow()->isVisible());
    // 3004 goes from 2 copies to 3 with the footer already showing. No frame is stepped before the
    // next check, so the badge has to follow the change itself.
    Owned(3004, 3);
    EXPECT_EQ(second->GetFussionNotifier()->GetShownCount(), 3) << "a new copy counts at once";
    footer->End();
    footer->ReleaseCCBLayer();
}

TEST_F(CityFooterTest, TheSlideBarTurnsToTheSecondPageWhoseButtonOpensTheFusionScreenFromTheCity)
{
    CCityFooter* footer = Footer();
    ASSERT_NE(footer, nullptr);
    CScrollList* list = footer->GetPageList()->GetScrollList();
    EXPECT_EQ(list->GetCurrSlot(), Page(footer, 0));
    // Checked before the tap, so a hidden bar is reported as such and not as a tap that missed.
    ASSERT_TRUE(kengine::TestDriver::isShown(kengine::TestDriver::findByName(m_scene, "draggerBar")));
    ASSERT_TRUE(kengine::TestDriver::tap(kengine::TestDriver::findByName(m_scene, "draggerBar")));
    Step(30);
    EXPECT_EQ(list->GetCurrSlot(), Page(footer, 1));
    ASSERT_TRUE(Press(Page(footer, 1)->GetFussionButton()));
    Step(60);
    auto* screen = Top<CCardsFussionLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsFromCity());
    // The fusion screen leaves first and gets its frames to do so; the footer beneath it is ended
    // afterwards.
    m_scene->PopLayer(screen);
    Step(60);
    footer->End();
    footer->ReleaseCCBLayer();
}
} // namespace
