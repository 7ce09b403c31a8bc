/*
 * Drives the state machine template through an owner whose states write their callbacks into a
 * shared journal, so the order of a transition can be compared as a list of strings. The fixture
 * gives the machine its owner and three recording states, 0 to 2. The states reach the journal
 * through GetOwner, so the owner has to be set before the first transition. Two one-shot fields on
 * the owner make a state call GotoState from inside its own callback, which provokes nested
 * transitions.
 */
#include "logic/match/FSM.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Declared ahead because the machine type names COwner, while COwner in turn holds that machine by
// value.
class COwner;
typedef FSM<COwner> TOwnerFSM;

class COwner
{
public:
    std::vector<std::string> journal;
    TOwnerFSM fsm;
    // State ID to go to from inside a callback; -1 means no request, since 0 is a valid ID.
    int gotoFromUpdate = -1;
    int gotoFromEnter = -1;
};

// Records enter, update and exit with its id into the owner's journal.
class CRecordingState : public TOwnerFSM::TState
{
public:
    void OnEnter() override
    {
        ++enters;
        Log("enter");
        COwner* owner = GetOwner();
        // A request that names the state being entered stays pending, so a state does not re-enter
        // itself.
        if (owner->gotoFromEnter >= 0 && owner->gotoFromEnter != GetID())
        {
            const int next = owner->gotoFromEnter;
            // Cleared before GotoState, because the next state's OnEnter runs inside that call and
            // reads the same field.
            owner->gotoFromEnter = -1;
            GotoState(next);
        }
    }
    void Update(float) override
    {
        Log("update");
        if (GetOwner()->gotoFromUpdate >= 0)
        {
            const int next = GetOwner()->gotoFromUpdate;
            GetOwner()->gotoFromUpdate = -1;
            GotoState(next);
            Log("back in update");
        }
    }
    void OnExit() override { Log("exit"); }

    // Own fields of a concrete state start at zero.
    int enters;
    float timer;

private:
    void Log(const char* what)
    {
        GetOwner()->journal.push_back(std::string(what) + " " + std::to_string(GetID()));
    }
};

class COtherState : public CRecordingState
{
};

class StateMachine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.fsm.SetOwner(&owner);
        owner.fsm.SetInTransition(false);
        owner.fsm.RegisterState<CRecordingState>(0);
        owner.fsm.RegisterState<CRecordingState>(1);
        owner.fsm.RegisterState<CRecordingState>(2);
    }
    const std::vector<std::string>& Journal() const { return owner.journal; }
    COwner owner;
};

TEST_F(StateMachine, RegisteredStatesKnowTheirMachineAndIdAndStartAtZero)
{
    EXPECT_EQ(owner.fsm.GetNumStates(), 3u);
    EXPECT_EQ(owner.fsm.GetCurrentState(), nullptr);
    auto* s = static_cast<CRecordingState*>(owner.fsm.GetState(1));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsOk());
    EXPECT_EQ(s->GetID(), 1);
    EXPECT_EQ(s->GetMachine(), &owner.fsm);
    // Neither an initialiser nor a constructor here sets these fields, so the zeros have to come
    // from the way RegisterState creates the state.
    EXPECT_EQ(s->enters, 0);
    EXPECT_EQ(s->timer, 0.0f);
}

TEST_F(StateMachine, FirstGotoEntersWithoutAnExit)
{
    owner.fsm.GotoState(0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter 0"}));
    EXPECT_EQ(owner.fsm.GetCurrentState()->GetID(), 0);
    EXPECT_FALSE(owner.fsm.IsInTransition());
}

TEST_F(StateMachine, GotoExitsTheOldStateBeforeEnteringTheNew)
{
    owner.fsm.GotoState(0);
    owner.fsm.GotoState(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter 0", "exit 0", "enter 2"}));
}

TEST_F(StateMachine, GotoTheCurrentStateExitsAndEntersItAgain)
{
    owner.fsm.GotoState(1);
    owner.fsm.GotoState(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter 1", "exit 1", "enter 1"}));
}

// GotoState is synchronous: state 0 logs its update, the call runs "exit 0" and "enter 2", and
// only then does state 0's Update go on. Its last entry still carries ID 0 although state 2 is
// already current.
TEST_F(StateMachine, GotoFromUpdateHasEnteredTheNewStateWhenItReturns)
{
    owner.fsm.GotoState(0);
    owner.gotoFromUpdate = 2;
    owner.fsm.GetCurrentState()->Update(0.1f);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"enter 0", "update 0", "exit 0", "enter 2", "back in update 0"}));
    EXPECT_EQ(owner.fsm.GetCurrentState()->GetID(), 2);
}

// State 0 is left while its own OnEnter is still on the call stack. The request is back at -1 by
// then, so the chain stops at state 1.
TEST_F(StateMachine, GotoFromOnEnterChainsToTheNextState)
{
    owner.gotoFromEnter = 1;
    owner.fsm.GotoState(0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter 0", "exit 0", "enter 1"}));
}

TEST_F(StateMachine, UndefinedStateIsLoggedAndTheMachineStays)
{
    testsupport::LogCapture log;
    owner.fsm.GotoState(0);
    owner.fsm.GotoState(9);
    EXPECT_EQ(log.Count("FSM: Goto undefined state 9"), 1);
    // No "exit 0" here: the ID is checked before the current state is left.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter 0"}));
    EXPECT_EQ(owner.fsm.GetCurrentState()->GetID(), 0);
    EXPECT_FALSE(owner.fsm.IsInTransition());
}

TEST_F(StateMachine, DuplicateRegistrationIsLoggedAndReplacesTheState)
{
    testsupport::LogCapture log;
    owner.fsm.GotoState(1);
    // Replaces the state that is current at this moment, the case where a stale pointer could
    // remain.
    owner.fsm.RegisterState<COtherState>(1);
    EXPECT_EQ(log.Count("FSM: State ID 1 already registered!"), 1);
    EXPECT_EQ(owner.fsm.GetNumStates(), 3u);
    TOwnerFSM::TState* replaced = owner.fsm.GetState(1);
    EXPECT_NE(dynamic_cast<COtherState*>(replaced), nullptr);
    // The machine follows the replacement instead of keeping the deleted state.
    EXPECT_EQ(owner.fsm.GetCurrentState(), replaced);
    owner.fsm.GotoState(0);
    EXPECT_EQ(Journal().back(), "enter 0");
}

TEST_F(StateMachine, EndLeavesNoStateAndNoCurrentState)
{
    owner.fsm.GotoState(0);
    owner.fsm.End();
    EXPECT_EQ(owner.fsm.GetNumStates(), 0u);
    EXPECT_EQ(owner.fsm.GetCurrentState(), nullptr);
    EXPECT_EQ(owner.fsm.GetState(0), nullptr);
}
} // namespace
