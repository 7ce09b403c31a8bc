/*
 * Checks when the scheduler calls timers and per-frame updates, in which order, and how pausing,
 * unscheduling and deleting a target affect them. Helper nodes record their calls, and the tests
 * run frames of a chosen length with step and compare the records. The nodes are added to a
 * running scene first, since a node outside one has its timers paused. Two parameterised tests
 * cover the timing, one with many short frames and one with a single long frame.
 */
#include "EngineFixture.h"

#include "kengine/Scheduler.h"

#include <string>
#include <vector>

using namespace kengine;

namespace
{
// Offers both kinds of callback: update writes the name into a journal to show the order, and tick
// counts the calls of a timer.
class Ticker : public Node
{
public:
    // The journal is borrowed and must be set before an update is scheduled, because update writes
    // through the pointer unchecked.
    static Ticker* make(const std::string& name, std::vector<std::string>* journal)
    {
        Ticker* t = new Ticker();
        t->setName(name);
        t->m_journal = journal;
        return createAutoreleased(t);
    }
    void update(float) override { m_journal->push_back(getName()); }
    void tick(float dt)
    {
        ++ticks;
        lastDt = dt;
    }
    int ticks = 0;
    float lastDt = 0;

private:
    std::vector<std::string>* m_journal = nullptr;
};

struct TimerCase
{
    const char* name;
    float interval;
    // Calls after the first one, so 2 means three calls in all and 0 means a single one.
    unsigned int repeat;
    // Time before the first call. When it is above zero it stands in for the first interval.
    float delay;
    int frames; // frames of 0.1 s
    int expectedTicks;
};

class SchedulerTimers : public EngineTest, public ::testing::WithParamInterface<TimerCase>
{
};
} // namespace

TEST_P(SchedulerTimers, TimerFiresByIntervalRepeatAndDelay)
{
    const TimerCase& c = GetParam();
    Scene* scene = runScene();
    std::vector<std::string> journal;
    Ticker* ticker = Ticker::make("t", &journal);
    scene->addChild(ticker);
    ticker->schedule(schedule_selector(&Ticker::tick), c.interval, c.repeat, c.delay);
    step(c.frames, 0.1f);
    EXPECT_EQ(ticker->ticks, c.expectedTicks);
}

// Twenty frames of 0.1 s make 2 s, which holds four intervals of 0.5 s. With a delay of 0.3 s and
// an interval of 1 s, the first call comes in frame 3 and the second at 1.3 s, in frame 13. The
// one-shot waits 0.5 s and stays silent for the rest of its 30 frames.
INSTANTIATE_TEST_SUITE_P(Cases, SchedulerTimers,
                         ::testing::Values(TimerCase{"EveryFrame", 0.0f, kRepeatForever, 0.0f, 5, 5},
                                           TimerCase{"EveryHalfSecond", 0.5f, kRepeatForever, 0.0f, 20, 4},
                                           TimerCase{"IntervalNotYetReached", 0.5f, kRepeatForever, 0.0f, 4,
                                                     0},
                                           TimerCase{"RepeatCountsAfterTheFirst", 0.2f, 2, 0.0f, 30, 3},
                                           TimerCase{"DelayBeforeTheFirst", 1.0f, kRepeatForever, 0.3f, 3, 1},
                                           TimerCase{"DelayThenInterval", 1.0f, kRepeatForever, 0.3f, 13, 2},
                                           TimerCase{"OneShot", 0.0f, 0, 0.5f, 30, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
// One frame of the given length, then the calls the timer got in it.
struct LongFrameCase
{
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    float frame;
    int expectedTicks;
    // The interval for a timer that has one, even in a longer frame; the whole frame time when the
    // interval is zero.
    float expectedDt; // of each call
};

class SchedulerLongFrame : public EngineTest, public ::testing::WithParamInterface<LongFrameCase>
{
};

// Keeps the time passed to each call, so a test can check both how often it was called and with
// what value.
class CountingTicker : public Node
{
public:
    void tick(float dt)
    {
        dts.push_back(dt);
        // Tested after the call is recorded, so the stopping call counts too. Zero means that the
        // timer is never stopped from here.
        if (stopAfter > 0 && static_cast<int>(dts.size()) == stopAfter)
            unschedule(schedule_selector(&CountingTicker::tick));
    }
    void update(float dt) override { updates.push_back(dt); }
    std::vector<float> dts;
    std::vector<float> updates;
    int stopAfter = 0;
};
} // namespace

using SchedulerLongFrameRest = EngineTest;

// A countdown of one call per second must not lose seconds when a frame is long (a stall, the
// first frame after a resume): the timer fires once for every whole interval in the frame.
TEST_P(SchedulerLongFrame, TimerFiresForEveryWholeIntervalOfTheFrame)
{
    const LongFrameCase& c = GetParam();
    Scene* scene = runScene();
    auto* ticker = new CountingTicker();
    ticker->autorelease();
    scene->addChild(ticker);
    ticker->schedule(schedule_selector(&CountingTicker::tick), c.interval, c.repeat, c.delay);
    step(1, c.frame);
    // Has to come before the loop, which would check nothing if the timer had not been called at
    // all.
    ASSERT_EQ(static_cast<int>(ticker->dts.size()), c.expectedTicks);
    for (float dt : ticker->dts)
        EXPECT_FLOAT_EQ(dt, c.expectedDt);
}

// A frame of 3.5 s holds three whole seconds, so there are three calls of 1 s each. A repeat of 1
// caps a 5 s frame at two calls. With a delay of 1 s the calls fall at 1, 2 and 3 s. Without an
// interval there is nothing to catch up on, so the timer is called once and gets the whole frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerLongFrame,
    ::testing::Values(LongFrameCase{"EverySecondInThreeAndAHalf", 1.0f, kRepeatForever, 0.0f, 3.5f, 3, 1.0f},
                      LongFrameCase{"RepeatStillBounds", 1.0f, 1, 0.0f, 5.0f, 2, 1.0f},
                      LongFrameCase{"DelayThenIntervals", 1.0f, kRepeatForever, 1.0f, 3.0f, 3, 1.0f},
                      LongFrameCase{"EveryFrameOnceWithTheFrameTime", 0.0f, kRepeatForever, 0.0f, 3.5f, 1, 3.5f},
                      LongFrameCase{"OneShotOnce", 0.0f, 0, 0.5f, 3.0f, 1, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerLongFrameRest, LeftoverCountsTowardsTheNextCallAndSelfUnscheduleStops)
{
    Scene* scene = runScene();
    auto* ticker = new CountingTicker();
    ticker->autorelease();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    ticker->schedule(schedule_selector(&CountingTicker::tick), 1.0f);
    step(1, 3.5f);
    EXPECT_EQ(ticker->dts.size(), 3u);
    ASSERT_EQ(ticker->updates.size(), 1u);
    EXPECT_FLOAT_EQ(ticker->updates[0], 3.5f) << "a per-frame update gets the whole frame";
    // The long frame left 0.5 s over after three calls, and this half second makes it a full
    // interval.
    step(1, 0.5f);
    EXPECT_EQ(ticker->dts.size(), 4u) << "the half second left over completes the fourth";
    ticker->stopAfter = 5;
    // Ten more calls would fit in this frame. The fifth call in all is the first of them, and it
    // ends the run from inside.
    step(1, 10.0f);
    EXPECT_EQ(ticker->dts.size(), 5u) << "a timer that unschedules itself is not called again";
}

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder)
{
    Scene* scene = runScene();
    std::vector<std::string> journal;
    // A lower number runs earlier. The two with equal priority run in the order they were
    // scheduled, and the list starts with the highest number so that scheduling order alone would
    // fail.
    const std::pair<const char*, int> nodes[] = {{"late", 5}, {"first", -3}, {"zeroA", 0}, {"zeroB", 0}};
    for (const auto& n : nodes)
    {
        Ticker* t = Ticker::make(n.first, &journal);
        scene->addChild(t);
        t->scheduleUpdateWithPriority(n.second);
    }
    step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "zeroA", "zeroB", "late"}));
}

TEST_F(SchedulerTest, PlainObjectTargetAndPauseResume)
{
    // Derives from Object and not from Node, to show that the scheduler can drive a target that is
    // in no scene.
    struct Counter : Object
    {
        int frames = 0;
        void update(float) override { ++frames; }
    };
    Counter* counter = new Counter();
    Scheduler* scheduler = director()->getScheduler();
    scheduler->scheduleUpdateForTarget(counter, 0, false);
    step(3);
    scheduler->pauseTarget(counter);
    step(3);
    scheduler->resumeTarget(counter);
    step(1);
    // Three frames before the pause and one after it; the three in between do not count.
    EXPECT_EQ(counter->frames, 4);
    // This is the last reference, so the scheduler holds none of its own and has to forget the
    // target when it dies.
    counter->release(); // a deleted target leaves the scheduler
    step(1);
    EXPECT_FALSE(scheduler->isUpdateScheduled(counter));
}

TEST_F(SchedulerTest, PauseAllTargetsGivesThemBack)
{
    Scene* scene = runScene();
    std::vector<std::string> journal;
    Ticker* a = Ticker::make("a", &journal);
    Ticker* b = Ticker::make("b", &journal);
    scene->addChild(a);
    scene->addChild(b);
    a->scheduleUpdate();
    b->scheduleUpdate();
    b->pauseSchedulerAndActions();
    // Returns the targets that this call paused. Node b was already paused and is not among them,
    // so resuming the list leaves it alone.
    std::vector<Object*> paused = director()->getScheduler()->pauseAllTargets();
    step(2);
    EXPECT_TRUE(journal.empty());
    director()->getScheduler()->resumeTargets(paused);
    step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"})) << "b was paused before and stays paused";
}

TEST_F(SchedulerTest, TimerMayUnscheduleItselfAndOthers)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int first = 0, second = 0;
    // Scheduled first, so it runs before the other timer and removes it in the same frame, before
    // that one has had its turn.
    node->schedule(
        [&](float)
        {
            ++first;
            node->unschedule("first");
            node->unschedule("second");
        },
        "first");
    node->schedule([&](float) { ++second; }, "second");
    step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, TimerScheduledDuringAFrameStartsNextFrame)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int inner = 0;
    // The outer timer fires in the first frame and adds the inner one while the timers are being
    // run. The inner one must wait for the next frame, so two more frames give two calls.
    node->scheduleOnce([&](float) { node->schedule([&](float) { ++inner; }, "inner"); }, "outer", 0.0f);
    step(1);
    EXPECT_EQ(inner, 0);
    step(2);
    EXPECT_EQ(inner, 2);
}

TEST_F(SchedulerTest, PausedDirectorFreezesTimeButNotFrames)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    // Frames still run while the director is paused, but no time passes for the timers.
    director()->pause();
    step(3);
    EXPECT_EQ(ticks, 0);
    director()->resume();
    step(1);
    EXPECT_EQ(ticks, 1);
    // Stronger than a pause: the frame counter stands still as well.
    director()->stopAnimation();
    unsigned int frames = director()->getTotalFrames();
    step(3);
    EXPECT_EQ(director()->getTotalFrames(), frames) << "a stopped animation runs no frame";
    director()->startAnimation();
    step(1);
    // One call after the resume and one after the restart; the frames asked for in between added
    // none.
    EXPECT_EQ(ticks, 2);
}
