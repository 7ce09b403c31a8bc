// CMatchMgr: the owner of the match being played. So far only what the match commands read: the
// competition the current match belongs to. Preparing, starting, simulating and timing matches
// come with the competitions; nothing in the game creates one yet.
#pragma once

class CChampionship;

class CMatchMgr
{
public:
    // The latest one alive becomes the instance.
    CMatchMgr() : m_previous(ms_instance) { ms_instance = this; }
    ~CMatchMgr()
    {
        if (ms_instance == this)
            ms_instance = m_previous;
    }
    CMatchMgr(const CMatchMgr&) = delete;
    CMatchMgr& operator=(const CMatchMgr&) = delete;

    // Null while none exists.
    static CMatchMgr* GetInstance() { return ms_instance; }

    CChampionship* GetCurrentChampionship() const { return m_championship; }
    void SetCurrentChampionship(CChampionship* championship) { m_championship = championship; }

private:
    static inline CMatchMgr* ms_instance = nullptr;
    CMatchMgr* m_previous = nullptr;
    CChampionship* m_championship = nullptr;
};
