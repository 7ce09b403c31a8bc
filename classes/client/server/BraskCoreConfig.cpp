#include "server/BraskCoreConfig.h"

#include "server/JsonMember.h"
#include "server/VexaCURL.h"
#include "system/GlobalConfig.h"

#include "BraskCoreLib/BraskCore.h"

#include <cjson/cJSON.h>

namespace
{
std::string PrintAndDelete(cJSON* json)
{
    char* text = json ? cJSON_PrintUnformatted(json) : nullptr;
    std::string out = text ? text : "";
    cJSON_free(text);
    cJSON_Delete(json);
    return out;
}

void AddString(cJSON* object, const char* name, const std::string& value)
{
    cJSON_AddItemToObject(object, name, cJSON_CreateString(value.c_str()));
}

void AddOptionalString(cJSON* object, const char* name, const std::string& value)
{
    if (!value.empty())
        AddString(object, name, value);
}

cJSON* StringArray(const std::vector<std::string>& values)
{
    cJSON* array = cJSON_CreateArray();
    for (const std::string& v : values)
        cJSON_AddItemToArray(array, cJSON_CreateString(v.c_str()));
    return array;
}

void AddUserList(cJSON* object, const char* name, const std::vector<std::string>& users)
{
    if (users.empty())
        return;
    cJSON* list = cJSON_CreateObject();
    cJSON_AddItemToObject(list, "user", StringArray(users));
    cJSON_AddItemToObject(list, "groups", cJSON_CreateArray());
    cJSON_AddItemToObject(object, name, list);
}

} // namespace

cJSON* BraskCoreConfig::CreateAccessList(const SEntityPermissions& permissions)
{
    cJSON* acl = cJSON_CreateObject();
    AddUserList(acl, "read", permissions.m_read);
    AddUserList(acl, "rw", permissions.m_readWrite);
    AddUserList(acl, "admin", permissions.m_admin);
    return acl;
}

BraskCoreConfig::BraskCoreConfig()
{
    const CGlobalConfig::SAppEnvironment& environment = CGlobalConfig::GetInstance()->GetEnvironment();
    m_strBaseURL = environment.m_serverURL;
    m_strAppId = environment.m_appID;
}

void BraskCoreConfig::setupDefaultHeaders()
{
    m_headers["Accept"] = "application/json";
    m_headers["Content-Type"] = "application/json";
    m_headers["Corvane-App-Id"] = m_strAppId;
    if (!m_strSessionToken.empty())
        m_headers["Corvane-Session-Token"] = m_strSessionToken;
    m_headers["Corvane-Return-Entity"] = "false";
    m_headers["Corvane-Return-Collision-Entity"] = "true";
    if (BraskCoreLib::BraskCore* core = BraskCoreLib::BraskCore::getSingleton())
        core->setDefaultHeaders(GetHeaderLines());
}

std::vector<std::string> BraskCoreConfig::GetHeaderLines() const
{
    std::vector<std::string> lines;
    for (const auto& entry : m_headers)
        lines.push_back(entry.first + ":" + entry.second);
    return lines;
}

bool BraskCoreConfig::IsIntegerText(const std::string& text)
{
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (i >= text.size())
        return false;
    for (; i < text.size(); ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

std::string BraskCoreConfig::Escape(const std::string& value)
{
    return VexaCURL::EasyScape(value);
}

// --- Requests -------------------------------------------------------------------------------

BraskCoreConfig::TBraskRequest BraskCoreConfig::_Make(int method, const std::string& path,
                                                      bool compressed) const
{
    TBraskRequest request;
    request.method = method;
    request.url = DecryptBaseURL() + path;
    request.acceptCompressed = 1;
    request.timeout = 20;
    request.retries = 0;
    request.compressed = compressed;
    return request;
}

std::string BraskCoreConfig::_Entities(bool occ, const std::string& type)
{
    return (occ ? "/entities-occ/" : "/entities/") + Escape(type);
}

using BraskCoreLib::TBraskRequest;

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqCreateGuestUser() const
{
    return _Make(TBraskRequest::kPost, "/users", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqUserChangeInternalToken(const std::string& userId) const
{
    return _Make(TBraskRequest::kPut, "/users/" + Escape(userId) + "/auth/internalToken", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqGetUserByEmail() const
{
    return _Make(TBraskRequest::kPost, "/users/auth/email/queryTwo", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqSynchronizeTimestamp() const
{
    return _Make(TBraskRequest::kGet, "/currentTime", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqReadUser(const std::string& userId) const
{
    return _Make(TBraskRequest::kGet, "/users/" + Escape(userId), false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqWriteUser(const std::string& userId) const
{
    return _Make(TBraskRequest::kPut, "/users/" + Escape(userId), false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqRequestValidationCode(const std::string& email,
                                                                            const std::string& operationType,
                                                                            const std::string& templateName,
                                                                            const std::string& language) const
{
    return _Make(TBraskRequest::kGet,
                 "/users/auth/email/token?email=" + Escape(email) +
                     "&operation_type=" + Escape(operationType) + "&template=" + Escape(templateName) +
                     "&language=" + Escape(language),
                 false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqSetEmailAuth(const std::string& userId) const
{
    return _Make(TBraskRequest::kPut, "/users/" + Escape(userId) + "/auth/email", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqResetPassword() const
{
    return _Make(TBraskRequest::kPut, "/users/auth/email/reset", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqLoginByInternalToken() const
{
    return _Make(TBraskRequest::kPost, "/session/internalToken", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqLoginByInternalToken2() const
{
    return _Make(TBraskRequest::kPost, "/session/internalTokenTwo", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqLoginByEmail() const
{
    return _Make(TBraskRequest::kPost, "/session/email", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqGetInternalToken2(const std::string& userId) const
{
    return _Make(TBraskRequest::kGet, "/users/" + Escape(userId) + "/auth/internalTokenTwo", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqReadEntity(bool occ, const std::string& type,
                                                                 const std::string& id) const
{
    return _Make(TBraskRequest::kGet, _Entities(occ, type) + "/" + Escape(id), false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqWriteEntity(bool occ, const std::string& type,
                                                                  const std::string& id) const
{
    return _Make(TBraskRequest::kPut, _Entities(occ, type) + "/" + Escape(id), !occ && m_bCompression);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqCreateEntity(bool occ, const std::string& type) const
{
    return _Make(TBraskRequest::kPost, _Entities(occ, type), !occ && m_bCompression);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqSetPermissions(bool occ, const std::string& type,
                                                                     const std::string& id) const
{
    return _Make(TBraskRequest::kPut, _Entities(occ, type) + "/" + Escape(id) + "/acl", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqQueryCount(bool occ, const std::string& type) const
{
    return _Make(TBraskRequest::kPost, _Entities(occ, type) + "/count", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqQueryEntities(bool occ, const std::string& type,
                                                                    int pageIndex, int pageSize,
                                                                    const std::string& orderField,
                                                                    const std::string& order) const
{
    std::string path = _Entities(occ, type) + "/query";
    if (pageIndex != -1)
        path += ";page_index=" + std::to_string(pageIndex);
    if (pageSize != -1)
        path += ";page_size=" + std::to_string(pageSize);
    if (!orderField.empty())
        path += ";order_field=" + Escape(orderField) + ";order=" + Escape(order);
    return _Make(TBraskRequest::kPost, path, false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqDeleteEntity(bool occ, const std::string& type,
                                                                   const std::string& id,
                                                                   const std::string& version) const
{
    std::string path = _Entities(occ, type) + "/" + Escape(id);
    if (occ)
        path += "?version=" + Escape(version);
    return _Make(TBraskRequest::kDelete, path, false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqDeleteEntityBunch(const std::string& type) const
{
    return _Make(TBraskRequest::kPost, _Entities(false, type) + "/delete", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqCreateEvent() const
{
    return _Make(TBraskRequest::kPost, "/events", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqBatch() const
{
    return _Make(TBraskRequest::kPut, "/batch", m_bCompression);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqValidateSessionToken() const
{
    return _Make(TBraskRequest::kGet, "/session", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqUploadNotifToken() const
{
    return _Make(TBraskRequest::kPost, "/devices", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqSendNotification() const
{
    return _Make(TBraskRequest::kPut, "/notifications/users", false);
}

BraskCoreConfig::TBraskRequest BraskCoreConfig::getReqFile(const std::string& url, unsigned random) const
{
    TBraskRequest request = _Make(TBraskRequest::kGet, std::string(), false);
    request.url = url + (url.find('?') == std::string::npos ? "?rnd=" : "&rnd=") + std::to_string(random);
    request.maxResponseBytes = kMaxFileBytes;
    return request;
}

// --- Bodies ---------------------------------------------------------------------------------

std::string BraskCoreConfig::getDataCreateGuestUser(const std::string& accessToken, const std::string& userId)
{
    cJSON* root = cJSON_CreateObject();
    cJSON* authentication = cJSON_AddObjectToObject(root, "authentication");
    cJSON* internal = cJSON_AddObjectToObject(authentication, "internalToken");
    AddString(internal, "accessToken", accessToken);
    AddOptionalString(internal, "userId", userId);
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::getDataUserChangeInternalToken(const std::string& userId,
                                                            const std::string& accessToken)
{
    cJSON* root = cJSON_CreateObject();
    AddString(root, "accessToken", accessToken);
    AddOptionalString(root, "userId", userId);
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::getDataGetUserByEmail(const std::string& email)
{
    cJSON* root = cJSON_CreateObject();
    cJSON* authentication = cJSON_AddObjectToObject(root, "authentication");
    cJSON* byEmail = cJSON_AddObjectToObject(authentication, "email");
    AddString(byEmail, "email", email);
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::getDataSetEmailAuth(const std::string& email, const std::string& password,
                                                 const std::string& validationCode)
{
    cJSON* root = cJSON_CreateObject();
    AddString(root, "email", email);
    AddString(root, "password", password);
    AddString(root, "validationCode", validationCode);
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::getDataChangeEmailAuth(const std::string& email, const std::string& newPassword,
                                                    const std::string& password)
{
    cJSON* root = cJSON_CreateObject();
    AddString(root, "email", email);
    AddString(root, "password", password);
    AddString(root, "newPassword", newPassword);
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::getDataResetPassword(const std::string& email, const std::string& newPassword,
                                                  const std::string& verificationCode)
{
    cJSON* root = cJSON_CreateObject();
    AddString(root, "email", email);
    AddString(root, "newPassword", newPassword);
    AddString(root, "verificationCode", verificationCode);
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::getDataLoginByInternalToken(const std::string& userId,
                                                         const std::string& accessToken)
{
    cJSON* root = cJSON_CreateObject();
    AddString(root, "accessToken", accessToken);
    AddOptionalString(root, "userId", userId);
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::getDataLoginByInternalToken2(const std::string& accessToken)
{
    cJSON* root = cJSON_CreateObject();
    AddString(root, "accessToken", accessToken);
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::getDataLoginByEmail(const std::string& email, const std::string& password)
{
    cJSON* root = cJSON_CreateObject();
    AddString(root, "email", email);
    AddString(root, "password", password);
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::getDataSetPermissions(const SEntityPermissions& permissions,
                                                   const std::string& version)
{
    cJSON* root = cJSON_CreateObject();
    // Raw, so a version of any length goes out digit for digit.
    if (IsIntegerText(version))
        cJSON_AddItemToObject(root, "version", cJSON_CreateRaw(version.c_str()));
    AddUserList(root, "read", permissions.m_read);
    AddUserList(root, "rw", permissions.m_readWrite);
    AddUserList(root, "admin", permissions.m_admin);
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::getDataUploadNotifToken(const std::string& token, const std::string& service)
{
    cJSON* root = cJSON_CreateObject();
    AddString(root, "uniqueIdentifier", token);
    AddString(root, "notificationService", service);
    AddString(root, "notificationToken", token);
    cJSON_AddTrueToObject(root, "notificationEnable");
    cJSON_AddObjectToObject(root, "custom");
    cJSON_AddObjectToObject(root, "metadata");
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::getDataSendNotification(const std::string& text,
                                                     const std::vector<std::string>& userIds)
{
    cJSON* root = cJSON_CreateObject();
    AddString(root, "bodyMessage", text);
    cJSON_AddItemToObject(root, "userIds", StringArray(userIds));
    cJSON* options = cJSON_AddObjectToObject(root, "options");
    cJSON_AddNumberToObject(options, "badge", 1);
    cJSON_AddObjectToObject(root, "custom");
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::getDataCreateEvent(const std::string& type, const std::string& userId,
                                                const std::map<std::string, std::string>& custom,
                                                long long timestamp)
{
    cJSON* root = cJSON_CreateObject();
    AddString(root, "type", type);
    AddString(root, "timestamp", std::to_string(timestamp));
    cJSON* members = cJSON_AddObjectToObject(root, "custom");
    for (const auto& entry : custom)
    {
        cJSON* value = cJSON_Parse(entry.second.c_str());
        cJSON_AddItemToObject(members, entry.first.c_str(),
                              value ? value : cJSON_CreateString(entry.second.c_str()));
    }
    AddString(root, "userId", userId);
    return PrintAndDelete(root);
}

std::string BraskCoreConfig::AddAccessList(const std::string& body, const SEntityPermissions& permissions)
{
    cJSON* root = cJSON_Parse(body.c_str());
    if (!cJSON_IsObject(root))
    {
        cJSON_Delete(root);
        return std::string();
    }
    DeleteJsonMembers(root, "acl");
    cJSON_AddItemToObject(root, "acl", CreateAccessList(permissions));
    return PrintAndDelete(root);
}
