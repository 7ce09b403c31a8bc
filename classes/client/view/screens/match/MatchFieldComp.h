// The live mini pitch ("matchFieldMini"): a ball running along the pitch after the simulated
// ball, particles coloured by possession, an icon, a sound and an LED-board animation per match
// event, and the yellow or red card of a booking ("tarjetas"). While a board animation or a card
// plays the match is held still: one pause per wait, however many animations overlap, and one
// resume when the board and the card are done.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

#include <string>

namespace kengine
{
// Only pointers to these engine and match types are used below, so declarations are enough here; a
// source that looks inside them includes their own headers.
class ParticleSystem;
class Scale9Sprite;
class Sprite;
} // namespace kengine
class CDisplayBoard;
class CMatch;
class CMatchEvent;
class CTeamPlayer;

// One class covers both the yellow and the red card: the init record carries the colour as a flag,
// and IsRed() reports the one held in m_red.
class CSanctionCardComp : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "tarjetas";
    static constexpr const char* kCCBFile = "common/resources/layout/game/components/tarjetas.ccbi";
    // Declared here and defined in a source file, unlike the constexpr names above, so other
    // sources cannot use their values in constant expressions.
    static const char* const LOCAL_ANIM_ID;
    static const char* const RIVAL_ANIM_ID;
    static constexpr kengine::Color3B YELLOW_CARD_COLOR{249, 250, 10};
    static constexpr kengine::Color3B RED_CARD_COLOR{236, 28, 26};

    class TSanctionCardInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Being explicit, it keeps a plain bool from turning into an init record unnoticed. A
        // record made without an argument asks for the yellow card. In the initialiser the outer
        // red is the member and the inner one the parameter.
        explicit TSanctionCardInitInfo(bool red = false) : red(red) {}
        bool red = false;
    };

    ~CSanctionCardComp() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    bool IsRed() const { return m_red; }
    kengine::Scale9Sprite* GetCardSprite() const { return m_sprite; }

private:
    kengine::Scale9Sprite* m_sprite = nullptr;
    bool m_red = false;
};

class CMatchFieldComp : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "matchFieldMini";
    static constexpr const char* kCCBFile = "common/resources/layout/components/partidoComps/fieldMiniPartido.ccbi";
    static constexpr float kPitchWidth = 234.0f;
    static constexpr const char* kDotImage = "pixelencendido.png";

    class TCompInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    ~CMatchFieldComp() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void update(float dt) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    // The live screen tells the pitch what the match does.
    void OnPrepareMatch(CMatch* match);
    // CMatchMainLayer calls this once StartMatch has reported success, not when the start is
    // requested, so a match that fails to start never gets here.
    void OnMatchStarted();
    // The same event can arrive twice: CMatchMainLayer passes a card clash on when it opens and
    // again after resolving it, so the event's resolved state is what tells the two calls apart.
    void OnMatchEvent(CMatchEvent* event);
    void OnMatchHalftime() {}
    // In the live screen this follows CMatch::ResumeFromGoal, so it marks the end of a goal's hold
    // and not the end of every pause.
    void OnMatchResumed();
    // Reaches the pitch before the live screen cuts short a goal still on show, so OnMatchResumed
    // can follow within the same skip.
    void OnMatchSkipped();
    void OnMatchFinished();

    void OnMatchBallOutCB(CMatch* match);
    void OnMatchBallInCB(CMatch* match);
    void OnPossessionChangeCB(CMatch* match);

    void SetupEventIcon(CMatchEvent* event);
    void SetupEventParticles(CMatchEvent* event);
    void SetupEventSound(CMatchEvent* event);
    void SetupEventBoardAnim(CMatchEvent* event);
    void RunStartAnimation(bool first);
    void RunHalftimeAnimation();
    void RunFinishAnimation();
    void RunChangeAnimation(CMatchEvent* event);
    void RunCornerAnimation(bool local);
    void RunPenaltiAnimation(bool local);
    void RunInjuryAnimation(CTeamPlayer* player, bool local);
    void RunGoalAnimation(bool local);
    void RunSanctionAnimation(bool local, bool red);
    void OnSanctionAnimFinished();

    CMatch* GetMatch() const { return m_match; }
    CDisplayBoard* GetBoard() const { return m_board; }
    kengine::Sprite* GetBall() const { return m_ball; }
    kengine::ParticleSystem* GetBallParticles() const { return m_ballParticles; }
    kengine::ParticleSystem* GetShotParticles() const { return m_shotParticles; }
    kengine::Node* GetEventIcon() const { return m_eventIcon; }
    CSanctionCardComp* GetSanctionCard() const { return m_card; }
    bool IsWaitingForBoard() const { return m_boardWait; }
    bool IsCardPlaying() const { return m_cardPlaying; }
    bool IsBallRunning() const { return m_ballRunning; }
    float GetBallTargetHeight() const { return m_ballHeight; }

private:
    void _PauseForBoard();
    void _ShowText(const std::string& text, float delay, bool mirrored, int region, int move, float total);
    void _ShowBoardAnim(const char* name, float delay, bool mirrored);
    void _SetBallParticlesColor(const kengine::Color3B& colour, float endRadiusVar);
    void _FadeBall(kengine::GLubyte opacity, float time);
    bool _IsSkipping() const;
    bool _IsLocalAttack(const CMatchEvent* event) const;

    // Can be null while the pitch is in use: the live screen hands over its match even when the
    // match manager holds none.
    CMatch* m_match = nullptr;
    kengine::Sprite* m_ball = nullptr;
    kengine::Sprite* m_ballShadow = nullptr;
    kengine::ParticleSystem* m_ballParticles = nullptr;
    kengine::ParticleSystem* m_shotParticles = nullptr;
    kengine::Node* m_eventIcon = nullptr;
    CDisplayBoard* m_board = nullptr;
    kengine::Node* m_arrow = nullptr;
    kengine::Node* m_arrowGlow = nullptr;
    CSanctionCardComp* m_card = nullptr;

    bool m_ballRunning = false;
    float m_ballHeight = 0.0f;
    float m_possession = 0.0f;
    // A flag and not a count: overlapping board animations share a single pause, so there is one
    // to give back however many of them ran.
    bool m_boardWait = false;
    bool m_cardPlaying = false;
    bool m_updating = false;
    bool m_finished = false;

    // The prepared match's links.
    static constexpr int kMatchLinks = 1;
};
