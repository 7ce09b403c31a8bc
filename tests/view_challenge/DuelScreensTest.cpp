// The duel screens over the sample layouts: the stadium's duel entry chooses its state by level
// and shield; the city's reports popup sums the pending reports' rewards, lists one row each and
// leaves once they are collected; the statistics' rewards panel shows the prizes, no prize, the
// revenge bonus or the bully text by the duel's type and difficulty.
#include "ChallengeScreenFixture.h"

#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/DuelMgrData.h"
#include "logic/DuelMgr.h"
#include "content/TeamDefs.h"
#include "data/DataServices.h"
#include "data/TeamData.h"
#include "data/GamePlayerData.h"
#include "server/VexaServer.h"
#include "logic/TutorialMgr.h"
#include "data/TutorialMgrData.h"
#include "server/VexaStorageMgr.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/screens/duels/DuelFinishLayer.h"
#include "view/screens/duels/DuelReportPopup.h"
#include "view/gui/RewardSlots.h"
#include "view/screens/duels/DuelReportSlots.h"
#include "view/screens/duels/DuelRewards.h"
#include "view/screens/duels/DuelScreens.h"
#include "view/screens/duels/DuelSearch.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/ScrollList.h"
#include "view/screens/profile/ProfileNode.h"
#include "support/ProfileTaps.h"
#include "data/SharedProfileData.h"
#include "data/PlayerSharedData.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "kengine/TestDriver.h"
#include "support/LogCapture.h"

#include "kengine/EditBox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// One row of the table: the four inputs of CDuelSlot::StateOf and the state they must give. The
// name becomes the suffix of the test's name through the lambda of the instantiation, so it has to
// be unique in the table and made of letters and digits alone.
struct SSlotCase
{
    const char* name;
    int level, minLevel, shieldEnd, now;
    CDuelSlot::EState state;
};
// The suite needs no scene and no server, since StateOf is static and is given four plain numbers.
// That is why it sits on the bare gtest class and not on the screen fixture below.
class DuelSlotStates : public ::testing::TestWithParam<SSlotCase>
{
};
TEST_P(DuelSlotStates, FollowTheLevelThenTheShield)
{
    const SSlotCase& c = GetParam();
    EXPECT_EQ(CDuelSlot::StateOf(c.level, c.minLevel, c.shieldEnd, c.now), c.state);
}
// The rows pin both edges. Level 4 under a minimum of 5 blocks, 5 does not. A shield ending at 100
// with the clock at 100 is already over, and one ending at 101 still holds. The last row has level
// 1 and a shield up to 999, and expects blocked, so the level has to be tested before the shield.
INSTANTIATE_TEST_SUITE_P(Cases, DuelSlotStates,
                         ::testing::Values(SSlotCase{"OneLevelShort", 4, 5, 0, 100, CDuelSlot::eStateBlocked},
                                           SSlotCase{"AtTheLevel", 5, 5, 0, 100, CDuelSlot::eStateActive},
                                           SSlotCase{"ShieldEndingNow", 5, 5, 100, 100, CDuelSlot::eStateActive},
                                           SSlotCase{"Shielded", 6, 5, 101, 100, CDuelSlot::eStateShield},
                                           SSlotCase{"BlockedEvenShielded", 1, 5, 999, 100, CDuelSlot::eStateBlocked}),
                         [](const ::testing::TestParamInfo<SSlotCase>& info) { return std::string(info.param.name); });

// Fixture for the duel screens. Its helpers write reports, rivals and blackboards as JSON text and
// load them with CVexaStorageMgr::LoadObjectFromText, so the screens work on data read from fields
// and not set by hand. User "user-r" is the usual attacker, and the id of a main data record is
// "md-" plus a suffix that links the records of one case.
class DuelScreens : public ChallengeScreenTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        // The base's tables are kept and the duel tables are laid over them. Assignment by key
        // means that a duel table replaces a base table of the same name.
        std::map<std::string, std::string> tables = ChallengeScreenTest::ExtraTables();
        for (const auto& table : testsupport::ReadFixtureTables("data/duel", {"Duels.json", "TutorialActions.json", "FormationDefs.json", "StrategyDefs.json"}))
            tables[table.first] = table.second;
        return tables;
    }
    // The pointer is dereferenced unchecked, so the helpers that go through here may run only
    // after SetUp has made the player's data.
    CDuelMgrData& Duels() { return *CDuelMgrData::GetPlayers(); }
    // Stores a 1-1 report of an attack on the player. The rewards come as raw JSON, a list of
    // pairs of item id and quantity: "[[100,30],[106,2]]" is 30 of item 100 and 2 of item 106.
    void Report(const std::string& rewards, const std::string& id)
    {
        const std::string text = "{\"id\":\"" + id + "\",\"userID\":\"user-r\",\"localID\":\"user-r\",\"visitorID\":\"" +
                                 m_user + "\",\"duelTS\":" + std::to_string(Now()) +
                                 ",\"localResult\":1,\"visitorResult\":1,\"rewards\":" + rewards + "}";
        auto* report = new CDuelReportData();
        // ASSERT_TRUE returns from this helper alone. The calling test runs on, and would then
        // find one report fewer than it asked for.
        ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(*report, CGameObjectData::kTransientOwner, text));
        Duels().AddDuelReportBack(report);
    }
    // A report of an attack by "user-r" (main data "md-<id>") with the given members.
    CDuelReportData* AttackReport(const std::string& id, const std::string& members)
    {
        // The members are spliced in just before the closing brace, so a text that isn't empty
        // must bring its own leading comma. The "local" side of a report is the attacker and the
        // "visitor" side is the player: localResult 2 against visitorResult 1 is an attack the
        // player lost by 1-2.
        const std::string text = "{\"id\":\"" + id + "\",\"userID\":\"user-r\",\"localID\":\"user-r\",\"localDataID\":\"md-" +
                                 id + "\",\"localNick\":\"Ravel\",\"visitorID\":\"" + m_user + "\",\"duelTS\":" +
                                 std::to_string(Now()) + ",\"localResult\":2,\"visitorResult\":1" + members + "}";
        auto* report = new CDuelReportData();
        // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in
        // a function that returns one.
        EXPECT_TRUE(CVexaStorageMgr::LoadObjectFromText(*report, CGameObjectData::kTransientOwner, text));
        // The manager gets the pointer here and no test deletes it. The caller receives the same
        // pointer only to look at it.
        Duels().AddDuelReportBack(report);
        return report;
    }
    // The attacker's blackboard as the backend keeps it.
    void AttackerBoard(const std::string& id, int shieldEnd)
    {
        // The key is the report's localDataID, "md-" plus the report's id. AttackReport and this
        // helper must therefore be called with the same id, or the row will not find the
        // blackboard it asks for.
        m_server->Put("mpBlackBoard", "md-" + id,
                      "{\"id\":\"md-" + id + "\",\"userId\":\"user-r\",\"quality\":300,\"activeShield\":" +
                          std::to_string(shieldEnd) + "}",
                      1);
    }
    // The duel screen's reports page, its rows by report index.
    CDuelMainContainer* ReportsPage()
    {
        // The reports have to be stored before this call, as the tests do, because the page is
        // opened and settled here and its rows are looked up right after.
        CDuelMainContainer::TDMCInitInfo info;
        info.viewMode = CDuelMainContainer::eReports;
        CDuelMainContainer* page = CBaseCCBLayer::OpenLayer<CDuelMainContainer>(info);
        Settle();
        return page;
    }
    static CDuelReportSlot* Row(CDuelMainContainer* page, const std::string& name)
    {
        // GetElement answers null past the last row, which ends the loop. The cast passes over
        // elements of another type, and a name that matches no row gives null, which the callers
        // check.
        for (int i = 0; page->GetReports()->GetElement(i) != nullptr; ++i)
            if (auto* row = dynamic_cast<CDuelReportSlot*>(page->GetReports()->GetElement(i)))
                if (row->getName() == name)
                    return row;
        return nullptr;
    }
    // Taps the row and waits for its blackboard to answer.
    void Toggle(CDuelReportSlot* row)
    {
        // The same touch opens a closed row and closes an open one, so the caller has to know the
        // state the row is in.
        row->OnTouch();
        // The request is answered only while the server is updated, hence the pumping by hand. A
        // row that isn't loading, such as one being closed, skips the loop, and the limit of 60
        // rounds keeps a request without an answer from hanging the test.
        for (int i = 0; i < 60 && row->IsLoading(); ++i)
        {
            m_server->Update();
            Step(2);
        }
        Settle();
    }
    // A duel of that type against "user-r", as the duel manager makes it (no rival team).
    CDuel* Duel(int type, int rivalQuality = 400, const std::string& rival = "user-r")
    {
        // The duel's data is made by the manager first and the CDuel is then set up over it, so
        // the offer is also known to the manager and can be found there by its rival.
        CDuelData::TDDInitInfo info;
        info.defID = CDuelData::GetDuelDef()->GetID();
        info.duelType = type;
        info.rivalUserId = rival;
        info.rivalDataId = "md-" + rival;
        info.rivalQuality = rivalQuality;
        info.rivalJackpot = 60;
        CDuelData* data = Duels().InstanceNewDuel(info);
        // The fixture owns one CDuel at a time. A second call destroys the one before, so a
        // pointer returned earlier is good only until the next call or until TearDown.
        m_duel = std::make_unique<CDuel>();
        CDuel::TInitInfo duel;
        duel.definition = CDuelData::GetDuelDef();
        duel.data = data;
        EXPECT_TRUE(m_duel->Init(duel));
        return m_duel.get();
    }
    void SetUp() override
    {
        // The base goes first because the next line already uses the server. The "sharedTeam" type
        // is registered for the tests that publish a rival's team with WeakRivalTeam.
        ChallengeScreenTest::SetUp();
        m_server->RegisterEntityType("sharedTeam", false, false);
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown has returned, so without this reset the duel
        // would outlive whatever the base takes down on the next line.
        m_duel.reset();
        ChallengeScreenTest::TearDown();
    }
    static std::string Text(kengine::Node* node)
    {
        auto* label = dynamic_cast<CShadowLabel*>(node);
        return label != nullptr ? label->getString() : "<none>";
    }

    // A rival as the duel manager keeps him: his public profile (a shield of three layers) and his
    // blackboard, both under his main data "md-<user>".
    struct SRival
    {
        // Everything after the user has a default and the constructor isn't explicit, so a table
        // can write {"user-free"} for an even, unshielded rival without a club association.
        SRival(std::string user, int quality = -1, int shieldEnd = 0, int dayReports = 0, std::string assocId = "",
               std::string assocName = "", std::string favTeam = "")
            : user(std::move(user)), quality(quality), shieldEnd(shieldEnd), dayReports(dayReports),
              assocId(std::move(assocId)), assocName(std::move(assocName)), favTeam(std::move(favTeam))
        {
        }
        std::string user;
        int quality; // -1: the player's own; 0: no duel team
        // In server seconds, like Now(). 0 lies far in the past, so it stands for no shield.
        int shieldEnd;
        int dayReports;
        std::string assocId, assocName, favTeam;
    };
    // Builds what a rival row is initialised from. The returned struct holds bare pointers, whose
    // objects stay with the fixture until the test's end.
    CDuelRivalSlot::TDRSInitInfo Rival(const SRival& r)
    {
        auto profile = std::make_unique<CSharedProfileData>();
        const std::string text = "{\"id\":\"md-" + r.user + "\",\"userID\":\"" + r.user + "\",\"nick\":\"Nick " + r.user +
                                 "\",\"favTeamName\":\"" + r.favTeam + "\",\"profile\":{\"teamName\":\"Club " + r.user + "\",\"numShieldElements\":3}}";
        EXPECT_TRUE(CVexaStorageMgr::LoadObjectFromText(*profile, CGameObjectData::kTransientOwner, text));
        auto board = std::make_unique<CMPBlackBoardData>();
        // A quality of -1 is replaced by the player's own, which makes the rival an even one. 0 is
        // passed on as it is and means a rival without a duel team, which is why the test is for
        // >= 0 and not > 0.
        const std::string boardText =
            "{\"id\":\"md-" + r.user + "\",\"userId\":\"" + r.user + "\",\"quality\":" +
            std::to_string(r.quality >= 0 ? r.quality : CDuelData::OwnQuality()) + ",\"activeShield\":" +
            std::to_string(r.shieldEnd) + ",\"dayReports\":" + std::to_string(r.dayReports) + ",\"association\":\"" +
            r.assocId + "\",\"assocName\":\"" + r.assocName + "\"}";
        EXPECT_TRUE(CVexaStorageMgr::LoadObjectFromText(*board, CGameObjectData::kTransientOwner, boardText));
        CDuelRivalSlot::TDRSInitInfo row;
        row.duelType = CDuelData::eDuelRecommended;
        row.profile = profile.get();
        row.blackboard = board.get();
        // Moving a unique_ptr does not move the object it points to, so the pointers just put in
        // the row stay good, also when the vector grows with later rivals.
        m_profiles.push_back(std::move(profile));
        m_boards.push_back(std::move(board));
        return row;
    }
    // The page of the search view (it asks for nothing) with one row per rival, in that order.
    CDuelMainContainer* RivalsPage(const std::vector<SRival>& rivals)
    {
        // The rows are added by hand to the search view. The recommended view would fill the list
        // from its own request and mix its rivals with the test's.
        CDuelMainContainer::TDMCInitInfo info;
        info.viewMode = CDuelMainContainer::eSearch;
        CDuelMainContainer* page = CBaseCCBLayer::OpenLayer<CDuelMainContainer>(info);
        Settle();
        EXPECT_NE(page, nullptr);
        // The EXPECT above records the failure but lets the function go on, so the null is
        // answered here before the page is used.
        if (page == nullptr)
            return nullptr;
        for (const SRival& r : rivals)
            page->GetRivals()->AddElement(Rival(r), false);
        Settle();
        return page;
    }
    static CDuelRivalSlot* RivalRow(CDuelMainContainer* page, const std::string& user)
    {
        // Rows are found by the rival's user id and not by their index, so the tests don't depend
        // on where the list puts them.
        for (int i = 0; page->GetRivals()->GetElement(i) != nullptr; ++i)
            if (auto* row = dynamic_cast<CDuelRivalSlot*>(page->GetRivals()->GetElement(i)))
                if (row->GetRivalUserId() == user)
                    return row;
        return nullptr;
    }
    // The rival's published team on the backend: a club without players (too weak to duel).
    void WeakRivalTeam(const std::string& user)
    {
        // The team goes under the rival's main data id, the same "md-" id that Rival() gives his
        // profile and blackboard.
        m_server->Put("sharedTeam", "md-" + user, "{\"id\":\"md-" + user + "\",\"teamName\":\"Club " + user + "\"}", 1);
    }
    // The profile screens' opener, recording what a link asks for while the test runs.
    struct SOpened
    {
        SOpened()
        {
            // The opener is a global hook, and the lambda captures this, so the object has to stay
            // where it was built while it is installed. The previous opener is kept to be put
            // back.
            m_previous = CProfileNode::SetProfileOpener([this](const CProfileNode::SOpenRequest& request) {
                requests.push_back(request);
                return true;
            });
        }
        // Putting the previous opener back keeps later taps, in this test or the next, from
        // calling a lambda whose object is gone.
        ~SOpened() { CProfileNode::SetProfileOpener(m_previous); }
        std::vector<CProfileNode::SOpenRequest> requests;
        CProfileNode::TProfileOpener m_previous;
    };

    std::unique_ptr<CDuel> m_duel;
    // These two vectors own the data behind the rows and behind the candidates given to the duel
    // manager, both of which hold bare pointers.
    std::vector<std::unique_ptr<CSharedProfileData>> m_profiles;
    std::vector<std::unique_ptr<CMPBlackBoardData>> m_boards;
};

// Three reports over two items: item 100 appears in the first two and item 106 in the last two, so
// a sum per item differs from a sum per report and the two lists have different lengths.
TEST_F(DuelScreens, TheReportsPopupSumsThePendingRewardsAndLeavesOnceCollected)
{
    Report("[[100,50]]", "rep-1");
    Report("[[100,30],[106,2]]", "rep-2");
    Report("[[106,1]]", "rep-3");
    CDuelReportPopup* popup = CDuelReportPopup::Open();
    Settle();
    ASSERT_NE(popup, nullptr);
    // Item 100 sums to 50 + 30 = 80 and item 106 to 2 + 1 = 3.
    EXPECT_EQ(popup->GetRewardTotals(), (std::map<int, int>{{100, 80}, {106, 3}}));
    // Indexes start at 0: with three reports element 2 is the last row and element 3 does not
    // exist. The rewards list below is checked in the same way for two items.
    EXPECT_NE(popup->GetReports()->GetElement(2), nullptr);
    EXPECT_EQ(popup->GetReports()->GetElement(3), nullptr) << "one row per pending report";
    EXPECT_NE(popup->GetRewards()->GetElement(1), nullptr);
    EXPECT_EQ(popup->GetRewards()->GetElement(2), nullptr) << "one row per item";
    CNormalButton* accept = popup->GetAcceptButton();
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(Press(accept->GetButton()));
    // The popup stays until the collection has been answered, so the server is pumped until it
    // goes, for at most 60 rounds. The checks after the loop tell which of the two ended it.
    for (int i = 0; i < 60 && Top<CDuelReportPopup>() != nullptr; ++i)
    {
        m_server->Update();
        Step(5);
    }
    EXPECT_EQ(Top<CDuelReportPopup>(), nullptr) << "collected: the popup left";
    EXPECT_TRUE(Duels().GetPendingDuelReports().empty());
}

// Opening a report row loads the attacker's blackboard: revenge is offered once per report and
// never while the attacker is shielded; a blackboard that does not load counts as an hour's shield.
TEST_F(DuelScreens, AReportRowOpensItsDetailAndOffersRevengeOnlyOnceAndUnshielded)
{
    struct SCase
    {
        const char* id;
        const char* members;
        int shieldEnd; // -1: no blackboard
        bool revengeEnabled;
        bool shieldShown;
    };
    // The shield ends are relative to the clock at this point. The margins of 10 seconds back and
    // 500 ahead leave room for the seconds that pass while the rows are opened. The "revenged"
    // case has no shield, so its disabled button can only come from the revenge already taken.
    const SCase cases[] = {
        {"open", "", Now() - 10, true, false},
        {"shielded", "", Now() + 500, false, true},
        {"noBoard", "", -1, false, true},
        {"revenged", ",\"revenged\":true", Now() - 10, false, false},
    };
    for (const SCase& c : cases)
    {
        // The -1 case gets its report but no blackboard, so the load made by its row finds
        // nothing.
        AttackReport(c.id, c.members);
        if (c.shieldEnd >= 0)
            AttackerBoard(c.id, c.shieldEnd);
    }
    CDuelMainContainer* page = ReportsPage();
    ASSERT_NE(page, nullptr);
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        const SCase& c = cases[i];
        // The i-th stored report carries the name "duelReport<i>", which lets the case table and
        // the rows share one index.
        CDuelReportSlot* row = Row(page, "duelReport" + std::to_string(i));
        ASSERT_NE(row, nullptr) << c.id;
        // The pointers are compared, not the ids: the row shows the stored report itself.
        ASSERT_EQ(row->GetReport(), Duels().GetDuelReport(i)) << "rows in stored order";
        EXPECT_EQ(Text(row->GetMember("nickRival")), "Ravel") << c.id;
        // The report and the row name their sides the other way round. The attacker is "local" in
        // the report, and his 2 goals go to the row's rival label, while the player's goal goes to
        // the row's local label.
        EXPECT_EQ(Text(row->GetMember("resultadoRivalLbl")), "2") << c.id;
        EXPECT_EQ(Text(row->GetMember("resultadoLocalLbl")), "1") << c.id;
        EXPECT_EQ(row->GetInfo(), nullptr) << "the detail comes with the first opening";
        Toggle(row);
        CDuelReportSlotInfo* detail = row->GetInfo();
        ASSERT_NE(detail, nullptr) << c.id;
        EXPECT_EQ(row->GetState(), CExpandableSlot::eStateOpen) << c.id;
        EXPECT_TRUE(row->GetMember("backSelect")->isVisible()) << c.id;
        EXPECT_EQ(detail->GetRevengeButton()->isEnabled(), c.revengeEnabled) << c.id;
        EXPECT_EQ(detail->GetMember("nodeEscudo")->isVisible(), c.shieldShown) << c.id;
        // The assumed shield is counted from the moment the load failed, a little before this
        // line, so its end may fall behind Now() plus the constant. Five seconds of slack absorb
        // that.
        if (c.shieldEnd < 0)
        {
            EXPECT_GE(detail->GetAttackerShieldEnd(), Now() + CDuelReportSlot::kUnknownShieldSeconds - 5) << c.id;
        }
        // Closed and opened again: the same detail, its first shield end kept.
        Toggle(row);
        EXPECT_EQ(row->GetState(), CExpandableSlot::eStateClosed) << c.id;
        EXPECT_FALSE(row->GetMember("backSelect")->isVisible()) << c.id;
        // The third toggle opens the row again and must find the detail made by the first. The
        // fourth closes it, so that the next case starts with every row shut.
        Toggle(row);
        EXPECT_EQ(row->GetInfo(), detail) << c.id;
        Toggle(row);
    }
    // Only the unshielded, unrevenged report's button starts a revenge (the first, pressed last:
    // without a championship manager here it ends in the error popup). One row open at a time.
    for (size_t i = sizeof(cases) / sizeof(cases[0]); i-- > 0;)
    {
        // The loop tests i and then decrements it, so the body sees 3, 2, 1, 0 and the unsigned
        // index stops without wrapping. That leaves the "open" case, whose press ends in an error
        // popup, for last, when no other row has to be tapped after it.
        CDuelReportSlot* row = Row(page, "duelReport" + std::to_string(i));
        Toggle(row);
        ASSERT_EQ(row->GetState(), CExpandableSlot::eStateOpen) << cases[i].id;
        // The capture starts after the row was opened, so its count covers the press alone.
        testsupport::LogCapture log;
        // The result of Press is ignored on purpose: in three of the four cases the button is
        // disabled, and the log tells whether a revenge began.
        Press(row->GetInfo()->GetRevengeButton());
        Settle();
        EXPECT_EQ(log.Count("CDuelReportSlotInfo: revenge against user-r"), cases[i].revengeEnabled ? 1 : 0)
            << cases[i].id;
        Toggle(row);
    }
}

TEST_F(DuelScreens, AReportsDetailShowsItsRewardsAndHidesTheLinesItHasNoRewardFor)
{
    // The rewards are stored with item 106 first, so the order checked below must come from
    // sorting by item id and not from the report. The negative quantity is a loss and has to keep
    // its sign.
    AttackReport("two", ",\"rewards\":[[106,-4],[100,120]]");
    AttackReport("none", "");
    CDuelMainContainer* page = ReportsPage();
    ASSERT_NE(page, nullptr);
    CDuelReportSlot* two = Row(page, "duelReport0");
    CDuelReportSlot* none = Row(page, "duelReport1");
    ASSERT_TRUE(two != nullptr && none != nullptr);
    Toggle(two);
    Toggle(none);
    ASSERT_TRUE(two->GetInfo() != nullptr && none->GetInfo() != nullptr);
    // The lowest item id first.
    EXPECT_EQ(Text(two->GetInfo()->GetMember("recompensaLbl01")).rfind("120 ", 0), 0u)
        << Text(two->GetInfo()->GetMember("recompensaLbl01"));
    // rfind with position 0 can only match at the very start, so this is a starts-with test. The
    // blank after the number keeps "-4" from matching "-40".
    EXPECT_EQ(Text(two->GetInfo()->GetMember("recompensaLbl02")).rfind("-4 ", 0), 0u);
    // A label and its icon are hidden together. An icon left behind on an empty line would fail
    // here.
    for (const char* line : {"recompensaLbl01", "recompensaLbl02", "iconContainer01", "iconContainer02"})
        EXPECT_FALSE(none->GetInfo()->GetMember(line)->isVisible()) << line;
}

TEST_F(DuelScreens, TheRewardsPanelShowsWhatTheDuelsTypeAndDifficultyOffer)
{
    // One panel is initialised four times without an End between, so each Init must also undo what
    // the one before had shown. The prize node, for instance, is hidden by the third and shown by
    // the fourth.
    auto* panel = CBaseCCBLayer::TakeLayer<CDuelRewards>();
    ASSERT_NE(panel, nullptr);
    CDuelRewards::CRewardsInitInfo info;
    info.duel = Duel(CDuelData::eDuelSearched);
    ASSERT_TRUE(panel->Init(info));
    EXPECT_TRUE(panel->GetMember("noRegalosLbl")->isVisible()) << "a searched rival gives no prize";
    EXPECT_FALSE(panel->GetMember("nodePremios")->isVisible());
    EXPECT_EQ(Text(panel->GetMember("wNumLbl")), std::to_string(m_duel->GetDuelData()->GetPrestigeBetWin()));

    // Making this duel destroys the first one, so the panel must be given the new pointer before
    // it is used again.
    info.duel = Duel(CDuelData::eDuelRevenge);
    ASSERT_TRUE(panel->Init(info));
    EXPECT_TRUE(panel->GetMember("nodeRevancha")->isVisible());
    EXPECT_FALSE(panel->GetMember("noRegalosLbl")->isVisible());

    // A rival far weaker than the player: the bully text, no bets.
    info.duel = Duel(CDuelData::eDuelRecommended, 150);
    ASSERT_TRUE(panel->Init(info));
    // Guards the premise of the case: a rival quality of 150 has to be difficulty 0 against this
    // player, or the checks below would be about something else.
    ASSERT_EQ(m_duel->GetDuelData()->GetDifficulty(), 0);
    EXPECT_EQ(Text(panel->GetMember("wNumLbl")), "-");
    EXPECT_TRUE(panel->GetMember("noRegalosLbl")->isVisible());
    EXPECT_FALSE(panel->GetMember("nodePremios")->isVisible());

    // An even rival: the difficulty's four candidate prizes.
    info.duel = Duel(CDuelData::eDuelRecommended, CDuelData::OwnQuality());
    ASSERT_TRUE(panel->Init(info));
    // A rival of the player's own quality has to land on difficulty 2, the one whose prizes are
    // listed here.
    ASSERT_EQ(m_duel->GetDuelData()->GetDifficulty(), 2);
    EXPECT_TRUE(panel->GetMember("nodePremios")->isVisible());
    for (int i = 0; i < CDuelRewards::kPrizes; ++i)
        EXPECT_TRUE(panel->GetPrize(i) != nullptr && panel->GetPrize(i)->isVisible()) << i;
    // The panel was taken and initialised by hand and not opened on the scene, so it is ended by
    // hand as well.
    panel->End();
}
// No screen of the game selects the search view; a reused page starts it empty each time.
TEST_F(DuelScreens, TheSearchViewOffersAnEmptyBoxOfFiftyLettersAndDigits)
{
    // The view is chosen through viewMode when the page opens, and later through SetViewMode. The
    // test takes both ways into the search view.
    CDuelMainContainer::TDMCInitInfo info;
    info.viewMode = CDuelMainContainer::eSearch;
    CDuelMainContainer* page = CBaseCCBLayer::OpenLayer<CDuelMainContainer>(info);
    Settle();
    ASSERT_NE(page, nullptr);
    CCCBTextInput* input = page->GetTextInput();
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->isVisible());
    // A key without a text comes back unchanged, so the comparison on the next line would also
    // hold with the bare key on both sides. This check rules that out first.
    EXPECT_NE(Localized("##IDS_DUELS_SEARCH_LABEL##"), "##IDS_DUELS_SEARCH_LABEL##") << "the hint's text is shipped";
    EXPECT_EQ(input->GetHintValue(), Localized("##IDS_DUELS_SEARCH_LABEL##"));
    EXPECT_EQ(input->GetString(), "");
    ASSERT_NE(input->GetEditBox(), nullptr);
    EXPECT_EQ(input->GetEditBox()->getMaxLength(), 50);
    // The characters not allowed are dropped and the rest is kept, blank included: "!" and "#" go
    // and "Ana 7" stays.
    EXPECT_EQ(input->CheckText("Ana 7!#"), "Ana 7") << "letters, digits and blanks only";
    // The text is set, the view left and entered again. The box is empty afterwards, so the
    // clearing comes with the switch and doesn't need a new page.
    input->SetString("Ravel");
    page->SetViewMode(CDuelMainContainer::eRecommended);
    Settle();
    page->SetViewMode(CDuelMainContainer::eSearch);
    EXPECT_EQ(input->GetString(), "");
}

TEST_F(DuelScreens, TheSearchPopupSendsTheSelectedCriterionAndTextAndOpensOnce)
{
    // The call returns at once with a pending result, which is completed later by the popup's
    // search button. The test keeps the pointer and reads it after each press.
    TVexaLatentResult<std::string>* result = CDuelSearchCriteria::ShowPopUp();
    Settle();
    auto* popup = Top<CDuelSearchCriteria>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(result->IsPending());
    // While the popup is up, a second call answers with a result that has already failed, and the
    // first result stays pending for its own popup.
    EXPECT_TRUE(CDuelSearchCriteria::ShowPopUp()->IsFailed()) << "a second open is refused";
    std::vector<int> criteria;
    for (const CDuelSearchCriteriaSlot* row : popup->GetRows())
        criteria.push_back(row->GetCriterion());
    EXPECT_EQ(criteria, (std::vector<int>{3, 0, 1, 2}));
    // Y grows upwards, so a row shown higher has the greater Y. The order of GetRows and the order
    // on screen are checked apart, since one could hold without the other.
    for (size_t i = 1; i < popup->GetRows().size(); ++i)
        EXPECT_GT(popup->GetRows()[i - 1]->getPositionY(), popup->GetRows()[i]->getPositionY())
            << "shown top to bottom in that order: " << i;
    ASSERT_NE(popup->GetSelected(), nullptr);
    EXPECT_EQ(popup->GetSelected()->GetCriterion(), 3) << "the club name is selected first";
    EXPECT_TRUE(popup->GetRows()[0]->IsSelected());
    EXPECT_FALSE(popup->GetRows()[1]->IsSelected());
    // Press must succeed although the box is still empty: the button is enabled, and it is its
    // handler that refuses to send.
    ASSERT_TRUE(Press(popup->GetSearchButton()));
    Settle();
    EXPECT_TRUE(result->IsPending()) << "an empty text sends nothing";
    EXPECT_EQ(Top<CDuelSearchCriteria>(), popup);
    popup->GetTextInput()->SetString("abc");
    ASSERT_TRUE(Press(popup->GetSearchButton()));
    // The result is complete as soon as the press returns. Its value is the criterion, a colon and
    // the text, here criterion 3 and "abc". That the popup has left is checked only after Settle.
    ASSERT_TRUE(result->IsSucceeded());
    EXPECT_EQ(result->GetResult(), "3:abc");
    Settle();
    EXPECT_EQ(Top<CDuelSearchCriteria>(), nullptr);
}

// A rival row: the nick links to the rival's profile, the association (when he has one) to his
// association right after his club's name; the favourite team, or "-", follows its caption.
TEST_F(DuelScreens, ARivalRowLinksTheNickAndTheAssociationAndPlacesThemAfterTheirCaptions)
{
    // The two rivals differ in the association and the favourite team, so each optional part is
    // seen once filled and once empty.
    CDuelMainContainer* page = RivalsPage({{"user-a", -1, 0, 0, "assoc-7", "Harbour Lions", "Northgate"},
                                           {"user-b", -1, 0, 0, "", "", ""}});
    ASSERT_NE(page, nullptr);
    CDuelRivalSlot* member = RivalRow(page, "user-a");
    CDuelRivalSlot* loner = RivalRow(page, "user-b");
    ASSERT_TRUE(member != nullptr && loner != nullptr);
    for (CDuelRivalSlot* row : {member, loner})
    {
        auto* nick = dynamic_cast<CShadowLabel*>(row->GetMember("nickLbl"));
        ASSERT_NE(nick, nullptr);
        // The link modes seen in this test are 2 for a link to a profile, 3 for one to an
        // association and 0 for a label that doesn't react.
        EXPECT_EQ(nick->GetLinkMode(), 2) << row->GetRivalUserId();
    }
    auto* assoc = dynamic_cast<CShadowLabel*>(member->GetMember("asociacionLbl"));
    kengine::Node* team = member->GetMember("equipoLbl");
    ASSERT_TRUE(assoc != nullptr && team != nullptr);
    EXPECT_EQ(assoc->getString(), "( Harbour Lions )");
    EXPECT_EQ(assoc->GetLinkMode(), 3);
    // The label starts where the club's name ends, plus a gap of 7. The content size ignores the
    // node's own scale, so the width has to be multiplied by it. The favourite team below follows
    // its caption in the same way with a gap of 5.
    EXPECT_FLOAT_EQ(assoc->getPositionX(), team->getPositionX() + team->getContentSize().width * team->getScaleX() + 7.0f);
    auto* none = dynamic_cast<CShadowLabel*>(loner->GetMember("asociacionLbl"));
    EXPECT_EQ(none->getString(), "");
    EXPECT_EQ(none->GetLinkMode(), 0) << "no association, no link";
    for (CDuelRivalSlot* row : {member, loner})
    {
        kengine::Node* caption = row->GetMember("equipoFavTituloLbl");
        kengine::Node* fav = row->GetMember("equipoFavLbl");
        EXPECT_EQ(Text(caption), Localized("##IDS_FAVTEAM_TITLE##") + ":");
        EXPECT_FLOAT_EQ(fav->getPositionX(), caption->getPositionX() + caption->getContentSize().width * caption->getScaleX() + 5.0f);
    }
    EXPECT_EQ(Text(member->GetMember("equipoFavLbl")), "Northgate");
    EXPECT_EQ(Text(loner->GetMember("equipoFavLbl")), "-");

    // Tapping the links asks for the rival's profile (user and main data) and his association.
    SOpened opened;
    // The opener is replaced before the first tap, so both requests land in the recorder, in the
    // order of the taps.
    ASSERT_TRUE(kengine::TestDriver::tap(member->GetMember("nickLbl")));
    ASSERT_TRUE(kengine::TestDriver::tap(assoc));

    ASSERT_EQ(opened.requests.size(), 2u);
    EXPECT_FALSE(opened.requests[0].isAssociation);
    EXPECT_EQ(opened.requests[0].id, "user-a");
    EXPECT_EQ(opened.requests[0].profileId, "md-user-a");
    EXPECT_TRUE(opened.requests[1].isAssociation);
    EXPECT_EQ(opened.requests[1].id, "assoc-7");

    // The row reused for a rival without association keeps no link of the first.
    member->End();
    ASSERT_TRUE(member->Init(Rival({"user-c", -1, 0, 0, "", "", ""})));
    EXPECT_EQ(assoc->getString(), "");
    EXPECT_EQ(assoc->GetLinkMode(), 0);
    // ... and shows the new rival's shield alone.
    kengine::Node* shield = member->GetMember("iconShield");
    ASSERT_NE(shield, nullptr);
    // Exactly one child: the first rival's shield was taken off before the second's was added. The
    // shield itself has three layers, from the numShieldElements of 3 that Rival() writes.
    ASSERT_EQ(shield->getChildrenCount(), 1u);
    EXPECT_EQ(shield->getChildren().front()->getChildrenCount(), 3u) << "one layer per item of his shield";
}

// A drag that starts on a rival's nick scrolls the list and opens no profile.
TEST_F(DuelScreens, ADragStartingOnARivalsNickScrollsTheList)
{
    // Eight rows are meant to be more than the list shows at once, since a list that fits has
    // nowhere to scroll.
    std::vector<SRival> rivals;
    for (int i = 0; i < 8; ++i)
        rivals.push_back({"user-" + std::to_string(i), -1, 0, 0, "", "", ""});
    CDuelMainContainer* page = RivalsPage(rivals);
    ASSERT_NE(page, nullptr);
    CScrollList* list = page->GetRivals()->GetScrollList();
    ASSERT_NE(list, nullptr);
    // The second row from the top, wholly shown.
    CDuelRivalSlot* row = RivalRow(page, "user-1");
    ASSERT_NE(row, nullptr);
    kengine::Node* nick = row->GetMember("nickLbl");
    // A drag starts at a point of the screen, so the nick has to be in view. On a hidden row the
    // drag would begin outside the list.
    ASSERT_TRUE(kengine::TestDriver::isShown(nick));
    SOpened opened;
    // The offset is copied before the drag so that the move can be told from where the list stood.
    const kengine::Point before = list->getContentOffset();
    const kengine::Point start = kengine::TestDriver::worldCenter(nick);
    kengine::TestDriver::drag(start, start + kengine::Point(0.0f, 60.0f), 6);
    Settle();
    EXPECT_NE(list->getContentOffset().y, before.y) << "the list scrolled";
    // The opener was replaced before the drag, so a profile asked for by the release of the finger
    // would have been recorded.
    EXPECT_TRUE(opened.requests.empty()) << "a drag is no tap";
}

// Who can be attacked: no duel team, a shield, the day's reports, the duels played today.
TEST_F(DuelScreens, ARivalRowAnswersATapByTheRivalsShieldReportsAndDuelsPlayed)
{
    // The clock is read once, so that every row of the table is built against the same second.
    const int now = Now();
    struct SCase
    {
        SRival rival;
        int played; // duels against him today
        bool shielded;
        const char* notice; // "escudoLbl" when shown, else empty
        const char* popup;  // the warning a tap opens, else none
        bool creates;
    };
    // The "user-ended" shield ends at the very second the table is built, which already counts as
    // over. The "user-reports" rival has no shield end but 20 reports today, and the row treats
    // him as shielded. The rival without a team shows a notice, yet a tap opens no popup and makes
    // no duel.
    const SCase cases[] = {
        {{"user-free"}, 0, false, "", nullptr, true},
        {{"user-shield", -1, now + 600}, 0, true, "##IDS_DUELS_ACTIVE_SHIELD##", "##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_BODY##", false},
        {{"user-ended", -1, now}, 0, false, "", nullptr, true},
        {{"user-reports", -1, 0, 20}, 0, true, "##IDS_DUELS_ACTIVE_SHIELD##", "##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_BODY##", false},
        {{"user-twice"}, 2, false, "", "##IDS_DUEL_MORETHAN_2DUELS_BODY##", false},
        {{"user-noteam", 0}, 0, false, "##IDS_DUEL_MORETHAN_2DUELS_STATE##", nullptr, false},
    };
    // The duels already played are started before the page is opened, so the rows find them when
    // they are built and tapped.
    std::vector<SRival> rivals;
    for (const SCase& c : cases)
    {
        rivals.push_back(c.rival);
        for (int i = 0; i < c.played; ++i)
        {
            CDuelData::TDDInitInfo duel;
            duel.defID = CDuelData::GetDuelDef()->GetID();
            duel.rivalUserId = c.rival.user;
            duel.rivalDataId = "md-" + c.rival.user;
            // Making a duel only offers it; it counts as played once it is started, through the id
            // of its data.
            ASSERT_TRUE(Duels().StartDuel(Duels().InstanceNewDuel(duel)->GetDataID()));
        }
    }
    CDuelMainContainer* page = RivalsPage(rivals);
    ASSERT_NE(page, nullptr);
    for (const SCase& c : cases)
    {
        CDuelRivalSlot* row = RivalRow(page, c.rival.user);
        ASSERT_NE(row, nullptr) << c.rival.user;
        EXPECT_EQ(row->IsShielded(), c.shielded) << c.rival.user;
        // An empty notice in the table means that the whole notice node is hidden, so its label is
        // read only in the other cases.
        EXPECT_EQ(row->GetMember("nodeEscudo")->isVisible(), c.notice[0] != '\0') << c.rival.user;
        if (c.notice[0] != '\0')
        {
            EXPECT_EQ(Text(row->GetMember("escudoLbl")), Localized(c.notice)) << c.rival.user;
        }
        // A new capture for each rival keeps the count below to the lines of his own tap.
        testsupport::LogCapture log;
        row->OnTouch();
        Step(2);
        auto* popup = Top<CBasicPopup>();
        // Popup and expectation are compared as two booleans, so a warning that is missing and one
        // that shouldn't be there both fail.
        EXPECT_EQ(popup != nullptr, c.popup != nullptr) << c.rival.user;
        if (popup != nullptr && c.popup != nullptr)
        {
            EXPECT_NE(kengine::TestDriver::findByLabelText(popup, Localized(c.popup)), nullptr) << c.rival.user;
            EXPECT_NE(kengine::TestDriver::findByLabelText(popup, Localized("##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_TITLE##")),
                      nullptr)
                << c.rival.user;
            // The warning is accepted directly, without a press, so that it leaves the page free
            // for the next rival's tap.
            popup->OnAccept(nullptr, 0);
        }
        EXPECT_EQ(log.Count("CDuelRivalSlot: duel against " + c.rival.user), c.creates ? 1 : 0) << c.rival.user;
        // A tap that makes a duel puts other layers over the page. The loop waits, for at most 60
        // rounds, until the page is on top again, and answers an error popup that comes up on the
        // way through its retry handler.
        for (int i = 0; i < 60 && Top<CDuelMainContainer>() != page; ++i)
        {
            m_server->Update();
            Step(5);
            if (auto* error = Top<CErrorPopup>())
                error->OnRetry(nullptr, 0);
        }
    }
}

// The play page asks for recommended rivals each time it is built. The duel tutorial starts only
// once rivals are listed: neither a failed request nor a list that came back empty (it would
// point at no row) starts it, and both show the no-rivals notice.
TEST_F(DuelScreens, ThePlayPageListsTheRecommendedRivalsAndStartsTheTutorialOnlyOverRows)
{
    // The four cases cross the two conditions for the tutorial, that it was asked for and that a
    // rival is listed. It starts only in the last, where both hold.
    struct SCase
    {
        const char* name;
        int teams; // 0: no rival known (the search finds nobody); 1: a rival without a published team
                   // (his blackboard's quality holds); 2: a team too weak to duel
        bool tutorial;
        bool listed;
    };
    // In this order: the manager keeps the rivals it knows.
    const SCase cases[] = {
        {"failed", 0, true, false},
        {"emptySuccess", 2, true, false},
        {"rivalsNoTutorial", 1, false, true},
        {"rivals", 1, true, true},
    };
    // The city's tutorial manager over the new city's record: 56178 not done.
    ASSERT_TRUE(CTutorialMgr::GetInstance() != nullptr && City().GetTutorialMgrData() != nullptr);
    // The tutorial must still be open in the record, otherwise the cases that expect no start
    // would pass for the wrong reason.
    ASSERT_FALSE(City().GetTutorialMgrData()->IsTutoDone(CDuelSlot::kDuelTutorial));
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string user = std::string("user-") + c.name;
        // With 0 the manager is told of no rival, so the first case must run before any other has
        // added one. The candidates of later cases add up: the last runs with three known, of
        // which the one with the weak team isn't listed.
        if (c.teams != 0)
        {
            CDuelRivalSlot::TDRSInitInfo rival = Rival({user});
            if (c.teams == 2)
                WeakRivalTeam(user);
            // The manager gets bare pointers. The profile and the blackboard stay in the fixture's
            // vectors, so the candidate outlives this block and the page.
            CDuelMgr::GetInstance()->AddCandidate(rival.profile, rival.blackboard);
        }
        // The capture has to exist before the page is opened, because the loop below waits for a
        // line that the page may log early.
        testsupport::LogCapture log;
        CDuelMainContainer::TDMCInitInfo info;
        info.viewMode = CDuelMainContainer::eRecommended;
        info.showDuelTutorial = c.tutorial;
        CDuelMainContainer* page = CBaseCCBLayer::OpenLayer<CDuelMainContainer>(info);
        ASSERT_NE(page, nullptr);
        // The first line logged by the page marks the answer to its request, be it a list or a
        // failure. Up to 100 rounds are given, and the checks after Settle fail if none came.
        for (int i = 0; i < 100 && log.Count("CDuelMainContainer: ") == 0; ++i)
        {
            m_server->Update();
            Step(2);
        }
        Settle();
        EXPECT_EQ(page->GetRivals()->GetElement(0) != nullptr, c.listed);
        // Shown top to bottom in the list's order ("duelRival<i>" is the i-th rival).
        float above = 1e9f;
        // The names are tried up to index 7 and absent ones are passed over, so the loop also
        // suits the cases without rows. The start value of 1e9 lets the first row pass.
        for (int i = 0; i < 8; ++i)
            if (kengine::Node* row = kengine::TestDriver::findByName(page, "duelRival" + std::to_string(i)))
            {
                EXPECT_LT(row->getPositionY(), above) << i;
                above = row->getPositionY();
            }
        EXPECT_EQ(page->GetMember("noDuelosLbl")->isVisible(), !c.listed);
        if (!c.listed)
        {
            EXPECT_EQ(Text(page->GetMember("noDuelosLbl")), Localized("##IDS_DUEL_LIST_EMPTY##"));
        }
        // The conjunction binds tighter than the conditional, so one start is expected when both
        // flags are true and none otherwise.
        EXPECT_EQ(log.Count("tutorial 56178 started"), c.tutorial && c.listed ? 1 : 0);
        EXPECT_EQ(Top<CWaitPopup>(), nullptr) << "the wait popup closed";
        // The page is taken away so that the next case builds its own and asks again.
        m_scene->PopLayer(page);
        Settle();
    }
}

// The reports tab lists the stored reports in stored order, the first 20 at most.
TEST_F(DuelScreens, TheReportsPageListsTheFirstTwentyStoredReports)
{
    // One report more than the page shows, so that the limit is met: names 0 to 19 exist and 20
    // does not.
    for (int i = 0; i < 21; ++i)
        AttackReport("r" + std::to_string(i), "");
    CDuelMainContainer* page = ReportsPage();
    ASSERT_NE(page, nullptr);
    float above = 1e9f;
    for (int i = 0; i < 20; ++i)
    {
        CDuelReportSlot* row = Row(page, "duelReport" + std::to_string(i));
        ASSERT_NE(row, nullptr) << i;
        // The pointer comparison ties each name to its place in the store, and the Y check that
        // follows ties it to its place on screen.
        EXPECT_EQ(row->GetReport(), Duels().GetDuelReport(i)) << i;
        EXPECT_LT(row->getPositionY(), above) << "shown top to bottom in stored order: " << i;
        above = row->getPositionY();
    }
    // Checked twice, by name and by index, so that a 21st row under another name would be noticed
    // too.
    EXPECT_EQ(Row(page, "duelReport20"), nullptr);
    EXPECT_EQ(page->GetReports()->GetElement(20), nullptr);
}

// A collect row colours the score by who lost: green when the attacker did, red when the player
// did, white for a draw.
TEST_F(DuelScreens, ACollectRowColoursTheScoreByWhoLost)
{
    struct SCase
    {
        int attackerGoals, playerGoals;
        kengine::Color3B colour;
    };
    // The first number is the attacker's: 0-2 is a win for the player and green, 3-1 a defeat and
    // red, 1-1 a draw and white. The three pairs differ, which lets a row be matched to its case
    // by the score alone.
    const SCase cases[] = {{0, 2, {103, 193, 37}}, {3, 1, {196, 48, 1}}, {1, 1, {255, 255, 255}}};
    for (size_t i = 0; i < 3; ++i)
    {
        // The report is written out here because Report() always stores a 1-1 score.
        const std::string text = "{\"id\":\"c" + std::to_string(i) + "\",\"userID\":\"user-r\",\"localID\":\"user-r\",\"visitorID\":\"" +
                                 m_user + "\",\"duelTS\":" + std::to_string(Now()) + ",\"localResult\":" +
                                 std::to_string(cases[i].attackerGoals) + ",\"visitorResult\":" +
                                 std::to_string(cases[i].playerGoals) + ",\"rewards\":[[100,5]]}";
        auto* report = new CDuelReportData();
        ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(*report, CGameObjectData::kTransientOwner, text));
        Duels().AddDuelReportBack(report);
    }
    CDuelReportPopup* popup = CDuelReportPopup::Open();
    Settle();
    ASSERT_NE(popup, nullptr);
    // Shown top to bottom in stored order.
    std::vector<std::pair<float, std::string>> shown;
    // Y is negated so that an ascending sort puts the highest row first. The elements may then
    // come from the list in any order, as only their place on screen is compared.
    for (int i = 0; i < 3; ++i)
        if (auto* row = dynamic_cast<CBaseCCBLayer*>(popup->GetReports()->GetElement(i)))
            shown.emplace_back(-row->getPositionY(), Text(row->GetMember("CCLabelResultadoA")));
    std::sort(shown.begin(), shown.end());
    ASSERT_EQ(shown.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(shown[i].second, std::to_string(cases[i].attackerGoals)) << i;
    // Counts the rows that found a case with both scores equal. Without it a row that matched no
    // case would skip its colour checks unnoticed.
    int seen = 0;
    for (int i = 0; i < 3; ++i)
    {
        auto* row = dynamic_cast<CBaseCCBLayer*>(popup->GetReports()->GetElement(i));
        ASSERT_NE(row, nullptr) << i;
        for (const SCase& c : cases)
        {
            if (Text(row->GetMember("CCLabelResultadoA")) != std::to_string(c.attackerGoals) ||
                Text(row->GetMember("CCLabelResultadoB")) != std::to_string(c.playerGoals))
                continue;
            ++seen;
            EXPECT_EQ(Text(row->GetMember("labelGuion")), "-");
            for (const char* label : {"labelGuion", "CCLabelResultadoA", "CCLabelResultadoB"})
            {
                // The dash has to take the colour as well as the two numbers, so the three labels
                // are checked alike.
                const kengine::Color3B colour = dynamic_cast<CShadowLabel*>(row->GetMember(label))->getColor();
                EXPECT_TRUE(colour == c.colour) << label << " of " << c.attackerGoals << "-" << c.playerGoals << ": "
                                                << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
            }
        }
    }
    EXPECT_EQ(seen, 3);

    // Each row's nicks and badges open the attacker's profile and the player's own.
    auto* row = dynamic_cast<CBaseCCBLayer*>(popup->GetReports()->GetElement(0));
    ASSERT_NE(row, nullptr);
    // The four taps go attacker's nick, attacker's badge, player's nick, player's badge. The
    // requests come in that order, so indexes 0 and 1 belong to the attacker and 2 and 3 to the
    // player.
    SOpened opened;
    for (const char* link : {"nickEquipoA", "CCNodeEscudoEquipoAmitad", "nickEquipoB", "CCNodeEscudoEquipoBmitad"})
        ASSERT_TRUE(kengine::TestDriver::tap(row->GetMember(link))) << link;
    ASSERT_EQ(opened.requests.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_FALSE(opened.requests[i].isAssociation) << i;
        EXPECT_EQ(opened.requests[i].id, i < 2 ? "user-r" : m_user) << i;
    }
    EXPECT_EQ(opened.requests[3].profileId, m_mgr->GetMainDataID());
}

// A report row shows the time of day and the date of the duel at the player's local hour (server
// time plus the hour offset): 23:05 two hours behind the player is 01:05 of the next day.
TEST_F(DuelScreens, AReportRowShowsTheDuelsLocalTimeAndDate)
{
    const int offset = CDataServices::GetServer()->GetHourOffset();
    // The integer division drops the time of day, so this is the next midnight. With Now() at
    // 100000 it is (1 + 1) * 86400 = 172800, and the local time below is 172800 + 3900 = 176700,
    // or 01:05.
    const int nextDay = (Now() / 86400 + 1) * 86400;
    const int local = nextDay + 3600 + 5 * 60;
    // 23:05 server time on the day before when the offset is 2.
    const int duelTS = local - 3600 * offset;
    const std::string text = "{\"id\":\"t1\",\"userID\":\"user-r\",\"localID\":\"user-r\",\"visitorID\":\"" + m_user +
                             "\",\"duelTS\":" + std::to_string(duelTS) + ",\"localResult\":1,\"visitorResult\":1}";
    auto* report = new CDuelReportData();
    ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(*report, CGameObjectData::kTransientOwner, text));
    Duels().AddDuelReportBack(report);
    CDuelMainContainer* page = ReportsPage();
    ASSERT_NE(page, nullptr);
    CDuelReportSlot* row = Row(page, "duelReport0");
    ASSERT_NE(row, nullptr);
    // The time of day is shown in fechaLbl and the date in horaLbl. The date must be that of the
    // local day, which differs from the server's whenever the offset carries the duel over
    // midnight.
    EXPECT_EQ(Text(row->GetMember("fechaLbl")), "01:05");
    EXPECT_EQ(Text(row->GetMember("horaLbl")), Utils::TimeToDateString(local));
    EXPECT_EQ(Utils::TimeToHourString(local - 2 * 3600), "23:05");
}

// A report row's two sides: the player's club from his own data, the attacker's from the
// report, each with its shield, team, goals and a nick linked to its profile.
TEST_F(DuelScreens, AReportRowShowsBothClubsWithTheirShieldsAndLinkedNicks)
{
    // The profile is copied, changed and handed back whole. Only the name and the number of shield
    // items matter here, and the change is made before the page builds its row.
    Profile::TProfileInfo look = Player().GetProfile();
    look.teamName = "Harbour Rovers";
    look.shieldItems.resize(2);
    Player().ChangeProfile(look);
    // Four shield elements for the attacker against two for the player, so that shields put on the
    // wrong sides would show in the layer counts.
    AttackReport("sides", ",\"localProfile\":{\"teamName\":\"Ravel United\",\"numShieldElements\":4}");
    CDuelMainContainer* page = ReportsPage();
    ASSERT_NE(page, nullptr);
    CDuelReportSlot* row = Row(page, "duelReport0");
    ASSERT_NE(row, nullptr);
    struct SSide
    {
        const char* shield;
        const char* team;
        const char* goals;
        const char* nick;
        std::size_t layers;
        std::string teamName, goalText, user, data;
    };
    // The player's side expects his own name and main data. The attacker's expects what the report
    // holds: the goals from localResult and the data id "md-sides", made from the report's id.
    const SSide sides[] = {
        {"iconShieldLocal", "equipoLocalLbl", "resultadoLocalLbl", "nickLocal", 2u, "Harbour Rovers", "1", m_user,
         m_mgr->GetMainDataID()},
        {"iconShieldRival", "equipoRivalLbl", "resultadoRivalLbl", "nickRival", 4u, "Ravel United", "2", "user-r",
         "md-sides"}};
    for (const SSide& side : sides)
    {
        kengine::Node* holder = row->GetMember(side.shield);
        ASSERT_NE(holder, nullptr) << side.shield;
        // The holder has one child, the shield, and it is the shield's own children that are the
        // layers.
        ASSERT_EQ(holder->getChildrenCount(), 1u) << side.shield;
        EXPECT_EQ(holder->getChildren().front()->getChildrenCount(), side.layers) << side.shield;
        EXPECT_EQ(Text(row->GetMember(side.team)), side.teamName);
        EXPECT_EQ(Text(row->GetMember(side.goals)), side.goalText);
        // A new recorder for each side, so the single request expected below is the one of this
        // tap.
        SOpened opened;
        ASSERT_TRUE(kengine::TestDriver::tap(row->GetMember(side.nick))) << side.nick;
        Settle();
        ASSERT_EQ(opened.requests.size(), 1u) << side.nick;
        EXPECT_EQ(opened.requests[0].id, side.user);
        EXPECT_EQ(opened.requests[0].profileId, side.data);
    }
}

// The attacker's side of a report's detail: his formation and strategy, or, when his summary has
// none, the player's own team's.
TEST_F(DuelScreens, AReportsDetailShowsThePlayersFormationForAnAttackerWithoutOne)
{
    // Both reports give the player's own formation and strategy, but only the first gives the
    // attacker's. The second therefore takes the fallback on the attacker's side alone.
    AttackReport("with", ",\"localPlayer\":{\"formation\":\"##IDS_F_RIVAL##\",\"strategy\":\"##IDS_S_RIVAL##\"},"
                         "\"visitorPlayer\":{\"formation\":\"##IDS_F_OWN##\",\"strategy\":\"##IDS_S_OWN##\"}");
    AttackReport("without", ",\"visitorPlayer\":{\"formation\":\"##IDS_F_OWN##\",\"strategy\":\"##IDS_S_OWN##\"}");
    // A shield end of 0 gives both attackers a blackboard that loads and has no shield.
    AttackerBoard("with", 0);
    AttackerBoard("without", 0);
    CDuelMainContainer* page = ReportsPage();
    ASSERT_NE(page, nullptr);
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    ASSERT_TRUE(player != nullptr && player->GetSelectedTeam() != nullptr);
    // The tactics are set on the player's team before a row is opened. The detail is made at the
    // first opening, so the fallback reads the team as it is then.
    player->GetSelectedTeam()->ChangeTacticConfig(Content().FindDefinition<CFormationDef>(6402),
                                                  Content().FindDefinition<CStrategyDef>(6302));
    // The expected fallback is computed from the team itself and not written as a text, so it
    // follows whatever the two definitions name.
    const CDuelReportData::TDuelPlayer team =
        CDuelReportData::TDuelPlayer::OfTeam(player->GetSelectedTeam(), false, false, false);
    ASSERT_FALSE(team.formation.empty()) << "the player's team has a formation";
    struct SCase
    {
        const char* row;
        std::string formation, strategy;
    };
    const SCase cases[] = {{"duelReport0", Localized("##IDS_F_RIVAL##"), Localized("##IDS_S_RIVAL##")},
                           {"duelReport1", Localized(team.formation.c_str()), Localized(team.strategy.c_str())}};
    for (const SCase& c : cases)
    {
        CDuelReportSlot* row = Row(page, c.row);
        ASSERT_NE(row, nullptr) << c.row;
        Toggle(row);
        ASSERT_NE(row->GetInfo(), nullptr) << c.row;
        EXPECT_EQ(Text(row->GetInfo()->GetMember("rivalFormationName")), c.formation) << c.row;
        EXPECT_EQ(Text(row->GetInfo()->GetMember("rivalStrategy")), c.strategy) << c.row;
        // The player's own side keeps the formation stored in the report in both cases, although
        // his team has been given another since.
        EXPECT_EQ(Text(row->GetInfo()->GetMember("formationName")), Localized("##IDS_F_OWN##")) << c.row;
        Toggle(row);
    }
}

// The duel result screen reveals the first two rewards (lowest item ids) and the drawn prize one
// after the other, each with the reward sound, then enables finish; a reward of no known item is
// neither shown nor played; a duel without rewards or prize enables finish at once, silently.
TEST_F(DuelScreens, TheResultScreenRevealsTwoRewardsAndThePrizeThenEnablesFinish)
{
    // The rewards map is ordered by item id, so going through it gives the order in which the
    // screen has to reveal them.
    struct SCase
    {
        const char* name;
        std::map<int, int> rewards;
        int prizeRareness; // -1: no prize
        std::vector<int> shown; // slots shown at the end
        int sounds;
    };
    // In the second case the ids sort to 100, 101, 102: the first two fill slots 0 and 1, the
    // third is left out, and the prize goes to slot 3, which makes three sounds. In the last case
    // item 99999 is unknown, so one reward and the prize make two.
    const SCase cases[] = {
        {"nothing", {}, -1, {}, 0},
        {"threeAndAVeryRarePrize", {{102, 33}, {100, 11}, {101, 22}}, 2, {0, 1, 3}, 3},
        {"anUnknownItem", {{100, 11}, {99999, 5}}, 0, {0, 3}, 2},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has a rival of its own, so the duel made for one case is never an earlier
        // offer against the rival of another.
        CDuel* duel = Duel(CDuelData::eDuelRecommended, 400, std::string("user-") + c.name);
        CDuelData* data = duel->GetDuelData();
        for (const auto& reward : c.rewards)
            data->AddReward(reward.first, reward.second);
        if (c.prizeRareness >= 0)
        {
            // The prize is put in through the data's snapshot: the object is written out, its
            // selectedPrize exchanged and the whole loaded back. That way the test chooses the
            // rareness itself.
            CDataSnapshot::CObjectItemHandler handler(*data);
            // cJSON adds an item without replacing one of the same name, so the old prize has to
            // be deleted first. Otherwise a lookup would still find the earlier entry.
            cJSON_DeleteItemFromObject(handler.GetNode(), "selectedPrize");
            cJSON_AddItemToObject(handler.GetNode(), "selectedPrize",
                                  cJSON_Parse(("{\"itemID\":106,\"quantity\":4,\"rareness\":" +
                                               std::to_string(c.prizeRareness) + "}")
                                                  .c_str()));
            ASSERT_TRUE(data->LoadFromSnapshot(handler));
            ASSERT_EQ(data->GetSelectedPrize().rareness, c.prizeRareness);
        }
        // A fresh sound window (the manager plays one effect a few times per window).
        if (CSoundMgr* sound = CSoundMgr::GetInstance())
            sound->StopAllEffects();
        // The engine's record of played sounds is emptied, so the count below covers this case
        // alone.
        kengine::AudioEngine::getInstance()->clearEvents();
        CDuelFinishLayer::TLayerInitInfo info;
        // The duel is passed in the championship member of the init data.
        info.championship = duel;
        CDuelFinishLayer* screen = CDuelFinishLayer::Open(info);
        ASSERT_NE(screen, nullptr);
        const CHeaderCompMain::THeaderDisplayInfo header = screen->GetHeaderDisplayConfig();
        EXPECT_EQ(header.mode, CHeaderCompMain::eModeContext);
        EXPECT_EQ(header.title, Localized("##IDS_LAB_MATCH_RES##"));
        EXPECT_EQ(header.contextText, Localized("##IDS_DUELS_HEADER_BTN##"));
        EXPECT_TRUE(header.disableHome) << "finish collects: home does not leave before it";
        // Asked before Settle, since only a screen with nothing to reveal may have its button
        // enabled this early. The cases with rewards are asked after it, when the reveal is over.
        if (c.shown.empty())
        {
            EXPECT_TRUE(screen->GetFinishButton()->isEnabled()) << "nothing to reveal: finish at once";
        }
        Settle();
        EXPECT_TRUE(screen->GetFinishButton()->isEnabled());
        std::vector<int> shown;
        // The visible slots are gathered as indexes, so one comparison covers both the slots that
        // must show and those that must stay hidden.
        for (int i = 0; i < CDuelFinishLayer::kSlots; ++i)
            if (screen->GetRewardSlot(i)->isVisible())
                shown.push_back(i);
        EXPECT_EQ(shown, c.shown);
        const std::vector<std::string> sounds = PlayedSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "FX_REWARD"), c.sounds);
        EXPECT_EQ(screen->GetMember("premioLbl")->isVisible(), c.prizeRareness >= 0);
        int slot = 0;
        for (const auto& reward : c.rewards)
        {
            // Stops after the two slots meant for rewards, and at the unknown item, which takes no
            // slot. It is the highest id of its case, so nothing known comes after it.
            if (slot >= 2 || reward.first == 99999)
                break;
            const std::string text = screen->GetRewardSlot(slot++)->GetText()->getString();
            EXPECT_NE(text.find(std::to_string(reward.second)), std::string::npos) << text;
        }
        if (c.prizeRareness == 2)
        {
            const std::string text = screen->GetRewardSlot(3)->GetText()->getString();
            const std::string rare = Localized("##IDS_DUELS_REWARD_VERY_RARE##");
            // Compares the end of the text with the rareness caption. The min keeps the start from
            // going below 0 when the text is the shorter one, where substr would throw: 20
            // characters and a caption of 9 start at 11, 5 characters start at 0.
            EXPECT_EQ(text.substr(text.size() - std::min(text.size(), rare.size())), rare) << text;
        }
        // The screen is popped before the next case makes its duel, because that call destroys the
        // CDuel this screen was opened with.
        m_scene->PopLayer(screen);
        Settle();
    }
}

// The duel result's top panel: the rival's badge is a club node of his user and main data, the
// player's of his own.
TEST_F(DuelScreens, TheResultScreensBadgesAreTheRivalsAndThePlayersClubs)
{
    CDuel* duel = Duel(CDuelData::eDuelRecommended, 400, "user-q");
    CDuelFinishLayer::TLayerInitInfo info;
    info.championship = duel;
    CDuelFinishLayer* screen = CDuelFinishLayer::Open(info);
    ASSERT_NE(screen, nullptr);
    Settle();
    kengine::Node* top = screen->GetMember("CCBresultadoTop");
    auto* panel = dynamic_cast<CBaseCCBLayer*>(top);
    // The member may be the panel itself or a node that holds it as its first child, so both are
    // tried before the test gives up.
    if (panel == nullptr && top != nullptr && !top->getChildren().empty())
        panel = dynamic_cast<CBaseCCBLayer*>(top->getChildren().front());
    ASSERT_NE(panel, nullptr);
    // The expected pairs are user id and main data id. The rival's data id is the "md-user-q" that
    // Duel() derives from his user id.
    const std::pair<const char*, std::pair<std::string, std::string>> badges[] = {
        {"escudo2", {"user-q", "md-user-q"}}, {"escudo1", {m_user, m_mgr->GetMainDataID()}}};
    for (const auto& badge : badges)
    {
        CProfileNode* club = testsupport::ProfileNodeOf(panel->GetMember(badge.first));
        ASSERT_NE(club, nullptr) << badge.first;
        EXPECT_FALSE(club->IsAssociation());
        EXPECT_EQ(club->GetID(), badge.second.first) << badge.first;
        EXPECT_EQ(club->GetProfileID(), badge.second.second) << badge.first;
        EXPECT_NE(club->GetContent(), nullptr) << badge.first << ": the shield is drawn";
    }
    m_scene->PopLayer(screen);
    Settle();
}

// A rival row keeps the difficulty of a duel offered against him before, whatever the teams'
// qualities say now; without an offer the qualities decide.
TEST_F(DuelScreens, ARivalRowShowsThePendingOffersDifficultyElseTheQualitiesOne)
{
    // An offer against "user-o" made when he was far weaker (difficulty 0).
    Duel(CDuelData::eDuelRecommended, 150, "user-o");
    // Proves that the offer can be found by the rival's user id, and with the next check that its
    // difficulty really is 0, before the row is asked to show it.
    const CDuelData* offer = Duels().FindPendingDuelByRival("user-o");
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->GetDifficulty(), 0);
    // Both rivals come with the default quality, the player's own. They differ only in the earlier
    // offer, so a difference between the rows can only come from it.
    CDuelMainContainer* page = RivalsPage({{"user-o"}, {"user-n"}});
    ASSERT_NE(page, nullptr);
    CDuelRivalSlot* offered = RivalRow(page, "user-o");
    CDuelRivalSlot* fresh = RivalRow(page, "user-n");
    ASSERT_TRUE(offered != nullptr && fresh != nullptr);
    const int even = CDuelMgr::DifficultyOf(CDuelData::OwnQuality());
    // Without this the two expected values could be equal and the test would pass even if the
    // offer were ignored.
    ASSERT_NE(even, 0) << "an even rival is not the bully's difficulty";
    const CDuelDef* def = CDuelData::GetDuelDef();
    const std::pair<CDuelRivalSlot*, int> rows[] = {{offered, 0}, {fresh, even}};
    for (const auto& row : rows)
    {
        // The difficulty is asked for again after a refresh, the moment at which a fresh look at
        // the qualities could overwrite the offer's value of 0.
        row.first->Refresh();
        EXPECT_EQ(row.first->GetDifficulty(), row.second) << row.first->GetRivalUserId();
        EXPECT_EQ(Text(row.first->GetMember("dificultadLbl")),
                  Localized(def->GetConfig(static_cast<CDuelDef::EDifficulty>(row.second)).label.c_str()))
            << row.first->GetRivalUserId();
    }
}
} // namespace
