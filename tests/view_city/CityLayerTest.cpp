// The city layer's popup chains: buildings of a definition that was switched off (fixture
// definition 1007, "old_kiosk") are put aside at load and announced one per chain; the offers and
// the favourite-team reminder wait for their session counts and flags.
#include "ScreenDataTest.h"

#include "view/gui/CommonPopups.h"
#include "view/gui/Labels.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/progress/LevelUpPopups.h"
#include "view/screens/progress/OfferPopups.h"

#include "content/CityDefs.h"
#include "content/GuideDefs.h"
#include "content/LevelDefs.h"
#include "data/AssociationMgrData.h"
#include "data/DataServices.h"
#include "data/MainData.h"
#include "logic/OffersMgr.h"
#include "logic/AssociationMgr.h"
#include "logic/GameWorld.h"
#include "logic/HintsMgr.h"
#include "view/gui/HintPopup.h"
#include "support/LogCapture.h"
#include "support/TablesContent.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace
{
class CityLayerTest : public datatest::ScreenDataTest
{
protected:
    // The city layer pushed over the main scene; its entering chain runs as it enters.
    CCityLayer* EnterCity()
    {
        CCityLayer::TCLInitInfo info;
        CCityLayer* city = CSceneLayer::CreateAndInit<CCityLayer>(info);
        if (city != nullptr)
            m_scene->PushLayer(city, false);
        Step(3);
        return city;
    }
    // A saved game whose city has `count` kiosks, loaded back.
    void LoadCityWithKiosks(int count)
    {
        NewCity();
        for (int i = 0; i < count; ++i)
            ASSERT_NE(City().AddNewBuilding(9001 + i, kKiosk, false), nullptr);
        ReloadCity();
        ASSERT_EQ(City().GetDisabledBuildings().size(), static_cast<size_t>(count));
    }
    std::string KioskNotice() const
    {
        return m_localization.Localize("##IDS_POPUP_BUILDINGERROR##",
                                       m_localization.Localize(m_content->Get().FindDefinition<CBuildingDef>(kKiosk)->GetUpgradeName(0)));
    }
    // Accepts the notice on top, when there is one.
    void AcceptNotice()
    {
        if (auto* notice = Top<CAttentionPopup>())
            notice->OnAccept(nullptr, 0);
        Step(30);
    }

    static const int kKiosk = 1007;
};

TEST_F(CityLayerTest, DisabledBuildingsAreAnnouncedOnePerChainAndTheCityKeepsItsSet)
{
    LoadCityWithKiosks(2);
    CCityLayer* city = EnterCity();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->GetLastShown(), "ShowDeprecatedBuilding");
    ASSERT_NE(Top<CAttentionPopup>(), nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(Top<CAttentionPopup>(), KioskNotice()), nullptr) << KioskNotice();
    auto* title = dynamic_cast<CCustomBMFontLabel*>(kengine::TestDriver::findByName(Top<CAttentionPopup>(), "tituloLbl"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), Localized("##IDS_WTT_INFO##"));
    EXPECT_EQ(city->GetDisabledBuildings().size(), 1u);

    AcceptNotice();
    city->OnComeBackToCity();
    Step(5);
    EXPECT_EQ(city->GetLastShown(), "ShowDeprecatedBuilding") << "the come-back chain announces the other";
    EXPECT_NE(Top<CAttentionPopup>(), nullptr);

    AcceptNotice();
    city->OnComeBackToCity();
    Step(5);
    EXPECT_EQ(city->GetLastShown(), "");
    EXPECT_EQ(Top<CCityLayer>(), city) << "nothing is left to announce";
    EXPECT_EQ(City().GetDisabledBuildings().size(), 2u) << "the city data's own set is not changed";
}

TEST_F(CityLayerTest, ACityWithoutDisabledBuildingsShowsNoNotice)
{
    LoadCityWithKiosks(0);
    CCityLayer* city = EnterCity();
    ASSERT_NE(city, nullptr);
    EXPECT_NE(city->GetLastShown(), "ShowDeprecatedBuilding");
    EXPECT_EQ(Top<CAttentionPopup>(), nullptr);
}

// A level gained opens the level-up popup on the next return to the city, for the levels since
// the last notice; a return without a new level opens none.
TEST_F(CityLayerTest, ALevelGainedOpensTheLevelUpPopupOnceOnTheNextReturn)
{
    NewCity();
    CCityLayer* city = EnterCity();
    ASSERT_NE(city, nullptr);
    CGamePlayerData& player = *m_mgr->GetGameWorldData()->GetPlayerData();
    const int start = player.GetLevel();
    const CLevelDef* next = m_content->Get().GetLevelDefByLvl(start + 2);
    ASSERT_NE(next, nullptr);
    player.AddXp(next->GetExp() - player.GetXP());
    ASSERT_EQ(player.GetLevel(), start + 2);
    city->OnComeBackToCity();
    Step(30);
    EXPECT_EQ(city->GetLastShown(), "ShowLvlUp");
    CLevelUpPopup* popup = Top<CLevelUpPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetLevelLabel(), nullptr);
    EXPECT_EQ(popup->GetLevelLabel()->getString(), CSceneLayer::Localized("##IDS_LEVELUP_LVL##", std::to_string(start + 2)));
    m_scene->PopLayer(popup);
    Step(30);
    city->OnComeBackToCity();
    Step(30);
    EXPECT_NE(city->GetLastShown(), "ShowLvlUp");
    EXPECT_EQ(Top<CLevelUpPopup>(), nullptr);
}

// The offers and the reminder wait for their session counts and flags; the chain stops at the
// first entry that shows its popup.
struct OfferCase
{
    const char* name;
    int sessions;
    std::vector<const char*> flags;
    const char* shown;
};

const OfferCase kOffers[] = {
    {"FirstSession", 1, {}, ""},
    {"SecondSessionOffersTheStarterPack", 2, {}, "ShowStarterPackOffer"},
    {"ThirdSessionOffersTheStarterPackBeforeTheFavouriteTeam", 3, {}, "ShowStarterPackOffer"},
    {"ThirdSessionAfterTheOfferRemindsOfIt", 3, {"starterPackPopupShown"}, "ShowStarterPackOfferReminder"},
    {"ReminderShownTwice", 3, {"starterPackPopupShown", "starterPackPopupShownTwice"}, "ShowFavTeamReminder"},
    {"FourthSessionOffersNonBuyers", 4, {"starterPackPopupShown"}, "ShowNonBuyersOffer"},
    {"NoNonBuyersOfferAfterAPurchase", 4, {"starterPackPopupShown", "somePurchaseDone"}, "ShowStarterPackOfferReminder"},
    {"NonBuyersOfferShownOnce", 5, {"starterPackPopupShown", "starterPackPopupShownTwice", "nonBuyersPopupShown"}, ""},
    {"SixthSessionRemindsOfTheFavouriteTeam", 6, {"starterPackPopupShown", "starterPackPopupShownTwice", "nonBuyersPopupShown"},
     "ShowFavTeamReminder"},
    {"FourthSessionHasNoFavouriteTeamReminder", 4, {"starterPackPopupShown", "starterPackPopupShownTwice", "nonBuyersPopupShown"},
     ""},
};

class CityOffers : public CityLayerTest, public ::testing::WithParamInterface<OfferCase>
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        return {{"SafetyBoxes.json", SafetyBoxesWithStarterBox()}};
    }
};

TEST_P(CityOffers, WaitForTheirSessionCountsAndFlags)
{
    const OfferCase& c = GetParam();
    LoadCityWithKiosks(0);
    CMainData* main = m_mgr->GetMainData();
    for (int i = 0; i < c.sessions; ++i)
        main->OnSessionStarted(kStart + i);
    for (const char* flag : c.flags)
        main->SetPropBool(flag, true);
    CCityLayer* city = EnterCity();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->GetLastShown(), c.shown);
    const std::string shown = c.shown;
    if (shown == "ShowStarterPackOffer" || shown == "ShowStarterPackOfferReminder")
    {
        EXPECT_NE(Top<CStarterPackOfferPopup>(), nullptr);
    }
    else if (shown == "ShowNonBuyersOffer")
    {
        EXPECT_NE(Top<CNonBuyersOfferPopup>(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, CityOffers, ::testing::ValuesIn(kOffers),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

// The reminder starts the starter pack's countdown: the game's own offer, without an end until
// then, ends when the reminder tells the player (its "starterPackExpiration").
class CityStarterReminder : public CityOffers
{
protected:
    // A third session after the first showing.
    void ThirdSession()
    {
        LoadCityWithKiosks(0);
        CMainData* main = m_mgr->GetMainData();
        for (int i = 0; i < 3; ++i)
            main->OnSessionStarted(kStart + i);
        main->SetPropBool("starterPackPopupShown", true);
    }
    // The city entered on the third session with the offer; the offer afterwards.
    const COffersMgr::SOffer* OfferAfterEntering(std::string& shown)
    {
        ThirdSession();
        if (AddStarterOffer() == nullptr)
            return nullptr;
        CCityLayer* city = EnterCity();
        shown = city != nullptr ? city->GetLastShown() : "<no city>";
        Step(5);
        return m_mgr->GetOffersMgr()->GetOfferForItem(kStarterPack);
    }
};

TEST_F(CityStarterReminder, StartsTheOffersCountdown)
{
    std::string shown;
    const COffersMgr::SOffer* offer = OfferAfterEntering(shown);
    ASSERT_EQ(shown, "ShowStarterPackOfferReminder");
    ASSERT_NE(offer, nullptr);
    const int expiration = m_mgr->GetMainData()->GetPropInt("starterPackExpiration");
    EXPECT_NE(expiration, 0);
    EXPECT_EQ(offer->endTime, expiration);
    EXPECT_EQ(offer->endTime - CDataServices::Now(), 129600) << "starterPackOfferExpireSeconds";
}

TEST_F(CityStarterReminder, WithoutAnOfferTheReminderStillShows)
{
    ThirdSession();
    testsupport::LogCapture log;
    CCityLayer* city = EnterCity();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->GetLastShown(), "ShowStarterPackOfferReminder");
    EXPECT_NE(Top<CStarterPackOfferPopup>(), nullptr);
    EXPECT_TRUE(log.Contains("no starter-pack offer (item 5450) to start"));
}

// Without a starter box the reminder neither opens nor starts the countdown.
class CityStarterReminderWithoutBox : public CityStarterReminder
{
protected:
    std::map<std::string, std::string> ExtraTables() const override { return {}; }
};

TEST_F(CityStarterReminderWithoutBox, LeavesTheOfferWithoutAnEnd)
{
    std::string shown;
    const COffersMgr::SOffer* offer = OfferAfterEntering(shown);
    EXPECT_NE(shown, "ShowStarterPackOfferReminder");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->endTime, INT32_MAX);
}

} // namespace


namespace
{
// The association notifications reach the city as hints: the association is loaded again and
// only what it says for the player counts.
class CityAssocHintsTest : public CityLayerTest
{
protected:
    void SetUp() override
    {
        CityLayerTest::SetUp();
        NewCity();
        m_server->RegisterEntityType("association", true, false);
        ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
    }
    void TearDown() override
    {
        m_world.End();
        CityLayerTest::TearDown();
    }
    void StoreAssoc(bool listsThePlayer, int version)
    {
        const std::string members = listsThePlayer ? R"([["ben","md-ben"],[")" + m_user + R"(","md-me"]])"
                                                   : R"([["ben","md-ben"]])";
        m_server->Put("association", "a1",
                      R"({"id":"a1","name":"club farola","originalName":"Club Farola","president":"ben","members":)" +
                          members + R"(,"admins":[["ben","md-ben"]]})",
                      version);
    }
    CAssociationMgrData& Assoc() { return *m_world.GetAssociationMgr()->GetAssociationMgrData(); }

    CGameWorld m_world;
};

TEST_F(CityAssocHintsTest, AnAcceptanceCountsOnlyWhenTheAssociationListsThePlayer)
{
    CCityLayer* city = EnterCity();
    ASSERT_NE(city, nullptr);
    StoreAssoc(false, 1);
    std::string id = "a1";
    city->OnSNAssocAccepted(&id);
    Step(20);
    EXPECT_EQ(Assoc().GetAssociationID(), "");
    EXPECT_FALSE(Assoc().HasJoinedAssociation());

    StoreAssoc(true, 2);
    city->OnSNAssocAccepted(&id);
    Step(20);
    EXPECT_EQ(Assoc().GetAssociationID(), "a1");
}

TEST_F(CityAssocHintsTest, TheExpelledNoticeComesOnlyOnceTheAssociationNoLongerListsThePlayer)
{
    CCityLayer* city = EnterCity();
    ASSERT_NE(city, nullptr);
    StoreAssoc(true, 1);
    Assoc().SetPlayerAssocID("a1");
    // A forged expulsion: the reload still lists the player.
    city->OnSNAssocExpelled(nullptr);
    m_world.GetAssociationMgr()->OnSNAssocExpelled(nullptr);
    Step(30);
    EXPECT_EQ(Assoc().GetAssociationID(), "a1");
    EXPECT_FALSE(city->IsAssocExpelledPending());
    EXPECT_EQ(Top<CAttentionPopup>(), nullptr);

    StoreAssoc(false, 2);
    city->OnSNAssocExpelled(nullptr);
    m_world.GetAssociationMgr()->OnSNAssocExpelled(nullptr);
    Step(60);
    EXPECT_EQ(Assoc().GetAssociationID(), "");
    // Shown when the city is in view, kept for it otherwise.
    EXPECT_TRUE(city->IsAssocExpelledPending() || Top<CAttentionPopup>() != nullptr);
}
// The city's own hints manager (reached through the game world's city) shows its first queued
// hint once the player has come back to the city more than three times, through its ShowHint;
// the city layer opens the popup on the manager's event.
class CityHintsTest : public CityLayerTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        return testsupport::ReadFixtureTables("tutorial", {"Hints.json"});
    }
    void SetUp() override
    {
        CityLayerTest::SetUp();
        NewCity();
        ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
    }
    void TearDown() override
    {
        m_world.End();
        CityLayerTest::TearDown();
    }
    // Game seconds of the city's hints manager, its commands answered.
    void Seconds(CHintsMgr* hints, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            Advance(1);
            hints->Tick();
            hints->Update(1.0f);
            m_commands.Update();
        }
    }

    CGameWorld m_world;
};

TEST_F(CityHintsTest, TheCityShowsAQueuedHintOnlyAfterItsFourthReturn)
{
    CHintsMgr* hints = CHintsMgr::GetInstance();
    ASSERT_NE(hints, nullptr) << "the game world's city owns one";
    Seconds(hints, 305);
    ASSERT_TRUE(hints->CanShowHint()) << "armed and past the gate";
    CCityLayer* city = EnterCity();
    ASSERT_NE(city, nullptr);
    testsupport::LogCapture log;
    // The returns' own chain may stop at an earlier entry: the hints entry is asked directly.
    for (int visit = 1; visit <= CCityLayer::kVisitsBeforeHints; ++visit)
    {
        city->OnComeBackToCity();
        Step(5);
        EXPECT_FALSE(city->ShowHints()) << "return " << visit;
    }
    city->OnComeBackToCity();
    Step(5);
    EXPECT_TRUE(city->ShowHints());
    Step(5);
    EXPECT_NE(Top<CHintPopup>(), nullptr);
    EXPECT_EQ(log.Count("CHintsMgr: hint 8201 shown"), 1) << "the manager's own ShowHint raised it";
    ASSERT_NE(Top<CHintPopup>(), nullptr) << "the city layer opened the popup on the manager's event";
    EXPECT_EQ(Top<CHintPopup>()->GetHint() != nullptr ? Top<CHintPopup>()->GetHint()->GetID() : -1, 8201);
    EXPECT_FALSE(hints->CanShowHint()) << "its gate closed with the hint shown";
}
} // namespace
