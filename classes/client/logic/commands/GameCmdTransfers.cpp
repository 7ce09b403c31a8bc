#include "logic/commands/GameCmdTransfers.h"

#include "content/CardDefs.h"
#include "data/AssociationMgrData.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "data/QuestData.h"
#include "logic/AssociationMgr.h"
#include "logic/commands/GameCmdConventions.h"
#include "system/core/VexaLatentObject.h"

namespace
{
// Quest type of the loans.
const int kQuestLoans = 14;
const int kConflict = 409;
const int kNotFound = 404;
} // namespace

CGameCmdStartTransfer::~CGameCmdStartTransfer()
{
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(this, &CGameCmdStartTransfer::OnStartedCB);
}

bool CGameCmdStartTransfer::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_cardDefID = own->cardDefID;
        m_slot = own->slot;
    }
    return IsInitialised();
}

void CGameCmdStartTransfer::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    // The hire counts whatever the reservation's outcome.
    const auto* def = dynamic_cast<const CCardDef*>(CDataServices::FindDefinition(m_cardDefID));
    const int category = def != nullptr ? def->GetCategory() : 0;
    if (CGamePlayerData* player = GameCmd::Player())
        player->GetStats().SetPLayerHires(category, 1);
    CPlayerLoanQuestData::TQuestUpdateInfo quest(CPlayerLoanQuestData::eKindHire, category);
    GameCmd::UpdateQuests(kQuestLoans, &quest);
    if (m_slot == -1)
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    m_retries = 0;
    _Start();
}

void CGameCmdStartTransfer::_Start()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    CAssociationMgrData* data = associations != nullptr ? associations->GetAssociationMgrData() : nullptr;
    CVexaLatentObject* started = data != nullptr ? data->StartTransfer(m_cardDefID) : nullptr;
    if (started == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    if (started->IsPending())
        m_pWaiting = started;
    started->AddOnReadyDelegate(this, &CGameCmdStartTransfer::OnStartedCB);
}

void CGameCmdStartTransfer::OnStartedCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    if (latent->IsSucceeded() || latent->GetErrorCode() == kNotFound)
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    if (latent->GetErrorCode() == kConflict && m_retries < kMaxConflictRetries)
    {
        ++m_retries;
        _Start();
        return;
    }
    ChangeState(eStateFailed, latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1);
}
