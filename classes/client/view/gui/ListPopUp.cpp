/*
 * Fills a list popup in one of three modes and turns its buttons into purchase, accelerator or
 * video-reward actions. The openers pass through one static result, which stays pending until the
 * popup leaves the stack, and that pending state blocks a second opening. In accelerator mode the
 * game clock drives Tick, which refreshes the bar, the time and the price until the task ends,
 * then pops the popup. Each row picks one button from its mode, the owned count and its pack, and
 * starts its command from that button. Layers may be reused, so both Init methods reset the state
 * of the last use before building anything.
 */
#include "view/gui/ListPopUp.h"

#include "view/gui/BarGraph.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/RewardSlots.h"
#include "view/screens/shop/PremiumShopPopUp.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/TaskDefs.h"
#include "data/CityData.h"
#include "data/TaskData.h"
#include "system/AdsMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "data/GamePlayerData.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/commands/GameCmdResources.h"
#include "view/gui/GameScene.h"
#include "system/core/GameTimeMgr.h"

#include <algorithm>
#include <cmath>
#include <memory>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
// The seconds of the power-up that an accelerator pack sells, and the pack's whole price.
std::vector<std::pair<int, int>> AcceleratorPacks()
{
    // Pairs keep the content's order, which CalcPremiumCost relies on. A pack whose power-up or
    // modifier is not found still enters the list with 0 seconds, and the calculation then counts
    // it as a single pack instead of dividing by zero.
    std::vector<std::pair<int, int>> packs;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return packs;
    for (const CShopPackDef* pack : content->GetShopPacksByCategory(CItemDef::eCategoryAccelerators))
    {
        const auto* powerup = content->FindDefinition<CPowerupDef>(pack->GetObjectId());
        const CModifierDef* modifier = powerup != nullptr ? powerup->GetModifierDef() : nullptr;
        packs.emplace_back(modifier != nullptr ? modifier->GetValue() : 0, static_cast<int>(pack->GetPrice()));
    }
    return packs;
}
} // namespace

// ---------------------------------------------------------------- CPopupItemSlot

CPopupItemSlot::~CPopupItemSlot()
{
    // Virtual dispatch is already limited to this class inside a destructor, so this runs the End
    // below and then the base one.
    End();
}

const CBaseCCBLayer::TMemberTable* CPopupItemSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nombre_v2", &CPopupItemSlot::m_nameLabel),
        Member("descripcion_v2", &CPopupItemSlot::m_descriptionLabel),
        Member("cantidad", &CPopupItemSlot::m_ownedLabel),
        Member("tiempo_v2", &CPopupItemSlot::m_durationLabel),
        Optional("packCantidad", &CPopupItemSlot::m_packQuantityLabel),
        Member("iconContainer", &CPopupItemSlot::m_iconContainer),
        Member("useButton", &CPopupItemSlot::m_useButton),
        Member("nodePremiumBtn", &CPopupItemSlot::m_premiumNode),
        Member("premiumBtn", &CPopupItemSlot::m_premiumButton),
        Member("precio_v2", &CPopupItemSlot::m_premiumPrice),
        Member("nodeCoinButton", &CPopupItemSlot::m_coinNode),
        Member("coinButton", &CPopupItemSlot::m_coinButton),
        Member("priceCoin", &CPopupItemSlot::m_coinPrice),
        Member("nodeVideoBtn", &CPopupItemSlot::m_videoNode),
        Member("videoBtn", &CPopupItemSlot::m_videoButton),
    };
    return &kMembers;
}

// Names the layout may use for its control handlers; anything else yields null. The video handler
// can be reached from here and from the button bound in Init, and its waiting flag makes a second
// call for the same press harmless.
kengine::SEL_ControlHandler CPopupItemSlot::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onUseButton"))
        return kengine::cccontrol_selector(&CPopupItemSlot::OnUseButtonCB);
    if (Is(name, "onVideo"))
        return kengine::cccontrol_selector(&CPopupItemSlot::OnAdButtonCB);
    return nullptr;
}

// All four button groups are hidden first, then one is shown: an owned accelerator gets "use", a
// pack allowed for ads gets the video, a coin pack gets coins, and everything else, including a
// row with no pack, gets the premium button. With no player data the owned count is 0, so "use"
// cannot appear.
bool CPopupItemSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    // The record is copied because the button callbacks read it long after Init has returned. A
    // record of another type falls back to the defaults: accelerate mode, no task, price 0.
    m_info = record != nullptr ? *record : TSlotInitInfo();
    // A row given back while waiting for its video grants nothing later.
    StopListening(kAdLink);
    m_waitingReward = false;
    m_adZone = -1;
    if (!CBaseItemSlot::Init(info))
        return false;
    Show(m_useButton, false);
    Show(m_premiumNode, false);
    Show(m_videoNode, false);
    Show(m_coinNode, false);
    const CGamePlayerData* player = itemslots::PlayerData();
    const int owned = player != nullptr ? player->GetItemAmount(_ItemId()) : 0;
    SetText(m_ownedLabel, itemslots::HaveText(std::to_string(owned)));
    auto bind = [this](CCustomButton* button, kengine::SEL_ControlHandler handler)
    {
        if (button != nullptr)
            button->Init(CCustomButton::TCustomButtonInitInfo(this, "", handler));
    };
    bind(m_premiumButton, kengine::cccontrol_selector(&CPopupItemSlot::OnBuyUsePremiumButtonCB));
    bind(m_coinButton, kengine::cccontrol_selector(&CPopupItemSlot::OnBuyUseCoinButtonCB));
    bind(m_videoButton, kengine::cccontrol_selector(&CPopupItemSlot::OnAdButtonCB));
    SetText(m_coinPrice, Utils::FormatNumber(m_info.price, true));
    SetText(m_premiumPrice, Utils::FormatNumber(m_info.price, false));
    const CShopPackDef* pack = GetPack();
    if (m_info.modeOfUse == eModeAccelerate && owned > 0)
    {
        if (m_useButton != nullptr)
            m_useButton->Init(CCustomButton::TCustomButtonInitInfo(
                this, "##IDS_BT_USE##", kengine::cccontrol_selector(&CPopupItemSlot::OnUseButtonCB)));
        Show(m_useButton, true);
    }
    else if (pack != nullptr && pack->IsAdAllowed())
    {
        Show(m_videoNode, true);
        // CheckAdAllowed also chooses m_adZone, which OnAdButtonCB needs, so it must run before
        // the button can work. With no ad ready the button stays visible but disabled.
        if (m_videoButton != nullptr)
            m_videoButton->setEnabled(CheckAdAllowed(pack));
    }
    else if (pack != nullptr && pack->GetCurrencyType() == CShopPackDef::eCurrencyCoins)
        Show(m_coinNode, true);
    else
        Show(m_premiumNode, true);
    return IsInitialised();
}

// Clearing the flag here means a reward event that arrives after the row has ended grants nothing.
void CPopupItemSlot::End()
{
    m_waitingReward = false;
    CBaseItemSlot::End();
}

int CPopupItemSlot::_ItemId() const
{
    return GetItemId();
}

bool CPopupItemSlot::_IsAccelerator() const
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const auto* item = content != nullptr ? content->FindDefinition<CItemDef>(_ItemId()) : nullptr;
    return item != nullptr && item->GetCategory() == CItemDef::eCategoryAccelerators;
}

// More than a query: it stores the ad zone in m_adZone and reports a hit for that zone to the ads
// manager each time it gets that far. The zone stays set even when the answer is false because no
// ad is ready, so the press handler asks for availability again.
bool CPopupItemSlot::CheckAdAllowed(const CShopPackDef* pack)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const auto* item = content != nullptr && pack != nullptr ? content->FindDefinition<CItemDef>(pack->GetObjectId())
                                                             : nullptr;
    if (item == nullptr || pack->GetCategory() != CItemDef::eCategoryResources)
        return false;
    if (item->GetSubcategory() == 1)
        m_adZone = AdType::eZoneTickets;
    else if (item->GetSubcategory() == 5)
        m_adZone = AdType::eZoneRecovery;
    else
        return false;
    AdsMgr* ads = AdsMgr::GetInstance();
    if (ads == nullptr)
        return false;
    ads->AddHit(static_cast<AdType::EAdZone>(m_adZone));
    return pack->IsAdAllowed() && ads->IsAdAvailable(static_cast<AdType::EAdZone>(m_adZone));
}

// Spends an owned accelerator on the row's task, or passes -1 when the row has no task. The owned
// count is read again afterwards, so a row that has reached 0 swaps its use button for the premium
// one without being rebuilt.
void CPopupItemSlot::OnUseButtonCB(kengine::Object*, unsigned int)
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (_IsAccelerator() && player != nullptr)
    {
        RunAnimation("acelerar");
        player->UseAccelerator(_ItemId(), m_info.task != nullptr ? m_info.task->GetDataID() : -1, false);
    }
    const CGamePlayerData* data = itemslots::PlayerData();
    const int owned = data != nullptr ? data->GetItemAmount(_ItemId()) : 0;
    Show(m_useButton, owned > 0);
    Show(m_premiumNode, owned == 0);
}

// Returns true only when a purchase or an accelerator use has been started; the coin button takes
// false as its cue to offer coin packs. Both buy modes share one path here, while accelerate mode
// pays and uses in a single call, told apart from using an owned item by the last argument, true
// here and false in OnUseButtonCB.
bool CPopupItemSlot::OnBuyUse()
{
    if (m_info.modeOfUse == eModeBuy || m_info.modeOfUse == eModeBuyAndUse)
    {
        CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
        if (commands == nullptr || GetDefinition() == nullptr)
            return false;
        CGameCmdBuyItem::TInitInfo buy;
        buy.saveMode = CGameCommand::eSaveNone;
        buy.lockInput = true;
        // A shop row's definition is the pack itself, so its ID is the pack's. Accelerator rows
        // hold an item definition instead and must not reach this branch; their mode keeps them
        // out.
        buy.packId = GetDefinition()->GetID();
        // A throwaway command built from the same data answers whether the purchase can go ahead,
        // so a refusal is known before anything runs. The unique_ptr frees it on both paths.
        std::unique_ptr<CGameCmdBuyItem> probe(CGameCommand::CreateAndInit<CGameCmdBuyItem>(buy));
        if (!probe->CanExecute())
            return false;
        Await(commands->RunCommand<CGameCmdBuyItem>(buy), this, &CPopupItemSlot::OnBuyItemCB);
        return true;
    }
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (m_info.modeOfUse == eModeAccelerate && _IsAccelerator() && player != nullptr)
    {
        if (!player->UseAccelerator(_ItemId(), m_info.task != nullptr ? m_info.task->GetDataID() : -1, true))
            return false;
        RunAnimation("acelerar");
        return true;
    }
    return false;
}

void CPopupItemSlot::OnBuyUsePremiumButtonCB(kengine::Object*, unsigned int)
{
    OnBuyUse();
}

void CPopupItemSlot::OnBuyUseCoinButtonCB(kengine::Object*, unsigned int)
{
    if (OnBuyUse())
        return;
    // Short of coins: the coin packs, bought with premium currency, over this popup.
    CGameScene* scene = popupopener::CurrentScene();
    auto* popup = scene != nullptr ? popupopener::TakeLayer<CListPopUp>() : nullptr;
    if (popup == nullptr)
        return;
    // Init and PushLayer are called directly, not through _OpenShared, because the shared result
    // may still be pending for the popup underneath and would refuse a second opening. This
    // popup's m_bOpen therefore stays false, and closing it leaves that result untouched.
    CListPopUp::TLPInitInfo shop;
    shop.mode = CListPopUp::eModeShop;
    shop.title = Localized("##IDS_RES_MONEDA##");
    shop.category = CItemDef::eCategoryResources;
    shop.subcategory = 0;
    shop.modeOfUse = eModeBuyAndUse;
    if (popup->Init(shop))
        scene->PushLayer(popup, false);
}

// Presses are ignored while a reward is awaited, so one row cannot queue two grants. Availability
// is asked again here since it may have changed after Init enabled the button.
void CPopupItemSlot::OnAdButtonCB(kengine::Object*, unsigned int)
{
    AdsMgr* ads = AdsMgr::GetInstance();
    if (ads == nullptr || m_adZone < 0 || m_waitingReward || !ads->IsAdAvailable(static_cast<AdType::EAdZone>(m_adZone)))
        return;
    // The listener and the flag are set before ShowAd, so a reward raised during that call is not
    // missed.
    Relisten(ads->m_events.eOnAdRewarded, this, &CPopupItemSlot::OnAdRewarded, kAdLink);
    m_waitingReward = true;
    ads->ShowAd(static_cast<AdType::EAdZone>(m_adZone));
}

// The event belongs to the ads manager and not to a row, so the flag tells whether this row asked
// for the video. It is cleared before the command runs, which limits one video to one grant.
void CPopupItemSlot::OnAdRewarded(AdsMgr*)
{
    if (!m_waitingReward)
        return;
    m_waitingReward = false;
    StopListening(kAdLink);
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || GetDefinition() == nullptr)
        return;
    CGameCmdBuyItem::TInitInfo buy;
    buy.lockInput = true;
    buy.packId = GetDefinition()->GetID();
    buy.free = true;
    VexaLogger("INFO", "CPopupItemSlot: video watched, pack %d granted", buy.packId);
    Await(commands->RunCommand<CGameCmdBuyItem>(buy), this, &CPopupItemSlot::OnBuyItemCB);
}

// A failed purchase leaves the popup open so the player can try again; only success takes a layer
// off the scene.
void CPopupItemSlot::OnBuyItemCB(CVexaLatentObject* latent)
{
    if (latent == nullptr || !latent->IsSucceeded())
        return;
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(CSceneLayer::eEntryAnimOwn);
}

// ---------------------------------------------------------------- CListPopUp

CVexaLatentResult CListPopUp::ms_openLResult;

CVexaLatentResult* CListPopUp::_OpenShared(const TLPInitInfo& info)
{
    // A refused caller gets a separate failed result, so the pending one still reports to whoever
    // opened the visible popup.
    if (ms_openLResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    // Armed before the popup is built, so that a failure has a pending result to resolve. Callers
    // receive a pointer to one static object which the next opening arms again; it describes their
    // popup only until then.
    ms_openLResult.Init();
    if (!OpenPopUp(info))
        ms_openLResult.Resolve(false, -1);
    return &ms_openLResult;
}

CVexaLatentResult* CListPopUp::OpenAcceleratorsPopUp(const CTaskData* task)
{
    TLPInitInfo info;
    info.mode = eModeAccelerators;
    info.task = task;
    return _OpenShared(info);
}

CVexaLatentResult* CListPopUp::OpenInfoPopUp(const std::string& title, const std::string& text)
{
    TLPInitInfo info;
    info.mode = eModeInfo;
    info.title = title;
    info.text = text;
    return _OpenShared(info);
}

CVexaLatentResult* CListPopUp::OpenShopItemList(const std::string& title, int category, int subcategory,
                                                int modeOfUse)
{
    TLPInitInfo info;
    info.mode = eModeShop;
    info.title = title;
    info.category = category;
    info.subcategory = subcategory;
    info.modeOfUse = modeOfUse;
    return _OpenShared(info);
}

bool CListPopUp::OpenPopUp(const TLPInitInfo& info)
{
    // Pushed on the scene the view director runs now (the city's, once the city exists).
    CGameScene* scene = popupopener::CurrentScene();
    CListPopUp* popup = scene != nullptr ? popupopener::TakeLayer<CListPopUp>() : nullptr;
    if (popup == nullptr || !popup->Init(info))
        return false;
    // Marks this popup as the one that settles the shared result. It is set only after Init has
    // succeeded; a popup that fails earlier leaves the failure to _OpenShared.
    popup->m_bOpen = true;
    scene->PushLayer(popup, false);
    return true;
}

// With packs (300 s, 2), (3600 s, 10), (28800 s, 40) and 5000 s left, the second pack is the
// reference; ceil(5000 / 3600) = 2 packs, so the price is 20. With 100 s left the first pack stays
// the reference and the price is 2.
int CListPopUp::CalcPremiumCost(const std::vector<std::pair<int, int>>& packs, float timeLeft)
{
    if (packs.empty())
        return 1;
    std::size_t reference = 0;
    for (std::size_t i = 1; i < packs.size(); ++i)
    {
        // The search stops at the first pack longer than the time left, so a shorter pack listed
        // after it is not considered. The result is the longest fitting pack only if the content
        // lists them by rising duration.
        if (static_cast<float>(packs[i].first) > timeLeft)
            break;
        reference = i;
    }
    const int seconds = packs[reference].first;
    const int price = packs[reference].second;
    // A pack of no seconds would need endless packs: it is counted once.
    const double needed = seconds > 0 ? std::ceil(static_cast<double>(timeLeft) / seconds) : 1.0;
    const double cost = static_cast<double>(price) * std::max(needed, 0.0);
    // Capped in double before the cast, because converting an out-of-range double to int is
    // undefined. Zero or negative time gives a cost of 0 for a pack with seconds, which is raised
    // to 1, so finishing is never free.
    return cost >= 1.0 ? static_cast<int>(std::min(cost, 2147483647.0)) : 1;
}

CListPopUp::~CListPopUp()
{
    End();
}

bool CListPopUp::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TLPInitInfo*>(&info);
    const TLPInitInfo defaults;
    // The reference may point at the local defaults, so nothing may keep it after Init returns.
    // The defaults select accelerator mode with no task.
    const TLPInitInfo& r = record != nullptr ? *record : defaults;
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 1;
        m_list->Init(list);
    }
    m_mode = r.mode;
    InitButton(m_close, popupopener::Localized("##IDS_BT_CLOSE##").c_str(), nullptr);
    InitButton(m_cancel, popupopener::Localized("##IDS_BT_CANCEL##").c_str(), nullptr);
    // The bar's width in the layout, taken once (later uses find it shortened).
    if (m_fullBarWidth <= 0 && m_bar != nullptr)
        m_fullBarWidth = m_bar->getContentSize().width;
    m_task = nullptr;
    m_premiumCost = 0;
    // A reused popup starts from the plain layout whatever its last use showed.
    EnableProgressMode(false);
    if (m_accelerateNowNode != nullptr)
        m_accelerateNowNode->setVisible(false);
    if (m_close != nullptr)
        m_close->setVisible(true);
    // Undoes the shortening left by a previous accelerator use, since UpdateProgressBar resizes
    // this same sprite.
    if (m_bar != nullptr)
        m_bar->setContentSize(kengine::Size(m_fullBarWidth, m_bar->getContentSize().height));
    if (m_mode == eModeInfo)
    {
        if (m_infoLabel != nullptr)
            m_infoLabel->setString(r.title);
        if (m_list != nullptr)
            m_list->setVisible(true);
        // The label carries the title, while the body goes into the list as a text slot.
        CTextSlot::AddText(r.text, m_list);
        Tick();
    }
    else if (m_mode == eModeShop)
        _InitShop(r);
    else if (m_mode == eModeAccelerators)
        _InitAccelerators(r);
    return IsInitialised();
}

void CListPopUp::_InitShop(const TLPInitInfo& r)
{
    m_subcategory = r.subcategory;
    if (m_infoLabel != nullptr)
    {
        m_infoLabel->setString(r.title);
        m_infoLabel->setVisible(true);
    }
    std::vector<CPopupItemSlot::TSlotInitInfo> rows;
    if (const CGameContentMgr* content = CGameContentMgr::GetInstance())
        for (const CShopPackDef* pack : content->GetShopPacksByCategory(r.category))
        {
            const auto* item = content->FindDefinition<CItemDef>(pack->GetObjectId());
            // A pack is filtered by its item's subcategory, since the category query alone covers
            // all of them. A pack whose item cannot be found is skipped.
            if (item == nullptr || item->GetSubcategory() != r.subcategory || !pack->IsAvailable())
                continue;
            CPopupItemSlot::TSlotInitInfo row;
            row.sortKey = pack->GetOrder();
            // The pack, not its item, is the definition here: OnBuyUse sends this ID as the pack
            // to buy.
            row.definition = pack;
            row.price = static_cast<int>(pack->GetPrice());
            row.count = 1;
            row.modeOfUse = r.modeOfUse;
            rows.push_back(row);
        }
    _AddRows(rows);
    _Register();
    Tick();
}

void CListPopUp::_InitAccelerators(const TLPInitInfo& r)
{
    EnableProgressMode(true);
    m_task = r.task;
    if (m_acceleratorsTitle != nullptr)
        m_acceleratorsTitle->setString(m_task != nullptr ? m_task->GetTaskTitle().c_str() : "");
    const auto* definition = m_task != nullptr ? dynamic_cast<const CTaskDef*>(m_task->GetDef()) : nullptr;
    if (definition != nullptr && definition->IsAffectedByPowerup() && m_bar != nullptr)
    {
        m_spark = TakeLayer<CPowerupSpark>();
        if (m_spark != nullptr)
        {
            // This reference is held until End releases it, so the pointer stays valid whatever
            // else lets the spark go.
            m_spark->retain();
            m_spark->Init(CPowerupSpark::TPSInfo(m_bar));
        }
    }
    m_progressText = Utils::TrimText(m_task != nullptr ? m_task->GetProgressDesc() : "", kProgressTextLength);
    Listen(CCityData::ms_events.eOnTaskAccelerated, this, &CListPopUp::OnAcceleratedTask);
    std::vector<CPopupItemSlot::TSlotInitInfo> rows;
    if (const CGameContentMgr* content = CGameContentMgr::GetInstance())
        for (const CShopPackDef* pack : content->GetShopPacksByCategory(CItemDef::eCategoryAccelerators))
        {
            if (!pack->IsAvailable())
                continue;
            CPopupItemSlot::TSlotInitInfo row;
            // The definition is the item here, unlike in the shop rows, because these rows spend
            // or buy an accelerator for the task by item ID.
            row.definition = content->FindDefinition<CItemDef>(pack->GetObjectId());
            row.task = m_task;
            row.price = static_cast<int>(pack->GetPrice());
            row.count = 0;
            row.modeOfUse = CPopupItemSlot::eModeAccelerate;
            rows.push_back(row);
        }
    _AddRows(rows);
    if (m_premium != nullptr)
    {
        CPremiumButton::SBTInitInfo button;
        button.text = popupopener::Localized("##IDS_BT_FINISH##");
        // A placeholder until RefreshVisualData sets the real price, so the button must be
        // initialised before that call.
        button.price = 0;
        button.button = CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CListPopUp::OnAccel));
        m_premium->Init(button);
    }
    if (m_cancel != nullptr)
        m_cancel->setVisible(true);
    if (m_accelerateNowNode != nullptr)
        m_accelerateNowNode->setVisible(true);
    if (m_close != nullptr)
        m_close->setVisible(false);
    _Register();
    // Tick is not used here because for a finished task it would pop this popup, which is not on
    // the scene yet. Such a task is left to the first clock tick.
    if (m_task != nullptr && m_task->GetTimeLeft() > 0)
        RefreshVisualData();
}

// Pointers are taken only now that the vector is complete; taken while rows were still being
// added, they could dangle after a reallocation. They point into the caller's local vector, so
// they are valid only for the duration of the list call.
void CListPopUp::_AddRows(std::vector<CPopupItemSlot::TSlotInitInfo>& rows)
{
    std::vector<CBaseCCBSlot::TSlotInitInfoBase*> infos;
    for (CPopupItemSlot::TSlotInitInfo& row : rows)
        infos.push_back(&row);
    if (m_list != nullptr && !infos.empty())
        m_list->AddListElements(infos, false);
}

// The clock is given a pointer to this popup, so every registration must be undone before the
// popup goes. The flag prevents a double entry when Init runs again and stays false if there is no
// clock, so a later Init can try again.
void CListPopUp::_Register()
{
    CGameTimeMgr* clock = CGameTimeMgr::GetInstance();
    if (clock != nullptr && !m_registered)
    {
        clock->AddTickableObj(this);
        m_registered = true;
    }
}

void CListPopUp::_Unregister()
{
    if (!m_registered)
        return;
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
        clock->RemoveTickableObj(this);
    m_registered = false;
}

void CListPopUp::End()
{
    if (!IsInitialised())
        return;
    // Taken away without a pop (a scene change): the next list popup must still open.
    _Closed();
    if (m_spark != nullptr)
    {
        m_spark->ReleaseCCBLayer();
        // Balances the retain made in _InitAccelerators; the layer is handed back first, while the
        // pointer is still certain to be valid.
        m_spark->release();
        m_spark = nullptr;
    }
    _Unregister();
    // The task is only borrowed. Dropping the pointer makes a late Tick or OnAccel return at once.
    m_task = nullptr;
    if (m_list != nullptr)
        m_list->Clear();
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CListPopUp::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CListPopUp::OnPopFinished()
{
    _Closed();
}

void CListPopUp::_Closed()
{
    if (!m_bOpen)
        return;
    // Cleared before resolving: if a listener opens the next list popup right away, the shared
    // result is pending again, and this popup's later End must not settle it. It also makes the
    // pop and End paths count once between them.
    m_bOpen = false;
    if (ms_openLResult.IsPending())
        ms_openLResult.Resolve(true, 0);
}

// Does nothing without a task, which is the case for the shop and text uses. Otherwise it runs on
// each clock tick and whenever a task is accelerated.
void CListPopUp::Tick()
{
    if (m_task == nullptr)
        return;
    if (m_task->GetTimeLeft() > 0)
    {
        RefreshVisualData();
        return;
    }
    // The task is over: the popup leaves on this tick.
    m_task = nullptr;
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

// The shared result still succeeds after a cancel: it says that the popup has left, not that
// anything was bought.
void CListPopUp::OnClose(kengine::Object*, unsigned int)
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

void CListPopUp::OnAccel(kengine::Object*, unsigned int)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (m_task == nullptr || commands == nullptr)
        return;
    CGameCmdUseAccelerator::TInitInfo accelerate;
    // Premium currency spent is saved at once, as every accelerator use is.
    accelerate.saveMode = CGameCommand::eSaveNow;
    accelerate.lockInput = true;
    // No item is spent: -1 stands in for the item ID and the premium price pays for the rest of
    // the time. That price is the one last shown on the button, so the player pays what was
    // displayed.
    accelerate.itemId = -1;
    accelerate.taskDataId = m_task->GetDataID();
    accelerate.payWithPremium = true;
    accelerate.price = m_premiumCost;
    std::unique_ptr<CGameCmdUseAccelerator> probe(CGameCommand::CreateAndInit<CGameCmdUseAccelerator>(accelerate));
    if (probe == nullptr || !probe->CanExecute())
    {
        CPremiumShopPopUp::AddPremiumShopPopUp();
        return;
    }
    // Copied before the command runs, because accelerating the task can call OnAcceleratedTask,
    // whose Tick may clear m_task and change m_premiumCost before the log line is written.
    const int taskDefId = m_task->GetTaskDef() != nullptr ? m_task->GetTaskDef()->GetID() : -1;
    const int price = m_premiumCost;
    CGameCommand::TResult* result = commands->RunCommand<CGameCmdUseAccelerator>(accelerate);
    if (result != nullptr && !result->IsFailed())
        VexaLogger("INFO", "CListPopUp: task %d finished now for %d premium", taskDefId, price);
}

// The task in the event is ignored; Tick reads this popup's own task, so an acceleration elsewhere
// merely causes an extra refresh.
void CListPopUp::OnAcceleratedTask(const CTaskData*)
{
    Tick();
    RunAnimation("acelerar");
}

// The accelerator panel and the information label exclude each other, so one flag drives both.
void CListPopUp::EnableProgressMode(bool on)
{
    if (m_acceleratorsNode != nullptr)
        m_acceleratorsNode->setVisible(on);
    if (m_infoLabel != nullptr)
        m_infoLabel->setVisible(!on);
}

void CListPopUp::RefreshVisualData()
{
    if (m_task == nullptr)
        return;
    // Whole seconds for display, cut and not rounded: 59.9 shows as 59. The price is worked out
    // from the uncut time.
    const int left = std::max(0, static_cast<int>(m_task->GetTimeLeft()));
    UpdateProgressBar(m_task->GetProgressRatio(), m_progressText + " " + Utils::FormatTime(left, true, 3, 0));
    UpdatePremiumCost();
}

void CListPopUp::UpdateProgressBar(float ratio, const std::string& text)
{
    if (m_bar != nullptr)
        m_bar->setContentSize(kengine::Size(m_fullBarWidth * ratio, m_bar->getContentSize().height));
    if (m_infoLabel != nullptr)
        m_infoLabel->setString(text);
    if (m_timeLabel != nullptr)
        m_timeLabel->setString(text.c_str());
}

void CListPopUp::UpdatePremiumCost()
{
    // The packs are read from the content again at each refresh. The stored value is both the
    // label and the amount OnAccel charges, which keeps the two equal.
    m_premiumCost = CalcPremiumCost(AcceleratorPacks(), m_task != nullptr ? m_task->GetTimeLeft() : 0.0f);
    if (m_premium != nullptr)
        m_premium->SetPrice(m_premiumCost);
}

const CBaseCCBLayer::TMemberTable* CListPopUp::GetMemberTable() const
{
    // The layout's names do not match the members one to one: "cancelButton" is the close button
    // of the shop and text uses, and "cancelButton2" is the one shown with the accelerator panel.
    static const TMemberTable kMembers = {
        Member("list", &CListPopUp::m_list),
        Member("infoTarea_v2", &CListPopUp::m_infoLabel),
        Member("cancelButton", &CListPopUp::m_close),
        Member("cancelButton2", &CListPopUp::m_cancel),
        Member("premiumBtn", &CListPopUp::m_premium, eSub),
        Member("NodeAceleradores", &CListPopUp::m_acceleratorsNode),
        Member("nodeAcelerarYa", &CListPopUp::m_accelerateNowNode),
        Member("tituloAceleradores", &CListPopUp::m_acceleratorsTitle),
        Member("tiempoBarra", &CListPopUp::m_timeLabel),
        Member("barraAzul", &CListPopUp::m_bar),
        Member("fxBarra", &CListPopUp::m_barFx),
    };
    return &kMembers;
}

// Only the close handler is looked up by name; OnAccel is attached in code when _InitAccelerators
// sets up the premium button.
kengine::SEL_ControlHandler CListPopUp::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onClose"))
        return kengine::cccontrol_selector(&CListPopUp::OnClose);
    return nullptr;
}
