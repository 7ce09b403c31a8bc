// The banner that announces an obtained achievement or album prize over everything
// ("AchievementNotify"): the name and the icon, for the length of its timeline, then the hub shows
// the next one.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include <string>

class CShadowLabel;

class CAchievementNotify : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "AchievementNotify";
    static constexpr const char* kCCBFile = "common/resources/layout/logros/logrosNotif.ccbi";
    static constexpr const char* kTimeline = "Default Timeline";

    class SANInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // A text id or a plain text.
        std::string text;
        // Shown in the banner's icon holder; the banner keeps it until End.
        kengine::Node* icon = nullptr;
        // False for an album prize.
        bool achievement = true;
    };

    ~CAchievementNotify() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Overlay(1); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // The timeline has ended: the hub takes the banner away and shows the next.
    void OnanimationEnds();

    bool IsAchievement() const { return m_achievement; }
    CShadowLabel* GetNameLabel() const { return m_name; }
    kengine::Node* GetIconHolder() const { return m_icon; }

private:
    CShadowLabel* m_name = nullptr;
    kengine::Node* m_icon = nullptr;
    bool m_achievement = true;
};
