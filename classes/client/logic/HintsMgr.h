// The hints manager: decides when a hint is shown. Every game second it evaluates the condition
// of each hint still worth tracking; a hint whose condition holds is tracked, armed, and queued
// once it has stayed armed for its definition's "time". The city screen then shows queued hints
// one at a time, at most one per 300 seconds of play and never while a tutorial runs: ShowHint
// raises hintShown and the city screen, listening, opens the popup. Every change of the hint
// records goes through the CreateHint and ModifyHint commands.
//
// The city creates and owns it over the city data's hint record and reaches it for GetInstance.
#pragma once

#include "data/HintData.h"
#include "logic/GameCommand.h"
#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"

#include <list>
#include <set>
#include <vector>

class CGameObjectDef;
class CHintDef;
class CHintsMgrData;

class CHintsMgr : public CGameObject
{
public:
    // Seconds of frame time before a hint may be shown, at start and after each hint shown.
    static constexpr float kGateSeconds = 300.0f;

    // Queued hints in the order of their ids, so the one shown first never depends on addresses.
    struct TById
    {
        bool operator()(const CHintData* a, const CHintData* b) const { return a->GetDefID() < b->GetDefID(); }
    };
    typedef std::set<const CHintData*, TById> TQueue;

    // The game world's city's, or null.
    static CHintsMgr* GetInstance();

    CHintsMgr() = default;
    ~CHintsMgr() override;

    // The data object is the hint record (CHintsMgrData). Ticks and updates from then on.
    bool Init(const TInitInfoBase& info) override;
    void End() override;
    void Tick() override;
    // Opens the gate once 300 s of frame time have passed while it was closed.
    void Update(float dt) override;

    CHintsMgrData* GetHinstMgrData() const;

    // A hint is queued, no tutorial runs and the gate is open.
    bool CanShowHint() const;
    // Shows the first queued hint in the hint popup; false when CanShowHint is false.
    bool ShowHint();

    bool CheckCondition(const CHintDef* def);
    bool CheckResourceHint(const CHintDef* def) const;
    bool CheckBuildingTutoHint(const CHintDef* def);
    bool CheckConstructionTipHint(const CHintDef* def) const;
    bool CheckFansHint(const CHintDef* def) const;
    bool CheckBenchHint(const CHintDef* def) const;
    bool CheckFormationHint(const CHintDef* def) const;
    bool CheckPlayerLosesGameHint(const CHintDef* def);
    bool CheckOutOfGemsHint(const CHintDef* def) const;
    bool CheckOutOfTicketsHint(const CHintDef* def) const;
    bool CheckPlayersInjuredHint(const CHintDef* def);
    bool CheckNeedToImproveStadium(const CHintDef* def);
    bool CheckNeedToImproveShops(const CHintDef* def);

    CGameCommand::TResult* CreateHint(const CHintDef* def);
    CGameCommand::TResult* ModifyHint(const CHintData* hint, int operation);

    const TQueue& GetHintsToShow() const { return m_hintsToShow; }
    const std::list<const CHintDef*>& GetHintsToCheck() const { return m_hintsToCheck; }
    bool IsGateOpen() const { return m_gateOpen; }

    // Raised with the hint's definition when a hint is shown; the city screen opens its popup.
    TVexaEvent<const CGameObjectDef> hintShown;

private:
    void _InitHintsToCheck();
    void OnHintCompleted(const CHintData* hint);
    void OnHintChecked(const CHintData* hint);
    static bool _IsTutorialRunning();

    TQueue m_hintsToShow;
    std::list<const CHintDef*> m_hintsToCheck;
    // The hints a tick walks, kept for its room so that a tick allocates nothing.
    std::vector<const CHintDef*> m_tickChecks;
    std::vector<int> m_dropIds;
    bool m_gateOpen = false;
    float m_gateTimer = 0.0f;
    int m_lastLostMatches = 0;
    int m_lastInjuredCards = 0;
    TVexaEvent<const CHintData>::TLink m_completedLink;
    TVexaEvent<const CHintData>::TLink m_readyLink;
    float m_stadiumTimer = 0.0f;
    float m_shopsTimer = 0.0f;
};
