// The card offer popup (full price beside the offer price, a purchase at the offer price that
// closes it, an unaffordable offer that stays open) and the level-up popup (one card every 1.3 s,
// the accept button once every card was shown, a closing timeline that pops it).
#include "CardScreenFixture.h"
#include "ScreenDataTest.h"

#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/cards/CardOfferPopup.h"
#include "view/screens/cards/CardsLevelUpPopup.h"
#include "view/screens/shop/PremiumShopPopUp.h"

#include "content/CardDefs.h"
#include "logic/Card.h"
#include "support/LogCapture.h"
#include "support/TablesContent.h"
#include "system/Utils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Two offers over the player fixture's cards: one the new player's 50 premium pays (40 less
// 15 %: 34), one it does not (80 less 15 %: 68).
constexpr int kAffordable = 3090;
constexpr int kTooDear = 3091;

// Over a game whose saves answer, so that a purchase (saved at once) is answered.
class CardOfferPopupTest : public datatest::ScreenDataTest
{
protected:
    // The base SetUp runs first, and the player pointer is taken only after NewCity, so it refers
    // to the player of the city the test plays in.
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        NewCity();
        m_player = &Player();
    }
    // Takes the CardDefs text of the player fixture and splices two more rows into it as text, so
    // the tests see the fixture's cards and the two offers in one table.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables;
        std::string cards = testsupport::ReadFixtureTables("data/player", {"CardDefs.json"})["CardDefs.json"];
        // The last bracket is taken as the end of the array. Without one, rfind gives npos and the
        // insert below throws std::out_of_range.
        const std::size_t end = cards.rfind(']');
        // The leading comma joins the new rows to the ones before them, so the array must already
        // hold at least one row to stay valid JSON.
        cards.insert(end, R"(, {"ID": 3090, "label": "rayo_montes", "type": 3, "category": 3, "name": "Rayo", "surname": "Montes",
  "country": "ESP", "skill_1": 10, "skill_2": 16, "skill_3": 34, "maxSkill_1": 30, "maxSkill_2": 36, "maxSkill_3": 54,
  "premium": 40},
 {"ID": 3091, "label": "ciro_lobo", "type": 3, "category": 4, "name": "Ciro", "surname": "Lobo",
  "country": "ESP", "skill_1": 12, "skill_2": 18, "skill_3": 40, "maxSkill_1": 32, "maxSkill_2": 38, "maxSkill_3": 60,
  "premium": 80})");
        tables["CardDefs.json"] = cards;
        return tables;
    }
    // A null button gives false, so a failed lookup in BuyButton shows up as a failed ASSERT_TRUE
    // in the test instead of a crash.
    static bool Press(CCustomButton* button)
    {
        return button != nullptr && kengine::TestDriver::tap(button->GetInnerButton());
    }
    // An offered card: the scouting screen offers a card nobody owns yet.
    CCardData* Offered(int defId)
    {
        // The raw pointer goes into a unique_ptr of the fixture, which deletes the card when the
        // test object is destroyed, after TearDown. Until then an open popup can keep pointing at
        // it.
        CCardData* card = m_player->CreateCard(defId, false, true);
        m_offered.emplace_back(card);
        return card;
    }
    CCardOfferPopup* Open(CCardData* card)
    {
        // Open's result may be null, so every test asserts it before use. The five frames give the
        // new layer time to settle before its labels and timeline are read.
        CCardOfferPopup* popup = CCardOfferPopup::Open(CCardOfferPopup::InitInfo(card));
        Step(5);
        return popup;
    }
    static CCustomButton* BuyButton(CCardOfferPopup* popup)
    {
        // The cast gives null both for a missing node and for a node of another type; Press then
        // turns that into false.
        return dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(popup->GetBuyButton(), "button"));
    }
    static std::string PriceShown(CCardOfferPopup* popup)
    {
        auto* price = dynamic_cast<CShadowLabel*>(kengine::TestDriver::findByName(popup->GetBuyButton(), "price"));
        return price != nullptr ? price->getString() : "<none>";
    }
    // Compares addresses only and never reads through the pointer, so it can be asked about a
    // popup that has already closed.
    bool OnStack(const CSceneLayer* layer) const
    {
        for (const CSceneLayer* entry : m_scene->GetLayerStack())
            if (entry == layer)
                return true;
        return false;
    }

    CGamePlayerData* m_player = nullptr;
    std::vector<std::unique_ptr<CCardData>> m_offered;
};

TEST_F(CardOfferPopupTest, TheBeforePriceIsTheFullPremiumAndTheButtonShowsTheOfferPrice)
{
    CCardOfferPopup* popup = Open(Offered(kAffordable));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetCard(), nullptr);
    // Pointer identity is checked: the view must show the very card object the popup holds, not
    // just one with the same definition.
    EXPECT_EQ(popup->GetCardView()->GetCard(), popup->GetCard());
    EXPECT_EQ(popup->GetBeforePrice()->getString(), Utils::FormatNumber(40, true));
    // 15 % of 40 is 6, so the button reads 34 while the label beside it keeps the full 40.
    EXPECT_EQ(PriceShown(popup), "34");
    EXPECT_EQ(popup->GetDiscount()->getString(), m_localization.Localize("##IDS_PREMIUM_OFFER_002##", std::string("15")));
    EXPECT_EQ(popup->GetTitle()->getString(), Localized("##IDS_FICHAJE_OFERTA_HEADER##"));
    EXPECT_TRUE(popup->GetSubtitle()->isVisible());
    EXPECT_EQ(popup->GetCurrentAnimation(), "inicio");
}

TEST_F(CardOfferPopupTest, ABuyAtTheOfferPriceGivesTheCardAndClosesThePopup)
{
    // Read before the purchase, so the later check measures the cost alone: 50 before, 16 after.
    const int premium = m_player->GetPremium();
    CCardOfferPopup* popup = Open(Offered(kAffordable));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Press(BuyButton(popup)));
    // The purchase needs frames to be answered and the popup more to leave the stack, so nothing
    // is checked straight after the tap.
    Step(10);
    EXPECT_EQ(m_player->GetPremium(), premium - 34);
    EXPECT_NE(m_player->GetCard(kAffordable), nullptr);
    EXPECT_FALSE(OnStack(popup));
}

TEST_F(CardOfferPopupTest, AnOfferThePremiumDoesNotCoverStaysOpenAndBuysNothing)
{
    const int premium = m_player->GetPremium();
    CCardOfferPopup* popup = Open(Offered(kTooDear));
    ASSERT_NE(popup, nullptr);
    // The capture must exist before the tap, or the refusal's message would be logged before
    // anyone listens.
    testsupport::LogCapture log;
    ASSERT_TRUE(Press(BuyButton(popup)));
    Step(10);
    EXPECT_TRUE(log.Contains("not enough premium for the offer"));
    EXPECT_EQ(m_player->GetPremium(), premium);
    EXPECT_EQ(m_player->GetCard(kTooDear), nullptr);
    EXPECT_TRUE(OnStack(popup));
    // The premium shop opened over it; closed, the offer is there still.
    auto* shop = dynamic_cast<CPremiumShopPopUp*>(m_scene->GetCurrentLayer());
    // The shop is expected to be the current layer, above the offer; the cast gives null if any
    // other layer is on top.
    ASSERT_NE(shop, nullptr);
    // The shop goes first because it covers the offer. Only then is the offer's own close button
    // pressed, which shows that the refused purchase left the popup usable.
    shop->OnClose();
    Step(10);
    EXPECT_TRUE(OnStack(popup));
    ASSERT_TRUE(Press(popup->GetCloseButton()));
    Step(10);
    EXPECT_FALSE(OnStack(popup));
}

class CardsLevelUpPopupTest : public CardScreenTest
{
protected:
    // The map is keyed by data ID, so the cards go in by ascending ID whatever the order of
    // defIds, and a repeated ID counts once. An ID without a run-time card is skipped, which the
    // tests notice through GetCardCount.
    CCardsLevelUpPopup* Open(const std::vector<int>& defIds)
    {
        std::map<int, CCard*> cards;
        for (int defId : defIds)
            if (CCard* card = RunTime(defId))
                cards[card->GetCardData()->GetDataID()] = card;
        CCardsLevelUpPopup* popup = CCardsLevelUpPopup::Open(CCardsLevelUpPopup::TCLUInitInfo(cards));
        // The entry timeline (0.3 s) ends: the first card animates.
        StepSeconds(0.35f);
        return popup;
    }
    // The cast drops the fraction and one frame is added, so the steps reach past the asked time:
    // a quotient of 20.4 runs 21 frames, and one of exactly 20 also runs 21.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame) + 1); }
    bool OnStack(const CSceneLayer* layer) const
    {
        for (const CSceneLayer* entry : m_scene->GetLayerStack())
            if (entry == layer)
                return true;
        return false;
    }
    static bool AcceptEnabled(CCardsLevelUpPopup* popup)
    {
        return popup->GetAcceptButton()->GetButton()->isEnabled();
    }
};

TEST_F(CardsLevelUpPopupTest, OneCardAnimatesAndTheFirstTickEnablesAccept)
{
    CCardsLevelUpPopup* popup = Open({3002});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetCardCount(), 1);
    EXPECT_EQ(popup->GetShownCount(), 1);
    EXPECT_FALSE(AcceptEnabled(popup));
    // The only card is already counted as shown when the popup opens, so this tick has no further
    // card to bring and enables the button instead.
    StepSeconds(CCardsLevelUpPopup::kCardInterval);
    EXPECT_TRUE(AcceptEnabled(popup));
}

TEST_F(CardsLevelUpPopupTest, ThreeCardsAreShownOneATickAndAcceptComesAfterTheLast)
{
    CCardsLevelUpPopup* popup = Open({3002, 3003, 3004});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetCardCount(), 3);
    EXPECT_EQ(popup->GetShownCount(), 1);
    // Three cards take three ticks: one is shown on opening, the first tick makes it two, the
    // second three, and the third enables accept with the count still at 3.
    StepSeconds(CCardsLevelUpPopup::kCardInterval);
    EXPECT_EQ(popup->GetShownCount(), 2);
    // The index counts from zero, so the second card is index 1.
    EXPECT_EQ(popup->GetCardFlow()->GetList()->GetSelectedIndex(), 1);
    EXPECT_FALSE(AcceptEnabled(popup));
    StepSeconds(CCardsLevelUpPopup::kCardInterval);
    EXPECT_EQ(popup->GetShownCount(), 3);
    EXPECT_FALSE(AcceptEnabled(popup)) << "the last card is still animating";
    StepSeconds(CCardsLevelUpPopup::kCardInterval);
    EXPECT_TRUE(AcceptEnabled(popup));
    EXPECT_EQ(popup->GetShownCount(), 3);
}

TEST_F(CardsLevelUpPopupTest, AcceptHidesTheCardsAndThePopupLeavesAfterItsTimeline)
{
    CCardsLevelUpPopup* popup = Open({3002});
    ASSERT_NE(popup, nullptr);
    // Accept is disabled until the first tick, so a tap before this step would not close the
    // popup.
    StepSeconds(CCardsLevelUpPopup::kCardInterval);
    ASSERT_TRUE(Press(popup->GetAcceptButton()->GetButton()));
    // No frame runs between the tap and these two checks: the press itself must hide the cards and
    // start the closing timeline.
    EXPECT_FALSE(popup->GetCardFlow()->isVisible());
    EXPECT_EQ(popup->GetCurrentAnimation(), "ocultarse");
    // Half a second has to cover the closing timeline; the popup leaves the stack when that ends,
    // not on the tap.
    StepSeconds(0.5f);
    EXPECT_FALSE(OnStack(popup));
}

TEST_F(CardsLevelUpPopupTest, AReusedPopupStartsWithAcceptDisabledAgain)
{
    CCardsLevelUpPopup* first = Open({3002});
    ASSERT_NE(first, nullptr);
    StepSeconds(CCardsLevelUpPopup::kCardInterval);
    ASSERT_TRUE(Press(first->GetAcceptButton()->GetButton()));
    StepSeconds(0.5f);
    // The first run left its accept button enabled. The new opening must clear that state, or the
    // cards could be dismissed before they were shown.
    CCardsLevelUpPopup* second = Open({3002, 3003});
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(AcceptEnabled(second));
}
} // namespace
