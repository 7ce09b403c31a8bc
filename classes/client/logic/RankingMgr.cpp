#include "logic/RankingMgr.h"

#include "data/GameDataMgr.h"
#include "logic/GameWorld.h"
#include "server/VexaKeyValueStore.h"

CRankingMgr* CRankingMgr::GetInstance()
{
    CGameWorld* world = CGameWorld::GetInstance();
    return world != nullptr ? world->GetRankingMgr() : nullptr;
}

int CRankingMgr::GetAssocPosition()
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    const CVexaKeyValueStore* store = mgr != nullptr ? mgr->GetKeyValueStore() : nullptr;
    return store != nullptr ? store->GetIntegerForKey(kAssocPositionKey, -1) : -1;
}
