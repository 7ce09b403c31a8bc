/*
 * Shows one card of a team with its name, energy or injury, bookings and position badge, and
 * handles presses on it. FillFromPlayer sets the card and notes which record is on show, while
 * UpdatePlayerStatus refreshes the rest on each tick and redraws the card's snapshot sprite when
 * the quality changes. LineUpPlayer moves the outgoing snapshot to a back container so that old
 * and new card can be animated together. A press goes to the field if the slot has one; otherwise
 * a bench slot opens a picker, sends the choice as a command and shows the result once that
 * succeeds.
 */
#include "view/screens/cards/FieldPlayerSlot.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/CardData.h"
#include "data/EventData.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "logic/Card.h"
#include "logic/EventMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/TeamPlayer.h"
#include "logic/commands/GameCmdLineUp.h"
#include "logic/match/MatchTeam.h"
#include "system/ShaderMgr.h"
#include "system/SoundMgr.h"
#include "system/SystemMgr.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardLevel.h"
#include "view/screens/cards/Field.h"
#include "view/screens/cards/PlayerCardsLayer.h"

#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Label.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"

#include <cmath>
#include <vector>

using layoutmembers::Bind;
using layoutmembers::Is;

namespace
{
// Named nodes the slot only shows and hides.
const char* const kToggled[] = {"PositionGK",    "PositionDF",      "PositionMF",  "PositionFW",
                                "PositionNone",  "PositionInjured", "yellowcard",  "redcard",
                                "cambioJugador", "status",          "nodeenergia", "nodeinjured"};

// Loan terms follow from the card's quality. Null without content or card, which Init shows as a
// price of 0.
const CAssocTransferDef* LoanOf(const CCard* card)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr && card != nullptr ? content->GetAssocTransferByQuality(card->GetQuality(false))
                                                 : nullptr;
}

// The bench steps ask for the selected team again after each wait instead of keeping a pointer
// across it.
CTeam* SelectedTeam()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetSelectedTeam() : nullptr;
}
} // namespace

// The owner profile starts as the local player's, so a caller showing somebody else's card has to
// overwrite it.
CFieldPlayerSlot::TSlotInitInfo::TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName)
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (const CGamePlayerData* data = player != nullptr ? player->GetPlayerData() : nullptr)
        profile = data->GetProfile();
}

// End returns at once if Init never ran or End was already called, so this is harmless in both
// cases.
CFieldPlayerSlot::~CFieldPlayerSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFieldPlayerSlot::GetMemberTable() const
{
    // Built on first use and shared by all slots; it holds pointers to members, not the nodes of
    // one slot.
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("cardContainer", &CFieldPlayerSlot::m_cardContainer),
            Member("backCardContainer", &CFieldPlayerSlot::m_backCardContainer),
            Member("slotButton", &CFieldPlayerSlot::m_slotButton),
            Member("playerApellido", &CFieldPlayerSlot::m_surname),
            Member("barraroja", &CFieldPlayerSlot::m_redBar),
            Member("barraverde", &CFieldPlayerSlot::m_greenBar),
            Member("porcentaje", &CFieldPlayerSlot::m_percentage),
            Member("tiempoinjured", &CFieldPlayerSlot::m_injuryTime),
            Member("warningIcon", &CFieldPlayerSlot::m_warningIcon),
            Member("nodeAsociaciones", &CFieldPlayerSlot::m_assocNode),
            Member("costeLbl", &CFieldPlayerSlot::m_costLbl),
            Member("monedasNumLbl", &CFieldPlayerSlot::m_priceLbl),
            Member("nodeIconCoste", &CFieldPlayerSlot::m_priceIcon),
        };
        // These nodes have no member of their own. They are entered by name, and SetVisible
        // reaches them through GetMember.
        for (const char* toggled : kToggled)
            members.push_back(Named(toggled));
        return members;
    }();
    return &kMembers;
}

kengine::SEL_ControlHandler CFieldPlayerSlot::onResolveCCBCCControlSelector(kengine::Object*,
                                                                            const char* name)
{
    if (Is(name, "OnSlotPressed"))
        return kengine::cccontrol_selector(&CFieldPlayerSlot::OnSlotPressed);
    return nullptr;
}

// A layout without the named node is accepted: nothing happens then.
void CFieldPlayerSlot::SetVisible(const char* name, bool visible)
{
    if (kengine::Node* node = GetMember(name))
        node->setVisible(visible);
}

void CFieldPlayerSlot::PreInitialize(const char* className)
{
    CBaseCCBSlot::PreInitialize(className);
    // The height the layout gives the container is recorded before any animation moves it. The
    // lift, line-up and change animations measure from it, and End puts the container back there.
    if (m_cardContainer != nullptr)
        m_restHeight = m_cardContainer->getPositionY();
}

bool CFieldPlayerSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // An init record of another type is accepted too; the slot then takes the defaults.
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    const TSlotInitInfo defaults;
    const TSlotInitInfo& slot = record != nullptr ? *record : defaults;
    // Set before the parts below are built, because End does nothing while it is false.
    m_initialised = true;
    setTouchEnabled(false);
    m_teamSlot = slot.teamSlot;
    m_positionType = slot.positionType;
    m_changeMark = slot.showChangeMark;
    m_field = slot.field;
    m_button = slot.button;
    m_pressable = slot.pressable;
    m_profile = slot.profile;
    m_earnedXp = slot.earnedXp;
    m_changing = false;
    m_snapshots = 0;
    if (slot.tag != -1)
        setTag(slot.tag);
    m_foreground = false;
    SetVisible("status", slot.showStatus);

    CCardFlowCard::TCFCInitInfo view;
    view.ownerProfile = m_profile;
    view.tilt = false;
    view.shine = false;
    view.hideDuplicatesMark = true;
    view.bigQuality = true;
    view.effectiveValues = true;
    // The live card view is only the source for the snapshot. It stays hidden except while
    // CreateSpriteTexture draws it.
    m_cardView = AddComponent<CCardFlowCard>(m_cardContainer, view);
    if (m_cardView != nullptr)
    {
        m_cardView->setAnchorPoint(kengine::Point(0, 0));
        m_cardView->setPosition(kengine::Point(0, -26));
        m_cardView->setScale(0.37f);
        m_cardView->setVisible(false);
    }
    if (m_redBar != nullptr)
        m_redBar->setVisible(false);
    if (m_warningIcon != nullptr)
    {
        m_warningIcon->setVisible(slot.showWarning);
        if (m_cardContainer != nullptr && m_warningIcon->getParent() == m_cardContainer)
            m_cardContainer->reorderChild(m_warningIcon, 1);
    }
    // Dragging on the button scrolls the layer that holds the field.
    if (m_field != nullptr)
        BindSlotButton(m_field->getParent());
    // -2 means nothing has been shown yet, unlike -1, which an empty slot gets. Without the
    // difference, a first fill with no card would count as already shown and the empty-slot text
    // would never be set.
    m_shownId = -2;
    m_shownData = nullptr;
    m_card = nullptr;
    if (slot.showLevel)
    {
        // Switched off before FillFromPlayer makes the snapshot; the separate CCardLevel below
        // shows the level instead.
        if (m_cardView != nullptr)
            m_cardView->ShowVisualCardLevel(false);
        CCardLevel::TCLInitInfo level;
        level.showEarnedXp = slot.showEarnedXp;
        // One step above the card view. The snapshot takes over the view's z-order, so the level
        // stays in front of it as well.
        m_cardLevel =
            AddComponent<CCardLevel>(m_cardContainer, level, (m_cardView != nullptr ? m_cardView->getZOrder() : 0) + 1);
        if (m_cardLevel != nullptr)
        {
            m_cardLevel->setAnchorPoint(kengine::Point(0, 0));
            m_cardLevel->setPosition(kengine::Point(7, 55));
            m_cardLevel->setScale(0.7f);
            m_cardLevel->setVisible(false);
        }
    }
    // Has to follow the creation of the card view and the level, both of which it fills.
    FillFromPlayer(slot.card);
    if (m_assocNode != nullptr)
        m_assocNode->setVisible(slot.showAssocCost);
    if (slot.showAssocCost)
    {
        if (m_costLbl != nullptr)
            m_costLbl->setString(popupopener::Localized("##IDS_ASSOCIATION_COST_LABEL##"));
        const CAssocTransferDef* loan = LoanOf(slot.card);
        // The same rule as in the field's hire question: slot -1 is priced in premium currency,
        // any other in coins. It picks both the number and the icon.
        const bool premium = slot.transferSlot == -1;
        if (m_priceLbl != nullptr)
            m_priceLbl->setString(Utils::FormatNumber(loan == nullptr ? 0
                                                      : premium       ? loan->GetPremiumCost()
                                                                      : loan->GetCost(),
                                                      false));
        const CGameContentMgr* content = CGameContentMgr::GetInstance();
        const CItemDef* item =
            content != nullptr
                ? content->FindDefinition<CItemDef>(premium ? CItemDef::eItemPremium : CItemDef::eItemCoins)
                : nullptr;
        if (m_priceIcon != nullptr && item != nullptr)
            if (kengine::Node* icon = item->GetItemIcon())
                m_priceIcon->addChild(icon);
    }
    if (CGameTimeMgr* time = CGameTimeMgr::GetInstance())
    {
        time->AddTickableObj(this);
        // Remembers the registration, so End removes the slot from the ticking only if it was
        // added.
        m_ticking = true;
    }
    if (CSystemMgr* system = CSystemMgr::GetInstance())
        Listen(system->m_events.eOnForeground, this, &CFieldPlayerSlot::OnAppEnterForeground);
    return true;
}

void CFieldPlayerSlot::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    if (m_ticking)
    {
        if (CGameTimeMgr* time = CGameTimeMgr::GetInstance())
            time->RemoveTickableObj(this);
        m_ticking = false;
    }
    ReleaseOwned();
    unscheduleUpdate();
    if (m_cardContainer != nullptr)
        m_cardContainer->stopAllActions();
    if (m_backCardContainer != nullptr)
    {
        m_backCardContainer->stopAllActions();
        m_backCardContainer->removeAllChildrenWithCleanup(true);
    }
    for (kengine::Sprite** sprite : {&m_snapshot, &m_previousSnapshot})
    {
        if (*sprite != nullptr)
            (*sprite)->removeFromParentAndCleanup(true);
        *sprite = nullptr;
    }
    m_cardView = nullptr;
    m_cardLevel = nullptr;
    if (m_priceIcon != nullptr)
        m_priceIcon->removeAllChildrenWithCleanup(true);
    // A stopped animation can leave the container part of the way, so it is set back to its rest
    // height.
    if (m_cardContainer != nullptr)
        m_cardContainer->setPositionY(m_restHeight);
    m_card = nullptr;
    m_team = nullptr;
    m_field = nullptr;
    m_button = nullptr;
    m_shownId = -2;
    m_shownData = nullptr;
    m_cachedQuality = -1;
    CBaseCCBSlot::End();
}

// An owner that is null or not a layer is handed on as null.
void CFieldPlayerSlot::BindSlotButton(kengine::Node* owner)
{
    if (m_slotButton == nullptr)
        return;
    // The layout binds the handler; a drag that starts on the button scrolls the owner.
    InitButton(m_slotButton, nullptr, dynamic_cast<kengine::Layer*>(owner));
}

// In a scroll list the list takes the place of the field's parent as the layer a drag scrolls. A
// hidden button is left as it is.
void CFieldPlayerSlot::InitButtons()
{
    if (m_slotButton != nullptr && m_slotButton->isVisible())
        BindSlotButton(reinterpret_cast<kengine::Node*>(GetScrollList()));
}

// Field buttons outlive a single field, so the slot is pointed at the new field and its parent
// becomes the layer to scroll. Null only detaches the slot.
void CFieldPlayerSlot::ReinitButton(CField* field)
{
    m_field = field;
    if (field != nullptr)
        BindSlotButton(field->getParent());
}

// Detaches the slot from field and card without touching the picture. Tick then leaves the status
// alone, and since the shown record stays noted, filling in the same card again needs no redraw.
void CFieldPlayerSlot::Disable()
{
    m_field = nullptr;
    m_card = nullptr;
}

// Null for an empty slot and for a card that is not a team player.
CTeamPlayer* CFieldPlayerSlot::GetTeamPlayer() const
{
    return dynamic_cast<CTeamPlayer*>(m_card);
}

// An empty slot counts as shown as well: after a fill with no card, asking for null gives true,
// while before the first fill it gives false.
bool CFieldPlayerSlot::IsShown(const CCardData* data) const
{
    // By record, not only by data id: cards that were never stored all have the id -1.
    return m_shownId != -2 && data == m_shownData;
}

void CFieldPlayerSlot::RelinkName()
{
    // The old link goes first, so repeated fills leave one rename listener instead of piling them
    // up.
    StopListening(kNameLink);
    Listen(CGamePlayerData::ms_PlayerEvent.cardRenamed, this, &CFieldPlayerSlot::OnChangeName, kNameLink);
}

void CFieldPlayerSlot::FillFromPlayer(CCard* card)
{
    const CCardData* data = card != nullptr ? card->GetCardData() : nullptr;
    // Taken over even when the record is unchanged, because a team can make new player objects
    // around the same record.
    m_card = card;
    if (!IsShown(data))
    {
        m_shownId = data != nullptr ? data->GetDataID() : -1;
        m_shownData = data;
        // Forgets the last card's quality, so the new card gets its own snapshot even if both have
        // the same quality.
        m_cachedQuality = -1;
        if (m_cardView != nullptr)
            m_cardView->SetCard(card, false);
        if (card != nullptr && data != nullptr)
        {
            if (m_surname != nullptr)
                m_surname->setString(data->GetCompactName());
            RelinkName();
        }
        else
        {
            StopListening(kNameLink);
            if (m_surname != nullptr)
                m_surname->setString(popupopener::Localized("##IDS_TEAM_EMPTYSLOT##"));
        }
        if (CTeamPlayer* player = dynamic_cast<CTeamPlayer*>(card))
        {
            m_team = player->GetTeam();
            m_cardTeamSlot = player->GetTeamSlot();
        }
        else
        {
            m_team = nullptr;
            m_cardTeamSlot = -1;
        }
        UpdatePlayerStatus(false);
    }
    else if (card != nullptr)
    {
        // Same record as before: energy, injury and bookings may have changed, but name and view
        // are kept.
        UpdatePlayerStatus(false);
    }
    if (m_cardLevel != nullptr)
    {
        m_cardLevel->UpdateWithCard(card);
        m_cardLevel->setVisible(card != nullptr);
    }
}

// Brings everything that can change under an unchanged card up to date. The force flag affects
// only the snapshot, which is otherwise redrawn just when the quality differs from the cached one,
// so calling this on each tick stays cheap.
void CFieldPlayerSlot::UpdatePlayerStatus(bool force)
{
    bool injured = false;
    if (m_card != nullptr)
    {
        const int quality = m_card->GetQuality(true);
        if (force || quality != m_cachedQuality)
        {
            // The view is refreshed first, because the snapshot is a picture of it.
            if (m_cardView != nullptr)
                m_cardView->RefreshCard(nullptr);
            CreateSpriteTexture();
            m_cachedQuality = quality;
        }
        injured = m_card->IsInjured();
        SetVisible("nodeinjured", injured);
        SetVisible("PositionInjured", injured);
        SetVisible("nodeenergia", !injured);
        if (m_redBar != nullptr)
            m_redBar->setVisible(injured);
        if (m_greenBar != nullptr)
            m_greenBar->setVisible(!injured);
        const CCardData* data = m_card->GetCardData();
        if (injured)
        {
            if (m_injuryTime != nullptr && data != nullptr)
                m_injuryTime->setString(Utils::FormatTime(data->GetInjuryTimeLeft(), true, 2, 0));
            if (m_redBar != nullptr && data != nullptr)
                m_redBar->setScaleX(data->GetInjuryTimeRatio());
        }
        else
        {
            // Rounded down once and used for both, so number and bar agree: 87.6 gives the text 87
            // and a bar scaled to 0.87.
            const int energy = static_cast<int>(std::floor(m_card->GetEnergyLevel()));
            if (m_percentage != nullptr)
                m_percentage->setString(std::to_string(energy));
            if (m_greenBar != nullptr)
            {
                m_greenBar->setScaleX(static_cast<float>(energy) / 100.0f);
                SetColour(m_greenBar,
                          m_card->IsTired() ? Utils::GetYellowLightColor() : Utils::GetGreenLightColor());
            }
        }
        // Level 2 shows the red card and level 1 the yellow one; any other level shows neither.
        SetVisible("redcard", m_card->GetSanctionLevel() == 2);
        SetVisible("yellowcard", m_card->GetSanctionLevel() == 1);
        const CTeamPlayer* player = GetTeamPlayer();
        const auto* matchTeam =
            player != nullptr ? dynamic_cast<const CMatchTeam*>(player->GetTeam()) : nullptr;
        // Needs all three: a slot that shows change marks, a player belonging to a match team, and
        // a change of that player still pending there.
        SetVisible("cambioJugador",
                   m_changeMark && matchTeam != nullptr && matchTeam->IsPendingChange(player));
    }
    else
    {
        for (const char* name :
             {"nodeinjured", "nodeenergia", "PositionInjured", "redcard", "yellowcard", "cambioJugador"})
            SetVisible(name, false);
        if (m_greenBar != nullptr)
            m_greenBar->setVisible(false);
    }
    // An injury takes the place of the position badge. Type 2 shows PositionMF when fit, but
    // PositionNone together with PositionInjured when hurt. An empty slot is never injured, so it
    // keeps the badge of its position.
    SetVisible("PositionGK", !injured && m_positionType == 0);
    SetVisible("PositionDF", !injured && m_positionType == 1);
    SetVisible("PositionMF", !injured && m_positionType == 2);
    SetVisible("PositionFW", !injured && m_positionType == 3);
    SetVisible("PositionNone", injured || m_positionType == -1);
}

// Draws the card view into a single sprite, which the animations can then move and tint as a
// whole. If the conversion yields nothing, the slot is left without a snapshot.
void CFieldPlayerSlot::CreateSpriteTexture()
{
    if (m_cardView == nullptr || m_cardContainer == nullptr)
        return;
    // A hidden node would not be drawn, so the view is shown for the conversion and hidden again
    // at the end.
    m_cardView->setVisible(true);
    const int z = m_cardView->getZOrder();
    if (m_snapshot != nullptr)
    {
        m_snapshot->removeFromParentAndCleanup(true);
        m_snapshot = nullptr;
    }
    CShaderMgr* shaders = CShaderMgr::GetInstance();
    if (kengine::Sprite* sprite = shaders != nullptr ? shaders->ConvertToSprite(m_cardView) : nullptr)
    {
        sprite->setAnchorPoint(m_cardView->getAnchorPoint());
        sprite->setPosition(m_cardView->getPosition());
        m_cardContainer->addChild(sprite, z);
        m_snapshot = sprite;
        ++m_snapshots;
    }
    m_cardView->setVisible(false);
}

void CFieldPlayerSlot::LineUpPlayer(CCard* card, bool animate, bool warning, bool delayed)
{
    // A prepared change bobs without end. It is stopped and the container put back at rest before
    // the new card goes in.
    if (m_changing)
    {
        if (m_cardContainer != nullptr)
        {
            m_cardContainer->stopAllActions();
            m_cardContainer->setPositionY(m_restHeight);
        }
        m_changing = false;
    }
    // Has to be worked out before FillFromPlayer, which notes the new record as the one on show.
    const bool changed = !IsShown(card != nullptr ? card->GetCardData() : nullptr);
    if (changed)
    {
        if (m_previousSnapshot != nullptr)
        {
            m_previousSnapshot->removeFromParentAndCleanup(true);
            m_previousSnapshot = nullptr;
        }
        if (m_backCardContainer != nullptr)
            m_backCardContainer->removeAllChildrenWithCleanup(true);
        kengine::Sprite* previous = m_snapshot;
        // The outgoing sprite is taken away from m_snapshot, since CreateSpriteTexture would
        // otherwise remove it while drawing the new card.
        m_snapshot = nullptr;
        if (previous != nullptr)
        {
            if (card != nullptr && m_backCardContainer != nullptr)
            {
                const int z = previous->getZOrder();
                // Leaving its parent drops the parent's reference, which could free the sprite
                // before the back container takes it. This extra reference bridges the gap.
                previous->retain();
                previous->removeFromParentAndCleanup(false);
                m_backCardContainer->addChild(previous, z);
                previous->release();
                m_previousSnapshot = previous;
            }
            else
            {
                // With no incoming card, or no back container, there is nothing to swap with, so
                // the old picture simply goes.
                previous->removeFromParentAndCleanup(true);
            }
        }
    }
    FillFromPlayer(card);
    // Lining up the card already on show refreshes its status without an animation.
    if (changed && animate)
        RunLineUpAnim(delayed);
    if (m_warningIcon != nullptr)
        m_warningIcon->setVisible(warning);
}

void CFieldPlayerSlot::RunLineUpAnim(bool delayed)
{
    if (m_backCardContainer != nullptr)
    {
        m_backCardContainer->stopAllActions();
        if (m_previousSnapshot != nullptr)
        {
            m_previousSnapshot->runAction(kengine::Sequence::createWithTwoActions(
                kengine::DelayTime::create(0.3f), kengine::TintTo::create(0.6f, 130, 130, 130)));
            m_backCardContainer->setPositionY(m_restHeight);
            std::vector<kengine::FiniteTimeAction*> steps;
            if (delayed)
                steps.push_back(kengine::DelayTime::create(0.3f));
            steps.push_back(
                kengine::CallFuncN::create(this, kengine::callfuncN_selector(&CFieldPlayerSlot::SoundPlay)));
            // Three quarters of the sprite's height below rest: with a rest height of 50 and a
            // sprite 100 high, the old card ends at -25.
            const float sink = m_restHeight - 0.75f * m_previousSnapshot->getContentSize().height;
            steps.push_back(kengine::EaseSineInOut::create(
                kengine::MoveTo::create(0.6f, kengine::Point(m_backCardContainer->getPositionX(), sink))));
            m_backCardContainer->runAction(kengine::Sequence::create(steps));
        }
    }
    if (m_cardContainer != nullptr)
    {
        m_cardContainer->stopAllActions();
        if (m_snapshot != nullptr)
        {
            const float rise = 0.75f * m_snapshot->getContentSize().height;
            // The container starts lower by exactly the distance the relative move adds, so it
            // ends at the rest height.
            m_cardContainer->setPositionY(m_restHeight - rise);
            std::vector<kengine::FiniteTimeAction*> steps;
            if (delayed)
                steps.push_back(kengine::DelayTime::create(0.6f));
            steps.push_back(
                kengine::CallFuncN::create(this, kengine::callfuncN_selector(&CFieldPlayerSlot::SoundPlay)));
            steps.push_back(
                kengine::EaseSineInOut::create(kengine::MoveBy::create(0.6f, kengine::Point(0, rise))));
            m_cardContainer->runAction(kengine::Sequence::create(steps));
        }
    }
}

// With changing set, the card bobs until something stops it; otherwise it glides back to rest.
// Starting from below first drops the container by half the snapshot's height.
void CFieldPlayerSlot::RunChangeAnim(bool changing, bool fromBelow)
{
    if (m_cardContainer == nullptr)
        return;
    m_cardContainer->stopAllActions();
    const float x = m_cardContainer->getPositionX();
    if (!changing)
    {
        m_cardContainer->runAction(
            kengine::EaseSineInOut::create(kengine::MoveTo::create(0.6f, kengine::Point(x, m_restHeight))));
        return;
    }
    if (m_previousSnapshot != nullptr)
        m_previousSnapshot->runAction(kengine::Sequence::createWithTwoActions(
            kengine::DelayTime::create(0.3f), kengine::TintTo::create(0.6f, 160, 160, 160)));
    if (fromBelow && m_snapshot != nullptr)
        m_cardContainer->setPositionY(m_restHeight - 0.5f * m_snapshot->getContentSize().height);
    // With a rest height of 100 the card goes to 90, then 83, then 90 again. The first move has an
    // absolute target, so the repeated relative move cannot make the card drift.
    m_cardContainer->runAction(kengine::RepeatForever::create(kengine::Sequence::createWithTwoActions(
        kengine::EaseSineOut::create(kengine::MoveTo::create(0.6f, kengine::Point(x, m_restHeight - 10))),
        kengine::EaseSineInOut::create(kengine::MoveBy::create(0.6f, kengine::Point(0, -7))))));
}

void CFieldPlayerSlot::PreparePlayerChange(CTeamPlayer* player)
{
    // Must come before the next two lines: LineUpPlayer stops a running bob and clears m_changing.
    LineUpPlayer(player, false, false, true);
    m_changing = true;
    RunChangeAnim(true, false);
}

// Settles a prepared change: the player is filled in directly, without moving the old snapshot to
// the back, and the bob ends in a glide to rest.
void CFieldPlayerSlot::ChangePlayer(CTeamPlayer* player)
{
    FillFromPlayer(player);
    // Set after the fill, whose status update may have hidden the mark. The next status update
    // decides it again from the match team.
    SetVisible("cambioJugador", true);
    m_changing = false;
    RunChangeAnim(false, false);
}

void CFieldPlayerSlot::RunLiftAnim()
{
    if (m_cardContainer == nullptr)
        return;
    m_cardContainer->stopAllActions();
    m_cardContainer->runAction(kengine::EaseSineOut::create(
        kengine::MoveTo::create(0.3f, kengine::Point(m_cardContainer->getPositionX(), m_restHeight + 5))));
}

// Aims at the absolute rest height, so a lift broken off halfway also ends there. Stopping all
// actions ends a bob too, which is why a cancelled press starts it again.
void CFieldPlayerSlot::RevertLiftAnim()
{
    if (m_cardContainer == nullptr)
        return;
    m_cardContainer->stopAllActions();
    m_cardContainer->runAction(kengine::EaseSineOut::create(
        kengine::MoveTo::create(0.3f, kengine::Point(m_cardContainer->getPositionX(), m_restHeight))));
}

void CFieldPlayerSlot::SoundPlay(kengine::Node*)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::PLAYER_CHANGE_FX, false);
}

void CFieldPlayerSlot::AnimateXp(float time)
{
    // The level runs to the record's experience plus the earned points: 120 stored and 30 earned
    // give 150.
    if (m_cardLevel != nullptr && m_card != nullptr && m_card->GetCardData() != nullptr)
        m_cardLevel->SetXp(m_card->GetCardData()->GetExperience() + m_earnedXp, time);
}

void CFieldPlayerSlot::OnChangeName(const CCardData* card)
{
    // The event reports any renamed card, so only the record shown here may change the label.
    if (m_card != nullptr && card != nullptr && m_card->GetCardData() == card && m_surname != nullptr)
        m_surname->setString(card->GetCompactName());
}

void CFieldPlayerSlot::OnAppEnterForeground(CSystemMgr*)
{
    // Only notes the return; the redraw waits for the next update, or, for a slot off the stage,
    // until it has entered again.
    m_foreground = true;
}

void CFieldPlayerSlot::Tick()
{
    // Keeps energy and the injury countdown moving without a redraw of the card.
    if (m_card != nullptr)
        UpdatePlayerStatus(false);
}

void CFieldPlayerSlot::update(float)
{
    if (!m_foreground)
        return;
    // Textures are made again once the app is back: the snapshot with them.
    m_foreground = false;
    if (m_card != nullptr)
        CreateSpriteTexture();
}

void CFieldPlayerSlot::onEnter()
{
    CBaseCCBSlot::onEnter();
    scheduleUpdate();
    // Forced, so the snapshot is made anew each time the slot enters the stage, even at an
    // unchanged quality.
    UpdatePlayerStatus(true);
}

void CFieldPlayerSlot::onExit()
{
    unscheduleUpdate();
    CBaseCCBSlot::onExit();
}

bool CFieldPlayerSlot::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (CBaseCCBSlot::ccTouchBegan(touch, event))
        OnSlotPressed(this, kTouchDown);
    // Claims the touch whatever the base class answered, but the press counts as begun only if the
    // base accepted it.
    return true;
}

void CFieldPlayerSlot::ccTouchMoved(kengine::Touch* touch, kengine::Event* event)
{
    CBaseCCBSlot::ccTouchMoved(touch, event);
}

void CFieldPlayerSlot::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    CBaseCCBSlot::ccTouchEnded(touch, event);
    OnSlotPressed(this, kTouchUpInside);
}

// Pressing down lifts the card, cancelling lowers it, and only a release inside a pressable slot
// acts. The field gets the press if slot and button are both set; otherwise the slot handles it as
// a bench place.
void CFieldPlayerSlot::OnSlotPressed(kengine::Object*, unsigned int event)
{
    if (event == kTouchDown)
    {
        if (m_pressable)
            RunLiftAnim();
        return;
    }
    if (event == kTouchCancel)
    {
        if (m_pressable)
            RevertLiftAnim();
        // Lowering the card stopped the bob of a prepared change, so it is started again.
        if (m_changing)
            RunChangeAnim(true, false);
        return;
    }
    if (event != kTouchUpInside || !m_pressable)
        return;
    RevertLiftAnim();
    if (m_field != nullptr && m_button != nullptr)
    {
        // The field's handler may let go of the shared buttons and this slot with them, so the
        // slot holds on to itself until its own listeners have been told.
        retain();
        m_field->OnSlotPressed(m_button);
        m_pressed(this);
        release();
        return;
    }
    // A slot number without a position type marks a bench place; only there does the slot open the
    // picker itself.
    if (m_teamSlot >= 0 && m_positionType == -1)
    {
        CPlayerCardsLayer::SPCInitInfo info;
        info.selectedCardId =
            m_card != nullptr && m_card->GetCardDef() != nullptr ? m_card->GetCardDef()->GetID() : -1;
        info.filter = 0;
        info.filterEx = 2;
        info.showExcluded = true;
        info.pickupEnabled = true;
        info.effectiveValues = true;
        const CTeam* team = SelectedTeam();
        info.isEvent = team != nullptr && team->GetTeamData() != nullptr && team->GetTeamData()->IsEvent();
        // An event team's bench takes only the card categories of the event being played.
        const CEventMgr* events = CEventMgr::GetInstance();
        const CEventData* active = info.isEvent && events != nullptr ? events->GetEventActive() : nullptr;
        if (active != nullptr)
            info.categories = active->GetCardCategories();
        TVexaLatentResult<CCard*>* result = CPlayerCardsLayer::OpenForSelection(info);
        if (result->IsPending())
            Await(result, this, &CFieldPlayerSlot::OnPlayerCardSelection);
    }
    m_pressed(this);
}

void CFieldPlayerSlot::OnPlayerCardSelection(CVexaLatentObject* result)
{
    auto* pick = dynamic_cast<TVexaLatentResult<CCard*>*>(result);
    CCard* chosen = pick != nullptr && pick->IsSucceeded() ? pick->GetResult() : nullptr;
    CTeam* team = SelectedTeam();
    CTeamData* teamData = team != nullptr ? team->GetTeamData() : nullptr;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // A cancelled or failed pick ends here, as does a missing team or command manager; the card
    // already in the slot stays.
    if (chosen == nullptr || chosen->GetCardData() == nullptr || teamData == nullptr || commands == nullptr)
    {
        FillFromPlayer(m_card);
        return;
    }
    CGameCommand::TResult* command = nullptr;
    if (teamData->IsEvent())
    {
        // An event team changes through the event's own command, on the event this bench shows.
        CGameCmdUpdateCardEventTeam::TSTInitInfo info;
        info.cardDataId = chosen->GetCardData()->GetDataID();
        // Slot -1 means no place on the pitch. A pick for bench place 3 is sent as slot -1 with
        // bench position 3, in both kinds of command.
        info.slot = -1;
        info.benchPosition = m_teamSlot;
        info.eventId = CGameCmdUpdateCardEventTeam::EventIdOf(teamData);
        command = commands->RunCommand<CGameCmdUpdateCardEventTeam>(info);
    }
    else
    {
        CGameCmdSetCardToTeam::TInitInfo info;
        info.cardDataId = chosen->GetCardData()->GetDataID();
        info.cardOwner = chosen->GetCardData()->GetOwner();
        info.teamDataId = teamData->GetDataID();
        info.slot = -1;
        info.benchPosition = m_teamSlot;
        info.lineUp = false;
        command = commands->RunCommand<CGameCmdSetCardToTeam>(info);
    }
    // The picture does not change yet; the slot shows the new card only after the command has
    // succeeded.
    Await(command, this, &CFieldPlayerSlot::OnCardSelectionReady);
}

// Takes the card from the team's bench rather than from the picker, so the slot shows what the
// team really holds.
void CFieldPlayerSlot::OnCardSelectionReady(CVexaLatentObject* result)
{
    if (result == nullptr || !result->IsSucceeded())
    {
        FillFromPlayer(m_card);
        return;
    }
    CTeam* team = SelectedTeam();
    CTeamPlayer* benched = nullptr;
    if (team != nullptr)
    {
        // The team's players are made again from its data before the slot keeps one.
        team->Update(0.0f);
        auto it = team->GetBench().find(m_teamSlot);
        // If the bench has nobody at this place, null is lined up and the slot shows its empty
        // text.
        benched = it != team->GetBench().end() ? it->second : nullptr;
    }
    LineUpPlayer(benched, true, false, true);
}
