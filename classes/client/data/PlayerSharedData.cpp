/*
 * Fills, updates, saves and loads the records a player publishes: the team, the blackboard and the
 * ranking entry. Init and the update methods copy values from the local player, world and content
 * data, and raise m_changed, which tells the sender that the record needs publishing; loads leave
 * that mark alone. The published team either borrows the player's own team or, after a load, owns
 * a rebuilt team and its cards. Team quality flows from PublishedQuality into the blackboard, but
 * only once the player has reached the duel level. Expiry times are kept in milliseconds, while
 * the clock they start from is multiplied by 1000.
 */
#include "data/PlayerSharedData.h"

#include "content/GameContentMgr.h"
#include "data/AssociationMgrData.h"
#include "data/CardData.h"
#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/LeagueData.h"
#include "data/MainData.h"
#include "data/TeamData.h"
#include "logic/GameRandomizer.h"
#include "system/GlobalConfig.h"
#include "system/LocalizationMgr.h"

#include <cjson/cJSON.h>

#include <set>

namespace
{
CGamePlayerData* LocalPlayer()
{
    return CGamePlayerData::GetLocalPlayerData();
}

// The player's level has reached the player definition's "minDuelsLvl".
bool AtDuelLevel()
{
    const CGamePlayerData* player = LocalPlayer();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* def = content != nullptr ? content->GetPlayerDef() : nullptr;
    // Without a player definition the threshold is 0; without a player the answer is false
    // whatever the threshold.
    return player != nullptr && player->GetLevel() >= (def != nullptr ? def->minDuelsLvl : 0);
}

int RandomIndex()
{
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    return random != nullptr ? random->RandomInteger(0, 10) : 0;
}

// The universe a loaded record reads as: with "universeFussion" every universe but "qa00" is one.
std::string ReadUniverse(const CDataSnapshot::CObjectItemHandler& handler, const std::string& def)
{
    std::string universe = DataReader::ReadString(handler, "universe", def);
    // An empty universe stays empty, so a record that names none is not moved into the merged one.
    if (!universe.empty() && universe != "qa00" && CDataServices::IsUniverseFussion())
        universe = "international00";
    return universe;
}

const CMainData* MainData()
{
    const CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    return mgr != nullptr ? mgr->GetMainData() : nullptr;
}

const CAssociationMgrData* AssociationState()
{
    // Each link of the chain may be absent while the game data is not built, so null here means
    // "no association state", not an error.
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    const CGameWorldData* world = mgr != nullptr ? mgr->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetAssociationMgrData() : nullptr;
}

// The league record of the city's championship data, or null.
const CLeagueData* CurrentLeague()
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    const CGameWorldData* world = mgr != nullptr ? mgr->GetGameWorldData() : nullptr;
    const CCityData* city = world != nullptr ? world->GetCityData() : nullptr;
    const CChampionshipMgrData* champs = city != nullptr ? city->GetChampionshipMgrData() : nullptr;
    return champs != nullptr ? champs->GetLeagueData() : nullptr;
}
} // namespace

bool CPlayerSharedRecord::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // An empty id is left out rather than written as "", and a load reads the missing key back as
    // empty.
    if (!m_id.empty())
        handler.SaveProperty("id", m_id);
    handler.SaveProperty("universe", m_universe);
    return true;
}

bool CPlayerSharedRecord::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Checked before anything is assigned, so a record of another kind leaves the members as they
    // were.
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    m_id = DataReader::ReadString(handler, "id", "");
    m_universe = ReadUniverse(handler, "");
    return loaded;
}

// --- Published team ---

bool CSharedTeamData::Init(const TInitInfo& info)
{
    if (!CPlayerSharedRecord::Init(info))
        return false;
    // Drops what an earlier load rebuilt before m_team is pointed at the player's own team, which
    // this record never deletes.
    _DeleteRebuilt();
    const CGamePlayerData* player = LocalPlayer();
    m_team = player != nullptr ? player->GetSelectedTeam() : nullptr;
    m_energyRate = player != nullptr ? player->GetEnergyRecoveryRate() : 0.0f;
    m_lastEnergyTS = player != nullptr ? player->GetLastEnergyTS() : 0;
    m_changed = true;
    return true;
}

void CSharedTeamData::_DeleteRebuilt()
{
    for (CCardData* card : m_cards)
        delete card;
    m_cards.clear();
    // Only a pointer to the rebuilt team is cleared; a borrowed team set by Init or UpdateTeamData
    // stays.
    if (m_ownTeam != nullptr && m_team == m_ownTeam)
        m_team = nullptr;
    delete m_ownTeam;
    m_ownTeam = nullptr;
}

void CSharedTeamData::End()
{
    // The team is ended before the cards it points at.
    delete m_ownTeam;
    m_ownTeam = nullptr;
    for (CCardData* card : m_cards)
        delete card;
    m_cards.clear();
    // With the pointers cleared and the list empty, the End call in the destructor has nothing
    // left to delete after an explicit End.
    m_team = nullptr;
    CPlayerSharedRecord::End();
}

int CSharedTeamData::PublishedQuality(const CTeamData* team)
{
    // A null team counts as 0, which UpdateQuality then lifts to 150 on the blackboard.
    return team != nullptr ? CTeamData::GetTeamQuality(team, true, false).GetTotal() : 0;
}

void CSharedTeamData::UpdateTeamData(const CTeamData* team)
{
    m_team = team;
    m_changed = true;
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    // Below the duel level the blackboard keeps the quality it has; the team itself is still
    // marked for publishing.
    if (CMPBlackBoardData* board = mgr != nullptr ? mgr->GetMPBlackBoard() : nullptr)
        if (AtDuelLevel())
            board->UpdateQuality(PublishedQuality(team));
}

bool CSharedTeamData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    // Calls the base of CPlayerSharedRecord directly, because this record has no "universe" key;
    // the load does the same.
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (!m_id.empty())
        handler.SaveProperty("id", m_id);
    // Without a team the keys are still written, with an empty name, -1 for both tactics and empty
    // lists, so the record keeps one shape.
    handler.SaveProperty("teamName", m_team != nullptr ? m_team->GetName() : std::string());
    handler.SaveProperty("formation", m_team != nullptr && m_team->GetFormation() != nullptr ? m_team->GetFormation()->GetID() : -1);
    handler.SaveProperty("strategy", m_team != nullptr && m_team->GetStrategy() != nullptr ? m_team->GetStrategy()->GetID() : -1);
    handler.SaveProperty("lastEnergyTS", m_lastEnergyTS);
    handler.SaveProperty("energyRate", m_energyRate);
    for (const auto& list : {std::make_pair("linedUp", m_team != nullptr ? &m_team->GetLineUp() : nullptr),
                             std::make_pair("bench", m_team != nullptr ? &m_team->GetBench() : nullptr)})
    {
        CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(list.first, nullptr);
        if (list.second == nullptr)
            continue;
        for (const auto& entry : *list.second)
        {
            // Empty slots are skipped, so a card's position in the array says nothing about its
            // slot. That is why each entry carries the slot number first: a card in slot 3 is
            // written as [3, card].
            if (entry.second == nullptr)
                continue;
            CDataSnapshot::CArrayItemHandler pair = array.SaveInnerArray(nullptr);
            pair.SaveElement(entry.first);
            pair.SaveElement(*entry.second);
        }
    }
    CDataSnapshot::CArrayItemHandler modifiers = handler.SaveInnerArray("modifiers", nullptr);
    if (m_team != nullptr)
    {
        for (const CModifierDef::TActiveModifier& modifier : m_team->GetActiveModifiers())
        {
            CDataSnapshot::CArrayItemHandler triple = modifiers.SaveInnerArray(nullptr);
            triple.SaveElement(modifier.duration);
            triple.SaveElement(static_cast<int>(modifier.start));
            // A modifier whose definition was not found falls back to its stored id, so loading
            // and saving again does not lose it.
            triple.SaveElement(modifier.modifier != nullptr ? modifier.modifier->GetID() : modifier.modifierId);
        }
    }
    return true;
}

bool CSharedTeamData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const cJSON* node = handler.GetNode();
    if (!cJSON_IsObject(node))
        return false;
    // Runs only after the object check: a bad record keeps the earlier rebuilt team, a good one
    // replaces it entirely.
    _DeleteRebuilt();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_id = ReadString(handler, "id", "");
    const std::string name = ReadString(handler, "teamName", "");
    const int formation = ReadInt(handler, "formation", -1);
    const int strategy = ReadInt(handler, "strategy", -1);
    m_lastEnergyTS = ReadInt(handler, "lastEnergyTS", 0);
    m_energyRate = ReadFloat(handler, "energyRate", 0.0f);

    // The rebuilt team has no definition of its own (-1) and is transient, like its cards.
    CTeamData::TTeamInitInfo teamInfo;
    teamInfo.defID = -1;
    teamInfo.transient = true;
    m_ownTeam = new CTeamData();
    m_ownTeam->Init(teamInfo);
    m_ownTeam->SetName(name);
    // An unknown id, or the id of another kind of definition, makes the cast give null, so no
    // wrong type reaches the team.
    m_ownTeam->ChangeTacticConfig(dynamic_cast<const CFormationDef*>(CDataServices::FindDefinition(formation)),
                                  dynamic_cast<const CStrategyDef*>(CDataServices::FindDefinition(strategy)));
    m_team = m_ownTeam;

    // Elapsed time times the rate, one amount shared by the cards: with a last time of 1000, a
    // clock of 1600 and a rate of 0.01, each placed card gains 6. A time of 0 means none was
    // recorded, and nothing is gained.
    float regained = 0.0f;
    if (m_lastEnergyTS >= 1)
        regained = static_cast<float>(CDataServices::Now() - m_lastEnergyTS) * m_energyRate;

    // The rebuilt cards are transient: they never take ids of the reader's own objects.
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    // The load owner is shared state of the data manager, so the old value is kept and put back
    // after the loop. The loop leaves bad entries with continue; a return added in between would
    // leave later loads with the transient owner.
    const std::string owner = mgr != nullptr ? mgr->GetLoadOwner() : std::string();
    if (mgr != nullptr)
        mgr->SetLoadOwner(CGameObjectData::kTransientOwner);
    std::set<int> defsRead;
    for (const auto& list : {std::make_pair("linedUp", false), std::make_pair("bench", true)})
    {
        const cJSON* array = cJSON_GetObjectItem(node, list.first);
        if (!cJSON_IsArray(array))
            continue;
        const cJSON* element = nullptr;
        cJSON_ArrayForEach(element, array)
        {
            int place = 0;
            const cJSON* object = cJSON_GetArrayItem(element, 1);
            // An entry must be [slot, card object]; anything else is skipped without failing the
            // whole load.
            if (!ReadIntAt(element, 0, place) || !cJSON_IsObject(object))
                continue;
            // The definition is read from the raw node first, so a duplicate is skipped before a
            // card is built.
            const int defId = ReadInt(HandlerOf(object), "defID", -1);
            if (defsRead.count(defId) != 0)
                continue; // one card per definition: the first place read keeps it
            CCardData* card = new CCardData();
            if (!card->LoadFromSnapshot(HandlerOf(object)) || card->GetCardDef() == nullptr)
            {
                delete card;
                continue;
            }
            // Noted only once the card has loaded, so a broken entry does not block a later good
            // one of the same definition.
            defsRead.insert(defId);
            // m_cards takes ownership before the card is placed. A line-up card with a slot
            // outside 0 to kNumSlots - 1 therefore stays in the list and is deleted with it, but
            // joins no slot and gains no energy.
            m_cards.push_back(card);
            if (list.second)
                m_ownTeam->LineUpBenchCard(card, place);
            else if (place >= 0 && place < CTeamData::kNumSlots)
                m_ownTeam->LineUpCard(card, place, false);
            else
                continue;
            if (regained != 0.0f)
                card->AddEnergyLevel(regained);
        }
    }
    // Restored before the modifiers are read, as only the cards needed the transient owner.
    if (mgr != nullptr)
        mgr->SetLoadOwner(owner);

    CTeamData::TModifiers modifiers;
    const cJSON* array = cJSON_GetObjectItem(node, "modifiers");
    const cJSON* modifierList = cJSON_IsArray(array) ? array : nullptr;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, modifierList)
    {
        // The order matches the save: duration, start, id. An entry that does not give three
        // integers is skipped.
        int triple[3] = {0, 0, -1};
        if (!ReadInts(element, 3, triple))
            continue;
        CModifierDef::TActiveModifier modifier;
        modifier.duration = triple[0];
        modifier.start = triple[1];
        modifier.modifierId = triple[2];
        // May be null for an unknown id; modifierId still holds the number, and the save falls
        // back to it.
        modifier.modifier = dynamic_cast<const CModifierDef*>(CDataServices::FindDefinition(triple[2]));
        modifiers.push_back(modifier);
    }
    // Set even when the list is empty, so the rebuilt team carries exactly the modifiers read.
    m_ownTeam->SetAllActiveModifiers(modifiers);
    return loaded;
}

// --- Blackboard ---

bool CMPBlackBoardData::Init(const TInitInfo& info)
{
    // Fills the record from the current game state, using a default wherever a manager is absent.
    // Quality is zeroed before _UpdateQualityFromTeam runs, so a player below the duel level
    // publishes 0 and one at that level at least 150.
    if (!CPlayerSharedRecord::Init(info))
        return false;
    const CMainData* main = MainData();
    m_universe = main != nullptr ? main->GetUniverse() : std::string();
    m_userId = CDataServices::GetLoggedUserId();
    m_quality = m_dayReports = m_activeShield = 0;
    CGamePlayerData* player = LocalPlayer();
    m_sponsorInv = player != nullptr ? player->GetSponsor().GetData().invitations : 0;
    const CAssociationMgrData* association = AssociationState();
    m_association = association != nullptr ? association->GetAssociationID() : std::string();
    // The association state is asked only for its id here; the name comes later through
    // SetAssocInfo.
    m_assocName.clear();
    const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    m_language = texts != nullptr ? texts->GetCurrentLanguage() : 0;
    m_randomIndex = RandomIndex();
    RenewExpiration();
    // A missing or uninitialised league only renews the expiry, so Init needs no check of its own.
    SetLeague(CurrentLeague());
    _UpdateQualityFromTeam();
    m_changed = true;
    return true;
}

void CMPBlackBoardData::_UpdateQualityFromTeam()
{
    // Does nothing below the duel level, so the caller's quality stays: 0 after Init, the previous
    // value after UpdateInfo.
    const CGamePlayerData* player = LocalPlayer();
    if (player != nullptr && AtDuelLevel())
        UpdateQuality(CSharedTeamData::PublishedQuality(player->GetSelectedTeam()));
}

void CMPBlackBoardData::RenewExpiration()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    const double lifetime = config != nullptr ? config->GetGameSettings().m_blackBoardExpiration : 0.0;
    // Converted to double before multiplying: 1,700,000,000 seconds become 1,700,000,000,000
    // milliseconds, far above the largest 32-bit int. Without a config the lifetime is 0 and the
    // record expires at once.
    m_expireAt = static_cast<double>(CDataServices::Now()) * 1000.0 + lifetime;
}

void CMPBlackBoardData::UpdateInfo()
{
    const CMainData* main = MainData();
    // Without main data the record's own universe is passed by reference and assigned to itself,
    // which leaves the string unchanged while the rest is still refreshed.
    UpdateInfo(main != nullptr ? main->GetUniverse() : m_universe);
}

void CMPBlackBoardData::UpdateInfo(const std::string& universe)
{
    m_universe = universe;
    // Without an association state the last known id is kept, whereas Init empties it.
    if (const CAssociationMgrData* association = AssociationState())
        m_association = association->GetAssociationID();
    _UpdateQualityFromTeam();
    RenewExpiration();
    if (const CLocalizationMgr* texts = CLocalizationMgr::GetInstance())
        m_language = texts->GetCurrentLanguage();
    m_changed = true;
}

void CMPBlackBoardData::UpdateQuality(int q)
{
    // 90 becomes 150 and 210 stays 210. Callers check the duel level first, as this floor would
    // also lift the 0 of a player below it.
    m_quality = q > kMinDuelTeamQuality ? q : kMinDuelTeamQuality;
    m_changed = true;
}

void CMPBlackBoardData::UpdateLanguage(int language)
{
    m_language = language;
    m_changed = true;
}

void CMPBlackBoardData::CompleteSponsorInvitation(int n)
{
    // Added as given; the next load holds the count between 0 and the "sponsorInvitations"
    // setting.
    m_sponsorInv += n;
    m_changed = true;
}

void CMPBlackBoardData::AddDuelDayReport()
{
    // Stops at the largest 32-bit int, because one more step would overflow a signed value, which
    // C++ leaves undefined.
    if (m_dayReports < 2147483647)
        ++m_dayReports;
    m_changed = true;
}

void CMPBlackBoardData::ResetDuelDayReports()
{
    m_dayReports = 0;
    // A new day also draws a new random index and extends the expiry, so the three change together
    // in one publish.
    m_randomIndex = RandomIndex();
    RenewExpiration();
    m_changed = true;
}

void CMPBlackBoardData::UpdateShieldTS(int ts)
{
    m_activeShield = ts;
    m_changed = true;
}

void CMPBlackBoardData::SetLeague(const CLeagueData* league)
{
    // The record must be initialised before its id, state and start are read; the other overload
    // then decides whether the league is noted.
    if (league != nullptr && league->IsInitialised())
        SetLeague(league->GetId(), league->GetState(), league->GetStart());
    else
        RenewExpiration();
}

void CMPBlackBoardData::SetLeague(const std::string& leagueId, int leagueState, int leagueStart)
{
    // A league in any other state leaves the previously noted id and date in place. The record is
    // still marked changed, because its expiry has moved.
    if (leagueState == 0)
    {
        m_leagueId = leagueId;
        m_leagueDate = leagueStart;
    }
    RenewExpiration();
    m_changed = true;
}

void CMPBlackBoardData::SetAssocInfo(const std::string& id, const std::string& name)
{
    m_association = id;
    m_assocName = name;
    m_changed = true;
}

bool CMPBlackBoardData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    // Writes "id" and "universe" itself instead of going through CPlayerSharedRecord, which lets
    // "version" come before them.
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // A new record starts at 1 and writes it; one loaded without a version holds 0 and leaves the
    // key out.
    if (m_version > 0)
        handler.SaveProperty("version", m_version);
    if (!m_id.empty())
        handler.SaveProperty("id", m_id);
    handler.SaveProperty("userId", m_userId);
    handler.SaveProperty("universe", m_universe);
    handler.SaveProperty("association", m_association);
    handler.SaveProperty("assocName", m_assocName);
    handler.SaveProperty("quality", m_quality);
    handler.SaveProperty("dayReports", m_dayReports);
    handler.SaveProperty("activeShield", m_activeShield);
    handler.SaveProperty("randomIndex", m_randomIndex);
    handler.SaveProperty("expireAt", m_expireAt);
    handler.SaveProperty("language", m_language);
    handler.SaveProperty("leagueId", m_leagueId);
    handler.SaveProperty("leagueDate", m_leagueDate);
    // Zero is left out, and the load reads a missing key as 0, so nothing is lost.
    if (m_sponsorInv > 0)
        handler.SaveProperty("sponsorInv", m_sponsorInv);
    return true;
}

bool CMPBlackBoardData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_version = ReadInt(handler, "version", 0);
    // "id" wins; "_id" is used only when "id" gives no string.
    m_id = ReadString(handler, "id", ReadString(handler, "_id", ""));
    m_userId = ReadString(handler, "userId", "");
    m_universe = ReadUniverse(handler, "");
    m_association = ReadString(handler, "association", "");
    m_assocName = ReadString(handler, "assocName", "");
    m_quality = ReadInt(handler, "quality", 0);
    m_dayReports = ReadInt(handler, "dayReports", 0);
    m_activeShield = ReadInt(handler, "activeShield", 0);
    m_expireAt = ReadDouble(handler, "expireAt", 0);
    // The default of -1 lies outside the accepted 0 to 10, so a missing index and an out-of-range
    // one both lead to a fresh draw.
    m_randomIndex = ReadInt(handler, "randomIndex", -1);
    if (m_randomIndex < 0 || m_randomIndex > 10)
        m_randomIndex = RandomIndex();
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    // Without a config the cap is 0 and no invitations are kept.
    const int cap = config != nullptr ? config->GetGameSettings().m_sponsorInvitations : 0;
    m_sponsorInv = ReadInt(handler, "sponsorInv", 0);
    // With a cap of 5, 8 becomes 5 and -2 becomes 0. The lower bound comes second, so even a
    // negative cap ends at 0.
    if (m_sponsorInv > cap)
        m_sponsorInv = cap;
    if (m_sponsorInv < 0)
        m_sponsorInv = 0;
    m_language = ReadInt(handler, "language", 0);
    m_leagueId = ReadString(handler, "leagueId", "");
    // A record without a league date takes the present time rather than 0.
    m_leagueDate = ReadInt(handler, "leagueDate", CDataServices::Now());
    // 0 is the default read above, so it stands for a missing expiry. The renewal does not mark
    // the record changed, so loading alone does not cause a publish.
    if (m_expireAt == 0)
        RenewExpiration();
    return loaded;
}

// --- Ranking entry ---

bool CRankingEntity::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CPlayerSharedRecord::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("expireAt", m_expireAt);
    handler.SaveProperty("leaguePoints", m_leaguePoints);
    handler.SaveProperty("popularityPoints", m_popularityPoints);
    return true;
}

bool CRankingEntity::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CPlayerSharedRecord::LoadFromSnapshot(handler);
    // Unlike the blackboard, a missing expiry stays 0 here until the next points update renews it.
    m_expireAt = DataReader::ReadDouble(handler, "expireAt", 0);
    m_leaguePoints = DataReader::ReadInt(handler, "leaguePoints", 0);
    m_popularityPoints = DataReader::ReadInt(handler, "popularityPoints", 0);
    return loaded;
}

void CRankingEntity::UpdateExpirationTS()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content != nullptr ? content->GetPlayerDef() : nullptr;
    // Computed in double for the same reason as the blackboard's expiry. Without a player
    // definition the duration is 0, so the entry expires at the current time. This method does not
    // raise m_changed; a caller using it alone has to do so for the new time to be sent.
    m_expireAt = static_cast<double>(CDataServices::Now()) * 1000.0 + (player != nullptr ? player->rankingDuration : 0.0);
}

void CRankingEntity::UpdateLeaguePoints(int points)
{
    // Replaces the total instead of adding to it, so callers pass the full number of points.
    m_leaguePoints = points;
    UpdateExpirationTS();
    m_changed = true;
}

void CRankingEntity::UpdatePopularity(int points)
{
    // Also a full value, not a difference. Both kinds of points share one expiry, so updating
    // either extends the whole entry.
    m_popularityPoints = points;
    UpdateExpirationTS();
    m_changed = true;
}
