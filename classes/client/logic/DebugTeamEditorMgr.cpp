#include "logic/DebugTeamEditorMgr.h"

#include "content/TeamDefs.h"

CDebugTeamEditorMgr* CDebugTeamEditorMgr::ms_pInstance = nullptr;

CDebugTeamEditorMgr::CDebugTeamEditorMgr()
{
    ms_pInstance = this;
}

CDebugTeamEditorMgr::~CDebugTeamEditorMgr()
{
    End();
    for (auto& entry : m_defs)
        delete entry.second;
    m_defs.clear();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CDebugTeamEditorMgr::Init()
{
    m_active = false;
    m_ready = true;
    return true;
}
