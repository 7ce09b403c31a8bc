/*
 * Carries a card loan through its states: reserving sets a deadline and a user, finishing records
 * the hirer and the experience, and collecting or changing the card clears all of that again. The
 * card pointer is either borrowed or, after loading a snapshot, owned, and m_ownsCard decides
 * whether it is deleted. Loading also keeps the card's JSON text, which saving writes back when
 * the logged-in user is not the owner. Of the state changes only ReserveTransfer starts a save
 * itself; the others alter memory and leave the writing to the caller.
 */
#include "data/TransferCardData.h"

#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/AssocSupport.h"
#include "data/CardData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "logic/GameRandomizer.h"

#include <cjson/cJSON.h>

#include <algorithm>

CTransferCardData::~CTransferCardData()
{
    // A virtual call in a destructor stops at this class, so a derived class must release its own
    // things itself.
    End();
}

void CTransferCardData::_Clear()
{
    // Pointer and flag are reset along with the delete, so End followed by the destructor does not
    // delete the card twice.
    if (m_ownsCard)
        delete m_card;
    m_card = nullptr;
    m_ownsCard = false;
    m_loadedCard.clear();
    m_assocID.clear();
    m_ownerUserID.clear();
    m_profile = Profile::TProfileInfo();
    m_hirerUserID.clear();
    m_hirerUserDataID.clear();
    m_reserveTS = 0;
    m_reserveUserID.clear();
    m_slot = 0;
    m_XP = 0;
}

bool CTransferCardData::Init(const TInitInfo& info)
{
    if (!CSharedEntityData::Init(info))
        return false;
    // Comes after the base has accepted the info: a refused Init leaves the earlier loan as it
    // was.
    _Clear();
    if (const auto* loan = dynamic_cast<const TTransferInitInfo*>(&info))
    {
        m_assocID = loan->assocID;
        m_ownerUserID = loan->ownerUserID;
        m_profile = loan->profile;
        m_card = loan->card;
        m_slot = loan->slot;
    }
    return true;
}

void CTransferCardData::End()
{
    _Clear();
    CSharedEntityData::End();
}

bool CTransferCardData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CSharedEntityData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("assocID", m_assocID);
    handler.SaveProperty("ownerUserID", m_ownerUserID);
    handler.SaveInnerObject("profile", m_profile.SaveToJSON(), -1);
    // A fresh number at every save gives the candidates' search a shuffled order.
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    handler.SaveProperty("random", random != nullptr ? random->RandomInteger(0, 6) : 0);
    handler.SaveProperty("reserveTS", m_reserveTS);
    // The optional keys are left out when empty or 0, and LoadFromSnapshot reads a missing key as
    // that same default.
    if (!m_reserveUserID.empty())
        handler.SaveProperty("reserveUserID", m_reserveUserID);
    if (!m_hirerUserID.empty())
        handler.SaveProperty("hirerUserID", m_hirerUserID);
    if (!m_hirerUserDataID.empty())
        handler.SaveProperty("hirerUserDataID", m_hirerUserDataID);
    // Only the owner changes the card; a hirer's reservation or finish keeps it as it came.
    cJSON* loaded = m_loadedCard.empty() || m_ownerUserID == CDataServices::GetLoggedUserId()
                        ? nullptr
                        : cJSON_Parse(m_loadedCard.c_str());
    // When the kept text is empty, does not parse or belongs to the owner's own loan, the live
    // card is written instead; with neither, the "card" key is absent.
    if (loaded != nullptr)
        handler.SaveInnerObject("card", loaded, -1);
    else if (m_card != nullptr)
        handler.SaveProperty("card", m_card);
    if (m_XP != 0)
        handler.SaveProperty("XP", m_XP);
    if (m_slot != 0)
        handler.SaveProperty("slot", m_slot);
    return true;
}

bool CTransferCardData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Checked before _Clear, so a node that is not an object leaves the record untouched.
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    _Clear();
    // The base result is only handed back at the end; the loan's own fields are read even when it
    // is false.
    const bool loaded = CSharedEntityData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_assocID = ReadString(handler, "assocID", "");
    m_ownerUserID = ReadString(handler, "ownerUserID", "");
    const cJSON* profile = cJSON_GetObjectItem(handler.GetNode(), "profile");
    if (cJSON_IsObject(profile))
        m_profile.LoadFromJSON(profile);
    m_reserveTS = ReadInt(handler, "reserveTS", 0);
    m_reserveUserID = ReadString(handler, "reserveUserID", "");
    m_hirerUserID = ReadString(handler, "hirerUserID", "");
    m_hirerUserDataID = ReadString(handler, "hirerUserDataID", "");
    m_XP = ReadInt(handler, "XP", 0);
    m_slot = ReadInt(handler, "slot", 0);
    const cJSON* card = cJSON_GetObjectItem(handler.GetNode(), "card");
    if (cJSON_IsObject(card))
    {
        if (char* text = cJSON_PrintUnformatted(card))
        {
            m_loadedCard = text;
            cJSON_free(text);
        }
        // The record becomes the loan's card only if it loads. Otherwise m_card stays null, yet
        // the kept text still lets a user other than the owner write the card back.
        auto* record = new CCardData();
        if (record->LoadFromSnapshot(HandlerOf(card)))
        {
            m_card = record;
            m_ownsCard = true;
        }
        else
        {
            delete record;
        }
    }
    return loaded;
}

bool CTransferCardData::IsReserveActive() const
{
    // The deadline itself no longer counts: with m_reserveTS 1060 the hold is active at 1059 and
    // over at 1060. A recorded hirer ends it at once.
    return CDataServices::Now() < m_reserveTS && m_hirerUserID.empty();
}

CVexaLatentObject* CTransferCardData::ReserveTransfer(const std::string& userId)
{
    // The fields change before the save has answered. To undo a failed one, take GetHire
    // beforehand and give it to SetHire.
    m_reserveTS = CDataServices::Now() + AssocParams().transferReserveTime;
    m_reserveUserID = userId;
    return SaveEntity();
}

void CTransferCardData::FinishTransfer(const std::string& hirerUserId, const std::string& hirerUserDataId, int xp)
{
    m_hirerUserID = hirerUserId;
    m_hirerUserDataID = hirerUserDataId;
    // An xp of 3 is stored as 10, one of 25 stays 25.
    m_XP = std::max(xp, kMinFinishedXP);
}

CVexaLatentObject* CTransferCardData::LoadTransferCard(const char* id, CTransferCardData*& record)
{
    // Assigned before loading starts, so the caller has a record to delete even when the load
    // fails.
    record = new CTransferCardData();
    return record->DoLoadEntity(kTransientOwner, id);
}

void CTransferCardData::_Restart()
{
    // Card, slot, association and owner survive a restart; the old profile stays if there is no
    // local player.
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    if (player != nullptr)
        m_profile = player->GetProfile();
    m_reserveTS = 0;
    m_hirerUserID.clear();
    m_hirerUserDataID.clear();
    m_reserveUserID.clear();
    m_XP = 0;
}

void CTransferCardData::_TakeCard(CCardData* card)
{
    // The new card must differ from m_card: an owned one would be deleted here and then used. Both
    // callers compare first.
    if (m_ownsCard)
        delete m_card;
    m_card = card;
    m_ownsCard = false;
    if (m_card != nullptr)
        m_card->SetTransfered(true);
}

void CTransferCardData::ChangeCard(CCardData* card)
{
    if (card == m_card)
        return;
    // Has to precede _TakeCard, which may delete the old card.
    if (m_card != nullptr)
        m_card->SetTransfered(false);
    _TakeCard(card);
    _Restart();
}

void CTransferCardData::UpdateCard(CCardData* card)
{
    // Unlike ChangeCard, this keeps the reservation, hirer and experience.
    if (card != m_card)
        _TakeCard(card);
}

void CTransferCardData::CollectTransfer(bool gainXP)
{
    // Must run before _Restart, which sets m_XP to 0; a second collect therefore adds nothing.
    if (gainXP && m_card != nullptr)
        m_card->AddXP(m_XP);
    _Restart();
}

CTransferCardData::THire CTransferCardData::GetHire() const
{
    THire hire;
    hire.reserveTS = m_reserveTS;
    hire.reserveUserID = m_reserveUserID;
    hire.hirerUserID = m_hirerUserID;
    hire.hirerUserDataID = m_hirerUserDataID;
    hire.XP = m_XP;
    return hire;
}

void CTransferCardData::SetHire(const THire& hire)
{
    m_reserveTS = hire.reserveTS;
    m_reserveUserID = hire.reserveUserID;
    m_hirerUserID = hire.hirerUserID;
    m_hirerUserDataID = hire.hirerUserDataID;
    m_XP = hire.XP;
}
