/*
 * Owns the player, city and association records as three children that are created, saved, loaded
 * and deleted together. Init builds new ones, SaveToSnapshot writes each under its own key, and
 * LoadFromSnapshot replaces all three from those keys. Pointers to the children obtained earlier
 * become invalid after a successful load or an End that deletes them.
 */
#include "data/GameWorldData.h"

#include "data/AssociationMgrData.h"
#include "data/CityData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"

CGameWorldData::~CGameWorldData()
{
    // End deletes the children only when the world is initialised, so the direct call afterwards
    // covers the remaining case. The nulled pointers make a second pass harmless.
    End();
    _DeleteChildren();
}

void CGameWorldData::_DeleteChildren()
{
    delete m_cityData;
    m_cityData = nullptr;
    delete m_playerData;
    m_playerData = nullptr;
    delete m_associationMgrData;
    m_associationMgrData = nullptr;
}

bool CGameWorldData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    m_playerData = new CGamePlayerData();
    // The children's results are not passed on; the world counts as created even if one of them
    // reports failure.
    m_playerData->Init(TInitInfo(CDataServices::GetPlayerDefID(), false));
    m_cityData = new CCityData();
    m_cityData->Init(TInitInfo(-1, false));
    m_associationMgrData = new CAssociationMgrData();
    m_associationMgrData->Init(TInitInfo(-1, false));
    return true;
}

void CGameWorldData::End()
{
    if (m_initialised)
        _DeleteChildren();
    CGameObjectData::End();
}

bool CGameWorldData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("playerData", m_playerData);
    handler.SaveProperty("cityData", m_cityData);
    handler.SaveProperty("associationMgrData", m_associationMgrData);
    return true;
}

bool CGameWorldData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Checked before _DeleteChildren, so when the base load fails the present children stay in
    // place.
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (!loaded)
        return false;
    // The inner results do not change the world data's own. A member that does not read as a
    // record (missing, {}, an array) is set up as a new game's: a player, a city, no association.
    _DeleteChildren();
    m_playerData = new CGamePlayerData();
    DataReader::LoadOrInit(handler, "playerData", *m_playerData, TInitInfo(CDataServices::GetPlayerDefID(), false));
    m_cityData = new CCityData();
    DataReader::LoadOrInit(handler, "cityData", *m_cityData, TInitInfo(-1, false));
    m_associationMgrData = new CAssociationMgrData();
    DataReader::LoadOrInit(handler, "associationMgrData", *m_associationMgrData, TInitInfo(-1, false));
    return loaded;
}
