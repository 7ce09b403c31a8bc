/*
 * Shows the player's resources in a band of two pages, with a bulletin ticker beside them. The
 * band gives its list one record for each page; the slot made from a record keeps a copy, fills
 * its three rows and then rewrites the values on player events. Coins take a longer way, through
 * an animation whose end writes the new amount. Tickets are apart from this: their counter reads
 * the player on every clock tick, and it is registered with the clock while it is on stage.
 */
#include "view/screens/city/HeaderCity.h"

#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/BulletinScreens.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"

#include "kengine/ControlButton.h"

namespace
{
// Item ids, used both to find the definitions in the game content and to read the amounts from the
// local player.
const int kCoins = 100;
const int kTickets = 102;
const int kFans = 103;
const int kMembers = 104;
const int kExperience = 105;
const int kPrestige = 106;
const int kLeaguePoints = 131;
// Tags of the three icon holders of a page.
const int kIconTags[3] = {45, 46, 47};

// Null for kNoItem, for an unloaded content manager and for an id without a definition; the
// callers take all three as no such item.
const CItemDef* ItemDef(int id)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr && id != CHeaderCitySlot::kNoItem ? content->FindDefinition<CItemDef>(id) : nullptr;
}

// Without a local player the amount is 0, the same as owning none.
int Amount(int id)
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr ? player->GetItemAmount(id) : 0;
}
} // namespace

// ---------------------------------------------------------------- band

CHeaderCompCity::~CHeaderCompCity()
{
    End();
}

bool CHeaderCompCity::Init(const CSceneLayer::TInitInfo& info)
{
    // Held false until the list has its pages, so a setVisible call during Init does not reach a
    // half-built list.
    m_ready = false;
    if (!CBaseCCBLayer::Init(info))
        return false;
    InitComponent(m_list, CGenericScrollList::TGLInitInfo());
    if (m_list != nullptr)
    {
        // The order matters to OnDragger, which goes to the next slot from page A and to the
        // previous one from page B.
        m_list->AddElement(CHeaderCitySlot::PageA(), false);
        m_list->AddElement(CHeaderCitySlot::PageB(), false);
    }
    InitComponent(m_ticker, CBulletinTicker::TBTInitInfo());
    m_ready = true;
    return IsInitialised();
}

void CHeaderCompCity::End()
{
    // Cleared before the base End, so that a visibility change made while ending no longer touches
    // the list.
    m_ready = false;
    CBaseCCBLayer::End();
}

void CHeaderCompCity::setVisible(bool visible)
{
    CBaseCCBLayer::setVisible(visible);
    // The list is told separately, on top of the band's own visibility, once it is ready.
    if (m_ready && m_list != nullptr)
        m_list->setVisible(visible);
}

const CBaseCCBLayer::TMemberTable* CHeaderCompCity::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("listaRecursos", &CHeaderCompCity::m_list),
        Member("ticker", &CHeaderCompCity::m_ticker, eSub),
    };
    return &kMembers;
}

// ---------------------------------------------------------------- page

CHeaderCitySlot::SHCSInitInfo CHeaderCitySlot::PageA()
{
    SHCSInitInfo info;
    info.pageA = true;
    info.rows[0].item = kCoins;
    info.rows[1].item = kTickets;
    info.rows[2].item = kMembers;
    // A second item makes the row a pair: names and amounts are joined with a slash, as in 12/40.
    info.rows[2].second = kFans;
    return info;
}

CHeaderCitySlot::SHCSInitInfo CHeaderCitySlot::PageB()
{
    SHCSInitInfo info;
    info.pageA = false;
    info.rows[0].item = kPrestige;
    info.rows[1].item = kLeaguePoints;
    info.rows[2].item = kExperience;
    return info;
}

CHeaderCitySlot::~CHeaderCitySlot()
{
    End();
}

bool CHeaderCitySlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // Copied because the event handlers read the rows long after Init; a record of another type
    // leaves the current rows as they are.
    if (const auto* record = dynamic_cast<const SHCSInitInfo*>(&info))
        m_info = *record;
    const TRow* rows = m_info.rows;
    setName(m_info.pageA ? "headerPageA" : "headerPageB");
    if (m_info.pageA)
    {
        InitComponent(m_fxCoin, CBaseCCBLayer::TCCBInitInfo());
        InitComponent(m_fxTickets, CBaseCCBLayer::TCCBInitInfo());
        FillResource(rows[0].item, rows[0].second, m_icons[0], m_coinsTxt, m_coins);
        // Gets an icon but no labels, since CHeaderCityFxTickets writes the ticket name and count
        // itself.
        FillResource(rows[1].item, rows[1].second, m_icons[1], nullptr, nullptr);
        FillResource(rows[2].item, rows[2].second, m_icons[2], m_sociosTxt, m_socios);
    }
    else
    {
        FillResource(rows[0].item, rows[0].second, m_icons[3], m_prestigioTxt, m_prestigio);
        FillResource(rows[1].item, rows[1].second, m_icons[4], m_ligaTxt, m_liga);
        FillResource(rows[2].item, rows[2].second, m_icons[5], m_xpTxt, m_xp);
    }
    // Page A uses icon holders 0 to 2 and page B 3 to 5, yet both pages carry the same tags:
    // holder 4, the middle one of page B, gets 46 just as holder 1 does on page A.
    const int first = m_info.pageA ? 0 : 3;
    for (int i = 0; i < 3; ++i)
        if (m_icons[first + i] != nullptr)
            m_icons[first + i]->setTag(kIconTags[i]);
    // One layout holds both pages, so the slot hides the one it does not stand for. The dragger is
    // shown on page B.
    Show(m_pages[0], m_info.pageA);
    Show(m_pages[1], !m_info.pageA);
    Show(m_dragger, !m_info.pageA);
    // Both pages link all three events; the handlers sort out which rows belong to their page.
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CHeaderCitySlot::OnModifyPlayerData);
    Listen(CGamePlayerData::ms_PlayerEvent.itemsAdded, this, &CHeaderCitySlot::OnItemsModified);
    Listen(CGamePlayerData::ms_PlayerEvent.itemsRemoved, this, &CHeaderCitySlot::OnItemsModified);
    return IsInitialised();
}

void CHeaderCitySlot::End()
{
    // FillResource adds an icon on every Init; without this, a slot used again would stack a
    // second one on the first.
    for (kengine::Node* icon : m_icons)
        if (icon != nullptr)
            icon->removeAllChildren();
    CBaseCCBSlot::End();
}

const CBaseCCBLayer::TMemberTable* CHeaderCitySlot::GetMemberTable() const
{
    // The number picks the array element, so the order of the icons here must match the indices
    // used in Init.
    static const TMemberTable kMembers = {
        Member("pageA", &CHeaderCitySlot::m_pages, 0),
        Member("pageB", &CHeaderCitySlot::m_pages, 1),
        Member("iconCoins", &CHeaderCitySlot::m_icons, 0),
        Member("iconTickets", &CHeaderCitySlot::m_icons, 1),
        Member("iconSocios", &CHeaderCitySlot::m_icons, 2),
        Member("iconPrestigio", &CHeaderCitySlot::m_icons, 3),
        Member("iconLiga", &CHeaderCitySlot::m_icons, 4),
        Member("iconXP", &CHeaderCitySlot::m_icons, 5),
        Member("coinsTxt", &CHeaderCitySlot::m_coinsTxt),
        Member("sociosTxt", &CHeaderCitySlot::m_sociosTxt),
        Member("prestigioTxt", &CHeaderCitySlot::m_prestigioTxt),
        Member("ligaTxt", &CHeaderCitySlot::m_ligaTxt),
        Member("XPTxt", &CHeaderCitySlot::m_xpTxt),
        Member("playerCoins", &CHeaderCitySlot::m_coins),
        Member("playerSocios", &CHeaderCitySlot::m_socios),
        Member("playerPrestigio", &CHeaderCitySlot::m_prestigio),
        Member("playerLiga", &CHeaderCitySlot::m_liga),
        Member("playerXP", &CHeaderCitySlot::m_xp),
        Member("draggerBar", &CHeaderCitySlot::m_dragger),
        Member("fxcoin", &CHeaderCitySlot::m_fxCoin, eSub),
        Member("fxTickets", &CHeaderCitySlot::m_fxTickets, eSub),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CHeaderCitySlot::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (std::string(name) == "onDragger")
        return kengine::cccontrol_selector(&CHeaderCitySlot::OnDragger);
    return nullptr;
}

void CHeaderCitySlot::InitButtons()
{
    // A drag that starts on the dragger moves the pages.
    if (m_dragger != nullptr)
        InitButton(m_dragger, nullptr, GetScrollList());
}

void CHeaderCitySlot::OnDragger(kengine::Object*, unsigned int)
{
    CScrollList* list = GetScrollList();
    if (list == nullptr)
        return;
    const auto* current = dynamic_cast<const CHeaderCitySlot*>(list->GetCurrSlot());
    // A missing current slot, or one of another type, is treated as page A and moves on to the
    // next.
    if (current == nullptr || current->IsPageA())
        list->GoToNextSlot();
    else
        list->GoToPreviousSlot();
}

void CHeaderCitySlot::FillResource(int item, int second, kengine::Node* icon, kengine::Node* nameLabel,
                                   kengine::Node* valueLabel)
{
    const CItemDef* def = ItemDef(item);
    // The holder keeps whatever it already contains; End is what empties it.
    if (icon != nullptr && def != nullptr)
        if (kengine::Node* resIcon = def->GetResIcon())
            icon->addChild(resIcon);
    // An unknown item gives an empty name, and the label is cleared rather than left with old
    // text.
    std::string name = def != nullptr ? Localized(def->GetDescription()) : std::string();
    if (const CItemDef* secondDef = ItemDef(second))
        name += "/" + Localized(secondDef->GetDescription());
    if (nameLabel != nullptr)
        SetText(nameLabel, name);
    if (valueLabel != nullptr)
        SetText(valueLabel, GetValue(item, second));
}

std::string CHeaderCitySlot::GetValue(int item, int second)
{
    std::string text = Utils::FormatNumber(Amount(item), false);
    if (ItemDef(second) != nullptr)
    {
        const int amount = Amount(second);
        // A second amount below 1 replaces the whole text, not just its half: 12 and 40 give
        // 12/40, but 12 and 0 give a lone dash.
        if (amount < 1)
            return "-";
        text += "/" + Utils::FormatNumber(amount, false);
    }
    return text;
}

void CHeaderCitySlot::OnModifyPlayerData(const CGamePlayerData*)
{
    if (m_info.pageA)
    {
        // The pair in the third row is the one value refreshed here on page A: coins wait for
        // their animation and tickets for the clock.
        SetText(m_socios, GetValue(m_info.rows[2].item, m_info.rows[2].second));
        return;
    }
    SetText(m_prestigio, GetValue(m_info.rows[0].item, m_info.rows[0].second));
    SetText(m_liga, GetValue(m_info.rows[1].item, m_info.rows[1].second));
    SetText(m_xp, GetValue(m_info.rows[2].item, m_info.rows[2].second));
}

void CHeaderCitySlot::OnItemsModified(CGamePlayerData::TItemEventData* event)
{
    // Additions and removals both arrive here; anything but coins, and everything on page B, is
    // ignored.
    if (m_info.pageA && event != nullptr && event->itemDef != nullptr && event->itemDef->GetID() == kCoins)
        SetCoinsValue();
}

void CHeaderCitySlot::SetCoinsValue()
{
    // Animations are started on stage only. The coin text is not written here but in
    // AnimCompleted, when the animation ends.
    if (!isRunning())
        return;
    if (m_fxCoin != nullptr)
        m_fxCoin->RunAnimation("anim");
    RunAnimation("coin", this, kengine::callfunc_selector(&CHeaderCitySlot::AnimCompleted));
}

void CHeaderCitySlot::AnimCompleted()
{
    // The amount is read now rather than when the change came, so several changes during one
    // animation end in the latest total.
    SetText(m_coins, GetValue(kCoins, kNoItem));
}

// ---------------------------------------------------------------- ticket counter

CHeaderCityFxTickets::~CHeaderCityFxTickets()
{
    End();
}

void CHeaderCityFxTickets::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
        if (!m_ticking)
        {
            clock->AddTickableObj(this);
            m_ticking = true;
        }
}

void CHeaderCityFxTickets::onExit()
{
    if (m_ticking)
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
    // Cleared even if the clock is already gone, so that the next onEnter registers again.
    m_ticking = false;
    CBaseCCBLayer::onExit();
}

bool CHeaderCityFxTickets::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_ticketDef = ItemDef(kTickets);
    SetText(m_ticketTxt, m_ticketDef != nullptr ? Localized(m_ticketDef->GetDescription()) : std::string());
    SetText(m_ticketTxt2, Localized("##IDS_NEXT_TICKET##"));
    // Has to be false before _UpdateTimerValue below, which starts the repeating animation only
    // when the flag is off.
    m_timerRunning = false;
    RunAnimation("noAnim");
    _UpdateCountValue();
    _UpdateTimerValue();
    return IsInitialised();
}

void CHeaderCityFxTickets::End()
{
    if (m_timerRunning)
        unschedule(kengine::schedule_selector(&CHeaderCityFxTickets::_RunTimerAnim));
    m_timerRunning = false;
    // The same removal as in onExit, for an End that comes without it, as from the destructor; the
    // flag keeps the second of the two from doing it again.
    if (m_ticking)
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
    m_ticking = false;
    CBaseCCBLayer::End();
}

const CBaseCCBLayer::TMemberTable* CHeaderCityFxTickets::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("ticketTxt", &CHeaderCityFxTickets::m_ticketTxt),
        Member("ticketTxt2", &CHeaderCityFxTickets::m_ticketTxt2),
        Member("playerEnvelopes", &CHeaderCityFxTickets::m_count),
        Member("playerEnvelopes2", &CHeaderCityFxTickets::m_time),
    };
    return &kMembers;
}

// The count and the time are polled together, so a ticket gained while waiting shows at the next
// tick without any event.
void CHeaderCityFxTickets::Tick()
{
    _UpdateCountValue();
    _UpdateTimerValue();
}

void CHeaderCityFxTickets::_UpdateCountValue()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    const int max = player != nullptr ? player->GetMaxTickets() : 0;
    // Without a player both halves are 0.
    SetText(m_count, Utils::FormatNumber(Amount(kTickets), true) + "/" + Utils::FormatNumber(max, true));
}

void CHeaderCityFxTickets::_UpdateTimerValue()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    // Below zero means that there is no time to show: 90 gives a time and the animation, 0 gives a
    // zero time without it, and -1 an empty label.
    const int seconds = player != nullptr ? player->GetTicketGenTimeLeft() : -1;
    SetText(m_time, seconds < 0 ? std::string() : Utils::FormatTime(seconds, true, 2, 0));
    // Scheduled just on the change from stopped to running; doing it on every tick could restart
    // the interval again and again.
    if (seconds > 0 && !m_timerRunning)
    {
        schedule(kengine::schedule_selector(&CHeaderCityFxTickets::_RunTimerAnim), kAnimInterval);
        m_timerRunning = true;
    }
    else if (seconds <= 0 && m_timerRunning)
    {
        // Back to the resting animation as the repeats stop, so the counter is not left in the
        // middle of one.
        RunAnimation("noAnim");
        unschedule(kengine::schedule_selector(&CHeaderCityFxTickets::_RunTimerAnim));
        m_timerRunning = false;
    }
}

// Called every kAnimInterval while time is left, and plays the animation once more each time.
void CHeaderCityFxTickets::_RunTimerAnim(float)
{
    RunAnimation("anim");
}
