// One change of one record as the record rules see it, and the settings those rules follow.
#pragma once

#include "Db.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cstdint>
#include <map>
#include <string>

namespace backend
{
// What the rules need of a league definition ("LigueDefs.json").
struct LeagueDefinition
{
    int64_t id = 0;
    int64_t numPlayers = 0;
    int64_t qualityDiff = 0;
    int64_t leaguePoints = 0;
    int64_t leagueType = 0;
    // The rewards each of the first three places may draw: item -> amount.
    std::map<int64_t, int64_t> pools[3];
};

// The game settings and design values the rules follow, read once at start (RuleSettings.cpp):
// the settings from the stored "appConfig" ("game_settings" "default"), the design values from
// the design tables of --design. Each default is the game's own.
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

    // "chat_maxUsers": a room with fewer users is open.
    int64_t chatMaxUsers = 100;
    // "chat_ticksToRefresh": seconds after which a room's user count is halved.
    int64_t chatTicksToRefresh = 60;
    // "blackBoardExpiration": milliseconds a renewed blackboard lives.
    int64_t blackBoardExpiration = 1209600000;
    // "sponsorInvitations": the most invitations a sponsor's blackboard counts.
    int64_t sponsorInvitations = 10;
    // "duelsMaxLifeTime": seconds after a duel's start its report may still be filed.
    int64_t duelsMaxLifeTime = 259200;
    // "leagueExpiration": milliseconds a league lives after its start.
    int64_t leagueExpiration = 1209600000;

    // "PlayerDefs.json" "duelParams": the rival's shield after a duel, and what a stake is made of.
    int64_t visitorDuelShield = 3600;
    int64_t maxDuelReportsPerDay = 20;
    double prestigeJackpotFactor = 0.2;
    // "PlayerDefs.json": the prestige a supporter is worth in a stake.
    int64_t prestigePerSupporter = 0;
    // "PlayerDefs.json": milliseconds an association's ranking row lives once renewed.
    int64_t rankingDuration = 0;
    // "PlayerDefs.json" "assocParams": the most members, and how long a loan is reserved.
    int64_t maxMembers = 100;
    int64_t transferReserveTime = 1800;
    // "Duels.json": the largest factors of its difficulties: of the winner's and the drawer's
    // prestige bet, of the loser's, and of the stake's floor.
    double duelMaxWinFactor = 1.0;
    double duelMaxLoseFactor = 0.5;
    double duelMaxMinJackpot = 0.1;
    // "LigueDefs.json" by id.
    std::map<int64_t, LeagueDefinition> leagues;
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
        // A new access list (its body is null; the list comes with the check).
        kRelist,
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
