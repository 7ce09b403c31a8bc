// The opportunity popup: the launchers' gates (speed-up range and pack fit, the key offer's
// rules), the heal rule (price and video chance), the video and no-video looks, and what the
// caller's shared result answers for a cancel, a purchase, a video, a second opening and a
// purchase that failed.
#include "ScreenDataTest.h"

#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "system/Ads.h"
#include "system/AdsMgr.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/screens/progress/OpportunityPopup.h"

#include "kengine/ControlButton.h"

#include <map>
#include <string>

namespace
{
// Cuts the table at its last bracket and closes it again after the new rows: "[a]" with "b"
// becomes "[a,b]". The added comma needs a table that already has a row, and rows must not begin
// or end with a comma of its own.
std::string AppendRows(std::string table, const std::string& rows)
{
    const std::size_t end = table.rfind(']');
    return table.substr(0, end) + "," + rows + "]";
}

// A bridge whose video is ready and whose reward the test sends.
class CReadyAds : public Ads
{
public:
    bool IsAdAvailable() override { return true; }
    // Showing only counts the call. No reward follows by itself, so a test can look at the waiting
    // state before it calls m_rewarded.
    void ShowAd(const std::string&) override { ++m_shows; }
    void SetAdRewardedCallback(TCallback cb) override { m_rewarded = cb; }
    int m_shows = 0;
    TCallback m_rewarded = nullptr;
};

// Holds the tables, a fake video bridge and the helpers for opening and pressing. Videos are
// unavailable until a test calls ReadyVideos, so tests without that call cover the look with only
// a price.
class OpportunityPopupTest : public datatest::ScreenDataTest
{
protected:
    // Speed-ups of 900, 3600 and 7200 s for a video (packs 5091 to 5093); the normal key's
    // pack 5040 for a video.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables;
        const std::map<std::string, std::string> player = PlayerTables();
        // The three tables form a chain by ID: pack 5091 sells power-up 5690, which applies
        // modifier 5590 with 900 seconds. A change to an ID in one table has to be made in the
        // next one too.
        tables["ModifierDefs.json"] = AppendRows(player.at("ModifierDefs.json"), R"(
  {"ID": 5590, "label": "speed_900", "prop": 24, "val": 900, "type": 0, "ambit": 8, "kind": 0},
  {"ID": 5591, "label": "speed_3600", "prop": 24, "val": 3600, "type": 0, "ambit": 8, "kind": 0},
  {"ID": 5592, "label": "speed_7200", "prop": 24, "val": 7200, "type": 0, "ambit": 8, "kind": 0})");
        tables["PowerupDefs.json"] = AppendRows(player.at("PowerupDefs.json"), R"(
  {"ID": 5690, "label": "speed_15", "category": 3, "modifier": 5590, "duration": 600},
  {"ID": 5691, "label": "speed_60", "category": 3, "modifier": 5591, "duration": 600},
  {"ID": 5692, "label": "speed_120", "category": 3, "modifier": 5592, "duration": 600})");
        tables["ShopPackDefs.json"] = AppendRows(player.at("ShopPackDefs.json"), R"(
  {"ID": 5091, "label": "speed_15_video", "category": 3, "objectId": 5690, "quantity": 1, "price": 3.0, "currencyType": 2, "adAllowed": true},
  {"ID": 5092, "label": "speed_60_video", "category": 3, "objectId": 5691, "quantity": 1, "price": 6.0, "currencyType": 2, "adAllowed": true},
  {"ID": 5093, "label": "speed_120_video", "category": 3, "objectId": 5692, "quantity": 1, "price": 9.0, "currencyType": 2, "adAllowed": true},
  {"ID": 5040, "label": "normal_key", "category": 1, "objectId": 127, "quantity": 1, "price": 5.0, "currencyType": 2, "adAllowed": true})");
        return tables;
    }
    void TearDown() override
    {
        // Ends the ads manager before the base fixture is torn down. This also runs after tests
        // that never called Init on it.
        m_ads.End();
        datatest::ScreenDataTest::TearDown();
    }
    // The ads manager with a video ready in every zone the popup uses.
    void ReadyVideos()
    {
        // Must run before the popup is opened if the test wants the video look. Each zone then
        // needs both a rewarded type and the active mark.
        ASSERT_TRUE(m_ads.Init(&m_bridge));
        for (AdType::EAdZone zone : {AdType::eZoneTickets, AdType::eZoneAccelerator, AdType::eZoneKeys, AdType::eZoneHeal})
        {
            m_ads.SetAdType(zone, AdType::eRewarded);
            m_ads.SetActive(zone, true);
        }
    }
    COpportunityPopup::TOPInitInfo PackOffer(int packId) const
    {
        COpportunityPopup::TOPInitInfo info;
        info.pack = m_content->Get().FindDefinition<CShopPackDef>(packId);
        info.adZone = AdType::eZoneAccelerator;
        return info;
    }
    // Hands back two things: the shared result through the pointer, and the popup as the return
    // value, or null if none is on top. The result is written before stepping, so it is set even
    // when no popup appears.
    COpportunityPopup* Open(const COpportunityPopup::TOPInitInfo& info, TVexaLatentResult<int>** result)
    {
        *result = COpportunityPopup::OpenPopup(info);
        Step(20);
        return Top<COpportunityPopup>();
    }
    void Press(CCustomButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(kengine::TestDriver::tap(button->GetInnerButton()));
        Step(30);
    }
    // Returns the first card in the container, or null for a player without cards, which the
    // callers check with an assertion.
    CCardData* AnyCard()
    {
        const auto& cards = Player().GetCards();
        return cards.empty() ? nullptr : cards.begin()->second;
    }

    // Declared before the manager, which is given its address. Members are destroyed in reverse
    // order, so the bridge outlives m_ads.
    CReadyAds m_bridge;
    AdsMgr m_ads;
};

// --- Launchers -------------------------------------------------------------------------------

TEST_F(OpportunityPopupTest, ASpeedUpIsOfferedFromSixtySecondsToTenHoursWithThePackThatFits)
{
    NewCity();
    // pack is the item the offer gives, not the shop pack's ID: 5690 comes from pack 5091. A 0
    // means no offer. The pairs 59 and 60, and 36000 and 36001, pin both ends of the range as
    // inclusive.
    const struct
    {
        int seconds;
        int pack;
    } cases[] = {{59, 0}, {60, 5690}, {7199, 5690}, {20000, 5691}, {36000, 5692}, {36001, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        TVexaLatentResult<int>* result = COpportunityPopup::LaunchAccOppPopUp(c.seconds);
        Step(20);
        auto* popup = Top<COpportunityPopup>();
        // A refused launch must return null and also open nothing; an accepted one must do both.
        EXPECT_EQ(result != nullptr, c.pack != 0);
        EXPECT_EQ(popup != nullptr, c.pack != 0);
        if (popup == nullptr)
            continue;
        EXPECT_EQ(popup->GetResult(), c.pack);
        // Each accepted offer is closed before the next round, because a second opening fails
        // while one popup is up.
        Press(popup->GetCloseButton());
        EXPECT_EQ(Top<COpportunityPopup>(), nullptr);
    }
}

TEST_F(OpportunityPopupTest, TheKeyOfferNeedsNoKeyAndAVideo)
{
    NewCity();
    // Taking away any keys first leaves the missing video as the reason for the first refusal. The
    // two conditions are then switched one at a time.
    Player().RemoveItems(127, Player().GetItemAmount(127));
    EXPECT_FALSE(COpportunityPopup::CanLaunchKeyOpp()) << "no video on this platform";
    ReadyVideos();
    EXPECT_TRUE(COpportunityPopup::CanLaunchKeyOpp());
    Player().AddItems(127, 1, -1, "TEST");
    EXPECT_FALSE(COpportunityPopup::CanLaunchKeyOpp()) << "a key owned";
    // The launcher does not apply the gate itself: it still opens with a key owned. Callers that
    // want the rule have to ask CanLaunchKeyOpp first.
    TVexaLatentResult<int>* result = COpportunityPopup::LaunchKeyOppPopUp();
    ASSERT_NE(result, nullptr);
    Step(20);
    ASSERT_NE(Top<COpportunityPopup>(), nullptr);
    EXPECT_EQ(Top<COpportunityPopup>()->GetResult(), 127) << "the key pack that allows a video";
}

// --- The heal rule -----------------------------------------------------------------------------

TEST_F(OpportunityPopupTest, TheHealVideoChanceFallsWithTheDaysLeft)
{
    NewCity();
    // The values fall by 10 per day from 160: 3 days give 160 - 30 = 130, and 16 days give 0. The
    // result is not clamped, so 20 days give -40 and callers must cope with a negative chance.
    const struct
    {
        int days;
        int chance;
    } cases[] = {{1, 150}, {3, 130}, {16, 0}, {20, -40}};
    for (const auto& c : cases)
        EXPECT_EQ(COpportunityPopup::HealVideoChance(0, c.days), c.chance) << c.days;
}

TEST_F(OpportunityPopupTest, TheHealOfferCostsTheHealTimesTheOfferFactorTruncated)
{
    NewCity();
    CCardData* card = AnyCard();
    ASSERT_NE(card, nullptr);
    card->ApplyInjury();
    // The card needs days left for the comparison to mean anything, as the cost is worked out from
    // them.
    ASSERT_GT(card->GetInjuryDaysLeft(), 0);
    const COpportunityPopup::TOPInitInfo offer = COpportunityPopup::HealOffer(card);
    const int cost = card->GetCardDef()->GetHealCost(card->GetInjuryDaysLeft());
    // The cast drops the fraction instead of rounding: a cost of 7 would give 5.6 and so a price
    // of 5. The factor has to stay a float here for the same result.
    EXPECT_EQ(offer.price, static_cast<int>(cost * 0.8f));
    EXPECT_TRUE(offer.heal);
    EXPECT_EQ(offer.adZone, AdType::eZoneHeal);
}

// --- The popup ---------------------------------------------------------------------------------

TEST_F(OpportunityPopupTest, WithoutAVideoOnlyThePriceIsOfferedAndACancelAnswersNothingTaken)
{
    NewCity();
    TVexaLatentResult<int>* result = nullptr;
    COpportunityPopup* popup = Open(PackOffer(5091), &result);
    ASSERT_NE(popup, nullptr);
    // ReadyVideos was not called, so the popup must choose its look without a video: that button
    // is disabled while the premium one still works.
    EXPECT_FALSE(popup->IsVideoAvailable());
    EXPECT_EQ(popup->GetCurrentAnimation(), "novideo");
    EXPECT_FALSE(popup->GetVideoButton()->isEnabled());
    EXPECT_TRUE(popup->GetPremiumButton()->isEnabled());
    EXPECT_EQ(popup->GetPriceLabel()->getString(), "3");
    EXPECT_EQ(popup->GetTextLabel()->getString(), Localized("##IDS_VIDEOADS_SPEEDUP_TEXT##"));
    EXPECT_TRUE(result->IsPending());
    // The second opening returns a result of its own that has already failed with -1, so its
    // caller gets an answer at once and is not left waiting on the first popup.
    TVexaLatentResult<int>* second = COpportunityPopup::OpenPopup(PackOffer(5092));
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1) << "one offer at a time";
    Press(popup->GetCloseButton());
    // A cancel counts as success with the value 0. Callers have to read the value, since success
    // alone does not mean that something was taken.
    EXPECT_TRUE(result->IsSucceeded());
    EXPECT_EQ(result->GetResult(), 0);
}

TEST_F(OpportunityPopupTest, APurchaseAnswersThePacksItemAndSignalsTheReward)
{
    NewCity();
    // Item 101 is the premium currency. The 50 added make sure that the price of 6 can be paid,
    // and the count is read afterwards so that the difference is exactly the price.
    Player().AddItems(101, 50, -1, "TEST");
    const int premium = Player().GetItemAmount(101);
    const std::size_t rewarded = m_metrics.Of("kva_rewarded_ad").size();
    TVexaLatentResult<int>* result = nullptr;
    COpportunityPopup* popup = Open(PackOffer(5092), &result);
    ASSERT_NE(popup, nullptr);
    Press(popup->GetPremiumButton());
    EXPECT_EQ(Player().GetItemAmount(101), premium - 6);
    EXPECT_EQ(Player().GetItemAmount(5691), 1);
    EXPECT_TRUE(result->IsSucceeded());
    // The answer is the item given, 5691, and not the ID of pack 5092.
    EXPECT_EQ(result->GetResult(), 5691);
    EXPECT_EQ(Top<COpportunityPopup>(), nullptr);
    // The reward event is expected for a purchase too, although no video was played.
    EXPECT_EQ(m_metrics.Of("kva_rewarded_ad").size(), rewarded + 1);
}

TEST_F(OpportunityPopupTest, TheVideosRewardGivesThePackFree)
{
    NewCity();
    // The videos are readied before the popup opens, since the look is checked right after
    // opening.
    ReadyVideos();
    const int premium = Player().GetItemAmount(101);
    TVexaLatentResult<int>* result = nullptr;
    COpportunityPopup* popup = Open(PackOffer(5091), &result);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsVideoAvailable());
    EXPECT_EQ(popup->GetCurrentAnimation(), "video");
    Press(popup->GetVideoButton());
    EXPECT_EQ(m_bridge.m_shows, 1);
    // Between the tap and the callback the popup stays up and waits. Checking this first shows
    // that the tap alone does not complete the offer.
    EXPECT_TRUE(popup->IsWaitingReward());
    ASSERT_NE(m_bridge.m_rewarded, nullptr);
    // Plays the part of the ad bridge reporting a watched video. The callback was registered with
    // the bridge beforehand, so a null here would mean that nobody listens for the reward.
    m_bridge.m_rewarded();
    Step(30);
    EXPECT_EQ(Player().GetItemAmount(101), premium) << "free";
    EXPECT_EQ(Player().GetItemAmount(5690), 1);
    EXPECT_TRUE(result->IsSucceeded());
    EXPECT_EQ(result->GetResult(), 5690);
}

TEST_F(OpportunityPopupTest, ThePriceOutOfReachAndAFailedPurchaseLeaveThePopupOpenAndNothingTaken)
{
    NewCity();
    // Removes the whole premium balance, so even the price of 9 is out of reach and the press must
    // leave the result pending.
    Player().RemoveItems(101, Player().GetItemAmount(101));
    TVexaLatentResult<int>* result = nullptr;
    COpportunityPopup* popup = Open(PackOffer(5093), &result);
    ASSERT_NE(popup, nullptr);
    Press(popup->GetPremiumButton());
    EXPECT_EQ(Top<COpportunityPopup>(), popup) << "no premium: the button does nothing";
    EXPECT_TRUE(result->IsPending());
    // A purchase whose command failed is not taken: the popup stays for another try or a cancel.
    CVexaLatentResult failed;
    // Builds a failed command result by hand and gives it straight to the popup's callback, so the
    // failure path runs without a real purchase. Init comes before Resolve, as the result has to
    // be started before it can end.
    failed.Init();
    failed.Resolve(false, 500);
    popup->OnBuyItemCB(&failed);
    Step(30);
    EXPECT_FALSE(popup->IsGranted());
    EXPECT_EQ(Top<COpportunityPopup>(), popup);
    EXPECT_TRUE(result->IsPending());
    // After both failures a cancel must still work and answer 0, which shows that neither of them
    // used up the shared result.
    Press(popup->GetCloseButton());
    EXPECT_EQ(result->GetResult(), 0);
}

TEST_F(OpportunityPopupTest, AHealTakenAnswersOneAndHealsTheCard)
{
    NewCity();
    CCardData* card = AnyCard();
    ASSERT_NE(card, nullptr);
    card->ApplyInjury();
    // Gives enough premium for the heal price, which depends on the injury and is not fixed by the
    // test.
    Player().AddItems(101, 500, -1, "TEST");
    TVexaLatentResult<int>* result = nullptr;
    COpportunityPopup* popup = Open(COpportunityPopup::HealOffer(card), &result);
    ASSERT_NE(popup, nullptr);
    // Only the presence of the card's name is checked, so the wording around it can change without
    // breaking the test.
    EXPECT_EQ(popup->GetTextLabel()->getString().find(card->GetCompactName()) != std::string::npos, true);
    Press(popup->GetPremiumButton());
    EXPECT_FALSE(card->IsInjured());
    EXPECT_TRUE(result->IsSucceeded());
    // A heal has no pack and so no item ID to answer with. It gives 1, which still differs from
    // the 0 of a cancel.
    EXPECT_EQ(result->GetResult(), 1);
}
} // namespace
