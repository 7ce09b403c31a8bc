#include "data/AssociationMgrData.h"

#include "data/CardData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/TransferCardData.h"
#include "system/core/VexaLatentResult.h"

CAssociationMgrData::~CAssociationMgrData()
{
    End();
}

void CAssociationMgrData::End()
{
    _ClearReservedTransfers();
    CGameObjectData::End();
}

void CAssociationMgrData::AddReservedTransfer(CTransferCardData* loan)
{
    if (loan != nullptr)
        m_reservedTransfers.push_back(loan);
}

void CAssociationMgrData::_ClearReservedTransfers()
{
    for (CTransferCardData* loan : m_reservedTransfers)
        delete loan;
    m_reservedTransfers.clear();
    m_currentSlot = -1;
}

int CAssociationMgrData::_FindReservedTransfer(int cardDefID) const
{
    for (size_t i = 0; i < m_reservedTransfers.size(); ++i)
    {
        const CCardData* card = m_reservedTransfers[i]->GetCard();
        if (card != nullptr && card->GetDefID() == cardDefID)
            return static_cast<int>(i);
    }
    return -1;
}

CTransferCardData* CAssociationMgrData::FindTransfer(int cardDefID)
{
    m_currentSlot = _FindReservedTransfer(cardDefID);
    return m_currentSlot >= 0 ? m_reservedTransfers[static_cast<size_t>(m_currentSlot)] : nullptr;
}

CVexaLatentObject* CAssociationMgrData::StartTransfer(int cardDefID)
{
    CTransferCardData* loan = FindTransfer(cardDefID);
    if (loan == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    return loan->ReserveTransfer(CDataServices::GetLoggedUserId());
}

CVexaLatentObject* CAssociationMgrData::FinishTransfer(int cardDefID, int xp)
{
    CTransferCardData* loan = FindTransfer(cardDefID);
    if (loan == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    loan->FinishTransfer(CDataServices::GetLoggedUserId(), data != nullptr ? data->GetMainDataID() : std::string(), xp);
    return loan->SaveEntity();
}
