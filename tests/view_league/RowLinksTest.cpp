// Nicks and association names that rows link in code, over the sample layouts: in a list of
// such rows, a tap on the link opens that user's profile (or the association's) and nothing
// else, and a drag that starts on it scrolls the list, opens nothing and leaves the label as it
// was. The rows of the league day, the rankings, the chat, the duel reports, the reports popup
// and the duel rivals.
#include "LeagueScreenFixture.h"

#include "data/DataServices.h"
#include "data/DuelReportData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "server/VexaStorageMgr.h"
#include "system/Utils.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/screens/duels/DuelReportPopup.h"
#include "view/screens/duels/DuelReportSlots.h"
#include "view/screens/duels/DuelScreens.h"
#include "view/screens/league/LeagueRows.h"
#include "view/screens/profile/ProfileNode.h"
#include "view/screens/ranking/RankingScreens.h"
#include "view/screens/social/ChatLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kRows = 8;

class RowLinksTest;

struct SLinkCase
{
    const char* name;
    // Adds one row of the kind to the list.
    void (*add)(RowLinksTest& test, CVList* list);
    const char* member; // the linked label
    bool association;
    const char* id;
    const char* profileId;
};

class RowLinksTest : public LeagueScreenTest, public ::testing::WithParamInterface<SLinkCase>
{
public:
    // The attack of "user-r" (main data "md-r", nick "Ravel") on the player.
    const CDuelReportData* Report()
    {
        if (!m_report)
        {
            m_report = std::make_unique<CDuelReportData>();
            const std::string text = "{\"id\":\"report-1\",\"userID\":\"user-r\",\"localID\":\"user-r\",\"localDataID\":"
                                     "\"md-r\",\"localNick\":\"Ravel\",\"visitorID\":\"" +
                                     CDataServices::GetLoggedUserId() + "\",\"duelTS\":" + std::to_string(Now()) +
                                     ",\"localResult\":2,\"visitorResult\":1}";
            EXPECT_TRUE(CVexaStorageMgr::LoadObjectFromText(*m_report, CGameObjectData::kTransientOwner, text));
        }
        return m_report.get();
    }
    // A rival "user-r" of the association "assoc-7".
    CDuelRivalSlot::TDRSInitInfo Rival()
    {
        if (!m_profile)
        {
            m_profile = std::make_unique<CSharedProfileData>();
            EXPECT_TRUE(CVexaStorageMgr::LoadObjectFromText(
                *m_profile, CGameObjectData::kTransientOwner,
                "{\"id\":\"md-r\",\"userID\":\"user-r\",\"nick\":\"Ravel\",\"profile\":{\"teamName\":\"Club Ravel\"}}"));
            m_board = std::make_unique<CMPBlackBoardData>();
            EXPECT_TRUE(CVexaStorageMgr::LoadObjectFromText(
                *m_board, CGameObjectData::kTransientOwner,
                "{\"id\":\"md-r\",\"userId\":\"user-r\",\"quality\":300,\"association\":\"assoc-7\","
                "\"assocName\":\"Harbour Lions\"}"));
        }
        CDuelRivalSlot::TDRSInitInfo row;
        row.duelType = 0;
        row.profile = m_profile.get();
        row.blackboard = m_board.get();
        return row;
    }

protected:
    void SetUp() override
    {
        LeagueScreenTest::SetUp();
        // The player's club, "user-1" ... "user-3"; the first day's match has not begun.
        CLeagueData& league = Running(kBasic, 3);
        SetNow(league.GetStart() + 60);
        m_previous = CProfileNode::SetProfileOpener([this](const CProfileNode::SOpenRequest& request) {
            m_opened.push_back(request);
            return true;
        });
    }
    void TearDown() override
    {
        CProfileNode::SetProfileOpener(m_previous);
        LeagueScreenTest::TearDown();
    }
    // A list shorter than its rows, filled with rows of the case's kind.
    CVList* List()
    {
        m_list = RowList();
        for (int i = 0; i < kRows; ++i)
            GetParam().add(*this, m_list);
        Step(2);
        return m_list;
    }

    // Declared before the list whose rows point at them.
    std::unique_ptr<CDuelReportData> m_report;
    std::unique_ptr<CSharedProfileData> m_profile;
    std::unique_ptr<CMPBlackBoardData> m_board;
    CVList* m_list = nullptr;
    std::vector<CProfileNode::SOpenRequest> m_opened;
    CProfileNode::TProfileOpener m_previous;
};

void AddLeagueResult(RowLinksTest&, CVList* list)
{
    list->AddElement(CLeagueDayResultSlot::TInitInfo(1, 2), false);
}
void AddLeaguePlay(RowLinksTest&, CVList* list)
{
    CLeagueDayPlaySlot::TInitInfo row;
    row.home = 0;
    row.away = 3;
    list->AddElement(row, false);
}
void AddRanking(RowLinksTest&, CVList* list)
{
    CRankingSlot::TRSInfo row;
    row.position = "1";
    row.nick = "Ravel";
    row.club = "Club Ravel";
    row.userId = "user-r";
    row.profileId = "md-r";
    list->AddElement(row, false);
}
void AddChat(RowLinksTest&, CVList* list)
{
    CChatSlot::TCSInitInfo row;
    row.nick = "Ravel";
    row.hour = "10:30";
    row.message = "Good game";
    row.userId = "user-r";
    row.mainDataId = "md-r";
    list->AddElement(row, false);
}
void AddDuelReport(RowLinksTest& test, CVList* list)
{
    list->AddElement(CDuelReportSlot::TDRSInitInfo(test.Report()), false);
}
void AddReportsPopupRow(RowLinksTest& test, CVList* list)
{
    list->AddElement(CDuelReportPopupSlot::TSlotInitInfo(test.Report()), false);
}
void AddDuelRival(RowLinksTest& test, CVList* list)
{
    list->AddElement(test.Rival(), false);
}

TEST_P(RowLinksTest, ATapOnTheLinkOpensItsProfileAndADragOnItScrollsTheList)
{
    const SLinkCase& c = GetParam();
    CVList* list = List();
    ASSERT_EQ(list->GetScrollList()->GetNumElements(), kRows);
    CBaseCCBLayer* row = WhollyShownRow(list);
    ASSERT_NE(row, nullptr);
    auto* link = dynamic_cast<CShadowLabel*>(row->GetMember(c.member));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(kengine::TestDriver::isShown(link));
    const float scale = link->getScale();

    ASSERT_TRUE(kengine::TestDriver::tap(link));
    Step(2);
    ASSERT_EQ(m_opened.size(), 1u) << "the link, and not the row as well";
    EXPECT_EQ(m_opened[0].isAssociation, c.association);
    EXPECT_EQ(m_opened[0].id, c.id);
    EXPECT_EQ(m_opened[0].profileId, c.profileId);
    EXPECT_FLOAT_EQ(link->getScale(), scale);

    m_opened.clear();
    const kengine::Point before = list->GetScrollList()->getContentOffset();
    const kengine::Point start = kengine::TestDriver::worldCenter(link);
    // Moves of 20 points: the first already hands the touch over to the list.
    kengine::TestDriver::drag(start, start + kengine::Point(0.0f, 60.0f), 3);
    Step(2);
    EXPECT_NE(list->GetScrollList()->getContentOffset().y, before.y) << "the list scrolled";
    EXPECT_TRUE(m_opened.empty()) << "a drag is no tap";
    EXPECT_FLOAT_EQ(link->getScale(), scale) << "the press was given up";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowLinksTest,
    ::testing::Values(SLinkCase{"LeagueResult", AddLeagueResult, "nickEquipoA", false, "user-1", "md-1"},
                      SLinkCase{"LeaguePlay", AddLeaguePlay, "nickEquipoB", false, "user-3", "md-3"},
                      SLinkCase{"Ranking", AddRanking, "usuario", false, "user-r", "md-r"},
                      SLinkCase{"Chat", AddChat, "CCLabelNombre", false, "user-r", "md-r"},
                      SLinkCase{"DuelReport", AddDuelReport, "nickRival", false, "user-r", "md-r"},
                      SLinkCase{"ReportsPopup", AddReportsPopupRow, "nickEquipoA", false, "user-r", "md-r"},
                      SLinkCase{"DuelRivalAssociation", AddDuelRival, "asociacionLbl", true, "assoc-7", ""}),
    [](const ::testing::TestParamInfo<SLinkCase>& info) { return std::string(info.param.name); });
} // namespace
