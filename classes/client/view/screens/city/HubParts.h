// The hub's building power-up panel, a layout layer of the fold-out footer.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaTimeMgr.h"

#include <vector>

class CGameObject;
class CGamePlayerData;
class CGenericScrollList;

// The building power-up panel of the fold-out footer: the counts of new and owned power-ups of the
// current building's ambits behind the footer strip's badge and counter, and a sub-layer slid over
// its list of the ambits' power-ups ("powerupDisplaySlot" rows, PowerupScreens.h).
class CBuildingPowerUps : public CBaseCCBLayer, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "buildingPowerUps";
    static constexpr const char* kCCBFile = "common/resources/layout/building/powerups.ccbi";
    static constexpr float kSlideTime = 0.3f;

    class TBPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::vector<int> ambits;
    };

    ~CBuildingPowerUps() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void Tick() override {}
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    int GetNewCount() const { return m_newCount; }
    int GetOwnedCount() const { return m_ownedCount; }
    void SetUnfolded() { m_unfolded = true; }
    bool IsUnfolded() const { return m_unfolded; }
    void PushSubLayerFromRight(CSceneLayer* layer);
    void PopSubLayerFromLeft();
    CSceneLayer* GetSubLayer() const { return m_subLayer; }
    // The same ambits again keep the panel as it is.
    void PopulatePowerupsList(const std::vector<int>& ambits);
    const std::vector<int>& GetAmbits() const { return m_ambits; }

    void OnPlayerModifiedCB(const CGamePlayerData*);
    void OnNotifsUpdatedCB(CGameObject*);

    // Fired when the counts change.
    TVexaEvent<CBuildingPowerUps> m_contentUpdated;

private:
    void _Recount();
    void _UnlockInput(float);
    void _DropSubLayer(float);

    bool m_unfolded = false;
    bool m_populated = false;
    std::vector<int> m_ambits;
    int m_newCount = 0;
    int m_ownedCount = 0;
    CSceneLayer* m_subLayer = nullptr;
    CGenericScrollList* m_list = nullptr;
};
