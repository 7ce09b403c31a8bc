// The content manager as the target of content updates: a trial load in a scratch manager, and
// the final load into the game's manager.
#pragma once

#include "content/ContentUpdates.h"

#include <set>
#include <string>

class CGameContentMgr;

class CContentMgrTables : public CContentUpdates::ITarget
{
public:
    explicit CContentMgrTables(CGameContentMgr& manager) : m_manager(manager) {}

    // Loads every table into a scratch manager twice, with the tables downloaded so far and with
    // the candidate. The candidate passes when none of its tables was refused as unreadable, no
    // table refuses a row or raises an exception that did not without it, and every design error
    // it shows (line by line) is also shown without it. Nothing raised reaches the fatal event.
    bool TrialLoad(const CContentUpdates::TTables& current,
                   const CContentUpdates::TTables& candidate) override;
    // Hands the downloaded tables to the game's manager and loads every table. A downloaded
    // table that does not load (unreadable, a refused row, an exception) is dropped from
    // downloaded with an ERROR line naming it, and everything loads again with the shipped one.
    void LoadTables(CContentUpdates::TTables& downloaded) override;

    // A scratch load with these downloaded tables: its design errors and the tables that refused
    // a row or raised. False when a downloaded table was refused as unreadable.
    static bool ScratchLoad(const CContentUpdates::TTables& downloaded, std::string& errors,
                            std::set<std::string>& failedTables);

private:
    CGameContentMgr& m_manager;
};
