#include "data/PlayerSharedData.h"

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
