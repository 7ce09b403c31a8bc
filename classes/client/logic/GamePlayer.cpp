/*
 * Keeps live objects on top of the player's data record: a card object per owned card definition,
 * the selected team and the locker's badge counts. Init builds them from the record and then links
 * to the record's events, whose callbacks keep them current until End. Requests that change the
 * player are packed into init infos and go through the command manager instead of writing the
 * record here. Tick drives the timed work (energy, tickets, modifier purge) and fires the level-up
 * event that a callback has only noted.
 */
#include "logic/GamePlayer.h"

#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/EventMgrData.h"
#include "data/GameDataMgr.h"
#include "data/TeamData.h"
#include "logic/Card.h"
#include "logic/EventMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameWorld.h"
#include "logic/MatchMgr.h"
#include "logic/Team.h"
#include "logic/commands/GameCmdConventions.h"
#include "logic/commands/GameCmdProfile.h"
#include "logic/commands/GameCmdResources.h"
#include "server/VexaKeyValueStore.h"
#include "system/core/GameTimeMgr.h"

#include <climits>
#include <memory>

namespace
{
const int kRenameItem = 137;

// Asks a command built locally whether it may run and runs it when it may.
template <class T> bool RunIfPossible(const CGameCommand::TInitInfoBase& info)
{
    CGameCmdMgr* cmds = CGameCmdMgr::GetInstance();
    if (cmds == nullptr)
        return false;
    // The probe is a separate command that is deleted on return; RunCommand builds its own from
    // the same info and asks CanExecute again. Asking first turns a refusal into a plain false.
    std::unique_ptr<T> probe(CGameCommand::CreateAndInit<T>(info));
    if (!probe->CanExecute())
        return false;
    cmds->RunCommand<T>(info);
    // True means that the command was run, not that it succeeded: its result is dropped here.
    return true;
}

// Takes the command type as a function pointer, so the helpers below share one check for the
// manager. Without a manager the caller gets a failed result instead of null.
CVexaLatentObject* Run(CGameCommand::TResult* (*run)(CGameCmdMgr&, const CGameCommand::TInitInfoBase&),
                       const CGameCommand::TInitInfoBase& info)
{
    CGameCmdMgr* cmds = CGameCmdMgr::GetInstance();
    return cmds != nullptr ? static_cast<CVexaLatentObject*>(run(*cmds, info)) : CVexaLatentResult::FailedResult(-1);
}

// Gives Run a plain function address for each command type; &RunT<CGameCmdOpenCardPack>, for one,
// fits its first parameter.
template <class T> CGameCommand::TResult* RunT(CGameCmdMgr& cmds, const CGameCommand::TInitInfoBase& info)
{
    return cmds.RunCommand<T>(info);
}
} // namespace

// --- Pending new cards ---

std::string CGamePlayer::TPendingCardNotifs::ToString() const
{
    std::string text;
    for (int id : ids)
    {
        // The comma goes before each id but the first: ids walked as 5 and 9 give "5,9", and no
        // ids give an empty string.
        if (!text.empty())
            text += ",";
        text += std::to_string(id);
    }
    return text;
}

// Adds to ids without clearing them, so Init empties the list first. Parts that ParseInt rejects
// are skipped and the rest are still read.
void CGamePlayer::TPendingCardNotifs::FromString(const std::string& text)
{
    for (const std::string& part : Profile::Split(text, ','))
    {
        int id = 0;
        if (Profile::ParseInt(part, id))
            ids.insert(id);
    }
}

// --- Life cycle ---

CGamePlayer* CGamePlayer::GetInstance()
{
    CGameWorld* world = CGameWorld::GetInstance();
    return world != nullptr ? world->GetPlayer() : nullptr;
}

CGamePlayer::CGamePlayer() = default;

CGamePlayer::~CGamePlayer()
{
    m_teamLink.Unlink();
    // The pre-open command belongs to the manager and can outlive the player, so its delegate is
    // taken off here; otherwise the answer would call into a deleted object. m_pPreOpen is set
    // only while that answer is outstanding.
    if (m_pPreOpen != nullptr)
        m_pPreOpen->RemoveOnReadyDelegate(this, &CGamePlayer::OnPreOpenedCB);
    End();
}

CVexaKeyValueStore* CGamePlayer::Store()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetKeyValueStore() : nullptr;
}

CGamePlayerData* CGamePlayer::GetPlayerData() const
{
    // Falls back to the base object's data when Init has not cached a record or End has dropped
    // it.
    return m_player != nullptr ? m_player : dynamic_cast<CGamePlayerData*>(GetData());
}

bool CGamePlayer::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    m_player = dynamic_cast<CGamePlayerData*>(info.data);
    // Without player data Init stops here: no cards, team, event links or ticking are set up, and
    // Tick returns early for the same reason.
    if (m_player == nullptr)
        return IsInitialised();
    EnableTick(true);
    m_lastEnergyUpdate = 0.0f;
    m_purgeCountdown = kPurgeTicks;
    m_unseenTotal = m_newCards = 0;
    m_teamNameChanged = false;
    for (const auto& entry : m_player->GetCards())
        _AddCard(entry.second, false);
    m_pending.ids.clear();
    if (const CVexaKeyValueStore* store = Store())
        m_pending.FromString(store->GetStringForKey(kPendingCardsKey, ""));
    for (int id : m_pending.ids)
    {
        // A pending id without a card object is neither marked nor counted, but it stays in
        // m_pending and so in the store.
        auto it = m_cards.find(id);
        if (it != m_cards.end())
        {
            it->second->SetNewCard(true);
            ++m_newCards;
        }
    }
    // Packs owned from the start get badges too: 3 of one pack and 2 of another in the same
    // category give item badges of 3 and 2 and a category badge of 5.
    for (int category : {CItemDef::eCategoryCardPacks, CItemDef::eCategorySafetyBoxes})
    {
        if (const std::map<int, int>* packs = m_player->GetLockerPacksByCategory(category))
            for (const auto& pack : *packs)
            {
                m_itemBadges[pack.first] += pack.second;
                m_categoryBadges[category] += pack.second;
            }
    }
    _BuildTeam(m_player->GetSelectedTeam());
    // Linked after the cards, badges and team are built, so the callbacks work on complete state
    // and what was read above is not counted again by an event.
    CGamePlayerData::TEvents& events = CGamePlayerData::ms_PlayerEvent;
    m_packAddedLink.Link(events.packAdded, this, &CGamePlayer::OnPackAddedCB);
    m_itemsAddedLink.Link(events.itemsAdded, this, &CGamePlayer::OnItemsAddedCB);
    m_packRemovedLink.Link(events.packRemoved, this, &CGamePlayer::OnPackRemovedCB);
    m_itemsRemovedLink.Link(events.itemsRemoved, this, &CGamePlayer::OnItemsRemovedCB);
    m_cardAddedLink.Link(events.cardAdded, this, &CGamePlayer::OnNewCardAddedCB);
    m_levelUpLink.Link(events.levelUp, this, &CGamePlayer::OnLevelUp);
    m_teamLink.Link(events.teamSelected, this, &CGamePlayer::OnChangeTeam);
    // Asked once right away instead of waiting for the first tick, and after the links, so that
    // events these commands raise reach the callbacks.
    _UpdateEnergyLevels();
    _GenerateTickets();
    return true;
}

void CGamePlayer::End()
{
    if (IsInitialised())
    {
        // The links go first: an event that arrived during the teardown would reach cards or a
        // team already deleted.
        m_packAddedLink.Unlink();
        m_itemsAddedLink.Unlink();
        m_packRemovedLink.Unlink();
        m_itemsRemovedLink.Unlink();
        m_cardAddedLink.Unlink();
        m_levelUpLink.Unlink();
        m_teamLink.Unlink();
        _DestroyCards();
        delete m_team;
        m_team = nullptr;
        m_eventTeam = nullptr;
        m_itemBadges.clear();
        m_categoryBadges.clear();
        m_player = nullptr;
    }
    CGameObject::End();
}

void CGamePlayer::_DestroyCards()
{
    for (auto& entry : m_cards)
        delete entry.second;
    m_cards.clear();
}

// Cards are keyed by definition id, so a second add of the same definition creates no object. It
// can turn the new flag on but leaves it alone when isNew is false.
void CGamePlayer::_AddCard(const CCardData* card, bool isNew)
{
    if (card == nullptr)
        return;
    auto it = m_cards.find(card->GetDefID());
    if (it != m_cards.end())
    {
        if (isNew)
            it->second->SetNewCard(true);
        return;
    }
    // Only a card that was really created gets an entry, which is why the loops over m_cards use
    // the objects without a null check. The map owns them until _DestroyCards.
    if (CCard* object = CGameObject::CreateAndInit<CCard>(CCard::TInitInfo(const_cast<CCardData*>(card), isNew)))
        m_cards[card->GetDefID()] = object;
}

void CGamePlayer::_BuildTeam(CTeamData* team)
{
    // The old CTeam dies here, so pointers to it must not be kept across a team change. A null
    // team leaves m_team null.
    delete m_team;
    m_team = team != nullptr ? CGameObject::CreateAndInit<CTeam>(CTeam::TInitInfo(team)) : nullptr;
}

// --- Tick ---

void CGamePlayer::Tick()
{
    if (m_player == nullptr)
        return;
    if (m_levelUpPending)
    {
        // Cleared before the event fires, so a level-up caused by a listener is noted for the next
        // tick instead of being wiped. Several level-ups between two ticks give one event.
        m_levelUpPending = false;
        m_events.levelUp(this);
    }
    const CGameTimeMgr* clock = CGameTimeMgr::GetInstance();
    const float now = clock != nullptr ? clock->GetTotalElapsedTime() : 0.0f;
    // m_lastEnergyUpdate moves only when an update is asked for, so the interval goes on running
    // during a match; if it has passed by the end, the first tick afterwards updates at once.
    if (now - m_lastEnergyUpdate > kEnergyInterval && !_IsMatchRunning())
    {
        _UpdateEnergyLevels();
        m_lastEnergyUpdate = now;
    }
    // Asked on each tick while the time left is zero; the command's CanExecute decides whether
    // anything runs.
    if (m_player->GetTicketGenTimeLeft() == 0)
        _GenerateTickets();
    // Counts ticks, not seconds. Were kPurgeTicks 3, the counter would go 2, 1, 0 and the purge
    // would run on the third tick.
    if (--m_purgeCountdown <= 0)
    {
        m_purgeCountdown = kPurgeTicks;
        if (CGameCmdMgr* cmds = CGameCmdMgr::GetInstance())
            cmds->RunCommand<CGameCmdPurgeModifiers>(CGameCommand::TInitInfoBase());
    }
}

void CGamePlayer::_UpdateEnergyLevels()
{
    RunIfPossible<CGameCmdUpdateEnergyLevels>(CGameCommand::TInitInfoBase());
}

bool CGamePlayer::_IsMatchRunning() const
{
    const CMatchMgr* matches = CMatchMgr::GetInstance();
    return matches != nullptr && matches->IsMatchRunning();
}

void CGamePlayer::_GenerateTickets()
{
    RunIfPossible<CGameCmdGenerateTickets>(CGameCommand::TInitInfoBase());
}

// --- Queries ---

CTeamData* CGamePlayer::SelectedTeamData()
{
    // Prefers the team of the live player object and falls back to the local player record, so it
    // can also answer while there is no world or player object.
    const CGamePlayer* facade = GetInstance();
    if (const CTeam* team = facade != nullptr ? facade->GetSelectedTeam() : nullptr)
        if (CTeamData* data = team->GetTeamData())
            return data;
    const CGamePlayerData* own = CGamePlayerData::GetLocalPlayerData();
    return own != nullptr ? own->GetSelectedTeam() : nullptr;
}

bool CGamePlayer::IsInLeague() const
{
    const CGamePlayerData* player = GetPlayerData();
    return player != nullptr && !player->GetLeagueID().empty();
}

bool CGamePlayer::IsCardLinedUp(const CCard* card) const
{
    const CTeam* team = GetSelectedTeam();
    if (team != nullptr && team->IsCardLinedUp(card, true))
        return true;
    // The event teams count as well, so a card missing from the selected team can still be lined
    // up.
    const CEventMgr* events = CEventMgr::GetInstance();
    const CEventMgrData* records = events != nullptr ? events->GetEventMgrData() : nullptr;
    return card != nullptr && records != nullptr && records->IsCardInEventTeams(card->GetCardData(), true);
}

CCard* CGamePlayer::FindCardByDefID(int cardDefId) const
{
    auto it = m_cards.find(cardDefId);
    return it != m_cards.end() ? it->second : nullptr;
}

int CGamePlayer::GetCardCounter(int cardDefId) const
{
    const CCard* card = FindCardByDefID(cardDefId);
    // Zero stands for a card that is not owned and for one without data, as well as for a real
    // counter of zero.
    return card != nullptr && card->GetCardData() != nullptr ? card->GetCardData()->GetCopyCounter() : 0;
}

int CGamePlayer::GetCardUpgradeNotifier() const
{
    int n = 0;
    // A card counts once as soon as it has three copies, however many more there are: counters of
    // 2, 3 and 7 give 2.
    for (const auto& entry : m_cards)
        n += entry.second->GetCardData() != nullptr && entry.second->GetCardData()->GetCopyCounter() > 2 ? 1 : 0;
    return n;
}

// --- Badges ---

int CGamePlayer::GetLockerTotalNotifs() const
{
    int total = 0;
    for (const auto& entry : m_categoryBadges)
        total += entry.second;
    return total;
}

int CGamePlayer::GetLockerCategoryNotifs(int category) const
{
    auto it = m_categoryBadges.find(category);
    return it != m_categoryBadges.end() ? it->second : 0;
}

int CGamePlayer::GetLockerItemNotifs(int itemId) const
{
    auto it = m_itemBadges.find(itemId);
    return it != m_itemBadges.end() ? it->second : 0;
}

void CGamePlayer::ClearLockerTotalNotifs()
{
    const bool had = m_unseenTotal > 0;
    m_unseenTotal = 0;
    if (had)
        m_events.notifsChanged(this);
}

void CGamePlayer::ClearLockerCategoryNotifs(int category)
{
    // Looked up with find, so an unknown category adds no entry, and a badge already at zero fires
    // no event.
    auto it = m_categoryBadges.find(category);
    if (it == m_categoryBadges.end() || it->second <= 0)
        return;
    it->second = 0;
    m_events.notifsChanged(this);
}

void CGamePlayer::ClearLockerItemNotifs(int itemId)
{
    // An id of -1 stands for all items: their badges are dropped and listeners are told even if
    // there were none. The category badges are not touched.
    if (itemId == -1)
    {
        m_itemBadges.clear();
        m_events.notifsChanged(this);
        return;
    }
    auto it = m_itemBadges.find(itemId);
    if (it == m_itemBadges.end() || it->second <= 0)
        return;
    it->second = 0;
    m_events.notifsChanged(this);
}

int CGamePlayer::GetPowerupNewAmount(int itemId) const
{
    auto it = m_powerupNewAmounts.find(itemId);
    return it != m_powerupNewAmounts.end() ? it->second : 0;
}

void CGamePlayer::_AddBadge(int category, int id, int amount)
{
    // The same amount goes into all three counters before the event, so listeners see them changed
    // together.
    m_unseenTotal += amount;
    m_categoryBadges[category] += amount;
    m_itemBadges[id] += amount;
    m_events.notifsChanged(this);
}

void CGamePlayer::_RemoveBadge(int category, int id, int amount)
{
    const int badge = GetLockerItemNotifs(id);
    // Takes off no more than the item's own badge, since part of it may have been cleared already:
    // a badge of 2 with 5 removed gives b = 2, and a badge of 0 changes no counter.
    const int b = badge < amount ? badge : amount;
    if (b > 0)
    {
        m_itemBadges[id] -= b;
        m_categoryBadges[category] -= b;
        m_unseenTotal -= b;
    }
    m_events.notifsChanged(this);
}

void CGamePlayer::OnItemsAddedCB(CGamePlayerData::TItemEventData* data)
{
    // OnItemsRemovedCB makes the same storable test, so an item that got no badge here has none
    // taken off there.
    if (data == nullptr || data->itemDef == nullptr || !data->itemDef->IsStorable())
        return;
    _AddBadge(data->itemDef->GetCategory(), data->itemDef->GetID(), data->amount);
}

void CGamePlayer::OnPackAddedCB(CGamePlayerData::TPackEventData* data)
{
    if (data == nullptr || data->packDef == nullptr)
        return;
    _AddBadge(data->packDef->GetCategory(), data->packDef->GetID(), data->amount);
}

void CGamePlayer::OnItemsRemovedCB(CGamePlayerData::TItemEventData* data)
{
    if (data == nullptr || data->itemDef == nullptr || !data->itemDef->IsStorable())
        return;
    _RemoveBadge(data->itemDef->GetCategory(), data->itemDef->GetID(), data->amount);
}

void CGamePlayer::OnPackRemovedCB(CGamePlayerData::TPackEventData* data)
{
    if (data == nullptr || data->packDef == nullptr || !data->packDef->IsStorable())
        return;
    _RemoveBadge(data->packDef->GetCategory(), data->packDef->GetID(), data->amount);
}

void CGamePlayer::OnNewCardAddedCB(const CCardData* card)
{
    if (card == nullptr)
        return;
    // The card object is made before the event, so a listener can already find it with
    // FindCardByDefID.
    _AddCard(card, true);
    ++m_newCards;
    m_events.notifsChanged(this);
}

void CGamePlayer::OnLevelUp(const CGamePlayerData*)
{
    // Only noted here; Tick fires the event, outside the data change that raised this callback.
    m_levelUpPending = true;
}

void CGamePlayer::OnChangeTeam(const CTeamData* team)
{
    // Rebuilt before the event, so listeners of teamChanged meet the new team and not the deleted
    // one.
    _BuildTeam(const_cast<CTeamData*>(team));
    m_events.teamChanged(this);
}

// --- New cards ---

void CGamePlayer::_SavePending()
{
    CVexaKeyValueStore* store = Store();
    if (store == nullptr)
        return;
    // An empty list removes the key; Init then reads its default, the empty string, which yields
    // no ids.
    if (m_pending.ids.empty())
        store->DeleteKey(kPendingCardsKey);
    else
        store->SetValueForKey(kPendingCardsKey, m_pending.ToString());
    // Written to the file at once, apart from the command manager's autosave.
    store->SaveToFile();
}

void CGamePlayer::AddPendingNewCardNotif(int cardDefId)
{
    // Changes only the stored list. The card's new flag and m_newCards follow when the next Init
    // reads the ids back.
    m_pending.ids.insert(cardDefId);
    _SavePending();
}

void CGamePlayer::ClearPendingNewCardNotifs()
{
    m_pending.ids.clear();
    _SavePending();
}

void CGamePlayer::ClearNewCardsNotifs()
{
    const bool had = m_newCards > 0;
    m_newCards = 0;
    // The count, the flag on each card and the stored ids must go together: ids left in the store
    // would mark the cards as new again at the next Init.
    for (auto& entry : m_cards)
        entry.second->SetNewCard(false);
    ClearPendingNewCardNotifs();
    if (had)
        m_events.notifsChanged(this);
}

// --- Command helpers ---

std::string CGamePlayer::GetTeamName() const
{
    const CGamePlayerData* player = GetPlayerData();
    return player != nullptr ? player->GetProfile().teamName : std::string();
}

CVexaLatentObject* CGamePlayer::ChangeTeamName(const std::string& name)
{
    CGamePlayerData* player = GetPlayerData();
    // Null tells the caller that nothing was run: no player data, no rename item or no manager. A
    // command that refuses in RunCommand gives the failed result instead, so callers must handle
    // both.
    if (player == nullptr || !player->HasEnoughItems(kRenameItem, 1) || CGameCmdMgr::GetInstance() == nullptr)
        return nullptr;
    CGameCmdChangePlayerProfile::TInitInfo info;
    // The whole profile is copied and only the name replaced, so the command carries the other
    // fields unchanged.
    info.profile = player->GetProfile();
    info.profile.teamName = name;
    info.payItemId = kRenameItem;
    info.questValue = 0;
    // With eSaveNone the manager resolves the command without holding it for a save; the input
    // lock lasts until then.
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = true;
    m_teamNameChanged = true;
    return Run(&RunT<CGameCmdChangePlayerProfile>, info);
}

CVexaLatentObject* CGamePlayer::ChangeFavTeam(CFavoriteTeamData* team, int tokens)
{
    CGameCmdSetFavTeam::TInitInfo info;
    info.team = team;
    info.tokens = tokens;
    // Where saving is allowed, the manager holds the command until the forced save answers, so the
    // result reports the outcome of that save.
    info.saveMode = CGameCommand::eSaveNowForceServer;
    return Run(&RunT<CGameCmdSetFavTeam>, info);
}

bool CGamePlayer::CanUseItemPack(int packId) const
{
    CGameCmdUsePack::TInitInfo info;
    info.packId = packId;
    // Asks a probe without needing the manager, so this can be true where UseItemPack returns
    // false for lack of one.
    std::unique_ptr<CGameCmdUsePack> probe(CGameCommand::CreateAndInit<CGameCmdUsePack>(info));
    return probe->CanExecute();
}

bool CGamePlayer::UseItemPack(int packId)
{
    CGameCmdUsePack::TInitInfo info;
    info.packId = packId;
    return RunIfPossible<CGameCmdUsePack>(info);
}

TVexaLatentResult<std::vector<CCardData*>>* CGamePlayer::PreOpenCardPack(int packId)
{
    // One preview at a time: m_preOpenResult is shared by all calls, so a second call gets the
    // failed result and leaves the first one's answer alone.
    if (m_preOpenResult.IsPending())
        return TVexaLatentResult<std::vector<CCardData*>>::FailedResult(-1);
    m_preOpenResult.Init();
    CGameCmdPreOpenCardPack::TInitInfo info;
    info.packId = packId;
    info.addAndOpen = false;
    info.count = 0;
    info.saveMode = CGameCommand::eSaveNow;
    info.lockInput = true;
    CVexaLatentObject* run = Run(&RunT<CGameCmdPreOpenCardPack>, info);
    // Remembered only for the destructor, which has to take the delegate off a result that is
    // still to answer.
    if (run->IsPending())
        m_pPreOpen = run;
    run->AddOnReadyDelegate(this, &CGamePlayer::OnPreOpenedCB);
    return &m_preOpenResult;
}

void CGamePlayer::OnPreOpenedCB(CVexaLatentObject* latent)
{
    // Dropped before anything else, because the manager deletes the command, and its result with
    // it, once it is resolved.
    m_pPreOpen = nullptr;
    auto* command = dynamic_cast<CGameCommand::TResult*>(latent);
    // A failed command, a latent object that is not a command result and a result of another type
    // all end as null here and share the failed answer below.
    const auto* result = command != nullptr && latent->IsSucceeded()
                             ? dynamic_cast<const CGameCmdPreOpenCardPack::TCmdResult*>(command->GetResult())
                             : nullptr;
    if (result == nullptr)
    {
        m_preOpenResult.ResolveWithResult(false, std::vector<CCardData*>(), -1);
        return;
    }
    // An empty card list counts as a failure: with cards the answer is true and code 0, without
    // them false and code -1.
    m_preOpenResult.ResolveWithResult(!result->cards.empty(), result->cards, result->cards.empty() ? -1 : 0);
}

CVexaLatentObject* CGamePlayer::OpenCardPack(int packId)
{
    CGameCmdOpenCardPack::TInitInfo info;
    info.packId = packId;
    // Saved at once, as the preview is: the cards and the pack's removal reach the disk together.
    info.saveMode = CGameCommand::eSaveNow;
    // Hands out the command's own result, which is gone once the command is deleted, whereas
    // PreOpenCardPack returns a member of the player.
    return Run(&RunT<CGameCmdOpenCardPack>, info);
}

bool CGamePlayer::UseAccelerator(int itemId, int taskDataId, bool payWithPremium)
{
    CGameCmdUseAccelerator::TInitInfo info;
    info.itemId = itemId;
    info.taskDataId = taskDataId;
    info.payWithPremium = payWithPremium;
    // False covers both a missing manager and a refusal by CanExecute; the caller cannot tell them
    // apart.
    return RunIfPossible<CGameCmdUseAccelerator>(info);
}

bool CGamePlayer::UsePowerup(int powerupId, bool buyWithPremium)
{
    CGameCmdUsePowerup::TInitInfo info;
    info.powerupId = powerupId;
    // The flag is turned round on the way: buyWithPremium true becomes payment 0 and false becomes
    // 1.
    info.payment = buyWithPremium ? 0 : 1;
    info.unused = -1;
    return RunIfPossible<CGameCmdUsePowerup>(info);
}
