// The card fixture with a game world: the local player owns transient cards and, when a test
// asks, a selected team lined up from them. Screens read both through the player facade.
#pragma once

#include "CardFixture.h"

#include "content/TeamDefs.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/TeamData.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "logic/Team.h"
#include "system/core/GameTimeMgr.h"

#include <map>

class PlayerScreenTest : public CardViewTest
{
protected:
    static constexpr int kFormation442 = 6401;
    static constexpr int kStrategy = 6301;

    void SetUp() override
    {
        CardViewTest::SetUp();
        CVexaTimeMgr::TInitInfo clock;
        m_clock.Init(clock);
        m_clock.Start();
        ASSERT_TRUE(m_worldData.Init(CGameObjectData::TInitInfo(-1, false)));
        ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, &m_worldData)));
    }
    void TearDown() override
    {
        m_screen.Stop();
        m_world.End();
        m_worldData.End();
        m_clock.End();
        CardViewTest::TearDown();
    }

    CGamePlayerData* PlayerData() const { return m_worldData.GetPlayerData(); }
    CGamePlayer* Player() const { return m_world.GetPlayer(); }

    // A card of the definition owned by the player (a new game owns 3001 to 3012 already).
    CCardData* Own(int defId)
    {
        if (CCardData* owned = PlayerData()->GetCard(defId))
            return owned;
        CCardData* card = PlayerData()->CreateCard(defId, false, true);
        EXPECT_NE(card, nullptr);
        return PlayerData()->AddCard(card);
    }
    CCard* OwnedCard(int defId) const { return Player()->FindCardByDefID(defId); }

    // The player's selected team in 4-4-2 with the owned cards of these definitions by slot;
    // the run-time team is rebuilt at once.
    CTeam* SelectTeam(const std::map<int, int>& slotToDef, bool isEvent = false)
    {
        auto* team = new CTeamData();
        CTeamData::TTeamInitInfo info;
        info.transient = true;
        info.isLocal = true;
        info.isEvent = isEvent;
        info.playerData = PlayerData();
        EXPECT_TRUE(team->Init(info));
        team->ChangeTacticConfig(m_content.FindDefinition<CFormationDef>(kFormation442),
                                 m_content.FindDefinition<CStrategyDef>(kStrategy));
        for (const auto& entry : slotToDef)
            team->LineUpCard(PlayerData()->GetCard(entry.second), entry.first, false);
        PlayerData()->SetSelectedTeam(team);
        CTeam* selected = Player()->GetSelectedTeam();
        if (selected != nullptr)
            selected->Update(0.0f);
        return selected;
    }

    void Advance(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Step(1);
            m_clock.Update(kFrame);
        }
    }

    CGameTimeMgr m_clock;
    CGameWorldData m_worldData;
    CGameWorld m_world;
};
