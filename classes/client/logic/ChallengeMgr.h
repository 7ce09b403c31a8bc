// The challenges at run time. So far only what the team records need of it: the shared
// transient cards that rival teams built from design data line up, one per card definition,
// owned by the manager. The championship manager that will own it does not exist yet.
#pragma once

#include <map>

class CCardData;

class CChallengeMgr
{
public:
    CChallengeMgr();
    ~CChallengeMgr();
    CChallengeMgr(const CChallengeMgr&) = delete;
    CChallengeMgr& operator=(const CChallengeMgr&) = delete;

    // The manager alive (the latest constructed one), or null.
    static CChallengeMgr* GetInstance() { return ms_pInstance; }

    // The transient card of the definition, made on first use; null when the id is not a card
    // definition.
    CCardData* GetCardDataFormDefId(int cardDefId);
    void Clear();

private:
    std::map<int, CCardData*> m_cards;
    CChallengeMgr* m_previous = nullptr;
    static CChallengeMgr* ms_pInstance;
};
