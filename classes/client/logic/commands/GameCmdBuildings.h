// The building commands: build on a plot, upgrade, demolish (optionally with item 126). Local
// commands on the city record; each lets the quests look at the new state.
#pragma once

#include "logic/GameCommand.h"

class CBuildingData;

class CGameCmdCreateBuilding : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int plot = 0;
        int buildingDefID = -1;
        bool premium = false;
        // The task type of the construction asked for (0).
        int taskType = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // A plot above 0 and the construction at level 0 affordable; logs a building without it.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    TInitInfo m_info;
};

class CGameCmdUpgradeBuilding : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int buildingDataID = -1;
        bool premium = false;
    };

    bool Init(const TInitInfoBase& info) override;
    // A built building whose next level can be paid; never while its construction runs.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    CBuildingData* m_building = nullptr;
    bool m_premium = false;
};

class CGameCmdDemolishBuilding : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int buildingDataID = -1;
        bool useItem = false;
    };

    bool Init(const TInitInfoBase& info) override;
    // The definition allows it (with the flag, an item 126 is held); never twice.
    bool CanExecute() const override;
    // Running tasks are aborted and unregistered first, then the item is taken and the
    // demolition starts.
    void DoExecute() override;

private:
    CBuildingData* m_building = nullptr;
    bool m_useItem = false;
};
