/*
 * Draws the rows of the league screen and starts the player's league match. Each slot binds its
 * layout nodes by name through a member table, and the slots that show league data look the record
 * up again through ls::Record() when they are initialised or refreshed, drawing dashes or blanks
 * where it has nothing. Rows are reused, so they put back colours, texts and icons left by an
 * earlier use. A match starts through a chain of asynchronous commands in the play slot, start and
 * then prepare, with an optional hour change before them; m_pending marks the step under way and a
 * wait popup covers the whole chain. The standings and the results strip keep their own selected
 * day, moved by MoveLeft and MoveRight.
 */
#include "view/screens/league/LeagueRows.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/LeagueDefs.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"
#include "logic/ChallengeMgr.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/LeagueMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdLeague.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Labels.h"
#include "view/screens/league/LeagueEndScreens.h"
#include "view/screens/league/LeagueMainLayer.h"
#include "view/screens/league/LeagueScreenRules.h"
#include "view/screens/prematch/MatchStatistics.h"
#include "view/screens/profile/ProfileNode.h"

#include "kengine/ControlButton.h"
#include "kengine/Label.h"
#include "kengine/Layer.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <algorithm>
#include <cstdlib>

namespace ls = leaguescreens;

namespace
{
std::string Num(int value)
{
    return std::to_string(value);
}

// The local player as a league club: ids, nick and look from his own data.
struct TLocalClub
{
    std::string userId;
    std::string dataId;
    std::string nick;
    Profile::TProfileInfo profile;
};

// Builds a fresh copy on each call, so a changed nick or profile shows at the next refresh. Parts
// whose source is missing stay empty, which callers comparing data ids have to allow for.
TLocalClub LocalClub()
{
    TLocalClub club;
    club.userId = CDataServices::GetLoggedUserId();
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (data != nullptr)
    {
        club.dataId = data->GetMainDataID();
        if (const CMainData* main = data->GetMainData())
            club.nick = main->GetNick();
    }
    if (const CGamePlayerData* player = ls::Player())
        club.profile = player->GetProfile();
    return club;
}

// Bounds-checked lookup: -1, an index past the end or a missing league gives null. The pointer
// leads into the league's own list, so callers use it at once and look it up again in later calls.
const CLeagueData::TPlayer* Club(const CLeagueData* league, int index)
{
    if (league == nullptr || index < 0 || index >= static_cast<int>(league->GetPlayers().size()))
        return nullptr;
    return &league->GetPlayers()[static_cast<std::size_t>(index)];
}

// A club's badge: a touchable club node of the owner's ids over a drawing of the shield.
void InitShield(CSceneLayer* owner, CProfileNode* node, const std::string& userId, const std::string& dataId,
                const std::vector<Profile::TProfileItem>& shield)
{
    if (node == nullptr)
        return;
    // Ended before it is set up again, since refreshes and reused rows come here with a badge that
    // may still belong to another club.
    node->End();
    owner->InitComponent(node, CProfileNode::SPNInitInfo(false, userId, dataId, CProfileMgr::CreateNode(shield)));
}

// Sets the text and the ids together, so the name shown and the club behind the link cannot come
// from two different clubs. Empty strings clear both.
void Link(CShadowLabel* nick, const std::string& text, const std::string& userId, const std::string& dataId)
{
    if (nick == nullptr)
        return;
    nick->setString(text);
    nick->SetUserInfoID(userId, dataId);
}

// "HH:MM" and the date of a scheduled time, or "--:--" without one.
void ShowHour(kengine::Node* hour, kengine::Node* date, int stamp, bool clockText)
{
    // Any negative stamp means no time is set; zero still counts as a time. The date is emptied
    // too, so a reused label does not keep an old one.
    if (stamp < 0)
    {
        CSceneLayer::SetText(hour, "--:--");
        CSceneLayer::SetText(date, "");
        return;
    }
    // Converted once and used for both labels, so the hour and the date agree even when the shift
    // to local time crosses midnight.
    const int local = ls::LocalTime(stamp);
    CSceneLayer::SetText(hour, clockText ? ls::ClockText(local) : Utils::TimeToHourString(local));
    CSceneLayer::SetText(date, Utils::TimeToDateString(local));
}

// Keeps the width the layout gave and changes the height. Null is accepted because a layout may
// lack the node.
void SetContentHeight(kengine::Node* node, float height)
{
    if (node != nullptr)
        node->setContentSize(kengine::Size(node->getContentSize().width, height));
}

// A list shows its rows' whole height.
void SetListHeight(CGenericScrollList* list, float height)
{
    SetContentHeight(list, height);
    // The inner scroll has a view size apart from the list's content size, so both have to get the
    // new height.
    if (CScrollList* scroll = list != nullptr ? list->GetScrollList() : nullptr)
        scroll->setViewSize(kengine::Size(scroll->getViewSize().width, height));
}

// Can be called again and again: the flag makes a second call do nothing. It is cleared even when
// the clock no longer exists, since there is then nothing left to be removed from.
void Unregister(IVexaTickable* object, bool& ticking)
{
    if (!ticking)
        return;
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
        clock->RemoveTickableObj(object);
    ticking = false;
}

// The flag guards against a second registration. It is set only once the clock has taken the
// object, so when there is no clock yet a later Refresh tries again.
void Register(IVexaTickable* object, bool& ticking)
{
    if (ticking)
        return;
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
    {
        clock->AddTickableObj(object);
        ticking = true;
    }
}
} // namespace

// ---------------------------------------------------------------- play slot

CLeagueDayPlaySlot::~CLeagueDayPlaySlot()
{
    // The clock holds a pointer to this slot while it ticks, so End has to take it off before the
    // object is gone. Within a destructor the call runs this class's End, not an override in a
    // subclass.
    End();
}

// Ties layout node names to fields. The strings have to match the names in the layout exactly, so
// renaming one here alone breaks the binding. The eSub entries are the badges, which InitShield
// later sets up as components of their own. The table is static: it is built once and the returned
// pointer stays valid.
const CBaseCCBLayer::TMemberTable* CLeagueDayPlaySlot::GetMemberTable() const
{
    typedef CLeagueDayPlaySlot C;
    static const TMemberTable kMembers = {
        Member("FinalizacionJornada", &C::m_dayEnd),
        Member("tiempo", &C::m_time),
        Member("tiempoAtras", &C::m_timeLeft),
        Member("fecha", &C::m_date),
        Member("CCLabelEQUIPOA", &C::m_teamA),
        Member("CCLabelEQUIPOB", &C::m_teamB),
        Member("CCLabelEQUIPOA2", &C::m_teamA2),
        Member("CCLabelEQUIPOB2", &C::m_teamB2),
        Member("posicionA", &C::m_posA),
        Member("posicionAth", &C::m_posAth),
        Member("posicionB", &C::m_posB),
        Member("posicionBth", &C::m_posBth),
        Member("nickEquipoA", &C::m_nickA),
        Member("nickEquipoB", &C::m_nickB),
        Member("nickEquipoA2", &C::m_nickA2),
        Member("nickEquipoB2", &C::m_nickB2),
        Member("labelGuionResult", &C::m_dash),
        Member("labelGuionResultBack", &C::m_dashBack),
        Member("CCLabelResultadoAIda", &C::m_goalsAHome),
        Member("CCLabelResultadoBIda", &C::m_goalsBHome),
        Member("CCLabelResultadoAVuelta", &C::m_goalsABack),
        Member("CCLabelResultadoBVuelta", &C::m_goalsBBack),
        Member("horaPartidoLabel", &C::m_backHour),
        Member("fechaPartidoLabel", &C::m_backDate),
        Member("horaPartido", &C::m_backHourNode),
        Member("resultado", &C::m_result),
        Member("CCButtonJugar", &C::m_play),
        Member("CCButtonCambiar", &C::m_change),
        Member("shine", &C::m_shine),
        Member("timeBackground", &C::m_timeBackground),
        Member("CCNodeEscudoEquipoA", &C::m_shieldA, eSub),
        Member("CCNodeEscudoEquipoB", &C::m_shieldB, eSub),
        Member("CCNodeEscudoEquipoA2", &C::m_shieldA2, eSub),
        Member("CCNodeEscudoEquipoB2", &C::m_shieldB2, eSub),
    };
    return &kMembers;
}

bool CLeagueDayPlaySlot::Init(const CSceneLayer::TInitInfo& info)
{
    typedef CLeagueDayPlaySlot C;
    if (!CBaseCCBSlot::Init(info))
        return false;
    setName(kCCBClassName);
    // A record of another type gives null here, and the row then falls back to the indexes -1
    // below and shows no rival.
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    SetLocalizedText(m_dayEnd, "##IDS_MATCH_HOUR##");
    InitComponent(m_change, CCustomButton::TCustomButtonInitInfo(
                                this, "##IDS_MATCH_HOUR_CHANGE##", static_cast<kengine::SEL_ControlHandler>(&C::OnShowHourPressed)));
    InitComponent(m_play, CCustomButton::TCustomButtonInitInfo(
                              this, "##IDS_BT_PLAY##", static_cast<kengine::SEL_ControlHandler>(&C::OnPlayBtnPressed)));
    // -1 is outside any player list, so Club answers null for it and the row is drawn with blanks
    // and dashes.
    m_home = record != nullptr ? record->home : -1;
    m_away = record != nullptr ? record->away : -1;
    m_pending = nullptr;
    const CLeagueData::TResult none;
    InitHome(record != nullptr ? record->homeResult : none);
    InitBack(record != nullptr ? record->awayResult : none);
    // Only the first leg has a countdown, so a row whose first leg is already played does not join
    // the clock. RefreshTime is called at once so that the row is right before the first tick.
    if (!m_homePlayed)
    {
        Register(this, m_ticking);
        RefreshTime();
    }
    return IsInitialised();
}

void CLeagueDayPlaySlot::End()
{
    // Done before the IsInitialised check, so the clock lets go of the slot even if its set-up did
    // not finish. The destructor calls End again, and the flag and the check make that second call
    // harmless.
    Unregister(this, m_ticking);
    if (!IsInitialised())
        return;
    m_pending = nullptr;
    CBaseCCBSlot::End();
}

void CLeagueDayPlaySlot::Refresh()
{
    const CLeagueData* league = ls::Record();
    const CLeagueData::TResult none;
    const bool valid = Club(league, m_home) != nullptr && Club(league, m_away) != nullptr;
    // The first index is the side playing at home. With m_home 2 and m_away 5, the first leg is
    // the result at (2, 5) and the return leg the one at (5, 2). GetResult is called only when
    // both indexes are valid.
    InitHome(valid ? league->GetResult(m_home, m_away) : none);
    InitBack(valid ? league->GetResult(m_away, m_home) : none);
    if (!m_homePlayed)
    {
        Register(this, m_ticking);
        RefreshTime();
    }
}

void CLeagueDayPlaySlot::InitButtons()
{
    for (CShadowLabel* nick : {m_nickA, m_nickB, m_nickA2, m_nickB2})
        InitLinkButton(nick);
}

void CLeagueDayPlaySlot::Tick()
{
    RefreshTime();
}

// Draws the first leg. The home side comes from the player's own profile rather than from the
// league record, so m_home has to be the local player's index for the name and the standing to
// belong together.
void CLeagueDayPlaySlot::InitHome(const CLeagueData::TResult& result)
{
    const CLeagueData* league = ls::Record();
    const CLeagueData::TPlayer* rival = Club(league, m_away);
    const TLocalClub me = LocalClub();
    SetText(m_teamA, me.profile.teamName);
    SetText(m_teamB, rival != nullptr ? rival->teamName : std::string());
    // Standings count from zero and are shown from one: position 0 becomes "1". A club that is not
    // found gets -1, shown as "-".
    const int myStanding = Club(league, m_home) != nullptr ? league->GetPlayerPosition(m_home) : -1;
    const int rivalStanding = rival != nullptr ? league->GetPlayerPosition(m_away) : -1;
    SetText(m_posA, myStanding >= 0 ? Num(myStanding + 1) : "-");
    SetLocalizedText(m_posAth, ls::OrdinalId(myStanding));
    SetText(m_posB, rivalStanding >= 0 ? Num(rivalStanding + 1) : "-");
    SetLocalizedText(m_posBth, ls::OrdinalId(rivalStanding));
    Link(m_nickA, me.nick, me.userId, me.dataId);
    InitShield(this, m_shieldA, me.userId, me.dataId, me.profile.shieldItems);
    if (rival != nullptr)
    {
        Link(m_nickB, rival->nick, rival->userId, rival->dataId);
        InitShield(this, m_shieldB, rival->userId, rival->dataId, rival->shieldItems);
    }
    else
    {
        // A reused row keeps nothing of an earlier rival.
        Link(m_nickB, "", "", "");
        if (m_shieldB != nullptr)
            m_shieldB->End();
    }
    SetText(m_dash, "-");
    // Kept for RefreshButtons and RefreshCounter, which run on later ticks without the result at
    // hand.
    m_homePlayed = result.played;
    if (result.played)
    {
        SetLocalizedText(m_dayEnd, "##IDS_MATCH_PLAYED_SCORE##");
        SetText(m_goalsAHome, Num(result.homeGoals));
        SetText(m_goalsBHome, Num(result.awayGoals));
        Show(m_timeBackground, false);
        Show(m_shine, false);
        Show(m_time, false);
        Show(m_date, false);
        Show(m_result, true);
        // -1 means there is no time to wait for. It also makes the future test below false, so
        // neither button is shown for a played leg.
        m_matchTime = -1;
    }
    else
    {
        SetLocalizedText(m_dayEnd, "##IDS_MATCH_HOUR##");
        Show(m_timeBackground, true);
        Show(m_shine, true);
        Show(m_result, false);
        m_matchTime = rival != nullptr ? league->GetMatchHour(m_home, m_away) : -1;
    }
    // A first choice by start time alone: with the match at 1000 and the clock at 900 the change
    // button is shown, at 1000 or later the play button. For an unplayed leg Init and Refresh go
    // on to RefreshTime, which decides again by the play window.
    const bool future = m_matchTime > ls::Now();
    for (std::pair<CCustomButton*, bool> button : {std::make_pair(m_play, !result.played && !future),
                                                   std::make_pair(m_change, future && !result.played)})
    {
        Show(button.first, button.second);
        if (button.first != nullptr)
            button.first->setEnabled(button.second);
    }
}

// Draws the return leg, in which the rival is the home side. It has no buttons and no countdown,
// just the score or the scheduled hour.
void CLeagueDayPlaySlot::InitBack(const CLeagueData::TResult& result)
{
    const CLeagueData* league = ls::Record();
    const CLeagueData::TPlayer* rival = Club(league, m_away);
    const TLocalClub me = LocalClub();
    SetText(m_teamA2, rival != nullptr ? rival->teamName : std::string());
    SetText(m_teamB2, me.profile.teamName);
    if (rival != nullptr)
    {
        Link(m_nickB2, rival->nick, rival->userId, rival->dataId);
        InitShield(this, m_shieldB2, rival->userId, rival->dataId, rival->shieldItems);
    }
    else
    {
        Link(m_nickB2, "", "", "");
        if (m_shieldB2 != nullptr)
            m_shieldB2->End();
    }
    Link(m_nickA2, me.nick, me.userId, me.dataId);
    InitShield(this, m_shieldA2, me.userId, me.dataId, me.profile.shieldItems);
    SetText(m_dashBack, "-");
    if (result.played)
    {
        SetText(m_goalsBBack, Num(result.homeGoals));
        SetText(m_goalsABack, Num(result.awayGoals));
        Show(m_backHourNode, false);
        return;
    }
    // Emptied because a reused row may still hold the score of another pairing.
    SetText(m_goalsBBack, "");
    SetText(m_goalsABack, "");
    Show(m_backHourNode, true);
    // The indexes are swapped against InitHome because the rival hosts this leg. Without a rival,
    // -1 makes ShowHour write "--:--".
    ShowHour(m_backHour, m_backDate, rival != nullptr ? league->GetMatchHour(m_away, m_home) : -1, false);
}

void CLeagueDayPlaySlot::SetTimeBgColor(const kengine::Color3B& colour)
{
    SetColour(m_shine, colour);
    SetColour(m_timeBackground, colour);
}

// Sets a neutral state first and then lets the two methods below correct it. The order matters:
// RefreshCounter hides labels and sets the window's colour, and the lines above would undo that if
// they ran after it. It runs on each tick, so it has to work from any earlier state.
void CLeagueDayPlaySlot::RefreshTime()
{
    SetTimeBgColor(ls::kNeutral);
    Show(m_time, true);
    Show(m_timeLeft, true);
    RefreshButtons();
    RefreshCounter();
}

// Asks the start command itself whether it could run, without running it, so the rule for starting
// stays in one place. The indexes are the same ones StartMatch passes.
bool CLeagueDayPlaySlot::CanStart() const
{
    CGameCmdStartLeagueMatch command;
    CGameCmdStartLeagueMatch::TInitInfo info;
    info.localIndex = m_home;
    info.opponentIndex = m_away;
    return command.Init(info) && command.CanExecute();
}

void CLeagueDayPlaySlot::RefreshButtons()
{
    // The buttons are greyed but keep the visibility they had, so the row does not change its look
    // while a start is impossible.
    if (!CanStart())
    {
        for (CCustomButton* button : {m_play, m_change})
            if (button != nullptr)
                button->setEnabled(false);
        return;
    }
    const int playTime = ls::PlayTime();
    // Time until the play window closes, not until the match starts. With a start at 1000 and a
    // play time of 300, the clock at 1100 leaves 200; at 900 it gives 400, and a value above the
    // play time means the start is still ahead.
    const int left = m_matchTime + playTime - ls::Now();
    // The test for a negative m_matchTime comes first, because -1 put into the sum above would
    // give a remaining time that means nothing.
    const bool play = !m_homePlayed && m_matchTime >= 0 && ls::CanPlay(left, playTime);
    const bool change = !m_homePlayed && m_matchTime >= 0 && ls::CanChangeHour(left, playTime);
    for (std::pair<CCustomButton*, bool> button : {std::make_pair(m_play, play), std::make_pair(m_change, change)})
    {
        Show(button.first, button.second);
        if (button.first != nullptr)
            button.first->setEnabled(button.second);
    }
}

void CLeagueDayPlaySlot::RefreshCounter()
{
    // Ticks can still arrive after a Refresh has found the leg played, as the slot stays on the
    // clock until End. All three time labels are hidden then, which undoes what RefreshTime has
    // just shown.
    if (m_homePlayed || m_matchTime < 0)
    {
        Show(m_time, false);
        Show(m_date, false);
        Show(m_timeLeft, false);
        return;
    }
    const int playTime = ls::PlayTime();
    const int left = m_matchTime + playTime - ls::Now();
    const ls::EWindow window = ls::PlayWindow(left, playTime);
    SetTimeBgColor(ls::WindowColour(window));
    // Before the window opens the row shows the scheduled hour and date in place of a countdown.
    if (window == ls::eNotBegun)
    {
        Show(m_timeLeft, false);
        Show(m_time, true);
        Show(m_date, true);
        ShowHour(m_time, m_date, m_matchTime, false);
    }
    else if (window == ls::eClosed)
    {
        SetText(m_time, "--:--");
        Show(m_date, false);
        Show(m_timeLeft, false);
    }
    else
    {
        Show(m_time, false);
        Show(m_date, false);
        // While the window is open, the same value that decides the window is shown as the
        // countdown, so the text and the colour cannot disagree.
        SetText(m_timeLeft, Utils::TimeToString(left));
    }
}

void CLeagueDayPlaySlot::Pending(CVexaLatentObject* result, void (CLeagueDayPlaySlot::*handler)(CVexaLatentObject*))
{
    // Stored before Await. Should the handler run inside that call, it clears m_pending, and
    // storing the result afterwards would leave the slot looking busy for good.
    m_pending = result;
    if (result != nullptr)
        Await(result, this, handler);
}

void CLeagueDayPlaySlot::OnPlayBtnPressed(kengine::Object*, unsigned int)
{
    // Asked again at the press, because the buttons show the state of the last tick and things may
    // have changed since.
    if (!CanStart())
    {
        VexaLogger("INFO", "no se puede jugar sin rival");
        return;
    }
    // One chain at a time: a second tap while a command is running is ignored instead of starting
    // the match twice.
    if (m_pending != nullptr)
        return;
    CWaitPopup::TPopupInitInfo wait;
    wait.text = Localized("##IDS_LEAGUE_DATA_UPDATE##");
    // The popup stays up across the whole chain. The handlers close it when a step fails, and
    // PrepareLeagueMatchCB closes it at the end.
    CWaitPopup::ShowPopUp(wait);
    StartMatch();
}

// Expects the wait popup to be up already, which is why it closes it when there is no command
// manager. It is reached from the play button and, after an hour change, from ChangeMatchHourCB.
void CLeagueDayPlaySlot::StartMatch()
{
    typedef CLeagueDayPlaySlot C;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
    {
        CWaitPopup::ClosePopUp();
        return;
    }
    CGameCmdStartLeagueMatch::TInitInfo start;
    start.localIndex = m_home;
    start.opponentIndex = m_away;
    Pending(commands->RunCommand<CGameCmdStartLeagueMatch>(start), &C::StartLeagueMatchCB);
}

void CLeagueDayPlaySlot::OnShowHourPressed(kengine::Object*, unsigned int)
{
    CSelectMatchHour::TSHInitInfo info;
    // The popup is handed a plain pointer to this slot, so the slot has to live as long as the
    // popup uses it.
    info.slot = this;
    info.home = m_home;
    info.away = m_away;
    OpenLayer<CSelectMatchHour>(info);
}

// Plays a match that is scheduled for later by moving its hour to now; ChangeMatchHourCB then
// starts it. Both guards stand before the popup opens, so returning early leaves nothing to close.
void CLeagueDayPlaySlot::PlayMatchNow()
{
    typedef CLeagueDayPlaySlot C;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || m_pending != nullptr)
        return;
    CWaitPopup::TPopupInitInfo wait;
    wait.text = Localized("##IDS_LEAGUE_DATA_UPDATE##");
    CWaitPopup::ShowPopUp(wait);
    CGameCmdChangeMatchHour::TInitInfo change;
    change.saveMode = CGameCommand::eSaveNowForceServer;
    // Row is the home side and column the away side, in the order of the GetMatchHour call in
    // InitHome.
    change.row = m_home;
    change.column = m_away;
    change.startTime = ls::Now();
    Pending(commands->RunCommand<CGameCmdChangeMatchHour>(change), &C::ChangeMatchHourCB);
}

void CLeagueDayPlaySlot::ChangeMatchHourCB(CVexaLatentObject* latent)
{
    // Cleared first, so that every way out leaves the slot free and StartMatch can store the next
    // command.
    m_pending = nullptr;
    if (latent == nullptr || !latent->IsSucceeded())
    {
        CWaitPopup::ClosePopUp();
        VexaLogger("WARN", "CLeagueDayPlaySlot: the match hour was not changed (%d)",
                   latent != nullptr ? latent->GetErrorCode() : -1);
        return;
    }
    VexaLogger("INFO", "CLeagueDayPlaySlot: the match moved to now");
    StartMatch();
}

// Second step of the chain: takes the teams from the start command, builds both sides of the match
// and hands them to the prepare command.
void CLeagueDayPlaySlot::StartLeagueMatchCB(CVexaLatentObject* latent)
{
    typedef CLeagueDayPlaySlot C;
    m_pending = nullptr;
    auto* result = dynamic_cast<CGameCommand::TResult*>(latent);
    // The result is read only after success, and a result of another type also turns into null.
    // One null test further down therefore covers a missing, a failed and an unexpected answer.
    const auto* record = result != nullptr && result->IsSucceeded()
                             ? dynamic_cast<const CGameCmdStartLeagueMatch::TCmdResult*>(result->GetResult())
                             : nullptr;
    const CLeagueData* league = ls::Record();
    // Looked up again rather than carried along, because the league record may have changed while
    // the command was running.
    const CLeagueData::TPlayer* rival = Club(league, m_away);
    CLeague* competition = ls::League();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (record == nullptr || rival == nullptr || competition == nullptr || commands == nullptr)
    {
        CWaitPopup::ClosePopUp();
        VexaLogger("WARN", "CLeagueDayPlaySlot: the league match did not start (%d)",
                   latent != nullptr ? latent->GetErrorCode() : -1);
        return;
    }
    CLeague::TChampionshipPlayerInfo home;
    // The team the player plays with: the event's while one is set, else the selected one.
    CTeamData* inUse = CGamePlayer::SelectedTeamData();
    home.team = inUse != nullptr ? inUse : record->localTeam;
    home.profile = LocalClub().profile;
    CLeague::TChampionshipPlayerInfo away;
    away.profile.teamName = rival->teamName;
    away.profile.shirt = rival->shirt;
    away.profile.shieldItems = rival->shieldItems;
    // A rival with a data id is a real player, whose team came back with the command's result.
    if (!rival->dataId.empty())
    {
        away.team = record->visitorTeam;
    }
    else
    {
        // A bot: its team definition is its user id.
        CChallengeMgr* challenges = CChallengeMgr::GetInstance();
        char* end = nullptr;
        const long id = std::strtol(rival->userId.c_str(), &end, 10);
        // Accepts the text only if all of it is a number from 1 to 999999999: "1234" passes, "12a"
        // fails because digits are not all there is, and an empty id fails because nothing was
        // read. The upper limit also keeps the value within an int for the cast below.
        const bool number = end != rival->userId.c_str() && *end == '\0' && id > 0 && id < 1000000000L;
        away.team = challenges != nullptr && number ? challenges->GetTeamDataFormTeamDefID(static_cast<int>(id), 0)
                                                    : nullptr;
    }
    // Both teams are needed before anything is stored, so a match that cannot be set up leaves the
    // competition's match data as it was.
    if (home.team == nullptr || away.team == nullptr)
    {
        CWaitPopup::ClosePopUp();
        VexaLogger("WARN", "CLeagueDayPlaySlot: no team for the league match");
        return;
    }
    // Stored before the prepare command runs, so the league already holds both sides when
    // PrepareLeagueMatchCB opens the match screen on it.
    competition->SetMatchData(home, away);
    CGameCmdPrepareLeagueMatch::TInitInfo prepare;
    prepare.localTeam = home.team;
    prepare.visitorTeam = away.team;
    Pending(commands->RunCommand<CGameCmdPrepareLeagueMatch>(prepare), &C::PrepareLeagueMatchCB);
}

void CLeagueDayPlaySlot::PrepareLeagueMatchCB(CVexaLatentObject* latent)
{
    // Last step of the chain, so the popup is closed before any test and both ways out are
    // covered.
    CWaitPopup::ClosePopUp();
    m_pending = nullptr;
    auto* result = dynamic_cast<CGameCommand::TResult*>(latent);
    const auto* record = result != nullptr && result->IsSucceeded()
                             ? dynamic_cast<const CGameCmdPrepareLeagueMatch::TCmdResult*>(result->GetResult())
                             : nullptr;
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    if (record == nullptr || champs == nullptr)
    {
        VexaLogger("WARN", "CLeagueDayPlaySlot: the league match was not prepared (%d)",
                   latent != nullptr ? latent->GetErrorCode() : -1);
        return;
    }
    // Set before the screen opens, so that the current match is already known when it builds
    // itself.
    champs->SetCurrentLeagueMatchUID(record->uid);
    CMatchStatistics::Open(ls::League());
}

// ---------------------------------------------------------------- one leg

CLeagueDayResultSlot::~CLeagueDayResultSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CLeagueDayResultSlot::GetMemberTable() const
{
    typedef CLeagueDayResultSlot C;
    static const TMemberTable kMembers = {
        Member("CCLabelEquipoA", &C::m_teamA),
        Member("CCLabelEquipoB", &C::m_teamB),
        Member("CCLabelResultadoA", &C::m_goalsA),
        Member("CCLabelResultadoB", &C::m_goalsB),
        Member("labelGuion", &C::m_dash),
        Member("nickEquipoA", &C::m_nickA),
        Member("nickEquipoB", &C::m_nickB),
        Member("horaPartidoLabel", &C::m_hour),
        Member("fechaPartidoLabel", &C::m_date),
        Member("horaPartido", &C::m_hourNode),
        Member("CCNodeEscudoEquipoAmitad", &C::m_shieldA, eSub),
        Member("CCNodeEscudoEquipoBmitad", &C::m_shieldB, eSub),
        Member("blueshape", &C::m_blue),
    };
    return &kMembers;
}

// Sets up one pairing for the first time or for reuse. All texts come from Refresh, so a reused
// row is drawn the same way as a new one.
bool CLeagueDayResultSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    m_home = record != nullptr ? record->home : -1;
    m_away = record != nullptr ? record->away : -1;
    // Both indexes go into the name, so the two legs of a pairing differ: clubs 2 and 5 give
    // "leagueDayResult2_5" and "leagueDayResult5_2".
    setName("leagueDayResult" + Num(m_home) + "_" + Num(m_away));
    // Read just once, because InitSide may have painted the label white for the local club, and a
    // later reading would take that white for the layout's colour.
    if (!m_colourRead)
    {
        // The layout's team colour, put back on every use.
        if (m_teamA != nullptr)
            m_teamColour = m_teamA->getColor();
        m_colourRead = true;
    }
    Refresh();
    return IsInitialised();
}

void CLeagueDayResultSlot::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBSlot::End();
}

void CLeagueDayResultSlot::Refresh()
{
    InitInfo();
    InitResult();
}

void CLeagueDayResultSlot::InitButtons()
{
    InitLinkButton(m_nickA);
    InitLinkButton(m_nickB);
}

// Draws one side of the pairing and reports through local whether it is the player's own club,
// which InitInfo needs for the highlight.
void CLeagueDayResultSlot::InitSide(int club, kengine::LabelTTF* team, CShadowLabel* nick, CProfileNode* shield,
                                    bool& local)
{
    const CLeagueData::TPlayer* player = Club(ls::Record(), club);
    // Put back before the club is known, so a row that showed the local club last time does not
    // stay white.
    SetColour(team, m_teamColour);
    const TLocalClub me = LocalClub();
    // The test for an empty id is needed because bots have none: while the player's own id is also
    // empty, a bot would otherwise pass for him.
    local = player != nullptr && !player->dataId.empty() && player->dataId == me.dataId;
    if (local)
    {
        SetColour(team, ls::kWhite);
        // The player's own side is drawn from his live profile, so a new team name or shield shows
        // here even if the league record holds an older one.
        SetText(team, me.profile.teamName);
        Link(nick, me.nick, me.userId, me.dataId);
        InitShield(this, shield, me.userId, me.dataId, me.profile.shieldItems);
        return;
    }
    SetText(team, player != nullptr ? player->teamName : std::string());
    if (player == nullptr)
    {
        Link(nick, "", "", "");
        return;
    }
    Link(nick, player->nick, player->userId, player->dataId);
    InitShield(this, shield, player->userId, player->dataId, player->shieldItems);
}

void CLeagueDayResultSlot::InitInfo()
{
    bool homeLocal = false;
    bool awayLocal = false;
    InitSide(m_home, m_teamA, m_nickA, m_shieldA, homeLocal);
    InitSide(m_away, m_teamB, m_nickB, m_shieldB, awayLocal);
    SetText(m_dash, "-");
    // The blue shape marks a pairing the player takes part in, whether at home or away.
    Show(m_blue, homeLocal || awayLocal);
}

void CLeagueDayResultSlot::InitResult()
{
    const CLeagueData* league = ls::Record();
    const bool valid = Club(league, m_home) != nullptr && Club(league, m_away) != nullptr;
    // Both indexes are checked before the league is asked, since one unknown club is enough to
    // leave no valid pairing.
    const CLeagueData::TResult result = valid ? league->GetResult(m_home, m_away) : CLeagueData::TResult();
    if (result.played)
    {
        Show(m_hourNode, false);
        SetText(m_goalsA, Num(result.homeGoals));
        SetText(m_goalsB, Num(result.awayGoals));
        return;
    }
    SetText(m_goalsA, "");
    SetText(m_goalsB, "");
    Show(m_hourNode, true);
    // Uses the clock format, unlike the play slot, which passes false. An invalid pairing gives -1
    // and so the dashes.
    ShowHour(m_hour, m_date, valid ? league->GetMatchHour(m_home, m_away) : -1, true);
}

// ---------------------------------------------------------------- day caption

CLeagueDayTitleSlot::~CLeagueDayTitleSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CLeagueDayTitleSlot::GetMemberTable() const
{
    typedef CLeagueDayTitleSlot C;
    static const TMemberTable kMembers = {
        Member("CCLabelJornada", &C::m_caption),
        Member("CCButtonPrevious", &C::m_previous),
        Member("CCButtonLater", &C::m_next),
        Member("CCSpriteBtnIzqPressed", &C::m_previousPressed),
        Member("CCSpriteBtnDerPressed", &C::m_nextPressed),
    };
    return &kMembers;
}

// The layout asks for its handlers by name while it is being loaded. Names not known here get
// null, so a new button in the layout needs an entry in this method.
kengine::SEL_ControlHandler CLeagueDayTitleSlot::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (layoutmembers::Is(name, "OnPreviousDay"))
        return static_cast<kengine::SEL_ControlHandler>(&CLeagueDayTitleSlot::OnPreviousDayPressed);
    if (layoutmembers::Is(name, "OnNextDay"))
        return static_cast<kengine::SEL_ControlHandler>(&CLeagueDayTitleSlot::OnNextDayPressed);
    return nullptr;
}

bool CLeagueDayTitleSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    setName(kCCBClassName);
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    // The record counts days from zero and the caption from one, so day 0 is shown as 1. lastDay
    // is compared with m_day as it is, so it has to count from one: 7 for a league of seven days.
    m_day = (record != nullptr ? record->day : 0) + 1;
    m_classification = record != nullptr && record->classification;
    m_lastDay = record != nullptr ? record->lastDay : 1;
    m_owner = record != nullptr ? record->owner : nullptr;
    Caption();
    const bool visible = record == nullptr || record->visible;
    setVisible(visible);
    // A hidden caption leaves its arrows alone. The presses are bound by name in
    // onResolveCCBCCControlSelector, so no handler is passed to InitButton.
    if (visible)
    {
        RefreshButtons();
        InitButton(m_previous, "", nullptr);
        InitButton(m_next, "", nullptr);
    }
    return IsInitialised();
}

void CLeagueDayTitleSlot::End()
{
    // Dropped so that a press arriving after End cannot reach a page that may be gone. The press
    // handlers test for null for this reason.
    m_owner = nullptr;
    CBaseCCBSlot::End();
}

void CLeagueDayTitleSlot::Caption()
{
    if (m_classification)
        SetText(m_caption, Localized("##IDS_LEAGUE_RANK_DAY##", Num(m_day)));
    else
        SetText(m_caption, Localized("##IDS_LIG_JORNADA##") + " " + Num(m_day));
}

// At either end the arrow is disabled and its pressed picture stands in for it. In a league of one
// day both ends apply at once and neither arrow works.
void CLeagueDayTitleSlot::RefreshButtons()
{
    if (m_previous != nullptr)
        m_previous->setEnabled(m_day != 1);
    if (m_next != nullptr)
        m_next->setEnabled(m_day != m_lastDay);
    Show(m_previousPressed, m_day == 1);
    Show(m_nextPressed, m_day == m_lastDay);
}

void CLeagueDayTitleSlot::OnPreviousDayPressed(kengine::Object*, unsigned int)
{
    // Keeps m_day from going below 1 and keeps page and caption in step: the page is told of a
    // move exactly when the caption makes it too.
    if (m_day > 1)
    {
        if (m_owner != nullptr)
            m_owner->PreviousDay();
        --m_day;
        Caption();
    }
    RefreshButtons();
}

void CLeagueDayTitleSlot::OnNextDayPressed(kengine::Object*, unsigned int)
{
    // The counterpart at the other end: on the last day neither the page nor the caption moves, so
    // the number cannot run past m_lastDay.
    if (m_day < m_lastDay)
    {
        if (m_owner != nullptr)
            m_owner->NextDay();
        ++m_day;
        Caption();
    }
    RefreshButtons();
}

// ---------------------------------------------------------------- standings

CLeagueBoardSlotRow::~CLeagueBoardSlotRow()
{
    End();
}

// The nine column labels share one array. Their order is a contract with kHeaders in InitIdxLabels
// and with the values written in InitTeamLabels, so a new or moved column has to change in all
// three places.
const CBaseCCBLayer::TMemberTable* CLeagueBoardSlotRow::GetMemberTable() const
{
    typedef CLeagueBoardSlotRow C;
    static const TMemberTable kMembers = {
        Member("CCLabelPOS", &C::m_columns, 0),
        Member("CCLabelEQUIPO", &C::m_columns, 1),
        Member("CCLabelPJ", &C::m_columns, 2),
        Member("CCLabelV", &C::m_columns, 3),
        Member("CCLabelE", &C::m_columns, 4),
        Member("CCLabelD", &C::m_columns, 5),
        Member("CCLabelGF", &C::m_columns, 6),
        Member("CCLabelGC", &C::m_columns, 7),
        Member("CCLabelPTS", &C::m_columns, 8),
        Member("posIgual", &C::m_same),
        Member("blueline", &C::m_blueline),
        Member("fondo", &C::m_back),
        Member("fondoEnd", &C::m_backEnd),
        Member("fondoPts", &C::m_backPoints),
        Member("fondoPtsEnd", &C::m_backPointsEnd),
        Member("posUp", &C::m_up),
        Member("posDown", &C::m_down),
        Member("CCNodeBluelineEnd", &C::m_bluelineEnd),
        Member("cabecera", &C::m_header),
    };
    return &kMembers;
}

bool CLeagueBoardSlotRow::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    // Row 0 is the table's heading and row n shows the club in place n, so the position in the
    // league's order is the row less one.
    m_row = record != nullptr ? record->row : 0;
    setName("leagueBoardRow" + Num(m_row));
    const CLeagueData* league = ls::Record();
    m_day = league != nullptr ? league->GetRealLeagueDay() : 0;
    // All shading is hidden first. InitTeamLabels switches on the pieces a club needs, while the
    // heading row keeps none, even if the row showed a club before.
    for (kengine::Node* node : std::initializer_list<kengine::Node*>{m_blueline, m_bluelineEnd, m_back, m_backEnd,
                                                                     m_backPoints, m_backPointsEnd})
        Show(node, false);
    if (m_row == 0)
        InitIdxLabels();
    else
        InitTeamLabels();
    return IsInitialised();
}

void CLeagueBoardSlotRow::Refresh()
{
    if (m_row > 0)
        InitTeamLabels();
}

void CLeagueBoardSlotRow::MoveLeft()
{
    // The heading row ignores day changes, which lets the board call each of its rows without
    // sorting them. Day 0 is the earliest one shown.
    if (m_row > 0 && m_day > 0)
    {
        --m_day;
        InitTeamLabels();
    }
}

void CLeagueBoardSlotRow::MoveRight()
{
    // The last step allowed is from day 5, so moving right takes m_day to 6 at most.
    if (m_row > 0 && m_day <= 5)
    {
        ++m_day;
        InitTeamLabels();
    }
}

void CLeagueBoardSlotRow::InitIdxLabels()
{
    static const char* const kHeaders[kColumns] = {
        "##IDS_LIGA_CLAS_POS##", "##IDS_LIGA_CLAS_EQUIPO##", "##IDS_LIGA_CLAS_PJ##",
        "##IDS_LIGA_CLAS_V##",   "##IDS_LIGA_CLAS_E##",      "##IDS_LIGA_CLAS_D##",
        "##IDS_LIGA_CLAS_GF##",  "##IDS_LIGA_CLAS_GC##",     "##IDS_LIGA_CLAS_PTS##"};
    for (int i = 0; i < kColumns; ++i)
        SetLocalizedText(m_columns[i], kHeaders[i]);
    SetColour(m_columns[0], ls::kWhite);
    SetColour(m_columns[1], ls::kWhite);
    Show(m_header, true);
    Show(m_up, false);
    Show(m_down, false);
    Show(m_same, false);
}

// Writes one club's line of the table as it stood on m_day, and compares it with the day before
// for the arrow.
void CLeagueBoardSlotRow::InitTeamLabels()
{
    Show(m_header, false);
    const CLeagueData* league = ls::Record();
    const int players = league != nullptr ? static_cast<int>(league->GetPlayers().size()) : 0;
    const int position = m_row - 1;
    // With no league, or more rows than clubs, the line is emptied instead of reading past the
    // players.
    if (league == nullptr || position >= players)
    {
        for (kengine::LabelTTF* column : m_columns)
            SetText(column, "");
        Show(m_up, false);
        Show(m_down, false);
        Show(m_same, false);
        return;
    }
    const CLeagueData::TPlayer club = league->GetPlayerAtPositionAtDay(position, m_day);
    SetText(m_columns[0], Num(m_row) + ".");
    SetText(m_columns[1], club.teamName);
    // The order follows columns 2 to 8; the first two columns are the place and the team name.
    const int values[] = {club.played, club.won, club.drawn, club.lost, club.goalsFor, club.goalsAgainst, club.points};
    for (int i = 0; i < 7; ++i)
        SetText(m_columns[i + 2], Num(values[i]));
    // The last club's row uses the pieces that close the table's lower edge, the others the plain
    // ones. Both sets are switched each time, so a reused row does not show both.
    const bool last = m_row == players;
    Show(m_backEnd, last);
    Show(m_backPointsEnd, last);
    Show(m_back, !last);
    Show(m_backPoints, !last);
    const TLocalClub me = LocalClub();
    const bool bot = club.dataId.empty();
    const bool local = !bot && club.dataId == me.dataId;
    Show(m_blueline, local && !last);
    Show(m_bluelineEnd, local && last);
    // The local club is tested first, then bots, and what remains is another player's club.
    const kengine::Color3B& colour = local ? ls::kWhite : bot ? ls::kBot : ls::kOtherClub;
    SetColour(m_columns[0], colour);
    SetColour(m_columns[1], colour);
    if (local)
        SetText(m_columns[1], me.profile.teamName);
    // A bot has no data id: its place in the order stands in for its index.
    int index = -1;
    if (!bot)
        index = league->GetPlayerIdx(club.dataId);
    int previous = position;
    // The arrow compares with the standing one day earlier. Day 0 has no earlier day, so the
    // club's index in the player list serves as the starting order. On day 3, a club in position 1
    // that held position 3 on day 2 has climbed two places and gets the up arrow.
    if (index >= 0)
        previous = m_day > 0 ? league->GetPlayerPositionAtDay(index, m_day - 1) : index;
    const int movement = ls::Movement(previous, position, bot || index < 0);
    Show(m_up, movement > 0);
    Show(m_down, movement < 0);
    Show(m_same, movement == 0);
    SetText(m_same, "-");
    if (local)
        VexaLogger("INFO", "CLeagueBoardSlotRow: %d. %s played %d, won %d, drawn %d, lost %d, %d-%d, %d points",
                   m_row, me.nick.c_str(), club.played, club.won, club.drawn, club.lost, club.goalsFor,
                   club.goalsAgainst, club.points);
}

CLeagueBoardSlot::~CLeagueBoardSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CLeagueBoardSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("list", &CLeagueBoardSlot::m_list),
        Member("backlist", &CLeagueBoardSlot::m_back),
    };
    return &kMembers;
}

bool CLeagueBoardSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    setName(kCCBClassName);
    // These pointers belong to rows of the list that is about to be set up again, so they are
    // dropped before it is touched.
    m_rows.clear();
    const CLeagueData* league = ls::Record();
    // One row more than there are clubs, for the heading.
    const int rows = (league != nullptr ? static_cast<int>(league->GetPlayers().size()) : 0) + 1;
    if (m_list == nullptr)
        return IsInitialised();
    InitComponent(m_list, CGenericScrollList::TGLInitInfo());
    // The heading is added first because its height is the measure for the table: all rows are
    // taken to be equally high.
    auto* header = dynamic_cast<CLeagueBoardSlotRow*>(m_list->AddElement(CLeagueBoardSlotRow::TInitInfo(0), false));
    const float h = header != nullptr ? header->getContentSize().height : 0.0f;
    // With 8 clubs and rows 40 high this gives 9 rows and 360. The slot then becomes 385 high and
    // its background 364, a fixed margin around the list.
    const float all = static_cast<float>(rows) * h;
    SetContentHeight(this, all + 25.0f);
    SetContentHeight(m_back, all + 4.0f);
    SetListHeight(m_list, all);
    if (header != nullptr)
        m_rows.push_back(header);
    for (int row = 1; row < rows; ++row)
        if (auto* slot = dynamic_cast<CLeagueBoardSlotRow*>(m_list->AddElement(CLeagueBoardSlotRow::TInitInfo(row), false)))
            m_rows.push_back(slot);
    return IsInitialised();
}

void CLeagueBoardSlot::End()
{
    if (!IsInitialised())
        return;
    // Cleared before the base class takes the slot down, so that Refresh or a day change arriving
    // later finds no rows to call.
    m_rows.clear();
    CBaseCCBSlot::End();
}

void CLeagueBoardSlot::Refresh()
{
    for (CLeagueBoardSlotRow* row : m_rows)
        row->Refresh();
}

void CLeagueBoardSlot::MoveLeft()
{
    for (CLeagueBoardSlotRow* row : m_rows)
        row->MoveLeft();
}

void CLeagueBoardSlot::MoveRight()
{
    for (CLeagueBoardSlotRow* row : m_rows)
        row->MoveRight();
}

// ---------------------------------------------------------------- results strip

CLeagueLastResultsSlotRow::~CLeagueLastResultsSlotRow()
{
    End();
}

// j1 to j7 go to indexes 0 to 6, so a day counted from zero indexes its label directly. The frames
// hold the three plain variants first and the three B ones after them, which is what SelectBlue
// counts on when it adds 3.
const CBaseCCBLayer::TMemberTable* CLeagueLastResultsSlotRow::GetMemberTable() const
{
    typedef CLeagueLastResultsSlotRow C;
    static const TMemberTable kMembers = {
        Member("tituloLbl", &C::m_title),
        Member("j1", &C::m_days, 0),
        Member("j2", &C::m_days, 1),
        Member("j3", &C::m_days, 2),
        Member("j4", &C::m_days, 3),
        Member("j5", &C::m_days, 4),
        Member("j6", &C::m_days, 5),
        Member("j7", &C::m_days, 6),
        Member("blueSelect3", &C::m_frames, 0),
        Member("blueSelect5", &C::m_frames, 1),
        Member("blueSelect7", &C::m_frames, 2),
        Member("blueSelect3B", &C::m_frames, 3),
        Member("blueSelect5B", &C::m_frames, 4),
        Member("blueSelect7B", &C::m_frames, 5),
    };
    return &kMembers;
}

bool CLeagueLastResultsSlotRow::Init(const CSceneLayer::TInitInfo& info)
{
    typedef CLeagueLastResultsSlotRow C;
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    // Kind 0 is the row of day captions, 1 the home results and 2 the away results.
    const int kind = record != nullptr ? record->kind : 0;
    m_home = kind == 1;
    m_titleRow = kind == 0;
    m_variant = record != nullptr ? record->variant : 0;
    // The strip holds seven day labels: never more days than that.
    m_numDays = std::clamp(record != nullptr ? record->days : 0, 0, ls::kStripLabels);
    const CLeagueData* league = ls::Record();
    // The league's day may lie past the strip, so it is held at the last day shown: with 7 days,
    // day 9 selects index 6. The inner maximum keeps the index at 0 when there are no days at all.
    m_selected = std::min(league != nullptr ? league->GetRealLeagueDay() : 0, std::max(0, m_numDays - 1));
    // Taken on the first use only, before InitHomeBack paints wins and losses over the layout's
    // colours.
    if (!m_coloursRead)
    {
        for (int i = 0; i < ls::kStripLabels; ++i)
            m_dayColours[i] = m_days[i] != nullptr ? m_days[i]->getColor() : ls::kWhite;
        m_coloursRead = true;
    }
    if (m_titleRow)
        InitTitle();
    else
        InitHomeBack();
    // Only chooses the frame and leaves it hidden. The frame is placed by a day label's position,
    // so OnFinishAnim shows it once the timeline has come to rest.
    SelectBlue();
    RunAnimation(ls::StripTimeline(m_variant), this, static_cast<kengine::SEL_CallFunc>(&C::OnFinishAnim));
    return IsInitialised();
}

void CLeagueLastResultsSlotRow::Refresh()
{
    if (!m_titleRow)
        InitHomeBack();
}

void CLeagueLastResultsSlotRow::InitTitle()
{
    SetLocalizedText(m_title, "##IDS_LEAGUE_RESULTS##");
    SetColour(m_title, ls::kWhite);
    for (int i = 0; i < m_numDays; ++i)
        SetText(m_days[i], Localized("##IDS_LEAGUE_MATCHDAYS##", Num(i + 1)));
}

void CLeagueLastResultsSlotRow::InitHomeBack()
{
    SetLocalizedText(m_title, m_home ? "##IDS_LEAGUE_RES_HOME##" : "##IDS_LEAGUE_RES_AWAY##");
    const CLeagueData* league = ls::Record();
    const int me = ls::LocalClub(league);
    for (int i = 0; i < m_numDays; ++i)
    {
        // A pooled label shows only what this league draws on it.
        SetColour(m_days[i], m_dayColours[i]);
        // me is tested first, so the league is not touched when the local club was not found. A
        // day without an opponent shows a dash.
        const int rival = me >= 0 ? league->GetOpponnent(i, me) : -1;
        if (rival < 0)
        {
            SetText(m_days[i], "-");
            continue;
        }
        // The home row reads the leg the player hosts, the away row the same rival's leg the other
        // way round.
        const CLeagueData::TResult& result = m_home ? league->GetResult(me, rival) : league->GetResult(rival, me);
        if (!result.played)
        {
            SetText(m_days[i], "-");
            continue;
        }
        // The score is written in home-away order in both rows, and just the colour takes the
        // player's side. In the away row a result of 1-3 reads "1-3" and counts as won, because
        // the player's goals are the 3.
        SetText(m_days[i], Num(result.homeGoals) + "-" + Num(result.awayGoals));
        const int mine = m_home ? result.homeGoals : result.awayGoals;
        const int theirs = m_home ? result.awayGoals : result.homeGoals;
        // A draw keeps the layout's colour that was put back above.
        if (mine != theirs)
            SetColour(m_days[i], mine > theirs ? ls::kWon : ls::kLost);
    }
}

// Hides all frames and picks one, because the choice can change with the selected day. Showing it
// again is left to SetPositionBlue, so the two are called in that order.
void CLeagueLastResultsSlotRow::SelectBlue()
{
    for (kengine::Scale9Sprite* frame : m_frames)
        Show(frame, false);
    const int variant = std::clamp(m_variant, 0, 2);
    const bool lastDay = m_selected == m_numDays - 1;
    // The B frames are for a row other than the home one when the last day is selected. With
    // variant 1 that is index 4, blueSelect5B; on any other day it is index 1, blueSelect5.
    m_selection = m_frames[!m_home && lastDay ? variant + 3 : variant];
}

void CLeagueLastResultsSlotRow::SetPositionBlue()
{
    if (m_selection == nullptr || m_selected < 0 || m_selected >= ls::kStripLabels || m_days[m_selected] == nullptr)
        return;
    Show(m_selection, true);
    const kengine::Point at = m_selection->getPosition();
    // Moves the frame sideways only, centring it on the label: a label at 200 and a frame 40 wide
    // put the frame at 180.
    m_selection->setPosition(
        kengine::Point(m_days[m_selected]->getPosition().x - m_selection->getContentSize().width / 2.0f, at.y));
}

void CLeagueLastResultsSlotRow::MoveLeft()
{
    // At the first day the selection stays put, but the frame is still chosen and placed again,
    // which changes nothing visible.
    if (m_selected > 0)
        --m_selected;
    SelectBlue();
    SetPositionBlue();
}

void CLeagueLastResultsSlotRow::MoveRight()
{
    // Stops at the last day. With no days the limit is -1, so the selection does not move at all.
    if (m_selected < m_numDays - 1)
        ++m_selected;
    SelectBlue();
    SetPositionBlue();
}

void CLeagueLastResultsSlotRow::OnFinishAnim()
{
    SetPositionBlue();
}

CLeagueLastResultsSlot::~CLeagueLastResultsSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CLeagueLastResultsSlot::GetMemberTable() const
{
    typedef CLeagueLastResultsSlot C;
    static const TMemberTable kMembers = {
        Member("titulo", &C::m_title),
        Member("CCBTitulo", &C::m_rows, 0, eSub),
        Member("CCBEnCasa", &C::m_rows, 1, eSub),
        Member("CCBFuera", &C::m_rows, 2, eSub),
    };
    return &kMembers;
}

bool CLeagueLastResultsSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    setName(kCCBClassName);
    SetLocalizedText(m_title, "##IDS_LEAGUE_RESULTS_HEADER##");
    const CLeagueData* league = ls::Record();
    const int players = league != nullptr ? league->GetNumPlayers() : 0;
    for (int kind = 0; kind < 3; ++kind)
    {
        CLeagueLastResultsSlotRow::TInitInfo row;
        row.kind = kind;
        row.variant = ls::StripVariant(players);
        // Each club meets every other once per leg, so 8 clubs give 7 days. Without a league the
        // value is -1, which the row raises to 0.
        row.days = players - 1;
        InitComponent(m_rows[kind], row);
    }
    return IsInitialised();
}

void CLeagueLastResultsSlot::Refresh()
{
    // Starts at 1 because row 0 holds the day captions, which do not depend on results or on the
    // selected day.
    for (int kind = 1; kind < 3; ++kind)
        if (m_rows[kind] != nullptr)
            m_rows[kind]->Refresh();
}

void CLeagueLastResultsSlot::MoveLeft()
{
    for (int kind = 1; kind < 3; ++kind)
        if (m_rows[kind] != nullptr)
            m_rows[kind]->MoveLeft();
}

void CLeagueLastResultsSlot::MoveRight()
{
    for (int kind = 1; kind < 3; ++kind)
        if (m_rows[kind] != nullptr)
            m_rows[kind]->MoveRight();
}

// ---------------------------------------------------------------- section title

const CBaseCCBLayer::TMemberTable* CLeagueTitleSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {Member("Titulo", &CLeagueTitleSlot::m_title)};
    return &kMembers;
}

bool CLeagueTitleSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TLSInitInfo*>(&info);
    // The text is shown as it comes, without a lookup, so the caller has to pass it already
    // localised.
    SetText(m_title, record != nullptr ? record->text : std::string());
    return IsInitialised();
}

// ---------------------------------------------------------------- points bar

void TLeagueBarNodes::Measure()
{
    start = red != nullptr ? red->getPosition().x : 0.0f;
    width = green != nullptr ? green->getPosition().x + green->getContentSize().width - start : 0.0f;
}

// Moves the marker alone and leaves the coloured pieces as the last Draw set them. Like Draw it
// relies on start and width from Measure.
void TLeagueBarNodes::PlaceMarker(int points, int lower, int upper)
{
    if (marker != nullptr)
        marker->setPosition(kengine::Point(ls::MarkerX(points, lower, upper, start, width), marker->getPosition().y));
}

void TLeagueBarNodes::Draw(int points, int lower, int upper, int relegationPoints, int leagueType)
{
    const ls::TBar bar = ls::PointsBar(points, lower, upper, relegationPoints, leagueType, start, width);
    if (marker != nullptr)
        marker->setPosition(kengine::Point(bar.markerX, marker->getPosition().y));
    if (red != nullptr)
    {
        // Anchored at its left end, so a new width extends the piece to the right from a fixed x.
        // The joint is put where the red ends: x 10 and a width of 60 place it at 70.
        red->setAnchorPoint(kengine::Point(0.0f, 0.5f));
        red->setContentSize(kengine::Size(bar.redWidth, red->getContentSize().height));
        if (redGreen != nullptr)
            redGreen->setPosition(kengine::Point(red->getPosition().x + bar.redWidth, redGreen->getPosition().y));
    }
    if (green != nullptr)
    {
        // Anchored at its right end, so a new width extends it towards the red piece.
        green->setAnchorPoint(kengine::Point(1.0f, 0.5f));
        green->setContentSize(kengine::Size(bar.greenWidth, green->getContentSize().height));
    }
    // A league of type 0 has no relegation zone: the red pieces are hidden and the plain green end
    // takes their place.
    const bool zone = leagueType != 0;
    CSceneLayer::Show(red0, zone);
    CSceneLayer::Show(red, zone && bar.hasRed);
    CSceneLayer::Show(redGreen, zone && bar.hasRed);
    CSceneLayer::Show(green0B, !zone);
}

CLeaguePointsSlot::~CLeaguePointsSlot()
{
    End();
}

// The bar's nodes sit inside the m_bar struct, which a pointer to a member of this class cannot
// name, so they are bound by small functions. The cast in them holds because the table is handed
// out by this class.
const CBaseCCBLayer::TMemberTable* CLeaguePointsSlot::GetMemberTable() const
{
    typedef CLeaguePointsSlot C;
    static const TMemberTable kMembers = {
        Member("CCLabelPuntosTit", &C::m_pointsTitle),
        Member("CCLabelCopaIzq", &C::m_left),
        Member("CCLabelCopaDer", &C::m_right),
        Member("CCLabelPuntosMin", &C::m_min),
        Member("CCLabelPuntosMax", &C::m_max),
        Member("CCLabelPuntos", &C::m_points),
        TMember{"CCSpriteMarcador", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.marker, n); }},
        TMember{"CCSpriteRedGreen", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.redGreen, n); }},
        TMember{"CCSpriteRed0", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.red0, n); }},
        TMember{"CCSpriteGreen0B", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.green0B, n); }},
        TMember{"CCSpriteGreenScale", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.green, n); }},
        TMember{"CCSpriteRedScale", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.red, n); }},
        TMember{"CCScale9SpriteBackBarra", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.back, n); }},
    };
    return &kMembers;
}

bool CLeaguePointsSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    setName(kCCBClassName);
    // Read before the Refresh below, which may paint both labels in the colour for lost; a later
    // reading would take that for the layout's own.
    if (!m_coloursRead)
    {
        if (m_min != nullptr)
            m_minColour = m_min->getColor();
        if (m_left != nullptr)
            m_leftColour = m_left->getColor();
        m_coloursRead = true;
    }
    m_bar.Measure();
    Refresh();
    return IsInitialised();
}

namespace
{
// Puts each word on a line of its own, so a name of two words fills two short lines at the end of
// the bar.
std::string Broken(std::string text)
{
    std::replace(text.begin(), text.end(), ' ', '\n');
    return text;
}

// Gives an empty name when the id is unknown or belongs to a definition that is not a league, so a
// league without a neighbour just leaves its label blank.
std::string LeagueName(int defId)
{
    const auto* def = dynamic_cast<const CLeagueDef*>(CDataServices::FindDefinition(defId));
    return def != nullptr ? CSceneLayer::Localized(def->GetName()) : std::string();
}
} // namespace

void CLeaguePointsSlot::Refresh()
{
    const CLeagueData* league = ls::Record();
    const CLeagueDef* def = league != nullptr ? league->GetLeagueDef() : nullptr;
    const CGamePlayerData* player = ls::Player();
    const int points = player != nullptr ? player->GetLeaguePoints() : 0;
    const CRankingData* ranking = ls::LeagueRanking();
    // Both ends are kept in fields and written on the labels, and the same values go to Draw, so
    // the marker matches the numbers beside it.
    const ls::TBounds bounds = ls::LeagueBounds(def, points, ranking);
    m_lower = bounds.lower;
    m_upper = bounds.upper;
    SetText(m_min, Num(m_lower));
    SetText(m_max, Num(m_upper));
    const int type = def != nullptr ? def->GetLeagueType() : 0;
    m_bar.Draw(points, m_lower, m_upper, def != nullptr ? def->GetRelegationPoints() : 0, type);
    SetText(m_pointsTitle, Localized("##IDS_RES_PUNTOLIGA##") + ":");
    // Put back first because the player may have moved from a league with a relegation zone to one
    // without, and the red would otherwise stay.
    SetColour(m_min, m_minColour);
    SetColour(m_left, m_leftColour);
    if (type != 0 && def != nullptr)
    {
        SetText(m_left, Broken(LeagueName(def->GetPrevLeague())));
        SetColour(m_left, ls::kLost);
        SetColour(m_min, ls::kLost);
    }
    else
    {
        SetText(m_left, "");
    }
    // Type 4 shows the player's place in the ranking at the right end, where the other types name
    // the next league.
    if (type == 4)
        SetText(m_right, ls::RankingEnd(Localized("##IDS_RANK_HEADER##"), "\n", ls::RankingPlace(ranking, points)));
    else
        SetText(m_right, def != nullptr ? Broken(LeagueName(def->GetNextLeague())) : std::string());
    SetText(m_points, Num(points));
}

// ---------------------------------------------------------------- prizes

CLeaguePrizesSlotA::~CLeaguePrizesSlotA()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CLeaguePrizesSlotA::GetMemberTable() const
{
    typedef CLeaguePrizesSlotA C;
    static const TMemberTable kMembers = {
        Member("position1Lbl", &C::m_position1), Member("position2Lbl", &C::m_position2),
        Member("position2ThLbl", &C::m_position2th), Member("premio1Lbl", &C::m_points),
        Member("premio2Lbl", &C::m_item), Member("nodePrimero", &C::m_first),
        Member("nodeSegundo", &C::m_second), Member("nodeIcon", &C::m_icon),
        Member("premio2Node", &C::m_itemNode),
    };
    return &kMembers;
}

// Draws one of the first three prizes: an item with its amount and the league points for that
// place.
bool CLeaguePrizesSlotA::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    // Kept within 0 to 2, because it also indexes kIcons below.
    const int k = std::clamp(record != nullptr ? record->position : 0, 0, 2);
    setName("leaguePrize" + Num(k + 1));
    const CLeagueData* league = ls::Record();
    // Icons are added as children on each use, so a reused row would pile them up without this.
    if (m_itemNode != nullptr)
        m_itemNode->removeAllChildrenWithCleanup(true);
    if (m_icon != nullptr)
        m_icon->removeAllChildrenWithCleanup(true);
    // The pair holds the item's definition id and the amount. Without a league the id is -1, and
    // when no item is found for the id the text stays empty and no icon is made.
    const std::pair<int, int> prize = league != nullptr ? league->GetReward(k) : std::make_pair(-1, 0);
    const auto* item = dynamic_cast<const CItemDef*>(CDataServices::FindDefinition(prize.first));
    SetText(m_item, item != nullptr ? "x" + Num(prize.second) + " " + Localized(item->GetName()) : std::string());
    // The icon is asked for only when there is a node to hang it on, so none is created and then
    // left without a parent.
    kengine::Node* icon = item != nullptr && m_itemNode != nullptr ? item->GetItemIcon() : nullptr;
    if (icon != nullptr)
    {
        icon->setScale(0.7f);
        m_itemNode->addChild(icon);
    }
    Show(m_first, k == 0);
    Show(m_second, k != 0);
    // The text keys count places from one: index 1 asks for ##IDS_LIGA_POS_2##. First place has a
    // node of its own without an ordinal, while second and third share the other.
    const std::string position = Localized("##IDS_LIGA_POS_" + Num(k + 1) + "##");
    SetText(m_position1, k == 0 ? position : std::string());
    SetText(m_position2, k == 0 ? std::string() : position);
    SetText(m_position2th, k == 0 ? std::string() : Localized("##IDS_LIGA_ORD_" + Num(k + 1) + "##"));
    static const char* const kIcons[] = {"grpEsp_iconfirstpositionleague@2x.png",
                                         "grpEsp_iconsecondpositionleague@2x.png",
                                         "grpEsp_iconthirdpositionleague@2x.png"};
    if (m_icon != nullptr)
        if (kengine::Sprite* icon = kengine::Sprite::createWithSpriteFrameName(kIcons[k]))
            m_icon->addChild(icon);
    const CLeagueDef* def = league != nullptr ? league->GetLeagueDef() : nullptr;
    const int reward = def != nullptr ? def->GetPointsReward(k) : 0;
    // Zero is shown as a dash, while a negative reward is written with its sign.
    SetText(m_points, reward != 0 ? Num(reward) + " " + Localized("##IDS_RES_PUNTOLIGA##") : "-");
    return IsInitialised();
}

void CLeaguePrizesSlotA::End()
{
    if (!IsInitialised())
        return;
    // The icons are taken out while the nodes are still bound, before the base class ends the
    // slot.
    if (m_itemNode != nullptr)
        m_itemNode->removeAllChildrenWithCleanup(true);
    if (m_icon != nullptr)
        m_icon->removeAllChildrenWithCleanup(true);
    CBaseCCBSlot::End();
}

const CBaseCCBLayer::TMemberTable* CLeaguePrizesSlotB::GetMemberTable() const
{
    typedef CLeaguePrizesSlotB C;
    static const TMemberTable kMembers = {
        Member("positionLbl", &C::m_position), Member("positionThLbl", &C::m_positionTh),
        Member("premioLbl", &C::m_points), Member("slotGray", &C::m_gray), Member("slotRed", &C::m_red),
    };
    return &kMembers;
}

// Draws the places from fourth on, which have points but no item.
bool CLeaguePrizesSlotB::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    // Lower indexes are raised to 3, since the first three places have a row type of their own.
    const int k = std::max(3, record != nullptr ? record->position : 3);
    setName("leaguePrize" + Num(k + 1));
    SetText(m_position, Localized("##IDS_LIGA_POS_" + Num(k + 1) + "##"));
    SetLocalizedText(m_positionTh, "##IDS_LIGA_ORD_OTHER##");
    const CLeagueData* league = ls::Record();
    const CLeagueDef* def = league != nullptr ? league->GetLeagueDef() : nullptr;
    const int reward = def != nullptr ? def->GetPointsReward(k) : 0;
    SetText(m_points, reward != 0 ? Num(reward) + " " + Localized("##IDS_RES_PUNTOLIGA##") : "-");
    // A place that costs points gets the red background. Zero counts as harmless and keeps the
    // grey one, next to its dash.
    Show(m_gray, reward >= 0);
    Show(m_red, reward < 0);
    return IsInitialised();
}

CLeaguePrizesSlot::~CLeaguePrizesSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CLeaguePrizesSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("list", &CLeaguePrizesSlot::m_list),
        Member("backlist", &CLeaguePrizesSlot::m_back),
    };
    return &kMembers;
}

bool CLeaguePrizesSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    setName(kCCBClassName);
    if (m_list == nullptr)
        return IsInitialised();
    InitComponent(m_list, CGenericScrollList::TGLInitInfo());
    const CLeagueData* league = ls::Record();
    const int players = league != nullptr ? static_cast<int>(league->GetPlayers().size()) : 0;
    float all = 0.0f;
    // The three prize places are listed even in a league with fewer clubs. With 8 clubs there are
    // three rows of the first kind and five of the second.
    for (int k = 0; k < std::max(3, players); ++k)
    {
        CBaseCCBSlot* row = k < 3 ? m_list->AddElement(CLeaguePrizesSlotA::TInitInfo(k), false)
                                  : m_list->AddElement(CLeaguePrizesSlotB::TInitInfo(k), false);
        // The two kinds of row have layouts of their own, so the heights are summed row by row
        // rather than multiplied as in the standings.
        if (row != nullptr)
            all += row->getContentSize().height;
    }
    // Set after the loop, because the total is known only once all rows exist.
    SetContentHeight(this, all + 25.0f);
    SetContentHeight(m_back, all + 4.0f);
    SetListHeight(m_list, all);
    return IsInitialised();
}

void CLeaguePrizesSlot::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBSlot::End();
}
