#include "data/PlayerSharedData.h"

#include "content/GameContentMgr.h"
#include "data/DataReader.h"
#include "data/DataServices.h"

bool CPlayerSharedRecord::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (!m_id.empty())
        handler.SaveProperty("id", m_id);
    handler.SaveProperty("universe", m_universe);
    return true;
}

bool CPlayerSharedRecord::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    handler.LoadProperty("id", m_id, std::string());
    handler.LoadProperty("universe", m_universe, std::string());
    return loaded;
}

bool CMPBlackBoardData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CPlayerSharedRecord::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("assocID", m_assocID);
    handler.SaveProperty("sponsorInvitations", m_sponsorInvitations);
    if (m_version > 0)
        handler.SaveProperty("version", m_version);
    return true;
}

bool CMPBlackBoardData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CPlayerSharedRecord::LoadFromSnapshot(handler);
    handler.LoadProperty("assocID", m_assocID, std::string());
    handler.LoadProperty("sponsorInvitations", m_sponsorInvitations, 0);
    handler.LoadProperty("version", m_version, 0);
    return loaded;
}

bool CRankingEntity::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CPlayerSharedRecord::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("expireAt", m_expireAt);
    handler.SaveProperty("leaguePoints", m_leaguePoints);
    handler.SaveProperty("popularityPoints", m_popularityPoints);
    return true;
}

bool CRankingEntity::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CPlayerSharedRecord::LoadFromSnapshot(handler);
    m_expireAt = DataReader::ReadDouble(handler, "expireAt", 0);
    m_leaguePoints = DataReader::ReadInt(handler, "leaguePoints", 0);
    m_popularityPoints = DataReader::ReadInt(handler, "popularityPoints", 0);
    return loaded;
}

void CRankingEntity::UpdateExpirationTS()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content != nullptr ? content->GetPlayerDef() : nullptr;
    m_expireAt = static_cast<double>(CDataServices::Now()) * 1000.0 + (player != nullptr ? player->rankingDuration : 0.0);
}

void CRankingEntity::UpdateLeaguePoints(int points)
{
    m_leaguePoints = points;
    UpdateExpirationTS();
    m_changed = true;
}

void CRankingEntity::UpdatePopularity(int points)
{
    m_popularityPoints = points;
    UpdateExpirationTS();
    m_changed = true;
}
