/*
 * Simulates a match between a home and a rival team. A state machine drives play: Update feeds it
 * fixed time steps, or unsplit frame steps while the match is skipped. The clock, the ball and the
 * balances are helpers on shared match state, and ApplyEventResults turns an event's result into
 * ball movement, score, possession and possibly a forced next event. Home is the positive side
 * throughout: it attacks towards +1 and holds the initiative while m_possession is above 0. Init
 * must succeed before the match is started, and the summary owns the events and power moves until
 * it is cleared.
 */
#include "logic/match/Match.h"

#include "content/GameContentMgr.h"
#include "content/MatchEventDefs.h"
#include "data/GamePlayerData.h"
#include "data/MatchData.h"
#include "data/TeamData.h"
#include "logic/Championship.h"
#include "logic/GamePlayer.h"
#include "logic/GameRandomizer.h"
#include "logic/TeamPlayer.h"
#include "data/TutorialMgrData.h"
#include "logic/TutorialMgr.h"
#include "logic/match/MatchEvent.h"
#include "logic/match/MatchPowerMove.h"
#include "system/SoundMgr.h"
#include "system/core/VexaLatentObject.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Slot types counted for the formation balance by the ball's zone (from the home side).
const int kHomeSlotTypeByZone[Match::eNumZones] = {1, 1, 1, 2, 3, 3, 3};
// Mirrors the home table, but is indexed by the same home-side zone: in zone 5 home counts type 3
// slots and the rival type 1.
const int kRivalSlotTypeByZone[Match::eNumZones] = {3, 3, 3, 2, 1, 1, 1};

float Clamp(float x, float lo, float hi)
{
    return x < lo ? lo : (x > hi ? hi : x);
}

// Moves value towards target by step without passing it.
float Approach(float value, float target, float step)
{
    if (value < target)
        return std::min(target, value + step);
    return std::max(target, value - step);
}
} // namespace

// --- Summary ---

void CMatch::SMatchSummary::Clear()
{
    time = SMatchTime();
    criticals = 0;
    homeGoals = 0;
    rivalGoals = 0;
    playerEvents.clear();
    // Steps of a power move are not deleted here, as the moves themselves are deleted below. The
    // events must be walked first, while the step pointers can still be read.
    for (CMatchEvent* event : events)
    {
        if (!event->IsPowerMoveStep())
            delete event;
    }
    events.clear();
    for (CMatchPowerMove* move : powerMoves)
        delete move;
    powerMoves.clear();
}

// Seen from the home side: 2 for a win, 1 for a draw, 0 for a defeat, so a 2:1 gives 2 and a 1:2
// gives 0.
int CMatch::SMatchSummary::GetResult() const
{
    if (homeGoals > rivalGoals)
        return 2;
    return homeGoals == rivalGoals ? 1 : 0;
}

CMatch::TInitInfo::TInitInfo(const CMatchDef* def, CMatchData* match, CChampionship* owner, const std::string& home,
                             const std::string& rival)
    : CGameObject::TInitInfoBase(def, match), championship(owner), homeName(home), rivalName(rival)
{
}

// --- Life cycle ---

CMatch::CMatch() = default;

CMatch::~CMatch()
{
    // The qualified call runs this class's End; a destructor does not reach an override in a
    // derived class anyway.
    CMatch::End();
}

bool CMatch::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    const auto* matchInfo = dynamic_cast<const TInitInfo*>(&info);
    const auto* data = dynamic_cast<const CMatchData*>(info.data);
    m_matchDef = dynamic_cast<const CMatchDef*>(info.definition);
    // Without a match definition in the payload, the general one from the game content is used.
    if (m_matchDef == nullptr && CGameContentMgr::GetInstance() != nullptr)
        m_matchDef = CGameContentMgr::GetInstance()->GetMatchDef();
    m_randomizer = CGameRandomizer::GetInstance();
    // This check stands before any team or state is built, so a failure has only the base class to
    // undo.
    if (matchInfo == nullptr || data == nullptr || data->GetHomeTeamData() == nullptr ||
        data->GetRivalTeamData() == nullptr || m_matchDef == nullptr || m_randomizer == nullptr)
    {
        VexaLogger("ERROR", "CMatch::Init: a match needs its definition, two teams and the randomizer");
        CGameObject::End();
        return false;
    }
    m_championship = matchInfo->championship;
    m_strategyRevealed = matchInfo->strategyRevealed;

    // The owner must be set before the first state is entered, because states reach the match
    // through the machine. A transition flag left set would make GotoState treat the call as
    // nested.
    m_fsm.SetOwner(this);
    m_fsm.SetInTransition(false);
    _RegisterStates();
    m_fsm.GotoState(eStateIdle);

    // Resets what an earlier match in this object may have left, before the teams are built with a
    // pointer back to it.
    m_config = SMatchConfig();
    m_section = Match::eSectionBeforeKickOff;
    m_addedFirst = m_addedSecond = 0;
    m_running = false;
    m_currentEvent = nullptr;
    m_forcedType = Match::eEventNone;
    m_forcedAttacker = m_forcedDefender = nullptr;
    m_queuedType = Match::eEventNone;
    m_requestedKind = Match::eKindNeutral;
    m_tacticFocusRequest = false;
    m_extraWait = 0;
    m_skipping = m_fastSkip = false;
    m_pauseCounter = 0;
    m_matchType = Match::eMatchTypeNone;
    m_teamFatigueNotice = true;
    m_tiredNotices.clear();
    m_tacticCooldown = 0.0f;
    m_summary.Clear();
    m_clashesMark = m_relevanceMark = 0;
    m_stateUpdates = 0;
    m_timeOwed = 0.0;
    m_powerMove = nullptr;
    ResetBallPosition(0.0f);

    if (!m_home.Init(CMatchTeam::TInitInfo(data->GetHomeTeamData(), this, matchInfo->homeName)) ||
        !m_rival.Init(CMatchTeam::TInitInfo(data->GetRivalTeamData(), this, matchInfo->rivalName)))
    {
        VexaLogger("ERROR", "CMatch::Init: a team could not be built");
        // From here on teams and states may be partly built, so the full End cleans up instead of
        // only the base one.
        End();
        return false;
    }
    // Both balances compare the two teams and can only be worked out once each is initialised.
    CalcStrategyBalance();
    UpdateFormationBalance();
    // Only the home team's tired players are collected for notices.
    if (CMatchTeam::TMEvents* events = m_home.GetMatchEvents())
        m_tiredLink.Link(events->playerTired, this, &CMatch::OnLocalPlayerTiredCB);
    EnableUpdate(true);
    return true;
}

void CMatch::End()
{
    // A running match is cancelled while its teams and states still exist, since the transition
    // leaves one state and enters another.
    if (m_running)
        CancelMatch();
    // The link goes to events of the home team, so it is cut before that team ends.
    m_tiredLink.Unlink();
    // The latent may outlive the match and must not call back into it.
    if (m_applyResult != nullptr)
        m_applyResult->RemoveOnReadyDelegatesOf(this);
    m_applyResult = nullptr;
    // Deletes the events and power moves, so the pointers to the current ones are cleared below.
    // It runs before the teams end, because the player events point to teams and players.
    m_summary.Clear();
    m_tiredNotices.clear();
    m_currentEvent = nullptr;
    m_forcedAttacker = m_forcedDefender = nullptr;
    m_powerMove = nullptr;
    m_home.End();
    m_rival.End();
    m_fsm.End();
    m_running = false;
    CGameObject::End();
}

void CMatch::_UpdateState(float dt)
{
    ++m_stateUpdates;
    if (FSM<CMatch>::TState* state = m_fsm.GetCurrentState())
        state->Update(dt);
}

void CMatch::Update(float dt)
{
    // A skipped match bypasses the fixed steps and hands the frame time straight to the state.
    if (m_skipping)
    {
        _UpdateState(dt);
        if (m_fastSkip)
        {
            // With the update above, a fast skip makes 5 state updates a frame, or 21 in a test
            // match. The loop stops early when the match stops running.
            const int extra = m_matchType == Match::eMatchTest ? 20 : 4;
            for (int i = 0; i < extra && m_running; ++i)
                _UpdateState(dt);
        }
    }
    else
    {
        _PlayMatchTime(dt);
    }
    // The cooldown falls from 1 to 0 over 25 units of frame time and stands still while the match
    // is paused. It follows the frame time directly, not the fixed steps.
    if (m_tacticCooldown > 0.0f && m_pauseCounter < 1)
        m_tacticCooldown = std::max(0.0f, m_tacticCooldown - dt / 25.0f);
}

void CMatch::_PlayMatchTime(float dt)
{
    // Match time runs in fixed steps, whatever the frame step: the minute timers, the ball's
    // glide and its wander (with their draws) then come out the same at any frame rate. A step
    // that moves the match to another state ends the frame's steps, so the screens see (and
    // answer) every state at the step it was entered, as at one step a frame; the rest of the
    // frame's time waits for the next frame.
    m_timeOwed = std::min(m_timeOwed + std::max(0.0, static_cast<double>(dt)), kMaxTimeOwed);
    // The tolerance lets a step run when rounding has left the sum a hair short. Skipping can be
    // switched on during a step; the loop then ends and Update takes the other branch from the
    // next frame.
    while (m_timeOwed >= kMatchStep - kStepTolerance && !m_skipping)
    {
        // A step taken within the tolerance would leave a tiny negative debt, which is cut to 0.
        m_timeOwed = std::max(0.0, m_timeOwed - kMatchStep);
        const FSM<CMatch>::TState* before = m_fsm.GetCurrentState();
        _UpdateState(static_cast<float>(kMatchStep));
        if (m_fsm.GetCurrentState() != before)
            break;
    }
}

// --- Driving ---

void CMatch::StartMatch(Match::EMatchType type)
{
    // Records the random state and the event counters before the start state is entered, so that
    // draws made from then on can be repeated by ReplayMatch.
    if (auto* data = dynamic_cast<CMatchData*>(GetData()))
    {
        CMatchData::SReplayState replay;
        replay.kept = true;
        replay.randomState = m_randomizer->GetGenerator().GetState();
        replay.eventsSinceCritical = CMatchEvent::ms_eventsSinceCritical;
        replay.textUsage.assign(CMatchEvent::ms_mapResultTextUsage.begin(), CMatchEvent::ms_mapResultTextUsage.end());
        // One copy of the usage counts: the record takes this one.
        data->SetReplayState(std::move(replay));
    }
    // Set before the transition, so that the start state already sees the type.
    m_matchType = type;
    _GotoState(eStateStart);
}

// Puts the random generator, the critical counter and the text usage back to the recorded start
// and starts again. It returns false when no start was kept. Score, clock and teams are not reset
// here.
bool CMatch::ReplayMatch(Match::EMatchType type)
{
    const auto* data = dynamic_cast<const CMatchData*>(GetData());
    if (data == nullptr || !data->GetReplayState().kept)
        return false;
    const CMatchData::SReplayState& replay = data->GetReplayState();
    m_randomizer->GetGenerator().SetState(replay.randomState);
    CMatchEvent::ms_eventsSinceCritical = replay.eventsSinceCritical;
    CMatchEvent::ms_mapResultTextUsage = std::map<std::string, int>(replay.textUsage.begin(), replay.textUsage.end());
    // StartMatch replaces the record that replay refers to, so its values must have been copied
    // out before this call.
    StartMatch(type);
    return true;
}

// Does nothing to a match that is already finished or cancelled, as _GotoState refuses to leave
// those states.
void CMatch::CancelMatch()
{
    _GotoState(eStateCanceled);
}

bool CMatch::_IsEnded() const
{
    const int state = GetMatchState();
    return state == eStateFinished || state == eStateCanceled;
}

// Finished and cancelled are final: a late request for another state is dropped silently.
void CMatch::_GotoState(int id)
{
    if (!_IsEnded())
        m_fsm.GotoState(id);
}

void CMatch::SkipMatch(bool fast)
{
    m_skipping = true;
    m_fastSkip = fast;
    // The flags and the zero minute length are in place before listeners are told, so they already
    // see the skipped mode.
    m_config.minuteLength = 0.0f;
    m_events.eOnMatchSkipped(this);
}

void CMatch::ResumeFromGoal()
{
    // Outside the goal state the call has no effect, so a repeated or late one cannot disturb
    // play.
    if (GetMatchState() == eStateGoalEvent)
        _GotoState(eStatePlaying);
}

void CMatch::StartPowerMove(CMatchTeam* team)
{
    // One power move at a time; a second request is ignored.
    if (m_powerMove != nullptr)
        return;
    CMatchPowerMove* move = InstancePowerMove(team);
    if (move == nullptr)
        return;
    m_powerMove = move;
    // The summary owns the move from here and deletes it in Clear; m_powerMove only points to it.
    m_summary.powerMoves.push_back(move);
    // The combo replaces what was to come next; a requested kind keeps its teams.
    m_forcedType = Match::eEventNone;
    // A kind other than neutral was asked for by ChangeTacticFocus, which also set the two teams,
    // so they must survive the combo.
    if (m_requestedKind == Match::eKindNeutral)
        m_forcedAttacker = m_forcedDefender = nullptr;
    m_events.eOnPowerMove(move);
}

// Picks one fitting definition at random, or returns null when the team, the content or a fitting
// definition is missing. The caller takes ownership of the new move.
CMatchPowerMove* CMatch::InstancePowerMove(CMatchTeam* team)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (team == nullptr || content == nullptr)
        return nullptr;
    // A counter move is for the team whose opponent has the initiative.
    const bool counter = IsHome(team) ? m_possession < 0.0f : m_possession > 0.0f;
    // The zone is seen from the team's own side, so the same definition serves home and rival.
    const int zone = GetBallFieldZone(team);
    std::vector<const CMatchPowerMoveDef*> fitting;
    for (const CMatchPowerMoveDef* def : content->GetPowerMoveDefs())
    {
        if (def->IsValidInZone(zone) && def->IsCounter() == counter)
            fitting.push_back(def);
    }
    // Returning before the draw also leaves the random sequence untouched.
    if (fitting.empty())
        return nullptr;
    const int pick = m_randomizer->RandomInteger(0, static_cast<int>(fitting.size()) - 1);
    CMatchPowerMove::TInitInfo info;
    info.definition = fitting[static_cast<size_t>(pick)];
    info.match = this;
    info.team = team;
    info.opponent = GetOtherTeam(team);
    info.half = m_summary.time.half;
    info.minute = m_summary.time.minute;
    // The move is not yet in the summary at this point; StartPowerMove adds it afterwards, so the
    // list is still empty for the first one.
    info.firstOfMatch = m_matchType == Match::eMatchWatched && m_summary.powerMoves.empty();
    return CMatchPowerMove::CreateAndInit(info);
}

bool CMatch::IsPowerMoveAllowed() const
{
    const int state = GetMatchState();
    if (!m_running || m_powerMove != nullptr || (state != eStatePlaying && state != eStateMatchEvent))
        return false;
    if (m_currentEvent != nullptr && m_currentEvent->GetCategory() == Match::eCatForced)
        return false;
    // StartPowerMove throws the forced event away, so a move is allowed only when none is pending
    // or when it is one of these three types, which may be lost.
    return m_forcedType == Match::eEventNone || m_forcedType == Match::eEventPlayRestart ||
           m_forcedType == Match::eEventTeamFatigued || m_forcedType == Match::eEventPlayerTired;
}

// Turns the player's choice of focus into either stronger possession or a request for a certain
// kind of event with home attacking. Possession of 4 is twice what a won event gives.
void CMatch::ChangeTacticFocus(Match::ESkillType skill)
{
    m_tacticCooldown = 1.0f;
    m_tacticFocusRequest = true;
    m_home.SelectTacticFocus(skill);
    const float b = GetDisplayedBallPosition();
    float& p = m_possession;
    bool request = false;
    int kind = Match::eKindNeutral;
    switch (skill)
    {
    // With the initiative, control strengthens possession. Without it, an event is requested only
    // while the ball is in the middle, between -0.5 and 0.5.
    case Match::eSkillControl:
        if (p > 0.0f)
            p = 4.0f;
        else if (b > -0.5f && b < 0.5f)
            request = true, kind = Match::eKindNoInitiative;
        break;
    case Match::eSkillAttack:
        // With the initiative, a ball at 0.6 requests a chance near the goal, while one at 0.2
        // only raises possession to 4. Without it, the ball must be beyond 0.3 for a request.
        if (p > 0.0f)
        {
            if (b > 0.5f)
                request = true, kind = Match::eKindInitiativeNearGoal;
            else
                p = 4.0f;
        }
        else if (b > 0.3f)
            request = true, kind = Match::eKindNoInitiative;
        break;
    case Match::eSkillDefense:
        // Even possession counts as home's here, unlike in the two cases above. If the rival has
        // the initiative in his own half, it is halved, say from -2 to -1; in home's half an event
        // is requested.
        if (p >= 0.0f)
        {
            if (b < 0.0f)
                p = 4.0f;
        }
        else if (b >= 0.0f)
            p *= 0.5f;
        else
            request = true, kind = Match::eKindNoInitiative;
        break;
    default:
        break;
    }
    // Without a new request, an earlier one is left standing.
    if (request)
    {
        m_requestedKind = kind;
        m_forcedAttacker = &m_home;
        m_forcedDefender = &m_rival;
    }
}

// --- Queries ---

int CMatch::GetMatchState() const
{
    // -1 when the machine has no current state, as after End.
    const FSM<CMatch>::TState* state = m_fsm.GetCurrentState();
    return state != nullptr ? state->GetID() : -1;
}

int CMatch::GetPlayMode() const
{
    // 2 is normal play, 1 a skipped match and 0 a fast skip.
    if (!m_skipping)
        return 2;
    return m_fastSkip ? 0 : 1;
}

int CMatch::GetChampionshipType() const
{
    const CChampionshipDef* def = m_championship != nullptr ? m_championship->GetChampionshipDef() : nullptr;
    // A match without a championship or a championship definition has type -1, which IsPvPMode
    // does not accept.
    return def != nullptr ? def->GetType() : -1;
}

bool CMatch::IsPvPMode() const
{
    const int type = GetChampionshipType();
    return type == 1 || type == 2;
}

// Divides the field into seven zones, from 0 at the team's own goal to 6 at the opponent's. The
// rival sees the position mirrored: a ball at 0.6 is in zone 5 for home and in zone 1 for the
// rival. A limit belongs to the higher zone, so 0.3 is already zone 4.
Match::EFieldZone CMatch::GetBallFieldZone(const CMatchTeam* team) const
{
    const float x = team == &m_rival ? -m_ballPos : m_ballPos;
    int zone = 6;
    if (x < -0.7f)
        zone = 0;
    else if (x < -0.5f)
        zone = 1;
    else if (x < -0.3f)
        zone = 2;
    else if (x < 0.3f)
        zone = 3;
    else if (x < 0.5f)
        zone = 4;
    else if (x < 0.7f)
        zone = 5;
    return static_cast<Match::EFieldZone>(zone);
}

CTeamPlayer* CMatch::PopNextTiredNotif()
{
    if (m_tiredNotices.empty())
        return nullptr;
    // Notices come out newest first; null means none are left.
    CTeamPlayer* player = m_tiredNotices.back();
    m_tiredNotices.pop_back();
    return player;
}

const CMatchDef* CMatch::GetMatchDef() const
{
    return m_matchDef;
}

bool CMatch::IsTutorialRunning()
{
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    return tutorial != nullptr && tutorial->IsAnyTutorialRunning();
}

bool CMatch::IsNewToInjuries()
{
    const CGamePlayer* player = CGamePlayer::GetInstance();
    const CGamePlayerData* data = player != nullptr ? player->GetPlayerData() : nullptr;
    // Without player data the answer is false, so such a player is not treated as new.
    return data != nullptr && data->GetStats().injCards == 0;
}

bool CMatch::IsTutorialStepDone(int id)
{
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    const CTutorialMgrData* data = tutorial != nullptr ? tutorial->GetTutorialMgrData() : nullptr;
    // Missing tutorial data counts as done, so nothing is held back for a tutorial that cannot
    // run.
    return data == nullptr || data->IsTutoDone(id);
}

void CMatch::OnLocalPlayerTiredCB(CTeamPlayer* player)
{
    // Only points to the team's player; the list is cleared in Init and in End.
    m_tiredNotices.push_back(player);
}

// --- Clock ---

void CMatch::StepMatchTime()
{
    // One call advances the clock by one minute. Minutes count within the half, the first starting
    // at 1 and the second at 0. Sections change on reaching minutes 10, 30 and 45, in the same
    // step: going from 9 to 10 already reports the middle section.
    SMatchTime& t = m_summary.time;
    switch (m_section)
    {
    case Match::eSectionBeforeKickOff:
        t.half = 1;
        t.minute = 1;
        m_section = Match::eSectionFirstHalfStart;
        break;
    case Match::eSectionHalfTime:
        t.half = 2;
        t.minute = 0;
        m_section = Match::eSectionSecondHalfStart;
        break;
    case Match::eSectionFirstHalfStart:
    case Match::eSectionSecondHalfStart:
        if (++t.minute > 9)
            m_section = m_section == Match::eSectionFirstHalfStart ? Match::eSectionFirstHalfMiddle
                                                                   : Match::eSectionSecondHalfMiddle;
        break;
    case Match::eSectionFirstHalfMiddle:
    case Match::eSectionSecondHalfMiddle:
        if (++t.minute > 29)
            m_section = m_section == Match::eSectionFirstHalfMiddle ? Match::eSectionFirstHalfEnd
                                                                    : Match::eSectionSecondHalfEnd;
        break;
    case Match::eSectionFirstHalfEnd:
        if (++t.minute > 44)
            m_section = Match::eSectionFirstHalfAdded;
        break;
    case Match::eSectionSecondHalfEnd:
        if (++t.minute > 44)
            m_section = Match::eSectionSecondHalfAdded;
        break;
    case Match::eSectionFirstHalfAdded:
    case Match::eSectionSecondHalfAdded:
        // Added time has no limit here: the minute runs on until the section is changed from
        // outside this switch.
        ++t.minute;
        break;
    default:
        break;
    }
    // The teams are told after the change, so they get the new minute together with its section.
    m_home.OnMatchTimeStep(t, m_section);
    m_rival.OnMatchTimeStep(t, m_section);
}

// --- Ball ---

void CMatch::ResetBallPosition(float x)
{
    // With position and target equal there is no glide, so the ball rests at x. Possession becomes
    // even.
    m_ballPos = m_ballTarget = m_restartPos = x;
    m_ballMaxSpeed = 1.5f;
    m_ballMinSpeed = 0.8f;
    m_wanderOffset = m_wanderTarget = m_wanderIntensity = 0.0f;
    m_possession = 0.0f;
}

void CMatch::MoveBallPosition(float delta, float minSpeed, float maxSpeed, float limit)
{
    // A skipped match shows no glide: the ball is at its target at once, without a kick sound.
    if (m_skipping)
    {
        m_ballTarget += delta;
        m_ballPos = m_ballTarget;
        m_wanderOffset = m_wanderTarget = 0.0f;
        return;
    }
    // The wander offset is folded into the position before it is cleared, so the ball glides on
    // from where it was shown instead of jumping back.
    m_ballPos += m_wanderOffset;
    m_wanderOffset = m_wanderTarget = 0.0f;
    // The move is relative to the previous target, not to the current position. With a target of
    // 0.5, a delta of 0.4 and a limit of 0.7, the new target is 0.7.
    m_ballTarget = Clamp(m_ballTarget + delta, -limit, limit);
    m_ballMinSpeed = minSpeed;
    m_ballMaxSpeed = maxSpeed;
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound("FX_BALL_KICK", false);
}

void CMatch::UpdateBallPosition(float dt)
{
    if (m_skipping)
        return;
    const float d = m_ballTarget - m_ballPos;
    // An exact comparison works here because Approach returns the target itself once a step would
    // pass it.
    if (d != 0.0f)
    {
        // The speed rises with the remaining distance, so the ball slows as it arrives: with 0.8
        // and 1.5 it is 1.15 at distance 0.5. Beyond distance 1 it exceeds the maximum speed.
        const float speed = std::max(m_ballMinSpeed, m_ballMinSpeed + (m_ballMaxSpeed - m_ballMinSpeed) * std::fabs(d));
        m_ballPos = Approach(m_ballPos, m_ballTarget, speed * dt);
        // The glide may have taken the ball into another zone, where other slot types count.
        UpdateFormationBalance();
    }
    else if (m_wanderIntensity <= 0.0f)
    {
        m_wanderTarget = 0.0f;
    }
    else if (m_wanderOffset == m_wanderTarget)
    {
        // A higher intensity gives shorter swings: 0.5 allows 0.3. The second limit shrinks them
        // near the goals and turns negative for a target of 1.3, which is why the lower bound of
        // the draw is the smaller of a and 0.
        const float a = std::min(0.15f / m_wanderIntensity, 1.2f - std::fabs(m_ballTarget));
        const float r = m_randomizer->RandomFloat(std::min(a, 0.0f), a);
        const float sign = m_randomizer->RandomBool(50) ? 1.0f : -1.0f;
        // Keeps the position plus the offset between -1 and 1.
        m_wanderTarget = Clamp(sign * r, -1.0f - m_ballPos, 1.0f - m_ballPos);
    }
    if (m_wanderIntensity > 0.0f && m_wanderOffset != m_wanderTarget)
    {
        // The distance term takes over only for a gap above about 1.67; below that the wander
        // moves at a steady pace set by the intensity.
        const float step =
            dt * std::max(0.4f * m_wanderIntensity, 0.24f * m_wanderIntensity * std::fabs(m_wanderTarget - m_wanderOffset));
        m_wanderOffset = Approach(m_wanderOffset, m_wanderTarget, step);
    }
}

// --- Balances ---

void CMatch::UpdateFormationBalance()
{
    // Compares how many fit players each team has in the slots that matter where the ball is. In
    // the middle zone both count type 2, so four against three gives a balance of 1; a positive
    // value favours home.
    const int zone = GetBallFieldZone(&m_home);
    auto count = [](const CMatchTeam& team, int slotType) {
        // Type 3 starts from 2 before players are counted, even for a team without a formation.
        int n = slotType == 3 ? 2 : 0;
        const CFormationDef* formation = team.GetFormation();
        for (const auto& entry : team.GetLineUp())
        {
            const CTeamPlayer* player = entry.second;
            // Empty slots and injured or sent-off players do not count, so the balance shifts when
            // a team loses a man.
            if (player == nullptr || player->IsInjured() || player->IsSentOff() || formation == nullptr)
                continue;
            if (formation->GetSlotType(static_cast<CTeamDef::ETeamSlot>(entry.first)) == slotType)
                ++n;
        }
        return n;
    };
    m_formationBalance = count(m_home, kHomeSlotTypeByZone[zone]) - count(m_rival, kRivalSlotTypeByZone[zone]);
}

void CMatch::CalcStrategyBalance()
{
    const CStrategyDef* home = m_home.GetStrategy();
    const CStrategyDef* rival = m_rival.GetStrategy();
    const int c = home != nullptr && rival != nullptr
                      ? CStrategyDef::Compare(static_cast<CStrategyDef::EStrategyType>(home->GetType()),
                                              static_cast<CStrategyDef::EStrategyType>(rival->GetType()))
                      : 0;
    // Shifted by one: an even comparison, or a team without a strategy, gives 1.
    m_strategyBalance = c + 1;
}

// --- Effects of a result on the match ---

void CMatch::ForceNextEvent(int type, CMatchTeam* attacker, CMatchTeam* defender)
{
    // Replaces whatever was forced before; only one event can be pending.
    m_forcedType = type;
    m_forcedAttacker = attacker;
    m_forcedDefender = defender;
}

void CMatch::ScoreGoal(bool home)
{
    if (home)
        ++m_summary.homeGoals;
    else
        ++m_summary.rivalGoals;
}

void CMatch::AddPlayerEvent(int kind, CMatchTeam* team, CTeamPlayer* player, int half, int minute)
{
    // The entry only points to the team and player, so the summary must be cleared before they go.
    TPlayerEvent event;
    event.kind = kind;
    event.team = team;
    event.player = player;
    event.half = half;
    event.minute = minute;
    m_summary.playerEvents.push_back(event);
}

// Works in a fixed order: the ball and the score by result type, then cards, possession, the next
// event and last the teams. The event must have its result by now; null is ignored.
void CMatch::ApplyEventResults(CMatchEvent* event)
{
    if (event == nullptr)
        return;
    const CMatchEvent::SResult& r = event->GetResult();
    CMatchTeam* attacker = event->GetAttackingTeam();
    CMatchTeam* defender = event->GetDefendingTeam();
    const bool defenderHome = IsHome(defender);
    const SMatchTime& time = event->GetTime();
    switch (r.type)
    {
    case Match::eResAdvance:
        MoveBallPosition(r.progress, 0.8f, 1.5f, 0.7f);
        break;
    case Match::eResGoal:
        ScoreGoal(IsHome(attacker));
        // MoveBallPosition takes a difference, so the destination less the current target is
        // passed here and below. For a goal against the rival from target 0.6 that is 1.03 - 0.6 =
        // 0.43, which ends just behind the line.
        MoveBallPosition((defenderHome ? -1.03f : 1.03f) - m_ballTarget, 1.5f, 3.0f, 1.05f);
        m_wanderIntensity = 0.0f;
        m_extraWait = 2;
        AddPlayerEvent(Match::ePlayerEventGoal, attacker, event->GetMainPlayerA(), time.half, time.minute);
        break;
    case Match::eResShotRebound:
    {
        // The ball comes back to a random spot at least 0.7 from the centre, on the defending
        // team's side.
        float v = m_randomizer->RandomFloat(std::max(0.7f, m_ballPos), 1.0f);
        if (defenderHome)
            v = -v;
        MoveBallPosition(v - m_ballTarget, 1.5f, 2.25f, 1.0f);
        break;
    }
    case Match::eResShotOff:
    case Match::eResShotCorner:
    {
        // The ball flies out to 1.3, while play resumes from a separate spot: 1.0 after a shot off
        // and 1.2 for a corner, negative when home defends.
        MoveBallPosition((defenderHome ? -1.3f : 1.3f) - m_ballTarget, 1.5f, 3.0f, 1.3f);
        m_wanderIntensity = 0.0f;
        const float restart = r.type == Match::eResShotOff ? 1.0f : 1.2f;
        m_restartPos = defenderHome ? -restart : restart;
        m_extraWait = 1;
        break;
    }
    case Match::eResShotSaved:
        MoveBallPosition((defenderHome ? -1.0f : 1.0f) - m_ballTarget, 1.5f, 3.0f, 1.0f);
        m_wanderIntensity = 0.0f;
        m_extraWait = 0;
        break;
    case Match::eResThrowIn:
        m_wanderIntensity = 0.0f;
        m_extraWait = 0;
        break;
    case Match::eResFoul:
        m_wanderIntensity = 0.0f;
        m_extraWait = 1;
        break;
    case Match::eResPenalty:
    {
        // The sign is the reverse of a goal's: the ball goes towards the goal of the event's
        // attacking team, the same team the cards below are entered for.
        const float p = IsHome(attacker) ? -0.7f : 0.7f;
        MoveBallPosition(p - m_ballTarget, 0.8f, 1.5f, 0.7f);
        m_restartPos = p;
        m_wanderIntensity = 0.0f;
        m_extraWait = 1;
        break;
    }
    case Match::eResSubstitution:
        m_wanderIntensity = 0.0f;
        // Play resumes where the ball was heading before the change.
        m_restartPos = m_ballTarget;
        m_extraWait = 1;
        break;
    case Match::eResInjury:
        m_wanderIntensity = 0.0f;
        m_extraWait = 1;
        AddPlayerEvent(Match::ePlayerEventInjury, attacker, event->GetMainPlayerA(), time.half, time.minute);
        break;
    default:
        break;
    }
    for (CTeamPlayer* player : r.redCarded)
        AddPlayerEvent(Match::ePlayerEventRed, attacker, player, time.half, time.minute);
    for (CTeamPlayer* player : r.yellowCarded)
        AddPlayerEvent(player->GetSanctionLevel() >= 2 ? Match::ePlayerEventRed : Match::ePlayerEventYellow, attacker,
                       player, time.half, time.minute);
    const bool carded = !r.redCarded.empty() || !r.yellowCarded.empty();
    // These results can change who plays or how well, so the team's quality is worked out again;
    // the defending team's is not.
    if (attacker != nullptr && (carded || r.type == Match::eResFoul || r.type == Match::eResPenalty ||
                                r.type == Match::eResSubstitution || r.type == Match::eResInjury))
        attacker->UpdateTeamQuality();
    if (r.type != Match::eResNone)
    {
        // Qualities below eQualityDefence mean that the attack prevailed, the rest that the
        // defence did.
        const bool attackPrevailed = r.quality < Match::eQualityDefence;
        const bool homePrevailed = attackPrevailed ? IsHome(attacker) : defenderHome;
        // Possession changes only when the side that prevailed did not already have it. Home at 4
        // stays at 4 after winning an event and drops to -2 after losing one; from 0 either side
        // can take it.
        if (homePrevailed ? m_possession <= 0.0f : m_possession >= 0.0f)
        {
            m_possession = homePrevailed ? 2.0f : -2.0f;
            event->SetRelevant(true);
            m_events.eOnPossessionChange(this);
        }
    }
    if (r.nextEvent != Match::eEventNone)
        ForceNextEvent(r.nextEvent, r.nextAttacker, r.nextDefender);
    // Checked after the result's own follow-up, so a restart never replaces a forced event. It
    // comes once more than three events have been shown since the mark, that is from the fourth
    // on.
    if (m_forcedType == Match::eEventNone && GetNumShownEvents() - m_relevanceMark > 3)
        ForceNextEvent(Match::eEventPlayRestart, &m_home, &m_rival);
    if (r.critical)
        ++m_summary.criticals;
    // The teams hear of the event last, when score, possession and the next event are already up
    // to date.
    m_home.OnMatchEvent(event);
    m_rival.OnMatchEvent(event);
}

