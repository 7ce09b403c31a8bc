#include "data/EventData.h"

#include "content/ChampionshipDefs.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "data/TeamData.h"
#include "system/core/VexaException.h"

CEventData::~CEventData()
{
    End();
}

const CGameObjectDef* CEventData::_FindDefinition() const
{
    return dynamic_cast<const CEventDef*>(CDataServices::FindDefinition(m_defID));
}

const CEventDef* CEventData::GetEventDef() const
{
    return dynamic_cast<const CEventDef*>(GetDef());
}

bool CEventData::Init(const TInitInfo& info)
{
    const auto* record = dynamic_cast<const TEDInitInfo*>(&info);
    if (record == nullptr)
    {
        CVexaException::ThrowException("CEventData::Init: the init info is not a TEDInitInfo", 0);
        return false;
    }
    if (!CGameObjectData::Init(info))
        return false;
    m_start = record->start;
    m_end = record->end;
    m_entityID = record->eventID;
    m_teamSaved = false;
    const CEventDef* def = GetEventDef();
    if (def != nullptr && def->GetType() == kChallengeEventType)
    {
        CTeamData::TTeamInitInfo team;
        team.defID = -1;
        team.transient = info.transient;
        team.trainingFactor = 0;
        team.userID = 0;
        team.isLocal = true;
        team.isEvent = true;
        const CGameDataMgr* data = CGameDataMgr::GetInstance();
        const CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
        team.playerData = world != nullptr ? world->GetPlayerData() : nullptr;
        m_eventTeam = new CTeamData();
        if (!m_eventTeam->Init(team))
        {
            delete m_eventTeam;
            m_eventTeam = nullptr;
        }
    }
    return true;
}

void CEventData::End()
{
    delete m_eventTeam;
    m_eventTeam = nullptr;
    m_teamSaved = false;
    CGameObjectData::End();
}
