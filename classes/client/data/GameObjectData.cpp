/*
 * Keeps an object's owner, data id and definition id in step with the manager's registry while it
 * is created, loaded and destroyed. Init and LoadFromSnapshot both call End first, because the old
 * entry is found by the old owner and id, and only then set the new owner and register.
 * LoadFromOwner hands the owner over through the manager, where LoadFromSnapshot picks it up.
 */
#include "data/GameObjectData.h"

#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "system/core/VexaLogger.h"

const char* const CGameObjectData::kTransientOwner = "TRANSIENT";

CGameObjectData::~CGameObjectData()
{
    // An End override of a derived class does not run from here, as that part of the object is
    // already gone.
    CGameObjectData::End();
}

bool CGameObjectData::Init(const TInitInfo& info)
{
    End();
    m_initialised = true;
    SetDefID(info.defID);
    m_owner = info.transient ? std::string(kTransientOwner) : CDataServices::GetLoggedUserId();
    // True asks for a fresh id, which the registry writes into m_dataID.
    if (CGameDataMgr* mgr = CGameDataMgr::GetInstance(this))
        mgr->RegisterObjData(this, m_owner, true);
    return m_initialised;
}

void CGameObjectData::End()
{
    // A load that missed its definition is not initialised but still registered: it leaves the
    // registry here too, so no entry outlives its object.
    if (m_registered)
        if (CGameDataMgr* mgr = CGameDataMgr::GetInstance(this))
            mgr->UnregisterObjData(this);
    m_registered = false;
    m_initialised = false;
}

bool CGameObjectData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (handler.IsEmpty())
        return false;
    handler.SaveProperty("dataID", m_dataID);
    if (m_defID != -1)
        handler.SaveProperty("defID", m_defID);
    return true;
}

bool CGameObjectData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    End();
    if (handler.IsEmpty())
        return false;
    m_initialised = true;
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    m_owner = mgr ? mgr->GetLoadOwner() : CDataServices::GetLoggedUserId();
    m_dataID = DataReader::ReadInt(handler, "dataID", 0);
    SetDefID(DataReader::ReadInt(handler, "defID", -1));
    // False keeps the loaded id, but m_dataID can still change: a transient object gets a counter
    // value, and a record of the logged-in user that others may write gets a fresh id if its own
    // is below 1 or taken.
    if (mgr)
        mgr->RegisterObjData(this, m_owner, false);
    // A defID of 0 or below skips this check, so a record without a definition still loads.
    if (m_defID > 0 && GetDef() == nullptr)
    {
        if (IsWritableByOthers())
        {
            VexaLogger("WARN", "Game object def %d of a shared record not found; dropped", m_defID);
            SetDefID(-1);
        }
        else
        {
            VexaLogger("ERROR", "Game object def not found!");
            m_initialised = false; // stays registered, as the loaded id is still taken
        }
    }
    return m_initialised;
}

void CGameObjectData::RestoreAfterFailedLoad(const std::string& owner,
                                             const CDataSnapshot::CObjectItemHandler& before)
{
    // An object that was never registered goes back out of the registry, unloaded (loading its
    // blank record would register it).
    if (DataReader::ReadInt(before, "dataID", -1) == -1)
    {
        // Must run before the id is reset, or the registry entry would not be found.
        End();
        m_dataID = -1;
        SetDefID(-1);
        return;
    }
    LoadFromOwner(owner, before);
}

bool CGameObjectData::LoadFromOwner(const std::string& owner,
                                    const CDataSnapshot::CObjectItemHandler& handler)
{
    const std::string who = owner.empty() ? CDataServices::GetLoggedUserId() : owner;
    if (CGameDataMgr* mgr = CGameDataMgr::GetInstance(this))
        mgr->SetLoadOwner(who);
    return LoadFromSnapshot(handler);
}

const CGameObjectDef* CGameObjectData::GetDef() const
{
    // A failed lookup is not remembered, so the next call tries again.
    if (m_def == nullptr && m_defID != -1)
        m_def = CDataServices::FindDefinition(m_defID);
    return m_def;
}

void CGameObjectData::SetDefID(int defID)
{
    m_defID = defID;
    // The cached definition belongs to the old id; clearing it makes GetDef look up the new one.
    m_def = nullptr;
}
