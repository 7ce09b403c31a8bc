// CAssocChatData: the association chat's record ("assocChat"), stored under the association's
// id: the time of its last refresh, the members (key to value pairs) and the messages.
#pragma once

#include "data/ChatData.h"
#include "data/SharedEntityData.h"

#include <map>
#include <string>
#include <vector>

class CAssocChatData : public CSharedEntityData
{
public:
    static constexpr const char* kEntityType = "assocChat";

    typedef CSharedEntityData::TEntityInitInfo TAssocChatDataInitInfo;

    CAssocChatData() = default;
    ~CAssocChatData() override { End(); }

    const char* GetEntityType() const override { return kEntityType; }
    const char* GetStorageKey() const override { return "ASSOC_CHAT_DATA"; }
    bool Init(const TInitInfo& info) override;
    void End() override;
    // Stamps the refresh once "chat_ticksToRefresh" seconds have passed.
    void RefreshTimestamp();
    bool JoinChat()
    {
        RefreshTimestamp();
        return true;
    }
    void RemoveMember(const std::string& key) { m_members.erase(key); }
    void SendChatMessage(const std::string& text);
    // Base keys, "lastRefreshedTS", "messages", "members".
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    int32_t GetLastRefreshedTS() const { return m_lastRefreshedTS; }
    const std::map<std::string, std::string>& GetMembers() const { return m_members; }
    const std::vector<CChatMsgData>& GetMessages() const { return m_messages; }

private:
    int32_t m_lastRefreshedTS = 0;
    std::map<std::string, std::string> m_members;
    std::vector<CChatMsgData> m_messages;
};
