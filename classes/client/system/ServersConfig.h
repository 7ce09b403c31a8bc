// The list of universes (game servers), kept in the server singleton "serversConfig"/"singleton"
// as {"servers": [{"id": ..., "language": ..., "activeUsers": ..., ...}, ...]}. Clients keep each
// universe's count of active players up to date in it.
#pragma once

#include "server/DataSnapshot.h"
#include "system/core/VexaLatentResult.h"

#include <cstdint>
#include <string>
#include <vector>

class CVexaStorageMgr;
struct cJSON;
namespace VexaServer
{
class CVexaServer;
}

class CServersConfig : public IStorableObject
{
public:
    struct SServer
    {
        std::string m_id;
        int m_language = 0;
        int m_activeUsers = 0;
        int m_priority = 0;
        int m_updatedAt = 0; // server time (seconds) of the last recount
        bool m_hidden = false;
        int m_newId = 0;
        std::string m_newURL;
    };

    enum EOccupancy
    {
        eOccupancyLow = 0,
        eOccupancyMedium = 1,
        eOccupancyHigh = 2,
        eOccupancyFull = 3,
    };

    CServersConfig();
    ~CServersConfig() override;

    static CServersConfig* GetInstance();
    static void SetInstance(CServersConfig* instance);

    virtual bool Init();
    virtual void End();
    bool IsInitialised() const { return m_initialised; }

    // The storage manager the list is loaded and saved through (the game data manager's).
    void SetStorageMgr(CVexaStorageMgr* storage) { m_pStorage = storage; }
    // The server client whose time the recount reads; null (the default) means its instance.
    void SetServer(VexaServer::CVexaServer* server) { m_pServer = server; }

    const char* GetStorageKey() const override { return "serverConfig"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Loads the list from the server; the shared failed result (-1) while a load is pending.
    CVexaLatentObject* LoadServersConfig();
    // Recounts the active players of a universe when the last recount is older than the game
    // setting "recalculateActiveUsersSeconds", and writes that one entry back to the server.
    CVexaLatentObject* RecalcActiveUsers(const std::string& universeId);

    // The first universe whose id equals id byte for byte, or null.
    SServer* FindServer(const std::string& id);
    const std::vector<SServer>& GetServers() const { return m_servers; }

    // The level of an active-player count under the game settings' thresholds, and its text id.
    static EOccupancy GetOccupancy(int activeUsers);
    static const char* GetOccupancyLabel(int activeUsers);

    // The count query of the recount: "mainData" of the universe saved after the threshold.
    static std::string BuildActiveUsersQuery(const std::string& universeId, int64_t serverTime,
                                             int activeUserTimeInSeconds);

private:
    // The stored list as the server has it right before a recount writes its entry: the whole
    // entity object is kept, so only the two counted members change when it is written back.
    struct SStoredList : IStorableObject
    {
        SStoredList() = default;
        SStoredList(const SStoredList&) = delete;
        SStoredList& operator=(const SStoredList&) = delete;
        ~SStoredList() override;
        const char* GetStorageKey() const override { return "serverConfig"; }
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
        void Clear();

        cJSON* m_pTree = nullptr;
    };

    static bool _SaveServers(CDataSnapshot::CObjectItemHandler& handler, const std::vector<SServer>& servers);
    static void _LoadServers(const CDataSnapshot::CObjectItemHandler& handler, std::vector<SServer>& servers);

    void _OnLoadedCB(CVexaLatentObject* result);
    void _OnCountedCB(CVexaLatentObject* result);
    void _OnReloadedCB(CVexaLatentObject* result);
    void _OnSavedCB(CVexaLatentObject* result);
    void _FinishRecount(bool success);
    int64_t _ServerTime() const;
    // Attaches a callback to a storage result and remembers the result until it fires, so that
    // the destructor can detach what is still pending.
    void _Wait(CVexaLatentObject* result, void (CServersConfig::*callback)(CVexaLatentObject*));
    void _Done(CVexaLatentObject* result);

    bool m_initialised = false;
    std::vector<SServer> m_servers;
    CVexaLatentResult m_loadResult;
    CVexaLatentResult m_recountResult;
    CVexaStorageMgr* m_pStorage = nullptr;
    VexaServer::CVexaServer* m_pServer = nullptr;

    // The recount in flight.
    std::string m_recountUniverse;
    int m_recountActiveUsers = 0;
    SStoredList m_storedList;
    std::vector<CVexaLatentObject*> m_waiting;
};
