/*
 * Offers one item or a card's healing for premium currency or a rewarded video, and reports the
 * outcome through one latent result shared by the whole class. The launchers choose what to offer,
 * some after a random draw, and pass a record to OpenPopup, which arms the shared result, runs
 * Init and pushes the layer. Either button leads to OnBuyUse, which runs a command; on success its
 * callback sets m_granted and pops the popup. OnPopFinished, or End as a fallback, then resolves
 * the result, so m_granted must be set before the pop.
 */
#include "view/screens/progress/OpportunityPopup.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/PlayerDef.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/commands/GameCmdCardCare.h"
#include "logic/commands/GameCmdResources.h"
#include "system/AdsMgr.h"
#include "system/MetricsGameEvents.h"
#include "system/MetricsMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"

#include "kengine/Sprite.h"

#include <cmath>

// A single static object that the next offer arms again, so a caller should read its value when it
// resolves, not after another popup has opened.
TVexaLatentResult<int> COpportunityPopup::ms_result;

namespace
{
// Null when there is no content manager; each caller then supplies its own fallback, such as a
// chance of 100.
const CPlayerDef* PlayerDef()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetPlayerDef() : nullptr;
}

// The launchers compare this draw with a percentage, and a draw equal to the chance passes: at 30,
// a draw of 30 is in and 31 is out. Without a randomizer the 0 passes any chance that is not
// negative.
int Draw()
{
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    return random != nullptr ? random->RandomInteger(0, 100) : 0;
}

bool AdAvailable(int zone)
{
    AdsMgr* ads = AdsMgr::GetInstance();
    return ads != nullptr && ads->IsAdAvailable(static_cast<AdType::EAdZone>(zone));
}
} // namespace

// --- Launchers ----------------------------------------------------------------------------------

TVexaLatentResult<int>* COpportunityPopup::OpenPopup(const TOPInitInfo& info)
{
    // Tested before a layer is taken, because arming the shared result again would disturb the
    // caller still waiting on it.
    if (ms_result.IsPending())
        return TVexaLatentResult<int>::FailedResult(-1);
    CGameScene* scene = OpeningScene(eOnCurrentScene);
    COpportunityPopup* popup = scene != nullptr ? TakeLayer<COpportunityPopup>() : nullptr;
    if (popup == nullptr)
    {
        VexaLogger("ERROR", "COpportunityPopup: no scene or layout for the offer (ad zone %d)", info.adZone);
        return TVexaLatentResult<int>::FailedResult(-1);
    }
    // Armed before the popup's Init and resolved again if that fails; left pending, it would make
    // later OpenPopup calls return the failed result.
    ms_result.Init();
    if (!popup->Init(info))
    {
        ms_result.ResolveWithResult(false, 0, -1);
        return TVexaLatentResult<int>::FailedResult(-1);
    }
    scene->PushLayer(popup);
    VexaLogger("INFO", "COpportunityPopup: offer in ad zone %d, %s, price %d", info.adZone,
               popup->IsVideoAvailable() ? "video" : "no video", popup->GetPrice());
    return &ms_result;
}

bool COpportunityPopup::CanLaunchKeyOpp()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    // The refusals come before AddHit, so neither owning a key nor losing the draw adds a hit to
    // the ad zone.
    if (player == nullptr || player->GetItemAmount(kKeyItem) > 0)
        return false;
    const CPlayerDef* def = PlayerDef();
    if (Draw() > (def != nullptr ? def->probOppKey : 100))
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
        // Price and quantity stay 0 in the record, which makes Init take the pack's own. The tests
        // of CanLaunchKeyOpp are not repeated here, so a caller asks it first.
        TOPInitInfo info;
        info.pack = pack;
        info.adZone = AdType::eZoneKeys;
        return OpenPopup(info);
    }
    return nullptr;
}

TVexaLatentResult<int>* COpportunityPopup::LaunchAccOppPopUp(int secondsLeft)
{
    // Both limits are inclusive: 60 and 36000 pass, 59 and 36001 do not. Null means no offer was
    // made, while a popup that could not open gives a failed result instead, so callers must
    // handle both.
    if (secondsLeft < kMinAccSeconds || secondsLeft > kMaxAccSeconds)
        return nullptr;
    const CPlayerDef* def = PlayerDef();
    if (Draw() > (def != nullptr ? def->probOppAccelerator : 100))
        return nullptr;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return nullptr;
    for (const CShopPackDef* pack : content->GetShopPacksByCategory(kAcceleratorCategory))
    {
        // The pack itself decides whether it suits the time left; the first that does is offered,
        // so the order within the category matters.
        if (!pack->CanAccTaskByAdd(secondsLeft))
            continue;
        TOPInitInfo info;
        info.pack = pack;
        info.adZone = AdType::eZoneAccelerator;
        return OpenPopup(info);
    }
    return nullptr;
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
    const CPlayerDef* player = PlayerDef();
    const float factor = player != nullptr ? player->healParams.offer : CPlayerDef::SHealParams().offer;
    // A heal cost of 125 with a factor of 0.5 gives 62.5, cut to 62 below. The product stays a
    // double until its range is checked, because converting an out-of-range double to int is
    // undefined; a NaN fails the comparison and also ends as 0.
    const double price = def != nullptr ? static_cast<double>(def->GetHealCost(card->GetInjuryDaysLeft())) * factor : 0.0;
    // A factor out of all reason in the table gives no price rather than an overflow.
    info.price = price > 0.0 && price < 2147483647.0 ? static_cast<int>(std::trunc(price)) : 0;
    return info;
}

TVexaLatentResult<int>* COpportunityPopup::LaunchHealOppPopUp(CCardData* card)
{
    TOPInitInfo info = HealOffer(card);
    const CPlayerDef* player = PlayerDef();
    // A lost draw only removes the video; the popup still opens with its price. A won one does not
    // promise the video, since Init also needs an available ad and makes a second draw against
    // HealVideoChance.
    info.noVideo = Draw() > (player != nullptr ? player->probOppHeal : 100);
    return OpenPopup(info);
}

int COpportunityPopup::HealVideoChance(int category, int daysLeft)
{
    const CPlayerDef* player = PlayerDef();
    // A named local, so that the reference below stays valid for the whole function when there is
    // no player definition.
    const CPlayerDef::SHealParams defaults;
    const CPlayerDef::SHealParams& heal = player != nullptr ? player->healParams : defaults;
    const auto found = heal.adProbs.find(category);
    // An unlisted category starts from 150. With a dayRestAdProb of 20, five days left give 150 +
    // 20 x (1 - 5) = 70, and one day left gives the full 150. The sum is made in long long against
    // overflow and then held within -1000 to 1000, so it can lie outside 0 to 100: above 100 it
    // wins against every draw, below 0 it loses.
    const long long chance = static_cast<long long>(found != heal.adProbs.end() ? found->second : 150) +
                             static_cast<long long>(heal.dayRestAdProb) * (1 - static_cast<long long>(daysLeft));
    return chance < -1000 ? -1000 : chance > 1000 ? 1000 : static_cast<int>(chance);
}

const char* COpportunityPopup::GetDescId(int zone)
{
    switch (zone)
    {
    case AdType::eZonePuTeam: return "##IDS_VIDEOADS_POWERUP_TEXT##";
    case AdType::eZoneTickets: return "##IDS_VIDEOADS_TICKETS_TEXT##";
    case AdType::eZoneAccelerator: return "##IDS_VIDEOADS_SPEEDUP_TEXT##";
    case AdType::eZoneKeys: return "##IDS_VIDEOADS_KEYS_TEXT##";
    case AdType::eZoneHeal: return "##IDS_VIDEOADS_HEAL_TEXT##";
    default: return "";
    }
}

// --- The popup ----------------------------------------------------------------------------------

COpportunityPopup::~COpportunityPopup()
{
    // Called while this class's part still exists: after this destructor, virtual calls no longer
    // reach the End below, and a caller still waiting would get no answer from it.
    End();
}

const CBaseCCBLayer::TMemberTable* COpportunityPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tituloLbl", &COpportunityPopup::m_title),
        Member("textLbl", &COpportunityPopup::m_text),
        Member("premio1Lbl", &COpportunityPopup::m_prize1),
        Member("premio2Lbl", &COpportunityPopup::m_prize2),
        Member("videoLbl", &COpportunityPopup::m_videoLbl),
        Member("precioLbl", &COpportunityPopup::m_priceLbl),
        Member("closeBtn", &COpportunityPopup::m_closeBtn),
        Member("videoBtn", &COpportunityPopup::m_videoBtn),
        Member("premiumBtn", &COpportunityPopup::m_premiumBtn),
        Member("nodeIcon", &COpportunityPopup::m_icon),
    };
    return &kMembers;
}

bool COpportunityPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TOPInitInfo*>(&info);
    // Has to outlive the reference below. With a record of another type the popup acts as an item
    // offer without a pack, in zone 0.
    const TOPInitInfo none;
    const TOPInitInfo& offer = record != nullptr ? *record : none;
    m_granted = false;
    m_waitingReward = false;
    m_buying = false;
    m_heal = offer.heal;
    m_adZone = offer.adZone;
    m_card = nullptr;
    m_pack = nullptr;
    std::string title;
    std::string text;
    kengine::Node* icon = nullptr;
    if (m_heal)
    {
        // Heal mode takes the price exactly as the record gives it, even 0, since there is no pack
        // to fall back on.
        m_price = offer.price;
        m_quantity = offer.quantity;
        title = offer.title;
        text = offer.text;
        m_card = offer.card;
        if (!offer.icon.empty())
            if (kengine::Sprite* sprite = kengine::Sprite::createWithSpriteFrameName(offer.icon))
            {
                sprite->setScale(kHealIconScale);
                icon = sprite;
            }
        SetLocalizedText(m_text, GetDescId(m_adZone), {m_card != nullptr ? m_card->GetCompactName() : std::string()});
    }
    else
    {
        m_pack = offer.pack;
        const double packPrice = m_pack != nullptr ? static_cast<double>(m_pack->GetPrice()) : 0.0;
        // A positive price in the offer wins. Otherwise the pack's price is truncated, so 4.99
        // would become 4, and one that is not positive or does not fit an int becomes 0. The same
        // number is shown on the label and sent with the purchase command.
        m_price = offer.price > 0 ? offer.price
                                  : (packPrice > 0.0 && packPrice < 2147483647.0 ? static_cast<int>(std::trunc(packPrice)) : 0);
        m_quantity = offer.quantity > 0 ? offer.quantity : (m_pack != nullptr ? m_pack->GetQuantity() : 0);
        title = m_pack != nullptr ? m_pack->GetName() : std::string();
        text = m_pack != nullptr ? m_pack->GetDescription() : std::string();
        icon = m_pack != nullptr ? m_pack->GetItemIcon() : nullptr;
        SetLocalizedText(m_text, GetDescId(m_adZone));
    }
    SetLocalizedText(m_title, "##IDS_VIDEOADS_POPUP_TITLE##");
    SetLocalizedText(m_prize1, title);
    SetLocalizedText(m_prize2, text);
    SetText(m_priceLbl, std::to_string(m_price));
    SetLocalizedText(m_videoLbl, "##IDS_VIDEOADS_POPUP_VIDEO_BTN##");
    if (m_icon != nullptr)
    {
        // The holder is emptied first, so a repeated Init does not stack a second icon over the
        // old one.
        m_icon->removeAllChildrenWithCleanup(true);
        if (icon != nullptr)
            m_icon->addChild(icon);
    }
    InitComponent(m_premiumBtn, CCustomButton::TCustomButtonInitInfo(
                                    this, "", kengine::cccontrol_selector(&COpportunityPopup::OnBuyUsePremiumButtonCB)));
    InitComponent(m_videoBtn, CCustomButton::TCustomButtonInitInfo(
                                  this, "", kengine::cccontrol_selector(&COpportunityPopup::OnBuyUseAdButtonCB)));
    InitComponent(m_closeBtn, CCustomButton::TCustomButtonInitInfo(
                                  this, "", kengine::cccontrol_selector(&COpportunityPopup::OnCancelButtonCB)));
    if (AdsMgr* ads = AdsMgr::GetInstance())
        ads->AddHit(static_cast<AdType::EAdZone>(m_adZone));
    // With noVideo set the ad manager is not asked for availability. The answer is a snapshot for
    // the button and the animation; the video button's handler asks again when pressed.
    m_video = !offer.noVideo && AdAvailable(m_adZone);
    if (m_video && m_heal)
    {
        const CCardDef* def = m_card != nullptr ? m_card->GetCardDef() : nullptr;
        const int days = m_card != nullptr ? m_card->GetInjuryDaysLeft() : 0;
        // Heal offers must also win this draw, made only while a video is still possible. Without
        // a card it uses category 0 and 0 days left.
        m_video = HealVideoChance(def != nullptr ? def->GetCategory() : 0, days) >= Draw();
    }
    if (m_videoBtn != nullptr)
        m_videoBtn->setEnabled(m_video);
    if (m_premiumBtn != nullptr)
        m_premiumBtn->setEnabled(true);
    RunAnimation(m_video ? "video" : "novideo");
    return IsInitialised();
}

void COpportunityPopup::End()
{
    // This block must run before m_pack is cleared below, because GetResult reads it. The pending
    // test keeps a result already resolved by OnPopFinished from being resolved twice.
    if (IsInitialised())
    {
        // A popup taken down without its pop still answers its caller.
        if (ms_result.IsPending())
            ms_result.ResolveWithResult(true, m_granted ? GetResult() : 0);
        if (m_icon != nullptr)
            m_icon->removeAllChildrenWithCleanup(true);
    }
    m_waitingReward = false;
    m_buying = false;
    m_pack = nullptr;
    m_card = nullptr;
    CBaseCCBLayer::End();
}

int COpportunityPopup::GetResult() const
{
    if (m_heal)
        return 1;
    // The key pack gives 127, for example. Without a pack the 0 equals the value for an offer not
    // taken.
    return m_pack != nullptr ? m_pack->GetObjectId() : 0;
}

void COpportunityPopup::OnBuyUsePremiumButtonCB(kengine::Object*, unsigned int)
{
    OnBuyUse(false);
}

void COpportunityPopup::OnBuyUseAdButtonCB(kengine::Object*, unsigned int)
{
    AdsMgr* ads = AdsMgr::GetInstance();
    if (m_buying || m_waitingReward || ads == nullptr || !ads->IsAdAvailable(static_cast<AdType::EAdZone>(m_adZone)))
        return;
    // Listener and flag are in place before ShowAd, so a reward signalled during that call is
    // still handled. The group number lets OnAdRewarded drop just this listener.
    Relisten(ads->m_events.eOnAdRewarded, this, &COpportunityPopup::OnAdRewarded, kRewardGroup);
    m_waitingReward = true;
    ads->ShowAd(static_cast<AdType::EAdZone>(m_adZone));
    RunAnimation("novideo");
}

void COpportunityPopup::OnAdRewarded(AdsMgr*)
{
    // Lets one shown ad pay out once: a repeated signal finds the flag cleared and is ignored.
    if (!m_waitingReward)
        return;
    m_waitingReward = false;
    StopListening(kRewardGroup);
    OnBuyUse(true);
}

bool COpportunityPopup::OnBuyUse(bool free)
{
    // Both ways of paying meet here, so this one test stops a second command while the first is
    // unanswered. The return value tells whether a command was started, not whether it succeeded.
    if (m_buying)
        return false;
    return m_heal ? OnBuyUseHeal(free) : OnBuyUseItem(free);
}

bool COpportunityPopup::OnBuyUseItem(bool free)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || m_pack == nullptr)
        return false;
    CGameCmdBuyItem::TInitInfo buy;
    buy.saveMode = CGameCommand::eSaveNone;
    buy.lockInput = true;
    buy.packId = m_pack->GetID();
    buy.free = free;
    buy.price = m_price;
    buy.amount = m_quantity;
    // A throwaway command with the same data tells whether the real one could run. Asking before
    // m_buying is set leaves the buttons usable after a refusal.
    CGameCmdBuyItem probe;
    probe.Init(buy);
    if (!probe.CanExecute())
        return false;
    // Set before the command runs, because the callback clears it: if the answer came at once,
    // setting the flag afterwards would leave the buttons locked.
    m_buying = true;
    Await(commands->RunCommand<CGameCmdBuyItem>(buy), this, &COpportunityPopup::OnBuyItemCB);
    return true;
}

// Follows the item path step by step, with the card in place of the pack, and shares its callback.
// A change to the order of probe, flag and command in one belongs in the other too.
bool COpportunityPopup::OnBuyUseHeal(bool free)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || m_card == nullptr)
        return false;
    CGameCmdModifyInjury::TInitInfo heal;
    heal.lockInput = true;
    heal.cardDataId = m_card->GetDataID();
    heal.heal = true;
    heal.free = free;
    heal.price = m_price;
    CGameCmdModifyInjury probe;
    probe.Init(heal);
    if (!probe.CanExecute())
        return false;
    m_buying = true;
    Await(commands->RunCommand<CGameCmdModifyInjury>(heal), this, &COpportunityPopup::OnBuyItemCB);
    return true;
}

void COpportunityPopup::OnBuyItemCB(CVexaLatentObject* result)
{
    m_buying = false;
    // The offer counts as taken only once its command went through; a failed one leaves the
    // popup open, its buttons usable again.
    if (result == nullptr || !result->IsSucceeded())
    {
        VexaLogger("WARN", "COpportunityPopup: the offer in ad zone %d could not be taken (code %d)", m_adZone,
                   result != nullptr ? result->GetErrorCode() : -1);
        return;
    }
    // Set before the pop, since OnPopFinished and End turn it into the caller's result and
    // otherwise report 0.
    m_granted = true;
    VexaLogger("INFO", "COpportunityPopup: offer taken in ad zone %d, result %d", m_adZone, GetResult());
    if (CGameScene* scene = OpeningScene(eOnCurrentScene))
        scene->PopLayer(this);
}

void COpportunityPopup::OnCancelButtonCB(kengine::Object*, unsigned int)
{
    // Closing is refused while a command is unanswered, so the popup does not report 0 for a
    // purchase that then goes through.
    if (m_buying)
        return;
    if (CGameScene* scene = OpeningScene(eOnCurrentScene))
        scene->PopLayer(this);
}

void COpportunityPopup::OnPopFinished()
{
    CBaseCCBLayer::OnPopFinished();
    // A popup closed without a purchase also resolves as succeeded, with 0, so callers tell the
    // two apart by the value and not by the success flag. End may have answered already, hence the
    // pending test.
    if (ms_result.IsPending())
        ms_result.ResolveWithResult(true, m_granted ? GetResult() : 0);
    if (m_granted)
    {
        SGameMetricDataRewardedAd record(m_adZone);
        if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
            metrics->Signal(record);
    }
}
