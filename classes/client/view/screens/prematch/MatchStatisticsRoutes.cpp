#include "view/screens/prematch/MatchStatisticsRoutes.h"

#include "system/core/VexaLogger.h"

namespace prematchroutes
{
bool OpenKickOff(CChampionship*, bool)
{
    VexaLogger("WARN", "CMatchStatistics: the kick-off screen is not built yet");
    return false;
}

void OpenTeamScreen(bool)
{
    VexaLogger("WARN", "CMatchStatistics: the team screen is not built yet");
}

void OpenPremiumShop()
{
    // The premium-currency shop comes with the shop screens.
    VexaLogger("INFO", "CMatchStatistics: not enough premium currency for the reveal (no premium shop yet)");
}

CVexaLatentResult* OpenTicketOpportunity(const CShopPackDef*, int, int, int)
{
    // The opportunity popup comes with the shop screens.
    VexaLogger("INFO", "CMatchStatistics: a ticket opportunity would be offered (no opportunity popup yet)");
    return nullptr;
}
} // namespace prematchroutes
