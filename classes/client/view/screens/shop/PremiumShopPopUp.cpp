/*
 * Shows a popup listing the available shop packs whose object is the premium item, one row for
 * each pack. Init builds the rows from the content tables and registers the popup in a shared
 * pointer, which the opening method checks so that a second one is refused. End clears that
 * pointer and the list, and the destructor runs End as well. A row displays its pack's name and
 * price, and its buy button only writes to the log.
 */
#include "view/screens/shop/PremiumShopPopUp.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"

#include <memory>
#include <vector>

// Set by Init and cleared by End. It does not own the popup.
CPremiumShopPopUp* CPremiumShopPopUp::ms_open = nullptr;

// ---------------------------------------------------------------- row

const CBaseCCBLayer::TMemberTable* CPremiumShopSlot::GetMemberTable() const
{
    // Built once and shared by all rows: each entry ties a name in the layout to the field that
    // receives the node.
    static const TMemberTable kMembers = {
        Member("nombre", &CPremiumShopSlot::m_name),
        Member("precio", &CPremiumShopSlot::m_price),
        Member("buyBtn", &CPremiumShopSlot::m_buy),
    };
    return &kMembers;
}

bool CPremiumShopSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // With a record of another type the pack is null, and the name and price become empty texts,
    // so a reused row does not keep its former ones.
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_pack = record != nullptr ? record->pack : nullptr;
    SetLocalizedText(m_name, m_pack != nullptr ? m_pack->GetName() : std::string());
    SetText(m_price, m_pack != nullptr ? Utils::FormatNumber(m_pack->GetPrice()) : std::string());
    if (m_buy != nullptr)
        m_buy->Init(CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_BUY##",
                                                         kengine::cccontrol_selector(&CPremiumShopSlot::OnBuy)));
    return IsInitialised();
}

void CPremiumShopSlot::OnBuy(kengine::Object*, unsigned int)
{
    // Premium currency is sold only through the platform's store.
    VexaLogger("INFO", "CPremiumShopPopUp: no purchase bridge on this build");
}

// ---------------------------------------------------------------- popup

CPremiumShopPopUp* CPremiumShopPopUp::AddPremiumShopPopUp()
{
    if (ms_open != nullptr)
        return nullptr;
    return OpenLayer<CPremiumShopPopUp>(TCCBInitInfo(), eOnCurrentScene);
}

CPremiumShopPopUp::~CPremiumShopPopUp()
{
    // Inside a destructor the call reaches this class's own End, so the shared pointer cannot
    // outlive the popup.
    End();
}

const CBaseCCBLayer::TMemberTable* CPremiumShopPopUp::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title", &CPremiumShopPopUp::m_title),
        Member("text", &CPremiumShopPopUp::m_text),
        Member("list", &CPremiumShopPopUp::m_list),
        Member("closeBtn", &CPremiumShopPopUp::m_close, eSub),
    };
    return &kMembers;
}

bool CPremiumShopPopUp::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    // Registered only after the base Init has succeeded, so a popup whose layout failed does not
    // block the next attempt.
    ms_open = this;
    SetLocalizedText(m_title, "##IDS_PREMIUM_SHOP_TITLE##");
    SetLocalizedText(m_text, "##IDS_PREMIUM_SHOP_TEXT##");
    InitComponent(m_close, CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
                               this, "##IDS_BT_CLOSE##", kengine::cccontrol_selector(&CPremiumShopPopUp::OnClose))));
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 1;
        InitComponent(m_list, list);
        // These vectors must last until AddListElements returns: rows owns the records and infos
        // only points at them.
        std::vector<std::unique_ptr<CPremiumShopSlot::TSlotInitInfo>> rows;
        if (const CGameContentMgr* content = CGameContentMgr::GetInstance())
            for (const CShopPackDef* pack : content->GetShopPackDefs())
                if (pack->GetObjectId() == kPremiumItem && pack->IsAvailable())
                {
                    std::unique_ptr<CPremiumShopSlot::TSlotInitInfo> row(new CPremiumShopSlot::TSlotInitInfo());
                    row->pack = pack;
                    row->sortKey = pack->GetOrder();
                    rows.push_back(std::move(row));
                }
        std::vector<CBaseCCBSlot::TSlotInitInfoBase*> infos;
        for (auto& row : rows)
            infos.push_back(row.get());
        if (!infos.empty())
            m_list->AddListElements(infos, false);
    }
    return IsInitialised();
}

void CPremiumShopPopUp::End()
{
    // A second End, such as the destructor's after an explicit one, stops here.
    if (!m_initialised)
        return;
    m_initialised = false;
    // Another instance may be the registered one, and ending this popup must not unregister it.
    if (ms_open == this)
        ms_open = nullptr;
    if (m_list != nullptr)
        m_list->Clear();
    CBaseCCBLayer::End();
}

void CPremiumShopPopUp::OnClose(kengine::Object*, unsigned int)
{
    // Closing only asks the scene to remove the layer. The shared pointer stays set until End
    // runs, so no new popup opens before then.
    if (CGameScene* scene = OpeningScene(eOnCurrentScene))
        scene->PopLayer(this);
}
