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
    // A screen the player opened; the visit quests come with the quests.
    void CheckVisitScreen(int) {}
};
