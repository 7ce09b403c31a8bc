/*
 * Feeds the time managers hand-made frame times and checks which calls their registered objects
 * get. CCounter is tickable and updatable at once, and can remove itself or another object from
 * inside a call, which is how the tests change the registration in the middle of a pass. The frame
 * tests call Init and Start before the first Update. The game clock's tests run no frames: they
 * cover its instance pointer and the time-forward value it loads from and saves to a cJSON object.
 */
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaTimeMgr.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// With its defaults it only counts calls and keeps the last step; each pointer or flag a test sets
// adds one behaviour. The pointers are borrowed from the test, which keeps their targets alive.
struct CCounter : IVexaTickable, IVexaUpdatable
{
    void Tick() override
    {
        // Counted before any removal, so the call in which an object removes itself is included:
        // such an object ends with 1, not 0.
        ++ticks;
        if (journal)
            journal->push_back("tick");
        if (mgr && timeSeen)
            timeSeen->push_back(mgr->GetTotalElapsedTime());
        if (mgr && removeSelfOnTick)
            mgr->RemoveTickableObj(this);
        if (mgr && removeOnTick)
            mgr->RemoveTickableObj(removeOnTick);
    }
    void Update(float dt) override
    {
        ++updates;
        lastDt = dt;
        if (journal)
            journal->push_back("update");
        if (mgr && removeSelfOnUpdate)
            mgr->RemoveUpdatableObj(this);
        if (mgr && removeOnUpdate)
            mgr->RemoveUpdatableObj(removeOnUpdate);
    }

    // The removals and timeSeen do nothing while this is null; the journal works without it.
    CVexaTimeMgr* mgr = nullptr;
    std::vector<std::string>* journal = nullptr;
    std::vector<float>* timeSeen = nullptr;
    int ticks = 0;
    int updates = 0;
    float lastDt = 0.0f;
    bool removeSelfOnTick = false;
    bool removeSelfOnUpdate = false;
    // Ticks and updates are registered separately, so the object to remove is named once for each
    // kind.
    IVexaTickable* removeOnTick = nullptr;
    IVexaUpdatable* removeOnUpdate = nullptr;
};

struct SFrameCase
{
    const char* name;
    int ticksPerSecond;
    std::vector<float> frames;
    std::vector<int> ticksPerFrame;
    float remainder;
};

void PrintTo(const SFrameCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimeMgrFrames : public ::testing::TestWithParam<SFrameCase>
{
};

TEST_P(TimeMgrFrames, RunsEveryDueTickAndCarriesTheRemainder)
{
    const SFrameCase& c = GetParam();
    CVexaTimeMgr mgr;
    // Init must also accept a rate of 0, which one of the cases uses.
    ASSERT_TRUE(mgr.Init({c.ticksPerSecond}));
    mgr.Start();
    CCounter counter;
    mgr.AddTickableObj(&counter);

    std::vector<int> ticksPerFrame;
    float total = 0.0f;
    for (float dt : c.frames)
    {
        // The counter runs on over all frames; the difference gives the ticks of this frame alone.
        const int before = counter.ticks;
        mgr.Update(dt);
        total += dt;
        ticksPerFrame.push_back(counter.ticks - before);
    }
    EXPECT_EQ(ticksPerFrame, c.ticksPerFrame);
    EXPECT_NEAR(mgr.GetAccumulatedTime(), c.remainder, 1e-5f);
    EXPECT_FLOAT_EQ(mgr.GetTotalElapsedTime(), total);
}

std::vector<float> Repeat(float dt, int n)
{
    return std::vector<float>(static_cast<std::size_t>(n), dt);
}

std::vector<int> TickOnLast(int n)
{
    std::vector<int> v(static_cast<std::size_t>(n), 0);
    // Needs n of at least 1, since an empty vector has no last element.
    v.back() = 1;
    return v;
}

// TenPerSecond has ticks of 0.1 s: the frame of 0.35 runs three and keeps 0.05, then 0.07 makes
// 0.12, which runs one and keeps 0.02. In the first case the float nearest 0.05 lies slightly
// above it, so twenty of them do reach 1. At rate 0 the time still piles up, but no tick is ever
// due.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeMgrFrames,
    ::testing::Values(SFrameCase{"TwentyFramesOfFiftyMsGiveOneTick", 1, Repeat(0.05f, 20), TickOnLast(20),
                                 0.0f},
                      SFrameCase{"LongFrameCatchesUp", 1, {2.5f}, {2}, 0.5f},
                      SFrameCase{"RemainderCarriesOver", 1, {0.7f, 0.7f, 0.7f}, {0, 1, 1}, 0.1f},
                      SFrameCase{"TenPerSecond", 10, {0.35f, 0.07f}, {3, 1}, 0.02f},
                      SFrameCase{"ZeroRateNeverTicks", 0, {5.0f}, {0}, 5.0f}),
    [](const ::testing::TestParamInfo<SFrameCase>& info) { return std::string(info.param.name); });

class TimeMgr : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One tick a second, so the whole seconds of a frame read directly as its number of ticks.
        ASSERT_TRUE(mgr.Init({1}));
        mgr.Start();
        // The counters know the manager but are not registered; each test adds those it needs, as
        // the kind it needs.
        for (CCounter* c : {&a, &b})
            c->mgr = &mgr;
    }
    CVexaTimeMgr mgr;
    CCounter a;
    CCounter b;
};

TEST_F(TimeMgr, NaNOrNegativeFramesNeitherFreezeNorHoldBackTicks)
{
    mgr.AddTickableObj(&a);
    mgr.AddUpdatableObj(&a);
    // A NaN added to the stored time would stay there, and since every comparison with NaN is
    // false, no tick would come due again.
    mgr.Update(std::numeric_limits<float>::quiet_NaN());
    mgr.Update(-5.0f);
    EXPECT_EQ(a.lastDt, 0.0f) << "updatables see a zero step";
    mgr.Update(1.0f);
    // One second is enough for the tick, so the -5 was not taken off the accumulated time.
    EXPECT_EQ(a.ticks, 1);
    EXPECT_FLOAT_EQ(mgr.GetTotalElapsedTime(), 1.0f);
    EXPECT_EQ(ClampFrameTime(std::numeric_limits<float>::quiet_NaN(), 0.05f), 0.0f);
    EXPECT_EQ(ClampFrameTime(-1.0f, 0.05f), 0.0f);
    EXPECT_EQ(ClampFrameTime(std::numeric_limits<float>::infinity(), 0.05f), 0.05f);
}

TEST_F(TimeMgr, TenHoursAtSixtyFramesASecondReadTenHours)
{
    mgr.AddTickableObj(&a);
    const int frames = 10 * 3600 * 60;
    // Near 36000 neighbouring floats lie 1/256 s apart, so adding 1/60 to a float total there
    // would count only 0.0156 s. The 0.05 s tolerance over 2,160,000 frames rules out such a
    // running sum.
    for (int i = 0; i < frames; ++i)
        mgr.Update(1.0f / 60.0f);
    EXPECT_NEAR(mgr.GetTotalElapsedTime(), 36000.0f, 0.05f);
    // The last tick falls right at the end of the run, so rounding may put it on either side.
    EXPECT_NEAR(a.ticks, 36000, 1);
}

TEST_F(TimeMgr, TicksRunBeforeTheFramesUpdates)
{
    std::vector<std::string> journal;
    a.journal = &journal;
    // Registered as updatable first, so the order in the journal cannot come from the order of
    // registration.
    mgr.AddUpdatableObj(&a);
    mgr.AddTickableObj(&a);
    mgr.Update(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick", "update"}));
    EXPECT_FLOAT_EQ(a.lastDt, 1.0f);
}

TEST_F(TimeMgr, TickHandlerReadsTheTimeOfItsTick)
{
    std::vector<float> seen;
    a.timeSeen = &seen;
    mgr.AddTickableObj(&a);
    mgr.Update(1.0f);
    mgr.Update(0.25f);
    mgr.Update(2.0f);
    // The frame of 2 s starts at 1.25 and holds two ticks. They read 2.25 and 3.25, one tick
    // length apart, instead of both reading the end of the frame.
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 2.25f, 3.25f}));
    EXPECT_FLOAT_EQ(mgr.GetTotalElapsedTime(), 3.25f);
}

TEST_F(TimeMgr, StartAfterStopRestartsTheClock)
{
    mgr.AddTickableObj(&a);
    mgr.Update(0.75f);
    mgr.Stop();
    mgr.Update(5.0f); // stopped: nothing
    EXPECT_EQ(a.ticks, 0);
    // Stop leaves the time readable; it is Start that sets it back to zero.
    EXPECT_FLOAT_EQ(mgr.GetTotalElapsedTime(), 0.75f);
    mgr.Start();
    EXPECT_FLOAT_EQ(mgr.GetTotalElapsedTime(), 0.0f);
    EXPECT_FLOAT_EQ(mgr.GetAccumulatedTime(), 0.0f);
    // Had the 0.75 s from before the stop survived, this half second would make 1.25 and run a
    // tick.
    mgr.Update(0.5f);
    EXPECT_EQ(a.ticks, 0);
}

TEST_F(TimeMgr, ObjectRemovingItselfInItsTickIsNotTickedAgain)
{
    a.removeSelfOnTick = true;
    mgr.AddTickableObj(&a);
    mgr.AddTickableObj(&b);
    mgr.Update(3.0f); // three ticks in one frame
    EXPECT_EQ(a.ticks, 1);
    // Removing a during the pass must not cost b any of its three ticks.
    EXPECT_EQ(b.ticks, 3);
    EXPECT_FALSE(mgr.IsTickable(&a));
}

TEST_F(TimeMgr, RemovingAnUnvisitedObjectPreventsItsCall)
{
    // Visiting order is unspecified: each removes the other, so exactly one is called.
    a.removeOnTick = &b;
    b.removeOnTick = &a;
    mgr.AddTickableObj(&a);
    mgr.AddTickableObj(&b);
    mgr.Update(1.0f);
    EXPECT_EQ(a.ticks + b.ticks, 1);

    // The same for updates. The next frame is only 0.1 s long, so no tick is due and the tick
    // removals set above stay out of it.
    a.removeOnUpdate = &b;
    b.removeOnUpdate = &a;
    mgr.AddUpdatableObj(&a);
    mgr.AddUpdatableObj(&b);
    mgr.Update(0.1f);
    EXPECT_EQ(a.updates + b.updates, 1);
}

TEST_F(TimeMgr, RemovedUpdatableIsDroppedBeforeTheNextPass)
{
    a.removeSelfOnUpdate = true;
    mgr.AddUpdatableObj(&a);
    mgr.Update(0.1f);
    mgr.Update(0.1f);
    EXPECT_EQ(a.updates, 1);
    // Added again, it is updated again.
    a.removeSelfOnUpdate = false;
    // The removal must leave no mark that would block or drop a later registration.
    mgr.AddUpdatableObj(&a);
    mgr.Update(0.1f);
    EXPECT_EQ(a.updates, 2);
}

TEST_F(TimeMgr, ObjectDestroyedAfterRemovalDuringAPassIsNeverTouched)
{
    auto doomed = std::make_unique<CCounter>();
    // Holds the address of the test's unique_ptr, not of the object, so after the reset its next
    // tick sees an empty pointer and does nothing.
    struct CKiller : IVexaTickable
    {
        void Tick() override
        {
            if (*victim)
            {
                // Removed while it still exists: the manager holds a plain pointer, which must be
                // gone before the object is.
                mgr->RemoveTickableObj(victim->get());
                victim->reset();
            }
        }
        CVexaTimeMgr* mgr;
        std::unique_ptr<CCounter>* victim;
    } killer;
    killer.mgr = &mgr;
    killer.victim = &doomed;
    mgr.AddTickableObj(&killer);
    mgr.AddTickableObj(doomed.get());
    // The frame has two ticks, so at least one of them runs entirely after the object was
    // destroyed.
    mgr.Update(2.0f); // AddressSanitizer reports any later call into the freed object
    EXPECT_EQ(mgr.GetNumTickables(), 1u);
}

TEST_F(TimeMgr, RegistrationIsUniqueAndRemovingTheUnknownDoesNothing)
{
    mgr.AddTickableObj(&a);
    mgr.AddTickableObj(&a);
    // b was never added, as either kind.
    mgr.RemoveTickableObj(&b);
    mgr.RemoveUpdatableObj(&b);
    mgr.Update(1.0f);
    EXPECT_EQ(a.ticks, 1);
}

TEST_F(TimeMgr, EndEmptiesEverythingAndStops)
{
    mgr.AddTickableObj(&a);
    mgr.AddUpdatableObj(&a);
    mgr.End();
    EXPECT_FALSE(mgr.IsInitialised());
    EXPECT_FALSE(mgr.IsRunning());
    EXPECT_FALSE(mgr.IsTickable(&a));
    EXPECT_FALSE(mgr.IsUpdatable(&a));
    mgr.Update(1.0f);
    EXPECT_EQ(a.ticks, 0);
}

TEST(GameTimeMgr, IsTheInstanceAndRestartsTimeForwardOnInit)
{
    CGameTimeMgr clock;
    EXPECT_EQ(CGameTimeMgr::GetInstance(), &clock);
    ASSERT_TRUE(clock.Init({1}));
    EXPECT_EQ(clock.GetTicksPerSecond(), 1);
    clock.SetTimeForward(12.5f);
    // A second Init needs no End in between and still takes the time forward back to 0.
    ASSERT_TRUE(clock.Init({1}));
    EXPECT_FLOAT_EQ(clock.GetTimeForward(), 0.0f);
}

TEST(GameTimeMgr, InstanceIsClearedWhenDestroyed)
{
    {
        CGameTimeMgr clock;
        ASSERT_NE(CGameTimeMgr::GetInstance(), nullptr);
    }
    EXPECT_EQ(CGameTimeMgr::GetInstance(), nullptr);
}

struct SLoadCase
{
    const char* name;
    const char* json; // null: no object
    // Set to 7 in the cases without a usable number, which tells a default of 0 that was written
    // (after is 0) from a value left alone (after is 7).
    float before;
    float after;
};

void PrintTo(const SLoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class GameTimeMgrLoad : public ::testing::TestWithParam<SLoadCase>
{
};

TEST_P(GameTimeMgrLoad, ReadsTimeForwardWithDefaultZero)
{
    const SLoadCase& c = GetParam();
    CGameTimeMgr clock;
    clock.Init({1});
    clock.SetTimeForward(c.before);
    cJSON* root = c.json ? cJSON_Parse(c.json) : nullptr;
    // Loading reports success even without an object or with an array; the value is then simply
    // kept.
    EXPECT_TRUE(clock.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, root, nullptr, false)));
    EXPECT_FLOAT_EQ(clock.GetTimeForward(), c.after);
    // The parsed tree belongs to the test. cJSON_Delete accepts null, so the case without an
    // object needs no branch.
    cJSON_Delete(root);
}

// 1e300 is a valid JSON number and fits a double but not a float, so it counts as unreadable, like
// the text "soon".
INSTANTIATE_TEST_SUITE_P(
    Cases, GameTimeMgrLoad,
    ::testing::Values(SLoadCase{"Present", "{\"timeForward\": 3600.5}", 1.0f, 3600.5f},
                      SLoadCase{"MissingKeyGivesZero", "{\"other\": 2}", 7.0f, 0.0f},
                      SLoadCase{"NotANumberGivesZero", "{\"timeForward\": \"soon\"}", 7.0f, 0.0f},
                      SLoadCase{"BeyondTheFloatRangeGivesZero", "{\"timeForward\": 1e300}", 7.0f, 0.0f},
                      SLoadCase{"NoObjectKeepsTheValue", nullptr, 7.0f, 7.0f},
                      SLoadCase{"ArrayIsNoObject", "[1, 2]", 7.0f, 7.0f}),
    [](const ::testing::TestParamInfo<SLoadCase>& info) { return std::string(info.param.name); });

struct SSaveCase
{
    const char* name;
    const char* json; // the object saved into
    int saves;
    int members; // after the saves
};

void PrintTo(const SSaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class GameTimeMgrSave : public ::testing::TestWithParam<SSaveCase>
{
};

TEST_P(GameTimeMgrSave, WritesOneTimeForwardThatLoadsBack)
{
    const SSaveCase& c = GetParam();
    CGameTimeMgr clock;
    clock.Init({1});
    clock.SetTimeForward(90.25f);
    cJSON* root = cJSON_Parse(c.json);
    CDataSnapshot::CObjectItemHandler handler(nullptr, root, nullptr, false);
    for (int i = 0; i < c.saves; ++i)
        EXPECT_TRUE(clock.SaveToSnapshot(handler));
    // In the second case three members become two: both spellings make way for the one saved, and
    // "other" stays.
    EXPECT_EQ(cJSON_GetArraySize(root), c.members);
    // Cleared first, so that 90.25 can only come from the load.
    clock.SetTimeForward(0.0f);
    clock.LoadFromSnapshot(handler);
    EXPECT_FLOAT_EQ(clock.GetTimeForward(), 90.25f);
    cJSON_Delete(root);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameTimeMgrSave,
    ::testing::Values(SSaveCase{"ASecondSaveReplacesTheFirst", "{}", 2, 1},
                      // The load reads the member without regard to case: no older one of another
                      // case is left for it to read first.
                      SSaveCase{"ASaveReplacesOnesOfAnotherCase",
                                R"({"TIMEFORWARD": 5, "other": 1, "TimeForward": 6})", 1, 2}),
    [](const ::testing::TestParamInfo<SSaveCase>& info) { return std::string(info.param.name); });
} // namespace
