// Questions about the running game asked by the ad rules and a few screens. Each answers a
// neutral value (-1, 0 or false) when there is nothing to ask yet.
#pragma once

#include "data/MainData.h"

#include <functional>

class CGamePlayerData;
struct SPlayerStats;

namespace CommonInterface
{
// The answers come from the running game: the player's data and the main data's statistics.
// A test may put its own answers in place of any of them (each may be empty);
// ClearGameState goes back to the game's.
struct SGameState
{
    std::function<int()> currentLevel;    // the player's level
    std::function<int()> sessionsStarted; // the game statistics' numSessionsStarted
    std::function<int()> stadiumLevel;    // level of the first building of type 0, -1 without one
    std::function<int()> spenderRank;     // 0 to 5; 5 is the developer rank
};
void SetGameState(const SGameState& state);
void ClearGameState();

// The local player's data (the game world's player), or null.
CGamePlayerData* GetPlayerData();
// The statistics inside the player's data, or null.
const SPlayerStats* GetPlayerStats();
// The game statistics of the player's main data, or null.
const CMainData::SGameStats* GetGameStats();

// 0 without a player.
int GetCurrentSession();
int GetCurrentLevel();
// -1 without a stadium.
int GetStadiumLevel();
// 0 without a player.
int GetSpenderRank();
// Whole days from the logged-in user's creation to the server time now; 0 without a server
// or without a known creation time.
int DaysSinceCreation();
// True when the logged-in user signs in with an e-mail address; false without a server client.
bool Is_KVA_Account();
} // namespace CommonInterface
