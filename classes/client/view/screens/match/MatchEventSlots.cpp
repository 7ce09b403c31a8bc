/*
 * Fills the list rows of the live match from a match event or a power move. CMatchEventSlot::Init
 * resets the widgets and then runs one of three builders by mode; they share the helpers for time,
 * icons and players. The attacking side and the quality of the result together decide colours,
 * mirroring and whose player is shown. Close later swaps the bar for an arrow, completes a clash
 * with the players not yet shown and tints the arrow by the winner. The goal row gets its whole
 * look in Init. Both rows keep plain pointers to match data, which End sets to null without
 * deleting.
 */
#include "view/screens/match/MatchEventSlots.h"

#include "content/MatchEventDefs.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"
#include "logic/match/MatchEvent.h"
#include "logic/match/MatchPowerMove.h"
#include "logic/match/MatchTeam.h"
#include "system/LocalizationMgr.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/match/MatchIcons.h"
#include "view/screens/match/MiniFieldComp.h"
#include "view/screens/match/PowerMoveWidgets.h"

#include "kengine/IntervalActions.h"
#include "kengine/Label.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

using layoutmembers::Bind;
using layoutmembers::Is;

namespace
{
// Indexes into m_icons, named by place on screen and not by team. A clash seats the local player
// left and the visitor right, while a normal row mostly has the event's icon left and a player
// right.
enum EIcon
{
    eLeft = 0,
    eCenter = 1,
    eRight = 2,
};

// Accepts null and nodes without colour support: the dynamic_cast then gives null and nothing is
// painted.
void Paint(kengine::Node* node, const kengine::Color3B& colour)
{
    if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(node))
        rgba->setColor(colour);
}

// Null when the list is too short, so a substitution with one participant still gets a second
// icon, only without card data.
CTeamPlayer* First(const std::vector<CTeamPlayer*>& players, std::size_t index = 0)
{
    return index < players.size() ? players[index] : nullptr;
}

// True for the two attack qualities only. Any other value counts as not prevailing, so _InitNormal
// then turns to participantsB.
bool Prevails(int quality)
{
    return quality == Match::eQualityAttackClear || quality == Match::eQualityAttack;
}
} // namespace

// --- Event row ---

CMatchEventSlot::~CMatchEventSlot()
{
    // A virtual call in a destructor stops at this class, so this End runs here even if a subclass
    // overrides it.
    End();
}

const CBaseCCBLayer::TMemberTable* CMatchEventSlot::GetMemberTable() const
{
    // Built on the first call and shared by all rows, which works because the entries are pointers
    // to members and not addresses inside one row.
    static const TMemberTable kMembers = {
        Member("eventBar", &CMatchEventSlot::m_eventBar),
        Member("eventBarArrow", &CMatchEventSlot::m_eventBarArrow),
        Member("leftIcon", &CMatchEventSlot::m_icons, eLeft),
        Member("centerIcon", &CMatchEventSlot::m_icons, eCenter),
        Member("rightIcon", &CMatchEventSlot::m_icons, eRight),
        Member("minutoDisplay", &CMatchEventSlot::m_minute),
        Member("overtime", &CMatchEventSlot::m_overtime),
        Member("accionDisplay", &CMatchEventSlot::m_action),
        Member("tacticalNode", &CMatchEventSlot::m_tacticalNode),
        Member("tacticalLabel", &CMatchEventSlot::m_tacticalLabel),
        Member("tacticalBG", &CMatchEventSlot::m_tacticalBG),
        Member("compEventoSJCCB", &CMatchEventSlot::m_steps, eSub),
        Member("superJugadaLbl", &CMatchEventSlot::m_powerMoveLabel),
    };
    return &kMembers;
}

kengine::Node* CMatchEventSlot::GetIconNode(int index) const
{
    // An index outside 0 to 2 gives null, and so does a place the layout has not filled.
    return index >= 0 && index < 3 ? m_icons[index] : nullptr;
}

bool CMatchEventSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CExpandableSlot::Init(info))
        return false;
    Enable(false);
    // An info of another type makes the cast null; the row then becomes a normal one without an
    // event, and _InitNormal returns at once.
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_mode = record != nullptr ? record->mode : eModeNormal;
    m_event = record != nullptr ? record->event : nullptr;
    m_powerMove = record != nullptr ? record->powerMove : nullptr;
    // Close reads these flags, so they must be cleared here or a reused clash row would keep its
    // player places empty.
    m_localShown = m_visitorShown = false;
    for (kengine::Node* icon : m_icons)
        if (icon != nullptr)
        {
            // A clash and a substitution shrink the centre icon to 0.6, and the warning icon is
            // added without clearing its node. Both would carry over into the next use of the row
            // without this reset.
            icon->removeAllChildrenWithCleanup(true);
            icon->setScale(1.0f);
        }
    if (m_overtime != nullptr)
        m_overtime->setOpacity(150);
    if (m_tacticalNode != nullptr)
        m_tacticalNode->setVisible(false);
    if (m_eventBarArrow != nullptr)
        m_eventBarArrow->setVisible(false);
    // Bar visible and arrow hidden is the open state; Close turns it round.
    if (m_eventBar != nullptr)
        m_eventBar->setVisible(true);
    SetText(m_action, "");
    // Only _InitPowerMove shows this title again.
    if (m_powerMoveLabel != nullptr)
    {
        m_powerMoveLabel->setString("");
        m_powerMoveLabel->setVisible(false);
    }
    // Any mode other than these two, even an unknown number, is built as a normal row.
    if (m_mode == eModeCardClash)
        _InitCardClash();
    else if (m_mode == eModePowerMove)
        _InitPowerMove();
    else
        _InitNormal();
    return true;
}

void CMatchEventSlot::End()
{
    for (kengine::Node* icon : m_icons)
        if (icon != nullptr)
            icon->removeAllChildrenWithCleanup(true);
    m_event = nullptr;
    // The steps and their links go with the base End.
    m_powerMove = nullptr;
    CExpandableSlot::End();
}

bool CMatchEventSlot::_LocalAttacks() const
{
    // A row without an event or without an attacking team counts as a rival attack.
    const CMatchTeam* attacker = m_event != nullptr ? m_event->GetAttackingTeam() : nullptr;
    return attacker != nullptr && attacker->IsLocal();
}

void CMatchEventSlot::_Colour(const kengine::Color3B& colour)
{
    // The arrow is painted while still hidden, so it already has a colour when Close shows it and
    // there is no winner to tint it by.
    Paint(m_eventBar, colour);
    Paint(m_eventBarArrow, colour);
}

void CMatchEventSlot::_SetupEventTime(const SMatchTime& time)
{
    if (m_minute != nullptr)
    {
        m_minute->setVisible(true);
        SetText(m_minute, matchicons::MinuteText(time.half, time.minute));
    }
    if (m_overtime != nullptr)
    {
        const std::string added = matchicons::AddedTimeText(time.minute);
        // The label is shown only when there is added time to print. Visibility is set both ways
        // because _InitNormal can have hidden the label before.
        m_overtime->setVisible(!added.empty());
        SetText(m_overtime, added);
    }
}

void CMatchEventSlot::_InitPowerMove()
{
    // The power move's title reads from its team's side.
    const CMatchTeam* team = m_powerMove != nullptr ? m_powerMove->GetTeam() : nullptr;
    // Without a team the title uses the wording of the own side.
    if (m_powerMoveLabel != nullptr)
    {
        m_powerMoveLabel->setVisible(true);
        m_powerMoveLabel->setString(
            Localized(team == nullptr || team->IsLocal() ? CMatchPowerMove::kOwnDescription
                                                         : CMatchPowerMove::kRivalDescription));
        m_powerMoveLabel->setOpacity(255);
    }
    // The power move's own half and minute come first; the event's time is only the fallback. With
    // neither, the time labels stay untouched.
    if (m_powerMove != nullptr)
    {
        SMatchTime time;
        time.half = m_powerMove->GetHalf();
        time.minute = m_powerMove->GetMinute();
        _SetupEventTime(time);
    }
    else if (m_event != nullptr)
        _SetupEventTime(m_event->GetTime());
    _Colour(matchicons::kBlue);
    InitComponent(m_steps, CPowerMoveSteps::TStepsInitInfo(m_powerMove));
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation("superJugadaInicio");
}

void CMatchEventSlot::_InitCardClash()
{
    if (m_event == nullptr)
        return;
    // Uses the intro text and not the result text, since the row is open while the clash plays.
    // For the same reason the bar stays blue whatever the outcome.
    SetText(m_action, m_event->GetIntroText());
    _SetupEventTime(m_event->GetTime());
    _Colour(matchicons::kBlue);
    _SetupCardClashIcon(m_icons[eCenter]);
    if (m_icons[eCenter] != nullptr)
        m_icons[eCenter]->setScale(0.6f);
    // Puts an icon without card data on each side, already in the right club. ShowLocalPlayer and
    // ShowVisitorPlayer replace them later.
    _SetupPlayerIcon(m_icons[eLeft], nullptr, true, false);
    _SetupPlayerIcon(m_icons[eRight], nullptr, false, false);
}

void CMatchEventSlot::_InitNormal()
{
    if (m_event == nullptr)
        return;
    const CMatchEvent::SResult& result = m_event->GetResult();
    SetText(m_action, result.text);
    // Events of category 5 carry no time in the list, so both labels are hidden instead of filled.
    if (m_event->GetCategory() == 5)
    {
        if (m_minute != nullptr)
            m_minute->setVisible(false);
        if (m_overtime != nullptr)
            m_overtime->setVisible(false);
    }
    else
        _SetupEventTime(m_event->GetTime());
    if (result.critical && m_tacticalNode != nullptr)
    {
        m_tacticalNode->setVisible(true);
        if (GetCCBAnimationMgr() != nullptr)
            RunAnimation("anim");
        SetText(m_tacticalLabel, Localized("##IDS_TACTICAL_VANTAGE##"));
    }
    const bool local = _LocalAttacks();
    CTeamPlayer* attacker = First(result.participantsA);
    // The prevailing side's first player, on that side.
    const bool attackPrevails = Prevails(result.quality);
    // participantsA belongs to the attackers and participantsB to the defenders. Example: the
    // rival attacks (local is false) and the defence holds, so attackPrevails is false, the first
    // of participantsB is taken and prevailingLocal becomes true: a local defender in the local
    // club.
    CTeamPlayer* prevailing = attackPrevails ? attacker : First(result.participantsB);
    const bool prevailingLocal = attackPrevails ? local : !local;
    const bool booked = !result.yellowCarded.empty() || !result.redCarded.empty();
    const int type = result.type;
    const int defType = m_event->GetEventType();
    // The one result that uses all three places: participant 0 left, the event's icon small in the
    // centre, participant 1 right. Both players are drawn in the club of the attacking side.
    if (type == Match::eResSubstitution)
    {
        _SetupPlayerIcon(m_icons[eLeft], attacker, local, false);
        _SetupEventIcon(m_icons[eCenter]);
        if (m_icons[eCenter] != nullptr)
            m_icons[eCenter]->setScale(0.6f);
        _SetupPlayerIcon(m_icons[eRight], First(result.participantsA, 1), local, false);
        return;
    }
    // Higher result types keep their text and time but get no icons and no colour from the event.
    if (type > Match::eResInjury + 1)
        return;
    // This call also colours the bar and the arrow, so it must come before the switch, where
    // eResNone returns without a player.
    _SetupEventIcon(m_icons[eLeft]);
    switch (type)
    {
    case Match::eResNone:
        return;
    case Match::eResGoal:
        // A goal shows the player of the side that prevailed, while the cases below show the
        // attacker whatever the quality.
        return _SetupPlayerIcon(m_icons[eRight], prevailing, prevailingLocal, false);
    case Match::eResShotOff:
    case Match::eResFoul:
    case Match::eResPenalty:
        // The warning needs both a local attack and at least one yellow or red card in the result.
        if (local && booked)
            _SetupWarningIcon(m_icons[eCenter]);
        return _SetupPlayerIcon(m_icons[eRight], attacker, local, false);
    case Match::eResInjury:
    // The value right after eResInjury shares this case. Here a local attack is enough for the
    // warning, with no card needed.
    case Match::eResInjury + 1:
        if (local)
            _SetupWarningIcon(m_icons[eCenter]);
        return _SetupPlayerIcon(m_icons[eRight], attacker, local, false);
    default:
        break;
    }
    // Advances, rebounds, saves, corners and throw-ins.
    if (defType == 17 || defType == 18)
        _SetupPlayerIcon(m_icons[eRight], attacker, local, false);
    else if (defType != 20)
        _SetupPlayerIcon(m_icons[eRight], prevailing, prevailingLocal, false);
}

// Sets the colour of the row as well as the icon. For kinds 1 to 3 the result reads from the local
// side: green and unmirrored if it prevails, red and mirrored if the rival does.
void CMatchEventSlot::_SetupEventIcon(kengine::Node* node)
{
    if (m_event == nullptr)
        return;
    const CMatchEvent::SResult& result = m_event->GetResult();
    const bool local = _LocalAttacks();
    const int kind = m_event->GetKind();
    bool mirrored = false;
    if (kind == 0)
    {
        const int category = m_event->GetCategory();
        // For kind 0 only categories 3 and 4 have a colour, red when the local team is the
        // attacking one. The others lose their bar altogether.
        if (category == 3 || category == 4)
            _Colour(local ? matchicons::kRed : matchicons::kGreen);
        else if (m_eventBar != nullptr)
            m_eventBar->setVisible(false);
        mirrored = !local;
    }
    else if (kind >= 1 && kind <= 3)
    {
        if (Prevails(result.quality))
        {
            _Colour(local ? matchicons::kGreen : matchicons::kRed);
            mirrored = !local;
        }
        else if (result.quality == Match::eQualityDefence || result.quality == Match::eQualityDefenceClear)
        {
            _Colour(local ? matchicons::kRed : matchicons::kGreen);
            // Mirrored by the attacker's side here because the defence won: a local attack that
            // fails means the rival prevailed.
            mirrored = local;
        }
        else
            _Colour(matchicons::kWhite);
    }
    else
        _Colour(matchicons::kWhite);
    matchicons::TEventIcon icon;
    // A second yellow replaces whatever icon the result names.
    icon.icon = result.secondYellow ? kSecondYellowIcon : result.icon;
    icon.mirrored = mirrored;
    matchicons::AddEventIcon(node, icon);
}

void CMatchEventSlot::_SetupCardClashIcon(kengine::Node* node)
{
    if (m_event == nullptr)
        return;
    matchicons::TEventIcon icon;
    // Takes the icon from the event's definition and not from its result, and mirrors it only by
    // who attacks.
    icon.icon = m_event->GetEventDef() != nullptr ? m_event->GetEventDef()->GetIcon() : std::string();
    icon.mirrored = !_LocalAttacks();
    matchicons::AddEventIcon(node, icon);
}

void CMatchEventSlot::_SetupWarningIcon(kengine::Node* node)
{
    if (node == nullptr)
        return;
    // Adds to what the node already holds, unlike _SetupPlayerIcon, so it relies on Init having
    // emptied the node.
    kengine::Sprite* warning = matchicons::SpriteOrHolder(kWarningIcon);
    warning->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    warning->setPosition(kengine::Point(node->getContentSize().width / 2, node->getContentSize().height / 2));
    warning->setScale(1.25f);
    node->addChild(warning);
}

const CMatch* CMatchEventSlot::_Match() const
{
    // The event decides when the row has both an event and a power move.
    return m_event != nullptr ? m_event->GetMatch() : m_powerMove != nullptr ? m_powerMove->GetMatch() : nullptr;
}

void CMatchEventSlot::_SetupPlayerIcon(kengine::Node* node, CTeamPlayer* player, bool local, bool reveal)
{
    if (node == nullptr)
        return;
    // Emptying the node first lets a second call replace the icon instead of stacking another on
    // top.
    node->removeAllChildrenWithCleanup(true);
    // The player wears his side's club.
    const CMatch* match = _Match();
    // local picks the home team's profile, otherwise the rival's. Without a match the icon gets a
    // default profile.
    const Profile::TProfileInfo owner =
        match == nullptr ? Profile::TProfileInfo()
                         : (local ? match->GetHomeTeam() : match->GetRivalTeam()).GetProfileInfo();
    CTeamPlayerIcon::TIconInitInfo info(owner, player != nullptr ? player->GetCardData() : nullptr, reveal);
    CTeamPlayerIcon* icon = CBaseCCBLayer::CreateAndInit<CTeamPlayerIcon>(node, info);
    // Added only if it has no parent yet, because a node may not be added to a second parent.
    if (icon != nullptr && icon->getParent() == nullptr)
        node->addChild(icon);
}

void CMatchEventSlot::ShowLocalPlayer(bool reveal)
{
    if (m_event == nullptr)
        return;
    const bool local = _LocalAttacks();
    const CMatchEvent::SResult& result = m_event->GetResult();
    // The local player is the attacker when the local team attacks and the defender otherwise; the
    // visitor's method makes the opposite choice. The place stays left in both cases.
    _SetupPlayerIcon(m_icons[eLeft], First(local ? result.participantsA : result.participantsB), true, reveal);
    m_localShown = true;
}

void CMatchEventSlot::ShowVisitorPlayer(bool reveal)
{
    if (m_event == nullptr)
        return;
    const bool local = _LocalAttacks();
    const CMatchEvent::SResult& result = m_event->GetResult();
    _SetupPlayerIcon(m_icons[eRight], First(local ? result.participantsB : result.participantsA), false, reveal);
    // Tells Close that this side is done, so it does not replace the icon with an unrevealed one.
    m_visitorShown = true;
}

const CMatchTeam* CMatchEventSlot::_WinningTeam() const
{
    // A power move's row: its winner once the combo is over (none before).
    if (m_mode == eModePowerMove)
        return m_powerMove != nullptr ? m_powerMove->GetWinner() : nullptr;
    if (m_event == nullptr)
        return nullptr;
    // Depends on the order of the quality values: those below eQualityDefence give the row to the
    // attackers, that value and those above it to the defenders.
    return m_event->GetResult().quality < Match::eQualityDefence ? m_event->GetAttackingTeam()
                                                                  : m_event->GetDefendingTeam();
}

void CMatchEventSlot::Close(bool animated)
{
    CExpandableSlot::Close(animated);
    if (m_eventBarArrow != nullptr)
        m_eventBarArrow->setVisible(true);
    if (m_eventBar != nullptr)
        m_eventBar->setVisible(false);
    if (m_mode == eModeCardClash)
    {
        // Only the sides not shown during the clash are filled in, and without the reveal.
        if (!m_localShown)
            ShowLocalPlayer(false);
        if (!m_visitorShown)
            ShowVisitorPlayer(false);
    }
    const CMatchTeam* winner = _WinningTeam();
    // With no winner, such as a power move still undecided, the arrow keeps the colour it was
    // given earlier.
    if (m_eventBarArrow == nullptr || winner == nullptr)
        return;
    const kengine::Color3B colour = winner->IsLocal() ? matchicons::kGreen : matchicons::kRed;
    // Stops an earlier tint first, or two of them would change the arrow's colour at the same time
    // when Close is called twice.
    m_eventBarArrow->stopAllActions();
    m_eventBarArrow->runAction(kengine::TintTo::create(0.3f, colour.r, colour.g, colour.b));
}

// --- Goal row ---

CGoalEventSlot::~CGoalEventSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CGoalEventSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("bar", &CGoalEventSlot::m_bar),
        Member("node_right", &CGoalEventSlot::m_nodeRight),
        Member("node_left", &CGoalEventSlot::m_nodeLeft),
        Member("gol", &CGoalEventSlot::m_gol),
        Member("shineDer", &CGoalEventSlot::m_shineRight),
        Member("shineIzq", &CGoalEventSlot::m_shineLeft),
    };
    return &kMembers;
}

bool CGoalEventSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CExpandableSlot::Init(info))
        return false;
    Enable(false);
    // TSlotInitInfo here is the goal row's own nested type. The event row's info has the same
    // short name but fails this cast and leaves the row without an event.
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_event = record != nullptr ? record->event : nullptr;
    SetText(m_gol, Localized("##IDS_MATCH_GOAL##"));
    // Both sides are hidden before one is shown, so a reused row cannot show the two together.
    for (kengine::Node* node : {m_nodeRight, m_nodeLeft})
        if (node != nullptr)
            node->setVisible(false);
    const CMatchTeam* attacker = m_event != nullptr ? m_event->GetAttackingTeam() : nullptr;
    // Without an attacking team the goal is drawn as the rival's.
    const bool local = attacker != nullptr && attacker->IsLocal();
    // A local goal lights the right side and a rival goal the left, the reverse of the places
    // players have in a clash row.
    Paint(local ? static_cast<kengine::Node*>(m_shineRight) : m_shineLeft, local ? matchicons::kGreen : matchicons::kRed);
    if (kengine::Node* side = local ? m_nodeRight : m_nodeLeft)
        side->setVisible(true);
    Paint(m_bar, local ? matchicons::kGreen : matchicons::kRed);
    Paint(m_gol, local ? kengine::Color3B(155, 223, 57) : kengine::Color3B(235, 79, 2));
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation(local ? "local" : "rival");
    return true;
}

void CGoalEventSlot::End()
{
    m_event = nullptr;
    CExpandableSlot::End();
}
