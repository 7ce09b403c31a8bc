// Tabs: a tab without a page is disabled, the selected tab's button is disabled, pages are
// parked off screen and shown again with their OnShow.
#include "LayoutFixture.h"

#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Tabs.h"

using kengine::Point;
using kengine::Size;

namespace
{
// Drives a tab bar loaded from a layout file together with a container that holds its pages. The
// probe tab bar collects its buttons and badge by name while the layout loads, so its loader must
// be registered first, which the fixture's SetUp does. Each test then initialises the tab bar,
// passes it to the container as controller, adds pages and clicks. Probe pages count their OnShow
// calls, so a test can tell a page shown again from one that stayed.
class CProbeTabs : public CTabsController
{
public:
    static constexpr const char* kCCBClassName = "probeTabs";
    static constexpr const char* kCCBFile = KESTROVA_FIXTURES_DIR "/view_layouts/probeTabs.ccbi";

    // Makes room for three tabs before the layout hands over nodes, as the assignments below use
    // indexes 0 to 2.
    CProbeTabs() { InitVectors(3); }
    // Receives a layout name and its node. True claims the node: "tab2", for example, fills button
    // 2, while an unknown name gives false.
    bool onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node) override
    {
        const std::string key(name);
        for (int i = 0; i < 3; ++i)
            if (key == "tab" + std::to_string(i))
            {
                SetButton(i, dynamic_cast<CCustomButton*>(node));
                return true;
            }
        // The named node is a holder: the notifier is its first child, so an empty holder cannot
        // be claimed.
        if (key == "badge1" && node != nullptr && !node->getChildren().empty())
        {
            SetBadge(1, dynamic_cast<CCounterNotifier*>(node->getChildren()[0]));
            return true;
        }
        return false;
    }
};

class CProbePage : public CBaseCCBLayer
{
public:
    static CProbePage* Make()
    {
        auto* page = new CProbePage();
        page->Init(CBaseCCBLayer::TCCBInitInfo());
        return kengine::createAutoreleased(page);
    }
    void OnShow() override { ++shown; }
    int shown = 0;
};

class TabsTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        m_director->GetNodeLoaderLibrary()->registerNodeLoader(CProbeTabs::kCCBClassName,
                                                                CGenericLoader<CProbeTabs>::loader());
    }
};
} // namespace

TEST_F(TabsTest, TabWithoutPageIsDisabledAndTheSelectedTabsButtonToo)
{
    StartScene();
    auto* tabs = dynamic_cast<CProbeTabs*>(m_director->_LoadCCBByFile(CProbeTabs::kCCBFile, "", nullptr));
    ASSERT_NE(tabs, nullptr);
    m_scene->GetFirstTopNode()->addChild(tabs);
    ASSERT_TRUE(tabs->Init(CBaseCCBLayer::TCCBInitInfo()));
    auto* container = new CTabsContainer();
    container->autorelease();
    m_scene->GetFirstTopNode()->addChild(container);
    CTabsContainer::TTCInfo info;
    info.controller = tabs;
    ASSERT_TRUE(container->Init(info));
    CProbePage* page0 = CProbePage::Make();
    CProbePage* page2 = CProbePage::Make();
    // One record serves three AddTab calls, so fields carry over: the badge count must go back to
    // 0 before the third tab.
    CTabsContainer::TTabInfo tab;
    tab.page = page0;
    tab.title = "##IDS_BT_ACCEPT##";
    EXPECT_EQ(container->AddTab(tab), 0);
    // A null page is accepted and still uses up index 1, which is why the next tab gets 2.
    tab.page = nullptr;
    tab.badgeCount = 4;
    EXPECT_EQ(container->AddTab(tab), 1);
    tab.page = page2;
    tab.badgeCount = 0;
    EXPECT_EQ(container->AddTab(tab), 2);
    EXPECT_FALSE(page0->isVisible());
    container->ClickTab(0);
    Step(2);
    EXPECT_TRUE(page0->isVisible());
    EXPECT_EQ(page0->shown, 1);
    EXPECT_FALSE(tabs->GetButton(0)->isEnabled()) << "the selected tab";
    EXPECT_FALSE(tabs->GetButton(1)->isEnabled()) << "no page";
    EXPECT_TRUE(tabs->GetButton(2)->isEnabled());
    // Enabling a tab must not undo the selection, which keeps its own button disabled.
    tabs->EnableTab(0, true);
    EXPECT_FALSE(tabs->GetButton(0)->isEnabled()) << "still the selected one";
    CCounterNotifier* badge = dynamic_cast<CCounterNotifier*>(tabs->getChildByName("badge1")->getChildren()[0]);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetShownCount(), 4);
    kengine::TestDriver::tap(tabs->GetButton(1)->GetInnerButton());
    Step(1);
    EXPECT_EQ(tabs->GetSelectedTab(), 0) << "a tab without a page cannot be pressed";
    EXPECT_EQ(page0->getParent(), container);
}

TEST_F(TabsTest, SwitchingTabsParksPagesOffScreenAndShowsThemAgain)
{
    StartScene();
    auto* tabs = dynamic_cast<CProbeTabs*>(m_director->_LoadCCBByFile(CProbeTabs::kCCBFile, "", nullptr));
    ASSERT_NE(tabs, nullptr);
    m_scene->GetFirstTopNode()->addChild(tabs);
    tabs->Init(CBaseCCBLayer::TCCBInitInfo());
    auto* container = new CTabsContainer();
    container->autorelease();
    m_scene->GetFirstTopNode()->addChild(container);
    CTabsContainer::TTCInfo info;
    info.controller = tabs;
    container->Init(info);
    CProbePage* pages[3] = {CProbePage::Make(), CProbePage::Make(), CProbePage::Make()};
    for (CProbePage* page : pages)
    {
        CTabsContainer::TTabInfo tab;
        tab.page = page;
        tab.title = "##IDS_BT_ACCEPT##";
        container->AddTab(tab);
    }
    container->ClickTab(0);
    Step(2);
    EXPECT_TRUE(kengine::TestDriver::tap(tabs->GetButton(2)->GetInnerButton()));
    Step(1);
    EXPECT_EQ(tabs->GetSelectedTab(), 2);
    EXPECT_EQ(pages[2]->getParent(), container);
    EXPECT_EQ(pages[2]->shown, 1);
    CGameScene* backStage = m_director->GetBackStage();
    EXPECT_EQ(pages[0]->getParent(), backStage) << "alive, off screen";
    // Page 1 was not selected at any point, yet it waits on the back stage as well.
    EXPECT_EQ(pages[1]->getParent(), backStage);
    EXPECT_TRUE(kengine::TestDriver::tap(tabs->GetButton(0)->GetInnerButton()));
    Step(1);
    EXPECT_EQ(pages[0]->getParent(), container) << "the same page object back";
    // One call from ClickTab(0) and one from this return make 2.
    EXPECT_EQ(pages[0]->shown, 2) << "OnShow runs again";
    // A page sits 2 above its container's touch priority, and this must hold again after coming
    // back from the back stage.
    EXPECT_EQ(pages[0]->getTouchPriority(), container->getTouchPriority() + 2);
    container->End();
    EXPECT_TRUE(container->GetPages().empty());
}
