// Downloaded content updates: numbered files "gameContent" + N + ".json.gz" on the backend's
// file store, each replacing whole design tables:
//   {"updates": [{"name": "CardDefs.json", "content": [ ...rows... ]}, ...]}
// The local copy is brought up to the latest content version of the app configuration one
// update at a time; the downloaded tables are kept in the key-value store so that they survive
// restarts, and a new app build discards them.
//
// Each update is checked before it is kept: "updates" must be an array of objects naming their
// table, every "content" an array, and the tables must pass a trial load with the update in
// place. An update that fails (not downloaded: unreachable, not gzip, above the client's size
// limit; or not passing its checks) is not stored; the game goes on with the tables it had and asks
// for the same update at the next start. A stored table that does not load at start is dropped
// from the store (the shipped one is used), so it cannot end any later start.
#pragma once

#include "system/core/VexaLatentResult.h"

#include <map>
#include <string>

class CVexaKeyValueStore;
class CVexaStorageMgr;

class CContentUpdates
{
public:
    // Table file name to table text (compact JSON of the table's array).
    using TTables = std::map<std::string, std::string>;

    // What the updates need of the content tables.
    class ITarget
    {
    public:
        virtual ~ITarget() = default;
        // True when every table would load with the candidate's downloaded tables in place;
        // current holds the tables downloaded before the update under trial.
        virtual bool TrialLoad(const TTables& current, const TTables& candidate) = 0;
        // Loads every table, the downloaded ones in place of the shipped ones; a downloaded
        // table that does not load is dropped from downloaded and its shipped one used.
        virtual void LoadTables(TTables& downloaded) = 0;
    };

    struct TInitInfo
    {
        CVexaKeyValueStore* store = nullptr;
        CVexaStorageMgr* storage = nullptr;
        ITarget* target = nullptr;
    };

    CContentUpdates() = default;
    virtual ~CContentUpdates();
    CContentUpdates(const CContentUpdates&) = delete;
    CContentUpdates& operator=(const CContentUpdates&) = delete;

    bool Init(const TInitInfo& info);
    void End();

    // Starts the update and load; the shared failed result (-1) while one is pending. The
    // versions and the address come from the global configuration at this call.
    CVexaLatentResult* LoadDynamicContent();
    // True when the current content version is below the latest one.
    bool CheckDynamicContent() const;

    int GetCurrentContentVersion() const { return m_currentVersion; }
    const TTables& GetDownloadedTables() const { return m_downloaded; }
    CVexaLatentResult& GetLoadResult() { return m_loadResult; }

    // The stored form: {"mapFileVersions": [[name, text], ...]} in ascending name order.
    static std::string TablesToText(const TTables& tables);
    // Adds (replacing) the pairs of a stored text; false when it does not parse.
    static bool TablesFromText(const std::string& text, TTables& tables);
    // Reads one downloaded update into tables (a later entry of a name replaces an earlier one).
    // False, with the reason, when it is not an object with an "updates" array of objects each
    // naming a table and holding a "content" array of row objects.
    static bool ReadUpdate(const std::string& text, TTables& tables, std::string& error);

    // The address of update number version.
    static std::string GetUpdatePath(const std::string& base, int version);

    static const char* const kCacheVersionKey;   // "dynamicContentCacheVersion"
    static const char* const kTablesKey;         // "content_versions"
    static const char* const kCurrentVersionKey; // "currentContentVersion"

protected:
    void _DoLoadDynamicContent();
    void _OnGetContentUpdatesCB(CVexaLatentObject* download);
    bool _RestoreContentVersions(TTables& tables);
    void _StoreContentVersions(const TTables& tables);
    void _FinishWithTables();

    bool m_initialised = false;
    CVexaKeyValueStore* m_pStore = nullptr;
    CVexaStorageMgr* m_pStorage = nullptr;
    ITarget* m_pTarget = nullptr;

    int m_currentVersion = 0;
    int m_latestVersion = -2;
    std::string m_addressBase;
    TTables m_downloaded;
    CVexaLatentResult m_loadResult;
    // The download in flight (detached by the destructor).
    CVexaLatentObject* m_pWaiting = nullptr;
};
