// The starter-pack offer (first showing and reminder, the properties each notes, the prices it
// shows, where accepting leads) and the non-buyers' offer (when it shows, what it notes).
#include "ScreenDataTest.h"

#include "data/DataServices.h"
#include "data/MainData.h"
#include "system/GlobalConfig.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/screens/progress/OfferPopups.h"
#include "view/screens/shop/PremiumShopPopUp.h"
#include "view/screens/shop/ShopLockerLayer.h"

#include "kengine/ControlButton.h"
#include "support/TablesContent.h"

#include <string>

namespace
{

// Shared base of both offers' tests. Subclasses change its setup through m_withStarterBox or by
// overriding TearDown.
class OfferPopupsTest : public datatest::ScreenDataTest
{
protected:
    // The starter box: a safety box whose "objectId" is the "starterPackId" (5450), price 300.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables;
        if (m_withStarterBox)
            tables["SafetyBoxes.json"] = SafetyBoxesWithStarterBox();
        return tables;
    }
    static std::string Text(kengine::Node* root, const char* name)
    {
        auto* label = dynamic_cast<CShadowLabel*>(kengine::TestDriver::findByName(root, name));
        return label != nullptr ? label->getString() : "<none>";
    }
    CMainData& Main() { return *m_mgr->GetMainData(); }
    // Presses the button and lets the pops and pushes run.
    void Press(CCustomButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(kengine::TestDriver::tap(button->GetInnerButton()));
        Step(40);
    }

    // Read by ExtraTables, so a fixture that wants no box has to clear it in its constructor; in
    // the test body the tables may already be loaded.
    bool m_withStarterBox = true;
};

// first is the argument given to Open; the remaining fields are what that showing must display and
// store.
struct StarterCase
{
    const char* name;
    bool first;
    const char* text;
    bool shownTwice;
    bool expires;
};

const StarterCase kStarters[] = {
    {"FirstShowing", true, "##IDS_POPUP_STARTER_BODY##", false, false},
    {"Reminder", false, "##IDS_POPUP_STARTER_BODY_REMINDER##", true, true},
};

class StarterOffer : public OfferPopupsTest, public ::testing::WithParamInterface<StarterCase>
{
};

TEST_P(StarterOffer, NotesItsShowingAndShowsBothPrices)
{
    const StarterCase& c = GetParam();
    NewCity();
    CStarterPackOfferPopup* popup = CStarterPackOfferPopup::Open(c.first);
    ASSERT_NE(popup, nullptr);
    Step(30);
    ASSERT_EQ(Top<CStarterPackOfferPopup>(), popup);
    std::string text = Localized(c.text);
    const std::size_t arg = text.find("%s1");
    // The placeholder is optional, so one body serves both texts. Where it is present it takes the
    // hours left: 129600 / 3600 = 36.
    if (arg != std::string::npos)
        text.replace(arg, 3, "36"); // 129600 s in whole hours
    EXPECT_EQ(Text(popup, "textLbl"), text);
    EXPECT_EQ(Text(popup, "antesnumero"), "300");
    EXPECT_EQ(Text(popup, "ahoraNumLbl"), "90");
    // Open is called directly on a fresh city, so in the reminder case the first flag was never
    // set. Finding it still false shows that the reminder does not write it.
    EXPECT_EQ(Main().GetPropBool("starterPackPopupShown"), c.first) << "the reminder leaves the first flag alone";
    EXPECT_EQ(Main().GetPropBool("starterPackPopupShownTwice"), c.shownTwice);
    // The first showing must leave the expiration at 0. For the reminder the comparison is exact,
    // so it relies on Now() giving the same second here as when the popup stored the value.
    EXPECT_EQ(Main().GetPropInt("starterPackExpiration"), c.expires ? CDataServices::Now() + 129600 : 0);
}

INSTANTIATE_TEST_SUITE_P(Showings, StarterOffer, ::testing::ValuesIn(kStarters),
                         [](const ::testing::TestParamInfo<StarterCase>& info) { return info.param.name; });

TEST_F(OfferPopupsTest, AcceptingTheStarterOfferOpensTheShopOnTheSafetyBoxes)
{
    NewCity();
    CStarterPackOfferPopup* popup = CStarterPackOfferPopup::Open(true);
    ASSERT_NE(popup, nullptr);
    Step(30);
    // A missing accept button is passed on as null, so that Press fails with its own assertion
    // instead of the test dereferencing it.
    Press(popup->GetAcceptButton() != nullptr ? popup->GetAcceptButton()->GetButton() : nullptr);
    CShopLockerLayer* shop = Top<CShopLockerLayer>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->GetShopTab(), nullptr);
    EXPECT_EQ(shop->GetShopTab()->GetSelectedSubTab(), CStarterPackOfferPopup::kShopSubTab);
}

TEST_F(OfferPopupsTest, ClosingTheStarterOfferLeavesTheCity)
{
    NewCity();
    // The layer is remembered before the popup opens, so the last check proves that closing
    // returns to the very same layer and opens nothing over it.
    const CSceneLayer* below = m_scene->GetCurrentLayer();
    CStarterPackOfferPopup* popup = CStarterPackOfferPopup::Open(true);
    ASSERT_NE(popup, nullptr);
    Step(30);
    Press(popup->GetCloseButton());
    EXPECT_EQ(m_scene->GetCurrentLayer(), below);
}

class NoStarterBox : public OfferPopupsTest
{
protected:
    // The constructor runs before SetUp and the test body, so the flag is already false when the
    // tables are asked for.
    NoStarterBox() { m_withStarterBox = false; }
};

TEST_F(NoStarterBox, TheOfferDoesNotOpenWithoutAPriceToShow)
{
    NewCity();
    // With no box there is no price, so Open returns null. It must also leave the flag unset, or
    // the failed attempt would count as the first showing.
    EXPECT_EQ(CStarterPackOfferPopup::Open(true), nullptr);
    EXPECT_FALSE(Main().GetPropBool("starterPackPopupShown")) << "offered again once the box exists";
}

// sessions, purchase and shown are the player's state; expected is the gate's answer. setting
// comes last with a default so that most rows can leave it out.
struct NonBuyerCase
{
    const char* name;
    int sessions;
    bool purchase;
    bool shown;
    bool expected;
    // The server's "numSessionsForNonBuyerOfferPopup"; 0 keeps the default (4).
    int setting = 0;
};

// The limit is inclusive: 4 sessions pass the default of 4 and 3 do not, and with a setting of 6
// the change falls between 5 and 6. A purchase or an earlier showing refuses even at 9 sessions.
const NonBuyerCase kNonBuyers[] = {
    {"FourGames", 4, false, false, true},
    {"ThreeGames", 3, false, false, false},
    {"ABuyer", 9, true, false, false},
    {"AlreadyShown", 9, false, true, false},
    {"FiveGamesWhenTheServerSaysSix", 5, false, false, false, 6},
    {"SixGamesWhenTheServerSaysSix", 6, false, false, true, 6},
    {"TwoGamesWhenTheServerSaysTwo", 2, false, false, true, 2},
};

// Runs the gate against different session limits. The limit lives in the global configuration, so
// this fixture also has to undo its change.
class NonBuyersGate : public OfferPopupsTest, public ::testing::WithParamInterface<NonBuyerCase>
{
protected:
    void TearDown() override
    {
        // The configuration singleton outlives the test. Copying the value from a freshly built
        // SGameSettings restores the default, so that a limit of 2 or 6 does not leak into later
        // tests.
        Sessions() = CGlobalConfig::SGameSettings().m_numSessionsForNonBuyerOfferPopup;
        OfferPopupsTest::TearDown();
    }
    // Returns a reference, so the test and TearDown write the same field of the live
    // configuration.
    static int& Sessions()
    {
        return CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_numSessionsForNonBuyerOfferPopup;
    }
};

TEST_P(NonBuyersGate, ShowsOnceToPlayersWhoNeverBought)
{
    const NonBuyerCase& c = GetParam();
    if (c.setting > 0)
        Sessions() = c.setting;
    NewCity();
    // Sessions are added one by one through the normal call instead of setting a counter. The
    // three-session case would fail if creating the city had already counted one.
    for (int i = 0; i < c.sessions; ++i)
        Main().OnSessionStarted(CDataServices::Now());
    Main().SetPropBool("somePurchaseDone", c.purchase);
    Main().SetPropBool("nonBuyersPopupShown", c.shown);
    EXPECT_EQ(CNonBuyersOfferPopup::PopupShouldBeShown(&Main()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Players, NonBuyersGate, ::testing::ValuesIn(kNonBuyers),
                         [](const ::testing::TestParamInfo<NonBuyerCase>& info) { return info.param.name; });

TEST_F(OfferPopupsTest, TheNonBuyersOfferNotesItselfAndLeadsToThePremiumShop)
{
    NewCity();
    CNonBuyersOfferPopup* popup = CNonBuyersOfferPopup::Open();
    ASSERT_NE(popup, nullptr);
    Step(30);
    EXPECT_TRUE(Main().GetPropBool("nonBuyersPopupShown"));
    // Opening alone sets the flag and closes the gate. Both are checked before accept is pressed,
    // so neither depends on the player's answer.
    EXPECT_FALSE(CNonBuyersOfferPopup::PopupShouldBeShown(&Main()));
    Press(popup->GetAcceptButton() != nullptr ? popup->GetAcceptButton()->GetButton() : nullptr);
    EXPECT_TRUE(CPremiumShopPopUp::IsOpen());
}
} // namespace
