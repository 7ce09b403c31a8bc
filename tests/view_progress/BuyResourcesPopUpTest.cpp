// The buy-resources popup: the total of the missing items in whole hundredths, what it sells
// and what not, the purchase taking the premium currency and adding the items, a refused or
// failed purchase leaving it open, a close answering false and one popup at a time.
#include "ScreenDataTest.h"

#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Labels.h"
#include "view/screens/shop/BuyResourcesPopUp.h"

#include "kengine/ControlButton.h"
#include "support/TablesContent.h"

#include <map>
#include <string>

namespace
{
// Item ids of the rows added to ItemDefs below. The fractions are chosen so that totals need
// rounding or land exactly on a whole number.
constexpr int kBolt = 7001;  // 0.5
constexpr int kNail = 7002;  // 1.2
constexpr int kRope = 7003;  // 0.6
constexpr int kChalk = 7004; // no price

// Cuts the table at its last bracket and closes it again after the new rows, so [{a}] with {b}
// becomes [{a},{b}]. The table must already hold a row, as a comma is put before the new ones.
std::string AppendRows(std::string table, const std::string& rows)
{
    const std::size_t end = table.rfind(']');
    return table.substr(0, end) + "," + rows + "]";
}

// Opens the popup over a new city with four extra items and gives the tests null-tolerant ways to
// reach its buttons and price.
class BuyResourcesPopUpTest : public datatest::ScreenDataTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables;
        // Starts from the city fixture's own item table, so the items the city needs stay defined
        // next to the four new ones.
        tables["ItemDefs.json"] = AppendRows(testsupport::ReadFixtureTables("data/city", {"ItemDefs.json"}).at("ItemDefs.json"), R"(
  {"ID": 7001, "label": "bolt", "name": "Bolt", "category": 2, "pPrice": 0.5},
  {"ID": 7002, "label": "nail", "name": "Nail", "category": 2, "pPrice": 1.2},
  {"ID": 7003, "label": "rope", "name": "Rope", "category": 2, "pPrice": 0.6},
  {"ID": 7004, "label": "chalk", "name": "Chalk", "category": 2})");
        return tables;
    }
    void SetUp() override
    {
        ScreenDataTest::SetUp();
        NewCity();
    }
    void TearDown() override
    {
        // A popup a test left open goes with the scene.
        ScreenDataTest::TearDown();
    }
    // Returns what ShowPopup hands back: the shared static result when the popup opens, or
    // another, already finished one when a popup is open. The steps let the opening play out
    // before a test touches anything.
    TVexaLatentResult<bool>* Open(const std::map<int, int>& missing)
    {
        CBuyResourcesPopUp::TSlotInitInfo info;
        info.missing = missing;
        TVexaLatentResult<bool>* result = CBuyResourcesPopUp::ShowPopup(info);
        Step(30);
        return result;
    }
    CBuyResourcesPopUp* Popup() const { return Top<CBuyResourcesPopUp>(); }
    // Passes null through, so a missing button is reported by the assertion in Press instead of
    // crashing here.
    static kengine::Node* Inner(CCustomButton* button) { return button != nullptr ? button->GetInnerButton() : nullptr; }
    // The buy button is a nested layout, and the part that can be pressed is its member named
    // button. Null at any level gives null.
    static CCustomButton* BuyButton(CBuyResourcesPopUp* popup)
    {
        return popup != nullptr && popup->GetBuyButton() != nullptr
                   ? dynamic_cast<CCustomButton*>(popup->GetBuyButton()->GetMember("button"))
                   : nullptr;
    }
    // A missing label gives a text no price can equal, so the comparison fails with a readable
    // message.
    static std::string PriceText(CBuyResourcesPopUp* popup)
    {
        auto* label = popup != nullptr && popup->GetBuyButton() != nullptr
                          ? dynamic_cast<CShadowLabel*>(popup->GetBuyButton()->GetMember("price"))
                          : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }
    // A failed assertion leaves this helper but not the calling test, so callers check the outcome
    // themselves. The steps after the tap leave time for the purchase and the closing of the
    // popup.
    void Press(kengine::Node* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(kengine::TestDriver::tap(button));
        Step(40);
    }
};

// A list of missing items, by id and amount, with what the popup must make of it. Price -1 means
// the list cannot be sold as a whole, and rows counts the lines shown, priced or not.
struct TotalCase
{
    const char* name;
    std::map<int, int> missing;
    int price;
    int rows;
    bool buyable;
};

// The last two cases differ in why nothing can be bought: ids 103, 106 and 135 are dropped from
// the list, giving no rows and price 0, while chalk keeps its row and turns the whole price into
// -1, even with bolts worth 1 beside it.
const TotalCase kTotals[] = {
    // 1.5 + 1.2 = 2.7, rounded up.
    {"TwoItemsRoundUp", {{kBolt, 3}, {kNail, 1}}, 3, 2, true},
    // 25 x 0.6 is 15 exactly; in floats it is a hair above.
    {"WholeHundredthsNeverRoundAnExactSumUp", {{kRope, 25}}, 15, 1, true},
    {"FansPrestigeAndLevelAreNotSold", {{103, 50}, {106, 4}, {135, 1}}, 0, 0, false},
    {"AnItemWithoutAPriceIsNotForSale", {{kBolt, 2}, {kChalk, 1}}, -1, 2, false},
};

// Runs each list through a popup of its own.
class BuyResourcesTotals : public BuyResourcesPopUpTest, public ::testing::WithParamInterface<TotalCase>
{
};

TEST_P(BuyResourcesTotals, ListsTheMissingItemsAndPricesThemInWholeHundredths)
{
    const TotalCase& c = GetParam();
    TVexaLatentResult<bool>* result = Open(c.missing);
    // ShowPopup hands out the class's static result, which the popup that opened will answer
    // through.
    ASSERT_EQ(result, &CBuyResourcesPopUp::ms_lResult);
    CBuyResourcesPopUp* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPrice(), c.price);
    // The static calculation, fed with the items the popup kept, must agree with the price the
    // popup stored.
    EXPECT_EQ(CBuyResourcesPopUp::PremiumCost(popup->GetPayload().items), c.price);
    ASSERT_NE(popup->GetList(), nullptr);
    ASSERT_NE(popup->GetList()->GetScrollList(), nullptr);
    EXPECT_EQ(popup->GetList()->GetScrollList()->GetNumElements(), c.rows);
    // The button never shows the -1 of an unsellable list; it prints 0 instead.
    EXPECT_EQ(PriceText(popup), std::to_string(c.price > 0 ? c.price : 0));
    ASSERT_NE(BuyButton(popup), nullptr);
    EXPECT_EQ(BuyButton(popup)->GetInnerButton()->isEnabled(), c.buyable);
    EXPECT_EQ(popup->GetPayload().metricItemType, 0);
    EXPECT_EQ(popup->GetPayload().label, "BUY");
    // Closing answers the shared result, so it is not left pending when the next case opens a
    // popup.
    Press(Inner(popup->GetCloseButton()));
}

INSTANTIATE_TEST_SUITE_P(Totals, BuyResourcesTotals, ::testing::ValuesIn(kTotals),
                         [](const ::testing::TestParamInfo<TotalCase>& info) { return info.param.name; });

// The whole path of a purchase: price taken, both items added, popup gone and the caller's result
// answered with true.
TEST_F(BuyResourcesPopUpTest, BuyingTakesThePremiumAddsEveryItemAndAnswersTrueOnceGone)
{
    // Enough for the price of 3, whatever the new city already holds.
    Player().AddPremiumCoins(10, -1, "");
    const int premium = Player().GetItemAmount(101);
    TVexaLatentResult<bool>* result = Open({{kBolt, 3}, {kNail, 1}});
    CBuyResourcesPopUp* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Kept just to compare addresses after the purchase, when the popup itself may no longer be
    // used.
    const CSceneLayer* popupLayer = popup;
    Press(Inner(BuyButton(popup)));
    // 3 x 0.5 + 1.2 is 2.7, and the player pays the rounded 3.
    EXPECT_EQ(Player().GetItemAmount(101), premium - 3);
    EXPECT_EQ(Player().GetItemAmount(kBolt), 3);
    EXPECT_EQ(Player().GetItemAmount(kNail), 1);
    EXPECT_NE(m_scene->GetCurrentLayer(), popupLayer);
    ASSERT_FALSE(result->IsPending());
    EXPECT_TRUE(result->IsSucceeded());
    EXPECT_TRUE(result->GetResult());
}

TEST_F(BuyResourcesPopUpTest, WithoutEnoughPremiumTheBuyButtonDoesNothing)
{
    const int premium = Player().GetItemAmount(101);
    // Scales with what the player owns so that it is too dear in any city: at 0.6 each the ropes
    // cost 1.2 x (premium + 10). With no premium that is 20 ropes for 12.
    TVexaLatentResult<bool>* result = Open({{kRope, (premium + 10) * 2}});
    CBuyResourcesPopUp* popup = Popup();
    ASSERT_NE(popup, nullptr);
    Press(Inner(BuyButton(popup)));
    EXPECT_EQ(Top<CBuyResourcesPopUp>(), popup) << "the popup stays";
    EXPECT_EQ(Player().GetItemAmount(101), premium);
    EXPECT_EQ(Player().GetItemAmount(kRope), 0);
    // A refused press is no answer: the caller keeps waiting until the popup is closed.
    EXPECT_TRUE(result->IsPending());
    Press(Inner(popup->GetCloseButton()));
}

TEST_F(BuyResourcesPopUpTest, AFailedPurchaseLeavesThePopupOpenAndTheCallerWaiting)
{
    // Covers the price of 2, so the purchase fails because of the save and not for want of
    // premium.
    Player().AddPremiumCoins(10, -1, "");
    TVexaLatentResult<bool>* result = Open({{kBolt, 3}});
    CBuyResourcesPopUp* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Switched off after the popup is open, so the purchase is the step that fails.
    m_saves.succeed = false;
    Press(Inner(BuyButton(popup)));
    EXPECT_EQ(Top<CBuyResourcesPopUp>(), popup) << "a failed command is no purchase";
    EXPECT_FALSE(popup->IsBought());
    EXPECT_FALSE(popup->IsBuying()) << "a second try can be made";
    EXPECT_TRUE(result->IsPending());
    // Restored before closing, so that the close is checked under normal conditions.
    m_saves.succeed = true;
    Press(Inner(popup->GetCloseButton()));
    ASSERT_FALSE(result->IsPending());
    EXPECT_FALSE(result->IsSucceeded());
}

// A second request while a popup is open is turned down at once with a result of its own, leaving
// the first caller's result alone.
TEST_F(BuyResourcesPopUpTest, ClosingAnswersFalseAndOnlyOnePopupOpensAtATime)
{
    TVexaLatentResult<bool>* first = Open({{kBolt, 1}});
    CBuyResourcesPopUp* popup = Popup();
    ASSERT_NE(popup, nullptr);
    TVexaLatentResult<bool>* second = Open({{kNail, 1}});
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->IsPending());
    EXPECT_FALSE(second->IsSucceeded());
    // The refusal carries an error code, so its caller is answered immediately and does not wait
    // for a popup that never opened.
    EXPECT_EQ(second->GetErrorCode(), -1);
    EXPECT_EQ(Top<CBuyResourcesPopUp>(), popup);
    EXPECT_EQ(popup->GetPayload().items.count(kNail), 0u) << "the open popup keeps its own list";

    Press(Inner(popup->GetCloseButton()));
    EXPECT_NE(m_scene->GetCurrentLayer(), popup);
    // Checked before the next popup opens: the same static result is handed out again then, and
    // first would no longer tell how this close ended.
    ASSERT_FALSE(first->IsPending());
    EXPECT_FALSE(first->IsSucceeded());
    EXPECT_FALSE(first->GetResult());
    EXPECT_EQ(Open({{kNail, 1}}), &CBuyResourcesPopUp::ms_lResult) << "the next one opens";
    Press(Inner(Popup()->GetCloseButton()));
}
} // namespace
