// CCity: the city at run time, created by the game world over the city data. It owns one
// CBuilding per standing building (a demolished building's object is ended at once and deleted
// when the city ends) and the city's seven managers, which reach each other through the world's
// city. The city itself is not ticked.
#pragma once

#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"

#include <vector>

class CBuilding;
class CBuildingData;
class CBulletinMgr;
class CChampionshipMgr;
class CCityData;
class CEventMgr;
class CHintsMgr;
class CQuestMgr;
class CTaskMgr;
class CTutorialMgr;

class CCity : public CGameObject
{
public:
    // The game world's city, or null.
    static CCity* GetInstance();

    CCity() = default;
    ~CCity() override;

    // The managers (task, championship, quest, tutorial, hints, event), the buildings, then the
    // bulletin; then it follows buildings added and removed.
    bool Init(const TInitInfoBase& info) override;
    // Deletes the buildings, then the managers: task, championship, quest, tutorial, bulletin,
    // hints, event.
    void End() override;

    CCityData* GetCityData() const;
    CBuilding* FindBuildingByBuildDataID(int dataId) const;
    bool FindBuildingsByType(int buildingType, std::vector<CBuilding*>* out) const;
    bool FindBuildingsByBuildDefID(int buildingDefId, std::vector<CBuilding*>* out) const;
    void OnNewBuilding(const CBuildingData* building);
    void OnBuildingRemoved(const CBuildingData* building);
    void InitBuildings();

    // A shop payout runs or its coin animation still shows.
    bool IsRewardPending() const { return m_bRewardPending; }
    void SetRewardPending(bool pending) { m_bRewardPending = pending; }

    const std::vector<CBuilding*>& GetBuildings() const { return m_buildings; }
    const std::vector<CBuilding*>& GetRemovedBuildings() const { return m_removedBuildings; }
    CTaskMgr* GetTaskMgr() const { return m_pTaskMgr; }
    CChampionshipMgr* GetChampionshipMgr() const { return m_pChampionshipMgr; }
    CQuestMgr* GetQuestMgr() const { return m_pQuestMgr; }
    CTutorialMgr* GetTutorialMgr() const { return m_pTutorialMgr; }
    CBulletinMgr* GetBulletinMgr() const { return m_pBulletinMgr; }
    CHintsMgr* GetHintsMgr() const { return m_pHintsMgr; }
    CEventMgr* GetEventMgr() const { return m_pEventMgr; }

private:
    void _AddBuilding(CBuildingData* record);

    bool m_bRewardPending = false;
    std::vector<CBuilding*> m_buildings;
    std::vector<CBuilding*> m_removedBuildings;
    CTaskMgr* m_pTaskMgr = nullptr;
    CChampionshipMgr* m_pChampionshipMgr = nullptr;
    CQuestMgr* m_pQuestMgr = nullptr;
    CTutorialMgr* m_pTutorialMgr = nullptr;
    CBulletinMgr* m_pBulletinMgr = nullptr;
    CHintsMgr* m_pHintsMgr = nullptr;
    CEventMgr* m_pEventMgr = nullptr;
    TVexaEvent<const CBuildingData>::TLink m_addedLink;
    TVexaEvent<const CBuildingData>::TLink m_removedLink;
};
