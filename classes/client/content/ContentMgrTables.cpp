#include "content/ContentMgrTables.h"

#include "content/GameContentMgr.h"
#include "system/Utils.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines = Utils::SplitString(text, '\n');
    lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
    std::sort(lines.begin(), lines.end());
    return lines;
}
} // namespace

bool CContentMgrTables::ScratchLoad(const CContentUpdates::TTables& downloaded, std::string& errors)
{
    CGameContentMgr scratch;
    scratch.Init(CGameContentMgr::TInitInfo());
    for (const auto& table : downloaded)
        scratch.SetDownloadedTable(table.first, table.second);
    scratch.LoadDefinitions();
    errors = scratch.CollectValidationErrors();
    // A downloaded table that does not read as an array is dropped for the shipped one.
    return scratch.GetContentVersions().mapFileVersions.size() == downloaded.size();
}

bool CContentMgrTables::TrialLoad(const CContentUpdates::TTables& current,
                                  const CContentUpdates::TTables& candidate)
{
    std::string before;
    std::string after;
    ScratchLoad(current, before);
    if (!ScratchLoad(candidate, after))
        return false;
    // Every design error of the candidate must already be there without it.
    const std::vector<std::string> known = Lines(before);
    const std::vector<std::string> found = Lines(after);
    return std::includes(known.begin(), known.end(), found.begin(), found.end());
}

void CContentMgrTables::LoadTables(const CContentUpdates::TTables& downloaded)
{
    for (const auto& table : downloaded)
        m_manager.SetDownloadedTable(table.first, table.second);
    m_manager.LoadDefinitions();
}
