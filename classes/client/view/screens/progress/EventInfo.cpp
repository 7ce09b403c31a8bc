// The event info screen with its reward rows, and the event ranking.
#include "view/screens/progress/EventScreens.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/AssociationData.h"
#include "data/DataServices.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/GameDataMgr.h"
#include "data/RankingEventData.h"
#include "data/SharedProfileData.h"
#include "logic/AssociationMgr.h"
#include "logic/ChampionshipMgr.h"
#include "logic/EventMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/ProfileMgr.h"
#include "logic/RankingMgr.h"
#include "logic/Team.h"
#include "logic/commands/GameCmdEvents.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLatentResult.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/gui/TimerComponent.h"
#include "view/screens/challenge/MainChallenge.h"
#include "view/screens/city/ResourceRows.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/profile/ProfileNode.h"
#include "view/screens/profile/ShieldEditor.h"
#include "view/screens/ranking/RankingScreens.h"
#include "view/screens/social/AssocScreens.h"
#include "view/screens/team/TeamLayer.h"

#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <algorithm>

namespace
{
// The requirement list's slot-touched link.
constexpr int kRulesTouchLink = 1;

// Gives an empty string when there is no game data manager. The result is paired with the logged
// user id wherever the player's name or shield is linked.
std::string MainDataID()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainDataID() : std::string();
}

// May return null, so each caller tests it and falls back to an empty nick, club or shield.
const CSharedProfileData* OwnProfile()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetSharedProfile() : nullptr;
}

// Null stands both for a missing manager and for a player who is in no association. InitEvent
// relies on the second meaning to lock the buttons of an association event.
const CAssociationData* OwnAssociation()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    return associations != nullptr && associations->IsInAssociation() ? associations->GetPlayerAssoc() : nullptr;
}

std::vector<Profile::TProfileItem> OwnShield()
{
    const CSharedProfileData* own = OwnProfile();
    return own != nullptr ? own->GetProfileInfo().shieldItems : std::vector<Profile::TProfileItem>();
}

// An empty frame name, or a sprite that could not be created, yields a plain empty node, so a
// caller can hand the result on as an icon without testing it.
kengine::Node* SpriteOf(const std::string& frame)
{
    kengine::Sprite* sprite = frame.empty() ? nullptr : kengine::Sprite::createWithSpriteFrameName(frame);
    return sprite != nullptr ? static_cast<kengine::Node*>(sprite) : kengine::Node::create();
}

const CItemDef* Item(int id)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->FindDefinition<CItemDef>(id) : nullptr;
}

// Builds the amount first and then the item name. Three units of an item with id 7 read "x3 " plus
// its localised name, or "x3 7" when the content has no definition for that id.
std::string RewardText(int item, int amount)
{
    const CItemDef* def = Item(item);
    return "x" + std::to_string(amount) + " " + (def != nullptr ? CSceneLayer::Localized(def->GetName()) : std::to_string(item));
}

// The screens that live only while the event's team plays: the team the info screen made.
CTeam* s_eventTeam = nullptr;

// Detaches the team from the player before deleting it, as the player would otherwise keep a
// pointer to a deleted object. The detaching is done only while this very team is the selected
// one. Calling it twice is harmless, because the pointer is cleared after the delete.
void ClearEventTeam()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (player != nullptr && s_eventTeam != nullptr && player->GetSelectedTeam() == s_eventTeam)
        player->SetEventTeam(nullptr);
    delete s_eventTeam;
    s_eventTeam = nullptr;
}
} // namespace

// ------------------------------------------------------------------------ CEventRewardSlot

CEventRewardSlot::~CEventRewardSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CEventRewardSlot::GetMemberTable() const
{
    // A function-local static: the table is built on the first call and shared by all slots. It
    // holds pointers to members, not to nodes, so it does not depend on any one instance, and its
    // address stays valid for the caller.
    static const TMemberTable kMembers = {
        Member("premioPlayer", &CEventRewardSlot::m_highlight),
        Member("nodeIconRecompensa", &CEventRewardSlot::m_iconNode),
        Member("nodeEstrellas", &CEventRewardSlot::m_stars),
        Member("recompensaLbl", &CEventRewardSlot::m_reward),
        Member("posicionLbl", &CEventRewardSlot::m_position),
        Member("posicionLblEstrellas", &CEventRewardSlot::m_positionStars),
    };
    return &kMembers;
}

// An init record of another type is not an error here: the slot then fills itself from a
// default-constructed record.
bool CEventRewardSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    const TSlotInitInfo defaults;
    const TSlotInitInfo& r = record != nullptr ? *record : defaults;
    m_positionText = r.position;
    SetText(m_reward, r.reward);
    // The position goes into one of two labels, depending on whether the row shows stars. The
    // other is blanked in the same step, so that a row initialised again with the other setting
    // does not show two positions.
    SetText(r.stars ? m_positionStars : m_position, r.position);
    SetText(r.stars ? m_position : m_positionStars, "");
    Show(m_stars, r.stars);
    if (m_iconNode != nullptr)
    {
        // The holder is emptied first, so a second Init replaces the icon instead of stacking
        // another on it. A reward without an icon gets an empty node, as the holder must not be
        // given a null child.
        m_iconNode->removeAllChildrenWithCleanup(true);
        m_iconNode->addChild(r.icon != nullptr ? r.icon : kengine::Node::create());
    }
    Unhighlight();
    // The name is not unique within a list: FillRewardList makes one row for each reward of a
    // step, and those rows share the step's position text.
    setName("eventRewardRow " + r.position);
    return IsInitialised();
}

void CEventRewardSlot::Highlight()
{
    Show(m_highlight, true);
}

void CEventRewardSlot::Unhighlight()
{
    Show(m_highlight, false);
}

bool CEventRewardSlot::IsHighlighted() const
{
    return m_highlight != nullptr && m_highlight->isVisible();
}

// ------------------------------------------------------------------- CAssocEventRewardSlot

CAssocEventRewardSlot::~CAssocEventRewardSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CAssocEventRewardSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nodePremio", &CAssocEventRewardSlot::m_prizeNode),
        Member("nodeNoPremio", &CAssocEventRewardSlot::m_noPrizeNode),
        Member("premioPlayer", &CAssocEventRewardSlot::m_highlight),
        Member("premioNoPlayer", &CAssocEventRewardSlot::m_highlightNoPrize),
        Member("nodeIconRecompensa", &CAssocEventRewardSlot::m_iconNode),
        Member("nodeIconRecompensa2", &CAssocEventRewardSlot::m_prestigeIconNode),
        Member("recompensaLbl", &CAssocEventRewardSlot::m_reward),
        Member("recompensa2Lbl", &CAssocEventRewardSlot::m_prestige),
        Member("posicionLbl", &CAssocEventRewardSlot::m_position),
        Member("nodeEstrellas", &CAssocEventRewardSlot::m_stars),
    };
    return &kMembers;
}

// Looks the node up by its own name at run time, not through the member table. The labels are not
// searched, the first match wins, and an unknown name gives null.
kengine::Node* CAssocEventRewardSlot::GetMember(const std::string& name) const
{
    for (kengine::Node* node : {m_prizeNode, m_noPrizeNode, m_highlight, m_highlightNoPrize, m_iconNode, m_prestigeIconNode,
                                m_stars})
        if (node != nullptr && node->getName() == name)
            return node;
    return nullptr;
}

bool CAssocEventRewardSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    const TSlotInitInfo defaults;
    const TSlotInitInfo& r = record != nullptr ? *record : defaults;
    m_positionText = r.position;
    Show(m_stars, false);
    SetText(m_reward, r.reward);
    SetText(m_prestige, r.prestige);
    SetText(m_position, r.position);
    // Both icon holders go through the same steps: old children out, then the new icon or an empty
    // node in. The item side and the prestige side are independent, so a step with only one kind
    // of reward leaves the other holder empty.
    for (auto holder : {std::make_pair(m_iconNode, r.icon), std::make_pair(m_prestigeIconNode, r.prestigeIcon)})
        if (holder.first != nullptr)
        {
            holder.first->removeAllChildrenWithCleanup(true);
            holder.first->addChild(holder.second != nullptr ? holder.second : kengine::Node::create());
        }
    // Cleared before SetRewardAvailable, which re-applies m_highlighted. Otherwise a row being
    // reused would bring back the highlight of its former content.
    m_highlighted = false;
    SetRewardAvailable(r.available);
    SetHighlight(false);
    setName("eventAssocRewardRow " + r.position);
    return IsInitialised();
}

// Shows exactly one of the prize and no-prize nodes. Each has its own highlight frame, so the
// current highlight must be applied again to move it to the frame that now counts.
void CAssocEventRewardSlot::SetRewardAvailable(bool available)
{
    m_available = available;
    Show(m_prizeNode, available);
    Show(m_noPrizeNode, !available);
    SetHighlight(m_highlighted);
}

// At most one of the two frames is visible. A highlighted row whose reward is not available shows
// m_highlightNoPrize and hides m_highlight; an unhighlighted row hides both. The flag is stored so
// that SetRewardAvailable can repeat the choice.
void CAssocEventRewardSlot::SetHighlight(bool highlighted)
{
    m_highlighted = highlighted;
    Show(m_highlight, highlighted && m_available);
    Show(m_highlightNoPrize, highlighted && !m_available);
}

// ------------------------------------------------------------------------------ CEventInfo

CEventInfo* CEventInfo::Open(CEventData* event, CEventList* list)
{
    return OpenLayer<CEventInfo>(EIInitInfo(event, list));
}

CEventInfo::~CEventInfo()
{
    // Called from this destructor because a virtual call made later, from the base destructor,
    // would no longer reach this class's End.
    End();
}

const CBaseCCBLayer::TMemberTable* CEventInfo::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titleLbl", &CEventInfo::m_titleLbl),
        Member("textLbl", &CEventInfo::m_textLbl),
        Member("reglasLbl", &CEventInfo::m_rulesLbl),
        Member("recompensaLbl", &CEventInfo::m_rewardLbl),
        Member("estrellasNumLbl", &CEventInfo::m_starsNumLbl),
        Member("numLbl", &CEventInfo::m_numLbl),
        Member("rankingLbl", &CEventInfo::m_rankingLbl),
        Member("posicionLbl", &CEventInfo::m_positionLbl),
        Member("contadorLbl", &CEventInfo::m_counterLbl),
        Member("playerPositionLbl", &CEventInfo::m_playerPositionLbl),
        Member("nickLbl", &CEventInfo::m_nickLbl),
        Member("teamLbl", &CEventInfo::m_teamLbl),
        Member("asociacionLbl", &CEventInfo::m_assocLbl),
        Member("contadorNumLbl", &CEventInfo::m_counterNumLbl),
        Member("nodeIcon", &CEventInfo::m_iconNode),
        Member("nodeBtn", &CEventInfo::m_nodeBtn),
        Member("node2Btn", &CEventInfo::m_node2Btn),
        Member("nodeEventoCompeticion", &CEventInfo::m_competitionNode),
        Member("nodeEventoRanked", &CEventInfo::m_rankedNode),
        Member("azulCompeticionNode", &CEventInfo::m_blueNode),
        Member("nodeEstrellas", &CEventInfo::m_starsNode),
        Member("nodeEscudo", &CEventInfo::m_shield, eSub),
        Member("headerBackCCB", &CEventInfo::m_headerBack, eSub),
        Member("cabeceraFondo", &CEventInfo::m_headerBackground),
        Member("timerCCB", &CEventInfo::m_timer, eSub),
        Member("vlist", &CEventInfo::m_rankedRewards),
        Member("vlistReglas", &CEventInfo::m_rules),
        Member("vlistRecompensa", &CEventInfo::m_rewards),
        Member("cobrarBtn", &CEventInfo::m_collectBtn),
        Member("cobrarRankedBtn", &CEventInfo::m_collectRankedBtn),
        Member("verRankingBtn", &CEventInfo::m_rankingBtn),
        Member("nodeNextEvent", &CEventInfo::m_nextEvent),
        Member("nextEventLbl", &CEventInfo::m_nextEventLbl),
        Member("timeLbl", &CEventInfo::m_timeLbl),
    };
    return &kMembers;
}

// Keeps the event and the list as plain pointers, which End only clears and does not delete.
// Without an event the set-up still runs to its end, but the result is false. The content itself
// is not filled in here: that waits for onEnter.
bool CEventInfo::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const EIInitInfo*>(&info);
    m_event = record != nullptr ? record->event : nullptr;
    m_list = record != nullptr ? record->list : nullptr;
    m_waitShown = false;
    m_linked = false;
    // Marks this event as the active one in the manager for as long as the screen is up;
    // OnPopFinished sets it back to null.
    if (CEventMgr* events = CEventMgr::GetInstance())
        events->SetEventActive(m_event);
    CHeaderCompBack::THCBInitInfo back;
    InitComponent(m_headerBack, back);
    Show(m_headerBack, true);
    return IsInitialised() && m_event != nullptr;
}

// Does nothing on a layer that is not initialised, which lets the destructor call it
// unconditionally. The wait popup and the tooltip are closed first, so that neither stays behind
// without its layer.
void CEventInfo::End()
{
    if (!IsInitialised())
        return;
    assocscreens::CloseWait(m_waitShown);
    CTooltipResources::Dismiss(m_tooltip);
    m_event = nullptr;
    m_list = nullptr;
    m_linked = false;
    CBaseCCBLayer::End();
}

// Entering the scene can happen more than once, for instance when a layer above is closed, so
// m_linked marks a screen that is already built and keeps it from being built again. A ranked
// event first asks for the player's position and is built in OnFindRankingPosCB; other events are
// built at once.
void CEventInfo::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (!IsInitialised() || m_event == nullptr || m_linked)
        return;
    if (m_event->IsRanked())
    {
        assocscreens::Wait("##IDS_GENERIC_LOADING##", m_waitShown);
        Await(m_event->FindRankingPos(false), this, &CEventInfo::OnFindRankingPosCB);
        return;
    }
    InitEvent();
}

// The outcome of the lookup is not examined: the screen is built either way, and InitRanked shows
// "-" when the position is not above zero.
void CEventInfo::OnFindRankingPosCB(CVexaLatentObject*)
{
    assocscreens::CloseWait(m_waitShown);
    InitEvent();
}

// The event team is released here, when the info screen itself goes, because the team and
// challenge layers that OnEnterBtn opens on top of it play with that team.
void CEventInfo::OnPopFinished()
{
    if (CEventMgr* events = CEventMgr::GetInstance())
        events->SetEventActive(nullptr);
    // The player's own team again.
    ClearEventTeam();
    CBaseCCBLayer::OnPopFinished();
}

CSceneLayer::TDisplayConfig CEventInfo::GetDisplayConfig() const
{
    // Over the layer below, which stays visible.
    TDisplayConfig config = TDisplayConfig::Screen();
    config.hideBelow = false;
    return config;
}

CHeaderCompMain::THeaderDisplayInfo CEventInfo::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header =
        CHeaderCompMain::THeaderDisplayInfo::Context(Localized("##IDS_COMP_DES_DESC##"), Localized("##IDS_EV_TAB##"));
    // The event-competition frame of a team event.
    header.showEventNode = _IsTeam();
    return header;
}

// True for events of the challenge type, the ones played with a team of their own. A missing event
// or definition counts as false, so callers need no test of their own beforehand.
bool CEventInfo::_IsTeam() const
{
    const CEventDef* def = m_event != nullptr ? m_event->GetEventDef() : nullptr;
    return def != nullptr && def->GetType() == CEventDef::kChallengeEventType;
}

// Sets both collect buttons alike, so that callers need not know which of the two the event's kind
// puts on screen.
void CEventInfo::_EnableCollect(bool enabled)
{
    for (CCustomButton* button : {m_collectBtn, m_collectRankedBtn})
        if (button != nullptr)
            button->setEnabled(enabled);
}

// Builds the screen in two passes: first by kind (InitRanked or InitNormal), then by state. The
// order matters, because the first pass creates the buttons and gives them a starting state, and
// the second shows, hides or enables them for the moment the event is in.
void CEventInfo::InitEvent()
{
    const CEventDef* def = m_event != nullptr ? m_event->GetEventDef() : nullptr;
    if (def == nullptr)
        return;
    if (m_iconNode != nullptr)
    {
        m_iconNode->removeAllChildrenWithCleanup(true);
        m_iconNode->addChild(SpriteOf(def->GetIcon()));
    }
    SetLocalizedText(m_titleLbl, def->GetTitle().c_str());
    SetLocalizedText(m_rewardLbl, "##IDS_COMP_DES_REWARD##");
    if (def->IsRanked())
        InitRanked();
    else
        InitNormal();
    // The tests run from the most advanced state down. A completed event that cannot be collected
    // is shown as finished, even if its time is still running; only an event that is neither
    // completed nor finished is asked whether it is active, and what remains is still to come.
    if (m_event->IsCompleted() && m_event->CanCollect())
        InitCompleted();
    else if (m_event->IsCompleted() || m_event->IsFinished())
        InitFinished();
    else if (m_event->IsActive())
        InitActive();
    else
        InitIncoming();
    // The listeners are added once for each Init. Both signals lead to OnEventModified, which
    // updates the parts that change rather than building the screen again.
    if (!m_linked)
    {
        Listen(m_event->changedEvent, this, &CEventInfo::OnEventModified);
        if (CEventMgrData* events = CEventMgrData::GetInstance())
            Listen(events->GetEventsOf().listsChanged, this, &CEventInfo::OnEventModified);
        m_linked = true;
    }
    // Comes last because the passes above may have enabled these buttons. A player without an
    // association can read about an association event but gets a notice and disabled buttons.
    if (def->IsAssociation() && OwnAssociation() == nullptr)
    {
        assocscreens::Attention("##IDS_WTT_INFO##", "##IDS_ASSOC_EVENT_REQ##");
        for (CCustomButton* button : {m_collectBtn, m_collectRankedBtn, m_rankingBtn})
            if (button != nullptr)
                button->setEnabled(false);
    }
    VexaLogger("INFO", "CEventInfo: position %d, event %s, amount %d", m_event->GetPosRanking(),
               m_event->GetEventID().c_str(), m_event->GetTotalAmount());
}

// Covers three kinds of unranked event. Team and association events use node2Btn, with the ranking
// button and m_collectRankedBtn; a personal event uses nodeBtn with m_collectBtn alone.
void CEventInfo::InitNormal()
{
    const CEventDef* def = m_event->GetEventDef();
    const bool team = _IsTeam();
    const bool assoc = def->IsAssociation();
    Show(m_competitionNode, true);
    Show(m_rankedNode, false);
    SetLocalizedText(m_rulesLbl, "##IDS_EV_WINDOWS_RULES##");
    Show(m_node2Btn, team || assoc);
    Show(m_nodeBtn, !(team || assoc));
    // Only the description of a non-team event takes the highest threshold as an argument for its
    // text.
    if (team)
        SetLocalizedText(m_textLbl, def->GetDesc().c_str());
    else
        SetLocalizedText(m_textLbl, def->GetDesc().c_str(), {std::to_string(def->GetMaxThreshold())});
    if (m_rules != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        InitComponent(m_rules, list);
        if (m_rules->GetScrollList() != nullptr)
            Relisten(m_rules->GetScrollList()->GetEvents().eOnSlotTouched, this, &CEventInfo::OnSlotTouched, kRulesTouchLink);
        m_rules->Clear();
        // Counts the requirement rows added below, so that the "no requisites" row appears only
        // when neither the association row nor the limit row was needed.
        int rows = 0;
        if (assoc)
        {
            CResourceSlot::TSlotInitInfo row;
            row.typeText = Localized("##IDS_EV_ASSOCIATION_REQ##");
            row.infoText = Localized("##IDS_EV_ASSOCIATION_REQ_TOOLTIP##");
            row.icon = SpriteOf("grpEsp_iconStatusWarning@2x.png");
            m_rules->AddElement(row, false);
            ++rows;
        }
        // A limit of -1 means that the event sets no such requirement, and the row is left out.
        if (def->GetLimit() != -1)
        {
            CResourceSlot::TSlotInitInfo row;
            row.typeText = Localized(def->GetReqText());
            // A requirement without a tooltip leaves the info text unset, and OnSlotTouched
            // ignores rows whose info text is empty. When the definition also has a tooltip value,
            // it is inserted into the localised text.
            if (!def->GetReqTooltip().empty())
                row.infoText = def->GetReqTooltipValue().empty() ? Localized(def->GetReqTooltip())
                                                                 : Localized(def->GetReqTooltip(), {def->GetReqTooltipValue()});
            if (!def->GetReqIcon().empty())
                row.icon = SpriteOf(def->GetReqIcon());
            m_rules->AddElement(row, false);
            ++rows;
        }
        if (rows == 0)
        {
            CResourceSlot::TSlotInitInfo row;
            row.typeText = Localized("##IDS_EV_NO_REQUISITES##");
            m_rules->AddElement(row, false);
        }
    }
    if (m_rewards != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 1;
        InitComponent(m_rewards, list);
        FillRewardList(m_rewards);
    }
    // Both collect buttons are wired to OnCollect, so the logic is the same whichever of them is
    // visible.
    InitComponent(m_collectBtn,
                  CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_GET##", kengine::cccontrol_selector(&CEventInfo::OnCollect)));
    InitComponent(m_collectRankedBtn,
                  CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_GET##", kengine::cccontrol_selector(&CEventInfo::OnCollect)));
    // The caption follows the kind of event, but the handler is the same: OnEnterBtn works out for
    // itself whether to open the challenges or a ranking.
    InitComponent(m_rankingBtn, CCustomButton::TCustomButtonInitInfo(
                                    this, assoc ? "##IDS_RANK_EVENT_SHOW_RANK##" : "##IDS_DUELS_ENTER_BTN##",
                                    kengine::cccontrol_selector(&CEventInfo::OnEnterBtn)));
    Show(m_blueNode, team);
    Show(m_starsNode, team);
    Show(m_rankingBtn, team || assoc);
    Show(m_collectBtn, !(team || assoc));
    Show(m_collectRankedBtn, team || assoc);
    // A starting value only: InitActive, InitCompleted and InitFinished each decide again, and
    // InitIncoming hides the buttons altogether.
    _EnableCollect(m_event->HasRewards() && !m_event->IsCollected());
    SetAmount();
}

// A ranked event swaps the progress view for a panel with position, score and shield. That panel
// describes either the association or the player, depending on the event, and the association case
// returns early.
void CEventInfo::InitRanked()
{
    const CEventDef* def = m_event->GetEventDef();
    SetLocalizedText(m_textLbl, def->GetDesc().c_str());
    Show(m_rankedNode, true);
    Show(m_node2Btn, true);
    Show(m_competitionNode, false);
    Show(m_nodeBtn, false);
    InitComponent(m_rankingBtn, CCustomButton::TCustomButtonInitInfo(this, "##IDS_RANK_EVENT_SHOW_RANK##",
                                                                     kengine::cccontrol_selector(&CEventInfo::OnEnterBtn)));
    InitComponent(m_collectBtn,
                  CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_GET##", kengine::cccontrol_selector(&CEventInfo::OnCollect)));
    Show(m_collectBtn, false);
    InitComponent(m_collectRankedBtn,
                  CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_GET##", kengine::cccontrol_selector(&CEventInfo::OnCollect)));
    // Starts disabled and stays so while the event runs, since InitActive does not enable
    // collecting for ranked events. InitCompleted or InitFinished can enable it later.
    if (m_collectRankedBtn != nullptr)
        m_collectRankedBtn->setEnabled(false);
    SetLocalizedText(m_rankingLbl, "##IDS_GEN_RANK##");
    SetLocalizedText(m_positionLbl, "##IDS_RANK_EVENT_POSITION##");
    SetLocalizedText(m_counterLbl, "##IDS_RANK_EVENT_SCORE##");
    if (m_rankedRewards != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 1;
        InitComponent(m_rankedRewards, list);
        FillRewardList(m_rankedRewards);
    }
    // Positions count from 1. Zero or less means that there is no place to show, and the label
    // gets "-".
    const int position = m_event->GetPosRanking();
    SetText(m_playerPositionLbl, position > 0 ? std::to_string(position) : "-");
    // The nick and club labels are blanked because the association's name takes their place.
    // Without an association the name is hidden, the score is "-" and the shield is left
    // uninitialised.
    if (def->IsAssociation())
    {
        const CAssociationData* assoc = OwnAssociation();
        SetText(m_nickLbl, "");
        SetText(m_teamLbl, "");
        SetText(m_assocLbl, assoc != nullptr ? assoc->GetOriginalName() : std::string());
        if (assoc != nullptr)
            CShadowLabel::LinkAssociation(m_assocLbl, assoc->GetId());
        Show(m_assocLbl, assoc != nullptr);
        SetText(m_counterNumLbl, assoc != nullptr ? std::to_string(m_event->GetTotalAmount()) : "-");
        if (assoc != nullptr)
            InitComponent(m_shield, CProfileNode::SPNInitInfo(true, assoc->GetId(), "", CProfileMgr::CreateNode(assoc->GetShield())));
        return;
    }
    const CSharedProfileData* own = OwnProfile();
    SetText(m_nickLbl, own != nullptr ? own->GetNick() : std::string());
    CShadowLabel::LinkUser(m_nickLbl, CDataServices::GetLoggedUserId(), MainDataID());
    SetText(m_teamLbl, own != nullptr ? own->GetProfileInfo().teamName : std::string());
    SetText(m_assocLbl, "");
    SetText(m_counterNumLbl, std::to_string(m_event->GetTotalAmount()));
    InitComponent(m_shield, CProfileNode::SPNInitInfo(false, CDataServices::GetLoggedUserId(), MainDataID(),
                                                      CProfileMgr::CreateNode(OwnShield())));
}

// Nothing can be entered or collected before the start, so the buttons are hidden rather than
// disabled, and the timer gets the time left until the start.
void CEventInfo::InitIncoming()
{
    SetColour(m_headerBackground, eventscreens::kIncomingColor);
    InitComponent(m_timer, CTimerComponent::STCInitInfo(m_event->GetTimeToStart(), true, CTimerComponent::eStateWarning));
    Show(m_rankingBtn, false);
    Show(m_collectRankedBtn, false);
    Show(m_collectBtn, false);
}

void CEventInfo::InitActive()
{
    const bool ranked = m_event->IsRanked();
    SetColour(m_headerBackground, ranked ? eventscreens::kRankedColor : eventscreens::kActiveColor);
    InitComponent(m_timer,
                  CTimerComponent::STCInitInfo(m_event->GetTimeToExpire(), true, CTimerComponent::eStateCompleted));
    if (m_rankingBtn != nullptr)
        m_rankingBtn->setEnabled(true);
    // While the event runs, only unranked events outside associations can be collected from. For
    // these an early press on the button leads OnCollect to ask for confirmation.
    _EnableCollect(!ranked && !m_event->IsAssociation() && m_event->HasRewards() && !m_event->IsCollected());
}

// The time left no longer matters, so the timer gets zero. For a team event the ranking button is
// the way into the challenges, and it is closed once they are completed; for the other kinds it
// keeps opening the ranking.
void CEventInfo::InitCompleted()
{
    SetColour(m_headerBackground, eventscreens::kCompletedColor);
    InitComponent(m_timer, CTimerComponent::STCInitInfo(0, true, CTimerComponent::eStateCompleted));
    if (_IsTeam() && m_rankingBtn != nullptr)
        m_rankingBtn->setEnabled(false);
    _EnableCollect(m_event->HasRewards() && !m_event->IsCollected());
}

// Serves several cases: an event whose time is over, one that is completed but not collectable,
// and one whose prize has just been taken. In the last case IsCollected makes collectable false.
void CEventInfo::InitFinished()
{
    SetColour(m_headerBackground, eventscreens::kFinishedColor);
    InitComponent(m_timer, CTimerComponent::STCInitInfo(0, true, CTimerComponent::eStateInactiveGray));
    const bool collectable = m_event->HasRewards() && !m_event->IsCollected();
    CCustomButton* button = m_event->IsRanked() || _IsTeam() ? m_collectRankedBtn : m_collectBtn;
    if (_IsTeam() && m_rankingBtn != nullptr)
        m_rankingBtn->setEnabled(false);
    if (button != nullptr)
        button->setEnabled(collectable);
}

// Called from InitNormal and again at each change of the event, so it looks the definition up
// afresh and stops without one. Team events show progress in the label beside the stars, the
// others in m_numLbl.
void CEventInfo::SetAmount()
{
    const CEventDef* def = m_event != nullptr ? m_event->GetEventDef() : nullptr;
    if (def == nullptr)
        return;
    const std::string text = eventscreens::ProgressText(m_event->GetTotalAmount(), def->GetMaxThreshold());
    if (_IsTeam())
        SetText(m_starsNumLbl, text);
    else
    {
        SetText(m_numLbl, text);
        Show(m_numLbl, true);
    }
}

// Can be run again at any time, as it clears the list before filling it. It makes one row per
// reward, not per step: two steps with two rewards each give four rows, and the rows of one step
// repeat its position text.
void CEventInfo::FillRewardList(CVList* list)
{
    if (list == nullptr || m_event == nullptr || m_event->GetEventDef() == nullptr)
        return;
    list->Clear();
    const CEventDef* def = m_event->GetEventDef();
    if (def->IsAssociation())
    {
        _FillAssocRewardList(list);
        return;
    }
    // The threshold of the step that has been reached. Rows are compared with it for equality, so
    // with thresholds 10 and 20 and 20 reached only the rows of the second step light up, not
    // those of the first.
    const int reached = m_event->GetStepQuantity();
    // StepText takes all the thresholds together with an index, so the whole list is gathered
    // before the first row is made.
    std::vector<int> steps;
    for (const CEventDef::TRewardStep& step : def->GetRewardSteps())
        steps.push_back(step.threshold);
    for (size_t i = 0; i < def->GetRewardSteps().size(); ++i)
    {
        const CEventDef::TRewardStep& step = def->GetRewardSteps()[i];
        const std::string position = eventscreens::StepText(steps, i, def->IsRanked());
        for (const auto& reward : step.rewards)
        {
            CEventRewardSlot::TSlotInitInfo row;
            row.position = position;
            row.reward = RewardText(reward.first, reward.second);
            const CItemDef* item = Item(reward.first);
            // May be null for an unknown item; the slot's Init then puts an empty node in the
            // holder.
            row.icon = item != nullptr ? item->GetRewIcon() : nullptr;
            row.stars = _IsTeam();
            // Highlighting has to follow AddElement, because the slot's own Init switches the
            // highlight off. The cast guards against a list that returns no slot or one of another
            // class.
            auto* slot = dynamic_cast<CEventRewardSlot*>(list->AddElement(row, false));
            if (slot != nullptr && step.threshold == reached)
                slot->Highlight();
        }
    }
}

// Unlike the personal list, this makes one row per step, with the prestige on one side and an item
// on the other. It uses m_event without a test, relying on FillRewardList having checked the event
// and its definition.
void CEventInfo::_FillAssocRewardList(CVList* list)
{
    const CEventDef* def = m_event->GetEventDef();
    const int reached = m_event->GetStepQuantity();
    // One answer for the whole list, taken from GetAmount and not from the total. With a minimum
    // of 5, an amount of 4 shows every row in its no-prize form, including the row of the step
    // that was reached.
    const bool available = m_event->GetAmount() >= def->GetMinQuantity();
    std::vector<int> steps;
    for (const CEventDef::TRewardStep& step : def->GetRewardSteps())
        steps.push_back(step.threshold);
    for (size_t i = 0; i < def->GetRewardSteps().size(); ++i)
    {
        const CEventDef::TRewardStep& step = def->GetRewardSteps()[i];
        // A step without rewards gets no row but keeps its place in steps, so the position texts
        // of the later rows are still worked out from the complete list.
        if (step.rewards.empty())
            continue;
        CAssocEventRewardSlot::TSlotInitInfo row;
        row.position = eventscreens::StepText(steps, i, def->IsRanked());
        row.available = available;
        // In ascending item id: a later item takes the item side.
        for (const auto& reward : step.rewards)
        {
            const CItemDef* item = Item(reward.first);
            kengine::Node* icon = item != nullptr ? item->GetRewIcon() : nullptr;
            // Prestige is told apart by its item id and gets the "shared reward" note after its
            // amount; each other item goes to the reward side.
            if (reward.first == CEventData::kPrestigeItem)
            {
                row.prestige = RewardText(reward.first, reward.second) + " " + Localized("##IDS_ASSOC_EVENT_SHARED_REWARD##");
                row.prestigeIcon = icon;
            }
            else
            {
                row.reward = RewardText(reward.first, reward.second);
                row.icon = icon;
            }
        }
        auto* slot = dynamic_cast<CAssocEventRewardSlot*>(list->AddElement(row, false));
        if (slot != nullptr)
            slot->SetHighlight(step.threshold == reached);
    }
}

// Receives touches on the requirement rows only. The row is highlighted just when ShowFor reports
// true, so a touch that brings up no tooltip leaves it plain.
void CEventInfo::OnSlotTouched(CBaseCCBSlot* slot)
{
    auto* row = dynamic_cast<CResourceSlot*>(slot);
    if (row == nullptr || row->GetInfoText().empty())
        return;
    if (CTooltipResources::ShowFor(m_tooltip, row, row->GetInfoText()))
        row->Highlight();
}

// Dismisses the tooltip as soon as the layer leaves the scene, without waiting for End, so that it
// does not linger over the next screen.
void CEventInfo::onExit()
{
    CBaseCCBLayer::onExit();
    CTooltipResources::Dismiss(m_tooltip);
}

// Both the event's own signal and the signal for changed event lists arrive here. The progress and
// the reward rows are refreshed each time, but the state is changed only forwards, to completed or
// finished.
void CEventInfo::OnEventModified(const CGameObjectData*)
{
    if (m_event == nullptr)
        return;
    SetAmount();
    FillRewardList(m_event->IsRanked() ? m_rankedRewards : m_rewards);
    // Tested before completion, so that an event already collected goes to the finished look even
    // if it would still count as completed.
    if (m_event->IsCollected())
        InitFinished();
    else if (!m_event->IsCompleted())
        return;
    else if (m_event->CanCollect())
        InitCompleted();
    else
        InitFinished();
}

// Three ways out: a team event goes to its challenges or to the team screen, a ranked association
// event to the tabs with the association rankings, and the rest to CRankingEventLayer.
void CEventInfo::OnEnterBtn(kengine::Object*, unsigned int)
{
    const CEventDef* def = m_event != nullptr ? m_event->GetEventDef() : nullptr;
    if (def == nullptr)
        return;
    if (_IsTeam())
    {
        // A team of its own for the event's challenges; the one made before goes.
        ClearEventTeam();
        // Without a team in the event data s_eventTeam stays null after the clearing above, and
        // the player is then given null as event team.
        if (m_event->GetEventTeam() != nullptr)
            s_eventTeam = CGameObject::CreateAndInit<CTeam>(CTeam::TInitInfo(m_event->GetEventTeam()));
        if (CGamePlayer* player = CGamePlayer::GetInstance())
            player->SetEventTeam(s_eventTeam);
        // With a saved team the challenges open directly; otherwise the team screen comes first,
        // with the event passed along so that it knows what the team is for.
        if (m_event->IsTeamSaved())
        {
            CMainChallenge::TMCInitInfo info;
            info.event = m_event;
            OpenLayer<CMainChallenge>(info);
        }
        else
        {
            CTeamLayer::TTLInitInfo info;
            info.eventData = m_event;
            CTeamLayer::Open(info);
        }
        return;
    }
    if (def->IsRanked() && def->IsAssociation())
    {
        CGenericTabsLayer::OpenAssocEventRankings(m_event->GetEventID());
        return;
    }
    // The second argument asks for the ranking inside the association. InitNormal shows this
    // button only for team and association events, and team events have already returned, so an
    // unranked event at this point is an association one and gets its members' ranking.
    CRankingEventLayer::Open(m_event->GetEventID(), !def->IsRanked());
}

// The checks run in order: an event that cannot be collected gives a warning naming the minimum
// quantity and disables the buttons, a completed or finished one is collected at once, and a
// running one needs the player's confirmation first.
void CEventInfo::OnCollect(kengine::Object*, unsigned int)
{
    const CEventDef* def = m_event != nullptr ? m_event->GetEventDef() : nullptr;
    if (def == nullptr)
        return;
    if (!m_event->CanCollect())
    {
        CAttentionPopup::TBPInitInfo info;
        info.title = Localized("##IDS_EV_PRIZE_WARNING_HEADER##");
        info.text = Localized("##IDS_ASSOC_EVENT_NO_REWARD##", {Utils::FormatNumber(def->GetMinQuantity(), true)});
        CAttentionPopup::AddPopUp(info);
        _EnableCollect(false);
        return;
    }
    if (m_event->IsCompleted() || m_event->IsFinished())
    {
        CollectPrize();
        return;
    }
    CConfirmationPopup::TBPInitInfo info;
    info.title = Localized("##IDS_EV_PRIZE_WARNING_HEADER##");
    info.text = Localized("##IDS_EV_PRIZE_WARNING##");
    Await(CConfirmationPopup::AddPopUp(info), this, &CEventInfo::OnConfirmCollect);
}

void CEventInfo::OnConfirmCollect(CVexaLatentObject* result)
{
    // The answer counts only if the popup succeeded, returned a bool and that bool is true. A
    // refusal, a failure or a null result collects nothing and leaves the screen as it was.
    const auto* answer = dynamic_cast<const TVexaLatentResult<bool>*>(result);
    if (result != nullptr && result->IsSucceeded() && answer != nullptr && answer->GetResult())
        CollectPrize();
}

// The event is tested again because the confirmation answers later, and End clears the pointer.
// The wait popup opened here stays until OnEventCollected closes it.
void CEventInfo::CollectPrize()
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || m_event == nullptr)
        return;
    assocscreens::Wait("##IDS_WAITING_REWARD##", m_waitShown);
    CGameCmdCollectEvent::TSTInitInfo info;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    info.eventId = m_event->GetEventID();
    Await(commands->RunCommand<CGameCmdCollectEvent>(info), this, &CEventInfo::OnEventCollected);
}

// The wait popup is closed first, for success and failure alike. After a failure the buttons are
// left as they were, so the player can try again; after a success they are disabled before the
// prize popup opens, to prevent a second collection.
void CEventInfo::OnEventCollected(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    if (result == nullptr || !result->IsSucceeded())
        return;
    _EnableCollect(false);
    OpenLayer<CCollectEventPopup>(CCollectEventPopup::TCEPInitInfo(m_event));
}

// ---------------------------------------------------------------------- CRankingEventLayer

CRankingEventLayer* CRankingEventLayer::Open(const std::string& eventID, bool insideAssoc)
{
    return OpenLayer<CRankingEventLayer>(TRELInitInfo(eventID, insideAssoc));
}

CRankingEventLayer::~CRankingEventLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CRankingEventLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("descripcionRanking", &CRankingEventLayer::m_description),
        Member("ranking", &CRankingEventLayer::m_rankCaption),
        Member("usuarioclub", &CRankingEventLayer::m_userCaption),
        Member("contadorLbl", &CRankingEventLayer::m_counterCaption),
        Member("playerposition", &CRankingEventLayer::m_playerPosition),
        Member("playername", &CRankingEventLayer::m_playerName),
        Member("playerclub", &CRankingEventLayer::m_playerClub),
        Member("asociacionLbl", &CRankingEventLayer::m_assocLbl),
        Member("playerContadorLbl", &CRankingEventLayer::m_playerCounter),
        Member("actualizacionLbl", &CRankingEventLayer::m_update),
        Member("nodeescudoplayer", &CRankingEventLayer::m_shield, eSub),
        Member("nodePremio", &CRankingEventLayer::m_prize),
        Member("nodeNoPremio", &CRankingEventLayer::m_noPrize),
        Member("vlist", &CRankingEventLayer::m_list),
    };
    return &kMembers;
}

// Stricter than CEventInfo: without a TRELInitInfo there is no event id to work with, so a wrong
// record raises an exception before the base layer is initialised.
bool CRankingEventLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* record = dynamic_cast<const TRELInitInfo*>(&info);
    if (record == nullptr)
    {
        CVexaException::ThrowException("CRankingEventLayer::Init: the init info is not a TRELInitInfo", 0);
        return false;
    }
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_eventID = record->eventID;
    CEventMgrData* events = CEventMgrData::GetInstance();
    // May stay null for an unknown id, and Init can still succeed. The methods that use the event
    // test it for that reason.
    m_event = events != nullptr ? events->GetEventData(m_eventID) : nullptr;
    // Blanked so that the placeholder texts of the layout do not show while the data is loading.
    // InitAssocRanking leaves the player's name and club empty on purpose of this reset.
    for (CShadowLabel* label : {m_description, m_rankCaption, m_userCaption, m_counterCaption, m_playerName, m_playerClub,
                                m_assocLbl})
        SetText(label, "");
    m_loaded = false;
    m_waitShown = false;
    m_rows = 0;
    m_loads = 0;
    m_retryAt = 0;
    m_insideAssoc = record->insideAssoc;
    const CEventDef* def = m_event != nullptr ? m_event->GetEventDef() : nullptr;
    // Compares the player's amount with the event's minimum, as the reward rows do. An amount
    // equal to the minimum earns the prize. Both nodes stay hidden when the ranking is not the one
    // inside the association.
    const bool prize = m_event != nullptr && def != nullptr && m_event->GetAmount() >= def->GetMinQuantity();
    Show(m_prize, m_insideAssoc && prize);
    Show(m_noPrize, m_insideAssoc && !prize);
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        InitComponent(m_list, list);
    }
    return IsInitialised();
}

void CRankingEventLayer::End()
{
    if (!IsInitialised())
        return;
    // The clock was given a pointer to this layer, so the layer must be taken off before it goes
    // away. m_ticking pairs this removal with the registration in OnRankingFoundCB.
    if (m_ticking)
    {
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
        m_ticking = false;
    }
    assocscreens::CloseWait(m_waitShown);
    m_event = nullptr;
    m_loaded = false;
    CBaseCCBLayer::End();
}

// Two separate routes. The general ranking loads a table through FindRanking and then refreshes it
// on a timer; the ranking inside the association loads the members' profiles once and uses neither
// the table nor the timer.
void CRankingEventLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (!IsInitialised())
        return;
    if (!m_insideAssoc)
    {
        FindRanking();
        return;
    }
    // The members' public profiles first: they give the rows' nicks, clubs and shields.
    const CAssociationData* assoc = OwnAssociation();
    CChampionshipMgr* championship = CChampionshipMgr::GetInstance();
    // Without an association or a championship manager no profiles can be requested, so the screen
    // is built straight away from what is at hand.
    if (assoc == nullptr || championship == nullptr)
    {
        InitInternalRanking();
        return;
    }
    assocscreens::Wait("##IDS_EVENT_RANKING_UPDATING##", m_waitShown);
    // The other members: the player's own profile is at hand (and a loaded copy of his blackboard
    // would be a second record of his own).
    CChampionshipLookups::TUsers members(assoc->GetMembers().begin(), assoc->GetMembers().end());
    members.erase(CDataServices::GetLoggedUserId());
    Await(championship->GetMPSharedProfilesArray(members, false, true), this, &CRankingEventLayer::OnGetProfilesReadyCB);
}

CSceneLayer::TDisplayConfig CRankingEventLayer::GetDisplayConfig() const
{
    // Over the layer below, which stays visible.
    TDisplayConfig config = TDisplayConfig::Screen();
    config.hideBelow = false;
    return config;
}

CHeaderCompMain::THeaderDisplayInfo CRankingEventLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Context(Localized("##IDS_EVENT_RANKING_TITLE##"), Localized("##IDS_EV_TAB##"));
}

// Starts each load, both the first from onEnter and the later ones from RefreshTime. Clearing
// m_loaded also serves as a lock: RefreshTime returns while it is false, so the ticks that pass
// during a load do not start another one.
void CRankingEventLayer::FindRanking()
{
    CRankingMgr* rankings = CRankingMgr::GetInstance();
    if (rankings == nullptr || m_event == nullptr)
        return;
    assocscreens::Wait("##IDS_EVENT_RANKING_UPDATING##", m_waitShown);
    m_loaded = false;
    ++m_loads;
    Await(rankings->LoadRankingEventData(m_eventID), this, &CRankingEventLayer::OnRankingFoundCB);
}

// A failed load leaves m_loaded false, so the countdown does not run and the ticks start no new
// load. After a success, m_loaded and m_retryAt must be set before RefreshTime, which reads both.
void CRankingEventLayer::OnRankingFoundCB(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    if (result == nullptr || !result->IsSucceeded() || m_event == nullptr)
        return;
    m_loaded = true;
    // Reloads pass through here again, so the layer registers with the clock only the first time.
    if (!m_ticking)
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
        {
            clock->AddTickableObj(this);
            m_ticking = true;
        }
    const CRankingMgr* rankings = CRankingMgr::GetInstance();
    const CRankingEventData* table = rankings != nullptr ? rankings->GetRankingEventData(m_eventID) : nullptr;
    const CEventDef* def = m_event->GetEventDef();
    // A reload that brought no newer table waits a whole interval before the next one.
    const int interval = def != nullptr ? def->GetRankingUpdateTime() : 1200;
    // With an update at 1000, an interval of 600 and the time at 1700, the next update was due at
    // 1600, so the retry moves to 2300. With an update at 1500 it is due at 2100 and the retry
    // stays 0. Without this delay a stale table would make RefreshTime load again at once, over
    // and over. The sum is made in long long so that it cannot overflow an int.
    m_retryAt = table != nullptr && static_cast<long long>(table->GetUpdate()) + interval <= CDataServices::Now()
                    ? CDataServices::Now() + interval
                    : 0;
    // The ranking of a finished event is no longer refreshed, so it needs no countdown.
    if (!m_event->IsFinished())
        RefreshTime();
    if (m_event->IsAssociation())
        InitAssocRanking();
    else
        InitNormalRanking();
    // Written after the ranking is built, because InitAssocRanking and InitNormalRanking both
    // reset these two labels to "-".
    const int position = m_event->GetPosRanking();
    SetText(m_playerPosition, position > 0 ? std::to_string(position) : "-");
    SetText(m_playerCounter, std::to_string(m_event->GetTotalAmount()));
    VexaLogger("INFO", "CRankingEventLayer: event %s, %d rows", m_eventID.c_str(), m_rows);
}

void CRankingEventLayer::Tick()
{
    if (m_event != nullptr && !m_event->IsFinished())
        RefreshTime();
}

// Shows the time left until the next load, or starts that load. With an update at 1000 and an
// interval of 600, the label shows 150 left at 1450, and at 1600 nothing is left and FindRanking
// runs.
void CRankingEventLayer::RefreshTime()
{
    if (!m_loaded || m_event == nullptr)
        return;
    const CRankingMgr* rankings = CRankingMgr::GetInstance();
    const CRankingEventData* table = rankings != nullptr ? rankings->GetRankingEventData(m_eventID) : nullptr;
    const CEventDef* def = m_event->GetEventDef();
    const int interval = def != nullptr ? def->GetRankingUpdateTime() : 1200;
    const int now = CDataServices::Now();
    long long due = table != nullptr ? static_cast<long long>(table->GetUpdate()) + interval : now;
    // The later of the two moments wins, so a retry set after a stale table holds back the load
    // that the table's own age would ask for.
    if (m_retryAt > due)
        due = m_retryAt;
    const long long remaining = due - now;
    if (remaining < 1)
    {
        FindRanking();
        return;
    }
    SetLocalizedText(m_update, "##IDS_RANK_EVENT_NEXT_UPDATE##", {Utils::TimeToString(static_cast<int>(remaining))});
}

// Fills the player's own panel first and the list after it, so the panel is complete even when
// there is no list or no table.
void CRankingEventLayer::InitNormalRanking()
{
    SetLocalizedText(m_description, "##IDS_EVENT_RANKING_EXPL##");
    SetLocalizedText(m_rankCaption, "##IDS_RANK_TABLE_RANK##");
    SetLocalizedText(m_userCaption, "##IDS_EVENT_RANKING_USER_POINTS##");
    SetLocalizedText(m_counterCaption, "##IDS_EVENT_RANKING_USER##");
    const CSharedProfileData* own = OwnProfile();
    SetText(m_playerName, own != nullptr ? own->GetNick() : std::string());
    CShadowLabel::LinkUser(m_playerName, CDataServices::GetLoggedUserId(), MainDataID());
    SetText(m_playerClub, own != nullptr ? own->GetProfileInfo().teamName : std::string());
    SetText(m_playerPosition, "-");
    SetText(m_playerCounter, "-");
    InitComponent(m_shield, CProfileNode::SPNInitInfo(false, CDataServices::GetLoggedUserId(), MainDataID(),
                                                      CProfileMgr::CreateNode(OwnShield())));
    if (m_list == nullptr)
        return;
    m_list->Clear();
    m_rows = 0;
    const CRankingMgr* rankings = CRankingMgr::GetInstance();
    const CRankingEventData* table = rankings != nullptr ? rankings->GetRankingEventData(m_eventID) : nullptr;
    if (table == nullptr)
        return;
    // The place is simply the order of the rows in the table, which therefore has to come sorted.
    // Equal amounts still get different places: the third row shows "3" even if it ties with the
    // second.
    int position = 0;
    for (const CRankingEventData::TRankingPosition& row : table->GetPlayerRows())
    {
        CRankingSlot::TRSInfo slot;
        slot.position = std::to_string(++position);
        slot.nick = row.nick;
        slot.club = row.teamName;
        slot.userId = row.userID;
        slot.profileId = row.userDataID;
        slot.points = Utils::FormatNumber(row.amount, false);
        slot.shield = row.shield;
        // Fixed for this ranking, which applies no minimum; _FillMembers works it out for each
        // member instead.
        slot.prize = true;
        m_list->AddElement(slot, false);
        ++m_rows;
    }
}

// The counterpart of InitNormalRanking for associations: the association's name, link and shield
// stand where the player's would, and the rows use the association slot with the amount in its
// prestige field.
void CRankingEventLayer::InitAssocRanking()
{
    SetLocalizedText(m_description, "##IDS_EV_ASSOCIATION_RANK_DESC##");
    SetLocalizedText(m_rankCaption, "##IDS_RANK_TABLE_RANK##");
    SetLocalizedText(m_userCaption, "##IDS_EV_ASSOCIATION_REQ##");
    SetLocalizedText(m_counterCaption, "##IDS_EVENT_RANKING_USER##");
    const CAssociationData* assoc = OwnAssociation();
    SetText(m_assocLbl, assoc != nullptr ? assoc->GetOriginalName() : std::string());
    if (assoc != nullptr)
        CShadowLabel::LinkAssociation(m_assocLbl, assoc->GetId());
    Show(m_assocLbl, true);
    SetText(m_playerPosition, "-");
    SetText(m_playerCounter, "-");
    if (assoc != nullptr)
        InitComponent(m_shield, CProfileNode::SPNInitInfo(true, assoc->GetId(), "", CProfileMgr::CreateNode(assoc->GetShield())));
    if (m_list == nullptr)
        return;
    m_list->Clear();
    m_rows = 0;
    const CRankingMgr* rankings = CRankingMgr::GetInstance();
    const CRankingEventData* table = rankings != nullptr ? rankings->GetRankingEventData(m_eventID) : nullptr;
    if (table == nullptr)
        return;
    int position = 0;
    for (const CRankingEventData::TAssocRankingPos& row : table->GetAssocRows())
    {
        CRankingAssociationsSlot::TRSInfo slot;
        slot.position = std::to_string(++position);
        slot.prestige = Utils::FormatNumber(row.amount, false);
        slot.name = row.assocName;
        slot.shield = row.badge;
        slot.assocId = row.assocID;
        m_list->AddElement(slot, false);
        ++m_rows;
    }
}

// Builds the ranking inside the association. m_update carries the minimum quantity here and not a
// countdown; RefreshTime does not overwrite it, since this route never loads a table or registers
// with the clock.
void CRankingEventLayer::InitInternalRanking()
{
    SetLocalizedText(m_description, "##IDS_EVENT_RANKING_EXPL##");
    SetLocalizedText(m_rankCaption, "##IDS_RANK_TABLE_RANK##");
    SetLocalizedText(m_userCaption, "##IDS_EVENT_RANKING_USER_POINTS##");
    SetLocalizedText(m_counterCaption, "##IDS_EVENT_RANKING_USER##");
    const CEventDef* def = m_event != nullptr ? m_event->GetEventDef() : nullptr;
    const int minimum = def != nullptr ? def->GetMinQuantity() : 0;
    SetLocalizedText(m_update, "##IDS_ASSOC_EVENT_MIN_TASKS##", {Utils::FormatNumber(minimum, true)});
    const CSharedProfileData* own = OwnProfile();
    SetText(m_playerName, own != nullptr ? own->GetNick() : std::string());
    CShadowLabel::LinkUser(m_playerName, CDataServices::GetLoggedUserId(), MainDataID());
    SetText(m_playerClub, own != nullptr ? own->GetProfileInfo().teamName : std::string());
    // Only a default: _FillMembers replaces it when the player is in the ranking with an amount
    // above zero.
    SetText(m_playerPosition, "-");
    SetText(m_playerCounter, m_event != nullptr ? std::to_string(m_event->GetAmount()) : "-");
    InitComponent(m_shield, CProfileNode::SPNInitInfo(false, CDataServices::GetLoggedUserId(), MainDataID(),
                                                      CProfileMgr::CreateNode(OwnShield())));
    _FillMembers();
}

// On failure the wait popup is closed, a warning is logged and the ranking is not built. On
// success the looks are gathered by user id before InitInternalRanking runs, because _FillMembers
// reads them while making its rows.
void CRankingEventLayer::OnGetProfilesReadyCB(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    const auto* loaded = dynamic_cast<const CChampionshipLookups::TListResult*>(result);
    if (result == nullptr || !result->IsSucceeded() || loaded == nullptr)
    {
        VexaLogger("WARN", "CRankingEventLayer: the members' profiles of event %s did not load (%d)", m_eventID.c_str(),
                   result != nullptr ? result->GetErrorCode() : -1);
        return;
    }
    m_memberLooks.clear();
    // The player was taken out of the request in onEnter, so his entry is added from the profile
    // at hand.
    if (const CSharedProfileData* own = OwnProfile())
        m_memberLooks[CDataServices::GetLoggedUserId()] =
            SMemberLook{own->GetNick(), own->GetProfileInfo().teamName, own->GetId(), own->GetProfileInfo().shieldItems};
    for (const auto& entry : loaded->GetResult())
    {
        const CSharedProfileData* profile = entry.second.profile;
        // A member whose profile is missing gets no entry, and his row falls back to the user id
        // as its name.
        if (profile == nullptr)
            continue;
        SMemberLook look;
        look.nick = profile->GetNick();
        look.club = profile->GetProfileInfo().teamName;
        look.profileId = profile->GetId();
        look.shield = profile->GetProfileInfo().shieldItems;
        m_memberLooks[entry.first] = look;
    }
    VexaLogger("INFO", "CRankingEventLayer: event %s, %d members' profiles", m_eventID.c_str(),
               static_cast<int>(m_memberLooks.size()));
    InitInternalRanking();
}

// Needs both the event's association record and the player's association; if either is missing the
// list is left empty. The places follow the order of the internal ranking, so that order has to be
// by rank.
void CRankingEventLayer::_FillMembers()
{
    if (m_list == nullptr)
        return;
    m_list->Clear();
    m_rows = 0;
    const CSharedAssocEventData* record = m_event != nullptr ? m_event->GetAssocRecord() : nullptr;
    const CAssociationData* assoc = OwnAssociation();
    if (record == nullptr || assoc == nullptr)
        return;
    const CEventDef* def = m_event->GetEventDef();
    const int minimum = def != nullptr ? def->GetMinQuantity() : 0;
    const CSharedProfileData* own = OwnProfile();
    int position = 0;
    const std::string me = CDataServices::GetLoggedUserId();
    for (const CSharedAssocEventData::SInternalRankEntry& entry : record->GetInternalRanking())
    {
        ++position;
        // A member who has contributed nothing still has a row with a place, but the player's own
        // panel keeps its "-" until his amount is above zero.
        if (entry.amount > 0 && entry.userID == me)
            SetText(m_playerPosition, std::to_string(position));
        CRankingSlot::TRSInfo slot;
        slot.position = std::to_string(position);
        const auto look = m_memberLooks.find(entry.userID);
        // The association's own record of the member's data id is the fallback, used when no
        // profile was loaded for him; a loaded look overwrites it below. In the same case the name
        // becomes the player's own nick for himself and the bare user id for the others.
        slot.profileId = assoc->GetMemberDataID(entry.userID);
        if (look != m_memberLooks.end())
        {
            slot.nick = look->second.nick;
            slot.club = look->second.club;
            slot.shield = look->second.shield;
            slot.profileId = look->second.profileId;
        }
        else
            slot.nick = entry.userID == me && own != nullptr ? own->GetNick() : entry.userID;
        slot.userId = entry.userID;
        slot.points = Utils::FormatNumber(entry.amount, false);
        // Reaching the minimum exactly is enough: with a minimum of 5, an amount of 5 has the
        // prize and 4 does not.
        slot.prize = entry.amount >= minimum;
        m_list->AddElement(slot, false);
        ++m_rows;
    }
    VexaLogger("INFO", "CRankingEventLayer: event %s, %d members", m_eventID.c_str(), m_rows);
}
