// The city layer, root of the hub: the city map with the footer under it, below the main header.
// Each time the player arrives it runs a chain of popups and shows the first whose condition
// holds: a long chain when it first enters, a shorter one on every return from another screen.
// It also shows the level-up popup as soon as a full screen is on top, and the association
// notices.
#pragma once

#include "view/screens/city/HeaderCompMain.h"

#include "view/gui/SceneLayer.h"

#include "system/core/VexaEvent.h"

#include <set>
#include <string>

class CCityContent;
class CCityFooter;
class CGameObjectData;
class CGameObjectDef;
class CGamePlayerData;
class CVexaLatentObject;

class CCityLayer : public CSceneLayer, public ICityHeaderConfigurator
{
public:
    class TCLInitInfo : public CSceneLayer::TInitInfo
    {
    public:
        TCLInitInfo() : CSceneLayer::TInitInfo(true, false) {}
        CHeaderCompMain* header = nullptr;
    };

    struct TEvents
    {
        // The player came back to the city (fired with null).
        TVexaEvent<void> cameBack;
    };
    static TEvents ms_events;

    // Returns to the city before the hints entry shows.
    static constexpr int kVisitsBeforeHints = 3;
    // The link to the hints manager of the city in play.
    static constexpr int kHintLinks = 1;

    ~CCityLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;

    void OnComeBackToCity();
    bool ShowInitialPopUp();
    bool ShowComeBackPopup();

    // The chain entries: true when the entry showed (or started) something.
    bool ShowTutorial();
    bool ShowNonBuyersOffer();
    bool ShowStarterPackOffer();
    bool ShowStarterPackOfferReminder();
    bool ShowNews();
    bool ShowDeprecatedBuilding();
    bool ShowDailyBonus();
    bool ShowDuelReports();
    bool ShowAssocAccepted();
    bool ShowAsocExpelled();
    bool ShowFavTeamReminder();
    bool JoinLeague();
    bool FinishLeague();
    // The stadium's screen (when the city has a stadium), then the league screen.
    static void OpenLeagueTab();
    bool ShowLvlUp();
    bool ShowHints();
    // The hints manager showed a hint: its popup goes on the hub.
    void OnHintShown(const CGameObjectDef* hint);
    bool ShowNewEvents();
    void _UpdateEvents();

    // The developer menu (the "debugBtn" of a build with the developer tools' entry points).
    void OpenDebugMenu(kengine::Object* sender);
    kengine::Node* GetDebugButton() const { return m_pDebugButton; }
    // "Hide Debug": the debug button goes.
    void HideDebugNodes();

    bool CanShowLevelUpPopUp() const;
    void CheckduelCheating();
    void OnOpenDuelFinishedCB(CVexaLatentObject* result);

    void _OnLvlUp(const CGamePlayerData* player);
    void OnSNAssocAccepted(std::string* association);
    void OnSNAssocExpelled(std::string* association);

    int GetVisitCount() const { return m_visits; }
    bool IsLevelUpPending() const { return m_levelUpPending; }
    bool IsAssocAcceptedPending() const { return m_acceptedPending; }
    bool IsAssocExpelledPending() const { return m_expelledPending; }
    // Data ids of the buildings put aside at load that are still to be announced.
    const std::set<int>& GetDisabledBuildings() const { return m_disabledBuildings; }
    // The entry that the last chain showed, or empty.
    const std::string& GetLastShown() const { return m_lastShown; }
    CCityContent* GetCityContent() const { return m_pCityContent; }

    CCityContent* m_pCityContent = nullptr;
    CCityFooter* m_pFooter = nullptr;

private:
    typedef bool (CCityLayer::*TEntry)();
    struct SEntry
    {
        const char* name;
        TEntry entry;
    };
    bool _RunChain(const SEntry* entries, int count);
    int _Sessions() const;

    int m_visits = 0;
    // The duel left open that the entry settles.
    int m_openDuelId = -1;
    bool m_levelUpPending = false;
    // The player's level at the last level-up notice.
    int m_levelNoticed = 0;
    bool m_acceptedPending = false;
    bool m_expelledPending = false;
    bool m_scheduled = false;
    std::string m_lastShown;
    // Kept as data ids: the city data owns the records and may be reloaded under the layer.
    std::set<int> m_disabledBuildings;
    CHeaderCompMain* m_pHeader = nullptr;
    kengine::Node* m_pDebugButton = nullptr;
    void _AddDebugButton();

    // The association notifications are hints: the association is reloaded and only what it
    // says for the player counts.
    void OnAcceptedCheckedCB(CVexaLatentObject* result);
    void OnPlayerAssocChanged(const CGameObjectData* association);
    void _ShowExpelledWhenVisible();
    std::string m_acceptedAssocID;
    CVexaLatentObject* m_pAcceptedCheck = nullptr;
    // An expulsion was hinted while the player belonged to this association.
    std::string m_expelledFrom;
    static constexpr int kPlayerAssocLink = 1;
};
