/*
 * Two commands that record account steps in the main data: the accepted terms version, and the
 * one-time gift of premium coins. Each CanExecute tests the very pointers that its DoExecute then
 * uses without a check, so DoExecute may only run right after CanExecute returned true. Both
 * finish through CGameCommand::DoExecute once their own changes are made.
 */
#include "logic/commands/GameCmdAccount.h"

#include "content/GameContentMgr.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "system/GlobalConfig.h"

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
    // GetInitialGems() serves as a flag, not as an amount: 0 means nothing was given yet.
    // DoExecute sets it to 1 whatever the configured number of gems, so a second run is refused
    // here.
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
