#include "system/core/VexaLogger.h"
#include "view/screens/challenge/ChallengeScreenSupport.h"

bool challengescreens::OpenStatistics(CChampionship* championship)
{
    if (championship == nullptr)
        return false;
    VexaLogger("WARN", "CChallengeSlot: the statistics screen is not built yet");
    return false;
}
