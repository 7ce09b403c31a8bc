// Counters, timers and bars: the time format, the countdown over long frames and its end
// states, count badges, and the bar graph's scale, animated totals, previews and sparkle.
#include "LayoutFixture.h"

#include "view/gui/BarGraph.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/Labels.h"
#include "view/gui/TimerComponent.h"

#include "logic/Team.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"

#include "kengine/Label.h"
#include "kengine/ProgressTimer.h"

#include <cmath>

namespace
{
// One row for Utils::TimeToString: the seconds go in and the text must match exactly. The name
// becomes the suffix of the gtest case name, so it has to be unique and made of letters, digits or
// underscores.
struct TimeCase
{
    const char* name;
    int seconds;
    const char* text;
};

// The test needs no scene or director, so it derives straight from TestWithParam and not from the
// layout fixture.
class TimeToString : public ::testing::TestWithParam<TimeCase>
{
};
} // namespace

TEST_P(TimeToString, DropsLeadingZeroUnitsAndKeepsInnerOnes)
{
    EXPECT_EQ(Utils::TimeToString(GetParam().seconds), GetParam().text);
}

// Units start at the largest one that isn't zero and run down to seconds, with zeros between them
// written out. 86700 is 86400 + 300, one day and five minutes, so the empty hour and second stay
// as "0h" and "0s". 90061 is 86400 + 3600 + 60 + 1, one of each unit.
INSTANTIATE_TEST_SUITE_P(Cases, TimeToString,
                         ::testing::Values(TimeCase{"Zero", 0, "0s"}, TimeCase{"FiftyNine", 59, "59s"},
                                           TimeCase{"OneMinute", 60, "1m 0s"}, TimeCase{"OneHour", 3600, "1h 0m 0s"},
                                           TimeCase{"DayAndFiveMinutes", 86700, "1d 0h 5m 0s"},
                                           TimeCase{"OneOfEach", 90061, "1d 1h 1m 1s"}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
class CountersTest : public LayoutTest
{
protected:
    // Loads a layer by its class name and hangs it under the scene's first top node, so it takes
    // part in the frames that Step runs. The tests call StartScene beforehand, because m_scene is
    // used here. A failed load or a layer of another type gives null and adds nothing.
    template <class T> T* Load()
    {
        T* layer = dynamic_cast<T*>(m_director->_LoadCCBByClass(T::kCCBClassName, nullptr));
        if (layer != nullptr)
            m_scene->GetFirstTopNode()->addChild(layer);
        return layer;
    }

    static std::string Text(kengine::LabelTTF* label) { return label != nullptr ? label->getString() : "<none>"; }
    // Expected texts go through the same localisation lookup by id, so the tests hold in whatever
    // language is loaded.
    static std::string Localized(const char* id) { return CLocalizationMgr::GetInstance()->Localize(id); }
};

// The timer starts at seconds, then runs one update per entry of frames, each entry being that
// frame's length in seconds. left and running are what must hold after the last one.
struct LongFrameCase
{
    const char* name;
    int seconds;
    std::vector<float> frames;
    int left;
    bool running;
};

// CountersTest already brings in testing::Test, so the parameter comes through WithParamInterface.
// TestWithParam would add a second testing::Test base.
class TimerFrames : public CountersTest, public ::testing::WithParamInterface<LongFrameCase>
{
};
} // namespace

// The countdown counts every whole second its frames add up to, however they are cut.
TEST_P(TimerFrames, CountsEveryWholeSecondOfItsFrames)
{
    const LongFrameCase& c = GetParam();
    StartScene();
    auto* timer = Load<CTimerComponent>();
    ASSERT_NE(timer, nullptr);
    // The record holds the starting seconds, whether the timer runs by itself, and the state it
    // takes on reaching zero.
    timer->Init(CTimerComponent::STCInitInfo(c.seconds, true, CTimerComponent::eStateCompleted));
    // One Step per entry keeps the frame lengths as given, so the fractions left over between
    // frames are put to the test.
    for (float frame : c.frames)
        Step(1, frame);
    EXPECT_EQ(timer->GetSecondsLeft(), c.left);
    EXPECT_EQ(timer->IsRunning(), c.running);
    // At zero the label gives up the time for the text of the end state, so "0s" isn't what is
    // expected here.
    if (c.left == 0)
    {
        EXPECT_EQ(Text(timer->GetLabel()), Localized("##IDS_GEN_LAB_COMPLETED##")) << "its end state";
        EXPECT_EQ(timer->GetLabel()->getColor(), Utils::GetOkColor());
    }
    else
        EXPECT_EQ(Text(timer->GetLabel()), Utils::TimeToString(c.left));
}

// Fractions carry over between frames: three of 0.3 s make 0.9 s and leave 10, and the fourth
// makes 1.2 s and leaves 9. Likewise 3.5 + 0.6 is 4.1 s, so 100 drops to 96. A frame longer than
// the time left, such as 3.5 s on 2, stops the timer at 0 and not below.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFrames,
    ::testing::Values(LongFrameCase{"OneFrameOfThreeAndAHalfEndsAtZero", 2, {3.5f}, 0, false},
                      LongFrameCase{"OneFrameOfTwoAndAHalfEndsAtZero", 2, {2.5f}, 0, false},
                      LongFrameCase{"ThreeTenthsEveryFourthFrame", 10, {0.3f, 0.3f, 0.3f}, 10, true},
                      LongFrameCase{"ThreeTenthsFourthFrameCounts", 10, {0.3f, 0.3f, 0.3f, 0.3f}, 9, true},
                      LongFrameCase{"LongFrameCountsEverySecond", 100, {3.5f, 0.6f}, 96, true}),
    [](const auto& info) { return std::string(info.param.name); });

namespace
{
// state is a plain int handed on to the timer's record. colour is checked only when textId is set.
struct EndStateCase
{
    const char* name;
    int state;
    const char* textId; // null: the time stays shown
    RgbColor colour;
};

class TimerEndStates : public CountersTest, public ::testing::WithParamInterface<EndStateCase>
{
};
} // namespace

TEST_P(TimerEndStates, ShowTheirTextsAndColours)
{
    const EndStateCase& c = GetParam();
    StartScene();
    auto* timer = Load<CTimerComponent>();
    ASSERT_NE(timer, nullptr);
    // 65 seconds read "1m 5s". While time is left the end state already matters for the colour:
    // the warning state shows its time in the wrong-answer colour and the other three in the OK
    // colour.
    timer->Init(CTimerComponent::STCInitInfo(65, true, c.state));
    EXPECT_EQ(Text(timer->GetLabel()), "1m 5s");
    EXPECT_EQ(timer->GetLabel()->getColor(),
              c.state == CTimerComponent::eStateWarning ? Utils::GetWrongColor() : Utils::GetOkColor());
    // Feeding zero brings on the end state within the call, with no frame stepped.
    timer->SetupTimer(0);
    if (c.textId != nullptr)
    {
        EXPECT_EQ(Text(timer->GetLabel()), Localized(c.textId));
        EXPECT_EQ(timer->GetLabel()->getColor(), c.colour);
    }
    else
        EXPECT_EQ(Text(timer->GetLabel()), "1m 5s") << "left as it was";
    EXPECT_FALSE(timer->IsRunning());
}

// States 0 and 2 share one text and differ in colour; state 3 has no text and leaves the last time
// standing. gtest evaluates these values while it registers the cases, before a fixture is set up,
// so the colour getters must work without a scene. The texts are kept as ids and looked up in the
// test body.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerEndStates,
    ::testing::Values(EndStateCase{"Inactive", 0, "##IDS_TRAINING_LAB_INACTIVO##", Utils::GetWrongColor()},
                      EndStateCase{"Completed", 1, "##IDS_GEN_LAB_COMPLETED##", Utils::GetOkColor()},
                      EndStateCase{"InactiveGrey", 2, "##IDS_TRAINING_LAB_INACTIVO##", Utils::GetGrayLightColor()},
                      EndStateCase{"Warning", 3, nullptr, Utils::GetWrongColor()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountersTest, TimerNotRunningShowsOnlyWhatItsOwnerFeeds)
{
    StartScene();
    auto* timer = Load<CTimerComponent>();
    // With running set to false, frames don't count down: five seconds pass and 30 are still left.
    timer->Init(CTimerComponent::STCInitInfo(30, false, CTimerComponent::eStateInactive));
    Step(1, 5.0f);
    EXPECT_EQ(timer->GetSecondsLeft(), 30);
    // The owner's value reaches the label through SetupTimer, and another five seconds leave it at
    // "12s".
    timer->SetupTimer(12);
    Step(1, 5.0f);
    EXPECT_EQ(Text(timer->GetLabel()), "12s");
}

TEST_F(CountersTest, ColouredBadgeHidesAtZeroAndWritesOnlyChanges)
{
    StartScene();
    auto* badge = Load<CCounterNotifier>();
    ASSERT_NE(badge, nullptr);
    // In colour mode the grey badge is hidden and the coloured one follows the count, so it starts
    // hidden at 0.
    ASSERT_TRUE(badge->Init(CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour)));
    EXPECT_FALSE(badge->GetNotifierGray()->isVisible());
    EXPECT_FALSE(badge->GetNotifier()->isVisible()) << "0 after Init";
    badge->SetNotifier(3);
    EXPECT_TRUE(badge->GetNotifier()->isVisible());
    EXPECT_EQ(Text(badge->GetCounter()), "3");
    badge->SetNotifier(0);
    EXPECT_FALSE(badge->GetNotifier()->isVisible());
    // The badge is shown by hand behind the counter's back. If SetNotifier(0) wrote again it would
    // hide it, so a badge that is still visible proves that the repeated count was skipped.
    badge->GetNotifier()->setVisible(true);
    badge->SetNotifier(0);
    EXPECT_TRUE(badge->GetNotifier()->isVisible()) << "the same count again changes nothing";
    // End puts the shown count back to -1, a value that differs from the 0 of the next Init.
    // Without that reset the 0 would pass for unchanged, and the badge made visible above would
    // stay on screen.
    badge->End();
    EXPECT_EQ(badge->GetShownCount(), -1);
    badge->Init(CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    EXPECT_FALSE(badge->GetNotifier()->isVisible()) << "written again after a new Init";

    // This Init switches the mode on a layer that is still in use, with no End between. The grey
    // badge shows before a count is given, and its number goes to a label of its own,
    // GetNotifierGrayNum.
    ASSERT_TRUE(badge->Init(CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeGray)));
    EXPECT_TRUE(badge->GetNotifierGray()->isVisible());
    EXPECT_FALSE(badge->GetNotifier()->isVisible());
    badge->SetNotifier(12);
    EXPECT_EQ(badge->GetNotifierGrayNum()->getString(), "12");
}

TEST_F(CountersTest, BadgeMovesNextToANode)
{
    StartScene();
    auto* badge = Load<CCounterNotifier>();
    kengine::Node* title = kengine::Node::create();
    title->setContentSize(kengine::Size(60, 20));
    // A centred anchor makes position and right edge differ: the node is 60 wide at x 100, so its
    // right edge is at 130.
    title->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    title->setPosition(kengine::Point(100, 50));
    m_scene->GetFirstTopNode()->addChild(title);
    badge->setPositionY(7);
    badge->MoveNextTo(title, 20);
    // 130 for the edge, 12 for half the badge and 20 for the gap put the badge at x 162.
    EXPECT_FLOAT_EQ(badge->getPositionX(), 100 + 30 + 12 + 20) << "its right edge, half the badge, the gap";
    EXPECT_FLOAT_EQ(badge->getPositionY(), 7.0f) << "only x changes";
}

namespace
{
// The pair holds the count given to Init and the text the badge must show.
class OffersBadge : public CountersTest, public ::testing::WithParamInterface<std::pair<int, const char*>>
{
};
} // namespace

TEST_P(OffersBadge, ShowsTheCountOrAnExclamation)
{
    StartScene();
    auto* badge = Load<CCounterNotifierOffers>();
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->Init(CCounterNotifierOffers::TCNOInitInfo(GetParam().first)));
    EXPECT_EQ(Text(badge->GetCounter()), GetParam().second);
    EXPECT_FALSE(badge->Init(CBaseCCBLayer::TCCBInitInfo())) << "needs its own record";
}

// A count above zero is written as a number; zero and negative counts give "!". With no name
// generator, gtest numbers these cases 0 to 2.
INSTANTIATE_TEST_SUITE_P(Cases, OffersBadge,
                         ::testing::Values(std::make_pair(5, "5"), std::make_pair(0, "!"), std::make_pair(-2, "!")));

TEST_F(CountersTest, BarsAreCappedAndTheMaximumOnlyGrows)
{
    StartScene();
    auto* graph = Load<CBarGraph>();
    ASSERT_NE(graph, nullptr);
    // The four numbers are defence, control, attack and the maximum they are drawn against.
    // Control at 100 of 100 would be 100 %, and the cap holds it at 99.9, both in the stored value
    // and on the bar.
    ASSERT_TRUE(graph->Init(CBarGraph::BGInitInfo(0, true, 20, 100, 30, 100)));
    for (int bar = 0; bar < CBarGraph::eBarCount; ++bar)
        ASSERT_NE(graph->GetBar(bar), nullptr) << "a progress bar in place of each sprite";
    EXPECT_FLOAT_EQ(graph->GetConProp(), 99.9f) << "never full";
    EXPECT_FLOAT_EQ(graph->GetBar(CBarGraph::eControl)->getPercentage(), 99.9f);
    EXPECT_FLOAT_EQ(graph->GetDefProp(), 20.0f);
    // SetBars returns the maximum in force. The best new value, 10, is below 100, so the scale
    // stays.
    EXPECT_EQ(graph->SetBars(10, 10, 10, false, false), 100) << "a smaller best value keeps it";
    CTeam team;
    CTeamDef::TQuality quality;
    // The quality values come in the same order as the bars: 70 defence, 140 control, 35 attack.
    // The largest, 140, becomes the new maximum, and defence is then 70 / 140, or 50 %.
    quality.values[0] = 70;
    quality.values[1] = 140;
    quality.values[2] = 35;
    team.SetQuality(quality, false);
    EXPECT_EQ(CBarGraph::GetMaxValue(&team), 140);
    EXPECT_EQ(graph->SetBars(&team, false), 140);
    EXPECT_FLOAT_EQ(graph->GetDefProp(), 50.0f) << "drawn on the raised maximum";
    // A requested 0 is first raised to 1, then to the largest value on show, 140, so the scale
    // can't fall below its own bars.
    graph->SetMaxValue(0, false);
    EXPECT_EQ(graph->GetMaxValue(), 140) << "at least 1, and it grows back to the best value";
    // A larger request is taken as it is, and the bars are drawn anew on it: attack is 35 / 280,
    // or 12.5 %.
    graph->SetMaxValue(280, false);
    EXPECT_FLOAT_EQ(graph->GetAtkProp(), 12.5f);
    auto* shadow = dynamic_cast<CShadowLabel*>(kengine::TestDriver::findByName(graph, "defense_lbl"));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getString(), "DF");
}

TEST_F(CountersTest, AnimatedBarsCountTheTotalUpInHalfASecondWhileTheBarsMoveForOne)
{
    StartScene();
    auto* graph = Load<CBarGraph>();
    // The total is the sum of the three values, 150 here, and each bar stands at 50 / 200, or 25
    // %.
    graph->Init(CBarGraph::BGInitInfo(0, true, 50, 50, 50, 200));
    auto* total = dynamic_cast<CCustomBMFontLabel*>(kengine::TestDriver::findByName(graph, "maxValue"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getString(), "150");
    // The first flag asks for the animation, the second for the sparkle. The total now goes from
    // 150 to 180 and the bars from 25 % to 30 %.
    graph->SetBars(60, 60, 60, true, false);
    std::vector<int> shown;
    // Thirty frames at 60 per second are half a second, the whole run of the total. Its text is
    // read after each frame, so a jump backwards would show as an unsorted list.
    for (int frame = 0; frame < 30; ++frame)
    {
        Step(1);
        shown.push_back(std::stoi(total->getString()));
    }
    EXPECT_EQ(shown.back(), 180) << "there in 0.5 s";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Index 14 is the fifteenth frame, 0.25 s in, so the total has to be strictly between its two
    // ends. A total that jumped at once would fail here.
    EXPECT_GT(shown[14], 150);
    EXPECT_LT(shown[14], 180);
    const float bar = graph->GetBar(CBarGraph::eDefence)->getPercentage();
    EXPECT_GT(bar, 25.0f);
    EXPECT_LT(bar, 30.0f) << "the bars still move";
    // With the 30 frames before, this makes 61, one more than the full second, so rounding in the
    // frame times can't leave the bars just short.
    Step(31);
    EXPECT_FLOAT_EQ(graph->GetBar(CBarGraph::eDefence)->getPercentage(), 30.0f);
    EXPECT_EQ(total->getString(), "180");
}

TEST_F(CountersTest, BonusAndPenaltyPreviewOnTheBackBars)
{
    StartScene();
    auto* graph = Load<CBarGraph>();
    graph->Init(CBarGraph::BGInitInfo(0, false, 40, 40, 40, 100));
    // A bonus goes to the back bar, which shows 40 + 10 of 100 in a green tint.
    graph->BonusDef(10, false);
    kengine::ProgressTimer* back = graph->GetBar(CBarGraph::eDefenceBack);
    EXPECT_FLOAT_EQ(back->getPercentage(), 50.0f);
    EXPECT_EQ(back->getSprite()->getColor(), kengine::Color3B(192, 255, 145));
    // A penalty works the other way round: the back bar stays at the old 40 in grey and the front
    // bar drops to 40 - 15 = 25, so the loss is the grey strip between them.
    graph->BonusAtk(-15, false);
    EXPECT_FLOAT_EQ(graph->GetBar(CBarGraph::eAttackBack)->getPercentage(), 40.0f);
    EXPECT_EQ(graph->GetBar(CBarGraph::eAttackBack)->getSprite()->getColor(), kengine::Color3B(100, 100, 100));
    EXPECT_FLOAT_EQ(graph->GetBar(CBarGraph::eAttack)->getPercentage(), 25.0f) << "the penalty cut out";
    graph->OnNerf(graph->GetBar(CBarGraph::eControl));
    EXPECT_EQ(graph->GetBar(CBarGraph::eControl)->getSprite()->getColor(), kengine::Color3B(255, 0, 0));
}

TEST_F(CountersTest, SparkleCoversItsTargetUntilTheGraphEnds)
{
    StartScene();
    // The spark's class gets a cache of two before the graph is loaded; the last check reads that
    // cache to see the spark come back.
    m_director->_SetupCCBLayerCache(CPowerupSpark::kCCBClassName, 2);
    auto* graph = Load<CBarGraph>();
    graph->Init(CBarGraph::BGInitInfo(1, true, 10, 10, 10, 50));
    // The last flag asks for the sparkle, and the graph then holds a spark placed on the target
    // node of its side.
    graph->SetBars(12, 12, 12, false, true);
    CPowerupSpark* spark = graph->GetSpark();
    ASSERT_NE(spark, nullptr);
    kengine::Node* target = kengine::TestDriver::findByName(graph, "qualityLeftFx") ;
    EXPECT_EQ(spark->getParent(), target) << "side 1 sparkles on the left";
    EXPECT_EQ(spark->getPosition(), kengine::Point(20, 10));
    Step(2);
    EXPECT_EQ(spark->GetCurrentAnimation(), "Default Timeline");
    // The spark has its new scale one frame after the target is resized, with no further SetBars.
    target->setContentSize(kengine::Size(80, 40));
    Step(1);
    EXPECT_FLOAT_EQ(spark->getScaleX(), 2.0f) << "follows the size it covers";
    // A second sparkle while the first is still there reuses the same spark, so repeated changes
    // don't stack effects.
    graph->SetBars(13, 13, 13, false, true);
    EXPECT_EQ(graph->GetSpark(), spark) << "one spark";
    // Ending the graph gives the spark back to its cache, which then holds one layer.
    graph->End();
    EXPECT_EQ(m_director->GetCaches().at(CPowerupSpark::kCCBClassName).layers.size(), 1u);
}
