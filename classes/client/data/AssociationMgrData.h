// CAssociationMgrData: the player's association state: the association he belongs to, the mark
// the player's data sets when the members or prestige change (so that the association's next
// popularity update recomputes it), and the card loans he holds reserved for his next match.
#pragma once

#include "data/GameObjectData.h"

#include <string>
#include <vector>

class CTransferCardData;
class CVexaLatentObject;

class CAssociationMgrData : public CGameObjectData
{
public:
    CAssociationMgrData() = default;
    ~CAssociationMgrData() override;

    void End() override;

    void MarkPopularityChanged() { m_popularityChanged = true; }
    bool IsPopularityChanged() const { return m_popularityChanged; }
    void ClearPopularityChanged() { m_popularityChanged = false; }
    // The player's association, empty for none (set from the blackboard at load).
    const std::string& GetAssociationID() const { return m_associationID; }
    void SetAssociationID(const std::string& id) { m_associationID = id; }

    // --- Loans reserved by the player (owned) ---
    const std::vector<CTransferCardData*>& GetReservedTransfers() const { return m_reservedTransfers; }
    // A reservation that answered: the record is the player's reserved loan from now on.
    void AddReservedTransfer(CTransferCardData* loan);
    // The reserved loan of the card definition, or null; its index is kept as the current slot.
    CTransferCardData* FindTransfer(int cardDefID);
    // Renews the reservation of the card's loan and saves it; the shared failed result (-1)
    // when the player holds no reserved loan of that card.
    CVexaLatentObject* StartTransfer(int cardDefID);
    // The player's hire of the card is over: its loan takes the player as hirer and the
    // experience earned, and is saved; the shared failed result (-1) when no reserved loan of
    // that card is held.
    CVexaLatentObject* FinishTransfer(int cardDefID, int xp);
    int GetCurrentSlot() const { return m_currentSlot; }
    void _ClearReservedTransfers();

private:
    int _FindReservedTransfer(int cardDefID) const;

    bool m_popularityChanged = false;
    std::string m_associationID;
    std::vector<CTransferCardData*> m_reservedTransfers;
    int m_currentSlot = -1;
};
