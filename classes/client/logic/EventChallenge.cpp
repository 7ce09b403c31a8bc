/*
 * Plays one entry of an event definition as a championship. Create builds the object and Init
 * binds it to the event record and entry index, with the event's team on the local side and a
 * rival made from a team definition on the visitor side. When the match ends, the win condition is
 * tested first and the stars are counted only if it holds. The result is then handed to a save
 * command, the match is paid and the base class takes over. Conditions, labels and rewards are
 * read through GetChallengeInfo, so they depend on the record and index that Init stored.
 */
#include "logic/EventChallenge.h"

#include "content/CityDefs.h"
#include "content/TeamDefs.h"
#include "data/BuildingData.h"
#include "data/CityServices.h"
#include "data/DataServices.h"
#include "data/EventData.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "logic/Building.h"
#include "logic/Challenge.h"
#include "logic/ChallengeMgr.h"
#include "logic/City.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdEvents.h"
#include "logic/match/Match.h"

#include <algorithm>
#include <vector>

namespace
{
const int kStadiumType = 0;
}

// The cast gives null both for a null championship and for one of another class, so callers may
// pass whatever competition is current.
CEventData* CEventChallenge::EventOf(const CChampionship* championship)
{
    const auto* challenge = dynamic_cast<const CEventChallenge*>(championship);
    return challenge != nullptr ? challenge->GetEventData() : nullptr;
}

CEventChallenge::~CEventChallenge()
{
    CEventChallenge::End();
}

// The definition handed to Init is the object's own member, so it lives exactly as long as the
// challenge. When Init refuses the record or index, the half-made object is deleted here.
// Otherwise the caller owns the result and must delete it.
CEventChallenge* CEventChallenge::Create(CEventData* eventData, int challengeIndex)
{
    auto* challenge = new CEventChallenge();
    TInitInfo info;
    info.definition = &challenge->m_ownDef;
    info.eventData = eventData;
    info.challengeIndex = challengeIndex;
    if (!challenge->Init(info))
    {
        delete challenge;
        return nullptr;
    }
    return challenge;
}

// The outputs are zeroed first, so an unknown star or an entry with fewer than five values leaves
// item 0, amount 0 and experience 0. An entry of {1, 2, 40, 5, 30} gives item 40, amount 5 and
// experience 30.
void CEventChallenge::GetStarReward(int star, int& itemId, int& amount, int& experience) const
{
    itemId = 0;
    amount = 0;
    experience = 0;
    const CEventDef::TLimitedChallenge challenge = GetChallengeInfo();
    const auto it = challenge.stars.find(star);
    // Condition, value, then the reward's item, amount and experience.
    if (it == challenge.stars.end() || it->second.size() < 5)
        return;
    itemId = it->second[2];
    amount = it->second[3];
    experience = it->second[4];
}

bool CEventChallenge::Init(const TInitInfoBase& info)
{
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    const CEventDef* def = own != nullptr && own->eventData != nullptr ? own->eventData->GetEventDef() : nullptr;
    // A definition found here implies that the cast above succeeded, so own can be read without
    // another test. With three rival teams the indexes 0 to 2 pass. The base Init comes last in
    // the condition, so bad arguments are refused before it runs.
    if (def == nullptr || own->challengeIndex < 0 ||
        own->challengeIndex >= static_cast<int>(def->GetRivalTeams().size()) || !CChampionship::Init(info))
        return false;
    m_eventData = own->eventData;
    m_challengeIndex = own->challengeIndex;
    // -1 marks the attendance as not worked out yet; GetMatAssistance fills it on demand.
    m_attendance = -1;
    m_starsWon = 0;
    // The stars held by the record before this match, kept apart from m_starsWon so the two can be
    // compared afterwards.
    m_lastStars = m_eventData->GetChallengeStars(m_challengeIndex);
    const CGamePlayerData* player = CityServices::Player();
    SetLocalSide(m_eventData->GetEventTeam(), player != nullptr ? player->GetProfile() : Profile::TProfileInfo());
    // Needs m_eventData and m_challengeIndex set above, because it looks up its entry through
    // GetChallengeInfo.
    CreateRivalProfileInfo();
    return true;
}

void CEventChallenge::End()
{
    // The record is only let go, not deleted. From here GetChallengeInfo returns a default entry
    // and UpdateLastStarScore does nothing.
    m_eventData = nullptr;
    CChampionship::End();
}

// Returns a copy, so callers keep it in a local before taking iterators into its stars. Without a
// record, or with an index outside the list, the copy is a default entry instead of an error.
CEventDef::TLimitedChallenge CEventChallenge::GetChallengeInfo() const
{
    const CEventDef* def = m_eventData != nullptr ? m_eventData->GetEventDef() : nullptr;
    if (def == nullptr || m_challengeIndex < 0 || m_challengeIndex >= static_cast<int>(def->GetRivalTeams().size()))
        return CEventDef::TLimitedChallenge();
    return def->GetRivalTeams()[static_cast<size_t>(m_challengeIndex)];
}

// Starts from the player's profile and replaces only what the rival's definition supplies. An
// unknown team definition therefore leaves the player's name, shield and shirt on the visitor
// side.
void CEventChallenge::CreateRivalProfileInfo()
{
    const CEventDef::TLimitedChallenge challenge = GetChallengeInfo();
    const CGamePlayerData* player = CityServices::Player();
    Profile::TProfileInfo profile = player != nullptr ? player->GetProfile() : Profile::TProfileInfo();
    const auto* rival = dynamic_cast<const CTeamDef*>(CDataServices::FindDefinition(challenge.teamId));
    if (rival != nullptr)
    {
        profile.teamName = CityServices::Localize(rival->GetName());
        if (player != nullptr)
        {
            const std::vector<Profile::TProfileItem> shield = player->GetProfileMgr().FromString(rival->GetShieldId());
            // A shield or shirt text that yields no items keeps the player's own, so the rival is
            // not left without one.
            if (!shield.empty())
                profile.shieldItems = shield;
            const std::vector<Profile::TProfileItem> shirt = player->GetProfileMgr().FromString(rival->GetShirtId());
            if (!shirt.empty())
                profile.shirt = shirt.front();
        }
    }
    CChallengeMgr* challenges = CChallengeMgr::GetInstance();
    CTeamData* team = challenges != nullptr ? challenges->GetTeamDataFormTeamDefID(challenge.teamId, challenge.trainingFactor)
                                            : nullptr;
    SetVisitorSide(team, profile);
}

// False while there is no match. The qualified call goes to CChallenge's check, which works on an
// outcome and not on this object.
bool CEventChallenge::CheckCond(int condition, int value) const
{
    const CMatch* match = GetMatch();
    return match != nullptr && CChallenge::CheckCond(CChallenge::OutcomeOf(*match), condition, value);
}

// Tells whether the win condition is met, not whether time has run out. It does not test that the
// match has ended, so ask only once the score is final.
bool CEventChallenge::IsPast() const
{
    const CEventDef::TLimitedChallenge challenge = GetChallengeInfo();
    return CheckCond(challenge.winCondition, challenge.winValue);
}

bool CEventChallenge::CheckPreCond() const
{
    // The event team plays it, not the player's own team.
    const CEventDef::TLimitedChallenge challenge = GetChallengeInfo();
    return LocalTeamMeetsPreCond(challenge.winCondition, challenge.winValue);
}

std::string CEventChallenge::GetCondLbl() const
{
    const CEventDef::TLimitedChallenge challenge = GetChallengeInfo();
    return CChampionshipDef::GetConditionLabel(static_cast<CChampionshipDef::ECondition>(challenge.winCondition),
                                               challenge.winValue);
}

// Two values are enough for a label, whereas GetStarReward needs five, so a star may have a label
// and no reward.
std::string CEventChallenge::GetStarCondLbl(int star) const
{
    const CEventDef::TLimitedChallenge challenge = GetChallengeInfo();
    const auto it = challenge.stars.find(star);
    if (it == challenge.stars.end() || it->second.size() < 2)
        return std::string();
    return CChampionshipDef::GetConditionLabel(static_cast<CChampionshipDef::ECondition>(it->second[0]), it->second[1]);
}

// Stops at the first star that is missing or not met. If the conditions of stars 1 and 3 hold but
// that of star 2 does not, the result is 1.
int CEventChallenge::CountStars(const CEventDef::TLimitedChallenge& challenge, int localGoals, int visitorGoals,
                                bool substitutions, int formationId, int strategyId)
{
    CChallenge::SMatchOutcome outcome;
    outcome.localGoals = localGoals;
    outcome.visitorGoals = visitorGoals;
    outcome.substitutions = substitutions;
    outcome.formationId = formationId;
    outcome.strategyId = strategyId;
    int stars = 0;
    for (int star = 1; star <= 3; ++star)
    {
        const auto it = challenge.stars.find(star);
        if (stars != star - 1 || it == challenge.stars.end() || it->second.size() < 2 ||
            !CChallenge::CheckCond(outcome, it->second[0], it->second[1]))
            break;
        ++stars;
    }
    return stars;
}

int CEventChallenge::GetMatAssistance()
{
    // Only a successful calculation is kept. The early returns of 0 below leave m_attendance at
    // -1, so a later call tries again.
    if (m_attendance != -1)
        return m_attendance;
    CCity* city = CCity::GetInstance();
    std::vector<CBuilding*> stadiums;
    if (city == nullptr || !city->FindBuildingsByType(kStadiumType, &stadiums))
        return 0;
    const CBuildingData* data = stadiums.front()->GetBuildingData();
    const CBuildingDef* def = stadiums.front()->GetBuildingDef();
    if (data == nullptr || def == nullptr || def->GetNumLevels() <= 0)
        return 0;
    // The level is clamped to the definition's range before the lookup: with five levels, a level
    // of 7 reads index 4 and a negative one reads index 0.
    const int capacity = def->GetCapacityByLvl(std::max(0, std::min(data->GetLevel(), def->GetNumLevels() - 1)));
    const CGamePlayerData* player = CityServices::Player();
    const long long members = player != nullptr ? std::max(0, player->GetMembers()) : 0;
    m_attendance = static_cast<int>(std::min<long long>(capacity, capacity + members));
    return m_attendance;
}

// m_lastStars is a snapshot and does not follow the record by itself. Call this after a result is
// saved to bring it up to date.
void CEventChallenge::UpdateLastStarScore()
{
    if (m_eventData != nullptr)
        m_lastStars = m_eventData->GetChallengeStars(m_challengeIndex);
}

void CEventChallenge::OnMatchFinishedEventCB(CMatch* match)
{
    // Cleared first, so a match that misses the win condition reports 0 stars and not those of an
    // earlier match. IsPast reads GetMatch() while the stars come from the argument, so both must
    // be the same match.
    m_starsWon = 0;
    if (match != nullptr && IsPast())
    {
        const CChallenge::SMatchOutcome outcome = CChallenge::OutcomeOf(*match);
        m_starsWon = CountStars(GetChallengeInfo(), outcome.localGoals, outcome.visitorGoals, outcome.substitutions,
                                outcome.formationId, outcome.strategyId);
        // Without a command manager nothing is saved, but m_starsWon keeps the count. A won match
        // with 0 stars still runs the command.
        CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
        if (commands != nullptr && m_eventData != nullptr)
        {
            // Saved with the ended match (its finish command ran without a save), as a challenge's.
            CGameCmdSaveEventChallengeResult::TSTInitInfo info;
            info.saveMode = CGameCommand::eSaveNow;
            info.eventId = m_eventData->GetEventID();
            info.challengeIndex = m_challengeIndex;
            info.stars = m_starsWon;
            commands->RunCommand<CGameCmdSaveEventChallengeResult>(info);
        }
    }
    // The match's pay goes into the same save (a lost match's too): the result screen shows it.
    if (match != nullptr)
        PayChallengeMatch(-1);
    // Called last, so whatever the base class triggers already finds the stars counted and the pay
    // made.
    CChampionship::OnMatchFinishedEventCB(match);
}
