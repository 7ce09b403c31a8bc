// The root game object of a started game. The game service creates it when the game starts and
// deletes it when the game is left; it creates and owns the player, the city, the rankings
// manager, the developer team editor and the associations manager.
#pragma once

#include "system/core/GameObject.h"

class CGamePlayer;
class CCity;
class CRankingMgr;
class CAssociationMgr;
class CDebugTeamEditorMgr;
class CGameWorldData;

class CGameWorld : public CGameObject
{
public:
    // The game's world: the one alive (the game service holds at most one), or null.
    static CGameWorld* GetInstance() { return ms_pInstance; }

    CGameWorld();
    ~CGameWorld() override;

    // The data is the player's CGameWorldData. Creates and initialises, in this order, the
    // player, the city, the rankings manager, the team editor and the associations manager;
    // their own results are not checked. False (and ended) without world data.
    bool Init(const TInitInfoBase& info) override;
    // Deletes the city, the player, the rankings manager, the team editor and the associations
    // manager, in this order.
    void End() override;

    CGameWorldData* GetWorldData() const;
    CGamePlayer* GetPlayer() const { return m_pPlayer; }
    CCity* GetCity() const { return m_pCity; }
    CRankingMgr* GetRankingMgr() const { return m_pRankingMgr; }
    CAssociationMgr* GetAssociationMgr() const { return m_pAssociationMgr; }
    CDebugTeamEditorMgr* GetDebugTeamEditorMgr() const { return m_pDebugTeamEditorMgr; }

private:
    static CGameWorld* ms_pInstance;

    CCity* m_pCity = nullptr;
    CGamePlayer* m_pPlayer = nullptr;
    CRankingMgr* m_pRankingMgr = nullptr;
    CAssociationMgr* m_pAssociationMgr = nullptr;
    CDebugTeamEditorMgr* m_pDebugTeamEditorMgr = nullptr;
};
