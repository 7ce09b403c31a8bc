#include "view/screens/cards/TeamCardsLayer.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/CardData.h"
#include "logic/Card.h"
#include "logic/ProfileMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardNamePopup.h"
#include "view/screens/cards/CardPickerSupport.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/profile/ProfileNode.h"

namespace
{
kengine::Node* ItemIcon(int itemId)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CItemDef* item = content != nullptr ? content->FindDefinition<CItemDef>(itemId) : nullptr;
    return item != nullptr ? item->GetItemIcon() : nullptr;
}

CCardFlow::TCardFlowInitInfo BrowserFlow(const std::map<int, CCard*>& cards, bool pickup, bool recovery)
{
    CCardFlow::TCardFlowInitInfo flow;
    flow.cards = cards;
    flow.pickupEnabled = pickup;
    flow.showStatus = true;
    flow.statusRecovery = recovery;
    flow.showTooltips = true;
    flow.sort = false;
    flow.effectiveValues = true;
    flow.hideDuplicatesMark = true;
    flow.hideNewMark = true;
    return flow;
}
} // namespace

TVexaLatentResult<CCard*> CTeamCardsLayer::ms_selectLResult;

TVexaLatentResult<CCard*>* CTeamCardsLayer::OpenForSelection(const SMCInitInfo& info)
{
    return cardpickers::OpenForSelection<CTeamCardsLayer>(ms_selectLResult, info);
}

void CTeamCardsLayer::OpenForBrowse(const SMCInitInfo& info)
{
    if (CTeamCardsLayer* layer = cardpickers::MakePicker<CTeamCardsLayer>(info))
        cardpickers::PushPicker(layer);
}

CTeamCardsLayer::~CTeamCardsLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTeamCardsLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("cardFlow", &CTeamCardsLayer::m_cardFlow, eSub),
        Member("headerBack", &CTeamCardsLayer::m_header, eSub),
        Member("cambiarNombreBtn", &CTeamCardsLayer::m_renameBtn, eSub),
        Member("eventoCompeticionNode", &CTeamCardsLayer::m_eventNode),
        Member("nodeAsociaciones", &CTeamCardsLayer::m_assocNode),
        Member("costeLbl", &CTeamCardsLayer::m_costLbl),
        Member("monedasNumLbl", &CTeamCardsLayer::m_priceLbl),
        Member("club", &CTeamCardsLayer::m_clubLbl),
        Member("escudo", &CTeamCardsLayer::m_shield, eSub),
        Member("nodeIconCoste", &CTeamCardsLayer::m_priceIcon),
    };
    return &kMembers;
}

bool CTeamCardsLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SMCInitInfo*>(&info);
    const SMCInitInfo defaults;
    const SMCInitInfo& browser = record != nullptr ? *record : defaults;
    m_initialised = true;
    if (m_header != nullptr)
    {
        CHeaderCompBack::THCBInitInfo header;
        header.popOnBack = true;
        InitComponent(m_header, header);
    }
    if (m_renameBtn != nullptr)
        m_renameBtn->Init(CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
            this, "##IDS_BT_RENAME##", kengine::cccontrol_selector(&CTeamCardsLayer::_OnChangeName))));
    m_cards = browser.cards;
    m_ownerProfiles = browser.ownerProfiles;
    m_transferSlots = browser.transferSlots;
    Show(m_eventNode, browser.isEvent);
    m_isEvent = browser.isEvent;
    m_mode = browser.mode;
    if (m_mode == eModeBrowse)
        _SetupForTeamBrowse();
    else if (m_mode == eModeLoan)
        _SetupForTransfer();
    if (m_header != nullptr)
        Listen(m_header->GetBackEvent(), this, &CTeamCardsLayer::OnBack);
    return true;
}

void CTeamCardsLayer::_SetupForTeamBrowse()
{
    if (m_cardFlow != nullptr)
        InitComponent(m_cardFlow, BrowserFlow(m_cards, false, true));
    Show(m_assocNode, false);
}

void CTeamCardsLayer::_SetupForTransfer()
{
    Show(m_assocNode, false);
    SetText(m_costLbl, popupopener::Localized("##IDS_ASSOCIATION_COST_LABEL##"));
    SetText(m_priceLbl, "");
    Show(m_renameBtn, false);
    if (m_cardFlow == nullptr)
        return;
    InitComponent(m_cardFlow, BrowserFlow(m_cards, true, false));
    CCardFlow::TEvents& events = m_cardFlow->GetEvents();
    Listen(events.cardPickedUp, this, &CTeamCardsLayer::OnCardPickup);
    Listen(events.selectionChanged, this, &CTeamCardsLayer::OnCardSelected);
    if (CCardFlowCard* single = cardpickers::SelectedSingleCard(m_cardFlow))
        OnCardSelected(single);
}

void CTeamCardsLayer::OnCardSelected(CCardFlowCard* view)
{
    _UpdateTransferInfo(view);
}

void CTeamCardsLayer::_UpdateTransferInfo(CCardFlowCard* view)
{
    const bool visible = view != nullptr && !view->IsDisabled() && view->GetCard() != nullptr;
    Show(m_assocNode, visible);
    if (!visible)
        return;
    CCard* card = view->GetCard();
    const auto profile = m_ownerProfiles.find(card);
    const Profile::TProfileInfo owner =
        profile != m_ownerProfiles.end() ? profile->second : Profile::TProfileInfo();
    if (m_shield != nullptr)
    {
        // The owner's badge: a press opens his public profile. A lent card read from its loan
        // record (or the game's own premium card) belongs to no player: its badge opens nothing.
        const CCardData* data = card->GetCardData();
        const bool player = data != nullptr && data->GetOwner() != CGameObjectData::kTransientOwner;
        CProfileNode::SPNInitInfo badge(false, player ? data->GetOwner() : std::string(), "",
                                        CProfileMgr::CreateNode(owner.shieldItems));
        badge.touch = player;
        InitComponent(m_shield, badge);
    }
    SetText(m_clubLbl, owner.teamName);
    if (m_priceIcon != nullptr)
        m_priceIcon->removeAllChildrenWithCleanup(true);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CAssocTransferDef* loan =
        content != nullptr ? content->GetAssocTransferByQuality(card->GetQuality(false)) : nullptr;
    const auto slot = m_transferSlots.find(card);
    const bool premium = slot != m_transferSlots.end() && slot->second == -1;
    const int price = loan == nullptr ? 0 : premium ? loan->GetPremiumCost() : loan->GetCost();
    SetText(m_priceLbl, Utils::FormatNumber(price, false));
    if (m_priceIcon != nullptr)
        if (kengine::Node* icon = ItemIcon(premium ? CItemDef::eItemPremium : CItemDef::eItemCoins))
        {
            // Named for the host's scripts: a member's loan is paid in coins.
            icon->setName(premium ? "pricePremium" : "priceCoins");
            m_priceIcon->addChild(icon);
        }
}

void CTeamCardsLayer::_OnChangeName(kengine::Object*, unsigned int)
{
    CCardFlowCard* single = cardpickers::SelectedSingleCard(m_cardFlow);
    CCard* card = single != nullptr ? single->GetCard() : nullptr;
    if (card == nullptr || card->GetCardDef() == nullptr)
        return;
    CChangeCardNamePopup::TCCNInitInfo rename;
    rename.card = card->GetCardData();
    if (CChangeCardNamePopup* popup = cardpickers::MakePicker<CChangeCardNamePopup>(rename))
        cardpickers::PushPicker(popup);
    if (m_cardFlow != nullptr)
        m_cardFlow->SelectCardFromID(card->GetCardDef()->GetID(), 0.0f);
}

void CTeamCardsLayer::OnCardPickup(CCardFlowCard* view)
{
    cardpickers::ResolvePick(ms_selectLResult, view != nullptr ? view->GetCard() : nullptr, this);
}

void CTeamCardsLayer::OnBack(CHeaderCompBack*)
{
    // The back bar pops the browser itself.
    cardpickers::FailIfPending(ms_selectLResult);
}

void CTeamCardsLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
}

void CTeamCardsLayer::onExit()
{
    cardpickers::FailIfPending(ms_selectLResult);
    CBaseCCBLayer::onExit();
}

CSceneLayer::TDisplayConfig CTeamCardsLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CTeamCardsLayer::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header;
    header.mode = 0;
    header.title = popupopener::Localized(m_mode == eModeLoan ? "##IDS_ASSOCIATION_ASSIGNMENT_LABEL##"
                                                              : "##IDS_PAV_SELECTED_CARDS##");
    header.showEventNode = m_isEvent;
    header.disableHome = m_mode == eModeLoan;
    header.showFooter = false;
    return header;
}

void CTeamCardsLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    m_cards.clear();
    m_ownerProfiles.clear();
    m_transferSlots.clear();
    if (m_priceIcon != nullptr)
        m_priceIcon->removeAllChildrenWithCleanup(true);
    cardpickers::FailIfPending(ms_selectLResult);
    CBaseCCBLayer::End();
}
