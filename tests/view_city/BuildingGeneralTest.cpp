// The building detail page over a city whose task manager is ticked each game second: another
// construction blocks the normal action and counts down, the last level offers nothing, and an
// instant upgrade keeps the wait popup until the construction is over.
#include "ScreenDataTest.h"

#include "data/GameWorldData.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "logic/GameWorld.h"
#include "logic/TaskMgr.h"
#include "system/Utils.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/screens/city/BuildingGeneral.h"
#include "view/screens/city/RequisitesList.h"

#include <string>

namespace
{
class BuildingGeneralTest : public datatest::ScreenDataTest
{
protected:
    void SetUp() override
    {
        ScreenDataTest::SetUp();
        NewCity();
        Player().AddCoins(100000, -1, "");
        Player().AddPremiumCoins(500, -1, "");
    }
    void TearDown() override
    {
        if (m_page != nullptr)
        {
            m_page->End();
            m_page->release();
        }
        if (m_worldUp)
            m_world.End();
        ScreenDataTest::TearDown();
    }
    void StartWorld()
    {
        ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_worldUp = true;
    }
    CBuilding* BuildingOf(const CBuildingData* data) const
    {
        return m_world.GetCity()->FindBuildingByBuildDataID(data->GetDataID());
    }
    CBuilding* Stadium() const { return m_world.GetCity()->GetBuildings().front(); }
    // The page of a building, as the building screen's first tab.
    CBuildingGeneral* Page(CBuilding* building)
    {
        m_page = CBaseCCBLayer::TakeLayer<CBuildingGeneral>();
        EXPECT_NE(m_page, nullptr);
        if (m_page == nullptr)
            return nullptr;
        m_page->retain();
        CBuildingGeneral::TBGInitInifo info;
        info.building = building;
        EXPECT_TRUE(m_page->Init(info));
        return m_page;
    }
    // One game second: the clock, the task manager, the commands, the page.
    void Second()
    {
        Advance(1);
        m_world.GetCity()->GetTaskMgr()->Tick();
        Step(2);
        if (m_page != nullptr)
            m_page->Tick();
    }

    CGameWorld m_world;
    bool m_worldUp = false;
    CBuildingGeneral* m_page = nullptr;
};

TEST_F(BuildingGeneralTest, AnotherConstructionKeepsOnlyThePremiumActionAndCountsDownEachSecond)
{
    StartWorld();
    CBuildingData* shop = Build(kShop);
    ASSERT_NE(shop, nullptr);
    CBuildingGeneral* page = Page(Stadium());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetMode(), CBuildingGeneral::eModeBuilding);
    EXPECT_EQ(page->GetVisualState(), CBuildingGeneral::eStateReady);
    EXPECT_FALSE(page->IsUpgradeEnabled());
    EXPECT_FALSE(page->IsPullDownEnabled());
    EXPECT_TRUE(page->IsFollowing());
    const CTaskData* construction = TaskOf(shop, CTaskDef::eTaskConstruction);
    const std::string first = page->GetRequisites()->GetWarnText();
    EXPECT_EQ(first, m_localization.Localize("##IDS_GEN_BUILDING_OTHER##", Utils::FormatTime(construction->GetTimeLeft(), true, 3, 0)));
    Second();
    EXPECT_NE(page->GetRequisites()->GetWarnText(), first) << "the time left is shown again each second";

    FinishNow(TaskOf(shop, CTaskDef::eTaskConstruction));
    Second();
    EXPECT_TRUE(page->IsUpgradeEnabled()) << "nothing else runs";
    EXPECT_EQ(page->GetRequisites()->GetWarnText(), "");
}

TEST_F(BuildingGeneralTest, TheLastLevelOffersNothingMore)
{
    StartWorld();
    CBuilding* stadium = Stadium();
    stadium->GetBuildingData()->SetLevel(stadium->GetBuildingDef()->GetNumLevels() - 1);
    CBuildingGeneral* page = Page(stadium);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetVisualState(), CBuildingGeneral::eStateDisabled);
    EXPECT_FALSE(page->GetUpgradeButton()->isVisible());
    EXPECT_FALSE(page->GetPremiumButton()->isVisible());
}

TEST_F(BuildingGeneralTest, AnInstantUpgradeKeepsTheWaitPopupUntilTheConstructionEnds)
{
    StartWorld();
    CBuilding* stadium = Stadium();
    const int level = stadium->GetBuildingData()->GetLevel();
    CBuildingGeneral* page = Page(stadium);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetVisualState(), CBuildingGeneral::eStateReady);
    page->OnInstantUpgrade(nullptr, 0);
    Step(3);
    EXPECT_EQ(page->GetVisualState(), CBuildingGeneral::eStateInstant);
    EXPECT_NE(CWaitPopup::ms_pInstance, nullptr);
    for (int i = 0; i < 5 && page->GetVisualState() == CBuildingGeneral::eStateInstant; ++i)
        Second();
    EXPECT_EQ(stadium->GetBuildingData()->GetLevel(), level + 1);
    EXPECT_NE(page->GetVisualState(), CBuildingGeneral::eStateInstant);
    Step(30);
    EXPECT_EQ(CWaitPopup::ms_pInstance, nullptr) << "closed once the construction is over";
}
} // namespace
