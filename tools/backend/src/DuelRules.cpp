// A duel report ("duelReport"): filed by the attacker after a duel he started (his shield on the
// rival's blackboard, BoardRules.cpp), once per duel, paying the rival what the duel's stakes
// allow; its rival alone marks it collected or revenged and deletes it.
#include "DuelRules.h"

#include "RecordPolicies.h"

#include "ApiUtil.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace backend
{
namespace
{
// What the game's collection of a report pays at most (CDuelReportData::GetPayableRewards).
const int64_t kItemCoins = 100;
const int64_t kItemPrestige = 106;
const int64_t kMaxCoins = 25000;
// The largest stake a duel puts up (CDuelDef::MAX_DUEL_JACKPOT).
const int64_t kMaxStake = 25000;

// The oldest duel of the attacker against the rival that no report names yet, within the
// duels' lifetime: its row id (0 when there is none), the rival's saved game and the stake he
// had when it started.
struct Duel
{
    int64_t row = 0;
    std::string rivalGame;
    int64_t rivalStake = 0;
};

Duel OpenDuel(const Write& w, const std::string& rival)
{
    Duel duel;
    Stmt find(w.db.Handle(), "SELECT rowid, rival_data, rival_stake FROM duels WHERE attacker = ? AND rival = ? AND "
                             "reported = 0 AND started_at >= ? ORDER BY started_at LIMIT 1");
    find.Bind(1, w.Caller()).Bind(2, rival).Bind(3, Api::NowMs() - w.Settings().duelsMaxLifeTime * 1000);
    if (find.Step())
    {
        duel.row = find.Int(0);
        duel.rivalGame = find.Text(1);
        duel.rivalStake = find.Int(2);
    }
    return duel;
}

// The stake a player's prestige and members put up in a duel (CDuelDef::CalcDuelJackpot), from
// a record showing them (a public profile, a saved game's player data).
int64_t StakeOf(const cJSON* shown, const RuleSettings& s)
{
    const int64_t prestige = CountOf(shown, "prestige");
    const int64_t members = CountOf(shown, "members");
    if (s.maxDuelReportsPerDay <= 0)
        return 0;
    const double stake = std::ceil((static_cast<double>(prestige) + static_cast<double>(members) * s.prestigePerSupporter) *
                                   s.prestigeJackpotFactor / static_cast<double>(s.maxDuelReportsPerDay));
    return stake >= static_cast<double>(kMaxStake) ? kMaxStake : std::max<int64_t>(0, static_cast<int64_t>(stake));
}

// The rewards as item -> amount; false when they are not [[item, amount], ...] of whole numbers.
bool Rewards(const cJSON* list, std::map<int64_t, int64_t>& out)
{
    if (list == nullptr)
        return true;
    if (!cJSON_IsArray(list))
        return false;
    const cJSON* pair = nullptr;
    cJSON_ArrayForEach(pair, list)
    {
        int64_t item = 0;
        int64_t amount = 0;
        if (!cJSON_IsArray(pair) || !IntegerValue(cJSON_GetArrayItem(pair, 0), item) ||
            !IntegerValue(cJSON_GetArrayItem(pair, 1), amount))
            return false;
        out[item] += amount;
    }
    return true;
}
} // namespace

int64_t PlayerStake(Db& db, const std::string& mainDataType, const std::string& mainDataId, const RuleSettings& s)
{
    if (mainDataId.empty())
        return 0;
    JsonPtr profile = LoadBody(db, "sharedProfile", mainDataId);
    JsonPtr game = LoadBody(db, mainDataType, mainDataId);
    return std::max(StakeOf(profile.get(), s), StakeOf(PlayerDataOf(game.get()), s));
}

std::string DuelReportOwner(const Write& w)
{
    const cJSON* record = w.change.kind == AssocChange::kCreate ? w.change.body : w.change.stored;
    return StringMember(record, "visitorID");
}

const Policy kDuelReportCreation = {
    "its attacker (\"localID\"), once per duel he started against its rival (\"visitorID\") within "
    "\"duelsMaxLifeTime\"",
    [](const Write& w)
    {
        const std::string rival = StringMember(w.change.body, "visitorID");
        if (StringMember(w.change.body, "localID") != w.Caller() || rival.empty() || rival == w.Caller())
            return std::string("is filed by its attacker about another player");
        return Unless(OpenDuel(w, rival).row != 0, "follows a duel its attacker started against its rival");
    }};

const Policy kDuelRewards = {
    "coins (item 100) from 0 to 25,000 and prestige (item 106) as the result says, within the duel's stakes: a "
    "loss of the rival at most 1.5 times his stake (as far as the table's factors reach), a gain at most the "
    "attacker's stake",
    [](const Write& w)
    {
        std::map<int64_t, int64_t> rewards;
        if (!Rewards(w.after, rewards))
            return std::string("lists [item, amount] pairs");
        for (const auto& reward : rewards)
            if (reward.first != kItemCoins && reward.first != kItemPrestige)
                return std::string("pays coins and prestige only");
        const int64_t coins = rewards[kItemCoins];
        const int64_t prestige = rewards[kItemPrestige];
        if (coins < 0 || coins > kMaxCoins)
            return std::string("pays coins from 0 to 25,000");
        int64_t local = 0;
        int64_t visitor = 0;
        IntegerMember(w.change.body, "localResult", local);
        IntegerMember(w.change.body, "visitorResult", visitor);
        if (visitor < local && (prestige > 0 || coins > 0))
            return std::string("pays the rival nothing when the attacker won");
        if (visitor > local && prestige < 0)
            return std::string("costs the rival nothing when the attacker lost");
        const RuleSettings& s = w.Settings();
        // The stakes as the duel started or as they stand now, whichever is higher: the attacker read
        // his rival's before the start, and the rival may have lost prestige since.
        const Duel duel = OpenDuel(w, StringMember(w.change.body, "visitorID"));
        const int64_t rivalStake = std::max(duel.rivalStake, PlayerStake(w.db, w.mainDataType, duel.rivalGame, s));
        const int64_t attackerStake = PlayerStake(w.db, w.mainDataType, StringMember(w.change.body, "localDataID"), s);
        // The bets of CDuelData::CalcBets: a base of at most the stake (or its floor), times the
        // table's factors; a revenge adds up to the merit-weighted stake, 1.5 times it at most.
        const double base = static_cast<double>(rivalStake) * std::max(1.0, 1.5 * s.duelMaxMinJackpot);
        const int64_t loss = static_cast<int64_t>(std::ceil(std::max(s.duelMaxWinFactor * base, 1.5 * rivalStake))) + 1;
        const int64_t gain = std::min<int64_t>(static_cast<int64_t>(std::ceil(s.duelMaxLoseFactor * base)) + 1, attackerStake);
        if (prestige < -loss)
            return "costs the rival at most " + std::to_string(loss) + " prestige";
        if (prestige > gain)
            return "pays the rival at most " + std::to_string(gain) + " prestige";
        return std::string();
    }};

const Policy kSetOnce = {"true once, never undone", [](const Write& w)
                         { return Unless(cJSON_IsTrue(w.after), "is only ever set, once"); }};
const Policy kFalse = {"false or none", [](const Write& w)
                       { return Unless(w.after == nullptr || cJSON_IsFalse(w.after), "starts false"); }};

void NoteDuelReport(const Write& w)
{
    const Duel duel = OpenDuel(w, StringMember(w.change.body, "visitorID"));
    Stmt used(w.db.Handle(), "UPDATE duels SET reported = 1 WHERE rowid = ?");
    used.Bind(1, duel.row).Run();
}
} // namespace backend
