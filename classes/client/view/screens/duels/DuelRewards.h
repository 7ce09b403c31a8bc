// The duel rewards panel of the pre-match statistics ("duelosPremios", under the screen's
// "duelosPremiosLista"): the prestige at stake for a win, a draw and a loss, the difficulty,
// and by the duel's type the candidate prizes (recommended rival), no prize (searched rival) or
// the revenge bonus; "-" and the bully text at difficulty 0; the bench warning. Each prize is a
// "duelosPremioSlot".
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"

class CDuel;
class CShadowLabel;

class CDuelRewardSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "duelosPremioSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/duelosPremioSlot.ccbi";

    class TDRSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TDRSInitInfo(int rareness, int itemId, int quantity)
            : TSlotInitInfoBase(kCCBClassName), rareness(rareness), itemId(itemId), quantity(quantity)
        {
        }
        int rareness = 0;
        int itemId = 0;
        int quantity = 0;
    };

    ~CDuelRewardSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // The quantity's text: none up to 1, else the abbreviated number, after "x" for an item of a
    // sub-category other than 0 and a category other than 11.
    static std::string QuantityText(int quantity, int category, int subcategory);

private:
    kengine::Node* m_icon = nullptr;
    CShadowLabel* m_num = nullptr;
    CShadowLabel* m_rareness = nullptr;
};

class CDuelRewards : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "duelosPremios";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/duelosPremios.ccbi";
    static constexpr int kPrizes = 4;

    class CRewardsInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        const CDuel* duel = nullptr;
    };

    ~CDuelRewards() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void RefreshRewards();

    CDuelRewardSlot* GetPrize(int index) const { return index >= 0 && index < kPrizes ? m_prizes[index] : nullptr; }

private:
    void _EndPrizes();

    const CDuel* m_duel = nullptr;
    kengine::Node* m_prestigeLbl = nullptr;
    kengine::Node* m_wLbl = nullptr;
    kengine::Node* m_dLbl = nullptr;
    kengine::Node* m_lLbl = nullptr;
    CShadowLabel* m_wNum = nullptr;
    CShadowLabel* m_dNum = nullptr;
    CShadowLabel* m_lNum = nullptr;
    kengine::Node* m_prizesTitle = nullptr;
    kengine::Node* m_titleNode = nullptr;
    kengine::Node* m_difficulty = nullptr;
    CDuelRewardSlot* m_prizes[kPrizes] = {nullptr, nullptr, nullptr, nullptr};
    bool m_prizeReady[kPrizes] = {false, false, false, false};
    kengine::Node* m_prizesNode = nullptr;
    kengine::Node* m_revengeNode = nullptr;
    kengine::Node* m_revengeTitle = nullptr;
    kengine::Node* m_revengePoints = nullptr;
    CShadowLabel* m_noPrize = nullptr;
    kengine::Node* m_warnNode = nullptr;
    kengine::Node* m_warnLbl = nullptr;
};
