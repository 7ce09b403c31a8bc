/*
 * Gives the data tests a backend they can steer, a table of definitions and a fixture that logs a
 * user in and starts the data manager. The server either keeps its own versioned store or, in
 * plain mode, passes requests to the dummy server it derives from; refusals, queued error codes
 * and conflicts can be set per test. Requests are answered through callbacks, and the fixture's
 * Finish updates the server until a result fires. The text helpers turn main data into JSON and
 * read numbers back from it.
 */
#include "DataTestSupport.h"

#include "content/GameObjectDef.h"
#include "data/MainData.h"
#include "logic/OffersMgr.h"
#include "system/GlobalConfig.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace datatest
{
// --- Versioned backend ----------------------------------------------------------------------

namespace
{
// The stored body must carry the same version as its entry. The old member is removed first,
// because cJSON would otherwise add a second one with the same name: {"a":1,"version":7} with 3
// becomes {"a":1,"version":3}. A body that is not a JSON object comes back unchanged.
std::string WithVersion(const std::string& body, int version)
{
    cJSON* json = cJSON_Parse(body.c_str());
    if (!cJSON_IsObject(json))
    {
        cJSON_Delete(json);
        return body;
    }
    cJSON_DeleteItemFromObject(json, "version");
    cJSON_AddNumberToObject(json, "version", version);
    char* text = cJSON_PrintUnformatted(json);
    std::string out = text;
    cJSON_free(text);
    cJSON_Delete(json);
    return out;
}

// Text that does not parse, or that has no numeric version, gives -1. Entities made by a create
// start at 1 and count up, so such a body is answered with a conflict.
int VersionOf(const std::string& body)
{
    cJSON* json = cJSON_Parse(body.c_str());
    const cJSON* v = cJSON_GetObjectItem(json, "version");
    const int version = cJSON_IsNumber(v) ? v->valueint : -1;
    cJSON_Delete(json);
    return version;
}
} // namespace

void CVersionedServer::Put(const std::string& type, const std::string& id, const std::string& body,
                           int version)
{
    m_store[type + "/" + id] = SEntity{WithVersion(body, version), version};
}

// The pointer leads into the store: the next change overwrites what it shows, and a delete ends
// it.
const CVersionedServer::SEntity* CVersionedServer::Find(const std::string& type, const std::string& id) const
{
    auto it = m_store.find(type + "/" + id);
    return it == m_store.end() ? nullptr : &it->second;
}

// Plays another writer: it sets one numeric member and raises the version by one, so a client that
// read the entity earlier now holds an old version. An entity that is not stored is left alone.
void CVersionedServer::BumpVersion(const std::string& type, const std::string& id, const char* member,
                                   int value)
{
    auto it = m_store.find(type + "/" + id);
    if (it == m_store.end())
        return;
    cJSON* json = cJSON_Parse(it->second.body.c_str());
    cJSON_DeleteItemFromObject(json, member);
    cJSON_AddNumberToObject(json, member, value);
    char* text = cJSON_PrintUnformatted(json);
    const int version = it->second.version + 1;
    it->second = SEntity{WithVersion(text, version), version};
    cJSON_free(text);
    cJSON_Delete(json);
}

void CVersionedServer::_DoGetEntity(TOpId op, bool occ, const std::string& type, const std::string& id)
{
    // Requests are counted before any refusal, so failed ones are included.
    ++m_gets;
    // A refusal stays in force for its type until the test removes it, unlike the queued codes for
    // changes, deletes and finds.
    auto refused = m_refuseGet.find(type);
    if (refused != m_refuseGet.end())
    {
        _OnGetEntityCB(op, false, std::string(), refused->second);
        return;
    }
    if (m_plain)
        return VexaServer::CVexaServerDummy::_DoGetEntity(op, occ, type, id);
    const SEntity* e = Find(type, id);
    if (e)
        _OnGetEntityCB(op, true, e->body, 200);
    else
        _OnGetEntityCB(op, false, std::string(), 404);
}

void CVersionedServer::_DoChangeEntity(TOpId op, bool occ, const std::string& type, const std::string& id,
                                       const std::string& body)
{
    ++m_changes;
    ++m_changesOf[type];
    // The causes of failure are tried in a fixed order: first the 404 countdown, then the queued
    // codes, then conflicts. Each request uses up one cause at most, so a test that sets several
    // meets them one after another.
    auto missing = m_missingOnce.find(type);
    if (missing != m_missingOnce.end() && missing->second > 0)
    {
        --missing->second;
        _OnChangeEntityCB(op, false, std::string(), 404);
        return;
    }
    auto failing = m_failChangeOf.find(type);
    if (failing != m_failChangeOf.end() && !failing->second.empty())
    {
        // The code is copied before its entry is erased. With {500, 503}, the first change fails
        // with 500, the second with 503, and the third is handled normally.
        const int code = failing->second.front();
        failing->second.erase(failing->second.begin());
        _OnChangeEntityCB(op, false, std::string(), code);
        return;
    }
    // In plain mode the conflict is just announced: the stored text, or an empty one if nothing is
    // stored, is returned with 409, and neither the stored entity nor its version changes.
    if (m_plain && type == m_conflictType && m_conflictsLeft > 0)
    {
        --m_conflictsLeft;
        const TEntityItem* stored = FindEntity(type, id);
        _OnChangeEntityCB(op, false, stored ? stored->m_strData : std::string(), 409);
        return;
    }
    if (m_plain)
        return VexaServer::CVexaServerDummy::_DoChangeEntity(op, occ, type, id, body);
    auto it = m_store.find(type + "/" + id);
    if (it == m_store.end())
    {
        _OnChangeEntityCB(op, false, std::string(), 404);
        return;
    }
    // Here the conflict is made real. If the client sends version 3 and the store also has 3, the
    // bump makes it 4 and the comparison below fails by itself. The counter is lowered first, so
    // two conflicts write 1 and then 0 into the member.
    if (m_conflictsLeft > 0)
    {
        --m_conflictsLeft;
        BumpVersion(type, id, "otherWriter", m_conflictsLeft);
    }
    if (VersionOf(body) != it->second.version)
    {
        // The stored body goes back with the conflict, so the client learns the current version
        // and can merge and try again.
        _OnChangeEntityCB(op, false, it->second.body, 409);
        return;
    }
    // The server assigns the new version and writes it into the body it returns. A client that
    // keeps this body can send its next change without reading again.
    const int version = it->second.version + 1;
    it->second = SEntity{WithVersion(body, version), version};
    _OnChangeEntityCB(op, true, it->second.body, 200);
}

void CVersionedServer::_DoCreateEntity(TOpId op, bool occ, const std::string& type, const std::string& body,
                                       const SEntityPermissions* permissions)
{
    // The permissions of the latest create of a type are kept, even if that create is refused
    // below. A create without permissions erases the earlier entry, so a test cannot mistake old
    // ones for new.
    if (permissions)
        m_permissionsOf[type] = *permissions;
    else
        m_permissionsOf.erase(type);
    auto refused = m_refuseCreate.find(type);
    if (refused != m_refuseCreate.end())
    {
        _OnCreateEntityCB(op, false, std::string(), refused->second);
        return;
    }
    if (m_plain)
        return VexaServer::CVexaServerDummy::_DoCreateEntity(op, occ, type, body, permissions);
    // The stored entity carries its id, as the hosted backend's does.
    const std::string id = "e" + std::to_string(m_nextId++);
    cJSON* json = cJSON_Parse(body.c_str());
    // An id sent by the client is removed first, so the entity ends up with exactly one, the
    // server's.
    cJSON_DeleteItemFromObject(json, "id");
    cJSON_AddStringToObject(json, "id", id.c_str());
    char* text = cJSON_PrintUnformatted(json);
    Put(type, id, text, 1);
    cJSON_free(text);
    cJSON_Delete(json);
    // The answer contains just the id. The version 1 that was stored has to be read with a get.
    _OnCreateEntityCB(op, true, "{\"id\":\"" + id + "\"}", 201);
}

void CVersionedServer::_DoDeleteEntity(TOpId op, bool occ, const std::string& type, const std::string& id,
                                       const std::string& version)
{
    ++m_deletes;
    auto failing = m_failDeleteOf.find(type);
    if (failing != m_failDeleteOf.end() && !failing->second.empty())
    {
        const int code = failing->second.front();
        failing->second.erase(failing->second.begin());
        _OnDeleteEntityCB(op, false, code);
        return;
    }
    if (m_plain)
        return VexaServer::CVexaServerDummy::_DoDeleteEntity(op, occ, type, id, version);
    auto it = m_store.find(type + "/" + id);
    if (it == m_store.end())
    {
        _OnDeleteEntityCB(op, false, 404);
        return;
    }
    // The versions are compared as text, so "3" matches a stored 3, while an empty string or "03"
    // is a conflict.
    if (version != std::to_string(it->second.version))
    {
        _OnDeleteEntityCB(op, false, 409);
        return;
    }
    m_store.erase(it);
    _OnDeleteEntityCB(op, true, 200);
}

void CVersionedServer::_DoChangeUser(TOpId op, const std::string& userId, const std::string& userJson)
{
    // Zero means no refusal. Any other value is returned as the error code for every user change
    // until the test resets it.
    if (m_refuseUserChange != 0)
        _OnSetUserInfoCB(op, false, m_refuseUserChange);
    else
        VexaServer::CVexaServerDummy::_DoChangeUser(op, userId, userJson);
}

void CVersionedServer::_DoFindEntities(TOpId op, bool occ, const std::string& type, const std::string& query,
                                       int pageIndex, int pageSize, const std::string& orderField,
                                       const std::string& order)
{
    // The search is noted before a queued failure can end it, so repeated attempts show up too.
    // The sort direction is not part of the entry.
    m_finds.push_back(type + " " + query + " " + std::to_string(pageIndex) + " " + std::to_string(pageSize) + " " +
                      orderField);
    auto failing = m_failFindOf.find(type);
    if (failing != m_failFindOf.end() && !failing->second.empty())
    {
        const int code = failing->second.front();
        failing->second.erase(failing->second.begin());
        _OnFindEntitiesCB(op, false, std::string(), code);
        return;
    }
    // Searches go to the base class in both modes; there is no branch that looks through the
    // versioned store.
    VexaServer::CVexaServerDummy::_DoFindEntities(op, occ, type, query, pageIndex, pageSize, orderField, order);
}

int CExceptionRecorder::Count(int type) const
{
    int n = 0;
    for (const SRaised& r : m_raised)
        n += r.type == type ? 1 : 0;
    return n;
}

// --- Definitions ----------------------------------------------------------------------------

namespace
{
class CTestDef : public CGameObjectDef
{
public:
    explicit CTestDef(int id) { m_id = id; }
};
} // namespace

CDefinitionTable::CDefinitionTable()
{
    // The finder captures this object, so it must be removed again before the table is gone.
    CDataServices::SetDefinitionFinder([this](int id) { return Find(id); });
}

CDefinitionTable::~CDefinitionTable()
{
    // Lookups are cut off before the definitions are deleted, so none can return a freed one.
    CDataServices::SetDefinitionFinder(nullptr);
    for (auto& e : m_defs)
        delete e.second;
}

void CDefinitionTable::Add(int id)
{
    // Adding an id twice keeps the first definition, so pointers already given out stay valid and
    // nothing leaks.
    if (!m_defs.count(id))
        m_defs[id] = new CTestDef(id);
}

const CGameObjectDef* CDefinitionTable::Find(int id)
{
    // Lookups that find nothing are counted as well.
    ++m_lookups;
    auto it = m_defs.find(id);
    return it == m_defs.end() ? nullptr : it->second;
}

// --- Fixture --------------------------------------------------------------------------------

void DataTest::SetUp()
{
    // The server starts from a fixed second, so results do not depend on when the tests run.
    VexaServer::CVexaServer::SetClock([] { return int64_t(1700000000); });
    // The configuration is a single instance that outlives each test, so the flag is set here and
    // again in the tear-down.
    CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_universeFussion = false;
    m_server = MakeServer();
    VexaServer::SServerConfig config;
    config.m_nType = 3;
    ASSERT_TRUE(m_server->Init(config));
    m_server->SetUserDefaults(&m_defaults);
    for (const char* type : {"mainData", "sharedProfile", "mpBlackBoard", "testEntity"})
        m_server->RegisterEntityType(type, true, false);
    // The services must know the server before the data manager is started below.
    CDataServices::SetServer(m_server.get());

    CVexaLatentObject* create = m_server->CreateUser({"internal", "device-a", "pw"});
    // Settle tells that an answer came, not that it was a success. The check for a non-empty user
    // id below is what proves the login.
    ASSERT_TRUE(Settle(create));
    CVexaLatentObject* login = m_server->Login({"internal", "device-a", ""});
    ASSERT_TRUE(Settle(login));
    m_user = m_server->GetLoggedUserInfo().m_strId;
    ASSERT_FALSE(m_user.empty());

    m_defs = std::make_unique<CDefinitionTable>();
    m_mgr = std::make_unique<CGameDataMgr>();
    ASSERT_TRUE(m_mgr->Init(CGameDataMgr::TInitInfo()));
}

void DataTest::TearDown()
{
    // The data manager goes first, while the definitions, the server and the services it may still
    // use exist.
    m_mgr.reset();
    m_defs.reset();
    m_server.reset();
    CDataServices::Reset();
    CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_universeFussion = false;
    VexaServer::CVexaServer::SetClock(nullptr);
}

bool DataTest::Finish(CVexaLatentObject* result, EVexaLatentStatus& status, int& code)
{
    // The result may be deleted by its issuer once it fired: watch it through a delegate.
    struct SWatch
    {
        bool fired = false;
        EVexaLatentStatus status = eLatentIdle;
        int code = 0;
        void OnReady(CVexaLatentObject* o)
        {
            fired = true;
            status = o->GetStatus();
            code = o->GetErrorCode();
        }
    } watch;
    result->AddOnReadyDelegate(&watch, &SWatch::OnReady);
    // The limit of 400 updates turns a request that is not answered into a failed test instead of
    // an endless loop.
    for (int i = 0; i < 400 && !watch.fired; ++i)
        m_server->Update();
    // The watch lives on this stack frame, so the delegate has to be removed if it has not fired;
    // a later answer would call into a dead object.
    if (!watch.fired)
        result->RemoveOnReadyDelegatesOf(&watch);
    // The outputs are written in both cases. Without an answer they are idle and 0, so callers may
    // pass uninitialised variables.
    status = watch.status;
    code = watch.code;
    return watch.fired;
}

bool DataTest::Settle(CVexaLatentObject* result)
{
    EVexaLatentStatus status;
    int code;
    return Finish(result, status, code);
}

bool DataTest::Succeeds(CVexaLatentObject* result)
{
    EVexaLatentStatus status;
    int code;
    return Finish(result, status, code) && status == eLatentSucceeded;
}

// Switches the server to plain mode and starts the data manager again, this time over the given
// store. The manager receives the store's address, so the store has to live until
// ReleaseLocalBackend.
void DataTest::UseLocalBackend(MemoryStore& store, std::function<int()> clock)
{
    m_server->m_plain = true;
    for (const char* type : {"sharedTeam", "rankingEntity", "offer"})
        m_server->RegisterEntityType(type, false, false);
    COffersMgr::SetClock(std::move(clock));
    CGameDataMgr::TInitInfo info;
    info.store = &store;
    ASSERT_TRUE(m_mgr->Init(info));
}

void DataTest::ReleaseLocalBackend()
{
    // The manager ends while the test's store and clock are still there; after that the clock can
    // be removed.
    m_mgr->End();
    COffersMgr::SetClock(nullptr);
}

void DataTest::Frames(int n)
{
    for (int i = 0; i < n; ++i)
        m_server->Update();
}

std::string MainDataText(const CMainData& main)
{
    CDataSnapshot snapshot;
    EXPECT_TRUE(snapshot.SaveKeyObject(main));
    const CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem(main.GetStorageKey());
    EXPECT_NE(record, nullptr);
    // If no record was saved, the expectation above fails and the result is an empty string, so
    // the caller goes on without a null pointer. cJSON_free accepts null.
    char* text = record != nullptr ? cJSON_PrintUnformatted(record->GetNode()) : nullptr;
    std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}

// Walks down one key at a time. For {"a":{"b":5}}, the path a, b gives 5, while a, c or a, b, c
// gives the absent value, because a step from anything but an object leads to null. A final value
// that is not a number also counts as absent.
int SavedNumber(const std::string& json, std::initializer_list<const char*> path, int absent)
{
    cJSON* root = cJSON_Parse(json.c_str());
    const cJSON* node = root;
    for (const char* key : path)
        node = cJSON_IsObject(node) ? cJSON_GetObjectItem(node, key) : nullptr;
    const int value = cJSON_IsNumber(node) ? node->valueint : absent;
    cJSON_Delete(root);
    return value;
}

// The delegate points to this object, so it is withdrawn if a save is still under way when the
// object ends.
CSavesAsked::~CSavesAsked()
{
    if (m_pending != nullptr && m_pending->IsPending())
        m_pending->RemoveOnReadyDelegatesOf(this);
}

void CSavesAsked::Ask()
{
    // While the manager is busy nothing is asked, so one object does not have two saves pending.
    if (m_mgr.IsBusy())
        return;
    // The server save mark is noted before the request, as the callback needs the old value to
    // compare with.
    m_lastServerSave = m_mgr.GetLastServerSave();
    CVexaLatentObject* save = m_mgr.SaveGameData(false);
    // A save that is already over when it is returned gets no delegate and adds nothing to the
    // list.
    if (!save->IsPending())
        return;
    m_pending = save;
    save->AddOnReadyDelegate(this, &CSavesAsked::OnSavedCB);
}

void CSavesAsked::OnSavedCB(CVexaLatentObject* latent)
{
    // The result has fired and may be deleted by its issuer, so the pointer is dropped before
    // anything else and the destructor will not touch it.
    m_pending = nullptr;
    // An unchanged mark means that the save succeeded without a new server save, and those are the
    // ones recorded. The figures are read now, at completion.
    if (latent->IsSucceeded() && m_mgr.GetLastServerSave() == m_lastServerSave)
        m_written.push_back(m_figures());
}

std::string ReadFixture(const std::string& name)
{
    // A file that cannot be opened gives an empty string and no error, so a misspelt name shows up
    // later, in the code that parses the text.
    std::ifstream in(std::string(KESTROVA_FIXTURES_DIR) + "/data/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace datatest
