// The carousel's perk and level tooltips and its pick-up hint: the delayed show, the hide that
// cancels it or runs the hide timeline, the texts the carousel chooses and the hint's delays.
#include "CardFixture.h"

#include "data/CardData.h"
#include "logic/TutorialMgr.h"
#include "system/core/GameTimeMgr.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/cards/CardFlowSlots.h"
#include "view/screens/cards/CardFlowTooltips.h"
#include "view/screens/cards/MatchCardsLayer.h"

#include "kengine/Label.h"
#include "kengine/Sprite.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Runs the perk tooltip, the level tooltip and the pick-up hint through simulated seconds and
// looks at them shortly before and after their delays. The schedule cases use a tooltip of their
// own, with the carousel's tooltips switched off, so that only the listed calls act on it. The
// selection test leaves those calls to the carousel. The text tests call static functions of
// CCardFlow. Time passes through Seconds, which steps the scene and the game clock together, and
// that clock runs from the end of the base set-up to the start of the base tear-down.
class CardTooltipsTest : public CardViewTest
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

    CCardFlow* Carousel(const std::vector<int>& defs, bool tooltips)
    {
        CCardFlow::TCardFlowInitInfo info;
        int key = 0;
        // Each card gets a new key counting from 1, so a definition listed twice would still fill
        // two entries.
        for (int def : defs)
            info.cards[++key] = Card(def);
        info.slotSpacing = 100;
        info.showTooltips = tooltips;
        auto* flow = kengine::createAutoreleased(new CCardFlow());
        flow->setContentSize(kengine::Size(320, 300));
        m_scene->addChild(flow);
        EXPECT_TRUE(flow->Init(info));
        return flow;
    }

    void Seconds(float seconds)
    {
        // Rounds to the nearest frame, because a cast could lose one when the division ends just
        // below a whole number. Zero seconds runs no frame, which lets a schedule start at 0.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i)
        {
            Step(1);
            m_clock.Update(kFrame);
        }
    }

    // The card views of the row's single-card slots, in slot order.
    static std::vector<CCardFlowCard*> Views(CCardFlow* flow)
    {
        // Slots of other kinds and slots without a view are left out, so an index in this list
        // need not be the slot's index.
        std::vector<CCardFlowCard*> views;
        for (CCardFlowSlot* slot : flow->GetList()->GetSlots())
            if (auto* single = dynamic_cast<CCardFlowSlotCard*>(slot))
                if (single->GetCardView() != nullptr)
                    views.push_back(single->GetCardView());
        return views;
    }

    // Every sprite of the hint at that opacity.
    static bool HintOpacity(CCardSlideHint* hint, int opacity)
    {
        // Stays false when the hint has no sprite, so an empty hint does not pass as having the
        // opacity asked for.
        bool any = false;
        for (kengine::Node* child : hint->getChildren())
        {
            auto* sprite = dynamic_cast<kengine::Sprite*>(child);
            if (sprite == nullptr)
                continue;
            any = true;
            if (sprite->getOpacity() != opacity)
                return false;
        }
        return any;
    }

    CGameTimeMgr m_clock;
};

// ---------------------------------------------------------------- the tooltip's schedule

enum EOp
{
    eShowFirst,
    eShowSecond,
    eHide
};

struct SOp
{
    // Seconds from the start of the case, not from the previous step. Steps must be listed in
    // rising order, because a negative wait runs no frames.
    float at;
    EOp op;
    const char* text;
};

struct SScheduleCase
{
    const char* name;
    std::vector<SOp> ops;
    float checkAt;
    bool active;
    bool shown;
    int current; // 0 none, 1 the first card, 2 the second
    const char* label;
    const char* timeline;
};

class TooltipSchedule : public CardTooltipsTest, public ::testing::WithParamInterface<SScheduleCase>
{
};

TEST_P(TooltipSchedule, ShowsAfterItsDelayAndHidesAtOnce)
{
    const SScheduleCase& c = GetParam();
    // The first argument sets the row and the second keeps the carousel's own tooltips off.
    CCardFlow* flow = Carousel({3001, 3004}, false);
    const std::vector<CCardFlowCard*> views = Views(flow);
    ASSERT_GE(views.size(), 2u);
    auto* tooltip = CBaseCCBLayer::CreateAndInit<CPerkTooltip>(m_scene, CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(tooltip, nullptr);
    // Added only if CreateAndInit left it without a parent, so it ends up in the scene exactly
    // once.
    if (tooltip->getParent() == nullptr)
        m_scene->addChild(tooltip);
    float now = 0.0f;
    for (const SOp& op : c.ops)
    {
        // Waits for the difference only: steps at 0, 1 and 2 seconds wait 0, 1 and 1.
        Seconds(op.at - now);
        now = op.at;
        if (op.op == eHide)
            tooltip->Hide();
        else
            tooltip->ShowForCard(views[op.op == eShowFirst ? 0 : 1], op.text, CCardFlow::kTooltipDelay);
    }
    Seconds(c.checkAt - now);
    EXPECT_EQ(tooltip->IsActive(), c.active);
    EXPECT_EQ(tooltip->IsShown(), c.shown);
    CCardFlowCard* expected = c.current == 0 ? nullptr : views[c.current == 1 ? 0 : 1];
    EXPECT_EQ(tooltip->GetCurrentCard(), expected);
    auto* label = dynamic_cast<kengine::LabelTTF*>(tooltip->GetMember("perk"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label->getString()), c.label);
    EXPECT_EQ(tooltip->GetCurrentAnimation(), c.timeline);
    tooltip->removeFromParentAndCleanup(true);
}

// The delay ends between 2.9 and 3.1 s, and until then there is no current card, label or
// timeline. A second show during the wait replaces the text but keeps the first card and its
// start: asked for at 1.0, it is up at 3.1, where a restart would need about 4. After a hide the
// count does start again, so a show at 2.0 is still waiting at 4.9. A hide after the show clears
// the card at once but leaves the label's text in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, TooltipSchedule,
    ::testing::Values(
        SScheduleCase{"StillWaitingJustBeforeTheDelay", {{0, eShowFirst, "a"}}, 2.9f, true, false, 0, "", ""},
        SScheduleCase{"ShownAfterTheDelay", {{0, eShowFirst, "a"}}, 3.1f, true, true, 1, "a", "show"},
        SScheduleCase{"HideWithinTheDelayRunsNoTimeline",
                      {{0, eShowFirst, "a"}, {2.9f, eHide, ""}}, 3.5f, false, false, 0, "", ""},
        SScheduleCase{"SecondShowWhileScheduledKeepsTheFirstCardAndItsTime",
                      {{0, eShowFirst, "a"}, {1.0f, eShowSecond, "b"}}, 3.1f, true, true, 1, "b", "show"},
        SScheduleCase{"HideAfterTheShowRunsTheHideTimeline",
                      {{0, eShowFirst, "a"}, {3.5f, eHide, ""}}, 3.6f, false, false, 0, "a", "hide"},
        SScheduleCase{"ShowAfterAHideStartsANewDelay",
                      {{0, eShowFirst, "a"}, {1.0f, eHide, ""}, {2.0f, eShowSecond, "b"}}, 4.9f, true, false, 0, "",
                      ""}),
    [](const ::testing::TestParamInfo<SScheduleCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- texts

struct SLevelCase
{
    const char* name;
    int xp;
    const char* text; // "MAX" for the localised last-level text
};

class LevelText : public CardTooltipsTest, public ::testing::WithParamInterface<SLevelCase>
{
};

// The sample levels: 1 from 0 XP, 2 from 100, 3 from 250 ... 10 (the last) from 3200.
TEST_P(LevelText, CountsTheExperienceWithinTheLevel)
{
    CCard* card = Card(3001);
    if (GetParam().xp > 0)
        card->GetCardData()->AddXP(GetParam().xp);
    // Parameters are built before a fixture's SetUp runs, so the table holds the marker "MAX" and
    // the localised text is fetched here.
    const std::string expected =
        std::string(GetParam().text) == "MAX" ? CSceneLayer::Localized("##IDS_MAX_STAT##") : GetParam().text;
    EXPECT_EQ(CCardFlow::LevelTooltipText(card->GetCardData()), expected);
}

// Both numbers count from the start of the level. 130 XP is 130 - 100 = 30 into level 2, which
// spans 250 - 100 = 150. 3500 is past the 3200 of the last level, where there is no next one to
// count towards. With 0 XP the text is empty.
INSTANTIATE_TEST_SUITE_P(Cases, LevelText,
                         ::testing::Values(SLevelCase{"NoExperienceNoTooltip", 0, ""},
                                           SLevelCase{"OnePointInTheFirstLevel", 1, "1/100"},
                                           SLevelCase{"WithinTheSecondLevel", 130, "30/150"},
                                           SLevelCase{"AtTheLastLevel", 3500, "MAX"}),
                         [](const ::testing::TestParamInfo<SLevelCase>& info) { return std::string(info.param.name); });

TEST_F(CardTooltipsTest, PerkTextIsTheEventsFirstTextAndThePerksPoints)
{
    // 3022: perk 1 with 5 points; the match event of type 1 opens with "##IDS_EV_INTRO_OWN##".
    CCardFlow* flow = Carousel({3022}, true);
    CCardFlowCard* view = flow->GetList()->GetSelectedCard();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(CCardFlow::PerkTooltipText(view), CSceneLayer::Localized("##IDS_EV_INTRO_OWN##") + " +5");
    // A card without a perk gets no perk tooltip.
    CCardFlow* plain = Carousel({3001}, true);
    // The empty text goes with the selection test below, where this same card leaves the perk
    // tooltip inactive.
    EXPECT_EQ(CCardFlow::PerkTooltipText(plain->GetList()->GetSelectedCard()), "");
}

// ---------------------------------------------------------------- the carousel's use of them

TEST_F(CardTooltipsTest, SelectionShowsTheTooltipsForTheCardAndAMoveHidesThem)
{
    m_cards.clear();
    CCardFlow::TCardFlowInitInfo info;
    info.cards[1] = Card(3022);
    info.cards[2] = Card(3001);
    // Both cards need experience, since a card with 0 XP has no level text. Perk is then the only
    // difference between them.
    info.cards[1]->GetCardData()->AddXP(130);
    info.cards[2]->GetCardData()->AddXP(130);
    info.slotSpacing = 100;
    info.showTooltips = true;
    // Starts on the card with the perk, so that both tooltips are up before the selection moves.
    info.selectedCardId = 3022;
    auto* flow = kengine::createAutoreleased(new CCardFlow());
    flow->setContentSize(kengine::Size(320, 300));
    m_scene->addChild(flow);
    ASSERT_TRUE(flow->Init(info));
    CPerkTooltip* perk = flow->GetPerkTooltip();
    CLevelTooltip* level = flow->GetLevelTooltip();
    ASSERT_NE(perk, nullptr);
    ASSERT_NE(level, nullptr);
    CCardFlowCard* first = flow->GetList()->GetSelectedCard();
    // Just past the delay, which began with the first selection during Init.
    Seconds(3.1f);
    EXPECT_EQ(perk->GetCurrentCard(), first);
    EXPECT_EQ(level->GetCurrentCard(), first);
    EXPECT_EQ(level->GetText(), "30/150");

    // The other card has no perk: only the level tooltip comes back, after a new delay.
    flow->SelectCardFromID(3001, 0.0f);
    CCardFlowCard* second = flow->GetList()->GetSelectedCard();
    // A move time of 0 changes the selection within the call, so the checks below see the state
    // right after the move, with no frame in between.
    ASSERT_NE(second, first);
    EXPECT_FALSE(perk->IsActive());
    // The level tooltip is only scheduled for the new card at this point, and its current card
    // stays null until the delay is over.
    EXPECT_EQ(level->GetCurrentCard(), nullptr);
    Seconds(3.1f);
    EXPECT_FALSE(perk->IsActive());
    EXPECT_EQ(level->GetCurrentCard(), second);
}

// ---------------------------------------------------------------- the pick-up hint

struct SHintCase
{
    const char* name;
    bool tutorial;
    float checkAt;
    bool shown;
};

class HintDelay : public CardTooltipsTest, public ::testing::WithParamInterface<SHintCase>
{
};

TEST_P(HintDelay, ComesSoonerInATutorial)
{
    CTutorialMgr tutorials;
    ASSERT_TRUE(tutorials.Init(CGameObject::TInitInfoBase(nullptr, nullptr)));
    if (GetParam().tutorial)
        tutorials.InitAction(56100, CMatchCardsLayer::kBlockingTutorialAction);
    // Checked in both directions: a tutorial left running would shorten the delay of the plain
    // cases as well.
    ASSERT_EQ(tutorials.IsAnyTutorialRunning(), GetParam().tutorial);
    CCardFlow* flow = Carousel({3001, 3004}, false);
    flow->InitPickupHint();
    CCardSlideHint* hint = flow->GetPickupHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible());
    // The hint waits for a selection change: the other card.
    const int other = flow->GetList()->GetSelectedCard()->GetCardDef()->GetID() == 3001 ? 3004 : 3001;
    flow->SelectCardFromID(other, 0.0f);
    // Visible and shown are different states. The node is made visible at once, while IsShown, the
    // current card and the "anim" timeline wait for the delay.
    EXPECT_TRUE(hint->isVisible());
    Seconds(GetParam().checkAt);
    EXPECT_EQ(hint->IsShown(), GetParam().shown);
    EXPECT_EQ(hint->GetCurrentCard(), GetParam().shown ? flow->GetList()->GetSelectedCard() : nullptr);
    EXPECT_EQ(hint->GetCurrentAnimation(), GetParam().shown ? "anim" : "");
}

// The cases sit 0.1 s on either side of each delay, 1 s in a tutorial and 2.5 s otherwise.
INSTANTIATE_TEST_SUITE_P(Cases, HintDelay,
                         ::testing::Values(SHintCase{"TutorialBeforeOneSecond", true, 0.9f, false},
                                           SHintCase{"TutorialAfterOneSecond", true, 1.1f, true},
                                           SHintCase{"PlainBeforeTwoAndAHalf", false, 2.4f, false},
                                           SHintCase{"PlainAfterTwoAndAHalf", false, 2.6f, true}),
                         [](const ::testing::TestParamInfo<SHintCase>& info) { return std::string(info.param.name); });

TEST_F(CardTooltipsTest, HintHiddenAfterItShowedFadesOutAndBeforeChangesNothing)
{
    CCardFlow* flow = Carousel({3001, 3004}, false);
    flow->InitPickupHint();
    CCardSlideHint* hint = flow->GetPickupHint();
    ASSERT_NE(hint, nullptr);
    ASSERT_FALSE(Views(flow).empty());
    CCardFlowCard* view = Views(flow).front();

    hint->ShowForCard(view, 2.5f);
    Seconds(1.0f);
    hint->Hide();
    EXPECT_FALSE(hint->IsActive());
    // 1.0 + 2.0 s is past the 2.5 s delay, so a show that had not been cancelled would have
    // started its timeline by now.
    Seconds(2.0f);
    EXPECT_EQ(hint->GetCurrentAnimation(), "");
    EXPECT_TRUE(HintOpacity(hint, 255));

    hint->ShowForCard(view, 2.5f);
    Seconds(2.6f);
    ASSERT_TRUE(hint->IsShown());
    hint->Hide();
    // The card is let go at once, while the sprites are still fading.
    EXPECT_EQ(hint->GetCurrentCard(), nullptr);
    Seconds(0.1f);
    // After 0.1 s the fade is still under way, and after 0.25 s in all each sprite is at 0.
    EXPECT_FALSE(HintOpacity(hint, 0));
    Seconds(0.15f);
    EXPECT_TRUE(HintOpacity(hint, 0));
}
} // namespace
