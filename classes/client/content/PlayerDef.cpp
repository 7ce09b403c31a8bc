/*
 * Turns the player settings table into typed fields and back, and answers gameplay questions from
 * them, such as injury length, fusion outcome, rank, tier and costs. LoadFromJSON runs the base
 * loader first, then reads the plain values with a fallback each, rebuilds the lists from scratch
 * and passes nested objects to the loaders of the nested structs. SaveToJSON uses the same key
 * names and column order, so a change on one side needs the same change on the other. The methods
 * that draw at random share the CGameRandomizer singleton and give a fixed fallback when there is
 * none. Load a table before asking for draws or prices, since these work on the loaded rows.
 */
#include "content/PlayerDef.h"

#include "content/GameContentMgr.h"
#include "logic/GameRandomizer.h"
#include "system/core/VexaLogger.h"

#include <initializer_list>

namespace
{
// Short names for the snapshot's two handlers: TRow looks values up by key, TArray by position.
typedef CDataSnapshot::CObjectItemHandler TRow;
typedef CDataSnapshot::CArrayItemHandler TArray;

// The position in each of these key tables is the card category, 0 for basic up to 4 for diamond.
// Reordering one would load values into the wrong category without any error.
const char* const kCardPrizeKeys[] = {"cardPrizeBasic", "cardPrizeBronze", "cardPrizeSilver", "cardPrizeGold",
                                      "cardPrizeDiamond"};
// The last key here and in kAdProbKeys ends in "Diam", while the prize key ends in "Diamond". The
// strings must match the JSON exactly, so they cannot be built from one shared suffix list.
const char* const kHealCostKeys[] = {"healCostBasic", "healCostBronze", "healCostSilver", "healCostGold",
                                     "healCostDiam"};
const char* const kAdProbKeys[] = {"adProbBasic", "adProbBronze", "adProbSilver", "adProbGold", "adProbDiam"};
// Must equal the length of the three key tables above, because the loops below index them up to
// this bound without a further check.
const int kNumCategories = 5;

// The rows of a table of number arrays; an absent table raises the snapshot's exception.
template <typename Fn> void ForEachRow(const TRow& row, const char* key, Fn fn)
{
    // The callback gets each inner array in table order. Callers that push_back therefore keep the
    // row order, which the fusion lookups depend on.
    TArray rows = row.LoadInnerArray(key);
    for (int i = 0, n = rows.Length(); i < n; ++i)
        fn(rows.LoadInnerArray(i));
}

// Reads one integer column of a row, passing 0 as the fallback for a cell that cannot be read.
int IntAt(const TArray& row, int index)
{
    int value = 0;
    row.LoadElement(index, value, 0);
    return value;
}

// The float twin of IntAt, used for probability columns, where reading an integer would lose the
// fraction.
float FloatAt(const TArray& row, int index)
{
    float value = 0.0f;
    row.LoadElement(index, value, 0.0f);
    return value;
}

// A list of numbers; emptied first.
void ReadInts(const TArray& array, std::vector<int>& out)
{
    // Emptying first means that a second load replaces the old values instead of adding to them.
    out.clear();
    for (int i = 0, n = array.Length(); i < n; ++i)
        out.push_back(IntAt(array, i));
}

// Builds one table row from values listed in place. The caller owns the result until it adds it to
// a parent, after which deleting the parent frees it too.
cJSON* IntRow(std::initializer_list<int> values)
{
    cJSON* row = cJSON_CreateArray();
    for (int value : values)
        cJSON_AddItemToArray(row, cJSON_CreateNumber(value));
    return row;
}

// Same ownership as IntRow, but for a list whose length is known only at run time. An empty vector
// gives an empty array, so the key is still written.
cJSON* IntArray(const std::vector<int>& values)
{
    cJSON* array = cJSON_CreateArray();
    for (int value : values)
        cJSON_AddItemToArray(array, cJSON_CreateNumber(value));
    return array;
}

// Fetches the shared randomizer and logs the name of the calling method when there is none. The
// null is passed on, because each caller has its own fallback: a zero, the first name or a draw of
// 0.
CGameRandomizer* Randomizer(const char* where)
{
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    if (randomizer == nullptr)
        VexaLogger("ERROR", "%s: no randomizer", where);
    return randomizer;
}
} // namespace

// The factors fall back to neutral-looking values, 1.0 for the multiplier and 100 for the three
// integer factors. The result is always true; an absent qualityDiffFactors table shows up as the
// snapshot's exception instead.
bool CPlayerDef::SAforoReward::LoadFromJSON(cJSON* object)
{
    TRow row = CGameObjectDef::RowOf(object);
    row.LoadProperty("coinsMultiplier", coinsMultiplier, 1.0f);
    row.LoadProperty("rachaWinFactor", rachaWinFactor, 100);
    row.LoadProperty("rachaDrawFactor", rachaDrawFactor, 100);
    row.LoadProperty("rachaLoseFactor", rachaLoseFactor, 100);
    // Cleared before the rows are appended, otherwise loading again would leave old rows in front,
    // and GetChallengeAsistMod takes the first match.
    qualityDiffFactors.clear();
    ForEachRow(row, "qualityDiffFactors",
               [this](const TArray& values)
               {
                   // The columns are league type A, league type B, lowest percent, highest
                   // percent. A row [1, 2, 10, 25] thus means 10 to 25 percent for a player of
                   // type 1 against a rival of type 2.
                   SQDiffFactor factor;
                   factor.leagueTypeA = IntAt(values, 0);
                   factor.leagueTypeB = IntAt(values, 1);
                   factor.minPercent = IntAt(values, 2);
                   factor.maxPercent = IntAt(values, 3);
                   qualityDiffFactors.push_back(factor);
               });
    return true;
}

cJSON* CPlayerDef::SAforoReward::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddNumberToObject(object, "coinsMultiplier", coinsMultiplier);
    cJSON_AddNumberToObject(object, "rachaWinFactor", rachaWinFactor);
    cJSON_AddNumberToObject(object, "rachaDrawFactor", rachaDrawFactor);
    cJSON_AddNumberToObject(object, "rachaLoseFactor", rachaLoseFactor);
    cJSON* rows = cJSON_AddArrayToObject(object, "qualityDiffFactors");
    // The values must stay in the column order that LoadFromJSON reads by position, since the rows
    // carry no key names.
    for (const SQDiffFactor& f : qualityDiffFactors)
        cJSON_AddItemToArray(rows, IntRow({f.leagueTypeA, f.leagueTypeB, f.minPercent, f.maxPercent}));
    return object;
}

// Each limit has its own fallback, so a table may name just the values it wants to change. Loading
// resets the fields whose keys are absent to these fallbacks rather than keeping earlier values.
bool CPlayerDef::SDuelParams::LoadFromJSON(cJSON* object)
{
    TRow row = CGameObjectDef::RowOf(object);
    row.LoadProperty("maxLocalDuelsPerDay", maxLocalDuelsPerDay, 20);
    row.LoadProperty("maxDuelReportsPerDay", maxDuelReportsPerDay, 20);
    row.LoadProperty("maxSameDuelPerDay", maxSameDuelPerDay, 2);
    row.LoadProperty("localDuelShield", localDuelShield, 300);
    row.LoadProperty("visitorDuelShield", visitorDuelShield, 3600);
    row.LoadProperty("prestigeJackpotFactor", prestigeJackpotFactor, 0.2f);
    row.LoadProperty("maxMembersBetFactor", maxMembersBetFactor, 0.8f);
    return true;
}

cJSON* CPlayerDef::SDuelParams::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddNumberToObject(object, "maxLocalDuelsPerDay", maxLocalDuelsPerDay);
    cJSON_AddNumberToObject(object, "maxDuelReportsPerDay", maxDuelReportsPerDay);
    cJSON_AddNumberToObject(object, "maxSameDuelPerDay", maxSameDuelPerDay);
    cJSON_AddNumberToObject(object, "localDuelShield", localDuelShield);
    cJSON_AddNumberToObject(object, "visitorDuelShield", visitorDuelShield);
    // cJSON stores numbers as double, so a float such as 0.2f may appear in the text as
    // 0.20000000298. Narrowing it back on load gives the same float.
    cJSON_AddNumberToObject(object, "prestigeJackpotFactor", prestigeJackpotFactor);
    cJSON_AddNumberToObject(object, "maxMembersBetFactor", maxMembersBetFactor);
    return object;
}

// Here too an absent key brings back the fallback written in the call, not the value from an
// earlier load.
bool CPlayerDef::SCardsXpParams::LoadFromJSON(cJSON* object)
{
    TRow row = CGameObjectDef::RowOf(object);
    row.LoadProperty("victoryReward", victoryReward, 10);
    row.LoadProperty("tieReward", tieReward, 3);
    row.LoadProperty("defeatReward", defeatReward, 1);
    row.LoadProperty("actionReward", actionReward, 3);
    row.LoadProperty("clashActionReward", clashActionReward, 9);
    row.LoadProperty("actionLeagueMultiplier", actionLeagueMultiplier, 5);
    row.LoadProperty("actionDuelMultiplier", actionDuelMultiplier, 1);
    row.LoadProperty("actionLoanMultiplier", actionLoanMultiplier, 3);
    return true;
}

cJSON* CPlayerDef::SCardsXpParams::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddNumberToObject(object, "victoryReward", victoryReward);
    cJSON_AddNumberToObject(object, "tieReward", tieReward);
    cJSON_AddNumberToObject(object, "defeatReward", defeatReward);
    cJSON_AddNumberToObject(object, "actionReward", actionReward);
    cJSON_AddNumberToObject(object, "clashActionReward", clashActionReward);
    cJSON_AddNumberToObject(object, "actionLeagueMultiplier", actionLeagueMultiplier);
    cJSON_AddNumberToObject(object, "actionDuelMultiplier", actionDuelMultiplier);
    cJSON_AddNumberToObject(object, "actionLoanMultiplier", actionLoanMultiplier);
    return object;
}

// Reads the association limits and the two transfer lists. transferCategoryUnlock may be absent
// and then ends up empty, and one value is accepted under two spellings.
bool CPlayerDef::SAssocParams::LoadFromJSON(cJSON* object)
{
    TRow row = CGameObjectDef::RowOf(object);
    row.LoadProperty("createCost", createCost, 100);
    row.LoadProperty("maxMembers", maxMembers, 100);
    row.LoadProperty("maxAdmins", maxAdmins, 4);
    row.LoadProperty("nameCharLimit", nameCharLimit, 20);
    row.LoadProperty("mottoCharLimit", mottoCharLimit, 200);
    ReadInts(row.LoadInnerArray("transferSlots"), transferSlots);
    // Cleared outside the condition, so a table without this list does not keep the entries of an
    // earlier load.
    transferCategoryUnlock.clear();
    // The row is tested before the key is looked up, so that nothing is searched for in an empty
    // row.
    if (!row.IsEmpty() && !row.LoadInnerArray("transferCategoryUnlock").IsEmpty())
        ReadInts(row.LoadInnerArray("transferCategoryUnlock"), transferCategoryUnlock);
    row.LoadProperty("transferMaxCandidates", transferMaxCandidates, 20);
    row.LoadProperty("transferReserveTime", transferReserveTime, 1800);
    row.LoadProperty("matchTransfers", matchTransfers, 5);
    // Written as "popularityMembersMult"; older tables spell it "populariryMembersMult", which wins.
    row.LoadProperty("popularityMembersMult", popularityMembersMult, 5);
    // The second read overwrites the first only when the older key is present. Calling it
    // unconditionally would put the fallback 5 over a value just read from the current key: 8
    // would become 5.
    if (!row.IsEmpty() && !row.LoadProperty("populariryMembersMult").IsEmpty())
        row.LoadProperty("populariryMembersMult", popularityMembersMult, 5);
    row.LoadProperty("popularityUpdateTime", popularityUpdateTime, 600);
    return true;
}

cJSON* CPlayerDef::SAssocParams::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddNumberToObject(object, "createCost", createCost);
    cJSON_AddNumberToObject(object, "maxMembers", maxMembers);
    cJSON_AddNumberToObject(object, "maxAdmins", maxAdmins);
    cJSON_AddNumberToObject(object, "nameCharLimit", nameCharLimit);
    cJSON_AddNumberToObject(object, "mottoCharLimit", mottoCharLimit);
    cJSON_AddItemToObject(object, "transferSlots", IntArray(transferSlots));
    cJSON_AddItemToObject(object, "transferCategoryUnlock", IntArray(transferCategoryUnlock));
    cJSON_AddNumberToObject(object, "transferMaxCandidates", transferMaxCandidates);
    cJSON_AddNumberToObject(object, "transferReserveTime", transferReserveTime);
    cJSON_AddNumberToObject(object, "matchTransfers", matchTransfers);
    // Only the current spelling is written, so a table loaded through the older key is saved under
    // the new one with the same value.
    cJSON_AddNumberToObject(object, "popularityMembersMult", popularityMembersMult);
    cJSON_AddNumberToObject(object, "popularityUpdateTime", popularityUpdateTime);
    return object;
}

// Creates an entry for each category up front. SaveToJSON reads these maps with at(), which throws
// on a missing key, so a struct that was never loaded can still be saved.
CPlayerDef::SHealParams::SHealParams()
{
    for (int category = 0; category < kNumCategories; ++category)
    {
        healCosts[category] = 1;
        adProbs[category] = 150;
    }
}

bool CPlayerDef::SHealParams::LoadFromJSON(cJSON* object)
{
    TRow row = CGameObjectDef::RowOf(object);
    // The operator[] creates a missing entry and gives LoadProperty a reference to fill, so after
    // loading each category has a cost even if its key was absent.
    for (int category = 0; category < kNumCategories; ++category)
        row.LoadProperty(kHealCostKeys[category], healCosts[category], 1);
    row.LoadProperty("offer", offer, 1.0f);
    row.LoadProperty("dayRestAdProb", dayRestAdProb, 10);
    for (int category = 0; category < kNumCategories; ++category)
        row.LoadProperty(kAdProbKeys[category], adProbs[category], 150);
    return true;
}

cJSON* CPlayerDef::SHealParams::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    // at() is used because the method is const and operator[] could insert. It relies on the
    // constructor having filled categories 0 to 4.
    for (int category = 0; category < kNumCategories; ++category)
        cJSON_AddNumberToObject(object, kHealCostKeys[category], healCosts.at(category));
    cJSON_AddNumberToObject(object, "offer", offer);
    cJSON_AddNumberToObject(object, "dayRestAdProb", dayRestAdProb);
    for (int category = 0; category < kNumCategories; ++category)
        cJSON_AddNumberToObject(object, kAdProbKeys[category], adProbs.at(category));
    return object;
}

// Sizes the prize list to one zero per category, so GetCardPrize answers 0 for each category
// before a table is loaded.
CPlayerDef::CPlayerDef() : cardPrizes(kNumCategories, 0) {}

// Returns false only when the base class refuses the element, and then no field of this class has
// been touched. Required values that are absent do not fail here; they keep a marker that Validate
// looks for.
bool CPlayerDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    // This text and kMissing below are markers for "not in the table", not usable values. Validate
    // compares against the same ones, so both places must change together.
    row.LoadProperty("initTeamName", initTeamName, std::string("__ERROR__"));
    row.LoadProperty("initPremium", initPremium, kMissing);
    row.LoadProperty("initCoins", initCoins, kMissing);
    row.LoadProperty("initTickets", initTickets, kMissing);
    row.LoadProperty("initPrestige", initPrestige, kMissing);
    row.LoadProperty("initTeamID", initTeamID, 0u);
    row.LoadProperty("supportFeeRate", supportFeeRate, 0.0f);
    row.LoadProperty("optimalSupporters", optimalSupporters, 0);
    row.LoadProperty("prestigePerSupporter", prestigePerSupporter, 0);
    row.LoadProperty("cardOfferDiscount", cardOfferDiscount, 0u);
    row.LoadProperty("cardOfferProb", cardOfferProb, 0);
    row.LoadProperty("shopRewardMaxDays", shopRewardMaxDays, 0);
    row.LoadProperty("minDailyLvl", minDailyLvl, 0);
    row.LoadProperty("minDuelsLvl", minDuelsLvl, 0);
    row.LoadProperty("eventExpTime", eventExpTime, 0);
    aforoReward.LoadFromJSON(row.LoadInnerObject("aforoReward").GetNode());
    row.LoadProperty("rankingDuration", rankingDuration, 0.0);
    row.LoadProperty("dailyBonusBuckets", dailyBonusBuckets, 10);
    row.LoadProperty("nerf_minStatDrop", nerf_minStatDrop, 5);
    row.LoadProperty("nerf_maxStatDrop", nerf_maxStatDrop, 15);
    row.LoadProperty("nerf_maxTotalDrop", nerf_maxTotalDrop, 25);
    row.LoadProperty("demolitionBaseTime", demolitionBaseTime, 0);
    row.LoadProperty("baseRecoveryRate", baseRecoveryRate, 0.0f);
    row.LoadProperty("recoveryCost", recoveryCost, 1);
    row.LoadProperty("rivalTacticCost", rivalTacticCost, 1);
    // Brings the list back to exactly five zeros before the loop binds references to its elements
    // by index.
    cardPrizes.assign(kNumCategories, 0);
    for (int category = 0; category < kNumCategories; ++category)
        row.LoadProperty(kCardPrizeKeys[category], cardPrizes[category], 0);
    row.LoadProperty("matchWinReward", matchWinReward, 0);
    row.LoadProperty("matchDrawReward", matchDrawReward, 0);
    row.LoadProperty("matchLoseReward", matchLoseReward, 0);
    row.LoadProperty("tutorialTooltipDelay", tutorialTooltipDelay, 1.0f);
    row.LoadProperty("improveStadiumDelay", improveStadiumDelay, 1000.0f);
    row.LoadProperty("improveShopsDelay", improveShopsDelay, 1000.0f);
    row.LoadProperty("nickChangeCost", nickChangeCost, 5);
    row.LoadProperty("ticketGenTime", ticketGenTime, 3600u);
    // The rows are level, minimum days, maximum days, probability. For [2, 3, 7, 12.5], level 2
    // lasts 3 to 7 days with weight 12.5. The level is the map key, so a later row with the same
    // level replaces the earlier one.
    injuryRanges.clear();
    ForEachRow(row, "injuryRanges",
               [this](const TArray& values)
               {
                   SInjuryRange range;
                   range.minDays = IntAt(values, 1);
                   range.maxDays = IntAt(values, 2);
                   range.probability = FloatAt(values, 3);
                   injuryRanges[IntAt(values, 0)] = range;
               });
    // Row order is kept on purpose: GetFussionRangeFor adds the probabilities up from the first
    // row to the last.
    fussionRanges.clear();
    ForEachRow(row, "fussionRanges",
               [this](const TArray& values)
               {
                   SFussionRange range;
                   range.minimum = IntAt(values, 0);
                   range.maximum = IntAt(values, 1);
                   range.probability = FloatAt(values, 2);
                   fussionRanges.push_back(range);
               });
    // The rows are threshold and price. GetFussionPrice searches them from the back, so they need
    // to be listed by rising threshold.
    fussionPrices.clear();
    ForEachRow(row, "fussionPrices",
               [this](const TArray& values)
               {
                   SFussionPrice price;
                   price.threshold = IntAt(values, 0);
                   price.price = IntAt(values, 1);
                   fussionPrices.push_back(price);
               });
    botTeamNames.clear();
    TArray names = row.LoadInnerArray("botTeamNames");
    // With no names in the table the list stays empty; GetRandBotTeamName then logs an error and
    // returns an empty string.
    if (!names.IsEmpty())
    {
        for (int i = 0, n = names.Length(); i < n; ++i)
        {
            std::string name;
            names.LoadElement(i, name, std::string());
            botTeamNames.push_back(name);
        }
    }
    row.LoadProperty("probOppMatchPowerUp", probOppMatchPowerUp, 100);
    row.LoadProperty("probOppAccelerator", probOppAccelerator, 100);
    row.LoadProperty("probOppKey", probOppKey, 100);
    row.LoadProperty("probOppHeal", probOppHeal, 100);
    row.LoadProperty("probOppTickets", probOppTickets, 100);
    row.LoadProperty("OppMaxTickets", OppMaxTickets, 3);
    row.LoadProperty("intervalMembersReward", intervalMembersReward, 0.6f);
    duelParams.LoadFromJSON(row.LoadInnerObject("duelParams").GetNode());
    cardsXpParams.LoadFromJSON(row.LoadInnerObject("cardsXpParams").GetNode());
    assocParams.LoadFromJSON(row.LoadInnerObject("assocParams").GetNode());
    healParams.LoadFromJSON(row.LoadInnerObject("healParams").GetNode());
    return true;
}

// Starts from the object the base class builds and adds to it. The caller owns the returned tree,
// including the nested objects attached along the way.
cJSON* CPlayerDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddStringToObject(object, "initTeamName", initTeamName.c_str());
    cJSON_AddNumberToObject(object, "initPremium", initPremium);
    cJSON_AddNumberToObject(object, "initCoins", initCoins);
    cJSON_AddNumberToObject(object, "initTickets", initTickets);
    cJSON_AddNumberToObject(object, "initTeamID", initTeamID);
    cJSON_AddNumberToObject(object, "minDailyLvl", minDailyLvl);
    cJSON_AddNumberToObject(object, "minDuelsLvl", minDuelsLvl);
    cJSON_AddNumberToObject(object, "initPrestige", initPrestige);
    cJSON_AddNumberToObject(object, "supportFeeRate", supportFeeRate);
    cJSON_AddNumberToObject(object, "optimalSupporters", optimalSupporters);
    cJSON_AddNumberToObject(object, "prestigePerSupporter", prestigePerSupporter);
    cJSON_AddItemToObject(object, "aforoReward", aforoReward.SaveToJSON());
    cJSON_AddNumberToObject(object, "baseRecoveryRate", baseRecoveryRate);
    cJSON_AddNumberToObject(object, "recoveryCost", recoveryCost);
    cJSON_AddNumberToObject(object, "rivalTacticCost", rivalTacticCost);
    cJSON_AddNumberToObject(object, "cardOfferDiscount", cardOfferDiscount);
    cJSON_AddNumberToObject(object, "cardOfferProb", cardOfferProb);
    cJSON_AddNumberToObject(object, "shopRewardMaxDays", shopRewardMaxDays);
    cJSON_AddNumberToObject(object, "eventExpTime", eventExpTime);
    cJSON_AddNumberToObject(object, "rankingDuration", rankingDuration);
    cJSON_AddNumberToObject(object, "dailyBonusBuckets", dailyBonusBuckets);
    // Left out when it equals 5, the fallback LoadFromJSON uses, so the value survives the round
    // trip either way. If that fallback changes, this number must change with it.
    if (nickChangeCost != 5)
        cJSON_AddNumberToObject(object, "nickChangeCost", nickChangeCost);
    cJSON_AddNumberToObject(object, "ticketGenTime", ticketGenTime);
    cJSON_AddNumberToObject(object, "nerf_minStatDrop", nerf_minStatDrop);
    cJSON_AddNumberToObject(object, "nerf_maxStatDrop", nerf_maxStatDrop);
    cJSON_AddNumberToObject(object, "nerf_maxTotalDrop", nerf_maxTotalDrop);
    // Written too, so that a saved table loads back with the same demolition time.
    cJSON_AddNumberToObject(object, "demolitionBaseTime", demolitionBaseTime);
    cJSON_AddNumberToObject(object, "matchWinReward", matchWinReward);
    cJSON_AddNumberToObject(object, "matchDrawReward", matchDrawReward);
    cJSON_AddNumberToObject(object, "matchLoseReward", matchLoseReward);
    cJSON_AddNumberToObject(object, "tutorialTooltipDelay", tutorialTooltipDelay);
    cJSON_AddNumberToObject(object, "improveStadiumDelay", improveStadiumDelay);
    cJSON_AddNumberToObject(object, "improveShopsDelay", improveShopsDelay);
    // Goes through GetCardPrize rather than indexing, so a list shorter than five would be written
    // as zeros instead of being read past its end.
    for (int category = 0; category < kNumCategories; ++category)
        cJSON_AddNumberToObject(object, kCardPrizeKeys[category], GetCardPrize(category));
    cJSON* injuries = cJSON_AddArrayToObject(object, "injuryRanges");
    for (const auto& entry : injuryRanges)
    {
        // The probability is appended separately as the fourth column, because IntRow takes
        // integers and would not hold a value such as 12.5.
        cJSON* values = IntRow({entry.first, entry.second.minDays, entry.second.maxDays});
        cJSON_AddItemToArray(values, cJSON_CreateNumber(entry.second.probability));
        cJSON_AddItemToArray(injuries, values);
    }
    cJSON* ranges = cJSON_AddArrayToObject(object, "fussionRanges");
    for (const SFussionRange& range : fussionRanges)
    {
        // Minimum and maximum come first and the probability third, matching the positions read in
        // LoadFromJSON.
        cJSON* values = IntRow({range.minimum, range.maximum});
        cJSON_AddItemToArray(values, cJSON_CreateNumber(range.probability));
        cJSON_AddItemToArray(ranges, values);
    }
    cJSON* prices = cJSON_AddArrayToObject(object, "fussionPrices");
    for (const SFussionPrice& price : fussionPrices)
        cJSON_AddItemToArray(prices, IntRow({price.threshold, price.price}));
    cJSON* names = cJSON_AddArrayToObject(object, "botTeamNames");
    for (const std::string& name : botTeamNames)
        cJSON_AddItemToArray(names, cJSON_CreateString(name.c_str()));
    cJSON_AddNumberToObject(object, "probOppMatchPowerUp", probOppMatchPowerUp);
    cJSON_AddNumberToObject(object, "probOppAccelerator", probOppAccelerator);
    cJSON_AddNumberToObject(object, "probOppKey", probOppKey);
    cJSON_AddNumberToObject(object, "probOppHeal", probOppHeal);
    cJSON_AddNumberToObject(object, "probOppTickets", probOppTickets);
    cJSON_AddNumberToObject(object, "OppMaxTickets", OppMaxTickets);
    cJSON_AddNumberToObject(object, "intervalMembersReward", intervalMembersReward);
    cJSON_AddItemToObject(object, "duelParams", duelParams.SaveToJSON());
    cJSON_AddItemToObject(object, "cardsXpParams", cardsXpParams.SaveToJSON());
    cJSON_AddItemToObject(object, "assocParams", assocParams.SaveToJSON());
    cJSON_AddItemToObject(object, "healParams", healParams.SaveToJSON());
    return object;
}

// True when none of the five required starting values still holds its marker. A real value equal
// to the marker would count as absent.
bool CPlayerDef::Validate(std::string& /*errors*/) const
{
    return initTeamName != "__ERROR__" && initPremium != kMissing && initCoins != kMissing &&
           initTickets != kMissing && initPrestige != kMissing;
}

// Each failed check appends one line with the definition's id, so several problems can be
// collected in the same string. The return value does not reflect them.
bool CPlayerDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "PlayerDef " + std::to_string(m_id);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // Without a content manager the team id cannot be looked up, so it is reported as invalid.
    // This check needs the team definitions to be loaded beforehand.
    if (content == nullptr || content->FindDefinition<CTeamDef>(static_cast<int>(initTeamID)) == nullptr)
        errors += prefix + ": La id del equipo inicial es invalida\n";
    // Negative costs are caught as well as 0. A table without the key passes, since loading falls
    // back to 1.
    if (rivalTacticCost < 1)
        errors += prefix + ": El precio premium de ver tactica no puede ser 0\n";
    if (nickChangeCost < 1)
        errors += prefix + ": El precio de cambio de nick no puede ser 0\n";
    return true;
}

// The upper bounds are inclusive: level 15 is tier 1, 16 and 39 are tier 2, 40 and 50 are tier 3,
// and 51 starts tier 4. Zero and negative levels land in tier 1.
int CPlayerDef::GetTierForLvl(int level)
{
    if (level <= 15)
        return 1;
    if (level <= 39)
        return 2;
    if (level <= 50)
        return 3;
    return 4;
}

const char* CPlayerDef::GetPremiumRankLabel(int rank)
{
    // Indexed directly by the rank value, so the labels must follow the order of the enumerators
    // from ePlancton to eDevelopez. A value outside that range gives an empty string, never null.
    static const char* const kLabels[] = {"PLANCTON", "MINNOW", "DOLPHIN", "WHALE", "KRAKEN", "DEVELOPEZ"};
    return rank >= ePlancton && rank <= eDevelopez ? kLabels[rank] : "";
}

// Each limit is exclusive: a total equal to planctonMaxGems already moves on to the next test. The
// tests run upward and stop at the first hit, so the limits need to rise. This method never
// returns eDevelopez; totals past the last limit give eKraken.
int CPlayerDef::GetPremiumRank(int totalPremium) const
{
    if (totalPremium < rankParams.planctonMaxGems)
        return ePlancton;
    if (totalPremium < rankParams.minnowMaxGems)
        return eMinnow;
    if (totalPremium < rankParams.dolphinMaxGems)
        return eDolphin;
    if (totalPremium < rankParams.whaleMaxGems)
        return eWhale;
    return eKraken;
}

// Draws a bonus for a pairing of league types and returns it as a fraction, 0 when no row fits.
// The pairing is directional, so a row for 1 against 2 does not serve 2 against 1, and the first
// matching row decides.
float CPlayerDef::GetChallengeAsistMod(int playerLeagueType, int rivalLeagueType) const
{
    for (const SAforoReward::SQDiffFactor& factor : aforoReward.qualityDiffFactors)
    {
        if (factor.leagueTypeA != playerLeagueType || factor.leagueTypeB != rivalLeagueType)
            continue;
        CGameRandomizer* randomizer = Randomizer("CPlayerDef::GetChallengeAsistMod");
        if (randomizer == nullptr)
            return 0.0f;
        // The table holds whole percents; a draw of 25 becomes about 0.25. Repeated calls for the
        // same pairing may differ, so a caller that needs a stable value has to keep it.
        return static_cast<float>(randomizer->RandomInteger(factor.minPercent, factor.maxPercent)) * 0.01f;
    }
    return 0.0f;
}

std::string CPlayerDef::GetRandBotTeamName() const
{
    // Must come before the draw: an empty list would make the last index -1, and front() on it is
    // undefined.
    if (botTeamNames.empty())
    {
        VexaLogger("ERROR", "CPlayerDef::GetRandBotTeamName: no bot team names");
        return std::string();
    }
    CGameRandomizer* randomizer = Randomizer("CPlayerDef::GetRandBotTeamName");
    if (randomizer == nullptr)
        return botTeamNames.front();
    // The highest valid index, so four names give a draw between 0 and 3.
    const int last = static_cast<int>(botTeamNames.size()) - 1;
    return botTeamNames[static_cast<size_t>(randomizer->RandomInteger(0, last))];
}

// Picks an injury level by weight, then a number of days within that level's range. Returns 0 when
// no level applies or there is no randomizer.
int CPlayerDef::SelectInjuryDays(int category) const
{
    // A card of category c can suffer the first c + 1 injury levels.
    std::map<int, float> weights;
    // Category 2 allows three levels. A category below 0 allows none and ends in the logged error,
    // while one beyond the table simply uses all the levels there are.
    int remaining = category + 1;
    for (auto it = injuryRanges.begin(); it != injuryRanges.end() && remaining > 0; ++it, --remaining)
        weights[it->first] = it->second.probability;
    if (weights.empty())
    {
        VexaLogger("ERROR", "CPlayerDef::SelectInjuryDays: no injury level for category %d", category);
        return 0;
    }
    CGameRandomizer* randomizer = Randomizer("CPlayerDef::SelectInjuryDays");
    if (randomizer == nullptr)
        return 0;
    // The weights were keyed with levels taken from injuryRanges, so a key selected from them is
    // found here. at() would throw on any other key.
    const SInjuryRange& range = injuryRanges.at(randomizer->RandomSelect(weights));
    return randomizer->RandomInteger(range.minDays, range.maxDays);
}

// Draws on a scale of 0 to 100, so the probabilities are read as percentages. Without a randomizer
// the draw is 0, which picks the first row when its probability is not negative. The pointer
// refers into fussionRanges and is invalid after the next load.
const CPlayerDef::SFussionRange* CPlayerDef::SelectFussionRange() const
{
    if (fussionRanges.empty())
    {
        VexaLogger("ERROR", "CPlayerDef::SelectFussionRange: no fusion ranges");
        return nullptr;
    }
    CGameRandomizer* randomizer = Randomizer("CPlayerDef::SelectFussionRange");
    return GetFussionRangeFor(randomizer ? randomizer->RandomFloat(0.0f, 100.0f) : 0.0f);
}

// Returns the first row whose running total reaches the draw. With probabilities 50, 30 and 20, a
// draw of 60 passes the first total of 50 and stops at 80, the second row. Null only when there
// are no rows.
const CPlayerDef::SFussionRange* CPlayerDef::GetFussionRangeFor(float draw) const
{
    if (fussionRanges.empty())
        return nullptr;
    float running = 0.0f;
    for (const SFussionRange& range : fussionRanges)
    {
        running += range.probability;
        if (running >= draw)
            return &range;
    }
    // Reached when the probabilities add up to less than the draw, for instance a sum of 99.9 and
    // a draw of 99.95. The last row then takes the remainder.
    return &fussionRanges.back();
}

// Searching from the back finds the highest threshold not above the value. With rows [0, 10], [50,
// 20] and [80, 40], a value of 60 skips 80 and costs 20. A value below each threshold costs 0.
int CPlayerDef::GetFussionPrice(int value) const
{
    for (auto it = fussionPrices.rbegin(); it != fussionPrices.rend(); ++it)
    {
        if (it->threshold <= value)
            return it->price;
    }
    return 0;
}

// Checks both ends of the range, so an unknown category yields no prize instead of an invalid
// access.
int CPlayerDef::GetCardPrize(int category) const
{
    return category >= 0 && category < static_cast<int>(cardPrizes.size()) ? cardPrizes[category] : 0;
}

int CPlayerDef::GetHealCost(int category) const
{
    // Uses find because the method is const and must not add entries; a category without an entry
    // costs 0.
    auto found = healParams.healCosts.find(category);
    return found == healParams.healCosts.end() ? 0 : found->second;
}
