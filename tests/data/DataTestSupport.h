// What the data tests share: preferences and the key-value store in memory (tests/support), a
// local backend that keeps entity versions (it refuses a stale save with 409 and the stored copy,
// as the hosted backend does) and counts batches, a logged-in device user, the data manager,
// recorded fatal exceptions and a definition table of our own.
#pragma once

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "logic/GameCmdMgr.h"
#include "server/VexaServerDummy.h"
#include "support/MemoryStore.h"
#include "support/MemoryUserDefaults.h"
#include "system/core/VexaException.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CMainData;

namespace datatest
{
using testsupport::CMemoryUserDefaults;

// The local emulated backend with versioned entities of its own.
class CVersionedServer : public VexaServer::CVexaServerDummy
{
public:
    struct SEntity
    {
        std::string body; // unformatted JSON object, "version" included
        int version = 1;
    };

    int GetBatchMaxOperations() const override { return m_batchSize; }
    // 3, the local emulated backend; another type makes the data code behave as on a hosted one.
    int GetServerType() const override { return m_serverType; }
    CVexaLatentResult* BeginEntityBatch() override
    {
        ++m_batches;
        return VexaServer::CVexaServerDummy::BeginEntityBatch();
    }

    // Stores an entity as another player would have written it; "version" is set in the body.
    void Put(const std::string& type, const std::string& id, const std::string& body, int version);
    const SEntity* Find(const std::string& type, const std::string& id) const;
    // Another writer saved first: the stored version grows and the body takes the member.
    void BumpVersion(const std::string& type, const std::string& id, const char* member, int value);

    // Entity operations go to the local emulated backend itself (no versions, no 409).
    bool m_plain = false;
    int m_serverType = 3;
    int m_batchSize = 50;
    int m_batches = 0;
    int m_gets = 0;
    int m_changes = 0;
    int m_deletes = 0;
    // Saves still refused with 409 before the backend accepts one (each refusal bumps the version).
    int m_conflictsLeft = 0;
    // With m_plain: the type whose saves are refused (m_conflictsLeft of them) with the stored copy.
    std::string m_conflictType;
    // Changes by entity type.
    std::map<std::string, int> m_changesOf;
    // Creations of these types are refused with the code.
    std::map<std::string, int> m_refuseCreate;
    // Reads of these types fail with the code (a passing failure of the backend).
    std::map<std::string, int> m_refuseGet;
    // Saves of these types answer 404 this many times, as if the record were missing.
    std::map<std::string, int> m_missingOnce;
    // The access list each type was last created with (none: not created with one).
    std::map<std::string, SEntityPermissions> m_permissionsOf;
    // Changes of the user record are refused with this code (0: accepted).
    int m_refuseUserChange = 0;
    // Changes and deletes of these types answer these codes first, one per operation (with
    // m_plain; then the local backend takes them again).
    std::map<std::string, std::vector<int>> m_failChangeOf;
    std::map<std::string, std::vector<int>> m_failDeleteOf;
    // Searches of these types answer these codes first, one per search.
    std::map<std::string, std::vector<int>> m_failFindOf;
    // Searches made, as "type query page size orderField".
    std::vector<std::string> m_finds;
    // Push texts sent, each with its receivers.
    std::vector<std::pair<std::string, std::vector<std::string>>> m_pushes;

protected:
    void _DoGetEntity(TOpId op, bool occ, const std::string& type, const std::string& id) override;
    void _DoChangeEntity(TOpId op, bool occ, const std::string& type, const std::string& id,
                         const std::string& body) override;
    void _DoCreateEntity(TOpId op, bool occ, const std::string& type, const std::string& body,
                         const SEntityPermissions* permissions) override;
    void _DoDeleteEntity(TOpId op, bool occ, const std::string& type, const std::string& id,
                         const std::string& version) override;
    void _DoChangeUser(TOpId op, const std::string& userId, const std::string& userJson) override;
    void _DoFindEntities(TOpId op, bool occ, const std::string& type, const std::string& query, int pageIndex,
                         int pageSize, const std::string& orderField, const std::string& order) override;
    void _DoSendNotification(const std::string& text, const std::vector<std::string>& userIds) override
    {
        m_pushes.emplace_back(text, userIds);
        VexaServer::CVexaServerDummy::_DoSendNotification(text, userIds);
    }

private:
    std::map<std::string, SEntity> m_store; // type + "/" + id
    int m_nextId = 1;
};

struct SRaised
{
    int type;
    std::string text;
};

// Fatal exceptions raised while it lives.
class CExceptionRecorder
{
public:
    CExceptionRecorder()
    {
        m_link.Link(CVexaException::ms_eOnException, this, &CExceptionRecorder::OnRaised);
    }
    void OnRaised(CVexaException* e) { m_raised.push_back(SRaised{e->GetType(), e->GetText()}); }
    int Count(int type) const;

    std::vector<SRaised> m_raised;

private:
    TVexaEvent<CVexaException>::TLink m_link;
};

// Definitions by id for the "defID" lookups; counts the lookups.
class CDefinitionTable
{
public:
    CDefinitionTable();
    ~CDefinitionTable();
    void Add(int id);
    const CGameObjectDef* Find(int id);

    int m_lookups = 0;

private:
    std::map<int, const CGameObjectDef*> m_defs; // owned
};

// A logged-in device user on the versioned backend, and an initialised data manager.
// The command manager's save host of a logged-in game whose saves answer at once and succeed
// (without one, a command that asks for a save waits for ever).
class CInstantSaveHost : public CGameCmdMgr::ISaveHost
{
public:
    bool IsLoggedIn() const override { return true; }
    bool IsSaveAllowed() const override { return true; }
    CVexaLatentResult* SaveGameData(bool) override
    {
        ++saves;
        m_save.End();
        m_save.Init();
        m_save.Resolve(true, 0);
        return &m_save;
    }
    float GetLastSaveTime() const override { return 0.0f; }
    int saves = 0;

private:
    CVexaLatentResult m_save;
};

class DataTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs server frames until the object finished (at most 400); false when it did not. The
    // status and code it finished with.
    bool Finish(CVexaLatentObject* result, EVexaLatentStatus& status, int& code);
    bool Settle(CVexaLatentObject* result);
    bool Succeeds(CVexaLatentObject* result);
    void Frames(int n);
    // The local emulated backend as it is (its entities and its search, no versions), the offers
    // on the given clock, and the manager initialised over the store. ReleaseLocalBackend ends both.
    void UseLocalBackend(MemoryStore& store, std::function<int()> clock);
    void ReleaseLocalBackend();
    // The backend the fixture logs into; a test may answer some calls its own way.
    virtual std::unique_ptr<CVersionedServer> MakeServer() { return std::make_unique<CVersionedServer>(); }

    CMemoryUserDefaults m_defaults;
    std::unique_ptr<CVersionedServer> m_server;
    std::unique_ptr<CGameDataMgr> m_mgr;
    std::unique_ptr<CDefinitionTable> m_defs;
    CExceptionRecorder m_exceptions;
    std::string m_user;
};

// The main data's snapshot record as unformatted JSON, as the local save stores it.
std::string MainDataText(const CMainData& main);

// The number at that path of members in a saved game's text (as the game reads members); absent
// where there is none (the statistics leave out their zeros).
int SavedNumber(const std::string& json, std::initializer_list<const char*> path, int absent = -12345);

// Saves of the game asked whenever none runs, as the app sent to the background or the autosave
// would ask them at any frame; each one's figures as it wrote them. A save without its server
// part writes and answers in one call, so the figures read as it answers are what it wrote; one
// with its server part is left out.
class CSavesAsked
{
public:
    CSavesAsked(CGameDataMgr& mgr, std::function<std::string()> figures)
        : m_mgr(mgr), m_figures(std::move(figures))
    {
    }
    ~CSavesAsked();
    CSavesAsked(const CSavesAsked&) = delete;
    CSavesAsked& operator=(const CSavesAsked&) = delete;
    void Ask();
    const std::vector<std::string>& Written() const { return m_written; }

private:
    void OnSavedCB(CVexaLatentObject* latent);

    CGameDataMgr& m_mgr;
    std::function<std::string()> m_figures;
    float m_lastServerSave = 0.0f;
    CVexaLatentObject* m_pending = nullptr;
    std::vector<std::string> m_written;
};

// The text of a fixture file under tests/fixtures/data/.
std::string ReadFixture(const std::string& name);
} // namespace datatest
