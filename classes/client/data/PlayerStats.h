// SPlayerStats: counters of the player's play, kept in the player's data and saved there as the
// object "stats". Commands raise them as things happen; quests, hints and screens read them.
#pragma once

#include "content/CardDefs.h"

struct cJSON;

struct SPlayerStats
{
    static constexpr int kNumCategories = 5;

    // Every counter 0.
    SPlayerStats() = default;

    // A new object with the key of every counter that is 1 or more; the caller owns it.
    cJSON* SaveToJSON() const;
    // Every key with default 0; a counter that is not a number reads 0. A null object leaves the
    // record as it is. Always succeeds.
    bool LoadFromJSON(const cJSON* object);

    // The counter of a card category, or the sum of the five for category -1 (0 for any other).
    int GetPlayerLoans(int category) const { return _Get(playerLoans, category); }
    int GetPlayerHires(int category) const { return _Get(playerHires, category); }
    // Despite the names both add n to the counter of the category.
    void SetPlayerLoans(int category, int n) { _Add(playerLoans, category, n); }
    void SetPLayerHires(int category, int n) { _Add(playerHires, category, n); }

    int formChng = 0;
    int straChng = 0;
    int injCards = 0;
    int pSearch = 0;
    int pPromo = 0;
    int pTrain = 0;
    int shopTks = 0;
    int marketTks = 0;
    int commTks = 0;
    int travels = 0;
    int lGoals = 0;
    int cGoals = 0;
    int dGoals = 0;
    int challengeChanges = 0;
    int duelChanges = 0;
    int leagueChanges = 0;
    int MLPlayed = 0;
    int MCPlayed = 0;
    int cpdm = 0;
    int MDPlayed = 0;
    int MLWIN = 0;
    int cwdm = 0;
    int MCWIN = 0;
    int MDWIN = 0;
    int lostMatches = 0;
    int gemsObtained = 0;
    int gemsSpent = 0;
    int accsecs = 0;
    int stdLegWin = 0;
    int brzLegWin = 0;
    int slvLegWin = 0;
    int gldLegWin = 0;
    int dmnLegWin = 0;
    // By card category 0 (basic) to 4 (diamond).
    int playerLoans[kNumCategories] = {0, 0, 0, 0, 0};
    int playerHires[kNumCategories] = {0, 0, 0, 0, 0};

private:
    static int _Get(const int (&list)[kNumCategories], int category);
    static void _Add(int (&list)[kNumCategories], int category, int n);
};
