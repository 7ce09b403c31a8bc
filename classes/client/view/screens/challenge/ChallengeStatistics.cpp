/*
 * Opens the match statistics for a championship; a null one gives false quietly, while a screen
 * that fails to open also logs an error.
 */
#include "system/core/VexaLogger.h"
#include "view/screens/challenge/ChallengeScreenSupport.h"
#include "view/screens/prematch/MatchStatistics.h"

bool challengescreens::OpenStatistics(CChampionship* championship)
{
    if (championship == nullptr)
        return false;
    if (CMatchStatistics::Open(championship) == nullptr)
    {
        VexaLogger("ERROR", "CChallengeSlot: the statistics screen cannot be opened");
        return false;
    }
    return true;
}
