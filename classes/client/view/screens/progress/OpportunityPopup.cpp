#include "view/screens/progress/OpportunityPopup.h"

#include "system/core/VexaLogger.h"

TVexaLatentResult<int>* COpportunityPopup::OpenPopup(const TOPInitInfo& info)
{
    VexaLogger("INFO", "COpportunityPopup: no video offer can be shown (ad zone %d)", info.adZone);
    return TVexaLatentResult<int>::FailedResult(-1);
}
