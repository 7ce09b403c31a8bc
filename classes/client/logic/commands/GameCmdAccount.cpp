#include "logic/commands/GameCmdAccount.h"

#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "system/GlobalConfig.h"
#include "system/core/VexaLatentObject.h"
#include "system/core/VexaLogger.h"

namespace
{
CMainData* MainData(const CGameCommand* command)
{
    CGameDataMgr* data = CGameDataMgr::GetInstance(command);
    return data != nullptr ? data->GetMainData() : nullptr;
}

CGamePlayerData* PlayerData(const CGameCommand* command)
{
    CGameDataMgr* data = CGameDataMgr::GetInstance(command);
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetPlayerData() : nullptr;
}
} // namespace

// --- Terms ----------------------------------------------------------------------------------

bool CGameCmdAcceptNewTerms::CanExecute() const
{
    return IsInitialised() && MainData(this) != nullptr && CGlobalConfig::GetInstance() != nullptr;
}

void CGameCmdAcceptNewTerms::DoExecute()
{
    MainData(this)->SetPropInt(kAcceptedProperty,
                               CGlobalConfig::GetInstance()->GetGameSettings().m_currentTCVersion);
    CGameCommand::DoExecute();
}

// --- Creation gems --------------------------------------------------------------------------

bool CGameCmdGiveCreationGems::CanExecute() const
{
    const CMainData* main = MainData(this);
    return IsInitialised() && main != nullptr && main->GetInitialGems() == 0 && PlayerData(this) != nullptr &&
           CGlobalConfig::GetInstance() != nullptr;
}

void CGameCmdGiveCreationGems::DoExecute()
{
    const int gems = CGlobalConfig::GetInstance()->GetGameSettings().m_accountCreationGems;
    PlayerData(this)->AddPremiumCoins(gems, kAnalyticsType, "REGISTER");
    MainData(this)->SetInitialGems(1);
    CGameCommand::DoExecute();
}

// --- Nick -----------------------------------------------------------------------------------

CGameCmdChangeNick::~CGameCmdChangeNick()
{
    if (m_pSaving != nullptr && CGameDataMgr::GetInstance(this) != nullptr)
        m_pSaving->RemoveOnReadyDelegatesOf(this);
}

bool CGameCmdChangeNick::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    m_nick = record != nullptr ? record->nick : std::string();
    const CMainData* main = MainData(this);
    m_oldNick = main != nullptr ? main->GetNick() : std::string();
    m_wasChanged = main != nullptr && main->IsNickChanged();
    return IsInitialised();
}

bool CGameCmdChangeNick::CanExecute() const
{
    return IsInitialised() && !m_nick.empty() && MainData(this) != nullptr;
}

void CGameCmdChangeNick::DoExecute()
{
    MainData(this)->SetNick(m_nick, true);
    ChangeState(eStateWaiting, -1);
    CVexaLatentObject* save = CGameDataMgr::GetInstance(this)->SaveGameData(true);
    if (save == nullptr)
    {
        OnSavedCB(nullptr);
        return;
    }
    if (save->IsPending())
        m_pSaving = save;
    save->AddOnReadyDelegate(this, &CGameCmdChangeNick::OnSavedCB);
}

void CGameCmdChangeNick::OnSavedCB(CVexaLatentObject* result)
{
    m_pSaving = nullptr;
    CMainData* main = MainData(this);
    if (result == nullptr || !result->IsSucceeded())
    {
        // The nick stays as it was: the server never saw the new one.
        if (main != nullptr)
            main->SetNick(m_oldNick, m_wasChanged);
        VexaLogger("ERROR", "CGameCmdChangeNick: the save failed; the nick stays \"%s\"", m_oldNick.c_str());
        ChangeState(eStateFailed, result != nullptr ? result->GetErrorCode() : -1);
        return;
    }
    if (m_wasChanged)
    {
        CGamePlayerData* player = PlayerData(this);
        const CPlayerDef* def = player != nullptr ? player->GetPlayerDef() : nullptr;
        if (player != nullptr)
            player->AddPremiumCoins(-(def != nullptr ? def->nickChangeCost : 5), 13, "CHANGE NICK");
    }
    ChangeState(eStateExecuted, 0);
}
