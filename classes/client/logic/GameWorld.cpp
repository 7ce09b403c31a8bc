/*
 * Builds the running game's parts from one world data object and takes them down again. Init ends
 * any earlier run, checks the data, initialises the base and then makes the parts one by one. End
 * undoes this and is also run by the destructor, so a world can be initialised again without
 * leaking its earlier parts.
 */
#include "logic/GameWorld.h"

#include "data/AssociationMgrData.h"
#include "data/CityData.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "logic/AssociationMgr.h"
#include "logic/City.h"
#include "logic/DebugTeamEditorMgr.h"
#include "logic/GamePlayer.h"
#include "logic/RankingMgr.h"
#include "system/core/VexaLogger.h"

CGameWorld* CGameWorld::ms_pInstance = nullptr;

namespace
{
// A part's record: its data object and that object's definition.
CGameObject::TInitInfoBase _InfoOf(CGameObjectData* data)
{
    // Null data gives a record of two nulls, which is left to the part's own Init to judge.
    return CGameObject::TInitInfoBase(data != nullptr ? data->GetDef() : nullptr, data);
}
} // namespace

CGameWorld::CGameWorld()
{
    // Set before Init, so a part can reach the world while it is being built; parts later in the
    // order are still null then.
    ms_pInstance = this;
}

CGameWorld::~CGameWorld()
{
    CGameWorld::End();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CGameWorld::Init(const TInitInfoBase& info)
{
    End();
    CGameWorldData* data = dynamic_cast<CGameWorldData*>(info.data);
    if (data == nullptr)
    {
        // Every part reads its data from the world's: without it there is nothing to build on.
        VexaLogger("ERROR", "CGameWorld:: Init without game world data");
        return false;
    }
    if (!CGameObject::Init(info))
        return false;

    m_pPlayer = new CGamePlayer();
    m_pPlayer->Init(_InfoOf(data->GetPlayerData()));
    m_pCity = new CCity();
    m_pCity->Init(_InfoOf(data->GetCityData()));
    m_pRankingMgr = new CRankingMgr();
    m_pRankingMgr->Init(TInitInfoBase());
    m_pDebugTeamEditorMgr = new CDebugTeamEditorMgr();
    m_pDebugTeamEditorMgr->Init();
    m_pAssociationMgr = new CAssociationMgr();
    m_pAssociationMgr->Init(_InfoOf(data->GetAssociationMgrData()));
    return IsInitialised();
}

void CGameWorld::End()
{
    // Parts are made only after the base has initialised. Nulling each pointer keeps the getters
    // from handing out a deleted part.
    if (IsInitialised())
    {
        delete m_pCity;
        m_pCity = nullptr;
        delete m_pPlayer;
        m_pPlayer = nullptr;
        delete m_pRankingMgr;
        m_pRankingMgr = nullptr;
        delete m_pDebugTeamEditorMgr;
        m_pDebugTeamEditorMgr = nullptr;
        delete m_pAssociationMgr;
        m_pAssociationMgr = nullptr;
    }
    CGameObject::End();
}

CGameWorldData* CGameWorld::GetWorldData() const
{
    return dynamic_cast<CGameWorldData*>(GetData());
}
