/*
 * Offers the player the items still missing for some requirement, at one price in premium
 * currency. Init turns the missing items into list rows, a total price and a ready command
 * payload; OnBuy runs that payload and OnPlayerModified handles the outcome. The caller waits on
 * the static ms_lResult, which all instances share and which is answered once per opening, after
 * the pop or at the latest in End. Two flags steer this: m_open says an answer is still owed,
 * m_buying that a purchase is under way.
 */
#include "view/screens/shop/BuyResourcesPopUp.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameCommand.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/city/RequisitesList.h"

#include <climits>
#include <cmath>
#include <memory>

namespace
{
// "pPrice" has at most two decimals; anything dearer than this per unit is a broken table.
constexpr double kMaxUnitPrice = 1.0e6;
} // namespace

// ---------------------------------------------------------------- CBuyResourceSlot

CBuyResourceSlot::~CBuyResourceSlot()
{
    // A virtual call in a destructor stays in this class, so this runs the slot's own End and not
    // that of a derived class.
    End();
}

const CBaseCCBLayer::TMemberTable* CBuyResourceSlot::GetMemberTable() const
{
    // Built on the first call and shared by all slots. That works because the entries are pointers
    // to members, not addresses inside one slot.
    static const TMemberTable kMembers = {
        Member("nodeicon", &CBuyResourceSlot::m_icon),
        Member("descripcion", &CBuyResourceSlot::m_name),
        Member("numero", &CBuyResourceSlot::m_number),
    };
    return &kMembers;
}

bool CBuyResourceSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    // A record of another type is not an error: the slot falls back to item -1 and amount 0, which
    // the null checks below carry through.
    m_itemId = record != nullptr ? record->itemId : -1;
    m_amount = record != nullptr ? record->amount : 0;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CItemDef* item = content != nullptr ? content->FindDefinition<CItemDef>(m_itemId) : nullptr;
    if (m_icon != nullptr)
    {
        // Cleared before adding, so a second Init does not stack a new icon on the old one.
        m_icon->removeAllChildren();
        if (kengine::Node* icon = item != nullptr ? item->GetItemIcon() : nullptr)
            m_icon->addChild(icon);
    }
    SetText(m_name, item != nullptr ? Localized(item->GetName().c_str()) : std::string());
    SetText(m_number, Utils::FormatNumber(m_amount, false));
    return IsInitialised();
}

void CBuyResourceSlot::End()
{
    if (!IsInitialised())
        return;
    if (m_icon != nullptr)
        m_icon->removeAllChildren();
    m_itemId = -1;
    m_amount = 0;
    CBaseCCBSlot::End();
}

// ---------------------------------------------------------------- CBuyResourcesPopUp

TVexaLatentResult<bool> CBuyResourcesPopUp::ms_lResult;

TVexaLatentResult<bool>* CBuyResourcesPopUp::ShowPopup(const CRequisitesList* list)
{
    return ShowPopup(TSlotInitInfo(list));
}

// Only a result equal to &ms_lResult counts as opened and is logged; whatever Open returns goes to
// the caller unchanged.
TVexaLatentResult<bool>* CBuyResourcesPopUp::ShowPopup(const TSlotInitInfo& info)
{
    TVexaLatentResult<bool>* result = popupopener::Open<CBuyResourcesPopUp>(ms_lResult, info);
    if (result == &ms_lResult)
        VexaLogger("INFO", "CBuyResourcesPopUp: opened");
    return result;
}

// Total price in whole premium units, or -1 when an item cannot be priced or the sum would not fit
// an int. It adds up in hundredths and rounds once at the end: 3 items at 0.35 make 105 hundredths
// and cost 2, where rounding up each item would cost 3. An empty map costs 0.
int CBuyResourcesPopUp::PremiumCost(const std::map<int, int>& missing)
{
    std::int64_t hundredths = 0;
    for (const auto& entry : missing)
    {
        const double price = CItemDef::GetPremiumPrice(entry.first);
        if (entry.second <= 0)
            continue;
        // The finite test has to be there for NaN, which would pass both comparisons and reach
        // llround.
        if (!std::isfinite(price) || price <= 0.0 || price > kMaxUnitPrice)
            return -1;
        // Multiplied in 64 bits: the largest int times a price of one million in hundredths is
        // about 2.1e17, well within range. As the sum is checked after each item, it cannot creep
        // up to an overflow either.
        hundredths += static_cast<std::int64_t>(entry.second) * std::llround(price * 100.0);
        if (hundredths > static_cast<std::int64_t>(INT_MAX) * 100)
            return -1;
    }
    // Adding 99 rounds any started unit up: 200 stays 2, 201 becomes 3.
    return static_cast<int>((hundredths + 99) / 100);
}

CBuyResourcesPopUp::~CBuyResourcesPopUp()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CBuyResourcesPopUp::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title_lbl", &CBuyResourcesPopUp::m_title),
        Member("descripcion_v1", &CBuyResourcesPopUp::m_text1),
        Member("descripcion_v2", &CBuyResourcesPopUp::m_text2),
        Member("list", &CBuyResourcesPopUp::m_list),
        Member("premiumbtn", &CBuyResourcesPopUp::m_buy, eSub),
        Member("closeButton", &CBuyResourcesPopUp::m_close),
    };
    return &kMembers;
}

bool CBuyResourcesPopUp::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Until m_open becomes true, OnBuy does nothing and _Answer resolves nothing.
    m_open = false;
    m_bought = false;
    m_buying = false;
    m_payload = CGameCmdModifyPlayer::TInitInfo();
    SetLocalizedText(m_title, "##IDS_RES_MISS_HEADER##");
    SetLocalizedText(m_text1, "##IDS_RES_MISS_DESC##");
    SetLocalizedText(m_text2, "##IDS_RES_MISS_GET##");
    if (m_close != nullptr)
        InitComponent(m_close, CCustomButton::TCustomButtonInitInfo(
                                   this, "", kengine::cccontrol_selector(&CBuyResourcesPopUp::OnClose)));
    // The list has to be initialised before FillItems adds rows to it.
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 1;
        InitComponent(m_list, list);
    }
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    // A requirements list takes precedence over the map in the record. Without either, the popup
    // comes up with no rows and a price of 0.
    if (record != nullptr && record->list != nullptr)
        FillItems(record->list->GetMissingItems());
    else
        FillItems(record != nullptr ? record->missing : std::map<int, int>());
    // Comes after FillItems, which sets m_price. A price of 0 (nothing to sell) or -1 (no valid
    // price) shows as 0 with the button disabled.
    if (m_buy != nullptr)
    {
        CPremiumButton::SBTInitInfo button;
        button.text = Localized("##IDS_BT_BUY##");
        button.price = m_price > 0 ? m_price : 0;
        button.button = CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CBuyResourcesPopUp::OnBuy));
        InitComponent(m_buy, button);
        m_buy->SetEnable(m_price > 0);
    }
    return IsInitialised();
}

// Fills the rows and the payload from the same filtered items, so what is listed is what is priced
// and bought.
void CBuyResourcesPopUp::FillItems(const std::map<int, int>& missing)
{
    m_payload.items.clear();
    if (m_list != nullptr)
        m_list->Clear();
    // Fans, prestige and level are never sold here.
    for (const auto& entry : missing)
    {
        if (entry.first == CRequisitesList::kFansItem || entry.first == CRequisitesList::kPrestigeItem ||
            entry.first == CRequisitesList::kLevelItem || entry.second <= 0)
            continue;
        m_payload.items[entry.first] = entry.second;
        if (m_list != nullptr)
            m_list->AddElement(CBuyResourceSlot::TSlotInitInfo(entry.first, entry.second), false);
    }
    m_price = PremiumCost(m_payload.items);
    if (m_price < 0)
        VexaLogger("WARN", "CBuyResourcesPopUp: a missing item has no premium price; nothing can be bought");
    m_payload.metricItemType = kMetricItemType;
    m_payload.label = kMetricLabel;
    // Negative because the payload holds changes to the player: items are added, premium is taken
    // away. A price of 40 becomes -40.
    m_payload.premium = m_price > 0 ? -m_price : 0;
    // Saved with the purchase: premium currency spent is not left to the next autosave.
    m_payload.saveMode = CGameCommand::eSaveNow;
    m_payload.lockInput = true;
}

void CBuyResourcesPopUp::OnBuy(kengine::Object*, unsigned int)
{
    if (!m_open || m_buying || m_price <= 0)
        return;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // A trial command built from the same payload, used just to ask CanExecute and dropped on
    // return. The purchase itself is started by RunCommand below.
    std::unique_ptr<CGameCmdModifyPlayer> trial(CGameCommand::CreateAndInit<CGameCmdModifyPlayer>(m_payload));
    if (commands == nullptr || trial == nullptr || !trial->CanExecute())
    {
        VexaLogger("INFO", "CBuyResourcesPopUp: %d premium is more than the player has", m_price);
        return;
    }
    // Set before Await: if the callback ran inside that call, setting it afterwards would leave
    // the popup stuck as buying.
    m_buying = true;
    Await(commands->RunCommand<CGameCmdModifyPlayer>(m_payload), this, &CBuyResourcesPopUp::OnPlayerModified);
}

void CBuyResourcesPopUp::OnPlayerModified(CVexaLatentObject* result)
{
    // Cleared on failure too, otherwise neither another try nor the close button would work.
    m_buying = false;
    if (result == nullptr || !result->IsSucceeded())
    {
        // Nothing was bought: the popup stays for another try or a close.
        VexaLogger("WARN", "CBuyResourcesPopUp: the purchase failed (%d)", result != nullptr ? result->GetErrorCode() : -1);
        return;
    }
    VexaLogger("INFO", "CBuyResourcesPopUp: %d items bought for %d premium", static_cast<int>(m_payload.items.size()), m_price);
    // Has to be set before the pop, since _Answer reports this flag to the caller.
    m_bought = true;
    _Pop();
}

void CBuyResourcesPopUp::OnClose(kengine::Object*, unsigned int)
{
    // No closing while the purchase runs: the popup has to be there for its outcome, and the
    // caller must not hear "not bought" too early.
    if (m_buying)
        return;
    m_bought = false;
    _Pop();
}

void CBuyResourcesPopUp::_Pop()
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

void CBuyResourcesPopUp::OnPopFinished()
{
    // The caller hears back after the base class has finished the pop, not at the moment of the
    // click.
    CBaseCCBLayer::OnPopFinished();
    _Answer();
}

void CBuyResourcesPopUp::_Answer()
{
    if (!m_open)
        return;
    // Lowered before resolving, so a listener that brings control back here, or a later End,
    // cannot cause a second answer.
    m_open = false;
    if (ms_lResult.IsPending())
        ms_lResult.ResolveWithResult(m_bought, m_bought, -1);
}

void CBuyResourcesPopUp::End()
{
    if (!IsInitialised())
        return;
    // Gone by another road (a scene change, a release): the caller still gets its answer.
    _Answer();
    m_buying = false;
    CBaseCCBLayer::End();
}
