// The panels the competitions' result screens embed: both clubs with their shields, power and
// the win, draw or defeat ("finishInfoShields"); a list of reward rows with tooltips, collected
// one row after another ("finishInfoReward"); and the plain score of a match
// ("finishInfoSimpleResult"). Each is initialised by its owner once its layout is read.
#pragma once

#include "data/ProfileInfo.h"
#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <string>
#include <vector>

namespace kengine
{
class LabelTTF;
class Sprite;
} // namespace kengine
class CBaseCCBSlot;
class CCustomBMFontLabel;
class CGenericScrollList;
class CMatch;
class CProfileNode;
class CQuestDef;
class CShadowLabel;
class CTooltipResources;

class CFinishInfoShields : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "finishInfoShields";
    static constexpr const char* kCCBFile = "common/resources/layout/components/estadio_resultado/resultadoTop.ccbi";

    class TFISInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string rivalTeamName;
        // The rival manager's nick.
        std::string rivalName;
        std::string rivalUserId;
        std::string rivalMainDataId;
        std::vector<Profile::TProfileItem> rivalShield;
        // The quality totals of the two sides.
        int rivalPower = 0;
        int ownPower = 0;
        int ownGoals = 0;
        int rivalGoals = 0;
    };

    ~CFinishInfoShields() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Win, draw or defeat: its text and only its glow.
    void InitGlow();
    // The player's own club: its name, the nick and the shield.
    void InitLocal();

    int GetOwnGoals() const { return m_ownGoals; }
    int GetRivalGoals() const { return m_rivalGoals; }
    CShadowLabel* GetResultLabel() const { return m_result; }
    kengine::Sprite* GetGlow(int index) const { return index >= 0 && index < 3 ? m_glows[index] : nullptr; }
    CShadowLabel* GetLabel(const std::string& member) const;
    CCustomBMFontLabel* GetPower(bool own) const { return own ? m_ownPower : m_rivalPower; }
    // The clubs' shields, each a badge that opens its owner's public profile.
    CProfileNode* GetShieldHolder(bool own) const { return own ? m_ownShield : m_rivalShield; }

    // The glows by index: 0 green (won), 1 orange (drawn), 2 red (lost).
    enum EGlow
    {
        eGlowWon = 0,
        eGlowDrawn = 1,
        eGlowLost = 2
    };

private:
    CShadowLabel* m_playerTeamName = nullptr;
    CShadowLabel* m_ownQualityLbl = nullptr;
    CShadowLabel* m_playerName = nullptr;
    CShadowLabel* m_rivalTeamName = nullptr;
    CShadowLabel* m_rivalQualityLbl = nullptr;
    CShadowLabel* m_rivalName = nullptr;
    CShadowLabel* m_result = nullptr;
    CCustomBMFontLabel* m_ownPower = nullptr;
    CCustomBMFontLabel* m_rivalPower = nullptr;
    kengine::LabelTTF* m_vs = nullptr;
    CProfileNode* m_ownShield = nullptr;
    CProfileNode* m_rivalShield = nullptr;
    kengine::Sprite* m_glows[3] = {};
    int m_ownGoals = 0;
    int m_rivalGoals = 0;
};

class CFinishInfoReward : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "finishInfoReward";
    static constexpr const char* kCCBFile = "common/resources/layout/components/estadio_resultado/resultadoDatos.ccbi";
    // Never listed as a reward.
    static constexpr int kSkippedItem = 122;
    static constexpr int kCoinsItem = 100;
    static constexpr int kExperienceItem = 105;

    ~CFinishInfoReward() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onExit() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // A reward row: the text when given, else the amount and the item's name.
    void AddItem(int itemId, int amount, const std::string& text);
    // The quest's coins, experience and items (by item id).
    void SetQuest(const CQuestDef* quest);
    void SetTooltipEnabled(bool enabled) { m_tooltipsEnabled = enabled; }
    // Collects the rows one after another; succeeds when the last row's collection ended (at
    // once for an empty list).
    CVexaLatentResult* OnReward();
    void OnElementRewarded();
    void OnSlotTouched(CBaseCCBSlot* slot);

    CGenericScrollList* GetList() const { return m_list; }
    CTooltipResources* GetTooltip() const { return m_tooltip; }
    int GetRewardIndex() const { return m_index; }
    bool AreTooltipsEnabled() const { return m_tooltipsEnabled; }

private:
    CBaseCCBSlot* _Row(int index) const;
    void _Collect(int index);

    CGenericScrollList* m_list = nullptr;
    CShadowLabel* m_caption = nullptr;
    CVexaLatentResult m_result;
    int m_index = 0;
    CTooltipResources* m_tooltip = nullptr;
    bool m_tooltipsEnabled = true;
};

class CFinishInfoSimple : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "finishInfoSimpleResult";
    static constexpr const char* kCCBFile = "common/resources/layout/components/estadio_resultado/resultadoSimple.ccbi";

    class TFSInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit TFSInitInfo(CMatch* match = nullptr) : match(match) {}
        CMatch* match = nullptr;
    };

    ~CFinishInfoSimple() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CShadowLabel* GetGoals(bool local) const { return local ? m_goals1 : m_goals2; }
    CShadowLabel* GetResultLabel() const { return m_result; }

private:
    CShadowLabel* m_goals1 = nullptr;
    CShadowLabel* m_goals2 = nullptr;
    CShadowLabel* m_result = nullptr;
};
