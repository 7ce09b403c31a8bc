// Backend users and the small records exchanged with the backend.
#pragma once

#include "server/DataSnapshot.h"

#include <map>
#include <string>

namespace VexaServer
{
// One way of signing in: the device token of an "internal" authentication, the address of an
// "email" one.
struct SUserAuthentication : public IStorableObject
{
    const char* GetStorageKey() const override { return "PRUEBA_ABSURDA_AUTH"; }
    // Writes nothing: the user writes its authentications in its own form.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler&) const override { return true; }
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    std::string m_strId;
    std::string m_strSecond;
    unsigned m_uCreatedAt = 0; // seconds
    unsigned m_uUpdatedAt = 0; // seconds

    // Reads "userId" and the millisecond times "createdAt" and "updatedAt"; null leaves it as it is.
    void LoadFromJSON(const cJSON* json);
};

class CUserInfo : public IStorableObject
{
public:
    static const char* const kAuthInternal; // "internal"
    static const char* const kAuthEmail;    // "email"

    CUserInfo() = default;
    CUserInfo(const CUserInfo&) = default;
    CUserInfo& operator=(const CUserInfo&) = default;
    ~CUserInfo() override = default;

    const char* GetStorageKey() const override { return "PRUEBA_ABSURDA_USERINFO"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // An empty handler changes nothing; always true.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Members in the order the backend expects: "id", "fullName", "avatarURL", "authentication",
    // "custom". Writes into an existing JSON object.
    bool SaveToJSON(cJSON* object) const;
    // Always succeeds; null changes nothing.
    bool LoadFromJSON(const cJSON* object);

    // Unformatted JSON of SaveToJSON.
    std::string ToJSONText() const;
    // False when the text is not a JSON object.
    bool FromJSONText(const std::string& text);

    // 0 with an "email" authentication, 2 without.
    int GetMailRegistrationState() const;

    const SUserAuthentication* FindAuthentication(const std::string& type) const;
    SUserAuthentication* FindAuthentication(const std::string& type);

    std::string m_strId;
    std::string m_strFullName;
    std::string m_strAvatarURL;
    unsigned m_uCreatedAt = 0;
    unsigned m_uUpdatedAt = 0;
    std::map<std::string, SUserAuthentication> m_authentications;
    std::map<std::string, std::string> m_customProperties;
    std::string m_strExtra; // not part of the JSON
};

// A game message as it travels: "body" holds JSON.
struct SMessageData
{
    virtual ~SMessageData() = default;
    virtual cJSON* SaveToJSON() const;
    virtual void LoadFromJSON(const cJSON* json);

    int m_nFrom = 0;
    int m_nTo = 0;
    int m_nIndex = 0;
    int m_nExpires = 0;
    std::string m_strBody;
};

// A blackboard record: "properties" holds JSON.
struct SBBDataRecord
{
    virtual ~SBBDataRecord() = default;
    virtual cJSON* SaveToJSON() const;
    virtual void LoadFromJSON(const cJSON* json);

    std::string m_strData;
    std::string m_strProperties;
};
} // namespace VexaServer
