// The city's own side icons over a running hub with the quest fixture (tests/fixtures/data/quests):
// which of the events and recommended-mission icons show at which level, the mission bubble's
// open state kept in the platform preferences from one run to the next, and the touches that
// open the missions screen and the recommended quest's detail.
#include "ScreenDataTest.h"

#include "data/QuestData.h"
#include "data/QuestMgrData.h"
#include "logic/GameWorld.h"
#include "server/GameService.h"
#include "view/gui/Labels.h"
#include "view/screens/city/CityIcons.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/progress/QuestScreens.h"

#include "support/MemoryUserDefaults.h"
#include "support/TablesContent.h"

#include "kengine/ProgressTimer.h"
#include "kengine/TestDriver.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A game service that only holds the platform preferences, kept in memory across "runs".
class CPreferencesService : public CGameService
{
public:
    explicit CPreferencesService(CVexaUserDefaults* defaults) { m_pUserDefaults = defaults; }
    ~CPreferencesService() override { m_pUserDefaults = nullptr; }
};

class CityIconsTest : public datatest::ScreenDataTest
{
protected:
    static constexpr int kTopLevel = 21;

    std::map<std::string, std::string> ExtraTables() const override
    {
        auto tables = testsupport::ReadFixtureTables("data/quests", {"Quests.json", "DailyQuests.json", "Achiev.json"});
        // Levels up to 21, 100 xp apart.
        std::ostringstream levels;
        levels << "[";
        for (int lvl = 1; lvl <= kTopLevel; ++lvl)
            levels << (lvl > 1 ? "," : "") << "{\"ID\": " << 6200 + lvl << ", \"label\": \"level_" << lvl
                   << "\", \"lvl\": " << lvl << ", \"exp\": " << (lvl - 1) * 100 << "}";
        levels << "]";
        tables["LevelDefs.json"] = levels.str();
        return tables;
    }
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        m_service = std::make_unique<CPreferencesService>(&m_preferences);
        NewCity();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
    }
    // The hub over a player of the given level (with every quest done or not), the icons
    // checked once.
    void OpenCity(int level, bool questsDone = false)
    {
        RaiseTo(level);
        if (questsDone)
            CompleteAllQuests();
        m_city = CGameScene::CreateAndInit<CCityScene>(CGameScene::TInitInfo());
        ASSERT_NE(m_city, nullptr);
        m_screen.Director()->ReplaceScene(m_city);
        Step(30);
        ASSERT_TRUE(CCityScene::IsCityLayerVisible());
        ASSERT_NE(Icons(), nullptr);
        Icons()->Check();
    }
    void TearDown() override
    {
        m_screen.Stop();
        m_world.reset();
        m_service.reset();
        datatest::ScreenDataTest::TearDown();
    }
    CCityIconManager* Icons() const
    {
        return m_city->m_pHeader != nullptr ? m_city->m_pHeader->GetIconManager() : nullptr;
    }
    template <class T> T* Icon() const
    {
        for (ICityIcon* icon : Icons()->GetIcons())
            if (auto* found = dynamic_cast<T*>(icon))
                return found;
        return nullptr;
    }
    void RaiseTo(int level)
    {
        Player().AddXp((level - 1) * 100 - Player().GetItemAmount(CItemDef::eItemXP));
        ASSERT_EQ(Player().GetLevel(), level);
    }
    CQuestMgrData& Book() { return *City().GetQuestMgrData(); }
    // Every quest the bubble could recommend, done.
    void CompleteAllQuests()
    {
        for (const auto& category : Book().GetActiveQuests())
            for (CQuestData* quest : category.second)
                quest->SetState(CQuestData::eStateCompleted);
        ASSERT_EQ(Book().GetRecommendedQuest(), nullptr);
    }
    // The shown icons, by layout class, top down.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (ICityIcon* icon : Icons()->GetShownIcons())
            if (dynamic_cast<CEventsIcon*>(icon) != nullptr || dynamic_cast<CRecommendedMissionIcon*>(icon) != nullptr)
                shown.push_back(icon->GetCCBClassName());
        return shown;
    }
    // A tap that the node takes.
    static bool Tap(kengine::Node* node)
    {
        if (node == nullptr || !kengine::TestDriver::tap(node))
            return false;
        const std::vector<kengine::Node*> takers = kengine::TestDriver::lastTouchTakers();
        return !takers.empty() && kengine::TestDriver::touchReaches(takers.front(), node);
    }
    static bool TapButton(kengine::Node* icon, const char* name)
    {
        return Tap(kengine::TestDriver::findByName(icon, name));
    }

    testsupport::CMemoryUserDefaults m_preferences;
    std::unique_ptr<CPreferencesService> m_service;
    std::unique_ptr<CGameWorld> m_world;
    CCityScene* m_city = nullptr;
};

struct SIconCase
{
    const char* name;
    int level;
    bool recommendedQuest;
    std::vector<std::string> shown;
};

void PrintTo(const SIconCase& c, std::ostream* os)
{
    *os << c.name;
}

class CityIconsRulesTest : public CityIconsTest, public ::testing::WithParamInterface<SIconCase>
{
};

const std::string kEvents = CEventsIcon::kCCBClassName;
const std::string kMission = CRecommendedMissionIcon::kCCBClassName;

// The events from level 11, the mission up to level 19 and only with a quest to recommend.
const SIconCase kIconCases[] = {
    {"Level10", 10, true, {kMission}},
    {"Level11", 11, true, {kEvents, kMission}},
    {"Level19", 19, true, {kEvents, kMission}},
    {"Level20", 20, true, {kEvents}},
    {"Level15WithoutARecommendedQuest", 15, false, {kEvents}},
};

TEST_P(CityIconsRulesTest, TheEventsAndMissionIconsShowByLevelAndRecommendedQuest)
{
    const SIconCase& c = GetParam();
    OpenCity(c.level, !c.recommendedQuest);
    EXPECT_EQ(Shown(), c.shown);
    if (c.shown.size() == 2)
    {
        // Stacked in the right-hand column, the mission below the events, 6 points apart.
        CEventsIcon* events = Icon<CEventsIcon>();
        CRecommendedMissionIcon* mission = Icon<CRecommendedMissionIcon>();
        EXPECT_FLOAT_EQ(mission->getPosition().x, events->getPosition().x);
        EXPECT_FLOAT_EQ(mission->getPosition().y,
                        events->getPosition().y - events->getContentSize().height - CCityIconManager::kGap);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CityIconsRulesTest, ::testing::ValuesIn(kIconCases),
                         [](const ::testing::TestParamInfo<SIconCase>& info) { return std::string(info.param.name); });

TEST_F(CityIconsTest, TheMissionBubbleKeepsItsOpenStateFromOneRunToTheNext)
{
    OpenCity(11);
    CRecommendedMissionIcon* icon = Icon<CRecommendedMissionIcon>();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->IsActive());
    CRecommendedMissionIconDetail* bubble = icon->GetDetail();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->IsOpen()) << "closed on a first run";
    EXPECT_FALSE(bubble->isVisible());

    ASSERT_TRUE(TapButton(icon, "btnMision"));
    Step(60);
    EXPECT_TRUE(bubble->IsOpen());
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(m_preferences.GetStringForKey(CRecommendedMissionIconDetail::kOpenPreference, ""), "true");

    // The next run's icon opens its bubble at once.
    auto* next = CBaseCCBLayer::CreateAndInit<CRecommendedMissionIcon>(m_city, CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next->GetDetail(), nullptr);
    EXPECT_TRUE(next->GetDetail()->IsOpen());
    EXPECT_TRUE(next->GetDetail()->isVisible());

    // Closed, it stays closed on the run after; the close hides it at the end of its timeline.
    icon->CloseDetails();
    EXPECT_FALSE(bubble->IsOpen());
    Step(120);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(m_preferences.GetStringForKey(CRecommendedMissionIconDetail::kOpenPreference, ""), "false");
    auto* third = CBaseCCBLayer::CreateAndInit<CRecommendedMissionIcon>(m_city, CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->GetDetail()->IsOpen());
    EXPECT_FALSE(third->GetDetail()->isVisible());
}

TEST_F(CityIconsTest, TheOpenBubbleFollowsTheRecommendedQuestAndItsTouchOpensTheQuestDetail)
{
    OpenCity(11);
    CRecommendedMissionIcon* icon = Icon<CRecommendedMissionIcon>();
    ASSERT_NE(icon, nullptr);
    CRecommendedMissionIconDetail* bubble = icon->GetDetail();
    CQuestData* quest = Book().GetRecommendedQuest();
    ASSERT_NE(quest, nullptr);
    ASSERT_NE(bubble->GetQuest(), nullptr);
    ASSERT_EQ(bubble->GetQuest(), quest);

    // Closed, the bubble takes no touch.
    EXPECT_FALSE(Tap(bubble));
    Step(30);
    EXPECT_EQ(m_city->GetCurrentLayer(), m_city->GetRootLayer());

    ASSERT_TRUE(TapButton(icon, "btnMision"));
    Step(60);
    ASSERT_TRUE(bubble->IsOpen());
    // The radial timer follows the quest's amount.
    ASSERT_NE(bubble->GetProgress(), nullptr);
    EXPECT_FLOAT_EQ(bubble->GetProgress()->getPercentage(), 0.0f);
    quest->SetAmount(quest->GetGoal());
    quest->amountChanged(quest);
    EXPECT_FLOAT_EQ(bubble->GetProgress()->getPercentage(), 100.0f);
    quest->SetAmount(0);

    ASSERT_TRUE(Tap(bubble));
    Step(60);
    auto* info = dynamic_cast<CQuestInfo*>(m_city->GetCurrentLayer());
    ASSERT_NE(info, nullptr) << "the touch pushes the quest detail";
    EXPECT_EQ(info->GetQuestDefId(), quest->GetDefID());
    m_city->PopToRootLayer();
    Step(60);

    // Once it is done, the bubble takes the next recommended quest.
    quest->SetState(CQuestData::eStateCompleted);
    CQuestMgrData::m_sEvents.questCompleted(quest);
    CQuestData* next = Book().GetRecommendedQuest();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(bubble->GetQuest(), next);
}

TEST_F(CityIconsTest, TheEventsIconOpensTheMissionsScreenOnItsEventsTab)
{
    OpenCity(11);
    CEventsIcon* icon = Icon<CEventsIcon>();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->IsActive());
    ASSERT_TRUE(TapButton(icon, "btn"));
    Step(60);
    auto* missions = dynamic_cast<CQuestEventTab*>(m_city->GetCurrentLayer());
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->GetMode(), 1);
}
} // namespace
