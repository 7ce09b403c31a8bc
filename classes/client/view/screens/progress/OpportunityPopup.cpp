#include "view/screens/progress/OpportunityPopup.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "logic/GameRandomizer.h"
#include "system/AdsMgr.h"
#include "system/core/VexaLogger.h"

#include <cmath>

TVexaLatentResult<int>* COpportunityPopup::OpenPopup(const TOPInitInfo& info)
{
    VexaLogger("INFO", "COpportunityPopup: no video offer can be shown (ad zone %d)", info.adZone);
    return TVexaLatentResult<int>::FailedResult(-1);
}

COpportunityPopup::TOPInitInfo COpportunityPopup::HealOffer(CCardData* card)
{
    TOPInitInfo info;
    info.heal = true;
    info.icon = kHealIcon;
    info.adZone = AdType::eZoneHeal;
    info.title = "##IDS_VIDEOADS_HEAL_ITEM_TITLE##";
    info.text = "##IDS_VIDEOADS_HEAL_ITEM_DESC##";
    info.card = card;
    const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content != nullptr ? content->GetPlayerDef() : nullptr;
    const float factor = player != nullptr ? player->healParams.offer : CPlayerDef::SHealParams().offer;
    const double price = def != nullptr ? static_cast<double>(def->GetHealCost(card->GetInjuryDaysLeft())) * factor : 0.0;
    // A factor out of all reason in the table gives no price rather than an overflow.
    info.price = price > 0.0 && price < 2147483647.0 ? static_cast<int>(std::trunc(price)) : 0;
    return info;
}

bool COpportunityPopup::CanLaunchKeyOpp()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    if (player == nullptr || player->GetItemAmount(kKeyItem) > 0)
        return false;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* def = content != nullptr ? content->GetPlayerDef() : nullptr;
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    const int draw = random != nullptr ? random->RandomInteger(0, 100) : 0;
    if (draw > (def != nullptr ? def->probOppKey : 100))
        return false;
    AdsMgr* ads = AdsMgr::GetInstance();
    if (ads == nullptr)
        return false;
    ads->AddHit(AdType::eZoneKeys);
    return ads->IsAdAvailable(AdType::eZoneKeys);
}

TVexaLatentResult<int>* COpportunityPopup::LaunchKeyOppPopUp()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return nullptr;
    for (const CShopPackDef* pack : content->GetShopPacksByCategory(kKeyPackCategory))
    {
        if (pack->GetObjectId() != kKeyItem || !pack->IsAdAllowed())
            continue;
        TOPInitInfo info;
        info.pack = pack;
        info.adZone = AdType::eZoneKeys;
        return OpenPopup(info);
    }
    return nullptr;
}

TVexaLatentResult<int>* COpportunityPopup::LaunchAccOppPopUp(int duration)
{
    TOPInitInfo info;
    info.title = "##IDS_OPP_ACC_TITLE##";
    info.text = std::to_string(duration);
    return OpenPopup(info);
}

TVexaLatentResult<int>* COpportunityPopup::LaunchHealOppPopUp(CCardData* card)
{
    TOPInitInfo info = HealOffer(card);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content != nullptr ? content->GetPlayerDef() : nullptr;
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    const int draw = random != nullptr ? random->RandomInteger(0, 100) : 0;
    info.noVideo = draw > (player != nullptr ? player->probOppHeal : 100);
    return OpenPopup(info);
}
