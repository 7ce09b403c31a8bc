// CMatch: one match between the local team (home) and a rival, played minute by minute as a
// state machine of twelve states. It draws events from the design tables, resolves them, keeps
// the clock, the ball, possession and the two balances, and tells the screens what happens
// through its events (TEvents). Every random decision goes through CGameRandomizer.
#pragma once

#include "data/MatchData.h"
#include "logic/GameRandomizer.h"
#include "logic/match/FSM.h"
#include "logic/match/MatchTeam.h"
#include "logic/match/MatchTypes.h"
#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"

#include <map>
#include <string>
#include <vector>

class CChampionship;
class CVexaLatentObject;
class CMatchDef;
class CMatchEvent;
class CMatchPowerMove;
class CTeamPlayer;

class CMatch : public CGameObject
{
public:
    // The state ids; 5 is not used.
    enum EState
    {
        eStateIdle = 0,
        eStateStart = 1,
        eStatePlaying = 2,
        eStateBallOut = 3,
        eStateHalfTime = 4,
        eStateMatchEvent = 6,
        eStateCardClashEvent = 7,
        eStateGoalEvent = 8,
        eStateFinished = 9,
        eStatePowerMove = 10,
        eStatePowerMoveStep = 11,
        eStateCanceled = 12
    };

    struct TInitInfo : public CGameObject::TInitInfoBase
    {
        TInitInfo() = default;
        TInitInfo(const CMatchDef* def, CMatchData* match, CChampionship* owner, const std::string& home,
                  const std::string& rival);
        CChampionship* championship = nullptr;
        std::string homeName;
        std::string rivalName;
        // Passed on from the match manager's prepare: the rival's strategy was revealed.
        bool strategyRevealed = false;
    };

    // The step of match time a match not skipped plays by, whatever the frame step.
    static constexpr double kMatchStep = 1.0 / 60.0;
    // What a frame step may fall short of a match step by and still count as one (the frame
    // steps are floats).
    static constexpr double kStepTolerance = 1e-6;
    // The most match time a frame carries on to the next: a stalled frame does not play seconds.
    static constexpr double kMaxTimeOwed = 0.25;

    struct SMatchConfig
    {
        float minuteLength = 0.8f;
        int minimumWait = 1;
        int eventDue = 4;
        int eventChance = 90;
        int clashChance = 30;
        int clashSpacing = 3;
        int clashLimit = 6;
    };

    struct TPlayerEvent
    {
        int kind = 0;
        CMatchTeam* team = nullptr;
        CTeamPlayer* player = nullptr;
        int half = 0;
        int minute = 0;
    };

    struct SMatchSummary
    {
        SMatchSummary() = default;
        ~SMatchSummary() { Clear(); }
        SMatchSummary(const SMatchSummary&) = delete;
        SMatchSummary& operator=(const SMatchSummary&) = delete;

        // Deletes every event and power move (a power move deletes its own steps' events).
        void Clear();
        // From the home side: 2 won, 1 drawn, 0 lost.
        int GetResult() const;

        SMatchTime time;
        std::vector<TPlayerEvent> playerEvents;
        std::vector<CMatchEvent*> events;
        std::vector<CMatchPowerMove*> powerMoves;
        int criticals = 0;
        int homeGoals = 0;
        int rivalGoals = 0;
    };

    struct TEvents
    {
        TVexaEvent<CMatch> eOnMatchStarted;
        TVexaEvent<CMatchEvent> eOnMatchEvent;
        TVexaEvent<CMatch> eOnHalfTime;
        TVexaEvent<CMatch> eOnBallOut;
        TVexaEvent<CMatch> eOnBallIn;
        TVexaEvent<CMatch> eOnMatchFinished;
        TVexaEvent<CMatch> eOnMatchCanceled;
        TVexaEvent<CMatch> eOnPossessionChange;
        TVexaEvent<CMatchPowerMove> eOnPowerMove;
        TVexaEvent<CMatch> eOnMatchSkipped;
        // Never fired by the match itself: the championship forwards it if it comes (the match
        // manager keeps the playing deadline and fires its own).
        TVexaEvent<CMatch> eOnMatchTimedOut;
    };

    class TStateBase : public FSM<CMatch>::TState
    {
    public:
        // False once a listener of an event fired by this state moved the match on.
        bool IsCurrent() const { return GetMachine() != nullptr && GetMachine()->GetCurrentState() == this; }
        // Finished and Canceled are final: once a listener ended the match, the state that fired
        // the event does not move it on.
        void GotoState(int id) override
        {
            if (GetOwner() != nullptr)
                GetOwner()->_GotoState(id);
        }
    };

    CMatch();
    ~CMatch() override;

    // Registers the states, builds both teams from the match data; false without the match's
    // definition, its data with two teams or a randomizer.
    bool Init(const TInitInfoBase& info) override;
    void End() override;
    void Update(float dt) override;

    // --- Driven by the match manager and the screens ---
    // Keeps the replay state in the match's record, then starts.
    void StartMatch(Match::EMatchType type);
    // Plays the match again as it was first played: restores the randomizer and the carried
    // counters from the replay state its record kept, then starts it. False (and nothing
    // starts) when the record kept none.
    bool ReplayMatch(Match::EMatchType type);
    void CancelMatch();
    void SkipMatch(bool fast);
    void PauseMatch() { ++m_pauseCounter; }
    void ResumeMatch() { --m_pauseCounter; }
    void ResumeFromGoal();
    void ChangeTacticFocus(Match::ESkillType skill);
    // Starts a power move of the team when one fits the ball's zone and the initiative: it
    // becomes the current one, any pending forced event is dropped and eOnPowerMove fires.
    // Nothing happens while another power move is current.
    void StartPowerMove(CMatchTeam* team);
    // A new power move for the team (the caller owns it), or null when no definition fits.
    CMatchPowerMove* InstancePowerMove(CMatchTeam* team);
    // Running, in Playing or MatchEvent, the current event not a forced one, no forced event
    // pending but a stoppage or a fatigue notice, and no power move current.
    bool IsPowerMoveAllowed() const;

    // --- Queries ---
    int GetMatchState() const;
    // 2 not skipping, 1 skipping, 0 fast skipping.
    int GetPlayMode() const;
    bool IsPvPMode() const;
    Match::EFieldZone GetBallFieldZone(const CMatchTeam* team) const;
    CTeamPlayer* PopNextTiredNotif();
    // Local players reported tired and not yet taken by PopNextTiredNotif.
    int GetNumTiredNotices() const { return static_cast<int>(m_tiredNotices.size()); }
    const CMatchDef* GetMatchDef() const;
    CChampionship* GetChampionship() const { return m_championship; }
    bool IsStrategyRevealed() const { return m_strategyRevealed; }
    // The championship definition's type, -1 outside a competition.
    int GetChampionshipType() const;
    const SMatchConfig& GetConfig() const { return m_config; }
    CMatchTeam& GetHomeTeam() { return m_home; }
    CMatchTeam& GetRivalTeam() { return m_rival; }
    const CMatchTeam& GetHomeTeam() const { return m_home; }
    const CMatchTeam& GetRivalTeam() const { return m_rival; }
    bool IsHome(const CMatchTeam* team) const { return team == &m_home; }
    CMatchTeam* GetOtherTeam(const CMatchTeam* team) { return team == &m_home ? &m_rival : &m_home; }
    const SMatchSummary& GetSummary() const { return m_summary; }
    const SMatchTime& GetMatchTime() const { return m_summary.time; }
    Match::ETimeSection GetTimeSection() const { return m_section; }
    int GetAddedMinutes(int half) const { return half == 1 ? m_addedFirst : m_addedSecond; }
    Match::EMatchType GetMatchType() const { return m_matchType; }
    bool IsRunning() const { return m_running; }
    bool IsSkipping() const { return m_skipping; }
    bool IsFastSkip() const { return m_fastSkip; }
    int GetPauseCounter() const { return m_pauseCounter; }
    CMatchEvent* GetCurrentEvent() const { return m_currentEvent; }
    CMatchPowerMove* GetCurrentPowerMove() const { return m_powerMove; }
    // State updates run since Init (a skipped match runs one each Update, more while fast
    // skipping; one not skipped one each step of match time).
    int GetNumStateUpdates() const { return m_stateUpdates; }
    int GetNumShownEvents() const { return static_cast<int>(m_summary.events.size()); }
    int GetClashesMark() const { return m_clashesMark; }
    int GetRelevanceMark() const { return m_relevanceMark; }
    float GetPossession() const { return m_possession; }
    float GetTacticCooldown() const { return m_tacticCooldown; }
    float GetBallPosition() const { return m_ballPos; }
    float GetBallTarget() const { return m_ballTarget; }
    // Position plus the wander offset: what the pitch shows.
    float GetDisplayedBallPosition() const { return m_ballPos + m_wanderOffset; }
    float GetWanderIntensity() const { return m_wanderIntensity; }
    float GetRestartPosition() const { return m_restartPos; }
    int GetFormationBalance() const { return m_formationBalance; }
    int GetStrategyBalance() const { return m_strategyBalance; }
    int GetForcedEventType() const { return m_forcedType; }
    CMatchTeam* GetForcedAttacker() const { return m_forcedAttacker; }
    int GetRequestedEventKind() const { return m_requestedKind; }
    int GetExtraWait() const { return m_extraWait; }
    // The last shown event's result of a goal, for the screens (see the summary's goals).
    int GetScore(bool home) const { return home ? m_summary.homeGoals : m_summary.rivalGoals; }
    // The result record the finish-match command applies: goals, prestige for the home side,
    // the home players' match fatigue and experience by card data id.
    CMatchData::SMatchResult GetMatchResult() const;
    // The first player with the highest (lowest) performance, home line-up then rival line-up.
    CTeamPlayer* GetMVP() const;
    CTeamPlayer* GetLVP() const;
    TEvents& GetEvents() { return m_events; }
    CGameRandomizer& GetRandomizer() const { return *m_randomizer; }
    // A guided tutorial is running.
    static bool IsTutorialRunning();
    // The player has never had a card injured (false without a player: a match outside the
    // game plays as for a player past the first matches).
    static bool IsNewToInjuries();
    // The tutorial step is done; without a tutorial record every step counts as done.
    static bool IsTutorialStepDone(int id);

    // --- Clock, ball and balances (used by the states) ---
    void StepMatchTime();
    void ResetBallPosition(float x);
    void MoveBallPosition(float delta, float minSpeed, float maxSpeed, float limit);
    void UpdateBallPosition(float dt);
    void UpdateFormationBalance();
    void CalcStrategyBalance();
    void SetWanderIntensity(float intensity) { m_wanderIntensity = intensity; }
    void SetPossession(float possession) { m_possession = possession; }
    void SetRestartPosition(float x) { m_restartPos = x; }
    void SetExtraWait(int minutes) { m_extraWait = minutes; }
    void ForceNextEvent(int type, CMatchTeam* attacker, CMatchTeam* defender);
    void QueueEventType(int type) { m_queuedType = type; }
    void ScoreGoal(bool home);
    void AddPlayerEvent(int kind, CMatchTeam* team, CTeamPlayer* player, int half, int minute);

    // --- Event drawing ---
    CMatchEvent* GenerateNextEvent(int category);
    int SelectEventCategory();
    // The weights SelectEventCategory draws from, by category 0 to 4.
    void CalcEventCategoryWeights(std::map<int, float>& weights) const;
    void CalcEventCategoryWeights(float weights[Match::eCatInjury + 1]) const;
    void SelectEventTeamRoles(int category, CMatchTeam*& attacker, CMatchTeam*& defender);
    int SelectEventType(int category, CMatchTeam* attacker, CMatchTeam* defender);
    // The weights SelectEventType draws from, by index in the category's table order; only the
    // events that enter the draw.
    void CalcEventTypeWeights(int category, const CMatchTeam* attacker, std::map<int, float>& weights) const;
    void CalcEventTypeWeights(int category, const CMatchTeam* attacker, CGameRandomizer::SWeights& weights) const;
    int SelectEventTypeByKind(int kind, CMatchTeam* team, bool onlyClash);
    CMatchEvent* InstanceNewEvent(int type, CMatchTeam* attacker, CMatchTeam* defender, bool forceClash);

    // What a result does to the ball, the score, possession and what comes next.
    void ApplyEventResults(CMatchEvent* event);
    // The end of the match: the finish-match command applies the result (not for a test match),
    // then OnApplyResult fires the finished or cancelled event.
    void ApplyMatchResults();
    // The home line-up's match fatigue back to 0 (the cards now hold it), then the event.
    void OnApplyResult(CVexaLatentObject* result);

    void OnLocalPlayerTiredCB(CTeamPlayer* player);

    class TStateIdle;
    class TStateStart;
    class TStatePlaying;
    class TStateBallOut;
    class TStateHalfTime;
    class TStateMatchEvent;
    class TStateCardClashEvent;
    class TStateGoalEvent;
    class TStateFinished;
    class TStatePowerMove;
    class TStatePowerMoveStep;
    class TStateCanceled;

private:
    void _RegisterStates();
    // Leaves no final state (Finished, Canceled).
    void _GotoState(int id);
    bool _IsEnded() const;
    void _UpdateState(float dt);
    // A frame of a match not skipped: the match time it owes, in fixed steps.
    void _PlayMatchTime(float dt);
    // After a shown event: the state its result type and the time section lead to.
    void _LeaveEvent(int resultType, bool clash);

    CChampionship* m_championship = nullptr;
    bool m_strategyRevealed = false;
    CGameRandomizer* m_randomizer = nullptr;
    const CMatchDef* m_matchDef = nullptr;
    SMatchConfig m_config;
    CMatchTeam m_home;
    CMatchTeam m_rival;
    Match::ETimeSection m_section = Match::eSectionBeforeKickOff;
    int m_addedFirst = 0;
    int m_addedSecond = 0;
    FSM<CMatch> m_fsm;
    bool m_running = false;
    CMatchEvent* m_currentEvent = nullptr;
    int m_forcedType = Match::eEventNone;
    CMatchTeam* m_forcedAttacker = nullptr;
    CMatchTeam* m_forcedDefender = nullptr;
    int m_queuedType = Match::eEventNone;
    int m_requestedKind = Match::eKindNeutral;
    bool m_tacticFocusRequest = false;
    int m_extraWait = 0;
    bool m_skipping = false;
    bool m_fastSkip = false;
    int m_pauseCounter = 0;
    Match::EMatchType m_matchType = Match::eMatchTypeNone;
    bool m_teamFatigueNotice = true;
    std::vector<CTeamPlayer*> m_tiredNotices;
    float m_tacticCooldown = 0.0f;
    float m_possession = 0.0f;
    float m_ballPos = 0.0f;
    float m_ballTarget = 0.0f;
    float m_ballMaxSpeed = 1.5f;
    float m_ballMinSpeed = 0.8f;
    float m_wanderOffset = 0.0f;
    float m_wanderTarget = 0.0f;
    float m_wanderIntensity = 0.0f;
    float m_restartPos = 0.0f;
    int m_formationBalance = 0;
    int m_strategyBalance = 1;
    SMatchSummary m_summary;
    int m_stateUpdates = 0;
    // Frame time not yet played in match steps.
    double m_timeOwed = 0.0;
    int m_clashesMark = 0;
    int m_relevanceMark = 0;
    CMatchPowerMove* m_powerMove = nullptr;
    // Reused by the draws of event types.
    CGameRandomizer::SWeights m_typeWeights;
    // The finish-match command's answer while it is awaited.
    CVexaLatentObject* m_applyResult = nullptr;
    TEvents m_events;
    TVexaEvent<CTeamPlayer>::TLink m_tiredLink;
};
