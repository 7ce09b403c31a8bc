/*
 * Keeps the player's match records in two maps that own them, pending and played, with m_current
 * pointing at a pending record that has started. InstanceNewMatch numbers a record and adds it to
 * the pending map, StartMatch makes it current, and FinishMatch moves it to the played map. A
 * snapshot carries the pending records and the current one's data id, from which a load finds the
 * current record again. ResolveInterruptedMatches then empties the pending map, so it has to run
 * after a load and before new matches are prepared.
 */
#include "data/MatchMgrData.h"

#include "content/GameContentMgr.h"
#include "content/MatchDefs.h"
#include "data/DataReader.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

CMatchMgrData::~CMatchMgrData()
{
    // Virtual dispatch stops at this class during destruction, so the qualified call names what
    // runs anyway. After an earlier End the maps are empty and nothing is deleted twice.
    CMatchMgrData::End();
}

bool CMatchMgrData::Init(const TInitInfo& info)
{
    // The old records go before the base Init, so they are gone even when that Init fails.
    _DeleteMatches();
    if (!CGameObjectData::Init(info))
        return false;
    m_nextMatchID = 0;
    return IsInitialised();
}

void CMatchMgrData::End()
{
    _DeleteMatches();
    CGameObjectData::End();
}

void CMatchMgrData::_DeleteMatches()
{
    // m_current points into m_pending and owns nothing, so it is cleared before its record is
    // deleted.
    m_current = nullptr;
    for (TMatches* matches : {&m_pending, &m_played})
    {
        TMatches taken;
        // Each map is emptied by the swap before its records are deleted, so code run by a
        // record's destructor never finds a half-deleted map.
        taken.swap(*matches);
        for (auto& entry : taken)
            delete entry.second;
    }
}

SMatchUID CMatchMgrData::InstanceNewMatch(CMatchData::TMatchInitInfo& info)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CMatchDef* def = content != nullptr ? content->GetMatchDef() : nullptr;
    info.defID = def != nullptr ? def->GetID() : -1;
    // The number is used up even when the match is then refused: if 4 fails, the next match gets
    // 5.
    info.matchNumber = GenerateNextMatchID();
    CMatchData* match = new CMatchData();
    if (!match->Init(info) || m_pending.count(match->GetMatchUID()) != 0)
    {
        VexaLogger("ERROR", "CMatchMgrData:: match %d cannot be instanced", info.matchNumber);
        delete match;
        return SMatchUID();
    }
    m_pending[match->GetMatchUID()] = match;
    return match->GetMatchUID();
}

CMatchData* CMatchMgrData::FindPendingMatch(const SMatchUID& uid) const
{
    const auto it = m_pending.find(uid);
    return it != m_pending.end() ? it->second : nullptr;
}

CMatchData* CMatchMgrData::FindPlayedMatch(const SMatchUID& uid) const
{
    const auto it = m_played.find(uid);
    return it != m_played.end() ? it->second : nullptr;
}

bool CMatchMgrData::StartMatch(const SMatchUID& uid)
{
    CMatchData* match = FindPendingMatch(uid);
    if (match == nullptr)
    {
        VexaLogger("ERROR", "CMatchMgrData:: no pending match %s to start", uid.ToString().c_str());
        return false;
    }
    // Set before the record starts, so a snapshot taken during the start already writes
    // "curMatchID". The record stays in m_pending until it finishes.
    m_current = match;
    match->StartMatch();
    return true;
}

void CMatchMgrData::FinishMatch(const CMatchData::SMatchResult& result, bool applyExperience)
{
    if (m_current == nullptr)
        return;
    CMatchData* match = m_current;
    // Cleared first, so a nested FinishMatch call returns at once instead of finishing the record
    // twice.
    m_current = nullptr;
    match->FinishMatch(result, applyExperience);
    // erase drops only the map entry; the record lives on and m_played takes ownership below.
    m_pending.erase(match->GetMatchUID());
    // A match played twice under one UID keeps the newer record.
    auto played = m_played.find(match->GetMatchUID());
    if (played != m_played.end())
    {
        delete played->second;
        played->second = match;
    }
    else
        m_played[match->GetMatchUID()] = match;
}

bool CMatchMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("nextMatchID", m_nextMatchID);
    CDataSnapshot::CArrayItemHandler pending = handler.SaveInnerArray("pendingMatches", nullptr);
    for (const auto& entry : m_pending)
        pending.SaveElement(*entry.second);
    if (m_current != nullptr)
        handler.SaveProperty("curMatchID", m_current->GetDataID());
    return true;
}

bool CMatchMgrData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    _DeleteMatches();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    // An empty snapshot leaves the register without matches and m_nextMatchID as it was.
    if (handler.IsEmpty())
        return false;
    m_nextMatchID = DataReader::ReadInt(handler, "nextMatchID", 0);
    const int currentId = DataReader::ReadInt(handler, "curMatchID", -1);
    const cJSON* pending = cJSON_GetObjectItem(handler.GetNode(), "pendingMatches");
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, DataReader::AsArray(pending))
    {
        if (!cJSON_IsObject(element))
            continue;
        CMatchData* match = new CMatchData();
        const bool ok = match->LoadFromSnapshot(DataReader::HandlerOf(element));
        // A record is owned here until it enters the map, so a refused one is deleted at once.
        // Dropping it does not make the load fail.
        if (!ok || !match->GetMatchUID().IsSet() || m_pending.count(match->GetMatchUID()) != 0)
        {
            VexaLogger("WARN", "CMatchMgrData:: saved match %d is dropped", match->GetDataID());
            delete match;
            continue;
        }
        m_pending[match->GetMatchUID()] = match;
        // -1 means no current match was saved, so it must not match a record whose own data id is
        // -1.
        if (currentId != -1 && match->GetDataID() == currentId)
            m_current = match;
    }
    return loaded;
}

int CMatchMgrData::ResolveInterruptedMatches()
{
    // Every match is prepared and played within one run, so a saved one was interrupted: no
    // later run plays it. One that had started (its ticket paid, saved by the start) counts as
    // a loss of the player's side, 0-1; one only prepared is dropped. None stays for ever.
    const int resolved = static_cast<int>(m_pending.size());
    if (m_current != nullptr && m_current->GetState() == CMatchData::eStateStarted)
    {
        CMatchData::SMatchResult loss;
        loss.visitorGoals = 1;
        VexaLogger("INFO", "CMatchMgrData:: match %s was interrupted before its result; it counts as a loss",
                   m_current->GetMatchUID().ToString().c_str());
        FinishMatch(loss, false);
    }
    // A current record that never reached the started state is still in m_pending and is deleted
    // below, so the pointer must go first.
    m_current = nullptr;
    for (auto& entry : m_pending)
    {
        VexaLogger("INFO", "CMatchMgrData:: match %s was prepared and never started; it is dropped",
                   entry.first.ToString().c_str());
        delete entry.second;
    }
    m_pending.clear();
    return resolved;
}
