// The fusion screen: its two panels, the picks into the slots with their reservations, the
// average and the price, affordability, the merge with its sound cues and final loop, the store
// button, and the upgrade whose shown price is the price charged.
#include "CardScreenFixture.h"

#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/Tabs.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/cards/CardsFussion.h"
#include "view/screens/cards/PlayerCardsLayer.h"
#include "view/screens/city/ScreenHeaders.h"

#include "logic/Card.h"
#include "logic/commands/GameCmdCardsFussion.h"
#include "system/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Fixture that drives the fusion screen on a live scene. Open pushes the screen and Pick goes
// through the card picker as a player would, so reservations are made by the same path as in play.
// Tests then press buttons or call handlers and let time pass with Step or Seconds, since
// commands, sounds and animations advance with the frames.
class CardsFussionTest : public CardScreenTest
{
protected:
    CCardsFussionLayer* Open(bool fromCity = true)
    {
        CCardsFussionLayer::TCFLInitInfo info;
        info.fromCity = fromCity;
        // Created without a parent, because pushing it as a layer is what puts it on the scene. If
        // creation fails nothing is pushed and the caller receives null.
        auto* screen = CBaseCCBLayer::CreateAndInit<CCardsFussionLayer>(nullptr, info);
        if (screen != nullptr)
            m_scene->PushLayer(screen, false);
        // One second of frames lets the entry of the layer finish before a test looks at the
        // panels.
        Step(60);
        return screen;
    }
    // The panel's slot pressed, the card picked in the picker (as a pick-up would), the picker gone.
    bool Pick(CCardsFussion* panel, int slot, int defId)
    {
        panel->OnCard(slot);
        Step(60);
        auto* picker = Top<CPlayerCardsLayer>();
        if (picker == nullptr)
            return false;
        // Selection by id is only a request. The selected card is therefore compared with the
        // wanted one below, and a card that the picker does not offer makes Pick return false
        // instead of putting some other card into the slot.
        picker->GetCardFlow()->SelectCardFromID(defId, 0.0f);
        CCardFlowCard* view = picker->GetCardFlow()->GetList()->GetSelectedCard();
        if (view == nullptr || view->GetCard() != RunTime(defId))
            return false;
        picker->OnCardPickup(view);
        Step(60);
        // Success means that the picker has left the top of the scene, so the caller works on the
        // panel again.
        return Top<CPlayerCardsLayer>() == nullptr;
    }
    static std::string Text(CShadowLabel* label) { return label != nullptr ? label->getString() : "<none>"; }
    // A null node counts as hidden, so a slot can be queried without checking its view first.
    static bool Shown(const kengine::Node* node) { return node != nullptr && node->isVisible(); }
    // Game seconds, frame by frame.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(CardsFussionTest, TheScreenHoldsAFusionAndAnUpgradePanelBehindItsTabs)
{
    CCardsFussionLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    CCardsFussion* fusion = screen->GetPanel(0);
    CCardsFussion* upgrade = screen->GetPanel(1);
    ASSERT_NE(fusion, nullptr);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(fusion->IsFusionMode());
    EXPECT_FALSE(upgrade->IsFusionMode());
    EXPECT_EQ(screen->GetHeader()->GetSelectedTab(), 0);
    EXPECT_EQ(screen->GetHeader()->GetButton(0)->GetTitle(), Localized("##IDS_CARDS_FUSSION##"));
    EXPECT_EQ(screen->GetHeader()->GetButton(1)->GetTitle(), Localized("##IDS_CARDS_UPGRADE##"));
    EXPECT_TRUE(fusion->isRunning());
    // Both panels exist from the start, but only the chosen one hangs in the tab container. The
    // parent tells them apart; existence does not.
    EXPECT_FALSE(upgrade->getParent() == screen->GetTabsContainer()) << "parked off stage";
    EXPECT_EQ(screen->GetHeaderDisplayConfig().title, "##IDS_GEN_FUSSION##");
    // The fusion panel starts empty: three slot frames, no average, merge disabled and hidden.
    for (int slot = 0; slot < CCardsFussion::kSlots; ++slot)
    {
        EXPECT_TRUE(Shown(fusion->GetSlotFrame(slot)));
        EXPECT_FALSE(Shown(fusion->GetView(slot)));
    }
    EXPECT_FALSE(Shown(fusion->GetAverageLabel()));
    EXPECT_FALSE(fusion->GetMergeButton()->isEnabled());
    EXPECT_FALSE(Shown(fusion->GetStoreButton()));
    EXPECT_EQ(fusion->GetCurrentAnimation(), "Default");
    EXPECT_EQ(Text(fusion->GetQuantityLabel()), Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(m_player->GetCoins()));
    EXPECT_EQ(fusion->GetParticles().size(), 7u) << "every particle effect of the layout, the last name ending in a blank";
    // The upgrade tab: one slot frame shown.
    screen->GetHeader()->OnTab(1);
    Step(2);
    EXPECT_TRUE(upgrade->isRunning());
    // An upgrade takes one card, so just the middle frame, index 1, is offered. That is why the
    // upgrade test below picks into slot 1 and not 0.
    EXPECT_FALSE(Shown(upgrade->GetSlotFrame(0)));
    EXPECT_TRUE(Shown(upgrade->GetSlotFrame(1)));
    EXPECT_FALSE(Shown(upgrade->GetSlotFrame(2)));
}

struct DisplayCase
{
    const char* name;
    bool fromCity;
    // Differs with the opener: none from the city and from the right from the album, where the
    // layer below slides as well.
    CSceneLayer::ELayerEntryAnim entry;
    bool slideBelow;
};

const DisplayCase kDisplays[] = {
    {"FromTheCity", true, CSceneLayer::eEntryAnimNone, false},
    {"FromTheAlbum", false, CSceneLayer::eEntryAnimRight, true},
};

class FussionDisplay : public CardsFussionTest, public ::testing::WithParamInterface<DisplayCase>
{
};

TEST_P(FussionDisplay, IsAFullScreenThatSlidesOnlyFromTheAlbum)
{
    // The opener is passed in at creation, and the display settings are then read from the
    // finished screen. The full screen, the touch group and the missing dimming have to hold for
    // both openers.
    CCardsFussionLayer* screen = Open(GetParam().fromCity);
    ASSERT_NE(screen, nullptr);
    const CSceneLayer::TDisplayConfig config = screen->GetDisplayConfig();
    EXPECT_TRUE(config.hideBelow);
    EXPECT_EQ(config.touchGroup, 3);
    EXPECT_FALSE(config.dimBehind);
    EXPECT_EQ(config.entryAnim, GetParam().entry);
    EXPECT_EQ(config.slideBelow, GetParam().slideBelow);
}

INSTANTIATE_TEST_SUITE_P(Openers, FussionDisplay, ::testing::ValuesIn(kDisplays),
                         [](const ::testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

TEST_F(CardsFussionTest, PicksReserveTheirCardsAndThePriceFollowsTheAverage)
{
    Owned(3002, 2); // quality 55
    Owned(3003, 2); // 55
    Owned(3004, 2); // 58
    Owned(3005, 2); // 64
    CCardsFussion* panel = Open()->GetPanel(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Pick(panel, 0, 3005));
    EXPECT_TRUE(RunTime(3005)->IsReserved());
    EXPECT_TRUE(Shown(panel->GetView(0)));
    EXPECT_EQ(panel->GetView(0)->GetCard(), RunTime(3005));
    // The average runs over the filled slots and not over three: one card of 64 gives 64, not 21.
    // The price is worked out from that average, so it is already shown while the merge button is
    // disabled.
    EXPECT_EQ(Text(panel->GetAverageLabel()), "64");
    EXPECT_EQ(Text(panel->GetPriceLabel()), Utils::FormatNumber(CGameCmdCardsFussion::CalcFussionPrice(64), true));
    EXPECT_FALSE(panel->GetMergeButton()->isEnabled()) << "one card of three";
    // The same slot again: the old card is free again.
    ASSERT_TRUE(Pick(panel, 0, 3002));
    EXPECT_FALSE(RunTime(3005)->IsReserved());
    EXPECT_TRUE(RunTime(3002)->IsReserved());
    ASSERT_TRUE(Pick(panel, 1, 3003));
    EXPECT_FALSE(panel->GetMergeButton()->isEnabled()) << "two cards of three";
    ASSERT_TRUE(Pick(panel, 2, 3004));
    EXPECT_TRUE(panel->GetMergeButton()->isEnabled());
    // 55 + 55 + 58 is 168, which divided by 3 gives exactly 56. The price label is then compared
    // with the command's own formula for that average.
    EXPECT_EQ(panel->GetAverageQuality(), (55 + 55 + 58) / 3);
    EXPECT_EQ(Text(panel->GetPriceLabel()),
              Utils::FormatNumber(CGameCmdCardsFussion::CalcFussionPrice(panel->GetAverageQuality()), true));
    // A reserved card is not offered again.
    panel->OnCard(0);
    Step(60);
    auto* picker = Top<CPlayerCardsLayer>();
    ASSERT_NE(picker, nullptr);
    picker->GetCardFlow()->SelectCardFromID(3003, 0.0f);
    CCardFlowCard* view = picker->GetCardFlow()->GetList()->GetSelectedCard();
    ASSERT_NE(view, nullptr);
    // Either outcome will do: the selection landed on another card, or the card is there but
    // disabled.
    EXPECT_TRUE(view->GetCard() != RunTime(3003) || view->IsDisabled()) << "filter 5 skips reserved cards";
    // Going back returns no card, so slot 0 must keep both its card and its view as they were.
    picker->OnBack(nullptr);
    Step(60);
    EXPECT_EQ(panel->GetSlotCard(0), RunTime(3002)) << "closing the picker changes nothing";
}

TEST_F(CardsFussionTest, AFusionChargesSpendsACopyOfEachAndPlaysItsSoundsBeforeTheResultLoops)
{
    // Two copies of each, so that a counter of 1 after the fusion shows that exactly one was
    // spent.
    for (int def : {3002, 3003, 3004})
        Owned(def, 2);
    CCardsFussion* panel = Open()->GetPanel(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Pick(panel, 0, 3002));
    ASSERT_TRUE(Pick(panel, 1, 3003));
    ASSERT_TRUE(Pick(panel, 2, 3004));
    // Coins and price are taken before the press, because a successful fusion changes the balance
    // and later empties the slots from which the average comes.
    const int coins = m_player->GetCoins();
    const int price = CGameCmdCardsFussion::CalcFussionPrice(panel->GetAverageQuality());
    // The picks above may have played sounds of their own. Clearing the events leaves the merge's
    // cues as the ones that the checks on the latest sound can see.
    kengine::AudioEngine::getInstance()->clearEvents();
    // The fused card drawn from a known state, whatever the new game drew before.
    m_randomizer.GetGenerator().SetState(7);
    ASSERT_TRUE(Press(panel->GetMergeButton()));
    // The lock is taken by the press itself, before a frame runs. It keeps a second press out
    // while the command is pending, and the store button is shown but disabled for the same time.
    EXPECT_GT(m_scene->GetInputLocks(), 0) << "the input waits for the command";
    EXPECT_TRUE(Shown(panel->GetStoreButton()));
    EXPECT_FALSE(panel->GetStoreButton()->GetButton()->isEnabled());
    // One frame is enough for the command to run: coins, copies and the result card are all
    // settled here, long before the animation ends. What follows is presentation.
    Step(1);
    EXPECT_EQ(m_player->GetCoins(), coins - price);
    for (int def : {3002, 3003, 3004})
        EXPECT_EQ(m_player->GetCard(def)->GetCopyCounter(), 1);
    ASSERT_NE(panel->GetView(CCardsFussion::kResultView)->GetCard(), nullptr);
    const int drawn = panel->GetView(CCardsFussion::kResultView)->GetCard()->GetCardDef()->GetID();
    // The drawn card is held among the pending new cards while the merge plays, so its badge does
    // not give the result away early. The set has to be empty again once the timeline is over.
    EXPECT_EQ(m_facade->GetPendingNewCards().ids.count(drawn), 1u) << "the new card's badge waits";
    EXPECT_EQ(panel->GetCurrentAnimation(), "canjearCartas");
    EXPECT_EQ(PlayedSounds().back(), "FX_MATCH_CARDBATTLE_001") << "at once";
    // The cues come one second apart, and looking at the latest one after each second checks both
    // their order and their timing.
    Seconds(1.0f);
    EXPECT_EQ(PlayedSounds().back(), "FX_MATCH_CARDBATTLE_002");
    Seconds(1.0f);
    EXPECT_EQ(PlayedSounds().back(), "FX_OPENCARDS_FALL");
    Seconds(1.0f);
    EXPECT_EQ(PlayedSounds().back(), "FX_OPENCARDS_FLASH");
    EXPECT_GT(m_scene->GetInputLocks(), 0) << "the merge timeline still runs";
    // About four seconds after the press the timeline is over. Its end releases the input lock,
    // enables the store button, empties the slots and frees the reservations, so these are checked
    // together.
    Seconds(1.0f);
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
    EXPECT_TRUE(panel->GetStoreButton()->GetButton()->isEnabled());
    EXPECT_EQ(panel->GetCurrentAnimation(), "cartaFinal");
    for (int slot = 0; slot < CCardsFussion::kSlots; ++slot)
        EXPECT_EQ(panel->GetSlotCard(slot), nullptr);
    for (int def : {3002, 3003, 3004})
        EXPECT_FALSE(RunTime(def)->IsReserved());
    EXPECT_TRUE(m_facade->GetPendingNewCards().ids.empty());
    // Longer than a single look at the final animation, so that a return to another state would be
    // noticed. The result stays until the store button puts the panel back to its default.
    Seconds(2.5f);
    EXPECT_EQ(panel->GetCurrentAnimation(), "cartaFinal") << "the result loops";
    panel->OnStore(nullptr, 0);
    Step(2);
    EXPECT_EQ(panel->GetCurrentAnimation(), "Default");
    EXPECT_FALSE(Shown(panel->GetView(CCardsFussion::kResultView)));
    EXPECT_FALSE(Shown(panel->GetStoreButton()));
}

TEST_F(CardsFussionTest, WithoutTheCoinsTheCoinShopOpensAndTheSlotsKeepTheirCards)
{
    for (int def : {3002, 3003, 3004})
        Owned(def, 2);
    CCardsFussion* panel = Open()->GetPanel(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Pick(panel, 0, 3002));
    ASSERT_TRUE(Pick(panel, 1, 3003));
    ASSERT_TRUE(Pick(panel, 2, 3004));
    // Takes away the exact balance and so leaves 0, below the price of the fusion. The label is
    // read with no frame in between, so it has to follow the change itself.
    m_player->AddCoins(-m_player->GetCoins(), -1, "");
    EXPECT_EQ(Text(panel->GetQuantityLabel()), Localized("##IDS_REQ_HAVE##") + ": 0") << "coins followed at once";
    ASSERT_TRUE(Press(panel->GetMergeButton()));
    EXPECT_TRUE(CListPopUp::ms_openLResult.IsPending()) << "the coin shop";
    Step(30);
    // A refused merge must not leave the input locked, or the player could not use the shop that
    // has just opened. Slots and copies stay as they were, so the merge can be tried again after
    // buying coins.
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
    EXPECT_EQ(panel->GetSlotCard(0), RunTime(3002));
    EXPECT_EQ(m_player->GetCard(3002)->GetCopyCounter(), 2);
    EXPECT_NE(panel->GetCurrentAnimation(), "canjearCartas");
}

TEST_F(CardsFussionTest, AfterAFailedFusionTheStoreButtonFreesEveryReservationAndEmptiesTheSlots)
{
    for (int def : {3002, 3003, 3004})
        Owned(def, 2);
    CCardsFussion* panel = Open()->GetPanel(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Pick(panel, 0, 3002));
    ASSERT_TRUE(Pick(panel, 1, 3003));
    ASSERT_TRUE(Pick(panel, 2, 3004));
    m_scene->LockInput(); // as the merge does
    // The failed result is handed straight to the panel's callback, so no command runs and neither
    // coins nor copies are involved. This isolates what the panel does with a failure.
    panel->OnFussionCB(CGameCommand::TResult::FailedResult(-1));
    EXPECT_TRUE(panel->GetStoreButton()->GetButton()->isEnabled());
    EXPECT_EQ(panel->GetSlotCard(0), RunTime(3002)) << "the slots keep their cards until the store button";
    // The reservation sits on the card and not on the slot, so emptying the slots alone would
    // leave the cards barred from the picker. The button has to do both, and it does so without
    // waiting for a frame.
    panel->OnStore(nullptr, 0);
    for (int slot = 0; slot < CCardsFussion::kSlots; ++slot)
        EXPECT_EQ(panel->GetSlotCard(slot), nullptr);
    for (int def : {3002, 3003, 3004})
        EXPECT_FALSE(RunTime(def)->IsReserved()) << def << " can be picked again";
    m_scene->UnlockInput();
}

TEST_F(CardsFussionTest, TheUpgradeChargesThePriceItsLabelShows)
{
    // Three copies, because the upgrade spends two of them: the counter has to read 1 afterwards.
    CCardData* data = Owned(3004, 3); // bronze, level 1: 700 in the cost table
    CCardsFussionLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->GetHeader()->OnTab(1);
    Step(2);
    CCardsFussion* panel = screen->GetPanel(1);
    // One pick into the middle slot fills all three with the same runtime card, and that already
    // enables the merge. The fusion panel needs three separate picks for the same.
    ASSERT_TRUE(Pick(panel, 1, 3004));
    for (int slot = 0; slot < CCardsFussion::kSlots; ++slot)
    {
        EXPECT_EQ(panel->GetSlotCard(slot), RunTime(3004));
        EXPECT_TRUE(Shown(panel->GetView(slot)));
    }
    EXPECT_TRUE(panel->GetMergeButton()->isEnabled());
    const std::string label = Text(panel->GetPriceLabel());
    EXPECT_EQ(label, Utils::FormatNumber(700, true));
    EXPECT_EQ(CGameCmdCardsFussion::CalcUpgradePrice(data), 700);
    const int coins = m_player->GetCoins();
    ASSERT_TRUE(Press(panel->GetMergeButton()));
    Step(1);
    // Compares the formatted difference in coins with the text read before the press. A price
    // recalculated after the copies or the level changed would show up here.
    EXPECT_EQ(Utils::FormatNumber(coins - m_player->GetCoins(), true), label) << "the amount charged is the one shown";
    EXPECT_EQ(data->GetCopyCounter(), 1);
    // An upgrade draws nothing: the result view shows the very card that was put in, and the
    // timeline played is a different one from the fusion's.
    EXPECT_EQ(panel->GetView(CCardsFussion::kResultView)->GetCard(), RunTime(3004));
    EXPECT_EQ(panel->GetCurrentAnimation(), "canjearCartasIguales");
    Seconds(4.0f);
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
    EXPECT_FALSE(RunTime(3004)->IsReserved());
}

TEST_F(CardsFussionTest, LeavingTheScreenFreesEveryReservationAndComingBackShowsAnEmptyPanel)
{
    Owned(3002, 2);
    CCardsFussionLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Pick(screen->GetPanel(0), 0, 3002));
    ASSERT_TRUE(RunTime(3002)->IsReserved());
    // The other tab parks the panel off stage: it empties.
    screen->GetHeader()->OnTab(1);
    Step(2);
    // Reservations outlive the panel's view unless they are released, so leaving the tab has to
    // free the card. Coming back must then find an empty slot, not one showing a card that is no
    // longer reserved.
    EXPECT_FALSE(RunTime(3002)->IsReserved());
    screen->GetHeader()->OnTab(0);
    Step(2);
    EXPECT_EQ(screen->GetPanel(0)->GetSlotCard(0), nullptr);
    EXPECT_FALSE(Shown(screen->GetPanel(0)->GetView(0)));
    // Picked again because the tab change emptied the slot. The same release is now checked for
    // the other way out, where the whole screen is popped and no tab handler is called by the
    // test.
    ASSERT_TRUE(Pick(screen->GetPanel(0), 0, 3002));
    m_scene->PopLayer(screen);
    Step(60);
    EXPECT_FALSE(RunTime(3002)->IsReserved());
}
// The coins shown follow a change made elsewhere while the panel is open, at once.
TEST_F(CardsFussionTest, ACoinChangeFromElsewhereShowsAtOnce)
{
    CCardsFussion* panel = Open()->GetPanel(0);
    ASSERT_NE(panel, nullptr);
    // No frame is stepped between the change and the check, so the panel has to be told of the
    // change and cannot rely on a periodic refresh. The second change is negative, leaving a net
    // gain of 1200, so both directions are covered.
    m_player->AddCoins(1234, -1, "");
    EXPECT_EQ(Text(panel->GetQuantityLabel()), Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(m_player->GetCoins()));
    m_player->AddCoins(-34, -1, "");
    EXPECT_EQ(Text(panel->GetQuantityLabel()), Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(m_player->GetCoins()));
}
} // namespace
