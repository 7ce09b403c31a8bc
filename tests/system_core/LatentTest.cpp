/*
 * Drives latent results and sets of them through arming, finishing and ending, with a waiter as
 * delegate that records the status and error code it sees. A result is armed by Init, collects
 * delegates while pending, and calls them once when it is resolved; a delegate added later is
 * called on the spot. A set is itself a latent object that hangs a delegate on each pending member
 * and finishes when the last one does. Much of the testing is about lifetime: delegates, members
 * or the set itself going away while others still refer to them.
 */
#include "support/LogCapture.h"
#include "system/core/VexaLatentResult.h"
#include "system/core/VexaLatentSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The tests search the log for this text, so it has to keep the spelling of the logged message,
// odd as it is.
const char* const kReinitText = "Latent objects cant be reinitialized it they are not resolved!";

// Records each call with the status seen, and can act on the object it is called for.
struct CWaiter
{
    explicit CWaiter(std::vector<std::string>* journal = nullptr, const char* name = "w")
        : journal(journal), name(name)
    {
    }

    // Status and code are copied before the actions below, because re-arming the object puts it
    // back to pending and clears the code.
    void OnReadyCB(CVexaLatentObject* obj)
    {
        ++calls;
        lastStatus = obj->GetStatus();
        lastCode = obj->GetErrorCode();
        if (journal)
            journal->push_back(name);
        if (rearm)
            rearmOk = obj->Init();
        // Removes another waiter from the object that is being fired at this moment, so that
        // waiter must be skipped if its turn has not come.
        if (removeOther != nullptr)
            obj->RemoveOnReadyDelegate(removeOther, &CWaiter::OnReadyCB);
    }

    std::vector<std::string>* journal;
    std::string name;
    int calls = 0;
    // Neither start value is a result that the tests expect, so a callback that never ran cannot
    // pass for one that did.
    int lastStatus = -1;
    int lastCode = -99;
    bool rearm = false;
    bool rearmOk = false;
    CWaiter* removeOther = nullptr;
};

TEST(LatentResult, DelegateAddedToAFinishedResultIsCalledAtOnce)
{
    for (bool success : {true, false})
    {
        CVexaLatentResult r;
        ASSERT_TRUE(r.Init());
        // The code 44 is handed over in both rounds but kept only on failure; a success reports 0.
        r.Resolve(success, 44);
        CWaiter w;
        r.AddOnReadyDelegate(&w, &CWaiter::OnReadyCB);
        EXPECT_EQ(w.calls, 1);
        EXPECT_EQ(w.lastStatus, success ? eLatentSucceeded : eLatentFailed);
        EXPECT_EQ(w.lastCode, success ? 0 : 44);
        // The delegate was called at once and is not stored, so the finished result holds no
        // pointer to the waiter.
        EXPECT_EQ(r.GetNumOnReadyDelegates(), 0u);
    }
}

TEST(LatentResult, DelegatesFireOnceInOrder)
{
    std::vector<std::string> journal;
    CWaiter first(&journal, "first");
    CWaiter second(&journal, "second");
    CVexaLatentResult r;
    ASSERT_TRUE(r.Init());
    r.AddOnReadyDelegate(&first, &CWaiter::OnReadyCB);
    r.AddOnReadyDelegate(&second, &CWaiter::OnReadyCB);
    EXPECT_EQ(first.calls, 0);

    r.SetStatus(eLatentSucceeded);
    // Setting the same status again must not call anyone a second time.
    r.SetStatus(eLatentSucceeded);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(r.IsResolved());
}

TEST(LatentResult, InitOnAPendingResultIsRefusedAndLogged)
{
    testsupport::LogCapture log;
    CVexaLatentResult r;
    ASSERT_TRUE(r.Init());
    EXPECT_FALSE(r.Init());
    // The refused call leaves the result as it was, still pending, so its delegates would go on
    // waiting.
    EXPECT_EQ(r.GetStatus(), eLatentPending);
    ASSERT_EQ(log.Count(kReinitText), 1);
    EXPECT_EQ(log.Lines().back().priority, 6); // ERROR
}

// While the early delegate runs, the last one is still waiting, so Init is refused and logged.
// When the last one runs nobody is left waiting, and Init succeeds. That is why the result ends up
// pending with code 0 and not failed with code 5.
TEST(LatentResult, LastDelegateMayRearmButAnEarlierOneMayNot)
{
    testsupport::LogCapture log;
    CWaiter early;
    CWaiter last;
    early.rearm = true;
    last.rearm = true;
    CVexaLatentResult r;
    ASSERT_TRUE(r.Init());
    r.AddOnReadyDelegate(&early, &CWaiter::OnReadyCB);
    r.AddOnReadyDelegate(&last, &CWaiter::OnReadyCB);
    r.Resolve(false, 5);

    EXPECT_FALSE(early.rearmOk);
    EXPECT_TRUE(last.rearmOk);
    EXPECT_EQ(r.GetStatus(), eLatentPending);
    EXPECT_EQ(r.GetErrorCode(), 0);
    EXPECT_EQ(log.Count(kReinitText), 1);
}

TEST(LatentResult, EndDropsPendingDelegatesUncalled)
{
    CWaiter w;
    CVexaLatentResult r;
    r.SetUserData(&w);
    ASSERT_TRUE(r.Init());
    r.AddOnReadyDelegate(&w, &CWaiter::OnReadyCB);
    // End takes the delegate off without calling it. Arming and resolving the result again shows
    // that it does not come back in the next round, while the user data stays.
    r.End();
    EXPECT_EQ(r.GetStatus(), eLatentIdle);
    ASSERT_TRUE(r.Init());
    r.Resolve(true);
    EXPECT_EQ(w.calls, 0);
    EXPECT_EQ(r.GetUserData(), &w);
}

TEST(LatentResult, ResolveWithResultStoresTheValueOnFailureToo)
{
    TVexaLatentResult<std::string> r;
    ASSERT_TRUE(r.Init());
    r.ResolveWithResult(false, "conflict body", 409);
    EXPECT_EQ(r.GetResult(), "conflict body");
    EXPECT_EQ(r.GetErrorCode(), 409);
    EXPECT_EQ(r.GetStatus(), eLatentFailed);
}

TEST(LatentResult, CreateAndInitGivesAnArmedHeapResult)
{
    // The caller owns the returned object. It is already pending, and its value starts out as
    // zero.
    std::unique_ptr<TVexaLatentResult<int>> r(TVexaLatentResult<int>::CreateAndInit());
    EXPECT_EQ(r->GetStatus(), eLatentPending);
    EXPECT_EQ(r->GetResult(), 0);
    std::unique_ptr<CVexaLatentResult> u(CVexaLatentResult::CreateAndInit());
    EXPECT_EQ(u->GetStatus(), eLatentPending);
}

TEST(LatentFailedResult, SharedUntypedResultIsOneObjectThatAnswersAtOnce)
{
    CVexaLatentResult* a = CVexaLatentResult::FailedResult(-1);
    CVexaLatentResult* b = CVexaLatentResult::FailedResult(-1);
    // The shared object is static, so callers must not delete it.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, &CVexaLatentResult::ms_failedResult);
    EXPECT_EQ(a->GetStatus(), eLatentFailed);
    EXPECT_EQ(a->GetErrorCode(), -1);
    CWaiter w;
    // It is finished from the start, so a waiter gets its answer inside this call and nothing has
    // to be resolved.
    a->AddOnReadyDelegate(&w, &CWaiter::OnReadyCB);
    EXPECT_EQ(w.calls, 1);
    EXPECT_EQ(w.lastCode, -1);
}

// The typed failed result used to be the untyped object cast to the typed class, so GetResult
// read past its end.
TEST(LatentFailedResult, TypedResultIsARealObjectOfItsOwnType)
{
    TVexaLatentResult<std::string>* s1 = TVexaLatentResult<std::string>::FailedResult();
    TVexaLatentResult<std::string>* s2 = TVexaLatentResult<std::string>::FailedResult();
    TVexaLatentResult<int>* i = TVexaLatentResult<int>::FailedResult();
    EXPECT_EQ(s1, s2);
    // Each result type has a failed object of its own, separate from the untyped one and from
    // those of other types.
    EXPECT_NE(static_cast<CVexaLatentResult*>(s1), &CVexaLatentResult::ms_failedResult);
    EXPECT_NE(static_cast<void*>(s1), static_cast<void*>(i));

    CVexaLatentObject* base = s1;
    // The cast asks the object for its real type, so it would give null if an untyped object stood
    // behind the pointer.
    EXPECT_NE(dynamic_cast<TVexaLatentResult<std::string>*>(base), nullptr);
    EXPECT_EQ(dynamic_cast<TVexaLatentResult<int>*>(base), nullptr);
    EXPECT_EQ(s1->GetStatus(), eLatentFailed);
    EXPECT_EQ(s1->GetErrorCode(), -1);
    EXPECT_EQ(s1->GetResult(), "");
    EXPECT_EQ(i->GetResult(), 0);
}

TEST(LatentDelegateRemoval, RemovedDelegateIsNotCalled)
{
    std::vector<std::string> journal;
    CWaiter keep(&journal, "keep");
    CWaiter drop(&journal, "drop");
    CVexaLatentResult r;
    ASSERT_TRUE(r.Init());
    r.AddOnReadyDelegate(&drop, &CWaiter::OnReadyCB);
    r.AddOnReadyDelegate(&keep, &CWaiter::OnReadyCB);
    EXPECT_TRUE(r.RemoveOnReadyDelegate(&drop, &CWaiter::OnReadyCB));
    // The second removal finds nothing and says so by returning false.
    EXPECT_FALSE(r.RemoveOnReadyDelegate(&drop, &CWaiter::OnReadyCB));
    r.Resolve(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"keep"}));
}

TEST(LatentDelegateRemoval, OwnerGoneDuringTheFiringIsNotCalled)
{
    std::vector<std::string> journal;
    CWaiter first(&journal, "first");
    auto owner = std::make_unique<CWaiter>(&journal, "owner");
    CWaiter last(&journal, "last");
    CVexaLatentResult r;
    ASSERT_TRUE(r.Init());
    r.AddOnReadyDelegate(&first, &CWaiter::OnReadyCB);
    r.AddOnReadyDelegate(owner.get(), &CWaiter::OnReadyCB);
    r.AddOnReadyDelegate(&last, &CWaiter::OnReadyCB);
    // The first waiter removes the owner after the firing has begun. The owner is next in line and
    // must be left out, and the last one must still get its call.
    first.removeOther = owner.get();
    r.Resolve(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "last"}));
}

TEST(LatentDelegateRemoval, RemoveAllOfAnOwner)
{
    CWaiter owner;
    CWaiter other;
    CVexaLatentResult r;
    ASSERT_TRUE(r.Init());
    r.AddOnReadyDelegate(&owner, &CWaiter::OnReadyCB);
    r.AddOnReadyDelegate(&other, &CWaiter::OnReadyCB);
    // The owner is registered twice, with another waiter in between, so one call has to remove
    // both entries and keep the one in the middle.
    r.AddOnReadyDelegate(&owner, &CWaiter::OnReadyCB);
    EXPECT_TRUE(r.RemoveOnReadyDelegatesOf(&owner));
    EXPECT_EQ(r.GetNumOnReadyDelegates(), 1u);
    r.Resolve(true);
    EXPECT_EQ(owner.calls, 0);
    EXPECT_EQ(other.calls, 1);
}

// Sets.
struct SSetCase
{
    const char* name;
    std::vector<bool> outcomes; // members in the order they finish
    EVexaLatentStatus expected;
};

void PrintTo(const SSetCase& c, std::ostream* os)
{
    *os << c.name;
}

class LatentSetOutcome : public ::testing::TestWithParam<SSetCase>
{
};

TEST_P(LatentSetOutcome, FinishesWhenTheLastMemberDoes)
{
    const SSetCase& c = GetParam();
    // Declared before the set, so the set is destroyed first and can still detach from living
    // members.
    std::vector<std::unique_ptr<CVexaLatentResult>> members;
    CVexaLatentSet set;
    ASSERT_TRUE(set.Init());
    for (std::size_t i = 0; i < c.outcomes.size(); ++i)
    {
        members.emplace_back(new CVexaLatentResult());
        members.back()->Init();
        set.AddPendingLObj(members.back().get());
    }
    CWaiter w;
    // The delegate goes in after the members because a set without members succeeds as soon as a
    // delegate is added.
    set.AddOnReadyDelegate(&w, &CWaiter::OnReadyCB);
    for (std::size_t i = 0; i < c.outcomes.size(); ++i)
    {
        // Checked before each member finishes, so an early failure must not finish the set: with
        // outcomes false, true it still waits for the second member and only then reports failure.
        EXPECT_EQ(w.calls, 0);
        members[i]->Resolve(c.outcomes[i], 77);
    }
    EXPECT_EQ(w.calls, 1);
    EXPECT_EQ(set.GetStatus(), c.expected);
    EXPECT_EQ(set.GetErrorCode(), 0); // a failed set says only that something failed
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LatentSetOutcome,
    ::testing::Values(SSetCase{"BothSucceed", {true, true}, eLatentSucceeded},
                      SSetCase{"FirstFailsThenSecondSucceeds", {false, true}, eLatentFailed},
                      SSetCase{"LastFails", {true, true, false}, eLatentFailed},
                      SSetCase{"OneMemberSucceeds", {true}, eLatentSucceeded}),
    [](const ::testing::TestParamInfo<SSetCase>& info) { return std::string(info.param.name); });

TEST(LatentSet, MemberAlreadyFinishedCompletesInsideAdd)
{
    CVexaLatentResult done;
    done.Init();
    done.Resolve(true);
    CVexaLatentSet set;
    ASSERT_TRUE(set.Init());
    // The finished member answers the set's delegate at once, so the set is complete when this
    // call returns and has nothing pending.
    set.AddPendingLObj(&done);
    EXPECT_EQ(set.GetStatus(), eLatentSucceeded);
    EXPECT_EQ(set.GetNumPending(), 0u);
}

// A set armed for members that did not come (a refresh with nothing to refresh) is finished
// when its delegate is added, so the next refresh arms it again without the re-arming error.
TEST(LatentSet, ArmedWithoutMembersSucceedsAtItsDelegateAndIsArmedAgain)
{
    CVexaLatentSet set;
    ASSERT_TRUE(set.Init());
    CWaiter w;
    set.AddOnReadyDelegate(&w, &CWaiter::OnReadyCB);
    EXPECT_EQ(w.calls, 1);
    EXPECT_EQ(w.lastStatus, eLatentSucceeded);
    testsupport::LogCapture log;
    // The set has succeeded by now, so End brings it back to idle and Init may arm it again.
    set.End();
    EXPECT_TRUE(set.Init());
    EXPECT_FALSE(log.Contains("cant be reinitialized"));
    CVexaLatentResult member;
    member.Init();
    set.AddPendingLObj(&member);
    // The same call that finished the empty set above must now wait, since a member is pending.
    set.AddOnReadyDelegate(&w, &CWaiter::OnReadyCB);
    EXPECT_EQ(w.calls, 1) << "waits for the member";
    member.Resolve(false, 5);
    EXPECT_EQ(w.calls, 2);
    EXPECT_EQ(w.lastStatus, eLatentFailed);
}

TEST(LatentSet, MemberAddedTwiceIsWaitedForOnce)
{
    CVexaLatentResult a;
    CVexaLatentResult b;
    a.Init();
    b.Init();
    CVexaLatentSet set;
    set.Init();
    set.AddPendingLObj(&a);
    set.AddPendingLObj(&a);
    set.AddPendingLObj(&b);
    // Three calls, two distinct members. The member itself also holds just one delegate of the
    // set, so finishing it reports once.
    EXPECT_EQ(set.GetNumPending(), 2u);
    EXPECT_EQ(a.GetNumOnReadyDelegates(), 1u);
    a.Resolve(true);
    EXPECT_EQ(set.GetStatus(), eLatentPending);
    b.Resolve(true);
    EXPECT_EQ(set.GetStatus(), eLatentSucceeded);
}

TEST(LatentSet, EndActsOnlyOnASucceededSet)
{
    CVexaLatentResult a;
    a.Init();
    CVexaLatentSet set;
    set.Init();
    set.AddPendingLObj(&a);
    // On a pending set End does nothing: the member stays attached and can still complete the set.
    // The same call after success returns it to idle.
    set.End();
    EXPECT_EQ(set.GetStatus(), eLatentPending);
    EXPECT_EQ(set.GetNumPending(), 1u);
    a.Resolve(true);
    set.End();
    EXPECT_EQ(set.GetStatus(), eLatentIdle);
}

// A set destroyed while pending used to stay attached to its members, which then called back
// into freed memory when they finished (AddressSanitizer reports it).
TEST(LatentSet, DestroyedWhilePendingDetachesFromItsMembers)
{
    CVexaLatentResult a;
    CVexaLatentResult b;
    a.Init();
    b.Init();
    CWaiter other;
    a.AddOnReadyDelegate(&other, &CWaiter::OnReadyCB);
    {
        CVexaLatentSet set;
        set.Init();
        set.AddPendingLObj(&a);
        set.AddPendingLObj(&b);
        b.Resolve(true);
        // At this point a holds two delegates, the other waiter and the set; b has finished, so
        // only a is left to detach from.
        EXPECT_EQ(a.GetNumOnReadyDelegates(), 2u);
    }
    EXPECT_EQ(a.GetNumOnReadyDelegates(), 1u);
    // Fires after the set is gone. The unrelated waiter must still be called, so the set may take
    // away only its own delegate.
    a.Resolve(true);
    EXPECT_EQ(other.calls, 1);
}

TEST(LatentSet, MemberDestroyedBeforeTheSetIsForgotten)
{
    // On the heap, so that the test can destroy it after one member has gone and while the other
    // still lives.
    auto set = std::make_unique<CVexaLatentSet>();
    set->Init();
    CVexaLatentResult kept;
    kept.Init();
    {
        CVexaLatentResult gone;
        gone.Init();
        set->AddPendingLObj(&gone);
        set->AddPendingLObj(&kept);
    }
    // The destroyed member has left the pending list by itself, though it never finished.
    EXPECT_EQ(set->GetNumPending(), 1u);
    set.reset(); // must not touch the destroyed member
    EXPECT_EQ(kept.GetNumOnReadyDelegates(), 0u);
}

TEST(LatentSet, OwnerDeletingTheSetInsideItsDelegateIsSafe)
{
    struct COwner
    {
        // Deletes the set while it is still calling its delegates, so nothing may touch the set's
        // members once this returns.
        void OnSetReadyCB(CVexaLatentObject*) { set.reset(); }
        std::unique_ptr<CVexaLatentSet> set{new CVexaLatentSet()};
    } owner;
    CVexaLatentResult a;
    CWaiter after;
    a.Init();
    owner.set->Init();
    owner.set->AddPendingLObj(&a);
    owner.set->AddOnReadyDelegate(&owner, &COwner::OnSetReadyCB);
    // Added behind the set's own delegate, so it runs after the set has been deleted and shows
    // that the member's firing carries on.
    a.AddOnReadyDelegate(&after, &CWaiter::OnReadyCB);
    a.Resolve(true);
    EXPECT_EQ(owner.set, nullptr);
    EXPECT_EQ(after.calls, 1);
}

TEST(LatentSet, SetOfSets)
{
    CVexaLatentResult leaf;
    leaf.Init();
    CVexaLatentSet inner;
    inner.Init();
    inner.AddPendingLObj(&leaf);
    CVexaLatentSet outer;
    outer.Init();
    outer.AddPendingLObj(&inner);
    // One call runs up the whole chain: the leaf finishes the inner set, and that finishes the
    // outer one. The failure is passed on at each level.
    leaf.Resolve(false, 3);
    EXPECT_EQ(inner.GetStatus(), eLatentFailed);
    EXPECT_EQ(outer.GetStatus(), eLatentFailed);
}
} // namespace
