// The live match screen ("MatchMainLayer"): it starts the match the match manager prepared and
// presents it as it plays: score, clock, quality bars, strategies and formations of both sides,
// the event list with its goal, card-clash and power-move rows, the mini pitch, the effort
// slider and the power-move button. It opens the pause popup and the substitution screen, runs
// the match tutorial's steps and, after the final whistle, hands over to the finish screen.
//
// Presentation phases: 0 intro, 1 playing, 2 goal row shown, 3 waiting to resume after a goal,
// 4 preparing a card clash, 5 clash open, 6 clash finished and resolving, 7 preparing a power
// move, 8 a power-move step open.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include "data/ProfileInfo.h"
#include "logic/match/MatchTeam.h"
#include "system/core/VexaEvent.h"

#include <string>
#include <vector>

namespace kengine
{
class LabelTTF;
class ProgressTimer;
class Sprite;
} // namespace kengine
class CBarGraph;
class CChampionship;
class CCardClashComp;
class CCustomButton;
class CExpandableSlot;
class CField;
class CGameScene;
class CGenericScrollList;
class CMatch;
class CMatchEffortSlider;
class CMatchEvent;
class CMatchFieldComp;
class CMatchPowerMove;
class CPowerMoveButton;
class CPowerupSpark;
class CShadowLabel;
class CTeam;
class CVexaLatentObject;

class CMatchMainLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "MatchMainLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/game/previous/partido.ccbi";

    static constexpr float kStartDelay = 11.0f;
    static constexpr float kGoalRowTime = 1.0f;
    static constexpr float kGoalResumeTime = 2.0f;
    static constexpr float kClashPrepareTime = 0.3f;
    static constexpr float kClashResolveTime = 0.3f;
    static constexpr float kPowerMovePrepareTime = 1.0f;
    static constexpr float kPowerMovePreparedTime = 0.5f;
    static constexpr float kPowerMoveReplayTime = 0.6f;
    static constexpr float kTutorialStepDelay = 1.0f;
    static constexpr float kPanelTime = 0.6f;
    static constexpr float kFadeTime = 0.3f;
    // The stage of a match without tutorial steps left.
    static constexpr int kTutorialStageNone = 8;
    // Tags the guided tutorial finds its nodes by.
    static constexpr int kTagFirstEventSlot = 500;
    static constexpr int kTagClashSlot = 501;
    static constexpr int kTagInjurySlot = 504;
    static constexpr int kTagBottomPanel = 506;
    static constexpr int kTagChangeButton = 507;
    static constexpr int kTagSkipButton = 511;
    // The tutorial's ids by step 1 to 7.
    static const int kTutorialIds[8];
    // The forced event type after the tutorial's power move.
    static constexpr int kEventAfterTutorialPowerMove = 27;
    // The rival strategy's text while its tactic shield hides it.
    static constexpr const char* kHiddenStrategy = "?????";

    enum EPhase
    {
        ePhaseIntro = 0,
        ePhasePlaying = 1,
        ePhaseGoalShown = 2,
        ePhaseGoalResume = 3,
        ePhaseClashPreparing = 4,
        ePhaseClashOpen = 5,
        ePhaseClashResolving = 6,
        ePhasePowerMovePreparing = 7,
        ePhasePowerMoveStep = 8,
    };

    class TMatchInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit TMatchInitInfo(CChampionship* championship = nullptr) : championship(championship) {}
        CChampionship* championship = nullptr;
    };

    // The clock's text for a time: "+" and the added minutes past 45, else the match minute and
    // "'" (empty before kick-off); `added` tells the overtime colour.
    static std::string ClockText(const SMatchTime& time, bool* added = nullptr);

    CMatchMainLayer();
    ~CMatchMainLayer() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void update(float dt) override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target,
                                                              const char* name) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    // Layout handlers: "onChangePlayer", "onSkip", "onContinue".
    void OnBenchButton(kengine::Object* sender, unsigned int event);
    void OnPause(kengine::Object* sender, unsigned int event);
    void OnContinue(kengine::Object* sender, unsigned int event);

    // What the match, its teams, the match manager and the clash component tell.
    void OnMatchEventCB(CMatchEvent* event);
    void OnMatchHalfTimeEventCB(CMatch* match);
    void OnMatchFinishedEventCB(CMatch* match);
    void OnPossessionChangeCB(CMatch* match);
    void OnSkip(CMatch* match);
    void OnTeamQualityUpdatedCB(CTeam* team);
    void OnChangeConfirmedCB(CMatchTeam::SChangeRequest* request);
    void _OnTimeOut(CGameObject* match);
    void OnMatchStartedCB(CVexaLatentObject* result);
    void OnCardClashFinishCB(CCardClashComp* comp);
    void OnCardClashLocalEnterCB(CCardClashComp* comp);
    void OnCardClashVisitorEnterCB(CCardClashComp* comp);
    void OnCardClashReadyCB(CCardClashComp*) {}
    void OnPowerMoveStepFinishCB(CCardClashComp* comp);

    // Timers.
    void OnMusicPreloaded(float);
    void OnHideLocalTeam(float);
    void OnShowVisitorTeam(float);
    void OnStartMatch(float);
    void OnResumeGoal(float);
    void OnResumeMatch(float);
    void OnPrepareCardClash(float);
    void OnResolveCardClash(float);
    void OnPreparePowerMove(float);
    void OnPowerMovePrepared(float);
    void OnResolvePowerMoveStep(float);
    void ClosePowerMoveStep(float);
    void OnTutorialStep(float);
    void OnContinueShowed();

    void BeginPowerMoveStep(CMatchEvent* event);
    void OnPowerMoveStep(CMatchEvent* event);

    void _ShowBottomPanel(bool show, bool animated);
    void _ShowSkipButton(bool show, bool animated);
    void _UpdateFormationAdvantage();
    void _UpdateTutorial();
    void InitFromMatch();

    // --- Read by the tests and the host ---
    CMatch* GetMatch() const { return m_match; }
    CChampionship* GetChampionship() const { return m_championship; }
    int GetPhase() const { return m_phase; }
    bool IsSkipping() const { return m_skipping; }
    bool IsTimeOutPending() const { return m_timeOutPending; }
    bool IsBottomPanelShown() const { return m_bottomPanelShown; }
    bool IsSkipButtonShown() const { return m_skipShown; }
    bool IsBottomPanelAllowed() const { return m_bottomPanelAllowed; }
    bool IsSkipButtonAllowed() const { return m_skipAllowed; }
    int GetTutorialStage() const { return m_tutorialStage; }
    int GetPendingTutorialStep() const { return m_pendingTutorialStep; }
    int GetSharedBarMaximum() const { return m_barMaximum; }
    int GetLastMinuteShown() const { return m_lastMinute; }
    bool IsUpdating() const { return m_updating; }
    bool IsFinished() const { return m_finished; }
    CExpandableSlot* GetCurrentSlot() const { return m_currentSlot; }
    CCardClashComp* GetCardClashComp() const { return m_clashComp; }
    CMatchPowerMove* GetPowerMove() const { return m_powerMove; }
    int GetReplayIndex() const { return m_replayIndex; }
    kengine::ProgressTimer* GetRadialClock() const { return m_radialClock; }
    CField* GetIntroField() const { return m_field; }
    CPowerupSpark* GetSpark(int index) const
    {
        return index == 0 ? m_localSpark : index == 1 ? m_rivalSpark : nullptr;
    }
    CGenericScrollList* GetEventList() const { return m_eventList; }
    CMatchFieldComp* GetMiniPitch() const { return m_fieldMini; }
    CMatchEffortSlider* GetEffortSlider() const { return m_effortSlider; }
    CPowerMoveButton* GetPowerMoveButton() const { return m_powerMoveButton; }
    CCustomButton* GetChangeButton() const { return m_changeBtn; }
    CCustomButton* GetSkipButton() const { return m_skipBtn; }
    CCustomButton* GetContinueButton() const { return m_continueBtn; }
    // A bound member by its layout name (null for an unknown name).
    kengine::Node* GetMember(const std::string& name) const;

private:
    void _LinkMatch();
    void _SetupTutorial();
    void _SetupEffortSlider();
    void _SetupEntryAnim();
    void _SetupStrategies();
    void _SetupStrategyStar();
    void _RefreshFormations();
    CExpandableSlot* _AddSlot(const CBaseCCBSlot::TSlotInitInfoBase& info);
    void _CloseCurrentSlot();
    // The hub scene, or the running scene outside the city.
    static CGameScene* _Scene();
    void _OpenPauseScreen(bool paused);
    void _ResumeTutorialStep(int nextPending);
    // The tutorial steps a listed, resolved event starts.
    void _TriggerTutorial(CMatchEvent* event);
    void _AllowChangeAfterSequence();
    void _EnableChangeButton(bool enabled);
    void _SetConnectionPopups(bool enabled);
    bool _ShowsTutorial() const { return m_tutorialStage != kTutorialStageNone; }
    void _ReleaseSparks();
    void _ReleaseField();
    void _ResumePausedTargets();

    // Layout members.
    kengine::Node* m_escudo1 = nullptr;
    kengine::Node* m_escudo2 = nullptr;
    CShadowLabel* m_teamName = nullptr;
    CShadowLabel* m_rivalName = nullptr;
    CShadowLabel* m_you = nullptr;
    CShadowLabel* m_rivalCaption = nullptr;
    CBarGraph* m_localBars = nullptr;
    CBarGraph* m_visitorBars = nullptr;
    kengine::LabelTTF* m_matchTime = nullptr;
    kengine::LabelTTF* m_timeLbl = nullptr;
    kengine::LabelTTF* m_localScore = nullptr;
    kengine::LabelTTF* m_visitorScore = nullptr;
    kengine::LabelTTF* m_localStrategy = nullptr;
    kengine::LabelTTF* m_visitorStrategy = nullptr;
    kengine::LabelTTF* m_localFormation = nullptr;
    kengine::LabelTTF* m_rivalFormation = nullptr;
    kengine::LabelTTF* m_vsLbl = nullptr;
    CGenericScrollList* m_eventList = nullptr;
    kengine::Node* m_changeBtnNode = nullptr;
    CCustomButton* m_changeBtn = nullptr;
    kengine::LabelTTF* m_changeCounter = nullptr;
    CCustomButton* m_continueBtn = nullptr;
    CCustomButton* m_skipBtn = nullptr;
    CMatchFieldComp* m_fieldMini = nullptr;
    kengine::Sprite* m_circleClock = nullptr;
    kengine::Node* m_bottomPanel = nullptr;
    kengine::Node* m_nodo1 = nullptr;
    kengine::Node* m_nodo2 = nullptr;
    kengine::Node* m_localStar = nullptr;
    kengine::Node* m_rivalStar = nullptr;
    CMatchEffortSlider* m_effortSlider = nullptr;
    kengine::Node* m_effortSliderNode = nullptr;
    CPowerMoveButton* m_powerMoveButton = nullptr;
    kengine::Node* m_gameWarning = nullptr;
    kengine::Node* m_nodeField = nullptr;

    // Screen state.
    CMatch* m_match = nullptr;
    CChampionship* m_championship = nullptr;
    CExpandableSlot* m_currentSlot = nullptr;
    CCardClashComp* m_clashComp = nullptr;
    CMatchPowerMove* m_powerMove = nullptr;
    int m_replayIndex = -1;
    int m_lastMinute = -1;
    int m_barMaximum = 0;
    int m_phase = ePhaseIntro;
    bool m_skipping = false;
    bool m_timeOutPending = false;
    bool m_bottomPanelShown = true;
    float m_bottomPanelY = 0.0f;
    bool m_skipShown = true;
    float m_skipY = 0.0f;
    int m_tutorialStage = kTutorialStageNone;
    int m_pendingTutorialStep = kTutorialStageNone;
    int m_tutorialId = -1;
    bool m_bottomPanelAllowed = true;
    bool m_skipAllowed = true;
    bool m_updating = false;
    bool m_initialised = false;
    bool m_connectionPopupsOff = false;
    // The final whistle came and the continue button has not been used yet.
    bool m_finished = false;
    kengine::ProgressTimer* m_radialClock = nullptr;
    // The circle's move to the minute shown: from, to, the time it has taken and its length (below
    // 0 when there is no move).
    float m_clockFrom = 0.0f;
    float m_clockTo = 0.0f;
    float m_clockElapsed = 0.0f;
    float m_clockSpan = -1.0f;
    CField* m_field = nullptr;
    CPowerupSpark* m_localSpark = nullptr;
    CPowerupSpark* m_rivalSpark = nullptr;
    // The goal event whose rows the goal flow shows.
    CMatchEvent* m_goalEvent = nullptr;

    // The match's links; the open clash's (its finish relinked for each power-move step).
    static constexpr int kMatchLinks = 1;
    static constexpr int kClashFinishedLink = 2;
    static constexpr int kClashLinks = 3;

    // The action targets the entry animation holds still until the music is loaded (retained).
    static std::vector<kengine::Node*> ms_pausedTargets;
};
