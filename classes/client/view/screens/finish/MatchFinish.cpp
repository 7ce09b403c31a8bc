/*
 * Builds the screen shown after a match and carries the player on to the result screen of the
 * competition. Init reads the championship and the current match once and fills scores, shields,
 * list and either the best/worst slots or the experience strip. onEnter then starts the duel
 * report and the experience count, so Init has to run first. The strip's slots and the levelled-up
 * cards gathered in Init drive the timed steps of OnCardsLevelUp, and End releases them. Continue
 * passes through an optional heal offer into OnContinue, which settles loans, swaps the screens
 * and signals metrics, guarded by m_leaving so that it happens once.
 */
#include "view/screens/finish/MatchFinish.h"
#include "view/screens/challenge/ChallengeFinsihInfo.h"
#include "view/screens/duels/DuelFinishLayer.h"

#include "content/ChampionshipDefs.h"
#include "content/MatchDefs.h"
#include "data/CardData.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "data/MatchData.h"
#include "data/TeamData.h"
#include "data/TransferCardData.h"
#include "logic/Championship.h"
#include "logic/DuelMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/MatchMgr.h"
#include "logic/TeamPlayer.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdDuel.h"
#include "logic/commands/GameCmdTransfers.h"
#include "logic/match/Match.h"
#include "system/AdsMgr.h"
#include "system/MetricsGameEvents.h"
#include "system/MetricsMgr.h"
#include "system/Notifications.h"
#include "system/SoundMgr.h"
#include "system/SystemMgr.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/CardsLevelUpPopup.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/finish/ShieldNode.h"
#include "view/screens/progress/OpportunityPopup.h"

#include "kengine/Label.h"

#include <algorithm>
#include <utility>

using layoutmembers::Is;
using popupopener::Localized;

namespace
{
// The values are used as indices into the two-element arrays of SIncidentLists, so they have to
// stay 0 and 1.
enum ESide
{
    ePlayerSide = 0,
    eRivalSide = 1
};

CGamePlayerData* PlayerData()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetPlayerData() : nullptr;
}

// The player of the match team whose card is this card data, on the pitch, on the bench or
// taken off.
CTeamPlayer* FindByDataId(const CMatchTeam& team, int cardDataId)
{
    // Entries without a player, and players without card data, never match. A caller that gets a
    // non-null player back can therefore use its card data without another check.
    auto matches = [cardDataId](const CTeamPlayer* player)
    { return player != nullptr && player->GetCardData() != nullptr && player->GetCardData()->GetDataID() == cardDataId; };
    for (const auto& entry : team.GetLineUp())
        if (matches(entry.second))
            return entry.second;
    for (const auto& entry : team.GetBench())
        if (matches(entry.second))
            return entry.second;
    // Looked at last: a substituted player is found through the record of the change, so
    // experience earned before leaving the pitch can still be shown.
    for (const CMatchTeam::STeamChange& change : team.GetChangesMade())
        if (matches(change.outgoing))
            return change.outgoing;
    return nullptr;
}

// The player's own card of this data id, or null.
CCardData* OwnedCard(int cardDataId)
{
    const CGamePlayerData* player = PlayerData();
    if (player == nullptr)
        return nullptr;
    // Compares the data id held by each card instead of looking up the map's key, so the cost
    // grows with the size of the collection.
    for (const auto& entry : player->GetCards())
        if (entry.second != nullptr && entry.second->GetDataID() == cardDataId)
            return entry.second;
    return nullptr;
}

// The card's experience before the match was below the start of its level now.
bool LevelledUp(const CCardData& card, int earned)
{
    // The card's experience must already include what was earned. With a level that starts at 200,
    // a card now at 250 that earned 80 had 170 before, so it levelled up; one that earned 30 had
    // 220 and did not. A card without level info counts as not levelled up.
    const SCardLevelInfo* level = card.GetCardLevel();
    return level != nullptr && card.GetExperience() - earned < level->XP;
}
} // namespace

CMatchFinish::~CMatchFinish()
{
    // In a destructor the virtual call resolves to this class's own End, so the retained slots are
    // released even if nobody ended the screen before. End may thus run twice and has to stand
    // repetition.
    End();
}

const CBaseCCBLayer::TMemberTable* CMatchFinish::GetMemberTable() const
{
    // Built on the first call and shared by all instances, which works because the entries point
    // to members of the class and not to the fields of one object. The strings have to match the
    // names used in the layout.
    static const TMemberTable kMembers = {
        Member("teamName", &CMatchFinish::m_teamName),
        Member("rivalName", &CMatchFinish::m_rivalName),
        Member("escudo1", &CMatchFinish::m_shield1),
        Member("escudo2", &CMatchFinish::m_shield2),
        Member("resultado1_lbl", &CMatchFinish::m_goals1),
        Member("resultado2_lbl", &CMatchFinish::m_goals2),
        Member("nodeMejorPeorJugador", &CMatchFinish::m_bestWorst),
        Member("mejorPartido_lbl", &CMatchFinish::m_bestLbl),
        Member("peorPartido_lbl", &CMatchFinish::m_worstLbl),
        Member("avatar1", &CMatchFinish::m_best, eSub),
        Member("avatar2", &CMatchFinish::m_worst, eSub),
        Member("escudoElMejor", &CMatchFinish::m_bestShield),
        Member("escudoElPeor", &CMatchFinish::m_worstShield),
        Member("listSelector", &CMatchFinish::m_xpStrip),
        Member("xpTituloLbl", &CMatchFinish::m_xpTitle),
        Member("playbtn", &CMatchFinish::m_playBtn),
        Member("list", &CMatchFinish::m_list),
        Member("headerRed", &CMatchFinish::m_header, eSub),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CMatchFinish::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onPlay"))
        return static_cast<kengine::SEL_ControlHandler>(&CMatchFinish::OnContinueClicked);
    return nullptr;
}

CMatch* CMatchFinish::GetMatch() const
{
    // Asked afresh on each call and not cached, because the current match can end while this
    // screen is still running code, as it does when the league result opens.
    CMatchMgr* matches = CMatchMgr::GetInstance();
    return matches != nullptr ? matches->GetCurrentMatch() : nullptr;
}

bool CMatchFinish::Init(const CSceneLayer::TInitInfo& info)
{
    // The cast comes before the base class is initialised, so a wrong kind of info changes nothing
    // in the screen.
    const auto* record = dynamic_cast<const TMFInitInfo*>(&info);
    if (record == nullptr)
    {
        CVexaException::ThrowException("CMatchFinish::Init: the init info is not a TMFInitInfo", 0);
        return false;
    }
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_championship = record->championship;
    m_waitingDuel = false;
    m_entered = false;
    m_leaving = false;
    CMatch* match = GetMatch();
    // Neither absence stops the screen: without a championship both clubs get an empty profile,
    // and without a match the score reads 0 and 0. The player still gets a continue button.
    if (m_championship == nullptr || match == nullptr)
        VexaLogger("WARN", "CMatchFinish: no %s to show", m_championship == nullptr ? "championship" : "match");

    const Profile::TProfileInfo mine =
        m_championship != nullptr ? m_championship->GetLocalProfile() : Profile::TProfileInfo();
    const Profile::TProfileInfo rival =
        m_championship != nullptr ? m_championship->GetVisitorProfile() : Profile::TProfileInfo();
    SetText(m_teamName, mine.teamName);
    SetText(m_rivalName, rival.teamName);
    shieldnode::Replace(m_shield1, mine);
    shieldnode::Replace(m_shield2, rival);

    if (match != nullptr)
        VexaLogger("INFO", "CMatchFinish: the match ended %d-%d", match->GetScore(true), match->GetScore(false));
    if (m_goals1 != nullptr)
        m_goals1->setString(std::to_string(match != nullptr ? match->GetScore(true) : 0).c_str());
    if (m_goals2 != nullptr)
        m_goals2->setString(std::to_string(match != nullptr ? match->GetScore(false) : 0).c_str());

    if (m_header != nullptr)
    {
        CHeaderRed::THRInitInfo header;
        header.text = Localized("##IDS_GEN_LAB_MATCH_RESULT##");
        InitComponent(m_header, header);
    }

    // InitXpSummary appends to these containers, so a second Init without this reset would keep
    // the old slots and their references. The animation stops first because its steps index into
    // m_xpSlots.
    _StopXpAnimation();
    _ClearXpSlots();
    m_levelUp.clear();
    m_animIndex = 0;

    // The two halves of the layout exclude each other. m_xpSlots is filled only in this branch,
    // which is why onEnter can tell from an empty vector that there is nothing to count up.
    if (match != nullptr && match->IsPvPMode())
    {
        InitComponent(m_best, CFieldPlayerSlot::TSlotInitInfo());
        InitComponent(m_worst, CFieldPlayerSlot::TSlotInitInfo());
        Show(m_bestWorst, false);
        Show(m_xpStrip, true);
        InitXpSummary();
    }
    else
    {
        Show(m_xpStrip, false);
        Show(m_bestWorst, true);
        InitBestWorstPl();
    }

    InitButton(m_playBtn, Localized("##IDS_BT_CONTINUE##").c_str(), nullptr);
    if (m_playBtn != nullptr)
        m_playBtn->setEnabled(true);

    // _AddRows uses m_list without testing it, so it may only be called inside this check.
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 1;
        InitComponent(m_list, list);
        _AddRows();
    }
    return true;
}

void CMatchFinish::_AddRows()
{
    CMatch* match = GetMatch();
    m_list->AddElement(CFinishEventSlotTitle::FESTInitInfo("##IDS_PARTIDO_ASISTENCIA##"), false);
    CFinishEventSlotAttendance::FESAInitInfo attendance;
    attendance.attendance = m_championship != nullptr ? m_championship->GetMatAssistance() : 0;
    attendance.members = false;
    m_list->AddElement(attendance, false);

    CGamePlayerData* player = PlayerData();
    const auto* data = match != nullptr ? dynamic_cast<const CMatchData*>(match->GetData()) : nullptr;
    // A player without members gets no mood row at all.
    if (player != nullptr && player->GetMembers() > 0)
    {
        int quality = 0;
        if (data != nullptr)
        {
            const int home = CTeamData::GetTeamQuality(data->GetHomeTeamData(), false, false).GetTotal();
            const int rival = CTeamData::GetTeamQuality(data->GetRivalTeamData(), false, false).GetTotal();
            // The weaker side sets the quality: totals of 70 and 64 give 64. Without match data
            // both quality and prestige go in as 0.
            quality = std::min(home, rival);
        }
        const int prestige = data != nullptr ? data->GetResult().prestige : 0;
        m_list->AddElement(CFinishMembersSlot::TSlotInitInfo(player->CalcMembersAnger(prestige, quality)), false);
    }

    if (match != nullptr)
    {
        const SIncidentLists lists = CollectIncidents(*match);
        _AddIncidentRows("##IDS_PARTIDO_GOLES##", lists.goals[ePlayerSide], lists.goals[eRivalSide]);
        _AddIncidentRows("##IDS_PARTIDO_INCIDENCIAS##", lists.incidents[ePlayerSide], lists.incidents[eRivalSide]);
        // _AddXpRows dereferences the current match unchecked and relies on the null test around
        // this call.
        if (match->IsPvPMode())
            _AddXpRows();
    }
}

CMatchFinish::SIncidentLists CMatchFinish::CollectIncidents(const CMatch& match)
{
    SIncidentLists lists;
    for (const CMatch::TPlayerEvent& incident : match.GetSummary().playerEvents)
    {
        const CCardData* card = incident.player != nullptr ? incident.player->GetCardData() : nullptr;
        SMatchTime time;
        time.half = incident.half;
        time.minute = incident.minute;
        // An event without a team falls to the rival's side, since only a team known to be local
        // counts as the player's.
        const int side = incident.team != nullptr && incident.team->IsLocal() ? ePlayerSide : eRivalSide;
        CFinishEventSlot::SInfo entry(CFinishEventSlot::eKindGoal, card != nullptr ? card->GetCompactName() : "?",
                                      time.GetString(false));
        switch (incident.kind)
        {
        case Match::ePlayerEventGoal:
            lists.goals[side].push_back(entry);
            // Continues the loop over the events, not just the switch, so a goal never reaches the
            // push into the incident list below. The card and injury cases use break to get there.
            continue;
        case Match::ePlayerEventYellow:
            entry.kind = CFinishEventSlot::eKindYellowCard;
            break;
        case Match::ePlayerEventRed:
            entry.kind = CFinishEventSlot::eKindRedCard;
            break;
        case Match::ePlayerEventInjury:
            entry.kind = CFinishEventSlot::eKindInjury;
            break;
        default:
            entry.kind = CFinishEventSlot::eKindGoal;
            break;
        }
        lists.incidents[side].push_back(entry);
    }
    return lists;
}

void CMatchFinish::_AddIncidentRows(const char* title, const std::vector<CFinishEventSlot::SInfo>& mine,
                                    const std::vector<CFinishEventSlot::SInfo>& rival)
{
    // Both sides share a row, so the longer list sets the count. With three goals against one,
    // three rows are added and the last two have a default entry on the rival's half. If both
    // lists are empty, the title is left out too.
    const std::size_t rows = std::max(mine.size(), rival.size());
    if (rows == 0)
        return;
    m_list->AddElement(CFinishEventSlotTitle::FESTInitInfo(title), false);
    for (std::size_t i = 0; i < rows; ++i)
        m_list->AddElement(CFinishEventSlot::FESInitInfo(i < mine.size() ? mine[i] : CFinishEventSlot::SInfo(),
                                                         i < rival.size() ? rival[i] : CFinishEventSlot::SInfo()),
                           false);
}

void CMatchFinish::_AddXpRows()
{
    m_list->AddElement(CFinishEventSlotTitle::FESTInitInfo("##IDS_PARTIDO_XP##"), false);
    const CMatch* match = GetMatch();
    const CMatchData::SMatchResult result = match->GetMatchResult();
    for (const auto& entry : result.experience)
    {
        // Each entry pairs a card's data id with the experience it earned. Entries that earned
        // nothing are skipped, and so are cards missing from the player's own collection, for
        // example borrowed ones, although InitXpSummary may still show those in the strip.
        const CCardData* card = entry.second > 0 ? OwnedCard(entry.first) : nullptr;
        if (card == nullptr)
            continue;
        CFinishCardXpSlot::FCXSInitInfo row;
        row.cardName = card->GetCompactName();
        // The level info is preferred, and the card's own level is the fallback when there is
        // none.
        row.level = card->GetCardLevel() != nullptr ? card->GetCardLevel()->level : card->GetLevel();
        row.levelUp = LevelledUp(*card, entry.second);
        row.xpEarned = entry.second;
        m_list->AddElement(row, false);
    }
}

void CMatchFinish::InitXpSummary()
{
    // The title is set before the strip is checked, so it appears even when the layout provides no
    // strip.
    SetText(m_xpTitle, Localized("##IDS_FINPARTIDO_XP##"));
    if (m_xpStrip == nullptr)
        return;
    CGenericScrollList::TGLInitInfo strip;
    strip.slotTouchMode = 1;
    InitComponent(m_xpStrip, strip);
    CMatch* match = GetMatch();
    if (match == nullptr)
        return;
    // Highest experience first; cards with the same experience keep the order of their ids.
    const CMatchData::SMatchResult result = match->GetMatchResult();
    // Copied into a vector because the result's container cannot be reordered by value. Earnings
    // of 20, 35 and 20 for ids 11, 12 and 13 come out as 12, 11, 13.
    std::vector<std::pair<int, int>> earned(result.experience.begin(), result.experience.end());
    std::stable_sort(earned.begin(), earned.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.second > b.second; });
    const std::string user = CDataServices::GetLoggedUserId();
    for (const auto& entry : earned)
    {
        // Searches the match team and not the player's collection, so everyone who took part on
        // the home side can appear, whoever owns the card.
        CTeamPlayer* player = entry.second > 0 ? FindByDataId(match->GetHomeTeam(), entry.first) : nullptr;
        if (player == nullptr)
            continue;
        CFieldPlayerSlot::TSlotInitInfo row;
        row.card = player;
        row.showEarnedXp = true;
        row.earnedXp = entry.second;
        row.pressable = false;
        auto* slot = dynamic_cast<CFieldPlayerSlot*>(m_xpStrip->AddElement(row, false));
        if (slot == nullptr)
            continue;
        // m_xpSlots outlives this call and is used by later timer steps, so it holds a reference
        // of its own to each slot. _ClearXpSlots gives it back; each slot stored here needs
        // exactly one release there.
        slot->retain();
        m_xpSlots.push_back(slot);
        const CCardData* card = player->GetCardData();
        // Only cards owned by the logged-in user go into the level-up popup; a borrowed card that
        // crosses a level counts up in the strip but is not announced. The card pointer needs no
        // test, as FindByDataId only returns players with card data.
        if (card->GetOwner() == user && LevelledUp(*card, entry.second))
            m_levelUp[entry.first] = player;
    }
}

void CMatchFinish::InitBestWorstPl()
{
    SetText(m_bestLbl, Localized("##IDS_FINPARTIDO_MVP##"));
    SetText(m_worstLbl, Localized("##IDS_FINPARTIDO_LVP##"));
    CMatch* match = GetMatch();
    _InitBestWorstSlot(m_best, m_bestShield, match != nullptr ? match->GetMVP() : nullptr);
    _InitBestWorstSlot(m_worst, m_worstShield, match != nullptr ? match->GetLVP() : nullptr);
}

void CMatchFinish::_InitBestWorstSlot(CFieldPlayerSlot* slot, kengine::Node* shieldHolder, CCard* card)
{
    auto* player = dynamic_cast<CTeamPlayer*>(card);
    const auto* team = player != nullptr ? dynamic_cast<const CMatchTeam*>(player->GetTeam()) : nullptr;
    // Without a card, or when its team is not a match team, the player's own club supplies the
    // shield. The visitor's profile is used only for a team known not to be local.
    const bool local = team == nullptr || team->IsLocal();
    Profile::TProfileInfo profile;
    if (m_championship != nullptr)
        profile = local ? m_championship->GetLocalProfile() : m_championship->GetVisitorProfile();
    if (slot != nullptr)
    {
        CFieldPlayerSlot::TSlotInitInfo row;
        row.card = card;
        const CCardDef* def = card != nullptr && card->GetCardData() != nullptr ? card->GetCardData()->GetCardDef() : nullptr;
        // A slot without a card, or whose card has no definition, gets -1 as its position type.
        row.positionType = def != nullptr ? def->GetType() : -1;
        row.showStatus = false;
        row.pressable = false;
        row.profile = profile;
        slot->Init(row);
    }
    // Outside the slot check on purpose of flow: the shield has its own holder and is replaced
    // even when the slot is absent.
    shieldnode::Replace(shieldHolder, profile);
}

void CMatchFinish::End()
{
    m_healOffer = nullptr;
    // The timer has to stop before the slots are released, because OnCardsLevelUp dereferences
    // them. Emptying the containers afterwards lets End run again from the destructor without
    // releasing a slot twice.
    _StopXpAnimation();
    _ClearXpSlots();
    m_levelUp.clear();
    for (kengine::Node* holder : {m_shield1, m_shield2, m_bestShield, m_worstShield})
        shieldnode::Clear(holder);
    m_championship = nullptr;
    CBaseCCBLayer::End();
}

void CMatchFinish::_ClearXpSlots()
{
    for (CFieldPlayerSlot* slot : m_xpSlots)
        slot->release();
    m_xpSlots.clear();
}

void CMatchFinish::onEnter()
{
    CBaseCCBLayer::onEnter();
    // Stands before the m_entered test, so the music is requested on each entry, including the
    // return from a popup.
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayBackground(CSoundMgr::MUS_01, true, false);
    // The duel report and the experience count run once per opening, not again when a popup
    // over the screen lets it enter the stage again.
    if (m_entered)
        return;
    m_entered = true;
    const CChampionshipDef* def = m_championship != nullptr ? m_championship->GetChampionshipDef() : nullptr;
    if (def != nullptr && def->GetType() == CChampionshipDef::eTypeDuel)
        _ReportDuel();
    if (!m_xpSlots.empty())
    {
        // Continue stays disabled during the count; the finishing step of OnCardsLevelUp enables
        // it again.
        if (m_playBtn != nullptr)
            m_playBtn->setEnabled(false);
        m_animIndex = 0;
        m_xpAnimating = true;
        // The direct call animates slot 0 at once, without the first wait. A full strip then needs
        // four more calls: one each for slots 1 to 3 and one for the finishing step.
        OnCardsLevelUp(0.0f);
        if (m_xpAnimating)
            schedule(static_cast<kengine::SEL_SCHEDULE>(&CMatchFinish::OnCardsLevelUp), kXpStep, kXpSingles - 1, kXpStep);
    }
}

void CMatchFinish::OnCardsLevelUp(float)
{
    // Ignores a tick that arrives after _StopXpAnimation, so the popup cannot open twice.
    if (!m_xpAnimating)
        return;
    const int count = static_cast<int>(m_xpSlots.size());
    // With six slots, calls one to four animate slots 0 to 3, and the fifth animates 4 and 5
    // together and ends the count. With two slots, the third call finds none left and finishes
    // early.
    if (m_animIndex < kXpSingles && m_animIndex < count)
    {
        m_xpSlots[m_animIndex]->AnimateXp(kXpStep);
        ++m_animIndex;
        return;
    }
    // The finishing step: the rest count up together, once.
    for (; m_animIndex < count; ++m_animIndex)
        m_xpSlots[m_animIndex]->AnimateXp(kXpStep);
    // Cancels the ticks still scheduled, which matters when a short strip finishes before the
    // schedule runs out.
    _StopXpAnimation();
    if (!m_levelUp.empty())
        _OpenLevelUpPopup();
    if (m_playBtn != nullptr)
        m_playBtn->setEnabled(true);
}

void CMatchFinish::_StopXpAnimation()
{
    // The flag and the schedule are cleared together. Calling this with no animation running is
    // normal: Init and End both do so.
    m_xpAnimating = false;
    unschedule(static_cast<kengine::SEL_SCHEDULE>(&CMatchFinish::OnCardsLevelUp));
}

void CMatchFinish::_OpenLevelUpPopup()
{
    if (CCardsLevelUpPopup::Open(CCardsLevelUpPopup::TCLUInitInfo(m_levelUp)) == nullptr)
        VexaLogger("WARN", "CMatchFinish: the level-up popup of %d cards cannot be opened",
                   static_cast<int>(m_levelUp.size()));
}

void CMatchFinish::_ReportDuel()
{
    const auto* duel = dynamic_cast<const CDuel*>(m_championship);
    const CDuelData* data = duel != nullptr ? duel->GetDuelData() : nullptr;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // If the championship is no duel, has no data, or no command manager exists, nothing can be
    // sent, and the callback is called with null to show the error. Past this point data proves
    // that both duel and m_championship are set.
    if (data == nullptr || commands == nullptr)
    {
        OnDuelFinishedCB(nullptr);
        return;
    }
    // The duel ran its finish as the match ended: the screen waits for it, or tells its failure.
    if (duel->HasFinishRun())
    {
        if (CVexaLatentObject* pending = duel->GetPendingFinish())
            _AwaitDuel(pending);
        else if (!duel->IsFinishSucceeded())
            OnDuelFinishedCB(nullptr);
        return;
    }
    const CMatch* match = GetMatch();
    const CGameObjectData* record = match != nullptr ? match->GetData() : nullptr;
    CGameCmdFinishDuelMatch::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    info.duelDataId = data->GetDataID();
    // Without match data the command carries -1 as the match id.
    info.matchDataId = record != nullptr ? record->GetDataID() : -1;
    info.baseCoins = m_championship->GetMatAssistance();
    _AwaitDuel(commands->RunCommand<CGameCmdFinishDuelMatch>(info));
}

void CMatchFinish::_AwaitDuel(CVexaLatentObject* finish)
{
    CWaitPopup::TPopupInitInfo wait;
    wait.text = Localized("##IDS_DUELS_SENDING_DUEL##");
    // The popup and the flag come before Await, because a finish that has already answered may
    // call OnDuelFinishedCB right there, and that callback closes the popup. In the other order
    // the wait popup could stay open for good.
    CWaitPopup::ShowPopUp(wait);
    m_waitingDuel = true;
    Await(finish, this, &CMatchFinish::OnDuelFinishedCB);
}

void CMatchFinish::OnDuelFinishedCB(CVexaLatentObject* result)
{
    m_waitingDuel = false;
    CWaitPopup::ClosePopUp();
    // A null result counts as failure, which is how _ReportDuel reports that nothing could be
    // sent. The wait popup is closed beforehand so the error does not appear together with it.
    if (result != nullptr && result->GetStatus() == eLatentSucceeded)
        return;
    CErrorPopup::TBPInitInfo error;
    error.text = Localized("##IDS_ERROR_GARRAFAL##");
    error.buttonText = Localized("##IDS_BT_ACCEPT##");
    CErrorPopup::CreateAndAddPopUp(error);
}

void CMatchFinish::OnContinueClicked(kengine::Object*, unsigned int)
{
    // A press is dropped while an earlier heal offer is open, once the screen is leaving, or when
    // it is not initialised.
    if (m_leaving || m_healOffer != nullptr || !IsInitialised())
        return;
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    // While a tutorial runs, injuries are ignored and continue goes straight on, so no offer
    // interrupts the tutorial.
    CCardData* injured = tutorials != nullptr && tutorials->IsAnyTutorialRunning() ? nullptr : FirstInjuredCard();
    if (injured == nullptr)
    {
        OnContinue(nullptr);
        return;
    }
    CVexaLatentObject* offer = COpportunityPopup::LaunchHealOppPopUp(injured);
    // Only a pending offer is remembered, and before Await, so that the reset in OnContinue comes
    // last. Storing it after an immediate answer would leave m_healOffer set and block later
    // presses.
    if (offer->IsPending())
        m_healOffer = offer;
    // An offer refused at once (none can be shown) answers here and now.
    Await(offer, this, &CMatchFinish::OnContinue);
}

CCardData* CMatchFinish::FirstInjuredCard() const
{
    const CMatch* match = GetMatch();
    if (match == nullptr)
        return nullptr;
    // Follows the order of the match events. If a rival is hurt in minute 12 and own players in
    // minutes 30 and 70, the card from minute 30 is returned; injuries without card data are
    // passed over.
    for (const CMatch::TPlayerEvent& incident : match->GetSummary().playerEvents)
        if (incident.kind == Match::ePlayerEventInjury && incident.team != nullptr && incident.team->IsLocal() &&
            incident.player != nullptr && incident.player->GetCardData() != nullptr)
            return incident.player->GetCardData();
    return nullptr;
}

void CMatchFinish::OnContinue(CVexaLatentObject*)
{
    // Cleared before the guard, so the answered offer is forgotten even when the method returns
    // early.
    m_healOffer = nullptr;
    // A second press (or a late answer of the heal offer) must not leave twice.
    if (m_leaving || !IsInitialised())
        return;
    // Set before any of the steps below, so that a call to OnContinue made while they run turns
    // back at the guard.
    m_leaving = true;
    if (m_playBtn != nullptr)
        m_playBtn->setEnabled(false);
    CMatch* match = GetMatch();
    // Read before the result screen opens: the league's ends the match, and its summary with it.
    const CMatchData::SMatchResult result = match != nullptr ? match->GetMatchResult() : CMatchData::SMatchResult();
    // Only a strict win asks for a rating; a 1-1 draw does not.
    const bool won = result.localGoals > result.visitorGoals;
    // Has to come before the result screen, since the loans are read from the home team of the
    // current match, which the league result brings to an end.
    _SettleLoans();
    _GoToResultScreen();
    const CChampionshipDef* def = m_championship != nullptr ? m_championship->GetChampionshipDef() : nullptr;
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
    {
        const std::string type =
            def != nullptr ? CChampionshipDef::GetTypeLabel(static_cast<CChampionshipDef::EType>(def->GetType())) : "";
        const std::string mode =
            match != nullptr ? CMatchDef::GetPlayModeLabel(static_cast<CMatchDef::EPlayMode>(match->GetPlayMode())) : "";
        SGameMetricDataMatchFinished metric(type, mode);
        metrics->Signal(metric);
    }
    if (won)
    {
        VexaLogger("INFO", "CMatchFinish: a won match asks for a rating");
        CSystemMgr* system = CSystemMgr::GetInstance();
        if (system != nullptr && system->GetNotifications() != nullptr)
            system->GetNotifications()->SendRateUsEvent();
    }
}

void CMatchFinish::_SettleLoans()
{
    CMatch* match = GetMatch();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (match == nullptr)
        return;
    std::vector<CMatchTeam::STransferResult> loans;
    match->GetHomeTeam().GetTransferResults(loans);
    // Every borrowed card's loan is settled; one that cannot be does not hold up the others. The
    // commands are not waited for: the screen leaves at once.
    for (const CMatchTeam::STransferResult& loan : loans)
    {
        // A loan without a card is logged as card -1, and the same value goes into the command.
        const int defId = loan.card != nullptr ? loan.card->GetDefID() : -1;
        if (loan.transfer == nullptr || commands == nullptr)
        {
            VexaLogger("WARN", "CMatchFinish: the loan of card %d cannot be settled (%s)", defId,
                       commands == nullptr ? "no command manager" : "no loan record");
            continue;
        }
        CGameCmdFinishTransfer::SFTInitInfo info;
        // The game's own premium loan belongs to no member.
        info.ownerUserID = loan.transfer->GetSlot() == -1 ? std::string(CGameObjectData::kTransientOwner)
                                                          : loan.transfer->GetOwnerUserID();
        info.cardDefID = defId;
        info.xp = loan.experience;
        CVexaLatentObject* settled = commands->RunCommand<CGameCmdFinishTransfer>(info);
        // Catches only a refusal known at once. A command that fails later is not noticed here,
        // because nothing awaits it.
        if (settled == nullptr || settled->GetStatus() == eLatentFailed)
            VexaLogger("WARN", "CMatchFinish: the loan of card %d was refused", defId);
    }
}

void CMatchFinish::_GoToResultScreen()
{
    CGameScene* hub = CBaseCCBLayer::OpeningScene();
    const CChampionshipDef* def = m_championship != nullptr ? m_championship->GetChampionshipDef() : nullptr;
    // Without a competition there is no result screen to choose, but the screen still closes if
    // there is a scene to remove it from.
    if (hub == nullptr || def == nullptr)
    {
        VexaLogger("WARN", "CMatchFinish: nowhere to go on (%s)", hub == nullptr ? "no scene" : "no competition");
        if (hub != nullptr)
            hub->PopLayer(this);
        return;
    }
    const int type = def->GetType();
    hub->PopLayer(this);
    CBaseCCBLayer* next = nullptr;
    // Both challenge types share one result screen. A failure to open it is only logged, so the ad
    // step below runs either way.
    if (type == CChampionshipDef::eTypeChallenge || type == CChampionshipDef::eTypeLimitedChallenge)
    {
        CChallengeFinsihInfo::TCFInitInfo info;
        info.championship = m_championship;
        if (CChallengeFinsihInfo::Open(info) == nullptr)
            VexaLogger("WARN", "CMatchFinish: the challenge result screen cannot be opened (type %d)", type);
        // A finished challenge is an occasion for the match's ad zone.
        if (AdsMgr* ads = AdsMgr::GetInstance())
        {
            ads->AddHit(AdType::eZoneMatch);
            if (ads->IsAdAvailable(AdType::eZoneMatch))
                ads->ShowAd(AdType::eZoneMatch);
        }
        return;
    }
    if (type == CChampionshipDef::eTypeDuel)
    {
        CDuelFinishLayer::TLayerInitInfo info;
        info.championship = m_championship;
        if (CDuelFinishLayer::Open(info) == nullptr)
            VexaLogger("WARN", "CMatchFinish: the duel result screen cannot be opened");
        return;
    }
    if (type == CChampionshipDef::eTypeLeague)
    {
        next = TakeLayerOf("leagueResult", "common/resources/layout/building/stadium/ligaOficialResultadoPartido.ccbi");
        // A layout that loads but fails to initialise is treated like one that did not load, and
        // ends in the warning below.
        if (next != nullptr && !next->Init(CBaseCCBLayer::TCCBInitInfo()))
            next = nullptr;
    }
    // Every competition type has its result screen: only an unknown type or a league result
    // layout that does not load leaves the player on the city.
    if (next == nullptr)
    {
        VexaLogger("WARN", "CMatchFinish: no result screen opens for competition type %d", type);
        return;
    }
    // Only the league gets this far: challenges and duels have returned after opening their own
    // screens. This layer was popped earlier, so the new one does not lie on top of it.
    hub->PushLayer(next, false);
}

CHeaderCompMain::THeaderDisplayInfo CMatchFinish::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Hidden();
}
