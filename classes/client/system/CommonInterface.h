// Questions about the running game asked by the ad rules and a few screens. Each answers a
// neutral value (-1, 0 or false) when there is nothing to ask yet.
#pragma once

#include <functional>

namespace CommonInterface
{
// Until the player facade and the city exist, whoever owns the player's state answers these
// (each may be empty). The game data sets them when a game starts and clears them when it ends.
struct SGameState
{
    std::function<int()> currentLevel;    // the player's level
    std::function<int()> sessionsStarted; // the game statistics' numSessionsStarted
    std::function<int()> stadiumLevel;    // level of the first building of type 0, -1 without one
    std::function<int()> spenderRank;     // 0 to 5; 5 is the developer rank
};
void SetGameState(const SGameState& state);
void ClearGameState();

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
