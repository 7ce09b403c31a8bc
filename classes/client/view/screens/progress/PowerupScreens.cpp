/*
 * Shows the power-ups grouped by modifier and lets the player use or buy them. CPowerupsLayer
 * hosts a tab header, which builds a CPowerupsList page per type under the layer and shows one at
 * a time. A page holds a CPowerupDisplaySlot per modifier, and opening such a row adds a
 * CPowerupSelectionSlot for each available pack, whose buttons end in CGamePlayer::UsePowerup.
 * Counts and times come from the player's and the selected team's data, mostly through the
 * powerups functions, and are read again on player events or clock ticks. Components are
 * initialised before values are written to them, and clock registrations are undone in End.
 */
#include "view/screens/progress/PowerupScreens.h"

#include "content/GameContentMgr.h"
#include "data/CityServices.h"
#include "data/DataServices.h"
#include "data/TeamData.h"
#include "logic/GamePlayer.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/TimerComponent.h"

#include "kengine/IntervalActions.h"
#include "kengine/ControlButton.h"
#include "kengine/Scale9Sprite.h"

#include <cstdio>
#include <string>

namespace
{
// Null when no team is selected, so callers test the pointer before they add the team's share to a
// count. The pointer leads into the team's own data and is used at once, not stored.
const CGamePlayerData::TModifiers* TeamModifiers()
{
    const CTeamData* data = CGamePlayer::SelectedTeamData();
    return data != nullptr ? &data->GetActiveModifiers() : nullptr;
}

std::string Count(int n)
{
    // Sixteen bytes hold the longest 32-bit value, "-2147483648", which takes 11 characters and
    // the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}
} // namespace

// ---------------------------------------------------------------- shared counts

namespace powerups
{
// The player's own active modifier wins, and the selected team is asked only when the player has
// none. A null result means not active, or that there was no modifier or data to ask. Callers use
// the pointer within the same call and fetch it again on the next tick.
const CModifierDef::TActiveModifier* ActiveModifier(const CModifierDef* modifier)
{
    if (modifier == nullptr)
        return nullptr;
    if (const CGamePlayerData* data = CityServices::Player())
        if (const CModifierDef::TActiveModifier* active = data->GetActiveModifier(modifier))
            return active;
    const CTeamData* data = CGamePlayer::SelectedTeamData();
    return data != nullptr ? data->GetActiveModifier(modifier) : nullptr;
}

// Stock is kept per shop pack, so each power-up is first mapped to the pack that sells it and the
// amount is read under the pack's object id. With 2 units of one pack and 3 of another the result
// is 5, and a power-up without a pack adds nothing.
int OwnedOfModifier(const CModifierDef* modifier)
{
    const CGameContentMgr* content = CityServices::Content();
    const CGamePlayerData* data = CityServices::Player();
    if (content == nullptr || data == nullptr || modifier == nullptr)
        return 0;
    int owned = 0;
    for (const CPowerupDef* powerup : content->GetPowerupDefsByModifier(modifier))
        if (const CShopPackDef* pack = content->GetShopPackByItem(powerup))
            owned += data->GetItemAmount(pack->GetObjectId());
    return owned;
}

// New units are kept under the power-up's own id, not under the pack's object id as the owned
// amounts are. Mixing up the two ids would read another counter.
int NewOfModifier(const CModifierDef* modifier)
{
    const CGameContentMgr* content = CityServices::Content();
    const CGamePlayer* player = CGamePlayer::GetInstance();
    if (content == nullptr || player == nullptr || modifier == nullptr)
        return 0;
    int units = 0;
    for (const CPowerupDef* powerup : content->GetPowerupDefsByModifier(modifier))
        units += player->GetPowerupNewAmount(powerup->GetID());
    return units;
}

// Resets the same per-power-up counters that NewOfModifier sums, so a call to that function right
// afterwards should find nothing new. Code that still needs the old numbers has to read them
// before calling this.
void AcknowledgeModifier(const CModifierDef* modifier)
{
    const CGameContentMgr* content = CityServices::Content();
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (content == nullptr || player == nullptr || modifier == nullptr)
        return;
    for (const CPowerupDef* powerup : content->GetPowerupDefsByModifier(modifier))
        player->ResetPowerupNewAmount(powerup->GetID());
}

// Counts matching pairs, not modifiers: the inner loop runs over the ambits of the type, and each
// one that equals the modifier's ambit adds 1. Kind must match too, so a kind 1 modifier on an
// ambit shared with another type counts for the association type only. Entries without a
// definition are skipped.
int GetModifierCounter(int type, const CGamePlayerData::TModifiers& modifiers)
{
    const int kind = type == CPowerupDef::eTypeAssociation ? 1 : 0;
    int count = 0;
    for (const CModifierDef::TActiveModifier& active : modifiers)
        for (int ambit : CPowerupDef::GetAmbitsFromType(type))
            if (active.modifier != nullptr && active.modifier->GetAmbit() == ambit && active.modifier->GetKind() == kind)
                ++count;
    return count;
}

// Adds the sizes of both lists without comparing them, so a modifier active for the player and for
// the team counts twice. With 2 for the player and 1 for the team the result is 3. No type or kind
// filter applies here, unlike in GetModifierCounter.
int ActiveCount()
{
    int count = 0;
    if (const CGamePlayerData* data = CityServices::Player())
        count += static_cast<int>(data->GetActiveModifiers().size());
    if (const CGamePlayerData::TModifiers* team = TeamModifiers())
        count += static_cast<int>(team->size());
    return count;
}
} // namespace powerups

// ---------------------------------------------------------------- CPowerupsCounter

const CBaseCCBLayer::TMemberTable* CPowerupsCounter::GetMemberTable() const
{
    // The string is the node's name in the CCB layout and has to match it. The table is static, so
    // it is built on the first call and shared by all instances; the members it fills in differ
    // per instance.
    static const TMemberTable kMembers = {Member("counter", &CPowerupsCounter::m_counter)};
    return &kMembers;
}

bool CPowerupsCounter::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Starts at 0 and therefore hidden, until the owner sets a real count.
    SetCounter(0);
    return IsInitialised();
}

// The text is written even for 0, when the whole badge is hidden, so the label never keeps an old
// number for the next time it appears.
void CPowerupsCounter::SetCounter(int count)
{
    m_count = count;
    SetText(m_counter, Count(count));
    setVisible(count != 0);
}

// ---------------------------------------------------------------- CPowerupsIcon

const CBaseCCBLayer::TMemberTable* CPowerupsIcon::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("btn", &CPowerupsIcon::m_btn),
        Member("notifierLbl", &CPowerupsIcon::m_label),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CPowerupsIcon::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    // Only the layout's "btn" control gets a handler here; other names resolve to null.
    return std::string(name) == "btn" ? kengine::cccontrol_selector(&CPowerupsIcon::OnBtn) : nullptr;
}

bool CPowerupsIcon::Init(const CSceneLayer::TInitInfo& info)
{
    if (!ICityIcon::Init(info))
        return false;
    setAnchorPoint(kengine::Point(0.5f, 0.5f));
    setName(kCCBClassName);
    // -1 can't equal a real count, so the UpdateCounter call below writes the label and starts a
    // timeline even when nothing is active. Without it an icon initialised again with an unchanged
    // count would return early.
    m_count = -1;
    UpdateCounter();
    Listen(CGamePlayerData::ms_PlayerEvent.itemsRemoved, this, &CPowerupsIcon::CheckRemoveItem);
    // A power-up used or run out changes the player's data.
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CPowerupsIcon::OnPowerup);
    return IsInitialised();
}

// Does nothing when the count is unchanged. Both events call this, often without a change in the
// active modifiers, and running the timeline again would restart its animation each time.
void CPowerupsIcon::UpdateCounter()
{
    const int count = powerups::ActiveCount();
    if (count == m_count)
        return;
    // The first count after Init comes with m_count at -1 and isn't logged; only later changes
    // are.
    if (m_count >= 0)
        VexaLogger("INFO", "CPowerupsIcon: %d active", count);
    m_count = count;
    SetText(m_label, Count(count));
    // Going from 0 to 2 starts "Anim", and going back to 0 returns to the default timeline. A
    // change from 2 to 3 runs "Anim" again from its start.
    m_timeline = count > 0 ? "Anim" : "Default Timeline";
    RunAnimation(m_timeline.c_str());
}

void CPowerupsIcon::OnBtn(kengine::Object*, unsigned int)
{
    CPowerupsLayer::Open();
}

// ---------------------------------------------------------------- CPowerupSelectionSlot

CPowerupSelectionSlot::~CPowerupSelectionSlot()
{
    // Called here because a virtual call made from a base destructor no longer reaches this
    // class's End. If End has already run, its IsInitialised test makes this second call do
    // nothing.
    End();
}

const CBaseCCBLayer::TMemberTable* CPowerupSelectionSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nombre_v2", &CPowerupSelectionSlot::m_nameLabel),
        Member("descripcion_v2", &CPowerupSelectionSlot::m_descriptionLabel),
        Member("tiempo_v2", &CPowerupSelectionSlot::m_durationLabel),
        Member("cantidad", &CPowerupSelectionSlot::m_ownedLabel),
        Member("packCantidad", &CPowerupSelectionSlot::m_packQuantityLabel),
        Member("precio_v2", &CPowerupSelectionSlot::m_price),
        Member("iconContainer", &CPowerupSelectionSlot::m_iconContainer),
        Member("useButton", &CPowerupSelectionSlot::m_useButton),
        Member("nodePremiumBtn", &CPowerupSelectionSlot::m_premiumNode),
        Member("premiumBtn", &CPowerupSelectionSlot::m_premiumBtn),
        Member("notifier", &CPowerupSelectionSlot::m_notifier, eSub),
    };
    return &kMembers;
}

bool CPowerupSelectionSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseItemSlot::Init(info))
        return false;
    // The info arrives as the base type. If it is some other record the cast gives null and the
    // row starts with no new units.
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_newUnits = record != nullptr ? record->newUnits : 0;
    if (m_useButton != nullptr)
        InitComponent(m_useButton, CCustomButton::TCustomButtonInitInfo(
                                       this, "##IDS_BT_USE##", kengine::cccontrol_selector(&CPowerupSelectionSlot::OnUseButtonCB)));
    if (m_premiumBtn != nullptr)
        InitComponent(m_premiumBtn, CCustomButton::TCustomButtonInitInfo(
                                        this, "", kengine::cccontrol_selector(&CPowerupSelectionSlot::OnBuyUseButtonCB)));
    // The pack is available only once the base Init has taken the row's definition, so price and
    // buttons are set after it. Without a pack the price reads 0.
    const CShopPackDef* pack = GetPack();
    SetText(m_price, Utils::FormatNumber(pack != nullptr ? static_cast<int>(pack->GetPrice()) : 0, false));
    if (m_notifier != nullptr)
    {
        InitComponent(m_notifier, CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
        m_notifier->SetNotifier(m_newUnits);
    }
    // Comes after both buttons are initialised, as it decides which of them the player sees.
    _ShowButtons();
    return IsInitialised();
}

// Clears this class's state first and leaves the rest to the base, whose End comes last because
// the IsInitialised test above depends on it.
void CPowerupSelectionSlot::End()
{
    if (!IsInitialised())
        return;
    m_newUnits = 0;
    CBaseItemSlot::End();
}

// Shows either the use button or the premium node, never both. With 3 units owned the use button
// appears, and with 0 the premium node does. A missing pack or missing player data counts as 0
// owned.
void CPowerupSelectionSlot::_ShowButtons()
{
    const CGamePlayerData* data = CityServices::Player();
    const CShopPackDef* pack = GetPack();
    const int owned = data != nullptr && pack != nullptr ? data->GetItemAmount(pack->GetObjectId()) : 0;
    Show(m_useButton, owned > 0);
    Show(m_premiumNode, owned <= 0);
}

void CPowerupSelectionSlot::OnUseButtonCB(kengine::Object*, unsigned int)
{
    const CShopPackDef* pack = GetPack();
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (pack == nullptr || player == nullptr)
        return;
    // The row counts down its own copy of the new units, one per tap, and stops at 0. It is a copy
    // because opening the parent row has already reset the player's counters, so they can't be
    // read again here.
    if (m_newUnits > 0)
    {
        --m_newUnits;
        if (m_notifier != nullptr)
            m_notifier->SetNotifier(m_newUnits);
    }
    // False stands for using a unit already owned; the buy handler passes true to the same method.
    if (player->UsePowerup(pack->GetObjectId(), false))
        VexaLogger("INFO", "CPowerupSelectionSlot: power-up %d used", pack->GetObjectId());
    // Reads the owned amount again, so the row changes from the use button to the premium node
    // once the last unit is gone.
    _ShowButtons();
}

// Buys and uses in a single call, so no unit passes through the row's new-unit badge. A false
// result leaves the row as it was, so the player can tap again.
void CPowerupSelectionSlot::OnBuyUseButtonCB(kengine::Object*, unsigned int)
{
    const CShopPackDef* pack = GetPack();
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (pack == nullptr || player == nullptr)
        return;
    if (!player->UsePowerup(pack->GetObjectId(), true))
    {
        VexaLogger("INFO", "CPowerupSelectionSlot: power-up %d not bought (premium short)", pack->GetObjectId());
        return;
    }
    VexaLogger("INFO", "CPowerupSelectionSlot: power-up %d bought and used", pack->GetObjectId());
}

// ---------------------------------------------------------------- CPowerupDisplaySlot

CPowerupDisplaySlot::~CPowerupDisplaySlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CPowerupDisplaySlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nombre_v2", &CPowerupDisplaySlot::m_name),
        Member("descripcion_v2", &CPowerupDisplaySlot::m_desc),
        Member("cantidad_v2", &CPowerupDisplaySlot::m_amount),
        Member("icon", &CPowerupDisplaySlot::m_icon),
        Member("tiempo_v2", &CPowerupDisplaySlot::m_timer, eSub),
        Member("activofx", &CPowerupDisplaySlot::m_activeFx),
        Member("notifier", &CPowerupDisplaySlot::m_notifier, eSub),
        Member("CCScale9BackNoSelect", &CPowerupDisplaySlot::m_backNoSelect),
        Member("CCScale9BackSelect", &CPowerupDisplaySlot::m_backSelect),
        Member("CCSpritePlus", &CPowerupDisplaySlot::m_plus),
    };
    return &kMembers;
}

// The order matters: the timer and the notifier are initialised first, then the modifier is taken
// from the record, and only then does Tick write to them. Without a modifier the row still
// initialises, with empty texts, no icon and zero counts.
bool CPowerupDisplaySlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CExpandableSlot::Init(info))
        return false;
    Enable(true);
    Show(m_backNoSelect, true);
    Show(m_backSelect, false);
    _Register(true);
    if (m_timer != nullptr)
        InitComponent(m_timer, CTimerComponent::STCInitInfo());
    if (m_notifier != nullptr)
        InitComponent(m_notifier, CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_modifier = record != nullptr ? record->modifier : nullptr;
    // Gives the node a name that can be looked up, such as "modifier7" for the definition with id
    // 7.
    if (m_modifier != nullptr)
        setName("modifier" + std::to_string(m_modifier->GetID()));
    SetLocalizedText(m_name, m_modifier != nullptr ? m_modifier->GetName() : std::string());
    SetLocalizedText(m_desc, m_modifier != nullptr ? m_modifier->GetDesc() : std::string());
    if (m_icon != nullptr)
    {
        // Empties the container first, so that a second Init doesn't stack a new icon on the old
        // one.
        m_icon->removeAllChildren();
        if (kengine::Node* icon = m_modifier != nullptr ? m_modifier->CreateModifierIcon() : nullptr)
            m_icon->addChild(icon);
    }
    // The new units are only shown here; opening the row or using one acknowledges them.
    _ShowOwned();
    // Fills the timer, the badge and the active effect at once, instead of leaving them blank
    // until the clock's next tick.
    Tick();
    if (m_plus != nullptr)
    {
        // Kind 1 modifiers have no plus sign because Open refuses to unfold them.
        m_plus->setVisible(m_modifier == nullptr || m_modifier->GetKind() != 1);
        // Open and Close turn the sign by relative angles, so it has to start from a known 0.
        m_plus->setRotation(0.0f);
    }
    Listen(CGamePlayerData::ms_PlayerEvent.itemsRemoved, this, &CPowerupDisplaySlot::OnPlayerModified);
    return IsInitialised();
}

// Takes the row off the clock before its modifier is cleared and the base ends, so that no tick
// reaches a row that is half torn down.
void CPowerupDisplaySlot::End()
{
    if (!IsInitialised())
        return;
    if (m_icon != nullptr)
        m_icon->removeAllChildren();
    _Register(false);
    m_modifier = nullptr;
    m_timeLeft = 0;
    CExpandableSlot::End();
}

// Init calls this with true and End with false. The calls have to stay paired, as the clock works
// with a pointer to this row.
void CPowerupDisplaySlot::_Register(bool on)
{
    CGameTimeMgr::SetTicking(this, on, m_registered);
}

// Works for a null modifier too, since OwnedOfModifier then returns 0. The text is the localized
// word, a colon and the number.
void CPowerupDisplaySlot::_ShowOwned()
{
    SetText(m_amount, Localized("##IDS_REQ_HAVE##") + ": " + Count(powerups::OwnedOfModifier(m_modifier)));
}

// Looks the active modifier up once and passes it on, so the time label and the effect agree
// within one tick. It also rereads the new units, which is how the badge notices units gained
// while the screen is open.
void CPowerupDisplaySlot::Tick()
{
    const CModifierDef::TActiveModifier* active = powerups::ActiveModifier(m_modifier);
    RefreshTimeLabel(active);
    UpdateNotifier();
    // Logs only the step from inactive to active. The effect's visibility still holds the state of
    // the previous tick, so this test has to come before the Show call below, and after
    // RefreshTimeLabel, which sets the seconds that are logged.
    if (m_activeFx != nullptr && m_activeFx->isVisible() != (active != nullptr) && active != nullptr && m_modifier != nullptr)
        VexaLogger("INFO", "CPowerupDisplaySlot: modifier %d active, %d s left", m_modifier->GetID(), m_timeLeft);
    Show(m_activeFx, active != nullptr);
}

// Time left is start plus duration minus now, worked out in 64 bits and held at 0 or above. With
// start 1000 and duration 600, a now of 1450 gives 150 seconds, and a now of 1700 gives -100,
// shown as 0. A null active modifier also gives 0.
void CPowerupDisplaySlot::RefreshTimeLabel(const CModifierDef::TActiveModifier* active)
{
    long long left = 0;
    if (active != nullptr)
        left = active->start + active->duration - static_cast<long long>(CDataServices::Now());
    m_timeLeft = left > 0 ? static_cast<int>(left) : 0;
    if (m_timer != nullptr)
        m_timer->SetupTimer(m_timeLeft);
}

void CPowerupDisplaySlot::UpdateNotifier()
{
    if (m_notifier != nullptr)
        m_notifier->SetNotifier(powerups::NewOfModifier(m_modifier));
}

// Reports what the badge displays rather than the player's counter, which may have moved since the
// last update.
int CPowerupDisplaySlot::GetShownNew() const
{
    return m_notifier != nullptr ? m_notifier->GetShownCount() : 0;
}

bool CPowerupDisplaySlot::IsActiveShown() const
{
    return m_activeFx != nullptr && m_activeFx->isVisible();
}

// The event's data isn't read. The owned amount is simply computed again, whichever item was
// removed.
void CPowerupDisplaySlot::OnPlayerModified(CGamePlayerData::TItemEventData*)
{
    _ShowOwned();
}

void CPowerupDisplaySlot::Open()
{
    // Only a closed row opens, so a call on a row in any other state can't add the packs again or
    // turn the plus sign twice.
    if (m_modifier == nullptr || m_modifier->GetKind() == 1 || GetState() != eStateClosed)
        return;
    const CGameContentMgr* content = CityServices::Content();
    const CGamePlayer* player = CGamePlayer::GetInstance();
    // Rows are built only when the panel is missing or empty. A panel that kept its rows after
    // closing is shown again as it is, without duplicates.
    if (content != nullptr && (GetPanel() == nullptr || GetPanel()->GetSlots().empty()))
        for (const CPowerupDef* powerup : content->GetPowerupDefsByModifier(m_modifier))
        {
            const CShopPackDef* pack = content->GetShopPackByItem(powerup);
            // A power-up needs a pack that is currently available to get a row, as the row uses
            // and buys through the pack.
            if (pack == nullptr || !pack->IsAvailable())
                continue;
            CPowerupSelectionSlot::TSlotInitInfo row;
            row.definition = pack;
            row.sortKey = pack->GetOrder();
            row.powerupId = powerup->GetID();
            // Must be read before AcknowledgeModifier below, which resets this counter; afterwards
            // every row would start with 0 new units.
            row.newUnits = player != nullptr ? player->GetPowerupNewAmount(powerup->GetID()) : 0;
            AddSlot(row);
        }
    // Opened: the new units are acknowledged.
    powerups::AcknowledgeModifier(m_modifier);
    UpdateNotifier();
    _ShowOwned();
    CExpandableSlot::Open();
    Show(m_backNoSelect, false);
    Show(m_backSelect, true);
    // A relative turn of 45 degrees in half a second makes the plus look like a cross. Close turns
    // it by -45, so the angle goes from 0 to 45 and back to 0, as long as each opening is matched
    // by one closing.
    if (m_plus != nullptr)
        m_plus->runAction(kengine::RotateBy::create(0.5f, 45.0f));
}

void CPowerupDisplaySlot::Close(bool clear)
{
    CExpandableSlot::Close(clear);
    Show(m_backNoSelect, true);
    Show(m_backSelect, false);
    if (m_plus != nullptr)
        m_plus->runAction(kengine::RotateBy::create(0.5f, -45.0f));
}

// ---------------------------------------------------------------- CPowerupsPopup

CPowerupsPopup* CPowerupsPopup::Open(const CModifierDef* modifier)
{
    TPUPInitInfo info;
    info.modifier = modifier;
    return OpenLayer<CPowerupsPopup>(info, eOnCurrentScene);
}

CPowerupsPopup::~CPowerupsPopup()
{
    // Ends the popup while it is still a CPowerupsPopup, so that its clock registration is undone
    // before the object goes.
    End();
}

const CBaseCCBLayer::TMemberTable* CPowerupsPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title", &CPowerupsPopup::m_title),
        Member("list", &CPowerupsPopup::m_list),
        Member("timerComp", &CPowerupsPopup::m_timer, eSub),
        Member("cancelButton", &CPowerupsPopup::m_cancel),
    };
    return &kMembers;
}

bool CPowerupsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TPUPInitInfo*>(&info);
    // An empty record stands in when the info is of another type. The popup then opens with no
    // title, no rows and a timer at 0.
    const TPUPInitInfo none;
    const TPUPInitInfo& r = record != nullptr ? *record : none;
    if (m_list != nullptr)
        InitComponent(m_list, CGenericScrollList::TGLInitInfo());
    if (m_cancel != nullptr)
        InitComponent(m_cancel, CCustomButton::TCustomButtonInitInfo(
                                    this, "##IDS_BT_CLOSE##", kengine::cccontrol_selector(&CPowerupsPopup::OnClose)));
    // Has to be set before RefreshTimeLabel, which looks the active modifier up by this member.
    // The timer component is initialised in between, for the same call.
    m_modifier = r.modifier;
    if (m_timer != nullptr)
        InitComponent(m_timer, CTimerComponent::STCInitInfo());
    RefreshTimeLabel();
    InitPowerups(r);
    SetLocalizedText(m_title, m_modifier != nullptr ? m_modifier->GetName() : std::string());
    // The flag keeps the popup from being added to the clock twice. If there is no clock it stays
    // false, and End then skips the removal.
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance(); clock != nullptr && !m_registered)
    {
        clock->AddTickableObj(this);
        m_registered = true;
    }
    return IsInitialised();
}

// Builds a row for each power-up of the modifier that has a shop pack; one without a pack has
// neither price nor order and is left out. The rows carry the power-up as their definition, while
// the rows under CPowerupDisplaySlot carry the pack.
void CPowerupsPopup::InitPowerups(const TPUPInitInfo& info)
{
    const CGameContentMgr* content = CityServices::Content();
    if (content == nullptr || m_list == nullptr || info.modifier == nullptr)
        return;
    std::vector<CPopupItemSlot::TSlotInitInfo> rows;
    for (const CPowerupDef* powerup : content->GetPowerupDefsByModifier(info.modifier))
        if (const CShopPackDef* pack = content->GetShopPackByItem(powerup))
        {
            CPopupItemSlot::TSlotInitInfo row;
            row.definition = powerup;
            row.price = static_cast<int>(pack->GetPrice());
            row.sortKey = pack->GetOrder();
            rows.push_back(row);
        }
    // The pointers are taken in a second pass, once rows is complete. Taken inside the first loop,
    // they would dangle as soon as push_back moved the vector's elements to a larger block.
    std::vector<CBaseCCBSlot::TSlotInitInfoBase*> infos;
    for (CPopupItemSlot::TSlotInitInfo& row : rows)
        infos.push_back(&row);
    m_list->AddListElements(infos, false);
}

void CPowerupsPopup::RefreshTimeLabel()
{
    // The club's modifier only, as the popup is about the club's power-ups.
    const CGamePlayerData* data = CityServices::Player();
    const CModifierDef::TActiveModifier* active =
        data != nullptr && m_modifier != nullptr ? data->GetActiveModifier(m_modifier) : nullptr;
    long long left = 0;
    if (active != nullptr)
        left = active->start + active->duration - static_cast<long long>(CDataServices::Now());
    m_timeLeft = left > 0 ? static_cast<int>(left) : 0;
    if (m_timer != nullptr)
        m_timer->SetupTimer(m_timeLeft);
}

void CPowerupsPopup::OnClose(kengine::Object*, unsigned int)
{
    // Popping is the last step, so no member is used after the scene has been told to take the
    // popup off. Without a current scene nothing happens.
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

void CPowerupsPopup::End()
{
    if (!IsInitialised())
        return;
    // Without this removal the clock would go on calling Tick on a popup that has ended. Clearing
    // the flag lets a later Init register again.
    if (m_registered)
    {
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
        m_registered = false;
    }
    m_modifier = nullptr;
    m_timeLeft = 0;
    CBaseCCBLayer::End();
}

// ---------------------------------------------------------------- CPowerupsList

const CBaseCCBLayer::TMemberTable* CPowerupsList::GetMemberTable() const
{
    static const TMemberTable kMembers = {Member("list", &CPowerupsList::m_list)};
    return &kMembers;
}

bool CPowerupsList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (m_list != nullptr)
    {
        // The list is set up here, before FillList below clears it and adds rows.
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        InitComponent(m_list, list);
    }
    const auto* record = dynamic_cast<const TPLInitInfo*>(&info);
    // Type 0 is used when the info isn't a TPLInitInfo.
    FillList(record != nullptr ? record->type : 0);
    return IsInitialised();
}

// Replaces the page's rows with one for each modifier that belongs to the type. The list is
// cleared first, so a repeated call doesn't double them. Without content or a list the page is
// left as it is.
void CPowerupsList::FillList(int type)
{
    const CGameContentMgr* content = CityServices::Content();
    if (content == nullptr || m_list == nullptr)
        return;
    m_list->Clear();
    std::vector<CPowerupDisplaySlot::TSlotInitInfo> rows;
    for (const CModifierDef* modifier : content->GetModifierDefsByAmbits(CPowerupDef::GetAmbitsFromType(type)))
    {
        const bool association = modifier->GetKind() == 1;
        // Ambits alone don't separate the types, so kind decides as well. Modifiers of kind 1 go
        // to the association page only and those of other kinds to the remaining pages: one of
        // kind 1 found while filling type 2 is skipped.
        if (association != (type == CPowerupDef::eTypeAssociation))
            continue;
        rows.emplace_back(modifier);
    }
    std::vector<CBaseCCBSlot::TSlotInitInfoBase*> infos;
    // Pointers are collected after the last emplace_back, because growing the vector can move the
    // rows.
    for (CPowerupDisplaySlot::TSlotInitInfo& row : rows)
        infos.push_back(&row);
    m_list->AddListElements(infos, false);
}

// ---------------------------------------------------------------- CPowerupsTabHeader

const CBaseCCBLayer::TMemberTable* CPowerupsTabHeader::GetMemberTable() const
{
    // The lambda runs once, on the first call, and fills four entries per type. For i = 2 it binds
    // "ciudadLbl", "btn2", "notifier2" and "notifierPowerups2" to element 2 of the four arrays, so
    // the order of kLabels has to follow the type numbers.
    static const TMemberTable kMembers = [] {
        static const char* const kLabels[powerups::kNumTypes] = {"gestionLbl", "deportivosLbl", "ciudadLbl", "equipoLbl",
                                                                 "asociacionesLbl"};
        TMemberTable table;
        for (int i = 0; i < powerups::kNumTypes; ++i)
        {
            const std::string n = std::to_string(i);
            table.push_back(Member(kLabels[i], &CPowerupsTabHeader::m_labels, i));
            table.push_back(Member(("btn" + n).c_str(), &CPowerupsTabHeader::m_buttons, i));
            table.push_back(Member(("notifier" + n).c_str(), &CPowerupsTabHeader::m_locker, i, eSub));
            table.push_back(Member(("notifierPowerups" + n).c_str(), &CPowerupsTabHeader::m_active, i, eSub));
        }
        return table;
    }();
    return &kMembers;
}

bool CPowerupsTabHeader::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TPTHInitInfo*>(&info);
    // Set before InitTabs, which hangs the pages on this node. Without it the tabs still work, but
    // no pages are made.
    m_pagesParent = record != nullptr ? record->pagesParent : nullptr;
    m_selected = -1;
    InitTabs();
    // Runs after InitTabs, which leaves every page hidden; this shows the first one and disables
    // its button.
    OnTab(0);
    Listen(CGamePlayerData::ms_PlayerEvent.itemsAdded, this, &CPowerupsTabHeader::CheckAddItem);
    Listen(CGamePlayerData::ms_PlayerEvent.itemsRemoved, this, &CPowerupsTabHeader::CheckRemoveItem);
    return IsInitialised();
}

void CPowerupsTabHeader::End()
{
    if (!IsInitialised())
        return;
    // Only the pointers are dropped here. The pages were handed over to be ended with the header
    // when InitTab initialised them.
    for (CPowerupsList*& page : m_pages)
        page = nullptr;
    m_pagesParent = nullptr;
    m_selected = -1;
    CBaseCCBLayer::End();
}

void CPowerupsTabHeader::InitTabs()
{
    for (int type = 0; type < powerups::kNumTypes; ++type)
        InitTab(type);
}

// The order of the texts follows the type numbers, as in the member table. A type outside 0 to 4
// gives an empty string instead of reading past the array.
std::string CPowerupsTabHeader::GetTypeLabel(int type)
{
    static const char* const kLabels[powerups::kNumTypes] = {"##IDS_PUTAB_GM##", "##IDS_PUTAB_SM##", "##IDS_PUTAB_CITY##",
                                                             "##IDS_PUTAB_TEAM##", "##IDS_PUTAB_ASOC##"};
    return type >= 0 && type < powerups::kNumTypes ? Localized(kLabels[type]) : std::string();
}

// A control selector carries no tab number, so each tab has its own handler, which calls OnTab
// with a fixed value. A new type needs a case and a handler here, besides a larger kNumTypes and
// an entry in both label arrays.
kengine::SEL_ControlHandler CPowerupsTabHeader::GetButtonFuncionFromCat(int type)
{
    switch (type)
    {
    case 0:
        return kengine::cccontrol_selector(&CPowerupsTabHeader::OnGenManagement);
    case 1:
        return kengine::cccontrol_selector(&CPowerupsTabHeader::OnSportManagement);
    case 2:
        return kengine::cccontrol_selector(&CPowerupsTabHeader::OnCityManagement);
    case 3:
        return kengine::cccontrol_selector(&CPowerupsTabHeader::OnTeamUpgrade);
    case 4:
        return kengine::cccontrol_selector(&CPowerupsTabHeader::OnAssoc);
    default:
        return nullptr;
    }
}

// Expects a type from 0 to 4, as it indexes the arrays unchecked. The two badges are initialised
// at the top because UpdateNotifier writes to them at the end.
void CPowerupsTabHeader::InitTab(int type)
{
    SetText(m_labels[type], GetTypeLabel(type));
    if (m_locker[type] != nullptr)
        InitComponent(m_locker[type], CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    if (m_active[type] != nullptr)
        InitComponent(m_active[type], CBaseCCBLayer::TCCBInitInfo());
    if (m_buttons[type] != nullptr)
    {
        InitComponent(m_buttons[type], CCustomButton::TCustomButtonInitInfo(this, "", GetButtonFuncionFromCat(type)));
        // Unselected tabs look dimmed; the selected one is disabled.
        if (kengine::ControlButton* inner = m_buttons[type]->GetInnerButton())
            if (kengine::Scale9Sprite* back = inner->getBackgroundSprite())
            {
                back->setColor(kengine::Color3B(130, 130, 130));
                back->setOpacity(200);
            }
    }
    CPowerupsList::TPLInitInfo page;
    page.type = type;
    CPowerupsList* list = m_pagesParent != nullptr ? TakeLayer<CPowerupsList>() : nullptr;
    if (list != nullptr)
    {
        m_pagesParent->addChild(list);
        // Ended and taken off with the header.
        if (InitComponent(list, page, true))
        {
            // Pages start hidden and OnTab shows the chosen one. The page is stored only after its
            // Init has succeeded, so a non-null entry in m_pages is a page that can be shown.
            list->setVisible(false);
            m_pages[type] = list;
        }
    }
    UpdateNotifier(type);
}

// Goes over all tabs instead of just the old and the new one, so the result doesn't depend on the
// state before. For type 2, page 2 is shown and button 2 disabled, while the other pages are
// hidden and their buttons enabled.
void CPowerupsTabHeader::OnTab(int type)
{
    m_selected = type;
    for (int i = 0; i < powerups::kNumTypes; ++i)
    {
        Show(m_pages[i], i == type);
        // A list under a hidden page would still take touches: it hides too.
        if (m_pages[i] != nullptr && m_pages[i]->GetList() != nullptr)
            m_pages[i]->GetList()->setVisible(i == type);
        if (m_buttons[i] != nullptr && m_buttons[i]->GetInnerButton() != nullptr)
            m_buttons[i]->GetInnerButton()->setEnabled(i != type);
    }
}

void CPowerupsTabHeader::UpdateNotifier(int type)
{
    UpdateLockerNotify(type);
    UpdateActiveNotify(type);
}

// Shows how many units of the type's item category the locker holds, adding up the values of the
// map: entries of 2 and 1 give 3. The badge is cleared first, which is why the association tab,
// returning early, shows no number. Missing data counts as 0.
void CPowerupsTabHeader::UpdateLockerNotify(int type)
{
    CCounterNotifier* badge = m_locker[type];
    if (badge == nullptr)
        return;
    badge->ClearNotifier();
    if (type == CPowerupDef::eTypeAssociation)
        return;
    const CGamePlayerData* data = CityServices::Player();
    const std::map<int, int>* items = data != nullptr ? data->GetLockerItemsByCategory(CPowerupDef::GetItemCatFromType(type)) : nullptr;
    int sum = 0;
    if (items != nullptr)
        for (const auto& entry : *items)
            sum += entry.second;
    badge->SetNotifier(sum);
}

// Adds the player's and the selected team's active modifiers that fit this type. The sum goes to
// the badge even when it is 0, since SetCounter is what hides it.
void CPowerupsTabHeader::UpdateActiveNotify(int type)
{
    if (m_active[type] == nullptr)
        return;
    int count = 0;
    if (const CGamePlayerData* data = CityServices::Player())
        count += powerups::GetModifierCounter(type, data->GetActiveModifiers());
    if (const CGamePlayerData::TModifiers* team = TeamModifiers())
        count += powerups::GetModifierCounter(type, *team);
    m_active[type]->SetCounter(count);
}

// The event doesn't tell this code which tab is concerned, as its data isn't read, so both badges
// of every tab are counted again.
void CPowerupsTabHeader::CheckAddItem(CGamePlayerData::TItemEventData*)
{
    for (int type = 0; type < powerups::kNumTypes; ++type)
        UpdateNotifier(type);
}

void CPowerupsTabHeader::CheckRemoveItem(CGamePlayerData::TItemEventData*)
{
    for (int type = 0; type < powerups::kNumTypes; ++type)
        UpdateNotifier(type);
}

// ---------------------------------------------------------------- CPowerupsLayer

CPowerupsLayer* CPowerupsLayer::Open()
{
    return OpenLayer<CPowerupsLayer>(CBaseCCBLayer::TCCBInitInfo());
}

const CBaseCCBLayer::TMemberTable* CPowerupsLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {Member("cabeceraTabs", &CPowerupsLayer::m_tabs, eSub)};
    return &kMembers;
}

bool CPowerupsLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (m_tabs != nullptr)
    {
        CPowerupsTabHeader::TPTHInitInfo tabs;
        // The pages become children of the layer itself, not of the header, so they are laid out
        // in the screen's space while the header only switches them.
        tabs.pagesParent = this;
        InitComponent(m_tabs, tabs);
    }
    return IsInitialised();
}

// Supplies the title for the city header while this screen is shown; the text is looked up in the
// current language at each call.
CHeaderCompMain::THeaderDisplayInfo CPowerupsLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_SHOP_CAT_MIS_POW##"));
}
