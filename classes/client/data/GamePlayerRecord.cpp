// The player's whole record: a new player, the snapshot "playerData" written and read back, the
// club profile and the favourite team.
#include "content/GameContentMgr.h"
#include "data/ActiveModifiers.h"
#include "data/CardData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/FavoriteTeamData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "system/Utils.h"
#include "system/core/VexaLatentResult.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cjson/cJSON.h>
#include <climits>
#include <set>

namespace
{
// The most card ids kept for one previewed pack.
const int kMaxPreviewCards = 64;

// A start value of the player definition; a missing one (the table's "unsigned" marker) is 0.
int StartValue(unsigned value)
{
    // The unsigned value is compared before the cast, since one above INT_MAX has no int
    // equivalent: 500 stays 500, while 4294967295 becomes 0.
    return value > static_cast<unsigned>(INT_MAX) ? 0 : static_cast<int>(value);
}

// A favourite-team record whose load was still out when the player's data ended: it lives until
// the load answers, since the storage manager writes into it.
struct SOrphanedFavTeam
{
    // Owned by this object once the load has been handed over to it.
    CFavoriteTeamData* team = nullptr;
    // Runs for success and failure alike, as the result is not looked at. Nothing may use the
    // object after this call.
    void OnLoaded(CVexaLatentObject*)
    {
        delete team;
        delete this;
    }
};

// Flattens the two-level map into rows of category, id and count: {2: {7: 3, 9: 1}} becomes
// [[2,7,3],[2,9,1]]. LoadFromSnapshot reads the columns by position, so their order is part of the
// save format.
void SaveLocker(CDataSnapshot::CObjectItemHandler& handler, const char* key, const CGamePlayerData::TLocker& locker)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(key, nullptr);
    for (const auto& category : locker)
    {
        for (const auto& entry : category.second)
        {
            const int values[3] = {category.first, entry.first, entry.second};
            array.SaveInnerArray(cJSON_CreateIntArray(values, 3));
        }
    }
}

// The two-column form of SaveLocker: {7: 3} becomes [[7,3]]. An empty map still writes an empty
// array.
void SaveTotals(CDataSnapshot::CObjectItemHandler& handler, const char* key, const std::map<int, int>& totals)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(key, nullptr);
    for (const auto& entry : totals)
    {
        const int values[2] = {entry.first, entry.second};
        array.SaveInnerArray(cJSON_CreateIntArray(values, 2));
    }
}

// Every element of an array member that is an array of count numbers.
template <typename TFn> void ForEachRow(const CDataSnapshot::CObjectItemHandler& handler, const char* key, int count, TFn fn)
{
    // A missing member gives null here, which cJSON_IsArray refuses, so an absent array simply
    // yields no rows.
    const cJSON* array = cJSON_GetObjectItem(handler.GetNode(), key);
    if (!cJSON_IsArray(array))
        return;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, array)
    {
        // Sized for the widest row in use, so count must not exceed 3. It is reset for each row,
        // and values from the previous one cannot carry over.
        int values[3] = {0, 0, 0};
        if (DataReader::ReadInts(element, count, values))
            fn(values);
    }
}

// Every element of an array member that is an object.
template <typename TFn> void ForEachObject(const CDataSnapshot::CObjectItemHandler& handler, const char* key, TFn fn)
{
    // The elements passed to fn still belong to the parsed tree, so fn has to copy out whatever it
    // wants to keep.
    const cJSON* array = cJSON_GetObjectItem(handler.GetNode(), key);
    if (!cJSON_IsArray(array))
        return;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, array)
    {
        if (cJSON_IsObject(element))
            fn(element);
    }
}

// A card record of the save, or null (logged) when it does not load.
CCardData* LoadCard(const cJSON* element)
{
    // The caller owns the returned card. A card that loads but has no definition in the content is
    // refused too, so later code can count on GetCardDef for cards from here.
    CCardData* card = new CCardData();
    const CDataSnapshot::CObjectItemHandler handler = DataReader::HandlerOf(element);
    if (!card->LoadFromSnapshot(handler) || card->GetCardDef() == nullptr)
    {
        VexaLogger("ERROR", "CGamePlayerData:: a saved card of definition %d does not load; it is left out",
                   card->GetDefID());
        delete card;
        return nullptr;
    }
    return card;
}

// Lifts a negative saved counter to 0: -5 gives 0, 12 stays 12.
int NonNegative(int value)
{
    return std::max(0, value);
}
} // namespace

CGamePlayerData::CGamePlayerData()
{
    // Gives the plain values a defined start, so a record that is neither initialised nor loaded
    // can still be saved.
    _ClearRecord();
}

CGamePlayerData::~CGamePlayerData()
{
    // Inside a destructor this resolves to this class's own End, which frees the owned objects and
    // detaches a favourite-team load that is still running.
    End();
}

// --- New player -------------------------------------------------------------------------------

bool CGamePlayerData::Init(const TInitInfo& info)
{
    // Comes first because the code below overwrites owning pointers such as m_selectedTeam;
    // without it a second Init would leak the earlier squad.
    End();
    if (!CGameObjectData::Init(info))
        return false;
    // Resets what the assignments below do not touch, such as the lockers, modifiers, improvements
    // and favourite team. It has to precede GiveInitialItems, or it would wipe what that call
    // adds.
    _ClearRecord();
    const CPlayerDef* def = GetPlayerDef();
    if (def == nullptr)
        VexaLogger("ERROR", "CGamePlayerData::Init: no player definition %d; the player starts empty", info.defID);
    // Read once, so the league times and the reward time all start from the same moment.
    const int now = CDataServices::Now();
    m_rewardReady = false;
    InitProfileInfo();
    m_sponsor.Init();
    m_premium = def != nullptr ? StartValue(def->initPremium) : 0;
    // The starting premium counts as obtained: a start value of 20 gives a balance of 20 and a
    // gemsObtained of 20.
    m_stats.gemsObtained = m_premium;
    UpdatePremiumRank();
    m_coins = def != nullptr ? StartValue(def->initCoins) : 0;
    m_travelPoints = 0;
    m_members = 0;
    m_tickets = m_maxTickets = def != nullptr ? StartValue(def->initTickets) : 0;
    m_fans = 0;
    m_prestige = def != nullptr ? StartValue(def->initPrestige) : 0;
    m_level = 1;
    m_previousLevel = 1;
    m_xp = 0;
    m_leagueID.clear();
    m_leagueState = 0;
    m_leaguePoints = 0;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // Looked up with the same 0 points the player starts with. Without content or a matching
    // league the id is -1, as in a cleared record.
    const CLeagueDef* league = content != nullptr ? content->GetLeagueDefByPoints(0) : nullptr;
    m_leagueDefID = league != nullptr ? league->GetID() : -1;
    m_lastBDBDay = 0;
    m_leaguePlayed = m_leagueAdjust = now;
    m_rewardTs = Utils::GetZeroUTCHour(now);
    GiveInitialItems();
    m_strike.Init();
    if (def != nullptr)
    {
        CTeamData::TTeamInitInfo team;
        team.defID = StartValue(def->initTeamID);
        team.transient = false;
        team.trainingFactor = 0;
        team.userID = 0;
        team.isLocal = true;
        team.isEvent = false;
        // The squad is told which player it belongs to. That player also owns it through
        // m_selectedTeam and deletes it in _DestroyOwned.
        team.playerData = this;
        CTeamData* squad = new CTeamData();
        if (squad->Init(team))
        {
            // Stored only after its Init succeeded; otherwise the squad is deleted and the player
            // goes on without a team.
            m_selectedTeam = squad;
            // The last bench place starts free: with 7 places, slot 6 is cleared. The check for an
            // empty bench keeps the index from becoming -1.
            if (!squad->GetBench().empty())
                squad->ClearBenchSlot(static_cast<int>(squad->GetBench().size()) - 1);
        }
        else
            delete squad;
    }
    // Neither a missing definition nor a squad that failed to start makes Init fail; the result is
    // just the state flag.
    return m_initialised;
}

void CGamePlayerData::InitProfileInfo()
{
    // A new player has no unlocked prizes, hence the empty set. The manager is set up before it is
    // asked for the random shield and shirt below.
    m_profileMgr.Init(this, std::set<int>());
    m_profile = Profile::TProfileInfo();
    m_profile.teamName.clear();
    // Must follow the reset of m_profile above, which would otherwise discard the three entries.
    m_profile.trophyIds.assign(3, -1);
    m_profileMgr.CreateRandomShield(m_profile.shieldItems, false);
    m_profileMgr.CreateRandomShirt(m_profile.shirt);
}

void CGamePlayerData::ChangeProfile(const Profile::TProfileInfo& profile)
{
    // Replaces the whole profile, so the caller has to pass a complete one. The event comes after
    // the copy so that listeners read the new values.
    m_profile = profile;
    ms_PlayerEvent.playerChanged(this);
}

// --- Ending -----------------------------------------------------------------------------------

void CGamePlayerData::_DestroyOwned()
{
    // End can run several times on one record, so each pointer is nulled after its delete and each
    // container is cleared. A repeated pass then finds nothing to free.
    delete m_selectedTeam;
    m_selectedTeam = nullptr;
    delete m_favTeam;
    m_favTeam = nullptr;
    if (m_pFavTeamLoad != nullptr)
    {
        // This player's callback is removed first, or the load would later call OnFavTeamLoadedCB
        // on a player that is gone. The half-loaded team then passes to the orphan, and both
        // members are nulled so that only the orphan deletes it.
        m_pFavTeamLoad->RemoveOnReadyDelegatesOf(this);
        SOrphanedFavTeam* orphan = new SOrphanedFavTeam();
        orphan->team = m_favTeamLoading;
        m_pFavTeamLoad->AddOnReadyDelegate(orphan, &SOrphanedFavTeam::OnLoaded);
        m_pFavTeamLoad = nullptr;
        m_favTeamLoading = nullptr;
    }
    // These previewed cards are owned here, apart from those in m_cards and m_marketCards. A card
    // moved between the containers must leave its old one, or it would be deleted twice.
    for (auto& pack : m_preopenObjects)
    {
        for (CCardData* card : pack.second)
            delete card;
    }
    m_preopenObjects.clear();
    m_preopenCards.clear();
    for (auto& entry : m_cards)
        delete entry.second;
    m_cards.clear();
    for (CCardData* card : m_marketCards)
        delete card;
    m_marketCards.clear();
    delete m_offerCard;
    m_offerCard = nullptr;
}

// Called by Init, LoadFromSnapshot and the destructor, so it has to cope with a record that holds
// nothing yet. The owned objects go before the base class ends.
void CGamePlayerData::End()
{
    const bool wasInitialised = m_initialised;
    _DestroyOwned();
    // Only a player that lived clears the listeners: a fresh record about to load must not.
    if (wasInitialised)
        ms_PlayerEvent.Clear();
    CGameObjectData::End();
}

// Resets values only and frees no object, so Init and LoadFromSnapshot call End before it. The
// card containers and the previewed ids are emptied in _DestroyOwned instead.
void CGamePlayerData::_ClearRecord()
{
    // Even a record that never loaded keeps the club's three trophy places, so what it saves
    // reads back the same.
    m_profile = Profile::TProfileInfo();
    m_profile.trophyIds.assign(3, -1);
    m_eventOffset = 0;
    m_premium = m_coins = m_tickets = m_prestige = m_members = m_xp = m_travelPoints = m_fans = 0;
    m_premiumRank = CPlayerDef::ePlancton;
    // Levels begin at 1, the same lowest level LoadFromSnapshot accepts.
    m_level = m_previousLevel = 1;
    m_matchesWon = m_membersAnger = m_stepAnger = 0;
    m_maxTickets = m_nextTicketTS = m_lastEnergyTS = 0;
    m_lockerPacks.clear();
    m_lockerItems.clear();
    m_accumItems.clear();
    m_accumPacks.clear();
    m_lastBDBDay = m_rewardTs = m_consecutiveDays = m_lastDayRewardGiven = 0;
    m_rewardReady = false;
    m_leagueState = 0;
    m_strike = CLeagueDef::TLeagueStrike();
    // -1 stands for no league definition, and LoadFromSnapshot uses the same default for a missing
    // key.
    m_leagueDefID = -1;
    m_leagueID.clear();
    m_leaguePoints = m_nextLeagueDay = m_leagueAdjust = m_leaguePlayed = m_currentLeagueGoals = 0;
    m_favTeamName.clear();
    m_favTeamId.clear();
    m_offerNotice = false;
    m_activeModifiers.clear();
    m_improvements.clear();
    m_stats = SPlayerStats();
    m_sponsor = CSponsorHandler();
}

// --- Saving -----------------------------------------------------------------------------------

bool CGamePlayerData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // Left out when 0, since a missing key loads as 0 anyway.
    if (m_eventOffset != 0)
        handler.SaveProperty("evtmod", m_eventOffset);
    handler.SaveInnerObject("profile", m_profile.SaveToJSON(), -1);
    handler.SaveInnerObject("strike", m_strike.SaveToJSON(), -1);
    handler.SaveInnerObject("stats", m_stats.SaveToJSON(), -1);
    handler.SaveInnerObject("sponsor", m_sponsor.SaveToJSON(), -1);
    // These keys are the save format. LoadFromSnapshot looks up the same strings, "lastEnertyTS"
    // included, so respelling one on either side would make existing saves fall back to the
    // default.
    const std::pair<const char*, int> numbers[] = {
        {"premium", m_premium},
        {"coins", m_coins},
        {"tickets", m_tickets},
        {"maxTickets", m_maxTickets},
        {"prestige", m_prestige},
        {"members", m_members},
        {"travelPoints", m_travelPoints},
        {"fans", m_fans},
        {"matchesWon", m_matchesWon},
        {"membersAnger", m_membersAnger},
        {"stepAnger", m_stepAnger},
        {"level", m_level},
        {"XP", m_xp},
        {"lastEnertyTS", m_lastEnergyTS},
        {"nextTicketTS", m_nextTicketTS},
        {"leagueDefID", m_leagueDefID},
    };
    for (const auto& number : numbers)
        handler.SaveProperty(number.first, number.second);
    // A string, so it cannot go into the integer tables before and after it.
    handler.SaveProperty("leagueID", m_leagueID);
    const std::pair<const char*, int> league[] = {
        {"leagueState", m_leagueState},
        {"leaguePoints", m_leaguePoints},
        {"nextLeagueDay", m_nextLeagueDay},
        {"leaguePlayed", m_leaguePlayed},
        {"leagueAdjust", m_leagueAdjust},
        {"currentLeagueGoals", m_currentLeagueGoals},
        {"lastBDBDay", m_lastBDBDay},
        {"rewardTs", m_rewardTs},
        {"consecutiveDays", m_consecutiveDays},
        {"lastDayRewardGiven", m_lastDayRewardGiven},
    };
    for (const auto& number : league)
        handler.SaveProperty(number.first, number.second);
    // The map key is not written separately, because loading rebuilds it from each card's
    // GetDefID.
    CDataSnapshot::CArrayItemHandler cards = handler.SaveInnerArray("cards", nullptr);
    for (const auto& entry : m_cards)
        cards.SaveElement(*entry.second);
    // Only the id and the name are kept. The team record itself is fetched again through
    // LoadPlayerFavTeam, which needs nothing but the id.
    handler.SaveProperty("favTeamId", m_favTeamId);
    handler.SaveProperty("favTeamName", m_favTeamName);
    // Holds one team at most, and loading reads element 0 only. Without a squad the array is
    // written empty.
    CDataSnapshot::CArrayItemHandler teams = handler.SaveInnerArray("teams", nullptr);
    if (m_selectedTeam != nullptr)
        teams.SaveElement(*m_selectedTeam);
    SaveLocker(handler, "lockerPacks", m_lockerPacks);
    SaveLocker(handler, "lockerItems", m_lockerItems);
    SaveTotals(handler, "accumItems", m_accumItems);
    SaveTotals(handler, "accumPacks", m_accumPacks);
    // Left out when empty; loading takes a missing array as no market cards.
    if (!m_marketCards.empty())
    {
        CDataSnapshot::CArrayItemHandler market = handler.SaveInnerArray("marketCards", nullptr);
        for (const CCardData* card : m_marketCards)
            market.SaveElement(*card);
    }
    if (!m_preopenCards.empty())
    {
        CDataSnapshot::CArrayItemHandler preopen = handler.SaveInnerArray("preopenCards", nullptr);
        for (const auto& entry : m_preopenCards)
        {
            // Each row is a pack id followed by its list of card ids: pack 12 with cards 5 and 9
            // becomes [12,[5,9]]. The card objects in m_preopenObjects are not written.
            CDataSnapshot::CArrayItemHandler pair = preopen.SaveInnerArray(nullptr);
            pair.SaveElement(entry.first);
            // For an empty list cJSON gets a null pointer and returns null, the same argument that
            // opens a new array for the row above.
            pair.SaveInnerArray(
                cJSON_CreateIntArray(entry.second.empty() ? nullptr : entry.second.data(),
                                     static_cast<int>(entry.second.size())));
        }
    }
    ActiveModifiers::Save(handler.SaveInnerArray("activeModifiers", nullptr), m_activeModifiers);
    CDataSnapshot::CArrayItemHandler improvements = handler.SaveInnerArray("improvements", nullptr);
    // The map key becomes "propId" inside the object, and loading turns it back into the key.
    for (const auto& entry : m_improvements)
    {
        CDataSnapshot::CObjectItemHandler object = improvements.SaveInnerObject(nullptr, -1);
        object.SaveProperty("propId", entry.first);
        object.SaveProperty("absolute", entry.second.absolute);
        object.SaveProperty("percent", entry.second.percent);
    }
    // The unlocked prizes live in m_profileMgr rather than in this record, so they are fetched
    // from it here and handed back through its Init on loading.
    CDataSnapshot::CArrayItemHandler prizes = handler.SaveInnerArray("albumpzIds", nullptr);
    for (int id : m_profileMgr.GetUnlockedPrizes())
        prizes.SaveElement(id);
    return true;
}

// --- Loading ----------------------------------------------------------------------------------

bool CGamePlayerData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // The old contents go before anything is read, so even a load that returns false leaves the
    // previous player gone. End comes before _ClearRecord because it needs the old pointers.
    End();
    _ClearRecord();
    // The base result is kept for the return value and does not stop the reading; only an empty
    // handler does. A caller can thus get false along with a largely filled record.
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    using namespace DataReader;
    const cJSON* node = handler.GetNode();
    const CPlayerDef* def = GetPlayerDef();
    m_eventOffset = ReadInt(handler, "evtmod", 0);
    m_profile.LoadFromJSON(cJSON_GetObjectItem(node, "profile"));
    // The player's own club always has its three trophy places, as a new player's has.
    if (m_profile.trophyIds.empty())
        m_profile.trophyIds.assign(3, -1);
    m_strike.LoadFromJSON(cJSON_GetObjectItem(node, "strike"));
    m_stats.LoadFromJSON(cJSON_GetObjectItem(node, "stats"));
    m_sponsor.LoadFromJSON(cJSON_GetObjectItem(node, "sponsor"));

    // Every counter stops at 0, whatever a damaged save holds.
    m_premium = NonNegative(ReadInt(handler, "premium", 0));
    m_coins = NonNegative(ReadInt(handler, "coins", 0));
    m_tickets = NonNegative(ReadInt(handler, "tickets", 0));
    // A missing key falls back to the definition's starting tickets, but a negative saved value
    // becomes 0 and not that default.
    m_maxTickets = NonNegative(ReadInt(handler, "maxTickets", def != nullptr ? StartValue(def->initTickets) : 0));
    m_prestige = NonNegative(ReadInt(handler, "prestige", 0));
    m_fans = NonNegative(ReadInt(handler, "fans", 0));
    // Members can never outnumber fans, so m_fans has to be read first: 100 fans and 250 saved
    // members load as 100 members.
    m_members = std::min(m_fans, NonNegative(ReadInt(handler, "members", 0)));
    m_travelPoints = NonNegative(ReadInt(handler, "travelPoints", 0));
    m_matchesWon = NonNegative(ReadInt(handler, "matchesWon", 0));
    m_membersAnger = NonNegative(ReadInt(handler, "membersAnger", 0));
    m_stepAnger = NonNegative(ReadInt(handler, "stepAnger", 0));
    // A missing level reads as 0 and is raised to 1.
    m_level = std::max(1, ReadInt(handler, "level", 0));
    // Not part of the save; set equal to the level so that loading does not look like a level
    // gain.
    m_previousLevel = m_level;
    m_xp = NonNegative(ReadInt(handler, "XP", 0));
    m_lastEnergyTS = ReadInt(handler, "lastEnertyTS", 0);
    m_nextTicketTS = ReadInt(handler, "nextTicketTS", 0);
    _FixLevelXP();

    m_leagueDefID = ReadInt(handler, "leagueDefID", -1);
    m_leagueID = ReadString(handler, "leagueID", "");
    m_leaguePoints = NonNegative(ReadInt(handler, "leaguePoints", 0));
    // The league and reward times, the league goals and the state are taken as saved, without the
    // lower limit put on the counters.
    m_nextLeagueDay = ReadInt(handler, "nextLeagueDay", 0);
    m_leaguePlayed = ReadInt(handler, "leaguePlayed", 0);
    m_leagueAdjust = ReadInt(handler, "leagueAdjust", 0);
    m_currentLeagueGoals = ReadInt(handler, "currentLeagueGoals", 0);
    m_leagueState = ReadInt(handler, "leagueState", 0);
    m_lastBDBDay = ReadInt(handler, "lastBDBDay", 0);
    m_rewardTs = ReadInt(handler, "rewardTs", 0);
    m_consecutiveDays = NonNegative(ReadInt(handler, "consecutiveDays", 0));
    m_lastDayRewardGiven = NonNegative(ReadInt(handler, "lastDayRewardGiven", 0));
    // Placed after the reward time and day counts are read. m_rewardReady itself is not saved and
    // was reset by _ClearRecord.
    CheckDailyReward();

    ForEachObject(handler, "cards",
                  [this](const cJSON* element)
                  {
                      CCardData* card = LoadCard(element);
                      if (card == nullptr)
                          return;
                      // The first card of a definition wins. Overwriting the map entry would leak
                      // the card already stored there.
                      if (m_cards.count(card->GetDefID()) != 0)
                      {
                          VexaLogger("ERROR", "CGamePlayerData:: a second saved card of definition %d is left out",
                                     card->GetDefID());
                          delete card;
                          return;
                      }
                      m_cards[card->GetDefID()] = card;
                  });

    m_favTeamId = ReadString(handler, "favTeamId", "");
    m_favTeamName = ReadString(handler, "favTeamName", "");
    const cJSON* teams = cJSON_GetObjectItem(node, "teams");
    const cJSON* first = cJSON_IsArray(teams) ? cJSON_GetArrayItem(teams, 0) : nullptr;
    // Without a saved team m_selectedTeam stays null, as End left it.
    if (cJSON_IsObject(first))
    {
        CTeamData* team = new CTeamData();
        team->LoadFromSnapshot(HandlerOf(first));
        m_selectedTeam = team;
    }

    ForEachRow(handler, "lockerPacks", 3,
               [this](const int* row)
               {
                   // Rows with a count of 0 or less are dropped, so [2,7,0] leaves no entry.
                   if (row[2] > 0)
                       m_lockerPacks[row[0]][row[1]] = row[2];
               });
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    ForEachRow(handler, "lockerItems", 3,
               [this, content](const int* row)
               {
                   if (row[2] <= 0)
                       return;
                   const CItemDef* item = content != nullptr ? content->FindDefinition<CItemDef>(row[1]) : nullptr;
                   // A card pack stored as an item moves to the pack locker under its shop pack's
                   // id: row [3,40,2], with item 40 sold by pack 8, becomes m_lockerPacks[3][8] =
                   // 2. A non-null item implies that content is non-null as well.
                   if (item != nullptr && item->GetCategory() == CItemDef::eCategoryCardPacks && !item->IsItemPack())
                   {
                       VexaLogger("WARN", "-------------- FIX Items player ------------------");
                       const CShopPackDef* pack = content->GetShopPackByItem(item);
                       if (pack != nullptr)
                       {
                           m_lockerPacks[row[0]][pack->GetID()] = row[2];
                           return;
                       }
                       // No shop pack sells it: the item stays where it was.
                       VexaLogger("ERROR", "CGamePlayerData:: no shop pack sells the card item %d; kept in the locker",
                                  row[1]);
                   }
                   // Ordinary items end here, and so do ids with no definition, which keeps an
                   // item unknown to the content from being lost.
                   m_lockerItems[row[0]][row[1]] = row[2];
               });
    // Totals of 0 and below are kept, unlike locker counts. If a key appears twice, the later row
    // replaces the earlier.
    ForEachRow(handler, "accumItems", 2, [this](const int* row) { m_accumItems[row[0]] = row[1]; });
    ForEachRow(handler, "accumPacks", 2, [this](const int* row) { m_accumPacks[row[0]] = row[1]; });
    // Several cards of one definition may stand here, as the list is not keyed the way m_cards is.
    ForEachObject(handler, "marketCards",
                  [this](const cJSON* element)
                  {
                      if (CCardData* card = LoadCard(element))
                          m_marketCards.push_back(card);
                  });
    ActiveModifiers::Load(cJSON_GetObjectItem(node, "activeModifiers"), m_activeModifiers);
    ForEachObject(handler, "improvements",
                  [this](const cJSON* element)
                  {
                      const CDataSnapshot::CObjectItemHandler object = HandlerOf(element);
                      TBonus bonus;
                      bonus.absolute = ReadInt(object, "absolute", 0);
                      bonus.percent = ReadInt(object, "percent", 0);
                      // An entry without "propId" goes under 0, and a repeated id keeps the last
                      // bonus read.
                      m_improvements[ReadInt(object, "propId", 0)] = bonus;
                  });
    const cJSON* preopen = cJSON_GetObjectItem(node, "preopenCards");
    if (cJSON_IsArray(preopen))
    {
        const cJSON* element = nullptr;
        cJSON_ArrayForEach(element, preopen)
        {
            int packId = 0;
            const cJSON* ids = cJSON_IsArray(element) ? cJSON_GetArrayItem(element, 1) : nullptr;
            // Tested before the map is touched, so a malformed row does not create an empty entry
            // for its pack.
            if (!ReadIntAt(element, 0, packId) || !cJSON_IsArray(ids))
                continue;
            // Two rows with the same pack id share this list, which is why the loop below also
            // checks its size.
            std::vector<int>& list = m_preopenCards[packId];
            // Of the first ones saved, those that read.
            int left = kMaxPreviewCards;
            // Two limits apply: left counts the ids looked at in this row, the size those kept for
            // the pack. Of 70 ids whose first 10 do not read, 64 are tried and 54 kept; a row of
            // 30 after one of 40 for the same pack adds only 24.
            for (const cJSON* id = ids->child; id != nullptr && left > 0 && static_cast<int>(list.size()) < kMaxPreviewCards;
                 id = id->next, --left)
            {
                int value = 0;
                if (ReadIntValue(id, value))
                    list.push_back(value);
            }
        }
    }
    std::set<int> prizes;
    ForEachInt(cJSON_GetObjectItem(node, "albumpzIds"), [&prizes](int id) { prizes.insert(id); });
    // The manager is set up directly and not through InitProfileInfo, which would replace the
    // loaded profile with a random shield and shirt.
    m_profileMgr.Init(this, prizes);
    // The rank is not saved and _ClearRecord put it back to its lowest start, so it is worked out
    // again from the loaded record.
    UpdatePremiumRank();
    return loaded;
}

// --- Favourite team ---------------------------------------------------------------------------

CVexaLatentObject* CGamePlayerData::LoadPlayerFavTeam()
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    // A load already under way is refused because a second one would overwrite m_favTeamLoading
    // while the first still writes into it. Callers get a failed result, not null.
    if (m_favTeamId.empty() || m_pFavTeamLoad != nullptr || mgr == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    // Created before the request, since the manager fills it in. It stays apart from m_favTeam
    // until the load succeeds.
    m_favTeamLoading = new CFavoriteTeamData();
    CVexaLatentObject* load =
        mgr->LoadEntity("favTeamData", CGameObjectData::kTransientOwner, m_favTeamId.c_str(), m_favTeamLoading);
    // Stored before the delegate is added: were the callback to run at once, a later store would
    // put back the pointer it had just cleared.
    m_pFavTeamLoad = load;
    load->AddOnReadyDelegate(this, &CGamePlayerData::OnFavTeamLoadedCB);
    return load;
}

void CGamePlayerData::OnFavTeamLoadedCB(CVexaLatentObject* result)
{
    // Both members are cleared first, so the local variable is the sole owner and a new load can
    // start whatever the outcome.
    m_pFavTeamLoad = nullptr;
    CFavoriteTeamData* team = m_favTeamLoading;
    m_favTeamLoading = nullptr;
    if (result->IsSucceeded())
    {
        // The earlier team is kept until its replacement has arrived, so a failed load leaves
        // m_favTeam as it was.
        delete m_favTeam;
        m_favTeam = team;
        m_favTeamName = team->GetProfile().teamName;
        return;
    }
    delete team;
    // Only a record that is gone clears the choice; a passing failure keeps it for the next load.
    if (result->GetErrorCode() == 404)
    {
        // Logged before the id is cleared, as the message shows it.
        VexaLogger("WARN", "CGamePlayerData:: the favourite team \"%s\" no longer exists", m_favTeamId.c_str());
        m_favTeamId.clear();
        m_favTeamName.clear();
    }
}

// Takes ownership of team; null removes the choice. Passing the current team again is allowed and
// refreshes the saved id and name without deleting it.
void CGamePlayerData::SetFavTeam(CFavoriteTeamData* team)
{
    if (team != m_favTeam)
        delete m_favTeam;
    m_favTeam = team;
    m_favTeamId = team != nullptr ? team->GetId() : std::string();
    m_favTeamName = team != nullptr ? team->GetProfile().teamName : std::string();
    // Sent last, so listeners see the team, id and name already in agreement.
    ms_PlayerEvent.playerChanged(this);
}
