/*
 * Moves a mail between memory and its stored record, and fills a new one either from given fields
 * or from another mail. SaveToSnapshot and FillDataFromSnapshot mirror each other: seconds become
 * milliseconds and back, and the gift map becomes one comma-separated text. Reading goes through
 * helpers that turn missing or unusable values into defaults, so the members hold bounded values
 * afterwards. A key changed on one side has to be changed on the other too.
 */
#include "data/MailData.h"

#include "data/DataReader.h"
#include "system/Utils.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <limits>

namespace
{
// Counts code points, not bytes, so a cut never lands inside a multi-byte character. A nick of 64
// four-byte characters fits kMaxNick although it takes 256 bytes.
std::string Cut(const std::string& text, unsigned limit)
{
    return Utils::CountCodePoints(text) > limit ? Utils::FirstCodePoints(text, limit) : text;
}
} // namespace

bool CMailData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    const auto* mail = dynamic_cast<const TMailDataInitInfo*>(&info);
    // A plain base TInitInfo is valid too: the base is set up and the mail members stay as they
    // are.
    if (mail == nullptr)
        return true;
    if (const CMailData* source = mail->source)
    {
        // With a source, the other fields of the info are ignored. The association is the one this
        // object already had; neither the source nor the info supplies it.
        const std::string association = m_associationId;
        m_id = source->m_id;
        m_recipientId = source->m_recipientId;
        m_fromUserId = source->m_fromUserId;
        m_fromUserDataId = source->m_fromUserDataId;
        m_fromNick = source->m_fromNick;
        m_subject = source->m_subject;
        m_date = source->m_date;
        m_validFrom = source->m_validFrom;
        m_validTo = source->m_validTo;
        m_text = source->m_text;
        m_gifts = source->m_gifts;
        m_internalMailId = source->m_internalMailId;
        m_read = source->m_read;
        m_deleted = source->m_deleted;
        m_claimed = source->m_claimed;
        m_type = source->m_type;
        m_expireAt = source->m_expireAt;
        m_deliveryPending = source->m_deliveryPending;
        // Copies a pointer that is not owned, so the operator mail has to outlive this copy as
        // well.
        m_internalMail = source->m_internalMail;
        // Copied along so that IsSenderGenuine gives the same answer for the copy.
        m_creatorId = source->m_creatorId;
        m_associationId = association;
        return true;
    }
    // Without a source, m_id, the creator, the association and the link to an operator mail are
    // not touched here and keep their values.
    m_recipientId = mail->recipientId;
    m_fromUserId = mail->fromUserId;
    m_fromUserDataId = mail->fromUserDataId;
    m_fromNick = mail->fromNick;
    m_subject = mail->subject;
    m_date = mail->date;
    m_validFrom = mail->validFrom;
    m_validTo = mail->validTo;
    m_expireAt = mail->expireAt;
    m_text = mail->text;
    m_type = mail->type;
    m_deliveryPending = mail->deliveryPending;
    m_gifts = mail->gifts;
    m_read = false;
    m_deleted = false;
    m_claimed = false;
    return true;
}

bool CMailData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("user_id", m_recipientId);
    // The id is left out while it is empty, rather than stored as an empty text.
    if (!m_id.empty())
        handler.SaveProperty("id", m_id);
    handler.SaveProperty("from", m_fromNick);
    handler.SaveProperty("fromUserID", m_fromUserId);
    handler.SaveProperty("fromUserDataID", m_fromUserDataId);
    handler.SaveProperty("subject", m_subject);
    // The factor is a double on purpose: 1700000000 s become 1700000000000 ms, far beyond a 32-bit
    // int but exact in a double.
    handler.SaveProperty("date", m_date * 1000.0);
    handler.SaveProperty("validFrom", m_validFrom * 1000.0);
    handler.SaveProperty("validTo", m_validTo * 1000.0);
    // No expiry means no key at all, which reads back as 0. Of the two keys written,
    // FillDataFromSnapshot reads expireAtCustom.
    if (m_expireAt > 0)
    {
        handler.SaveProperty("expireAt", m_expireAt * 1000.0);
        handler.SaveProperty("expireAtCustom", m_expireAt * 1000.0);
    }
    handler.SaveProperty("text", m_text);
    handler.SaveProperty("gifts", GiftsToText(m_gifts));
    handler.SaveProperty("read", m_read);
    handler.SaveProperty("deleted", m_deleted);
    handler.SaveProperty("claimed", m_claimed);
    handler.SaveProperty("deliveryPending", m_deliveryPending);
    if (!m_associationId.empty())
        handler.SaveProperty("associationID", m_associationId);
    // A copy of an operator mail names it, so its gifts are those of the operator mail after a reload.
    if (!m_internalMailId.empty())
        handler.SaveProperty("internalMailId", m_internalMailId);
    handler.SaveProperty("type", m_type);
    return true;
}

bool CMailData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    // Runs even if the base load failed, so the mail members are replaced in either case; the
    // return value reports the base load only.
    FillDataFromSnapshot(handler);
    return loaded;
}

// Missing keys reset their members to defaults, so nothing of an earlier record remains in a
// reused object. m_inPage is not part of the record and stays.
void CMailData::FillDataFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    using DataReader::ReadBool;
    using DataReader::ReadString;
    m_id = ReadId(handler, "id");
    m_recipientId = ReadString(handler, "user_id", "");
    m_fromUserId = ReadString(handler, "fromUserID", "");
    m_fromUserDataId = ReadString(handler, "fromUserDataID", "");
    m_fromNick = Cut(ReadString(handler, "from", ""), kMaxNick);
    m_subject = Cut(ReadString(handler, "subject", ""), kMaxSubject);
    m_date = ReadSeconds(handler, "date");
    m_validFrom = ReadSeconds(handler, "validFrom");
    m_validTo = ReadSeconds(handler, "validTo");
    m_text = Cut(ReadString(handler, "text", ""), kMaxText);
    m_gifts = GiftsFromText(ReadString(handler, "gifts", ""));
    m_internalMailId = ReadId(handler, "internalMailId");
    // The old pointer belonged to the previous record. Only the id is read here; the pointer stays
    // null until the caller has looked the mail up.
    m_internalMail = nullptr;
    m_read = ReadBool(handler, "read", false);
    m_deleted = ReadBool(handler, "deleted", false);
    m_claimed = ReadBool(handler, "claimed", false);
    m_type = DataReader::ReadInt(handler, "type", 0);
    m_expireAt = ReadSeconds(handler, "expireAtCustom");
    m_deliveryPending = ReadBool(handler, "deliveryPending", false);
    m_associationId = ReadString(handler, "associationID", "");
    // Not the same key as user_id: userID names the creator, user_id the recipient.
    m_creatorId = ReadString(handler, "userID", "");
}

// The map is ordered by id, so equal gifts give equal text: 10 of item 3 and 1 of item 7 become
// "3,10,7,1".
std::string CMailData::GiftsToText(const TGifts& gifts)
{
    std::string text;
    for (const auto& gift : gifts)
    {
        if (!text.empty())
            text += ',';
        text += std::to_string(gift.first) + ',' + std::to_string(gift.second);
    }
    return text;
}

CMailData::TGifts CMailData::GiftsFromText(const std::string& text)
{
    TGifts gifts;
    if (text.empty())
        return gifts;
    const std::vector<std::string> parts = Utils::SplitString(text, ',');
    // Takes the parts in pairs. "3,10,x,5,7" gives item 3 with amount 10, skips the pair "x,5" and
    // ignores the lone 7. A repeated id overwrites its amount and doesn't count again towards
    // kMaxGifts.
    for (size_t i = 0; i + 1 < parts.size() && gifts.size() < kMaxGifts; i += 2)
    {
        int id = 0;
        int amount = 0;
        if (Utils::ParseInt(parts[i], id) && Utils::ParseInt(parts[i + 1], amount))
            gifts[id] = amount;
    }
    return gifts;
}

int CMailData::ReadSeconds(const CDataSnapshot::CObjectItemHandler& handler, const char* key)
{
    const double ms = DataReader::ReadDouble(handler, key, 0.0);
    const double seconds = std::floor(ms / 1000.0);
    // The negated comparison also catches NaN, for which any comparison is false. The range has to
    // be checked before the cast, since converting a double that doesn't fit an int is undefined.
    // 1999 ms give 1, while -500 ms floor to -1 and give 0.
    if (!(seconds >= 0.0) || seconds > static_cast<double>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(seconds);
}

std::string CMailData::ReadId(const CDataSnapshot::CObjectItemHandler& handler, const char* key)
{
    // An empty handler is tested first, so its node is not used. A missing key gives null, which
    // both cJSON type checks below reject.
    const cJSON* node = handler.IsEmpty() ? nullptr : cJSON_GetObjectItem(handler.GetNode(), key);
    if (cJSON_IsString(node))
        return node->valuestring;
    // Whole numbers up to 2^53 are exact in a double.
    if (cJSON_IsNumber(node) && std::isfinite(node->valuedouble) && node->valuedouble >= 0.0 &&
        node->valuedouble <= 9007199254740992.0 && std::floor(node->valuedouble) == node->valuedouble)
        return std::to_string(static_cast<long long>(node->valuedouble));
    return std::string();
}

std::string CMailData::GetDateString() const
{
    // ReadSeconds gives 0 for a missing date, which would otherwise be shown as a day around the
    // start of 1970.
    if (m_date < 1)
        return std::string();
    return Utils::TimeToDateString(m_date) + " - " + Utils::TimeToHourString(m_date);
}
