// The developer team editor, owned by the game world: once switched on it reads the design
// teams file, gives the player every card, copies a design team into the player's selected team
// ("Load") and writes the selected team back into its definition and the whole file ("Save").
// Every failure is an engine message box; the file is replaced only by a complete new one.
#pragma once

#include <map>
#include <string>
#include <vector>

class CTeamDef;
class CVexaLatentObject;

class CDebugTeamEditorMgr
{
public:
    // The teams file of a development machine, relative to the working directory.
    static const char* const m_strDefsFile;

    // The game world's editor; null when none exists.
    static CDebugTeamEditorMgr* GetInstance() { return ms_pInstance; }

    CDebugTeamEditorMgr();
    virtual ~CDebugTeamEditorMgr();
    CDebugTeamEditorMgr(const CDebugTeamEditorMgr&) = delete;
    CDebugTeamEditorMgr& operator=(const CDebugTeamEditorMgr&) = delete;

    // Clears active and sets ready.
    bool Init();
    void End() {}

    // Switches the editor on, reads the teams file and gives the player every card.
    void Activate();
    // The change-team command's result, or null when the id is not a team of the file.
    CVexaLatentObject* LoadTeam(int id);
    void SaveTeam();

    bool IsReady() const { return m_ready; }
    bool IsActive() const { return m_active; }
    bool IsLoaded() const { return m_loaded; }
    int GetNextId() const { return m_nextId; }
    const CTeamDef* GetCurrentDef() const { return m_current; }
    const std::map<int, CTeamDef*>& GetTeamDefs() const { return m_defs; }

    // The file read and written; tests point the editor at a copy.
    void SetDefsFile(const std::string& path) { m_defsFile = path; }
    const std::string& GetDefsFile() const { return m_defsFile; }

protected:
    // The definition's own check; true when it may be saved as it is.
    virtual bool _Validate(const CTeamDef& def, std::string& errors) const;

private:
    void _LoadTeams();
    void _ModifyFromTeam();
    bool _SaveTeams();
    // The path as the process opens it: a relative one from the working directory.
    std::string _FilePath() const;

    static CDebugTeamEditorMgr* ms_pInstance;

    bool m_active = false;
    bool m_ready = false;
    bool m_loaded = false;
    int m_nextId = 0;
    CTeamDef* m_current = nullptr;
    std::string m_defsFile;
    // Read from the teams file, owned.
    std::map<int, CTeamDef*> m_defs;
    // Definitions replaced by a later read: the content manager may still point at them.
    std::vector<CTeamDef*> m_replaced;
};
