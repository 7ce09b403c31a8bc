/*
 * Draws the ball on a small pitch, answers match events with icons, particles, board animations
 * and sounds, and shows a yellow or red card for bookings. Events reach OnMatchEvent, which hands
 * them to four setup steps; the board step can start an animation that pauses the match. From then
 * on update polls the board and the card, and resumes the match when both are done. OnPrepareMatch
 * must come after Init and before the events, because it stores the match that the handlers read.
 * While the match is skipping, most handlers return without touching the view.
 */
#include "view/screens/match/MatchFieldComp.h"

#include "data/CardData.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"
#include "logic/match/MatchEvent.h"
#include "logic/match/MatchTeam.h"
#include "logic/match/MatchTypes.h"
#include "system/LocalizationMgr.h"
#include "system/SoundMgr.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/match/DisplayBoard.h"
#include "view/screens/match/MatchIcons.h"

#include "kengine/EaseActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Log.h"
#include "kengine/ParticleSystem.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <algorithm>
#include <cmath>

const char* const CSanctionCardComp::LOCAL_ANIM_ID = "local";
const char* const CSanctionCardComp::RIVAL_ANIM_ID = "rival";

namespace
{
constexpr kengine::Color3B kNeutralBall{166, 166, 166};
constexpr kengine::Color3B kDarkIcon{76, 75, 76};

void PlaySound(const char* name)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(name, false);
}

bool IsChinese()
{
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    return localization != nullptr && localization->GetLanguageServerCode() == "ch";
}

// Gives an empty name when the player or the card data is missing, so the board animations can
// pass a null player.
std::string CompactName(const CTeamPlayer* player)
{
    const CCardData* data = player != nullptr ? player->GetCardData() : nullptr;
    return data != nullptr ? data->GetCompactName() : std::string();
}

void Restart(kengine::ParticleSystem* particles)
{
    if (particles != nullptr)
        particles->resetSystem();
}

void Stop(kengine::ParticleSystem* particles)
{
    if (particles != nullptr)
        particles->stopSystem();
}

// The bookings of the player so far in the match.
int YellowCount(const CMatch* match, const CTeamPlayer* player)
{
    // Bookings are matched by player pointer and counted over the whole summary. The match must
    // not be null here, so OnPrepareMatch has to have run before a booking is shown.
    int count = 0;
    for (const CMatch::TPlayerEvent& incident : match->GetSummary().playerEvents)
        count += incident.player == player && incident.kind == Match::ePlayerEventYellow ? 1 : 0;
    return count;
}
} // namespace

// --- Yellow and red card ---

CSanctionCardComp::~CSanctionCardComp()
{
    // A virtual call made in a destructor runs this class's own End, not one from a subclass.
    End();
}

const CBaseCCBLayer::TMemberTable* CSanctionCardComp::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tarjetaSprite", &CSanctionCardComp::m_sprite),
    };
    return &kMembers;
}

bool CSanctionCardComp::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Any other kind of init record is accepted too and gives a yellow card.
    const auto* record = dynamic_cast<const TSanctionCardInitInfo*>(&info);
    m_red = record != nullptr && record->red;
    return true;
}

void CSanctionCardComp::End()
{
    CBaseCCBLayer::End();
}

void CSanctionCardComp::onEnter()
{
    CBaseCCBLayer::onEnter();
    // The colour depends on m_red, which Init sets, so Init has to run before the card enters the
    // scene.
    if (m_sprite != nullptr)
        m_sprite->setColor(m_red ? RED_CARD_COLOR : YELLOW_CARD_COLOR);
}

void CSanctionCardComp::onExit()
{
    CBaseCCBLayer::onExit();
}

// --- Mini pitch ---

CMatchFieldComp::~CMatchFieldComp()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CMatchFieldComp::GetMemberTable() const
{
    // One table serves all instances, as it holds member pointers and not objects. The bound nodes
    // may be null, and the code below tests them before use.
    static const TMemberTable kMembers = {
        Member("ball", &CMatchFieldComp::m_ball),
        Member("ballShadow", &CMatchFieldComp::m_ballShadow),
        Member("ballParticles", &CMatchFieldComp::m_ballParticles),
        Member("shotParticles", &CMatchFieldComp::m_shotParticles),
        Member("eventIcon", &CMatchFieldComp::m_eventIcon),
        Member("panel", &CMatchFieldComp::m_board, eSub),
        Member("flecha1", &CMatchFieldComp::m_arrow),
        Member("flechaGlow1", &CMatchFieldComp::m_arrowGlow),
    };
    return &kMembers;
}

bool CMatchFieldComp::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (m_board != nullptr)
        m_board->Init(CDisplayBoard::TDBInitInfo(kDotImage));
    m_match = nullptr;
    m_boardWait = false;
    m_cardPlaying = false;
    m_ballRunning = false;
    m_finished = false;
    m_possession = 0.0f;
    // The height the layout gives the ball becomes its resting height. OnMatchEvent shifts this
    // value and update moves the ball towards it.
    m_ballHeight = m_ball != nullptr ? m_ball->getPositionY() : 0.0f;
    // The ball starts invisible and fades in when OnPrepareMatch is given a match.
    _FadeBall(0, 0.0f);
    if (m_ballParticles != nullptr)
    {
        m_ballParticles->stopSystem();
        // Grouped particles travel along with the ball, while the Free ones of a shot stay where
        // they were emitted and form a trail.
        m_ballParticles->setPositionType(kengine::ParticleSystem::PositionType::Grouped);
    }
    if (m_shotParticles != nullptr)
    {
        m_shotParticles->stopSystem();
        m_shotParticles->setPositionType(kengine::ParticleSystem::PositionType::Free);
    }
    for (kengine::Node* arrow : {m_arrow, m_arrowGlow})
        if (arrow != nullptr)
            arrow->setVisible(false);
    if (m_eventIcon != nullptr)
    {
        m_eventIcon->setVisible(true);
        // The icon's three sprites fade with their holder.
        if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(m_eventIcon))
            rgba->setCascadeOpacityEnabled(true);
    }
    return true;
}

// Also runs from the destructor, so it may run twice. Clearing m_card, m_boardWait and m_match
// keeps the second pass from releasing the card or resuming the match again.
void CMatchFieldComp::End()
{
    // Unlinked before the match resumes below.
    ReleaseOwned();
    unscheduleUpdate();
    m_updating = false;
    if (m_card != nullptr)
    {
        CSanctionCardComp* card = m_card;
        // The member is cleared before the animation stops, so if a finish callback arrives it
        // finds no card and does not release it a second time.
        m_card = nullptr;
        card->StopAnimation();
        card->ReleaseCCBLayer();
    }
    // The pitch holds the match no longer once it is gone.
    if (m_boardWait && m_match != nullptr)
        m_match->ResumeMatch();
    m_boardWait = false;
    m_cardPlaying = false;
    if (m_board != nullptr)
        m_board->End();
    if (m_eventIcon != nullptr)
        m_eventIcon->removeAllChildrenWithCleanup(true);
    // A pitch that was never given a match leaves the background sound alone.
    if (m_match != nullptr)
        if (CSoundMgr* sound = CSoundMgr::GetInstance())
            sound->StopBackground();
    m_match = nullptr;
    CBaseCCBLayer::End();
}

bool CMatchFieldComp::_IsSkipping() const
{
    return m_match != nullptr && m_match->IsSkipping();
}

bool CMatchFieldComp::_IsLocalAttack(const CMatchEvent* event) const
{
    // A missing event or attacking team counts as not local, so such events use the rival's side
    // and colours.
    const CMatchTeam* attacker = event != nullptr ? event->GetAttackingTeam() : nullptr;
    return attacker != nullptr && attacker->IsLocal();
}

void CMatchFieldComp::_FadeBall(kengine::GLubyte opacity, float time)
{
    for (kengine::Sprite* sprite : {m_ball, m_ballShadow})
    {
        if (sprite == nullptr)
            continue;
        // With no duration the opacity is set at once, as Init needs; otherwise the ball and its
        // shadow each run their own fade action.
        if (time <= 0.0f)
            sprite->setOpacity(opacity);
        else
            sprite->runAction(kengine::FadeTo::create(time, opacity));
    }
}

void CMatchFieldComp::OnPrepareMatch(CMatch* match)
{
    m_match = match;
    if (match == nullptr)
        return;
    CMatch::TEvents& events = match->GetEvents();
    // Links from an earlier match are dropped first. Without this, preparing twice would run each
    // handler twice for one event.
    StopListening(kMatchLinks);
    Listen(events.eOnBallOut, this, &CMatchFieldComp::OnMatchBallOutCB, kMatchLinks);
    Listen(events.eOnBallIn, this, &CMatchFieldComp::OnMatchBallInCB, kMatchLinks);
    Listen(events.eOnPossessionChange, this, &CMatchFieldComp::OnPossessionChangeCB, kMatchLinks);
    _FadeBall(255, 0.3f);
    Restart(m_ballParticles);
}

void CMatchFieldComp::OnMatchStarted()
{
    m_ballRunning = true;
    Restart(m_ballParticles);
    // _PauseForBoard may already have scheduled the update, so m_updating guards against
    // scheduling it twice.
    if (!m_updating)
    {
        scheduleUpdate();
        m_updating = true;
    }
}

void CMatchFieldComp::update(float dt)
{
    if (m_match != nullptr && m_ball != nullptr && !m_finished)
    {
        // The displayed position runs from -1 to 1 and is mapped onto 0 to kPitchWidth: -1 gives
        // 0, 0 gives half the width and 1 the full width.
        const float run = (m_match->GetDisplayedBallPosition() + 1.0f) * (kPitchWidth / 2);
        // Half of the space left over beside the pitch is added, which centres the pitch in the
        // layer whatever the layer's width.
        const float x = run + (getContentSize().width - kPitchWidth) / 2;
        float y = m_ball->getPositionY();
        const float diff = m_ballHeight - y;
        // The vertical speed is 10 units a second plus ten times the distance left, so the ball
        // slows as it arrives. With 7 units to go it is 80 a second, or about 1.3 units in a frame
        // of 1/60 s.
        const float step = std::max(10.0f, 10.0f + std::fabs(diff) * 10.0f) * dt;
        // Once the rest is no longer than one step, the ball lands exactly on the height.
        // Otherwise it would overshoot and jitter around it.
        y = std::fabs(diff) <= step ? m_ballHeight : y + (diff > 0 ? step : -step);
        const kengine::Point position(x, y);
        m_ball->setPosition(position);
        for (kengine::Node* node : {static_cast<kengine::Node*>(m_ballShadow),
                                    static_cast<kengine::Node*>(m_ballParticles),
                                    static_cast<kengine::Node*>(m_shotParticles)})
            if (node != nullptr)
                node->setPosition(position);
        // The shot trail ends when the match's own ball position reaches its target, which is not
        // the displayed position used for drawing. The tolerance is there because the floats need
        // not become exactly equal.
        if (m_shotParticles != nullptr && m_shotParticles->isActive() &&
            std::fabs(m_match->GetBallPosition() - m_match->GetBallTarget()) < 1e-4f)
            m_shotParticles->stopSystem();
        if (m_ballRunning)
        {
            // Rotation follows from the position, not from time: crossing the whole pitch is 3600
            // degrees, ten turns, and the centre is 1800. A ball moving back therefore rolls back.
            const float spin = run * 3600.0f / kPitchWidth;
            m_ball->setRotation(spin);
            if (m_shotParticles != nullptr)
            {
                m_shotParticles->setStartSpin(spin);
                m_shotParticles->setEndSpin(spin);
            }
        }
    }
    // The card is not part of the board, so both have to be finished. Without a board only the
    // card counts, and an animation that could not be shown holds the match just until the next
    // update.
    if (m_boardWait && !m_cardPlaying && (m_board == nullptr || m_board->IsEmpty()))
    {
        // Cleared before the resume, so the pause is given back once.
        m_boardWait = false;
        if (m_match != nullptr)
            m_match->ResumeMatch();
    }
    // After the match has finished, the update lives on only to end a board wait.
    if (m_finished && !m_boardWait)
    {
        unscheduleUpdate();
        m_updating = false;
    }
}

void CMatchFieldComp::OnMatchBallOutCB(CMatch*)
{
    if (_IsSkipping())
        return;
    _FadeBall(0, 0.5f);
    Stop(m_ballParticles);
}

void CMatchFieldComp::OnMatchBallInCB(CMatch*)
{
    if (_IsSkipping())
        return;
    _FadeBall(255, 0.3f);
    Restart(m_ballParticles);
}

void CMatchFieldComp::_SetBallParticlesColor(const kengine::Color3B& colour, float endRadiusVar)
{
    if (m_ballParticles == nullptr)
        return;
    m_ballParticles->setStartColor(kengine::Color4F::fromBytes(colour, 1.0f));
    m_ballParticles->setEndRadiusVar(endRadiusVar);
}

void CMatchFieldComp::OnPossessionChangeCB(CMatch* match)
{
    if (_IsSkipping() || match == nullptr)
        return;
    // The value is kept because SetupEventParticles needs it to bring back the possession colour
    // after a card clash.
    m_possession = match->GetPossession();
    _SetBallParticlesColor(m_possession > 0 ? matchicons::kGreen : m_possession < 0 ? matchicons::kRed : kNeutralBall,
                           0.0f);
}

void CMatchFieldComp::OnMatchEvent(CMatchEvent* event)
{
    if (event == nullptr || _IsSkipping())
        return;
    // The board step may pause the match, yet the sound and the height change below still happen
    // in the same call.
    SetupEventIcon(event);
    SetupEventParticles(event);
    SetupEventBoardAnim(event);
    SetupEventSound(event);
    // The resting height moves and update eases the ball to it. From a height of 100, a corner
    // result gives 93 and a later resolved event of type 16 brings it back to 100.
    const int result = event->GetResult().type;
    if (event->IsResolved() && result == Match::eResShotCorner)
        m_ballHeight -= 7.0f;
    else if (event->IsResolved() && event->GetEventType() == 16)
        m_ballHeight += 7.0f;
}

void CMatchFieldComp::SetupEventIcon(CMatchEvent* event)
{
    if (m_eventIcon == nullptr)
        return;
    const int result = event->GetResult().type;
    // A fade still running from the previous event would otherwise compete with the one started
    // here.
    m_eventIcon->stopAllActions();
    // The range test relies on the order of the result values from eResFoul to eResInjury. When no
    // icon is due, the old one fades out and its sprites stay until the next icon replaces them.
    if (!event->IsResolved() || result < Match::eResFoul || result > Match::eResInjury)
    {
        m_eventIcon->runAction(kengine::FadeTo::create(0.3f, 0));
        return;
    }
    m_eventIcon->removeAllChildrenWithCleanup(true);
    // The icon takes the ball's place along the pitch at this moment and does not follow it
    // afterwards.
    if (m_ball != nullptr)
        m_eventIcon->setPositionX(m_ball->getPositionX());
    const CMatchEvent::SResult& r = event->GetResult();
    matchicons::TEventIcon icon;
    icon.icon = r.icon;
    icon.maskColor = kDarkIcon;
    // Only a foul or penalty without any booking is coloured: red when the local team attacks,
    // green otherwise. With a card shown, the mask stays dark.
    if ((result == Match::eResFoul || result == Match::eResPenalty) && r.yellowCarded.empty() && r.redCarded.empty())
        icon.maskColor = _IsLocalAttack(event) ? matchicons::kRed : matchicons::kGreen;
    matchicons::AddEventIcon(m_eventIcon, icon);
    m_eventIcon->runAction(kengine::FadeTo::create(0.3f, 255));
}

void CMatchFieldComp::SetupEventParticles(CMatchEvent* event)
{
    const int result = event->GetResult().type;
    if (event->IsResolved() && result >= Match::eResGoal && result <= Match::eResShotCorner)
        Restart(m_shotParticles);
    else
        Stop(m_shotParticles);
    // An unresolved card clash turns the particles blue with a wider spread. Any other event,
    // including the same clash once resolved, restores the possession colour and a spread of zero.
    if (!event->IsCardClash() || event->IsResolved())
        _SetBallParticlesColor(m_possession > 0   ? matchicons::kGreen
                               : m_possession < 0 ? matchicons::kRed
                                                  : kNeutralBall,
                               0.0f);
    else
        _SetBallParticlesColor(matchicons::kBlue, 10.0f);
}

void CMatchFieldComp::SetupEventBoardAnim(CMatchEvent* event)
{
    if (!event->IsResolved())
        return;
    const bool local = _IsLocalAttack(event);
    // The event type is tested before the result, so these types show their own animation whatever
    // result they carry.
    switch (event->GetEventType())
    {
    case 0:
        return RunStartAnimation(true);
    case 1:
        return RunHalftimeAnimation();
    case 2:
        return RunStartAnimation(false);
    case 3:
        return RunFinishAnimation();
    case 31:
        return RunChangeAnimation(event);
    default:
        break;
    }
    const CMatchEvent::SResult& r = event->GetResult();
    switch (r.type)
    {
    case Match::eResGoal:
        return RunGoalAnimation(local);
    case Match::eResShotCorner:
        return RunCornerAnimation(local);
    case Match::eResPenalty:
        return RunPenaltiAnimation(local);
    case Match::eResInjury:
        return RunInjuryAnimation(event->GetMainPlayerA(), local);
    default:
        break;
    }
    // Reached only by results not handled above: a foul with a booking shows the card, while a
    // penalty with one shows just the penalty animation.
    if (!r.redCarded.empty())
        RunSanctionAnimation(local, true);
    else if (!r.yellowCarded.empty())
        RunSanctionAnimation(local, r.secondYellow || YellowCount(m_match, r.yellowCarded.front()) >= 2);
}

void CMatchFieldComp::SetupEventSound(CMatchEvent* event)
{
    if (!event->IsResolved())
        return;
    // As with the board, the type wins over the result. Type 17 is silent even when its result
    // would have a sound.
    switch (event->GetEventType())
    {
    case 0:
    case 2:
    case 32:
    case 33:
        return PlaySound(CSoundMgr::FX_MATCH_GENWHISTLE);
    case 1:
    case 3:
        return PlaySound(CSoundMgr::FX_MATCH_ENDWHISTLE);
    case 17:
        return;
    case 28:
        return PlaySound(CSoundMgr::FX_MATCH_MEG);
    case 31:
        return PlaySound(CSoundMgr::FX_APPLAUSE);
    default:
        break;
    }
    const int result = event->GetResult().type;
    if (result == Match::eResFoul || result == Match::eResPenalty || result == Match::eResInjury)
    {
        PlaySound(CSoundMgr::FX_MATCH_GENWHISTLE);
        PlaySound(CSoundMgr::FX_MATCH_ANGRY);
    }
    else if (result >= Match::eResShotOff && result <= Match::eResThrowIn)
        PlaySound(CSoundMgr::FX_MATCH_NEARGOAL);
    else if (result == Match::eResGoal)
        PlaySound(CSoundMgr::FX_MATCH_GOAL);
}

void CMatchFieldComp::_PauseForBoard()
{
    // Overlapping animations share one wait: the match is paused once and resumed once.
    if (m_boardWait)
        return;
    // Each wait set here must be ended by update, OnMatchSkipped or End, since those are the
    // places that resume the match.
    m_boardWait = true;
    if (m_match != nullptr)
        m_match->PauseMatch();
    // An animation can begin before OnMatchStarted has scheduled the update, and without the
    // update nothing would notice that the board is empty.
    if (!m_updating)
    {
        scheduleUpdate();
        m_updating = true;
    }
}

void CMatchFieldComp::_ShowBoardAnim(const char* name, float delay, bool mirrored)
{
    if (m_board == nullptr)
        return;
    CDisplayBoard::TBoardAnimInfo info;
    info.name = name;
    info.delay = delay;
    info.mirrored = mirrored;
    if (!m_board->ShowAnimation(info))
        kengine::Log("CMatchFieldComp: no LED animation \"%s\"", name);
}

void CMatchFieldComp::_ShowText(const std::string& text, float delay, bool mirrored, int region, int move,
                                float total)
{
    if (m_board == nullptr)
        return;
    CDisplayBoard::TTextAnimInfo info;
    info.text = text;
    info.delay = delay;
    info.mirrored = mirrored;
    info.region = region;
    info.move = move;
    info.totalTime = total;
    m_board->ShowText(info);
}

void CMatchFieldComp::RunStartAnimation(bool first)
{
    _PauseForBoard();
    _ShowBoardAnim("pitando", 0.5f, !first);
}

void CMatchFieldComp::RunHalftimeAnimation()
{
    _PauseForBoard();
    _ShowBoardAnim("pitando", 0.5f, false);
    _ShowText(Localized("##IDS_LED_MIDTIME##"), 2.4f, false, 0, 2, 0.0f);
}

void CMatchFieldComp::RunFinishAnimation()
{
    _PauseForBoard();
    _ShowBoardAnim("pitando", 0.5f, false);
    _ShowText(Localized("##IDS_LED_END##"), 2.5f, false, 0, 2, 0.0f);
}

void CMatchFieldComp::RunGoalAnimation(bool local)
{
    _PauseForBoard();
    // A local goal mirrors this animation, whereas the penalty, injury and change animations are
    // mirrored for the rival.
    _ShowBoardAnim("tiro", 0.4f, local);
    _ShowText(Localized("##IDS_LED_GOL##"), 1.6f, false, 0, local ? 2 : 3, 0.0f);
    if (m_ball != nullptr)
    {
        m_ball->stopAllActions();
        // Six full turns, in opposite directions for the two sides, while the ball shrinks to 0.7
        // of its size.
        m_ball->runAction(kengine::EaseExponentialOut::create(kengine::RotateBy::create(2.5f, local ? 2160.0f : -2160.0f)));
        m_ball->runAction(kengine::EaseExponentialIn::create(kengine::ScaleTo::create(0.8f, 0.7f)));
    }
    // Stops update from overwriting the rotation of the action above. OnMatchResumed sets the flag
    // again and restores the scale.
    m_ballRunning = false;
}

void CMatchFieldComp::RunCornerAnimation(bool)
{
    _PauseForBoard();
    _ShowText(Localized("##IDS_LED_002##"), 0.4f, false, 0, 1, 1.4f);
}

void CMatchFieldComp::RunPenaltiAnimation(bool local)
{
    _PauseForBoard();
    _ShowBoardAnim("pitando", 0.4f, !local);
    _ShowText(Localized("##IDS_LED_001##"), 2.0f, false, 0, local ? 3 : 2, 3.0f);
}

void CMatchFieldComp::RunInjuryAnimation(CTeamPlayer* player, bool local)
{
    _PauseForBoard();
    _ShowBoardAnim("lesion", 0.4f, !local);
    // In this language a fixed word replaces the localized text, and the player's name is left
    // out.
    if (IsChinese())
    {
        _ShowText("INJURY", 0.4f, !local, 2, 1, 3.0f);
        return;
    }
    _ShowText(Localized("##IDS_LED_003##"), 0.4f, !local, 2, 1, 3.0f);
    _ShowText(CompactName(player), 0.4f, !local, 4, 2, 3.0f);
}

void CMatchFieldComp::RunChangeAnimation(CMatchEvent* event)
{
    const bool local = _IsLocalAttack(event);
    _PauseForBoard();
    _ShowBoardAnim("change", 0.4f, !local);
    if (IsChinese())
    {
        _ShowText("CHANGE", 0.4f, !local, 2, 1, 3.0f);
        return;
    }
    const std::vector<CTeamPlayer*>& players = event->GetResult().participantsA;
    // The participants are read by position, the first for region 2 and the second for region 4. A
    // short list gives an empty name instead of reading past its end.
    _ShowText(CompactName(players.size() > 0 ? players[0] : nullptr), 1.0f, !local, 2, 2, 3.0f);
    _ShowText(CompactName(players.size() > 1 ? players[1] : nullptr), 1.0f, !local, 4, 3, 3.0f);
}

void CMatchFieldComp::RunSanctionAnimation(bool local, bool red)
{
    _PauseForBoard();
    if (m_card != nullptr)
    {
        // A booking while the last card still shows replaces it.
        CSanctionCardComp* card = m_card;
        m_card = nullptr;
        card->StopAnimation();
        card->ReleaseCCBLayer();
    }
    m_card = CBaseCCBLayer::CreateAndInit<CSanctionCardComp>(this, CSanctionCardComp::TSanctionCardInitInfo(red));
    if (m_card == nullptr)
    {
        // No finish callback will come without a card, so the flag must be down or update would
        // wait for ever and the match would stay paused.
        m_cardPlaying = false;
        return;
    }
    m_cardPlaying = true;
    if (m_card->getParent() == nullptr)
        addChild(m_card);
    m_card->RunAnimation(local ? CSanctionCardComp::LOCAL_ANIM_ID : CSanctionCardComp::RIVAL_ANIM_ID, this,
                         static_cast<kengine::SEL_CallFunc>(&CMatchFieldComp::OnSanctionAnimFinished));
}

void CMatchFieldComp::OnSanctionAnimFinished()
{
    // Only the flag changes here; the next update resumes the match, provided the board is empty
    // too.
    m_cardPlaying = false;
    if (m_card == nullptr)
        return;
    CSanctionCardComp* card = m_card;
    m_card = nullptr;
    card->ReleaseCCBLayer();
}

void CMatchFieldComp::OnMatchResumed()
{
    if (_IsSkipping())
        return;
    if (m_ball != nullptr)
        m_ball->setScale(1.0f);
    _FadeBall(255, 0.3f);
    Restart(m_ballParticles);
    m_ballRunning = true;
}

void CMatchFieldComp::OnMatchSkipped()
{
    // Ends the wait at once instead of letting the board play out. A card on show is left to its
    // own finish callback.
    if (!m_boardWait)
        return;
    m_boardWait = false;
    if (m_match != nullptr)
        m_match->ResumeMatch();
    if (m_board != nullptr)
        m_board->Hide();
}

void CMatchFieldComp::OnMatchFinished()
{
    _FadeBall(0, 0.5f);
    Stop(m_ballParticles);
    Stop(m_shotParticles);
    // Only a strictly higher score counts as a win, so a 1-1 draw gets the angry crowd, as does a
    // missing match.
    const bool won = m_match != nullptr && m_match->GetScore(true) > m_match->GetScore(false);
    PlaySound(won ? CSoundMgr::FX_APPLAUSE : CSoundMgr::FX_MATCH_ANGRY);
    m_ballRunning = false;
    m_finished = true;
    // A board wait still running (the final whistle) ends before the update stops.
    if (!m_boardWait)
    {
        unscheduleUpdate();
        m_updating = false;
    }
}
