// A championship ready to be played on a test screen: the screen fixture's new game with its
// game world (the city's championship and match managers), the game clock the match runs on, and
// a challenge between the player's selected team and a rival lined up with the same cards.
// Tutorial action 56118 is a real action of the tables, so it starts not done.
#pragma once

#include "ScreenDataTest.h"

#include "data/CardData.h"
#include "data/ChampionshipData.h"
#include "data/TeamData.h"
#include "data/TutorialMgrData.h"
#include "logic/Championship.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameWorld.h"
#include "logic/MatchMgr.h"
#include "system/core/GameTimeMgr.h"

#include "kengine/Sprite.h"

#include <memory>
#include <vector>

class PrematchTest : public datatest::ScreenDataTest
{
protected:
    class CTypedChampionshipDef : public CChampionshipDef
    {
    public:
        int GetType() const override { return eTypeChallenge; }
    };

    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        // The match graphics come with the city's resources.
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GUI/Gui_match.plist");
        CVexaTimeMgr::TInitInfo clock;
        m_clock.Init(clock);
        m_clock.Start();
        NewCity();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_team = Player().GetSelectedTeam();
        ASSERT_NE(m_team, nullptr);
        m_rival = RivalTeam();
        m_championship.Init(CGameObject::TInitInfoBase(&m_challengeDef, &m_data));
        Profile::TProfileInfo home;
        home.teamName = "Brisamar Atletico";
        Profile::TProfileInfo away;
        away.teamName = "Ventisca United";
        m_championship.SetLocalSide(m_team, home);
        m_championship.SetVisitorSide(m_rival.get(), away);
    }
    void TearDown() override
    {
        m_screen.Stop();
        m_championship.End();
        m_world.reset();
        m_clock.End();
        m_rival.reset();
        m_rivalCards.clear();
        datatest::ScreenDataTest::TearDown();
    }
    std::map<std::string, std::string> ExtraTables() const override
    {
        return {{"TutorialActions.json", R"([{"ID": 56118, "label": "tuto_skip", "type": 0, "text": "##T##"}])"}};
    }

    // Frames of the engine with the game clock.
    void Run(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            Step(1);
            m_clock.Update(kengine::TestDriver::kFrameStep);
        }
    }
    // A transient rival lined up like the player's team, with the same formation and strategy.
    std::unique_ptr<CTeamData> RivalTeam()
    {
        auto rival = std::make_unique<CTeamData>();
        CTeamData::TTeamInitInfo info;
        info.transient = true;
        info.userID = 77;
        EXPECT_TRUE(rival->Init(info));
        for (const auto& slot : m_team->GetLineUp())
        {
            if (slot.second == nullptr)
                continue;
            auto card = std::make_unique<CCardData>();
            card->Init(CCardData::TCDInitInfo(slot.second->GetDefID(), true, false));
            rival->LineUpCard(card.get(), slot.first, false);
            m_rivalCards.push_back(std::move(card));
        }
        rival->ChangeTacticConfig(m_team->GetFormation(), m_team->GetStrategy());
        return rival;
    }
    void CompleteSkipTutorial() { City().GetTutorialMgrData()->AddTutoDone(56118); }

    CGameTimeMgr m_clock;
    std::unique_ptr<CGameWorld> m_world;
    CTeamData* m_team = nullptr;
    std::vector<std::unique_ptr<CCardData>> m_rivalCards;
    std::unique_ptr<CTeamData> m_rival;
    CTypedChampionshipDef m_challengeDef;
    CChampionshipData m_data;
    CChampionship m_championship;
};
