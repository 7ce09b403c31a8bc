// The club's level-up: CLevelUpPopup ("levelupPopup") announces the new level; its button opens
// CLevelRewardsPopup ("rewardsPopup"), which grants and lists the premium currency of every level
// gained and the buildings and upgrades those levels unlock. Closing it may ask for notifications
// or offer the starter pack.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include <map>
#include <vector>

class CCustomBMFontLabel;
class CCustomButton;
class CLevelDef;
class CTaskDef;
class CVList;

namespace kengine
{
class LabelTTF;
}

class CLevelUpPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "levelupPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupLevelUp.ccbi";

    class TLPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int previousLevel = 0;
        int newLevel = 0;
    };

    static CLevelUpPopup* Open(int previousLevel, int newLevel);

    ~CLevelUpPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnPlay(kengine::Object* sender, unsigned int event);

    CCustomButton* GetPlayButton() const { return m_play; }
    kengine::LabelTTF* GetLevelLabel() const { return m_level; }

private:
    CCustomBMFontLabel* m_title = nullptr;
    kengine::LabelTTF* m_subtitle = nullptr;
    kengine::LabelTTF* m_level = nullptr;
    CCustomButton* m_play = nullptr;
    int m_previousLevel = 0;
    int m_newLevel = 0;
};

class CLevelRewardsPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "rewardsPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupLevelUpRewards.ccbi";
    // The level that asks for notifications, and the one that offers the starter pack.
    static constexpr int kNotificationsLevel = 2;
    static constexpr int kStarterOfferLevel = 6;

    class TLRInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int previousLevel = 0;
        int newLevel = 0;
    };

    // What the levels (previous, new] unlock: buildings newly available, and the upgrades of
    // other buildings with the last unlocked upgrade index, by task definition.
    struct TUnlocks
    {
        std::vector<const CTaskDef*> buildings;
        std::map<const CTaskDef*, int> upgrades;
    };
    // The "reward" of every level from previous + 1 to new; levels without a definition give 0.
    static int PremiumTotal(int previousLevel, int newLevel);
    static TUnlocks FindUnlocks(int previousLevel, int newLevel);

    ~CLevelRewardsPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void FillRewards();
    void FillUnlocks();
    void OnClose(kengine::Object* sender, unsigned int event);

    CVList* GetList() const { return m_list; }
    CCustomButton* GetCloseButton() const { return m_close; }
    int GetPremiumTotal() const { return m_total; }
    const TUnlocks& GetUnlocks() const { return m_unlocks; }

private:
    CCustomBMFontLabel* m_title = nullptr;
    CVList* m_list = nullptr;
    CCustomButton* m_close = nullptr;
    const CLevelDef* m_levelDef = nullptr;
    int m_previousLevel = 0;
    int m_newLevel = 0;
    int m_total = 0;
    TUnlocks m_unlocks;
};

// The answer to the notifications question.
void AskForNotificationsPopupResult(bool granted);
