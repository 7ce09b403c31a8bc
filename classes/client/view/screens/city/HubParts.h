// The hub's parts that have their own screens yet to come, as empty layout layers of their
// classes: the header's city band and the building power-up panel.
// Each has its layout file, its init record and the calls its holders make, and nothing else.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

#include <vector>

// The resource band of the main header (coins, tickets, members; the bulletin ticker).
class CHeaderCompCity : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "headerCompCity";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/headerCity.ccbi";

    ~CHeaderCompCity() override { End(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
};

// The building power-up panel of the fold-out footer: its counts stay 0 until the panel lists the
// building's power-ups.
class CBuildingPowerUps : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "buildingPowerUps";
    static constexpr const char* kCCBFile = "common/resources/layout/building/powerups.ccbi";

    class TBPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::vector<int> ambits;
    };

    ~CBuildingPowerUps() override { End(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    int GetNewCount() const { return 0; }
    int GetOwnedCount() const { return 0; }
    void SetUnfolded() { m_unfolded = true; }
    bool IsUnfolded() const { return m_unfolded; }
    void PushSubLayerFromRight(CSceneLayer*) {}
    void PopSubLayerFromLeft() {}
    // The ambits whose power-ups the panel lists (the rows come with the power-up screens).
    void PopulatePowerupsList(const std::vector<int>& ambits) { m_ambits = ambits; }
    const std::vector<int>& GetAmbits() const { return m_ambits; }

    // Fired when the counts change.
    TVexaEvent<CBuildingPowerUps> m_contentUpdated;

private:
    bool m_unfolded = false;
    std::vector<int> m_ambits;
};
