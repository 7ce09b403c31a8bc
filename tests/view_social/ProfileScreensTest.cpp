// The own profile: the experience bar's fill and text, the invitations left, which information
// rows are listed, the league ranking's place on the general row, the sponsor-code popup's local
// refusal and its one-at-a-time rule, and the look row's apply for one change item.
#include "AssocScreenFixture.h"

#include "data/GamePlayerData.h"
#include "data/RankingData.h"
#include "data/SponsorHandler.h"
#include "logic/RankingMgr.h"
#include "system/GlobalConfig.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Tabs.h"
#include "view/screens/cards/OpenCardPackLayer.h"
#include "view/screens/city/CityIcons.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/profile/ProfileTabs.h"
#include "view/screens/profile/ShieldEditor.h"

#include "kengine/TestDriver.h"

#include <cjson/cJSON.h>

namespace
{
struct SBarCase
{
    const char* name;
    int current;
    int total;
    bool full;
    float ratio;
    const char* text;
};

class XPBarCases : public ::testing::TestWithParam<SBarCase>
{
};

TEST_P(XPBarCases, FillAndTextFollowTheExperience)
{
    const SBarCase& c = GetParam();
    EXPECT_FLOAT_EQ(profilescreens::XPRatio(c.current, c.total, c.full), c.ratio);
    if (c.text != nullptr)
    {
        EXPECT_EQ(profilescreens::XPText(c.current, c.total, c.full), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Bars, XPBarCases,
                         ::testing::Values(SBarCase{"Half", 50, 100, false, 0.5f, "50/100"},
                                           SBarCase{"FullAtTheLastLevel", 0, 0, true, 1.0f, nullptr},
                                           SBarCase{"NoTotal", 0, 0, false, 0.0f, "-"},
                                           SBarCase{"NegativeTotal", 5, -3, false, 0.0f, nullptr},
                                           SBarCase{"BeyondTheTotal", 150, 100, false, 1.0f, "150/100"}),
                         [](const ::testing::TestParamInfo<SBarCase>& info) { return info.param.name; });

TEST(ProfileInvitations, TheInvitationsLeftNeverGoBelowZero)
{
    const int limit = CGlobalConfig::SGameSettings().m_sponsorInvitations;
    EXPECT_EQ(profilescreens::InvitationsLeft(0), limit);
    EXPECT_EQ(profilescreens::InvitationsLeft(limit), 0);
    EXPECT_EQ(profilescreens::InvitationsLeft(limit + 2), 0);
}

class ProfileScreensTest : public AssocScreenTest
{
protected:
    // The sponsored player's reward pack ("sponsorRewardPDef") among the shop packs.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = AssocScreenTest::ExtraTables();
        std::string packs = datatest::ReadFixture("player/ShopPackDefs.json");
        packs.insert(packs.rfind(']'), R"(, {"ID": 5147, "label": "sponsor_pack", "category": 1, "objectId": 100,)"
                                       R"( "quantity": 250, "price": 0.0, "currencyType": 2})");
        tables["ShopPackDefs.json"] = packs;
        return tables;
    }
    void TearDown() override
    {
        CVexaLatentResult& shared = CSponsorCodePopup::GetSharedResult();
        if (shared.IsPending())
        {
            shared.SetErrorCode(-1);
            shared.SetStatus(eLatentFailed);
        }
        AssocScreenTest::TearDown();
    }
    CProfileTabs* Open(int page)
    {
        CProfileTabs* tabs = CProfileTabs::Open(page);
        EXPECT_NE(tabs, nullptr);
        Step(60);
        return tabs;
    }
    static CProfileInfoLayer* Page(CProfileTabs* tabs, int index)
    {
        if (tabs == nullptr || tabs->GetTabs() == nullptr || index >= static_cast<int>(tabs->GetTabs()->GetPages().size()))
            return nullptr;
        return dynamic_cast<CProfileInfoLayer*>(tabs->GetTabs()->GetPages()[static_cast<std::size_t>(index)]);
    }
    // In the order they were added (the list keeps its newest row first).
    static std::vector<std::string> Rows(CProfileInfoLayer* page)
    {
        std::vector<std::string> rows;
        CScrollList* list = page != nullptr && page->GetList() != nullptr ? page->GetList()->GetScrollList() : nullptr;
        for (int i = list != nullptr ? list->GetNumElements() - 1 : -1; i >= 0; --i)
            rows.push_back(list->GetElement(i)->GetCCBClassName());
        return rows;
    }
    template <class T> static T* Row(CProfileInfoLayer* page)
    {
        CScrollList* list = page != nullptr && page->GetList() != nullptr ? page->GetList()->GetScrollList() : nullptr;
        for (int i = 0; list != nullptr && i < list->GetNumElements(); ++i)
            if (T* row = dynamic_cast<T*>(list->GetElement(i)))
                return row;
        return nullptr;
    }
    void SetMyCode(const std::string& code)
    {
        cJSON* saved = cJSON_Parse(("{\"myCode\":\"" + code + "\",\"codeChecked\":1}").c_str());
        CGamePlayerData::GetLocalPlayerData()->GetSponsor().LoadFromJSON(saved);
        cJSON_Delete(saved);
    }
};

TEST_F(ProfileScreensTest, TheInformationPageListsItsRowsAndTheSponsoredRowOnlyBelowTheLevel)
{
    SetMyCode("AB12C");
    CProfileTabs* tabs = Open(1);
    ASSERT_NE(tabs, nullptr);
    CProfileInfoLayer* look = Page(tabs, 0);
    CProfileInfoLayer* info = Page(tabs, 1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Rows(look), (std::vector<std::string>{"personalizacionImagenNombreImagen", "personalizacionImagenEquipoFav",
                                                    "personalizacionImagenTrofeos"}));
    EXPECT_EQ(Rows(info), (std::vector<std::string>{"profileInfoSlotGeneral", "profileInfoSlotCodigoSponsor",
                                                    "profileInfoSlotCodigoAmigo", "profileInfoSlotResources",
                                                    "profileInfoSlotProduction", "profileInfoSlotNickServer"}));
    auto* code = Row<CProfileInfoSlotSponsorCode>(info);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(LabelText(code, "codigoNumLbl"), "AB12C");
    auto* sponsored = Row<CProfileInfoSlotSponsored>(info);
    ASSERT_NE(sponsored, nullptr);
    EXPECT_FALSE(sponsored->IsDone());
    EXPECT_TRUE(Shown(sponsored, "addBtn"));
    EXPECT_EQ(LabelText(Row<CProfileInfoSlotProduction>(info), "PTiendasNum"), "-") << "no shop income";
}

struct SPlaceCase
{
    const char* name;
    int points;
    // The place stored with the cached league ranking.
    int stored;
    const char* shows;
};

class ProfileRankingPlace : public ProfileScreensTest, public ::testing::WithParamInterface<SPlaceCase>
{
};

TEST_P(ProfileRankingPlace, TheGeneralRowShowsThePlaceOfTheCachedLeagueRanking)
{
    const SPlaceCase& c = GetParam();
    CGamePlayerData::GetLocalPlayerData()->AddLeaguePoints(c.points);
    // The table the start-up loads, kept up to date in the key-value store with the place.
    m_store.SetValueForKey("rankingJson", "{\"id\":\"table-1\",\"param\":\"leaguePoints\",\"update\":" +
                                              std::to_string(Now()) + ",\"rankingDatas\":[],\"rankingEntities\":[]}");
    m_store.SetValueForKey("posRanking", c.stored);
    CRankingLeagueData* league = CRankingMgr::GetInstance()->GetLeagueRanking();
    CVexaLatentObject* loaded = CRankingMgr::GetInstance()->LoadLeagueRanking();
    ASSERT_TRUE(Pump(loaded));
    ASSERT_TRUE(loaded->IsSucceeded());
    ASSERT_EQ(league->GetPosition(), c.stored);
    CProfileTabs* tabs = Open(1);
    auto* general = Row<CProfileInfoSlotGeneral>(Page(tabs, 1));
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(LabelText(general, "RankingNum"), *c.shows == '\0' ? std::string("-")
                                                                  : Localized("##IDS_STATS_LABEL_GEN_RANKING_N##") + c.shows);
}

INSTANTIATE_TEST_SUITE_P(Places, ProfileRankingPlace,
                         ::testing::Values(SPlaceCase{"ThePlaceKept", 475, 26, "26"},
                                           SPlaceCase{"NoPointsNoPlace", 0, 26, ""},
                                           SPlaceCase{"AnUnknownPlaceIsADash", 475, -1, ""}),
                         [](const ::testing::TestParamInfo<SPlaceCase>& info) { return std::string(info.param.name); });

TEST_F(ProfileScreensTest, TheOwnCodeIsRefusedLocallyAndASecondPopupGetsTheFailedResult)
{
    SetMyCode("AB12C");
    CVexaLatentResult* first = CSponsorCodePopup::OpenPopup();
    ASSERT_TRUE(first->IsPending());
    Step(30);
    CVexaLatentResult* second = CSponsorCodePopup::OpenPopup();
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    auto* popup = Top<CSponsorCodePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetInput(), nullptr);
    popup->GetInput()->SetString("ab12c");
    EXPECT_FALSE(popup->IsValidEntry()) << "the own code, upper-cased";
    const size_t finds = m_server->m_finds.size();
    EXPECT_FALSE(popup->IsValidEntry());
    EXPECT_EQ(m_server->m_finds.size(), finds) << "no search for a refused entry";
    popup->GetInput()->SetString("ZZ9Q1");
    EXPECT_TRUE(popup->IsValidEntry());
}

TEST_F(ProfileScreensTest, TheCitysSponsorIconOpensTheOwnProfileOnItsInformationPage)
{
    CSponsorCodeIcon* icon = CBaseCCBLayer::CreateAndInit<CSponsorCodeIcon>(nullptr, CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(icon, nullptr);
    icon->retain();
    icon->OnButton(nullptr, 0);
    Step(60);
    auto* tabs = Top<CProfileTabs>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(tabs->GetHeader(), nullptr);
    EXPECT_EQ(tabs->GetHeader()->GetSelectedTab(), 1);
    icon->End();
    icon->release();
}

TEST_F(ProfileScreensTest, AnAcceptedFriendsCodeOpensTheRewardPack)
{
    SetMyCode("AB12C");
    const std::string universe = m_mgr->GetMainData()->GetUniverse();
    Store("sharedProfile", "{\"id\":\"md-friend\",\"userID\":\"friend\",\"nick\":\"Nick friend\",\"universe\":\"" +
                               universe + "\",\"sCode\":\"ZZ9Q1\",\"profile\":{\"teamName\":\"Club Niebla\"}}");
    Store("mpBlackBoard", "{\"id\":\"md-friend\",\"userId\":\"friend\",\"universe\":\"" + universe + "\"}");
    CProfileTabs* tabs = Open(1);
    ASSERT_NE(tabs, nullptr);
    auto* sponsored = Row<CProfileInfoSlotSponsored>(Page(tabs, 1));
    ASSERT_NE(sponsored, nullptr);
    auto* add = dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(sponsored, "addBtn"));
    ASSERT_NE(add, nullptr);
    CVexaLatentResult& shared = CSponsorCodePopup::GetSharedResult();
    ASSERT_TRUE(kengine::TestDriver::tap(add));
    Step(30);
    auto* popup = Top<CSponsorCodePopup>();
    ASSERT_NE(popup, nullptr);
    popup->GetInput()->SetString("zz9q1");
    ASSERT_TRUE(kengine::TestDriver::tap(kengine::TestDriver::findByName(popup, "aceptarButton")));
    ASSERT_TRUE(Pump(&shared, 300));
    ASSERT_TRUE(shared.IsSucceeded());
    Step(60);
    EXPECT_TRUE(sponsored->IsDone());
    EXPECT_NE(Top<COpenCardPackLayer>(), nullptr) << "the pack the code gave";
}
} // namespace

// The kit host from the look row: the shirt button opens it on its second tab, a screen that
// slides in under the look header with its edit line, and its back button takes it away.
TEST_F(ProfileScreensTest, TheKitHostOpensOnTheShirtTabUnderTheLookHeaderAndGoesBack)
{
    CProfileTabs* profile = Open(0);
    auto* row = Row<CTeamCustomizeSlot>(Page(profile, 0));
    ASSERT_NE(row, nullptr);
    auto* shirt = dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(row, "camisetaBtn"));
    ASSERT_NE(shirt, nullptr);
    ASSERT_TRUE(kengine::TestDriver::tap(shirt));
    Step(60);
    auto* kit = Top<CGenericTabsLayer>();
    ASSERT_NE(kit, nullptr);
    ASSERT_NE(kit->GetHeader(), nullptr) << "the layout's \"header\" bar with its back button";
    EXPECT_EQ(kit->GetHeader()->GetSelectedTab(), 1);
    ASSERT_EQ(kit->GetTabs()->GetPages().size(), 2u);
    EXPECT_FALSE(kit->GetTabs()->GetPages()[0]->isVisible() &&
                 kit->GetTabs()->GetPages()[0]->getParent() == kit->GetTabs())
        << "the shield page is parked";
    EXPECT_EQ(kit->GetTabs()->GetPages()[1]->getParent(), kit->GetTabs());
    EXPECT_TRUE(kit->GetTabs()->GetPages()[1]->isVisible());

    const CHeaderCompMain::THeaderDisplayInfo header = kit->GetHeaderDisplayConfig();
    EXPECT_EQ(header.mode, CHeaderCompMain::eModeContext);
    EXPECT_EQ(header.title, Localized("##IDS_PROFILE_LOOK_HEADER##"));
    EXPECT_EQ(header.contextText, Localized("##IDS_WTT_EDIT##"));
    const CSceneLayer::TDisplayConfig display = kit->GetDisplayConfig();
    EXPECT_TRUE(display.hideBelow);
    EXPECT_EQ(display.touchGroup, 3);
    EXPECT_EQ(display.entryAnim, CSceneLayer::eEntryAnimRight);
    EXPECT_TRUE(display.slideBelow);
    EXPECT_FALSE(display.dimBehind);

    auto* back = dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(kit->GetHeader(), "backBtn"));
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(kengine::TestDriver::tap(back));
    Step(60);
    EXPECT_EQ(Top<CGenericTabsLayer>(), nullptr);
}
