// The player's game state proper, stored inside the main data: the player's data, the city and
// the association state.
#pragma once

#include "data/GameObjectData.h"

class CGamePlayerData;
class CCityData;
class CAssociationMgrData;

class CGameWorldData : public CGameObjectData
{
public:
    CGameWorldData() = default;
    ~CGameWorldData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    // Creates the player's data (with the player definition), the city and the association state.
    bool Init(const TInitInfo& info) override;
    void End() override;

    CGamePlayerData* GetPlayerData() const { return m_playerData; }
    CCityData* GetCityData() const { return m_cityData; }
    CAssociationMgrData* GetAssociationMgrData() const { return m_associationMgrData; }

private:
    void _DeleteChildren();

    CGamePlayerData* m_playerData = nullptr;
    CCityData* m_cityData = nullptr;
    CAssociationMgrData* m_associationMgrData = nullptr;
};
