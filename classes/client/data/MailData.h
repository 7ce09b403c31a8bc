// CMailData: one mail of the player's inbox, a "mailInbox" entity owned by its recipient, or one
// operator mail of a universe (an element of the "internalMailOCC" entity's "mails"). Times are
// seconds in memory and milliseconds in the record.
//
// Mails come from other players and from the backend: every member is read defensively (a
// member of the wrong kind reads as its default, numbers out of range as 0, texts are cut to
// their limits in code points).
#pragma once

#include "data/GameObjectData.h"

#include <map>
#include <string>

class CMailData : public CGameObjectData
{
public:
    static constexpr const char* kStorageKey = "MAIL_DATA";
    static constexpr int kTypePlayer = 1;
    static constexpr int kTypeAssocInvitation = 4;
    // Longest texts kept of a record read (code points).
    static constexpr unsigned kMaxNick = 64;
    static constexpr unsigned kMaxSubject = 128;
    static constexpr unsigned kMaxText = 4000;
    // At most this many gifts are read from one mail.
    static constexpr unsigned kMaxGifts = 32;

    typedef std::map<int, int> TGifts; // item id -> amount

    struct TMailDataInitInfo : public CGameObjectData::TInitInfo
    {
        TMailDataInitInfo() : CGameObjectData::TInitInfo(-1, true) {}
        // Every field but the association comes from the source when there is one.
        const CMailData* source = nullptr;
        std::string recipientId;
        std::string fromUserId;
        std::string fromUserDataId;
        std::string fromNick;
        std::string subject;
        int date = 0;
        int validFrom = 0;
        int validTo = 0;
        int expireAt = 0;
        std::string text;
        int type = 0;
        bool deliveryPending = false;
        TGifts gifts;
    };

    CMailData() = default;
    ~CMailData() override { End(); }

    bool Init(const TInitInfo& info) override;
    const char* GetStorageKey() const override { return kStorageKey; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    // Reads every mail key of the record (server replies too); the operator mail is looked up by
    // the caller (CMailMgrData::FillMail).
    void FillDataFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler);

    // "id,amount,id,amount" in ascending id; empty without gifts.
    static std::string GiftsToText(const TGifts& gifts);
    // Pairs of whole numbers separated by commas; a lone trailing id, a pair that is not two
    // numbers and gifts beyond kMaxGifts are dropped.
    static TGifts GiftsFromText(const std::string& text);
    // Seconds from a millisecond member: 0 when missing, not a number or outside 0..INT32_MAX s.
    static int ReadSeconds(const CDataSnapshot::CObjectItemHandler& handler, const char* key);
    // A text, or a whole number as its decimal text (operator mails number their ids).
    static std::string ReadId(const CDataSnapshot::CObjectItemHandler& handler, const char* key);

    // "date - hour", empty when the date is below 1.
    std::string GetDateString() const;
    bool HasGifts() const { return !m_gifts.empty(); }
    bool IsPlayerMail() const { return m_type == kTypePlayer; }
    // A player mail stored by the player it names as its sender (the backend keeps the creator).
    bool IsSenderGenuine() const { return IsPlayerMail() && !m_fromUserId.empty() && m_creatorId == m_fromUserId; }

    std::string m_id;
    std::string m_recipientId;
    std::string m_fromUserId;
    std::string m_fromUserDataId;
    std::string m_fromNick;
    std::string m_subject;
    int m_date = 0;
    int m_validFrom = 0;
    int m_validTo = 0;
    std::string m_text;
    TGifts m_gifts;
    std::string m_internalMailId;
    bool m_read = false;
    bool m_deleted = false;
    bool m_claimed = false;
    int m_type = 0;
    int m_expireAt = 0;
    bool m_deliveryPending = false;
    std::string m_associationId;
    // The operator mail this mail was copied from, when loaded (not owned).
    const CMailData* m_internalMail = nullptr;
    // False for temporary copies deleted after their save.
    bool m_inPage = true;
    // The user who created the entity ("userID", kept by the backend; never written).
    std::string m_creatorId;
};
