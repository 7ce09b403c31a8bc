/*
 * Runs one challenge from setting up its two sides to storing the result. Init places the player's
 * selected team on the local side and the rival's team, with a profile built for it, on the
 * visitor side. When the match ends its result is reduced to a small outcome, which is tested
 * against the challenge's condition and then its star conditions. The outcome is stored and paid
 * through commands, and the finished event fires when the last of their results is ready. At most
 * one pending result is remembered, so that ending the challenge can unhook from it.
 */
#include "logic/Challenge.h"

#include "content/ChampionshipDefs.h"
#include "content/TeamDefs.h"
#include "data/ChallengeData.h"
#include "data/CityServices.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "logic/ChallengeMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdChallenges.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "system/core/VexaLogger.h"

namespace
{
// The manager's progress record comes first; the commands' own lookup serves when there is no
// manager or it holds no record.
CChallengeMgrData* Progress()
{
    CChallengeMgr* manager = CChallengeMgr::GetInstance();
    if (CChallengeMgrData* data = manager != nullptr ? manager->GetChallengeMgrData() : nullptr)
        return data;
    return GameCmd::ChallengeProgress();
}
} // namespace

CChallenge::~CChallenge()
{
    CChallenge::End();
}

bool CChallenge::Init(const TInitInfoBase& info)
{
    // Ending first lets the object be initialised again: a result still awaited from the previous
    // challenge is unhooked before the new record is set.
    End();
    // The record names its own definition.
    TInitInfoBase own(info.definition != nullptr || info.data == nullptr ? info.definition : info.data->GetDef(),
                      info.data);
    if (!CChampionship::Init(own) || GetChallengeDef() == nullptr || GetChallengeData() == nullptr)
    {
        VexaLogger("ERROR", "CChallenge::Init: not a challenge record");
        CChampionship::End();
        return false;
    }
    m_starsEarned = 0;
    // Holds the best stars as they stood before the match, until UpdateLastStarScore catches up
    // with the record.
    m_lastStarScore = GetChallengeData()->GetBestStars();
    m_rotation = 0;
    RefreshLocalInfo();
    // The team has to be set before the profile is built, because CreateRivalProfileInfo passes
    // the current visitor team back in along with the new profile.
    SetVisitorSide(_FetchRival(), GetVisitorProfile());
    CreateRivalProfileInfo();
    return IsInitialised();
}

void CChallenge::End()
{
    _DropFinishCommand();
    CChampionship::End();
}

void CChallenge::_DropFinishCommand()
{
    // Removes this object's callbacks from the awaited result, so that it cannot call into a
    // challenge that has ended or moved on to another outcome. Does nothing when no result is
    // awaited.
    if (m_finishAwaited != nullptr)
        m_finishAwaited->RemoveOnReadyDelegatesOf(this);
    m_finishAwaited = nullptr;
}

const CChallengeDef* CChallenge::GetChallengeDef() const
{
    return dynamic_cast<const CChallengeDef*>(GetDefinition());
}

CChallengeData* CChallenge::GetChallengeData() const
{
    return dynamic_cast<CChallengeData*>(GetData());
}

CTeamData* CChallenge::_FetchRival() const
{
    const CChallengeDef* def = GetChallengeDef();
    CChallengeMgr* manager = CChallengeMgr::GetInstance();
    if (def == nullptr || manager == nullptr)
        return nullptr;
    const CChallengeMgrData* progress = Progress();
    const bool train = progress != nullptr && progress->GetApplyTrainFactor();
    // With the train factor off, the rival is requested at training level 0 whatever its
    // definition says.
    return manager->GetTeamDataFormTeamDefID(def->GetRivalId(), train ? def->GetRivalTrainLvl() : 0);
}

void CChallenge::RefreshLocalInfo()
{
    const CGamePlayerData* player = CityServices::Player();
    SetLocalSide(player != nullptr ? player->GetSelectedTeam() : nullptr,
                 player != nullptr ? player->GetProfile() : Profile::TProfileInfo());
}

void CChallenge::CreateRivalProfileInfo()
{
    const CGamePlayerData* player = CityServices::Player();
    // Starts as a copy of the player's own profile, so whatever the rival's definition does not
    // replace below still has a value.
    Profile::TProfileInfo profile = player != nullptr ? player->GetProfile() : Profile::TProfileInfo();
    const CChallengeDef* def = GetChallengeDef();
    const CTeamDef* rival = def != nullptr ? dynamic_cast<const CTeamDef*>(CDataServices::FindDefinition(def->GetRivalId()))
                                           : nullptr;
    if (rival != nullptr)
    {
        profile.teamName = CityServices::Localize(rival->GetName());
        if (player != nullptr)
        {
            const std::vector<Profile::TProfileItem> shield = player->GetProfileMgr().FromString(rival->GetShieldId());
            // An id that yields no items leaves the copied shield in place; the shirt below
            // follows the same rule.
            if (!shield.empty())
                profile.shieldItems = shield;
            const std::vector<Profile::TProfileItem> shirt = player->GetProfileMgr().FromString(rival->GetShirtId());
            if (!shirt.empty())
                profile.shirt = shirt.front();
        }
    }
    SetVisitorSide(GetVisitorTeam(), profile);
}

void CChallenge::UpdateLastStarScore()
{
    if (const CChallengeData* data = GetChallengeData())
        m_lastStarScore = data->GetBestStars();
}

// Fetches the rival again and gives it the next strategy of its definition, keeping formation and
// profile. A rival without strategies is still refreshed but keeps its tactics.
void CChallenge::RotateStrategy()
{
    CTeamData* team = _FetchRival();
    SetVisitorSide(team, GetVisitorProfile());
    const CChallengeDef* def = GetChallengeDef();
    const CTeamDef* rival = team != nullptr ? team->GetTeamDef() : nullptr;
    if (def == nullptr || rival == nullptr || rival->GetStrategyIds().empty())
        return;
    ++m_rotation;
    const std::vector<int>& strategies = rival->GetStrategyIds();
    // The counter is raised before use and wraps by the remainder: with three strategies,
    // successive calls after Init pick indices 1, 2, 0.
    const int id = strategies[static_cast<size_t>(m_rotation) % strategies.size()];
    const auto* strategy = dynamic_cast<const CStrategyDef*>(CDataServices::FindDefinition(id));
    if (strategy != nullptr)
        team->ChangeTacticConfig(team->GetFormation(), strategy);
}

// Copies out just what the conditions need, so they can be checked without a match. The home team
// is the local side, and -1 stands for a missing formation or strategy.
CChallenge::SMatchOutcome CChallenge::OutcomeOf(const CMatch& match)
{
    SMatchOutcome outcome;
    outcome.localGoals = match.GetScore(true);
    outcome.visitorGoals = match.GetScore(false);
    const CMatchTeam& home = match.GetHomeTeam();
    outcome.substitutions = !home.GetChangesMade().empty();
    outcome.formationId = home.GetFormation() != nullptr ? home.GetFormation()->GetID() : -1;
    outcome.strategyId = home.GetStrategy() != nullptr ? home.GetStrategy()->GetID() : -1;
    return outcome;
}

bool CChallenge::CheckCond(const SMatchOutcome& outcome, int condition, int value)
{
    // Every condition needs a win.
    if (outcome.visitorGoals >= outcome.localGoals)
        return false;
    switch (condition)
    {
    case CChampionshipDef::eCondScoreDiff:
        // The value is the smallest margin that passes: for a value of 2, 3-1 is enough and 2-1 is
        // not.
        return outcome.localGoals - outcome.visitorGoals >= value;
    case CChampionshipDef::eCondScore:
    case CChampionshipDef::eCondChampScore:
        return outcome.localGoals >= value;
    case CChampionshipDef::eCondNegScore:
        // Here the value is a ceiling on goals conceded, so 0 asks for a clean sheet.
        return value >= outcome.visitorGoals;
    case CChampionshipDef::eCondNoChanges:
        return !outcome.substitutions;
    case CChampionshipDef::eCondFormation:
        return outcome.formationId == value;
    case CChampionshipDef::eCondStrategy:
        return outcome.strategyId == value;
    default:
        // A win streak cannot be shown by one match.
        return false;
    }
}

bool CChallenge::CheckCond(int condition, int value) const
{
    const CMatch* match = GetMatch();
    return match != nullptr && CheckCond(OutcomeOf(*match), condition, value);
}

bool CChallenge::IsPast() const
{
    const CChallengeDef* def = GetChallengeDef();
    return def != nullptr && CheckCond(def->GetCond(), def->GetCondVal());
}

// Asks about the team as it stands rather than about a result, so it needs no match, unlike
// IsPast.
bool CChallenge::CheckPreCond() const
{
    const CChallengeDef* def = GetChallengeDef();
    return def != nullptr && LocalTeamMeetsPreCond(def->GetCond(), def->GetCondVal());
}

// Stars are numbered from 1 and counted in order up to the first one missed: meeting the first and
// third conditions but not the second earns 1. The limit is tested first, so no condition past the
// last star is requested.
int CChallenge::CountStars(const SMatchOutcome& outcome, const CChallengeDef& def)
{
    int stars = 0;
    while (stars < CChallengeData::kMaxStars &&
           CheckCond(outcome, def.GetStarCond(stars + 1), def.GetStarCondValue(stars + 1)))
        ++stars;
    return stars;
}

void CChallenge::OnMatchFinishedEventCB(CMatch* match)
{
    if (match == nullptr)
    {
        VexaLogger("ERROR", "CChallenge::OnMatchFinishedEventCB: no match");
        // The event fires even without a match, so listeners waiting for the end are still told;
        // nothing is stored.
        m_sEvents.eOnMatchFinished(this);
        return;
    }
    StoreOutcome(OutcomeOf(*match));
}

void CChallenge::StoreOutcome(const SMatchOutcome& outcome)
{
    const CChallengeDef* def = GetChallengeDef();
    const CChallengeData* data = GetChallengeData();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // Unhooks from an earlier outcome's result first, so its late answer cannot announce this
    // match as finished.
    _DropFinishCommand();
    m_starsEarned = 0;
    if (def == nullptr || data == nullptr || commands == nullptr)
    {
        VexaLogger("ERROR", "CChallenge::StoreOutcome: the outcome cannot be stored");
        m_sEvents.eOnMatchFinished(this);
        return;
    }
    // Passing means meeting the challenge's own condition, not just winning: a 1-0 win against a
    // required margin of 2 earns no stars and is stored as not won.
    const bool passed = CheckCond(outcome, def->GetCond(), def->GetCondVal());
    if (passed)
        m_starsEarned = CountStars(outcome, *def);
    // The match's own finish command ran at the whistle without a save. The record's outcome and
    // the match's pay (coins, prestige, experience, the new stars' rewards) are stored here, in
    // the same frame, and saved together with it: a run killed at any instant keeps the whole
    // match, paid once, or none of it (the interrupted match's loss). The result screen only
    // shows the pay. Match finished fires once, after the save (a lost match too).
    CGameCmdFinishChallenge::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNow;
    info.challengeDataId = data->GetDataID();
    info.stars = m_starsEarned;
    info.won = passed ? 1 : 0;
    CVexaLatentObject* result = commands->RunCommand<CGameCmdFinishChallenge>(info);
    // The payment runs after the finish command, and its result, when there is one, replaces the
    // one waited for, so the event follows the later step.
    if (CVexaLatentObject* paid = PayChallengeMatch(data->GetDataID()))
        result = paid;
    // Remembered before the callback is added, because the callback clears the pointer; in the
    // reverse order a callback run at once would leave it set.
    if (result->IsPending())
        m_finishAwaited = result;
    result->AddOnReadyDelegate(this, &CChallenge::OnFinishCommandCB);
}

void CChallenge::OnFinishCommandCB(CVexaLatentObject*)
{
    // Cleared before the event, so a listener that ends this challenge finds no result left to
    // unhook.
    m_finishAwaited = nullptr;
    m_sEvents.eOnMatchFinished(this);
}
