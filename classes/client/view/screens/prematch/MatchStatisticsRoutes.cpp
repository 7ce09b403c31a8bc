/*
 * Turns a choice on the statistics screen into the open call of the target screen. Each function
 * fills the record its target needs and passes back no more than the caller can act on: a flag, a
 * latent answer, or nothing beyond a log line.
 */
#include "view/screens/prematch/MatchStatisticsRoutes.h"

#include "view/screens/prematch/MatchPreviousInfo.h"
#include "view/screens/progress/OpportunityPopup.h"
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

CVexaLatentResult* OpenTicketOpportunity(const CShopPackDef* pack, int price, int quantity, int adZone)
{
    COpportunityPopup::TOPInitInfo offer;
    offer.pack = pack;
    offer.price = price;
    offer.quantity = quantity;
    offer.adZone = adZone;
    TVexaLatentResult<int>* answer = COpportunityPopup::OpenPopup(offer);
    // A failed answer counts as an offer that was not shown, so the caller gets null instead of a
    // result to wait on. The null test must stay first.
    return answer != nullptr && !answer->IsFailed() ? answer : nullptr;
}
} // namespace prematchroutes
