// The result screens' panels: win, draw or defeat with its one glow, and the clubs' shields as
// badges that open their profiles; reward rows (skipped items, texts, a quest's rows), their
// tooltip, and the collection row by row; the plain score.
#include "FinishFixture.h"

#include "content/QuestDefs.h"
#include "system/Utils.h"
#include "view/gui/Labels.h"
#include "view/screens/city/ResourceRows.h"
#include "view/screens/finish/ResultPanels.h"
#include "view/screens/profile/ProfileNode.h"

#include "data/DataServices.h"
#include "support/NodeChecks.h"

#include "kengine/AudioEngine.h"
#include "kengine/Label.h"
#include "kengine/Sprite.h"

#include <cjson/cJSON.h>

namespace finishtest
{
namespace
{
class ResultPanelsTest : public FinishScreenTest
{
protected:
    // Builds a panel of any kind from its own init info and makes sure it ends up under a parent.
    // The parent is checked first because a node may have only one, and a panel that already has
    // one must not be added again. A failed creation comes back as null, so callers assert on the
    // result before using it.
    template <class T, class Info> T* Panel(const Info& info)
    {
        T* panel = CBaseCCBLayer::CreateAndInit<T>(m_scene, info);
        if (panel != nullptr && panel->getParent() == nullptr)
            m_scene->addChild(panel);
        return panel;
    }
    CFinishInfoReward* Rewards()
    {
        return Panel<CFinishInfoReward>(CBaseCCBLayer::TCCBInitInfo());
    }
    // The row as it stands in the list, top down.
    CResourceSlot* RowOf(CFinishInfoReward* panel, int index)
    {
        // The base class must be named here, because the static Rows below hides its function of
        // the same name.
        const std::vector<CBaseCCBSlot*> rows = FinishScreenTest::Rows(panel->GetList());
        // Gives null both for an index past the last row and for a slot that is not a resource
        // row.
        return index < static_cast<int>(rows.size()) ? dynamic_cast<CResourceSlot*>(rows[index]) : nullptr;
    }
    static int Rows(CFinishInfoReward* panel) { return panel->GetList()->GetScrollList()->GetNumElements(); }
    // Counts the effect events whose path contains the given text, over the engine's whole event
    // list. The number is a running total: a test that reads 1 and later 3 has heard two more
    // plays in between, not three.
    static int Plays(const std::string& sound)
    {
        int plays = 0;
        for (const kengine::AudioEvent& event : kengine::AudioEngine::getInstance()->events())
            if (event.kind == kengine::AudioEvent::PlayEffect && event.path.find(sound) != std::string::npos)
                ++plays;
        return plays;
    }
};

// Own goals against rival goals: the text and the one glow shown.
struct SGlowCase
{
    const char* name;
    int own;
    int rival;
    const char* text;
    // Index of the glow expected to be lit. The test walks indices 0 to 2 and compares each one
    // with this value, so a second lit glow fails as surely as a missing one.
    int glow;
};

class ShieldsPanel : public ResultPanelsTest, public ::testing::WithParamInterface<SGlowCase>
{
};

TEST_P(ShieldsPanel, ShowsTheOutcomeWithOnlyItsGlow)
{
    const SGlowCase& c = GetParam();
    CFinishInfoShields::TFISInitInfo info;
    info.rivalTeamName = "Ventisca United";
    info.rivalName = "capitana";
    info.ownPower = 310;
    info.rivalPower = 295;
    info.ownGoals = c.own;
    info.rivalGoals = c.rival;
    CFinishInfoShields* panel = Panel<CFinishInfoShields>(info);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetResultLabel()->getString(), Localized(c.text));
    for (int glow = 0; glow < 3; ++glow)
        EXPECT_EQ(panel->GetGlow(glow)->isVisible(), glow == c.glow) << "glow " << glow;
    EXPECT_EQ(panel->GetLabel("rivalTeamName")->getString(), "Ventisca United");
    EXPECT_EQ(panel->GetPower(true)->getString(), "310");
    EXPECT_EQ(panel->GetPower(false)->getString(), "295");
    panel->removeFromParentAndCleanup(true);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ShieldsPanel,
    ::testing::Values(SGlowCase{"Won", 2, 1, "##IDS_FINPARTIDO_RES_WIN##", CFinishInfoShields::eGlowWon},
                      SGlowCase{"Drawn", 1, 1, "##IDS_FINPARTIDO_RES_DRAW##", CFinishInfoShields::eGlowDrawn},
                      SGlowCase{"Lost", 0, 3, "##IDS_FINPARTIDO_RES_LOSE##", CFinishInfoShields::eGlowLost}),
    [](const ::testing::TestParamInfo<SGlowCase>& info) { return info.param.name; });

// Each shield is its club's badge: the rival's names the rival manager and his profile, the
// player's own the logged user and his main data; a tap on the rival's opens his profile.
TEST_F(ResultPanelsTest, EachShieldIsABadgeThatOpensItsClubsProfile)
{
    std::vector<CProfileNode::SOpenRequest> opened;
    // The opener is static and shared by all badges, so the recorder takes its place for this test
    // and the previous one is kept to be restored on the last line. The recorder writes into the
    // local list, which it must not outlive.
    const CProfileNode::TProfileOpener previous = CProfileNode::SetProfileOpener(
        [&opened](const CProfileNode::SOpenRequest& request)
        {
            opened.push_back(request);
            return true;
        });
    testsupport::AddBlankFrames({"shield_base", "shield_star"});
    Profile::TProfileInfo own = Player().GetProfile();
    // All slots are filled with default items and only the first gets an id, so exactly one frame
    // is expected under the badge: shield_star for item 7713 here, shield_base for the rival's
    // item 7711.
    own.shieldItems.assign(Profile::TProfileInfo::kMaxShieldItems, Profile::TProfileItem());
    own.shieldItems[0].itemId = 7713;
    // The init info carries a shield for the rival only. The player's own comes from his profile,
    // so the profile has to be changed before the panel is initialised.
    Player().ChangeProfile(own);
    CFinishInfoShields::TFISInitInfo info;
    info.rivalUserId = "user-r";
    info.rivalMainDataId = "md-r";
    info.rivalShield.assign(Profile::TProfileInfo::kMaxShieldItems, Profile::TProfileItem());
    info.rivalShield[0].itemId = 7711;
    // The panel is taken and initialised by hand instead of through Panel, because its touch
    // priorities have to be changed after Init and before it joins the scene.
    CFinishInfoShields* panel = CBaseCCBLayer::TakeLayer<CFinishInfoShields>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Init(info));
    // The priorities a pushed result screen hands down: its badges take touches before it.
    Utils::ChangeTouchPriority(panel, 10);
    m_scene->addChild(panel);
    CProfileNode* rival = panel->GetShieldHolder(false);
    CProfileNode* mine = panel->GetShieldHolder(true);
    ASSERT_NE(rival, nullptr);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(rival->GetID(), "user-r");
    EXPECT_EQ(rival->GetProfileID(), "md-r");
    EXPECT_EQ(testsupport::FramesBelow(rival->GetContent()), std::vector<std::string>{"shield_base"});
    EXPECT_FALSE(mine->GetID().empty());
    EXPECT_EQ(mine->GetID(), CDataServices::GetLoggedUserId());
    EXPECT_EQ(mine->GetProfileID(), m_mgr->GetMainDataID());
    EXPECT_EQ(testsupport::FramesBelow(mine->GetContent()), std::vector<std::string>{"shield_star"});

    Step(1);
    const kengine::Point centre = kengine::TestDriver::worldCenter(rival);
    // The badge has to claim the touch going down, otherwise the release that follows would say
    // nothing about it. The whole tap must yield a single request.
    ASSERT_TRUE(kengine::TestDriver::touchDown(centre));
    kengine::TestDriver::touchUp(centre);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].id, "user-r");
    EXPECT_EQ(opened[0].profileId, "md-r");
    EXPECT_FALSE(opened[0].isAssociation);

    // End runs while the panel is still in the scene, so the badge is still there to be asked for
    // its content. Removing the panel first could free the badge.
    panel->End();
    EXPECT_EQ(rival->GetContent(), nullptr) << "the badge drops its shield with the panel";
    panel->removeFromParentAndCleanup(true);
    CProfileNode::SetProfileOpener(previous);
}

TEST_F(ResultPanelsTest, RewardRowsSkipItem122AndUnknownItemsAndKeepAGivenText)
{
    CFinishInfoReward* panel = Rewards();
    ASSERT_NE(panel, nullptr);
    // Neither call may add a row: the first item is the one the panel leaves out on purpose, the
    // second has no definition. The count is checked before valid items go in, so a stray row
    // cannot hide among them.
    panel->AddItem(CFinishInfoReward::kSkippedItem, 5, "");
    panel->AddItem(99999, 5, "");
    EXPECT_EQ(Rows(panel), 0);
    panel->AddItem(100, 1500, "Prize of the week");
    panel->AddItem(100, 1500, "");
    ASSERT_EQ(Rows(panel), 2);
    EXPECT_EQ(std::string(RowOf(panel, 0)->GetTypeLabel()->getString()), "Prize of the week");
    const std::string amount = std::string(RowOf(panel, 1)->GetTypeLabel()->getString());
    // A search backwards from position 0 can only match at the start, so this tests that the text
    // begins with the formatted amount and a space. The item's name after it is left open.
    EXPECT_EQ(amount.rfind(Utils::FormatNumber(1500, false) + " ", 0), 0u) << amount;
    panel->removeFromParentAndCleanup(true);
}

TEST_F(ResultPanelsTest, AQuestWithoutItemsGetsExactlyItsCoinsAndExperience)
{
    CQuestDef quest;
    cJSON* row = cJSON_Parse(R"({"ID": 7001, "label": "q", "rewards": {"coins": 200, "xp": 20, "items": []}})");
    ASSERT_TRUE(quest.LoadFromJSON(row));
    // The parsed tree is freed before the quest is used, so the quest must have taken over what it
    // needs while loading.
    cJSON_Delete(row);
    CFinishInfoReward* panel = Rewards();
    ASSERT_NE(panel, nullptr);
    panel->SetQuest(&quest);
    // The 200 coins and the 20 experience make one row each, and the empty item array adds none.
    EXPECT_EQ(Rows(panel), 2);
    panel->removeFromParentAndCleanup(true);
}

TEST_F(ResultPanelsTest, TheOneTooltipMovesToTheNextTouchedRowAndOpensForNothingElse)
{
    CFinishInfoReward* panel = Rewards();
    ASSERT_NE(panel, nullptr);
    // Puts rows straight into the list, without AddItem, so that the test chooses the info text
    // itself. The cast gives null for any other kind of slot, which the assertion after the three
    // calls catches.
    auto add = [panel](const char* info)
    {
        CResourceSlot::TSlotInitInfo row;
        row.typeText = "reward";
        row.infoText = info;
        return dynamic_cast<CResourceSlot*>(panel->GetList()->AddElement(row, false));
    };
    CResourceSlot* coins = add("Coins buy buildings.");
    CResourceSlot* premium = add("Premium speeds things up.");
    CResourceSlot* quiet = add("");
    ASSERT_TRUE(coins && premium && quiet);
    // The row without a text is touched first, while no tooltip exists yet. A null afterwards
    // therefore proves that none was created, not merely that one was hidden.
    panel->OnSlotTouched(quiet);
    EXPECT_EQ(panel->GetTooltip(), nullptr) << "a row without an info text opens nothing";

    panel->SetTooltipEnabled(false);
    panel->OnSlotTouched(coins);
    EXPECT_EQ(panel->GetTooltip(), nullptr) << "tooltips disabled";

    panel->SetTooltipEnabled(true);
    panel->OnSlotTouched(coins);
    CTooltipResources* tooltip = panel->GetTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->GetTarget(), coins);
    EXPECT_TRUE(coins->IsHighlighted());
    // The second touch comes without closing the tooltip first. The pointer has to stay the same
    // while the target and the text change to the new row.
    panel->OnSlotTouched(premium);
    EXPECT_EQ(panel->GetTooltip(), tooltip) << "the same tooltip, moved";
    EXPECT_EQ(tooltip->GetTarget(), premium);
    EXPECT_EQ(tooltip->GetText(), "Premium speeds things up.");
    Step(2);
    // Any touch closes it and every row loses its highlight.
    tooltip->ccTouchBegan(nullptr, nullptr);
    EXPECT_FALSE(tooltip->isVisible());
    EXPECT_FALSE(coins->IsHighlighted());
    EXPECT_FALSE(premium->IsHighlighted());
    panel->removeFromParentAndCleanup(true);
    EXPECT_EQ(panel->GetTooltip(), nullptr) << "leaving the stage takes the tooltip away";
}

TEST_F(ResultPanelsTest, CollectingSucceedsAfterTheLastRowsAnimationWithOneSoundPerRow)
{
    CFinishInfoReward* panel = Rewards();
    ASSERT_NE(panel, nullptr);
    panel->AddItem(100, 10, "");
    panel->AddItem(101, 2, "");
    panel->AddItem(105, 30, "");
    ASSERT_EQ(Rows(panel), 3);
    // Starts the top row's animation and its sound within the call. The result it returns stays
    // pending until the last row is done, so the caller can wait on it.
    CVexaLatentResult* result = panel->OnReward();
    ASSERT_TRUE(result->IsPending());
    EXPECT_EQ(Plays("FX_QUEST_COLLECT"), 1);
    EXPECT_EQ(RowOf(panel, 0)->GetCurrentAnimation(), "cobrar") << "the top row first";
    EXPECT_EQ(RowOf(panel, 1)->GetCurrentAnimation(), "");
    // The first row is over within 0.45 s, which moves the index to 1. The further 0.9 s leave the
    // same time for each of the two other rows, 1.35 s in all, and the sound total rises from 1 to
    // 3.
    Seconds(0.45f);
    EXPECT_EQ(panel->GetRewardIndex(), 1);
    EXPECT_TRUE(result->IsPending());
    Seconds(0.9f);
    EXPECT_TRUE(result->IsSucceeded());
    EXPECT_EQ(Plays("FX_QUEST_COLLECT"), 3);
    panel->removeFromParentAndCleanup(true);
}

TEST_F(ResultPanelsTest, AnEmptyRewardListIsCollectedAtOnce)
{
    CFinishInfoReward* panel = Rewards();
    ASSERT_NE(panel, nullptr);
    // There is no row to wait for, so the result has already succeeded when the call returns,
    // without a single frame run.
    EXPECT_TRUE(panel->OnReward()->IsSucceeded());
    panel->removeFromParentAndCleanup(true);
}

TEST_F(ResultPanelsTest, TheSimpleResultShowsTheMatchsGoals)
{
    CMatch* match = PlayedMatch(CChampionshipDef::eTypeChallenge);
    ASSERT_NE(match, nullptr);
    CFinishInfoSimple* panel = Panel<CFinishInfoSimple>(CFinishInfoSimple::TFSInitInfo(match));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetResultLabel()->getString(), Localized("##IDS_PARTIDO_RESULTADO##"));
    // The expected goals are read from the match itself, so the test holds whatever score the
    // fixture's match ended with.
    EXPECT_EQ(panel->GetGoals(true)->getString(), std::to_string(match->GetScore(true)));
    EXPECT_EQ(panel->GetGoals(false)->getString(), std::to_string(match->GetScore(false)));
    panel->removeFromParentAndCleanup(true);
}
} // namespace
} // namespace finishtest
