// A building's shield on the city map ("levelIcon": its level, its tinted shield, its name shown
// while a finger is held on the map, and the coin bubble of a shop's payout) and that bubble
// ("mainBuildingRecompensa"). The requisites list shows the same shield, without a building, for a
// building-level requirement.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

class CBuilding;
class CBuildingDef;
class CCardData;
class CGameObjectData;
class CShadowLabel;
class CTaskData;

namespace kengine
{
class LabelTTF;
class Sprite;
} // namespace kengine

class CBuildingReward : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "mainBuildingRecompensa";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/mainBuildingRecompensa.ccbi";

    class TInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    ~CBuildingReward() override { End(); }
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Shows the amount in compact form and plays "anim"; its end gives the city's payout turn back.
    void Flash(int amount);
    void OnAnimationEnd();
    bool IsFlashing() const { return m_flashing; }
    std::string GetAmountText() const;

private:
    kengine::LabelTTF* m_amount = nullptr;
    kengine::Sprite* m_coin = nullptr;
    bool m_flashing = false;
};

class CLevelIcon : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "levelIcon";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/mainShieldLevel.ccbi";
    static constexpr float kNameFadeIn = 0.15f;
    static constexpr float kNameFadeOut = 0.3f;

    class SLIInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CBuilding* building = nullptr;
        const CBuildingDef* buildingDef = nullptr;
        // Used without a building.
        int level = 0;
    };

    // A shield without a building for a requirement row: the building's look at the level;
    // null when no layer can be had.
    static CLevelIcon* MakeRequirementIcon(const CBuildingDef* def, int level);
    // Lets construction quests show that shield as their requisite icon.
    static void RegisterQuestIcon();

    ~CLevelIcon() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // The level shown; the whole icon is visible only above level 0.
    void SetLvl(int level);
    void ShowName();
    void HideName();
    void PlayProcess();
    void PlayRest();
    void WatchBuildingTasks();
    void WatchAssocNotifs();
    void CheckAssocNotifs();

    void OnTaskStart(const CTaskData* task);
    void OnTaskFinish(const CTaskData* task);
    void OnBuildingReward(const int* amount);
    // The player base's candidates were hired, bought or dismissed.
    void OnFinishPromote(const CCardData* card);
    void OnBackToCity(void*);
    void OnAssocRequestsUpdated(const CGameObjectData*);

    CBuilding* GetBuilding() const { return m_building; }
    const CBuildingDef* GetBuildingDef() const { return m_def; }
    CShadowLabel* GetNameLabel() const { return m_name; }
    CShadowLabel* GetLevelLabel() const { return m_levelText; }
    CBuildingReward* GetReward() const { return m_reward; }
    kengine::Sprite* GetShield() const { return m_shield; }
    bool GetAssocBadge() const { return m_assocBadge; }

private:
    bool _IsOwnTask(const CTaskData* task) const;
    void _OnStartDone();
    void _OnFinalDone();

    CBuilding* m_building = nullptr;
    const CBuildingDef* m_def = nullptr;
    bool m_assocBadge = false;
    kengine::Node* m_nameNode = nullptr;
    CShadowLabel* m_name = nullptr;
    CShadowLabel* m_levelText = nullptr;
    kengine::Sprite* m_shield = nullptr;
    CBuildingReward* m_reward = nullptr;
};
