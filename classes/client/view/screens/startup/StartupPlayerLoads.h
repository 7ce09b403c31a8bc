// The loads of the player's social and competition data that the start-up runs one after the
// other before the city opens. Each answers the latent result to wait on, or none with the reason
// (a player in no association has none to load; a manager that did not start loads nothing), and
// the next load follows either way.
#pragma once

#include <string>

class CVexaLatentObject;

namespace startuploads
{
constexpr int kLoadCount = 8;

enum EOwner
{
    // The result belongs to the system manager (the servers configuration).
    eOwnerSystem = 0,
    // The result belongs to the data manager (the player's data).
    eOwnerDataMgr = 1,
    // The result belongs to the game service (its game world's managers).
    eOwnerService = 2,
    // The result belongs to the command manager (a command's).
    eOwnerCommand = 3,
};

struct SLoad
{
    CVexaLatentObject* result = nullptr;
    EOwner owner = eOwnerSystem;
    const char* why = "";
};

// In order: the league ranking, the association, the card transfers, the association ranking,
// the duel reports, the server events, the universe's active users, the favourite team.
const char* Name(int index);
SLoad Start(int index, const std::string& universe);
} // namespace startuploads
