// The main header of the hub: club, premium balance, level and experience, the city band, the
// side icons, the league clock and the fold-out footer. The hub scene keeps it above the layer
// stack; each full screen configures it (ICityHeaderConfigurator): visibility, mode (1 profile,
// 2 home, 3 context label), title, footer and home button. Home pops the hub to the city layer.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaTimeMgr.h"

#include <string>

class CCustomButton;
class CFooterNode;
class CGamePlayerData;
class CCityIconManager;
class CHeaderCompCity;
class CMainData;
class CShadowLabel;

namespace kengine
{
class Scale9Sprite;
class Sprite;
} // namespace kengine

class CHeaderCompMain : public CBaseCCBLayer, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "headerCompMain";
    static constexpr const char* kCCBFile = "common/resources/layout/components/headerComps/headerMain.ccbi";

    enum EMode
    {
        eModeProfile = 1,
        eModeHome = 2,
        eModeContext = 3,
    };

    class THeaderDisplayInfo
    {
    public:
        THeaderDisplayInfo() = default;
        THeaderDisplayInfo(const THeaderDisplayInfo&) = default;
        THeaderDisplayInfo& operator=(const THeaderDisplayInfo&) = default;
        bool reorder = true;
        bool visible = true;
        int mode = eModeHome;
        std::string title;
        std::string contextText;
        bool showFooter = false;
        bool animateFooter = true;
        bool showEventNode = false;
        bool disableHome = false;

        // The header is not shown (a screen with its own bar, the live match).
        static THeaderDisplayInfo Hidden(int mode = eModeHome);
        // The home button and a title.
        static THeaderDisplayInfo Titled(const std::string& title, int mode = eModeHome);
        // A title over a context line (eModeContext).
        static THeaderDisplayInfo Context(const std::string& title, const std::string& context);
    };

    struct TEvents
    {
        // The home button was pressed (before any navigation).
        TVexaEvent<kengine::Node> homePressed;
        // GoHome has popped the stack to its root.
        TVexaEvent<kengine::Node> wentHome;
    };

    ~CHeaderCompMain() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    bool HitTest(kengine::Touch* touch) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void Tick() override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;

    void Display(THeaderDisplayInfo info);
    void ShowFooterNode(bool show, bool animate);
    void SetupFooterNode();
    void SetHeaderTitle(const char* title);
    void ShowProfile();
    void ShowHome();
    void ShowContextLbl(const std::string& text);
    void Lock();
    void UnLock();
    void EnablePopToRoot(bool enable) { m_popToRoot = enable; }
    void GoHome();
    void OnHomePressed(kengine::Object* sender, unsigned int event);
    void OnProfilePressed(kengine::Object* sender, unsigned int event);
    void OnPremiumPressed(kengine::Object* sender, unsigned int event);
    // The header bar's height plus the city band's: the city layer places its map under them.
    float GetCityHeight() const;
    void CheckCityIcons();
    void RefreshXPBar();
    // Once a game second: inside the player's league, while his day's match can be played (its
    // hour up to "league_playTime" seconds later), "tiempoLiga" counts down and the "name" and
    // "clock" timelines take turns (10 ticks, 5 in the last minute) while the frame blinks.
    void CheckLeagueClock();
    // The blinking frame around the clock: shown with the seconds left, or hidden.
    void ShowFrameNode(bool show, int seconds);
    void SetFrameColor(const kengine::Color3B& colour);
    void SetFadeInAction();
    void SetFadeOutAction();
    void OnFadeInFrame(float dt);
    void OnFadeOutFrame(float dt);
    // Stops the frame's fades and their scheduled turns.
    void StopAllActions();
    void OnModifyPlayerData(const CGamePlayerData* data);
    void OnModifyNickData(CMainData* data);

    TEvents m_events;

    int GetMode() const { return m_mode; }
    bool IsLocked() const { return m_locked; }
    bool IsFooterShown() const { return m_footerShown; }
    bool IsPopToRoot() const { return m_popToRoot; }
    bool GetLastAnimateFooter() const { return m_lastAnimateFooter; }
    CFooterNode* GetFooter() const { return m_footer; }
    CCustomButton* GetHomeButton() const { return m_homeBtn; }
    CCustomButton* GetPremiumButton() const { return m_premiumBtn; }
    kengine::ControlButton* GetProfileButton() const { return m_profileBtn; }
    kengine::Node* GetIconContainer() const { return m_iconContainer; }
    CCityIconManager* GetIconManager() const { return m_iconManager; }
    kengine::Node* GetEventNode() const { return m_eventNode; }
    CShadowLabel* GetCityName() const { return m_cityName; }
    CShadowLabel* GetContextLabel() const { return m_contextLabel; }
    CShadowLabel* GetNick() const { return m_nick; }
    CShadowLabel* GetPremiumLabel() const { return m_premiumCoins; }
    CShadowLabel* GetLevelLabel() const { return m_level; }
    kengine::Scale9Sprite* GetXPBar() const { return m_xpBar; }
    kengine::Node* GetHeaderNode() const { return m_header; }
    CHeaderCompCity* GetCityBand() const { return m_cityBand; }
    CShadowLabel* GetLeagueCaption() const { return m_leagueMatch; }
    CShadowLabel* GetLeagueTime() const { return m_leagueTime; }
    kengine::Node* GetClockFrame() const { return m_frameClock; }
    kengine::Node* GetFramePiece(int index) const { return index >= 0 && index < kFramePieces ? m_framePieces[index] : nullptr; }
    int GetLeagueIndex() const { return m_leagueIndex; }
    int GetClockCountdown() const { return m_clockCountdown; }
    bool IsClockShowing() const { return m_clockShowing; }
    bool IsFrameActive() const { return m_frameActive; }
    bool IsFrameFading() const { return m_frameFading; }
    bool IsFrameWarning() const { return m_frameWarning; }

    // The clock's colours: lime above the last minute, red-orange in it.
    static const kengine::Color3B kClockNormal;
    static const kengine::Color3B kClockWarning;
    // The frame's four corners, then its four edges.
    static constexpr int kFramePieces = 8;

private:
    void _SetModeElements(bool home, bool homeIcon, bool context, bool profile, bool icons);
    void _RunFade(bool in);
    void _ClearClock();

    int m_mode = eModeProfile;
    bool m_locked = false;
    bool m_footerShown = false;
    bool m_popToRoot = true;
    bool m_lastAnimateFooter = false;
    bool m_registeredTick = false;
    float m_xpFullWidth = 0.0f;
    kengine::Node* m_header = nullptr;
    kengine::Node* m_shield = nullptr;
    kengine::Node* m_premiumNode = nullptr;
    CCustomButton* m_premiumBtn = nullptr;
    CShadowLabel* m_moreCoins = nullptr;
    CShadowLabel* m_premiumCoins = nullptr;
    kengine::Node* m_profileNode = nullptr;
    kengine::ControlButton* m_profileBtn = nullptr;
    CShadowLabel* m_levelCaption = nullptr;
    CShadowLabel* m_level = nullptr;
    kengine::Scale9Sprite* m_xpBar = nullptr;
    CShadowLabel* m_nick = nullptr;
    CShadowLabel* m_cityName = nullptr;
    CShadowLabel* m_contextLabel = nullptr;
    CCustomButton* m_homeBtn = nullptr;
    kengine::Sprite* m_homeIcon = nullptr;
    CHeaderCompCity* m_cityBand = nullptr;
    kengine::Node* m_iconContainer = nullptr;
    CCityIconManager* m_iconManager = nullptr;
    kengine::Node* m_eventNode = nullptr;
    CFooterNode* m_footer = nullptr;
    CShadowLabel* m_leagueMatch = nullptr;
    CShadowLabel* m_leagueTime = nullptr;
    kengine::Node* m_frameClock = nullptr;
    kengine::Node* m_framePieces[kFramePieces] = {};
    std::string m_shieldText;
    // The league clock: the player's club in the league, ticks to the next turn of the
    // timelines, whether "clock" is the one showing; the frame's flags.
    int m_leagueIndex = -1;
    int m_clockCountdown = 0;
    bool m_clockShowing = false;
    bool m_frameActive = false;
    bool m_frameFading = false;
    bool m_frameWarning = false;
    bool m_frameNormal = false;
    bool m_frameColourPending = false;
};

// An avatar holder with a level caption and number; it refuses touches.
class CAvatarSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "AvatarSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/avatarSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CAvatarSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnTouch() override {}
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

private:
    kengine::Node* m_photo = nullptr;
    kengine::Node* m_levelLabel = nullptr;
    kengine::Node* m_levelNumber = nullptr;
};

// A screen that configures the main header when it comes to the front.
class ICityHeaderConfigurator
{
public:
    virtual ~ICityHeaderConfigurator() = default;
    virtual CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() = 0;
};
