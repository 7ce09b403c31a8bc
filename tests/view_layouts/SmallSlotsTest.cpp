// The check box, the reward rows (their one-line text, the collect animation) and the text rows
// made one per line.
#include "ListFixture.h"

#include "view/gui/CheckBox.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/RewardSlots.h"

#include "content/GameContentMgr.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"

#include "kengine/Sprite.h"

#include <fstream>
#include <sstream>

namespace
{
// Puts small list widgets on a test scene and compares their text, animation state and row order
// with expected values. SetUp feeds item definitions from the fixture folder to a content manager,
// so that a row given an item id can find that item's name. A reward test then calls StartScene,
// List and Row in that order, because Row adds to the list that List stores in m_list. Expected
// item names go through the localization manager instead of being spelled out.
std::string ReadFixture(const std::string& relative)
{
    std::ifstream in(std::string(KESTROVA_FIXTURES_DIR) + "/view_layouts/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string L(const char* id)
{
    return CLocalizationMgr::GetInstance()->Localize(id);
}

class SmallSlotsTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        // The frames have no texture, just a name and an 8 by 8 rectangle, so icons can be looked
        // up by frame name without loading an image.
        for (const char* frame : {"rew_coins.png", "rew_shirt.png", "rew_boots.png", "rew_ball.png"})
            kengine::SpriteFrameCache::getInstance()->addSpriteFrame(
                kengine::SpriteFrame::create(nullptr, kengine::Rect(0, 0, 8, 8)), frame);
        m_content.Init(CGameContentMgr::TInitInfo());
        m_content.SetDownloadedTable("ItemDefs.json", ReadFixture("rewards/ItemDefs.json"));
        m_content.LoadDefinitions();
    }
    void TearDown() override
    {
        m_content.End();
        ListTest::TearDown();
    }

    // Needs List to have run first, as m_list starts out null. The cast gives null when the list
    // built a row of another type, so callers assert on the result before using it.
    template <class T> T* Row(const CBaseCCBSlot::TSlotInitInfoBase& info)
    {
        return dynamic_cast<T*>(m_list->AddElement(info, false));
    }

    CScrollList* List()
    {
        m_list = MakeList(Vertical());
        return m_list;
    }

    CGameContentMgr m_content;
    CScrollList* m_list = nullptr;
};

// An empty text means the item's own name is shown, and an empty detail means no bracketed part is
// added.
struct RewardCase
{
    // Becomes the suffix of the gtest case name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    int itemId;
    int amount;
    std::string text;
    std::string detail;
    std::string expected;
};

class RewardLines : public SmallSlotsTest, public ::testing::WithParamInterface<RewardCase>
{
};
} // namespace

TEST_P(RewardLines, AmountAndNameMakeOneLine)
{
    const RewardCase& c = GetParam();
    StartScene();
    List();
    CRewardSlot::TRSInitInfo info(c.amount, c.itemId);
    info.text = c.text;
    info.detail = c.detail;
    auto* row = Row<CRewardSlot>(info);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetText()->getString(), c.expected);
    EXPECT_EQ(row->GetIconContainer()->getChildrenCount(), 1u) << "the reward icon";
}

// gtest evaluates these values while registering the suite, before a fixture's SetUp, so L is
// called here outside a running test. In the cut case the full line "5 Botas del Club Ribera
// Norte" has 29 characters; 22 are kept and three dots bring it to 25, after which the detail
// follows uncounted.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardLines,
    ::testing::Values(
        RewardCase{"CoinsWithTimesAndGroupedAmount", 100, 1500, "", "",
                   "x1" + L("##IDS_NUMBER_MIL##") + "500 " + L("##IDS_ITEM_COINS##")},
        RewardCase{"CategoryElevenWithoutTimes", 9901, 2, "", "", "2 " + L("##IDS_ITEM_PREMIUM##")},
        RewardCase{"SubcategoryZeroWithoutTimes", 9902, 3, "", "", "3 " + L("##IDS_ITEM_TICKETS##")},
        RewardCase{"MissingSubcategoryWithTimes", 9903, 4, "", "", "x4 " + L("##IDS_ITEM_FANS##")},
        RewardCase{"OwnTextInPlaceOfTheName", 9902, 5, "Botas del Club Ribera", "", "5 Botas del Club Ribera"},
        RewardCase{"DetailAfterTheLineCutToTwentyFive", 9902, 5, "Botas del Club Ribera Norte", "oro",
                   "5 Botas del Club Riber... (oro)"},
        RewardCase{"ShortLineWithDetailIsNotCut", 9902, 5, "Botas", "oro", "5 Botas (oro)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallSlotsTest, CollectRowPlaysItsAnimationOnceAtATime)
{
    StartScene();
    List();
    auto* row = Row<CCollectRewardSlot>(CCollectRewardSlot::TSlotInitInfo(250, 100));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetText()->getString(), "x250 " + L("##IDS_ITEM_COINS##"));
    ReadyCounter first;
    CVexaLatentResult* result = row->Collect();
    result->AddOnReadyDelegate(&first, &ReadyCounter::OnReady);
    EXPECT_TRUE(result->IsPending());
    EXPECT_EQ(row->GetCurrentAnimation(), "cobrar");
    ReadyCounter second;
    CVexaLatentResult* again = row->Collect();
    // This result has already failed, so the delegate runs inside AddOnReadyDelegate itself; no
    // time has to pass.
    again->AddOnReadyDelegate(&second, &ReadyCounter::OnReady);
    EXPECT_EQ(again, CVexaLatentResult::FailedResult(-1));
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.code, -1);
    StepTime(0.25f);
    EXPECT_EQ(first.calls, 0) << "the running animation was not restarted";
    StepTime(0.3f);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.status, eLatentSucceeded);
    ReadyCounter third;
    row->Collect()->AddOnReadyDelegate(&third, &ReadyCounter::OnReady);
    m_list->Clear();
    EXPECT_EQ(third.calls, 1) << "a row given back fails its running collect";
    EXPECT_EQ(third.status, eLatentFailed);
}

TEST_F(SmallSlotsTest, CollectRowWithoutItsTimelineCollectsAtOnce)
{
    StartScene();
    // Created directly instead of through the list, so the row has no layout timeline to play.
    // Collect then reports success at once, because a caller waiting for the end of an animation
    // would otherwise wait forever.
    auto* row = new CCollectRewardSlot();
    row->autorelease();
    ASSERT_TRUE(row->Init(CCollectRewardSlot::TSlotInitInfo(1, 100)));
    ReadyCounter counter;
    row->Collect()->AddOnReadyDelegate(&counter, &ReadyCounter::OnReady);
    EXPECT_EQ(counter.calls, 1) << "never left pending";
    EXPECT_EQ(counter.status, eLatentSucceeded);
}

TEST_F(SmallSlotsTest, TextSlotsMakeOneRowPerLine)
{
    StartScene();
    auto* list = new CVList();
    list->autorelease();
    list->setContentSize(kengine::Size(200, 200));
    m_scene->GetFirstTopNode()->addChild(list);
    ASSERT_TRUE(list->Init(CGenericScrollList::TGLInitInfo()));
    CTextSlot::AddText("a\nb\n", list);
    EXPECT_EQ(list->GetScrollList()->GetNumElements(), 2) << "no row for the last line break";
    list->Clear();
    CTextSlot::AddText("a\n\nb", list);
    ASSERT_EQ(list->GetScrollList()->GetNumElements(), 3) << "an empty line is a row";
    // Indexes run from the bottom up: of three rows, the first line has index 2.
    auto* row = dynamic_cast<CTextSlot*>(list->GetElement(2));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetText()->getString(), "a") << "the first line is the top row";
    EXPECT_EQ(row->GetText()->getPosition(), kengine::Point(0, 5));
    // The row is 10 taller than its label, and the label's y of 5 is half of that extra.
    EXPECT_FLOAT_EQ(row->getContentSize().height, row->GetText()->getContentSize().height + 10);
    EXPECT_FALSE(row->HasClickSound());
}

TEST_F(SmallSlotsTest, CheckBoxTogglesAndTellsEveryTime)
{
    StartScene();
    auto* box = dynamic_cast<CCheckBox*>(m_director->_LoadCCBByClass(CCheckBox::kCCBClassName, nullptr));
    ASSERT_NE(box, nullptr);
    box->setPosition(kengine::Point(100, 100));
    m_scene->GetFirstTopNode()->addChild(box);
    CCheckBox::SCBInitInfo info(true);
    info.touch = true;
    ASSERT_TRUE(box->Init(info));
    EXPECT_TRUE(box->GetCheck()->isVisible());
    int fired = 0;
    struct Counter
    {
        int* count;
        void On(CCheckBox*) { ++*count; }
    } counter{&fired};
    TVexaEvent<CCheckBox>::TLink link;
    link.Link(box->GetEvent(), &counter, &Counter::On);
    Step(1);
    EXPECT_TRUE(kengine::TestDriver::tap(box));
    EXPECT_FALSE(box->m_ticked);
    EXPECT_FALSE(box->GetCheck()->isVisible());
    EXPECT_TRUE(kengine::TestDriver::tap(box));
    EXPECT_TRUE(box->IsTicked());
    EXPECT_EQ(fired, 2);
    // A second Init must override the ticked state the taps left behind; the default record means
    // unticked.
    box->Init(CCheckBox::SCBInitInfo());
    EXPECT_FALSE(box->IsTicked());
    EXPECT_FALSE(box->GetCheck()->isVisible());
}
