// The local emulated backend (server type 3): users and entities kept in the platform
// preferences, every operation answered at once, inside the call, without any network. A queued
// operation therefore starts on one frame and resolves on the next.
#pragma once

#include "server/VexaServer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CVexaUserDefaults;
struct cJSON;

namespace VexaServer
{
struct SEntityView;

class CVexaServerDummy : public CVexaServer
{
public:
    struct TEntityItem
    {
        std::string m_strType;
        std::string m_strId;
        std::string m_strData; // the entity's JSON object, unformatted
        // What "ENTITIESDB" holds of it when that is not m_strData itself: the object with its
        // update time first and the "entityType" and "id" it lacks. Empty when m_strData is
        // stored as it is (an entity stored before update times were kept, until it is written).
        std::string m_strStored;
        // When it was last created or written, in milliseconds of the server clock; -1 unknown.
        int64_t m_updatedAt = -1;
    };

    CVexaServerDummy();
    ~CVexaServerDummy() override;

    int GetServerType() const override { return 3; }
    std::string GetServerAppId() const override { return m_strAppId; }
    const CUserInfo& GetLoggedUserInfo() const override { return m_loggedUser; }
    cJSON* GetMetricsHeader() const override;

    bool Init(const SServerConfig& config) override;
    void End() override;
    // The base update, then writes what changed since the last write to the preferences: at most
    // once per frame, each changed value once, unformatted.
    void Update() override;

    // Keeps the preferences (not owned), loads users, entities and the entity id counter (never
    // below an id in use), then creates the application configuration from
    // "server/appconfig.json" and, when none is stored, the universe list from
    // "server/serversconfig.json" (files that do not exist create nothing). A stored "USERS" or
    // "ENTITIESDB" that does not load whole is kept as "USERS.corrupt" or "ENTITIESDB.corrupt"
    // before anything writes over it.
    void SetUserDefaults(CVexaUserDefaults* defaults);

    const TEntityItem* FindEntity(const std::string& type, const std::string& id) const;
    size_t GetNumEntities() const { return m_entities.size(); }
    const std::map<std::string, CUserInfo>& GetUsers() const { return m_users; }

    static const char* const kAppConfigFile;
    static const char* const kServersConfigFile;
    // Suffix of the preference a stored value that did not load is kept under.
    static const char* const kCorruptSuffix;

protected:
    void _DoSynchronizeTimestamp(TOpId op) override;
    void _DoLogin(TOpId op, const SLoginCredentials& credentials) override;
    void _DoCreateUser(TOpId op, const std::string& password, const std::string& authId) override;
    void _DoChangeUser(TOpId op, const std::string& userId, const std::string& userJson) override;
    void _DoGetUserInfo(TOpId op, const std::string& userId) override;
    void _DoGetUserInfoByEmail(TOpId op, const std::string& email) override;
    void _DoGetUserInfoByFullName(TOpId op, const std::string& name) override;
    void _DoGetLoggedUserInternalToken2(TOpId op) override;
    void _DoSendValidationCodeToEmail(TOpId op, const std::string& email, EValidationCodeType type,
                                      const std::string& templateName, const std::string& language) override;
    void _DoSetUserEmailAuth(TOpId op, const std::string& email, const std::string& password,
                             const std::string& code) override;
    void _DoChangeUserEmailAuth(TOpId op, const std::string& email, const std::string& newPassword,
                                const std::string& password) override;
    void _DoResetPassword(TOpId op, const std::string& a, const std::string& b,
                          const std::string& c) override;
    void _DoChangeUserInternalToken(TOpId op, const std::string& newToken, const std::string& b) override;
    void _DoValidateSessionToken(TOpId op) override;
    void _DoResetUser() override;
    void _DoResetAllUsers() override;

    void _DoBeginBatch(TOpId op) override;
    void _DoCommitBatch(TOpId op) override;
    void _DoGetEntity(TOpId op, bool occ, const std::string& type, const std::string& id) override;
    void _DoChangeEntity(TOpId op, bool occ, const std::string& type, const std::string& id,
                         const std::string& body) override;
    void _DoCreateEntity(TOpId op, bool occ, const std::string& type, const std::string& body,
                         const SEntityPermissions* permissions) override;
    void _DoDeleteEntity(TOpId op, bool occ, const std::string& type, const std::string& id,
                         const std::string& version) override;
    void _DoDeleteEntityBunch(TOpId op, const std::string& type,
                              const std::vector<std::string>& ids) override;
    void _DoSetPermissions(TOpId op, bool occ, const std::string& type, const std::string& id,
                           const SEntityPermissions& permissions, const std::string& version) override;
    void _DoFindEntities(TOpId op, bool occ, const std::string& type, const std::string& query, int pageIndex,
                         int pageSize, const std::string& orderField, const std::string& order) override;
    void _DoCountEntities(TOpId op, bool occ, const std::string& type, const std::string& query) override;
    void _DoGetFile(TOpId op, const std::string& path) override;
    void _DoSendMessage(TOpId op, const TMessage& message) override;

    void _DoSendNotification(const std::string& text, const std::vector<std::string>& userIds) override;
    void _DoSaveNotificationToken(const std::string& token, const std::string& service) override;
    void _DoSignalMetric(const std::string& encodedEvent) override;
    CUserInfo& _GetLoggedUserInfo() override { return m_loggedUser; }

private:
    bool _IsLoggedIn() const { return !m_loggedUser.m_strId.empty(); }
    bool _IsPublic(const std::string& type) const;
    TEntityItem* _FindEntity(const std::string& type, const std::string& id);
    CUserInfo* _FindStoredLoggedUser();
    int _GetNextEntityID();
    // Creates the public singleton of the type from a file read relative to the working directory
    // (at most 30000 bytes); an existing one is replaced only when replace is set.
    void _CreateSingleton(const char* type, const char* file, bool replace);
    // Copies a stored value that did not load to key + kCorruptSuffix, so no save loses it.
    void _KeepAside(const char* key, const std::string& text, const char* what);
    void _LoadUsers();
    void _SaveUsers();
    void _LoadEntities();
    void _SaveEntities();
    // Writes the users, entities and id counter that changed since the last write.
    void _WriteChanges();
    // The stored object with "entityType" and "id" added when it lacks them; the caller deletes it.
    static cJSON* _EntityObject(const TEntityItem& item);
    // Calls each with every stored entity of the type that the query matches (the object is the
    // callee's to delete); the refusal's code (401 logged out, 400 a query that does not parse) or 0.
    int _ForEachMatch(const std::string& type, const std::string& query,
                      const std::function<void(cJSON*, const SEntityView&)>& each) const;
    // Gives the item its data, the time of now and the stored form of it (see m_strStored);
    // parsed is the data's tree, completed in place.
    static void _SetData(TEntityItem& item, const std::string& data, cJSON* parsed);
    void _SetEmailAuth(CUserInfo& stored, const std::string& email, const std::string& password);

    CUserInfo m_loggedUser;
    std::map<std::string, CUserInfo> m_users;
    // Salted hashes of the e-mail passwords by user id; never the passwords themselves.
    std::map<std::string, std::string> m_passwordHashes;
    std::vector<TEntityItem> m_entities;
    int m_nNextEntityID = 0;
    CVexaUserDefaults* m_pDefaults = nullptr;
    // What changed since the last write; the next Update writes it.
    bool m_bUsersDirty = false;
    bool m_bEntitiesDirty = false;
    bool m_bNextIdDirty = false;
    // The last "ENTITIESDB" text, kept for its room.
    std::string m_strEntitiesText;
    std::string m_strAppId;
};
} // namespace VexaServer
