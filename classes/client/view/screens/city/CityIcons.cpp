/*
 * Keeps a set of icons over the city map, showing each while its own condition holds, in one stack
 * on the right and one on the left. CCityIconManager creates the icons once and holds a reference
 * to each; Check compares what an icon wants with its active flag and moves it between the hidden
 * back stage and the visible parent. An icon that is shown also gets a slide button tied to the
 * map's scroll, and when one leaves, the rest are stacked again. The recommended mission icon
 * drives a detail panel that follows one quest through events, while the league icon redraws a
 * match clock from time ticks for as long as it is active.
 */
#include "view/screens/city/CityIcons.h"
#include "view/screens/progress/PowerupScreens.h"

#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/SceneDirector.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/city/CityMap.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/HubParts.h"
#include "view/screens/league/LeagueMainLayer.h"
#include "view/screens/profile/ProfileTabs.h"
#include "view/screens/progress/QuestScreens.h"

#include "content/LeagueDefs.h"
#include "content/QuestDefs.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/LeagueData.h"
#include "data/MainData.h"
#include "data/QuestData.h"
#include "data/QuestMgrData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/LeagueMgr.h"
#include "logic/TutorialMgr.h"
#include "server/GameService.h"
#include "server/VexaServer.h"
#include "server/VexaUserDefaults.h"
#include "system/GlobalConfig.h"
#include "system/SystemMgr.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"

#include "kengine/ControlButton.h"
#include "kengine/Director.h"
#include "kengine/ProgressTimer.h"
#include "kengine/Sprite.h"
#include "kengine/Touch.h"

#include <algorithm>
#include <cstdio>

namespace
{
const CGlobalConfig* Config()
{
    const CSystemMgr* system = CSystemMgr::GetInstance();
    return system != nullptr ? system->GetGlobalConfig() : nullptr;
}

CVexaUserDefaults* Preferences()
{
    CGameService* service = CGameService::GetInstance();
    return service != nullptr ? service->GetUserDefaults() : nullptr;
}

// Gives 0 without a local player: that fails the events icon's level test but passes the
// recommended mission's, which therefore also asks for a quest.
int PlayerLevel()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr ? player->GetLevel() : 0;
}

CQuestData* RecommendedQuest()
{
    const CCityData* city = CityServices::City();
    const CQuestMgrData* quests = city != nullptr ? city->GetQuestMgrData() : nullptr;
    return quests != nullptr ? quests->GetRecommendedQuest() : nullptr;
}

// The city map, whose scroll the icons' slide buttons move.
kengine::Layer* CityMap()
{
    // Null whenever the current scene's root layer is not a city layer, so callers have to allow
    // for having no map.
    CGameScene* scene = CCityScene::GetCurrScene();
    auto* city = scene != nullptr ? dynamic_cast<CCityLayer*>(scene->GetRootLayer()) : nullptr;
    return city != nullptr ? city->m_pCityContent : nullptr;
}

bool TouchInside(kengine::Node* node, kengine::Touch* touch)
{
    return node != nullptr && touch != nullptr && CSceneLayer::HitTest(node, touch);
}
} // namespace

// ---------------------------------------------------------------- icons

bool ICityIcon::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchEnabled(true);
    setAnchorPoint(kengine::Point(0.5f, 0.5f));
    return IsInitialised();
}

// ---------------------------------------------------------------- manager

CCityIconManager::~CCityIconManager()
{
    // The slide buttons go first because each was set up with an icon as its button; the icons can
    // then be released.
    End();
    for (ICityIcon* icon : m_icons)
    {
        // Cleanup is true only here, as the icon will not be shown again. It must leave its parent
        // as well as lose the manager's reference, since a parent keeps its children alive.
        icon->removeFromParentAndCleanup(true);
        icon->release();
    }
    m_icons.clear();
    m_shown.clear();
}

void CCityIconManager::Init(kengine::Node* parent, bool withIcons)
{
    m_parent = parent;
    if (withIcons)
        InitButtons();
}

// Takes a reference of its own, so the icon survives the moments when it has no parent. A null
// icon, as from a failed creation, is skipped. A new icon starts parked and appears only when
// Check activates it.
void CCityIconManager::AddIcon(ICityIcon* icon)
{
    if (icon == nullptr)
        return;
    icon->retain();
    m_icons.push_back(icon);
    _Park(icon);
}

// The order here is the order in which Check visits the icons, so icons that become active in the
// same pass are stacked in this order on their side.
void CCityIconManager::InitButtons()
{
    AddIcon(CBaseCCBLayer::CreateAndInit<CPowerupsIcon>(nullptr, CBaseCCBLayer::TCCBInitInfo()));
    AddIcon(CBaseCCBLayer::CreateAndInit<CSponsorCodeIcon>(nullptr, CBaseCCBLayer::TCCBInitInfo()));
    AddIcon(CBaseCCBLayer::CreateAndInit<CEventsIcon>(nullptr, CBaseCCBLayer::TCCBInitInfo()));
    AddIcon(CBaseCCBLayer::CreateAndInit<CRecommendedMissionIcon>(nullptr, CBaseCCBLayer::TCCBInitInfo()));
    AddIcon(CBaseCCBLayer::CreateAndInit<CLeagueIcon>(nullptr, CBaseCCBLayer::TCCBInitInfo()));
}

// Hides an icon without destroying it. Removing it without cleanup keeps its actions and timers
// for the next showing, and it has to leave its old parent before it can be added to another. With
// no back stage it stays without a parent, held by the manager's reference alone.
void CCityIconManager::_Park(ICityIcon* icon)
{
    icon->removeFromParentAndCleanup(false);
    CSceneDirector* director = CSceneDirector::GetCurrent();
    CGameScene* backStage = director != nullptr ? director->GetBackStage() : nullptr;
    if (backStage != nullptr)
        backStage->addChild(icon);
    icon->setVisible(false);
}

// While the city is hidden or a tutorial runs nothing is evaluated, so icons keep their present
// state, shown or not, until the next call that gets through.
void CCityIconManager::Check()
{
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    if (!CCityScene::IsCityLayerVisible() || (tutorial != nullptr && tutorial->IsAnyTutorialRunning()))
        return;
    for (int i = 0; i < static_cast<int>(m_icons.size()); ++i)
        CheckIcon(i);
}

// Acts only on a change, so repeated checks neither add an icon twice nor give it a second slide
// button. The index must be within m_icons; it is not tested.
void CCityIconManager::CheckIcon(int index)
{
    ICityIcon* icon = m_icons[static_cast<size_t>(index)];
    const bool can = icon->CanActivate();
    if (can == icon->IsActive())
        return;
    // The flag is set before the node is moved, so an icon that prepares its content in SetActive,
    // as the league clock does, is up to date before it becomes visible.
    icon->SetActive(can);
    if (can)
        AddIconNode(icon);
    else
        RemoveIconNode(icon);
}

void CCityIconManager::ActiveIcon(ICityIcon* icon)
{
    const kengine::Layer* map = CityMap();
    // One below the map's priority, so that the icon is offered a touch before the map beneath it.
    // The value is taken at each activation, from the map that is current then.
    if (map != nullptr)
        Utils::ChangeTouchPriority(icon, map->getTouchPriority() - 1);
    icon->removeFromParentAndCleanup(false);
    if (m_parent != nullptr)
        m_parent->addChild(icon);
    icon->setVisible(true);
    m_shown.push_back(icon);
}

void CCityIconManager::DeactiveIcon(ICityIcon* icon)
{
    _Park(icon);
}

// The new icon goes to the free end of its side's stack, so the icons already shown need not move.
void CCityIconManager::AddIconNode(ICityIcon* icon)
{
    ActiveIcon(icon);
    SetIconPosition(icon);
    AddSlider(icon);
}

// The icon must be out of m_shown before UpdateIconPositions walks that list, or its gap would
// stay reserved.
void CCityIconManager::RemoveIconNode(ICityIcon* icon)
{
    m_shown.erase(std::remove(m_shown.begin(), m_shown.end(), icon), m_shown.end());
    DeactiveIcon(icon);
    RemoveSlider(icon);
    UpdateIconPositions();
}

// Places the icon at the next free height of its side and then moves that height on, so it must
// run once per icon in each stacking. Index 0 of m_heights is the right side, index 1 the left.
void CCityIconManager::SetIconPosition(ICityIcon* icon)
{
    const int side = icon->GetSide() == ICityIcon::eSideLeft ? 1 : 0;
    if (side == 0)
        icon->setPosition(kengine::Point(0.0f, m_heights[0]));
    else
    {
        const float window = kengine::Director::getInstance()->getWinSize().width;
        // x is counted from the right side's origin, hence negative on the left: an icon 120 wide
        // in a window 960 wide gets 120 - 960 + 20 = -820.
        icon->setPosition(kengine::Point(icon->getContentSize().width - window + 20.0f, m_heights[1]));
    }
    UpdateCurrentHeight(icon);
}

void CCityIconManager::UpdateCurrentHeight(ICityIcon* icon)
{
    const int side = icon->GetSide() == ICityIcon::eSideLeft ? 1 : 0;
    // Stacks grow downwards, to negative y. After a first icon 100 high at y 0, the next one on
    // that side goes to -(100 + kGap).
    m_heights[side] -= icon->getContentSize().height + kGap;
}

// Starts both stacks again from 0 and replays m_shown, which keeps the order of activation.
// Without the reset each pass would continue below the previous one.
void CCityIconManager::UpdateIconPositions()
{
    m_heights[0] = m_heights[1] = 0.0f;
    for (ICityIcon* icon : m_shown)
        SetIconPosition(icon);
}

// The new object's initial reference belongs to m_sliders; RemoveSlider or End gives it back,
// after ending the button.
void CCityIconManager::AddSlider(ICityIcon* icon)
{
    CSlideButton::TSlideBtnInfo info;
    info.scrollLayer = CityMap();
    info.button = icon;
    auto* slide = new CSlideButton();
    slide->Init(info);
    m_sliders.emplace_back(icon, slide);
}

void CCityIconManager::RemoveSlider(ICityIcon* icon)
{
    for (auto it = m_sliders.begin(); it != m_sliders.end(); ++it)
        if (it->first == icon)
        {
            it->second->End();
            it->second->release();
            m_sliders.erase(it);
            return;
        }
}

// Drops the slide buttons only; the icons and the list of shown ones stay until the destructor.
// Calling it again does nothing, as the list is then empty.
void CCityIconManager::End()
{
    for (auto& slider : m_sliders)
    {
        slider.second->End();
        slider.second->release();
    }
    m_sliders.clear();
}

// ---------------------------------------------------------------- sponsor code

bool CSponsorCodeIcon::CanActivate()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    if (main == nullptr || player == nullptr)
        return false;
    // Without a configuration, up to 10 invitations are allowed for.
    const CGlobalConfig* config = Config();
    const int limit = config != nullptr ? config->GetGameSettings().m_sponsorInvitations : 10;
    // True in every third session (3, 6, 9 and so on, and also at a count of 0) while the player
    // is still below the invitation limit.
    return main->GetGameStats().numSessionsStarted % 3 == 0 && player->GetSponsor().GetData().invitations < limit;
}

const CBaseCCBLayer::TMemberTable* CSponsorCodeIcon::GetMemberTable() const
{
    static const TMemberTable kMembers = {Member("btn", &CSponsorCodeIcon::m_btn)};
    return &kMembers;
}

kengine::SEL_ControlHandler CSponsorCodeIcon::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    return std::string(name) == "btn" ? kengine::cccontrol_selector(&CSponsorCodeIcon::OnButton) : nullptr;
}

void CSponsorCodeIcon::OnButton(kengine::Object*, unsigned int)
{
    // The own profile on its information page, where the sponsor codes are.
    CProfileTabs::Open(1);
}

// ---------------------------------------------------------------- events

bool CEventsIcon::CanActivate()
{
    // Shown from level 11 on.
    return PlayerLevel() > 10;
}

const CBaseCCBLayer::TMemberTable* CEventsIcon::GetMemberTable() const
{
    static const TMemberTable kMembers = {Member("btn", &CEventsIcon::m_btn)};
    return &kMembers;
}

kengine::SEL_ControlHandler CEventsIcon::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    return std::string(name) == "btn" ? kengine::cccontrol_selector(&CEventsIcon::OnButton) : nullptr;
}

void CEventsIcon::OnButton(kengine::Object*, unsigned int)
{
    CQuestEventTab::Open(1);
}

// ---------------------------------------------------------------- recommended mission

bool CRecommendedMissionIcon::Init(const CSceneLayer::TInitInfo& info)
{
    if (!ICityIcon::Init(info))
        return false;
    // The panel is a nested layout bound through the member table, so the base Init has to load
    // this icon's layout before the panel can be initialised.
    InitComponent(m_popup, CBaseCCBLayer::TCCBInitInfo());
    return IsInitialised();
}

bool CRecommendedMissionIcon::CanActivate()
{
    // Shown up to and including level 19, and only while a quest is recommended.
    return PlayerLevel() <= 19 && RecommendedQuest() != nullptr;
}

const CBaseCCBLayer::TMemberTable* CRecommendedMissionIcon::GetMemberTable() const
{
    static const TMemberTable kMembers = {Member("popup", &CRecommendedMissionIcon::m_popup, eSub)};
    return &kMembers;
}

kengine::SEL_ControlHandler CRecommendedMissionIcon::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    return std::string(name) == "btn" ? kengine::cccontrol_selector(&CRecommendedMissionIcon::OnButton) : nullptr;
}

void CRecommendedMissionIcon::OnButton(kengine::Object*, unsigned int)
{
    if (m_popup != nullptr)
        m_popup->ChangeState();
}

void CRecommendedMissionIcon::CloseDetails()
{
    if (m_popup != nullptr)
        m_popup->CloseDetails();
}

CRecommendedMissionIconDetail::~CRecommendedMissionIconDetail()
{
    End();
}

// Builds a radial timer from the sprite's texture and puts it at the sprite's position and
// z-order, starting at 0 percent. The original sprite is left in place for the caller to remove.
// Null if the node is not a sprite or there is no parent.
kengine::ProgressTimer* CRecommendedMissionIconDetail::CreateRadialProgressTimer(kengine::Node* sprite, kengine::Node* parent)
{
    auto* source = dynamic_cast<kengine::Sprite*>(sprite);
    if (source == nullptr || parent == nullptr)
        return nullptr;
    kengine::Sprite* copy =
        source->getTexture() != nullptr ? kengine::Sprite::createWithTexture(source->getTexture()) : kengine::Sprite::create();
    kengine::ProgressTimer* timer = copy != nullptr ? kengine::ProgressTimer::create(copy) : nullptr;
    if (timer == nullptr)
        return nullptr;
    timer->setType(kengine::kProgressTimerTypeRadial);
    timer->setPosition(sprite->getPosition());
    timer->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    timer->setPercentage(0.0f);
    parent->addChild(timer, sprite->getZOrder());
    return timer;
}

// Once the base class has run, the circle from the layout is swapped for a progress timer. The
// parent is read before the circle is removed, and m_circle is cleared because the removal may
// destroy the node. If no timer could be made, the circle stays on screen as plain art.
void CRecommendedMissionIconDetail::PreInitialize(const char* className)
{
    CBaseCCBLayer::PreInitialize(className);
    if (m_circle != nullptr && m_progress == nullptr)
    {
        kengine::Node* parent = m_circle->getParent();
        m_progress = CreateRadialProgressTimer(m_circle, parent);
        if (m_progress != nullptr)
            m_circle->removeFromParentAndCleanup(true);
        m_circle = nullptr;
    }
}

// Can run again on the same object: the old quest and its listener are dropped and the panel
// starts closed and hidden before the saved state is applied.
bool CRecommendedMissionIconDetail::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchEnabled(true);
    m_quest = nullptr;
    StopListening(kQuestLink);
    OnHide();
    m_open = false;
    CVexaUserDefaults* preferences = Preferences();
    // m_open was just set to false, so this one toggle opens the panel, with its animation, if it
    // was open when last saved.
    if (preferences != nullptr && preferences->GetBoolForKey(kOpenPreference, false))
        ChangeState();
    Listen(CQuestMgrData::m_sEvents.questCompleted, this, &CRecommendedMissionIconDetail::OnQuestCompleted);
    // Called by hand to load the first quest. It works only because m_quest is null by now; a
    // quest equal to m_quest would be passed over.
    OnQuestCompleted(nullptr);
    return IsInitialised();
}

void CRecommendedMissionIconDetail::End()
{
    m_quest = nullptr;
    CBaseCCBLayer::End();
}

const CBaseCCBLayer::TMemberTable* CRecommendedMissionIconDetail::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titleText", &CRecommendedMissionIconDetail::m_title),
        Member("Text", &CRecommendedMissionIconDetail::m_text),
        Member("nodeProgreso", &CRecommendedMissionIconDetail::m_progressNode),
        Member("circleProgress", &CRecommendedMissionIconDetail::m_circle),
        Member("porcentajeText", &CRecommendedMissionIconDetail::m_percent),
    };
    return &kMembers;
}

// Toggles the panel and saves the new state for the next Init. When closing, the node stays
// visible until the animation ends and calls OnHide; when opening, it must be made visible first
// or the animation would not be seen.
void CRecommendedMissionIconDetail::ChangeState()
{
    m_open = !m_open;
    if (CVexaUserDefaults* preferences = Preferences())
        preferences->SetValueForKey(kOpenPreference, m_open);
    if (!m_open)
        RunAnimation("ocultarse", this, kengine::callfunc_selector(&CRecommendedMissionIconDetail::OnHide));
    else
    {
        setVisible(true);
        RunAnimation("salir");
    }
}

// Goes through ChangeState, so a panel closed this way is also saved as closed. Nothing happens if
// it is closed already.
void CRecommendedMissionIconDetail::CloseDetails()
{
    if (m_open)
        ChangeState();
}

void CRecommendedMissionIconDetail::OnHide()
{
    setVisible(false);
}

// The completed quest is not used; the recommendation is simply asked for again. If there is none,
// or it is the quest already shown, the panel and its listener stay as they are.
void CRecommendedMissionIconDetail::OnQuestCompleted(const CQuestData*)
{
    CQuestData* quest = RecommendedQuest();
    if (quest == nullptr || quest == m_quest)
        return;
    m_quest = quest;
    // The quest listener has a link of its own, so following a new quest replaces the listener on
    // the previous one and leaves the questCompleted listener alone.
    Relisten(quest->amountChanged, this, &CRecommendedMissionIconDetail::OnQuestUpdated, kQuestLink);
    OnQuestUpdated(quest);
}

void CRecommendedMissionIconDetail::OnQuestUpdated(const CGameObjectData*)
{
    if (m_quest == nullptr)
        return;
    const CQuestDef* def = m_quest->GetQuestDef();
    const int target = m_quest->GetGoal();
    SetText(m_title, def != nullptr ? Localized(def->GetTitle(), std::to_string(target)) : std::string());
    std::string amount = std::to_string(m_quest->GetAmount());
    std::string goal = std::to_string(target);
    // Kinds that count levels show them as levels.
    if (!m_quest->GetCountDisplay())
    {
        amount = Localized("##IDS_REQ_OBJ_LVL##", amount);
        goal = Localized("##IDS_REQ_OBJ_LVL##", goal);
    }
    SetText(m_text, Localized("##IDS_QUEST_PROGRESS##", {amount, goal}));
    Show(m_progressNode, true);
    // An amount of 3 with a goal of 12 gives 25 percent. A goal of 0 or less gives 0 instead of a
    // division by zero.
    if (m_progress != nullptr)
        m_progress->setPercentage(target > 0 ? 100.0f * static_cast<float>(m_quest->GetAmount()) / static_cast<float>(target) : 0.0f);
    SetText(m_percent, "");
}

bool CRecommendedMissionIconDetail::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    // m_open is tested as well as visibility because a closing panel stays visible until its
    // animation ends, and should not take touches meanwhile.
    return isVisible() && m_open && TouchInside(this, touch);
}

void CRecommendedMissionIconDetail::ccTouchEnded(kengine::Touch* touch, kengine::Event*)
{
    // The touch must also end on the panel, so sliding off it before letting go cancels the tap.
    if (m_quest != nullptr && TouchInside(this, touch))
        CQuestInfo::Open(m_quest, nullptr, true);
}

// ---------------------------------------------------------------- league clock

CLeagueIcon::~CLeagueIcon()
{
    End();
}

bool CLeagueIcon::Init(const CSceneLayer::TInitInfo& info)
{
    // Reset first, because ChangeState ignores a state equal to the current one and would
    // otherwise skip the blue timeline on a second Init.
    m_state = eStateNone;
    if (!ICityIcon::Init(info))
        return false;
    ChangeState(eStateBlue);
    return IsInitialised();
}

// Leaves the clock before the object goes away, so that no tick reaches it afterwards. Clearing
// m_ticking lets the destructor call End again without harm.
void CLeagueIcon::End()
{
    if (m_ticking)
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
    m_ticking = false;
    CBaseCCBLayer::End();
}

// An empty league id means that the player is in no league.
bool CLeagueIcon::HaveToShowIcon()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr && !player->GetLeagueID().empty();
}

// Ties the ticking to the active flag, so a parked icon costs no updates. The tier and the time
// are refreshed at once, without waiting for the first tick; m_ticking keeps the object from being
// registered twice.
void CLeagueIcon::SetActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    CGameTimeMgr* clock = CGameTimeMgr::GetInstance();
    if (active)
    {
        InitIcon();
        RefreshTime();
        if (clock != nullptr && !m_ticking)
        {
            clock->AddTickableObj(this);
            m_ticking = true;
        }
    }
    else if (m_ticking)
    {
        if (clock != nullptr)
            clock->RemoveTickableObj(this);
        m_ticking = false;
    }
}

void CLeagueIcon::Tick()
{
    RefreshTime();
}

const CBaseCCBLayer::TMemberTable* CLeagueIcon::GetMemberTable() const
{
    // The last argument of the five tier icons is their index in m_tiers, which InitIcon compares
    // with the league type, so the order here has to match those types.
    static const TMemberTable kMembers = {
        Member("tiempo", &CLeagueIcon::m_tiempo),
        Member("fecha", &CLeagueIcon::m_fecha),
        Member("tiempoAtras", &CLeagueIcon::m_tiempoAtras),
        Member("fin", &CLeagueIcon::m_fin),
        Member("iconStandard", &CLeagueIcon::m_tiers, 0),
        Member("iconBronze", &CLeagueIcon::m_tiers, 1),
        Member("iconSilver", &CLeagueIcon::m_tiers, 2),
        Member("iconGold", &CLeagueIcon::m_tiers, 3),
        Member("iconDiamon", &CLeagueIcon::m_tiers, 4),
        Member("glow", &CLeagueIcon::m_glow),
        Member("cineticLines", &CLeagueIcon::m_lines),
    };
    return &kMembers;
}

bool CLeagueIcon::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    return isVisible() && TouchInside(this, touch);
}

void CLeagueIcon::ccTouchEnded(kengine::Touch* touch, kengine::Event*)
{
    if (!TouchInside(this, touch))
        return;
    if (CLeagueMainLayer* league = OpenLayer<CLeagueMainLayer>(CLeagueMainLayer::TLayerInitInfo()))
        league->ShowTab(1);
}

void CLeagueIcon::InitIcon()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    const CLeagueDef* def = player != nullptr ? player->GetLeagueDef() : nullptr;
    // Without a league definition the standard icon, tier 0, is shown. A type outside 0 to 4 would
    // hide all five.
    const int tier = def != nullptr ? def->GetLeagueType() : 0;
    for (int i = 0; i < 5; ++i)
        Show(m_tiers[i], i == tier);
}

// The state indexes both tables, giving the timeline and the tint of the glow and lines. Since
// ticks ask for the same state again and again, the early return is what keeps the animation from
// restarting each time.
void CLeagueIcon::ChangeState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    static const char* const kTimelines[5] = {"", "azul", "verde", "rojo", "final"};
    static const kengine::Color3B kColours[5] = {
        kengine::Color3B(255, 255, 255), kengine::Color3B(38, 144, 254), kengine::Color3B(196, 255, 30),
        kengine::Color3B(255, 66, 0), kengine::Color3B(38, 144, 254)};
    // Tested before the tables are read: slot 0 is only a filler for the state none, which has no
    // timeline.
    if (state < eStateBlue || state > eStateFinal)
        return;
    RunAnimation(kTimelines[state]);
    SetColour(m_glow, kColours[state]);
    SetColour(m_lines, kColours[state]);
}

// The look for when there is no match to show. It sets each label's visibility anew, because the
// countdown or the final text may have hidden some of them.
void CLeagueIcon::_Neutral()
{
    Show(m_tiempoAtras, false);
    Show(m_fin, false);
    Show(m_tiempo, true);
    Show(m_fecha, true);
    SetText(m_tiempo, kNoTime);
    SetText(m_fecha, "");
    ChangeState(eStateBlue);
}

// Shows a match start in local time, hour and date both taken from the shifted value. A start at
// 75600 (21:00) with an offset of +5 becomes 93600, which is 7200 into the next day, so "02:00"
// and the next day's date.
void CLeagueIcon::_ShowTime(int matchStart, int hourOffset)
{
    const int shifted = matchStart + hourOffset * 3600;
    // In C++ the remainder of a negative number is negative; adding a day and taking the remainder
    // again brings it into 0 to 86399. For example -7200 becomes 79200, or 22:00.
    const int ofDay = ((shifted % 86400) + 86400) % 86400;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", ofDay / 3600, ofDay % 3600 / 60);
    SetText(m_tiempo, text);
    SetText(m_fecha, Utils::TimeToDateString(shifted));
}

// Gathers the live values and leaves the decisions to the overload below, which depends only on
// its arguments and the widgets. Missing services fall back to a null league, a play time of 1800
// seconds and no hour offset.
void CLeagueIcon::RefreshTime()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    CChampionshipMgr* championships = CChampionshipMgr::GetInstance();
    const CLeagueData* league = championships != nullptr ? championships->GetLeagueMgr().GetLeagueData() : nullptr;
    const CGlobalConfig* config = Config();
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    RefreshTime(league, data != nullptr ? data->GetMainDataID() : std::string(), CDataServices::Now(),
                config != nullptr ? config->GetGameSettings().m_league_playTime : 1800,
                server != nullptr ? server->GetHourOffset() : 0);
}

// Picks one of four looks: neutral, a countdown during today's match, the closing text after the
// last match, or the start of the next match. It runs on every tick, so each branch has to set the
// visibility of the labels that another may have changed.
void CLeagueIcon::RefreshTime(const CLeagueData* league, const std::string& mainDataId, int now, int playTime, int hourOffset)
{
    // Only inside his league (its data read, his club found) and within its schedule.
    const int me = league != nullptr && league->IsReady() ? league->GetPlayerIdx(mainDataId) : -1;
    const int day = me >= 0 ? league->GetRealLeagueDay() : -1;
    const int opponent = me >= 0 ? league->GetOpponnent(day, me) : -1;
    const int start = opponent >= 0 ? league->GetMatchHour(me, opponent) : -1;
    if (start < 0)
    {
        _Neutral();
        return;
    }
    const bool played = league->IsLocalDayMatchPlayed();
    // Seconds until the match window closes; a match already played counts as 0, so it is treated
    // as past. The sum is made in long long so that it cannot overflow an int.
    const long long left = played ? 0 : static_cast<long long>(start) + playTime - now;
    // With a start at 36000 and a play time of 1800, left is 1801 one second before the start (not
    // running), 1800 at the start (running) and 0 at 37800 (over).
    const bool running = !played && left > 0 && left <= playTime;
    Show(m_tiempoAtras, running);
    Show(m_tiempo, !running);
    if (running)
    {
        Show(m_fin, false);
        Show(m_fecha, false);
        SetText(m_tiempoAtras, Utils::TimeToString(static_cast<int>(left)));
        // Red for the last 59 seconds; with exactly 60 left it is still green.
        ChangeState(left > 59 ? eStateGreen : eStateRed);
        return;
    }
    // In a league of 10 players this is day 8. Once that day's match is over or played, no later
    // opponent is looked up and the final text takes the clock's place.
    if (day == league->GetNumPlayers() - 2 && left <= 0)
    {
        ChangeState(eStateFinal);
        SetText(m_fin, Localized(league->HasFinishedLeague() ? "##IDS_LEAGUE_END##" : "##IDS_LEAGUE_CLOSING##"));
        Show(m_fin, true);
        Show(m_tiempo, false);
        Show(m_fecha, false);
        return;
    }
    Show(m_fin, false);
    Show(m_fecha, true);
    ChangeState(eStateBlue);
    int shownStart = start;
    // Today's match is over or played, so the next day's opponent gives the time to show. With
    // left above the play time, today's match is still to come and its own start is kept.
    if (left <= 0)
    {
        const int next = league->GetOpponnent(day + 1, me);
        shownStart = next >= 0 ? league->GetMatchHour(me, next) : -1;
    }
    if (shownStart < 0)
    {
        _Neutral();
        return;
    }
    _ShowTime(shownStart, hourOffset);
}
