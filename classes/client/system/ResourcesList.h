// The resources a scene needs before it runs, loaded step by step. Only the part the scenes use
// today: nothing can be listed yet, so a list is always loaded.
#pragma once

class CResourcesList
{
public:
    // Empties the list.
    bool Init()
    {
        m_count = 0;
        m_loaded = 0;
        return true;
    }
    // Whole percent loaded; an empty list is complete.
    int GetLoadRatio() const { return m_count == 0 ? 100 : m_loaded * 100 / m_count; }
    bool IsLoaded() const { return m_loaded == m_count; }

private:
    int m_count = 0;
    int m_loaded = 0;
};
