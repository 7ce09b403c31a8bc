/*
 * Starts the countdown of the starter-pack offer by writing an end time into it. The offer is
 * looked up by the item id in the global settings, and the command ends at once, executed or
 * failed.
 */
#include "logic/commands/GameCmdOffers.h"

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "logic/OffersMgr.h"
#include "system/GlobalConfig.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cstdint>

void CGameCmdActivateStarterPackOffer::DoExecute()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    const CGlobalConfig::SGameSettings defaults;
    // Without a config the default settings stand in, so the id and duration below can be read
    // either way.
    const CGlobalConfig::SGameSettings& settings = config != nullptr ? config->GetGameSettings() : defaults;
    const CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    COffersMgr* offers = data != nullptr ? data->GetOffersMgr() : nullptr;
    COffersMgr::SOffer* offer = offers != nullptr ? offers->GetOfferForItemModif(settings.m_starterPackId) : nullptr;
    if (offer == nullptr)
    {
        VexaLogger("WARN", "CGameCmdActivateStarterPackOffer: no starter-pack offer (item %d) to start",
                   settings.m_starterPackId);
        ChangeState(eStateFailed, -1);
        return;
    }
    // Summed in 64 bits, with a negative duration counted as 0. A time of 2147483000 plus 1000
    // seconds gives 2147484000, which the next line cuts to 2147483647.
    const int64_t end = static_cast<int64_t>(CDataServices::Now()) + std::max(0, settings.m_starterPackOfferExpireSeconds);
    offer->endTime = std::min<int64_t>(end, INT32_MAX);
    VexaLogger("INFO", "CGameCmdActivateStarterPackOffer: the starter-pack offer ends at %lld",
               static_cast<long long>(offer->endTime));
    ChangeState(eStateExecuted, -1);
}
