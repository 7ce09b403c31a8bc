/*
 * Runs visits, collections, updates and additions on the city's quest book, and creates or closes
 * the daily set. Init copies the caller's values, CanExecute tests the quest's state, and
 * DoExecute fetches the book again and fails with -1 if it is gone. A change that went through is
 * handed to CGameCommand::DoExecute.
 */
#include "logic/commands/GameCmdQuests.h"

#include "content/GameContentMgr.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/QuestMgrData.h"
#include "logic/commands/GameCmdConventions.h"
#include "system/core/VexaLogger.h"

namespace
{
CQuestMgrData* Book()
{
    CCityData* city = CityServices::City();
    return city != nullptr ? city->GetQuestMgrData() : nullptr;
}
} // namespace

// --- ModifyQuest ------------------------------------------------------------------------------

bool CGameCmdModifyQuest::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    // A payload of another type is not an error here: the operation becomes -1, which CanExecute
    // refuses.
    const auto* record = dynamic_cast<const SCQInitInfo*>(&info);
    m_questDefId = record != nullptr ? record->questDefId : -1;
    m_questDataId = record != nullptr ? record->questDataId : -1;
    m_operation = record != nullptr ? record->operation : -1;
    m_questType = record != nullptr ? record->questType : 0;
    m_update = record != nullptr ? record->update : nullptr;
    const CQuestMgrData* book = Book();
    // Looked up once and kept for CanExecute and DoExecute. It stays null for an id of -1, which
    // suits update and add, as they don't use it.
    m_quest = book != nullptr && m_questDataId != -1 ? book->FindQuest(m_questDataId) : nullptr;
    return IsInitialised();
}

bool CGameCmdModifyQuest::CanExecute() const
{
    switch (m_operation)
    {
    case eCollect:
        // This test also guards DoExecute, which uses m_quest without checking it again.
        return m_quest != nullptr && m_quest->GetState() == CQuestData::eStateCompleted;
    case eVisit:
        return m_quest != nullptr;
    case eUpdate:
    case eAdd:
        return true;
    default:
        return false;
    }
}

void CGameCmdModifyQuest::DoExecute()
{
    CQuestMgrData* book = Book();
    if (book == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    switch (m_operation)
    {
    case eVisit:
        book->VisitQuest(m_quest);
        break;
    case eCollect:
    {
        // The id is read first and the pointer dropped afterwards, so nothing here relies on the
        // quest surviving CollectQuest.
        const int defId = m_quest->GetDefID();
        book->CollectQuest(m_quest);
        m_quest = nullptr;
        VexaLogger("INFO", "CGameCmdModifyQuest: quest %d collected", defId);
        break;
    }
    case eUpdate:
        book->UpdateActiveQuest(m_questType, m_update, false);
        break;
    case eAdd:
    {
        const CGameContentMgr* content = CityServices::Content();
        book->AddNewQuest(content != nullptr ? content->FindDefinition<CQuestDef>(m_questDefId) : nullptr, true);
        break;
    }
    default:
        break;
    }
    CGameCommand::DoExecute();
}

// --- CreateDaily ------------------------------------------------------------------------------

bool CGameCmdCreateDaily::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    // Stricter than the other two commands: without a payload of its own type Init fails instead
    // of falling back to defaults.
    const auto* record = GameCmd::OwnPayload<TInitInfo>(info, "CGameCmdCreateDaily");
    if (record == nullptr)
        return false;
    m_dailyDefId = record->dailyDefId;
    return IsInitialised();
}

void CGameCmdCreateDaily::DoExecute()
{
    CQuestMgrData* book = Book();
    if (book == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    book->CreateDailyQuest(m_dailyDefId);
    // Success is judged by the book: if it holds no daily set after the call, the command fails
    // with 204.
    if (book->GetDailyQuest() == nullptr)
    {
        ChangeState(eStateFailed, 204);
        return;
    }
    CGameCommand::DoExecute();
}

// --- CollectDaily -----------------------------------------------------------------------------

bool CGameCmdCollectDaily::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    const auto* record = dynamic_cast<const SGCCDInitInfo*>(&info);
    m_dailyDataId = record != nullptr ? record->dailyDataId : -1;
    m_itemId = record != nullptr ? record->itemId : 0;
    m_amount = record != nullptr ? record->amount : 0;
    return IsInitialised();
}

bool CGameCmdCollectDaily::CanExecute() const
{
    const CQuestMgrData* book = Book();
    const CDailyQuestData* daily = book != nullptr ? book->GetDailyQuest() : nullptr;
    // The id must match the set now in the book, so a request made for a set that has since been
    // replaced is refused.
    return daily != nullptr && daily->GetDataID() == m_dailyDataId && daily->GetState() != CDailyQuestData::eClosed;
}

void CGameCmdCollectDaily::DoExecute()
{
    CQuestMgrData* book = Book();
    CDailyQuestData* daily = book != nullptr ? book->GetDailyQuest() : nullptr;
    CGamePlayerData* player = CityServices::Player();
    if (daily == nullptr || player == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // This state is what makes CanExecute refuse a second collection of the same set.
    daily->SetState(CDailyQuestData::eClosed);
    // An amount of 0 or less closes the set without giving items.
    if (m_amount > 0)
        player->AddItems(m_itemId, m_amount, 14, "DAILY");
    CGameCommand::DoExecute();
}
