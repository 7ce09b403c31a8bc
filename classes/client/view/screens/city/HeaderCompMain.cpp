/*
 * Runs the main screen's header: it fills the labels, switches its parts between the home, context
 * and profile modes, slides the boost footer in and out and blinks a frame while the player's
 * league match can be played. Init fills everything, then hooks the header to the player and nick
 * events and to the game clock; End takes back the tick, the fades and the icon manager. Callers
 * hand a display record to Display, which picks the mode. Each tick rechecks the city icons and
 * the league window. That window drives the label animation and the frame, whose fades restart one
 * another through scheduled callbacks until the frame is hidden.
 */
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/profile/ProfileTabs.h"

#include "view/screens/city/FooterNode.h"
#include "view/screens/city/CityIcons.h"
#include "view/screens/city/HeaderCity.h"
#include "view/screens/city/HubParts.h"

#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/NodeActions.h"
#include "view/gui/PopupOpener.h"

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/LeagueData.h"
#include "data/MainData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GamePlayer.h"
#include "logic/LeagueMgr.h"
#include "logic/ProfileMgr.h"
#include "system/GlobalConfig.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"

#include "kengine/EaseActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"
#include "view/screens/shop/PremiumShopPopUp.h"

#include <algorithm>
#include <memory>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
// Empty while there is no player object, so the label it feeds goes blank instead of the call
// failing.
std::string TeamName()
{
    const CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetTeamName() : std::string();
}

const CMainData* MainData()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainData() : nullptr;
}

std::string MainDataId()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainDataID() : std::string();
}

// The player's league record while he is inside one, else null.
const CLeagueData* PlayersLeague()
{
    // Null stands for both "no championship manager" and "not inside a league"; callers treat the
    // two alike.
    CChampionshipMgr* championships = CChampionshipMgr::GetInstance();
    if (championships == nullptr || !championships->IsPlayerInsideLeague())
        return nullptr;
    return championships->GetLeagueMgr().GetLeagueData();
}

int LeaguePlayTime()
{
    // Without a loaded configuration the value comes from a default-built settings record, so the
    // league clock still has a window length to work with.
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? config->GetGameSettings().m_league_playTime
                             : CGlobalConfig::SGameSettings().m_league_playTime;
}

// The clock's turns: ten ticks each, five in the last minute.
constexpr int kClockTurn = 10;
constexpr int kLastMinuteTurn = 5;
// Compared with the seconds left, while the two turns above count ticks.
constexpr int kLastMinute = 60;
// The frame's fades: 1.5 s each, 0.5 s in the last minute.
constexpr float kFrameFade = 1.5f;
constexpr float kWarningFrameFade = 0.5f;
} // namespace

const kengine::Color3B CHeaderCompMain::kClockNormal(196, 255, 30);
const kengine::Color3B CHeaderCompMain::kClockWarning(255, 66, 0);

// --- Header ---------------------------------------------------------------------------------

CHeaderCompMain::THeaderDisplayInfo CHeaderCompMain::THeaderDisplayInfo::Hidden(int mode)
{
    THeaderDisplayInfo info;
    info.visible = false;
    info.mode = mode;
    return info;
}

// The context text stays empty here, so a record made this way with the context mode shows a blank
// context label.
CHeaderCompMain::THeaderDisplayInfo CHeaderCompMain::THeaderDisplayInfo::Titled(const std::string& title, int mode)
{
    THeaderDisplayInfo info;
    info.mode = mode;
    info.title = title;
    return info;
}

CHeaderCompMain::THeaderDisplayInfo CHeaderCompMain::THeaderDisplayInfo::Context(const std::string& title,
                                                                                 const std::string& context)
{
    THeaderDisplayInfo info;
    info.mode = eModeContext;
    info.title = title;
    info.contextText = context;
    return info;
}

CHeaderCompMain::~CHeaderCompMain()
{
    // End runs again here even if the owner has called it already; its flags and null checks make
    // the second call harmless.
    End();
}

bool CHeaderCompMain::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Comes after the base Init, which binds the layout's nodes, because clearing the clock also
    // stops the actions on the frame pieces.
    _ClearClock();
    m_locked = false;
    m_popToRoot = true;
    SetText(m_moreCoins, popupopener::Localized("##IDS_BT_BUY_3##"));
    SetText(m_levelCaption, popupopener::Localized("##IDS_GEN_LABEL_LEVEL##"));
    SetText(m_premiumCoins, "");
    SetText(m_level, "");
    SetText(m_contextLabel, "");
    SetText(m_leagueMatch, "");
    SetText(m_leagueTime, "");
    if (m_homeBtn != nullptr)
        m_homeBtn->Init(CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CHeaderCompMain::OnHomePressed)));
    if (m_premiumBtn != nullptr)
        m_premiumBtn->Init(
            CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CHeaderCompMain::OnPremiumPressed)));
    // No handler is given here: the layout's own name for the press is turned into
    // OnProfilePressed by onResolveCCBCCControlSelector.
    if (m_profileBtn != nullptr)
        InitButton(m_profileBtn, "", nullptr);
    if (m_cityBand != nullptr)
        m_cityBand->Init(CSceneLayer::TInitInfo(false, true));
    SetupFooterNode();
    m_shieldText.clear();
    SetText(m_cityName, TeamName());
    // The bar's width in the layout is taken as the full width. It must be read before the player
    // data is applied below, because that starts resizing the bar.
    m_xpFullWidth = m_xpBar != nullptr ? m_xpBar->getContentSize().width : 0.0f;
    const CMainData* main = MainData();
    SetText(m_nick, main != nullptr ? main->GetNick() : std::string());
    // The events hooked up below report later changes, so the first values are put in by calling
    // the handler directly.
    OnModifyPlayerData(CGamePlayerData::GetLocalPlayerData());
    // Deleting the old manager keeps a repeated Init from leaking it. The new one must exist
    // before ShowProfile, which asks it at once to check the icons.
    delete m_iconManager;
    m_iconManager = new CCityIconManager();
    m_iconManager->Init(m_iconContainer);
    Show(m_frameClock, false);
    ShowProfile();
    RefreshXPBar();
    if (const CLeagueData* league = PlayersLeague())
    {
        m_leagueIndex = league->GetPlayerIdx(MainDataId());
        SetText(m_leagueMatch, popupopener::Localized("##IDS_NEXT_MATCH_LABEL_1##"));
    }
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CHeaderCompMain::OnModifyPlayerData);
    if (CGameDataMgr* data = CGameDataMgr::GetInstance())
        if (CMainData* own = data->GetMainData())
            Listen(own->m_nickEvent, this, &CHeaderCompMain::OnModifyNickData);
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
    {
        // The flag records that the clock holds a pointer to this header, so that End knows it has
        // to take it back.
        clock->AddTickableObj(this);
        m_registeredTick = true;
    }
    return IsInitialised();
}

void CHeaderCompMain::End()
{
    // The tick, the fades and the icon manager are released before the initialised check, so a
    // header whose Init stopped half way is cleaned up too.
    if (m_registeredTick)
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
    m_registeredTick = false;
    StopAllActions();
    if (m_iconManager != nullptr)
        m_iconManager->End();
    delete m_iconManager;
    m_iconManager = nullptr;
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

bool CHeaderCompMain::HitTest(kengine::Touch* touch)
{
    if (isVisible() && m_header != nullptr && CSceneLayer::HitTest(m_header, touch))
        return true;
    // The footer stays a visible node while it is parked below the screen, so visibility alone
    // can't tell whether it is out; m_footerShown does. It turns false as soon as hiding starts,
    // so a footer sliding away takes no more touches.
    if (!m_footerShown || m_footer == nullptr || !m_footer->isVisible())
        return false;
    // The fold-out footer's node spans the height its panel unfolds to, but only its strip and
    // the panel below the strip are drawn: the screen above them keeps the rest for its own.
    return CSceneLayer::HitTest(m_footer->GetStrip(), touch) || CSceneLayer::HitTest(m_footer->GetContent(), touch);
}

void CHeaderCompMain::Tick()
{
    CheckCityIcons();
    CheckLeagueClock();
}

void CHeaderCompMain::Display(THeaderDisplayInfo info)
{
    setTouchEnabled(true);
    setVisible(info.visible);
    // A hidden header stops here: its title, footer and mode elements stay as they were, whatever
    // the record says about them.
    if (!info.visible)
        return;
    if (info.reorder && getParent() != nullptr)
    {
        getParent()->reorderChild(this, 0);
        getParent()->sortAllChildren();
    }
    // An empty title means "keep the present one". To blank the label, use SetHeaderTitle.
    if (!info.title.empty())
        SetText(m_cityName, info.title);
    ShowFooterNode(info.showFooter, info.animateFooter);
    switch (info.mode)
    {
    case eModeHome:
        ShowHome();
        break;
    case eModeContext:
        ShowContextLbl(info.contextText);
        break;
    case eModeProfile:
        ShowProfile();
        break;
    default:
        break;
    }
    // Must follow the mode switch, because _SetModeElements enables the home button whenever it
    // shows it and would undo disableHome.
    if (m_homeBtn != nullptr)
        m_homeBtn->setEnabled(!info.disableHome);
    Show(m_eventNode, info.showEventNode);
}

// Sets the parts for one mode in a single place, so nothing is left over from the mode before.
// Home shows the button with its icon, context the button with the label, and profile the profile
// parts, the city band and the icon container. The premium parts are shown in all three.
void CHeaderCompMain::_SetModeElements(bool home, bool homeIcon, bool context, bool profile, bool icons)
{
    Show(m_homeBtn, home);
    if (home && m_homeBtn != nullptr)
        m_homeBtn->setEnabled(true);
    Show(m_homeIcon, homeIcon);
    Show(m_contextLabel, context);
    Show(m_profileBtn, profile);
    Show(m_profileNode, profile);
    Show(m_cityBand, profile);
    Show(m_premiumNode, true);
    Show(m_premiumBtn, true);
    Show(m_iconContainer, icons);
}

void CHeaderCompMain::ShowProfile()
{
    m_mode = eModeProfile;
    _SetModeElements(false, false, false, true, true);
    // Checks at once, so the icons shown again are up to date without waiting for the next tick.
    CheckCityIcons();
}

void CHeaderCompMain::ShowHome()
{
    m_mode = eModeHome;
    _SetModeElements(true, true, false, false, false);
}

void CHeaderCompMain::ShowContextLbl(const std::string& text)
{
    m_mode = eModeContext;
    _SetModeElements(true, false, true, false, false);
    SetText(m_contextLabel, text);
}

void CHeaderCompMain::SetHeaderTitle(const char* title)
{
    // A null title clears the label, as an empty one does.
    SetText(m_cityName, title != nullptr ? title : "");
}

void CHeaderCompMain::SetupFooterNode()
{
    if (m_footer == nullptr)
        return;
    CFooterNode::TFInitInfo footer;
    footer.title = popupopener::Localized("##IDS_BT_BOOST##");
    footer.contentInitInfo = std::make_shared<CBuildingPowerUps::TBPInitInfo>();
    InitComponent(m_footer, footer);
    m_footer->setVisible(true);
    // Parks the footer one height below its layout position. With a layout y of 0 and a height of
    // 300 it lands at -300, the same place ShowFooterNode uses for hiding, which is why
    // m_footerShown starts as false.
    m_footer->setPositionY(m_footer->getPositionY() - m_footer->getContentSize().height);
    m_footerShown = false;
}

void CHeaderCompMain::ShowFooterNode(bool show, bool animate)
{
    // A request for the present state does nothing, so repeated Display calls don't restart a
    // slide that is under way.
    if (show == m_footerShown || m_footer == nullptr)
        return;
    m_lastAnimateFooter = animate;
    // Stopping the drawer's own move would keep its input lock for ever.
    if (CFooterHeader* strip = m_footer->GetStrip())
        strip->CancelMove();
    m_footer->stopAllActions();
    const kengine::Point target(m_footer->getPositionX(), show ? 0.0f : -m_footer->getContentSize().height);
    if (animate)
        m_footer->runAction(kengine::EaseSineInOut::create(kengine::MoveTo::create(0.4f, target)));
    else
        m_footer->setPosition(target);
    // Records the target state, not the end of the slide: a call with the opposite value during
    // the 0.4 s turns the footer round from where it is.
    m_footerShown = show;
}

void CHeaderCompMain::Lock()
{
    // The buttons are disabled but stay on show, and the tick, the labels and the league clock go
    // on working.
    m_locked = true;
    if (m_premiumBtn != nullptr)
        m_premiumBtn->setEnabled(false);
    if (m_profileBtn != nullptr)
        m_profileBtn->setEnabled(false);
    if (m_homeBtn != nullptr)
        m_homeBtn->setEnabled(false);
}

void CHeaderCompMain::UnLock()
{
    m_locked = false;
    if (m_premiumBtn != nullptr)
        m_premiumBtn->setEnabled(true);
    if (m_profileBtn != nullptr)
        m_profileBtn->setEnabled(true);
    if (m_homeBtn != nullptr)
        m_homeBtn->setEnabled(true);
}

void CHeaderCompMain::GoHome()
{
    m_popToRoot = true;
    // Popping to the root layer can drop the last reference to this header. The extra one keeps it
    // alive until the event has gone out with its pointer, so release must stay the last step.
    retain();
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopToRootLayer();
    m_events.wentHome(this);
    release();
}

void CHeaderCompMain::OnHomePressed(kengine::Object*, unsigned int)
{
    // The event goes out before the flag is read, so a change made to m_popToRoot while it is
    // handled counts for this very press. With the flag false the press does no more than raise
    // the event.
    m_events.homePressed(this);
    if (m_popToRoot)
        GoHome();
}

void CHeaderCompMain::OnProfilePressed(kengine::Object*, unsigned int)
{
    CProfileTabs::Open(0);
}

void CHeaderCompMain::OnPremiumPressed(kengine::Object*, unsigned int)
{
    CPremiumShopPopUp::AddPremiumShopPopUp();
}

float CHeaderCompMain::GetCityHeight() const
{
    // Adds the band's height whether or not the band is on show: a header of 120 and a band of 80
    // give 200 in every mode. A part that is not bound counts as 0.
    return (m_header != nullptr ? m_header->getContentSize().height : 0.0f) +
           (m_cityBand != nullptr ? m_cityBand->getContentSize().height : 0.0f);
}

void CHeaderCompMain::CheckCityIcons()
{
    if (m_iconManager != nullptr)
        m_iconManager->Check();
}

void CHeaderCompMain::RefreshXPBar()
{
    if (m_xpBar == nullptr)
        return;
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    const float percent = player != nullptr ? player->GetXpPercentage() : 0.0f;
    // The player's value is used as a fraction of 1, despite its name: with a full width of 200,
    // 0.25 gives 50. The floor of 2 keeps a sliver of the bar at zero experience or without a
    // player.
    const float width = std::max(2.0f, m_xpFullWidth * percent);
    // Stops a resize still running, so that two changes within 0.2 s don't pull the bar to
    // different widths.
    m_xpBar->stopAllActions();
    m_xpBar->runAction(CResizeTo::create(0.2f, kengine::Size(width, m_xpBar->getContentSize().height)));
}

void CHeaderCompMain::_ClearClock()
{
    StopAllActions();
    m_leagueIndex = -1;
    m_clockCountdown = 0;
    m_clockShowing = false;
    // With both colour flags false, the first ShowFrameNode finds its colour not yet set and marks
    // it as pending, whichever of the two it is.
    m_frameActive = m_frameFading = m_frameWarning = m_frameNormal = m_frameColourPending = false;
}

// Opens the window from the match hour until the play time has run out and drives the label and
// the frame from it. For an hour of 1000 and a play time of 300, at 1100 there are 200 seconds
// left and the clock shows; at 900 the result is 400, more than the play time, so the match has
// not begun; at 1300 it is 0 and the window is closed.
void CHeaderCompMain::CheckLeagueClock()
{
    const CLeagueData* league = PlayersLeague();
    if (league == nullptr)
        return;
    // Looked up afresh on each tick, so a changed place in the league record is followed. A
    // negative index makes the rival and the hour -1 in turn, and so ends with no time remaining.
    m_leagueIndex = league->GetPlayerIdx(MainDataId());
    const int day = league->GetRealLeagueDay();
    const int rival = m_leagueIndex >= 0 ? league->GetOpponnent(day, m_leagueIndex) : -1;
    const long long hour = rival >= 0 ? league->GetMatchHour(m_leagueIndex, rival) : -1;
    const long long play = LeaguePlayTime();
    // A record without the day's match (no club, no rival, no hour) opens no window.
    const long long remaining = hour > 0 ? hour + play - CDataServices::Now() : 0;
    if (!league->IsLocalDayMatchPlayed() && remaining > 0 && remaining <= play)
    {
        // The cast loses nothing, since remaining is above 0 and at most the play time, which is
        // an int itself.
        const int left = static_cast<int>(remaining);
        SetText(m_leagueTime, Utils::TimeToString(left));
        // The countdown starts at 0, so the first tick of the first window switches to the clock
        // at once. After that the label changes between name and clock every tenth tick, or every
        // fifth once the last minute has set the shorter turn. The time text above is renewed on
        // every tick regardless.
        if (--m_clockCountdown <= 0)
        {
            if (m_clockShowing)
                RunAnimation("name");
            else
            {
                // The time's colour is chosen when a clock turn begins, so a turn that crosses
                // into the last minute keeps its colour until the clock comes round again.
                RunAnimation("clock");
                SetColour(m_leagueTime, left > kLastMinute ? kClockNormal : kClockWarning);
            }
            m_clockShowing = !m_clockShowing;
            const bool lastMinute = left <= kLastMinute;
            m_clockCountdown = lastMinute ? kLastMinuteTurn : kClockTurn;
            SetText(m_leagueMatch,
                    popupopener::Localized(lastMinute ? "##IDS_NEXT_MATCH_LABEL_2##" : "##IDS_NEXT_MATCH_LABEL_1##"));
        }
        // m_frameActive is still false just when the window opens, and ShowFrameNode sets it right
        // after. The check has to stand before that call, or the line would never be logged.
        if (!m_frameActive)
            VexaLogger("INFO", "CHeaderCompMain: league clock %s left", Utils::TimeToString(left).c_str());
        ShowFrameNode(true, left);
        return;
    }
    // The window is closed: bring the name back if the clock was the last thing shown. Clearing
    // the flag makes this happen once and not on every tick.
    if (m_clockShowing)
    {
        RunAnimation("name");
        m_clockShowing = false;
    }
    // ShowFrameNode clears this flag, so the hiding and its log line also happen once per window.
    if (m_frameFading)
    {
        ShowFrameNode(false, 0);
        VexaLogger("INFO", "CHeaderCompMain: league clock hidden");
    }
}

// Called on every tick of an open window, so it mostly just updates the flags; the fade loop is
// started on the first call and then runs by itself. Hiding ends the loop by dropping both the
// running fades and the scheduled callbacks.
void CHeaderCompMain::ShowFrameNode(bool show, int seconds)
{
    Show(m_frameClock, show);
    if (!show)
    {
        m_frameActive = false;
        m_frameFading = false;
        StopAllActions();
        return;
    }
    const bool warning = seconds < kLastMinute;
    // A change of state is only noted here. At 59 seconds left the warning flag flips, but the
    // pieces are repainted when the next fade-in begins, after they have faded out, so the colour
    // doesn't jump in full view.
    if (warning ? !m_frameWarning : !m_frameNormal)
        m_frameColourPending = true;
    m_frameWarning = warning;
    m_frameNormal = !warning;
    m_frameActive = true;
    if (!m_frameFading)
    {
        m_frameFading = true;
        SetFadeInAction();
    }
}

void CHeaderCompMain::SetFrameColor(const kengine::Color3B& colour)
{
    for (kengine::Node* piece : m_framePieces)
        SetColour(piece, colour);
}

// Runs one half of the blink on all frame pieces and schedules the callback that starts the other
// half after the same time. The duration is read anew for each half, so in the last minute the
// blink speeds up with the next half, which may come before the new colour does.
void CHeaderCompMain::_RunFade(bool in)
{
    // Old fades are stopped first, so that no piece has two of them working on its opacity.
    for (kengine::Node* piece : m_framePieces)
        if (piece != nullptr)
            piece->stopAllActions();
    if (in && m_frameColourPending)
    {
        m_frameColourPending = false;
        SetFrameColor(m_frameWarning ? kClockWarning : kClockNormal);
    }
    const float time = m_frameWarning ? kWarningFrameFade : kFrameFade;
    for (kengine::Node* piece : m_framePieces)
        if (piece != nullptr)
            piece->runAction(in ? static_cast<kengine::Action*>(kengine::FadeIn::create(time))
                                : static_cast<kengine::Action*>(kengine::FadeOut::create(time)));
    if (in)
        scheduleOnce(kengine::schedule_selector(&CHeaderCompMain::OnFadeInFrame), time);
    else
        scheduleOnce(kengine::schedule_selector(&CHeaderCompMain::OnFadeOutFrame), time);
}

void CHeaderCompMain::SetFadeInAction()
{
    _RunFade(true);
}

void CHeaderCompMain::SetFadeOutAction()
{
    _RunFade(false);
}

void CHeaderCompMain::OnFadeInFrame(float)
{
    // The check ends the loop if the frame was switched off in the meantime.
    if (m_frameActive)
        SetFadeOutAction();
}

void CHeaderCompMain::OnFadeOutFrame(float)
{
    if (m_frameActive)
        SetFadeInAction();
}

void CHeaderCompMain::StopAllActions()
{
    for (kengine::Node* piece : m_framePieces)
        if (piece != nullptr)
            piece->stopAllActions();
    // Stopping the actions is not enough: a callback still waiting would start the next fade.
    unschedule(kengine::schedule_selector(&CHeaderCompMain::OnFadeInFrame));
    unschedule(kengine::schedule_selector(&CHeaderCompMain::OnFadeOutFrame));
}

void CHeaderCompMain::OnModifyPlayerData(const CGamePlayerData* data)
{
    if (data == nullptr)
        return;
    // These labels and the bar are refreshed on every change of the player, while the shield below
    // is compared first because it means building nodes.
    SetText(m_premiumCoins, Utils::FormatNumber(data->GetPremium(), true));
    SetText(m_level, Utils::FormatNumber(data->GetLevel(), false));
    RefreshXPBar();
    // The club's shield is rebuilt only when its items changed.
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    const std::vector<Profile::TProfileItem>& shield = data->GetProfile().shieldItems;
    const std::string text = profiles != nullptr ? profiles->ToString(shield) : std::string();
    // The items are compared in their text form. As m_shieldText starts empty, an empty shield, or
    // a missing profile manager, leaves the layout's own content in place at first.
    if (m_shield == nullptr || text == m_shieldText)
        return;
    m_shield->removeAllChildrenWithCleanup(true);
    if (kengine::Node* node = CProfileMgr::CreateNode(shield))
        m_shield->addChild(node);
    // Stored even when no node came back, so the same items are not tried again on each player
    // event.
    m_shieldText = text;
}

void CHeaderCompMain::OnModifyNickData(CMainData* data)
{
    if (data != nullptr)
        SetText(m_nick, data->GetNick());
}

kengine::SEL_ControlHandler CHeaderCompMain::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    // These names come from the layout and differ in the case of their first letter, so keep them
    // as they are. The home button is not listed, as Init gives it its handler.
    if (Is(name, "onProfilePressed"))
        return kengine::cccontrol_selector(&CHeaderCompMain::OnProfilePressed);
    if (Is(name, "OnPremiumPressed"))
        return kengine::cccontrol_selector(&CHeaderCompMain::OnPremiumPressed);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CHeaderCompMain::GetMemberTable() const
{
    // Built once and shared by all headers, as it holds pointers to members and not to one
    // header's nodes. The names have to match those in the layout. The eight frame pieces fill one
    // array, corners at 0 to 3 and lines at 4 to 7; the colour and fade loops treat them all
    // alike, so their order doesn't matter there.
    static const TMemberTable kMembers = {
        Member("header", &CHeaderCompMain::m_header),
        Member("escudo", &CHeaderCompMain::m_shield),
        Member("premiumBtnNode", &CHeaderCompMain::m_premiumNode),
        Member("profileNode", &CHeaderCompMain::m_profileNode),
        Member("iconContainer", &CHeaderCompMain::m_iconContainer),
        Member("eventoCompeticion", &CHeaderCompMain::m_eventNode),
        Member("frameClockM", &CHeaderCompMain::m_frameClock),
        Member("moreCoinsText_v2", &CHeaderCompMain::m_moreCoins),
        Member("playerPremiumCoins_v2", &CHeaderCompMain::m_premiumCoins),
        Member("levellbl_v2", &CHeaderCompMain::m_levelCaption),
        Member("lvl_v2", &CHeaderCompMain::m_level),
        Member("nick", &CHeaderCompMain::m_nick),
        Member("cityName_v2", &CHeaderCompMain::m_cityName),
        Member("contextLabel", &CHeaderCompMain::m_contextLabel),
        Member("partidoLiga", &CHeaderCompMain::m_leagueMatch),
        Member("tiempoLiga", &CHeaderCompMain::m_leagueTime),
        Member("premiumBtn", &CHeaderCompMain::m_premiumBtn, eSub),
        Member("profileBtn", &CHeaderCompMain::m_profileBtn),
        Member("xpBarGreenBg", &CHeaderCompMain::m_xpBar),
        Member("homeBtn", &CHeaderCompMain::m_homeBtn, eSub),
        Member("iconHome", &CHeaderCompMain::m_homeIcon),
        Member("headerCityComp", &CHeaderCompMain::m_cityBand, eSub),
        Member("footer", &CHeaderCompMain::m_footer, eSub),
        Member("cornerSupIzq", &CHeaderCompMain::m_framePieces, 0),
        Member("cornerSupDer", &CHeaderCompMain::m_framePieces, 1),
        Member("cornerInfIzq", &CHeaderCompMain::m_framePieces, 2),
        Member("cornerInfDer", &CHeaderCompMain::m_framePieces, 3),
        Member("lineIzq", &CHeaderCompMain::m_framePieces, 4),
        Member("lineDer", &CHeaderCompMain::m_framePieces, 5),
        Member("lineSup", &CHeaderCompMain::m_framePieces, 6),
        Member("lineInf", &CHeaderCompMain::m_framePieces, 7),
    };
    return &kMembers;
}

// --- Avatar row -----------------------------------------------------------------------------

CAvatarSlot::~CAvatarSlot()
{
    End();
}

bool CAvatarSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // The slot is left disabled on purpose of its Init, after the base class has set it up; a
    // failed base Init returns before this.
    Enable(false);
    return IsInitialised();
}

void CAvatarSlot::End()
{
    CBaseCCBSlot::End();
}

const CBaseCCBLayer::TMemberTable* CAvatarSlot::GetMemberTable() const
{
    // Shared by all avatar slots in the same way as the header's table: each slot's own nodes are
    // reached through the member pointers.
    static const TMemberTable kMembers = {
        Member("avatarPhoto", &CAvatarSlot::m_photo),
        Member("levelLabel", &CAvatarSlot::m_levelLabel),
        Member("levelNumber", &CAvatarSlot::m_levelNumber),
    };
    return &kMembers;
}
