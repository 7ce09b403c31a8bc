// The league screen ("leagueMainLayer"): two tabs over the player's league, the classification
// (last results, standings, points bar, prizes) and the matchday (the pairings of one day with
// the player's own match to play), each a CLeagueMainContainer ("leagueMainContainer"). While it
// is open it has due matches simulated, tells when the player's match was played without him and
// opens the end-of-league popup once the league is over.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaTimeMgr.h"

#include <vector>

class CChampionship;
class CCustomBMFontLabel;
class CGenericScrollList;
class CHeaderCompBackTabs;
class CLeagueBoardSlot;
class CLeagueDayPlaySlot;
class CLeagueDayTitleSlot;
class CLeagueLastResultsSlot;
class CLeaguePointsSlot;
class CTabsContainer;
class CTabsController;
class CVexaLatentObject;

namespace kengine
{
class LabelTTF;
class Sprite;
} // namespace kengine

// One class serves both tabs. TInitInfo::classification tells Init which page is wanted, and the
// members for the other page may stay null, so the getters below can return null and their callers
// have to check.
class CLeagueMainContainer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "leagueMainContainer";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/ligaOficial.ccbi";
    // Size of m_icons. Lowering it stops the build, because the array's initialiser list below has
    // five entries.
    static const int kTiers = 5;

    class TInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Stays false unless the opener sets it, so a record left as it is asks for the matchday
        // page.
        bool classification = false;
    };

    ~CLeagueMainContainer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnShow() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // CLeagueDayTitleSlot calls these two from its arrows, before it changes its own day number.
    // It checks the first and last day beforehand, so from there a call comes just for a step that
    // exists.
    void PreviousDay();
    void NextDay();
    void ClearDaySlots();
    void OnMatchFinish(CChampionship* championship);

    bool IsClassification() const { return m_classification; }
    int GetShownDay() const { return m_shownDay; }
    CGenericScrollList* GetList() const { return m_list; }
    CLeagueDayPlaySlot* GetPlaySlot() const { return m_playSlot; }
    CLeagueBoardSlot* GetBoard() const { return m_board; }
    CLeagueLastResultsSlot* GetLastResults() const { return m_lastResults; }
    CLeaguePointsSlot* GetPointsSlot() const { return m_points; }
    CLeagueDayTitleSlot* GetDayTitle() const { return m_dayTitle; }

private:
    void InitBoard();
    void InitDayLeague(int day);
    void Keep(kengine::Node* slot);

    CGenericScrollList* m_list = nullptr;
    CLeagueDayTitleSlot* m_dayTitle = nullptr;
    CCustomBMFontLabel* m_name = nullptr;
    kengine::LabelTTF* m_description = nullptr;
    kengine::Sprite* m_icons[kTiers] = {nullptr, nullptr, nullptr, nullptr, nullptr};

    int m_currentDay = 0;
    int m_shownDay = 0;
    bool m_classification = false;
    bool m_initialised = false;
    CLeagueDayPlaySlot* m_playSlot = nullptr;
    // Plain pointers: clearing the vector forgets the nodes and does not destroy them, so their
    // lifetime is settled elsewhere.
    std::vector<kengine::Node*> m_daySlots;
    CLeagueLastResultsSlot* m_lastResults = nullptr;
    CLeagueBoardSlot* m_board = nullptr;
    CLeaguePointsSlot* m_points = nullptr;
};

// The layer is an IVexaTickable, the type CGameTimeMgr takes in AddTickableObj and calls back
// through Tick. A registered object has to be taken off the clock before it is destroyed, or the
// clock would call into freed memory.
class CLeagueMainLayer : public CBaseCCBLayer, public ICityHeaderConfigurator, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "leagueMainLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/ligaOficialLayer.ccbi";
    static const int kLeagueTutorial = 56121;

    class TLayerInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // False unless the opener sets it, so the layer opens without the tutorial by default.
        bool tutorial = false;
    };

    ~CLeagueMainLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void setVisible(bool visible) override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void Tick() override;

    void ShowTab(int index);
    void OnTabSelectedCB(CTabsController* tabs);
    void MatchTimeout(CChampionship* championship);
    void EnterMatchLeagueTimeout(void*);
    // Takes the latent result of an asynchronous command. In the play slot, handlers of this shape
    // allow for a null or failed result before they read anything from it.
    void LeagueSimulated(CVexaLatentObject* latent);

    int GetCurrentTab() const { return m_currentTab; }
    bool IsSimulating() const { return m_simulating; }
    bool IsTicking() const { return m_ticking; }
    CLeagueMainContainer* GetPage(int index) const;
    CHeaderCompBackTabs* GetHeader() const { return m_header; }

private:
    void StartCheck();
    void StartTicking();
    void StopTicking();
    void OpenFinishPopup();
    void ClickCurrentTab();

    CTabsContainer* m_tabs = nullptr;
    CHeaderCompBackTabs* m_header = nullptr;
    int m_currentTab = 0;
    // The one flag that starts as true: the layer counts as visible until setVisible says
    // otherwise, while the others start as not yet happened.
    bool m_visible = true;
    bool m_simulating = false;
    bool m_matchTimeout = false;
    bool m_dayTimeout = false;
    bool m_tutorial = false;
    bool m_ticking = false;
    bool m_initialised = false;
};
