/*
 * Converts users, authentications, messages and records between their fields and cJSON trees.
 * StringMember and MillisMember absorb missing or wrongly typed members, so these are no error.
 * The snapshot methods hand the handler's node to the JSON methods, and CUserInfo's text methods
 * wrap the same pair in printing and parsing, so a user has one format on each route. JSON that a
 * record carries as text is parsed into the tree on saving and printed again on loading.
 */
#include "server/UserInfo.h"

#include <cjson/cJSON.h>

namespace VexaServer
{
const char* const CUserInfo::kAuthInternal = "internal";
const char* const CUserInfo::kAuthEmail = "email";

namespace
{
// cJSON lookups and type checks accept null, so a missing parent object and a missing member both
// end as an empty string.
std::string StringMember(const cJSON* object, const char* name)
{
    const cJSON* item = cJSON_GetObjectItem(object, name);
    return cJSON_IsString(item) && item->valuestring ? item->valuestring : "";
}

// Times travel as milliseconds; the fraction of a second is dropped.
bool MillisMember(const cJSON* object, const char* name, unsigned& out)
{
    // out is left alone when the member is missing or not a number, so the caller keeps its
    // earlier time.
    const cJSON* item = cJSON_GetObjectItem(object, name);
    if (!cJSON_IsNumber(item))
        return false;
    const double seconds = item->valuedouble / 1000.0;
    // Clamped before the cast, since converting a double outside the range of unsigned is
    // undefined: 1500 ms gives 1, -5 ms gives 0.
    out = seconds <= 0 ? 0u : seconds >= 4294967295.0 ? 4294967295u : static_cast<unsigned>(seconds);
    return true;
}

// CUserInfo::LoadFromJSON reads back these names alone, while SaveToJSON writes the whole map; a
// property that must survive a round trip needs its name here.
const char* const kCustomMembers[] = {
    "mainDataID",      "noCommercial", "underAge", "credentialsApproved", "emailDeletedPopupPending",
    "KTAccountByLogin"};

std::string PrintUnformatted(const cJSON* json)
{
    // The printed buffer comes from cJSON's allocator and is ours to release, hence cJSON_free
    // after the copy.
    char* text = cJSON_PrintUnformatted(json);
    std::string out = text ? text : "";
    cJSON_free(text);
    return out;
}
} // namespace

void SUserAuthentication::LoadFromJSON(const cJSON* json)
{
    if (!json)
        return;
    // A missing id empties the field; CUserInfo::LoadFromJSON relies on that to know when to look
    // for the other name.
    m_strId = StringMember(json, "userId");
    MillisMember(json, "createdAt", m_uCreatedAt);
    MillisMember(json, "updatedAt", m_uUpdatedAt);
}

bool SUserAuthentication::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    LoadFromJSON(handler.GetNode());
    return true;
}

bool CUserInfo::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    return SaveToJSON(handler.GetNode());
}

bool CUserInfo::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    return LoadFromJSON(handler.GetNode());
}

bool CUserInfo::SaveToJSON(cJSON* object) const
{
    if (!cJSON_IsObject(object))
        return false;
    // cJSON appends without looking for an equal name, so the object should not hold these members
    // yet: a second save into it would double them, and lookups would find the older ones.
    cJSON_AddStringToObject(object, "id", m_strId.c_str());
    cJSON_AddStringToObject(object, "fullName", m_strFullName.c_str());
    cJSON_AddStringToObject(object, "avatarURL", m_strAvatarURL.c_str());
    cJSON* auth = cJSON_AddObjectToObject(object, "authentication");
    if (const SUserAuthentication* internal = FindAuthentication(kAuthInternal))
    {
        cJSON* token = cJSON_AddObjectToObject(auth, "internalToken");
        cJSON_AddStringToObject(token, "userId", internal->m_strId.c_str());
        cJSON_AddStringToObject(token, "internal", internal->m_strSecond.c_str());
    }
    if (const SUserAuthentication* email = FindAuthentication(kAuthEmail))
    {
        cJSON* mail = cJSON_AddObjectToObject(auth, "email");
        cJSON_AddStringToObject(mail, "email", email->m_strId.c_str());
    }
    cJSON* custom = cJSON_AddObjectToObject(object, "custom");
    for (const auto& prop : m_customProperties)
        cJSON_AddStringToObject(custom, prop.first.c_str(), prop.second.c_str());
    return true;
}

bool CUserInfo::LoadFromJSON(const cJSON* object)
{
    if (!object)
        return true;
    // A missing member empties these strings, whereas the times below keep their value.
    m_strId = StringMember(object, "id");
    m_strFullName = StringMember(object, "fullName");
    m_strAvatarURL = StringMember(object, "avatarURL");
    MillisMember(object, "createdAt", m_uCreatedAt);
    MillisMember(object, "updatedAt", m_uUpdatedAt);

    const cJSON* auth = cJSON_GetObjectItem(object, "authentication");
    if (const cJSON* internal = cJSON_GetObjectItem(auth, "internalToken"); cJSON_IsObject(internal))
    {
        // An entry from an earlier load is reused, so its token in m_strSecond survives an answer
        // that brings none.
        SUserAuthentication& a = m_authentications[kAuthInternal];
        a.LoadFromJSON(internal);
        // Our own writing keeps the access token beside the id; read it back so nothing is lost.
        if (cJSON_IsString(cJSON_GetObjectItem(internal, "internal")))
            a.m_strSecond = StringMember(internal, "internal");
    }
    if (const cJSON* email = cJSON_GetObjectItem(auth, "email"); cJSON_IsObject(email))
    {
        SUserAuthentication& a = m_authentications[kAuthEmail];
        a.LoadFromJSON(email);
        // The backend names the address "userId"; our own writing names it "email".
        if (a.m_strId.empty())
            a.m_strId = StringMember(email, "email");
    }

    const cJSON* custom = cJSON_GetObjectItem(object, "custom");
    for (const char* name : kCustomMembers)
    {
        // A missing or empty value does not erase a property already held.
        const std::string value = StringMember(custom, name);
        if (!value.empty())
            m_customProperties[name] = value;
    }
    return true;
}

std::string CUserInfo::ToJSONText() const
{
    cJSON* object = cJSON_CreateObject();
    SaveToJSON(object);
    std::string out = PrintUnformatted(object);
    cJSON_Delete(object);
    return out;
}

bool CUserInfo::FromJSONText(const std::string& text)
{
    cJSON* object = cJSON_Parse(text.c_str());
    // Tested before the tree is deleted. An array or a bare number parses but is refused, and the
    // user stays unchanged.
    const bool ok = cJSON_IsObject(object);
    if (ok)
        LoadFromJSON(object);
    cJSON_Delete(object);
    return ok;
}

int CUserInfo::GetMailRegistrationState() const
{
    return FindAuthentication(kAuthEmail) ? 0 : 2;
}

const SUserAuthentication* CUserInfo::FindAuthentication(const std::string& type) const
{
    auto it = m_authentications.find(type);
    return it == m_authentications.end() ? nullptr : &it->second;
}

SUserAuthentication* CUserInfo::FindAuthentication(const std::string& type)
{
    auto it = m_authentications.find(type);
    return it == m_authentications.end() ? nullptr : &it->second;
}

cJSON* SMessageData::SaveToJSON() const
{
    cJSON* json = cJSON_CreateObject();
    cJSON_AddNumberToObject(json, "index", m_nIndex);
    cJSON_AddNumberToObject(json, "from", m_nFrom);
    cJSON_AddNumberToObject(json, "to", m_nTo);
    cJSON_AddNumberToObject(json, "expires", m_nExpires);
    // Parsed so that the body travels as nested JSON, not as a quoted string. Text that does not
    // parse, the empty one included, travels as null. The returned tree owns the node, and the
    // caller owns the tree.
    cJSON* body = cJSON_Parse(m_strBody.c_str());
    cJSON_AddItemToObject(json, "body", body ? body : cJSON_CreateNull());
    return json;
}

void SMessageData::LoadFromJSON(const cJSON* json)
{
    auto number = [json](const char* name)
    {
        const cJSON* item = cJSON_GetObjectItem(json, name);
        return cJSON_IsNumber(item) ? item->valueint : 0;
    };
    m_nIndex = number("index");
    m_nFrom = number("from");
    m_nTo = number("to");
    m_nExpires = number("expires");
    const cJSON* body = cJSON_GetObjectItem(json, "body");
    // A null in the JSON is still a node and gives the text "null"; an absent member gives the
    // empty text.
    m_strBody = body ? PrintUnformatted(body) : "";
}

cJSON* SBBDataRecord::SaveToJSON() const
{
    cJSON* json = cJSON_CreateObject();
    cJSON_AddStringToObject(json, "data", m_strData.c_str());
    // Handled like a message body: nested JSON, or null when the text does not parse.
    cJSON* props = cJSON_Parse(m_strProperties.c_str());
    cJSON_AddItemToObject(json, "properties", props ? props : cJSON_CreateNull());
    return json;
}

void SBBDataRecord::LoadFromJSON(const cJSON* json)
{
    m_strData = StringMember(json, "data");
    const cJSON* props = cJSON_GetObjectItem(json, "properties");
    m_strProperties = props ? PrintUnformatted(props) : "";
}
} // namespace VexaServer
