#include "view/screens/prematch/MatchStatisticsRoutes.h"

#include "view/screens/prematch/MatchPreviousInfo.h"
#include "view/screens/shop/PremiumShopPopUp.h"
#include "view/screens/team/TeamLayer.h"

#include "system/core/VexaLogger.h"

namespace prematchroutes
{
bool OpenKickOff(CChampionship* championship, bool strategyRevealed)
{
    return CMatchPreviousInfo::Open(CMatchPreviousInfo::TMPIInitInfo(championship, strategyRevealed)) != nullptr;
}

void OpenTeamScreen(CEventData* event)
{
    CTeamLayer::TTLInitInfo info;
    info.eventData = event;
    info.assocTransfer = false;
    info.team = nullptr;
    if (CTeamLayer::Open(info) == nullptr)
        VexaLogger("ERROR", "CMatchStatistics: the team screen cannot be opened");
}

void OpenPremiumShop()
{
    VexaLogger("INFO", "CMatchStatistics: not enough premium currency for the reveal");
    CPremiumShopPopUp::AddPremiumShopPopUp();
}

CVexaLatentResult* OpenTicketOpportunity(const CShopPackDef*, int, int, int)
{
    // The opportunity popup comes with the shop screens.
    VexaLogger("INFO", "CMatchStatistics: a ticket opportunity would be offered (no opportunity popup yet)");
    return nullptr;
}
} // namespace prematchroutes
