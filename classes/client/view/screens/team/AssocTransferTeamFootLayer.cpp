/*
 * Shows the loan offers on the bench as a row list and owns the temporary cards behind those rows.
 * Init sets the fixed texts only; the rows are built by InitTransfers, which runs on every onEnter
 * and replaces whatever an earlier entry left. Each card lives in m_cards while its row holds a
 * bare pointer to it, so the rows must go first whenever the bench is rebuilt or ended.
 */
#include "view/screens/team/AssocTransferTeamFootLayer.h"

#include "data/TransferCardData.h"
#include "logic/AssociationMgr.h"
#include "logic/Card.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/FieldPlayerSlot.h"

CAssocTransferTeamFootLayer::~CAssocTransferTeamFootLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CAssocTransferTeamFootLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("listBanquillo", &CAssocTransferTeamFootLayer::m_list),
        Member("tituloLbl", &CAssocTransferTeamFootLayer::m_title),
        Member("textLbl", &CAssocTransferTeamFootLayer::m_text),
    };
    return &kMembers;
}

bool CAssocTransferTeamFootLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    if (m_title != nullptr)
        m_title->setString(popupopener::Localized("##IDS_AVAILABLE_PLAYERS_LOAN##"));
    if (m_text != nullptr)
    {
        m_text->setString(popupopener::Localized("##IDS_ASSOCIATION_HIRE_DESC##"));
        m_text->setVisible(true);
    }
    return true;
}

void CAssocTransferTeamFootLayer::onEnter()
{
    CBaseCCBSlot::onEnter();
    InitTransfers();
}

void CAssocTransferTeamFootLayer::InitTransfers()
{
    if (!IsInitialised() || m_list == nullptr)
        return;
    // The rows go before the cards they show.
    _ClearTransfers();
    // _ClearTransfers has just ended the list, so it has to be initialised again before it can
    // take rows.
    CGenericScrollList::TGLInitInfo list;
    list.slotTouchMode = 1;
    m_list->Init(list);
    const CAssociationMgr* associations = CAssociationMgr::GetInstance();
    // Without the manager the bench stays an empty but initialised list.
    if (associations == nullptr)
        return;
    for (const CTransferCardData* loan : associations->GetMatchTransfers())
    {
        CCard* card = CAssociationMgr::NewLoanCard(loan);
        // An offer that yields no card gets no row, so m_cards can be shorter than the list of
        // offers.
        if (card == nullptr)
            continue;
        // Stored before the row is made, so that _ClearTransfers will delete it.
        m_cards.push_back(card);
        CFieldPlayerSlot::TSlotInitInfo row;
        row.card = card;
        row.showAssocCost = true;
        row.transferSlot = loan->GetSlot();
        // The hire is chosen on the pitch; the bench only shows what is offered.
        row.pressable = false;
        m_list->AddElement(row, false);
    }
}

void CAssocTransferTeamFootLayer::_ClearTransfers()
{
    if (m_list != nullptr)
        m_list->End();
    for (CCard* card : m_cards)
        delete card;
    m_cards.clear();
}

void CAssocTransferTeamFootLayer::End()
{
    if (!IsInitialised())
        return;
    // Must come before the base End, while m_list can still be ended ahead of the cards.
    _ClearTransfers();
    CBaseCCBSlot::End();
}
