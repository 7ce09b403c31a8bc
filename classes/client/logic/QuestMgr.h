// CQuestMgr: turns game events into quest progress. Only the object the city creates over the
// quest book so far; the quests themselves come later.
#pragma once

#include "system/core/GameObject.h"

class CQuestMgr : public CGameObject
{
public:
    // The game world's city's, or null.
    static CQuestMgr* GetInstance();
    ~CQuestMgr() override { End(); }

    // A screen the quests may ask to visit was shown (3: the chat).
    void CheckVisitScreen(int screen) { m_lastVisitedScreen = screen; }
    int GetLastVisitedScreen() const { return m_lastVisitedScreen; }

private:
    int m_lastVisitedScreen = -1;
};
