// CTransferCardData: a card loan ("transferCard"): a member of an association lends one of his
// cards to the other members. Another member reserves it for a short time before a match, may
// field it, and the record then keeps the experience the card earned for its lender.
#pragma once

#include "data/ProfileInfo.h"
#include "data/SharedEntityData.h"

#include <string>

class CCardData;

class CTransferCardData : public CSharedEntityData
{
public:
    static constexpr const char* kEntityType = "transferCard";
    // A loan's least experience once finished.
    static constexpr int kMinFinishedXP = 10;

    struct TTransferInitInfo : public CSharedEntityData::TEntityInitInfo
    {
        std::string assocID;
        std::string ownerUserID;
        Profile::TProfileInfo profile;
        // The lent card; the record does not own it.
        CCardData* card = nullptr;
        // The lender's loan slot; -1 for a card that no member lends.
        int slot = 0;
    };

    CTransferCardData() = default;
    ~CTransferCardData() override;

    const char* GetEntityType() const override { return kEntityType; }
    // Expects a TTransferInitInfo (anything else leaves the loan fields empty).
    bool Init(const TInitInfo& info) override;
    // Deletes the card when the record built it from a snapshot; otherwise forgets it.
    void End() override;
    // Base keys, "assocID", "ownerUserID", "profile", "random", "reserveTS", the reserve and hirer
    // ids when set, "card", "XP" and "slot" when not 0.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // The card of a snapshot is a new record owned by this one.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // A new record (record, the caller's) loading the entity under "TRANSIENT"; the record must
    // live until the result answered.
    static CVexaLatentObject* LoadTransferCard(const char* id, CTransferCardData*& record);

    // Reserved until a moment still to come, and nobody has used it yet.
    bool IsReserveActive() const;
    // Holds the loan for the user for the association's reserve time, then saves it.
    CVexaLatentObject* ReserveTransfer(const std::string& userId);
    // The hire is over: the hirer and the experience the card earned (at least kMinFinishedXP)
    // are written; the caller saves.
    void FinishTransfer(const std::string& hirerUserId, const std::string& hirerUserDataId, int xp);

    // The lender puts another card (or none) into the loan: the old card is no longer lent, the
    // new one is (and leaves every line-up); the loan starts afresh with the player's profile.
    void ChangeCard(CCardData* card);
    // The player's own card record takes the place of the snapshot's copy.
    void UpdateCard(CCardData* card);
    // The lender takes the experience the card earned (unless gainXP is false: taken before);
    // the loan is free again.
    void CollectTransfer(bool gainXP = true);

    // Who holds the loan and what his hire earned.
    struct THire
    {
        int reserveTS = 0;
        std::string reserveUserID;
        std::string hirerUserID;
        std::string hirerUserDataID;
        int XP = 0;
    };
    THire GetHire() const;
    // Puts back a hire as it was (a write of the loan that failed).
    void SetHire(const THire& hire);

    const std::string& GetAssocID() const { return m_assocID; }
    const std::string& GetOwnerUserID() const { return m_ownerUserID; }
    const Profile::TProfileInfo& GetProfile() const { return m_profile; }
    const std::string& GetHirerUserID() const { return m_hirerUserID; }
    const std::string& GetHirerUserDataID() const { return m_hirerUserDataID; }
    int GetReserveTS() const { return m_reserveTS; }
    const std::string& GetReserveUserID() const { return m_reserveUserID; }
    int GetSlot() const { return m_slot; }
    int GetXP() const { return m_XP; }
    CCardData* GetCard() const { return m_card; }
    bool OwnsCard() const { return m_ownsCard; }

private:
    void _Clear();
    void _Restart();
    void _TakeCard(CCardData* card);

    std::string m_assocID;
    std::string m_ownerUserID;
    Profile::TProfileInfo m_profile;
    std::string m_hirerUserID;
    std::string m_hirerUserDataID;
    int m_reserveTS = 0;
    std::string m_reserveUserID;
    int m_slot = 0;
    int m_XP = 0;
    CCardData* m_card = nullptr;
    bool m_ownsCard = false;
    // The card as the record held it when loaded (unformatted JSON): another player's loan is
    // written back with it, whatever his copy of the card went through since.
    std::string m_loadedCard;
};
