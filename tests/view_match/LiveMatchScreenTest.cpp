// The live match screen over a real match: what Init shows, the hidden rival strategy, the
// strategy star, the start after the intro, the clock while a skipped match runs to its end,
// the goal rows and their delays, the time-out that waits for a held match, the panels' guards
// and the finish with its continue.
#include "LiveMatchFixture.h"

#include "ScriptedEvent.h"

#include "content/ItemDefs.h"
#include "logic/match/MatchTeam.h"
#include "data/DataServices.h"
#include "view/gui/BarGraph.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/screens/finish/MatchFinish.h"
#include "view/screens/match/MatchEventSlots.h"
#include "view/screens/match/MatchPausePopup.h"
#include "view/screens/match/MatchTeamLayer.h"

#include "kengine/Label.h"
#include "kengine/ProgressTimer.h"
#include "kengine/TestDriver.h"
#include "support/NodeChecks.h"

#include <cjson/cJSON.h>

namespace
{
// Strategy ids of the sample tables. Against a defensive home side, an offensive rival gives a
// strategy balance of 0 (home prevails), a defensive one 1 (even) and a control one 2 (rival
// prevails).
const int kDefensive = 6301;
const int kControl = 6302;
const int kOffensive = 6303;
// A cross of the sample tables (category 0, no clash).
const int kPlayEvent = 4205;

// A missing node or one that is not a label gives black. No test here expects black, so such a
// node fails the colour comparison instead of crashing the run.
kengine::Color3B Colour(kengine::Node* node)
{
    auto* label = dynamic_cast<kengine::LabelTTF*>(node);
    return label != nullptr ? label->getColor() : kengine::Color3B(0, 0, 0);
}

class LiveScreenTest : public LiveMatchTest
{
protected:
    // A tactic shield on the team for an hour.
    void Shield(CTeamData* team)
    {
        cJSON* row = cJSON_Parse(R"({"ID": 5599, "label": "shield", "name": "##IDS_MOD_SHIELD##", "prop": 33,
                                    "val": 1, "icon": "", "type": 0, "ambit": 7, "kind": 0, "buildings": ""})");
        m_shield.LoadFromJSON(row);
        cJSON_Delete(row);
        // The active modifier refers to its definition by pointer as well as by id. It starts at
        // the current time, so it is already in force when the match is prepared.
        CModifierDef::TActiveModifier active;
        active.modifier = &m_shield;
        active.modifierId = 5599;
        active.start = CDataServices::Now();
        active.duration = 3600;
        team->SetAllActiveModifiers({active});
    }
    kengine::Node* Member(CMatchMainLayer* layer, const char* name) { return layer->GetMember(name); }

    // Kept in the fixture and not in Shield, because the team's active modifier points at it after
    // Shield has returned. TearDown runs before this member is destroyed.
    CModifierDef m_shield;
};

TEST_F(LiveScreenTest, InitShowsTheClubsCaptionsAndAnEmptyClockWithTheHeaderHidden)
{
    // The match has to be prepared before the screen is opened: Open builds the screen on the
    // championship, and Match() returns the match manager's current match, which the checks below
    // read.
    ASSERT_NE(Prepare(), nullptr);
    CMatchMainLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(testsupport::LabelText(Member(layer, "teamName")), "Atletico Brisamar");
    EXPECT_EQ(testsupport::LabelText(Member(layer, "rivalName")), "Deportivo Ventisca");
    EXPECT_EQ(testsupport::LabelText(Member(layer, "you")), "YOU");
    EXPECT_EQ(testsupport::LabelText(Member(layer, "rival")), "RIVAL");
    EXPECT_EQ(testsupport::LabelText(Member(layer, "vs_lbl")), "VS");
    EXPECT_EQ(testsupport::LabelText(Member(layer, "localScore")), "0");
    EXPECT_EQ(testsupport::LabelText(Member(layer, "visitorScore")), "0");
    EXPECT_EQ(testsupport::LabelText(Member(layer, "matchTime")), "");
    EXPECT_EQ(testsupport::LabelText(Member(layer, "changeCounter")), "3");
    // The expected text comes from the match's effective formation, so the check follows the
    // squad's data and not a fixed string.
    EXPECT_EQ(testsupport::LabelText(Member(layer, "localFormation")),
              Match()->GetHomeTeam().GetEffectiveFormation().ToString());
    EXPECT_EQ(testsupport::LabelText(Member(layer, "localStrategy")), "Strategy defensive");
    EXPECT_EQ(std::string(layer->GetContinueButton()->GetTitleLabel()->getString()), "Continue");
    EXPECT_FALSE(layer->GetHeaderDisplayConfig().visible) << "the main header hides during the match";
    EXPECT_EQ(layer->GetPhase(), CMatchMainLayer::ePhaseIntro);
    // Both squads share a formation: neither side is ahead.
    EXPECT_TRUE(testsupport::SameColour(Colour(Member(layer, "localFormation")), kengine::Color3B(220, 220, 220)));
    EXPECT_TRUE(testsupport::SameColour(Colour(Member(layer, "rivalFormation")), kengine::Color3B(220, 220, 220)));
    EXPECT_NE(layer->GetRadialClock(), nullptr) << "the clock sprite became a radial timer";
    EXPECT_GE(layer->GetSharedBarMaximum(), 1);
}

// Each club's shield stands over its name, drawn from its own layers, and leaves with the screen.
TEST_F(LiveScreenTest, EachClubsShieldIsDrawnFromItsLayers)
{
    // The icon frames go into the cache before the screen opens, because the shields are checked
    // by frame name right after Open.
    kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GUI/Gui_icons.plist");
    // The profile is edited in a local copy, so both sides must be set on the championship again,
    // and before Prepare. Item 7701 is expected to draw three layers and item 7702 a single one,
    // which also shows that the two shields are not mixed up.
    Profile::TProfileInfo home = m_championship.GetLocalProfile();
    home.shieldItems[0].itemId = 7701;
    Profile::TProfileInfo away = m_championship.GetVisitorProfile();
    away.shieldItems[0].itemId = 7702;
    m_championship.SetLocalSide(m_home, home);
    m_championship.SetVisitorSide(m_rival, away);
    ASSERT_NE(Prepare(), nullptr);
    CMatchMainLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(testsupport::FramesBelow(Member(layer, "escudo1")),
              (std::vector<std::string>{"grpEsp_shield_round@2x.png", "grpEsp_shield_round_detail@2x.png",
                                        "grpEsp_shield_round_frame@2x.png"}));
    EXPECT_EQ(testsupport::FramesBelow(Member(layer, "escudo2")), std::vector<std::string>{"grpEsp_shield_star@2x.png"});
    // The holders are looked up while the screen is still open. End has to empty them, and the
    // loop then reads the same nodes without a lookup on a screen that has ended.
    kengine::Node* holders[] = {Member(layer, "escudo1"), Member(layer, "escudo2")};
    layer->End();
    for (kengine::Node* holder : holders)
        EXPECT_TRUE(holder->getChildren().empty());
}

// The revealed field is passed as the second argument of PrepareMatch; shown is the expected text
// of the rival's strategy label, and spark tells whether the rival's side gets an effect node.
struct ShieldCase
{
    const char* name;
    bool rivalShield;
    bool revealed;
    const char* shown;
    bool spark;
};

class LiveRivalStrategy : public LiveScreenTest, public ::testing::WithParamInterface<ShieldCase>
{
};

TEST_P(LiveRivalStrategy, AShieldHidesTheRivalStrategyUnlessTheMatchLiftedIt)
{
    // The shield must be on the team before the match is prepared and the screen opened, as the
    // label is read straight after that.
    if (GetParam().rivalShield)
        Shield(m_rival);
    // Calls the championship manager directly because the fixture's Prepare passes false for the
    // second argument, which this test has to vary.
    TVexaLatentResult<CMatch*>* prepared =
        CChampionshipMgr::GetInstance()->PrepareMatch(&m_championship, GetParam().revealed);
    // The result stays pending until the commands are answered, and Frame does that. Ten frames
    // bound the wait, so a request that is not answered fails the assertion below instead of
    // hanging.
    for (int i = 0; i < 10 && prepared->IsPending(); ++i)
        Frame();
    ASSERT_TRUE(prepared->IsSucceeded());
    CMatchMainLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(testsupport::LabelText(Member(layer, "visitorStrategy")), GetParam().shown);
    // Index 1 is the rival's side and index 0 the local one.
    EXPECT_EQ(layer->GetSpark(1) != nullptr, GetParam().spark);
    EXPECT_EQ(layer->GetSpark(0), nullptr) << "the local team has no shield";
}

// In ShieldLifted the rival still carries the shield, yet the strategy is shown in plain text and
// without the spark: the flag given at preparation outweighs the modifier.
INSTANTIATE_TEST_SUITE_P(Shields, LiveRivalStrategy,
                         ::testing::Values(ShieldCase{"NoShield", false, false, "Strategy defensive", false},
                                           ShieldCase{"Shielded", true, false, "?????", true},
                                           ShieldCase{"ShieldLifted", true, true, "Strategy defensive",
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A quality update moves the shared scale of the two graphs only when the team's largest value
// passes it; both graphs then take the new scale.
struct QualityCase
{
    const char* name;
    float modifier;
    bool raised;
};

class LiveQualityBars : public LiveScreenTest, public ::testing::WithParamInterface<QualityCase>
{
};

TEST_P(LiveQualityBars, AnUpdateRaisesTheSharedScaleOnlyPastIt)
{
    const QualityCase& c = GetParam();
    ASSERT_NE(Prepare(), nullptr);
    CMatchMainLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    auto* local = dynamic_cast<CBarGraph*>(Member(layer, "localTeamBars"));
    auto* visitor = dynamic_cast<CBarGraph*>(Member(layer, "visitorTeamBars"));
    ASSERT_NE(local, nullptr);
    ASSERT_NE(visitor, nullptr);
    // Read before the modifier changes, as the value the update is measured against. The local
    // graph must already stand on it, or the comparison after the update would prove nothing.
    const int before = layer->GetSharedBarMaximum();
    ASSERT_EQ(local->GetMaxValue(), before);
    CMatchTeam& home = Match()->GetHomeTeam();
    home.SetMatchQualityModifier(c.modifier);
    // The modifier is set on the match's team, and the frame lets the screen take up the change
    // before the graphs are read.
    Frame();
    const int largest = CBarGraph::GetMaxValue(&home);
    // Checks the premise of the case: if the sample squad's values changed so that doubling no
    // longer passed the scale, the test would stop here instead of passing for the wrong reason.
    ASSERT_EQ(largest > before, c.raised) << "the case moves the largest value past the scale or not";
    // The scale does not shrink: with the halved modifier the largest value falls, but the
    // expected maximum stays at the earlier one.
    const int expected = c.raised ? largest : before;
    EXPECT_EQ(layer->GetSharedBarMaximum(), expected);
    EXPECT_EQ(local->GetMaxValue(), expected);
    // The visitor's own values were not touched, yet its graph must follow, since bars drawn on
    // two different scales could not be compared by eye.
    EXPECT_EQ(visitor->GetMaxValue(), expected);
}

// The two factors lie on either side of 1, so one case takes the raising path and the other leaves
// the scale alone.
INSTANTIATE_TEST_SUITE_P(Updates, LiveQualityBars,
                         ::testing::Values(QualityCase{"DoubledPassesTheScale", 2.0f, true},
                                           QualityCase{"HalvedStaysBelowIt", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The balance field is what the match must report and side is where the star must then stand: 0
// goes with side 1, 1 with side 0 and 2 with side -1.
struct StarCase
{
    const char* name;
    int homeStrategy;
    int rivalStrategy;
    int balance;
    // -1 left of the rival's label, +1 right of the local label, 0 where the layout left it.
    int side;
};

class LiveStrategyStar : public LiveScreenTest, public ::testing::WithParamInterface<StarCase>
{
};

TEST_P(LiveStrategyStar, TheStarMarksTheSideWhoseStrategyPrevails)
{
    // Each team keeps its formation and changes its strategy alone, so the strategies are what the
    // cases vary. This happens before Prepare because the balance is read from the prepared match.
    m_home->ChangeTacticConfig(m_home->GetFormation(),
                               m_setup->Content().FindDefinition<CStrategyDef>(GetParam().homeStrategy));
    m_rival->ChangeTacticConfig(m_rival->GetFormation(),
                                m_setup->Content().FindDefinition<CStrategyDef>(GetParam().rivalStrategy));
    ASSERT_NE(Prepare(), nullptr);
    // Settles the match's own verdict first, so a failure further down points at the screen's
    // placing of the star.
    ASSERT_EQ(Match()->GetStrategyBalance(), GetParam().balance);
    CMatchMainLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    kengine::Node* star = Member(layer, "localStar");
    auto* local = dynamic_cast<kengine::LabelTTF*>(Member(layer, "localStrategy"));
    auto* rival = dynamic_cast<kengine::LabelTTF*>(Member(layer, "visitorStrategy"));
    // The star stands edge to edge with the label, so its centre is half a label plus half a star
    // away. With a label at 100 that is 60 wide and a star 20 wide, the local side gives 100 + 30
    // + 10 = 140 and the rival side 100 - 30 - 10 = 60.
    const float half = star->getContentSize().width / 2.0f;
    switch (GetParam().side)
    {
    case 1:
        // Positions are relative to the parent, so the sums below hold only if the star hangs
        // under the same node as the label it marks.
        EXPECT_EQ(star->getParent(), local->getParent());
        EXPECT_FLOAT_EQ(star->getPositionX(),
                        local->getPositionX() + local->getContentSize().width / 2.0f + half);
        EXPECT_TRUE(star->isVisible());
        break;
    case -1:
        EXPECT_EQ(star->getParent(), rival->getParent());
        EXPECT_FLOAT_EQ(star->getPositionX(),
                        rival->getPositionX() - rival->getContentSize().width / 2.0f - half);
        EXPECT_TRUE(star->isVisible());
        break;
    default:
        EXPECT_FALSE(star->isVisible()) << "an even balance leaves the star as the layout has it";
        break;
    }
}

// The home side stays defensive in all three cases; the rival's choice alone moves the star.
INSTANTIATE_TEST_SUITE_P(Balances, LiveStrategyStar,
                         ::testing::Values(StarCase{"LocalPrevails", kDefensive, kOffensive, 0, 1},
                                           StarCase{"Even", kDefensive, kDefensive, 1, 0},
                                           StarCase{"RivalPrevails", kDefensive, kControl, 2, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveScreenTest, TheMatchStartsElevenSecondsAfterInit)
{
    ASSERT_NE(Prepare(), nullptr);
    CMatchMainLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    // Stops 0.3 s short of the start; the next 0.5 s ends about 0.2 s past it. Seconds runs one
    // frame more than asked and Open has already run two, so the margins have to be wider than a
    // few frames.
    Seconds(CMatchMainLayer::kStartDelay - 0.3f);
    EXPECT_EQ(layer->GetPhase(), CMatchMainLayer::ePhaseIntro);
    EXPECT_FALSE(Match()->IsRunning());
    EXPECT_FALSE(layer->IsUpdating());
    Seconds(0.5f);
    EXPECT_EQ(layer->GetPhase(), CMatchMainLayer::ePhasePlaying);
    EXPECT_TRUE(Match()->IsRunning());
    EXPECT_TRUE(layer->IsUpdating());
    EXPECT_EQ(Match()->GetMatchType(), Match::eMatchSimulated) << "no tutorial step is left to show";
    EXPECT_TRUE(layer->IsBottomPanelShown());
    EXPECT_TRUE(layer->IsSkipButtonShown());
}

// The intro's line-up pitch lay over the skip button after kick-off: its slots took the finger
// meant for skip and opened a bench picker on a match that was running.
TEST_F(LiveScreenTest, TheIntroPitchLeavesAtKickOffAndAFingerOnSkipReachesSkip)
{
    ASSERT_NE(Prepare(), nullptr);
    CMatchMainLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    kengine::Node* holder = Member(layer, "nodeField");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 1u) << "the intro shows the line-ups";
    Seconds(CMatchMainLayer::kStartDelay + 0.5f);
    ASSERT_EQ(layer->GetPhase(), CMatchMainLayer::ePhasePlaying);
    EXPECT_EQ(holder->getChildrenCount(), 0u) << "the intro pitch stayed after kick-off";

    Seconds(1.0f);
    kengine::Node* skip = Member(layer, "skipBtn");
    // The point is taken once and serves both the press and the release, so the button must have
    // come to rest by now; the second of play before it gives it that time.
    const kengine::Point at = kengine::TestDriver::worldCenter(skip);
    kengine::TestDriver::touchDown(at);
    // The takers are copied between press and release, so they belong to the press and are not
    // affected by what the release sets off.
    const std::vector<kengine::Node*> takers = kengine::TestDriver::lastTouchTakers();
    kengine::TestDriver::touchUp(at);
    ASSERT_FALSE(takers.empty()) << "nothing took the finger on skip";
    // The first taker decides: a node lying over the button would come first and fail here, and
    // the message gives its path in the tree.
    EXPECT_TRUE(kengine::TestDriver::touchReaches(takers.front(), skip))
        << "taken by " << kengine::TestDriver::pathOf(takers.front());
    Frame(2);
    EXPECT_NE(dynamic_cast<CMatchPausePopup*>(m_scene->GetCurrentLayer()), nullptr) << "skip opens the pause popup";
}

TEST_F(LiveScreenTest, TheClockFollowsEveryMinuteOfASkippedMatchAndTheFinishShowsFinal)
{
    CMatchMainLayer* layer = Started();
    ASSERT_NE(layer, nullptr);
    // Skipping starts only after Started has taken the screen past the intro, so the screen is
    // updating when the loop begins.
    Match()->SkipMatch(false);
    EXPECT_TRUE(layer->IsSkipping());
    bool sawAdded = false;
    bool sawHalfHour = false;
    // The frame limit keeps a match that does not end from hanging the run; the checks after the
    // loop would then fail.
    for (int i = 0; i < 20000 && layer->IsUpdating(); ++i)
    {
        Frame();
        // The last frame can end the match and clear the clock label. Without this second test the
        // loop would compare a minute with the empty text of the finish.
        if (!layer->IsUpdating())
            break;
        // The half comes from the match but the minute from the screen, so the expected text is
        // built for the minute the screen last drew, even if the match has moved on since.
        const SMatchTime time{Match()->GetMatchTime().half, layer->GetLastMinuteShown()};
        bool added = false;
        ASSERT_EQ(testsupport::LabelText(Member(layer, "matchTime")), CMatchMainLayer::ClockText(time, &added));
        // ClockText also reports whether the minute is added time, and that picks the colour:
        // orange-red for added time, white otherwise.
        ASSERT_TRUE(testsupport::SameColour(Colour(Member(layer, "matchTime")),
                         added ? kengine::Color3B(240, 60, 0) : kengine::Color3B(255, 255, 255)));
        // A full circle is 60 minutes: minute 30 gives 50 percent and minute 45 gives 75.
        ASSERT_NEAR(layer->GetRadialClock()->getPercentage(), time.minute / 60.0f * 100.0f, 0.01f)
            << "a skipped match sets the circle at once";
        sawAdded = sawAdded || added;
        sawHalfHour = sawHalfHour || time.minute == 30;
    }
    // Proves that the loop really saw the clock at work: a match ending at once would pass every
    // check inside the loop without running one.
    EXPECT_TRUE(sawHalfHour);
    EXPECT_FALSE(Match()->IsRunning());
    EXPECT_EQ(testsupport::LabelText(Member(layer, "time_lbl")), "FINAL");
    EXPECT_EQ(testsupport::LabelText(Member(layer, "matchTime")), "");
    EXPECT_FALSE(layer->IsSkipButtonShown());
    EXPECT_TRUE(layer->IsBottomPanelShown());
    // The score label is compared with the match summary, as a skipped match has no fixed result.
    EXPECT_EQ(testsupport::LabelText(Member(layer, "localScore")), std::to_string(Match()->GetSummary().homeGoals));
    EXPECT_EQ(layer->GetEventList()->GetScrollList()->GetSlotTouchMode(), 1);
    (void)sawAdded;
}

// Counts the tutorial event the screen fires once the continue button has slid in.
struct ContinueShownSpy
{
    // The event belongs to a table shared by the scene layers, so the spy counts from its
    // construction on and has to exist before the match ends. The link holds the spy's address, so
    // a spy must stay where it was built.
    ContinueShownSpy()
    {
        link.Link(CSceneLayer::m_events[CSceneLayer::TTutoEvents::eMatchContinueShown], this,
                  &ContinueShownSpy::On);
    }
    void On(kengine::Node*) { ++count; }
    int count = 0;
    TVexaEvent<kengine::Node>::TLink link;
};

TEST_F(LiveScreenTest, AfterTheFinalWhistleThePanelsSlideOutAndContinueLeavesOnlyThenAndOnce)
{
    CMatchMainLayer* layer = Started();
    ASSERT_NE(layer, nullptr);
    const std::size_t layers = m_scene->GetLayerStack().size();
    // Calls the handler directly, so the screen's own guard is tested and not the button's state.
    layer->OnContinue(nullptr, 0);
    Frame(2);
    EXPECT_EQ(m_scene->GetLayerStack().size(), layers) << "no way out while the match is played";
    ContinueShownSpy spy;
    kengine::Node* top = Member(layer, "nodo1");
    // The resting position is noted before the match ends, because the panel slides relative to
    // it.
    const float x = top->getPositionX();
    Match()->SkipMatch(false);
    for (int i = 0; i < 20000 && !layer->IsFinished(); ++i)
        Frame();
    ASSERT_TRUE(layer->IsFinished());
    Seconds(1.1f);
    // The panel must have moved left by exactly its own width: from 0 with a width of 300 it would
    // end at -300.
    EXPECT_FLOAT_EQ(top->getPositionX(), x - top->getContentSize().width);
    EXPECT_EQ(spy.count, 1);
    // Holds a reference of the test's own, as the screen leaves the stack below and is still asked
    // for its parent and state afterwards. The release at the end gives it back.
    layer->retain();
    layer->OnContinue(nullptr, 0);
    // The second press in the same frame must do nothing. If it acted too, a second finish screen
    // could be stacked and the layer count below would be off.
    layer->OnContinue(nullptr, 0);
    Seconds(1.0f);
    EXPECT_EQ(layer->getParent(), nullptr) << "the screen left the stack";
    EXPECT_FALSE(layer->IsFinished());
    auto* finish = dynamic_cast<CMatchFinish*>(m_scene->GetCurrentLayer());
    ASSERT_NE(finish, nullptr) << "the finish screen follows, once";
    // The stack is as high as before: one screen left and one took its place.
    EXPECT_EQ(m_scene->GetLayerStack().size(), layers);
    layer->release();
}

TEST_F(LiveScreenTest, AGoalShowsItsRowForOneSecondThenTheEventForTwoBeforePlayGoesOn)
{
    CMatchMainLayer* layer = Started();
    ASSERT_NE(layer, nullptr);
    CScriptedEvent::TScript script;
    script.defId = kPlayEvent;
    script.resultType = Match::eResGoal;
    std::unique_ptr<CScriptedEvent> goal = CScriptedEvent::Make(*Match(), script);
    ASSERT_NE(goal, nullptr);
    goal->SetRelevant(true);
    // Raises the match's event by hand, so the goal comes at a known moment and its outcome does
    // not depend on the simulation.
    Match()->GetEvents().eOnMatchEvent(goal.get());
    EXPECT_EQ(layer->GetPhase(), CMatchMainLayer::ePhaseGoalShown);
    ASSERT_NE(dynamic_cast<CGoalEventSlot*>(layer->GetCurrentSlot()), nullptr);
    // The steps bracket the one-second row: 0.9 s is still inside it and 1.1 s is past it.
    Seconds(0.9f);
    EXPECT_EQ(layer->GetPhase(), CMatchMainLayer::ePhaseGoalShown);
    Seconds(0.2f);
    EXPECT_EQ(layer->GetPhase(), CMatchMainLayer::ePhaseGoalResume);
    auto* row = dynamic_cast<CMatchEventSlot*>(layer->GetCurrentSlot());
    ASSERT_NE(row, nullptr) << "the goal row gives way to the event's row";
    EXPECT_EQ(row->GetEvent(), goal.get());
    EXPECT_EQ(row->GetMode(), CMatchEventSlot::eModeNormal);
    // The event's row began at about 1.0 s and lasts until about 3.0 s. This step reaches 2.9 s,
    // still waiting, and the next one 3.2 s, when play goes on.
    Seconds(1.8f);
    EXPECT_EQ(layer->GetPhase(), CMatchMainLayer::ePhaseGoalResume);
    Seconds(0.3f);
    EXPECT_EQ(layer->GetPhase(), CMatchMainLayer::ePhasePlaying);
    // The row points at the scripted event, which the test owns and which is destroyed when the
    // test returns, so the list is emptied first.
    layer->GetEventList()->Clear();
}

TEST_F(LiveScreenTest, ASkipDuringTheGoalRowRunsBothGoalStepsAtOnce)
{
    CMatchMainLayer* layer = Started();
    ASSERT_NE(layer, nullptr);
    CScriptedEvent::TScript script;
    script.defId = kPlayEvent;
    script.resultType = Match::eResGoal;
    std::unique_ptr<CScriptedEvent> goal = CScriptedEvent::Make(*Match(), script);
    ASSERT_NE(goal, nullptr);
    goal->SetRelevant(true);
    Match()->GetEvents().eOnMatchEvent(goal.get());
    ASSERT_EQ(layer->GetPhase(), CMatchMainLayer::ePhaseGoalShown);
    // No frame runs between the skip and the check, so both goal steps must be finished inside the
    // SkipMatch call itself.
    Match()->SkipMatch(false);
    EXPECT_EQ(layer->GetPhase(), CMatchMainLayer::ePhasePlaying) << "no 1.0 s or 2.0 s wait while skipping";
    layer->GetEventList()->Clear();
}

TEST_F(LiveScreenTest, ATimeLimitPassingWhileTheMatchIsHeldWaitsForTheMatchToRunAgain)
{
    CMatchMainLayer* layer = Started();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->IsSkipButtonShown());
    Match()->PauseMatch();
    // The manager's time-out event is raised directly, with no need to wait for a real limit. The
    // pause comes first, so the event meets a match that is held.
    CMatchMgr::GetInstance()->m_eOnMatchTimedOut(Match());
    EXPECT_TRUE(layer->IsTimeOutPending()) << "a limit that passes while the match is held is kept";
    Frame(30);
    EXPECT_TRUE(layer->IsTimeOutPending()) << "still held: nothing opens";
    Match()->ResumeMatch();
    // The pitch's board animations hold the match too; the limit acts once nothing holds it.
    for (int i = 0; i < 1200 && layer->IsTimeOutPending(); ++i)
    {
        // Asked in every round before the frame: if the limit were still pending with the pause
        // counter at 0, the screen would have missed its moment to act.
        EXPECT_GT(Match()->GetPauseCounter(), 0) << "kept only while something holds the match";
        Frame();
    }
    EXPECT_FALSE(layer->IsTimeOutPending()) << "acted on as soon as the match runs";
    Frame(2);
    auto* popup = dynamic_cast<CMatchPausePopup*>(m_scene->GetCurrentLayer());
    ASSERT_NE(popup, nullptr) << "the time-expired popup";
    // The same popup class serves the pause and the expired time; the mode tells them apart.
    EXPECT_FALSE(popup->IsPauseMode());
}

TEST_F(LiveScreenTest, PauseAndBenchDoNothingWhileTheirControlsAreHidden)
{
    ASSERT_NE(Prepare(), nullptr);
    CMatchMainLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    // The intro hides both controls and the match has not started.
    EXPECT_FALSE(layer->IsSkipButtonShown());
    EXPECT_FALSE(layer->IsBottomPanelShown());
    const std::size_t layers = m_scene->GetLayerStack().size();
    // The handlers are called directly because hidden controls are not there to be tapped; the
    // guard has to sit in the handlers.
    layer->OnPause(nullptr, 0);
    layer->OnBenchButton(nullptr, 0);
    Frame(2);
    EXPECT_EQ(m_scene->GetLayerStack().size(), layers);
    // A refused press must not leave a hold behind, or the match would start with one that nothing
    // takes back.
    EXPECT_EQ(Match()->GetPauseCounter(), 0);
}

TEST_F(LiveScreenTest, SkipOpensThePausePopupAndTheBenchTheSubstitutionScreenHoldingTheMatch)
{
    CMatchMainLayer* layer = Started();
    ASSERT_NE(layer, nullptr);
    layer->OnPause(nullptr, 0);
    Frame(2);
    auto* popup = dynamic_cast<CMatchPausePopup*>(m_scene->GetCurrentLayer());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsPauseMode());
    EXPECT_GT(Match()->GetPauseCounter(), 0);
    // Closing the popup takes some frames, so the screen is checked as the top layer a second
    // later.
    popup->OnResume(nullptr, 0);
    Seconds(1.0f);
    ASSERT_EQ(m_scene->GetCurrentLayer(), layer);

    // Board animations may still hold the match. The test waits for the counter to reach 0, so the
    // 1 expected below can be put down to the substitution screen alone.
    for (int i = 0; i < 1200 && Match()->GetPauseCounter() > 0; ++i)
        Frame();
    ASSERT_EQ(Match()->GetPauseCounter(), 0);
    layer->OnBenchButton(nullptr, 0);
    Frame(2);
    auto* bench = dynamic_cast<CMatchTeamLayer*>(m_scene->GetCurrentLayer());
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->GetMatch(), Match());
    EXPECT_EQ(Match()->GetPauseCounter(), 1) << "held while the player changes players";
    EXPECT_FALSE(layer->GetMember("gameWarning")->isVisible());
}

// A finger on a button of the shipped layout reaches that button: the effort slider lay over the
// change button and took its taps, and continue was never enabled, so a match never left.
TEST_F(LiveScreenTest, FingersOnTheChangeSkipAndContinueButtonsReachThemAndTheSliderKeepsToItself)
{
    CMatchMainLayer* layer = Started();
    ASSERT_NE(layer, nullptr);
    // Waits for both conditions together: nothing holding the match and the bottom panel in place,
    // since a tap on a panel still hidden would tell nothing.
    for (int i = 0; i < 1200 && (Match()->GetPauseCounter() > 0 || !layer->IsBottomPanelShown()); ++i)
        Frame();
    Seconds(1.0f);
    ASSERT_EQ(Match()->GetPauseCounter(), 0);
    // Noted before the tap: a slider that took the same touch would change the effort even though
    // the substitution screen opened.
    const float effort = Match()->GetHomeTeam().GetMatchEffort();
    // Unlike the tests that call the handlers, this sends a touch through the layout, so a node
    // lying over the button makes it fail.
    EXPECT_TRUE(kengine::TestDriver::tap(Member(layer, "changeBtn")));
    Frame(2);
    auto* bench = dynamic_cast<CMatchTeamLayer*>(m_scene->GetCurrentLayer());
    ASSERT_NE(bench, nullptr) << "the change button opens the substitution screen";
    EXPECT_FLOAT_EQ(Match()->GetHomeTeam().GetMatchEffort(), effort) << "the slider moved under the tap";
    bench->OnBackButton(nullptr);
    Seconds(1.0f);
    ASSERT_EQ(m_scene->GetCurrentLayer(), layer);

    for (int i = 0; i < 1200 && (Match()->GetPauseCounter() > 0 || !layer->IsSkipButtonShown()); ++i)
        Frame();
    Seconds(1.0f);
    EXPECT_TRUE(kengine::TestDriver::tap(Member(layer, "skipBtn")));
    Frame(2);
    auto* popup = dynamic_cast<CMatchPausePopup*>(m_scene->GetCurrentLayer());
    ASSERT_NE(popup, nullptr) << "the skip button opens the pause popup";
    // Leaves by way of the popup's skip, so the match runs to its end along the path a player
    // takes.
    popup->OnSkip(nullptr, 0);
    for (int i = 0; i < 20000 && !layer->IsFinished(); ++i)
        Frame();
    ASSERT_TRUE(layer->IsFinished());
    Seconds(1.5f);
    // The tap on continue makes the screen leave the stack, so the test keeps its own reference
    // until it is done.
    layer->retain();
    EXPECT_TRUE(kengine::TestDriver::tap(Member(layer, "btn_continue")));
    Seconds(1.0f);
    EXPECT_NE(dynamic_cast<CMatchFinish*>(m_scene->GetCurrentLayer()), nullptr) << "continue opens the finish screen";
    layer->release();
}

TEST_F(LiveScreenTest, PossessionRunsItsTimelineUnlessSkipping)
{
    CMatchMainLayer* layer = Started();
    ASSERT_NE(layer, nullptr);
    // The sign alone is varied here: above zero runs the player's timeline, below zero the
    // rival's, and zero goes back to the default one.
    Match()->SetPossession(0.5f);
    layer->OnPossessionChangeCB(Match());
    EXPECT_EQ(layer->GetCurrentAnimation(), "posesionYou");
    Match()->SetPossession(-0.5f);
    layer->OnPossessionChangeCB(Match());
    EXPECT_EQ(layer->GetCurrentAnimation(), "posesionRival");
    Match()->SetPossession(0.0f);
    layer->OnPossessionChangeCB(Match());
    EXPECT_EQ(layer->GetCurrentAnimation(), "Default Timeline");
    // The default timeline is current when the skip begins, so the possession of 0.5, which
    // started posesionYou above, would show at once if skipping did not suppress it.
    Match()->SkipMatch(false);
    Match()->SetPossession(0.5f);
    layer->OnPossessionChangeCB(Match());
    EXPECT_EQ(layer->GetCurrentAnimation(), "Default Timeline");
}
} // namespace
