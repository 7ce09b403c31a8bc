// The duel entry of the stadium ("duelosSlot": blocked below "minDuelsLvl", shielded while the
// player's own duel shield holds, else active), the duel screen it opens ("duelosLayer", two
// tabs: play and reports), the page shown under each tab ("duelos") and the rival row
// ("duelosRivalSlot") whose tap creates the duel and opens the pre-match statistics.
#pragma once

#include "data/DuelMgrData.h"
#include "system/core/VexaTimeMgr.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include <string>
#include <vector>

// Declared only, since this header holds nothing but pointers to these types; code that uses their
// members includes the full headers.
class CCCBTextInput;
class CCustomBMFontLabel;
class CCustomButton;
class CGenericScrollList;
class CHeaderCompBack;
class CHeaderCompBackTabs;
class CMPBlackBoardData;
class CNormalButton;
class CShadowLabel;
class CSharedProfileData;
class CTabsContainer;
class CTimerComponent;

// Picks its state once in Init. It is a tickable because the shield state shows a running
// countdown; the other two states do not register with the clock.
class CDuelSlot : public CBaseCCBSlot, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "duelosSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/duelosSlot.ccbi";
    // Passed both to the check in OnPlay and to InitTutorial in the play page, so the two always
    // mean the same tutorial.
    static constexpr int kDuelTutorial = 56178;

    enum EState
    {
        eStateActive = 0,
        eStateBlocked = 1,
        eStateShield = 2,
    };

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CDuelSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // Called by the game clock while the slot is registered, which is the case in the shield state
    // alone.
    void Tick() override { RefreshTimeLabel(); }
    // Updates the countdown label and nothing else; the state chosen in Init is not worked out
    // again when the time reaches 0.
    void RefreshTimeLabel();

    // The state for a level and a shield stamp at a time.
    static EState StateOf(int level, int minLevel, int shieldEnd, int now);
    EState GetState() const { return m_state; }
    CCustomButton* GetPlayButton() const { return m_playBtn; }

private:
    void _InitActive();
    void _InitBlocked(int minLevel);
    void _InitShield(int shieldEnd);
    void OnPlay(kengine::Object* sender, unsigned int event);

    CCustomBMFontLabel* m_title = nullptr;
    CCustomButton* m_playBtn = nullptr;
    CShadowLabel* m_text = nullptr;
    CShadowLabel* m_textInfo = nullptr;
    CShadowLabel* m_textBlocked = nullptr;
    CShadowLabel* m_textShield = nullptr;
    CShadowLabel* m_shieldLbl = nullptr;
    CTimerComponent* m_timer = nullptr;
    kengine::Node* m_nodeBlocked = nullptr;
    kengine::Node* m_nodeNoShield = nullptr;
    kengine::Node* m_nodeShield = nullptr;
    // End stamp of the shield on the same time scale as CDuelServices-style Now() values;
    // meaningful in the shield state.
    int m_shieldEnd = 0;
    // True while the clock holds a pointer to this slot; End relies on it to unregister exactly
    // when needed.
    bool m_ticking = false;
    EState m_state = eStateActive;
};

class CDuelMainContainer;

// Builds the two pages and keeps pointers to them, passing on what concerns both: the back arrow,
// the refresh after being uncovered and the background music.
class CDuelMainLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "duelosLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/duelosLayer.ccbi";

    class TLayerInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Handed to the play page alone; the reports page keeps the default of false.
        bool showDuelTutorial = false;
    };

    ~CDuelMainLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    // Runs when the layer above is removed, which is the moment the pages catch up with finished
    // duels.
    void OnBeingPopped() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnSearchMode();
    void OnBack(CHeaderCompBack* header);
    // Null before Init has built the pages, after End, or when the layout has no tabs container.
    CDuelMainContainer* GetPlayPage() const { return m_playPage; }
    CDuelMainContainer* GetReportsPage() const { return m_reportsPage; }

private:
    CTabsContainer* m_tabs = nullptr;
    CHeaderCompBackTabs* m_tabsHeader = nullptr;
    CHeaderCompBack* m_back = nullptr;
    CDuelMainContainer* m_playPage = nullptr;
    CDuelMainContainer* m_reportsPage = nullptr;
    // The layer's own flag, separate from IsInitialised(); it makes End run its teardown once per
    // Init.
    bool m_initialised = false;
};

// One class serves three views, chosen by the mode. The modes share the title, button bar and
// empty text, while rivals and reports have separate lists.
class CDuelMainContainer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "duelos";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/duelos.ccbi";
    // The reports tab lists at most this many.
    static constexpr size_t kMaxReportRows = 20;
    // The longest text the search box takes.
    static constexpr int kSearchMaxLength = 50;

    // Kept as int in the record and in SetViewMode, so values outside this range are possible;
    // _Build shows them as reports.
    enum EViewMode
    {
        eRecommended = 0,
        eSearch = 1,
        eReports = 2,
    };

    class TDMCInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int viewMode = eRecommended;
        // Back pointer to the layer that created the page; the page does not own it.
        CDuelMainLayer* owner = nullptr;
        bool showDuelTutorial = false;
    };

    ~CDuelMainContainer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Rebuilds at once if the mode differs and the page is initialised; otherwise it does not
    // touch the content.
    void SetViewMode(int mode);
    // Meant for the moment the page becomes visible again: updates the rows and rebuilds if a duel
    // has finished.
    void Refresh();
    int GetViewMode() const { return m_viewMode; }
    bool IsDirty() const { return m_dirty; }
    CGenericScrollList* GetRivals() const { return m_list; }
    CGenericScrollList* GetReports() const { return m_reports; }
    CCCBTextInput* GetTextInput() const { return m_textInput; }

private:
    void _Build();
    void _InitRecommended();
    void _InitSearch();
    void _InitReports();
    void _NotifyNoResults();
    void OnDuelMatchFinishCB(const CGameObjectData* duel);
    void OnFindRecommendedCB(CVexaLatentObject* result);
    void OnInfo(kengine::Object* sender, unsigned int event);
    void OnSearchModeCB(kengine::Object* sender, unsigned int event);
    void OnSearchUserCB(CVexaLatentObject* result);
    void OnUsersFoundCB(CVexaLatentObject* result);

    // Holds the rivals of both the recommended and the search view, so each of them clears it
    // before adding its own.
    CGenericScrollList* m_list = nullptr;
    CGenericScrollList* m_reports = nullptr;
    CShadowLabel* m_title = nullptr;
    CCCBTextInput* m_textInput = nullptr;
    CCustomButton* m_searchBtn = nullptr;
    CCustomButton* m_infoBtn = nullptr;
    CNormalButton* m_openSearch = nullptr;
    kengine::Node* m_openSearchBlock = nullptr;
    kengine::Node* m_searchBlock = nullptr;
    kengine::Node* m_buttonBar = nullptr;
    CShadowLabel* m_empty = nullptr;
    int m_viewMode = eRecommended;
    CDuelMainLayer* m_owner = nullptr;
    bool m_showDuelTutorial = false;
    // A duel has finished since the last refresh; set by the event and cleared by Refresh.
    bool m_dirty = false;
    // A wait popup of this page is up and a rival request is outstanding; whoever clears it also
    // closes the popup.
    bool m_waiting = false;
    // Covers the whole search, from opening the criteria popup to the lookup's answer, and so
    // outlasts m_waiting.
    bool m_searchPending = false;
};

// Shows one rival and starts a duel against him. The row keeps what it needs for the tap, so the
// page takes no part after adding it.
class CDuelRivalSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "duelosRivalSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/duelosRivalSlot.ccbi";

    class TDRSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TDRSInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        int duelType = 0;
        int difficulty = 0;
        // Raw pointers that the row keeps and reads again on refresh and on tap, so the data
        // behind them must outlive the row. Both may be null; the row then shows empty texts and
        // ignores taps.
        const CSharedProfileData* profile = nullptr;
        const CMPBlackBoardData* blackboard = nullptr;
        bool showClashLabels = true;
    };

    ~CDuelRivalSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    // Recomputes the difficulty and its display; texts, links and the shield flag stay as Init set
    // them.
    void Refresh() override;
    void OnTouch() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void InitButtons() override;

    // Gaps between the team and the association, the favourite team's caption and its name.
    static constexpr float kAssociationGap = 7.0f;
    static constexpr float kFavTeamGap = 5.0f;
    // Puts the node's x that far right of the right edge of the one before (both left-anchored).
    static void PlaceAfter(const kengine::Node* before, kengine::Node* node, float gap);

    bool IsShielded() const { return m_shielded; }
    // The difficulty after the last Refresh, which can differ from the one in the init record.
    int GetDifficulty() const { return m_difficulty; }
    const std::string& GetRivalUserId() const { return m_userId; }

private:
    void _UpdateDifficulty();
    void _InitShield();
    void OnCreateDuelCB(CVexaLatentObject* result);

    kengine::Node* m_titleNode = nullptr;
    // Holds the rival's team emblem, whereas m_shieldNode and m_shieldSprite below belong to the
    // notice about the duel shield.
    kengine::Node* m_shieldIcon = nullptr;
    kengine::Node* m_results = nullptr;
    CShadowLabel* m_difficultyLbl = nullptr;
    CShadowLabel* m_nick = nullptr;
    CShadowLabel* m_team = nullptr;
    CShadowLabel* m_win = nullptr;
    CShadowLabel* m_draw = nullptr;
    CShadowLabel* m_lose = nullptr;
    CShadowLabel* m_winValue = nullptr;
    CShadowLabel* m_drawValue = nullptr;
    CShadowLabel* m_loseValue = nullptr;
    CShadowLabel* m_association = nullptr;
    kengine::Node* m_arrow = nullptr;
    // Shared by two notices, the active shield and the missing duel team; m_shieldSprite is shown
    // for the first and hidden for the second.
    kengine::Node* m_shieldNode = nullptr;
    CShadowLabel* m_shieldLbl = nullptr;
    kengine::Node* m_shieldSprite = nullptr;
    CShadowLabel* m_favTitle = nullptr;
    CShadowLabel* m_fav = nullptr;
    int m_duelType = 0;
    int m_difficulty = 0;
    const CSharedProfileData* m_profile = nullptr;
    const CMPBlackBoardData* m_blackboard = nullptr;
    std::string m_userId;
    // Set in Init from the rival's blackboard; a tap then gives an explanation instead of a duel.
    bool m_shielded = false;
    // True from the tap until the answer to CreateDuel arrives.
    bool m_creating = false;
};
