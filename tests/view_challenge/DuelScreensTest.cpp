// The duel screens over the sample layouts: the stadium's duel entry chooses its state by level
// and shield; the city's reports popup sums the pending reports' rewards, lists one row each and
// leaves once they are collected; the statistics' rewards panel shows the prizes, no prize, the
// revenge bonus or the bully text by the duel's type and difficulty.
#include "ChallengeScreenFixture.h"

#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/DuelMgrData.h"
#include "logic/DuelMgr.h"
#include "server/VexaStorageMgr.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/screens/duels/DuelReportPopup.h"
#include "view/screens/duels/DuelReportSlots.h"
#include "view/screens/duels/DuelRewards.h"
#include "view/screens/duels/DuelScreens.h"
#include "view/screens/duels/DuelSearch.h"
#include "view/gui/CCBTextInput.h"
#include "support/LogCapture.h"

#include "kengine/EditBox.h"

#include <gtest/gtest.h>

namespace
{
struct SSlotCase
{
    const char* name;
    int level, minLevel, shieldEnd, now;
    CDuelSlot::EState state;
};
class DuelSlotStates : public ::testing::TestWithParam<SSlotCase>
{
};
TEST_P(DuelSlotStates, FollowTheLevelThenTheShield)
{
    const SSlotCase& c = GetParam();
    EXPECT_EQ(CDuelSlot::StateOf(c.level, c.minLevel, c.shieldEnd, c.now), c.state);
}
INSTANTIATE_TEST_SUITE_P(Cases, DuelSlotStates,
                         ::testing::Values(SSlotCase{"OneLevelShort", 4, 5, 0, 100, CDuelSlot::eStateBlocked},
                                           SSlotCase{"AtTheLevel", 5, 5, 0, 100, CDuelSlot::eStateActive},
                                           SSlotCase{"ShieldEndingNow", 5, 5, 100, 100, CDuelSlot::eStateActive},
                                           SSlotCase{"Shielded", 6, 5, 101, 100, CDuelSlot::eStateShield},
                                           SSlotCase{"BlockedEvenShielded", 1, 5, 999, 100, CDuelSlot::eStateBlocked}),
                         [](const ::testing::TestParamInfo<SSlotCase>& info) { return std::string(info.param.name); });

class DuelScreens : public ChallengeScreenTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = ChallengeScreenTest::ExtraTables();
        for (const auto& table : testsupport::ReadFixtureTables("data/duel", {"Duels.json"}))
            tables[table.first] = table.second;
        return tables;
    }
    CDuelMgrData& Duels() { return *CDuelMgrData::GetPlayers(); }
    void Report(const std::string& rewards, const std::string& id)
    {
        const std::string text = "{\"id\":\"" + id + "\",\"userID\":\"user-r\",\"localID\":\"user-r\",\"visitorID\":\"" +
                                 m_user + "\",\"duelTS\":" + std::to_string(Now()) +
                                 ",\"localResult\":1,\"visitorResult\":1,\"rewards\":" + rewards + "}";
        auto* report = new CDuelReportData();
        ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(*report, CGameObjectData::kTransientOwner, text));
        Duels().AddDuelReportBack(report);
    }
    // A report of an attack by "user-r" (main data "md-<id>") with the given members.
    CDuelReportData* AttackReport(const std::string& id, const std::string& members)
    {
        const std::string text = "{\"id\":\"" + id + "\",\"userID\":\"user-r\",\"localID\":\"user-r\",\"localDataID\":\"md-" +
                                 id + "\",\"localNick\":\"Ravel\",\"visitorID\":\"" + m_user + "\",\"duelTS\":" +
                                 std::to_string(Now()) + ",\"localResult\":2,\"visitorResult\":1" + members + "}";
        auto* report = new CDuelReportData();
        EXPECT_TRUE(CVexaStorageMgr::LoadObjectFromText(*report, CGameObjectData::kTransientOwner, text));
        Duels().AddDuelReportBack(report);
        return report;
    }
    // The attacker's blackboard as the backend keeps it.
    void AttackerBoard(const std::string& id, int shieldEnd)
    {
        m_server->Put("mpBlackBoard", "md-" + id,
                      "{\"id\":\"md-" + id + "\",\"userId\":\"user-r\",\"quality\":300,\"activeShield\":" +
                          std::to_string(shieldEnd) + "}",
                      1);
    }
    // The duel screen's reports page, its rows by report index.
    CDuelMainContainer* ReportsPage()
    {
        CDuelMainContainer::TDMCInitInfo info;
        info.viewMode = CDuelMainContainer::eReports;
        CDuelMainContainer* page = CBaseCCBLayer::OpenLayer<CDuelMainContainer>(info);
        Settle();
        return page;
    }
    static CDuelReportSlot* Row(CDuelMainContainer* page, const std::string& name)
    {
        for (int i = 0; page->GetReports()->GetElement(i) != nullptr; ++i)
            if (auto* row = dynamic_cast<CDuelReportSlot*>(page->GetReports()->GetElement(i)))
                if (row->getName() == name)
                    return row;
        return nullptr;
    }
    // Taps the row and waits for its blackboard to answer.
    void Toggle(CDuelReportSlot* row)
    {
        row->OnTouch();
        for (int i = 0; i < 60 && row->IsLoading(); ++i)
        {
            m_server->Update();
            Step(2);
        }
        Settle();
    }
    // A duel of that type against "user-r", as the duel manager makes it (no rival team).
    CDuel* Duel(int type, int rivalQuality = 400)
    {
        CDuelData::TDDInitInfo info;
        info.defID = CDuelData::GetDuelDef()->GetID();
        info.duelType = type;
        info.rivalUserId = "user-r";
        info.rivalDataId = "md-r";
        info.rivalQuality = rivalQuality;
        info.rivalJackpot = 60;
        CDuelData* data = Duels().InstanceNewDuel(info);
        m_duel = std::make_unique<CDuel>();
        CDuel::TInitInfo duel;
        duel.definition = CDuelData::GetDuelDef();
        duel.data = data;
        EXPECT_TRUE(m_duel->Init(duel));
        return m_duel.get();
    }
    void TearDown() override
    {
        m_duel.reset();
        ChallengeScreenTest::TearDown();
    }
    static std::string Text(kengine::Node* node)
    {
        auto* label = dynamic_cast<CShadowLabel*>(node);
        return label != nullptr ? label->getString() : "<none>";
    }

    std::unique_ptr<CDuel> m_duel;
};

TEST_F(DuelScreens, TheReportsPopupSumsThePendingRewardsAndLeavesOnceCollected)
{
    Report("[[100,50]]", "rep-1");
    Report("[[100,30],[106,2]]", "rep-2");
    Report("[[106,1]]", "rep-3");
    CDuelReportPopup* popup = CDuelReportPopup::Open();
    Settle();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetRewardTotals(), (std::map<int, int>{{100, 80}, {106, 3}}));
    EXPECT_NE(popup->GetReports()->GetElement(2), nullptr);
    EXPECT_EQ(popup->GetReports()->GetElement(3), nullptr) << "one row per pending report";
    EXPECT_NE(popup->GetRewards()->GetElement(1), nullptr);
    EXPECT_EQ(popup->GetRewards()->GetElement(2), nullptr) << "one row per item";
    CNormalButton* accept = popup->GetAcceptButton();
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(Press(accept->GetButton()));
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
    const SCase cases[] = {
        {"open", "", Now() - 10, true, false},
        {"shielded", "", Now() + 500, false, true},
        {"noBoard", "", -1, false, true},
        {"revenged", ",\"revenged\":true", Now() - 10, false, false},
    };
    for (const SCase& c : cases)
    {
        AttackReport(c.id, c.members);
        if (c.shieldEnd >= 0)
            AttackerBoard(c.id, c.shieldEnd);
    }
    CDuelMainContainer* page = ReportsPage();
    ASSERT_NE(page, nullptr);
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        const SCase& c = cases[i];
        CDuelReportSlot* row = Row(page, "duelReport" + std::to_string(i));
        ASSERT_NE(row, nullptr) << c.id;
        ASSERT_EQ(row->GetReport(), Duels().GetDuelReport(i)) << "rows in stored order";
        EXPECT_EQ(Text(row->GetMember("nickRival")), "Ravel") << c.id;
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
        if (c.shieldEnd < 0)
        {
            EXPECT_GE(detail->GetAttackerShieldEnd(), Now() + CDuelReportSlot::kUnknownShieldSeconds - 5) << c.id;
        }
        // Closed and opened again: the same detail, its first shield end kept.
        Toggle(row);
        EXPECT_EQ(row->GetState(), CExpandableSlot::eStateClosed) << c.id;
        EXPECT_FALSE(row->GetMember("backSelect")->isVisible()) << c.id;
        Toggle(row);
        EXPECT_EQ(row->GetInfo(), detail) << c.id;
        Toggle(row);
    }
    // Only the unshielded, unrevenged report's button starts a revenge (the first, pressed last:
    // without a championship manager here it ends in the error popup). One row open at a time.
    for (size_t i = sizeof(cases) / sizeof(cases[0]); i-- > 0;)
    {
        CDuelReportSlot* row = Row(page, "duelReport" + std::to_string(i));
        Toggle(row);
        ASSERT_EQ(row->GetState(), CExpandableSlot::eStateOpen) << cases[i].id;
        testsupport::LogCapture log;
        Press(row->GetInfo()->GetRevengeButton());
        Settle();
        EXPECT_EQ(log.Count("CDuelReportSlotInfo: revenge against user-r"), cases[i].revengeEnabled ? 1 : 0)
            << cases[i].id;
        Toggle(row);
    }
}

TEST_F(DuelScreens, AReportsDetailShowsItsRewardsAndHidesTheLinesItHasNoRewardFor)
{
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
    EXPECT_EQ(Text(two->GetInfo()->GetMember("recompensaLbl02")).rfind("-4 ", 0), 0u);
    for (const char* line : {"recompensaLbl01", "recompensaLbl02", "iconContainer01", "iconContainer02"})
        EXPECT_FALSE(none->GetInfo()->GetMember(line)->isVisible()) << line;
}

TEST_F(DuelScreens, TheRewardsPanelShowsWhatTheDuelsTypeAndDifficultyOffer)
{
    auto* panel = CBaseCCBLayer::TakeLayer<CDuelRewards>();
    ASSERT_NE(panel, nullptr);
    CDuelRewards::CRewardsInitInfo info;
    info.duel = Duel(CDuelData::eDuelSearched);
    ASSERT_TRUE(panel->Init(info));
    EXPECT_TRUE(panel->GetMember("noRegalosLbl")->isVisible()) << "a searched rival gives no prize";
    EXPECT_FALSE(panel->GetMember("nodePremios")->isVisible());
    EXPECT_EQ(Text(panel->GetMember("wNumLbl")), std::to_string(m_duel->GetDuelData()->GetPrestigeBetWin()));

    info.duel = Duel(CDuelData::eDuelRevenge);
    ASSERT_TRUE(panel->Init(info));
    EXPECT_TRUE(panel->GetMember("nodeRevancha")->isVisible());
    EXPECT_FALSE(panel->GetMember("noRegalosLbl")->isVisible());

    // A rival far weaker than the player: the bully text, no bets.
    info.duel = Duel(CDuelData::eDuelRecommended, 150);
    ASSERT_TRUE(panel->Init(info));
    ASSERT_EQ(m_duel->GetDuelData()->GetDifficulty(), 0);
    EXPECT_EQ(Text(panel->GetMember("wNumLbl")), "-");
    EXPECT_TRUE(panel->GetMember("noRegalosLbl")->isVisible());
    EXPECT_FALSE(panel->GetMember("nodePremios")->isVisible());

    // An even rival: the difficulty's four candidate prizes.
    info.duel = Duel(CDuelData::eDuelRecommended, CDuelData::OwnQuality());
    ASSERT_TRUE(panel->Init(info));
    ASSERT_EQ(m_duel->GetDuelData()->GetDifficulty(), 2);
    EXPECT_TRUE(panel->GetMember("nodePremios")->isVisible());
    for (int i = 0; i < CDuelRewards::kPrizes; ++i)
        EXPECT_TRUE(panel->GetPrize(i) != nullptr && panel->GetPrize(i)->isVisible()) << i;
    panel->End();
}
// No screen of the game selects the search view; a reused page starts it empty each time.
TEST_F(DuelScreens, TheSearchViewOffersAnEmptyBoxOfFiftyLettersAndDigits)
{
    CDuelMainContainer::TDMCInitInfo info;
    info.viewMode = CDuelMainContainer::eSearch;
    CDuelMainContainer* page = CBaseCCBLayer::OpenLayer<CDuelMainContainer>(info);
    Settle();
    ASSERT_NE(page, nullptr);
    CCCBTextInput* input = page->GetTextInput();
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->isVisible());
    EXPECT_NE(Localized("##IDS_DUELS_SEARCH_LABEL##"), "##IDS_DUELS_SEARCH_LABEL##") << "the hint's text is shipped";
    EXPECT_EQ(input->GetHintValue(), Localized("##IDS_DUELS_SEARCH_LABEL##"));
    EXPECT_EQ(input->GetString(), "");
    ASSERT_NE(input->GetEditBox(), nullptr);
    EXPECT_EQ(input->GetEditBox()->getMaxLength(), 50);
    EXPECT_EQ(input->CheckText("Ana 7!#"), "Ana 7") << "letters, digits and blanks only";
    input->SetString("Ravel");
    page->SetViewMode(CDuelMainContainer::eRecommended);
    Settle();
    page->SetViewMode(CDuelMainContainer::eSearch);
    EXPECT_EQ(input->GetString(), "");
}

TEST_F(DuelScreens, TheSearchPopupSendsTheSelectedCriterionAndTextAndOpensOnce)
{
    TVexaLatentResult<std::string>* result = CDuelSearchCriteria::ShowPopUp();
    Settle();
    auto* popup = Top<CDuelSearchCriteria>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(result->IsPending());
    EXPECT_TRUE(CDuelSearchCriteria::ShowPopUp()->IsFailed()) << "a second open is refused";
    std::vector<int> criteria;
    for (const CDuelSearchCriteriaSlot* row : popup->GetRows())
        criteria.push_back(row->GetCriterion());
    EXPECT_EQ(criteria, (std::vector<int>{3, 0, 1, 2}));
    ASSERT_NE(popup->GetSelected(), nullptr);
    EXPECT_EQ(popup->GetSelected()->GetCriterion(), 3) << "the club name is selected first";
    EXPECT_TRUE(popup->GetRows()[0]->IsSelected());
    EXPECT_FALSE(popup->GetRows()[1]->IsSelected());
    ASSERT_TRUE(Press(popup->GetSearchButton()));
    Settle();
    EXPECT_TRUE(result->IsPending()) << "an empty text sends nothing";
    EXPECT_EQ(Top<CDuelSearchCriteria>(), popup);
    popup->GetTextInput()->SetString("abc");
    ASSERT_TRUE(Press(popup->GetSearchButton()));
    ASSERT_TRUE(result->IsSucceeded());
    EXPECT_EQ(result->GetResult(), "3:abc");
    Settle();
    EXPECT_EQ(Top<CDuelSearchCriteria>(), nullptr);
}
} // namespace
