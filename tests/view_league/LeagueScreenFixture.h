// The league screens on a new game: the league tables of tests/fixtures/view_league (a ladder of
// five leagues, basic to diamond, linked both ways; the basic pays 0.28 coins a spectator, the
// bronze takes 30 points from the last), the game world over it, the game clock, the command
// manager and the layout screen with English texts and one running main scene. The held league
// is made running at the test's server time with the player and other clubs or bots.
#pragma once

#include "LeagueTestSupport.h"

#include "logic/LeagueMgr.h"
#include "support/NodeChecks.h"
#include "support/TestScreen.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameMainScene.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"

#include "kengine/AudioEngine.h"
#include "kengine/Director.h"
#include "kengine/TestDriver.h"

#include <string>
#include <vector>

class LeagueScreenTest : public datatest::LeagueWorldTest
{
protected:
    static constexpr float kFrame = kengine::TestDriver::kFrameStep;
    static const int kBronze = 6502;
    static const int kGold = 6504;

    std::map<std::string, std::string> ExtraTables() const override
    {
        return testsupport::ReadFixtureTables("view_league", {"LigueDefs.json", "teams.json", "ItemDefs.json"});
    }
    void SetUp() override
    {
        datatest::LeagueWorldTest::SetUp();
        m_screen.PrepareView();
        m_baseline = kengine::Object::liveObjectCount();
        ASSERT_TRUE(m_screen.InitManagers());
        m_localization.InitWithLanguageSetting(CLocalizationMgr::eLangEnglish);
        CLocalizationMgr::SetInstance(&m_localization);
        kengine::AudioEngine::getInstance()->clearEvents();
        m_scene = m_screen.StartMainScene();
        Step(2);
    }
    void TearDown() override
    {
        for (CVList* list : m_lists)
        {
            list->Clear();
            list->removeFromParentAndCleanup(true);
            list->End();
            list->release();
        }
        if (!m_lists.empty())
            Step(2);
        m_lists.clear();
        for (CBaseCCBLayer* layer : m_kept)
        {
            layer->removeFromParentAndCleanup(true);
            layer->End();
            layer->release();
        }
        m_kept.clear();
        m_screen.Stop();
        EXPECT_EQ(kengine::Object::liveObjectCount(), m_baseline) << "an engine object outlived the test";
        CLocalizationMgr::SetInstance(nullptr);
        datatest::LeagueWorldTest::TearDown();
    }

    // Frames of the scene, each followed by the backend, the commands and the game clock.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            kengine::TestDriver::step(1, kFrame);
            Frame();
        }
    }
    template <class T> T* Top() const { return dynamic_cast<T*>(m_scene->GetCurrentLayer()); }
    static bool Press(CCustomButton* button)
    {
        return button != nullptr && kengine::TestDriver::tap(button->GetInnerButton());
    }
    std::string Localized(const char* id) const { return m_localization.Localize(id); }
    static std::string Text(CBaseCCBLayer* layer, const char* member)
    {
        return layer != nullptr ? testsupport::LabelText(layer->GetMember(member)) : "<no layer>";
    }
    static bool Shown(CBaseCCBLayer* layer, const char* member)
    {
        kengine::Node* node = layer != nullptr ? layer->GetMember(member) : nullptr;
        return node != nullptr && node->isVisible();
    }
    static kengine::Color3B Colour(CBaseCCBLayer* layer, const char* member)
    {
        auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(layer != nullptr ? layer->GetMember(member) : nullptr);
        return rgba != nullptr ? rgba->getColor() : kengine::Color3B{1, 2, 3};
    }

    // The held league of the definition, running, the player's club first; `others` clubs more,
    // humans ("md-1"...) or bots of the bot teams. With `shields` human club i has i shield layers.
    CLeagueData& Running(int defId, int humans, int bots = 0, bool shields = false)
    {
        CLeagueData& league = Create(defId);
        for (int i = 1; i <= humans; ++i)
            Join(league, i, 0, shields ? i : 0);
        static const int kBots[] = {7901, 7911, 7921, 7922, 7923, 7924, 7925};
        for (int i = 0; i < bots; ++i)
            AddBot(league, kBots[i]);
        league.SetId("league-1");
        league.SetState(1);
        // Stored on the backend as its members' saves find it.
        m_server->Put("LEAGUE", "league-1", "{\"id\":\"league-1\"," + datatest::LeagueTest::Text(league).substr(1), 1);
        EXPECT_TRUE(Load(league, m_server->Find("LEAGUE", "league-1")->body));
        league.SetId("league-1");
        Player().SetCurrentLeagueId("league-1");
        CLeagueMgr::GetInstance()->BindLeagueData();
        EXPECT_TRUE(Run(league.CheckSimulate(), 600)) << "the record is brought up to date";
        return league;
    }
    // A layer of the class made and initialised on the running scene, kept until the test ends.
    template <class T> T* Keep(const CSceneLayer::TInitInfo& info)
    {
        T* layer = CBaseCCBLayer::CreateAndInit<T>(nullptr, info);
        if (layer != nullptr)
        {
            layer->retain();
            m_scene->addChild(layer);
            m_kept.push_back(layer);
        }
        return layer;
    }
    // An empty list shorter than a few rows, where a screen's list stands among the touch
    // handlers; taken down when the test ends.
    CVList* RowList()
    {
        auto* list = new CVList();
        list->setContentSize(kengine::Size(320.0f, 300.0f));
        list->setPosition(kengine::Point(0.0f, 20.0f));
        m_scene->GetFirstTopNode()->addChild(list);
        EXPECT_TRUE(list->Init(CGenericScrollList::TGLInitInfo()));
        Utils::ChangeTouchPriority(list, -200);
        m_lists.push_back(list);
        return list;
    }
    // The first row wholly inside the list's view, or none.
    static CBaseCCBLayer* WhollyShownRow(CVList* list)
    {
        const kengine::Rect view = kengine::TestDriver::worldRect(list);
        for (int i = 0; list->GetElement(i) != nullptr; ++i)
        {
            CBaseCCBLayer* row = list->GetElement(i);
            const kengine::Rect area = kengine::TestDriver::worldRect(row);
            if (row->isVisible() && area.getMinY() >= view.getMinY() && area.getMaxY() <= view.getMaxY())
                return row;
        }
        return nullptr;
    }
    int Me() const { return const_cast<LeagueScreenTest*>(this)->League().GetLocalPlayerIdx(); }
    int Rival(int day) { return League().GetOpponnent(day, Me()); }

    testsupport::CTestScreen m_screen;
    CLocalizationMgr m_localization;
    CGameScene* m_scene = nullptr;
    std::size_t m_baseline = 0;
    std::vector<CBaseCCBLayer*> m_kept;
    std::vector<CVList*> m_lists;
};
