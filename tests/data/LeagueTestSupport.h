// What the league tests share: the league tables of tests/fixtures/data/league over the city
// tests' own (4-, 6- and 8-club leagues; bot teams: two in category 0, five in 2 with one weak
// team, seven in 4; the hour token item), a new city whose player has a main data id, the league
// record of its championship data and shortcuts to create, fill and reload a league.
#pragma once

#include "CityTestSupport.h"

#include "data/ChampionshipMgrData.h"
#include "data/LeagueData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameWorld.h"
#include "server/VexaStorageMgr.h"
#include "system/core/GameTimeMgr.h"

#include <cjson/cJSON.h>

#include <memory>
#include <string>

namespace datatest
{
class LeagueTest : public CityDataTest
{
public:
    static const int kBasic = 6501;   // 4 clubs, class 0
    static const int kSilver = 6503;  // 6 clubs, class 2
    static const int kDiamond = 6505; // 8 clubs, class 4
    static constexpr const char* kMe = "md-me";

protected:

    std::map<std::string, std::string> ExtraTables() const override
    {
        return testsupport::ReadFixtureTables("data/league", {"LigueDefs.json", "teams.json", "ItemDefs.json"});
    }
    void SetUp() override
    {
        CityDataTest::SetUp();
        NewCity();
        m_mgr->SetMainDataID(kMe);
        m_server->RegisterEntityType("LEAGUE", true, false);
    }
    CLeagueData& League() { return *City().GetChampionshipMgrData()->GetLeagueData(); }
    // The held league made anew by the player at the current time.
    CLeagueData& Create(int defId)
    {
        CLeagueData& league = League();
        CLeagueData::TLeagueDataInitInfo info;
        info.defID = defId;
        info.universe = "international03";
        EXPECT_TRUE(league.Init(info));
        league.CreateNewLeague(Now());
        return league;
    }
    // Another human club: user "user-i", data id "md-i", a shield of so many layers.
    static void Join(CLeagueData& league, int i, int leaguePoints = 0, int shieldLayers = 0)
    {
        Profile::TProfileInfo profile;
        profile.teamName = "Club " + std::to_string(i);
        profile.shieldItems.resize(static_cast<std::size_t>(shieldLayers));
        CLeagueDef::TLeagueStrike strike;
        strike.Init();
        league.AddPlayer("user-" + std::to_string(i), "md-" + std::to_string(i), "Nick" + std::to_string(i), profile,
                         leaguePoints, strike, 0);
    }
    // A bot of the team definition.
    static void AddBot(CLeagueData& league, int teamDefId)
    {
        Profile::TProfileInfo profile;
        profile.teamName = "Bot " + std::to_string(teamDefId);
        CLeagueDef::TLeagueStrike strike;
        strike.Init();
        league.AddPlayer(std::to_string(teamDefId), "", "bot", profile, 0, strike, 0);
    }
    // The record's text without its data id (a copy read from another member takes an id of its own).
    static std::string Text(const CLeagueData& league)
    {
        CDataSnapshot::CObjectItemHandler handler(league);
        cJSON_DeleteItemFromObject(handler.GetNode(), "dataID");
        char* text = cJSON_PrintUnformatted(handler.GetNode());
        std::string out = text != nullptr ? text : "";
        cJSON_free(text);
        return out;
    }
    // A record loaded from a text as another member's copy is.
    static bool Load(CLeagueData& league, const std::string& text)
    {
        return CVexaStorageMgr::LoadObjectFromText(league, CGameObjectData::kTransientOwner, text);
    }
    // Moves the server clock to the time.
    void SetNow(int time) { Advance(time - Now()); }
};
// The league tests over a running game world: the game clock drives the checks, the command
// manager the commands, the city's championship manager holds the league manager.
class LeagueWorldTest : public LeagueTest
{
protected:
    void SetUp() override
    {
        LeagueTest::SetUp();
        CVexaTimeMgr::TInitInfo clock;
        m_clock.Init(clock);
        m_clock.Start();
        CGameCmdMgr::TInitInfo commands;
        commands.host = &m_host;
        m_commands.Init(commands);
        m_commands.Start();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_champs = CChampionshipMgr::GetInstance();
        ASSERT_NE(m_champs, nullptr);
    }
    void TearDown() override
    {
        m_world.reset();
        m_commands.End();
        m_clock.End();
        LeagueTest::TearDown();
    }
    // One frame: server answers, commands, then the clock's updates.
    void Frame()
    {
        m_server->Update();
        m_commands.Update();
        m_clock.Update(1.0f / 60.0f);
    }
    // Frames while the object is pending (at most n); whether it finished.
    bool Run(CVexaLatentObject* result, int n = 30000)
    {
        for (int i = 0; i < n && result->IsPending(); ++i)
            Frame();
        return !result->IsPending();
    }

    CInstantSaveHost m_host;
    CGameTimeMgr m_clock;
    CGameCmdMgr m_commands;
    std::unique_ptr<CGameWorld> m_world;
    CChampionshipMgr* m_champs = nullptr;
};
} // namespace datatest
