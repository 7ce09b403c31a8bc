// The team screen on the hub scene, where the hub's main header and its fold-out footer lie
// over every screen: a finger on the screen's own buttons, its page list, a bench slot and its
// back bar reaches them, and back leaves to the screen it was opened from.
#include "TeamScreenFixture.h"

#include "view/gui/CustomButton.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericScrollList.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/PlayerCardsLayer.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/FooterNode.h"
#include "view/screens/city/HubParts.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/team/TeamLayer.h"
#include "view/screens/team/TeamLayerFooter.h"

#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

namespace
{
using kengine::TestDriver;

// A full screen standing for the one the team screen is opened from (the match statistics).
class CScreenBelow : public CSceneLayer
{
public:
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
};

class TeamLayerOnTheHubTest : public TeamScreenTest
{
protected:
    void SetUp() override
    {
        TeamScreenTest::SetUp();
        m_city = CGameScene::CreateAndInit<CCityScene>(CGameScene::TInitInfo());
        ASSERT_NE(m_city, nullptr);
        m_screen.Director()->ReplaceScene(m_city);
        Step(30);
        ASSERT_EQ(CCityScene::GetCurrScene(), m_city);
        m_below = CSceneLayer::CreateAndInit<CScreenBelow>(CSceneLayer::TInitInfo(false, true));
        ASSERT_NE(m_below, nullptr);
        m_city->PushLayer(m_below, false);
        Step(60);
        m_team = CTeamLayer::Open(CTeamLayer::TTLInitInfo());
        ASSERT_NE(m_team, nullptr);
        Step(60);
        ASSERT_EQ(m_city->GetCurrentLayer(), m_team);
        // The own team's screen shows the hub header's fold-out footer.
        ASSERT_TRUE(m_team->GetHeaderDisplayConfig().showFooter);
    }
    CScrollList* Pages() const { return m_team->GetFooterList()->GetScrollList(); }
    CTeamLayerFooter* Page(int index) const { return dynamic_cast<CTeamLayerFooter*>(Pages()->GetElement(index)); }
    // A finger on the centre of what is drawn, as a player's: the touch goes to whoever takes it.
    void TapCentre(const kengine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(TestDriver::isShown(node));
        TestDriver::tap(node);
        Step(30);
    }

    CCityScene* m_city = nullptr;
    CScreenBelow* m_below = nullptr;
    CTeamLayer* m_team = nullptr;
};

TEST_F(TeamLayerOnTheHubTest, ATapOnTheBenchAndTacticButtonsTurnsThePageUnderTheHubFooter)
{
    TapCentre(m_team->GetBenchButton()->GetInnerButton());
    EXPECT_EQ(Pages()->GetCurrSlot(), Page(1)) << "the hub footer took the bench button's tap";
    EXPECT_TRUE(Shown(m_team->GetTacticButton()));
    EXPECT_FALSE(Shown(m_team->GetBenchButton()));

    TapCentre(m_team->GetTacticButton()->GetInnerButton());
    EXPECT_EQ(Pages()->GetCurrSlot(), Page(0));
    EXPECT_TRUE(Shown(m_team->GetBenchButton()));
}

TEST_F(TeamLayerOnTheHubTest, ADragOnThePageListTurnsToTheBenchPageAndSwapsTheButtons)
{
    // From the tactics page's middle, where its formation button lies: the button hands the
    // drag to the pages.
    const kengine::Point centre = TestDriver::worldCenter(m_team->GetFooterList());
    TestDriver::drag(centre, centre + kengine::Point(-200.0f, 0.0f), 10);
    Step(60);
    EXPECT_EQ(Pages()->GetCurrSlot(), Page(1)) << "the drag did not reach the page list";
    EXPECT_TRUE(Shown(m_team->GetTacticButton()));
    EXPECT_FALSE(Shown(m_team->GetBenchButton()));
}

TEST_F(TeamLayerOnTheHubTest, AFingerOnABenchSlotsCardOpensThePlayerCardPicker)
{
    TapCentre(m_team->GetBenchButton()->GetInnerButton());
    ASSERT_EQ(Pages()->GetCurrSlot(), Page(1));
    // Element 0 holds the last bench position; the finger goes on the middle of the slot, where
    // its card is drawn (the slot's button once lay around its corner, under the hub footer).
    auto* slot = dynamic_cast<CFieldPlayerSlot*>(Page(1)->GetBenchList()->GetScrollList()->GetElement(0));
    ASSERT_NE(slot, nullptr);
    TestDriver::tapAt(TestDriver::worldCenter(slot));
    Step(60);
    EXPECT_NE(dynamic_cast<CPlayerCardsLayer*>(m_city->GetCurrentLayer()), nullptr)
        << "the bench slot did not open the player-card picker";
}

TEST_F(TeamLayerOnTheHubTest, BackLeavesToTheScreenItWasOpenedFromNotTheCity)
{
    TapCentre(TestDriver::findByName(m_team->GetHeader(), "m_backBtn"));
    Step(60);
    EXPECT_EQ(m_city->GetCurrentLayer(), m_below) << "back went past the screen below";
}
// The hub's fold-out footer lists the team's power-ups (ambit 0) whenever the team screen
// configures the header, whatever another screen left in it.
TEST_F(TeamLayerOnTheHubTest, TheFoldOutFooterListsTheTeamsPowerUps)
{
    ASSERT_NE(m_city->m_pHeader, nullptr);
    CFooterNode* footer = m_city->m_pHeader->GetFooter();
    ASSERT_NE(footer, nullptr);
    auto* powerUps = dynamic_cast<CBuildingPowerUps*>(footer->GetContent());
    ASSERT_NE(powerUps, nullptr);
    EXPECT_EQ(powerUps->GetAmbits(), std::vector<int>{0});
    powerUps->PopulatePowerupsList(std::vector<int>{2, 7});
    m_team->GetHeaderDisplayConfig();
    EXPECT_EQ(powerUps->GetAmbits(), std::vector<int>{0});
}
} // namespace
