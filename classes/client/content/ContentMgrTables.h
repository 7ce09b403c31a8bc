// The content manager as the target of content updates: a trial load in a scratch manager, and
// the final load into the game's manager.
#pragma once

#include "content/ContentUpdates.h"

class CGameContentMgr;

class CContentMgrTables : public CContentUpdates::ITarget
{
public:
    explicit CContentMgrTables(CGameContentMgr& manager) : m_manager(manager) {}

    // Loads every table into a scratch manager twice, with the tables downloaded so far and with
    // the candidate. The candidate passes when none of its tables was refused as unreadable and
    // every design error it shows (line by line) is also shown without it.
    bool TrialLoad(const CContentUpdates::TTables& current,
                   const CContentUpdates::TTables& candidate) override;
    // Hands the downloaded tables to the game's manager and loads every table.
    void LoadTables(const CContentUpdates::TTables& downloaded) override;

    // The design errors of a scratch load with these downloaded tables; false when one of them
    // was refused as unreadable.
    static bool ScratchLoad(const CContentUpdates::TTables& downloaded, std::string& errors);

private:
    CGameContentMgr& m_manager;
};
