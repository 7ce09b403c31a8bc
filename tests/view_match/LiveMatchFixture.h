// The live match screen over a real game: the data manager holds a new game, the game world
// runs its city (so the championship manager's match manager exists), commands are answered at
// once, and a challenge-kind championship meets the player's team against a sample squad. The
// match is prepared through the championship manager, as the kick-off screen has it prepared,
// and the screen is pushed on the running scene.
#pragma once

#include "MatchScreenFixture.h"

#include "support/MatchSetup.h"

#include "content/ChampionshipDefs.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "data/TeamData.h"
#include "logic/Championship.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameWorld.h"
#include "logic/MatchMgr.h"
#include "logic/match/Match.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/match/MatchMainLayer.h"

#include <memory>
#include <string>

class LiveMatchTest : public MatchScreenTest
{
protected:
    // A championship of a chosen kind (0 challenge, 1 league).
    class CKindDef : public CChampionshipDef
    {
    public:
        int GetType() const override { return kind; }
        int kind = eTypeChallenge;
    };

    // Saves succeed at once.
    class CInstantSaves : public CGameCmdMgr::ISaveHost
    {
    public:
        bool IsLoggedIn() const override { return true; }
        bool IsSaveAllowed() const override { return true; }
        CVexaLatentResult* SaveGameData(bool) override
        {
            m_save.End();
            m_save.Init();
            m_save.Resolve(true, 0);
            return &m_save;
        }
        float GetLastSaveTime() const override { return GetGameTime(); }

    private:
        CVexaLatentResult m_save;
    };

    void SetUp() override
    {
        MatchScreenTest::SetUp();
        m_setup = std::make_unique<testsupport::MatchSetup>();
        if (!m_tutorialTable.empty())
        {
            m_setup->Content().SetDownloadedTable("TutorialActions.json", m_tutorialTable);
            m_setup->Content().LoadDefinitions();
        }
        auto* main = new CMainData();
        m_data.SetMainData(main);
        CMainData::TMainDataInitInfo info;
        info.universe = "international03";
        ASSERT_TRUE(main->Init(info));
        CGameCmdMgr::TInitInfo commands;
        commands.host = &m_saves;
        m_commands.Init(commands);
        m_commands.Start();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_data.GetGameWorldData())));
        ASSERT_NE(CMatchMgr::GetInstance(), nullptr);
        // The home side is the new game's own squad: the prepare command takes the player's team.
        m_home = m_data.GetGameWorldData()->GetPlayerData()->GetSelectedTeam();
        m_rival = m_setup->Team(7902);
        ASSERT_NE(m_home, nullptr);
        ASSERT_NE(m_rival, nullptr);
        m_championship.Init(CGameObject::TInitInfoBase(&m_kind, nullptr));
        Profile::TProfileInfo home;
        home.teamName = "Atletico Brisamar";
        Profile::TProfileInfo away;
        away.teamName = "Deportivo Ventisca";
        m_championship.SetLocalSide(m_home, home);
        m_championship.SetVisitorSide(m_rival, away);
    }
    void TearDown() override
    {
        m_screen.Stop();
        m_championship.End();
        m_world.reset();
        m_commands.End();
        m_data.SetMainData(nullptr);
        m_setup.reset();
        MatchScreenTest::TearDown();
    }

    // One frame: commands answered, then the game clock and the engine.
    void Frame(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_commands.Update();
            Clock(1);
        }
    }
    void Seconds(float seconds) { Frame(static_cast<int>(seconds / kFrame) + 1); }

    // The match prepared by the championship manager; null when it was refused.
    CMatch* Prepare()
    {
        TVexaLatentResult<CMatch*>* prepared =
            CChampionshipMgr::GetInstance()->PrepareMatch(&m_championship, false);
        for (int i = 0; i < 10 && prepared->IsPending(); ++i)
            Frame();
        return prepared->IsSucceeded() ? prepared->GetResult() : nullptr;
    }
    // The screen for the prepared match, pushed as the kick-off screen pushes it.
    CMatchMainLayer* Open()
    {
        auto* layer = popupopener::TakeLayer<CMatchMainLayer>();
        if (layer == nullptr || !layer->Init(CMatchMainLayer::TMatchInitInfo(&m_championship)))
            return nullptr;
        m_scene->PushLayer(layer, false);
        Frame(2);
        return layer;
    }
    // Prepared, opened and past the intro: the match started and the screen updates.
    CMatchMainLayer* Started()
    {
        if (Prepare() == nullptr)
            return nullptr;
        CMatchMainLayer* layer = Open();
        if (layer == nullptr)
            return nullptr;
        Seconds(CMatchMainLayer::kStartDelay + 0.5f);
        return layer;
    }
    CMatch* Match() const { return CMatchMgr::GetInstance()->GetCurrentMatch(); }

    // A tutorial table in place of the shipped one (set before SetUp).
    std::string m_tutorialTable;
    std::unique_ptr<testsupport::MatchSetup> m_setup;
    CGameDataMgr m_data;
    CInstantSaves m_saves;
    CGameCmdMgr m_commands;
    std::unique_ptr<CGameWorld> m_world;
    CTeamData* m_home = nullptr;
    CTeamData* m_rival = nullptr;
    CKindDef m_kind;
    CChampionship m_championship;
};
