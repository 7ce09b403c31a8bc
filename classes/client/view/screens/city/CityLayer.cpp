/*
 * Runs the home city screen: it lays out map and footer under the header and decides which popup
 * the player meets there. Entering the layer and coming back to it each walk an ordered table of
 * Show methods, and the first one that returns true ends the walk, so one visit starts one thing.
 * Level-ups and association notices arrive at other times; they leave a pending flag that a later
 * walk, the frame update or an immediate call turns into a popup. Server lookups finish in
 * callbacks, which re-read the managers because these may have changed meanwhile.
 */
#include "view/screens/city/CityLayer.h"
#include "view/screens/profile/FavTeamScreens.h"

#include "view/screens/city/CityScene.h"
#include "view/screens/city/CityFooter.h"
#include "view/screens/city/CityMap.h"
#include "view/screens/city/HubParts.h"
#include "view/screens/duels/DuelCollect.h"
#include "view/screens/duels/DuelReportPopup.h"
#include "view/screens/city/BuildingLayer.h"
#include "view/screens/debug/DebugMenu.h"
#include "view/screens/league/LeagueMainLayer.h"
#include "view/screens/social/AssocPopups.h"

#include "view/gui/CommonPopups.h"
#include "view/gui/CustomNodes.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/HintPopup.h"
#include "view/gui/NewsPopup.h"
#include "view/gui/PopupOpener.h"

#include "content/CityDefs.h"
#include "content/GuideDefs.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/AssociationData.h"
#include "data/AssociationMgrData.h"
#include "data/CityServices.h"
#include "data/DataServices.h"
#include "data/DuelMgrData.h"
#include "data/EventMgrData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/LeagueData.h"
#include "data/MainData.h"
#include "data/TeamData.h"
#include "data/TutorialMgrData.h"
#include "logic/AssociationMgr.h"
#include "logic/City.h"
#include "logic/DuelMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/HintsMgr.h"
#include "logic/LeagueMgr.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdDuel.h"
#include "logic/commands/GameCmdEvents.h"
#include "logic/commands/GameCmdResources.h"
#include "server/GameService.h"
#include "server/SocialNotificationMgr.h"
#include "system/DevTools.h"
#include "system/Utils.h"
#include "system/GlobalConfig.h"
#include "system/SafeLink.h"
#include "system/ServersConfig.h"
#include "system/SoundMgr.h"
#include "system/core/VexaLogger.h"
#include "view/screens/progress/DailyBonus.h"
#include "view/screens/progress/EventScreens.h"
#include "view/screens/progress/LevelUpPopups.h"
#include "view/screens/progress/OfferPopups.h"

// One set of events for the class rather than one per layer, so listeners need no pointer to the
// current city layer.
CCityLayer::TEvents CCityLayer::ms_events;

namespace
{
// Null when the data manager or its main record is missing; callers treat that as nothing to show.
CMainData* MainData()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainData() : nullptr;
}

// A missing tutorial manager counts as no tutorial running.
bool TutorialRunning()
{
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    return tutorial != nullptr && tutorial->IsAnyTutorialRunning();
}
} // namespace

// End also runs here for an owner that never called it. A pending association lookup can outlive
// the layer and holds a delegate pointing at it, so the delegate has to be withdrawn before the
// object is gone.
CCityLayer::~CCityLayer()
{
    End();
    m_disabledBuildings.clear();
    if (m_pAcceptedCheck != nullptr)
        m_pAcceptedCheck->RemoveOnReadyDelegatesOf(this);
}

// Builds the layer from the outside in: the header's height comes off the layer, the footer's off
// what remains, and the map content gets the rest. With 480 points, a header of 60 and a footer of
// 50, the layer becomes 420 high and the content 370, placed at y = 50.
bool CCityLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CSceneLayer::Init(info))
        return false;
    // A caller may pass the plain base info; the cast then gives null, there is no header and
    // nothing is taken off the height.
    const auto* record = dynamic_cast<const TCLInitInfo*>(&info);
    m_pHeader = record != nullptr ? record->header : nullptr;
    m_disabledBuildings.clear();
    // Data ids are kept instead of record pointers, since a reload may replace the records;
    // ShowDeprecatedBuilding looks each id up again.
    if (const CCityData* city = CityServices::City())
    {
        for (const CBuildingData* building : city->GetDisabledBuildings())
            m_disabledBuildings.insert(building->GetDataID());
    }
    m_levelUpPending = false;
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    // The level from which ShowLvlUp counts: levels reached before this point are not announced.
    m_levelNoticed = player != nullptr ? player->GetLevel() : 0;
    m_expelledPending = false;
    m_acceptedPending = false;
    m_visits = 0;
    const kengine::Size size = getContentSize();
    const float headerHeight = m_pHeader != nullptr ? m_pHeader->GetCityHeight() : 0.0f;
    setContentSize(kengine::Size(size.width, size.height - headerHeight));
    // The footer's pages go back to the layer cache with the base End, while the view director
    // still has it.
    m_pFooter = popupopener::TakeLayer<CCityFooter>();
    // Without a footer the layer still works: the footer height becomes 0 and the content fills
    // the whole space.
    if (!InitComponent(m_pFooter, CCityFooter::TCFInitInfo(), true))
        m_pFooter = nullptr;
    const float footerHeight = m_pFooter != nullptr ? m_pFooter->getContentSize().height : 0.0f;
    m_pCityContent = CCityContent::CreateAndInit(
        kengine::Size(getContentSize().width, getContentSize().height - footerHeight));
    if (m_pCityContent != nullptr)
    {
        m_pCityContent->setPositionY(footerHeight);
        addChild(m_pCityContent);
    }
    // A node can have just one parent, so the footer is added here only if InitComponent has not
    // already attached it.
    if (m_pFooter != nullptr && m_pFooter->getParent() == nullptr)
        addChild(m_pFooter);
    _AddDebugButton();
    Listen(CGamePlayerData::ms_PlayerEvent.levelUp, this, &CCityLayer::_OnLvlUp);
    if (CSocialNotificationMgr* notifications = CSocialNotificationMgr::GetInstance())
    {
        // Both listeners are attached before notifications are retrieved, so that a notice
        // delivered by that retrieval finds them in place.
        Listen(notifications->m_events.eOnAssocRequestAccepted, this, &CCityLayer::OnSNAssocAccepted);
        Listen(notifications->m_events.eOnAssocExpelled, this, &CCityLayer::OnSNAssocExpelled);
        notifications->RetrieveNotifications();
    }
    scheduleUpdate();
    m_scheduled = true;
    return IsInitialised();
}

// May be called by an owner and again by the destructor. m_scheduled lets the unscheduling happen
// once, and the pointers are nulled so that nothing is removed twice.
void CCityLayer::End()
{
    if (m_scheduled)
        unscheduleUpdate();
    m_scheduled = false;
    if (!IsInitialised())
        return;
    if (m_pCityContent != nullptr)
    {
        // The content is ended while it is still attached, because removing it from its parent may
        // release it.
        m_pCityContent->End();
        m_pCityContent->removeFromParentAndCleanup(true);
    }
    m_pCityContent = nullptr;
    // The button's parent is the menu made in _AddDebugButton; taking out the menu takes the
    // button with it.
    if (m_pDebugButton != nullptr && m_pDebugButton->getParent() != nullptr)
        m_pDebugButton->getParent()->removeFromParentAndCleanup(true);
    m_pDebugButton = nullptr;
    m_pFooter = nullptr;
    CSceneLayer::End();
}

// Runs each time the layer enters the stage, not just after Init, so the initial table and the
// open-duel check must cope with being repeated. They rely on their own conditions for that, such
// as the stored news id or the pending flags.
void CCityLayer::onEnter()
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayBackground(CSoundMgr::MUS_01, true, false);
    ShowInitialPopUp();
    CheckduelCheating();
    CSceneLayer::onEnter();
}

void CCityLayer::onExit()
{
    // The new-card badges were seen in the city; leaving it drops them.
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        player->ClearPendingNewCardNotifs();
    CSceneLayer::onExit();
}

// Without a player the title stays empty; the header's own footer is kept hidden and unanimated.
CHeaderCompMain::THeaderDisplayInfo CCityLayer::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo info;
    info.mode = CHeaderCompMain::eModeProfile;
    const CGamePlayer* player = CGamePlayer::GetInstance();
    info.title = player != nullptr ? player->GetTeamName() : std::string();
    info.showFooter = false;
    info.animateFooter = false;
    return info;
}

// The visit is counted before the table runs, so ShowHints already sees this visit in m_visits.
// Listeners of cameBack are told last, when any popup of this return has been chosen.
void CCityLayer::OnComeBackToCity()
{
    if (CDuelMgr* duels = CDuelMgr::GetInstance())
        duels->ClearDuels();
    ++m_visits;
    ShowComeBackPopup();
    ms_events.cameBack(nullptr);
}

// Calls the entries in table order through their member pointers. True means that an entry used up
// this turn, and the later ones are not even asked: if the second of 14 entries answers true, the
// other 12 wait for another walk. An entry that answers false may still have changed state, as
// ShowLvlUp does when it lowers its flag. m_lastShown holds the name of the winner, or is empty if
// there was none.
bool CCityLayer::_RunChain(const SEntry* entries, int count)
{
    m_lastShown.clear();
    for (int i = 0; i < count; ++i)
    {
        if ((this->*entries[i].entry)())
        {
            m_lastShown = entries[i].name;
            VexaLogger("INFO", "CCityLayer: %s", entries[i].name);
            return true;
        }
    }
    return false;
}

// The order is the priority. The tutorial comes first, because it takes over the city; the starter
// pack offer stands before its reminder, and a property keeps both from applying at once.
bool CCityLayer::ShowInitialPopUp()
{
    static const SEntry kEntries[] = {
        {"ShowTutorial", &CCityLayer::ShowTutorial},
        {"ShowNonBuyersOffer", &CCityLayer::ShowNonBuyersOffer},
        {"ShowStarterPackOffer", &CCityLayer::ShowStarterPackOffer},
        {"ShowStarterPackOfferReminder", &CCityLayer::ShowStarterPackOfferReminder},
        {"ShowNews", &CCityLayer::ShowNews},
        {"ShowDeprecatedBuilding", &CCityLayer::ShowDeprecatedBuilding},
        {"ShowDailyBonus", &CCityLayer::ShowDailyBonus},
        {"ShowDuelReports", &CCityLayer::ShowDuelReports},
        {"ShowAssocAccepted", &CCityLayer::ShowAssocAccepted},
        {"ShowAsocExpelled", &CCityLayer::ShowAsocExpelled},
        {"ShowFavTeamReminder", &CCityLayer::ShowFavTeamReminder},
        {"JoinLeague", &CCityLayer::JoinLeague},
        {"FinishLeague", &CCityLayer::FinishLeague},
        {"ShowNewEvents", &CCityLayer::ShowNewEvents},
    };
    // The count is derived from the table, so an added entry needs no second edit.
    return _RunChain(kEntries, static_cast<int>(sizeof(kEntries) / sizeof(kEntries[0])));
}

// The shorter table for a return within the session. It leaves out the tutorial, offers, news and
// favourite-team reminder, and adds level-up and hints, which the entry table lacks.
bool CCityLayer::ShowComeBackPopup()
{
    static const SEntry kEntries[] = {
        {"ShowDailyBonus", &CCityLayer::ShowDailyBonus},
        {"ShowDeprecatedBuilding", &CCityLayer::ShowDeprecatedBuilding},
        {"ShowDuelReports", &CCityLayer::ShowDuelReports},
        {"JoinLeague", &CCityLayer::JoinLeague},
        {"FinishLeague", &CCityLayer::FinishLeague},
        {"ShowLvlUp", &CCityLayer::ShowLvlUp},
        {"ShowAssocAccepted", &CCityLayer::ShowAssocAccepted},
        {"ShowAsocExpelled", &CCityLayer::ShowAsocExpelled},
        {"ShowHints", &CCityLayer::ShowHints},
        {"ShowNewEvents", &CCityLayer::ShowNewEvents},
    };
    return _RunChain(kEntries, static_cast<int>(sizeof(kEntries) / sizeof(kEntries[0])));
}

// 0 when there is no main data, which makes the session conditions of the favourite-team reminder
// and the events fail.
int CCityLayer::_Sessions() const
{
    const CMainData* main = MainData();
    return main != nullptr ? main->GetGameStats().numSessionsStarted : 0;
}

bool CCityLayer::ShowTutorial()
{
    // A new player's first tutorial takes over the city (it is neither done nor running).
    CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    return tutorial != nullptr && tutorial->InitFirstTutorial();
}

bool CCityLayer::ShowNonBuyersOffer()
{
    if (!CNonBuyersOfferPopup::PopupShouldBeShown(MainData()))
        return false;
    // An offer that cannot be opened answers false, so the walk goes on to the next entry.
    return CNonBuyersOfferPopup::Open() != nullptr;
}

bool CCityLayer::ShowStarterPackOffer()
{
    const CMainData* main = MainData();
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    // Without a configuration the offer starts with session 2: in session 1 it is skipped, from
    // session 2 it opens as long as "starterPackPopupShown" is not set.
    const int sessions = config != nullptr ? config->GetGameSettings().m_numSessionsForStarterPackOffer : 2;
    if (main == nullptr || _Sessions() < sessions || main->GetPropBool("starterPackPopupShown"))
        return false;
    return CStarterPackOfferPopup::Open(true) != nullptr;
}

bool CCityLayer::ShowStarterPackOfferReminder()
{
    const CMainData* main = MainData();
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    const int sessions = config != nullptr ? config->GetGameSettings().m_numSessionsForStarterPackOfferReminder : 3;
    // The two properties make a sequence: with neither set the first offer may come, with just the
    // first set the reminder may come, with both set neither does.
    if (main == nullptr || _Sessions() < sessions || !main->GetPropBool("starterPackPopupShown") ||
        main->GetPropBool("starterPackPopupShownTwice"))
        return false;
    return CStarterPackOfferPopup::OpenReminder() != nullptr;
}

// Shows the news of the player's universe when its id is above the last one shown: with 7 stored,
// id 7 stays silent and id 8 opens. The new id is stored as the popup is added, not when the
// player closes it.
bool CCityLayer::ShowNews()
{
    CMainData* main = MainData();
    CServersConfig* servers = CServersConfig::GetInstance();
    CGameService* service = CGameService::GetInstance();
    if (main == nullptr || servers == nullptr || service == nullptr)
        return false;
    // A universe without a server record has no news.
    const CServersConfig::SServer* server = servers->FindServer(service->GetUniverse());
    if (server == nullptr || server->m_newId <= main->GetLastNewShown() || server->m_newURL.empty())
        return false;
    // A refused address returns before the shown id is stored, so the same news can still appear
    // once its address is acceptable.
    if (!safelink::IsAccepted(server->m_newURL, safelink::LoopbackAllowed()))
    {
        VexaLogger("WARN", "CCityLayer: the universe's news is not an https address; it is not shown");
        return false;
    }
    CNewsPopup::TNPInitInfo news;
    news.url = server->m_newURL;
    news.showAcceptButton = true;
    CNewsPopup::AddPopUp(news);
    if (CGameCmdMgr* commands = CGameCmdMgr::GetInstance())
    {
        // Without this command the same id would still be higher on the next entry, and the news
        // would open again.
        CGameCmdChangeLastNewShown::TInitInfo shown;
        shown.newsId = server->m_newId;
        commands->RunCommand<CGameCmdChangeLastNewShown>(shown);
    }
    return true;
}

bool CCityLayer::ShowDeprecatedBuilding()
{
    // One building per chain, in data-id order; a record gone since (a reload) is skipped.
    const CCityData* city = CityServices::City();
    while (!m_disabledBuildings.empty())
    {
        const int dataId = *m_disabledBuildings.begin();
        // Taken out before the lookup, so the loop ends even if no id has a record left, and no
        // building is announced twice after one Init.
        m_disabledBuildings.erase(m_disabledBuildings.begin());
        const CBuildingDef* def = nullptr;
        // Without a city the loop walks an empty temporary, which the range-for keeps alive until
        // it finishes.
        for (const CBuildingData* building : city != nullptr ? city->GetDisabledBuildings() : CCityData::TBuildings())
        {
            if (building->GetDataID() == dataId)
                def = building->GetBuildingDef();
        }
        if (def == nullptr)
            continue;
        // The name comes from the first level's entry; a definition without levels has none to ask
        // for, and the text is then built with an empty name.
        const std::string name = def->GetNumLevels() > 0 ? CityServices::Localize(def->GetUpgradeName(0)) : std::string();
        CAttentionPopup::TBPInitInfo info;
        info.title = popupopener::Localized("##IDS_WTT_INFO##");
        info.text = CityServices::Localize("##IDS_POPUP_BUILDINGERROR##", name);
        CAttentionPopup::AddPopUp(info);
        return true;
    }
    return false;
}

// A ready reward is not lost to a running tutorial: nothing is changed here, so a later walk asks
// again.
bool CCityLayer::ShowDailyBonus()
{
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    if (player == nullptr || !player->IsRewardReady() || (tutorial != nullptr && tutorial->IsAnyTutorialRunning()))
        return false;
    return CDailyBonusPopup::Open(player->GetConsecutiveDays()) != nullptr;
}

bool CCityLayer::ShowDuelReports()
{
    const CDuelMgr* duels = CDuelMgr::GetInstance();
    if (duels == nullptr || !duels->HasPendingReports())
        return false;
    return CDuelReportPopup::Open() != nullptr;
}

bool CCityLayer::ShowAssocAccepted()
{
    // The association state's mark, set when the player's association id became his.
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    CAssociationMgrData* data = associations != nullptr ? associations->GetAssociationMgrData() : nullptr;
    // Either source is enough: the flag left by OnAcceptedCheckedCB or the mark in the association
    // data. Both are cleared below, so one joining does not bring two popups.
    if (!m_acceptedPending && (data == nullptr || !data->HasJoinedAssociation()))
        return false;
    m_acceptedPending = false;
    if (data != nullptr)
        data->ClearJoinedAssociation();
    // The turn counts as used only if AddPopUp hands back the popup's own result object; any other
    // answer lets the walk continue.
    return CAssocJoinPopup::AddPopUp(CAssocJoinPopup::TAJPInitInfo()) == &CAssocJoinPopup::ms_lResult;
}

bool CCityLayer::ShowAsocExpelled()
{
    if (!m_expelledPending)
        return false;
    // Lowered before the popup is added, so one expulsion is announced once, whether by a walk or
    // directly from OnPlayerAssocChanged.
    m_expelledPending = false;
    CAttentionPopup::TBPInitInfo info;
    info.title = popupopener::Localized("##IDS_WTT_INFO##");
    info.text = popupopener::Localized("##IDS_ASSOCIATION_FIRED##");
    CAttentionPopup::AddPopUp(info);
    return true;
}

bool CCityLayer::ShowFavTeamReminder()
{
    const int sessions = _Sessions();
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    // Sessions 3, 6, 9 and so on qualify while no favourite team is set. The test for 0 is needed
    // because 0 % 3 is also 0, and 0 is what _Sessions gives without data.
    if (sessions <= 0 || sessions % 3 != 0 || player == nullptr || !player->GetFavTeamId().empty())
        return false;
    return !CFavTeamReminderPopUp::AddPopUp()->IsFailed();
}

// Needs the league tutorial done and a player outside any league. It returns true although it
// opens no popup, so it uses up the turn and FinishLeague, next in both tables, is not asked in
// that walk. Once the player is in a league it answers false and FinishLeague gets its chance.
bool CCityLayer::JoinLeague()
{
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    const CTutorialMgrData* done = tutorials != nullptr ? tutorials->GetTutorialMgrData() : nullptr;
    const CGamePlayer* player = CGamePlayer::GetInstance();
    CLeagueMgr* leagues = CLeagueMgr::GetInstance();
    if (done == nullptr || !done->IsTutoDone(CLeagueMainLayer::kLeagueTutorial) || player == nullptr ||
        player->IsInLeague() || leagues == nullptr)
        return false;
    // Joined in the background: the league's result is not waited for.
    leagues->GetLeague()->StartNewLeague();
    return true;
}

bool CCityLayer::FinishLeague()
{
    const CLeagueMgr* leagues = CLeagueMgr::GetInstance();
    const CLeagueData* record = leagues != nullptr ? leagues->GetLeagueData() : nullptr;
    if (record == nullptr || !record->HasFinishedLeague())
        return false;
    OpenLeagueTab();
    return true;
}

void CCityLayer::OpenLeagueTab()
{
    // The stadium's building screen on its play tab (its league slot) under the league screen,
    // when the city has one.
    std::vector<CBuilding*> stadiums;
    CCity* city = CCity::GetInstance();
    if (city != nullptr && city->FindBuildingsByType(CBuildingData::eTypeStadium, &stadiums) && !stadiums.empty())
        CBuildingLayer::Open(stadiums.front(), -1, CBuildingLayer::eTabType);
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    const CTutorialMgrData* done = tutorials != nullptr ? tutorials->GetTutorialMgrData() : nullptr;
    CLeagueMainLayer::TLayerInitInfo info;
    // Missing tutorial data counts as not done, so the league screen is then opened with its
    // tutorial.
    info.tutorial = done == nullptr || !done->IsTutoDone(CLeagueMainLayer::kLeagueTutorial);
    CBaseCCBLayer::OpenLayer<CLeagueMainLayer>(info);
}

// Several level-ups waiting together become one popup: noticed at 4 and now at 6, it opens for 4
// to 6 and 6 becomes the new mark. If the level is not above the mark, the flag is lowered and
// nothing opens.
bool CCityLayer::ShowLvlUp()
{
    if (!m_levelUpPending)
        return false;
    m_levelUpPending = false;
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    if (player == nullptr || player->GetLevel() <= m_levelNoticed)
        return false;
    const int previous = m_levelNoticed;
    m_levelNoticed = player->GetLevel();
    return CLevelUpPopup::Open(previous, m_levelNoticed) != nullptr;
}

bool CCityLayer::ShowHints()
{
    CHintsMgr* hints = CHintsMgr::GetInstance();
    // Hints start with the first visit after kVisitsBeforeHints; m_visits counts returns to the
    // city since Init, not the first entry.
    if (m_visits <= kVisitsBeforeHints || hints == nullptr || !hints->CanShowHint())
        return false;
    // The listener must be in place before ShowHint, because OnHintShown is what puts the popup on
    // the scene.
    Relisten(hints->hintShown, this, &CCityLayer::OnHintShown, kHintLinks);
    return hints->ShowHint();
}

void CCityLayer::OnHintShown(const CGameObjectDef* hint)
{
    const auto* def = dynamic_cast<const CHintDef*>(hint);
    CGameScene* scene = popupopener::CurrentScene();
    // The popup is taken only if a scene exists, so a non-null popup below also proves the scene
    // non-null, and PushLayer needs no further test.
    CHintPopup* popup = scene != nullptr ? popupopener::TakeLayer<CHintPopup>() : nullptr;
    CHintPopup::SHPInitInfo info;
    info.touch = true;
    info.hint = def;
    if (popup == nullptr || !popup->Init(info))
    {
        VexaLogger("ERROR", "CCityLayer: the popup of hint %d cannot be shown", def != nullptr ? def->GetID() : -1);
        return;
    }
    scene->PushLayer(popup, false);
}

bool CCityLayer::ShowNewEvents()
{
    const CEventMgrData* events = CEventMgrData::GetInstance();
    // Nothing is announced in a player's first session.
    if (_Sessions() < 2 || events == nullptr || !events->ThereAreNewEvents(true))
        return false;
    return CEventsPopup::OpenPopup() != nullptr;
}

void CCityLayer::_UpdateEvents()
{
    // Association events follow the player's association.
    if (CGameCmdMgr* commands = CGameCmdMgr::GetInstance())
        commands->RunCommand<CGameCmdUpdateEvents>(CGameCmdUpdateEvents::TMAESInitInfo());
}

// Asked on each frame, so the pending flag is tested first and ends most calls early. The rest
// wait for a quiet moment: no tutorial, a visible header, no transition under way and a top layer
// whose touch group is 3.
bool CCityLayer::CanShowLevelUpPopUp() const
{
    if (!m_levelUpPending || TutorialRunning())
        return false;
    auto* scene = dynamic_cast<CCityScene*>(CCityScene::GetCurrScene());
    if (scene == nullptr || scene->m_pHeader == nullptr || !scene->m_pHeader->isVisible() ||
        scene->HasPendingTransitions())
        return false;
    const CSceneLayer* top = scene->GetCurrentLayer();
    return top != nullptr && top->GetDisplayConfig().touchGroup == 3;
}

// Catches a level-up that happened with no return to the city to trigger the table. ShowLvlUp
// lowers the flag, so the popup does not repeat on the next frame, nor after the come-back table
// has already shown it.
void CCityLayer::update(float)
{
    if (CanShowLevelUpPopUp())
        ShowLvlUp();
}

void CCityLayer::CheckduelCheating()
{
    // A duel left started (the game was closed during its match) counts as lost, then is
    // collected; a finished one is only collected.
    CDuelMgr* duels = CDuelMgr::GetInstance();
    const CDuelMgrData* data = duels != nullptr ? duels->GetDuelMgrData() : nullptr;
    const CDuelData* duel = data != nullptr ? data->GetCurrentDuel() : nullptr;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (duel == nullptr || commands == nullptr)
        return;
    // The id is kept in a member because the collecting step may run later, when the duel record
    // read here may no longer be valid.
    m_openDuelId = duel->GetDataID();
    if (duel->GetDuelState() == CDuelData::eDuelStateStarted)
    {
        VexaLogger("INFO", "CCityLayer: duel %d was left started; it counts as lost", m_openDuelId);
        CGameCmdFinishDuelMatch::TInitInfo finish;
        finish.saveMode = CGameCommand::eSaveNowForceServer;
        finish.duelDataId = m_openDuelId;
        finish.matchDataId = -1;
        finish.baseCoins = 10;
        // Collecting waits for this command's answer, since the duel has to be finished before its
        // reward can be claimed.
        Await(commands->RunCommand<CGameCmdFinishDuelMatch>(finish), this, &CCityLayer::OnOpenDuelFinishedCB);
        return;
    }
    // Null stands for "no finish was needed" and leads straight to collecting.
    OnOpenDuelFinishedCB(nullptr);
}

// Reached from the finish command or directly with null. A failed finish stops here without
// collecting; the next onEnter reads the current duel again and decides afresh.
void CCityLayer::OnOpenDuelFinishedCB(CVexaLatentObject* result)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if ((result != nullptr && !result->IsSucceeded()) || commands == nullptr)
        return;
    CGameCmdCollectDuelReward::TInitInfo collect;
    collect.saveMode = CGameCommand::eSaveNowForceServer;
    collect.duelDataId = m_openDuelId;
    collect.teamDataId = duelcollect::SelectedTeamId();
    commands->RunCommand<CGameCmdCollectDuelReward>(collect);
}

void CCityLayer::_OnLvlUp(const CGamePlayerData*)
{
    // Only noted here: the level can rise while another screen or a match is on top.
    m_levelUpPending = true;
}

void CCityLayer::OnSNAssocAccepted(std::string* association)
{
    // Anybody may send "accepted": the association itself must list the player.
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    // One check at a time: while a lookup is pending, a further notice is dropped, and
    // m_acceptedAssocID keeps belonging to that lookup.
    if (association == nullptr || association->empty() || associations == nullptr || m_pAcceptedCheck != nullptr)
        return;
    m_acceptedAssocID = *association;
    // Marked stale first, so that the lookup does not rest on a member list held from before the
    // notice.
    associations->SetAssocStale();
    CVexaLatentObject* found = associations->FindAssocData(*association);
    // The pointer is set before the delegate is added. Were the callback to run inside
    // AddOnReadyDelegate, setting it afterwards would undo the callback's reset to null and block
    // later notices.
    if (found->IsPending())
        m_pAcceptedCheck = found;
    found->AddOnReadyDelegate(this, &CCityLayer::OnAcceptedCheckedCB);
}

// Accepts the notice only if the lookup succeeded, the record has the id asked for and its member
// list contains the logged-in user. The pointer is cleared first, so each way out allows the next
// check.
void CCityLayer::OnAcceptedCheckedCB(CVexaLatentObject* result)
{
    m_pAcceptedCheck = nullptr;
    const auto* found = dynamic_cast<CAssociationMgr::TAssocResult*>(result);
    const CAssociationData* association = found != nullptr && result->IsSucceeded() ? found->GetResult() : nullptr;
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    CAssociationMgrData* data = associations != nullptr ? associations->GetAssociationMgrData() : nullptr;
    if (association == nullptr || data == nullptr || association->GetId() != m_acceptedAssocID ||
        !association->IsMember(CDataServices::GetLoggedUserId()))
        return;
    // A player already in another association stays there.
    if (!data->GetAssociationID().empty() && data->GetAssociationID() != m_acceptedAssocID)
        return;
    // The id is set before the events are updated, because association events depend on it.
    data->SetPlayerAssocID(m_acceptedAssocID);
    _UpdateEvents();
    // With the city in view the popup comes at once; otherwise the flag keeps it for the next
    // table walk.
    if (CCityScene::IsCityLayerVisible())
        ShowAssocAccepted();
    else
        m_acceptedPending = true;
}

void CCityLayer::OnSNAssocExpelled(std::string*)
{
    // The association manager reloads the player's association on the same hint; the popup
    // comes only when that leaves the player without it.
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    CAssociationMgrData* data = associations != nullptr ? associations->GetAssociationMgrData() : nullptr;
    // A player without an association has none to lose, so the notice is ignored.
    if (data == nullptr || data->GetAssociationID().empty())
        return;
    _UpdateEvents();
    m_expelledFrom = data->GetAssociationID();
    Relisten(data->m_events.ePlayerAssoc, this, &CCityLayer::OnPlayerAssocChanged, kPlayerAssocLink);
}

// Three cases end differently. A record that still lists the player cancels the wait. A record
// without him changes nothing, and the listener stays for the next call. Null with an empty
// association id confirms the expulsion, provided m_expelledFrom is still set from the notice.
void CCityLayer::OnPlayerAssocChanged(const CGameObjectData* association)
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    const CAssociationMgrData* data = associations != nullptr ? associations->GetAssociationMgrData() : nullptr;
    const auto* record = dynamic_cast<const CAssociationData*>(association);
    if (record != nullptr && record->IsMember(CDataServices::GetLoggedUserId()))
    {
        // Still a member: the hint said nothing true.
        m_expelledFrom.clear();
        StopListening(kPlayerAssocLink);
        return;
    }
    // A record that no longer lists him: his side leaves next.
    if (association != nullptr || data == nullptr || !data->GetAssociationID().empty() || m_expelledFrom.empty())
        return;
    // Both the remembered id and the listener go, so a later change of association is not taken
    // for a second expulsion.
    m_expelledFrom.clear();
    StopListening(kPlayerAssocLink);
    m_expelledPending = true;
    if (CCityScene::IsCityLayerVisible())
        ShowAsocExpelled();
}

// --- Developer tools ---

void CCityLayer::_AddDebugButton()
{
    // At most one button per layer, and none unless the developer tools are enabled.
    if (m_pDebugButton != nullptr || !DevTools::Enabled())
        return;
    // Small, at the middle of the map's top edge under the header: the side icons stack down
    // both sides.
    kengine::MenuItem* item =
        Utils::CreateDebugButton("dbg", 30, 20, this, kengine::menu_selector(&CCityLayer::OpenDebugMenu));
    CMenu* menu = item != nullptr ? CMenu::CreateAndInit(item, nullptr) : nullptr;
    if (menu == nullptr)
        return;
    item->setName("debugBtn");
    item->setAnchorPoint(kengine::Point(0, 0));
    // The anchor is the lower left corner, so half of the 30-point width is taken off the middle:
    // on a 320-point layer the button spans 145 to 175. Its 20-point height starts 22 below the
    // top and leaves a gap of 2.
    item->setPosition(kengine::Point(getContentSize().width * 0.5f - 15.0f, getContentSize().height - 22.0f));
    // With the menu at the origin, the button's position is in the layer's own coordinates.
    menu->setPosition(kengine::Point(0, 0));
    menu->setContentSize(kengine::Size(0, 0));
    addChild(menu, 10, 0);
    // The item is kept, not the menu; End finds the menu as the item's parent.
    m_pDebugButton = item;
}

void CCityLayer::OpenDebugMenu(kengine::Object*)
{
    CGameScene* scene = CCityScene::GetCurrScene();
    CDebugMenu* menu = CSceneLayer::CreateAndInit<CDebugMenu>(CSceneLayer::TInitInfo(true, false));
    // Both the scene and the menu are needed; if either is missing, the failure is logged and
    // nothing is pushed.
    if (scene == nullptr || menu == nullptr)
    {
        VexaLogger("ERROR", "CCityLayer: the developer menu cannot be opened");
        return;
    }
    scene->PushLayer(menu, false);
    VexaLogger("INFO", "CDebugMenu: opened");
}

// Hides the button but leaves it in the tree, so End still finds and removes it.
void CCityLayer::HideDebugNodes()
{
    Show(m_pDebugButton, false);
}
