/*
 * Keeps the record of one match and turns its id into text and back. Init takes the teams and the
 * match number and prepares the record, FinishMatch stores the result and passes its effects to
 * the local team, and the snapshot methods store the teams as data ids. The teams are borrowed:
 * nothing here deletes them, so they must outlive their use through the match.
 */
#include "data/MatchData.h"

#include "content/GameContentMgr.h"
#include "content/MatchDefs.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/TeamData.h"
#include "system/Utils.h"

#include <cjson/cJSON.h>

#include <tuple>
#include <vector>

// --- SMatchUID ---

std::string SMatchUID::ToString() const
{
    return std::to_string(localUserID) + ":" + std::to_string(matchNumber) + ":" + std::to_string(visitorUserID);
}


// Text after a third colon is ignored: "12:3:40:9" gives {12, 3, 40}, while "12:3" has too few
// parts and gives the unset id.
SMatchUID SMatchUID::FromString(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() < 3)
    {
        const size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    SMatchUID uid;
    // ParseInt writes straight into uid, so a failure on a later part may leave it half filled;
    // returning a new SMatchUID avoids handing that out.
    if (parts.size() < 3 || !Utils::ParseInt(parts[0], uid.localUserID) ||
        !Utils::ParseInt(parts[1], uid.matchNumber) || !Utils::ParseInt(parts[2], uid.visitorUserID))
        return SMatchUID();
    return uid;
}

// Compares local user, then match number, then visitor: {1, 9, 5} sorts before {2, 1, 5}. It uses
// the same three fields as operator==, so ordered containers and equality agree.
bool SMatchUID::operator<(const SMatchUID& other) const
{
    return std::tie(localUserID, matchNumber, visitorUserID) <
           std::tie(other.localUserID, other.matchNumber, other.visitorUserID);
}

// --- SMatchResult ---

void CMatchData::SMatchResult::SaveToJSON(CDataSnapshot::CObjectItemHandler& handler) const
{
    handler.SaveProperty("local", localGoals);
    handler.SaveProperty("visitor", visitorGoals);
}

// Prestige, fatigue and experience are not touched, so the caller passes a fresh result, as
// LoadFromSnapshot does.
void CMatchData::SMatchResult::LoadFromJSON(const CDataSnapshot::CObjectItemHandler& handler)
{
    localGoals = DataReader::ReadInt(handler, "local", 0);
    visitorGoals = DataReader::ReadInt(handler, "visitor", 0);
    reserved1 = 0;
    reserved2 = 0;
}

// --- CMatchData ---

CMatchData::~CMatchData()
{
    // Virtual calls in a destructor do not reach a derived class, so a subclass with its own End
    // must clean up in its own destructor.
    CMatchData::End();
}

bool CMatchData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    const auto* own = dynamic_cast<const TMatchInitInfo*>(&info);
    m_local = own != nullptr ? own->localTeam : nullptr;
    m_visitor = own != nullptr ? own->visitorTeam : nullptr;
    // Missing parts become -1: local user 12, match 3 and no visitor give {12, 3, -1}, which still
    // counts as set because IsSet ignores the visitor.
    m_uid = SMatchUID(m_local != nullptr ? m_local->GetUserID() : -1, own != nullptr ? own->matchNumber : -1,
                      m_visitor != nullptr ? m_visitor->GetUserID() : -1);
    m_result = SMatchResult();
    m_state = eStatePrepared;
    return IsInitialised();
}

void CMatchData::End()
{
    m_state = eStateNone;
    CGameObjectData::End();
}

// The state and result are stored before the ownership test, so a match of someone else's team is
// finished too. The current state is not checked, and each call applies the fatigue again, so call
// it once per match.
void CMatchData::FinishMatch(const SMatchResult& result, bool applyExperience)
{
    m_state = eStateFinished;
    m_result = result;
    // A team read from another player's records is only shown: its cards are not ours.
    if (m_local == nullptr || m_local->GetOwner() != CDataServices::GetLoggedUserId())
        return;
    m_local->ApplyTeamFatigue(m_result.fatigue);
    if (applyExperience)
        m_local->ApplyTeamXP(m_result.experience);
}

bool CMatchData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("matchUID", m_uid.ToString());
    handler.SaveProperty("state", m_state);
    CDataSnapshot::CObjectItemHandler result = handler.SaveInnerObject("result", nullptr, -1);
    m_result.SaveToJSON(result);
    // A null team writes no key, which the load reads as -1 and turns back into null.
    if (m_local != nullptr)
        handler.SaveProperty("localTeamID", m_local->GetDataID());
    if (m_visitor != nullptr)
        handler.SaveProperty("visitorTeamID", m_visitor->GetDataID());
    return true;
}

bool CMatchData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    m_uid = SMatchUID::FromString(DataReader::ReadString(handler, "matchUID", std::string()));
    m_state = DataReader::ReadInt(handler, "state", eStatePrepared);
    // Reset first, so a record without a "result" object loads as 0:0 with no fatigue or
    // experience left from before.
    m_result = SMatchResult();
    const cJSON* result = cJSON_GetObjectItem(handler.GetNode(), "result");
    if (cJSON_IsObject(result))
        m_result.LoadFromJSON(DataReader::HandlerOf(result));
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    const int localId = DataReader::ReadInt(handler, "localTeamID", -1);
    const int visitorId = DataReader::ReadInt(handler, "visitorTeamID", -1);
    // Without a data manager or a stored id there is no lookup and the team stays null, so users
    // of a loaded match must check both teams.
    m_local = mgr != nullptr && localId != -1 ? mgr->FindObjData<CTeamData>(m_owner, localId) : nullptr;
    m_visitor = mgr != nullptr && visitorId != -1 ? mgr->FindObjData<CTeamData>(m_owner, visitorId) : nullptr;
    return loaded;
}
