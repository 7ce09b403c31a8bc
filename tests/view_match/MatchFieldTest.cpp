// The live mini pitch over a real match: the ball's place and height, the possession colours,
// the event icons, the board animation, texts and sounds of each kind of event, the pauses that
// hold the match while they play, bookings and a skipped match.
#include "MatchScreenFixture.h"
#include "ScriptedEvent.h"

#include "support/MatchSetup.h"

#include "content/TeamDefs.h"
#include "data/CardData.h"
#include "logic/TeamPlayer.h"
#include "logic/match/MatchTeam.h"
#include "system/Utils.h"
#include "view/gui/boardanimation/BoardAnimation.h"
#include "view/screens/match/DisplayBoard.h"
#include "view/screens/match/MatchFieldComp.h"
#include "view/screens/match/MatchIcons.h"
#include "view/screens/match/MiniFieldComp.h"

#include "kengine/ParticleSystem.h"
#include "kengine/Sprite.h"

#include <algorithm>
#include <memory>

namespace
{
// Sample event definitions by the definition type the pitch reads.
constexpr int kKickOff = 4001;    // type 0
constexpr int kHalfTime = 4002;   // type 1
constexpr int kFinish = 4003;     // type 3
constexpr int kChange = 4008;     // type 31
constexpr int kPenalty = 4101;    // type 15
constexpr int kCorner = 4102;     // type 16
constexpr int kShot = 4206;       // type 45
constexpr int kHardTackle = 4304; // type 22, bookings
constexpr int kKnock = 4306;      // type 23, injuries

// Each test gets its own pitch widget bound to its own started match. Tests feed hand-made events
// straight into the widget's handlers and step the clock themselves, so what they see comes from
// the events they sent.
class MatchFieldTest : public MatchScreenTest
{
protected:
    void SetUp() override
    {
        MatchScreenTest::SetUp();
        m_setup = std::make_unique<testsupport::MatchSetup>();
        m_match = m_setup->NewMatch();
        // A failed ASSERT leaves SetUp and makes GoogleTest skip the test body, so tests can use
        // m_match and m_field without a null check. TearDown still runs, which is why it touches
        // neither.
        ASSERT_NE(m_match, nullptr);
        m_field = Widget<CMatchFieldComp>(CMatchFieldComp::TCompInitInfo());
        ASSERT_NE(m_field, nullptr);
        // The pitch is given its match before it hears of the start. The handlers used later, and
        // the pause counter checked on m_match, depend on this binding.
        m_field->OnPrepareMatch(m_match);
        m_field->OnMatchStarted();
    }
    // The order matters: the screen stops before the events it was handed go away, and the events
    // go before the setup that supplied the match they were made for. The base fixture comes last,
    // the reverse of SetUp.
    void TearDown() override
    {
        m_screen.Stop();
        m_events.clear();
        m_setup.reset();
        MatchScreenTest::TearDown();
    }

    // Makes an event and keeps it in m_events until TearDown, so the pitch may go on using the raw
    // pointer while its animations run. EXPECT is used because ASSERT cannot return from a
    // non-void function; on failure the caller gets null.
    CMatchEvent* Event(const CScriptedEvent::TScript& script)
    {
        m_events.push_back(CScriptedEvent::Make(*m_match, script));
        EXPECT_NE(m_events.back(), nullptr) << "definition " << script.defId;
        return m_events.back().get();
    }
    // A script with no players, no booking and no clash; tests add those fields themselves. The
    // local side attacks unless told otherwise.
    static CScriptedEvent::TScript Script(int defId, int resultType, bool local = true)
    {
        CScriptedEvent::TScript script;
        script.defId = defId;
        script.resultType = resultType;
        script.localAttacks = local;
        return script;
    }
    // The index counts in the line-up's own iteration order, not by its key: Player(true, 3) is
    // the fourth home entry. It must be below the line-up's size, since advancing past the end is
    // undefined.
    CTeamPlayer* Player(bool home, int index = 0) const
    {
        const CMatchTeam& team = home ? m_match->GetHomeTeam() : m_match->GetRivalTeam();
        auto it = team.GetLineUp().begin();
        std::advance(it, index);
        return it->second;
    }
    // Texts in layer order, which the tests compare exactly. The cast gives null for an empty
    // layer or another kind of animation, so both are passed over.
    std::vector<std::string> BoardTexts() const
    {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < m_field->GetBoard()->GetNumLayers(); ++i)
            if (auto* text = dynamic_cast<const CBoardTextAnimation*>(m_field->GetBoard()->GetLayerAnimation(i)))
                texts.push_back(text->GetText());
        return texts;
    }
    // The complement of BoardTexts: the ids of the layers that hold an animation other than a
    // text, in layer order.
    std::vector<std::string> BoardAnimations() const
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < m_field->GetBoard()->GetNumLayers(); ++i)
        {
            const CBoardAnimation* animation = m_field->GetBoard()->GetLayerAnimation(i);
            if (dynamic_cast<const CBoardTextAnimation*>(animation) == nullptr && animation != nullptr)
                names.push_back(animation->m_ID);
        }
        return names;
    }

    // Owns the content and the match, so m_match is valid only as long as this is.
    std::unique_ptr<testsupport::MatchSetup> m_setup;
    CMatch* m_match = nullptr;
    CMatchFieldComp* m_field = nullptr;
    // Held by pointer, so events stay at the same address when the vector grows and pointers given
    // out earlier remain good.
    std::vector<std::unique_ptr<CScriptedEvent>> m_events;
};

TEST_F(MatchFieldTest, TheBallRunsAlongTheCentredPitchAndApproachesItsHeightWithoutOvershooting)
{
    m_match->ResetBallPosition(-1.0f);
    Clock(1);
    // The pitch is centred in a component that may be wider, so half the spare width lies to the
    // left of its edge.
    const float margin = (m_field->getContentSize().width - CMatchFieldComp::kPitchWidth) / 2;
    EXPECT_FLOAT_EQ(m_field->GetBall()->getPositionX(), margin) << "the left edge of the pitch";
    EXPECT_FLOAT_EQ(m_field->GetBallParticles()->getPositionX(), margin);
    // Ball positions run from -1 at the left edge, and one unit is 117 points. So 0.5 lies 1.5 *
    // 117 = 175.5 points from the edge, plus the margin.
    m_match->ResetBallPosition(0.5f);
    Clock(1);
    EXPECT_FLOAT_EQ(m_field->GetBall()->getPositionX(), 1.5f * 117 + margin);
    // The ball rolls with the distance from the left edge: 3600 degrees over 234 points. At 175.5
    // points that makes 2700 degrees, seven and a half turns.
    EXPECT_NEAR(m_field->GetBall()->getRotation(), 1.5f * 117 * 3600 / 234, 0.01f);

    const float start = m_field->GetBall()->getPositionY();
    // The target drops at once, while the ball itself only moves as frames pass. That is why the
    // target is checked before the clock runs and the position after it.
    m_field->OnMatchEvent(Event(Script(kCorner, Match::eResShotCorner)));
    EXPECT_FLOAT_EQ(m_field->GetBallTargetHeight(), start - 7) << "a corner lowers the ball";
    Clock(1);
    // max(10, 10 + 7 * 10) points a second.
    EXPECT_NEAR(m_field->GetBall()->getPositionY(), start - 80 * kFrame, 1e-3f);
    Clock(60);
    // An exact comparison after many frames: the last step has to end on the target, neither
    // passing it nor swinging around it.
    EXPECT_FLOAT_EQ(m_field->GetBall()->getPositionY(), start - 7) << "it stops on its height";
    // The same definition with another result gives the opposite move, so the shot-corner result
    // lowers the ball and the definition's type raises it.
    m_field->OnMatchEvent(Event(Script(kCorner, Match::eResNone)));
    EXPECT_FLOAT_EQ(m_field->GetBallTargetHeight(), start) << "a type-16 event raises it again";
}

// One event and all it should produce. The lists are compared whole and in order, so an extra
// layer or sound fails the case too; an empty list means that nothing of that kind may appear.
struct BoardCase
{
    const char* name;
    int defId;
    int resultType;
    bool local;
    std::vector<std::string> animations;
    std::vector<std::string> texts;
    std::vector<std::string> sounds;
};

class MatchFieldBoardTest : public MatchFieldTest, public ::testing::WithParamInterface<BoardCase>
{
};

TEST_P(MatchFieldBoardTest, AnEventPlaysItsBoardAnimationTextsAndSoundsWhileTheMatchIsHeld)
{
    const BoardCase& c = GetParam();
    CScriptedEvent::TScript script = Script(c.defId, c.resultType, c.local);
    // Both players come from the attacking side, so they change sides together with the case's
    // local flag.
    script.players = {Player(c.local, 0), Player(c.local, 1)};
    // Sounds played before this point, such as during the start of the match, would otherwise be
    // counted in the exact list below.
    kengine::AudioEngine::getInstance()->clearEvents();
    m_field->OnMatchEvent(Event(script));
    EXPECT_EQ(BoardAnimations(), c.animations);
    std::vector<std::string> texts = BoardTexts();
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(PlayedSounds(), c.sounds);
    // One hold covers the whole event however many layers it fills: the penalty has an animation
    // and a text, the corner only a text, and both count 1.
    EXPECT_EQ(m_match->GetPauseCounter(), 1) << "held once";
    // Eight seconds outlast the longest board sequence among the cases; a longer animation would
    // need a longer wait here.
    ClockSeconds(8.0f);
    EXPECT_TRUE(m_field->GetBoard()->IsEmpty());
    EXPECT_EQ(m_match->GetPauseCounter(), 0) << "and let go once the board is done";
    EXPECT_FALSE(m_field->IsWaitingForBoard());
}

// The first three cases pass 0 as the result, so their definitions alone tell them apart. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Events, MatchFieldBoardTest,
    ::testing::Values(
        BoardCase{"KickOff", kKickOff, 0, true, {"pitando"}, {}, {"FX_MATCH_GENWHISTLE"}},
        BoardCase{"HalfTime", kHalfTime, 0, true, {"pitando"}, {"HALF TIME"}, {"FX_MATCH_ENDWHISTLE"}},
        BoardCase{"Finish", kFinish, 0, false, {"pitando"}, {"FULL TIME"}, {"FX_MATCH_ENDWHISTLE"}},
        BoardCase{"LocalGoal", kShot, Match::eResGoal, true, {"tiro"}, {"GOAL!"}, {"FX_MATCH_GOAL"}},
        BoardCase{"Corner", kCorner, Match::eResShotCorner, false, {}, {"CORNER"}, {"FX_MATCH_NEARGOAL"}},
        BoardCase{"Penalty", kPenalty, Match::eResPenalty, true, {"pitando"}, {"PENALTY"},
                  {"FX_MATCH_GENWHISTLE", "FX_MATCH_ANGRY"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchFieldTest, InjuriesAndChangesNameThePlayersInTheLowerCaseBands)
{
    CTeamPlayer* hurt = Player(false, 2);
    CScriptedEvent::TScript injury = Script(kKnock, Match::eResInjury, false);
    injury.players = {hurt};
    m_field->OnMatchEvent(Event(injury));
    EXPECT_EQ(BoardAnimations(), std::vector<std::string>{"lesion"});
    // The expected name goes through the same lower-casing as the board's, so the test does not
    // depend on which player the line-up yields.
    const std::string name = Utils::ToLowerCodePoints(hurt->GetCardData()->GetCompactName());
    EXPECT_EQ(BoardTexts(), (std::vector<std::string>{"injury", name}));
    // The change is checked with exact lists as well, so the injury's layers must leave the board
    // first.
    m_field->GetBoard()->Hide();

    CScriptedEvent::TScript change = Script(kChange, Match::eResSubstitution, true);
    change.players = {Player(true, 0), Player(true, 1)};
    m_field->OnMatchEvent(Event(change));
    EXPECT_EQ(BoardAnimations(), std::vector<std::string>{"change"});
    // An ASSERT, because the next line reads the second text and would run past the end of a
    // shorter list.
    ASSERT_EQ(BoardTexts().size(), 2u);
    // The second band names the second player of the script, so the order of the players list
    // matters.
    EXPECT_EQ(BoardTexts()[1], Utils::ToLowerCodePoints(Player(true, 1)->GetCardData()->GetCompactName()));
    const auto* first = m_field->GetBoard()->GetLayerAnimation(1);
    EXPECT_EQ(first->m_cropRect, m_field->GetBoard()->GetRegionRect(2, false)) << "local: not mirrored";
}

TEST_F(MatchFieldTest, OverlappingAnimationsHoldTheMatchOnceAndItRunsAgain)
{
    m_field->OnMatchEvent(Event(Script(kShot, Match::eResGoal, true)));
    Clock(30);
    // The corner arrives while the goal is still on the board, and a booking card is started on
    // top. Three overlapping shows must still share a single hold; one hold each would leave the
    // counter at 3.
    m_field->OnMatchEvent(Event(Script(kCorner, Match::eResShotCorner, false)));
    m_field->RunSanctionAnimation(false, false);
    EXPECT_EQ(m_match->GetPauseCounter(), 1);
    ClockSeconds(10.0f);
    // A hold taken but not returned would leave the counter above zero and the match standing
    // still.
    EXPECT_EQ(m_match->GetPauseCounter(), 0) << "the match clock runs again";
}

TEST_F(MatchFieldTest, ASecondYellowShowsRedAndALocalBookingRunsTheLocalTimeline)
{
    CTeamPlayer* booked = Player(true, 3);
    CScriptedEvent::TScript tackle = Script(kHardTackle, Match::eResFoul, true);
    tackle.players = {booked};
    tackle.yellow = {booked};
    // The player is listed under yellow as usual; this flag is what turns the shown card red.
    tackle.secondYellow = true;
    m_field->OnMatchEvent(Event(tackle));
    CSanctionCardComp* card = m_field->GetSanctionCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->IsRed());
    EXPECT_EQ(card->GetCurrentAnimation(), CSanctionCardComp::LOCAL_ANIM_ID);
    ASSERT_NE(card->GetCardSprite(), nullptr);
    EXPECT_EQ(card->GetCardSprite()->getColor(), CSanctionCardComp::RED_CARD_COLOR);
    EXPECT_TRUE(m_field->IsCardPlaying());
    EXPECT_EQ(m_match->GetPauseCounter(), 1);
    ClockSeconds(2.0f);
    // The pitch lets go of the card when its timeline ends, so the card pointer taken above must
    // not be used from here on.
    EXPECT_EQ(m_field->GetSanctionCard(), nullptr) << "back in the cache";
    EXPECT_EQ(m_match->GetPauseCounter(), 0);

    tackle.secondYellow = false;
    // The script still names the home player, yet the rival timeline is expected: the side comes
    // from the event's attacking side, not from the booked player's team.
    tackle.localAttacks = false;
    m_field->OnMatchEvent(Event(tackle));
    ASSERT_NE(m_field->GetSanctionCard(), nullptr);
    EXPECT_FALSE(m_field->GetSanctionCard()->IsRed()) << "a first yellow";
    EXPECT_EQ(m_field->GetSanctionCard()->GetCurrentAnimation(), CSanctionCardComp::RIVAL_ANIM_ID);
}

TEST_F(MatchFieldTest, FoulIconsTakeTheSideColourUnlessSomeoneWasBooked)
{
    CScriptedEvent::TScript foul = Script(kHardTackle, Match::eResFoul, true);
    m_field->OnMatchEvent(Event(foul));
    kengine::Node* holder = m_field->GetEventIcon();
    ASSERT_EQ(holder->getChildren().size(), 3u);
    // The tinted mask is the first of the icon's three children, so this check depends on their
    // order.
    auto* mask = dynamic_cast<kengine::Sprite*>(holder->getChildren().front());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getName(), matchicons::kIconMask);
    EXPECT_EQ(mask->getColor(), matchicons::kRed) << "the local side fouled";
    EXPECT_EQ(mask->getOpacity(), 50);
    EXPECT_EQ(holder->getPositionX(), m_field->GetBall()->getPositionX());

    foul.yellow = {Player(true, 0)};
    m_field->OnMatchEvent(Event(foul));
    // Still three children: the new icon replaces the former one instead of piling up on it. The
    // mask is therefore fetched again and the old pointer dropped.
    ASSERT_EQ(holder->getChildren().size(), 3u);
    mask = dynamic_cast<kengine::Sprite*>(holder->getChildren().front());
    EXPECT_EQ(mask->getColor(), kengine::Color3B(76, 75, 76));

    // A shot off target has no icon of its own here. The holder stays in place and only its
    // opacity falls to 0 within half a second.
    m_field->OnMatchEvent(Event(Script(kShot, Match::eResShotOff)));
    ClockSeconds(0.5f);
    auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(holder);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->getOpacity(), 0) << "other events fade the icon out";
}

TEST_F(MatchFieldTest, PossessionAndClashesColourTheBallTrail)
{
    // Only the sign of the possession picks the colour: 0.4 gives green, -0.2 gives red and
    // exactly 0 gives grey.
    struct
    {
        float possession;
        kengine::Color3B colour;
    } cases[] = {{0.4f, matchicons::kGreen}, {-0.2f, matchicons::kRed}, {0.0f, kengine::Color3B(166, 166, 166)}};
    for (const auto& c : cases)
    {
        m_match->SetPossession(c.possession);
        // The handler is called directly, so the colour is checked without waiting for the match
        // to announce the change.
        m_field->OnPossessionChangeCB(m_match);
        EXPECT_EQ(m_field->GetBallParticles()->getStartColor(), kengine::Color4F::fromBytes(c.colour, 1))
            << c.possession;
    }
    CScriptedEvent::TScript clash = Script(kShot, Match::eResNone);
    clash.clash = true;
    // An unresolved clash recolours the trail but puts nothing on the board. The loop above left
    // the trail grey, so the blue can only come from this event.
    clash.resolved = false;
    m_field->OnMatchEvent(Event(clash));
    EXPECT_EQ(m_field->GetBallParticles()->getStartColor(), kengine::Color4F::fromBytes(matchicons::kBlue, 1));
    EXPECT_EQ(m_field->GetBallParticles()->getEndRadiusVar(), 10.0f);
    EXPECT_TRUE(m_field->GetBoard()->IsEmpty()) << "an unresolved event plays nothing";
}

TEST_F(MatchFieldTest, ASkippedMatchShowsNothingAndLetsAPendingWaitGo)
{
    m_field->OnMatchEvent(Event(Script(kShot, Match::eResGoal, true)));
    ASSERT_EQ(m_match->GetPauseCounter(), 1);
    // The match is marked as skipped before the pitch is told, and the goal's hold must be
    // released at once: no frame runs between the two calls and the check.
    m_match->SkipMatch(true);
    m_field->OnMatchSkipped();
    EXPECT_EQ(m_match->GetPauseCounter(), 0);
    EXPECT_TRUE(m_field->GetBoard()->IsEmpty());
    // The goal above had already played its sound, which would spoil the check for silence.
    kengine::AudioEngine::getInstance()->clearEvents();
    m_field->OnMatchEvent(Event(Script(kHardTackle, Match::eResFoul, true)));
    EXPECT_TRUE(m_field->GetBoard()->IsEmpty());
    EXPECT_EQ(m_field->GetSanctionCard(), nullptr);
    EXPECT_TRUE(PlayedSounds().empty());
    EXPECT_EQ(m_match->GetPauseCounter(), 0);
}

// A shown match kicks the ball with a sound; a skipped one moves it in silence.
TEST_F(MatchFieldTest, TheBallIsKickedAloudOnlyInAShownMatch)
{
    kengine::AudioEngine::getInstance()->clearEvents();
    m_match->MoveBallPosition(0.3f, 0.8f, 1.5f, 0.7f);
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"FX_BALL_KICK"});
    kengine::AudioEngine::getInstance()->clearEvents();
    m_match->SkipMatch(false);
    // The same move as before, so the skip is the only difference between a kick that is heard and
    // one that is not.
    m_match->MoveBallPosition(0.3f, 0.8f, 1.5f, 0.7f);
    EXPECT_TRUE(PlayedSounds().empty());
}

TEST_F(MatchFieldTest, TheFinishPlaysApplauseOnlyForALocalWin)
{
    kengine::AudioEngine::getInstance()->clearEvents();
    // The finish is reported on a match that has just started, with no event played, so the score
    // is level.
    m_field->OnMatchFinished();
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"FX_MATCH_ANGRY"}) << "a draw is no win";
}

TEST_F(MatchFieldTest, TheFormationPitchDrawsOneDotPerPositionInItsColour)
{
    // The formation is found in two steps: the team's definition gives the formation's id, and
    // that id gives the formation.
    const CFormationDef* formation = m_setup->Content().FindDefinition<CFormationDef>(
        m_setup->Content().FindDefinition<CTeamDef>(7901)->GetFormationId());
    ASSERT_NE(formation, nullptr);
    auto* pitch = Widget<CMiniFieldComp>(CMiniFieldComp::TMFCInitInfo(formation));
    ASSERT_NE(pitch, nullptr) << "the layout file carries its extension";
    ASSERT_EQ(pitch->GetDots().size(), formation->GetPositions().size());
    const kengine::Point p = formation->GetPositions()[1];
    // Positions are percentages of the pitch's size, and dots keep the order of the positions. An
    // x of 50 on a pitch 200 points wide puts the dot at 100.
    EXPECT_EQ(pitch->GetDots()[1]->getPosition(), kengine::Point(pitch->getContentSize().width * p.x / 100,
                                                                 pitch->getContentSize().height * p.y / 100));
    EXPECT_EQ(pitch->GetDots()[0]->getColor(), formation->GetColorForPosition(static_cast<CTeamDef::ETeamSlot>(0)));
    // A null formation is accepted and removes the dots of the last one.
    pitch->SetFormation(nullptr);
    EXPECT_TRUE(pitch->GetDots().empty());
}

TEST_F(MatchFieldTest, APlayerIconWithoutACardIsABlackSilhouetteInTheOwnersShirt)
{
    Profile::TProfileInfo owner;
    owner.shirt.itemId = 12;
    // The null card makes the player unknown: the shirt still comes from the owner's profile,
    // while the face is drawn black and partly see-through.
    auto* icon = Widget<CTeamPlayerIcon>(CTeamPlayerIcon::TIconInitInfo(owner, nullptr, false));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->GetShirt(), nullptr);
    EXPECT_EQ(icon->GetShirt()->getName(), "shirt:profile:12");
    auto* face = dynamic_cast<kengine::RGBAProtocol*>(icon->GetFace());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getColor(), kengine::Color3B(0, 0, 0));
    EXPECT_EQ(face->getOpacity(), 200);

    auto* known = Widget<CTeamPlayerIcon>(CTeamPlayerIcon::TIconInitInfo(owner, Player(true)->GetCardData(), true));
    ASSERT_NE(known, nullptr);
    // The reveal takes time, so the face is checked only after 0.6 seconds, when it must be fully
    // white and opaque.
    ClockSeconds(0.6f);
    auto* revealed = dynamic_cast<kengine::RGBAProtocol*>(known->GetFace());
    ASSERT_NE(revealed, nullptr);
    EXPECT_EQ(revealed->getColor(), kengine::Color3B(255, 255, 255)) << "the reveal lights the face";
    EXPECT_EQ(revealed->getOpacity(), 255);
}
} // namespace
