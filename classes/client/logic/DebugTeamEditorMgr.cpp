/*
 * Edits the team definitions of a JSON file from inside the game. Activate reads the file into a
 * map by id, LoadTeam makes one entry current and runs the command that switches to it, and
 * SaveTeam copies the player's selected team into that entry and writes the whole map back. A
 * successful save clears the loaded flag, so LoadTeam must run again before the next save. The
 * manager owns the definitions, replaced ones included, until its destructor.
 */
#include "logic/DebugTeamEditorMgr.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/TeamDefs.h"
#include "data/CardData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "logic/GameCmdMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdDebug.h"
#include "system/Utils.h"
#include "system/core/JsonNumbers.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLogger.h"

#include "kengine/MessageBox.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <unistd.h>

// Relative to the working directory: started in /work/bin, the editor uses
// /work/bin/../Design/src/definitions/equipos.json.
const char* const CDebugTeamEditorMgr::m_strDefsFile = "../Design/src/definitions/equipos.json";
CDebugTeamEditorMgr* CDebugTeamEditorMgr::ms_pInstance = nullptr;

namespace
{
// A row the definition could read without the snapshot's exception: an object whose three lists
// are arrays of numbers, and whose numeric "ID" fits an int the editor can count past (a new team
// takes the highest id + 1).
bool RowReadable(const cJSON* row)
{
    if (!cJSON_IsObject(row))
        return false;
    // A missing or non-numeric ID passes this check. 2147483647 is refused because the count after
    // loading would overflow; 2147483646 is still accepted.
    const cJSON* id = cJSON_GetObjectItem(row, "ID");
    int value = 0;
    if (cJSON_IsNumber(id) && (!JsonNumbers::ReadInt(id, value) || value == INT_MAX))
        return false;
    for (const char* key : {"players", "bench", "straIds"})
    {
        // A missing key gives null, which cJSON_IsArray refuses; an empty list passes.
        const cJSON* list = cJSON_GetObjectItem(row, key);
        if (!cJSON_IsArray(list))
            return false;
        const cJSON* element = nullptr;
        cJSON_ArrayForEach(element, list)
        {
            if (!cJSON_IsNumber(element))
                return false;
        }
    }
    return true;
}
} // namespace

CDebugTeamEditorMgr::CDebugTeamEditorMgr() : m_defsFile(m_strDefsFile)
{
    ms_pInstance = this;
}

CDebugTeamEditorMgr::~CDebugTeamEditorMgr()
{
    End();
    for (auto& entry : m_defs)
        delete entry.second;
    m_defs.clear();
    for (CTeamDef* def : m_replaced)
        delete def;
    m_replaced.clear();
    // A newer manager may have taken the pointer over; it is cleared only when it is still this
    // one.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CDebugTeamEditorMgr::Init()
{
    m_active = false;
    m_ready = true;
    return true;
}

void CDebugTeamEditorMgr::Activate()
{
    m_active = true;
    _LoadTeams();
    // Started after the teams are read; its result is not waited for.
    if (CGameCmdMgr* commands = CGameCmdMgr::GetInstance())
        commands->RunCommand<CGameCmdDebugAddAllCards>(CGameCmdDebugAddAllCards::SGCDAACInitInfo());
}

std::string CDebugTeamEditorMgr::_FilePath() const
{
    if (!m_defsFile.empty() && m_defsFile[0] == '/')
        return m_defsFile;
    char buffer[4096];
    // When the directory cannot be had, for instance because it exceeds the buffer, the relative
    // path is returned and opening it resolves against the same directory.
    if (getcwd(buffer, sizeof(buffer)) == nullptr)
        return m_defsFile;
    return std::string(buffer) + "/" + m_defsFile;
}

void CDebugTeamEditorMgr::_LoadTeams()
{
    // Counted afresh as the highest id read, plus one at each exit: ids 3, 8 and 5 give 9, an
    // unreadable or empty file gives 1.
    m_nextId = 0;
    std::string text;
    if (!Utils::ReadFileContents(_FilePath(), text))
    {
        kengine::MessageBox("error al cargar el archivo de equipos equipos.json", "Error");
        ++m_nextId;
        return;
    }
    cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
    // A failed parse returns null, which is no array either, so it ends in this branch too.
    if (!cJSON_IsArray(root))
    {
        // Read as a file of no teams: nothing of the map is lost.
        VexaLogger("ERROR", "CDebugTeamEditorMgr: %s is not a JSON array", m_defsFile.c_str());
        kengine::MessageBox("error al cargar el archivo de equipos equipos.json", "Error");
    }
    else
    {
        // Counts failed rows as well, so the message names the row's position in the file,
        // starting at 0.
        int index = 0;
        const cJSON* element = nullptr;
        cJSON_ArrayForEach(element, root)
        {
            CTeamDef* def = new CTeamDef();
            bool loaded = false;
            if (RowReadable(element))
            {
                CVexaException::CCaptureScope scope;
                // A row counts as loaded only if no exception was captured either, so the scope is
                // asked after the load.
                loaded = def->LoadFromJSON(const_cast<cJSON*>(element)) && !scope.HasCaptured();
            }
            if (!loaded)
            {
                delete def;
                const std::string message = "error al cargar el " + std::to_string(index) + " equipo";
                kengine::MessageBox(message.c_str(), "Error");
                ++index;
                continue;
            }
            if (def->GetID() > m_nextId)
                m_nextId = def->GetID();
            auto found = m_defs.find(def->GetID());
            if (found != m_defs.end())
            {
                // The later definition wins, for a repeated id as for a reload. The current team
                // moves along, or SaveTeam would change an object that is no longer in the map.
                if (found->second == m_current)
                    m_current = def;
                // Kept instead of deleted, because LoadTeam may have handed this pointer to a
                // command.
                m_replaced.push_back(found->second);
                found->second = def;
            }
            else
            {
                m_defs[def->GetID()] = def;
            }
            ++index;
        }
    }
    cJSON_Delete(root);
    ++m_nextId;
}

CVexaLatentObject* CDebugTeamEditorMgr::LoadTeam(int id)
{
    // Done on each call, even when the id turns out to be unknown.
    if (CGameContentMgr* content = CGameContentMgr::GetInstance())
        content->SetTeamDefs(m_defs);
    auto found = m_defs.find(id);
    if (found == m_defs.end())
    {
        kengine::MessageBox("La id introducida es invalida", "Error");
        return nullptr;
    }
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // Leaves the previous current team and loaded flag as they were.
    if (commands == nullptr)
        return nullptr;
    m_loaded = true;
    m_current = found->second;
    CGameCmdDebugChangeTeam::SGCCTInitInfo info;
    info.teamDef = m_current;
    VexaLogger("INFO", "CDebugTeamEditorMgr: team %d loaded", id);
    return commands->RunCommand<CGameCmdDebugChangeTeam>(info);
}

void CDebugTeamEditorMgr::SaveTeam()
{
    // Both are checked because the current team outlives a save while the flag does not.
    if (m_current == nullptr || !m_loaded)
    {
        kengine::MessageBox("No hay equipo cargado, carga o crea uno", "Error");
        return;
    }
    // Changes the map's own object, so it has to precede the writing.
    _ModifyFromTeam();
    _SaveTeams();
    // An id equal to the next free one is now taken: with both at 9, the next becomes 10.
    if (m_nextId == m_current->GetID())
        ++m_nextId;
}

void CDebugTeamEditorMgr::_ModifyFromTeam()
{
    const CGamePlayerData* player = CityServices::Player();
    const CTeamData* team = player != nullptr ? player->GetSelectedTeam() : nullptr;
    // The definition then stays as it is, and SaveTeam still writes the file.
    if (team == nullptr)
        return;
    const Profile::TProfileInfo& profile = player->GetProfile();
    const CProfileMgr& profiles = player->GetProfileMgr();
    m_current->SetName(profile.teamName);
    m_current->SetShieldId(profiles.ToString(profile.shieldItems));
    m_current->SetShirtId(profiles.ToString(profile.shirt));
    if (team->GetFormation() != nullptr)
        m_current->SetFormationId(team->GetFormation()->GetID());
    // At most one strategy remains, the selected one.
    m_current->ClearStrategies();
    if (team->GetStrategy() != nullptr)
        m_current->AddStrategy(team->GetStrategy()->GetID());
    for (const auto& slot : team->GetLineUp())
    {
        const CCardDef* def = slot.second != nullptr ? slot.second->GetCardDef() : nullptr;
        // A slot without a card keeps the player the definition had there; the bench below is
        // emptied and rebuilt, so its empty positions leave no entry.
        if (def != nullptr)
            m_current->SetPlayer(slot.first, def->GetID());
    }
    m_current->ClearBench();
    for (const auto& position : team->GetBench())
    {
        const CCardDef* def = position.second != nullptr ? position.second->GetCardDef() : nullptr;
        if (def != nullptr)
            m_current->AddBenchPlayer(def->GetID());
    }
}

bool CDebugTeamEditorMgr::_Validate(const CTeamDef& def, std::string& errors) const
{
    return def.Validate(errors);
}

bool CDebugTeamEditorMgr::_SaveTeams()
{
    cJSON* array = cJSON_CreateArray();
    for (const auto& entry : m_defs)
    {
        std::string errors;
        if (!_Validate(*entry.second, errors))
        {
            // Reported and still written: no definition of the file is lost.
            VexaLogger("ERROR", "CDebugTeamEditorMgr: team %d: %s", entry.first, errors.c_str());
            kengine::MessageBox(errors.c_str(), "ERROR");
        }
        // The array takes ownership of the item, so deleting the array frees it.
        cJSON_AddItemToArray(array, entry.second->SaveToJSON());
    }
    char* printed = cJSON_Print(array);
    cJSON_Delete(array);
    const std::string text = printed != nullptr ? printed : "[]";
    cJSON_free(printed);

    // A complete new file or none: the old one stays until the new one is written whole.
    const std::string path = _FilePath();
    // Beside the target, so the rename stays within one file system and replaces the old file in
    // one step.
    const std::string temp = path + ".tmp";
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out)
        {
            out << text << '\n';
            // Flushed before the state is read, so that a write error such as a full disk shows;
            // the block then closes the file ahead of the rename.
            out.flush();
            written = static_cast<bool>(out);
        }
    }
    // The rename is tried only after a complete write. On failure the loaded flag stays set, so
    // SaveTeam can be repeated.
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0)
    {
        std::remove(temp.c_str());
        VexaLogger("ERROR", "CDebugTeamEditorMgr: %s cannot be written", m_defsFile.c_str());
        kengine::MessageBox("Haz el lock del fichero equipos.json", "Error");
        return false;
    }
    m_loaded = false;
    VexaLogger("INFO", "CDebugTeamEditorMgr: %zu teams saved", m_defs.size());
    return true;
}
