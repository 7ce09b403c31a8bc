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
#include "view/screens/duels/DuelRewards.h"
#include "view/screens/duels/DuelScreens.h"
#include "view/screens/duels/DuelSearch.h"
#include "view/gui/CCBTextInput.h"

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
