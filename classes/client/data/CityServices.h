// What the city's records reach of their neighbours: the local player's data and definition,
// the world's city and task manager data, the game clock, texts and the content manager. Each
// answers null (or 0, or the text id) when its neighbour does not exist.
#pragma once

#include <string>

class CCityData;
class CGameObjectData;
class CGameContentMgr;
class CGamePlayerData;
class CPlayerDef;
class CTaskMgrData;

namespace CityServices
{
CGamePlayerData* Player();
// The player's definition, else the content manager's.
const CPlayerDef* PlayerDef();
CCityData* City();
CTaskMgrData* TaskMgrData();
const CGameContentMgr* Content();
// The logged-in user's record of that data id, or null.
CGameObjectData* FindOwnData(int dataId);
// Lets the quest book look at the new state (after a command changed the city).
void CheckRootQuests();
// Server-synchronised game seconds.
int Now();
std::string Localize(const std::string& id);
std::string Localize(const std::string& id, const std::string& arg);
std::string LocalizeMetric(const std::string& id);
} // namespace CityServices
