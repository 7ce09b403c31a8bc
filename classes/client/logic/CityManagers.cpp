// The city's managers are reached through the game world's city.
#include "logic/BulletinMgr.h"
#include "logic/ChampionshipMgr.h"
#include "logic/City.h"
#include "logic/EventMgr.h"
#include "logic/HintsMgr.h"
#include "logic/QuestMgr.h"

// Gives five of the city's managers their static accessor. Each call asks for the city anew and
// returns the pointer it holds, with nothing cached here, so the result is null without a city,
// before its Init made that manager and after its End deleted it.
CChampionshipMgr* CChampionshipMgr::GetInstance()
{
    CCity* city = CCity::GetInstance();
    return city != nullptr ? city->GetChampionshipMgr() : nullptr;
}

CQuestMgr* CQuestMgr::GetInstance()
{
    CCity* city = CCity::GetInstance();
    return city != nullptr ? city->GetQuestMgr() : nullptr;
}

CHintsMgr* CHintsMgr::GetInstance()
{
    CCity* city = CCity::GetInstance();
    return city != nullptr ? city->GetHintsMgr() : nullptr;
}

CEventMgr* CEventMgr::GetInstance()
{
    CCity* city = CCity::GetInstance();
    return city != nullptr ? city->GetEventMgr() : nullptr;
}

CBulletinMgr* CBulletinMgr::GetInstance()
{
    CCity* city = CCity::GetInstance();
    return city != nullptr ? city->GetBulletinMgr() : nullptr;
}
