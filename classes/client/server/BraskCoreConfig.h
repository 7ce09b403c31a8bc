// Everything the REST backend needs to address the hosted backend: base URL, application id,
// session token, the default headers, one builder per endpoint and one per JSON body.
// A plain value; the only I/O is pushing the default headers into BraskCore.
#pragma once

#include "server/VexaServer.h"

#include "BraskCoreLib/TBraskRequest.h"

#include <map>
#include <string>
#include <vector>

struct cJSON;

class BraskCoreConfig
{
public:
    typedef BraskCoreLib::TBraskRequest TBraskRequest;
    typedef VexaServer::CVexaServer::SEntityPermissions SEntityPermissions;

    // Base URL and application id come from the environment file ("serverURL", "appID").
    BraskCoreConfig();

    void SetBaseURL(const std::string& url) { m_strBaseURL = url; }
    // The base URL as stored; every request builder starts from it.
    const std::string& DecryptBaseURL() const { return m_strBaseURL; }
    void SetAppId(const std::string& appId) { m_strAppId = appId; }
    const std::string& GetAppId() const { return m_strAppId; }
    void SetSessionToken(const std::string& token) { m_strSessionToken = token; }
    const std::string& GetSessionToken() const { return m_strSessionToken; }
    bool IsCompressionOn() const { return m_bCompression; }
    void TurnCompressionOff() { m_bCompression = false; }
    const std::map<std::string, std::string>& GetHeaders() const { return m_headers; }

    // Fills the header map (the session token only when not empty, so an earlier one stays)
    // and hands the lines "Name:value", in name order, to BraskCore when it exists.
    void setupDefaultHeaders();
    std::vector<std::string> GetHeaderLines() const;

    // --- Requests (paths and query values percent-encoded) ---
    TBraskRequest getReqCreateGuestUser() const;
    TBraskRequest getReqUserChangeInternalToken(const std::string& userId) const;
    TBraskRequest getReqGetUserByEmail() const;
    TBraskRequest getReqSynchronizeTimestamp() const;
    TBraskRequest getReqReadUser(const std::string& userId) const;
    TBraskRequest getReqWriteUser(const std::string& userId) const;
    TBraskRequest getReqRequestValidationCode(const std::string& email, const std::string& operationType,
                                              const std::string& templateName,
                                              const std::string& language) const;
    TBraskRequest getReqSetEmailAuth(const std::string& userId) const;
    TBraskRequest getReqResetPassword() const;
    TBraskRequest getReqLoginByInternalToken() const;
    TBraskRequest getReqLoginByInternalToken2() const;
    TBraskRequest getReqLoginByEmail() const;
    TBraskRequest getReqGetInternalToken2(const std::string& userId) const;
    TBraskRequest getReqReadEntity(bool occ, const std::string& type, const std::string& id) const;
    TBraskRequest getReqWriteEntity(bool occ, const std::string& type, const std::string& id) const;
    TBraskRequest getReqCreateEntity(bool occ, const std::string& type) const;
    TBraskRequest getReqSetPermissions(bool occ, const std::string& type, const std::string& id) const;
    TBraskRequest getReqQueryCount(bool occ, const std::string& type) const;
    TBraskRequest getReqQueryEntities(bool occ, const std::string& type, int pageIndex, int pageSize,
                                      const std::string& orderField, const std::string& order) const;
    // Plain delete ignores the version; the versioned one always carries "?version=".
    TBraskRequest getReqDeleteEntity(bool occ, const std::string& type, const std::string& id,
                                     const std::string& version) const;
    TBraskRequest getReqDeleteEntityBunch(const std::string& type) const;
    TBraskRequest getReqCreateEvent() const;
    TBraskRequest getReqBatch() const;
    TBraskRequest getReqValidateSessionToken() const;
    TBraskRequest getReqUploadNotifToken() const;
    TBraskRequest getReqSendNotification() const;
    // GET of an absolute URL with a cache-busting "rnd" parameter ("?" or "&" as the URL needs).
    // Its answer is taken up to kMaxFileBytes once decoded; a larger one fails the download.
    static constexpr int64_t kMaxFileBytes = 16LL * 1024 * 1024;
    TBraskRequest getReqFile(const std::string& url, unsigned random) const;

    // --- Bodies (built with cJSON; optional members only when not empty) ---
    static std::string getDataCreateGuestUser(const std::string& accessToken, const std::string& userId);
    static std::string getDataUserChangeInternalToken(const std::string& userId,
                                                      const std::string& accessToken);
    static std::string getDataGetUserByEmail(const std::string& email);
    static std::string getDataSetEmailAuth(const std::string& email, const std::string& password,
                                           const std::string& validationCode);
    static std::string getDataChangeEmailAuth(const std::string& email, const std::string& newPassword,
                                              const std::string& password);
    static std::string getDataResetPassword(const std::string& email, const std::string& newPassword,
                                            const std::string& verificationCode);
    static std::string getDataLoginByInternalToken(const std::string& userId, const std::string& accessToken);
    static std::string getDataLoginByInternalToken2(const std::string& accessToken);
    static std::string getDataLoginByEmail(const std::string& email, const std::string& password);
    // A version that is not a whole number is left out (callers refuse it before).
    static std::string getDataSetPermissions(const SEntityPermissions& permissions,
                                             const std::string& version);
    static std::string getDataUploadNotifToken(const std::string& token, const std::string& service);
    static std::string getDataSendNotification(const std::string& text,
                                               const std::vector<std::string>& userIds);
    // Each custom value is inserted as JSON when it parses, else as a string.
    static std::string getDataCreateEvent(const std::string& type, const std::string& userId,
                                          const std::map<std::string, std::string>& custom,
                                          long long timestamp);
    // The entity body with "acl" added; empty when the body is not a JSON object.
    static std::string AddAccessList(const std::string& body, const SEntityPermissions& permissions);

    // {"read":{"user":[...],"groups":[]},"rw":...,"admin":...}, each list only when not empty.
    // A new object; the caller deletes it.
    static cJSON* CreateAccessList(const SEntityPermissions& permissions);

    // True for an optional minus sign followed by decimal digits only.
    static bool IsIntegerText(const std::string& text);
    // EasyScape of a path or query value.
    static std::string Escape(const std::string& value);

private:
    TBraskRequest _Make(int method, const std::string& path, bool compressed) const;
    static std::string _Entities(bool occ, const std::string& type);

    std::string m_strBaseURL;
    std::string m_strAppId;
    std::string m_strSessionToken;
    std::map<std::string, std::string> m_headers;
    bool m_bCompression = true;
};
