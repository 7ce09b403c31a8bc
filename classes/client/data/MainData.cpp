/*
 * Builds, saves and restores the root object of one player. The object owns the world data and the
 * mailbox through raw pointers: Init creates both, LoadFromSnapshot discards them and builds new
 * ones from the record, and End or the destructor deletes them. Lists of small records pass
 * through SaveArray and LoadArray, which rely on the SaveToJSON and LoadFromJSON of the element
 * type. The remaining methods change the nick, the named properties, the blocked users and the
 * session counters in memory, and SaveToSnapshot copies that state out.
 */
#include "data/MainData.h"

#include "data/CityData.h"
#include "data/DataServices.h"
#include "data/GameWorldData.h"
#include "data/MailMgrData.h"
#include "logic/GameRandomizer.h"
#include "system/Utils.h"

#include <cjson/cJSON.h>
#include <climits>

const char* const CMainData::kDefaultUniverse = "international00";
const char* const CMainData::kTestUniverse = "qa00";

namespace
{
// A missing key or a value of another type gives an empty string, because the cJSON type checks
// return false for a null item. BoolMember and IntMember rely on the same rule for false and 0.
std::string StringMember(const cJSON* json, const char* key)
{
    const cJSON* item = cJSON_GetObjectItem(json, key);
    return cJSON_IsString(item) ? std::string(item->valuestring) : std::string();
}

bool BoolMember(const cJSON* json, const char* key)
{
    return cJSON_IsTrue(cJSON_GetObjectItem(json, key));
}

int IntMember(const cJSON* json, const char* key)
{
    const cJSON* item = cJSON_GetObjectItem(json, key);
    // cJSON's parser fills valueint by dropping the fraction and clamping to the int range, so 3.7
    // reads as 3.
    return cJSON_IsNumber(item) ? item->valueint : 0;
}

template <typename T>
void SaveArray(CDataSnapshot::CObjectItemHandler& handler, const char* key, const std::vector<T>& items)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(key, nullptr);
    if (array.IsEmpty())
        return;
    for (const T& item : items)
        array.SaveInnerObject(item.SaveToJSON(), -1);
}

// One entry per element; an element that is not an object gives an entry of defaults.
template <typename T>
void LoadArray(const CDataSnapshot::CObjectItemHandler& handler, const char* key, std::vector<T>& items)
{
    // Cleared before the lookup, so a record without the array leaves an empty list instead of the
    // entries held before the load.
    items.clear();
    CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray(key);
    if (array.IsEmpty())
        return;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, array.GetNode())
    {
        T item;
        item.LoadFromJSON(element);
        items.push_back(item);
    }
}
} // namespace

// --- Small records --------------------------------------------------------------------------

bool CMainData::SGameStats::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (handler.IsEmpty())
        return false;
    handler.SaveProperty("totalSessionLength", totalSessionLength);
    handler.SaveProperty("numSessionsStarted", numSessionsStarted);
    handler.SaveProperty("numSessionsFinished", numSessionsFinished);
    return true;
}

bool CMainData::SGameStats::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Clearing first also zeroes lastSessionLength and sessionStart, which are not stored. After a
    // load, OnSessionStarted has to run before OnSessionEnded, or the session length is measured
    // from time 0.
    Clear();
    if (handler.IsEmpty())
        return false;
    handler.LoadProperty("totalSessionLength", totalSessionLength, 0);
    handler.LoadProperty("numSessionsStarted", numSessionsStarted, 0);
    handler.LoadProperty("numSessionsFinished", numSessionsFinished, 0);
    return true;
}

void CMainData::SGameStats::Clear()
{
    totalSessionLength = 0;
    lastSessionLength = 0;
    sessionStart = 0;
    numSessionsStarted = 0;
    numSessionsFinished = 0;
}

cJSON* CMainData::TBlockedUser::SaveToJSON() const
{
    cJSON* json = cJSON_CreateObject();
    cJSON_AddStringToObject(json, "userID", userID.c_str());
    cJSON_AddStringToObject(json, "nick", nick.c_str());
    return json;
}

void CMainData::TBlockedUser::LoadFromJSON(const cJSON* json)
{
    userID = StringMember(json, "userID");
    nick = StringMember(json, "nick");
}

cJSON* CMainData::TBProp::SaveToJSON() const
{
    cJSON* json = cJSON_CreateObject();
    cJSON_AddStringToObject(json, "name", name.c_str());
    cJSON_AddBoolToObject(json, "value", value);
    return json;
}

void CMainData::TBProp::LoadFromJSON(const cJSON* json)
{
    name = StringMember(json, "name");
    value = BoolMember(json, "value");
}

cJSON* CMainData::TIProp::SaveToJSON() const
{
    cJSON* json = cJSON_CreateObject();
    cJSON_AddStringToObject(json, "name", name.c_str());
    cJSON_AddNumberToObject(json, "value", value);
    return json;
}

void CMainData::TIProp::LoadFromJSON(const cJSON* json)
{
    name = StringMember(json, "name");
    value = IntMember(json, "value");
}

// --- Main data ------------------------------------------------------------------------------

CMainData::~CMainData()
{
    // End deletes the children only while m_initialised is set; the second call covers an object
    // that holds children without it. Running both is harmless because _DeleteChildren nulls the
    // pointers.
    End();
    _DeleteChildren();
}

// Pointers handed out earlier by GetWorldData or GetMailMgr dangle after this call, so callers
// must fetch them again after a load or an End.
void CMainData::_DeleteChildren()
{
    delete m_worldData;
    m_worldData = nullptr;
    delete m_mailMgr;
    m_mailMgr = nullptr;
}

bool CMainData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    m_nickChanged = false;
    m_initialGems = 0;
    // The setters overwrite an entry of the same name or add it, so these four names are in the
    // saved lists from the start; other entries are left alone.
    SetPropBool("purchasesChecked", false);
    SetPropBool("somePurchaseDone", false);
    SetPropBool("nonBuyersPopupShown", false);
    SetPropInt("starterPackExpiration", 0);
    m_lastNewShown = 0;
    m_worldData = new CGameWorldData();
    m_worldData->Init(TInitInfo(-1, false));
    m_nick = GenerateRandomNick();
    InitMailMgr();
    // The cast gives null for a plain init info, which is how the universe ends up empty instead
    // of the call failing.
    const TMainDataInitInfo* mainInfo = dynamic_cast<const TMainDataInitInfo*>(&info);
    m_universe = mainInfo ? mainInfo->universe : std::string();
    return true;
}

void CMainData::End()
{
    if (m_initialised)
    {
        m_gameStats.Clear();
        _DeleteChildren();
    }
    CGameObjectData::End();
}

bool CMainData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("universe", m_universe);
    handler.SaveProperty("nextDataID", m_nextDataID);
    handler.SaveProperty("nick", m_nick);
    handler.SaveProperty("nickOriginal", m_nickOriginal);
    handler.SaveProperty("nickChanged", m_nickChanged);
    handler.SaveProperty("chatBlocked", m_chatBlocked);
    handler.SaveProperty("initialGems", m_initialGems);
    handler.SaveProperty("gameStats", m_gameStats);
    handler.SaveProperty("worldData", m_worldData);
    handler.SaveProperty("lastNewShown", m_lastNewShown);
    // Written for whoever reads the record; LoadFromSnapshot does not read it back.
    handler.SaveProperty("clientVersion", CDataServices::GetClientVersionText());
    handler.SaveProperty("mailMgr", m_mailMgr);
    SaveArray(handler, "blockedUsers", m_blockedUsers);
    SaveArray(handler, "bProps", m_bProps);
    SaveArray(handler, "iProps", m_iProps);
    return true;
}

bool CMainData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (!loaded)
        return false;

    handler.LoadProperty("universe", m_universe, kDefaultUniverse);
    // With universe fusion on, a stored universe other than "qa00" is replaced by
    // "international00", and the next save then writes the replacement.
    if (CDataServices::IsUniverseFussion() && m_universe != kTestUniverse)
        m_universe = kDefaultUniverse;
    // A counter that is not a number of the id range is taken as missing: the ids loaded below
    // move it past every stored one (clamped, it would leave no id to hand out).
    double next = 0.0;
    // Read as a double so that a number too large for an int can still be recognised: 3000000000
    // fails the range test and gives 0, while 41 is kept as 41.
    handler.LoadProperty("nextDataID", next, 0.0);
    m_nextDataID = next >= 0.0 && next <= static_cast<double>(INT_MAX) ? static_cast<int>(next) : 0;

    handler.LoadProperty("nick", m_nick, "");
    handler.LoadProperty("nickOriginal", m_nickOriginal, "");
    handler.LoadProperty("nickChanged", m_nickChanged, false);
    handler.LoadProperty("chatBlocked", m_chatBlocked, false);
    handler.LoadProperty("initialGems", m_initialGems, 0);
    // Records without statistics start from zero instead of keeping the counters held before the
    // load.
    if (!handler.LoadProperty("gameStats", m_gameStats))
        m_gameStats.SetupInitialStats();

    // A record without "worldData" leaves no world data: the caller sees the main data is unusable.
    _DeleteChildren();
    m_worldData = new CGameWorldData();
    // Presence is tested separately so that a missing record ends as a null m_worldData and not as
    // an empty but valid-looking world.
    if (!handler.LoadInnerObject("worldData").IsEmpty())
    {
        handler.LoadProperty("worldData", *m_worldData);
    }
    else
    {
        delete m_worldData;
        m_worldData = nullptr;
    }
    handler.LoadProperty("lastNewShown", m_lastNewShown, 0);
    // Runs only after the whole world data has been read, and is skipped when the record had no
    // world or the world has no city.
    if (m_worldData && m_worldData->GetCityData())
        m_worldData->GetCityData()->CheckOnLoad();

    // A new mailbox is made before reading, so m_mailMgr is never null here and a record without
    // "mailMgr" leaves a freshly initialised one.
    InitMailMgr();
    handler.LoadProperty("mailMgr", *m_mailMgr);

    LoadArray(handler, "blockedUsers", m_blockedUsers);
    LoadArray(handler, "bProps", m_bProps);
    LoadArray(handler, "iProps", m_iProps);
    return loaded;
}

// Keeps two forms: "RedFox" is stored as "redfox" in m_nick and unchanged in m_nickOriginal, which
// GetNick prefers. Passing changed as true stops RedrawGuestNick from replacing the nick later.
void CMainData::SetNick(std::string nick, bool changed)
{
    m_nick = Utils::ToLower(nick);
    m_nickOriginal = nick;
    m_nickEvent(this);
    m_nickChanged = changed;
}

bool CMainData::RedrawGuestNick()
{
    if (m_nickChanged)
        return false;
    m_nick = GenerateRandomNick();
    // GetNick returns the original form whenever it is not empty, so it must be emptied for the
    // new guest nick to show. m_nickChanged stays false, so the nick can be drawn again.
    m_nickOriginal.clear();
    m_nickEvent(this);
    return true;
}

std::string CMainData::GenerateRandomNick()
{
    std::string nick = "Guest-";
    for (int i = 0; i < 8; ++i)
        nick += GetRandomDigit();
    return nick;
}

char CMainData::GetRandomDigit()
{
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    // The 62 values map to 0-9, a-z and A-Z: 9 gives '9', 10 gives 'a', 35 gives 'z', 36 gives 'A'
    // and 61 gives 'Z'. Without a randomizer each character is '0', and the guest nick becomes
    // "Guest-00000000".
    const int n = randomizer ? randomizer->RandomInteger(0, 61) : 0;
    if (n < 10)
        return static_cast<char>('0' + n);
    if (n < 36)
        return static_cast<char>('a' + (n - 10));
    return static_cast<char>('A' + (n - 36));
}

// An unknown name reads as false, the same as a stored false; GetPropInt does likewise with 0. If
// a loaded list repeats a name, the first entry wins.
bool CMainData::GetPropBool(std::string name) const
{
    for (const TBProp& prop : m_bProps)
        if (prop.name == name)
            return prop.value;
    return false;
}

int CMainData::GetPropInt(std::string name) const
{
    for (const TIProp& prop : m_iProps)
        if (prop.name == name)
            return prop.value;
    return 0;
}

// Updating in place keeps one entry per name, which the getters need because they stop at the
// first match. SetPropInt works the same way on its own list.
void CMainData::SetPropBool(std::string name, bool value)
{
    for (TBProp& prop : m_bProps)
        if (prop.name == name)
        {
            prop.value = value;
            return;
        }
    m_bProps.push_back(TBProp{name, value});
}

void CMainData::SetPropInt(std::string name, int value)
{
    for (TIProp& prop : m_iProps)
        if (prop.name == name)
        {
            prop.value = value;
            return;
        }
    m_iProps.push_back(TIProp{name, value});
}

// Either match is enough, so a blocked user stays blocked after changing nick, and another user
// who has a blocked nick counts as blocked too.
bool CMainData::IsUserBlocked(const std::string& userID, const std::string& nick) const
{
    for (const TBlockedUser& user : m_blockedUsers)
        if (user.userID == userID || user.nick == nick)
            return true;
    return false;
}

// Because a match on id or nick counts as already blocked, an existing entry is not refreshed with
// a new nick.
void CMainData::BlockUser(const std::string& userID, const std::string& nick)
{
    if (!IsUserBlocked(userID, nick))
        m_blockedUsers.push_back(TBlockedUser{userID, nick});
}

void CMainData::UnblockUser(const std::string& userID, const std::string& nick)
{
    for (auto it = m_blockedUsers.begin(); it != m_blockedUsers.end(); ++it)
        if (it->userID == userID || it->nick == nick)
        {
            // Erasing invalidates the iterator, so the method returns at once; one call removes at
            // most one entry.
            m_blockedUsers.erase(it);
            return;
        }
}

// The old mailbox ends in its destructor. Links to CMailMgrData::ms_events survive the replacement
// because those events are static.
void CMainData::InitMailMgr()
{
    delete m_mailMgr;
    m_mailMgr = new CMailMgrData();
    m_mailMgr->Init(TInitInfo(-1, false));
}

void CMainData::OnSessionStarted(int serverTime)
{
    m_gameStats.sessionStart = serverTime;
    m_gameStats.lastSessionLength = 0;
    ++m_gameStats.numSessionsStarted;
}

// Relies on the start time set by OnSessionStarted: a start at 1000 and an end at 1600 give a last
// length of 600, which is added to the total.
void CMainData::OnSessionEnded(int serverTime)
{
    m_gameStats.lastSessionLength = serverTime - m_gameStats.sessionStart;
    m_gameStats.totalSessionLength += m_gameStats.lastSessionLength;
    ++m_gameStats.numSessionsFinished;
}
