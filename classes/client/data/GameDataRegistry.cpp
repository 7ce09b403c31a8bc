#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLogger.h"

#include <climits>
#include <cstdio>

namespace
{
// The main data that counts the player's ids: the manager's, or the object itself while a main
// data is registered before the manager holds it.
CMainData* IdCounter(CMainData* managed, CGameObjectData* obj)
{
    return managed ? managed : dynamic_cast<CMainData*>(obj);
}

// The smallest id above 0 that no object of the owner holds (the counter has run out).
int FreeID(const std::map<int, CGameObjectData*>& byId)
{
    int id = 1;
    for (auto it = byId.lower_bound(1); it != byId.end() && it->first == id && id < INT_MAX; ++it)
        ++id;
    return id;
}
} // namespace

int CGameDataMgr::_NewOwnID(CMainData* counter, const std::string& owner)
{
    if (counter->HasFreeDataID())
        return counter->GetNextDataID();
    VexaLogger("WARN", "RegisterObjData - the id counter of user %s has run out; taking a free id",
               owner.c_str());
    return FreeID(m_registry[owner]);
}

void CGameDataMgr::RegisterObjData(CGameObjectData* obj, const std::string& owner, bool newID)
{
    if (obj == nullptr)
        return;
    const bool own = owner == CDataServices::GetLoggedUserId();
    int id = obj->m_dataID;
    if (own)
    {
        CMainData* counter = IdCounter(m_pMainData, obj);
        if (counter == nullptr)
            VexaLogger("ERROR", "RegisterObjData - no main data counts the ids of user: %s", owner.c_str());
        else if (newID)
            id = _NewOwnID(counter, owner);
        else if (obj->IsWritableByOthers())
            id = _CheckSharedRecordID(counter, obj, owner);
        else
            counter->CheckNextDataID(id);
    }
    else if (owner == CGameObjectData::kTransientOwner)
    {
        id = m_transientCounter++;
    }
    obj->m_dataID = id;

    std::map<int, CGameObjectData*>& byId = m_registry[owner];
    auto it = byId.find(id);
    if (own && it != byId.end() && it->second != nullptr && it->second != obj && !it->second->m_sharedCopy)
    {
        const char* key = obj->GetStorageKey();
        char text[512];
        std::snprintf(
            text, sizeof(text),
            "RegisterObjData - Trying to register a object of type: %s with an existing ID, for user: %s",
            key ? key : "(null)", owner.c_str());
        CVexaException::ThrowException(text, 7);
    }
    // The newer object takes the entry; the one it replaced no longer answers for it.
    if (it != byId.end() && it->second != nullptr && it->second != obj)
        it->second->m_registered = false;
    byId[id] = obj;
    obj->m_registered = true;
}

int CGameDataMgr::_CheckSharedRecordID(CMainData* counter, CGameObjectData* obj, const std::string& owner)
{
    // Other players may have written the id: it never moves the counter (a huge one would run
    // it out), and one that is not above 0 or that another of the player's objects holds is
    // replaced by a fresh one that nobody holds.
    const int id = obj->m_dataID;
    const std::map<int, CGameObjectData*>& byId = m_registry[owner];
    auto taken = [&byId, obj](int candidate)
    {
        auto it = byId.find(candidate);
        return it != byId.end() && it->second != nullptr && it->second != obj;
    };
    if (id > 0 && !taken(id))
        return id;
    int fresh = _NewOwnID(counter, owner);
    for (int tries = 0; tries < 1000 && taken(fresh); ++tries)
        fresh = _NewOwnID(counter, owner);
    VexaLogger("WARN", "RegisterObjData - shared record %s has data id %d; it takes %d",
               obj->GetStorageKey() ? obj->GetStorageKey() : "(null)", id, fresh);
    return fresh;
}

void CGameDataMgr::UnregisterObjData(CGameObjectData* obj)
{
    if (obj == nullptr)
        return;
    std::map<int, CGameObjectData*>& byId = m_registry[obj->m_owner];
    auto it = byId.find(obj->m_dataID);
    if (it != byId.end() && it->second == obj)
        byId.erase(it);
    obj->m_registered = false;
}

CGameObjectData* CGameDataMgr::_Find(const std::string& owner, int dataID) const
{
    auto byOwner = m_registry.find(owner);
    if (byOwner == m_registry.end())
        return nullptr;
    auto it = byOwner->second.find(dataID);
    return it == byOwner->second.end() ? nullptr : it->second;
}

size_t CGameDataMgr::GetNumRegistered() const
{
    size_t n = 0;
    for (const auto& byOwner : m_registry)
        n += byOwner.second.size();
    return n;
}
