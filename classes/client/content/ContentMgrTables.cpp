#include "content/ContentMgrTables.h"

#include "content/GameContentMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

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

bool CContentMgrTables::ScratchLoad(const CContentUpdates::TTables& downloaded, std::string& errors,
                                    std::set<std::string>& failedTables)
{
    CGameContentMgr scratch;
    scratch.Init(CGameContentMgr::TInitInfo());
    scratch.SetTrialLoad(true);
    for (const auto& table : downloaded)
        scratch.SetDownloadedTable(table.first, table.second);
    scratch.LoadDefinitions();
    errors = scratch.CollectValidationErrors();
    failedTables = scratch.GetFailedTables();
    // A downloaded table that does not read as an array is dropped for the shipped one.
    return scratch.GetContentVersions().mapFileVersions.size() == downloaded.size();
}

bool CContentMgrTables::TrialLoad(const CContentUpdates::TTables& current,
                                  const CContentUpdates::TTables& candidate)
{
    std::string before;
    std::string after;
    std::set<std::string> failedBefore;
    std::set<std::string> failedAfter;
    ScratchLoad(current, before, failedBefore);
    if (!ScratchLoad(candidate, after, failedAfter))
        return false;
    if (!std::includes(failedBefore.begin(), failedBefore.end(), failedAfter.begin(), failedAfter.end()))
        return false;
    // Every design error of the candidate must already be there without it.
    const std::vector<std::string> known = Lines(before);
    const std::vector<std::string> found = Lines(after);
    return std::includes(known.begin(), known.end(), found.begin(), found.end());
}

void CContentMgrTables::LoadTables(CContentUpdates::TTables& downloaded)
{
    // Each round drops at least one table, so this ends.
    for (size_t round = 0; round <= downloaded.size(); ++round)
    {
        for (const auto& table : downloaded)
            m_manager.SetDownloadedTable(table.first, table.second);
        m_manager.LoadDefinitions();
        // The manager already fell back from a downloaded table that is not an array.
        const auto& kept = m_manager.GetContentVersions().mapFileVersions;
        std::vector<std::string> dropped;
        for (const auto& table : downloaded)
        {
            if (kept.count(table.first) == 0 || m_manager.GetFailedTables().count(table.first) != 0)
                dropped.push_back(table.first);
        }
        if (dropped.empty())
            return;
        for (const std::string& name : dropped)
        {
            VexaLogger("ERROR", "Downloaded design table %s does not load; the shipped one is used",
                       name.c_str());
            downloaded.erase(name);
            m_manager.DropDownloadedTable(name);
        }
        // Start over: nothing of the dropped tables may stay in the indexes.
        m_manager.Init(CGameContentMgr::TInitInfo());
    }
}
