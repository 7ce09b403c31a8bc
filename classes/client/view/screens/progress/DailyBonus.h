// The daily rewards of the city: CDailyBonusPopup ("popupDailyBonus") greets the player once a
// day with the five days of the calendar's block, today's rewards and the block's fifth prize;
// accepting gives the reward and replaces it with the bonus boxes. CDailyBoxNotifPopup
// ("DailyBoxNotifPopup") announces the daily box that CDailyBoxPopup ("DailyBoxPopup") holds.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "kengine/Geometry.h"

#include <vector>

class CCustomButton;
class CPremiumBoxGroup;
class CShadowLabel;
class CVList;

namespace kengine
{
class ControlButton;
class Sprite;
} // namespace kengine

class CDailyBonusPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "popupDailyBonus";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupDailyBonus.ccbi";
    static constexpr int kDays = 5;

    class TDBUPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int day = 0;
    };

    // One row of today's list.
    struct TReward
    {
        int itemId;
        int amount;
        bool operator==(const TReward& other) const { return itemId == other.itemId && amount == other.amount; }
    };
    // The rows for the player's day: the gift when the day is not rewarded yet (a sub-category
    // 0 gift takes the support fee), else coins when the fee is above 0, always one key.
    static std::vector<TReward> RewardsFor(int day, int lastRewardedDay, int supportFee);
    // Today's highlight: blue, or gold on the fifth day of a block.
    static kengine::Color3B HighlightFor(int day);

    // Pushed on the hub with the player's day counter.
    static CDailyBonusPopup* Open(int day);

    ~CDailyBonusPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void InitRewards();
    void OnAcceptPressed(kengine::Object* sender, unsigned int event);
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    int GetDay() const { return m_day; }
    CVList* GetList() const { return m_list; }
    kengine::Node* GetDayNode(int index) const { return index >= 0 && index < kDays ? m_dayNodes[index] : nullptr; }
    CShadowLabel* GetDayLabel(int index) const { return index >= 0 && index < kDays ? m_dayLabels[index] : nullptr; }
    CShadowLabel* GetPrizeLabel() const { return m_prize; }
    const std::vector<TReward>& GetRewards() const { return m_rewards; }

private:
    int m_day = 0;
    std::vector<TReward> m_rewards;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_titleV2 = nullptr;
    CShadowLabel* m_bubble = nullptr;
    CShadowLabel* m_prize = nullptr;
    CShadowLabel* m_dayLabels[kDays] = {};
    kengine::Node* m_dayNodes[kDays] = {};
    kengine::Sprite* m_glow = nullptr;
    kengine::Sprite* m_line = nullptr;
    CVList* m_list = nullptr;
    CCustomButton* m_accept = nullptr;
    kengine::Node* m_icon = nullptr;
};

class CDailyBoxNotifPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "DailyBoxNotifPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/questPopupMaletin.ccbi";

    static void OpenPopUp();

    ~CDailyBoxNotifPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    void OnPlay(kengine::Object* sender, unsigned int event);

private:
    CShadowLabel* m_congrats = nullptr;
    CShadowLabel* m_play = nullptr;
    kengine::ControlButton* m_accept = nullptr;
};

class CDailyBoxPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "DailyBoxPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/maletinesGrupoPopup.ccbi";

    static void AddPopUp();

    ~CDailyBoxPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    CPremiumBoxGroup* GetGroup() const { return m_group; }

private:
    CPremiumBoxGroup* m_group = nullptr;
};
