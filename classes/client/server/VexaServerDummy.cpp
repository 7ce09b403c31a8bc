/*
 * Plays the backend on the device itself: users and entities live in memory and are saved as JSON
 * text in the preference store handed to SetUserDefaults. A _Do method carries its operation out
 * and calls the matching _On callback before it returns, with HTTP-like codes such as 200, 401 and
 * 404. Methods that change data raise a dirty flag, and _WriteChanges, run after the base update,
 * saves the marked parts together. SetUserDefaults has to come before data can last, since it
 * loads the stored lists, sets the id counter and creates the two configuration entities.
 */
#include "server/VexaServerDummy.h"

#include "server/EntityQuery.h"
#include "server/PasswordHash.h"
#include "server/VexaUserDefaults.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <strings.h>

namespace VexaServer
{
const char* const CVexaServerDummy::kAppConfigFile = "server/appconfig.json";
const char* const CVexaServerDummy::kServersConfigFile = "server/serversconfig.json";
// Appended to the preference key, so users that do not load are kept under "USERS.corrupt".
const char* const CVexaServerDummy::kCorruptSuffix = ".corrupt";

namespace
{
const char* const kUsersKey = "USERS";
const char* const kEntitiesKey = "ENTITIESDB";
// The member of a stored entity that holds when it was last written (milliseconds).
const char* const kUpdatedAtKey = "updatedAt";
const char* const kNextIdKey = "nextEntityID";
// Our own member beside each stored user: the salted hash of its e-mail password.
const char* const kPasswordHashMember = "emailPasswordHash";
// The counter is raised before it is used, so a store with no counter yet hands out 8001 first.
const int kFirstEntityID = 8000;

// cJSON allocates the text, so it is copied and then released with cJSON_free. A failed print
// gives null, which becomes an empty string here; cJSON_free accepts null.
std::string Print(const cJSON* json, bool formatted)
{
    char* text = formatted ? cJSON_Print(json) : cJSON_PrintUnformatted(json);
    std::string out = text ? text : "";
    cJSON_free(text);
    return out;
}

// An id member as text: strings as they are, whole numbers in decimal.
bool IdText(const cJSON* item, std::string& out)
{
    // A missing member arrives as null; the cJSON_Is checks answer false for it, so callers can
    // pass the result of cJSON_GetObjectItem unchecked.
    if (cJSON_IsString(item) && item->valuestring)
    {
        out = item->valuestring;
        return true;
    }
    if (cJSON_IsNumber(item))
    {
        // "%.0f" prints no exponent and no decimal point, so the JSON numbers 8001 and 1e6 become
        // "8001" and "1000000", and an id matches whether it was stored as text or as a number.
        char buf[32];
        std::snprintf(buf, sizeof(buf), "%.0f", item->valuedouble);
        out = buf;
        return true;
    }
    return false;
}

// The largest id that is a decimal number, or 0.
int64_t LargestNumericId(int64_t largest, const std::string& id)
{
    // At most 18 digits are accepted because such a number always fits int64_t. With largest at
    // 8000, "8123" gives 8123, while "42", "" and "abc" leave 8000.
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos)
        return largest;
    return std::max<int64_t>(largest, std::strtoll(id.c_str(), nullptr, 10));
}

} // namespace

CVexaServerDummy::CVexaServerDummy() = default;

CVexaServerDummy::~CVexaServerDummy()
{
    // Virtual calls in a destructor no longer reach a derived class, so the class is named
    // outright. End does nothing unless the server is initialised.
    CVexaServerDummy::End();
}

cJSON* CVexaServerDummy::GetMetricsHeader() const
{
    return cJSON_CreateObject();
}

bool CVexaServerDummy::Init(const SServerConfig& config)
{
    const bool ok = CVexaServer::Init(config);
    // Nobody is logged in after Init; a failed login empties the id in the same way.
    m_loggedUser.m_strId.clear();
    m_bUsersDirty = m_bEntitiesDirty = m_bNextIdDirty = false;
    // A second Init keeps counting from the stored id, so no id is handed out twice.
    m_nNextEntityID = m_pDefaults ? m_pDefaults->GetIntegerForKey(kNextIdKey, kFirstEntityID) : 0;
    m_strAppId = config.m_strAppId;
    return ok;
}

void CVexaServerDummy::End()
{
    if (!IsInitialised())
        return;
    // Flushed before the write, so changes made by operations that were still waiting are saved as
    // well.
    FlushPendingOperations();
    _WriteChanges();
    CVexaServer::End();
}

void CVexaServerDummy::Update()
{
    // The base update runs the waiting operations first; however many of them change data in one
    // frame, they cost one write.
    CVexaServer::Update();
    _WriteChanges();
}

void CVexaServerDummy::_WriteChanges()
{
    // Without a preference store nothing is written and the flags stay raised.
    if (!m_pDefaults || !(m_bEntitiesDirty || m_bUsersDirty || m_bNextIdDirty))
        return;
    // Entities first: users name their entities ("mainDataID"), so a kill in between leaves
    // entities no user names yet rather than users naming missing entities. The counter comes
    // last: a load never lets it stay below an id in use.
    if (m_bEntitiesDirty)
        _SaveEntities();
    if (m_bUsersDirty)
        _SaveUsers();
    if (m_bNextIdDirty)
        m_pDefaults->SetValueForKey(kNextIdKey, m_nNextEntityID);
    m_bEntitiesDirty = m_bUsersDirty = m_bNextIdDirty = false;
    // One Synchronize after all the values, rather than one for each key.
    m_pDefaults->Synchronize();
}

void CVexaServerDummy::SetUserDefaults(CVexaUserDefaults* defaults)
{
    m_pDefaults = defaults;
    if (!m_pDefaults)
        return;
    // What is stored first, so the configuration entity gets a fresh id and replaces its old copy.
    _LoadUsers();
    _LoadEntities();
    // The three preferences are written one after the other, so a process killed between them
    // leaves them out of step: the counter never stays below an id in use.
    int64_t largest = m_pDefaults->GetIntegerForKey(kNextIdKey, kFirstEntityID);
    for (const auto& user : m_users)
        largest = LargestNumericId(largest, user.first);
    for (const TEntityItem& item : m_entities)
        largest = LargestNumericId(largest, item.m_strId);
    // Kept one below INT_MAX so that the increment in _GetNextEntityID cannot overflow on the next
    // id. With a stored counter of 8005 and an entity "8010", counting goes on at 8011.
    m_nNextEntityID = static_cast<int>(std::min<int64_t>(largest, INT_MAX - 1));
    _CreateSingleton("appConfig", kAppConfigFile, true);
    // The universe list keeps what clients counted into it.
    _CreateSingleton("serversConfig", kServersConfigFile, false);
    // Both singletons in one write.
    _WriteChanges();
}

void CVexaServerDummy::_CreateSingleton(const char* type, const char* path, bool replace)
{
    // Registered before the entity is created: while nobody is logged in, _DoCreateEntity answers
    // 401 for a type that is not known as public. The type stays registered even when the file is
    // missing.
    RegisterEntityType(type, false, true);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return;
    std::string content(30000, '\0');
    file.read(&content[0], static_cast<std::streamsize>(content.size()));
    // Cut to the bytes really read; otherwise the zero padding of the buffer would count as
    // content and an empty file would not be noticed.
    content.resize(static_cast<size_t>(file.gcount()));
    if (content.empty())
        return;
    if (!replace)
    {
        cJSON* json = cJSON_Parse(content.c_str());
        std::string id;
        // The id in the file decides whether the entity is already there. Text that does not parse
        // gives a null json, which both cJSON_GetObjectItem and cJSON_Delete accept.
        const bool stored = IdText(cJSON_GetObjectItem(json, "id"), id) && FindEntity(type, id) != nullptr;
        cJSON_Delete(json);
        if (stored)
            return;
    }
    CreateEntity(type, content, nullptr);
    // The base update carries the creation out; SetUserDefaults writes once after both.
    CVexaServer::Update();
}

void CVexaServerDummy::_KeepAside(const char* key, const std::string& text, const char* what)
{
    const std::string aside = std::string(key) + kCorruptSuffix;
    VexaLogger("ERROR", "CVexaServerDummy. Stored %s do not load; the stored text is kept as \"%s\"", what,
               aside.c_str());
    m_pDefaults->SetValueForKey(aside.c_str(), text.c_str());
    // Written out at once, because the next save replaces the text under the original key and this
    // copy must be stored by then.
    m_pDefaults->Synchronize();
}

int CVexaServerDummy::_GetNextEntityID()
{
    // Users and entities draw from this one counter, so a generated user id never equals a
    // generated entity id. The dirty flag has the new value saved with the change that used it.
    ++m_nNextEntityID;
    m_bNextIdDirty = true;
    return m_nNextEntityID;
}

// --- Users ----------------------------------------------------------------------------------

void CVexaServerDummy::_LoadUsers()
{
    m_users.clear();
    m_passwordHashes.clear();
    const std::string text = m_pDefaults->GetStringForKey(kUsersKey, "");
    cJSON* array = cJSON_Parse(text.c_str());
    // Empty text is a first start and not damage, although cJSON_Parse returns null for it as it
    // does for broken text.
    bool whole = cJSON_IsArray(array) || text.empty();
    if (cJSON_IsArray(array))
    {
        for (const cJSON* element = array->child; element; element = element->next)
        {
            const cJSON* id = cJSON_GetObjectItem(element, "id");
            if (!cJSON_IsObject(element) || !cJSON_IsString(id))
            {
                whole = false; // the next save would drop it
                continue;
            }
            CUserInfo user;
            user.LoadFromJSON(element);
            // Kept in a map of its own rather than in CUserInfo, so the hash is not part of the
            // user JSON that the _DoGetUserInfo methods answer with.
            const cJSON* hash = cJSON_GetObjectItem(element, kPasswordHashMember);
            if (cJSON_IsString(hash) && hash->valuestring)
                m_passwordHashes[user.m_strId] = hash->valuestring;
            m_users[user.m_strId] = user;
        }
    }
    cJSON_Delete(array);
    // The users that could be read are in use from here on; the full text is put aside first,
    // since the next save writes only those.
    if (!whole)
        _KeepAside(kUsersKey, text, "users");
}

void CVexaServerDummy::_SaveUsers()
{
    cJSON* array = cJSON_CreateArray();
    for (const auto& entry : m_users)
    {
        cJSON* object = cJSON_CreateObject();
        entry.second.SaveToJSON(object);
        // Users without an e-mail password have no entry, and their stored object simply lacks the
        // member.
        auto hash = m_passwordHashes.find(entry.first);
        if (hash != m_passwordHashes.end())
            cJSON_AddStringToObject(object, kPasswordHashMember, hash->second.c_str());
        cJSON_AddItemToArray(array, object);
    }
    char* text = cJSON_PrintUnformatted(array);
    cJSON_Delete(array);
    m_pDefaults->SetValueForKey(kUsersKey, text != nullptr ? text : "[]");
    cJSON_free(text);
}

// Gives the entry inside m_users, where m_loggedUser is a separate copy: a change meant to be
// saved must be made here. Null when nobody is logged in or the logged-in user is no longer in the
// list. The pointer holds until that entry is erased.
CUserInfo* CVexaServerDummy::_FindStoredLoggedUser()
{
    if (!_IsLoggedIn())
        return nullptr;
    auto it = m_users.find(m_loggedUser.m_strId);
    return it == m_users.end() ? nullptr : &it->second;
}

void CVexaServerDummy::_DoSynchronizeTimestamp(TOpId op)
{
    _OnSynchronizeTimestampCB(op, true, ReadClock());
}

void CVexaServerDummy::_DoCreateUser(TOpId op, const std::string& password, const std::string& authId)
{
    (void)password; // the device account's password is not kept
    // An int takes at most 11 characters with its sign, so 16 are enough.
    char id[16];
    std::snprintf(id, sizeof(id), "%i", _GetNextEntityID());
    CUserInfo user;
    user.m_strId = id;
    user.m_authentications[CUserInfo::kAuthInternal].m_strId = authId;
    m_users[user.m_strId] = user;
    // The new device account is the logged-in one, as with the hosted backend.
    m_loggedUser = user;
    m_bUsersDirty = true;
    _OnCreateUserCB(op, user, eUserStateLoggedIn);
}

// Looks for the first user that fits the kind of credentials: e-mail address and password,
// internal token, or user id for "internal2". Any other kind matches nobody and ends as not found.
void CVexaServerDummy::_DoLogin(TOpId op, const SLoginCredentials& credentials)
{
    const CUserInfo* match = nullptr;
    for (const auto& entry : m_users)
    {
        const CUserInfo& user = entry.second;
        if (credentials.m_strAuthType == CUserInfo::kAuthEmail)
        {
            const SUserAuthentication* auth = user.FindAuthentication(CUserInfo::kAuthEmail);
            auto hash = m_passwordHashes.find(user.m_strId);
            // A wrong password is answered as no user matched.
            if (auth && auth->m_strId == credentials.m_strAuthId && hash != m_passwordHashes.end() &&
                PasswordHash::Verify(credentials.m_strPassword, hash->second))
                match = &user;
        }
        else if (credentials.m_strAuthType == CUserInfo::kAuthInternal)
        {
            const SUserAuthentication* auth = user.FindAuthentication(CUserInfo::kAuthInternal);
            if (auth && auth->m_strId == credentials.m_strAuthId)
                match = &user;
        }
        else if (credentials.m_strAuthType == "internal2")
        {
            // The second internal token of this backend is the user id (see the token answer).
            if (user.m_strId == credentials.m_strAuthId)
                match = &user;
        }
        if (match)
            break;
    }
    // A failed login also ends an earlier one, since the id of the previous user is emptied. match
    // points into m_users and is copied, so later changes there do not reach m_loggedUser by
    // themselves.
    if (match)
        m_loggedUser = *match;
    else
        m_loggedUser.m_strId.clear();
    // No such user: the state that has the game create its device account again.
    _OnLoginCB(op, m_loggedUser, match ? eUserStateLoggedIn : eUserStateNotFound);
}

void CVexaServerDummy::_DoChangeUser(TOpId op, const std::string& userId, const std::string& userJson)
{
    if (!_IsLoggedIn())
    {
        _OnSetUserInfoCB(op, false, 401);
        return;
    }
    CUserInfo user;
    // Parsed into a local record first, so text that does not load leaves the stored user as it
    // was.
    if (!user.FromJSONText(userJson))
    {
        _OnSetUserInfoCB(op, false, 400);
        return;
    }
    m_users[userId] = user;
    // m_loggedUser is a copy and would keep showing the old data without this.
    if (userId == m_loggedUser.m_strId)
        m_loggedUser = user;
    m_bUsersDirty = true;
    _OnSetUserInfoCB(op, true, 200);
}

void CVexaServerDummy::_DoGetUserInfo(TOpId op, const std::string& userId)
{
    auto it = m_users.find(userId);
    if (it == m_users.end())
        _OnGetUserInfoCB(op, false, std::string(), 404);
    else
        _OnGetUserInfoCB(op, true, it->second.ToJSONText(), 200);
}

void CVexaServerDummy::_DoGetUserInfoByEmail(TOpId op, const std::string& email)
{
    for (const auto& entry : m_users)
    {
        const SUserAuthentication* auth = entry.second.FindAuthentication(CUserInfo::kAuthEmail);
        if (auth && auth->m_strId == email)
        {
            _OnGetUserInfoCB(op, true, entry.second.ToJSONText(), 200);
            return;
        }
    }
    _OnGetUserInfoCB(op, false, std::string(), 404);
}

void CVexaServerDummy::_DoGetUserInfoByFullName(TOpId op, const std::string& name)
{
    for (const auto& entry : m_users)
    {
        if (entry.second.m_strFullName == name)
        {
            _OnGetUserInfoCB(op, true, entry.second.ToJSONText(), 200);
            return;
        }
    }
    _OnGetUserInfoCB(op, false, std::string(), 404);
}

void CVexaServerDummy::_DoGetLoggedUserInternalToken2(TOpId op)
{
    if (!_IsLoggedIn())
    {
        _OnGetLoggedUserInternalToken2CB(op, false, std::string(), 401);
        return;
    }
    // The reply has the form {"accessToken":"8001"}: the user's own id, which _DoLogin accepts
    // again under the type "internal2".
    cJSON* reply = cJSON_CreateObject();
    cJSON_AddStringToObject(reply, "accessToken", m_loggedUser.m_strId.c_str());
    _OnGetLoggedUserInternalToken2CB(op, true, Print(reply, false), 200);
    cJSON_Delete(reply);
}

void CVexaServerDummy::_DoSendValidationCodeToEmail(TOpId op, const std::string&, EValidationCodeType,
                                                    const std::string&, const std::string&)
{
    // No user changes: nothing to write.
    _OnSendValidationCodeToEmail(op, true, 0);
}

// stored must be the entry from _FindStoredLoggedUser, because the logged-in copy is changed along
// with it and both have to name the same user.
void CVexaServerDummy::_SetEmailAuth(CUserInfo& stored, const std::string& email, const std::string& password)
{
    // On the stored record too, so the address survives a restart and e-mail logins find it.
    stored.m_authentications[CUserInfo::kAuthEmail].m_strId = email;
    m_loggedUser.m_authentications[CUserInfo::kAuthEmail].m_strId = email;
    // Keyed by user id, so a changed address replaces the old hash instead of leaving a second one
    // behind.
    m_passwordHashes[stored.m_strId] = PasswordHash::Make(password);
    m_bUsersDirty = true;
}

void CVexaServerDummy::_DoSetUserEmailAuth(TOpId op, const std::string& email, const std::string& password,
                                           const std::string&)
{
    // Null covers both no login and a logged-in user who has been removed from the list; both are
    // answered 401.
    CUserInfo* stored = _FindStoredLoggedUser();
    if (!stored)
    {
        _OnSetUserEmailAuth(op, false, 401);
        return;
    }
    _SetEmailAuth(*stored, email, password);
    _OnSetUserEmailAuth(op, true, 200);
}

void CVexaServerDummy::_DoChangeUserEmailAuth(TOpId op, const std::string& email,
                                              const std::string& newPassword, const std::string& password)
{
    CUserInfo* stored = _FindStoredLoggedUser();
    if (!stored)
    {
        _OnChangeUserEmailAuth(op, false, 401);
        return;
    }
    auto hash = m_passwordHashes.find(stored->m_strId);
    // Checked before anything is changed, so a wrong current password leaves the address and the
    // hash untouched. It gets the same 401 as a missing login.
    if (hash != m_passwordHashes.end() && !PasswordHash::Verify(password, hash->second))
    {
        _OnChangeUserEmailAuth(op, false, 401);
        return;
    }
    _SetEmailAuth(*stored, email, newPassword);
    _OnChangeUserEmailAuth(op, true, 200);
}

void CVexaServerDummy::_DoResetPassword(TOpId op, const std::string& email, const std::string& newPassword,
                                        const std::string&)
{
    // No mail here, so no code to check; the address must be some user's e-mail login.
    for (auto& entry : m_users)
    {
        const SUserAuthentication* auth = entry.second.FindAuthentication(CUserInfo::kAuthEmail);
        // An empty new password matches no user and so ends in the 404 below, like an unknown
        // address.
        if (auth != nullptr && auth->m_strId == email && !newPassword.empty())
        {
            m_passwordHashes[entry.second.m_strId] = PasswordHash::Make(newPassword);
            m_bUsersDirty = true;
            _OnResetPassword(op, true, 200);
            return;
        }
    }
    _OnResetPassword(op, false, 404);
}

void CVexaServerDummy::_DoChangeUserInternalToken(TOpId op, const std::string& newToken, const std::string&)
{
    CUserInfo* stored = _FindStoredLoggedUser();
    if (!stored || !stored->FindAuthentication(CUserInfo::kAuthInternal))
    {
        // 401 when there is no stored logged-in user, 404 when there is one without an internal
        // login to change.
        _OnChangeInternalToken(op, false, stored ? 404 : 401);
        return;
    }
    stored->m_authentications[CUserInfo::kAuthInternal].m_strId = newToken;
    m_bUsersDirty = true;
    _OnChangeInternalToken(op, true, 200);
}

void CVexaServerDummy::_DoValidateSessionToken(TOpId op)
{
    // There are no sessions on the device that could expire, so the answer does not depend on any
    // state.
    _OnValidateSessionTokenCB(op, true, true);
}

void CVexaServerDummy::_DoResetUser()
{
    // Only the account and its password hash go. The entities stay, and so does the counter, so
    // the account created next gets a new id.
    m_users.erase(m_loggedUser.m_strId);
    m_passwordHashes.erase(m_loggedUser.m_strId);
    // Written at once: what the answer leads to (a new account) must not find the old one.
    m_bUsersDirty = true;
    _WriteChanges();
    _OnResetUserCB(true);
}

void CVexaServerDummy::_DoResetAllUsers()
{
    if (m_pDefaults)
    {
        // Runs before m_users is cleared, because the ids that make up the key names come from it.
        for (const auto& entry : m_users)
            m_pDefaults->DeleteKey(("USER_" + entry.first).c_str());
        m_pDefaults->DeleteKey(kEntitiesKey);
    }
    m_users.clear();
    m_passwordHashes.clear();
    m_entities.clear();
    // The emptied entity list is written too: deleting a key may not be possible on the platform.
    // Written at once, as a reset of one user is.
    m_bUsersDirty = m_bEntitiesDirty = true;
    // The id counter is not reset, so accounts created after this do not reuse the ids of removed
    // ones. Without a preference store just the lists in memory are emptied.
    _WriteChanges();
    _OnResetAllUsersCB(true);
}

// --- Entities -------------------------------------------------------------------------------

void CVexaServerDummy::_LoadEntities()
{
    // Replaces what is in memory. Each entity ends up with two texts: m_strData, the body that is
    // handed out, and m_strStored, the form that is saved.
    m_entities.clear();
    const std::string text = m_pDefaults->GetStringForKey(kEntitiesKey, "");
    cJSON* array = cJSON_Parse(text.c_str());
    bool whole = cJSON_IsArray(array) || text.empty();
    if (cJSON_IsArray(array))
    {
        for (cJSON* element = array->child; element; element = element->next)
        {
            TEntityItem item;
            if (!cJSON_IsObject(element) ||
                !IdText(cJSON_GetObjectItem(element, "entityType"), item.m_strType) ||
                !IdText(cJSON_GetObjectItem(element, "id"), item.m_strId))
            {
                whole = false; // the next save would drop it
                continue;
            }
            // The update time is the backend's, not the body's: it comes first (_SetData).
            cJSON* stamp = element->child;
            // Only a first member with exactly this name counts as the stamp; a member "updatedAt"
            // further back belongs to the body. The upper limit keeps the value below 2 to the
            // power of 53, where a double still holds every whole number exactly.
            if (stamp != nullptr && stamp->string != nullptr && strcmp(stamp->string, kUpdatedAtKey) == 0 &&
                cJSON_IsNumber(stamp) && stamp->valuedouble >= 0.0 && stamp->valuedouble < 9.0e15)
            {
                item.m_updatedAt = static_cast<int64_t>(stamp->valuedouble);
                // Printed while the stamp is still in the object, and m_strData after it is taken
                // out. So {"updatedAt":1700000000000,"id":"8001","entityType":"x"} is saved again
                // as it was but handed out without the time. An entity without a stamp keeps
                // m_strStored empty, and _SaveEntities then uses m_strData.
                item.m_strStored = Print(element, false);
                cJSON_Delete(cJSON_DetachItemViaPointer(element, stamp));
            }
            item.m_strData = Print(element, false);
            m_entities.push_back(item);
        }
    }
    cJSON_Delete(array);
    if (!whole)
        _KeepAside(kEntitiesKey, text, "entities");
}

// Gives a new object that the caller must delete. A body need not contain its type and id, as when
// the id was generated at creation, so they are added here for queries and search results to see.
cJSON* CVexaServerDummy::_EntityObject(const TEntityItem& item)
{
    cJSON* object = cJSON_Parse(item.m_strData.c_str());
    if (!cJSON_IsObject(object))
    {
        // Deleted before it is replaced: the text may have parsed to something other than an
        // object, and cJSON_Delete accepts null as well.
        cJSON_Delete(object);
        object = cJSON_CreateObject();
    }
    if (!cJSON_GetObjectItem(object, "entityType"))
        cJSON_AddStringToObject(object, "entityType", item.m_strType.c_str());
    if (!cJSON_GetObjectItem(object, "id"))
        cJSON_AddStringToObject(object, "id", item.m_strId.c_str());
    return object;
}

// parsed must be the object form of data. It is altered here to build the saved text but still
// belongs to the caller, while m_strData keeps the body exactly as it was sent.
void CVexaServerDummy::_SetData(TEntityItem& item, const std::string& data, cJSON* parsed)
{
    item.m_strData = data;
    // ReadClock counts seconds and the stamp milliseconds: 1700000000 becomes 1700000000000.
    item.m_updatedAt = ReadClock() * 1000;
    std::string ignored;
    // A member that is there but neither text nor number (null, say) is replaced too: the load
    // could not read the entity back and would set the whole list aside.
    if (!IdText(cJSON_GetObjectItem(parsed, "entityType"), ignored))
    {
        // Removed first, because cJSON adds a second member of the same name instead of replacing
        // one. Nothing happens when the member is missing.
        cJSON_DeleteItemFromObject(parsed, "entityType");
        cJSON_AddStringToObject(parsed, "entityType", item.m_strType.c_str());
    }
    if (!IdText(cJSON_GetObjectItem(parsed, "id"), ignored))
    {
        cJSON_DeleteItemFromObject(parsed, "id");
        cJSON_AddStringToObject(parsed, "id", item.m_strId.c_str());
    }
    // First, so that the load tells it from a body's own member of that name.
    cJSON* stamp = cJSON_AddNumberToObject(parsed, kUpdatedAtKey, static_cast<double>(item.m_updatedAt));
    // cJSON appends new members at the end, so the stamp is taken out and put back in front. It is
    // detached by pointer, since a search by name would find the body's own "updatedAt" first. The
    // array call works on an object because cJSON chains the children of both alike.
    cJSON_InsertItemInArray(parsed, 0, cJSON_DetachItemViaPointer(parsed, stamp));
    item.m_strStored = Print(parsed, false);
}

// The stored forms joined into one array: no entity is parsed or printed again.
void CVexaServerDummy::_SaveEntities()
{
    std::string& text = m_strEntitiesText;
    // Two brackets and one comma per entity, one more than needed. Three texts of 100 bytes
    // reserve 305 bytes and use 304, so the text does not grow while it is joined.
    size_t size = 2 + m_entities.size();
    for (const TEntityItem& item : m_entities)
        size += item.m_strStored.empty() ? item.m_strData.size() : item.m_strStored.size();
    // A member rather than a local string: clearing normally keeps its memory, so later saves need
    // not allocate it anew.
    text.clear();
    text.reserve(size);
    text += '[';
    for (const TEntityItem& item : m_entities)
    {
        // Compared by address, so the comma goes before each entity but the first; an empty list
        // gives "[]".
        if (&item != &m_entities.front())
            text += ',';
        text += item.m_strStored.empty() ? item.m_strData : item.m_strStored;
    }
    text += ']';
    m_pDefaults->SetValueForKey(kEntitiesKey, text.c_str());
}

bool CVexaServerDummy::_IsPublic(const std::string& type) const
{
    // A type that was never registered counts as not public.
    const SEntityTypeInfo* info = FindEntityType(type);
    return info && info->m_bPublic;
}

// A search through the whole list by type and id together, since the same id may exist under two
// types. The pointer is good only until m_entities is changed.
const CVexaServerDummy::TEntityItem* CVexaServerDummy::FindEntity(const std::string& type,
                                                                  const std::string& id) const
{
    for (const TEntityItem& item : m_entities)
    {
        if (item.m_strType == type && item.m_strId == id)
            return &item;
    }
    return nullptr;
}

CVexaServerDummy::TEntityItem* CVexaServerDummy::_FindEntity(const std::string& type, const std::string& id)
{
    // Casting const away is allowed here because this method is not const, so the entity itself is
    // not either.
    return const_cast<TEntityItem*>(FindEntity(type, id));
}

void CVexaServerDummy::_DoBeginBatch(TOpId op)
{
    // No batch is opened: every later operation is carried out at once.
    _OnBeginBatchCB(op, true, 0);
}

void CVexaServerDummy::_DoCommitBatch(TOpId op)
{
    // Nothing was collected, so there is nothing to send; the operations of the batch have already
    // had their own answers.
    _OnCommitBatchCB(op, true, std::string(), 0);
}

void CVexaServerDummy::_DoGetEntity(TOpId op, bool, const std::string& type, const std::string& id)
{
    // Public types can be read and created before any login; changing or deleting an entity needs
    // a login whatever its type.
    if (!_IsLoggedIn() && !_IsPublic(type))
    {
        _OnGetEntityCB(op, false, std::string(), 401);
        return;
    }
    const TEntityItem* item = FindEntity(type, id);
    // The body as last written, without the update time. Until the next load it may lack a
    // generated id, which the creation answer reported.
    if (item)
        _OnGetEntityCB(op, true, item->m_strData, 200);
    else
        _OnGetEntityCB(op, false, std::string(), 404);
}

void CVexaServerDummy::_DoCreateEntity(TOpId op, bool, const std::string& type, const std::string& body,
                                       const SEntityPermissions*)
{
    if (!_IsLoggedIn() && !_IsPublic(type))
    {
        _OnCreateEntityCB(op, false, std::string(), 401);
        return;
    }
    cJSON* json = cJSON_Parse(body.c_str());
    // Checked before an id is drawn, so a refused body uses up no number.
    if (!cJSON_IsObject(json))
    {
        cJSON_Delete(json);
        _OnCreateEntityCB(op, false, std::string(), 400);
        return;
    }
    std::string id;
    if (!IdText(cJSON_GetObjectItem(json, "id"), id))
    {
        char buf[16];
        std::snprintf(buf, sizeof(buf), "%d", _GetNextEntityID());
        id = buf;
    }

    // An id that exists already names that entity: it is replaced, never doubled.
    TEntityItem* item = _FindEntity(type, id);
    if (item == nullptr)
    {
        m_entities.push_back(TEntityItem{type, id, std::string(), std::string()});
        // Taken after push_back, which may move the entities to new memory and leave earlier
        // pointers dangling.
        item = &m_entities.back();
    }
    _SetData(*item, body, json);
    cJSON_Delete(json);
    m_bEntitiesDirty = true;

    // Reports the id in use, generated or not, since the creator may not know it: for example
    // {"id":"8001","entityType":"x"}.
    cJSON* reply = cJSON_CreateObject();
    cJSON_AddStringToObject(reply, "id", id.c_str());
    cJSON_AddStringToObject(reply, "entityType", type.c_str());
    const std::string replyText = Print(reply, false);
    cJSON_Delete(reply);
    _OnCreateEntityCB(op, true, replyText, 201);
}

void CVexaServerDummy::_DoChangeEntity(TOpId op, bool, const std::string& type, const std::string& id,
                                       const std::string& body)
{
    if (!_IsLoggedIn())
    {
        _OnChangeEntityCB(op, false, std::string(), 401);
        return;
    }
    TEntityItem* item = _FindEntity(type, id);
    if (!item)
    {
        _OnChangeEntityCB(op, false, std::string(), 404);
        return;
    }
    cJSON* json = cJSON_Parse(body.c_str());
    if (!cJSON_IsObject(json))
    {
        cJSON_Delete(json);
        _OnChangeEntityCB(op, false, std::string(), 400);
        return;
    }
    // The new body replaces the old one as a whole; members it leaves out are gone, not merged in.
    _SetData(*item, body, json);
    cJSON_Delete(json);
    m_bEntitiesDirty = true;
    _OnChangeEntityCB(op, true, body, 200);
}

void CVexaServerDummy::_DoDeleteEntity(TOpId op, bool, const std::string& type, const std::string& id,
                                       const std::string&)
{
    if (!_IsLoggedIn())
    {
        _OnDeleteEntityCB(op, false, 401);
        return;
    }
    auto it =
        std::find_if(m_entities.begin(), m_entities.end(),
                     [&](const TEntityItem& item) { return item.m_strType == type && item.m_strId == id; });
    if (it == m_entities.end())
    {
        _OnDeleteEntityCB(op, false, 404);
        return;
    }
    m_entities.erase(it);
    m_bEntitiesDirty = true;
    _OnDeleteEntityCB(op, true, 200);
}

void CVexaServerDummy::_DoDeleteEntityBunch(TOpId op, const std::string& type,
                                            const std::vector<std::string>& ids)
{
    if (!_IsLoggedIn())
    {
        _OnDeleteEntityBunchCB(op, false, 401);
        return;
    }
    // A missing id does not stop the loop. With "8001" stored and "9999" not, both given, "8001"
    // is deleted and the answer is still 404. An empty list answers 200.
    bool allFound = true;
    for (const std::string& id : ids)
    {
        auto it = std::find_if(m_entities.begin(), m_entities.end(),
                               [&](const TEntityItem& item)
                               { return item.m_strType == type && item.m_strId == id; });
        if (it == m_entities.end())
        {
            allFound = false;
            continue;
        }
        m_entities.erase(it);
        // Set only after a real removal, so a call that finds nothing causes no write.
        m_bEntitiesDirty = true;
    }
    _OnDeleteEntityBunchCB(op, allFound, allFound ? 200 : 404);
}

void CVexaServerDummy::_DoSetPermissions(TOpId op, bool, const std::string& type, const std::string& id,
                                         const SEntityPermissions&, const std::string&)
{
    // Access lists are not kept here; the answer only says whether the entity exists.
    if (!_IsLoggedIn())
        _OnEntitySetPermissionsCB(op, false, std::string(), 401);
    else if (!FindEntity(type, id))
        _OnEntitySetPermissionsCB(op, false, std::string(), 404);
    else
        _OnEntitySetPermissionsCB(op, true, "{}", 200);
}

void CVexaServerDummy::_DoFindEntities(TOpId op, bool, const std::string& type, const std::string& query,
                                       int pageIndex, int pageSize, const std::string& orderField,
                                       const std::string& order)
{
    // Matching objects in the order they were stored, each with its type and id.
    struct SHit
    {
        // Owned by the list of hits until the page is cut: each object must then go into the reply
        // or be deleted.
        cJSON* object;
        TJsonPtr key;
    };
    std::vector<SHit> found;
    // The sort value is taken inside the callback, because the view and the pointers it holds are
    // valid only during that call.
    const int refused = _ForEachMatch(type, query, [&](cJSON* object, const SEntityView& view) {
        found.push_back(SHit{object, orderField.empty() ? TJsonPtr() : EntityFieldValue(view, orderField)});
    });
    // A refusal comes before the first callback, so there are no collected objects to free here.
    if (refused != 0)
    {
        _OnFindEntitiesCB(op, false, std::string(), refused);
        return;
    }
    if (!orderField.empty())
    {
        // Any text other than "DESC", in whatever case, sorts ascending. The sort is stable, so
        // entities with equal values keep their stored order and do not jump between pages.
        const bool descending = strcasecmp(order.c_str(), "DESC") == 0;
        std::stable_sort(found.begin(), found.end(),
                         [descending](const SHit& a, const SHit& b)
                         {
                             // Absent values stay last in both directions.
                             if ((a.key == nullptr) != (b.key == nullptr))
                                 return a.key != nullptr;
                             const int c = CompareForOrder(a.key.get(), b.key.get());
                             return descending ? c > 0 : c < 0;
                         });
    }
    // A negative page size means every match; pages are counted from 0.
    size_t first = 0;
    size_t last = found.size();
    if (pageSize >= 0)
    {
        const size_t page = static_cast<size_t>(pageIndex > 0 ? pageIndex : 0);
        // Both ends are limited to the number of hits. With 25 hits and a page size of 10, page 2
        // covers 20 to 25 and holds 5; page 3 starts and ends at 25 and is empty. A page size of 0
        // is empty on every page.
        first = std::min(found.size(), page * static_cast<size_t>(pageSize));
        last = std::min(found.size(), first + static_cast<size_t>(pageSize));
    }
    cJSON* array = cJSON_CreateArray();
    for (size_t i = 0; i < found.size(); ++i)
    {
        // Objects on the page pass to the array and are freed with it below; the others are freed
        // here, so each is released exactly once.
        if (i >= first && i < last)
            cJSON_AddItemToArray(array, found[i].object);
        else
            cJSON_Delete(found[i].object);
    }
    const bool any = first < last;
    const std::string reply = any ? Print(array, false) : std::string();
    cJSON_Delete(array);
    // Nothing found is 204, as the hosted backend answers it.
    if (any)
        _OnFindEntitiesCB(op, true, reply, 200);
    else
        _OnFindEntitiesCB(op, false, std::string(), 204);
}

// The entities a search with the same query would find (the mailbox counts its pages so).
void CVexaServerDummy::_DoCountEntities(TOpId op, bool, const std::string& type, const std::string& query)
{
    int count = 0;
    // The callback owns each object it is handed and deletes it, since only the number matters. No
    // match is still a success here, {"count":0}, where a search would answer 204.
    const int refused = _ForEachMatch(type, query, [&count](cJSON* object, const SEntityView&) {
        ++count;
        cJSON_Delete(object);
    });
    if (refused != 0)
        _OnCountEntitiesCB(op, false, std::string(), refused);
    else
        _OnCountEntitiesCB(op, true, "{\"count\":" + std::to_string(count) + "}", 0);
}

// Shared by search and count so that both see the same matches, in stored order. Returns 0 after a
// full run, or 401 or 400 before each has been called at all. each takes over the object it gets
// and must keep or delete it.
int CVexaServerDummy::_ForEachMatch(const std::string& type, const std::string& query,
                                    const std::function<void(cJSON*, const SEntityView&)>& each) const
{
    if (!_IsLoggedIn())
        return 401;
    CEntityQuery matcher;
    std::string error;
    if (!matcher.Parse(query, error))
    {
        VexaLogger("ERROR", "CVexaServerDummy. Query on %s refused: %s", type.c_str(), error.c_str());
        return 400;
    }
    const std::string owner;
    for (const TEntityItem& item : m_entities)
    {
        if (item.m_strType != type)
            continue;
        // A new object for every entity of the type: the query tests the object with its type and
        // id filled in, not the raw body. Those that do not match are deleted at once.
        cJSON* object = _EntityObject(item);
        const SEntityView view{object, &item.m_strId, &owner, 0, item.m_updatedAt};
        if (matcher.Matches(view))
            each(object, view);
        else
            cJSON_Delete(object);
    }
    return 0;
}

void CVexaServerDummy::_DoGetFile(TOpId op, const std::string&)
{
    // No file is fetched: the answer is a success with empty content.
    _OnGetFileCB(op, true, std::string(), 0);
}

void CVexaServerDummy::_DoSendMessage(TOpId op, const TMessage&)
{
    // Nobody else lives on this device: the message cannot be delivered.
    _OnMessageSentCB(op, false, -1);
}

void CVexaServerDummy::_DoSendNotification(const std::string&, const std::vector<std::string>&)
{
    // Reported as not sent, since no notification service is behind this backend; the same goes
    // for saving a notification token.
    _OnSendNotificationCB(false);
}

void CVexaServerDummy::_DoSaveNotificationToken(const std::string&, const std::string&)
{
    _OnSaveNotificationTokenCB(false);
}

// Metric events are dropped, and with no operation id there is no answer to give.
void CVexaServerDummy::_DoSignalMetric(const std::string&) {}
} // namespace VexaServer
