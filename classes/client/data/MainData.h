// The root saved object of one player: universe, id counter of the player's objects, nick,
// session statistics, the world data, the mailbox data, blocked users and two lists of named
// flags and numbers. Stored locally under "MAIN_DATA", on the server as the entity "mainData".
#pragma once

#include "data/GameObjectData.h"
#include "system/core/VexaEvent.h"

#include <climits>
#include <string>
#include <vector>

class CGameWorldData;
class CMailMgrData;

class CMainData : public CGameObjectData
{
public:
    struct SGameStats : public IStorableObject
    {
        ~SGameStats() override = default;
        // Only "totalSessionLength", "numSessionsStarted" and "numSessionsFinished" are kept.
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
        void Clear();
        void SetupInitialStats() { Clear(); }

        int totalSessionLength = 0;
        int lastSessionLength = 0;
        int sessionStart = 0;
        int numSessionsStarted = 0;
        int numSessionsFinished = 0;
    };

    struct TBlockedUser
    {
        std::string userID;
        std::string nick;
        cJSON* SaveToJSON() const;
        void LoadFromJSON(const cJSON* json);
    };
    struct TBProp
    {
        std::string name;
        bool value = false;
        cJSON* SaveToJSON() const;
        void LoadFromJSON(const cJSON* json);
    };
    struct TIProp
    {
        std::string name;
        int value = 0;
        cJSON* SaveToJSON() const;
        void LoadFromJSON(const cJSON* json);
    };

    struct TMainDataInitInfo : public CGameObjectData::TInitInfo
    {
        std::string universe;
    };

    static const char* const kDefaultUniverse; // "international00"
    static const char* const kTestUniverse;    // "qa00"

    CMainData() = default;
    ~CMainData() override;

    int GetStorableObjType() const override { return 100; }
    const char* GetStorageKey() const override { return "MAIN_DATA"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    // Expects a TMainDataInitInfo (a plain init info gives an empty universe).
    bool Init(const TInitInfo& info) override;
    void End() override;

    // The next id of the player's objects (the first is 1). The counter stops at the largest
    // int instead of overflowing: HasFreeDataID is then false and the registry finds free ids.
    int GetNextDataID() { return m_nextDataID < INT_MAX ? ++m_nextDataID : INT_MAX; }
    bool HasFreeDataID() const { return m_nextDataID < INT_MAX; }
    // Moves the counter past an id already in use.
    void CheckNextDataID(int id)
    {
        if (id >= m_nextDataID)
            m_nextDataID = id < INT_MAX ? id + 1 : INT_MAX;
    }
    int PeekNextDataID() const { return m_nextDataID; }

    std::string GetNick() const { return m_nickOriginal.empty() ? m_nick : m_nickOriginal; }
    void SetNick(std::string nick, bool changed);
    std::string GenerateRandomNick();
    // A guest nick taken by another player is drawn again; false (and nothing changes) when the
    // nick is one the player chose.
    bool RedrawGuestNick();
    static char GetRandomDigit();

    bool GetPropBool(std::string name) const;
    int GetPropInt(std::string name) const;
    void SetPropBool(std::string name, bool value);
    void SetPropInt(std::string name, int value);

    bool IsUserBlocked(const std::string& userID, const std::string& nick) const;
    void BlockUser(const std::string& userID, const std::string& nick);
    void UnblockUser(const std::string& userID, const std::string& nick);

    void InitMailMgr();

    // Session statistics against the server time.
    void OnSessionStarted(int serverTime);
    void OnSessionEnded(int serverTime);

    CGameWorldData* GetWorldData() const { return m_worldData; }
    CMailMgrData* GetMailMgr() const { return m_mailMgr; }
    const SGameStats& GetGameStats() const { return m_gameStats; }
    const std::string& GetUniverse() const { return m_universe; }
    void SetUniverse(const std::string& universe) { m_universe = universe; }
    const std::string& GetLowerNick() const { return m_nick; }
    const std::string& GetNickOriginal() const { return m_nickOriginal; }
    bool IsNickChanged() const { return m_nickChanged; }
    bool IsChatBlocked() const { return m_chatBlocked; }
    void SetChatBlocked(bool blocked) { m_chatBlocked = blocked; }
    int GetInitialGems() const { return m_initialGems; }
    void SetInitialGems(int value) { m_initialGems = value; }
    int GetLastNewShown() const { return m_lastNewShown; }
    void SetLastNewShown(int id) { m_lastNewShown = id; }
    const std::vector<TBlockedUser>& GetBlockedUsers() const { return m_blockedUsers; }
    const std::vector<TBProp>& GetBProps() const { return m_bProps; }
    const std::vector<TIProp>& GetIProps() const { return m_iProps; }

    // Fired by SetNick with the main data.
    TVexaEvent<CMainData> m_nickEvent;

private:
    void _DeleteChildren();

    CGameWorldData* m_worldData = nullptr;
    CMailMgrData* m_mailMgr = nullptr;
    SGameStats m_gameStats;
    int m_initialGems = 0;
    std::string m_nick;
    std::string m_nickOriginal;
    bool m_nickChanged = false;
    std::string m_universe;
    bool m_chatBlocked = false;
    std::vector<TBProp> m_bProps;
    std::vector<TIProp> m_iProps;
    std::vector<TBlockedUser> m_blockedUsers;
    int m_lastNewShown = 0;
    int m_nextDataID = 0;
};
