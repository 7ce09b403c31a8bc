/*
 * Saves and loads a record of int counters as one flat JSON object, driven by a table that pairs a
 * saved key with a pointer to the member it fills. Both directions walk the same table and then
 * the two per-category lists, so a key is spelled once for saving and loading alike. Saving leaves
 * out values below 1 and loading reads a missing key as 0, so a zero survives the round trip
 * unwritten. The private helpers at the end keep category indexes inside the lists.
 */
#include "data/PlayerStats.h"

#include "data/DataReader.h"

#include <cjson/cJSON.h>

#include <iterator>

namespace
{
// Names an int field without naming an object; this->*counter then picks that field in the record
// at hand.
typedef int SPlayerStats::*TCounter;

// A new saved counter needs a row in kCounters besides its field; without the row it is neither
// written nor read.
struct SCounterKey
{
    const char* key;
    TCounter counter;
};

// In declared order, which is also the order of the saved keys.
const SCounterKey kCounters[] = {
    {"formChng", &SPlayerStats::formChng},
    {"straChng", &SPlayerStats::straChng},
    {"injCards", &SPlayerStats::injCards},
    {"pSearch", &SPlayerStats::pSearch},
    {"pPromo", &SPlayerStats::pPromo},
    {"pTrain", &SPlayerStats::pTrain},
    {"shopTks", &SPlayerStats::shopTks},
    {"marketTks", &SPlayerStats::marketTks},
    {"commTks", &SPlayerStats::commTks},
    {"travels", &SPlayerStats::travels},
    {"lGoals", &SPlayerStats::lGoals},
    {"cGoals", &SPlayerStats::cGoals},
    {"dGoals", &SPlayerStats::dGoals},
    {"challengeChanges", &SPlayerStats::challengeChanges},
    {"duelChanges", &SPlayerStats::duelChanges},
    {"leagueChanges", &SPlayerStats::leagueChanges},
    {"MLPlayed", &SPlayerStats::MLPlayed},
    {"MCPlayed", &SPlayerStats::MCPlayed},
    {"cpdm", &SPlayerStats::cpdm},
    {"MDPlayed", &SPlayerStats::MDPlayed},
    {"MLWIN", &SPlayerStats::MLWIN},
    {"cwdm", &SPlayerStats::cwdm},
    {"MCWIN", &SPlayerStats::MCWIN},
    {"MDWIN", &SPlayerStats::MDWIN},
    {"lostMatches", &SPlayerStats::lostMatches},
    {"gemsObtained", &SPlayerStats::gemsObtained},
    {"gemsSpent", &SPlayerStats::gemsSpent},
    {"accsecs", &SPlayerStats::accsecs},
    {"stdLegWin", &SPlayerStats::stdLegWin},
    {"brzLegWin", &SPlayerStats::brzLegWin},
    {"slvLegWin", &SPlayerStats::slvLegWin},
    {"gldLegWin", &SPlayerStats::gldLegWin},
    {"dmnLegWin", &SPlayerStats::dmnLegWin},
};

// Category suffixes of the two lists: basic, bronze, silver, gold, diamond.
const char* const kLoanKeys[SPlayerStats::kNumCategories] = {"playerLoansS", "playerLoansB", "playerLoansL",
                                                             "playerLoansG", "playerLoansD"};
const char* const kHireKeys[SPlayerStats::kNumCategories] = {"playerHiresS", "playerHiresB", "playerHiresL",
                                                             "playerHiresG", "playerHiresD"};

// A negative value is left out just like 0, so it comes back as 0 after a load.
void SaveIfPositive(cJSON* object, const char* key, int value)
{
    if (value >= 1)
        cJSON_AddNumberToObject(object, key, value);
}
} // namespace

cJSON* SPlayerStats::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    for (const SCounterKey& entry : kCounters)
        SaveIfPositive(object, entry.key, this->*entry.counter);
    for (int i = 0; i < kNumCategories; ++i)
        SaveIfPositive(object, kLoanKeys[i], playerLoans[i]);
    for (int i = 0; i < kNumCategories; ++i)
        SaveIfPositive(object, kHireKeys[i], playerHires[i]);
    return object;
}

bool SPlayerStats::LoadFromJSON(const cJSON* object)
{
    if (object == nullptr)
        return true;
    const CDataSnapshot::CObjectItemHandler handler = DataReader::HandlerOf(object);
    // Each listed counter is assigned, so loading over a used record leaves no old value behind.
    for (const SCounterKey& entry : kCounters)
        this->*entry.counter = DataReader::ReadInt(handler, entry.key, 0);
    for (int i = 0; i < kNumCategories; ++i)
        playerLoans[i] = DataReader::ReadInt(handler, kLoanKeys[i], 0);
    for (int i = 0; i < kNumCategories; ++i)
        playerHires[i] = DataReader::ReadInt(handler, kHireKeys[i], 0);
    return true;
}

int SPlayerStats::_Get(const int (&list)[kNumCategories], int category)
{
    // For {2, 0, 1, 0, 3} the none category gives 6, category 2 gives 1 and category 5 gives 0.
    if (category == CCardDef::eCategoryNone)
    {
        int sum = 0;
        for (int value : list)
            sum += value;
        return sum;
    }
    return category >= 0 && category < kNumCategories ? list[category] : 0;
}

// A category outside 0 to 4 is ignored: there is no single slot that could take n.
void SPlayerStats::_Add(int (&list)[kNumCategories], int category, int n)
{
    if (category >= 0 && category < kNumCategories)
        list[category] += n;
}
