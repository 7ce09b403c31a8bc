/*
 * Shows a past duel as a row that expands into a detail with statistics, rewards and a revenge
 * button. A report stores the attacker as its local side and the player as visitor, while the
 * widgets here put the player on the local side, so the sides cross when filled. Opening a row
 * first loads the attacker's blackboard to learn when his shield ends, then builds the detail with
 * that time. Revenge loads the attacker's profile and then creates a duel from it, under one wait
 * popup. Flags in both classes stop a second start while an answer is pending.
 */
#include "view/screens/duels/DuelReportSlots.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/TeamDefs.h"
#include "data/DataServices.h"
#include "data/DuelReportData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/TeamData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/DuelMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdSharedLoads.h"
#include "server/VexaServer.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BarGraph.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/screens/prematch/MatchStatistics.h"

#include "kengine/IntervalActions.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// Replaces the holder's content with a shield built from the items and centres it. In a holder of
// 40 by 60 the shield sits at (20, 30).
void PlaceShield(kengine::Node* holder, const std::vector<Profile::TProfileItem>& items)
{
    if (holder == nullptr)
        return;
    // Old children go first, so filling a row again does not stack shields. If no new shield can
    // be made, the holder stays empty.
    holder->removeAllChildrenWithCleanup(true);
    kengine::Node* shield = CProfileMgr::CreateNode(items);
    if (shield == nullptr)
        return;
    const kengine::Size size = holder->getContentSize();
    shield->setPosition(kengine::Point(size.width * 0.5f, size.height * 0.5f));
    holder->addChild(shield);
}

const CGamePlayerData* Player()
{
    return CGamePlayerData::GetLocalPlayerData();
}

std::string OwnNick()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    return main != nullptr ? main->GetNick() : std::string();
}

std::string OwnMainDataId()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainDataID() : std::string();
}

const CTeamData* SelectedTeam()
{
    const CGamePlayerData* player = Player();
    return player != nullptr ? player->GetSelectedTeam() : nullptr;
}

// Shared by the failing paths of the revenge chain, which all show the same general text.
void ErrorPopup()
{
    CErrorPopup::TBPInitInfo error;
    error.text = CSceneLayer::Localized("##IDS_ERROR_GARRAFAL##");
    error.buttonText = CSceneLayer::Localized("##IDS_BT_ACCEPT##");
    CErrorPopup::CreateAndAddPopUp(error);
}

void ShowWait()
{
    CWaitPopup::TPopupInitInfo wait;
    wait.text = CSceneLayer::Localized("##IDS_DUELS_LOADING_RIVAL##");
    CWaitPopup::ShowPopUp(wait);
}

// Turns the node to an absolute angle within 0.2 seconds, so the result does not depend on where
// it was before.
void Rotate(kengine::Node* node, float degrees)
{
    if (node == nullptr)
        return;
    // A row closed right after opening would otherwise have two rotations working on the same
    // node.
    node->stopAllActions();
    node->runAction(kengine::RotateTo::create(0.2f, degrees));
}

// The width as drawn: content size times horizontal scale, so 100 at scale 0.5 counts as 50. The
// node must not be null.
float Width(const kengine::Node* node)
{
    return node->getContentSize().width * node->getScaleX();
}
} // namespace

// ---------------------------------------------------------------- the detail

CDuelReportSlotInfo::~CDuelReportSlotInfo()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDuelReportSlotInfo::GetMemberTable() const
{
    typedef CDuelReportSlotInfo C;
    // Names ending in 01 and 02 map to indexes 0 and 1 of the reward arrays, which _InitRewards
    // walks as lines.
    static const TMemberTable kMembers = {
        Member("lbl_win", &C::m_win),
        Member("lbl_draw", &C::m_draw),
        Member("lbl_lose", &C::m_lose),
        Member("winValue_lbl", &C::m_winValue),
        Member("drawValue_lbl", &C::m_drawValue),
        Member("loseValue_lbl", &C::m_loseValue),
        Member("statsDescriptor", &C::m_stats),
        Member("formationName", &C::m_formation),
        Member("strategy", &C::m_strategy),
        Member("rivalStatsDescriptor", &C::m_rivalStats),
        Member("rivalFormationName", &C::m_rivalFormation),
        Member("rivalStrategy", &C::m_rivalStrategy),
        Member("barGraph", &C::m_bars, eSub),
        Member("rivalBarGraph", &C::m_rivalBars, eSub),
        Member("localStar", &C::m_localStar),
        Member("rivalStar", &C::m_rivalStar),
        Member("recompensaLbl", &C::m_rewardLbl),
        Member("recompensaLbl01", &C::m_rewardLines, 0),
        Member("recompensaLbl02", &C::m_rewardLines, 1),
        Member("iconContainer01", &C::m_rewardIcons, 0),
        Member("iconContainer02", &C::m_rewardIcons, 1),
        Member("vsLbl", &C::m_vs),
        Member("nodeEscudo", &C::m_shieldNode),
        Member("escudoLbl", &C::m_shieldLbl),
        Member("revanchaBtn", &C::m_revenge),
    };
    return &kMembers;
}

// Fills the detail from the report, which may be null: the parts then show empty texts or return
// early, and revenge stays disabled. The star step relies on the player and rival steps before it,
// and the shield step comes last because it overrides the state of the revenge button.
bool CDuelReportSlotInfo::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TDRSIInitInfo*>(&info);
    m_report = record != nullptr ? record->report : nullptr;
    // Compared with CDataServices::Now(), so it is a point in time and not a duration; 0 means no
    // shield.
    m_shieldEnd = record != nullptr ? record->attackerShieldEnd : 0;
    m_busy = m_waiting = false;
    setName(kCCBClassName);
    _InitStrike();
    _InitPlayer();
    _InitRival();
    _InitRewards();
    _InitBars();
    // Has to follow _InitPlayer and _InitRival, which hide both stars; this step only decides
    // which one comes back.
    _InitStars();
    SetLocalizedText(m_vs, "##IDS_DUELS_VS##");
    InitComponent(m_revenge, CCustomButton::TCustomButtonInitInfo(
                                 this, "##IDS_DUELS_REVENGE##",
                                 static_cast<kengine::SEL_ControlHandler>(&CDuelReportSlotInfo::OnRevengeCB)));
    if (m_revenge != nullptr)
        m_revenge->setEnabled(m_report != nullptr && !m_report->IsRevenged());
    Show(m_shieldNode, false);
    // The comparison is strict, so a shield whose end equals the present second no longer counts.
    if (CDataServices::Now() < m_shieldEnd)
        _InitShield();
    return IsInitialised();
}

void CDuelReportSlotInfo::End()
{
    if (!IsInitialised())
        return;
    // A wait popup opened by a revenge still under way would otherwise outlive the slot that
    // closes it.
    _CloseWait();
    if (m_effect != nullptr)
    {
        // The member is cleared before the release, so nothing running during the release finds a
        // pointer to an effect that is going away.
        CPowerupSpark* effect = m_effect;
        m_effect = nullptr;
        effect->ReleaseCCBLayer();
    }
    m_report = nullptr;
    m_busy = false;
    CBaseCCBSlot::End();
}

void CDuelReportSlotInfo::_InitStrike()
{
    SetLocalizedText(m_win, "##IDS_DUELS_CLASH_WIN##");
    SetLocalizedText(m_draw, "##IDS_DUELS_CLASH_DRAW##");
    SetLocalizedText(m_lose, "##IDS_DUELS_CLASH_LOSE##");
    // The three values start as "0" here and no report data goes into them.
    for (CShadowLabel* value : {m_winValue, m_drawValue, m_loseValue})
        SetText(value, "0");
}

void CDuelReportSlotInfo::_InitPlayer()
{
    // The player is the visitor of the report. Without a report an empty record stands in, which
    // leads to empty texts below.
    const CDuelReportData::TDuelPlayer own =
        m_report != nullptr ? m_report->GetVisitorPlayer() : CDuelReportData::TDuelPlayer();
    SetLocalizedText(m_stats, "##IDS_PREVIOPARTIDO_EQUIPO##");
    // An empty formation or strategy is shown as empty text and is not looked up as a text key.
    SetText(m_formation, own.formation.empty() ? std::string() : Localized(own.formation));
    SetText(m_strategy, own.strategy.empty() ? std::string() : Localized(own.strategy));
    const CTeamData* team = SelectedTeam();
    // The spark depends on the team selected now, not on the report. It is attached to the
    // strategy label's parent, which therefore has to exist, and End releases it.
    if (team != nullptr && team->HasTacticShield() && m_strategy != nullptr && m_strategy->getParent() != nullptr)
    {
        m_effect = CBaseCCBLayer::CreateAndInit<CPowerupSpark>(m_strategy->getParent(), CPowerupSpark::TPSInfo(m_strategy));
    }
    Show(m_localStar, false);
    // Half of both widths away from the label puts the star right beside it when both are anchored
    // at their centres. With the label at 100 and widths 80 and 20, the star goes to 150, touching
    // the label's edge at 140.
    if (m_localStar != nullptr && m_strategy != nullptr)
        m_localStar->setPositionX(m_strategy->getPositionX() + (Width(m_strategy) + Width(m_localStar)) * 0.5f);
}

void CDuelReportSlotInfo::_InitRival()
{
    // A copy, because the texts may be replaced below without changing the report.
    CDuelReportData::TDuelPlayer rival =
        m_report != nullptr ? m_report->GetLocalPlayer() : CDuelReportData::TDuelPlayer();
    // An attacker's summary without a formation: the player's own team stands in.
    if (rival.formation.empty())
    {
        // Only the two texts are borrowed. The bars and stars read the report directly and are not
        // affected by this.
        const CDuelReportData::TDuelPlayer own = CDuelReportData::TDuelPlayer::OfTeam(SelectedTeam(), false, false, false);
        rival.formation = own.formation;
        rival.strategy = own.strategy;
    }
    SetLocalizedText(m_rivalStats, "##IDS_PREVIOPARTIDO_EQUIPO##");
    SetText(m_rivalFormation, rival.formation.empty() ? std::string() : Localized(rival.formation));
    SetText(m_rivalStrategy, rival.strategy.empty() ? std::string() : Localized(rival.strategy));
    Show(m_rivalStar, false);
    // Mirrors the player's star to the left of the label: with the label at 100 and widths 80 and
    // 20 it goes to 50.
    if (m_rivalStar != nullptr && m_rivalStrategy != nullptr)
        m_rivalStar->setPositionX(m_rivalStrategy->getPositionX() -
                                  (Width(m_rivalStrategy) + Width(m_rivalStar)) * 0.5f);
}

void CDuelReportSlotInfo::_InitRewards()
{
    SetLocalizedText(m_rewardLbl, "##IDS_COMP_DES_REWARD##");
    CGameContentMgr* content = CGameContentMgr::GetInstance();
    // The lowest item ids first (the map's order).
    std::vector<std::pair<int, int>> rewards;
    // Copied into a vector so the lines below can pick rewards by index.
    if (m_report != nullptr)
        rewards.assign(m_report->GetRewards().begin(), m_report->GetRewards().end());
    for (size_t line = 0; line < 2; ++line)
    {
        // Icons from an earlier fill are removed even when the line ends up hidden.
        if (m_rewardIcons[line] != nullptr)
            m_rewardIcons[line]->removeAllChildrenWithCleanup(true);
        // A report without a second reward (or without any) hides the line.
        const bool shown = line < rewards.size();
        Show(m_rewardLines[line], shown);
        Show(m_rewardIcons[line], shown);
        if (!shown)
            continue;
        const CItemDef* item = content != nullptr ? content->FindDefinition<CItemDef>(rewards[line].first) : nullptr;
        if (item != nullptr && m_rewardIcons[line] != nullptr)
            if (kengine::Node* icon = item->GetRewIcon())
                m_rewardIcons[line]->addChild(icon);
        // The amount is shown even if the item has no definition; only the name is then left out.
        SetText(m_rewardLines[line], std::to_string(rewards[line].second) + " " +
                                         (item != nullptr ? Localized(item->GetName()) : std::string()));
    }
}

void CDuelReportSlotInfo::_InitBars()
{
    if (m_report == nullptr)
        return;
    const CDuelReportData::TDuelPlayer& own = m_report->GetVisitorPlayer();
    const CDuelReportData::TDuelPlayer& rival = m_report->GetLocalPlayer();
    // Both graphs share one maximum, so bars of equal height mean equal quality. Qualities of 60,
    // 70, 65 against 80, 50, 55 give 80 for both. The trailing 1 keeps the maximum above zero when
    // all six are 0.
    const int maximum = std::max({own.qAtk, own.qMid, own.qDef, rival.qAtk, rival.qMid, rival.qDef, 1});
    // The graph is used only if its initialisation succeeded.
    if (InitComponent(m_bars, CBarGraph::BGInitInfo(0, true, 1, 1, 1, 2)))
    {
        m_bars->SetMaxValue(maximum, false);
        // The order is defence, midfield, attack, and the rival's graph has to use the same one
        // for the bars to match up.
        m_bars->SetBars(own.qDef, own.qMid, own.qAtk, false, false);
    }
    if (InitComponent(m_rivalBars, CBarGraph::BGInitInfo(1, true, 1, 1, 1, 2)))
    {
        m_rivalBars->SetMaxValue(maximum, false);
        m_rivalBars->SetBars(rival.qDef, rival.qMid, rival.qAtk, false, false);
    }
}

void CDuelReportSlotInfo::_InitStars()
{
    if (m_report == nullptr)
        return;
    const int attacker = m_report->GetLocalPlayer().strategyType;
    const int own = m_report->GetVisitorPlayer().strategyType;
    // -1 marks a side without a known strategy type. Returning here leaves both stars hidden and
    // keeps the value out of the enum casts below.
    if (attacker == -1 || own == -1)
        return;
    // Below 0 the attacker's strategy prevails, above 0 the player's.
    const int compare = CStrategyDef::Compare(static_cast<CStrategyDef::EStrategyType>(attacker),
                                              static_cast<CStrategyDef::EStrategyType>(own));
    // A result of 0 shows neither star, and the two conditions can never both hold.
    Show(m_rivalStar, compare < 0);
    Show(m_localStar, compare > 0);
}

void CDuelReportSlotInfo::_InitShield()
{
    // Overrides what Init set from IsRevenged, so a shielded attacker blocks revenge even on an
    // unanswered report.
    if (m_revenge != nullptr)
        m_revenge->setEnabled(false);
    Show(m_shieldNode, true);
    SetLocalizedText(m_shieldLbl, "##IDS_DUELS_ACTIVE_SHIELD##");
}

// Closes the wait popup only if this slot opened it, so ending an idle detail does not close one
// belonging to someone else. Calling it again does nothing.
void CDuelReportSlotInfo::_CloseWait()
{
    if (m_waiting)
        CWaitPopup::ClosePopUp();
    m_waiting = false;
}

// Starts the revenge. The conditions are tested again on the tap, since the button's state was set
// at Init and reports or time may have moved on.
void CDuelReportSlotInfo::OnRevengeCB(kengine::Object*, unsigned int)
{
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    // Once per report, never while the attacker is shielded.
    if (m_busy || m_report == nullptr || m_report->IsRevenged() || CDataServices::Now() < m_shieldEnd)
        return;
    VexaLogger("INFO", "CDuelReportSlotInfo: revenge against %s for report %s", m_report->GetLocalId().c_str(),
               m_report->GetId().c_str());
    if (champs == nullptr)
    {
        ErrorPopup();
        return;
    }
    // Stays set across both awaited calls and is cleared when either fails or the second one
    // answers.
    m_busy = true;
    ShowWait();
    // Marks the popup as this slot's own, which is what _CloseWait looks at.
    m_waiting = true;
    // The attacker is the report's local side, so its local ids name the rival to load.
    Await(champs->GetMPSharedProfile(m_report->GetLocalId(), m_report->GetLocalDataId()), this,
          &CDuelReportSlotInfo::OnGetSPCB);
}

void CDuelReportSlotInfo::OnGetSPCB(CVexaLatentObject* result)
{
    const auto* loaded = dynamic_cast<CChampionshipLookups::TProfileResult*>(result);
    // Any other result type, including null, leaves loaded null, and the success test is then not
    // reached.
    const CSharedProfileData* profile = loaded != nullptr && result->IsSucceeded() ? loaded->GetResult() : nullptr;
    CDuelMgr* manager = CDuelMgr::GetInstance();
    // The report is checked again because it is needed for the next call and End sets it to null.
    if (profile == nullptr || manager == nullptr || m_report == nullptr)
    {
        _CloseWait();
        m_busy = false;
        ErrorPopup();
        return;
    }
    // The wait popup stays open from the first call into this one. The report's data id goes along
    // so the new duel is tied to the report it answers.
    Await(manager->CreateDuel(CDuelData::eDuelRevenge, profile, m_report->GetDataID()), this,
          &CDuelReportSlotInfo::OnCreateDuelCB);
}

void CDuelReportSlotInfo::OnCreateDuelCB(CVexaLatentObject* result)
{
    // Closed first on both outcomes, so neither the match screen nor the error popup opens beneath
    // a wait popup.
    _CloseWait();
    m_busy = false;
    const auto* created = dynamic_cast<CDuelMgr::TCreateResult*>(result);
    CDuel* duel = created != nullptr && result->IsSucceeded() ? created->GetResult() : nullptr;
    // Failing to open the statistics screen is reported in the same way as failing to create the
    // duel.
    if (duel == nullptr || CMatchStatistics::Open(duel) == nullptr)
        ErrorPopup();
}

// ---------------------------------------------------------------- the row

CDuelReportSlot::~CDuelReportSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDuelReportSlot::GetMemberTable() const
{
    typedef CDuelReportSlot C;
    static const TMemberTable kMembers = {
        Member("iconShieldLocal", &C::m_shieldLocal),
        Member("iconShieldRival", &C::m_shieldRival),
        Member("equipoLocalLbl", &C::m_teamLocal),
        Member("equipoRivalLbl", &C::m_teamRival),
        Member("nickLocal", &C::m_nickLocal),
        Member("nickRival", &C::m_nickRival),
        Member("resultadoLocalLbl", &C::m_goalsLocal),
        Member("resultadoRivalLbl", &C::m_goalsRival),
        Member("vsLbl", &C::m_vs),
        // "fechaLbl" shows the time of day, "horaLbl" the date.
        Member("fechaLbl", &C::m_time),
        Member("horaLbl", &C::m_date),
        Member("CCSpritePlus", &C::m_plus),
        Member("backSelect", &C::m_backSelect),
        Member("backNoSelect", &C::m_backNoSelect),
    };
    return &kMembers;
}

bool CDuelReportSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CExpandableSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TDRSInitInfo*>(&info);
    m_report = record != nullptr ? record->report : nullptr;
    // The detail does not exist yet; _Opened creates it once the attacker's shield is known.
    m_info = nullptr;
    m_loading = false;
    SetAnimated(true);
    SetLocalizedText(m_vs, "##IDS_DUELS_VS##");
    const VexaServer::CVexaServer* server = CDataServices::GetServer();
    // The server's offset is in hours and the timestamp in seconds, so an offset of 2 adds 7200.
    // Without a server the timestamp is used unshifted.
    const int t = (m_report != nullptr ? m_report->GetDuelTS() : 0) + 3600 * (server != nullptr ? server->GetHourOffset() : 0);
    SetText(m_time, Utils::TimeToHourString(t));
    SetText(m_date, Utils::TimeToDateString(t));
    _InitPlayer();
    _InitRival();
    Show(m_backSelect, false);
    Show(m_backNoSelect, true);
    if (m_plus != nullptr)
    {
        // The marker is set upright at once, without the turn that Close uses, and any rotation
        // still running is stopped so it cannot move it afterwards.
        m_plus->stopAllActions();
        m_plus->setRotation(0.0f);
    }
    return IsInitialised();
}

void CDuelReportSlot::End()
{
    if (!IsInitialised())
        return;
    // A blackboard still loading: its handler goes with the base End, the wait popup here.
    if (m_loading)
        CWaitPopup::ClosePopUp();
    // Cleared together with the pointers before the base End, so the row holds no trace of a
    // report it no longer shows.
    m_loading = false;
    m_info = nullptr;
    m_report = nullptr;
    CExpandableSlot::End();
}

void CDuelReportSlot::InitButtons()
{
    // The nicks open their profiles; a tap elsewhere on the row opens its detail.
    InitLinkButton(m_nickLocal);
    InitLinkButton(m_nickRival);
}

void CDuelReportSlot::_InitPlayer()
{
    const CGamePlayerData* player = Player();
    PlaceShield(m_shieldLocal, player != nullptr ? player->GetProfile().shieldItems : std::vector<Profile::TProfileItem>());
    SetText(m_teamLocal, player != nullptr ? player->GetProfile().teamName : std::string());
    SetText(m_nickLocal, OwnNick());
    if (m_nickLocal != nullptr)
        m_nickLocal->SetUserInfoID(CDataServices::GetLoggedUserId(), OwnMainDataId());
    // The player's goals are the report's visitor result: an attack that ended 1 to 3 shows 3 here
    // and 1 on the rival's side.
    SetText(m_goalsLocal, m_report != nullptr ? std::to_string(m_report->GetVisitorResult()) : std::string());
}

// Fills the attacker's side from the report alone, so the names and shield are those stored with
// it.
void CDuelReportSlot::_InitRival()
{
    if (m_report == nullptr)
        return;
    PlaceShield(m_shieldRival, m_report->GetLocalProfile().shieldItems);
    SetText(m_teamRival, m_report->GetLocalProfile().teamName);
    SetText(m_nickRival, m_report->GetLocalNick());
    if (m_nickRival != nullptr)
        m_nickRival->SetUserInfoID(m_report->GetLocalId(), m_report->GetLocalDataId());
    SetText(m_goalsRival, std::to_string(m_report->GetLocalResult()));
}

// Does not expand the row at once: it asks for the attacker's blackboard, and the answer leads on
// to _Opened. A row that is not closed, is still loading or has no report ignores the call.
void CDuelReportSlot::Open()
{
    if (GetState() != eStateClosed || m_loading || m_report == nullptr)
        return;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
    {
        // With no way to ask for the shield, the attacker is taken as shielded for a while, so the
        // detail opens but revenge stays disabled.
        _Opened(CDataServices::Now() + kUnknownShieldSeconds);
        return;
    }
    // Set before the command runs. It blocks further taps and tells End that a wait popup is open.
    m_loading = true;
    ShowWait();
    CGameCmdGetMPBlackBoard::TInitInfo load;
    load.userId = m_report->GetLocalId();
    load.entityId = m_report->GetLocalDataId();
    Await(commands->RunCommand<CGameCmdGetMPBlackBoard>(load), this, &CDuelReportSlot::OnGetLocalBB);
}

void CDuelReportSlot::OnGetLocalBB(CVexaLatentObject* result)
{
    // The popup and the flag are settled before the answer is read, since the row opens whether or
    // not the load succeeded.
    CWaitPopup::ClosePopUp();
    m_loading = false;
    const auto* answer = dynamic_cast<CGameCommand::TResult*>(result);
    // Two casts are needed: one for the command's answer and one for the record type inside it. A
    // failure in either leads to the assumed shield below.
    const auto* loaded = answer != nullptr && result->IsSucceeded()
                             ? dynamic_cast<const CGameCmdGetMPBlackBoard::TCmdResult*>(answer->GetResult())
                             : nullptr;
    // A blackboard that does not load: the attacker counts as shielded for an hour.
    _Opened(loaded != nullptr && loaded->record != nullptr ? loaded->record->GetActiveShield()
                                                           : CDataServices::Now() + kUnknownShieldSeconds);
}

// The second half of opening, shared by the loaded, failed and commandless paths.
void CDuelReportSlot::_Opened(int attackerShieldEnd)
{
    // The detail is added before the base Open so that there is something to expand. It receives
    // the shield end through its init info and reads it in its own Init.
    if (m_info == nullptr)
        m_info = dynamic_cast<CDuelReportSlotInfo*>(
            AddSlot(CDuelReportSlotInfo::TDRSIInitInfo(attackerShieldEnd, m_report)));
    CExpandableSlot::Open();
    Show(m_backSelect, true);
    Show(m_backNoSelect, false);
    // At 45 degrees a plus sign looks like a cross, marking the row as one that can be closed.
    Rotate(m_plus, 45.0f);
}

// Undoes the look set by _Opened: the backgrounds swap back and the marker turns to 0. The clear
// argument is passed on to the base as it came.
void CDuelReportSlot::Close(bool clear)
{
    CExpandableSlot::Close(clear);
    Show(m_backSelect, false);
    Show(m_backNoSelect, true);
    Rotate(m_plus, 0.0f);
}
