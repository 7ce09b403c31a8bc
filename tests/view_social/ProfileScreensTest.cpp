// The own profile: the experience bar's fill and text, the invitations left, which information
// rows are listed, the league ranking's place on the general row, the sponsor-code popup's local
// refusal and its one-at-a-time rule, the look row's apply for one change item, the power-up
// sparkles over the values they raise, and another club's public profile (own buttons, shield,
// block switch).
#include "AssocScreenFixture.h"

#include "content/ItemDefs.h"
#include "data/BuildingData.h"
#include "data/AssociationData.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"
#include "data/RankingData.h"
#include "data/SponsorHandler.h"
#include "logic/RankingMgr.h"
#include "support/NodeChecks.h"
#include "support/ProfileTaps.h"
#include "system/GlobalConfig.h"
#include "view/gui/BarGraph.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/ChangeNamePopup.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Tabs.h"
#include "view/screens/cards/OpenCardPackLayer.h"
#include "view/screens/city/CityIcons.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/profile/ProfileTabs.h"
#include "view/screens/profile/PublicProfileLayer.h"
#include "view/screens/profile/ShieldEditor.h"
#include "view/screens/startup/AccountManagePopups.h"

#include "kengine/TestDriver.h"

#include <cjson/cJSON.h>

namespace
{
// current, total and full go to both functions under test. A null text leaves the text unchecked
// and tests the ratio alone.
struct SBarCase
{
    const char* name;
    int current;
    int total;
    bool full;
    float ratio;
    const char* text;
};

// The functions under test work on plain numbers, so this suite needs neither the server nor a
// scene.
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

// 50 of 100 gives 0.5. 150 of 100 would give 1.5 and is held at 1, while the text keeps the real
// numbers. A total of 0 or -3 gives an empty bar instead of a division, unless full is set, which
// fills the bar even with 0 of 0.
INSTANTIATE_TEST_SUITE_P(Bars, XPBarCases,
                         ::testing::Values(SBarCase{"Half", 50, 100, false, 0.5f, "50/100"},
                                           SBarCase{"FullAtTheLastLevel", 0, 0, true, 1.0f, nullptr},
                                           SBarCase{"NoTotal", 0, 0, false, 0.0f, "-"},
                                           SBarCase{"NegativeTotal", 5, -3, false, 0.0f, nullptr},
                                           SBarCase{"BeyondTheTotal", 150, 100, false, 1.0f, "150/100"}),
                         [](const ::testing::TestParamInfo<SBarCase>& info) { return info.param.name; });

TEST(ProfileInvitations, TheInvitationsLeftNeverGoBelowZero)
{
    // The limit is read from the game settings, so the test holds for other limits too. Two
    // invitations beyond it would leave -2, which must come out as 0.
    const int limit = CGlobalConfig::SGameSettings().m_sponsorInvitations;
    EXPECT_EQ(profilescreens::InvitationsLeft(0), limit);
    EXPECT_EQ(profilescreens::InvitationsLeft(limit), 0);
    EXPECT_EQ(profilescreens::InvitationsLeft(limit + 2), 0);
}

// Adds to the association fixture a reward pack, access to the rows of the profile pages and a way
// to set the player's own sponsor code. It also settles the sponsor popup's shared result, which
// would otherwise carry over from one test to the next.
class ProfileScreensTest : public AssocScreenTest
{
protected:
    // The sponsored player's reward pack ("sponsorRewardPDef") among the shop packs.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = AssocScreenTest::ExtraTables();
        std::string packs = datatest::ReadFixture("player/ShopPackDefs.json");
        // The new entry goes in before the last ']' of the file, the one that closes the outer
        // array. It starts with a comma, so the array must already hold an entry.
        packs.insert(packs.rfind(']'), R"(, {"ID": 5147, "label": "sponsor_pack", "category": 1, "objectId": 100,)"
                                       R"( "quantity": 250, "price": 0.0, "currencyType": 2})");
        tables["ShopPackDefs.json"] = packs;
        return tables;
    }
    void TearDown() override
    {
        // The result is shared by the openings of the popup, and one still pending makes the next
        // opening fail, so a test that leaves its popup open has to settle it here. The error code
        // is set first, to be in place when the status turns to failed.
        CVexaLatentResult& shared = CSponsorCodePopup::GetSharedResult();
        if (shared.IsPending())
        {
            shared.SetErrorCode(-1);
            shared.SetStatus(eLatentFailed);
        }
        AssocScreenTest::TearDown();
    }
    // Opens the tabs on the given page and steps until they are built. Page 0 is the look page and
    // page 1 the information page; callers must check for null before they use the tabs directly.
    CProfileTabs* Open(int page)
    {
        CProfileTabs* tabs = CProfileTabs::Open(page);
        EXPECT_NE(tabs, nullptr);
        Step(60);
        return tabs;
    }
    // Returns null for missing tabs, an index past the last page or a page of another class, so
    // Row and Rows can take the result unchecked. The index must not be negative, as just the
    // upper end is tested.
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
        // Counts down from the oldest row: three elements are read as 2, 1, 0. A missing page or
        // list starts the count at -1, so the loop does not run and the result is empty.
        for (int i = list != nullptr ? list->GetNumElements() - 1 : -1; i >= 0; --i)
            rows.push_back(list->GetElement(i)->GetCCBClassName());
        return rows;
    }
    // Finds the first row of class T, or null when the page, its list or such a row is missing.
    // Should a page hold several of that class, this gives the newest, as the list starts with it.
    template <class T> static T* Row(CProfileInfoLayer* page)
    {
        CScrollList* list = page != nullptr && page->GetList() != nullptr ? page->GetList()->GetScrollList() : nullptr;
        for (int i = 0; list != nullptr && i < list->GetNumElements(); ++i)
            if (T* row = dynamic_cast<T*>(list->GetElement(i)))
                return row;
        return nullptr;
    }
    // Loads the code through the same JSON reader as saved data. The parsed tree belongs to this
    // method, which frees it after the load. It must run before the profile opens if the rows are
    // to show the code.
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
    // Whole vectors are compared, so a missing, extra or misplaced row fails the test.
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
    // Without shop income the label shows a dash rather than a zero. The power-up tests further
    // down rely on the opposite state, where a shop earns.
    EXPECT_EQ(LabelText(Row<CProfileInfoSlotProduction>(info), "PTiendasNum"), "-") << "no shop income";
}

TEST_F(ProfileScreensTest, SharingTheOwnCodeIsReportedToAnalytics)
{
    SetMyCode("AB12C");
    CProfileTabs* tabs = Open(1);
    ASSERT_NE(tabs, nullptr);
    auto* code = Row<CProfileInfoSlotSponsorCode>(Page(tabs, 1));
    ASSERT_NE(code, nullptr);
    // The tap goes to the button found by name inside the row, so the whole way from touch to
    // analytics event is covered. Exactly one event must come out of one tap.
    ASSERT_TRUE(kengine::TestDriver::tap(kengine::TestDriver::findByName(code, "shareBtn")));
    const auto shares = m_metrics.Of("kva_share_app");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].designId, "SHARE:SPONSORCODE");
}

// points are the player's league points and stored is the cached place. An empty shows stands for
// the dash the row displays when it has no place to give.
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
    // The points matter as much as the stored place: with 0 points the row must show a dash
    // although place 26 is cached.
    CGamePlayerData::GetLocalPlayerData()->AddLeaguePoints(c.points);
    // The table the start-up loads, kept up to date in the key-value store with the place.
    m_store.SetValueForKey("rankingJson", "{\"id\":\"table-1\",\"param\":\"leaguePoints\",\"update\":" +
                                              std::to_string(Now()) + ",\"rankingDatas\":[],\"rankingEntities\":[]}");
    m_store.SetValueForKey("posRanking", c.stored);
    CRankingLeagueData* league = CRankingMgr::GetInstance()->GetLeagueRanking();
    // The ranking is loaded here, before the profile opens, from the two values just written.
    // Checking the loaded position first means that a wrong label below is due to the row and not
    // to the load.
    CVexaLatentObject* loaded = CRankingMgr::GetInstance()->LoadLeagueRanking();
    ASSERT_TRUE(Pump(loaded));
    ASSERT_TRUE(loaded->IsSucceeded());
    ASSERT_EQ(league->GetPosition(), c.stored);
    CProfileTabs* tabs = Open(1);
    auto* general = Row<CProfileInfoSlotGeneral>(Page(tabs, 1));
    ASSERT_NE(general, nullptr);
    // For 26 the expected text is the localized ranking label followed directly by "26"; for an
    // empty shows it is the dash alone.
    EXPECT_EQ(LabelText(general, "RankingNum"), *c.shows == '\0' ? std::string("-")
                                                                  : Localized("##IDS_STATS_LABEL_GEN_RANKING_N##") + c.shows);
}

// The three cases part the two reasons for a dash: no points with a known place, and points with
// the place stored as -1.
INSTANTIATE_TEST_SUITE_P(Places, ProfileRankingPlace,
                         ::testing::Values(SPlaceCase{"ThePlaceKept", 475, 26, "26"},
                                           SPlaceCase{"NoPointsNoPlace", 0, 26, ""},
                                           SPlaceCase{"AnUnknownPlaceIsADash", 475, -1, ""}),
                         [](const ::testing::TestParamInfo<SPlaceCase>& info) { return std::string(info.param.name); });

TEST_F(ProfileScreensTest, TheAccountButtonOpensTheAccountPopupOverTheProfile)
{
    CProfileTabs* tabs = Open(1);
    auto* account = Row<CProfileInfoSlotNickServer>(Page(tabs, 1));
    ASSERT_NE(account, nullptr);
    auto* button = dynamic_cast<CCustomButton*>(account->GetMember("buttonCambiar"));
    ASSERT_NE(button, nullptr);
    // The row lies below the list's view: its button pressed as a finger would once scrolled to.
    button->GetInnerButton()->sendActionsForControlEvents(kengine::kControlEventTouchUpInside);
    Step(60);
    auto* manage = dynamic_cast<CAccountManagePopup*>(m_scene->GetCurrentLayer());
    ASSERT_NE(manage, nullptr) << "a guest without a pending code manages the account";
    // The popup must leave the layer below visible and unmoved and come in without an entry
    // animation, so that it appears straight over the profile.
    const CSceneLayer::TDisplayConfig config = manage->GetDisplayConfig();
    EXPECT_FALSE(config.hideBelow) << "the profile stays visible below";
    EXPECT_FALSE(config.slideBelow);
    EXPECT_EQ(config.entryAnim, CSceneLayer::eEntryAnimNone);
}

TEST_F(ProfileScreensTest, TheOwnCodeIsRefusedLocallyAndASecondPopupGetsTheFailedResult)
{
    SetMyCode("AB12C");
    CVexaLatentResult* first = CSponsorCodePopup::OpenPopup();
    ASSERT_TRUE(first->IsPending());
    Step(30);
    // The first popup's result is still pending, so this call must not open a second one. It
    // returns a result that has already failed with code -1, and the caller can handle that like
    // any other failure.
    CVexaLatentResult* second = CSponsorCodePopup::OpenPopup();
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    auto* popup = Top<CSponsorCodePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetInput(), nullptr);
    // The code is typed in lower case to show that the comparison with "AB12C" ignores the case of
    // the entry.
    popup->GetInput()->SetString("ab12c");
    EXPECT_FALSE(popup->IsValidEntry()) << "the own code, upper-cased";
    // The count is taken after the first refusal, so the repeated check is the one measured: it
    // must be answered without a search on the server.
    const size_t finds = m_server->m_finds.size();
    EXPECT_FALSE(popup->IsValidEntry());
    EXPECT_EQ(m_server->m_finds.size(), finds) << "no search for a refused entry";
    popup->GetInput()->SetString("ZZ9Q1");
    // A code other than the player's own passes the local check, which shows that the refusal was
    // not for any entry at all.
    EXPECT_TRUE(popup->IsValidEntry());
}

TEST_F(ProfileScreensTest, TheCitysSponsorIconOpensTheOwnProfileOnItsInformationPage)
{
    CSponsorCodeIcon* icon = CBaseCCBLayer::CreateAndInit<CSponsorCodeIcon>(nullptr, CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(icon, nullptr);
    // No parent node holds the icon, so the test keeps its own reference while the scene steps.
    // The release at the end pairs with this call and comes after End.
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
    // The friend's shared profile carries the code under sCode, and the blackboard stored next has
    // the same ID. Both use the player's universe.
    Store("sharedProfile", "{\"id\":\"md-friend\",\"userID\":\"friend\",\"nick\":\"Nick friend\",\"universe\":\"" +
                               universe + "\",\"sCode\":\"ZZ9Q1\",\"profile\":{\"teamName\":\"Club Niebla\"}}");
    Store("mpBlackBoard", "{\"id\":\"md-friend\",\"userId\":\"friend\",\"universe\":\"" + universe + "\"}");
    CProfileTabs* tabs = Open(1);
    ASSERT_NE(tabs, nullptr);
    auto* sponsored = Row<CProfileInfoSlotSponsored>(Page(tabs, 1));
    ASSERT_NE(sponsored, nullptr);
    auto* add = dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(sponsored, "addBtn"));
    ASSERT_NE(add, nullptr);
    // The row's button opens the popup itself and hands no result to the test, so the test waits
    // on the shared result.
    CVexaLatentResult& shared = CSponsorCodePopup::GetSharedResult();
    ASSERT_TRUE(kengine::TestDriver::tap(add));
    Step(30);
    auto* popup = Top<CSponsorCodePopup>();
    ASSERT_NE(popup, nullptr);
    // Typed in lower case while the stored code is in upper case, so the search has to use the
    // converted entry.
    popup->GetInput()->SetString("zz9q1");
    ASSERT_TRUE(kengine::TestDriver::tap(kengine::TestDriver::findByName(popup, "aceptarButton")));
    ASSERT_TRUE(Pump(&shared, 300));
    ASSERT_TRUE(shared.IsSucceeded());
    Step(60);
    // The row must change to done while the profile is still open, without the tabs being opened
    // again.
    EXPECT_TRUE(sponsored->IsDone());
    EXPECT_NE(Top<COpenCardPackLayer>(), nullptr) << "the pack the code gave";
}
// A shop of level 2 earns; a running power-up marks the value it raises with a sparkle.
constexpr int kShopDrink = 5613;
// Both constants must match the IDs in the power-up table written below: 5613 uses modifier 5513
// and 5614 uses modifier 5514.
constexpr int kRecoveryDrink = 5614;

// powerup 0 means that none is applied. recovery and shops say which of the two values must carry
// a sparkle.
struct SSparkCase
{
    const char* name;
    int powerup;
    bool recovery;
    bool shops;
};

// Extends the profile fixture with two power-ups, one for each value that can be marked, and a way
// to see which label a sparkle sits on.
class ProfileSparks : public ProfileScreensTest, public ::testing::WithParamInterface<SSparkCase>
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        // Starting from the parent's tables keeps the sponsor pack; the two tables set below are
        // added to them.
        std::map<std::string, std::string> tables = ProfileScreensTest::ExtraTables();
        std::string modifiers = datatest::ReadFixture("city/ModifierDefs.json");
        // Adds modifier 5514 for the recovery drink. Modifier 5513, which the shop drink uses, is
        // not added here and has to come from the fixture file.
        modifiers.insert(modifiers.rfind(']'),
                         R"(, {"ID": 5514, "label": "quick_recovery", "prop": 25, "val": 10, "type": 1, "ambit": 0, "kind": 0})");
        std::string powerups = datatest::ReadFixture("city/PowerupDefs.json");
        powerups.insert(powerups.rfind(']'),
                        R"(, {"ID": 5613, "label": "shop_drink", "category": 5, "modifier": 5513, "duration": 7200},
                           {"ID": 5614, "label": "recovery_drink", "category": 5, "modifier": 5514, "duration": 7200})");
        tables["ModifierDefs.json"] = modifiers;
        tables["PowerupDefs.json"] = powerups;
        return tables;
    }
    // Whether one of the row's sparkles covers the member.
    static bool Sparkled(CProfileInfoSlot* row, const char* member)
    {
        // A sparkle is a child of the label it marks, so comparing parents is enough. The null
        // check matters: a sparkle without a parent would otherwise match a member that the row
        // does not have.
        for (CPowerupSpark* spark : row->GetSparks())
            if (spark->getParent() != nullptr && spark->getParent() == row->GetMember(member))
                return true;
        return false;
    }
};

TEST_P(ProfileSparks, ARunningPowerUpMarksTheValueItRaises)
{
    const SSparkCase& c = GetParam();
    CBuildingData* shop = Built(kShop);
    ASSERT_NE(shop, nullptr);
    // Level 2 gives the shop an income. The PTiendasNum label must hold a value in all three
    // cases, so that the missing sparkle in two of them is not due to an empty label.
    shop->SetLevel(2);
    if (c.powerup != 0)
    {
        const auto* powerup = Def<CPowerupDef>(c.powerup);
        ASSERT_NE(powerup, nullptr);
        // The power-up is applied before the profile opens, so that it is already running when the
        // rows are first drawn.
        CGamePlayerData::GetLocalPlayerData()->ApplyPowerup(powerup);
    }
    CProfileTabs* tabs = Open(1);
    auto* general = Row<CProfileInfoSlotGeneral>(Page(tabs, 1));
    auto* production = Row<CProfileInfoSlotProduction>(Page(tabs, 1));
    ASSERT_NE(general, nullptr);
    ASSERT_NE(production, nullptr);
    EXPECT_NE(LabelText(production, "PTiendasNum"), "-") << "the shop earns";
    EXPECT_EQ(Sparkled(general, "recuperacionNum"), c.recovery);
    EXPECT_EQ(Sparkled(production, "PTiendasNum"), c.shops);
    // The sum rules out sparkles on other labels of the two rows: none, or exactly the one that
    // the case expects.
    EXPECT_EQ(general->GetSparks().size() + production->GetSparks().size(), (c.recovery ? 1u : 0u) + (c.shops ? 1u : 0u));
    // A row drawn again keeps one sparkle per value.
    general->Init(CProfileInfoSlotGeneral::TSlotInitInfo());
    EXPECT_EQ(general->GetSparks().size(), c.recovery ? 1u : 0u);
}

// The cases run without a power-up and with each drink alone, so a drink that marked the other
// value as well would be caught.
INSTANTIATE_TEST_SUITE_P(PowerUps, ProfileSparks,
                         ::testing::Values(SSparkCase{"NoneMarksNothing", 0, false, false},
                                           SSparkCase{"RecoveryMarksTheEnergyRecovery", kRecoveryDrink, true, false},
                                           SSparkCase{"ShopBonusMarksTheShopIncome", kShopDrink, false, true}),
                         [](const ::testing::TestParamInfo<SSparkCase>& info) { return std::string(info.param.name); });

// Another club's public profile: its own buttons, its active shield and the block switch.
// The club's rename popup: a typed name costs one rename ticket and closes the popup for the
// tutorial; nothing typed renames the club to its own name, for a ticket all the same.
TEST_F(ProfileScreensTest, ARenamePaysOneTicketAndAnEmptyFieldKeepsTheName)
{
    CGamePlayerData& player = Player();
    // Adds the difference to reach exactly 2 tickets, whatever the player starts with: from 0 it
    // adds 2, from 5 it adds -3. The two renames below then bring the amount to 1 and to 0.
    player.AddItems(137, 2 - player.GetItemAmount(137), -1, "");
    // Records the popup sent with each name-changed event. It is declared before the link, so it
    // outlives the link that points to it.
    struct SHeard
    {
        void OnRenamed(kengine::Node* popup) { popups.push_back(popup); }
        std::vector<kengine::Node*> popups;
    } heard;
    TVexaEvent<kengine::Node>::TLink link;
    link.Link(CSceneLayer::m_events[CSceneLayer::TTutoEvents::eNameChanged], &heard, &SHeard::OnRenamed);
    auto open = [this]()
    {
        CChangeNamePopup* popup = CBaseCCBLayer::TakeLayer<CChangeNamePopup>();
        // A lambda with a deduced return type needs the same type in all its returns, so the null
        // is cast to the popup's pointer type.
        if (popup == nullptr || !popup->Init(CBaseCCBLayer::TCCBInitInfo()))
            return static_cast<CChangeNamePopup*>(nullptr);
        m_scene->PushLayer(popup, false);
        Step(10);
        return popup;
    };
    const std::string before = player.GetProfile().teamName;
    CChangeNamePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetTextInput()->GetHintValue(), before) << "the club's name as place-holder";
    EXPECT_TRUE(kengine::TestDriver::typeText("Real Farola"));
    popup->OnChangeName(nullptr, 0);
    Step(10);
    EXPECT_EQ(player.GetProfile().teamName, "Real Farola");
    EXPECT_EQ(player.GetItemAmount(137), 1);
    // The popup has left the scene by now; its address is compared but not followed.
    EXPECT_EQ(heard.popups, (std::vector<kengine::Node*>{popup}));
    // With the root layer current again, nothing is left open above it.
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer());

    popup = open();
    ASSERT_NE(popup, nullptr);
    // Nothing is typed this time. The field is empty and shows the current name as a hint, and
    // that hint is what the rename uses.
    ASSERT_EQ(popup->GetTextInput()->GetHintValue(), "Real Farola");
    popup->OnChangeName(nullptr, 0);
    Step(10);
    EXPECT_EQ(player.GetProfile().teamName, "Real Farola");
    // The name looks the same before and after, so the ticket count, 1 - 1 = 0, and the second
    // event are what show that the rename took place.
    EXPECT_EQ(player.GetItemAmount(137), 0) << "the rename ran";
    EXPECT_EQ(heard.popups.size(), 2u);
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer());
    link.Unlink();
}

// Stores other players as a shared profile plus a blackboard, opens their public profile and reads
// its buttons and labels. The shield and the association come from the blackboard; the nick, the
// look and the favourite team come from the shared profile.
class PublicProfileTest : public AssocScreenTest
{
protected:
    CPublicProfileLayer* OpenProfile(const std::string& user, const std::string& dataId)
    {
        CPublicProfileLayer* shown = CPublicProfileLayer::Open("", user, dataId);
        EXPECT_NE(shown, nullptr);
        Step(120);
        return shown;
    }
    // The named member can be the button itself or a holder whose first child is the button. A
    // button that is not found fails the test here as well as returning false, so a caller
    // expecting a disabled button cannot pass on a missing one.
    bool Enabled(CPublicProfileLayer* layer, const char* button)
    {
        auto* found = dynamic_cast<CCustomButton*>(layer->GetMember(button));
        if (found == nullptr && layer->GetMember(button) != nullptr && !layer->GetMember(button)->getChildren().empty())
            found = dynamic_cast<CCustomButton*>(layer->GetMember(button)->getChildren().front());
        EXPECT_NE(found, nullptr) << button;
        return found != nullptr && found->isEnabled();
    }
    std::string ButtonText(CPublicProfileLayer* layer, const char* button)
    {
        kengine::Node* node = layer->GetMember(button);
        auto* found = dynamic_cast<CCustomButton*>(node);
        if (found == nullptr && node != nullptr && !node->getChildren().empty())
            found = dynamic_cast<CCustomButton*>(node->getChildren().front());
        return found != nullptr && found->GetTitleLabel() != nullptr ? found->GetTitleLabel()->getString() : "<none>";
    }
    // Another player ("Nick <user>") whose blackboard holds that active-shield stamp.
    void Rival(const std::string& user, int activeShield)
    {
        // The two entities share the ID "md-<user>", the one the tests pass to OpenProfile as data
        // ID, and both use the player's own universe.
        const std::string universe = m_mgr->GetMainData()->GetUniverse();
        Store("sharedProfile", "{\"id\":\"md-" + user + "\",\"userID\":\"" + user + "\",\"nick\":\"Nick " + user +
                                   "\",\"universe\":\"" + universe + "\",\"level\":12,\"profile\":{\"teamName\":\"Club Niebla\"}}");
        Store("mpBlackBoard", "{\"id\":\"md-" + user + "\",\"userId\":\"" + user + "\",\"universe\":\"" + universe +
                                  "\",\"activeShield\":" + std::to_string(activeShield) + ",\"dayReports\":0}");
    }
};

TEST_F(PublicProfileTest, OnesOwnProfileCanBeNeitherChallengedNorBlockedNorMailed)
{
    CPublicProfileLayer* own = OpenProfile(m_user, m_mgr->GetMainDataID());
    ASSERT_NE(own, nullptr);
    // The nick shows that the profile has loaded. Without this check, buttons that are disabled
    // for lack of data could satisfy the three lines below.
    ASSERT_EQ(own->GetShown().nick, m_mgr->GetMainData()->GetNick());
    EXPECT_FALSE(Enabled(own, "dueloBtn"));
    EXPECT_FALSE(Enabled(own, "bloquearBtn"));
    EXPECT_FALSE(Enabled(own, "enviarBtn"));
}

TEST_F(PublicProfileTest, AShieldHoldsOnlyBeforeItsStamp)
{
    // The time is read once, so both stamps are set against the same moment. The pair fixes the
    // edge: a stamp of now + 1 still protects the club, while a stamp equal to now has already run
    // out.
    const int now = static_cast<int>(CDataServices::Now());
    struct SCase
    {
        const char* user;
        int stamp;
        bool shielded;
    };
    for (const SCase& c : {SCase{"ahead", now + 1, true}, SCase{"stamp", now, false}})
    {
        Rival(c.user, c.stamp);
        CPublicProfileLayer* rival = OpenProfile(c.user, std::string("md-") + c.user);
        ASSERT_NE(rival, nullptr);
        ASSERT_EQ(rival->GetShown().nick, std::string("Nick ") + c.user);
        EXPECT_EQ(rival->IsShielded(), c.shielded) << c.stamp - now;
        EXPECT_EQ(Shown(rival, "nodeEscudo"), c.shielded) << c.stamp - now;
        if (c.shielded)
        {
            EXPECT_FALSE(Enabled(rival, "dueloBtn")) << "no duel against a shield";
        }
        // The profile is removed before the next case opens its own, so the layers do not pile up.
        m_scene->PopLayer(rival);
        Step(40);
    }
}

// A rival in an association, with a favourite team: every holder shows the drawing of its own
// items, and the association's badge stands for the association and opens it.
TEST_F(PublicProfileTest, ARivalShowsHisShieldShirtFavouriteTeamAndTheBadgeOfHisAssociation)
{
    testsupport::AddBlankFrames({"shield_base", "shield_band", "shield_star", "shirt_a"});
    m_server->RegisterEntityType("favTeamData", true, false);
    // Makes a profile item with just its ID set; the other fields keep their defaults.
    auto item = [](int id)
    {
        Profile::TProfileItem layer;
        layer.itemId = id;
        return layer;
    };
    // Takes over the JSON tree it is given: it copies the printed text into a string and then
    // frees both the buffer and the tree. Callers must pass a tree that nobody else uses, and a
    // failed print gives an empty string.
    auto text = [](cJSON* json)
    {
        char* printed = cJSON_PrintUnformatted(json);
        const std::string out = printed != nullptr ? printed : "";
        cJSON_free(printed);
        cJSON_Delete(json);
        return out;
    };
    // The rival's own look: shirt 7701 draws shirt_a, and shield items 7711 and 7713 draw
    // shield_base and shield_star. The favourite team below wears 7712, drawn as shield_band, so a
    // holder showing the wrong club's shield would be noticed.
    Profile::TProfileInfo look;
    look.teamName = "Club Niebla";
    look.shirt = item(7701);
    look.shieldItems = {item(7711), item(7713)};
    Profile::TProfileInfo fan;
    fan.teamName = "Real Farola";
    fan.shieldItems = {item(7712)};
    const std::string universe = m_mgr->GetMainData()->GetUniverse();
    Store("favTeamData", "{\"id\":\"ft-1\",\"teamId\":\"realfarola\",\"fans\":3,\"profile\":" +
                             text(fan.SaveToJSON()) + "}");
    // name is in lower case and originalName keeps the capitals, so the label check below can tell
    // which of the two is shown. The shield is item 7712.
    Store(
        "association",
        "{\"id\":\"a9\",\"universe\":\"" + universe +
            "\",\"name\":\"farola fc\",\"originalName\":\"Farola FC\",\"open\":true,\"president\":\"rival\","
            "\"members\":[[\"rival\",\"md-rival\"]],\"admins\":[[\"rival\",\"md-rival\"]],\"shield\":" +
            text(CAssociationData::ShieldToJSON({item(7712)})) + "}");
    // favTeamId matches the teamId of the favourite team stored above, which is how the profile
    // gets from the player to that team.
    Store("sharedProfile",
          "{\"id\":\"md-rival\",\"userID\":\"rival\",\"nick\":\"Nick rival\",\"universe\":\"" + universe +
              "\",\"level\":12,\"favTeamId\":\"realfarola\",\"profile\":" + text(look.SaveToJSON()) + "}");
    // The blackboard ties the rival to association a9. It sets no activeShield, as this test does
    // not look at the shield state.
    Store("mpBlackBoard", "{\"id\":\"md-rival\",\"userId\":\"rival\",\"universe\":\"" + universe +
                              "\",\"association\":\"a9\",\"assocName\":\"Farola FC\"}");
    CPublicProfileLayer* rival = OpenProfile("rival", "md-rival");
    ASSERT_NE(rival, nullptr);
    ASSERT_EQ(rival->GetShown().nick, "Nick rival");
    EXPECT_EQ(LabelText(rival, "teamNameLbl"), "Club Niebla");
    EXPECT_EQ(testsupport::FramesBelow(rival->GetMember("nodeShield")),
              (std::vector<std::string>{"shield_base", "shield_star"}));
    EXPECT_EQ(testsupport::FramesBelow(rival->GetMember("camisetaMotivo")),
              std::vector<std::string>{"shirt_a"});
    EXPECT_TRUE(Shown(rival, "camisetaMotivo"));
    EXPECT_EQ(LabelText(rival, "equipoFavLbl"), "Real Farola");
    EXPECT_EQ(testsupport::FramesBelow(rival->GetMember("nodeEscudoFav")),
              std::vector<std::string>{"shield_band"});
    EXPECT_EQ(LabelText(rival, "asociacionLbl"), "Farola FC") << "the name as its founder typed it";
    CProfileNode* badge = testsupport::ProfileNodeOf(rival->GetMember("nodeShieldAsoc"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->IsAssociation());
    EXPECT_EQ(badge->GetID(), "a9");
    // The association's shield and the favourite team's use the same item, so it is the holder
    // looked at that tells them apart.
    EXPECT_EQ(testsupport::FramesBelow(badge->GetContent()), std::vector<std::string>{"shield_band"});
    const std::vector<CProfileNode::SOpenRequest> opened = testsupport::OpenedByTap(badge);
    ASSERT_EQ(opened.size(), 1u) << "a tap on the badge opens the association";
    EXPECT_TRUE(opened.front().isAssociation);
    EXPECT_EQ(opened.front().id, "a9");
}

// Coming back to a profile (a duel played from it, say) loads the club's blackboard again: a
// shield it has now shows, even though the first load is still remembered.
TEST_F(PublicProfileTest, ComingBackLoadsTheBlackboardAgainAndShowsAShieldTheClubNowHas)
{
    Rival("rival", 0);
    CPublicProfileLayer* rival = OpenProfile("rival", "md-rival");
    ASSERT_NE(rival, nullptr);
    ASSERT_EQ(rival->GetShown().nick, "Nick rival");
    ASSERT_FALSE(rival->IsShielded());
    // Ten minutes ahead, so the shield cannot run out while the test steps.
    const int stamp = static_cast<int>(CDataServices::Now()) + 600;
    // The entity is changed on the server itself, without telling the open profile, which still
    // holds the blackboard of its first load.
    ASSERT_TRUE(Settle(m_server->ChangeEntity(
        "mpBlackBoard", "md-rival",
        "{\"id\":\"md-rival\",\"userId\":\"rival\",\"universe\":\"" + m_mgr->GetMainData()->GetUniverse() +
            "\",\"activeShield\":" + std::to_string(stamp) + ",\"dayReports\":0}")));
    // Called directly in place of covering the profile with another layer and coming back. The
    // steps after it give the new load time to arrive.
    rival->OnBeingPopped();
    Step(60);
    EXPECT_TRUE(rival->IsShielded());
    EXPECT_TRUE(Shown(rival, "nodeEscudo"));
    EXPECT_FALSE(Enabled(rival, "dueloBtn")) << "no duel against the new shield";
}

TEST_F(PublicProfileTest, BlockingAndUnblockingLeavesTheBlockedListAsItWas)
{
    Rival("rival", 0);
    CPublicProfileLayer* rival = OpenProfile("rival", "md-rival");
    ASSERT_NE(rival, nullptr);
    const CMainData* main = m_mgr->GetMainData();
    // The size is noted beforehand rather than taken as zero, so the test holds even if the player
    // has blocked others.
    const std::size_t before = main->GetBlockedUsers().size();
    EXPECT_EQ(ButtonText(rival, "bloquearBtn"), Localized("##IDS_GEN_LOCK_PLAYER##"));
    // The same handler blocks and unblocks, going by the current state. After each call the
    // layer's state, the player's blocked list and the button's text must agree, with the text
    // naming the action that the next press would take.
    rival->OnBlock(nullptr, 0);
    Step(10);
    EXPECT_TRUE(rival->IsBlocked());
    EXPECT_TRUE(main->IsUserBlocked("rival", "Nick rival"));
    EXPECT_EQ(ButtonText(rival, "bloquearBtn"), Localized("##IDS_GEN_UNLOCK_PLAYER##"));
    rival->OnBlock(nullptr, 0);
    Step(10);
    EXPECT_FALSE(rival->IsBlocked());
    EXPECT_FALSE(main->IsUserBlocked("rival", "Nick rival"));
    EXPECT_EQ(main->GetBlockedUsers().size(), before);
    EXPECT_EQ(ButtonText(rival, "bloquearBtn"), Localized("##IDS_GEN_LOCK_PLAYER##"));
}
} // namespace
