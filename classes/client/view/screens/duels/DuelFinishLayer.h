// The duel result screen ("duelosResultado") that the match finish screen pushes after a duel:
// both clubs and the score, then the rewards revealed one by one (the first two rewards, then
// the prize), each with "FX_REWARD" and its timeline; finish is enabled after the last and
// collects the duel's rewards (members lost are told in the members-lost popup).
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include <string>

class CChampionship;
class CCustomButton;
class CDuel;
class CFinishInfoShields;
class CRewardSlot;
class CShadowLabel;

class CDuelFinishLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "duelosResultado";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/duelosResultado.ccbi";
    static constexpr int kSlots = 4;

    class TLayerInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CChampionship* championship = nullptr;
        bool flag = false;
    };

    static CDuelFinishLayer* Open(const TLayerInitInfo& info);

    ~CDuelFinishLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::StillScreen(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // The rareness text of a prize: 0 common, 1 rare, 2 very rare, else none.
    static const char* RarenessText(int rareness);

    CRewardSlot* GetRewardSlot(int index) const { return index >= 0 && index < kSlots ? m_slots[index] : nullptr; }
    CCustomButton* GetFinishButton() const { return m_finish; }
    int GetNextReward() const { return m_nextReward; }

private:
    void _InitShields();
    void _InitResult();
    void _InitRewards();
    void _InitReward(int itemId, int amount, int slot, const std::string& text);
    void OnRewardsAnim();
    void OnFinishCB(kengine::Object* sender, unsigned int event);
    void OnRewardCollectedCB(CVexaLatentObject* result);

    CDuel* m_duel = nullptr;
    CFinishInfoShields* m_shields = nullptr;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_localGoals = nullptr;
    CShadowLabel* m_rivalGoals = nullptr;
    CShadowLabel* m_rewardLbl = nullptr;
    CShadowLabel* m_prizeLbl = nullptr;
    CRewardSlot* m_slots[kSlots] = {nullptr, nullptr, nullptr, nullptr};
    bool m_slotReady[kSlots] = {false, false, false, false};
    CCustomButton* m_finish = nullptr;
    int m_nextReward = 0;
    bool m_collecting = false;
};
