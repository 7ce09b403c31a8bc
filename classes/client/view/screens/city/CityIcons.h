// The city's side icons: while the city layer is alone on the hub and no tutorial runs, the main
// header's CCityIconManager asks each icon once a second whether it may show (the sponsor code,
// the events, the recommended mission, the league clock), stacks the shown ones 6 points apart
// in their column, closes the gap when one goes, and wraps each in a slide button so that a drag
// on it scrolls the map.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaTimeMgr.h"

#include <string>
#include <vector>

class CGameObjectData;
class CLeagueData;
class CProgressTimer;
class CQuestData;
class CShadowLabel;
class CSlideButton;

namespace kengine
{
class ControlButton;
class ProgressTimer;
}

// An icon of the side columns.
class ICityIcon : public CBaseCCBLayer
{
public:
    enum ESide
    {
        eSideLeft = 0,
        eSideRight = 1,
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    virtual bool CanActivate() = 0;
    virtual void SetActive(bool active) { m_active = active; }
    virtual int GetSide() const { return eSideRight; }
    bool IsActive() const { return m_active; }

protected:
    bool m_active = false;
};

class CCityIconManager
{
public:
    static constexpr float kGap = 6.0f;

    ~CCityIconManager();
    // Tests leave the game's icons out and add their own.
    void Init(kengine::Node* parent, bool withIcons = true);
    void InitButtons();
    // Only while the city layer is alone and no tutorial runs.
    void Check();
    void CheckIcon(int index);
    void ActiveIcon(ICityIcon* icon);
    void DeactiveIcon(ICityIcon* icon);
    void AddIconNode(ICityIcon* icon);
    void RemoveIconNode(ICityIcon* icon);
    void SetIconPosition(ICityIcon* icon);
    void UpdateCurrentHeight(ICityIcon* icon);
    void UpdateIconPositions();
    void AddSlider(ICityIcon* icon);
    void RemoveSlider(ICityIcon* icon);
    void End();

    // Tests give an icon of their own.
    void AddIcon(ICityIcon* icon);
    const std::vector<ICityIcon*>& GetIcons() const { return m_icons; }
    const std::vector<ICityIcon*>& GetShownIcons() const { return m_shown; }
    kengine::Node* GetParent() const { return m_parent; }

private:
    void _Park(ICityIcon* icon);

    // Running heights of the right-hand and the left-hand column.
    float m_heights[2] = {0.0f, 0.0f};
    kengine::Node* m_parent = nullptr;
    std::vector<ICityIcon*> m_icons;
    std::vector<ICityIcon*> m_shown;
    std::vector<std::pair<ICityIcon*, CSlideButton*>> m_sliders;
};

// The sponsor code: every third session, while the invitations are below "sponsorInvitations".
class CSponsorCodeIcon : public ICityIcon
{
public:
    static constexpr const char* kCCBClassName = "codigoAmigoIcon";
    static constexpr const char* kCCBFile = "common/resources/layout/components/codigoAmigoIcon.ccbi";

    ~CSponsorCodeIcon() override { End(); }
    bool CanActivate() override;
    int GetSide() const override { return eSideLeft; }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    void OnButton(kengine::Object* sender, unsigned int event);

private:
    kengine::ControlButton* m_btn = nullptr;
};

// The events: above level 10.
class CEventsIcon : public ICityIcon
{
public:
    static constexpr const char* kCCBClassName = "eventosIcon";
    static constexpr const char* kCCBFile = "common/resources/layout/components/eventosIcon.ccbi";

    ~CEventsIcon() override { End(); }
    bool CanActivate() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    void OnButton(kengine::Object* sender, unsigned int event);

private:
    kengine::ControlButton* m_btn = nullptr;
};

// The recommended mission's bubble: the quest's title, its progress and a radial timer.
class CRecommendedMissionIconDetail : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "questRecomPopupIcon";
    static constexpr const char* kCCBFile = "common/resources/layout/components/questRecomPopupIcon.ccbi";
    static constexpr const char* kOpenPreference = "recommendedMissionOpen";

    ~CRecommendedMissionIconDetail() override;
    void PreInitialize(const char* className) override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    void ChangeState();
    void CloseDetails();
    void OnHide();
    void OnQuestCompleted(const CQuestData* quest);
    void OnQuestUpdated(const CGameObjectData* quest);
    static kengine::ProgressTimer* CreateRadialProgressTimer(kengine::Node* sprite, kengine::Node* parent);

    bool IsOpen() const { return m_open; }
    const CQuestData* GetQuest() const { return m_quest; }
    kengine::ProgressTimer* GetProgress() const { return m_progress; }

private:
    bool m_open = false;
    CQuestData* m_quest = nullptr;
    kengine::ProgressTimer* m_progress = nullptr;
    kengine::Node* m_title = nullptr;
    kengine::Node* m_text = nullptr;
    kengine::Node* m_progressNode = nullptr;
    kengine::Node* m_circle = nullptr;
    kengine::Node* m_percent = nullptr;
    static constexpr int kQuestLink = 1;
};

// The recommended mission: up to level 19 with a recommended quest.
class CRecommendedMissionIcon : public ICityIcon
{
public:
    static constexpr const char* kCCBClassName = "recommendedMision";
    static constexpr const char* kCCBFile = "common/resources/layout/components/misionRecomendadaIcon.ccbi";

    ~CRecommendedMissionIcon() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    bool CanActivate() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    void OnButton(kengine::Object* sender, unsigned int event);
    void CloseDetails();
    CRecommendedMissionIconDetail* GetDetail() const { return m_popup; }

private:
    CRecommendedMissionIconDetail* m_popup = nullptr;
};

// The league clock: the next match's time, the countdown of the running window, the last day's end.
class CLeagueIcon : public ICityIcon, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "ligaIconTime";
    static constexpr const char* kCCBFile = "common/resources/layout/components/ligaIconTime.ccbi";
    static constexpr const char* kNoTime = "--:--";

    enum EState
    {
        eStateNone = 0,
        eStateBlue = 1,
        eStateGreen = 2,
        eStateRed = 3,
        eStateFinal = 4,
    };

    ~CLeagueIcon() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void SetActive(bool active) override;
    void Tick() override;
    bool CanActivate() override { return HaveToShowIcon(); }
    static bool HaveToShowIcon();
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    void InitIcon();
    void RefreshTime();
    // The clock over a league's data at a server time (no league: the neutral state).
    void RefreshTime(const CLeagueData* league, const std::string& mainDataId, int now, int playTime, int hourOffset);
    void ChangeState(int state);
    int GetState() const { return m_state; }
    kengine::Node* GetMember(const char* name) const { return CBaseCCBLayer::GetMember(name); }

private:
    void _ShowTime(int matchStart, int hourOffset);
    void _Neutral();

    int m_state = eStateNone;
    bool m_ticking = false;
    kengine::Node* m_tiempo = nullptr;
    kengine::Node* m_fecha = nullptr;
    kengine::Node* m_tiempoAtras = nullptr;
    kengine::Node* m_fin = nullptr;
    kengine::Node* m_tiers[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    kengine::Node* m_glow = nullptr;
    kengine::Node* m_lines = nullptr;
};
