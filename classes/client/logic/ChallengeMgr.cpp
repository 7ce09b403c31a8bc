/*
 * Keeps three maps that fill on demand: challenges by record id, rival teams by team definition id
 * and rival cards by card definition id. A lookup returns the stored object, or creates and
 * initialises one and stores it after that has worked, so a failed creation leaves no entry and
 * the next request tries again. The maps own what is handed out; Clear deletes it, and Init, End
 * and the destructor all lead there.
 */
#include "logic/ChallengeMgr.h"

#include "content/TeamDefs.h"
#include "data/CardData.h"
#include "data/ChallengeData.h"
#include "data/DataServices.h"
#include "data/TeamData.h"
#include "logic/Challenge.h"

CChallengeMgr* CChallengeMgr::ms_pInstance = nullptr;

// Remembers the instance it displaces, which the destructor puts back. Nested managers must
// therefore be destroyed in reverse order of construction.
CChallengeMgr::CChallengeMgr() : m_previous(ms_pInstance)
{
    ms_pInstance = this;
}

CChallengeMgr::~CChallengeMgr()
{
    CChallengeMgr::End();
    if (ms_pInstance == this)
        ms_pInstance = m_previous;
}

bool CChallengeMgr::Init(const TInitInfoBase& info)
{
    End();
    return CGameObject::Init(info);
}

void CChallengeMgr::End()
{
    Clear();
    CGameObject::End();
}

void CChallengeMgr::Clear()
{
    m_current = nullptr;
    // The map is emptied before its objects are deleted, so code reached from a destructor finds
    // no half-deleted entries here.
    std::map<int, CChallenge*> challenges;
    challenges.swap(m_challenges);
    for (auto& entry : challenges)
        delete entry.second;
    // Teams before cards: they line up the cards.
    std::map<int, CTeamData*> teams;
    teams.swap(m_teams);
    for (auto& entry : teams)
        delete entry.second;
    std::map<int, CCardData*> cards;
    cards.swap(m_cards);
    for (auto& entry : cards)
        delete entry.second;
}

CChallengeMgrData* CChallengeMgr::GetChallengeMgrData() const
{
    return dynamic_cast<CChallengeMgrData*>(GetData());
}

CChallenge* CChallengeMgr::GetChallenge(CChallengeData* record)
{
    if (record == nullptr)
        return nullptr;
    auto it = m_challenges.find(record->GetDataID());
    if (it == m_challenges.end())
    {
        CChallenge* challenge = CGameObject::CreateAndInit<CChallenge>(TInitInfoBase(record->GetDef(), record));
        if (challenge == nullptr)
            return nullptr;
        it = m_challenges.emplace(record->GetDataID(), challenge).first;
    }
    // A repeated request also changes the current challenge; a failed creation returns earlier and
    // leaves the previous one current.
    m_current = it->second;
    return m_current;
}

CTeamData* CChallengeMgr::GetTeamDataFormTeamDefID(int teamDefId, int trainingFactor)
{
    CTeamData* team = nullptr;
    auto it = m_teams.find(teamDefId);
    if (it != m_teams.end())
        team = it->second;
    else
    {
        // Checked before anything is allocated, so an id of another kind of definition never gets
        // a map entry.
        if (dynamic_cast<const CTeamDef*>(CDataServices::FindDefinition(teamDefId)) == nullptr)
            return nullptr;
        team = new CTeamData();
        CTeamData::TTeamInitInfo info;
        info.defID = teamDefId;
        info.transient = true;
        info.trainingFactor = trainingFactor;
        info.userID = -1;
        if (!team->Init(info))
        {
            delete team;
            return nullptr;
        }
        m_teams[teamDefId] = team;
    }
    // Also for a new team: its cards may be shared with a team trained before.
    team->ApplyTrainingFactor(-1);
    if (trainingFactor != -1)
        team->ApplyTrainingFactor(trainingFactor);
    return team;
}

CCardData* CChallengeMgr::GetCardDataFormDefId(int cardDefId)
{
    auto it = m_cards.find(cardDefId);
    if (it != m_cards.end())
        return it->second;
    CCardData* card = new CCardData();
    if (!card->Init(CCardData::TCDInitInfo(cardDefId, true, false)))
    {
        delete card;
        return nullptr;
    }
    m_cards[cardDefId] = card;
    return card;
}
