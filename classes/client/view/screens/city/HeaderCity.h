// The main header's city band ("headerCompCity"): a two-page list ("listaRecursos") of resource
// counters and the bulletin ticker ("ticker"). Page A shows coins (changed after the coin
// animation, only on stage), tickets (the ticket counter with its next-ticket time) and members
// with fans; page B prestige, league points and experience.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"

#include "data/GamePlayerData.h"
#include "system/core/VexaTimeMgr.h"

#include <string>

class CBulletinTicker;
class CHList;
class CItemDef;
class CShadowLabel;

namespace kengine
{
class ControlButton;
}

class CHeaderCompCity : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "headerCompCity";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/headerCity.ccbi";

    class THCInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    ~CHeaderCompCity() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // Shows or hides the list with the band once it is initialised.
    void setVisible(bool visible) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CHList* GetList() const { return m_list; }
    CBulletinTicker* GetTicker() const { return m_ticker; }

private:
    CHList* m_list = nullptr;
    CBulletinTicker* m_ticker = nullptr;
    bool m_ready = false;
};

// The ticket counter: tickets held "n/max" and the time to the next free one.
class CHeaderCityFxTickets : public CBaseCCBLayer, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "headerCityFxTicket";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/headerCityFxTicket.ccbi";
    static constexpr float kAnimInterval = 13.0f;

    ~CHeaderCityFxTickets() override;
    void onEnter() override;
    void onExit() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void Tick() override;

    void _UpdateCountValue();
    void _UpdateTimerValue();
    void _RunTimerAnim(float);
    bool IsTimerRunning() const { return m_timerRunning; }

private:
    const CItemDef* m_ticketDef = nullptr;
    bool m_timerRunning = false;
    bool m_ticking = false;
    kengine::Node* m_ticketTxt = nullptr;
    kengine::Node* m_ticketTxt2 = nullptr;
    kengine::Node* m_count = nullptr;
    kengine::Node* m_time = nullptr;
};

// The coin animation's layout: only its "anim" timeline.
class CHeaderCityFxIcon : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "headerCityFxIcon";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/headerCityFxIcon.ccbi";

    ~CHeaderCityFxIcon() override { End(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
};

class CHeaderCitySlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "cityHeaderSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/headerCitySlot.ccbi";
    // An id naming no item: the row has no second item.
    static constexpr int kNoItem = -1;

    struct TRow
    {
        int item = kNoItem;
        int second = kNoItem;
    };

    class SHCSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        SHCSInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        bool pageA = true;
        TRow rows[3];
    };

    // The two pages the band builds.
    static SHCSInitInfo PageA();
    static SHCSInitInfo PageB();

    ~CHeaderCitySlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    void InitButtons() override;

    void OnDragger(kengine::Object* sender, unsigned int event);
    void FillResource(int item, int second, kengine::Node* icon, kengine::Node* nameLabel, kengine::Node* valueLabel);
    // The amount with thousands separated; with a second item "/" and its amount, or "-" when
    // that is below 1.
    static std::string GetValue(int item, int second);
    void OnModifyPlayerData(const CGamePlayerData* player);
    void OnItemsModified(CGamePlayerData::TItemEventData* event);
    void SetCoinsValue();
    void AnimCompleted();

    bool IsPageA() const { return m_info.pageA; }
    kengine::Node* GetValueLabel(const std::string& name) const { return GetMember(name); }
    CHeaderCityFxTickets* GetTickets() const { return m_fxTickets; }
    kengine::ControlButton* GetDragger() const { return m_dragger; }

private:
    SHCSInitInfo m_info;
    kengine::Node* m_pages[2] = {nullptr, nullptr};
    // Coins, tickets, members; prestige, league points, experience.
    kengine::Node* m_icons[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    kengine::Node* m_coinsTxt = nullptr;
    kengine::Node* m_sociosTxt = nullptr;
    kengine::Node* m_prestigioTxt = nullptr;
    kengine::Node* m_ligaTxt = nullptr;
    kengine::Node* m_xpTxt = nullptr;
    kengine::Node* m_coins = nullptr;
    kengine::Node* m_socios = nullptr;
    kengine::Node* m_prestigio = nullptr;
    kengine::Node* m_liga = nullptr;
    kengine::Node* m_xp = nullptr;
    kengine::ControlButton* m_dragger = nullptr;
    CHeaderCityFxIcon* m_fxCoin = nullptr;
    CHeaderCityFxTickets* m_fxTickets = nullptr;
};
