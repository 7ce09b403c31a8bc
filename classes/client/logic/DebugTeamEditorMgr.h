// The developer team editor, owned by the game world. Switching it on, loading and saving the
// teams file come with the developer tools; so far it is created with no teams, initialised
// (ready, not active) and ended with the world.
#pragma once

#include <map>

class CTeamDef;

class CDebugTeamEditorMgr
{
public:
    // The game world's editor; null when none exists.
    static CDebugTeamEditorMgr* GetInstance() { return ms_pInstance; }

    CDebugTeamEditorMgr();
    ~CDebugTeamEditorMgr();
    CDebugTeamEditorMgr(const CDebugTeamEditorMgr&) = delete;
    CDebugTeamEditorMgr& operator=(const CDebugTeamEditorMgr&) = delete;

    // Clears active and sets ready.
    bool Init();
    void End() {}

    bool IsReady() const { return m_ready; }
    bool IsActive() const { return m_active; }
    const std::map<int, CTeamDef*>& GetTeamDefs() const { return m_defs; }

private:
    static CDebugTeamEditorMgr* ms_pInstance;

    bool m_active = false;
    bool m_ready = false;
    // Read from the teams file, owned; empty until the editor is switched on.
    std::map<int, CTeamDef*> m_defs;
};
