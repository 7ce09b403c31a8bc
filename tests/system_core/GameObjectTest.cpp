/*
 * Takes game objects through initialising, ticking, updating and ending, and checks at each stage
 * what the game clock still knows about them. The clock is a real one whose registration calls are
 * counted on the way through, so a test can tell a call that never came from one that changed
 * nothing. The objects are not handed the clock; the fixture only has to keep one initialised and
 * started while they live. Tests declare their objects as locals, so these are gone before the
 * fixture's clock is.
 */
#include "system/core/GameObject.h"
#include "data/GameObjectData.h"
#include "support/LogCapture.h"
#include "system/core/GameTimeMgr.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Definitions only pass through a game object: a stand-in address will do. A data object is
// asked for its own definition, so it is a real one (never registered, it names none).
struct SStandIn
{
    int unused = 0;
};
// The result serves as an address to compare and must not be dereferenced, since there is no
// definition behind it.
const CGameObjectDef* AsDef(SStandIn* p)
{
    return reinterpret_cast<const CGameObjectDef*>(p);
}
class CPlainData : public CGameObjectData
{
};

// Counts the registration calls that reach the game clock.
class CCountingClock : public CGameTimeMgr
{
public:
    // The count goes up before the call is passed on, so a repeated or pointless request is
    // counted too, even if the list of the clock would look the same afterwards.
    void AddTickableObj(IVexaTickable* obj) override
    {
        ++calls;
        CGameTimeMgr::AddTickableObj(obj);
    }
    void RemoveTickableObj(IVexaTickable* obj) override
    {
        ++calls;
        CGameTimeMgr::RemoveTickableObj(obj);
    }
    void AddUpdatableObj(IVexaUpdatable* obj) override
    {
        ++calls;
        CGameTimeMgr::AddUpdatableObj(obj);
    }
    void RemoveUpdatableObj(IVexaUpdatable* obj) override
    {
        ++calls;
        CGameTimeMgr::RemoveUpdatableObj(obj);
    }
    int calls = 0;
};

class CTicker : public CGameObject
{
public:
    void Tick() override
    {
        ++ticks;
        // Takes the object off the clock from within the clock's own tick loop.
        if (stopOnTick)
            EnableTick(false);
    }
    void Update(float) override { ++updates; }
    // A failing object returns before the base class sees the call, so nothing of the base
    // initialisation has happened.
    bool Init(const TInitInfoBase& info) override { return failInit ? false : CGameObject::Init(info); }

    int ticks = 0;
    int updates = 0;
    bool stopOnTick = false;
    bool failInit = false;
};

class GameObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(clock.Init({1}));
        clock.Start();
    }
    CCountingClock clock;
};

TEST_F(GameObject, InitKeepsDefinitionAndDataAndRegistersNothing)
{
    SStandIn def;
    CPlainData data;
    CTicker obj;
    ASSERT_TRUE(obj.Init(CGameObject::TInitInfoBase(AsDef(&def), &data)));
    EXPECT_TRUE(obj.IsInitialised());
    EXPECT_EQ(obj.GetDefinition(), AsDef(&def));
    EXPECT_EQ(obj.GetData(), &data);
    EXPECT_FALSE(obj.IsTicking());
    EXPECT_FALSE(obj.IsUpdating());
    EXPECT_EQ(clock.calls, 0);
}

// A data object given with another definition than its own is logged, and the object still
// starts with what it was given.
TEST_F(GameObject, ADefinitionThatIsNotTheDataObjectsOwnIsLoggedAndKept)
{
    SStandIn def;
    CPlainData data;
    testsupport::LogCapture log;
    CTicker matching;
    // Only the data object is given here, so the definition comes from it. It names none, hence
    // the null, and there is no second definition that could disagree.
    ASSERT_TRUE(matching.Init(CGameObject::TInitInfoBase(&data)));
    EXPECT_EQ(matching.GetDefinition(), nullptr);
    EXPECT_FALSE(log.Contains("Data object and definition doesn't match"));

    CTicker other;
    ASSERT_TRUE(other.Init(CGameObject::TInitInfoBase(AsDef(&def), &data)));
    EXPECT_EQ(other.GetDefinition(), AsDef(&def));
    // The count of one shows that the matching object above added no line of its own.
    EXPECT_EQ(log.Count("Data object and definition doesn't match"), 1);
}

TEST_F(GameObject, EnableTickTwiceRegistersOnce)
{
    CTicker obj;
    obj.Init({});
    obj.EnableTick(true);
    obj.EnableTick(true);
    EXPECT_EQ(clock.calls, 1);
    // An update of 2.0 gives two ticks, so the repeated enable neither doubled the registration
    // nor dropped it.
    clock.Update(2.0f);
    EXPECT_EQ(obj.ticks, 2);
}

TEST_F(GameObject, EndDropsBothRegistrationsAndForgetsTheData)
{
    CPlainData data;
    CTicker obj;
    obj.Init(CGameObject::TInitInfoBase(nullptr, &data));
    obj.EnableTick(true);
    obj.EnableUpdate(true);
    obj.End();
    EXPECT_FALSE(clock.IsTickable(&obj));
    EXPECT_FALSE(clock.IsUpdatable(&obj));
    EXPECT_EQ(obj.GetData(), nullptr);
    // The clock keeps running after the object has ended; both counters must stay at zero.
    clock.Update(1.0f);
    EXPECT_EQ(obj.ticks, 0);
    EXPECT_EQ(obj.updates, 0);
}

TEST_F(GameObject, EndWithoutRegistrationsTouchesNoClock)
{
    CTicker obj;
    obj.Init({});
    obj.End();
    // A second End on an object that has already ended is allowed and, like the first, sends no
    // removal for registrations that were never made.
    obj.End();
    EXPECT_EQ(clock.calls, 0);
}

TEST_F(GameObject, ReInitEndsThePreviousLife)
{
    CTicker obj;
    obj.Init({});
    obj.EnableUpdate(true);
    // There is no End before this second Init, so Init itself has to drop the update registration
    // of the first life.
    obj.Init({});
    EXPECT_FALSE(obj.IsUpdating());
    EXPECT_FALSE(clock.IsUpdatable(&obj));
}

TEST_F(GameObject, DestroyedObjectLeavesTheClock)
{
    auto obj = std::make_unique<CTicker>();
    obj->Init({});
    obj->EnableTick(true);
    obj->EnableUpdate(true);
    ASSERT_EQ(clock.GetNumTickables(), 1u);
    // The destructor has to remove both registrations, or the update below would call into freed
    // memory.
    obj.reset();
    EXPECT_EQ(clock.GetNumTickables(), 0u);
    EXPECT_EQ(clock.GetNumUpdatables(), 0u);
    clock.Update(1.0f);
}

TEST_F(GameObject, DisablingTickInsideTickStopsLaterTicks)
{
    CTicker obj;
    obj.Init({});
    obj.stopOnTick = true;
    obj.EnableTick(true);
    // This update is long enough for three ticks. The first one disables ticking, and the other
    // two must be dropped although they belong to the same update.
    clock.Update(3.0f);
    EXPECT_EQ(obj.ticks, 1);
}

TEST_F(GameObject, CreateAndInitReturnsNullWhenInitFails)
{
    // The function returns a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<CTicker> ok(CGameObject::CreateAndInit<CTicker>(CGameObject::TInitInfoBase()));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->IsInitialised());

    // The flag is set in the constructor because CreateAndInit both makes and initialises the
    // object, which leaves the test no moment in between to set it.
    struct CFailing : CTicker
    {
        CFailing() { failInit = true; }
    };
    EXPECT_EQ(CGameObject::CreateAndInit<CFailing>(CGameObject::TInitInfoBase()), nullptr);
}

TEST(GameObjectWithoutClock, EnableIsANoOp)
{
    // No clock may exist here, which is why this test does not use the fixture. Enabling then
    // leaves the object not ticking, so a later End has nothing to remove.
    ASSERT_EQ(CGameTimeMgr::GetInstance(), nullptr);
    CTicker obj;
    obj.Init({});
    obj.EnableTick(true);
    EXPECT_FALSE(obj.IsTicking());
    obj.End();
}
} // namespace
