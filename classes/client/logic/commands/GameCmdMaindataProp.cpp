/*
 * Writes one named bool or int property into the player's main data and finishes at once, with the
 * kind in the init info choosing which value field is read.
 */
#include "logic/commands/GameCmdMaindataProp.h"

#include "data/GameDataMgr.h"
#include "data/MainData.h"

#include "kengine/Log.h"

bool CGameCmdChangeMaindataProp::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    if (own == nullptr)
        return false;
    m_info = *own;
    return IsInitialised();
}

bool CGameCmdChangeMaindataProp::CanExecute() const
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return IsInitialised() && !m_info.key.empty() && data != nullptr && data->GetMainData() != nullptr;
}

void CGameCmdChangeMaindataProp::DoExecute()
{
    // Neither pointer is tested here: CanExecute must have passed first, as it confirms both the
    // data manager and its main data.
    CMainData* main = CGameDataMgr::GetInstance(this)->GetMainData();
    switch (m_info.kind)
    {
    case eKindBool:
        main->SetPropBool(m_info.key, m_info.boolValue);
        break;
    case eKindInt:
        main->SetPropInt(m_info.key, m_info.intValue);
        break;
    default:
        kengine::Log("Uninplemented!");
        break;
    }
    ChangeState(eStateExecuted, -1);
}
