// One change of one record as the record rules see it, and the settings those rules follow.
#pragma once

#include "Db.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cstdint>
#include <string>

namespace backend
{
// The game settings and design values the rules follow, read once at start (RuleSettings.cpp):
// the settings from the stored "appConfig" ("game_settings" "default"), the design values from
// the design tables of --design.
struct RuleSettings
{
    // "chat_maxLifeTime": how old a line of a room or an association chat may grow.
    int64_t chatLifetime = 86400;
    // "chat_maxChatLines": how many lines a chat keeps.
    int64_t chatMaxLines = 200;
    // "league_playTime": how long after its hour an unplayed league match falls due.
    int64_t leaguePlayTime = 1800;
    // "assocParams" "popularityMembersMult": a member is worth this much popularity.
    int64_t popularityMembersMult = 5;
    // The card levels' top experience: a card holds no more, so no loan pays more.
    int64_t maxLoanXp = INT_MAX;
    // "activeUserTimeInSeconds": a player who saved his game this recently is active.
    int64_t activeUserTime = 1296000;
    // Seconds a client's synchronised clock may stand from the backend's.
    int64_t clockSlack = 300;
};

// Reads the settings: the game settings of the stored "appConfig" (its "game_settings"
// "default"), and the design values of the tables under designDir ("PlayerDefs.json",
// "CardLevels.json"; an empty designDir keeps the defaults). False with the reason when a table
// cannot be read.
bool LoadRuleSettings(Db& db, const std::string& designDir, RuleSettings& out, std::string& error);

// One change of one record: what is checked against the rules.
struct AssocChange
{
    enum Kind
    {
        kCreate,
        kWrite,
        kDelete,
    };
    Kind kind = kCreate;
    std::string type;
    std::string id;
    std::string caller;
    const cJSON* body = nullptr;   // create and write: what is to be stored
    const cJSON* stored = nullptr; // write and delete: the stored body
    std::string storedOwner;       // write and delete: the creator
    const RuleSettings* settings = nullptr;
};

} // namespace backend
