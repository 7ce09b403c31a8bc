/*
 * Plays a match event's card duel as a chain of timed callbacks in which one step schedules the
 * next. CCardClashComp brings in the two cards, in an order that depends on who attacks, and opens
 * the card picker when the local side has no card yet. It then has the event calculate the clash,
 * and two CCardClashBoard objects reveal the points row by row with CCardSkillIcon, add perk
 * points and supply the totals that decide the winner. The clash and its boards read the same
 * record inside the event, so the event must stay alive until End.
 */
#include "view/screens/match/CardClash.h"

#include "content/MatchEventDefs.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"
#include "logic/match/MatchEvent.h"
#include "logic/match/MatchTeam.h"
#include "system/LocalizationMgr.h"
#include "system/SoundMgr.h"
#include "view/gui/CustomNodes.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/LayoutNodes.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/match/MatchIcons.h"
#include "view/screens/match/PlayerCardsPopup.h"

#include "kengine/EaseActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Label.h"
#include "kengine/ParticleSystem.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <algorithm>
#include <cstdio>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
// How far a card waits off its place before it enters.
constexpr float kEntryOffset = 200.0f;

void PlaySound(const char* name)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(name, false);
}

// Returns a pointer into the event's own clash info, or null without an event. The steps below
// fetch it afresh instead of keeping it, and test it for null before use.
const CMatchEvent::SCardClashInfo::SCardPoints* Record(const CMatchEvent* event, bool local)
{
    if (event == nullptr)
        return nullptr;
    const CMatchEvent::SCardClashInfo& clash = event->GetCardClashInfo();
    return local ? &clash.home : &clash.rival;
}

// An index outside the list counts as 0 points, so a record with fewer entries than the board has
// rows adds nothing for the rest.
int At(const std::vector<int>& values, int index)
{
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)] : 0;
}

// A missing record or row reads as eSkillAny, the value for which CCardSkillIcon shows its unknown
// sign.
int SkillAt(const CMatchEvent::SCardClashInfo::SCardPoints* record, int index)
{
    return record != nullptr && index >= 0 && index < static_cast<int>(record->skills.size())
               ? record->skills[static_cast<std::size_t>(index)]
               : Match::eSkillAny;
}
} // namespace

// --- Skill icon ---

CCardSkillIcon::~CCardSkillIcon()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCardSkillIcon::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("icon_defensa", &CCardSkillIcon::m_icons, Match::eSkillDefense),
        Member("icon_jugada", &CCardSkillIcon::m_icons, Match::eSkillControl),
        Member("icon_ataque", &CCardSkillIcon::m_icons, Match::eSkillAttack),
        Member("icon_incognita", &CCardSkillIcon::m_unknown),
    };
    return &kMembers;
}

kengine::Sprite* CCardSkillIcon::GetSkillSprite(int skill) const
{
    return skill >= 0 && skill < 3 ? m_icons[skill] : nullptr;
}

// Resets scale, opacity and running actions as well as visibility, because AnimSkill can leave the
// unknown sign shrunk to 0 and transparent. A skill outside 0 to 2 leaves the three skill sprites
// hidden, and an info of another type is taken as eSkillAny.
bool CCardSkillIcon::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TIconInitInfo*>(&info);
    m_skill = record != nullptr ? record->skill : Match::eSkillAny;
    for (int i = 0; i < 3; ++i)
        if (m_icons[i] != nullptr)
        {
            m_icons[i]->stopAllActions();
            m_icons[i]->setScale(1.0f);
            m_icons[i]->setOpacity(255);
            m_icons[i]->setVisible(i == m_skill);
        }
    if (m_unknown != nullptr)
    {
        m_unknown->stopAllActions();
        m_unknown->setScale(1.0f);
        if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(m_unknown))
            rgba->setOpacity(255);
        m_unknown->setVisible(m_skill == Match::eSkillAny);
    }
    return true;
}

void CCardSkillIcon::End()
{
    CBaseCCBLayer::End();
}

// Has two cases: a skill the icon already shows just pulses, for 0.2 + 0.5 + 0.2 = 0.9 s, while a
// different one is revealed in place of the unknown sign. A skill without a sprite changes no
// picture, but the win animation still plays if the row was won.
void CCardSkillIcon::AnimSkill(int skill, bool won)
{
    kengine::Sprite* sprite = GetSkillSprite(skill);
    if (skill == m_skill && sprite != nullptr)
    {
        sprite->runAction(kengine::EaseSineInOut::create(
            kengine::Sequence::create(kengine::ScaleTo::create(0.2f, 1.6f), kengine::DelayTime::create(0.5f),
                                      kengine::ScaleTo::create(0.2f, 1.0f), nullptr)));
    }
    else if (sprite != nullptr)
    {
        // The sprite was hidden by Init, so it starts transparent and at scale 0 before it is made
        // visible; otherwise it would flash at full size. It grows during the same 0.3 s in which
        // the unknown sign shrinks and fades.
        sprite->setOpacity(0);
        sprite->setVisible(true);
        sprite->setScale(0.0f);
        sprite->runAction(kengine::FadeTo::create(0.3f, 255));
        sprite->runAction(kengine::EaseSineInOut::create(
            kengine::Sequence::create(kengine::ScaleTo::create(0.3f, 1.6f), kengine::DelayTime::create(0.5f),
                                      kengine::ScaleTo::create(0.2f, 1.0f), nullptr)));
        if (m_unknown != nullptr)
        {
            m_unknown->runAction(kengine::FadeTo::create(0.3f, 0));
            m_unknown->runAction(kengine::ScaleTo::create(0.3f, 0.0f));
        }
    }
    if (won && GetCCBAnimationMgr() != nullptr)
        RunAnimation("animWin");
}

// --- Score board ---

CCardClashBoard::~CCardClashBoard()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCardClashBoard::GetMemberTable() const
{
    // The number is the key in the member map and counts from 0, while the layout names count from
    // 1: container1 and halo1 belong to row 0.
    static const TMemberTable kMembers = {
        Member("container1", &CCardClashBoard::m_containers, 0),
        Member("container2", &CCardClashBoard::m_containers, 1),
        Member("container3", &CCardClashBoard::m_containers, 2),
        Member("halo1", &CCardClashBoard::m_halos, 0),
        Member("halo2", &CCardClashBoard::m_halos, 1),
        Member("halo3", &CCardClashBoard::m_halos, 2),
        Member("score", &CCardClashBoard::m_score),
        Member("playerBase", &CCardClashBoard::m_playerBase),
        Member("oponentBase", &CCardClashBoard::m_opponentBase),
    };
    return &kMembers;
}

kengine::Node* CCardClashBoard::GetContainer(int index) const
{
    auto it = m_containers.find(index);
    return it != m_containers.end() ? it->second : nullptr;
}

kengine::Scale9Sprite* CCardClashBoard::GetHalo(int index) const
{
    auto it = m_halos.find(index);
    return it != m_halos.end() ? it->second : nullptr;
}

// Starts a fresh count: target, shown value, speed and next row go back to zero before the skill
// icons are built. An info of another type gives a local board without an event, whose rows then
// show unknown skills and add 0 points.
bool CCardClashBoard::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TCompInitInfo*>(&info);
    m_target = 0;
    m_displayed = 0.0f;
    m_speed = 0.0f;
    m_next = 0;
    SetScore(0.0f);
    m_event = record != nullptr ? record->event : nullptr;
    m_local = record == nullptr || record->local;
    if (m_playerBase != nullptr)
        m_playerBase->setVisible(m_local);
    if (m_opponentBase != nullptr)
        m_opponentBase->setVisible(!m_local);
    _SetupSkillIcons();
    for (auto& halo : m_halos)
        if (halo.second != nullptr)
        {
            halo.second->stopAllActions();
            halo.second->setOpacity(0);
        }
    scheduleUpdate();
    return true;
}

// Empties the containers, since Init adds new icons to them, and undoes what OnWinner and OnLoser
// did to the score's scale and colour, which Init does not reset itself.
void CCardClashBoard::End()
{
    for (auto& container : m_containers)
        if (container.second != nullptr)
            container.second->removeAllChildrenWithCleanup(true);
    unscheduleUpdate();
    if (m_score != nullptr)
    {
        m_score->stopAllActions();
        m_score->setScale(1.0f);
        m_score->setColor(kengine::Color3B(255, 255, 255));
    }
    m_event = nullptr;
    CBaseCCBLayer::End();
}

// Keeps the fraction in m_displayed for the next frame and shows the whole part, so 41.9 reads 41.
// Sixteen characters are enough for a 32-bit number with its sign.
void CCardClashBoard::SetScore(float score)
{
    m_displayed = score;
    if (m_score != nullptr)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%d", static_cast<int>(score));
        m_score->setString(text);
    }
}

void CCardClashBoard::_SetupSkillIcons()
{
    const auto* record = Record(m_event, m_local);
    AddSkillIcon(0, SkillAt(record, 0));
    AddSkillIcon(1, SkillAt(record, 1));
    // The last row starts as unknown whatever the record says; AddSkillPoints later passes the
    // recorded skill to AnimSkill, which uncovers it.
    AddSkillIcon(2, Match::eSkillAny);
}

void CCardClashBoard::AddSkillIcon(int index, int skill)
{
    kengine::Node* container = GetContainer(index);
    if (container == nullptr)
        return;
    CCardSkillIcon* icon = CBaseCCBLayer::CreateAndInit<CCardSkillIcon>(container, CCardSkillIcon::TIconInitInfo(skill));
    // The parent test keeps an icon that creation has already attached from being added a second
    // time.
    if (icon != nullptr && icon->getParent() == nullptr)
        container->addChild(icon);
}

// Reveals one row per call and counts the calls in m_next; calls after the last row do nothing.
// Both boards have to be called equally often, as CCardClashComp does, for the same row to appear
// on both sides.
void CCardClashBoard::AddSkillPoints()
{
    if (m_next >= kNumSkills)
        return;
    const auto* mine = Record(m_event, m_local);
    const auto* local = Record(m_event, true);
    const auto* visitor = Record(m_event, false);
    const int index = m_next;
    // The total grows at once, while the visible number follows in update. GetTarget can therefore
    // be used without waiting for the count.
    m_target += mine != nullptr ? At(mine->points, index) : 0;
    const int localPoints = local != nullptr ? At(local->points, index) : 0;
    const int visitorPoints = visitor != nullptr ? At(visitor->points, index) : 0;
    // A tied row belongs to the local side, as does a tied clash. With 12 points each, the local
    // board gets true and the visitor's false, so only one of them plays the win animation.
    const bool won = m_local ? localPoints >= visitorPoints : localPoints < visitorPoints;
    // Speed is twice the remaining gap per second, so a gap of 3 or more takes about half a second
    // whatever its size: 40 points run at 80 per second. The floor of 3 keeps small gaps brisk, so
    // 1 point runs at 6 per second.
    m_speed = std::max(3.0f, static_cast<float>(m_target) - m_displayed) * 2.0f;
    if (kengine::Scale9Sprite* halo = GetHalo(index))
        halo->runAction(kengine::EaseSineIn::create(kengine::FadeTo::create(0.25f, 255)));
    // The last child is the icon AddSkillIcon added most recently; the cast skips the animation if
    // something else sits there.
    if (kengine::Node* container = GetContainer(index); container != nullptr && !container->getChildren().empty())
        if (auto* icon = dynamic_cast<CCardSkillIcon*>(container->getChildren().back()))
            icon->AnimSkill(SkillAt(mine, index), won);
    ++m_next;
}

// Recomputes the speed from what is still to be shown, so points left over from the last row are
// absorbed into the same half-second count.
void CCardClashBoard::AddPerkPoints(int points)
{
    m_target += points;
    m_speed = std::max(3.0f, static_cast<float>(m_target) - m_displayed) * 2.0f;
}

// Counts upwards only. The step is cut to the remaining gap so that a long frame cannot carry the
// number past the total: with 2 points left, a speed of 20 and a frame of 0.5 s, it adds 2 and not
// 10.
void CCardClashBoard::update(float dt)
{
    const float target = static_cast<float>(m_target);
    if (m_displayed < target)
        SetScore(m_displayed + std::min(target - m_displayed, dt * m_speed));
}

void CCardClashBoard::OnWinner()
{
    if (m_score == nullptr)
        return;
    m_score->runAction(kengine::EaseBackOut::create(kengine::ScaleTo::create(0.6f, 1.2f)));
    m_score->runAction(kengine::TintTo::create(0.6f, 255, 255, 255));
}

void CCardClashBoard::OnLoser()
{
    if (m_score == nullptr)
        return;
    m_score->runAction(kengine::EaseBackOut::create(kengine::ScaleTo::create(0.6f, 0.8f)));
    m_score->runAction(kengine::TintTo::create(0.6f, 166, 166, 166));
}

// --- The clash ---

CCardClashComp::~CCardClashComp()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCardClashComp::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("cardLocal", &CCardClashComp::m_cardLocal, eSub),
        Member("cardVisitor", &CCardClashComp::m_cardVisitor, eSub),
        Member("boardLocal", &CCardClashComp::m_boardLocal, eSub),
        Member("boardVisitor", &CCardClashComp::m_boardVisitor, eSub),
        Member("winLabelBM", &CCardClashComp::m_winLabel),
        Member("loseLabelBM", &CCardClashComp::m_loseLabel),
        Member("backHalo", &CCardClashComp::m_backHalo),
        Member("movingLines", &CCardClashComp::m_movingLines),
        Member("iconContainer", &CCardClashComp::m_iconContainer),
        Member("cardHalos", &CCardClashComp::m_cardHalos),
        Member("rayo", &CCardClashComp::m_rayo),
        Member("perksEnfrentLocal", &CCardClashComp::m_perksLocal),
        Member("perksEnfrentVisitor", &CCardClashComp::m_perksVisitor),
        Member("particlesVS", &CCardClashComp::m_particles, 0),
        Member("particlesGrandes", &CCardClashComp::m_particles, 1),
        Member("particlesPeque", &CCardClashComp::m_particles, 2),
    };
    return &kMembers;
}

// Clears everything a previous clash may have left before it starts a new one. Without an event it
// stops after the reset, with both cards hidden and no step scheduled, so _StartClash may rely on
// m_event.
bool CCardClashComp::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // Has to come first: a step still scheduled by an earlier clash would otherwise fire into the
    // state being reset here.
    _StopClashTimers();
    const auto* record = dynamic_cast<const TCompInitInfo*>(&info);
    // The profiles are copied, so the caller's need not outlive this call. The event is kept as a
    // pointer and does have to.
    m_localProfile = record != nullptr && record->localProfile != nullptr ? *record->localProfile
                                                                          : Profile::TProfileInfo();
    m_rivalProfile = record != nullptr && record->rivalProfile != nullptr ? *record->rivalProfile
                                                                          : Profile::TProfileInfo();
    m_event = record != nullptr ? record->event : nullptr;
    m_tutorial = record != nullptr && record->tutorial;
    m_localCard = m_visitorCard = nullptr;
    m_localAngle = m_visitorAngle = 0.0f;
    m_nextSkill = 0;
    m_localFirst = m_chooseLocal = m_localWon = m_waitingForPick = false;
    if (m_rayo != nullptr)
        m_rayo->Init(CAnimableNode::TAnimInitInfo());
    for (CCardFlowCard* view : {m_cardLocal, m_cardVisitor})
        if (view != nullptr)
        {
            view->Init(CCardFlowCard::TCFCInitInfo());
            view->setVisible(false);
        }
    for (CCustomBMFontLabel* label : {m_winLabel, m_loseLabel})
        if (label != nullptr)
            label->setString("");
    if (m_backHalo != nullptr)
        m_backHalo->setColor(kengine::Color3B(162, 255, 0));
    if (m_event != nullptr)
        _StartClash();
    return true;
}

// Stops both ways a clash can continue, its scheduled steps and its wait for the card picker. The
// picker's result is shared, so a wait left open could deliver a later selection to a clash that
// is over.
void CCardClashComp::_StopClashTimers()
{
    unscheduleAllSelectors();
    if (StopAwaiting(&CPlayerCardsPopup::GetSelectionResult()))
        m_waitingForPick = false;
}

void CCardClashComp::End()
{
    _StopClashTimers();
    if (m_iconContainer != nullptr)
        m_iconContainer->removeAllChildrenWithCleanup(true);
    for (CCardFlowCard* view : {m_cardLocal, m_cardVisitor})
        if (view != nullptr)
            view->End();
    for (CCardClashBoard* board : {m_boardLocal, m_boardVisitor})
        if (board != nullptr)
            board->End();
    for (CAnimableNode* node : {m_rayo, m_movingLines, m_perksLocal, m_perksVisitor})
        if (node != nullptr)
            node->End();
    // Dropped once the timers and the wait are stopped, so no step of this clash can run
    // afterwards with the event gone.
    m_event = nullptr;
    m_localCard = m_visitorCard = nullptr;
    CBaseCCBSlot::End();
}

// An unknown attacking team counts as the visitor's attack.
bool CCardClashComp::_LocalAttacks() const
{
    const CMatchTeam* attacker = m_event != nullptr ? m_event->GetAttackingTeam() : nullptr;
    return attacker != nullptr && attacker->IsLocal();
}

// Fills the card view and moves it dx off its place, where it waits for its entry step. A null
// card leaves the view hidden but still shifted, so a card picked later can slide in from the same
// spot.
void CCardClashComp::_InitCardView(CCardFlowCard* view, CTeamPlayer* card, const Profile::TProfileInfo& profile,
                                   float dx)
{
    if (view == nullptr)
        return;
    CCardFlowCard::TCFCInitInfo info;
    info.ownerProfile = profile;
    info.card = card;
    info.hideNewMark = true;
    info.shine = false;
    info.effectiveValues = true;
    info.hideMaxValues = true;
    info.refreshNow = true;
    view->Init(info);
    view->setVisible(card != nullptr);
    view->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    view->SelectEffect(1.0f);
    view->setPositionX(view->getPositionX() + dx);
}

// Expects a non-null m_event, which Init tests. It sets up both cards and the icon, works out who
// enters first and schedules that first step after 0.2 s; the callbacks carry on from there.
void CCardClashComp::_StartClash()
{
    for (kengine::ParticleSystem* particles : m_particles)
        if (auto* custom = dynamic_cast<CCustomParticleSystem*>(particles))
            custom->Init();
    const bool localAttacks = _LocalAttacks();
    m_localCard = m_event->GetClashPlayer(true);
    m_visitorCard = m_event->GetClashPlayer(false);
    if (m_movingLines != nullptr)
    {
        m_movingLines->Init(CAnimableNode::TAnimInitInfo());
        m_movingLines->setScaleX(localAttacks ? 1.0f : -1.0f);
        if (auto* lines = dynamic_cast<kengine::RGBAProtocol*>(m_movingLines))
        {
            lines->setColor(kengine::Color3B(255, 255, 255));
            lines->setOpacity(170);
        }
    }
    _InitCardView(m_cardVisitor, m_visitorCard, m_rivalProfile, kEntryOffset);
    // The event has no local card yet, so OnPlayerChooseCard must run before OnEnterLocalCard.
    m_chooseLocal = m_localCard == nullptr;
    _InitCardView(m_cardLocal, m_localCard, m_localProfile, -kEntryOffset);
    for (CAnimableNode* perks : {m_perksLocal, m_perksVisitor})
        if (perks != nullptr)
        {
            perks->Init(CAnimableNode::TAnimInitInfo());
            perks->setVisible(false);
        }
    m_nextSkill = 0;
    m_localWon = false;
    _SetupCardClashIcon(m_iconContainer);
    const CMatchEventDef* def = m_event->GetEventDef();
    // The attacker's card enters first unless the event's kind is 1, which swaps the order. With
    // the local team attacking, kind 1 gives true != true, so the visitor enters first; with the
    // visitor attacking it gives false != true, so the local card does.
    m_localFirst = localAttacks != (def != nullptr && def->GetKind() == 1);
    // If the local side goes first, the steps are the optional choice, local card, visitor card,
    // clash. If the visitor goes first, they are visitor card, optional choice, local card, clash.
    if (m_localFirst)
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(m_chooseLocal ? &CCardClashComp::OnPlayerChooseCard
                                                                       : &CCardClashComp::OnEnterLocalCard),
                     0.2f);
    else
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnEnterVisitorCard), 0.2f);
}

void CCardClashComp::_SetupCardClashIcon(kengine::Node* node)
{
    if (node == nullptr)
        return;
    node->removeAllChildrenWithCleanup(true);
    matchicons::TEventIcon icon;
    icon.icon = m_event != nullptr && m_event->GetEventDef() != nullptr ? m_event->GetEventDef()->GetIcon() : "";
    icon.maskColor = matchicons::kBlue;
    icon.maskOpacity = 255;
    matchicons::AddEventIcon(node, icon);
}

void CCardClashComp::OnEnterLocalCard(float)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->StopAllEffects();
    if (m_cardLocal != nullptr)
    {
        // Shown here because _InitCardView hid the view if the card was still to be chosen.
        m_cardLocal->setVisible(m_localCard != nullptr);
        // MoveBy is relative and uses the same kEntryOffset as _InitCardView with the opposite
        // sign: -200 there and +200 here bring the card back to its place. A change to one needs
        // the same change to the other.
        m_cardLocal->runAction(kengine::EaseExponentialOut::create(
            kengine::MoveBy::create(0.4f, kengine::Point(kEntryOffset, 0))));
        m_cardLocal->setRotation(-4.0f);
    }
    // Kept so that OnDoCardClash can turn the card back by the same amount.
    m_localAngle = -4.0f;
    // If the local card was first, the visitor's is still to come; if not, both are in and the
    // clash can begin.
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(m_localFirst ? &CCardClashComp::OnEnterVisitorCard
                                                                 : &CCardClashComp::OnDoCardClash),
                 0.5f);
    PlaySound(CSoundMgr::FX_MATCH_CARDBATTLE_001);
    m_clashEvents.eOnLocalCardEntered(this);
}

void CCardClashComp::OnEnterVisitorCard(float)
{
    if (m_cardVisitor != nullptr)
    {
        m_cardVisitor->runAction(kengine::EaseExponentialOut::create(
            kengine::MoveBy::create(0.4f, kengine::Point(-kEntryOffset, 0))));
        m_cardVisitor->setRotation(4.0f);
    }
    m_visitorAngle = 4.0f;
    // With m_localFirst the local card is already in, so the clash follows. Otherwise the local
    // side is next, by way of the picker if it has no card. That pause is 0.6 s, longer than the
    // 0.4 s slide, so the card is at rest when the popup opens.
    if (m_localFirst)
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnDoCardClash), 0.5f);
    else if (m_chooseLocal)
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnPlayerChooseCard), 0.6f);
    else
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnEnterLocalCard), 0.5f);
    PlaySound(CSoundMgr::FX_MATCH_CARDBATTLE_001);
    m_clashEvents.eOnVisitorCardEntered(this);
}

// Schedules no next step: the clash pauses here until OnPlayerCardSelection is called with the
// picker's result.
void CCardClashComp::OnPlayerChooseCard(float)
{
    CPlayerCardsPopup::TPopupInitInfo info;
    info.powerMove = m_event != nullptr && m_event->GetMatch() != nullptr ? m_event->GetMatch()->GetCurrentPowerMove()
                                                                          : nullptr;
    info.event = m_event;
    info.tutorial = m_tutorial;
    CVexaLatentResult* result = CPlayerCardsPopup::OpenForSelection(info);
    // Set before Await so that the flag is right even if the callback comes at once. Any other
    // result object means the picker did not open for this clash.
    m_waitingForPick = result == &CPlayerCardsPopup::GetSelectionResult();
    Await(result, this, &CCardClashComp::OnPlayerCardSelection);
}

// Accepts the picker's own result, and that once: clearing m_waitingForPick makes a repeated call
// return early, so the local card cannot enter twice.
void CCardClashComp::OnPlayerCardSelection(CVexaLatentObject* result)
{
    // A refused opening (the shared failed result) leaves the clash waiting.
    if (result != &CPlayerCardsPopup::GetSelectionResult() || !m_waitingForPick)
        return;
    m_waitingForPick = false;
    CTeamPlayer* chosen = result->GetStatus() == eLatentSucceeded
                              ? dynamic_cast<CTeamPlayer*>(CPlayerCardsPopup::GetSelectionResult().GetResult())
                              : nullptr;
    if (chosen == nullptr && m_event != nullptr && m_event->GetMatch() != nullptr)
    {
        // The picker had no card to take: the match chooses the local card, as for a simulated
        // clash, rather than leaving the clash waiting for ever.
        m_event->AutoCardClashPlayer(&m_event->GetMatch()->GetHomeTeam(), nullptr);
        chosen = m_event->GetClashPlayer(true);
    }
    // May still be null if the automatic choice found no card either; the clash then goes on, and
    // OnEnterLocalCard keeps the view hidden.
    m_localCard = chosen;
    if (m_cardLocal != nullptr && m_localCard != nullptr)
        m_cardLocal->SetCard(m_localCard, false);
    // A delay of zero hands the entry to the scheduler instead of running it inside the picker's
    // callback.
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnEnterLocalCard), 0.0f);
}

void CCardClashComp::OnDoCardClash(float)
{
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation("choque cartas");
    if (m_rayo != nullptr && m_rayo->GetCCBAnimationMgr() != nullptr)
        m_rayo->RunAnimation("rayo");
    // Turns each card upright by the opposite of its entry angle: the local card stands at -4
    // degrees and is turned by +4, the visitor's the other way round.
    if (m_cardLocal != nullptr)
        m_cardLocal->runAction(kengine::RotateBy::create(0.7f, -m_localAngle));
    if (m_cardVisitor != nullptr)
        m_cardVisitor->runAction(kengine::RotateBy::create(0.7f, -m_visitorAngle));
    // Has to precede the boards' Init, which takes the skills for its icons from the event's clash
    // record. Both cards are settled by now, as this step follows their entries.
    if (m_event != nullptr)
        m_event->CalcCardClash();
    if (m_boardLocal != nullptr)
        m_boardLocal->Init(CCardClashBoard::TCompInitInfo(m_event, true));
    if (m_boardVisitor != nullptr)
        m_boardVisitor->Init(CCardClashBoard::TCompInitInfo(m_event, false));
    // The sound is timed to the end of the 0.7 s rotation, when the cards are straight.
    // OnCardsReady follows 0.3 s later.
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnCardClashEngageSoundPlay), 0.7f);
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnCardsReady), 1.0f);
}

void CCardClashComp::OnCardClashEngageSoundPlay(float)
{
    PlaySound(CSoundMgr::FX_MATCH_CARDBATTLE_002);
}

void CCardClashComp::OnCardsReady(float)
{
    m_clashEvents.eOnCardsReady(this);
    const auto* local = Record(m_event, true);
    const auto* visitor = Record(m_event, false);
    if (m_perksLocal != nullptr)
        m_perksLocal->setVisible(local != nullptr && local->perkPoints > 0);
    if (m_perksVisitor != nullptr)
        m_perksVisitor->setVisible(visitor != nullptr && visitor->perkPoints > 0);
    // Repeats every 1.2 s, longer than the 1.0 s an icon needs to be revealed, so one row's
    // animation ends before the next begins. OnAddSkillPoints stops the repetition itself.
    schedule(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnAddSkillPoints), 1.2f);
}

// One round of the count: both boards reveal their row m_nextSkill and both cards highlight the
// matching skill. The boards keep their own row counters, which stay level with m_nextSkill
// because all of them start at 0 and move once per round.
void CCardClashComp::OnAddSkillPoints(float)
{
    PlaySound(CSoundMgr::FX_MATCH_COUNTER);
    const auto* local = Record(m_event, true);
    const auto* visitor = Record(m_event, false);
    if (m_boardLocal != nullptr)
        m_boardLocal->AddSkillPoints();
    if (m_cardLocal != nullptr)
        m_cardLocal->HightlightSkill(SkillAt(local, m_nextSkill));
    if (m_boardVisitor != nullptr)
        m_boardVisitor->AddSkillPoints();
    if (m_cardVisitor != nullptr)
        m_cardVisitor->HightlightSkill(SkillAt(visitor, m_nextSkill));
    if (++m_nextSkill < CCardClashBoard::kNumSkills)
        return;
    // Ends the repeating timer after the last row; without this the rounds would go on beside the
    // steps scheduled next.
    unschedule(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnAddSkillPoints));
    // The perk step is played if at least one side has perk points; otherwise the clash goes
    // straight to the comparison.
    const bool perks = (local != nullptr && local->perkPoints > 0) || (visitor != nullptr && visitor->perkPoints > 0);
    if (perks)
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnAddPerkPoints), 1.2f);
    else
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnCardsCompare), 1.0f);
}

// Adds both sides' perk points in the same step and skips a side that has none, so its card gets
// no perk highlight.
void CCardClashComp::OnAddPerkPoints(float)
{
    PlaySound(CSoundMgr::FX_MATCH_COUNTER);
    const auto* local = Record(m_event, true);
    const auto* visitor = Record(m_event, false);
    if (local != nullptr && local->perkPoints > 0)
    {
        if (m_boardLocal != nullptr)
            m_boardLocal->AddPerkPoints(local->perkPoints);
        if (m_cardLocal != nullptr)
            m_cardLocal->HightlightPerk();
    }
    if (visitor != nullptr && visitor->perkPoints > 0)
    {
        if (m_boardVisitor != nullptr)
            m_boardVisitor->AddPerkPoints(visitor->perkPoints);
        if (m_cardVisitor != nullptr)
            m_cardVisitor->HightlightPerk();
    }
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation("perks");
    // One second is enough for the boards to finish, as a count takes about half a second at most.
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnCardsCompare), 1.0f);
}

// Decides the winner from the boards' full totals, not from the numbers on show, so a slow frame
// cannot change the outcome. A missing board counts as 0.
void CCardClashComp::OnCardsCompare(float)
{
    for (CCardFlowCard* view : {m_cardLocal, m_cardVisitor})
        if (view != nullptr)
            view->HightlightSkill(-1);
    const int local = m_boardLocal != nullptr ? m_boardLocal->GetTarget() : 0;
    const int visitor = m_boardVisitor != nullptr ? m_boardVisitor->GetTarget() : 0;
    // A tie goes to the local side.
    m_localWon = local >= visitor;
    CCardClashBoard* winner = m_localWon ? m_boardLocal : m_boardVisitor;
    CCardClashBoard* loser = m_localWon ? m_boardVisitor : m_boardLocal;
    if (winner != nullptr)
        winner->OnWinner();
    if (loser != nullptr)
        loser->OnLoser();
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnCardsResolve), 0.5f);
}

// Shows the result already held in m_localWon: the loser's card loses its selection effect, and
// the moving lines are turned the way _StartClash turns them for an attack by the winning side.
void CCardClashComp::OnCardsResolve(float)
{
    // m_localWon picks the winner's record here, so the special texts and timelines depend on the
    // winner's cleanSweep alone.
    const auto* record = Record(m_event, m_localWon);
    const bool special = record != nullptr && record->cleanSweep;
    const bool hasTimelines = GetCCBAnimationMgr() != nullptr;
    if (m_localWon)
    {
        if (m_cardVisitor != nullptr)
            m_cardVisitor->UnselectEffect(2.0f);
        if (hasTimelines)
            RunAnimation(special ? "player win especial" : "player win");
        if (m_winLabel != nullptr)
            m_winLabel->setString(Localized(special ? "##IDS_CARD_BATTLE_WIN2##" : "##IDS_CARD_BATTLE_WIN##"));
        if (m_movingLines != nullptr)
            m_movingLines->setScaleX(1.0f);
        PlaySound(CSoundMgr::FX_MATCH_CARDBATTLE_WIN);
    }
    else
    {
        if (m_cardLocal != nullptr)
            m_cardLocal->UnselectEffect(2.0f);
        if (hasTimelines)
            RunAnimation(special ? "opponent win especial" : "opponent win");
        if (m_loseLabel != nullptr)
            m_loseLabel->setString(Localized(special ? "##IDS_CARD_BATTLE_LOSE2##" : "##IDS_CARD_BATTLE_LOSE##"));
        if (m_movingLines != nullptr)
            m_movingLines->setScaleX(-1.0f);
        PlaySound(CSoundMgr::FX_MATCH_CARDBATTLE_LOSE);
    }
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardClashComp::OnCardsFinished), 3.5f);
}

// Last step of the chain; it schedules nothing more. Listeners to eOnFinished learn here that the
// result has had its 3.5 s on screen.
void CCardClashComp::OnCardsFinished(float)
{
    m_clashEvents.eOnFinished(this);
}
