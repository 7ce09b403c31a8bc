// CCityData: the player's city, saved in the world data under "cityData". It owns the standing
// building records (ordered by data id, so saves and walks never depend on addresses), the
// demolished and disabled ones until it ends, and the records of six managers: tasks,
// championships, quests, tutorial, hints and events. Its static events tell the city, the
// managers and the screens that buildings and tasks changed.
#pragma once

#include "data/GameObjectData.h"
#include "system/core/VexaEvent.h"

#include <set>

class CBuildingData;
class CChampionshipMgrData;
class CEventMgrData;
class CHintsMgrData;
class CQuestMgrData;
class CTaskData;
class CTaskMgrData;
class CTutorialMgrData;

class CCityData : public CGameObjectData
{
public:
    struct TEvents
    {
        TVexaEvent<const CBuildingData> eOnBuildingAdded;
        TVexaEvent<const CBuildingData> eOnBuildingRemoved;
        TVexaEvent<const CBuildingData> eOnBuildingStateChanged;
        TVexaEvent<const CBuildingData> eOnBuildingLevelUp;
        TVexaEvent<const CTaskData> eOnTaskFinished;
        TVexaEvent<const CTaskData> eOnTaskStarted;
        TVexaEvent<const CTaskData> eOnTaskAccelerated;

        void Clear();
    };
    static TEvents ms_events;

    // Orders building records by data id.
    struct TByDataID
    {
        bool operator()(const CBuildingData* a, const CBuildingData* b) const;
    };
    typedef std::set<CBuildingData*, TByDataID> TBuildings;

    // The first building's definition and plot.
    static const int kFirstBuildingDef = 0;
    static const int kFirstBuildingPlot = 7011;

    CCityData() = default;
    ~CCityData() override;

    // The first building, built at level 1, and fresh manager records.
    bool Init(const TInitInfo& info) override;
    // Deletes every record and clears every subscriber of the city events.
    void End() override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // A manager key that is missing gets a fresh record.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    // After the main data loaded: the quest book's check, then buildings whose definition is not
    // enabled are set aside and the others gain the tasks their definition added.
    void CheckOnLoad();

    // A new building on the plot with its construction started; null (and nothing added) when
    // the record cannot be created.
    CBuildingData* AddNewBuilding(int plot, int buildingDefId, bool premium);
    // Starts the building's construction task again; false when nothing started.
    bool UpgradeBuilding(CBuildingData* building, bool premium);
    void RemoveBuilding(CBuildingData* building);

    CBuildingData* GetBuildingDataByID(int dataId) const;
    bool FindBuildingDatasByBuildDefID(int buildingDefId, std::set<CBuildingData*>* out) const;
    // The building of that definition with the highest level (the first on a tie), or null.
    const CBuildingData* FindBuildingByDefId(int buildingDefId) const;
    CBuildingData* GetMaxLvlBuildingFromType(int buildingType) const;
    int GetTechLevel(int techId) const;
    bool CheckTech(int techId, int level) const { return GetTechLevel(techId) >= level; }

    const TBuildings& GetBuildings() const { return m_buildings; }
    const TBuildings& GetRemovedBuildings() const { return m_removedBuildings; }
    const TBuildings& GetDisabledBuildings() const { return m_disabledBuildings; }
    CTaskMgrData* GetTaskMgrData() const { return m_taskMgrData; }
    CQuestMgrData* GetQuestMgrData() const { return m_questMgrData; }
    CChampionshipMgrData* GetChampionshipMgrData() const { return m_champMgrData; }
    CTutorialMgrData* GetTutorialMgrData() const { return m_tutorialMgrData; }
    CHintsMgrData* GetHintsMgrData() const { return m_hintsMgrData; }
    CEventMgrData* GetEventMgrData() const { return m_eventMgrData; }

private:
    void _DeleteManagers();
    void _DeleteBuildings();
    // Fresh, initialised records for the managers that are still missing.
    void _InitMissingManagers();
    // Starts the building's first construction task; false when nothing started.
    bool _StartConstruction(CBuildingData* building, bool premium);

    CTaskMgrData* m_taskMgrData = nullptr;
    CQuestMgrData* m_questMgrData = nullptr;
    CChampionshipMgrData* m_champMgrData = nullptr;
    CTutorialMgrData* m_tutorialMgrData = nullptr;
    CHintsMgrData* m_hintsMgrData = nullptr;
    CEventMgrData* m_eventMgrData = nullptr;
    TBuildings m_buildings;
    TBuildings m_removedBuildings;
    TBuildings m_disabledBuildings;
};
